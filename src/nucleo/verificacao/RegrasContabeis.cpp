#include "verificacao/RegrasContabeis.h"

#include "CodificacaoAnsi.h"
#include "FormatosExibicao.h"
#include "verificacao/RegrasArquivosSiapc.h"
#include "verificacao/Regras.h"
#include "verificacao/ValidaCampos.h"

#include <algorithm>
#include <stdexcept>

namespace verificacao {

namespace {
using enum TipoFiltro;

const char *const kBalVer = "BAL_VER.txt";
const char *const kBverAnt = "BVER_ANT.txt";
const char *const kBalDesp = "BAL_DESP.txt";
const char *const kBalRec = "BAL_REC.txt";
const char *const kDecreto = "DECRETO.txt";
const char *const kLiquidac = "LIQUIDAC.txt";
const char *const kPagament = "PAGAMENT.txt";
const char *const kCtaDisp = "CTA_DISP.txt";

constexpr int kTodos = 0x3f;
// Relations on the opening balances (c3/c4) and the movements (c5/c6) against the year's
// figures: a group's BAL_VER opens with the bimester's first month, so they hold in the
// first bimester of every run (the files do not say whether a run was an entity's or a
// group's).
constexpr int kPrimeiro = 0x01;

// "5.2.2.1.1.01,6.2" -> "522110,62": the digits the account filter compares.
QByteArray digitos(const char *contas)
{
    QByteArray r;
    for (const char *c = contas; *c; ++c)
        if (*c != '.' && *c != ' ')
            r += *c;
    return r;
}

// BAL_VER's (or BVER_ANT's) analytical records of the accounts `contas` (dotted prefixes,
// comma-separated); `isf` "F" or "P" adds the indicator.
QList<FiltroContabil> analiticas(const char *contas, const char *isf = nullptr)
{
    QList<FiltroContabil> f{{Analitica, "TIPO", {}}, {Conta, "BALCO", digitos(contas)}};
    if (isf)
        f.append({Igual, "ISF", isf});
    return f;
}

QString nomeCurto(const char *arquivo)
{
    return QString::fromLatin1(arquivo).section(QLatin1Char('.'), 0, 0);
}

QString textoContas(const char *contas, const char *isf)
{
    QString t = QString::fromLatin1(contas).replace(QLatin1Char(','), QStringLiteral(", "));
    return isf ? t + QStringLiteral(" (") + QLatin1String(isf) + QLatin1Char(')') : t;
}

// Σ(c7 − c8) over the analytical records of `contas`.
TermoContabil devedor(const char *contas, int sinal = 1, const char *isf = nullptr, const char *arquivo = kBalVer)
{
    return {arquivo, {{"SALDO_ATUAL_DEVEDOR", 1}, {"SALDO_ATUAL_CREDOR", -1}}, analiticas(contas, isf), sinal,
            nomeCurto(arquivo) + QStringLiteral(", saldo devedor de ") + textoContas(contas, isf)};
}

// Σ(c8 − c7) over the analytical records of `contas`.
TermoContabil credor(const char *contas, int sinal = 1, const char *isf = nullptr, const char *arquivo = kBalVer)
{
    return {arquivo, {{"SALDO_ATUAL_CREDOR", 1}, {"SALDO_ATUAL_DEVEDOR", -1}}, analiticas(contas, isf), sinal,
            nomeCurto(arquivo) + QStringLiteral(", saldo credor de ") + textoContas(contas, isf)};
}

TermoContabil despesa(const QList<ParcelaContabil> &parcelas, const char *descricao)
{
    return {kBalDesp, parcelas, {}, 1, QStringLiteral("BAL_DESP, ") + QString::fromUtf8(descricao)};
}

// BAL_REC's analytical rows: `classes` the deduction classes (c9) taken, or with `exceto`
// those left out.
TermoContabil receita(const QList<ParcelaContabil> &parcelas, int sinal, const char *descricao,
                      const char *classes = nullptr, bool exceto = false)
{
    TermoContabil t{kBalRec, parcelas, {{Igual, "TIPO", "A"}}, sinal,
                    QStringLiteral("BAL_REC, ") + QString::fromUtf8(descricao)};
    if (classes)
        t.filtros.append({exceto ? Diferente : Igual, "CLASSE_DEDUCAO", classes});
    return t;
}

// BAL_REC's gross revenue, summed over its level-1 rows (c8 = 01, codes not of a
// deduction): each is the sum of every allocation below it, whereas an analytical code
// that keeps its own allocation and has a code split off it is written as synthetic, so
// the analytical rows can miss it.
TermoContabil receitaBruta(const QList<ParcelaContabil> &parcelas, const char *descricao)
{
    return {kBalRec, parcelas, {{Igual, "NIVEL", "01"}, {CodigoNaoComeca, "CODRE", "9"}}, 1,
            QStringLiteral("BAL_REC, ") + QString::fromUtf8(descricao)};
}

// BAL_REC's analytical deduction rows (codes 9 followed by the revenue's), with their signs.
TermoContabil deducoes(const QList<ParcelaContabil> &parcelas, const char *descricao)
{
    return {kBalRec, parcelas, {{Igual, "TIPO", "A"}, {CodigoComeca, "CODRE", "9"}}, 1,
            QStringLiteral("BAL_REC, ") + QString::fromUtf8(descricao)};
}

TermoContabil decreto(const QList<ParcelaContabil> &parcelas, const QList<FiltroContabil> &filtros,
                      const char *descricao)
{
    return {kDecreto, parcelas, filtros, 1, QStringLiteral("DECRETO, ") + QString::fromUtf8(descricao)};
}

RegraContabil regra(const char *id, const char *grupo, const char *titulo, const QList<TermoContabil> &esquerda,
                    const QList<TermoContabil> &direita, const char *correcao, int bimestres = kTodos)
{
    return {id, QString::fromUtf8(grupo), QString::fromUtf8(titulo), esquerda, direita, bimestres,
            QString::fromUtf8(correcao)};
}

// The radicals r of the control accounts whose 7.r and 8.r must close: "1.1.1.1.{01-04}"
// gives 1.1.1.1.01 to 1.1.1.1.04; "{1-5,9}" a range and a value.
QList<QByteArray> radicaisControle()
{
    static const char *const kRadicais[] = {
        "1.1.1.1.{01-04}", "1.1.1.2.{01-04}", "1.1.1.3.{01-04}", "1.1.1.4.{01-04}", "1.1.1.5.{01-04}",
        "1.1.2.1.{01,02,99}", "1.1.3.1.{01-05,08,12,13,99}", "1.1.4.{1-5}", "1.1.9.1.{01-05}",
        "1.2.1.1.{01-04}", "1.2.1.2.{01-04}", "1.2.1.3.{01-04}", "1.2.1.4.{01-04}", "1.2.1.5.{01-04}",
        "1.2.2.1.{01,02,99}", "1.2.3.1.{01-13,99}", "1.2.4.{1-5}", "1.2.9.1.{01,02}", "1.2.9.{2,3}",
        "2.{1,2,3,4}", "3.{1,2}", "4.1.1.{1-5,9}", "4.2.1.{1-4}", "5.2", "5.3.{1-7}", "6.1.{1,2,3,9}", "6.2",
        "6.3.{1,2,3}", "8", "9.1.1.{1-5,9}", "9.1.2.{1,2,4,5}", "9.1.2.9.01", "9.2.{5,6,9}", "9.9.9.{1-5}",
    };
    QList<QByteArray> r;
    for (const char *radical : kRadicais) {
        const QByteArray t(radical);
        const qsizetype chave = t.indexOf('{');
        if (chave < 0) {
            r.append(t);
            continue;
        }
        const QByteArray base = t.left(chave);
        for (const QByteArray &parte : t.mid(chave + 1).chopped(1).split(',')) {
            const qsizetype traco = parte.indexOf('-');
            if (traco < 0) {
                r.append(base + parte);
                continue;
            }
            const int de = parte.left(traco).toInt(), ate = parte.mid(traco + 1).toInt();
            for (int i = de; i <= ate; ++i)
                r.append(base + QByteArray::number(i).rightJustified(parte.size() - traco - 1, '0'));
        }
    }
    return r;
}

QList<RegraContabil> monta()
{
    QList<RegraContabil> r;
    const QList<ParcelaContabil> dotac{{"DOTAC", 1}}, empenhado{{"EMPENHADO", 1}},
        aLiquidar{{"EMPENHADO", 1}, {"LIQUIDADO", -1}}, aPagar{{"LIQUIDADO", 1}, {"PAGO", -1}}, pago{{"PAGO", 1}},
        liquido{{"CREDITO", 1}, {"DEBITO", -1}}, acrescido{{"CREDITO", 1}};

    // ---- Budget execution of expense: classes 5.2.2 / 6.2.2 against BAL_DESP and DECRETO.
    const char *despesa_ = "Execução orçamentária da despesa";
    r << regra("dotacao-inicial", despesa_, "Dotação inicial", {devedor("5.2.2.1.1.01")},
               {despesa(dotac, "dotação inicial")},
               "Verifique o lançamento de abertura do orçamento da despesa (débito em 5.2.2.1.1.01, crédito em "
               "6.2.2.1.1) e as dotações criadas durante o ano com valor inicial em vez de um crédito adicional.")
      << regra("credito-superavit", despesa_, "Dotação adicional por superávit financeiro", {devedor("5.2.2.1.3.01")},
               {decreto(liquido, {{Igual, "RECURSO", "1"}}, "créditos menos reduções com origem no superávit (1)")},
               "Verifique os lançamentos de crédito adicional por superávit financeiro (5.2.2.1.3.01) e a origem "
               "informada em cada decreto (um excesso de arrecadação lançado como superávit, um decreto de duas "
               "origens lançado numa só).")
      << regra("credito-excesso", despesa_, "Dotação adicional por excesso de arrecadação", {devedor("5.2.2.1.3.02")},
               {decreto(liquido, {{Igual, "RECURSO", "2"}}, "créditos menos reduções com origem no excesso (2)")},
               "Verifique os lançamentos de crédito adicional por excesso de arrecadação (5.2.2.1.3.02) e a origem "
               "informada em cada decreto.")
      << regra("credito-anulacao", despesa_, "Dotação adicional por anulação de dotação", {devedor("5.2.2.1.3.03")},
               {decreto(acrescido, {{Igual, "RECURSO", "5,6"}}, "créditos com origem em anulação (5 e 6)")},
               "Verifique os lançamentos de crédito adicional por anulação de dotação: o crédito lançado pelo tipo "
               "(5.2.2.1.2) e não pela origem (5.2.2.1.3.03).")
      << regra("credito-extraordinario", despesa_, "Crédito adicional extraordinário", {devedor("5.2.2.1.2.03")},
               {decreto(liquido, {{Igual, "TIPO", "3"}}, "créditos menos reduções do tipo extraordinário (3)")},
               "Verifique os lançamentos de crédito extraordinário (5.2.2.1.2.03): um crédito extraordinário lançado "
               "como suplementar, ou o tipo do crédito no decreto.")
      << regra("emissao-empenhos", despesa_, "Emissão de empenhos", {devedor("5.2.2.9.2.01")},
               {despesa(empenhado, "empenhado")},
               "Verifique os lançamentos dos empenhos e das suas anulações em 5.2.2.9.2.01: uma anulação feita no "
               "módulo de empenhos sem o estorno do controle, ou um resto a pagar lançado no controle do ano.")
      << regra("empenhado-a-liquidar", despesa_, "Crédito empenhado a liquidar",
               {credor("6.2.2.1.3.01"), credor("6.2.2.1.3.02")}, {despesa(aLiquidar, "empenhado menos liquidado")},
               "Verifique os lançamentos de empenho e de liquidação em 6.2.2.1.3.01 e 6.2.2.1.3.02: uma liquidação "
               "estornada só no módulo de empenhos, ou uma liquidação sem o lançamento orçamentário.")
      << regra("empenhos-a-liquidar", despesa_, "Empenhos a liquidar",
               {credor("6.2.2.9.2.01.01"), credor("6.2.2.9.2.01.02")}, {despesa(aLiquidar, "empenhado menos liquidado")},
               "Verifique os lançamentos de empenho e de liquidação em 6.2.2.9.2.01.01 e 6.2.2.9.2.01.02.")
      << regra("liquidado-a-pagar", despesa_, "Crédito liquidado a pagar", {credor("6.2.2.1.3.03")},
               {despesa(aPagar, "liquidado menos pago")},
               "Verifique os lançamentos de liquidação e de pagamento em 6.2.2.1.3.03: uma liquidação sem o "
               "lançamento orçamentário, ou o estorno de um pagamento não lançado.")
      << regra("empenhos-liquidados-a-pagar", despesa_, "Empenhos liquidados a pagar", {credor("6.2.2.9.2.01.03")},
               {despesa(aPagar, "liquidado menos pago")},
               "Verifique os lançamentos de liquidação e de pagamento em 6.2.2.9.2.01.03.")
      << regra("credito-pago", despesa_, "Crédito pago", {credor("6.2.2.1.3.04")}, {despesa(pago, "pago")},
               "Verifique os lançamentos dos pagamentos em 6.2.2.1.3.04: um pagamento com datas diferentes na "
               "tesouraria e na contabilidade, ou o pagamento de um resto a pagar lançado como despesa do ano.")
      << regra("empenhos-pagos", despesa_, "Empenhos pagos", {credor("6.2.2.9.2.01.04")}, {despesa(pago, "pago")},
               "Verifique os lançamentos dos pagamentos em 6.2.2.9.2.01.04.");

    // ---- Revenue: classes 5.2.1 / 6.2.1 against BAL_REC.
    const char *receita_ = "Receita orçamentária";
    r << regra("previsao-inicial-receita", receita_, "Previsão inicial da receita bruta", {devedor("5.2.1.1.1")},
               {receitaBruta({{"ORCADA", 1}}, "previsão inicial da receita bruta (nível 1)")},
               "Verifique o lançamento de abertura da previsão da receita em 5.2.1.1.1: a previsão lançada "
               "líquida das deduções, ou a receita do orçamento carregada sem o lançamento de abertura.")
      << regra("previsao-deducao-fundeb", receita_, "Previsão inicial da dedução para o FUNDEB",
               {credor("5.2.1.1.2.01.01")}, {receita({{"ORCADA", 1}}, -1, "previsão inicial das deduções da classe 105", "105")},
               "Verifique a previsão da dedução para o FUNDEB em 5.2.1.1.2.01.01: a dedução não separada da "
               "previsão bruta, ou calculada sobre outra base.")
      << regra("previsao-outras-deducoes", receita_, "Previsão inicial das demais deduções", {credor("5.2.1.1.2.99")},
               {receita({{"ORCADA", 1}}, -1, "previsão inicial das deduções das outras classes", "000,105", true)},
               "Verifique a previsão das demais deduções da receita em 5.2.1.1.2.99.")
      << regra("reestimativa-receita", receita_, "Reestimativa da receita", {devedor("5.2.1.2")},
               {receitaBruta({{"ATUALIZADA", 1}, {"ORCADA", -1}}, "previsão atualizada menos a inicial da receita bruta (nível 1)"),
                deducoes({{"ATUALIZADA", 1}, {"ORCADA", -1}}, "previsão atualizada menos a inicial das deduções")},
               "Verifique os lançamentos de reestimativa da previsão da receita em 5.2.1.2: a previsão atualizada "
               "alterada sem o lançamento na contabilidade.")
      << regra("receita-a-realizar", receita_, "Receita a realizar", {credor("6.2.1.1")},
               {receitaBruta({{"ATUALIZADA", 1}, {"REALIZADA", -1}}, "previsão atualizada menos a receita bruta realizada (nível 1)"),
                deducoes({{"ATUALIZADA", 1}, {"REALIZADA", -1}}, "previsão atualizada menos as deduções realizadas")},
               "Verifique os lançamentos da arrecadação em 6.2.1.1: uma receita lançada sem o lançamento "
               "orçamentário (débito em 6.2.1.1, crédito em 6.2.1.2).")
      << regra("receita-realizada", receita_, "Receita realizada", {credor("6.2.1.2")},
               {receitaBruta({{"REALIZADA", 1}}, "receita bruta realizada (nível 1)")},
               "Verifique os lançamentos da arrecadação em 6.2.1.2: uma arrecadação lançada só nas contas "
               "patrimoniais, ou uma transferência recebida lançada líquida do FUNDEB.")
      << regra("deducao-receita-fundeb", receita_, "Dedução da receita para o FUNDEB", {devedor("6.2.1.3.1.01")},
               {receita({{"REALIZADA", 1}}, -1, "deduções realizadas da classe 105", "105")},
               "Verifique os lançamentos da retenção para o FUNDEB em 6.2.1.3.1.01: a retenção lançada como despesa "
               "ou abatida da receita bruta.");

    // ---- Carried-over commitments: classes 5.3 / 6.3 against last December's trial balance
    // and this year's settlements and payments of earlier years' commitments.
    const char *restos = "Restos a pagar";
    TermoContabil liquidacoes{kLiquidac, {{"VAPAG", 1}}, {{EmpenhoAnterior, "ANO,NEMPG", {}}}, 1,
                              QStringLiteral("LIQUIDAC, liquidações de empenhos de anos anteriores"),
                              {"ANO,NEMPG", "NUMSUB", "DATAE", "VAPAG", "PRODU"}};
    TermoContabil pagamentos{kPagament, {{"VALOR", 1}}, {{EmpenhoAnterior, "ANO,NEMPG", {}}}, 1,
                             QStringLiteral("PAGAMENT, pagamentos de empenhos de anos anteriores")};
    r << regra("rpnp-inscritos", restos, "Restos a pagar não processados inscritos", {devedor("5.3.1.1")},
               {credor("6.2.2.1.3.01", 1, nullptr, kBverAnt), credor("6.2.2.1.3.02", 1, nullptr, kBverAnt)},
               "Verifique a transferência de abertura dos restos a pagar não processados (5.3.1.7 para 5.3.1.1) e "
               "os empenhos cancelados no encerramento do ano anterior que foram inscritos mesmo assim.")
      << regra("rpp-inscritos", restos, "Restos a pagar processados inscritos", {devedor("5.3.2.1")},
               {credor("6.2.2.1.3.03", 1, nullptr, kBverAnt)},
               "Verifique a transferência de abertura dos restos a pagar processados (5.3.2.7 para 5.3.2.1).")
      << regra("rpnp-liquidados-no-ano", restos, "Restos a pagar não processados liquidados no ano",
               {credor("6.3.1.3"), credor("6.3.1.4")}, {liquidacoes},
               "Verifique as liquidações de restos a pagar não processados: uma liquidação de resto a pagar lançada "
               "no orçamento do ano (6.2.2.1.3) em vez de 6.3.1.")
      << regra("rp-pagos-no-ano", restos, "Restos a pagar pagos no ano", {credor("6.3.1.4"), credor("6.3.2.2")},
               {pagamentos},
               "Verifique os pagamentos de restos a pagar: um resto a pagar pago como despesa do ano, ou pago fora "
               "do módulo de pagamentos.");
    // A group's PAGAMENT leaves out the units the court codes '02' (the chamber's) whenever
    // one of its entities is of type 1, while its BAL_VER keeps the chamber's ledger.
    r.last().umaEntidade = true;

    // ---- Control accounts 7/8 and the availability of resources (DDR).
    const char *controle = "Controle e disponibilidade de recursos";
    for (const QByteArray &radical : radicaisControle()) {
        RegraContabil c = regra("", controle, "", {devedor(("7." + radical).constData())},
                                {credor(("8." + radical).constData())},
                                "Verifique os lançamentos de controle feitos só de um lado (7 ou 8), os feitos "
                                "contra uma conta de controle de outro radical e as contas de controle abertas "
                                "só num dos lados.");
        c.id = "controle-" + radical;
        c.titulo = QStringLiteral("Fechamento dos níveis de controle 7.%1 e 8.%1").arg(QString::fromLatin1(radical));
        r << c;
    }
    r << regra("ddr-disponivel", controle, "Disponibilidade por destinação de recursos disponível",
               {credor("8.2.1.1.1")},
               {devedor("1", 1, "F"), credor("2.1", -1, "F"), credor("2.2", -1, "F"), credor("8.2.1.1.2", -1)},
               "Verifique o indicador financeiro ou permanente (F/P) das contas do ativo e do passivo, e as "
               "consignações e receitas extraorçamentárias sem o lançamento da disponibilidade de recursos.")
      << regra("ddr-empenhada", controle, "DDR comprometida por empenho", {credor("8.2.1.1.2")},
               {credor("6.2.2.1.3.01"), credor("6.2.2.1.3.02"), credor("6.3.1.1"), credor("6.3.1.2")},
               "Verifique os empenhos e as anulações sem o lançamento da disponibilidade de recursos comprometida "
               "(8.2.1.1.2).")
      << regra("ddr-liquidada", controle, "DDR comprometida por liquidação e entradas compensatórias",
               {credor("8.2.1.1.3")},
               {credor("6.2.2.1.3.03"), credor("6.3.1.3"), credor("6.3.2.1"), devedor("1.1.3", -1, "F"),
                credor("2.1.8.8", 1, "F")},
               "Verifique as liquidações que não passaram a disponibilidade de 8.2.1.1.2 para 8.2.1.1.3, e as "
               "retenções sem o lançamento da disponibilidade de recursos.")
      << regra("disponibilidades", controle, "Disponibilidades", {devedor("7.2.1.1"), credor("8.2.1.1.4", -1)},
               {devedor("1", 1, "F")},
               "Verifique as receitas e entradas extraorçamentárias sem o débito em 7.2.1.1, e os pagamentos sem o "
               "lançamento da disponibilidade utilizada (8.2.1.1.4).")
      << regra("suprimentos-a-apropriar", controle, "Suprimentos de fundos a apropriar", {devedor("1.1.3.1.1.99")},
               {credor("8.9.1.2.1.01")},
               "Verifique os adiantamentos (suprimentos de fundos) concedidos sem o lançamento de controle, e as "
               "prestações de contas lançadas só de um lado.")
      << regra("parcerias-a-apropriar", controle, "Parcerias a apropriar", {devedor("1.1.9.8.1.01")},
               {credor("8.1.2.2.1.01.02"), credor("8.1.2.2.1.01.03")},
               "Verifique as transferências a parceiros reconhecidas de imediato como despesa (VPD), e o controle "
               "não movimentado quando as contas do parceiro são aprovadas.")
      << regra("precatorios-a-pagar", controle, "Precatórios a pagar no curto prazo",
               {credor("2.1.1.1.1.05"), credor("2.1.3.1.1.08")}, {credor("8.1.2.9.1.01")},
               "Verifique a reclassificação dos precatórios do longo para o curto prazo sem o controle, e os "
               "precatórios pagos que não saíram do controle.");

    // ---- Closures by nature of information.
    const char *fechamento = "Fechamento por natureza";
    const auto movimento = [](const char *natureza, const char *nome) {
        const QList<FiltroContabil> f{{Analitica, "TIPO", {}}, {Igual, "GRUPO", natureza}};
        return std::pair{TermoContabil{kBalVer, {{"DEBITO", 1}}, f, 1,
                                       QStringLiteral("BAL_VER, débitos das contas de natureza ") + nome},
                         TermoContabil{kBalVer, {{"CREDITO", 1}}, f, 1,
                                       QStringLiteral("BAL_VER, créditos das contas de natureza ") + nome}};
    };
    const auto [dp, cp] = movimento("P", "patrimonial (P)");
    const auto [dorc, corc] = movimento("O", "orçamentária (O)");
    const auto [dc, cc] = movimento("C", "de controle (C)");
    r << regra("movimento-patrimonial", fechamento, "Movimentação por natureza: patrimonial", {dp}, {cp},
               "Verifique os lançamentos sem contrapartida, os que ligam uma conta patrimonial a uma orçamentária "
               "ou de controle, e as importações desequilibradas.")
      << regra("movimento-orcamentario", fechamento, "Movimentação por natureza: orçamentária", {dorc}, {corc},
               "Verifique os lançamentos orçamentários feitos contra uma conta patrimonial ou de controle.")
      << regra("movimento-controle", fechamento, "Movimentação por natureza: controle", {dc}, {cc},
               "Verifique os lançamentos de controle feitos contra uma conta fora das classes 7 e 8.");
    for (const char *radical : {"1.1", "1.2", "2.1", "2.2.1", "2.2.2", "2.2.3", "2.2.9", "3.1", "3.2"}) {
        RegraContabil c = regra("", fechamento, "", {devedor((QByteArray("5.") + radical).constData())},
                                {credor((QByteArray("6.") + radical).constData())},
                                "Verifique os lançamentos orçamentários que cruzam radicais (por exemplo 5.2.2.1 "
                                "contra 6.2.2.9).");
        c.id = QByteArray("orcamentario-") + radical;
        c.titulo = QStringLiteral("Fechamento dos níveis orçamentários 5.%1 e 6.%1").arg(QLatin1String(radical));
        r << c;
    }
    r << regra("saldos-orcamentarios", fechamento, "Saldos atuais equilibrados: orçamentárias", {devedor("5")},
               {credor("6")}, "Verifique os lançamentos em contas orçamentárias (5 e 6) sem a sua contrapartida.")
      << regra("saldos-controle", fechamento, "Saldos atuais equilibrados: controle", {devedor("7")}, {credor("8")},
               "Verifique os lançamentos em contas de controle (7 e 8) sem a sua contrapartida.")
      << regra("resultado-periodo", fechamento, "Resultado do período", {devedor("1"), credor("2", -1)},
               {credor("4"), devedor("3", -1)},
               "Verifique os saldos de abertura (desequilibrados, ou sem a transferência do resultado do ano "
               "anterior) e os lançamentos patrimoniais sem contrapartida.");
    const auto abertura = [](const char *contas, bool devedora) {
        return TermoContabil{kBalVer,
                             devedora ? QList<ParcelaContabil>{{"SALDO_ANTERIOR_DEVEDOR", 1}, {"SALDO_ANTERIOR_CREDOR", -1}}
                                      : QList<ParcelaContabil>{{"SALDO_ANTERIOR_CREDOR", 1}, {"SALDO_ANTERIOR_DEVEDOR", -1}},
                             analiticas(contas), 1,
                             QStringLiteral("BAL_VER, saldo anterior ") + (devedora ? "devedor" : "credor")
                                 + QStringLiteral(" de ") + textoContas(contas, nullptr)};
    };
    r << regra("abertura-patrimonial", fechamento, "Saldos de abertura equilibrados: patrimoniais",
               {abertura("1,3", true)}, {abertura("2,4", false)},
               "Verifique os saldos de abertura das contas patrimoniais, digitados ou importados desequilibrados.",
               kPrimeiro)
      << regra("abertura-orcamentaria", fechamento, "Saldos de abertura equilibrados: orçamentárias",
               {abertura("5", true)}, {abertura("6", false)},
               "Verifique os saldos de abertura das contas orçamentárias.", kPrimeiro)
      << regra("abertura-controle", fechamento, "Saldos de abertura equilibrados: controle", {abertura("7", true)},
               {abertura("8", false)}, "Verifique os saldos de abertura das contas de controle.", kPrimeiro);
    {
        RegraContabil s = regra("sinteticas-analiticas", fechamento, "Sintética igual à soma das analíticas", {}, {},
                                "Verifique os saldos das contas sintéticas (recalcule os saldos mensais) e as contas "
                                "analíticas movidas para outra conta superior no plano de contas do TCE.");
        s.forma = FormaRegraContabil::Sinteticas;
        r << s;
    }
    for (const char *arquivo : {kBalVer, kBverAnt}) {
        const bool anterior = arquivo == kBverAnt;
        QList<const char *> chave{"BALCO", "UNIORCAM", "ISF"};
        if (!anterior)
            chave.append("RECURSO_VINCULADO");
        const QString nome = nomeCurto(arquivo);
        TermoContabil movimento{arquivo,
                                {{"SALDO_ANTERIOR_DEVEDOR", 1}, {"SALDO_ANTERIOR_CREDOR", -1}, {"DEBITO", 1},
                                 {"CREDITO", -1}},
                                {}, 1, nome + QStringLiteral(", saldo anterior mais débitos menos créditos"), {}, chave};
        TermoContabil atual{arquivo, {{"SALDO_ATUAL_DEVEDOR", 1}, {"SALDO_ATUAL_CREDOR", -1}}, {}, 1,
                            nome + QStringLiteral(", saldo atual (devedor menos credor)"), {}, chave};
        RegraContabil a = regra(anterior ? "aritmetica-registro-anterior" : "aritmetica-registro", fechamento,
                                anterior ? "Aritmética do registro (ano anterior)" : "Aritmética do registro",
                                {movimento}, {atual},
                                "Verifique os saldos mensais do plano de contas do TCE: a tabela de saldos não foi "
                                "recalculada depois de um lançamento retroativo.");
        a.forma = FormaRegraContabil::PorChave;
        r << a;
    }

    // ---- Continuity: last December's closing balances are this year's opening ones. The
    // December files have no closing entries, so only the accounts the closing does not move
    // are compared: classes 1 and 2 but the results (2.3.7).
    const char *continuidade = "Continuidade";
    {
        const QList<FiltroContabil> f{{Analitica, "TIPO", {}}, {Conta, "BALCO", "1,2"}, {ContaExceto, "BALCO", "237"}};
        const QList<const char *> chave{"BALCO", "UNIORCAM", "ISF"};
        RegraContabil c = regra(
            "abertura-encerramento-anterior", continuidade, "Abertura igual ao encerramento anterior",
            {{kBalVer, {{"SALDO_ANTERIOR_DEVEDOR", 1}, {"SALDO_ANTERIOR_CREDOR", -1}}, f, 1,
              QStringLiteral("BAL_VER, saldo anterior (devedor menos credor) das classes 1 e 2, sem 2.3.7"), {}, chave}},
            {{kBverAnt, {{"SALDO_ATUAL_DEVEDOR", 1}, {"SALDO_ATUAL_CREDOR", -1}}, f, 1,
              QStringLiteral("BVER_ANT, saldo de dezembro (devedor menos credor) das classes 1 e 2, sem 2.3.7"), {},
              chave}},
            "Verifique os lançamentos de encerramento feitos depois do envio dos arquivos de dezembro, os saldos "
            "de abertura digitados, e os códigos de conta ou de unidade (TIPO_TCE4) alterados de um ano para o "
            "outro.",
            kPrimeiro);
        c.forma = FormaRegraContabil::PorChave;
        r << c;
        const QList<FiltroContabil> resultado{{Analitica, "TIPO", {}}, {Conta, "BALCO", "3,4"}};
        r << regra("vpd-vpa-zeradas", continuidade, "VPD e VPA zeradas na abertura",
                   {{kBalVer, {{"SALDO_ANTERIOR_DEVEDOR", 1}, {"SALDO_ANTERIOR_CREDOR", 1}}, resultado, 1,
                     QStringLiteral("BAL_VER, saldos anteriores (devedores mais credores) das classes 3 e 4")}},
                   {},
                   "Verifique o encerramento das variações patrimoniais (classes 3 e 4) do ano anterior: não feito, "
                   "ou feito depois da abertura.",
                   kPrimeiro);
    }

    // ---- Cash: every cash account with movement or a balance has its bank account.
    {
        RegraContabil c = regra(
            "caixa-em-cta-disp", "Caixa", "Conta de caixa e bancos ausente do CTA_DISP",
            {{kBalVer,
              {{"SALDO_ATUAL_DEVEDOR", 1}, {"SALDO_ATUAL_CREDOR", -1}},
              {{Analitica, "TIPO", {}},
               {Conta, "BALCO", "111"},
               {NaoZero, "", "DEBITO,CREDITO,SALDO_ATUAL_DEVEDOR,SALDO_ATUAL_CREDOR"}},
              1,
              QStringLiteral("BAL_VER, saldo das contas de 1.1.1 com movimento ou saldo"),
              {},
              {"BALCO", "UNIORCAM"}}},
            {{kCtaDisp, {}, {}, 1, QStringLiteral("CTA_DISP, contas bancárias"), {}, {"BALCO_TCE", "UNIORCAM"}}},
            "Verifique o código da conta do TCE (BALCO_TCE) da conta bancária no cadastro de contas bancárias: "
            "sem ele, ou com uma conta sintética, a conta não vai para o CTA_DISP.");
        c.forma = FormaRegraContabil::Presenca;
        r << c;
    }
    return r;
}

QByteArrayView apara(QByteArrayView v)
{
    while (!v.isEmpty() && v.front() == ' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return v;
}

// An amount field: digits, with a "-" in front when signed; false when it is not one.
bool centavos(QByteArrayView v, qint64 &c)
{
    bool negativo = false;
    if (!v.isEmpty() && v.front() == '-') {
        negativo = true;
        v = v.sliced(1);
    }
    if (v.isEmpty() || v.size() > 17 || !SoDigitos(v))
        return false;
    c = 0;
    for (const char d : v)
        c = c * 10 + (d - '0');
    if (negativo)
        c = -c;
    return true;
}

bool ehArquivoDeContas(const QString &nome)
{
    return nome.compare(QLatin1String(kBalVer), Qt::CaseInsensitive) == 0
           || nome.compare(QLatin1String(kBverAnt), Qt::CaseInsensitive) == 0
           || nome.compare(QLatin1String(kCtaDisp), Qt::CaseInsensitive) == 0;
}

// The digits of a BAL_VER code without its trailing all-zero segments (the court's chart
// has five levels of one digit and five of two): the prefix its descendants share.
QByteArray prefixoConta(QByteArrayView codigo)
{
    static constexpr int kFim[10] = {1, 2, 3, 4, 5, 7, 9, 11, 13, 15};
    if (codigo.size() != 20)
        return {};
    const QByteArrayView d = codigo.sliced(5);
    int fim = 0;
    for (int i = 0; i < 10; ++i) {
        const int inicio = i ? kFim[i - 1] : 0;
        if (!Repete(d.sliced(inicio, kFim[i] - inicio), '0'))
            fim = kFim[i];
    }
    return d.first(fim).toByteArray();
}

const char *const kDdrDisponivel = "00000821110000000000";

const char *const kMedidas[4] = {"saldo anterior", "débitos", "créditos", "saldo atual"};
} // namespace

QString ContaPontuada(QByteArrayView codigo)
{
    if (codigo.size() != 20)
        return DeAnsi(codigo.toByteArray());
    const QByteArrayView d = codigo.sliced(5);
    QString t;
    for (int i = 0; i < 15; ++i) {
        if (i > 0 && (i < 5 || i % 2 == 1))
            t += QLatin1Char('.');
        t += QLatin1Char(d.at(i));
    }
    return t;
}

const QList<RegraContabil> &RegrasContabeis()
{
    static const QList<RegraContabil> regras = monta();
    return regras;
}

bool EhRegraContabil(const QString &regra)
{
    static const QSet<QString> ids = [] {
        QSet<QString> s;
        for (const RegraContabil &r : RegrasContabeis())
            s.insert(QString::fromLatin1(r.id));
        return s;
    }();
    return ids.contains(regra);
}

MotorRegrasContabeis::MotorRegrasContabeis(const QList<RegraContabil> &regras) : m_regras(regras)
{
    m_estados.resize(m_regras.size());
}

void MotorRegrasContabeis::Maiores::considera(const Decimal &valor, const std::function<QString()> &texto)
{
    const Decimal a = valor.abs();
    if (a.ehZero())
        return;
    if (n == 5 && !(itens[4].valor.abs() < a))
        return;
    int i = n < 5 ? n++ : 4;
    for (; i > 0 && itens[i - 1].valor.abs() < a; --i)
        itens[i] = itens[i - 1];
    itens[i] = {valor, texto()};
}

void MotorRegrasContabeis::iniciaArquivo(const ArquivoSiapcLido &arquivo, const QString &nome, int ano, int fim)
{
    m_acoes.clear();
    for (QList<int> &l : m_porClasse)
        l.clear();
    m_sinteticas.clear();
    m_arquivo = &arquivo;
    m_nome = nome;
    m_lidos.insert(arquivo.nome.toUpper());
    if (ano && !m_ano) {
        m_ano = ano;
        m_fim = fim;
    }
    m_porConta = ehArquivoDeContas(arquivo.nome);
    m_campoConta = arquivo.indice(arquivo.nome.startsWith(QLatin1String("CTA_DISP"), Qt::CaseInsensitive) ? "BALCO_TCE"
                                                                                                           : "BALCO");
    const auto indice = [&](const char *fonte) {
        const int i = arquivo.indice(fonte);
        if (i < 0)
            throw std::logic_error(std::string("campo ") + fonte + " ausente do leiaute de " + arquivo.nome.toStdString());
        return i;
    };
    const bool balancete = arquivo.nome.compare(QLatin1String(kBalVer), Qt::CaseInsensitive) == 0;
    m_lendoBalancete = balancete;
    if (balancete) {
        m_balancete.conta = indice("BALCO");
        m_balancete.unidade = indice("UNIORCAM");
        m_balancete.tipo = indice("TIPO");
        const char *valores[6] = {"SALDO_ANTERIOR_DEVEDOR", "SALDO_ANTERIOR_CREDOR", "DEBITO", "CREDITO",
                                  "SALDO_ATUAL_DEVEDOR",    "SALDO_ATUAL_CREDOR"};
        for (int i = 0; i < 6; ++i)
            m_balancete.valores[i] = indice(valores[i]);
    }
    for (int ri = 0; ri < m_regras.size(); ++ri) {
        const RegraContabil &regra = m_regras.at(ri);
        if (regra.forma == FormaRegraContabil::Sinteticas) {
            if (balancete)
                m_sinteticas.append(ri);
            continue;
        }
        for (int lado = 0; lado < 2; ++lado) {
            for (const TermoContabil &t : lado ? regra.direita : regra.esquerda) {
                if (arquivo.nome.compare(QLatin1String(t.arquivo), Qt::CaseInsensitive) != 0)
                    continue;
                Acao a{ri, lado, &t, {}, {}, {}, {}, {}, 0};
                for (const ParcelaContabil &p : t.parcelas) {
                    const int i = indice(p.campo);
                    a.parcelas.append({i, p.sinal});
                    // An amount followed by its sign field (the movement files).
                    for (int s = 0; s < arquivo.campos.size(); ++s)
                        if (arquivo.campos.at(s).tipo == TipoCampo::Sinal && arquivo.campos.at(s).fonte == p.campo)
                            a.parcelas.append({s, 0});
                }
                QByteArray classes;
                for (const FiltroContabil &f : t.filtros) {
                    Acao::Filtro af{f.tipo, -1, {}, {}};
                    m_usaAno = m_usaAno || f.tipo == EmpenhoAnterior;
                    if (f.tipo == Analitica) {
                        af.campo = indice("TIPO");
                        af.campos.append(indice("BALCO"));
                    } else if (f.tipo == NaoZero) {
                        for (const QByteArray &c : f.valores.split(','))
                            af.campos.append(indice(c.constData()));
                    } else {
                        af.campo = indice(f.campo);
                        if (!f.valores.isEmpty())
                            af.valores = f.valores.split(',');
                    }
                    if (f.tipo == Conta)
                        for (const QByteArray &v : af.valores)
                            classes += v.left(1);
                    a.filtros.append(af);
                }
                // Indexed by the accounts' class when they all share one.
                if (!classes.isEmpty() && classes.count(classes.at(0)) == classes.size())
                    a.classe = classes.at(0);
                for (const char *c : t.unicoPor)
                    a.unicoPor.append(indice(c));
                for (const char *c : t.chave)
                    a.chave.append(indice(c));
                m_acoes.append(a);
            }
        }
    }
    for (int i = 0; i < m_acoes.size(); ++i) {
        const char c = m_acoes.at(i).classe;
        m_porClasse[m_porConta && c >= '0' && c <= '9' ? c - '0' : 10].append(i);
    }
}

void MotorRegrasContabeis::descartaArquivo(const ArquivoSiapcLido &arquivo)
{
    m_lidos.remove(arquivo.nome.toUpper());
    m_lendoBalancete = false;
    m_acoes.clear();
    m_sinteticas.clear();
    for (QList<int> &l : m_porClasse)
        l.clear();
}

bool MotorRegrasContabeis::filtra(const Acao &a, const CamposRegistro &r) const
{
    for (const Acao::Filtro &f : a.filtros) {
        switch (f.tipo) {
        case Analitica: {
            const QByteArrayView tipo = apara(r.campo(f.campo));
            const QByteArrayView conta = r.campo(f.campos.first());
            const bool ddr = conta.startsWith("0000082111");
            if (ddr ? !(tipo == "S" && conta == kDdrDisponivel) : tipo != "A")
                return false;
            break;
        }
        case Conta:
        case ContaExceto: {
            const QByteArrayView c = r.campo(f.campo);
            if (c.size() != 20)
                return false;
            const QByteArrayView d = c.sliced(5);
            const bool comeca = std::any_of(f.valores.cbegin(), f.valores.cend(),
                                            [&](const QByteArray &p) { return d.startsWith(p); });
            if (comeca != (f.tipo == Conta))
                return false;
            break;
        }
        case Igual:
        case Diferente: {
            const QByteArrayView c = apara(r.campo(f.campo));
            const bool igual = std::any_of(f.valores.cbegin(), f.valores.cend(), [&](const QByteArray &v) { return c == v; });
            if (igual != (f.tipo == Igual))
                return false;
            break;
        }
        case CodigoComeca:
        case CodigoNaoComeca: {
            QByteArrayView c = r.campo(f.campo);
            while (!c.isEmpty() && c.front() == '0')
                c = c.sliced(1);
            const bool comeca = std::any_of(f.valores.cbegin(), f.valores.cend(),
                                            [&](const QByteArray &p) { return c.startsWith(p); });
            if (comeca != (f.tipo == CodigoComeca))
                return false;
            break;
        }
        case EmpenhoAnterior: {
            const QByteArrayView k = r.campo(f.campo);
            if (k.size() != 13 || !SoDigitos(k) || !m_ano)
                return false;
            if (k.sliced(3, 4).toInt() >= m_ano)
                return false;
            break;
        }
        case NaoZero: {
            if (std::all_of(f.campos.cbegin(), f.campos.cend(), [&](int i) { return Repete(r.campo(i), '0'); }))
                return false;
            break;
        }
        }
    }
    return true;
}

bool MotorRegrasContabeis::valor(const Acao &a, const CamposRegistro &r, Decimal &v) const
{
    qint64 total = 0;
    for (int i = 0; i < a.parcelas.size(); ++i) {
        const auto [campo, sinal] = a.parcelas.at(i);
        qint64 c = 0;
        if (!centavos(r.campo(campo), c))
            return false;
        int s = sinal;
        if (i + 1 < a.parcelas.size() && a.parcelas.at(i + 1).second == 0) {
            if (r.campo(a.parcelas.at(i + 1).first) == "-")
                s = -s;
            ++i;
        }
        // 13 digits each: a record's few amounts never pass 64 bits.
        total += s * c;
    }
    v = Decimal(total, 2);
    return true;
}

QString MotorRegrasContabeis::textoRegistro(const CamposRegistro &r) const
{
    const QString nome = m_arquivo->nome.section(QLatin1Char('.'), 0, 0).toUpper();
    if (m_porConta) {
        const int unidade = m_arquivo->indice("UNIORCAM");
        return nome + QStringLiteral(" conta ") + ContaPontuada(r.campo(m_campoConta))
               + (unidade >= 0 ? QStringLiteral(" unidade ") + DeAnsi(r.campo(unidade).toByteArray()) : QString());
    }
    QStringList partes;
    for (int i : m_arquivo->chave)
        partes.append(DeAnsi(apara(r.campo(i)).toByteArray()));
    return nome + QLatin1Char(' ') + partes.join(QLatin1Char(' '));
}

void MotorRegrasContabeis::soma(Estado &e, Acumulado &acc, const Decimal &v)
{
    if (acc.estouro)
        return;
    try {
        acc.soma += v;
    } catch (const Decimal::Estouro &) {
        acc.estouro = e.estouro = true;
    }
}

void MotorRegrasContabeis::registro(const CamposRegistro &r)
{
    if (m_lendoBalancete && !m_variasUnidades && apara(r.campo(m_balancete.tipo)) == "A") {
        const QByteArrayView unidade = r.campo(m_balancete.unidade);
        if (m_unidade.isNull())
            m_unidade = unidade.toByteArray();
        else if (unidade != m_unidade)
            m_variasUnidades = true;
    }
    if (!m_sinteticas.isEmpty())
        registroSinteticas(m_sinteticas.first(), r);
    if (m_acoes.isEmpty())
        return;
    const auto executa = [&](int i) {
        Acao &a = m_acoes[i];
        if (!filtra(a, r))
            return;
        Decimal v;
        if (!valor(a, r, v))
            return;
        if (!a.unicoPor.isEmpty()) {
            m_identidade.resize(0);
            for (int c : a.unicoPor)
                m_identidade.append(r.campo(c)).append('\x1f');
            const size_t h = qHash(m_identidade);
            const qsizetype antes = a.vistos.size();
            a.vistos.insert(h);
            if (a.vistos.size() == antes)
                return;
        }
        if (a.termo->sinal < 0)
            v = v.negado();
        Estado &e = m_estados[a.regra];
        soma(e, e.lados[a.lado], v);
        const RegraContabil &regra = m_regras.at(a.regra);
        if (regra.forma == FormaRegraContabil::Soma) {
            e.maiores.considera(v, [&] { return textoRegistro(r); });
            return;
        }
        QByteArray chave;
        for (int c : a.chave)
            chave.append(apara(r.campo(c))).append('|');
        if (regra.forma == FormaRegraContabil::Presenca) {
            e.presenca[chave] |= quint8(1 << a.lado);
            if (a.lado == 0) {
                auto &s = e.porChave[chave];
                try {
                    s[0] += v;
                } catch (const Decimal::Estouro &) {
                    e.estouro = true;
                }
                if (!e.textoChave.contains(chave))
                    e.textoChave.insert(chave, textoRegistro(r));
            }
            return;
        }
        auto it = e.porChave.find(chave);
        if (it == e.porChave.end()) {
            it = e.porChave.insert(chave, {Decimal(0, 2), Decimal(0, 2)});
            e.textoChave.insert(chave, textoRegistro(r));
        }
        try {
            (*it)[a.lado] += v;
        } catch (const Decimal::Estouro &) {
            e.estouro = true;
        }
    };
    if (m_porConta && m_campoConta >= 0) {
        const QByteArrayView c = r.campo(m_campoConta);
        const char classe = c.size() == 20 ? c.at(5) : 0;
        if (classe >= '0' && classe <= '9')
            for (int i : m_porClasse[classe - '0'])
                executa(i);
    }
    for (int i : m_porClasse[10])
        executa(i);
}

void MotorRegrasContabeis::registroSinteticas(int regra, const CamposRegistro &r)
{
    std::array<Decimal, 4> v;
    std::array<qint64, 6> c{};
    for (int i = 0; i < 6; ++i)
        if (!centavos(r.campo(m_balancete.valores[i]), c[i]))
            return;
    v = {Decimal(c[0] - c[1], 2), Decimal(c[2], 2), Decimal(c[3], 2), Decimal(c[4] - c[5], 2)};
    const QByteArrayView codigo = r.campo(m_balancete.conta);
    const QByteArray prefixo = prefixoConta(codigo);
    if (prefixo.isEmpty())
        return;
    Estado &e = m_estados[regra];
    const auto soma4 = [&](std::array<Decimal, 4> &total) {
        try {
            for (int i = 0; i < 4; ++i)
                total[i] += v[i];
        } catch (const Decimal::Estouro &) {
            e.estouro = true;
        }
    };
    const QByteArrayView tipo = apara(r.campo(m_balancete.tipo));
    // 8.2.1.1.1 counts by its synthetic record (see TipoFiltro::Analitica); below it, the
    // records of a group run come from the daily entries and are not compared.
    const bool ddr = codigo.startsWith("0000082111");
    if (ddr && !(tipo == "S" && codigo == kDdrDisponivel))
        return;
    if (tipo == "S" && !ddr) {
        Sintetica &s = m_contas[prefixo];
        s.temSintetica = true;
        soma4(s.sintetica);
        return;
    }
    if (tipo != "A" && !ddr)
        return;
    static constexpr int kFim[9] = {1, 2, 3, 4, 5, 7, 9, 11, 13};
    const QByteArrayView d = codigo.sliced(5);
    for (int fim : kFim) {
        if (fim >= prefixo.size())
            break;
        soma4(m_contas[d.first(fim).toByteArray()].analiticas);
    }
}

bool MotorRegrasContabeis::estourou() const
{
    return std::any_of(m_estados.cbegin(), m_estados.cend(), [](const Estado &e) { return e.estouro; });
}

bool MotorRegrasContabeis::junta(MotorRegrasContabeis &&outro)
{
    if (estourou() || outro.estourou())
        return false;
    m_lidos.unite(outro.m_lidos);
    m_usaAno = m_usaAno || outro.m_usaAno;
    if (!m_ano && outro.m_ano) {
        m_ano = outro.m_ano;
        m_fim = outro.m_fim;
    }
    if (!outro.m_unidade.isNull()) {
        if (m_unidade.isNull())
            m_unidade = outro.m_unidade;
        else if (outro.m_unidade != m_unidade)
            m_variasUnidades = true;
    }
    m_variasUnidades = m_variasUnidades || outro.m_variasUnidades;
    try {
        for (auto &[prefixo, s] : outro.m_contas) {
            Sintetica &t = m_contas[prefixo];
            t.temSintetica = t.temSintetica || s.temSintetica;
            for (int i = 0; i < 4; ++i) {
                t.sintetica[i] += s.sintetica[i];
                t.analiticas[i] += s.analiticas[i];
            }
        }
        for (int ri = 0; ri < m_estados.size(); ++ri) {
            Estado &e = m_estados[ri];
            Estado &o = outro.m_estados[ri];
            for (int lado = 0; lado < 2; ++lado)
                e.lados[lado].soma += o.lados[lado].soma;
            // Its largest in their order, each after the equal ones of the files before.
            for (int i = 0; i < o.maiores.n; ++i)
                e.maiores.considera(o.maiores.itens[i].valor, [&] { return o.maiores.itens[i].texto; });
            for (auto it = o.porChave.cbegin(); it != o.porChave.cend(); ++it) {
                auto t = e.porChave.find(it.key());
                if (t == e.porChave.end()) {
                    e.porChave.insert(it.key(), *it);
                } else {
                    (*t)[0] += (*it)[0];
                    (*t)[1] += (*it)[1];
                }
            }
            for (auto it = o.presenca.cbegin(); it != o.presenca.cend(); ++it)
                e.presenca[it.key()] |= *it;
            for (auto it = o.textoChave.cbegin(); it != o.textoChave.cend(); ++it)
                if (!e.textoChave.contains(it.key()))
                    e.textoChave.insert(it.key(), *it);
        }
    } catch (const Decimal::Estouro &) {
        return false;
    }
    outro = MotorRegrasContabeis(m_regras);
    return true;
}

void MotorRegrasContabeis::resolve(Coletor &coletor) const
{
    const int bimestre = m_fim ? (m_fim / 100 % 100 + 1) / 2 : 0;
    const auto nomeArquivo = [](const char *a) { return QString::fromLatin1(a); };
    for (int ri = 0; ri < m_regras.size(); ++ri) {
        const RegraContabil &regra = m_regras.at(ri);
        const Estado &e = m_estados.at(ri);
        if (bimestre ? !(regra.bimestres & (1 << (bimestre - 1))) : regra.bimestres != kTodos)
            continue;
        if (regra.umaEntidade && m_variasUnidades)
            continue;
        bool lidos = regra.forma != FormaRegraContabil::Sinteticas || m_lidos.contains(QStringLiteral("BAL_VER.TXT"));
        QString arquivo = regra.forma == FormaRegraContabil::Sinteticas ? QString::fromLatin1(kBalVer) : QString();
        for (const QList<TermoContabil> *lado : {&regra.esquerda, &regra.direita})
            for (const TermoContabil &t : *lado) {
                lidos = lidos && m_lidos.contains(nomeArquivo(t.arquivo).toUpper());
                if (arquivo.isEmpty())
                    arquivo = nomeArquivo(t.arquivo);
            }
        if (!lidos)
            continue;
        const QString id = QString::fromLatin1(regra.id);
        if (e.estouro) {
            coletor.adiciona(NovoAchado("soma-estouro", arquivo, 0, id,
                                        QStringLiteral("Uma soma da regra contábil %1 passa do limite do cálculo "
                                                       "exato: a regra não foi conferida.")
                                            .arg(id)));
            continue;
        }
        const auto descricao = [](const QList<TermoContabil> &termos) {
            QString t;
            for (const TermoContabil &termo : termos)
                t += (t.isEmpty() ? (termo.sinal < 0 ? QStringLiteral("menos ") : QString())
                                  : (termo.sinal < 0 ? QStringLiteral(" menos ") : QStringLiteral(" mais ")))
                     + termo.descricao;
            return t.isEmpty() ? QStringLiteral("zero") : t;
        };
        const auto achado = [&](const QString &texto) {
            coletor.adiciona(NovoAchado(regra.id.constData(), arquivo, 0, QString(),
                                        QStringLiteral("Regra contábil %1: ").arg(id) + texto));
        };
        const auto lados = [&](const Decimal &esquerda, const Decimal &direita) {
            QString t = QStringLiteral("%1: %2; %3: %4")
                            .arg(descricao(regra.esquerda), FormataValor(esquerda), descricao(regra.direita),
                                 FormataValor(direita));
            try {
                t += QStringLiteral("; diferença de ") + FormataValor(esquerda - direita);
            } catch (const Decimal::Estouro &) {
            }
            return t + QLatin1Char('.');
        };
        switch (regra.forma) {
        case FormaRegraContabil::Soma: {
            if (e.lados[0].soma == e.lados[1].soma)
                break;
            QStringList maiores;
            for (int i = 0; i < e.maiores.n; ++i)
                maiores.append(e.maiores.itens[i].texto + QStringLiteral(": ") + FormataValor(e.maiores.itens[i].valor));
            achado(lados(e.lados[0].soma, e.lados[1].soma)
                   + (maiores.isEmpty() ? QString()
                                        : QStringLiteral(" Maiores valores: ") + maiores.join(QStringLiteral("; "))
                                              + QLatin1Char('.')));
            break;
        }
        case FormaRegraContabil::PorChave: {
            QList<std::pair<Decimal, QByteArray>> diferentes;
            for (auto it = e.porChave.cbegin(); it != e.porChave.cend(); ++it)
                if ((*it)[0] != (*it)[1])
                    diferentes.append({((*it)[0] - (*it)[1]).abs(), it.key()});
            if (diferentes.isEmpty())
                break;
            std::sort(diferentes.begin(), diferentes.end(), [](const auto &a, const auto &b) {
                return b.first < a.first || (!(a.first < b.first) && a.second < b.second);
            });
            QStringList maiores;
            for (int i = 0; i < diferentes.size() && i < 5; ++i) {
                const auto &s = e.porChave.value(diferentes.at(i).second);
                maiores.append(QStringLiteral("%1: %2 e %3").arg(e.textoChave.value(diferentes.at(i).second),
                                                               FormataValor(s[0]), FormataValor(s[1])));
            }
            achado(FormataContagem(diferentes.size(), QStringLiteral("registro difere"), QStringLiteral("registros diferem"))
                   + QStringLiteral(". ")
                   + lados(e.lados[0].soma, e.lados[1].soma) + QStringLiteral(" Maiores diferenças: ")
                   + maiores.join(QStringLiteral("; ")) + QLatin1Char('.'));
            break;
        }
        case FormaRegraContabil::Presenca: {
            QList<std::pair<Decimal, QByteArray>> faltam;
            Decimal presentes(0, 2);
            for (auto it = e.porChave.cbegin(); it != e.porChave.cend(); ++it) {
                if (e.presenca.value(it.key()) & 2)
                    presentes += (*it)[0];
                else
                    faltam.append({(*it)[0].abs(), it.key()});
            }
            if (faltam.isEmpty())
                break;
            std::sort(faltam.begin(), faltam.end(), [](const auto &a, const auto &b) {
                return b.first < a.first || (!(a.first < b.first) && a.second < b.second);
            });
            QStringList maiores;
            for (int i = 0; i < faltam.size() && i < 5; ++i)
                maiores.append(QStringLiteral("%1: %2").arg(e.textoChave.value(faltam.at(i).second),
                                                            FormataValor(e.porChave.value(faltam.at(i).second)[0])));
            achado(QStringLiteral("%1 de %2 sem registro em %3. %4: %5; as que estão em %3: %6. "
                                  "Maiores ausentes: %7.")
                       .arg(FormataContagem(faltam.size(), QStringLiteral("conta"), QStringLiteral("contas")),
                            nomeArquivo(regra.esquerda.first().arquivo), nomeArquivo(regra.direita.first().arquivo),
                            regra.esquerda.first().descricao, FormataValor(e.lados[0].soma), FormataValor(presentes),
                            maiores.join(QStringLiteral("; "))));
            break;
        }
        case FormaRegraContabil::Sinteticas: {
            struct Diferenca {
                Decimal tamanho;
                QByteArray prefixo;
                int medida;
            };
            QList<Diferenca> diferentes;
            for (const auto &[prefixo, s] : m_contas) {
                if (!s.temSintetica)
                    continue;
                int pior = -1;
                Decimal tamanho(0, 2);
                for (int i = 0; i < 4; ++i) {
                    const Decimal d = (s.sintetica[i] - s.analiticas[i]).abs();
                    if (tamanho < d) {
                        tamanho = d;
                        pior = i;
                    }
                }
                if (pior >= 0)
                    diferentes.append({tamanho, prefixo, pior});
            }
            if (diferentes.isEmpty())
                break;
            std::sort(diferentes.begin(), diferentes.end(), [](const Diferenca &a, const Diferenca &b) {
                return b.tamanho < a.tamanho || (!(a.tamanho < b.tamanho) && a.prefixo < b.prefixo);
            });
            QStringList maiores;
            for (int i = 0; i < diferentes.size() && i < 5; ++i) {
                const Diferenca &d = diferentes.at(i);
                const Sintetica &s = m_contas.at(d.prefixo);
                const QByteArray codigo = "00000" + d.prefixo.leftJustified(15, '0');
                maiores.append(QStringLiteral("%1, %2: %3 na sintética e %4 nas analíticas")
                                   .arg(ContaPontuada(codigo), QString::fromUtf8(kMedidas[d.medida]),
                                        FormataValor(s.sintetica[d.medida]), FormataValor(s.analiticas[d.medida])));
            }
            achado(QStringLiteral("%1 de BAL_VER diferem da soma das suas contas analíticas (saldo anterior e atual "
                                  "como devedor menos credor). Maiores diferenças: %2.")
                       .arg(FormataContagem(diferentes.size(), QStringLiteral("conta sintética"),
                                            QStringLiteral("contas sintéticas")),
                            maiores.join(QStringLiteral("; "))));
            break;
        }
        }
    }
}

} // namespace verificacao
