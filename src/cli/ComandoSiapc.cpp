// radiv-cli siapc: the SIAPC ("PAD") files of a bimester, the same run as the export window.
// It reads the installation's settings and the database; it never reads or writes
// TCERSPARAM.ini (the window's own choices).
#include "BaseDados/BaseDados.h"
#include "Comandos.h"
#include "PainelTerminal.h"
#include "configuracao.h"
#include "exportacao/ExecucaoParalela.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <memory>

namespace {
struct OpcoesSiapc {
    int bimestre = 0;
    QString entidade;
    QString grupo;
    bool temEntidade = false;
    bool temGrupo = false;
    QString saida;
    QString anterior;
    bool semVerificacao = false;
    bool sequencial = false;
};

// Reads the options; an empty result is fine, a message is a usage error.
QString leOpcoes(const QStringList &args, OpcoesSiapc &o)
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
        if (op == QLatin1String("--bimestre")) {
            bool ok = false;
            o.bimestre = valor.toInt(&ok);
            if (!ok || o.bimestre < 1 || o.bimestre > 6)
                return QStringLiteral("O bimestre deve ser um número de 1 a 6: %1").arg(valor);
        } else if (op == QLatin1String("--entidade")) {
            o.entidade = valor;
            o.temEntidade = true;
        } else if (op == QLatin1String("--grupo")) {
            o.grupo = valor;
            o.temGrupo = true;
        } else if (op == QLatin1String("--saida")) {
            o.saida = valor;
        } else if (op == QLatin1String("--anterior")) {
            o.anterior = valor;
        } else if (op == QLatin1String("--instalacao")) {
            if (!QFileInfo(valor).isDir())
                return QStringLiteral("A pasta da instalação não existe: %1").arg(valor);
            DefinePastaPrograma(QDir(valor).absolutePath());
        } else {
            return QStringLiteral("Opção desconhecida: %1 (veja radiv-cli --help)").arg(op);
        }
    }
    if (o.temEntidade && o.temGrupo)
        return QStringLiteral("Informe --entidade ou --grupo, não os dois.");
    return QString();
}

int executaSiapc(const QStringList &args)
{
    OpcoesSiapc o;
    const QString erro = leOpcoes(args, o);
    if (!erro.isEmpty()) {
        ErroCli(erro);
        return 2;
    }
    std::unique_ptr<Tdm> proprio;
    if (!dm)
        proprio = std::make_unique<Tdm>();

    // Folders are passed as absolute paths, as the window's folder chooser gives them.
    auto absoluto = [](const QString &p) { return p.isEmpty() ? p : QFileInfo(p).absoluteFilePath(); };
    PainelTerminal painel(absoluto(o.saida));
    return ExecutaExportacaoCli([&]() {
        dm->Conecta();
        PainelTerminal::AssumeSinais();
        if (!dm->VerificaVersaoBanco(true))
            throw std::runtime_error("O banco de dados não tem a versão exigida.");
        // The run opens a connection of its own with the installation's parameters.
        GeraArquivoTXT run(painel, dm->Conexao.parametros());
        EscolhasSiapc e;
        e.Bimestre = o.bimestre;
        e.PorGrupo = o.temGrupo;
        e.Empresa = o.entidade;
        e.Grupo = o.grupo;
        e.Caminho = absoluto(o.saida);
        e.CaminhoAnt = absoluto(o.anterior);
        run.VerificaArquivos = !o.semVerificacao; // the files are checked once written
        run.Paralela = !o.sequencial && ParalelaPorPadrao();
        return run.Executa(e);
    });
}

const RegistroComando registro({
    QStringLiteral("siapc"),
    QStringLiteral("siapc [--instalacao PASTA] --bimestre 1..6 (--entidade COD | --grupo COD) --saida PASTA "
                   "--anterior PASTA [--sem-verificacao] [--sequencial]"),
    QStringLiteral("gera os arquivos do SIAPC (PAD) do bimestre; saída 0 gerados, 1 nada a exportar, "
                   "2 escolha inválida, 3 cancelado (Ctrl-C), 4 erro"),
    executaSiapc,
});
} // namespace
