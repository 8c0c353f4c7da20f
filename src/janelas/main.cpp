// radiv: the windows. The launching module passes the user name as the second argument;
// "--instalacao DIR" (or RADIV_INSTALACAO) opens another installation than the one in
// the executable's folder; with neither, and none there (started from the desktop's menu),
// the one this user chose before, or the user is asked (EscolhaInstalacao.h); "--version"
// prints the version. SIGTERM, SIGHUP and SIGINT end
// it cleanly with 128 + the signal (Encerramento.h); so does the loss of its display, with 1.
#include "AbreArquivo.h"
#include "Aplicacao.h"
#include "banco/BaseDados.h"
#include "CaixaMensagens.h"
#include "Encerramento.h"
#include "EscolhaInstalacao.h"
#include "Principal.h"
#include "banco/TrataErros.h"

#include <QScreen>
#include <QTimer>
#include <cstdio>
#include <cstring>

namespace {
int executa(AplicacaoRadiv &app, const Encerramento &encerramento)
{
    const InicioInstalacao inicio = ResolveInstalacaoJanelas(app.arguments());
    if (inicio.desistiu || !inicio.erro.isEmpty()) {
        if (!inicio.erro.isEmpty())
            MostraMensagem(QStringLiteral("RAD-IV"), inicio.erro, IconeMensagem::Erro);
        return Encerramento::pedido() ? encerramento.codigoSaida() : 2;
    }

    TFrmPrincipalRS *janela = IniciaNaInstalacao(inicio);
    int resultado = 1;
    if (janela) {
        // The work area first: without a window manager "maximised" alone does nothing.
        if (const QScreen *tela = janela->screen())
            janela->setGeometry(tela->availableGeometry());
        janela->showMaximized();
        QTimer::singleShot(0, janela, [] { qCInfo(lcRadiv, "janela principal pronta"); });
        if (FinalizacaoPedida())
            resultado = 0;
        else if (Encerramento::pedido())
            resultado = encerramento.codigoSaida(); // a signal during the start
        else
            resultado = app.exec();
        delete janela;
    }
    if (Encerramento::pedido())
        resultado = encerramento.codigoSaida();
    return resultado;
}
} // namespace

int main(int argc, char **argv)
{
    // Answered before the application exists: no display or database needed.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("radiv " RADIV_VERSAO);
            return 0;
        }
    AplicacaoRadiv app(argc, argv);
    ExibidorCaixas caixas;
    DefineExibidorMensagens(&caixas);
    AbridorDesktop abridor; // a file no application opens is told of
    // The signals are taken from here on, and back after each connection (the engine's own).
    Encerramento encerramento;
    fb::DefineAoConectar(&Encerramento::aposConectar);
    QObject::connect(&encerramento, &Encerramento::encerrar, &app, [](int codigo) { QCoreApplication::exit(codigo); });

    const int resultado = executa(app, encerramento);
    delete dm; // the windows' connection closed
    dm = nullptr;
    DefineExibidorMensagens(nullptr);
    Encerramento::fimNormal();
    return resultado;
}
