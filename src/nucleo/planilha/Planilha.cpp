/*
 * Turns the files of one family found in a folder into a single workbook, with a summary sheet in
 * front. GravaPlanilha checks the folder, the output path and the requested names first, and then
 * builds a Gravador, whose construction starts the workbook. Gravador::arquivo streams one file at
 * a time: the first line is read as header, later lines become rows, while counts, sums and
 * defects pile up in a ResumoArquivo. Gravador::fecha must come last, because the summary needs
 * the totals of all files and it also closes the workbook.
 */
#include "planilha/Planilha.h"

#include "texto/CodificacaoAnsi.h"
#include "texto/FormatosExibicao.h"
#include "banco/funcoes.h"
#include "planilha/PastaTrabalho.h"
#include "verificacao/Comum.h"
#include "verificacao/LeitorLinhas.h"
#include "verificacao/ValidaCampos.h"

#include <QFileInfo>
#include <optional>

namespace planilha {

namespace {
using verificacao::Familia;
using verificacao::LeitorLinhas;

// Defective lines listed per file; the rest are counted in one more entry.
constexpr int kDefeitosPorArquivo = 100;
// The characters a cell holds.
constexpr qsizetype kLimiteCelula = 32767;

// What the header of a file says.
struct Cabecalho {
    QString cnpj;
    Valor inicio, fim, geracao;
    QString entidade;
    bool lido = false;
};

// An int such as 20240131 becomes a date value; 0 stands for no date and leaves the Valor as
// default-constructed.
Valor data(int aaaammdd)
{
    Valor v;
    if (aaaammdd) {
        v.tipo = Valor::Data;
        v.data = aaaammdd;
    }
    return v;
}

QString textoAnsi(QByteArrayView v)
{
    return DeAnsi(v.toByteArray()).trimmed();
}

// A SIAPC header: CNPJ, three dates ddmmyyyy, the entity's name (118 characters).
// LICITACON: CNPJ|início|fim|geração|nome|contagem.
bool leCabecalho(Familia familia, QByteArrayView linha, Cabecalho &c)
{
    if (familia == Familia::Siapc) {
        // The slices below rely on this exact width: 14 for the CNPJ and 3 x 8 for the dates make
        // 38, which leaves 80 for the name. On a mismatch c is left untouched.
        if (linha.size() != 118)
            return false;
        c = {textoAnsi(linha.sliced(0, 14)), data(verificacao::DataDDMMAAAA(linha.sliced(14, 8))),
             data(verificacao::DataDDMMAAAA(linha.sliced(22, 8))), data(verificacao::DataDDMMAAAA(linha.sliced(30, 8))),
             textoAnsi(linha.sliced(38)), true};
        return true;
    }
    // These are views into the line, good only while its bytes live; textoAnsi makes the copies
    // that c keeps.
    QList<QByteArrayView> campos;
    qsizetype inicio = 0;
    // Runs one step past the end so that the last field, which no bar closes, is added too: "a|b"
    // gives "a" at i = 1 and "b" at i = 3. A trailing bar therefore yields one more, empty, field.
    for (qsizetype i = 0; i <= linha.size(); ++i)
        if (i == linha.size() || linha[i] == '|') {
            campos.append(linha.sliced(inicio, i - inicio));
            inicio = i + 1;
        }
    // The sixth field, the count, must be present but its value is not kept.
    if (campos.size() != 6)
        return false;
    c = {textoAnsi(campos.at(0)), data(verificacao::DataBarras(campos.at(1))), data(verificacao::DataBarras(campos.at(2))),
         data(verificacao::DataBarras(campos.at(3))), textoAnsi(campos.at(4)), true};
    return true;
}

// What the summary shows of a file.
struct ResumoArquivo {
    QString nome;
    int abas = 0;
    qint64 registros = 0;
    qint64 defeituosas = 0;
    QList<std::pair<QString, qint64>> somas; // amount column, sum in hundredths
    // Runs parallel to somas: index i is the same column in both lists.
    QList<bool> estouros;                    // per sum: passed 64 bits (left blank)
};

// What a cell cannot hold of a text value, cut so that it does: a NUL (the cell would end
// there) and what passes a cell's length. The problems for the line's defect.
void cabeNaCelula(const ColunaPlanilha &c, Valor &v, QStringList &problemas)
{
    if (v.tipo != Valor::Texto)
        return;
    // The NUL is handled before the length, so the length check sees just what is left: 40,000
    // characters with a NUL at index 9 are cut to 9 and give one problem, not two. The message
    // counts positions from 1.
    const qsizetype nulo = v.texto.indexOf(QChar(0));
    if (nulo >= 0) {
        problemas.append(QStringLiteral("%1 tem um caractere nulo na posição %2 (gravado só até ele)").arg(c.nome).arg(nulo + 1));
        v.texto.truncate(nulo);
    }
    if (v.texto.size() > kLimiteCelula) {
        problemas.append(QStringLiteral("%1 tem %2 caracteres, mais do que uma célula guarda (gravados os primeiros %3)")
                             .arg(c.nome)
                             .arg(v.texto.size())
                             .arg(kLimiteCelula));
        v.texto.truncate(kLimiteCelula);
    }
}

// Gathers the output of one run: call arquivo once per file, then fecha once, and read resultado.
// It keeps a reference to the options, so they must outlive it.
class Gravador {
public:
    Gravador(const OpcoesPlanilha &o) : m_opcoes(o), m_pasta(o.saida)
    {
        // Added before any table sheet, which puts it first in the workbook, though its rows are
        // written at the end by fecha. The widths have to be set now, ahead of its first row.
        m_resumo = m_pasta.novaAba(QStringLiteral("Resumo"));
        // Names and the file's headers; CNPJ, dates and counts; then sums of amounts.
        const double larguras[] = {22, 16, 12, 19, 32, 22};
        for (int c = 0; c < 6; ++c)
            m_pasta.largura(m_resumo, c, larguras[c]);
    }
    void arquivo(const ArquivoPlanilha &a, const QString &nome);
    void fecha();
    ResultadoPlanilha resultado;

private:
    void defeito(ResumoArquivo &r, const QString &nome, qint64 linha, const QString &texto);

    const OpcoesPlanilha &m_opcoes;
    PastaTrabalho m_pasta;
    lxw_worksheet *m_resumo;
    Cabecalho m_cabecalho;
    QList<ResumoArquivo> m_arquivos;
};

// Counts past the limit but stops listing there: 250 defective lines give 100 entries here, and
// arquivo adds a last one that says 150 more.
void Gravador::defeito(ResumoArquivo &r, const QString &nome, qint64 linha, const QString &texto)
{
    if (++r.defeituosas <= kDefeitosPorArquivo)
        resultado.defeitos.append({nome, linha, texto});
}

void Gravador::arquivo(const ArquivoPlanilha &a, const QString &nome)
{
    ResumoArquivo r{nome, 0, 0, 0, {}, {}};
    QList<int> colunasValor;
    // Column index, sum and overflow flag are appended together, so one index i serves
    // colunasValor, somas and estouros.
    for (int c = 0; c < a.colunas.size(); ++c)
        if (a.colunas.at(c).tipo == TipoColuna::Valor) {
            colunasValor.append(c);
            r.somas.append({a.colunas.at(c).nome, 0});
            r.estouros.append(false);
        }
    // Optional so that the reader can be built inside the try and still live for the rest of the
    // method.
    std::optional<LeitorLinhas> leitorAberto;
    try {
        leitorAberto.emplace(m_opcoes.pasta + QLatin1Char('/') + nome);
    } catch (const ErroArquivo &e) {
        // Not a regular file (a FIFO, a device), or no permission: a defect of that file.
        defeito(r, nome, 0, e.mensagem());
        // The file still gets its line in the summary, with no records and one defect, but is not
        // added to resultado.arquivos and gets no table.
        m_arquivos.append(r);
        return;
    }
    LeitorLinhas &leitor = *leitorAberto;
    const auto linhaLonga = [&] {
        defeito(r, nome, leitor.numero(),
                QStringLiteral("A linha tem %1 caracteres, mais do que qualquer leiaute admite (%2): não foi gravada.")
                    .arg(leitor.comprimento())
                    .arg(LeitorLinhas::kLimiteLinha));
    };
    TabelaArquivo tabela(m_pasta, a, m_opcoes.linhasPorAba);
    LeitorRegistro registro(a);
    QByteArrayView linha;
    LeitorLinhas::Fim fim;
    QList<Valor> valores;
    QString texto;
    // The first line is taken as the header whatever it holds. A bad one is reported and the
    // records after it are read all the same.
    if (leitor.proxima(linha, fim)) {
        Cabecalho c;
        if (leitor.longa())
            linhaLonga();
        else if (!leCabecalho(a.familia, linha, c))
            defeito(r, nome, 1, QStringLiteral("O cabeçalho não segue o leiaute."));
        else if (!m_cabecalho.lido)
            m_cabecalho = c;
    }
    QStringList problemas;
    while (leitor.proxima(linha, fim)) {
        if (leitor.longa()) {
            linhaLonga();
            continue;
        }
        // The SIAPC trailer is neither a record nor a defect.
        if (a.familia == Familia::Siapc && linha.startsWith("FINALIZADOR"))
            continue;
        const bool escrito = registro.le(linha, valores, texto);
        problemas.clear();
        for (int c = 0; c < valores.size(); ++c)
            cabeNaCelula(a.colunas.at(c), valores[c], problemas);
        for (int i = 0; i < colunasValor.size(); ++i) {
            // value() gives a default Valor when the line yielded fewer values than there are
            // columns, where at() would be out of bounds.
            const Valor &v = valores.value(colunasValor.at(i));
            // The builtin returns true when the sum passes 64 bits, and it has then already stored
            // the wrapped result. The flag set below stops further adding to that column and keeps
            // fecha from showing the number. For example, 9223372036854775800 + 100 passes the
            // maximum of 9223372036854775807.
            if (v.tipo != Valor::Centavos || r.estouros.at(i)
                || !__builtin_add_overflow(r.somas[i].second, v.centavos, &r.somas[i].second))
                continue;
            r.estouros[i] = true;
            problemas.append(QStringLiteral("a soma da coluna %1 passa do limite aqui (fica em branco no Resumo)")
                                 .arg(r.somas.at(i).first));
        }
        // Joins the reader's own message and the problems found here, as in "X. a; b.", so that a
        // line makes one defect however many things are wrong with it.
        if (!problemas.isEmpty())
            texto += (texto.isEmpty() ? QString() : QStringLiteral(" ")) + problemas.join(QStringLiteral("; ")) + QLatin1Char('.');
        if (!texto.isEmpty())
            defeito(r, nome, leitor.numero(), texto);
        // Tested after the defect is recorded: a line that is left out is still reported.
        if (!escrito)
            continue;
        tabela.escreve(valores);
        ++r.registros;
    }
    // The filters of the last sheet need to know the last row, so this waits for the end of the
    // loop.
    tabela.fecha();
    if (r.defeituosas > kDefeitosPorArquivo)
        resultado.defeitos.append({nome, 0, QStringLiteral("Mais %1 linhas com defeito.").arg(FormataNumero(r.defeituosas - kDefeitosPorArquivo))});
    r.abas = tabela.abas();
    resultado.arquivos.append(nome);
    resultado.registros += r.registros;
    m_arquivos.append(r);
}

void Gravador::fecha()
{
    // The next row of the summary. It only grows, because rows must be written in order.
    qint64 l = 0;
    const auto campo = [&](const QString &nome, const Valor &v) {
        m_pasta.escreveTexto(m_resumo, l, 0, nome, true);
        m_pasta.escreve(m_resumo, l++, 1, v);
    };
    const auto texto = [](const QString &t) {
        Valor v;
        v.tipo = t.isEmpty() ? Valor::Vazio : Valor::Texto;
        v.texto = t;
        return v;
    };
    campo(QStringLiteral("CNPJ"), texto(m_cabecalho.cnpj));
    campo(QStringLiteral("Início"), m_cabecalho.inicio);
    campo(QStringLiteral("Fim"), m_cabecalho.fim);
    campo(QStringLiteral("Geração"), m_cabecalho.geracao);
    // LICITACON's header holds the court's placeholder where SIAPC's has the entity's name.
    QString entidade = m_opcoes.entidade;
    // A name given by the caller wins over the header's. Without one, the placeholder is
    // recognised in any letter case and replaced by a hint.
    if (entidade.isEmpty())
        entidade = m_cabecalho.entidade.compare(QStringLiteral("ORGÃO NÃO AUDITADO"), Qt::CaseInsensitive) == 0
                       ? QStringLiteral("(os arquivos do LICITACON não trazem o nome; veja o CNPJ)")
                       : m_cabecalho.entidade;
    campo(QStringLiteral("Entidade"), texto(entidade));
    campo(QStringLiteral("Pasta"), texto(QFileInfo(m_opcoes.pasta).absoluteFilePath()));
    ++l;
    const QStringList titulos = {QStringLiteral("Arquivo"), QStringLiteral("Abas"), QStringLiteral("Registros"),
                                 QStringLiteral("Linhas com defeito"), QStringLiteral("Campo de valor"),
                                 QStringLiteral("Soma")};
    for (int c = 0; c < titulos.size(); ++c)
        m_pasta.escreveTexto(m_resumo, l, c, titulos.at(c), true);
    ++l;
    for (const ResumoArquivo &r : std::as_const(m_arquivos)) {
        // One row per amount column, and at least one so that a file without amounts still
        // appears. A file with two sums takes two rows, with its name and counts repeated on both.
        const qsizetype linhas = std::max(qsizetype(1), r.somas.size());
        for (qsizetype i = 0; i < linhas; ++i, ++l) {
            m_pasta.escreveTexto(m_resumo, l, 0, r.nome);
            m_pasta.escreveNumero(m_resumo, l, 1, r.abas);
            m_pasta.escreveNumero(m_resumo, l, 2, double(r.registros));
            m_pasta.escreveNumero(m_resumo, l, 3, double(r.defeituosas));
            if (i < r.somas.size()) {
                m_pasta.escreveTexto(m_resumo, l, 4, r.somas.at(i).first);
                // After an overflow the stored sum is a wrapped number, so the cell stays blank.
                if (!r.estouros.at(i))
                    m_pasta.escreveCentavos(m_resumo, l, 5, r.somas.at(i).second);
            }
        }
    }
    m_pasta.fecha();
}
} // namespace

QString ArquivoDaFamilia(Familia familia, const QString &nome)
{
    // Both the file name and the sheet name are accepted, and the answer is the family's own
    // spelling.
    for (const ArquivoPlanilha &a : ArquivosPlanilha(familia))
        if (nome.compare(a.nome, Qt::CaseInsensitive) == 0 || nome.compare(a.aba, Qt::CaseInsensitive) == 0)
            return a.nome;
    return {};
}

ResultadoPlanilha GravaPlanilha(const OpcoesPlanilha &opcoes)
{
    // Keyed by the upper-case name, with the name as found in the folder as value; hence the
    // toUpper() in the lookups below.
    const QHash<QString, QString> naPasta = verificacao::ArquivosDaPasta(opcoes.pasta);
    // Has to come before the Gravador, whose constructor already starts the output file.
    const QString sobre = verificacao::SaidaSobreArquivoLido(opcoes.familia, opcoes.pasta, opcoes.saida);
    if (!sobre.isEmpty())
        throw ErroArquivo(sobre);
    QStringList pedidos;
    for (const QString &nome : opcoes.arquivos) {
        const QString arquivo = ArquivoDaFamilia(opcoes.familia, nome);
        if (arquivo.isEmpty())
            throw ErroArquivo(QStringLiteral("%1 não é um arquivo desta família.").arg(nome));
        if (!naPasta.contains(arquivo.toUpper()))
            throw ErroArquivo(QStringLiteral("O arquivo %1 não está na pasta %2.").arg(arquivo, opcoes.pasta));
        pedidos.append(arquivo.toUpper());
    }
    // Follows the family's order, not the order asked for, and a name asked for twice is written
    // once: B, A, A gives A, then B.
    QList<std::pair<ArquivoPlanilha, QString>> arquivos;
    for (const ArquivoPlanilha &a : ArquivosPlanilha(opcoes.familia)) {
        const QString chave = a.nome.toUpper();
        if (naPasta.contains(chave) && (pedidos.isEmpty() || pedidos.contains(chave)))
            arquivos.append({a, naPasta.value(chave)});
    }
    if (arquivos.isEmpty())
        throw ErroArquivo(QStringLiteral("Nenhum arquivo %1 na pasta %2.")
                              .arg(opcoes.familia == Familia::Siapc ? QStringLiteral("do SIAPC")
                                                                    : QStringLiteral("do LICITACON"),
                                   opcoes.pasta));
    Gravador g(opcoes);
    for (const auto &[a, nome] : arquivos)
        g.arquivo(a, nome);
    g.fecha();
    return g.resultado;
}

} // namespace planilha
