// Golden bytes of the tables of resources (RECURSO) and creditors (CREDOR) on a small
// year: fixtures/siapc_recursos.sql.
#include "BancoTeste.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "PastaAnterior.h"
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "demo/InstalacaoDemo.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
QString b(int n)
{
    return QString(n, QLatin1Char(' '));
}
QString z(int n)
{
    return QString(n, QLatin1Char('0'));
}
// A text cut to n and padded with blanks.
QString texto(const QString &t, int n)
{
    // The padding is computed from the already cut text, so it never goes below zero: a text of 90
    // characters in a field of 80 gets no blanks, and an empty one gets 80.
    return t.left(n) + b(n - int(t.left(n).size()));
}

// The period end is 29 February because executa always runs the first bimester; another bimester
// there needs other dates here. The fixed digits take 38 characters and the name 80, so the header
// has 118.
const QString kCabecalho = QStringLiteral("87612826000110" "01012016" "29022016" "29022016")
                           + texto(QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO"), 80);

// Builds the whole expected file, so that a test compares header, records, order and trailer at
// once. An empty list is valid and gives only header and trailer.
QByteArray arquivo(const QStringList &registros)
{
    QString t = kCabecalho + QStringLiteral("\r\n");
    for (const QString &r : registros)
        t += r + QStringLiteral("\r\n");
    // The trailer counts the records alone, without header and trailer, in ten digits: four
    // records give 0000000004. No line break follows it.
    t += QStringLiteral("FINALIZADOR") + QStringLiteral("%1").arg(registros.size(), 10, 10, QLatin1Char('0'));
    return ParaAnsi(t);
}

// RECURSO: code, name (80), detail (160).
QString recurso(const QString &codigo, const QString &nome, const QString &detalhe)
{
    // The code goes in as given, neither cut nor padded, so callers must pass four characters to
    // keep the record at 244.
    return codigo + texto(nome, 80) + texto(detalhe, 160);
}

// Has 90 characters: the name field loses the last ten, while the detail field holds it whole and
// adds 70 blanks.
const QString kNomeLongo =
    QStringLiteral("Recurso vinculado de nome muito comprido que passa dos oitenta caracteres do campo do nome");
// Has 165 characters, so that both fields have to cut it, the detail field by its last five.
const QString kDescricaoLonga =
    QStringLiteral("Transferências da União para a Educação Básica, com uma descrição que passa dos oitenta "
                   "caracteres do campo do nome e também dos cento e sessenta do campo de detalhe");

// By resource link: 001/040 -> 1040; 002/0050 -> 20050, its rightmost four digits; a group
// of two characters gives the link alone. Groups 010, AB and the empty one are left out.
const QStringList kPorVinculo = {
    recurso("1040", "Recurso Livre - Educação", "Manutenção e Desenvolvimento do Ensino"),
    recurso("0050", kNomeLongo, kNomeLongo),
    recurso("5100", "SUS - Investimento", "Fundo a fundo"),
    recurso("0031", "Grupo curto", "Sem terceiro caractere"),
};
// By resource source: the description in both fields, cut to 80 and to 160.
const QStringList kPorFonte = {
    recurso("0001", "Recursos Livres", "Recursos Livres"),
    recurso("1040", kDescricaoLonga, kDescricaoLonga),
};

// CREDOR: code (10), name (60), CPF/CNPJ (14), state and municipal registrations (15 each),
// address (50), city (30), state (2), postal code (8), telephone and fax (15 each), "01".
const QStringList kCredores = {
    QStringLiteral("0000000003") + texto("JOSÉ DA SILVA", 60) + "00012345678909" + z(15) + z(15) + b(50) + b(30)
        + b(2) + z(8) + z(15) + z(15) + "01",
    QStringLiteral("0000000012") + texto("COMERCIAL DE MATERIAIS DE CONSTRUÇÃO IRMÃOS DA SILVA E FILHOS LTDA. ME", 60)
        + "12345678000195" + z(15) + "000000000012345" + texto("Rua dos Andradas, 1234 - Centro", 50)
        + texto("São Leopoldo", 30) + "RS" + "93010000" + "000005133334444" + "000005133334445" + "01",
    QStringLiteral("1234567890") + texto("FORNECEDOR SEM DOCUMENTO", 60) + z(14) + "000000961234567" + z(15) + b(50)
        + b(30) + "SC" + z(8) + z(15) + z(15) + "01",
};
} // namespace

// Each data row changes the fixture's database with at most one command, runs the complete export
// and then looks at one file and its status on the panel.
class TestRecursosCredores : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_saida;
    QTemporaryDir m_anterior;

    // The panel belongs to the caller, who reads statuses and titles from it after the run object
    // is gone.
    ResultadoExportacao executa(PainelGravador &painel)
    {
        GeraArquivoTXT run(painel, ParametrosTeste());
        EscolhasSiapc escolhas;
        escolhas.Bimestre = 1;
        escolhas.Empresa = QStringLiteral("1");
        escolhas.Caminho = m_saida.path();
        escolhas.CaminhoAnt = m_anterior.path();
        return run.Executa(escolhas);
    }
    QString saida(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }

private Q_SLOTS:
    // The previous year's December files the run reads, without records.
    void initTestCase()
    {
        // Qt Test calls this once before the first init, so the folder is ready for every run; a
        // failure here skips the tests.
        QVERIFY(CriaPastaAnteriorVazia(m_anterior.path()));
    }
    void init()
    {
        // Runs before each data row, not just each test function, so a row's delete or insert does
        // not reach the next one.
        BANCO_TESTE_INIT("siapc_recursos.sql");
    }
    void cleanup()
    {
        BANCO_TESTE_CLEANUP();
    }

    void recursos_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QByteArray>("esperado");
        QTest::addColumn<QString>("status");

        // An empty command leaves the parameters as the fixture has them; the expected bytes equal
        // those of V.
        QTest::newRow("sem parâmetros: vínculos") << QString() << arquivo(kPorVinculo) << "1";
        QTest::newRow("SIAPC V: vínculos")
            << "insert into TCERS_PARAM (SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS) values ('V', 'R', 'N', '0')"
            << arquivo(kPorVinculo) << "1";
        QTest::newRow("SIAPC F: fontes")
            << "insert into TCERS_PARAM (SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS) values ('F', 'R', 'N', '0')"
            << arquivo(kPorFonte) << "1";
        // The groups that remain give no record, so the file still exists with a zero count and
        // the status is 3 instead of 1.
        QTest::newRow("nenhum vínculo abaixo do grupo 10")
            << "delete from VINCODIGO where VINGRUPO in ('001', '002', '004', '01')" << arquivo({}) << "3";
    }
    void recursos()
    {
        QFETCH(QString, comando);
        QFETCH(QByteArray, esperado);
        QFETCH(QString, status);
        if (!comando.isEmpty())
            dm->Conexao.executa(comando);
        PainelGravador painel;
        // Success is required even in the row without records: one empty table does not fail the
        // run.
        QCOMPARE(executa(painel), ResultadoExportacao::Sucesso);
        COMPARA_ARQUIVO(saida("RECURSO.txt"), esperado);
        QCOMPARE(painel.statusDe("RECURSO.txt"), status);
        QVERIFY(painel.titulos.contains(QStringLiteral("2.9. RECURSO ")));
    }

    void credores_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QByteArray>("esperado");
        QTest::addColumn<QString>("status");
        // The records are expected in ascending code order: 3, 12, 1234567890. The name of
        // creditor 12 is longer than 60 and ends at "FILHO".
        QTest::newRow("todos os credores, pelo código") << QString() << arquivo(kCredores) << "1";
        QTest::newRow("nenhum credor") << "delete from DESFOR" << arquivo({}) << "3";
    }
    void credores()
    {
        QFETCH(QString, comando);
        QFETCH(QByteArray, esperado);
        QFETCH(QString, status);
        if (!comando.isEmpty())
            dm->Conexao.executa(comando);
        PainelGravador painel;
        QCOMPARE(executa(painel), ResultadoExportacao::Sucesso);
        // The extension is in capitals here, unlike RECURSO.txt, which matters on file systems
        // that distinguish case.
        COMPARA_ARQUIVO(saida("CREDOR.TXT"), esperado);
        QCOMPARE(painel.statusDe("CREDOR.TXT"), status);
        QVERIFY(painel.titulos.contains(QStringLiteral("2.10. CREDOR ")));
    }
};

// Starts the tests with a core application only, so they need no display.
QTEST_GUILESS_MAIN(TestRecursosCredores)
#include "tst_RecursosCredores.moc"
