// The expense side of the demo year: commitments in every month (ordinary, global and
// estimated, payroll every month), with reinforcements, annulments and negative entries;
// settlements with and without invoices, some split over invoices; payments, some split
// over two bank accounts; and carried-over commitments of older years. The decrees and
// the budget allocations are in DemoOrcamento.
#include "demo/GeradorDemo.h"
#include "demo/NomesDemo.h"

#include <QSet>
#include <algorithm>

namespace demo {

namespace {
// The empty first entry lets a month number from 1 to 12 index the table directly. The accented
// names are read through QString::fromUtf8, so the source has to stay UTF-8.
const char *const kMeses[] = {"", "janeiro", "fevereiro", "março", "abril", "maio", "junho",
                              "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};

// The type decides the settlement schedule in cronogramaLiquidacoes. Folha also opts out of
// reinforcements, annulments, reversals and unpaid settlements.
enum TipoEmpenho { Ordinario, Global, Estimativo, Folha };

// The next working day `dias` days after `d`; invalid when it falls into the next year.
QDate diaUtilApos(const QDate &d, int dias)
{
    // With `dias` at 0 and a weekday in `d`, the same day comes back, so a payment may fall on the
    // day of its settlement.
    QDate x = d.addDays(dias);
    // Qt numbers Saturday 6 and Sunday 7. Just weekends are skipped; no holiday is looked up here.
    while (x.dayOfWeek() > 5)
        x = x.addDays(1);
    // The year is compared after the weekend shift, because the shift itself can cross it: Friday
    // 29 December 2023 plus 1 day is a Saturday, moves to Monday 1 January 2024 and comes back
    // invalid. Callers test isValid() and then drop the event, which keeps movements inside the
    // demo year.
    return x.year() == d.year() ? x : QDate();
}

// One of the last working days of the month (payroll is paid at the end of the month).
QDate fimDoMes(Aleatorio &r, int ano, int mes)
{
    // Goes to the first day of the next month and steps back 1 to 4 days, so month lengths and
    // leap years need no table.
    QDate x = QDate(ano, mes, 1).addMonths(1).addDays(-1 - r.inteiro(0, 3));
    // Moves backwards, unlike diaUtilApos, so that the date stays in its month: 30 June 2024 is a
    // Sunday and becomes Friday the 28th.
    while (x.dayOfWeek() > 5)
        x = x.addDays(-1);
    return x;
}

// Lets a history text continue a sentence, as when liquida writes "Liquidação da " before the
// payroll text. An empty text comes back unchanged.
QString minusculaInicial(const QString &t)
{
    return t.isEmpty() ? t : t.left(1).toLower() + t.mid(1);
}
} // namespace

// The insertions of the expense side and the ledger accounts it posts to, shared by the
// year's commitments and the carried-over ones.
struct GeradorDemo::Despesa {
    // The column lists fix the order of the values in each insertion. DESPES has 28 columns and is
    // filled by position in gravaEntradaEmpenho, gravaResto and geraConsignacoes, so a column
    // added or moved here has to change in those three too. The account numbers are looked up
    // once, when the object is built.
    explicit Despesa(GeradorDemo &g)
        : despes(g, QStringLiteral("DESPES"),
                 QStringLiteral("PKEMP, NEMPG, FICHA, EMPRESA, DATAE, VADEM, CODIF, PRODU, REFORCO, ANO_RESTO, "
                                "CODLO_ANT, CFPRO_ANT, CATEC_ANT, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                                "DESDOBRO, SUBDESDOBRO, VINGRUPO, VINCODIGO, FRC, LICIT, NUMLIC, PROCLIC, CPECULIAR, "
                                "BALCO_CREDITO")),
          desliq(g, QStringLiteral("DESLIQ"), QStringLiteral("PKEMP, NUMSUB, DATAE, VADEM, PRODU")),
          nota(g, QStringLiteral("NOTA"), QStringLiteral("PKEMP, NUMSUB, NOTA, SERIE, DTNOTA, VALOR")),
          dessub(g, QStringLiteral("DESSUB"), QStringLiteral("PKEMP, NUMSUB, NUMLIQ, DATAE, VALOR")),
          rateio(g, QStringLiteral("RATEIO_PAGAMENTO"),
                 QStringLiteral("PKEMP, NEMPG, ORDPGSEQ, NUMSUB, DTLAN, VALOR, CONTA")),
          contaPessoal(g.Conta("2.1.1.1.1.01")), contaFornecedores(g.Conta("2.1.3.1.1.01")),
          creditoDisponivel(g.Conta("6.2.2.1.1")), aLiquidar(g.Conta("6.2.2.1.3.01")),
          liquidadoAPagar(g.Conta("6.2.2.1.3.03")), pago(g.Conta("6.2.2.1.3.04")), ddr(g.Conta("8.2.1.1.1.01")),
          ddrEmpenho(g.Conta("8.2.1.1.2")), ddrLiquidacao(g.Conta("8.2.1.1.3")), ddrUtilizada(g.Conta("8.2.1.1.4")),
          emissao(g.Conta("5.2.2.9.2.01")), empenhosALiquidar(g.Conta("6.2.2.9.2.01.01")),
          empenhosAPagar(g.Conta("6.2.2.9.2.01.03")), empenhosPagos(g.Conta("6.2.2.9.2.01.04")),
          rpnpALiquidar(g.Conta("6.3.1.1")), rpnpAPagar(g.Conta("6.3.1.3")), rpnpPagos(g.Conta("6.3.1.4")),
          rpnpCancelados(g.Conta("6.3.1.9")), rppAPagar(g.Conta("6.3.2.1")), rppPagos(g.Conta("6.3.2.2")),
          rppCancelados(g.Conta("6.3.2.9")), cancelamentoPassivo(g.Conta("4.9.9.1.1.01"))
    {
    }
    // Members are initialised in the order they are declared, so the declarations and the
    // constructor's list should keep the same order.
    Insercao despes, desliq, nota, dessub, rateio;
    // The liabilities a settlement raises and a payment clears, unless contaPassivo picks an
    // account of its own for the element.
    const int contaPessoal, contaFornecedores;
    // Budget stages of a commitment: the amount moves from left to right as it is committed,
    // settled and paid, one step per Lanca call.
    const int creditoDisponivel, aLiquidar, liquidadoAPagar, pago;
    // The same stages seen by funding source; the postings between these accounts pass the
    // allocation's `recurso` as an extra argument.
    const int ddr, ddrEmpenho, ddrLiquidacao, ddrUtilizada;
    // A parallel set of stages for the issued commitments, moved by the same amounts and on the
    // same dates as the budget stages.
    const int emissao, empenhosALiquidar, empenhosAPagar, empenhosPagos;
    // Carried-over commitments use these in place of the budget stages. The rpnp accounts serve
    // those not yet settled when the year opened, the rpp accounts those already settled, which
    // therefore have no stage "to settle".
    const int rpnpALiquidar, rpnpAPagar, rpnpPagos, rpnpCancelados, rppAPagar, rppPagos, rppCancelados;
    // Counterpart of the supplier liability when a carried-over commitment that was already
    // settled is cancelled.
    const int cancelamentoPassivo;
};

// Here, where the expense side's insertion is a complete type.
GeradorDemo::GeradorDemo(fb::Conexao &conexao, int ano, int escala, std::function<void()> verificaInterrupcao)
    : m_con(conexao), m_ano(ano), m_volume(VolumeDemo::DaEscala(escala)),
      m_verificaInterrupcao(std::move(verificaInterrupcao))
{
}

GeradorDemo::~GeradorDemo() = default;

// One commitment as the DESPES rows of its entries share it.
struct GeradorDemo::Empenho {
    int pkemp = 0;     // of the original entry, which settlements and payments point to
    // Shared by the commitment's reinforcement and annulment entries, which each take a PKEMP of
    // their own; this number is what ties the rows together.
    int nempg = 0;
    int ficha = 0;     // index in m_fichas
    int credor = 0;    // index in m_credores
    // Holds a TipoEmpenho.
    int tipo = Ordinario;
    QString desdobro, subdesdobro, historico;
    // Classification in the year of origin, filled for carried-over commitments. An empty text is
    // written as NULL, which is how the year's own commitments leave these columns.
    QString anoResto, codloAnt, cfproAnt, catecAnt;
    // Stays -1 without a tender, and the three tender columns are then NULL.
    int licitacao = -1; // index in m_licitacoesEmpenho
    // This text and balcoCredito may be emptied on purpose by contratacao; gravaEntradaEmpenho
    // then writes NULL.
    QString cpeculiar = QStringLiteral("000");
    QString balcoCredito = QStringLiteral("213110100");
    QDate data;
    // In centavos, and for the original entry alone: executaEmpenho tracks reinforcement and
    // annulment in its own variables.
    qint64 valor = 0;
};

// The ledger account of the expense a settlement records (VPD), or the asset or liability
// it builds.
int GeradorDemo::contaVpd(const Elemento &e) const
{
    // These five element codes are decided before the class, so the class of such an element has
    // no effect here.
    if (e.codigo == QLatin1String("319013"))
        return Conta("3.1.2.2.1.01");
    if (e.codigo == QLatin1String("319113"))
        return Conta("3.1.2.1.1.01");
    if (e.codigo == QLatin1String("319001"))
        return Conta("3.2.1.1.1.01");
    if (e.codigo == QLatin1String("319003"))
        return Conta("3.2.2.1.1.01");
    if (e.codigo == QLatin1String("469071"))
        return Conta("2.2.2.1.1.01");
    switch (e.classe) {
    case Pessoal: return Conta("3.1.1.1.1.01");
    case Material: return Conta("3.3.1.1.1.01");
    case ServicoPJ: return Conta("3.3.2.3.1.01");
    case ServicoPF: return Conta("3.3.2.2.1.01");
    case Diaria: return Conta("3.3.2.1.1.01");
    // Works and equipment build an asset (accounts under 1.2.3) instead of an expense, so their
    // settlement does not weigh on the year's result.
    case Obra: return Conta("1.2.3.2.1.06");
    case Equipamento: return Conta("1.2.3.1.1.01");
    case Divida: return Conta("3.4.1.1.1.01");
    // Takes the classes without a case of their own. Beneficio is one of them, for codes that did
    // not return above.
    default: return Conta("3.5.3.1.1.01");
    }
}

void GeradorDemo::geraEmpenhos()
{
    // Whichever of geraEmpenhos and geraRestos runs first creates the shared insertions;
    // geraRestos releases them at its end. The helpers below dereference m_despesa without a test,
    // so they must be reached through one of these two.
    if (!m_despesa)
        m_despesa = std::make_unique<Despesa>(*this);
    // One generator is passed by reference through the whole pass, so adding, removing or
    // reordering a draw changes the data generated after it. The carried-over commitments have a
    // generator of their own and are not shifted by changes here.
    Aleatorio r(sementeMovimento(), "empenhos");

    // ---- The year's plan of commitments.
    std::vector<Empenho> planos;
    // Just a capacity hint: the payroll may by itself exceed the planned volume, and the vector
    // then grows.
    planos.reserve(size_t(m_volume.empenhos) + 64);
    // The payroll has to be planned first, because planejaContratacoes fills up to the planned
    // volume with whatever number of commitments is still missing.
    planejaFolha(r, planos);
    planejaContratacoes(r, planos);
    // Numbered in the order they were made.
    std::stable_sort(planos.begin(), planos.end(), [](const Empenho &a, const Empenho &b) { return a.data < b.data; });

    // ---- Writing them with their settlements and payments.
    for (Empenho &p : planos)
        executaEmpenho(r, p);
}

// The payroll: one commitment a month (and the 13th salary) on each allocation of
// personnel and benefits.
void GeradorDemo::planejaFolha(Aleatorio &r, std::vector<Empenho> &planos)
{
    // Loops by index because the plan keeps the position in m_fichas, not a pointer to the
    // allocation.
    for (int i = 0; i < int(m_fichas.size()); ++i) {
        const Ficha &f = m_fichas.at(size_t(i));
        const Elemento &e = m_elementos.at(f.elemento);
        if (f.extra || (e.classe != Pessoal && e.classe != Beneficio))
            continue;
        // Drawn once per allocation, so its months stay close to one another and vary by the
        // factor applied below.
        const qint64 base = ParaCentavos(r.valor(e.minimo, e.maximo));
        // The two employer contributions are owed to the social security bodies; the remaining
        // payroll goes to the collective payroll creditor.
        const int credor = e.codigo == QLatin1String("319013")   ? m_credorInss
                           : e.codigo == QLatin1String("319113") ? m_credorRpps
                                                                  : m_credorFolha;
        // Month 13 stands for the 13th salary. It is dated in December, from the 10th on, apart
        // from December's own payroll in the first days of the month.
        for (int mes = 1; mes <= 13; ++mes) {
            Empenho p;
            p.ficha = i;
            p.tipo = Folha;
            p.credor = credor;
            p.desdobro = e.desdobros.isEmpty() ? QStringLiteral("00") : e.desdobros.first();
            // Keeps both the date and the kMeses index within 12 for the 13th salary.
            const int m = qMin(mes, 12);
            QDate dia(m_ano, m, mes == 13 ? 10 : r.inteiro(1, 5));
            // Starting from day 1 to 5, or 10, the shift past a weekend ends by day 7 or 12, so
            // the date stays in its month and before the payment at the month's end.
            while (dia.dayOfWeek() > 5)
                dia = dia.addDays(1);
            p.data = dia;
            // From 97% to 103% of the base. Multiplying before dividing keeps the integer
            // arithmetic from losing the percentage: 1000000 centavos at 97 gives 970000.
            p.valor = base * r.inteiro(97, 103) / 100;
            const QString competencia = mes == 13 ? QStringLiteral("13º salário de %1").arg(m_ano)
                                                  : QStringLiteral("competência %1/%2").arg(QString::fromUtf8(kMeses[m])).arg(m_ano);
            // For benefits the text takes the first word of the element's name, in lower case at
            // its start; personnel is split between the servants' payroll (319011) and the
            // employer's charges.
            p.historico = (e.classe == Beneficio ? QStringLiteral("Folha de ") + minusculaInicial(e.nome.section(QLatin1Char(' '), 0, 0))
                                                    : e.codigo == QLatin1String("319011") ? QStringLiteral("Folha de pagamento dos servidores")
                                                                                          : QStringLiteral("Encargos patronais sobre a folha"))
                          + QStringLiteral(" - ") + m_unidades.at(f.unidade).nome + QStringLiteral(" - ") + competencia;
            p.balcoCredito = QStringLiteral("211110101");
            planos.push_back(p);
        }
    }
}

// The rest spread over the allocations by their weight.
void GeradorDemo::planejaContratacoes(Aleatorio &r, std::vector<Empenho> &planos)
{
    // This filter must stay the same as the one in the loop below: the shares add up to the
    // planned number because `acumulado` ends at this sum.
    double somaPesos = 0;
    for (const Ficha &f : m_fichas)
        if (!f.extra && f.peso > 0 && m_elementos.at(f.elemento).classe != Pessoal
            && m_elementos.at(f.elemento).classe != Beneficio)
            somaPesos += f.peso;
    // Zero when the payroll alone already reaches the planned volume; no contract is then added.
    const int restantes = qMax(0, m_volume.empenhos - int(planos.size()));
    double acumulado = 0;
    int atribuidos = 0;
    for (int i = 0; i < int(m_fichas.size()); ++i) {
        const Ficha &f = m_fichas.at(size_t(i));
        const Elemento &e = m_elementos.at(f.elemento);
        if (f.extra || f.peso <= 0 || e.classe == Pessoal || e.classe == Beneficio)
            continue;
        acumulado += f.peso;
        // Rounds the running total instead of each share, so rounding errors do not pile up. With
        // 10 commitments over three allocations of weight 1, the targets are 3, 7 and 10, which
        // gives 3, 4 and 3; rounding each share alone would give 9. If no allocation qualifies,
        // the sum is zero but this division is not reached.
        const int alvo = int(std::llround(restantes * acumulado / somaPesos));
        const int n = alvo - atribuidos;
        atribuidos = alvo;
        for (int k = 0; k < n; ++k)
            planos.push_back(contratacao(r, i));
    }
}

namespace {
// The creditors' line of business of a commitment of this element and breakdown.
QString ramoDaContratacao(const GeradorDemo::Elemento &e, const QString &desdobro)
{
    // The result of the lookup is a first proposal. The fixed cases below replace it even when it
    // is filled, and the last branch supplies a default by class when it is empty.
    QString ramo = RamoDoElemento(e.codigo, desdobro);
    // contratacao compares the returned text with "Energia" and "Saneamento" to recognise
    // utilities, so these two names must be changed in both places together.
    if (e.codigo == QLatin1String("339039") && desdobro == QLatin1String("43"))
        ramo = QStringLiteral("Energia");
    else if (e.codigo == QLatin1String("339039") && desdobro == QLatin1String("44"))
        ramo = QStringLiteral("Saneamento");
    else if (e.codigo == QLatin1String("339047"))
        ramo = QStringLiteral("Tributos");
    else if (e.codigo == QLatin1String("335043"))
        ramo = QStringLiteral("Entidade");
    else if (e.codigo == QLatin1String("337170"))
        ramo = QStringLiteral("Consórcio");
    else if (e.classe == GeradorDemo::Divida)
        ramo = QStringLiteral("Banco");
    else if (e.classe == GeradorDemo::ServicoPF || e.classe == GeradorDemo::Diaria)
        ramo = QStringLiteral("Pessoa Física");
    else if (ramo.isEmpty())
        ramo = e.classe == GeradorDemo::Obra ? QStringLiteral("Construtora")
               : e.classe == GeradorDemo::Equipamento ? QStringLiteral("Móveis e Equipamentos")
               : e.classe == GeradorDemo::Material ? QStringLiteral("Comercial de Alimentos")
                                                   : QStringLiteral("Consultoria");
    return ramo;
}
} // namespace

// A commitment of purchases, services, works, debt ... on allocation `i`.
GeradorDemo::Empenho GeradorDemo::contratacao(Aleatorio &r, int i)
{
    const Ficha &f = m_fichas.at(size_t(i));
    const Elemento &e = m_elementos.at(f.elemento);
    Empenho p;
    p.ficha = i;
    // An allocation whose credit is not "OR" exists only from its opening month, so its
    // commitments are drawn from that month on.
    const int mes = f.credito == QLatin1String("OR") ? r.inteiro(1, 12) : r.inteiro(f.mesAbertura, 12);
    p.data = r.diaUtil(m_ano, mes, f.credito == QLatin1String("OR") ? 1 : 20);
    p.valor = ParaCentavos(r.valor(e.minimo, e.maximo));
    // One index serves both desdobros and nomesDesdobros, which have to run in parallel. -1 means
    // the element has no breakdown: the code is then "00" and the element's own name is used in
    // the text.
    const int d = e.desdobros.isEmpty() ? -1 : r.inteiro(0, int(e.desdobros.size()) - 1);
    p.desdobro = d < 0 ? QStringLiteral("00") : e.desdobros.at(d);
    const QString nomeDesdobro = d < 0 ? e.nome : e.nomesDesdobros.at(d);
    const QString ramo = ramoDaContratacao(e, p.desdobro);
    p.credor = credorPorRamo(r, ramo);
    // Breakdown 58 counts as a utility whatever the element, since it is tested apart from the
    // line of business.
    const bool utilidade = ramo == QLatin1String("Energia") || ramo == QLatin1String("Saneamento")
                           || p.desdobro == QLatin1String("58");
    // Utilities come first, so they are estimated even if another rule fits. Works are always
    // global, services of companies in 45% of cases, and the rest ordinary. The draw happens just
    // for those services, because the conditions short-circuit.
    p.tipo = utilidade ? Estimativo : (e.classe == Obra || (e.classe == ServicoPJ && r.chance(45))) ? Global
                                                                                                  : Ordinario;
    // Purchases and works go through the tenders of the year.
    if ((e.classe == Material || e.classe == ServicoPJ || e.classe == Obra || e.classe == Equipamento)
        && !utilidade && !m_licitacoesEmpenho.isEmpty() && r.chance(45)) {
        // The creditor drawn by line of business gives way to one of the tender's winners, so that
        // commitment and tender agree. A tender without winners keeps the first creditor.
        p.licitacao = r.inteiro(0, int(m_licitacoesEmpenho.size()) - 1);
        const LicitacaoParaEmpenho &l = m_licitacoesEmpenho.at(p.licitacao);
        if (!l.vencedores.isEmpty())
            p.credor = l.vencedores.at(r.inteiro(0, int(l.vencedores.size()) - 1));
    }
    // Both numbers are padded to two digits: 3 and 1 give "03.01.00".
    if (e.classe == Material && r.chance(30))
        p.subdesdobro = QStringLiteral("%1.%2.00").arg(r.inteiro(1, 9), 2, 10, QLatin1Char('0'))
                            .arg(r.inteiro(0, 3), 2, 10, QLatin1Char('0'));
    // chance takes a percentage. The second test runs only if the first fails, so "001" comes out
    // in 3% of the remaining 92%, about 2.8% overall; the rest keep the default "000".
    if (r.chance(8))
        p.cpeculiar = QString();
    else if (r.chance(3))
        p.cpeculiar = QStringLiteral("001");
    if (r.chance(3))
        p.balcoCredito = QString();
    else if (r.chance(1))
        p.balcoCredito = QStringLiteral("113810100"); // not a liability: paid from the default account
    // Has to come after the creditor is final, tender included, because several of the texts name
    // the creditor.
    p.historico = historicoDaContratacao(r, p, mes, utilidade, nomeDesdobro);
    if (p.licitacao >= 0)
        p.historico += QStringLiteral(", conforme %1 processo %2")
                           .arg(m_licitacoesEmpenho.at(p.licitacao).licit.toLower(),
                                m_licitacoesEmpenho.at(p.licitacao).proclic);
    p.historico += QLatin1Char('.');
    // Done last so that neither the tender nor the full stop is added to a text left empty.
    // Settlements of these commitments write the creditor's name instead of this text, so they do
    // not depend on it.
    if (r.chance(0.5))
        p.historico.clear(); // the court's files write "NADA INFORMADO"
    return p;
}

// `mes` is the month drawn for the commitment and indexes kMeses, so it must be from 1 to 12.
// Works and debt draw from `r` while the text is built, so the choice of text also affects later
// draws.
QString GeradorDemo::historicoDaContratacao(Aleatorio &r, const Empenho &p, int mes, bool utilidade,
                                            const QString &nomeDesdobro) const
{
    const Ficha &f = m_fichas.at(size_t(p.ficha));
    const Elemento &e = m_elementos.at(f.elemento);
    const Unidade &u = m_unidades.at(f.unidade);
    const QString credor = m_credores.at(p.credor).nome;
    switch (e.classe) {
    case Material:
    case Equipamento:
        return QStringLiteral("Aquisição de %1 para %2").arg(nomeDesdobro.toLower(), u.nome);
    case ServicoPJ:
        return utilidade ? QStringLiteral("%1 - unidades da %2 - exercício %3").arg(nomeDesdobro, u.nome).arg(m_ano)
                         : QStringLiteral("Contratação de %1 para %2").arg(nomeDesdobro.toLower(), u.nome);
    case ServicoPF:
        return e.codigo == QLatin1String("339048")
                   ? QStringLiteral("Auxílio financeiro a família em situação de vulnerabilidade - %1").arg(credor)
                   : QStringLiteral("Serviços prestados por pessoa física - %1").arg(credor);
    case Diaria:
        return QStringLiteral("Diárias de viagem a Porto Alegre para participação em capacitação - %1").arg(credor);
    case Obra:
        return QStringLiteral("%1 - Bairro %2").arg(m_acoes.at(f.acao).nome, Bairro(r));
    case Divida:
        return QStringLiteral("%1 do contrato de financiamento nº 0%2/2019 - parcela de %3")
            .arg(e.codigo == QLatin1String("329021") ? QStringLiteral("Juros") : QStringLiteral("Amortização"))
            .arg(r.inteiro(10, 99))
            .arg(QString::fromUtf8(kMeses[mes]));
    default:
        return QStringLiteral("%1 - %2 - %3").arg(e.nome, credor, QString::fromUtf8(kMeses[mes]));
    }
}

// One DESPES row of a commitment: the commitment itself, a reinforcement or an annulment.
void GeradorDemo::gravaEntradaEmpenho(Aleatorio &r, const Empenho &p, int pkemp, const QDate &data, qint64 valor,
                                      bool reforco)
{
    // `pkemp` is a parameter because a reinforcement or annulment needs a key of its own, while
    // p.pkemp remains that of the original entry. An annulment is recognised by its negative
    // value; the REFORCO mark is for reinforcements alone.
    Despesa &d = *m_despesa;
    const Ficha &f = m_fichas.at(size_t(p.ficha));
    const Elemento &e = m_elementos.at(f.elemento);
    const Recurso &rec = m_recursos.at(f.recurso);
    const LicitacaoParaEmpenho *l = p.licitacao >= 0 ? &m_licitacoesEmpenho.at(p.licitacao) : nullptr;
    // The values follow the column list of the Despesa constructor. The element code is cut by
    // position: 339039 gives category 3, group 3, modality 90 and element 39, and with breakdown
    // 43 the full code is 33903943000000. FRC is drawn per row, at 90%, so entries of one
    // commitment may differ in it.
    d.despes({pkemp, p.nempg, f.ficha, f.empresa, data, Centavos(valor), m_credores.at(p.credor).codif,
              p.historico, reforco ? QVariant(QStringLiteral("S")) : Nulo(),
              p.anoResto.isEmpty() ? Nulo() : QVariant(p.anoResto),
              p.codloAnt.isEmpty() ? Nulo() : QVariant(p.codloAnt), p.cfproAnt.isEmpty() ? Nulo() : QVariant(p.cfproAnt),
              p.catecAnt.isEmpty() ? Nulo() : QVariant(p.catecAnt),
              e.codigo + p.desdobro + QStringLiteral("000000"), e.codigo.left(1), e.codigo.mid(1, 1),
              e.codigo.mid(2, 2), e.codigo.mid(4, 2), p.desdobro,
              p.subdesdobro.isEmpty() ? Nulo() : QVariant(p.subdesdobro), rec.vingrupo, rec.vincodigo,
              r.chance(90) ? QVariant(rec.fonte()) : Nulo(), l ? QVariant(l->licit) : Nulo(),
              l ? QVariant(l->numlic) : Nulo(), l ? QVariant(l->proclic) : Nulo(),
              p.cpeculiar.isEmpty() ? Nulo() : QVariant(p.cpeculiar),
              p.balcoCredito.isEmpty() ? Nulo() : QVariant(p.balcoCredito)});
}

// A planned commitment written with its reinforcement or annulment, settlements and payments.
void GeradorDemo::executaEmpenho(Aleatorio &r, Empenho &p)
{
    const Despesa &d = *m_despesa;
    // Not const: the committed total of the allocation is kept up to date here.
    Ficha &f = m_fichas.at(size_t(p.ficha));
    // `p` is changed so that liquida and paga can point to these numbers. Reinforcements and
    // annulments draw from the PKEMP counter as well, so PKEMP has gaps between one commitment and
    // the next while NEMPG has none here.
    p.pkemp = m_proximoPkemp++;
    p.nempg = m_proximoNempg++;
    gravaEntradaEmpenho(r, p, p.pkemp, p.data, p.valor, false);
    // The three postings of a commitment: budget, issued commitments and funding source. An
    // annulment repeats the same pairs with a negative amount, so a change in one place needs the
    // same change in the other.
    Lanca(f.empresa, p.data, d.creditoDisponivel, d.aLiquidar, p.valor);
    Lanca(f.empresa, p.data, d.emissao, d.empenhosALiquidar, p.valor);
    Lanca(f.empresa, p.data, d.ddr, d.ddrEmpenho, p.valor, f.recurso);
    qint64 empenhado = p.valor;

    // A reinforcement later on (a DESPES entry of its own, left out of the court's
    // commitments file) or an annulment of part of the commitment.
    if (p.tipo != Folha && r.chance(5)) {
        // An invalid date, past the end of the year, means no reinforcement at all; the annulment
        // below works the same way.
        const QDate data = diaUtilApos(p.data, r.inteiro(5, 60));
        if (data.isValid()) {
            const qint64 reforco = Arredonda(p.valor * r.inteiro(10, 40) / 100, 100);
            // Not in the books' commitment controls: the court's files leave reinforcements out.
            gravaEntradaEmpenho(r, p, m_proximoPkemp++, data, reforco, true);
            // Even without a posting, the reinforcement counts in the allocation's committed total
            // and in the amount to settle.
            empenhado += reforco;
        }
    }
    qint64 anulado = 0;
    QDate dataAnulacao;
    if (p.tipo != Folha && r.chance(6)) {
        dataAnulacao = diaUtilApos(p.data, r.inteiro(3, 90));
        if (dataAnulacao.isValid()) {
            // In 30% of annulments the whole amount goes, reinforcement included, and nothing is
            // left to settle; otherwise 5% to 60% of it.
            anulado = r.chance(30) ? empenhado : Arredonda(empenhado * r.inteiro(5, 60) / 100, 1);
            gravaEntradaEmpenho(r, p, m_proximoPkemp++, dataAnulacao, -anulado, false);
            Lanca(f.empresa, dataAnulacao, d.creditoDisponivel, d.aLiquidar, -anulado);
            Lanca(f.empresa, dataAnulacao, d.emissao, d.empenhosALiquidar, -anulado);
            Lanca(f.empresa, dataAnulacao, d.ddr, d.ddrEmpenho, -anulado, f.recurso);
        }
    }
    // Added before the early return, so a fully annulled commitment contributes zero.
    f.empenhado += empenhado - anulado;
    // For example, 100000 centavos reinforced by 20000 and annulled by 60000 leave 60000 to
    // settle.
    const qint64 aLiquidarTotal = empenhado - anulado;
    if (aLiquidarTotal <= 0)
        return;

    // Built on the net amount, so the settlements together do not exceed what is left after the
    // annulment.
    QList<QPair<QDate, qint64>> liquidacoes = cronogramaLiquidacoes(r, p, aLiquidarTotal);
    if (dataAnulacao.isValid()) // settled amounts stay within what the annulment left
        for (auto &l : liquidacoes)
            if (l.first < dataAnulacao)
                l.second = qMin(l.second, aLiquidarTotal);

    int numsub = 0;
    for (const auto &l : liquidacoes) {
        // Tested before the number is taken, so an empty parcel leaves no gap in the settlement
        // numbers.
        if (l.second <= 0)
            continue;
        ++numsub;
        // liquida returns the amount after a partial reversal, and that is what gets paid, not the
        // amount scheduled.
        const qint64 valor = liquida(r, p, numsub, l.first, l.second);
        paga(r, p, numsub, l.first, valor);
    }
}

// Settlement schedule.
QList<QPair<QDate, qint64>> GeradorDemo::cronogramaLiquidacoes(Aleatorio &r, const Empenho &p, qint64 aLiquidarTotal)
{
    QList<QPair<QDate, qint64>> liquidacoes;
    // Each type returns its parcels as dates and amounts in centavos. The list may be empty, and
    // its sum may be below the total; the difference stays committed and unsettled at the end of
    // the year.
    switch (p.tipo) {
    case Folha:
        liquidacoes.append({p.data, aLiquidarTotal});
        break;
    case Ordinario: {
        // 6% get no settlement; of the others 30% get two, so about 28% overall have two and 66%
        // have one.
        const int n = r.chance(6) ? 0 : r.chance(30) ? 2 : 1;
        qint64 resto = aLiquidarTotal;
        QDate data = p.data;
        for (int k = 0; k < n; ++k) {
            // Each date counts from the previous one, so the parcels are in order. Once a date
            // leaves the year the loop stops, since the next would be later still.
            data = diaUtilApos(data, r.inteiro(3, 40));
            if (!data.isValid())
                break;
            // The last parcel takes the remainder, so the sum is exact: 100000 at 40% gives 40000
            // and then 60000. If the second date falls outside the year, just the first 40000 is
            // settled.
            const qint64 v = k == n - 1 ? resto : Arredonda(resto * r.inteiro(30, 70) / 100, 1);
            liquidacoes.append({data, v});
            resto -= v;
        }
        break;
    }
    case Global:
    case Estimativo: {
        // The month of the commitment counts too: October leaves 3 months.
        const int mesesRestantes = 12 - p.data.month() + 1;
        // Capped by the months left, so parcels do not run past December. Estimated commitments
        // get one for each month left, global ones from 2 to 8 if there is room.
        const int n = qMin(mesesRestantes, p.tipo == Estimativo ? 12 : r.inteiro(2, 8));
        // The integer division drops the remainder: 100000 over 3 parcels gives 33333 each, and 1
        // centavo stays unsettled.
        const qint64 parte = aLiquidarTotal / qMax(1, n);
        for (int k = 0; k < n; ++k) {
            // Counted from the first day of the month, 5 to 25 days reach the 6th to the 26th; a
            // weekend adds at most two days, so each parcel stays in its own month.
            const QDate data = diaUtilApos(QDate(m_ano, p.data.month(), 1).addMonths(k), r.inteiro(5, 25));
            // In the first month the drawn day may precede the commitment itself. That parcel is
            // skipped, not moved, and its share stays unsettled.
            if (!data.isValid() || data.year() != m_ano || data < p.data)
                continue;
            // An estimated bill comes out at 80% to 100% of the monthly share, so these
            // commitments usually keep an unsettled balance.
            const qint64 v = p.tipo == Estimativo ? Arredonda(parte * r.inteiro(80, 100) / 100, 1) : parte;
            liquidacoes.append({data, v});
        }
        break;
    }
    }
    return liquidacoes;
}

// The liability a settlement of this element records.
int GeradorDemo::contaPassivo(const Elemento &e, const QString &desdobro) const
{
    // liquida and paga both ask here with the same element and breakdown, so a payment clears the
    // very liability its settlement raised. Test any new special case against both uses.
    const Despesa &d = *m_despesa;
    // The employer's contributions owed to the pension fund and to the federal social security.
    if (e.codigo == QLatin1String("319113"))
        return Conta("2.1.1.4.2.01.02");
    if (e.codigo == QLatin1String("319013") && desdobro == QLatin1String("01"))
        return Conta("2.1.1.4.3.05.02");
    return (e.classe == Pessoal || e.classe == Beneficio) ? d.contaPessoal : d.contaFornecedores;
}

// Settlement `numsub` of the commitment, with its invoices and perhaps a partial
// annulment afterwards; returns what is left to pay.
qint64 GeradorDemo::liquida(Aleatorio &r, const Empenho &p, int numsub, const QDate &data, qint64 valor)
{
    Despesa &d = *m_despesa;
    const Ficha &f = m_fichas.at(size_t(p.ficha));
    const Elemento &e = m_elementos.at(f.elemento);
    // These classes are backed by invoices; payroll, individuals, travel allowances and debt are
    // settled without one.
    const bool comNota = e.classe == Material || e.classe == ServicoPJ || e.classe == Obra
                         || e.classe == Equipamento;
    QString historico = p.tipo == Folha
                            ? QStringLiteral("Liquidação da %1").arg(minusculaInicial(p.historico))
                            : QStringLiteral("Liquidação - %1").arg(m_credores.at(p.credor).nome);
    // Invoices: none, one, or the settlement split over two.
    QList<QPair<int, qint64>> notas;
    // Even where invoices are usual, 10% of the settlements have none.
    if (comNota && !r.chance(10)) {
        const int n = r.chance(15) ? 2 : 1;
        qint64 resto = valor;
        for (int k = 0; k < n; ++k) {
            // The second invoice takes the remainder, so the invoices add up to the settlement
            // exactly.
            const qint64 v = k == n - 1 ? resto : Arredonda(resto * r.inteiro(30, 70) / 100, 1);
            notas.append({r.inteiro(1, 999999), v});
            resto -= v;
        }
        // Names the first invoice alone, even when there are two.
        historico += QStringLiteral(" - NF ") + QString::number(notas.first().first);
    }
    if (r.chance(0.3))
        historico.clear();
    d.desliq({p.pkemp, numsub, data, Centavos(valor), historico});
    for (const auto &n : notas) {
        // Varies the series across the values 1, A, U and E and a missing one, each with the same
        // odds.
        const int s = r.inteiro(0, 4);
        // The invoice is dated up to 5 days before the settlement. If that reaches back into the
        // previous year, as for a settlement on 3 January, the settlement's date is used.
        const QDate emissao = data.addDays(-r.inteiro(0, 5));
        d.nota({p.pkemp, numsub, n.first,
                s == 0 ? Nulo() : QVariant(QString::fromLatin1(s == 1 ? "1" : s == 2 ? "A" : s == 3 ? "U" : "E")),
                emissao.year() == m_ano ? emissao : data, Centavos(n.second)});
    }
    if (!r.chance(2)) // a few parcels were never registered: their payments name settlement 1
        d.dessub({p.pkemp, numsub, numsub, data, Centavos(valor)});
    // The first two postings and the last advance the stages the commitment opened; the third
    // records the expense, or asset, against the liability that paga will clear.
    Lanca(f.empresa, data, d.aLiquidar, d.liquidadoAPagar, valor);
    Lanca(f.empresa, data, d.empenhosALiquidar, d.empenhosAPagar, valor);
    Lanca(f.empresa, data, contaVpd(e), contaPassivo(e, p.desdobro), valor);
    Lanca(f.empresa, data, d.ddrEmpenho, d.ddrLiquidacao, valor, f.recurso);

    // A settlement annulled in part afterwards.
    if (p.tipo != Folha && r.chance(1.5)) {
        const QDate dataEstorno = diaUtilApos(data, r.inteiro(1, 20));
        if (dataEstorno.isValid()) {
            // At most half is reversed, so something is left to pay. With 100000 settled and 20%
            // reversed, 20000 is posted back and 80000 returned.
            const qint64 estorno = Arredonda(valor * r.inteiro(10, 50) / 100, 1);
            // The reversal keeps the settlement's number with a negative value; the invoice and
            // DESSUB rows keep the original amount.
            d.desliq({p.pkemp, numsub, dataEstorno, Centavos(-estorno),
                      QStringLiteral("Estorno parcial da liquidação - devolução de mercadoria")});
            // The same four pairs as the settlement, negated, so that the stages and the liability
            // fall together.
            Lanca(f.empresa, dataEstorno, d.aLiquidar, d.liquidadoAPagar, -estorno);
            Lanca(f.empresa, dataEstorno, d.empenhosALiquidar, d.empenhosAPagar, -estorno);
            Lanca(f.empresa, dataEstorno, contaVpd(e), contaPassivo(e, p.desdobro), -estorno);
            Lanca(f.empresa, dataEstorno, d.ddrEmpenho, d.ddrLiquidacao, -estorno, f.recurso);
            valor -= estorno;
        }
    }
    return valor;
}

// Payment: most settlements are paid, some split over two bank accounts.
void GeradorDemo::paga(Aleatorio &r, const Empenho &p, int numsub, const QDate &data, qint64 valor)
{
    Despesa &d = *m_despesa;
    const Ficha &f = m_fichas.at(size_t(p.ficha));
    const int passivo = contaPassivo(m_elementos.at(f.elemento), p.desdobro);
    // Payroll passes 100 and so is paid; 4% of the other settlements stay as a liability at the
    // end of the year.
    if (!r.chance(p.tipo == Folha ? 100 : 96))
        return;
    // The payroll is settled in the first half of the month, so a payment in the last days of that
    // month comes after it.
    const QDate dataPg = p.tipo == Folha ? fimDoMes(r, m_ano, data.month()) : diaUtilApos(data, r.inteiro(0, 25));
    if (!dataPg.isValid())
        return;
    // Taken after the early returns, so unpaid settlements use up no order number, and once for
    // both shares, which belong to the same order.
    const int ordem = m_proximaOrdem++;
    QList<QPair<int, qint64>> partes;
    const int conta1 = contaPagadora(r, f.empresa, f.recurso);
    if (r.chance(10)) {
        // Tries up to four more times for a different account. The limit matters where the entity
        // has a single suitable account: the loop ends, and both shares then fall on that account.
        int conta2 = contaPagadora(r, f.empresa, f.recurso);
        for (int t = 0; t < 4 && conta2 == conta1; ++t)
            conta2 = contaPagadora(r, f.empresa, f.recurso);
        // The second share is the difference, so both add up to the payment: 10000 at 45% gives
        // 4500 and 5500.
        const qint64 v1 = Arredonda(valor * r.inteiro(40, 70) / 100, 1);
        partes = {{conta1, v1}, {conta2, valor - v1}};
    } else {
        partes = {{conta1, valor}};
    }
    // The postings are repeated per share because the bank account changes. The bank posting
    // carries the account's own `recurso`, while the funding-source posting carries the
    // allocation's.
    for (const auto &pt : partes) {
        const ContaBancaria &cb = m_contas.at(pt.first);
        d.rateio({p.pkemp, p.nempg, ordem, numsub, dataPg, Centavos(pt.second), cb.conta});
        Lanca(f.empresa, dataPg, d.liquidadoAPagar, d.pago, pt.second);
        Lanca(f.empresa, dataPg, d.empenhosAPagar, d.empenhosPagos, pt.second);
        Lanca(f.empresa, dataPg, passivo, cb.contaRazao, pt.second, cb.recurso);
        Lanca(f.empresa, dataPg, d.ddrLiquidacao, d.ddrUtilizada, pt.second, f.recurso);
    }
    // A payment annulled later (a returned transfer): a negative share.
    if (p.tipo != Folha && r.chance(0.8)) {
        const QDate dataEstorno = diaUtilApos(dataPg, r.inteiro(1, 10));
        if (dataEstorno.isValid()) {
            // Just the first share is returned. Of a payment split into 4500 and 5500, the 4500
            // goes back to being owed and the 5500 stays paid.
            const ContaBancaria &cb = m_contas.at(partes.first().first);
            const qint64 v = partes.first().second;
            // The return gets an order number of its own but names the same settlement, which
            // links it to the payment.
            d.rateio({p.pkemp, p.nempg, m_proximaOrdem++, numsub, dataEstorno, Centavos(-v), cb.conta});
            Lanca(f.empresa, dataEstorno, d.liquidadoAPagar, d.pago, -v);
            Lanca(f.empresa, dataEstorno, d.empenhosAPagar, d.empenhosPagos, -v);
            Lanca(f.empresa, dataEstorno, passivo, cb.contaRazao, -v, cb.recurso);
            Lanca(f.empresa, dataEstorno, d.ddrLiquidacao, d.ddrUtilizada, -v, f.recurso);
        }
    }
}

// ---------------------------------------------------------------------------
// Carried-over commitments of older years, on the extra-budgetary allocations.
void GeradorDemo::geraRestos()
{
    if (!m_despesa)
        m_despesa = std::make_unique<Despesa>(*this);
    Aleatorio r(sementeMovimento(), "restos");

    QList<int> extras;
    int consignacoes = -1;
    for (int i = 0; i < int(m_fichas.size()); ++i)
        if (m_fichas.at(size_t(i)).extra) {
            // The prefix 3213 marks the allocation for withholdings, which is kept out of the
            // carried-over commitments. If several match, the last one is used.
            if (m_fichas.at(size_t(i)).balco.startsWith(QLatin1String("3213")))
                consignacoes = i;
            else
                extras.append(i);
        }
    // Ordinary allocations of each entity: the classification the commitments had in their year.
    QHash<int, QList<int>> originais;
    for (int i = 0; i < int(m_fichas.size()); ++i) {
        const Ficha &f = m_fichas.at(size_t(i));
        if (!f.extra && f.peso > 0)
            originais[f.empresa].append(i);
    }
    // Holds "year/number" pairs across all allocations, so a number is not repeated within a year
    // of origin.
    QSet<QString> chaves;
    // Deals the commitments out in turn: with three allocations, k from 0 to 4 goes to 0, 1, 2, 0
    // and 1.
    for (int k = 0; k < m_volume.restos; ++k)
        geraResto(r, extras.at(k % extras.size()), originais, chaves);
    // Withholdings held on an extra-budgetary allocation: registered as commitments of the
    // product, never commitments of the court's files.
    if (consignacoes >= 0)
        geraConsignacoes(r, consignacoes);
    // References to the shared insertions do not survive this point; a later pass would have to
    // create them again, as the test at the start does.
    m_despesa.reset();
}

// One DESPES row of a carried-over commitment of year `ano`; returns its PKEMP.
int GeradorDemo::gravaResto(int iExtra, const QString &ano, int nempg, const QDate &data, qint64 valor,
                            const Empenho &base)
{
    Despesa &d = *m_despesa;
    // Works on a copy so that geraResto can pass the same base again for the cancellation, which
    // gets a new PKEMP but the same number and year.
    Empenho p = base;
    p.pkemp = m_proximoPkemp++;
    p.nempg = nempg;
    p.ficha = iExtra;
    p.anoResto = ano;
    const Ficha &f = m_fichas.at(size_t(iExtra));
    const Elemento &e = m_elementos.at(f.elemento);
    const Recurso &rec = m_recursos.at(f.recurso);
    // The element comes from the extra-budgetary allocation, while the *_ANT columns keep the
    // classification of the year of origin. Tender columns stay NULL, and the last two values are
    // fixed here, so those set in `base` are not used.
    d.despes({p.pkemp, p.nempg, f.ficha, f.empresa, data, Centavos(valor), m_credores.at(p.credor).codif,
              p.historico, Nulo(), p.anoResto, p.codloAnt.isEmpty() ? Nulo() : QVariant(p.codloAnt),
              p.cfproAnt.isEmpty() ? Nulo() : QVariant(p.cfproAnt), p.catecAnt.isEmpty() ? Nulo() : QVariant(p.catecAnt),
              e.codigo + p.desdobro + QStringLiteral("000000"), e.codigo.left(1), e.codigo.mid(1, 1),
              e.codigo.mid(2, 2), e.codigo.mid(4, 2), p.desdobro, Nulo(), rec.vingrupo, rec.vincodigo,
              rec.fonte(), Nulo(), Nulo(), Nulo(), QStringLiteral("000"), QStringLiteral("213110100")});
    return p.pkemp;
}

// A carried-over commitment on extra-budgetary allocation `iExtra`, with its opening
// balances, and its settlement and payment (or cancellation) in the first months.
void GeradorDemo::geraResto(Aleatorio &r, int iExtra, const QHash<int, QList<int>> &originais, QSet<QString> &chaves)
{
    Despesa &d = *m_despesa;
    const Ficha &f = m_fichas.at(size_t(iExtra));
    // The prefix 3211 marks commitments already settled when the year opened. This flag selects
    // the accounts and steps in the rest of the method.
    const bool processado = f.balco.startsWith(QLatin1String("3211"));
    // 70% come from last year, about 20% from two years before and the remaining 10% or so from
    // three.
    const int idade = r.chance(70) ? 1 : r.chance(65) ? 2 : 3;
    const int anoOrigem = m_ano - idade;
    int nempg = 0;
    do {
        // The range grows with the scale, up to 3500 at scale 1, to leave room for distinct
        // numbers; the loop repeats until one is free in that year.
        nempg = r.inteiro(1, 3000 * m_volume.escala + 500);
    } while (chaves.contains(QStringLiteral("%1/%2").arg(anoOrigem).arg(nempg)));
    chaves.insert(QStringLiteral("%1/%2").arg(anoOrigem).arg(nempg));
    const QDate data = r.diaUtil(anoOrigem, r.inteiro(8, 12));
    const Elemento &e = m_elementos.at(f.elemento);
    Empenho p;
    p.credor = credorPorRamo(r, e.classe == Obra ? QStringLiteral("Construtora") : r.escolhe(RamosEmpresa()));
    p.desdobro = e.desdobros.isEmpty() ? QStringLiteral("00") : r.escolhe(e.desdobros);
    // The classification of its year, when the product kept it.
    if (r.chance(85) && !originais.value(f.empresa).isEmpty()) {
        // Drawn from the same entity. When none exists, or in the other 15% of cases, the *_ANT
        // columns stay NULL.
        const Ficha &o = m_fichas.at(size_t(r.escolhe(originais.value(f.empresa))));
        const Unidade &u = m_unidades.at(o.unidade);
        const Acao &a = m_acoes.at(o.acao);
        const Elemento &eo = m_elementos.at(o.elemento);
        p.codloAnt = u.codlo();
        p.cfproAnt = QStringLiteral("%1.%2.%3.%4").arg(a.funcao, a.subfuncao, a.programa, a.projativ);
        // A breakdown of that element (the one drawn when it has it), as its year's table held it.
        const QString desdobroAnt = eo.desdobros.contains(p.desdobro) ? p.desdobro
                                                                      : eo.desdobros.value(0, QStringLiteral("00"));
        // Element 339039 with breakdown 43 becomes "3.3.90.39.43".
        p.catecAnt = QStringLiteral("%1.%2.%3.%4.%5").arg(eo.codigo.left(1), eo.codigo.mid(1, 1), eo.codigo.mid(2, 2),
                                                          eo.codigo.mid(4, 2), desdobroAnt);
    }
    p.historico = QStringLiteral("Restos a pagar %1 de %2 - %3")
                      .arg(processado ? QStringLiteral("processados") : QStringLiteral("não processados"))
                      .arg(anoOrigem)
                      .arg(m_credores.at(p.credor).nome);
    const qint64 valor = ParaCentavos(r.valor(500, e.classe == Obra ? 400000 : 40000));
    // This key is kept because the settlement and payment rows point to the opening entry.
    const int pkemp = gravaResto(iExtra, QString::number(anoOrigem), nempg, data, valor, p);
    // Records the full opening amount before any cancellation or payment, since those are
    // movements of the year. The fourth value tells last year's commitments from older ones.
    m_restosAbertos.append({f.empresa, f.recurso, processado, idade == 1, valor});

    // Some are cancelled this year; the rest are settled (when not yet) and paid in
    // the first months.
    if (r.chance(8)) {
        const QDate dc = r.diaUtil(m_ano, r.inteiro(1, 6));
        gravaResto(iExtra, QString::number(anoOrigem), nempg, dc, -valor, p);
        if (processado) {
            // A settled commitment already has a supplier liability, so cancelling it removes that
            // liability too, and its funding source is released from the settled stage.
            Lanca(f.empresa, dc, d.rppAPagar, d.rppCancelados, valor);
            Lanca(f.empresa, dc, d.contaFornecedores, d.cancelamentoPassivo, valor);
            Lanca(f.empresa, dc, d.ddrLiquidacao, d.ddr, valor, f.recurso);
        } else {
            // Nothing was settled, so there is no liability to remove, and the funding source is
            // released from the committed stage.
            Lanca(f.empresa, dc, d.rpnpALiquidar, d.rpnpCancelados, valor);
            Lanca(f.empresa, dc, d.ddrEmpenho, d.ddr, valor, f.recurso);
        }
        return;
    }
    if (!processado) {
        if (r.chance(25))
            return; // still waiting for the work or the goods
        const QDate dl = r.diaUtil(m_ano, r.inteiro(1, 5));
        // Settled whole, under number 1 and with a single invoice; the payment below names that
        // same number.
        d.desliq({pkemp, 1, dl, Centavos(valor), QStringLiteral("Liquidação de restos a pagar - %1").arg(m_credores.at(p.credor).nome)});
        d.nota({pkemp, 1, r.inteiro(1, 999999), QStringLiteral("1"), dl, Centavos(valor)});
        d.dessub({pkemp, 1, 1, dl, Centavos(valor)});
        Lanca(f.empresa, dl, d.rpnpALiquidar, d.rpnpAPagar, valor);
        // Now the expense and the liability arise; for commitments settled in earlier years they
        // are not posted again.
        Lanca(f.empresa, dl, contaVpd(e), d.contaFornecedores, valor);
        Lanca(f.empresa, dl, d.ddrEmpenho, d.ddrLiquidacao, valor, f.recurso);
    } else {
        // Dated in the year of origin and without postings: the settlement predates this year, but
        // the payment below still needs a parcel to name.
        d.dessub({pkemp, 1, 1, data, Centavos(valor)});
    }
    if (r.chance(85)) {
        const QDate dp = r.diaUtil(m_ano, r.inteiro(1, 6), 5);
        const ContaBancaria &cb = m_contas.at(contaPagadora(r, f.empresa, f.recurso));
        d.rateio({pkemp, nempg, m_proximaOrdem++, 1, dp, Centavos(valor), cb.conta});
        // The origin decides the pair of accounts; an unprocessed commitment reached rpnpAPagar
        // through the settlement above. The 15% not paid remain there or in rppAPagar.
        Lanca(f.empresa, dp, processado ? d.rppAPagar : d.rpnpAPagar, processado ? d.rppPagos : d.rpnpPagos, valor);
        Lanca(f.empresa, dp, d.contaFornecedores, cb.contaRazao, valor, cb.recurso);
        Lanca(f.empresa, dp, d.ddrLiquidacao, d.ddrUtilizada, valor, f.recurso);
    }
}

// The withholdings of every month on the extra-budgetary allocation `consignacoes`.
void GeradorDemo::geraConsignacoes(Aleatorio &r, int consignacoes)
{
    Despesa &d = *m_despesa;
    Empenho p;
    p.credor = m_credorInss;
    p.desdobro = QStringLiteral("00");
    for (int mes = 1; mes <= 12; ++mes) {
        p.historico = QStringLiteral("Retenção de contribuição previdenciária de prestadores - %1").arg(QString::fromUtf8(kMeses[mes]));
        p.anoResto.clear();
        const Ficha &f = m_fichas.at(size_t(consignacoes));
        const Elemento &e = m_elementos.at(f.elemento);
        const Recurso &rec = m_recursos.at(f.recurso);
        // Registered as an entry alone, with no posting, settlement or payment. ANO_RESTO is NULL,
        // so these do not look carried over. The numbers come from the same counters as the other
        // commitments; values in a braced list are evaluated from left to right, so the counters
        // and draws advance in a fixed order.
        d.despes({m_proximoPkemp++, m_proximoNempg++, f.ficha, f.empresa, r.diaUtil(m_ano, mes), Centavos(ParaCentavos(r.valor(800, 9000))),
                  m_credores.at(p.credor).codif, p.historico, Nulo(), Nulo(), Nulo(), Nulo(), Nulo(),
                  e.codigo + QStringLiteral("00000000"), e.codigo.left(1), e.codigo.mid(1, 1), e.codigo.mid(2, 2),
                  e.codigo.mid(4, 2), QStringLiteral("00"), Nulo(), rec.vingrupo, rec.vincodigo, rec.fonte(), Nulo(),
                  Nulo(), Nulo(), QStringLiteral("000"), QStringLiteral("218810100")});
    }
}

} // namespace demo
