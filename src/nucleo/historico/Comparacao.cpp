/*
 * Compares two deliveries of export files, record by record, and puts the differences into words
 * or CSV. Compara fills in the periods and runs comparaArquivo for each file on its own thread.
 * There, both sides are reduced to small entries of hashes and line numbers, merged in key order
 * and sorted into equal, changed, removed, included and new movement; only then are the lines that
 * differ read again and split into fields. SomadorArquivo stands apart: fed a file's lines in
 * order, it counts the records and adds up the amount fields.
 */
#include "historico/Comparacao.h"
#include "historico/DescritoresComparacao.h"
#include "historico/EntradasComparacao.h"

#include "texto/CodificacaoAnsi.h"
#include "texto/Decimal.h"
#include "texto/FormatosExibicao.h"
#include "licitacon/ExportacaoLicitacon.h"
#include "siapc/GeraArquivoTXT.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <future>
#include <optional>
#include <stdexcept>
#include <vector>
#include <zlib.h>

namespace historico {

namespace {

using comparacao::Entrada;
using comparacao::EntradasOrdenadas;
using comparacao::Orcamento;
using comparacao::Solta;
using comparacao::antes;

// A file read line by line, plain or gzip-compressed.
class Leitor {
public:
    explicit Leitor(const QString &caminho)
    {
        // zlib hands back a file that is not gzip as it stands, so one reader serves both kinds.
        m_gz = gzopen(QFile::encodeName(caminho).constData(), "rb");
        if (!m_gz)
            throw std::runtime_error(
                QStringLiteral("Não foi possível ler o arquivo %1.").arg(QDir::toNativeSeparators(caminho)).toStdString());
        // The buffer size can only be set before the first read.
        gzbuffer(m_gz, 1 << 17);
    }
    ~Leitor() { gzclose(m_gz); }
    Leitor(const Leitor &) = delete;
    Leitor &operator=(const Leitor &) = delete;

    // The next line without its CR LF; false at the end.
    bool linha(QByteArray &saida)
    {
        saida.resize(0); // keeps its capacity: no allocation a line
        for (;;) {
            // Runs once the buffer is used up. With nothing gathered it is the end of the file;
            // with a piece already in `saida`, that piece is the last line, which had no line
            // feed.
            if (m_pos == m_fim && !enche()) {
                if (saida.isEmpty() && !m_leuParcial)
                    return false;
                break;
            }
            const char *ini = m_buf.data() + m_pos;
            const char *nl = static_cast<const char *>(memchr(ini, '\n', size_t(m_fim - m_pos)));
            // The line goes on past the buffer: its first part is kept and the loop refills. A
            // line may thus span several buffers.
            if (!nl) {
                saida.append(ini, m_fim - m_pos);
                m_pos = m_fim;
                m_leuParcial = true;
                continue;
            }
            saida.append(ini, nl - ini + 1);
            m_pos += (nl - ini) + 1;
            break;
        }
        m_leuParcial = false;
        // A blank line comes out empty but still returns true, so the callers' line counts keep
        // matching the file.
        while (saida.endsWith('\n') || saida.endsWith('\r'))
            saida.chop(1);
        return true;
    }

private:
    bool enche()
    {
        if (m_buf.empty())
            m_buf.resize(1 << 17);
        // A damaged copy ends where it can no longer be read, as a short one.
        const int n = gzread(m_gz, m_buf.data(), unsigned(m_buf.size()));
        m_pos = 0;
        // gzread gives -1 on an error; held at 0, the buffer counts as empty and `linha` ends as
        // at the end of the file.
        m_fim = qMax(n, 0);
        return n > 0;
    }

    gzFile m_gz = nullptr;
    std::vector<char> m_buf;
    qsizetype m_pos = 0, m_fim = 0;
    bool m_leuParcial = false;
};

// FNV-1a over the bytes, starting from `h`, so that a key of several fields is hashed by passing
// each result on to the next call.
quint64 fnv(quint64 h, QByteArrayView b)
{
    for (const char c : b) {
        h ^= quint8(c);
        h *= 1099511628211ULL;
    }
    return h;
}
constexpr quint64 kFnv = 14695981039346656037ULL;

// One line opened into its fields for display and for field-by-field comparison; made only for the
// records that differ. It keeps a reference to the descriptor, which must outlive it.
class Registro {
public:
    Registro(const Descritor &d, const QByteArray &linha) : m_d(d), m_linha(linha)
    {
        if (!d.siapc)
            m_partes = linha.split('|');
    }
    QByteArray bruto(int campo) const
    {
        const Campo &c = m_d.campos.at(campo);
        if (m_d.siapc)
            return m_linha.mid(c.inicio, c.largura);
        // A line with fewer parts than the descriptor expects gives an empty field, not an error.
        return c.indice < m_partes.size() ? m_partes.at(c.indice) : QByteArray();
    }
    QDate data(int campo) const
    {
        // A descriptor without a date field passes a negative index; the answer is then an invalid
        // date.
        if (campo < 0)
            return {};
        const QByteArray b = bruto(campo).trimmed();
        // Only the first ten characters of a date with slashes are read, so "05/03/2024 10:00"
        // still gives 5 March 2024.
        return m_d.campos.at(campo).tipo == Tipo::DataBarras ? QDate::fromString(QString::fromLatin1(b.left(10)), QStringLiteral("dd/MM/yyyy"))
                                                            : QDate::fromString(QString::fromLatin1(b), QStringLiteral("ddMMyyyy"));
    }
    // As the user reads it.
    QString exibe(int campo) const
    {
        const Campo &c = m_d.campos.at(campo);
        const QByteArray b = bruto(campo);
        switch (c.tipo) {
        case Tipo::Valor: {
            // The digits are hundredths and the sign may sit in a byte of its own, outside the
            // field: "0000012345" with "-" at `sinal` is -123.45. A negative `sinal` means there
            // is no such byte.
            Decimal v(b.trimmed().toLongLong(), 2);
            if (c.sinal >= 0 && m_linha.mid(c.sinal, 1) == "-")
                v = v.negado();
            return FormataValor(v);
        }
        case Tipo::ValorComSinal: {
            const QByteArray t = b.trimmed();
            const bool neg = t.startsWith('-');
            Decimal v((neg ? t.mid(1) : t).toLongLong(), 2);
            return FormataValor(neg ? v.negado() : v);
        }
        case Tipo::ValorLC: {
            bool ok = false;
            const Decimal v = Decimal::deTexto(QString::fromLatin1(b.trimmed()), &ok);
            // What does not parse as a number is shown as it was written, so the user still sees
            // the odd content; dates below do the same.
            return ok ? FormataValor(v) : DeAnsi(b).trimmed();
        }
        case Tipo::Data:
        case Tipo::DataBarras: {
            const QDate d = data(campo);
            return d.isValid() ? FormataData(d) : DeAnsi(b).trimmed();
        }
        case Tipo::Texto:
            break;
        }
        return DeAnsi(b).trimmed();
    }

private:
    const Descritor &m_d;
    QByteArray m_linha;
    QList<QByteArray> m_partes;
};

// The types left out of the comparison when a balance file covers two different periods, and the
// ones SomadorArquivo adds up.
bool ehAmount(Tipo t)
{
    return t == Tipo::Valor || t == Tipo::ValorComSinal || t == Tipo::ValorLC;
}

// Whether a line is a detail record: not the header (the first line), not the trailer.
bool ehDetalhe(const Descritor &d, qint64 linha, const QByteArray &texto)
{
    if (linha == 1 || texto.isEmpty())
        return false;
    return !(d.siapc && texto.startsWith("FINALIZADOR"));
}

// A field's bytes in the line, without a copy (SIAPC: its positions; LICITACON: between "|").
QByteArrayView campoDe(const Descritor &d, const QByteArray &linha, const std::vector<QByteArrayView> &partes, int campo)
{
    // The view points into `linha` and dies with its next change; `entradas` uses it before
    // reading another line.
    const Campo &c = d.campos.at(campo);
    if (d.siapc) {
        // A short line may end before the field starts or in the middle of it: the first case
        // gives an empty view, the second the bytes that are there.
        if (c.inicio >= linha.size())
            return {};
        return QByteArrayView(linha.constData() + c.inicio, qMin<qsizetype>(c.largura, linha.size() - c.inicio));
    }
    return c.indice < qsizetype(partes.size()) ? partes[size_t(c.indice)] : QByteArrayView();
}

// yyyymmdd of a date field (ddmmyyyy, or dd/mm/yyyy), 0 when it is not one.
qint32 dataNumerica(const Descritor &d, int campo, QByteArrayView b)
{
    // Reads `n` digits from position `i`; one character that is not a digit, or missing, makes the
    // whole part -1, which the test below turns into 0.
    const auto dig = [&](qsizetype i, qsizetype n) {
        qint32 v = 0;
        for (qsizetype k = i; k < i + n; ++k) {
            if (k >= b.size() || b[k] < '0' || b[k] > '9')
                return -1;
            v = v * 10 + (b[k] - '0');
        }
        return v;
    };
    const bool barras = d.campos.at(campo).tipo == Tipo::DataBarras;
    // "31/01/2024" is read at 0, 3 and 6, "31012024" at 0, 2 and 4; both give 20240131. Such
    // numbers sort as the dates do, so they can be compared directly with the end of the earlier
    // period.
    const qint32 dia = dig(0, 2), mes = dig(barras ? 3 : 2, 2), ano = dig(barras ? 6 : 4, 4);
    if (dia <= 0 || mes <= 0 || ano <= 0)
        return 0;
    return ano * 10000 + mes * 100 + dia;
}

// Turns each detail record into an entry: one hash to find it (`chave`), one to find it without
// its date (`principal`), one to tell whether it changed (`registro`), with its line number to
// read it again later. The text itself is not kept.
void entradas(const Descritor &d, const QString &caminho, bool comparaValores, qint64 &registros, EntradasOrdenadas &v)
{
    Leitor leitor(caminho);
    QByteArray texto;
    qint64 linha = 0;
    registros = 0;
    std::vector<QByteArrayView> partes;
    while (leitor.linha(texto)) {
        // Every line counts, header and blank ones too: leLinhas counts the same way when it goes
        // back for the text.
        ++linha;
        if (!ehDetalhe(d, linha, texto))
            continue;
        ++registros;
        partes.clear();
        if (!d.siapc) {
            qsizetype inicio = 0;
            // Goes one step past the end so that the last field is closed as well: "A|B|" gives
            // three parts, the last one empty.
            for (qsizetype k = 0; k <= texto.size(); ++k)
                if (k == texto.size() || texto[k] == '|') {
                    partes.emplace_back(texto.constData() + inicio, k - inicio);
                    inicio = k + 1;
                }
        }
        const auto bruto = [&](int campo) { return campoDe(d, texto, partes, campo); };
        Entrada e{};
        e.linha = qint32(linha);
        quint64 k = kFnv, p = kFnv;
        // Without key fields the whole line is its own key: equal lines still pair, while an
        // edited one leaves a loose record on each side.
        if (d.chave.isEmpty()) {
            k = p = fnv(kFnv, texto);
        } else {
            for (int n = 0; n < d.chave.size(); ++n) {
                const int i = d.chave.at(n);
                const QByteArrayView b = bruto(i);
                k = fnv(k, b);
                // The separator keeps the field borders in the hash; without it "1","23" and
                // "12","3" would give the same key.
                k = fnv(k, "\x1f");
                // The date and the key fields from `principal` on stay out of this hash, so a
                // re-dated record keeps it and can be found again.
                if (n < d.principal && i != d.data) {
                    p = fnv(p, b);
                    p = fnv(p, "\x1f");
                }
            }
        }
        e.chave = k;
        e.principal = p;
        // Only compared for equality: the faster hash of the library, each field on its own.
        if (comparaValores) {
            e.registro = qHash(QByteArrayView(texto), 0);
        } else {
            // The amounts are skipped, so two balances that differ only in their values count as
            // equal. Each field's hash seeds the next, which makes the order of the fields matter.
            size_t h = 0;
            for (int i = 0; i < d.campos.size(); ++i)
                if (!ehAmount(d.campos.at(i).tipo))
                    h = qHash(bruto(i), h + 0x9e3779b97f4a7c15ULL);
            e.registro = h;
        }
        // 0 stands for no date field or an unreadable date.
        e.data = d.data >= 0 ? dataNumerica(d, d.data, bruto(d.data)) : 0;
        v.adiciona(e);
    }
}

// The lines `linhas` (sorted) of a file.
QHash<qint64, QByteArray> leLinhas(const QString &caminho, const std::vector<qint64> &linhas)
{
    QHash<qint64, QByteArray> r;
    if (linhas.empty())
        return r;
    Leitor leitor(caminho);
    QByteArray texto;
    qint64 linha = 0;
    size_t i = 0;
    // Stops at the last wanted line instead of reading the file to its end. An unsorted list would
    // stall here, waiting for a line already passed.
    while (i < linhas.size() && leitor.linha(texto)) {
        ++linha;
        if (linha == linhas[i]) {
            r.insert(linha, texto);
            // Steps over repeats of the same number, which would otherwise never match again.
            while (i < linhas.size() && linhas[i] == linha)
                ++i;
        }
    }
    return r;
}

// Builds the key as the user reads it: dates after "de", other parts after their label, except the
// first part of a SIAPC key, which stands bare.
QString chaveExibida(const Descritor &d, const Registro &r)
{
    QStringList partes;
    bool primeiro = true;
    for (int i : d.chave) {
        const Campo &c = d.campos.at(i);
        QString v = r.exibe(i);
        // "0002024000123" becomes "2024/000123".
        if (c.nome == "ANO,NEMPG" && v.size() == 13) // "000", the year, the number
            v = v.mid(3, 4) + QLatin1Char('/') + v.mid(7);
        else if (!primeiro && c.tipo == Tipo::Texto && d.siapc && !v.isEmpty()) {
            // "000045" is shown as "45". The loop leaves one character, so a part made only of
            // zeros ends as "0" and is dropped below.
            while (v.size() > 1 && v.startsWith(QLatin1Char('0')))
                v.remove(0, 1);
            if (v == QLatin1String("0")) // a part of the key the record does not have (no invoice)
                continue;
        }
        if (c.tipo == Tipo::Data || c.tipo == Tipo::DataBarras)
            partes << QStringLiteral("de ") + v;
        else if (primeiro || !d.siapc)
            partes << (d.siapc ? v : c.rotulo + QLatin1Char(' ') + v);
        else
            partes << c.rotulo + QLatin1Char(' ') + v;
        primeiro = false;
    }
    if (partes.isEmpty())
        return QStringLiteral("(linha inteira)");
    return partes.join(QLatin1Char(' '));
}

// Reads the period from the first line of a file. An empty file leaves both dates as they were;
// text that is not a date gives an invalid one, which the comparison takes as unknown.
void periodoDoCabecalho(const QString &caminho, bool siapc, QDate &inicio, QDate &fim)
{
    Leitor leitor(caminho);
    QByteArray cab;
    if (!leitor.linha(cab))
        return;
    if (siapc) {
        inicio = QDate::fromString(QString::fromLatin1(cab.mid(14, 8)), QStringLiteral("ddMMyyyy"));
        fim = QDate::fromString(QString::fromLatin1(cab.mid(22, 8)), QStringLiteral("ddMMyyyy"));
    } else {
        const QList<QByteArray> p = cab.split('|');
        if (p.size() > 2) {
            inicio = QDate::fromString(QString::fromLatin1(p.at(1)), QStringLiteral("dd/MM/yyyy"));
            fim = QDate::fromString(QString::fromLatin1(p.at(2)), QStringLiteral("dd/MM/yyyy"));
        }
    }
}

// Compares one file and appends its summary and differences to `c`. The steps depend on each
// other: read both sides, merge them by key, pair the re-dated records, sort the new ones left
// over, and last read the text of what differs. An empty path means that side lacks the file, and
// its records then all stand alone.
void comparaArquivo(const Descritor &d, const QString &ca, const QString &cn, Comparacao &c, Orcamento &orcamento,
                    qint64 bloco)
{
    ResumoArquivo resumo;
    resumo.arquivo = d.arquivo;
    resumo.faltaAnterior = ca.isEmpty();
    resumo.faltaNovo = cn.isEmpty();
    // Positions at the end of different periods differ in their amounts by nature.
    const bool mesmoPeriodo = c.anterior.inicio == c.nova.inicio && c.anterior.fim == c.nova.fim;
    // Only balance files lose their amounts, and only when the periods differ; two deliveries of
    // the same period are compared in full.
    resumo.saldos = d.saldos && !mesmoPeriodo;
    const bool comparaValores = !resumo.saldos;
    const bool periodoPosterior = c.anterior.fim.isValid() && c.nova.fim.isValid() && c.nova.fim > c.anterior.fim;
    // Declared outside the block below because the reading thread fills `sa` by reference and the
    // merge goes through both afterwards.
    EntradasOrdenadas sa(orcamento, bloco), sn(orcamento, bloco);
    {
        // The two sides read at once: the big files take most of the time.
        auto anterior = std::async(std::launch::async, [&] {
            if (!ca.isEmpty())
                entradas(d, ca, comparaValores, resumo.registrosAnterior, sa);
            // Called for an absent file too, so that the merge can ask either side for its first
            // entry.
            sa.termina();
        });
        if (!cn.isEmpty())
            entradas(d, cn, comparaValores, resumo.registrosNovo, sn);
        sn.termina();
        // Waits for the other thread and throws again what it threw. If the new side fails first,
        // the future's destructor still waits, so nothing the thread refers to goes away under it.
        anterior.get();
    }
    // The same yyyymmdd form as Entrada::data; 0 when the earlier period is unknown, which turns
    // off the date test in `classifica`.
    const qint32 fimAnterior = c.anterior.fim.isValid()
                                   ? c.anterior.fim.year() * 10000 + c.anterior.fim.month() * 100 + c.anterior.fim.day()
                                   : 0;

    struct Par { qint32 a = 0, n = 0; };
    // Pairs that probably changed; the field comparison further down has the last word and may
    // still count one as equal.
    std::vector<Par> alterados;
    std::vector<Solta> soAnterior, soNova, incluidos;
    // A record whose dated key changed (a commitment re-dated) is the same record found
    // again by the rest of its key: the new side's loose records wait for the end.
    const bool redatado = d.dataNaChave || d.principal < d.chave.size();
    // With the earlier period ending on 20240229, a record dated 20240305 is new movement, while
    // one dated 20240215 belonged to a period already delivered and is reported. A date read as 0
    // is reported too.
    const auto classifica = [&](const Solta &e) {
        // An undated record that appears in a later period's delivery (an account first
        // moved in March, the bidders of a tender opened in August) cannot be told from
        // new movement: counted as such.
        if ((d.data >= 0 && fimAnterior && e.data > fimAnterior) || (d.data < 0 && periodoPosterior))
            ++resumo.movimentoNovo;
        else
            incluidos.push_back(e);
    };
    // When re-dating is possible, nothing is decided yet: a record called new here might be the
    // match of an old one the merge has not reached.
    const auto soltaNova = [&](const Entrada &e) {
        const Solta s{e.principal, e.linha, e.data};
        if (redatado)
            soNova.push_back(s);
        else
            classifica(s);
    };
    // Both sides in the order of their keys, a key's records together.
    Entrada ea{}, en{};
    bool temA = sa.proxima(ea), temN = sn.proxima(en);
    std::vector<Entrada> ga, gn;
    while (temA || temN) {
        // The side with the smaller key moves on alone, since the other has already passed the
        // place where that key would be. The order is that of the hashes, not of the file, hence
        // the sort at the end.
        if (!temN || (temA && ea.chave < en.chave)) {
            soAnterior.push_back({ea.principal, ea.linha, ea.data});
            temA = sa.proxima(ea);
        } else if (!temA || en.chave < ea.chave) {
            soltaNova(en);
            temN = sn.proxima(en);
        } else {
            // Records of one key (two settlements of one number): the equal ones pair
            // first, whatever their order; the rest in the order of the files.
            const quint64 k = ea.chave;
            // Both groups are gathered whole before pairing, because equal records need not stand
            // in the same order. The loops leave `ea` and `en` on the first entry of the next key.
            ga.clear();
            gn.clear();
            while (temA && ea.chave == k) {
                ga.push_back(ea);
                temA = sa.proxima(ea);
            }
            while (temN && en.chave == k) {
                gn.push_back(en);
                temN = sn.proxima(en);
            }
            // With contents X, Y on the old side and Y, Z on the new, Y pairs with Y as equal and
            // X is then set against Z as changed. Pairing by position alone would report two
            // changes.
            std::vector<bool> usadoA(ga.size()), usadoN(gn.size());
            for (size_t x = 0; x < ga.size(); ++x)
                for (size_t y = 0; y < gn.size(); ++y)
                    if (!usadoN[y] && ga[x].registro == gn[y].registro) {
                        usadoA[x] = usadoN[y] = true;
                        ++resumo.iguais;
                        break;
                    }
            size_t y = 0;
            for (size_t x = 0; x < ga.size(); ++x) {
                if (usadoA[x])
                    continue;
                // `y` never goes back, so the leftovers of both sides pair in order and each new
                // record is used once.
                while (y < gn.size() && usadoN[y])
                    ++y;
                if (y < gn.size()) {
                    alterados.push_back({ga[x].linha, gn[y].linha});
                    usadoN[y] = true;
                } else {
                    // The old side had more records under this key than the new one: the surplus
                    // is loose.
                    soAnterior.push_back({ga[x].principal, ga[x].linha, ga[x].data});
                }
            }
            for (size_t z = 0; z < gn.size(); ++z)
                if (!usadoN[z])
                    soltaNova(gn[z]);
        }
    }
    if (redatado && !soAnterior.empty() && !soNova.empty()) {
        // Holds pointers into `soAnterior`, which must not change until the pairing is over; that
        // is why the paired ones are erased only afterwards.
        QHash<quint64, QList<const Solta *>> porPrincipal;
        for (const Solta &e : soAnterior)
            porPrincipal[e.principal].append(&e);
        std::vector<Solta> restaNova;
        QSet<qint32> pareadas;
        for (const Solta &e : soNova) {
            auto it = porPrincipal.find(e.principal);
            if (it != porPrincipal.end() && !it->isEmpty()) {
                // Taken off the list, so one old record answers for one new record even when
                // several share the same `principal`.
                const Solta *a = it->takeFirst();
                alterados.push_back({a->linha, e.linha});
                // The line number identifies an old record within its file, unlike the hash, which
                // several may share.
                pareadas.insert(a->linha);
            } else {
                restaNova.push_back(e);
            }
        }
        soNova.swap(restaNova);
        std::erase_if(soAnterior, [&](const Solta &e) { return pareadas.contains(e.linha); });
    }
    // Whatever found no partner, or never had one to look for, is now sorted into new movement or
    // included.
    for (const Solta &e : soNova)
        classifica(e);

    // The entries hold no text, so the lines to show are gathered by number and each file is read
    // a second time for them alone.
    std::vector<qint64> la, ln;
    for (const Par &p : alterados)
        la.push_back(p.a), ln.push_back(p.n);
    for (const Solta &e : soAnterior)
        la.push_back(e.linha);
    for (const Solta &e : incluidos)
        ln.push_back(e.linha);
    // leLinhas walks the file forward and needs its numbers in ascending order.
    std::sort(la.begin(), la.end());
    std::sort(ln.begin(), ln.end());
    const QHash<qint64, QByteArray> linhasA = ca.isEmpty() ? QHash<qint64, QByteArray>() : leLinhas(ca, la);
    const QHash<qint64, QByteArray> linhasN = cn.isEmpty() ? QHash<qint64, QByteArray>() : leLinhas(cn, ln);

    QList<DiferencaRegistro> lista;
    for (const Par &p : alterados) {
        const Registro ra(d, linhasA.value(p.a)), rn(d, linhasN.value(p.n));
        DiferencaRegistro dif;
        dif.arquivo = d.arquivo;
        dif.situacao = Situacao::Alterado;
        dif.chave = chaveExibida(d, ra);
        dif.linhaAnterior = p.a;
        dif.linhaNova = p.n;
        for (int k = 0; k < d.campos.size(); ++k) {
            // Skipped here as in the hash; otherwise a balance reported for another field would
            // list its amounts as changes too.
            if (!comparaValores && ehAmount(d.campos.at(k).tipo))
                continue;
            const QString va2 = ra.exibe(k), vn2 = rn.exibe(k);
            // The raw bytes decide, so "007" against "7" is a change. For SIAPC a sign byte lies
            // outside the field: the same digits with "+" and "-" have equal bytes, and only the
            // displayed values tell them apart.
            const bool difere = d.siapc ? (ra.bruto(k) != rn.bruto(k)
                                           || (d.campos.at(k).sinal >= 0 && va2 != vn2))
                                        : ra.bruto(k) != rn.bruto(k);
            if (difere)
                dif.campos.append({d.campos.at(k).rotulo, va2, vn2});
        }
        // A pair with no field to show moves to the equal count, so the summary agrees with the
        // list.
        if (dif.campos.isEmpty()) {
            ++resumo.iguais; // a difference only in bytes no field holds (fillers)
            continue;
        }
        ++resumo.alterados;
        lista.append(dif);
    }
    for (const Solta &e : soAnterior) {
        const Registro r(d, linhasA.value(e.linha));
        DiferencaRegistro dif;
        dif.arquivo = d.arquivo;
        dif.situacao = Situacao::Excluido;
        dif.chave = chaveExibida(d, r);
        dif.linhaAnterior = e.linha;
        ++resumo.excluidos;
        lista.append(dif);
    }
    for (const Solta &e : incluidos) {
        const Registro r(d, linhasN.value(e.linha));
        DiferencaRegistro dif;
        dif.arquivo = d.arquivo;
        dif.situacao = Situacao::Incluido;
        dif.chave = chaveExibida(d, r);
        dif.linhaNova = e.linha;
        ++resumo.incluidos;
        lista.append(dif);
    }
    for (DiferencaRegistro &dif : lista) {
        dif.descricao = d.substantivo + QLatin1Char(' ') + dif.chave;
        dif.feminino = d.feminino;
    }
    // Puts the list back in file order. An included record has no old line and is placed by its
    // new one; on a tie the stable sort keeps changed before removed before included.
    std::stable_sort(lista.begin(), lista.end(), [](const DiferencaRegistro &a, const DiferencaRegistro &b) {
        const qint64 x = a.linhaAnterior ? a.linhaAnterior : a.linhaNova;
        const qint64 y = b.linhaAnterior ? b.linhaAnterior : b.linhaNova;
        return x < y;
    });
    c.diferencas += lista;
    c.arquivos.append(resumo);
}

// Finds a file whatever the case of its name. The suffix is the outer loop, so a plain file wins
// over its ".gz" copy; an empty string means neither is there.
QString caminhoNaPasta(const QString &pasta, const QString &arquivo)
{
    const QDir dir(pasta);
    const QStringList nomes = dir.entryList(QDir::Files);
    for (const QString &sufixo : {QString(), QStringLiteral(".gz")})
        for (const QString &n : nomes)
            if (n.compare(arquivo + sufixo, Qt::CaseInsensitive) == 0)
                return dir.filePath(n);
    return QString();
}

} // namespace

// `somas` runs parallel to the descriptor's fields, with a zero for those that are not amounts, so
// one index serves both.
struct SomadorArquivo::Dados {
    std::optional<Descritor> d;
    QList<Decimal> somas;
};

SomadorArquivo::SomadorArquivo(const QString &familia, const QString &arquivo) : m_d(new Dados)
{
    m_d->d = familia == QLatin1String("LICITACON") ? DescritorLicitacon(arquivo) : DescritorSiapc(arquivo);
    // A file without a descriptor gets no sums; its records are still counted.
    if (m_d->d)
        for (int i = 0; i < m_d->d->campos.size(); ++i)
            m_d->somas.append(Decimal(0, 2));
}

SomadorArquivo::~SomadorArquivo()
{
    delete m_d;
}

// Must be given every line from the header on, in order: the first call is taken for the header
// and left out of the count.
void SomadorArquivo::linha(QByteArrayView texto)
{
    ++m_linha;
    const bool detalhe = m_linha > 1 && !texto.isEmpty() && !texto.startsWith("FINALIZADOR");
    if (!detalhe)
        return;
    // Counted before the descriptor is looked at, so the count does not depend on knowing the
    // fields.
    ++m_registros;
    if (!m_d->d)
        return;
    const Descritor &d = *m_d->d;
    std::vector<QByteArrayView> partes;
    if (!d.siapc) {
        qsizetype inicio = 0;
        for (qsizetype k = 0; k <= texto.size(); ++k)
            if (k == texto.size() || texto[k] == '|') {
                partes.emplace_back(texto.data() + inicio, k - inicio);
                inicio = k + 1;
            }
    }
    for (int i = 0; i < d.campos.size(); ++i) {
        const Campo &c = d.campos.at(i);
        if (!ehAmount(c.tipo))
            continue;
        QByteArrayView b;
        if (d.siapc) {
            if (c.inicio >= texto.size())
                continue;
            b = texto.sliced(c.inicio, qMin<qsizetype>(c.largura, texto.size() - c.inicio));
        } else if (c.indice < qsizetype(partes.size())) {
            b = partes[size_t(c.indice)];
        }
        b = b.trimmed();
        if (b.isEmpty())
            continue;
        Decimal v;
        if (c.tipo == Tipo::ValorLC) {
            bool ok = false;
            v = Decimal::deTexto(QString::fromLatin1(b), &ok);
            // Text that is not a number adds nothing to the sum.
            if (!ok)
                continue;
        } else {
            // Digits in hundredths; the sign in front or in its own byte.
            const bool menos = b.startsWith('-');
            // Characters other than digits are passed over: "-0012345" gives 12345, then -123.45.
            qint64 n = 0;
            for (const char ch : menos ? b.sliced(1) : b)
                if (ch >= '0' && ch <= '9')
                    n = n * 10 + (ch - '0');
            v = Decimal(n, 2);
            if (menos || (c.sinal >= 0 && c.sinal < texto.size() && texto[c.sinal] == '-'))
                v = v.negado();
        }
        m_d->somas[i] += v;
    }
}

// Gives "name=sum" pairs joined by ";", amount fields only. A field without a name goes by its
// position from 1, so the third one is "3".
QString SomadorArquivo::somas() const
{
    QStringList partes;
    if (m_d->d)
        for (int i = 0; i < m_d->d->campos.size(); ++i)
            if (ehAmount(m_d->d->campos.at(i).tipo))
                partes << QString::fromLatin1(m_d->d->campos.at(i).nome.isEmpty() ? QByteArray::number(i + 1)
                                                                                    : m_d->d->campos.at(i).nome)
                              + QLatin1Char('=') + m_d->somas.at(i).formata(2);
    return partes.join(QLatin1Char(';'));
}

QString LadoComparacao::caminho(const QString &arquivo) const
{
    return caminhoNaPasta(pasta, arquivo);
}

// Any name other than "LICITACON" is taken as SIAPC, here and in Compara.
QStringList ArquivosDaFamilia(const QString &familia)
{
    return familia == QLatin1String("LICITACON") ? licitacon::NomesArquivosLicitacon() : NomesArquivosSiapc();
}

// One known file is enough to decide. SIAPC is tried first, so a folder holding files of both
// families answers "SIAPC"; one with neither gives an empty string.
QString FamiliaDaPasta(const QString &pasta)
{
    for (const QString &f : {QStringLiteral("SIAPC"), QStringLiteral("LICITACON")})
        for (const QString &n : ArquivosDaFamilia(f))
            if (!caminhoNaPasta(pasta, n).isEmpty())
                return f;
    return QString();
}

Comparacao Compara(const LadoComparacao &anterior, const LadoComparacao &nova, const QString &familia,
                   const LimitesComparacao &limites)
{
    Comparacao c;
    c.anterior = anterior;
    c.nova = nova;
    const bool siapc = familia != QLatin1String("LICITACON");
    const QStringList nomes = ArquivosDaFamilia(familia);
    for (LadoComparacao *lado : {&c.anterior, &c.nova}) {
        // A period the caller already knows is kept; otherwise the header of the first file found
        // on that side decides. This must be done before the threads start, since each takes a
        // copy of `c`.
        if (lado->fim.isValid())
            continue;
        for (const QString &n : nomes)
            if (const QString p = lado->caminho(n); !p.isEmpty()) {
                periodoDoCabecalho(p, siapc, lado->inicio, lado->fim);
                break;
            }
    }
    // The files at once, each on a thread of its own (the big three take most of the
    // time), gathered in the files' order; their entries share one budget.
    Orcamento orcamento(limites.memoria);
    // Declared after the budget so that it is destroyed first: if something throws, the futures
    // wait for their threads while the budget they refer to still exists.
    std::vector<std::future<Comparacao>> partes;
    for (const QString &n : nomes) {
        const QString ca = c.anterior.caminho(n), cn = c.nova.caminho(n);
        // Absent on both sides: there is nothing to compare, and the file does not appear in the
        // result.
        if (ca.isEmpty() && cn.isEmpty())
            continue;
        std::optional<Descritor> d = siapc ? DescritorSiapc(n) : DescritorLicitacon(n);
        if (!d)
            continue;
        // Each task works on its own copy of `c`, taken while its lists are still empty, so it
        // returns the results of one file and needs no lock on them. The budget is the one thing
        // they share and change.
        partes.push_back(std::async(std::launch::async, [d = *d, ca, cn, base = c, &orcamento, &limites]() mutable {
            comparaArquivo(d, ca, cn, base, orcamento, limites.bloco);
            return base;
        }));
    }
    for (auto &p : partes) {
        // Throws again what the file's thread threw, so one failed file ends the whole comparison.
        const Comparacao parte = p.get();
        c.arquivos += parte.arquivos;
        c.diferencas += parte.diferencas;
    }
    return c;
}

QString TextoDiferenca(const DiferencaRegistro &d, const Comparacao &c)
{
    const QString enviado = d.feminino ? QStringLiteral("já enviada") : QStringLiteral("já enviado");
    // Without a delivery date the sentence falls back on the description of the earlier side.
    const QString entrega = c.anterior.data.isValid()
                                ? QStringLiteral("na entrega de %1").arg(FormataData(c.anterior.data))
                                : QStringLiteral("em ") + c.anterior.descricao;
    switch (d.situacao) {
    case Situacao::Alterado: {
        QStringList campos;
        for (const DiferencaCampo &f : d.campos)
            campos << QStringLiteral("%1 %2 → %3").arg(f.campo, f.anterior.isEmpty() ? QStringLiteral("(vazio)") : f.anterior,
                                                       f.novo.isEmpty() ? QStringLiteral("(vazio)") : f.novo);
        // All the texts go into one `arg` call: a "%1" inside a field's content is then not taken
        // for a marker.
        return QStringLiteral("%1, %2 %3, mudou: %4").arg(d.descricao, enviado, entrega, campos.join(QStringLiteral("; ")));
    }
    case Situacao::Excluido:
        return QStringLiteral("%1, %2 %3, não está mais nos arquivos.").arg(d.descricao, enviado, entrega);
    case Situacao::Incluido:
        return QStringLiteral("%1, de período já entregue, não estava %2.").arg(d.descricao, entrega);
    }
    return QString();
}

QString TextoResumo(const ResumoArquivo &r, const Comparacao &c)
{
    QStringList partes;
    if (r.faltaAnterior)
        partes << QStringLiteral("não estava na entrega anterior");
    if (r.faltaNovo)
        partes << QStringLiteral("não está na entrega nova");
    // The equal records are not mentioned; the totals of both sides at the end put these counts in
    // proportion.
    partes << FormataContagem(r.alterados, QStringLiteral("alterado"), QStringLiteral("alterados"))
           << FormataContagem(r.incluidos, QStringLiteral("incluído"), QStringLiteral("incluídos"))
           << FormataContagem(r.excluidos, QStringLiteral("excluído"), QStringLiteral("excluídos"));
    QString t = QStringLiteral("%1: %2 (%3 → %4 registros)")
                    .arg(r.arquivo, partes.join(QStringLiteral(", ")), FormataNumero(r.registrosAnterior),
                         FormataNumero(r.registrosNovo));
    if (r.movimentoNovo > 0)
        t += QStringLiteral("; %1 de movimento novo (após %2)")
                 .arg(FormataNumero(r.movimentoNovo), FormataData(c.anterior.fim));
    if (r.saldos)
        t += QStringLiteral("; valores de períodos diferentes não comparados");
    return t;
}

QString CsvComparacao(const Comparacao &c)
{
    // Quotes a text that would break the row, doubling the quotes inside it: a"b;c becomes
    // "a""b;c".
    const auto campo = [](QString t) {
        if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')))
            t = QLatin1Char('"') + t.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
        return t;
    };
    // A changed record takes one row per field, repeating its first five columns.
    QString s = QStringLiteral("arquivo;situacao;chave;linha_anterior;linha_nova;campo;anterior;novo\n");
    for (const DiferencaRegistro &d : c.diferencas) {
        const QString situacao = d.situacao == Situacao::Alterado   ? QStringLiteral("alterado")
                                 : d.situacao == Situacao::Incluido ? QStringLiteral("incluido")
                                                                    : QStringLiteral("excluido");
        const QString inicio = QStringList{campo(d.arquivo), situacao, campo(d.chave),
                                           d.linhaAnterior ? QString::number(d.linhaAnterior) : QString(),
                                           d.linhaNova ? QString::number(d.linhaNova) : QString()}
                                   .join(QLatin1Char(';'));
        // Removed and included records have no fields to list; the three separators keep their row
        // at eight columns.
        if (d.campos.isEmpty())
            s += inicio + QStringLiteral(";;;\n");
        for (const DiferencaCampo &f : d.campos)
            s += inicio + QLatin1Char(';') + campo(f.campo) + QLatin1Char(';') + campo(f.anterior) + QLatin1Char(';')
                 + campo(f.novo) + QLatin1Char('\n');
    }
    return s;
}

} // namespace historico
