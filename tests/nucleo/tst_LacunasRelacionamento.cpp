// The relationship gaps of the database before a run: each empty or null relationship
// column the writers read, once, with the record's key, the files it affects and the
// window that fills it in (the solution ends with it); nothing for the rows the writers never read.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "verificacao/Verificacao.h"

#include <QtTest>

using namespace verificacao;

// Each data row names a family and a set of entities. The test runs the search over the database
// loaded in init, reduces every finding to one line of text and compares the whole list.
class TestLacunasRelacionamento : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { BANCO_TESTE_INIT("lacunas_relacionamento.sql"); }
    void cleanup() { BANCO_TESTE_CLEANUP(); }

    void lacunas_data()
    {
        // Held as an int in the table and cast back to Familia when the search is called.
        QTest::addColumn<int>("familia");
        QTest::addColumn<QList<qint64>>("empresas");
        QTest::addColumn<QStringList>("esperados"); // "rule|key|files|window"
        // An empty entity list means no filter: the result is the same as for entities 1 and 2
        // together. Units come before revenues, each group in the order of its key.
        QTest::newRow("SIAPC, todas as entidades")
            << int(Familia::Siapc) << QList<qint64>()
            << QStringList{"unidade-sem-codigo-tce|01.02|PAGAMENT.txt, UNIORCAM.TXT|Orgãos",
                           "unidade-sem-codigo-tce|03.01|PAGAMENT.txt, UNIORCAM.TXT|Orgãos",
                           "receita-sem-tipo-tce|1112.51.00.00.00.00.00.00|BAL_REC.txt, RECEITA.txt|Unid. Orçam. p/ Receitas",
                           "receita-sem-tipo-tce|1321.00.00.00.00.00.00.00|BAL_REC.txt, RECEITA.txt|Unid. Orçam. p/ Receitas"};
        // Filtering by entity 1 drops unit 03.01 and revenue 1321, which return once entity 2 is
        // added.
        QTest::newRow("SIAPC, entidade 1")
            << int(Familia::Siapc) << QList<qint64>{1}
            << QStringList{"unidade-sem-codigo-tce|01.02|PAGAMENT.txt, UNIORCAM.TXT|Orgãos",
                           "receita-sem-tipo-tce|1112.51.00.00.00.00.00.00|BAL_REC.txt, RECEITA.txt|Unid. Orçam. p/ Receitas"};
        QTest::newRow("SIAPC, entidades 1 e 2")
            << int(Familia::Siapc) << QList<qint64>{1, 2}
            << QStringList{"unidade-sem-codigo-tce|01.02|PAGAMENT.txt, UNIORCAM.TXT|Orgãos",
                           "unidade-sem-codigo-tce|03.01|PAGAMENT.txt, UNIORCAM.TXT|Orgãos",
                           "receita-sem-tipo-tce|1112.51.00.00.00.00.00.00|BAL_REC.txt, RECEITA.txt|Unid. Orçam. p/ Receitas",
                           "receita-sem-tipo-tce|1321.00.00.00.00.00.00.00|BAL_REC.txt, RECEITA.txt|Unid. Orçam. p/ Receitas"};
        // The file names depend on the kind of model: model 2 affects the tender files and model 3
        // the contract files.
        QTest::newRow("LICITACON") << int(Familia::Licitacon) << QList<qint64>()
                                   << QStringList{"modelo-sem-classificacao|2|EVENTO_LIC.txt, DOCUMENTO_LIC.txt|Documentos de Licitação",
                                                  "modelo-sem-classificacao|3|EVENTO_CON.txt, DOCUMENTO_CON.txt|Documentos de Contrato",
                                                  "material-sem-unidade-tce|002|ITEM.txt|Unid. Medida"};
    }
    void lacunas()
    {
        QFETCH(int, familia);
        QFETCH(QList<qint64>, empresas);
        QFETCH(QStringList, esperados);
        const QList<Achado> achados = LacunasRelacionamento(dm->Conexao, Familia(familia), empresas);
        QStringList obtidos;
        for (const Achado &a : achados) {
            QCOMPARE(a.severidade, Severidade::Aviso);
            QCOMPARE(a.linha, 0);
            QVERIFY(!a.texto.isEmpty());
            // Takes what follows the first "Relacionamento > " and then drops the last character,
            // leaving the bare window name. A solution without that path gives an empty name and
            // fails the comparison.
            const QString janela = a.solucao.section(QStringLiteral("Relacionamento > "), 1);
            obtidos.append(QStringList{a.regra, a.chave, a.arquivo, janela.left(janela.size() - 1)}.join(QLatin1Char('|')));
        }
        // Compares order and number as well, so a gap reported twice fails here.
        QCOMPARE(obtidos, esperados);
    }
};

QTEST_GUILESS_MAIN(TestLacunasRelacionamento)
#include "tst_LacunasRelacionamento.moc"
