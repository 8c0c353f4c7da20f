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

// Per commitment: the amounts of a file and of its limit file.
struct Soma {
    qint64 valor = 0;
    qint64 limite = 0;
    qint64 linha = 0; // first line of the file
    bool temValor = false;
    bool estouro = false; // a sum passed what 64 bits hold: not compared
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
            // while its table has not grown.
            Soma *ultima = nullptr;
            quint64 ultimaChave = 0;
            qsizetype tamanho = -1;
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
    QList<QHash<quint64, Soma>> m_somas;       // per LimitesSiapc
    QList<QSet<size_t>> m_identidades;         // per LimitesSiapc: the limit file's records counted
    qint64 m_contasCamara = 0, m_contasOutras = 0; // CTA_DISP's records by their entity's classification
    QString m_nomeParte;                // a part: its file
    qsizetype m_posicaoCabecalho = -1;  // a part: where its header's difference from the first would be told
    bool m_estouroLimite = false;       // a sum of LimitesSiapc went past 64 bits
    QByteArray m_identidade;            // one buffer for every record's identity
};

} // namespace verificacao::siapc
