#include "siapc/LinhasAgrupadas.h"

#include "texto/CodificacaoAnsi.h"
#include "texto/Decimal.h"
#include "banco/funcoes.h"

#include <QDate>
#include <QFile>
#include <QTemporaryFile>
#include <algorithm>
#include <cstring>

namespace {

// A row is its columns one after the other, each a tag and its value.
enum Marca : char { Nula = 0, Inteiro = 1, Data = 2, Texto = 3 };

// The bytes column at `p` takes.
int tamanhoColuna(const char *p)
{
    switch (p[0]) {
    case Inteiro:
        return 1 + 8 + 1;
    case Data:
        return 1 + 4;
    case Texto: {
        quint32 n;
        std::memcpy(&n, p + 1, 4);
        return 1 + 4 + int(n);
    }
    default:
        return 1;
    }
}

qint64 inteiroEm(const char *p)
{
    qint64 v;
    std::memcpy(&v, p + 1, 8);
    return v;
}

// Text as the engine orders it in a binary collation: its sort key is the text without
// its trailing blanks, compared byte by byte (unsigned), the shorter first when it is the
// other's beginning; texts equal but for trailing blanks are one group.
quint32 semBrancosFinais(const char *t, quint32 n)
{
    while (n > 0 && t[n - 1] == ' ')
        --n;
    return n;
}

int comparaTexto(const char *a, quint32 na, const char *b, quint32 nb)
{
    na = semBrancosFinais(a, na);
    nb = semBrancosFinais(b, nb);
    if (const int c = std::memcmp(a, b, std::min(na, nb)); c != 0)
        return c;
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

// Compares the first `chaves` columns of two rows.
int comparaLinhas(const char *a, const char *b, int chaves)
{
    for (int i = 0; i < chaves; ++i) {
        const char ta = a[0], tb = b[0];
        if (ta == Nula || tb == Nula) {
            if (ta != tb)
                return ta == Nula ? -1 : 1; // nulls first
        } else if (ta == Inteiro) {
            const qint64 x = inteiroEm(a), y = inteiroEm(b);
            if (x != y)
                return x < y ? -1 : 1;
        } else if (ta == Data) {
            qint32 x, y;
            std::memcpy(&x, a + 1, 4);
            std::memcpy(&y, b + 1, 4);
            if (x != y)
                return x < y ? -1 : 1;
        } else {
            quint32 na, nb;
            std::memcpy(&na, a + 1, 4);
            std::memcpy(&nb, b + 1, 4);
            if (const int c = comparaTexto(a + 5, na, b + 5, nb); c != 0)
                return c;
        }
        a += tamanhoColuna(a);
        b += tamanhoColuna(b);
    }
    return 0;
}

// The offset of column `coluna` in a row.
int posicaoColuna(const char *linha, int coluna)
{
    int p = 0;
    for (int i = 0; i < coluna; ++i)
        p += tamanhoColuna(linha + p);
    return p;
}

// Adds the summed column of `outra` to that of `linha` (SUM: nulls left out).
void soma(QByteArray &linha, const char *outra, int coluna)
{
    const int p = posicaoColuna(linha.constData(), coluna);
    const char *o = outra + posicaoColuna(outra, coluna);
    if (o[0] == Nula)
        return;
    if (linha.at(p) == Nula) {
        linha.replace(p, 1, QByteArray(o, tamanhoColuna(o)));
        return;
    }
    const qint64 v = inteiroEm(linha.constData() + p) + inteiroEm(o);
    std::memcpy(linha.data() + p + 1, &v, 8);
}

// A prefix of a row's first two key columns that orders as the whole comparison does
// whenever the prefixes differ (an integer's value, sign flipped; anything else 0).
quint64 prefixo(const char *p)
{
    if (p[0] != Inteiro)
        return 0;
    return quint64(inteiroEm(p)) ^ (quint64(1) << 63);
}

} // namespace

// A sorted run of rows: the last one in memory (its rows and their order), the others,
// written while the rows kept coming, in a temporary file (each row its length and bytes),
// read back through a buffer of a fixed size.
struct LinhasAgrupadas::Fonte {
    QByteArray bytes;
    std::vector<quint32> ordem;
    size_t proximo = 0;
    std::unique_ptr<QTemporaryFile> arquivo;
    std::vector<char> buffer; // [posicao, fimBuffer) not yet read
    size_t posicao = 0;
    size_t fimBuffer = 0;
    const char *atual = nullptr;
    bool acabou = false;
    size_t indice = 0; // its place among the runs

    // `n` bytes of the file at `posicao`; false at its end.
    bool garante(size_t n)
    {
        if (fimBuffer - posicao >= n)
            return true;
        std::memmove(buffer.data(), buffer.data() + posicao, fimBuffer - posicao);
        fimBuffer -= posicao;
        posicao = 0;
        if (buffer.size() < n) // a row longer than the buffer: room for it alone
            buffer.resize(n);
        while (fimBuffer < n) {
            const qint64 lidos = arquivo->read(buffer.data() + fimBuffer, qint64(buffer.size() - fimBuffer));
            if (lidos < 0)
                throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo temporário %1 da geração: %2")
                                      .arg(arquivo->fileName(), arquivo->errorString()));
            if (lidos == 0)
                return false;
            fimBuffer += size_t(lidos);
        }
        return true;
    }

    void avanca()
    {
        if (!arquivo) {
            if (proximo >= ordem.size()) {
                acabou = true;
                atual = nullptr;
                return;
            }
            atual = bytes.constData() + ordem[proximo++];
            return;
        }
        if (!garante(4)) {
            acabou = true;
            atual = nullptr;
            return;
        }
        quint32 n;
        std::memcpy(&n, buffer.data() + posicao, 4);
        if (!garante(4 + size_t(n)))
            throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo temporário %1 da geração: %2")
                                  .arg(arquivo->fileName(), arquivo->errorString()));
        atual = buffer.data() + posicao + 4;
        posicao += 4 + n;
    }
};

namespace {
// The heap's order: the run whose current row is the greater below (at equal rows the later run).
struct Maior {
    int chaves;
    template <class F> bool operator()(const F *a, const F *b) const
    {
        const int c = comparaLinhas(a->atual, b->atual, chaves);
        return c != 0 ? c > 0 : a->indice > b->indice;
    }
};
Maior maior(int chaves) { return Maior{chaves}; }
} // namespace

LinhasAgrupadas::LinhasAgrupadas(int chaves, int soma, qint64 limiteMemoria)
    : m_chaves(chaves), m_soma(soma), m_limite(limiteMemoria)
{
}

LinhasAgrupadas::~LinhasAgrupadas() = default;

bool LinhasAgrupadas::le(fb::Leitura &ds)
{
    defineColunas(ds.colunas());
    m_colunas = int(ds.colunas().size());
    m_ativa = true;
    auto desiste = [&]() {
        m_bytes = QByteArray();
        m_inicios = std::vector<quint32>();
        m_fontes.clear();
        m_ativa = false;
        return false;
    };
    std::vector<char> marcas(size_t(m_colunas), Nula); // each column's kind, once seen
    // The rows held take at most the limit and one row: the buffer grows to that and no
    // further (a row of the engine takes under 64 KB, and its tags a few bytes a column).
    const qint64 folga = (qint64(1) << 16) + 16 * qint64(m_colunas);
    const qint64 capacidade = m_limite + folga;
    m_bytes.reserve(qsizetype(std::min<qint64>(capacidade, 1 << 20)));
    for (; !ds.fim(); ds.proxima()) {
        if (m_bytes.size() >= m_limite)
            gravaLote(false);
        if (m_bytes.capacity() - m_bytes.size() < folga && m_bytes.capacity() < capacidade)
            m_bytes.reserve(qsizetype(std::min<qint64>(capacidade, 2 * qint64(m_bytes.capacity()) + folga)));
        m_inicios.push_back(quint32(m_bytes.size()));
        for (int i = 0; i < m_colunas; ++i) {
            const fb::ColunaBruta b = ds.bruta(i);
            char marca;
            switch (b.tipo) {
            case fb::ColunaBruta::Nula:
                m_bytes += char(Nula);
                continue;
            case fb::ColunaBruta::Inteiro:
                marca = Inteiro;
                break;
            case fb::ColunaBruta::Data:
                marca = Data;
                break;
            case fb::ColunaBruta::Texto:
                marca = Texto;
                break;
            default:
                return desiste();
            }
            if (marcas[size_t(i)] == Nula)
                marcas[size_t(i)] = marca;
            // A column of two kinds, or a sum of what is not a number: left to the engine.
            if (marcas[size_t(i)] != marca || (i == m_soma && marca != Inteiro))
                return desiste();
            m_bytes += marca;
            if (marca == Inteiro) {
                m_bytes.append(reinterpret_cast<const char *>(&b.inteiro), 8);
                m_bytes += char(b.escala);
            } else if (marca == Data) {
                const qint32 d = b.ano * 512 + b.mes * 32 + b.dia;
                m_bytes.append(reinterpret_cast<const char *>(&d), 4);
            } else {
                // A NUL byte sorts as the key's padding does, where the grouping tells
                // them apart: left to the engine.
                if (i < m_chaves && std::memchr(b.bytes, 0, size_t(b.tamanho)))
                    return desiste();
                const quint32 n = quint32(b.tamanho);
                m_bytes.append(reinterpret_cast<const char *>(&n), 4);
                m_bytes.append(b.bytes, b.tamanho);
            }
        }
    }
    gravaLote(true);
    // The runs on disk are read back through buffers that share the limit between them.
    const size_t bufferLote =
        size_t(std::max<qint64>(16 << 10, m_limite / std::max<qint64>(1, qint64(m_lotesGravados))));
    m_heap.clear();
    for (const std::unique_ptr<Fonte> &f : m_fontes) {
        if (f->arquivo)
            f->buffer.resize(bufferLote);
        f->avanca();
        if (!f->acabou)
            m_heap.push_back(f.get());
    }
    std::make_heap(m_heap.begin(), m_heap.end(), maior(m_chaves));
    m_vazia = m_heap.empty();
    m_fim = m_vazia;
    if (!m_fim)
        proxima();
    return true;
}

// The rows held, sorted, as a run: the last one kept in memory, the others written out.
// The rows of one group are summed as the runs are merged.
void LinhasAgrupadas::gravaLote(bool ultimo)
{
    struct Indice {
        quint64 k0, k1;
        quint32 inicio;
    };
    const char *base = m_bytes.constData();
    std::vector<Indice> indices;
    indices.reserve(m_inicios.size());
    for (const quint32 inicio : m_inicios) {
        const char *p = base + inicio;
        const quint64 k0 = m_chaves > 0 ? prefixo(p) : 0;
        const quint64 k1 = m_chaves > 1 ? prefixo(p + tamanhoColuna(p)) : 0;
        indices.push_back({k0, k1, inicio});
    }
    m_inicios = std::vector<quint32>();
    std::sort(indices.begin(), indices.end(), [&](const Indice &a, const Indice &b) {
        if (a.k0 != b.k0)
            return a.k0 < b.k0;
        if (a.k1 != b.k1)
            return a.k1 < b.k1;
        return comparaLinhas(base + a.inicio, base + b.inicio, m_chaves) < 0;
    });
    auto fonte = std::make_unique<Fonte>();
    fonte->indice = m_fontes.size();
    if (ultimo) {
        fonte->ordem.reserve(indices.size());
        for (const Indice &i : indices)
            fonte->ordem.push_back(i.inicio);
        fonte->bytes = std::move(m_bytes);
        m_bytes = QByteArray();
    } else {
        fonte->arquivo = std::make_unique<QTemporaryFile>();
        QTemporaryFile &f = *fonte->arquivo;
        bool ok = f.open();
        QByteArray bloco;
        for (size_t i = 0; ok && i < indices.size(); ++i) {
            const char *p = base + indices[i].inicio;
            const quint32 n = quint32(posicaoColuna(p, m_colunas));
            bloco.append(reinterpret_cast<const char *>(&n), 4);
            bloco.append(p, n);
            if (bloco.size() >= (1 << 20) || i + 1 == indices.size()) {
                ok = f.write(bloco) == bloco.size();
                bloco.clear();
            }
        }
        if (!ok || !f.flush() || !f.seek(0))
            throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo temporário %1 da geração: %2")
                                  .arg(f.fileName(), f.errorString()));
        ++m_lotesGravados;
        m_bytes.resize(0); // its room kept for the next run
    }
    m_fontes.push_back(std::move(fonte));
}

void LinhasAgrupadas::proxima()
{
    // The least row of the runs, then every row equal to it in the keys, summed. The runs
    // stand in a heap by their current rows (the least on top); at equal rows the earlier
    // run first, as the rows of one group come in any order and only their sum is kept.
    const auto ordem = maior(m_chaves);
    auto retira = [&]() {
        std::pop_heap(m_heap.begin(), m_heap.end(), ordem);
        Fonte *f = m_heap.back();
        m_heap.pop_back();
        return f;
    };
    auto devolve = [&](Fonte *f) {
        f->avanca();
        if (!f->acabou) {
            m_heap.push_back(f);
            std::push_heap(m_heap.begin(), m_heap.end(), ordem);
        }
    };
    if (m_heap.empty()) {
        m_fim = true;
        m_atual.clear();
        return;
    }
    Fonte *f = retira();
    m_atual = QByteArray(f->atual, posicaoColuna(f->atual, m_colunas));
    devolve(f);
    while (!m_heap.empty() && comparaLinhas(m_heap.front()->atual, m_atual.constData(), m_chaves) == 0) {
        f = retira();
        soma(m_atual, f->atual, m_soma);
        devolve(f);
    }
    posicionaAtual();
}

void LinhasAgrupadas::posicionaAtual()
{
    m_posicoes.resize(size_t(m_colunas));
    int p = 0;
    for (int i = 0; i < m_colunas; ++i) {
        m_posicoes[size_t(i)] = p;
        p += tamanhoColuna(m_atual.constData() + p);
    }
}

fb::ColunaBruta LinhasAgrupadas::bruta(int i) const
{
    fb::ColunaBruta r;
    if (i < 0 || i >= m_colunas)
        return r;
    if (m_fim) {
        r.tipo = fb::ColunaBruta::Nula;
        return r;
    }
    const char *p = m_atual.constData() + m_posicoes[size_t(i)];
    switch (p[0]) {
    case Inteiro:
        r.tipo = fb::ColunaBruta::Inteiro;
        r.inteiro = inteiroEm(p);
        r.escala = static_cast<unsigned char>(p[9]);
        break;
    case Data: {
        qint32 d;
        std::memcpy(&d, p + 1, 4);
        r.tipo = fb::ColunaBruta::Data;
        r.ano = d / 512;
        r.mes = (d / 32) % 16;
        r.dia = d % 32;
        break;
    }
    case Texto: {
        quint32 n;
        std::memcpy(&n, p + 1, 4);
        r.tipo = fb::ColunaBruta::Texto;
        r.bytes = p + 5;
        r.tamanho = int(n);
        break;
    }
    default:
        r.tipo = fb::ColunaBruta::Nula;
    }
    return r;
}

QVariant LinhasAgrupadas::celula(int i) const
{
    const fb::ColunaBruta b = bruta(i);
    switch (b.tipo) {
    case fb::ColunaBruta::Inteiro:
        if (b.escala == 0)
            return QVariant(b.inteiro);
        return QVariant::fromValue(Decimal(b.inteiro, b.escala));
    case fb::ColunaBruta::Data:
        return QDate(b.ano, b.mes, b.dia);
    case fb::ColunaBruta::Texto:
        return DeAnsi(QByteArray::fromRawData(b.bytes, b.tamanho));
    default:
        return QVariant();
    }
}

bool OrdemBinaria(fb::Conexao &conexao, const QStringList &colunas, const QString &charset)
{
    for (const QString &c : colunas) {
        const QString tabela = c.section(QLatin1Char('.'), 0, 0).toUpper();
        const QString coluna = c.section(QLatin1Char('.'), 1).toUpper();
        // The column, or the table column a view's column shows (one view deep).
        fb::Consulta ds(conexao);
        ds.abre(QStringLiteral(
                    "SELECT COALESCE(BF.RDB$CHARACTER_SET_ID, F.RDB$CHARACTER_SET_ID) AS CS, "
                    "COALESCE(BRF.RDB$COLLATION_ID, BF.RDB$COLLATION_ID, RF.RDB$COLLATION_ID, F.RDB$COLLATION_ID, 0) AS CO, "
                    "R.RDB$VIEW_BLR IS NOT NULL AS VISAO, BRF.RDB$FIELD_NAME AS BASE "
                    "FROM RDB$RELATION_FIELDS RF "
                    "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                    "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                    "LEFT JOIN RDB$VIEW_RELATIONS VR ON VR.RDB$VIEW_NAME = RF.RDB$RELATION_NAME "
                    "AND VR.RDB$VIEW_CONTEXT = RF.RDB$VIEW_CONTEXT "
                    "LEFT JOIN RDB$RELATION_FIELDS BRF ON BRF.RDB$RELATION_NAME = VR.RDB$RELATION_NAME "
                    "AND BRF.RDB$FIELD_NAME = RF.RDB$BASE_FIELD "
                    "LEFT JOIN RDB$RELATIONS BR ON BR.RDB$RELATION_NAME = BRF.RDB$RELATION_NAME "
                    "LEFT JOIN RDB$FIELDS BF ON BF.RDB$FIELD_NAME = BRF.RDB$FIELD_SOURCE "
                    "WHERE RF.RDB$RELATION_NAME = ? AND RF.RDB$FIELD_NAME = ? "
                    "AND (BR.RDB$VIEW_BLR IS NULL)"),
                {tabela, coluna});
        if (ds.fim())
            return false;
        // A view's column that is no table's column (an expression): not known.
        if (ds.texto(QStringLiteral("VISAO")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0
            && ds.nulo(QStringLiteral("BASE")))
            return false;
        const qint64 cs = ds.inteiro(QStringLiteral("CS"));
        const qint64 co = ds.inteiro(QStringLiteral("CO"));
        ds.fecha();
        // Collation 0 is the character set's own, in the order of its codes.
        if (co != 0)
            return false;
        fb::Consulta nome(conexao);
        nome.abre(QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) AS NOME, RDB$BYTES_PER_CHARACTER AS BYTES "
                                 "FROM RDB$CHARACTER_SETS WHERE RDB$CHARACTER_SET_ID = ?"),
                  {cs});
        if (nome.fim())
            return false;
        const QString n = nome.texto(QStringLiteral("NOME")).trimmed().toUpper();
        // NONE and ASCII reach any single-byte attachment byte for byte; another set only
        // an attachment of the same set.
        const bool umByte = nome.inteiro(QStringLiteral("BYTES")) == 1;
        if (!umByte || !(n == QLatin1String("NONE") || n == QLatin1String("ASCII") || n == charset.trimmed().toUpper()))
            return false;
    }
    return true;
}
