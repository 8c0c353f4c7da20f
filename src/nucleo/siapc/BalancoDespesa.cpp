// The budget-expense files of the allocations and their credit movements: BAL_DESP (1.6),
// the expense balance from 1 January, and DECRETO (1.7), the credits that decrees opened
// or annulled.
#include "siapc/GeraArquivoTXT.h"
#include "texto/CodificacaoAnsi.h"

#include <QHash>
#include <utility>
#include <vector>

namespace {
using enum TipoCampo;

// BAL_DESP.txt, 213 characters. Every amount without sign: reductions and transfers out,
// negative sums, are written as their absolute values; a null sum as thirteen zeros.
const LayoutSiapc kBalDesp{
    {Codigo, 2, "ORGAO"},
    {Codigo, 2, "UNIDADE"},
    {Codigo, 2, "FUNCAO"},
    {Codigo, 3, "SUBFUNCAO"},
    {Codigo, 4, "PROGRAMA"},
    {Zeros, 3},
    {Codigo, 5, "PROJATIV"},
    {Codigo, 6, "CATEC"},
    {Recurso, 4, "VINGRUPO,VINCODIGO,FONTE"},
    {Valor, 13, "DOTAC"},
    {Zeros, 13},
    {Valor, 13, "SUPLPOSITIVO"},
    {Valor, 13, "SUPLESPECIAL"},
    {Valor, 13, "SUPLEXTRA"},
    {Valor, 13, "SUPLNEGATIVO"},
    {Valor, 13, "REMANEJAPOSITIVO"},
    {Valor, 13, "REMANEJANEGATIVO"},
    {Valor, 13, "EMPENHADO"},
    {Valor, 13, "LIQUIDADO"},
    {Valor, 13, "PAGO"},
    {Zeros, 13},
    {Zeros, 13},
    {Zeros, 13},
};

// DECRETO.txt, 84 characters.
const LayoutSiapc kDecreto{
    {Texto, 20, "LEI"},
    {DataCodigo, 8, "DTLEI"},
    {Texto, 20, "DECRETO"},
    {DataCodigo, 8, "DTLAN"},
    {Valor, 13, "CREDITO"},
    {Valor, 13, "DEBITO"},
    {Codigo, 1, "TIPO"},
    {Codigo, 1, "RECURSO"},
};

// The allocation keys that tie a sub-select to the outer row: organ to project of the
// allocation y; the element and the resource link of `origem` (the commitment x, or the
// allocation y for the credit movements); the resource source of y.
QString chavesDotacao(const QString &origem)
{
    const QString o = origem + QLatin1Char('.');
    return QStringLiteral(" and y.ORGAO = a.ORGAO and y.UNIDADE = a.UNIDADE and y.FUNCAO = a.FUNCAO"
                          " and y.SUBFUNCAO = a.SUBFUNCAO and y.PROGRAMA = a.PROGRAMA and y.PROJATIV = a.PROJATIV and ")
           + o + QStringLiteral("CATEGORIA||") + o + QStringLiteral("GRUPO||") + o + QStringLiteral("MODALIDADE||") + o
           + QStringLiteral("ELEMENTO = a.CATEGORIA||a.GRUPO||a.MODALIDADE||a.ELEMENTO and ") + o
           + QStringLiteral("VINGRUPO = a.VINGRUPO and ") + o + QStringLiteral("VINCODIGO = a.VINCODIGO")
           + QStringLiteral(" and y.FONCODIGO = a.FONCODIGO");
}

// The ten parts of an allocation key: organ, unit, function, subfunction, program, project,
// element, the two of the resource link, source.
constexpr int kPartesChave = 10;

// Column i of the current row appended to `chave` as a part of an allocation key, as the
// database compares such texts: equal when equal after dropping trailing blanks; false when
// null (a comparison with null never holds). Each part goes after its length, so that no
// byte inside a part can pass for a boundary.
bool acrescentaParte(const fb::Leitura &ds, int i, QByteArray &chave)
{
    const fb::ColunaBruta b = ds.bruta(i);
    QByteArray outra;
    QByteArrayView parte;
    if (b.tipo == fb::ColunaBruta::Texto) {
        parte = QByteArrayView(b.bytes, b.tamanho);
    } else if (b.tipo == fb::ColunaBruta::Nula || ds.nulo(i)) {
        return false;
    } else {
        outra = ds.texto(i).toUtf8();
        parte = outra;
    }
    parte = SemBrancosFinais(parte);
    const qsizetype n = parte.size();
    chave.append(char(n & 0xff)).append(char((n >> 8) & 0xff)).append(char((n >> 16) & 0xff));
    chave.append(parte);
    return true;
}

// Columns `primeira` .. `primeira + quantas - 1` appended as consecutive key parts; false
// when one is null.
bool acrescentaPartes(const fb::Leitura &ds, int primeira, int quantas, QByteArray &chave)
{
    for (int i = primeira; i < primeira + quantas; ++i)
        if (!acrescentaParte(ds, i, chave))
            return false;
    return true;
}

// The sums of one kind of movement per allocation key, in hundredths.
using SomasPorChave = QHash<QByteArray, qint64>;

void acumula(qint64 &total, qint64 valor, const QString &nome)
{
    if (__builtin_add_overflow(total, valor, &total))
        throw fb::ErroBanco(QStringLiteral("%1: Integer overflow.  The result of an integer operation caused the "
                                           "most significant bit of the result to carry.")
                                .arg(nome),
                            {});
}

// Column i of the current row as an integer (a number of `escala` decimals); false when null.
// Read from the row's bytes: these loops go over every commitment and movement of the year.
bool numero(const fb::Leitura &ds, int i, int escala, qint64 &valor)
{
    const fb::ColunaBruta b = ds.bruta(i);
    if (b.tipo == fb::ColunaBruta::Nula)
        return false;
    if (b.tipo == fb::ColunaBruta::Inteiro && b.escala == escala) {
        valor = b.inteiro;
        return true;
    }
    if (ds.nulo(i))
        return false;
    valor = ds.decimal(i).comEscala(escala).valor();
    return true;
}

// The allocation key of every commitment that may count, the join of the commitment x
// with its allocation y made in memory: organ to project and source from y, element and
// resource link from x. A commitment counts when it is no reinforcement, its allocation
// exists and is not extra-budgetary ("not y.EXTRA = 'S'": a null fails it too), and no key
// part is null.
class ChavesEmpenhos {
public:
    // `abre` opens a statement on a cursor of the run's connection, the context's values bound.
    template <typename Abre>
    ChavesEmpenhos(fb::Conexao &conexao, Abre &&abre)
    {
        struct Dotacao {
            QByteArray inicio; // organ .. project
            QByteArray fonte;
        };
        QHash<qint64, Dotacao> dotacoes;
        {
            fb::Consulta y(conexao);
            abre(y, QStringLiteral(
                "select y.FICHA, y.ORGAO, y.UNIDADE, y.FUNCAO, y.SUBFUNCAO, y.PROGRAMA, y.PROJATIV, y.FONCODIGO "
                "from DESDIS y where not y.EXTRA = 'S'"));
            for (; !y.fim(); y.proxima()) {
                Dotacao d;
                qint64 ficha = 0;
                if (numero(y, 0, 0, ficha) && acrescentaPartes(y, 1, 6, d.inicio) && acrescentaParte(y, 7, d.fonte))
                    dotacoes.insert(ficha, d);
            }
        }
        fb::Consulta x(conexao);
        x.antecipaLinhas = true; // the year's commitments: the engine fetches while their keys are made
        abre(x, QStringLiteral(
            "select x.PKEMP, x.FICHA, x.CATEGORIA||x.GRUPO||x.MODALIDADE||x.ELEMENTO, x.VINGRUPO, x.VINCODIGO, "
            "case when x.DATAE >= :INICIO_ANO and x.DATAE <= :FIM and (x.VADEM <> 0.00) "
            "then cast(x.VADEM as numeric(14,2)) end "
            "from DESPES x where ((x.REFORCO <> 'S') OR (x.REFORCO IS NULL))"));
        QHash<QByteArray, int> indices;
        QByteArray chave;
        for (; !x.fim(); x.proxima()) {
            qint64 pkemp = 0, ficha = 0;
            if (!numero(x, 0, 0, pkemp) || !numero(x, 1, 0, ficha))
                continue;
            const auto d = dotacoes.constFind(ficha);
            if (d == dotacoes.constEnd())
                continue;
            chave.resize(0); // keeps its room: no allocation per row
            chave.append(d->inicio);
            if (!acrescentaPartes(x, 2, 3, chave))
                continue;
            chave.append(d->fonte);
            auto i = indices.constFind(chave);
            if (i == indices.constEnd()) {
                i = indices.insert(chave, int(m_chaves.size()));
                m_chaves << chave;
                m_empenhado << 0;
            }
            m_porEmpenho.insert(pkemp, *i);
            qint64 valor = 0;
            if (numero(x, 5, 2, valor))
                acumula(m_empenhado[*i], valor, x.nome);
        }
    }

    // The commitments of the period (DATAE from 1 January to the period's end, a non-zero
    // amount) summed per key.
    SomasPorChave empenhado() const { return porChave(m_empenhado); }

    // `ds` gives a commitment (PKEMP) and an amount per row: the amounts summed per key.
    SomasPorChave soma(fb::Consulta &ds) const
    {
        QList<qint64> totais(m_chaves.size(), 0);
        for (; !ds.fim(); ds.proxima()) {
            qint64 pkemp = 0, valor = 0;
            if (!numero(ds, 0, 0, pkemp) || !numero(ds, 1, 2, valor))
                continue;
            const auto i = m_porEmpenho.constFind(pkemp);
            if (i != m_porEmpenho.constEnd())
                acumula(totais[*i], valor, ds.nome);
        }
        return porChave(totais);
    }

private:
    SomasPorChave porChave(const QList<qint64> &totais) const
    {
        SomasPorChave somas;
        for (qsizetype i = 0; i < m_chaves.size(); ++i)
            somas.insert(m_chaves.at(i), totais.at(i));
        return somas;
    }

    QList<QByteArray> m_chaves;
    QList<qint64> m_empenhado;
    QHash<qint64, int> m_porEmpenho;
};

// The rows of an open statement with columns of sums after its own: each row takes, in
// every added column, the sum of its key (columns 0 to 9) or 0.00.
class LeituraComSomas : public fb::Leitura {
public:
    LeituraComSomas(fb::Leitura &ds, std::vector<std::pair<QString, const SomasPorChave *>> somas)
        : m_ds(ds), m_somas(std::move(somas)), m_proprias(int(ds.colunas().size()))
    {
        nome = ds.nome;
        QStringList nomes = ds.colunas();
        for (const auto &s : m_somas)
            nomes << s.first;
        defineColunas(nomes);
    }
    bool ativa() const override { return m_ds.ativa(); }
    bool fim() const override { return m_ds.fim(); }
    bool vazia() const override { return m_ds.vazia(); }
    void proxima() override { m_ds.proxima(); }
    fb::ColunaBruta bruta(int i) const override
    {
        if (i < m_proprias)
            return m_ds.bruta(i);
        fb::ColunaBruta c;
        if (fim() || i >= m_proprias + int(m_somas.size())) {
            c.tipo = fb::ColunaBruta::Nula;
        } else {
            c.tipo = fb::ColunaBruta::Inteiro;
            c.inteiro = soma(i);
            c.escala = 2;
        }
        return c;
    }

protected:
    QVariant celula(int i) const override
    {
        if (i < m_proprias)
            return m_ds.valor(i);
        return QVariant::fromValue(Decimal(soma(i), 2));
    }

private:
    qint64 soma(int i) const
    {
        QByteArray chave;
        return acrescentaPartes(m_ds, 0, kPartesChave, chave) ? m_somas[size_t(i - m_proprias)].second->value(chave, 0)
                                                              : 0;
    }

    fb::Leitura &m_ds;
    std::vector<std::pair<QString, const SomasPorChave *>> m_somas;
    int m_proprias;
};
} // namespace

const LayoutSiapc &LayoutBAL_DESP() { return kBalDesp; }
const LayoutSiapc &LayoutDECRETO() { return kDecreto; }

void GeraArquivoTXT::GeraBAL_DESP()
{
    // The period starts on 1 January of the year being exported; payments count only
    // after that day.
    const QString inicio = QStringLiteral(":INICIO_ANO");
    const QString fim = QStringLiteral(":FIM");
    const QString chavesCredito = chavesDotacao(QStringLiteral("y"));

    // A sum of the credit movements (DESALD x) of the allocations y.
    const auto credito = [&](const QString &condicao, const QString &coluna) {
        return QStringLiteral("coalesce((select sum(x.VALOR) from DESALD x inner join DESDIS y on y.FICHA = x.FICHA"
                              " where x.DTLAN>= ")
               + inicio + QStringLiteral(" and x.DTLAN<=") + fim + QStringLiteral(" and ") + condicao + chavesCredito
               + QStringLiteral("), 0.00) as ") + coluna;
    };

    const QString sql =
        QStringLiteral("select a.ORGAO, a.UNIDADE, a.FUNCAO, a.SUBFUNCAO, a.PROGRAMA, a.PROJATIV, "
                       "a.CATEGORIA||a.GRUPO||a.MODALIDADE||a.ELEMENTO as CATEC, a.VINGRUPO, a.VINCODIGO, "
                       "a.FONCODIGO as FONTE, sum(a.DOTAC) as DOTAC, sum(a.ALTDO) as ALTDO, ")
        + credito(QStringLiteral("(((x.IE = 1 or x.IE = 2 or x.IE = 3 or x.IE = 4)"
                                 " and (y.CREDITO IS NULL OR y.CREDITO <> 'ES'))"
                                 " or  (x.IE = 1 and y.CREDITO = 'ES')) and not y.EXTRA = 'S' and x.VALOR > 0.00"),
                  QStringLiteral("SUPLPOSITIVO"))
        + QStringLiteral(", ")
        + credito(QStringLiteral("(x.IE = 2 or x.IE = 3 or x.IE = 4) and y.CREDITO = 'ES' and not y.EXTRA = 'S'"
                                 " and x.VALOR > 0.00"),
                  QStringLiteral("SUPLESPECIAL"))
        + QStringLiteral(", ")
        + credito(QStringLiteral("(x.IE = 1 or x.IE = 2 or x.IE = 3 or x.IE = 4) and y.EXTRA = 'S' and x.VALOR > 0.00"),
                  QStringLiteral("SUPLEXTRA"))
        + QStringLiteral(", ")
        + credito(QStringLiteral("(x.IE = 1 or x.IE = 2 or x.IE = 3 or x.IE = 4) and x.VALOR < 0.00"),
                  QStringLiteral("SUPLNEGATIVO"))
        + QStringLiteral(", ") + credito(QStringLiteral("x.IE = 9 and x.VALOR > 0.00"), QStringLiteral("REMANEJAPOSITIVO"))
        + QStringLiteral(", ") + credito(QStringLiteral("x.IE = 9 and x.VALOR < 0.00"), QStringLiteral("REMANEJANEGATIVO"))
        + QStringLiteral(" from DESDIS a where not a.EXTRA = 'S' ") + Ctx().FiltroEmpresa(QStringLiteral("a"))
        + QStringLiteral(" group by 1,2,3,4,5,6,7,8,9,10");

    // The commitments (DESPES x) of the year up to the period's end, read once with their
    // keys; their settlements and their payments (z) over the same days, summed per
    // commitment by the database; all of them summed per allocation key here. An allocation row takes the sums of its key: every allocation y of any
    // entity with equal keys counts, as in a sub-select correlated on those keys.
    IniciaArquivo();
    const auto abre = [this](fb::Consulta &ds, const QString &texto) {
        ds.nome = QStringLiteral("BAL_DESP");
        Abre(ds, texto);
    };
    const ChavesEmpenhos empenhos(Conexao(), abre);
    const auto somas = [&](const QString &soma, const QString &origem, const QString &data, const QString &aPartir,
                           const QString &naoZero) {
        fb::Consulta ds(Conexao());
        ds.antecipaLinhas = true; // a sum per commitment of the year
        abre(ds, QStringLiteral("select z.PKEMP, sum(cast(") + soma + QStringLiteral(" as numeric(14,2))) from ")
                               + origem + QStringLiteral(" where ") + data + aPartir + inicio + QStringLiteral(" and ")
                               + data + QStringLiteral("<=") + fim + QStringLiteral(" and ") + naoZero
                               + QStringLiteral(" group by 1"));
        return empenhos.soma(ds);
    };
    const SomasPorChave empenhado = empenhos.empenhado();
    const SomasPorChave liquidado = somas(QStringLiteral("z.VADEM"), QStringLiteral("VIEWLIQ z"), QStringLiteral("z.DATAE"),
                                          QStringLiteral(">= "), QStringLiteral("(z.VADEM <> 0.00)"));
    const SomasPorChave pago = somas(QStringLiteral("z.VAPAG"), QStringLiteral("VIEWVAPAG z"), QStringLiteral("z.DTPAG"),
                                     QStringLiteral("> "), QStringLiteral("(z.VAPAG <> 0.00)"));
    {
        fb::Consulta ds(Conexao());
        Abre(ds, sql);
        LeituraComSomas linhas(ds, {{QStringLiteral("EMPENHADO"), &empenhado},
                                    {QStringLiteral("LIQUIDADO"), &liquidado},
                                    {QStringLiteral("PAGO"), &pago}});
        GravaConsulta(linhas, kBalDesp);
    }
    FinalizaArquivo();
}

void GeraArquivoTXT::GeraDECRETO()
{
    // One select per kind of credit; the filter is on the decree's date, so a decree after
    // the bimester leaves out all its movements. The unqualified CREDITO of the conditions
    // is the allocation's kind of credit (C.CREDITO).
    const auto select = [&](int tipo, const QString &condicaoCredito) {
        return QStringLiteral("SELECT B.LEI, B.DTLEI, B.DECRETO, B.DTLAN, "
                              "CASE WHEN A.VALOR >= 0.00 THEN A.VALOR ELSE 0.00 END AS CREDITO, "
                              "CASE WHEN A.VALOR < 0.00 THEN (A.VALOR * (-1)) ELSE 0.00 END AS DEBITO, "
                              "CASE WHEN A.IE = 1 AND (A.TIPOANULA IS NULL OR A.TIPOANULA = '1') THEN '5' "
                              "WHEN A.IE = 1 AND (A.TIPOANULA = '2' OR A.TIPOANULA = '3') THEN '6' "
                              "WHEN A.IE = 2 THEN '2' WHEN A.IE = 3 THEN '1' WHEN A.IE = 4 THEN '3' "
                              "ELSE NULL END AS RECURSO, ")
               + QString::number(tipo)
               + QStringLiteral(" AS TIPO "
                                "FROM DESALD A "
                                "INNER JOIN  CADDECRETO B ON B.DECRETO = A.DECRETO "
                                "INNER JOIN  DESDIS C ON C.FICHA = A.FICHA "
                                "WHERE A.IE <= 4 ")
               + condicaoCredito + QStringLiteral("AND (B.DTLAN <= :FIM) ")
               + Ctx().FiltroEmpresa(QStringLiteral("C"));
    };
    const QString sql = select(1, QStringLiteral("AND ((C.DOTAC <> 0) OR (C.DOTAC = 0 AND CREDITO = 'OR')) "))
                        + QStringLiteral(" UNION ALL ")
                        + select(2, QStringLiteral("AND (C.DOTAC = 0 AND CREDITO = 'ES') "))
                        + QStringLiteral(" UNION ALL ")
                        + select(3, QStringLiteral("AND (C.DOTAC = 0 AND CREDITO = 'EX') "))
                        + QStringLiteral(" ORDER BY 3 ");
    GeraArquivo(sql, kDecreto);
}
