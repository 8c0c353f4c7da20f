// The LICITACON checker: every file of the folder read once, line by line, against its
// writer's field table (RegrasArquivosLicitacon.h): header and its count, CR LF, bytes, number
// of fields, field kinds, documents, dates; meanwhile the cross-file rules gather the keys
// of tenders, contracts, commissions and persons, resolved once every file is read.
#include "texto/CodificacaoAnsi.h"
#include "banco/funcoes.h"
#include "verificacao/RegrasArquivosLicitacon.h"
#include "verificacao/Comum.h"
#include "verificacao/LeitorLinhas.h"
#include "verificacao/Regras.h"
#include "verificacao/ValidaCampos.h"

#include <QSet>

namespace verificacao {

namespace {
using licitacon::TipoCampoLC;

// Checks a folder of "|"-separated files and returns the findings with the counts of files and
// records read. executa walks the table of known files and hands each to verificaArquivo, which
// reads the header first, because its period end and line count are what the records are measured
// against. verificaRegistro splits a line into m_registro, checks it and passes it to
// m_cruzamentos. Those cross-file rules are resolved after the last file, since a key may refer to
// a file read later. The first header and the cross-file data last the whole run, the distinct
// keys one file.
constexpr int kCamposCabecalho = 6;

// The fields of a line split at "|"; the record's fields as the cross-file rules read them.
class RegistroLC : public CamposRegistro {
public:
    // Splits `linha`; the last field of a record ended by "|" is the empty text after it,
    // which is not a field.
    void define(QByteArrayView linha, bool comSeparadorFinal)
    {
        // The fields are views into `linha`, not copies, so they hold just as long as the line's
        // bytes do, and the next define replaces them.
        m_campos.clear();
        qsizetype inicio = 0;
        for (qsizetype i = 0; i < linha.size(); ++i)
            if (linha[i] == '|') {
                m_campos.append(linha.sliced(inicio, i - inicio));
                inicio = i + 1;
            }
        // With a closing separator, "a|b|" leaves inicio at 4, the size, and gives two fields;
        // without one the same text gives three, the last of them empty. An unterminated "a|b"
        // keeps its "b" either way, so quantos alone doesn't tell whether the closing "|" was
        // there.
        if (!comSeparadorFinal || inicio < linha.size())
            m_campos.append(linha.sliced(inicio));
    }
    int quantos() const { return int(m_campos.size()); }
    // There is no answer for a missing field: `i` must be below quantos(), which is why the
    // callers compare the number of fields before reading any.
    QByteArrayView campo(int i) const override { return m_campos.at(i); }

private:
    QList<QByteArrayView> m_campos;
};

// An amount is an optional "-", at least one digit, a comma and exactly two digits, with no
// thousands separator. Empty text fails here; problemaCampo lets an empty amount pass before
// asking.
bool valorValido(QByteArrayView v)
{
    if (v.startsWith('-'))
        v = v.sliced(1);
    const qsizetype virgula = v.indexOf(',');
    // In "1234,50" the comma is at 4 and the size is 7, so 4 == 7 - 3 holds. ",50" fails because
    // the comma is at 0, "1,5" because 1 is not 0, and "1.234,50" because of the point among the
    // digits.
    return virgula > 0 && virgula == v.size() - 3 && SoDigitos(v.first(virgula)) && SoDigitos(v.sliced(virgula + 1));
}

QString nomeCampo(const licitacon::LayoutLicitacon &l, int i)
{
    // An entry with an empty name is cited by its position alone. Positions are shown from 1,
    // while `i` counts from 0.
    const char *nome = l.campos.at(i).nome;
    return *nome ? QStringLiteral("O campo %1 (%2)").arg(i + 1).arg(QString::fromLatin1(nome))
                 : QStringLiteral("O campo %1").arg(i + 1);
}

// What is wrong with a field's value by its kind; empty when nothing. `anterior` is the
// field before it (a document's type).
QString problemaCampo(const licitacon::CampoLC &c, QByteArrayView v, QByteArrayView anterior, const char *&regra)
{
    // `regra` is written even when the value is fine, so it means something only when the returned
    // text is not empty.
    regra = "numerico";
    switch (c.tipo) {
    case TipoCampoLC::Texto:
    case TipoCampoLC::Codigo:
        return {};
    case TipoCampoLC::Numero:
        return v.isEmpty() || SoDigitos(v) ? QString() : QStringLiteral("deveria ter só dígitos");
    // Unlike a Numero, this kind may not be empty: the size must be c.n, and SoDigitos refuses an
    // empty value.
    case TipoCampoLC::Digitos:
        return v.size() == c.n && SoDigitos(v) ? QString() : QStringLiteral("deveria ter %1 dígitos").arg(c.n);
    case TipoCampoLC::Valor:
        return v.isEmpty() || valorValido(v) ? QString() : QStringLiteral("deveria ser um valor como 1234,50");
    case TipoCampoLC::Data:
        // DataBarras also takes a time after the date, so "31/01/2024 10:20:30" passes here, while
        // the header's start date is held to ten characters.
        regra = "data";
        return v.isEmpty() || DataBarras(v) ? QString() : QStringLiteral("não é uma data dd/mm/aaaa");
    case TipoCampoLC::TipoDocumento:
        regra = "constante";
        return v.isEmpty() || v == "J" || v == "F" || v == "E" || v == "P"
                   ? QString()
                   : QStringLiteral("deveria ser J, F, E ou P");
    // The type just before decides the check: "J" asks for a CNPJ and "F" for a CPF, and an empty
    // number fails both. After another type the number is not checked, so the layout must keep the
    // type immediately ahead of its document.
    case TipoCampoLC::Documento:
        regra = "cpf-cnpj";
        if (anterior == "J" && !CnpjValido(v))
            return QStringLiteral("deveria ser um CNPJ válido, 14 dígitos");
        if (anterior == "F" && !CpfValido(v))
            return QStringLiteral("deveria ser um CPF válido, 11 dígitos");
        return {};
    case TipoCampoLC::Constante:
        regra = "constante";
        return v == c.valor ? QString() : QStringLiteral("deveria ser \"%1\"").arg(QString::fromLatin1(c.valor));
    case TipoCampoLC::Vazio:
        regra = "constante";
        return v.isEmpty() ? QString() : QStringLiteral("deveria estar vazio");
    }
    return {};
}

// One object serves one run: findings, first header and cross-file data accumulate in its members,
// and nothing resets them for a second executa.
class VerificadorLicitacon {
public:
    VerificadorLicitacon(const QString &pasta, const OpcoesVerificacao &opcoes)
        : m_pasta(pasta), m_opcoes(opcoes), m_coletor(m_resultado, opcoes.limitePorRegra),
          m_cruzamentos(ReferenciasLicitacon(), '|')
    {
    }
    ResultadoVerificacao executa();

private:
    struct Cabecalho {
        qint64 contagem = -1; // the lines the header says the file holds; -1 when unreadable
        int fim = 0;          // the period's last day, yyyymmdd; 0 when unreadable
    };
    void verificaArquivo(const ArquivoLicitaconLido &a, const QString &nome);
    Cabecalho verificaCabecalho(const ArquivoLicitaconLido &a, const QString &nome, QByteArrayView linha);
    void verificaRegistro(const ArquivoLicitaconLido &a, const QString &nome, qint64 n, QByteArrayView linha,
                          LeitorLinhas::Fim fim, const Cabecalho &cabecalho, const QList<std::pair<int, const DataLicitacon *>> &datas);
    // The tables and the folder may differ in the case of a name. The lookup goes through upper
    // case and gives the name as it is spelled on disk, which is needed to open the file; a name
    // not in the folder comes back as it was given.
    QString nomeNaPasta(const QString &arquivo) const { return m_arquivos.value(arquivo.toUpper(), arquivo); }

    QString m_pasta;
    OpcoesVerificacao m_opcoes;
    ResultadoVerificacao m_resultado;
    // Built over m_resultado, which must stay declared before it, because members are initialized
    // in the order of their declaration.
    Coletor m_coletor;
    Cruzamentos m_cruzamentos;
    // Upper-case name to the name as found in the folder; taken again before each file when the
    // check runs alongside the writing.
    QHash<QString, QString> m_arquivos;
    QByteArray m_primeiroCabecalho; // without its count
    QString m_arquivoPrimeiroCabecalho;
    QSet<QByteArray> m_chaves;      // the distinct keys of a file counted by key
    // Reused for each record. Its fields point into the line being read, so nothing may keep them
    // past that line.
    RegistroLC m_registro;
};

// Files are checked in the order of the table, not of the folder. A cancellation is noticed
// between files and returns what was found so far, marked as interrupted, with the cross-file
// rules left unresolved: half the keys would give false findings.
ResultadoVerificacao VerificadorLicitacon::executa()
{
    m_arquivos = ArquivosDaPasta(m_pasta);
    QList<const ArquivoLicitaconLido *> presentes;
    // When the files are still being written their absence now proves nothing, so each file of the
    // table is kept and its presence is decided after the wait.
    for (const ArquivoLicitaconLido &a : ArquivosLicitaconLidos())
        if (m_opcoes.aguarda || m_arquivos.contains(a.nome().toUpper()))
            presentes.append(&a);
    if (presentes.isEmpty())
        m_coletor.adiciona(NovoAchado("remessa-vazia", QString(), 0, QString(),
                                      QStringLiteral("A pasta %1 não tem nenhum arquivo do LICITACON.").arg(m_pasta)));
    int verificados = 0;
    for (int i = 0; i < presentes.size(); ++i) {
        if (m_opcoes.cancelado && m_opcoes.cancelado()) {
            m_resultado.interrompida = true;
            return m_resultado;
        }
        if (m_opcoes.aguarda) {
            // Alongside the run: the file once complete, the folder as it then is.
            m_opcoes.aguarda(presentes.at(i)->nome());
            // Asked again because the cancellation may have come during the wait.
            if (m_opcoes.cancelado && m_opcoes.cancelado()) {
                m_resultado.interrompida = true;
                return m_resultado;
            }
            m_arquivos = ArquivosDaPasta(m_pasta);
            if (!m_arquivos.contains(presentes.at(i)->nome().toUpper()))
                continue;
        }
        const QString nome = nomeNaPasta(presentes.at(i)->nome());
        if (m_opcoes.progresso)
            m_opcoes.progresso(nome, i + 1, int(presentes.size()));
        ++verificados;
        verificaArquivo(*presentes.at(i), nome);
    }
    // With a wait the list above is built from the table and says nothing of the folder; whether
    // any file turned up is known only here.
    if (m_opcoes.aguarda && !verificados)
        m_coletor.adiciona(NovoAchado("remessa-vazia", QString(), 0, QString(),
                                      QStringLiteral("A pasta %1 não tem nenhum arquivo do LICITACON.").arg(m_pasta)));
    // The rules name files as the tables do; the function turns those names into the ones on disk
    // for the findings.
    m_cruzamentos.resolve(m_coletor, [this](const QString &a) { return nomeNaPasta(a); });
    m_coletor.fecha();
    return m_resultado;
}

// Checks each header field on its own, so one bad value doesn't hide the next, and returns the two
// values the records need. Whatever could not be read keeps its default, which switches off the
// check that depends on it.
VerificadorLicitacon::Cabecalho VerificadorLicitacon::verificaCabecalho(const ArquivoLicitaconLido &a,
                                                                        const QString &nome, QByteArrayView linha)
{
    const auto achado = [&](const QString &texto) {
        m_coletor.adiciona(NovoAchado("cabecalho", nome, 1, QString(), texto, a.origem));
    };
    Cabecalho c;
    RegistroLC campos;
    campos.define(linha, false);
    // Past this point the six fields exist and can be read by index. A header of another shape
    // returns here and so doesn't become the one the other files are compared with.
    if (campos.quantos() != kCamposCabecalho) {
        achado(QStringLiteral("O cabeçalho tem %1 campos separados por \"|\"; o leiaute pede %2 (CNPJ, início, fim, "
                              "data da geração, nome e contagem de linhas).")
                   .arg(campos.quantos())
                   .arg(kCamposCabecalho));
        return c;
    }
    if (!CnpjValido(campos.campo(0)))
        achado(QStringLiteral("O CNPJ do cabeçalho, %1, não é um CNPJ válido.").arg(Trecho(campos.campo(0))));
    const int inicio = DataBarras(campos.campo(1));
    const int final = DataBarras(campos.campo(2));
    const int geracao = DataBarras(campos.campo(3));
    // Dates are yyyymmdd numbers, so 20240101 % 10000 is 101, the first of January of whatever
    // year. The size test refuses a time after the date, which DataBarras would accept.
    if (!inicio || campos.campo(1).size() != 10 || inicio % 10000 != 101)
        achado(QStringLiteral("A data inicial do cabeçalho, %1, não é 1º de janeiro de um ano.").arg(Trecho(campos.campo(1))));
    // The order is compared only when the start is readable; otherwise one bad start date would be
    // reported again as a bad end and a bad generation date.
    if (!final || (inicio && final < inicio))
        achado(QStringLiteral("A data final do cabeçalho, %1, não é uma data a partir do início do exercício.")
                   .arg(Trecho(campos.campo(2))));
    if (!geracao || (inicio && geracao < inicio))
        achado(QStringLiteral("A data da geração no cabeçalho, %1, não é uma data a partir do início do exercício.")
                   .arg(Trecho(campos.campo(3))));
    if (campos.campo(4).trimmed().isEmpty())
        achado(QStringLiteral("O nome no cabeçalho está em branco."));
    // At most 17 digits are converted, which fits in 64 bits. An empty or longer count leaves
    // contagem at -1, and verificaArquivo then compares nothing.
    if (SoDigitos(campos.campo(5)) && campos.campo(5).size() < 18)
        c.contagem = campos.campo(5).toByteArray().toLongLong();
    else
        achado(QStringLiteral("A contagem de linhas do cabeçalho, %1, não é um número.").arg(Trecho(campos.campo(5))));
    c.fim = final;

    // The count differs from file to file, so the text after the last "|" is cut before comparing:
    // "...|NOME|120" and "...|NOME|85" both become "...|NOME|". The five separators left in it
    // also mean the result is not empty, so an empty m_primeiroCabecalho safely stands for "none
    // yet".
    const QByteArray semContagem = linha.first(linha.lastIndexOf('|') + 1).toByteArray();
    if (m_primeiroCabecalho.isEmpty()) {
        m_primeiroCabecalho = semContagem;
        m_arquivoPrimeiroCabecalho = nome;
    } else if (semContagem != m_primeiroCabecalho) {
        m_coletor.adiciona(NovoAchado("cabecalho-divergente", nome, 1, QString(),
                                      QStringLiteral("O cabeçalho difere do de %1: os arquivos são de entidades ou "
                                                     "períodos diferentes.")
                                          .arg(m_arquivoPrimeiroCabecalho)));
    }
    return c;
}

// Reads one file from its header to its last line. The file is counted before it is opened, so an
// empty or unreadable one still counts in `arquivos`.
void VerificadorLicitacon::verificaArquivo(const ArquivoLicitaconLido &a, const QString &nome)
{
    ++m_resultado.arquivos;
    m_chaves.clear();
    QList<std::pair<int, const DataLicitacon *>> datas;
    // The date rules of this file are tied to field positions once here, instead of looking names
    // up again for each record.
    for (const DataLicitacon &d : DatasLicitacon())
        if (a.nome().compare(QLatin1String(d.arquivo), Qt::CaseInsensitive) == 0)
            datas.append({a.indice(d.campo), &d});
    try {
        LeitorLinhas leitor(m_pasta + QLatin1Char('/') + nome);
        QByteArrayView linha;
        LeitorLinhas::Fim fim;
        if (!leitor.proxima(linha, fim)) {
            m_coletor.adiciona(NovoAchado("arquivo-vazio", nome, 0, QString(),
                                          QStringLiteral("O arquivo está vazio: falta o cabeçalho."), a.origem));
            return;
        }
        // A header line too long to be read leaves these defaults, -1 and 0, so neither the count
        // nor the period is checked, while the records still are.
        Cabecalho cabecalho;
        if (leitor.longa()) {
            AchadoLinhaLonga(m_coletor, nome, leitor, a.origem);
        } else {
            VerificaBytes(m_coletor, nome, 1, linha, [] { return QString(); }, a.origem);
            if (fim != LeitorLinhas::Fim::CrLf)
                m_coletor.adiciona(NovoAchado("fim-de-linha", nome, 1, QString(),
                                              QStringLiteral("O cabeçalho não termina com CR LF."), a.origem));
            cabecalho = verificaCabecalho(a, nome, linha);
        }
        // Must come before the first record: registro receives just a line number and fields, and
        // takes its file from this call.
        m_cruzamentos.iniciaArquivo(a.nome(), [&a](const char *c) { return a.indice(c); });
        qint64 registros = 0;
        while (leitor.proxima(linha, fim)) {
            // A line too long to be checked is still a line of the file, so it counts as a record.
            ++registros;
            if (leitor.longa())
                AchadoLinhaLonga(m_coletor, nome, leitor, a.origem);
            else
                verificaRegistro(a, nome, leitor.numero(), linha, fim, cabecalho, datas);
        }
        m_resultado.registros += registros;
        // The header counts itself, hence the 1: 120 records ask for 121. In a file counted by
        // key, 120 records with 100 distinct keys ask for 101; a line that is too long or has the
        // wrong number of fields adds no key.
        const qint64 contados = (a.contagemPorChave ? m_chaves.size() : registros) + 1;
        if (cabecalho.contagem >= 0 && cabecalho.contagem != contados)
            m_coletor.adiciona(NovoAchado("contagem", nome, 1, QString(),
                                          a.contagemPorChave
                                              ? QStringLiteral("O cabeçalho conta %1 linhas; o arquivo tem %2 chaves "
                                                               "distintas mais o cabeçalho.")
                                                    .arg(cabecalho.contagem)
                                                    .arg(contados - 1)
                                              : QStringLiteral("O cabeçalho conta %1 linhas; o arquivo tem %2.")
                                                    .arg(cabecalho.contagem)
                                                    .arg(contados),
                                          a.origem));
    } catch (const ErroArquivo &e) {
        // A read error ends this file with one finding and the run goes on with the next. Findings
        // already made stay, but its records are not added to the total.
        m_coletor.adiciona(NovoAchado("arquivo-ilegivel", nome, 0, QString(), QString::fromStdString(e.what())));
    }
}

void VerificadorLicitacon::verificaRegistro(const ArquivoLicitaconLido &a, const QString &nome, qint64 n,
                                            QByteArrayView linha, LeitorLinhas::Fim fim, const Cabecalho &cabecalho,
                                            const QList<std::pair<int, const DataLicitacon *>> &datas)
{
    const licitacon::LayoutLicitacon &l = *a.layout;
    const bool comSeparador = l.fim == licitacon::FimRegistro::ComSeparador;
    m_registro.define(linha, comSeparador);
    const qsizetype separadores = linha.count('|');
    // For three fields, "a|b|c|" has three separators and "a|b|c" has two.
    const qsizetype esperados = comSeparador ? l.campos.size() : l.campos.size() - 1;
    // The count is not enough for a record that closes with "|": "a|b||c" has three as well, but
    // text after the last one.
    const bool camposCertos = separadores == esperados && (!comSeparador || linha.endsWith('|'));
    // Called when a finding needs it, so a clean record doesn't pay for the conversion. With the
    // wrong number of fields the key's positions may not exist, and the key is left empty.
    const auto chave = [&]() {
        if (!camposCertos)
            return QString();
        QStringList partes;
        for (int i : a.chave)
            partes.append(DeAnsi(m_registro.campo(i).toByteArray()).trimmed());
        return partes.join(QLatin1Char('/'));
    };
    // The byte and line-end checks don't depend on the fields, so they run before the record can
    // be turned away for its number of fields.
    VerificaBytes(m_coletor, nome, n, linha, chave, a.origem);
    if (fim == LeitorLinhas::Fim::Lf)
        m_coletor.adiciona(NovoAchado("fim-de-linha", nome, n, chave(), QStringLiteral("A linha termina com LF sem CR."),
                                      a.origem));
    else if (fim == LeitorLinhas::Fim::Nenhum)
        m_coletor.adiciona(NovoAchado("fim-de-linha", nome, n, chave(),
                                      QStringLiteral("A última linha não termina com CR LF."), a.origem));
    if (!camposCertos) {
        const qsizetype campos = comSeparador ? separadores : separadores + 1;
        m_coletor.adiciona(NovoAchado("campos", nome, n, QString(),
                                      QStringLiteral("O registro tem %1 campos; o leiaute pede %2%3.")
                                          .arg(campos)
                                          .arg(l.campos.size())
                                          .arg(campos < l.campos.size()
                                                   ? QStringLiteral(" (uma quebra de linha num valor parte o registro "
                                                                    "em dois)")
                                                   : QStringLiteral(" (um valor contém \"|\")")),
                                      a.origem));
        // With fields missing or extra, each later value may sit in another field's place, so the
        // kinds, dates and keys of this record are left alone.
        return;
    }
    for (int i = 0; i < l.campos.size(); ++i) {
        const char *regra = nullptr;
        const QString problema =
            problemaCampo(l.campos.at(i), m_registro.campo(i), i > 0 ? m_registro.campo(i - 1) : QByteArrayView(), regra);
        if (!problema.isEmpty())
            m_coletor.adiciona(NovoAchado(regra, nome, n, chave(),
                                          QStringLiteral("%1 %2: %3.").arg(nomeCampo(l, i), problema,
                                                                           Trecho(m_registro.campo(i))),
                                          a.origem));
    }
    for (const auto &[i, d] : datas) {
        const int data = DataBarras(m_registro.campo(i));
        // An empty or unreadable date gives 0 and is skipped, as is an unreadable period end. The
        // yyyymmdd numbers compare as dates: 20240701 is past 20240630. A date before the period
        // passes.
        if (data && cabecalho.fim && data > cabecalho.fim)
            m_coletor.adiciona(NovoAchado("data-periodo", nome, n, chave(),
                                          QStringLiteral("%1, %2, é posterior ao fim do período, %3.")
                                              .arg(QString::fromUtf8(d->descricao), TextoData(data),
                                                   TextoData(cabecalho.fim)),
                                          a.origem));
    }
    if (a.contagemPorChave) {
        QByteArray k;
        // Each part is closed with "|", which no field can contain, so "1","23" and "12","3" stay
        // different: "1|23|" and "12|3|". The raw bytes are used, without the trimming done for
        // the key shown in findings.
        for (int i : a.chave)
            k += m_registro.campo(i).toByteArray() + '|';
        m_chaves.insert(k);
    }
    // A record with a wrong value still takes part in the cross-file rules; one with the wrong
    // number of fields has already returned.
    m_cruzamentos.registro(n, m_registro);
}
} // namespace

ResultadoVerificacao VerificaLicitacon(const QString &pasta, const OpcoesVerificacao &opcoes)
{
    VerificadorLicitacon v(pasta, opcoes);
    return v.executa();
}

} // namespace verificacao
