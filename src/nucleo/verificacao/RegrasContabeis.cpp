// The engine of the accounting rules (MotorRegrasContabeis); the rules themselves are declared
// in TabelaRegrasContabeis.cpp.
#include "verificacao/RegrasContabeis.h"

#include "texto/CodificacaoAnsi.h"
#include "texto/FormatosExibicao.h"
#include "verificacao/RegrasArquivosSiapc.h"
#include "verificacao/Regras.h"
#include "verificacao/ValidaCampos.h"

#include <algorithm>
#include <stdexcept>

namespace verificacao {

namespace {
using enum TipoFiltro;

// The files the engine tells apart by name.
const char *const kBalVer = "BAL_VER.txt";
const char *const kBverAnt = "BVER_ANT.txt";
const char *const kCtaDisp = "CTA_DISP.txt";

// Six bits, one per two-month period of the year, the lowest for January and February. resolve
// tests a rule's mask against the period and runs only full-mask rules when the period is unknown.
constexpr int kTodos = 0x3f;

// Removes blanks only, not tabs or zeros, and returns a view into the same bytes, which lasts no
// longer than the record behind it.
QByteArrayView apara(QByteArrayView v)
{
    while (!v.isEmpty() && v.front() == ' ')
        v = v.sliced(1);
    while (!v.isEmpty() && v.back() == ' ')
        v.chop(1);
    return v;
}

// An amount field: digits, with a "-" in front when signed; false when it is not one.
bool centavos(QByteArrayView v, qint64 &c)
{
    bool negativo = false;
    if (!v.isEmpty() && v.front() == '-') {
        negativo = true;
        v = v.sliced(1);
    }
    // Seventeen digits stay far below the limit of 64 bits, so the loop cannot overflow. An empty
    // field, a lone "-" and a leading "+" are refused, and `c` keeps its old value. "-0000150"
    // gives -150, that is, -1.50.
    if (v.isEmpty() || v.size() > 17 || !SoDigitos(v))
        return false;
    c = 0;
    for (const char d : v)
        c = c * 10 + (d - '0');
    if (negativo)
        c = -c;
    return true;
}

// In these three files a record is identified by its account: they get the index by account class
// and the account wording of textoRegistro.
bool ehArquivoDeContas(const QString &nome)
{
    return nome.compare(QLatin1String(kBalVer), Qt::CaseInsensitive) == 0
           || nome.compare(QLatin1String(kBverAnt), Qt::CaseInsensitive) == 0
           || nome.compare(QLatin1String(kCtaDisp), Qt::CaseInsensitive) == 0;
}

// The digits of a BAL_VER code without its trailing all-zero segments (the court's chart
// has five levels of one digit and five of two): the prefix its descendants share.
QByteArray prefixoConta(QByteArrayView codigo)
{
    // Where each of the ten segments ends, counted in the 15 digits after the first five. The loop
    // does not stop at a zero segment, so one in the middle is kept: "111110100000000" gives
    // "1111101", and "101" followed by zeros gives "101". A code of another length or of zeros
    // alone gives an empty prefix, which registroSinteticas skips.
    static constexpr int kFim[10] = {1, 2, 3, 4, 5, 7, 9, 11, 13, 15};
    if (codigo.size() != 20)
        return {};
    const QByteArrayView d = codigo.sliced(5);
    int fim = 0;
    for (int i = 0; i < 10; ++i) {
        const int inicio = i ? kFim[i - 1] : 0;
        if (!Repete(d.sliced(inicio, kFim[i] - inicio), '0'))
            fim = kFim[i];
    }
    return d.first(fim).toByteArray();
}

// Account 8.2.1.1.1 itself. Under that prefix this synthetic record is the one that counts, in
// filtra and in registroSinteticas alike.
const char *const kDdrDisponivel = "00000821110000000000";

// In the order of the four amounts that registroSinteticas builds; resolve uses the same index for
// both, so the two orders change together.
const char *const kMedidas[4] = {"saldo anterior", "débitos", "créditos", "saldo atual"};
} // namespace

QString ContaPontuada(QByteArrayView codigo)
{
    if (codigo.size() != 20)
        return DeAnsi(codigo.toByteArray());
    const QByteArrayView d = codigo.sliced(5);
    QString t;
    // A dot goes before each of the digits 1 to 4, then before each pair, which starts at an odd
    // index from 5 on: "111110100000000" becomes "1.1.1.1.1.01.00.00.00.00". A code that is not 20
    // bytes long is shown as it stands.
    for (int i = 0; i < 15; ++i) {
        if (i > 0 && (i < 5 || i % 2 == 1))
            t += QLatin1Char('.');
        t += QLatin1Char(d.at(i));
    }
    return t;
}

MotorRegrasContabeis::MotorRegrasContabeis(const QList<RegraContabil> &regras) : m_regras(regras)
{
    // State i belongs to rule i. The actions and junta rely on that index, so the rule list must
    // keep its order and size for the whole run.
    m_estados.resize(m_regras.size());
}

// Keeps the five largest amounts by absolute value, largest first. The text comes as a function
// because it is costly to make and most records of a large file need none.
void MotorRegrasContabeis::Maiores::considera(const Decimal &valor, const std::function<QString()> &texto)
{
    const Decimal a = valor.abs();
    if (a.ehZero())
        return;
    // The fifth entry is the smallest, so a value that only equals it is refused: among equals the
    // first one read stays.
    if (n == 5 && !(itens[4].valor.abs() < a))
        return;
    // Below five entries a new place opens at the end, otherwise the last entry is given up.
    // Smaller ones then move down: 80 put into 90, 70, 50 shifts 70 and 50 and lands second.
    int i = n < 5 ? n++ : 4;
    for (; i > 0 && itens[i - 1].valor.abs() < a; --i)
        itens[i] = itens[i - 1];
    itens[i] = {valor, texto()};
}

// Prepares the reading of one file. Each rule term that names it becomes an action with field
// indexes in place of names, so that no name is looked up per record. Call it before the file's
// first registro. It keeps the address of `arquivo`, which must live until the reading ends. Sums
// of earlier files stay in m_estados.
void MotorRegrasContabeis::iniciaArquivo(const ArquivoSiapcLido &arquivo, const QString &nome, int ano, int fim)
{
    m_acoes.clear();
    for (QList<int> &l : m_porClasse)
        l.clear();
    m_sinteticas.clear();
    m_arquivo = &arquivo;
    m_nome = nome;
    // Marked as read from the start; a reading that fails has to be taken back with
    // descartaArquivo.
    m_lidos.insert(arquivo.nome.toUpper());
    // The first file that states a year sets the year and the period end for the run; later files
    // do not change them.
    if (ano && !m_ano) {
        m_ano = ano;
        m_fim = fim;
    }
    m_porConta = ehArquivoDeContas(arquivo.nome);
    // CTA_DISP keeps the court's account in a field of its own. In files without accounts the
    // index may be -1, which does no harm as it is used only when m_porConta is set.
    m_campoConta = arquivo.indice(arquivo.nome.startsWith(QLatin1String("CTA_DISP"), Qt::CaseInsensitive) ? "BALCO_TCE"
                                                                                                           : "BALCO");
    // A field named by a rule but absent from the layout throws when the file is opened, instead
    // of leaving a rule that silently compares nothing.
    const auto indice = [&](const char *fonte) {
        const int i = arquivo.indice(fonte);
        if (i < 0)
            throw std::logic_error(std::string("campo ") + fonte + " ausente do leiaute de " + arquivo.nome.toStdString());
        return i;
    };
    const bool balancete = arquivo.nome.compare(QLatin1String(kBalVer), Qt::CaseInsensitive) == 0;
    m_lendoBalancete = balancete;
    if (balancete) {
        m_balancete.conta = indice("BALCO");
        m_balancete.unidade = indice("UNIORCAM");
        m_balancete.tipo = indice("TIPO");
        // registroSinteticas subtracts by position, entry 1 from 0 and entry 5 from 4, so the
        // order of these names matters.
        const char *valores[6] = {"SALDO_ANTERIOR_DEVEDOR", "SALDO_ANTERIOR_CREDOR", "DEBITO", "CREDITO",
                                  "SALDO_ATUAL_DEVEDOR",    "SALDO_ATUAL_CREDOR"};
        for (int i = 0; i < 6; ++i)
            m_balancete.valores[i] = indice(valores[i]);
    }
    for (int ri = 0; ri < m_regras.size(); ++ri) {
        const RegraContabil &regra = m_regras.at(ri);
        // These rules have no terms to turn into actions. They read whole BAL_VER records through
        // registroSinteticas.
        if (regra.forma == FormaRegraContabil::Sinteticas) {
            if (balancete)
                m_sinteticas.append(ri);
            continue;
        }
        for (int lado = 0; lado < 2; ++lado) {
            for (const TermoContabil &t : lado ? regra.direita : regra.esquerda) {
                // One rule may take several actions from the same file, for instance when both of
                // its sides read it.
                if (arquivo.nome.compare(QLatin1String(t.arquivo), Qt::CaseInsensitive) != 0)
                    continue;
                Acao a{ri, lado, &t, {}, {}, {}, {}, {}, 0};
                for (const ParcelaContabil &p : t.parcelas) {
                    const int i = indice(p.campo);
                    a.parcelas.append({i, p.sinal});
                    // An amount followed by its sign field (the movement files).
                    for (int s = 0; s < arquivo.campos.size(); ++s)
                        if (arquivo.campos.at(s).tipo == TipoCampo::Sinal && arquivo.campos.at(s).fonte == p.campo)
                            a.parcelas.append({s, 0});
                }
                QByteArray classes;
                for (const FiltroContabil &f : t.filtros) {
                    Acao::Filtro af{f.tipo, -1, {}, {}};
                    m_usaAno = m_usaAno || f.tipo == EmpenhoAnterior;
                    if (f.tipo == Analitica) {
                        // The account is needed beside the type because filtra judges accounts
                        // under 8.2.1.1.1 by another record.
                        af.campo = indice("TIPO");
                        af.campos.append(indice("BALCO"));
                    } else if (f.tipo == NaoZero) {
                        // For this filter `valores` lists field names, not values to compare.
                        for (const QByteArray &c : f.valores.split(','))
                            af.campos.append(indice(c.constData()));
                    } else {
                        af.campo = indice(f.campo);
                        // Splitting an empty array would give one empty item, and each field
                        // starts with an empty prefix; the check leaves the list empty instead.
                        if (!f.valores.isEmpty())
                            af.valores = f.valores.split(',');
                    }
                    // Gathers the first digit of each wanted account prefix. ContaExceto is left
                    // out, since a prefix to exclude says nothing about the classes that remain.
                    if (f.tipo == Conta)
                        for (const QByteArray &v : af.valores)
                            classes += v.left(1);
                    a.filtros.append(af);
                }
                // Indexed by the accounts' class when they all share one.
                if (!classes.isEmpty() && classes.count(classes.at(0)) == classes.size())
                    a.classe = classes.at(0);
                for (const char *c : t.unicoPor)
                    a.unicoPor.append(indice(c));
                for (const char *c : t.chave)
                    a.chave.append(indice(c));
                m_acoes.append(a);
            }
        }
    }
    for (int i = 0; i < m_acoes.size(); ++i) {
        const char c = m_acoes.at(i).classe;
        // Slots 0 to 9 hold the actions of one account class, slot 10 the rest and those of files
        // without accounts. registro then tries only the record's class and slot 10; the actions
        // it passes over would fail their account filter anyway.
        m_porClasse[m_porConta && c >= '0' && c <= '9' ? c - '0' : 10].append(i);
    }
}

// Takes a file back after a failed reading. Its amounts already added stay in the states, but
// resolve skips each rule that names a file absent from m_lidos, so they are not compared.
void MotorRegrasContabeis::descartaArquivo(const ArquivoSiapcLido &arquivo)
{
    m_lidos.remove(arquivo.nome.toUpper());
    m_lendoBalancete = false;
    m_acoes.clear();
    m_sinteticas.clear();
    for (QList<int> &l : m_porClasse)
        l.clear();
}

// The filters are joined by "and": the first that fails rejects the record, and an action without
// filters takes them all. Within one filter, any of its values is enough.
bool MotorRegrasContabeis::filtra(const Acao &a, const CamposRegistro &r) const
{
    for (const Acao::Filtro &f : a.filtros) {
        switch (f.tipo) {
        case Analitica: {
            const QByteArrayView tipo = apara(r.campo(f.campo));
            const QByteArrayView conta = r.campo(f.campos.first());
            const bool ddr = conta.startsWith("0000082111");
            // Under 8.2.1.1.1 only the synthetic record of that account passes and its detail
            // accounts do not; elsewhere only type "A" passes.
            if (ddr ? !(tipo == "S" && conta == kDdrDisponivel) : tipo != "A")
                return false;
            break;
        }
        case Conta:
        case ContaExceto: {
            const QByteArrayView c = r.campo(f.campo);
            // A code of another length fails both filters, so it is not counted as "outside" the
            // prefixes either.
            if (c.size() != 20)
                return false;
            // The prefixes are compared after the five leading positions: "111" takes code
            // 00000111110100000000 under Conta and rejects it under ContaExceto.
            const QByteArrayView d = c.sliced(5);
            const bool comeca = std::any_of(f.valores.cbegin(), f.valores.cend(),
                                            [&](const QByteArray &p) { return d.startsWith(p); });
            if (comeca != (f.tipo == Conta))
                return false;
            break;
        }
        case Igual:
        case Diferente: {
            const QByteArrayView c = apara(r.campo(f.campo));
            const bool igual = std::any_of(f.valores.cbegin(), f.valores.cend(), [&](const QByteArray &v) { return c == v; });
            if (igual != (f.tipo == Igual))
                return false;
            break;
        }
        case CodigoComeca:
        case CodigoNaoComeca: {
            QByteArrayView c = r.campo(f.campo);
            // Leading zeros go first, so that "339" matches "000339030". A value that itself
            // begins with 0 can therefore never match.
            while (!c.isEmpty() && c.front() == '0')
                c = c.sliced(1);
            const bool comeca = std::any_of(f.valores.cbegin(), f.valores.cend(),
                                            [&](const QByteArray &p) { return c.startsWith(p); });
            if (comeca != (f.tipo == CodigoComeca))
                return false;
            break;
        }
        case EmpenhoAnterior: {
            const QByteArrayView k = r.campo(f.campo);
            // Without a known year no commitment can be called older, so the record is left out.
            if (k.size() != 13 || !SoDigitos(k) || !m_ano)
                return false;
            // The year is in positions 3 to 6 of the key: "0012023000123" gives 2023, which passes
            // when the run's year is 2024 and fails when it is 2023.
            if (k.sliced(3, 4).toInt() >= m_ano)
                return false;
            break;
        }
        case NaoZero: {
            // One field with a digit other than 0 is enough to keep the record.
            if (std::all_of(f.campos.cbegin(), f.campos.cend(), [&](int i) { return Repete(r.campo(i), '0'); }))
                return false;
            break;
        }
        }
    }
    return true;
}

// Adds the action's amounts in whole cents and sets the scale only at the end. One unreadable
// amount gives false with `v` unchanged, and registro then leaves the record out of that action.
bool MotorRegrasContabeis::valor(const Acao &a, const CamposRegistro &r, Decimal &v) const
{
    qint64 total = 0;
    for (int i = 0; i < a.parcelas.size(); ++i) {
        const auto [campo, sinal] = a.parcelas.at(i);
        qint64 c = 0;
        if (!centavos(r.campo(campo), c))
            return false;
        int s = sinal;
        // The sign field multiplies the rule's own sign: an amount the rule subtracts, marked "-"
        // in the file, is added. Anything other than "-" counts as plus, and the extra step of `i`
        // keeps the sign field from being read as an amount.
        if (i + 1 < a.parcelas.size() && a.parcelas.at(i + 1).second == 0) {
            if (r.campo(a.parcelas.at(i + 1).first) == "-")
                s = -s;
            ++i;
        }
        // 13 digits each: a record's few amounts never pass 64 bits.
        total += s * c;
    }
    v = Decimal(total, 2);
    return true;
}

QString MotorRegrasContabeis::textoRegistro(const CamposRegistro &r) const
{
    // The file name without its extension, then the account with its unit, or else the key fields
    // without their padding.
    const QString nome = m_arquivo->nome.section(QLatin1Char('.'), 0, 0).toUpper();
    if (m_porConta) {
        const int unidade = m_arquivo->indice("UNIORCAM");
        return nome + QStringLiteral(" conta ") + ContaPontuada(r.campo(m_campoConta))
               + (unidade >= 0 ? QStringLiteral(" unidade ") + DeAnsi(r.campo(unidade).toByteArray()) : QString());
    }
    QStringList partes;
    for (int i : m_arquivo->chave)
        partes.append(DeAnsi(apara(r.campo(i)).toByteArray()));
    return nome + QLatin1Char(' ') + partes.join(QLatin1Char(' '));
}

void MotorRegrasContabeis::soma(Estado &e, Acumulado &acc, const Decimal &v)
{
    // After an overflow the side takes no more amounts. The rule is marked too, and resolve
    // reports that it was not checked instead of comparing a partial sum.
    if (acc.estouro)
        return;
    try {
        acc.soma += v;
    } catch (const Decimal::Estouro &) {
        acc.estouro = e.estouro = true;
    }
}

// Takes one record through the file's actions: filter, amount, duplicates, sign, then the totals
// and whatever the rule's form needs. A record may feed several rules, and both sides of one.
void MotorRegrasContabeis::registro(const CamposRegistro &r)
{
    // Looks for a second unit among the analytic records of BAL_VER; rules limited to one entity
    // are skipped in resolve once it is found. The bytes are copied because the view ends with the
    // record.
    if (m_lendoBalancete && !m_variasUnidades && apara(r.campo(m_balancete.tipo)) == "A") {
        const QByteArrayView unidade = r.campo(m_balancete.unidade);
        if (m_unidade.isNull())
            m_unidade = unidade.toByteArray();
        else if (unidade != m_unidade)
            m_variasUnidades = true;
    }
    if (!m_sinteticas.isEmpty())
        registroSinteticas(m_sinteticas.first(), r);
    if (m_acoes.isEmpty())
        return;
    const auto executa = [&](int i) {
        Acao &a = m_acoes[i];
        if (!filtra(a, r))
            return;
        Decimal v;
        if (!valor(a, r, v))
            return;
        // Records equal in these fields count once per action. An unchanged set size after the
        // insert means that the identity was seen before; the separator marks where each field
        // ends.
        if (!a.unicoPor.isEmpty()) {
            m_identidade.resize(0);
            for (int c : a.unicoPor)
                m_identidade.append(r.campo(c)).append('\x1f');
            const size_t h = qHash(m_identidade);
            const qsizetype antes = a.vistos.size();
            a.vistos.insert(h);
            if (a.vistos.size() == antes)
                return;
        }
        if (a.termo->sinal < 0)
            v = v.negado();
        Estado &e = m_estados[a.regra];
        // The side totals are kept for every form with actions, since the finding's text quotes
        // them even where the comparison goes key by key.
        soma(e, e.lados[a.lado], v);
        const RegraContabil &regra = m_regras.at(a.regra);
        if (regra.forma == FormaRegraContabil::Soma) {
            e.maiores.considera(v, [&] { return textoRegistro(r); });
            return;
        }
        QByteArray chave;
        // Trimming lets keys match between files that pad a field differently. The two sides must
        // list their key fields in the same order, because only the joined text is compared.
        for (int c : a.chave)
            chave.append(apara(r.campo(c))).append('|');
        if (regra.forma == FormaRegraContabil::Presenca) {
            // Bit 1 marks the left side and bit 2 the right. Only the left side's amounts are
            // stored by key; a record on the right serves as proof of presence.
            e.presenca[chave] |= quint8(1 << a.lado);
            if (a.lado == 0) {
                auto &s = e.porChave[chave];
                try {
                    s[0] += v;
                } catch (const Decimal::Estouro &) {
                    e.estouro = true;
                }
                if (!e.textoChave.contains(chave))
                    e.textoChave.insert(chave, textoRegistro(r));
            }
            return;
        }
        auto it = e.porChave.find(chave);
        if (it == e.porChave.end()) {
            // The first record of a key, from either side, opens both amounts at zero and lends
            // its text. A key found on one side only thus differs by its whole amount.
            it = e.porChave.insert(chave, {Decimal(0, 2), Decimal(0, 2)});
            e.textoChave.insert(chave, textoRegistro(r));
        }
        try {
            (*it)[a.lado] += v;
        } catch (const Decimal::Estouro &) {
            e.estouro = true;
        }
    };
    if (m_porConta && m_campoConta >= 0) {
        const QByteArrayView c = r.campo(m_campoConta);
        // The class is the first digit after the five leading positions. Other codes give 0, which
        // is not a digit, so only slot 10 runs for them.
        const char classe = c.size() == 20 ? c.at(5) : 0;
        if (classe >= '0' && classe <= '9')
            for (int i : m_porClasse[classe - '0'])
                executa(i);
    }
    for (int i : m_porClasse[10])
        executa(i);
}

// Adds a BAL_VER record to its own account when synthetic, or to the accounts above it when
// analytic, so that resolve can compare the two sums level by level.
void MotorRegrasContabeis::registroSinteticas(int regra, const CamposRegistro &r)
{
    std::array<Decimal, 4> v;
    std::array<qint64, 6> c{};
    for (int i = 0; i < 6; ++i)
        if (!centavos(r.campo(m_balancete.valores[i]), c[i]))
            return;
    // Balances become debtor minus creditor: 100.00 and 30.00 give 70.00, and a creditor balance
    // turns negative. The period's debits and credits stay apart.
    v = {Decimal(c[0] - c[1], 2), Decimal(c[2], 2), Decimal(c[3], 2), Decimal(c[4] - c[5], 2)};
    const QByteArrayView codigo = r.campo(m_balancete.conta);
    const QByteArray prefixo = prefixoConta(codigo);
    if (prefixo.isEmpty())
        return;
    Estado &e = m_estados[regra];
    const auto soma4 = [&](std::array<Decimal, 4> &total) {
        try {
            for (int i = 0; i < 4; ++i)
                total[i] += v[i];
        } catch (const Decimal::Estouro &) {
            e.estouro = true;
        }
    };
    const QByteArrayView tipo = apara(r.campo(m_balancete.tipo));
    // 8.2.1.1.1 counts by its synthetic record (see TipoFiltro::Analitica); below it, the
    // records of a group run come from the daily entries and are not compared.
    const bool ddr = codigo.startsWith("0000082111");
    if (ddr && !(tipo == "S" && codigo == kDdrDisponivel))
        return;
    if (tipo == "S" && !ddr) {
        // An account may have several synthetic records, one per unit for instance; they are added
        // up as the analytic ones are.
        Sintetica &s = m_contas[prefixo];
        s.temSintetica = true;
        soma4(s.sintetica);
        return;
    }
    if (tipo != "A" && !ddr)
        return;
    static constexpr int kFim[9] = {1, 2, 3, 4, 5, 7, 9, 11, 13};
    const QByteArrayView d = codigo.sliced(5);
    for (int fim : kFim) {
        // Stops before the account's own level. Prefix "1111101" adds to "1", "11", "111", "1111"
        // and "11111", which is also why kFim needs no entry for 15.
        if (fim >= prefixo.size())
            break;
        soma4(m_contas[d.first(fim).toByteArray()].analiticas);
    }
}

bool MotorRegrasContabeis::estourou() const
{
    return std::any_of(m_estados.cbegin(), m_estados.cend(), [](const Estado &e) { return e.estouro; });
}

// Adds the state of another engine, built from the same rule list, to this one. Joining engines in
// the order of their files keeps the texts and the order among equal amounts as one engine would
// have them. On false `outro` is not reset, and an overflow midway leaves part of its sums already
// added here.
bool MotorRegrasContabeis::junta(MotorRegrasContabeis &&outro)
{
    if (estourou() || outro.estourou())
        return false;
    m_lidos.unite(outro.m_lidos);
    m_usaAno = m_usaAno || outro.m_usaAno;
    if (!m_ano && outro.m_ano) {
        m_ano = outro.m_ano;
        m_fim = outro.m_fim;
    }
    // A null unit means that no analytic record was read there. Two engines that saw one unit each
    // may still make two between them.
    if (!outro.m_unidade.isNull()) {
        if (m_unidade.isNull())
            m_unidade = outro.m_unidade;
        else if (outro.m_unidade != m_unidade)
            m_variasUnidades = true;
    }
    m_variasUnidades = m_variasUnidades || outro.m_variasUnidades;
    try {
        for (auto &[prefixo, s] : outro.m_contas) {
            Sintetica &t = m_contas[prefixo];
            t.temSintetica = t.temSintetica || s.temSintetica;
            for (int i = 0; i < 4; ++i) {
                t.sintetica[i] += s.sintetica[i];
                t.analiticas[i] += s.analiticas[i];
            }
        }
        for (int ri = 0; ri < m_estados.size(); ++ri) {
            Estado &e = m_estados[ri];
            Estado &o = outro.m_estados[ri];
            for (int lado = 0; lado < 2; ++lado)
                e.lados[lado].soma += o.lados[lado].soma;
            // Its largest in their order, each after the equal ones of the files before.
            for (int i = 0; i < o.maiores.n; ++i)
                e.maiores.considera(o.maiores.itens[i].valor, [&] { return o.maiores.itens[i].texto; });
            for (auto it = o.porChave.cbegin(); it != o.porChave.cend(); ++it) {
                auto t = e.porChave.find(it.key());
                if (t == e.porChave.end()) {
                    e.porChave.insert(it.key(), *it);
                } else {
                    (*t)[0] += (*it)[0];
                    (*t)[1] += (*it)[1];
                }
            }
            for (auto it = o.presenca.cbegin(); it != o.presenca.cend(); ++it)
                e.presenca[it.key()] |= *it;
            for (auto it = o.textoChave.cbegin(); it != o.textoChave.cend(); ++it)
                if (!e.textoChave.contains(it.key()))
                    e.textoChave.insert(it.key(), *it);
        }
    } catch (const Decimal::Estouro &) {
        return false;
    }
    // Leaves `outro` as a new engine, so that joining it again adds nothing.
    outro = MotorRegrasContabeis(m_regras);
    return true;
}

// Compares the sums once all files are read and gives at most one finding per rule. It changes no
// state. The checks before the switch decide whether a rule can be judged at all.
void MotorRegrasContabeis::resolve(Coletor &coletor) const
{
    // The month is the two digits before the last two: 20240430 gives 4, and (4 + 1) / 2 is period
    // 2, as it is for March. 0 means that the period is unknown.
    const int bimestre = m_fim ? (m_fim / 100 % 100 + 1) / 2 : 0;
    const auto nomeArquivo = [](const char *a) { return QString::fromLatin1(a); };
    for (int ri = 0; ri < m_regras.size(); ++ri) {
        const RegraContabil &regra = m_regras.at(ri);
        const Estado &e = m_estados.at(ri);
        // In period 2 the bit tested is 1 << 1, so a rule whose mask has only the sixth bit is
        // skipped.
        if (bimestre ? !(regra.bimestres & (1 << (bimestre - 1))) : regra.bimestres != kTodos)
            continue;
        if (regra.umaEntidade && m_variasUnidades)
            continue;
        // Each file the rule names must have been read, or its side would stand at zero and look
        // like a difference. The first term's file is the one the finding is filed under.
        bool lidos = regra.forma != FormaRegraContabil::Sinteticas || m_lidos.contains(QStringLiteral("BAL_VER.TXT"));
        QString arquivo = regra.forma == FormaRegraContabil::Sinteticas ? QString::fromLatin1(kBalVer) : QString();
        for (const QList<TermoContabil> *lado : {&regra.esquerda, &regra.direita})
            for (const TermoContabil &t : *lado) {
                lidos = lidos && m_lidos.contains(nomeArquivo(t.arquivo).toUpper());
                if (arquivo.isEmpty())
                    arquivo = nomeArquivo(t.arquivo);
            }
        if (!lidos)
            continue;
        const QString id = QString::fromLatin1(regra.id);
        if (e.estouro) {
            // The overflow rule is shared by all accounting rules, so the key carries the id of
            // the one that was not checked.
            coletor.adiciona(NovoAchado("soma-estouro", arquivo, 0, id,
                                        QStringLiteral("Uma soma da regra contábil %1 passa do limite do cálculo "
                                                       "exato: a regra não foi conferida.")
                                            .arg(id)));
            continue;
        }
        const auto descricao = [](const QList<TermoContabil> &termos) {
            QString t;
            // Joins the terms with their signs: "a" and a subtracted "b" read "a menos b", and a
            // side without terms reads "zero".
            for (const TermoContabil &termo : termos)
                t += (t.isEmpty() ? (termo.sinal < 0 ? QStringLiteral("menos ") : QString())
                                  : (termo.sinal < 0 ? QStringLiteral(" menos ") : QStringLiteral(" mais ")))
                     + termo.descricao;
            return t.isEmpty() ? QStringLiteral("zero") : t;
        };
        const auto achado = [&](const QString &texto) {
            coletor.adiciona(NovoAchado(regra.id.constData(), arquivo, 0, QString(),
                                        QStringLiteral("Regra contábil %1: ").arg(id) + texto));
        };
        const auto lados = [&](const Decimal &esquerda, const Decimal &direita) {
            QString t = QStringLiteral("%1: %2; %3: %4")
                            .arg(descricao(regra.esquerda), FormataValor(esquerda), descricao(regra.direita),
                                 FormataValor(direita));
            // Two sums that fit may still differ by more than fits; the sentence then ends without
            // the difference.
            try {
                t += QStringLiteral("; diferença de ") + FormataValor(esquerda - direita);
            } catch (const Decimal::Estouro &) {
            }
            return t + QLatin1Char('.');
        };
        switch (regra.forma) {
        case FormaRegraContabil::Soma: {
            // The amounts are exact decimals, so they are compared without tolerance: one cent is
            // a difference.
            if (e.lados[0].soma == e.lados[1].soma)
                break;
            QStringList maiores;
            for (int i = 0; i < e.maiores.n; ++i)
                maiores.append(e.maiores.itens[i].texto + QStringLiteral(": ") + FormataValor(e.maiores.itens[i].valor));
            achado(lados(e.lados[0].soma, e.lados[1].soma)
                   + (maiores.isEmpty() ? QString()
                                        : QStringLiteral(" Maiores valores: ") + maiores.join(QStringLiteral("; "))
                                              + QLatin1Char('.')));
            break;
        }
        case FormaRegraContabil::PorChave: {
            QList<std::pair<Decimal, QByteArray>> diferentes;
            for (auto it = e.porChave.cbegin(); it != e.porChave.cend(); ++it)
                if ((*it)[0] != (*it)[1])
                    diferentes.append({((*it)[0] - (*it)[1]).abs(), it.key()});
            if (diferentes.isEmpty())
                break;
            // Largest difference first. Equal ones go by key, which gives the same text on each
            // run whatever order the container has.
            std::sort(diferentes.begin(), diferentes.end(), [](const auto &a, const auto &b) {
                return b.first < a.first || (!(a.first < b.first) && a.second < b.second);
            });
            QStringList maiores;
            // The text names five at most, while the count before it covers them all.
            for (int i = 0; i < diferentes.size() && i < 5; ++i) {
                const auto &s = e.porChave.value(diferentes.at(i).second);
                maiores.append(QStringLiteral("%1: %2 e %3").arg(e.textoChave.value(diferentes.at(i).second),
                                                               FormataValor(s[0]), FormataValor(s[1])));
            }
            achado(FormataContagem(diferentes.size(), QStringLiteral("registro difere"), QStringLiteral("registros diferem"))
                   + QStringLiteral(". ")
                   + lados(e.lados[0].soma, e.lados[1].soma) + QStringLiteral(" Maiores diferenças: ")
                   + maiores.join(QStringLiteral("; ")) + QLatin1Char('.'));
            break;
        }
        case FormaRegraContabil::Presenca: {
            QList<std::pair<Decimal, QByteArray>> faltam;
            Decimal presentes(0, 2);
            for (auto it = e.porChave.cbegin(); it != e.porChave.cend(); ++it) {
                // Bit 2 says that the right side has the key. A key found only on the right has no
                // entry in porChave and is not looked at.
                if (e.presenca.value(it.key()) & 2)
                    presentes += (*it)[0];
                else
                    faltam.append({(*it)[0].abs(), it.key()});
            }
            if (faltam.isEmpty())
                break;
            std::sort(faltam.begin(), faltam.end(), [](const auto &a, const auto &b) {
                return b.first < a.first || (!(a.first < b.first) && a.second < b.second);
            });
            QStringList maiores;
            for (int i = 0; i < faltam.size() && i < 5; ++i)
                maiores.append(QStringLiteral("%1: %2").arg(e.textoChave.value(faltam.at(i).second),
                                                            FormataValor(e.porChave.value(faltam.at(i).second)[0])));
            achado(QStringLiteral("%1 de %2 sem registro em %3. %4: %5; as que estão em %3: %6. "
                                  "Maiores ausentes: %7.")
                       .arg(FormataContagem(faltam.size(), QStringLiteral("conta"), QStringLiteral("contas")),
                            nomeArquivo(regra.esquerda.first().arquivo), nomeArquivo(regra.direita.first().arquivo),
                            regra.esquerda.first().descricao, FormataValor(e.lados[0].soma), FormataValor(presentes),
                            maiores.join(QStringLiteral("; "))));
            break;
        }
        case FormaRegraContabil::Sinteticas: {
            struct Diferenca {
                Decimal tamanho;
                QByteArray prefixo;
                int medida;
            };
            QList<Diferenca> diferentes;
            for (const auto &[prefixo, s] : m_contas) {
                // An entry without a synthetic record is only a level that analytic amounts passed
                // on their way up, with nothing to compare them to.
                if (!s.temSintetica)
                    continue;
                int pior = -1;
                Decimal tamanho(0, 2);
                for (int i = 0; i < 4; ++i) {
                    const Decimal d = (s.sintetica[i] - s.analiticas[i]).abs();
                    // Keeps the measure that differs most, the first among equals: differences of
                    // 0, 5, 5 and 0 choose the debits. `pior` stays -1 when all four agree, and an
                    // account counts once however many of them differ.
                    if (tamanho < d) {
                        tamanho = d;
                        pior = i;
                    }
                }
                if (pior >= 0)
                    diferentes.append({tamanho, prefixo, pior});
            }
            if (diferentes.isEmpty())
                break;
            std::sort(diferentes.begin(), diferentes.end(), [](const Diferenca &a, const Diferenca &b) {
                return b.tamanho < a.tamanho || (!(a.tamanho < b.tamanho) && a.prefixo < b.prefixo);
            });
            QStringList maiores;
            for (int i = 0; i < diferentes.size() && i < 5; ++i) {
                const Diferenca &d = diferentes.at(i);
                const Sintetica &s = m_contas.at(d.prefixo);
                // Builds the 20-byte code again, as ContaPontuada dots only that length: "11111"
                // becomes "00000" followed by "111110000000000".
                const QByteArray codigo = "00000" + d.prefixo.leftJustified(15, '0');
                maiores.append(QStringLiteral("%1, %2: %3 na sintética e %4 nas analíticas")
                                   .arg(ContaPontuada(codigo), QString::fromUtf8(kMedidas[d.medida]),
                                        FormataValor(s.sintetica[d.medida]), FormataValor(s.analiticas[d.medida])));
            }
            achado(QStringLiteral("%1 de BAL_VER diferem da soma das suas contas analíticas (saldo anterior e atual "
                                  "como devedor menos credor). Maiores diferenças: %2.")
                       .arg(FormataContagem(diferentes.size(), QStringLiteral("conta sintética"),
                                            QStringLiteral("contas sintéticas")),
                            maiores.join(QStringLiteral("; "))));
            break;
        }
        }
    }
}

} // namespace verificacao
