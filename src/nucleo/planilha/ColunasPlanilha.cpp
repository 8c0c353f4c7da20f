/*
 * Turns the checker's record layouts into spreadsheet columns, then reads raw lines through those
 * columns into typed values. ArquivosPlanilha walks the checker's list for one family; deSiapc or
 * deLicitacon picks the fields that get a column, and nomeia heads the SIAPC ones. A
 * LeitorRegistro built on one of these files then takes line after line in le: divide checks the
 * shape, campo fetches a field, and the helpers above convert it. The two halves meet through
 * positions alone, the file's index in the checker's list and the field's index in its layout.
 */
#include "planilha/ColunasPlanilha.h"

#include "texto/CodificacaoAnsi.h"
#include "verificacao/RegrasArquivosLicitacon.h"
#include "verificacao/RegrasArquivosSiapc.h"
#include "verificacao/ValidaCampos.h"

namespace planilha {

namespace {
using licitacon::TipoCampoLC;
using verificacao::Familia;

// The sheet's name: the file's name without its extension.
QString aba(const QString &arquivo)
{
    // A dot in first place does not count as the start of an extension, so the sheet's name never
    // comes out empty because of it.
    const qsizetype ponto = arquivo.lastIndexOf(QLatin1Char('.'));
    return ponto > 0 ? arquivo.left(ponto) : arquivo;
}

// The headers. The SIAPC layouts name a field by its source in the accounting database
// ("ANO,NEMPG", "VINGRUPO,VINCODIGO,FONTE"), and a few fields twice (the court repeats a
// value in a second field): a person reads a plain Portuguese name, once per sheet. A
// SIAPC field takes the first unused entry of its source in its file's list, then its
// source's entry in the family's list. A LICITACON field is headed as its record's table
// heads it (its field name, or the description of a repeated one).
struct NomeCampo {
    const char *fonte;
    const char *nome;
};

// Searched from the top without using entries up, so a source met twice in a file gets the same
// header twice unless kNomesArquivoSiapc tells the two apart.
const QList<NomeCampo> kNomesSiapc = {
    {"ORGAO", "Órgão"},
    {"UNIDADE", "Unidade orçamentária"},
    {"UNIORCAM", "Unidade orçamentária"},
    {"FUNCAO", "Função"},
    {"SUBFUNCAO", "Subfunção"},
    {"PROGRAMA", "Programa"},
    {"PROJATIV", "Projeto/atividade"},
    {"RUBRICA_DESPESA", "Elemento de despesa"},
    {"CATEC", "Elemento de despesa"},
    {"VINGRUPO,VINCODIGO,FONTE", "Recurso"},
    {"RECURSO", "Recurso"},
    {"RECURSO_VINCULADO", "Recurso"},
    {"ANO,NEMPG", "Número do empenho"},
    {"CODIF", "Credor"},
    {"PRODU", "Histórico"},
    {"CODRE", "Código da receita"},
    {"TIPO_TCE", "Tipo de receita do TCE"},
    {"ORCADA", "Receita orçada"},
    {"REALIZADA", "Receita realizada"},
    {"ATUALIZADA", "Receita atualizada"},
    {"NOMRE", "Nome da receita"},
    {"NIVEL", "Nível"},
    {"CLASSE_DEDUCAO", "Classe de dedução"},
    {"REALIZADA_JAN", "Realizada em janeiro"},
    {"REALIZADA_FEV", "Realizada em fevereiro"},
    {"REALIZADA_MAR", "Realizada em março"},
    {"REALIZADA_ABR", "Realizada em abril"},
    {"REALIZADA_MAI", "Realizada em maio"},
    {"REALIZADA_JUN", "Realizada em junho"},
    {"REALIZADA_JUL", "Realizada em julho"},
    {"REALIZADA_AGO", "Realizada em agosto"},
    {"REALIZADA_SET", "Realizada em setembro"},
    {"REALIZADA_OUT", "Realizada em outubro"},
    {"REALIZADA_NOV", "Realizada em novembro"},
    {"REALIZADA_DEZ", "Realizada em dezembro"},
    {"PREVISAO_BIM1", "Previsão do 1º bimestre"},
    {"PREVISAO_BIM2", "Previsão do 2º bimestre"},
    {"PREVISAO_BIM3", "Previsão do 3º bimestre"},
    {"PREVISAO_BIM4", "Previsão do 4º bimestre"},
    {"PREVISAO_BIM5", "Previsão do 5º bimestre"},
    {"PREVISAO_BIM6", "Previsão do 6º bimestre"},
    {"DOTAC", "Dotação inicial"},
    {"SUPLPOSITIVO", "Créditos suplementares"},
    {"SUPLESPECIAL", "Créditos especiais"},
    {"SUPLEXTRA", "Créditos extraordinários"},
    {"SUPLNEGATIVO", "Reduções de créditos"},
    {"REMANEJAPOSITIVO", "Remanejamentos recebidos"},
    {"REMANEJANEGATIVO", "Remanejamentos cedidos"},
    {"EMPENHADO", "Empenhado"},
    {"LIQUIDADO", "Liquidado"},
    {"PAGO", "Pago"},
    {"EMPANTBIM1", "Empenhado no 1º bimestre"},
    {"EMPANTBIM2", "Empenhado no 2º bimestre"},
    {"EMPANTBIM3", "Empenhado no 3º bimestre"},
    {"EMPANTBIM4", "Empenhado no 4º bimestre"},
    {"EMPANTBIM5", "Empenhado no 5º bimestre"},
    {"EMPANTBIM6", "Empenhado no 6º bimestre"},
    {"LIQANTBIM1", "Liquidado no 1º bimestre"},
    {"LIQANTBIM2", "Liquidado no 2º bimestre"},
    {"LIQANTBIM3", "Liquidado no 3º bimestre"},
    {"LIQANTBIM4", "Liquidado no 4º bimestre"},
    {"LIQANTBIM5", "Liquidado no 5º bimestre"},
    {"LIQANTBIM6", "Liquidado no 6º bimestre"},
    {"PAGOANTBIM1", "Pago no 1º bimestre"},
    {"PAGOANTBIM2", "Pago no 2º bimestre"},
    {"PAGOANTBIM3", "Pago no 3º bimestre"},
    {"PAGOANTBIM4", "Pago no 4º bimestre"},
    {"PAGOANTBIM5", "Pago no 5º bimestre"},
    {"PAGOANTBIM6", "Pago no 6º bimestre"},
    {"SALDO_ANTERIOR_DEVEDOR", "Saldo anterior devedor"},
    {"SALDO_ANTERIOR_CREDOR", "Saldo anterior credor"},
    {"SALDO_ATUAL_DEVEDOR", "Saldo atual devedor"},
    {"SALDO_ATUAL_CREDOR", "Saldo atual credor"},
    {"TITCO", "Título da conta"},
    {"GRUPO", "Grupo"},
    {"ISF", "Indicador financeiro/permanente"},
    {"ANO", "Exercício"},
    {"TIPO", "Tipo"},
};

// Per file, in the order of its fields (a source named twice gets two entries).
const QList<std::pair<const char *, QList<NomeCampo>>> kNomesArquivoSiapc = {
    {"EMPENHO.txt",
     {{"DATAE", "Data do empenho"},
      {"VADEM", "Valor do empenho"},
      {"CARACTERISTICA_PECULIAR", "Característica peculiar"},
      {"REGISTRO_PRECO", "Registro de preços"},
      {"PROCLIC", "Número do processo licitatório"},
      {"PROCLIC", "Ano do processo licitatório"}}},
    {"LIQUIDAC.txt",
     {{"NUMSUB", "Número da liquidação"},
      {"DATAE", "Data da liquidação"},
      {"VAPAG", "Valor liquidado"},
      {"EXISTE_NOTA", "Tem nota fiscal"},
      {"NOTA", "Número da nota fiscal"},
      {"SERIE", "Série da nota fiscal"}}},
    {"PAGAMENT.txt",
     {{"ORDPGSEQ", "Ordem de pagamento"},
      {"DTLAN", "Data do pagamento"},
      {"VALOR", "Valor pago"},
      {"DEBITO", "Conta de débito"},
      {"CODLO", "Unidade orçamentária do débito"},
      {"CREDITO", "Conta de crédito"},
      {"CODLO", "Unidade orçamentária do crédito"},
      {"NUMLIQ", "Número da liquidação"}}},
    {"BAL_REC.txt", {{"TIPO", "Tipo (analítica ou sintética)"}}},
    {"BREC_ANT.TXT", {{"TIPO", "Tipo (analítica ou sintética)"}}},
    {"BAL_VER.txt",
     {{"BALCO", "Conta contábil"},
      {"DEBITO", "Débitos"},
      {"CREDITO", "Créditos"},
      {"TIPO", "Tipo da conta"},
      {"BALCO", "Nível"},
      {"TIPO", "Recebe lançamentos"}}},
    {"BVER_ANT.txt",
     {{"BALCO", "Conta contábil"},
      {"DEBITO", "Débitos"},
      {"CREDITO", "Créditos"},
      {"TIPO", "Tipo da conta"},
      {"BALCO", "Nível"},
      {"TIPO", "Recebe lançamentos"},
      {"NIVEL,LANCAMENTO", "Nível e lançamento (repetidos)"}}},
    {"DECRETO.txt",
     {{"LEI", "Número da lei"},
      {"DTLEI", "Data da lei"},
      {"DECRETO", "Número do decreto"},
      {"DTLAN", "Data do decreto"},
      {"CREDITO", "Crédito aberto"},
      {"DEBITO", "Crédito reduzido"},
      {"TIPO", "Tipo de crédito"},
      {"RECURSO", "Origem dos recursos"}}},
    {"ORGAO.TXT", {{"NOME", "Nome do órgão"}}},
    {"UNIORCAM.TXT", {{"NOME", "Nome da unidade"}, {"CODTCE", "Código da unidade no TCE"}, {"CNPJ", "CNPJ da entidade"}}},
    {"FUNCAO.TXT", {{"NOME", "Nome da função"}}},
    {"SUBFUNC.TXT", {{"NOME", "Nome da subfunção"}}},
    {"PROGRAMA.TXT", {{"NOME", "Nome do programa"}}},
    {"PROJATIV.TXT", {{"NOME", "Nome do projeto/atividade"}, {"TIPO", "Tipo (projeto ou atividade)"}}},
    {"RUBRICA.TXT", {{"NOME", "Nome do elemento"}, {"TIPO_CAT", "Tipo do elemento"}, {"CATEC", "Elemento de despesa"},
                     {"CATEC", "Nível"}}},
    {"RECURSO.txt",
     {{"VINGRUPO,VINCODIGO,VINCODIGO", "Código do recurso"},
      {"VINCODIGONOME", "Nome do recurso"},
      {"DETALHAMENTO", "Detalhamento do recurso"}}},
    {"CREDOR.TXT",
     {{"CODIF", "Código do credor"},
      {"NOME", "Nome"},
      {"INSMF", "CPF ou CNPJ"},
      {"INEST", "Inscrição estadual"},
      {"INSCIM", "Inscrição municipal"},
      {"ENDER", "Endereço"},
      {"CEPCI", "Cidade"},
      {"UF", "UF"},
      {"CEP", "CEP"},
      {"TELEF", "Telefone"},
      {"FAX", "Fax"}}},
    {"CTA_DISP.txt",
     {{"BALCO_TCE", "Conta contábil do TCE"},
      {"BANCO", "Banco"},
      {"AGENCIA", "Agência"},
      {"CONTA", "Número da conta"},
      {"TIPO", "Tipo da conta"},
      {"CLASSIF", "Classificação da entidade"}}},
};

// Strikes out each entry of the file's own list as it is used, which is how two fields with one
// source get two headers. In EMPENHO.txt a first PROCLIC column takes "Número do processo
// licitatório"; a second finds that entry gone and takes "Ano do processo licitatório". The
// columns must therefore come in layout order.
void nomeia(ArquivoPlanilha &p)
{
    // Stays empty for a file without a list of its own, whose columns then go straight to the
    // family's list.
    QList<NomeCampo> doArquivo;
    for (const auto &[arquivo, nomes] : kNomesArquivoSiapc)
        if (p.nome.compare(QLatin1String(arquivo), Qt::CaseInsensitive) == 0)
            doArquivo = nomes;
    for (ColunaPlanilha &c : p.colunas) {
        // The fallback: a source found in neither list is its own header.
        c.nome = c.fonte;
        const auto proprio = std::find_if(doArquivo.begin(), doArquivo.end(),
                                          [&](const NomeCampo &n) { return c.fonte == QLatin1String(n.fonte); });
        if (proprio != doArquivo.end()) {
            c.nome = QString::fromUtf8(proprio->nome);
            // Erasing detaches this copy from the shared table, so the table keeps its full list.
            // It also invalidates the iterator, so the name must be taken first.
            doArquivo.erase(proprio);
            continue;
        }
        for (const NomeCampo &n : kNomesSiapc)
            if (c.fonte == QLatin1String(n.fonte)) {
                c.nome = QString::fromUtf8(n.nome);
                break;
            }
    }
}

// Skipped fields make column and field numbers differ, so each column remembers its field in
// campo: with a fixed field at 0 and data at 1 and 2, columns 0 and 1 hold campo 1 and 2. `indice`
// must be the file's place in ArquivosSiapcLidos(), where LeitorRegistro looks the layout up
// again.
ArquivoPlanilha deSiapc(const verificacao::ArquivoSiapcLido &a, int indice)
{
    ArquivoPlanilha p{a.nome, aba(a.nome), Familia::Siapc, indice, {}};
    for (int i = 0; i < a.campos.size(); ++i) {
        const verificacao::CampoLido &c = a.campos.at(i);
        switch (c.tipo) {
        case TipoCampo::Zeros:
        case TipoCampo::Brancos:
        case TipoCampo::Fixo:
            continue;
        case TipoCampo::Sinal: {
            // The sign of the amount field of the same source just before it.
            auto coluna = std::find_if(p.colunas.rbegin(), p.colunas.rend(), [&](const ColunaPlanilha &k) {
                // The search runs backwards, so the nearest amount wins, and sinal < 0 passes over
                // one that already has its sign. Of two amounts with one source, each followed by
                // its sign, the second sign goes to the second amount.
                return k.tipo == TipoColuna::Valor && k.sinal < 0 && a.campos.at(k.campo).fonte == c.fonte;
            });
            if (coluna != p.colunas.rend()) {
                coluna->sinal = i;
                continue;
            }
            // A sign with no amount to join is not dropped: it goes on to become a text column.
            break;
        }
        default:
            break;
        }
        TipoColuna tipo = TipoColuna::Texto;
        if (c.tipo == TipoCampo::Valor || c.tipo == TipoCampo::ValorComSinal)
            tipo = TipoColuna::Valor;
        else if (c.tipo == TipoCampo::DataCodigo || c.tipo == TipoCampo::DataTexto)
            tipo = TipoColuna::Data;
        p.colunas.append({QString(), QString::fromLatin1(c.fonte), tipo, i, -1, c.largura});
    }
    nomeia(p);
    return p;
}

// The column's campo counts the skipped fields too, since the record is split at its separators
// before any field is chosen. No sign field is looked for: a LICITACON amount carries its own "-".
ArquivoPlanilha deLicitacon(const verificacao::ArquivoLicitaconLido &a, int indice)
{
    ArquivoPlanilha p{a.nome(), aba(a.nome()), Familia::Licitacon, indice, {}};
    const QList<licitacon::CampoLC> &campos = a.layout->campos;
    for (int i = 0; i < campos.size(); ++i) {
        const licitacon::CampoLC &c = campos.at(i);
        if (c.tipo == TipoCampoLC::Vazio || !*c.nome)
            continue;
        TipoColuna tipo = TipoColuna::Texto;
        int largura = 12;
        if (c.tipo == TipoCampoLC::Valor) {
            tipo = TipoColuna::Valor;
            largura = 14;
        } else if (c.tipo == TipoCampoLC::Data) {
            tipo = TipoColuna::Data;
        } else if (c.tipo == TipoCampoLC::Texto) {
            largura = 30;
        }
        // The table's header: the field's name, or the description it gives a repeated one.
        const QString fonte = QString::fromLatin1(c.nome);
        p.colunas.append({c.cabecalho ? QString::fromUtf8(c.cabecalho) : fonte, fonte, tipo, i, -1, largura});
    }
    return p;
}

// Only trailing blanks go: "007 " becomes "007", and a leading blank stays. A field of blanks
// alone gives Vazio, which le uses to tell an empty field from a bad one.
Valor texto(QByteArrayView v)
{
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    if (v.isEmpty())
        return {};
    Valor r;
    r.tipo = Valor::Texto;
    r.texto = DeAnsi(v.toByteArray());
    return r;
}

// A SIAPC amount: digits, a "-" in front of a signed one. False when it is not one.
bool centavosSiapc(QByteArrayView v, QByteArrayView sinal, qint64 &centavos)
{
    bool negativo = false;
    if (!v.isEmpty() && v.front() == '-') {
        negativo = true;
        v = v.sliced(1);
    }
    // At most 17 digits, counted after the "-", keep the sum well inside qint64 (about 9.2e18). A
    // null sign means the amount has no sign field; a sign field that exists must hold exactly "+"
    // or "-", so a blank one is refused.
    if (!verificacao::SoDigitos(v) || v.size() > 17 || (!sinal.isNull() && sinal != "+" && sinal != "-"))
        return false;
    // The digits are already hundredths: "0000123456" gives 123456, which is 1234,56.
    centavos = 0;
    for (const char d : v)
        centavos = centavos * 10 + (d - '0');
    // A "-" in front together with a "-" in the sign field negates once, not twice.
    if (negativo || sinal == "-")
        centavos = -centavos;
    return true;
}

// A LICITACON amount: 1234,50, "-" in front when negative.
bool centavosLicitacon(QByteArrayView v, qint64 &centavos)
{
    // In "-1234,50" the rest, "1234,50", has its comma at 4, its length 7 less 3. The sum is 1234
    // * 100 + 5 * 10 + 0 = 123450, negated to -123450.
    const bool negativo = v.startsWith('-');
    if (negativo)
        v = v.sliced(1);
    const qsizetype virgula = v.indexOf(',');
    // Asks for something before the comma and exactly two characters after it: ",50", "12" and
    // "12,5" all fail. With the two decimals, the cap of 15 gives the same 17 digits that
    // centavosSiapc allows.
    if (virgula <= 0 || virgula != v.size() - 3 || virgula > 15)
        return false;
    const QByteArrayView inteiro = v.first(virgula), fracao = v.sliced(virgula + 1);
    if (!verificacao::SoDigitos(inteiro) || !verificacao::SoDigitos(fracao))
        return false;
    centavos = 0;
    for (const char d : inteiro)
        centavos = centavos * 10 + (d - '0');
    centavos = centavos * 100 + (fracao[0] - '0') * 10 + (fracao[1] - '0');
    if (negativo)
        centavos = -centavos;
    return true;
}

// Expects digits alone and does not test them; le uses it for the two-digit parts of a time, where
// "09" gives 9.
int numero(QByteArrayView v)
{
    int n = 0;
    for (const char d : v)
        n = n * 10 + (d - '0');
    return n;
}
} // namespace

// The list is built anew on each call. The caller must keep it while a LeitorRegistro made from
// one of its entries is in use, because the reader holds a reference to that entry.
QList<ArquivoPlanilha> ArquivosPlanilha(Familia familia)
{
    QList<ArquivoPlanilha> arquivos;
    if (familia == Familia::Siapc) {
        const auto &lidos = verificacao::ArquivosSiapcLidos();
        for (int i = 0; i < lidos.size(); ++i)
            arquivos.append(deSiapc(lidos.at(i), i));
    } else {
        const auto &lidos = verificacao::ArquivosLicitaconLidos();
        for (int i = 0; i < lidos.size(); ++i)
            arquivos.append(deLicitacon(lidos.at(i), i));
    }
    return arquivos;
}

LeitorRegistro::LeitorRegistro(const ArquivoPlanilha &arquivo) : m_arquivo(arquivo) {}

// `i` is a field of the layout, not a column. Call it only after divide has accepted the line: the
// checked width or field count is what keeps the index in range.
QByteArrayView LeitorRegistro::campo(int i) const
{
    if (m_arquivo.familia == Familia::Licitacon)
        return m_campos.at(i);
    const verificacao::CampoLido &c = verificacao::ArquivosSiapcLidos().at(m_arquivo.indice).campos.at(i);
    return m_linha.sliced(c.inicio, c.largura);
}

// Stores views into the caller's bytes, not copies, so the line must stay alive until le returns.
bool LeitorRegistro::divide(QByteArrayView linha, QString &defeito)
{
    if (m_arquivo.familia == Familia::Siapc) {
        const int largura = verificacao::ArquivosSiapcLidos().at(m_arquivo.indice).largura;
        m_linha = linha;
        if (linha.size() == largura)
            return true;
        defeito = QStringLiteral("A linha tem %1 caracteres; o leiaute pede %2.").arg(linha.size()).arg(largura);
        return false;
    }
    const licitacon::LayoutLicitacon &l = *verificacao::ArquivosLicitaconLidos().at(m_arquivo.indice).layout;
    const bool comSeparador = l.fim == licitacon::FimRegistro::ComSeparador;
    m_campos.clear();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < linha.size(); ++i)
        if (linha[i] == '|') {
            m_campos.append(linha.sliced(inicio, i - inicio));
            inicio = i + 1;
        }
    // With ComSeparador the last "|" closes the last field, so "A|B|" has two. Otherwise it opens
    // one more, and the same line has three, the last one empty.
    if (!comSeparador || inicio < linha.size())
        m_campos.append(linha.sliced(inicio));
    // With ComSeparador, "A|B" also splits into two fields, so the count alone would accept a last
    // field that was never closed.
    if (m_campos.size() == l.campos.size() && (!comSeparador || linha.endsWith('|')))
        return true;
    defeito = QStringLiteral("O registro tem %1 campos; o leiaute pede %2.").arg(m_campos.size()).arg(l.campos.size());
    return false;
}

// False means the line could not be split and `valores` is empty. True can still come with a
// filled `defeito`, so the caller must look at both; there is then one value per column, in the
// order of colunas.
bool LeitorRegistro::le(QByteArrayView linha, QList<Valor> &valores, QString &defeito)
{
    defeito.clear();
    valores.clear();
    if (!divide(linha, defeito))
        return false;
    const bool siapc = m_arquivo.familia == Familia::Siapc;
    QStringList problemas;
    for (const ColunaPlanilha &c : m_arquivo.colunas) {
        const QByteArrayView v = campo(c.campo);
        // Starts as text whatever the column's type. A conversion that succeeds changes the type;
        // one that fails leaves this value as it is.
        Valor valor = texto(v);
        // A blank LICITACON amount is simply an empty cell, while a blank SIAPC one still goes
        // through the conversion.
        if (c.tipo == TipoColuna::Valor && !(valor.tipo == Valor::Vazio && !siapc)) {
            qint64 centavos = 0;
            const bool ok = siapc ? centavosSiapc(v, c.sinal >= 0 ? campo(c.sinal) : QByteArrayView(), centavos)
                                  : centavosLicitacon(v, centavos);
            if (ok) {
                valor.tipo = Valor::Centavos;
                valor.centavos = centavos;
            } else {
                problemas.append(QStringLiteral("%1 não é um valor (\"%2\")").arg(c.nome, valor.texto));
            }
        } else if (c.tipo == TipoColuna::Data && valor.tipo != Valor::Vazio
                   && !(siapc && verificacao::Repete(v, '0'))) {
            const int data = siapc ? verificacao::DataDDMMAAAA(v) : verificacao::DataBarras(v);
            if (data) {
                valor.tipo = Valor::Data;
                valor.data = data;
                // Past ten characters the date has a time, with hours at 11, minutes at 14 and
                // seconds at 17: "05/03/2024 14:30:15" gives 14 * 3600 + 30 * 60 + 15 = 52215.
                if (!siapc && v.size() > 10)
                    valor.segundos = numero(v.sliced(11, 2)) * 3600 + numero(v.sliced(14, 2)) * 60 + numero(v.sliced(17, 2));
            } else {
                problemas.append(QStringLiteral("%1 não é uma data (\"%2\")").arg(c.nome, valor.texto));
            }
        } else if (c.tipo == TipoColuna::Data) {
            // A SIAPC date of zeros alone counts as no date, like a blank one: it becomes an empty
            // cell and no problem is noted.
            valor = {};
        }
        valores.append(valor);
    }
    if (!problemas.isEmpty())
        defeito = problemas.join(QStringLiteral("; ")) + QLatin1Char('.');
    return true;
}

} // namespace planilha
