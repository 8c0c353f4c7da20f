/*
 * Shows a message of the core as a modal box and translates the button pressed into a
 * RespostaMensagem, blocking the caller until the box closes. Encerramento::pedido() is asked
 * twice, before the box and after it, because a termination can also arrive while the box is open;
 * both times semEscolha gives the answer in place of the user.
 */
#include "CaixaMensagens.h"

#include "Aplicacao.h"
#include "Encerramento.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>

namespace {
// The answer of a box closed without a choice: no, cancel.
RespostaMensagem semEscolha(BotoesMensagem botoes)
{
    switch (botoes) {
    case BotoesMensagem::SimNao: return RespostaMensagem::Nao;
    case BotoesMensagem::OkCancelar: return RespostaMensagem::Cancelar;
    case BotoesMensagem::Ok: break;
    }
    return RespostaMensagem::Ok;
}
} // namespace

RespostaMensagem ExibidorCaixas::mostra(const QString &titulo, const QString &texto, IconeMensagem icone,
                                        BotoesMensagem botoes)
{
    // The program is ending (a signal): nobody waits for an answer; the text goes to stderr.
    if (Encerramento::pedido()) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(titulo), qUtf8Printable(texto));
        return semEscolha(botoes);
    }
    QMessageBox::Icon i = QMessageBox::Information;
    switch (icone) {
    case IconeMensagem::Informacao: i = QMessageBox::Information; break;
    case IconeMensagem::Aviso: i = QMessageBox::Warning; break;
    case IconeMensagem::Erro: i = QMessageBox::Critical; break;
    case IconeMensagem::Pergunta: i = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    if (botoes == BotoesMensagem::SimNao)
        b = QMessageBox::Yes | QMessageBox::No;
    else if (botoes == BotoesMensagem::OkCancelar)
        b = QMessageBox::Ok | QMessageBox::Cancel;
    // The core's messages may break lines with CR (the installation's habit).
    QString linhas = texto;
    // CR LF is replaced first: "a\r\nb" must give one line break, and a lone-CR pass run before it
    // would leave two.
    linhas.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox caixa(i, titulo, linhas, b, QApplication::activeWindow());
    // Without this Qt guesses the format, and a text that looks like HTML would be shown as rich
    // text, with its line breaks lost.
    caixa.setTextFormat(Qt::PlainText);
    // button() returns null for a button the box does not have, so each branch touches only those
    // it asked for.
    if (botoes == BotoesMensagem::SimNao) {
        caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    } else if (botoes == BotoesMensagem::OkCancelar) {
        caixa.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    }
    qCInfo(lcRadiv, "caixa de mensagem: %s", qUtf8Printable(titulo));
    // exec() runs its own event loop, in which a signal can be taken and this box closed by
    // fechaDialogos.
    const int resposta = caixa.exec();
    if (Encerramento::pedido())
        return semEscolha(botoes); // closed by the end of the program
    // Escape or the window's close button counts as No, as Cancel, or as Ok when that is the only
    // button, so a dismissed box also lands in one of these cases.
    switch (resposta) {
    case QMessageBox::Yes: return RespostaMensagem::Sim;
    case QMessageBox::No: return RespostaMensagem::Nao;
    case QMessageBox::Cancel: return RespostaMensagem::Cancelar;
    default: return RespostaMensagem::Ok;
    }
}
