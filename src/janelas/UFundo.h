#pragma once
// A window shown modally over a dimmed background: a borderless dark grey window over
// the desktop's work area, then the window itself, modal over it. Five backgrounds can
// be stacked (a chooser opened from a window that was itself shown this way).
#include <QDialog>
#include <QPointer>
#include <QTimer>

// What the five background windows share. The window to show, X, is shown on the
// first tick of the timer, from inside the background's own modal loop.
class TFrmFundoBase : public QDialog {
    Q_OBJECT
public:
    QPointer<QDialog> X; // the window to show

    static constexpr int Alfa = 200; // of 255
    static QColor Cor() { return QColor(83, 83, 83); }

protected:
    // `intervalo` in ms; `noShow`: the timer starts when shown, else when activated.
    TFrmFundoBase(int intervalo, bool noShow);
    void showEvent(QShowEvent *e) override;
    bool event(QEvent *e) override;

private Q_SLOTS:
    void Timer1Timer();

private:
    void posiciona();
    QTimer Timer1;
    bool m_noShow;
    bool m_disparado = false;
};

class TFrmFundo : public TFrmFundoBase {
    Q_OBJECT
public:
    TFrmFundo();
    ~TFrmFundo() override;
};
class TFrmFundo2 : public TFrmFundoBase {
    Q_OBJECT
public:
    TFrmFundo2();
    ~TFrmFundo2() override;
};
class TFrmFundo3 : public TFrmFundoBase {
    Q_OBJECT
public:
    TFrmFundo3();
    ~TFrmFundo3() override;
};
class TFrmFundo4 : public TFrmFundoBase {
    Q_OBJECT
public:
    TFrmFundo4();
    ~TFrmFundo4() override;
};
class TFrmFundo5 : public TFrmFundoBase {
    Q_OBJECT
public:
    TFrmFundo5();
    ~TFrmFundo5() override;
};

// The slots: the instance of each class while it is in use.
extern TFrmFundo *FrmFundo;
extern TFrmFundo2 *FrmFundo2;
extern TFrmFundo3 *FrmFundo3;
extern TFrmFundo4 *FrmFundo4;
extern TFrmFundo5 *FrmFundo5;

// Shows `X` modally over a dimmed background in the first free slot and returns its
// modal result; 0 without showing anything when all five slots are in use. The
// caller keeps owning X.
int MostraComFundo(QDialog *X);
