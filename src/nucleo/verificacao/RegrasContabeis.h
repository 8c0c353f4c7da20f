#pragma once
// The accounting rules: relations that the files of one consistent accounting database hold
// between the trial balance (BAL_VER) and the other files, each declared as data. A rule is
// two sums, left and right, each a list of terms "file, amount, filter": an amount of the
// record (a field, or a difference of fields such as debtor minus creditor balance) over
// the records whose fields match the filter (an account prefix, the type, the indicator, a
// field's value). The two sums must be equal (no tolerance), in the bimesters where the rule
// holds. The engine (MotorRegrasContabeis) adds the terms up while the checker reads each
// file once, and gives one warning per broken rule with both sums, the difference, the five
// largest amounts that went into them and what to correct. The rules and why each holds are
// in docs/regras-contabeis-verificacao.md.
#include "texto/Decimal.h"
#include "verificacao/Coletor.h"
#include "verificacao/Cruzamentos.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <array>
#include <functional>
#include <map>

namespace verificacao {

struct ArquivoSiapcLido;

// One amount of a record: a field (by its layout source) with its sign in the term.
struct ParcelaContabil {
    const char *campo;
    int sinal = 1;
};

enum class TipoFiltro {
    // A BAL_VER/BVER_ANT analytical record (type A), but for 8.2.1.1.1, whose synthetic
    // record 821110000000000 stands for its analytical ones: in a group run these come from
    // the daily entries (one per entity, resource and ISF), the synthetic from the monthly
    // balances as every other account.
    Analitica,
    Conta,          // a BAL_VER/BVER_ANT/CTA_DISP account: the digits from position 6 begin with one of `valores`
    ContaExceto,    // ... and begin with none of them
    Igual,          // the field, trimmed, is one of the comma-separated `valores`
    Diferente,      // ... is none of them
    CodigoComeca,   // the field without its leading zeros begins with one of `valores`
    CodigoNaoComeca,
    EmpenhoAnterior, // a commitment key of a year before the fiscal year (the header's)
    NaoZero,        // one of the comma-separated amount fields `valores` is not zero
};

struct FiltroContabil {
    TipoFiltro tipo;
    const char *campo;
    QByteArray valores;
};

struct TermoContabil {
    const char *arquivo;              // the writer's name, e.g. "BAL_VER.txt"
    QList<ParcelaContabil> parcelas;  // the record's amount
    QList<FiltroContabil> filtros;    // every one must match
    int sinal = 1;                    // the term added to its side (+1) or subtracted (-1)
    QString descricao;                // for the texts: "BAL_VER, saldo devedor de 5.2.2.1.1.01"
    // Records equal in these fields count once (a settlement repeated for each invoice).
    QList<const char *> unicoPor = {};
    // Per-account rules: the fields that name an account (compared key by key).
    QList<const char *> chave = {};
};

enum class FormaRegraContabil {
    Soma,       // left sum = right sum
    PorChave,   // left = right for every key (`chave` of the terms), e.g. account by account
    Presenca,   // every key of the left terms is among those of the right terms
    Sinteticas, // BAL_VER: each synthetic account = the sum of its analytical accounts
};

struct RegraContabil {
    QByteArray id;      // e.g. "dotacao-inicial"
    QString grupo;      // e.g. "Execução orçamentária da despesa"
    QString titulo;     // e.g. "Dotação inicial"
    QList<TermoContabil> esquerda;
    QList<TermoContabil> direita;
    int bimestres = 0x3f; // bit b-1 for bimester b
    QString correcao;   // "Verifique ..."
    FormaRegraContabil forma = FormaRegraContabil::Soma;
    // Checked only on one entity's files: BAL_VER's analytical records all carry one unit
    // code (a group's carry one per entity).
    bool umaEntidade = false;
};

// Every accounting rule, in the order of its groups.
const QList<RegraContabil> &RegrasContabeis();
// Whether a finding's rule is one of them.
bool EhRegraContabil(const QString &regra);

// The engine: fed with each file's records as the checker reads them, it keeps per rule its
// two sums and its five largest amounts (per account only where a rule compares accounts).
class MotorRegrasContabeis {
public:
    explicit MotorRegrasContabeis(const QList<RegraContabil> &regras = RegrasContabeis());

    // Before a file's records: the file as the checker reads it, its name in the folder and
    // its header's fiscal year and last day (yyyymmdd; 0 when the header is not valid).
    void iniciaArquivo(const ArquivoSiapcLido &arquivo, const QString &nome, int ano, int fim);
    // A record of full width.
    void registro(const CamposRegistro &r);
    // The file could not be read to its end: the rules that use it are not checked.
    void descartaArquivo(const ArquivoSiapcLido &arquivo);
    // Once every file is read: one finding per broken rule whose files were all read.
    void resolve(Coletor &coletor) const;
    // Adds what `outro` (the same rules) gathered from files read apart, as if they had been
    // read here after the files read so far; `outro` is left empty. False when that cannot be
    // told exactly (a sum past 64 bits, here or there, depends on the order of its terms):
    // this engine is then no longer usable.
    bool junta(MotorRegrasContabeis &&outro);
    // The fiscal year the rules took from the first valid header (0: none yet), and whether
    // a rule of the files read depends on it.
    int ano() const { return m_ano; }
    bool usaAno() const { return m_usaAno; }
    // Whether a sum went past 64 bits.
    bool estourou() const;

private:
    struct Acumulado {
        Decimal soma{0, 2};
        bool estouro = false;
    };
    struct Parcela {
        Decimal valor;
        QString texto; // "BAL_VER conta 5.2.2.1.1.01.00.00.00.00 unidade 0101"
    };
    struct Maiores {
        std::array<Parcela, 5> itens;
        int n = 0;
        void considera(const Decimal &valor, const std::function<QString()> &texto);
    };
    struct Estado {
        Acumulado lados[2];
        Maiores maiores;
        // PorChave and Presenca: per key, the two sums and the side's presence.
        QHash<QByteArray, std::array<Decimal, 2>> porChave;
        QHash<QByteArray, quint8> presenca;
        QHash<QByteArray, QString> textoChave;
        bool estouro = false;
    };
    struct Acao {
        int regra;
        int lado;
        const TermoContabil *termo;
        QList<std::pair<int, int>> parcelas; // field index, sign
        struct Filtro {
            TipoFiltro tipo;
            int campo;
            QList<QByteArray> valores;
            QList<int> campos; // NaoZero
        };
        QList<Filtro> filtros;
        QList<int> unicoPor;
        QList<int> chave;
        QSet<size_t> vistos;
        char classe = 0; // the first digit every Conta prefix begins with, 0: any
    };
    struct Sintetica {
        std::array<Decimal, 4> sintetica{};  // c3-c4, c5, c6, c7-c8 of its records
        std::array<Decimal, 4> analiticas{};
        bool temSintetica = false;
    };

    bool filtra(const Acao &a, const CamposRegistro &r) const;
    bool valor(const Acao &a, const CamposRegistro &r, Decimal &v) const;
    QString textoRegistro(const CamposRegistro &r) const;
    void soma(Estado &e, Acumulado &acc, const Decimal &v);
    void registroSinteticas(int regra, const CamposRegistro &r);

    QList<RegraContabil> m_regras;
    QList<Estado> m_estados;
    QList<Acao> m_acoes;                  // of the file being read
    std::array<QList<int>, 11> m_porClasse; // m_acoes by the first digit of their accounts (10: any)
    bool m_porConta = false;              // the file is read by account (BAL_VER, BVER_ANT, CTA_DISP)
    const ArquivoSiapcLido *m_arquivo = nullptr;
    QString m_nome;
    int m_campoConta = -1;
    QList<int> m_sinteticas;              // rules of that form, when the file is BAL_VER
    struct CamposBalancete {
        int conta = -1, unidade = -1, tipo = -1;
        std::array<int, 6> valores{};
    } m_balancete;
    std::map<QByteArray, Sintetica> m_contas; // prefix of a synthetic account's digits -> sums
    bool m_lendoBalancete = false;        // the file being read is BAL_VER
    QByteArray m_unidade;                 // the unit code of BAL_VER's first analytical record
    bool m_variasUnidades = false;        // ... and another one came (a group's run)
    QSet<QString> m_lidos;                // upper-case names of the files read
    int m_ano = 0;
    int m_fim = 0;
    bool m_usaAno = false;
    QByteArray m_identidade; // one buffer for every record's identity (unicoPor)
};

// A BAL_VER account code (20 digits, five zeros in front) as the court's chart writes it:
// "5.2.2.1.1.01.00.00.00.00".
QString ContaPontuada(QByteArrayView codigo);

} // namespace verificacao
