// radiv-cli verificar: checks a folder of SIAPC or LICITACON files, written by this program
// or by any other, as the court's program would read them; one line per finding, a summary,
// and the findings as CSV on request. It reads nothing else (no installation, no database).
#include "Comandos.h"
#include "verificacao/Verificacao.h"

#include <QFileInfo>
#include <exception>

namespace {
struct OpcoesVerificar {
    bool siapc = false;
    bool licitacon = false;
    QString pasta;
    QString csv;
};

// Reads the arguments; an empty result is fine, a message is a usage error.
QString leOpcoes(const QStringList &args, OpcoesVerificar &o)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--siapc")) {
            o.siapc = true;
        } else if (a == QLatin1String("--licitacon")) {
            o.licitacon = true;
        } else if (a == QLatin1String("--csv")) {
            if (i + 1 >= args.size())
                return QStringLiteral("A opção --csv precisa de um arquivo.");
            o.csv = args.at(++i);
        } else if (a.startsWith(QLatin1String("--"))) {
            return QStringLiteral("Opção desconhecida: %1 (veja radiv-cli --help)").arg(a);
        } else if (o.pasta.isEmpty()) {
            o.pasta = a;
        } else {
            return QStringLiteral("Informe uma pasta só: %1").arg(a);
        }
    }
    if (o.siapc == o.licitacon)
        return QStringLiteral("Informe --siapc ou --licitacon.");
    if (o.pasta.isEmpty())
        return QStringLiteral("Informe a pasta dos arquivos.");
    if (!QFileInfo(o.pasta).isDir())
        return QStringLiteral("Diretório não encontrado ou inacessível: %1").arg(o.pasta);
    return QString();
}

int executaVerificar(const QStringList &args)
{
    OpcoesVerificar o;
    QString erro = leOpcoes(args, o);
    if (erro.isEmpty() && !o.csv.isEmpty())
        erro = verificacao::SaidaSobreArquivoLido(o.siapc ? verificacao::Familia::Siapc : verificacao::Familia::Licitacon,
                                                  o.pasta, o.csv);
    if (!erro.isEmpty()) {
        ErroCli(erro);
        return 2;
    }
    try {
        using namespace verificacao;
        const ResultadoVerificacao r =
            VerificaPasta(o.siapc ? Familia::Siapc : Familia::Licitacon, QFileInfo(o.pasta).absoluteFilePath());
        for (const Achado &a : r.achados)
            SaidaCli(LinhaAchado(a));
        if (!o.csv.isEmpty())
            GravaCsvAchados(o.csv, r.achados);
        SaidaCli(ResumoVerificacao(r));
        return r.temErros() ? 5 : 0;
    } catch (const std::exception &e) {
        ErroCli(QString::fromUtf8(e.what()));
        return 4;
    }
}

const RegistroComando registro({
    QStringLiteral("verificar"),
    QStringLiteral("verificar (--siapc | --licitacon) PASTA [--csv ARQUIVO]"),
    QStringLiteral("confere os arquivos da pasta como o programa do tribunal os lê; uma linha por problema e um "
                   "resumo; saída 0 sem erros, 5 com erros, 2 argumentos inválidos, 4 outra falha"),
    executaVerificar,
});
} // namespace
