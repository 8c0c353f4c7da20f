/*
 * Collects, while files are read, the values tables hold and the values other files use, then
 * reports the used values that no table holds. The order of calls matters: iniciaArquivo turns the
 * references touching a file into actions, registro runs those actions on its records, junta folds
 * in what another object gathered, and resolve comes last because it compares uses with finished
 * tables. Tables are shared by references with the same key, while uses are kept per reference
 * index. Values are compared only in the joined form valorEm builds, so both sides go through it.
 */
#include "verificacao/Cruzamentos.h"

#include "texto/CodificacaoAnsi.h"
#include "verificacao/Regras.h"

#include <algorithm>
#include <stdexcept>

namespace verificacao {

namespace {
bool mesmoArquivo(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Only spaces at the ends go, and the view is narrowed without copying. A field made of spaces
// alone becomes empty.
QByteArrayView apara(QByteArrayView v)
{
    while (!v.isEmpty() && v.front() == ' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return v;
}

// Keeps the order of the names, since valorEm joins the fields in that order and both sides of a
// reference must match. A name without an index stops the run, because a negative index must never
// reach CamposRegistro::campo.
QList<int> indices(const QList<const char *> &nomes, const std::function<int(const char *)> &indice,
                   const char *arquivo)
{
    QList<int> r;
    for (const char *n : nomes) {
        const int i = indice(n);
        if (i < 0)
            throw std::logic_error(std::string("campo ") + n + " ausente do leiaute de " + arquivo);
        r.append(i);
    }
    return r;
}
} // namespace

bool ValoresCruzados::Numero(const QByteArray &valor, quint64 &numero)
{
    // The limit keeps the packed number within 64 bits: 17 digits times 18 stays under 1.8e18. An
    // empty value is refused too, so it is stored as text.
    if (valor.isEmpty() || valor.size() > 17)
        return false;
    quint64 n = 0;
    for (const char ch : valor) {
        if (ch < '0' || ch > '9')
            return false;
        n = n * 10 + quint64(ch - '0');
    }
    // The length is at most 17, so it fits as the remainder of 18 and the digits' value as the
    // quotient: "0012" gives 12 * 18 + 4 = 220, "12" gives 218. Texto must use the same 18.
    numero = n * 18 + quint64(valor.size());
    return true;
}

QByteArray ValoresCruzados::Texto(quint64 numero)
{
    // Undoes Numero: 220 / 18 = 12 and 220 % 18 = 4, so the zeros come back as "0012".
    return QByteArray::number(numero / 18).rightJustified(qsizetype(numero % 18), '0');
}

// Goes to the set that Numero chooses; contem makes the same choice, so a value is looked up only
// where it could have been put.
void ValoresCruzados::insere(const QByteArray &valor)
{
    quint64 n = 0;
    if (Numero(valor, n))
        m_numeros.insert(n);
    else
        m_textos.insert(valor);
}

bool ValoresCruzados::contem(const QByteArray &valor) const
{
    quint64 n = 0;
    return Numero(valor, n) ? m_numeros.contains(n) : m_textos.contains(valor);
}

void ValoresCruzados::junta(ValoresCruzados &&outro)
{
    // Swapping into an empty set avoids inserting the elements one by one, the usual case when the
    // table was read by only one of the two.
    if (m_numeros.isEmpty())
        m_numeros.swap(outro.m_numeros);
    else
        m_numeros.unite(outro.m_numeros);
    if (m_textos.isEmpty())
        m_textos.swap(outro.m_textos);
    else
        m_textos.unite(outro.m_textos);
    outro = {};
}

void UsosCruzados::usa(const QByteArray &valor, qint64 linha)
{
    quint64 n = 0;
    if (ValoresCruzados::Numero(valor, n)) {
        // Lines arrive in rising order within a file, so keeping the entry already there keeps the
        // first line.
        if (!m_numeros.contains(n))
            m_numeros.insert(n, linha);
    } else if (!m_textos.contains(valor)) {
        m_textos.insert(valor, linha);
    }
}

namespace {
template <typename Hash>
void juntaUsos(Hash &a, Hash &&b)
{
    if (a.isEmpty()) {
        a.swap(b);
        return;
    }
    for (auto u = b.cbegin(); u != b.cend(); ++u) {
        auto e = a.find(u.key());
        if (e == a.end())
            a.insert(u.key(), u.value());
        else if (u.value() < *e)
            *e = u.value();
    }
    b = {};
}
} // namespace

void UsosCruzados::junta(UsosCruzados &&outro)
{
    juntaUsos(m_numeros, std::move(outro.m_numeros));
    juntaUsos(m_textos, std::move(outro.m_textos));
}

// Packed keys are compared directly, since both classes pack with ValoresCruzados::Numero. The
// loops advance through the iterator erase returns, as the erased one is no longer valid.
void UsosCruzados::tira(const ValoresCruzados &tabela)
{
    for (auto u = m_numeros.begin(); u != m_numeros.end();)
        u = tabela.contemNumero(u.key()) ? m_numeros.erase(u) : std::next(u);
    for (auto u = m_textos.begin(); u != m_textos.end();)
        u = tabela.contem(u.key()) ? m_textos.erase(u) : std::next(u);
}

QList<std::pair<qint64, QByteArray>> UsosCruzados::faltas(const ValoresCruzados &tabela) const
{
    QList<std::pair<qint64, QByteArray>> r;
    for (auto u = m_numeros.cbegin(); u != m_numeros.cend(); ++u)
        if (!tabela.contemNumero(u.key()))
            r.append({u.value(), ValoresCruzados::Texto(u.key())});
    for (auto u = m_textos.cbegin(); u != m_textos.cend(); ++u)
        if (!tabela.contem(u.key()))
            r.append({u.value(), u.key()});
    // A hash has no useful order; sorting by line and then by value makes the findings come out
    // the same on each run.
    std::sort(r.begin(), r.end());
    return r;
}

Cruzamentos::Cruzamentos(const QList<Referencia> &referencias, char separador)
    : m_referencias(referencias), m_separador(separador)
{
    // Every table made now: no insertion later moves the others (the actions point at them).
    for (int i = 0; i < m_referencias.size(); ++i) {
        m_tabelas[chaveTabela(m_referencias.at(i))];
        m_usos[i];
    }
}

// Names the set of values, not the reference: digits-only tables get "|#" because their values
// differ from the full ones. Fields A and B of t.txt compared by digits give "T.TXT|A|B|#".
QString Cruzamentos::chaveTabela(const Referencia &r)
{
    QString k = QString::fromLatin1(r.tabela).toUpper();
    for (const char *c : r.camposTabela)
        k += QLatin1Char('|') + QString::fromLatin1(c);
    return k + (r.soDigitos ? QStringLiteral("|#") : QString());
}

void Cruzamentos::iniciaArquivo(const QString &arquivo, const std::function<int(const char *)> &indice)
{
    m_acoes.clear();
    // Copied before this file is marked as read, so a file that refers to itself does not count
    // its own half-read table as complete: a later record may still supply the value.
    const QSet<QString> lidosAntes = m_lidos;
    m_lidos.insert(arquivo.toUpper());
    QSet<QString> tabelasDoArquivo;
    for (int i = 0; i < m_referencias.size(); ++i) {
        const Referencia &r = m_referencias.at(i);
        // References sharing a key share one table, so one filling action is enough for them.
        if (mesmoArquivo(arquivo, r.tabela) && !tabelasDoArquivo.contains(chaveTabela(r))) {
            tabelasDoArquivo.insert(chaveTabela(r));
            m_acoes.append({i, true, indices(r.camposTabela, indice, r.tabela), -1, {}, &m_tabelas[chaveTabela(r)]});
        }
        if (mesmoArquivo(arquivo, r.arquivo)) {
            Acao a{i, false, indices(r.campos, indice, r.arquivo), -1, {}};
            // With the table already read, registro can drop found values at once instead of
            // storing them until resolve.
            if (lidosAntes.contains(QString::fromLatin1(r.tabela).toUpper()))
                a.tabelaCompleta = &m_tabelas[chaveTabela(r)];
            if (r.condicaoCampo) {
                a.condicao = indices({r.condicaoCampo}, indice, r.arquivo).first();
                // The pieces are not trimmed while the record's field is, so the list must be
                // written without spaces: "J,F", not "J, F".
                for (const QByteArray &v : QByteArray(r.condicaoValores).split(','))
                    a.valoresCondicao.append(v);
            }
            m_acoes.append(a);
        }
    }
}

QByteArray Cruzamentos::Valor(const CamposRegistro &r, const QList<int> &campos, bool soDigitos, char separador)
{
    QByteArray v;
    valorEm(r, campos, soDigitos, separador, v);
    return v;
}

// Writes into the caller's buffer, emptied with resize(0) so that its memory is reused from record
// to record. With '|', the fields " 12 " and "A" give "12|A"; with '\0' they give "12A". By digits
// alone, "12.3/4" gives "1234".
void Cruzamentos::valorEm(const CamposRegistro &r, const QList<int> &campos, bool soDigitos, char separador,
                          QByteArray &v)
{
    v.resize(0);
    for (int k = 0; k < campos.size(); ++k) {
        if (k > 0 && separador)
            v += separador;
        const QByteArrayView c = apara(r.campo(campos.at(k)));
        if (!soDigitos) {
            v.append(c.data(), c.size());
            continue;
        }
        for (const char ch : c)
            if (ch >= '0' && ch <= '9')
                v += ch;
    }
}

void Cruzamentos::registro(qint64 linha, const CamposRegistro &r)
{
    // A value equal to the record before's was dealt with then (its first line kept).
    const auto repetido = [this](Acao &a) {
        if (a.temUltimo && a.ultimo == m_valor)
            return true;
        // Bytes are copied rather than the array assigned: a shared array would force m_valor to
        // allocate again at the next record.
        a.ultimo.resize(0);
        a.ultimo.append(m_valor.constData(), m_valor.size());
        a.temUltimo = true;
        return false;
    };
    for (Acao &a : m_acoes) {
        const Referencia &ref = m_referencias.at(a.referencia);
        if (a.tabela) {
            valorEm(r, a.campos, ref.soDigitos, m_separador, m_valor);
            if (!repetido(a))
                a.valores->insere(m_valor);
            continue;
        }
        // Tested before repetido, so a record outside the condition does not replace the last
        // value remembered.
        if (a.condicao >= 0) {
            const QByteArrayView c = apara(r.campo(a.condicao));
            if (std::none_of(a.valoresCondicao.cbegin(), a.valoresCondicao.cend(),
                             [&](const QByteArray &v) { return c == v; }))
                continue;
        }
        valorEm(r, a.campos, ref.soDigitos, m_separador, m_valor);
        // repetido comes first because it also records the value, even one skipped by the tests
        // after it. Those depend on the value alone, so a repeat would meet the same answer.
        if (repetido(a) || m_valor.isEmpty() || (ref.ignora && m_valor == ref.ignora)
            || (a.tabelaCompleta && a.tabelaCompleta->contem(m_valor)))
            continue;
        m_usos[a.referencia].usa(m_valor, linha);
    }
}

void Cruzamentos::junta(Cruzamentos &&outro)
{
    const QSet<QString> novos = outro.m_lidos;
    m_lidos.unite(outro.m_lidos);
    // Both objects must be built from the same references: tables then match by key and uses by
    // index.
    for (auto it = outro.m_tabelas.begin(); it != outro.m_tabelas.end(); ++it)
        m_tabelas[it.key()].junta(std::move(*it));
    for (auto it = outro.m_usos.begin(); it != outro.m_usos.end(); ++it)
        m_usos[it.key()].junta(std::move(*it));
    // The uses whose table is now complete keep only what it lacks, as when it is read first.
    for (int i = 0; i < m_referencias.size(); ++i) {
        const Referencia &r = m_referencias.at(i);
        const QString tabela = QString::fromLatin1(r.tabela).toUpper();
        // Pairs that gained neither file from `outro` are left as they were. This trimming saves
        // memory only, since faltas checks against the table again in resolve.
        if (!m_lidos.contains(tabela) || (!novos.contains(tabela) && !novos.contains(QString::fromLatin1(r.arquivo).toUpper())))
            continue;
        m_usos[i].tira(m_tabelas[chaveTabela(r)]);
    }
}

void Cruzamentos::resolve(Coletor &coletor, const std::function<QString(const QString &)> &nomeNaPasta) const
{
    QSet<QString> ausentesAvisados;
    for (int i = 0; i < m_referencias.size(); ++i) {
        const Referencia &r = m_referencias.at(i);
        const QString arquivo = QString::fromLatin1(r.arquivo);
        const QString tabela = QString::fromLatin1(r.tabela);
        if (!m_lidos.contains(arquivo.toUpper()))
            continue;
        const QString nome = nomeNaPasta(arquivo);
        // Without the table every use would look missing, so one notice per pair of files replaces
        // them, however many references link the two.
        if (!m_lidos.contains(tabela.toUpper())) {
            const QString aviso = nome + QLatin1Char('\n') + tabela;
            if (!ausentesAvisados.contains(aviso)) {
                ausentesAvisados.insert(aviso);
                coletor.adiciona(NovoAchado("arquivo-ausente", nome, 0, QString(),
                                            QStringLiteral("%1 não está na pasta: as referências de %2 a ele não "
                                                           "foram conferidas.")
                                                .arg(tabela, nome)));
            }
            continue;
        }
        const ValoresCruzados vazia;
        // Looked up with constFind because the method is const; an absent entry stands for an
        // empty table or for no uses.
        const auto t = m_tabelas.constFind(chaveTabela(r));
        const ValoresCruzados &valores = t == m_tabelas.cend() ? vazia : *t;
        const auto u = m_usos.constFind(i);
        for (const auto &[linha, valor] : u == m_usos.cend() ? QList<std::pair<qint64, QByteArray>>() : u->faltas(valores))
            coletor.adiciona(NovoAchado(r.regra, nome, linha, TextoValor(valor),
                                        QStringLiteral("%1 %2 não está em %3.")
                                            .arg(QString::fromUtf8(r.descricao), TextoValor(valor), nomeNaPasta(tabela)),
                                        QString::fromUtf8(r.onde)));
    }
}

QString TextoValor(const QByteArray &valor)
{
    // The separator becomes '/' after decoding, on the text rather than on the raw bytes.
    return DeAnsi(valor).replace(QLatin1Char('|'), QLatin1Char('/'));
}

} // namespace verificacao
