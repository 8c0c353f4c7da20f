/*
 * Gives both checkers their common ground: the folder's listing, the byte test of a line and the
 * texts quoted in findings. Problems in a line go to the Coletor and the check goes on, while an
 * unusable folder throws.
 */
#include "verificacao/Comum.h"

#include "texto/CodificacaoAnsi.h"
#include "banco/funcoes.h"
#include "verificacao/Regras.h"
#include "verificacao/ValidaCampos.h"

#include <QDir>
#include <QFileInfo>

namespace verificacao {

QHash<QString, QString> ArquivosDaPasta(const QString &pasta)
{
    // Tested first because QDir lists an unreadable folder as empty, which would look like a
    // folder without files.
    const QFileInfo info(pasta);
    if (!info.isDir() || !info.isReadable())
        throw ErroArquivo(QStringLiteral("A pasta %1 não existe ou não pode ser lida.").arg(pasta));
    QHash<QString, QString> arquivos;
    // When two names differ only in case, the first in name order is kept and the other is
    // ignored.
    for (const QString &nome : QDir(pasta).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name))
        if (!arquivos.contains(nome.toUpper()))
            arquivos.insert(nome.toUpper(), nome);
    return arquivos;
}

bool VerificaBytes(Coletor &coletor, const QString &arquivo, qint64 linha, QByteArrayView bytes,
                   const std::function<QString()> &chave, const QString &origem)
{
    const qsizetype i = PrimeiroInvalido(bytes);
    if (i < 0)
        return true;
    // Read as unsigned, so that byte 0x81 is 129 and not a negative number. The position shown is
    // 1-based, while i counts from 0.
    const auto b = static_cast<unsigned char>(bytes[i]);
    const QString posicao = QString::number(i + 1);
    // CR is tested before the control characters because it is one of them and would otherwise get
    // the general message.
    if (b == '\r')
        coletor.adiciona(NovoAchado("fim-de-linha", arquivo, linha, chave(),
                                    QStringLiteral("Há um CR sem LF na posição %1: a linha se parte ali.").arg(posicao),
                                    origem));
    else if (Classe(b) == ClasseByte::Controle)
        coletor.adiciona(NovoAchado("caractere-controle", arquivo, linha, chave(),
                                    QStringLiteral("Há um caractere de controle (código %1) na posição %2.")
                                        .arg(b)
                                        .arg(posicao),
                                    origem));
    else
        coletor.adiciona(NovoAchado("codificacao", arquivo, linha, chave(),
                                    QStringLiteral("O byte %1 da posição %2 não é um caractere do Windows-1252.")
                                        .arg(QStringLiteral("0x") + QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper())
                                        .arg(posicao),
                                    origem));
    return false;
}

void AchadoLinhaLonga(Coletor &coletor, const QString &arquivo, const LeitorLinhas &leitor, const QString &origem)
{
    // Number and length are taken from the reader's current line, so this must run before the next
    // line is read. The key stays empty, as the record is not examined.
    coletor.adiciona(NovoAchado("linha-longa", arquivo, leitor.numero(), QString(),
                                QStringLiteral("A linha tem %1 caracteres, mais do que qualquer leiaute do tribunal "
                                               "admite (%2): não foi conferida.")
                                    .arg(leitor.comprimento())
                                    .arg(LeitorLinhas::kLimiteLinha),
                                origem));
}

QString Trecho(QByteArrayView bytes)
{
    // Decoding comes first, so that the limit counts characters. A text of 61 is cut to 57 plus
    // three dots, which makes 60; the quotes come on top.
    QString t = DeAnsi(bytes.toByteArray());
    for (QChar &c : t)
        if (c.unicode() < 32)
            c = QChar(0xB7); // a control character shown as a middle dot
    if (t.size() > 60)
        t = t.left(57) + QStringLiteral("...");
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QString TextoCentavos(qint64 centavos)
{
    // The sign is handled apart because -50 / 100 is 0 and would lose it: -50 gives "-0,50".
    const qint64 a = centavos < 0 ? -centavos : centavos;
    return (centavos < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + QLatin1Char(',')
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString TextoData(int d)
{
    // Splits by digits without checking the date: 20240305 gives 05/03/2024, 0 gives 00/00/0000,
    // and an impossible month is shown as it stands.
    return QStringLiteral("%1/%2/%3")
        .arg(d % 100, 2, 10, QLatin1Char('0'))
        .arg(d / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(d / 10000, 4, 10, QLatin1Char('0'));
}

} // namespace verificacao
