#pragma once
// How the core shows a message: the windows install a display with message boxes,
// radiv-cli one that prints, tests a recorder that answers. The core never shows a widget.
#include <QString>

enum class IconeMensagem { Informacao, Aviso, Erro, Pergunta };
enum class BotoesMensagem { Ok, SimNao, OkCancelar };
enum class RespostaMensagem { Ok, Sim, Nao, Cancelar };

class ExibidorMensagens {
public:
    virtual ~ExibidorMensagens() = default;
    virtual RespostaMensagem mostra(const QString &titulo, const QString &texto,
                                    IconeMensagem icone, BotoesMensagem botoes) = 0;
};

// Installs the display (not owned); nullptr restores the default, which prints to
// stderr and answers "Ok"/"Sim".
void DefineExibidorMensagens(ExibidorMensagens *exibidor);
ExibidorMensagens *ExibidorAtual();

RespostaMensagem MostraMensagem(const QString &titulo, const QString &texto,
                                IconeMensagem icone = IconeMensagem::Informacao,
                                BotoesMensagem botoes = BotoesMensagem::Ok);
