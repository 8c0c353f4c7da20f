// The budget of the demo year: the initial allocations, the decrees of every kind of
// credit (supplementary, special, extraordinary, transfers, limitations) with their
// movements, the budget law and the decrees in the ledger, and finally the allocations
// (DESDIS) with their initial values and changes.
#include "demo/GeradorDemo.h"

#include <algorithm>

namespace demo {

namespace {
// A working day early in the month, from the 3rd.
QDate inicioDoMes(int ano, int mes)
{
    QDate x(ano, mes, 3);
    while (x.dayOfWeek() > 5)
        x = x.addDays(1);
    return x;
}
} // namespace

// The decrees are planned first and numbered in the order of their dates.
struct GeradorDemo::PlanoDecretos {
    struct Movimento {
        int ficha, ie;
        QVariant tipoAnula;
        qint64 valor;
    };
    struct Decreto {
        QDate data;
        QVariant lei, dataLei;
        QList<Movimento> movimentos;
    };
    QList<Decreto> decretos;
    QString loa;  // the budget law
    QDate dataLoa;
    int reserva = -1; // the contingency reserve's allocation
    QList<int> ordinarias;

    int novoDecreto(const QDate &data, const QVariant &lei, const QVariant &dataLei)
    {
        decretos.append({data, lei, dataLei, {}});
        return int(decretos.size()) - 1;
    }
    void movimento(int iFicha, const QDate &, int ie, const QVariant &tipoAnula, qint64 valor, int d)
    {
        decretos[d].movimentos.append({iFicha, ie, tipoAnula, valor});
    }
};

void GeradorDemo::geraDecretos()
{
    Aleatorio r(sementeMovimento(), "decretos");
    PlanoDecretos plano;
    plano.reserva = dotacoesIniciais(r);
    plano.loa = QStringLiteral("%1/%2").arg(4800 + (m_ano % 100)).arg(m_ano - 1);
    plano.dataLoa = QDate(m_ano - 1, 12, 15);
    for (int i = 0; i < int(m_fichas.size()); ++i) {
        const Ficha &f = m_fichas.at(size_t(i));
        if (!f.extra && f.credito == QLatin1String("OR") && i != plano.reserva && f.peso > 0)
            plano.ordinarias.append(i);
    }
    planejaCreditosEspeciais(r, plano);
    planejaDecretosDoMes(r, plano);
    // A supplementary credit on an extra-budgetary allocation (counted with the budget
    // allocation of the same classification).
    for (int i = 0; i < int(m_fichas.size()); ++i)
        if (m_fichas.at(size_t(i)).extra && m_fichas.at(size_t(i)).balco.startsWith(QLatin1String("3212"))) {
            const QDate data = r.diaUtil(m_ano, 2);
            plano.movimento(i, data, 1, QStringLiteral("3"), 2500000, plano.novoDecreto(data, plano.loa, plano.dataLoa));
            break;
        }
    gravaDecretos(plano);
}

// The initial allocations: what was committed and some slack; the reserve a share of
// the whole; special and extraordinary credits start at zero. Returns the reserve's
// allocation (-1: none).
int GeradorDemo::dotacoesIniciais(Aleatorio &r)
{
    qint64 totalOrcamento = 0;
    int reserva = -1;
    for (int i = 0; i < int(m_fichas.size()); ++i) {
        Ficha &f = m_fichas.at(size_t(i));
        if (f.extra || f.credito != QLatin1String("OR"))
            continue;
        if (m_elementos.at(f.elemento).classe == Reserva) {
            reserva = i;
            continue;
        }
        f.dotac = Arredonda(f.empenhado * r.inteiro(103, 130) / 100, 100000);
        if (f.dotac == 0)
            f.dotac = 100000 * r.inteiro(1, 20); // an allocation nobody has used yet
        totalOrcamento += f.dotac;
    }
    if (reserva >= 0)
        m_fichas.at(size_t(reserva)).dotac = Arredonda(totalOrcamento / 100, 100000);
    return reserva;
}

// Special and extraordinary credits: opened by their decree in their month.
void GeradorDemo::planejaCreditosEspeciais(Aleatorio &r, PlanoDecretos &plano)
{
    for (int i = 0; i < int(m_fichas.size()); ++i) {
        Ficha &f = m_fichas.at(size_t(i));
        if (f.extra || f.credito == QLatin1String("OR"))
            continue;
        const QDate data = inicioDoMes(m_ano, f.mesAbertura);
        const qint64 valor = Arredonda(qMax<qint64>(f.empenhado, 1000000) * r.inteiro(105, 120) / 100, 100000);
        if (f.credito == QLatin1String("ES")) {
            const QDate dataLei = data.addDays(-r.inteiro(3, 10));
            const int d = plano.novoDecreto(data, QStringLiteral("%1/%2").arg(4900 + f.mesAbertura).arg(m_ano), dataLei);
            plano.movimento(i, data, 2, QStringLiteral("2"), valor, d);
            // Reopened later by a further decree of the same law (another addition).
            if (f.mesAbertura < 11) {
                const QDate data2 = r.diaUtil(m_ano, f.mesAbertura + 2);
                plano.movimento(i, data2, 4, Nulo(), Arredonda(valor / 10, 100000), plano.novoDecreto(data2, QStringLiteral("%1/%2").arg(4900 + f.mesAbertura).arg(m_ano), dataLei));
            }
        } else {
            // Extraordinary credits need no prior law.
            plano.movimento(i, data, 3, Nulo(), valor, plano.novoDecreto(data, Nulo(), Nulo()));
        }
    }
}

// Every month, decrees of each kind in turn.
void GeradorDemo::planejaDecretosDoMes(Aleatorio &r, PlanoDecretos &plano)
{
    const QList<int> &ordinarias = plano.ordinarias;
    const int reserva = plano.reserva;
    const QString &loa = plano.loa;
    const QDate &dataLoa = plano.dataLoa;
    const int porMes = 2 + m_volume.escala / 20;
    int k = 0;
    for (int mes = 1; mes <= 12; ++mes) {
        for (int n = 0; n < porMes; ++n, ++k) {
            const QDate data = r.diaUtil(m_ano, mes);
            const int destino = r.escolhe(ordinarias);
            const Ficha &fd = m_fichas.at(size_t(destino));
            const qint64 valor = Arredonda(qMax<qint64>(fd.dotac / 10, 500000) * r.inteiro(10, 60) / 100, 10000);
            switch (k % 6) {
            case 0: { // supplementary, funded by annulling the reserve or another allocation
                const int d = plano.novoDecreto(data, loa, dataLoa);
                plano.movimento(destino, data, 1, QStringLiteral("1"), valor, d);
                plano.movimento(reserva >= 0 && r.chance(60) ? reserva : r.escolhe(ordinarias), data, 1,
                                r.chance(50) ? QVariant(QStringLiteral("1")) : Nulo(), -valor, d);
                break;
            }
            case 1: // supplementary, by excess revenue
                plano.movimento(destino, data, 1, QStringLiteral("2"), valor, plano.novoDecreto(data, loa, dataLoa));
                break;
            case 2: // supplementary, by the previous year's financial surplus
                plano.movimento(destino, data, 1, QStringLiteral("3"), valor, plano.novoDecreto(data, loa, dataLoa));
                break;
            case 3: { // transfer between allocations of the same organ
                const int d = plano.novoDecreto(data, loa, dataLoa);
                int origem = r.escolhe(ordinarias);
                for (int t = 0; t < 20 && (origem == destino
                                           || m_unidades.at(m_fichas.at(size_t(origem)).unidade).orgao
                                                  != m_unidades.at(fd.unidade).orgao);
                     ++t)
                    origem = r.escolhe(ordinarias);
                plano.movimento(destino, data, 9, Nulo(), valor, d);
                plano.movimento(origem, data, 9, Nulo(), -valor, d);
                break;
            }
            case 4: // other additions, under a law of the year
                plano.movimento(destino, data, 4, Nulo(), valor,
                                plano.novoDecreto(data, QStringLiteral("%1/%2").arg(4950 + mes).arg(m_ano), data.addDays(-5)));
                break;
            default: // a limitation of commitments: a movement that is no credit of the court's files
                plano.movimento(destino, data, 6, Nulo(), -valor / 2,
                                plano.novoDecreto(data, mes % 4 == 1 ? QVariant(loa) : QVariant(QStringLiteral("LRF art. 9º")),
                                                  mes % 4 == 1 ? QVariant(dataLoa) : Nulo()));
            }
        }
    }
}

// The decrees numbered in the order of their dates, their movements (DESALD), and the
// budget law and the additional credits in the ledger.
void GeradorDemo::gravaDecretos(PlanoDecretos &plano)
{
    const int creditoDisponivel = Conta("6.2.2.1.1"), dotacaoInicial = Conta("5.2.2.1.1.01");
    // By kind of credit as the court's decrees file tells them apart (an allocation with an
    // initial value, or an ordinary one, is supplemented), and by funding source.
    const int porTipo[] = {Conta("5.2.2.1.2.01"), Conta("5.2.2.1.2.02"), Conta("5.2.2.1.2.03")};
    const int porFonte[] = {Conta("5.2.2.1.3.03"), Conta("5.2.2.1.3.02"), Conta("5.2.2.1.3.01"),
                            Conta("5.2.2.1.3.04")}; // IE 1 anulação, 2 excesso, 3 superávit, 4 operação de crédito
    const int contrapartidaFonte = Conta("5.2.2.1.3.99"), anulacao = Conta("5.2.2.1.9.04"),
              remanejamento = Conta("5.2.2.1.9.02");
    QList<PlanoDecretos::Decreto> &decretos = plano.decretos;
    std::stable_sort(decretos.begin(), decretos.end(),
                     [](const PlanoDecretos::Decreto &a, const PlanoDecretos::Decreto &b) { return a.data < b.data; });
    Insercao decreto(*this, QStringLiteral("CADDECRETO"), QStringLiteral("DECRETO, DTLAN, LEI, DTLEI"));
    Insercao mov(*this, QStringLiteral("DESALD"), QStringLiteral("FICHA, DTLAN, IE, TIPOANULA, VALOR, DECRETO"));
    int numero = 100 * (m_ano % 100);
    for (const PlanoDecretos::Decreto &dc : decretos) {
        const QString d = QStringLiteral("%1/%2").arg(++numero).arg(m_ano);
        decreto({d, dc.data, dc.lei, dc.dataLei});
        for (const PlanoDecretos::Movimento &m : dc.movimentos) {
            Ficha &f = m_fichas.at(size_t(m.ficha));
            mov({f.ficha, dc.data, m.ie, m.tipoAnula, Centavos(m.valor), d});
            f.alteracoes += m.valor;
            if (m.ie == 9) {
                Lanca(f.empresa, dc.data, remanejamento, creditoDisponivel, m.valor);
            } else if (m.ie >= 1 && m.ie <= 4) {
                const int tipo = (f.dotac != 0 || f.credito == QLatin1String("OR")) ? 0
                                 : f.credito == QLatin1String("ES")                 ? 1
                                                                                    : 2;
                if (m.ie == 1 && m.valor < 0) { // the allocation annulled to fund a credit
                    Lanca(f.empresa, dc.data, anulacao, creditoDisponivel, m.valor);
                } else {
                    Lanca(f.empresa, dc.data, porTipo[tipo], creditoDisponivel, m.valor);
                    Lanca(f.empresa, dc.data, porFonte[m.ie - 1], contrapartidaFonte, m.valor);
                }
            }
        }
    }

    // The budget law itself, in the ledger.
    for (const Ficha &f : m_fichas)
        if (!f.extra)
            Lanca(f.empresa, QDate(m_ano, 1, 2), dotacaoInicial, creditoDisponivel, f.dotac);
}

void GeradorDemo::gravaFichas()
{
    Insercao ins(*this, QStringLiteral("DESDIS"),
                 QStringLiteral("FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, "
                                "CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, VINGRUPO, VINCODIGO, FONCODIGO, EXTRA, BALCO, "
                                "CREDITO, DOTAC, ALTDO"));
    for (const Ficha &f : m_fichas) {
        const Unidade &u = m_unidades.at(f.unidade);
        const Acao &a = m_acoes.at(f.acao);
        const Elemento &e = m_elementos.at(f.elemento);
        const Recurso &rec = m_recursos.at(f.recurso);
        ins({f.ficha, f.empresa, u.poder, u.orgao, u.unidade, u.codlo(), a.funcao, a.subfuncao, a.programa, a.projativ,
             e.codigo.left(1), e.codigo.mid(1, 1), e.codigo.mid(2, 2), e.codigo.mid(4, 2), rec.vingrupo, rec.vincodigo,
             rec.fonte(), f.extra ? QStringLiteral("S") : QStringLiteral("N"), f.extra ? QVariant(f.balco) : Nulo(),
             f.credito, Centavos(f.dotac), Centavos(f.alteracoes)});
    }
}

} // namespace demo
