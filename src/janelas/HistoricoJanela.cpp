// The export windows and the history of deliveries: after a run, the changes its delivery
// made to periods already delivered, as warnings of the log panel, and the comparison's
// window.
#include "ComparacaoJanela.h"
#include "JanelaExportacao.h"
#include "PainelLogErros.h"
#include "historico/RegistroEntrega.h"
#include "verificacao/Verificacao.h"

#include <QAction>
#include <QDir>
#include <QHash>
#include <QPushButton>
#include <QStandardItemModel>

namespace {
// Of one file's changes the log lists so many; one more line tells how many were left out.
constexpr int kMaximoPorArquivo = 200;
} // namespace

// Reports the first case that applies: the delivery was not registered, it could not be compared,
// or the comparison found differences. When none applies no warning is added, and the panel and
// the splitter stay as they are.
void JanelaExportacao::MostraMudancas(const historico::RegistroExecucao &r)
{
    // A copy, because the user may ask for the comparison long after this call has returned.
    m_registro = std::make_shared<const historico::RegistroExecucao>(r);
    acaoComparar->setEnabled(r.comparacao.has_value());
    // The warnings are findings of the run like the check's: listed, printed and saved
    // with them.
    QList<verificacao::Achado> novos;
    const auto acha = [&](const QString &arquivo, qint64 linha, const QString &chave, const QString &texto,
                          const QString &solucao) {
        verificacao::Achado a;
        a.severidade = verificacao::Severidade::Aviso;
        a.regra = QStringLiteral("entrega-anterior");
        a.arquivo = arquivo;
        a.linha = linha;
        a.chave = chave;
        a.texto = texto;
        a.solucao = solucao;
        novos.append(a);
    };
    const QString confira = QStringLiteral("Confira a mudança: o tribunal recebe de novo o período já entregue "
                                           "(clique com o botão direito: Comparar com a entrega anterior).");
    if (!r.erro.isEmpty()) {
        acha(QString(), 0, QString(), QStringLiteral("A entrega não foi registrada no histórico: %1").arg(r.erro),
             QStringLiteral("Verifique se a pasta do exercício aceita gravação."));
    } else if (!r.erroComparacao.isEmpty()) {
        // An error of comparison has to come with the earlier delivery it refers to, since its
        // number is read here without a test.
        acha(QString(), 0, QString(),
             QStringLiteral("Não foi possível comparar com a entrega %1: %2").arg(r.anterior->numero).arg(r.erroComparacao),
             QStringLiteral("As cópias da entrega anterior ficam em %1.").arg(QDir::toNativeSeparators(
                 historico::Historico::PastaHistorico(historico::Historico::PastaDoAno()))));
    } else if (r.comparacao) {
        QHash<QString, int> porArquivo;
        // The count goes on past the limit, so that the rest can be told: with 250 differences in
        // one file, 200 are listed and the closing line says 50 more.
        for (const historico::DiferencaRegistro &d : r.comparacao->diferencas)
            if (++porArquivo[d.arquivo] <= kMaximoPorArquivo)
                acha(d.arquivo, d.linhaNova, d.chave, historico::TextoDiferenca(d, *r.comparacao), confira);
        // These lines follow the differences of all the files, in the hash's order, which is not
        // fixed.
        for (auto i = porArquivo.cbegin(); i != porArquivo.cend(); ++i)
            if (i.value() > kMaximoPorArquivo)
                acha(i.key(), 0, QString(),
                     QStringLiteral("Mais %1 mudanças neste arquivo em períodos já entregues.")
                         .arg(i.value() - kMaximoPorArquivo),
                     confira);
    }
    const QString aviso = verificacao::TextoSeveridade(verificacao::Severidade::Aviso);
    // Numbering goes on from the rows already in the log: after 3 findings of the check, the first
    // warning here is number 4.
    int seq = pnlLog->cdsXML_Erros->rowCount();
    for (const verificacao::Achado &a : std::as_const(novos)) {
        m_achados.append(a);
        const QString local = a.arquivo.isEmpty() ? QStringLiteral("Histórico de entregas")
                              : a.linha > 0      ? QStringLiteral("%1, linha %2").arg(a.arquivo).arg(a.linha)
                                                 : a.arquivo;
        pnlLog->AdicionaErro(++seq, aviso, local, a.chave, a.texto, a.solucao);
    }
    // Makes room for the log by bringing the splitter down to 60; a position already at or below
    // that is left alone.
    if (!novos.isEmpty()) {
        if (RzSplitter1->Percentual() > 60)
            RzSplitter1->DefinePercentual(60);
        btnVisualizar->show();
    }
}

void JanelaExportacao::ComparaComAnterior()
{
    // Also covers a call before the first run, when there is no record yet.
    if (!m_registro || !m_registro->comparacao)
        return;
    ComparacaoJanela janela(*m_registro->comparacao, this);
    janela.exec();
}
