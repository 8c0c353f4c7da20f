/*
 * Holds what the SIAPC checker knows of the court's files as constant tables: record layouts with
 * their keys, then the dates, references, amounts and documents to test. The layouts come from the
 * writer's own field lists, so a width changed there is followed here. The rule tables name files
 * and fields by text. Those names are not looked up here, while the names in a file's key are, as
 * its layout is built. Each table is built at the first call of its function and returned by
 * reference.
 */
#include "verificacao/ArquivosSiapc.h"

#include "CodificacaoAnsi.h"
#include "siapc/CamposSiapc.h"
#include "siapc/RegistrosSiapc.h"

#include <cstring>
#include <stdexcept>

namespace verificacao {

namespace {
using enum TipoCampo;

// The leading space is needed because tabela() appends this text directly to a phrase.
const char *const kAnterior = " (ou no arquivo do ano anterior que ele repete)";

// A file's record from the writer's fields, in order.
ArquivoSiapcLido descreve(const char *nome, const QString &origem, const QList<CampoSiapc> &campos,
                          const QList<const char *> &chave)
{
    // Walks the writer's fields once, with a.largura as the running offset and, at the end, the
    // record's total width. The key's source names then become field indexes, in the order given.
    ArquivoSiapcLido a;
    a.nome = QString::fromLatin1(nome);
    a.origem = origem;
    for (const CampoSiapc &c : campos) {
        // a.largura is still the sum of the earlier widths here, so it is this field's 0-based
        // start: widths 4, 2 and 10 give starts 0, 4 and 6 and a record of 16.
        CampoLido l{c.tipo, a.largura, c.largura, QByteArray(c.fonte ? c.fonte : ""), {}};
        // The source of a Fixo field is its literal text, not the name of a value.
        if (c.tipo == Fixo)
            l.fixo = ParaAnsi(CampoTexto(QString::fromLatin1(c.fonte), c.largura));
        a.campos.append(l);
        a.largura += c.largura;
    }
    for (const char *fonte : chave) {
        const int i = a.indice(fonte);
        // A key name that the layout lacks stops the whole table instead of leaving a partial key,
        // so a source renamed in a writer's layout shows at the first use of ArquivosSiapcLidos.
        if (i < 0)
            throw std::logic_error(std::string("campo de chave ausente: ") + nome + " " + fonte);
        a.chave.append(i);
    }
    return a;
}

QString tabela(const char *onde)
{
    return QString::fromUtf8(onde) + QString::fromUtf8(kAnterior);
}

// The common start of the BAL_DESP and BRUB_ANT keys. Each appends its own fields, and this order
// becomes the order of the key's indexes.
const QList<const char *> kClassificacao = {"ORGAO", "UNIDADE", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"};
} // namespace

// Compares the whole source text: "ANO,NEMPG" is one field, found neither by "ANO" nor by "NEMPG".
// When a source occurs twice the first field wins; -1 means none.
int ArquivoSiapcLido::indice(const char *fonte) const
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos.at(i).fonte == fonte)
            return i;
    return -1;
}

const QList<ArquivoSiapcLido> &ArquivosSiapcLidos()
{
    // Initialised once even when several threads call. If descreve throws, the exception reaches
    // the caller and the next call builds the table again.
    static const QList<ArquivoSiapcLido> arquivos = [] {
        const QString anterior = QStringLiteral(" do ano anterior (pasta dos arquivos de dezembro)");
        QList<ArquivoSiapcLido> a;
        // The second argument says where the data are corrected, as a phrase that continues a
        // sentence. CTA_OPER.txt is listed with neither fields nor key, so its width stays 0.
        a << descreve("EMPENHO.txt", QStringLiteral("nos empenhos da contabilidade"), LayoutEMPENHO().campos(),
                      {"ANO,NEMPG"})
          << descreve("LIQUIDAC.txt", QStringLiteral("nas liquidações da contabilidade"), LayoutLIQUIDAC().campos(),
                      {"ANO,NEMPG", "NUMSUB"})
          << descreve("PAGAMENT.txt", QStringLiteral("nos pagamentos da contabilidade"), LayoutPAGAMENT().campos(),
                      {"ANO,NEMPG", "ORDPGSEQ"})
          << descreve("BAL_REC.txt", QStringLiteral("nas receitas da contabilidade"), LayoutBAL_REC().campos(),
                      {"CODRE"})
          << descreve("RECEITA.txt", QStringLiteral("nas receitas da contabilidade"), LayoutRECEITA().campos(),
                      {"CODRE"})
          << descreve("BAL_DESP.txt", QStringLiteral("nas dotações da despesa da contabilidade"),
                      LayoutBAL_DESP().campos(), kClassificacao + QList<const char *>{"CATEC", "VINGRUPO,VINCODIGO,FONTE"})
          << descreve("BAL_VER.txt", QStringLiteral("no plano de contas do TCE e nos seus saldos, na contabilidade"),
                      LayoutBAL_VER().campos(), {"BALCO", "UNIORCAM"})
          << descreve("DECRETO.txt", QStringLiteral("nos decretos da contabilidade"), LayoutDECRETO().campos(),
                      {"DECRETO"})
          << descreve("ORGAO.TXT", tabela("no cadastro de órgãos da contabilidade"), LayoutORGAO().campos(),
                      {"ANO", "ORGAO"})
          << descreve("UNIORCAM.TXT", tabela("no cadastro de unidades orçamentárias da contabilidade"),
                      LayoutUNIORCAM().campos(), {"ANO", "ORGAO", "UNIDADE"})
          << descreve("FUNCAO.TXT", tabela("na tabela de funções da contabilidade"), LayoutFUNCAO().campos(),
                      {"ANO", "FUNCAO"})
          << descreve("SUBFUNC.TXT", tabela("na tabela de subfunções da contabilidade"), LayoutSUBFUNC().campos(),
                      {"ANO", "SUBFUNCAO"})
          << descreve("PROGRAMA.TXT", tabela("na tabela de programas da contabilidade"), LayoutPROGRAMA().campos(),
                      {"ANO", "PROGRAMA"})
          << descreve("PROJATIV.TXT", tabela("na tabela de projetos e atividades da contabilidade"),
                      LayoutPROJATIV().campos(), {"ANO", "PROJATIV"})
          << descreve("RUBRICA.txt", tabela("na tabela de elementos de despesa da contabilidade"),
                      LayoutRUBRICA().campos(), {"ANO", "CATEC"})
          << descreve("RECURSO.txt", QStringLiteral("na tabela de recursos (vínculos) da contabilidade"),
                      LayoutRECURSO().campos(), {"VINGRUPO,VINCODIGO,VINCODIGO"})
          << descreve("CREDOR.TXT", QStringLiteral("no cadastro de credores (fornecedores) da contabilidade"),
                      LayoutCREDOR().campos(), {"CODIF"})
          << descreve("CTA_DISP.txt", QStringLiteral("no cadastro de contas bancárias da contabilidade"),
                      LayoutCTA_DISP().campos(), {"BALCO_TCE", "CONTA"})
          << descreve("CTA_OPER.txt", QStringLiteral("no arquivo"), {}, {})
          // The prior-period files repeat fields of the previous year's December files.
          << descreve("BREC_ANT.TXT", QStringLiteral("no BAL_REC.TXT") + anterior, LayoutBREC_ANT().campos(),
                      {"CODRE"})
          << descreve("REC_ANT.txt", QStringLiteral("no RECEITA.TXT") + anterior,
                      LayoutREC_ANT().campos(), {"CODRE"})
          << descreve("BRUB_ANT.txt", QStringLiteral("no EMPENHO.TXT, LIQUIDAC.TXT e PAGAMENT.TXT") + anterior,
                      LayoutBRUB_ANT().campos(), kClassificacao + QList<const char *>{"CATEC", "RECURSO"})
          << descreve("BVER_ANT.txt", QStringLiteral("no BAL_VER.TXT") + anterior,
                      LayoutBVER_ANT().campos(), {"BALCO", "UNIORCAM"});
        return a;
    }();
    return arquivos;
}

const QList<DataSiapc> &DatasSiapc()
{
    using enum PeriodoData;
    // The source of the date differs by file: DATAE for commitments and liquidations, DTLAN for
    // payments and decrees. File names keep the spelling of ArquivosSiapcLidos, the case of the
    // extension included.
    static const QList<DataSiapc> datas = {
        // A commitment carried over from an older year keeps its own date.
        {"EMPENHO.txt", "DATAE", AteFim, "A data do empenho"},
        {"LIQUIDAC.txt", "DATAE", NoExercicio, "A data da liquidação"},
        {"PAGAMENT.txt", "DTLAN", NoExercicio, "A data do pagamento"},
        {"DECRETO.txt", "DTLAN", AteFim, "A data do decreto"},
    };
    return datas;
}

const QList<Referencia> &ReferenciasSiapc()
{
    static const QList<Referencia> referencias = [] {
        // The same resource code has two source texts: RECURSO.txt holds it under the second, its
        // own key. Each must equal the layout's source exactly, the repeated VINCODIGO included.
        const char *recurso = "VINGRUPO,VINCODIGO,FONTE";
        const char *codigoRecurso = "VINGRUPO,VINCODIGO,VINCODIGO";
        const char *ondeRecurso = "na tabela de recursos (vínculos) da contabilidade";
        // A row gives the file and fields that use a code, then the file and fields that must hold
        // it. The code tables are matched without ANO, although their keys in ArquivosSiapcLidos
        // may include it. One field can stand against two, as CODLO does against ORGAO and
        // UNIDADE. RECEITA passes two nulls where BAL_REC gives "TIPO" and "A", because "0000" is
        // reached by position.
        QList<Referencia> r = {
            {"empenho-inexistente", "LIQUIDAC.txt", {"ANO,NEMPG"}, "EMPENHO.txt", {"ANO,NEMPG"}, "O empenho",
             "nos empenhos da contabilidade"},
            {"empenho-inexistente", "PAGAMENT.txt", {"ANO,NEMPG"}, "EMPENHO.txt", {"ANO,NEMPG"}, "O empenho",
             "nos empenhos da contabilidade"},
            {"codigo-sem-tabela", "EMPENHO.txt", {"RUBRICA_DESPESA"}, "RUBRICA.txt", {"CATEC"},
             "O elemento de despesa", "na tabela de elementos de despesa da contabilidade, como válido"},
            {"codigo-sem-tabela", "EMPENHO.txt", {"CODIF"}, "CREDOR.TXT", {"CODIF"}, "O credor",
             "no cadastro de credores (fornecedores) da contabilidade"},
            {"codigo-sem-tabela", "CTA_DISP.txt", {recurso}, "RECURSO.txt", {codigoRecurso}, "O recurso", ondeRecurso},
            {"codigo-sem-tabela", "BAL_REC.txt", {"RECURSO"}, "RECURSO.txt", {codigoRecurso}, "O recurso", ondeRecurso,
             "TIPO", "A", "0000"},
            {"codigo-sem-tabela", "RECEITA.txt", {"RECURSO"}, "RECURSO.txt", {codigoRecurso}, "O recurso", ondeRecurso,
             nullptr, nullptr, "0000"},
            // Payments of a unit the court codes "02" are left out of a city hall's files, as
            // the unit is left out of its UNIORCAM: what is paid is in the table.
            {"codigo-sem-tabela", "PAGAMENT.txt", {"CODLO"}, "UNIORCAM.TXT", {"ORGAO", "UNIDADE"},
             "A unidade orçamentária", "na janela Relacionamento > Orgãos (código do TCE da unidade)"},
            {"codigo-sem-tabela", "UNIORCAM.TXT", {"ORGAO"}, "ORGAO.TXT", {"ORGAO"}, "O órgão",
             "no cadastro de órgãos da contabilidade"},
        };
        // The programme classification and the resource of the commitments and of the
        // allocations.
        for (const char *arquivo : {"EMPENHO.txt", "BAL_DESP.txt"}) {
            // The five rows of this loop are added for both files, so both layouts need these
            // source names. With the nine rows above, the list ends with 19.
            r.append({"codigo-sem-tabela", arquivo, {"FUNCAO"}, "FUNCAO.TXT", {"FUNCAO"}, "A função",
                      "na tabela de funções da contabilidade"});
            r.append({"codigo-sem-tabela", arquivo, {"SUBFUNCAO"}, "SUBFUNC.TXT", {"SUBFUNCAO"}, "A subfunção",
                      "na tabela de subfunções da contabilidade"});
            r.append({"codigo-sem-tabela", arquivo, {"PROGRAMA"}, "PROGRAMA.TXT", {"PROGRAMA"}, "O programa",
                      "na tabela de programas da contabilidade"});
            r.append({"codigo-sem-tabela", arquivo, {"PROJATIV"}, "PROJATIV.TXT", {"PROJATIV"},
                      "O projeto ou atividade", "na tabela de projetos e atividades da contabilidade"});
            r.append({"codigo-sem-tabela", arquivo, {recurso}, "RECURSO.txt", {codigoRecurso}, "O recurso", ondeRecurso});
        }
        return r;
    }();
    return referencias;
}

const QList<LimiteSiapc> &LimitesSiapc()
{
    // The key on both sides is "ANO,NEMPG" alone, without ORDPGSEQ or NUMSUB, so the row concerns
    // a commitment as a whole, not one payment against one liquidation.
    static const QList<LimiteSiapc> limites = {
        {"pago-acima-liquidado", "PAGAMENT.txt", "ANO,NEMPG", "VALOR", "LIQUIDAC.txt", "ANO,NEMPG", "VAPAG",
         {"ANO,NEMPG", "NUMSUB", "DATAE", "VAPAG", "PRODU"}, "pago", "do empenho"},
    };
    return limites;
}

const QList<ComparacaoSiapc> &ComparacoesSiapc()
{
    // Both amounts are fields of the same BAL_DESP record, so no second file is involved. In the
    // message %1 is the paid amount and %2 the liquidated one, the order of the two field names.
    static const QList<ComparacaoSiapc> comparacoes = {
        {"pago-acima-liquidado", "BAL_DESP.txt", "PAGO", "LIQUIDADO",
         "O valor pago na dotação (%1) passa do liquidado (%2).", "dos empenhos da dotação"},
    };
    return comparacoes;
}

const QList<EquilibrioSiapc> &EquilibriosSiapc()
{
    // The prior-period file has its own row, so a source renamed in just one of the two layouts
    // changes just that row.
    static const QList<EquilibrioSiapc> equilibrios = {
        {"balancete-desequilibrado", "BAL_VER.txt", "TIPO", "A", "DEBITO", "CREDITO"},
        {"balancete-desequilibrado", "BVER_ANT.txt", "TIPO", "A", "DEBITO", "CREDITO"},
    };
    return equilibrios;
}

const QList<DocumentoSiapc> &DocumentosSiapc()
{
    // The creditor's document has a rule id of its own, so Coletor counts it under that rule's
    // title.
    static const QList<DocumentoSiapc> documentos = {
        {"CREDOR.TXT", "INSMF", "cpf-cnpj-credor", "no cadastro de credores (fornecedores) da contabilidade"},
        {"UNIORCAM.TXT", "CNPJ", "cpf-cnpj", "da entidade no cadastro de entidades da contabilidade"},
    };
    return documentos;
}

} // namespace verificacao
