#pragma once
// A court file read line by line, in blocks, whatever its size: each line's bytes without
// its end, and how it ended. The files come from anywhere: a line may have any length and
// any bytes; only a LF ends a line (a CR alone stays in it, for the checks to see).
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace verificacao {

class LeitorLinhas {
public:
    enum class Fim {
        CrLf,   // "\r\n"
        Lf,     // "\n" without the CR
        Nenhum, // the end of the file
    };

    // Opens the file; throws ErroArquivo when it cannot.
    explicit LeitorLinhas(const QString &caminho);

    // The next line (valid until the next call) and its end; false after the last. A file
    // that ends with a line end has no empty line after it. Throws ErroArquivo.
    bool proxima(QByteArrayView &linha, Fim &fim);
    // The 1-based number of the line last returned.
    qint64 numero() const { return m_numero; }
    // Bytes in the file.
    qint64 tamanho() const { return m_tamanho; }

private:
    bool enche();

    QFile m_arquivo;
    QByteArray m_buffer;
    qsizetype m_inicio = 0; // first byte not yet returned
    qsizetype m_fimDados = 0;
    bool m_fim = false;
    qint64 m_numero = 0;
    qint64 m_tamanho = 0;
};

} // namespace verificacao
