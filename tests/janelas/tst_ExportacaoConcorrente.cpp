// An export run owns its connection: while a run waits between two files, each
// relationship and parameter window is opened, edited and saved (or cancelled) on the
// windows' connection; the save is refused with its message and the edit kept, the run
// writes exactly the files of a run alone, and once it ends the same windows save the
// edits. On the demo installation, for both export windows.
#include "ComparaArquivo.h"
#include "ExibidorGravador.h"
#include "GradeJanela.h"
#include "ListaStatus.h"
#include "PainelLogErros.h"
#include "UCadastroMaterial.h"
#include "UGeraArquivoTXT.h"
#include "UGeraArquivoTXTLicitaCon.h"
#include "UParamDocumento.h"
#include "URelacionaUniOrcam.h"
#include "banco/BaseDados.h"
#include "texto/configuracao.h"
#include "exportacao/GeracaoEmAndamento.h"
#include "demo/InstalacaoDemo.h"
#include "banco/funcoes.h"

#include "PastaAnterior.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QTextDocument>
#include <QStandardItemModel>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Every file of a folder, by name.
QMap<QString, QByteArray> arquivos(const QString &pasta)
{
    QMap<QString, QByteArray> r;
    for (const QString &n : QDir(pasta).entryList(QDir::Files))
        r.insert(n, LeArquivo(QDir(pasta).filePath(n)));
    return r;
}
} // namespace

class TestExportacaoConcorrente : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_demo;
    std::unique_ptr<Tdm> m_modulo;
    std::unique_ptr<ExibidorGravador> m_mensagens;

    // Calls `aoSegurar` on the window's thread when the row of `arquivo` is added: the
    // run waits for it there, between the file before and this one.
    void seguraEm(ListaStatus *lista, const QString &arquivo, bool &segurou, const std::function<void()> &aoSegurar)
    {
        connect(lista->model(), &QAbstractItemModel::rowsInserted, lista, [=, &segurou](const QModelIndex &, int primeira) {
            if (!segurou && lista->topLevelItem(primeira) && lista->topLevelItem(primeira)->text(0) == arquivo) {
                segurou = true;
                aoSegurar();
            }
        });
    }

    // The saves refused during the run: each window says why, writes nothing and keeps its
    // edit; once the run ends the same windows save them with a second click.
    QList<std::function<void()>> m_depois;
    QList<std::shared_ptr<QWidget>> m_abertas;

    void recusada(const QString &sql, const QString &antes)
    {
        QCOMPARE(m_mensagens->textos().last(), GravacaoDuranteGeracao().mensagem());
        QCOMPARE(m_mensagens->mensagens.last().titulo, QStringLiteral("Atenção"));
        QCOMPARE(dm->Conexao.valor(sql).toString(), antes);
    }

    // The budget-unit windows: the first row without a relationship gets one, saved with
    // "&OK"; in the entities' window an edit is left with "Voltar".
    void editaUnidades(bool salvaMaterial)
    {
        const QString entidades = QStringLiteral("select list(coalesce(TIPO_TCE4, '-')) from TABEMPRESA");
        const QString antes = dm->Conexao.valor(entidades).toString();
        struct Relacao {
            std::function<TFrmRelacionaBase *()> janela;
            const char *tabela, *chave, *coluna;
            QString digitado, gravado;
        };
        const QList<Relacao> relacoes = {
            {[] { return new TFrmRelacionaUniOrcam; }, "TABUNIDADE", "CODLO", "CODTCE", "7", "07"},
            {[] { return new TFrmRelacionaRecUniOrcam; }, "RECDIS", "FICHA", "TIPO_TCE", "0201", "0201"},
        };
        for (const Relacao &r : relacoes) {
            std::shared_ptr<TFrmRelacionaBase> w(r.janela());
            m_abertas << w;
            w->show();
            // The first row without a relationship (the first row when all have one).
            int linha = 0;
            for (int i = w->CdsGrid->rowCount() - 1; i >= 0; --i)
                if (w->CdsGrid->index(i, w->CdsGrid->colunaEditavel()).data().toString().trimmed().isEmpty())
                    linha = i;
            const QString chave = w->CdsGrid->texto(linha, QString::fromLatin1(r.chave));
            const QString sql = QStringLiteral("select coalesce(%1, '') from %2 where %3 = '%4'")
                                    .arg(r.coluna, r.tabela, r.chave, chave);
            const QString valorAntes = dm->Conexao.valor(sql).toString();
            digita(*w, linha, r.digitado);
            w->btnOK->click();
            recusada(sql, valorAntes);
            QCOMPARE(w->CdsGrid->alteracoesPendentes(), 1);
            m_depois << [this, w, sql, gravado = r.gravado]() {
                w->btnOK->click();
                QCOMPARE(m_mensagens->textos().last(), QStringLiteral("Alteração Salva Com Sucesso!"));
                QCOMPARE(dm->Conexao.valor(sql).toString().trimmed(), gravado);
            };
        }
        {
            TFrmRelacionaEntUniOrcam w;
            w.show();
            digita(w, 0, QStringLiteral("0999"));
            w.btncancelar->click();
            QCOMPARE(dm->Conexao.valor(entidades).toString(), antes);
        }
        editaDocumento();
        editaMaterial(salvaMaterial);
    }

    void digita(TFrmRelacionaBase &w, int linha, const QString &texto)
    {
        const QModelIndex i = w.CdsGrid->index(linha, w.CdsGrid->colunaEditavel());
        w.DBGrid1->setCurrentIndex(i);
        w.DBGrid1->edit(i);
        QWidget *editor = w.Delegado->editorAtual();
        QVERIFY(editor);
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setEditText(texto);
        else
            qobject_cast<QLineEdit *>(editor)->setText(texto);
    }

    // The document models: an edit cancelled, then one confirmed.
    void editaDocumento()
    {
        auto w = std::make_shared<TFrmParamDocumento>();
        m_abertas << w;
        w->setProperty("Tag", 0);
        w->show();
        const int linha = qMax(0, w->DBGrid1->currentIndex().row());
        const int codigo = w->CdsModelo->texto(linha, QStringLiteral("CODIGO")).toInt();
        const QString sql = QStringLiteral("select coalesce(CLASSIFICACAO_TCE, '') from MODELO_RTF where CODIGO = %1")
                                .arg(codigo);
        const QString antes = dm->Conexao.valor(sql).toString();
        w->BTNALTERA->click();
        escolhe(w->cbFase, "INT");
        w->BtnFechar->click(); // "Cancela&r"
        QCOMPARE(dm->Conexao.valor(sql).toString(), antes);
        w->BTNALTERA->click();
        escolhe(w->cbFase, "INT");
        escolhe(w->cbEvento, "PUE");
        escolhe(w->cbDocumento, "EDI");
        w->BtnConfirma->click();
        recusada(sql, antes);
        QVERIFY(w->BtnConfirma->isEnabled()); // still editing
        m_depois << [this, w, sql]() {
            w->BtnConfirma->click();
            QCOMPARE(m_mensagens->textos().last(), QStringLiteral("Registro Gravado com Sucesso!!!"));
            QCOMPARE(dm->Conexao.valor(sql).toString(), QStringLiteral("INT.PUE.EDI"));
        };
    }

    void escolhe(QComboBox *lista, const QString &codigo)
    {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->itemText(i).startsWith(codigo + " - ")) {
                lista->setCurrentIndex(i);
                return;
            }
        QFAIL(qPrintable("sem item " + codigo));
    }

    // Units of measure: a unit typed in the first row, saved ("Gravar") or left.
    void editaMaterial(bool salva)
    {
        auto w = std::make_shared<TFrmCadastroMaterial>();
        m_abertas << w;
        w->show();
        const QString cadpro = w->CdsMat->texto(0, QStringLiteral("CADPRO"));
        const QString sql = QStringLiteral("select coalesce(UNIDTCE, '') from CADEST where CADPRO = '%1'").arg(cadpro);
        const QString antes = dm->Conexao.valor(sql).toString();
        w->Dbxml->setFocus();
        w->Dbxml->setCurrentIndex(w->CdsMat->index(0, 3));
        QTest::keyClick(w->Dbxml, Qt::Key_K, Qt::NoModifier);
        QWidget *editor = w->Delegado->editorAtual();
        QVERIFY(editor);
        qobject_cast<QLineEdit *>(editor)->setText(QStringLiteral("KG"));
        if (salva) {
            w->BtnConfirma->click();
            recusada(sql, antes);
            QCOMPARE(w->CdsMat->alteracoesPendentes(), 1);
            m_depois << [this, w, sql]() {
                w->BtnConfirma->click();
                QCOMPARE(m_mensagens->textos().last(), QStringLiteral("Salvo com sucesso!"));
                QCOMPARE(dm->Conexao.valor(sql).toString(), QStringLiteral("KG"));
            };
        } else {
            w->close();
            QCOMPARE(dm->Conexao.valor(sql).toString(), antes);
        }
    }

    // After a held run: the edits refused during it saved now, the windows closed.
    void gravaDepois()
    {
        QVERIFY(!m_depois.isEmpty());
        for (const auto &f : std::as_const(m_depois))
            f();
        m_depois.clear();
        m_abertas.clear();
    }

    // One SIAPC run of the window into `pasta`; with `segura`, held before BVER_ANT while
    // the relationship windows are edited.
    void exportaSiapc(const QString &pasta, bool segura)
    {
        QDir().mkpath(pasta);
        TfrmGeraArquivoTXT w;
        w.show();
        w.CboMesSIAPC->setCurrentIndex(5);
        w.cbGeraPadPor->setCurrentIndex(0);
        w.edEmpresa->setText(QStringLiteral("1"));
        w.edCaminho->setText(pasta);
        w.edCaminhoAnt->setText(m_demo + QStringLiteral("/anterior"));
        bool segurou = false;
        if (segura)
            seguraEm(w.lstStatus, QStringLiteral("BVER_ANT.txt"), segurou, [this, &w] {
                // Closing is refused while the run goes on, and the user is told why.
                QVERIFY(!w.close());
                QVERIFY(w.isVisible());
                QVERIFY(m_mensagens->textos().last().startsWith(QStringLiteral("A geração dos arquivos está em andamento")));
                editaUnidades(true);
            });
        w.btnGeraArq->click();
        QCOMPARE(segurou, segura);
        QCOMPARE(m_mensagens->textos().last(), QStringLiteral("Arquivos Gerados Com Sucesso!"));
        if (segura)
            gravaDepois();
    }

    void exportaLicitacon(const QString &pasta, bool segura)
    {
        QDir().mkpath(pasta);
        TfrmGeraArquivoTXTLicitaCon w;
        w.show();
        w.edEmpresa->setText(QStringLiteral("1"));
        w.edCaminho->setText(pasta);
        w.editfim->setDate(QDate(2026, 12, 31));
        bool segurou = false;
        if (segura)
            seguraEm(w.lstStatus, QStringLiteral("ITEM_CON.txt"), segurou, [this] { editaUnidades(false); });
        w.btnGeraArq->click();
        QCOMPARE(segurou, segura);
        QCOMPARE(m_mensagens->textos().last(), QStringLiteral("Arquivos Gerados Com Sucesso!"));
        if (segura)
            gravaDepois();
    }

    // The log as a person reads it: errors and warnings told apart by icon and word, in a
    // column wide enough for them; every text whole on hover; the last column to the edge.
    static void confereLog(const TfrmGeraArquivoTXT &w)
    {
        const QTableView *grade = w.pnlLog->DBGridLog;
        const QAbstractItemModel *m = grade->model();
        QSet<QString> vistas;
        for (int r = 0; r < m->rowCount(); ++r) {
            const verificacao::Achado &a = w.Achados().at(r);
            const QModelIndex status = m->index(r, 1);
            const QString esperada = a.severidade == verificacao::Severidade::Erro ? "erro" : "aviso";
            QCOMPARE(status.data().toString(), esperada);
            QVERIFY(!status.data(Qt::DecorationRole).value<QIcon>().isNull());
            QVERIFY(status.data(Qt::ToolTipRole).toString().startsWith(esperada.at(0).toUpper()));
            QVERIFY(m->index(r, 4).data(Qt::ToolTipRole).toString().contains(a.texto.toHtmlEscaped()));
            QVERIFY(m->index(r, 6).data(Qt::ToolTipRole).toString().contains(a.solucao.toHtmlEscaped()));
            vistas << esperada;
        }
        QCOMPARE(vistas, (QSet<QString>{"erro", "aviso"}));
        const QHeaderView *h = grade->horizontalHeader();
        QVERIFY(h->sectionSize(1) >= grade->fontMetrics().horizontalAdvance(QStringLiteral("aviso")) + 16);
        QVERIFY(h->stretchLastSection());
        QCOMPARE(w.pnlLog->lblTitulo->text(), QStringLiteral("Loq de Erros - Arquivos Exportados"));
    }

    // "Imprimir Erros": what is printed names the entity, the period and the day (dd/mm/yyyy), under the grid's columns.
    void confereImpressao(TfrmGeraArquivoTXT &w, const QString &pasta)
    {
        const QString texto = [&] {
            QTextDocument d;
            d.setHtml(w.HtmlAchados());
            return d.toPlainText();
        }();
        const QString nome = dm->Conexao.valor(QStringLiteral("select NOME from TABEMPRESA where EMPRESA = 1"))
                                 .toString()
                                 .trimmed();
        QVERIFY(texto.contains(QStringLiteral("Entidade: 1 - ") + nome));
        QVERIFY(texto.contains(QStringLiteral("Período: 1º bimestre de 2026, de 01/01/2026 a 28/02/2026")));
        QVERIFY(texto.contains(QStringLiteral("Data da geração: ") + QDate::currentDate().toString("dd/MM/yyyy")));
        QVERIFY(texto.contains(QStringLiteral("Loq de Erros - Arquivos Exportados")));
        const QStringList titulos = {"GRAVIDADE", "SEQ", "TIPO", "CHAVE", "ERRO", "SOLUÇÃO"};
        qsizetype depois = 0;
        for (const QString &t : titulos) {
            const qsizetype onde = texto.indexOf(t, depois);
            QVERIFY2(onde >= 0, qPrintable(t));
            depois = onde + t.size();
        }
        QVERIFY(texto.contains(w.Achados().first().solucao));

        // The pages as the PDF file of a machine without a printer.
        const QString pdf = QDir(pasta).filePath(QStringLiteral("log-impresso.pdf"));
        QVERIFY(w.ImprimeAchadosEmPdf(pdf));
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = m_dir.filePath(QStringLiteral("demo"));
        demo::CriaInstalacaoDemo({m_demo, 2026, 1});
        DefinePastaPrograma(m_demo);
        m_modulo = std::make_unique<Tdm>();
        m_modulo->Conecta();
        m_mensagens = std::make_unique<ExibidorGravador>();
    }
    void cleanupTestCase()
    {
        m_mensagens.reset();
        m_modulo.reset();
    }

    void siapc()
    {
        const QString sozinha = m_dir.filePath(QStringLiteral("siapc-sozinha"));
        const QString segurada = m_dir.filePath(QStringLiteral("siapc-segurada"));
        exportaSiapc(sozinha, false);
        exportaSiapc(segurada, true);
        const auto a = arquivos(sozinha);
        QCOMPARE(a.size(), 23);
        QCOMPARE(arquivos(segurada), a);
    }

    // A run over data with a defect (the entity's CNPJ with wrong check digits): the files
    // with errors in red, the log panel open with a row per finding, "Imprimir Erros"
    // shown, and the outcome "com pendências".
    void achadosNoPainel()
    {
        const QVariant cgc = dm->Conexao.valor(QStringLiteral("select CGC from TABEMPRESA where EMPRESA = 1"));
        dm->Conexao.executa(QStringLiteral("update TABEMPRESA set CGC = '87612826000111' where EMPRESA = 1"));
        const QString pasta = m_dir.filePath(QStringLiteral("siapc-defeito"));
        QDir().mkpath(pasta);
        // Last December's files are another CNPJ's now: a first year's empty folder instead.
        const QString anterior = m_dir.filePath(QStringLiteral("siapc-defeito-anterior"));
        QVERIFY(QDir().mkpath(anterior) && CriaPastaAnteriorVazia(anterior));
        {
            TfrmGeraArquivoTXT w;
            w.resize(1000, 700);
            w.show();
            w.CboMesSIAPC->setCurrentIndex(0);
            w.edEmpresa->setText(QStringLiteral("1"));
            w.edCaminho->setText(pasta);
            w.edCaminhoAnt->setText(anterior);
            w.btnGeraArq->click();
            QCOMPARE(m_mensagens->textos().last(), QStringLiteral("Arquivos gerados com pendências: veja o Log de Erros"));
            QVERIFY(!w.Achados().isEmpty());
            QCOMPARE(w.pnlLog->cdsXML_Erros->rowCount(), w.Achados().size());
            QVERIFY(w.RzSplitter1->Percentual() < 100);
            QVERIFY(w.btnVisualizar->isVisible());
            int vermelhos = 0;
            for (int i = 0; i < w.lstStatus->topLevelItemCount(); ++i)
                vermelhos += ListaStatus::EstadoDe(w.lstStatus->topLevelItem(i)) == ListaStatus::DadosIncorretos;
            QCOMPARE(vermelhos, 23); // every header carries the CNPJ
            confereLog(w);
            confereImpressao(w, pasta);

            // A choice left out: the message, and the last run's log and list as they were.
            const int linhas = w.pnlLog->cdsXML_Erros->rowCount();
            const int arquivos = w.lstStatus->topLevelItemCount();
            w.CboMesSIAPC->setCurrentIndex(-1);
            w.btnGeraArq->click();
            QCOMPARE(m_mensagens->textos().last(), QStringLiteral("Informe o Bimestre de Referência !"));
            QCOMPARE(w.pnlLog->cdsXML_Erros->rowCount(), linhas);
            QCOMPARE(w.Achados().size(), linhas);
            QCOMPARE(w.lstStatus->topLevelItemCount(), arquivos);
            QVERIFY(w.btnVisualizar->isVisible());
        }
        dm->Conexao.executa(QStringLiteral("update TABEMPRESA set CGC = ? where EMPRESA = 1"), {cgc});
    }

    void licitacon()
    {
        const QString sozinha = m_dir.filePath(QStringLiteral("licitacon-sozinha"));
        const QString segurada = m_dir.filePath(QStringLiteral("licitacon-segurada"));
        exportaLicitacon(sozinha, false);
        exportaLicitacon(segurada, true);
        const auto a = arquivos(sozinha);
        QCOMPARE(a.size(), 20);
        QCOMPARE(arquivos(segurada), a);
    }
};

QTEST_MAIN(TestExportacaoConcorrente)
#include "tst_ExportacaoConcorrente.moc"
