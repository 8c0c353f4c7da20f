/*
 * Turns a year and bimester into a period, and a run's context into the named values and entity
 * condition its SQL takes.
 */
#include "siapc/ContextoSiapc.h"

#include "banco/funcoes.h"

PeriodoBimestre PeriodoDoBimestre(int ano, int bimestre)
{
    PeriodoBimestre p;
    if (bimestre < 1 || bimestre > 6)
        return p;
    const auto doisDigitos = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    // Bimester 3 gives months 5 and 6, hence 01.05 to 30.06.
    p.Mes_Inicio = 2 * bimestre - 1;
    p.Mes_Fim = 2 * bimestre;
    // The year matters for bimester 1, which ends on 28 or 29 February.
    const int ultimo = UltimoDiaMes(p.Mes_Fim, ano);
    p.DtIni = QDate(ano, p.Mes_Inicio, 1);
    p.DtFim = QDate(ano, p.Mes_Fim, ultimo);
    const QString a = QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0'));
    p.sDtIni = QStringLiteral("01.") + doisDigitos(p.Mes_Inicio) + QLatin1Char('.') + a;
    p.sDtFim = doisDigitos(ultimo) + QLatin1Char('.') + doisDigitos(p.Mes_Fim) + QLatin1Char('.') + a;
    return p;
}

fb::ValoresNomeados ContextoSiapc::Valores() const
{
    fb::ValoresNomeados v;
    v.insert(QStringLiteral("INICIO"), DtIni);
    v.insert(QStringLiteral("FIM"), DtFim);
    v.insert(QStringLiteral("INICIO_ANO"), QDate(ANO.toInt(), 1, 1));
    // Zero in group mode, where FILTRO_EMPRESA lists the codes instead of naming :EMPRESA.
    v.insert(QStringLiteral("EMPRESA"), CodigoEmpresa);
    return v;
}

QString ContextoSiapc::FiltroEmpresa(const QString &alias) const
{
    QString f = FILTRO_EMPRESA;
    // replace() edits in place, hence the copy: the context's own filter must keep TABEMPRESA for
    // the next alias.
    return f.replace(QStringLiteral("TABEMPRESA"), alias);
}
