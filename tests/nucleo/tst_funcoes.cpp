/*
 * Checks the small text, number, date and file helpers against fixed tables of inputs and results.
 * Where several helpers share a table, a text column says which one a row calls. The text cleaner
 * is also compared with a slow step-by-step model on generated texts, and decimal arithmetic is
 * driven to the ends of its 64-bit range. The tests share no state, and those that need files make
 * their own temporary folder.
 */
#include "banco/funcoes.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once per row, so
// the column names and types must match the QFETCH lines.
class TestFuncoes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cortaEPreenche_data();
    void cortaEPreenche();
    void extraiDigitos_data();
    void extraiDigitos();
    void removeEspeciais_data();
    void removeEspeciais();
    void removeEspeciaisComoOsPassos();
    void predicados();
    void formataValor_data();
    void formataValor();
    void decimalVerificado_data();
    void decimalVerificado();
    void datas();
    void diretorioExiste();
    void contaLinhas_data();
    void contaLinhas();
    void contaLinhasArquivoAusente();
};

void TestFuncoes::cortaEPreenche_data()
{
    QTest::addColumn<QString>("funcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("esperado");
    // Padding goes on the left, but cutting keeps the left too: width 5 turns 1234567 into 12345,
    // not 34567.
    QTest::newRow("ZerosEsquerda mantém a esquerda") << "ZE" << "1234567" << 5 << "12345";
    QTest::newRow("ZerosEsquerda preenche") << "ZE" << "42" << 5 << "00042";
    QTest::newRow("ZerosEsquerda largura 0") << "ZE" << "42" << 0 << "";
    QTest::newRow("ZerosDireita preenche") << "ZD" << "5" << 3 << "500";
    QTest::newRow("ZerosDireita corta") << "ZD" << "12345" << 3 << "123";
    QTest::newRow("CompletaBrancos preenche") << "CB" << "ABC" << 5 << "ABC  ";
    QTest::newRow("CompletaBrancos corta") << "CB" << "ABCDEFG" << 5 << "ABCDE";
    QTest::newRow("CompletaBrancos vazio") << "CB" << "" << 3 << "   ";
    QTest::newRow("CompletaBrancos largura 0") << "CB" << "ABC" << 0 << "";
    // A negative width acts like width 0 and gives an empty text.
    QTest::newRow("CompletaBrancos negativa") << "CB" << "ABC" << -2 << "";
    // Direita only cuts; a text shorter than n comes back unpadded.
    QTest::newRow("Direita curta") << "DI" << "AB" << 5 << "AB";
    QTest::newRow("Direita corta") << "DI" << "ABCDE" << 2 << "DE";
}

void TestFuncoes::cortaEPreenche()
{
    QFETCH(QString, funcao);
    QFETCH(QString, texto);
    QFETCH(int, n);
    QFETCH(QString, esperado);
    // CompletaBrancos takes the width first, the other three take the text first. A code other
    // than ZE, ZD or CB runs Direita, so a mistyped row would test that instead.
    QString r;
    if (funcao == "ZE")
        r = ZerosEsquerda(texto, n);
    else if (funcao == "ZD")
        r = ZerosDireita(texto, n);
    else if (funcao == "CB")
        r = CompletaBrancos(n, texto);
    else
        r = Direita(texto, n);
    QCOMPARE(r, esperado);
}

void TestFuncoes::extraiDigitos_data()
{
    QTest::addColumn<QString>("funcao");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("esperado");
    // Unlike ZerosEsquerda, the digit versions keep the right end when cutting. In the next row
    // the digits are 12345678, and the last five are 45678.
    QTest::newRow("mantém a direita") << "N" << "1234567" << 5 << "34567";
    QTest::newRow("pontuado") << "N" << "1.234.567-8" << 5 << "45678";
    QTest::newRow("preenche") << "N" << "12-3" << 6 << "000123";
    QTest::newRow("vazio") << "N" << "" << 4 << "0000";
    QTest::newRow("largura exata") << "N" << "1-23" << 3 << "123";
    QTest::newRow("largura 0") << "N" << "123" << 0 << "";
    QTest::newRow("sem dígitos") << "N" << "A-B" << 2 << "00";
    QTest::newRow("x some") << "N" << "12x" << 4 << "0012";
    // ZerosEsquerdaNumX keeps x in either case as it stands, so four characters get two zeros in
    // front.
    QTest::newRow("X fica") << "X" << "1x2X" << 6 << "001x2X";
    // CodigoZerosEsquerdaX also keeps the x but makes it a capital: 12.3x becomes 123X, then
    // 00123X.
    QTest::newRow("código com x") << "C" << "12.3x" << 6 << "00123X";
    QTest::newRow("código com acento e traço") << "C" << " 4-5 á" << 4 << "0045";
}

void TestFuncoes::extraiDigitos()
{
    QFETCH(QString, funcao);
    QFETCH(QString, texto);
    QFETCH(int, n);
    QFETCH(QString, esperado);
    const QString r = funcao == "N"   ? ZerosEsquerdaNum(texto, n)
                      : funcao == "X" ? ZerosEsquerdaNumX(texto, n)
                                      : CodigoZerosEsquerdaX(texto, n);
    QCOMPARE(r, esperado);
}

void TestFuncoes::removeEspeciais_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");
    // The apostrophe, hyphen and blanks vanish, Á loses its accent and letters become capitals,
    // while º stays because it is neither an accented letter nor a sign on the list.
    QTest::newRow("endereço") << QString::fromUtf8("Rua D'Ávila - nº 5") << QString::fromUtf8("RUADAVILANº5");
    QTest::newRow("barras e aspas") << QString::fromUtf8("a/b\\c\"d`e´f") << "ABCDEF";
    QTest::newRow("travessão e sublinhado") << QString::fromUtf8("x–y_z.w") << "XYZW";
    QTest::newRow("acentos") << QString::fromUtf8("ção ÑÝÿ") << "CAONYY";
    // A line feed is removed only at the ends, whereas a carriage return counts as a blank and
    // goes wherever it stands.
    QTest::newRow("quebra de linha interna fica") << "a\nb" << "A\nB";
    QTest::newRow("retorno vira branco e some") << "a\rb" << "AB";
    QTest::newRow("controle nas pontas") << "\tab\n" << "AB";
    QTest::newRow("vazio") << "" << "";
}

void TestFuncoes::removeEspeciais()
{
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(RemoveEspeciais(texto), esperado);
}

// The rule as the court's step list reads, one replacement at a time.
static QString removeEspeciaisPassoAPasso(QString t)
{
    // The first loop turns its characters into blanks and the second deletes its own. Quotes and
    // slashes are in both, and the second finds none left.
    const QChar b = QLatin1Char(' ');
    for (QChar c : {QChar(u'\''), QChar(u'"'), QChar(u'\\'), QChar(u'/'), QChar(u'\r')})
        t.replace(c, b);
    for (QChar c : {QChar(u'-'), QChar(u'`'), QChar(0x00B4), QChar(u'"'), QChar(u'\''), QChar(0x2013), QChar(u'_'),
                    QChar(u'/'), QChar(u'.')})
        t.remove(c);
    // The next line removes every blank, so the result does not depend on this step; it is here to
    // follow the list.
    t.replace(QStringLiteral("  "), QStringLiteral(" "));
    t.remove(b);
    // Accents have to go before the capitals, since the loop below only touches a to z: ç becomes
    // c here and C there.
    t = RemoveAcentos(t);
    for (QChar &c : t)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    // Trimming comes after the blanks are gone, so a tab that stood behind a blank is now at the
    // end and is cut. Codes up to 32 cover the control characters; inside the text they stay.
    while (!t.isEmpty() && t.front().unicode() <= 32)
        t.remove(0, 1);
    while (!t.isEmpty() && t.back().unicode() <= 32)
        t.chop(1);
    return t;
}

// The one-pass version gives what the steps give, on texts mixing every character the
// rule treats apart (a fixed seed: the same texts every run).
void TestFuncoes::removeEspeciaisComoOsPassos()
{
    // A character given its own treatment by the rule should be added here too, or the comparison
    // will not exercise it.
    const QString alfabeto = QString::fromUtf8("aZ9 '\"\\/\r\n\t-`´–_.çÇãÉñÿÝºª€x");
    QRandomGenerator r(20261213);
    for (int i = 0; i < 2000; ++i) {
        QString t;
        // The upper bound is excluded, so lengths run from 0 to 23 and empty texts are included.
        const int n = r.bounded(0, 24);
        for (int k = 0; k < n; ++k)
            t += alfabeto.at(r.bounded(alfabeto.size()));
        QCOMPARE(RemoveEspeciais(t), removeEspeciaisPassoAPasso(t));
    }
}

void TestFuncoes::predicados()
{
    // Only the space counts as blank, so an empty text is blank but a tab is not. EhDigito, by
    // contrast, is false for an empty text.
    QVERIFY(EmBranco(""));
    QVERIFY(EmBranco("   "));
    QVERIFY(!EmBranco(" a "));
    QVERIFY(!EmBranco("\t"));
    QVERIFY(!EhDigito(""));
    QVERIFY(!EhDigito("a"));
    QVERIFY(EhDigito("7"));
    QCOMPARE(Replicar(0, 'x'), QString());
    QCOMPARE(Replicar(-1, 'x'), QString());
    QCOMPARE(Replicar(3, 'x'), QString("xxx"));
    QCOMPARE(RemoveQuebras("a\r\nb\nc"), QString("abc"));
    QCOMPARE(SomenteNumeros(QString::fromUtf8("12.345/0001-9ª")), QString("1234500019"));
    // Letter case is kept, and the ordinal signs ª and º are not treated as accents.
    QCOMPARE(RemoveAcentos(QString::fromUtf8("ÁéÎõüç ºª")), QString::fromUtf8("AeIouc ºª"));
}

void TestFuncoes::formataValor_data()
{
    QTest::addColumn<qint64>("valor");
    QTest::addColumn<int>("escala");
    QTest::addColumn<int>("decimais");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("negativo pequeno") << qint64(-5) << 2 << 2 << "-0,05";
    QTest::newRow("sem milhar") << qint64(123456789) << 2 << 2 << "1234567,89";
    // The value is valor divided by ten to the power escala, so 1005 at scale 3 is 1.005. Halves
    // round away from zero, giving 1,01 here and -1,01 for the negative.
    QTest::newRow("arredonda para cima") << qint64(1005) << 3 << 2 << "1,01";
    QTest::newRow("arredonda negativo") << qint64(-1005) << 3 << 2 << "-1,01";
    // -0.004 rounds to zero, and the minus sign must go with it.
    QTest::newRow("zero sem sinal") << qint64(-4) << 3 << 2 << "0,00";
    QTest::newRow("sem decimais") << qint64(1250) << 2 << 0 << "13";
    QTest::newRow("amplia escala") << qint64(7) << 0 << 2 << "7,00";
}

void TestFuncoes::formataValor()
{
    QFETCH(qint64, valor);
    QFETCH(int, escala);
    QFETCH(int, decimais);
    QFETCH(QString, esperado);
    QCOMPARE(FormataValor(decimais, Decimal(valor, escala)), esperado);
    // The same text is expected from a double. The double nearest to 1.005 lies just below it, so
    // rounding its exact binary value would give 1,00 instead of 1,01.
    QCOMPARE(FormataValor(decimais, Decimal(valor, escala).paraDouble()), esperado);
}

// Decimal arithmetic is exact or an error (Decimal::Estouro), never a wrapped value;
// comparisons are exact at any two scales.
void TestFuncoes::decimalVerificado_data()
{
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<qint64>("a");
    QTest::addColumn<int>("escalaA");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<int>("escalaB");
    QTest::addColumn<QString>("esperado"); // the result as valor/escala, "estouro", or "sim"/"não"
    const qint64 max = std::numeric_limits<qint64>::max(), min = std::numeric_limits<qint64>::min();
    // The result is exactly the largest qint64, so it must pass; the next row goes one beyond it.
    QTest::newRow("soma no limite") << "+" << max - 1 << 2 << qint64(1) << 2 << QString::number(max) + "/2";
    QTest::newRow("soma que passa") << "+" << max << 2 << qint64(1) << 2 << "estouro";
    QTest::newRow("soma de negativos que passa") << "+" << min << 0 << qint64(-1) << 0 << "estouro";
    // Adding needs a common scale: max / 10 at scale 0 becomes a hundred times larger at scale 2,
    // about ten times what fits, before the 1 is even added.
    QTest::newRow("soma que passa ao alinhar") << "+" << max / 10 << 0 << qint64(1) << 2 << "estouro";
    QTest::newRow("subtração que passa") << "-" << min << 0 << qint64(1) << 0 << "estouro";
    // The smallest qint64 is -max - 1, so this just fits. It has no positive counterpart, which is
    // why the neg and abs rows below overflow.
    QTest::newRow("subtração no limite") << "-" << qint64(-1) << 0 << max << 0 << QString::number(min) + "/0";
    QTest::newRow("troca de sinal do menor") << "neg" << min << 0 << qint64(0) << 0 << "estouro";
    QTest::newRow("módulo do menor") << "abs" << min << 0 << qint64(0) << 0 << "estouro";
    // For this operation b is the target scale and escalaB is ignored.
    QTest::newRow("escala que passa") << "escala" << max / 10 << 0 << qint64(2) << 0 << "estouro";
    // The divisor, ten to the 19th, is itself larger than a qint64 can hold. The value is about
    // 0.92, which rounds to 1 at scale 0.
    QTest::newRow("escala arredondada") << "escala" << max << 19 << qint64(0) << 0 << "1/0";
    QTest::newRow("igual ao alinhar além de 64 bits") << "==" << max << 0 << max << 0 << "sim";
    // 0.0001 against the largest integer: bringing both to scale 4 would multiply max by 10000, so
    // the comparison has to work beyond 64 bits and must not throw.
    QTest::newRow("menor ao alinhar além de 64 bits") << "<" << qint64(1) << 4 << max << 0 << "sim";
    QTest::newRow("maior ao alinhar além de 64 bits") << "<" << max << 0 << qint64(1) << 4 << "não";
}

void TestFuncoes::decimalVerificado()
{
    QFETCH(QString, operacao);
    QFETCH(qint64, a);
    QFETCH(int, escalaA);
    QFETCH(qint64, b);
    QFETCH(int, escalaB);
    QFETCH(QString, esperado);
    const Decimal x(a, escalaA), y(b, escalaB);
    QString obtido;
    try {
        // Comparison rows leave r at its default and take their text from the second chain. They
        // run inside the try as well, so a throwing comparison shows up as "estouro" and fails the
        // row.
        Decimal r;
        if (operacao == QLatin1String("+"))
            r = x + y;
        else if (operacao == QLatin1String("-"))
            r = x - y;
        else if (operacao == QLatin1String("neg"))
            r = x.negado();
        else if (operacao == QLatin1String("abs"))
            r = x.abs();
        else if (operacao == QLatin1String("escala"))
            r = x.comEscala(int(b));
        if (operacao == QLatin1String("=="))
            obtido = x == y ? "sim" : "não";
        else if (operacao == QLatin1String("<"))
            obtido = x < y ? "sim" : "não";
        else
            obtido = QStringLiteral("%1/%2").arg(r.valor()).arg(r.escala());
    } catch (const Decimal::Estouro &) {
        obtido = QStringLiteral("estouro");
    }
    QCOMPARE(obtido, esperado);
}

void TestFuncoes::datas()
{
    QCOMPARE(DataDDMMAAAA(QDate(2016, 12, 31)), QString("31122016"));
    QCOMPARE(DataDDMMAAAA(QDate(2016, 1, 5)), QString("05012016"));
    QCOMPARE(DataDDMMAAAA(QDate(1899, 12, 30)), QString("30121899"));
    // For a year below 1000 the expected text comes from Qt's own formatting, so the two must
    // agree on the padding.
    QCOMPARE(DataDDMMAAAA(QDate(987, 3, 4)), QDate(987, 3, 4).toString("ddMMyyyy"));
    // An invalid date gives an empty text.
    QCOMPARE(DataDDMMAAAA(QDate()), QString());
    QCOMPARE(UltimoDiaMes(2, 2016), 29);
    QCOMPARE(UltimoDiaMes(2, 2015), 28);
    QCOMPARE(UltimoDiaMes(12, 2016), 31);
    // 1900 divides by 100 but not by 400, so it is no leap year; 2000 divides by 400 and is one.
    QCOMPARE(UltimoDiaMes(2, 1900), 28);
    QCOMPARE(UltimoDiaMes(2, 2000), 29);
    QCOMPARE(UltimoDiaMes(4, 2026), 30);
}

void TestFuncoes::diretorioExiste()
{
    QTemporaryDir dir;
    QVERIFY(DiretorioExiste(dir.path()));
    // A path with a final separator is refused even though the folder exists, so SemSeparadorFinal
    // has to be applied to a chosen folder first.
    QVERIFY(!DiretorioExiste(dir.path() + "/"));
    // as a chosen folder comes, then as it is asked
    QCOMPARE(SemSeparadorFinal(dir.path() + "/"), dir.path());
    // A final backslash is removed too, whichever separator the running platform uses.
    QCOMPARE(SemSeparadorFinal("C:\\SAIDA\\"), QStringLiteral("C:\\SAIDA"));
    QCOMPARE(SemSeparadorFinal(dir.path()), dir.path());
    QVERIFY(!DiretorioExiste(dir.path() + "/nao-existe"));
    QVERIFY(!DiretorioExiste(""));
    QFile f(dir.path() + "/arquivo.txt");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // A plain file of that name does not count as a folder.
    QVERIFY(!DiretorioExiste(f.fileName()));
}

void TestFuncoes::contaLinhas_data()
{
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<int>("linhas");
    // The count is the number of line breaks, plus one when text follows the last break.
    QTest::newRow("vazio") << QByteArray() << 0;
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << 2;
    QTest::newRow("última sem quebra") << QByteArray("a\r\nFINALIZADOR3") << 2;
    QTest::newRow("uma linha") << QByteArray("x") << 1;
    // The file is read in blocks of 1 MB: breaks at a block's end and lines across blocks.
    const QByteArray bloco = QByteArray((1 << 20) - 2, 'x') + "\r\n";
    // The block is exactly 1048576 bytes with its break at the very end, so reaching the end of
    // the file afterwards must not add a line.
    QTest::newRow("quebra no fim do bloco") << bloco << 1;
    // The single y falls alone in the second block and still counts as a line.
    QTest::newRow("última sem quebra no bloco seguinte") << bloco + "y" << 2;
    // The middle line of 3 MB fills whole blocks without any break and must count once: a, the z
    // line and b make 3.
    QTest::newRow("linha que atravessa blocos") << QByteArray("a\r\n") + QByteArray(3 << 20, 'z') + "\r\nb\r\n" << 3;
}

void TestFuncoes::contaLinhas()
{
    QFETCH(QByteArray, conteudo);
    QFETCH(int, linhas);
    QTemporaryDir dir;
    QFile f(dir.path() + "/t.txt");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    // Closing flushes the buffer, so ContaLinhas, which opens the file by name, sees all of it.
    f.close();
    QCOMPARE(ContaLinhas(f.fileName()), linhas);
}

void TestFuncoes::contaLinhasArquivoAusente()
{
    // A file that cannot be opened must throw, since a result of 0 already means an empty file.
    QVERIFY_THROWS_EXCEPTION(ErroArquivo, ContaLinhas("/nao/existe/arquivo.txt"));
}

// This main creates no application object. A test added here that needs one, for example through
// applicationDirPath, would require another macro.
QTEST_APPLESS_MAIN(TestFuncoes)
#include "tst_funcoes.moc"
