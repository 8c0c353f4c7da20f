// The court's code tables: organs ORGAO (2.1), budget units UNIORCAM (2.2), functions
// FUNCAO (2.3), subfunctions SUBFUNC (2.4), programmes PROGRAMA (2.5), actions PROJATIV
// (2.7) and expense items RUBRICA (2.8). Each file first repeats the previous year's
// December records (CopiaTabelaAnterior), then lists the current database's codes, every
// record starting with its year.
#include "siapc/CamposSiapc.h"
#include "siapc/GeraArquivoTXT.h"

#include "texto/CodificacaoAnsi.h"

#include <optional>
#include <utility>

namespace {
using enum TipoCampo;

QString aparado(const QString &texto)
{
    return texto.trimmed();
}


// Every code-table record but RUBRICA's starts with the fiscal year, four digits, a column
// the writer adds to the row (ComColunas); UNIORCAM ends with the entity's CNPJ the same way.

// ORGAO.TXT, 86 characters. The organ's name without its leading and trailing blanks.
const LayoutSiapc kOrgao{
    {Codigo, 4, "ANO"},
    {Codigo, 2, "ORGAO"},
    {Texto, 80, "NOME", aparado},
};

// UNIORCAM.TXT, 104 characters: the CNPJ is that of the entity found by the entity-type
// lookup. The unit's name as it stands.
const LayoutSiapc kUniOrcam{
    {Codigo, 4, "ANO"},
    {Codigo, 2, "ORGAO"},
    {Codigo, 2, "UNIDADE"},
    {Texto, 80, "NOME"},
    {Codigo, 2, "CODTCE"},
    {Codigo, 14, "CNPJ"},
};

// RUBRICA.txt, 132 characters; the level is computed on CATEC as the query gives it,
// without the PARAM_RUBZEROS prefix.
const LayoutSiapc kRubrica{
    {AnoUso, 4, "ANO"}, // the year it was used in; the fiscal year when no commitment uses it
    {Elemento, 15, "CATEC"},
    {Texto, 110, "NOME"},
    {Texto, 1, "TIPO_CAT"},
    {Codigo, 2, "CATEC", NivelConta},
};

// The programme classification family: one code table each, a record of fiscal year,
// code and name (PROJATIV adds the action type, the query's constant 2).
const LayoutSiapc kFuncao{{Codigo, 4, "ANO"}, {Codigo, 2, "FUNCAO"}, {Texto, 80, "NOME"}};
const LayoutSiapc kSubFuncao{{Codigo, 4, "ANO"}, {Codigo, 3, "SUBFUNCAO"}, {Texto, 80, "NOME"}};
const LayoutSiapc kPrograma{{Codigo, 4, "ANO"}, {Codigo, 4, "PROGRAMA"}, {Texto, 80, "NOME"}};
const LayoutSiapc kProjAtiv{{Codigo, 4, "ANO"}, {Codigo, 5, "PROJATIV"}, {Texto, 80, "NOME"}, {Codigo, 2, "TIPO"}};

// What tells the members apart. The record width (the previous lines' cut): 86, 87, 88
// and 91.
struct TabelaPrograma {
    const char *arquivo; // the previous year's file copied (the output file's own name)
    const char *select;  // the main query is select + order: no condition at all
    const char *ordem;
    const LayoutSiapc &layout;
};

const TabelaPrograma kFuncaoTab{"FUNCAO.TXT", "SELECT DISTINCT A.FUNCAO, A.NOME FROM TABFUNCAO A ",
                                " ORDER BY A.FUNCAO", kFuncao};
const TabelaPrograma kSubFuncTab{"SUBFUNC.TXT", "SELECT DISTINCT A.SUBFUNCAO, A.NOME FROM TABSUBFUNCAO A ", " ORDER BY A.SUBFUNCAO",
                                 kSubFuncao};
const TabelaPrograma kProgramaTab{"PROGRAMA.TXT", "SELECT DISTINCT A.PROGRAMA, A.NOME FROM TABPROGRAMA A ",
                                  " ORDER BY 1", kPrograma};
const TabelaPrograma kProjAtivTab{"PROJATIV.TXT", "SELECT DISTINCT A.PROJATIV, A.NOME, 2 AS TIPO FROM TABPROJATIV A ", " ORDER BY 1",
                                  kProjAtiv};

// A cursor with columns of one value each after its own (the fiscal year, the CNPJ).
class ComColunas : public fb::Leitura {
public:
    ComColunas(fb::Leitura &linhas, const QList<std::pair<QString, QString>> &extras) : m_linhas(linhas)
    {
        nome = linhas.nome;
        m_primeira = int(linhas.colunas().size());
        QStringList nomes = linhas.colunas();
        for (const auto &[coluna, valor] : extras) {
            nomes << coluna;
            m_valores << valor;
            m_bytes << ParaAnsi(valor);
        }
        defineColunas(nomes);
    }
    bool ativa() const override { return m_linhas.ativa(); }
    bool fim() const override { return m_linhas.fim(); }
    bool vazia() const override { return m_linhas.vazia(); }
    void proxima() override { m_linhas.proxima(); }
    fb::ColunaBruta bruta(int i) const override
    {
        if (i < m_primeira)
            return m_linhas.bruta(i);
        fb::ColunaBruta b;
        b.tipo = fb::ColunaBruta::Texto;
        b.bytes = m_bytes.at(i - m_primeira).constData();
        b.tamanho = int(m_bytes.at(i - m_primeira).size());
        return b;
    }

protected:
    QVariant celula(int i) const override
    {
        return i < m_primeira ? m_linhas.valor(i) : QVariant(m_valores.at(i - m_primeira));
    }

private:
    fb::Leitura &m_linhas;
    int m_primeira;
    QStringList m_valores;
    QList<QByteArray> m_bytes;
};

// Skeleton step 7 for a code table: the row's columns with the fiscal year ("ANO") and,
// when given, the entity's CNPJ ("CNPJ").
void gravaTabela(GeraArquivoTXT &g, fb::Leitura &ds, const LayoutSiapc &layout,
                 const std::optional<QString> &cnpj = std::nullopt)
{
    if (ds.fim()) {
        g.DefineStatusFinal(EstadoArquivo::Vazio);
        return;
    }
    g.MarcaExportado();
    QList<std::pair<QString, QString>> extras{{QStringLiteral("ANO"), g.Ctx().ANO}};
    if (cnpj)
        extras.append({QStringLiteral("CNPJ"), *cnpj});
    ComColunas linhas(ds, extras);
    const RegistroSiapc registro(layout, linhas, g.Ctx().Parametros());
    QByteArray bytes;
    for (; !linhas.fim(); linhas.proxima()) {
        bytes.clear();
        registro.monta(bytes);
        g.GravaRegistroBytes(bytes);
    }
}

void geraTabelaPrograma(GeraArquivoTXT &g, const TabelaPrograma &t)
{
    const QString arquivo = QString::fromLatin1(t.arquivo);
    g.IniciaArquivo();
    g.CopiaTabelaAnterior(arquivo, t.layout.largura());
    fb::Consulta ds(g.Conexao());
    // No entity, group or date condition: the code tables are common to every entity.
    ds.abre(QString::fromLatin1(t.select) + QString::fromLatin1(t.ordem));
    gravaTabela(g, ds, t.layout);
    ds.fecha();
    g.FinalizaArquivo();
}

// What the entity-type lookup (bound to the entity's code or the group's integer
// codes) gives: the first row's TIPO as text and its CGC; empty without a row.
struct TipoEntidade {
    QString tipo;
    QString cgc;
};
TipoEntidade leTipo(fb::Consulta &ds)
{
    if (ds.fim())
        return {};
    return {ds.texto(QStringLiteral("TIPO")).trimmed(), ds.texto(QStringLiteral("CGC"))};
}
} // namespace

const LayoutSiapc &LayoutORGAO() { return kOrgao; }
const LayoutSiapc &LayoutUNIORCAM() { return kUniOrcam; }
const LayoutSiapc &LayoutFUNCAO() { return kFuncao; }
const LayoutSiapc &LayoutSUBFUNC() { return kSubFuncao; }
const LayoutSiapc &LayoutPROGRAMA() { return kPrograma; }
const LayoutSiapc &LayoutPROJATIV() { return kProjAtiv; }
const LayoutSiapc &LayoutRUBRICA() { return kRubrica; }

void GeraArquivoTXT::GeraORGAO()
{
    IniciaArquivo();
    fb::Consulta tipo(Conexao());
    AbreTipoEntidade(tipo);
    const TipoEntidade entidade = leTipo(tipo);
    tipo.fecha();
    CopiaTabelaAnterior(QStringLiteral("ORGAO.TXT"), kOrgao.largura());

    // An entity of type 1 reports only organs with a unit outside the chamber's ('02');
    // a unit without a court code does not count as one.
    QString condicao;
    if (entidade.tipo == QLatin1String("1"))
        condicao = QStringLiteral(" AND EXISTS (SELECT ORGAO FROM TABUNIDADE WHERE TABUNIDADE.ORGAO = A.ORGAO"
                                  " AND TABUNIDADE.CODTCE <> '02') ");
    if (Ctx().PARAM_RELAC_FICHA == QLatin1String("S"))
        condicao += QStringLiteral(" AND EXISTS (SELECT B.ORGAO FROM DESDIS B WHERE B.PODER = A.PODER"
                                   " AND B.ORGAO = A.ORGAO) ");
    fb::Consulta ds(Conexao());
    ds.abre(QStringLiteral(" SELECT DISTINCT A.ORGAO, A.NOME FROM TABORGAO A WHERE A.PODER < 90 ") + condicao
            + QStringLiteral(" ORDER BY A.PODER, A.ORGAO"));
    gravaTabela(*this, ds, kOrgao);
    ds.fecha();
    FinalizaArquivo();
}

void GeraArquivoTXT::GeraUNIORCAM()
{
    IniciaArquivo();
    CopiaTabelaAnterior(QStringLiteral("UNIORCAM.TXT"), kUniOrcam.largura());
    // A group without an entity of type 1 takes its type and CNPJ from another of its entities.
    fb::Consulta tipo(Conexao());
    AbreTipoEntidade(tipo);
    if (tipo.fim())
        AbreTipoEntidade(tipo, true);
    const TipoEntidade entidade = leTipo(tipo);
    tipo.fecha();

    // Type 1 reports every unit but the chamber's ('02'), type 2 only those; a unit
    // without a court code goes with neither.
    QString condicao;
    if (entidade.tipo == QLatin1String("1"))
        condicao = QStringLiteral(" AND CODTCE <> '02' ");
    else if (entidade.tipo == QLatin1String("2"))
        condicao = QStringLiteral(" AND CODTCE = '02' ");
    if (Ctx().PARAM_RELAC_FICHA == QLatin1String("S"))
        condicao += QStringLiteral(" AND EXISTS (SELECT B.ORGAO FROM DESDIS B WHERE B.PODER = A.PODER"
                                   " AND B.ORGAO = A.ORGAO AND B.UNIDADE = A.UNIDADE) ");
    fb::Consulta ds(Conexao());
    ds.abre(QStringLiteral(" SELECT DISTINCT A.ORGAO, A.UNIDADE, A.CODTCE, A.NOME  FROM TABUNIDADE A  WHERE A.PODER < 90 ")
            + condicao + QStringLiteral(" ORDER BY A.PODER, A.ORGAO"));
    gravaTabela(*this, ds, kUniOrcam, entidade.cgc);
    ds.fecha();
    FinalizaArquivo();
}

void GeraArquivoTXT::GeraFUNCAO()
{
    geraTabelaPrograma(*this, kFuncaoTab);
}

void GeraArquivoTXT::GeraSUBFUNC()
{
    geraTabelaPrograma(*this, kSubFuncTab);
}

void GeraArquivoTXT::GeraPROGRAMA()
{
    geraTabelaPrograma(*this, kProgramaTab);
}

void GeraArquivoTXT::GeraPROJATIV()
{
    geraTabelaPrograma(*this, kProjAtivTab);
}

void GeraArquivoTXT::GeraRUBRICA()
{
    IniciaArquivo();
    CopiaTabelaAnterior(QStringLiteral("RUBRICA.TXT"), kRubrica.largura());
    // Every valid element with its registered breakdown, and with each breakdown and
    // sub-breakdown its commitments used, once per year of use; an unused element once,
    // without a year. The commitments are read once and reduced to their distinct
    // element, breakdown, sub-breakdown and year (a few hundred rows) before they meet the
    // elements; each of those rows gives both the element's registered breakdown and the
    // one used (P.N 1 and 2: the left join keeps the commitments the stream read first, so
    // the engine does not read them again for the second form). The elements no commitment
    // uses come from a second part, with a null year, as a left join gives them. The union
    // keeps each distinct row once and sorts on all its columns: the rows and their order
    // are those of a left join of the elements with every commitment.
    const QString ano = QStringLiteral("COALESCE(ANO_RESTO, SUBSTRING(DATAE FROM 1 FOR 4)) AS ANO");
    const QString elemento = QStringLiteral("A.CATEGORIA||A.GRUPO||A.MODALIDADE||A.ELEMENTO||");
    const QString sql =
        QStringLiteral("SELECT DISTINCT ") + elemento
        + QStringLiteral("CASE P.N WHEN 1 THEN A.DESDOBRO||'000000' "
                         "ELSE COALESCE(B.DESDOBRO, A.DESDOBRO)||COALESCE(REPLACE(B.SUBDESDOBRO,'.',''), '000000') END "
                         "AS CATEC, A.NOME, A.TIPO_CAT, B.ANO "
                         "FROM (SELECT DISTINCT CATEC, DESDOBRO, SUBDESDOBRO, ")
        + ano
        + QStringLiteral(" FROM DESPES) B "
                         "LEFT JOIN (SELECT 1 AS N FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE) P ON 1 = 1 "
                         "INNER JOIN TABCATEC A ON A.CATEC = B.CATEC WHERE A.VALIDO = 'S' "
                         "UNION SELECT DISTINCT ")
        + elemento
        + QStringLiteral("A.DESDOBRO||'000000' AS CATEC, A.NOME, A.TIPO_CAT, NULL AS ANO FROM TABCATEC A "
                         "WHERE A.VALIDO = 'S' AND NOT EXISTS (SELECT 1 FROM DESPES B WHERE B.CATEC = A.CATEC) "
                         "ORDER BY 1 ");
    fb::Consulta ds(Conexao());
    Abre(ds, sql);
    GravaConsulta(ds, kRubrica);
    ds.fecha();
    FinalizaArquivo();
}
