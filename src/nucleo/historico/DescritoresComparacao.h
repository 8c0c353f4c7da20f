#pragma once
// How the comparison of two deliveries reads each court file: its fields as the writers'
// layouts give them, the fields of its key, the field that dates its records.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace historico {

// How a field is read and shown.
enum class Tipo { Texto, Valor, ValorComSinal, Data, DataBarras, ValorLC };

struct Campo {
    QByteArray nome;
    QString rotulo;
    Tipo tipo = Tipo::Texto;
    int inicio = 0, largura = 0; // SIAPC: the bytes of the record
    int indice = -1;             // LICITACON: the field's place among the "|"
    int sinal = -1;              // SIAPC Valor: the byte of its sign, -1 when none
};

// A file as the comparison reads it: its fields, the fields of its key, its date.
struct Descritor {
    QString arquivo;
    bool siapc = true;
    QList<Campo> campos;
    QList<int> chave;   // indexes into campos
    int data = -1;      // the field that dates a record; -1 when its records are not dated
    bool dataNaChave = false;
    int principal = 0;   // the first fields of the key that name the record whatever else changed
    bool saldos = false; // positions at the period's end
    QString substantivo = QStringLiteral("O registro");
    bool feminino = false;
};

// The descriptor of a SIAPC or a LICITACON court file; nothing for a name of neither.
std::optional<Descritor> DescritorSiapc(const QString &arquivo);
std::optional<Descritor> DescritorLicitacon(const QString &arquivo);

} // namespace historico
