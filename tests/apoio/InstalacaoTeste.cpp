/*
 * Builds a throwaway program folder on disk and points DefinePastaPrograma at it until the
 * destructor sets it back to empty. The constructor returns at the first step that fails, so
 * valida() turns true only after the ini is written.
 */
#include "InstalacaoTeste.h"

#include "BancoTeste.h"
#include "texto/configuracao.h"

#include <QDir>
#include <QFile>

namespace {
QString pastaTemporaria()
{
    QString base = qEnvironmentVariable("RADIV_DIR_TESTE_TMP");
    if (base.isEmpty())
        base = QStringLiteral(RADIV_DIR_BUILD_TESTES "/tmp");
    QDir().mkpath(base);
    return base;
}
} // namespace

InstalacaoTeste::InstalacaoTeste(BancoTeste *banco, const QString &ano)
    : m_dir(pastaTemporaria() + QStringLiteral("/instalacao-XXXXXX"))
{
    if (!m_dir.isValid())
        return;
    // With ano "2026", m_arquivo ends in dados/ARQ2026/ZELT2026.FDB; the ini receives the same
    // base, slash included.
    const QString base = m_dir.filePath(QStringLiteral("dados")) + QLatin1Char('/');
    const QString pastaAno = base + QStringLiteral("ARQ") + ano;
    m_arquivo = pastaAno + QStringLiteral("/ZELT") + ano + QStringLiteral(".FDB");
    if (!QDir().mkpath(pastaAno))
        return;
    if (banco) {
        // Connections go first because the copy is of the raw file, which an open engine could
        // still be changing.
        banco->fechaConexoes();
        if (!QFile::copy(banco->arquivo(), m_arquivo))
            return;
    }
    QFile ini(m_dir.filePath(QStringLiteral("Zelt.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return;
    ini.write(QStringLiteral("[ZELT]\r\nAno=%1\r\nCaminho_Base_Dados=%2\r\n").arg(ano, base).toUtf8());
    ini.close();
    DefinePastaPrograma(m_dir.path());
    m_valida = true;
}

InstalacaoTeste::~InstalacaoTeste()
{
    DefinePastaPrograma(QString());
}

QString InstalacaoTeste::pasta() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString InstalacaoTeste::arquivo() const
{
    return m_arquivo;
}
