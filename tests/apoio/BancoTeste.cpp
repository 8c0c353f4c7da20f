/*
 * Gives a test its own copy of the template database, in a temporary folder that is removed with
 * the object. The constructor copies and connects, throwing on failure; iniciaAtual and cria turn
 * those exceptions into text the macros can fail with. Scripts reach the copy through conexao(),
 * which picks the shared `dm` connection or one the object owns. g_atual keeps the copy of the
 * init/cleanup pair between calls.
 */
#include "BancoTeste.h"

#include "banco/BaseDados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
std::unique_ptr<BancoTeste> g_atual;

QString pastaTemporaria()
{
    // An unset variable and an empty one both fall back to the build folder. Only the copies move
    // with it: modelo() keeps its fixed path.
    QString base = qEnvironmentVariable("RADIV_DIR_TESTE_TMP");
    if (base.isEmpty())
        base = QStringLiteral(RADIV_DIR_BUILD_TESTES "/tmp");
    QDir().mkpath(base);
    return base;
}

// A fixture by its name: as given when it exists, else beside the test source, in
// its fixtures/ folder, or under tests/.
QString localizaFixture(const QString &caminho, const QString &arquivoFonte)
{
    // A relative name that exists from the process's current folder wins over a file of the same
    // name beside the test.
    if (QFileInfo(caminho).isAbsolute() || QFileInfo::exists(caminho))
        return caminho;
    QStringList candidatos;
    if (!arquivoFonte.isEmpty()) {
        const QDir dir = QFileInfo(arquivoFonte).absoluteDir();
        candidatos << dir.filePath(caminho) << dir.filePath(QStringLiteral("fixtures/") + caminho);
    }
    candidatos << QDir(QStringLiteral(RADIV_DIR_TESTES)).filePath(caminho);
    for (const QString &c : candidatos)
        if (QFileInfo::exists(c))
            return c;
    // Nothing matched: the name goes back unchanged, so executaArquivo fails to open it and
    // reports it as it was asked for.
    return caminho;
}
} // namespace

BancoTeste::BancoTeste(bool conectaDm)
    : m_pasta(pastaTemporaria() + QStringLiteral("/banco-XXXXXX"))
{
    if (!QFileInfo::exists(modelo()))
        throw fb::ErroBanco(QStringLiteral("Banco modelo dos testes ausente: %1 (é criado pelo teste "
                                           "cria_modelo; rode os testes pelo ctest)")
                                .arg(modelo()),
                            {});
    if (!m_pasta.isValid())
        throw fb::ErroBanco(QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(m_pasta.errorString()),
                            {});
    m_arquivo = m_pasta.filePath(QStringLiteral("teste.fdb"));
    if (!QFile::copy(modelo(), m_arquivo))
        throw fb::ErroBanco(QStringLiteral("Não foi possível copiar o banco modelo para %1").arg(m_arquivo), {});
    if (conectaDm) {
        if (!dm)
            new Tdm; // becomes `dm`; lives until the test program ends
        dm->ConectaEm(parametros());
        // Set only once ConectaEm has returned, since conexao() and fechaConexoes() rely on it to
        // use `dm`.
        m_dm = true;
    }
}

BancoTeste::~BancoTeste()
{
    // This body runs before the members are destroyed, so the connections are closed by the time
    // m_pasta deletes the folder holding the file.
    fechaConexoes();
}

QString BancoTeste::arquivo() const
{
    return m_arquivo;
}

QString BancoTeste::pasta() const
{
    return m_pasta.path();
}

fb::ParametrosConexao BancoTeste::parametros() const
{
    fb::ParametrosConexao p;
    p.banco = m_arquivo;
    p.usuario = usuario();
    p.charset = QStringLiteral("WIN1252");
    return p;
}

fb::Conexao &BancoTeste::conexao()
{
    if (m_dm && dm)
        return dm->Conexao;
    if (!m_conexao)
        m_conexao = std::make_unique<fb::Conexao>();
    // Opens again after fechaConexoes(), so a test can release the file and go on. The `dm` branch
    // returns its connection as it stands, even closed.
    if (!m_conexao->aberta())
        m_conexao->abre(parametros());
    return *m_conexao;
}

void BancoTeste::executa(const QString &script)
{
    conexao().executaScript(script);
}

void BancoTeste::executaArquivo(const QString &caminho, const QString &arquivoFonte)
{
    const QString arquivo = localizaFixture(caminho, arquivoFonte);
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw fb::ErroBanco(QStringLiteral("Fixture não encontrada: %1").arg(arquivo), {});
    try {
        executa(QString::fromUtf8(f.readAll()));
    } catch (const fb::ErroBanco &e) {
        // Only the text gains the file name; the codes and the sqlcode pass through for callers
        // that test them.
        throw fb::ErroBanco(QStringLiteral("%1: %2").arg(arquivo, e.mensagem()), e.codigos(), e.sqlcode());
    }
}

void BancoTeste::fechaConexoes()
{
    if (m_conexao)
        m_conexao->fecha();
    // `dm` is shared and may have moved to another copy since; comparing the path keeps this
    // object from closing that one's connection.
    if (m_dm && dm && dm->Conexao.aberta() && dm->Conexao.parametros().banco == m_arquivo)
        dm->Conexao.fecha();
}

QString BancoTeste::modelo()
{
    return QStringLiteral(RADIV_DIR_BUILD_TESTES "/tmp/modelo.fdb");
}

QString BancoTeste::usuario()
{
    return QStringLiteral("DBUSRZ08");
}

BancoTeste *BancoTeste::atual()
{
    return g_atual.get();
}

QString BancoTeste::iniciaAtual(const QString &fixture, const QString &arquivoFonte)
{
    // The old copy goes first; otherwise it would be destroyed only after the new one was built
    // and connected.
    g_atual.reset();
    try {
        g_atual = std::make_unique<BancoTeste>();
        if (!fixture.isEmpty())
            g_atual->executaArquivo(fixture, arquivoFonte);
    } catch (const fb::ErroBanco &e) {
        return e.mensagem();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
    return {};
}

QString BancoTeste::cria(std::unique_ptr<BancoTeste> &destino, bool conectaDm)
{
    try {
        destino = std::make_unique<BancoTeste>(conectaDm);
    } catch (const fb::ErroBanco &e) {
        return e.mensagem();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    }
    return {};
}

void BancoTeste::encerraAtual()
{
    g_atual.reset();
}

fb::ParametrosConexao ParametrosTeste()
{
    // Needs `dm` to exist already, as it does after a BancoTeste made with conectaDm.
    return dm->Conexao.parametros();
}
