#include "siapc/NiveisReceita.h"

#include "texto/CodificacaoAnsi.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

const QString kRaizDeducoes = QStringLiteral("90000.00.00.00.00.00.00");
constexpr int kNiveis = 11;

// Column i of a procedure's row as the Windows-1252 bytes the database gave; none when null.
// `reserva` keeps the bytes of a column of another character set.
std::optional<QByteArrayView> bytesColuna(const fb::Leitura &q, int i, QByteArray &reserva)
{
    const fb::ColunaBruta b = q.bruta(i);
    if (b.tipo == fb::ColunaBruta::Texto)
        return QByteArrayView(b.bytes, b.tamanho);
    if (b.tipo == fb::ColunaBruta::Nula || q.nulo(i))
        return std::nullopt;
    reserva = ParaAnsi(q.texto(i));
    return QByteArrayView(reserva);
}

// An amount of the row as decimal() gives it, read from the row's bytes when it can.
Decimal decimalColuna(const fb::Leitura &q, int i)
{
    const fb::ColunaBruta b = q.bruta(i);
    if (b.tipo == fb::ColunaBruta::Inteiro)
        return Decimal(b.inteiro, b.escala);
    return q.decimal(i);
}

// Two texts in the database's order: Windows-1252 bytes without their trailing blanks,
// the shorter one as if padded with zero bytes. Below, equal to or above zero.
int comparaBytes(const QByteArray &a, const QByteArray &b)
{
    const qsizetype na = SemBrancosFinais(a).size(), nb = SemBrancosFinais(b).size();
    const qsizetype n = std::min(na, nb);
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return uchar(a[i]) < uchar(b[i]) ? -1 : 1;
    for (qsizetype i = n; i < na; ++i)
        if (a[i] != '\0')
            return 1;
    for (qsizetype i = n; i < nb; ++i)
        if (b[i] != '\0')
            return -1;
    return 0;
}

// A row of the union with the bytes it is ordered by.
struct LinhaOrdenada {
    QByteArray codigo;
    std::optional<QByteArray> nome;
    NiveisReceita::Linha linha;
};

// Code, then name (a null one first), then the three sums.
int compara(const LinhaOrdenada &a, const LinhaOrdenada &b)
{
    if (const int c = comparaBytes(a.codigo, b.codigo))
        return c;
    if (a.nome.has_value() != b.nome.has_value())
        return a.nome ? 1 : -1;
    if (a.nome)
        if (const int c = comparaBytes(*a.nome, *b.nome))
            return c;
    const auto decimais = [](const Decimal &x, const Decimal &y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (const int c = decimais(a.linha.orcada, b.linha.orcada))
        return c;
    if (const int c = decimais(a.linha.realizada, b.linha.realizada))
        return c;
    return decimais(a.linha.atualizada, b.linha.atualizada);
}

// The columns of a procedure's row that the levels read.
QString colunasProcedimento(bool comNomes)
{
    QString c = QStringLiteral("A.FICHA");
    for (int k = 1; k <= kNiveis; ++k)
        c += QStringLiteral(", A.N") + QString::number(k);
    if (comNomes)
        for (int k = 1; k <= kNiveis; ++k)
            c += QStringLiteral(", A.NOME") + QString::number(k);
    return c + QStringLiteral(", A.ORCADA_INICIAL, A.MES, A.ORCADA_ATUAL");
}

// The key of a select's group in `chave`: the select, the code and, with names, the name
// (a null one apart from every text), each without its trailing blanks (`codigo` comes
// without them), as the database groups them.
void chaveGrupo(QByteArray &chave, QByteArrayView selecao, QByteArrayView codigo, bool comNomes,
                const std::optional<QByteArrayView> &nome)
{
    chave.resize(0); // keeps its room: no allocation per level
    chave.append(selecao).append('\1').append(codigo);
    if (comNomes) {
        if (nome)
            chave.append('\1').append(SemBrancosFinais(*nome));
        else
            chave.append('\2');
    }
}

// The union's selects as the court's layout gives them, with the period and the entity
// filter as named values.
QString selecaoDoBanco(const QString &colunas, bool deducao, int k, const QString &filtro, const QString &agrupamento,
                       bool filtroAntesDoPrefixo)
{
    const QString n = QStringLiteral("A.N") + QString::number(k);
    QString sql = colunas + QStringLiteral("FROM ")
                  + (deducao ? QStringLiteral("RECEITA_NIVEL_DEDUCOES_TCE") : QStringLiteral("RECEITA_NIVEL"))
                  + QStringLiteral("(:INICIO_RECEITA, :FIM_RECEITA) A INNER JOIN RECDIS ON RECDIS.FICHA=A.FICHA ")
                  + (deducao ? QStringLiteral("INNER JOIN RECTAB ON '9'||RECTAB.CODRE = ")
                             : QStringLiteral("INNER JOIN RECTAB ON RECTAB.CODRE = "))
                  + n + QLatin1Char(' ')
                  + (k <= 2 ? QStringLiteral("WHERE ") + n + QStringLiteral(" IS NOT NULL ")
                            : QStringLiteral("WHERE NOT ") + n + QStringLiteral(" IS NULL "))
                  + QStringLiteral("AND RECTAB.VALIDO = 'S' ");
    if (deducao)
        sql += filtro;
    else if (filtroAntesDoPrefixo)
        sql += filtro + QStringLiteral("AND RECTAB.CODRE NOT LIKE '9%' ");
    else
        sql += QStringLiteral("AND RECTAB.CODRE NOT LIKE '9%' ") + filtro;
    if (!deducao && k > 1)
        sql += QStringLiteral("AND ") + n + QStringLiteral(" <> A.N") + QString::number(k - 1) + QLatin1Char(' ');
    return sql + QStringLiteral("GROUP BY ") + agrupamento + QLatin1Char(' ');
}

} // namespace

NiveisReceita::NiveisReceita(fb::Conexao &conexao, const QString &filtroEmpresa, const fb::ValoresNomeados &valores)
    : m_conexao(conexao), m_filtro(filtroEmpresa), m_valores(valores), m_reproduzivel(ColacaoReproduzivel(conexao))
{
    if (!m_reproduzivel)
        return;
    fb::Consulta q(conexao);
    q.nome = QStringLiteral("cdsAux");
    for (q.abre(QStringLiteral("select CODRE, VALIDO from RECTAB")); !q.fim(); q.proxima()) {
        const QString codre = q.texto(0);
        const QByteArray valido = q.nulo(1) ? QByteArray() : SemBrancosFinais(ParaAnsi(q.texto(1))).toByteArray();
        // The key is unique: the table's primary key compares codes as the joins do.
        m_codigos.insert(SemBrancosFinais(ParaAnsi(codre)).toByteArray(),
                         {valido == "S", codre.startsWith(QLatin1Char('9'))});
    }
    const fb::SqlComParametros fichas =
        fb::ComParametros(QStringLiteral("select RECDIS.FICHA from RECDIS where RECDIS.FICHA is not null ") + filtroEmpresa,
                          valores);
    for (q.abre(fichas.sql, fichas.valores); !q.fim(); q.proxima())
        m_fichas.insert(q.inteiro(0));
}

bool NiveisReceita::ColacaoReproduzivel(fb::Conexao &conexao)
{
    // Text columns and outputs other than Windows-1252 (53) in its own collation, or
    // no character set (0); a column without a collation of its own takes its domain's,
    // and a domain without one the character set's default.
    const QString sql = QStringLiteral(
        "select count(*) from ("
        " select p.RDB$FIELD_SOURCE F, p.RDB$COLLATION_ID C from RDB$PROCEDURE_PARAMETERS p"
        "  where p.RDB$PROCEDURE_NAME in ('RECEITA_NIVEL', 'RECEITA_NIVEL_DEDUCOES_TCE') and p.RDB$PARAMETER_TYPE = 1"
        " union all"
        " select r.RDB$FIELD_SOURCE, r.RDB$COLLATION_ID from RDB$RELATION_FIELDS r"
        "  where (r.RDB$RELATION_NAME = 'RECTAB' and r.RDB$FIELD_NAME in ('CODRE', 'NOMRE', 'CODRE_ORIGEM', 'VALIDO'))"
        "     or (r.RDB$RELATION_NAME = 'RECDIS' and r.RDB$FIELD_NAME = 'CODRE')"
        "     or (r.RDB$RELATION_NAME = 'PREREC' and r.RDB$FIELD_NAME = 'CODRE')"
        "     or (r.RDB$RELATION_NAME = 'RECORC_DEDUCOES' and r.RDB$FIELD_NAME in ('COD_TCE', 'CODRE_REF'))"
        ") x join RDB$FIELDS f on f.RDB$FIELD_NAME = x.F"
        " left join RDB$CHARACTER_SETS s on s.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID"
        " left join RDB$COLLATIONS c on c.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID"
        "  and c.RDB$COLLATION_ID = coalesce(x.C, f.RDB$COLLATION_ID, 0)"
        " where f.RDB$FIELD_TYPE in (14, 37)"
        "  and not (f.RDB$CHARACTER_SET_ID = 0"
        "   or (f.RDB$CHARACTER_SET_ID = 53 and trim(c.RDB$COLLATION_NAME) = 'WIN1252'"
        "       and (coalesce(x.C, f.RDB$COLLATION_ID) is not null or trim(s.RDB$DEFAULT_COLLATE_NAME) = 'WIN1252')))");
    return conexao.valor(sql).toLongLong() == 0;
}

// `bytes` without trailing blanks.
const NiveisReceita::Codigo *NiveisReceita::codigo(QByteArrayView bytes) const
{
    // A key over the bytes where they are: no copy per lookup.
    const auto it = m_codigos.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
    return it == m_codigos.constEnd() ? nullptr : &*it;
}

QList<NiveisReceita::Linha> NiveisReceita::balanco(const QDate &inicio, const QDate &fim, const QString &nome)
{
    if (std::optional<QList<Linha>> r = uniao(inicio, fim, nome, true))
        return *std::move(r);
    return uniaoDoBanco(Uniao::Balanco, inicio, fim, nome);
}

QList<NiveisReceita::Linha> NiveisReceita::receita(const QDate &inicio, const QDate &fim, const QString &nome)
{
    if (std::optional<QList<Linha>> r = uniao(inicio, fim, nome, false))
        return *std::move(r);
    return uniaoDoBanco(Uniao::Mes, inicio, fim, nome);
}

QStringList NiveisReceita::codigos(const QDate &inicio, const QDate &fim, const QString &nome)
{
    QStringList r;
    if (const std::optional<QList<Linha>> linhas = uniao(inicio, fim, nome, false)) {
        // The codes of the union are told apart by more than trailing blanks: equal
        // neighbours are one code.
        for (const Linha &l : *linhas)
            if (r.isEmpty() || r.constLast() != l.codigo)
                r << l.codigo;
        return r;
    }
    for (const Linha &l : uniaoDoBanco(Uniao::Codigos, inicio, fim, nome))
        r << l.codigo;
    return r;
}

QList<NiveisReceita::Linha> NiveisReceita::uniaoDoBanco(Uniao tipo, const QDate &inicio, const QDate &fim,
                                                        const QString &nome)
{
    QStringList selects;
    if (tipo == Uniao::Balanco) {
        for (int deducao = 0; deducao < 2; ++deducao)
            for (int k = 1; k <= kNiveis; ++k) {
                const QString n = QString::number(k);
                const QString colunas =
                    k == 1 ? (QStringLiteral("SELECT A.N1 CODRE, A.NOME1 NOMRE, SUM(A.ORCADA_INICIAL) ORCADA, "
                                             "SUM(A.MES) REALIZADA, SUM(A.ORCADA_ATUAL) ATUALIZADA "))
                           : QStringLiteral("SELECT A.N") + n + QStringLiteral(", A.NOME") + n
                                 + QStringLiteral(", SUM(A.ORCADA_INICIAL), SUM(A.MES), SUM(A.ORCADA_ATUAL) ");
                selects << selecaoDoBanco(colunas, deducao != 0, k, m_filtro,
                                          QStringLiteral("A.N") + n + QStringLiteral(", A.NOME") + n, false);
            }
    } else {
        const bool mes = tipo == Uniao::Mes;
        const QString valor = mes ? QStringLiteral(", COALESCE(SUM(A.MES), 0) ") : QStringLiteral(" ");
        const auto colunas = [&](const QString &codigo) { return QStringLiteral("SELECT ") + codigo + valor; };
        for (int k = 1; k <= kNiveis; ++k)
            selects << selecaoDoBanco(colunas(QStringLiteral("A.N") + QString::number(k)), false, k, m_filtro,
                                      QStringLiteral("A.N") + QString::number(k), true);
        selects << selecaoDoBanco(colunas(QLatin1Char('\'') + kRaizDeducoes + QLatin1Char('\'')), true, 1, m_filtro,
                                  QStringLiteral("1"), true);
        for (int k = 1; k <= kNiveis; ++k)
            selects << selecaoDoBanco(colunas(QStringLiteral("A.N") + QString::number(k)), true, k, m_filtro,
                                      QStringLiteral("A.N") + QString::number(k), true);
    }
    QString sql = selects.join(QStringLiteral("UNION "));
    if (tipo == Uniao::Balanco)
        sql += QStringLiteral("ORDER BY 1,2 ");

    fb::ValoresNomeados valores = m_valores;
    valores.insert(QStringLiteral("INICIO_RECEITA"), inicio);
    valores.insert(QStringLiteral("FIM_RECEITA"), fim);
    const fb::SqlComParametros s = fb::ComParametros(sql, valores);
    fb::Consulta q(m_conexao);
    q.nome = nome;
    QList<Linha> r;
    for (q.abre(s.sql, s.valores); !q.fim(); q.proxima()) {
        Linha l{q.texto(0), std::nullopt, {}, {}, {}};
        if (tipo == Uniao::Balanco) {
            if (!q.nulo(1))
                l.nome = q.texto(1);
            l.orcada = q.decimal(2);
            l.realizada = q.decimal(3);
            l.atualizada = q.decimal(4);
        } else if (tipo == Uniao::Mes) {
            l.realizada = q.decimal(1);
        }
        r << l;
    }
    return r;
}

std::optional<QList<NiveisReceita::Linha>> NiveisReceita::uniao(const QDate &inicio, const QDate &fim,
                                                                const QString &nome, bool comoBalanco)
{
    if (!m_reproduzivel)
        return std::nullopt;
    QHash<QByteArray, Grupo> grupos;
    if (!leProcedimento(QStringLiteral("RECEITA_NIVEL"), false, inicio, fim, nome, comoBalanco, grupos)
        || !leProcedimento(QStringLiteral("RECEITA_NIVEL_DEDUCOES_TCE"), true, inicio, fim, nome, comoBalanco, grupos))
        return std::nullopt;

    std::vector<LinhaOrdenada> linhas;
    linhas.reserve(grupos.size());
    for (Grupo &g : grupos)
        linhas.push_back({std::move(g.codigo), std::move(g.nome), std::move(g.linha)});
    std::sort(linhas.begin(), linhas.end(),
              [](const LinhaOrdenada &a, const LinhaOrdenada &b) { return compara(a, b) < 0; });

    QList<Linha> r;
    r.reserve(qsizetype(linhas.size()));
    for (size_t i = 0; i < linhas.size(); ++i) {
        if (i > 0) {
            const LinhaOrdenada &a = linhas[i - 1], &b = linhas[i];
            if (comparaBytes(a.codigo, b.codigo) == 0) {
                // Equal codes of other bytes: which one the union keeps, and in which
                // order, is the engine's.
                if (a.codigo != b.codigo)
                    return std::nullopt;
                if (comoBalanco && a.nome.has_value() == b.nome.has_value() && a.nome
                    && comparaBytes(*a.nome, *b.nome) == 0 && *a.nome != *b.nome)
                    return std::nullopt;
            }
            if (compara(a, b) == 0)
                continue;
        }
        r << linhas[i].linha;
    }
    return r;
}

// One execution of the procedure, its rows summed into the groups of every select over it.
// The levels are read as the row's bytes: each execution goes through every revenue
// allocation, eleven levels each. False when a group meets a code or a name equal to its
// own but for trailing blanks (which one the select keeps is the engine's).
bool NiveisReceita::leProcedimento(const QString &procedimento, bool deducoes, const QDate &inicio, const QDate &fim,
                                   const QString &nome, bool comoBalanco, QHash<QByteArray, Grupo> &grupos)
{
    const int colunaSomas = 1 + kNiveis + (comoBalanco ? kNiveis : 0);
    QByteArray chave;
    const auto soma = [&](QByteArrayView codigo, const std::optional<QByteArrayView> &nomeCodigo,
                          const fb::Consulta &q) {
        auto it = grupos.find(chave);
        if (it == grupos.end()) {
            Grupo g;
            g.codigo = codigo.toByteArray();
            g.linha.codigo = DeAnsi(g.codigo);
            if (nomeCodigo) {
                g.nome = nomeCodigo->toByteArray();
                g.linha.nome = DeAnsi(*g.nome);
            }
            it = grupos.insert(chave, std::move(g));
        } else if (it->codigo.size() != codigo.size() || (nomeCodigo && it->nome->size() != nomeCodigo->size())) {
            // Equal but for trailing blanks (the key has none) and of another length:
            // another count of trailing blanks.
            return false;
        }
        // RECEITA's selects sum the collection alone: rows that differ only in the
        // budgets are one row of its union.
        it->linha.realizada += decimalColuna(q, colunaSomas + 1);
        if (comoBalanco) {
            it->linha.orcada += decimalColuna(q, colunaSomas);
            it->linha.atualizada += decimalColuna(q, colunaSomas + 2);
        }
        return true;
    };

    const QByteArray raiz = ParaAnsi(kRaizDeducoes);
    std::array<QByteArray, kNiveis + 1> reservas;
    std::array<std::optional<QByteArrayView>, kNiveis + 1> niveis;
    std::array<QByteArrayView, kNiveis + 1> semBrancos; // each level without its trailing blanks
    QByteArray reservaNome;
    fb::Consulta q(m_conexao);
    q.nome = nome;
    for (q.abre(QStringLiteral("select ") + colunasProcedimento(comoBalanco) + QStringLiteral(" from ") + procedimento
                    + QStringLiteral("(?, ?) A"),
                {inicio, fim});
         !q.fim(); q.proxima()) {
        const fb::ColunaBruta ficha = q.bruta(0);
        if (ficha.tipo == fb::ColunaBruta::Nula
            || !m_fichas.contains(ficha.tipo == fb::ColunaBruta::Inteiro && ficha.escala == 0 ? ficha.inteiro
                                                                                               : q.inteiro(0)))
            continue;
        for (int k = 1; k <= kNiveis; ++k) {
            niveis[size_t(k)] = bytesColuna(q, k, reservas[size_t(k)]);
            if (niveis[size_t(k)])
                semBrancos[size_t(k)] = SemBrancosFinais(*niveis[size_t(k)]);
        }
        for (int k = 1; k <= kNiveis; ++k) {
            if (!niveis[size_t(k)])
                continue;
            const QByteArrayView n = *niveis[size_t(k)];
            const QByteArrayView t = semBrancos[size_t(k)];
            const Codigo *c = nullptr;
            if (!deducoes)
                c = codigo(t);
            else if (t.startsWith('9'))
                c = codigo(t.sliced(1));
            if (!c || !c->valido)
                continue;
            if (!deducoes) {
                if (c->deducao)
                    continue;
                // "Nk <> Nk-1": false when the level above is null.
                if (k > 1 && (!niveis[size_t(k - 1)] || semBrancos[size_t(k - 1)] == t))
                    continue;
            }
            std::optional<QByteArrayView> nomeCodigo;
            if (comoBalanco)
                nomeCodigo = bytesColuna(q, kNiveis + k, reservaNome);
            const char selecao[2] = {deducoes ? 'D' : 'R', char(k)};
            chaveGrupo(chave, QByteArrayView(selecao, 2), t, comoBalanco, nomeCodigo);
            if (!soma(n, nomeCodigo, q))
                return false;
            if (deducoes && !comoBalanco && k == 1) {
                chave = QByteArrayLiteral("RAIZ");
                soma(raiz, std::nullopt, q);
            }
        }
    }
    return true;
}
