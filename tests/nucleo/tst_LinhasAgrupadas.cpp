// The program's grouping against the engine's GROUP BY on the same rows: the same groups,
// in the same order, with the same sums, whether the rows fit in memory or go through
// runs on disk; and the check that tells when the engine orders text by its bytes.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "siapc/LinhasAgrupadas.h"

#include <QtTest>

namespace {
// A row as text, column by column (a key's trailing blanks left out: the engine may give
// either of two values it groups as one, and every court field drops them).
QString linha(const fb::Leitura &ds)
{
    QStringList r;
    for (int i = 0; i < ds.colunas().size(); ++i) {
        const fb::ColunaBruta b = ds.bruta(i);
        switch (b.tipo) {
        case fb::ColunaBruta::Nula:
            r << QStringLiteral("<nulo>");
            break;
        case fb::ColunaBruta::Inteiro:
            r << QStringLiteral("%1e-%2").arg(b.inteiro).arg(b.escala);
            break;
        case fb::ColunaBruta::Data:
            r << QStringLiteral("%1-%2-%3").arg(b.ano).arg(b.mes).arg(b.dia);
            break;
        case fb::ColunaBruta::Texto: {
            QByteArray t(b.bytes, b.tamanho);
            while (t.endsWith(' '))
                t.chop(1);
            r << QString::fromLatin1(t.toHex());
            break;
        }
        default:
            r << QStringLiteral("<outro>");
        }
    }
    return r.join(QLatin1Char('|'));
}
} // namespace

class TestLinhasAgrupadas : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { BANCO_TESTE_INIT(""); }
    void cleanup() { BANCO_TESTE_CLEANUP(); }

    // Keys of every kind with nulls, blanks at the end, bytes below the blank and above
    // 127, negative numbers and repeated groups; `limite` 1 puts every row in a run of its
    // own on disk, read back through the smallest buffer; `repete` makes the texts longer
    // than that buffer.
    void comoOMotor_data()
    {
        QTest::addColumn<qint64>("limite");
        QTest::addColumn<int>("repete");
        QTest::newRow("em memória") << qint64(1 << 20) << 1;
        QTest::newRow("um lote por linha") << qint64(1) << 1;
        QTest::newRow("lotes de algumas linhas") << qint64(200) << 1;
        QTest::newRow("linhas maiores que o buffer de leitura") << qint64(1) << 8000;
        QTest::newRow("linhas longas em lotes") << qint64(100000) << 8000;
    }
    void comoOMotor()
    {
        QFETCH(qint64, limite);
        QFETCH(int, repete);
        fb::Conexao &c = dm->Conexao;
        c.executa(QStringLiteral("create table T (K1 integer, K2 date, K3 varchar(30000), K4 char(3), K5 numeric(9,2), "
                                 "V numeric(14,2))"));
        c.commit();
        const QStringList textos{QString(), QString(), QStringLiteral("a"), QStringLiteral("a  "),
                                 QStringLiteral("a") + QChar(1), QStringLiteral("ab"), QStringLiteral("é"),
                                 QStringLiteral("Z"), QStringLiteral(" a"), QStringLiteral("a b"),
                                 QStringLiteral("a") + QChar(0xff), QStringLiteral("a\t"), QStringLiteral("")};
        const QList<QVariant> inteiros{QVariant(), 0, -5, 7, 7, 2147483647, -2147483647};
        int n = 0;
        for (int i = 0; i < 140; ++i) {
            const QVariant k1 = inteiros.at(i % inteiros.size());
            const QVariant k2 = (i % 4 == 0) ? QVariant() : QVariant(QDate(2015 + i % 3, 1 + i % 12, 1 + i % 28));
            const QString t = textos.at((i * 7) % textos.size());
            const QVariant k3 = t.isNull() ? QVariant() : QVariant(t.repeated(repete));
            const QVariant k4 = (i % 5 == 0) ? QVariant() : QVariant(QStringLiteral("%1").arg(QChar(u'x' + i % 3)));
            const QVariant k5 = (i % 6 == 0) ? QVariant() : QVariant(QStringLiteral("%1.5").arg(i % 4 - 2));
            const QVariant v = (i % 9 == 0) ? QVariant() : QVariant(QStringLiteral("%1.25").arg(i * 37 % 101 - 50));
            c.executa(QStringLiteral("insert into T values (?, ?, ?, ?, ?, ?)"), {k1, k2, k3, k4, k5, v});
            ++n;
        }
        c.commit();
        QStringList motor;
        {
            fb::Consulta ds(c);
            ds.abre(QStringLiteral("select K1, K2, K3, K4, K5, sum(V) as V from T group by 1, 2, 3, 4, 5"));
            for (; !ds.fim(); ds.proxima())
                motor << linha(ds);
        }
        QStringList programa;
        int lotes = 0;
        {
            fb::Consulta ds(c);
            ds.abre(QStringLiteral("select K1, K2, K3, K4, K5, V from T"));
            LinhasAgrupadas grupos(5, 5, limite);
            QVERIFY(grupos.le(ds));
            QCOMPARE(grupos.colunas(), (QStringList{"K1", "K2", "K3", "K4", "K5", "V"}));
            for (; !grupos.fim(); grupos.proxima())
                programa << linha(grupos);
            lotes = grupos.lotesGravados();
        }
        QCOMPARE(programa.size(), motor.size());
        for (int i = 0; i < motor.size(); ++i)
            QVERIFY2(programa.at(i) == motor.at(i),
                     qPrintable(QStringLiteral("grupo %1: %2 em vez de %3").arg(i).arg(programa.at(i), motor.at(i))));
        QVERIFY(limite >= (1 << 20) ? lotes == 0 : lotes > 1);
    }

    void semLinhas()
    {
        fb::Consulta ds(dm->Conexao);
        ds.abre(QStringLiteral("select RDB$RELATION_ID, RDB$RELATION_ID as S from RDB$DATABASE where 1 = 0"));
        LinhasAgrupadas grupos(1, 1);
        QVERIFY(grupos.le(ds));
        QVERIFY(grupos.fim());
        QVERIFY(grupos.vazia());
    }

    // What the program does not order as the engine is left to it: a floating-point
    // number, a NUL byte in a key's text.
    void naoOrdena_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("ponto flutuante") << "select cast(1.5 as double precision) as K, 1 as V from RDB$DATABASE";
        QTest::newRow("byte nulo") << "select ascii_char(0) as K, 1 as V from RDB$DATABASE";
    }
    void naoOrdena()
    {
        QFETCH(QString, sql);
        fb::Consulta ds(dm->Conexao);
        ds.abre(sql);
        LinhasAgrupadas grupos(1, 1);
        QVERIFY(!grupos.le(ds));
    }

    void ordemBinaria_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<bool>("binaria");
        // The settlements' columns as the schema makes them.
        QTest::newRow("as da liquidação") << ""
                                          << QStringList{"VIEWLIQ.PRODU", "NOTA.SERIE", "DESPES.ANO_RESTO"} << true;
        QTest::newRow("de tabela") << "" << QStringList{"DESLIQ.PRODU"} << true;
        QTest::newRow("colação de idioma")
            << "create table C (T varchar(10) character set WIN1252 collate WIN_PTBR)" << QStringList{"C.T"} << false;
        QTest::newRow("visão sobre colação de idioma")
            << "create table C (T varchar(10) character set WIN1252 collate PXW_INTL);"
               "create view VC (T) as select T from C"
            << QStringList{"VC.T"} << false;
        QTest::newRow("outro conjunto de caracteres")
            << "create table C (T varchar(10) character set ISO8859_1)" << QStringList{"C.T"} << false;
        QTest::newRow("UTF8") << "create table C (T varchar(10) character set UTF8)" << QStringList{"C.T"} << false;
        QTest::newRow("NONE") << "create table C (T varchar(10) character set NONE)" << QStringList{"C.T"} << true;
        QTest::newRow("expressão de visão")
            << "create view VC (T) as select upper(PRODU) from DESLIQ" << QStringList{"VC.T"} << false;
        QTest::newRow("coluna que não existe") << "" << QStringList{"DESLIQ.NADA"} << false;
        QTest::newRow("uma de duas") << "create table C (T varchar(10) collate WIN_PTBR)"
                                     << QStringList{"NOTA.SERIE", "C.T"} << false;
    }
    void ordemBinaria()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, colunas);
        QFETCH(bool, binaria);
        fb::Conexao &c = dm->Conexao;
        for (const QString &comando : sql.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            c.executa(comando);
        c.commit();
        QCOMPARE(OrdemBinaria(c, colunas, QStringLiteral("WIN1252")), binaria);
        // An attachment in another set receives other bytes.
        if (binaria && colunas.first() != QLatin1String("C.T"))
            QVERIFY(!OrdemBinaria(c, colunas, QStringLiteral("ISO8859_1")));
    }
};

QTEST_GUILESS_MAIN(TestLinhasAgrupadas)
#include "tst_LinhasAgrupadas.moc"
