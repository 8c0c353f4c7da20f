/*
 * Keeps one process-wide table from a folder's normalized path to the reader factories registered
 * for it, guarded by a mutex. A registration inserts its factory when built and withdraws it when
 * destroyed. A writer's lookup copies the folder's factories under the mutex, then asks them for
 * readers with the mutex free. The writer gets null, the one reader found, or a reader that passes
 * each call on to several.
 */
#include "exportacao/LeitorGravacao.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <mutex>
#include <vector>

namespace {
using Fabrica = std::function<std::unique_ptr<LeitorGravacao>(const QString &)>;

std::mutex &trava()
{
    static std::mutex m;
    return m;
}

// A folder may have several readers (the run's check, the history): each file's bytes go
// to every one that wants them.
QMultiHash<QString, std::shared_ptr<Fabrica>> &registradas()
{
    static QMultiHash<QString, std::shared_ptr<Fabrica>> r;
    return r;
}

class Varios : public LeitorGravacao {
public:
    explicit Varios(std::vector<std::unique_ptr<LeitorGravacao>> leitores) : m_leitores(std::move(leitores)) {}
    void Bytes(QByteArrayView bytes) override
    {
        for (const auto &l : m_leitores)
            l->Bytes(bytes);
    }
    void Concluido() override
    {
        for (const auto &l : m_leitores)
            l->Concluido();
    }

private:
    std::vector<std::unique_ptr<LeitorGravacao>> m_leitores;
};

QString chave(const QString &pasta)
{
    // "/a/b/../c/" and "/a/c" both give the key "/a/c"; symbolic links are not resolved, so a link
    // and its target are different keys.
    return QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
}
} // namespace

AcompanhaPasta::AcompanhaPasta(const QString &pasta, Fabrica leitor)
    : m_pasta(chave(pasta)), m_leitor(std::make_shared<Fabrica>(std::move(leitor)))
{
    std::lock_guard<std::mutex> t(trava());
    registradas().insert(m_pasta, m_leitor);
}

AcompanhaPasta::~AcompanhaPasta()
{
    std::lock_guard<std::mutex> t(trava());
    // Matches the pointer as well as the key, so other registrations of the same folder stay.
    registradas().remove(m_pasta, m_leitor);
}

std::unique_ptr<LeitorGravacao> LeitorDaGravacao(const QString &caminho)
{
    const QFileInfo info(caminho);
    QList<std::shared_ptr<Fabrica>> fabricas;
    {
        std::lock_guard<std::mutex> t(trava());
        if (registradas().isEmpty())
            return nullptr;
        // The copied shared pointers keep the factories alive if a registration ends before the
        // calls below.
        fabricas = registradas().values(chave(info.absolutePath()));
    }
    std::vector<std::unique_ptr<LeitorGravacao>> leitores;
    for (const std::shared_ptr<Fabrica> &f : std::as_const(fabricas))
        if (std::unique_ptr<LeitorGravacao> l = (*f)(info.fileName()))
            leitores.push_back(std::move(l));
    if (leitores.empty())
        return nullptr;
    if (leitores.size() == 1)
        return std::move(leitores.front());
    return std::make_unique<Varios>(std::move(leitores));
}
