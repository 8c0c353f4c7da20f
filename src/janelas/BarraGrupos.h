#pragma once
// An accordion of groups (the main window's left bar): a caption per group that opens
// or closes it; only one group is open at a time, and all are closed at start.
#include <QList>
#include <QWidget>

class QPushButton;
class QToolButton;
class QVBoxLayout;

class BarraGrupos : public QWidget {
    Q_OBJECT
public:
    explicit BarraGrupos(QWidget *pai = nullptr);

    // Adds a group; returns its index.
    int adicionaGrupo(const QString &titulo);
    // Adds a button to a group: caption, hint, object name (the handler's control).
    QToolButton *adicionaBotao(int grupo, const QString &nome, const QString &texto, const QString &dica = {});

    int quantidade() const { return int(m_grupos.size()); }
    QPushButton *cabecalho(int grupo) const { return m_grupos[grupo].cabecalho; }
    bool aberto(int grupo) const;
    int grupoAberto() const; // -1 when all are closed
    void abre(int grupo);    // closes the others
    void fecha(int grupo);

private:
    struct Grupo {
        QPushButton *cabecalho;
        QWidget *corpo;
        QVBoxLayout *botoes;
    };
    QList<Grupo> m_grupos;
    QVBoxLayout *m_layout;
};
