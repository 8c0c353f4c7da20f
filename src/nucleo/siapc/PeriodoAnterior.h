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
};
