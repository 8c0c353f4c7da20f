/*
 * Checks the entity search dialog on a database loaded afresh for each test: its rows and
 * captions, the record it leaves current on a double click, its cancel button, the tooltip for
 * long names and the row colours. The colours are tested twice, first through CorFundoLinha alone
 * and then as pixels of the painted grid, so a failure tells a wrong rule from a wrong drawing.
 * Tests that click or read pixels wait until the window is exposed, because cell positions and
 * painting depend on the finished layout.
 */
#include "BancoTeste.h"
#include "GradePesquisa.h"
#include "LocalizaEmpresa.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>
#include <QtTest>

class TestLocalizaEmpresa : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { BANCO_TESTE_INIT("localiza.sql"); }
    void cleanup() { BANCO_TESTE_CLEANUP(); }

    void listaAsEntidadesPorCodigo()
    {
        TFrmPesquisaEmpresa d;
        d.show();
        QCOMPARE(d.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
        QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint)); // no border icons
        QAbstractItemModel *m = d.gridpesquisa->model();
        QCOMPARE(m->columnCount(), 2);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ENTIDADE"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NOME"));
        QCOMPARE(m->rowCount(), 3);
        QStringList linhas;
        for (int r = 0; r < 3; ++r)
            linhas << m->index(r, 0).data().toString() + " " + m->index(r, 1).data().toString();
        QCOMPARE(linhas, (QStringList{"1 PREFEITURA MUNICIPAL DE SÃO JOSÉ DO SUL",
                                      "2 CÂMARA MUNICIPAL DE VEREADORES", "3 FUNDO DE PREVIDÊNCIA DOS SERVIDORES"}));
        QVERIFY(d.btnOk->isDefault());
        QCOMPARE(d.btnOk->text(), QStringLiteral("&Ok"));
        QCOMPARE(d.btnVoltar->text(), QStringLiteral("&Voltar"));
    }

    // The caller takes the double-clicked row from the dataset's current record.
    void duploCliqueFechaComOkNaLinha()
    {
        TFrmPesquisaEmpresa d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTableView *g = d.gridpesquisa;
        // Row 1 is the second entity, code 2, so a dataset left on its first record would be
        // caught. The click lands in the name column, which shows that the whole row is a target
        // and not just the code.
        const QRect r = g->visualRect(g->model()->index(1, 1));
        // a real double click: press and release, then the double click
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QVERIFY(!d.isVisible());
        QCOMPARE(d.cdsLocEmpresa.inteiro("EMPRESA"), qint64(2));
        QCOMPARE(d.cdsLocEmpresa.texto("NOME"), QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES"));
    }

    // A name wider than its column ends in "..." on screen; hovering it shows it whole.
    void nomeMostraDica()
    {
        TFrmPesquisaEmpresa d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTableView *g = d.gridpesquisa;
        const QPoint p = g->visualRect(g->model()->index(2, 1)).center();
        // A tooltip normally needs the mouse to rest for a while. Sending the help event straight
        // to the viewport gives the same request at once, with the position in both viewport and
        // screen coordinates, as the event requires.
        QHelpEvent dica(QEvent::ToolTip, p, g->viewport()->mapToGlobal(p));
        QApplication::sendEvent(g->viewport(), &dica);
        QCOMPARE(QToolTip::text(), QStringLiteral("FUNDO DE PREVIDÊNCIA DOS SERVIDORES"));
        // The tooltip is shared by the whole application, so it is hidden here rather than left
        // for the next test.
        QToolTip::hideText();
    }

    void voltarCancela()
    {
        TFrmPesquisaEmpresa d;
        d.show();
        d.btnVoltar->click();
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }

    // Records count from 1, so the first row of a grid is odd. The highlight is tried on record 3,
    // whose plain colour would be the odd one, to show that selection wins over alternation.
    void corDasLinhas_data()
    {
        QTest::addColumn<int>("registro");
        QTest::addColumn<bool>("destaque");
        QTest::addColumn<QColor>("cor");
        QTest::newRow("ímpar") << 1 << false << QColor(239, 239, 230);
        QTest::newRow("par") << 2 << false << QColor(247, 247, 239);
        QTest::newRow("selecionada") << 3 << true << QColor(247, 222, 156);
    }

    void corDasLinhas()
    {
        QFETCH(int, registro);
        QFETCH(bool, destaque);
        QFETCH(QColor, cor);
        QCOMPARE(CorFundoLinha(registro, destaque), cor);
    }

    // As drawn: the current row highlighted, the others alternating, text black.
    void gradeDesenhada()
    {
        TFrmPesquisaEmpresa d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTableView *g = d.gridpesquisa;
        // Fixes which row is highlighted, so that the two rows below must show their alternating
        // colours.
        g->selectRow(0);
        const QImage img = g->viewport()->grab().toImage();
        // Reads the background of a row from one pixel near the right edge of the name cell, at
        // mid-height. The point has to miss both the text and the cell border, or the exact colour
        // comparison fails.
        const auto fundo = [&](int linha) {
            const QRect r = g->visualRect(g->model()->index(linha, 1));
            return QColor(img.pixel(r.right() - 3, r.center().y()));
        };
        // Row 0 is record 1 but selected, so it has the highlight. Row 1 is record 2, even, and
        // row 2 is record 3, odd, which gives the same colours as corDasLinhas_data.
        QCOMPARE(fundo(0), QColor(247, 222, 156));
        QCOMPARE(fundo(1), QColor(247, 247, 239));
        QCOMPARE(fundo(2), QColor(239, 239, 230));
    }
};

QTEST_MAIN(TestLocalizaEmpresa)
#include "tst_LocalizaEmpresa.moc"
