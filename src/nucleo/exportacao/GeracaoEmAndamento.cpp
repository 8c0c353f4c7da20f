#include "exportacao/GeracaoEmAndamento.h"

#include <mutex>

namespace {
// Held by a save for its whole commit, and by a run only to count itself in or out: a
// run never starts between a save's check and its commit.
std::mutex g_trava;
int g_geracoes = 0;

const QString &textoRecusa()
{
    static const QString t = QStringLiteral(
        "Há uma geração de arquivos do TCE em andamento neste programa. Para que os arquivos mostrem "
        "um só momento do banco de dados, as alterações não são gravadas durante a geração.\n"
        "As alterações não foram gravadas e continuam na tela: grave-as novamente quando a geração terminar.");
    return t;
}
} // namespace

GeracaoEmAndamento::GeracaoEmAndamento()
{
    const std::lock_guard<std::mutex> trava(g_trava);
    ++g_geracoes;
}

GeracaoEmAndamento::~GeracaoEmAndamento()
{
    const std::lock_guard<std::mutex> trava(g_trava);
    --g_geracoes;
}

GravacaoDuranteGeracao::GravacaoDuranteGeracao() : std::runtime_error(textoRecusa().toStdString()) {}

QString GravacaoDuranteGeracao::mensagem() const
{
    return textoRecusa();
}

void GravaForaDeGeracao(const std::function<void()> &grava)
{
    const std::lock_guard<std::mutex> trava(g_trava);
    if (g_geracoes > 0)
        throw GravacaoDuranteGeracao();
    grava();
}

bool HaGeracaoEmAndamento()
{
    const std::lock_guard<std::mutex> trava(g_trava);
    return g_geracoes > 0;
}
