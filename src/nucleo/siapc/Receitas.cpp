// The revenue files: BAL_REC (1.4), the revenue balance from 1 January, and RECEITA (1.5),
// the collection of each month and the forecast of each bimester. Both list every code of
// the revenue classification above the allocations, and of the deductions (the revenue
// codes with a leading "9"), through the two revenue procedures (NiveisReceita: each
// executed once per period, the court's level selects taken from its rows); both classify
// each code (type, level, court revenue type, resource, the deduction's own code).
//
// The classification reads the revenue codes, the allocations, the deductions and, for
// RECEITA, the forecasts and their changes once per run into the lookups of
// TabelasReceita, and answers each code from them: the same answers the court's layout
// asks of one statement per code, without a round trip per code (the statement itself
// where only the database can tell). A prefix test ("like prefix||'%'") takes a "%" or
// "_" of a stored code as that character: codes under the prefix, not a pattern.
#include "banco/funcoes.h"
#include "siapc/CamposSiapc.h"
#include "siapc/GeraArquivoTXT.h"
#include "siapc/NiveisReceita.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <array>
#include <optional>

namespace {

const QString kRaizDeducoes = QStringLiteral("90000.00.00.00.00.00.00");
const QString kZeros4 = QStringLiteral("0000");

// Six amounts, one per bimester.
using Bimestres = std::array<Decimal, 6>;

// A row of the revenue codes (RECTAB): TIPO and NIVEL as text, empty when null.
struct CodigoReceita {
    QString tipo;
    QString nivel;
};

// What an allocation gives a code: the court revenue type and the resource.
struct Alocacao {
    QString tipoTce;
    QString recurso;
};

// The monthly forecast of one PREREC code: the sum of each month over its rows, and
// whether any row had a value in that month (a month whose rows are all null sums to null).
struct PrevisaoCodigo {
    std::array<Decimal, 12> soma;
    std::array<bool, 12> temValor{};
};

// A text as the database compares it with "=": without its trailing blanks.
QString semBrancosFinais(const QString &t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return t.left(n);
}

// The pattern of "like prefix||'%'" that takes the prefix as it stands: a "%" or "_" of
// a stored code is a character of the code, not a wildcard (with ESCAPE '\').
QString padraoPrefixo(const QString &prefixo)
{
    QString p = prefixo;
    p.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    p.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    p.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return p + QLatin1Char('%');
}

// The lookups of the classification, read once per run. Codes are looked up as the
// database compares them ("=" without trailing blanks, a prefix with them); where the
// statement's answer depends on the order of rows it does not sort (several allocations,
// deductions or split codes under one code that disagree), or on a collation whose
// comparisons the program does not reproduce, the statement itself is asked.
class TabelasReceita {
public:
    // `reproduzivel`: NiveisReceita::ColacaoReproduzivel of the connection.
    TabelasReceita(fb::Conexao &conexao, const QString &paramSiapc, bool previsoes, bool reproduzivel)
        : m_conexao(conexao), m_doBanco(!reproduzivel),
          m_recurso(paramSiapc == QLatin1String("V") ? QStringLiteral("SUBSTRING(RECDIS.VINGRUPO FROM 3 FOR 1) || RECDIS.VINCODIGO")
                                                     : QStringLiteral("RECDIS.FONCODIGO"))
    {
        if (m_doBanco)
            return;
        fb::Consulta q(conexao);
        for (q.abre(QStringLiteral("select CODRE, TIPO, NIVEL, CODRE_ORIGEM from RECTAB")); !q.fim(); q.proxima()) {
            const QString codre = q.texto(0);
            // One row per key: the primary key compares codes as "=" does.
            m_codigos.insert(semBrancosFinais(codre), {q.texto(1), q.texto(2)});
            // The codes split off another: "codre_origem <> codre" (a null on either side
            // compares as unknown, and leaves the row out).
            if (!q.nulo(3) && semBrancosFinais(q.texto(3)) != semBrancosFinais(codre))
                m_desmembrados.append(codre);
        }
        std::sort(m_desmembrados.begin(), m_desmembrados.end());

        // The allocation of a code: the resource as the statement builds it, so that a
        // null VINGRUPO or VINCODIGO gives no resource at all. Allocations of one code
        // that disagree leave the answer to the statement.
        for (q.abre(QStringLiteral("select CODRE, ") + m_recurso
                    + QStringLiteral(" AS RECURSO_VINCULADO, TIPO_TCE from RECDIS where CODRE is not null order by CODRE, FICHA"));
             !q.fim(); q.proxima()) {
            const QString codre = semBrancosFinais(q.texto(0));
            const Alocacao a{q.texto(2), q.texto(1)};
            const auto it = m_alocacoes.constFind(codre);
            if (it == m_alocacoes.constEnd())
                m_alocacoes.insert(codre, a);
            else if (it->tipoTce != a.tipoTce || it->recurso != a.recurso)
                m_alocacoesDoBanco.insert(codre);
        }

        // The deduction of a court code; several under one court code leave it to the statement.
        for (q.abre(QStringLiteral("select COD_TCE, CODRE_REF from RECORC_DEDUCOES where COD_TCE is not null"));
             !q.fim(); q.proxima()) {
            const QString codTce = semBrancosFinais(q.texto(0));
            const auto it = m_deducoes.constFind(codTce);
            if (it == m_deducoes.constEnd())
                m_deducoes.insert(codTce, q.texto(1));
            else if (*it != q.texto(1))
                m_deducoesDoBanco.insert(codTce);
        }

        if (!previsoes)
            return;
        static const char *const kMeses[12] = {"VJANEIRO", "VFEVEREIRO", "VMARCO", "VABRIL", "VMAIO", "VJUNHO",
                                               "VJULHO", "VAGOSTO", "VSETEMBRO", "VOUTUBRO", "VNOVEMBRO", "VDEZEMBRO"};
        QString colunas;
        for (const char *m : kMeses)
            colunas += QStringLiteral(", SUM(") + QLatin1String(m) + QLatin1Char(')');
        // Grouped by the code's bytes: the prefix tests tell "1100 " from "1100", which
        // a group by the code alone would make one.
        for (q.abre(QStringLiteral("select CODRE") + colunas
                    + QStringLiteral(" from PREREC group by CODRE, OCTET_LENGTH(CODRE)"));
             !q.fim(); q.proxima()) {
            PrevisaoCodigo p;
            for (int m = 0; m < 12; ++m) {
                p.temValor[m] = !q.nulo(m + 1);
                p.soma[m] = q.decimal(m + 1);
            }
            m_previsoes.insert(q.texto(0), p);
        }
        // The forecast changes of the allocations of each code, by the month of their date
        // (of whatever year, as the bimester test reads only the month).
        for (q.abre(QStringLiteral("select b.CODRE, extract(month from a.DTLAN), SUM(a.VALOR) from RECALP a "
                                   "inner join RECDIS b on b.FICHA = a.FICHA where b.CODRE is not null "
                                   "group by b.CODRE, OCTET_LENGTH(b.CODRE), 2"));
             !q.fim(); q.proxima()) {
            const int mes = int(q.inteiro(1));
            if (mes >= 1 && mes <= 12)
                m_alteracoes[q.texto(0)][(mes - 1) / 2] += q.decimal(2);
        }
    }

    // "select * from rectab where codre = code".
    std::optional<CodigoReceita> codigo(const QString &codre) const
    {
        if (m_doBanco)
            return codigoDoBanco(QStringLiteral("CODRE = ?"), codre);
        const auto it = m_codigos.constFind(semBrancosFinais(codre));
        return it == m_codigos.constEnd() ? std::nullopt : std::optional<CodigoReceita>(*it);
    }
    // "select * from rectab where 9||codre = code".
    std::optional<CodigoReceita> codigoDeducao(const QString &codigo) const
    {
        if (m_doBanco)
            return codigoDoBanco(QStringLiteral("'9'||CODRE = ?"), codigo);
        return codigo.startsWith(QLatin1Char('9')) ? this->codigo(codigo.mid(1)) : std::nullopt;
    }

    // The prefix test: "select * from rectab where codre like prefix||'%' and codre_origem <>
    // codre" and "the first row's CODRE differs from the code" (the codes compared as they
    // stand). When the code itself is among the rows with others, which comes first is the
    // database's: the statement answers.
    bool temDesmembradoSob(const QString &prefixo, const QString &codigo) const
    {
        bool outro = false, proprio = false;
        if (!m_doBanco)
            for (auto it = std::lower_bound(m_desmembrados.cbegin(), m_desmembrados.cend(), prefixo);
                 it != m_desmembrados.cend() && it->startsWith(prefixo); ++it)
                (*it == codigo ? proprio : outro) = true;
        if (m_doBanco || (outro && proprio)) {
            fb::Consulta q(m_conexao);
            q.nome = QStringLiteral("cdsAux2");
            q.abre(QStringLiteral("select CODRE from RECTAB where CODRE like ? escape '\\' and CODRE_ORIGEM <> CODRE"),
                   {padraoPrefixo(prefixo)});
            return !q.fim() && q.texto(0) != codigo;
        }
        return outro;
    }

    // "select ... from recdis where codre = code": none when the code has no allocation.
    std::optional<Alocacao> alocacao(const QString &codre) const
    {
        const QString chave = semBrancosFinais(codre);
        if (m_doBanco || m_alocacoesDoBanco.contains(chave)) {
            fb::Consulta q(m_conexao);
            q.nome = QStringLiteral("cdsAux");
            q.abre(QStringLiteral("select ") + m_recurso
                       + QStringLiteral(" AS RECURSO_VINCULADO, RECDIS.TIPO_TCE from RECDIS where CODRE = ?"),
                   {codre});
            return q.fim() ? std::nullopt : std::optional<Alocacao>({q.texto(1), q.texto(0)});
        }
        const auto it = m_alocacoes.constFind(chave);
        return it == m_alocacoes.constEnd() ? std::nullopt : std::optional<Alocacao>(*it);
    }

    // "select * from recorc_deducoes where cod_tce = code": its CODRE_REF, none when no row.
    std::optional<QString> deducao(const QString &codTce) const
    {
        const QString chave = semBrancosFinais(codTce);
        if (m_doBanco || m_deducoesDoBanco.contains(chave)) {
            fb::Consulta q(m_conexao);
            q.nome = QStringLiteral("cdsAux");
            q.abre(QStringLiteral("select CODRE_REF from RECORC_DEDUCOES where COD_TCE = ?"), {codTce});
            return q.fim() ? std::nullopt : std::optional<QString>(q.texto(0));
        }
        const auto it = m_deducoes.constFind(chave);
        return it == m_deducoes.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }

    // The six bimester forecasts of the PREREC codes under the prefix (without those
    // beginning with 9999 when `sem9999`): each bimester the sum of its two months, each
    // month's sum null when no row had a value in it, and a null bimester counting as zero.
    Bimestres previsao(const QString &prefixo, bool sem9999) const
    {
        const QString chave = (sem9999 ? QStringLiteral("-") : QStringLiteral("+")) + prefixo;
        const auto feito = m_cachePrevisoes.constFind(chave);
        if (feito != m_cachePrevisoes.constEnd())
            return *feito;
        Bimestres r;
        if (m_doBanco) {
            static const char *const kBimestres[6][2] = {{"VJANEIRO", "VFEVEREIRO"}, {"VMARCO", "VABRIL"},
                                                         {"VMAIO", "VJUNHO"},        {"VJULHO", "VAGOSTO"},
                                                         {"VSETEMBRO", "VOUTUBRO"},  {"VNOVEMBRO", "VDEZEMBRO"}};
            QStringList colunas;
            for (const auto &b : kBimestres)
                colunas << QStringLiteral("CAST(SUM(%1) AS NUMERIC(14,2)) + CAST(SUM(%2) AS NUMERIC(14,2))")
                               .arg(QLatin1String(b[0]), QLatin1String(b[1]));
            fb::Consulta q(m_conexao);
            q.nome = QStringLiteral("cdsAux");
            q.abre(QStringLiteral("select ") + colunas.join(QStringLiteral(", "))
                       + QStringLiteral(" from PREREC where CODRE like ? escape '\\' ")
                       + (sem9999 ? QStringLiteral("and CODRE not like '9999%' ") : QString()),
                   {padraoPrefixo(prefixo)});
            for (int b = 0; b < 6 && !q.fim(); ++b)
                r[b] = q.decimal(b);
        } else {
            std::array<Decimal, 12> soma;
            std::array<bool, 12> temValor{};
            for (auto it = m_previsoes.lowerBound(prefixo); it != m_previsoes.cend() && it.key().startsWith(prefixo);
                 ++it) {
                if (sem9999 && it.key().startsWith(QLatin1String("9999")))
                    continue;
                for (int m = 0; m < 12; ++m)
                    if (it->temValor[m]) {
                        soma[m] += it->soma[m];
                        temValor[m] = true;
                    }
            }
            for (int b = 0; b < 6; ++b)
                if (temValor[2 * b] && temValor[2 * b + 1])
                    r[b] = soma[2 * b] + soma[2 * b + 1];
        }
        m_cachePrevisoes.insert(chave, r);
        return r;
    }

    // The forecast changes of the allocations whose code begins with the prefix, per
    // bimester; a null sum counts as zero.
    Bimestres alteracao(const QString &prefixo) const
    {
        Bimestres r;
        if (m_doBanco) {
            QStringList colunas;
            for (int b = 0; b < 6; ++b)
                colunas << QStringLiteral("CAST(SUM(IIF(extract(month from a.DTLAN) in (%1,%2), a.VALOR, NULL)) AS NUMERIC(14,2))")
                               .arg(2 * b + 1)
                               .arg(2 * b + 2);
            fb::Consulta q(m_conexao);
            q.nome = QStringLiteral("cdsAux");
            q.abre(QStringLiteral("select ") + colunas.join(QStringLiteral(", "))
                       + QStringLiteral(" from RECALP a inner join RECDIS b on b.FICHA = a.FICHA "
                                        "where b.CODRE like ? escape '\\' "),
                   {padraoPrefixo(prefixo)});
            for (int b = 0; b < 6 && !q.fim(); ++b)
                r[b] = q.decimal(b);
            return r;
        }
        for (auto it = m_alteracoes.lowerBound(prefixo); it != m_alteracoes.cend() && it.key().startsWith(prefixo);
             ++it)
            for (int b = 0; b < 6; ++b)
                r[b] += it->at(b);
        return r;
    }

private:
    std::optional<CodigoReceita> codigoDoBanco(const QString &condicao, const QString &codigo) const
    {
        fb::Consulta q(m_conexao);
        q.nome = QStringLiteral("cdsAux");
        q.abre(QStringLiteral("select TIPO, NIVEL from RECTAB where ") + condicao, {codigo});
        return q.fim() ? std::nullopt : std::optional<CodigoReceita>({q.texto(0), q.texto(1)});
    }

    fb::Conexao &m_conexao;
    bool m_doBanco;      // every answer from the statements
    QString m_recurso;   // the resource's expression, by PARAM_SIAPC
    QHash<QString, CodigoReceita> m_codigos; // by code without trailing blanks
    QStringList m_desmembrados;              // sorted, as they stand
    QHash<QString, Alocacao> m_alocacoes;    // by code without trailing blanks
    QSet<QString> m_alocacoesDoBanco;
    QHash<QString, QString> m_deducoes;      // by court code without trailing blanks
    QSet<QString> m_deducoesDoBanco;
    QMap<QString, PrevisaoCodigo> m_previsoes; // by code as it stands
    QMap<QString, Bimestres> m_alteracoes;     // by code as it stands
    mutable QHash<QString, Bimestres> m_cachePrevisoes;
};

// A code as the classification leaves it.
struct Classificacao {
    QString codigo;               // the code as it is written
    QString tipoTce = kZeros4;    // TIPO_TCE
    QString recurso = kZeros4;    // the resource
    QString tipo;                 // "A" analytical, "S" synthetic, empty without RECTAB row
    QString nivel;                // two digits, empty when RECTAB has none
    QString referencia;           // a deduction's own code (RECORC_DEDUCOES.CODRE_REF)
    Bimestres previsoes;          // RECEITA: forecast plus change of each bimester
};

QString nivelDoCodigo(const std::optional<CodigoReceita> &c)
{
    if (!c)
        return {};
    return c->nivel.size() == 1 ? QLatin1Char('0') + c->nivel : c->nivel;
}

// The prefix of a revenue code that stands for its level: the characters of the dotted
// code up to the level's last digit.
int comprimentoReceita(const QString &nivel)
{
    static const QHash<QString, int> kComprimentos = {
        {QStringLiteral("01"), 1},  {QStringLiteral("02"), 2},  {QStringLiteral("03"), 3},  {QStringLiteral("04"), 4},
        {QStringLiteral("05"), 8},  {QStringLiteral("06"), 11}, {QStringLiteral("07"), 14}, {QStringLiteral("08"), 17},
        {QStringLiteral("09"), 20}, {QStringLiteral("10"), 23}};
    return kComprimentos.value(nivel, 25);
}

// The same for a deduction code, one character longer than its revenue code. Level "01"
// takes 2 characters ("91" of 91000.00...), like every other level; only the deductions'
// root takes 1, so that its forecasts cover every deduction and no level-1 deduction takes
// those of its siblings.
int comprimentoDeducao(const QString &codigo, const QString &nivel)
{
    if (codigo == kRaizDeducoes)
        return 1;
    return comprimentoReceita(nivel) + 1;
}

void defineAlocacao(Classificacao &c, const TabelasReceita &t, const QString &codre)
{
    const std::optional<Alocacao> a = t.alocacao(codre);
    c.tipoTce = a ? a->tipoTce : QString();
    c.recurso = a ? a->recurso : QString();
}

// A deduction of analytical type takes the court revenue type and the resource of its own
// allocation; without a RECORC_DEDUCOES row under its code it is synthetic.
void classificaDeducaoAnalitica(Classificacao &c, const TabelasReceita &t)
{
    if (c.tipo != QLatin1String("A"))
        return;
    const std::optional<QString> ref = t.deducao(c.codigo);
    if (!ref) {
        c.tipo = QStringLiteral("S");
        return;
    }
    defineAlocacao(c, t, *ref);
    c.referencia = *ref;
}

// ClassificaBAL_REC.
Classificacao classificaBalRec(const QString &codre, const TabelasReceita &t)
{
    Classificacao c;
    c.codigo = codre;
    const bool deducao = codre.startsWith(QLatin1Char('9'));
    std::optional<CodigoReceita> linha;
    if (!deducao) {
        linha = t.codigo(codre);
    } else if (codre.startsWith(QLatin1String("9000"))) {
        linha = t.codigo(codre);
        c.codigo = kRaizDeducoes;
    } else {
        linha = t.codigoDeducao(codre);
    }
    c.tipo = linha ? linha->tipo : QString();
    c.nivel = nivelDoCodigo(linha);

    if (!deducao) {
        if (c.tipo != QLatin1String("A"))
            return c;
        if (t.temDesmembradoSob(c.codigo.left(comprimentoReceita(c.nivel)), c.codigo)) {
            c.tipo = QStringLiteral("S");
            return c;
        }
        defineAlocacao(c, t, c.codigo);
        return c;
    }
    if (c.codigo == kRaizDeducoes)
        return c;
    // One level below its revenue code; a deduction without a level counts as level 0.
    c.nivel = QStringLiteral("%1").arg(c.nivel.toInt() + 1, 2, 10, QLatin1Char('0'));
    classificaDeducaoAnalitica(c, t);
    return c;
}

// ClassificaRECEITA.
Classificacao classificaReceita(const QString &codre, const TabelasReceita &t)
{
    Classificacao c;
    c.codigo = codre;
    const bool deducao = codre.startsWith(QLatin1Char('9'));
    const std::optional<CodigoReceita> linha = deducao ? t.codigoDeducao(codre) : t.codigo(codre);
    if (codre.startsWith(QLatin1String("9000"))) {
        c.codigo = kRaizDeducoes;
        c.nivel = QStringLiteral("01");
        c.tipo = QStringLiteral("S");
    } else {
        c.tipo = linha ? linha->tipo : QString();
        c.nivel = nivelDoCodigo(linha);
    }

    const auto previsoes = [&](const QString &prefixo, bool sem9999) {
        const Bimestres p = t.previsao(prefixo, sem9999);
        const Bimestres a = t.alteracao(prefixo);
        for (int b = 0; b < 6; ++b)
            c.previsoes[b] = p[b] + a[b];
    };

    if (!deducao) {
        const QString prefixo = c.codigo.left(comprimentoReceita(c.nivel));
        if (t.temDesmembradoSob(prefixo, c.codigo))
            c.tipo = QStringLiteral("S");
        else if (c.tipo == QLatin1String("A"))
            defineAlocacao(c, t, c.codigo);
        previsoes(prefixo, false);
        return c;
    }
    classificaDeducaoAnalitica(c, t);
    // A code whose fifth character is "." has no level prefix: its forecasts stay zero.
    if (c.codigo.mid(4, 1) != QLatin1String("."))
        previsoes(c.codigo.left(comprimentoDeducao(c.codigo, c.nivel)), true);
    return c;
}

// The deduction class: the kind of deduction by its own code.
QString classeDeducao(const Classificacao &c)
{
    if (!c.codigo.startsWith(QLatin1Char('9')) || c.tipo == QLatin1String("S"))
        return QStringLiteral("000");
    const QString &r = c.referencia;
    if (r.startsWith(QLatin1String("91")))
        return QStringLiteral("101");
    if (r.startsWith(QLatin1String("92")) || r.startsWith(QLatin1String("93")))
        return QStringLiteral("102");
    if (r.startsWith(QLatin1String("95")))
        return QStringLiteral("105");
    if (r.startsWith(QLatin1String("96")))
        return QStringLiteral("106");
    if (r.startsWith(QLatin1String("98")))
        return QStringLiteral("108");
    if (r.startsWith(QLatin1String("991")))
        return QStringLiteral("109");
    return QStringLiteral("000");
}

const char *const kNomesMeses[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                     "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// The variants of a revenue record (LinhaCalculada::variante). The two functions below
// are fields of the revenue layouts, which are bound only to the writers' LinhaCalculada.
enum VarianteReceita { Receita, Deducao, RaizDeducoes };

// BAL_REC's amounts: signed; those of the deductions' root before the deduction total
// always marked "-".
void valorBalRec(const fb::Leitura &linha, int coluna, int largura, QByteArray &saida)
{
    const Decimal valor = linha.decimal(coluna);
    if (static_cast<const LinhaCalculada &>(linha).variante == RaizDeducoes) {
        saida += '-';
        AnexaValor(saida, valor, largura - 1);
    } else {
        AnexaValorComSinal(saida, valor, largura);
    }
}

// RECEITA's forecasts: a deduction's marked "-", a revenue's without sign.
void previsaoReceita(const fb::Leitura &linha, int coluna, int largura, QByteArray &saida)
{
    const Decimal valor = linha.decimal(coluna);
    if (static_cast<const LinhaCalculada &>(linha).variante == Deducao) {
        saida += '-';
        AnexaValor(saida, valor, largura - 1);
    } else {
        AnexaValor(saida, valor, largura);
    }
}

using enum TipoCampo;

// BAL_REC.txt, 243 characters (the deductions' root too: "-" and twelve digits is a
// signed amount of 13).
const LayoutSiapc kBalRec{
    {Codigo, 20, "CODRE"},
    {Codigo, 4, "TIPO_TCE"},
    {ValorComSinal, 13, "ORCADA", nullptr, &valorBalRec},
    {ValorComSinal, 13, "REALIZADA", nullptr, &valorBalRec},
    {Codigo, 4, "RECURSO"},
    {Texto, 170, "NOMRE"},
    {Texto, 1, "TIPO"},
    {Codigo, 2, "NIVEL"},
    {Codigo, 3, "CLASSE_DEDUCAO"},
    {ValorComSinal, 13, "ATUALIZADA"},
};

// RECEITA.txt, 259 characters: the collection of each month, zero after the bimester; the
// forecasts of a deduction are "-" and eleven digits, a signed amount of 12.
const LayoutSiapc kReceita{
    {Codigo, 20, "CODRE"},
    {Codigo, 4, "TIPO_TCE"},
    {ValorComSinal, 13, "REALIZADA_JAN"},
    {ValorComSinal, 13, "REALIZADA_FEV"},
    {ValorComSinal, 13, "REALIZADA_MAR"},
    {ValorComSinal, 13, "REALIZADA_ABR"},
    {ValorComSinal, 13, "REALIZADA_MAI"},
    {ValorComSinal, 13, "REALIZADA_JUN"},
    {ValorComSinal, 13, "REALIZADA_JUL"},
    {ValorComSinal, 13, "REALIZADA_AGO"},
    {ValorComSinal, 13, "REALIZADA_SET"},
    {ValorComSinal, 13, "REALIZADA_OUT"},
    {ValorComSinal, 13, "REALIZADA_NOV"},
    {ValorComSinal, 13, "REALIZADA_DEZ"},
    {ValorComSinal, 12, "PREVISAO_BIM1", nullptr, &previsaoReceita},
    {ValorComSinal, 12, "PREVISAO_BIM2", nullptr, &previsaoReceita},
    {ValorComSinal, 12, "PREVISAO_BIM3", nullptr, &previsaoReceita},
    {ValorComSinal, 12, "PREVISAO_BIM4", nullptr, &previsaoReceita},
    {ValorComSinal, 12, "PREVISAO_BIM5", nullptr, &previsaoReceita},
    {ValorComSinal, 12, "PREVISAO_BIM6", nullptr, &previsaoReceita},
    {Codigo, 3, "CLASSE_DEDUCAO"},
    {Codigo, 4, "RECURSO"},
};

// The columns of RECEITA's months and forecasts, in the layout's order.
const char *const kRealizadas[12] = {"REALIZADA_JAN", "REALIZADA_FEV", "REALIZADA_MAR", "REALIZADA_ABR",
                                     "REALIZADA_MAI", "REALIZADA_JUN", "REALIZADA_JUL", "REALIZADA_AGO",
                                     "REALIZADA_SET", "REALIZADA_OUT", "REALIZADA_NOV", "REALIZADA_DEZ"};
const char *const kPrevisoes[6] = {"PREVISAO_BIM1", "PREVISAO_BIM2", "PREVISAO_BIM3",
                                   "PREVISAO_BIM4", "PREVISAO_BIM5", "PREVISAO_BIM6"};
} // namespace

const LayoutSiapc &LayoutBAL_REC() { return kBalRec; }
const LayoutSiapc &LayoutRECEITA() { return kReceita; }

void GeraArquivoTXT::GeraBAL_REC()
{
    IniciaArquivo();

    // The exercise has valid revenue codes: the file counts as generated even when the
    // period has no revenue.
    fb::Consulta cdsRecTab(Conexao());
    cdsRecTab.nome = QStringLiteral("cdsRecTab");
    cdsRecTab.abre(QStringLiteral("select CODRE, NOMRE, NIVEL, TIPO from RECTAB where VALIDO = 'S' order by CODRE"));
    const bool temCodigos = !cdsRecTab.fim();
    cdsRecTab.fecha();

    if (temCodigos) {
        MarcaExportado();
        // The revenue of every level from 1 January, in the order of code and name.
        NiveisReceita niveis(Conexao(), Ctx().FiltroEmpresa(QStringLiteral("RECDIS")), Ctx().Valores());
        const TabelasReceita tabelas(Conexao(), Ctx().PARAM_SIAPC, false, niveis.reproduzivel());
        const QList<NiveisReceita::Linha> linhas =
            niveis.balanco(QDate(Ctx().ANO.toInt(), 1, 1), Ctx().DtFim, QStringLiteral("cdsBalRec"));
        LinhaCalculada linha(kBalRec);
        const RegistroSiapc registro(kBalRec, linha, Ctx().Parametros());
        QByteArray bytes;
        const auto grava = [&] {
            bytes.clear();
            registro.monta(bytes);
            GravaRegistroBytes(bytes);
        };
        for (const NiveisReceita::Linha &l : linhas) {
            const QString nome = l.nome.value_or(QString());
            const Classificacao c = classificaBalRec(l.codigo, tabelas);
            linha.poe("TIPO_TCE", c.tipoTce);
            linha.poe("ORCADA", l.orcada);
            linha.poe("REALIZADA", l.realizada);
            linha.poe("NOMRE", nome);
            linha.poe("TIPO", c.tipo);
            // The deductions' root that precedes the deduction total 91000.00.00.00...:
            // level 01, no resource, class or updated budget.
            if (l.codigo.left(14).trimmed() == QLatin1String("91000.00.00.00")) {
                linha.variante = RaizDeducoes;
                linha.poe("CODRE", QString(l.codigo).replace(QLatin1Char('1'), QLatin1Char('0')));
                linha.poe("RECURSO", kZeros4);
                linha.poe("NIVEL", QStringLiteral("01"));
                linha.poe("CLASSE_DEDUCAO", QStringLiteral("000"));
                linha.poe("ATUALIZADA", Decimal());
                grava();
            }
            linha.variante = Receita;
            linha.poe("CODRE", c.codigo);
            linha.poe("RECURSO", c.tipo == QLatin1String("S") ? kZeros4 : c.recurso);
            linha.poe("NIVEL", c.nivel);
            linha.poe("CLASSE_DEDUCAO", classeDeducao(c));
            linha.poe("ATUALIZADA", l.atualizada);
            grava();
        }
    } else {
        DefineStatusFinal(EstadoArquivo::Vazio);
    }
    FinalizaArquivo();
}

void GeraArquivoTXT::GeraRECEITA()
{
    IniciaArquivo();

    NiveisReceita niveis(Conexao(), Ctx().FiltroEmpresa(QStringLiteral("RECDIS")), Ctx().Valores());

    // The collection of each month per code. Only the months the record writes are read:
    // those after the bimester are written as zeros whatever they hold. A code the union
    // gives twice in a month (two levels with different sums) keeps its lowest amount.
    const int ano = Ctx().ANO.toInt();
    std::array<QHash<QString, Decimal>, 12> meses;
    for (int m = 1; m <= Ctx().Mes_Fim && m <= 12; ++m) {
        const QString nomeMes = QLatin1String(kNomesMeses[m - 1]);
        QHash<QString, Decimal> &mes = meses[m - 1];
        const QList<NiveisReceita::Linha> linhas =
            niveis.receita(QDate(ano, m, 1), QDate(ano, m, UltimoDiaMes(m, ano)),
                           QStringLiteral("cdsReceita_") + nomeMes.left(1) + nomeMes.mid(1).toLower());
        for (const NiveisReceita::Linha &l : linhas) {
            const auto it = mes.find(l.codigo);
            if (it == mes.end())
                mes.insert(l.codigo, l.realizada);
            else if (l.realizada < *it)
                *it = l.realizada;
        }
    }

    // The code list over the bimester, in the order of its codes.
    const QStringList codigos = niveis.codigos(Ctx().DtIni, Ctx().DtFim, QStringLiteral("cdsReceita"));

    const TabelasReceita tabelas(Conexao(), Ctx().PARAM_SIAPC, true, niveis.reproduzivel());
    if (codigos.isEmpty()) {
        DefineStatusFinal(EstadoArquivo::Vazio);
    } else {
        MarcaExportado();
        LinhaCalculada linha(kReceita);
        const RegistroSiapc registro(kReceita, linha, Ctx().Parametros());
        QByteArray bytes;
        for (const QString &codre : codigos) {
            const Classificacao c = classificaReceita(codre, tabelas);
            linha.variante = codre.startsWith(QLatin1Char('9')) ? Deducao : Receita;
            linha.poe("CODRE", c.codigo);
            linha.poe("TIPO_TCE", c.tipoTce);
            for (int m = 1; m <= 12; ++m)
                linha.poe(kRealizadas[m - 1], m <= Ctx().Mes_Fim ? meses[m - 1].value(codre) : Decimal());
            for (int b = 0; b < 6; ++b)
                linha.poe(kPrevisoes[b], c.previsoes[b]);
            linha.poe("CLASSE_DEDUCAO", classeDeducao(c));
            linha.poe("RECURSO", c.recurso);
            bytes.clear();
            registro.monta(bytes);
            GravaRegistroBytes(bytes);
        }
    }
    FinalizaArquivo();
}
