// The SIAPC run's court files, in the order the court's files are produced: the name in
// the output folder, the status title, when it is written and its writer (defined in the
// source file of its group under siapc/). Everything that lists the files reads this table.
#include "siapc/GeraArquivoTXT.h"

const QList<DefinicaoArquivoSiapc> &ArquivosSiapc()
{
    using G = GeraArquivoTXT;
    using D = DefinicaoArquivoSiapc;
    static const QList<DefinicaoArquivoSiapc> lista = {
        {"EMPENHO.txt", "1.1. EMPENHO ", D::Sempre, &G::GeraEMPENHO},             // Empenhos.cpp
        {"LIQUIDAC.txt", "1.2. LIQUIDAÇÃO ", D::Sempre, &G::GeraLIQUIDAC},        // Empenhos.cpp
        {"PAGAMENT.txt", "1.3. PAGAMENTO ", D::Sempre, &G::GeraPAGAMENT},         // Empenhos.cpp
        {"BAL_REC.txt", "1.4. BALANCETE DA RECEITA ", D::ExcetoTipo2, &G::GeraBAL_REC}, // Receitas.cpp
        {"RECEITA.txt", "1.5. RECEITA ", D::ExcetoTipo2, &G::GeraRECEITA},        // Receitas.cpp
        {"BAL_DESP.txt", "1.6. BALANCETE DA DESPESA ", D::Sempre, &G::GeraBAL_DESP}, // BalancoDespesa.cpp
        {"BAL_VER.txt", "1.8. BALANCETE DE VERIFICAÇÃO SEM ENCERRAMENTO ", D::Sempre,
         &G::GeraBAL_VER},                                                       // BalanceteVerificacao.cpp
        {"DECRETO.txt", "1.7. DECRETO ", D::Sempre, &G::GeraDECRETO},             // BalancoDespesa.cpp
        {"ORGAO.TXT", "2.1. ORGÃO ", D::Sempre, &G::GeraORGAO},                   // TabelasCodigos.cpp
        {"UNIORCAM.TXT", "2.2. UNIDADE ORÇAMENTÁRIA", D::Sempre, &G::GeraUNIORCAM}, // TabelasCodigos.cpp
        {"FUNCAO.TXT", "2.3. FUNÇÃO", D::Sempre, &G::GeraFUNCAO},                 // TabelasCodigos.cpp
        {"SUBFUNC.TXT", "2.4. SUB FUNÇÃO", D::Sempre, &G::GeraSUBFUNC},           // TabelasCodigos.cpp
        {"PROGRAMA.TXT", "2.5. PROGRAMA", D::Sempre, &G::GeraPROGRAMA},           // TabelasCodigos.cpp
        {"PROJATIV.TXT", "2.7. PROJETO ATIVIDADE", D::Sempre, &G::GeraPROJATIV},  // TabelasCodigos.cpp
        {"RUBRICA.txt", "2.8. RÚBRICA ", D::Sempre, &G::GeraRUBRICA},             // TabelasCodigos.cpp
        {"RECURSO.txt", "2.9. RECURSO ", D::Sempre, &G::GeraRECURSO},             // RecursosCredores.cpp
        {"CREDOR.TXT", "2.10. CREDOR ", D::Sempre, &G::GeraCREDOR},               // RecursosCredores.cpp
        {"CTA_DISP.txt", "3.1. ELENCO DE DISPONIBILIDADES ", D::Sempre, &G::GeraCTA_DISP}, // ContasDisponiveis.cpp
        {"CTA_OPER.txt", "3.2. OPERAÇÕES ", D::ExcetoTipo2, &G::GeraCTA_OPER},    // ContasDisponiveis.cpp
        {"BREC_ANT.TXT", "4.1. BALANCETE DA RECEITA - PERÍODO ANTERIOR ", D::ExcetoTipo2,
         &G::GeraBREC_ANT},                                                      // PeriodoAnterior.cpp
        {"REC_ANT.txt", "4.2. RECEITA - PERÍODO ANTERIOR ", D::ExcetoTipo2, &G::GeraREC_ANT}, // PeriodoAnterior.cpp
        {"BRUB_ANT.txt", "4.3. BALANCETE POR RÚBRICA - PERÍODO ANTERIOR ", D::Sempre,
         &G::GeraBRUB_ANT},                                                      // PeriodoAnterior.cpp
        {"BVER_ANT.txt", "4.4. BALANCETE DE VERIFICAÇÃO - PERÍODO ANTERIOR ", D::Sempre,
         &G::GeraBVER_ANT},                                                      // PeriodoAnterior.cpp
    };
    return lista;
}
