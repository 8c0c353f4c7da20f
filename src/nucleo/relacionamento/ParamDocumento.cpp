/*
 * Turns the choice of phase, event and document into one classification text and finds the chosen
 * items again from a stored text. The mode picks the title, the statement and the code lists; a
 * list item carries its code in its first three characters, which CodigoDoItem cuts out and
 * ClassificacaoDocumento joins with dots. In the other direction ParteClassificacao cuts a code
 * out by position and PosicaoNaLista looks it up in the list of that part. Nothing is kept between
 * calls, so the caller must pass the same mode throughout.
 */
#include "ParamDocumento.h"

// Three characters long like a real phase code, so the event and the document keep their places
// behind it. The extern declaration in the header is what makes this constant visible to other
// sources; a const at this level is otherwise private to its file.
const QString FaseContrato = QStringLiteral("XXX");

// The mode is compared with DocumentosContrato alone, here and in the other functions that take
// it, so a value outside the enum behaves as the tender mode.
QString TituloDocumentos(int modo)
{
    return modo == DocumentosContrato ? QStringLiteral("Classificação dos Documentos de Contrato")
                                      : QStringLiteral("Classificação dos Documentos de Licitação");
}

// A model with no CONTROLE counts as a tender model. Null needs its own test because in SQL a
// comparison with '' is not true for null. A model with some other CONTROLE is listed in neither
// mode.
QString ComandoModelos(int modo)
{
    return modo == DocumentosContrato
               ? QStringLiteral("Select a.* from Modelo_RTF a where a.CONTROLE = 'CONTRATO'")
               : QStringLiteral("Select a.* from Modelo_RTF a where (a.CONTROLE = 'LICITACAO' "
                                "or a.CONTROLE is null or a.CONTROLE = '')");
}

// The position of an item here is the index PosicaoNaLista returns, so a control filled from this
// list must keep its order.
QStringList ListaFases(int modo)
{
    // With an empty list PosicaoNaLista gives -1 for the phase of a contract classification, whose
    // "XXX" is no item to choose.
    if (modo == DocumentosContrato)
        return {};
    return {QStringLiteral("INT - Fase Interna"), QStringLiteral("EPU - Edital Publicado"),
            QStringLiteral("PUB - Publicação"), QStringLiteral("HAP - Habilitação/Propostas"),
            QStringLiteral("ADH - Adjudicação/Homologação")};
}

// Each item must begin with its three-letter code, since only that part is stored. Rewording the
// text behind the code leaves stored classifications readable; changing or removing a code makes
// PosicaoNaLista return -1 for the models that hold it.
QStringList ListaEventos(int modo)
{
    if (modo == DocumentosContrato)
        return {QStringLiteral("ADC - Anulação por determinação judicial"),
                QStringLiteral("AOC - Anulação de ofício"),
                QStringLiteral("APO - Apostilamento"),
                QStringLiteral("CON - Encerramento de Contrato"),
                QStringLiteral("ORD - Ordem de início"),
                QStringLiteral("PUC - Publicação"),
                QStringLiteral("REC - Retorno dos efeitos do contrato"),
                QStringLiteral("RES - Rescisão"),
                QStringLiteral("SCC - Suspensão por cautelar"),
                QStringLiteral("SCD - Suspensão por determinação judicial"),
                QStringLiteral("SCO - Suspensão de ofício"),
                QStringLiteral("TAD - Termo aditivo"),
                QStringLiteral("TRD - Termo de recebimento definitivo"),
                QStringLiteral("TRP - Termo de recebimento provisório")};
    // Codes are unique within one list but not across lists: "PUB" is both a phase and an event of
    // the tender mode. A code therefore has a meaning only together with its part and mode.
    return {QStringLiteral("AED - Alteração do edital"),
            QStringLiteral("AND - Anulação por determinação judicial"),
            QStringLiteral("ANO - Anulação de ofício"),
            QStringLiteral("EFC - Encerramento por falta de propostas classificadas"),
            QStringLiteral("EFH - Encerramento por falta de licitantes habilitados"),
            QStringLiteral("EFI - Encerramento por falta de interessados"),
            QStringLiteral("ENC - Encerramento"),
            QStringLiteral("ESC - Esclarecimento"),
            QStringLiteral("IME - Impugnação do edital"),
            QStringLiteral("PUB - Publicação"),
            QStringLiteral("PUE - Publicação do edital"),
            QStringLiteral("RCL - Recurso de credenciamento/lances"),
            QStringLiteral("REE - Republicação do edital"),
            QStringLiteral("REI - Reinício"),
            QStringLiteral("REO - Revogação de ofício"),
            QStringLiteral("RHA - Recurso da habilitação"),
            QStringLiteral("RHP - Recurso de habilitação/proposta"),
            QStringLiteral("RPR - Recurso da proposta/projeto"),
            QStringLiteral("SDJ - Suspensão por determinação judicial"),
            QStringLiteral("SUM - Suspensão por medida cautelar"),
            QStringLiteral("SUO - Suspensão de ofício")};
}

// Some codes also occur among the events, at times with another text: "AED" is "Alteração do
// edital" there and "Aviso de alteração do Edital/Errata" here. Look up a document code in this
// list, not in the list of events.
QStringList ListaDocumentos(int modo)
{
    // These items are not in code order ("ORD" stands before "ODC", "RES" before "PUC"), so a
    // search must not rely on sorting.
    if (modo == DocumentosContrato)
        return {QStringLiteral("ADC - Anulação por determinação judicial"),
                QStringLiteral("AOC - Anulação de ofício"),
                QStringLiteral("APO - Apostilamento"),
                QStringLiteral("CTR - Contrato"),
                QStringLiteral("ORD - Ordem de início"),
                QStringLiteral("ODC - Outros documentos"),
                QStringLiteral("PMA - Planilha Modelo de Aditivo"),
                QStringLiteral("REC - Retorno dos efeitos do contrato"),
                QStringLiteral("RES - Rescisão"),
                QStringLiteral("PUC - Súmula do contrato"),
                QStringLiteral("SCC - Suspensão por cautelar"),
                QStringLiteral("SCD - Suspensão por determinação judicial"),
                QStringLiteral("SCO - Suspensão de ofício"),
                QStringLiteral("TAD - Termo aditivo"),
                QStringLiteral("TRD - Termo de recebimento Definitivo"),
                QStringLiteral("TRP - Termo de recebimento Provisório")};
    return {QStringLiteral("ACL - Ata de julgamento credenciamento/lances"),
            QStringLiteral("ADJ - Adjudicação"),
            QStringLiteral("AED - Aviso de alteração do Edital/Errata"),
            QStringLiteral("AHP - Atas (habilitação/propostas)"),
            QStringLiteral("AJL - Ata julgamento de recursos credenciamento/lances"),
            QStringLiteral("AJR - Ata de julgamento de recursos"),
            QStringLiteral("AND - Anulação por determinação judicial"),
            QStringLiteral("ANO - Anulação de ofício"),
            QStringLiteral("AOG - Autorização do órgão gerenciador"),
            QStringLiteral("APQ - Ata(s) do procedimento de pré-qualificação"),
            QStringLiteral("APR - Atas do pregão (propostas/lances/habilitação)"),
            QStringLiteral("ARD - Atas do RDC (propostas/lances/habilitação)"),
            QStringLiteral("ARP - Ata de registro de preços"),
            QStringLiteral("BDI - Detalhamento do BDI da proposta vencedora"),
            QStringLiteral("CEX - Comprovação de exclusividade"),
            QStringLiteral("CNE - Comprovação de notória especialização"),
            QStringLiteral("CRN - Cronograma"),
            QStringLiteral("CRO - Cronograma da proposta vencedora"),
            QStringLiteral("DBD - Detalhamento BDI"),
            QStringLiteral("DEN - Detalhamento dos encargos sociais da proposta vencedora"),
            QStringLiteral("DES - Detalhamento encargos sociais"),
            QStringLiteral("DOH - Documentos de habilitação"),
            QStringLiteral("EDI - Edital e anexos"),
            QStringLiteral("ELO - Edital e anexos da licitação realizada por outro órgão"),
            QStringLiteral("EPQ - Edital de pré-qualificação"),
            QStringLiteral("ESC - Esclarecimento"),
            QStringLiteral("EXA - Extrato de adesão a registro de preços"),
            QStringLiteral("EXD - Comprovante de publicação do extrato da dispensa"),
            QStringLiteral("EXI - Comprovante de publicação do extrato da inexigibilidade"),
            QStringLiteral("HOM - Homologação"),
            QStringLiteral("HPP - Atas (habilitação/propostas/projetos))"),
            QStringLiteral("ICE - Impugnação contra edital"),
            QStringLiteral("IME - Ata de julgamento da impugnação"),
            QStringLiteral("MAI - Manifestação de interesse"),
            QStringLiteral("MON - Modelos de negócio"),
            QStringLiteral("OCB - Orçamento-base"),
            QStringLiteral("OPC - Orçamento prévio com a composição dos custos unitários"),
            QStringLiteral("OUP - Outras propostas (orçamento e preço)"),
            QStringLiteral("OUT - Outros documentos"),
            QStringLiteral("PBT - Projeto básico/Termo de referência"),
            QStringLiteral("PDO - Planilha de detalhamento do objeto"),
            QStringLiteral("PET - Projetos e estudos técnicos"),
            QStringLiteral("PFC - Proposta do fornecedor contratado (orçamento e preço)"),
            QStringLiteral("PFP - Projeto funcional preliminar"),
            QStringLiteral("PJB - Projeto básico"),
            QStringLiteral("PLT - Plano de trabalho"),
            QStringLiteral("PMV - Pesquisa de mercado demonstrando a vantagem econômica"),
            QStringLiteral("PPR - Planilha de proposta"),
            QStringLiteral("PRO - Propostas (orçamento e preço)"),
            QStringLiteral("PRP - Propostas/Projetos"),
            QStringLiteral("PUE - Convocação-Aviso de edital"),
            QStringLiteral("RCL - Recursos contra julgamento credenciamento/lances"),
            QStringLiteral("REE - Aviso de republicação de edital"),
            QStringLiteral("REI - Aviso de reinício"),
            QStringLiteral("REO - Revogação de ofício"),
            QStringLiteral("RHA - Recursos contra julgamento da habilitação"),
            QStringLiteral("RHP - Recursos contra julgamento da habilitação/propostas"),
            QStringLiteral("RPR - Recursos contra julgamento das Propostas"),
            QStringLiteral("SDJ - Determinação judicial"),
            QStringLiteral("SUM - Medida cautelar"),
            QStringLiteral("SUO - Aviso de suspensão de licitação"),
            QStringLiteral("TFD - Termo de formalização da dispensa de licitação"),
            QStringLiteral("TFI - Termo de formalização da inexigibilidade de licitação")};
}

// "INT - Fase Interna" gives "INT" and an empty item gives an empty code. The cut comes before the
// trimming, so an item must not start with a blank: " INT" would give "IN".
QString CodigoDoItem(const QString &item)
{
    return item.left(3).trimmed();
}

// Each part takes four places, three letters and a dot, so part 1 of "INT.PUB.EDI" starts at 1 * 4
// and gives "PUB". The dots are not looked for: the cut is right only when the parts before it
// have three characters each. `mid` gives an empty text when the start lies past the end, so a
// short classification needs no check of its length.
QString ParteClassificacao(const QString &classificacao, int parte)
{
    return classificacao.trimmed().mid(parte * 4, 3);
}

// In the tender lists "INT.PUB.EDI" is found at 0 in the phases, 9 in the events and 22 in the
// documents. The caller must pair `lista` with the matching `parte`.
int PosicaoNaLista(const QStringList &lista, const QString &classificacao, int parte)
{
    const QString codigo = ParteClassificacao(classificacao, parte);
    // A missing part must not be compared: an empty item in the list also has an empty code and
    // would pass for a match.
    if (codigo.isEmpty())
        return -1;
    // The comparison is exact, capitals included, and the first item with the code wins.
    for (int i = 0; i < lista.size(); ++i)
        if (CodigoDoItem(lista.at(i)) == codigo)
            return i;
    return -1;
}

// In the contract mode `fase` is ignored: the items "ADC - ..." and "CTR - Contrato" give
// "XXX.ADC.CTR". Pass items with a full three-character code, because ParteClassificacao reads the
// result by position.
QString ClassificacaoDocumento(int modo, const QString &fase, const QString &evento,
                               const QString &documento)
{
    const QString f = modo == DocumentosContrato ? FaseContrato : CodigoDoItem(fase);
    return f + QLatin1Char('.') + CodigoDoItem(evento) + QLatin1Char('.') + CodigoDoItem(documento);
}

// Table, columns and editable column are the same in both modes; the mode reaches the grid only
// through the statement.
void ConfiguraGradeModelos(GradeEditavel &grade, int modo)
{
    grade.defineTabela(QStringLiteral("MODELO_RTF"));
    grade.defineColunaEditavel(QStringLiteral("CLASSIFICACAO_TCE"), 50);
    // The names must be fields of the statement's result; ComandoModelos selects a.*, which brings
    // in whatever fields the table has.
    grade.defineColunas({{QStringLiteral("CODIGO"), QStringLiteral("Código"), 50},
                         {QStringLiteral("TITULO"), QStringLiteral("Nome"), 390},
                         {QStringLiteral("CLASSIFICACAO_TCE"), QStringLiteral("Classificação TCE"), 100}});
    grade.CommandText = ComandoModelos(modo);
}
