// The previous-table copy of the code-table files (ORGAO, UNIORCAM, FUNCAO, SUBFUNC,
// PROGRAMA, PROJATIV, RUBRICA): before the current database's codes, each repeats the
// detail records of the file of its name sent to the court the previous December, so the
// court receives both years' tables in one file.
#include "configuracao.h"
#include "TrataErros.h"
#include "funcoes.h"
#include "siapc/GeraArquivoTXT.h"

#include <QFile>
#include <QFileInfo>

namespace {
// A previous file's trailer: "FINALIZADOR" and its count. No detail record starts so
// (they start with their year), so a record holding the word elsewhere is kept.
bool ehFinalizador(const QByteArray &linha)
{
    return linha.startsWith("FINALIZADOR");
}
} // namespace

// The lines are copied as bytes: nothing is padded, trimmed or converted, only cut to the
// record width. The first line (the previous file's header) and its trailer are left out;
// the count of records is exactly the lines copied, so the new trailer's count always matches the
// records of the file, even when the previous file lacks its trailer.
void GeraArquivoTXT::CopiaTabelaAnterior(const QString &arquivo, int largura)
{
    const QString caminho = ArquivoSemCaixa(Ctx().CaminhoTXTAnt, arquivo);
    if (!QFileInfo(caminho).isFile())
        Interrompe(QStringLiteral("Erro"), QStringLiteral("Arquivo ") + arquivo
                                              + QStringLiteral(" não encontrado no diretório dos Arquivos Auxiliares!"));
    QFile anterior(caminho);
    if (!anterior.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, TextoErroArquivo(anterior)));
    if (anterior.atEnd())
        return; // an empty previous file: nothing to copy
    MarcaExportado();
    m_painel.ProgressoArquivo(0, 0);
    bool cabecalho = true;
    while (!anterior.atEnd()) {
        QByteArray linha = anterior.readLine();
        if (anterior.error() != QFileDevice::NoError)
            throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, TextoErroArquivo(anterior)));
        if (linha.endsWith('\n'))
            linha.chop(1);
        if (linha.endsWith('\r'))
            linha.chop(1);
        if (cabecalho) {
            cabecalho = false;
            continue;
        }
        if (ehFinalizador(linha))
            continue;
        try {
            GravaRegistroBytes(linha.left(largura));
        } catch (const ErroArquivo &) {
            m_painel.Mensagem(QString(), QStringLiteral("Erro ao importar arquivo."));
            Aborta();
        }
    }
}
