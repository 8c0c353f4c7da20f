// radiv: the windows. The launching module passes the user name as the second argument;
// "--instalacao DIR" (or RADIV_INSTALACAO) opens another installation than the one in
// the executable's folder; "--version" prints the version.
#include "Aplicacao.h"
#include "BaseDados/BaseDados.h"
#include "CaixaMensagens.h"
#include "Principal.h"
#include "TrataErros.h"
#include "configuracao.h"

#include <QScreen>
#include <cstdio>
#include <cstring>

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

    QString erro;
    const QStringList argumentos = AplicaInstalacao(app.arguments(), &erro);
    if (erro.isEmpty())
        erro = AvisoSemInstalacao(); // e.g. started from the menu, /usr/bin holds no Zelt.ini
    if (!erro.isEmpty()) {
        MostraMensagem(QStringLiteral("RAD-IV"), erro, IconeMensagem::Erro);
        return 2;
    }

    TFrmPrincipalRS *janela = IniciaPrograma(argumentos);
    int resultado = 1;
    if (janela) {
        // The work area first: without a window manager "maximised" alone does nothing.
        if (const QScreen *tela = janela->screen())
            janela->setGeometry(tela->availableGeometry());
        janela->showMaximized();
        resultado = FinalizacaoPedida() ? 0 : app.exec();
        delete janela;
    }
    delete dm;
    dm = nullptr;
    DefineExibidorMensagens(nullptr);
    return resultado;
}
