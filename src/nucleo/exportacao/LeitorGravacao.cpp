#include "exportacao/LeitorGravacao.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <mutex>

namespace {
using Fabrica = std::function<std::unique_ptr<LeitorGravacao>(const QString &)>;

std::mutex &trava()
{
    static std::mutex m;
    return m;
}

QHash<QString, std::shared_ptr<Fabrica>> &registradas()
{
    static QHash<QString, std::shared_ptr<Fabrica>> r;
    return r;
}

QString chave(const QString &pasta)
{
    return QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
}
} // namespace

AcompanhaPasta::AcompanhaPasta(const QString &pasta, Fabrica leitor) : m_pasta(chave(pasta))
{
    std::lock_guard<std::mutex> t(trava());
    registradas().insert(m_pasta, std::make_shared<Fabrica>(std::move(leitor)));
}

AcompanhaPasta::~AcompanhaPasta()
{
    std::lock_guard<std::mutex> t(trava());
    registradas().remove(m_pasta);
}

std::unique_ptr<LeitorGravacao> LeitorDaGravacao(const QString &caminho)
{
    const QFileInfo info(caminho);
    std::shared_ptr<Fabrica> f;
    {
        std::lock_guard<std::mutex> t(trava());
        if (registradas().isEmpty())
            return nullptr;
        f = registradas().value(chave(info.absolutePath()));
    }
    return f ? (*f)(info.fileName()) : nullptr;
}
