/*
 * Settles the program's installation folder at start and remembers or forgets it afterwards.
 * ResolveInstalacaoJanelas finds the folder, or has the user choose it, and notes in
 * InicioInstalacao how it was come by; IniciaNaInstalacao then opens the program and acts on that
 * note. The folder itself is not in the struct: it travels in the program-wide setting read by
 * PastaPrograma, so the two calls belong in that order.
 */
#include "EscolhaInstalacao.h"

#include "Aplicacao.h"
#include "Encerramento.h"
#include "Principal.h"
#include "UOpenDiretorio.h"
#include "texto/Mensagens.h"
#include "texto/configuracao.h"

#include <QDir>

InicioInstalacao ResolveInstalacaoJanelas(const QStringList &argumentos)
{
    InicioInstalacao r;
    r.argumentos = AplicaInstalacao(argumentos, &r.erro);
    if (!r.erro.isEmpty())
        return r;
    // Read before AvisoSemInstalacao: a folder defined by now was given on purpose, while one that
    // shows up as defined after that call is the remembered one.
    const bool dada = PastaProgramaDefinida();
    r.erro = AvisoSemInstalacao();
    // A folder given on purpose that holds no installation is told of, never replaced.
    if (r.erro.isEmpty() || dada) {
        r.lembrada = r.erro.isEmpty() && !dada && PastaProgramaDefinida();
        return r;
    }
    r.erro.clear();
    r.perguntada = !PerguntaInstalacao().isEmpty();
    r.desistiu = !r.perguntada;
    return r;
}

QString PerguntaInstalacao()
{
    TfrmOpenDiretorio escolha;
    escolha.setWindowTitle(QStringLiteral("Selecione a Pasta da Instalação"));
    escolha.DefineInstrucao(QStringLiteral(
        "Não foi encontrada a instalação do ZELT que o RAD-IV deve usar.\n"
        "Selecione a pasta da instalação (a que contém o arquivo Zelt.ini) e clique em \"Selecionar\". "
        "Ela será lembrada nas próximas vezes."));
    // An empty answer accepts the folder; other text is the reason for the refusal.
    escolha.RecusaPasta = [](const QString &pasta) {
        if (EhPastaInstalacao(pasta))
            return QString();
        return QStringLiteral("Não há Zelt.ini em %1: a pasta não é a de uma instalação.\n"
                              "Selecione a pasta que contém o arquivo Zelt.ini.")
            .arg(QDir::toNativeSeparators(pasta));
    };
    qCInfo(lcRadiv, "pedindo a pasta da instalação");
    escolha.exec();
    const QString pasta = escolha.DiretorioSelecionado;
    if (pasta.isEmpty())
        return QString();
    DefinePastaPrograma(QDir(pasta).absolutePath());
    return PastaPrograma();
}

TFrmPrincipalRS *IniciaNaInstalacao(const InicioInstalacao &inicio)
{
    TFrmPrincipalRS *janela = IniciaPrograma(inicio.argumentos);
    if (janela && inicio.perguntada)
        LembraInstalacao(PastaPrograma());
    // A start that ended because the program was asked to close proves nothing against the folder,
    // so the remembered one is then kept.
    if (!janela && inicio.lembrada && !Encerramento::pedido()) {
        EsqueceInstalacao();
        MostraMensagem(QStringLiteral("RAD-IV"),
                       QStringLiteral("A instalação de %1, usada da última vez, não abriu. Na próxima vez que o "
                                      "RAD-IV for aberto, ele pedirá a pasta da instalação.")
                           .arg(QDir::toNativeSeparators(QDir::cleanPath(PastaPrograma()))),
                       IconeMensagem::Informacao);
    }
    return janela;
}
