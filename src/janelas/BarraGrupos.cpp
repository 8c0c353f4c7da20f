/*
 * Stacks groups in one column, each a checkable header followed by a body that is shown or hidden.
 * A click on a header goes to abre or fecha, which keep the body's visibility, the header's check
 * and its arrow in step; abre closes the other groups before it opens its own. A group is known by
 * its position in m_grupos, so the methods that take a number need one that adicionaGrupo
 * returned.
 */
#include "BarraGrupos.h"

#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

BarraGrupos::BarraGrupos(QWidget *pai) : QWidget(pai)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(3);
    // This stretch stays the last item and takes the spare height, so the groups gather at the
    // top.
    m_layout->addStretch(1);
}

int BarraGrupos::adicionaGrupo(const QString &titulo)
{
    // The size before the append is the new index: the first group is 0, with the objects "grupo0"
    // and "corpo0".
    const int indice = int(m_grupos.size());
    auto *cabecalho = new QPushButton(titulo, this);
    cabecalho->setObjectName(QStringLiteral("grupo%1").arg(indice));
    cabecalho->setCheckable(true);
    cabecalho->setFocusPolicy(Qt::NoFocus);
    cabecalho->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cabecalho->setStyleSheet(QStringLiteral(
        "QPushButton { text-align: left; padding: 6px; font-weight: bold; color: white;"
        " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #4a6f9c, stop:1 #2d4b73);"
        " border: 1px solid #223a5a; border-radius: 3px; }"
        "QPushButton:checked { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #6b8fbd, stop:1 #3c5f8c); }"));
    auto *corpo = new QWidget(this);
    corpo->setObjectName(QStringLiteral("corpo%1").arg(indice));
    // The selector names this body alone, so its background and border do not spread to the
    // buttons inside; it must match the object name set above.
    corpo->setStyleSheet(QStringLiteral("#corpo%1 { background: #eef2f7; border: 1px solid #c5d0de; }").arg(indice));
    auto *botoes = new QVBoxLayout(corpo);
    botoes->setContentsMargins(6, 6, 6, 6);
    botoes->setSpacing(2);
    corpo->hide();
    // before the final stretch
    m_layout->insertWidget(m_layout->count() - 1, cabecalho);
    // The header has just raised the count by one, so count - 1 is again the stretch's place: for
    // the first group the header lands at 0 and the body at 1.
    m_layout->insertWidget(m_layout->count() - 1, corpo);
    m_grupos.append({cabecalho, corpo, botoes});
    // `marcado` is the state after the click. The setChecked calls in abre and fecha do not emit
    // clicked, so they do not come back here.
    connect(cabecalho, &QPushButton::clicked, this, [this, indice](bool marcado) {
        if (marcado)
            abre(indice);
        else
            fecha(indice);
    });
    return indice;
}

QToolButton *BarraGrupos::adicionaBotao(int grupo, const QString &nome, const QString &texto, const QString &dica)
{
    Grupo &g = m_grupos[grupo];
    auto *b = new QToolButton(g.corpo);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setIconSize(QSize(24, 24));
    g.botoes->addWidget(b);
    return b;
}

bool BarraGrupos::aberto(int grupo) const
{
    // Tests isHidden() and not isVisible(), which would also be false for an open body while the
    // window itself is not on screen.
    return !m_grupos[grupo].corpo->isHidden();
}

int BarraGrupos::grupoAberto() const
{
    for (int i = 0; i < m_grupos.size(); ++i)
        if (aberto(i))
            return i;
    return -1;
}

void BarraGrupos::abre(int grupo)
{
    for (int i = 0; i < m_grupos.size(); ++i)
        if (i != grupo)
            fecha(i);
    Grupo &g = m_grupos[grupo];
    g.corpo->show();
    g.cabecalho->setChecked(true);
    g.cabecalho->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
}

void BarraGrupos::fecha(int grupo)
{
    Grupo &g = m_grupos[grupo];
    g.corpo->hide();
    g.cabecalho->setChecked(false);
    g.cabecalho->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
}
