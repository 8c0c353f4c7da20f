/*
 * Gives the checker its view of the SIAPC files and the tables of rules that go beyond a single
 * field's kind. The file list is derived from the writers' layouts, with the position of each
 * field worked out from the widths before it. The other tables are written by hand and name files
 * and fields by the same strings as those layouts. Each list is built on the first call and then
 * shared, and a key field missing from its layout stops the building with an exception.
 */
#include "verificacao/RegrasArquivosSiapc.h"

#include "texto/CodificacaoAnsi.h"
#include "siapc/CamposSiapc.h"
#include "siapc/GeraArquivoTXT.h"

#include <cstring>
#include <stdexcept>

namespace verificacao {

namespace {
using enum TipoCampo;

// A file's record from the writer's fields, in order.
ArquivoSiapcLido descreve(const char *nome, const QString &origem, const QList<CampoSiapc> &campos,
                          const QList<const char *> &chave)
{
    ArquivoSiapcLido a;
    a.nome = QString::fromLatin1(nome);
    a.origem = origem;
    for (const CampoSiapc &c : campos) {
        // `a.largura` is still the sum of the widths already taken, which is this field's start:
        // widths 5, 3 and 8 give starts 0, 5 and 8 and a record of 16. The field must be described
        // before its own width is added.
        CampoLido l{c.tipo, a.largura, c.largura, QByteArray(c.fonte ? c.fonte : ""), {}};
        // The source of a Fixo field is its content, not a name. It is stored in the ANSI bytes of
        // the file, so that it can be compared with the record without decoding.
        if (c.tipo == Fixo)
            l.fixo = ParaAnsi(CampoTexto(QString::fromLatin1(c.fonte), c.largura));
        a.campos.append(l);
        a.largura += c.largura;
    }
    for (const char *fonte : chave) {
        const int i = a.indice(fonte);
        if (i < 0)
            throw std::logic_error(std::string("campo de chave ausente: ") + nome + " " + fonte);
        a.chave.append(i);
    }
    return a;
}

} // namespace

int ArquivoSiapcLido::indice(const char *fonte) const
{
    // Several fields may share a source, as an amount and its sign field do, so the order in the
    // layout decides which one is returned.
    for (int i = 0; i < campos.size(); ++i)
        if (campos.at(i).fonte == fonte)
            return i;
    return -1;
}

const QList<ArquivoSiapcLido> &ArquivosSiapcLidos()
{
    static const QList<ArquivoSiapcLido> arquivos = [] {
        QList<ArquivoSiapcLido> a;
        // A file without a layout gets no fields and a width of 0. Its key list must then be empty
        // too, or descreve throws.
        for (const DefinicaoArquivoSiapc &d : ArquivosSiapc())
            a << descreve(d.nome, QString::fromUtf8(d.origem), d.layout ? d.layout().campos() : QList<CampoSiapc>(),
                          d.chave);
        return a;
    }();
    return arquivos;
}

const QList<DataSiapc> &DatasSiapc()
{
    using enum PeriodoData;
    // For a period that ends on 30 June 2024, AteFim takes a date of December 2023 while
    // NoExercicio refuses it; both refuse 1 July 2024.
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
        // The commas belong to the name: each string is the source of one layout field. A key made
        // of several fields is written as several strings, as {"ORGAO", "UNIDADE"} is for
        // UNIORCAM.TXT.
        const char *recurso = "VINGRUPO,VINCODIGO,FONTE";
        const char *codigoRecurso = "VINGRUPO,VINCODIGO,VINCODIGO";
        const char *ondeRecurso = "na tabela de recursos (vínculos) da contabilidade";
        // A row reads: rule, referring file and its fields, file referred to and its fields,
        // description, place of the value, then the optional condition. The two nullptr of
        // RECEITA.txt fill the places of the condition, so that the last value lands where it does
        // in the BAL_REC.txt row.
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
            // EMPENHO.txt and BAL_DESP.txt name these five fields alike, so one loop serves both
            // and adds ten references. A field renamed in only one of the layouts would need its
            // own row.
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
    // Two LIQUIDAC.txt records of one settlement, equal in the five identity fields and each of
    // 100.00, allow payments of 100.00, not 200.00. Records that differ in any of the five are
    // added up.
    static const QList<LimiteSiapc> limites = {
        {"pago-acima-liquidado", "PAGAMENT.txt", "ANO,NEMPG", "VALOR", "LIQUIDAC.txt", "ANO,NEMPG", "VAPAG",
         {"ANO,NEMPG", "NUMSUB", "DATAE", "VAPAG", "PRODU"}, "pago", "do empenho"},
    };
    return limites;
}

const QList<ComparacaoSiapc> &ComparacoesSiapc()
{
    static const QList<ComparacaoSiapc> comparacoes = {
        {"pago-acima-liquidado", "BAL_DESP.txt", "PAGO", "LIQUIDADO",
         "O valor pago na dotação (%1) passa do liquidado (%2).", "dos empenhos da dotação"},
    };
    return comparacoes;
}

const QList<EquilibrioSiapc> &EquilibriosSiapc()
{
    // Only the "A" records enter, because the synthetic ones repeat the amounts of the accounts
    // below them and would count the same entry again at each level.
    static const QList<EquilibrioSiapc> equilibrios = {
        {"balancete-desequilibrado", "BAL_VER.txt", "TIPO", "A", "DEBITO", "CREDITO"},
        {"balancete-desequilibrado", "BVER_ANT.txt", "TIPO", "A", "DEBITO", "CREDITO"},
    };
    return equilibrios;
}

const QList<DocumentoSiapc> &DocumentosSiapc()
{
    // The rule named here sets the severity: a creditor's number gives a warning, the entity's own
    // CNPJ an error. The last text reaches the finding only through a "%1" in the solution, which
    // "cpf-cnpj" has and "cpf-cnpj-credor" has not.
    static const QList<DocumentoSiapc> documentos = {
        {"CREDOR.TXT", "INSMF", "cpf-cnpj-credor", "no cadastro de credores (fornecedores) da contabilidade"},
        {"UNIORCAM.TXT", "CNPJ", "cpf-cnpj", "da entidade no cadastro de entidades da contabilidade"},
    };
    return documentos;
}

} // namespace verificacao
