// The prior-period files, made of the files sent for the previous year's sixth bimester
// (the folder CaminhoTXTAnt): BREC_ANT (4.1) and REC_ANT (4.2) from BAL_REC and RECEITA,
// BRUB_ANT (4.3) from EMPENHO, LIQUIDAC and PAGAMENT through the work table
// TCERS_BRUB_ANT, BVER_ANT (4.4) from BAL_VER.
#include "siapc/PeriodoAnterior.h"

#include "CodificacaoAnsi.h"
#include "configuracao.h"
#include "funcoes.h"
#include "siapc/CamposSiapc.h"
#include "siapc/GeraArquivoTXT.h"
#include "siapc/RegistrosSiapc.h"

#include <QFileInfo>
#include <QHash>
#include <array>

// ---- Reading a previous file.

namespace {
constexpr qint64 kBloco = 1 << 16;
const QString kErroImportar = QStringLiteral("Erro ao importar arquivo.");
} // namespace

LeitorArquivoAnterior::LeitorArquivoAnterior(const QString &pasta, const QString &nome)
    : m_arquivo(ArquivoSemCaixa(pasta, nome)), m_nome(nome)
{
    const QFileInfo info(m_arquivo.fileName());
    if (!info.exists())
        throw ErroArquivo(QStringLiteral("Arquivo %1 não encontrado no diretório dos Arquivos Auxiliares!").arg(nome));
    if (!info.isFile() || !m_arquivo.open(QIODevice::ReadOnly))
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1 do diretório dos Arquivos Auxiliares: %2")
                              .arg(nome, info.isFile() ? m_arquivo.errorString() : QStringLiteral("não é um arquivo")));
    m_vazio = m_arquivo.size() == 0;
}

bool LeitorArquivoAnterior::enche()
{
    if (m_inicio > 0) {
        m_buffer.remove(0, m_inicio);
        m_busca -= m_inicio;
        m_inicio = 0;
    }
    const qsizetype antes = m_buffer.size();
    m_buffer.resize(antes + kBloco);
    const qint64 lidos = m_arquivo.read(m_buffer.data() + antes, kBloco);
    m_buffer.resize(antes + qMax<qint64>(lidos, 0));
    if (lidos < 0)
        throw ErroArquivo(QStringLiteral("Não foi possível ler o arquivo %1 do diretório dos Arquivos Auxiliares: %2")
                              .arg(m_nome, m_arquivo.errorString()));
    if (lidos == 0)
        m_fim = true;
    return lidos > 0;
}

bool LeitorArquivoAnterior::proxima(QByteArray &linha)
{
    for (;;) {
        const char *d = m_buffer.constData();
        const qsizetype n = m_buffer.size();
        qsizetype i = m_busca;
        while (i < n && d[i] != '\r' && d[i] != '\n')
            ++i;
        if (i < n) {
            // A CR at the end of what was read may be the first half of a CR LF.
            if (d[i] == '\r' && i + 1 == n && !m_fim) {
                m_busca = i;
                enche();
                continue;
            }
            linha = m_buffer.mid(m_inicio, i - m_inicio);
            qsizetype seguinte = i + 1;
            if (d[i] == '\r' && seguinte < n && d[seguinte] == '\n')
                ++seguinte;
            m_inicio = m_busca = seguinte;
            return true;
        }
        if (m_fim) {
            if (m_inicio >= n)
                return false;
            linha = m_buffer.mid(m_inicio);
            m_inicio = m_busca = n;
            return true;
        }
        m_busca = n;
        enche();
    }
}

namespace {

// ---- BREC_ANT, REC_ANT, BVER_ANT: one record per detail line of the previous file.

enum class Modo {
    Codigo, // numeric code of the width
    Texto,  // fixed text of the width
    Igual,  // the characters as they are: a short line gives a short field
};

struct CampoAnterior {
    Modo modo;
    int inicio;  // 1-based position in the input line
    int tamanho; // characters taken from there
    int largura = 0;
};

struct CopiaAnterior {
    const char *entrada; // the previous file read
    int corte;           // a line is cut to this many characters first
    QList<CampoAnterior> campos;
};

using enum Modo;

// BREC_ANT.TXT, 230 characters, from BAL_REC (the updated budget is left out).
const CopiaAnterior kBrecAnt{
    "BAL_REC.TXT", 230,
    {
        {Codigo, 1, 20, 20},   // revenue code
        {Codigo, 21, 4, 4},    // court revenue type
        {Igual, 25, 13},       // initial budget
        {Igual, 38, 13},       // amount collected
        {Codigo, 51, 4, 4},    // resource
        {Texto, 55, 170, 170}, // name
        {Igual, 225, 1},       // type
        {Igual, 226, 2},       // level
        {Igual, 228, 3},       // deduction class
    }};

// REC_ANT.txt, 187 characters, from RECEITA (the bimesters' forecasts are left out).
const CopiaAnterior kRecAnt{
    "RECEITA.TXT", 259,
    {
        {Codigo, 1, 20, 20}, // revenue code
        {Codigo, 21, 4, 4},  // court revenue type
        {Igual, 25, 13},     // January to December
        {Igual, 38, 13},
        {Igual, 51, 13},
        {Igual, 64, 13},
        {Igual, 77, 13},
        {Igual, 90, 13},
        {Igual, 103, 13},
        {Igual, 116, 13},
        {Igual, 129, 13},
        {Igual, 142, 13},
        {Igual, 155, 13},
        {Igual, 168, 13},
        {Igual, 253, 3},     // deduction class
        {Codigo, 256, 4, 4}, // resource
    }};

// BVER_ANT.txt, 260 characters, from BAL_VER: input 1-256 with the two codes normalised,
// then input 253-255 once more and the financial indicator of 257 (the resource is left out).
const CopiaAnterior kBverAnt{
    "BAL_VER.TXT", 259,
    {
        {Codigo, 1, 20, 20}, // account
        {Codigo, 21, 4, 4},  // budget unit
        {Igual, 25, 13},     // previous balance, debtor
        {Igual, 38, 13},     // previous balance, creditor
        {Igual, 51, 13},     // debits
        {Igual, 64, 13},     // credits
        {Igual, 77, 13},     // current balance, debtor
        {Igual, 90, 13},     // current balance, creditor
        {Igual, 103, 148},   // title, not padded
        {Igual, 251, 1},     // type
        {Igual, 252, 2},     // level
        {Igual, 254, 1},     // filler
        {Igual, 255, 1},     // posting flag
        {Igual, 256, 1},     // group
        {Igual, 253, 3},     // the level's second digit, the filler and the posting flag again
        {Igual, 257, 1},     // financial indicator
    }};

QString campo(const QString &linha, const CampoAnterior &c)
{
    const QString t = linha.mid(c.inicio - 1, c.tamanho);
    switch (c.modo) {
    case Codigo:
        return CampoCodigo(t, c.largura);
    case Texto:
        return CampoTexto(t, c.largura);
    case Igual:
        break;
    }
    return t;
}

// The header line is skipped, the lines with "FINALIZADOR" are dropped, every other line
// gives one record; the trailer counts the records written.
void copiaAnterior(GeraArquivoTXT &run, const CopiaAnterior &c)
{
    run.IniciaArquivo();
    LeitorArquivoAnterior leitor(run.Ctx().CaminhoTXTAnt, QString::fromLatin1(c.entrada));
    if (leitor.vazio()) {
        run.DefineStatusFinal(EstadoArquivo::Vazio);
    } else {
        run.MarcaExportado();
        QByteArray linha;
        bool cabecalho = true;
        while (leitor.proxima(linha)) {
            if (cabecalho) {
                cabecalho = false;
                continue;
            }
            if (linha.contains("FINALIZADOR"))
                continue;
            const QString texto = DeAnsi(linha.left(c.corte));
            QString registro;
            for (const CampoAnterior &f : c.campos)
                registro += campo(texto, f);
            try {
                run.GravaRegistro(registro);
            } catch (const ErroArquivo &) {
                run.Painel().Mensagem(QString(), kErroImportar, IconeMensagem::Informacao);
                run.Aborta();
            }
        }
    }
    run.FinalizaArquivo();
}

// ---- BRUB_ANT.

// BRUB_ANT.txt, 238 characters: the work table summed by classification.
const LayoutSiapc kBrubAnt = [] {
    using enum TipoCampo;
    return LayoutSiapc{
        {Codigo, 2, "ORGAO"},
        {Codigo, 2, "UNIDADE"},
        {Codigo, 2, "FUNCAO"},
        {Codigo, 3, "SUBFUNCAO"},
        {Codigo, 4, "PROGRAMA"},
        {Zeros, 3},
        {Codigo, 5, "PROJATIV"},
        {Codigo, 15, "CATEC"},
        {Codigo, 4, "RECURSO"},
        {ValorComSinal, 11, "EMPANTBIM1"},
        {ValorComSinal, 11, "EMPANTBIM2"},
        {ValorComSinal, 11, "EMPANTBIM3"},
        {ValorComSinal, 11, "EMPANTBIM4"},
        {ValorComSinal, 11, "EMPANTBIM5"},
        {ValorComSinal, 11, "EMPANTBIM6"},
        {ValorComSinal, 11, "LIQANTBIM1"},
        {ValorComSinal, 11, "LIQANTBIM2"},
        {ValorComSinal, 11, "LIQANTBIM3"},
        {ValorComSinal, 11, "LIQANTBIM4"},
        {ValorComSinal, 11, "LIQANTBIM5"},
        {ValorComSinal, 11, "LIQANTBIM6"},
        {ValorComSinal, 11, "PAGOANTBIM1"},
        {ValorComSinal, 11, "PAGOANTBIM2"},
        {ValorComSinal, 11, "PAGOANTBIM3"},
        {ValorComSinal, 11, "PAGOANTBIM4"},
        {ValorComSinal, 11, "PAGOANTBIM5"},
        {ValorComSinal, 11, "PAGOANTBIM6"},
    };
}();

const QString kSomaBrubAnt = QStringLiteral(
    "select   ORGAO, UNIDADE, FUNCAO, SUBFUNCAO,   PROGRAMA, PROJATIV, CATEC, RECURSO,   "
    "sum(EMPANTBIM1) EMPANTBIM1,   sum(EMPANTBIM2) EMPANTBIM2,   sum(EMPANTBIM3) EMPANTBIM3,   "
    "sum(EMPANTBIM4) EMPANTBIM4,   sum(EMPANTBIM5) EMPANTBIM5,   sum(EMPANTBIM6) EMPANTBIM6,   "
    "sum(LIQANTBIM1) LIQANTBIM1,   sum(LIQANTBIM2) LIQANTBIM2,   sum(LIQANTBIM3) LIQANTBIM3,   "
    "sum(LIQANTBIM4) LIQANTBIM4,   sum(LIQANTBIM5) LIQANTBIM5,   sum(LIQANTBIM6) LIQANTBIM6,   "
    "sum(PAGOANTBIM1) PAGOANTBIM1,   sum(PAGOANTBIM2) PAGOANTBIM2,   sum(PAGOANTBIM3) PAGOANTBIM3,   "
    "sum(PAGOANTBIM4) PAGOANTBIM4,   sum(PAGOANTBIM5) PAGOANTBIM5,   sum(PAGOANTBIM6) PAGOANTBIM6 "
    "from TCERS_BRUB_ANT group by ORGAO,UNIDADE,FUNCAO,SUBFUNCAO,   PROGRAMA,PROJATIV,CATEC,RECURSO "
    "order by ORGAO,UNIDADE,FUNCAO,SUBFUNCAO,   PROGRAMA,PROJATIV,CATEC,RECURSO");

// The amount columns of a phase: EMPANTBIM, LIQANTBIM, PAGOANTBIM.
enum Fase { Empenhos, Liquidacoes, Pagamentos };
const char *const kColunasFase[] = {"EMPANTBIM", "LIQANTBIM", "PAGOANTBIM"};

// One row of the work table: a commitment of the previous year.
struct LinhaBrub {
    QString empenho, orgao, unidade, funcao, subfuncao, programa, projativ, catec, recurso;
    std::array<std::array<Decimal, 6>, 3> valores{};
};

// The work table of one run, kept in memory while the three files are read and written
// to TCERS_BRUB_ANT in bulk at the end of each phase.
class TabelaBrubAnt {
public:
    LinhaBrub *acha(const QString &chave)
    {
        const auto it = m_indice.constFind(chave);
        return it == m_indice.constEnd() ? nullptr : &m_linhas[*it];
    }
    LinhaBrub &inclui(const QString &chave)
    {
        m_indice.insert(chave, int(m_linhas.size()));
        m_linhas.append(LinhaBrub{});
        m_linhas.last().empenho = chave;
        return m_linhas.last();
    }
    bool vazia() const { return m_linhas.isEmpty(); }

    // The rows inserted (after the commitments) or the phase's amounts updated.
    void grava(fb::Conexao &con, Fase fase) const
    {
        const QString colunas = QString::fromLatin1(kColunasFase[fase]);
        QString sql;
        if (fase == Empenhos) {
            sql = QStringLiteral("insert into TCERS_BRUB_ANT (EMPENHO, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, "
                                 "PROJATIV, CATEC, RECURSO");
            for (int b = 1; b <= 6; ++b)
                sql += QStringLiteral(", ") + colunas + QString::number(b);
            sql += QStringLiteral(") values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        } else {
            sql = QStringLiteral("update TCERS_BRUB_ANT set ");
            for (int b = 1; b <= 6; ++b)
                sql += (b > 1 ? QStringLiteral(", ") : QString()) + colunas + QString::number(b) + QStringLiteral(" = ?");
            sql += QStringLiteral(" where EMPENHO = ?");
        }

        const bool propria = !con.emTransacao();
        if (propria)
            con.iniciaTransacao();
        try {
            fb::ComandoPreparado comando(con, sql);
            QVariantList p;
            for (const LinhaBrub &l : m_linhas) {
                p.clear();
                if (fase == Empenhos)
                    p << l.empenho << l.orgao << l.unidade << l.funcao << l.subfuncao << l.programa << l.projativ
                      << l.catec << l.recurso;
                for (const Decimal &v : l.valores[fase])
                    p << QVariant::fromValue(v.comEscala(2));
                if (fase != Empenhos)
                    p << l.empenho;
                try {
                    comando.executa(p);
                } catch (const fb::ErroBanco &) {
                    // A row the database refuses is left out; the run goes on.
                }
            }
            if (propria)
                con.commit();
        } catch (...) {
            if (propria)
                con.rollback();
            throw;
        }
    }

private:
    QList<LinhaBrub> m_linhas;
    QHash<QString, int> m_indice;
};

bool soDigitos(const QString &t)
{
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The bimester of a month "01" to "12"; 0 for any other text.
int bimestreDoMes(const QString &mes)
{
    if (mes.size() != 2 || !soDigitos(mes))
        return 0;
    const int m = mes.toInt();
    return m >= 1 && m <= 12 ? (m + 1) / 2 : 0;
}

// The amount of a line: units and hundredths as one decimal number. Anything but digits
// there (blanks, letters, a line cut before them) is not a number.
bool leValor(const QString &unidades, const QString &centesimos, Decimal &valor)
{
    if (unidades.isEmpty() || centesimos.isEmpty() || !soDigitos(unidades) || !soDigitos(centesimos))
        return false;
    const qint64 c = centesimos.toLongLong() * (centesimos.size() == 1 ? 10 : 1);
    valor = Decimal(unidades.toLongLong() * 100 + c, 2);
    return true;
}

void soma(Decimal &total, const Decimal &valor, const QString &sinal)
{
    if (sinal == QLatin1String("+"))
        total += valor;
    else
        total -= valor;
}

// Where the commitment key and the element stand, by PARAM_RUBZEROS. The commitments file
// puts the setting's characters before the element in its 15-character field at 22, so
// the element starts after them ("0": 23, "000": 25, "00": 24). The year of a commitment
// is always at 48-51, after the key's three zeros.
struct PosicoesBrub {
    int chaveEmpenho, tamanhoChave, elemento, chaveMovimento;
};
PosicoesBrub posicoesBrub(const QString &paramRubZeros)
{
    const int elemento = 22 + int(qMin<qsizetype>(paramRubZeros.size(), 9));
    if (paramRubZeros == QLatin1String("000"))
        return {45, 13, elemento, 1};
    return {48, 10, elemento, 4};
}

// A line of a previous file that no amount could be read from ends the run.
[[noreturn]] void erroImportacao(GeraArquivoTXT &run)
{
    run.Painel().Mensagem(QString(), kErroImportar, IconeMensagem::Informacao);
    run.Aborta();
}

// The detail lines of a previous file, when it has any byte; false when the phase is
// skipped (an empty file). A missing or unreadable file ends the run with the message
// that names it, as for every other previous file.
template<typename F>
bool leFase(GeraArquivoTXT &run, const QString &nome, F &&porLinha)
{
    LeitorArquivoAnterior leitor(run.Ctx().CaminhoTXTAnt, nome);
    if (leitor.vazio())
        return false;
    run.MarcaExportado();
    QByteArray bytes;
    bool cabecalho = true;
    qint64 lidas = 0;
    while (leitor.proxima(bytes)) {
        if (++lidas % 500 == 0)
            run.Painel().ProgressoArquivo(lidas, 0);
        if (cabecalho) {
            cabecalho = false;
            continue;
        }
        if (bytes.contains("FINALIZADOR"))
            continue;
        porLinha(DeAnsi(bytes));
    }
    return true;
}
} // namespace

const LayoutSiapc &LayoutBRUB_ANT() { return kBrubAnt; }

void GeraArquivoTXT::GeraBREC_ANT()
{
    copiaAnterior(*this, kBrecAnt);
}

void GeraArquivoTXT::GeraREC_ANT()
{
    copiaAnterior(*this, kRecAnt);
}

void GeraArquivoTXT::GeraBVER_ANT()
{
    copiaAnterior(*this, kBverAnt);
}

void GeraArquivoTXT::GeraBRUB_ANT()
{
    IniciaArquivo();
    Conexao().executa(QStringLiteral("delete from tcers_brub_ant"));

    const QString anoAnterior = QString::number(Ctx().ANO.toInt() - 1);
    const PosicoesBrub pos = posicoesBrub(Ctx().PARAM_RUBZEROS);
    TabelaBrubAnt tabela;

    // The commitments of the previous year: one row each, the classification of its first
    // line; an annulment line adjusts the same row.
    const bool empenhos = leFase(*this, QStringLiteral("EMPENHO.TXT"), [&](const QString &l) {
        if (l.mid(47, 4) != anoAnterior)
            return; // a commitment carried over from an older year
        const QString chave = l.mid(pos.chaveEmpenho - 1, pos.tamanhoChave);
        LinhaBrub *linha = tabela.acha(chave);
        if (!linha) {
            linha = &tabela.inclui(chave);
            linha->orgao = l.mid(0, 2);
            linha->unidade = l.mid(2, 2);
            linha->funcao = l.mid(4, 2);
            linha->subfuncao = l.mid(6, 3);
            linha->programa = l.mid(9, 4);
            linha->projativ = l.mid(17, 4);
            linha->catec = l.mid(pos.elemento - 1, 6) + QStringLiteral("00000000");
            linha->recurso = l.mid(36, 4);
        }
        Decimal valor;
        if (!leValor(l.mid(65, 11), l.mid(76, 2), valor))
            erroImportacao(*this);
        if (const int b = bimestreDoMes(l.mid(59, 2)))
            soma(linha->valores[Empenhos][b - 1], valor, l.mid(78, 1));
    });
    if (empenhos && !tabela.vazia())
        tabela.grava(Conexao(), Empenhos);

    // Settlements and payments of those commitments: by bimester in the previous year,
    // to the first bimester when dated in another year.
    for (const Fase fase : {Liquidacoes, Pagamentos}) {
        const QString nome = fase == Liquidacoes ? QStringLiteral("LIQUIDAC.TXT") : QStringLiteral("PAGAMENT.TXT");
        const bool lida = leFase(*this, nome, [&](const QString &l) {
            LinhaBrub *linha = tabela.acha(l.mid(pos.chaveMovimento - 1, pos.tamanhoChave));
            if (!linha)
                return;
            Decimal valor;
            if (!leValor(l.mid(41, 11), l.mid(52, 2), valor))
                erroImportacao(*this);
            const int b = l.mid(37, 4) == anoAnterior ? bimestreDoMes(l.mid(35, 2)) : 1;
            if (b)
                soma(linha->valores[fase][b - 1], valor, l.mid(54, 1));
        });
        if (lida && !tabela.vazia())
            tabela.grava(Conexao(), fase);
    }

    {
        fb::Consulta ds(Conexao());
        ds.abre(kSomaBrubAnt);
        GravaConsulta(ds, kBrubAnt);
    }
    FinalizaArquivo();
}
