// The SIAPC run's court files, in the order the court's files are produced: the name in
// the output folder, the status title, when it is written, its writer (defined in the
// source file of its group under siapc/, beside its layout) or, for a file of one record
// per row of one fixed statement, that statement, its record's layout, where
// its values are kept and the fields that name a record (for the checker's findings).
// Everything that lists the files reads this table: the run, the checker, the workbook.
//
// The lanes are chosen from each file's cost, its time in tenths of a second measured one
// file at a time at the demo's --escala 100 (sixth bimester, city hall; 1 for what takes
// less): the movement files weigh most, LIQUIDAC the most of them, then BAL_DESP and
// RECEITA. CTA_OPER reads what CTA_DISP found: the two stay on one lane.
#include "siapc/GeraArquivoTXT.h"

#include <stdexcept>

// Each file's layout, defined beside its writer.
const LayoutSiapc &LayoutEMPENHO();
const LayoutSiapc &LayoutLIQUIDAC();
const LayoutSiapc &LayoutPAGAMENT();
const LayoutSiapc &LayoutBAL_REC();
const LayoutSiapc &LayoutRECEITA();
const LayoutSiapc &LayoutBAL_DESP();
const LayoutSiapc &LayoutDECRETO();
const LayoutSiapc &LayoutBAL_VER();
const LayoutSiapc &LayoutORGAO();
const LayoutSiapc &LayoutUNIORCAM();
const LayoutSiapc &LayoutFUNCAO();
const LayoutSiapc &LayoutSUBFUNC();
const LayoutSiapc &LayoutPROGRAMA();
const LayoutSiapc &LayoutPROJATIV();
const LayoutSiapc &LayoutRUBRICA();
const LayoutSiapc &LayoutRECURSO();
const LayoutSiapc &LayoutCREDOR();
const LayoutSiapc &LayoutCTA_DISP();
const LayoutSiapc &LayoutBREC_ANT();
const LayoutSiapc &LayoutREC_ANT();
const LayoutSiapc &LayoutBRUB_ANT();
const LayoutSiapc &LayoutBVER_ANT();

const QList<DefinicaoArquivoSiapc> &ArquivosSiapc()
{
    using G = GeraArquivoTXT;
    using D = DefinicaoArquivoSiapc;
    // The programme classification that names an allocation and a previous year's total.
    const QList<const char *> kClassificacao = {"ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"};
    static const QList<DefinicaoArquivoSiapc> lista = {
        {"EMPENHO.txt", "1.1. EMPENHO ", D::Sempre, &G::GeraEMPENHO, // Empenhos.cpp
         &LayoutEMPENHO, "nos empenhos da contabilidade",
         {"ANO,NEMPG"}, 46},
        {"LIQUIDAC.txt", "1.2. LIQUIDAÇÃO ", D::Sempre, &G::GeraLIQUIDAC, // Empenhos.cpp
         &LayoutLIQUIDAC, "nas liquidações da contabilidade",
         {"ANO,NEMPG", "NUMSUB"}, 55},
        {"PAGAMENT.txt", "1.3. PAGAMENTO ", D::Sempre, &G::GeraPAGAMENT, // Empenhos.cpp
         &LayoutPAGAMENT, "nos pagamentos da contabilidade",
         {"ANO,NEMPG", "ORDPGSEQ"}, 41},
        {"BAL_REC.txt", "1.4. BALANCETE DA RECEITA ", D::ExcetoTipo2, &G::GeraBAL_REC, // Receitas.cpp
         &LayoutBAL_REC, "nas receitas da contabilidade",
         {"CODRE"}, 2},
        {"RECEITA.txt", "1.5. RECEITA ", D::ExcetoTipo2, &G::GeraRECEITA, // Receitas.cpp
         &LayoutRECEITA, "nas receitas da contabilidade",
         {"CODRE"}, 12},
        {"BAL_DESP.txt", "1.6. BALANCETE DA DESPESA ", D::Sempre, &G::GeraBAL_DESP, // BalancoDespesa.cpp
         &LayoutBAL_DESP, "nas dotações da despesa da contabilidade",
         kClassificacao + QList<const char *>{"CATEC", "VINGRUPO,VINCODIGO,FONTE"}, 17},
        {"BAL_VER.txt", "1.8. BALANCETE DE VERIFICAÇÃO SEM ENCERRAMENTO ", D::Sempre, &G::GeraBAL_VER, // BalanceteVerificacao.cpp
         &LayoutBAL_VER, "no plano de contas do TCE e nos seus saldos, na contabilidade",
         {"BALCO", "UNIORCAM"}, 1},
        {"DECRETO.txt", "1.7. DECRETO ", D::Sempre, &G::GeraDECRETO, // BalancoDespesa.cpp
         &LayoutDECRETO, "nos decretos da contabilidade",
         {"DECRETO"}, 1},
        {"ORGAO.TXT", "2.1. ORGÃO ", D::Sempre, &G::GeraORGAO, // TabelasCodigos.cpp
         &LayoutORGAO, "no cadastro de órgãos da contabilidade (ou no arquivo do ano anterior que ele repete)",
         {"ANO", "ORGAO"}, 1},
        {"UNIORCAM.TXT", "2.2. UNIDADE ORÇAMENTÁRIA", D::Sempre, &G::GeraUNIORCAM, // TabelasCodigos.cpp
         &LayoutUNIORCAM, "no cadastro de unidades orçamentárias da contabilidade (ou no arquivo do ano anterior que ele repete)",
         {"ANO", "ORGAO", "UNIDADE"}, 1},
        {"FUNCAO.TXT", "2.3. FUNÇÃO", D::Sempre, &G::GeraFUNCAO, // TabelasCodigos.cpp
         &LayoutFUNCAO, "na tabela de funções da contabilidade (ou no arquivo do ano anterior que ele repete)",
         {"ANO", "FUNCAO"}, 1},
        {"SUBFUNC.TXT", "2.4. SUB FUNÇÃO", D::Sempre, &G::GeraSUBFUNC, // TabelasCodigos.cpp
         &LayoutSUBFUNC, "na tabela de subfunções da contabilidade (ou no arquivo do ano anterior que ele repete)",
         {"ANO", "SUBFUNCAO"}, 1},
        {"PROGRAMA.TXT", "2.5. PROGRAMA", D::Sempre, &G::GeraPROGRAMA, // TabelasCodigos.cpp
         &LayoutPROGRAMA, "na tabela de programas da contabilidade (ou no arquivo do ano anterior que ele repete)",
         {"ANO", "PROGRAMA"}, 1},
        {"PROJATIV.TXT", "2.7. PROJETO ATIVIDADE", D::Sempre, &G::GeraPROJATIV, // TabelasCodigos.cpp
         &LayoutPROJATIV, "na tabela de projetos e atividades da contabilidade (ou no arquivo do ano anterior que ele repete)",
         {"ANO", "PROJATIV"}, 1},
        {"RUBRICA.txt", "2.8. RÚBRICA ", D::Sempre, &G::GeraRUBRICA, // TabelasCodigos.cpp
         &LayoutRUBRICA, "na tabela de elementos de despesa da contabilidade (ou no arquivo do ano anterior que ele repete)",
         {"ANO", "CATEC"}, 4},
        {"RECURSO.txt", "2.9. RECURSO ", D::Sempre, &G::GeraRECURSO, // RecursosCredores.cpp
         &LayoutRECURSO, "na tabela de recursos (vínculos) da contabilidade",
         {"VINGRUPO,VINCODIGO,VINCODIGO"}, 1},
        {"CREDOR.TXT", "2.10. CREDOR ", D::Sempre, // RecursosCredores.cpp
         "SELECT DISTINCT   A.CODIF, A.NOME, INSMF, INEST, INSCIM,   ENDER, CEPCI, UF, CEP, "
         "TELEF, FAX FROM DESFOR A ORDER BY 1",
         &LayoutCREDOR, "no cadastro de credores (fornecedores) da contabilidade",
         {"CODIF"}, 1},
        {"CTA_DISP.txt", "3.1. ELENCO DE DISPONIBILIDADES ", D::Sempre, &G::GeraCTA_DISP, // ContasDisponiveis.cpp
         &LayoutCTA_DISP, "no cadastro de contas bancárias da contabilidade",
         {"BALCO_TCE", "CONTA"}, 1},
        {"CTA_OPER.txt", "3.2. OPERAÇÕES ", D::ExcetoTipo2, &G::GeraCTA_OPER, // ContasDisponiveis.cpp
         nullptr, "no arquivo",
         {}, 1, true},
        {"BREC_ANT.TXT", "4.1. BALANCETE DA RECEITA - PERÍODO ANTERIOR ", D::ExcetoTipo2, &G::GeraBREC_ANT, // PeriodoAnterior.cpp
         &LayoutBREC_ANT, "no BAL_REC.TXT do ano anterior (pasta dos arquivos de dezembro)",
         {"CODRE"}, 1},
        {"REC_ANT.txt", "4.2. RECEITA - PERÍODO ANTERIOR ", D::ExcetoTipo2, &G::GeraREC_ANT, // PeriodoAnterior.cpp
         &LayoutREC_ANT, "no RECEITA.TXT do ano anterior (pasta dos arquivos de dezembro)",
         {"CODRE"}, 1},
        {"BRUB_ANT.txt", "4.3. BALANCETE POR RÚBRICA - PERÍODO ANTERIOR ", D::Sempre, &G::GeraBRUB_ANT, // PeriodoAnterior.cpp
         &LayoutBRUB_ANT, "no EMPENHO.TXT, LIQUIDAC.TXT e PAGAMENT.TXT do ano anterior (pasta dos arquivos de dezembro)",
         kClassificacao + QList<const char *>{"CATEC", "RECURSO"}, 2},
        {"BVER_ANT.txt", "4.4. BALANCETE DE VERIFICAÇÃO - PERÍODO ANTERIOR ", D::Sempre, &G::GeraBVER_ANT, // PeriodoAnterior.cpp
         &LayoutBVER_ANT, "no BAL_VER.TXT do ano anterior (pasta dos arquivos de dezembro)",
         {"BALCO", "UNIORCAM"}, 1},
    };
    return lista;
}

const LayoutSiapc &LayoutArquivoSiapc(const char *nome)
{
    for (const DefinicaoArquivoSiapc &d : ArquivosSiapc())
        if (qstrcmp(d.nome, nome) == 0 && d.layout)
            return d.layout();
    throw std::logic_error(std::string("arquivo do SIAPC sem leiaute: ") + nome);
}
