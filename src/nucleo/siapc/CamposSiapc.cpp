/*
 * Formats values as fixed-width fields and joins some of them into shared codes, the header and
 * the trailer. The field functions are stateless and pass their result through a few padding
 * helpers, so a record is their plain concatenation. The one value kept between calls is a byte
 * table, derived on first use from the string helpers that CampoDescricao calls, which lets
 * CampoDescricaoAnsi clean raw bytes without converting each text. Reading goes the other way for
 * the header alone: LeCabecalhoSiapc checks it by position and descricao formats what was kept.
 */
#include "CamposSiapc.h"

#include "texto/CodificacaoAnsi.h"
#include "banco/funcoes.h"

#include <array>
#include <cstring>

namespace {
// The 1-based positions `de`..`ate` of `codigo` are all zeros (a short code fails).
bool zerosEntre(const QString &codigo, int de, int ate)
{
    return codigo.size() >= ate && codigo.mid(de - 1, ate - de + 1) == QString(ate - de + 1, QLatin1Char('0'));
}

// A level digit and the 1-based, inclusive range that must be all zeros to earn it.
struct TesteNivel {
    int de;
    int ate;
    char nivel;
};

// The first test that holds wins, so tables must run from the widest range to the narrowest: a
// code that passes a wide range passes the narrower ones too.
QString nivelPorZeros(const QString &codigo, const TesteNivel *testes, int n, char senao)
{
    for (int i = 0; i < n; ++i)
        if (zerosEntre(codigo, testes[i].de, testes[i].ate))
            return QString(QLatin1Char(testes[i].nivel));
    return QString(QLatin1Char(senao));
}

const QDate kDataZero(1899, 12, 30);

// What the description rule makes of each Windows-1252 byte inside a text: the byte it
// becomes, or -1 when it goes. Read off the rule itself (RemoveQuebras, RemoveEspeciais)
// between two letters, so that the byte path cannot drift from it.
const std::array<short, 256> &bytesDescricao()
{
    static const std::array<short, 256> tabela = [] {
        std::array<short, 256> t{};
        for (int b = 0; b < 256; ++b) {
            // The letters keep a blank or control character away from the ends, where it would be
            // trimmed and wrongly look like a byte that always goes.
            const QString meio = RemoveEspeciais(
                RemoveQuebras(QLatin1Char('A') + DeAnsi(QByteArray(1, char(b))) + QLatin1Char('A')));
            const QByteArray m = ParaAnsi(meio.mid(1, meio.size() - 2));
            // The unsigned cast keeps bytes from 0x80 up positive, so that none is taken for the
            // -1 mark.
            t[size_t(b)] = m.isEmpty() ? short(-1) : short(static_cast<unsigned char>(m.at(0)));
        }
        return t;
    }();
    return tabela;
}
} // namespace

QString CampoCodigo(const QString &valor, int n)
{
    return ZerosEsquerdaNum(valor, n);
}

QString CampoZeros(int n)
{
    return Replicar(n, QLatin1Char('0'));
}

QString CampoBrancos(int n)
{
    return Replicar(n, QLatin1Char(' '));
}

QString CampoTexto(const QString &valor, int n)
{
    return CompletaBrancos(n, valor);
}

QString CampoDescricao(const QString &valor, int n)
{
    QString t = RemoveEspeciais(RemoveQuebras(valor)).left(400);
    if (t.isEmpty())
        t = QStringLiteral("NADA INFORMADO");
    return CompletaBrancos(n, t);
}

// Appends exactly n bytes, or none when n is not positive. `texto` must not point into `saida`,
// whose buffer may move on the resize.
void CampoDescricaoAnsi(QByteArray &saida, QByteArrayView texto, int n)
{
    if (n <= 0)
        return;
    const std::array<short, 256> &tabela = bytesDescricao();
    const int limite = qMin(400, n);
    const qsizetype inicio = saida.size();
    saida.resize(inicio + n);
    char *d = saida.data() + inicio;
    // Control characters and blanks are trimmed at both ends of the cleaned text, before
    // it is cut to 400: `util` counts up to its last byte that stays.
    int escritos = 0;
    int util = 0;
    for (const char c : texto) {
        const short m = tabela[static_cast<unsigned char>(c)];
        if (m < 0)
            continue;
        const bool apara = m <= 0x20;
        if (apara && escritos == 0)
            continue;
        if (escritos < limite)
            d[escritos] = char(m);
        // Counts past the limit too, so that `util` still tells whether text follows the cut. With
        // n = 10, "AB" and three blanks gives 5 written but `util` 2, and the final fill covers
        // the rest.
        ++escritos;
        if (!apara)
            util = escritos;
    }
    int k = qMin(limite, util);
    if (k == 0) {
        static const char kNada[] = "NADA INFORMADO";
        k = qMin(n, int(sizeof kNada) - 1);
        std::memcpy(d, kNada, size_t(k));
    }
    std::memset(d + k, ' ', size_t(n - k));
}

QString CampoDataCodigo(const QDate &data, int n)
{
    return ZerosEsquerdaNum(DataDDMMAAAA(data.isValid() ? data : kDataZero), n);
}

QString CampoDataTexto(const QDate &data, int n)
{
    return CompletaBrancos(n, DataDDMMAAAA(data.isValid() ? data : kDataZero));
}

QString CampoValor(const Decimal &valor, int n)
{
    const qint64 centesimos = valor.comEscala(2).abs().valor();
    return ZerosEsquerdaNum(QString::number(centesimos), n);
}

QString CampoValorComSinal(const Decimal &valor, int n)
{
    // The sign takes one of the n places: -1234.5 at 13 gives -000000123450.
    if (valor.ehNegativo())
        return QLatin1Char('-') + CampoValor(valor, n - 1);
    return CampoValor(valor, n);
}

QString CampoSinal(const Decimal &valor)
{
    return valor.ehNegativo() ? QStringLiteral("-") : QStringLiteral("+");
}

QString CodigoRecurso(const QString &paramSiapc, const QString &vingrupo, const QString &vincodigo,
                      const QString &fonte)
{
    // VINGRUPO "001" with VINCODIGO "234" gives 1234; a VINGRUPO under three characters adds
    // nothing, and zeros fill the gap.
    if (paramSiapc == QLatin1String("V"))
        return CampoCodigo(vingrupo.mid(2, 1) + vincodigo, 4);
    return CampoCodigo(fonte, 4);
}

QString CodigoElemento(const QString &paramRubZeros, const QString &elemento)
{
    // The cut comes first because CampoCodigo keeps the rightmost digits, while here the leftmost
    // 15 must survive.
    return CampoCodigo((paramRubZeros + elemento).left(15), 15);
}

QString ChaveEmpenho(const QString &ano, const QString &nempg)
{
    // The year is not padded, so the key has 13 digits only when `ano` has four.
    return CampoZeros(3) + ano + CampoCodigo(nempg, 6);
}

QString NivelConta(const QString &codigo)
{
    // From the fifth position on, levels advance two digits at a time. 33903000000000 first passes
    // at 7 to 14 and gives 5; a code shorter than 14 gives 0.
    static const TesteNivel testes[] = {
        {2, 14, '1'}, {3, 14, '2'}, {4, 14, '3'}, {5, 14, '4'},
        {7, 14, '5'}, {9, 14, '6'}, {11, 14, '7'}, {13, 14, '8'},
    };
    return nivelPorZeros(codigo, testes, 8, '0');
}

QString NivelContaReceita(const QString &codigo)
{
    // Here the fifth position is a level of its own and the pairs start at the sixth; a code
    // shorter than 13 gives 9.
    static const TesteNivel testes[] = {
        {2, 13, '1'}, {3, 13, '2'}, {4, 13, '3'}, {5, 13, '4'},
        {6, 13, '5'}, {8, 13, '6'}, {10, 13, '7'}, {12, 13, '8'},
    };
    return nivelPorZeros(codigo, testes, 8, '9');
}

QString CabecalhoSiapc(const QString &cnpj, const QString &ano, const QString &sDtFim,
                       const QString &nomeEntidade)
{
    QString fim = sDtFim;
    // 28.02.2026 becomes 28022026; the record's width relies on eight digits here and four in
    // `ano`.
    fim.remove(QLatin1Char('.'));
    return ZerosEsquerda(cnpj, 14) + QStringLiteral("0101") + ano + fim + fim + CompletaBrancos(80, nomeEntidade);
}

QString FinalizadorSiapc(qint64 registros)
{
    return QStringLiteral("FINALIZADOR") + ZerosEsquerda(QString::number(registros), 10);
}

CabecalhoSiapcLido LeCabecalhoSiapc(QByteArrayView inicio)
{
    CabecalhoSiapcLido c;
    constexpr qsizetype kTamanho = 118;
    const auto digitos = [&](qsizetype de, qsizetype n) {
        for (qsizetype i = de; i < de + n; ++i)
            if (inicio[i] < '0' || inicio[i] > '9')
                return false;
        return true;
    };
    // The size test must come first, as `digitos` indexes without checking. The 20 digits from
    // offset 18 are the year and both dates, tested as digits and not as calendar days.
    if (inicio.size() < kTamanho || !digitos(0, 14) || !inicio.sliced(14).startsWith("0101") || !digitos(18, 20))
        return c;
    // A line break within the name means that the line ends before 118 characters.
    for (qsizetype i = 38; i < kTamanho; ++i)
        if (inicio[i] == '\r' || inicio[i] == '\n')
            return c;
    if (inicio.size() > kTamanho && inicio[kTamanho] != '\r' && inicio[kTamanho] != '\n')
        return c;
    c.valido = true;
    c.cnpj = inicio.sliced(0, 14).toByteArray();
    c.ano = inicio.sliced(18, 4).toByteArray();
    // Keeps the first of the two dates; they are not compared.
    c.fim = inicio.sliced(22, 8).toByteArray();
    return c;
}

QString CabecalhoSiapcLido::descricao() const
{
    const QString n = QString::fromLatin1(cnpj);
    const QString doc = n.size() == 14 ? QStringLiteral("%1.%2.%3/%4-%5")
                                             .arg(n.mid(0, 2), n.mid(2, 3), n.mid(5, 3), n.mid(8, 4), n.mid(12, 2))
                                       : n;
    const QString f = QString::fromLatin1(fim);
    return QStringLiteral("%1, período até %2/%3/%4").arg(doc, f.mid(0, 2), f.mid(2, 2), f.mid(4, 4));
}
