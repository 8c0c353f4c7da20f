#include "verificacao/Verificacao.h"
#include "banco/TrataErros.h"

#include "texto/FormatosExibicao.h"
#include "banco/funcoes.h"
#include "verificacao/RegrasArquivosLicitacon.h"
#include "verificacao/RegrasArquivosSiapc.h"
#include "verificacao/Comum.h"
#include "verificacao/Regras.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <sys/stat.h>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

namespace verificacao {

ResultadoVerificacao VerificaPasta(Familia familia, const QString &pasta, const OpcoesVerificacao &opcoes)
{
    return familia == Familia::Siapc ? VerificaSiapc(pasta, opcoes) : VerificaLicitacon(pasta, opcoes);
}

struct VerificacaoNaExecucao::Estado {
    std::mutex mutex;
    std::condition_variable mudou;
    QSet<QString> escritos;   // upper case
    QSet<QString> concluidos; // upper case
    bool fim = false;         // nothing more is written
    std::atomic<bool> parar{false};
    ResultadoVerificacao resultado;
    std::exception_ptr erro;
    std::thread linha;
};

VerificacaoNaExecucao::VerificacaoNaExecucao(Familia familia, const QString &pasta, const QStringList &escritos,
                                             OpcoesVerificacao opcoes)
    : m_estado(std::make_unique<Estado>())
{
    Estado *e = m_estado.get();
    for (const QString &n : escritos)
        e->escritos.insert(n.toUpper());
    const std::function<bool()> cancelado = opcoes.cancelado;
    opcoes.cancelado = [e, cancelado]() { return e->parar.load() || (cancelado && cancelado()); };
    opcoes.aguarda = [e](const QString &arquivo) {
        const QString nome = arquivo.toUpper();
        std::unique_lock<std::mutex> trava(e->mutex);
        e->mudou.wait(trava, [&]() {
            return e->fim || e->parar.load() || !e->escritos.contains(nome) || e->concluidos.contains(nome);
        });
    };
    e->linha = std::thread([e, familia, pasta, opcoes]() {
        try {
            e->resultado = VerificaPasta(familia, pasta, opcoes);
        } catch (...) {
            e->erro = std::current_exception();
        }
    });
}

VerificacaoNaExecucao::~VerificacaoNaExecucao()
{
    if (!m_estado->linha.joinable())
        return;
    {
        std::lock_guard<std::mutex> trava(m_estado->mutex);
        m_estado->parar = true;
        m_estado->fim = true;
    }
    m_estado->mudou.notify_all();
    m_estado->linha.join();
}

void VerificacaoNaExecucao::Concluido(const QString &arquivo)
{
    {
        std::lock_guard<std::mutex> trava(m_estado->mutex);
        m_estado->concluidos.insert(arquivo.toUpper());
    }
    m_estado->mudou.notify_all();
}

ResultadoVerificacao VerificacaoNaExecucao::Resultado()
{
    {
        std::lock_guard<std::mutex> trava(m_estado->mutex);
        m_estado->fim = true;
    }
    m_estado->mudou.notify_all();
    if (m_estado->linha.joinable())
        m_estado->linha.join();
    if (m_estado->erro)
        std::rethrow_exception(m_estado->erro);
    return m_estado->resultado;
}

QString TextoSeveridade(Severidade s)
{
    return s == Severidade::Erro ? QStringLiteral("erro") : QStringLiteral("aviso");
}

QString TituloRegra(const QString &regra)
{
    for (const Regra &r : Regras())
        if (regra == QLatin1String(r.id))
            return QString::fromUtf8(r.titulo);
    return regra;
}

QString LinhaAchado(const Achado &a)
{
    QString l;
    if (!a.arquivo.isEmpty())
        l = a.arquivo + (a.linha > 0 ? QLatin1Char(':') + QString::number(a.linha) : QString()) + QStringLiteral(": ");
    l += TextoSeveridade(a.severidade) + QStringLiteral(": ") + a.texto;
    if (!a.chave.isEmpty())
        l += QStringLiteral(" [chave ") + a.chave + QLatin1Char(']');
    if (!a.solucao.isEmpty())
        l += QStringLiteral(" Correção: ") + a.solucao;
    return l;
}

QString ResumoVerificacao(const ResultadoVerificacao &r)
{
    const auto plural = [&](qint64 n, const char *um, const char *varios) {
        return FormataContagem(n, QString::fromUtf8(um), QString::fromUtf8(varios));
    };
    return QStringLiteral("%1 verificados (%2): %3, %4.")
        .arg(plural(r.arquivos, "arquivo", "arquivos"), plural(r.registros, "registro", "registros"),
             plural(r.erros, "erro", "erros"), plural(r.avisos, "aviso", "avisos"))
        .replace(QStringLiteral("1 arquivo verificados"), QStringLiteral("1 arquivo verificado"));
}

QByteArray CsvAchados(const QList<Achado> &achados)
{
    const auto campo = [](QString t) {
        // A cell a spreadsheet would take for a formula (a creditor's document "=HYPERLINK(...)")
        // is written as text. A negative amount ("-12,50") gets the apostrophe too: the
        // spreadsheet shows it as text, which is the safe form.
        if (!t.isEmpty() && QStringView(u"=+-@\t\r").contains(t.front()))
            t.prepend(QLatin1Char('\''));
        if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n'))
            || t.contains(QLatin1Char('\r')))
            t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
        return t;
    };
    QString csv = QStringLiteral("SEQ;SEVERIDADE;REGRA;ARQUIVO;LINHA;CHAVE;ERRO;SOLUCAO\r\n");
    for (int i = 0; i < achados.size(); ++i) {
        const Achado &a = achados.at(i);
        csv += QString::number(i + 1) + QLatin1Char(';') + TextoSeveridade(a.severidade) + QLatin1Char(';')
               + campo(a.regra) + QLatin1Char(';') + campo(a.arquivo) + QLatin1Char(';')
               + (a.linha > 0 ? QString::number(a.linha) : QString()) + QLatin1Char(';') + campo(a.chave)
               + QLatin1Char(';') + campo(a.texto) + QLatin1Char(';') + campo(a.solucao) + QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + csv.toUtf8();
}

namespace {
bool mesmoArquivo(const struct stat &a, const QString &caminho)
{
    struct stat b {};
    return ::stat(QFile::encodeName(caminho).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
} // namespace

QString SaidaSobreArquivoLido(Familia familia, const QString &pasta, const QString &saida)
{
    QHash<QString, QString> naPasta;
    try {
        naPasta = ArquivosDaPasta(pasta);
    } catch (const ErroArquivo &) {
        return {}; // the check itself says so
    }
    QStringList nomes;
    if (familia == Familia::Siapc)
        for (const ArquivoSiapcLido &a : ArquivosSiapcLidos())
            nomes.append(a.nome.toUpper());
    else
        for (const ArquivoLicitaconLido &a : ArquivosLicitaconLidos())
            nomes.append(a.nome().toUpper());
    const QString recusa = QStringLiteral("A saída %1 é o arquivo %2 da pasta lida, que seria substituído: escolha "
                                          "outro nome ou outra pasta.");
    struct stat s {};
    if (::stat(QFile::encodeName(saida).constData(), &s) == 0) {
        // The same file by device and inode: through a link, a second mount or another case.
        for (const QString &nome : std::as_const(nomes))
            if (naPasta.contains(nome) && mesmoArquivo(s, pasta + QLatin1Char('/') + naPasta.value(nome)))
                return recusa.arg(saida, naPasta.value(nome));
        return {};
    }
    // Not there yet: a court name in the folder read, which a later check would take for a court file.
    const QFileInfo info(saida);
    struct stat p {};
    if (nomes.contains(info.fileName().toUpper()) && ::stat(QFile::encodeName(pasta).constData(), &p) == 0
        && mesmoArquivo(p, info.absolutePath()))
        return QStringLiteral("A saída %1 teria o nome de um arquivo da remessa na pasta lida: escolha outro nome ou "
                              "outra pasta.")
            .arg(saida);
    return {};
}

void GravaCsvAchados(const QString &caminho, const QList<Achado> &achados)
{
    QFile f(caminho);
    const QByteArray bytes = CsvAchados(achados);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(caminho, TextoErroArquivo(f)));
}

} // namespace verificacao
