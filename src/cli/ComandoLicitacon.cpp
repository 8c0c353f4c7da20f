// radiv-cli licitacon: the twenty LICITACON files, the same run as the export window.
// It reads the installation's settings and the database; it never reads or writes
// TCERSPARAM.ini (the window's own choices).
#include "BaseDados/BaseDados.h"
#include "Comandos.h"
#include "PainelTerminal.h"
#include "configuracao.h"
#include "exportacao/ExecucaoParalela.h"
#include "licitacon/CamposLicitacon.h"
#include "licitacon/ExportacaoLicitacon.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <memory>

namespace {
struct OpcoesLicitacon {
    QString entidade;
    QString saida;
    QDate fim; // invalid: the proposed end
    bool semVerificacao = false;
    bool sequencial = false;
};

// Reads the options; an empty result is fine, a message is a usage error.
QString leOpcoes(const QStringList &args, OpcoesLicitacon &o)
{
    QSet<QString> vistas;
    for (int i = 0; i < args.size(); ++i) {
        const QString op = args.at(i);
        if (op == QLatin1String("--sem-verificacao")) {
            o.semVerificacao = true;
            continue;
        }
        if (op == QLatin1String("--sequencial")) {
            o.sequencial = true;
            continue;
        }
        if (i + 1 >= args.size())
            return QStringLiteral("A opção %1 precisa de um valor.").arg(op);
        const QString valor = args.at(++i);
        // An option given twice would leave the run to pick one of two values silently.
        if (vistas.contains(op))
            return QStringLiteral("A opção %1 foi informada mais de uma vez.").arg(op);
        vistas.insert(op);
        if (op == QLatin1String("--entidade")) {
            o.entidade = valor;
        } else if (op == QLatin1String("--saida")) {
            o.saida = valor;
        } else if (op == QLatin1String("--fim")) {
            o.fim = QDate::fromString(valor, QStringLiteral("dd/MM/yyyy"));
            if (!o.fim.isValid())
                return QStringLiteral("A data final deve ser uma data DD/MM/AAAA: %1").arg(valor);
        } else if (op == QLatin1String("--instalacao")) {
            if (!QFileInfo(valor).isDir())
                return QStringLiteral("A pasta da instalação não existe: %1").arg(valor);
            DefinePastaPrograma(QDir(valor).absolutePath());
        } else {
            return QStringLiteral("Opção desconhecida: %1 (veja radiv-cli --help)").arg(op);
        }
    }
    return QString();
}

int executaLicitacon(const QStringList &args)
{
    OpcoesLicitacon o;
    const QString erro = leOpcoes(args, o);
    if (!erro.isEmpty()) {
        ErroCli(erro);
        return 2;
    }
    std::unique_ptr<Tdm> proprio;
    if (!dm)
        proprio = std::make_unique<Tdm>();

    // The folder is passed as an absolute path, as the window's folder chooser gives it.
    const QString saida = o.saida.isEmpty() ? o.saida : QFileInfo(o.saida).absoluteFilePath();
    PainelTerminal painel(saida);
    return ExecutaExportacaoCli([&]() {
        dm->Conecta();
        PainelTerminal::AssumeSinais();
        if (!dm->VerificaVersaoBanco(true))
            throw std::runtime_error("O banco de dados não tem a versão exigida.");
        licitacon::EntradaLicitacon e;
        e.empresa = o.entidade;
        e.caminho = saida;
        e.fim = o.fim.isValid() ? o.fim
                                : licitacon::FimProposto(QDate::currentDate(),
                                                         licitacon::ExportacaoLicitacon::AnoCliente(dm->Conexao));
        // The run opens a connection of its own with the installation's parameters.
        licitacon::ExportacaoLicitacon run(painel, dm->Conexao.parametros());
        e.aoIniciar = [&](const QString &pasta) { painel.DefinePastaSaida(pasta); };
        run.VerificaArquivos = !o.semVerificacao; // the files are checked once written
        run.Paralela = !o.sequencial && ParalelaPorPadrao();
        return run.Executa(e);
    });
}

const RegistroComando registro({
    QStringLiteral("licitacon"),
    QStringLiteral("licitacon [--instalacao PASTA] --entidade COD --saida PASTA [--fim DD/MM/AAAA] [--sem-verificacao] [--sequencial]"),
    QStringLiteral("gera os arquivos do LICITACON até a data final (padrão: hoje, ou 31/12 do exercício já "
                   "encerrado); saída 0 gerados, 1 nada a exportar, 2 escolha inválida, 3 cancelado (Ctrl-C), "
                   "4 erro"),
    executaLicitacon,
});
} // namespace
