// radiv-cli demo DIR [--ano AAAA] [--escala N]: the demo installation (two years of a
// municipality's accounting, the previous year's December SIAPC files, the settings), to
// try every export and the windows on, and the benchmark data (--escala 100).
#include "Comandos.h"
#include "demo/InstalacaoDemo.h"

#include <QLocale>

#include <csignal>

namespace {

const QString Uso = QStringLiteral("demo PASTA [--ano AAAA] [--escala N]");

volatile std::sig_atomic_t g_interrompida = 0;

extern "C" void pedeInterrupcao(int)
{
    g_interrompida = 1;
}

// Ctrl-C (or a termination) stops the creation at the next check; the half-made
// installation is removed before the program ends.
class GuardaSinais {
public:
    GuardaSinais()
    {
        g_interrompida = 0;
        for (int i = 0; i < 3; ++i)
            m_antes[i] = std::signal(kSinais[i], pedeInterrupcao);
    }
    ~GuardaSinais()
    {
        for (int i = 0; i < 3; ++i)
            std::signal(kSinais[i], m_antes[i]);
    }

private:
    static constexpr int kSinais[3] = {SIGINT, SIGTERM, SIGHUP};
    void (*m_antes[3])(int) = {};
};

QString tamanho(qint64 bytes)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1)
           + QStringLiteral(" MB");
}

qint64 linhas(const QList<QPair<QString, qint64>> &l, const char *tabela)
{
    for (const auto &p : l)
        if (p.first == QLatin1String(tabela))
            return p.second;
    return 0;
}

QString numero(qint64 n)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

int executa(const QStringList &args)
{
    demo::OpcoesDemo o;
    QString pasta;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--ano") || a == QLatin1String("--escala")) {
            if (i + 1 >= args.size()) {
                ErroCli(QStringLiteral("A opção %1 precisa de um valor. Uso: radiv-cli %2").arg(a, Uso));
                return 2;
            }
            const QString v = args.at(++i);
            const QString erro = a == QLatin1String("--ano") ? demo::ValidaAno(v, &o.ano) : demo::ValidaEscala(v, &o.escala);
            if (!erro.isEmpty()) {
                ErroCli(erro);
                return 2;
            }
        } else if (a.startsWith(QLatin1String("--"))) {
            ErroCli(QStringLiteral("Opção desconhecida: %1. Uso: radiv-cli %2").arg(a, Uso));
            return 2;
        } else if (pasta.isEmpty()) {
            pasta = a;
        } else {
            ErroCli(QStringLiteral("Argumentos demais: %1. Uso: radiv-cli %2").arg(a, Uso));
            return 2;
        }
    }
    if (pasta.isEmpty()) {
        ErroCli(QStringLiteral("Falta a pasta da instalação de demonstração. Uso: radiv-cli %1").arg(Uso));
        return 2;
    }
    o.pasta = pasta;
    if (const QString erro = demo::ValidaPasta(pasta); !erro.isEmpty()) {
        ErroCli(erro);
        return 2;
    }

    GuardaSinais sinais;
    demo::ResultadoDemo r;
    try {
        r = demo::CriaInstalacaoDemo(o, [](const QString &t) { SaidaCli(t); }, [] { return g_interrompida != 0; });
    } catch (const demo::ErroDemo &e) {
        ErroCli(e.mensagem());
        return e.interrompida() ? 130 : 4;
    }

    const QString d = r.pasta;
    SaidaCli(QStringLiteral("\nExercício %1 (escala %2): %3/ARQ%1/ZELT%1.FDB, %4 - %5 empenhos, %6 liquidações, "
                            "%7 pagamentos, %8 códigos de receita, %9 itens de licitação")
                 .arg(o.ano)
                 .arg(o.escala)
                 .arg(d, tamanho(r.bytesBanco), numero(linhas(r.linhasAno, "DESPES")),
                      numero(linhas(r.linhasAno, "DESLIQ")), numero(linhas(r.linhasAno, "RATEIO_PAGAMENTO")),
                      numero(linhas(r.linhasAno, "RECTAB")), numero(linhas(r.linhasAno, "CADPROLIC"))));
    SaidaCli(QStringLiteral("Exercício %1: %2/ARQ%1/ZELT%1.FDB, %3").arg(o.ano - 1).arg(d, tamanho(r.bytesBancoAnterior)));
    SaidaCli(QStringLiteral("Arquivos do SIAPC de dezembro de %1 em %2/anterior/ (%3 gerados pela exportação; "
                            "os da Câmara em %2/anterior-2/)")
                 .arg(o.ano - 1)
                 .arg(d)
                 .arg(r.geradosAnterior.size()));
    SaidaCli(QStringLiteral(
                 "Entidades: 1 Prefeitura (tipo 1), 2 Câmara (tipo 2), 3 Fundo de Previdência; grupo 1 Consolidado.\n\n"
                 "Para exportar:\n"
                 "  radiv-cli --instalacao %1 siapc --bimestre 1 --entidade 1 --saida %1/saida/siapc --anterior %1/anterior\n"
                 "  radiv-cli --instalacao %1 licitacon --entidade 1 --saida %1/saida/licitacon\n"
                 "Para abrir as janelas:\n"
                 "  radiv --instalacao %1")
                 .arg(d));
    return 0;
}

const RegistroComando registro({
    QStringLiteral("demo"),
    Uso,
    QStringLiteral("cria uma instalação de demonstração (dois exercícios de um município, arquivos de dezembro do ano "
                   "anterior); --escala multiplica o movimento (100: uma capital)"),
    executa,
});

} // namespace
