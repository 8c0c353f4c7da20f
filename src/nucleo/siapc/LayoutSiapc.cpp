#include "LayoutSiapc.h"

#include "siapc/CamposSiapc.h"

#include <stdexcept>

int LayoutSiapc::largura() const
{
    int n = 0;
    for (const CampoSiapc &c : m_campos)
        n += c.largura;
    return n;
}

namespace {
int colunasDoTipo(TipoCampo tipo)
{
    switch (tipo) {
    case TipoCampo::Zeros:
    case TipoCampo::Brancos:
    case TipoCampo::Fixo:
        return 0;
    case TipoCampo::Recurso:
        return 3;
    case TipoCampo::ChaveEmpenho:
        return 2;
    default:
        return 1;
    }
}
} // namespace

RegistroSiapc::RegistroSiapc(const LayoutSiapc &layout, const fb::Leitura &consulta,
                             const ParametrosCampos &parametros)
    : m_consulta(consulta), m_parametros(parametros), m_largura(layout.largura())
{
    for (const CampoSiapc &c : layout.campos()) {
        Vinculo v{c, {-1, -1, -1}};
        const int n = colunasDoTipo(c.tipo);
        const QStringList nomes = n ? QString::fromLatin1(c.fonte ? c.fonte : "").split(QLatin1Char(',')) : QStringList();
        if (nomes.size() != n)
            throw std::logic_error(QStringLiteral("Campo do layout com %1 coluna(s) em vez de %2: %3")
                                       .arg(nomes.size()).arg(n).arg(QString::fromLatin1(c.fonte))
                                       .toStdString());
        for (int i = 0; i < n; ++i) {
            v.colunas[i] = consulta.indice(nomes.at(i).trimmed());
            if (v.colunas[i] < 0)
                throw std::logic_error(QStringLiteral("Coluna %1 ausente da consulta").arg(nomes.at(i)).toStdString());
        }
        m_vinculos.append(v);
    }
}

QString RegistroSiapc::monta() const
{
    QString registro;
    registro.reserve(m_largura);
    for (const Vinculo &v : m_vinculos)
        registro += valorCampo(v);
    return registro;
}

QString RegistroSiapc::valorCampo(const Vinculo &v) const
{
    const CampoSiapc &c = v.campo;
    const int n = c.largura;
    auto texto = [&](int i) {
        const QString t = m_consulta.texto(v.colunas[i]);
        return c.ajuste ? c.ajuste(t) : t;
    };
    switch (c.tipo) {
    case TipoCampo::Codigo:
        return CampoCodigo(texto(0), n);
    case TipoCampo::Zeros:
        return CampoZeros(n);
    case TipoCampo::Brancos:
        return CampoBrancos(n);
    case TipoCampo::Fixo:
        return CampoTexto(QString::fromLatin1(c.fonte), n);
    case TipoCampo::Texto:
        return CampoTexto(texto(0), n);
    case TipoCampo::Descricao:
        return CampoDescricao(texto(0), n);
    case TipoCampo::DataCodigo:
        return CampoDataCodigo(m_consulta.data(v.colunas[0]), n);
    case TipoCampo::DataTexto:
        return CampoDataTexto(m_consulta.data(v.colunas[0]), n);
    case TipoCampo::Valor:
        return CampoValor(m_consulta.decimal(v.colunas[0]), n);
    case TipoCampo::ValorComSinal:
        return CampoValorComSinal(m_consulta.decimal(v.colunas[0]), n);
    case TipoCampo::Sinal:
        return CampoSinal(m_consulta.decimal(v.colunas[0]));
    case TipoCampo::Elemento:
        return CodigoElemento(m_parametros.PARAM_RUBZEROS, texto(0));
    case TipoCampo::Recurso:
        return CodigoRecurso(m_parametros.PARAM_SIAPC, texto(0), texto(1), texto(2));
    case TipoCampo::ChaveEmpenho:
        // Fitted to its width, so a year of another length cannot shift the record.
        return CampoTexto(::ChaveEmpenho(texto(0), texto(1)), n);
    }
    return CampoBrancos(n);
}

