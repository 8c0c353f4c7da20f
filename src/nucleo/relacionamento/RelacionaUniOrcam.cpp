/*
 * Describes three relationship grids as data and builds their statements and set-up from it.
 * Relacionamento hands out the description of a type; ComandoRelacionamento puts the filter
 * between its two pieces of SQL, and ConfiguraGradeRelacionamento passes the rest to the grid. The
 * organ grid also gets a check of the typed code and the revenue grid a look-up of names. The
 * remaining functions supply the lists of codes and units, two of them read from the database.
 */
#include "RelacionaUniOrcam.h"

const QString MsgIntervaloOrgao = QStringLiteral("Intervalo de valor permitido é de: 1 à 12");

namespace {

DefinicaoRelacionamento orgao()
{
    DefinicaoRelacionamento d;
    d.legenda = QStringLiteral(
        "  Relacionamento dos Códigos da Unidade Orçamentária com os Códigos do SIAPC");
    d.titulo = QStringLiteral("   Relacionamento de Unidade Orçamentária");
    d.inicioComando = QStringLiteral("SELECT * FROM TABUNIDADE ");
    d.fimComando = QStringLiteral(" ORDER BY CODLO ");
    // The filter brings its own WHERE, so the start of the statement must not contain one. Null is
    // tested apart because comparing it with '' is not true in SQL.
    d.filtroVazios = QStringLiteral(" WHERE ((CODTCE = '' OR CODTCE IS NULL) ) ");
    d.tabela = QStringLiteral("TABUNIDADE");
    d.campoRelacao = QStringLiteral("CODTCE");
    d.tamanho = 2;
    d.colunas = {{QStringLiteral("PODER"), QStringLiteral("Poder"), 50},
                 {QStringLiteral("ORGAO"), QStringLiteral("Orgão"), 50},
                 {QStringLiteral("UNIDADE"), QStringLiteral("Unidade"), 60},
                 {QStringLiteral("CODTCE"), QStringLiteral("Identificador"), 100},
                 {QStringLiteral("NOME"), QStringLiteral("Nome"), 480}};
    return d;
}

DefinicaoRelacionamento receita()
{
    DefinicaoRelacionamento d;
    d.legenda = QStringLiteral(
        "  Relacionamento dos Códigos da Receita com suas Respectivas Unidades Orçamentárias");
    d.titulo = QStringLiteral("   Relacionamento de Unidade Orçamentária da Receita");
    // NOMRE is missing here although the grid has that column: ConfiguraGradeRelacionamento fills
    // it by looking up CODRE.
    d.inicioComando = QStringLiteral("select a.empresa, a.ficha, a.codre, a.tipo_tce from recdis a ");
    d.fimComando = QStringLiteral(" order by a.codre");
    d.filtroVazios = QStringLiteral(" WHERE ((a.tipo_tce = '' OR a.tipo_tce IS NULL) ) ");
    d.tabela = QStringLiteral("RECDIS");
    d.campoRelacao = QStringLiteral("TIPO_TCE");
    d.tamanho = 10;
    d.colunas = {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 70},
                 {QStringLiteral("FICHA"), QStringLiteral("Ficha"), 70},
                 {QStringLiteral("CODRE"), QStringLiteral("Código Receita"), 160},
                 {QStringLiteral("NOMRE"), QStringLiteral("Nome"), 500},
                 {QStringLiteral("TIPO_TCE"), QStringLiteral("Un. Orçam."), 80}};
    d.memoUnidades = true;
    return d;
}

DefinicaoRelacionamento entidade()
{
    DefinicaoRelacionamento d;
    d.legenda = QStringLiteral(
        "  Relacionamento das Entidades com suas Respectivas Unidades Orçamentárias");
    d.titulo = QStringLiteral("   Relacionamento de Unidade Orçamentária da Entidade");
    d.inicioComando = QStringLiteral("select a.empresa, a.nome, a.tipo_tce4 from tabempresa a ");
    d.fimComando = QStringLiteral(" order by a.empresa");
    d.filtroVazios = QStringLiteral(" WHERE ((a.tipo_tce4 = '' OR a.tipo_tce4 IS NULL) ) ");
    d.tabela = QStringLiteral("TABEMPRESA");
    d.campoRelacao = QStringLiteral("TIPO_TCE4");
    d.tamanho = 4;
    d.colunas = {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 70},
                 {QStringLiteral("NOME"), QStringLiteral("Nome"), 480},
                 {QStringLiteral("TIPO_TCE4"), QStringLiteral("Un. Orçam."), 80}};
    d.memoUnidades = true;
    return d;
}

// Unlike `trimmed`, this keeps leading blanks. A text of blanks alone becomes empty.
QString semBrancosFinais(const QString &t)
{
    int n = int(t.size());
    while (n > 0 && t.at(n - 1).isSpace())
        --n;
    return t.left(n);
}

} // namespace

const DefinicaoRelacionamento &Relacionamento(TipoRelacionamento tipo)
{
    // Built once, at the first call, and kept until the program ends, so callers may hold the
    // returned reference.
    static const DefinicaoRelacionamento o = orgao(), r = receita(), e = entidade();
    switch (tipo) {
    case TipoRelacionamento::Receita:
        return r;
    case TipoRelacionamento::Entidade:
        return e;
    case TipoRelacionamento::Orgao:
        break;
    }
    return o;
}

QString FiltroRelacionamento(TipoRelacionamento tipo, bool somenteVazios)
{
    return somenteVazios ? Relacionamento(tipo).filtroVazios : QStringLiteral(" ");
}

// `filtro` goes in unchanged, so it must be a blank or a complete WHERE clause, as
// FiltroRelacionamento returns.
QString ComandoRelacionamento(TipoRelacionamento tipo, const QString &filtro)
{
    const DefinicaoRelacionamento &d = Relacionamento(tipo);
    return d.inicioComando + filtro + d.fimComando;
}

void ConfiguraGradeRelacionamento(GradeEditavel &grade, TipoRelacionamento tipo)
{
    const DefinicaoRelacionamento &d = Relacionamento(tipo);
    grade.defineTabela(d.tabela);
    grade.defineColunaEditavel(d.campoRelacao, d.tamanho);
    grade.defineColunas(d.colunas);
    // The grid starts unfiltered, with filled and empty rows alike.
    grade.CommandText = ComandoRelacionamento(tipo, FiltroRelacionamento(tipo, false));
    if (tipo == TipoRelacionamento::Orgao)
        grade.Validador = ValidaCodigoOrgao;
    if (tipo == TipoRelacionamento::Receita) {
        // The pointer is captured by value, so the look-up does not depend on this function's
        // locals; the connection itself must still exist whenever the look-up runs.
        fb::Conexao *conexao = &grade.conexao();
        grade.defineColunaBusca(QStringLiteral("NOMRE"), QStringLiteral("CODRE"),
                                [conexao] { return NomesReceitas(*conexao); });
    }
}

// On success `valor` is rewritten in place; on refusal it stays as typed.
QString ValidaCodigoOrgao(QString &valor)
{
    const QString t = valor.trimmed();
    if (t.isEmpty()) {
        valor.clear();
        return {};
    }
    // Checked before the conversion because `toInt` would also accept a sign, as in "+5".
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return MsgIntervaloOrgao;
    // A number too large for an int converts to 0 and is refused by the range check. Leading zeros
    // do no harm: "012" becomes 12 and is stored as "12".
    const int n = t.toInt();
    if (n < 1 || n > 12)
        return MsgIntervaloOrgao;
    valor = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    return {};
}

QStringList ListaCodigosOrgao()
{
    QStringList l;
    // Same two-digit format as ValidaCodigoOrgao writes, so a picked code passes the check
    // unchanged.
    for (int i = 1; i <= 12; ++i)
        l << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return l;
}

QStringList ListaTiposEntidade()
{
    return {QStringLiteral("01 - Prefeitura Municipal"),
            QStringLiteral("02 - Câmara Municipal"),
            QStringLiteral("03 - Secretaria da Educação"),
            QStringLiteral("04 - Secretaria da Saúde"),
            QStringLiteral("05 - RPPS (exceto Autarquia) "),
            QStringLiteral("06 - Autarquia (exceto RPPS) "),
            QStringLiteral("07 - Autarquia (RPPS)"),
            QStringLiteral("08 - Fundação"),
            QStringLiteral("09 - Empresa Estatal Dependente"),
            QStringLiteral("10 - Empresa Estatal Não Dependente"),
            QStringLiteral("11 - Consórcio"),
            QStringLiteral("12 - Outras")};
}

QStringList ListaUnidadesOrcamentarias(fb::Conexao &conexao)
{
    QStringList linhas;
    fb::Consulta q(conexao);
    // `distinct` works on code and name together, so a code with two names gives two lines. Units
    // with a `poder` of 90 or more are left out.
    q.abre(QStringLiteral("select distinct orgao||unidade as codigo, nome from tabunidade "
                          "where poder < 90 order by 1"));
    while (!q.fim()) {
        linhas << semBrancosFinais(q.texto(QStringLiteral("CODIGO"))) + QStringLiteral(" - ")
                      + semBrancosFinais(q.texto(QStringLiteral("NOME")));
        q.proxima();
    }
    return linhas;
}

QHash<QString, QString> NomesReceitas(fb::Conexao &conexao)
{
    QHash<QString, QString> nomes;
    fb::Consulta q(conexao);
    q.abre(QStringLiteral("select CODRE, NOMRE, NIVEL, TIPO from RECTAB where VALIDO = 'S' "
                          "order by CODRE"));
    while (!q.fim()) {
        // The key is trimmed, so a look-up needs the code without outer blanks. If a code comes
        // twice, the later row replaces the name.
        nomes.insert(q.texto(QStringLiteral("CODRE")).trimmed(),
                     semBrancosFinais(q.texto(QStringLiteral("NOMRE"))));
        q.proxima();
    }
    return nomes;
}
