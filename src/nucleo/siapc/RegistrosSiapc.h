#pragma once
// The detail record of each SIAPC court file, as its writer declares it, for whoever reads
// the files back (the checker of verificacao/). Each function returns the layout table the
// writer itself uses, defined beside it, so writing and reading cannot drift apart.
//
// BAL_REC and RECEITA compute their records' values and write them through their layout
// too (LinhaCalculada), with small named functions for the amounts whose sign depends on
// the record.
#include "siapc/LayoutSiapc.h"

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
