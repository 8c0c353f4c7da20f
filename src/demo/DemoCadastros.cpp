// The demo's registers: client, entities and groups, court settings, the organisational
// and programme classification, the expense classification, resources, creditors, bank
// accounts and the plan of budget allocations.
#include "demo/GeradorDemo.h"
#include "demo/NomesDemo.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace demo {

namespace {
// Registers do not depend on the year or the scale: the same municipality every year.
constexpr quint64 kSementeCadastros = 20260413;

// Eight-digit CNPJ roots of the three entities; cnpjFixo adds the branch and the check digits. The
// city hall's and the pension fund's are used both for the entity and for its creditor record, so
// the two carry the same document.
const QString kCnpjPrefeitura = QStringLiteral("87613048");
const QString kCnpjCamara = QStringLiteral("01948563");
const QString kCnpjPrevidencia = QStringLiteral("05832417");

// Builds a whole, formatted CNPJ from a root, with no random draw, so it is the same on every
// call. The root 87613048 becomes 876130480001, DigitosCnpj gives the two check digits for those
// twelve, and the result reads 87.613.048/0001- followed by them. The root must have exactly eight
// digits, or the cuts by position fall in the wrong places.
QString cnpjFixo(const QString &raiz)
{
    const QString d = raiz + QStringLiteral("0001");
    const QString v = DigitosCnpj(d);
    return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), v);
}

// Drops punctuation and letters alike, for the creditor column that holds the bare number:
// "URY-21.445.667" becomes "21445667".
QString somenteDigitos(const QString &t)
{
    QString s;
    for (const QChar c : t)
        if (c.isDigit())
            s += c;
    return s;
}

// The actions of the budget plan, by budget unit (organ and unit, four digits).
struct ModeloAcao {
    // Organ and unit run together: "0501" is organ 05, unit 01. planejaFichas looks this text up
    // in m_unidades, so it must match a unit written by geraOrganograma.
    const char *unidade;
    // The projativ is a base number: geraProgramas and planejaFichas add 100 for each further
    // variant, so 2010 also yields 2110, 2210 and so on.
    const char *funcao, *subfuncao, *programa, *projativ;
    const char *nomePrograma, *nomeAcao;
    // Combined with every resource of the next field: two elements and two resources give four
    // allocations per variant. Each code must be in m_elementos, because elementoDe answers an
    // unknown one with index 0.
    const char *elementos; // six-digit elements, comma separated
    // Compared with Recurso::fonte(), so each code needs its row in geraRecursos; an unknown one
    // falls back to the first resource.
    const char *recursos;  // four-digit resources
    const char *credito;   // "OR", "ES" (special) or "EX" (extraordinary)
    // Ordinary credits carry 1; the special and extraordinary rows carry the month they open, 3, 4
    // or 5. It is copied to every allocation of the action.
    int mesAbertura;       // ES/EX: month the decree opens the credit
};
// Row order matters: planejaFichas numbers the allocations and draws their weights in this order,
// so a row put in the middle renumbers and reweights those after it. The base codes are spaced so
// that up to ten variants, 100 apart, do not collide: 1001 reaches 1901, still below 2001.
const ModeloAcao kAcoes[] = {
    {"0101", "01", "031", "0001", "2001", "Processo Legislativo", "Manutenção das Atividades da Câmara Municipal",
     "319011,319113,339014,339030,339033,339036,339039,339040", "0001", "OR", 1},
    {"0101", "01", "031", "0001", "1001", "Processo Legislativo", "Aquisição de Equipamentos e Mobiliário para a Câmara",
     "449052", "0001", "OR", 1},
    {"0201", "04", "122", "0010", "2002", "Gestão Administrativa", "Manutenção do Gabinete do Prefeito",
     "319011,319013,339014,339030,339039", "0001", "OR", 1},
    {"0202", "04", "062", "0010", "2003", "Gestão Administrativa", "Manutenção da Procuradoria-Geral do Município",
     "319011,339030,339039", "0001", "OR", 1},
    {"0301", "04", "122", "0010", "2004", "Gestão Administrativa", "Manutenção da Secretaria de Administração",
     "319011,319013,339030,339039,339040", "0001", "OR", 1},
    {"0301", "04", "126", "0011", "2005", "Governo Digital", "Manutenção dos Sistemas de Informática",
     "339040,449052", "0001", "OR", 1},
    {"0401", "04", "123", "0020", "2006", "Gestão Fiscal e Tributária", "Manutenção da Secretaria da Fazenda",
     "319011,339030,339039", "0001", "OR", 1},
    {"0401", "04", "129", "0020", "2007", "Gestão Fiscal e Tributária", "Modernização da Administração Tributária",
     "339039,339040", "0001", "OR", 1},
    {"0402", "28", "843", "0090", "0001", "Operações Especiais", "Amortização e Encargos da Dívida Contratual",
     "329021,469071", "0001", "OR", 1},
    {"0402", "28", "846", "0090", "0002", "Operações Especiais", "Contribuição ao PASEP", "339047", "0001", "OR", 1},
    {"0501", "12", "361", "0100", "2010", "Educação de Qualidade", "Manutenção do Ensino Fundamental",
     "319011,319013,339030,339036,339039", "0020", "OR", 1},
    {"0501", "12", "361", "0100", "2011", "Educação de Qualidade", "Transporte Escolar", "339030,339039",
     "0020,1005", "OR", 1},
    {"0501", "12", "361", "0100", "1010", "Educação de Qualidade", "Construção e Ampliação de Escolas",
     "449051,449052", "0020,1090", "OR", 1},
    {"0501", "12", "365", "0100", "2012", "Educação de Qualidade", "Manutenção da Educação Infantil",
     "319011,339030,339039", "0020", "OR", 1},
    {"0501", "12", "306", "0100", "2014", "Educação de Qualidade", "Alimentação Escolar", "339030", "1006,0020",
     "OR", 1},
    {"0501", "12", "361", "0100", "1011", "Educação de Qualidade", "Aquisição de Ônibus Escolar", "449052", "0020",
     "ES", 3},
    {"0502", "12", "361", "0101", "2013", "Valorização dos Profissionais da Educação",
     "Remuneração dos Profissionais da Educação Básica - FUNDEB", "319011,319013", "0031", "OR", 1},
    {"0502", "12", "365", "0101", "2016", "Valorização dos Profissionais da Educação",
     "Remuneração dos Profissionais da Educação Infantil - FUNDEB", "319011", "0031", "OR", 1},
    {"0503", "13", "392", "0110", "2015", "Cultura e Turismo", "Promoção de Eventos Culturais e Turísticos",
     "339030,339036,339039,335043", "0001", "OR", 1},
    {"0601", "10", "301", "0200", "2020", "Saúde para Todos", "Manutenção da Atenção Básica",
     "319011,319013,339030,339039", "0040,4500", "OR", 1},
    {"0601", "10", "301", "0200", "2021", "Saúde para Todos", "Estratégia Saúde da Família", "319011,339030,339039",
     "4500,0040", "OR", 1},
    {"0601", "10", "302", "0200", "2022", "Saúde para Todos", "Atendimento Hospitalar e Ambulatorial",
     "339039,335043,337170", "0040", "OR", 1},
    {"0601", "10", "303", "0200", "2023", "Saúde para Todos", "Assistência Farmacêutica", "339030,339032",
     "0040,4500", "OR", 1},
    {"0601", "10", "305", "0200", "2024", "Saúde para Todos", "Vigilância em Saúde", "339030,339039", "4500", "OR",
     1},
    {"0601", "10", "301", "0200", "1020", "Saúde para Todos", "Construção de Unidade Básica de Saúde",
     "449051,449052", "4510,0040", "OR", 1},
    {"0601", "10", "305", "0200", "2025", "Saúde para Todos", "Enfrentamento de Emergência em Saúde Pública",
     "339030,339039", "0040", "EX", 4},
    {"0701", "15", "451", "0300", "1030", "Cidade Urbanizada", "Pavimentação de Vias Urbanas", "449051",
     "1090,0001", "OR", 1},
    {"0701", "15", "451", "0300", "2030", "Cidade Urbanizada", "Manutenção de Vias Urbanas", "339030,339039", "0001",
     "OR", 1},
    {"0701", "25", "752", "0300", "2031", "Cidade Urbanizada", "Iluminação Pública", "339030,339039", "1063", "OR",
     1},
    {"0701", "26", "782", "0310", "2032", "Estradas Vicinais", "Conservação de Estradas Vicinais",
     "319011,339030,339039", "0001", "OR", 1},
    {"0701", "17", "512", "0300", "2033", "Cidade Urbanizada", "Saneamento Básico Urbano", "339039,449051", "0001",
     "OR", 1},
    {"0701", "15", "451", "0300", "1031", "Cidade Urbanizada", "Recuperação de Pontes e Bueiros após Enchentes",
     "449051,339039", "0001", "EX", 5},
    {"0702", "16", "482", "0320", "1032", "Moradia Digna", "Construção de Unidades Habitacionais", "449051", "0001",
     "OR", 1},
    {"0801", "20", "606", "0400", "2040", "Desenvolvimento Rural", "Apoio ao Pequeno Produtor Rural",
     "339030,339032,339039", "0001", "OR", 1},
    {"0801", "18", "541", "0410", "2041", "Meio Ambiente Sustentável", "Preservação e Educação Ambiental",
     "339030,339039", "0001", "OR", 1},
    {"0901", "08", "244", "0500", "2050", "Proteção Social", "Manutenção do Centro de Referência de Assistência Social",
     "319011,339030,339039,339048", "0001", "OR", 1},
    {"0901", "08", "243", "0500", "2051", "Proteção Social", "Manutenção do Conselho Tutelar", "319011,339014,339030",
     "0001", "OR", 1},
    {"1001", "27", "812", "0600", "2060", "Esporte e Lazer", "Promoção de Atividades Esportivas",
     "339030,339036,339039,335043", "0001", "OR", 1},
    {"1101", "99", "999", "9999", "9999", "Reserva de Contingência", "Reserva de Contingência", "999999", "0001",
     "OR", 1},
    {"1201", "09", "272", "0700", "2070", "Previdência Social dos Servidores", "Pagamento de Aposentadorias e Pensões",
     "319001,319003", "0050", "OR", 1},
    {"1201", "09", "122", "0700", "2071", "Previdência Social dos Servidores", "Manutenção do FAPS",
     "319011,339030,339039,339040", "0050", "OR", 1},
};

// Suffix of the action's name for each variant, indexed by the variant number. The first is empty,
// so variant 0 keeps the plain name. There are ten entries, so m_volume.variantesAcao must not
// exceed ten; more variants need more names here.
const char *const kRegioes[] = {"", " - Região Norte", " - Região Sul", " - Região Leste", " - Região Oeste",
                                " - Zona Rural", " - Distrito de Linha Bonita", " - Distrito de Esquina Gaúcha",
                                " - Bairros da Serra", " - Área Central"};

} // namespace

// A ramo of the creditors for each element and breakdown of material, service or equipment.
QString RamoDoElemento(const QString &elemento, const QString &desdobro)
{
    // The key is the six-digit element followed by the two-digit breakdown, "339030" + "01".
    // Elements without breakdowns are listed under "00", as in 33903200. The values must be
    // spelled exactly as the lines of business in m_credoresPorRamo, since credorPorRamo looks
    // them up by text.
    static const QHash<QString, QString> ramos = {
        {QStringLiteral("33903001"), QStringLiteral("Posto de Combustíveis")},
        {QStringLiteral("33903007"), QStringLiteral("Comercial de Alimentos")},
        {QStringLiteral("33903009"), QStringLiteral("Distribuidora de Medicamentos")},
        {QStringLiteral("33903016"), QStringLiteral("Papelaria")},
        {QStringLiteral("33903022"), QStringLiteral("Papelaria")},
        {QStringLiteral("33903023"), QStringLiteral("Uniformes")},
        {QStringLiteral("33903024"), QStringLiteral("Materiais de Construção")},
        {QStringLiteral("33903039"), QStringLiteral("Auto Peças")},
        {QStringLiteral("33903905"), QStringLiteral("Consultoria")},
        {QStringLiteral("33903916"), QStringLiteral("Construtora")},
        {QStringLiteral("33903917"), QStringLiteral("Mecânica")},
        {QStringLiteral("33903950"), QStringLiteral("Laboratório de Análises Clínicas")},
        {QStringLiteral("33903963"), QStringLiteral("Gráfica")},
        {QStringLiteral("33903979"), QStringLiteral("Serviços de Limpeza")},
        {QStringLiteral("33903958"), QStringLiteral("Informática")},
        {QStringLiteral("33904006"), QStringLiteral("Informática")},
        {QStringLiteral("33903200"), QStringLiteral("Comercial de Alimentos")},
        {QStringLiteral("33903300"), QStringLiteral("Transportes")},
        {QStringLiteral("44905191"), QStringLiteral("Construtora")},
        {QStringLiteral("44905192"), QStringLiteral("Engenharia")},
        {QStringLiteral("44905233"), QStringLiteral("Informática")},
        {QStringLiteral("44905235"), QStringLiteral("Informática")},
        {QStringLiteral("44905242"), QStringLiteral("Móveis e Equipamentos")},
        {QStringLiteral("44905252"), QStringLiteral("Auto Peças")},
    };
    // A pair not in the table gives an empty string, for instance 339039 with breakdown 43. The
    // caller has to choose the creditor some other way, or credorPorRamo takes it for an unknown
    // line and answers with a consultancy.
    return ramos.value(elemento + desdobro);
}

// ---------------------------------------------------------------------------
QString GeradorDemo::Unidade::codlo() const
{
    // Ten digits: power padded to two, organ, unit and four zeros. Power 2, organ "05", unit "02"
    // gives "0205020000". Organ and unit are inserted as they are, so they must already have two
    // digits each.
    return QStringLiteral("%1%2%3").arg(poder, 2, 10, QLatin1Char('0')).arg(orgao, unidade)
           + QStringLiteral("0000");
}

// ---------------------------------------------------------------------------
void GeradorDemo::geraCliente()
{
    // Each Insercao names its columns once and each call gives one row, with the values in the
    // same order. A column added to the list needs its value at the same place in every row.
    Insercao cli(*this, QStringLiteral("CADCLI"), QStringLiteral("MEXER, CLNT1, ENDERE, CGC, EMPRESA, BLOQBANCO"));
    cli({QString::number(m_ano), QStringLiteral("PREFEITURA MUNICIPAL DE ") + Municipio::nomeMaiusculo(),
         QStringLiteral("Praça Padre Roque Gonzales, 100 - Centro - ") + Municipio::nome() + QStringLiteral("/RS"),
         cnpjFixo(kCnpjPrefeitura), Prefeitura, QStringLiteral("N")});
    // The court settings: resources by resource link, the bank's account number in the
    // cash-account file, every organ and unit listed, "0" before the element codes.
    Insercao par(*this, QStringLiteral("TCERS_PARAM"), QStringLiteral("SIAPC, CTA_DISP, CAD_RELAC_FICHA, RUBZEROS"));
    // In column order: V for resources by link, C for the bank's account number, N to list every
    // organ and unit, and "0" for the element prefix.
    par({QStringLiteral("V"), QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("0")});
}

void GeradorDemo::geraEntidades()
{
    Insercao ent(*this, QStringLiteral("TABEMPRESA"),
                 QStringLiteral("EMPRESA, NOME, CGC, TIPO, CODAUDESP, TIPO_TCE4, CODMUNTCE"));
    // The entity numbers used here are the ones carried by the units, accounts and allocations,
    // which is how each of those is tied to its entity.
    ent({Prefeitura, QStringLiteral("PREFEITURA MUNICIPAL DE ") + Municipio::nomeMaiusculo(),
         cnpjFixo(kCnpjPrefeitura), 1, Prefeitura, QStringLiteral("0401"), Municipio::ibge()});
    // The chamber has no court code yet: the SIAPC run fills it in (CODAUDESP := EMPRESA).
    ent({Camara, QStringLiteral("CÂMARA MUNICIPAL DE VEREADORES DE ") + Municipio::nomeMaiusculo(),
         cnpjFixo(kCnpjCamara), 2, Nulo(), QStringLiteral("0101"), Municipio::ibge()});
    ent({Previdencia, QStringLiteral("FUNDO DE APOSENTADORIA E PENSÃO DOS SERVIDORES MUNICIPAIS - FAPS"),
         cnpjFixo(kCnpjPrevidencia), 8, Previdencia, QStringLiteral("1201"), Municipio::ibge()});

    Insercao grupo(*this, QStringLiteral("TABEMPGRUPO"), QStringLiteral("GRUPO, DESCRICAO"));
    grupo({GrupoConsolidado, QStringLiteral("CONSOLIDADO DO MUNICÍPIO")});
    // A second, partial group beside the consolidated one: it joins the city hall and the pension
    // fund and leaves the chamber out, so a run by group can give a result different from the
    // whole municipality.
    grupo({2, QStringLiteral("PODER EXECUTIVO E PREVIDÊNCIA")});
    Insercao rel(*this, QStringLiteral("TABEMPREL"), QStringLiteral("GRUPO, EMPRESA"));
    // The consolidated group holds all three entities; a new entity has to be added to this list
    // to be counted in it.
    for (int e : {Prefeitura, Camara, Previdencia})
        rel({GrupoConsolidado, e});
    rel({2, Prefeitura});
    rel({2, Previdencia});
}

void GeradorDemo::geraOrganograma()
{
    struct Orgao {
        int poder;
        const char *orgao, *nome;
    };
    // Every organ used by m_unidades below is here, under the same power: 05 belongs to power 2 in
    // both. A new unit under a new organ needs its row in this list too, since nothing derives one
    // from the other.
    const Orgao orgaos[] = {
        {1, "01", "CÂMARA MUNICIPAL DE VEREADORES"},
        {2, "02", "GABINETE DO PREFEITO"},
        {2, "03", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO"},
        {2, "04", "SECRETARIA MUNICIPAL DA FAZENDA"},
        {2, "05", "SECRETARIA MUNICIPAL DE EDUCAÇÃO E CULTURA"},
        {2, "06", "SECRETARIA MUNICIPAL DE SAÚDE"},
        {2, "07", "SECRETARIA MUNICIPAL DE OBRAS, VIAÇÃO E TRÂNSITO"},
        {2, "08", "SECRETARIA MUNICIPAL DE AGRICULTURA E MEIO AMBIENTE"},
        {2, "09", "SECRETARIA MUNICIPAL DE ASSISTÊNCIA SOCIAL"},
        {2, "10", "SECRETARIA MUNICIPAL DE DESPORTO E LAZER"},
        {2, "11", "RESERVA DE CONTINGÊNCIA"},
        {3, "12", "FUNDO DE APOSENTADORIA E PENSÃO DOS SERVIDORES - FAPS"},
        {90, "90", "ENCERRAMENTO DO EXERCÍCIO (USO INTERNO)"},
    };
    Insercao org(*this, QStringLiteral("TABORGAO"), QStringLiteral("PODER, ORGAO, NOME"));
    // Codes are plain ASCII and read as Latin-1; names hold accented letters in UTF-8 source text,
    // so reading them with fromLatin1 would garble them. The same split is kept throughout the
    // registers.
    for (const Orgao &o : orgaos)
        org({o.poder, QString::fromLatin1(o.orgao), QString::fromUtf8(o.nome)});

    // Court codes: "01" city hall, "02" chamber, "03" education, "04" health, "05" pension
    // fund; the housing fund has none yet.
    m_unidades = {
        {1, QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("Câmara Municipal de Vereadores"), Camara},
        {2, QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("Gabinete do Prefeito"), Prefeitura},
        {2, QStringLiteral("02"), QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("Procuradoria-Geral do Município"), Prefeitura},
        {2, QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("Secretaria Municipal de Administração"), Prefeitura},
        {2, QStringLiteral("04"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("Secretaria Municipal da Fazenda"), Prefeitura},
        {2, QStringLiteral("04"), QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("Encargos Gerais do Município"), Prefeitura},
        {2, QStringLiteral("05"), QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("Secretaria Municipal de Educação"), Prefeitura},
        {2, QStringLiteral("05"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("Fundo de Manutenção e Desenvolvimento da Educação Básica - FUNDEB"), Prefeitura},
        {2, QStringLiteral("05"), QStringLiteral("03"), QStringLiteral("01"), QStringLiteral("Departamento de Cultura e Turismo"), Prefeitura},
        {2, QStringLiteral("06"), QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("Fundo Municipal de Saúde"), Prefeitura},
        {2, QStringLiteral("07"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("Secretaria Municipal de Obras, Viação e Trânsito"), Prefeitura},
        {2, QStringLiteral("07"), QStringLiteral("02"), QString(), QStringLiteral("Fundo Municipal de Habitação de Interesse Social"), Prefeitura},
        {2, QStringLiteral("08"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("Secretaria Municipal de Agricultura e Meio Ambiente"), Prefeitura},
        {2, QStringLiteral("09"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("Fundo Municipal de Assistência Social"), Prefeitura},
        {2, QStringLiteral("10"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("Secretaria Municipal de Desporto e Lazer"), Prefeitura},
        {2, QStringLiteral("11"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("Reserva de Contingência"), Prefeitura},
        {3, QStringLiteral("12"), QStringLiteral("01"), QStringLiteral("05"), QStringLiteral("Fundo de Aposentadoria e Pensão dos Servidores - FAPS"), Previdencia},
        {90, QStringLiteral("90"), QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("Encerramento do Exercício (uso interno)"), Prefeitura},
    };
    Insercao uni(*this, QStringLiteral("TABUNIDADE"), QStringLiteral("CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME"));
    // A unit without a court code, the housing fund, is written with Nulo() and not as an empty
    // text. The CODLO key comes from codlo(), so power, organ and unit must be unique together.
    for (const Unidade &u : m_unidades)
        uni({u.codlo(), u.poder, u.orgao, u.unidade, u.codtce.isEmpty() ? Nulo() : QVariant(u.codtce), u.nome});
}

void GeradorDemo::geraProgramas()
{
    // The national functions and the subfunctions the municipality uses.
    const char *const funcoes[][2] = {
        {"01", "Legislativa"}, {"02", "Judiciária"}, {"03", "Essencial à Justiça"}, {"04", "Administração"},
        {"05", "Defesa Nacional"}, {"06", "Segurança Pública"}, {"07", "Relações Exteriores"},
        {"08", "Assistência Social"}, {"09", "Previdência Social"}, {"10", "Saúde"}, {"11", "Trabalho"},
        {"12", "Educação"}, {"13", "Cultura"}, {"14", "Direitos da Cidadania"}, {"15", "Urbanismo"},
        {"16", "Habitação"}, {"17", "Saneamento"}, {"18", "Gestão Ambiental"}, {"19", "Ciência e Tecnologia"},
        {"20", "Agricultura"}, {"21", "Organização Agrária"}, {"22", "Indústria"}, {"23", "Comércio e Serviços"},
        {"24", "Comunicações"}, {"25", "Energia"}, {"26", "Transporte"}, {"27", "Desporto e Lazer"},
        {"28", "Encargos Especiais"}, {"99", "Reserva de Contingência"},
    };
    Insercao fun(*this, QStringLiteral("TABFUNCAO"), QStringLiteral("FUNCAO, NOME"));
    for (const auto &f : funcoes)
        fun({QString::fromLatin1(f[0]), QString::fromUtf8(f[1])});

    // Every subfunction named in kAcoes has its row here; an action with a new one needs a row as
    // well, because the loop over the actions below does not insert subfunctions.
    const char *const subfuncoes[][2] = {
        {"031", "Ação Legislativa"}, {"062", "Defesa do Interesse Público no Processo Judiciário"},
        {"122", "Administração Geral"}, {"123", "Administração Financeira"}, {"126", "Tecnologia da Informação"},
        {"129", "Administração de Receitas"}, {"243", "Assistência à Criança e ao Adolescente"},
        {"244", "Assistência Comunitária"}, {"272", "Previdência do Regime Estatutário"},
        {"301", "Atenção Básica"}, {"302", "Assistência Hospitalar e Ambulatorial"},
        {"303", "Suporte Profilático e Terapêutico"}, {"305", "Vigilância Epidemiológica"},
        {"306", "Alimentação e Nutrição"}, {"361", "Ensino Fundamental"}, {"365", "Educação Infantil"},
        {"392", "Difusão Cultural"}, {"451", "Infraestrutura Urbana"}, {"452", "Serviços Urbanos"},
        {"482", "Habitação Urbana"}, {"512", "Saneamento Básico Urbano"},
        {"541", "Preservação e Conservação Ambiental"}, {"606", "Extensão Rural"},
        {"752", "Energia Elétrica"}, {"782", "Transporte Rodoviário"}, {"812", "Desporto Comunitário"},
        {"843", "Serviço da Dívida Interna"}, {"846", "Outros Encargos Especiais"},
        {"999", "Reserva de Contingência"},
    };
    Insercao sub(*this, QStringLiteral("TABSUBFUNCAO"), QStringLiteral("SUBFUNCAO, NOME"));
    for (const auto &s : subfuncoes)
        sub({QString::fromLatin1(s[0]), QString::fromUtf8(s[1])});

    Insercao prog(*this, QStringLiteral("TABPROGRAMA"), QStringLiteral("PROGRAMA, NOME"));
    Insercao acao(*this, QStringLiteral("TABPROJATIV"), QStringLiteral("PROJATIV, NOME"));
    // kAcoes repeats a programme for each of its actions: 0010 stands in three rows. The sets let
    // each programme and each action code be inserted once; a repeated programme keeps the name of
    // its first row.
    QSet<QString> programas, acoes;
    for (const ModeloAcao &m : kAcoes) {
        const QString p = QString::fromLatin1(m.programa);
        if (!programas.contains(p)) {
            programas.insert(p);
            prog({p, QString::fromUtf8(m.nomePrograma)});
        }
        // The contingency reserve is a single action whatever the volume. It also could not take
        // variants, since 9999 + 100 no longer fits in four digits.
        const int variantes = QString::fromLatin1(m.projativ) == QLatin1String("9999") ? 1 : m_volume.variantesAcao;
        for (int v = 0; v < variantes; ++v) {
            // Base number plus 100 for each variant, padded to four digits: 2010 in variant 2
            // gives "2210", and 0001 in variant 1 gives "0101". planejaFichas repeats this formula
            // to find the action, so both must change together.
            const QString codigo =
                QStringLiteral("%1").arg(QString::fromLatin1(m.projativ).toInt() + 100 * v, 4, 10, QLatin1Char('0'));
            // A code already written is passed over with its m_acoes entry too, so each code has
            // one entry there.
            if (acoes.contains(codigo))
                continue;
            acoes.insert(codigo);
            // Base name plus region, cut to 80 characters; a long name loses the end of the
            // region, not its beginning.
            const QString nome = (QString::fromUtf8(m.nomeAcao) + QString::fromUtf8(kRegioes[v])).left(80);
            acao({codigo, nome});
            // The entry's position in this list is what an allocation stores as its action, so
            // entries must not be removed or reordered once planejaFichas has run.
            m_acoes.append({QString::fromLatin1(m.funcao), QString::fromLatin1(m.subfuncao), p, codigo, nome});
        }
    }
}

void GeradorDemo::geraClassificacaoDespesa()
{
    // The class is more than a label: planejaFichas derives the allocation's weight from it.
    // Breakdowns and their names are two parallel lists, paired by position, so both must have the
    // same length; an element given neither gets empty lists.
    auto el = [](const char *codigo, const char *nome, int classe, double min, double max,
                 QStringList desd = {}, QStringList nomes = {}) {
        Elemento e;
        e.codigo = QString::fromLatin1(codigo);
        e.nome = QString::fromUtf8(nome);
        e.classe = classe;
        e.minimo = min;
        e.maximo = max;
        e.desdobros = desd;
        e.nomesDesdobros = nomes;
        return e;
    };
    // Allocations store the position in this list, so it must be complete before planejaFichas
    // runs. The first entry, 319011, is also what elementoDe returns for an unknown code. The
    // invalid element inserted at the end of the method is left out of this list, so no allocation
    // can point to it.
    m_elementos = {
        el("319011", "Vencimentos e Vantagens Fixas - Pessoal Civil", Pessoal, 30000, 450000, {"01", "02", "05"},
           {"Vencimentos e Salários", "Adicional por Tempo de Serviço", "Gratificação por Exercício de Função"}),
        el("319013", "Obrigações Patronais", Pessoal, 5000, 90000, {"01"}, {"Contribuição Patronal para o INSS"}),
        el("319113", "Obrigações Patronais - Operações Intraorçamentárias", Pessoal, 6000, 120000, {"01"},
           {"Contribuição Patronal para o RPPS"}),
        el("319001", "Aposentadorias do RPPS, Reserva Remunerada e Reformas dos Militares", Beneficio, 80000,
           400000),
        el("319003", "Pensões do RPPS e do Militar", Beneficio, 20000, 120000),
        el("339014", "Diárias - Civil", Diaria, 120, 2400),
        el("339030", "Material de Consumo", Material, 80, 60000,
           {"01", "07", "09", "16", "22", "23", "24", "39"},
           {"Combustíveis e Lubrificantes Automotivos", "Gêneros de Alimentação", "Material Farmacológico",
            "Material de Expediente", "Material de Limpeza e Produtos de Higienização", "Uniformes, Tecidos e Aviamentos",
            "Material para Manutenção de Bens Imóveis", "Material para Manutenção de Veículos"}),
        el("339032", "Material, Bem ou Serviço para Distribuição Gratuita", Material, 300, 25000),
        el("339033", "Passagens e Despesas com Locomoção", Material, 150, 6000),
        el("339036", "Outros Serviços de Terceiros - Pessoa Física", ServicoPF, 400, 12000),
        el("339039", "Outros Serviços de Terceiros - Pessoa Jurídica", ServicoPJ, 500, 180000,
           {"05", "16", "17", "43", "44", "50", "58", "63", "79"},
           {"Serviços Técnicos Profissionais", "Manutenção e Conservação de Bens Imóveis",
            "Manutenção e Conservação de Máquinas e Equipamentos", "Serviços de Energia Elétrica",
            "Serviços de Água e Esgoto", "Serviços Médico-Hospitalares, Odontológicos e Laboratoriais",
            "Serviços de Telecomunicações", "Serviços Gráficos e Editoriais", "Serviços de Apoio Administrativo"}),
        el("339040", "Serviços de Tecnologia da Informação e Comunicação - Pessoa Jurídica", ServicoPJ, 800, 60000,
           {"06"}, {"Locação de Softwares"}),
        el("339047", "Obrigações Tributárias e Contributivas", Transferencia, 5000, 60000),
        el("339048", "Outros Auxílios Financeiros a Pessoas Físicas", ServicoPF, 150, 3000),
        el("335043", "Subvenções Sociais", Transferencia, 10000, 250000),
        el("337170", "Rateio pela Participação em Consórcio Público", Transferencia, 15000, 120000),
        el("329021", "Juros sobre a Dívida por Contrato", Divida, 8000, 90000),
        el("449051", "Obras e Instalações", Obra, 25000, 1800000, {"91", "92"},
           {"Obras em Andamento", "Instalações"}),
        el("449052", "Equipamentos e Material Permanente", Equipamento, 1500, 450000, {"33", "35", "42", "52"},
           {"Equipamentos para Áudio, Vídeo e Foto", "Equipamentos de Processamento de Dados",
            "Mobiliário em Geral", "Veículos de Tração Mecânica"}),
        el("469071", "Principal da Dívida Contratual Resgatado", Divida, 20000, 250000),
        el("999999", "Reserva de Contingência", Reserva, 0, 0),
    };

    // The classification tree: categories, groups, modalities, elements, breakdowns.
    Insercao cat(*this, QStringLiteral("TABCATEC"),
                 QStringLiteral("CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, NOME, TIPO_CAT, VALIDO"));
    // Inserts one node of the tree. The key joins category, group, modality, element and breakdown
    // with six zeros, 1 + 1 + 2 + 2 + 2 + 6 = 14 digits: element 339030 with breakdown 01 gives
    // "33903001000000". `analitica` marks a leaf with A, a node that only sums its children gets
    // S; the last flag writes validity as S or N.
    auto linha = [&](const QString &c, const QString &g, const QString &m, const QString &e, const QString &d,
                     const QString &nome, bool analitica, bool valido = true) {
        cat({c + g + m + e + d + QStringLiteral("000000"), c, g, m, e, d, nome,
             analitica ? QStringLiteral("A") : QStringLiteral("S"), valido ? QStringLiteral("S") : QStringLiteral("N")});
    };
    // Levels below the node are filled with zeros of their own width, which keeps every key at 14
    // digits: category 3 is a 3 followed by thirteen zeros.
    const QString z1 = QStringLiteral("0"), z2 = QStringLiteral("00");
    linha(QStringLiteral("3"), z1, z2, z2, z2, QStringLiteral("Despesas Correntes"), false);
    linha(QStringLiteral("4"), z1, z2, z2, z2, QStringLiteral("Despesas de Capital"), false);
    linha(QStringLiteral("9"), z1, z2, z2, z2, QStringLiteral("Reserva de Contingência"), false);
    const char *const grupos[][2] = {{"31", "Pessoal e Encargos Sociais"}, {"32", "Juros e Encargos da Dívida"},
                                     {"33", "Outras Despesas Correntes"},  {"44", "Investimentos"},
                                     {"46", "Amortização da Dívida"},      {"99", "Reserva de Contingência"}};
    // The two digits are category and group: "46" is cut into "4" and "6".
    for (const auto &g : grupos) {
        const QString s = QString::fromLatin1(g[0]);
        linha(s.left(1), s.mid(1, 1), z2, z2, z2, QString::fromUtf8(g[1]), false);
    }
    const char *const modalidades[][2] = {
        {"3190", "Aplicações Diretas"},
        {"3191", "Aplicação Direta Decorrente de Operação entre Órgãos, Fundos e Entidades Integrantes dos Orçamentos Fiscal e da Seguridade Social"},
        {"3290", "Aplicações Diretas"},
        {"3350", "Transferências a Instituições Privadas sem Fins Lucrativos"},
        {"3371", "Transferências a Consórcios Públicos mediante contrato de rateio"},
        {"3390", "Aplicações Diretas"},
        {"4490", "Aplicações Diretas"},
        {"4690", "Aplicações Diretas"},
        {"9999", "Reserva de Contingência"}};
    // "3390" is cut into category 3, group 3 and modality 90. Every element in m_elementos finds
    // its category, group and modality among these rows; an element with a new prefix needs the
    // parent rows added by hand.
    for (const auto &m : modalidades) {
        const QString s = QString::fromLatin1(m[0]);
        linha(s.left(1), s.mid(1, 1), s.mid(2, 2), z2, z2, QString::fromUtf8(m[1]), false);
    }
    for (const Elemento &e : m_elementos) {
        const QString c = e.codigo;
        // An element is a leaf only when it has no breakdown. 339014 is written as A; 339030 is
        // written as S, and its eight breakdowns below it are the leaves.
        linha(c.left(1), c.mid(1, 1), c.mid(2, 2), c.mid(4, 2), z2, e.nome, e.desdobros.isEmpty());
        for (int i = 0; i < e.desdobros.size(); ++i)
            linha(c.left(1), c.mid(1, 1), c.mid(2, 2), c.mid(4, 2), e.desdobros.at(i), e.nomesDesdobros.at(i), true);
    }
    // An element of the old classification, no longer valid: never listed.
    linha(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("90"), QStringLiteral("94"), z2,
          QStringLiteral("Indenizações e Restituições Trabalhistas (classificação anterior)"), true, false);
}

void GeradorDemo::geraRecursos()
{
    // Accounts and allocations refer to a resource by its position here, so this must run before
    // them. The free resource has to stay first: recursoPorFonte returns position 0 for a code it
    // does not know.
    m_recursos = {
        {QStringLiteral("000"), QStringLiteral("001"), QStringLiteral("Recursos Livres"),
         QStringLiteral("Recursos não vinculados de impostos e transferências de impostos")},
        {QStringLiteral("000"), QStringLiteral("020"), QStringLiteral("MDE - Manutenção e Desenvolvimento do Ensino"),
         QStringLiteral("Receitas de impostos e transferências vinculadas à educação (25%)")},
        {QStringLiteral("000"), QStringLiteral("031"), QStringLiteral("FUNDEB"),
         QStringLiteral("Transferências do FUNDEB - remuneração dos profissionais da educação básica")},
        {QStringLiteral("000"), QStringLiteral("040"), QStringLiteral("ASPS - Ações e Serviços Públicos de Saúde"),
         QStringLiteral("Receitas de impostos e transferências vinculadas à saúde (15%)")},
        {QStringLiteral("000"), QStringLiteral("050"), QStringLiteral("RPPS - Regime Próprio de Previdência Social"),
         QString()},
        {QStringLiteral("001"), QStringLiteral("005"), QStringLiteral("Salário-Educação"),
         QStringLiteral("Transferências da quota municipal do salário-educação")},
        {QStringLiteral("001"), QStringLiteral("006"), QStringLiteral("PNAE - Alimentação Escolar"),
         QStringLiteral("Programa Nacional de Alimentação Escolar")},
        {QStringLiteral("001"), QStringLiteral("063"), QStringLiteral("Contribuição para o Custeio da Iluminação Pública"),
         QString()},
        {QStringLiteral("001"), QStringLiteral("090"), QStringLiteral("Convênios com a União - Infraestrutura Urbana"),
         QStringLiteral("Transferências voluntárias da União para obras de pavimentação e drenagem")},
        {QStringLiteral("004"), QStringLiteral("500"), QStringLiteral("SUS - Manutenção das Ações e Serviços Públicos de Saúde"),
         QStringLiteral("Transferências fundo a fundo do Ministério da Saúde - custeio")},
        {QStringLiteral("004"), QStringLiteral("510"), QStringLiteral("SUS - Estruturação da Rede de Serviços Públicos de Saúde"),
         QStringLiteral("Transferências fundo a fundo do Ministério da Saúde - investimento")},
        // Group 10 and above: the product's own control groups, not court resources.
        {QStringLiteral("010"), QStringLiteral("001"), QStringLiteral("Consignações e Retenções (controle interno)"),
         QString()},
    };
    Insercao vin(*this, QStringLiteral("VINCODIGO"),
                 QStringLiteral("VINGRUPO, VINCODIGO, VINCODIGONOME, DETALHAMENTO"));
    Insercao fon(*this, QStringLiteral("FONCODIGO"), QStringLiteral("FONCODIGO, FONCODIGODESC"));
    for (const Recurso &r : m_recursos) {
        // A resource without a description is written with Nulo() in the detail column, so the
        // data has both cases.
        vin({r.vingrupo, r.vincodigo, r.nome, r.detalhamento.isEmpty() ? Nulo() : QVariant(r.detalhamento)});
        // toInt() reads base ten in spite of the leading zeros, so "004" is 4 and goes in, while
        // "010" is 10 and stays out. Eleven of the twelve resources get a FONCODIGO row; the
        // internal control one exists only in VINCODIGO.
        if (r.vingrupo.toInt() < 10)
            fon({r.fonte(), r.nome});
    }
}

// Position in m_recursos of the first resource with this code. An unknown code is not reported: it
// yields 0, the free resource, so a typing error in kAcoes would show up as money moved to that
// resource.
int GeradorDemo::recursoPorFonte(const QString &fonte) const
{
    for (int i = 0; i < m_recursos.size(); ++i)
        if (m_recursos.at(i).fonte() == fonte)
            return i;
    return 0;
}

void GeradorDemo::geraCredores()
{
    // A stream of its own, seeded without the year, so draws added to other registers do not
    // change the creditors. Within it order counts: a creditor inserted early alters those drawn
    // after it, while a larger m_volume.credores only lengthens the list at its end.
    Aleatorio r(kSementeCadastros, "credores");
    Insercao ins(*this, QStringLiteral("DESFOR"),
                 QStringLiteral("CODIF, NOME, NOMEFOR, INSMF, INEST, INSCIM, ENDER, COMPL, BAIRRO, CEPCI, CODCIDADE, UF, "
                                "CEP, TELEF, FAX, EMAIL, SITE, CODTIP, ESTRANGEIRO, AUDESP_NUMERO"));
    const QList<Cidade> &cidades = Cidades();
    // The municipality's own city, taken by position, as are the cities of the public bodies at 0,
    // 5 and 6. The order of Cidades() therefore matters, and it must hold at least thirteen
    // entries.
    const Cidade local = cidades.at(12);

    // Turns a name into the ASCII part of a web or mail address. Decomposition splits "ç" into "c"
    // and a combining mark, and the filter then drops the mark, the spaces and the punctuation:
    // "Papelaria Aliança Ltda" becomes "papelariaaliancaltda". The result is at most 24
    // characters.
    auto slug = [](const QString &nome) {
        QString s;
        for (const QChar c : nome.normalized(QString::NormalizationForm_D).toLower())
            if (c.isLetterOrNumber() && c.unicode() < 128)
                s += c;
        return s.left(24);
    };
    // Writes one creditor and records it in the lists the rest of the generator picks from. It
    // returns the position in m_credores, counted from 0, not the CODIF of the table. With an
    // empty `ramo` the creditor enters no line of business by itself; the caller may then file the
    // returned position under one.
    auto grava = [&](TipoCredor tipo, const QString &nome, const QString &ramo, const Cidade &cid, bool isento = false,
                     QVariant documento = QVariant(), QVariant estrangeiro = QStringLiteral("N")) {
        Credor c;
        // CODIF counts from 1 and is always the position plus one, because the creditor is
        // appended only after its row is written.
        c.codif = int(m_credores.size()) + 1;
        c.tipo = tipo;
        c.nome = nome;
        c.ramo = ramo;
        // An invalid QVariant means "draw a document", a CNPJ for a company or a CPF for a person.
        // A QVariant holding an empty QString is valid, so nothing is drawn and the creditor stays
        // without a document. The other two types never get one drawn here and must be given
        // theirs.
        if (!documento.isValid() && tipo == PessoaJuridica)
            documento = Cnpj(r);
        else if (!documento.isValid() && tipo == PessoaFisica)
            documento = Cpf(r);
        c.documento = documento.toString();
        QString ender = Logradouro(r) + QStringLiteral(", ") + QString::number(r.inteiro(10, 3999));
        if (r.chance(15))
            ender += QStringLiteral(" - sala ") + QString::number(r.inteiro(1, 12));
        // True for everything but a natural person, so the bodies of type Outro and the foreign
        // supplier also get a municipal registration and a "contato@" address.
        const bool pj = tipo != PessoaFisica;
        // The suffix is padded to three digits, so a draw of 7 gives "-007" after the city's
        // five-digit prefix.
        const QString cep = cid.cepPrefixo + QStringLiteral("-") + QStringLiteral("%1").arg(r.inteiro(0, 999), 3, 10, QLatin1Char('0'));
        const QString s = slug(nome);
        const QString codtip = tipo == PessoaFisica ? QStringLiteral("02") : tipo == Outro ? QStringLiteral("03")
                                                                                          : QStringLiteral("01");
        // Left unset for persons and for the foreign supplier. The others get either ISENTO or a
        // number of three and seven digits, such as "045/0012345".
        QVariant inest;
        if (pj && tipo != Estrangeiro)
            inest = isento ? QStringLiteral("ISENTO")
                           : QStringLiteral("%1/%2").arg(r.inteiro(1, 999), 3, 10, QLatin1Char('0'))
                                 .arg(r.inteiro(0, 9999999), 7, 10, QLatin1Char('0'));
        // The draws inside this braced list happen from left to right, as the language guarantees,
        // so moving a column that draws changes the data of the creditors that follow. The
        // document is written twice, formatted in INSMF and as digits only in the last column;
        // both are null when there is none.
        ins({c.codif, nome, nome, c.documento.isEmpty() ? Nulo() : QVariant(c.documento), inest,
             pj ? QVariant(QString::number(r.inteiro(1000, 99999))) : Nulo(), ender,
             r.chance(20) ? QVariant(r.chance(50) ? QStringLiteral("Fundos") : QStringLiteral("Andar térreo")) : Nulo(),
             Bairro(r), cid.nome, cid.ibge, tipo == Estrangeiro ? QStringLiteral("EX") : cid.uf, cep,
             Telefone(r, cid.ddd), pj && r.chance(30) ? QVariant(Telefone(r, cid.ddd)) : Nulo(),
             s.isEmpty() ? Nulo() : QVariant((pj ? QStringLiteral("contato@") : s.left(8) + QStringLiteral("@")) +
                                             (pj ? s : QStringLiteral("email")) + QStringLiteral(".com.br")),
             pj && tipo != Outro ? QVariant(QStringLiteral("www.") + s + QStringLiteral(".com.br")) : Nulo(), codtip,
             estrangeiro, c.documento.isEmpty() ? Nulo() : QVariant(somenteDigitos(c.documento))});
        m_credores.append(c);
        // These lists hold positions, in order of creation. credorPorRamo favours the first three
        // of each, so an early creditor gets more business than a late one.
        if (!ramo.isEmpty())
            m_credoresPorRamo[ramo].append(int(m_credores.size()) - 1);
        if (tipo == PessoaFisica)
            m_pessoas.append(int(m_credores.size()) - 1);
        return int(m_credores.size()) - 1;
    };

    // The public bodies and utilities every municipality pays.
    m_credorMunicipio = grava(PessoaJuridica, QStringLiteral("Prefeitura Municipal de ") + Municipio::nome(),
                              QString(), local, true, cnpjFixo(kCnpjPrefeitura));
    // The payroll is paid to a collective creditor of type Outro, with an empty document on
    // purpose: an unset one would state less clearly that none exists.
    m_credorFolha = grava(Outro, QStringLiteral("Servidores Municipais - Folha de Pagamento"), QString(), local, true,
                          QString());
    m_credorInss = grava(PessoaJuridica, QStringLiteral("Instituto Nacional do Seguro Social - INSS"), QString(),
                         cidades.at(0), true);
    m_credorRpps = grava(PessoaJuridica, QStringLiteral("Fundo de Aposentadoria e Pensão dos Servidores Municipais - FAPS"),
                         QString(), local, true, cnpjFixo(kCnpjPrevidencia));
    // The line of business is given empty to grava and the position filed here, under a name the
    // generator asks for directly. The same is done for the other utilities and public bodies
    // below.
    m_credoresPorRamo[QStringLiteral("Energia")].append(
        grava(PessoaJuridica, QStringLiteral("Distribuidora Gaúcha de Energia S.A."), QString(), cidades.at(0)));
    m_credoresPorRamo[QStringLiteral("Saneamento")].append(
        grava(PessoaJuridica, QStringLiteral("Companhia de Saneamento do Vale S.A."), QString(), cidades.at(6)));
    m_credoresPorRamo[QStringLiteral("Banco")].append(
        grava(PessoaJuridica, QStringLiteral("Banco de Desenvolvimento Regional S.A."), QString(), cidades.at(0)));
    m_credoresPorRamo[QStringLiteral("Tributos")].append(
        grava(PessoaJuridica, QStringLiteral("Secretaria da Receita Federal do Brasil"), QString(), cidades.at(0), true));
    m_credoresPorRamo[QStringLiteral("Consórcio")].append(
        grava(PessoaJuridica, QStringLiteral("Consórcio Intermunicipal de Saúde do Vale do Rio Pardo"), QString(),
              cidades.at(5), true));
    // Type Outro gets no document from grava, so each association's CNPJ is drawn here and passed
    // in.
    for (const char *nome : {"Associação Hospitalar Beneficente São Vicente de Paulo",
                             "Associação de Pais e Amigos dos Excepcionais - APAE", "Liga Esportiva Santa-Aguedense",
                             "Sociedade Cultural Recreativa Imigrante"})
        m_credoresPorRamo[QStringLiteral("Entidade")].append(
            grava(Outro, QString::fromUtf8(nome), QString(), local, true, Cnpj(r)));
    // A name longer than the court's field, a foreign supplier, a creditor without a
    // document, one whose foreign flag was never filled.
    m_credoresPorRamo[QStringLiteral("Comercial de Alimentos")].append(grava(
        PessoaJuridica,
        QStringLiteral("Cooperativa Regional de Trabalho e Produção dos Agricultores Familiares do Vale Ltda"),
        QStringLiteral("Comercial de Alimentos"), local));
    // The city is written out in place, since the foreign one is given its own state, postal and
    // dialling codes. The document is passed as text because neither a CNPJ nor a CPF applies.
    // Filed under Informática, this supplier can be picked for purchases of that line.
    m_credoresPorRamo[QStringLiteral("Informática")].append(
        grava(Estrangeiro, QStringLiteral("Tecnologías del Plata S.A."), QString(),
              {QStringLiteral("Montevidéu"), QStringLiteral("EX"), 9999999, QStringLiteral("11000"), QStringLiteral("598")},
              false, QStringLiteral("URY-21.445.667"), QStringLiteral("S")));
    // Kept out of every line of business: with an empty ramo and the returned position discarded,
    // credorPorRamo cannot return it. It only stands in the register.
    grava(PessoaJuridica, QStringLiteral("Papelaria Central (cadastro sem documento)"), QString(), local, false,
          QString());
    // The last argument is an unset QVariant in place of the default "N", which is what leaves the
    // foreign flag unfilled; the document, unset too, is drawn as usual.
    m_credoresPorRamo[QStringLiteral("Papelaria")].append(grava(PessoaJuridica, QStringLiteral("Papelaria Aliança Ltda"),
                                                                QStringLiteral("Papelaria"), local, false, QVariant(),
                                                                QVariant()));

    // The rest: companies of every line of business and natural persons.
    const QList<QString> &ramos = RamosEmpresa();
    int i = 0;
    // Fills up to the volume's total, counting the 17 fixed creditors above: a total of 20 adds
    // three, and one of 17 or less adds none. The fixed creditors are written in any case.
    while (m_credores.size() < m_volume.credores) {
        // One in four is a person: i = 0, 1 and 2 are companies, 3 is a person, 4 a company again.
        // Companies take their line of business in rotation, so the lines fill evenly instead of
        // by luck.
        if (i % 4 == 3) {
            grava(PessoaFisica, NomePessoa(r), QStringLiteral("Pessoa Física"), r.chance(70) ? local : r.escolhe(cidades));
        } else {
            const QString ramo = ramos.at(i % ramos.size());
            grava(PessoaJuridica, NomeEmpresa(r, ramo), ramo, r.escolhe(cidades), r.chance(8));
        }
        ++i;
    }
}

// Returns a position in m_credores. Each call consumes draws from the caller's stream, so an extra
// call changes what that stream gives afterwards.
int GeradorDemo::credorPorRamo(Aleatorio &r, const QString &ramo)
{
    const QList<int> lista = m_credoresPorRamo.value(ramo);
    // A line nobody belongs to, an empty one included, is answered with a consultancy. This needs
    // at least one creditor under Consultoria, so the volume must be large enough for the rotation
    // to reach it.
    if (lista.isEmpty())
        return r.escolhe(m_credoresPorRamo.value(QStringLiteral("Consultoria")));
    // A few suppliers win most of the business of their line.
    const int n = int(lista.size());
    // In 60% of the draws the choice is among the first three, otherwise among all. With ten
    // suppliers each of the first three gets 20% + 4% = 24% and each other one 4%. qMin keeps the
    // upper bound inside a list of one or two.
    const int k = r.chance(60) ? r.inteiro(0, qMin(2, n - 1)) : r.inteiro(0, n - 1);
    return lista.at(k);
}

void GeradorDemo::geraContasBancarias()
{
    // Separate from the creditors' stream, though the seed is the same, so changes to one register
    // leave the other as it was.
    Aleatorio r(kSementeCadastros, "contas");
    Insercao ins(*this, QStringLiteral("DESCON"),
                 QStringLiteral("CONTA, CONTAC, NOME, EMPRESA, BALCO, BALCO_TCE, BANCO, AGENCIA, ORGAO_TCE, "
                                "UNIDADE_TCE, VINGRUPO, VINCODIGO, FONCODIGO"));
    struct Banco {
        const char *codigo, *nome;
    };
    const Banco bancos[] = {{"041", "Banrisul"}, {"001", "Banco do Brasil"}, {"104", "Caixa Econômica Federal"},
                            {"748", "Sicredi"}};
    // Numbers all accounts of the three entities in one run, from 1. It is the CONTA key, part of
    // the BALCO code and the selector of the number's format, so an account added in the middle
    // changes all three for those after it.
    int sequencia = 0;
    // Writes one account and keeps it in m_contas. `tipo` is 1 cash, 2 current, 3 investment, 4
    // restricted, and `banco` is a position in the table above; for cash it is passed but not
    // written.
    auto conta = [&](int empresa, const QString &fonte, int tipo, int banco, const QString &orgaoUnidade) {
        // Resolved by position, so geraRecursos must have filled m_recursos before this.
        const int recurso = recursoPorFonte(fonte);
        const Recurso &rec = m_recursos.at(recurso);
        ++sequencia;
        // Indexed by tipo, with an empty entry at 0 because types start at 1. The three tables
        // must stay parallel; note that investment has prefix 3114 and restricted 3113, so the
        // prefixes do not follow the order of the types.
        static const char *const prefixos[] = {"", "3111", "3112", "3114", "3113"};
        static const char *const contasTce[] = {"", "1.1.1.1.1.01", "1.1.1.1.1.06", "1.1.1.1.1.19", "1.1.1.1.1.50"};
        static const char *const tipos[] = {"", "Caixa", "Conta Movimento", "Aplicação Financeira", "Conta Vinculada"};
        // Prefix, running number in three digits and three zeros: the second account, a current
        // one, gets "3112002000".
        const QString balco = QString::fromLatin1(prefixos[tipo]) + QStringLiteral("%1").arg(sequencia, 3, 10, QLatin1Char('0'))
                              + QStringLiteral("000");
        // Bank account numbers as the banks print them: some with an X check digit.
        QString numero;
        // Four formats in rotation by running number, so all of them occur whatever the draws. A
        // cash account consumes its draws too, although its number is not written.
        switch (sequencia % 4) {
        case 0: numero = QStringLiteral("%1.%2-%3").arg(r.inteiro(10, 99)).arg(r.inteiro(100, 999)).arg(r.inteiro(0, 9)); break;
        // The X appears when the running number leaves 5 on division by 8, that is in accounts 5,
        // 13 and 21. In the others of this format the digit is drawn.
        case 1: numero = QStringLiteral("%1-%2").arg(r.inteiro(1000, 99999)).arg(sequencia % 8 == 5 ? QStringLiteral("X") : QString::number(r.inteiro(0, 9))); break;
        case 2: numero = QStringLiteral("06.%1-%2").arg(r.inteiro(100000, 999999)).arg(r.inteiro(0, 9)); break;
        default: numero = QStringLiteral("00%1-%2").arg(r.inteiro(10, 99)).arg(r.inteiro(0, 9)); break;
        }
        const Banco &b = bancos[banco];
        // A cash account belongs to no bank, so its name has only the resource.
        const QString nome = tipo == 1 ? QStringLiteral("Caixa Geral - ") + rec.nome
                                       : QStringLiteral("%1 %2 - %3").arg(QString::fromUtf8(b.nome),
                                                                          QString::fromUtf8(tipos[tipo]), rec.nome);
        // Cash gets nulls for account number, bank and branch. The court's code loses its dots and
        // is filled with zeros on the right to 15 digits: "1.1.1.1.1.01" becomes
        // "111110100000000". orgaoUnidade is cut in two, "0401" into organ 04 and unit 01.
        ins({QString::number(sequencia), tipo == 1 ? Nulo() : QVariant(numero), nome.left(80), empresa, balco,
             QStringLiteral("%1").arg(QString::fromLatin1(contasTce[tipo]).remove(QLatin1Char('.')), -15, QLatin1Char('0')),
             tipo == 1 ? Nulo() : QVariant(QString::fromLatin1(b.codigo)),
             tipo == 1 ? Nulo() : QVariant(QStringLiteral("%1-%2").arg(r.inteiro(100, 9999), 4, 10, QLatin1Char('0')).arg(r.inteiro(0, 9))),
             orgaoUnidade.left(2), orgaoUnidade.mid(2, 2), rec.vingrupo, rec.vincodigo, rec.fonte()});
        // The resource is kept as its position in m_recursos, the form in which contaPagadora
        // compares it with an allocation's.
        m_contas.append({QString::number(sequencia), empresa, recurso, tipo,
                         Conta(QString::fromLatin1(contasTce[tipo]).toLatin1().constData())});
    };
    conta(Prefeitura, QStringLiteral("0001"), 1, 0, QStringLiteral("0401"));
    // These ten codes are all the resources the city hall's actions use in kAcoes, so each of its
    // allocations finds a current account of its own resource. Codes starting with 0 go to the
    // first bank of the table, the others to the second.
    for (const char *f : {"0001", "0020", "0031", "0040", "1005", "1006", "1063", "1090", "4500", "4510"})
        conta(Prefeitura, QString::fromLatin1(f), 2, QString::fromLatin1(f).startsWith(QLatin1Char('0')) ? 0 : 1,
              QStringLiteral("0401"));
    // Created after the first accounts on purpose: contaPagadora takes candidates in this order
    // and gives the second one the smaller share.
    for (const char *f : {"0001", "0020", "0040"}) // second accounts: payments split between banks
        conta(Prefeitura, QString::fromLatin1(f), 2, 2, QStringLiteral("0401"));
    // Investment and restricted accounts from here on are registers only as far as payments go,
    // since contaPagadora looks at type 2 alone.
    conta(Prefeitura, QStringLiteral("0001"), 3, 0, QStringLiteral("0401"));
    conta(Prefeitura, QStringLiteral("0031"), 3, 1, QStringLiteral("0502"));
    conta(Prefeitura, QStringLiteral("1090"), 4, 2, QStringLiteral("0701"));
    // Chamber and pension fund each get one current account, of the only resource their actions
    // use. contaPagadora needs at least one such account per entity.
    conta(Camara, QStringLiteral("0001"), 2, 3, QStringLiteral("0101"));
    conta(Camara, QStringLiteral("0001"), 3, 3, QStringLiteral("0101"));
    conta(Previdencia, QStringLiteral("0050"), 2, 0, QStringLiteral("1201"));
    conta(Previdencia, QStringLiteral("0050"), 3, 0, QStringLiteral("1201"));
    conta(Previdencia, QStringLiteral("0050"), 4, 1, QStringLiteral("1201"));
}

// Picks the position in m_contas of the current account a payment leaves from, by entity and
// resource. The entity must have a current account, or there is nothing to pick from at the end.
int GeradorDemo::contaPagadora(Aleatorio &r, int empresa, int recurso)
{
    QList<int> candidatas;
    for (int i = 0; i < m_contas.size(); ++i)
        if (m_contas.at(i).empresa == empresa && m_contas.at(i).recurso == recurso && m_contas.at(i).tipo == 2)
            candidatas.append(i);
    // No account of that resource: any current account of the same entity serves, never one of
    // another entity.
    if (candidatas.isEmpty())
        for (int i = 0; i < m_contas.size(); ++i)
            if (m_contas.at(i).empresa == empresa && m_contas.at(i).tipo == 2)
                candidatas.append(i);
    // With two or more candidates the second is taken in 25% of the calls, otherwise the first; a
    // third is never used. City hall payments of resource 0001 thus leave account 2 about three
    // times in four and account 12 the rest. With one candidate nothing is drawn, so the stream
    // does not advance.
    return candidatas.at(candidatas.size() > 1 && r.chance(25) ? 1 : 0);
}

// Builds the allocations in memory only and inserts no row. It stores positions in m_unidades,
// m_acoes, m_elementos and m_recursos, so the four methods that fill those lists must have run
// first.
void GeradorDemo::planejaFichas()
{
    Aleatorio r(kSementeCadastros, "fichas");
    // Position of the unit with this organ and unit; an unknown code gives 0, the chamber, which
    // would also put the allocation under the chamber's entity.
    auto unidadeDe = [&](const QString &ou) {
        for (int i = 0; i < m_unidades.size(); ++i)
            if (m_unidades.at(i).orgao + m_unidades.at(i).unidade == ou)
                return i;
        return 0;
    };
    auto elementoDe = [&](const QString &c) {
        for (int i = 0; i < m_elementos.size(); ++i)
            if (m_elementos.at(i).codigo == c)
                return i;
        return 0;
    };
    // One numbering for every allocation, carried on into the extra-budgetary ones, so a number
    // identifies an allocation across both kinds.
    int numero = 0;
    for (const ModeloAcao &m : kAcoes) {
        const int unidade = unidadeDe(QString::fromLatin1(m.unidade));
        const bool reserva = QString::fromLatin1(m.projativ) == QLatin1String("9999");
        const int variantes = reserva ? 1 : m_volume.variantesAcao;
        for (int v = 0; v < variantes; ++v) {
            // The same code geraProgramas built for this variant; it is the only link between the
            // row of kAcoes and its entry in m_acoes.
            const QString codigo = QStringLiteral("%1").arg(QString::fromLatin1(m.projativ).toInt() + 100 * v, 4, 10,
                                                            QLatin1Char('0'));
            int acao = 0;
            for (int a = 0; a < m_acoes.size(); ++a)
                if (m_acoes.at(a).projativ == codigo)
                    acao = a;
            // One allocation for each pair of element and resource. School transport, with 339030
            // and 339039 over 0020 and 1005, gives four per variant, numbered 339030/0020,
            // 339030/1005, 339039/0020, 339039/1005.
            for (const QString &e : QString::fromLatin1(m.elementos).split(QLatin1Char(','))) {
                for (const QString &f : QString::fromLatin1(m.recursos).split(QLatin1Char(','))) {
                    Ficha fi;
                    fi.ficha = ++numero;
                    fi.unidade = unidade;
                    // The entity follows from the unit and is not stated in kAcoes, so "0101"
                    // belongs to the chamber and "1201" to the pension fund.
                    fi.empresa = m_unidades.at(unidade).empresa;
                    fi.acao = acao;
                    fi.elemento = elementoDe(e);
                    fi.recurso = recursoPorFonte(f);
                    fi.credito = QString::fromLatin1(m.credito);
                    fi.mesAbertura = m.mesAbertura;
                    const int classe = m_elementos.at(fi.elemento).classe;
                    // Relative weight by class: material moves most, debt least. Payroll, benefits
                    // and the contingency reserve fall through to 0, so choosing by weight never
                    // lands on them.
                    fi.peso = classe == Material ? 4 : classe == ServicoPJ ? 2.5 : classe == ServicoPF ? 1.2
                              : classe == Diaria ? 1.0 : classe == Obra ? 0.4 : classe == Equipamento ? 0.6
                              : classe == Transferencia ? 0.3 : classe == Divida ? 0.2 : 0;
                    // A factor from 0.6 to just under 1.6: a material allocation ends between 2.4
                    // and 6.4. The draw is made even for a weight of 0, which stays 0, so changing
                    // a class's weight does not shift the draws of the allocations after it.
                    fi.peso *= 0.6 + r.real(); // not every allocation moves alike
                    m_fichas.push_back(fi);
                }
            }
        }
    }
    // Extra-budgetary allocations of the carried-over commitments: processed (3211) and
    // not processed (3212) for the city hall and the chamber; 3213 holds withholdings,
    // which are not commitments of the court's files.
    struct Extra {
        int empresa;
        const char *unidade, *balco, *fonte, *elemento;
    };
    // The unit and the source are given for each row, so carried-over commitments spread over
    // finance, education, health, works and the chamber, each against a resource its own actions
    // use.
    const Extra extras[] = {
        {Prefeitura, "0402", "3211", "0001", "339039"}, {Prefeitura, "0402", "3212", "0001", "339030"},
        {Prefeitura, "0501", "3211", "0020", "339030"}, {Prefeitura, "0501", "3212", "0020", "449051"},
        {Prefeitura, "0601", "3211", "0040", "339039"}, {Prefeitura, "0601", "3212", "4500", "339030"},
        {Prefeitura, "0701", "3212", "1090", "449051"}, {Camara, "0101", "3212", "0001", "339039"},
        {Prefeitura, "0402", "3213", "0001", "339039"},
    };
    for (const Extra &x : extras) {
        Ficha fi;
        fi.ficha = ++numero;
        fi.empresa = x.empresa;
        fi.unidade = unidadeDe(QString::fromLatin1(x.unidade));
        fi.elemento = elementoDe(QString::fromLatin1(x.elemento));
        fi.recurso = recursoPorFonte(QString::fromLatin1(x.fonte));
        fi.extra = true;
        // The prefix followed by the allocation's number in five digits: number 250 under 3211
        // gives "321100250". Since the number is unique, so is this code, even with several rows
        // under one prefix.
        fi.balco = QString::fromLatin1(x.balco) + QStringLiteral("%1").arg(numero, 5, 10, QLatin1Char('0'));
        // Weight 0 keeps these out of a choice by weight; no factor is drawn for them.
        fi.peso = 0;
        // The classification of an ordinary allocation of the same unit.
        for (const Ficha &o : m_fichas)
            if (!o.extra && o.unidade == fi.unidade) {
                // Takes the action of the first ordinary allocation of the unit, in the order of
                // kAcoes: for 0402 that is the contractual debt. `extra` is tested so that an
                // earlier extra-budgetary row is not used as the model. Every unit listed in
                // `extras` has ordinary allocations to copy from.
                fi.acao = o.acao;
                break;
            }
        m_fichas.push_back(fi);
    }
}

} // namespace demo
