// The PAD field kinds, header, trailer and shared codes: every SIAPC byte comes from these.
#include "texto/CodificacaoAnsi.h"
#include "siapc/CamposSiapc.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// Pins down the fixed-width fields that SIAPC lines are made of, each test comparing a field
// function's result with the exact characters expected. Amounts start as text and become Decimal
// through dec(), so no binary rounding enters before the code under test. Descriptions are checked
// twice, as text and as bytes, and the text version is the reference for the byte version. The
// later tests cover codes built from several values, then the header and trailer lines.
Decimal dec(const char *t)
{
    return Decimal::deTexto(QString::fromLatin1(t));
}
} // namespace

class TestCamposSiapc : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void codigo_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<int>("largura");
        QTest::addColumn<QString>("esperado");
        // Only the digits survive, here 123, and zeros fill the left up to the width.
        QTest::newRow("pontuação e letras") << "1.2-3A" << 5 << "00123";
        QTest::newRow("vazio") << "" << 3 << "000";
        // A code that is too long keeps its last digits, so the width holds at the cost of the
        // leading ones.
        QTest::newRow("longo perde a esquerda") << "1234567" << 5 << "34567";
        QTest::newRow("processo sem barra") << "00012316" << 20 << "00000000000000012316";
    }
    void codigo()
    {
        QFETCH(QString, valor);
        QFETCH(int, largura);
        QFETCH(QString, esperado);
        QCOMPARE(CampoCodigo(valor, largura), esperado);
    }

    void valores_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("valor13");
        QTest::addColumn<QString>("comSinal13");
        QTest::addColumn<QString>("sinal");
        QTest::newRow("positivo") << "1234.5" << "0000000123450" << "0000000123450" << "+";
        // The amount is written in cents: 1234.5 becomes 123450. CampoValor() drops the sign,
        // which CampoSinal() supplies separately; CampoValorComSinal() puts the minus in the first
        // of the 13 positions, leaving 12 for digits.
        QTest::newRow("negativo") << "-1234.5" << "0000000123450" << "-000000123450" << "-";
        QTest::newRow("zero") << "0.00" << "0000000000000" << "0000000000000" << "+";
        // The value has 14 digits in cents, 12345678901234, so the leading 1 is lost in a field of
        // 13.
        QTest::newRow("catorze dígitos") << "123456789012.34" << "2345678901234" << "2345678901234" << "+";
        // 10.005 is 1000.5 cents, and the half rounds up to 1001.
        QTest::newRow("terceira casa arredonda") << "10.005" << "0000000001001" << "0000000001001" << "+";
        // The sign comes from the value before rounding, so an amount that prints as zero still
        // carries its minus.
        QTest::newRow("negativo que arredonda a zero") << "-0.001" << "0000000000000" << "-000000000000" << "-";
    }
    void valores()
    {
        QFETCH(QString, valor);
        QFETCH(QString, valor13);
        QFETCH(QString, comSinal13);
        QFETCH(QString, sinal);
        const Decimal d = dec(valor.toLatin1().constData());
        QCOMPARE(CampoValor(d, 13), valor13);
        QCOMPARE(CampoValorComSinal(d, 13), comSinal13);
        QCOMPARE(CampoSinal(d), sinal);
    }

    void descricao_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("inicio");
        // Blanks and punctuation are removed rather than replaced, so the words run together in
        // upper case.
        QTest::newRow("traço, pontos e brancos") << "Compra de material - lote 2." << "COMPRADEMATERIALLOTE2";
        QTest::newRow("vazio") << "" << "NADA INFORMADO";
        // Nothing is left after cleaning, so the filler text applies just as for an empty value.
        // The filler keeps its own blank, because it doesn't go through the cleaning.
        QTest::newRow("só sinais") << " - . / " << "NADA INFORMADO";
        QTest::newRow("quebras de linha") << "linha 1\r\nlinha 2" << "LINHA1LINHA2";
        QTest::newRow("acentos") << "Manutenção elétrica" << "MANUTENCAOELETRICA";
    }
    void descricao()
    {
        QFETCH(QString, valor);
        QFETCH(QString, inicio);
        const QString d = CampoDescricao(valor, 400);
        // The size is checked before trimming because the trimmed comparison below can't notice
        // missing padding.
        QCOMPARE(d.size(), 400);
        QCOMPARE(d.trimmed(), inicio);
    }
    void descricaoLongaCortadaEm400()
    {
        const QString d = CampoDescricao(QString(450, QLatin1Char('a')), 400);
        QCOMPARE(d, QString(400, QLatin1Char('A')));
    }

    // The writers clean descriptions on the file's bytes: the same bytes as the text rule,
    // for every byte inside a text and at its ends, and on generated texts (a fixed seed).
    void descricaoEmBytesComoEmTexto()
    {
        QList<QByteArray> textos;
        for (int b = 0; b < 256; ++b) {
            const QByteArray c(1, char(b));
            // Places each byte alone, in the middle and at both ends, then in texts longer than
            // 400. The last one has 401 bytes, so if the middle byte is kept, the cut at 400 falls
            // just before the final b.
            textos << c << "x" + c + "y" << c + "abc" + c << QByteArray(450, char(b)) << "a" + QByteArray(399, char(b)) + "b";
        }
        const QByteArray alfabeto("aZ9 '\"\\/\r\n\t\x01-`\xB4\x96_.\xE7\xC7\xE3\xC9\xF1\xFF\xDD\xBA\xAA\x80\x81\x8A\xA0x");
        // The fixed seed makes a failing text come back in the next run.
        QRandomGenerator r(20261213);
        for (int i = 0; i < 2000; ++i) {
            QByteArray t;
            // The upper bound is exclusive: the first 1900 texts have 0 to 39 bytes, the last 100
            // have up to 599 and so can exceed even the largest width tried.
            const int n = r.bounded(0, i < 1900 ? 40 : 600);
            for (int k = 0; k < n; ++k)
                t += alfabeto.at(r.bounded(int(alfabeto.size())));
            textos << t;
        }
        for (const QByteArray &t : textos)
            for (const int n : {400, 10, 500}) {
                // The field is appended to what the buffer already holds; the prefix shows that
                // earlier bytes of a line survive.
                QByteArray saida("antes");
                CampoDescricaoAnsi(saida, t, n);
                // The expected bytes take the long way: decode, apply the text rule, encode again.
                const QByteArray esperado = "antes" + ParaAnsi(CampoDescricao(DeAnsi(t), n));
                if (saida != esperado)
                    QFAIL(qPrintable(QStringLiteral("%1 em %2: %3 em vez de %4")
                                         .arg(QString::fromLatin1(t.toHex()), QString::number(n),
                                              QString::fromLatin1(saida.toHex()), QString::fromLatin1(esperado.toHex()))));
            }
    }

    void datas()
    {
        QCOMPARE(CampoDataCodigo(QDate(2016, 12, 31), 8), QStringLiteral("31122016"));
        QCOMPARE(CampoDataTexto(QDate(2016, 3, 1), 8), QStringLiteral("01032016"));
        // A null date is day zero of the date arithmetic.
        QCOMPARE(CampoDataCodigo(QDate(), 8), QStringLiteral("30121899"));
    }

    void recurso_data()
    {
        QTest::addColumn<QString>("param");
        QTest::addColumn<QString>("vingrupo");
        QTest::addColumn<QString>("vincodigo");
        QTest::addColumn<QString>("fonte");
        QTest::addColumn<QString>("esperado");
        // With "V" the code comes from group and code, 001 and 040 giving 1040, and the source
        // 9999 is ignored. With "F" only the source counts.
        QTest::newRow("vínculo") << "V" << "001" << "040" << "9999" << "1040";
        QTest::newRow("vínculo sem grupo") << "V" << "" << "40" << "9999" << "0040";
        QTest::newRow("fonte") << "F" << "001" << "040" << "1.234" << "1234";
        QTest::newRow("fonte nula") << "F" << "001" << "040" << "" << "0000";
    }
    void recurso()
    {
        QFETCH(QString, param);
        QFETCH(QString, vingrupo);
        QFETCH(QString, vincodigo);
        QFETCH(QString, fonte);
        QFETCH(QString, esperado);
        QCOMPARE(CodigoRecurso(param, vingrupo, vincodigo, fonte), esperado);
    }

    void elemento_data()
    {
        QTest::addColumn<QString>("rubzeros");
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("um zero") << "0" << "31901101000000" << "031901101000000";
        // The prefix and the 14-digit code are joined and cut to 15 characters: 17 digits here, so
        // the last two are lost. A single zero fits exactly.
        QTest::newRow("três zeros cortam o fim") << "000" << "31901101000000" << "000319011010000";
        QTest::newRow("vazio") << "" << "31901101000000" << "031901101000000";
        QTest::newRow("sem subdesdobro") << "0" << "33903001000000" << "033903001000000";
    }
    void elemento()
    {
        QFETCH(QString, rubzeros);
        QFETCH(QString, codigo);
        QFETCH(QString, esperado);
        QCOMPARE(CodigoElemento(rubzeros, codigo), esperado);
    }

    void chaveEmpenho()
    {
        // Thirteen digits: 000, the four of the year and six for the number. The longer number
        // below keeps its last six, so 1234567 becomes 234567.
        QCOMPARE(ChaveEmpenho(QStringLiteral("2016"), QStringLiteral("123")), QStringLiteral("0002016000123"));
        QCOMPARE(ChaveEmpenho(QStringLiteral("2014"), QStringLiteral("1234567")), QStringLiteral("0002014234567"));
    }

    void niveis_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("conta");
        QTest::addColumn<QString>("receita");
        // In this row the level is the position of the last non-zero digit: 314 ends at the third,
        // so both functions give 3.
        QTest::newRow("314 seguido de zeros") << "314000000000000" << "3" << "3";
        QTest::newRow("3141") << "314100000000000" << "4" << "4";
        // Here the two functions part: the ending 99 gives level 0 as an account and 6 as revenue.
        QTest::newRow("final 99") << "311110100000099" << "0" << "6";
        QTest::newRow("receita nível 5") << "1112100000000" << "0" << "5";
        QTest::newRow("receita nível 6") << "1112020000000" << "0" << "6";
        QTest::newRow("receita analítica") << "1112020100001" << "0" << "9";
        QTest::newRow("conta 82111") << "821110000000000" << "5" << "5";
        // A code too short to classify gives 0 for accounts but 9 for revenue, the same 9 an
        // analytic revenue code gets.
        QTest::newRow("curto") << "1000" << "0" << "9";
        QTest::newRow("vazio") << "" << "0" << "9";
    }
    void niveis()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, conta);
        QFETCH(QString, receita);
        QCOMPARE(NivelConta(codigo), conta);
        QCOMPARE(NivelContaReceita(codigo), receita);
    }

    void cabecalho_data()
    {
        QTest::addColumn<QString>("cnpj");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("esperado");
        // The 118 characters are 14 for the CNPJ, three dates of 8 and 80 for the name. The
        // period's end fills both the second and third dates, and the name keeps its case and
        // accents, unlike a description.
        QTest::newRow("terceiro bimestre de 2016")
            << "87612826000110" << "Prefeitura Municipal de São João"
            << "87612826000110" "01012016" "30062016" "30062016" "Prefeitura Municipal de São João" + QString(48, ' ');
        QTest::newRow("CNPJ curto à esquerda com zeros, nome longo cortado")
            << "123" << QString(90, 'N') << "00000000000123" "01012016" "30062016" "30062016" + QString(80, 'N');
        // A CNPJ that is too long loses its end, the opposite of CampoCodigo(), which drops the
        // beginning.
        QTest::newRow("CNPJ longo mantém os primeiros 14")
            << "876128260001109" << "" << "87612826000110" "01012016" "30062016" "30062016" + QString(80, ' ');
    }
    void cabecalho()
    {
        QFETCH(QString, cnpj);
        QFETCH(QString, nome);
        QFETCH(QString, esperado);
        const QString c = CabecalhoSiapc(cnpj, QStringLiteral("2016"), QStringLiteral("30.06.2016"), nome);
        QCOMPARE(c.size(), 118);
        QCOMPARE(c, esperado);
    }

    void finalizador()
    {
        // The count takes ten digits, padded with zeros on the left.
        QCOMPARE(FinalizadorSiapc(0), QStringLiteral("FINALIZADOR0000000000"));
        QCOMPARE(FinalizadorSiapc(12345), QStringLiteral("FINALIZADOR0000012345"));
    }
};

QTEST_GUILESS_MAIN(TestCamposSiapc)
#include "tst_CamposSiapc.moc"
