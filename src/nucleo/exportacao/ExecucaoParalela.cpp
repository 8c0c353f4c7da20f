#include "exportacao/ExecucaoParalela.h"
#include "texto/configuracao.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QThread>
#include <algorithm>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// A lane's message waits for the run's thread to show it and give the answer.
struct RespostaPendente {
    bool respondida = false;
    RespostaMensagem resposta = RespostaMensagem::Ok;
};

// What a lane told its panel about one file, replayed on the run's panel in its turn.
struct Evento {
    enum Tipo { Status, Titulo, Progresso, Tempo, Linhas, Mensagem };
    explicit Evento(Tipo t) : tipo(t) {}
    Tipo tipo;
    QString texto;
    QString titulo;
    qint64 atual = 0;
    qint64 total = 0;
    EstadoArquivo estado = EstadoArquivo::Gerando;
    IconeMensagem icone = IconeMensagem::Informacao;
    BotoesMensagem botoes = BotoesMensagem::Ok;
    std::shared_ptr<RespostaPendente> resposta;
};

// One file of the run as its lane stands with it.
struct EstadoFaixaArquivo {
    QList<Evento> eventos;        // told by the lane, not replayed yet
    bool concluido = false;       // its row was completed by the lane
    bool semLinha = false;        // the lane went past it without a row
    std::exception_ptr erro;      // the lane stopped at it
};

struct Compartilhado {
    std::mutex mutex;
    std::condition_variable mudou;
    QList<EstadoFaixaArquivo> arquivos;
    int limite = 0;          // the lanes start no file at or past this index
    bool encerrando = false; // the run's thread answers nothing more
    QList<ResultadoExportacao> resultados;
    QList<bool> terminou;
};

// The panel a lane writes through: everything about a file is queued for the run's
// thread; the bars of the whole run and the list's reset are the run's own.
class PainelFaixa : public PainelExportacao {
public:
    PainelFaixa(Compartilhado &c, const QHash<QString, int> &indices, QList<int> meus)
        : m_c(c), m_indices(indices), m_meus(std::move(meus))
    {
    }

    void AtualizaStatus(const QString &arquivo, EstadoArquivo estado) override
    {
        const int i = m_indices.value(arquivo, -1);
        std::lock_guard<std::mutex> trava(m_c.mutex);
        if (estado == EstadoArquivo::Gerando) {
            // Files of this lane before it that got no row are passed over.
            for (const int j : std::as_const(m_meus))
                if (j < i && !m_c.arquivos[j].concluido)
                    m_c.arquivos[j].semLinha = true;
            m_atual = i;
        }
        if (i < 0)
            return;
        Evento e(Evento::Status);
        e.texto = arquivo;
        e.estado = estado;
        m_c.arquivos[i].eventos.append(e);
        if (estado != EstadoArquivo::Gerando) {
            m_c.arquivos[i].concluido = true;
            m_ultimo = i;
            m_atual = -1;
        }
        m_c.mudou.notify_all();
    }

    void TituloArquivo(const QString &titulo) override
    {
        if (titulo.isEmpty())
            return; // the lane's own reset when it ends: the run resets its panel itself
        Evento e(Evento::Titulo);
        e.texto = titulo;
        acrescenta(e);
    }

    void ProgressoArquivo(qint64 atual, qint64 total) override
    {
        std::lock_guard<std::mutex> trava(m_c.mutex);
        if (m_atual < 0)
            return;
        QList<Evento> &ev = m_c.arquivos[m_atual].eventos;
        if (!ev.isEmpty() && ev.last().tipo == Evento::Progresso) { // only the latest counts
            ev.last().atual = atual;
            ev.last().total = total;
            return;
        }
        Evento e(Evento::Progresso);
        e.atual = atual;
        e.total = total;
        ev.append(e);
        m_c.mudou.notify_all();
    }

    void ProgressoGeral(int, int) override {}

    void TempoArquivo(const QString &arquivo, qint64 milissegundos) override
    {
        Evento e(Evento::Tempo);
        e.texto = arquivo;
        e.atual = milissegundos;
        acrescenta(e);
    }

    void LinhasArquivo(const QString &arquivo, qint64 linhas) override
    {
        Evento e(Evento::Linhas);
        e.texto = arquivo;
        e.atual = linhas;
        acrescenta(e);
    }

    RespostaMensagem Mensagem(const QString &titulo, const QString &texto, IconeMensagem icone,
                              BotoesMensagem botoes) override
    {
        auto resposta = std::make_shared<RespostaPendente>();
        std::unique_lock<std::mutex> trava(m_c.mutex);
        const int i = arquivoDoMomento();
        if (i < 0 || m_c.encerrando)
            return RespostaMensagem::Ok;
        Evento e(Evento::Mensagem);
        e.titulo = titulo;
        e.texto = texto;
        e.icone = icone;
        e.botoes = botoes;
        e.resposta = resposta;
        m_c.arquivos[i].eventos.append(e);
        m_c.mudou.notify_all();
        m_c.mudou.wait(trava, [&]() { return resposta->respondida || m_c.encerrando; });
        return resposta->respondida ? resposta->resposta : RespostaMensagem::Ok;
    }

    // The writer stopped the run over a problem: raised at its file in its turn.
    void Interrupcao(const QString &titulo, const QString &texto, bool) override
    {
        std::lock_guard<std::mutex> trava(m_c.mutex);
        const int i = arquivoDoMomento();
        if (i >= 0)
            m_c.arquivos[i].erro = std::make_exception_ptr(InterrupcaoExportacao(titulo, texto));
    }

    // At the end of each of its files: go on unless its next file is past where the run
    // stops.
    bool CancelamentoPedido() const override
    {
        std::lock_guard<std::mutex> trava(m_c.mutex);
        for (const int j : m_meus)
            if (j > m_ultimo)
                return j >= m_c.limite || m_c.encerrando;
        return false;
    }

    // The file the lane is at (or, between files, the next one it would write).
    int arquivoDoMomento() const
    {
        if (m_atual >= 0)
            return m_atual;
        for (const int j : m_meus)
            if (j > m_ultimo)
                return j;
        return m_meus.isEmpty() ? -1 : m_meus.last();
    }

    // The lane ended (`erro` when it failed): the files it left without a row are passed
    // over, and a failure belongs to the file it was at. A lane cancelled before the point
    // where the run stops was aborted by its writer (after its message): the run stops
    // there as the serial run would.
    void termina(ResultadoExportacao resultado, std::exception_ptr erro)
    {
        std::lock_guard<std::mutex> trava(m_c.mutex);
        const int i = arquivoDoMomento();
        if (!erro && resultado == ResultadoExportacao::Cancelado && i >= 0 && i < m_c.limite
            && !m_c.arquivos[i].concluido && !m_c.encerrando)
            erro = std::make_exception_ptr(CancelamentoExportacao());
        if (erro && i >= 0 && !m_c.arquivos[i].erro)
            m_c.arquivos[i].erro = erro;
        for (const int j : std::as_const(m_meus)) {
            EstadoFaixaArquivo &a = m_c.arquivos[j];
            if (!a.concluido && !a.erro)
                a.semLinha = true;
            if (a.erro && j < m_c.limite)
                m_c.limite = j; // the other lane starts nothing past it
        }
        m_c.mudou.notify_all();
    }

private:
    void acrescenta(const Evento &e)
    {
        std::lock_guard<std::mutex> trava(m_c.mutex);
        if (m_atual < 0)
            return; // between files: the lane's own reset of its bars
        m_c.arquivos[m_atual].eventos.append(e);
        m_c.mudou.notify_all();
    }

    Compartilhado &m_c;
    const QHash<QString, int> &m_indices;
    const QList<int> m_meus;
    int m_atual = -1;  // the file being written
    int m_ultimo = -1; // the last file completed
};

// The run's side: every file in its turn, its events on the run's panel.
class Reproducao {
public:
    Reproducao(ExecucaoExportacao &execucao, Compartilhado &c, int &feitos)
        : m_execucao(execucao), m_c(c), m_feitos(feitos)
    {
    }

    // Replays file `i` (then counted in `feitos`); throws what the lane stopped with, or
    // the cancel seen at its end.
    void reproduz(int i, const QString &nome)
    {
        PainelExportacao &painel = m_execucao.Painel();
        std::unique_lock<std::mutex> trava(m_c.mutex);
        for (;;) {
            EstadoFaixaArquivo &a = m_c.arquivos[i];
            m_c.mudou.wait(trava, [&]() { return !a.eventos.isEmpty() || a.concluido || a.semLinha || a.erro; });
            if (a.eventos.isEmpty()) {
                if (a.erro)
                    std::rethrow_exception(a.erro);
                if (a.semLinha || a.concluido) {
                    m_feitos = i + 1;
                    return;
                }
                continue;
            }
            const Evento e = a.eventos.takeFirst();
            trava.unlock();
            switch (e.tipo) {
            case Evento::Status:
                if (e.estado == EstadoArquivo::Gerando) {
                    painel.AtualizaStatus(nome, e.estado);
                    painel.ProcessaEventos();
                } else {
                    m_feitos = i + 1; // complete, whatever the cancel check below says
                    m_execucao.ConcluiLinha(nome, e.estado);
                }
                break;
            case Evento::Titulo:
                painel.TituloArquivo(e.texto);
                break;
            case Evento::Progresso:
                painel.ProgressoArquivo(e.atual, e.total);
                break;
            case Evento::Tempo:
                painel.TempoArquivo(e.texto, e.atual);
                break;
            case Evento::Linhas:
                painel.LinhasArquivo(e.texto, e.atual);
                break;
            case Evento::Mensagem: {
                const RespostaMensagem r = painel.Mensagem(e.titulo, e.texto, e.icone, e.botoes);
                std::lock_guard<std::mutex> t(m_c.mutex);
                e.resposta->resposta = r;
                e.resposta->respondida = true;
                m_c.mudou.notify_all();
                break;
            }
            }
            trava.lock();
        }
    }

private:
    ExecucaoExportacao &m_execucao;
    Compartilhado &m_c;
    int &m_feitos;
};

} // namespace

void ExecutaEmFaixas(ExecucaoExportacao &execucao, const QStringList &nomes, const QList<int> &faixas,
                     const ExecutaFaixa &executa, const QString &pasta)
{
    Compartilhado c;
    c.arquivos.resize(nomes.size());
    c.limite = int(nomes.size());
    QHash<QString, int> indices;
    const int n = NumeroFaixas(faixas);
    QList<QList<int>> porFaixa(n);
    for (int i = 0; i < nomes.size(); ++i) {
        indices.insert(nomes.at(i), i);
        porFaixa[qMax(0, faixas.value(i))].append(i);
    }
    c.resultados = QList<ResultadoExportacao>(n, ResultadoExportacao::NadaExportado);
    c.terminou = QList<bool>(n, false);

    std::list<PainelFaixa> paineis;
    std::list<std::thread> threads;
    int feitos = 0; // files replayed complete, in order
    // However the run leaves: the lanes told to stop, every message answered, the threads
    // joined; after an early stop the files written past it removed.
    struct Final {
        Compartilhado &c;
        std::list<std::thread> &threads;
        const QStringList &nomes;
        const QString &pasta;
        const int &feitos;
        ~Final()
        {
            {
                std::lock_guard<std::mutex> trava(c.mutex);
                c.limite = qMin(c.limite, feitos);
                c.encerrando = true;
                c.mudou.notify_all();
            }
            for (std::thread &t : threads)
                t.join();
            for (int i = feitos; i < nomes.size(); ++i)
                QFile::remove(QDir(pasta).filePath(nomes.at(i))); // best effort: this run's own file
        }
    } final{c, threads, nomes, pasta, feitos};

    // Each lane's attachment, before any lane starts.
    QList<fb::Conexao *> conexoes(n, nullptr);
    for (int f = 0; f < n; ++f)
        if (!porFaixa.at(f).isEmpty())
            conexoes[f] = &execucao.ConexaoFaixa(f);

    for (int f = 0; f < n; ++f) {
        if (porFaixa.at(f).isEmpty()) {
            c.terminou[f] = true;
            continue;
        }
        QStringList seus;
        for (const int i : porFaixa.at(f))
            seus << nomes.at(i);
        fb::Conexao &conexao = *conexoes[f];
        PainelFaixa &painel = paineis.emplace_back(c, indices, porFaixa.at(f));
        threads.emplace_back([&c, &painel, &executa, &conexao, seus, f]() {
            ResultadoExportacao r = ResultadoExportacao::NadaExportado;
            std::exception_ptr erro;
            try {
                r = executa(painel, seus, conexao);
            } catch (...) {
                erro = std::current_exception();
            }
            painel.termina(r, erro);
            std::lock_guard<std::mutex> trava(c.mutex);
            c.resultados[f] = r;
            c.terminou[f] = true;
            c.mudou.notify_all();
        });
    }

    Reproducao reproducao(execucao, c, feitos);
    for (int i = 0; i < nomes.size(); ++i)
        reproducao.reproduz(i, nomes.at(i));
    std::unique_lock<std::mutex> trava(c.mutex);
    c.mudou.wait(trava, [&]() { return !c.terminou.contains(false); });
    for (const ResultadoExportacao r : std::as_const(c.resultados))
        if (r == ResultadoExportacao::Sucesso)
            execucao.MarcaExportado();
}

bool ParalelaPorPadrao()
{
    return FaixasPorPadrao() >= 2;
}

int FaixasPorPadrao()
{
    return qMax(1, QThread::idealThreadCount());
}

int FaixasConfiguradas()
{
    bool ok = false;
    const int n = ConfiguracaoTCERS("RADIV_FAIXAS", "FAIXAS", "").trimmed().toInt(&ok);
    return ok && n >= 1 ? n : FaixasPorPadrao();
}

int NumeroFaixas(const QList<int> &faixas)
{
    int n = 1;
    for (const int f : faixas)
        n = qMax(n, f + 1);
    return n;
}

QList<int> DistribuiFaixas(const QList<int> &custos, const QList<bool> &comAnterior, int faixas)
{
    // The groups: a file with the one before it when it reads what that one found.
    QList<QList<int>> grupos;
    QList<qint64> pesos;
    for (int i = 0; i < custos.size(); ++i) {
        if (i == 0 || !comAnterior.value(i)) {
            grupos.append(QList<int>());
            pesos.append(0);
        }
        grupos.last().append(i);
        pesos.last() += qMax(0, custos.at(i));
    }
    // Longest processing time first: the heaviest group (the earlier in court order when
    // two weigh the same) to the lane with the least so far (the lower-numbered on a tie).
    QList<int> ordem(grupos.size());
    for (int g = 0; g < ordem.size(); ++g)
        ordem[g] = g;
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) { return pesos.at(a) > pesos.at(b); });
    // The groups' lanes on `n` lanes, and the load of the longest.
    auto distribui = [&](int n, QList<int> &faixaDoGrupo) {
        QList<qint64> carga(n, 0);
        faixaDoGrupo = QList<int>(grupos.size(), 0);
        for (const int g : std::as_const(ordem)) {
            const int f = int(std::min_element(carga.cbegin(), carga.cend()) - carga.cbegin());
            carga[f] += pesos.at(g);
            faixaDoGrupo[g] = f;
        }
        return *std::max_element(carga.cbegin(), carga.cend());
    };
    const int n = qBound(1, faixas, qMax(1, int(grupos.size())));
    QList<int> faixaDoGrupo;
    const qint64 menor = distribui(n, faixaDoGrupo);
    // Lanes past those that make the longest lane that short only cost memory (each has its
    // attachment and the engine's caches for it): the fewest that do.
    for (int k = 1; k < n; ++k)
        if (QList<int> f; distribui(k, f) <= menor) {
            faixaDoGrupo = f;
            break;
        }
    QList<int> r(custos.size(), 0);
    for (int g = 0; g < grupos.size(); ++g)
        for (const int i : std::as_const(grupos.at(g)))
            r[i] = faixaDoGrupo.at(g);
    return r;
}
