#pragma once
// The demo data of one fiscal year: a municipality of Rio Grande do Sul with its city
// hall, chamber and pension fund, their budget and its execution, revenue, ledger and
// procurement, written into an accounting database that already has the schema.
//
// Deterministic: the registers (entities, creditors, codes) depend on nothing, the
// movements on the year and the scale only, so the same arguments always give the same
// rows. `escala` multiplies the movement (commitments, settlements, payments, revenue
// codes, tender items); escala 100 is a capital city's year.
//
// The parts live in source files of their own: GeradorDemo (the frame: parts, insertion,
// helpers), DemoCadastros (registers and budget plan), DemoDespesa (commitments,
// settlements, payments, carried-over commitments), DemoOrcamento (decrees and
// allocations), DemoReceita, DemoContabil (ledger in the court's chart), DemoCatalogo and
// DemoLicitacoes (procurement). The random draws of each part come in a fixed order:
// a change that moves one changes the demo's data.
#include "firebird/Firebird.h"
#include "texto/Decimal.h"
#include "demo/Aleatorio.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace demo {

// How much movement a scale brings.
struct VolumeDemo {
    int escala = 1;
    int credores = 0;          // registered creditors and persons
    int variantesAcao = 1;     // copies of each action of the budget plan (1 to 10)
    int empenhos = 0;          // commitments of the year (ordinary, global and estimated)
    int restos = 0;            // carried-over commitments of older years
    int folhasReceita = 0;     // detail revenue codes at the last level
    int licitacoes = 0;        // tenders
    int itensLicitacao = 0;    // tender items in all
    int materiais = 0;         // materials and services of the catalogue
    static VolumeDemo DaEscala(int escala);
};

class GeradorDemo {
public:
    // `verificaInterrupcao` is called every few thousand rows; it throws to stop.
    GeradorDemo(fb::Conexao &conexao, int ano, int escala, std::function<void()> verificaInterrupcao = {});
    ~GeradorDemo();

    // Fills every table. Runs in transactions of its own (the connection must have none).
    void Gera();

    // December's balances after the closing entries: they open the next year's books.
    struct Encerramento {
        int contas = 0;
        std::vector<qint64> saldos;       // [empresa][conta][recurso+1], debtor > 0
        std::vector<qint64> reabertura;   // [empresa][recurso+1]: the resources still free
        std::vector<qint64> inscritosNp, inscritosP; // [empresa]: the year's commitments carried over
        size_t indice(int empresa, int conta, int recurso) const;
        void soma(int empresa, int conta, qint64 valor, int recurso = -1);
    };
    Encerramento Encerra() const; // after Gera()
    void AbreCom(Encerramento anterior); // before Gera(): the books go on from last year's

    // Rows written per table, in the order the tables were first written.
    QList<QPair<QString, qint64>> Contagens() const;

    // The demo's entities (TABEMPRESA.EMPRESA).
    static constexpr int Prefeitura = 1;
    static constexpr int Camara = 2;
    static constexpr int Previdencia = 3;
    static constexpr int GrupoConsolidado = 1;

    // ---- What the parts share (public for the parts' source files; not an API).
    struct Insercao;

    struct Unidade {
        int poder;
        QString orgao, unidade, codtce, nome; // codtce empty: no court code
        int empresa;
        QString codlo() const;
    };
    struct Elemento {
        QString codigo;          // six digits: category, group, modality, element ("339030")
        QString nome;
        QStringList desdobros;   // two-digit breakdowns ("16"); empty: the element itself
        QStringList nomesDesdobros;
        int classe;              // ClasseElemento
        double minimo, maximo;   // usual amount of one commitment
    };
    enum ClasseElemento { Pessoal, Beneficio, Material, ServicoPJ, ServicoPF, Diaria, Obra, Equipamento,
                          Divida, Transferencia, Reserva };
    struct Recurso {
        QString vingrupo, vincodigo, nome, detalhamento;
        QString fonte() const { return vingrupo.mid(2, 1) + vincodigo; } // the court's four digits
    };
    struct Acao {
        QString funcao, subfuncao, programa, projativ, nome;
    };
    struct Ficha {
        int ficha = 0;
        int empresa = 0;
        int unidade = 0;   // index in m_unidades
        int acao = 0;      // index in m_acoes
        int elemento = 0;  // index in m_elementos
        int recurso = 0;   // index in m_recursos
        bool extra = false;
        QString balco;     // extra-budgetary allocations: their ledger account
        QString credito = QStringLiteral("OR");
        int mesAbertura = 1; // special and extraordinary credits: month the decree opens them
        double peso = 1;     // share of the year's commitments
        qint64 empenhado = 0; // cents, net of annulments
        qint64 dotac = 0;     // cents
        qint64 alteracoes = 0;
    };
    enum TipoCredor { PessoaJuridica, PessoaFisica, Outro, Estrangeiro };
    struct Credor {
        int codif;
        TipoCredor tipo;
        QString nome, documento, ramo;
    };
    struct ContaBancaria {
        QString conta;
        int empresa;
        int recurso;     // index in m_recursos
        int tipo;        // 1 cash, 2 bank, 3 investment, 4 other (tied deposits)
        int contaRazao;  // index of its court account in the chart
    };

    // ---- The ledger in the court's chart (DemoContabil).
    // Accounts are addressed by their index in the chart; amounts in cents.
    int Conta(const char *codigo) const;               // index of an analytical account
    void Lanca(int empresa, const QDate &data, int debito, int credito, qint64 valor, int recurso = -1);
    void Abertura(int empresa, int conta, qint64 saldo, int recurso = -1); // January opening (debtor > 0)

    int Ano() const { return m_ano; }
    const VolumeDemo &Volume() const { return m_volume; }

private:
    friend struct Insercao;
    void contaLinha(const QString &tabela);

    // DemoCadastros
    void geraCliente();
    void geraEntidades();
    void geraOrganograma();
    void geraProgramas();
    void geraClassificacaoDespesa();
    void geraRecursos();
    void geraCredores();
    void geraContasBancarias();
    void planejaFichas();
    // DemoDespesa: the year's commitments, planned, then written one by one with their
    // settlements and payments; the carried-over ones.
    struct Empenho;
    void geraEmpenhos();
    void planejaFolha(Aleatorio &r, std::vector<Empenho> &planos);
    void planejaContratacoes(Aleatorio &r, std::vector<Empenho> &planos);
    Empenho contratacao(Aleatorio &r, int ficha);
    QString historicoDaContratacao(Aleatorio &r, const Empenho &p, int mes, bool utilidade,
                                   const QString &nomeDesdobro) const;
    void gravaEntradaEmpenho(Aleatorio &r, const Empenho &p, int pkemp, const QDate &data, qint64 valor, bool reforco);
    void executaEmpenho(Aleatorio &r, Empenho &p);
    QList<QPair<QDate, qint64>> cronogramaLiquidacoes(Aleatorio &r, const Empenho &p, qint64 aLiquidarTotal);
    qint64 liquida(Aleatorio &r, const Empenho &p, int numsub, const QDate &data, qint64 valor);
    void paga(Aleatorio &r, const Empenho &p, int numsub, const QDate &data, qint64 valor);
    int contaVpd(const Elemento &e) const;
    int contaPassivo(const Elemento &e, const QString &desdobro) const;
    void geraRestos();
    void geraResto(Aleatorio &r, int iExtra, const QHash<int, QList<int>> &originais, QSet<QString> &chaves);
    int gravaResto(int iExtra, const QString &ano, int nempg, const QDate &data, qint64 valor, const Empenho &base);
    void geraConsignacoes(Aleatorio &r, int consignacoes);
    // DemoOrcamento: the initial allocations and the decrees, planned, then written.
    struct PlanoDecretos;
    void geraDecretos();
    int dotacoesIniciais(Aleatorio &r);
    void planejaCreditosEspeciais(Aleatorio &r, PlanoDecretos &plano);
    void planejaDecretosDoMes(Aleatorio &r, PlanoDecretos &plano);
    void gravaDecretos(PlanoDecretos &plano);
    void gravaFichas();
    // DemoReceita: the classification, allocations and deductions planned, then written
    // with their collections.
    struct PlanoReceita;
    void geraReceita();
    void classificaReceita(PlanoReceita &plano) const;
    void planejaFichasReceita(Aleatorio &r, PlanoReceita &plano) const;
    void planejaDeducoes(Aleatorio &r, PlanoReceita &plano) const;
    void gravaClassificacaoReceita(const PlanoReceita &plano);
    void arrecadaReceita(Aleatorio &r, PlanoReceita &plano);
    // DemoContabil
    void montaPlanoContas();
    void abreSaldos();
    void gravaRazao();
    // DemoCatalogo and DemoLicitacoes: the procurement registers, then each tender in
    // the order of its parts (the shared types are in ComprasDemo.h).
    struct Compras;
    struct Licitacao;
    void geraLicitacoes();
    void geraCatalogo(Compras &c);
    void geraComissoes(Aleatorio &r);
    void geraModelosDocumento();
    void geraLicitacao(Aleatorio &r, Compras &c, int i);
    Licitacao abreLicitacao(Aleatorio &r, Compras &c, int i);
    void sorteiaLicitantes(Aleatorio &r, Compras &c, Licitacao &l);
    void montaItens(Aleatorio &r, Compras &c, Licitacao &l);
    void cotaItens(Aleatorio &r, Compras &c, Licitacao &l);
    void gravaLicitacao(Compras &c, Licitacao &l);
    void gravaSessoes(Aleatorio &r, Compras &c, const Licitacao &l);
    void gravaComissaoEDocumentos(Aleatorio &r, Compras &c, const Licitacao &l);
    void gravaContrato(Aleatorio &r, Compras &c, const Licitacao &l, int v);

    // The movements depend on the year and the scale; the registers on neither.
    quint64 sementeMovimento() const { return quint64(m_ano) * 1000003ULL + quint64(m_volume.escala); }
    int credorPorRamo(Aleatorio &r, const QString &ramo);
    int contaPagadora(Aleatorio &r, int empresa, int recurso);
    int recursoPorFonte(const QString &fonte) const;

    fb::Conexao &m_con;
    int m_ano;
    VolumeDemo m_volume;
    std::function<void()> m_verificaInterrupcao;
    QList<QPair<QString, qint64>> m_contagens;
    qint64 m_linhasDesdeVerificacao = 0;

    QList<Unidade> m_unidades;
    QList<Elemento> m_elementos;
    QList<Recurso> m_recursos;
    QList<Acao> m_acoes;
    std::vector<Ficha> m_fichas;
    QList<Credor> m_credores;
    QHash<QString, QList<int>> m_credoresPorRamo; // indexes in m_credores
    QList<int> m_pessoas;                         // natural persons (servants, members)
    QList<ContaBancaria> m_contas;
    int m_credorMunicipio = 0;  // index of the municipality's own register in DESFOR
    int m_credorFolha = 0;      // payroll
    int m_credorInss = 0;
    int m_credorRpps = 0;
    // Commitments linked to tenders: tender number, process text, modality text, winners.
    struct LicitacaoParaEmpenho {
        int numlic;
        QString proclic, licit;
        QList<int> vencedores; // indexes in m_credores
    };
    QList<LicitacaoParaEmpenho> m_licitacoesEmpenho;
    // Running numbers of the expense side.
    int m_proximoPkemp = 1;
    int m_proximoNempg = 1;
    int m_proximaOrdem = 1;
    // Insertion of one settlement, payment ... (DemoDespesa), shared by the year's
    // commitments and the carried-over ones.
    struct Despesa;
    std::unique_ptr<Despesa> m_despesa;

    // The chart and the accumulated ledger (DemoContabil).
    struct ContaRazao {
        QString balco, titulo;
        bool analitica;
        QChar grupo, natureza, isf; // isf: 'F', 'P' or null
        bool porRecurso;            // kept by resource source
        QList<int> superiores;      // indexes of its synthetic accounts
    };
    QList<ContaRazao> m_plano;
    QHash<QString, int> m_indicePlano;
    std::vector<qint64> m_razao;   // [empresa][conta][recurso+1][mes 0..12][debito/credito]
    std::vector<qint64> m_diario;  // DDR daily: [empresa][recurso+1][dia do ano][debito/credito]
    int m_contaDiaria = -1;        // the account kept day by day
    std::unique_ptr<Encerramento> m_anterior; // last year's closing, when the books go on from it
    // The carried-over commitments still open on 1 January (a first year's opening).
    struct RestoAberto {
        int empresa, recurso;
        bool processado, doAnoAnterior;
        qint64 valor;
    };
    QList<RestoAberto> m_restosAbertos;
    size_t celula(int empresa, int conta, int recurso, int mes, int lado) const;
};

// A bulk insert into one table, prepared once (the data parts use it row by row).
struct GeradorDemo::Insercao {
    Insercao(GeradorDemo &g, const QString &tabela, const QString &colunas);
    ~Insercao();
    void operator()(const QVariantList &valores);

    GeradorDemo &gerador;
    QString tabela;
    std::unique_ptr<fb::ComandoPreparado> comando;
};

// Text and number helpers of the parts.
QVariant Nulo();
QVariant Centavos(qint64 centavos);      // a NUMERIC value of two decimals
qint64 ParaCentavos(const Decimal &valor);
qint64 Arredonda(qint64 centavos, qint64 passo); // to the nearest multiple of `passo`
// The creditors' line of business for an element and breakdown ("33903016" -> "Papelaria");
// empty when the demo has none for it.
QString RamoDoElemento(const QString &elemento, const QString &desdobro);

} // namespace demo
