#include "RegistroJanelas.h"

#include <QHash>

// The windows' headers, one per window of the table below.
#include "UCadastroMaterial.h"
#include "UGeraArquivoTXT.h"
#include "UGeraArquivoTXTLicitaCon.h"
#include "UParamDocumento.h"
#include "URelacionaUniOrcam.h"

namespace {
QHash<QString, FabricaJanela> &tabela()
{
    // One line per window, by the class name the main window asks for:
    //   {QStringLiteral("TfrmGeraArquivoTXT"), Fabrica<TfrmGeraArquivoTXT>},
    // Export windows: TfrmGeraArquivoTXT, TfrmGeraArquivoTXTLicitaCon (MDI children).
    // Modal windows (QDialog): TFrmRelacionaUniOrcam, TFrmRelacionaRecUniOrcam,
    // TFrmRelacionaEntUniOrcam, TFrmParamDocumento (its "Tag" property set before it is
    // shown: 0 tender documents, 1 contract documents), TFrmCadastroMaterial.
    static QHash<QString, FabricaJanela> t = {
        {QStringLiteral("TfrmGeraArquivoTXT"), Fabrica<TfrmGeraArquivoTXT>},
        {QStringLiteral("TfrmGeraArquivoTXTLicitaCon"), Fabrica<TfrmGeraArquivoTXTLicitaCon>},
        {QStringLiteral("TFrmRelacionaUniOrcam"), Fabrica<TFrmRelacionaUniOrcam>},
        {QStringLiteral("TFrmRelacionaRecUniOrcam"), Fabrica<TFrmRelacionaRecUniOrcam>},
        {QStringLiteral("TFrmRelacionaEntUniOrcam"), Fabrica<TFrmRelacionaEntUniOrcam>},
        {QStringLiteral("TFrmParamDocumento"), Fabrica<TFrmParamDocumento>},
        {QStringLiteral("TFrmCadastroMaterial"), Fabrica<TFrmCadastroMaterial>},
    };
    return t;
}
} // namespace

FabricaJanela FabricaDaJanela(const QString &classe)
{
    return tabela().value(classe);
}

void RegistraJanela(const QString &classe, FabricaJanela fabrica)
{
    tabela().insert(classe, std::move(fabrica));
}
