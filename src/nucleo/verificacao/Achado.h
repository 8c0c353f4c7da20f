#pragma once
// What the checker of the court's files says: one finding per problem, with the rule that
// found it, where it is (file, line, the record's key), what is wrong and how to correct it
// in the accounting data or in a relationship window of this program. The export windows
// show the findings in their error-log panel (SEQ, TIPO, CHAVE, ERRO, SOLUÇÃO), radiv-cli
// prints them one per line. Texts are in Portuguese.
#include <QList>
#include <QString>
#include <QStringList>

namespace verificacao {

// Error: the court's program would refuse the file. Warning: the data look inconsistent.
enum class Severidade { Erro, Aviso };

// Which court files: the SIAPC ("PAD") files of a bimester or the LICITACON files.
enum class Familia { Siapc, Licitacon };

struct Achado {
    Severidade severidade = Severidade::Erro;
    QString regra;    // the rule's id (Regras.h), e.g. "largura", "empenho-inexistente"
    QString arquivo;  // the file's name as found in the folder; for a database gap, the files it affects
    qint64 linha = 0; // 1-based line in the file; 0 for the file as a whole or the database
    QString chave;    // the key of the record (commitment, tender, code ...); may be empty
    QString texto;    // what is wrong
    QString solucao;  // how to correct it
};

struct ResultadoVerificacao {
    QList<Achado> achados;       // each file's in line order, then the cross-file ones
    qint64 erros = 0;            // every error found, those beyond the listing limit too
    qint64 avisos = 0;           // likewise for warnings
    int arquivos = 0;            // files read
    qint64 registros = 0;        // detail records read
    QStringList arquivosComErro; // files with at least one error ("Dados incorretos no arquivo")
    bool interrompida = false;   // stopped by the caller (OpcoesVerificacao::cancelado)
    bool temErros() const { return erros > 0; }
};

} // namespace verificacao
