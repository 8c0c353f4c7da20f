// The three budget-unit relationship windows on a real database, driven as a user would:
// texts and columns, the not-filled filter, editing in the grid, saving and its messages.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "ExibidorGravador.h"
#include "GradeJanela.h"
#include "PainelGravador.h"
#include "PastaAnterior.h"
#include "RegistroJanelas.h"
#include "UFundo.h"
#include "UParamDocumento.h"
#include "URelacionaUniOrcam.h"
#include "siapc/GeraArquivoTXT.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

// Each test opens one of the relationship windows over a database built for that test alone, acts
// on its widgets, then compares three places: the grid model, the recorded messages and the
// tables. init seeds the rows and installs the message recorder before a window exists; cleanup
// removes both once the test's window is gone. janela picks the window for the data-driven tests,
// digita leaves an edit open in the grid, and relacoes reads the column back. A value typed
// through digita reaches the database only when btnOK is clicked, so the tests query the tables
// around that click.
Q_DECLARE_METATYPE(TipoRelacionamento)

namespace {
// Orgao leaves the switch by break and is built by the last return, so every path yields a window.
// The caller owns it through the base type, which lets one test body serve all three windows.
std::unique_ptr<TFrmRelacionaBase> janela(TipoRelacionamento tipo)
{
    switch (tipo) {
    case TipoRelacionamento::Receita:
        return std::make_unique<TFrmRelacionaRecUniOrcam>();
    case TipoRelacionamento::Entidade:
        return std::make_unique<TFrmRelacionaEntUniOrcam>();
    case TipoRelacionamento::Orgao:
        break;
    }
    return std::make_unique<TFrmRelacionaUniOrcam>();
}
} // namespace

// Qt Test runs init and cleanup around every test function and around every row of its _data
// table, so edits saved by one row are not seen by the next.
class TestURelacionaUniOrcam : public QObject {
    Q_OBJECT
private:
    // Owned here and deleted in cleanup. exportacaoLeOQueFoiSalvo replaces it in mid-test, and
    // cleanup then deletes the replacement.
    BancoTeste *m_banco = nullptr;
    ExibidorGravador *m_mensagens = nullptr;
    // Goes through dm at each call instead of keeping a reference, since the database can be
    // replaced within a test.
    fb::Conexao &con() { return dm->Conexao; }

    // Gives each window a filled first row and at least one unfilled row after it. The row numbers
    // and counts in the tests rest on these inserts: three units with two unfilled, two revenue
    // entries with one, two entities with one.
    void dados()
    {
        con().executa("insert into TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) values "
                      "('0101', 10, '01', '01', '01', 'GABINETE DO PREFEITO')");
        // Null here and an empty string in the next unit: both have to count as not filled, in the
        // filter and in the colours.
        con().executa("insert into TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) values "
                      "('0102', 10, '01', '02', null, 'SECRETARIA DA FAZENDA')");
        con().executa("insert into TABUNIDADE (CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) values "
                      "('0201', 20, '02', '01', '', 'CAMARA DE VEREADORES')");
        con().executa("insert into RECTAB (CODRE, NOMRE, NIVEL, TIPO, VALIDO) values "
                      "('1.1.1.2.00.00', 'IMPOSTOS SOBRE O PATRIMONIO', 6, 'A', 'S')");
        con().executa("insert into RECDIS (FICHA, EMPRESA, CODRE, TIPO_TCE) values (1, 1, '1.1.1.2.00.00', '0101')");
        // This code has no row in RECTAB, which gives receitaSemCodigoNaTabelaMostraNomeVazio its
        // entry without a name.
        con().executa("insert into RECDIS (FICHA, EMPRESA, CODRE, TIPO_TCE) values (2, 1, '9.9.9.9.99.99', null)");
        con().executa("insert into TABEMPRESA (EMPRESA, NOME, TIPO_TCE4) values (1, 'PREFEITURA MUNICIPAL', '0101')");
        con().executa("insert into TABEMPRESA (EMPRESA, NOME, TIPO_TCE4) values (2, 'CAMARA MUNICIPAL', null)");
    }

    // Types `texto` into the relationship cell of `linha` through the grid's editor.
    void digita(TFrmRelacionaBase &w, int linha, const QString &texto)
    {
        const QModelIndex i = w.CdsGrid->index(linha, w.CdsGrid->colunaEditavel());
        // Moving the current cell also ends an edit left open in another row:
        // falhaAoGravarMantemEdicoes calls digita twice in a row and finds both values pending.
        w.DBGrid1->setCurrentIndex(i);
        w.DBGrid1->edit(i);
        // Has to be asked for after edit(), which is what creates the editor. The text set below
        // is not committed here; the tests do that through btnOK or confirmaEdicao.
        QWidget *editor = w.Delegado->editorAtual();
        QVERIFY(editor);
        // setEditText types freely instead of choosing an item, so a value outside the list, such
        // as 13, can be entered too.
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setEditText(texto);
        else
            qobject_cast<QLineEdit *>(editor)->setText(texto);
    }

    // Reads the model and not the tables, so it shows unsaved edits, and with the filter on it
    // holds just the rows still visible.
    QStringList relacoes(TFrmRelacionaBase &w)
    {
        QStringList l;
        for (int i = 0; i < w.CdsGrid->rowCount(); ++i)
            l << w.CdsGrid->index(i, w.CdsGrid->colunaEditavel()).data().toString();
        return l;
    }

private Q_SLOTS:
    void init()
    {
        // The database comes first because dados() inserts through its connection; the recorder
        // must be in place before a test opens a window, or its messages would be missed.
        m_banco = new BancoTeste;
        dados();
        m_mensagens = new ExibidorGravador;
    }
    void cleanup()
    {
        delete m_mensagens;
        delete m_banco;
        m_banco = nullptr;
    }

    // Titles and widths are listed in column order, and the lists are compared whole, so an added,
    // missing or moved column fails the row. The memo value is its first line alone.
    void textosEColunas_data()
    {
        QTest::addColumn<TipoRelacionamento>("tipo");
        QTest::addColumn<QString>("legenda");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QStringList>("colunas");
        QTest::addColumn<QList<int>>("larguras");
        QTest::addColumn<QString>("memo");
        QTest::newRow("orgao") << TipoRelacionamento::Orgao
                               << "  Relacionamento dos Códigos da Unidade Orçamentária com os Códigos do SIAPC"
                               << "   Relacionamento de Unidade Orçamentária"
                               << QStringList({"Poder", "Orgão", "Unidade", "Identificador", "Nome"})
                               << QList<int>({50, 50, 60, 100, 480}) << "01 - Prefeitura Municipal";
        QTest::newRow("receita")
            << TipoRelacionamento::Receita
            << "  Relacionamento dos Códigos da Receita com suas Respectivas Unidades Orçamentárias"
            << "   Relacionamento de Unidade Orçamentária da Receita"
            << QStringList({"Empresa", "Ficha", "Código Receita", "Nome", "Un. Orçam."})
            << QList<int>({70, 70, 160, 500, 80}) << "0101 - GABINETE DO PREFEITO";
        QTest::newRow("entidade") << TipoRelacionamento::Entidade
                                  << "  Relacionamento das Entidades com suas Respectivas Unidades Orçamentárias"
                                  << "   Relacionamento de Unidade Orçamentária da Entidade"
                                  << QStringList({"Empresa", "Nome", "Un. Orçam."}) << QList<int>({70, 480, 80})
                                  << "0101 - GABINETE DO PREFEITO";
    }
    void textosEColunas()
    {
        QFETCH(TipoRelacionamento, tipo);
        QFETCH(QString, legenda);
        QFETCH(QString, titulo);
        QFETCH(QStringList, colunas);
        QFETCH(QList<int>, larguras);
        QFETCH(QString, memo);
        auto w = janela(tipo);
        w->show();
        QCOMPARE(w->windowTitle(), legenda);
        QCOMPARE(w->lblTitulo->text(), titulo);
        QStringList titulos;
        QList<int> vistas;
        // Collects both lists in one pass by the model's column number, so a title and its width
        // at the same position belong to the same column.
        for (int c = 0; c < w->CdsGrid->columnCount(); ++c) {
            titulos << w->CdsGrid->headerData(c, Qt::Horizontal).toString();
            vistas << w->DBGrid1->columnWidth(c);
        }
        QCOMPARE(titulos, colunas);
        QCOMPARE(vistas, larguras);
        // Only the first line is compared; the lines that follow it in the memo are free to
        // differ.
        QCOMPARE(w->Memo->toPlainText().split('\n').first(), memo);
        QCOMPARE(w->CheckVazios->text(), QString("Mostrar Somente os NÃO preenchidos"));
        QCOMPARE(w->CheckVazios->toolTip(),
                 QString("Se checado, filtra todos as Unidades Orçamentárias NÃO parametrizadas."));
        QCOMPARE(w->btnOK->text(), QString("&OK"));
        QCOMPARE(w->btncancelar->text(), QString("&Voltar"));
        // Opening a window must not raise a message by itself.
        QVERIFY(m_mensagens->mensagens.isEmpty());
    }

    void filtroMostraSoNaoPreenchidos_data()
    {
        QTest::addColumn<TipoRelacionamento>("tipo");
        QTest::addColumn<int>("todas");
        QTest::addColumn<int>("vazias");
        // Of units 0101, 0102 and 0201, the last two are unfilled, one by null and one by an empty
        // string: 3 rows, 2 under the filter.
        QTest::newRow("orgao") << TipoRelacionamento::Orgao << 3 << 2;
        QTest::newRow("receita") << TipoRelacionamento::Receita << 2 << 1;
        QTest::newRow("entidade") << TipoRelacionamento::Entidade << 2 << 1;
    }
    void filtroMostraSoNaoPreenchidos()
    {
        QFETCH(TipoRelacionamento, tipo);
        QFETCH(int, todas);
        QFETCH(int, vazias);
        auto w = janela(tipo);
        w->show();
        QCOMPARE(w->CdsGrid->rowCount(), todas);
        // click() toggles the box as a user would, so the filter is applied by the window's own
        // handler. The second click below must bring back all the rows.
        w->CheckVazios->click();
        QCOMPARE(w->CdsGrid->rowCount(), vazias);
        // The count alone could be right with the wrong rows, so each remaining value is checked,
        // and printed if it is not blank.
        for (const QString &v : relacoes(*w))
            QVERIFY2(v.trimmed().isEmpty(), qPrintable(v));
        w->CheckVazios->click();
        QCOMPARE(w->CdsGrid->rowCount(), todas);
    }

    void editaESalva_data()
    {
        QTest::addColumn<TipoRelacionamento>("tipo");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("confere");
        QTest::addColumn<QString>("gravado");
        // One digit is stored with a leading zero: "2" typed in row 1, unit 0102, is read back as
        // "02".
        QTest::newRow("orgao 2 vira 02") << TipoRelacionamento::Orgao << 1 << "2"
                                         << "select CODTCE from TABUNIDADE where CODLO = '0102'" << "02";
        // Unit 0201 starts with an empty string instead of null; the check before saving accepts
        // either, as both turn into an empty QString.
        QTest::newRow("orgao 12") << TipoRelacionamento::Orgao << 2 << "12"
                                  << "select CODTCE from TABUNIDADE where CODLO = '0201'" << "12";
        QTest::newRow("receita") << TipoRelacionamento::Receita << 1 << "0201"
                                 << "select TIPO_TCE from RECDIS where FICHA = 2" << "0201";
        QTest::newRow("entidade") << TipoRelacionamento::Entidade << 1 << "0201"
                                  << "select TIPO_TCE4 from TABEMPRESA where EMPRESA = 2" << "0201";
    }
    void editaESalva()
    {
        QFETCH(TipoRelacionamento, tipo);
        QFETCH(int, linha);
        QFETCH(QString, digitado);
        QFETCH(QString, confere);
        QFETCH(QString, gravado);
        auto w = janela(tipo);
        w->show();
        // Leaves the editor open, so the click on btnOK has to commit the cell as well as save it.
        digita(*w, linha, digitado);
        // Not in the database until "&OK".
        QVERIFY(con().valor(confere).toString().isEmpty());
        w->btnOK->click();
        QCOMPARE(m_mensagens->mensagens.size(), 1);
        QCOMPARE(m_mensagens->mensagens.at(0).titulo, QString("Atenção"));
        QCOMPARE(m_mensagens->mensagens.at(0).texto, QString("Alteração Salva Com Sucesso!"));
        QCOMPARE(con().valor(confere).toString(), gravado);
        // Saving must end its transaction, whether it succeeds, as here, or fails, as in
        // falhaAoGravarMantemEdicoes.
        QVERIFY(!con().emTransacao());
        QVERIFY(w->isVisible()); // the window stays open
    }

    // 13 is the first value above the range 1 to 12. The refusal must stop the whole save: one
    // message, no success text, nothing pending and the column still null.
    void orgaoRecusaTreze()
    {
        auto w = janela(TipoRelacionamento::Orgao);
        w->show();
        digita(*w, 1, "13");
        w->btnOK->click();
        QCOMPARE(m_mensagens->textos(), QStringList({"Intervalo de valor permitido é de: 1 à 12"}));
        QVERIFY(con().valor("select CODTCE from TABUNIDADE where CODLO = '0102'").isNull());
        QCOMPARE(w->CdsGrid->alteracoesPendentes(), 0);
        // The editor stays open on the refused value, for the user to mend.
        QVERIFY(w->Delegado->editorAtual());
        qobject_cast<QComboBox *>(w->Delegado->editorAtual())->setEditText("5");
        // Drops the refusal from the record, so the comparison after the second click sees the
        // messages of that click alone.
        m_mensagens->mensagens.clear();
        w->btnOK->click();
        QCOMPARE(m_mensagens->textos(), QStringList({"Alteração Salva Com Sucesso!"}));
        QCOMPARE(con().valor("select CODTCE from TABUNIDADE where CODLO = '0102'").toString(), QString("05"));
    }

    void orgaoOfereceUmADoze()
    {
        auto w = janela(TipoRelacionamento::Orgao);
        w->show();
        const QModelIndex i = w->CdsGrid->index(0, w->CdsGrid->colunaEditavel());
        w->DBGrid1->setCurrentIndex(i);
        w->DBGrid1->edit(i);
        auto *combo = qobject_cast<QComboBox *>(w->Delegado->editorAtual());
        QVERIFY(combo);
        QCOMPARE(combo->count(), 12);
        QCOMPARE(combo->itemText(0), QString("01"));
        QCOMPARE(combo->itemText(11), QString("12"));
        // The editor opens on the value of the cell: row 0 is unit 0101, seeded with '01'.
        QCOMPARE(combo->currentText(), QString("01"));
    }

    // With nothing pending, btnOK still reports success and must not leave a transaction open.
    void okSemAlteracaoConfirma()
    {
        auto w = janela(TipoRelacionamento::Entidade);
        w->show();
        w->btnOK->click();
        QCOMPARE(m_mensagens->mensagens.size(), 1);
        QCOMPARE(m_mensagens->mensagens.at(0).texto, QString("Alteração Salva Com Sucesso!"));
        QCOMPARE(m_mensagens->mensagens.at(0).icone, IconeMensagem::Informacao);
        QVERIFY(!con().emTransacao());
    }

    void setaParaBaixoNaUltimaLinhaNaoAcrescenta()
    {
        auto w = janela(TipoRelacionamento::Orgao);
        w->show();
        w->DBGrid1->setFocus();
        // Row 2 is the last of the three units, so both key presses ask to move beyond the end.
        // The row count and the current row must stay as they are.
        w->DBGrid1->setCurrentIndex(w->CdsGrid->index(2, 0));
        QTest::keyClick(w->DBGrid1, Qt::Key_Down);
        QTest::keyClick(w->DBGrid1, Qt::Key_Down);
        QCOMPARE(w->CdsGrid->rowCount(), 3);
        QCOMPARE(w->DBGrid1->currentIndex().row(), 2);
        // Position 3 equals the row count, which is where an append would go; the model itself has
        // to refuse it, not just the view.
        QVERIFY(!w->CdsGrid->insertRows(3, 1));
        QCOMPARE(w->CdsGrid->rowCount(), 3);
        // Saving afterwards shows that no blank record was waiting to be inserted: the table still
        // counts three units.
        w->btnOK->click();
        QCOMPARE(con().valor("select count(*) from TABUNIDADE").toInt(), 3);
        QCOMPARE(m_mensagens->textos(), QStringList({"Alteração Salva Com Sucesso!"}));
    }

    void receitaSemCodigoNaTabelaMostraNomeVazio()
    {
        auto w = janela(TipoRelacionamento::Receita);
        w->show();
        // Columns are found by field name, so this test does not depend on their order in the
        // grid.
        const int nome = w->CdsGrid->colunaDoCampo("NOMRE");
        QCOMPARE(w->CdsGrid->index(0, nome).data().toString(), QString("IMPOSTOS SOBRE O PATRIMONIO"));
        // Makes sure row 1 is the entry whose code is absent from RECTAB. It must stay in the grid
        // with an empty name instead of dropping out.
        QCOMPARE(w->CdsGrid->index(1, w->CdsGrid->colunaDoCampo("CODRE")).data().toString(),
                 QString("9.9.9.9.99.99"));
        QCOMPARE(w->CdsGrid->index(1, nome).data().toString(), QString());
    }

    // The row removed meanwhile: rollback, the database's message, then the window's;
    // every edit stays pending and can be saved once the cause is gone.
    void falhaAoGravarMantemEdicoes()
    {
        auto w = janela(TipoRelacionamento::Orgao);
        w->show();
        digita(*w, 0, "3");
        digita(*w, 1, "4");
        // Commits the second cell, so both edits are pending before the row goes away and btnOK
        // meets the failure while updating, not while validating.
        w->Delegado->confirmaEdicao();
        // The window has already loaded its rows, so unit 0102 is still in the grid and its update
        // finds no record.
        con().executa("delete from TABUNIDADE where CODLO = '0102'");
        w->btnOK->click();
        QCOMPARE(dm->ErrosAtualizacao, 1);
        QCOMPARE(m_mensagens->mensagens.size(), 2);
        QVERIFY2(m_mensagens->mensagens.at(0).texto.contains("Registro não encontrado"),
                 qPrintable(m_mensagens->mensagens.at(0).texto));
        QCOMPARE(m_mensagens->mensagens.at(1).titulo, QString("Erro"));
        QCOMPARE(m_mensagens->mensagens.at(1).texto, QString("Erro ao Gravar o Registro!"));
        QCOMPARE(m_mensagens->mensagens.at(1).icone, IconeMensagem::Erro);
        QVERIFY(!con().emTransacao());
        // Unit 0101 still exists and could have been updated to "03"; finding "01" shows that the
        // failure of one row undoes the whole save.
        QCOMPARE(con().valor("select CODTCE from TABUNIDADE where CODLO = '0101'").toString(), QString("01"));
        // Both edits remain, including the one whose own update had no error, because neither
        // reached the table.
        QCOMPARE(w->CdsGrid->alteracoesPendentes(), 2);
        QCOMPARE(relacoes(*w), QStringList({"03", "04", ""}));
    }

    // Leaves with the editor still open: the typed value is neither committed nor saved, and the
    // user is not asked anything.
    void voltarNaoGrava()
    {
        auto w = janela(TipoRelacionamento::Entidade);
        w->show();
        digita(*w, 1, "0102");
        w->btncancelar->click();
        QVERIFY(!w->isVisible());
        QVERIFY(con().valor("select TIPO_TCE4 from TABEMPRESA where EMPRESA = 2").isNull());
        QVERIFY(m_mensagens->mensagens.isEmpty());
    }

    void cores()
    {
        auto w = janela(TipoRelacionamento::Orgao);
        w->show();
        const int rel = w->CdsGrid->colunaEditavel();
        // Takes row, column and the selected flag, and gives the colour as "#rrggbb" so a failure
        // prints readable values.
        auto cor = [&](int l, int c, bool s) { return w->Delegado->Cor(w->CdsGrid->index(l, c), s).name(); };
        QCOMPARE(cor(0, 0, false), QString("#dadac5")); // record 1, odd
        QCOMPARE(cor(1, 0, false), QString("#f9f9f7"));
        QCOMPARE(cor(1, 4, true), QString("#f7de9c"));
        // In the relationship column the colour follows the content and not the row: rows 0, 1 and
        // 2 hold '01', null and an empty string.
        QCOMPARE(cor(0, rel, false), QString("#c0dcc0")); // filled
        QCOMPARE(cor(1, rel, false), QString("#ff8080")); // null
        QCOMPARE(cor(2, rel, true), QString("#ff8080"));  // empty, even when selected
    }

    // The main window finds the five windows by their class names.
    void registradasParaOPrincipal_data()
    {
        QTest::addColumn<QString>("classe");
        for (const char *c : {"TFrmRelacionaUniOrcam", "TFrmRelacionaRecUniOrcam", "TFrmRelacionaEntUniOrcam",
                              "TFrmParamDocumento", "TFrmCadastroMaterial"})
            QTest::newRow(c) << QString(c);
    }
    void registradasParaOPrincipal()
    {
        QFETCH(QString, classe);
        const FabricaJanela fabrica = FabricaDaJanela(classe);
        QVERIFY(fabrica);
        // Made without a parent, so the unique_ptr is the sole owner.
        std::unique_ptr<QWidget> w(fabrica(nullptr));
        // metaObject() is virtual, so this is the name of the class really built; a factory
        // registered under another window's name would fail here.
        QCOMPARE(QString(w->metaObject()->className()), classe);
        QVERIFY(qobject_cast<QDialog *>(w.get()));
        if (classe == "TFrmParamDocumento") {
            // setProperty returns true only for a property declared with Q_PROPERTY; an undeclared
            // name would become a dynamic property and return false. The cast below then confirms
            // that the value reached the member.
            QVERIFY(w->setProperty("Tag", 1));
            QCOMPARE(static_cast<TFrmParamDocumento *>(w.get())->Tag, 1);
        }
    }

    void mostradaSobreOFundo()
    {
        TFrmRelacionaUniOrcam w;
        // Starts at a value no row count can have, so the test fails if the timer never saw the
        // window open.
        int linhas = -1;
        bool comFundo = false;
        QTimer espera;
        // MostraComFundo returns only after the window has closed, so whatever must be seen while
        // it is open is read from a timer running in its event loop.
        connect(&espera, &QTimer::timeout, &w, [&] {
            // The timer repeats every 20 ms; ticks before the window appears, or after the click
            // has closed it, do nothing.
            if (!w.isVisible())
                return;
            linhas = w.CdsGrid->rowCount();
            comFundo = FrmFundo != nullptr;
            w.btncancelar->click();
        });
        espera.start(20);
        MostraComFundo(&w);
        QCOMPARE(linhas, 3);
        QVERIFY(comFundo);
        // The background window exists only while the window over it is shown, and its pointer
        // must be null again afterwards.
        QVERIFY(!FrmFundo);
    }

    // What the entity window saves is what the next SIAPC run writes: the budget unit of
    // the entity's analytical accounts in the trial balance.
    void exportacaoLeOQueFoiSalvo()
    {
        // Starts again from a new database, so the fixture script is not mixed with the rows of
        // dados(). The old one is deleted before the new one is made.
        delete m_banco;
        m_banco = new BancoTeste;
        m_banco->executaArquivo("nucleo/fixtures/siapc_balancete.sql", __FILE__);
        auto w = janela(TipoRelacionamento::Entidade);
        w->show();
        // The fixture decides the row order, so the entity is looked up by its key; a negative
        // result means it was not found.
        const int prefeitura = w->CdsGrid->localiza("EMPRESA", "1");
        QVERIFY(prefeitura >= 0);
        digita(*w, prefeitura, "0305");
        w->btnOK->click();
        QCOMPARE(m_mensagens->textos(), QStringList({"Alteração Salva Com Sucesso!"}));
        // The window is destroyed before the export, so the new value can come only from the
        // database.
        w.reset();

        QTemporaryDir saida, anterior;
        PainelGravador painel;
        GeraArquivoTXT run(painel, ParametrosTeste());
        EscolhasSiapc escolhas;
        escolhas.Bimestre = 3;
        escolhas.Empresa = "1";
        escolhas.Caminho = saida.path();
        QVERIFY(CriaPastaAnteriorVazia(anterior.path()));
        escolhas.CaminhoAnt = anterior.path();
        QCOMPARE(run.Executa(escolhas), ResultadoExportacao::Sucesso);
        QFile f(QDir(saida.path()).filePath("BAL_VER.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList unidades;
        // The prefix is 20 characters long, so mid(20, 4) takes the four characters right after
        // it, the budget unit. The comparison below also requires exactly one line with that
        // prefix.
        for (const QByteArray &linha : f.readAll().split('\n'))
            if (linha.startsWith("00000111111901000000")) // the bank account, analytical
                unidades << QString::fromLatin1(linha.mid(20, 4));
        QCOMPARE(unidades, QStringList({"0305"}));
    }
};

// Runs the tests under a QApplication, which widgets need. The moc include that follows is
// required because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestURelacionaUniOrcam)
#include "tst_URelacionaUniOrcam.moc"
