// radiv-cli entregas and radiv-cli compara: the year's history of deliveries (every run of
// siapc and licitacon, and of the export windows, that wrote files) and the comparison of
// two deliveries, record by record. They read the installation's settings (to find the
// year's data folder) and the history; never the database.
#include "Comandos.h"
#include "texto/FormatosExibicao.h"
#include "LinhaComando.h"
#include "texto/configuracao.h"
#include "historico/RegistroEntrega.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

namespace {
// Shared by the help tables of both commands, and defined above them because they read it while
// being initialized.
const OpcaoCli kInstalacao{"instalacao", "PASTA", "a pasta da instalação (onde está o Zelt.ini)", "uma pasta"};
const OpcaoCli kCsv{"csv", "ARQUIVO", "grava também a lista em CSV (UTF-8, campos separados por \";\")", "um arquivo"};

// The command takes no positional argument, hence the empty list; executaEntregas refuses one
// itself after the parsing.
const AjudaComando kAjudaEntregas{
    QStringLiteral("entregas [--instalacao PASTA] [--csv ARQUIVO]"),
    QStringLiteral("Lista as entregas do exercício registradas no histórico (as gerações do SIAPC e do\n"
                   "LICITACON que gravaram arquivos), da mais nova à mais antiga, uma por linha: número, data e\n"
                   "hora, exportação, entidade ou grupo, período, arquivos e o resultado da verificação. No fim,\n"
                   "a pasta do histórico e o seu tamanho."),
    {},
    {kInstalacao, kCsv},
    {
        {0, QStringLiteral("lista mostrada (talvez vazia)")},
        {2, QStringLiteral("argumentos inválidos, instalação sem Zelt.ini")},
        {4, QStringLiteral("outra falha (histórico que não se lê, CSV que não se grava)")},
    },
};

// Status 1 is a result here, not a failure: it lets a script tell "there are changes" from
// "nothing changed" (0) and from the errors (2 and 4).
const AjudaComando kAjudaCompara{
    QStringLiteral("compara [--instalacao PASTA] [--csv ARQUIVO] ANTERIOR [NOVA]"),
    QStringLiteral("Compara duas entregas arquivo por arquivo, pela chave de cada registro (o empenho e a data no\n"
                   "EMPENHO, o empenho e o número na LIQUIDAC e no PAGAMENT, a dotação no BAL_DESP, a conta e a\n"
                   "unidade no BAL_VER, o decreto no DECRETO, o código nas tabelas, as chaves da licitação e do\n"
                   "contrato no LICITACON): os registros do período da anterior que mudaram (com os campos, o\n"
                   "valor antigo e o novo), que surgiram ou que sumiram, e um resumo por arquivo. Os registros\n"
                   "de meses depois do fim da anterior são movimento novo: contados, não listados. Os saldos de\n"
                   "fim de período (BAL_VER, BAL_DESP ...) só têm os valores comparados entre entregas do mesmo\n"
                   "período."),
    {
        {QStringLiteral("ANTERIOR"), QStringLiteral("o número de uma entrega (radiv-cli entregas) ou uma pasta de arquivos")},
        {QStringLiteral("NOVA"), QStringLiteral("idem; sem ela, a entrega mais nova da mesma exportação e\n"
                                                "                        entidade ou grupo")},
    },
    {kInstalacao, kCsv},
    {
        {0, QStringLiteral("nenhuma mudança nos períodos já entregues")},
        {1, QStringLiteral("há mudanças (listadas)")},
        {2, QStringLiteral("argumentos inválidos: entrega que não existe, pasta sem arquivos do tribunal,\n"
                           "       instalação sem Zelt.ini")},
        {4, QStringLiteral("outra falha (histórico ou arquivo que não se lê, CSV que não se grava)")},
    },
};

// --instalacao of the command; a usage error as text.
QString leInstalacao(const LinhaComando &l)
{
    // The option is applied first, so that the check after it concerns the installation just
    // chosen. An empty text means that both steps passed; callers print any other text and end
    // with 2.
    if (const QString erro = AplicaOpcaoInstalacao(l); !erro.isEmpty())
        return erro;
    return AvisoSemInstalacao();
}

void gravaCsv(const QString &caminho, const QString &texto)
{
    QFile f(caminho);
    // The flush belongs to the test because QFile buffers what is written, and a full disk may
    // show only when the buffer goes out. An existing file is truncated. The message is thrown as
    // UTF-8, which is how both commands decode what() when they turn it into status 4.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) < 0 || !f.flush())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                     .arg(QDir::toNativeSeparators(caminho), f.errorString())
                                     .toStdString());
}

int executaEntregas(const QStringList &args)
{
    LinhaComando linha(kAjudaEntregas);
    int codigo = 0;
    // When le returns false the command is over, and codigo holds the status to end with.
    if (!linha.le(args, codigo))
        return codigo;
    if (!linha.posicionais().isEmpty())
        return ErroUso(QStringLiteral("entregas"), QStringLiteral("Argumento inesperado: %1").arg(linha.posicionais().first()));
    if (const QString erro = leInstalacao(linha); !erro.isEmpty()) {
        ErroCli(erro);
        return 2;
    }
    try {
        // PastaDoAno has no argument and depends on the settings, so leInstalacao has to succeed
        // before this point.
        historico::Historico h(historico::Historico::PastaDoAno());
        const QList<historico::Entrega> lista = h.entregas();
        // These fourteen names must stay in the same order as the values joined for each delivery
        // in the loop; nothing else ties a value to its column.
        QString csv = QStringLiteral("numero;momento;exportacao;entidade;grupo;bimestre;inicio;fim;arquivos;"
                                     "verificada;erros;avisos;versao;pasta\n");
        for (const historico::Entrega &e : lista) {
            // The number is right-aligned in four places (7 prints as three spaces and a 7) and
            // the export's name is padded to nine, so the columns line up from one delivery to the
            // next.
            SaidaCli(QStringLiteral("%1  %2 %3  %4  %5  %6  %7  %8")
                         .arg(e.numero, 4)
                         .arg(FormataData(e.momento.date()), e.momento.time().toString(QStringLiteral("HH:mm")),
                              e.exportacao.leftJustified(9), e.alvo(), e.periodo(),
                              FormataContagem(e.arquivos.size(), QStringLiteral("arquivo"), QStringLiteral("arquivos")),
                              e.situacao()));
            // The moment goes out in ISO form, while the period's two dates use the same display
            // format as the list on the screen.
            csv += QStringList{QString::number(e.numero), e.momento.toString(Qt::ISODate), e.exportacao, e.entidade,
                               e.grupo, QString::number(e.bimestre), FormataData(e.inicio), FormataData(e.fim),
                               QString::number(e.arquivos.size()), e.verificada ? QStringLiteral("S") : QStringLiteral("N"),
                               QString::number(e.erros), QString::number(e.avisos), e.versao, e.pasta}
                       .join(QLatin1Char(';'))
                   + QLatin1Char('\n');
        }
        // An empty history is not an error: the folder and its size are still printed, a requested
        // CSV holds only its header line, and the status is 0.
        if (lista.isEmpty())
            SaidaCli(QStringLiteral("Nenhuma entrega registrada no exercício."));
        SaidaCli(QStringLiteral("Histórico: %1 (%2)").arg(QDir::toNativeSeparators(h.pasta()), FormataTamanho(h.tamanho())));
        // Written last, so a CSV that cannot be saved ends the command with 4 but the list has
        // already been shown.
        if (linha.tem("csv"))
            gravaCsv(linha.valor("csv"), csv);
        return 0;
    } catch (const std::exception &e) {
        ErroCli(QString::fromUtf8(e.what()));
        return 4;
    }
}

int executaCompara(const QStringList &args)
{
    LinhaComando linha(kAjudaCompara);
    int codigo = 0;
    if (!linha.le(args, codigo))
        return codigo;
    const QStringList pos = linha.posicionais();
    if (pos.isEmpty())
        return ErroUso(QStringLiteral("compara"), QStringLiteral("Informe a entrega anterior (o seu número ou uma pasta)."));
    if (pos.size() > 2)
        return ErroUso(QStringLiteral("compara"), QStringLiteral("Argumento inesperado: %1").arg(pos.at(2)));
    // Tells a delivery's number from a folder. A folder that exists wins, so "12" means the folder
    // when there is one of that name. Text that is not a number, or one too large for 64 bits,
    // converts to 0 and fails the test, as 0 and negative numbers do.
    const auto ehNumero = [](const QString &t) {
        bool ok = false;
        return t.toLongLong(&ok) > 0 && ok && !QFileInfo(t).isDir();
    };
    // Two folders can be compared without any installation. The history is needed when a side is a
    // number, or when the only argument leaves the newer side to be looked up. value(1) gives an
    // empty text if there is no second argument, where at(1) would be out of range.
    const bool precisaHistorico = ehNumero(pos.at(0)) || pos.size() == 1 || ehNumero(pos.value(1));
    if (precisaHistorico)
        if (const QString erro = leInstalacao(linha); !erro.isEmpty()) {
            ErroCli(erro);
            return 2;
        }
    try {
        // Stays null when both sides are folders. The lambda uses it only for an argument that
        // passes ehNumero, the same test that made precisaHistorico true.
        std::unique_ptr<historico::Historico> h;
        if (precisaHistorico)
            h = std::make_unique<historico::Historico>(historico::Historico::PastaDoAno());
        // Set by the first side that is resolved and then kept; Compara receives it for both
        // sides.
        QString familia;
        // The first delivery taken from the history. It matters when only one argument was given,
        // as the starting point for finding the newer one.
        std::optional<historico::Entrega> primeira;
        // One side: a delivery of the history or a folder of court files.
        const auto lado = [&](const QString &arg, historico::LadoComparacao &l, QString &erro) {
            if (ehNumero(arg)) {
                const std::optional<historico::Entrega> e = h->entrega(arg.toLongLong());
                if (!e) {
                    erro = QStringLiteral("Não há a entrega %1 no histórico do exercício (veja radiv-cli entregas).").arg(arg);
                    return;
                }
                if (!primeira)
                    primeira = e;
                l = historico::Lado(*h, *e);
                if (familia.isEmpty())
                    familia = e->exportacao;
                return;
            }
            // Reached only by what is not a delivery's number, so the message can rule out both
            // readings at once.
            if (!QFileInfo(arg).isDir()) {
                erro = QStringLiteral("Nem entrega nem pasta: %1").arg(arg);
                return;
            }
            const QString f = historico::FamiliaDaPasta(arg);
            if (f.isEmpty()) {
                erro = QStringLiteral("A pasta não tem arquivos do SIAPC nem do LICITACON: %1").arg(arg);
                return;
            }
            if (familia.isEmpty())
                familia = f;
            // Only the folder and its description are filled in for a folder. The end dates
            // printed later come from the sides inside the comparison's result, not from this one.
            l.pasta = QFileInfo(arg).absoluteFilePath();
            l.descricao = QStringLiteral("a pasta %1").arg(QDir::toNativeSeparators(l.pasta));
        };
        historico::LadoComparacao anterior, nova;
        QString erro;
        // Errors come back through erro, and each later step runs only while it is empty, so the
        // first problem found is the one reported.
        lado(pos.at(0), anterior, erro);
        if (erro.isEmpty() && pos.size() == 2)
            lado(pos.at(1), nova, erro);
        if (erro.isEmpty() && pos.size() == 1) {
            // A lone folder names no delivery, so there is nothing from which to look for a newer
            // one.
            if (!primeira) {
                erro = QStringLiteral("Informe também a entrega nova (o seu número ou uma pasta).");
            } else {
                historico::Entrega ultima = *primeira;
                ultima.numero = 0; // the newest of the same export, entity or group and year
                const std::optional<historico::Entrega> e = h->anterior(ultima);
                // The search can return the very delivery that was given, which means it is
                // already the newest. Given 5 with 8 the newest, 5 is compared with 8; given 8,
                // the search finds 8 again and this is an error.
                if (!e || e->numero == primeira->numero)
                    erro = QStringLiteral("Não há entrega mais nova que a %1 da mesma exportação e %2.")
                               .arg(primeira->numero)
                               .arg(primeira->alvo());
                else
                    nova = historico::Lado(*h, *e);
            }
        }
        if (!erro.isEmpty())
            return ErroUso(QStringLiteral("compara"), erro);

        // Both sides are resolved by now, since every failure above left a text in erro and
        // returned.
        const historico::Comparacao c = historico::Compara(anterior, nova, familia);
        SaidaCli(QStringLiteral("Comparando %1 (até %2) com %3 (até %4):")
                     .arg(c.anterior.descricao, FormataData(c.anterior.fim), c.nova.descricao, FormataData(c.nova.fim)));
        for (const historico::DiferencaRegistro &d : c.diferencas)
            SaidaCli(QStringLiteral("%1: %2").arg(d.arquivo, historico::TextoDiferenca(d, c)));
        for (const historico::ResumoArquivo &r : c.arquivos)
            SaidaCli(historico::TextoResumo(r, c));
        SaidaCli(c.diferencas.isEmpty()
                     ? QStringLiteral("Nenhuma mudança nos períodos já entregues.")
                     : FormataContagem(c.diferencas.size(), QStringLiteral("mudança"), QStringLiteral("mudanças"))
                           + QStringLiteral(" nos períodos já entregues."));
        // Comes before the final status, so a CSV that cannot be written gives 4 in place of the 0
        // or 1 of the comparison.
        if (linha.tem("csv"))
            gravaCsv(linha.valor("csv"), historico::CsvComparacao(c));
        return c.temMudancas() ? 1 : 0;
    } catch (const std::exception &e) {
        ErroCli(QString::fromUtf8(e.what()));
        return 4;
    }
}

// Registers the command during static initialization. It reads kAjudaEntregas, so it has to stay
// below that table in this file.
const RegistroComando registroEntregas({
    QStringLiteral("entregas"),
    kAjudaEntregas.uso,
    QStringLiteral("lista as entregas do exercício registradas no histórico, da mais nova à mais antiga; "
                   "saída 0, 2 argumentos inválidos, 4 outra falha"),
    executaEntregas,
});

// A second registration from the same file: each command has its own name, help table and
// function, and they share only the helpers above.
const RegistroComando registroCompara({
    QStringLiteral("compara"),
    kAjudaCompara.uso,
    QStringLiteral("compara duas entregas (números de radiv-cli entregas, ou pastas): o que mudou nos períodos já "
                   "entregues; saída 0 sem mudanças, 1 com mudanças, 2 argumentos inválidos, 4 outra falha"),
    executaCompara,
});
} // namespace
