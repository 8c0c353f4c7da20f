#pragma once
// The cross-file rules that tie a value of one file to the records of another: a code must
// be in its code table, a commitment key in EMPENHO, a tender in LICITACAO, a person in
// PESSOAS. Declared as data (Referencia); while the files are read, each file's records
// add to the tables and to the uses, and once every file is read each value used and
// missing from its table becomes one finding, at the line of its first use.
#include "verificacao/Coletor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <functional>

namespace verificacao {

struct Referencia {
    const char *regra;                // the rule's id
    const char *arquivo;              // the file that uses the value (the writer's name)
    QList<const char *> campos;       // its fields, joined
    const char *tabela;               // the file that must hold it
    QList<const char *> camposTabela; // there, in the same order
    const char *descricao;            // what the value is: "credor", "licitação" (for the text)
    const char *onde;                 // where it is registered (for the solution)
    const char *condicaoCampo = nullptr;   // only records whose field, trimmed, is one of
    const char *condicaoValores = nullptr; // these comma-separated values ("A", "J,F")
    const char *ignora = nullptr;          // a value that names nothing ("0000")
    bool soDigitos = false;                // compare the digits alone (documents)
};

// A record as the cross-file rules see it: its fields by index.
class CamposRegistro {
public:
    virtual ~CamposRegistro() = default;
    virtual QByteArrayView campo(int indice) const = 0;
};

// The values of a table, as the rules compare them: a number of up to 17 digits is kept as
// one integer (with its length, so "0012" and "12" stay apart), any other value as its
// bytes; a large city's commitment keys take a fraction of the memory.
class ValoresCruzados {
public:
    void insere(const QByteArray &valor);
    bool contem(const QByteArray &valor) const;
    bool contemNumero(quint64 numero) const { return m_numeros.contains(numero); }
    bool vazio() const { return m_numeros.isEmpty() && m_textos.isEmpty(); }
    void junta(ValoresCruzados &&outro);
    // The number standing for `valor`; false when it is kept as bytes.
    static bool Numero(const QByteArray &valor, quint64 &numero);
    static QByteArray Texto(quint64 numero);

private:
    QSet<quint64> m_numeros;
    QSet<QByteArray> m_textos;
};

// Values used and the first line of each.
class UsosCruzados {
public:
    void usa(const QByteArray &valor, qint64 linha); // the first line stays
    void junta(UsosCruzados &&outro);                // the earlier line of the two
    void tira(const ValoresCruzados &tabela);        // those in the table go
    // Those missing from the table: (line, value), by line.
    QList<std::pair<qint64, QByteArray>> faltas(const ValoresCruzados &tabela) const;

private:
    QHash<quint64, qint64> m_numeros;
    QHash<QByteArray, qint64> m_textos;
};

class Cruzamentos {
public:
    // `separador` goes between the fields of a value: none for fixed-width records ('\0'),
    // "|" for LICITACON's.
    Cruzamentos(const QList<Referencia> &referencias, char separador);

    // Before a file's records: `indice` gives a field's index by its name, -1 when the file
    // has no such field (a fault of the declarations: std::logic_error).
    void iniciaArquivo(const QString &arquivo, const std::function<int(const char *)> &indice);
    void registro(qint64 linha, const CamposRegistro &r);

    // Adds what `outro` gathered from files read apart (with the same references), as if
    // they had been read here; `outro` is left empty.
    void junta(Cruzamentos &&outro);

    // Once every file is read. `nomeNaPasta` gives a file's name as found in the folder.
    void resolve(Coletor &coletor, const std::function<QString(const QString &)> &nomeNaPasta) const;

    // The value of fields joined as the rules compare them: each trimmed (or its digits
    // alone), `separador` between them.
    static QByteArray Valor(const CamposRegistro &r, const QList<int> &campos, bool soDigitos, char separador);

private:
    struct Acao {
        int referencia;
        bool tabela; // adds to the table, else a use
        QList<int> campos;
        int condicao = -1;
        QList<QByteArray> valoresCondicao;
        ValoresCruzados *valores = nullptr;             // a table's action: its values
        const ValoresCruzados *tabelaCompleta = nullptr; // a use's table, when its file was read before
        QByteArray ultimo{}; // the value of the record before (records come grouped by it)
        bool temUltimo = false;
    };
    static void valorEm(const CamposRegistro &r, const QList<int> &campos, bool soDigitos, char separador,
                        QByteArray &v);
    static QString chaveTabela(const Referencia &r);

    QList<Referencia> m_referencias;
    char m_separador;
    QList<Acao> m_acoes; // of the file being read
    QByteArray m_valor;  // one buffer for every record's values
    QSet<QString> m_lidos;
    QHash<QString, ValoresCruzados> m_tabelas;  // chaveTabela -> values; every key made at the start
    // Reference -> value -> first line: the values not in their table, or whose table was not
    // read yet (a table read before the file that uses it leaves only what it lacks).
    QHash<int, UsosCruzados> m_usos;
};

// "a|b" as the text of a finding's key: "a/b".
QString TextoValor(const QByteArray &valor);

} // namespace verificacao
