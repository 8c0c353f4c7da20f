#pragma once
// One SIAPC file on disk: created anew (an existing file of the name is deleted first),
// every record but the last ending with CR LF, Windows-1252 bytes, the trailer last and
// without a line end. Every write is checked: a failure throws ErroArquivo and the file
// stays as far as it got.
#include <QFile>
#include <QString>

class ArquivoSiapc {
public:
    explicit ArquivoSiapc(const QString &caminho);
    ~ArquivoSiapc();
    ArquivoSiapc(const ArquivoSiapc &) = delete;
    ArquivoSiapc &operator=(const ArquivoSiapc &) = delete;

    // A record (header or detail) followed by CR LF.
    void escreveLinha(const QString &registro);
    // A record already in the file's bytes (a line of a previous file), followed by CR LF.
    void escreveLinhaBytes(const QByteArray &registro);
    // The trailer "FINALIZADOR" + count, without a line end.
    void escreveFinalizador(qint64 registros);
    // Flushes and closes; throws when the data could not be written.
    void fecha();

    QString caminho() const { return m_arquivo.fileName(); }

private:
    void escreve(const QByteArray &bytes);
    QFile m_arquivo;
};
