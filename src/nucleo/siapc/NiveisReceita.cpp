#include "siapc/NiveisReceita.h"

#include "CodificacaoAnsi.h"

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
// (a null one apart from every text).
void chaveGrupo(QByteArray &chave, QByteArrayView selecao, QByteArrayView codigo, bool comNomes,
                const std::optional<QByteArrayView> &nome)
{
    chave.resize(0); // keeps its room: no allocation per level
    chave.append(selecao).append('\1').append(codigo);
    if (comNomes) {
        if (nome)
            chave.append('\1').append(*nome);
        else
            chave.append('\2');
    }
}

} // namespace

NiveisReceita::NiveisReceita(fb::Conexao &conexao, const QString &filtroEmpresa, const fb::ValoresNomeados &valores)
    : m_conexao(conexao)
{
    fb::Consulta q(conexao);
    q.nome = QStringLiteral("cdsAux");
    for (q.abre(QStringLiteral("select CODRE, VALIDO from RECTAB")); !q.fim(); q.proxima()) {
        const QString codre = q.texto(0);
        m_codigos.insert(SemBrancosFinais(ParaAnsi(codre)).toByteArray(),
                         {!q.nulo(1) && q.texto(1) == QLatin1String("S"), codre.startsWith(QLatin1Char('9'))});
    }
    const fb::SqlComParametros fichas =
        fb::ComParametros(QStringLiteral("select RECDIS.FICHA from RECDIS where RECDIS.FICHA is not null ") + filtroEmpresa,
                          valores);
    for (q.abre(fichas.sql, fichas.valores); !q.fim(); q.proxima())
        m_fichas.insert(q.inteiro(0));
}

const NiveisReceita::Codigo *NiveisReceita::codigo(QByteArrayView bytes) const
{
    const QByteArrayView t = SemBrancosFinais(bytes);
    // A key over the bytes where they are: no copy per lookup.
    const auto it = m_codigos.constFind(QByteArray::fromRawData(t.data(), t.size()));
    return it == m_codigos.constEnd() ? nullptr : &*it;
}

QList<NiveisReceita::Linha> NiveisReceita::balanco(const QDate &inicio, const QDate &fim, const QString &nome)
{
    return uniao(inicio, fim, nome, true);
}

QList<NiveisReceita::Linha> NiveisReceita::receita(const QDate &inicio, const QDate &fim, const QString &nome)
{
    return uniao(inicio, fim, nome, false);
}

QStringList NiveisReceita::codigos(const QList<Linha> &linhas)
{
    QStringList r;
    QByteArray anterior;
    for (const Linha &l : linhas) {
        const QByteArray bytes = ParaAnsi(l.codigo);
        if (!r.isEmpty() && comparaBytes(anterior, bytes) == 0)
            continue;
        r << l.codigo;
        anterior = bytes;
    }
    return r;
}

QList<NiveisReceita::Linha> NiveisReceita::uniao(const QDate &inicio, const QDate &fim, const QString &nome,
                                                 bool comoBalanco)
{
    QHash<QByteArray, Linha> grupos;
    leProcedimento(QStringLiteral("RECEITA_NIVEL"), false, inicio, fim, nome, comoBalanco, grupos);
    leProcedimento(QStringLiteral("RECEITA_NIVEL_DEDUCOES_TCE"), true, inicio, fim, nome, comoBalanco, grupos);

    std::vector<LinhaOrdenada> linhas;
    linhas.reserve(grupos.size());
    for (const Linha &l : std::as_const(grupos))
        linhas.push_back({ParaAnsi(l.codigo), l.nome ? std::optional<QByteArray>(ParaAnsi(*l.nome)) : std::nullopt, l});
    std::sort(linhas.begin(), linhas.end(),
              [](const LinhaOrdenada &a, const LinhaOrdenada &b) { return compara(a, b) < 0; });

    QList<Linha> r;
    r.reserve(qsizetype(linhas.size()));
    for (size_t i = 0; i < linhas.size(); ++i)
        if (i == 0 || compara(linhas[i - 1], linhas[i]) != 0)
            r << linhas[i].linha;
    return r;
}

// One execution of the procedure, its rows summed into the groups of every select over it.
// The levels are read as the row's bytes: each execution goes through every revenue
// allocation, eleven levels each.
void NiveisReceita::leProcedimento(const QString &procedimento, bool deducoes, const QDate &inicio, const QDate &fim,
                                   const QString &nome, bool comoBalanco, QHash<QByteArray, Linha> &grupos)
{
    const int colunaSomas = 1 + kNiveis + (comoBalanco ? kNiveis : 0);
    QByteArray chave;
    const auto soma = [&](QByteArrayView codigo, const std::optional<QByteArrayView> &nomeCodigo,
                          const fb::Consulta &q) {
        auto it = grupos.find(chave);
        if (it == grupos.end())
            it = grupos.insert(chave, {DeAnsi(codigo.toByteArray()),
                                       nomeCodigo ? std::optional<QString>(DeAnsi(nomeCodigo->toByteArray()))
                                                  : std::nullopt,
                                       {},
                                       {},
                                       {}});
        // RECEITA's selects sum the collection alone: rows that differ only in the
        // budgets are one row of its union.
        it->realizada += decimalColuna(q, colunaSomas + 1);
        if (comoBalanco) {
            it->orcada += decimalColuna(q, colunaSomas);
            it->atualizada += decimalColuna(q, colunaSomas + 2);
        }
    };

    const QByteArray raiz = ParaAnsi(kRaizDeducoes);
    std::array<QByteArray, kNiveis + 1> reservas;
    std::array<std::optional<QByteArrayView>, kNiveis + 1> niveis;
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
        for (int k = 1; k <= kNiveis; ++k)
            niveis[size_t(k)] = bytesColuna(q, k, reservas[size_t(k)]);
        for (int k = 1; k <= kNiveis; ++k) {
            if (!niveis[size_t(k)])
                continue;
            const QByteArrayView n = *niveis[size_t(k)];
            const Codigo *c = nullptr;
            if (!deducoes)
                c = codigo(n);
            else if (n.startsWith('9'))
                c = codigo(n.sliced(1));
            if (!c || !c->valido)
                continue;
            if (!deducoes) {
                if (c->deducao)
                    continue;
                // "Nk <> Nk-1": false when the level above is null.
                if (k > 1
                    && (!niveis[size_t(k - 1)] || SemBrancosFinais(*niveis[size_t(k - 1)]) == SemBrancosFinais(n)))
                    continue;
            }
            std::optional<QByteArrayView> nomeCodigo;
            if (comoBalanco)
                nomeCodigo = bytesColuna(q, kNiveis + k, reservaNome);
            const char selecao[2] = {deducoes ? 'D' : 'R', char(k)};
            chaveGrupo(chave, QByteArrayView(selecao, 2), n, comoBalanco, nomeCodigo);
            soma(n, nomeCodigo, q);
            if (deducoes && !comoBalanco && k == 1) {
                chave = QByteArrayLiteral("RAIZ");
                soma(raiz, std::nullopt, q);
            }
        }
    }
}
