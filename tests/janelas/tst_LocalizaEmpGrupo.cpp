/*
 * Runs the group search dialog against a small database loaded afresh for each test, and checks
 * its captions, its rows and what it hands back. The tests read the rows through the grid's model,
 * while the chosen group is read from the dataset's current record, as a caller would do after the
 * dialog closes. The dialog fills its grid when shown, so each test calls show() before it looks
 * at rows or presses a button.
 */
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "GradePesquisa.h"
#include "LocalizaEmpGrupo.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

namespace {
// Joins the first two columns of each row with a space, such as "20 PREFEITURA E FUNDO", so that
// content and order are compared in one step.
QStringList linhas(const TFLocalizaEmpGrupo &d)
{
    QAbstractItemModel *m = d.gridpesquisa->model();
    QStringList l;
    for (int r = 0; r < m->rowCount(); ++r)
        l << m->index(r, 0).data().toString() + " " + m->index(r, 1).data().toString();
    return l;
}
} // namespace

class TestLocalizaEmpGrupo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { BANCO_TESTE_INIT("localiza.sql"); }
    void cleanup() { BANCO_TESTE_CLEANUP(); }

    void listaOsGruposPorCodigo()
    {
        TFLocalizaEmpGrupo d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Entidades Contábeis Grupo"));
        QCOMPARE(d.pnlTitulo->text(), QStringLiteral("   PESQUISA GRUPO DE ENTIDADES CONTÁBEIS"));
        QAbstractItemModel *m = d.gridpesquisa->model();
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("GRUPO"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("DESCRICAO"));
        QCOMPARE(linhas(d), (QStringList{"10 CONSOLIDADO DO MUNICÍPIO", "20 PREFEITURA E FUNDO", "30 SOMENTE CÂMARA"}));
        QCOMPARE(d.btnok->text(), QStringLiteral("&Confirmar"));
        QCOMPARE(d.btnCancelar->text(), QStringLiteral("Cancela&r"));
    }

    // Each show reads the groups again.
    void reabreACadaExibicao()
    {
        TFLocalizaEmpGrupo d;
        d.show();
        d.hide();
        // Code 5 sorts before the existing 10, 20 and 30, so the new group must come first. A
        // dialog that kept the rows of its first show would still start with 10.
        BancoTeste::atual()->executa("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (5, 'NOVO')");
        d.show();
        QCOMPARE(linhas(d).first(), QStringLiteral("5 NOVO"));
    }

    void duploCliqueConfirmaALinha()
    {
        TFLocalizaEmpGrupo d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTableView *g = d.gridpesquisa;
        // Row 2 is the third group, code 30. Picking a row other than the first proves that the
        // click moved the dataset, which otherwise stands on code 10.
        const QPoint p = g->visualRect(g->model()->index(2, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // the caller's names, in lower case
        QCOMPARE(d.cdsLocGrupo.inteiro("grupo"), qint64(30));
        QCOMPARE(d.cdsLocGrupo.texto("descricao"), QStringLiteral("SOMENTE CÂMARA"));
    }

    // The expected results are stored as int because result() returns an int, and QCOMPARE needs
    // both sides of the same type.
    void botoes_data()
    {
        QTest::addColumn<bool>("confirma");
        QTest::addColumn<int>("resultado");
        QTest::newRow("Confirmar") << true << int(QDialog::Accepted);
        QTest::newRow("Cancelar") << false << int(QDialog::Rejected);
    }

    void botoes()
    {
        QFETCH(bool, confirma);
        QFETCH(int, resultado);
        TFLocalizaEmpGrupo d;
        d.show();
        (confirma ? d.btnok : d.btnCancelar)->click();
        QCOMPARE(d.result(), resultado);
        // After a cancel the current record has no meaning for the caller, so it is checked only
        // on confirmation.
        if (confirma)
            QCOMPARE(d.cdsLocGrupo.inteiro("GRUPO"), qint64(10)); // the first row stands current
    }
};

QTEST_MAIN(TestLocalizaEmpGrupo)
#include "tst_LocalizaEmpGrupo.moc"
