/*
 * Each change first records the variable's present state in a list, and the destructor walks that
 * list to undo the changes.
 */
#pragma once
// Environment variables set (or removed) while it lives, then put back as they were.
#include <QByteArray>
#include <QList>
#include <QtGlobal>

class AmbienteTemporario {
public:
    AmbienteTemporario() = default;
    AmbienteTemporario(const AmbienteTemporario &) = delete;
    AmbienteTemporario &operator=(const AmbienteTemporario &) = delete;
    ~AmbienteTemporario()
    {
        // Newest first: after define("X", "a") and define("X", "b") the list holds the original
        // and then "a", so going backwards ends on the original.
        for (auto i = m_antes.crbegin(); i != m_antes.crend(); ++i) {
            if (i->definida)
                qputenv(i->nome, i->valor);
            else
                qunsetenv(i->nome);
        }
    }
    void define(const char *nome, const QByteArray &valor) { guarda(nome), qputenv(nome, valor); }
    void remove(const char *nome) { guarda(nome), qunsetenv(nome); }

private:
    void guarda(const char *nome) { m_antes.append({nome, qEnvironmentVariableIsSet(nome), qgetenv(nome)}); }
    struct Antes {
        // Only the pointer is kept, so the name must outlive this object; a string literal does.
        const char *nome;
        // Tells an unset variable from one set to an empty value, as qgetenv returns an empty
        // array for both.
        bool definida;
        QByteArray valor;
    };
    QList<Antes> m_antes;
};
