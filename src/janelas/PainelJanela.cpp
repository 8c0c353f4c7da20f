/*
 * Runs an export on a worker thread and brings what it reports to the window's widgets. Executa
 * starts the thread and keeps an event loop going until it ends; that loop also serves the calls
 * the worker sends through naJanela, each of which holds the worker until the window's thread has
 * finished it. Record progress takes a lighter way: the worker only stores two atomic counters,
 * and a 100 ms timer draws them.
 */
#include "PainelJanela.h"

#include "AreaExportacao.h"
#include "Encerramento.h"
#include "ListaStatus.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QThread>
#include <exception>

PainelJanela::PainelJanela(QWidget *janela, ListaStatus *lista, QLabel *titulo, QProgressBar *parte,
                           QProgressBar *todos, std::function<QString()> pasta)
    : m_janela(janela), m_lista(lista), m_titulo(titulo), m_parte(parte), m_todos(todos), m_pasta(std::move(pasta))
{
    m_relogio.setInterval(100);
    QObject::connect(&m_relogio, &QTimer::timeout, m_janela, [this]() { atualizaParte(); });
}

PainelJanela::~PainelJanela() = default;

void PainelJanela::naJanela(const std::function<void()> &f)
{
    // Already on the window's thread, a blocking queued call would wait for itself forever, so `f`
    // runs directly. As the caller waits in both cases, `f` may capture its locals by reference.
    if (QThread::currentThread() == m_janela->thread())
        f();
    else
        QMetaObject::invokeMethod(m_janela, f, Qt::BlockingQueuedConnection);
}

void PainelJanela::LinhasArquivo(const QString &arquivo, qint64 linhas)
{
    m_linhas.insert(arquivo, linhas);
}

void PainelJanela::AtualizaStatus(const QString &arquivo, EstadoArquivo estado)
{
    // A count serves one status call and is then dropped, so it must be told after the file's
    // Gerando, which would use it up. Without one, -1 is passed on.
    const qint64 linhas = m_linhas.value(arquivo, -1);
    m_linhas.remove(arquivo);
    naJanela([&]() {
        m_lista->AtualizaStatus(m_pasta(), arquivo, estado, linhas);
        if (estado == EstadoArquivo::Gerando)
            QCoreApplication::processEvents();
    });
}

void PainelJanela::Verificacao(const verificacao::ResultadoVerificacao &r)
{
    naJanela([&]() {
        if (AoVerificar)
            AoVerificar(r);
    });
}

void PainelJanela::Historico(const historico::RegistroExecucao &r)
{
    naJanela([&]() {
        if (AoRegistrar)
            AoRegistrar(r);
    });
}

void PainelJanela::LimpaStatus()
{
    naJanela([&]() {
        m_lista->clear();
        if (AoLimpar)
            AoLimpar();
    });
}

void PainelJanela::TituloArquivo(const QString &titulo)
{
    naJanela([&]() { m_titulo->setText(titulo); });
}

void PainelJanela::ProgressoArquivo(qint64 atual, qint64 total)
{
    m_atual = atual;
    m_total = total;
    if (QThread::currentThread() == m_janela->thread())
        atualizaParte();
}

void PainelJanela::atualizaParte()
{
    // Nothing counted yet: an empty bar (a maximum of 0 would show it busy, which is
    // kept for a file still being read without a known total).
    if (m_total == 0 && m_atual == 0) {
        ZeraBarra(m_parte);
        return;
    }
    // The bar counts in ints; a huge file is shown in proportion.
    const qint64 total = m_total, atual = m_total ? qMin<qint64>(m_atual, m_total) : m_atual.load();
    // Example: 2,500,000 records give a scale of 3, so the maximum is 833,333 and record 1,200,000
    // shows as 400,000. Up to 1,000,000 the scale is 1.
    const qint64 escala = total > 1000000 ? total / 1000000 + 1 : 1;
    m_parte->setMaximum(int(total / escala));
    m_parte->setValue(int(atual / escala));
}

void PainelJanela::ProgressoGeral(int atual, int total)
{
    naJanela([&]() {
        m_todos->setMaximum(total);
        m_todos->setValue(qMin(atual, total));
        atualizaParte();
    });
}

RespostaMensagem PainelJanela::Mensagem(const QString &titulo, const QString &texto, IconeMensagem icone,
                                        BotoesMensagem botoes)
{
    RespostaMensagem r = RespostaMensagem::Ok;
    naJanela([&]() { r = MostraMensagem(titulo, texto, icone, botoes); });
    return r;
}

void PainelJanela::ProcessaEventos()
{
    // On the worker thread there is nothing to do: the loop in Executa is already handling the
    // window's events.
    if (QThread::currentThread() == m_janela->thread())
        QCoreApplication::processEvents();
}

ResultadoExportacao PainelJanela::Executa(const std::function<ResultadoExportacao()> &execucao)
{
    // The program is ending (a signal): no run starts.
    if (Encerramento::pedido())
        return ResultadoExportacao::Cancelado;
    // Reset before the thread starts, or a "Cancelar" left from an earlier run would stop this
    // one.
    m_cancelar = false;
    m_executando = true;
    Encerramento::inicioExecucao(this);
    m_atual = 0;
    m_total = 0;
    ResultadoExportacao resultado = ResultadoExportacao::Invalido;
    std::exception_ptr erro;
    QEventLoop laco;
    QThread *trabalho = QThread::create([&]() {
        try {
            resultado = execucao();
        } catch (...) {
            // An exception leaving the thread's function would end the program, so it is kept here
            // and thrown again on the window's thread.
            erro = std::current_exception();
        }
    });
    QObject::connect(trabalho, &QThread::finished, &laco, &QEventLoop::quit);
    m_relogio.start();
    trabalho->start();
    laco.exec();
    // `finished` is sent shortly before the thread has really ended; deleting the object without
    // this wait could hit a thread still running.
    trabalho->wait();
    delete trabalho;
    // The timer and the running marks are cleared before the exception goes on, so a failed run
    // leaves the panel ready for another.
    m_relogio.stop();
    m_executando = false;
    Encerramento::fimExecucao(this);
    if (erro)
        std::rethrow_exception(erro);
    return resultado;
}
