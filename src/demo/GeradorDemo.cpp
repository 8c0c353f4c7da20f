// The generator's frame: the volume of a scale, the parts run in their transactions, the
// bulk insertion with its row counts, and the value helpers the parts share.
#include "demo/GeradorDemo.h"

#include <algorithm>

namespace demo {

namespace {
// How often the generator lets an interruption through (rows).
constexpr qint64 kLinhasPorVerificacao = 5000;
} // namespace

VolumeDemo VolumeDemo::DaEscala(int escala)
{
    VolumeDemo v;
    v.escala = escala;
    v.credores = 150 + 40 * escala;
    v.variantesAcao = qMin(10, 1 + escala / 10);
    v.empenhos = 3000 * escala;
    v.restos = 120 * escala;
    v.folhasReceita = 50 * escala;
    v.licitacoes = 24 + 3 * escala;
    v.itensLicitacao = qMax(200 * escala, 3 * v.licitacoes);
    v.materiais = 250 + 20 * escala;
    return v;
}

QVariant Nulo()
{
    return QVariant();
}

QVariant Centavos(qint64 centavos)
{
    return QVariant::fromValue(Decimal(centavos, 2));
}

qint64 ParaCentavos(const Decimal &valor)
{
    return valor.comEscala(2).valor();
}

qint64 Arredonda(qint64 centavos, qint64 passo)
{
    if (passo <= 0)
        return centavos;
    const qint64 meio = passo / 2;
    return centavos >= 0 ? (centavos + meio) / passo * passo : -((-centavos + meio) / passo * passo);
}

// ---------------------------------------------------------------------------
GeradorDemo::Insercao::Insercao(GeradorDemo &g, const QString &tabela, const QString &colunas)
    : gerador(g), tabela(tabela)
{
    const int n = int(colunas.count(QLatin1Char(','))) + 1;
    QStringList marcas;
    for (int i = 0; i < n; ++i)
        marcas << QStringLiteral("?");
    comando = std::make_unique<fb::ComandoPreparado>(
        g.m_con, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, colunas, marcas.join(QLatin1Char(','))));
}

GeradorDemo::Insercao::~Insercao() = default;

void GeradorDemo::Insercao::operator()(const QVariantList &valores)
{
    try {
        comando->executa(valores);
    } catch (const fb::ErroBanco &e) {
        throw fb::ErroBanco(QStringLiteral("%1: %2").arg(tabela, e.mensagem()), e.codigos(), e.sqlcode());
    }
    gerador.contaLinha(tabela);
}

void GeradorDemo::contaLinha(const QString &tabela)
{
    if (m_contagens.isEmpty() || m_contagens.last().first != tabela) {
        auto it = std::find_if(m_contagens.begin(), m_contagens.end(),
                               [&](const QPair<QString, qint64> &p) { return p.first == tabela; });
        if (it == m_contagens.end()) {
            m_contagens.append({tabela, 0});
        } else {
            // keep the table being written last, so the common case stays one comparison
            const QPair<QString, qint64> p = *it;
            m_contagens.erase(it);
            m_contagens.append(p);
        }
    }
    ++m_contagens.last().second;
    if (++m_linhasDesdeVerificacao >= kLinhasPorVerificacao) {
        m_linhasDesdeVerificacao = 0;
        if (m_verificaInterrupcao)
            m_verificaInterrupcao();
    }
}

QList<QPair<QString, qint64>> GeradorDemo::Contagens() const
{
    QList<QPair<QString, qint64>> ordenadas = m_contagens;
    std::sort(ordenadas.begin(), ordenadas.end(),
              [](const QPair<QString, qint64> &a, const QPair<QString, qint64> &b) { return a.first < b.first; });
    return ordenadas;
}

void GeradorDemo::Gera()
{
    // One transaction per part: large enough to be fast, small enough to leave a
    // consistent database if a later part fails (the installation is then discarded).
    auto parte = [this](const std::function<void()> &f) {
        m_con.iniciaTransacao();
        try {
            f();
            m_con.commit();
        } catch (...) {
            m_con.rollback();
            throw;
        }
        if (m_verificaInterrupcao)
            m_verificaInterrupcao();
    };
    montaPlanoContas();
    parte([this] {
        geraCliente();
        geraEntidades();
        geraOrganograma();
        geraProgramas();
        geraClassificacaoDespesa();
        geraRecursos();
        geraCredores();
        geraContasBancarias();
        planejaFichas();
    });
    parte([this] { geraLicitacoes(); }); // before the commitments, which refer to tenders
    parte([this] { geraEmpenhos(); });
    parte([this] { geraRestos(); });
    parte([this] {
        geraDecretos();
        gravaFichas();
    });
    parte([this] { geraReceita(); });
    parte([this] {
        abreSaldos();
        gravaRazao();
    });
    // The indexes were made on empty tables: without fresh statistics the optimizer takes
    // every index for a selective one (a database restored from a backup has them fresh).
    QStringList indices;
    {
        fb::Consulta q(m_con);
        for (q.abre(QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
             !q.fim(); q.proxima())
            indices << q.texto(0);
    }
    for (const QString &i : indices)
        m_con.executa(QStringLiteral("SET STATISTICS INDEX \"%1\"").arg(i));
}

} // namespace demo
