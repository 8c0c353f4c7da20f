// The registers of procurement in the demo: the catalogue of materials and services, the
// commissions and their members, and the document models (some classified for the court,
// some not).
#include "demo/ComprasDemo.h"
#include "demo/NomesDemo.h"

namespace demo {

// Builds the table on the first call and hands out the same list from then on, so references to
// its groups and items stay valid. Positions matter: kGrupoServicos, kGrupoObras and
// kGrupoAlienacao point at the last three groups by index (10, 11, 12), and material codes are
// made from the group's position. A group inserted before them moves both, so new ones belong at
// the end.
const QList<GrupoCatalogo> &catalogo()
{
    // Each item gives its name, its own unit, the court's unit and the lowest and highest unit
    // price. The two units may differ: a tablet is "CP" here and "UN" for the court. Names are
    // read as UTF-8, but units as Latin-1, so units must stay plain ASCII.
    static const QList<GrupoCatalogo> grupos = {
        {"Material de Expediente", "Papelaria", "339030", "16", 'M',
         {{"PAPEL SULFITE A4 75G/M² - RESMA COM 500 FOLHAS", "RESMA", "RESMA", 18, 32},
          {"CANETA ESFEROGRÁFICA AZUL - CAIXA COM 50", "CX", "CX", 35, 70},
          {"LÁPIS PRETO Nº 2 - CAIXA COM 144", "CX", "CX", 60, 120},
          {"GRAMPEADOR DE MESA PARA 25 FOLHAS", "UN", "UN", 15, 45},
          {"PASTA SUSPENSA MARMORIZADA", "UN", "UN", 1.5, 4},
          {"TONER PARA IMPRESSORA LASER MONOCROMÁTICA", "UN", "UN", 90, 380},
          {"ENVELOPE PARDO TAMANHO A4 - PACOTE COM 100", "PCT", "PCT", 40, 85},
          {"CLIPE NIQUELADO 2/0 - CAIXA COM 100", "CX", "CX", 3, 8}}},
        {"Gêneros Alimentícios", "Comercial de Alimentos", "339030", "07", 'M',
         {{"ARROZ AGULHINHA TIPO 1", "KG", "KG", 4.5, 7.5},
          {"FEIJÃO PRETO TIPO 1", "KG", "KG", 6, 11},
          {"LEITE INTEGRAL UHT", "L", "L", 4, 6.5},
          {"CARNE BOVINA MOÍDA DE PRIMEIRA", "KG", "KG", 28, 45},
          {"AÇÚCAR CRISTAL", "KG", "KG", 3.5, 6},
          {"ÓLEO DE SOJA REFINADO 900ML", "UN", "UN", 6, 10},
          {"MAÇÃ GALA", "KG", "KG", 7, 12},
          {"PÃO FRANCÊS", "KG", "KG", 12, 19},
          {"BANANA CATURRA", "KG", "KG", 3.5, 6.5},
          {"IOGURTE NATURAL INTEGRAL", "L", "L", 8, 14}}},
        {"Medicamentos", "Distribuidora de Medicamentos", "339030", "09", 'M',
         {{"DIPIRONA SÓDICA 500MG - COMPRIMIDO", "CP", "UN", 0.06, 0.25},
          {"PARACETAMOL 750MG - COMPRIMIDO", "CP", "UN", 0.08, 0.3},
          {"AMOXICILINA 500MG - CÁPSULA", "CAP", "UN", 0.2, 0.6},
          {"LOSARTANA POTÁSSICA 50MG - COMPRIMIDO", "CP", "UN", 0.05, 0.2},
          {"OMEPRAZOL 20MG - CÁPSULA", "CAP", "UN", 0.07, 0.25},
          {"SORO FISIOLÓGICO 0,9% 500ML", "FR", "FR", 3, 7},
          {"INSULINA HUMANA NPH 100UI/ML - FRASCO 10ML", "FR", "FR", 18, 40},
          {"CLORIDRATO DE METFORMINA 850MG - COMPRIMIDO", "CP", "UN", 0.05, 0.18}}},
        {"Material de Limpeza", "Papelaria", "339030", "22", 'M',
         {{"ÁGUA SANITÁRIA 1 LITRO", "UN", "UN", 2.5, 5},
          {"DETERGENTE NEUTRO 500ML", "UN", "UN", 1.8, 3.5},
          {"SABÃO EM PÓ 1KG", "KG", "KG", 8, 16},
          {"PAPEL HIGIÊNICO FOLHA DUPLA - PACOTE COM 12", "PCT", "PCT", 12, 26},
          {"DESINFETANTE 5 LITROS", "GL", "UN", 14, 30},
          {"SACO PARA LIXO 100 LITROS - PACOTE COM 100", "PCT", "PCT", 30, 60}}},
        {"Material de Construção", "Materiais de Construção", "339030", "24", 'M',
         {{"CIMENTO", "SC", "SC", 32, 48},
          {"AREIA MÉDIA LAVADA", "M3", "M3", 90, 160},
          {"BRITA Nº 1", "M3", "M3", 110, 190},
          {"TIJOLO MACIÇO COMUM", "UN", "UN", 0.6, 1.2},
          {"TUBO DE PVC PARA ESGOTO 100MM - BARRA 6M", "BR", "UN", 45, 90},
          {"TINTA ACRÍLICA BRANCA 18 LITROS", "LT", "UN", 220, 420},
          {"CONCRETO ASFÁLTICO USINADO A QUENTE - CBUQ", "T", "T", 380, 620}}},
        {"Combustíveis e Lubrificantes", "Posto de Combustíveis", "339030", "01", 'M',
         {{"ÓLEO DIESEL S10", "L", "L", 5.6, 6.9},
          {"GASOLINA COMUM", "L", "L", 5.8, 7.1},
          {"ETANOL HIDRATADO", "L", "L", 3.9, 5.2},
          {"ÓLEO LUBRIFICANTE 15W40", "L", "L", 18, 32}}},
        {"Peças para Veículos", "Auto Peças", "339030", "39", 'M',
         {{"PNEU 275/80 R22,5", "UN", "UN", 1800, 2900},
          {"BATERIA AUTOMOTIVA 150AH", "UN", "UN", 700, 1300},
          {"FILTRO DE ÓLEO PARA MOTOR DIESEL", "UN", "UN", 40, 110},
          {"JOGO DE PASTILHAS DE FREIO", "JG", "UN", 120, 340}}},
        {"Mobiliário e Equipamentos", "Móveis e Equipamentos", "449052", "42", 'M',
         {{"CADEIRA GIRATÓRIA COM BRAÇOS", "UN", "UN", 380, 900},
          {"MESA DE ESCRITÓRIO EM L", "UN", "UN", 650, 1500},
          {"ARMÁRIO DE AÇO COM 2 PORTAS", "UN", "UN", 800, 1600},
          {"CONDICIONADOR DE AR SPLIT 12.000 BTUS", "UN", "UN", 2100, 3600}}},
        {"Equipamentos de Informática", "Informática", "449052", "35", 'M',
         {{"MICROCOMPUTADOR DESKTOP", "UN", "UN", 3200, 5800},
          {"NOTEBOOK 14 POLEGADAS", "UN", "UN", 3800, 6900},
          {"IMPRESSORA MULTIFUNCIONAL LASER", "UN", "UN", 1800, 4200},
          {"NOBREAK 1,5 KVA", "UN", "UN", 700, 1400},
          {"PROJETOR MULTIMÍDIA", "UN", "UN", 2500, 4800}}},
        {"Veículos e Máquinas", "Auto Peças", "449052", "52", 'M',
         {{"ÔNIBUS ESCOLAR COM 44 LUGARES", "UN", "UN", 520000, 780000},
          {"CAMINHONETE CABINE DUPLA 4X4", "UN", "UN", 230000, 320000},
          {"RETROESCAVADEIRA", "UN", "UN", 420000, 560000},
          {"AMBULÂNCIA TIPO A - SIMPLES REMOÇÃO", "UN", "UN", 190000, 280000}}},
        {"Serviços", "Serviços de Limpeza", "339039", "79", 'S',
         {{"SERVIÇO DE LIMPEZA E CONSERVAÇÃO PREDIAL", "MES", "MES", 18000, 42000},
          {"SERVIÇO DE MANUTENÇÃO DE MÁQUINAS PESADAS", "H", "H", 120, 260},
          {"SERVIÇO DE TRANSPORTE ESCOLAR - ROTA RURAL", "KM", "KM", 4, 9},
          {"EXAMES LABORATORIAIS DE ANÁLISES CLÍNICAS", "UN", "UN", 8, 60},
          {"SERVIÇOS GRÁFICOS - IMPRESSÃO DE CARNÊS DE IPTU", "UN", "UN", 0.3, 0.9},
          {"CONSULTORIA EM GESTÃO TRIBUTÁRIA", "H", "H", 180, 420},
          {"LOCAÇÃO DE SISTEMA INFORMATIZADO DE GESTÃO PÚBLICA", "MES", "MES", 9000, 26000}}},
        {"Obras e Serviços de Engenharia", "Construtora", "449051", "91", 'S',
         {{"PAVIMENTAÇÃO ASFÁLTICA EM CBUQ, INCLUSIVE BASE E SUB-BASE", "M2", "M2", 95, 170},
          {"DRENAGEM PLUVIAL COM TUBOS DE CONCRETO 600MM", "M", "M", 420, 780},
          {"CONSTRUÇÃO DE UNIDADE BÁSICA DE SAÚDE - PADRÃO MINISTÉRIO DA SAÚDE", "SV", "UN", 900000, 1600000},
          {"AMPLIAÇÃO DE ESCOLA MUNICIPAL DE ENSINO FUNDAMENTAL", "M2", "M2", 2600, 4200},
          {"RECUPERAÇÃO DE PONTE EM CONCRETO ARMADO", "SV", "UN", 250000, 620000},
          {"MEIO-FIO DE CONCRETO PRÉ-MOLDADO, ASSENTADO", "M", "M", 45, 80}}},
        {"Bens Inservíveis para Alienação", "", "", "", 'M',
         {{"VEÍCULO VW GOL 1.0 ANO 2012 - NO ESTADO", "UN", "UN", 9000, 18000},
          {"CAMINHÃO BASCULANTE FORD CARGO ANO 2008 - NO ESTADO", "UN", "UN", 45000, 80000},
          {"LOTE DE SUCATA DE MÓVEIS E EQUIPAMENTOS", "LT", "UN", 800, 3500}}},
    };
    return grupos;
}

namespace {
// The document models: the court's classification is phase.event.document.
struct ModeloDocumento {
    int codigo;
    // A nullptr in controle or classificacao is stored as a database null; any other literal goes
    // in as text.
    const char *titulo, *controle, *classificacao;
};
const ModeloDocumento kModelos[] = {
    {1, "Edital de Licitação", "LICITACAO", "EPU.PUE.EDI"},
    {2, "Termo de Referência", nullptr, "INT.PUB.PBT"},
    {3, "Ata de Abertura e Julgamento das Propostas", "", "HAP.PUB.AHP"},
    {4, "Parecer Jurídico", "LICITACAO", nullptr},
    {5, "Termo de Homologação e Adjudicação", "LICITACAO", "ADH.PUB.HOM"},
    {6, "Contrato Administrativo", "CONTRATO", "XXX.PUC.CTR"},
    {7, "Termo Aditivo ao Contrato", "CONTRATO", "XXX.TAD.TAD"},
    {8, "Termo de Apostilamento", "CONTRATO", "XXX.APO.APO"},
    {9, "Ordem de Fornecimento", "CONTRATO", nullptr},
    {10, "Ofício de Encaminhamento", "PROTOCOLO", "EPU.PUB.OUT"},
};
} // namespace

// ---- The catalogue: the base items of each group, then variants as the scale asks.
void GeradorDemo::geraCatalogo(Compras &c)
{
    // Goes through the base items over and over until the wanted number of materials exists,
    // writing each to CADEST and keeping it in `c` for the tenders. Nothing here is drawn at
    // random, so the catalogue depends only on the volume asked for.
    const QList<GrupoCatalogo> &grupos = catalogo();
    QList<MaterialCatalogo> &materiais = c.materiais;
    QList<QList<int>> &materiaisDoGrupo = c.materiaisDoGrupo;
    // One empty list per group, so that it can be indexed by group at once. The lists hold
    // positions in `materiais`, not copies.
    materiaisDoGrupo = QList<QList<int>>(grupos.size());
    // The columns are matched by position with the values given to cadest below: change the two
    // together.
    Insercao cadest(*this, QStringLiteral("CADEST"), QStringLiteral("CADPRO, DISC1, UNID1, UNIDTCE, TIPOPRO"));
    const char *const variantes[] = {"", " - EMBALAGEM ECONÔMICA", " - MARCA DE REFERÊNCIA", " - LINHA PROFISSIONAL",
                                     " - TAMANHO GRANDE", " - TAMANHO PEQUENO", " - REFIL", " - KIT COM 3 UNIDADES",
                                     " - COR AZUL", " - COR PRETA"};
    QList<int> sequencia(grupos.size(), 0);
    int total = 0;
    for (const GrupoCatalogo &g : grupos)
        total += int(g.itens.size());
    // The table has 76 base items and each is written at least once, whatever the scale: a volume
    // of 50 still gives 76 materials, and 200 gives 200.
    const int alvo = qMax(total, m_volume.materiais);
    for (int k = 0; k < alvo; ++k) {
        // walk the groups and their items in turn, a new variant on each round
        int resto = k % total, g = 0;
        // Turns a running number into group and item by taking off the size of each group passed.
        // For k = 20: 20 - 8 = 12, then 12 - 10 = 2, which is item 2 of group 2, the amoxicillin.
        // It ends inside the list because resto starts below the total.
        while (resto >= grupos.at(g).itens.size()) {
            resto -= int(grupos.at(g).itens.size());
            ++g;
        }
        // The round: 0 for the first 76 materials, which keep their plain names, then 1 for k = 76
        // to 151, with the first variant added, and so on.
        const int volta = k / total;
        const ItemCatalogo &it = grupos.at(g).itens.at(resto);
        QString nome = QString::fromUtf8(it.nome) + QString::fromUtf8(variantes[volta % 10]);
        // After ten rounds the variants start again, and the model number keeps the names
        // distinct: rounds 10 to 19 are MODELO 2, rounds 20 to 29 MODELO 3.
        if (volta >= 10)
            nome += QStringLiteral(" - MODELO %1").arg(volta / 10 + 1);
        // Group counted from 1, then a sequence of its own in each group: k = 0 is 001.0001 and k
        // = 20 is 003.0003. The first group has 8 items, so its second round starts at k = 76 with
        // 001.0009.
        const QString codigo = QStringLiteral("%1.%2").arg(g + 1, 3, 10, QLatin1Char('0')).arg(++sequencia[g], 4, 10,
                                                                                                QLatin1Char('0'));
        // A few materials still wait for their court unit (the units window relates them).
        const QVariant unidadeTce = (k % 23 == 22) ? Nulo() : QVariant(QString::fromLatin1(it.unidadeTce));
        // The null court units fall on k = 22, 45, 68 and so on. As 23 and 76 have no common
        // factor, each round leaves out different items.
        cadest({codigo, nome, QString::fromLatin1(it.unidade), unidadeTce, QString(QLatin1Char(grupos.at(g).tipo))});
        // The size before the append is the position the next line fills; with the two lines
        // swapped, each index would be one too high.
        materiaisDoGrupo[g].append(int(materiais.size()));
        // `resto` is the base item's position in its group, so variants of one item share it,
        // along with the price range. Only the code tells them apart.
        materiais.append({codigo, g, resto, it.minimo, it.maximo});
    }
}

// ---- Commissions and their members.
void GeradorDemo::geraComissoes(Aleatorio &r)
{
    // Writes five fixed commissions with dates relative to the demo's year, and their members. The
    // creditors' register must be filled beforehand, since nearly all the members are taken from
    // it.
    const int ano = m_ano;
    Insercao comissao(*this, QStringLiteral("COMISSAO"),
                      QStringLiteral("CODCOMISS, DATA, TIPO, DT_INI_PI, DT_FIM_PI, PORTARIA, DESCRICAO"));
    Insercao membros(*this, QStringLiteral("MEMBROS"), QStringLiteral("CODCOMISS, CPF, NOME, CARGO, CARGOTP"));
    struct Comissao {
        int codigo;
        QDate data, inicio, fim;
        const char *tipo, *descricao;
        // One member is written for each entry, in this order, so the list also sets the
        // commission's size.
        QStringList cargos;
    };
    // The terms differ on purpose of the data: one runs into June of the next year, one starts in
    // March, one has no end date, and the last lies wholly in the year before.
    const QList<Comissao> comissoes = {
        {1, QDate(ano, 1, 5), QDate(ano, 1, 5), QDate(ano, 12, 31), "P", "Comissão Permanente de Licitações",
         {QStringLiteral("Presidente"), QStringLiteral("Membro"), QStringLiteral("Secretario"), QStringLiteral("Membro")}},
        {2, QDate(ano, 1, 5), QDate(ano, 1, 5), QDate(ano + 1, 6, 30), "P", "Pregoeiro e Equipe de Apoio",
         {QStringLiteral("Pregoeiro"), QStringLiteral("Equipe de Apoio"), QStringLiteral("Equipe de Apoio")}},
        {3, QDate(ano, 3, 2), QDate(ano, 3, 2), QDate(ano, 12, 31), "E", "Comissão Especial de Licitação de Obras",
         {QStringLiteral("Presidente"), QStringLiteral("Membro"), QStringLiteral("Servidor Designado"),
          QStringLiteral("Assessor Técnico")}},
        {4, QDate(ano, 2, 10), QDate(ano, 2, 10), QDate(), "L", "Comissão de Leilão de Bens Inservíveis",
         {QStringLiteral("Leiloeiro"), QStringLiteral("Membro")}},
        {5, QDate(ano - 1, 1, 4), QDate(ano - 1, 1, 4), QDate(ano - 1, 12, 31), "P",
         "Comissão Permanente de Licitações (exercício anterior)", {QStringLiteral("Presidente"), QStringLiteral("Membro")}},
    };
    // The last entry is an empty string, which becomes a null CARGOTP below.
    const QStringList tiposCargo = {QStringLiteral("Servidor Efetivo"), QStringLiteral("Cargo Comissão"),
                                    QStringLiteral("Agente Político"), QStringLiteral("Emprego Temporário"),
                                    QStringLiteral("Outra"), QString()};
    // Incremented before use, so the first commission gets 11 and the fifth 15. The year beside it
    // is that of the commission's own date: 15 goes with the year before.
    int portaria = 10;
    int membro = 0;
    for (const Comissao &c : comissoes) {
        // The commission's row goes in before its members, which refer to it by CODCOMISS. An
        // invalid end date, as commission 4 has, is stored as null.
        comissao({c.codigo, c.data, QString::fromLatin1(c.tipo), c.inicio, c.fim.isValid() ? QVariant(c.fim) : Nulo(),
                  QStringLiteral("%1/%2").arg(++portaria).arg(c.data.year()), QString::fromUtf8(c.descricao)});
        for (int k = 0; k < c.cargos.size(); ++k) {
            QString cpf, nome;
            // Only the last member of commission 3, the technical adviser, is made up here.
            if (c.codigo == 3 && k == c.cargos.size() - 1) {
                // An engineer of the state's staff: not in the creditors' register.
                cpf = Cpf(r);
                // This and the Cpf call above both take the generator `r`, so their order is part
                // of what makes a seed repeatable.
                nome = NomePessoa(r);
            } else {
                // Steps through the people seven at a time, to avoid picking neighbours in the
                // register: with 10 people the positions are 0, 7, 4, 1 and so on. m_pessoas holds
                // positions in m_credores and must not be empty, as its size is the divisor.
                // `membro` advances only here, so the adviser above uses up no place.
                const Credor &p = m_credores.at(m_pessoas.at((membro++ * 7) % m_pessoas.size()));
                cpf = p.documento;
                nome = p.nome;
            }
            // Starting from the commission's number varies the types between commissions:
            // commission 3 takes entries 3, 4, 5 and 0, so its third member has the empty one and
            // gets a null type.
            const QString tipo = tiposCargo.at((c.codigo + k) % tiposCargo.size());
            membros({c.codigo, cpf, nome, c.cargos.at(k), tipo.isEmpty() ? Nulo() : QVariant(tipo)});
        }
    }
}

// ---- Document models.
void GeradorDemo::geraModelosDocumento()
{
    // Writes one row per entry of kModelos, with a minimal RTF header made from the town's name
    // and the title. The title is decoded from UTF-8 before toUpper, so accented letters are
    // raised too. The two-argument arg() fills both places in one pass, so a percent sign in the
    // town's name would not be taken for a placeholder.
    Insercao modelo(*this, QStringLiteral("MODELO_RTF"),
                    QStringLiteral("CODIGO, TITULO, CABECALHO, LISTAR, SISTEMA, CODSISTEMA, CONTROLE, CLASSIFICACAO_TCE"));
    for (const ModeloDocumento &m : kModelos)
        modelo({m.codigo, QString::fromUtf8(m.titulo),
                QStringLiteral("{\\rtf1\\ansi PREFEITURA MUNICIPAL DE %1 - %2}")
                    .arg(Municipio::nomeMaiusculo(), QString::fromUtf8(m.titulo).toUpper()),
                QStringLiteral("S"), QStringLiteral("COMPRAS"), 1,
                m.controle ? QVariant(QString::fromLatin1(m.controle)) : Nulo(),
                m.classificacao ? QVariant(QString::fromLatin1(m.classificacao)) : Nulo()});
}
} // namespace demo
