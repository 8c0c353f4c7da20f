#include "CamposSiapc.h"

#include "funcoes.h"

namespace {
// The 1-based positions `de`..`ate` of `codigo` are all zeros (a short code fails).
bool zerosEntre(const QString &codigo, int de, int ate)
{
    return codigo.size() >= ate && codigo.mid(de - 1, ate - de + 1) == QString(ate - de + 1, QLatin1Char('0'));
}

struct TesteNivel {
    int de;
    int ate;
    char nivel;
};

QString nivelPorZeros(const QString &codigo, const TesteNivel *testes, int n, char senao)
{
    for (int i = 0; i < n; ++i)
        if (zerosEntre(codigo, testes[i].de, testes[i].ate))
            return QString(QLatin1Char(testes[i].nivel));
    return QString(QLatin1Char(senao));
}

const QDate kDataZero(1899, 12, 30);
} // namespace

QString CampoCodigo(const QString &valor, int n)
{
    return ZerosEsquerdaNum(valor, n);
}

QString CampoZeros(int n)
{
    return Replicar(n, QLatin1Char('0'));
}

QString CampoBrancos(int n)
{
    return Replicar(n, QLatin1Char(' '));
}

QString CampoTexto(const QString &valor, int n)
{
    return CompletaBrancos(n, valor);
}

QString CampoDescricao(const QString &valor, int n)
{
    QString t = RemoveEspeciais(RemoveQuebras(valor)).left(400);
    if (t.isEmpty())
        t = QStringLiteral("NADA INFORMADO");
    return CompletaBrancos(n, t);
}

QString CampoDataCodigo(const QDate &data, int n)
{
    return ZerosEsquerdaNum(DataDDMMAAAA(data.isValid() ? data : kDataZero), n);
}

QString CampoDataTexto(const QDate &data, int n)
{
    return CompletaBrancos(n, DataDDMMAAAA(data.isValid() ? data : kDataZero));
}

QString CampoValor(const Decimal &valor, int n)
{
    const qint64 centesimos = valor.comEscala(2).abs().valor();
    return ZerosEsquerdaNum(QString::number(centesimos), n);
}

QString CampoValorComSinal(const Decimal &valor, int n)
{
    if (valor.ehNegativo())
        return QLatin1Char('-') + CampoValor(valor, n - 1);
    return CampoValor(valor, n);
}

QString CampoSinal(const Decimal &valor)
{
    return valor.ehNegativo() ? QStringLiteral("-") : QStringLiteral("+");
}

QString CodigoRecurso(const QString &paramSiapc, const QString &vingrupo, const QString &vincodigo,
                      const QString &fonte)
{
    if (paramSiapc == QLatin1String("V"))
        return CampoCodigo(vingrupo.mid(2, 1) + vincodigo, 4);
    return CampoCodigo(fonte, 4);
}

QString CodigoElemento(const QString &paramRubZeros, const QString &elemento)
{
    return CampoCodigo((paramRubZeros + elemento).left(15), 15);
}

QString ChaveEmpenho(const QString &ano, const QString &nempg)
{
    return CampoZeros(3) + ano + CampoCodigo(nempg, 6);
}

QString NivelConta(const QString &codigo)
{
    static const TesteNivel testes[] = {
        {2, 14, '1'}, {3, 14, '2'}, {4, 14, '3'}, {5, 14, '4'},
        {7, 14, '5'}, {9, 14, '6'}, {11, 14, '7'}, {13, 14, '8'},
    };
    return nivelPorZeros(codigo, testes, 8, '0');
}

QString NivelContaReceita(const QString &codigo)
{
    static const TesteNivel testes[] = {
        {2, 13, '1'}, {3, 13, '2'}, {4, 13, '3'}, {5, 13, '4'},
        {6, 13, '5'}, {8, 13, '6'}, {10, 13, '7'}, {12, 13, '8'},
    };
    return nivelPorZeros(codigo, testes, 8, '9');
}

QString CabecalhoSiapc(const QString &cnpj, const QString &ano, const QString &sDtFim,
                       const QString &nomeEntidade)
{
    QString fim = sDtFim;
    fim.remove(QLatin1Char('.'));
    return ZerosEsquerda(cnpj, 14) + QStringLiteral("0101") + ano + fim + fim + CompletaBrancos(80, nomeEntidade);
}

QString FinalizadorSiapc(qint64 registros)
{
    return QStringLiteral("FINALIZADOR") + ZerosEsquerda(QString::number(registros), 10);
}
