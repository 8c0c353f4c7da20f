#pragma once
// Who reads a court file's bytes while its writer writes them: the run's check and the
// history of deliveries register for the run's folder (AcompanhaPasta), and each file
// writer of that folder hands them the bytes it writes, so that the file is checked and
// recorded without being read back from disk.
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

class LeitorGravacao {
public:
    virtual ~LeitorGravacao() = default; // destroyed without Concluido: the file was discarded
    // The next bytes of the file, in order (the call may wait while the reader catches up).
    virtual void Bytes(QByteArrayView bytes) = 0;
    // The file is complete under its court name.
    virtual void Concluido() = 0;
};

// The readers of the files of one folder while the registration lives: `leitor` is asked,
// from the writer's thread, for each file a writer opens there (its name), and may return
// null (the file is not read as it is written). Several registrations of one folder each
// get the file's bytes.
class AcompanhaPasta {
public:
    AcompanhaPasta(const QString &pasta, std::function<std::unique_ptr<LeitorGravacao>(const QString &nome)> leitor);
    ~AcompanhaPasta();
    AcompanhaPasta(const AcompanhaPasta &) = delete;
    AcompanhaPasta &operator=(const AcompanhaPasta &) = delete;

private:
    QString m_pasta;
    std::shared_ptr<std::function<std::unique_ptr<LeitorGravacao>(const QString &nome)>> m_leitor;
};

// For a writer of the file `caminho`: the reader of its bytes, or null.
std::unique_ptr<LeitorGravacao> LeitorDaGravacao(const QString &caminho);
