// The SIAPC run's sequence. Adding a writer: define its GeraXXX in the source file of its
// group under siapc/ and put its method in place of nullptr on its line below.
#include "siapc/GeraArquivoTXT.h"

const QList<GeradorSiapc> &ListaGeradores()
{
    using G = GeraArquivoTXT;
    static const QList<GeradorSiapc> lista = {
        {"GeraEMPENHO", &G::GeraEMPENHO, GeradorSiapc::Sempre},
        {"GeraLIQUIDAC", &G::GeraLIQUIDAC, GeradorSiapc::Sempre},
        {"GeraPAGAMENT", &G::GeraPAGAMENT, GeradorSiapc::Sempre},
        {"GeraBAL_REC", nullptr, GeradorSiapc::ExcetoTipo2},  // revenue balance: not built yet
        {"GeraRECEITA", nullptr, GeradorSiapc::ExcetoTipo2},  // revenue: not built yet
        {"GeraBAL_DESP", &G::GeraBAL_DESP, GeradorSiapc::Sempre},
        {"GeraBAL_VER", &G::GeraBAL_VER, GeradorSiapc::Sempre},
        {"GeraDECRETO", &G::GeraDECRETO, GeradorSiapc::Sempre},
        {"GeraORGAO", &G::GeraORGAO, GeradorSiapc::Sempre},
        {"GeraUNIORCAM", &G::GeraUNIORCAM, GeradorSiapc::Sempre},
        {"GeraFUNCAO", &G::GeraFUNCAO, GeradorSiapc::Sempre},
        {"GeraSUBFUNC", &G::GeraSUBFUNC, GeradorSiapc::Sempre},
        {"GeraPROGRAMA", &G::GeraPROGRAMA, GeradorSiapc::Sempre},
        {"GeraPROJATIV", &G::GeraPROJATIV, GeradorSiapc::Sempre},
        {"GeraRUBRICA", &G::GeraRUBRICA, GeradorSiapc::Sempre},
        {"GeraRECURSO", nullptr, GeradorSiapc::Sempre},       // resources: not built yet
        {"GeraCREDOR", nullptr, GeradorSiapc::Sempre},        // creditors: not built yet
        {"GeraCTA_DISP", nullptr, GeradorSiapc::Sempre},      // cash accounts: not built yet
        {"GeraCTA_OPER", nullptr, GeradorSiapc::ExcetoTipo2}, // cash operations: not built yet
        {"GeraBREC_ANT", nullptr, GeradorSiapc::ExcetoTipo2}, // previous revenue balance: not built yet
        {"GeraREC_ANT", nullptr, GeradorSiapc::ExcetoTipo2},  // previous revenue: not built yet
        {"GeraBRUB_ANT", nullptr, GeradorSiapc::Sempre},      // previous expense by item: not built yet
        {"GeraBVER_ANT", nullptr, GeradorSiapc::Sempre},      // previous trial balance: not built yet
    };
    return lista;
}
