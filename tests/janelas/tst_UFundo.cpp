/*
 * Runs dialogs through MostraComFundo and checks the background put behind them, the value handed
 * back and the release of the background slots. Each test builds a Janela whose callback runs
 * inside the modal loop, while the FrmFundo globals are set. What the callback sees is copied to
 * locals and compared once the call has returned. The tests end by requiring that no slot is left
 * in use.
 */
#include "UFundo.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

namespace {
// A window that, once shown, calls `aoMostrar` from its own modal loop and then
// closes with `resultado`.
class Janela : public QDialog {
public:
    std::function<void()> aoMostrar;
    int resultado = 1;

protected:
    void showEvent(QShowEvent *e) override
    {
        QDialog::showEvent(e);
        // The zero timer lets showEvent return first, so the callback and done() run from the
        // dialog's event loop and not in the middle of showing it.
        QTimer::singleShot(0, this, [this] {
            if (aoMostrar)
                aoMostrar();
            done(resultado);
        });
    }
};

QList<TFrmFundoBase *> slotsEmUso()
{
    QList<TFrmFundoBase *> l;
    // A slot counts as in use while its global pointer is not null.
    for (TFrmFundoBase *f : std::initializer_list<TFrmFundoBase *>{FrmFundo, FrmFundo2, FrmFundo3, FrmFundo4, FrmFundo5})
        if (f)
            l.append(f);
    return l;
}
} // namespace

class TestUFundo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fundoCobreAreaDeTrabalho()
    {
        Janela x;
        QRect geometria;
        qreal opacidade = 0;
        QColor cor;
        bool semBorda = false, visivel = false;
        x.aoMostrar = [&] {
            // A failed check leaves only this lambda; done() still runs after it, so the dialog
            // closes.
            QVERIFY(FrmFundo);
            geometria = FrmFundo->geometry();
            opacidade = FrmFundo->windowOpacity();
            cor = FrmFundo->palette().color(QPalette::Window);
            semBorda = FrmFundo->windowFlags() & Qt::FramelessWindowHint;
            visivel = FrmFundo->isVisible();
        };
        QCOMPARE(MostraComFundo(&x), 1);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The background starts at the screen origin, not at the work area's. With an area at (0,
        // 30) sized 1920x1050 the expected size is 1920x1080.
        QCOMPARE(geometria, QRect(0, 0, area.x() + area.width(), area.y() + area.height()));
        // 200/255 is about 0.784; the tolerance is wider than one step of 1/255, so rounding to
        // such a step still passes.
        QVERIFY(qAbs(opacidade - 200.0 / 255.0) < 0.01);
        QCOMPARE(cor, QColor(83, 83, 83));
        QVERIFY(semBorda);
        QVERIFY(visivel);
        QVERIFY(slotsEmUso().isEmpty());
    }

    void resultadoDaJanela_data()
    {
        QTest::addColumn<int>("resultado");
        QTest::newRow("aceita") << 1;
        QTest::newRow("recusada (0): a janela continua do chamador") << 0;
        QTest::newRow("outro código") << 7;
    }

    void resultadoDaJanela()
    {
        QFETCH(int, resultado);
        // QPointer turns null when its object is destroyed, which is how the check after the call
        // would notice a deleted dialog.
        QPointer<Janela> x = new Janela;
        x->resultado = resultado;
        QCOMPARE(MostraComFundo(x), resultado);
        QVERIFY(x); // the caller still reads it, and frees it
        delete x.data();
        QVERIFY(slotsEmUso().isEmpty());
    }

    // Five stacked backgrounds; the sixth call returns 0 and shows nothing.
    void seisAninhados()
    {
        QList<int> mostradas;
        QList<int> retornos; // what each level's MostraComFundo returned, innermost first
        QList<int> fundosVistos;
        // A std::function can be captured by reference and so call itself. The sixth dialog is
        // created but its callback does not run, which ends the recursion.
        std::function<Janela *(int)> cria = [&](int nivel) {
            auto *j = new Janela;
            j->resultado = 10 + nivel;
            j->aoMostrar = [&, nivel] {
                mostradas.append(nivel);
                fundosVistos.append(int(slotsEmUso().size()));
                Janela *proxima = cria(nivel + 1);
                retornos.append(MostraComFundo(proxima));
                delete proxima;
            };
            return j;
        };
        Janela *primeira = cria(1);
        const int r = MostraComFundo(primeira);
        delete primeira;
        QCOMPARE(r, 11);
        QCOMPARE(mostradas, (QList<int>{1, 2, 3, 4, 5}));
        QCOMPARE(fundosVistos, (QList<int>{1, 2, 3, 4, 5}));
        // Level 5 gets 0 from the refused sixth call, then closes with 15, which level 4 records,
        // and so on outwards; level 1's own 11 goes to r.
        QCOMPARE(retornos, (QList<int>{0, 15, 14, 13, 12}));
        QVERIFY(slotsEmUso().isEmpty());
    }
};

QTEST_MAIN(TestUFundo)
#include "tst_UFundo.moc"
