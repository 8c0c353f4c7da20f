#pragma once
// The previous year's December files read back, line by line, for the prior-period files
// (BREC_ANT, REC_ANT, BRUB_ANT, BVER_ANT). The files come from disk and are not trusted:
// a line may have any length and any bytes; nothing here reads past a line.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

class LeitorArquivoAnterior {
public:
    // `nome` in `pasta`, found without regard to letter case. A missing or unreadable file
    // throws ErroArquivo with a message that names it.
    LeitorArquivoAnterior(const QString &pasta, const QString &nome);

    // The file has no byte at all.
    bool vazio() const { return m_vazio; }
    // The file's name as found in the folder (its own letter case).
    QString nome() const;
    // The number of the line last given (1 for the first).
    qint64 numeroLinha() const { return m_linha; }
    // Nothing but line ends follows the line last given. May read on: a view given by
    // proxima is no longer valid after it.
    bool ultimaLinha();
    // The next line without its end (CR LF, LF or a lone CR); false after the last line.
    // A file that ends with a line end has no empty line after it. Throws ErroArquivo
    // when the file cannot be read.
    bool proxima(QByteArray &linha);
    // The same, the line's bytes where they were read: valid until the next call.
    bool proxima(QByteArrayView &linha);

private:
    bool enche();

    QFile m_arquivo;
    QString m_nome;
    QByteArray m_buffer;
    qsizetype m_inicio = 0; // start of the next line in m_buffer
    qsizetype m_busca = 0;  // where the search for its end goes on
    bool m_fim = false;     // the whole file is in m_buffer
    bool m_vazio = false;
    qint64 m_linha = 0;
};

// A previous file's trailer: its last line, "FINALIZADOR" followed by the ten digits of
// its count. Any other line is a detail line, whatever words it holds.
bool EhFinalizador(QByteArrayView linha);
// `linha` (just given by `leitor`) is the file's trailer. May read on, as ultimaLinha.
bool FinalizadorDe(LeitorArquivoAnterior &leitor, QByteArrayView linha);

// A field a previous file's detail line must hold in a form the run can read.
struct CampoExigido {
    enum Tipo {
        Valor,         // an amount: digits, or "-" and digits
        Digitos,       // digits only (a key, an amount without sign, a date)
        DataOuBrancos, // a date's digits, or blanks (no date)
    };
    Tipo tipo;
    int inicio;  // 1-based position
    int tamanho;
    const char *nome; // what the field is, for the message
};
// What keeps a detail line from being read: shorter than `minimo` characters, or a field
// of `campos` that its kind does not allow. Empty when the line can be read.
QString DefeitoLinha(QByteArrayView linha, int minimo, const CampoExigido *campos, int quantos);

class GeraArquivoTXT;
// Ends the run over the line `leitor` gave last ("Erro ao importar arquivo.", the file,
// the line and `defeito`), as a stop over a problem the user is told of.
[[noreturn]] void LinhaIlegivel(GeraArquivoTXT &run, const LeitorArquivoAnterior &leitor, const QString &defeito);
