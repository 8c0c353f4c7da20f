#include "RegistroJanelas.h"

#include <QHash>

// The windows' headers, one per window of the table below.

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
