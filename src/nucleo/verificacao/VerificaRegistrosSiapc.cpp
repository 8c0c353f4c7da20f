// The SIAPC checker, line by line: a header, a trailer, a record against its layout (bytes,
// width, field kinds, dates, documents) and the rules of the record's file.
#include "verificacao/VerificadorSiapc.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace verificacao::siapc {

// Checks the single lines of a fixed-width file, adding findings to the collector and, for
// records, data to the totals that are judged later. The header check fills the reading's year and
// period end and returns whether they can be relied on; it must run before the records, whose date
// and limit rules use them. Each record is cut by its layout, checked field by field and then by
// the rules tied to its file, and goes on to the accounting and cross-file rules. The trailer is
// checked last, against the number of records read.
bool VerificadorSiapc::verificaCabecalho(Leitura &l, QByteArrayView linha, LeitorLinhas::Fim fim)
{
    const QString &nome = l.nome;
    const QString origem = l.a->origem;
    const auto achado = [&](const QString &texto) {
        m_coletor.adiciona(NovoAchado("cabecalho", nome, 1, QString(), texto, origem));
    };
    VerificaBytes(m_coletor, nome, 1, linha, [] { return QString(); }, origem);
    // A header with no line end at all is the last line of its file, which verificaArquivo reports
    // as a missing trailer.
    if (fim == LeitorLinhas::Fim::Lf)
        m_coletor.adiciona(NovoAchado("fim-de-linha", nome, 1, QString(),
                                      QStringLiteral("O cabeçalho termina com LF sem CR."), origem));
    // The slices below rely on this width. A header of another size returns here, without a year
    // or period end and without becoming the one others are compared with.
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
    // 20240101 % 10000 is 101, so the first of January of any year passes.
    if (!inicio || inicio % 10000 != 101) {
        achado(QStringLiteral("A data inicial do cabeçalho, %1, não é 1º de janeiro de um ano.")
                   .arg(Trecho(linha.sliced(14, 8))));
        valido = false;
    }
    // The end must fall in the same year as the start, 20240630 / 10000 == 20240101 / 10000 ==
    // 2024, and not before it. With an unreadable start just the end's own form is judged, to
    // avoid a second finding for one mistake.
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
    // The whole line is compared, and a first header with bad values still serves as the
    // reference. The position, taken after this header's own findings, marks where a divergence
    // finding would go, so that junta can put it there when this file was read as a part.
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
    // The caller passes only lines that begin with "FINALIZADOR", eleven bytes, so this slice is
    // within the line even when nothing follows the word.
    const QByteArrayView contagem = bytes.sliced(11);
    if (bytes.size() != kLarguraFinalizador || !SoDigitos(contagem)) {
        achado(QStringLiteral("O finalizador, %1, não é \"FINALIZADOR\" seguido de dez dígitos.").arg(Trecho(bytes)));
    } else if (contagem.toByteArray().toLongLong() != registros) {
        achado(QStringLiteral("O finalizador conta %1 registros; o arquivo tem %2.")
                   .arg(contagem.toByteArray().toLongLong())
                   .arg(registros));
    }
    // Even CR LF after the trailer is reported, the reverse of the other lines, which must end
    // with it.
    if (fim != LeitorLinhas::Fim::Nenhum)
        achado(QStringLiteral("O finalizador é seguido de um fim de linha: ele é a última coisa do arquivo."));
}

void VerificadorSiapc::verificaRegistro(Leitura &l, qint64 n, QByteArrayView linha, LeitorLinhas::Fim fim)
{
    const ArquivoSiapcLido &a = *l.a;
    RegistroLido r(a);
    r.define(linha);
    // The fields are fixed columns, so with another width they would be cut in the wrong place or
    // past the end; both the key and the field checks depend on this.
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
    // A layout with no fields has no width or key to check against, so this comes before the width
    // test and the record goes no further.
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
    // A bad field doesn't stop the record: the rules below read the values again and each skips
    // what it can't read.
    verificaCampos(l, n, r, chave);
    verificaRegras(l, n, r, chave);
    if (m_opcoes.regrasContabeis)
        m_contabeis.registro(r);
    // classificacao is a field position set by preparaLeitura for one file and negative for the
    // others. verificaRemessa uses these counts to tell which delivery this is.
    if (l.classificacao >= 0)
        ++(r.campo(l.classificacao) == "2" ? m_contasCamara : m_contasOutras);
    m_cruzamentos.registro(n, r);
}

// `regra` stays null while the field is fine. Otherwise `texto` is a pattern with %1 for the field
// and %2 for its value, filled in one call at the end, so a "%1" inside the value itself is not
// replaced. Unlike in the separated files, an empty field is not excused: the columns must be
// filled.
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
            // The "-" is accepted in the first column alone: "-00012345" passes, "000-12345"
            // doesn't, and a lone "-" fails because no digits follow it.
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
            // A date filled with zeros is not a calendar date and is reported like any other bad
            // one.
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
        // Free text has no form to check here; its bytes were covered by VerificaBytes for the
        // whole line.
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
        // Without a valid header there is no period to compare with, and a text that is not a date
        // has nothing to compare.
        if (!data || !l.cabecalhoValido)
            continue;
        // With a period ending 20240630, 20240715 is outside for both kinds of rule. 20231220 is
        // outside only where the date must belong to the fiscal year, since 2023 differs from
        // 2024.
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
        // Only the creditor rule takes something other than a CNPJ. The rule is compared by its
        // text because it is a plain C string.
        if (!ok && std::strcmp(d->regra, "cpf-cnpj-credor") == 0) {
            // Zeros: no document (an exempt creditor); a number of up to eight digits is
            // no CPF (a foreign registration); eleven digits are a CPF.
            const qsizetype significativos = v.size() - (std::find_if(v.begin(), v.end(), [](char c) { return c != '0'; }) - v.begin());
            // "00000000123456" has six significant digits and passes. A CPF sits in the field
            // behind three zeros, so it is read from the fourth character on.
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
        // If either amount can't be read the comparison is dropped. Equal amounts pass.
        if (leValor(r, campo, x) && leValor(r, limite, y) && x > y)
            m_coletor.adiciona(NovoAchado(c->regra, l.nome, n, chave(),
                                          QString::fromUtf8(c->texto).arg(TextoCentavos(x), TextoCentavos(y)),
                                          QString::fromUtf8(c->onde)));
    }
    for (Leitura::Equilibrio &e : l.equilibrios) {
        qint64 d = 0, c = 0;
        // Only records whose filter field holds the rule's value are added. An overflow leaves a
        // sum that means nothing, so the flag stops both the adding here and the comparison in
        // fechaLeitura.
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
        // Commitments of another year are left out on both sides, so a key is compared only with
        // amounts of the header's fiscal year.
        if (!leChaveEmpenho(r.campo(s.chave), k, ano) || ano != l.cabecalho.ano || !leValor(r, s.valor, valor))
            continue;
        // The sums belong to the rule, not to the file: the file with the amounts and the file
        // with the limits meet in this entry, and resolveLimites compares them at the end.
        SomasLimite &somas = m_somas[s.indice];
        if (somas.estouros.contains(k))
            continue;
        SomasEmpenho &lado = s.ehLimite ? somas.limites : somas.valores;
        bool nova = false;
        // Consecutive records often share a key, so the last reference is kept and reused while
        // the key and fora() are unchanged; otherwise it is looked up again.
        if (!s.ultima.soma || s.ultimaChave != k || s.fora != lado.fora()) {
            qint64 existente = 0;
            // Asked before busca, which enters the key: afterwards it could no longer be seen as
            // new.
            nova = s.ehLimite && !lado.valor(k, existente);
            s.ultima = lado.busca(k, n);
            s.ultimaChave = k;
            s.fora = lado.fora();
        }
        qint64 &total = *s.ultima.soma;
        const auto soma64 = [&] {
            if (!__builtin_add_overflow(total, valor, &total))
                return;
            // The key is withdrawn from this rule for the rest of the run, and m_estouroLimite
            // tells junta that sums from separate parts can't be merged.
            somas.estouros.insert(k);
            m_estouroLimite = true;
            estouro(l.nome, n, chave(), QStringLiteral("dos valores do empenho %1").arg(k, 13, 10, QLatin1Char('0')));
        };
        if (s.ehLimite) {
            // resize(0) keeps the buffer for the next record. The identity fields have fixed
            // widths, so joining them without a separator keeps their borders clear.
            m_identidade.resize(0);
            for (int i : s.identidade)
                m_identidade += r.campo(i);
            const size_t h = qHash(m_identidade);
            // A limit record is added when insere accepts its identity under this key, so a
            // repeated one doesn't raise the limit twice. On the other side each record is an
            // amount of its own and is added.
            if (m_identidades[s.indice].insere(k, nova, h))
                soma64();
        } else {
            soma64();
        }
    }
}

} // namespace verificacao::siapc
