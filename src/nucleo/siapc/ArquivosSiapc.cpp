// The SIAPC run's court files, in the order the court's files are produced: the name in
// the output folder, the status title, when it is written and its writer (defined in the
// source file of its group under siapc/). Everything that lists the files reads this table.
//
// The lanes are chosen from each file's cost, its time in tenths of a second measured one
// file at a time at the demo's --escala 100 (sixth bimester, city hall; 1 for what takes
// less): the movement files weigh most, LIQUIDAC the most of them, then BAL_DESP and
// RECEITA. CTA_OPER reads what CTA_DISP found: the two stay on one lane.
#include "siapc/GeraArquivoTXT.h"

const QList<DefinicaoArquivoSiapc> &ArquivosSiapc()
{
    using G = GeraArquivoTXT;
    using D = DefinicaoArquivoSiapc;
    static const QList<DefinicaoArquivoSiapc> lista = {
        {"EMPENHO.txt", "1.1. EMPENHO ", D::Sempre, &G::GeraEMPENHO, 46},             // Empenhos.cpp
        {"LIQUIDAC.txt", "1.2. LIQUIDAÇÃO ", D::Sempre, &G::GeraLIQUIDAC, 55},        // Empenhos.cpp
        {"PAGAMENT.txt", "1.3. PAGAMENTO ", D::Sempre, &G::GeraPAGAMENT, 41},         // Empenhos.cpp
        {"BAL_REC.txt", "1.4. BALANCETE DA RECEITA ", D::ExcetoTipo2, &G::GeraBAL_REC, 2}, // Receitas.cpp
        {"RECEITA.txt", "1.5. RECEITA ", D::ExcetoTipo2, &G::GeraRECEITA, 12},        // Receitas.cpp
        {"BAL_DESP.txt", "1.6. BALANCETE DA DESPESA ", D::Sempre, &G::GeraBAL_DESP, 17}, // BalancoDespesa.cpp
        {"BAL_VER.txt", "1.8. BALANCETE DE VERIFICAÇÃO SEM ENCERRAMENTO ", D::Sempre,
         &G::GeraBAL_VER, 1},                                                       // BalanceteVerificacao.cpp
        {"DECRETO.txt", "1.7. DECRETO ", D::Sempre, &G::GeraDECRETO, 1},             // BalancoDespesa.cpp
        {"ORGAO.TXT", "2.1. ORGÃO ", D::Sempre, &G::GeraORGAO, 1},                   // TabelasCodigos.cpp
        {"UNIORCAM.TXT", "2.2. UNIDADE ORÇAMENTÁRIA", D::Sempre, &G::GeraUNIORCAM, 1}, // TabelasCodigos.cpp
        {"FUNCAO.TXT", "2.3. FUNÇÃO", D::Sempre, &G::GeraFUNCAO, 1},                 // TabelasCodigos.cpp
        {"SUBFUNC.TXT", "2.4. SUB FUNÇÃO", D::Sempre, &G::GeraSUBFUNC, 1},           // TabelasCodigos.cpp
        {"PROGRAMA.TXT", "2.5. PROGRAMA", D::Sempre, &G::GeraPROGRAMA, 1},           // TabelasCodigos.cpp
        {"PROJATIV.TXT", "2.7. PROJETO ATIVIDADE", D::Sempre, &G::GeraPROJATIV, 1},  // TabelasCodigos.cpp
        {"RUBRICA.txt", "2.8. RÚBRICA ", D::Sempre, &G::GeraRUBRICA, 4},             // TabelasCodigos.cpp
        {"RECURSO.txt", "2.9. RECURSO ", D::Sempre, &G::GeraRECURSO, 1},             // RecursosCredores.cpp
        {"CREDOR.TXT", "2.10. CREDOR ", D::Sempre, &G::GeraCREDOR, 1},               // RecursosCredores.cpp
        {"CTA_DISP.txt", "3.1. ELENCO DE DISPONIBILIDADES ", D::Sempre, &G::GeraCTA_DISP, 1}, // ContasDisponiveis.cpp
        {"CTA_OPER.txt", "3.2. OPERAÇÕES ", D::ExcetoTipo2, &G::GeraCTA_OPER, 1, true},    // ContasDisponiveis.cpp
        {"BREC_ANT.TXT", "4.1. BALANCETE DA RECEITA - PERÍODO ANTERIOR ", D::ExcetoTipo2,
         &G::GeraBREC_ANT, 1},                                                      // PeriodoAnterior.cpp
        {"REC_ANT.txt", "4.2. RECEITA - PERÍODO ANTERIOR ", D::ExcetoTipo2, &G::GeraREC_ANT, 1}, // PeriodoAnterior.cpp
        {"BRUB_ANT.txt", "4.3. BALANCETE POR RÚBRICA - PERÍODO ANTERIOR ", D::Sempre,
         &G::GeraBRUB_ANT, 2},                                                      // PeriodoAnterior.cpp
        {"BVER_ANT.txt", "4.4. BALANCETE DE VERIFICAÇÃO - PERÍODO ANTERIOR ", D::Sempre,
         &G::GeraBVER_ANT, 1},                                                      // PeriodoAnterior.cpp
    };
    return lista;
}
