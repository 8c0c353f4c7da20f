// The procurement of the demo year: a catalogue of materials and services; tenders of
// every modality and judgement type (electronic and in-person auctions, invitations,
// price takings, competitions, waivers, unenforceability, auctions of goods, contests,
// public calls, works), with sessions, status screens, items, lots, quotations, bidders
// and proposals; commissions and their members; publications; document models (some
// classified for the court, some not) and the documents issued from them; contracts with
// their allocations, amendments, endorsements and items.
#include "demo/GeradorDemo.h"
#include "demo/NomesDemo.h"

#include <QDateTime>
#include <QSet>

namespace demo {

namespace {
struct ItemCatalogo {
    const char *nome, *unidade, *unidadeTce;
    double minimo, maximo; // unit price
};
struct GrupoCatalogo {
    const char *nome, *ramo, *elemento, *desdobro;
    char tipo; // 'M' material, 'S' service
    QList<ItemCatalogo> itens;
};
const QList<GrupoCatalogo> &catalogo()
{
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

// Groups of the catalogue the tender types refer to.
constexpr int kGrupoServicos = 10, kGrupoObras = 11, kGrupoAlienacao = 12;

enum Julgamento { SemLotes, PorLotes, PorItem }; // branches of the court's item base

struct TipoLicitacao {
    const char *modlic;      // the product's modality code
    const char *discr7;      // judgement, or null
    int grupo;               // group of the catalogue
    Julgamento julgamento;
    bool obra;
    const char *chamada;     // public call number, or null
    bool registroPreco;
    const char *telaFinal;   // last screen of the status rows, or null
    char comp;               // situation
    bool semSessao;          // still in its internal phase
    double peso;             // share of the items
};
const TipoLicitacao kTipos[] = {
    {"PE01", "MENOR PREÇO POR ITEM", 0, PorItem, false, nullptr, true, "I_ENCERRAMENTO", '3', false, 3},
    {"PE01", "MENOR PREÇO GLOBAL POR LOTE", 1, PorLotes, false, nullptr, false, "I_ENCERRAMENTO", '3', false, 3},
    {"PP01", "MENOR PREÇO POR ITEM", 2, PorItem, false, nullptr, true, "H_ADJUDICACAO", '3', false, 3},
    {"PE01", "MENOR PREÇO GLOBAL", 3, SemLotes, false, nullptr, false, "I_ENCERRAMENTO", '3', false, 2},
    {"CCO2", "MENOR PREÇO GLOBAL", 0, SemLotes, false, nullptr, false, "I_ENCERRAMENTO", '3', false, 1},
    {"CCO5", "MENOR PREÇO GLOBAL", kGrupoObras, SemLotes, true, nullptr, false, nullptr, '3', false, 0.5},
    {"TOM3", "MENOR PREÇO POR ITEM", 8, PorItem, false, nullptr, false, "G_HABILITACAO", '2', false, 1},
    {"TOM6", "MENOR PREÇO GLOBAL", kGrupoObras, SemLotes, true, nullptr, false, "I_ENCERRAMENTO", '3', false, 0.5},
    {"CON4", "TECNICA E PRECO", kGrupoServicos, PorItem, false, nullptr, false, "I_ENCERRAMENTO", '3', false, 1},
    {"CON7", "MENOR PREÇO GLOBAL", kGrupoObras, SemLotes, true, nullptr, false, "I_ENCERRAMENTO", '3', false, 0.5},
    {"IN01", "MENOR PREÇO POR ITEM", kGrupoServicos, PorItem, false, nullptr, false, "I_ENCERRAMENTO", '3', false, 0.5},
    {"INE9", nullptr, kGrupoServicos, PorItem, false, nullptr, false, "I_ENCERRAMENTO", '3', false, 0.5},
    {"DI01", "MENOR PREÇO POR ITEM", 4, PorItem, false, nullptr, false, "I_ENCERRAMENTO", '3', false, 1},
    {"DI02", "MENOR PREÇO GLOBAL", 6, SemLotes, false, nullptr, false, "I_ENCERRAMENTO", '3', false, 0.5},
    {"DIS1", nullptr, 5, PorItem, false, nullptr, false, "E_LANCE", '1', false, 1},
    {"DIS8", "MAIOR DESCONTO", 6, PorItem, false, nullptr, false, "I_ENCERRAMENTO", '3', false, 1},
    {"LEIL", "MAIOR LANCE", kGrupoAlienacao, PorItem, false, nullptr, false, "I_ENCERRAMENTO", '3', false, 0.3},
    {"LE10", "MAIOR LANCE", kGrupoAlienacao, PorItem, false, nullptr, false, "C_PROPOSTA", '0', false, 0.3},
    {"CS01", "MELHOR TECNICA", kGrupoServicos, PorItem, false, nullptr, false, nullptr, '5', false, 0.3},
    {"OU10", "MENOR PREÇO POR ITEM", 0, PorItem, false, nullptr, false, "B_PROPONENTE", '0', false, 0.5},
    {"DI01", "MENOR PREÇO POR ITEM", 1, PorItem, false, "001/%1", false, "I_ENCERRAMENTO", '3', false, 1},
    {"pe01", "MENOR ACRESCIMO", 9, PorItem, false, nullptr, false, "D_CLASS_PROPOSTA", '2', false, 1},
    {"PE01", "MAIOR DESCONTO", 2, PorLotes, false, nullptr, true, "F_SITUACAO", '4', false, 2},
    {"PE01", "MENOR PREÇO POR ITEM", 7, PorItem, false, nullptr, false, nullptr, '0', true, 0.5},
};

QString textoModalidade(const QString &modlic)
{
    const QString m = modlic.toUpper();
    if (m == QLatin1String("PE01"))
        return QStringLiteral("PREGÃO ELETRÔNICO");
    if (m == QLatin1String("PP01"))
        return QStringLiteral("PREGÃO PRESENCIAL");
    if (m.startsWith(QLatin1String("CCO")))
        return QStringLiteral("CONVITE");
    if (m.startsWith(QLatin1String("TOM")))
        return QStringLiteral("TOMADA DE PREÇOS");
    if (m.startsWith(QLatin1String("CON")))
        return QStringLiteral("CONCORRÊNCIA");
    if (m.startsWith(QLatin1String("IN")))
        return QStringLiteral("INEXIGIBILIDADE");
    if (m.startsWith(QLatin1String("DI")))
        return QStringLiteral("DISPENSA DE LICITAÇÃO");
    if (m.startsWith(QLatin1String("LE")))
        return QStringLiteral("LEILÃO");
    if (m == QLatin1String("CS01"))
        return QStringLiteral("CONCURSO");
    return QStringLiteral("OUTROS");
}

// The document models: the court's classification is phase.event.document.
struct ModeloDocumento {
    int codigo;
    const char *titulo, *controle, *classificacao;
};
const ModeloDocumento kModelos[] = {
    {1, "Edital de Licitação", "LICITACAO", "ABE.PUB.EDT"},
    {2, "Termo de Referência", nullptr, "INT.ELA.TRF"},
    {3, "Ata de Abertura e Julgamento das Propostas", "", "JUL.RES.ATA"},
    {4, "Parecer Jurídico", "LICITACAO", nullptr},
    {5, "Termo de Homologação e Adjudicação", "LICITACAO", "HOM.HOM.THA"},
    {6, "Contrato Administrativo", "CONTRATO", "EXE.ASS.CTR"},
    {7, "Termo Aditivo ao Contrato", "CONTRATO", "EXE.ADT.TAD"},
    {8, "Termo de Apostilamento", "CONTRATO", "EXE.APO.TAP"},
    {9, "Ordem de Fornecimento", "CONTRATO", nullptr},
    {10, "Ofício de Encaminhamento", "PROTOCOLO", "ABE.PUB.OFI"},
};

const char *const kVeiculos[] = {"Diário Oficial do Estado", "Diário Oficial da União", "Diário Oficial do Município",
                                 "Jornal de Grande Circulação", "Jornal Regional", "Quadro de Aviso",
                                 "Site Oficial do Município"};
} // namespace

void GeradorDemo::geraLicitacoes()
{
    Aleatorio r(sementeMovimento(), "licitacoes");
    const QList<GrupoCatalogo> &grupos = catalogo();
    const int ano = m_ano;
    const QString aa = QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0'));

    // ---- The catalogue: the base items of each group, then variants as the scale asks.
    struct Material {
        QString codigo;
        int grupo, item;
        double minimo, maximo;
    };
    QList<Material> materiais;
    QList<QList<int>> materiaisDoGrupo(grupos.size());
    {
        Insercao cadest(*this, QStringLiteral("CADEST"), QStringLiteral("CADPRO, DISC1, UNID1, UNIDTCE, TIPOPRO"));
        const char *const variantes[] = {"", " - EMBALAGEM ECONÔMICA", " - MARCA DE REFERÊNCIA", " - LINHA PROFISSIONAL",
                                         " - TAMANHO GRANDE", " - TAMANHO PEQUENO", " - REFIL", " - KIT COM 3 UNIDADES",
                                         " - COR AZUL", " - COR PRETA"};
        QList<int> sequencia(grupos.size(), 0);
        int total = 0;
        for (const GrupoCatalogo &g : grupos)
            total += int(g.itens.size());
        const int alvo = qMax(total, m_volume.materiais);
        for (int k = 0; k < alvo; ++k) {
            // walk the groups and their items in turn, a new variant on each round
            int resto = k % total, g = 0;
            while (resto >= grupos.at(g).itens.size()) {
                resto -= int(grupos.at(g).itens.size());
                ++g;
            }
            const int volta = k / total;
            const ItemCatalogo &it = grupos.at(g).itens.at(resto);
            QString nome = QString::fromUtf8(it.nome) + QString::fromUtf8(variantes[volta % 10]);
            if (volta >= 10)
                nome += QStringLiteral(" - MODELO %1").arg(volta / 10 + 1);
            const QString codigo = QStringLiteral("%1.%2").arg(g + 1, 3, 10, QLatin1Char('0')).arg(++sequencia[g], 4, 10,
                                                                                                    QLatin1Char('0'));
            // A few materials still wait for their court unit (the units window relates them).
            const QVariant unidadeTce = (k % 23 == 22) ? Nulo() : QVariant(QString::fromLatin1(it.unidadeTce));
            cadest({codigo, nome, QString::fromLatin1(it.unidade), unidadeTce, QString(QLatin1Char(grupos.at(g).tipo))});
            materiaisDoGrupo[g].append(int(materiais.size()));
            materiais.append({codigo, g, resto, it.minimo, it.maximo});
        }
    }

    // ---- Commissions and their members.
    Insercao comissao(*this, QStringLiteral("COMISSAO"),
                      QStringLiteral("CODCOMISS, DATA, TIPO, DT_INI_PI, DT_FIM_PI, PORTARIA, DESCRICAO"));
    Insercao membros(*this, QStringLiteral("MEMBROS"), QStringLiteral("CODCOMISS, CPF, NOME, CARGO, CARGOTP"));
    struct Comissao {
        int codigo;
        QDate data, inicio, fim;
        const char *tipo, *descricao;
        QStringList cargos;
    };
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
    const QStringList tiposCargo = {QStringLiteral("Servidor Efetivo"), QStringLiteral("Cargo Comissão"),
                                    QStringLiteral("Agente Político"), QStringLiteral("Emprego Temporário"),
                                    QStringLiteral("Outra"), QString()};
    int portaria = 10;
    int membro = 0;
    for (const Comissao &c : comissoes) {
        comissao({c.codigo, c.data, QString::fromLatin1(c.tipo), c.inicio, c.fim.isValid() ? QVariant(c.fim) : Nulo(),
                  QStringLiteral("%1/%2").arg(++portaria).arg(c.data.year()), QString::fromUtf8(c.descricao)});
        for (int k = 0; k < c.cargos.size(); ++k) {
            QString cpf, nome;
            if (c.codigo == 3 && k == c.cargos.size() - 1) {
                // An engineer of the state's staff: not in the creditors' register.
                cpf = Cpf(r);
                nome = NomePessoa(r);
            } else {
                const Credor &p = m_credores.at(m_pessoas.at((membro++ * 7) % m_pessoas.size()));
                cpf = p.documento;
                nome = p.nome;
            }
            const QString tipo = tiposCargo.at((c.codigo + k) % tiposCargo.size());
            membros({c.codigo, cpf, nome, c.cargos.at(k), tipo.isEmpty() ? Nulo() : QVariant(tipo)});
        }
    }

    // ---- Document models.
    Insercao modelo(*this, QStringLiteral("MODELO_RTF"),
                    QStringLiteral("CODIGO, TITULO, CABECALHO, LISTAR, SISTEMA, CODSISTEMA, CONTROLE, CLASSIFICACAO_TCE"));
    for (const ModeloDocumento &m : kModelos)
        modelo({m.codigo, QString::fromUtf8(m.titulo),
                QStringLiteral("{\\rtf1\\ansi PREFEITURA MUNICIPAL DE %1 - %2}")
                    .arg(Municipio::nomeMaiusculo(), QString::fromUtf8(m.titulo).toUpper()),
                QStringLiteral("S"), QStringLiteral("COMPRAS"), 1,
                m.controle ? QVariant(QString::fromLatin1(m.controle)) : Nulo(),
                m.classificacao ? QVariant(QString::fromLatin1(m.classificacao)) : Nulo()});

    // ---- The tenders.
    Insercao cadlic(*this, QStringLiteral("CADLIC"),
                    QStringLiteral("NUMLIC, NUMPRO, NUMERO, ANO, DATAE, DTREAL, MODLIC, CHAMADAPUB, DISCR, DISCR7, OBRA, "
                                   "VALOR, DTADJ, DTHOM, COMP, CODIF, REGISTROPRECO"));
    Insercao cadlicitacao(*this, QStringLiteral("CADLICITACAO"), QStringLiteral("NLICITACAO, ANO, MODLIC, DESCRICAO"));
    Insercao sessao(*this, QStringLiteral("CADLIC_SESSAO"), QStringLiteral("NUMLIC, SESSAO, DTREAL"));
    Insercao status(*this, QStringLiteral("CADPRO_STATUS"),
                    QStringLiteral("NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, TELAFINAL, ADJUDICADO, ACEITO"));
    Insercao lote(*this, QStringLiteral("CADLOTELIC"), QStringLiteral("NUMLIC, LOTELIC, DESCR"));
    Insercao item(*this, QStringLiteral("CADPROLIC"), QStringLiteral("NUMLIC, ITEM, CADPRO, LOTELIC, FICHA, ELEMENTO"));
    Insercao pedido(*this, QStringLiteral("CADPRO"), QStringLiteral("CADPRO, NUMLIC, ITEM, QUAN1, VAUN1, VATO1"));
    Insercao cotacao(*this, QStringLiteral("CADORC"), QStringLiteral("ID_CADORC, DATA, NUMLIC, DESCR"));
    Insercao itemCotacao(*this, QStringLiteral("ICADORC"), QStringLiteral("ID_CADORC, ITEM, CADPRO, QUAN1"));
    Insercao preco(*this, QStringLiteral("FCADORC"), QStringLiteral("ID_CADORC, ITEM, CODIF, VLRUNI"));
    Insercao detalhe(*this, QStringLiteral("CADPROLIC_DETALHE"),
                     QStringLiteral("NUMLIC, ITEM_CADPROLIC, ID_CADORC, ITEMORC"));
    Insercao proposta(*this, QStringLiteral("CADPRO_PROPOSTA"),
                      QStringLiteral("NUMLIC, SESSAO, ITEM, CODIF, STATUS, VLRUNI, VLRTOT"));
    Insercao licitante(*this, QStringLiteral("PROLICS"),
                       QStringLiteral("NUMLIC, CODIF, CPF, IDENTIFIC, STATUS, TIPO_EMPRESA, USA_PREFERENCIA"));
    Insercao licitComiss(*this, QStringLiteral("LICITCOMISS"), QStringLiteral("NUMLIC, CODCOMISS"));
    Insercao publicacao(*this, QStringLiteral("PUBLICLIC"), QStringLiteral("NUMLIC, CODPUBL, NOMPUBL, TIPOPUBL, DTPUBL"));
    Insercao documento(*this, QStringLiteral("DOCUMENTOS_RTF"),
                       QStringLiteral("TIPO, NUMLIC, CHAVE, CODIF, CODPUBL, DATADOC, NOME_ARQDIGITAL_TCE"));
    Insercao contrato(*this, QStringLiteral("CONTRATOS"),
                      QStringLiteral("CODIGO, ANO, NUMLIC, CODIF, CHAMADAPUB, PROCLIC, DTASSI, DTPUBL, VALCON, VIGENI, "
                                     "VIGENF, OBJETO_COMPLETO, GARANT"));
    Insercao contratoFicha(*this, QStringLiteral("CONTRATOS_DOTACAO"), QStringLiteral("CONTRATO, FICHA"));
    Insercao aditamento(*this, QStringLiteral("CONTRATOSADITAMENTO"), QStringLiteral("CONTRATO, TERMO, DATA, VALOR"));
    Insercao apostila(*this, QStringLiteral("CONTRATOSAPOSTILAMENTO"), QStringLiteral("CONTRATO, TERMO, DATA, VALOR"));
    Insercao itemContrato(*this, QStringLiteral("CONTRATOSITEMLICIT"),
                          QStringLiteral("CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL"));

    const int n = m_volume.licitacoes;
    const int nTipos = int(std::size(kTipos));
    double somaPesos = 0;
    for (int i = 0; i < n; ++i)
        somaPesos += kTipos[i % nTipos].peso;
    const QStringList identificacoes = {QStringLiteral("CONVIDADO E PARTICIPANTE"),
                                        QStringLiteral("CONVIDADE E NÃO PARTICIPANTE"),
                                        QStringLiteral("NÃO CONVIDADO E PARTICIPANTE"), QStringLiteral("PARTICIPANTE"),
                                        QString()};
    const QStringList portes = {QStringLiteral("ME"), QStringLiteral("EPP"), QStringLiteral("MEI"),
                                QStringLiteral("OUT")};
    QHash<QString, int> numeroPorModalidade;
    int itensAtribuidos = 0;
    double pesoAcumulado = 0;
    int numeroContrato = 0;
    const Credor &municipio = m_credores.at(m_credorMunicipio);

    for (int i = 0; i < n; ++i) {
        const TipoLicitacao &t = kTipos[i % nTipos];
        const GrupoCatalogo &g = grupos.at(t.grupo);
        const int numlic = i + 1;
        const int numpro = i + 1;
        const QString modlic = QString::fromLatin1(t.modlic);
        const int numero = ++numeroPorModalidade[modlic.toUpper()];
        // Spread over the year: the first ones in January.
        const int mes = 1 + (i * 12) / qMax(1, n);
        const QDate data = r.diaUtil(ano, mes, 2);
        const QDateTime realizacao(data.addDays(r.inteiro(12, 30)), QTime(r.chance(60) ? 9 : 14, r.chance(50) ? 0 : 30));
        const bool sessaoNoAno = realizacao.date().year() == ano;
        const bool semSessao = t.semSessao || !sessaoNoAno;
        const bool concluida = !semSessao && t.comp == '3' && realizacao.date().addDays(20).year() == ano;
        const QDate dataAdjudicacao = concluida ? realizacao.date().addDays(r.inteiro(3, 8)) : QDate();
        const QDate dataHomologacao = concluida ? dataAdjudicacao.addDays(r.inteiro(1, 6)) : QDate();

        // Items of this tender.
        pesoAcumulado += t.peso;
        const int alvo = int(std::llround(m_volume.itensLicitacao * pesoAcumulado / somaPesos));
        const int quantosItens = qMax(2, alvo - itensAtribuidos);
        itensAtribuidos += quantosItens;

        // Bidders (the persons of an auction of goods are buyers).
        QList<int> candidatos = t.grupo == kGrupoAlienacao ? m_pessoas
                                              : m_credoresPorRamo.value(QString::fromLatin1(g.ramo));
        if (candidatos.size() < 3)
            candidatos += m_credoresPorRamo.value(QStringLiteral("Consultoria"));
        const int quantosLicitantes = qMin(int(candidatos.size()), r.inteiro(3, 5));
        QList<int> licitantes;
        for (int tentativa = 0; licitantes.size() < quantosLicitantes && tentativa < 50; ++tentativa) {
            const int c = candidatos.at(r.inteiro(0, int(candidatos.size()) - 1));
            if (!licitantes.contains(c))
                licitantes.append(c);
        }
        QList<bool> habilitado;
        for (int k = 0; k < licitantes.size(); ++k) {
            const bool ok = k == 0 || !r.chance(15);
            habilitado.append(ok);
            const Credor &c = m_credores.at(licitantes.at(k));
            const QString cpf = r.chance(30) ? m_credores.at(r.escolhe(m_pessoas)).documento : Cpf(r);
            const QString porte = r.escolhe(portes);
            licitante({numlic, c.codif, cpf, identificacoes.at((i + k) % identificacoes.size()).isEmpty()
                                                 ? Nulo()
                                                 : QVariant(identificacoes.at((i + k) % identificacoes.size())),
                       ok ? QStringLiteral("A") : QStringLiteral("I"), porte,
                       porte != QLatin1String("OUT") && r.chance(60) ? QStringLiteral("S") : QStringLiteral("N")});
        }

        // Allocations the items are charged to.
        QList<int> fichas;
        if (QString::fromLatin1(g.elemento).size() == 6)
            for (int f = 0; f < int(m_fichas.size()); ++f) {
                const Ficha &fi = m_fichas.at(size_t(f));
                if (!fi.extra && fi.empresa == Prefeitura && m_elementos.at(fi.elemento).codigo == QLatin1String(g.elemento))
                    fichas.append(f);
            }
        const int fichaA = fichas.isEmpty() ? -1 : fichas.at(r.inteiro(0, int(fichas.size()) - 1));
        const int fichaB = fichas.isEmpty() ? -1 : fichas.at(r.inteiro(0, int(fichas.size()) - 1));

        // The items, their lots, quotations and proposals.
        struct ItemLic {
            int numero;
            int material;
            QString lote;
            qint64 quantidade; // in ten-thousandths
            double unitario;
            int vencedor = -1; // index in licitantes
            double lance = 0;
            int ficha = -1;
        };
        QList<ItemLic> itens;
        const QList<int> &doGrupo = materiaisDoGrupo.at(t.grupo);
        const int tamanhoLote = r.inteiro(3, 6);
        for (int k = 0; k < quantosItens; ++k) {
            ItemLic it;
            it.numero = k + 1;
            it.material = doGrupo.at((i * 7 + k) % doGrupo.size());
            const Material &mat = materiais.at(it.material);
            if (t.julgamento == PorLotes)
                it.lote = QString::number(k / tamanhoLote + 1);
            else if (t.julgamento == PorItem && k == 0 && i % 5 == 0)
                it.lote = QStringLiteral("1"); // an item-by-item tender with a lot row for its first item
            const bool caro = mat.minimo >= 1000;
            it.quantidade = qint64(caro ? r.inteiro(1, 4) : r.inteiro(10, 5000)) * 10000;
            it.unitario = mat.minimo + r.real() * (mat.maximo - mat.minimo);
            it.ficha = (k % 3 == 2) ? fichaB : fichaA;
            itens.append(it);
        }
        QSet<QString> lotes;
        for (const ItemLic &it : itens)
            if (!it.lote.isEmpty() && !lotes.contains(it.lote)) {
                lotes.insert(it.lote);
                // One lot without a description.
                lote({numlic, it.lote, (i % 7 == 1 && it.lote == QLatin1String("2"))
                                           ? Nulo()
                                           : QVariant(QStringLiteral("Lote %1 - %2").arg(it.lote, QString::fromUtf8(g.nome)))});
            }

        // Quotation: each bidder's price for each item.
        const QDate antes = data.addDays(-r.inteiro(10, 25));
        const QDate dataCotacao = antes.year() == ano ? antes : QDate(ano, 1, 2);
        cotacao({numlic, dataCotacao, numlic, QStringLiteral("Pesquisa de preços - processo %1/%2").arg(numpro).arg(ano)});
        qint64 valorEstimado = 0;
        for (ItemLic &it : itens) {
            const Material &mat = materiais.at(it.material);
            const qint64 vatoCentavos = qint64(std::llround(it.unitario * double(it.quantidade) / 100.0));
            valorEstimado += vatoCentavos;
            const qint64 unit4 = qint64(std::llround(it.unitario * 10000.0));
            item({numlic, it.numero, mat.codigo, it.lote.isEmpty() ? Nulo() : QVariant(it.lote),
                  it.ficha >= 0 ? QVariant(m_fichas.at(size_t(it.ficha)).ficha) : Nulo(),
                  QString::fromLatin1(g.elemento).size() == 6
                      ? QVariant(QString::fromLatin1(g.elemento).mid(4, 2) + QString::fromLatin1(g.desdobro))
                      : Nulo()});
            pedido({mat.codigo, numlic, it.numero, QVariant::fromValue(Decimal(it.quantidade, 4)),
                    QVariant::fromValue(Decimal(unit4, 4)), Centavos(vatoCentavos)});
            itemCotacao({numlic, it.numero, mat.codigo, QVariant::fromValue(Decimal(it.quantidade, 4))});
            // The first item of the first tender has no priced quotation at all.
            const bool semPreco = i == 0 && it.numero == 1;
            double melhor = 0;
            for (int k = 0; k < licitantes.size(); ++k) {
                const double v = semPreco ? 0 : it.unitario * (0.85 + 0.3 * r.real());
                preco({numlic, it.numero, m_credores.at(licitantes.at(k)).codif,
                       QVariant::fromValue(Decimal(qint64(std::llround(v * 10000.0)), 4))});
                // The winner: the best qualified bid (the highest in an auction of goods).
                const bool melhorLance = t.grupo == kGrupoAlienacao ? v > melhor : (melhor == 0 || v < melhor);
                if (habilitado.at(k) && !semPreco && melhorLance) {
                    melhor = v;
                    it.vencedor = k;
                    it.lance = v;
                }
            }
            // One item came from no quotation (its detail link is missing).
            if (!(i == 1 && it.numero == 2))
                detalhe({numlic, it.numero, numlic, it.numero});
        }
        // Global judgement: one winner for the tender (or for each lot).
        if (t.julgamento != PorItem) {
            QHash<QString, int> vencedorDoLote;
            for (ItemLic &it : itens) {
                const QString chave = t.julgamento == PorLotes ? it.lote : QString();
                if (!vencedorDoLote.contains(chave))
                    vencedorDoLote.insert(chave, it.vencedor >= 0 ? it.vencedor : 0);
                it.vencedor = vencedorDoLote.value(chave);
            }
        }

        // The tender itself.
        const QString objeto =
            t.obra ? QStringLiteral("Contratação de empresa para %1, com fornecimento de material e mão de obra, "
                                    "conforme projeto básico, memorial descritivo e planilha orçamentária.")
                         .arg(QString::fromUtf8(g.itens.at(i % g.itens.size()).nome).toLower())
                   : QStringLiteral("%1 de %2 para as secretarias municipais, conforme especificações e quantidades do "
                                    "Termo de Referência anexo ao edital.")
                         .arg(t.grupo == kGrupoAlienacao ? QStringLiteral("Alienação") : t.grupo >= kGrupoServicos ? QStringLiteral("Contratação")
                                                                                          : QStringLiteral("Aquisição"),
                              QString::fromUtf8(g.nome).toLower());
        QString discr = objeto;
        if (i % nTipos == 3) // an object longer than the court's field
            discr += QStringLiteral(" ") + QStringLiteral("Justificativa: a aquisição visa atender às demandas das unidades "
                                                          "administrativas, escolares e de saúde do Município durante o "
                                                          "exercício, garantindo a continuidade dos serviços públicos "
                                                          "essenciais à população, com economia de escala e padronização "
                                                          "dos materiais, observadas as normas da Lei nº 14.133/2021, do "
                                                          "Decreto Municipal regulamentador e as orientações do Tribunal de "
                                                          "Contas do Estado do Rio Grande do Sul.");
        const QString chamada = t.chamada ? QString::fromLatin1(t.chamada).arg(ano) : QString();
        cadlic({numlic, numpro, numero, ano, data, realizacao, modlic, chamada.isEmpty() ? Nulo() : QVariant(chamada), discr,
                t.discr7 ? QVariant(QString::fromUtf8(t.discr7)) : Nulo(), t.obra ? QStringLiteral("S") : QStringLiteral("N"),
                Centavos(valorEstimado), dataAdjudicacao.isValid() ? QVariant(dataAdjudicacao) : Nulo(),
                dataHomologacao.isValid() ? QVariant(dataHomologacao) : Nulo(),
                QString(QLatin1Char(semSessao ? '0' : t.comp)), municipio.codif,
                t.registroPreco ? QStringLiteral("S") : QStringLiteral("N")});
        cadlicitacao({numlic, ano, modlic.toUpper(), objeto.left(200)});

        // Sessions and the status of their screens.
        if (!semSessao) {
            const int sessoes = r.chance(20) ? 2 : 1;
            for (int s = 1; s <= sessoes; ++s)
                sessao({numlic, s, realizacao.addDays(7 * (s - 1))});
            const QVariant tela = t.telaFinal ? QVariant(QString::fromLatin1(t.telaFinal)) : Nulo();
            auto adjudicado = [&](int k) -> QVariant {
                if (concluida)
                    return QStringLiteral("S");
                return k % 9 == 8 ? QVariant(QStringLiteral("P")) : (k % 4 == 3 ? Nulo() : QVariant(QStringLiteral("N")));
            };
            auto aceito = [&](int k) -> QVariant {
                return concluida ? QVariant(QStringLiteral("S"))
                                 : (k % 3 == 0 ? Nulo() : QVariant(k % 3 == 1 ? QStringLiteral("S") : QStringLiteral("N")));
            };
            if (t.julgamento == SemLotes) {
                status({numlic, sessoes, Nulo(), Nulo(), Nulo(), tela, adjudicado(0), aceito(0)});
            } else if (t.julgamento == PorLotes) {
                QStringList vistos;
                for (const ItemLic &it : itens)
                    if (!vistos.contains(it.lote)) {
                        vistos << it.lote;
                        status({numlic, sessoes, Nulo(), it.lote, Nulo(), tela, adjudicado(int(vistos.size())),
                                aceito(int(vistos.size()))});
                    }
            } else {
                for (const ItemLic &it : itens)
                    status({numlic, sessoes, it.numero, it.lote.isEmpty() ? Nulo() : QVariant(it.lote), it.numero, tela,
                            adjudicado(it.numero), aceito(it.numero)});
            }
            // The proposal that stands for each item in the last session: the winner's, or the
            // first bidder's when nobody won (every bidder's price is drawn all the same).
            for (const ItemLic &it : itens)
                for (int k = 0; k < licitantes.size(); ++k) {
                    const double v = k == it.vencedor ? it.lance : it.unitario * (0.9 + 0.25 * r.real());
                    const qint64 total = qint64(std::llround(v * double(it.quantidade) / 100.0));
                    QVariant situacao = !habilitado.at(k) ? QVariant(QStringLiteral("D"))
                                        : k == it.vencedor ? QVariant(QStringLiteral("V"))
                                        : r.chance(20)     ? Nulo()
                                                           : QVariant(QStringLiteral("C"));
                    if (k != qMax(it.vencedor, 0))
                        continue;
                    if (it.numero % 10 == 0)
                        situacao = Nulo(); // now and then a proposal still without its status
                    proposta({numlic, sessoes, it.numero, m_credores.at(licitantes.at(k)).codif, situacao,
                              QVariant::fromValue(Decimal(qint64(std::llround(v * 10000.0)), 4)), Centavos(total)});
                }
        }

        // Commission, publications and documents.
        const int codComissao = t.obra ? 3 : (modlic.toUpper().startsWith(QLatin1String("P")) ? 2 :
                                 modlic.toUpper().startsWith(QLatin1String("LE")) ? 4 : 1);
        licitComiss({numlic, codComissao});
        if (i == 0)
            licitComiss({numlic, 1}); // judged by two commissions
        const int quantasPublicacoes = r.inteiro(1, 3);
        for (int p = 1; p <= quantasPublicacoes; ++p) {
            const char *veiculo = kVeiculos[(i + p) % int(std::size(kVeiculos))];
            publicacao({numlic, p, QStringLiteral("Aviso de %1 nº %2/%3 - %4").arg(textoModalidade(modlic).toLower()).arg(numero)
                                       .arg(ano).arg(QString::fromUtf8(veiculo)),
                        QString::fromUtf8(veiculo), data.addDays(p - 1)});
        }
        const QString sigla = modlic.toLower();
        auto arquivo = [&](const char *tipo) {
            return QStringLiteral("%1_%2_%3_%4.pdf").arg(QString::fromLatin1(tipo), sigla).arg(numero, 3, 10, QLatin1Char('0')).arg(ano);
        };
        documento({1, numlic, Nulo(), municipio.codif, 1, data, arquivo("edital")});
        documento({2, numlic, Nulo(), municipio.codif, Nulo(), data.addDays(-5), arquivo("termo_referencia")});
        documento({4, numlic, Nulo(), municipio.codif, Nulo(), data.addDays(-2), arquivo("parecer")});
        if (!semSessao) {
            const int autorAta = itens.first().vencedor >= 0 ? licitantes.at(itens.first().vencedor) : m_credorMunicipio;
            documento({3, numlic, Nulo(), m_credores.at(autorAta).codif, quantasPublicacoes, realizacao.date(),
                       arquivo("ata")});
        }
        if (concluida)
            documento({5, numlic, Nulo(), municipio.codif, quantasPublicacoes, dataHomologacao, arquivo("homologacao")});
        if (i == 2)
            documento({10, numlic, Nulo(), municipio.codif, Nulo(), data, arquivo("oficio")});

        // Contracts: one per winner of a concluded tender (auctions of goods and contests end without one).
        QList<int> vencedores;
        for (const ItemLic &it : itens)
            if (it.vencedor >= 0 && !vencedores.contains(it.vencedor))
                vencedores.append(it.vencedor);
        if (concluida && t.grupo != kGrupoAlienacao && modlic != QLatin1String("CS01")) {
            for (int v : vencedores) {
                const QString codigo = QStringLiteral("%1/%2").arg(++numeroContrato, 4, 10, QLatin1Char('0')).arg(ano);
                const QDate assinatura = dataHomologacao.addDays(r.inteiro(3, 15));
                if (assinatura.year() != ano)
                    continue;
                qint64 valor = 0;
                QList<int> fichasDoContrato;
                for (const ItemLic &it : itens)
                    if (it.vencedor == v) {
                        valor += qint64(std::llround(it.lance * double(it.quantidade) / 100.0));
                        if (it.ficha >= 0 && !fichasDoContrato.contains(it.ficha))
                            fichasDoContrato.append(it.ficha);
                    }
                const QDate fim = t.obra ? assinatura.addMonths(r.inteiro(6, 18)).addDays(-1) : assinatura.addYears(1).addDays(-1);
                contrato({codigo, ano, numlic, m_credores.at(licitantes.at(v)).codif,
                          chamada.isEmpty() ? Nulo() : QVariant(chamada),
                          QStringLiteral("%1/%2").arg(numpro, 6, 10, QLatin1Char('0')).arg(aa), assinatura,
                          assinatura.addDays(r.inteiro(1, 5)), Centavos(valor), assinatura, fim,
                          objeto + QStringLiteral(" Contratada: ") + m_credores.at(licitantes.at(v)).nome + QLatin1Char('.'),
                          t.obra ? QVariant(QStringLiteral("Caução em dinheiro de 5% do valor do contrato")) : Nulo()});
                for (int f : fichasDoContrato)
                    contratoFicha({codigo, m_fichas.at(size_t(f)).ficha});
                for (const ItemLic &it : itens)
                    if (it.vencedor == v)
                        itemContrato({codigo, it.numero, it.lote.isEmpty() ? Nulo() : QVariant(it.lote),
                                      QVariant::fromValue(Decimal(it.quantidade, 4)),
                                      QVariant::fromValue(Decimal(qint64(std::llround(it.lance * 10000.0)), 4)),
                                      Centavos(qint64(std::llround(it.lance * double(it.quantidade) / 100.0)))});
                const int contratado = m_credores.at(licitantes.at(v)).codif;
                const QString arq = QStringLiteral("contrato_%1_%2.pdf").arg(numeroContrato, 4, 10, QLatin1Char('0')).arg(ano);
                documento({6, numlic, codigo, contratado, 1, assinatura, arq});
                if (numeroContrato % 3 == 0)
                    documento({9, numlic, codigo, contratado, Nulo(), assinatura.addDays(2),
                               QStringLiteral("ordem_fornecimento_%1.pdf").arg(numeroContrato)});
                // Amendments and endorsements: the first contract has two of one and one of the other.
                const int aditivos = numeroContrato == 1 ? 2 : (r.chance(25) ? 1 : 0);
                const int apostilas = numeroContrato == 1 ? 1 : (r.chance(15) ? 1 : 0);
                for (int a = 1; a <= aditivos; ++a) {
                    const QDate d = assinatura.addDays(30 * a + r.inteiro(0, 20));
                    aditamento({codigo, QStringLiteral("%1º Termo Aditivo").arg(a), d, Centavos(valor / 10)});
                    documento({7, numlic, codigo, contratado, Nulo(), d,
                               QStringLiteral("aditivo_%1_%2_%3.pdf").arg(a).arg(numeroContrato).arg(ano)});
                }
                for (int a = 1; a <= apostilas; ++a) {
                    const QDate d = assinatura.addDays(45 + r.inteiro(0, 30));
                    apostila({codigo, QStringLiteral("%1º Apostilamento").arg(a), d, Centavos(valor / 20)});
                    documento({8, numlic, codigo, contratado, Nulo(), d,
                               QStringLiteral("apostila_%1_%2_%3.pdf").arg(a).arg(numeroContrato).arg(ano)});
                }
            }
        }

        // What the commitments need to refer to this tender.
        if (t.grupo != kGrupoAlienacao && !vencedores.isEmpty() && !semSessao) {
            LicitacaoParaEmpenho l;
            l.numlic = numlic;
            l.proclic = i == 3 ? QStringLiteral("%1/%2").arg(12345 + numpro).arg(aa) // a process number of five digits
                               : QStringLiteral("%1/%2").arg(numpro, 6, 10, QLatin1Char('0')).arg(aa);
            l.licit = textoModalidade(modlic);
            for (int v : vencedores)
                l.vencedores.append(licitantes.at(v));
            m_licitacoesEmpenho.append(l);
        }
    }
}

} // namespace demo
