// The document parameter window on a real database: positioning of the three lists,
// locking, editing, saving (and its "Obrigatório" messages), cancelling, both modes.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "ExibidorGravador.h"
#include "UParamDocumento.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

// Drives TFrmParamDocumento as a user would and checks its widgets, the recorded messages and the
// classification stored in MODELO_RTF. The stored code is three parts joined by dots: phase,
// event, document. For each test, init fills a database with four models, chosen so that the two
// window modes show different rows and the lists meet known, unknown and missing codes. A test
// then opens the window in mode 0 (licitação) or 1 (contrato), moves to a model, edits it and
// saves or cancels. The window is local to the test, so it is gone before cleanup deletes the
// recorder and the database.
class TestUParamDocumento : public QObject {
    Q_OBJECT
private:
    BancoTeste *m_banco = nullptr;
    ExibidorGravador *m_mensagens = nullptr;
    // Goes through dm on each call instead of keeping a reference from one test to the next.
    fb::Conexao &con() { return dm->Conexao; }

    // The mode goes in before show(), so the window already has it when it appears. The caller
    // owns the window.
    std::unique_ptr<TFrmParamDocumento> abre(int modo)
    {
        auto w = std::make_unique<TFrmParamDocumento>();
        w->setProperty("Tag", modo); // as the main window sets it
        w->show();
        return w;
    }

    // Matches the code together with its " - " separator, so "INT" finds "INT - ..." and not a
    // longer code that merely starts the same way. With no match, QFAIL marks the test failed and
    // returns from this helper only; the caller runs on.
    void escolhe(QComboBox *lista, const QString &codigo)
    {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->itemText(i).startsWith(codigo + " - ")) {
                lista->setCurrentIndex(i);
                return;
            }
        QFAIL(qPrintable("sem item " + codigo));
    }

    // Reads the table itself, not the window's model, so a test sees what really reached the
    // database. A null classification comes out as an empty string, which codigoObrigatorio relies
    // on.
    QString gravada(int codigo)
    {
        return con().valor("select CLASSIFICACAO_TCE from MODELO_RTF where CODIGO = ?", {codigo}).toString();
    }

    // Moves the grid's current row, as a click would, and leaves it to the window to refresh its
    // fields and lists. The model must be listed in the window's mode: 4, for example, is a
    // contract and is not among the rows of mode 0.
    void vaiPara(TFrmParamDocumento &w, int codigo)
    {
        const int l = w.CdsModelo->localiza("CODIGO", QString::number(codigo));
        QVERIFY(l >= 0);
        w.DBGrid1->setCurrentIndex(w.CdsModelo->index(l, 0));
    }

private Q_SLOTS:
    void init()
    {
        // The database comes first: the inserts below need its connection.
        m_banco = new BancoTeste;
        // Model 1 has three codes that the licitação lists hold, so each list can be positioned.
        con().executa("insert into MODELO_RTF (CODIGO, TITULO, CONTROLE, CLASSIFICACAO_TCE) values "
                      "(1, 'EDITAL DE PREGAO', 'LICITACAO', 'HAP.ESC.EDI')");
        // Model 2 has codes in no list. Its null CONTROLE still counts as licitação.
        con().executa("insert into MODELO_RTF (CODIGO, TITULO, CONTROLE, CLASSIFICACAO_TCE) values "
                      "(2, 'ATA DE ABERTURA', null, 'ZZZ.QQQ.WWW')");
        // Model 3 has no classification, the starting point of the editing tests. Its empty
        // CONTROLE is also expected under licitação, like the null one.
        con().executa("insert into MODELO_RTF (CODIGO, TITULO, CONTROLE, CLASSIFICACAO_TCE) values "
                      "(3, 'AVISO DE LICITACAO', '', null)");
        // The only contract model, with "XXX" where the phase would be.
        con().executa("insert into MODELO_RTF (CODIGO, TITULO, CONTROLE, CLASSIFICACAO_TCE) values "
                      "(4, 'CONTRATO DE FORNECIMENTO', 'CONTRATO', 'XXX.ORD.CTR')");
        m_mensagens = new ExibidorGravador;
    }
    void cleanup()
    {
        delete m_mensagens;
        delete m_banco;
    }

    void abreBloqueada_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("modelos");
        QTest::addColumn<int>("eventos");
        QTest::addColumn<int>("documentos");
        // The 3 models are 1, 2 and 3 from init; model 4 is left to the contract row below.
        QTest::newRow("licitacao") << 0 << "Classificação dos Documentos de Licitação" << 3 << 21 << 63;
        QTest::newRow("contrato") << 1 << "Classificação dos Documentos de Contrato" << 1 << 14 << 16;
    }
    void abreBloqueada()
    {
        QFETCH(int, modo);
        QFETCH(QString, titulo);
        QFETCH(int, modelos);
        QFETCH(int, eventos);
        QFETCH(int, documentos);
        auto w = abre(modo);
        QCOMPARE(w->lbltit->text(), titulo);
        QCOMPARE(w->CdsModelo->rowCount(), modelos);
        QCOMPARE(w->cbFase->count(), modo == 0 ? 5 : 0);
        // isVisibleTo tells whether the list was hidden within the window, whatever the state of
        // the window itself.
        QCOMPARE(w->cbFase->isVisibleTo(w.get()), modo == 0);
        QCOMPARE(w->cbEvento->count(), eventos);
        QCOMPARE(w->cbDocumento->count(), documentos);
        // The casts give the braced list a single element type, which the loop needs to deduce it.
        for (QWidget *c : {(QWidget *)w->edCod, (QWidget *)w->edDesc, (QWidget *)w->cbFase,
                           (QWidget *)w->cbEvento, (QWidget *)w->cbDocumento})
            QVERIFY(!c->isEnabled());
        QVERIFY(w->BTNALTERA->isEnabled());
        QVERIFY(w->BtnFechar->isEnabled());
        QVERIFY(!w->BtnConfirma->isEnabled());
        QStringList titulos;
        for (int c = 0; c < w->CdsModelo->columnCount(); ++c)
            titulos << w->CdsModelo->headerData(c, Qt::Horizontal).toString();
        // Compares the whole list, so an extra column such as CONTROLE showing up in the grid
        // would fail too.
        QCOMPARE(titulos, QStringList({"Código", "Nome", "Classificação TCE"}));
    }

    void posicionaAsListas()
    {
        auto w = abre(0);
        vaiPara(*w, 1);
        QCOMPARE(w->edCod->text(), QString("1"));
        QCOMPARE(w->edDesc->text(), QString("EDITAL DE PREGAO"));
        QCOMPARE(w->cbFase->currentText(), QString("HAP - Habilitação/Propostas"));
        QCOMPARE(w->cbEvento->currentText(), QString("ESC - Esclarecimento"));
        QCOMPARE(w->cbDocumento->currentText(), QString("EDI - Edital e anexos"));
        // Codes no list holds: no selection.
        vaiPara(*w, 2);
        QCOMPARE(w->cbFase->currentIndex(), -1);
        QCOMPARE(w->cbEvento->currentIndex(), -1);
        QCOMPARE(w->cbDocumento->currentIndex(), -1);
        // Back to a model with selections first: coming straight from 2, the lists would already
        // be at -1 and the checks for 3 would prove nothing.
        vaiPara(*w, 1);
        vaiPara(*w, 3); // no classification at all
        QCOMPARE(w->cbFase->currentIndex(), -1);
        QCOMPARE(w->cbDocumento->currentIndex(), -1);
    }

    void contratoPosiciona()
    {
        // No vaiPara here: the single contract model must be current as soon as the window opens.
        auto w = abre(1);
        QCOMPARE(w->cbEvento->currentText(), QString("ORD - Ordem de início"));
        QCOMPARE(w->cbDocumento->currentText(), QString("CTR - Contrato"));
    }

    void editaESalva()
    {
        auto w = abre(0);
        vaiPara(*w, 3);
        w->BTNALTERA->click();
        QVERIFY(w->cbFase->isEnabled());
        QVERIFY(!w->edCod->isEnabled());
        QVERIFY(!w->DBGrid1->isEnabled());
        QVERIFY(!w->BTNALTERA->isEnabled());
        QVERIFY(w->BtnConfirma->isEnabled());
        QCOMPARE(w->BtnFechar->text(), QString("Cancela&r"));
        escolhe(w->cbFase, "INT");
        escolhe(w->cbEvento, "PUE");
        escolhe(w->cbDocumento, "EDI");
        w->BtnConfirma->click();
        QCOMPARE(m_mensagens->textos(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(gravada(3), QString("INT.PUE.EDI"));
        QVERIFY(!con().emTransacao());
        // Browsing again, on the same model.
        QVERIFY(!w->cbFase->isEnabled());
        QVERIFY(w->DBGrid1->isEnabled());
        QVERIFY(!w->BtnConfirma->isEnabled());
        QCOMPARE(w->BtnFechar->text(), QString("Fecha&r"));
        QCOMPARE(w->edCod->text(), QString("3"));
        QCOMPARE(w->cbEvento->currentText(), QString("PUE - Publicação do edital"));
        QVERIFY(w->isVisible());
    }

    // Contract models are not asked a phase: "XXX" stands in its place.
    void contratoSalvaSemFase()
    {
        // Cleared before the window opens, so the "XXX.ORD.CTR" found at the end can only come
        // from the save.
        con().executa("update MODELO_RTF set CLASSIFICACAO_TCE = null where CODIGO = 4");
        auto w = abre(1);
        w->BTNALTERA->click();
        escolhe(w->cbEvento, "ORD");
        escolhe(w->cbDocumento, "CTR");
        w->BtnConfirma->click();
        QCOMPARE(m_mensagens->textos(), QStringList({"Registro Gravado com Sucesso!!!"}));
        QCOMPARE(gravada(4), QString("XXX.ORD.CTR"));
    }

    void codigoObrigatorio_data()
    {
        QTest::addColumn<QStringList>("escolhas"); // phase, event, document ("" = none)
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("fase") << QStringList({"", "PUE", "EDI"}) << "Código da Fase Obrigatório!!!";
        QTest::newRow("evento") << QStringList({"INT", "", "EDI"}) << "Código do Evento Obrigatório!!!";
        QTest::newRow("documento") << QStringList({"INT", "PUE", ""}) << "Código do Documento Obrigatório!!!";
        // With all three missing, only the phase is complained of: the check stops at the first
        // gap.
        QTest::newRow("nenhum") << QStringList({"", "", ""}) << "Código da Fase Obrigatório!!!";
    }
    void codigoObrigatorio()
    {
        QFETCH(QStringList, escolhas);
        QFETCH(QString, mensagem);
        auto w = abre(0);
        vaiPara(*w, 3);
        w->BTNALTERA->click();
        // Same order as the choices in the data rows, since the loop pairs them by index.
        const QList<QComboBox *> listas{w->cbFase, w->cbEvento, w->cbDocumento};
        for (int i = 0; i < 3; ++i) {
            if (escolhas.at(i).isEmpty())
                listas.at(i)->setCurrentIndex(-1);
            else
                escolhe(listas.at(i), escolhas.at(i));
        }
        w->BtnConfirma->click();
        QCOMPARE(m_mensagens->textos(), QStringList({mensagem}));
        QVERIFY(gravada(3).isEmpty());
        QVERIFY(w->BtnConfirma->isEnabled()); // still editing
    }

    void cancelaVoltaAoGravado()
    {
        auto w = abre(0);
        vaiPara(*w, 1);
        w->BTNALTERA->click();
        // Two of the three lists are changed, so the checks after cancelling show them going back
        // to HAP and ESC.
        escolhe(w->cbFase, "ADH");
        escolhe(w->cbEvento, "REI");
        w->BtnFechar->click(); // "Cancela&r"
        QVERIFY(w->isVisible());
        QCOMPARE(w->BtnFechar->text(), QString("Fecha&r"));
        QVERIFY(!w->BtnConfirma->isEnabled());
        QVERIFY(w->DBGrid1->isEnabled());
        QCOMPARE(w->cbFase->currentText(), QString("HAP - Habilitação/Propostas"));
        QCOMPARE(w->cbEvento->currentText(), QString("ESC - Esclarecimento"));
        QCOMPARE(gravada(1), QString("HAP.ESC.EDI"));
        QVERIFY(!con().emTransacao());
        w->BtnFechar->click(); // "Fecha&r" now closes
        QVERIFY(!w->isVisible());
        QVERIFY(m_mensagens->mensagens.isEmpty());
    }

    void semModelosParaAlterar()
    {
        // Emptied before the window opens, so there is no current row to edit.
        con().executa("delete from MODELO_RTF");
        auto w = abre(0);
        w->BTNALTERA->click();
        QCOMPARE(m_mensagens->mensagens.size(), 1);
        QCOMPARE(m_mensagens->mensagens.at(0).titulo, QString("Informação"));
        QCOMPARE(m_mensagens->mensagens.at(0).texto, QString("Não existem registros para alterar!!!"));
        QVERIFY(!w->BtnConfirma->isEnabled());
    }

    void duploCliqueAltera()
    {
        auto w = abre(0);
        vaiPara(*w, 1);
        // visualRect answers in viewport coordinates, which is why the clicks go to the viewport
        // and not to the grid.
        const QRect r = w->DBGrid1->visualRect(w->DBGrid1->currentIndex());
        // A double click is a press and release, then the second press as a double click.
        QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
        QVERIFY(w->BtnConfirma->isEnabled());
    }

    void falhaAoGravarContinuaEditando()
    {
        auto w = abre(0);
        vaiPara(*w, 3);
        w->BTNALTERA->click();
        escolhe(w->cbFase, "INT");
        escolhe(w->cbEvento, "PUE");
        escolhe(w->cbDocumento, "EDI");
        // The row vanishes behind the open window, so the update finds nothing to change and the
        // save must fail.
        con().executa("delete from MODELO_RTF where CODIGO = 3");
        // A value the failed save cannot leave by chance: the 1 expected below must have been set
        // by it, as adding one to -1 would give 0.
        dm->ErrosAtualizacao = -1;
        w->BtnConfirma->click();
        QCOMPARE(m_mensagens->mensagens.size(), 2);
        QCOMPARE(m_mensagens->mensagens.last().texto, QString("Erro ao Gravar o Regitro!!!"));
        QCOMPARE(m_mensagens->mensagens.last().icone, IconeMensagem::Erro);
        QCOMPARE(dm->ErrosAtualizacao, 1); // the data module's counter of failed updates
        QVERIFY(!con().emTransacao());
        QVERIFY(w->BtnConfirma->isEnabled());
        // The edit is still held in the model, not dropped with the failed save.
        QCOMPARE(w->CdsModelo->alteracoesPendentes(), 1);
    }
};

QTEST_MAIN(TestUParamDocumento)
#include "tst_UParamDocumento.moc"
