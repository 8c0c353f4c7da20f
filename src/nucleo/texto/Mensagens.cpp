/*
 * Sends messages through one replaceable display, held in a process-wide pointer. MostraMensagem
 * asks ExibidorAtual at each call, so a newly installed display serves the next message; an
 * installed one must stay alive until it is replaced.
 */
#include "texto/Mensagens.h"

#include <cstdio>

namespace {
class ExibidorTerminal : public ExibidorMensagens {
public:
    RespostaMensagem mostra(const QString &titulo, const QString &texto, IconeMensagem,
                            BotoesMensagem botoes) override
    {
        const QString t = titulo + QLatin1String(": ") + texto + QLatin1Char('\n');
        std::fputs(t.toUtf8().constData(), stderr);
        // Nobody is asked here: a yes/no question counts as accepted, and OkCancelar gets Ok.
        return botoes == BotoesMensagem::SimNao ? RespostaMensagem::Sim : RespostaMensagem::Ok;
    }
};

ExibidorTerminal g_terminal;
ExibidorMensagens *g_exibidor = nullptr;
} // namespace

void DefineExibidorMensagens(ExibidorMensagens *exibidor)
{
    g_exibidor = exibidor;
}

ExibidorMensagens *ExibidorAtual()
{
    return g_exibidor ? g_exibidor : &g_terminal;
}

RespostaMensagem MostraMensagem(const QString &titulo, const QString &texto, IconeMensagem icone,
                                BotoesMensagem botoes)
{
    return ExibidorAtual()->mostra(titulo, texto, icone, botoes);
}
