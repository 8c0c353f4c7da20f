#include "UFundo.h"

#include <QGuiApplication>
#include <QScreen>

TFrmFundo *FrmFundo = nullptr;
TFrmFundo2 *FrmFundo2 = nullptr;
TFrmFundo3 *FrmFundo3 = nullptr;
TFrmFundo4 *FrmFundo4 = nullptr;
TFrmFundo5 *FrmFundo5 = nullptr;

TFrmFundoBase::TFrmFundoBase(int intervalo, bool noShow) : QDialog(nullptr), m_noShow(noShow)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Cor());
    setPalette(p);
    setAutoFillBackground(true);
    setWindowOpacity(Alfa / 255.0);
    Timer1.setInterval(intervalo);
    connect(&Timer1, &QTimer::timeout, this, &TFrmFundoBase::Timer1Timer);
    posiciona();
}

void TFrmFundoBase::posiciona()
{
    // From (0, 0) to the right and bottom edges of the desktop's work area.
    const QScreen *tela = QGuiApplication::primaryScreen();
    if (!tela)
        return;
    QRect area = tela->availableGeometry();
    if (area.isEmpty())
        area = tela->geometry();
    setGeometry(0, 0, area.x() + area.width(), area.y() + area.height());
}

void TFrmFundoBase::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (m_noShow && !m_disparado)
        Timer1.start();
    // A desktop that refuses to activate the background would leave it up with nothing
    // over it: after a while the window is shown anyway.
    if (!m_noShow)
        QTimer::singleShot(500, this, [this] {
            if (!m_disparado && !Timer1.isActive())
                Timer1.start();
        });
}

bool TFrmFundoBase::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate && !m_noShow && !m_disparado && !Timer1.isActive())
        Timer1.start();
    return QDialog::event(e);
}

void TFrmFundoBase::Timer1Timer()
{
    Timer1.stop();
    if (m_disparado)
        return;
    m_disparado = true;
    if (!X) {
        reject();
        return;
    }
    try {
        const int resultado = X->exec();
        setProperty("Tag", X ? X->property("Tag") : QVariant());
        setResult(resultado);
        if (resultado != 0) {
            done(resultado);
        } else {
            // The caller owns X and reads it afterwards: it is only let go of here.
            X = nullptr;
            done(0);
        }
    } catch (...) {
        done(0);
        throw;
    }
}

// Each class clears its own slot when it goes, whoever frees it.
TFrmFundo::TFrmFundo() : TFrmFundoBase(100, true) {}
TFrmFundo::~TFrmFundo()
{
    if (FrmFundo == this)
        FrmFundo = nullptr;
}
TFrmFundo2::TFrmFundo2() : TFrmFundoBase(100, true) {}
TFrmFundo2::~TFrmFundo2()
{
    if (FrmFundo2 == this)
        FrmFundo2 = nullptr;
}
TFrmFundo3::TFrmFundo3() : TFrmFundoBase(100, true) {}
TFrmFundo3::~TFrmFundo3()
{
    if (FrmFundo3 == this)
        FrmFundo3 = nullptr;
}
TFrmFundo4::TFrmFundo4() : TFrmFundoBase(50, false) {}
TFrmFundo4::~TFrmFundo4()
{
    if (FrmFundo4 == this)
        FrmFundo4 = nullptr;
}
TFrmFundo5::TFrmFundo5() : TFrmFundoBase(50, false) {}
TFrmFundo5::~TFrmFundo5()
{
    if (FrmFundo5 == this)
        FrmFundo5 = nullptr;
}

namespace {
// Shows X over a background of class T when its slot is free.
template <class T>
bool mostraNoSlot(T *&slot, QDialog *X, int &resultado)
{
    if (slot)
        return false;
    T *fundo = new T;
    slot = fundo;
    fundo->X = X;
    try {
        resultado = fundo->exec();
    } catch (...) {
        slot = nullptr;
        delete fundo;
        throw;
    }
    slot = nullptr;
    delete fundo;
    return true;
}
} // namespace

int MostraComFundo(QDialog *X)
{
    int resultado = 0;
    if (mostraNoSlot(FrmFundo, X, resultado) || mostraNoSlot(FrmFundo2, X, resultado)
        || mostraNoSlot(FrmFundo3, X, resultado) || mostraNoSlot(FrmFundo4, X, resultado)
        || mostraNoSlot(FrmFundo5, X, resultado))
        return resultado;
    return 0;
}
