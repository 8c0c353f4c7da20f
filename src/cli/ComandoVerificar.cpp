// radiv-cli verificar: checks a folder of SIAPC or LICITACON files, written by this program
// or by any other, as the court's program would read them; one line per finding, a summary,
// and the findings as CSV on request. It reads nothing else (no installation, no database).
#include "Comandos.h"
#include "LinhaComando.h"
#include "verificacao/Verificacao.h"

#include <QFileInfo>
#include <exception>

namespace {
// Also the source of the parser's options: siapc and licitacon take no value (nullptr), csv takes
// one, and "um arquivo" fills the message given when it is missing.
const AjudaComando kAjuda{
    QStringLiteral("verificar (--siapc | --licitacon) PASTA [--csv ARQUIVO]"),
    QStringLiteral("Confere os arquivos da pasta, gravados por este programa ou por outro, como o programa do\n"
                   "tribunal os lê: uma linha por problema (erro ou aviso) e um resumo. Não lê instalação nem\n"
                   "banco de dados."),
    {{QStringLiteral("PASTA"), QStringLiteral("a pasta dos arquivos")}},
    {
        {"siapc", nullptr, "confere arquivos do SIAPC"},
        {"licitacon", nullptr, "confere arquivos do LICITACON"},
        {"csv", "ARQUIVO", "grava também os achados em CSV (UTF-8, campos separados por \";\")", "um arquivo"},
    },
    {
        {0, QStringLiteral("nenhum erro (talvez avisos)")},
        {2, QStringLiteral("argumentos inválidos: família que falta, pasta que falta ou não existe, opção\n"
                           "       desconhecida, sem valor ou repetida")},
        {4, QStringLiteral("outra falha (pasta que não se lê, CSV que não se grava)")},
        {5, QStringLiteral("há ao menos um erro nos arquivos")},
    },
};

// Once leOpcoes succeeds exactly one flag is true, so the code below looks at siapc alone to pick
// the family. An empty csv means that no CSV is written.
struct OpcoesVerificar {
    bool siapc = false;
    bool licitacon = false;
    QString pasta;
    QString csv;
};

// Reads the arguments; an empty result is fine, a message is a usage error.
QString leOpcoes(const LinhaComando &l, OpcoesVerificar &o)
{
    o.siapc = l.tem("siapc");
    o.licitacon = l.tem("licitacon");
    o.csv = l.valor("csv");
    const QStringList pastas = l.posicionais();
    if (pastas.size() > 1)
        return QStringLiteral("Informe uma pasta só: %1").arg(pastas.at(1));
    // Catches both wrong cases at once: no family given, and two given.
    if (o.siapc == o.licitacon)
        return QStringLiteral("Informe --siapc ou --licitacon.");
    if (pastas.isEmpty())
        return QStringLiteral("Informe a pasta dos arquivos.");
    o.pasta = pastas.first();
    // Also refuses a path that names a plain file, or an empty argument, before the check starts.
    if (!QFileInfo(o.pasta).isDir())
        return QStringLiteral("Diretório não encontrado ou inacessível: %1").arg(o.pasta);
    return QString();
}

// Checks the folder, prints the findings, writes the CSV if asked, then prints the summary. Bad
// arguments give 2, an exception gives 4.
int executaVerificar(const QStringList &args)
{
    LinhaComando linha(kAjuda);
    int codigo = 0;
    if (!linha.le(args, codigo))
        return codigo;
    OpcoesVerificar o;
    if (const QString erro = leOpcoes(linha, o); !erro.isEmpty())
        return ErroUso(QStringLiteral("verificar"), erro);
    // The CSV path is tested against the folder being checked before anything is read or written;
    // a message here ends the command with code 2.
    if (!o.csv.isEmpty())
        if (const QString erro = verificacao::SaidaSobreArquivoLido(
                o.siapc ? verificacao::Familia::Siapc : verificacao::Familia::Licitacon, o.pasta, o.csv);
            !erro.isEmpty()) {
            ErroCli(erro);
            return 2;
        }
    try {
        using namespace verificacao;
        const ResultadoVerificacao r =
            VerificaPasta(o.siapc ? Familia::Siapc : Familia::Licitacon, QFileInfo(o.pasta).absoluteFilePath());
        // Findings are printed before the CSV is written, so they are already on the terminal if
        // writing it throws; in that case the summary is not printed and the code is 4.
        for (const Achado &a : r.achados)
            SaidaCli(LinhaAchado(a));
        if (!o.csv.isEmpty())
            GravaCsvAchados(o.csv, r.achados);
        SaidaCli(ResumoVerificacao(r));
        // Decided by errors alone: a folder with only warnings ends with 0 although lines were
        // printed.
        return r.temErros() ? 5 : 0;
    } catch (const std::exception &e) {
        ErroCli(QString::fromUtf8(e.what()));
        return 4;
    }
}

// Defined last because it copies kAjuda.uso and refers to executaPlanilha's counterpart here,
// executaVerificar, which runs only when the command is called.
const RegistroComando registro({
    QStringLiteral("verificar"),
    kAjuda.uso,
    QStringLiteral("confere os arquivos da pasta como o programa do tribunal os lê; uma linha por problema e um "
                   "resumo; saída 0 sem erros, 5 com erros, 2 argumentos inválidos, 4 outra falha"),
    executaVerificar,
});
} // namespace
