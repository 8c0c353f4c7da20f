// The SIAPC checker: every file of the folder read once, line by line, against its record
// (RegrasArquivosSiapc.h): header, trailer, line ends, bytes, width, field kinds, dates, documents;
// meanwhile the cross-file rules gather codes, keys and sums, resolved once every file is read.
#include "texto/CodificacaoAnsi.h"
#include "banco/funcoes.h"
#include "siapc/GeraArquivoTXT.h"
#include "verificacao/RegrasArquivosSiapc.h"
#include "verificacao/Comum.h"
#include "verificacao/LeitorLinhas.h"
#include "verificacao/Regras.h"
#include "verificacao/RegrasContabeis.h"
#include "verificacao/ValidaCampos.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <tuple>

namespace verificacao {

namespace {
constexpr int kLarguraCabecalho = 118;
constexpr int kLarguraFinalizador = 21;
constexpr qint64 kPassoCancelamento = 100000;

// A record's fields as the cross-file rules read them.
class RegistroLido : public CamposRegistro {
public:
    explicit RegistroLido(const ArquivoSiapcLido &a) : m_a(a) {}
    void define(QByteArrayView linha) { m_linha = linha; }
    QByteArrayView campo(int i) const override
    {
        const CampoLido &c = m_a.campos.at(i);
        return m_linha.sliced(c.inicio, c.largura);
    }

private:
    const ArquivoSiapcLido &m_a;
    QByteArrayView m_linha;
};

// What a header says, for the dates of the records.
struct Cabecalho {
    int ano = 0; // the fiscal year
    int fim = 0; // the period's last day, yyyymmdd
};

// An amount field with its sign field (a Valor followed by the Sinal of the same source),
// or a signed amount.
struct CampoValor {
    int valor = -1;
    int sinal = -1;
};

CampoValor campoValor(const ArquivoSiapcLido &a, const char *fonte)
{
    CampoValor v{a.indice(fonte), -1};
    for (int i = 0; i < a.campos.size(); ++i)
        if (a.campos.at(i).tipo == TipoCampo::Sinal && a.campos.at(i).fonte == fonte)
            v.sinal = i;
    return v;
}

// The amount in hundredths; false when it is not one.
bool leValor(const RegistroLido &r, const CampoValor &c, qint64 &centavos)
{
    QByteArrayView v = r.campo(c.valor);
    bool negativo = false;
    if (!v.isEmpty() && v.front() == '-') {
        negativo = true;
        v = v.sliced(1);
    }
    if (!SoDigitos(v) || v.size() > 17)
        return false;
    centavos = 0;
    for (const char d : v)
        centavos = centavos * 10 + (d - '0');
    if (c.sinal >= 0 && r.campo(c.sinal) == "-")
        negativo = true;
    if (negativo)
        centavos = -centavos;
    return true;
}

// The commitment key as a number, and its year; false when it is not 13 digits.
bool leChaveEmpenho(QByteArrayView v, quint64 &chave, int &ano)
{
    if (v.size() != 13 || !SoDigitos(v))
        return false;
    chave = 0;
    for (const char d : v)
        chave = chave * 10 + quint64(d - '0');
    ano = int(chave / 1000000 % 10000);
    return true;
}

QString nomeCampo(const ArquivoSiapcLido &a, int i)
{
    const CampoLido &c = a.campos.at(i);
    return QStringLiteral("O campo %1 (%2, posições %3 a %4)")
        .arg(i + 1)
        .arg(c.fonte.isEmpty() ? QStringLiteral("preenchimento") : QString::fromLatin1(c.fonte))
        .arg(c.inicio + 1)
        .arg(c.inicio + c.largura);
}

// Per commitment: the amounts of a file and of its limit file.
struct Soma {
    qint64 valor = 0;
    qint64 limite = 0;
    qint64 linha = 0; // first line of the file
    bool temValor = false;
    bool estouro = false; // a sum passed what 64 bits hold: not compared
};

class VerificadorSiapc {
public:
    VerificadorSiapc(const QString &pasta, const OpcoesVerificacao &opcoes)
        : m_pasta(pasta), m_opcoes(opcoes), m_coletor(m_resultado, opcoes.limitePorRegra),
          m_cruzamentos(ReferenciasSiapc(), '\0')
    {
    }
    ResultadoVerificacao executa();
    // One file's check apart (a part: VerificaArquivoSiapc), from `leitor`.
    void verificaSo(const ArquivoSiapcLido &a, const QString &nome, LeitorLinhas &leitor);
    // Adds a part, checked apart, as if its file had been read here now. Rele: the part
    // cannot stand for the file (its check took another fiscal year, or was stopped), which
    // is read from the folder instead; nothing was added. Refaz: a sum past 64 bits, whose
    // findings depend on the order of its terms: the folder is checked again without parts.
    enum class Juncao { Junta, Rele, Refaz };
    Juncao junta(VerificadorSiapc &parte);
    const QString &nomeParte() const { return m_nomeParte; }

private:
    // The rules of one file, resolved to its fields before its records.
    struct Leitura {
        const ArquivoSiapcLido *a = nullptr;
        QString nome;
        Cabecalho cabecalho;
        bool cabecalhoValido = false;
        QList<std::pair<int, const DataSiapc *>> datas;
        QList<std::pair<int, const DocumentoSiapc *>> documentos;
        QList<std::tuple<CampoValor, CampoValor, const ComparacaoSiapc *>> comparacoes;
        struct Equilibrio {
            const EquilibrioSiapc *e;
            int filtro;
            CampoValor debito, credito;
            qint64 somaDebito = 0, somaCredito = 0;
            bool estouro = false;
        };
        QList<Equilibrio> equilibrios;
        struct Limite {
            int indice; // in LimitesSiapc
            bool ehLimite;
            int chave;
            CampoValor valor;
            QList<int> identidade;
            // The sum of the record before's commitment (the records come grouped by it),
            // while its table has not grown.
            Soma *ultima = nullptr;
            quint64 ultimaChave = 0;
            qsizetype tamanho = -1;
        };
        QList<Limite> limites;
        int classificacao = -1; // CTA_DISP: the holding entity's classification (2: a chamber)
    };

    QString nomeNaPasta(const QString &arquivo) const
    {
        return m_arquivos.value(arquivo.toUpper(), arquivo);
    }
    void verificaArquivo(const ArquivoSiapcLido &a, const QString &nome, LeitorLinhas *dado = nullptr);
    void preparaLeitura(Leitura &l) const;
    bool verificaCabecalho(Leitura &l, QByteArrayView linha, LeitorLinhas::Fim fim);
    void verificaFinalizador(const Leitura &l, qint64 linha, QByteArrayView bytes, LeitorLinhas::Fim fim,
                             qint64 registros);
    void verificaRegistro(Leitura &l, qint64 n, QByteArrayView linha, LeitorLinhas::Fim fim);
    void verificaCampos(const Leitura &l, qint64 n, const RegistroLido &r, const std::function<QString()> &chave);
    void verificaRegras(Leitura &l, qint64 n, const RegistroLido &r, const std::function<QString()> &chave);
    void fechaLeitura(const Leitura &l);
    void resolveLimites();
    void verificaRemessa();
    void estouro(const QString &arquivo, qint64 linha, const QString &chave, const QString &soma);
    void divergente(const QString &arquivo);

    QString m_pasta;
    OpcoesVerificacao m_opcoes;
    ResultadoVerificacao m_resultado;
    Coletor m_coletor;
    Cruzamentos m_cruzamentos;
    MotorRegrasContabeis m_contabeis;
    QHash<QString, QString> m_arquivos;
    QByteArray m_primeiroCabecalho;
    QString m_arquivoPrimeiroCabecalho;
    QList<QHash<quint64, Soma>> m_somas;       // per LimitesSiapc
    QList<QSet<size_t>> m_identidades;         // per LimitesSiapc: the limit file's records counted
    qint64 m_contasCamara = 0, m_contasOutras = 0; // CTA_DISP's records by their entity's classification
    QString m_nomeParte;                // a part: its file
    qsizetype m_posicaoCabecalho = -1;  // a part: where its header's difference from the first would be told
    bool m_estouroLimite = false;       // a sum of LimitesSiapc went past 64 bits
    QByteArray m_identidade;            // one buffer for every record's identity
};

} // namespace

struct ParteSiapc {
    std::unique_ptr<VerificadorSiapc> verificador;
};

namespace {

void VerificadorSiapc::verificaSo(const ArquivoSiapcLido &a, const QString &nome, LeitorLinhas &leitor)
{
    m_somas.resize(LimitesSiapc().size());
    m_identidades.resize(LimitesSiapc().size());
    m_nomeParte = nome;
    verificaArquivo(a, nome, &leitor);
}

VerificadorSiapc::Juncao VerificadorSiapc::junta(VerificadorSiapc &p)
{
    if (p.m_resultado.interrompida)
        return Juncao::Rele;
    // The accounting rules take the fiscal year of the first valid header; the part had only its own.
    if (m_opcoes.regrasContabeis && p.m_contabeis.usaAno()
        && (m_contabeis.ano() ? m_contabeis.ano() : p.m_contabeis.ano()) != p.m_contabeis.ano())
        return Juncao::Rele;
    if (m_estouroLimite || p.m_estouroLimite)
        return Juncao::Refaz;
    const ResultadoVerificacao &r = p.m_resultado;
    m_resultado.arquivos += r.arquivos;
    m_resultado.registros += r.registros;
    m_resultado.erros += r.erros;
    m_resultado.avisos += r.avisos;
    for (const QString &a : r.arquivosComErro)
        if (!m_resultado.arquivosComErro.contains(a))
            m_resultado.arquivosComErro.append(a);
    const qsizetype posicao = p.m_posicaoCabecalho >= 0 ? p.m_posicaoCabecalho : r.achados.size();
    m_resultado.achados.append(r.achados.mid(0, posicao));
    if (p.m_posicaoCabecalho >= 0) {
        if (m_primeiroCabecalho.isEmpty()) {
            m_primeiroCabecalho = p.m_primeiroCabecalho;
            m_arquivoPrimeiroCabecalho = p.m_arquivoPrimeiroCabecalho;
        } else if (p.m_primeiroCabecalho != m_primeiroCabecalho) {
            divergente(p.m_arquivoPrimeiroCabecalho);
        }
    }
    m_resultado.achados.append(r.achados.mid(posicao));
    m_coletor.junta(p.m_coletor);
    m_cruzamentos.junta(std::move(p.m_cruzamentos));
    if (m_opcoes.regrasContabeis && !m_contabeis.junta(std::move(p.m_contabeis)))
        return Juncao::Refaz;
    for (int i = 0; i < p.m_somas.size(); ++i) {
        if (m_somas.at(i).isEmpty() && m_identidades.at(i).isEmpty()) {
            m_somas[i].swap(p.m_somas[i]);
            m_identidades[i].swap(p.m_identidades[i]);
            continue;
        }
        for (auto it = p.m_somas.at(i).cbegin(); it != p.m_somas.at(i).cend(); ++it) {
            Soma &t = m_somas[i][it.key()];
            if (!t.temValor && it->temValor)
                t.linha = it->linha;
            t.temValor = t.temValor || it->temValor;
            t.estouro = t.estouro || it->estouro;
            if (__builtin_add_overflow(t.valor, it->valor, &t.valor) || __builtin_add_overflow(t.limite, it->limite, &t.limite))
                return Juncao::Refaz;
        }
        m_identidades[i].unite(p.m_identidades.at(i));
    }
    p.m_somas.clear();
    p.m_identidades.clear();
    m_contasCamara += p.m_contasCamara;
    m_contasOutras += p.m_contasOutras;
    return Juncao::Junta;
}

ResultadoVerificacao VerificadorSiapc::executa()
{
    m_arquivos = ArquivosDaPasta(m_pasta);
    m_somas.resize(LimitesSiapc().size());
    m_identidades.resize(LimitesSiapc().size());
    QList<const ArquivoSiapcLido *> presentes;
    for (const ArquivoSiapcLido &a : ArquivosSiapcLidos())
        if (m_opcoes.aguarda || m_arquivos.contains(a.nome.toUpper()))
            presentes.append(&a);
    int verificados = 0;
    for (int i = 0; i < presentes.size(); ++i) {
        if (m_opcoes.cancelado && m_opcoes.cancelado()) {
            m_resultado.interrompida = true;
            return m_resultado;
        }
        if (m_opcoes.aguarda) {
            // Alongside the run: the file once complete, the folder as it then is.
            m_opcoes.aguarda(presentes.at(i)->nome);
            if (m_opcoes.cancelado && m_opcoes.cancelado()) {
                m_resultado.interrompida = true;
                return m_resultado;
            }
            m_arquivos = ArquivosDaPasta(m_pasta);
            if (!m_arquivos.contains(presentes.at(i)->nome.toUpper()))
                continue;
        }
        const QString nome = nomeNaPasta(presentes.at(i)->nome);
        if (m_opcoes.progresso)
            m_opcoes.progresso(nome, i + 1, int(presentes.size()));
        ++verificados;
        if (const std::shared_ptr<ParteSiapc> p = m_opcoes.parte ? m_opcoes.parte(presentes.at(i)->nome) : nullptr;
            p && p->verificador->nomeParte() == nome) {
            const Juncao j = junta(*p->verificador);
            if (j == Juncao::Junta)
                continue;
            if (j == Juncao::Refaz) {
                OpcoesVerificacao semPartes = m_opcoes;
                semPartes.parte = nullptr;
                return VerificadorSiapc(m_pasta, semPartes).executa();
            }
        }
        verificaArquivo(*presentes.at(i), nome);
        if (m_resultado.interrompida)
            return m_resultado;
    }
    if (!verificados) {
        m_coletor.adiciona(NovoAchado("remessa-vazia", QString(), 0, QString(),
                                      QStringLiteral("A pasta %1 não tem nenhum arquivo do SIAPC.").arg(m_pasta)));
        m_coletor.fecha();
        return m_resultado;
    }
    verificaRemessa();
    m_cruzamentos.resolve(m_coletor, [this](const QString &a) { return nomeNaPasta(a); });
    resolveLimites();
    if (m_opcoes.regrasContabeis)
        m_contabeis.resolve(m_coletor);
    m_coletor.fecha();
    return m_resultado;
}

void VerificadorSiapc::preparaLeitura(Leitura &l) const
{
    const ArquivoSiapcLido &a = *l.a;
    const auto deste = [&](const char *arquivo) { return a.nome.compare(QLatin1String(arquivo), Qt::CaseInsensitive) == 0; };
    for (const DataSiapc &d : DatasSiapc())
        if (deste(d.arquivo))
            l.datas.append({a.indice(d.fonte), &d});
    for (const DocumentoSiapc &d : DocumentosSiapc())
        if (deste(d.arquivo))
            l.documentos.append({a.indice(d.fonte), &d});
    for (const ComparacaoSiapc &c : ComparacoesSiapc())
        if (deste(c.arquivo))
            l.comparacoes.append({campoValor(a, c.campo), campoValor(a, c.limite), &c});
    for (const EquilibrioSiapc &e : EquilibriosSiapc())
        if (deste(e.arquivo))
            l.equilibrios.append({&e, a.indice(e.filtro), campoValor(a, e.debito), campoValor(a, e.credito)});
    for (int i = 0; i < LimitesSiapc().size(); ++i) {
        const LimiteSiapc &s = LimitesSiapc().at(i);
        if (deste(s.arquivo))
            l.limites.append({i, false, a.indice(s.chave), campoValor(a, s.valor), {}});
        if (deste(s.limite)) {
            Leitura::Limite lim{i, true, a.indice(s.chaveLimite), campoValor(a, s.valorLimite), {}};
            for (const char *f : s.identidade)
                lim.identidade.append(a.indice(f));
            l.limites.append(lim);
        }
    }
    if (deste("CTA_DISP.txt"))
        l.classificacao = a.indice("CLASSIF");
}

void VerificadorSiapc::verificaArquivo(const ArquivoSiapcLido &a, const QString &nome, LeitorLinhas *dado)
{
    ++m_resultado.arquivos;
    Leitura l;
    l.a = &a;
    l.nome = nome;
    preparaLeitura(l);
    try {
        std::optional<LeitorLinhas> proprio;
        if (!dado)
            proprio.emplace(m_pasta + QLatin1Char('/') + nome);
        LeitorLinhas &leitor = dado ? *dado : *proprio;
        QByteArrayView linha;
        LeitorLinhas::Fim fim;
        if (!leitor.proxima(linha, fim)) {
            m_coletor.adiciona(NovoAchado("arquivo-vazio", nome, 0, QString(),
                                          QStringLiteral("O arquivo está vazio: falta o cabeçalho."), a.origem));
            return;
        }
        if (leitor.longa())
            AchadoLinhaLonga(m_coletor, nome, leitor, a.origem);
        else
            l.cabecalhoValido = verificaCabecalho(l, linha, fim);
        m_cruzamentos.iniciaArquivo(a.nome, [&a](const char *f) { return a.indice(f); });
        if (m_opcoes.regrasContabeis)
            m_contabeis.iniciaArquivo(a, nome, l.cabecalhoValido ? l.cabecalho.ano : 0,
                                      l.cabecalhoValido ? l.cabecalho.fim : 0);
        qint64 registros = 0;
        qint64 linhaFinalizador = 0;
        QByteArray finalizador;
        LeitorLinhas::Fim fimFinalizador = LeitorLinhas::Fim::Nenhum;
        while (leitor.proxima(linha, fim)) {
            const qint64 n = leitor.numero();
            if (linhaFinalizador) {
                m_coletor.adiciona(NovoAchado("finalizador", nome, linhaFinalizador, QString(),
                                              QStringLiteral("O finalizador não é a última linha do arquivo."),
                                              a.origem));
                linhaFinalizador = 0;
            }
            if (leitor.longa()) {
                ++registros;
                AchadoLinhaLonga(m_coletor, nome, leitor, a.origem);
                continue;
            }
            if (linha.startsWith("FINALIZADOR")) {
                linhaFinalizador = n;
                finalizador = linha.toByteArray();
                fimFinalizador = fim;
                continue;
            }
            ++registros;
            verificaRegistro(l, n, linha, fim);
            if (n % kPassoCancelamento == 0 && m_opcoes.cancelado && m_opcoes.cancelado()) {
                m_resultado.interrompida = true;
                return;
            }
        }
        m_resultado.registros += registros;
        if (linhaFinalizador)
            verificaFinalizador(l, linhaFinalizador, finalizador, fimFinalizador, registros);
        else
            m_coletor.adiciona(NovoAchado("finalizador", nome, leitor.numero(), QString(),
                                          QStringLiteral("O arquivo não termina com o finalizador (FINALIZADOR e a "
                                                         "contagem dos registros)."),
                                          a.origem));
    } catch (const ErroArquivo &e) {
        m_contabeis.descartaArquivo(a);
        m_coletor.adiciona(NovoAchado("arquivo-ilegivel", nome, 0, QString(), QString::fromStdString(e.what())));
    }
    fechaLeitura(l);
}

bool VerificadorSiapc::verificaCabecalho(Leitura &l, QByteArrayView linha, LeitorLinhas::Fim fim)
{
    const QString &nome = l.nome;
    const QString origem = l.a->origem;
    const auto achado = [&](const QString &texto) {
        m_coletor.adiciona(NovoAchado("cabecalho", nome, 1, QString(), texto, origem));
    };
    VerificaBytes(m_coletor, nome, 1, linha, [] { return QString(); }, origem);
    if (fim == LeitorLinhas::Fim::Lf)
        m_coletor.adiciona(NovoAchado("fim-de-linha", nome, 1, QString(),
                                      QStringLiteral("O cabeçalho termina com LF sem CR."), origem));
    if (linha.size() != kLarguraCabecalho) {
        achado(QStringLiteral("O cabeçalho tem %1 caracteres; o leiaute pede %2.").arg(linha.size()).arg(kLarguraCabecalho));
        return false;
    }
    bool valido = true;
    if (!CnpjValido(linha.sliced(0, 14))) {
        achado(QStringLiteral("O CNPJ do cabeçalho, %1, não é um CNPJ válido.").arg(Trecho(linha.sliced(0, 14))));
        valido = false;
    }
    const int inicio = DataDDMMAAAA(linha.sliced(14, 8));
    const int final = DataDDMMAAAA(linha.sliced(22, 8));
    const int terceira = DataDDMMAAAA(linha.sliced(30, 8));
    if (!inicio || inicio % 10000 != 101) {
        achado(QStringLiteral("A data inicial do cabeçalho, %1, não é 1º de janeiro de um ano.")
                   .arg(Trecho(linha.sliced(14, 8))));
        valido = false;
    }
    if (!final || (inicio && (final < inicio || final / 10000 != inicio / 10000))) {
        achado(QStringLiteral("A data final do cabeçalho, %1, não é uma data do exercício.").arg(Trecho(linha.sliced(22, 8))));
        valido = false;
    }
    if (!terceira || (final && terceira < final)) {
        achado(QStringLiteral("A terceira data do cabeçalho, %1, não é uma data a partir da data final.")
                   .arg(Trecho(linha.sliced(30, 8))));
        valido = false;
    }
    if (Repete(linha.sliced(38), ' ')) {
        achado(QStringLiteral("O nome da entidade no cabeçalho está em branco."));
        valido = false;
    }
    if (m_primeiroCabecalho.isEmpty()) {
        m_primeiroCabecalho = linha.toByteArray();
        m_arquivoPrimeiroCabecalho = nome;
        m_posicaoCabecalho = m_resultado.achados.size();
    } else if (linha != m_primeiroCabecalho) {
        divergente(nome);
    }
    l.cabecalho = {inicio / 10000, final};
    return valido;
}

void VerificadorSiapc::verificaFinalizador(const Leitura &l, qint64 linha, QByteArrayView bytes, LeitorLinhas::Fim fim,
                                           qint64 registros)
{
    const auto achado = [&](const QString &texto) {
        m_coletor.adiciona(NovoAchado("finalizador", l.nome, linha, QString(), texto, l.a->origem));
    };
    const QByteArrayView contagem = bytes.sliced(11);
    if (bytes.size() != kLarguraFinalizador || !SoDigitos(contagem)) {
        achado(QStringLiteral("O finalizador, %1, não é \"FINALIZADOR\" seguido de dez dígitos.").arg(Trecho(bytes)));
    } else if (contagem.toByteArray().toLongLong() != registros) {
        achado(QStringLiteral("O finalizador conta %1 registros; o arquivo tem %2.")
                   .arg(contagem.toByteArray().toLongLong())
                   .arg(registros));
    }
    if (fim != LeitorLinhas::Fim::Nenhum)
        achado(QStringLiteral("O finalizador é seguido de um fim de linha: ele é a última coisa do arquivo."));
}

void VerificadorSiapc::verificaRegistro(Leitura &l, qint64 n, QByteArrayView linha, LeitorLinhas::Fim fim)
{
    const ArquivoSiapcLido &a = *l.a;
    RegistroLido r(a);
    r.define(linha);
    const bool larguraCerta = linha.size() == a.largura;
    const auto texto = [&]() {
        if (!larguraCerta)
            return QString();
        QStringList partes;
        for (int i : a.chave)
            partes.append(DeAnsi(r.campo(i).toByteArray()).trimmed());
        return partes.join(QLatin1Char(' '));
    };
    // Made once per record, holding only a reference (no allocation).
    const std::function<QString()> chave = std::ref(texto);
    VerificaBytes(m_coletor, l.nome, n, linha, chave, a.origem);
    if (fim == LeitorLinhas::Fim::Lf)
        m_coletor.adiciona(NovoAchado("fim-de-linha", l.nome, n, chave(), QStringLiteral("O registro termina com LF sem CR."),
                                      a.origem));
    if (a.campos.isEmpty()) {
        m_coletor.adiciona(NovoAchado("registro-inesperado", l.nome, n, QString(),
                                      QStringLiteral("O leiaute de %1 não tem registros, só cabeçalho e finalizador.")
                                          .arg(a.nome)));
        return;
    }
    if (!larguraCerta) {
        m_coletor.adiciona(NovoAchado("largura", l.nome, n, QString(),
                                      QStringLiteral("O registro tem %1 caracteres; o leiaute pede %2.")
                                          .arg(linha.size())
                                          .arg(a.largura),
                                      a.origem));
        return;
    }
    verificaCampos(l, n, r, chave);
    verificaRegras(l, n, r, chave);
    if (m_opcoes.regrasContabeis)
        m_contabeis.registro(r);
    if (l.classificacao >= 0)
        ++(r.campo(l.classificacao) == "2" ? m_contasCamara : m_contasOutras);
    m_cruzamentos.registro(n, r);
}

void VerificadorSiapc::verificaCampos(const Leitura &l, qint64 n, const RegistroLido &r,
                                      const std::function<QString()> &chave)
{
    const ArquivoSiapcLido &a = *l.a;
    for (int i = 0; i < a.campos.size(); ++i) {
        const CampoLido &c = a.campos.at(i);
        const QByteArrayView v = r.campo(i);
        const char *regra = nullptr;
        QString texto;
        switch (c.tipo) {
        case TipoCampo::Codigo:
        case TipoCampo::Elemento:
        case TipoCampo::Recurso:
        case TipoCampo::ChaveEmpenho:
        case TipoCampo::Valor:
        case TipoCampo::AnoUso:
            if (!SoDigitos(v)) {
                regra = "numerico";
                texto = QStringLiteral("%1 deveria ter só dígitos: %2.");
            }
            break;
        case TipoCampo::ValorComSinal:
            if (!SoDigitos(v) && !(v.front() == '-' && SoDigitos(v.sliced(1)))) {
                regra = "numerico";
                texto = QStringLiteral("%1 deveria ter só dígitos, com \"-\" à frente quando negativo: %2.");
            }
            break;
        case TipoCampo::Sinal:
            if (v != "+" && v != "-") {
                regra = "sinal";
                texto = QStringLiteral("%1 deveria ser \"+\" ou \"-\": %2.");
            }
            break;
        case TipoCampo::DataCodigo:
        case TipoCampo::DataTexto:
            if (!DataDDMMAAAA(v)) {
                regra = "data";
                texto = QStringLiteral("%1 não é uma data DDMMAAAA: %2.");
            }
            break;
        case TipoCampo::Zeros:
            if (!Repete(v, '0')) {
                regra = "constante";
                texto = QStringLiteral("%1 deveria ter só zeros: %2.");
            }
            break;
        case TipoCampo::Brancos:
            if (!Repete(v, ' ')) {
                regra = "constante";
                texto = QStringLiteral("%1 deveria estar em branco: %2.");
            }
            break;
        case TipoCampo::Fixo:
            if (v != c.fixo) {
                regra = "constante";
                texto = QStringLiteral("%1 deveria ser \"") + DeAnsi(c.fixo) + QStringLiteral("\": %2.");
            }
            break;
        case TipoCampo::Texto:
        case TipoCampo::Descricao:
            break;
        }
        if (regra)
            m_coletor.adiciona(NovoAchado(regra, l.nome, n, chave(), texto.arg(nomeCampo(a, i), Trecho(v)), a.origem));
    }
}

void VerificadorSiapc::verificaRegras(Leitura &l, qint64 n, const RegistroLido &r, const std::function<QString()> &chave)
{
    for (const auto &[i, d] : l.datas) {
        const int data = DataDDMMAAAA(r.campo(i));
        if (!data || !l.cabecalhoValido)
            continue;
        const bool fora = data > l.cabecalho.fim || (d->periodo == PeriodoData::NoExercicio && data / 10000 != l.cabecalho.ano);
        if (fora)
            m_coletor.adiciona(NovoAchado("data-periodo", l.nome, n, chave(),
                                          QStringLiteral("%1, %2, está fora %3 (até %4).")
                                              .arg(QString::fromUtf8(d->descricao), TextoData(data),
                                                   d->periodo == PeriodoData::NoExercicio
                                                       ? QStringLiteral("do exercício de %1").arg(l.cabecalho.ano)
                                                       : QStringLiteral("do período"),
                                                   TextoData(l.cabecalho.fim)),
                                          l.a->origem));
    }
    for (const auto &[i, d] : l.documentos) {
        const QByteArrayView v = r.campo(i);
        bool ok = CnpjValido(v);
        if (!ok && std::strcmp(d->regra, "cpf-cnpj-credor") == 0) {
            // Zeros: no document (an exempt creditor); a number of up to eight digits is
            // no CPF (a foreign registration); eleven digits are a CPF.
            const qsizetype significativos = v.size() - (std::find_if(v.begin(), v.end(), [](char c) { return c != '0'; }) - v.begin());
            ok = significativos <= 8 || (v.startsWith("000") && CpfValido(v.sliced(3)));
        }
        if (!ok)
            m_coletor.adiciona(NovoAchado(d->regra, l.nome, n, chave(),
                                          QStringLiteral("%1 não é um CPF nem um CNPJ válido: %2.")
                                              .arg(nomeCampo(*l.a, i), Trecho(v)),
                                          QString::fromUtf8(d->onde)));
    }
    for (const auto &[campo, limite, c] : l.comparacoes) {
        qint64 x = 0, y = 0;
        if (leValor(r, campo, x) && leValor(r, limite, y) && x > y)
            m_coletor.adiciona(NovoAchado(c->regra, l.nome, n, chave(),
                                          QString::fromUtf8(c->texto).arg(TextoCentavos(x), TextoCentavos(y)),
                                          QString::fromUtf8(c->onde)));
    }
    for (Leitura::Equilibrio &e : l.equilibrios) {
        qint64 d = 0, c = 0;
        if (!e.estouro && QByteArrayView(r.campo(e.filtro)).trimmed() == e.e->valorFiltro && leValor(r, e.debito, d)
            && leValor(r, e.credito, c)
            && (__builtin_add_overflow(e.somaDebito, d, &e.somaDebito)
                || __builtin_add_overflow(e.somaCredito, c, &e.somaCredito))) {
            e.estouro = true;
            estouro(l.nome, n, chave(), QStringLiteral("dos débitos e créditos das contas analíticas"));
        }
    }
    for (Leitura::Limite &s : l.limites) {
        quint64 k = 0;
        int ano = 0;
        qint64 valor = 0;
        if (!leChaveEmpenho(r.campo(s.chave), k, ano) || ano != l.cabecalho.ano || !leValor(r, s.valor, valor))
            continue;
        QHash<quint64, Soma> &somas = m_somas[s.indice];
        if (!s.ultima || s.ultimaChave != k || s.tamanho != somas.size()) {
            s.ultima = &somas[k];
            s.ultimaChave = k;
            s.tamanho = somas.size();
        }
        Soma &soma = *s.ultima;
        if (soma.estouro)
            continue;
        const auto soma64 = [&](qint64 &total) {
            if (!__builtin_add_overflow(total, valor, &total))
                return;
            soma.estouro = true;
            m_estouroLimite = true;
            estouro(l.nome, n, chave(), QStringLiteral("dos valores do empenho %1").arg(k, 13, 10, QLatin1Char('0')));
        };
        if (s.ehLimite) {
            m_identidade.resize(0);
            for (int i : s.identidade)
                m_identidade += r.campo(i);
            const size_t h = qHash(m_identidade);
            const qsizetype antes = m_identidades[s.indice].size();
            m_identidades[s.indice].insert(h);
            if (m_identidades[s.indice].size() != antes)
                soma64(soma.limite);
        } else {
            if (!soma.temValor)
                soma.linha = n;
            soma.temValor = true;
            soma64(soma.valor);
        }
    }
}

void VerificadorSiapc::fechaLeitura(const Leitura &l)
{
    for (const Leitura::Equilibrio &e : l.equilibrios) {
        qint64 diferenca = 0;
        if (e.estouro || e.somaDebito == e.somaCredito)
            continue;
        const bool cabe = !__builtin_sub_overflow(e.somaDebito, e.somaCredito, &diferenca);
        m_coletor.adiciona(NovoAchado(e.e->regra, l.nome, 0, QString(),
                                      QStringLiteral("Nas contas analíticas, os débitos somam %1 e os créditos "
                                                     "%2%3.")
                                          .arg(TextoCentavos(e.somaDebito), TextoCentavos(e.somaCredito),
                                               cabe ? QStringLiteral(": diferença de ") + TextoCentavos(diferenca)
                                                    : QString())));
    }
}

void VerificadorSiapc::divergente(const QString &arquivo)
{
    m_coletor.adiciona(NovoAchado("cabecalho-divergente", arquivo, 1, QString(),
                                  QStringLiteral("O cabeçalho difere do de %1: os arquivos são de entidades ou "
                                                 "períodos diferentes.")
                                      .arg(m_arquivoPrimeiroCabecalho)));
}

// A sum of amounts past 64 bits: an error where it happened, and that sum is not compared.
void VerificadorSiapc::estouro(const QString &arquivo, qint64 linha, const QString &chave, const QString &soma)
{
    m_coletor.adiciona(NovoAchado("soma-estouro", arquivo, linha, chave,
                                  QStringLiteral("A soma %1 passa de %2 neste registro: a soma não foi conferida.")
                                      .arg(soma, TextoCentavos(std::numeric_limits<qint64>::max()))));
}

// The files of one delivery: 23, or the 18 of a chamber. The headers do not say the type;
// the files do: the revenue files are written for every other entity, and CTA_DISP's
// records carry their entity's classification (2: a chamber). A folder with neither is
// taken for a chamber's, so that no file is asked for that its entity may not send.
void VerificadorSiapc::verificaRemessa()
{
    bool receitas = m_contasOutras > 0;
    for (const DefinicaoArquivoSiapc &d : ArquivosSiapc())
        if (d.condicao == DefinicaoArquivoSiapc::ExcetoTipo2 && m_arquivos.contains(QString::fromLatin1(d.nome).toUpper()))
            receitas = true;
    const QList<DefinicaoArquivoSiapc> esperados = ArquivosChamados(receitas ? 1 : 2);
    const QString remessa = receitas ? QStringLiteral("de uma entidade que não é câmara tem os %1 arquivos")
                                     : QStringLiteral("de uma câmara (sem os arquivos da receita) tem os %1 arquivos");
    for (const DefinicaoArquivoSiapc &d : esperados) {
        const QString nome = QString::fromLatin1(d.nome);
        if (!m_arquivos.contains(nome.toUpper()))
            m_coletor.adiciona(NovoAchado("arquivo-faltante", nome, 0, QString(),
                                          QStringLiteral("%1 não está na pasta: a remessa %2.")
                                              .arg(nome, remessa.arg(esperados.size()))));
    }
}

void VerificadorSiapc::resolveLimites()
{
    for (int i = 0; i < LimitesSiapc().size(); ++i) {
        const LimiteSiapc &s = LimitesSiapc().at(i);
        if (!m_arquivos.contains(QString::fromLatin1(s.arquivo).toUpper())
            || !m_arquivos.contains(QString::fromLatin1(s.limite).toUpper()))
            continue;
        QList<std::pair<qint64, quint64>> acima;
        for (auto it = m_somas.at(i).cbegin(); it != m_somas.at(i).cend(); ++it)
            if (it->temValor && !it->estouro && it->valor > it->limite)
                acima.append({it->linha, it.key()});
        std::sort(acima.begin(), acima.end());
        for (const auto &[linha, k] : acima) {
            const Soma &soma = m_somas.at(i).value(k);
            const QString chave = QStringLiteral("%1").arg(k, 13, 10, QLatin1Char('0'));
            m_coletor.adiciona(NovoAchado(s.regra, nomeNaPasta(QString::fromLatin1(s.arquivo)), linha, chave,
                                          QStringLiteral("O valor %1 do empenho %2 até o fim do período, %3, passa do "
                                                         "que %4 registra para ele, %5.")
                                              .arg(QString::fromUtf8(s.descricao), chave, TextoCentavos(soma.valor),
                                                   nomeNaPasta(QString::fromLatin1(s.limite)),
                                                   TextoCentavos(soma.limite)),
                                          QString::fromUtf8(s.onde)));
        }
    }
}
} // namespace

ResultadoVerificacao VerificaSiapc(const QString &pasta, const OpcoesVerificacao &opcoes)
{
    VerificadorSiapc v(pasta, opcoes);
    return v.executa();
}

std::shared_ptr<ParteSiapc> VerificaArquivoSiapc(const QString &nome, LeitorLinhas &leitor,
                                                 const OpcoesVerificacao &opcoes)
{
    for (const ArquivoSiapcLido &a : ArquivosSiapcLidos()) {
        if (a.nome.compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        OpcoesVerificacao so;
        so.limitePorRegra = opcoes.limitePorRegra;
        so.cancelado = opcoes.cancelado;
        so.regrasContabeis = opcoes.regrasContabeis;
        auto p = std::make_shared<ParteSiapc>();
        p->verificador = std::make_unique<VerificadorSiapc>(QString(), so);
        p->verificador->verificaSo(a, nome, leitor);
        return p;
    }
    return nullptr;
}

} // namespace verificacao
