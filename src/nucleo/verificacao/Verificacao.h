#pragma once
// The checker of the court's files and of the database's relationships: what the export
// windows and radiv-cli call.
//
// After a run (or on any folder of court files):
//
//     verificacao::ResultadoVerificacao r =
//         verificacao::VerificaPasta(verificacao::Familia::Siapc, pasta);
//     for (const verificacao::Achado &a : r.achados) ...   // the error-log panel's rows
//     r.arquivosComErro                                     // "Dados incorretos no arquivo"
//     r.temErros()                                          // radiv-cli: exit code 5
//
// It reads every file of the family it finds in the folder (names without regard to
// letter case), streaming, line by line: nothing of a file is held in memory but the
// values the cross-file rules compare (codes, keys, sums per commitment). It never writes.
// The rules are in Regras.h; the files as it reads them in RegrasArquivosSiapc.h and
// RegrasArquivosLicitacon.h. It runs on the calling thread and touches no global: a window may
// run it on its worker thread after the run.
//
// Before a run, the relationship gaps of the database (read on the run's own connection):
//
//     QList<verificacao::Achado> lacunas =
//         verificacao::LacunasRelacionamento(conexao, verificacao::Familia::Siapc, {1});
#include "verificacao/Achado.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace fb {
class Conexao;
}

namespace verificacao {

struct ParteSiapc;

struct OpcoesVerificacao {
    // Findings listed per file and rule; the rest are counted and summed up in one more
    // finding. 0: no limit.
    int limitePorRegra = 200;
    // Asked between files and every so many records: true stops the check (the result so
    // far comes back with `interrompida`).
    std::function<bool()> cancelado;
    // The accounting rules of the SIAPC files (RegrasContabeis.h); false checks the files
    // without them (bench/verificacao measures what they cost).
    bool regrasContabeis = true;
    // Before each file: its name, its number (1-based) and how many files there are.
    std::function<void(const QString &arquivo, int numero, int total)> progresso;
    // The check run alongside the export (VerificacaoNaExecucao): asked before each court
    // file, in the checker's order, it returns once that file is complete or will not be
    // written; the folder is then listed anew. Unset: the folder as it is now.
    std::function<void(const QString &arquivo)> aguarda;
    // Alongside the run: a SIAPC file's check already made from its bytes as the run wrote
    // them, asked once `aguarda` returns; null: the file is read from the folder.
    std::function<std::shared_ptr<ParteSiapc>(const QString &arquivo)> parte;
};

// Checks the folder's files of the family. A folder that cannot be read throws ErroArquivo;
// a file that cannot be read is a finding ("arquivo-ilegivel").
ResultadoVerificacao VerificaPasta(Familia familia, const QString &pasta, const OpcoesVerificacao &opcoes = {});

// The check of a run's folder while the run writes it: a thread of its own reads each court
// file once the run says it is complete, in the order VerificaPasta reads them, so the
// findings are those VerificaPasta would give on the finished folder.
//
//     VerificacaoNaExecucao v(Familia::Siapc, pasta, nomesDaExecucao);
//     ... v.Concluido(nome) as each file's row completes ...
//     ResultadoVerificacao r = v.Resultado();   // once every file is written
//
// Destroyed before Resultado (a run cancelled or failed), it stops the check and waits for it.
class VerificacaoNaExecucao {
public:
    // `escritos`: the files the run writes (any letter case); the check does not wait for others.
    VerificacaoNaExecucao(Familia familia, const QString &pasta, const QStringList &escritos,
                          OpcoesVerificacao opcoes = {});
    ~VerificacaoNaExecucao();
    VerificacaoNaExecucao(const VerificacaoNaExecucao &) = delete;
    VerificacaoNaExecucao &operator=(const VerificacaoNaExecucao &) = delete;
    // The file `arquivo` is on disk, complete (from any thread).
    void Concluido(const QString &arquivo);
    // Every file written: the rest checked, the cross-file rules resolved. Throws what
    // VerificaPasta throws. Called once.
    ResultadoVerificacao Resultado();

private:
    struct Estado;
    std::shared_ptr<Estado> m_estado;
};

// The relationships the writers need and the database lacks, as warnings naming the window
// of this program that fills them in: for SIAPC the budget units without the court's code
// (TABUNIDADE.CODTCE: their payments are left out of PAGAMENT) and the revenue allocations
// without the court's revenue type (RECDIS.TIPO_TCE); for LICITACON the document models in
// use without a classification (MODELO_RTF.CLASSIFICACAO_TCE) and the materials of tender
// items without the court's unit of measure (CADEST.UNIDTCE). `empresas` restricts the
// SIAPC ones to the entities of the run (empty: all). Database errors pass on (fb::ErroBanco).
QList<Achado> LacunasRelacionamento(fb::Conexao &conexao, Familia familia, const QList<qint64> &empresas = {});

// ---- Presenting the findings.

// "erro" or "aviso".
QString TextoSeveridade(Severidade s);
// The rule's title ("Largura do registro"), for the panel's TIPO column.
QString TituloRegra(const QString &regra);
// One line: "EMPENHO.txt:17: erro: <texto> [chave 0002026000010] Correção: <solução>".
// A finding without a line number gives "EMPENHO.txt: ..."; one without a file starts with
// the severity.
QString LinhaAchado(const Achado &a);
// "23 arquivos verificados (1.234 registros): 2 erros, 1 aviso." (counts beyond the listing
// limit included).
QString ResumoVerificacao(const ResultadoVerificacao &r);
// The findings as CSV for a spreadsheet: UTF-8 with a BOM, ";" between fields, CR LF,
// a header row (SEQ;SEVERIDADE;REGRA;ARQUIVO;LINHA;CHAVE;ERRO;SOLUCAO).
QByteArray CsvAchados(const QList<Achado> &achados);
// Why `saida` (the CSV of the findings, a workbook) must not be written: it is a file of the
// family that the check of `pasta` reads (the same device and inode, so a link, a second
// mount or another letter case count), or, not there yet, it would be one (a court name in
// that folder). Empty when it may be written.
QString SaidaSobreArquivoLido(Familia familia, const QString &pasta, const QString &saida);
// Writes CsvAchados to a file; throws ErroArquivo.
void GravaCsvAchados(const QString &caminho, const QList<Achado> &achados);

} // namespace verificacao
