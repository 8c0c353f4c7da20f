// The demo installation: made once here (scale 1), it must be the same every time it is
// made with the same arguments, hold the cases the court's files care about, and give
// rows for the city hall in every file that the SIAPC run (every bimester) and the
// LICITACON run write. The tests of the runs grow with their writers: they look at every
// file the runs wrote.
#include "BancoTeste.h"
#include "banco/BaseDados.h"
#include "firebird/Firebird.h"
#include "PainelGravador.h"
#include "texto/configuracao.h"
#include "demo/InstalacaoDemo.h"
#include "exportacao/LeitorGravacao.h"
#include "historico/AposExecucao.h"
#include "historico/Historico.h"
#include "historico/RegistroEntrega.h"
#include "siapc/ArquivoSiapc.h"
#include "licitacon/ExportacaoLicitacon.h"
#include "siapc/GeraArquivoTXT.h"
#include "verificacao/Verificacao.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

namespace {
// RADIV_DIR_TESTE_TMP takes precedence; unset or empty, the folder falls back to tmp under the
// tests' build directory.
QString pastaTemporaria()
{
    QString base = qEnvironmentVariable("RADIV_DIR_TESTE_TMP");
    if (base.isEmpty())
        base = QStringLiteral(RADIV_DIR_BUILD_TESTES "/tmp");
    // QTemporaryDir makes just the last folder of its template, so the parent must exist before
    // m_dir is built. A failure here is not reported at once: it shows up as an invalid m_dir in
    // initTestCase.
    QDir().mkpath(base);
    return base;
}

// Connects with the program's own user and password, so the digests and the case queries read the
// data under the same account as the runs. Fields not set here keep their defaults.
fb::ParametrosConexao parametros(const QString &arquivo)
{
    fb::ParametrosConexao p;
    p.banco = arquivo;
    p.usuario = UsuarioBanco();
    p.senha = SenhaBanco();
    return p;
}

// A digest of every row of every table, table by table: the rows in the order of all
// their columns that can be ordered.
QMap<QString, QByteArray> resumoDoBanco(const QString &arquivo)
{
    fb::Conexao con;
    con.abre(parametros(arquivo));
    QStringList tabelas;
    {
        // The inner scope ends this query before the tables are read one by one.
        fb::Consulta q(con);
        // A null system flag counts as 0, a user table; views are recognised by their stored
        // definition and left out. The names come padded with blanks, hence the trim: they are
        // used below as parameter, as SQL text and as map key.
        for (q.abre("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                    "and RDB$VIEW_BLR is null order by 1");
             !q.fim(); q.proxima())
            tabelas << q.texto(0);
    }
    QMap<QString, QByteArray> resumo;
    for (const QString &t : tabelas) {
        QStringList ordenaveis;
        {
            fb::Consulta q(con);
            for (q.abre("select trim(r.RDB$FIELD_NAME), f.RDB$FIELD_TYPE from RDB$RELATION_FIELDS r "
                        "join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                        "where r.RDB$RELATION_NAME = ? order by r.RDB$FIELD_POSITION",
                        {t});
                 !q.fim(); q.proxima())
                if (q.inteiro(1) != 261) // blobs cannot be ordered by
                    ordenaveis << QString::number(ordenaveis.size() + 1);
        }
        // One hash per table, not one for the whole database, so that a difference can be reported
        // by table name.
        QCryptographicHash h(QCryptographicHash::Sha256);
        fb::Consulta q(con);
        q.abre(QStringLiteral("select * from %1%2").arg(t, ordenaveis.isEmpty() ? QString()
                                                                                : " order by " + ordenaveis.join(',')));
        const int n = int(q.colunas().size());
        for (; !q.fim(); q.proxima()) {
            QStringList linha;
            // A null gets its own marker; otherwise a null and an empty text would give the same
            // digest.
            for (int i = 0; i < n; ++i)
                linha << (q.nulo(i) ? QStringLiteral("<nulo>") : q.texto(i));
            // The bar and the line end keep neighbouring values apart: without them "ab", "c" and
            // "a", "bc" would hash alike.
            h.addData(linha.join('|').toUtf8() + '\n');
        }
        // A table without rows still gets an entry, the digest of no data, so it counts in the
        // size of the map.
        resumo.insert(t, h.result().toHex());
    }
    return resumo;
}

// Records of a court file: SIAPC files have a header and a trailer without a line end,
// LICITACON files a header and every line ended.
int registrosSiapc(const QString &caminho)
{
    // The header and each record end in CRLF and the trailer does not, so the line ends less one
    // are the records: a header, three records and a trailer hold four CRLF, giving 3. A file that
    // cannot be opened gives -1, which fails the callers' "> 0" just as an empty one does.
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(f.readAll().count("\r\n")) - 1;
}

int registrosLicitacon(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return int(f.readAll().count("\r\n")) - 1;
}

QByteArray conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ilegível>");
}

// A history's compressed copy, decompressed by gzip itself.
QByteArray descomprimido(const QString &caminho)
{
    QProcess p;
    p.start(QStringLiteral("gzip"), {QStringLiteral("-dc"), caminho});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray("<cópia ilegível>");
    return p.readAllStandardOutput();
}

// What is left in a history's folder by deliveries not recorded (their temporary folders).
QStringList temporariasDoHistorico(const QString &pastaHistorico)
{
    return QDir(pastaHistorico).entryList({QStringLiteral(".nova-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The same statistics of every file (their findings apart), and each copy holding the
// file's own bytes.
void comparaArquivosEntregues(const historico::Entrega &a, const QString &copiasA, const historico::Entrega &b,
                              const QString &copiasB, const QString &pasta)
{
    QCOMPARE(a.arquivos.size(), b.arquivos.size());
    QStringList nomesA;
    for (qsizetype i = 0; i < a.arquivos.size(); ++i) {
        const historico::ArquivoEntregue &x = a.arquivos.at(i), &y = b.arquivos.at(i);
        QCOMPARE(x.nome, y.nome);
        QCOMPARE(x.tamanho, y.tamanho);
        QCOMPARE(x.sha256, y.sha256);
        QCOMPARE(x.registros, y.registros);
        QCOMPARE(x.somas, y.somas);
        const QByteArray bytes = conteudo(pasta + QLatin1Char('/') + x.nome);
        QCOMPARE(x.tamanho, qint64(bytes.size()));
        QVERIFY2(descomprimido(copiasA + QLatin1Char('/') + x.nome + ".gz") == bytes, qPrintable(x.nome));
        QVERIFY2(descomprimido(copiasB + QLatin1Char('/') + y.nome + ".gz") == bytes, qPrintable(y.nome));
        nomesA << x.nome + ".gz";
    }
    // Only the delivered files' copies.
    nomesA.sort();
    QCOMPARE(QDir(copiasA).entryList(QDir::Files | QDir::Hidden, QDir::Name), nomesA);
}
} // namespace

using verificacao::Familia;

// The panel that keeps what the run's check found and what the history recorded.
class PainelVerificacao : public PainelGravador {
public:
    void Verificacao(const verificacao::ResultadoVerificacao &r) override { resultado = r; }
    void Historico(const historico::RegistroExecucao &r) override { registro = r; }
    std::optional<verificacao::ResultadoVerificacao> resultado;
    std::optional<historico::RegistroExecucao> registro;
};

class TestDemo : public QObject {
    Q_OBJECT
private:
    // The XXXXXX is replaced by a unique suffix, so parallel runs do not collide. The folder and
    // all that the tests put in it are removed when the object is destroyed.
    QTemporaryDir m_dir{pastaTemporaria() + "/demo-XXXXXX"};
    QString m_demo;
    // Kept from the creation because anteriorDoAnoAnterior looks at its list of files generated
    // for the previous year.
    demo::ResultadoDemo m_resultado;
    // The year goes into both the folder and the file name: 2025 gives ARQ2025/ZELT2025.FDB under
    // the installation.
    QString banco(const QString &pasta, int ano) const
    {
        return QStringLiteral("%1/ARQ%2/ZELT%2.FDB").arg(pasta).arg(ano);
    }

    // The SIAPC run of the demo for one entity (or, with `grupo`, the group of that code)
    // and bimester into `saida` (created).
    // `faixas` > 0: on that many lanes, with the check the run does alongside (and, with
    // `registra`, the run recorded in the demo's history).
    ResultadoExportacao executaSiapc(const QString &entidade, int bimestre, const QString &saida,
                                     PainelGravador &painel, bool grupo = false, int faixas = 0, bool registra = false)
    {
        DefinePastaPrograma(m_demo);
        QDir().mkpath(saida);
        Tdm modulo;
        modulo.Conecta();
        GeraArquivoTXT run(painel, ParametrosTeste());
        if (faixas > 0) {
            run.AposArquivos = historico::AposArquivosSiapc(run, true, registra);
            run.Paralela = faixas > 1;
            run.Faixas = faixas;
        }
        EscolhasSiapc escolhas;
        escolhas.Bimestre = bimestre;
        escolhas.PorGrupo = grupo;
        (grupo ? escolhas.Grupo : escolhas.Empresa) = entidade;
        escolhas.Caminho = saida;
        // Each entity and the group read their own December files: the chamber's are in
        // anterior-2/, the group's in anterior-grupo/.
        escolhas.CaminhoAnt = m_demo + (grupo ? "/anterior-grupo" : entidade == QLatin1String("2") ? "/anterior-2" : "/anterior");
        return run.Executa(escolhas);
    }

    // The checker's findings on a SIAPC folder, one line each (none on the demo's files:
    // its books balance, so the accounting rules hold too).
    static QString achados(const QString &pasta)
    {
        const verificacao::ResultadoVerificacao r = verificacao::VerificaPasta(verificacao::Familia::Siapc, pasta);
        QStringList linhas;
        for (const verificacao::Achado &a : r.achados)
            linhas.append(verificacao::LinhaAchado(a));
        if (linhas.isEmpty() && r.erros + r.avisos > 0)
            linhas.append(QStringLiteral("%1 erros, %2 avisos").arg(r.erros).arg(r.avisos));
        return linhas.join(QLatin1Char('\n'));
    }

    // The run's own check against the checker of the finished folder: the same findings in
    // the same order after the relationship gaps, the same counts.
    static void comparaVerificacao(const verificacao::ResultadoVerificacao &naExecucao, Familia familia,
                                   const QString &pasta)
    {
        const verificacao::ResultadoVerificacao depois = verificacao::VerificaPasta(familia, pasta);
        QVERIFY(naExecucao.achados.size() >= depois.achados.size());
        QStringList a, b;
        for (const verificacao::Achado &x : naExecucao.achados.mid(naExecucao.achados.size() - depois.achados.size()))
            a.append(verificacao::LinhaAchado(x));
        for (const verificacao::Achado &x : depois.achados)
            b.append(verificacao::LinhaAchado(x));
        QCOMPARE(a, b);
        QCOMPARE(naExecucao.arquivos, depois.arquivos);
        QVERIFY(naExecucao.arquivos > 0);
        QCOMPARE(naExecucao.registros, depois.registros);
        QCOMPARE(naExecucao.erros, depois.erros);
        QCOMPARE(naExecucao.arquivosComErro, depois.arquivosComErro);
        QVERIFY(!naExecucao.interrompida);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Checked before anything else: with an invalid temporary folder the paths built from it
        // would point elsewhere.
        QVERIFY(m_dir.isValid());
        m_demo = m_dir.filePath("demo");
        // The arguments are folder, year and scale. The later tests count on 2026, which also
        // brings a database for 2025.
        m_resultado = demo::CriaInstalacaoDemo({m_demo, 2026, 1});
        QCOMPARE(m_resultado.pasta, QDir::cleanPath(m_demo));
    }

    // The installation opens as a user's would: its settings lead to the year's database.
    void instalacaoAbre()
    {
        DefinePastaPrograma(m_demo);
        QCOMPARE(IniPrograma().le("ZELT", "ano"), QString("2026"));
        // The directory comes back with its final slash, and the comparison includes it.
        QCOMPARE(DiretorioPorCodigo("D"), m_demo + "/ARQ2026/");
        QCOMPARE(IniParametros().le("TCERS", "CAMINHO_ANT"), m_demo + "/anterior/");
        Tdm modulo;
        modulo.Conecta();
        QVERIFY(modulo.VerificaVersaoBanco(false));
        // The year is also recorded inside the database, as text, and must agree with the one in
        // the settings.
        QCOMPARE(modulo.Conexao.valor("select MEXER from CADCLI").toString(), QString("2026"));
        // Asks the server who is connected, which proves that the session really uses the
        // program's user.
        QCOMPARE(modulo.Conexao.valor("select current_user from RDB$DATABASE").toString(), UsuarioBanco());
        QVERIFY(QFileInfo(m_demo + "/saida/siapc").isDir());
        QVERIFY(QFileInfo(m_demo + "/saida/licitacon").isDir());
    }

    // Makes a second installation in another folder and compares the two: the databases of both
    // years by the digest of each table, the December files byte by byte. The database files
    // themselves are not compared, only what their tables hold.
    void mesmosArgumentosMesmosDados()
    {
        const QString outra = m_dir.filePath("demo-outra");
        demo::CriaInstalacaoDemo({outra, 2026, 1});
        for (int ano : {2026, 2025}) {
            const QMap<QString, QByteArray> a = resumoDoBanco(banco(m_demo, ano));
            const QMap<QString, QByteArray> b = resumoDoBanco(banco(outra, ano));
            // Guards against an empty comparison: with no tables listed, the loop below would find
            // no difference and pass.
            QVERIFY(a.size() > 50);
            QStringList diferentes;
            for (auto it = a.begin(); it != a.end(); ++it)
                if (b.value(it.key()) != it.value())
                    diferentes << it.key();
            // The differing tables are gathered first and reported together with the year, instead
            // of stopping at the first.
            QVERIFY2(diferentes.isEmpty(), qPrintable(QString("%1: %2").arg(ano).arg(diferentes.join(", "))));
        }
        // The previous year's December files are the same bytes.
        for (const QString &arquivo : QDir(m_demo + "/anterior").entryList(QDir::Files)) {
            QFile x(m_demo + "/anterior/" + arquivo), y(outra + "/anterior/" + arquivo);
            // Also fails when the second installation lacks a file of that name.
            QVERIFY(x.open(QIODevice::ReadOnly) && y.open(QIODevice::ReadOnly));
            QVERIFY2(x.readAll() == y.readAll(), qPrintable(arquivo));
        }
        // Frees the space early; if a check above fails, the folder goes with m_dir instead.
        QDir(outra).removeRecursively();
    }

    // The cases the court's files treat apart are in the data.
    void casosPresentes_data()
    {
        // Each query gives a number above zero when its case is present. Where N different values
        // are needed, N - 1 is subtracted: three entity types give 3 - 2 = 1 and pass, two give 0
        // and fail.
        QTest::addColumn<QString>("sql");
        QTest::newRow("entidades dos três tipos") << "select count(distinct TIPO) - 2 from TABEMPRESA";
        QTest::newRow("grupo com as três") << "select count(*) - 2 from TABEMPREL where GRUPO = 1";
        QTest::newRow("unidade da câmara '02'") << "select count(*) from TABUNIDADE where CODTCE = '02'";
        QTest::newRow("unidade sem código") << "select count(*) from TABUNIDADE where CODTCE is null";
        QTest::newRow("órgão interno (poder 90)") << "select count(*) from TABORGAO where PODER >= 90";
        // Twelve months less 11 leaves 1; one month without commitments leaves 0. Rows carried
        // over from earlier years, which have ANO_RESTO, do not count.
        QTest::newRow("empenhos em todo mês")
            << "select count(distinct extract(month from DATAE)) - 11 from DESPES where ANO_RESTO is null";
        QTest::newRow("reforços") << "select count(*) from DESPES where REFORCO = 'S'";
        QTest::newRow("anulações (valores negativos)") << "select count(*) from DESPES where VADEM < 0";
        QTest::newRow("restos de dois anos anteriores")
            << "select count(distinct ANO_RESTO) - 1 from DESPES where ANO_RESTO is not null";
        QTest::newRow("restos com a classificação do ano") << "select count(*) from DESPES where CODLO_ANT is not null";
        QTest::newRow("restos sem ela") << "select count(*) from DESPES where ANO_RESTO is not null and CODLO_ANT is null";
        QTest::newRow("dotação extraorçamentária 3213")
            << "select count(*) from DESPES p join DESDIS d on d.FICHA = p.FICHA where d.BALCO like '3213%'";
        QTest::newRow("histórico vazio") << "select count(*) from DESPES where PRODU is null or PRODU = ''";
        QTest::newRow("liquidação sem nota")
            << "select count(*) from DESLIQ l where not exists (select 1 from NOTA n where n.PKEMP = l.PKEMP and n.NUMSUB = l.NUMSUB)";
        QTest::newRow("liquidação em duas notas")
            << "select count(*) from (select PKEMP, NUMSUB from NOTA group by 1, 2 having count(*) > 1)";
        QTest::newRow("pagamento em duas contas")
            << "select count(*) from (select ORDPGSEQ from RATEIO_PAGAMENTO group by 1 having count(distinct CONTA) > 1)";
        QTest::newRow("pagamento sem parcela")
            << "select count(*) from RATEIO_PAGAMENTO r where not exists (select 1 from DESSUB s where s.PKEMP = r.PKEMP and s.NUMSUB = r.NUMSUB)";
        QTest::newRow("estornos de pagamento") << "select count(*) from RATEIO_PAGAMENTO where VALOR < 0";
        // The list names six values of IE, so all six must occur: 6 - 5 = 1. Other values in the
        // table neither help nor harm.
        QTest::newRow("decretos de todos os tipos")
            << "select count(distinct IE) - 5 from DESALD where IE in (1, 2, 3, 4, 9, 6)";
        QTest::newRow("créditos especial e extraordinário")
            << "select count(distinct CREDITO) - 1 from DESDIS where DOTAC = 0 and CREDITO in ('ES', 'EX')";
        QTest::newRow("decreto sem data da lei") << "select count(*) from CADDECRETO where DTLEI is null";
        // Any account outside the three prefixes falls into the fourth kind through the else, so 4
        // - 3 = 1 needs all of them.
        QTest::newRow("contas das quatro espécies")
            << "select count(distinct case when BALCO like '3111%' then 1 when BALCO like '3112%' then 2 "
               "when BALCO like '3114%' then 3 else 4 end) - 3 from DESCON";
        QTest::newRow("conta com dígito X") << "select count(*) from DESCON where upper(CONTAC) like '%X%'";
        // The two document lengths count 2, the exempt and the foreign creditors 1 each: 2 + 1 + 1
        // - 3 = 1, and 0 if one is missing. The sign caps each count at 1, so that many foreign
        // creditors cannot make up for having no exempt one.
        QTest::newRow("credores CNPJ, CPF, isento, estrangeiro")
            << "select count(distinct case when char_length(AUDESP_NUMERO) = 14 then 1 when char_length(AUDESP_NUMERO) = 11 "
               "then 2 end) + (select count(*) from DESFOR where INEST = 'ISENTO') * 0 + "
               "(select sign(count(*)) from DESFOR where INEST = 'ISENTO') + "
               "(select sign(count(*)) from DESFOR where ESTRANGEIRO = 'S') - 3 from DESFOR";
        // Asking that the last two levels differ leaves out rows whose eleventh level merely
        // repeats the tenth.
        QTest::newRow("receita em onze níveis")
            << "select count(*) from RECEITA_NIVEL('01.01.2026', '31.12.2026') where N11 is not null and N10 <> N11";
        QTest::newRow("código analítico desmembrado") << "select count(*) from RECTAB where CODRE_ORIGEM <> CODRE";
        QTest::newRow("deduções") << "select count(*) from RECEITA_NIVEL_DEDUCOES_TCE('01.01.2026', '31.12.2026')";
        QTest::newRow("dedução sem código do tribunal") << "select count(*) from RECORC_DEDUCOES where COD_TCE is null";
        QTest::newRow("arrecadação em todo mês")
            << "select count(distinct extract(month from DTLAN)) - 11 from RECLAN";
        QTest::newRow("restituição de receita") << "select count(*) from RECLAN l join RECDIS d on d.FICHA = l.FICHA "
                                                   "where l.VALOR < 0 and d.CODRE not like '9%'";
        QTest::newRow("alterações da previsão") << "select count(*) from RECALP";
        // Both tables must have rows: 1 + 1 - 1 = 1, while either one empty gives 0.
        QTest::newRow("saldos mensais e diários")
            << "select sign(count(*)) + (select sign(count(*)) from CONDIA_TCE where BALCO like '82111%') - 1 from CONPLA_TCE_MES";
        // At least 18 different texts are needed; upper keeps two spellings that differ only in
        // case from counting twice.
        QTest::newRow("todas as modalidades")
            << "select count(distinct upper(MODLIC)) - 17 from CADLIC";
        QTest::newRow("chamada pública") << "select count(*) from CADLIC where CHAMADAPUB is not null";
        // count(distinct) skips nulls, so the coalesce turns a missing judgement into a value of
        // its own, which counts towards the nine needed.
        QTest::newRow("todos os julgamentos")
            << "select count(distinct coalesce(DISCR7, '-')) - 8 from CADLIC";
        QTest::newRow("obras") << "select count(*) from CADLIC where OBRA = 'S'";
        QTest::newRow("licitação sem sessão")
            << "select count(*) from CADLIC l where not exists (select 1 from CADLIC_SESSAO s where s.NUMLIC = l.NUMLIC)";
        QTest::newRow("telas de situação")
            << "select count(distinct coalesce(TELAFINAL, '-')) - 7 from CADPRO_STATUS";
        QTest::newRow("lotes e itens") << "select sign(count(*)) from CADLOTELIC";
        QTest::newRow("proposta sem situação") << "select count(*) from CADPRO_PROPOSTA where STATUS is null";
        QTest::newRow("membro fora do cadastro")
            << "select count(*) from MEMBROS m where not exists (select 1 from DESFOR f where f.INSMF = m.CPF)";
        // RDB$DATABASE has exactly one row, which makes the sum of the two subqueries come back
        // once.
        QTest::newRow("comissão encerrada e sem fim")
            << "select (select sign(count(*)) from COMISSAO where DT_FIM_PI is null) + "
               "(select sign(count(*)) from COMISSAO where extract(year from DT_FIM_PI) < 2026) - 1 from RDB$DATABASE";
        QTest::newRow("modelos classificados e não")
            << "select (select sign(count(*)) from MODELO_RTF where CLASSIFICACAO_TCE is null) + "
               "(select sign(count(*)) from MODELO_RTF where CLASSIFICACAO_TCE is not null) - 1 from RDB$DATABASE";
        QTest::newRow("aditivos e apostilamentos")
            << "select (select sign(count(*)) from CONTRATOSADITAMENTO) + (select sign(count(*)) from CONTRATOSAPOSTILAMENTO) - 1 "
               "from RDB$DATABASE";
        QTest::newRow("itens de contrato sem lote") << "select count(*) from CONTRATOSITEMLICIT where LOTELIC is null";
    }

    void casosPresentes()
    {
        QFETCH(QString, sql);
        fb::Conexao con;
        con.abre(parametros(banco(m_demo, 2026)));
        // A null result converts to 0 and therefore fails like a missing case.
        const qint64 n = con.valor(sql).toLongLong();
        QVERIFY2(n > 0, qPrintable(QString("%1 -> %2").arg(sql).arg(n)));
    }

    // The demo's books: double entry within each nature, the budget, the commitments, the
    // revenue and the resources' control agreeing with the modules they come from. Each
    // query gives the difference (or the number of months and entities that differ): zero.
    void livrosFechados_data()
    {
        QTest::addColumn<QString>("sql");
        // The monthly balance of one account (dotted digits, 15 wide) at December, per entity.
        const auto dezembro = [](const char *balco) {
            return QStringLiteral("(select coalesce(sum(SALDO_FINAL), 0) from CONPLA_TCE_MES where MES = 12 and BALCO = '%1')")
                .arg(QString::fromLatin1(balco));
        };
        QTest::newRow("débitos = créditos por natureza e mês")
            << "select count(*) from (select m.UG, m.MES, c.GRUPO, sum(m.DEBIT - m.CREDI) d from CONPLA_TCE_MES m "
               "join CONPLA_TCE c on c.BALCO = m.BALCO where c.TIPO = 'A' group by 1, 2, 3) where d <> 0";
        QTest::newRow("abertura equilibrada por natureza")
            << "select count(*) from (select m.UG, c.GRUPO, sum(m.SALDO_INICIAL) s from CONPLA_TCE_MES m "
               "join CONPLA_TCE c on c.BALCO = m.BALCO where c.TIPO = 'A' and m.MES = 1 group by 1, 2) where s <> 0";
        QTest::newRow("saldo = anterior + débitos - créditos")
            << "select count(*) from CONPLA_TCE_MES where SALDO_FINAL <> SALDO_INICIAL + DEBIT - CREDI";
        QTest::newRow("dotação inicial = DOTAC")
            << "select " + dezembro("522110100000000") + " - (select sum(DOTAC) from DESDIS where EXTRA <> 'S') from RDB$DATABASE";
        QTest::newRow("empenhos emitidos = DESPES sem reforços")
            << "select " + dezembro("522920100000000")
                   + " - (select sum(x.VADEM) from DESPES x join DESDIS y on y.FICHA = x.FICHA "
                     "where y.EXTRA <> 'S' and x.REFORCO is distinct from 'S') from RDB$DATABASE";
        QTest::newRow("crédito pago = pagamentos")
            << "select " + dezembro("622130400000000")
                   + " + (select sum(r.VALOR) from RATEIO_PAGAMENTO r join DESPES x on x.PKEMP = r.PKEMP "
                     "join DESDIS y on y.FICHA = x.FICHA where y.EXTRA <> 'S') from RDB$DATABASE";
        QTest::newRow("receita realizada = arrecadação bruta")
            << "select " + dezembro("621200000000000")
                   + " + (select sum(l.VALOR) from RECLAN l join RECDIS d on d.FICHA = l.FICHA "
                     "where d.CODRE not like '9%') from RDB$DATABASE";
        QTest::newRow("recursos: controle - utilizada = caixa")
            << "select count(*) from (select UG, MES, sum(case when BALCO starting with '1111' then -SALDO_FINAL "
               "else SALDO_FINAL end) d from CONPLA_TCE_MES where BALCO in (select BALCO from CONPLA_TCE where TIPO = 'A') "
               "and (BALCO starting with '1111' or BALCO starting with '7211' or BALCO starting with '82114') "
               "group by 1, 2) where d <> 0";
        QTest::newRow("disponível: diário = mensal, sem saldo de abertura")
            << "select count(*) from (select UG, sum(case when MES = 1 then SALDO_INICIAL end) i, sum(case when MES = 12 then SALDO_FINAL end) f "
               "from CONPLA_TCE_MES where BALCO = '821110100000000' group by 1) m where m.i <> 0 or m.f <> "
               "(select sum(DEBIT - CREDI) from CONDIA_TCE d where d.UG = m.UG and d.BALCO = '821110100000000')";
    }

    void livrosFechados()
    {
        QFETCH(QString, sql);
        for (int ano : {2025, 2026}) {
            fb::Conexao con;
            con.abre(parametros(banco(m_demo, ano)));
            QCOMPARE(con.valor(sql).toLongLong(), 0LL);
        }
    }

    // This year's books open with last year's December balances after its closing:
    // assets and liabilities as they stood, the year's result in the accumulated results.
    void aberturaIgualAoEncerramento()
    {
        const auto saldos = [this](int ano, const char *sql) {
            fb::Conexao con;
            con.abre(parametros(banco(m_demo, ano)));
            QMap<QString, qint64> s;
            fb::Consulta q(con);
            for (q.abre(QString::fromLatin1(sql)); !q.fim(); q.proxima())
                s[q.texto(0)] += q.inteiro(1);
            return s;
        };
        const char *base = "select m.UG || '|' || m.BALCO || '|' || coalesce(m.FONCODIGO, ''), "
                           "cast(m.%1 * 100 as bigint) from CONPLA_TCE_MES m join CONPLA_TCE c on c.BALCO = m.BALCO "
                           "where c.TIPO = 'A' and m.MES = %2 and (m.BALCO starting with '1' or m.BALCO starting with '2')";
        QMap<QString, qint64> encerramento = saldos(2025, qPrintable(QString::fromLatin1(base).arg("SALDO_FINAL").arg(12)));
        QMap<QString, qint64> abertura = saldos(2026, qPrintable(QString::fromLatin1(base).arg("SALDO_INICIAL").arg(1)));
        // The result of the year, which the closing adds to the accumulated results.
        for (auto *m : {&encerramento, &abertura})
            for (auto it = m->begin(); it != m->end();)
                it = it.key().contains("|2371") || it.value() == 0 ? m->erase(it) : std::next(it);
        QVERIFY(abertura.size() > 10);
        QCOMPARE(abertura, encerramento);
    }

    // The previous year's December folder: every file the runs read, with the previous
    // year's header; the files the run wrote have the previous year's records.
    void anteriorDoAnoAnterior()
    {
        const QString pasta = m_demo + "/anterior/";
        for (const QString &arquivo : NomesArquivosSiapc()) {
            QFile f(ArquivoSemCaixa(pasta, arquivo));
            QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(arquivo));
            const QByteArray cabecalho = f.readLine();
            // Past the first 14 bytes come three dates of eight digits, day, month and year:
            // 01/01/2025, then 31/12/2025 twice.
            QCOMPARE(cabecalho.mid(14, 24), QByteArray("010120253112202531122025"));
        }
        QFile empenhos(ArquivoSemCaixa(pasta, "EMPENHO.TXT"));
        QVERIFY(empenhos.open(QIODevice::ReadOnly));
        // The header is read and dropped so that it cannot be counted as a record.
        empenhos.readLine();
        int doAno = 0;
        while (!empenhos.atEnd()) {
            const QByteArray l = empenhos.readLine();
            // Bytes 47 to 50 of a record hold the year that is compared; lines with another year
            // there add nothing.
            doAno += l.mid(47, 4) == "2025" ? 1 : 0;
        }
        // Asks for a substantial number, so a file with a correct header but next to no records of
        // 2025 does not pass.
        QVERIFY(doAno > 100);
        QVERIFY(!m_resultado.geradosAnterior.isEmpty());
    }

    void siapcTemLinhasEmTodoBimestre_data()
    {
        QTest::addColumn<int>("bimestre");
        for (int b = 1; b <= 6; ++b)
            QTest::newRow(qPrintable(QString("bimestre %1").arg(b))) << b;
    }

    void siapcTemLinhasEmTodoBimestre()
    {
        QFETCH(int, bimestre);
        const QString saida = m_dir.filePath(QString("siapc-%1").arg(bimestre));
        PainelGravador painel;
        QCOMPARE(executaSiapc(QStringLiteral("1"), bimestre, saida, painel), ResultadoExportacao::Sucesso);
        const QStringList arquivos = QDir(saida).entryList(QDir::Files);
        // Every writer exists: all 23 files for the city hall, and the previous year's
        // December files all came from this program's writers.
        QCOMPARE(arquivos.size(), 23);
        for (const QString &a : arquivos) {
            if (a.compare("CTA_OPER.txt", Qt::CaseInsensitive) == 0)
                continue; // header and trailer only, by layout
            QCOMPARE(painel.statusDe(a), QString("1"));
            QVERIFY2(registrosSiapc(saida + "/" + a) > 0, qPrintable(a));
        }
        QCOMPARE(achados(saida), QString());
    }

    void licitaconTemLinhas()
    {
        DefinePastaPrograma(m_demo);
        const QString saida = m_dir.filePath("licitacon");
        QVERIFY(QDir().mkpath(saida));
        Tdm modulo;
        modulo.Conecta();
        PainelGravador painel;
        licitacon::ExportacaoLicitacon run(painel, ParametrosTeste());
        licitacon::EscolhasLicitacon e;
        e.Empresa = "1";
        e.Caminho = saida;
        e.Fim = QDate(2026, 12, 31);
        e.Hoje = QDate(2026, 12, 31);
        QCOMPARE(run.Executa(e), ResultadoExportacao::Sucesso);
        const QStringList arquivos = QDir(saida).entryList(QDir::Files);
        QCOMPARE(arquivos.size(), 20);
        for (const QString &a : arquivos)
            QVERIFY2(registrosLicitacon(saida + "/" + a) > 0, qPrintable(a));
    }

    // The chamber (type 2) gets the 18 files its type calls for, in every bimester.
    void siapcDaCamara_data()
    {
        QTest::addColumn<int>("bimestre");
        for (int b = 1; b <= 6; ++b)
            QTest::newRow(qPrintable(QString("bimestre %1").arg(b))) << b;
    }
    void siapcDaCamara()
    {
        QFETCH(int, bimestre);
        const QString saida = m_dir.filePath(QString("camara-%1").arg(bimestre));
        PainelGravador painel;
        // Entity 2 is the demo's chamber.
        QCOMPARE(executaSiapc(QStringLiteral("2"), bimestre, saida, painel), ResultadoExportacao::Sucesso);
        QCOMPARE(QDir(saida).entryList(QDir::Files).size(), 18);
        QCOMPARE(achados(saida), QString());
        // Its December files carry its own CNPJ (the city hall's folder is refused for it).
        const auto cnpj = [](const QString &arquivo) {
            QFile f(arquivo);
            return f.open(QIODevice::ReadOnly) ? f.read(14) : QByteArray();
        };
        QVERIFY(!cnpj(m_demo + "/anterior-2/BRUB_ANT.txt").isEmpty());
        QVERIFY(cnpj(m_demo + "/anterior-2/BRUB_ANT.txt") != cnpj(m_demo + "/anterior/BRUB_ANT.txt"));
    }

    // The consolidated group (city hall, chamber, pension fund) with its own December files:
    // the 23 files, and no finding in any bimester.
    void siapcDoGrupo_data()
    {
        QTest::addColumn<int>("bimestre");
        for (int b = 1; b <= 6; ++b)
            QTest::newRow(qPrintable(QString("bimestre %1").arg(b))) << b;
    }
    void siapcDoGrupo()
    {
        QFETCH(int, bimestre);
        const QString saida = m_dir.filePath(QString("grupo-%1").arg(bimestre));
        PainelGravador painel;
        QCOMPARE(executaSiapc(QStringLiteral("1"), bimestre, saida, painel, true), ResultadoExportacao::Sucesso);
        QCOMPARE(QDir(saida).entryList(QDir::Files).size(), 23);
        QCOMPARE(achados(saida), QString());
        // Its December files are the group's, under the city hall's CNPJ.
        QVERIFY(QFileInfo(m_demo + "/anterior-grupo/BAL_VER.txt").size()
                > QFileInfo(m_demo + "/anterior/BAL_VER.txt").size());
    }

    // The check run alongside the export finds what the checker finds on the finished
    // folder: on four lanes every bimester, on one the sixth; the city hall, the chamber,
    // the group.
    void verificacaoNaExecucao_data()
    {
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<int>("bimestre");
        QTest::addColumn<int>("faixas");
        for (const auto &[entidade, grupo] : {std::pair{"1", false}, std::pair{"2", false}, std::pair{"1", true}})
            for (int b = 1; b <= 6; ++b)
                for (int f : b == 6 ? QList<int>{1, 4} : QList<int>{4}) // one lane: the plain order, once
                    QTest::newRow(qPrintable(QString("%1%2, bimestre %3, %4 faixa(s)")
                                                 .arg(grupo ? "grupo " : "entidade ", entidade)
                                                 .arg(b)
                                                 .arg(f)))
                        << QString(entidade) << grupo << b << f;
    }
    void verificacaoNaExecucao()
    {
        QFETCH(QString, entidade);
        QFETCH(bool, grupo);
        QFETCH(int, bimestre);
        QFETCH(int, faixas);
        const QString saida = m_dir.filePath(QString("na-execucao-%1").arg(QTest::currentDataTag()));
        PainelVerificacao painel;
        QCOMPARE(executaSiapc(entidade, bimestre, saida, painel, grupo, faixas), ResultadoExportacao::Sucesso);
        QVERIFY(painel.resultado);
        comparaVerificacao(*painel.resultado, Familia::Siapc, saida);
        QDir(saida).removeRecursively();
    }

    // "Cancelar" with the check alongside, on one lane and on four: the run ends cancelled,
    // the check stops with it (no result told, every thread of it ended: the destructor
    // joins them) and no longer reads what is written in that folder.
    void verificacaoNaExecucaoCancelada_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("faixas");
        for (const char *a : {"EMPENHO.txt", "LIQUIDAC.txt", "BAL_VER.txt", "BVER_ANT.txt"})
            for (int f : {1, 4})
                QTest::newRow(qPrintable(QString("%1, %2 faixa(s)").arg(a).arg(f))) << QString(a) << f;
    }
    void verificacaoNaExecucaoCancelada()
    {
        QFETCH(QString, arquivo);
        QFETCH(int, faixas);
        const QString saida = m_dir.filePath(QString("cancelada-%1").arg(QTest::currentDataTag()));
        PainelVerificacao painel;
        painel.cancelaApos(arquivo);
        QCOMPARE(executaSiapc("1", 6, saida, painel, false, faixas), ResultadoExportacao::Cancelado);
        QVERIFY(!painel.resultado);
        QVERIFY(!LeitorDaGravacao(saida + "/EMPENHO.txt"));
        QVERIFY(QFileInfo::exists(saida + QLatin1Char('/') + arquivo));
        QDir(saida).removeRecursively();
    }

    void verificacaoNaExecucaoLicitacon_data()
    {
        QTest::addColumn<int>("faixas");
        QTest::newRow("1 faixa") << 1;
        QTest::newRow("4 faixas") << 4;
    }
    void verificacaoNaExecucaoLicitacon()
    {
        QFETCH(int, faixas);
        DefinePastaPrograma(m_demo);
        const QString saida = m_dir.filePath(QString("licitacon-na-execucao-%1").arg(faixas));
        QVERIFY(QDir().mkpath(saida));
        Tdm modulo;
        modulo.Conecta();
        PainelVerificacao painel;
        licitacon::ExportacaoLicitacon run(painel, ParametrosTeste());
        run.AposArquivos = historico::AposArquivosLicitacon(run, true, false);
        run.Paralela = faixas > 1;
        run.Faixas = faixas;
        licitacon::EscolhasLicitacon e;
        e.Empresa = "1";
        e.Caminho = saida;
        e.Fim = QDate(2026, 12, 31);
        e.Hoje = QDate(2026, 12, 31);
        QCOMPARE(run.Executa(e), ResultadoExportacao::Sucesso);
        QVERIFY(painel.resultado);
        comparaVerificacao(*painel.resultado, Familia::Licitacon, saida);
        QDir(saida).removeRecursively();
    }

    // The history records a run from the bytes its writers wrote as reading the files back
    // records it: each file's size, hash, records and sums, its copy holding its bytes,
    // and no file read back. SIAPC on one lane and on four (the city hall, the chamber,
    // the group), LICITACON on one and on four.
    void historicoDosBytesEscritos_data()
    {
        QTest::addColumn<bool>("licitacon");
        QTest::addColumn<QString>("entidade");
        QTest::addColumn<bool>("grupo");
        QTest::addColumn<int>("faixas");
        QTest::newRow("siapc entidade 1, 1 faixa") << false << "1" << false << 1;
        QTest::newRow("siapc entidade 1, 4 faixas") << false << "1" << false << 4;
        QTest::newRow("siapc entidade 2, 4 faixas") << false << "2" << false << 4;
        QTest::newRow("siapc grupo 1, 4 faixas") << false << "1" << true << 4;
        QTest::newRow("licitacon entidade 1, 1 faixa") << true << "1" << false << 1;
        QTest::newRow("licitacon entidade 1, 4 faixas") << true << "1" << false << 4;
    }
    void historicoDosBytesEscritos()
    {
        QFETCH(bool, licitacon);
        QFETCH(QString, entidade);
        QFETCH(bool, grupo);
        QFETCH(int, faixas);
        const QString saida = m_dir.filePath(QString("historico-%1").arg(QTest::currentDataTag()));
        PainelVerificacao painel;
        if (licitacon) {
            DefinePastaPrograma(m_demo);
            QVERIFY(QDir().mkpath(saida));
            Tdm modulo;
            modulo.Conecta();
            licitacon::ExportacaoLicitacon run(painel, ParametrosTeste());
            run.AposArquivos = historico::AposArquivosLicitacon(run, true, true);
            run.Paralela = faixas > 1;
            run.Faixas = faixas;
            licitacon::EscolhasLicitacon e;
            e.Empresa = entidade;
            e.Caminho = saida;
            e.Fim = QDate(2026, 12, 31);
            e.Hoje = QDate(2026, 12, 31);
            QCOMPARE(run.Executa(e), ResultadoExportacao::Sucesso);
        } else {
            QCOMPARE(executaSiapc(entidade, 6, saida, painel, grupo, faixas, true), ResultadoExportacao::Sucesso);
        }
        QVERIFY(painel.registro);
        QCOMPARE(painel.registro->erro, QString());
        QCOMPARE(painel.registro->relidos, QStringList());
        const historico::Entrega &gravada = painel.registro->entrega;
        QVERIFY(gravada.numero > 0);
        QVERIFY(gravada.arquivos.size() >= 18);
        const historico::Historico doAno(historico::Historico::PastaDoAno());
        QVERIFY(temporariasDoHistorico(doAno.pasta()).isEmpty());
        QVERIFY(!LeitorDaGravacao(saida + "/EMPENHO.txt"));

        // The same run recorded by reading its files back, in a history of its own.
        QTemporaryDir outroAno(m_dir.filePath("ano-XXXXXX"));
        historico::Historico h(outroAno.path());
        historico::Entrega e = gravada;
        e.numero = 0;
        QStringList nomes, relidos;
        for (const historico::ArquivoEntregue &a : gravada.arquivos)
            nomes << a.nome;
        const historico::Entrega lida = h.registra(e, saida, nomes, {}, nullptr, &relidos);
        QCOMPARE(relidos, nomes);
        comparaArquivosEntregues(gravada, doAno.pastaEntrega(gravada.numero), lida, h.pastaEntrega(lida.numero), saida);
        QCOMPARE(doAno.entrega(gravada.numero)->arquivos.size(), gravada.arquivos.size());
        QDir(saida).removeRecursively();
    }

    // A run cancelled records nothing: no delivery, no temporary copies left, every copy's
    // thread ended (the run's end joins them) and nothing more read in that folder.
    void historicoDaExecucaoCancelada_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("faixas");
        for (const char *a : {"EMPENHO.txt", "BAL_VER.txt"})
            for (int f : {1, 4})
                QTest::newRow(qPrintable(QString("%1, %2 faixa(s)").arg(a).arg(f))) << QString(a) << f;
    }
    void historicoDaExecucaoCancelada()
    {
        QFETCH(QString, arquivo);
        QFETCH(int, faixas);
        DefinePastaPrograma(m_demo);
        const QString pastaHistorico = historico::Historico::PastaHistorico(historico::Historico::PastaDoAno());
        const qsizetype antes = historico::Historico(historico::Historico::PastaDoAno()).entregas().size();
        const QString saida = m_dir.filePath(QString("historico-cancelada-%1").arg(QTest::currentDataTag()));
        PainelVerificacao painel;
        painel.cancelaApos(arquivo);
        QCOMPARE(executaSiapc("1", 6, saida, painel, false, faixas, true), ResultadoExportacao::Cancelado);
        QVERIFY(!painel.registro);
        QCOMPARE(historico::Historico(historico::Historico::PastaDoAno()).entregas().size(), antes);
        QCOMPARE(temporariasDoHistorico(pastaHistorico), QStringList());
        QVERIFY(!LeitorDaGravacao(saida + "/EMPENHO.txt"));
        QVERIFY(QFileInfo::exists(saida + QLatin1Char('/') + arquivo));
        QDir(saida).removeRecursively();
    }

    // Files followed as written that a delivery must not take: one discarded by its writer
    // (written again whole afterwards), one changed on disk after it was written (read
    // back), one never written while followed (read back). The delivery is the one reading
    // every file back gives; a follow-up that is never recorded leaves nothing.
    void historicoDeArquivosNaoEntregues()
    {
        const QString modelo = m_dir.filePath("historico-modelo");
        PainelGravador painel;
        QCOMPARE(executaSiapc("1", 1, modelo, painel), ResultadoExportacao::Sucesso);
        const auto linhas = [&](const QString &nome) {
            QList<QByteArray> l = conteudo(modelo + QLatin1Char('/') + nome).split('\n');
            for (QByteArray &x : l)
                x.chop(x.endsWith('\r') ? 1 : 0);
            while (!l.isEmpty() && l.last().isEmpty())
                l.removeLast();
            return l;
        };
        const auto grava = [&](const QString &caminho, const QList<QByteArray> &l, bool fecha) {
            ArquivoSiapc a(caminho);
            for (const QByteArray &x : l)
                a.escreveLinhaBytes(x);
            if (fecha)
                a.fecha();
        };
        QTemporaryDir ano(m_dir.filePath("ano-XXXXXX"));
        const QString saida = m_dir.filePath("historico-nao-entregues");
        QVERIFY(QDir().mkpath(saida));
        const QStringList nomes{"EMPENHO.txt", "LIQUIDAC.txt", "PAGAMENT.txt", "RECEITA.txt"};
        historico::Entrega e;
        e.exportacao = "SIAPC";
        e.entidade = "1";
        e.ano = "2026";
        e.bimestre = 1;
        historico::Historico h(ano.path());
        {
            historico::CopiasNaGravacao nuncaRegistradas(ano.path(), saida, "SIAPC", NomesArquivosSiapc());
            grava(saida + "/EMPENHO.txt", linhas("EMPENHO.txt").mid(0, 3), false);
            QVERIFY(!temporariasDoHistorico(h.pasta()).isEmpty());
        }
        QCOMPARE(temporariasDoHistorico(h.pasta()), QStringList());
        historico::Entrega gravada;
        QStringList relidos;
        {
            historico::CopiasNaGravacao copias(ano.path(), saida, "SIAPC", NomesArquivosSiapc());
            grava(saida + "/EMPENHO.txt", linhas("EMPENHO.txt"), false);
            grava(saida + "/EMPENHO.txt", linhas("EMPENHO.txt"), true);
            grava(saida + "/LIQUIDAC.txt", linhas("LIQUIDAC.txt"), true);
            grava(saida + "/PAGAMENT.txt", linhas("PAGAMENT.txt"), true);
            QFile mudado(saida + "/PAGAMENT.txt");
            QVERIFY(mudado.open(QIODevice::Append));
            QVERIFY(mudado.write(linhas("PAGAMENT.txt").last() + "\r\n") > 0);
            mudado.close();
            QVERIFY(QFile::copy(modelo + "/RECEITA.txt", saida + "/RECEITA.txt"));
            gravada = h.registra(e, saida, nomes, {}, &copias, &relidos);
        }
        QCOMPARE(relidos, (QStringList{"PAGAMENT.txt", "RECEITA.txt"}));
        QCOMPARE(temporariasDoHistorico(h.pasta()), QStringList());
        historico::Historico outro(m_dir.filePath("historico-nao-entregues-lidos"));
        const historico::Entrega lida = outro.registra(e, saida, nomes, {});
        comparaArquivosEntregues(gravada, h.pastaEntrega(gravada.numero), lida, outro.pastaEntrega(lida.numero), saida);
        QDir(saida).removeRecursively();
        QDir(modelo).removeRecursively();
    }

    void entradaInvalida_data()
    {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("mensagem");
        const QString base = m_dir.path();
        // An empty file that stands where a folder is expected. The two rows that use it tell a
        // path that is the file itself from one below it, and each has its own message.
        QFile arquivo(base + "/um-arquivo");
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        QTest::newRow("pasta não vazia") << QStringList{m_demo} << "não está vazia";
        QTest::newRow("pasta que não se pode criar") << QStringList{base + "/um-arquivo/demo"} << "Sem permissão";
        QTest::newRow("caminho de um arquivo") << QStringList{base + "/um-arquivo"} << "não é uma pasta";
        // The rows with a bad year or scale name a folder that could be created, so only the
        // option can be at fault.
        QTest::newRow("ano de dois dígitos") << QStringList{base + "/x", "--ano", "26"} << "quatro dígitos";
        QTest::newRow("ano com letra") << QStringList{base + "/x", "--ano", "20a6"} << "quatro dígitos";
        QTest::newRow("escala zero") << QStringList{base + "/x", "--escala", "0"} << "maior que zero";
        QTest::newRow("escala negativa") << QStringList{base + "/x", "--escala", "-3"} << "maior que zero";
        QTest::newRow("escala não numérica") << QStringList{base + "/x", "--escala", "dez"} << "maior que zero";
        // The first argument is already an option, which leaves no folder at all.
        QTest::newRow("sem pasta") << QStringList{"--escala", "2"} << "Falta a pasta";
    }

    void entradaInvalida()
    {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, mensagem);
        QProcess p;
        // Starts the real command line program, so that the reading of the arguments, the exit
        // code and the text on stderr are tested together.
        p.start(RADIV_CLI, QStringList{"demo"} + argumentos);
        // False both when the program cannot be started and when it has not ended after 60
        // seconds.
        QVERIFY(p.waitForFinished(60000));
        QVERIFY(p.exitCode() != 0);
        const QString erro = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(erro.contains(mensagem), qPrintable(erro));
        // The folder named in the rows with a bad option must not exist: the arguments are refused
        // before anything is created.
        QVERIFY(!QFileInfo::exists(m_dir.filePath("x")));
    }

    // Stopped half way (Ctrl-C), the creation leaves nothing behind: no DIR, no working
    // folder, and what an earlier killed run left is cleared too.
    void interrompidaNaoDeixaNada()
    {
        const QString alvo = m_dir.filePath("interrompida");
        // Plays the working folder left by an earlier run: hidden, named after the target and
        // ending in a number. It is given content, so clearing it takes more than removing an
        // empty folder.
        const QString resto = m_dir.filePath(".radiv-demo-interrompida.999999999");
        QVERIFY(QDir().mkpath(resto + "/ARQ2026"));
        int chamadas = 0;
        try {
            // The callback asks to stop when it returns true: calls one to three let the work go
            // on and the fourth stops it, by which time the creation has begun.
            demo::CriaInstalacaoDemo({alvo, 2026, 1}, {}, [&] { return ++chamadas > 3; });
            QFAIL("a criação devia ter sido interrompida");
        } catch (const demo::ErroDemo &e) {
            // Tells the requested stop from any other failure that raises the same exception type.
            QVERIFY(e.interrompida());
        }
        QVERIFY(!QFileInfo::exists(alvo));
        // The Hidden filter is needed because the names start with a dot; without it the list
        // would be empty on Unix whatever was left behind.
        const QStringList restos =
            QDir(m_dir.path()).entryList({".radiv-demo-*"}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(restos.isEmpty(), qPrintable(restos.join(", ")));
        QVERIFY(demo::ValidaPasta(alvo).isEmpty()); // a second run may go ahead
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestDemo)
#include "tst_Demo.moc"
