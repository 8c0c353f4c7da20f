/*
 * Gathers what an export window shows about a written file, stamped with today's date and not the
 * file's own.
 */
#include "banco/StatusArquivo.h"

#include "texto/FormatosExibicao.h"
#include "banco/funcoes.h"

#include <QDate>
#include <QFileInfo>

StatusArquivo LeStatusArquivo(const QString &caminho, qint64 linhas)
{
    StatusArquivo s;
    s.caminho = caminho;
    // The caller's count is used only if the file exists; otherwise ContaLinhas runs and reports
    // the missing file.
    s.linhas = linhas >= 0 && QFileInfo(caminho).isFile() ? int(linhas) : ContaLinhas(caminho);
    s.data = FormataData(QDate::currentDate());
    const QFileInfo info(caminho);
    s.tamanho = info.exists() ? FormataTamanho(info.size()) : QStringLiteral("1 KB");
    return s;
}
