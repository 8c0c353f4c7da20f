// The status row's columns of a written file: lines, date and size as the status list
// shows them, the same under any locale.
#include "banco/StatusArquivo.h"
#include "banco/funcoes.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

class TestStatusArquivo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linhasETamanho()
    {
        QTemporaryDir dir;
        const QString c = dir.filePath("EMPENHO.txt");
        QFile f(c);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(118, 'x') + "\r\nFINALIZADOR0000000000");
        f.close();
        QLocale::setDefault(QLocale::c());
        const StatusArquivo s = LeStatusArquivo(c);
        QLocale::setDefault(QLocale::system());
        QCOMPARE(s.linhas, 2);
        QCOMPARE(s.tamanho, QStringLiteral("0,14 KB"));
        QCOMPARE(s.data, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(s.caminho, c);
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, LeStatusArquivo(dir.filePath("NAOHA.txt")));
    }
};

QTEST_GUILESS_MAIN(TestStatusArquivo)
#include "tst_StatusArquivo.moc"
