#pragma once
// The SIAPC checker's reader of a folder or of one file, shared by its two sources:
// VerificaSiapc.cpp (the files, the parts and the cross-file rules) and
// VerificaRegistrosSiapc.cpp (each line against its record).
#include "texto/CodificacaoAnsi.h"
#include "banco/funcoes.h"
#include "siapc/GeraArquivoTXT.h"
#include "verificacao/RegrasArquivosSiapc.h"
#include "verificacao/Comum.h"
#include "verificacao/LeitorLinhas.h"
#include "verificacao/Regras.h"
#include "verificacao/RegrasContabeis.h"
#include "verificacao/ValidaCampos.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <deque>
#include <functional>
#include <tuple>

namespace verificacao::siapc {

inline constexpr int kLarguraCabecalho = 118;
inline constexpr int kLarguraFinalizador = 21;
inline constexpr qint64 kPassoCancelamento = 100000;

// A record's fields as the cross-file rules read them.
class RegistroLido : public CamposRegistro {
public:
    explicit RegistroLido(const ArquivoSiapcLido &a) : m_a(a) {}
    void define(QByteArrayView linha) { m_linha = linha; }
    QByteArrayView campo(int i) const override
    {
        const CampoLido &c = m_a.campos.at(i);
        return m_linha.sliced(c.inicio, c.largura);
    }

private:
    const ArquivoSiapcLido &m_a;
    QByteArrayView m_linha;
};

// What a header says, for the dates of the records.
struct Cabecalho {
    int ano = 0; // the fiscal year
    int fim = 0; // the period's last day, yyyymmdd
};

// An amount field with its sign field (a Valor followed by the Sinal of the same source),
// or a signed amount.
struct CampoValor {
    int valor = -1;
    int sinal = -1;
};

inline CampoValor campoValor(const ArquivoSiapcLido &a, const char *fonte)
{
    CampoValor v{a.indice(fonte), -1};
    for (int i = 0; i < a.campos.size(); ++i)
        if (a.campos.at(i).tipo == TipoCampo::Sinal && a.campos.at(i).fonte == fonte)
            v.sinal = i;
    return v;
}

// The amount in hundredths; false when it is not one.
inline bool leValor(const RegistroLido &r, const CampoValor &c, qint64 &centavos)
{
    QByteArrayView v = r.campo(c.valor);
    bool negativo = false;
    if (!v.isEmpty() && v.front() == '-') {
        negativo = true;
        v = v.sliced(1);
    }
    if (!SoDigitos(v) || v.size() > 17)
        return false;
    centavos = 0;
    for (const char d : v)
        centavos = centavos * 10 + (d - '0');
    if (c.sinal >= 0 && r.campo(c.sinal) == "-")
        negativo = true;
    if (negativo)
        centavos = -centavos;
    return true;
}

// The commitment key as a number, and its year; false when it is not 13 digits.
inline bool leChaveEmpenho(QByteArrayView v, quint64 &chave, int &ano)
{
    if (v.size() != 13 || !SoDigitos(v))
        return false;
    chave = 0;
    for (const char d : v)
        chave = chave * 10 + quint64(d - '0');
    ano = int(chave / 1000000 % 10000);
    return true;
}

inline QString nomeCampo(const ArquivoSiapcLido &a, int i)
{
    const CampoLido &c = a.campos.at(i);
    return QStringLiteral("O campo %1 (%2, posições %3 a %4)")
        .arg(i + 1)
        .arg(c.fonte.isEmpty() ? QStringLiteral("preenchimento") : QString::fromLatin1(c.fonte))
        .arg(c.inicio + 1)
        .arg(c.inicio + c.largura);
}

// Per commitment, the sum of one file's amounts (and the first line of each, for the file
// compared with its limit). The files come sorted by commitment, so the keys are kept as
// they arrive, ascending, in a deque (16 bytes a key, no rehash); a key that arrives out of
// order goes to a hash of its own. A key is in one place or the other, never both.
class SomasEmpenho {
public:
    explicit SomasEmpenho(bool comLinha) : m_comLinha(comLinha) {}
    struct Ref {
        qint64 *soma = nullptr;
        qint64 *linha = nullptr; // null without lines
    };
    // k's sum, made (0, `linha`) when new. Valid until the next new key that arrives out of
    // order (`fora()` grows).
    Ref busca(quint64 k, qint64 linha)
    {
        if (m_ordenadas.empty() || k > m_ordenadas.back().chave) {
            m_ordenadas.push_back({k, 0});
            if (m_comLinha)
                m_linhas.push_back(linha);
            return {&m_ordenadas.back().soma, m_comLinha ? &m_linhas.back() : nullptr};
        }
        const auto it = std::lower_bound(m_ordenadas.begin(), m_ordenadas.end(), k,
                                         [](const Entrada &e, quint64 c) { return e.chave < c; });
        if (it != m_ordenadas.end() && it->chave == k) {
            const auto i = it - m_ordenadas.begin();
            return {&it->soma, m_comLinha ? &m_linhas[size_t(i)] : nullptr};
        }
        auto f = m_fora.find(k);
        if (f == m_fora.end())
            f = m_fora.insert(k, {0, linha});
        return {&f->first, m_comLinha ? &f->second : nullptr};
    }
    // k's sum; false when it has none.
    bool valor(quint64 k, qint64 &soma) const
    {
        const auto it = std::lower_bound(m_ordenadas.begin(), m_ordenadas.end(), k,
                                         [](const Entrada &e, quint64 c) { return e.chave < c; });
        if (it != m_ordenadas.end() && it->chave == k) {
            soma = it->soma;
            return true;
        }
        const auto f = m_fora.constFind(k);
        if (f == m_fora.cend())
            return false;
        soma = f->first;
        return true;
    }
    // Every key: f(key, sum, first line or 0).
    template <typename F>
    void paraCada(F &&f) const
    {
        for (size_t i = 0; i < m_ordenadas.size(); ++i)
            f(m_ordenadas[i].chave, m_ordenadas[i].soma, m_comLinha ? m_linhas[i] : 0);
        for (auto it = m_fora.cbegin(); it != m_fora.cend(); ++it)
            f(it.key(), it->first, it->second);
    }
    qsizetype fora() const { return m_fora.size(); }
    bool vazia() const { return m_ordenadas.empty() && m_fora.isEmpty(); }
    void troca(SomasEmpenho &outra)
    {
        m_ordenadas.swap(outra.m_ordenadas);
        m_linhas.swap(outra.m_linhas);
        m_fora.swap(outra.m_fora);
    }

private:
    struct Entrada {
        quint64 chave;
        qint64 soma;
    };
    bool m_comLinha;
    std::deque<Entrada> m_ordenadas;
    std::deque<qint64> m_linhas;                   // with lines: the first of each key
    QHash<quint64, std::pair<qint64, qint64>> m_fora; // sum, first line
};

// Per limit rule: the sums of the file and of its limit file, and the keys whose sum passed
// what 64 bits hold (not compared, nothing more added).
struct SomasLimite {
    SomasEmpenho valores{true};
    SomasEmpenho limites{false};
    QSet<quint64> estouros;
};

// The identities of the limit file's records, to count each once. An identity holds its
// commitment's key and the file comes sorted by commitment: the current commitment's are
// kept in a hash, those of the commitments before in a deque (8 bytes each), looked at only
// if a commitment comes back after others, when they all go to one hash.
class IdentidadesLimite {
public:
    // False when `h` was counted before for `k`. `nova`: no record of `k` was counted before.
    bool insere(quint64 k, bool nova, size_t h)
    {
        if (!m_juntas && (!m_temChave || k != m_chave)) {
            if (nova) {
                for (auto it = m_doGrupo.begin(); it != m_doGrupo.end();) {
                    m_antes.push_back(*it);
                    it = m_doGrupo.erase(it); // keeps its buckets for the next commitment
                }
                m_chave = k;
                m_temChave = true;
            } else {
                m_doGrupo.reserve(qsizetype(m_antes.size()) + m_doGrupo.size());
                for (const size_t a : m_antes)
                    m_doGrupo.insert(a);
                m_antes = {};
                m_juntas = true;
            }
        }
        const qsizetype antes = m_doGrupo.size();
        m_doGrupo.insert(h);
        return m_doGrupo.size() != antes;
    }

private:
    quint64 m_chave = 0;
    bool m_temChave = false;
    bool m_juntas = false;      // every identity in m_doGrupo
    QSet<size_t> m_doGrupo;     // the current commitment's (or all)
    std::deque<size_t> m_antes; // the commitments' before
};

class VerificadorSiapc {
public:
    VerificadorSiapc(const QString &pasta, const OpcoesVerificacao &opcoes)
        : m_pasta(pasta), m_opcoes(opcoes), m_coletor(m_resultado, opcoes.limitePorRegra),
          m_cruzamentos(ReferenciasSiapc(), '\0')
    {
    }
    ResultadoVerificacao executa();
    // One file's check apart (a part: VerificaArquivoSiapc), from `leitor`.
    void verificaSo(const ArquivoSiapcLido &a, const QString &nome, LeitorLinhas &leitor);
    // Adds a part, checked apart, as if its file had been read here now. Rele: the part
    // cannot stand for the file (its check took another fiscal year, or was stopped), which
    // is read from the folder instead; nothing was added. Refaz: a sum past 64 bits, whose
    // findings depend on the order of its terms: the folder is checked again without parts.
    enum class Juncao { Junta, Rele, Refaz };
    Juncao junta(VerificadorSiapc &parte);
    const QString &nomeParte() const { return m_nomeParte; }

private:
    // The rules of one file, resolved to its fields before its records.
    struct Leitura {
        const ArquivoSiapcLido *a = nullptr;
        QString nome;
        Cabecalho cabecalho;
        bool cabecalhoValido = false;
        QList<std::pair<int, const DataSiapc *>> datas;
        QList<std::pair<int, const DocumentoSiapc *>> documentos;
        QList<std::tuple<CampoValor, CampoValor, const ComparacaoSiapc *>> comparacoes;
        struct Equilibrio {
            const EquilibrioSiapc *e;
            int filtro;
            CampoValor debito, credito;
            qint64 somaDebito = 0, somaCredito = 0;
            bool estouro = false;
        };
        QList<Equilibrio> equilibrios;
        struct Limite {
            int indice; // in LimitesSiapc
            bool ehLimite;
            int chave;
            CampoValor valor;
            QList<int> identidade;
            // The sum of the record before's commitment (the records come grouped by it),
            // while no key came out of order.
            SomasEmpenho::Ref ultima{};
            quint64 ultimaChave = 0;
            qsizetype fora = -1;
        };
        QList<Limite> limites;
        int classificacao = -1; // CTA_DISP: the holding entity's classification (2: a chamber)
    };

    QString nomeNaPasta(const QString &arquivo) const
    {
        return m_arquivos.value(arquivo.toUpper(), arquivo);
    }
    void verificaArquivo(const ArquivoSiapcLido &a, const QString &nome, LeitorLinhas *dado = nullptr);
    void preparaLeitura(Leitura &l) const;
    bool verificaCabecalho(Leitura &l, QByteArrayView linha, LeitorLinhas::Fim fim);
    void verificaFinalizador(const Leitura &l, qint64 linha, QByteArrayView bytes, LeitorLinhas::Fim fim,
                             qint64 registros);
    void verificaRegistro(Leitura &l, qint64 n, QByteArrayView linha, LeitorLinhas::Fim fim);
    void verificaCampos(const Leitura &l, qint64 n, const RegistroLido &r, const std::function<QString()> &chave);
    void verificaRegras(Leitura &l, qint64 n, const RegistroLido &r, const std::function<QString()> &chave);
    void fechaLeitura(const Leitura &l);
    void resolveLimites();
    void verificaRemessa();
    void estouro(const QString &arquivo, qint64 linha, const QString &chave, const QString &soma);
    void divergente(const QString &arquivo);

    QString m_pasta;
    OpcoesVerificacao m_opcoes;
    ResultadoVerificacao m_resultado;
    Coletor m_coletor;
    Cruzamentos m_cruzamentos;
    MotorRegrasContabeis m_contabeis;
    QHash<QString, QString> m_arquivos;
    QByteArray m_primeiroCabecalho;
    QString m_arquivoPrimeiroCabecalho;
    QList<SomasLimite> m_somas;                // per LimitesSiapc
    // Per LimitesSiapc: the limit file's records counted, while it is read (then freed).
    QList<IdentidadesLimite> m_identidades;
    qint64 m_contasCamara = 0, m_contasOutras = 0; // CTA_DISP's records by their entity's classification
    QString m_nomeParte;                // a part: its file
    qsizetype m_posicaoCabecalho = -1;  // a part: where its header's difference from the first would be told
    bool m_estouroLimite = false;       // a sum of LimitesSiapc went past 64 bits
    QByteArray m_identidade;            // one buffer for every record's identity
};

} // namespace verificacao::siapc
