// The history of deliveries as a user meets it: radiv-cli siapc on the demo records each
// delivery, radiv-cli entregas lists them and radiv-cli compara says what changed in the
// periods already delivered. One demo for the whole class; the functions run in order,
// each delivery building on the one before.
#include "banco/BaseDados.h"
#include "texto/Decimal.h"
#include "texto/FormatosExibicao.h"
#include "texto/configuracao.h"
#include "demo/InstalacaoDemo.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestComandoHistorico : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_demo;
    QString m_saida;
    // The changes made after the first delivery, as the comparison must show them.
    QStringList m_esperadas;
    // Key of the commitment inserted in March, kept so the test can check that the comparison
    // leaves it out while EMPENHO.txt has it.
    QString m_chaveMarco;

    struct Resultado {
        // Stays -1 when the program timed out or crashed, so a check against a real exit code
        // fails instead of passing by accident.
        int codigo = -1;
        QString saida;
        QString erros;
    };
    Resultado cli(const QStringList &args) const
    {
        QProcess p;
        p.start(QStringLiteral(RADIV_CLI), QStringList{QStringLiteral("--instalacao"), m_demo} + args);
        // Three minutes at most; past that the default Resultado is returned and the QProcess
        // destructor kills the child.
        if (!p.waitForFinished(180000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }
    // Each call writes to the same m_saida, so a later delivery replaces the files of the earlier
    // one there; only the history keeps both.
    Resultado siapc(int bimestre, const QStringList &mais = {}) const
    {
        return cli(QStringList{QStringLiteral("siapc"), QStringLiteral("--bimestre"), QString::number(bimestre),
                               QStringLiteral("--entidade"), QStringLiteral("1"), QStringLiteral("--saida"), m_saida,
                               QStringLiteral("--anterior"), m_demo + QStringLiteral("/anterior")}
                   + mais);
    }
    QString pastaHistorico() const { return m_demo + QStringLiteral("/ARQ2026/RADIV_HISTORICO"); }
    // The deliveries' numbers as radiv-cli entregas lists them.
    QStringList numeros() const
    {
        const Resultado r = cli({QStringLiteral("entregas")});
        QStringList n;
        // Delivery lines are recognised by their three-space indent and the number is their first
        // word: "   3  ..." yields "3". Other lines, such as the one naming the history folder,
        // are skipped. The listing's order is kept, newest first.
        for (const QString &l : r.saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (l.startsWith(QLatin1String("   ")))
                n << l.trimmed().section(QLatin1Char(' '), 0, 0);
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = m_dir.filePath(QStringLiteral("demo"));
        // The installation is created once for the class. Later functions count on the data
        // changes and delivery numbers left by earlier ones, so running one function alone or
        // reordering them breaks the expectations.
        demo::CriaInstalacaoDemo({m_demo, 2026, 1});
        m_saida = m_demo + QStringLiteral("/saida/siapc");
    }

    void primeiraEntrega()
    {
        const Resultado r = siapc(1);
        QCOMPARE(r.codigo, 0);
        QVERIFY2(r.erros.contains(QStringLiteral("Entrega 1 registrada no histórico do exercício.")), qPrintable(r.erros));
        // The run's lines stay as they were: the outcome is the last one.
        QVERIFY(r.saida.trimmed().endsWith(QStringLiteral("Arquivos Gerados Com Sucesso!")));
        QCOMPARE(numeros(), QStringList{QStringLiteral("1")});
        QVERIFY(QFile::exists(pastaHistorico() + QStringLiteral("/entregas.db")));
        QVERIFY(QFile::exists(pastaHistorico() + QStringLiteral("/entrega-000001/EMPENHO.txt.gz")));
    }

    // January and February changed after the first bimester was delivered, and March
    // brought a new commitment.
    void mudancasNosMesesEntregues()
    {
        {
            // ParametrosInstalacao() looks the database up through the program folder, so this
            // process must be pointed at the demo before connecting.
            DefinePastaPrograma(m_demo);
            fb::Conexao c;
            c.abre(ParametrosInstalacao());
            const QString doEmpenho = QStringLiteral(
                " FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = 1 AND B.EXTRA = 'N'"
                " AND (A.REFORCO IS NULL OR A.REFORCO <> 'S') AND A.VADEM > 0 ");
            // An amount: a January commitment, the only line of its number.
            fb::Consulta q(c);
            // The NOT EXISTS keeps out numbers shared by several rows, so that raising one amount
            // changes one record and the expected list stays at a single EMPENHO line.
            q.abre(QStringLiteral("SELECT FIRST 1 A.PKEMP, A.NEMPG, A.DATAE, A.VADEM") + doEmpenho
                   + QStringLiteral("AND A.DATAE BETWEEN '2026-01-01' AND '2026-01-31' AND NOT EXISTS (SELECT 1 FROM"
                                    " DESPES X WHERE X.NEMPG = A.NEMPG AND X.PKEMP <> A.PKEMP) ORDER BY A.PKEMP"));
            QVERIFY(!q.fim());
            const qint64 pkemp = q.inteiro(QStringLiteral("PKEMP"));
            // The comparison's key is the year and the number padded to six digits: commitment 42
            // becomes "2026/000042".
            const QString empenho = QStringLiteral("2026/%1").arg(q.inteiro(QStringLiteral("NEMPG")), 6, 10, QLatin1Char('0'));
            const QDate data = q.data(QStringLiteral("DATAE"));
            const Decimal valor = q.decimal(QStringLiteral("VADEM"));
            q.fecha();
            c.executa(QStringLiteral("UPDATE DESPES SET VADEM = VADEM + 50 WHERE PKEMP = ?"), {pkemp});
            // Decimal(5000, 2) is 50.00, the same amount the UPDATE adds. The expected line holds
            // file, situation, key, field, old value and new value, the CSV's columns without its
            // two line numbers.
            m_esperadas << QStringLiteral("EMPENHO.txt;alterado;%1 de %2;valor;%3;%4")
                               .arg(empenho, FormataData(data), FormataValor(valor),
                                    FormataValor(valor + Decimal(5000, 2)));

            // A date and a deleted settlement: February and January settlements of one
            // row each, without payments.
            const QString liquidacao = QStringLiteral(
                "SELECT FIRST 1 L.ID, L.NUMSUB, L.DATAE, P.NEMPG, (SELECT MAX(N.NOTA) FROM NOTA N WHERE N.PKEMP = L.PKEMP"
                " AND N.NUMSUB = L.NUMSUB) AS NOTA FROM DESLIQ L INNER JOIN DESPES P ON P.PKEMP = L.PKEMP"
                " INNER JOIN DESDIS B ON B.FICHA = P.FICHA WHERE B.EMPRESA = 1 AND B.EXTRA = 'N' AND L.VADEM > 0"
                " AND (P.REFORCO IS NULL OR P.REFORCO <> 'S') AND P.PKEMP <> %1 AND L.DATAE BETWEEN '%2' AND '%3'"
                " AND NOT EXISTS (SELECT 1 FROM DESLIQ Y WHERE Y.PKEMP = L.PKEMP AND Y.NUMSUB = L.NUMSUB AND Y.ID <> L.ID)"
                " AND NOT EXISTS (SELECT 1 FROM RATEIO_PAGAMENTO R WHERE R.PKEMP = L.PKEMP AND R.NUMSUB = L.NUMSUB)"
                " AND (SELECT COUNT(*) FROM NOTA N WHERE N.PKEMP = L.PKEMP AND N.NUMSUB = L.NUMSUB) <= 1"
                " ORDER BY L.ID");
            // The first arg fills %1 with the commitment already altered, so the two changes
            // cannot fall on the same one; the second fills the date range. The range stops on 20
            // February because the date moves three days: at the latest it becomes 23 February,
            // still inside the delivered period.
            q.abre(liquidacao.arg(pkemp).arg(QStringLiteral("2026-02-01"), QStringLiteral("2026-02-20")));
            QVERIFY(!q.fim());
            const qint64 redatada = q.inteiro(QStringLiteral("ID"));
            const QDate antes = q.data(QStringLiteral("DATAE"));
            // The settlement, and its invoice when it has one.
            const auto chave = [&q]() {
                // The lambda reads whatever row q is on, so it has to be called before q.fecha().
                // A zero nota leaves the suffix out, giving for example "2026/000042 nº 1".
                const qint64 nota = q.inteiro(QStringLiteral("NOTA"));
                return QStringLiteral("2026/%1 nº %2%3")
                    .arg(q.inteiro(QStringLiteral("NEMPG")), 6, 10, QLatin1Char('0'))
                    .arg(q.inteiro(QStringLiteral("NUMSUB")))
                    .arg(nota ? QStringLiteral(" nota %1").arg(nota) : QString());
            };
            m_esperadas << QStringLiteral("LIQUIDAC.txt;alterado;%1;data;%2;%3")
                               .arg(chave(), FormataData(antes), FormataData(antes.addDays(3)));
            q.fecha();
            c.executa(QStringLiteral("UPDATE DESLIQ SET DATAE = DATAE + 3 WHERE ID = ?"), {redatada});
            // Searching January this time cannot return the settlement just redated, which lies in
            // February.
            q.abre(liquidacao.arg(pkemp).arg(QStringLiteral("2026-01-01"), QStringLiteral("2026-01-31")));
            QVERIFY(!q.fim());
            const qint64 apagada = q.inteiro(QStringLiteral("ID"));
            // A deleted record has no field, old value or new value to show, hence the three empty
            // columns at the end.
            m_esperadas << QStringLiteral("LIQUIDAC.txt;excluido;%1;;;").arg(chave());
            q.fecha();
            c.executa(QStringLiteral("DELETE FROM DESLIQ WHERE ID = ?"), {apagada});

            // A new commitment dated in March: a copy of the first one under new numbers.
            q.abre(QStringLiteral("SELECT MAX(PKEMP) + 1 AS PK, MAX(NEMPG) + 1 AS NE FROM DESPES"));
            // One above the current maximum for both numbers, so the copied commitment collides
            // with no existing row.
            const qint64 pk = q.inteiro(QStringLiteral("PK")), ne = q.inteiro(QStringLiteral("NE"));
            q.fecha();
            m_chaveMarco = QStringLiteral("2026/%1").arg(ne, 6, 10, QLatin1Char('0'));
            c.executa(QStringLiteral(
                          "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, EMPRESA, DATAE, VADEM, CODIF, PRODU, REFORCO, CATEC,"
                          " CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, VINGRUPO, VINCODIGO, FRC,"
                          " CPECULIAR) SELECT ?, ?, FICHA, EMPRESA, '2026-03-10', 10, CODIF, PRODU, REFORCO, CATEC,"
                          " CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, SUBDESDOBRO, VINGRUPO, VINCODIGO, FRC,"
                          " CPECULIAR FROM DESPES WHERE PKEMP = ?"),
                      {pk, ne, pkemp});
            // Closed before siapc(2), which opens the same database from another process.
            c.fecha();
        }
        // The second bimester runs to the end of April and so takes in the March commitment, while
        // the comparison with delivery 1 stops at 28/02/2026.
        const Resultado r = siapc(2);
        QCOMPARE(r.codigo, 0);
        // The run tells the changes at once, as warnings.
        QVERIFY2(r.erros.contains(QStringLiteral("já enviado na entrega de %1, mudou: valor ")
                                      .arg(FormataData(QDate::currentDate()))),
                 qPrintable(r.erros));
        QVERIFY(r.erros.contains(QStringLiteral("Comparada com a entrega 1 de")));

        const QString csv = m_dir.filePath(QStringLiteral("mudancas.csv"));
        const Resultado c = cli({QStringLiteral("compara"), QStringLiteral("1"), QStringLiteral("2"),
                                 QStringLiteral("--csv"), csv});
        // Exit code 1 means differences were found, not that the command failed; a comparison
        // without differences returns 0, as entregaComElaMesma checks.
        QCOMPARE(c.codigo, 1);
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QVERIFY(!linhas.isEmpty());
        // Drops the heading line, leaving only changes.
        linhas.removeFirst();
        // arquivo;situacao;chave;linha_anterior;linha_nova;campo;anterior;novo, the lines dropped
        QStringList semLinhas;
        // Columns 3 and 4 are line numbers, which depend on the rest of the file.
        // "F;alterado;K;10;12;valor;1;2" becomes "F;alterado;K;valor;1;2".
        for (const QString &l : std::as_const(linhas)) {
            const QStringList p = l.split(QLatin1Char(';'));
            semLinhas << (p.mid(0, 3) + p.mid(5)).join(QLatin1Char(';'));
        }
        QStringList esperadas = m_esperadas;
        // Sorting both sides takes the report's order out of the test. Comparing the joined text
        // still demands an exact match, so one change too many fails as surely as one missing.
        semLinhas.sort();
        esperadas.sort();
        QCOMPARE(semLinhas.join(QLatin1Char('\n')), esperadas.join(QLatin1Char('\n')));
        // The March commitment must not be reported as a change, yet the next check requires it in
        // the exported file. There the key has no slash and three leading zeros: "2026/001234" is
        // searched as "0002026001234".
        QVERIFY(!c.saida.contains(m_chaveMarco));
        QFile empenho(m_saida + QStringLiteral("/EMPENHO.txt"));
        QVERIFY(empenho.open(QIODevice::ReadOnly));
        QVERIFY(empenho.readAll().contains(QStringLiteral("000%1").arg(m_chaveMarco).remove(QLatin1Char('/')).toLatin1()));
        // Every EMPENHO record of the second delivery beyond the first's is new movement.
        const QRegularExpression contagem(
            QStringLiteral("^EMPENHO\\.txt: (1 alterado, 0 incluídos, 0 excluídos) \\((\\d[\\d.]*) → (\\d[\\d.]*) registros\\); "
                           "(\\d[\\d.]*) de movimento novo \\(após 28/02/2026\\)$"),
            QRegularExpression::MultilineOption);
        const QRegularExpressionMatch m = contagem.match(c.saida);
        QVERIFY2(m.hasMatch(), qPrintable(c.saida));
        // Captures 2, 3 and 4 are the old count, the new count and the new movement, with
        // thousands dots removed before conversion. With nothing included or excluded, growth must
        // equal new movement: 1.200 → 1.350 records requires 150.
        const auto n = [&](int i) { return m.captured(i).remove(QLatin1Char('.')).toLongLong(); };
        QCOMPARE(n(4), n(3) - n(2));
    }

    void entregaComElaMesma()
    {
        const Resultado r = cli({QStringLiteral("compara"), QStringLiteral("2"), QStringLiteral("2")});
        QCOMPARE(r.codigo, 0);
        QVERIFY(r.saida.contains(QStringLiteral("Nenhuma mudança nos períodos já entregues.")));
        // The folder the delivery was written to, against its copies in the history.
        const Resultado p = cli({QStringLiteral("compara"), m_saida, QStringLiteral("2")});
        // Holds only while m_saida still contains delivery 2, so this must run before any other
        // siapc() call.
        QCOMPARE(p.codigo, 0);
    }

    // The second run into the same folder removed the first's court files; the history
    // keeps them: the copies of delivery 1 are still there and still compare.
    void historicoSobreviveASegundaExecucao()
    {
        QVERIFY(QFile::exists(pastaHistorico() + QStringLiteral("/entrega-000001/EMPENHO.txt.gz")));
        const Resultado r = cli({QStringLiteral("compara"), QStringLiteral("1"), QStringLiteral("1")});
        QCOMPARE(r.codigo, 0);
        // Delivery 1 is compared with itself after its files in m_saida were replaced, so the
        // result can only come from the stored copies.
        QVERIFY(r.saida.contains(QStringLiteral("EMPENHO.txt: 0 alterados")));
        const Resultado l = cli({QStringLiteral("entregas")});
        QCOMPARE(l.codigo, 0);
        QVERIFY(l.saida.contains(QStringLiteral("Histórico: ")));
    }

    void entregaComErrosRegistrada()
    {
        {
            // Points this process at the demo again; the connection is closed before the next run
            // for the same reason as in mudancasNosMesesEntregues.
            DefinePastaPrograma(m_demo);
            fb::Conexao conexao;
            conexao.abre(ParametrosInstalacao());
            // A settlement of the year before: the check finds a date out of the period.
            conexao.executa(QStringLiteral(
                "UPDATE DESLIQ SET DATAE = '2025-12-15' WHERE ID = (SELECT FIRST 1 L.ID FROM DESLIQ L INNER JOIN"
                " DESPES P ON P.PKEMP = L.PKEMP INNER JOIN DESDIS B ON B.FICHA = P.FICHA WHERE B.EMPRESA = 1"
                " AND B.EXTRA = 'N' AND L.VADEM > 0 ORDER BY L.ID)"));
            conexao.fecha();
        }
        const Resultado r = siapc(2);
        // Code 5 reports errors found by the check. The delivery is recorded all the same, and the
        // listing marks it.
        QCOMPARE(r.codigo, 5);
        QVERIFY2(r.erros.contains(QStringLiteral("Entrega 3 registrada")), qPrintable(r.erros));
        const Resultado l = cli({QStringLiteral("entregas")});
        // The newest delivery comes first in the listing, so the one just made is on the top line.
        const QString primeira = l.saida.section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(primeira.startsWith(QStringLiteral("   3  ")) && primeira.contains(QStringLiteral("com erros na verificação")),
                 qPrintable(primeira));
    }

    // LICITACON up to June, then up to December: what the second half of the year brought
    // (contracts signed later, the bidders of later tenders) is new movement, not a change.
    void licitaconDeUmSemestreAoAno()
    {
        const QString saida = m_demo + QStringLiteral("/saida/licitacon");
        // The two runs differ only in the end date and leave two consecutive deliveries.
        for (const char *fim : {"30/06/2026", "31/12/2026"}) {
            const Resultado r = cli({QStringLiteral("licitacon"), QStringLiteral("--entidade"), QStringLiteral("1"),
                                     QStringLiteral("--saida"), saida, QStringLiteral("--fim"), QString::fromLatin1(fim),
                                     QStringLiteral("--sem-verificacao")});
            QCOMPARE(r.codigo, 0);
        }
        // value(0) is the December run and the number before it the June one: if the newest is 5,
        // this compares 4 with 5. Taking the number from the listing spares a fixed one here.
        const QString n = numeros().value(0);
        const Resultado c = cli({QStringLiteral("compara"), QString::number(n.toInt() - 1), n});
        QVERIFY2(c.codigo == 0, qPrintable(c.saida));
        // Record counts may be any number, but the three change counts must be zero and the
        // cut-off date must be the June run's end.
        QVERIFY(c.saida.contains(QRegularExpression(
            QStringLiteral("^CONTRATO\\.txt: 0 alterados, 0 incluídos, 0 excluídos \\(\\d+ → \\d+ registros\\); \\d+ de "
                           "movimento novo \\(após 30/06/2026\\)$"),
            QRegularExpression::MultilineOption)));
        QVERIFY(c.saida.contains(QStringLiteral("\nITEM_CON.txt: 0 alterados, 0 incluídos, 0 excluídos")));
    }

    void historicoDesligado_data()
    {
        QTest::addColumn<QStringList>("mais");
        QTest::addColumn<bool>("ini");
        // The history can be switched off by option or by setting. Both rows skip the check, since
        // the settlement backdated in entregaComErrosRegistrada stays in the database and an error
        // found there would hide the expected exit code 0.
        QTest::newRow("--sem-historico") << QStringList{QStringLiteral("--sem-historico"), QStringLiteral("--sem-verificacao")} << false;
        QTest::newRow("HISTORICO=N") << QStringList{QStringLiteral("--sem-verificacao")} << true;
    }
    void historicoDesligado()
    {
        QFETCH(QStringList, mais);
        QFETCH(bool, ini);
        const QString param = m_demo + QStringLiteral("/ARQ2026/TCERSPARAM.ini");
        if (ini) {
            DefinePastaPrograma(m_demo);
            QVERIFY(IniParametros().grava(QStringLiteral("TCERS"), QStringLiteral("HISTORICO"), QStringLiteral("N")));
        }
        const QStringList antes = numeros();
        const Resultado r = siapc(1, mais);
        // The setting is cleared before the results are checked: a failing QCOMPARE leaves the
        // function at once and would otherwise keep the history off for whatever runs next.
        if (ini)
            QVERIFY(IniParametros().grava(QStringLiteral("TCERS"), QStringLiteral("HISTORICO"), QString()));
        QCOMPARE(r.codigo, 0);
        QVERIFY(!r.erros.contains(QStringLiteral("registrada")));
        // The list must be the same as before the run, which also catches a delivery recorded
        // without its message.
        QCOMPARE(numeros(), antes);
    }

    void usoErrado_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("codigo");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("sem entrega") << QStringList{"compara"} << 2 << "Informe a entrega anterior";
        // 99 is far above the number of deliveries this class makes, so it stays nonexistent if a
        // few more are added.
        QTest::newRow("entrega inexistente") << QStringList{"compara", "99", "1"} << 2 << "Não há a entrega 99";
        QTest::newRow("nem entrega nem pasta") << QStringList{"compara", "1", "/nao/existe"} << 2 << "Nem entrega nem pasta";
        QTest::newRow("três") << QStringList{"compara", "1", "2", "3"} << 2 << "Argumento inesperado: 3";
        QTest::newRow("entregas com argumento") << QStringList{"entregas", "x"} << 2 << "Argumento inesperado: x";
    }
    void usoErrado()
    {
        QFETCH(QStringList, args);
        QFETCH(int, codigo);
        QFETCH(QString, mensagem);
        // cli() puts --instalacao before the arguments, so these rows also have the option ahead
        // of the command.
        const Resultado r = cli(args);
        QCOMPARE(r.codigo, codigo);
        QVERIFY2(r.erros.contains(mensagem), qPrintable(r.erros));
    }
};

QTEST_GUILESS_MAIN(TestComandoHistorico)
#include "tst_ComandoHistorico.moc"
