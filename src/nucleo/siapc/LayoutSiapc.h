#pragma once
// A SIAPC detail record declared as its layout table: an ordered list of fields, each a
// kind, a width and a source. The bytes of a record come from that list only:
//
//     using enum TipoCampo;
//     const LayoutSiapc EMPENHO{
//         {Codigo, 2, "ORGAO"},
//         {Zeros, 3},
//         {ChaveEmpenho, 13, "ANO,NEMPG"},
//         {Valor, 13, "VADEM"}, {Sinal, 1, "VADEM"},
//         {Fixo, 3, "NSA"},
//     };
//
// A writer binds the layout to its open cursor once (RegistroSiapc) and asks for the
// record of each row; column names are resolved once, not per row.
#include "firebird/Firebird.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <initializer_list>
#include <utility>

enum class TipoCampo {
    Codigo,        // numeric code of a column
    Zeros,         // N zeros (no source)
    Brancos,       // N blanks (no source)
    Fixo,          // the source is the literal text itself, fitted as fixed text
    Texto,         // fixed text of a column
    Descricao,     // description (history) of a column
    DataCodigo,    // date column, ddmmyyyy fitted as a numeric code
    DataTexto,     // date column, ddmmyyyy fitted by CompletaBrancos
    Valor,         // amount column, no sign
    ValorComSinal, // signed amount column
    Sinal,         // sign of an amount column, width 1
    Elemento,      // expense-element code of a column (PARAM_RUBZEROS in front)
    Recurso,       // resource code: "VINGRUPO,VINCODIGO,<source column>" by PARAM_SIAPC
    ChaveEmpenho,  // commitment key: "<year column>,<NEMPG column>"
    AnoUso,        // a year column as a numeric code; the fiscal year when it is blank
};

// A column's text turned before the kind applies (e.g. the tender year out of PROCLIC).
using AjusteCampo = QString (*)(const QString &);

// A field computed from the row: appends the field's `largura` bytes for the cursor's
// current row, `coluna` being the field's source column there. The field's kind stays the
// one the file is read as (the checker's, the workbook's).
using CalculoCampo = void (*)(const fb::Leitura &linha, int coluna, int largura, QByteArray &saida);

struct CampoSiapc {
    TipoCampo tipo;
    int largura;
    const char *fonte = nullptr; // column name(s), comma-separated; the text of a Fixo field
    AjusteCampo ajuste = nullptr;
    CalculoCampo calcula = nullptr;
};

// The amount kinds' bytes, for computed fields: the digits of the absolute value in
// hundredths, `largura` of them; with ValorComSinal's "-" in front when negative.
void AnexaValor(QByteArray &saida, const Decimal &valor, int largura);
void AnexaValorComSinal(QByteArray &saida, const Decimal &valor, int largura);

class LayoutSiapc {
public:
    LayoutSiapc(std::initializer_list<CampoSiapc> campos) : m_campos(campos) {}
    explicit LayoutSiapc(QList<CampoSiapc> campos) : m_campos(std::move(campos)) {}
    const QList<CampoSiapc> &campos() const { return m_campos; }
    // The record width: the sum of the field widths.
    int largura() const;

private:
    QList<CampoSiapc> m_campos;
};

// The settings some kinds read (TCERS_PARAM), and the fiscal year.
struct ParametrosCampos {
    QString PARAM_SIAPC = QStringLiteral("V");
    QString PARAM_RUBZEROS = QStringLiteral("0");
    QString ANO;
};

// The row of a record its writer computes (the revenue files): one column per source the
// layout names, in the layout's order, set by the writer before each record; and the
// record's variant, which the layout's computed fields may read. A cursor of one row that
// never ends, for RegistroSiapc.
class LinhaCalculada : public fb::Leitura {
public:
    explicit LinhaCalculada(const LayoutSiapc &layout);
    bool ativa() const override { return true; }
    bool fim() const override { return false; }
    bool vazia() const override { return false; }
    void proxima() override {}
    fb::ColunaBruta bruta(int i) const override;

    // The value of the column `fonte` (the layout's own text) for the next record.
    void poe(const char *fonte, const QString &texto);
    void poe(const char *fonte, const Decimal &valor);
    int variante = 0;

protected:
    QVariant celula(int i) const override;

private:
    int coluna(const char *fonte) const;
    struct Celula {
        bool ehValor = false;
        QByteArray texto; // Windows-1252
        Decimal valor;
    };
    QList<const char *> m_fontes;
    QList<Celula> m_celulas;
};

// A layout bound to an open cursor (streaming or buffered). Throws std::logic_error when the cursor lacks a
// column the layout names (a fault of the writer, not of the data).
class RegistroSiapc {
public:
    RegistroSiapc(const LayoutSiapc &layout, const fb::Leitura &consulta, const ParametrosCampos &parametros);
    // Appends the record of the cursor's current row to `saida` as the file's
    // Windows-1252 bytes: layout.largura() bytes, built straight from the row's columns.
    void monta(QByteArray &saida) const;
    // The same record as text.
    QString monta() const;

private:
    struct Vinculo {
        CampoSiapc campo;
        int colunas[3];
        QByteArray constante; // Zeros, Brancos and Fixo: their bytes, made once
    };
    void montaCampo(const Vinculo &v, QByteArray &saida) const;
    QByteArrayView textoBytes(int coluna, QByteArray &temporario) const;
    QString texto(const Vinculo &v, int i) const;
    Decimal decimal(int coluna) const;
    QByteArrayView dataBytes(int coluna, char (&ddmmaaaa)[8], QByteArray &temporario) const;

    const fb::Leitura &m_consulta;
    ParametrosCampos m_parametros;
    QByteArray m_rubZeros;
    QByteArray m_ano;
    bool m_recursoPorVinculo;
    QList<Vinculo> m_vinculos;
    int m_largura;
};
