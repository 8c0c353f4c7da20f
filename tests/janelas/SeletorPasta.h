#pragma once
// Goes through the folder chooser as a user does: once the chooser opened by a button is
// up (inside its modal loop), the folder is clicked in its tree and "Selecionar" is pressed.
#include "UOpenDiretorio.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileSystemModel>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

class SeletorPasta : public QObject {
public:
    // What the chooser's status bar showed at each "Selecionar"; empty when no chooser
    // came up.
    QStringList status;
    // A chooser still open after the last folder (each refused) is closed with "Sair".
    bool ficouAberto = false;

    // Clicks `botao`, then in the chooser each of `pastas` in turn followed by
    // "Selecionar", until the chooser closes.
    void escolhe(QAbstractButton *botao, const QStringList &pastas)
    {
        escolheEm([botao] { QTest::mouseClick(botao, Qt::LeftButton); }, pastas);
    }

    // The same for a chooser that `abre` opens (it returns once the chooser has closed).
    template <typename F>
    void escolheEm(F abre, const QStringList &pastas)
    {
        m_pastas = pastas;
        status.clear();
        ficouAberto = false;
        qApp->installEventFilter(this);
        abre();
        qApp->removeEventFilter(this);
    }

    // Clicks `pasta` in the tree of the open chooser `d` and then "Selecionar".
    static QString clica(TfrmOpenDiretorio *d, const QString &pasta)
    {
        auto *modelo = qobject_cast<QFileSystemModel *>(d->RzShellTree1->model());
        const QModelIndex i = modelo ? modelo->index(pasta) : QModelIndex();
        if (i.isValid()) {
            d->RzShellTree1->scrollTo(i); // opens the folders above it, as a user would
            QTest::mouseClick(d->RzShellTree1->viewport(), Qt::LeftButton, {},
                              d->RzShellTree1->visualRect(i).center());
        }
        const QString status = d->TextoStatus();
        QTest::mouseClick(d->btnSelecionar, Qt::LeftButton);
        return status;
    }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        auto *d = qobject_cast<TfrmOpenDiretorio *>(objeto);
        if (d && evento->type() == QEvent::Show && !m_pastas.isEmpty()) {
            const QStringList pastas = m_pastas;
            m_pastas.clear();
            // From inside the chooser's modal loop, once it is up.
            QTimer::singleShot(0, d, [this, d, pastas] {
                for (const QString &pasta : pastas) {
                    status << clica(d, pasta);
                    if (!d->isVisible())
                        return;
                }
                if (d->isVisible()) {
                    ficouAberto = true;
                    QTest::mouseClick(d->btnSair, Qt::LeftButton);
                }
            });
        }
        return QObject::eventFilter(objeto, evento);
    }

private:
    QStringList m_pastas;
};
