/*
 * Turns the checker's layouts of the SIAPC and LICITACON files into the Descritor the comparison
 * reads by: a file's fields, those that form its key and the one that dates a record.
 * DescritorSiapc and DescritorLicitacon look the name up in their family's list, in any letter
 * case, and return nothing when it is not there. For SIAPC a small table here gives the key, date
 * and wording of some files, and the checker's own key fills in where the table has none. Nothing
 * is kept between calls but constant tables.
 */
#include "historico/DescritoresComparacao.h"

#include "verificacao/RegrasArquivosLicitacon.h"
#include "verificacao/RegrasArquivosSiapc.h"

#include <QHash>

namespace historico {

namespace {

// The keys of each file: the court's fields that name one record. A date field in the
// key (EMPENHO) tells apart the lines of one commitment, the invoice those of one
// settlement (LIQUIDAC); a record whose key changed only in them is the same record,
// found again by the first `principal` fields.
struct ChaveArquivo {
    const char *arquivo;
    // Sources as the layout writes them: "ANO,NEMPG" is the name of a single field, comma
    // included, and is found only by that exact text.
    QList<const char *> chave; // empty: the checker's key (verificacao)
    const char *data;          // nullptr: not dated
    bool saldos;
    const char *substantivo;
    bool feminino;
    // How many leading key fields still name the record when the others changed. In LIQUIDAC it is
    // 2 of 3: a settlement whose NOTA alone changed is still named by its commitment and NUMSUB.
    int principal = 1;
};

const QList<ChaveArquivo> &ChavesSiapc()
{
    static const QList<ChaveArquivo> chaves = {
        {"EMPENHO.txt", {"ANO,NEMPG", "DATAE"}, "DATAE", false, "O empenho", false},
        {"LIQUIDAC.txt", {"ANO,NEMPG", "NUMSUB", "NOTA"}, "DATAE", false, "A liquidação", true, 2},
        {"PAGAMENT.txt", {"ANO,NEMPG", "ORDPGSEQ"}, "DTLAN", false, "O pagamento", false},
        {"BAL_REC.txt", {}, nullptr, true, "A receita", true},
        {"RECEITA.txt", {}, nullptr, true, "A receita", true},
        {"BAL_DESP.txt", {}, nullptr, true, "A dotação", true},
        {"BAL_VER.txt", {}, nullptr, true, "A conta", true},
        {"DECRETO.txt", {"DECRETO"}, "DTLAN", false, "O decreto", false},
        {"CTA_DISP.txt", {}, nullptr, true, "A conta bancária", true},
    };
    return chaves;
}

// Null for a file the table does not list. The pointer stays valid because the table is static.
const ChaveArquivo *chaveDeclarada(const QString &arquivo)
{
    for (const ChaveArquivo &c : ChavesSiapc())
        if (arquivo.compare(QLatin1String(c.arquivo), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString rotulo(const QByteArray &fonte)
{
    static const QHash<QByteArray, QString> nomes = {
        {"VADEM", QStringLiteral("valor")},       {"VAPAG", QStringLiteral("valor")},
        {"VALOR", QStringLiteral("valor")},       {"DATAE", QStringLiteral("data")},
        {"DTLAN", QStringLiteral("data")},        {"CODIF", QStringLiteral("credor")},
        {"PRODU", QStringLiteral("histórico")},   {"RUBRICA_DESPESA", QStringLiteral("rubrica")},
        {"VINGRUPO,VINCODIGO,FONTE", QStringLiteral("recurso")}, {"ORGAO", QStringLiteral("órgão")},
        {"UNIDADE", QStringLiteral("unidade")},   {"FUNCAO", QStringLiteral("função")},
        {"SUBFUNCAO", QStringLiteral("subfunção")}, {"PROGRAMA", QStringLiteral("programa")},
        {"PROJATIV", QStringLiteral("projeto/atividade")}, {"ANO,NEMPG", QStringLiteral("empenho")},
        {"NUMSUB", QStringLiteral("nº")},         {"NOTA", QStringLiteral("nota")},         {"ORDPGSEQ", QStringLiteral("nº")},
        {"DECRETO", QStringLiteral("decreto")},   {"BALCO", QStringLiteral("conta")},
        {"UNIORCAM", QStringLiteral("unidade orçamentária")}, {"CATEC", QStringLiteral("elemento")},
    };
    const auto i = nomes.constFind(fonte);
    // A source without a label is shown as its own name in lower case.
    return i != nomes.cend() ? *i : QString::fromLatin1(fonte).toLower();
}
} // namespace

std::optional<Descritor> DescritorSiapc(const QString &arquivo)
{
    for (const verificacao::ArquivoSiapcLido &a : verificacao::ArquivosSiapcLidos()) {
        if (a.nome.compare(arquivo, Qt::CaseInsensitive) != 0)
            continue;
        Descritor d;
        d.arquivo = a.nome;
        // Needed because fields are left out below, which shifts the places: with a text, blanks
        // and a value, the value is the checker's 2 but ours 1.
        QHash<int, int> porLido; // the checker's field -> ours
        for (int i = 0; i < a.campos.size(); ++i) {
            const verificacao::CampoLido &l = a.campos.at(i);
            if (l.tipo == TipoCampo::Zeros || l.tipo == TipoCampo::Brancos || l.tipo == TipoCampo::Fixo)
                continue;
            // A sign held in a field of its own is not listed: its byte is noted in the Valor
            // field of the same source. The value must come before its sign in the layout, as only
            // the fields already translated are searched.
            if (l.tipo == TipoCampo::Sinal) {
                for (Campo &c : d.campos)
                    if (c.nome == l.fonte && c.tipo == Tipo::Valor && c.sinal < 0)
                        c.sinal = l.inicio;
                continue;
            }
            Campo c;
            c.nome = l.fonte;
            c.rotulo = rotulo(l.fonte);
            c.inicio = l.inicio;
            c.largura = l.largura;
            switch (l.tipo) {
            case TipoCampo::Valor: c.tipo = Tipo::Valor; break;
            case TipoCampo::ValorComSinal: c.tipo = Tipo::ValorComSinal; break;
            case TipoCampo::DataCodigo:
            case TipoCampo::DataTexto: c.tipo = Tipo::Data; break;
            default: c.tipo = Tipo::Texto; break;
            }
            porLido.insert(i, int(d.campos.size()));
            d.campos.append(c);
        }
        // Gives -1 for a source the file does not have; the key loop then leaves that field out.
        const auto indice = [&](const char *fonte) {
            for (int i = 0; i < d.campos.size(); ++i)
                if (d.campos.at(i).nome == fonte)
                    return i;
            return -1;
        };
        if (const ChaveArquivo *k = chaveDeclarada(arquivo)) {
            for (const char *f : k->chave)
                if (const int i = indice(f); i >= 0)
                    d.chave << i;
            if (k->data)
                d.data = indice(k->data);
            d.saldos = k->saldos;
            d.substantivo = QString::fromUtf8(k->substantivo);
            d.feminino = k->feminino;
            d.principal = k->principal;
        } else if (!a.campos.isEmpty()) {
            d.substantivo = QStringLiteral("O código");
        }
        // The checker's key holds its own indexes, so each goes through porLido; a key field left
        // out above is dropped.
        if (d.chave.isEmpty())
            for (int i : a.chave)
                if (porLido.contains(i))
                    d.chave << porLido.value(i);
        d.dataNaChave = d.data >= 0 && d.chave.contains(d.data);
        // Either 0 (a file not in the table) or more than the key holds means the whole key.
        if (d.principal == 0 || d.principal > d.chave.size())
            d.principal = int(d.chave.size());
        return d;
    }
    return std::nullopt;
}

std::optional<Descritor> DescritorLicitacon(const QString &arquivo)
{
    for (const verificacao::ArquivoLicitaconLido &a : verificacao::ArquivosLicitaconLidos()) {
        if (a.nome().compare(arquivo, Qt::CaseInsensitive) != 0)
            continue;
        Descritor d;
        d.arquivo = a.nome();
        d.siapc = false;
        for (int i = 0; i < a.layout->campos.size(); ++i) {
            const licitacon::CampoLC &l = a.layout->campos.at(i);
            Campo c;
            c.nome = QByteArray(l.nome);
            c.rotulo = c.nome.isEmpty() ? QStringLiteral("campo %1").arg(i + 1) : QString::fromLatin1(l.nome);
            // Each layout field is kept, so its place in campos equals its place in the line and
            // a.chave serves below without translation.
            c.indice = i;
            c.tipo = l.tipo == licitacon::TipoCampoLC::Data    ? Tipo::DataBarras
                     : l.tipo == licitacon::TipoCampoLC::Valor ? Tipo::ValorLC
                                                               : Tipo::Texto;
            d.campos.append(c);
        }
        d.chave = a.chave;
        // The first entry for this file that yields an index from 0 up gives the date; later ones
        // are passed over.
        for (const verificacao::DataLicitacon &dl : verificacao::DatasLicitacon())
            if (d.arquivo.compare(QLatin1String(dl.arquivo), Qt::CaseInsensitive) == 0 && d.data < 0)
                d.data = a.indice(dl.campo);
        d.dataNaChave = d.data >= 0 && d.chave.contains(d.data);
        // The whole key names the record, with no shorter part to fall back on.
        d.principal = int(d.chave.size());
        return d;
    }
    return std::nullopt;
}

} // namespace historico
