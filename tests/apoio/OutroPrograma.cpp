/*
 * Drives one isql process through its standard input and output: abre() starts it and proves it
 * works with a first query, and executa() writes a statement and reads until a marker comes back.
 */
#include "OutroPrograma.h"

#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {
const QString kIsql = QStringLiteral("isql-fb");
const QByteArray kMarca = "fim-da-resposta";
} // namespace

OutroPrograma::~OutroPrograma()
{
    // End of input makes isql quit by itself, releasing the database file before the object is
    // gone.
    if (m_isql.state() == QProcess::NotRunning)
        return;
    m_isql.closeWriteChannel();
    m_isql.waitForFinished(-1);
}

bool OutroPrograma::disponivel()
{
    return !QStandardPaths::findExecutable(kIsql).isEmpty();
}

bool OutroPrograma::abre(const QString &arquivo, bool compartilhado)
{
    QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
    if (!compartilhado)
        amb.remove(QStringLiteral("FIREBIRD"));
    m_isql.setProcessEnvironment(amb);
    // Errors share the stream with answers, so executa() returns them too.
    m_isql.setProcessChannelMode(QProcess::MergedChannels);
    m_isql.start(kIsql, {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), arquivo});
    if (!m_isql.waitForStarted(-1)) {
        m_erro = m_isql.errorString();
        return false;
    }
    const QString r = executa(QStringLiteral("select count(*) from rdb$database"));
    // The count over a one-row table must print 1, but an error text may also contain that digit,
    // hence the second test.
    if (!r.contains(QLatin1String("1")) || r.contains(QLatin1String("Statement failed"))) {
        m_erro = r;
        return false;
    }
    return true;
}

QString OutroPrograma::executa(const QString &sql)
{
    // A constant after the statement marks the end of its answer (isql flushes each one).
    m_isql.write(sql.toUtf8() + ";\nselect '" + kMarca + "' from rdb$database;\n");
    QByteArray saida;
    // An isql that exits early never sends the marker, so its state also ends the loop.
    while (!saida.contains(kMarca) && m_isql.state() == QProcess::Running)
        if (m_isql.waitForReadyRead(-1))
            saida += m_isql.readAll();
    saida += m_isql.readAll();
    return QString::fromUtf8(saida);
}
