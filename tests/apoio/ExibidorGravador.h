#pragma once
// An ExibidorMensagens for tests: records every message shown and answers from a
// script (Ok, or Sim for yes/no questions, when the script is empty). Installed while
// it lives.
#include "texto/Mensagens.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class ExibidorGravador : public ExibidorMensagens {
public:
    struct Mensagem {
        QString titulo;
        QString texto;
        IconeMensagem icone;
        BotoesMensagem botoes;
    };

    ExibidorGravador() : m_anterior(ExibidorAtual()) { DefineExibidorMensagens(this); }
    ~ExibidorGravador() override { DefineExibidorMensagens(m_anterior); }
    ExibidorGravador(const ExibidorGravador &) = delete;
    ExibidorGravador &operator=(const ExibidorGravador &) = delete;

    RespostaMensagem mostra(const QString &titulo, const QString &texto, IconeMensagem icone,
                            BotoesMensagem botoes) override
    {
        mensagens.append({titulo, texto, icone, botoes});
        if (aoMostrar)
            aoMostrar();
        if (!respostas.isEmpty())
            return respostas.takeFirst();
        return botoes == BotoesMensagem::SimNao ? RespostaMensagem::Sim : RespostaMensagem::Ok;
    }

    // Called as each message shows (what the window looks like behind it).
    std::function<void()> aoMostrar;

    QStringList textos() const
    {
        QStringList t;
        for (const Mensagem &m : mensagens)
            t.append(m.texto);
        return t;
    }

    QList<Mensagem> mensagens;
    QList<RespostaMensagem> respostas;

private:
    ExibidorMensagens *m_anterior;
};
