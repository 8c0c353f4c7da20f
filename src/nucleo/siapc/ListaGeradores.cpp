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
        {"GeraBAL_REC", &G::GeraBAL_REC, GeradorSiapc::ExcetoTipo2},
        {"GeraRECEITA", &G::GeraRECEITA, GeradorSiapc::ExcetoTipo2},
        {"GeraBAL_DESP", &G::GeraBAL_DESP, GeradorSiapc::Sempre},
        {"GeraBAL_VER", &G::GeraBAL_VER, GeradorSiapc::Sempre},
        {"GeraDECRETO", &G::GeraDECRETO, GeradorSiapc::Sempre},
        {"GeraORGAO", nullptr, GeradorSiapc::Sempre},         // organs: not built yet
        {"GeraUNIORCAM", nullptr, GeradorSiapc::Sempre},      // budget units: not built yet
        {"GeraFUNCAO", nullptr, GeradorSiapc::Sempre},        // functions: not built yet
        {"GeraSUBFUNC", nullptr, GeradorSiapc::Sempre},       // subfunctions: not built yet
        {"GeraPROGRAMA", nullptr, GeradorSiapc::Sempre},      // programmes: not built yet
        {"GeraPROJATIV", nullptr, GeradorSiapc::Sempre},      // projects and activities: not built yet
        {"GeraRUBRICA", nullptr, GeradorSiapc::Sempre},       // expense items: not built yet
        {"GeraRECURSO", &G::GeraRECURSO, GeradorSiapc::Sempre},
        {"GeraCREDOR", &G::GeraCREDOR, GeradorSiapc::Sempre},
        {"GeraCTA_DISP", &G::GeraCTA_DISP, GeradorSiapc::Sempre},
        {"GeraCTA_OPER", &G::GeraCTA_OPER, GeradorSiapc::ExcetoTipo2},
        {"GeraBREC_ANT", &G::GeraBREC_ANT, GeradorSiapc::ExcetoTipo2},
        {"GeraREC_ANT", &G::GeraREC_ANT, GeradorSiapc::ExcetoTipo2},
        {"GeraBRUB_ANT", &G::GeraBRUB_ANT, GeradorSiapc::Sempre},
        {"GeraBVER_ANT", &G::GeraBVER_ANT, GeradorSiapc::Sempre},
    };
    return lista;
}
