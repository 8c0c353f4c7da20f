// radiv-cli planilha: a folder of SIAPC or LICITACON files, written by this program or by
// any other, as one workbook with a sheet per file and a summary. A line that does not
// follow its layout is reported (file:line: text) and the others are still written.
#include "Comandos.h"
#include "planilha/Planilha.h"
#include "verificacao/Verificacao.h"

#include <QFileInfo>
#include <exception>

namespace {
struct OpcoesComando {
    bool siapc = false;
    bool licitacon = false;
    planilha::OpcoesPlanilha planilha;
};

QString leArquivos(const QString &lista, OpcoesComando &o)
{
    for (const QString &nome : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString arquivo = planilha::ArquivoDaFamilia(o.planilha.familia, nome.trimmed());
        if (arquivo.isEmpty())
            return QStringLiteral("Arquivo desconhecido em --arquivos: %1").arg(nome.trimmed());
        o.planilha.arquivos.append(arquivo);
    }
    return o.planilha.arquivos.isEmpty() ? QStringLiteral("A opção --arquivos precisa de nomes de arquivos.") : QString();
}

// Reads the arguments; an empty result is fine, a message is a usage error.
QString leOpcoes(const QStringList &args, OpcoesComando &o)
{
    QString arquivos;
    bool temArquivos = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString a = args.at(i);
        if (a == QLatin1String("--siapc")) {
            o.siapc = true;
        } else if (a == QLatin1String("--licitacon")) {
            o.licitacon = true;
        } else if (a == QLatin1String("--saida") || a == QLatin1String("--arquivos")) {
            if (i + 1 >= args.size())
                return QStringLiteral("A opção %1 precisa de um valor.").arg(a);
            (a == QLatin1String("--saida") ? o.planilha.saida : arquivos) = args.at(++i);
            temArquivos = temArquivos || a == QLatin1String("--arquivos");
        } else if (a.startsWith(QLatin1String("--"))) {
            return QStringLiteral("Opção desconhecida: %1 (veja radiv-cli --help)").arg(a);
        } else if (o.planilha.pasta.isEmpty()) {
            o.planilha.pasta = a;
        } else {
            return QStringLiteral("Informe uma pasta só: %1").arg(a);
        }
    }
    if (o.siapc == o.licitacon)
        return QStringLiteral("Informe --siapc ou --licitacon.");
    o.planilha.familia = o.siapc ? verificacao::Familia::Siapc : verificacao::Familia::Licitacon;
    if (o.planilha.pasta.isEmpty())
        return QStringLiteral("Informe a pasta dos arquivos.");
    if (!QFileInfo(o.planilha.pasta).isDir())
        return QStringLiteral("Diretório não encontrado ou inacessível: %1").arg(o.planilha.pasta);
    if (o.planilha.saida.isEmpty())
        return QStringLiteral("Informe a planilha a gravar: --saida ARQUIVO.xlsx");
    if (temArquivos)
        return leArquivos(arquivos, o);
    return QString();
}

int executaPlanilha(const QStringList &args)
{
    OpcoesComando o;
    QString erro = leOpcoes(args, o);
    if (erro.isEmpty())
        erro = verificacao::SaidaSobreArquivoLido(o.planilha.familia, o.planilha.pasta, o.planilha.saida);
    if (!erro.isEmpty()) {
        ErroCli(erro);
        return 2;
    }
    try {
        o.planilha.pasta = QFileInfo(o.planilha.pasta).absoluteFilePath();
        const planilha::ResultadoPlanilha r = planilha::GravaPlanilha(o.planilha);
        for (const planilha::DefeitoPlanilha &d : r.defeitos)
            SaidaCli(d.linha ? QStringLiteral("%1:%2: %3").arg(d.arquivo).arg(d.linha).arg(d.texto)
                             : QStringLiteral("%1: %2").arg(d.arquivo, d.texto));
        SaidaCli(QStringLiteral("%1 gravada: %2 %3, %4 %5%6.")
                     .arg(o.planilha.saida)
                     .arg(r.arquivos.size())
                     .arg(r.arquivos.size() == 1 ? QStringLiteral("arquivo") : QStringLiteral("arquivos"))
                     .arg(r.registros)
                     .arg(r.registros == 1 ? QStringLiteral("registro") : QStringLiteral("registros"))
                     .arg(r.defeitos.isEmpty() ? QString() : QStringLiteral("; há linhas com defeito")));
        return r.defeitos.isEmpty() ? 0 : 5;
    } catch (const std::exception &e) {
        ErroCli(QString::fromUtf8(e.what()));
        return 4;
    }
}

const RegistroComando registro({
    QStringLiteral("planilha"),
    QStringLiteral("planilha (--siapc | --licitacon) PASTA --saida ARQUIVO.xlsx [--arquivos NOME,...]"),
    QStringLiteral("grava os arquivos da pasta numa planilha (uma aba por arquivo e um resumo); saída 0, 5 com "
                   "linhas fora do leiaute (as demais gravadas), 2 argumentos inválidos, 4 outra falha"),
    executaPlanilha,
});
} // namespace
