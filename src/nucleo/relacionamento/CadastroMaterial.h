#pragma once
// The court's unit of measure of the materials used in tenders (CADEST.UNIDTCE),
// exported as SG_UNIDADE_MEDIDA in the tender items file.
#include "relacionamento/GradeEditavel.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Filter items: "Cód.Material", "Descrição", "UN" (index 0, 1, 2; -1: none chosen).
QStringList ItensFiltroMaterial();

// The grid statement: the materials used in some tender item, optionally those whose
// column of the chosen item contains `texto` as a literal substring (bound, with "%",
// "_" and the escape character escaped), ordered by description.
void ComandoMateriais(int item, const QString &texto, QString &sql, QVariantList &parametros);

// The guidance memo: the court's unit codes.
QStringList TextoUnidadesMedida();

// Every small letter a-z becomes its capital; everything else is kept.
QString MaiusculasAZ(const QString &texto);

// Columns, table and editable column of the materials' grid.
void ConfiguraGradeMateriais(GradeEditavel &grade);
