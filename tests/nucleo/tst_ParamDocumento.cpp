// The classification of document models: positions of the three lists, the stored text,
// and the models each mode reads and saves in a real database.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "relacionamento/ParamDocumento.h"

#include <QtTest>

// Checks how a classification such as INT.PUE.EDI is split into phase, event and document, rebuilt
// from list items, and saved through an editable grid. Qt Test runs each slot once per row of the
// table built by its _data partner, so a new case is normally just a new row. Mode 0 is the tender
// and mode 1 the contract. The class has no fields, so no test depends on what another left
// behind.
class TestParamDocumento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected columns hold the whole list item, not an index, so reordering a list does not
    // break these rows. An empty string stands for a part that is not found.
    void posicaoNasListas_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("classificacao");
        QTest::addColumn<QString>("fase");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("documento");
        QTest::newRow("HAP.ESC.EDI") << 0 << "HAP.ESC.EDI" << "HAP - Habilitação/Propostas"
                                     << "ESC - Esclarecimento" << "EDI - Edital e anexos";
        QTest::newRow("brancos em volta") << 0 << "  INT.PUE.EDI  " << "INT - Fase Interna"
                                          << "PUE - Publicação do edital" << "EDI - Edital e anexos";
        // Parts are looked up independently: ZZZ and QQQ match nothing, yet ESC between them is
        // still found.
        QTest::newRow("codigo desconhecido") << 0 << "ZZZ.ESC.QQQ" << "" << "ESC - Esclarecimento" << "";
        // The text ends inside the second part, so only PUB is found; the incomplete AE must not
        // match by prefix.
        QTest::newRow("curta") << 0 << "PUB.AE" << "PUB - Publicação" << "" << "";
        QTest::newRow("vazia") << 0 << "" << "" << "" << "";
        // The lookup is case-sensitive, so lowercase codes find nothing.
        QTest::newRow("minusculas") << 0 << "hap.esc.edi" << "" << "" << "";
        QTest::newRow("contrato") << 1 << "XXX.ORD.CTR" << "" << "ORD - Ordem de início" << "CTR - Contrato";
        // The tender's codes are not the contract's.
        QTest::newRow("contrato com codigo de licitacao") << 1 << "INT.PUE.EDI" << "" << "" << "";
    }
    void posicaoNasListas()
    {
        QFETCH(int, modo);
        QFETCH(QString, classificacao);
        QFETCH(QString, fase);
        QFETCH(QString, evento);
        QFETCH(QString, documento);
        // A negative position means not found and has to be handled before lista.at, which
        // requires a valid index. This is also what happens to the phase of every contract row,
        // because ListaFases(1) is empty.
        auto item = [&](const QStringList &lista, int parte) {
            const int i = PosicaoNaLista(lista, classificacao, parte);
            return i < 0 ? QString() : lista.at(i);
        };
        QCOMPARE(item(ListaFases(modo), 0), fase);
        QCOMPARE(item(ListaEventos(modo), 1), evento);
        QCOMPARE(item(ListaDocumentos(modo), 2), documento);
    }

    void classificacao_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QString>("fase");
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("gravada");
        QTest::newRow("licitacao") << 0 << "INT - Fase Interna" << "PUE - Publicação do edital"
                                   << "EDI - Edital e anexos" << "INT.PUE.EDI";
        // With no phase, XXX fills the first three characters, so the event and document codes
        // stay at the same offsets as in a tender.
        QTest::newRow("contrato sem fase") << 1 << "" << "ORD - Ordem de início" << "CTR - Contrato"
                                           << "XXX.ORD.CTR";
    }
    void classificacao()
    {
        QFETCH(int, modo);
        QFETCH(QString, fase);
        QFETCH(QString, evento);
        QFETCH(QString, documento);
        QFETCH(QString, gravada);
        const QString c = ClassificacaoDocumento(modo, fase, evento, documento);
        QCOMPARE(c, gravada);
        // The contract and tender files read characters 1-3, 5-7 and 9-11.
        QCOMPARE(c.mid(4, 3), CodigoDoItem(evento));
        QCOMPARE(c.mid(8, 3), CodigoDoItem(documento));
    }

    // Every item is "XXX - description" with a distinct code within its list.
    void listasBemFormadas_data()
    {
        QTest::addColumn<QStringList>("lista");
        QTest::addColumn<QString>("primeiro");
        QTest::addColumn<QString>("ultimo");
        QTest::newRow("fases") << ListaFases(0) << "INT - Fase Interna" << "ADH - Adjudicação/Homologação";
        QTest::newRow("eventos licitacao") << ListaEventos(0) << "AED - Alteração do edital"
                                           << "SUO - Suspensão de ofício";
        QTest::newRow("documentos licitacao")
            << ListaDocumentos(0) << "ACL - Ata de julgamento credenciamento/lances"
            << "TFI - Termo de formalização da inexigibilidade de licitação";
        QTest::newRow("eventos contrato") << ListaEventos(1) << "ADC - Anulação por determinação judicial"
                                          << "TRP - Termo de recebimento provisório";
        QTest::newRow("documentos contrato") << ListaDocumentos(1) << "ADC - Anulação por determinação judicial"
                                             << "TRP - Termo de recebimento Provisório";
    }
    // Calling first() and last() needs a non-empty list, so the empty phase list of the contract
    // has no row and is checked separately at the end.
    void listasBemFormadas()
    {
        QFETCH(QStringList, lista);
        QFETCH(QString, primeiro);
        QFETCH(QString, ultimo);
        QCOMPARE(lista.first(), primeiro);
        QCOMPARE(lista.last(), ultimo);
        // The set is new for each row, so a code may appear in two lists, as ADC does in the
        // contract's events and documents; only a repeat within one list fails.
        QSet<QString> codigos;
        for (const QString &item : lista) {
            QVERIFY2(item.mid(3, 3) == " - ", qPrintable(item));
            // This must come before the insert, otherwise every item would find its own code and
            // fail.
            QVERIFY2(!codigos.contains(CodigoDoItem(item)), qPrintable(item));
            codigos.insert(CodigoDoItem(item));
        }
        QVERIFY(ListaFases(1).isEmpty());
    }

    // Each mode reads its own models (tender: LICITACAO, null or empty control) and
    // saves the classification by the model's code.
    void modelosDoModo_data()
    {
        QTest::addColumn<int>("modo");
        QTest::addColumn<QStringList>("codigos");
        QTest::newRow("licitacao") << 0 << QStringList({"1", "2", "3"});
        QTest::newRow("contrato") << 1 << QStringList({"4"});
    }
    void modelosDoModo()
    {
        QFETCH(int, modo);
        QFETCH(QStringList, codigos);
        BANCO_TESTE(banco, true);
        Q_UNUSED(banco);
        fb::Conexao &con = dm->Conexao;
        // Five models cover the filter: 1 to 3 belong to the tender by value, null and empty text,
        // 4 to the contract, and 5 has a control that neither mode may read.
        con.executa("insert into MODELO_RTF (CODIGO, TITULO, CONTROLE, CABECALHO) values (1, 'EDITAL', 'LICITACAO', 'texto longo')");
        con.executa("insert into MODELO_RTF (CODIGO, TITULO, CONTROLE) values (2, 'ATA', null)");
        con.executa("insert into MODELO_RTF (CODIGO, TITULO, CONTROLE) values (3, 'AVISO', '')");
        con.executa("insert into MODELO_RTF (CODIGO, TITULO, CONTROLE) values (4, 'CONTRATO', 'CONTRATO')");
        con.executa("insert into MODELO_RTF (CODIGO, TITULO, CONTROLE) values (5, 'OFICIO', 'OUTRO')");
        GradeEditavel g(con);
        ConfiguraGradeModelos(g, modo);
        // Sorting by code makes the comparison with codigos independent of the order in which the
        // database returns rows, and puts codigos.first() first in the grid.
        g.IndexFieldNames = "CODIGO";
        g.abre();
        QStringList lidos;
        for (int i = 0; i < g.quantidade(); ++i)
            lidos << g.texto(i, "CODIGO");
        QCOMPARE(lidos, codigos);
        // The tender phase is passed in both modes on purpose of the expected values below: mode 0
        // keeps it and gives INT.EFH.AHP, while mode 1 drops it and gives XXX.ORD.CTR. Positions 4
        // and 3 are fixed, so inserting an item ahead of them in a list changes the expected text.
        g.defineValor(0, ClassificacaoDocumento(modo, "INT - Fase Interna", ListaEventos(modo).at(4),
                                                ListaDocumentos(modo).at(3)));
        QCOMPARE(g.AplicaAlteracoes(-1), 0);
        // Reads the table rather than the grid, so it passes only if the edit reached the row with
        // that code.
        QCOMPARE(con.valor("select CLASSIFICACAO_TCE from MODELO_RTF where CODIGO = ?", {codigos.first().toInt()})
                     .toString(),
                 modo == 0 ? QString("INT.EFH.AHP") : QString("XXX.ORD.CTR"));
    }
};

// Runs without a GUI application, so the tests need no display. The .moc include below is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestParamDocumento)
#include "tst_ParamDocumento.moc"
