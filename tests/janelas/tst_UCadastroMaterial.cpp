// The units-of-measure window on a real database: the materials used in tenders, the
// filter bar, capitals as typed, sorting by a clicked title, saving and a failed save.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "ExibidorGravador.h"
#include "GradeJanela.h"
#include "UCadastroMaterial.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>
#include <QtTest>
#include <memory>

// Each test builds its own window on a database that init() has just filled. Qt Test runs init()
// and cleanup() around every test function, and around every data row of filtro(), so edits,
// deletions and recorded messages don't carry over to the next run.
class TestUCadastroMaterial : public QObject {
    Q_OBJECT
private:
    BancoTeste *m_banco = nullptr;
    ExibidorGravador *m_mensagens = nullptr;
    // Looks dm up on every call instead of keeping a reference, since the database is set up again
    // for each test.
    fb::Conexao &con() { return dm->Conexao; }

    // ITEM is the current row count plus one, so the first three used materials get items 1, 2 and
    // 3 of tender 7. UNIDTCE is left out of the insert, so it stays null until a test saves it;
    // falhaAoGravarDescartaEdicoes() relies on that.
    void material(const QString &codigo, const QString &descricao, const QString &unidade, bool usado)
    {
        con().executa("insert into CADEST (CADPRO, DISC1, UNID1) values (?, ?, ?)", {codigo, descricao, unidade});
        if (usado)
            con().executa("insert into CADPROLIC (NUMLIC, ITEM, CADPRO) values (7, "
                          "(select count(*) + 1 from CADPROLIC), ?)",
                          {codigo});
    }

    // Reads the codes in row order, so one comparison checks both which materials are shown and
    // how they are sorted.
    QStringList codigos(TFrmCadastroMaterial &w)
    {
        QStringList l;
        for (int i = 0; i < w.CdsMat->rowCount(); ++i)
            l << w.CdsMat->index(i, 0).data().toString();
        return l;
    }

    // Tests find rows by code because the grid opens sorted by description: 00001 starts in row 2,
    // not row 0.
    int linhaDe(TFrmCadastroMaterial &w, const QString &codigo) { return w.CdsMat->localiza("CADPRO", codigo); }

    // Aims at the middle of the title, since a press near its edge could start a column resize
    // instead of a sort. The click goes to the header's viewport, the widget that receives its
    // mouse events.
    void clicaTitulo(TFrmCadastroMaterial &w, int coluna)
    {
        QHeaderView *h = w.Dbxml->horizontalHeader();
        const QPoint p(h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, p);
    }

private Q_SLOTS:
    void init()
    {
        // Must come before the material() calls, which insert through con().
        m_banco = new BancoTeste;
        material("00001", "CIMENTO CP II 50KG", "SC", true);
        material("00002", QString::fromUtf8("CAIXA D'ÁGUA 1000L"), "UN", true);
        material("00003", "AREIA MEDIA", "M3", true);
        material("00004", "CIMENTO BRANCO", "KG", false); // never in a tender item
        m_mensagens = new ExibidorGravador;
    }
    void cleanup()
    {
        // Teardown reverses init(). The test's window is a local variable, so it is already
        // destroyed by now.
        delete m_mensagens;
        delete m_banco;
    }

    void mostraOsUsadosEmLicitacao()
    {
        TFrmCadastroMaterial w;
        w.show();
        QCOMPARE(w.windowTitle(), QString("Cadastro de Unidade de Medida"));
        // AREIA, CAIXA, CIMENTO; 00004 is missing because it has no CADPROLIC row.
        QCOMPARE(codigos(w), QStringList({"00003", "00002", "00001"})); // by description
        QStringList titulos;
        for (int c = 0; c < w.CdsMat->columnCount(); ++c)
            titulos << w.CdsMat->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, QStringList({"Cód.Material", "Descrição", "UN", "Unid. Medida TCE"}));
        QCOMPARE(w.Dbxml->columnWidth(1), 285);
        QCOMPARE(w.Dbxml->columnWidth(2), 43);
        QStringList itens;
        for (int i = 0; i < w.CbFiltro->count(); ++i)
            itens << w.CbFiltro->itemText(i);
        // The combo's positions match grid columns 0 to 2, and filtro_data() picks the field by
        // that index. The court's column can't be filtered on.
        QCOMPARE(itens, QStringList({"Cód.Material", "Descrição", "UN"}));
        QVERIFY(w.Memo->toPlainText().contains("KG (quilograma)"));
        // Only the court's column edits.
        QVERIFY(!(w.CdsMat->flags(w.CdsMat->index(0, 1)) & Qt::ItemIsEditable));
        QVERIFY(w.CdsMat->flags(w.CdsMat->index(0, 3)) & Qt::ItemIsEditable);
    }

    // A description wider than its column is cut on screen; hovering it shows it whole.
    void descricaoCortadaMostraDica()
    {
        const QString longa = QString::fromUtf8("CANETA ESFEROGRÁFICA AZUL - CAIXA COM 50 - LINHA PROFISSIONAL");
        material("00005", longa, "CX", true);
        TFrmCadastroMaterial w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QModelIndex i = w.CdsMat->index(linhaDe(w, "00005"), 1);
        // Guards the premise: with a font narrow enough for the text to fit, the tooltip check
        // below would prove nothing.
        QVERIFY(w.Dbxml->fontMetrics().horizontalAdvance(longa) > w.Dbxml->columnWidth(1));
        const QPoint p = w.Dbxml->visualRect(i).center();
        // Sent straight to the viewport, so the test needn't wait for a real hover.
        QHelpEvent dica(QEvent::ToolTip, p, w.Dbxml->viewport()->mapToGlobal(p));
        QApplication::sendEvent(w.Dbxml->viewport(), &dica);
        QCOMPARE(QToolTip::text(), longa);
        QToolTip::hideText();
    }

    void filtro_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QStringList>("mostrados");
        // 00004 also contains CIMENTO but stays out: the filter narrows the tender materials and
        // doesn't replace that restriction.
        QTest::newRow("descricao") << 1 << "CIMENTO" << QStringList({"00001"});
        QTest::newRow("apostrofo") << 1 << QString::fromUtf8("D'ÁGUA") << QStringList({"00002"});
        // An unpaired quote would break the query if the text were pasted into an SQL literal
        // unescaped.
        QTest::newRow("apostrofo sozinho") << 1 << "'" << QStringList({"00002"});
        QTest::newRow("codigo") << 0 << "003" << QStringList({"00003"});
        QTest::newRow("unidade") << 2 << "M3" << QStringList({"00003"});
        QTest::newRow("vazio mostra todos") << 2 << "" << QStringList({"00003", "00002", "00001"});
    }
    void filtro()
    {
        QFETCH(int, item);
        QFETCH(QString, texto);
        QFETCH(QStringList, mostrados);
        TFrmCadastroMaterial w;
        w.show();
        w.CbFiltro->setCurrentIndex(item);
        w.EdFiltro->setText(texto);
        w.BtFiltrar->click();
        QCOMPARE(codigos(w), mostrados);
        // Matching rows aren't enough; the filter must also finish without showing a message.
        QVERIFY(m_mensagens->mensagens.isEmpty());
    }

    void digitadoViraMaiuscula()
    {
        TFrmCadastroMaterial w;
        w.show();
        const QModelIndex i = w.CdsMat->index(linhaDe(w, "00001"), 3);
        w.Dbxml->setFocus();
        w.Dbxml->setCurrentIndex(i);
        QTest::keyClick(w.Dbxml, Qt::Key_K, Qt::NoModifier); // starts the edit with "k"
        // The first key opens the editor and is also its first character, so "k" followed by "g"
        // must read "KG".
        QWidget *editor = w.Delegado->editorAtual();
        QVERIFY(editor);
        QTest::keyClicks(editor, "g");
        QCOMPARE(qobject_cast<QLineEdit *>(editor)->text(), QString("KG"));
        // The editor is still open here and click() doesn't move the focus, so the save itself has
        // to pick up the text being typed.
        w.BtnConfirma->click();
        QCOMPARE(m_mensagens->mensagens.size(), 1);
        QCOMPARE(m_mensagens->mensagens.at(0).titulo, QString());
        QCOMPARE(m_mensagens->mensagens.at(0).texto, QString("Salvo com sucesso!"));
        QCOMPARE(con().valor("select UNIDTCE from CADEST where CADPRO = '00001'").toString(), QString("KG"));
    }

    // Saving with nothing changed still reports success and leaves the close button enabled.
    void gravarSemEdicao()
    {
        TFrmCadastroMaterial w;
        w.show();
        w.BtnConfirma->click();
        QCOMPARE(m_mensagens->textos(), QStringList({"Salvo com sucesso!"}));
        QVERIFY(w.BtnFechar->isEnabled());
    }

    void ordenaPeloTituloClicado()
    {
        TFrmCadastroMaterial w;
        w.show();
        clicaTitulo(w, 0);
        QCOMPARE(codigos(w), QStringList({"00001", "00002", "00003"}));
        QCOMPARE(w.Dbxml->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        // A second click on the same title reverses the order; clicking another title, as below,
        // starts ascending again.
        clicaTitulo(w, 0);
        QCOMPARE(codigos(w), QStringList({"00003", "00002", "00001"}));
        QCOMPARE(w.Dbxml->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
        clicaTitulo(w, 2); // UN: M3, SC, UN
        QCOMPARE(codigos(w), QStringList({"00003", "00001", "00002"}));
        // After sorting, the current cell is in the first row.
        QCOMPARE(w.Dbxml->currentIndex().row(), 0);
        // A new filter keeps the order chosen.
        w.BtFiltrar->click();
        QCOMPARE(codigos(w), QStringList({"00003", "00001", "00002"}));
    }

    // A failed save: the database's message, then the window's; the grid's edits are dropped.
    void falhaAoGravarDescartaEdicoes()
    {
        TFrmCadastroMaterial w;
        w.show();
        // Two edits are pending: this one is valid, while the next loses its row before the save.
        w.CdsMat->defineValor(linhaDe(w, "00001"), "SC");
        w.CdsMat->defineValor(linhaDe(w, "00003"), "M3");
        con().executa("delete from CADPROLIC where CADPRO = '00003'");
        con().executa("delete from CADEST where CADPRO = '00003'");
        // A single increment from -1 would give 0, so the 1 expected below shows that the save
        // doesn't just add to the old value.
        dm->ErrosAtualizacao = -1;
        w.BtnConfirma->click();
        QCOMPARE(m_mensagens->mensagens.size(), 2);
        QCOMPARE(m_mensagens->mensagens.at(1).titulo, QString("Erro"));
        QCOMPARE(m_mensagens->mensagens.at(1).texto, QString("Erro ao Gravar o Registro!"));
        QCOMPARE(dm->ErrosAtualizacao, 1); // the data module's counter of failed updates
        QCOMPARE(w.CdsMat->alteracoesPendentes(), 0);
        // The edit to 00001 was valid on its own, yet it isn't stored: one failed row undoes the
        // whole save.
        QVERIFY(con().valor("select UNIDTCE from CADEST where CADPRO = '00001'").isNull());
        // The failure must also close its transaction, not leave it open on the shared connection.
        QVERIFY(!con().emTransacao());
    }
};

// The class declares Q_OBJECT inside a .cpp, so its generated .moc has to be included after the
// definition.
QTEST_MAIN(TestUCadastroMaterial)
#include "tst_UCadastroMaterial.moc"
