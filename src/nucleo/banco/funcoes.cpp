#include "banco/funcoes.h"
#include "banco/TrataErros.h"

#include "texto/Mensagens.h"
#include "texto/configuracao.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <algorithm>
#include <cmath>

bool EmBranco(const QString &texto)
{
    for (const QChar c : texto)
        if (c != QLatin1Char(' '))
            return false;
    return true;
}

bool EhDigito(const QString &texto)
{
    return !texto.isEmpty() && QStringLiteral("0123456789").contains(texto);
}

QString Direita(const QString &texto, int n)
{
    if (texto.size() <= n)
        return texto;
    return texto.right(qMax(n, 0));
}

QString Replicar(int n, QChar c)
{
    return n > 0 ? QString(n, c) : QString();
}

namespace {
// The digits (and x/X when asked) of the text, zeros on the left to n, the rightmost n
// when there are more. Built in place: every code field of every record passes here.
QString digitosPreenchidos(const QString &texto, int n, bool mantemX)
{
    if (n <= 0)
        return QString();
    QString s;
    s.reserve(texto.size());
    for (const QChar c : texto)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            (mantemX && (c == QLatin1Char('x') || c == QLatin1Char('X'))))
            s += c;
    const qsizetype k = s.size();
    if (k >= n)
        return s.remove(0, k - n);
    QString r(n, QLatin1Char('0'));
    std::copy(s.cbegin(), s.cend(), r.begin() + (n - k));
    return r;
}

QString corta(const QString &texto, int n)
{
    return n > 0 ? texto.left(n) : QString();
}

bool ehControleOuBranco(QChar c)
{
    return c.unicode() <= 32;
}

// The letter without its accent; any other character as it is.
char16_t semAcento(char16_t c)
{
    static const struct {
        const char16_t *de;
        char para;
    } tabela[] = {
        {u"áâãàäå", 'a'}, {u"ÁÂÃÀÄÅ", 'A'}, {u"éêèë", 'e'}, {u"ÉÊÈË", 'E'},
        {u"íîìï", 'i'},   {u"ÍÎÌÏ", 'I'},   {u"óôõòö", 'o'}, {u"ÓÔÕÒÖ", 'O'},
        {u"úûùü", 'u'},   {u"ÚÛÙÜ", 'U'},   {u"ç", 'c'},     {u"Ç", 'C'},
        {u"ñ", 'n'},      {u"Ñ", 'N'},      {u"ýÿ", 'y'},    {u"Ý", 'Y'},
    };
    if (c < 0xC0)
        return c;
    for (const auto &linha : tabela)
        if (QStringView(linha.de).contains(QChar(c)))
            return char16_t(linha.para);
    return c;
}
} // namespace

QString ZerosEsquerdaNum(const QString &texto, int n)
{
    return digitosPreenchidos(texto, n, false);
}

QString ZerosEsquerdaNumX(const QString &texto, int n)
{
    return digitosPreenchidos(texto, n, true);
}

QString CodigoZerosEsquerdaX(const QString &texto, int n)
{
    QString t = texto;
    t.remove(QLatin1Char('.'));
    t = RemoveEspeciais(t).trimmed();
    t.remove(QLatin1Char(' '));
    return ZerosEsquerdaNumX(t, n);
}

QString CompletaBrancos(int n, const QString &texto)
{
    if (n <= 0)
        return QString();
    QString t = texto;
    t.resize(n, QLatin1Char(' ')); // cuts a longer text, fills a shorter one
    return t;
}

QString ZerosEsquerda(const QString &texto, int n)
{
    const QString t = corta(texto, n);
    return Replicar(n - t.size(), QLatin1Char('0')) + t;
}

QString ZerosDireita(const QString &texto, int n)
{
    const QString t = corta(texto, n);
    return t + Replicar(n - t.size(), QLatin1Char('0'));
}

QString RemoveEspeciais(const QString &texto)
{
    // One pass with the result of the rule's steps: quotes, slashes, backslash and CR
    // (turned into blanks first), hyphen, grave and acute accents, en dash, underscore and
    // full stop go, then every blank; accents off, a-z upper case; control characters
    // trimmed at both ends. Every description of every court record passes here.
    QString t;
    t.reserve(texto.size());
    for (const QChar c : texto) {
        char16_t u = c.unicode();
        switch (u) {
        case u'\'':
        case u'"':
        case u'\\':
        case u'/':
        case u'\r':
        case u'-':
        case u'`':
        case 0x00B4: // acute accent
        case 0x2013: // en dash
        case u'_':
        case u'.':
        case u' ':
            continue;
        default:
            break;
        }
        if (u >= 0xC0)
            u = semAcento(u);
        if (u >= u'a' && u <= u'z')
            u = char16_t(u - 32);
        t.append(QChar(u));
    }
    qsizetype ini = 0;
    qsizetype fim = t.size();
    while (ini < fim && ehControleOuBranco(t.at(ini)))
        ++ini;
    while (fim > ini && ehControleOuBranco(t.at(fim - 1)))
        --fim;
    return t.mid(ini, fim - ini);
}

QString RemoveQuebras(const QString &texto)
{
    QString t = texto;
    t.remove(QLatin1Char('\r'));
    t.remove(QLatin1Char('\n'));
    return t;
}

QString RemoveAcentos(const QString &texto)
{
    QString t = texto;
    for (QChar &c : t)
        if (c.unicode() >= 0xC0)
            c = QChar(semAcento(c.unicode()));
    return t;
}

QString SomenteNumeros(const QString &texto)
{
    QString s;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            s += c;
    return s;
}

QString FormataValor(int decimais, const Decimal &valor)
{
    return valor.formata(decimais, QLatin1Char(','));
}

QString FormataValor(int decimais, double valor)
{
    // Through 15 significant digits, so 1.005 rounds as written (1,01), not as its binary neighbour.
    bool ok = false;
    const int inteiros = valor == 0 ? 1 : qMax(1, int(std::floor(std::log10(std::fabs(valor)))) + 1);
    const Decimal d = Decimal::deTexto(QString::number(valor, 'f', qBound(0, 15 - inteiros, 15)), &ok);
    if (ok)
        return FormataValor(decimais, d);
    QString t = QString::number(valor, 'f', qMax(decimais, 0));
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString DataDDMMAAAA(const QDate &data)
{
    // Written digit by digit: every dated court record passes here.
    if (!data.isValid() || data.year() < 0 || data.year() > 9999)
        return data.toString(QStringLiteral("ddMMyyyy"));
    const int partes[] = {data.day() / 10, data.day() % 10, data.month() / 10, data.month() % 10,
                          data.year() / 1000, data.year() / 100 % 10, data.year() / 10 % 10, data.year() % 10};
    QString t(8, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i)
        t[i] = QLatin1Char(char('0' + partes[i]));
    return t;
}

int UltimoDiaMes(int mes, int ano)
{
    const QDate primeiroSeguinte = mes >= 12 ? QDate(ano + 1, 1, 1) : QDate(ano, mes + 1, 1);
    return primeiroSeguinte.addDays(-1).day();
}

bool DiretorioExiste(const QString &caminho)
{
    if (caminho.isEmpty() || caminho.endsWith(QLatin1Char('/')) || caminho.endsWith(QLatin1Char('\\')))
        return false;
    return QFileInfo(caminho).isDir();
}

QString SemSeparadorFinal(const QString &caminho)
{
    if (caminho.endsWith(QLatin1Char('/')) || caminho.endsWith(QLatin1Char('\\')))
        return caminho.chopped(1);
    return caminho;
}

int ContaLinhas(const QString &caminho)
{
    QFile f(caminho);
    const auto falha = [&]() {
        return ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(caminho, TextoErroArquivo(f)));
    };
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw falha();
    // The line breaks counted in large blocks: a run's files reach hundreds of megabytes, and
    // each is counted as soon as it is written. A last line without a break counts too.
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    qint64 linhas = 0;
    char ultimo = '\n';
    for (;;) {
        const qint64 n = f.read(bloco.data(), bloco.size());
        if (n < 0)
            throw falha();
        if (n == 0)
            break;
        linhas += std::count(bloco.constData(), bloco.constData() + n, '\n');
        ultimo = bloco.at(n - 1);
    }
    if (ultimo != '\n')
        ++linhas;
    return int(linhas);
}

void AbreAjuda(const QString &topico)
{
    const QString arquivo = ArquivoSemCaixa(PastaPrograma(), QStringLiteral("ZELT9.chm"));
    if (QFileInfo(arquivo).isFile()) {
        // The desktop's handler for the help file; chm viewers take "file::/topic".
        QProcess::startDetached(QStringLiteral("xdg-open"), {arquivo});
        Q_UNUSED(topico);
        return;
    }
    MostraMensagem(QStringLiteral("Arquivo de Ajuda"),
                   QStringLiteral("O Arquivo de Ajuda do ZELT 8.0 (ZELT9.chm), \r\n"
                                  "Não foi Encontrado, Faça uma Atualização do Item "
                                  "\"Arquivo de Ajuda do ZELT 8.0\"."),
                   IconeMensagem::Aviso);
}
