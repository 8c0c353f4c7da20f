// Court files 5.1 to 5.5: the contracts that follow from the tenders, their budget
// allocations, their events (with the amendment and endorsement terms), their documents
// and their responsible parties. The contracts and their responsible parties are bounded
// by the signature date; allocations, events and documents are not.
// A contract's number is the first four characters of its code ("0012/2016": 0012).
#include "licitacon/ExportacaoLicitacon.h"
#include "licitacon/LayoutLicitacon.h"
#include "licitacon/CamposLicitacon.h"
#include "licitacon/SqlLicitacon.h"

#include <QStringList>

namespace licitacon {

namespace {
// The letter is the alias CONTRATOS has in the statement: "a" where the query starts from the
// contracts, "e" where it starts from the document models. Using the wrong one breaks the
// statement or reads the CODIGO of another table.
const QString kNumeroContratoA = QStringLiteral("substring(a.CODIGO from 1 for 4)");
const QString kNumeroContratoE = QStringLiteral("substring(e.CODIGO from 1 for 4)");

// A date of the row for a difference of days; a missing date counts as 30/12/1899, the
// day zero of the calendar the court's files were first written with.
QDate dataOuDiaZero(const QVariant &valor)
{
    // A timestamp is reduced to its date first, so the time of day cannot influence the difference
    // of days.
    const QDate d = valor.typeId() == QMetaType::QDateTime ? valor.toDateTime().date() : valor.toDate();
    return valor.isNull() || !d.isValid() ? QDate(1899, 12, 30) : d;
}
} // namespace

void ExportacaoLicitacon::GeraCONTRATO()
{
    ArquivoLC a;
    a.sql = QStringLiteral("select z.NUMPRO as NR_LICITACAO, z.ANO as ANO_LICITACAO, ") + kNumeroContratoA
            + QStringLiteral(" as NR_CONTRATO, a.ANO as ANO_CONTRATO, b.AUDESP_NUMERO as INSMF,"
                             " a.DTASSI as DTASSI, a.VALCON as VALCON, a.VIGENI as VIGENI, a.VIGENF as VIGENF,"
                             " cast(substring(a.OBJETO_COMPLETO from 1 for 500) as varchar(500)) as OBJETO,"
                             " case when a.GARANT is not null then 'S' else 'N' end as GARANT, ")
            + SqlTipoDocumento(QStringLiteral("b"), VarianteDocumento::SemEstrangeiroP)
            + QStringLiteral(" as TIPODOCUMENTO, ") + SqlModalidade(QStringLiteral("a"), QStringLiteral("z"))
            + QStringLiteral(" as CD_TIPO_MODALIDADE"
                             " from CONTRATOS a"
                             " inner join DESFOR b on b.CODIF = a.CODIF"
                             " inner join CADLIC z on z.NUMLIC = a.NUMLIC"
                             " where a.DTASSI <= ")
            + Fim() + QStringLiteral(" order by a.CODIGO");
    GeraArquivo(a);
}

void ExportacaoLicitacon::GeraDOTACAO_CON()
{
    ArquivoLC a;
    a.sql = QStringLiteral("select z.NUMPRO as NR_LICITACAO, z.ANO as ANO_LICITACAO, ")
            + SqlModalidade(QStringLiteral("a"), QStringLiteral("z")) + QStringLiteral(" as CD_TIPO_MODALIDADE, ")
            + kNumeroContratoA
            + QStringLiteral(" as CONTRATO, a.ANO as ANOCONTRATO, c.PROJATIV as PROJATIV,"
                             " SUBSTRING(c.VINGRUPO FROM 3 FOR 1)||c.VINCODIGO as VINCULO,"
                             " c.CATEGORIA||c.GRUPO||c.MODALIDADE||c.ELEMENTO as NATUREZA"
                             " from CONTRATOS a"
                             " inner join CONTRATOS_DOTACAO b on b.CONTRATO = a.CODIGO"
                             " inner join DESDIS c on c.FICHA = b.FICHA"
                             " inner join CADLIC z on z.NUMLIC = a.NUMLIC"
                             // by tender year and contract number; a contract's allocations
                             // always in the same order
                             " order by 2, 4, 5, b.FICHA");
    GeraArquivo(a);
}

void ExportacaoLicitacon::GeraEVENTO_CON()
{
    // One select per kind of event: a contract without terms gives its documents once;
    // one with terms gives each document once per amendment and once per endorsement.
    // "union all": an amendment and an endorsement with the same term number are two
    // events, not one.
    const auto ramo = [](const QString &registro, const QString &juncaoTermo, const QString &condicao) {
        return QStringLiteral("select c.NUMPRO as NR_LICITACAO, c.ANO as ANO_LICITACAO, b.DATADOC as DT_EVENTO,"
                              " substring(a.CLASSIFICACAO_TCE from 5 for 3) as CD_TIPO_EVENTO, ")
               + kNumeroContratoE
               + QStringLiteral(" as NR_CONTRATO, e.ANO as ANO_CONTRATO, b.TIPO as SQ_EVENTO,"
                                " b.NOME_ARQDIGITAL_TCE as NOME_ARQUIVO_DOCUMENTO, ")
               + registro + QStringLiteral(" as NR_REGISTRO, f.NOMPUBL as DS_PUBLICACAO, ")
               + SqlVeiculoPublicacao(QStringLiteral("f")) + QStringLiteral(" as TP_VEICULO_PUBLICACAO, ")
               + SqlModalidade(QStringLiteral("c"))
               + QStringLiteral(" as CD_TIPO_MODALIDADE"
                                " from MODELO_RTF a"
                                " inner join DOCUMENTOS_RTF b on b.TIPO = a.CODIGO"
                                " inner join CONTRATOS e on e.CODIGO = b.CHAVE"
                                " inner join CADLIC c on c.NUMLIC = e.NUMLIC"
                                " inner join DESFOR d on d.CODIF = b.CODIF")
               + juncaoTermo
               + QStringLiteral(" left join PUBLICLIC f on f.NUMLIC = b.NUMLIC and f.CODPUBL = b.CODPUBL"
                                " where a.CONTROLE = 'CONTRATO'")
               + condicao;
    };
    ArquivoLC a;
    a.sql = QStringList{
        ramo(QStringLiteral("cast('' as varchar(20))"), QString(),
             QStringLiteral(" and not exists (select 1 from CONTRATOSADITAMENTO x where x.CONTRATO = e.CODIGO)"
                            " and not exists (select 1 from CONTRATOSAPOSTILAMENTO x where x.CONTRATO = e.CODIGO)")),
        ramo(QStringLiteral("g.TERMO"), QStringLiteral(" inner join CONTRATOSADITAMENTO g on g.CONTRATO = e.CODIGO"),
             QString()),
        ramo(QStringLiteral("g.TERMO"), QStringLiteral(" inner join CONTRATOSAPOSTILAMENTO g on g.CONTRATO = e.CODIGO"),
             QString()),
    }.join(QStringLiteral(" union all "));
    GeraArquivo(a);
}

void ExportacaoLicitacon::GeraDOCUMENTO_CON()
{
    ArquivoLC a;
    a.sql = QStringLiteral("select c.NUMPRO as NR_LICITACAO, c.ANO as ANO_LICITACAO, ") + kNumeroContratoE
            + QStringLiteral(" as NR_CONTRATO, e.ANO as ANO_CONTRATO,"
                             " substring(a.CLASSIFICACAO_TCE from 9 for 3) as CD_TIPO_DOCUMENTO,"
                             " b.TIPO as SQ_EVENTO, b.NOME_ARQDIGITAL_TCE as NOME_ARQUIVO_DOCUMENTO, ")
            + SqlModalidade(QStringLiteral("c"))
            + QStringLiteral(" as CD_TIPO_MODALIDADE"
                             " from MODELO_RTF a"
                             " inner join DOCUMENTOS_RTF b on b.TIPO = a.CODIGO"
                             " inner join CONTRATOS e on e.CODIGO = b.CHAVE"
                             " inner join CADLIC c on c.NUMLIC = e.NUMLIC"
                             " inner join DESFOR d on d.CODIF = b.CODIF"
                             " where a.CONTROLE = 'CONTRATO'");
    GeraArquivo(a);
}

void ExportacaoLicitacon::GeraRESPONSAVEL_CON()
{
    ArquivoLC a;
    a.sql = QStringLiteral("select z.NUMPRO as NR_LICITACAO, z.ANO as ANO_LICITACAO, b.AUDESP_NUMERO as INSMF,"
                           " a.VIGENI as VIGENI, a.VIGENF as VIGENF, ")
            + kNumeroContratoA + QStringLiteral(" as NR_CONTRATO, a.ANO as ANO_CONTRATO, ")
            + SqlTipoDocumento(QStringLiteral("b"), VarianteDocumento::SemEstrangeiroP)
            + QStringLiteral(" as TIPODOCUMENTO, ") + SqlModalidade(QStringLiteral("a"), QStringLiteral("z"))
            + QStringLiteral(" as CD_TIPO_MODALIDADE"
                             " from CONTRATOS a"
                             " inner join cadlic z on z.numlic = a.numlic"
                             " inner join DESFOR b on b.CODIF = a.CODIF"
                             " where a.DTASSI <= ")
            + Fim()
            // the contracts of one tender always in the same order
            + QStringLiteral(" order by 1, a.CODIGO");
    GeraArquivo(a);
}

namespace {
// Field 16: the whole days between the start and the end of the contract's term.
QString diasVigencia(const RegistroLicitacon &r)
{
    const QDate inicio = dataOuDiaZero(r.valorColuna("VIGENI"));
    const QDate fim = dataOuDiaZero(r.valorColuna("VIGENF"));
    return QString::number(qAbs(inicio.daysTo(fim)));
}
} // namespace

// CONTRATO.txt as the court reads it: 24 fields.
const LayoutLicitacon &LayoutCONTRATO()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveContrato("NR_CONTRATO", "ANO_CONTRATO", true) // 1-6
        + Vazios(2)                                         // 7-8
        + CamposLC{
            Aparado("TIPODOCUMENTO", T::TipoDocumento),     // 9
            Aparado("INSMF", T::Documento),                 // 10
            Data("VIGENI"),                                 // 11
            Data("VIGENF"),                                 // 12
            // A contract without value is written 0,00 like every other missing amount,
            // instead of ending the run.
            Valor("VALCON"),                                // 13
            Data("DTASSI"),                                 // 14
            Aparado("GARANT", T::Codigo),                   // 15
            Calculado(diasVigencia, T::Numero),             // 16
            Aparado("OBJETO", T::Texto),                    // 17
        }
        + Vazios()                                          // 18
        + CamposLC{Constante("N")}                          // 19
        + Vazios(5)};                                       // 20-24
    return layout;
}

namespace {
// Field 9: the nature of expense, trimmed, its first six characters.
QString natureza(const RegistroLicitacon &r)
{
    return Apara(r.texto("NATUREZA")).left(6);
}
} // namespace

// DOTACAO_CON.txt as the court reads it: 9 fields, the last without "|" after it.
const LayoutLicitacon &LayoutDOTACAO_CON()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::SemSeparador,
        ChaveContrato("CONTRATO", "ANOCONTRATO", true) // 1-6
        + CamposLC{
            Aparado("PROJATIV", T::Texto),             // 7
            Aparado("VINCULO", T::Texto),              // 8
            Calculado(natureza, T::Texto, "NATUREZA"), // 9
        }};
    return layout;
}

// EVENTO_CON.txt as the court reads it: 14 fields.
const LayoutLicitacon &LayoutEVENTO_CON()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveContrato("NR_CONTRATO", "ANO_CONTRATO", false) // 1-6
        + CamposLC{
            Coluna("SQ_EVENTO", T::Numero),                 // 7
            Coluna("CD_TIPO_EVENTO", T::Codigo),            // 8
            Data("DT_EVENTO"),                              // 9
            Coluna("TP_VEICULO_PUBLICACAO", T::Codigo),     // 10
            Coluna("DS_PUBLICACAO", T::Texto),              // 11
            Coluna("NR_REGISTRO", T::Texto),                // 12
        }
        + Vazios(2)};                                       // 13-14
    return layout;
}

// DOCUMENTO_CON.txt as the court reads it: 9 fields.
const LayoutLicitacon &LayoutDOCUMENTO_CON()
{
    using namespace campos;
    static const LayoutLicitacon layout{FimRegistro::ComSeparador,
        ChaveContrato("NR_CONTRATO", "ANO_CONTRATO", false) // 1-6
        + CamposLC{
            Digitos("SQ_EVENTO", 10),                       // 7
            Digitos("CD_TIPO_DOCUMENTO", 3),                // 8
            Digitos("NOME_ARQUIVO_DOCUMENTO", 100),         // 9
        }};
    return layout;
}

// RESPONSAVEL_CON.txt as the court reads it: 11 fields, the last without "|" after it.
const LayoutLicitacon &LayoutRESPONSAVEL_CON()
{
    using namespace campos;
    using T = TipoCampoLC;
    static const LayoutLicitacon layout{FimRegistro::SemSeparador,
        ChaveContrato("NR_CONTRATO", "ANO_CONTRATO", true) // 1-6
        + CamposLC{
            Coluna("TIPODOCUMENTO", T::TipoDocumento),     // 7
            SomenteNumeros("INSMF", T::Documento),         // 8 (trimmed, then digits only)
            Constante("G"),                                // 9
            Data("VIGENI"),                                // 10
            Data("VIGENF"),                                // 11
        }};
    return layout;
}

} // namespace licitacon
