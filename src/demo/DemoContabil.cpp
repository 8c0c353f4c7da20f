// The demo's ledger in the court's chart of accounts: every movement of the other parts
// is posted here (budget, revenue, commitments, settlements, payments, the control of
// resources), month by month and, for the resources' control account, day by day; at
// the end the monthly balances of every account, analytical and synthetic, are written.
#include "demo/GeradorDemo.h"

namespace demo {

namespace {
// One line of the built-in chart, turned by montaPlanoContas into a ContaRazao. Everything else
// about an account (group, nature, accounts above it) is derived there from codigo alone, so a
// wrong digit changes more than the label.
struct ModeloConta {
    const char *codigo;  // dotted: five digits, then pairs
    // UTF-8, because of the accents; the code itself is plain ASCII.
    const char *titulo;
    // True for the accounts that take postings. Conta asserts it, and gravaRazao computes the
    // others as sums.
    bool analitica;
    // 0 becomes a null QChar and ends up as a null ISF column in the monthly table.
    char isf;            // 'F', 'P' or 0
    // True when the balance is kept apart for each resource. For the other accounts Lanca and
    // Abertura drop the resource and use the slot of "none".
    bool porRecurso;
};
// Order matters: a synthetic account must stand before the accounts under it, since
// montaPlanoContas looks for the accounts above a line among the ones already read. The position
// in this table is also the account number used in every ledger index and in a closing handed to
// the next year.
const ModeloConta kPlano[] = {
    {"1", "ATIVO", false, 0, false},
    {"1.1", "ATIVO CIRCULANTE", false, 'F', false},
    {"1.1.1", "CAIXA E EQUIVALENTES DE CAIXA", false, 'F', false},
    {"1.1.1.1", "CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL", false, 'F', false},
    {"1.1.1.1.1", "CAIXA E EQUIVALENTES DE CAIXA EM MOEDA NACIONAL - CONSOLIDAÇÃO", false, 'F', false},
    {"1.1.1.1.1.01", "CAIXA", true, 'F', true},
    {"1.1.1.1.1.06", "BANCOS CONTA MOVIMENTO - DEMAIS CONTAS", true, 'F', true},
    {"1.1.1.1.1.19", "APLICAÇÕES FINANCEIRAS DE LIQUIDEZ IMEDIATA", true, 'F', true},
    {"1.1.1.1.1.50", "BANCOS CONTA MOVIMENTO - CONTAS VINCULADAS", true, 'F', true},
    {"1.2", "ATIVO NÃO CIRCULANTE", false, 'P', false},
    {"1.2.3", "IMOBILIZADO", false, 'P', false},
    {"1.2.3.1", "BENS MÓVEIS", false, 'P', false},
    {"1.2.3.1.1", "BENS MÓVEIS - CONSOLIDAÇÃO", false, 'P', false},
    {"1.2.3.1.1.01", "MÁQUINAS, APARELHOS, EQUIPAMENTOS E FERRAMENTAS", true, 'P', false},
    {"1.2.3.2", "BENS IMÓVEIS", false, 'P', false},
    {"1.2.3.2.1", "BENS IMÓVEIS - CONSOLIDAÇÃO", false, 'P', false},
    {"1.2.3.2.1.06", "BENS IMÓVEIS EM ANDAMENTO", true, 'P', false},
    {"2", "PASSIVO E PATRIMÔNIO LÍQUIDO", false, 0, false},
    {"2.1", "PASSIVO CIRCULANTE", false, 'F', false},
    {"2.1.1", "OBRIGAÇÕES TRABALHISTAS, PREVIDENCIÁRIAS E ASSISTENCIAIS A PAGAR A CURTO PRAZO", false, 'F', false},
    {"2.1.1.1", "PESSOAL A PAGAR", false, 'F', false},
    {"2.1.1.1.1", "PESSOAL A PAGAR - CONSOLIDAÇÃO", false, 'F', false},
    {"2.1.1.1.1.01", "SALÁRIOS, REMUNERAÇÕES E BENEFÍCIOS", true, 'F', false},
    {"2.1.1.4", "ENCARGOS SOCIAIS A PAGAR", false, 'F', false},
    {"2.1.1.4.2", "ENCARGOS SOCIAIS A PAGAR - INTRA OFSS", false, 'F', false},
    {"2.1.1.4.2.01", "CONTRIBUIÇÕES AO RPPS", false, 'F', false},
    {"2.1.1.4.2.01.02", "CONTRIBUIÇÃO PATRONAL AO RPPS A PAGAR", true, 'F', false},
    {"2.1.1.4.3", "ENCARGOS SOCIAIS A PAGAR - INTER OFSS - UNIÃO", false, 'F', false},
    {"2.1.1.4.3.05", "OBRIGAÇÕES PATRONAIS", false, 'F', false},
    {"2.1.1.4.3.05.02", "CONTRIBUIÇÕES PATRONAIS A PAGAR", true, 'F', false},
    {"2.1.3", "FORNECEDORES E CONTAS A PAGAR A CURTO PRAZO", false, 'F', false},
    {"2.1.3.1", "FORNECEDORES E CONTAS A PAGAR NACIONAIS A CURTO PRAZO", false, 'F', false},
    {"2.1.3.1.1", "FORNECEDORES E CONTAS A PAGAR NACIONAIS A CURTO PRAZO - CONSOLIDAÇÃO", false, 'F', false},
    {"2.1.3.1.1.01", "FORNECEDORES NACIONAIS", true, 'F', false},
    {"2.2", "PASSIVO NÃO CIRCULANTE", false, 'P', false},
    {"2.2.2", "EMPRÉSTIMOS E FINANCIAMENTOS A LONGO PRAZO", false, 'P', false},
    {"2.2.2.1", "EMPRÉSTIMOS A LONGO PRAZO - INTERNO", false, 'P', false},
    {"2.2.2.1.1", "EMPRÉSTIMOS A LONGO PRAZO - INTERNO - CONSOLIDAÇÃO", false, 'P', false},
    {"2.2.2.1.1.01", "EMPRÉSTIMOS INTERNOS EM CONTRATOS", true, 'P', false},
    {"2.3", "PATRIMÔNIO LÍQUIDO", false, 'P', false},
    {"2.3.7", "RESULTADOS ACUMULADOS", false, 'P', false},
    {"2.3.7.1", "SUPERÁVITS OU DÉFICITS ACUMULADOS", false, 'P', false},
    {"2.3.7.1.1", "SUPERÁVITS OU DÉFICITS ACUMULADOS - CONSOLIDAÇÃO", false, 'P', false},
    {"2.3.7.1.1.02", "SUPERÁVITS OU DÉFICITS DE EXERCÍCIOS ANTERIORES", true, 'P', false},
    {"3", "VARIAÇÃO PATRIMONIAL DIMINUTIVA", false, 0, false},
    {"3.1", "PESSOAL E ENCARGOS", false, 0, false},
    {"3.1.1", "REMUNERAÇÃO A PESSOAL", false, 0, false},
    {"3.1.1.1", "REMUNERAÇÃO A PESSOAL ATIVO CIVIL - ABRANGIDOS PELO RPPS", false, 0, false},
    {"3.1.1.1.1", "REMUNERAÇÃO A PESSOAL ATIVO CIVIL - ABRANGIDOS PELO RPPS - CONSOLIDAÇÃO", false, 0, false},
    {"3.1.1.1.1.01", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL", true, 0, false},
    {"3.1.2", "ENCARGOS PATRONAIS", false, 0, false},
    {"3.1.2.1", "ENCARGOS PATRONAIS - RPPS", false, 0, false},
    {"3.1.2.1.1", "ENCARGOS PATRONAIS - RPPS - CONSOLIDAÇÃO", false, 0, false},
    {"3.1.2.1.1.01", "CONTRIBUIÇÕES PATRONAIS AO RPPS", true, 0, false},
    {"3.1.2.2", "ENCARGOS PATRONAIS - RGPS", false, 0, false},
    {"3.1.2.2.1", "ENCARGOS PATRONAIS - RGPS - CONSOLIDAÇÃO", false, 0, false},
    {"3.1.2.2.1.01", "CONTRIBUIÇÕES PREVIDENCIÁRIAS - INSS", true, 0, false},
    {"3.2", "BENEFÍCIOS PREVIDENCIÁRIOS E ASSISTENCIAIS", false, 0, false},
    {"3.2.1", "APOSENTADORIAS E REFORMAS", false, 0, false},
    {"3.2.1.1", "APOSENTADORIAS - RPPS", false, 0, false},
    {"3.2.1.1.1", "APOSENTADORIAS - RPPS - CONSOLIDAÇÃO", false, 0, false},
    {"3.2.1.1.1.01", "APOSENTADORIAS DE PESSOAL CIVIL", true, 0, false},
    {"3.2.2", "PENSÕES", false, 0, false},
    {"3.2.2.1", "PENSÕES - RPPS", false, 0, false},
    {"3.2.2.1.1", "PENSÕES - RPPS - CONSOLIDAÇÃO", false, 0, false},
    {"3.2.2.1.1.01", "PENSÕES DE PESSOAL CIVIL", true, 0, false},
    {"3.3", "USO DE BENS, SERVIÇOS E CONSUMO DE CAPITAL FIXO", false, 0, false},
    {"3.3.1", "USO DE MATERIAL DE CONSUMO", false, 0, false},
    {"3.3.1.1", "CONSUMO DE MATERIAL", false, 0, false},
    {"3.3.1.1.1", "CONSUMO DE MATERIAL - CONSOLIDAÇÃO", false, 0, false},
    {"3.3.1.1.1.01", "CONSUMO DE MATERIAL", true, 0, false},
    {"3.3.2", "SERVIÇOS", false, 0, false},
    {"3.3.2.1", "DIÁRIAS", false, 0, false},
    {"3.3.2.1.1", "DIÁRIAS - CONSOLIDAÇÃO", false, 0, false},
    {"3.3.2.1.1.01", "DIÁRIAS A PESSOAL CIVIL", true, 0, false},
    {"3.3.2.2", "SERVIÇOS TERCEIROS - PESSOA FÍSICA", false, 0, false},
    {"3.3.2.2.1", "SERVIÇOS TERCEIROS - PESSOA FÍSICA - CONSOLIDAÇÃO", false, 0, false},
    {"3.3.2.2.1.01", "SERVIÇOS TERCEIROS - PESSOA FÍSICA", true, 0, false},
    {"3.3.2.3", "SERVIÇOS TERCEIROS - PESSOA JURÍDICA", false, 0, false},
    {"3.3.2.3.1", "SERVIÇOS TERCEIROS - PESSOA JURÍDICA - CONSOLIDAÇÃO", false, 0, false},
    {"3.3.2.3.1.01", "SERVIÇOS TERCEIROS - PESSOA JURÍDICA", true, 0, false},
    {"3.4", "VARIAÇÕES PATRIMONIAIS DIMINUTIVAS FINANCEIRAS", false, 0, false},
    {"3.4.1", "JUROS E ENCARGOS DE EMPRÉSTIMOS E FINANCIAMENTOS OBTIDOS", false, 0, false},
    {"3.4.1.1", "JUROS E ENCARGOS DE EMPRÉSTIMOS INTERNOS", false, 0, false},
    {"3.4.1.1.1", "JUROS E ENCARGOS DE EMPRÉSTIMOS INTERNOS - CONSOLIDAÇÃO", false, 0, false},
    {"3.4.1.1.1.01", "JUROS DA DÍVIDA CONTRATUAL", true, 0, false},
    {"3.5", "TRANSFERÊNCIAS E DELEGAÇÕES CONCEDIDAS", false, 0, false},
    {"3.5.3", "TRANSFERÊNCIAS A INSTITUIÇÕES PRIVADAS E CONSÓRCIOS", false, 0, false},
    {"3.5.3.1", "TRANSFERÊNCIAS A INSTITUIÇÕES PRIVADAS SEM FINS LUCRATIVOS", false, 0, false},
    {"3.5.3.1.1", "TRANSFERÊNCIAS A INSTITUIÇÕES PRIVADAS SEM FINS LUCRATIVOS - CONSOLIDAÇÃO", false, 0, false},
    {"3.5.3.1.1.01", "SUBVENÇÕES, CONTRIBUIÇÕES E RATEIOS", true, 0, false},
    {"4", "VARIAÇÃO PATRIMONIAL AUMENTATIVA", false, 0, false},
    {"4.1", "IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA", false, 0, false},
    {"4.1.1", "IMPOSTOS", false, 0, false},
    {"4.1.1.2", "IMPOSTOS SOBRE O PATRIMÔNIO, A RENDA E OS SERVIÇOS", false, 0, false},
    {"4.1.1.2.1", "IMPOSTOS SOBRE O PATRIMÔNIO, A RENDA E OS SERVIÇOS - CONSOLIDAÇÃO", false, 0, false},
    {"4.1.1.2.1.01", "IMPOSTOS MUNICIPAIS", true, 0, false},
    {"4.1.2", "TAXAS", false, 0, false},
    {"4.1.2.1", "TAXAS PELO EXERCÍCIO DO PODER DE POLÍCIA E PELA PRESTAÇÃO DE SERVIÇOS", false, 0, false},
    {"4.1.2.1.1", "TAXAS - CONSOLIDAÇÃO", false, 0, false},
    {"4.1.2.1.1.01", "TAXAS MUNICIPAIS", true, 0, false},
    {"4.2", "CONTRIBUIÇÕES", false, 0, false},
    {"4.2.1", "CONTRIBUIÇÕES SOCIAIS", false, 0, false},
    {"4.2.1.1", "CONTRIBUIÇÕES SOCIAIS - RPPS", false, 0, false},
    {"4.2.1.1.1", "CONTRIBUIÇÕES SOCIAIS - RPPS - CONSOLIDAÇÃO", false, 0, false},
    {"4.2.1.1.1.01", "CONTRIBUIÇÕES DOS SEGURADOS E PATRONAIS AO RPPS", true, 0, false},
    {"4.2.3", "CONTRIBUIÇÃO PARA O CUSTEIO DO SERVIÇO DE ILUMINAÇÃO PÚBLICA", false, 0, false},
    {"4.2.3.1", "CONTRIBUIÇÃO DE ILUMINAÇÃO PÚBLICA", false, 0, false},
    {"4.2.3.1.1", "CONTRIBUIÇÃO DE ILUMINAÇÃO PÚBLICA - CONSOLIDAÇÃO", false, 0, false},
    {"4.2.3.1.1.01", "CONTRIBUIÇÃO DE ILUMINAÇÃO PÚBLICA - CIP", true, 0, false},
    {"4.4", "VARIAÇÕES PATRIMONIAIS AUMENTATIVAS FINANCEIRAS", false, 0, false},
    {"4.4.5", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS E APLICAÇÕES FINANCEIRAS", false, 0, false},
    {"4.4.5.1", "REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS", false, 0, false},
    {"4.4.5.1.1", "REMUNERAÇÃO DE APLICAÇÕES FINANCEIRAS - CONSOLIDAÇÃO", false, 0, false},
    {"4.4.5.1.1.01", "RENDIMENTOS DE APLICAÇÕES FINANCEIRAS", true, 0, false},
    {"4.5", "TRANSFERÊNCIAS E DELEGAÇÕES RECEBIDAS", false, 0, false},
    {"4.5.2", "TRANSFERÊNCIAS INTERGOVERNAMENTAIS", false, 0, false},
    {"4.5.2.1", "TRANSFERÊNCIAS DA UNIÃO", false, 0, false},
    {"4.5.2.1.1", "TRANSFERÊNCIAS DA UNIÃO - CONSOLIDAÇÃO", false, 0, false},
    {"4.5.2.1.1.01", "TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS DA UNIÃO", true, 0, false},
    {"4.5.2.2", "TRANSFERÊNCIAS DOS ESTADOS", false, 0, false},
    {"4.5.2.2.1", "TRANSFERÊNCIAS DOS ESTADOS - CONSOLIDAÇÃO", false, 0, false},
    {"4.5.2.2.1.01", "TRANSFERÊNCIAS CONSTITUCIONAIS E LEGAIS DO ESTADO", true, 0, false},
    {"4.5.2.4", "TRANSFERÊNCIAS DO FUNDEB", false, 0, false},
    {"4.5.2.4.1", "TRANSFERÊNCIAS DO FUNDEB - CONSOLIDAÇÃO", false, 0, false},
    {"4.5.2.4.1.01", "TRANSFERÊNCIAS DO FUNDEB", true, 0, false},
    {"4.9", "OUTRAS VARIAÇÕES PATRIMONIAIS AUMENTATIVAS", false, 0, false},
    {"4.9.9", "DIVERSAS VARIAÇÕES PATRIMONIAIS AUMENTATIVAS", false, 0, false},
    {"4.9.9.1", "MULTAS, INDENIZAÇÕES E ALIENAÇÕES", false, 0, false},
    {"4.9.9.1.1", "MULTAS, INDENIZAÇÕES E ALIENAÇÕES - CONSOLIDAÇÃO", false, 0, false},
    {"4.9.9.1.1.01", "MULTAS, INDENIZAÇÕES E ALIENAÇÕES", true, 0, false},
    {"5", "CONTROLES DA APROVAÇÃO DO PLANEJAMENTO E ORÇAMENTO", false, 0, false},
    {"5.2", "ORÇAMENTO APROVADO", false, 0, false},
    {"5.2.1", "PREVISÃO DA RECEITA", false, 0, false},
    {"5.2.1.1", "PREVISÃO ORÇAMENTÁRIA DA RECEITA", false, 0, false},
    {"5.2.1.1.1", "PREVISÃO INICIAL DA RECEITA", true, 0, false},
    {"5.2.1.1.2", "(-) PREVISÃO DE DEDUÇÕES DA RECEITA", false, 0, false},
    {"5.2.1.1.2.01", "(-) PREVISÃO DE DEDUÇÕES DA RECEITA PARA O FUNDEB", false, 0, false},
    {"5.2.1.1.2.01.01", "(-) PREVISÃO DE DEDUÇÕES DA RECEITA PARA FORMAÇÃO DO FUNDEB", true, 0, false},
    {"5.2.1.1.2.99", "(-) PREVISÃO DE OUTRAS DEDUÇÕES DA RECEITA", true, 0, false},
    {"5.2.1.2", "PREVISÃO ADICIONAL DA RECEITA", false, 0, false},
    {"5.2.1.2.1", "REESTIMATIVA DA RECEITA", false, 0, false},
    {"5.2.1.2.1.01", "REESTIMATIVA DA RECEITA PREVISTA", true, 0, false},
    {"5.2.2", "FIXAÇÃO DA DESPESA", false, 0, false},
    {"5.2.2.1", "DOTAÇÃO ORÇAMENTÁRIA", false, 0, false},
    {"5.2.2.1.1", "DOTAÇÃO INICIAL", false, 0, false},
    {"5.2.2.1.1.01", "CRÉDITO INICIAL", true, 0, false},
    {"5.2.2.1.2", "DOTAÇÃO ADICIONAL POR TIPO DE CRÉDITO", false, 0, false},
    {"5.2.2.1.2.01", "CRÉDITO ADICIONAL - SUPLEMENTAR", true, 0, false},
    {"5.2.2.1.2.02", "CRÉDITO ADICIONAL - ESPECIAL", true, 0, false},
    {"5.2.2.1.2.03", "CRÉDITO ADICIONAL - EXTRAORDINÁRIO", true, 0, false},
    {"5.2.2.1.3", "DOTAÇÃO ADICIONAL POR FONTE", false, 0, false},
    {"5.2.2.1.3.01", "DOTAÇÃO ADICIONAL POR SUPERÁVIT FINANCEIRO", true, 0, false},
    {"5.2.2.1.3.02", "DOTAÇÃO ADICIONAL POR EXCESSO DE ARRECADAÇÃO", true, 0, false},
    {"5.2.2.1.3.03", "DOTAÇÃO ADICIONAL POR ANULAÇÃO DE DOTAÇÃO", true, 0, false},
    {"5.2.2.1.3.04", "DOTAÇÃO ADICIONAL POR OPERAÇÃO DE CRÉDITO", true, 0, false},
    {"5.2.2.1.3.99", "(-) CONTRAPARTIDA DA DOTAÇÃO ADICIONAL POR FONTE", true, 0, false},
    {"5.2.2.1.9", "(-) CANCELAMENTO E REMANEJAMENTO DE DOTAÇÃO", false, 0, false},
    {"5.2.2.1.9.02", "(-) REMANEJAMENTOS DE DOTAÇÃO", true, 0, false},
    {"5.2.2.1.9.04", "(-) ANULAÇÃO DE DOTAÇÃO", true, 0, false},
    {"5.2.2.9", "OUTROS CONTROLES DA DESPESA ORÇAMENTÁRIA", false, 0, false},
    {"5.2.2.9.2", "EMPENHOS POR EMISSÃO", false, 0, false},
    {"5.2.2.9.2.01", "EMISSÃO DE EMPENHOS", true, 0, false},
    {"5.3", "INSCRIÇÃO DE RESTOS A PAGAR", false, 0, false},
    {"5.3.1", "INSCRIÇÃO DE RESTOS A PAGAR NÃO PROCESSADOS", false, 0, false},
    {"5.3.1.1", "RP NÃO PROCESSADOS INSCRITOS", true, 0, false},
    {"5.3.1.2", "RP NÃO PROCESSADOS - EXERCÍCIOS ANTERIORES", true, 0, false},
    {"5.3.1.7", "RP NÃO PROCESSADOS - INSCRIÇÃO NO EXERCÍCIO", true, 0, false},
    {"5.3.2", "INSCRIÇÃO DE RESTOS A PAGAR PROCESSADOS", false, 0, false},
    {"5.3.2.1", "RP PROCESSADOS INSCRITOS", true, 0, false},
    {"5.3.2.2", "RP PROCESSADOS - EXERCÍCIOS ANTERIORES", true, 0, false},
    {"5.3.2.7", "RP PROCESSADOS - INSCRIÇÃO NO EXERCÍCIO", true, 0, false},
    {"6", "CONTROLES DA EXECUÇÃO DO PLANEJAMENTO E ORÇAMENTO", false, 0, false},
    {"6.2", "EXECUÇÃO DO ORÇAMENTO", false, 0, false},
    {"6.2.1", "EXECUÇÃO DA RECEITA", false, 0, false},
    {"6.2.1.1", "RECEITA A REALIZAR", true, 0, false},
    {"6.2.1.2", "RECEITA REALIZADA", true, 0, false},
    {"6.2.1.3", "(-) DEDUÇÕES DA RECEITA REALIZADA", false, 0, false},
    {"6.2.1.3.1", "(-) DEDUÇÕES DA RECEITA PARA O FUNDEB", false, 0, false},
    {"6.2.1.3.1.01", "(-) DEDUÇÕES DA RECEITA PARA FORMAÇÃO DO FUNDEB", true, 0, false},
    {"6.2.1.3.2", "(-) RENÚNCIA DE RECEITA", true, 0, false},
    {"6.2.1.3.9", "(-) OUTRAS DEDUÇÕES DA RECEITA", true, 0, false},
    {"6.2.2", "EXECUÇÃO DA DESPESA", false, 0, false},
    {"6.2.2.1", "DISPONIBILIDADES DE CRÉDITO", false, 0, false},
    {"6.2.2.1.1", "CRÉDITO DISPONÍVEL", true, 0, false},
    {"6.2.2.1.3", "CRÉDITO UTILIZADO", false, 0, false},
    {"6.2.2.1.3.01", "CRÉDITO EMPENHADO A LIQUIDAR", true, 0, false},
    {"6.2.2.1.3.03", "CRÉDITO EMPENHADO LIQUIDADO A PAGAR", true, 0, false},
    {"6.2.2.1.3.04", "CRÉDITO EMPENHADO LIQUIDADO PAGO", true, 0, false},
    {"6.2.2.9", "OUTROS CONTROLES DA EXECUÇÃO DA DESPESA", false, 0, false},
    {"6.2.2.9.2", "EXECUÇÃO DOS EMPENHOS", false, 0, false},
    {"6.2.2.9.2.01", "EMPENHOS POR EMISSÃO", false, 0, false},
    {"6.2.2.9.2.01.01", "EMPENHOS A LIQUIDAR", true, 0, false},
    {"6.2.2.9.2.01.03", "EMPENHOS LIQUIDADOS A PAGAR", true, 0, false},
    {"6.2.2.9.2.01.04", "EMPENHOS PAGOS", true, 0, false},
    {"6.3", "EXECUÇÃO DE RESTOS A PAGAR", false, 0, false},
    {"6.3.1", "EXECUÇÃO DE RESTOS A PAGAR NÃO PROCESSADOS", false, 0, false},
    {"6.3.1.1", "RP NÃO PROCESSADOS A LIQUIDAR", true, 0, false},
    {"6.3.1.3", "RP NÃO PROCESSADOS LIQUIDADOS A PAGAR", true, 0, false},
    {"6.3.1.4", "RP NÃO PROCESSADOS PAGOS", true, 0, false},
    {"6.3.1.7", "RP NÃO PROCESSADOS - INSCRIÇÃO NO EXERCÍCIO", false, 0, false},
    {"6.3.1.7.1", "RP NÃO PROCESSADOS - INSCRIÇÃO NO EXERCÍCIO", true, 0, false},
    {"6.3.1.9", "RP NÃO PROCESSADOS CANCELADOS", true, 0, false},
    {"6.3.2", "EXECUÇÃO DE RESTOS A PAGAR PROCESSADOS", false, 0, false},
    {"6.3.2.1", "RP PROCESSADOS A PAGAR", true, 0, false},
    {"6.3.2.2", "RP PROCESSADOS PAGOS", true, 0, false},
    {"6.3.2.7", "RP PROCESSADOS - INSCRIÇÃO NO EXERCÍCIO", false, 0, false},
    {"6.3.2.7.1", "RP PROCESSADOS - INSCRIÇÃO NO EXERCÍCIO", true, 0, false},
    {"6.3.2.9", "RP PROCESSADOS CANCELADOS", true, 0, false},
    {"7", "CONTROLES DEVEDORES", false, 0, false},
    {"7.2", "ADMINISTRAÇÃO FINANCEIRA", false, 0, false},
    {"7.2.1", "DISPONIBILIDADES POR DESTINAÇÃO", false, 0, false},
    {"7.2.1.1", "CONTROLE DA DISPONIBILIDADE DE RECURSOS", false, 0, false},
    {"7.2.1.1.1", "CONTROLE DA DISPONIBILIDADE DE RECURSOS", true, 0, true},
    {"8", "CONTROLES CREDORES", false, 0, false},
    {"8.2", "EXECUÇÃO DA ADMINISTRAÇÃO FINANCEIRA", false, 0, false},
    {"8.2.1", "EXECUÇÃO DAS DISPONIBILIDADES POR DESTINAÇÃO", false, 0, false},
    {"8.2.1.1", "EXECUÇÃO DA DISPONIBILIDADE DE RECURSOS", false, 0, false},
    {"8.2.1.1.1", "DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS", false, 0, false},
    {"8.2.1.1.1.01", "DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS", true, 0, true},
    {"8.2.1.1.2", "DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS COMPROMETIDA POR EMPENHO", true, 0, true},
    {"8.2.1.1.3", "DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS COMPROMETIDA POR LIQUIDAÇÃO", true, 0, true},
    {"8.2.1.1.4", "DISPONIBILIDADE POR DESTINAÇÃO DE RECURSOS UTILIZADA", true, 0, true},
};

// "1.1.1.1.1.06" -> "111110600000000": five single digits, then pairs, zeros to 15.
QString digitosConta(const QString &pontuado)
{
    // Works on a copy because remove changes the string in place.
    QString d = pontuado;
    d.remove(QLatin1Char('.'));
    // Pads on the right only and does not cut: "7.2.1.1.1" gives "721110000000000", while a code
    // of more than 15 digits would stay longer.
    return d.leftJustified(15, QLatin1Char('0'));
}

// Entities are numbered from 1 to 3, so the index formulas subtract 1.
constexpr int kEmpresas = 3;
constexpr int kMeses = 13; // 0: the opening balance, 1 to 12 the months
// Indexed directly by day of the year, 1 to 366 in a leap year; entry 0 stays unused.
constexpr int kDias = 367;
// The account whose daily entries the court's group trial balance reads.
const char *const kContaDiaria = "8.2.1.1.1.01";
} // namespace

// Builds the chart and allocates the empty ledgers. It has to run before any posting or call of
// Conta, and running it again wipes everything posted so far, as both ledgers are reassigned with
// zeros.
void GeradorDemo::montaPlanoContas()
{
    m_plano.clear();
    m_indicePlano.clear();
    for (const ModeloConta &m : kPlano) {
        const QString codigo = QString::fromLatin1(m.codigo);
        ContaRazao c;
        c.balco = digitosConta(codigo);
        c.titulo = QString::fromUtf8(m.titulo);
        c.analitica = m.analitica;
        const int classe = codigo.left(1).toInt();
        c.grupo = classe <= 4 ? QLatin1Char('P') : classe <= 6 ? QLatin1Char('O') : QLatin1Char('C');
        c.natureza = classe % 2 == 1 ? QLatin1Char('D') : QLatin1Char('C');
        c.isf = m.isf ? QChar(QLatin1Char(m.isf)) : QChar();
        c.porRecurso = m.porRecurso;
        // The synthetic accounts above it: every shorter dotted prefix that is in the chart.
        const QStringList partes = codigo.split(QLatin1Char('.'));
        for (int n = int(partes.size()) - 1; n >= 1; --n) {
            const int i = m_indicePlano.value(partes.mid(0, n).join(QLatin1Char('.')), -1);
            if (i >= 0)
                c.superiores.append(i);
        }
        // The size before the append is the position the account is about to get, so the insert
        // has to come first.
        m_indicePlano.insert(codigo, int(m_plano.size()));
        m_plano.append(c);
    }
    // Kept as a position so that Lanca can compare integers on every posting instead of looking up
    // the code.
    m_contaDiaria = m_indicePlano.value(QString::fromLatin1(kContaDiaria), -1);
    const size_t recursos = 16; // room for every resource of the demo (+1 for "none")
    // One flat block of cents: entity, account, resource, month, side. Each account takes 16 * 13
    // * 2 = 416 cells per entity. The resource count of 16 is repeated in celula,
    // Encerramento::indice and the daily index, and all of them must change together.
    m_razao.assign(size_t(kEmpresas) * size_t(m_plano.size()) * recursos * kMeses * 2, 0);
    // Daily totals for a single account, hence no account dimension: 3 * 16 * 367 * 2 = 35232
    // cells.
    m_diario.assign(size_t(kEmpresas) * recursos * kDias * 2, 0);
}

// Turns a dotted code into the account's position in the chart, the form that Lanca, Abertura and
// the closing work with.
int GeradorDemo::Conta(const char *codigo) const
{
    // A code must be written exactly as in the table, dots included; the 15-digit form is not a
    // key here.
    const int i = m_indicePlano.value(QString::fromLatin1(codigo), -1);
    // Q_ASSERT_X is compiled out of release builds, where an unknown code comes back as -1.
    // Synthetic accounts are refused because a value posted to one would not reach the accounts
    // above it.
    Q_ASSERT_X(i >= 0 && m_plano.at(i).analitica, "GeradorDemo::Conta", codigo);
    return i;
}

// Position of one total in m_razao. empresa starts at 1, recurso runs from -1 (none) to 14, mes
// from 0 (opening) to 12, and lado is 0 for debit and 1 for credit. Nothing is range-checked: a
// resource of 15 would fall into the cells of the next account.
size_t GeradorDemo::celula(int empresa, int conta, int recurso, int mes, int lado) const
{
    const size_t recursos = 16;
    // Example: entity 1, account 2, resource 0, March, credit gives ((2 * 16 + 1) * 13 + 3) * 2 +
    // 1 = 865.
    return ((((size_t(empresa - 1) * size_t(m_plano.size()) + size_t(conta)) * recursos + size_t(recurso + 1)) * kMeses
             + size_t(mes))
                * 2
            + size_t(lado));
}

// Posts one double entry, in cents, to the monthly ledger and, where the daily account is
// involved, to the daily one. Both sides get the same amount, so postings cannot unbalance the
// books. Only totals are kept; a single entry cannot be recovered later.
void GeradorDemo::Lanca(int empresa, const QDate &data, int debito, int credito, qint64 valor, int recurso)
{
    if (valor == 0)
        return;
    // Swapping here, before the resource slots are chosen, keeps the cells free of negative
    // amounts: -500 with debit A and credit B is stored as 500 debit B and credit A.
    if (valor < 0) { // a reversal: the same entry the other way round
        std::swap(debito, credito);
        valor = -valor;
    }
    // From 1 to 12, so a posting never touches slot 0, the opening balance. The year of the date
    // is not looked at; the ledger holds one year only.
    const int mes = data.month();
    // Decided for each side on its own, since one entry may join an account split by resource,
    // such as a bank, with one that is not, such as a supplier's.
    const int rd = m_plano.at(debito).porRecurso ? recurso : -1;
    const int rc = m_plano.at(credito).porRecurso ? recurso : -1;
    m_razao[celula(empresa, debito, rd, mes, 0)] += valor;
    m_razao[celula(empresa, credito, rc, mes, 1)] += valor;
    // Most entries end here; only those touching the resources' control account also go to the
    // day.
    if (debito != m_contaDiaria && credito != m_contaDiaria)
        return;
    // The resource is used as given because this account is split by resource in the chart.
    // Example: entity 1, resource 0, 1 February (day 32) gives 1 * 367 + 32 = 399, so debit is
    // cell 798 and credit cell 799.
    const size_t base = (size_t(empresa - 1) * 16 + size_t(recurso + 1)) * kDias + size_t(data.dayOfYear());
    if (debito == m_contaDiaria)
        m_diario[base * 2] += valor;
    if (credito == m_contaDiaria)
        m_diario[base * 2 + 1] += valor;
}

// Puts a balance into month 0. Balances are signed, debit positive and credit negative, and the
// sign picks the side. Unlike Lanca it writes one side only, so the caller's balances have to add
// up to zero by themselves. It adds to the cell: opening twice would double the balance.
void GeradorDemo::Abertura(int empresa, int conta, qint64 saldo, int recurso)
{
    const int r = m_plano.at(conta).porRecurso ? recurso : -1;
    if (saldo >= 0)
        m_razao[celula(empresa, conta, r, 0, 0)] += saldo;
    else
        m_razao[celula(empresa, conta, r, 0, 1)] += -saldo;
}

// Same order as celula without month and side. It uses the closing's own contas, which must be set
// before the first call and be the size saldos was allocated with.
size_t GeradorDemo::Encerramento::indice(int empresa, int conta, int recurso) const
{
    return (size_t(empresa - 1) * size_t(contas) + size_t(conta)) * 16 + size_t(recurso + 1);
}

// Adds to what is there, so several sources can meet in one balance; positive is debit and
// negative is credit.
void GeradorDemo::Encerramento::soma(int empresa, int conta, qint64 valor, int recurso)
{
    saldos[indice(empresa, conta, recurso)] += valor;
}

// Hands over last year's closing, which abreSaldos then uses instead of inventing balances, so it
// must come before that call. Accounts and resources are matched by position alone: both years
// need the same chart and the same order of resources.
void GeradorDemo::AbreCom(Encerramento anterior)
{
    m_anterior = std::make_unique<Encerramento>(std::move(anterior));
}

// December's balances with the closing entries: the result of the year (classes 3 and 4)
// to the accumulated results, the budget closed and the year's unpaid commitments
// inscribed, the carried-over ones of earlier years kept as such, and the resources
// used or still free taken out of the control (the free ones come back on 1 January).
GeradorDemo::Encerramento GeradorDemo::Encerra() const
{
    // The result is built apart and m_razao is left as it is, so the monthly table written by
    // gravaRazao shows December before the closing. Call it once the year's postings are complete.
    Encerramento e;
    e.contas = int(m_plano.size());
    e.saldos.assign(size_t(kEmpresas) * size_t(e.contas) * 16, 0);
    e.reabertura.assign(size_t(kEmpresas) * 16, 0);
    e.inscritosNp.assign(kEmpresas, 0);
    e.inscritosP.assign(kEmpresas, 0);
    const int recursos = int(m_recursos.size());
    // Balance at the end of the year: opening plus all twelve months, debit minus credit. A credit
    // balance is therefore negative.
    auto saldo = [&](int empresa, int conta, int r) {
        qint64 s = 0;
        for (int m = 0; m < kMeses; ++m)
            s += m_razao[celula(empresa, conta, r, m, 0)] - m_razao[celula(empresa, conta, r, m, 1)];
        return s;
    };
    const int acumulado = Conta("2.3.7.1.1.02"), controle = Conta("7.2.1.1.1"), disponivel = Conta("8.2.1.1.1.01"),
              utilizada = Conta("8.2.1.1.4");
    for (int emp = 1; emp <= kEmpresas; ++emp) {
        for (int c = 0; c < e.contas; ++c) {
            const ContaRazao &conta = m_plano.at(c);
            if (!conta.analitica)
                continue;
            const QChar classe = conta.balco.at(0);
            // Starts at -1 to include the accounts that are not split by resource.
            for (int r = -1; r < recursos; ++r) {
                const qint64 s = saldo(emp, c, r);
                if (s == 0)
                    continue;
                // Adding the signed balances gives the result: expenses of 900 and revenue of
                // -1000 leave -100, a credit, in the accumulated results. Their own earlier
                // balance arrives through the last branch.
                if (classe == QLatin1Char('3') || classe == QLatin1Char('4'))
                    e.soma(emp, acumulado, s);
                else if (classe == QLatin1Char('5') || classe == QLatin1Char('6'))
                    continue; // closed; the carried-over commitments are inscribed below
                else if (c == disponivel || c == utilizada) {
                    // The credit reduces the control's debit balance. With 1000 in control, 300
                    // free, 500 used and 200 committed, the control closes at 1000 - 300 - 500 =
                    // 200, matching the committed amount that is carried on.
                    e.soma(emp, controle, s, r);
                    // Used resources are gone for good; only the free ones are noted for 1
                    // January. The sign turns the credit balance of -300 into an amount of 300, as
                    // Lanca expects it.
                    if (c == disponivel)
                        e.reabertura[size_t(emp - 1) * 16 + size_t(r + 1)] = -s;
                } else
                    e.soma(emp, c, s, r);
            }
        }
        // Credit balance as a positive amount. Reading slot -1 is right only for accounts without
        // the resource split, as the ones asked for below are.
        const auto credor = [&](const char *codigo) { return -saldo(emp, Conta(codigo), -1); };
        // This year's commitments still to be settled, and below those settled but unpaid. They
        // are also kept apart from the balances because abreSaldos has to move exactly these
        // amounts on 1 January.
        e.inscritosNp[size_t(emp - 1)] = credor("6.2.2.1.3.01");
        e.inscritosP[size_t(emp - 1)] = credor("6.2.2.1.3.03");
        const qint64 np = e.inscritosNp[size_t(emp - 1)], p = e.inscritosP[size_t(emp - 1)];
        const qint64 npAnteriores = credor("6.3.1.1"), pAnteriores = credor("6.3.1.3") + credor("6.3.2.1");
        // Classes 5 and 6 were dropped in the loop above, so these pairs are all that remains of
        // them. Each pair is a debit and a credit of the same amount and keeps the closing at
        // zero.
        e.soma(emp, Conta("5.3.1.7"), np);
        e.soma(emp, Conta("6.3.1.7.1"), -np);
        e.soma(emp, Conta("5.3.2.7"), p);
        e.soma(emp, Conta("6.3.2.7.1"), -p);
        e.soma(emp, Conta("5.3.1.2"), npAnteriores);
        e.soma(emp, Conta("6.3.1.1"), -npAnteriores);
        e.soma(emp, Conta("5.3.2.2"), pAnteriores);
        e.soma(emp, Conta("6.3.2.1"), -pAnteriores);
    }
    return e;
}

// The opening balances: last year's closing when the books go on from it, otherwise those
// of a first year on the system (banks, fixed assets, debt and the carried-over
// commitments). Then the entries of 1 January: the free resources back in the control
// and last year's commitments from inscription to execution.
void GeradorDemo::abreSaldos()
{
    Encerramento e;
    // Both branches fill the same structure, so the posting code at the end does not need to know
    // where the balances came from.
    if (m_anterior) {
        e = *m_anterior;
    } else {
        e.contas = int(m_plano.size());
        e.saldos.assign(size_t(kEmpresas) * size_t(e.contas) * 16, 0);
        e.reabertura.assign(size_t(kEmpresas) * 16, 0);
        e.inscritosNp.assign(kEmpresas, 0);
        e.inscritosP.assign(kEmpresas, 0);
        Aleatorio r(sementeMovimento(), "abertura");
        const int acumulado = Conta("2.3.7.1.1.02"), controle = Conta("7.2.1.1.1");
        const qint64 escala = m_volume.escala;
        // What the banks held on 1 January, by resource, free for use unless committed below.
        for (const ContaBancaria &c : m_contas) {
            // Accounts of type 1 get small amounts that ignore the scale; the others get larger
            // ones multiplied by escala, with a higher upper limit for type 3.
            const qint64 saldo = c.tipo == 1 ? ParaCentavos(r.valor(500, 5000))
                                             : ParaCentavos(r.valor(20000, c.tipo == 3 ? 3000000 : 900000)) * escala;
            e.soma(c.empresa, c.contaRazao, saldo, c.recurso);
            // Every balance invented in this branch has its counterpart, here the accumulated
            // results, because Abertura does not balance anything.
            e.soma(c.empresa, acumulado, -saldo);
            // Added up, since several bank accounts can share a resource.
            e.reabertura[size_t(c.empresa - 1) * 16 + size_t(c.recurso + 1)] += saldo;
        }
        // Fixed assets and the long-term debt of the city hall.
        const qint64 moveis = ParaCentavos(r.valor(2000000, 4000000)) * escala;
        const qint64 imoveis = ParaCentavos(r.valor(8000000, 15000000)) * escala;
        const qint64 divida = ParaCentavos(r.valor(1500000, 3000000)) * escala;
        e.soma(Prefeitura, Conta("1.2.3.1.1.01"), moveis);
        e.soma(Prefeitura, Conta("1.2.3.2.1.06"), imoveis);
        e.soma(Prefeitura, Conta("2.2.2.1.1.01"), -divida);
        // The net counterpart of the three lines above: assets of 3 and 10 and a debt of 2 need 2
        // - 3 - 10 = -11, and 3 + 10 - 2 - 11 is 0.
        e.soma(Prefeitura, acumulado, divida - moveis - imoveis);
        e.soma(Camara, Conta("1.2.3.1.1.01"), moveis / 40);
        // Integer division drops the remainder towards zero for both signs, so this cancels the
        // line above to the cent: 99 / 40 is 2 and -99 / 40 is -2.
        e.soma(Camara, acumulado, -moveis / 40);
        // The carried-over commitments: processed ones owed to the suppliers; the cash
        // that covers them is no longer free.
        for (const RestoAberto &ra : m_restosAbertos) {
            const size_t i = size_t(ra.empresa - 1);
            // Only a processed commitment is already a debt, so only this case touches the
            // suppliers' account and the accumulated results. It is held in 8.2.1.1.3 (settled),
            // the other case in 8.2.1.1.2 (committed).
            if (ra.processado) {
                e.soma(ra.empresa, Conta("2.1.3.1.1.01"), -ra.valor);
                e.soma(ra.empresa, acumulado, ra.valor);
                e.soma(ra.empresa, Conta("8.2.1.1.3"), -ra.valor, ra.recurso);
                // Last year's go to the inscription accounts and are counted in inscritosP, to be
                // moved on 1 January. Older ones open directly where they stay; counting them too
                // would move an amount that was never inscribed.
                if (ra.doAnoAnterior) {
                    e.inscritosP[i] += ra.valor;
                    e.soma(ra.empresa, Conta("5.3.2.7"), ra.valor);
                    e.soma(ra.empresa, Conta("6.3.2.7.1"), -ra.valor);
                } else {
                    e.soma(ra.empresa, Conta("5.3.2.2"), ra.valor);
                    e.soma(ra.empresa, Conta("6.3.2.1"), -ra.valor);
                }
            } else {
                e.soma(ra.empresa, Conta("8.2.1.1.2"), -ra.valor, ra.recurso);
                // Same split as for the processed ones, with the accounts for unprocessed
                // commitments.
                if (ra.doAnoAnterior) {
                    e.inscritosNp[i] += ra.valor;
                    e.soma(ra.empresa, Conta("5.3.1.7"), ra.valor);
                    e.soma(ra.empresa, Conta("6.3.1.7.1"), -ra.valor);
                } else {
                    e.soma(ra.empresa, Conta("5.3.1.2"), ra.valor);
                    e.soma(ra.empresa, Conta("6.3.1.1"), -ra.valor);
                }
            }
            // Debit for the committed credit made above, whichever case it was.
            e.soma(ra.empresa, controle, ra.valor, ra.recurso);
            // Takes the same amount from the free cash. With 1000 in the bank and 300 committed,
            // the control opens at 300 and gets 700 on 1 January, 1000 again in total. If more is
            // committed than the bank holds, the amount turns negative and Lanca posts it
            // reversed.
            e.reabertura[i * 16 + size_t(ra.recurso + 1)] -= ra.valor;
        }
    }

    const int recursos = int(m_recursos.size());
    for (int emp = 1; emp <= kEmpresas; ++emp)
        for (int c = 0; c < e.contas; ++c)
            for (int r = -1; r < recursos; ++r)
                if (const qint64 s = e.saldos[e.indice(emp, c, r)])
                    Abertura(emp, c, s, r);
    // These entries belong to January's movement, not to the opening, so January's SALDO_INICIAL
    // still shows last year's closing. Those on 8.2.1.1.1.01 also appear in the daily table.
    const QDate dia1(m_ano, 1, 1);
    for (int emp = 1; emp <= kEmpresas; ++emp) {
        for (int r = -1; r < recursos; ++r)
            Lanca(emp, dia1, Conta("7.2.1.1.1"), Conta("8.2.1.1.1.01"), e.reabertura[size_t(emp - 1) * 16 + size_t(r + 1)], r);
        const qint64 np = e.inscritosNp[size_t(emp - 1)], p = e.inscritosP[size_t(emp - 1)];
        Lanca(emp, dia1, Conta("5.3.1.1"), Conta("5.3.1.7"), np);
        Lanca(emp, dia1, Conta("6.3.1.7.1"), Conta("6.3.1.1"), np);
        Lanca(emp, dia1, Conta("5.3.2.1"), Conta("5.3.2.7"), p);
        Lanca(emp, dia1, Conta("6.3.2.7.1"), Conta("6.3.2.1"), p);
    }
}

// Writes the chart, the monthly balances and the daily entries. It only reads the ledgers, so
// whatever is posted after this call is missing from the tables.
void GeradorDemo::gravaRazao()
{
    // The values of each row have to follow the order of this column list; the same holds for the
    // two inserts further down.
    Insercao plano(*this, QStringLiteral("CONPLA_TCE"), QStringLiteral("BALCO, TITCO, TIPO, GRUPO, D_C"));
    for (const ContaRazao &c : m_plano)
        plano({c.balco, c.titulo, c.analitica ? QStringLiteral("A") : QStringLiteral("S"), QString(c.grupo),
               QString(c.natureza)});

    // Synthetic accounts carry the sums of the analytical ones under them (without the
    // resource split).
    std::vector<qint64> total = m_razao;
    const int recursos = int(m_recursos.size());
    for (int e = 1; e <= kEmpresas; ++e)
        for (int c = 0; c < m_plano.size(); ++c) {
            // Each analytical account adds itself to all the accounts above it, so adding up
            // synthetic ones as well would count amounts twice.
            if (!m_plano.at(c).analitica)
                continue;
            for (int r = -1; r < recursos; ++r)
                for (int m = 0; m < kMeses; ++m)
                    for (int lado = 0; lado < 2; ++lado) {
                        // Read from the postings and not from total, which is changing inside this
                        // loop.
                        const qint64 v = m_razao[celula(e, c, r, m, lado)];
                        if (v == 0)
                            continue;
                        for (int s : m_plano.at(c).superiores)
                            total[celula(e, s, -1, m, lado)] += v;
                    }
        }

    Insercao mes(*this, QStringLiteral("CONPLA_TCE_MES"),
                 QStringLiteral("UG, BALCO, MES, ISF, FONCODIGO, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL"));
    for (int e = 1; e <= kEmpresas; ++e)
        for (int c = 0; c < m_plano.size(); ++c) {
            const ContaRazao &conta = m_plano.at(c);
            for (int r = -1; r < recursos; ++r) {
                // Month 0 holds the opening on one side or the other; from here on the balance is
                // a signed number.
                qint64 saldo = total[celula(e, c, r, 0, 0)] - total[celula(e, c, r, 0, 1)];
                // Rows start at the first month with a balance or a movement and then go on to
                // December, even if the balance returns to zero. An account first used in March
                // gets ten rows, an unused one none.
                bool comeca = saldo != 0;
                for (int m = 1; m <= 12; ++m) {
                    const qint64 deb = total[celula(e, c, r, m, 0)];
                    const qint64 cred = total[celula(e, c, r, m, 1)];
                    // Debit adds and credit subtracts for every account, whatever its nature, so
                    // credit balances are written as negative: -1000 with 200 debit and 500 credit
                    // ends at -1300.
                    const qint64 final = saldo + deb - cred;
                    comeca = comeca || deb != 0 || cred != 0;
                    if (comeca)
                        mes({e, conta.balco, m, conta.isf.isNull() ? Nulo() : QVariant(QString(conta.isf)),
                             r >= 0 ? QVariant(m_recursos.at(r).fonte()) : Nulo(), Centavos(saldo), Centavos(deb),
                             Centavos(cred), Centavos(final)});
                    // Next month's opening is this month's end, which keeps the rows of an account
                    // chained.
                    saldo = final;
                }
            }
        }

    // The daily entries of the resources' control account.
    Insercao dia(*this, QStringLiteral("CONDIA_TCE"),
                 QStringLiteral("UG, BALCO, DATAE, ISF, FONCODIGO, DEBIT, CREDI, HISTORICO"));
    // The same 15 digits the chart and the monthly table carry, so the three tables can be joined
    // on BALCO.
    const QString balcoDiario = digitosConta(QString::fromLatin1(kContaDiaria));
    for (int e = 1; e <= kEmpresas; ++e)
        for (int r = 0; r < recursos; ++r)
            for (int d = 1; d < kDias; ++d) {
                // Must stay the same formula as in Lanca, with d in place of the day of the year.
                const size_t base = (size_t(e - 1) * 16 + size_t(r + 1)) * kDias + size_t(d);
                const qint64 deb = m_diario[base * 2], cred = m_diario[base * 2 + 1];
                if (deb == 0 && cred == 0)
                    continue;
                // Turns the day number back into a date: 1 is 1 January, 32 is 1 February. Day 366
                // is filled only by a leap year's 31 December.
                const QDate data = QDate(m_ano, 1, 1).addDays(d - 1);
                // One row carries the whole day's debit and credit of a resource. ISF is null, as
                // the chart has none for this account, and the text is cut to 200 characters after
                // the name is put in.
                dia({e, balcoDiario, data, Nulo(), m_recursos.at(r).fonte(), Centavos(deb), Centavos(cred),
                     QStringLiteral("Movimento do dia - %1").arg(m_recursos.at(r).nome).left(200)});
            }
}

} // namespace demo
