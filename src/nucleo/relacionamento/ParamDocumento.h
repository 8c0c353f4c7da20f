#pragma once
// The court's classification of the document models (MODELO_RTF.CLASSIFICACAO_TCE):
// phase "." event "." document, three letters each, read back by the LICITACON event
// and document files at characters 1-3, 5-7 and 9-11.
#include "relacionamento/GradeEditavel.h"

#include <QString>
#include <QStringList>

// The two modes of the window: tender documents and contract documents.
enum ModoDocumento { DocumentosLicitacao = 0, DocumentosContrato = 1 };

QString TituloDocumentos(int modo);
QString ComandoModelos(int modo);

// The code lists of a mode, in the order the window shows them; in the contract mode
// there is no phase list.
QStringList ListaFases(int modo);
QStringList ListaEventos(int modo);
QStringList ListaDocumentos(int modo);

// The code of a list item: its first three characters, trimmed.
QString CodigoDoItem(const QString &item);

// Parts of a classification: 0 phase (characters 1-3), 1 event (5-7), 2 document (9-11)
// of the trimmed text; empty when the text is shorter.
QString ParteClassificacao(const QString &classificacao, int parte);
// Index of the list item whose code is that part of the classification; -1 when none.
int PosicaoNaLista(const QStringList &lista, const QString &classificacao, int parte);

// The stored classification. Contract models are not asked a phase: "XXX" stands in it.
QString ClassificacaoDocumento(int modo, const QString &fase, const QString &evento,
                               const QString &documento);
extern const QString FaseContrato;

// Columns, table and editable column of the models' grid.
void ConfiguraGradeModelos(GradeEditavel &grade, int modo);
