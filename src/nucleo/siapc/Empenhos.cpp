// The movement files of the commitments: EMPENHO (1.1), LIQUIDAC (1.2), PAGAMENT (1.3).
// They share the 13-digit commitment key, so BRUB_ANT can match them next year.
#include "siapc/GeraArquivoTXT.h"
#include "siapc/LinhasAgrupadas.h"

namespace {
using enum TipoCampo;

// "20" and characters 7-8 of the process number (slashes removed); four zeros when blank.
// A number like 12345/16 thus gives "206": the year comes from fixed positions.
QString anoProcesso(const QString &proclic)
{
    if (proclic.trimmed().isEmpty())
        return QStringLiteral("0000");
    return QStringLiteral("20") + proclic.mid(6, 2);
}

// EMPENHO.txt, 707 characters.
const LayoutSiapc kEmpenho{
    {Codigo, 2, "ORGAO"},
    {Codigo, 2, "UNIDADE"},
    {Codigo, 2, "FUNCAO"},
    {Codigo, 3, "SUBFUNCAO"},
    {Codigo, 4, "PROGRAMA"},
    {Zeros, 3},
    {Codigo, 5, "PROJATIV"},
    {Elemento, 15, "RUBRICA_DESPESA"},
    {Recurso, 4, "VINGRUPO,VINCODIGO,FONTE"},
    {Zeros, 4},
    {ChaveEmpenho, 13, "ANO,NEMPG"},
    {DataCodigo, 8, "DATAE"},
    {Valor, 13, "VADEM"},
    {Sinal, 1, "VADEM"},
    {Codigo, 10, "CODIF"},
    {Brancos, 165},
    {Codigo, 3, "CARACTERISTICA_PECULIAR"},
    {Brancos, 2},
    {Texto, 1, "REGISTRO_PRECO"},
    {Brancos, 20},
    {Codigo, 20, "PROCLIC"},
    {Texto, 4, "PROCLIC", anoProcesso},
    {Descricao, 400, "PRODU"},
    {Fixo, 3, "NSA"},
};

// LIQUIDAC.txt, 708 characters.
const LayoutSiapc kLiquidac{
    {ChaveEmpenho, 13, "ANO,NEMPG"},
    {Codigo, 20, "NUMSUB"},
    {DataTexto, 8, "DATAE"},
    {Valor, 13, "VAPAG"},
    {Sinal, 1, "VAPAG"},
    {Brancos, 165},
    {Zeros, 30},
    {Descricao, 400, "PRODU"},
    {Fixo, 1, "X"},
    {Zeros, 20},
    {Brancos, 20},
    {Zeros, 4},
    {Texto, 1, "EXISTE_NOTA"},
    {Codigo, 9, "NOTA"},
    {Texto, 3, "SERIE"},
};

// PAGAMENT.txt, 673 characters.
const LayoutSiapc kPagament{
    {ChaveEmpenho, 13, "ANO,NEMPG"},
    {Codigo, 20, "ORDPGSEQ"},
    {DataTexto, 8, "DTLAN"},
    {Valor, 13, "VALOR"},
    {Sinal, 1, "VALOR"},
    {Brancos, 120},
    {Brancos, 30},
    {Codigo, 20, "DEBITO"},
    {Codigo, 4, "CODLO"},
    {Codigo, 20, "CREDITO"},
    {Codigo, 4, "CODLO"},
    {Descricao, 400, "PRODU"},
    {Codigo, 20, "NUMLIQ"},
};

} // namespace

const LayoutSiapc &LayoutEMPENHO() { return kEmpenho; }
const LayoutSiapc &LayoutLIQUIDAC() { return kLiquidac; }
const LayoutSiapc &LayoutPAGAMENT() { return kPagament; }

void GeraArquivoTXT::GeraEMPENHO()
{
    GeraArquivo(SqlEMPENHO(Ctx()), kEmpenho);
}

void GeraArquivoTXT::GeraLIQUIDAC()
{
    // The engine's GROUP BY sorts the wide rows in its sort files; the program groups them
    // faster, in the same order, when that order is the columns' bytes.
    if (!OrdemBinaria(Conexao(), {QStringLiteral("VIEWLIQ.PRODU"), QStringLiteral("NOTA.SERIE"),
                                  QStringLiteral("DESPES.ANO_RESTO")},
                      Conexao().parametros().charset)) {
        GeraArquivo(SqlLIQUIDAC(Ctx()), kLiquidac);
        return;
    }
    IniciaArquivo();
    bool agrupado = false;
    {
        fb::Consulta ds(Conexao());
        ds.antecipaLinhas = true; // the engine fetches while the rows are held
        Abre(ds, SqlLIQUIDAC(Ctx(), false));
        LinhasAgrupadas grupos(9, 9);
        if (grupos.le(ds)) {
            ds.fecha();
            GravaConsulta(grupos, kLiquidac);
            agrupado = true;
        }
    }
    if (!agrupado) { // a value the program does not order as the engine: its GROUP BY
        fb::Consulta ds(Conexao());
        ds.antecipaLinhas = true;
        Abre(ds, SqlLIQUIDAC(Ctx()));
        GravaConsulta(ds, kLiquidac);
    }
    FinalizaArquivo();
}

void GeraArquivoTXT::GeraPAGAMENT()
{
    GeraArquivo(SqlPAGAMENT(Conexao(), Ctx()),
                kPagament);
}

QString SqlEMPENHO(const ContextoSiapc &ctx)
{
    // A.PKEMP keeps apart two commitment rows equal in every written column (two equal
    // annulments on one day), which DISTINCT would otherwise fold into one movement.
    // CODIGO_CREDOR to MODALIDADE_DESC are not written, but DISTINCT sorts on every column
    // in this order and the ORDER BY keeps that order among the lines of one commitment:
    // without them the court's file lists those lines in another order.
    return QStringLiteral(
            "SELECT DISTINCT "
            "COALESCE(SUBSTRING(A.CODLO_ANT FROM 3 FOR 2), B.ORGAO) AS ORGAO, "
            "COALESCE(SUBSTRING(A.CODLO_ANT FROM 5 FOR 2), B.UNIDADE) AS UNIDADE, "
            "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 1 FOR 2), B.FUNCAO) AS FUNCAO, "
            "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 4 FOR 3), B.SUBFUNCAO) AS SUBFUNCAO, "
            "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 8 FOR 4), B.PROGRAMA) AS PROGRAMA, "
            "COALESCE(SUBSTRING(A.CFPRO_ANT FROM 13 FOR 4), B.PROJATIV) AS PROJATIV, "
            "COALESCE(SUBSTRING(A.CATEC_ANT FROM 1 FOR 1), B.CATEGORIA) "
            "|| COALESCE(SUBSTRING(A.CATEC_ANT FROM 3 FOR 1), B.GRUPO) "
            "|| COALESCE(SUBSTRING(A.CATEC_ANT FROM 5 FOR 2), B.MODALIDADE) "
            "|| COALESCE(SUBSTRING(A.CATEC_ANT FROM 8 FOR 2), B.ELEMENTO) "
            "|| COALESCE(SUBSTRING(A.CATEC_ANT FROM 11 FOR 2), A.DESDOBRO) "
            "|| COALESCE(REPLACE(A.SUBDESDOBRO, '.', ''), '000000') AS RUBRICA_DESPESA, "
            "A.VINGRUPO, A.VINCODIGO, "
            "COALESCE(A.FRC, B.FONCODIGO) AS FONTE, "
            "A.NEMPG, A.DATAE, A.VADEM, "
            "A.CODIF AS CODIGO_CREDOR, "
            "A.LICIT, "
            "COALESCE(E.REGISTROPRECO, 'N') AS REGISTRO_PRECO, "
            "COALESCE(A.PROCLIC, '') AS NUMLIC, "
            "0 AS ANO_LICIT, "
            "(SELECT FIRST 1 X.PRODU FROM DESPES X WHERE X.NEMPG = A.NEMPG AND X.FICHA = A.FICHA) AS PRODU, "
            "A.CODIF, "
            "REPLACE(A.PROCLIC, '/', '') AS PROCLIC, "
            "COALESCE(A.ANO_RESTO, SUBSTRING(A.DATAE FROM 1 FOR 4)) AS ANO, "
            "CASE D.MODLIC WHEN 'CCO2' THEN '03' WHEN 'CCO5' THEN '03' WHEN 'TOM3' THEN '04' "
            "WHEN 'TOM6' THEN '04' WHEN 'CON4' THEN '05' WHEN 'CON7' THEN '05' WHEN 'PP01' THEN '06' "
            "WHEN 'PE01' THEN '07' WHEN 'IN01' THEN '02' WHEN 'DI01' THEN '01' ELSE '99' END AS MODALIDADE, "
            "CASE WHEN D.MODLIC IN ('CCO2', 'CCO5', 'TOM3', 'TOM6', 'CON4', 'CON7', 'PP01', 'PE01', 'IN01', "
            "'DI01') THEN '' ELSE A.LICIT END AS MODALIDADE_DESC, "
            "COALESCE(A.CPECULIAR, '000') AS CARACTERISTICA_PECULIAR, "
            "A.PKEMP "
            "FROM DESPES A "
            "INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
            "INNER JOIN DESFOR C ON C.CODIF = A.CODIF "
            "LEFT JOIN CADLICITACAO D ON D.NLICITACAO = A.NUMLIC "
            "LEFT JOIN CADLIC E ON E.NUMLIC = A.NUMLIC "
            "WHERE (A.VADEM <> 0.00) "
            "AND (A.REFORCO <> 'S' OR A.REFORCO IS NULL) "
            "AND ((B.EXTRA = 'N') OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%' OR B.BALCO LIKE '3212%'))) ")
        + ctx.FiltroEmpresa(QStringLiteral("B"))
        + QStringLiteral(" AND (A.DATAE <= :FIM) ORDER BY A.NEMPG");
}

// No ORDER BY: the records follow the order in which the database returns the groups.
QString SqlLIQUIDAC(const ContextoSiapc &ctx, bool agrupado)
{
    return QStringLiteral(
            "SELECT P.NEMPG, A.NUMSUB, A.DATAE, P.DATAE AS DATA_EMPENHO, A.PRODU, N.NOTA, N.SERIE, "
            "CASE WHEN COALESCE(N.NOTA, 0) <> 0 THEN 'S' ELSE 'N' END AS EXISTE_NOTA, "
            "COALESCE(P.ANO_RESTO, SUBSTRING(P.DATAE FROM 1 FOR 4)) AS ANO, ")
        + (agrupado ? QStringLiteral("SUM(COALESCE(A.VADEM, 0)) AS VAPAG ") : QStringLiteral("COALESCE(A.VADEM, 0) AS VAPAG "))
        + QStringLiteral(
            "FROM VIEWLIQ A "
            "INNER JOIN DESPES P ON P.PKEMP = A.PKEMP "
            "INNER JOIN DESDIS B ON B.FICHA = P.FICHA "
            "INNER JOIN DESFOR C ON C.CODIF = P.CODIF "
            "INNER JOIN VINCODIGO V ON V.VINGRUPO = B.VINGRUPO AND V.VINCODIGO = B.VINCODIGO "
            "LEFT JOIN NOTA N ON N.PKEMP = A.PKEMP AND N.NUMSUB = A.NUMSUB "
            "WHERE  (A.DATAE <= :FIM) "
            "AND ((B.EXTRA = 'N') ")
        + QStringLiteral("OR ((B.EXTRA = 'S') AND (B.BALCO LIKE '3211%' OR B.BALCO LIKE '3212%')))")
        + QStringLiteral(" AND (P.REFORCO <> 'S' OR P.REFORCO IS NULL) ") + QStringLiteral(" AND (A.VADEM <> 0.00) ")
        + ctx.FiltroEmpresa(QStringLiteral("B")) + (agrupado ? QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9") : QString());
}

QString SqlPAGAMENT(fb::Conexao &conexao, const ContextoSiapc &ctx)
{
    // Payments of the units the court codes '02' (the chamber) are left out whenever the
    // entity, or any entity of the group, is of type 1; a payment whose unit has no
    // TABUNIDADE row goes with them (a missing code does not compare as different).
    // T.CODTCE is not written, but the sort of ORDER BY 1,4 carries it: without it the
    // payments of one commitment and date come out in another order.
    fb::Consulta tipo(conexao);
    AbreTipoEntidade(tipo, ctx);
    const bool tipo1 = !tipo.fim() && tipo.texto(QStringLiteral("TIPO")).trimmed() == QLatin1String("1");
    tipo.fecha();
    const QString exclusaoUnidade = tipo1 ? QStringLiteral(" AND T.CODTCE <> '02'") : QString();

    return QStringLiteral(
            "SELECT A.NEMPG, A.ORDPGSEQ, COALESCE(E.NUMLIQ, 1) AS NUMLIQ, B.DATAE, A.DTLAN, A.VALOR, B.PRODU, "
            "C.ORGAO || C.UNIDADE AS CODLO, D.BALCO_TCE AS CREDITO, T.CODTCE, "
            "COALESCE(B.ANO_RESTO, SUBSTRING(B.DATAE FROM 1 FOR 4)) AS ANO, "
            "CASE WHEN COALESCE(SUBSTRING(B.BALCO_CREDITO FROM 1 FOR 1), '0') = '2' THEN B.BALCO_CREDITO "
            "ELSE '213110100' END AS DEBITO "
            "FROM RATEIO_PAGAMENTO A "
            "INNER JOIN DESPES B ON B.PKEMP = A.PKEMP "
            "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
            "INNER JOIN DESCON D ON D.CONTA = A.CONTA "
            "LEFT JOIN DESSUB E ON E.PKEMP = A.PKEMP AND E.NUMSUB = A.NUMSUB "
            "LEFT JOIN TABUNIDADE T ON T.CODLO = C.CODLO "
            "WHERE  (A.DTLAN <= :FIM) "
            "AND ((C.EXTRA = 'N') ")
        + QStringLiteral("OR ((C.EXTRA = 'S') AND (C.BALCO LIKE '3211%' OR C.BALCO LIKE '3212%')))")
        + QStringLiteral(" AND (B.REFORCO <> 'S' OR B.REFORCO IS NULL) ") + QStringLiteral(" AND (B.VADEM <> 0.00) ")
        + ctx.FiltroEmpresa(QStringLiteral("C")) + exclusaoUnidade + QStringLiteral(" ORDER BY 1,4");
}
