// The export windows and the history of deliveries: after a run, the changes its delivery
// made to periods already delivered, as warnings of the log panel, and the comparison's
// window.
#include "ComparacaoJanela.h"
#include "JanelaExportacao.h"
#include "PainelLogErros.h"
#include "historico/RegistroEntrega.h"
#include "verificacao/Verificacao.h"

#include <QAction>
#include <QStandardItemModel>

void JanelaExportacao::MostraMudancas(const historico::RegistroExecucao &r)
{
    m_registro = std::make_shared<const historico::RegistroExecucao>(r);
    acaoComparar->setEnabled(r.comparacao.has_value());
    const QString aviso = verificacao::TextoSeveridade(verificacao::Severidade::Aviso);
    int seq = pnlLog->cdsXML_Erros->rowCount();
    if (!r.erro.isEmpty()) {
        pnlLog->AdicionaErro(++seq, aviso, QStringLiteral("Histórico de entregas"), QString(),
                             QStringLiteral("A entrega não foi registrada no histórico: %1").arg(r.erro),
                             QStringLiteral("Verifique se a pasta do exercício aceita gravação."));
    } else if (r.comparacao) {
        for (const historico::DiferencaRegistro &d : r.comparacao->diferencas)
            pnlLog->AdicionaErro(++seq, aviso, d.arquivo, d.chave, historico::TextoDiferenca(d, *r.comparacao),
                                 QStringLiteral("Confira a mudança: o tribunal recebe de novo o período já entregue "
                                                "(clique com o botão direito: Comparar com a entrega anterior)."));
    }
    if (seq > 0 && RzSplitter1->Percentual() > 60)
        RzSplitter1->DefinePercentual(60);
}

void JanelaExportacao::ComparaComAnterior()
{
    if (!m_registro || !m_registro->comparacao)
        return;
    ComparacaoJanela janela(*m_registro->comparacao, this);
    janela.exec();
}
