// The revenue side of the demo year: the national revenue classification in the
// product's dotted codes (four single-digit levels, then seven two-digit levels:
// "1112.50.01.01.01.01.01.03", eleven levels in all), the revenue allocations of the city
// hall and the pension fund, their collections in every month (restitutions as negative
// amounts), the forecast by month and its changes, and the deductions (FUNDEB,
// restitutions, discounts ...) with their own allocations and codes.
#include "demo/GeradorDemo.h"
#include "demo/NomesDemo.h"

#include <array>

namespace demo {

namespace {
using Niveis = std::array<int, 11>; // levels 1-4 one digit each, 5-11 two digits each

// Levels 1-4 become bare digits, so each must be 0 to 9; levels 5-11 become a dot and a number
// padded to two digits. {1,1,1,2,50,1,0,0,0,0,0} gives "1112.50.01.00.00.00.00.00". The padding is
// a minimum width, so the fixed length holds only while those levels stay below 100.
QString formataCodigo(const Niveis &n)
{
    QString s;
    for (int i = 0; i < 4; ++i)
        s += QChar(u'0' + n[size_t(i)]);
    for (int i = 4; i < 11; ++i)
        s += QStringLiteral(".%1").arg(n[size_t(i)], 2, 10, QLatin1Char('0'));
    return s;
}

// The code of `digitos` (18 digits) in the dotted form.
QString formataDigitos(const QString &digitos)
{
    // Expects eighteen digits: the first four stay together and the loop cuts seven pairs at
    // positions 4, 6 ... 16. "951711510100000000" gives "9517.11.51.01.00.00.00.00". A shorter
    // string would end in dots with nothing after them.
    QString s = digitos.left(4);
    for (int i = 4; i < 18; i += 2)
        s += QLatin1Char('.') + digitos.mid(i, 2);
    return s;
}

// Levels the prefix does not name stay zero, so "11" gives {1,1,0,...} and "1112.50" gives
// {1,1,1,2,50,0,...}. Pairs are read from position 5, past the dot, which leaves none for a prefix
// of four digits or fewer. At most seven pairs fit the array.
Niveis deTexto(const char *prefixo) // "1112" or "1112.50"
{
    Niveis n{};
    const QString t = QString::fromLatin1(prefixo);
    for (int i = 0; i < 4 && i < t.size(); ++i)
        n[size_t(i)] = t.at(i).digitValue();
    const QStringList pares = t.mid(5).split(QLatin1Char('.'), Qt::SkipEmptyParts);
    for (int i = 0; i < pares.size(); ++i)
        n[size_t(4 + i)] = pares.at(i).toInt();
    return n;
}

// The level is the position of the last nonzero entry, counted from 1: "1112.50" is level 5 and
// "1112.50.01" level 6. Zero therefore means "not detailed this far", which is why the branches
// below number their children from 1.
int nivelDe(const Niveis &n)
{
    for (int i = 10; i >= 0; --i)
        if (n[size_t(i)] != 0)
            return i + 1;
    return 1;
}

// The kind of tree decides more than the shape of the codes below level 5: it also sets how many
// collections a month has, whether restitutions can occur and which detail codes get a deduction.
enum Arvore { ArvoreTributo, ArvoreTransferencia, ArvoreOutra };

// One row drives a family from its codes to its ledger entries. Names hold accented text and are
// decoded as UTF-8, while the code, source and class are read as Latin-1 and must stay plain
// ASCII.
struct Familia {
    const char *codigo; // level 5
    const char *nome;
    Arvore arvore;
    const char *fonte;
    int empresa;
    double anual;          // reais collected in a year at scale 1
    const char *contaVpa;  // the court's account of the revenue
    const char *deducao;   // the class of its deduction ("95" FUNDEB ...), or ""
    // Whole percent. From 10 upwards the deduction is made in every month with a collection; below
    // that each month depends on a random draw (see planejaDeducoes).
    int percentualDeducao; // share of each collection that is deducted
    bool concentrada;      // most of it collected early in the year (IPTU)
};
// A row's position is its identity: FichaReceita::familia stores it and folhasDaFamilia is filled
// in the same order. A family under a new four-digit group also needs that group's upper levels in
// kSuperiores, since adding a code does not create its parents.
const Familia kFamilias[] = {
    {"1112.50", "Imposto sobre a Propriedade Predial e Territorial Urbana - IPTU", ArvoreTributo, "0001", 1, 3200000,
     "4.1.1.2.1.01", "91", 2, true},
    {"1112.53", "Imposto sobre Transmissão \"Inter Vivos\" de Bens Imóveis e de Direitos Reais sobre Imóveis - ITBI",
     ArvoreTributo, "0001", 1, 1100000, "4.1.1.2.1.01", "93", 1, false},
    {"1113.03", "Imposto sobre a Renda - Retido na Fonte - Trabalho", ArvoreOutra, "0001", 1, 2200000,
     "4.1.1.2.1.01", "", 0, false},
    {"1114.51", "Imposto sobre Serviços de Qualquer Natureza - ISSQN", ArvoreTributo, "0001", 1, 4500000,
     "4.1.1.2.1.01", "92", 1, false},
    {"1121.01", "Taxa de Fiscalização de Localização, Instalação e Funcionamento", ArvoreTributo, "0001", 1, 800000,
     "4.1.2.1.1.01", "", 0, true},
    {"1122.50", "Taxa de Coleta, Remoção e Destinação de Resíduos Sólidos", ArvoreTributo, "0001", 1, 1200000,
     "4.1.2.1.1.01", "", 0, true},
    {"1241.50", "Contribuição para o Custeio do Serviço de Iluminação Pública - CIP", ArvoreTributo, "1063", 1,
     1500000, "4.2.3.1.1.01", "96", 1, false},
    {"1215.01", "Contribuição do Servidor Ativo Civil para o Regime Próprio de Previdência", ArvoreOutra, "0050", 3,
     3000000, "4.2.1.1.1.01", "", 0, false},
    {"1321.01", "Remuneração de Depósitos Bancários", ArvoreOutra, "0001", 1, 800000, "4.4.5.1.1.01", "", 0, false},
    {"1321.02", "Remuneração das Aplicações Financeiras do Regime Próprio de Previdência", ArvoreOutra, "0050", 3,
     2000000, "4.4.5.1.1.01", "", 0, false},
    {"1711.51", "Cota-Parte do Fundo de Participação dos Municípios - FPM", ArvoreTransferencia, "0001", 1, 28000000,
     "4.5.2.1.1.01", "95", 20, false},
    {"1711.52", "Cota-Parte do Imposto sobre a Propriedade Territorial Rural - ITR", ArvoreTransferencia, "0001", 1,
     300000, "4.5.2.1.1.01", "95", 20, false},
    {"1713.50", "Transferências de Recursos do SUS - Bloco de Manutenção das Ações e Serviços Públicos de Saúde",
     ArvoreTransferencia, "4500", 1, 6000000, "4.5.2.1.1.01", "", 0, false},
    {"1713.51", "Transferências de Recursos do SUS - Bloco de Estruturação da Rede de Serviços", ArvoreTransferencia,
     "4510", 1, 1000000, "4.5.2.1.1.01", "", 0, false},
    {"1715.50", "Transferência do Salário-Educação", ArvoreTransferencia, "1005", 1, 900000, "4.5.2.1.1.01", "", 0,
     false},
    {"1715.51", "Transferências Diretas do FNDE - Programa Nacional de Alimentação Escolar - PNAE",
     ArvoreTransferencia, "1006", 1, 500000, "4.5.2.1.1.01", "", 0, false},
    {"1721.50", "Cota-Parte do ICMS", ArvoreTransferencia, "0001", 1, 22000000, "4.5.2.2.1.01", "95", 20, false},
    {"1721.51", "Cota-Parte do IPVA", ArvoreTransferencia, "0001", 1, 4000000, "4.5.2.2.1.01", "95", 20, true},
    {"1751.50", "Transferências de Recursos do FUNDEB", ArvoreTransferencia, "0031", 1, 12000000, "4.5.2.4.1.01", "",
     0, false},
    {"1911.50", "Multas por Infração à Legislação de Trânsito", ArvoreOutra, "0001", 1, 200000, "4.9.9.1.1.01", "98",
     3, false},
    {"2213.50", "Alienação de Veículos e Máquinas", ArvoreOutra, "0001", 1, 300000, "4.9.9.1.1.01", "991", 2, false},
    {"2411.50", "Transferências de Convênios da União para Infraestrutura Urbana", ArvoreTransferencia, "1090", 1,
     2000000, "4.5.2.1.1.01", "", 0, false},
    {"7215.01", "Contribuição Patronal para o Regime Próprio de Previdência - Servidor Ativo Civil - Intraorçamentária",
     ArvoreOutra, "0050", 3, 4000000, "4.2.1.1.1.01", "", 0, false},
};

// Names of the levels above the families.
const char *const kSuperiores[][2] = {
    {"1", "Receitas Correntes"},
    {"11", "Impostos, Taxas e Contribuições de Melhoria"},
    {"111", "Impostos"},
    {"1112", "Impostos sobre o Patrimônio"},
    {"1113", "Impostos sobre a Renda e Proventos de Qualquer Natureza"},
    {"1114", "Impostos sobre a Produção, Circulação de Mercadorias e Serviços"},
    {"112", "Taxas"},
    {"1121", "Taxas pelo Exercício do Poder de Polícia"},
    {"1122", "Taxas pela Prestação de Serviços"},
    {"12", "Contribuições"},
    {"121", "Contribuições Sociais"},
    {"1215", "Contribuições para Regimes Próprios de Previdência"},
    {"124", "Contribuição para o Custeio do Serviço de Iluminação Pública"},
    {"1241", "Contribuição para o Custeio do Serviço de Iluminação Pública - Municípios"},
    {"13", "Receita Patrimonial"},
    {"132", "Valores Mobiliários"},
    {"1321", "Juros e Correções Monetárias"},
    {"17", "Transferências Correntes"},
    {"171", "Transferências da União e de suas Entidades"},
    {"1711", "Participação na Receita da União"},
    {"1713", "Transferências de Recursos do Sistema Único de Saúde - SUS"},
    {"1715", "Transferências de Recursos do Fundo Nacional do Desenvolvimento da Educação - FNDE"},
    {"172", "Transferências dos Estados e do Distrito Federal e de suas Entidades"},
    {"1721", "Participação na Receita dos Estados"},
    {"175", "Transferências de Outras Instituições Públicas"},
    {"1751", "Transferências de Recursos do FUNDEB"},
    {"19", "Outras Receitas Correntes"},
    {"191", "Multas Administrativas, Contratuais e Judiciais"},
    {"1911", "Multas Previstas em Legislação Específica"},
    {"2", "Receitas de Capital"},
    {"22", "Alienação de Bens"},
    {"221", "Alienação de Bens Móveis"},
    {"2213", "Alienação de Veículos, Máquinas e Equipamentos"},
    {"24", "Transferências de Capital"},
    {"241", "Transferências da União e de suas Entidades"},
    {"2411", "Transferências de Convênios da União e de suas Entidades"},
    {"7", "Receitas Correntes Intraorçamentárias"},
    {"72", "Contribuições - Intraorçamentárias"},
    {"721", "Contribuições Sociais - Intraorçamentárias"},
    {"7215", "Contribuições para Regimes Próprios de Previdência - Intraorçamentárias"},
};

// Matched against the whole class text in Familia::deducao, so a new class needs a row here or its
// deduction codes get a name that starts with the bare separator.
const char *const kNomesDeducao[][2] = {
    {"91", "Restituições de Receitas"}, {"92", "Descontos Concedidos"},
    {"93", "Compensações de Créditos Tributários"}, {"95", "Dedução de Receita para a Formação do FUNDEB"},
    {"96", "Retificações de Receitas"}, {"98", "Outras Deduções de Receita"},
    {"991", "Deduções de Receita Extraordinárias"},
};

// The empty first entry lets months 1 to 12 index the array directly.
const char *const kNomesMeses[] = {"", "janeiro", "fevereiro", "março", "abril", "maio", "junho",
                                   "julho", "agosto", "setembro", "outubro", "novembro", "dezembro"};

// Shares of the year from January (index 0, hence the m - 1 where it is read). They add up to
// 1.00; changing one without balancing the others would alter the year's total.
const double kSazonalConcentrada[12] = {0.30, 0.22, 0.14, 0.06, 0.05, 0.04, 0.04, 0.03, 0.03, 0.03, 0.03, 0.03};

struct NoReceita {
    // `origem` equals `codigo` except for a code split off another one; planejaDeducoes relies on
    // that comparison to skip split-off codes.
    QString codigo, nome, origem;
    int nivel;
    bool analitica;
    bool valido = true;
};

// An allocation of revenue (RECDIS) and what it collects.
struct FichaReceita {
    int ficha;
    // Index into kFamilias, and equally into folhasDaFamilia.
    int familia;
    QString codigo;  // its own code (a deduction's: the product's code beginning with 9)
    // Empty for ordinary revenue. arrecadaReceita tells deductions apart by this field alone.
    QString deduzido; // a deduction's revenue code
    int empresa;
    int recurso;
    // When empty, it is written to RECDIS as null.
    QString tipoTce;
    // In cents, indexed by month from 1 to 12; element 0 is unused. Deductions hold negative
    // amounts, and a zero month produces no collection.
    qint64 meses[13] = {};
    // Stays zero during planning; arrecadaReceita derives it from the collections, in its own copy
    // of the record.
    qint64 orcado = 0;
};
} // namespace

// The revenue of the year as it is planned before it is written: the classification, the
// allocations with their collections and the deductions.
struct GeradorDemo::PlanoReceita {
    // Other members refer to these nodes by index, so entries may be appended but not removed or
    // reordered.
    QList<NoReceita> nos;
    // From dotted code to position in `nos`. The deductions' own codes are not in it, so they must
    // be looked up through the revenue code they deduct.
    QHash<QString, int> indice;
    // One list per row of kFamilias, in the same order, each holding indexes into `nos`.
    QList<QList<int>> folhasDaFamilia; // analytical codes of each family
    QList<FichaReceita> fichas;
    QList<FichaReceita> deducoes;
    // Kept apart from `nos` so that they do not take part in the lookups by revenue code.
    QList<NoReceita> codigosDeducao;

    // A code of the classification, once; returns its index in `nos`.
    int acrescenta(const Niveis &n, const QString &nome, bool analitica, const QString &origem = QString())
    {
        // The first call for a code wins: a later one gets the existing index, and its name, kind
        // and origin are ignored. The nested loops of classificaReceita depend on this, as they
        // offer the same parent again for every branch below it.
        const QString c = formataCodigo(n);
        if (indice.contains(c))
            return indice.value(c);
        // The size before the append is the index the new node will get, so this line has to come
        // before the append.
        indice.insert(c, int(nos.size()));
        nos.append({c, nome, origem.isEmpty() ? c : origem, nivelDe(n), analitica});
        return int(nos.size()) - 1;
    }
};

// The order matters. The classification comes first because allocations take their codes from it;
// deductions are computed from the allocations' monthly amounts and continue their numbering; only
// then is anything written. The planning steps and the collections share one random generator, so
// an added or removed draw shifts every draw after it.
void GeradorDemo::geraReceita()
{
    Aleatorio r(sementeMovimento(), "receita");
    PlanoReceita plano;
    classificaReceita(plano);
    planejaFichasReceita(r, plano);
    planejaDeducoes(r, plano);
    gravaClassificacaoReceita(plano);
    arrecadaReceita(r, plano);
}

// ---- The classification.
void GeradorDemo::classificaReceita(PlanoReceita &plano) const
{
    const int escala = m_volume.escala;
    QList<NoReceita> &nos = plano.nos;
    for (const auto &s : kSuperiores)
        plano.acrescenta(deTexto(s[0]), QString::fromUtf8(s[1]), false);

    // Number of branches at levels 6 to 10, growing with the scale. At scale 1 they are 2, 1, 1,
    // 1, 1, or 2 paths per tax family; at scale 40 they are 4, 2, 2, 2, 2, or 64 paths. They must
    // not exceed the sizes of the name arrays below.
    const int n6 = escala < 5 ? 2 : 4, n7 = escala < 10 ? 1 : 2, n8 = escala < 3 ? 1 : 2, n9 = escala < 20 ? 1 : 2,
              n10 = escala < 40 ? 1 : 2;
    int tributarias = 0;
    for (const Familia &f : kFamilias)
        tributarias += f.arvore == ArvoreTributo ? 1 : 0;
    // Spreads the wanted number of leaves over all the paths of the tax families, rounding down.
    // With six such families, 1000 leaves at scale 1 give 1000 / 12 = 83 per path, and at scale 40
    // give 1000 / 384 = 2. The minimum of 1 ensures that each family has a leaf, because its
    // amounts are shared among leaves.
    const int folhasPorRamo = qMax(1, m_volume.folhasReceita / (tributarias * n6 * n7 * n8 * n9 * n10));
    const char *const nomes6[] = {"Principal", "Multas e Juros de Mora", "Dívida Ativa",
                                  "Multas e Juros de Mora da Dívida Ativa"};
    const char *const nomes7[] = {"Arrecadação Própria", "Arrecadação por Convênio Bancário"};
    const char *const nomes8[] = {"Exercício Corrente", "Exercícios Anteriores"};
    const char *const nomes9[] = {"Parcela Única", "Parcelamento"};
    const char *const nomes10[] = {"Zona Urbana", "Zona de Expansão Urbana"};

    QList<QList<int>> &folhasDaFamilia = plano.folhasDaFamilia;
    int icmsPrincipal = -1;
    for (const Familia &f : kFamilias) {
        const Niveis base = deTexto(f.codigo);
        const QString nomeFamilia = QString::fromUtf8(f.nome);
        plano.acrescenta(base, nomeFamilia, false);
        QList<int> folhas;
        Niveis n = base;
        switch (f.arvore) {
        case ArvoreTributo:
            for (int a = 1; a <= n6; ++a)
                for (int b = 1; b <= n7; ++b)
                    for (int c = 1; c <= n8; ++c)
                        for (int d = 1; d <= n9; ++d)
                            for (int e = 1; e <= n10; ++e) {
                                // Starting again from the family's code clears the levels left by
                                // the previous path. Without this, the level 6 parent would be
                                // built with old digits in levels 7 to 11 and become a different
                                // code.
                                n = base;
                                n[5] = a;
                                plano.acrescenta(n, nomeFamilia + QStringLiteral(" - ") + QString::fromUtf8(nomes6[a - 1]), false);
                                n[6] = b;
                                plano.acrescenta(n, QString::fromUtf8(nomes6[a - 1]) + QStringLiteral(" - ") + QString::fromUtf8(nomes7[b - 1]), false);
                                n[7] = c;
                                plano.acrescenta(n, QString::fromUtf8(nomes6[a - 1]) + QStringLiteral(" - ") + QString::fromUtf8(nomes8[c - 1]), false);
                                n[8] = d;
                                plano.acrescenta(n, QString::fromUtf8(nomes8[c - 1]) + QStringLiteral(" - ") + QString::fromUtf8(nomes9[d - 1]), false);
                                n[9] = e;
                                plano.acrescenta(n, QString::fromUtf8(nomes9[d - 1]) + QStringLiteral(" - ") + QString::fromUtf8(nomes10[e - 1]), false);
                                // Only level 11 is analytical in this tree; the five levels above
                                // it were added as synthetic. Leaves count from 1, but the
                                // neighbourhood names from 0.
                                for (int k = 1; k <= folhasPorRamo; ++k) {
                                    n[10] = k;
                                    folhas.append(plano.acrescenta(n, QStringLiteral("%1 - Bairro %2").arg(
                                                                          QString::fromUtf8(nomes6[a - 1]), BairroPorIndice(k - 1)),
                                                                   true));
                                }
                            }
            break;
        case ArvoreTransferencia:
            // A transfer is detailed no further than level 6, and that code is itself the leaf,
            // for example "1711.51.01.00.00.00.00.00".
            n[5] = 1;
            folhas.append(plano.acrescenta(n, nomeFamilia + QStringLiteral(" - Principal"), true));
            if (QString::fromLatin1(f.codigo) == QLatin1String("1721.50")) {
                // A code split off an analytical one (its origin): the court's files then
                // list the origin as synthetic.
                icmsPrincipal = folhas.first();
                // The new leaf is 1721.50.01.01 and its origin 1721.50.01. Both remain analytical
                // in this list and both receive an allocation; only the new one has an origin
                // different from its own code.
                n[6] = 1;
                folhas.append(plano.acrescenta(n, QStringLiteral("Cota-Parte do ICMS - Parcela do Fundo de Compensação de Exportações"),
                                               true, nos.at(icmsPrincipal).codigo));
            }
            break;
        case ArvoreOutra:
            n[5] = 1;
            plano.acrescenta(n, nomeFamilia + QStringLiteral(" - Principal"), false);
            n[6] = 1;
            folhas.append(plano.acrescenta(n, nomeFamilia.left(120) + QStringLiteral(" - Poder Executivo"), true));
            // Families of the pension fund get a second leaf at level 7, so their year is shared
            // between two allocations.
            if (f.empresa == Previdencia) {
                n[6] = 2;
                folhas.append(plano.acrescenta(n, nomeFamilia.left(120) + QStringLiteral(" - Poder Legislativo"), true));
            }
            break;
        }
        // Runs once per family whatever the tree, which keeps this list aligned with kFamilias.
        folhasDaFamilia.append(folhas);
    }
    // A code of an earlier list, no longer valid.
    {
        // Added after the families and left out of folhasDaFamilia, so the code appears in the
        // classification but gets no allocation or collection.
        Niveis n = deTexto("1122.51");
        const int i = plano.acrescenta(n, QStringLiteral("Taxa de Expediente (extinta)"), true);
        nos[i].valido = false;
    }
    Q_UNUSED(icmsPrincipal);
}

// ---- Allocations and their collections.
void GeradorDemo::planejaFichasReceita(Aleatorio &r, PlanoReceita &plano) const
{
    const int escala = m_volume.escala;
    const QList<NoReceita> &nos = plano.nos;
    const QList<QList<int>> &folhasDaFamilia = plano.folhasDaFamilia;
    QList<FichaReceita> &fichas = plano.fichas;
    int numero = 0;
    for (int fi = 0; fi < int(std::size(kFamilias)); ++fi) {
        const Familia &f = kFamilias[fi];
        const QList<int> &folhas = folhasDaFamilia.at(fi);
        // Each detail code takes a share of the family's year.
        QList<double> pesos;
        double soma = 0;
        for (int k = 0; k < folhas.size(); ++k) {
            // The constant keeps a low draw from leaving a code with next to nothing. Weights are
            // divided by their sum later: 0.5 and 1.0 become one third and two thirds of the year.
            pesos.append(0.3 + r.real());
            soma += pesos.last();
        }
        // Reais to cents before scaling: 3,200,000 reais at scale 2 are 640,000,000 cents.
        const qint64 anual = qint64(f.anual * 100.0) * escala;
        for (int k = 0; k < folhas.size(); ++k) {
            FichaReceita fr;
            fr.ficha = ++numero;
            fr.familia = fi;
            fr.codigo = nos.at(folhas.at(k)).codigo;
            fr.empresa = f.empresa;
            fr.recurso = recursoPorFonte(QString::fromLatin1(f.fonte));
            fr.tipoTce = f.empresa == Previdencia ? QStringLiteral("1201") : QStringLiteral("0401");
            if (QString::fromLatin1(f.codigo) == QLatin1String("1911.50") && k == 0)
                fr.tipoTce.clear(); // not related to the court's code yet
            const qint64 total = qint64(double(anual) * pesos.at(k) / soma);
            for (int m = 1; m <= 12; ++m) {
                const double peso = f.concentrada ? kSazonalConcentrada[m - 1] : (1.0 / 12.0);
                // Each month varies on its own around its share (a draw of 0.5 leaves it
                // unchanged), so the twelve months do not add up exactly to `total`. The budgeted
                // amount is therefore taken from the months, not from this figure.
                fr.meses[m] = qint64(double(total) * peso * (0.85 + 0.3 * r.real()));
            }
            fichas.append(fr);
        }
    }
}

// The deductions: the product's own codes, beginning with 9 and the class.
void GeradorDemo::planejaDeducoes(Aleatorio &r, PlanoReceita &plano) const
{
    const QList<NoReceita> &nos = plano.nos;
    const QHash<QString, int> &indice = plano.indice;
    const QList<QList<int>> &folhasDaFamilia = plano.folhasDaFamilia;
    QList<FichaReceita> &deducoes = plano.deducoes;
    QList<NoReceita> &codigosDeducao = plano.codigosDeducao;
    // Deductions go into the same table as the ordinary allocations, so their numbers continue
    // after the last of those.
    int numero = int(plano.fichas.size());
    for (const FichaReceita &fr : plano.fichas) {
        const Familia &f = kFamilias[fr.familia];
        const QString classe = QString::fromLatin1(f.deducao);
        if (classe.isEmpty())
            continue;
        // Transfers are all deducted; own revenue only on its first detail code.
        if (f.arvore != ArvoreTransferencia && fr.codigo != nos.at(folhasDaFamilia.at(fr.familia).first()).codigo)
            continue;
        // The lookup is by the revenue code, which is in `indice` because each allocation took its
        // code from `nos`.
        if (nos.at(indice.value(fr.codigo)).origem != fr.codigo)
            continue; // a split-off code is deducted through its origin
        QString digitos = fr.codigo;
        digitos.remove(QLatin1Char('.'));
        // The class is put in front and the tail cut off to keep eighteen digits: class "95" with
        // 1711.51.01.00.00.00.00.00 gives 9517.11.51.01.00.00.00.00. With a two-digit class the
        // whole last level is lost, so two revenue codes differing only there would share a
        // deduction code; taking just the first detail code of a tax family avoids that.
        const QString proprio = formataDigitos((QStringLiteral("9") + classe.mid(1) + digitos).left(18));
        QString nomeClasse;
        for (const auto &c : kNomesDeducao)
            if (classe == QLatin1String(c[0]))
                nomeClasse = QString::fromUtf8(c[1]);
        FichaReceita d;
        d.ficha = ++numero;
        d.familia = fr.familia;
        d.codigo = proprio;
        d.deduzido = fr.codigo;
        d.empresa = fr.empresa;
        d.recurso = fr.recurso;
        d.tipoTce = fr.tipoTce;
        // The division truncates to whole cents: 1,234 collected at 20 percent gives -246. The
        // random draw is made only for percentages below 10, where a month may end up with no
        // deduction.
        for (int m = 1; m <= 12; ++m)
            d.meses[m] = f.percentualDeducao >= 10 || r.chance(40) ? -(fr.meses[m] * f.percentualDeducao / 100) : 0;
        deducoes.append(d);
        // The level is fixed at 11 rather than derived from the code, which may end in zeros.
        codigosDeducao.append({proprio, nomeClasse + QStringLiteral(" - ") + nos.at(indice.value(fr.codigo)).nome.left(150),
                               proprio, 11, true});
    }
}

// The classification (RECTAB) and the deductions' court codes.
void GeradorDemo::gravaClassificacaoReceita(const PlanoReceita &plano)
{
    const QList<FichaReceita> &deducoes = plano.deducoes;
    Insercao rectab(*this, QStringLiteral("RECTAB"), QStringLiteral("CODRE, NOMRE, NIVEL, TIPO, VALIDO, CODRE_ORIGEM"));
    for (const NoReceita &n : plano.nos)
        rectab({n.codigo, n.nome, n.nivel, n.analitica ? QStringLiteral("A") : QStringLiteral("S"),
                n.valido ? QStringLiteral("S") : QStringLiteral("N"), n.origem});
    for (const NoReceita &n : plano.codigosDeducao)
        rectab({n.codigo, n.nome, n.nivel, QStringLiteral("A"), QStringLiteral("S"), n.codigo});

    Insercao recorc(*this, QStringLiteral("RECORC_DEDUCOES"), QStringLiteral("CODRE_REF, CODRE, COD_TCE"));
    // The court's code is a "9" before the dotted revenue code, so 1711.51.01... becomes
    // 91711.51.01..., unlike the product's own deduction code. The monthly forecast uses the same
    // form.
    for (int i = 0; i < deducoes.size(); ++i) {
        const FichaReceita &d = deducoes.at(i);
        // The last one waits for the SIAPC run to fill its court code.
        recorc({d.codigo, d.deduzido, i == deducoes.size() - 1 ? Nulo() : QVariant(QStringLiteral("9") + d.deduzido)});
    }
}

// The allocations (RECDIS), their collections and restitutions (RECLAN) posted to the
// ledger, the forecast by month (PREREC) and its changes (RECALP).
void GeradorDemo::arrecadaReceita(Aleatorio &r, PlanoReceita &plano)
{
    const QList<NoReceita> &nos = plano.nos;
    const QHash<QString, int> &indice = plano.indice;
    const int previsaoInicial = Conta("5.2.1.1.1"), aRealizar = Conta("6.2.1.1"), realizada = Conta("6.2.1.2"),
              reestimativa = Conta("5.2.1.2.1.01");
    // A deduction's accounts by its class in the court's files: FUNDEB, renúncia (91), others.
    const auto contasDeducao = [this](const Familia &f) {
        // Only the account of realised deductions separates class 91 from the others; both share
        // the same forecast account.
        const QLatin1String classe(f.deducao);
        if (classe == QLatin1String("95"))
            return std::make_pair(Conta("5.2.1.1.2.01.01"), Conta("6.2.1.3.1.01"));
        return std::make_pair(Conta("5.2.1.1.2.99"), Conta(classe == QLatin1String("91") ? "6.2.1.3.2" : "6.2.1.3.9"));
    };
    const int controle = Conta("7.2.1.1.1"), ddr = Conta("8.2.1.1.1.01");
    Insercao recdis(*this, QStringLiteral("RECDIS"),
                    QStringLiteral("FICHA, EMPRESA, CODRE, FONCODIGO, VINGRUPO, VINCODIGO, TIPO_TCE, ORCADO"));
    Insercao reclan(*this, QStringLiteral("RECLAN"), QStringLiteral("FICHA, DTLAN, VALOR, HISTORICO"));
    Insercao recalp(*this, QStringLiteral("RECALP"), QStringLiteral("FICHA, DTLAN, VALOR, DECRETO"));
    Insercao prerec(*this, QStringLiteral("PREREC"),
                    QStringLiteral("CODRE, EMPRESA, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, "
                                   "VAGOSTO, VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO"));
    // Works on copies, so the budgeted amounts set below do not reach `plano`. Ordinary
    // allocations come first, then the deductions.
    QList<FichaReceita> todas = plano.fichas + plano.deducoes;
    for (FichaReceita &fr : todas) {
        const Familia &f = kFamilias[fr.familia];
        const Recurso &rec = m_recursos.at(fr.recurso);
        const int contaVpa = Conta(f.contaVpa);
        const bool deducao = !fr.deduzido.isEmpty();
        // A deduction (negative amounts) moves its own accounts against the revenue to collect.
        const int contaPrevisao = deducao ? contasDeducao(f).first : previsaoInicial;
        const int contaRealizada = deducao ? contasDeducao(f).second : realizada;
        qint64 total = 0;
        for (int m = 1; m <= 12; ++m) {
            const qint64 v = fr.meses[m];
            total += v;
            if (v == 0)
                continue;
            // Transfers arrive in three parts a month (the 10th, 20th and 30th decendials).
            const int partes = f.arvore == ArvoreTransferencia ? 3 : 1;
            // The last part takes what the division leaves, so the parts add up to the month: 100
            // cents are split into 33, 33 and 34, and -100 into -33, -33 and -34.
            qint64 resto = v;
            for (int p = 0; p < partes; ++p) {
                const qint64 parte = p == partes - 1 ? resto : v / partes;
                resto -= parte;
                // The third date is limited to the length of the month, so February gets the 28th
                // or 29th instead of an invalid date.
                QDate data = partes == 3 ? QDate(m_ano, m, qMin(10 * (p + 1), QDate(m_ano, m, 1).daysInMonth()))
                                         : r.diaUtil(m_ano, m);
                // Weekends move back, not forward: the 30th could otherwise slip into the next
                // month, while the 10th goes back two days at most.
                while (data.dayOfWeek() > 5)
                    data = data.addDays(-1);
                reclan({fr.ficha, data, Centavos(parte),
                        deducao ? QStringLiteral("Dedução - %1").arg(nos.at(indice.value(fr.deduzido)).nome.left(150))
                                : QStringLiteral("Arrecadação do mês de %1").arg(QString::fromUtf8(kNomesMeses[m]))});
                const ContaBancaria &cb = m_contas.at(contaPagadora(r, fr.empresa, fr.recurso));
                // Each collection makes three postings: bank against revenue, revenue to collect
                // against revenue realised, and the control pair by funding source. The first uses
                // the bank account's resource, the last the allocation's. A deduction takes the
                // same path with a negative amount.
                Lanca(fr.empresa, data, cb.contaRazao, contaVpa, parte, cb.recurso);
                Lanca(fr.empresa, data, aRealizar, contaRealizada, parte);
                Lanca(fr.empresa, data, controle, ddr, parte, fr.recurso);
            }
            // Now and then a restitution of what was collected (a negative movement).
            if (!deducao && f.arvore == ArvoreTributo && r.chance(1)) {
                // One fiftieth of the month, but at least 100 cents: 250,000 gives -5,000 and
                // 3,000 gives -100. The three postings below mirror those of a collection with the
                // sign reversed.
                const qint64 devolvido = -qMax<qint64>(100, v / 50);
                const QDate data = r.diaUtil(m_ano, m);
                reclan({fr.ficha, data, Centavos(devolvido), QStringLiteral("Restituição de pagamento em duplicidade")});
                const ContaBancaria &cb = m_contas.at(contaPagadora(r, fr.empresa, fr.recurso));
                Lanca(fr.empresa, data, cb.contaRazao, contaVpa, devolvido, cb.recurso);
                Lanca(fr.empresa, data, aRealizar, realizada, devolvido);
                Lanca(fr.empresa, data, controle, ddr, devolvido, fr.recurso);
                // Keeps the total net of restitutions, as the budgeted amount is computed from it.
                total += devolvido;
            }
        }
        // The budget is worked backwards from the year's collections, 92 to 108 percent of them,
        // so it has to wait for the month loop. For a deduction it is negative like its months.
        fr.orcado = Arredonda(total * r.inteiro(92, 108) / 100, 100000);
        recdis({fr.ficha, fr.empresa, fr.codigo, rec.fonte(), rec.vingrupo, rec.vincodigo,
                fr.tipoTce.isEmpty() ? Nulo() : QVariant(fr.tipoTce), Centavos(fr.orcado)});
        // Dated at the start of the year although it is posted after the collections in the code.
        Lanca(fr.empresa, QDate(m_ano, 1, 2), contaPrevisao, aRealizar, fr.orcado);

        // The forecast by month, under the court's code for the deductions.
        QVariantList previsao = {deducao ? QStringLiteral("9") + fr.deduzido : fr.codigo, fr.empresa};
        qint64 distribuido = 0;
        for (int m = 1; m <= 12; ++m) {
            const double peso = f.concentrada ? kSazonalConcentrada[m - 1] : (1.0 / 12.0);
            // December takes whatever the rounded months leave, so the twelve add up to the
            // budgeted amount. For 1,000,000 in equal shares, eleven months of 83,300 make 916,300
            // and December gets 83,700.
            const qint64 v = m == 12 ? fr.orcado - distribuido : Arredonda(qint64(double(fr.orcado) * peso), 100);
            distribuido += v;
            previsao.append(Centavos(v));
        }
        prerec(previsao);

        // Changes of the forecast in the year.
        if (!deducao && r.chance(15)) {
            const int n = r.inteiro(1, 2);
            for (int k = 0; k < n; ++k) {
                const QDate data = r.diaUtil(m_ano, r.inteiro(2, 11));
                // A signed 3 to 15 percent of the initial budget: 10 percent of 1,000,000
                // downwards is -100,000. Each change is taken from the initial amount, not from
                // the one left by the previous change, and the amount already written to RECDIS
                // stays as it was.
                const qint64 v = Arredonda(fr.orcado * (r.chance(70) ? 1 : -1) * r.inteiro(3, 15) / 100, 100);
                recalp({fr.ficha, data, Centavos(v), QStringLiteral("%1/%2").arg(r.inteiro(2601, 2699)).arg(m_ano)});
                Lanca(fr.empresa, data, reestimativa, aRealizar, v);
            }
        }
    }
    // A forecast row of the product's internal control (codes 9999...), never the court's.
    prerec({QStringLiteral("9999.99.00.00.00.00.00.00"), Prefeitura, Centavos(0), Centavos(0), Centavos(0), Centavos(0),
            Centavos(0), Centavos(0), Centavos(0), Centavos(0), Centavos(0), Centavos(0), Centavos(0), Centavos(-100000)});
}

} // namespace demo
