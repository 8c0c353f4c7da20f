// The SIAPC run's sequence. Adding a writer: define its GeraXXX in the source file of its
// group under siapc/ and put its method in place of nullptr on its line below.
#include "siapc/GeraArquivoTXT.h"

// Gives the run its writers as one constant table, built on the first call and shared by later
// ones. Each entry pairs a name with a pointer to a GeraArquivoTXT method and a condition, so a
// caller needs a GeraArquivoTXT object to run it.
const QList<GeradorSiapc> &ListaGeradores()
{
    using G = GeraArquivoTXT;
    // The compiler does not check that the text matches the method beside it, so change both
    // together. A prior-period writer carries the condition of the files it is made from:
    // GeraBREC_ANT has ExcetoTipo2 like GeraBAL_REC, GeraBVER_ANT has Sempre like GeraBAL_VER.
    static const QList<GeradorSiapc> lista = {
        {"GeraEMPENHO", &G::GeraEMPENHO, GeradorSiapc::Sempre},
        {"GeraLIQUIDAC", &G::GeraLIQUIDAC, GeradorSiapc::Sempre},
        {"GeraPAGAMENT", &G::GeraPAGAMENT, GeradorSiapc::Sempre},
        {"GeraBAL_REC", &G::GeraBAL_REC, GeradorSiapc::ExcetoTipo2},
        {"GeraRECEITA", &G::GeraRECEITA, GeradorSiapc::ExcetoTipo2},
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
        {"GeraRECURSO", &G::GeraRECURSO, GeradorSiapc::Sempre},
        {"GeraCREDOR", &G::GeraCREDOR, GeradorSiapc::Sempre},
        {"GeraCTA_DISP", &G::GeraCTA_DISP, GeradorSiapc::Sempre},
        {"GeraCTA_OPER", &G::GeraCTA_OPER, GeradorSiapc::ExcetoTipo2},
        {"GeraBREC_ANT", &G::GeraBREC_ANT, GeradorSiapc::ExcetoTipo2},
        {"GeraREC_ANT", &G::GeraREC_ANT, GeradorSiapc::ExcetoTipo2},
        {"GeraBRUB_ANT", &G::GeraBRUB_ANT, GeradorSiapc::Sempre},
        {"GeraBVER_ANT", &G::GeraBVER_ANT, GeradorSiapc::Sempre},
    };
    // The reference outlives the call only because the list is static.
    return lista;
}
