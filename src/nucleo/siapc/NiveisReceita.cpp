#include "siapc/NiveisReceita.h"

#include "CodificacaoAnsi.h"

#include <algorithm>

namespace {

const QString kRaizDeducoes = QStringLiteral("90000.00.00.00.00.00.00");
constexpr int kNiveis = 11;

// The text without its trailing blanks: how the database compares it.
QString semBrancosFinais(const QString &t)
{
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' '))
        --n;
    return t.left(n);
}

// Two texts in the database's order: Windows-1252 bytes without their trailing blanks,
// the shorter one as if padded with zero bytes. Below, equal to or above zero.
int comparaBytes(const QByteArray &a, const QByteArray &b)
{
    const auto tamanho = [](const QByteArray &t) {
        qsizetype n = t.size();
        while (n > 0 && t[n - 1] == ' ')
            --n;
        return n;
    };
    const qsizetype na = tamanho(a), nb = tamanho(b);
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

// The key of a select's group: the select, the code and, with names, the name (a null
// one apart from every text).
QString chaveGrupo(const QString &selecao, const QString &codigo, bool comNomes, const std::optional<QString> &nome)
{
    QString chave = selecao + QChar(1) + codigo;
    if (comNomes)
        chave += nome ? QChar(1) + *nome : QString(QChar(2));
    return chave;
}

} // namespace

NiveisReceita::NiveisReceita(fb::Conexao &conexao, const QString &filtroEmpresa, const fb::ValoresNomeados &valores)
    : m_conexao(conexao)
{
    fb::Consulta q(conexao);
    q.nome = QStringLiteral("cdsAux");
    for (q.abre(QStringLiteral("select CODRE, VALIDO from RECTAB")); !q.fim(); q.proxima()) {
        const QString codre = q.texto(0);
        m_codigos.insert(semBrancosFinais(codre),
                         {!q.nulo(1) && q.texto(1) == QLatin1String("S"), codre.startsWith(QLatin1Char('9'))});
    }
    const fb::SqlComParametros fichas =
        fb::ComParametros(QStringLiteral("select RECDIS.FICHA from RECDIS where RECDIS.FICHA is not null ") + filtroEmpresa,
                          valores);
    for (q.abre(fichas.sql, fichas.valores); !q.fim(); q.proxima())
        m_fichas.insert(q.inteiro(0));
}

const NiveisReceita::Codigo *NiveisReceita::codigo(const QString &texto) const
{
    const auto it = m_codigos.constFind(semBrancosFinais(texto));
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
    QHash<QString, Linha> grupos;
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
void NiveisReceita::leProcedimento(const QString &procedimento, bool deducoes, const QDate &inicio, const QDate &fim,
                                   const QString &nome, bool comoBalanco, QHash<QString, Linha> &grupos)
{
    const int colunaSomas = 1 + kNiveis + (comoBalanco ? kNiveis : 0);
    const auto soma = [&](const QString &chave, const QString &codigo, const std::optional<QString> &nomeCodigo,
                          const fb::Consulta &q) {
        auto it = grupos.find(chave);
        if (it == grupos.end())
            it = grupos.insert(chave, {codigo, nomeCodigo, {}, {}, {}});
        // RECEITA's selects sum the collection alone: rows that differ only in the
        // budgets are one row of its union.
        it->realizada += q.decimal(colunaSomas + 1);
        if (comoBalanco) {
            it->orcada += q.decimal(colunaSomas);
            it->atualizada += q.decimal(colunaSomas + 2);
        }
    };

    fb::Consulta q(m_conexao);
    q.nome = nome;
    for (q.abre(QStringLiteral("select ") + colunasProcedimento(comoBalanco) + QStringLiteral(" from ") + procedimento
                    + QStringLiteral("(?, ?) A"),
                {inicio, fim});
         !q.fim(); q.proxima()) {
        if (q.nulo(0) || !m_fichas.contains(q.inteiro(0)))
            continue;
        for (int k = 1; k <= kNiveis; ++k) {
            if (q.nulo(k))
                continue;
            const QString n = q.texto(k);
            const Codigo *c = nullptr;
            if (!deducoes)
                c = codigo(n);
            else if (n.startsWith(QLatin1Char('9')))
                c = codigo(n.mid(1));
            if (!c || !c->valido)
                continue;
            if (!deducoes) {
                if (c->deducao)
                    continue;
                // "Nk <> Nk-1": false when the level above is null.
                if (k > 1 && (q.nulo(k - 1) || semBrancosFinais(q.texto(k - 1)) == semBrancosFinais(n)))
                    continue;
            }
            std::optional<QString> nomeCodigo;
            if (comoBalanco && !q.nulo(kNiveis + k))
                nomeCodigo = q.texto(kNiveis + k);
            const QString selecao = (deducoes ? QLatin1Char('D') : QLatin1Char('R')) + QString::number(k);
            soma(chaveGrupo(selecao, n, comoBalanco, nomeCodigo), n, nomeCodigo, q);
            if (deducoes && !comoBalanco && k == 1)
                soma(QStringLiteral("RAIZ"), kRaizDeducoes, std::nullopt, q);
        }
    }
}
