// radiv-cli planilha: a folder of SIAPC or LICITACON files, written by this program or by
// any other, as one workbook with a sheet per file and a summary. A line that does not
// follow its layout is reported (file:line: text) and the others are still written.
#include "Comandos.h"
#include "LinhaComando.h"
#include "texto/FormatosExibicao.h"
#include "planilha/Planilha.h"
#include "verificacao/Verificacao.h"

#include <QFileInfo>
#include <exception>

namespace {
// What the command line asked for. The two flags are kept apart so that giving both can be told
// from giving one; planilha is filled in by leOpcoes and handed as it is to GravaPlanilha.
struct OpcoesComando {
    bool siapc = false;
    bool licitacon = false;
    planilha::OpcoesPlanilha planilha;
};

// Turns the comma-separated list into the family's file names, appended to o.planilha.arquivos.
// The family must already be set in o, because each name is looked up in it. The first unknown
// name stops the reading with a message.
QString leArquivos(const QString &lista, OpcoesComando &o)
{
    // Empty parts are skipped and blanks around a name trimmed, so "EMPENHO,, LIQUIDAC" gives two
    // names.
    for (const QString &nome : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString arquivo = planilha::ArquivoDaFamilia(o.planilha.familia, nome.trimmed());
        if (arquivo.isEmpty())
            return QStringLiteral("Arquivo desconhecido em --arquivos: %1").arg(nome.trimmed());
        o.planilha.arquivos.append(arquivo);
    }
    // A value such as "," leaves no part to look up, so the loop never runs; the option was given,
    // so this is a usage error and not a request for all the files.
    return o.planilha.arquivos.isEmpty() ? QStringLiteral("A opção --arquivos precisa de nomes de arquivos.") : QString();
}

// Serves both the help text and the parser: LinhaComando declares its options from this list. A
// nullptr in second place makes a flag; the fourth text completes the message shown when the value
// is missing.
const AjudaComando kAjuda{
    QStringLiteral("planilha (--siapc | --licitacon) PASTA --saida ARQUIVO.xlsx [--arquivos NOME,...]"),
    QStringLiteral("Grava os arquivos da pasta, gravados por este programa ou por outro, numa planilha: uma aba\n"
                   "por arquivo, com os nomes dos campos na primeira linha e uma linha por registro, e um resumo\n"
                   "(CNPJ, período, entidade, registros e somas). Uma linha fora do leiaute é informada\n"
                   "(arquivo:linha: o que há) e as demais são gravadas."),
    {{QStringLiteral("PASTA"), QStringLiteral("a pasta dos arquivos")}},
    {
        {"siapc", nullptr, "arquivos do SIAPC"},
        {"licitacon", nullptr, "arquivos do LICITACON"},
        {"saida", "ARQUIVO.xlsx", "a planilha a gravar (substituída se existir)", "um arquivo"},
        {"arquivos", "NOME,...", "só estes arquivos (por exemplo EMPENHO,LIQUIDAC)", "nomes de arquivos"},
    },
    {
        {0, QStringLiteral("planilha gravada")},
        {2, QStringLiteral("argumentos inválidos: família, pasta ou --saida que falta, nome desconhecido em\n"
                           "       --arquivos, opção desconhecida, sem valor ou repetida")},
        {4, QStringLiteral("outra falha (pasta que não se lê, arquivo pedido que não está na pasta, planilha\n"
                           "       que não se grava)")},
        {5, QStringLiteral("há linhas fora do leiaute; a planilha foi gravada com as demais")},
    },
};

// Reads the arguments; an empty result is fine, a message is a usage error.
QString leOpcoes(const LinhaComando &l, OpcoesComando &o)
{
    o.siapc = l.tem("siapc");
    o.licitacon = l.tem("licitacon");
    o.planilha.saida = l.valor("saida");
    const QStringList pastas = l.posicionais();
    if (pastas.size() > 1)
        return QStringLiteral("Informe uma pasta só: %1").arg(pastas.at(1));
    // Equal flags mean neither or both were given; past this point exactly one is true, so the
    // family can be chosen from siapc alone.
    if (o.siapc == o.licitacon)
        return QStringLiteral("Informe --siapc ou --licitacon.");
    o.planilha.familia = o.siapc ? verificacao::Familia::Siapc : verificacao::Familia::Licitacon;
    if (pastas.isEmpty())
        return QStringLiteral("Informe a pasta dos arquivos.");
    o.planilha.pasta = pastas.first();
    if (!QFileInfo(o.planilha.pasta).isDir())
        return QStringLiteral("Diretório não encontrado ou inacessível: %1").arg(o.planilha.pasta);
    // An absent option and an empty one ("--saida=") both read as an empty string, so one test
    // covers them.
    if (o.planilha.saida.isEmpty())
        return QStringLiteral("Informe a planilha a gravar: --saida ARQUIVO.xlsx");
    // Left to the end because the lookup of names needs the family set above. Without the option
    // the list stays empty.
    if (l.tem("arquivos"))
        return leArquivos(l.valor("arquivos"), o);
    return QString();
}

// Parses, checks the choices, then writes. Exit codes are 2 for bad arguments, 4 for an exception,
// 5 when defects were reported and 0 otherwise; le supplies its own code for help or a parse
// error.
int executaPlanilha(const QStringList &args)
{
    LinhaComando linha(kAjuda);
    int codigo = 0;
    if (!linha.le(args, codigo))
        return codigo;
    OpcoesComando o;
    if (const QString erro = leOpcoes(linha, o); !erro.isEmpty())
        return ErroUso(QStringLiteral("planilha"), erro);
    // Asked before GravaPlanilha runs, so a refused output path ends the command with nothing
    // written. The message goes out without the help hint that ErroUso adds.
    if (const QString erro = verificacao::SaidaSobreArquivoLido(o.planilha.familia, o.planilha.pasta, o.planilha.saida);
        !erro.isEmpty()) {
        ErroCli(erro);
        return 2;
    }
    try {
        // Only the input folder is made absolute; the output path stays as typed, and the closing
        // message shows it that way.
        o.planilha.pasta = QFileInfo(o.planilha.pasta).absoluteFilePath();
        const planilha::ResultadoPlanilha r = planilha::GravaPlanilha(o.planilha);
        for (const planilha::DefeitoPlanilha &d : r.defeitos)
            SaidaCli(d.linha ? QStringLiteral("%1:%2: %3").arg(d.arquivo).arg(d.linha).arg(d.texto)
                             : QStringLiteral("%1: %2").arg(d.arquivo, d.texto));
        // The strings are passed in a single arg call, so a "%2" inside the output path is not
        // taken for a placeholder.
        SaidaCli(QStringLiteral("%1 gravada: %2, %3%4.")
                     .arg(o.planilha.saida,
                          FormataContagem(r.arquivos.size(), QStringLiteral("arquivo"), QStringLiteral("arquivos")),
                          FormataContagem(r.registros, QStringLiteral("registro"), QStringLiteral("registros")),
                          r.defeitos.isEmpty() ? QString() : QStringLiteral("; há linhas com defeito")));
        // Code 5 still means that the workbook was written: a failure to write arrives as an
        // exception and gives 4.
        return r.defeitos.isEmpty() ? 0 : 5;
    } catch (const std::exception &e) {
        ErroCli(QString::fromUtf8(e.what()));
        return 4;
    }
}

// Must stay below kAjuda: statics in one source file are initialized in order of definition, and
// this one copies kAjuda.uso before main runs.
const RegistroComando registro({
    QStringLiteral("planilha"),
    kAjuda.uso,
    QStringLiteral("grava os arquivos da pasta numa planilha (uma aba por arquivo e um resumo); saída 0, 5 com "
                   "linhas fora do leiaute (as demais gravadas), 2 argumentos inválidos, 4 outra falha"),
    executaPlanilha,
});
} // namespace
