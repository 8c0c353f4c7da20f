// The previous-table copy of the code-table files (ORGAO, UNIORCAM, FUNCAO, SUBFUNC,
// PROGRAMA, PROJATIV, RUBRICA): before the current database's codes, each repeats the
// detail records of the file of its name sent to the court the previous December, so the
// court receives both years' tables in one file.
#include "texto/configuracao.h"
#include "banco/TrataErros.h"
#include "banco/funcoes.h"
#include "siapc/GeraArquivoTXT.h"
#include "siapc/PeriodoAnterior.h"

#include <QFileInfo>

namespace {
// How wide the code of each table's record is, after its four digits of year: the key
// that must be digits for the line to be a record.
int larguraCodigo(const QString &arquivo)
{
    static const QHash<QString, int> larguras = {
        {QStringLiteral("ORGAO.TXT"), 2},    {QStringLiteral("UNIORCAM.TXT"), 4}, {QStringLiteral("FUNCAO.TXT"), 2},
        {QStringLiteral("SUBFUNC.TXT"), 3},  {QStringLiteral("PROGRAMA.TXT"), 4}, {QStringLiteral("PROJATIV.TXT"), 5},
        {QStringLiteral("RUBRICA.TXT"), 15},
    };
    return larguras.value(arquivo.toUpper(), 0);
}
} // namespace

// The lines are copied as bytes: nothing is padded, trimmed or converted, only cut to the
// record width. The first line (the previous file's header) and its trailer (the last
// line) are left out; the count of records is exactly the lines copied, so the new
// trailer's count always matches the records of the file, even when the previous file
// lacks its trailer. A line that is not a record of the table (shorter than it, a year or
// code that is not digits) ends the run naming it.
void GeraArquivoTXT::CopiaTabelaAnterior(const QString &arquivo, int largura)
{
    if (!QFileInfo(ArquivoSemCaixa(Ctx().CaminhoTXTAnt, arquivo)).isFile())
        Interrompe(QStringLiteral("Erro"), QStringLiteral("Arquivo ") + arquivo
                                              + QStringLiteral(" não encontrado no diretório dos Arquivos Auxiliares!"));
    LeitorArquivoAnterior anterior(Ctx().CaminhoTXTAnt, arquivo);
    if (anterior.vazio())
        return; // an empty previous file: nothing to copy
    MarcaExportado();
    Painel().ProgressoArquivo(0, 0);
    const CampoExigido chave[] = {{CampoExigido::Digitos, 1, 4, "o exercício"},
                                  {CampoExigido::Digitos, 5, larguraCodigo(arquivo), "o código"}};
    QByteArray linha;
    bool cabecalho = true;
    while (anterior.proxima(linha)) {
        if (cabecalho) {
            cabecalho = false;
            continue;
        }
        if (FinalizadorDe(anterior, linha))
            break;
        if (const QString defeito = DefeitoLinha(linha, largura, chave, chave[1].tamanho > 0 ? 2 : 1);
            !defeito.isEmpty())
            LinhaIlegivel(*this, anterior, defeito);
        try {
            GravaRegistroBytes(linha.left(largura));
        } catch (const ErroArquivo &e) {
            // A write that failed (a full disk) is no user's cancel: its own message.
            Interrompe(QStringLiteral("Erro"), QStringLiteral("Erro ao importar arquivo. ") + e.mensagem());
        }
    }
}
