// The LICITACON run driver: the checks and their messages (the typed entity code never
// reaches SQL as text), the header with the chosen entity and end, the writers' status
// rows, the outcome messages, cancel at the end of a file, and the reset after an error.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "ComparaArquivo.h"
#include "PainelGravador.h"
#include "banco/funcoes.h"
#include "exportacao/PastaExportacao.h"
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace licitacon;

// Runs a whole LICITACON export over a fixture database into a temporary folder and checks what it
// showed, wrote and returned. Before each test, init loads the fixture, empties the folder and
// builds a recording panel, a run on that panel and a valid set of choices. A test then changes a
// choice, the database or the folder, calls Executa, and reads the result from the panel's record,
// the files on disk and the run's own getters. The expected files, titles and statuses come from
// one table, kArquivos, whose order is the run's order. The metatype declared here lets a Controle
// be a column of the test data.
Q_DECLARE_METATYPE(licitacon::ExportacaoLicitacon::Controle)

namespace {
// The files the run writes, in its order, with their status texts and the final status
// each gets on the fixture ("1" rows, "3" none).
struct ArquivoEsperado {
    // The title is compared whole, so the blank at its end counts. The status holds for the
    // database and the end date that init sets.
    const char *nome, *titulo, *status;
};
// The order matters: one test compares the panel's rows with this list in sequence, another pairs
// entry i with row i of ArquivosLicitacon(). A file added to the run needs its entry at the same
// position.
const QList<ArquivoEsperado> kArquivos = {
    {"PESSOAS.txt", "1.1. PESSOAS ", "1"},
    {"COMISSAO.txt", "1.3. COMISSAO ", "1"},
    {"MEMCOMISSAO.txt", "1.4. MEMCOMISSAO ", "1"},
    {"LICITACAO.txt", "2.1. LICITACAO ", "1"},
    {"LICITANTE.txt", "2.2. LICITANTE ", "1"},
    {"DOTACAO_LIC.txt", "2.3. DOTACAO_LIC ", "3"},
    {"EVENTO_LIC.txt", "2.4. EVENTO_LIC ", "3"},
    {"DOCUMENTO_LIC.txt", "2.5. DOCUMENTO_LIC ", "3"},
    {"LOTE.txt", "3.1. LOTE ", "3"},
    {"ITEM.txt", "3.2. ITEM ", "3"},
    {"PROPOSTA.txt", "4.1. PROPOSTA ", "1"},
    {"LOTE_PROP.txt", "4.2. LOTE_PROP ", "3"},
    {"ITEM_PROP.txt", "4.3. ITEM_PROP ", "3"},
    {"CONTRATO.txt", "5.1. CONTRATO ", "1"},
    {"DOTACAO_CON.txt", "5.2. DOTACAO_CON ", "3"},
    {"EVENTO_CON.txt", "5.3. EVENTO_CON ", "3"},
    {"DOCUMENTO_CON.txt", "5.4. DOCUMENTO_CON ", "3"},
    {"RESPONSAVEL_CON.txt", "5.5. RESPONSAVEL_CON ", "1"},
    {"LOTE_CON.txt", "6.1. LOTE_CON ", "3"},
    {"ITEM_CON.txt", "6.2. ITEM_CON ", "3"},
};

// Names in the run's order. A comparison with arquivosSaida() needs a sorted copy, since that one
// lists by name.
QStringList nomes()
{
    QStringList l;
    for (const ArquivoEsperado &a : kArquivos)
        l << QLatin1String(a.nome);
    return l;
}

// "NOME.txt=status" of every file, with the fixture's status or the one given.
QStringList concluidos(const char *status = nullptr)
{
    // With no argument the result starts "PESSOAS.txt=1", "COMISSAO.txt=1"; with "3" each of the
    // files gets "=3", whatever the table says.
    QStringList l;
    for (const ArquivoEsperado &a : kArquivos)
        l << QLatin1String(a.nome) + QLatin1Char('=') + QLatin1String(status ? status : a.status);
    return l;
}
} // namespace

// The header line an earlier run's LICITACON file begins with.
const QByteArray kCabecalhoAntigo = QByteArrayLiteral("87612826000110|01/01/2016|30/06/2016|01/07/2016|ORG\xc3O N\xc3O AUDITADO|0\r\n");

// QtTest calls init before and cleanup after each test and each data row, so no test sees what
// another left in the database, the folder or the members.
class TestExportacaoLicitacon : public QObject {
    Q_OBJECT
private:
    // One folder for the life of the object. Its path stays the same when init removes and creates
    // it again, so data functions may build expected messages from it.
    QTemporaryDir m_saida;
    // Owned here with the run: created in init, deleted in cleanup.
    PainelGravador *m_painel = nullptr;
    ExportacaoLicitacon *m_run = nullptr;
    EscolhasLicitacon m_e;
    // Times the run called AoIniciar: 0 shows that a run was refused before it started.
    int m_inicios = 0;

    QString saida(const QString &nome) const { return QDir(m_saida.path()).filePath(nome); }
    QStringList arquivosSaida() const { return QDir(m_saida.path()).entryList(QDir::Files, QDir::Name); }

private Q_SLOTS:
    void init()
    {
        // Loaded anew each time because tests update, empty and even drop tables.
        BANCO_TESTE_INIT("licitacon/cadastros.sql");
        // Removes subfolders too, which deleting files alone would not: one test puts a folder
        // named PESSOAS.txt here. The folder itself goes with them, hence the mkpath after it.
        QDir(m_saida.path()).removeRecursively();
        QDir().mkpath(m_saida.path());
        m_painel = new PainelGravador;
        m_run = new ExportacaoLicitacon(*m_painel, ParametrosTeste());
        m_inicios = 0;
        m_e = EscolhasLicitacon();
        m_e.Empresa = QStringLiteral("1");
        m_e.Caminho = m_saida.path();
        m_e.Fim = QDate(2016, 6, 30);
        // A fixed day, because the header of each file carries it (12/12/2026) and the expected
        // bytes must not change with the calendar.
        m_e.Hoje = QDate(2026, 12, 12);
        m_e.AoIniciar = [this](const QString &) { ++m_inicios; };
    }
    void cleanup()
    {
        // The run was built on a reference to the panel, so it goes first.
        delete m_run;
        delete m_painel;
        BANCO_TESTE_CLEANUP();
    }

    // Endings added to the chosen folder's path. All must lead to the same folder, with the 20
    // files directly in it.
    void pastaComESemSeparador_data()
    {
        QTest::addColumn<QString>("sufixo");
        QTest::newRow("sem") << "";
        QTest::newRow("barra") << "/";
        QTest::newRow("barra invertida") << "\\";
        QTest::newRow("brancos no fim") << "   ";
    }
    void pastaComESemSeparador()
    {
        QFETCH(QString, sufixo);
        m_e.Caminho = m_saida.path() + sufixo;
        QCOMPARE(m_run->Executa(m_e), ResultadoExportacao::Sucesso);
        // The run's folder ends in exactly one "/": a missing one is added, a backslash is
        // replaced and blanks are cut.
        QCOMPARE(m_run->PastaSaida(), m_saida.path() + QLatin1Char('/'));
        QStringList esperados = nomes();
        esperados.sort();
        QCOMPARE(arquivosSaida(), esperados);
    }

    // Each row breaks one choice and leaves the others valid, so the message and the field to
    // return to belong to that choice alone.
    void escolhaInvalida_data()
    {
        QTest::addColumn<QString>("mexer");
        QTest::addColumn<QString>("empresa");
        QTest::addColumn<bool>("pastaExiste");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<ExportacaoLicitacon::Controle>("campo");
        // No field is named because the year comes from CADCLI, not from the choices.
        QTest::newRow("ano de dois dígitos") << "16" << "1" << true << "O Exercício (16) não é Válido!"
                                            << ExportacaoLicitacon::Controle::Nenhum;
        QTest::newRow("sem entidade") << "2016" << "" << true << "Informe a Entidade Contábil!"
                                      << ExportacaoLicitacon::Controle::Empresa;
        QTest::newRow("entidade em branco") << "2016" << "   " << true << "Informe a Entidade Contábil!"
                                            << ExportacaoLicitacon::Controle::Empresa;
        QTest::newRow("pasta inexistente") << "2016" << "1" << false
                                           << "Diretório não encontrado ou inacessível! (pasta de saída: "
                                                  + m_saida.path() + "/nao-existe)"
                                           << ExportacaoLicitacon::Controle::Caminho;
        // A code beyond the INTEGER column names no entity (no database error).
        QTest::newRow("entidade 2147483648") << "2016" << "2147483648" << true
                                             << "Entidade Contábil (2147483648) não Encontrada!"
                                             << ExportacaoLicitacon::Controle::Empresa;
        QTest::newRow("entidade inexistente") << "2016" << "99" << true << "Entidade Contábil (99) não Encontrada!"
                                              << ExportacaoLicitacon::Controle::Empresa;
        // The quotes must come back unchanged in the message: the code is taken as a value that
        // matches no entity.
        QTest::newRow("entidade com SQL") << "2016" << "1' or '1'='1" << true
                                          << "Entidade Contábil (1' or '1'='1) não Encontrada!"
                                          << ExportacaoLicitacon::Controle::Empresa;
        QTest::newRow("entidade não numérica") << "2016" << "abc" << true << "Entidade Contábil (abc) não Encontrada!"
                                               << ExportacaoLicitacon::Controle::Empresa;
    }
    void escolhaInvalida()
    {
        QFETCH(QString, mexer);
        QFETCH(QString, empresa);
        QFETCH(bool, pastaExiste);
        QFETCH(QString, mensagem);
        QFETCH(ExportacaoLicitacon::Controle, campo);
        // The run object already exists by now, so the row with "16" passes only if the year is
        // read when Executa is called, not when the run is built.
        dm->Conexao.executa(QStringLiteral("update CADCLI set MEXER = ?"), {mexer});
        m_e.Empresa = empresa;
        if (!pastaExiste)
            m_e.Caminho = m_saida.path() + QStringLiteral("/nao-existe");
        QCOMPARE(m_run->Executa(m_e), ResultadoExportacao::Invalido);
        QCOMPARE(m_painel->textos(), QStringList{mensagem});
        QCOMPARE(m_painel->mensagens.first().titulo, QStringLiteral("Atenção"));
        QCOMPARE(m_painel->mensagens.first().icone, IconeMensagem::Informacao);
        QCOMPARE(m_run->ControleInvalido(), campo);
        // A refused run leaves no trace: no status row, no start notice and no file.
        QVERIFY(m_painel->status.isEmpty());
        QCOMPARE(m_inicios, 0);
        QVERIFY(arquivosSaida().isEmpty());
    }

    void cabecalhoDaEntidadeEscolhida()
    {
        // The blanks around the code are ignored: " 2 " selects entity 2, as the context shows
        // below.
        m_e.Empresa = QStringLiteral(" 2 ");
        m_e.Fim = QDate(2016, 5, 31);
        QCOMPARE(m_run->Executa(m_e), ResultadoExportacao::Sucesso);
        // Read after Executa has returned, so the run must keep its context beyond the end of the
        // export.
        const ContextoLicitacon &c = *m_run->Contexto();
        QCOMPARE(c.CNPJ, QStringLiteral("01234567000189"));
        QCOMPARE(c.NOMEENTIDADE, QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOÃO"));
        QCOMPARE(c.Empresa, 2);
        QCOMPARE(c.Fim, QDate(2016, 5, 31));
        // Compared in ANSI, where each "Ã" is the single byte C3. The header's last field is left
        // out of the comparison.
        for (const QString &arquivo : nomes())
            QVERIFY2(LeArquivo(saida(arquivo))
                         .startsWith(ParaAnsi(QStringLiteral(
                             "01234567000189|01/01/2016|31/05/2016|12/12/2026|ORGÃO NÃO AUDITADO|"))),
                     qPrintable(arquivo));
        // Once for the run, not once for each of its 20 files.
        QCOMPARE(m_inicios, 1);
    }

    void geradoresEmOrdem()
    {
        QCOMPARE(m_run->Executa(m_e), ResultadoExportacao::Sucesso);
        QCOMPARE(m_painel->concluidos(), concluidos());
        // "2" marks a file under way. The first row recorded is therefore the start of a file, and
        // concluidos() holds just the final statuses.
        QCOMPARE(m_painel->status.first().status, QStringLiteral("2"));
        // An empty title before the first file and another after the last: 22 entries for 20
        // files.
        QStringList titulos = {QString()};
        for (const ArquivoEsperado &a : kArquivos)
            titulos << QLatin1String(a.titulo);
        titulos << QString();
        QCOMPARE(m_painel->titulos, titulos);
        QCOMPARE(m_painel->textos(), QStringList{"Arquivos Gerados Com Sucesso!"});
        QCOMPARE(m_painel->mensagens.first().titulo, QStringLiteral("Resultado..."));
        QCOMPARE(m_painel->mensagens.first().icone, IconeMensagem::Informacao);
        // Reset after the run.
        QCOMPARE(m_painel->progressoGeral, 0);
        QCOMPARE(NomesArquivosLicitacon().size(), 20);
    }

    // Every record the run writes has the fields its file's row declares (the checker and
    // the workbook read the files with them), and the rows are the files, in order.
    void registrosComoAsTabelas()
    {
        const QList<DefinicaoArquivoLicitacon> &tabela = ArquivosLicitacon();
        QCOMPARE(tabela.size(), kArquivos.size());
        // A later end than init sets. The statuses in kArquivos belong to the June end, so this
        // test does not compare them.
        m_e.Fim = QDate(2016, 12, 31);
        QCOMPARE(m_run->Executa(m_e), ResultadoExportacao::Sucesso);
        int registros = 0;
        for (int i = 0; i < tabela.size(); ++i) {
            const DefinicaoArquivoLicitacon &d = tabela.at(i);
            QCOMPARE(QLatin1String(d.nome), QLatin1String(kArquivos.at(i).nome));
            QCOMPARE(QString::fromUtf8(d.titulo), QString::fromUtf8(kArquivos.at(i).titulo));
            // Checked first because the next line calls it.
            QVERIFY2(d.layout, d.nome);
            const LayoutLicitacon &l = d.layout();
            QFile f(saida(QLatin1String(d.nome)));
            QVERIFY2(f.open(QIODevice::ReadOnly), d.nome);
            // Splitting at LF leaves the CR on each line and an empty piece after the last one;
            // the loop skips that piece and chops the CR.
            const QList<QByteArray> linhas = f.readAll().split('\n');
            for (qsizetype k = 1; k < linhas.size(); ++k) { // after the header
                QByteArray linha = linhas.at(k);
                if (linha.isEmpty())
                    continue;
                linha.chop(1); // CR; a last field without "|" after it may be empty
                // With a closing separator "a|b|" has two fields and two separators; without it
                // "a|b" has two fields and one separator, and "a|" also has two, the last one
                // empty.
                const bool comSeparador = l.fim == FimRegistro::ComSeparador;
                const qsizetype campos = linha.count('|') + (comSeparador ? 0 : 1);
                // The count alone would accept "a|b|c" for a two-field layout with a closing
                // separator, so the end of the line is checked too.
                QVERIFY2(campos == l.campos.size() && (!comSeparador || linha.endsWith('|')),
                         qPrintable(QStringLiteral("%1, linha %2: %3 campos, a tabela tem %4")
                                        .arg(QLatin1String(d.nome)).arg(k + 1).arg(campos).arg(l.campos.size())));
                ++registros;
            }
        }
        // Without this the test would pass on files that hold only headers.
        QVERIFY(registros > 0);
    }

    // A value holding a line break, a tab or the separator stays one field of one record:
    // each such character becomes a blank; every record has the same fields.
    void quebrasNosValores_data()
    {
        // Replacement is one for one, so lengths stay equal: CR LF gives two blanks, " | " gives
        // three and "||" gives two.
        QTest::addColumn<QString>("descricao");
        QTest::addColumn<QString>("escrita");
        QTest::newRow("CR LF e separador") << "AQUISICAO DE MATERIAL\r\nDE LIMPEZA | LOTE UNICO"
                                           << "AQUISICAO DE MATERIAL  DE LIMPEZA   LOTE UNICO";
        QTest::newRow("LF") << "LINHA 1\nLINHA 2" << "LINHA 1 LINHA 2";
        QTest::newRow("CR") << "LINHA 1\rLINHA 2" << "LINHA 1 LINHA 2";
        QTest::newRow("tabulação") << "A\tB" << "A B";
        QTest::newRow("só separadores") << "||" << "  ";
        QTest::newRow("outros caracteres como estão") << "Ação; \"aspas\" 'x' \\ ç" << "Ação; \"aspas\" 'x' \\ ç";
    }
    void quebrasNosValores()
    {
        QFETCH(QString, descricao);
        QFETCH(QString, escrita);
        // Bound as a parameter, so quotes, backslashes and line breaks reach the table exactly as
        // the row states them.
        dm->Conexao.executa(QStringLiteral("update CADLIC set DISCR = ? where NUMLIC = 1"), {descricao});
        QCOMPARE(m_run->Executa(m_e), ResultadoExportacao::Sucesso);
        // Split at the CR LF pair only: a lone CR or LF from a value would stay inside its record
        // and be found below.
        const QStringList linhas = DeAnsi(LeArquivo(saida("LICITACAO.txt"))).split(QStringLiteral("\r\n"));
        QCOMPARE(linhas.last(), QString()); // the last line ends with CR LF
        // Drops the header and the empty piece at the end: of four pieces, the two in the middle
        // remain.
        const QStringList registros = linhas.mid(1, linhas.size() - 2);
        // Two at least, so that the changed record's separators are compared with those of another
        // record.
        QVERIFY(registros.size() >= 2);
        int comDescricao = 0;
        for (const QString &r : registros) {
            QVERIFY2(!r.contains(QLatin1Char('\r')) && !r.contains(QLatin1Char('\n')) && !r.contains(QLatin1Char('\t')),
                     qPrintable(r));
            QCOMPARE(r.count(QLatin1Char('|')), registros.first().count(QLatin1Char('|')));
            // Sections count from 0, so this is the 33rd field.
            if (r.section(QLatin1Char('|'), 32, 32) == escrita)
                ++comDescricao;
        }
        QVERIFY(comDescricao >= 1);
    }

    void nadaParaExportar()
    {
        // The entity itself stays in CADCLI, so the run still starts and each file still gets its
        // header.
        for (const char *tabela : {"DESFOR", "COMISSAO", "MEMBROS", "CADLIC", "LICITCOMISS"})
            dm->Conexao.executa(QStringLiteral("delete from ") + QLatin1String(tabela));
        QCOMPARE(m_run->Executa(m_e), ResultadoExportacao::NadaExportado);
        for (const QString &arquivo : nomes())
            COMPARA_ARQUIVO(saida(arquivo), ParaAnsi(QStringLiteral("87612826000110|01/01/2016|30/06/2016|"
                                                                    "12/12/2026|ORGÃO NÃO AUDITADO|1\r\n")));
        QCOMPARE(m_painel->concluidos(), concluidos("3"));
        QCOMPARE(m_painel->textos(), QStringList{"Nenhum Arquivo para Ser Exportado!"});
        QCOMPARE(m_painel->mensagens.first().titulo, QStringLiteral("Resultado"));
        QCOMPARE(m_painel->mensagens.first().icone, IconeMensagem::Aviso);
    }

    // The court files an earlier run left (in any letter case) are removed when the run
    // starts, so a cancelled run leaves only its own files; other files stay.
    void cancelaAoFimDoTerceiroArquivo()
    {
        // LICITACAO and ITEM_CON come after the file where this run is cancelled, so only the
        // removal at the start can account for their absence from the listing below.
        for (const char *antigo : {"LICITACAO.txt", "pessoas.TXT", "Item_Con.txt", "NOTAS.txt"}) {
            QFile f(saida(QString::fromLatin1(antigo)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // An earlier run's files carry the header; the user's notes do not.
            f.write(qstrcmp(antigo, "NOTAS.txt") == 0 ? QByteArray("anterior\r\n") : kCabecalhoAntigo);
        }
        m_painel->cancelaApos(QStringLiteral("MEMCOMISSAO.txt"));
        QCOMPARE(m_run->Executa(m_e), ResultadoExportacao::Cancelado);
        QCOMPARE(m_painel->concluidos(),
                 QStringList({"PESSOAS.txt=1", "COMISSAO.txt=1", "MEMCOMISSAO.txt=1"}));
        // Cancelling takes effect between files: the third one is complete, with its header and
        // all its records.
        QCOMPARE(ContaLinhas(saida("MEMCOMISSAO.txt")), 6);
        QCOMPARE(arquivosSaida(),
                 QStringList({"COMISSAO.txt", "MEMCOMISSAO.txt", "NOTAS.txt", "PESSOAS.txt"}));
        QCOMPARE(LeArquivo(saida("NOTAS.txt")), QByteArray("anterior\r\n"));
        QCOMPARE(m_painel->textos(), QStringList{"Operação Cancelada pelo Usuário!"});
        QCOMPARE(m_painel->mensagens.first().titulo, QStringLiteral("Gerando Arquivo"));
        QCOMPARE(m_painel->mensagens.first().icone, IconeMensagem::Erro);
        QCOMPARE(m_painel->progressoGeral, 0);
        QVERIFY(m_painel->titulos.last().isEmpty());
    }

    // The clean-up removes a court-named file only when it begins with the LICITACON
    // header: a user's file of such a name (or a SIAPC file) stops the run before anything
    // is removed or written, naming it.
    void arquivoDoUsuarioComNomeDoTribunal_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("Contrato.txt com notas") << "Contrato.txt" << QByteArray("contrato 12/2016 assinado\r\n");
        QTest::newRow("cabeçalho do SIAPC")
            << "ITEM.txt" << QByteArray("87612826000110010120163006201630062016PREFEITURA\r\nFINALIZADOR0000000000");
        // The first two fields are right but the line stops there: a beginning that merely
        // resembles the header is not enough.
        QTest::newRow("cabeçalho cortado") << "LOTE.txt" << QByteArray("87612826000110|01/01/2016|");
    }
    void arquivoDoUsuarioComNomeDoTribunal()
    {
        QFETCH(QString, nome);
        QFETCH(QByteArray, conteudo);
        // PESSOAS.txt has a valid old header and could be removed by itself. That it survives
        // shows that all the files are checked before the first removal.
        for (const auto &[n, bytes] : {std::pair{QStringLiteral("PESSOAS.txt"), kCabecalhoAntigo}, std::pair{nome, conteudo}}) {
            QFile f(saida(n));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        QCOMPARE(m_run->Executa(m_e), ResultadoExportacao::Invalido);
        QCOMPARE(m_run->ControleInvalido(), ExportacaoLicitacon::Controle::Caminho);
        // value(0) gives an empty text when no message was shown, so the check below fails instead
        // of reading past the end of the list.
        const QString texto = m_painel->textos().value(0);
        QVERIFY2(texto.startsWith(QStringLiteral("O arquivo %1 da pasta de saída").arg(nome))
                     && texto.contains(QStringLiteral("não é um arquivo do LICITACON")),
                 qPrintable(texto));
        QVERIFY(m_painel->status.isEmpty());
        QCOMPARE(LeArquivo(saida(nome)), conteudo);
        QCOMPARE(LeArquivo(saida(QStringLiteral("PESSOAS.txt"))), kCabecalhoAntigo);
    }

    // A second run into a folder another run holds is refused, naming who holds it.
    void duasGeracoesNaMesmaPasta()
    {
        TravaPasta outra;
        QVERIFY(outra.trava(m_saida.path()));
        QCOMPARE(m_run->Executa(m_e), ResultadoExportacao::Invalido);
        QCOMPARE(m_run->ControleInvalido(), ExportacaoLicitacon::Controle::Caminho);
        QVERIFY2(m_painel->textos().value(0).startsWith(QStringLiteral("Outra geração está gravando na pasta de saída")),
                 qPrintable(m_painel->textos().value(0)));
        QVERIFY(arquivosSaida().isEmpty());
        // The same run object is used again: a refusal must not keep it from working once the
        // folder is free.
        outra.libera();
        QCOMPARE(m_run->Executa(m_e), ResultadoExportacao::Sucesso);
        QCOMPARE(arquivosSaida().size(), 20);
    }

    void erroDoBancoTerminaNoArquivo()
    {
        // The table is first needed by LICITACAO.txt, the fourth file, so the three before it
        // finish normally.
        dm->Conexao.executa(QStringLiteral("drop table LICITCOMISS"));
        // The error leaves Executa as an exception and no message is shown: telling the user is
        // left to the caller.
        QVERIFY_THROWS_EXCEPTION(fb::ErroBanco, m_run->Executa(m_e));
        QCOMPARE(m_painel->concluidos(), QStringList({"PESSOAS.txt=1", "COMISSAO.txt=1", "MEMCOMISSAO.txt=1"}));
        // The failed file keeps the status of a file under way, which shows where the run stopped,
        // while progress and title are still reset.
        QCOMPARE(m_painel->statusDe(QStringLiteral("LICITACAO.txt")), QStringLiteral("2"));
        QVERIFY(m_painel->mensagens.isEmpty());
        QCOMPARE(m_painel->progressoGeral, 0);
        QVERIFY(m_painel->titulos.last().isEmpty());
        // The shared query must be closed even when an exception ends the run, since dm outlives
        // it.
        QVERIFY(!dm->cdsAux.ativa());
    }

    void arquivoQueNaoPodeSerGravado()
    {
        // A folder that bears the file's name makes creating the file fail. The run gets as far as
        // the writer, so the row shows "2" and the failure is an exception, not a refused choice.
        QVERIFY(QDir(m_saida.path()).mkdir(QStringLiteral("PESSOAS.txt")));
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, m_run->Executa(m_e));
        QCOMPARE(m_painel->statusDe(QStringLiteral("PESSOAS.txt")), QStringLiteral("2"));
        QVERIFY(m_painel->titulos.last().isEmpty());
    }
};

// No graphical session is needed, as the panel only records what it is told to show.
QTEST_GUILESS_MAIN(TestExportacaoLicitacon)
#include "tst_ExportacaoLicitacon.moc"
