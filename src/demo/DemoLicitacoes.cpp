// The tenders of the demo year: every modality and judgement type (electronic and
// in-person auctions, invitations, price takings, competitions, waivers, unenforceability,
// auctions of goods, contests, public calls, works), with sessions, status screens, items,
// lots, quotations, bidders and proposals; publications and the documents issued from the
// models; contracts with their allocations, amendments, endorsements and items. The
// catalogue, the commissions and the document models are in DemoCatalogo.
#include "demo/ComprasDemo.h"
#include "demo/NomesDemo.h"

#include <QDateTime>
#include <QSet>

namespace demo {

namespace {
// The choice decides how many CADPRO_STATUS rows a tender gets: one for SemLotes, one per lot for
// PorLotes, one per item for PorItem. SemLotes and PorLotes also make cotaItens reduce the item
// winners to one per tender or per lot.
enum Julgamento { SemLotes, PorLotes, PorItem }; // branches of the court's item base

// The rows of kTipos fill this struct by position, so a field added or moved here must be added or
// moved in every row too.
struct TipoLicitacao {
    const char *modlic;      // the product's modality code
    const char *discr7;      // judgement, or null
    // Used as an index into both catalogo() and c.materiaisDoGrupo, so it has to be valid in the
    // two lists.
    int grupo;               // group of the catalogue
    Julgamento julgamento;
    bool obra;
    // A pattern whose %1 receives the year: "001/%1" becomes "001/2025" for a demo year of 2025.
    const char *chamada;     // public call number, or null
    bool registroPreco;
    const char *telaFinal;   // last screen of the status rows, or null
    // Only '3' lets abreLicitacao mark a tender as concluded. A tender without a session is
    // written with '0' whatever stands here.
    char comp;               // situation
    bool semSessao;          // still in its internal phase
    // Relative to the sum over the tenders really generated, so the weights of this table need not
    // add up to a round figure.
    double peso;             // share of the items
};
// Tender i takes row i modulo the 24 rows, so a year with fewer than 24 tenders leaves out the
// last rows and a larger one starts again at the top. The later special cases test i directly (0,
// 1, 2, 3, i % 5, i % 7), so a row inserted or moved changes which kind of tender they fall on.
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

// The prefixes tested do not overlap, so the order of the tests is free. A prefix covers several
// codes of the table: "IN" matches IN01 and INE9, "DI" matches DI01, DI02, DIS1 and DIS8.
QString textoModalidade(const QString &modlic)
{
    // One row of kTipos holds its code in lower case ("pe01") and must still give the same text as
    // PE01.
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
    // OU10 matches none of the tests above and ends here.
    return QStringLiteral("OUTROS");
}

const char *const kVeiculos[] = {"Diário Oficial do Estado", "Diário Oficial da União", "Diário Oficial do Município",
                                 "Jornal de Grande Circulação", "Jornal Regional", "Quadro de Aviso",
                                 "Site Oficial do Município"};

// An item of a tender, with the bid that won it.
struct ItemLic {
    int numero;
    // Index in c.materiais, not the material's code.
    int material;
    // Left empty when the item has no lot; the writers turn the empty text into a null.
    QString lote;
    qint64 quantidade; // in ten-thousandths
    // Kept as a floating value and rounded only when a row is written, to four decimals for unit
    // prices and to centavos for totals.
    double unitario;
    // It stays -1 when nobody won the item, so it must be tested before it is used as an index.
    int vencedor = -1; // index in licitantes
    double lance = 0;
    // Index in m_fichas, or -1 when no allocation matches the group; the number written to the
    // tables is the allocation's own ficha field.
    int ficha = -1;
};
} // namespace

// Each table gets its name and its column list here. The rows are later given as plain lists of
// values in the same order, so a column added, removed or moved needs the same change in every
// call that writes the table.
GeradorDemo::Compras::Compras(GeradorDemo &g)
    : cadlic(g, QStringLiteral("CADLIC"),
             QStringLiteral("NUMLIC, NUMPRO, NUMERO, ANO, DATAE, DTREAL, MODLIC, CHAMADAPUB, DISCR, DISCR7, OBRA, "
                            "VALOR, DTADJ, DTHOM, COMP, CODIF, REGISTROPRECO")),
      cadlicitacao(g, QStringLiteral("CADLICITACAO"), QStringLiteral("NLICITACAO, ANO, MODLIC, DESCRICAO")),
      sessao(g, QStringLiteral("CADLIC_SESSAO"), QStringLiteral("NUMLIC, SESSAO, DTREAL")),
      status(g, QStringLiteral("CADPRO_STATUS"),
             QStringLiteral("NUMLIC, SESSAO, ITEM, LOTELIC, ITEMP, TELAFINAL, ADJUDICADO, ACEITO")),
      lote(g, QStringLiteral("CADLOTELIC"), QStringLiteral("NUMLIC, LOTELIC, DESCR")),
      item(g, QStringLiteral("CADPROLIC"), QStringLiteral("NUMLIC, ITEM, CADPRO, LOTELIC, FICHA, ELEMENTO")),
      pedido(g, QStringLiteral("CADPRO"), QStringLiteral("CADPRO, NUMLIC, ITEM, QUAN1, VAUN1, VATO1")),
      cotacao(g, QStringLiteral("CADORC"), QStringLiteral("ID_CADORC, DATA, NUMLIC, DESCR")),
      itemCotacao(g, QStringLiteral("ICADORC"), QStringLiteral("ID_CADORC, ITEM, CADPRO, QUAN1")),
      preco(g, QStringLiteral("FCADORC"), QStringLiteral("ID_CADORC, ITEM, CODIF, VLRUNI")),
      detalhe(g, QStringLiteral("CADPROLIC_DETALHE"), QStringLiteral("NUMLIC, ITEM_CADPROLIC, ID_CADORC, ITEMORC")),
      proposta(g, QStringLiteral("CADPRO_PROPOSTA"),
               QStringLiteral("NUMLIC, SESSAO, ITEM, CODIF, STATUS, VLRUNI, VLRTOT")),
      licitante(g, QStringLiteral("PROLICS"),
                QStringLiteral("NUMLIC, CODIF, CPF, IDENTIFIC, STATUS, TIPO_EMPRESA, USA_PREFERENCIA")),
      licitComiss(g, QStringLiteral("LICITCOMISS"), QStringLiteral("NUMLIC, CODCOMISS")),
      publicacao(g, QStringLiteral("PUBLICLIC"), QStringLiteral("NUMLIC, CODPUBL, NOMPUBL, TIPOPUBL, DTPUBL")),
      documento(g, QStringLiteral("DOCUMENTOS_RTF"),
                QStringLiteral("TIPO, NUMLIC, CHAVE, CODIF, CODPUBL, DATADOC, NOME_ARQDIGITAL_TCE")),
      contrato(g, QStringLiteral("CONTRATOS"),
               QStringLiteral("CODIGO, ANO, NUMLIC, CODIF, CHAMADAPUB, PROCLIC, DTASSI, DTPUBL, VALCON, VIGENI, "
                              "VIGENF, OBJETO_COMPLETO, GARANT")),
      contratoFicha(g, QStringLiteral("CONTRATOS_DOTACAO"), QStringLiteral("CONTRATO, FICHA")),
      aditamento(g, QStringLiteral("CONTRATOSADITAMENTO"), QStringLiteral("CONTRATO, TERMO, DATA, VALOR")),
      apostila(g, QStringLiteral("CONTRATOSAPOSTILAMENTO"), QStringLiteral("CONTRATO, TERMO, DATA, VALOR")),
      itemContrato(g, QStringLiteral("CONTRATOSITEMLICIT"),
                   QStringLiteral("CONTRATO, ITEM, LOTELIC, QTD, VLUNIT, VLTOTAL"))
{
}

// One tender as its parts are written.
struct GeradorDemo::Licitacao {
    // Zero-based, while numlic and numpro are i + 1. The special cases spread over the steps are
    // chosen by this index.
    int i = 0; // the tender's index in the year
    const TipoLicitacao *tipo = nullptr;
    const GrupoCatalogo *grupo = nullptr;
    int numlic = 0, numpro = 0, numero = 0;
    QString modlic;
    QDate data;
    // Date and time of the first session; a second one is counted from it.
    QDateTime realizacao;
    bool semSessao = false, concluida = false;
    QDate dataAdjudicacao, dataHomologacao;
    int quantosItens = 0;
    // Runs parallel to habilitado: position k in both lists is the same bidder, and
    // ItemLic::vencedor is such a position.
    QList<int> licitantes; // indexes in m_credores
    QList<bool> habilitado;
    QList<ItemLic> itens;
    // In centavos, summed by cotaItens and written by gravaLicitacao, which therefore has to run
    // later.
    qint64 valorEstimado = 0;
    // Both are filled by gravaLicitacao and read by gravaContrato.
    QString objeto, chamada;
};

void GeradorDemo::geraLicitacoes()
{
    // All the tenders draw from this one generator in sequence, so a draw added, removed or moved
    // anywhere below shifts the values of everything generated after it.
    Aleatorio r(sementeMovimento(), "licitacoes");
    Compras c(*this);
    // The catalogue comes first because the items of the tenders are picked from c.materiais and
    // c.materiaisDoGrupo.
    geraCatalogo(c);
    geraComissoes(r);
    geraModelosDocumento();

    // ---- The tenders.
    const int n = m_volume.licitacoes;
    const int nTipos = int(std::size(kTipos));
    // The sum must be complete before the first tender is opened, since abreLicitacao divides by
    // it. A row of the table used twice in the year counts twice; one full round of the 24 rows
    // adds up to 25.9.
    for (int i = 0; i < n; ++i)
        c.somaPesos += kTipos[i % nTipos].peso;
    for (int i = 0; i < n; ++i)
        geraLicitacao(r, c, i);
}
// Tender `i` of the year, with its bidders, items, quotation, sessions, documents and
// contracts.
void GeradorDemo::geraLicitacao(Aleatorio &r, Compras &c, int i)
{
    // The order of the steps is fixed by what they leave in l: the prices need bidders and items,
    // the tender row needs the estimated value found while quoting, and the contracts need the
    // winners and the object text.
    Licitacao l = abreLicitacao(r, c, i);
    sorteiaLicitantes(r, c, l);
    montaItens(r, c, l);
    cotaItens(r, c, l);
    gravaLicitacao(c, l);
    if (!l.semSessao)
        gravaSessoes(r, c, l);
    gravaComissaoEDocumentos(r, c, l);

    // Contracts: one per winner of a concluded tender (auctions of goods and contests end without one).
    QList<int> vencedores;
    // Distinct winners in the order of the items, as positions in l.licitantes. A bidder that won
    // several items is listed once and so gets a single contract.
    for (const ItemLic &it : l.itens)
        if (it.vencedor >= 0 && !vencedores.contains(it.vencedor))
            vencedores.append(it.vencedor);
    if (l.concluida && l.tipo->grupo != kGrupoAlienacao && l.modlic != QLatin1String("CS01"))
        for (int v : vencedores)
            gravaContrato(r, c, l, v);

    // What the commitments need to refer to this tender.
    if (l.tipo->grupo != kGrupoAlienacao && !vencedores.isEmpty() && !l.semSessao) {
        // The year in two digits with a leading zero: 2025 gives 25 and 2007 gives 07. A tender
        // that had its session but was not concluded is also offered to the commitments, though it
        // has no contract.
        const QString aa = QStringLiteral("%1").arg(m_ano % 100, 2, 10, QLatin1Char('0'));
        LicitacaoParaEmpenho e;
        e.numlic = l.numlic;
        // Tender index 3 has numpro 4 and becomes 12349/25 in 2025; the next one, numpro 5, takes
        // the usual form 000005/25.
        e.proclic = i == 3 ? QStringLiteral("%1/%2").arg(12345 + l.numpro).arg(aa) // a process number of five digits
                           : QStringLiteral("%1/%2").arg(l.numpro, 6, 10, QLatin1Char('0')).arg(aa);
        e.licit = textoModalidade(l.modlic);
        // Positions among the bidders become indexes in m_credores here, because the list of
        // bidders does not outlive this tender.
        for (int v : vencedores)
            e.vencedores.append(l.licitantes.at(v));
        m_licitacoesEmpenho.append(e);
    }
}

// The tender's numbers, dates and situation, and how many items it has.
GeradorDemo::Licitacao GeradorDemo::abreLicitacao(Aleatorio &r, Compras &c, int i)
{
    const int ano = m_ano;
    const int n = m_volume.licitacoes;
    const int nTipos = int(std::size(kTipos));
    Licitacao l;
    l.i = i;
    l.tipo = &kTipos[i % nTipos];
    l.grupo = &catalogo().at(l.tipo->grupo);
    const TipoLicitacao &t = *l.tipo;
    // Numbers run from 1 without gaps. The same number also serves as the key of the tender's
    // quotation.
    l.numlic = i + 1;
    l.numpro = i + 1;
    l.modlic = QString::fromLatin1(t.modlic);
    // Counted by the upper-case code, so the "pe01" row continues the sequence of PE01: at index
    // 21 it gets number 4, after the tenders at 0, 1 and 3. A modality met for the first time
    // starts at 1.
    l.numero = ++c.numeroPorModalidade[l.modlic.toUpper()];
    // Spread over the year: the first ones in January.
    const int mes = 1 + (i * 12) / qMax(1, n);
    const QDate data = r.diaUtil(ano, mes, 2);
    // The session is held 12 to 30 days after the notice, at 9:00, 9:30, 14:00 or 14:30.
    const QDateTime realizacao(data.addDays(r.inteiro(12, 30)), QTime(r.chance(60) ? 9 : 14, r.chance(50) ? 0 : 30));
    const bool sessaoNoAno = realizacao.date().year() == ano;
    // A late tender whose session would fall in the next year is kept in its internal phase: a
    // notice of 15 December with 20 days of waiting would meet on 4 January, so no session is
    // written.
    const bool semSessao = t.semSessao || !sessaoNoAno;
    // Adjudication takes at most 8 days and homologation at most 6 more, 14 in all, so the margin
    // of 20 days keeps both dates inside the year. A session on 11 December still passes; one on
    // 12 December does not.
    const bool concluida = !semSessao && t.comp == '3' && realizacao.date().addDays(20).year() == ano;
    // Without a conclusion both dates stay invalid, which gravaLicitacao turns into nulls.
    const QDate dataAdjudicacao = concluida ? realizacao.date().addDays(r.inteiro(3, 8)) : QDate();
    const QDate dataHomologacao = concluida ? dataAdjudicacao.addDays(r.inteiro(1, 6)) : QDate();
    l.data = data;
    l.realizacao = realizacao;
    l.semSessao = semSessao;
    l.concluida = concluida;
    l.dataAdjudicacao = dataAdjudicacao;
    l.dataHomologacao = dataHomologacao;

    // Items of this tender.
    c.pesoAcumulado += t.peso;
    // Working from the running total keeps rounding errors from piling up. With 259 items and a
    // weight sum of 25.9, the first five tenders (weights 3, 3, 3, 2, 1) reach 120 items, and the
    // sixth, of weight 0.5, moves the target to 125 and gets 5.
    const int alvo = int(std::llround(m_volume.itensLicitacao * c.pesoAcumulado / c.somaPesos));
    // At least two items, even for a tiny weight; gravaComissaoEDocumentos relies on the list not
    // being empty. Items given by this minimum are counted as assigned, so the following tenders
    // get fewer until the target catches up.
    l.quantosItens = qMax(2, alvo - c.itensAtribuidos);
    c.itensAtribuidos += l.quantosItens;
    return l;
}

// Bidders (the persons of an auction of goods are buyers).
void GeradorDemo::sorteiaLicitantes(Aleatorio &r, Compras &c, Licitacao &l)
{
    const TipoLicitacao &t = *l.tipo;
    const GrupoCatalogo &g = *l.grupo;
    const int i = l.i;
    // The empty last entry stands for a null identification.
    const QStringList identificacoes = {QStringLiteral("CONVIDADO E PARTICIPANTE"),
                                        QStringLiteral("CONVIDADE E NÃO PARTICIPANTE"),
                                        QStringLiteral("NÃO CONVIDADO E PARTICIPANTE"), QStringLiteral("PARTICIPANTE"),
                                        QString()};
    const QStringList portes = {QStringLiteral("ME"), QStringLiteral("EPP"), QStringLiteral("MEI"),
                                QStringLiteral("OUT")};
    // Both sources hold indexes in m_credores, so the rest of the method treats persons and
    // suppliers alike.
    QList<int> candidatos = t.grupo == kGrupoAlienacao ? m_pessoas
                                          : m_credoresPorRamo.value(QString::fromLatin1(g.ramo));
    // A branch with fewer than three suppliers is filled up with the consultants. This can put the
    // same creditor in the list twice, which the test in the drawing loop below catches.
    if (candidatos.size() < 3)
        candidatos += m_credoresPorRamo.value(QStringLiteral("Consultoria"));
    const int quantosLicitantes = qMin(int(candidatos.size()), r.inteiro(3, 5));
    QList<int> &licitantes = l.licitantes;
    // Repeated draws are thrown away, so the number of attempts is limited to 50. If the
    // candidates hold too many duplicates the loop still ends, with fewer bidders than planned.
    for (int tentativa = 0; licitantes.size() < quantosLicitantes && tentativa < 50; ++tentativa) {
        const int candidato = candidatos.at(r.inteiro(0, int(candidatos.size()) - 1));
        if (!licitantes.contains(candidato))
            licitantes.append(candidato);
    }
    for (int k = 0; k < licitantes.size(); ++k) {
        // The first bidder qualifies without a draw, so a priced item has at least one bid that
        // can win. The others fail in 15% of the cases.
        const bool ok = k == 0 || !r.chance(15);
        l.habilitado.append(ok);
        const Credor &cr = m_credores.at(licitantes.at(k));
        // In about 30% of the rows the CPF belongs to a person already in the register; otherwise
        // a new one is generated.
        const QString cpf = r.chance(30) ? m_credores.at(r.escolhe(m_pessoas)).documento : Cpf(r);
        const QString porte = r.escolhe(portes);
        // The identification rotates with tender and bidder, (i + k) modulo 5: in tender index 2
        // the third bidder (k = 2) reaches the empty entry and gets a null. Preference is possible
        // only for the sizes other than OUT.
        c.licitante({l.numlic, cr.codif, cpf, identificacoes.at((i + k) % identificacoes.size()).isEmpty()
                                                  ? Nulo()
                                                  : QVariant(identificacoes.at((i + k) % identificacoes.size())),
                     ok ? QStringLiteral("A") : QStringLiteral("I"), porte,
                     porte != QLatin1String("OUT") && r.chance(60) ? QStringLiteral("S") : QStringLiteral("N")});
    }
}

// The items with their materials, quantities, prices and allocations, and their lots.
void GeradorDemo::montaItens(Aleatorio &r, Compras &c, Licitacao &l)
{
    const TipoLicitacao &t = *l.tipo;
    const GrupoCatalogo &g = *l.grupo;
    const int i = l.i;
    // Allocations the items are charged to.
    QList<int> fichas;
    // Only a group with a full six-character element is matched to allocations, and just to
    // budgetary ones of Prefeitura with the same element code. Otherwise the list stays empty and
    // the items carry no allocation.
    if (QString::fromLatin1(g.elemento).size() == 6)
        for (int f = 0; f < int(m_fichas.size()); ++f) {
            const Ficha &fi = m_fichas.at(size_t(f));
            if (!fi.extra && fi.empresa == Prefeitura && m_elementos.at(fi.elemento).codigo == QLatin1String(g.elemento))
                fichas.append(f);
        }
    // The two allocations are drawn independently and may turn out to be the same one.
    const int fichaA = fichas.isEmpty() ? -1 : fichas.at(r.inteiro(0, int(fichas.size()) - 1));
    const int fichaB = fichas.isEmpty() ? -1 : fichas.at(r.inteiro(0, int(fichas.size()) - 1));

    // The items, their lots, quotations and proposals.
    QList<ItemLic> &itens = l.itens;
    const QList<int> &doGrupo = c.materiaisDoGrupo.at(t.grupo);
    const int tamanhoLote = r.inteiro(3, 6);
    for (int k = 0; k < l.quantosItens; ++k) {
        ItemLic it;
        it.numero = k + 1;
        // Each tender starts seven places further on and then takes consecutive materials,
        // wrapping at the end: index 2 in a group of 10 starts at 14 % 10 = 4. A tender longer
        // than its group repeats materials, and a group must hold at least one material for the
        // remainder to be defined.
        it.material = doGrupo.at((i * 7 + k) % doGrupo.size());
        const MaterialCatalogo &mat = c.materiais.at(it.material);
        // With lots of 4, items 1 to 4 go to lot 1 and item 5 opens lot 2.
        if (t.julgamento == PorLotes)
            it.lote = QString::number(k / tamanhoLote + 1);
        else if (t.julgamento == PorItem && k == 0 && i % 5 == 0)
            it.lote = QStringLiteral("1"); // an item-by-item tender with a lot row for its first item
        // Materials costing 1000 or more are bought in ones to fours, the others in tens to
        // thousands, to keep the totals believable. The factor 10000 gives the four implied
        // decimals: 3 units are stored as 30000.
        const bool caro = mat.minimo >= 1000;
        it.quantidade = qint64(caro ? r.inteiro(1, 4) : r.inteiro(10, 5000)) * 10000;
        it.unitario = mat.minimo + r.real() * (mat.maximo - mat.minimo);
        // Every third item (3, 6, 9 and so on) is charged to the second allocation.
        it.ficha = (k % 3 == 2) ? fichaB : fichaA;
        itens.append(it);
    }
    // A lot row is written when its number is first met, so lots shared by several items appear
    // once, and a tender without lots writes none.
    QSet<QString> lotes;
    for (const ItemLic &it : itens)
        if (!it.lote.isEmpty() && !lotes.contains(it.lote)) {
            lotes.insert(it.lote);
            // One lot without a description.
            c.lote({l.numlic, it.lote, (i % 7 == 1 && it.lote == QLatin1String("2"))
                                             ? Nulo()
                                             : QVariant(QStringLiteral("Lote %1 - %2").arg(it.lote, QString::fromUtf8(g.nome)))});
        }
}

// Quotation: each bidder's price for each item, and the winners.
void GeradorDemo::cotaItens(Aleatorio &r, Compras &c, Licitacao &l)
{
    const int ano = m_ano;
    const TipoLicitacao &t = *l.tipo;
    const GrupoCatalogo &g = *l.grupo;
    const int i = l.i;
    const int numlic = l.numlic;
    const QList<int> &licitantes = l.licitantes;
    // The prices are collected 10 to 25 days before the notice. When that reaches into the
    // previous year the quotation is dated 2 January: a notice of 8 January less 15 days would be
    // 24 December.
    const QDate antes = l.data.addDays(-r.inteiro(10, 25));
    const QDate dataCotacao = antes.year() == ano ? antes : QDate(ano, 1, 2);
    // There is one quotation per tender, and the tender number fills both its own key and the link
    // to the tender; the rows below use it in the same double role.
    c.cotacao({numlic, dataCotacao, numlic, QStringLiteral("Pesquisa de preços - processo %1/%2").arg(l.numpro).arg(ano)});
    for (ItemLic &it : l.itens) {
        const MaterialCatalogo &mat = c.materiais.at(it.material);
        // The quantity carries four implied decimals and the result is in centavos, so the factors
        // 1/10000 and 100 leave a division by 100: 2.50 times 10 units (100000) gives 2500
        // centavos, or 25.00.
        const qint64 vatoCentavos = qint64(std::llround(it.unitario * double(it.quantidade) / 100.0));
        // Adding the rounded item totals makes the tender's value agree exactly with the sum of
        // its item rows.
        l.valorEstimado += vatoCentavos;
        const qint64 unit4 = qint64(std::llround(it.unitario * 10000.0));
        // The last column joins the fifth and sixth characters of the element to the group's
        // desdobro: from 339030 it takes 30. Groups without a six-character element get a null.
        c.item({numlic, it.numero, mat.codigo, it.lote.isEmpty() ? Nulo() : QVariant(it.lote),
                it.ficha >= 0 ? QVariant(m_fichas.at(size_t(it.ficha)).ficha) : Nulo(),
                QString::fromLatin1(g.elemento).size() == 6
                    ? QVariant(QString::fromLatin1(g.elemento).mid(4, 2) + QString::fromLatin1(g.desdobro))
                    : Nulo()});
        c.pedido({mat.codigo, numlic, it.numero, QVariant::fromValue(Decimal(it.quantidade, 4)),
                  QVariant::fromValue(Decimal(unit4, 4)), Centavos(vatoCentavos)});
        c.itemCotacao({numlic, it.numero, mat.codigo, QVariant::fromValue(Decimal(it.quantidade, 4))});
        // The first item of the first tender has no priced quotation at all.
        const bool semPreco = i == 0 && it.numero == 1;
        // Zero means that no bid has been accepted yet, which works because the bids compared are
        // positive.
        double melhor = 0;
        for (int k = 0; k < licitantes.size(); ++k) {
            // Bids lie between 85% and 115% of the estimated price. Without a price the value is
            // zero and no draw is made.
            const double v = semPreco ? 0 : it.unitario * (0.85 + 0.3 * r.real());
            // Prices are recorded for disqualified bidders too; qualification matters only for the
            // choice of the winner below.
            c.preco({numlic, it.numero, m_credores.at(licitantes.at(k)).codif,
                     QVariant::fromValue(Decimal(qint64(std::llround(v * 10000.0)), 4))});
            // The winner: the best qualified bid (the highest in an auction of goods).
            const bool melhorLance = t.grupo == kGrupoAlienacao ? v > melhor : (melhor == 0 || v < melhor);
            // For bids of 9.50, 8.80 and 9.10 with the second bidder disqualified, the third wins
            // at 9.10. An equal bid does not replace an earlier one, because the comparison is
            // strict.
            if (l.habilitado.at(k) && !semPreco && melhorLance) {
                melhor = v;
                it.vencedor = k;
                it.lance = v;
            }
        }
        // One item came from no quotation (its detail link is missing).
        if (!(i == 1 && it.numero == 2))
            c.detalhe({numlic, it.numero, numlic, it.numero});
    }
    // Global judgement: one winner for the tender (or for each lot).
    if (t.julgamento != PorItem) {
        // The winner of the first item met decides for the whole lot. Without lots the key is
        // empty for all the items, so the first item decides for the whole tender.
        QHash<QString, int> vencedorDoLote;
        for (ItemLic &it : l.itens) {
            const QString chave = t.julgamento == PorLotes ? it.lote : QString();
            // Should that first item have no winner, index 0 is taken, the bidder that qualifies
            // without a draw.
            if (!vencedorDoLote.contains(chave))
                vencedorDoLote.insert(chave, it.vencedor >= 0 ? it.vencedor : 0);
            it.vencedor = vencedorDoLote.value(chave);
        }
    }
}

// The tender itself (CADLIC, CADLICITACAO).
void GeradorDemo::gravaLicitacao(Compras &c, Licitacao &l)
{
    const int ano = m_ano;
    const TipoLicitacao &t = *l.tipo;
    const GrupoCatalogo &g = *l.grupo;
    const int i = l.i, numlic = l.numlic, numpro = l.numpro, numero = l.numero;
    const int nTipos = int(std::size(kTipos));
    const QString &modlic = l.modlic;
    const QDate &data = l.data;
    const QDateTime &realizacao = l.realizacao;
    const bool semSessao = l.semSessao;
    const QDate &dataAdjudicacao = l.dataAdjudicacao, &dataHomologacao = l.dataHomologacao;
    const qint64 valorEstimado = l.valorEstimado;
    const Credor &municipio = m_credores.at(m_credorMunicipio);
    // For works the object names one item of the group, chosen by the tender's index. For the rest
    // the opening word depends on the group: the auction group is tested first, then the groups
    // from kGrupoServicos upwards count as services and the lower ones as purchases, so the
    // numeric order of the groups matters.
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
    // Applies to the fourth row of the table, tenders 3, 27, 51 and so on. Only CADLIC gets the
    // long text; CADLICITACAO and the contracts use the short object.
    if (i % nTipos == 3) // an object longer than the court's field
        discr += QStringLiteral(" ") + QStringLiteral("Justificativa: a aquisição visa atender às demandas das unidades "
                                                      "administrativas, escolares e de saúde do Município durante o "
                                                      "exercício, garantindo a continuidade dos serviços públicos "
                                                      "essenciais à população, com economia de escala e padronização "
                                                      "dos materiais, observadas as normas da Lei nº 14.133/2021, do "
                                                      "Decreto Municipal regulamentador e as orientações do Tribunal de "
                                                      "Contas do Estado do Rio Grande do Sul.");
    const QString chamada = t.chamada ? QString::fromLatin1(t.chamada).arg(ano) : QString();
    // The modality is written here as the table spells it, lower case included, while CADLICITACAO
    // below gets it in upper case. COMP is a single character, forced to '0' as long as there is
    // no session.
    c.cadlic({numlic, numpro, numero, ano, data, realizacao, modlic, chamada.isEmpty() ? Nulo() : QVariant(chamada), discr,
              t.discr7 ? QVariant(QString::fromUtf8(t.discr7)) : Nulo(), t.obra ? QStringLiteral("S") : QStringLiteral("N"),
              Centavos(valorEstimado), dataAdjudicacao.isValid() ? QVariant(dataAdjudicacao) : Nulo(),
              dataHomologacao.isValid() ? QVariant(dataHomologacao) : Nulo(),
              QString(QLatin1Char(semSessao ? '0' : t.comp)), municipio.codif,
              t.registroPreco ? QStringLiteral("S") : QStringLiteral("N")});
    c.cadlicitacao({numlic, ano, modlic.toUpper(), objeto.left(200)});
    // Stored only now, so gravaContrato must run after this method.
    l.objeto = objeto;
    l.chamada = chamada;
}

// Sessions and the status of their screens, and the proposals of the last session.
void GeradorDemo::gravaSessoes(Aleatorio &r, Compras &c, const Licitacao &l)
{
    const TipoLicitacao &t = *l.tipo;
    const int numlic = l.numlic;
    const QDateTime &realizacao = l.realizacao;
    const bool concluida = l.concluida;
    const QList<ItemLic> &itens = l.itens;
    const QList<int> &licitantes = l.licitantes;
    const QList<bool> &habilitado = l.habilitado;
    // One tender in five or so has a second session, seven days after the first at the same hour.
    // The status rows and proposals below carry the number of the last session.
    const int sessoes = r.chance(20) ? 2 : 1;
    for (int s = 1; s <= sessoes; ++s)
        c.sessao({numlic, s, realizacao.addDays(7 * (s - 1))});
    const QVariant tela = t.telaFinal ? QVariant(QString::fromLatin1(t.telaFinal)) : Nulo();
    // Before conclusion the answer cycles with k: 8, 17 and 26 give P, 3, 7 and 11 give a null,
    // the others N. The test for P comes first, so 35, which meets both conditions, gives P.
    auto adjudicado = [&](int k) -> QVariant {
        if (concluida)
            return QStringLiteral("S");
        return k % 9 == 8 ? QVariant(QStringLiteral("P")) : (k % 4 == 3 ? Nulo() : QVariant(QStringLiteral("N")));
    };
    // Before conclusion multiples of 3 give a null, 1 and 4 give S, 2 and 5 give N.
    auto aceito = [&](int k) -> QVariant {
        return concluida ? QVariant(QStringLiteral("S"))
                         : (k % 3 == 0 ? Nulo() : QVariant(k % 3 == 1 ? QStringLiteral("S") : QStringLiteral("N")));
    };
    if (t.julgamento == SemLotes) {
        // A single row for the whole tender, with neither item nor lot. As k is 0, an unconcluded
        // tender gets N for adjudication and a null for acceptance.
        c.status({numlic, sessoes, Nulo(), Nulo(), Nulo(), tela, adjudicado(0), aceito(0)});
    } else if (t.julgamento == PorLotes) {
        QStringList vistos;
        for (const ItemLic &it : itens)
            if (!vistos.contains(it.lote)) {
                // The lot is added before the row is written, so the size of the list is the lot's
                // position counted from 1, and that position drives the two status values.
                vistos << it.lote;
                c.status({numlic, sessoes, Nulo(), it.lote, Nulo(), tela, adjudicado(int(vistos.size())),
                          aceito(int(vistos.size()))});
            }
    } else {
        for (const ItemLic &it : itens)
            c.status({numlic, sessoes, it.numero, it.lote.isEmpty() ? Nulo() : QVariant(it.lote), it.numero, tela,
                      adjudicado(it.numero), aceito(it.numero)});
    }
    // The proposal that stands for each item in the last session: the winner's, or the
    // first bidder's when nobody won (every bidder's price is drawn all the same).
    for (const ItemLic &it : itens)
        for (int k = 0; k < licitantes.size(); ++k) {
            // The winner keeps the bid found in the quotation; other prices are drawn again
            // between 90% and 115% of the estimate. An item nobody won therefore still gets a real
            // price for its first bidder.
            const double v = k == it.vencedor ? it.lance : it.unitario * (0.9 + 0.25 * r.real());
            const qint64 total = qint64(std::llround(v * double(it.quantidade) / 100.0));
            QVariant situacao = !habilitado.at(k) ? QVariant(QStringLiteral("D"))
                                : k == it.vencedor ? QVariant(QStringLiteral("V"))
                                : r.chance(20)     ? Nulo()
                                                   : QVariant(QStringLiteral("C"));
            // The skip stands after the draws on purpose of sequence: placed above them, it would
            // consume fewer random values and change everything generated later.
            if (k != qMax(it.vencedor, 0))
                continue;
            if (it.numero % 10 == 0)
                situacao = Nulo(); // now and then a proposal still without its status
            c.proposta({numlic, sessoes, it.numero, m_credores.at(licitantes.at(k)).codif, situacao,
                        QVariant::fromValue(Decimal(qint64(std::llround(v * 10000.0)), 4)), Centavos(total)});
        }
}

// Commission, publications and documents.
void GeradorDemo::gravaComissaoEDocumentos(Aleatorio &r, Compras &c, const Licitacao &l)
{
    const int ano = m_ano;
    const TipoLicitacao &t = *l.tipo;
    const int i = l.i, numlic = l.numlic, numero = l.numero;
    const QString &modlic = l.modlic;
    const QDate &data = l.data;
    const QDateTime &realizacao = l.realizacao;
    const bool semSessao = l.semSessao, concluida = l.concluida;
    const QDate &dataHomologacao = l.dataHomologacao;
    const QList<ItemLic> &itens = l.itens;
    const QList<int> &licitantes = l.licitantes;
    const Credor &municipio = m_credores.at(m_credorMunicipio);
    // Works are tested before the modality, so an invitation or competition for works also goes to
    // commission 3. The codes are compared in upper case so that "pe01" reaches commission 2 with
    // the other auctions starting with P.
    const int codComissao = t.obra ? 3 : (modlic.toUpper().startsWith(QLatin1String("P")) ? 2 :
                             modlic.toUpper().startsWith(QLatin1String("LE")) ? 4 : 1);
    c.licitComiss({numlic, codComissao});
    // Tender 0 is an electronic auction and already has commission 2, so this second row does not
    // repeat the first.
    if (i == 0)
        c.licitComiss({numlic, 1}); // judged by two commissions
      const int quantasPublicacoes = r.inteiro(1, 3);
      // Notices come out on consecutive days from the tender's date, and the vehicle moves on with
      // tender and notice: tender 0 starts with entry 1 of the list, the Diário Oficial da União.
      for (int p = 1; p <= quantasPublicacoes; ++p) {
          const char *veiculo = kVeiculos[(i + p) % int(std::size(kVeiculos))];
          c.publicacao({numlic, p, QStringLiteral("Aviso de %1 nº %2/%3 - %4").arg(textoModalidade(modlic).toLower()).arg(numero)
                                     .arg(ano).arg(QString::fromUtf8(veiculo)),
                      QString::fromUtf8(veiculo), data.addDays(p - 1)});
    }
    const QString sigla = modlic.toLower();
    // Gives names such as edital_pe01_001_2025.pdf. The code is put in lower case, and since PE01
    // and "pe01" share one numbering their files do not collide.
    auto arquivo = [&](const char *tipo) {
        return QStringLiteral("%1_%2_%3_%4.pdf").arg(QString::fromLatin1(tipo), sigla).arg(numero, 3, 10, QLatin1Char('0')).arg(ano);
    };
    // The fifth value ties the document to a publication of the tender, here the first; a null
    // there means that it has none.
    c.documento({1, numlic, Nulo(), municipio.codif, 1, data, arquivo("edital")});
    c.documento({2, numlic, Nulo(), municipio.codif, Nulo(), data.addDays(-5), arquivo("termo_referencia")});
    c.documento({4, numlic, Nulo(), municipio.codif, Nulo(), data.addDays(-2), arquivo("parecer")});
    if (!semSessao) {
        // The minutes carry the code of the first item's winner. In tender 0 that item has no
        // winner, so the municipality stands in.
        const int autorAta = itens.first().vencedor >= 0 ? licitantes.at(itens.first().vencedor) : m_credorMunicipio;
        c.documento({3, numlic, Nulo(), m_credores.at(autorAta).codif, quantasPublicacoes, realizacao.date(),
                     arquivo("ata")});
    }
    // The homologation date is valid only for a concluded tender, so the document depends on the
    // same condition.
    if (concluida)
        c.documento({5, numlic, Nulo(), municipio.codif, quantasPublicacoes, dataHomologacao, arquivo("homologacao")});
    if (i == 2)
        c.documento({10, numlic, Nulo(), municipio.codif, Nulo(), data, arquivo("oficio")});
}

// The contract of winner `v` (an index in the bidders) with its allocations, items,
// documents, amendments and endorsements.
void GeradorDemo::gravaContrato(Aleatorio &r, Compras &c, const Licitacao &l, int v)
{
    const int ano = m_ano;
    const TipoLicitacao &t = *l.tipo;
    const int numlic = l.numlic, numpro = l.numpro;
    const QString aa = QStringLiteral("%1").arg(ano % 100, 2, 10, QLatin1Char('0'));
    const QDate &dataHomologacao = l.dataHomologacao;
    const QList<ItemLic> &itens = l.itens;
    const QList<int> &licitantes = l.licitantes;
    const QString &chamada = l.chamada;
    const QString &objeto = l.objeto;
    // A reference to the counter shared by the whole year, so contract numbers run on from one
    // tender to the next.
    int &numeroContrato = c.numeroContrato;
    // The first contract of 2025 is 0001/2025. The counter moves before the signing date is
    // checked, so a contract dropped below still uses up its number.
    const QString codigo = QStringLiteral("%1/%2").arg(++numeroContrato, 4, 10, QLatin1Char('0')).arg(ano);
    const QDate assinatura = dataHomologacao.addDays(r.inteiro(3, 15));
    // A signature in the next year belongs to another exercise, and nothing of the contract is
    // written: homologated on 20 December and signed 15 days later, it would be dated 4 January.
    if (assinatura.year() != ano)
        return;
    // The value adds the item totals already rounded to centavos, by the same formula as the item
    // rows further down, so contract and items agree. Each allocation is noted once, however many
    // items it pays for.
    qint64 valor = 0;
    QList<int> fichasDoContrato;
    for (const ItemLic &it : itens)
        if (it.vencedor == v) {
            valor += qint64(std::llround(it.lance * double(it.quantidade) / 100.0));
            if (it.ficha >= 0 && !fichasDoContrato.contains(it.ficha))
                fichasDoContrato.append(it.ficha);
        }
    // The last day is included in the term: signed on 10 March 2025 for one year, it ends on 9
    // March 2026. Works run for 6 to 18 months instead.
    const QDate fim = t.obra ? assinatura.addMonths(r.inteiro(6, 18)).addDays(-1) : assinatura.addYears(1).addDays(-1);
    c.contrato({codigo, ano, numlic, m_credores.at(licitantes.at(v)).codif,
                chamada.isEmpty() ? Nulo() : QVariant(chamada),
                QStringLiteral("%1/%2").arg(numpro, 6, 10, QLatin1Char('0')).arg(aa), assinatura,
                assinatura.addDays(r.inteiro(1, 5)), Centavos(valor), assinatura, fim,
                objeto + QStringLiteral(" Contratada: ") + m_credores.at(licitantes.at(v)).nome + QLatin1Char('.'),
                t.obra ? QVariant(QStringLiteral("Caução em dinheiro de 5% do valor do contrato")) : Nulo()});
    // The list holds indexes in m_fichas; the row needs the allocation's own number.
    for (int f : fichasDoContrato)
        c.contratoFicha({codigo, m_fichas.at(size_t(f)).ficha});
    for (const ItemLic &it : itens)
        if (it.vencedor == v)
            c.itemContrato({codigo, it.numero, it.lote.isEmpty() ? Nulo() : QVariant(it.lote),
                            QVariant::fromValue(Decimal(it.quantidade, 4)),
                            QVariant::fromValue(Decimal(qint64(std::llround(it.lance * 10000.0)), 4)),
                            Centavos(qint64(std::llround(it.lance * double(it.quantidade) / 100.0)))});
    const int contratado = m_credores.at(licitantes.at(v)).codif;
    // The counter was already advanced for codigo, so the file name carries the same number as the
    // contract.
    const QString arq = QStringLiteral("contrato_%1_%2.pdf").arg(numeroContrato, 4, 10, QLatin1Char('0')).arg(ano);
    c.documento({6, numlic, codigo, contratado, 1, assinatura, arq});
    // Contracts 3, 6, 9 and so on also get a supply order, dated two days after the signature.
    if (numeroContrato % 3 == 0)
        c.documento({9, numlic, codigo, contratado, Nulo(), assinatura.addDays(2),
                     QStringLiteral("ordem_fornecimento_%1.pdf").arg(numeroContrato)});
    // Amendments and endorsements: the first contract has two of one and one of the other.
    const int aditivos = numeroContrato == 1 ? 2 : (r.chance(25) ? 1 : 0);
    const int apostilas = numeroContrato == 1 ? 1 : (r.chance(15) ? 1 : 0);
    for (int a = 1; a <= aditivos; ++a) {
        // The first amendment falls 30 to 50 days after the signature and the second 60 to 80, so
        // the terms stay in date order.
        const QDate d = assinatura.addDays(30 * a + r.inteiro(0, 20));
        // A tenth of the contract in whole centavos, the remainder dropped: 12345 gives 1234.
        c.aditamento({codigo, QStringLiteral("%1º Termo Aditivo").arg(a), d, Centavos(valor / 10)});
        c.documento({7, numlic, codigo, contratado, Nulo(), d,
                     QStringLiteral("aditivo_%1_%2_%3.pdf").arg(a).arg(numeroContrato).arg(ano)});
    }
    for (int a = 1; a <= apostilas; ++a) {
        const QDate d = assinatura.addDays(45 + r.inteiro(0, 30));
        // A twentieth of the contract's value, again with the fraction of a centavo dropped.
        c.apostila({codigo, QStringLiteral("%1º Apostilamento").arg(a), d, Centavos(valor / 20)});
        c.documento({8, numlic, codigo, contratado, Nulo(), d,
                     QStringLiteral("apostila_%1_%2_%3.pdf").arg(a).arg(numeroContrato).arg(ano)});
    }
}

} // namespace demo
