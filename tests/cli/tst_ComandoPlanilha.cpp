// radiv-cli planilha on the demo's files: the workbook, read back with openpyxl
// (le-planilha.py), has a sheet per file with the layout's field names on its frozen first
// row, one row per record whose typed cells equal the fields of the text file, and a
// summary whose sums equal the file's own. A line that does not follow its layout is
// reported and the others are written; a file longer than a sheet continues on the next;
// nothing is lost silently, and no file read is ever replaced.
// One demo (scale 1) for the whole executable.
#include "banco/BaseDados.h"
#include "texto/CodificacaoAnsi.h"
#include "PainelGravador.h"
#include "texto/configuracao.h"
#include "demo/InstalacaoDemo.h"
#include "banco/funcoes.h"
#include "licitacon/ExportacaoLicitacon.h"
#include "planilha/Planilha.h"
#include "siapc/GeraArquivoTXT.h"
#include "verificacao/RegrasArquivosLicitacon.h"
#include "verificacao/RegrasArquivosSiapc.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The folder is created here because QTemporaryDir makes only its own last folder and fails when
// the parent is missing; m_dir calls this while the test object is being constructed.
QString pastaTemporaria()
{
    QString base = qEnvironmentVariable("RADIV_DIR_TESTE_TMP");
    if (base.isEmpty())
        base = QStringLiteral(RADIV_DIR_BUILD_TESTES "/tmp");
    QDir().mkpath(base);
    return base;
}

// A file that cannot be opened gives an empty list, so callers check for content before they index
// into it. Blank lines in the middle are kept, which keeps index n equal to file line n + 1.
QList<QByteArray> linhas(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece after the last line end. That piece
    // is dropped, or it would count as one more record, and then the "\r" goes.
    QList<QByteArray> l = f.readAll().split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    for (QByteArray &b : l)
        if (b.endsWith('\r'))
            b.chop(1);
    return l;
}

// A field of a text file as the reader's cell: "s:" text, "n:" hundredths, "d:" yyyymmdd.
QString comoCelula(const QByteArray &bytes, char tipo, const QByteArray &sinal = {})
{
    // The trimmed value serves amounts and dates only; text starts again from the untrimmed bytes,
    // because its leading spaces must be in the cell too.
    const QByteArray v = bytes.trimmed();
    if (tipo == 'n') {
        if (v.isEmpty())
            return {};
        QByteArray digitos = v;
        // With the comma gone, both ways of writing an amount count hundredths: "1234,56" and
        // "0000123456" give n:123456.
        digitos.replace(",", "");
        qint64 n = digitos.toLongLong();
        // Only a sign field of exactly "-" negates; "+", a blank or no sign field leaves the
        // number as it was read.
        if (sinal == "-")
            n = -n;
        return QStringLiteral("n:%1").arg(n);
    }
    if (tipo == 'd') {
        // A date of blanks or of zeros is expected as an empty cell, not as a date.
        if (v.isEmpty() || v == "00000000")
            return {};
        // "31122026" becomes d:20261231.
        if (v.size() == 8) // ddmmyyyy
            return QStringLiteral("d:") + QString::fromLatin1(v.mid(4, 4) + v.mid(2, 2) + v.left(2));
        // dd/mm/yyyy[ hh:mm:ss]; midnight is a date alone
        QString t = QStringLiteral("d:") + QString::fromLatin1(v.mid(6, 4) + v.mid(3, 2) + v.left(2));
        // The time starts at position 11, after the ten characters of the date and a space:
        // "05/03/2026 14:30:00" becomes "d:20260305 14:30:00".
        if (v.size() > 10 && v.mid(11) != "00:00:00")
            t += QLatin1Char(' ') + QString::fromLatin1(v.mid(11));
        return t;
    }
    QByteArray texto = bytes;
    while (texto.endsWith(' '))
        texto.chop(1);
    return texto.isEmpty() ? QString() : QStringLiteral("s:") + DeAnsi(texto);
}

// What a file's sheet must hold: its column names, and per line of records its cells.
struct Esperado {
    // Columns and cells run in parallel: cell k of a record belongs to colunas[k].
    QStringList colunas;
    QList<QStringList> linhas;
    // A key appears once a record with that amount column is read, so a file without amounts
    // leaves the map empty and no sum is compared for it.
    QMap<QString, qint64> somas; // amount column -> sum in hundredths
};

// The SIAPC record's named fields, an amount with the sign field after it as one column.
Esperado esperadoSiapc(const QString &arquivo, const QList<QByteArray> &texto)
{
    // The pointer is used after the loop has ended, so it relies on ArquivosSiapcLidos handing out
    // a list that outlives the call.
    const verificacao::ArquivoSiapcLido *a = nullptr;
    for (const auto &l : verificacao::ArquivosSiapcLidos())
        if (l.nome == arquivo)
            a = &l;
    Esperado e;
    // An unknown file name gives an expectation without columns, which arquivoDaDemo turns into a
    // failure before it compares anything.
    if (!a)
        return e;
    // campo and sinal are positions in the layout's field list, not column numbers; sinal stays -1
    // when no sign field follows. tipo is the letter comoCelula takes.
    struct Col { int campo; int sinal; char tipo; };
    QList<Col> cols;
    for (int i = 0; i < a->campos.size(); ++i) {
        const auto &c = a->campos.at(i);
        // Fillers and fixed texts get no column, so from here on a column's number can be lower
        // than its field's position.
        if (c.tipo == TipoCampo::Zeros || c.tipo == TipoCampo::Brancos || c.tipo == TipoCampo::Fixo)
            continue;
        // The sign joins the column added last, so a layout must have a named field before its
        // first sign field; last() on an empty list is not allowed.
        if (c.tipo == TipoCampo::Sinal) {
            cols.last().sinal = i;
            continue;
        }
        const bool valor = c.tipo == TipoCampo::Valor || c.tipo == TipoCampo::ValorComSinal;
        const bool data = c.tipo == TipoCampo::DataCodigo || c.tipo == TipoCampo::DataTexto;
        cols.append({i, -1, valor ? 'n' : data ? 'd' : 's'});
        e.colunas.append(QString::fromLatin1(c.fonte));
    }
    for (int n = 1; n < texto.size() - 1; ++n) { // the header and the trailer are not records
        QStringList celulas;
        for (int k = 0; k < cols.size(); ++k) {
            // Fields are cut by offset and width. On a line that is too short, mid() returns what
            // is left or nothing, so the cell comes out shortened or empty.
            const auto campo = [&](int i) { return texto.at(n).mid(a->campos.at(i).inicio, a->campos.at(i).largura); };
            const Col &c = cols.at(k);
            celulas.append(comoCelula(campo(c.campo), c.tipo, c.sinal >= 0 ? campo(c.sinal) : QByteArray()));
            // The sum is taken from the finished cell, so the sign is already in it: "n:-1250"
            // adds -1250. An empty cell adds 0 but still creates the key, so a wholly blank amount
            // column is expected to sum to zero.
            if (c.tipo == 'n')
                e.somas[e.colunas.at(k)] += celulas.last().mid(2).toLongLong();
        }
        e.linhas.append(celulas);
    }
    return e;
}

// The LICITACON record's named fields.
Esperado esperadoLicitacon(const QString &arquivo, const QList<QByteArray> &texto)
{
    Esperado e;
    for (const auto &l : verificacao::ArquivosLicitaconLidos()) {
        if (l.nome() != arquivo)
            continue;
        QList<std::pair<int, char>> cols;
        for (int i = 0; i < l.layout->campos.size(); ++i) {
            const auto &c = l.layout->campos.at(i);
            // A skipped field still takes up a place between the bars, which is why each column
            // keeps the field's original position.
            if (c.tipo == licitacon::TipoCampoLC::Vazio || !*c.nome)
                continue;
            cols.append({i, c.tipo == licitacon::TipoCampoLC::Valor ? 'n' : c.tipo == licitacon::TipoCampoLC::Data ? 'd' : 's'});
            e.colunas.append(QString::fromLatin1(c.nome));
        }
        // Only the first line is left out here; unlike the SIAPC loop, this one takes the last
        // line as a record.
        for (int n = 1; n < texto.size(); ++n) {
            // split keeps empty parts, so positions hold when fields are blank. The line must have
            // a part for each named field, since at() does not accept an index past the end.
            const QList<QByteArray> campos = texto.at(n).split('|');
            QStringList celulas;
            for (int k = 0; k < cols.size(); ++k) {
                celulas.append(comoCelula(campos.at(cols.at(k).first), cols.at(k).second));
                if (cols.at(k).second == 'n')
                    e.somas[e.colunas.at(k)] += celulas.last().mid(2).toLongLong();
            }
            e.linhas.append(celulas);
        }
    }
    return e;
}

// Trailing empty cells are not in openpyxl's rows when the whole column is empty.
QStringList celulas(const QJsonArray &linha, qsizetype colunas)
{
    QStringList c;
    for (const QJsonValue &v : linha)
        c.append(v.toString());
    // A row read with 3 cells where 5 columns are expected gets two empty ones, so it can be
    // compared with the expectation cell by cell.
    while (c.size() < colunas)
        c.append(QString());
    return c.mid(0, colunas);
}
} // namespace

class TestComandoPlanilha : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir{pastaTemporaria() + "/planilha-XXXXXX"};
    QString m_demo;
    QString m_siapc;
    QString m_licitacon;

    struct Execucao {
        // Stays -1 when the command does not finish in time or crashes, a value no test expects.
        int codigo = -1;
        QStringList saida;
        QString erros;
    };
    Execucao executa(const QStringList &args) const
    {
        QProcess p;
        p.start(QStringLiteral(RADIV_CLI), QStringList{QStringLiteral("planilha")} + args);
        if (!p.waitForFinished(300000))
            return {};
        // Blank lines are dropped, so the size of saida counts only lines with text.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // The workbook as le-planilha.py prints it; empty when it cannot be read.
    QJsonArray le(const QString &xlsx) const
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(RADIV_DIR_TESTES "/cli/le-planilha.py"), xlsx});
        // Also true when python3 cannot be started. The empty array then fails the caller's
        // comparison, and the reader's own message is in the test log.
        if (!p.waitForFinished(300000) || p.exitCode() != 0) {
            qWarning().noquote() << p.readAllStandardError();
            return {};
        }
        return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
    }

    // The name must match exactly, so "LIQUIDAC" does not find "LIQUIDAC (2)". An unknown name
    // gives an empty object, whose values read as empty.
    static QJsonObject aba(const QJsonArray &pasta, const QString &nome)
    {
        for (const QJsonValue &v : pasta)
            if (v.toObject().value(QStringLiteral("nome")).toString() == nome)
                return v.toObject();
        return {};
    }

    // The summary's rows of a file: amount column -> [records, defective lines, sum].
    static QMap<QString, QStringList> resumo(const QJsonArray &pasta, const QString &arquivo)
    {
        QMap<QString, QStringList> r;
        for (const QJsonValue &l : aba(pasta, QStringLiteral("Resumo")).value(QStringLiteral("linhas")).toArray()) {
            // Cell 0 is the file, 2 the records, 3 the defective lines, 4 the amount column and 5
            // its sum. Comparing cell 0 also passes over the heading row.
            const QStringList c = celulas(l.toArray(), 6);
            if (c.at(0) == QStringLiteral("s:") + arquivo)
                r.insert(c.at(4).mid(2), {c.at(2), c.at(3), c.at(5)});
        }
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = m_dir.filePath(QStringLiteral("demo"));
        demo::CriaInstalacaoDemo({m_demo, 2026, 1});
        DefinePastaPrograma(m_demo);
        PainelGravador painel;
        m_siapc = m_dir.filePath(QStringLiteral("siapc"));
        QVERIFY(QDir().mkpath(m_siapc));
        GeraArquivoTXT siapc(painel, ParametrosInstalacao());
        EscolhasSiapc escolhas;
        escolhas.Bimestre = 6;
        escolhas.Empresa = QStringLiteral("1");
        escolhas.Caminho = m_siapc;
        escolhas.CaminhoAnt = m_demo + QStringLiteral("/anterior");
        QCOMPARE(siapc.Executa(escolhas), ResultadoExportacao::Sucesso);
        m_licitacon = m_dir.filePath(QStringLiteral("licitacon"));
        QVERIFY(QDir().mkpath(m_licitacon));
        licitacon::ExportacaoLicitacon lc(painel, ParametrosInstalacao());
        licitacon::EscolhasLicitacon e;
        e.Empresa = QStringLiteral("1");
        e.Caminho = m_licitacon;
        e.Fim = QDate(2026, 12, 31);
        e.Hoje = QDate(2026, 12, 14);
        QCOMPARE(lc.Executa(e), ResultadoExportacao::Sucesso);
    }

    void arquivoDaDemo_data()
    {
        QTest::addColumn<bool>("siapc");
        QTest::addColumn<QString>("arquivo");
        QTest::newRow("movimento: empenhos") << true << "EMPENHO.txt";
        QTest::newRow("tabela de códigos: órgãos") << true << "ORGAO.TXT";
        QTest::newRow("saldos: balancete") << true << "BAL_VER.txt";
        QTest::newRow("LICITACON: itens") << false << "ITEM.txt";
        QTest::newRow("LICITACON: licitações") << false << "LICITACAO.txt";
    }
    void arquivoDaDemo()
    {
        QFETCH(bool, siapc);
        QFETCH(QString, arquivo);
        const QString pasta = siapc ? m_siapc : m_licitacon;
        const QString xlsx = m_dir.filePath(arquivo + QStringLiteral(".xlsx"));
        const Execucao r = executa({siapc ? "--siapc" : "--licitacon", pasta, "--saida", xlsx, "--arquivos", arquivo});
        QVERIFY2(r.codigo == 0, qPrintable(r.saida.join('\n') + r.erros));
        const QList<QByteArray> texto = linhas(pasta + QLatin1Char('/') + arquivo);
        const Esperado e = siapc ? esperadoSiapc(arquivo, texto) : esperadoLicitacon(arquivo, texto);
        QVERIFY(!e.colunas.isEmpty());
        QVERIFY2(!e.linhas.isEmpty(), "a demo sem registros neste arquivo não testa nada");

        const QJsonArray pasta_ = le(xlsx);
        QStringList nomes;
        for (const QJsonValue &v : pasta_)
            nomes.append(v.toObject().value(QStringLiteral("nome")).toString());
        const QString nomeAba = arquivo.left(arquivo.indexOf(QLatin1Char('.')));
        QCOMPARE(nomes, (QStringList{QStringLiteral("Resumo"), nomeAba}));
        const QJsonObject a = aba(pasta_, nomeAba);
        QCOMPARE(a.value(QStringLiteral("congelada")).toString(), QStringLiteral("A2"));
        QVERIFY2(a.value(QStringLiteral("filtro")).toString().startsWith(QStringLiteral("A1:")),
                 qPrintable(a.value(QStringLiteral("filtro")).toString()));
        const QJsonArray rows = a.value(QStringLiteral("linhas")).toArray();
        // One header per field of the layout, each a name a person reads, never twice.
        QStringList cabecalho;
        for (const QString &c : celulas(rows.at(0).toArray(), e.colunas.size()))
            cabecalho.append(c.mid(2));
        QCOMPARE(cabecalho.size(), e.colunas.size());
        QVERIFY2(!cabecalho.contains(QString()), qPrintable(cabecalho.join('|')));
        QCOMPARE(QSet<QString>(cabecalho.begin(), cabecalho.end()).size(), cabecalho.size());
        QCOMPARE(rows.size() - 1, e.linhas.size());
        for (int n = 0; n < e.linhas.size(); ++n) {
            const QStringList c = celulas(rows.at(n + 1).toArray(), e.colunas.size());
            if (c != e.linhas.at(n)) {
                for (int k = 0; k < c.size(); ++k)
                    QVERIFY2(c.at(k) == e.linhas.at(n).at(k),
                             qPrintable(QStringLiteral("linha %1, %2: planilha %3, arquivo %4")
                                            .arg(n + 2).arg(e.colunas.at(k), c.at(k), e.linhas.at(n).at(k))));
            }
        }
        const QMap<QString, QStringList> soma = resumo(pasta_, arquivo);
        QVERIFY(!soma.isEmpty());
        // The summary names each amount column by its header.
        for (int k = 0; k < e.colunas.size(); ++k)
            if (e.somas.contains(e.colunas.at(k)))
                QCOMPARE(soma.value(cabecalho.at(k)),
                         (QStringList{QStringLiteral("n:%1").arg(e.linhas.size() * 100), "n:0",
                                      QStringLiteral("n:%1").arg(e.somas.value(e.colunas.at(k)))}));
    }

    // Every sheet of both families' workbooks: headers a person reads (the court's field
    // names or plain Portuguese, never a list of sources such as "ANO,NEMPG"), none twice;
    // the summary's columns wide enough for its dates and sums, its entity a name.
    void cabecalhos_data()
    {
        QTest::addColumn<bool>("siapc");
        QTest::newRow("SIAPC") << true;
        QTest::newRow("LICITACON") << false;
    }
    void cabecalhos()
    {
        QFETCH(bool, siapc);
        const QString xlsx = m_dir.filePath(siapc ? QStringLiteral("todos-siapc.xlsx") : QStringLiteral("todos-lc.xlsx"));
        const Execucao r = executa({siapc ? "--siapc" : "--licitacon", siapc ? m_siapc : m_licitacon, "--saida", xlsx});
        QVERIFY2(r.codigo == 0, qPrintable(r.saida.join('\n') + r.erros));
        // The count in the Brazilian form, as everywhere else.
        QVERIFY2(QRegularExpression(QStringLiteral(" gravada: \\d+ arquivos, \\d{1,3}\\.\\d{3} registros\\.$"))
                     .match(r.saida.last()).hasMatch(),
                 qPrintable(r.saida.last()));
        const QJsonArray pasta = le(xlsx);
        QCOMPARE(pasta.size(), siapc ? 24 : 21);
        int comCabecalho = 0;
        for (int i = 1; i < pasta.size(); ++i) {
            const QJsonObject a = pasta.at(i).toObject();
            const QJsonArray rows = a.value(QStringLiteral("linhas")).toArray();
            if (rows.isEmpty())
                continue; // a file without records
            ++comCabecalho;
            QStringList nomes;
            for (const QJsonValue &v : rows.at(0).toArray())
                nomes.append(v.toString().mid(2));
            const QString aba = a.value(QStringLiteral("nome")).toString();
            QCOMPARE(QSet<QString>(nomes.begin(), nomes.end()).size(), nomes.size());
            for (const QString &n : std::as_const(nomes)) {
                QVERIFY2(!n.isEmpty() && !n.contains(QLatin1Char(',')), qPrintable(aba + ": " + nomes.join('|')));
                // SIAPC's are Portuguese words; LICITACON's the court's upper-case names.
                QVERIFY2(!siapc || n != n.toUpper() || n == QStringLiteral("UF") || n == QStringLiteral("CEP"),
                         qPrintable(aba + ": " + n));
            }
        }
        QVERIFY(comCabecalho > 15);
        const QJsonObject resumo = aba(pasta, QStringLiteral("Resumo"));
        const QJsonObject larguras = resumo.value(QStringLiteral("larguras")).toObject();
        QVERIFY2(larguras.value(QStringLiteral("B")).toDouble() >= 12, "datas dd/mm/aaaa na coluna B");
        QVERIFY2(larguras.value(QStringLiteral("F")).toDouble() >= 18, "somas com milhares na coluna F");
        QVERIFY(larguras.value(QStringLiteral("E")).toDouble() >= 25);
        QString entidade;
        for (const QJsonValue &l : resumo.value(QStringLiteral("linhas")).toArray())
            if (l.toArray().at(0).toString() == QStringLiteral("s:Entidade"))
                entidade = l.toArray().at(1).toString();
        QVERIFY2(!entidade.isEmpty() && !entidade.contains(QStringLiteral("NÃO AUDITADO")), qPrintable(entidade));
        if (siapc)
            QCOMPARE(entidade.left(24), QStringLiteral("s:PREFEITURA MUNICIPAL D"));
        // The sheets' own widths fit a date and an amount too.
        const QJsonObject empenho = aba(pasta, siapc ? QStringLiteral("EMPENHO") : QStringLiteral("CONTRATO")).value(QStringLiteral("larguras")).toObject();
        for (auto it = empenho.begin(); it != empenho.end(); ++it)
            QVERIFY2(it.value().toDouble() >= 8, qPrintable(it.key()));
    }

    // A line cut short and an amount with letters: both reported with their line, the cut
    // line left out, the amount kept as text, every other record written.
    void linhaDefeituosa()
    {
        const QString pasta = m_dir.filePath(QStringLiteral("defeito"));
        QVERIFY(QDir().mkpath(pasta));
        QList<QByteArray> texto = linhas(m_siapc + QStringLiteral("/EMPENHO.txt"));
        QVERIFY(texto.size() > 6);
        const auto &a = verificacao::ArquivosSiapcLidos().at(0);
        const auto &vadem = a.campos.at(a.indice("VADEM"));
        texto[2].chop(5);
        texto[4].replace(vadem.inicio, 3, "1X3");
        QFile f(pasta + QStringLiteral("/EMPENHO.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto.join("\r\n") + "\r\n");
        f.close();
        const QString xlsx = m_dir.filePath(QStringLiteral("defeito.xlsx"));
        const Execucao r = executa({"--siapc", pasta, "--saida", xlsx});
        QCOMPARE(r.codigo, 5);
        QCOMPARE(r.saida.size(), 3);
        QCOMPARE(r.saida.at(0), QStringLiteral("EMPENHO.txt:3: A linha tem %1 caracteres; o leiaute pede %2.")
                                    .arg(a.largura - 5).arg(a.largura));
        QVERIFY2(r.saida.at(1).startsWith(QStringLiteral("EMPENHO.txt:5: Valor do empenho não é um valor (\"1X3")), qPrintable(r.saida.at(1)));
        const QJsonArray rows = aba(le(xlsx), QStringLiteral("EMPENHO")).value(QStringLiteral("linhas")).toArray();
        QCOMPARE(rows.size(), 1 + int(texto.size()) - 3); // the column names; the records but the cut one
        const int coluna = int(esperadoSiapc(QStringLiteral("EMPENHO.txt"), texto).colunas.indexOf(QStringLiteral("VADEM")));
        QVERIFY(rows.at(3).toArray().at(coluna).toString().startsWith(QStringLiteral("s:1X3")));
        QCOMPARE(rows.at(4).toArray().at(coluna).toString().left(2), QStringLiteral("n:"));
    }

    // Nothing lost silently: a value a cell cannot hold (past 32,767 characters, or with a
    // NUL, where the cell would end) is written cut and its line is a defect; a sum past
    // 64 bits is a defect, never a wrapped sum; a line past any layout is a defect and left
    // out; a date before 1900 is written as text. Line 2 of a LICITACON file of the demo,
    // its field changed, repeated `vezes` times.
    void valoresQueNaoCabem_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<int>("campo"); // 1-based
        QTest::addColumn<QByteArray>("valor");
        QTest::addColumn<int>("vezes");
        QTest::addColumn<QString>("defeito"); // part of the defect of the changed line; empty: none
        QTest::addColumn<QString>("celula");  // a cell of its first row; empty: the line is left out
        const QByteArray longo(40000, 'a');
        QTest::newRow("texto maior que uma célula")
            << "LICITACAO.txt" << 33 << longo << 1
            << "tem 40000 caracteres, mais do que uma célula guarda (gravados os primeiros 32767)"
            << QStringLiteral("s:") + QString(32767, QLatin1Char('a'));
        QTest::newRow("caractere nulo") << "LICITACAO.txt" << 33 << QByteArray("ab\0cd", 5) << 1
                                        << "tem um caractere nulo na posição 3 (gravado só até ele)" << "s:ab";
        QTest::newRow("data antes de 1900") << "CONTRATO.txt" << 14 << QByteArray("31/12/1899") << 1 << ""
                                            << "s:31/12/1899";
        QTest::newRow("soma que passa de 64 bits")
            << "ITEM.txt" << 8 << QByteArray("500000000000000,00") << 200
            << "passa do limite aqui (fica em branco no Resumo)" << "n:50000000000000000";
        QTest::newRow("linha de 70 mil caracteres")
            << "LICITACAO.txt" << 33 << QByteArray(70000, 'x') << 1
            << "caracteres, mais do que qualquer leiaute admite (65536): não foi gravada." << "";
    }
    void valoresQueNaoCabem()
    {
        QFETCH(QString, arquivo);
        QFETCH(int, campo);
        QFETCH(QByteArray, valor);
        QFETCH(int, vezes);
        QFETCH(QString, defeito);
        QFETCH(QString, celula);
        const QString pasta = m_dir.filePath(QStringLiteral("cabe-%1").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(pasta));
        QList<QByteArray> texto = linhas(m_licitacon + QLatin1Char('/') + arquivo);
        QVERIFY(texto.size() > 2);
        QList<QByteArray> campos = texto.at(1).split('|');
        campos[campo - 1] = valor;
        texto[1] = campos.join('|');
        for (int i = 1; i < vezes; ++i)
            texto.insert(1, texto.at(1));
        QFile f(pasta + QLatin1Char('/') + arquivo);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(texto.join("\r\n") + "\r\n");
        f.close();
        const QString xlsx = pasta + QStringLiteral(".xlsx");
        const Execucao r = executa({"--licitacon", pasta, "--saida", xlsx});
        QCOMPARE(r.codigo, defeito.isEmpty() ? 0 : 5);
        if (!defeito.isEmpty()) {
            QVERIFY2(!r.saida.isEmpty() && r.saida.first().startsWith(arquivo + QLatin1Char(':'))
                         && r.saida.first().contains(defeito),
                     qPrintable(r.saida.join('\n')));
        }
        const QJsonArray rows = aba(le(xlsx), arquivo.left(arquivo.indexOf(QLatin1Char('.')))).value("linhas").toArray();
        QCOMPARE(rows.size(), 1 + int(texto.size()) - 1 - (celula.isEmpty() ? 1 : 0));
        if (!celula.isEmpty()) {
            QStringList c;
            for (const QJsonValue &v : rows.at(1).toArray())
                c.append(v.toString());
            QVERIFY2(c.contains(celula), qPrintable(c.join(QLatin1Char('|')).left(300)));
        }
    }

    // The workbook never replaces a file it reads (by path, link or letter case, or a court
    // name in that folder): refused before anything is written. A FIFO or a device under
    // a court name is a defect of that file, never read; the other files are written.
    void arquivosDaPasta()
    {
        const QString pasta = m_dir.filePath(QStringLiteral("irregulares"));
        QVERIFY(QDir().mkpath(pasta));
        QVERIFY(QFile::copy(m_siapc + QStringLiteral("/EMPENHO.txt"), pasta + QStringLiteral("/EMPENHO.txt")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), pasta + QStringLiteral("/LIQUIDAC.txt")));
        QVERIFY(QFile::link(pasta + QStringLiteral("/EMPENHO.txt"), m_dir.filePath(QStringLiteral("ligacao.xlsx"))));
        const QByteArray empenho = linhas(pasta + QStringLiteral("/EMPENHO.txt")).join("\n");
        for (const QString &saida : {pasta + QStringLiteral("/EMPENHO.txt"), pasta + QStringLiteral("/empenho.TXT"),
                                     m_dir.filePath(QStringLiteral("ligacao.xlsx")), pasta + QStringLiteral("/PAGAMENT.txt")}) {
            const Execucao r = executa({"--siapc", pasta, "--saida", saida});
            QCOMPARE(r.codigo, 2);
            QVERIFY2(r.erros.contains(QStringLiteral("pasta lida")), qPrintable(r.erros));
        }
        QCOMPARE(linhas(pasta + QStringLiteral("/EMPENHO.txt")).join("\n"), empenho);
        QVERIFY(!QFile::exists(pasta + QStringLiteral("/PAGAMENT.txt")));
        QCOMPARE(::mkfifo(QFile::encodeName(pasta + QStringLiteral("/PAGAMENT.txt")).constData(), 0600), 0);
        // Held open for reading and writing, with bytes in it: a reader would not wait, and
        // what it read would be missing after.
        const int fifo = ::open(QFile::encodeName(pasta + QStringLiteral("/PAGAMENT.txt")).constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(fifo >= 0);
        QCOMPARE(::write(fifo, "FIFO\r\n", 6), 6);
        const QString xlsx = m_dir.filePath(QStringLiteral("irregulares.xlsx"));
        const Execucao r = executa({"--siapc", pasta, "--saida", xlsx});
        char lidos[16] = {};
        const ssize_t n = ::read(fifo, lidos, sizeof lidos);
        ::close(fifo);
        QCOMPARE(QByteArray(lidos, int(qMax(n, ssize_t(0)))), QByteArray("FIFO\r\n"));
        QCOMPARE(r.codigo, 5);
        QCOMPARE(r.saida.size(), 3);
        QVERIFY2(r.saida.at(0).startsWith(QStringLiteral("LIQUIDAC.txt: O arquivo ")) && r.saida.at(0).contains("é um dispositivo"),
                 qPrintable(r.saida.at(0)));
        QVERIFY2(r.saida.at(1).startsWith(QStringLiteral("PAGAMENT.txt: O arquivo ")) && r.saida.at(1).contains("é um FIFO"),
                 qPrintable(r.saida.at(1)));
        QStringList nomes;
        for (const QJsonValue &v : le(xlsx))
            nomes.append(v.toObject().value(QStringLiteral("nome")).toString());
        QCOMPARE(nomes, (QStringList{QStringLiteral("Resumo"), QStringLiteral("EMPENHO")}));
    }

    // A file longer than a sheet allows continues on "NOME (2)" and on: every record once,
    // in order, each sheet with the column names on its first row.
    void continuaNaOutraAba()
    {
        const QString xlsx = m_dir.filePath(QStringLiteral("abas.xlsx"));
        const QList<QByteArray> texto = linhas(m_siapc + QStringLiteral("/LIQUIDAC.txt"));
        const Esperado e = esperadoSiapc(QStringLiteral("LIQUIDAC.txt"), texto);
        QVERIFY(e.linhas.size() > 250);
        planilha::OpcoesPlanilha o{verificacao::Familia::Siapc, m_siapc, xlsx, {QStringLiteral("LIQUIDAC.txt")}, 101, {}};
        const planilha::ResultadoPlanilha r = planilha::GravaPlanilha(o);
        QCOMPARE(r.registros, qint64(e.linhas.size()));
        const QJsonArray pasta = le(xlsx);
        QCOMPARE(pasta.size(), 1 + (e.linhas.size() + 99) / 100);
        QList<QStringList> lidas;
        for (int i = 1; i < pasta.size(); ++i) {
            const QJsonObject a = pasta.at(i).toObject();
            QCOMPARE(a.value(QStringLiteral("nome")).toString(),
                     i == 1 ? QStringLiteral("LIQUIDAC") : QStringLiteral("LIQUIDAC (%1)").arg(i));
            const QJsonArray rows = a.value(QStringLiteral("linhas")).toArray();
            QCOMPARE(celulas(rows.at(0).toArray(), e.colunas.size()),
                     celulas(pasta.at(1).toObject().value(QStringLiteral("linhas")).toArray().at(0).toArray(), e.colunas.size()));
            QCOMPARE(celulas(rows.at(0).toArray(), 1).at(0), QStringLiteral("s:Número do empenho"));
            for (int n = 1; n < rows.size(); ++n)
                lidas.append(celulas(rows.at(n).toArray(), e.colunas.size()));
        }
        QCOMPARE(lidas, e.linhas);
    }
};

QTEST_GUILESS_MAIN(TestComandoPlanilha)
#include "tst_ComandoPlanilha.moc"
