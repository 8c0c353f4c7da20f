// The prior-period files, made of the files sent for the previous year's sixth bimester
// (the folder CaminhoTXTAnt): BREC_ANT (4.1) and REC_ANT (4.2) from BAL_REC and RECEITA,
// BRUB_ANT (4.3) from EMPENHO, LIQUIDAC and PAGAMENT (summed in memory), BVER_ANT (4.4)
// from BAL_VER.
#include "siapc/PeriodoAnterior.h"
#include "banco/TrataErros.h"

#include "texto/CodificacaoAnsi.h"
#include "texto/configuracao.h"
#include "banco/funcoes.h"
#include "siapc/CamposSiapc.h"
#include "siapc/GeraArquivoTXT.h"

#include <QFileInfo>
#include <QHash>
#include <array>
#include <cstring>
#include <map>

// ---- Reading a previous file.

namespace {
constexpr qint64 kBloco = 1 << 16;
const QString kErroImportar = QStringLiteral("Erro ao importar arquivo.");
} // namespace

LeitorArquivoAnterior::LeitorArquivoAnterior(const QString &pasta, const QString &nome)
    : m_arquivo(ArquivoSemCaixa(pasta, nome)), m_nome(nome)
{
    const QFileInfo info(m_arquivo.fileName());
    if (!info.exists())
        throw ErroArquivo(QStringLiteral("Arquivo %1 não encontrado no diretório dos Arquivos Auxiliares!").arg(nome));
    if (!info.isFile() || !m_arquivo.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1 do diretório dos Arquivos Auxiliares: %2")
                              .arg(nome, info.isFile() ? TextoErroArquivo(m_arquivo) : QStringLiteral("não é um arquivo")));
    m_vazio = m_arquivo.size() == 0;
}

QString LeitorArquivoAnterior::nome() const
{
    return QFileInfo(m_arquivo.fileName()).fileName();
}

bool LeitorArquivoAnterior::ultimaLinha()
{
    qsizetype visto = 0; // bytes after the line known to be line ends
    for (;;) {
        const char *d = m_buffer.constData() + m_inicio;
        const qsizetype n = m_buffer.size() - m_inicio;
        for (; visto < n; ++visto)
            if (d[visto] != '\r' && d[visto] != '\n')
                return false;
        if (m_fim)
            return true;
        enche();
    }
}

bool EhFinalizador(QByteArrayView linha)
{
    static constexpr QByteArrayView kFinalizador("FINALIZADOR");
    if (linha.size() != kFinalizador.size() + 10 || !linha.startsWith(kFinalizador))
        return false;
    for (const char c : linha.sliced(kFinalizador.size()))
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool FinalizadorDe(LeitorArquivoAnterior &leitor, QByteArrayView linha)
{
    return EhFinalizador(linha) && leitor.ultimaLinha();
}

QString DefeitoLinha(QByteArrayView linha, int minimo, const CampoExigido *campos, int quantos)
{
    if (linha.size() < minimo)
        return QStringLiteral("a linha tem %1 caracteres e o registro precisa de pelo menos %2")
            .arg(linha.size())
            .arg(minimo);
    const auto digitos = [](QByteArrayView t) {
        for (const char c : t)
            if (c < '0' || c > '9')
                return false;
        return !t.isEmpty();
    };
    for (int i = 0; i < quantos; ++i) {
        const CampoExigido &c = campos[i];
        const QByteArrayView t = linha.sliced(c.inicio - 1, c.tamanho);
        bool bom = false;
        switch (c.tipo) {
        case CampoExigido::Valor:
            bom = digitos(t) || (t.startsWith('-') && digitos(t.sliced(1)));
            break;
        case CampoExigido::Digitos:
            bom = digitos(t);
            break;
        case CampoExigido::DataOuBrancos:
            bom = digitos(t) || t.toByteArray().trimmed().isEmpty();
            break;
        }
        if (!bom)
            return QStringLiteral("%1 (posições %2 a %3) não é %4: \"%5\"")
                .arg(QString::fromUtf8(c.nome))
                .arg(c.inicio)
                .arg(c.inicio + c.tamanho - 1)
                .arg(c.tipo == CampoExigido::Valor ? QStringLiteral("um valor") : QStringLiteral("um número"))
                .arg(DeAnsi(t.toByteArray()));
    }
    return QString();
}

void LinhaIlegivel(GeraArquivoTXT &run, const LeitorArquivoAnterior &leitor, const QString &defeito)
{
    run.Interrompe(QStringLiteral("Erro"),
                   QStringLiteral("Erro ao importar arquivo. O arquivo %1 do diretório dos Arquivos Auxiliares não pode "
                                  "ser lido na linha %2: %3.")
                       .arg(leitor.nome())
                       .arg(leitor.numeroLinha())
                       .arg(defeito));
}

bool LeitorArquivoAnterior::enche()
{
    if (m_inicio > 0) {
        m_buffer.remove(0, m_inicio);
        m_busca -= m_inicio;
        m_inicio = 0;
    }
    const qsizetype antes = m_buffer.size();
    m_buffer.resize(antes + kBloco);
    const qint64 lidos = m_arquivo.read(m_buffer.data() + antes, kBloco);
    m_buffer.resize(antes + qMax<qint64>(lidos, 0));
    if (lidos < 0)
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1 do diretório dos Arquivos Auxiliares: %2")
                              .arg(m_nome, TextoErroArquivo(m_arquivo)));
    if (lidos == 0)
        m_fim = true;
    return lidos > 0;
}

bool LeitorArquivoAnterior::proxima(QByteArray &linha)
{
    QByteArrayView v;
    if (!proxima(v))
        return false;
    linha = v.toByteArray();
    return true;
}

bool LeitorArquivoAnterior::proxima(QByteArrayView &linha)
{
    for (;;) {
        const char *d = m_buffer.constData();
        const qsizetype n = m_buffer.size();
        // The first CR or LF: the first LF, or a CR before it.
        const char *lf = static_cast<const char *>(std::memchr(d + m_busca, '\n', size_t(n - m_busca)));
        const qsizetype ate = lf ? lf - d : n;
        const char *cr = static_cast<const char *>(std::memchr(d + m_busca, '\r', size_t(ate - m_busca)));
        const qsizetype i = cr ? cr - d : ate;
        if (i < n) {
            // A CR at the end of what was read may be the first half of a CR LF.
            if (d[i] == '\r' && i + 1 == n && !m_fim) {
                m_busca = i;
                enche();
                continue;
            }
            linha = QByteArrayView(d + m_inicio, i - m_inicio);
            qsizetype seguinte = i + 1;
            if (d[i] == '\r' && seguinte < n && d[seguinte] == '\n')
                ++seguinte;
            m_inicio = m_busca = seguinte;
            ++m_linha;
            return true;
        }
        if (m_fim) {
            if (m_inicio >= n)
                return false;
            linha = QByteArrayView(d + m_inicio, n - m_inicio);
            m_inicio = m_busca = n;
            ++m_linha;
            return true;
        }
        m_busca = n;
        enche();
    }
}

namespace {

// ---- BREC_ANT, REC_ANT, BVER_ANT: one record per detail line of the previous file.

enum class Modo {
    Codigo, // numeric code of the width
    Texto,  // fixed text of the width
    Igual,  // the characters as they are: a short line gives a short field
};

// A field of the record written: as the file is read (the kind, the width, the source it
// names: the previous file's own field) and where it comes from in the previous line.
struct CampoAnterior {
    Modo modo;
    int inicio; // 1-based position in the input line; the width's characters are taken
    CampoSiapc campo;
};

struct CopiaAnterior {
    const char *entrada; // the previous file read
    int corte;           // a line is cut to this many characters first
    QList<CampoAnterior> campos;
    int minimo;                    // a detail line reaches the last field taken
    QList<CampoExigido> exigidos;  // the amounts, which must be amounts
    LayoutSiapc layout() const
    {
        QList<CampoSiapc> r;
        for (const CampoAnterior &c : campos)
            r.append(c.campo);
        return LayoutSiapc(r);
    }
};

using enum CampoExigido::Tipo;

// The thirteen-character amounts of a line, `quantos` of them from `inicio`.
QList<CampoExigido> valores(int inicio, int quantos, const char *const nomes[])
{
    QList<CampoExigido> r;
    for (int i = 0; i < quantos; ++i)
        r.append({Valor, inicio + 13 * i, 13, nomes[i]});
    return r;
}
const char *const kValoresBalRec[] = {"o orçamento inicial", "o valor arrecadado"};
const char *const kMeses[] = {"o valor de janeiro", "o valor de fevereiro", "o valor de março",  "o valor de abril",
                              "o valor de maio",    "o valor de junho",     "o valor de julho",  "o valor de agosto",
                              "o valor de setembro", "o valor de outubro",  "o valor de novembro", "o valor de dezembro"};
const char *const kSaldos[] = {"o saldo anterior devedor", "o saldo anterior credor", "o débito",
                               "o crédito",                "o saldo atual devedor",   "o saldo atual credor"};

using enum Modo;

// The fields `primeiro` to `ultimo` (0-based) of the previous file's layout, each copied
// from its own position there, the same way.
QList<CampoAnterior> copia(const LayoutSiapc &entrada, int primeiro, int ultimo, Modo modo = Igual)
{
    QList<CampoAnterior> r;
    int inicio = 1;
    for (int i = 0; i <= ultimo; ++i) {
        const CampoSiapc &c = entrada.campos().at(i);
        if (i >= primeiro)
            r.append({modo, inicio, c});
        inicio += c.largura;
    }
    return r;
}

// BREC_ANT.TXT, 230 characters, from BAL_REC (the updated budget is left out).
const CopiaAnterior &BrecAnt()
{
    static const CopiaAnterior c{
        "BAL_REC.TXT", 230,
        copia(LayoutArquivoSiapc("BAL_REC.txt"), 0, 1, Codigo)   // revenue code, court revenue type
            + copia(LayoutArquivoSiapc("BAL_REC.txt"), 2, 3)     // initial budget, amount collected
            + copia(LayoutArquivoSiapc("BAL_REC.txt"), 4, 4, Codigo) // resource
            + copia(LayoutArquivoSiapc("BAL_REC.txt"), 5, 5, Texto)  // name
            + copia(LayoutArquivoSiapc("BAL_REC.txt"), 6, 8),        // type, level, deduction class
        230, valores(25, 2, kValoresBalRec)};
    return c;
}

// REC_ANT.txt, 187 characters, from RECEITA (the bimesters' forecasts are left out).
const CopiaAnterior &RecAnt()
{
    static const CopiaAnterior c{
        "RECEITA.TXT", 259,
        copia(LayoutArquivoSiapc("RECEITA.txt"), 0, 1, Codigo)       // revenue code, court revenue type
            + copia(LayoutArquivoSiapc("RECEITA.txt"), 2, 13)        // January to December
            + copia(LayoutArquivoSiapc("RECEITA.txt"), 20, 20)       // deduction class
            + copia(LayoutArquivoSiapc("RECEITA.txt"), 21, 21, Codigo), // resource
        259, valores(25, 12, kMeses)};
    return c;
}

// BVER_ANT.txt, 260 characters, from BAL_VER: input 1-256 with the two codes normalised
// (the title not padded), then input 253-255 once more and the financial indicator of 257
// (the resource is left out).
const CopiaAnterior &BverAnt()
{
    static const CopiaAnterior c{
        "BAL_VER.TXT", 259,
        copia(LayoutArquivoSiapc("BAL_VER.txt"), 0, 1, Modo::Codigo) // account, budget unit
            + copia(LayoutArquivoSiapc("BAL_VER.txt"), 2, 13)        // balances ... group
            // the level's second digit, the filler and the posting flag again
            + QList<CampoAnterior>{{Igual, 253, {TipoCampo::Texto, 3, "NIVEL,LANCAMENTO"}}}
            + copia(LayoutArquivoSiapc("BAL_VER.txt"), 14, 14),      // financial indicator
        257, valores(25, 6, kSaldos)};
    return c;
}

QString campo(const QString &linha, const CampoAnterior &c)
{
    const QString t = linha.mid(c.inicio - 1, c.campo.largura);
    switch (c.modo) {
    case Codigo:
        return CampoCodigo(t, c.campo.largura);
    case Texto:
        return CampoTexto(t, c.campo.largura);
    case Igual:
        break;
    }
    return t;
}

// The header line is skipped, the trailer (the last line) is dropped, every other line
// gives one record; the trailer counts the records written. A line that cannot be read
// (too short, an amount that is not one) ends the run naming it.
void copiaAnterior(GeraArquivoTXT &run, const CopiaAnterior &c)
{
    run.IniciaArquivo();
    LeitorArquivoAnterior leitor(run.Ctx().CaminhoTXTAnt, QString::fromLatin1(c.entrada));
    if (leitor.vazio()) {
        run.DefineStatusFinal(EstadoArquivo::Vazio);
    } else {
        run.MarcaExportado();
        QByteArray linha;
        bool cabecalho = true;
        while (leitor.proxima(linha)) {
            if (cabecalho) {
                cabecalho = false;
                continue;
            }
            if (FinalizadorDe(leitor, linha))
                break;
            if (const QString defeito = DefeitoLinha(linha, c.minimo, c.exigidos.constData(), int(c.exigidos.size()));
                !defeito.isEmpty())
                LinhaIlegivel(run, leitor, defeito);
            const QString texto = DeAnsi(linha.left(c.corte));
            QString registro;
            for (const CampoAnterior &f : c.campos)
                registro += campo(texto, f);
            try {
                run.GravaRegistro(registro);
            } catch (const ErroArquivo &e) {
                // A write that failed (a full disk) is no user's cancel: its own message.
                run.Interrompe(QStringLiteral("Erro"), kErroImportar + QLatin1Char(' ') + e.mensagem());
            }
        }
    }
    run.FinalizaArquivo();
}

// ---- BRUB_ANT.

// BRUB_ANT.txt, 238 characters: the previous year's totals by classification.
const LayoutSiapc kBrubAnt = [] {
    using enum TipoCampo;
    return LayoutSiapc{
        {Codigo, 2, "ORGAO"},
        {Codigo, 2, "UNIDADE"},
        {Codigo, 2, "FUNCAO"},
        {Codigo, 3, "SUBFUNCAO"},
        {Codigo, 4, "PROGRAMA"},
        {Zeros, 3},
        {Codigo, 5, "PROJATIV"},
        {Codigo, 15, "CATEC"},
        {Codigo, 4, "RECURSO"},
        {ValorComSinal, 11, "EMPANTBIM1"},
        {ValorComSinal, 11, "EMPANTBIM2"},
        {ValorComSinal, 11, "EMPANTBIM3"},
        {ValorComSinal, 11, "EMPANTBIM4"},
        {ValorComSinal, 11, "EMPANTBIM5"},
        {ValorComSinal, 11, "EMPANTBIM6"},
        {ValorComSinal, 11, "LIQANTBIM1"},
        {ValorComSinal, 11, "LIQANTBIM2"},
        {ValorComSinal, 11, "LIQANTBIM3"},
        {ValorComSinal, 11, "LIQANTBIM4"},
        {ValorComSinal, 11, "LIQANTBIM5"},
        {ValorComSinal, 11, "LIQANTBIM6"},
        {ValorComSinal, 11, "PAGOANTBIM1"},
        {ValorComSinal, 11, "PAGOANTBIM2"},
        {ValorComSinal, 11, "PAGOANTBIM3"},
        {ValorComSinal, 11, "PAGOANTBIM4"},
        {ValorComSinal, 11, "PAGOANTBIM5"},
        {ValorComSinal, 11, "PAGOANTBIM6"},
    };
}();

// The amount columns of a phase: EMPANTBIM, LIQANTBIM, PAGOANTBIM, bimesters 1 to 6.
enum Fase { Empenhos, Liquidacoes, Pagamentos };
const char *const kColunasFase[] = {"EMPANTBIM", "LIQANTBIM", "PAGOANTBIM"};
const char *const kColunasClassificacao[] = {"ORGAO",    "UNIDADE",  "FUNCAO", "SUBFUNCAO",
                                             "PROGRAMA", "PROJATIV", "CATEC",  "RECURSO"};
constexpr int kTextos = 8;

// A classification as the file's bytes (the five bytes Windows-1252 leaves unassigned
// are "?", as every text the program writes), each without its trailing blanks, and its
// eighteen amounts in hundredths: [fase * 6 + bimestre - 1].
using Classificacao = std::array<QByteArray, kTextos>;
using Valores = std::array<qint64, 18>;

// The order the court's file has always had: the classifications as Firebird grouped and
// ordered them ("group by ORGAO, ... RECURSO order by ORGAO, ... RECURSO") when they were
// summed in the database. Each is a WIN1252 VARCHAR of the default collation: trailing
// blanks do not count (texts equal but for them are one group), and a text sorts by its
// bytes, unsigned, padded with zero bytes to the column's width (so a text comes before
// its own continuations: "1 " is "1", before "1" followed by a control character). Two
// texts that differ only by trailing zero bytes share one sort key, and Firebird put their
// groups in no set order; here the shorter comes first. No text is null or short: a
// commitment's first line reaches its amount (66-77 at least) or ends the run.
int comparaTexto(const QByteArray &a, const QByteArray &b)
{
    const qsizetype n = qMax(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const uchar x = i < a.size() ? uchar(a[i]) : 0;
        const uchar y = i < b.size() ? uchar(b[i]) : 0;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
struct MenorClassificacao {
    bool operator()(const Classificacao &a, const Classificacao &b) const
    {
        for (int i = 0; i < kTextos; ++i)
            if (const int c = comparaTexto(a[i], b[i]))
                return c < 0;
        return false;
    }
};
using Totais = std::map<Classificacao, Valores, MenorClassificacao>;

// A field of a line as QString::mid gave it when the line was read as text: what of the
// `n` bytes at `pos` the line has (nothing past its end). One byte is one character.
QByteArrayView campo(QByteArrayView linha, qsizetype pos, qsizetype n)
{
    if (pos >= linha.size())
        return {};
    return linha.sliced(pos, qMin(n, linha.size() - pos));
}

// A text of the classification: the bytes as the program writes them back (the five
// bytes Windows-1252 leaves unassigned become "?"), without their trailing blanks. Once
// per commitment, not per line.
QByteArray textoClassificacao(QByteArrayView bytes)
{
    return ParaAnsi(DeAnsi(SemBrancosFinais(bytes).toByteArray()));
}

// The previous year's totals, kept in memory while the three files are read: each
// commitment of the previous year joins the classification of its first line, and its
// lines, settlements and payments add to that classification's amounts. Nothing is
// written to the database: another run at the same time has its own.
class TotaisBrubAnt {
public:
    // The amounts the commitment adds to; null when EMPENHO.TXT did not give it.
    Valores *doEmpenho(QByteArrayView chave) const
    {
        // A key over the bytes where they are: no copy per line.
        return m_empenhos.value(QByteArray::fromRawData(chave.data(), chave.size()), nullptr);
    }
    // A commitment read for the first time, with its classification.
    Valores &inclui(QByteArrayView chave, const Classificacao &classificacao)
    {
        Valores &v = m_totais.try_emplace(classificacao, Valores{}).first->second;
        m_empenhos.insert(chave.toByteArray(), &v);
        return v;
    }
    const Totais &totais() const { return m_totais; }

private:
    Totais m_totais;
    QHash<QByteArray, Valores *> m_empenhos; // a map's elements stay where they are
};

// The totals as a cursor the layout reads, in their order: the eight texts, then
// EMPANTBIM1 ... PAGOANTBIM6 as amounts of two decimals.
class LeituraTotais : public fb::Leitura {
public:
    explicit LeituraTotais(const Totais &totais) : m_totais(totais), m_atual(totais.begin())
    {
        nome = QStringLiteral("BRUB_ANT");
        QStringList nomes;
        for (const char *c : kColunasClassificacao)
            nomes << QString::fromLatin1(c);
        for (const char *f : kColunasFase)
            for (int b = 1; b <= 6; ++b)
                nomes << QString::fromLatin1(f) + QString::number(b);
        defineColunas(nomes);
    }
    bool ativa() const override { return true; }
    bool fim() const override { return m_atual == m_totais.end(); }
    bool vazia() const override { return m_totais.empty(); }
    void proxima() override { ++m_atual; }
    fb::ColunaBruta bruta(int i) const override
    {
        fb::ColunaBruta c;
        if (fim() || i < 0 || i >= kTextos + 18) {
            c.tipo = fb::ColunaBruta::Nula;
        } else if (i < kTextos) {
            const QByteArray &t = m_atual->first[size_t(i)];
            c.tipo = fb::ColunaBruta::Texto;
            c.bytes = t.constData();
            c.tamanho = int(t.size());
        } else {
            c.tipo = fb::ColunaBruta::Inteiro;
            c.inteiro = m_atual->second[size_t(i - kTextos)];
            c.escala = 2;
        }
        return c;
    }

protected:
    QVariant celula(int i) const override
    {
        if (i < kTextos)
            return DeAnsi(m_atual->first[size_t(i)]);
        return QVariant::fromValue(Decimal(m_atual->second[size_t(i - kTextos)], 2));
    }

private:
    const Totais &m_totais;
    Totais::const_iterator m_atual;
};

bool soDigitos(QByteArrayView t)
{
    for (const char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// Digits only (at most 11 here): their value.
qint64 numero(QByteArrayView digitos)
{
    qint64 v = 0;
    for (const char c : digitos)
        v = v * 10 + (c - '0');
    return v;
}

// The bimester of a month "01" to "12"; 0 for any other text.
int bimestreDoMes(QByteArrayView mes)
{
    if (mes.size() != 2 || !soDigitos(mes))
        return 0;
    const qint64 m = numero(mes);
    return m >= 1 && m <= 12 ? int(m + 1) / 2 : 0;
}

// The amount of a line in hundredths: units and hundredths as one decimal number.
// Anything but digits there (blanks, letters, a line cut before them) is not a number.
bool leCentavos(QByteArrayView unidades, QByteArrayView centesimos, qint64 &centavos)
{
    if (unidades.isEmpty() || centesimos.isEmpty() || !soDigitos(unidades) || !soDigitos(centesimos))
        return false;
    centavos = numero(unidades) * 100 + numero(centesimos) * (centesimos.size() == 1 ? 10 : 1);
    return true;
}

// "+" adds, any other sign subtracts; false when the total would leave the 64 bits the
// database's sums had (it refused such a sum).
bool soma(qint64 &total, qint64 centavos, QByteArrayView sinal)
{
    return sinal == "+" ? !__builtin_add_overflow(total, centavos, &total)
                        : !__builtin_sub_overflow(total, centavos, &total);
}

// Where the commitment key and the element stand, by PARAM_RUBZEROS. The commitments file
// puts the setting's characters before the element in its 15-character field at 22, so
// the element starts after them ("0": 23, "000": 25, "00": 24). The year of a commitment
// is always at 48-51, after the key's three zeros.
struct PosicoesBrub {
    int chaveEmpenho, tamanhoChave, elemento, chaveMovimento;
};
PosicoesBrub posicoesBrub(const QString &paramRubZeros)
{
    const int elemento = 22 + int(qMin<qsizetype>(paramRubZeros.size(), 9));
    if (paramRubZeros == QLatin1String("000"))
        return {45, 13, elemento, 1};
    return {48, 10, elemento, 4};
}

// The classification of a line of EMPENHO.TXT: organ, unit, function, subfunction,
// programme, the action's last four characters, the element's six followed by eight
// zeros, the resource.
Classificacao classificacaoDoEmpenho(QByteArrayView l, const PosicoesBrub &pos)
{
    return {textoClassificacao(campo(l, 0, 2)),  textoClassificacao(campo(l, 2, 2)),
            textoClassificacao(campo(l, 4, 2)),  textoClassificacao(campo(l, 6, 3)),
            textoClassificacao(campo(l, 9, 4)),  textoClassificacao(campo(l, 17, 4)),
            textoClassificacao(campo(l, pos.elemento - 1, 6).toByteArray() + "00000000"),
            textoClassificacao(campo(l, 36, 4))};
}

// The detail lines of a previous file, when it has any byte, each checked against
// `exigidos` (a line that cannot be read ends the run naming it) and given to `porLinha`
// with the reader. The trailer is the last line only. A missing or unreadable file ends
// the run with the message that names it, as for every other previous file.
template<typename F>
void leFase(GeraArquivoTXT &run, const QString &nome, int minimo, const QList<CampoExigido> &exigidos, F &&porLinha)
{
    LeitorArquivoAnterior leitor(run.Ctx().CaminhoTXTAnt, nome);
    if (leitor.vazio())
        return;
    run.MarcaExportado();
    QByteArrayView bytes;
    QByteArray candidato; // a line read as the trailer, kept while the rest is looked at
    bool cabecalho = true;
    qint64 lidas = 0;
    while (leitor.proxima(bytes)) {
        if (++lidas % 500 == 0)
            run.Painel().ProgressoArquivo(lidas, 0);
        if (cabecalho) {
            cabecalho = false;
            continue;
        }
        if (EhFinalizador(bytes)) {
            candidato = bytes.toByteArray();
            if (leitor.ultimaLinha())
                break;
            bytes = candidato;
        }
        if (const QString defeito = DefeitoLinha(bytes, minimo, exigidos.constData(), int(exigidos.size()));
            !defeito.isEmpty())
            LinhaIlegivel(run, leitor, defeito);
        porLinha(bytes, leitor);
    }
}
} // namespace

const LayoutSiapc &LayoutBRUB_ANT() { return kBrubAnt; }
const LayoutSiapc &LayoutBREC_ANT()
{
    static const LayoutSiapc layout = BrecAnt().layout();
    return layout;
}
const LayoutSiapc &LayoutREC_ANT()
{
    static const LayoutSiapc layout = RecAnt().layout();
    return layout;
}
const LayoutSiapc &LayoutBVER_ANT()
{
    static const LayoutSiapc layout = BverAnt().layout();
    return layout;
}

void GeraArquivoTXT::GeraBREC_ANT()
{
    copiaAnterior(*this, BrecAnt());
}

void GeraArquivoTXT::GeraREC_ANT()
{
    copiaAnterior(*this, RecAnt());
}

void GeraArquivoTXT::GeraBVER_ANT()
{
    copiaAnterior(*this, BverAnt());
}

void GeraArquivoTXT::GeraBRUB_ANT()
{
    IniciaArquivo();
    const QByteArray anoAnterior = QByteArray::number(Ctx().ANO.toInt() - 1);
    const PosicoesBrub pos = posicoesBrub(Ctx().PARAM_RUBZEROS);
    TotaisBrubAnt totais;

    // The commitments of the previous year, each in the classification of its first line;
    // an annulment line adjusts the same commitment.
    const QString excede = QStringLiteral("a soma dos valores passa do limite");
    const QList<CampoExigido> doEmpenho{{Digitos, pos.chaveEmpenho, pos.tamanhoChave, "a chave do empenho"},
                                        {Digitos, 58, 8, "a data do empenho"},
                                        {Digitos, 66, 13, "o valor do empenho"}};
    leFase(*this, QStringLiteral("EMPENHO.TXT"), 79, doEmpenho, [&](QByteArrayView l, LeitorArquivoAnterior &leitor) {
        if (campo(l, 47, 4) != anoAnterior)
            return; // a commitment carried over from an older year
        const QByteArrayView chave = campo(l, pos.chaveEmpenho - 1, pos.tamanhoChave);
        Valores *valores = totais.doEmpenho(chave);
        if (!valores)
            valores = &totais.inclui(chave, classificacaoDoEmpenho(l, pos));
        qint64 valor = 0;
        leCentavos(campo(l, 65, 11), campo(l, 76, 2), valor); // digits, as checked
        if (const int b = bimestreDoMes(campo(l, 59, 2)))
            if (!soma((*valores)[size_t(Empenhos * 6 + b - 1)], valor, campo(l, 78, 1)))
                LinhaIlegivel(*this, leitor, excede);
    });

    // Settlements and payments of those commitments: by bimester in the previous year,
    // to the first bimester when dated in another year.
    for (const Fase fase : {Liquidacoes, Pagamentos}) {
        const QString nome = fase == Liquidacoes ? QStringLiteral("LIQUIDAC.TXT") : QStringLiteral("PAGAMENT.TXT");
        const QList<CampoExigido> doMovimento{{Digitos, pos.chaveMovimento, pos.tamanhoChave, "a chave do empenho"},
                                              {DataOuBrancos, 34, 8, "a data"},
                                              {Digitos, 42, 13, "o valor"}};
        leFase(*this, nome, 55, doMovimento, [&](QByteArrayView l, LeitorArquivoAnterior &leitor) {
            Valores *valores = totais.doEmpenho(campo(l, pos.chaveMovimento - 1, pos.tamanhoChave));
            if (!valores)
                return;
            qint64 valor = 0;
            leCentavos(campo(l, 41, 11), campo(l, 52, 2), valor); // digits, as checked
            const int b = campo(l, 37, 4) == anoAnterior ? bimestreDoMes(campo(l, 35, 2)) : 1;
            if (b && !soma((*valores)[size_t(fase * 6 + b - 1)], valor, campo(l, 54, 1)))
                LinhaIlegivel(*this, leitor, excede);
        });
    }

    LeituraTotais ds(totais.totais());
    GravaConsulta(ds, kBrubAnt);
    FinalizaArquivo();
}
