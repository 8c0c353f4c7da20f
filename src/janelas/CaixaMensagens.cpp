#include "CaixaMensagens.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

RespostaMensagem ExibidorCaixas::mostra(const QString &titulo, const QString &texto, IconeMensagem icone,
                                        BotoesMensagem botoes)
{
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
    linhas.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox caixa(i, titulo, linhas, b, QApplication::activeWindow());
    caixa.setTextFormat(Qt::PlainText);
    if (botoes == BotoesMensagem::SimNao) {
        caixa.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        caixa.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    } else if (botoes == BotoesMensagem::OkCancelar) {
        caixa.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    }
    switch (caixa.exec()) {
    case QMessageBox::Yes: return RespostaMensagem::Sim;
    case QMessageBox::No: return RespostaMensagem::Nao;
    case QMessageBox::Cancel: return RespostaMensagem::Cancelar;
    default: return RespostaMensagem::Ok;
    }
}
