// The checker of the court's files on the demo's files: the files the exports write give no
// finding at all (so every writer holds to the record the checker reads, field for field),
// and a table of cases, each a copy of good files with one defect put in, gives exactly the
// findings expected (rule, file, line, key). One demo (scale 1) for the whole executable.
#include "banco/BaseDados.h"
#include "PainelGravador.h"
#include "texto/configuracao.h"
#include "demo/InstalacaoDemo.h"
#include "banco/funcoes.h"
#include "exportacao/LeitorGravacao.h"
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"
#include "licitacon/TabelaArquivosLicitacon.h"
#include "siapc/GeraArquivoTXT.h"
#include "verificacao/Regras.h"
#include "verificacao/RegrasArquivosLicitacon.h"
#include "verificacao/RegrasArquivosSiapc.h"
#include "verificacao/RegrasContabeis.h"
#include "verificacao/Verificacao.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

using namespace verificacao;

namespace {
// The environment variable takes precedence over the build folder. The folder is created here
// because QTemporaryDir does not create missing parents for its template.
QString pastaTemporaria()
{
    QString base = qEnvironmentVariable("RADIV_DIR_TESTE_TMP");
    if (base.isEmpty())
        base = QStringLiteral(RADIV_DIR_BUILD_TESTES "/tmp");
    QDir().mkpath(base);
    return base;
}

// A file that cannot be opened reads as empty, and linhas then returns a single element, so
// callers that check the line count notice it.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True when the file opened and took the full number of bytes. No text mode is set, so CR LF and a
// lone LF reach the disk as given.
bool grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// A file's lines split at CR LF; a LICITACON file ends with an empty element.
QList<QByteArray> linhas(const QByteArray &bytes)
{
    QList<QByteArray> r;
    qsizetype inicio = 0;
    // Each turn takes the bytes up to the next CR LF and jumps two bytes past it. A lone LF is not
    // a separator and stays inside its line.
    for (qsizetype i; (i = bytes.indexOf("\r\n", inicio)) >= 0; inicio = i + 2)
        r.append(bytes.mid(inicio, i - inicio));
    // The rest is appended even when empty: "a\r\nb" gives a and b, "a\r\n" gives a and an empty
    // element. Joining with CR LF therefore restores the same bytes.
    r.append(bytes.mid(inicio));
    return r;
}

// Copies the files of one level. QFile::copy does not overwrite, so the copy fails if the target
// already holds a file of the same name.
bool copiaPasta(const QString &de, const QString &para)
{
    if (!QDir().mkpath(para))
        return false;
    for (const QString &a : QDir(de).entryList(QDir::Files))
        if (!QFile::copy(de + QLatin1Char('/') + a, para + QLatin1Char('/') + a))
            return false;
    return true;
}

// The findings as one text, used in the failure messages so that a broken case shows what the
// checker did report.
QString texto(const QList<Achado> &achados)
{
    QStringList l;
    for (const Achado &a : achados)
        l.append(LinhaAchado(a));
    return l.join(QLatin1Char('\n'));
}

QString comparaResultados(const ResultadoVerificacao &r, const ResultadoVerificacao &depois)
{
    if (texto(r.achados) != texto(depois.achados))
        return texto(r.achados) + QStringLiteral("\n--- depois da execução:\n") + texto(depois.achados);
    if (r.erros != depois.erros || r.avisos != depois.avisos || r.arquivos != depois.arquivos
        || r.registros != depois.registros || r.arquivosComErro != depois.arquivosComErro)
        return QStringLiteral("contagens diferentes");
    return QString();
}

// Hands each court file of `pasta` to the run's check as the writers do (LeitorDaGravacao),
// three files at once as lanes write them, in blocks that cut lines anywhere; each file on
// disk is emptied once handed over (unless `esvazia` is false), so that what is checked is
// what was written, and gets its bytes back at the end. Returns the files' names.
QStringList entregaComoGravados(const QString &pasta, const QStringList &escritos, bool esvazia)
{
    QStringList nomes;
    for (const QString &a : QDir(pasta).entryList(QDir::Files, QDir::Name | QDir::Reversed))
        if (escritos.contains(a, Qt::CaseInsensitive))
            nomes.append(a);
    QHash<QString, QByteArray> bytes;
    for (const QString &a : nomes)
        bytes.insert(a, le(pasta + QLatin1Char('/') + a));
    std::vector<std::thread> faixas;
    for (int f = 0; f < 3; ++f)
        faixas.emplace_back([&, f]() {
            const qsizetype pedacos[] = {13, 4093, 65536};
            for (int i = f; i < nomes.size(); i += 3) {
                std::unique_ptr<LeitorGravacao> leitor = LeitorDaGravacao(pasta + QLatin1Char('/') + nomes.at(i));
                if (!leitor)
                    continue;
                const QByteArray &b = bytes.value(nomes.at(i));
                for (qsizetype p = 0, k = 0; p < b.size(); ++k) {
                    const qsizetype n = std::min(pedacos[k % 3], b.size() - p);
                    leitor->Bytes(QByteArrayView(b).sliced(p, n));
                    p += n;
                }
                leitor->Concluido();
            }
        });
    for (std::thread &t : faixas)
        t.join();
    if (esvazia)
        for (const QString &a : nomes)
            grava(pasta + QLatin1Char('/') + a, QByteArray());
    return nomes;
}

// The same folder checked as a run checks it alongside: the files told complete from
// another thread, in reverse order, the removed ones never (the run's end says there are
// no more); the SIAPC ones once more handed over as the writers hand them
// (entregaComoGravados). The findings must be those of VerificaPasta.
QString difereNaExecucao(Familia familia, const QString &pasta, const ResultadoVerificacao &depois,
                         bool esvazia = true)
{
    QStringList escritos;
    if (familia == Familia::Siapc)
        for (const ArquivoSiapcLido &a : ArquivosSiapcLidos())
            escritos.append(a.nome);
    else
        for (const ArquivoLicitaconLido &a : ArquivosLicitaconLidos())
            escritos.append(a.nome());
    for (const bool gravados : familia == Familia::Siapc ? QList<bool>{false, true} : QList<bool>{false}) {
        QHash<QString, QByteArray> originais;
        if (gravados)
            for (const QString &a : QDir(pasta).entryList(QDir::Files))
                originais.insert(a, le(pasta + QLatin1Char('/') + a));
        ResultadoVerificacao r;
        {
            VerificacaoNaExecucao v(familia, pasta, escritos);
            if (gravados)
                entregaComoGravados(pasta, escritos, esvazia);
            std::thread conta([&]() {
                const QStringList naPasta = QDir(pasta).entryList(QDir::Files, QDir::Name | QDir::Reversed);
                for (const QString &a : naPasta)
                    v.Concluido(a);
            });
            conta.join();
            r = v.Resultado();
        }
        for (auto it = originais.cbegin(); it != originais.cend(); ++it)
            grava(pasta + QLatin1Char('/') + it.key(), *it);
        const QString diferenca = comparaResultados(r, depois);
        if (!diferenca.isEmpty())
            return (gravados ? QStringLiteral("(como gravados) ") : QString()) + diferenca;
    }
    return QString();
}

// A key as the table gives it, from the line it names: "@a-b @c-d" the bytes at those
// 1-based positions, each trimmed, joined by a blank; "#1/#2" those fields; else literal.
QString chaveEsperada(const QString &especificacao, const QByteArray &linha)
{
    if (especificacao.startsWith(QLatin1Char('@'))) {
        QStringList partes;
        for (const QString &p : especificacao.split(QLatin1Char(' '))) {
            const QStringList ab = p.mid(1).split(QLatin1Char('-'));
            // "@45-57" becomes mid(44, 13): the start moves to base 0 and both ends count. Latin-1
            // gives one character for each byte, so positions hold even with accents.
            partes.append(QString::fromLatin1(linha.mid(ab.at(0).toInt() - 1, ab.at(1).toInt() - ab.at(0).toInt() + 1)).trimmed());
        }
        return partes.join(QLatin1Char(' '));
    }
    if (especificacao.startsWith(QLatin1Char('#'))) {
        const QList<QByteArray> campos = linha.split('|');
        QStringList partes;
        // value() yields an empty field when the line has fewer fields than the number asked for,
        // where at() would abort.
        for (const QString &p : especificacao.split(QLatin1Char('/')))
            partes.append(QString::fromLatin1(campos.value(p.mid(1).toInt() - 1)).trimmed());
        return partes.join(QLatin1Char('/'));
    }
    // Also the way for an empty specification, used where the finding carries no key.
    return especificacao;
}
} // namespace

class TestVerificacao : public QObject {
    Q_OBJECT
private:
    // QTemporaryDir replaces the XXXXXX and removes the folder, with demo, exports and copies,
    // when the test object goes.
    QTemporaryDir m_dir{pastaTemporaria() + "/verificacao-XXXXXX"};
    // Empty until initTestCase sets it; both export helpers depend on it.
    QString m_demo;

    // Gives a path without creating anything; the export helpers create the folder they write to.
    QString saida(const QString &nome) const { return m_dir.filePath(QStringLiteral("saida/") + nome); }

    bool exportaSiapc(const QString &codigo, bool grupo, int bimestre, const QString &pasta)
    {
        DefinePastaPrograma(m_demo);
        QDir().mkpath(pasta);
        Tdm modulo;
        modulo.Conecta();
        PainelGravador painel;
        GeraArquivoTXT run(painel, modulo.Conexao.parametros());
        EscolhasSiapc escolhas;
        escolhas.Bimestre = bimestre;
        escolhas.PorGrupo = grupo;
        (grupo ? escolhas.Grupo : escolhas.Empresa) = codigo;
        escolhas.Caminho = pasta;
        // The chamber's and the group's December files are their own.
        escolhas.CaminhoAnt = m_demo + (grupo ? QStringLiteral("/anterior-grupo")
                                              : codigo == QLatin1String("2") ? QStringLiteral("/anterior-2")
                                                                             : QStringLiteral("/anterior"));
        return run.Executa(escolhas) == ResultadoExportacao::Sucesso;
    }

    bool exportaLicitacon(const QString &entidade, const QDate &fim, const QString &pasta)
    {
        DefinePastaPrograma(m_demo);
        QDir().mkpath(pasta);
        Tdm modulo;
        modulo.Conecta();
        PainelGravador painel;
        licitacon::ExportacaoLicitacon run(painel, modulo.Conexao.parametros());
        licitacon::EscolhasLicitacon e;
        e.Empresa = entidade;
        e.Caminho = pasta;
        e.Fim = fim;
        e.Hoje = QDate(2026, 12, 14);
        return run.Executa(e) == ResultadoExportacao::Sucesso;
    }

    // Copies the export `origem`, puts the row's defect into it and checks the findings.
    void verificaCaso(Familia familia, const QString &origem);
    // The columns are common to both case tables, because one function, verificaCaso, reads them
    // for either family.
    void colunasCasos();

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_demo = m_dir.filePath(QStringLiteral("demo"));
        demo::CriaInstalacaoDemo({m_demo, 2026, 1});
        QVERIFY(exportaSiapc(QStringLiteral("1"), false, 2, saida(QStringLiteral("siapc-e1-b2"))));
        QVERIFY(exportaSiapc(QStringLiteral("2"), false, 6, saida(QStringLiteral("siapc-e2-b6"))));
        QVERIFY(exportaSiapc(QStringLiteral("1"), true, 5, saida(QStringLiteral("siapc-g1-b5"))));
        QVERIFY(exportaSiapc(QStringLiteral("1"), false, 1, saida(QStringLiteral("siapc-e1-b1"))));
        QVERIFY(exportaSiapc(QStringLiteral("1"), false, 6, saida(QStringLiteral("siapc-e1-b6"))));
        QVERIFY(exportaSiapc(QStringLiteral("1"), true, 1, saida(QStringLiteral("siapc-g1-b1"))));
        QVERIFY(exportaSiapc(QStringLiteral("1"), true, 6, saida(QStringLiteral("siapc-g1-b6"))));
        QVERIFY(exportaLicitacon(QStringLiteral("1"), QDate(2026, 12, 31), saida(QStringLiteral("licitacon-e1"))));
        QVERIFY(exportaLicitacon(QStringLiteral("2"), QDate(2026, 6, 30), saida(QStringLiteral("licitacon-e2-junho"))));
    }

    // What the exports of a consistent database write gives no error and no warning.
    void demoSemAchados_data()
    {
        // Carried as int and cast back in the test, which spares a metatype declaration for the
        // enum.
        QTest::addColumn<int>("familia");
        QTest::addColumn<QString>("pasta");
        QTest::addColumn<int>("arquivos");
        // The last column is the number of files the checker must report as read, so a file
        // dropped from an export fails the row even without a finding.
        QTest::newRow("SIAPC, prefeitura, 2º bimestre") << int(Familia::Siapc) << "siapc-e1-b2" << 23;
        QTest::newRow("SIAPC, câmara, 6º bimestre") << int(Familia::Siapc) << "siapc-e2-b6" << 18;
        QTest::newRow("SIAPC, grupo, 5º bimestre") << int(Familia::Siapc) << "siapc-g1-b5" << 23;
        QTest::newRow("LICITACON, prefeitura, ano todo") << int(Familia::Licitacon) << "licitacon-e1" << 20;
        QTest::newRow("LICITACON, câmara, até junho") << int(Familia::Licitacon) << "licitacon-e2-junho" << 20;
    }
    void demoSemAchados()
    {
        QFETCH(int, familia);
        QFETCH(QString, pasta);
        QFETCH(int, arquivos);
        const ResultadoVerificacao r = VerificaPasta(Familia(familia), saida(pasta));
        // Prints the findings when the list is not empty; without them a failure would tell only
        // that something was found.
        QVERIFY2(r.achados.isEmpty(), qPrintable(texto(r.achados)));
        QCOMPARE(r.erros + r.avisos, 0);
        QCOMPARE(r.arquivos, arquivos);
        // Guards against a clean result that comes from reading next to nothing.
        QVERIFY(r.registros > 1000);
    }

    // Each LICITACON writer writes exactly the fields its table declares, on every line of
    // the demo's files.
    void registrosDosLeiautes()
    {
        for (const ArquivoLicitaconLido &a : ArquivosLicitaconLidos()) {
            const QList<QByteArray> l = linhas(le(saida(QStringLiteral("licitacon-e1/")) + a.nome()));
            QVERIFY2(l.size() > 2, qPrintable(a.nome()));
            const bool comSeparador = a.layout->fim == licitacon::FimRegistro::ComSeparador;
            for (int i = 1; i < l.size() - 1; ++i)
                QVERIFY2(l.at(i).count('|') == a.layout->campos.size() - (comSeparador ? 0 : 1),
                         qPrintable(QStringLiteral("%1:%2").arg(a.nome()).arg(i + 1)));
        }
    }

    // Each SIAPC writer writes records of its declared layout's width, on every detail line
    // of the entity's and the group's files of the first and the last bimester (and those
    // above); every declared layout is met on some line.
    void registrosDosLeiautesSiapc()
    {
        QSet<QString> vistos;
        for (const char *pasta : {"siapc-e1-b1", "siapc-e1-b6", "siapc-g1-b1", "siapc-g1-b6", "siapc-e1-b2",
                                  "siapc-e2-b6", "siapc-g1-b5"})
            for (const ArquivoSiapcLido &a : ArquivosSiapcLidos()) {
                const QString caminho = ArquivoSemCaixa(saida(QString::fromLatin1(pasta)), a.nome);
                if (!QFileInfo::exists(caminho))
                    continue;
                const QList<QByteArray> l = linhas(le(caminho));
                for (int i = 1; i < l.size() - 1; ++i)
                    QVERIFY2(l.at(i).size() == a.largura,
                             qPrintable(QStringLiteral("%1/%2:%3: %4 em vez de %5")
                                            .arg(QLatin1String(pasta), a.nome).arg(i + 1).arg(l.at(i).size())
                                            .arg(a.largura)));
                if (l.size() > 2)
                    vistos.insert(a.nome);
            }
        for (const ArquivoSiapcLido &a : ArquivosSiapcLidos())
            QVERIFY2(a.campos.isEmpty() || vistos.contains(a.nome), qPrintable(a.nome));
    }

    // Every file and field the SIAPC rules name is one of the file table's and of its layout:
    // a rule that names a file or a field the table lost would check nothing.
    void regrasSiapcNomeiamArquivosDaTabela()
    {
        QStringList faltas;
        const auto campo = [&](const char *arquivo, const char *fonte) {
            for (const ArquivoSiapcLido &a : ArquivosSiapcLidos())
                if (a.nome == QLatin1String(arquivo)) {
                    if (fonte && a.indice(fonte) < 0)
                        faltas << QStringLiteral("%1: %2").arg(QLatin1String(arquivo), QLatin1String(fonte));
                    return;
                }
            faltas << QLatin1String(arquivo);
        };
        for (const DataSiapc &d : DatasSiapc())
            campo(d.arquivo, d.fonte);
        for (const DocumentoSiapc &d : DocumentosSiapc())
            campo(d.arquivo, d.fonte);
        for (const Referencia &r : ReferenciasSiapc()) {
            for (const char *c : r.campos)
                campo(r.arquivo, c);
            for (const char *c : r.camposTabela)
                campo(r.tabela, c);
            if (r.condicaoCampo)
                campo(r.arquivo, r.condicaoCampo);
        }
        for (const LimiteSiapc &l : LimitesSiapc()) {
            for (const char *c : {l.chave, l.valor})
                campo(l.arquivo, c);
            for (const char *c : QList<const char *>{l.chaveLimite, l.valorLimite} + l.identidade)
                campo(l.limite, c);
        }
        for (const ComparacaoSiapc &c : ComparacoesSiapc())
            for (const char *f : {c.campo, c.limite})
                campo(c.arquivo, f);
        for (const EquilibrioSiapc &e : EquilibriosSiapc())
            for (const char *f : {e.filtro, e.debito, e.credito})
                campo(e.arquivo, f);
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QStringLiteral("; "))));
    }

    // Every row of the LICITACON file table has a layout, and every field it names (the key,
    // the dates, the references and the file each points at) is one the checker finds in the
    // layouts: a row that names a field or a file the layouts lost would check nothing.
    void regrasLicitaconNomeiamArquivosDaTabela()
    {
        QStringList faltas;
        const auto lido = [](const char *arquivo) -> const ArquivoLicitaconLido * {
            for (const ArquivoLicitaconLido &a : ArquivosLicitaconLidos())
                if (a.nome() == QLatin1String(arquivo))
                    return &a;
            return nullptr;
        };
        const auto campo = [&](const char *arquivo, const char *nome, licitacon::TipoCampoLC *tipo = nullptr) {
            const ArquivoLicitaconLido *a = lido(arquivo);
            if (!a) {
                faltas << QLatin1String(arquivo);
                return;
            }
            const int i = a->indice(nome);
            if (i < 0)
                faltas << QStringLiteral("%1: %2").arg(QLatin1String(arquivo), QLatin1String(nome));
            else if (tipo && a->layout->campos.at(i).tipo != *tipo)
                faltas << QStringLiteral("%1: %2 não é do tipo esperado").arg(QLatin1String(arquivo), QLatin1String(nome));
        };
        QSet<QString> nomes;
        for (const licitacon::DefinicaoArquivoLicitacon &d : licitacon::ArquivosLicitacon()) {
            if (!d.layout || !d.gera || !*d.origem || d.chave.isEmpty()) {
                faltas << QStringLiteral("%1: sem leiaute, escrita, origem ou chave").arg(QLatin1String(d.nome));
                continue;
            }
            if (nomes.contains(QString::fromLatin1(d.nome).toUpper()))
                faltas << QStringLiteral("%1 repetido").arg(QLatin1String(d.nome));
            nomes.insert(QString::fromLatin1(d.nome).toUpper());
            for (const char *c : d.chave)
                campo(d.nome, c);
            licitacon::TipoCampoLC data = licitacon::TipoCampoLC::Data;
            for (const licitacon::DataLC &dt : d.regras.datas)
                campo(d.nome, dt.campo, &data);
            for (const licitacon::ReferenciaLC &r : d.regras.referencias) {
                if (r.campos.size() != r.camposArquivo.size())
                    faltas << QStringLiteral("%1: %2 com campos a mais ou a menos").arg(QLatin1String(d.nome),
                                                                                         QLatin1String(r.regra));
                for (const char *c : r.campos)
                    campo(d.nome, c);
                for (const char *c : r.camposArquivo)
                    campo(r.arquivo, c);
                if (r.condicaoCampo)
                    campo(d.nome, r.condicaoCampo);
                RegraDe(r.regra); // a rule the checker knows (std::logic_error otherwise)
            }
        }
        QVERIFY2(faltas.isEmpty(), qPrintable(faltas.join(QStringLiteral("; "))));
    }

    // The checker reads exactly the files the exports write, in their order.
    void mesmosArquivosDasExportacoes()
    {
        QStringList siapc, licitacon;
        for (const ArquivoSiapcLido &a : ArquivosSiapcLidos())
            siapc << a.nome;
        for (const ArquivoLicitaconLido &a : ArquivosLicitaconLidos())
            licitacon << a.nome();
        // List comparison is sensitive to order, so a file added to an export must be added at the
        // same place in the checker's table.
        QCOMPARE(siapc, NomesArquivosSiapc());
        QCOMPARE(licitacon, licitacon::NomesArquivosLicitacon());
    }

    void casosSiapc_data();
    // QFETCH reads the current row from inside the called function too. A failed check there
    // returns from that function alone, so nothing may follow the call here.
    void casosSiapc() { verificaCaso(Familia::Siapc, QStringLiteral("siapc-e1-b2")); }
    void casosLicitacon_data();
    void casosLicitacon() { verificaCaso(Familia::Licitacon, QStringLiteral("licitacon-e1")); }

    // LIQUIDAC's or PAGAMENT's records out of the commitments' order, a commitment's records
    // apart: the sums per commitment, and so the findings, are those of the files in order.
    void registrosForaDeOrdem_data()
    {
        QTest::addColumn<QString>("arquivo");
        QTest::addColumn<QString>("ordem");
        QTest::newRow("PAGAMENT invertido") << "PAGAMENT.txt" << "inverte";
        QTest::newRow("LIQUIDAC invertido") << "LIQUIDAC.txt" << "inverte";
        QTest::newRow("PAGAMENT intercalado") << "PAGAMENT.txt" << "intercala";
        QTest::newRow("LIQUIDAC intercalado") << "LIQUIDAC.txt" << "intercala";
        // A settlement listed twice counts once, next to its twin or after other commitments.
        QTest::newRow("liquidação repetida longe da outra") << "LIQUIDAC.txt" << "repete";
    }
    void registrosForaDeOrdem()
    {
        QFETCH(QString, arquivo);
        QFETCH(QString, ordem);
        const QString emOrdem = m_dir.filePath(QStringLiteral("ordem-base"));
        const QString pasta = m_dir.filePath(QStringLiteral("ordem-%1").arg(QTest::currentDataTag()));
        for (const QString &p : {emOrdem, pasta}) {
            QDir(p).removeRecursively();
            QVERIFY(copiaPasta(saida(QStringLiteral("siapc-e1-b2")), p));
        }
        const auto junta = [](const QList<QByteArray> &l) { return l.join("\r\n"); };
        // One payment of this year's commitment far above what was liquidated.
        QList<QByteArray> pagamentos = linhas(le(emOrdem + QStringLiteral("/PAGAMENT.txt")));
        const auto alvo = std::find_if(pagamentos.begin() + 1, pagamentos.end() - 1,
                                       [](const QByteArray &l) { return l.startsWith("0002026"); });
        QVERIFY(alvo != pagamentos.end() - 1);
        alvo->replace(41, 13, "9999999999999");
        for (const QString &p : {emOrdem, pasta})
            QVERIFY(grava(p + QStringLiteral("/PAGAMENT.txt"), junta(pagamentos)));

        const QString caminho = pasta + QLatin1Char('/') + arquivo;
        const QList<QByteArray> l = linhas(le(caminho));
        QList<QByteArray> registros = l.mid(1, l.size() - 2);
        QVERIFY(registros.size() >= 4);
        QByteArray finalizador = l.last();
        if (ordem == QLatin1String("repete")) {
            const auto gemea = std::find_if(registros.begin(), registros.end(),
                                            [](const QByteArray &r) { return r.startsWith("0002026000001"); });
            QVERIFY(gemea != registros.end());
            const QByteArray repetida = *gemea;
            // The place taken before the copy: the copy shares the list, and the next
            // non-const begin() would detach it from the iterator.
            const qsizetype posicao = gemea - registros.begin();
            QList<QByteArray> juntas = registros;
            juntas.insert(posicao + 1, repetida);
            registros.append(repetida);
            finalizador = "FINALIZADOR" + QByteArray::number(registros.size()).rightJustified(10, '0');
            QVERIFY(grava(emOrdem + QLatin1Char('/') + arquivo,
                          junta(QList<QByteArray>{l.first()} + juntas + QList<QByteArray>{finalizador})));
        } else if (ordem == QLatin1String("inverte")) {
            std::reverse(registros.begin(), registros.end());
        } else {
            QList<QByteArray> r;
            for (int inicio : {0, 1})
                for (qsizetype i = inicio; i < registros.size(); i += 2)
                    r.append(registros.at(i));
            registros = r;
        }
        QVERIFY(grava(caminho, junta(QList<QByteArray>{l.first()} + registros + QList<QByteArray>{finalizador})));

        const ResultadoVerificacao esperado = VerificaPasta(Familia::Siapc, emOrdem);
        const ResultadoVerificacao r = VerificaPasta(Familia::Siapc, pasta);
        const QString diferenca = difereNaExecucao(Familia::Siapc, pasta, r);
        QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
        const auto semLinha = [](const ResultadoVerificacao &v) {
            QStringList t;
            for (const Achado &a : v.achados)
                t.append(QStringList{a.regra, a.arquivo, a.chave, a.texto}.join(QLatin1Char('|')));
            t.sort();
            return t;
        };
        QCOMPARE(semLinha(r), semLinha(esperado));
        QVERIFY2(std::any_of(r.achados.cbegin(), r.achados.cend(),
                             [](const Achado &a) {
                                 return a.regra == QLatin1String("pago-acima-liquidado")
                                        && a.arquivo == QLatin1String("PAGAMENT.txt");
                             }),
                 qPrintable(texto(r.achados)));
    }

    // A file broken on every line lists the limit of findings of a rule and one more that
    // counts the rest; every finding is counted.
    void limitePorRegra()
    {
        // A copy of its own, because the file is about to be damaged on each record.
        const QString pasta = m_dir.filePath(QStringLiteral("limite"));
        QVERIFY(copiaPasta(saida(QStringLiteral("siapc-e1-b2")), pasta));
        const QString arquivo = ArquivoSemCaixa(pasta, QStringLiteral("LIQUIDAC.txt"));
        QList<QByteArray> l = linhas(le(arquivo));
        // Leaves out the header and the closing line, so the number of damaged records is l.size()
        // - 2.
        for (int i = 1; i < l.size() - 1; ++i)
            l[i].replace(40, 1, "X"); // the amount's last digit
        QVERIFY(grava(arquivo, l.join("\r\n")));
        OpcoesVerificacao o;
        // With, say, 50 damaged records, 10 are listed one by one and the eleventh finding speaks
        // of the remaining 40.
        o.limitePorRegra = 10;
        const ResultadoVerificacao r = VerificaPasta(Familia::Siapc, pasta, o);
        // The counter is not cut by the limit: it must equal the number of damaged records.
        QCOMPARE(r.erros, l.size() - 2);
        QCOMPARE(r.achados.size(), 11);
        QCOMPARE(r.achados.last().linha, 0);
        QVERIFY(r.achados.last().texto.contains(QString::number(l.size() - 2 - 10)));
        // The file is named once however many errors it has.
        QCOMPARE(r.arquivosComErro, QStringList{QFileInfo(arquivo).fileName()});
    }

    // A delivery lacking files: each file its entity must send is an error (23, or the
    // chamber's 18, the type read from the files), and a folder with no file of the family
    // is one. A file the cross-file rules need is also named once, as a warning.
    void remessa_data()
    {
        QTest::addColumn<int>("familia");
        QTest::addColumn<QString>("origem");
        QTest::addColumn<QStringList>("removidos");
        QTest::addColumn<QStringList>("erros"); // "rule|file", in order
        QTest::addColumn<QString>("aviso");     // "rule|file" among the findings, or empty
        const QStringList receita{"BAL_REC.txt", "RECEITA.txt", "CTA_OPER.txt", "BREC_ANT.TXT", "REC_ANT.txt"};
        QStringList faltantes;
        for (const QString &f : receita)
            faltantes.append(QStringLiteral("arquivo-faltante|") + f);
        const int S = int(Familia::Siapc), L = int(Familia::Licitacon);
        QTest::newRow("prefeitura sem CREDOR") << S << "siapc-e1-b2" << QStringList{"CREDOR.TXT"}
                                               << QStringList{"arquivo-faltante|CREDOR.TXT"}
                                               << "arquivo-ausente|EMPENHO.txt";
        // CTA_DISP says the entity is no chamber: the revenue files are its own.
        QTest::newRow("prefeitura sem os arquivos da receita") << S << "siapc-e1-b2" << receita << faltantes << "";
        QTest::newRow("grupo sem BVER_ANT") << S << "siapc-g1-b5" << QStringList{"BVER_ANT.txt"}
                                            << QStringList{"arquivo-faltante|BVER_ANT.txt"} << "";
        QTest::newRow("câmara sem EMPENHO") << S << "siapc-e2-b6" << QStringList{"EMPENHO.txt"}
                                            << QStringList{"arquivo-faltante|EMPENHO.txt"}
                                            << "arquivo-ausente|LIQUIDAC.txt";
        // Without CTA_DISP nor the revenue files, nothing says it is no chamber.
        QTest::newRow("câmara sem CTA_DISP") << S << "siapc-e2-b6" << QStringList{"CTA_DISP.txt"}
                                             << QStringList{"arquivo-faltante|CTA_DISP.txt"} << "";
        QTest::newRow("SIAPC numa pasta do LICITACON") << S << "licitacon-e1" << QStringList()
                                                       << QStringList{"remessa-vazia|"} << "";
        QTest::newRow("LICITACON numa pasta do SIAPC") << L << "siapc-e1-b2" << QStringList()
                                                       << QStringList{"remessa-vazia|"} << "";
    }
    // LIQUIDAC's header of another fiscal year than EMPENHO's: its check made from the bytes
    // as written took its own year for its accounting rules, where the folder's check takes
    // the first valid header's, so that part cannot stand for the file, which is read from
    // the folder instead; the findings are still those of VerificaPasta.
    void outroExercicioNaExecucao()
    {
        const QString pasta = m_dir.filePath(QStringLiteral("outro-exercicio"));
        QVERIFY(copiaPasta(saida("siapc-e1-b2"), pasta));
        const QString caminho = pasta + QStringLiteral("/LIQUIDAC.txt");
        QByteArray b = le(caminho);
        QCOMPARE(b.mid(14 + 4, 4), QByteArray("2026"));
        for (int data : {14, 22, 30})
            b.replace(data + 4, 4, "2025");
        QVERIFY(grava(caminho, b));
        const ResultadoVerificacao r = VerificaPasta(Familia::Siapc, pasta);
        QVERIFY(std::any_of(r.achados.cbegin(), r.achados.cend(), [](const Achado &a) {
            return a.regra == QLatin1String("cabecalho-divergente") && a.arquivo == QLatin1String("LIQUIDAC.txt");
        }));
        const QString diferenca = difereNaExecucao(Familia::Siapc, pasta, r, false);
        QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
    }

    // The check of a file stopped while its writer still hands it bytes (past the first
    // stop, at the 100,000th line): the writer is not held up by the full queue.
    void paradaNaoPrendeOEscritor()
    {
        const QString pasta = m_dir.filePath(QStringLiteral("parada"));
        QVERIFY(QDir().mkpath(pasta));
        OpcoesVerificacao opcoes;
        opcoes.cancelado = [] { return true; };
        VerificacaoNaExecucao v(Familia::Siapc, pasta, {QStringLiteral("EMPENHO.txt")}, opcoes);
        std::unique_ptr<LeitorGravacao> leitor = LeitorDaGravacao(pasta + QStringLiteral("/EMPENHO.txt"));
        QVERIFY(leitor);
        const QByteArray bloco = (QByteArray(60, 'x') + "\r\n").repeated(1024);
        for (int i = 0; i < 400; ++i)
            leitor->Bytes(bloco);
        leitor.reset();
        QVERIFY(v.Resultado().interrompida);
    }

    void remessa()
    {
        QFETCH(int, familia);
        QFETCH(QString, origem);
        QFETCH(QStringList, removidos);
        QFETCH(QStringList, erros);
        QFETCH(QString, aviso);
        const QString pasta = m_dir.filePath(QStringLiteral("remessa-%1").arg(QTest::currentDataTag()));
        QVERIFY(copiaPasta(saida(origem), pasta));
        for (const QString &r : removidos)
            QVERIFY(QFile::remove(ArquivoSemCaixa(pasta, r)));
        const ResultadoVerificacao r = VerificaPasta(Familia(familia), pasta);
        const QString diferenca = difereNaExecucao(Familia(familia), pasta, r);
        QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
        QStringList achados, errosAchados;
        for (const Achado &a : r.achados) {
            achados.append(a.regra + QLatin1Char('|') + a.arquivo);
            if (a.severidade == Severidade::Erro)
                errosAchados.append(achados.last());
        }
        QVERIFY2(errosAchados == erros, qPrintable(texto(r.achados)));
        QCOMPARE(r.erros, erros.size());
        if (!aviso.isEmpty())
            QVERIFY2(achados.contains(aviso), qPrintable(texto(r.achados)));
    }

    // A cell a spreadsheet would evaluate is written as text (a leading apostrophe); a
    // negative amount too, the safe form. Fields are those of the CHAVE column here.
    void csvSemFormulas_data()
    {
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("celula"); // as written in the CSV
        QTest::newRow("documento com fórmula") << "=HYPERLINK(\"http://x\";\"a\")"
                                              << "\"'=HYPERLINK(\"\"http://x\"\";\"\"a\"\")\"";
        QTest::newRow("mais") << "+55 51 3333" << "'+55 51 3333";
        QTest::newRow("valor negativo") << "-12,50" << "'-12,50";
        QTest::newRow("arroba") << "@SOMA(A1)" << "'@SOMA(A1)";
        QTest::newRow("tabulação") << "\t=1" << "'\t=1";
        QTest::newRow("CR") << "\r=1" << "\"'\r=1\"";
        QTest::newRow("igual no meio") << "a=b" << "a=b";
        QTest::newRow("chave de empenho") << "0002026000010" << "0002026000010";
        QTest::newRow("vazia") << "" << "";
    }
    void csvSemFormulas()
    {
        QFETCH(QString, valor);
        QFETCH(QString, celula);
        Achado a;
        a.regra = QStringLiteral("x");
        a.arquivo = QStringLiteral("CREDOR.TXT");
        a.linha = 2;
        a.chave = valor;
        a.texto = valor;
        const QString csv = QString::fromUtf8(CsvAchados({a}).mid(3));
        const QString linha = csv.mid(csv.indexOf(QStringLiteral("\r\n")) + 2).chopped(2);
        QCOMPARE(linha, QStringLiteral("1;erro;x;CREDOR.TXT;2;%1;%1;").arg(celula));
    }

    void pastaInexistente()
    {
        // A folder that does not exist must raise an error; an empty result would look like a
        // folder without findings.
        QVERIFY_THROWS_EXCEPTION(ErroArquivo, VerificaPasta(Familia::Siapc, m_dir.filePath(QStringLiteral("nada"))));
    }

    // Asked to stop, the check stops before its next file.
    void interrompida()
    {
        OpcoesVerificacao o;
        int arquivos = 0;
        // Counts the calls of the progress function, which the stop condition below relies on: one
        // call for each file.
        o.progresso = [&](const QString &, int, int) { ++arquivos; };
        // Turns true after the second file, so the third must not be started and the result counts
        // 2 files.
        o.cancelado = [&] { return arquivos >= 2; };
        const ResultadoVerificacao r = VerificaPasta(Familia::Licitacon, saida(QStringLiteral("licitacon-e1")), o);
        QVERIFY(r.interrompida);
        QCOMPARE(r.arquivos, 2);
    }
};

// Sets the form of a case: which file, which line, what to do to it, and the findings that must
// come of it.
void TestVerificacao::colunasCasos()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<int>("linha");      // 1-based; 0: the first record matching `seletor`; -1: the last line
    QTest::addColumn<QString>("seletor"); // a regular expression on the line
    // One of the names handled in verificaCaso; a name it does not know fails the row.
    QTest::addColumn<QString>("operacao");
    QTest::addColumn<int>("posicao");     // 1-based position, or field for "campo"
    // New content for the operations that write some; those that delete, raise a digit or touch a
    // line end ignore it.
    QTest::addColumn<QByteArray>("bytes");
    // "rule|file|line|key": line "L" is the defect's line, "L+1" the next; the key as
    // chaveEsperada reads it on the line. Every error must be listed; warnings that follow
    // from the defect elsewhere need not be.
    QTest::addColumn<QStringList>("esperados");
}

void TestVerificacao::casosSiapc_data()
{
    colunasCasos();
    const QString emp = QStringLiteral("@45-57");
    QTest::newRow("registro um byte curto") << "EMPENHO.txt" << 3 << "" << "corta" << 300 << QByteArray()
                                            << QStringList{"largura|EMPENHO.txt|L|"};
    QTest::newRow("registro um byte longo") << "PAGAMENT.txt" << 2 << "" << "insere" << 600 << QByteArray("A")
                                            << QStringList{"largura|PAGAMENT.txt|L|"};
    QTest::newRow("contagem do finalizador") << "EMPENHO.txt" << -1 << "" << "digito" << 21 << QByteArray()
                                             << QStringList{"finalizador|EMPENHO.txt|L|"};
    QTest::newRow("fim de linha depois do finalizador")
        << "DECRETO.txt" << -1 << "" << "anexa" << 0 << QByteArray("\r\n") << QStringList{"finalizador|DECRETO.txt|L|"};
    QTest::newRow("linha terminada só com LF") << "EMPENHO.txt" << 2 << "" << "lf" << 0 << QByteArray()
                                               << QStringList{"fim-de-linha|EMPENHO.txt|L|" + emp};
    QTest::newRow("tabulação no histórico") << "EMPENHO.txt" << 2 << "" << "troca" << 400 << QByteArray("\t")
                                            << QStringList{"caractere-controle|EMPENHO.txt|L|" + emp};
    QTest::newRow("byte fora do Windows-1252") << "CREDOR.TXT" << 2 << "" << "troca" << 15 << QByteArray("\x81")
                                               << QStringList{"codificacao|CREDOR.TXT|L|@1-10"};
    QTest::newRow("CNPJ do cabeçalho") << "DECRETO.txt" << 1 << "" << "digito" << 14 << QByteArray()
                                       << QStringList{"cabecalho|DECRETO.txt|1|", "cabecalho-divergente|DECRETO.txt|1|"};
    QTest::newRow("data 31/02") << "LIQUIDAC.txt" << 2 << "" << "troca" << 34 << QByteArray("31022026")
                                << QStringList{"data|LIQUIDAC.txt|L|@1-13 @14-33"};
    QTest::newRow("pagamento de outro exercício") << "PAGAMENT.txt" << 2 << "" << "troca" << 34 << QByteArray("15122025")
                                                  << QStringList{"data-periodo|PAGAMENT.txt|L|@1-13 @14-33"};
    QTest::newRow("letra num valor") << "BAL_DESP.txt" << 2 << "" << "troca" << 40 << QByteArray("A")
                                     << QStringList{"numerico|BAL_DESP.txt|L|@1-2 @3-4 @5-6 @7-9 @10-13 @17-21 @22-27 @28-31"};
    QTest::newRow("sinal") << "PAGAMENT.txt" << 2 << "" << "troca" << 55 << QByteArray("*")
                           << QStringList{"sinal|PAGAMENT.txt|L|@1-13 @14-33"};
    QTest::newRow("texto fixo") << "EMPENHO.txt" << 2 << "" << "troca" << 705 << QByteArray("XXX")
                                << QStringList{"constante|EMPENHO.txt|L|" + emp};
    QTest::newRow("registro no CTA_OPER") << "CTA_OPER.txt" << 1 << "" << "nova-linha" << 0 << QByteArray("0123")
                                          << QStringList{"registro-inesperado|CTA_OPER.txt|L+1|",
                                                         "finalizador|CTA_OPER.txt|3|"};
    QTest::newRow("CPF de credor") << "CREDOR.TXT" << 0 << "^.{70}000[1-9]" << "digito" << 84 << QByteArray()
                                   << QStringList{"cpf-cnpj-credor|CREDOR.TXT|L|@1-10"};
    QTest::newRow("liquidação de empenho fora do EMPENHO")
        << "LIQUIDAC.txt" << 2 << "" << "troca" << 8 << QByteArray("999999")
        << QStringList{"empenho-inexistente|LIQUIDAC.txt|L|@1-13"};
    QTest::newRow("pagamento acima da liquidação")
        << "PAGAMENT.txt" << 0 << "^0002026" << "troca" << 42 << QByteArray("9999999999999")
        << QStringList{"pago-acima-liquidado|PAGAMENT.txt|L|@1-13"};
    QTest::newRow("pago acima do liquidado na dotação")
        << "BAL_DESP.txt" << 2 << "" << "troca" << 162 << QByteArray("9999999999999")
        << QStringList{"pago-acima-liquidado|BAL_DESP.txt|L|@1-2 @3-4 @5-6 @7-9 @10-13 @17-21 @22-27 @28-31"};
    QTest::newRow("credor fora do CREDOR") << "EMPENHO.txt" << 2 << "" << "troca" << 80 << QByteArray("9999999999")
                                           << QStringList{"codigo-sem-tabela|EMPENHO.txt|L|@80-89"};
    QTest::newRow("função fora do FUNCAO") << "BAL_DESP.txt" << 2 << "" << "troca" << 5 << QByteArray("97")
                                           << QStringList{"codigo-sem-tabela|BAL_DESP.txt|L|@5-6"};
    // Past any layout: the line is one finding and memory stays bounded; the trailer still
    // counts it. The commitment it held is missing for LIQUIDAC and PAGAMENT (warnings).
    QTest::newRow("linha de 70 mil caracteres") << "EMPENHO.txt" << 2 << "" << "insere" << 300 << QByteArray(70000, 'x')
                                                << QStringList{"linha-longa|EMPENHO.txt|L|"};
    QTest::newRow("balancete desequilibrado") << "BAL_VER.txt" << 0 << "^.{250}A" << "digito" << 63 << QByteArray()
                                              << QStringList{"balancete-desequilibrado|BAL_VER.txt|0|"};
}

void TestVerificacao::casosLicitacon_data()
{
    colunasCasos();
    QTest::newRow("quebra de linha num valor")
        << "PESSOAS.txt" << 2 << "" << "insere" << 20 << QByteArray("\r\n")
        << QStringList{"campos|PESSOAS.txt|L|", "campos|PESSOAS.txt|L+1|", "contagem|PESSOAS.txt|1|"};
    QTest::newRow("barra vertical num valor") << "LICITACAO.txt" << 2 << "" << "campo" << 33 << QByteArray("obra | reforma")
                                              << QStringList{"campos|LICITACAO.txt|L|"};
    QTest::newRow("LF sem CR") << "DOTACAO_LIC.txt" << 2 << "" << "lf" << 0 << QByteArray()
                               << QStringList{"fim-de-linha|DOTACAO_LIC.txt|L|#1/#2/#3"};
    QTest::newRow("última linha sem CR LF") << "LOTE_CON.txt" << -1 << "" << "apaga-fim" << 0 << QByteArray()
                                            << QStringList{"fim-de-linha|LOTE_CON.txt|L|#1/#2/#3/#4/#5"};
    QTest::newRow("contagem do cabeçalho") << "ITEM.txt" << 1 << "" << "campo" << 6 << QByteArray("7")
                                           << QStringList{"contagem|ITEM.txt|1|"};
    QTest::newRow("data 31/02") << "COMISSAO.txt" << 2 << "" << "campo" << 4 << QByteArray("31/02/2026")
                                << QStringList{"data|COMISSAO.txt|L|#1/#2"};
    QTest::newRow("dígito do CPF") << "PESSOAS.txt" << 0 << "^F\\|" << "campo-digito" << 2 << QByteArray()
                                   << QStringList{"cpf-cnpj|PESSOAS.txt|L|#2"};
    QTest::newRow("valor com ponto de milhar") << "ITEM.txt" << 2 << "" << "campo" << 8 << QByteArray("1.234,50")
                                               << QStringList{"numerico|ITEM.txt|L|#1/#2/#3/#4/#5"};
    QTest::newRow("CEP de sete dígitos") << "PESSOAS.txt" << 2 << "" << "campo" << 19 << QByteArray("9589035")
                                         << QStringList{"numerico|PESSOAS.txt|L|#2"};
    QTest::newRow("constante trocada") << "LICITACAO.txt" << 2 << "" << "campo" << 14 << QByteArray("XX")
                                       << QStringList{"constante|LICITACAO.txt|L|#1/#2/#3"};
    QTest::newRow("assinatura depois do período") << "CONTRATO.txt" << 2 << "" << "campo" << 14 << QByteArray("05/01/2027")
                                                  << QStringList{"data-periodo|CONTRATO.txt|L|#1/#2/#3/#4/#5"};
    QTest::newRow("linha de 70 mil caracteres") << "LICITACAO.txt" << 2 << "" << "campo" << 33 << QByteArray(70000, 'x')
                                                << QStringList{"linha-longa|LICITACAO.txt|L|"};
    QTest::newRow("licitante de licitação ausente")
        << "LICITANTE.txt" << 2 << "" << "campo" << 1 << QByteArray("999")
        << QStringList{"licitacao-inexistente|LICITANTE.txt|L|#1/#2/#3"};
    QTest::newRow("item de contrato ausente") << "ITEM_CON.txt" << 2 << "" << "campo" << 4 << QByteArray("9999")
                                              << QStringList{"contrato-inexistente|ITEM_CON.txt|L|#1/#2/#3/#4/#5"};
    // The city hall's own CNPJ: valid, and no bidder's.
    QTest::newRow("licitante fora do PESSOAS")
        << "LICITANTE.txt" << 0 << "^[^|]*\\|[^|]*\\|[^|]*\\|J\\|" << "campo" << 5 << QByteArray("87613048000153")
        << QStringList{"pessoa-inexistente|LICITANTE.txt|L|#5"};
}

void TestVerificacao::verificaCaso(Familia familia, const QString &origem)
{
    QFETCH(QString, arquivo);
    QFETCH(int, linha);
    QFETCH(QString, seletor);
    QFETCH(QString, operacao);
    QFETCH(int, posicao);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, esperados);

    const QString pasta = m_dir.filePath(QStringLiteral("caso-%1").arg(QTest::currentDataTag()));
    QDir(pasta).removeRecursively();
    QVERIFY(copiaPasta(saida(origem), pasta));
    const QString caminho = pasta + QLatin1Char('/') + arquivo;
    QList<QByteArray> l = linhas(le(caminho));
    QVERIFY(l.size() >= 2);
    const bool licitacon = familia == Familia::Licitacon;
    if (linha == 0) {
        const QRegularExpression re(seletor);
        for (int i = 1; i < l.size() && !linha; ++i)
            if (re.match(QString::fromLatin1(l.at(i))).hasMatch())
                linha = i + 1;
        QVERIFY2(linha > 0, qPrintable(seletor));
    } else if (linha < 0) {
        linha = int(l.size()) - (licitacon ? 1 : 0);
    }
    QByteArray &alvo = l[linha - 1];
    QSet<int> soLf;
    QByteArray depois;
    if (operacao == QLatin1String("troca")) {
        alvo.replace(posicao - 1, bytes.size(), bytes);
    } else if (operacao == QLatin1String("corta")) {
        alvo.remove(posicao - 1, 1);
    } else if (operacao == QLatin1String("insere")) {
        alvo.insert(posicao - 1, bytes);
    } else if (operacao == QLatin1String("digito")) {
        alvo[posicao - 1] = char('0' + (alvo.at(posicao - 1) - '0' + 1) % 10);
    } else if (operacao == QLatin1String("campo") || operacao == QLatin1String("campo-digito")) {
        QList<QByteArray> campos = alvo.split('|');
        QByteArray &c = campos[posicao - 1];
        if (operacao == QLatin1String("campo"))
            c = bytes;
        else
            c[c.size() - 1] = char('0' + (c.back() - '0' + 1) % 10);
        alvo = campos.join('|');
    } else if (operacao == QLatin1String("lf")) {
        soLf.insert(linha - 1);
    } else if (operacao == QLatin1String("anexa")) {
        depois = bytes;
    } else if (operacao == QLatin1String("nova-linha")) {
        l.insert(linha, bytes);
    } else if (operacao == QLatin1String("apaga-fim")) {
        QVERIFY(l.last().isEmpty());
        l.removeLast();
    } else {
        QFAIL(qPrintable(operacao));
    }
    QByteArray novo;
    for (int i = 0; i < l.size(); ++i)
        novo += l.at(i) + (i + 1 < l.size() ? (soLf.contains(i) ? QByteArray("\n") : QByteArray("\r\n")) : QByteArray());
    QVERIFY(grava(caminho, novo + depois));

    const ResultadoVerificacao r = VerificaPasta(familia, pasta);
    const QString diferenca = difereNaExecucao(familia, pasta, r);
    QVERIFY2(diferenca.isEmpty(), qPrintable(diferenca));
    QStringList achados, erros;
    for (const Achado &a : r.achados) {
        const QString k = QStringList{a.regra, a.arquivo, QString::number(a.linha), a.chave}.join(QLatin1Char('|'));
        achados.append(k);
        if (a.severidade == Severidade::Erro)
            erros.append(k);
    }
    QStringList esperadosResolvidos;
    for (const QString &e : esperados) {
        QStringList p = e.split(QLatin1Char('|'));
        const int n = p.at(2) == QLatin1String("L") ? linha : p.at(2) == QLatin1String("L+1") ? linha + 1 : p.at(2).toInt();
        p[2] = QString::number(n);
        p[3] = chaveEsperada(p.at(3), n > 0 && n <= l.size() ? l.at(n - 1) : QByteArray());
        esperadosResolvidos.append(p.join(QLatin1Char('|')));
    }
    const QString todos = texto(r.achados);
    for (const QString &e : esperadosResolvidos)
        QVERIFY2(achados.contains(e), qPrintable(QStringLiteral("esperado %1; achados:\n%2").arg(e, todos)));
    for (const QString &e : erros)
        QVERIFY2(esperadosResolvidos.contains(e), qPrintable(QStringLiteral("erro a mais %1; achados:\n%2").arg(e, todos)));
}

// No window system is needed here either: the exports report to a PainelGravador instead of a
// window.
QTEST_GUILESS_MAIN(TestVerificacao)
#include "tst_Verificacao.moc"
