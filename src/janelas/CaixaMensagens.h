#pragma once
// The windows' display of the core's messages: a message box over the active window.
#include "texto/Mensagens.h"

class ExibidorCaixas : public ExibidorMensagens {
public:
    RespostaMensagem mostra(const QString &titulo, const QString &texto, IconeMensagem icone,
                            BotoesMensagem botoes) override;
};
