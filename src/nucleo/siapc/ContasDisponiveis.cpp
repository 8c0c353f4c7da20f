// The entity's cash and bank accounts: CTA_DISP (3.1), the accounts with movement or a
// balance in the court's monthly trial balance up to the bimester's last month, and
// CTA_OPER (3.2), the operations file the court receives as header and trailer only.
#include "banco/funcoes.h"
#include "siapc/GeraArquivoTXT.h"

namespace {
using enum TipoCampo;

// The bank account number in 20 positions: its digits, and an X check digit kept.
QString numeroConta(const QString &conta)
{
    return CodigoZerosEsquerdaX(conta, 20);
}

// CTA_DISP.txt, 60 characters. BALCO, ORGAO_TCE and UNIDADE_TCE are selected but not
// written.
const LayoutSiapc kCtaDisp{
    {Codigo, 20, "BALCO_TCE"},
    {Codigo, 4, "UNIORCAM"},
    {Recurso, 4, "VINGRUPO,VINCODIGO,FONTE"},
    {Codigo, 5, "BANCO"},
    {Codigo, 5, "AGENCIA"},
    {Texto, 20, "CONTA", numeroConta},
    {Codigo, 1, "TIPO"},
    {Codigo, 1, "CLASSIF"},
};
} // namespace

const LayoutSiapc &LayoutCTA_DISP() { return kCtaDisp; }

void GeraArquivoTXT::GeraCTA_DISP()
{
    IniciaArquivo();

    // The entity condition as a WHERE clause of its own (the join comes before it), made
    // again from the integer codes of the entity or of the group's entities, never from
    // typed text. The run's FILTRO_EMPRESA is left as it is, so it stays a valid condition
    // for whatever reads it later. A group left without entities matches no account
    // rather than every entity's.
    QString condicao;
    if (Ctx().PorGrupo) {
        QStringList termos;
        for (const qint64 empresa : Ctx().Entidades)
            termos << QStringLiteral("b.EMPRESA=") + QString::number(empresa);
        condicao = termos.isEmpty() ? QStringLiteral(" WHERE 1 = 0 ")
                                    : QStringLiteral(" WHERE (") + termos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    } else {
        condicao = QStringLiteral(" WHERE b.EMPRESA = :EMPRESA ");
    }

    // The account kind by the first four characters of the entity's account, compared as
    // text: a code that is not a number (empty, or 1.1.1) is of kind 4 instead of ending
    // the run with a conversion error.
    const QString sql =
        QStringLiteral("select   a.BALCO, a.BALCO_TCE, a.BANCO, a.AGENCIA, ") + Ctx().CAMPO_CONTA
        + QStringLiteral("  a.ORGAO_TCE, a.UNIDADE_TCE, a.VINGRUPO, a.VINCODIGO, A.FONCODIGO as FONTE, "
                         "b.TIPO_TCE4 as UNIORCAM, "
                         "  case "
                         "    when substring(a.BALCO from 1 for 4) = '3111' then 1 "
                         "    when substring(a.BALCO from 1 for 4) = '3112' then 2 "
                         "    when substring(a.BALCO from 1 for 4) = '3114' then 3 "
                         "    else 4 "
                         "  end TIPO, "
                         "case "
                         "  when b.TIPO = 1 then 1 "
                         "  when b.TIPO = 2 then 2 "
                         "  when b.TIPO = 8 then 3 "
                         "  else 1 "
                         "end CLASSIF "
                         "from DESCON a "
                         "inner join TABEMPRESA b on b.EMPRESA = a.EMPRESA ")
        + condicao
        + QStringLiteral(" and exists ( "
                         "                          select Z.BALCO from CONPLA_TCE_MES Z "
                         "                          inner join CONPLA_TCE x ON x.BALCO = z.BALCO "
                         "                          where z.BALCO = a.BALCO_TCE "
                         "                          and (z.CREDI <> 0 OR z.DEBIT <> 0 OR z.SALDO_FINAL <> 0) "
                         "                          and (z.MES <= ")
        + QString::number(Ctx().Mes_Fim)
        + QStringLiteral(") "
                         "                        ) "
                         "order by a.BALCO");

    {
        fb::Consulta ds(Conexao());
        Abre(ds, sql);
        m_contasDisponiveis = !ds.fim(); // CTA_OPER mirrors it
        GravaConsulta(ds, kCtaDisp);
    }
    FinalizaArquivo();
}

void GeraArquivoTXT::GeraCTA_OPER()
{
    IniciaArquivo();
    // No query and no record: the file's status mirrors whether CTA_DISP had accounts.
    if (m_contasDisponiveis)
        MarcaExportado();
    else
        DefineStatusFinal(EstadoArquivo::Vazio);
    FinalizaArquivo();
}
