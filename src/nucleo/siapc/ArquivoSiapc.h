#pragma once
// One SIAPC file on disk: every record but the last ending with CR LF, Windows-1252
// bytes, the trailer last and without a line end. The file is written under a temporary
// name in its folder and takes its court name (replacing a file of that name) only in
// `fecha`, once complete: a run that stops before leaves no file without its trailer
// under a court name. Every write is checked: a failure throws ErroArquivo.
#include <QSaveFile>
#include <QString>
#include <memory>

class LeitorGravacao;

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
    // Flushes and gives the file its name; throws when the data could not be written.
    // Destroyed before it, the file is discarded.
    void fecha();

    QString caminho() const { return m_arquivo.fileName(); }
    // The lines written so far, as ContaLinhas counts them in the file (the trailer's too).
    qint64 linhas() const { return m_quebras + (m_ultimo != '\n' ? 1 : 0); }

private:
    void escreve(const QByteArray &bytes);
    // Writes the whole blocks of the buffer (all of it with `tudo`).
    void descarrega(bool tudo);
    QSaveFile m_arquivo;
    // The bytes not yet written: the file is written in whole blocks, so the system never
    // has to clear the rest of a page a write leaves half filled.
    QByteArray m_pendente;
    qint64 m_quebras = 0;  // line breaks written
    char m_ultimo = '\n'; // the last byte written
    std::unique_ptr<LeitorGravacao> m_leitor; // the run's check reading the bytes as they go out
};
