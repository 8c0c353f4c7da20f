#pragma once
// A court file read line by line, in blocks, whatever its size: each line's bytes without
// its end, and how it ended. The files come from anywhere: a line may have any length and
// any bytes; only a LF ends a line (a CR alone stays in it, for the checks to see). Only a
// regular file is read (a FIFO or a device under a court name would block or never end),
// and a line longer than any layout allows is returned cut, so memory stays bounded.
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <functional>

namespace verificacao {

class LeitorLinhas {
public:
    enum class Fim {
        CrLf,   // "\r\n"
        Lf,     // "\n" without the CR
        Nenhum, // the end of the file
    };

    // Longer than any court layout: a line past it is returned cut to it (longa()).
    static constexpr qsizetype kLimiteLinha = 64 * 1024;

    // Opens the file; throws ErroArquivo when it cannot or when it is not a regular file
    // (a FIFO is opened without waiting for a writer and refused).
    explicit LeitorLinhas(const QString &caminho);
    // The same lines from bytes that come as they are written (a file of the run read from
    // its writer): `le` fills up to `n` bytes at `destino` and returns how many, 0 at the end.
    // It may throw; what it throws passes on.
    LeitorLinhas(const QString &nome, std::function<qint64(char *destino, qint64 n)> le);

    // The next line (valid until the next call) and its end; false after the last. A file
    // that ends with a line end has no empty line after it. Throws ErroArquivo.
    bool proxima(QByteArrayView &linha, Fim &fim);
    // The 1-based number of the line last returned.
    qint64 numero() const { return m_numero; }
    // Whether the line last returned was longer than kLimiteLinha (it holds its first
    // kLimiteLinha bytes), and how long it really was (its end not counted).
    bool longa() const { return m_comprimento > kLimiteLinha; }
    qint64 comprimento() const { return m_comprimento; }
    // Bytes in the file.
    qint64 tamanho() const { return m_tamanho; }

private:
    bool enche();
    bool descartaAteFim(Fim &fim);
    qint64 le(char *destino, qint64 n);

    QFile m_arquivo;
    std::function<qint64(char *, qint64)> m_fonte; // set: the bytes come from it, not from m_arquivo
    QByteArray m_buffer;
    QByteArray m_longa;     // the kept start of a line longer than the limit
    qsizetype m_inicio = 0; // first byte not yet returned
    qsizetype m_fimDados = 0;
    bool m_fim = false;
    qint64 m_numero = 0;
    qint64 m_comprimento = 0;
    qint64 m_tamanho = 0;
};

} // namespace verificacao
