// The SIAPC checker: every file of the folder read once, line by line, against its record
// (RegrasArquivosSiapc.h): header, trailer, line ends, bytes, width, field kinds, dates, documents;
// meanwhile the cross-file rules gather codes, keys and sums, resolved once every file is read.
#include "verificacao/VerificadorSiapc.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace verificacao {

// Runs the fixed-width check over a folder, reading each file here or taking over a part that
// another checker has already read. VerificaArquivoSiapc makes such a part with verificaSo, and
// executa asks for it by name and merges it with junta, in table order, so that the result matches
// a plain reading in sequence. Sums, first header and cross-file data gather in the checker's
// members during the reading. Once the last file is done, the delivery, the cross-file rules, the
// limits and the accounting rules are judged, and the collector is closed.
struct ParteSiapc {
    std::unique_ptr<siapc::VerificadorSiapc> verificador;
};

namespace siapc {

namespace {
// What a part held was allocated on its own thread's heap, which the next part's thread does
// not reuse: once freed it goes back to the system.
void devolveMemoria()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
} // namespace

// Reads one file into a checker of its own and resolves nothing: a part knows no other file, so
// its sums and keys wait for junta. The vectors need one entry per limit rule, as in executa,
// because verificaRegras indexes them by rule.
void VerificadorSiapc::verificaSo(const ArquivoSiapcLido &a, const QString &nome, LeitorLinhas &leitor)
{
    m_somas.resize(LimitesSiapc().size());
    m_identidades.resize(LimitesSiapc().size());
    // executa accepts the part only if this is exactly the name the folder has, since the findings
    // already carry it.
    m_nomeParte = nome;
    verificaArquivo(a, nome, &leitor);
}

// Takes over what a part gathered, as if its file had been read here. Rele means this checker is
// untouched and the file can simply be read; Refaz may come after some of the data was merged, so
// the whole run must start again. The tests that return Rele therefore stay ahead of the first
// change.
VerificadorSiapc::Juncao VerificadorSiapc::junta(VerificadorSiapc &p)
{
    if (p.m_resultado.interrompida)
        return Juncao::Rele;
    // The accounting rules take the fiscal year of the first valid header; the part had only its own.
    if (m_opcoes.regrasContabeis && p.m_contabeis.usaAno()
        && (m_contabeis.ano() ? m_contabeis.ano() : p.m_contabeis.ano()) != p.m_contabeis.ano())
        return Juncao::Rele;
    // Separate sums can't tell at which record one running total would have overflowed, nor which
    // later records it would have skipped, so the files are read again in sequence.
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
    // The part's findings are split where its header was accepted. With five findings and position
    // 2, the first two go in, then the divergence if there is one, then the other three. A part
    // without an accepted header has no position, and its findings go in together.
    const qsizetype posicao = p.m_posicaoCabecalho >= 0 ? p.m_posicaoCabecalho : r.achados.size();
    m_resultado.achados.append(r.achados.mid(0, posicao));
    if (p.m_posicaoCabecalho >= 0) {
        if (m_primeiroCabecalho.isEmpty()) {
            m_primeiroCabecalho = p.m_primeiroCabecalho;
            // The part couldn't report this itself: its header was the first it saw.
            m_arquivoPrimeiroCabecalho = p.m_arquivoPrimeiroCabecalho;
        } else if (p.m_primeiroCabecalho != m_primeiroCabecalho) {
            divergente(p.m_arquivoPrimeiroCabecalho);
        }
    }
    m_resultado.achados.append(r.achados.mid(posicao));
    m_coletor.junta(p.m_coletor);
    // From here on the part's data has been moved out, so a failure below can only lead to Refaz.
    m_cruzamentos.junta(std::move(p.m_cruzamentos));
    if (m_opcoes.regrasContabeis && !m_contabeis.junta(std::move(p.m_contabeis)))
        return Juncao::Refaz;
    for (int i = 0; i < p.m_somas.size(); ++i) {
        SomasLimite &t = m_somas[i];
        SomasLimite &o = p.m_somas[i];
        t.estouros.unite(o.estouros);
        // The same merge runs for the amounts and for the limits, through a pointer to the member.
        for (const auto lado : {&SomasLimite::valores, &SomasLimite::limites}) {
            // An empty side takes the part's table whole, which spares entering its keys one by
            // one.
            if ((t.*lado).vazia()) {
                (t.*lado).troca(o.*lado);
                continue;
            }
            bool cabe = true;
            (o.*lado).paraCada([&](quint64 k, qint64 soma, qint64 linha) {
                // A key already here keeps its first line: this file was read before the part's.
                const SomasEmpenho::Ref r = (t.*lado).busca(k, linha);
                // Two sums that fit in 64 bits may not fit together. After the first overflow
                // nothing more is added, as the result is thrown away.
                cabe = cabe && !__builtin_add_overflow(*r.soma, soma, r.soma);
            });
            if (!cabe)
                return Juncao::Refaz;
        }
    }
    // The sums have been merged, and the identities served only to skip repeated records inside
    // the limit file, so neither is needed in the part any longer.
    p.m_somas.clear();
    p.m_identidades.clear();
    m_contasCamara += p.m_contasCamara;
    m_contasOutras += p.m_contasOutras;
    return Juncao::Junta;
}

// Goes through the files in table order, then resolves what depends on more than one of them. On a
// cancellation it returns early with the findings so far, leaving the totals unresolved.
ResultadoVerificacao VerificadorSiapc::executa()
{
    m_arquivos = ArquivosDaPasta(m_pasta);
    // Sized before any file is read or merged: the limit rules use their position in
    // LimitesSiapc() as the index.
    m_somas.resize(LimitesSiapc().size());
    m_identidades.resize(LimitesSiapc().size());
    QList<const ArquivoSiapcLido *> presentes;
    // When waiting for files still being written, the folder can't yet say which will exist, so
    // the whole table is kept and each file is looked up after its wait.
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
        // A part is used only when the folder still spells the name as the part did; the
        // comparison is case-sensitive.
        if (std::shared_ptr<ParteSiapc> p = m_opcoes.parte ? m_opcoes.parte(presentes.at(i)->nome) : nullptr;
            p && p->verificador->nomeParte() == nome) {
            const Juncao j = junta(*p->verificador);
            if (j == Juncao::Junta) {
                // Released before the trim, since memory still held by the part can't go back to
                // the system. Any other owner of the part would keep it alive.
                p.reset();
                devolveMemoria();
                continue;
            }
            if (j == Juncao::Refaz) {
                OpcoesVerificacao semPartes = m_opcoes;
                // Without parts the new run never calls junta, so it can't end up here again. It
                // starts with empty members, because this checker may hold half of a merge.
                semPartes.parte = nullptr;
                return VerificadorSiapc(m_pasta, semPartes).executa();
            }
        }
        verificaArquivo(*presentes.at(i), nome);
        // verificaArquivo also stops in the middle of a file when cancelled, and the next steps
        // need complete data.
        if (m_resultado.interrompida)
            return m_resultado;
    }
    // A folder without any known file gets this one finding instead of one for each missing file.
    if (!verificados) {
        m_coletor.adiciona(NovoAchado("remessa-vazia", QString(), 0, QString(),
                                      QStringLiteral("A pasta %1 não tem nenhum arquivo do SIAPC.").arg(m_pasta)));
        m_coletor.fecha();
        return m_resultado;
    }
    // Needs the classification counts of the accounts, so it waits for the last file.
    verificaRemessa();
    m_cruzamentos.resolve(m_coletor, [this](const QString &a) { return nomeNaPasta(a); });
    resolveLimites();
    if (m_opcoes.regrasContabeis)
        m_contabeis.resolve(m_coletor);
    m_coletor.fecha();
    return m_resultado;
}

// Picks from the rule tables those that concern this file and turns their field names into
// positions, so that the records need no lookups by name. The entries point into the tables, which
// must outlive the reading.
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
    // The index `i` ties both files of a rule to the same sums. The two tests are independent, so
    // a file may enter as the one with the amounts, as the one with the limits, or as both.
    for (int i = 0; i < LimitesSiapc().size(); ++i) {
        const LimiteSiapc &s = LimitesSiapc().at(i);
        if (deste(s.arquivo))
            l.limites.append({i, false, a.indice(s.chave), campoValor(a, s.valor), {}});
        if (deste(s.limite)) {
            Leitura::Limite lim{i, true, a.indice(s.chaveLimite), campoValor(a, s.valorLimite), {}};
            // Only the limit side has identity fields, used to recognize a repeated record.
            for (const char *f : s.identidade)
                lim.identidade.append(a.indice(f));
            l.limites.append(lim);
        }
    }
    if (deste("CTA_DISP.txt"))
        l.classificacao = a.indice("CLASSIF");
}

// Reads one file, from `dado` when a reader is given and otherwise from the folder. An empty file
// and a cancellation return at once; after a read error fechaLeitura still runs and frees what the
// file held.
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
        // The cross-file and accounting rules are told of the file before its first record,
        // because registro gives them only the record. Without a valid header the accounting rules
        // receive 0 for year and period end.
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
            // The trailer is held until another line shows up or the file ends. If one does, the
            // trailer is reported with its own line number and forgotten, and the reading goes on;
            // a second trailer then takes its place.
            if (linhaFinalizador) {
                m_coletor.adiciona(NovoAchado("finalizador", nome, linhaFinalizador, QString(),
                                              QStringLiteral("O finalizador não é a última linha do arquivo."),
                                              a.origem));
                linhaFinalizador = 0;
            }
            if (leitor.longa()) {
                // A line too long to check still counts, since the trailer counts the file's
                // records.
                ++registros;
                AchadoLinhaLonga(m_coletor, nome, leitor, a.origem);
                continue;
            }
            if (linha.startsWith("FINALIZADOR")) {
                linhaFinalizador = n;
                // Copied because `linha` is a view that the next line read may overwrite, while
                // the trailer is checked after the loop.
                finalizador = linha.toByteArray();
                fimFinalizador = fim;
                continue;
            }
            ++registros;
            verificaRegistro(l, n, linha, fim);
            // Asked once every kPassoCancelamento lines, to keep the call out of the cost of each
            // record.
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
        // Takes this file out of the accounting rules, which would otherwise judge totals from
        // only part of its records.
        m_contabeis.descartaArquivo(a);
        m_coletor.adiciona(NovoAchado("arquivo-ilegivel", nome, 0, QString(), QString::fromStdString(e.what())));
    }
    fechaLeitura(l);
}


void VerificadorSiapc::fechaLeitura(const Leitura &l)
{
    // The limit file's records are counted once each while it is read; no other file adds to them.
    bool livrou = false;
    for (const Leitura::Limite &s : l.limites)
        if (s.ehLimite) {
            // An empty object replaces the rule's identities so that their memory is freed now,
            // not at the end of the run.
            m_identidades[s.indice] = {};
            livrou = true;
        }
    if (livrou)
        devolveMemoria();
    for (const Leitura::Equilibrio &e : l.equilibrios) {
        qint64 diferenca = 0;
        // An overflowed sum was already reported where it happened, and equal sums are what the
        // rule asks for.
        if (e.estouro || e.somaDebito == e.somaCredito)
            continue;
        // Each sum fits in 64 bits, but with opposite signs their difference may not; the finding
        // then gives both sums without it. Debits of 10000 cents and credits of 9000 give a
        // difference of 1000.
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
    // Needs m_arquivoPrimeiroCabecalho to be set, so both callers come here only after finding a
    // first header. The line is 1, where the header is.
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
    // One file that chambers don't send is enough to decide, even when no account record was
    // classified.
    for (const DefinicaoArquivoSiapc &d : ArquivosSiapc())
        if (d.condicao == DefinicaoArquivoSiapc::ExcetoTipo2 && m_arquivos.contains(QString::fromLatin1(d.nome).toUpper()))
            receitas = true;
    const QList<DefinicaoArquivoSiapc> esperados = ArquivosChamados(receitas ? 1 : 2);
    const QString remessa = receitas ? QStringLiteral("de uma entidade que não é câmara tem os %1 arquivos")
                                     : QStringLiteral("de uma câmara (sem os arquivos da receita) tem os %1 arquivos");
    for (const DefinicaoArquivoSiapc &d : esperados) {
        const QString nome = QString::fromLatin1(d.nome);
        // The expected names are compared in upper case, as m_arquivos is keyed, so a file that
        // differs only in case isn't reported missing.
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
        // Both files are needed: without the one with the limits, each amount would be measured
        // against zero and reported.
        if (!m_arquivos.contains(QString::fromLatin1(s.arquivo).toUpper())
            || !m_arquivos.contains(QString::fromLatin1(s.limite).toUpper()))
            continue;
        const SomasLimite &somas = m_somas.at(i);
        QList<std::tuple<qint64, quint64, qint64, qint64>> acima; // line, key, sum, limit
        somas.valores.paraCada([&](quint64 k, qint64 valor, qint64 linha) {
            // A commitment the limit file doesn't have keeps a limit of 0, so any positive sum for
            // it is reported.
            qint64 limite = 0;
            somas.limites.valor(k, limite);
            if (valor > limite && !somas.estouros.contains(k))
                acima.append({linha, k, valor, limite});
        });
        // The line comes first in the tuple, so the findings follow the order of the file whatever
        // order the table was walked in.
        std::sort(acima.begin(), acima.end());
        for (const auto &[linha, k, valor, limite] : acima) {
            // The number is padded to 13 digits, the same form verificaRegras uses when a sum
            // overflows: 42 becomes "0000000000042".
            const QString chave = QStringLiteral("%1").arg(k, 13, 10, QLatin1Char('0'));
            m_coletor.adiciona(NovoAchado(s.regra, nomeNaPasta(QString::fromLatin1(s.arquivo)), linha, chave,
                                          QStringLiteral("O valor %1 do empenho %2 até o fim do período, %3, passa do "
                                                         "que %4 registra para ele, %5.")
                                              .arg(QString::fromUtf8(s.descricao), chave, TextoCentavos(valor),
                                                   nomeNaPasta(QString::fromLatin1(s.limite)),
                                                   TextoCentavos(limite)),
                                          QString::fromUtf8(s.onde)));
        }
    }
}
} // namespace siapc

ResultadoVerificacao VerificaSiapc(const QString &pasta, const OpcoesVerificacao &opcoes)
{
    // A new checker for each call, because its totals are never cleared.
    siapc::VerificadorSiapc v(pasta, opcoes);
    return v.executa();
}

// Returns null for a name outside the table, compared without regard to case, and then the reader
// has not been touched.
std::shared_ptr<ParteSiapc> VerificaArquivoSiapc(const QString &nome, LeitorLinhas &leitor,
                                                 const OpcoesVerificacao &opcoes)
{
    for (const ArquivoSiapcLido &a : ArquivosSiapcLidos()) {
        if (a.nome.compare(nome, Qt::CaseInsensitive) != 0)
            continue;
        // Only these three options go to the part. Waiting, progress and the lookup of parts
        // belong to the run that merges it, and the folder is empty because the bytes come from
        // `leitor`. regrasContabeis should match that run's, since junta merges the accounting
        // data only when it is set there.
        OpcoesVerificacao so;
        so.limitePorRegra = opcoes.limitePorRegra;
        so.cancelado = opcoes.cancelado;
        so.regrasContabeis = opcoes.regrasContabeis;
        auto p = std::make_shared<ParteSiapc>();
        p->verificador = std::make_unique<siapc::VerificadorSiapc>(QString(), so);
        p->verificador->verificaSo(a, nome, leitor);
        return p;
    }
    return nullptr;
}

} // namespace verificacao
