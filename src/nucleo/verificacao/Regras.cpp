/*
 * Holds the checker's rule table and turns a rule's id into a finished finding. The first call of
 * Regras joins two sources into one lasting list: the rows written here and the accounting rules,
 * whose texts are converted and kept beside them. RegraDe searches that list by id. NovoAchado
 * takes the severity and the solution from the row it finds, fills in where the offending value is
 * kept and adds the caller's file, line, key and text. Other rule tables name these ids too, so an
 * id changes in both places or the lookup throws.
 */
#include "verificacao/Regras.h"

#include "verificacao/RegrasContabeis.h"

#include <cstring>
#include <stdexcept>

namespace verificacao {

namespace {
// One-letter names keep the severity column of the table narrow. The rows for a single file are
// errors except "cpf-cnpj-credor"; the cross-file rows, the database rows and the accounting rules
// are warnings.
constexpr Severidade E = Severidade::Erro;
constexpr Severidade A = Severidade::Aviso;
} // namespace

const QList<Regra> &Regras()
{
    // Each id is the key that callers pass to NovoAchado, so it has to be unique: RegraDe stops at
    // the first match and a second row of the same id would never be reached. A "%1" in a solution
    // is replaced by the place where the value is kept, and the sentence must also read well when
    // that place is empty.
    static const QList<Regra> regras = {
        // ---- Every file: what the court's program checks before it reads a record.
        {"arquivo-vazio", E, "Arquivo vazio",
         "Gere os arquivos de novo; um arquivo vindo de outro programa deve ser pedido de novo a quem o gerou."},
        {"remessa-vazia", E, "Nenhum arquivo da remessa",
         "Confira a pasta escolhida: os arquivos da remessa são gerados pela exportação, todos numa só pasta."},
        {"arquivo-faltante", E, "Arquivo da remessa ausente",
         "Gere todos os arquivos da remessa numa só exportação, na mesma pasta, e envie-os juntos."},
        {"arquivo-ilegivel", E, "Arquivo ilegível",
         "Confira as permissões da pasta e do arquivo (um arquivo da remessa é um arquivo comum, não um FIFO nem "
         "um dispositivo) e gere os arquivos de novo."},
        {"linha-longa", E, "Linha longa demais",
         "Nenhum leiaute do tribunal tem linhas desse tamanho: o arquivo não é da remessa ou foi corrompido. Gere "
         "os arquivos de novo."},
        {"cabecalho", E, "Cabeçalho",
         "O cabeçalho vem da entidade escolhida (CNPJ e nome no cadastro de entidades da contabilidade) e do "
         "período da exportação: corrija-os e gere os arquivos de novo."},
        {"cabecalho-divergente", E, "Cabeçalho diferente dos outros arquivos",
         "Os arquivos de uma remessa são da mesma entidade e do mesmo período: gere-os todos numa só "
         "exportação, numa pasta só deles."},
        {"finalizador", E, "Finalizador",
         "O arquivo foi cortado ou alterado depois de gerado: gere os arquivos de novo e não os edite."},
        {"contagem", E, "Contagem do cabeçalho",
         "O arquivo foi cortado ou alterado depois de gerado, ou um texto %1 tem quebra de linha: corrija e gere "
         "os arquivos de novo."},
        {"fim-de-linha", E, "Fim de linha",
         "As linhas terminam com CR LF: um texto %1 tem uma quebra de linha, ou o arquivo foi salvo por um editor. "
         "Retire a quebra de linha e gere os arquivos de novo."},
        {"codificacao", E, "Caractere fora do Windows-1252",
         "Um texto %1 tem um caractere que o Windows-1252 não tem: substitua-o e gere os arquivos de novo."},
        {"caractere-controle", E, "Caractere de controle",
         "Um texto %1 tem um caractere de controle (tabulação, quebra de linha...): retire-o e gere os arquivos "
         "de novo."},
        {"largura", E, "Largura do registro",
         "Cada registro tem a largura do leiaute: o arquivo foi alterado depois de gerado, ou um texto %1 tem "
         "quebra de linha. Corrija e gere os arquivos de novo."},
        {"campos", E, "Número de campos",
         "Um texto %1 contém \"|\" ou uma quebra de linha, que partem o registro: retire-os e gere os arquivos "
         "de novo."},
        {"numerico", E, "Campo numérico",
         "O campo tem só dígitos (e sinal, nos valores): corrija o valor %1 e gere os arquivos de novo."},
        {"sinal", E, "Sinal do valor", "O sinal é \"+\" ou \"-\": gere os arquivos de novo e não os edite."},
        {"data", E, "Data inválida", "Corrija a data %1 e gere os arquivos de novo."},
        {"data-periodo", E, "Data fora do período",
         "Corrija a data %1, ou gere os arquivos do exercício e do período a que ela pertence."},
        {"constante", E, "Campo de conteúdo fixo",
         "O campo tem o conteúdo que o leiaute fixa: gere os arquivos de novo e não os edite."},
        {"registro-inesperado", E, "Registro onde o leiaute não tem",
         "O leiaute deste arquivo não tem registros: gere os arquivos de novo."},
        {"soma-estouro", E, "Soma fora do limite",
         "Valores desse tamanho não vêm de uma contabilidade: o arquivo foi alterado ou corrompido. Gere os "
         "arquivos de novo."},
        {"cpf-cnpj", E, "CPF ou CNPJ inválido",
         "Corrija o CPF ou CNPJ %1 (só dígitos, com os dígitos verificadores certos) e gere os arquivos de novo."},
        {"cpf-cnpj-credor", A, "CPF ou CNPJ do credor",
         "Corrija o CPF ou CNPJ do credor no cadastro de credores (fornecedores) da contabilidade; o número de um "
         "credor estrangeiro pode ficar como está."},

        // ---- Between files: what files of one consistent accounting database hold.
        {"arquivo-ausente", A, "Arquivo ausente",
         "Gere todos os arquivos da remessa numa só exportação, na mesma pasta."},
        {"empenho-inexistente", A, "Empenho ausente do EMPENHO",
         "Confira o empenho na contabilidade (entidade, data, se é um reforço) e gere os arquivos de novo."},
        {"pago-acima-liquidado", A, "Pago acima do liquidado",
         "Confira as liquidações e os pagamentos %1 na contabilidade: cada pagamento tem a sua liquidação, "
         "lançada até a data dele."},
        {"codigo-sem-tabela", A, "Código fora da sua tabela", "Cadastre o código %1 e gere os arquivos de novo."},
        {"balancete-desequilibrado", A, "Balancete desequilibrado",
         "Confira os saldos mensais e os lançamentos do plano de contas do TCE na contabilidade: um lançamento "
         "sem a sua contrapartida desequilibra o balancete."},
        {"licitacao-inexistente", A, "Licitação ausente do LICITACAO",
         "Confira a data e a modalidade da licitação no cadastro de licitações e o fim do período da exportação."},
        {"contrato-inexistente", A, "Contrato ausente do CONTRATO",
         "Confira o contrato no cadastro de contratos (número, ano, licitação, data da assinatura)."},
        {"comissao-inexistente", A, "Comissão ausente do COMISSAO",
         "Confira a comissão no cadastro de comissões (data da designação e fim da vigência)."},
        {"pessoa-inexistente", A, "Pessoa ausente do PESSOAS",
         "Confira a pessoa no cadastro de credores (fornecedores): o CPF ou CNPJ e o número AUDESP devem ser o "
         "mesmo documento."},

        // ---- The database's relationships (before a run).
        {"unidade-sem-codigo-tce", A, "Unidade orçamentária sem código do TCE",
         "Informe o código do TCE da unidade na janela Relacionamento > Orgãos."},
        {"receita-sem-tipo-tce", A, "Receita sem unidade orçamentária do TCE",
         "Informe a unidade orçamentária da receita na janela Relacionamento > Unid. Orçam. p/ Receitas."},
        {"modelo-sem-classificacao", A, "Modelo de documento sem classificação",
         "Classifique o modelo na janela Relacionamento > %1."},
        {"material-sem-unidade-tce", A, "Material sem unidade de medida do TCE",
         "Informe a unidade de medida do TCE do material na janela Relacionamento > Unid. Medida."},
    };
    // The accounting rules (RegrasContabeis.cpp): warnings, their correction as the solution.
    static const QList<QByteArray> textos = [] {
        // Regra holds bare char pointers, so the UTF-8 bytes made from the titles and corrections
        // need an owner that outlives the rules. This static list is that owner; as a local of the
        // next block, its bytes would be gone once the block ended.
        QList<QByteArray> t;
        for (const RegraContabil &c : RegrasContabeis())
            t << c.titulo.toUtf8() << c.correcao.toUtf8();
        return t;
    }();
    // Copies the fixed rows and appends one warning per accounting rule, in the order of
    // RegrasContabeis. The texts lie in pairs, the title at 2 * i and the correction at 2 * i + 1:
    // rule 3 takes entries 6 and 7. Both loops must therefore walk the same list in the same
    // order.
    static const QList<Regra> todas = [] {
        QList<Regra> t = regras;
        for (int i = 0; i < RegrasContabeis().size(); ++i)
            t.append({RegrasContabeis().at(i).id.constData(), A, textos.at(2 * i).constData(),
                      textos.at(2 * i + 1).constData()});
        return t;
    }();
    // The three statics are built in the order written, each from the one before, and only on the
    // first call. Later calls return the same list, so references to its rows stay valid.
    return todas;
}

const Regra &RegraDe(const char *id)
{
    // Compares the characters, not the pointers, since the same id written in two sources need not
    // share one address. The search is linear, which suits a call made once per finding.
    for (const Regra &r : Regras())
        if (std::strcmp(r.id, id) == 0)
            return r;
    throw std::logic_error(std::string("regra desconhecida: ") + id);
}

// Throws through RegraDe when the id is unknown, before a finding is built. The caller gives no
// severity: it comes from the rule's row, so two findings of one rule cannot differ in it.
Achado NovoAchado(const char *regra, const QString &arquivo, qint64 linha, const QString &chave,
                  const QString &texto, const QString &onde)
{
    const Regra &r = RegraDe(regra);
    QString solucao = QString::fromUtf8(r.solucao);
    // QString::arg prints a warning at run time when the text has no place marker, so solutions
    // without "%1" skip it and `onde` is then left unused.
    if (solucao.contains(QLatin1String("%1")))
        solucao = solucao.arg(onde);
    // An empty `onde` leaves two blanks where "%1" stood: "um texto %1 tem" becomes "um texto
    // tem", and simplified() brings it back to "um texto tem".
    return {r.severidade, QString::fromLatin1(r.id), arquivo, linha, chave, texto, solucao.simplified()};
}

} // namespace verificacao
