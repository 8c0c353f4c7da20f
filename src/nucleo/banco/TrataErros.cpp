/*
 * Turns failures into Portuguese message boxes: a TraducaoErro is worked out first, then
 * MostraTraducao displays it and carries out the reconnection or shut-down it asks for. Exceptions
 * pass through LeExcecao, which yields a family, a text and status codes, and then TraduzExcecao,
 * which picks the rules for that family. The text of a failed database statement takes a separate
 * road, TraduzErroBanco, which can gather several messages. The handler, the reconnection function
 * and the termination flag are shared variables here, so InstalaTratadorExcecao and
 * DefineReconexao must run before the paths that use them.
 */
#include "banco/TrataErros.h"

#include "firebird/Firebird.h"
#include "texto/configuracao.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

namespace {

const QChar aspas = QLatin1Char('"');

MensagemErro mensagem(const QString &titulo, const QStringList &linhas,
                      IconeMensagem icone = IconeMensagem::Informacao)
{
    return MensagemErro{titulo, linhas, icone};
}

// The icon stays informative unless a rule passes another, as the exact "Key violation" row does
// with its warning.
MensagemErro atencao(const QStringList &linhas, IconeMensagem icone = IconeMensagem::Informacao)
{
    return mensagem(QStringLiteral("Atenção"), linhas, icone);
}

// Wraps one message with no follow-up requested; a rule that needs a reconnection sets the flag on
// the result, as the "UNABLE TO COMPLETE" row does.
TraducaoErro uma(const MensagemErro &m)
{
    TraducaoErro t;
    t.mensagens.append(m);
    return t;
}

// The menu path of the accounting product, written as the program writes it:
// each name in double quotes, the first two joined by "- Menu ", the others by "-".
QString caminhoMenu(const QStringList &nomes)
{
    // Three names A, B and C give "A"- Menu "B"-"C"; the separator depends on the position, so the
    // order of the list matters.
    QString t;
    for (int i = 0; i < nomes.size(); ++i) {
        if (i == 1)
            t += QStringLiteral("- Menu ");
        else if (i > 1)
            t += QLatin1Char('-');
        t += aspas + nomes[i] + aspas;
    }
    return t;
}

QString linhaComoAtualizar()
{
    return QStringLiteral("Como: ")
        + caminhoMenu({QStringLiteral("Módulo Principal"), QStringLiteral("Utilitarios"),
                       QStringLiteral("Atualização da Base de Dados")})
        + QStringLiteral(" !!!");
}

QString linhaAtualizaTabdef()
{
    return QStringLiteral("Atualize a \"Definição das tabelas\" (TABDEF) pelo Atualizador "
                          "Automático ou baixe-a do site do fornecedor do sistema.");
}

// The structure messages of a missing table or column: same lines, own first line.
MensagemErro estrutura(const QString &primeiraLinha)
{
    return mensagem(QStringLiteral("ERRO DE ESTRUTURA"),
                    {primeiraLinha, QStringLiteral("Atualize a estrutura dos arquivos!!!"),
                     linhaComoAtualizar(), QString(), linhaAtualizaTabdef()});
}

// The name on the line after a phrase such as "Table unknown": the text from one
// character after the phrase up to the next line feed. Firebird starts each line of
// its status text with "-", which is not part of the name.
QString nomeAposFrase(const QString &m, qsizetype inicio, qsizetype limite = -1)
{
    // A phrase that ends the text puts the start past the end, and the name is then empty.
    if (inicio > m.size())
        return QString();
    qsizetype fim = m.indexOf(QLatin1Char('\n'), inicio);
    if (fim < 0)
        fim = m.size();
    QString nome = m.mid(inicio, fim - inicio);
    if (limite > 0)
        nome = nome.left(limite);
    // The search stops at the line feed, so a CR LF line end would otherwise leave its carriage
    // return inside the quoted name.
    if (nome.endsWith(QLatin1Char('\r')))
        nome.chop(1);
    if (nome.startsWith(QLatin1Char('-')))
        nome.remove(0, 1);
    return nome;
}

// Rule for any other exception, the driver's texts included. `mostrado` is the text the
// last row shows (the engine's errors in Portuguese); M itself when empty.
TraducaoErro regraOutra(const QString &m, const QString &mostrado = QString())
{
    // The search runs on an upper-cased copy of the same length, so a position found in u can be
    // used directly in m. The phrases are looked for in the driver's own text and not in
    // `mostrado`, where a translation may have replaced them.
    const QString u = MaiusculasAscii(m);
    const qsizetype tabela = u.indexOf(QLatin1String("TABLE UNKNOWN"));
    if (tabela >= 0) {
        // The phrase has 13 characters; the fourteenth skips the line feed after it.
        const QString nome = nomeAposFrase(m, tabela + 14);
        return uma(estrutura(QStringLiteral("A Tabela ") + aspas + nome + aspas
                             + QStringLiteral(" não foi encontrada no banco de dados !! ")));
    }
    const qsizetype coluna = u.indexOf(QLatin1String("COLUMN UNKNOWN"));
    if (coluna >= 0) {
        const qsizetype unknown = coluna + 7; // "UNKNOWN" of that phrase
        // "UNKNOWN" has 7 characters and one more is skipped, so the name starts 15 characters
        // after the beginning of "COLUMN UNKNOWN".
        const QString nome = nomeAposFrase(m, unknown + 8, 19999);
        return uma(estrutura(QStringLiteral("O Campo ") + aspas + nome + aspas
                             + QStringLiteral(" não foi encontrado na tabela !! ")));
    }
    return uma(mensagem(QStringLiteral("Erro"),
                        {QStringLiteral("O seguinte erro ocorreu."),
                         QStringLiteral("Erro:") + (mostrado.isEmpty() ? m : mostrado)},
                        IconeMensagem::Erro));
}

// The text of M that starts one character after `marca` (Delphi's Copy from
// Pos + length + 1, which also reads from the start when the mark is absent).
QString aposMarca(const QString &m, const QString &marca)
{
    const qsizetype p = m.indexOf(marca);
    // With "Field: NOME" and the mark "Field:", p is 0 and the text is taken from position 7,
    // which also skips the blank and gives NOME.
    return m.mid((p < 0 ? -1 : p) + 1 + marca.size());
}

// "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"
MensagemErro mensagemFaixa(const QString &m)
{
    // For the example above, the text splits at this phrase into 150 and the rest; the rest splits
    // at ". The allowed range is " into 'PercConsumo' and "0 to 100", and that splits at " to "
    // into 0 and 100.
    const QString meio = QStringLiteral(" is not a valid value for field ");
    const QString faixa = QStringLiteral(". The allowed range is ");
    const qsizetype pMeio = m.indexOf(meio);
    const QString valor = m.left(pMeio).trimmed();
    QString resto = m.mid(pMeio + meio.size());
    const qsizetype pFaixa = resto.indexOf(faixa);
    QString campo = (pFaixa < 0 ? resto : resto.left(pFaixa)).trimmed();
    QString minimo, maximo;
    // Without the range phrase both limits stay empty and the message is still built, with nothing
    // between its angle brackets.
    if (pFaixa >= 0) {
        const QString limites = resto.mid(pFaixa + faixa.size());
        const qsizetype pA = limites.indexOf(QLatin1String(" to "));
        minimo = (pA < 0 ? limites : limites.left(pA)).trimmed();
        maximo = pA < 0 ? QString() : limites.mid(pA + 4).trimmed();
    }
    // Strips a surrounding pair of single quotes, then of double quotes, so that the comparisons
    // below see the bare field name. The size test keeps a lone quote from counting as both ends
    // of a pair.
    for (const QChar c : {QChar(QLatin1Char('\'')), aspas})
        if (campo.size() >= 2 && campo.startsWith(c) && campo.endsWith(c))
            campo = campo.mid(1, campo.size() - 2).trimmed();
    if (campo == QLatin1String("PercConsumo"))
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo == QLatin1String("PercPerda"))
        campo = QStringLiteral("Percentual da Perda");
    return atencao({QStringLiteral("O Valor Informado de: <") + valor
                    + QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + campo
                    + QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <")
                    + maximo + QStringLiteral("%>")});
}

// Rule for the data components' errors (datasets and fields).
TraducaoErro regraComponente(const QString &m)
{
    const QString u = MaiusculasAscii(m);
    // Structure errors come first because they need the table and field cut out of the text. "QRX:
    // Field 'X' not found" has "Field" at position 5: the 3 characters before ": " give QRX, and
    // the text from position 12 to the next apostrophe gives X.
    const qsizetype p = m.indexOf(QLatin1String("Field"));
    if (p >= 0 && (u.contains(QLatin1String("NOT FOUND"))
                   || u.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE")))) {
        // The lower bound of 0 matters: QString::left with a negative length returns the whole
        // string, so a text that starts with "Field" would be shown entire as the table name.
        const QString tabela = m.left(qMax<qsizetype>(0, p - 2));
        const qsizetype inicio = p + 7; // after "Field ", from its second character
        qsizetype fim = m.indexOf(QLatin1Char('\''), inicio);
        if (fim < 0)
            fim = m.size();
        // A text cut short right after "Field" would start beyond its end, so the field name is
        // left empty instead.
        const QString campo = inicio <= m.size() ? m.mid(inicio, fim - inicio) : QString();
        if (u.contains(QLatin1String("NOT FOUND")))
            return uma(estrutura(QStringLiteral("O Campo ") + aspas + campo + aspas
                                 + QStringLiteral(" não foi encontrado na tabela ") + tabela
                                 + QStringLiteral("!! ")));
        return uma(mensagem(
            QStringLiteral("ERRO DE ESTRUTURA"),
            {QStringLiteral("O Tipo do Campo ") + aspas + campo + aspas + QStringLiteral(" foi modificado !!  "),
             QStringLiteral("Atualize a estrutura dos arquivos!!!"),
             QStringLiteral("Entre no ")
                 + caminhoMenu({QStringLiteral("Módulo Principal"), QStringLiteral("Utilitarios"),
                                QStringLiteral("Correção da Base de Dados"),
                                QStringLiteral("Correção da Estrutura")})
                 + QStringLiteral("!!!"),
             QString(),
             QStringLiteral("Baixe a \"Definição das tabelas\" (TABDEF) do site do fornecedor do sistema.")}));
    }

    // From here the first matching row wins, so the order of the tests is part of the rule. `tem`
    // looks for a fragment and `igual` wants the whole text; both are case-sensitive, unlike the
    // tests made on u.
    const auto tem = [&](const char *t) { return m.contains(QLatin1String(t)); };
    const auto igual = [&](const char *t) { return m == QLatin1String(t); };

    // The bare text gets this warning; a longer text containing the same words falls to the later
    // "Key violation" row, which also shows the original.
    if (igual("Key violation"))
        return uma(atencao({QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!")},
                           IconeMensagem::Aviso));
    if (igual("Master has detail records. Cannot delete or modify."))
        return uma(atencao({QStringLiteral("Não é possivel deletar este registro."),
                            QStringLiteral("Está sendo utilizado em outro(s) cadastro(s)."), QString(),
                            QStringLiteral("Verifique e tente novamente...")}));
    if (tem("a valid date"))
        return uma(atencao({QStringLiteral("Data inválida, favor redigitá-la.")}));
    if (tem("must have a value")) {
        // from position 7 up to two characters before the phrase
        const qsizetype q = m.indexOf(QLatin1String("must have a value"));
        // In "Field 'NOME' must have a value" the phrase is at 13, so 6 characters are taken from
        // position 6 and the field keeps its quotes: 'NOME'. The bound of 0 is needed because a
        // length of -1 would make mid return the rest of the text.
        const QString campo = m.mid(6, qMax<qsizetype>(0, q - 7));
        return uma(atencao({QStringLiteral("O Campo ") + campo + QStringLiteral(" deve ser preenchido!!")}));
    }
    if (tem("Record locked by another user"))
        return uma(atencao({QStringLiteral("Acesso ao registro foi negado."), QString(),
                            QStringLiteral("O mesmo esta em uso por outro usuário."), QString(),
                            QStringLiteral("Verifique, ou tente mais tarde.")}));
    if (igual("Record/Key deleted"))
        return uma(atencao({QStringLiteral("Este registro foi excluído por outro usuário!!")}));
    if (tem("Field value required"))
        return uma(atencao({QStringLiteral("O Campo ") + aposMarca(m, QStringLiteral("Field:"))
                            + QStringLiteral(" deve ser preenchido!!")}));
    if (igual("Cannot perform this operation on a closed dataset"))
        return uma(atencao({QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!")}));
    if (tem("There is no default printer currently selected"))
        return uma(atencao({QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão.")}));
    if (tem("Table does not exist"))
        return uma(atencao({QStringLiteral("O Arquivo não existe. -> ") + aposMarca(m, QStringLiteral("File:"))}));
    if (tem("Dataset not in edit or insert mode"))
        return uma(atencao({QStringLiteral("O Arquivo não está em modo edição ou inserção!!")}));
    if (tem("Cannot focus a disable"))
        return uma(atencao({QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!")}));
    if (tem("empty dataset"))
        return uma(atencao({QStringLiteral("Operação inválida em uma tabela vazia!!")}));
    if (tem("Circular datalinks are not"))
        return uma(atencao({QStringLiteral("Ocorreu um Circular Datalink!!")}));
    if (tem("is not a valid floating point"))
        return uma(atencao({QStringLiteral("Número inválido favor redigitá-lo!")}));
    if (tem("Key violation"))
        return uma(atencao({QStringLiteral("Violação de chave primária! Código já existe! Verifique! "), m}));
    if (tem("Invalid input value."))
        return uma(atencao({QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione "
                                           "[Esc] para retornar o conteúdo anterior")}));
    if (tem("is not a valid value for field"))
        return uma(mensagemFaixa(m));
    // Tested in upper case so any casing of the driver's words matches. This is the one rule here
    // that asks MostraTraducao to reconnect after the message is closed.
    if (u.contains(QLatin1String("UNABLE TO COMPLETE"))) {
        TraducaoErro t = uma(atencao({QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + m}));
        t.reconecta = true;
        return t;
    }
    // An unrecognised text is shown as it came; an empty one yields no message at all, and
    // MostraTraducao then shows nothing.
    if (!m.isEmpty())
        return uma(atencao({m}));
    return {};
}

// From `palavra` (found in the upper-cased text) up to and including the next
// double quote; to the end of the text when there is none.
QString trechoAteAspas(const QString &t, const QString &u, const QString &palavra)
{
    // The caller has already found `palavra` in u, the upper-cased copy of t with equal length.
    // From constraint "FK_ITEM" on table "X" the result is FK_ITEM" with its closing quote.
    const qsizetype p = u.indexOf(palavra);
    const qsizetype q = t.indexOf(aspas, p);
    return q < 0 ? t.mid(p) : t.mid(p, q - p + 1);
}

// Records that termination was requested. It outlives the event loop's exit and stays set until
// LimpaFinalizacao, so code outside a loop can still learn of the request.
bool g_finaliza = false;
// Empty until InstalaTratadorExcecao fills it.
std::function<void(QObject *, std::exception_ptr)> g_tratador;

} // namespace

// Changes a to z one character at a time, so the length never changes and accented letters stay as
// they are: "Operação" becomes "OPERAçãO". Both facts are relied on: positions found in the result
// index the original text, and TraduzErroBanco compares against such mixed-case words.
// QString::toUpper would break both.
QString MaiusculasAscii(const QString &texto)
{
    QString u = texto;
    for (QChar &c : u)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return u;
}

// A pure lookup that shows nothing. Some rows append `textoErro` directly to their sentence, so
// the caller chooses its language; the others ignore it. An unlisted code gives nullopt, which
// tells the caller to try the next code or another rule.
std::optional<MensagemErro> MensagemCodigoFirebird(qint64 codigo, const QString &textoErro)
{
    const auto msg = [](const QStringList &linhas) { return atencao(linhas); };
    switch (codigo) {
    case 335544321:
        return msg({QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte")});
    case 335544324:
        return msg({QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + textoErro});
    case 335544346:
        return msg({QStringLiteral("Tabelas de Sistema Corrompidas")});
    case 335544363:
        return msg({QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ")});
    case 335544375:
        return msg({QStringLiteral("O Serviço do Interbase está desligado."), QStringLiteral("Causas prováveis:"),
                    QStringLiteral("(*) O Interbase Server não foi instalado"),
                    QStringLiteral("(*) O Interbase Server foi desinstalado do Servidor"),
                    QStringLiteral("(*) O Serviço do Interbase Server não está sendo ativado na inicalização do Windows"),
                    QStringLiteral("digite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo")});
    case 335544402:
    case 335544415:
        return msg({QStringLiteral("Internal ERROR. ") + textoErro});
    case 335544404:
        return msg({QStringLiteral("Foi detecado corrupção no Banco de Dados."),
                    QStringLiteral("Anote o módulo que estava em uso e entre em contato com o suporte técnico.")});
    case 335544451:
        return msg({QStringLiteral("A atualização atual conflita com outro processo na rede"),
                    QStringLiteral("O Registro pode estar sendo atualizado por outro Usuário")});
    case 335544466:
        return msg({QStringLiteral("Este registro não pode ser excluído porque"),
                    QStringLiteral("Existem outros que dependem dele e que não foram excluídos")});
    case 335544472:
        return msg({QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador")
                    + textoErro});
    case 335544517:
        return msg({QStringLiteral("Exceção encontrata no banco de dados. ") + textoErro});
    case 335544531:
        return msg({QStringLiteral("Voce não pode entrar com um Registro NULO.")});
    case 335544665:
        return msg({QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado")});
    case 335544676:
        return msg({QStringLiteral("Falta de Memória no Servidor Interbase")});
    case 335544706:
        return msg({QStringLiteral("O Nome do Servidor não foi Encontrado ") + textoErro});
    case 335544721:
        return msg({QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + textoErro});
    case 335544722:
        return msg({QStringLiteral("Erro na Conexão de Rede Local ") + textoErro});
    case 335544726:
        return msg({QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede")});
    case 335544741:
        return msg({QStringLiteral("Base de Dados está fora do ar. Favor entrar"),
                    QStringLiteral("em contato com o responsável pela rede na "),
                    QStringLiteral("localidade selecionada ou tente mais tarde.")});
    case 335544751:
        return msg({QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido")});
    case 335544753:
        return msg({QStringLiteral("Usuário Já Existente no Interbase")});
    case 335544754:
        return msg({QStringLiteral("Erro Adicionando Usuário")});
    case 335544755:
        return msg({QStringLiteral("Erro Modificando dados do Usuário")});
    case 335544756:
        return msg({QStringLiteral("Erro deletando Usuário do Servidor Interbase")});
    default:
        return std::nullopt;
    }
}

// Chooses the rules by family and returns at most one message; displaying it is left to
// MostraTraducao.
TraducaoErro TraduzExcecao(FamiliaErro familia, const QString &m, const QList<qint64> &codigos)
{
    switch (familia) {
    case FamiliaErro::Firebird:
        // The error's own text that some rows append, in Portuguese when the engine's
        // lines are known (as it is otherwise).
        for (const qint64 c : codigos)
            if (const auto msg = MensagemCodigoFirebird(c, TextoErroBancoPortugues(m)))
                return uma(*msg);
        // A local file another engine keeps for itself: said so, naming it.
        if (const auto emUso = MensagemBaseEmUso(m, codigos))
            return uma(*emUso);
        // A code the table does not list: the driver's text tells what it is
        // (an unknown table or column is reported as such, not swallowed), and is
        // shown in Portuguese.
        return regraOutra(m, TextoErroBancoPortugues(m, codigos));
    case FamiliaErro::Componente:
        return regraComponente(m);
    case FamiliaErro::Conversao:
        return uma(atencao({QStringLiteral("Data ou Número Inválido."),
                            QStringLiteral(" Verifique se os dados digitados estão dentro da faixa permitida! "
                                           "O seguinte Erro Ocorreu:")
                                + m}));
    // An empty translation, so nothing is shown. LeExcecao does not produce this family itself; it
    // can come only from a caller that names it.
    case FamiliaErro::ViolacaoAcesso:
        return {};
    case FamiliaErro::Outra:
        break;
    }
    return regraOutra(m);
}

// Rethrows the stored exception to learn its type, since an exception_ptr cannot be inspected
// directly. Nothing escapes: an unknown type gives the family Outra with an empty text, and a null
// pointer leaves the result as constructed.
ExcecaoLida LeExcecao(std::exception_ptr e)
{
    ExcecaoLida lida;
    try {
        if (e)
            std::rethrow_exception(e);
    } catch (const fb::ErroBanco &erro) {
        // Without status codes it was raised by our datasets ("QRX: Field 'X' not
        // found", a closed dataset), the data components' family.
        lida = {erro.codigos().isEmpty() ? FamiliaErro::Componente : FamiliaErro::Firebird, erro.mensagem(),
                erro.codigos()};
    } catch (const std::invalid_argument &erro) {
        lida = {FamiliaErro::Conversao, QString::fromUtf8(erro.what()), {}};
    } catch (const std::out_of_range &erro) {
        lida = {FamiliaErro::Conversao, QString::fromUtf8(erro.what()), {}};
    } catch (const std::exception &erro) {
        lida = {FamiliaErro::Outra, QString::fromUtf8(erro.what()), {}};
    } catch (...) {
        lida = {FamiliaErro::Outra, QString(), {}};
    }
    return lida;
}

// Reads the lock columns of CADCLI over a connection of its own, so it does not depend on the
// state of the shared one whose statement has just failed. Every failure, from the ini file to the
// query, becomes nullopt: this runs while another error is being reported and must not raise a
// second one.
std::optional<EstadoBloqueio> LeBloqueioBanco()
{
    try {
        const ArquivoIni ini = IniPrincipal();
        fb::ParametrosConexao p;
        // The name is joined without adding a separator; with the year 2024 the file is
        // ZELT2024.FDB in folder "B".
        p.banco = DiretorioPorCodigo(QStringLiteral("B")) + QStringLiteral("ZELT")
            + ini.le(QStringLiteral("ZELT"), QStringLiteral("Ano")) + QStringLiteral(".FDB");
        p.usuario = UsuarioBanco();
        p.senha = SenhaBanco();
        p.charset = CharsetBanco();
        // the client library as the connection probe names it
        p.biblioteca = ini.le(QStringLiteral("ZELT"), QStringLiteral("DLL"));
        if (p.biblioteca.isEmpty())
            p.biblioteca = QStringLiteral("fbclient.dll");
        fb::Conexao conexao;
        conexao.abre(p);
        EstadoBloqueio estado;
        {
            fb::Consulta q(conexao);
            q.abre(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            // Only the first row is read. With no row the state stays as constructed and is still
            // returned, which differs from nullopt: the lock was read, but nothing was found.
            if (!q.fim()) {
                estado.bloqBanco = q.texto(QStringLiteral("BLOQBANCO"));
                estado.bloqNome = q.texto(QStringLiteral("BLOQNOME"));
                estado.bloqMsg = q.texto(QStringLiteral("BLOQMSG"));
            }
        }
        conexao.fecha();
        return estado;
    } catch (...) {
        return std::nullopt;
    }
}

// Recognises a failed statement by fragments of its text, without status codes. The tests are
// independent, so a text holding both "FK_" and "PK_" gives two messages in the order of the
// tests. The result holds at least one message, because the last step adds a general one when
// nothing matched.
TraducaoErro TraduzErroBanco(const QString &t, const ConsultaBloqueio &consulta)
{
    const QString u = MaiusculasAscii(t);
    const auto tem = [&](const QString &s) { return u.contains(s); };
    const QString atencaoLinha = QStringLiteral("Atenção!!! ");
    const QString cancelada = QStringLiteral("A Operação será cancelada.");
    const auto erro = [](const QStringList &linhas) {
        return mensagem(QStringLiteral("Erro"), linhas, IconeMensagem::Erro);
    };

    TraducaoErro r;
    // The only row that asks for the application to end; MostraTraducao acts on it after all the
    // messages have been shown.
    if (tem(QStringLiteral("DEADLOCK"))) {
        r.mensagens.append(atencao(
            {QStringLiteral("Ocorreram Problemas e o sistema será finalizado!"), QString(),
             QStringLiteral("Tente novamente! Se persistir o problema entre em contato com seu representante "
                            "ou suporte técnico, informando o problema abaixo."),
             QString(), QStringLiteral("Descrição do problema: "), t},
            IconeMensagem::Aviso));
        r.finaliza = true;
    }
    if (tem(QStringLiteral("VALOR_MENOR_ANULADO")))
        r.mensagens.append(erro({atencaoLinha, QString(),
                                 QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar "
                                                "negativo devido já existir uma anulação! "),
                                 cancelada, QString(),
                                 QStringLiteral(" Checagem:\n")
                                     + trechoAteAspas(t, u, QStringLiteral("VALOR_MENOR_ANULADO"))}));
    // Matches by the naming of constraints, so a foreign key whose name lacks "FK_" is not
    // recognised here. The message quotes the name from the original text, in its own casing.
    if (tem(QStringLiteral("FK_")))
        r.mensagens.append(erro({atencaoLinha, QString(),
                                 QStringLiteral("Existem Registros que dependem do Registro que você está "
                                                "tentando alterar ou excluir..."),
                                 cancelada, QString(),
                                 QStringLiteral(" Erro de chave estrangeira:\n")
                                     + trechoAteAspas(t, u, QStringLiteral("FK_"))}));
    // Either the engine's wording or a constraint named with "PK_" is enough. The detail line
    // shows the upper-cased copy, not the original.
    if (tem(QStringLiteral("UNIQUE INDEX")) || tem(QStringLiteral("PK_")))
        r.mensagens.append(erro({atencaoLinha, QString(),
                                 QStringLiteral("Violação de Chave Primária! Registro já Existe..."), QString(),
                                 cancelada, u}));
    if (tem(QStringLiteral("MUST HAVE A VALUE")))
        r.mensagens.append(erro({atencaoLinha, QString(), QStringLiteral("Campo de Preenchimento Obrigatório!!!"),
                                 QString(), QStringLiteral("Favor Informar um Valor")}));
    if (tem(QStringLiteral("COLUMN UNKNOWN")))
        r.mensagens.append(erro({atencaoLinha, QString(),
                                 QStringLiteral("Campo não encontrado na Tabela do Banco de Dados..."),
                                 QStringLiteral("Efetuar Atualização do TABDEF..."), QString(),
                                 QStringLiteral("Pode ser Necessário Atualizar o Banco do Exercicio Anterior"),
                                 QString(), QStringLiteral("Erro Campo Não Encontrado:") + u}));
    // Upper-casing touched only a to z, so the accented letters stay lower case.
    if (tem(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || tem(QStringLiteral("FALHA CATASTRóFICA"))) {
        // The lookup is made only once the text has matched, since one like LeBloqueioBanco opens
        // a connection. An empty function or a failed lookup adds nothing here, and the general
        // message below then serves if no other row matched.
        if (const auto bloqueio = consulta ? consulta() : std::nullopt) {
            // Only "S" counts as locked, with blanks around it ignored; any other value shows the
            // statement's text unchanged.
            if (bloqueio->bloqBanco.trimmed() == QLatin1String("S"))
                r.mensagens.append(erro(
                    {atencaoLinha, QString(),
                     QStringLiteral("Operação não permitida, banco de dados bloqueado para manutenção!"), QString(),
                     cancelada, QString(), QStringLiteral("Usuário responsável pelo bloqueio: ") + bloqueio->bloqNome,
                     QStringLiteral("Mensagem do usuário: ") + bloqueio->bloqMsg, QString(),
                     QStringLiteral("Erro:") + t}));
            else
                r.mensagens.append(erro({t}));
        }
    }
    if (r.mensagens.isEmpty())
        r.mensagens.append(erro({QStringLiteral("Ocorreram Problemas..."), TextoErroBancoPortugues(t)}));
    return r;
}

// Shows the message of the first listed code itself, without MostraTraducao. False means no code
// was listed and nothing was shown, so the caller still has the error to report.
bool TraduzCodigoFirebird(const fb::ErroBanco &erro)
{
    for (const qint64 c : erro.codigos())
        if (const auto msg = MensagemCodigoFirebird(c, TextoErroBancoPortugues(erro.mensagem()))) {
            MostraMensagem(msg->titulo, msg->texto(), msg->icone);
            return true;
        }
    return false;
}

// Returns true in every case, as TraduzErroBanco always supplies a message. A deadlock text also
// ends the application through MostraTraducao.
bool TrataErroBanco(const QString &texto)
{
    MostraTraducao(TraduzErroBanco(texto));
    return true;
}

namespace {
// Called by MostraTraducao after a connection failure; while it is empty, the message is shown and
// no reconnection is tried.
std::function<void()> g_reconecta;
} // namespace

// Replaces the earlier function; passing an empty one turns reconnection off.
void DefineReconexao(std::function<void()> reconecta)
{
    g_reconecta = std::move(reconecta);
}

// The order matters: messages first, then the reconnection, and termination last, because a
// message box opened after the exit request could return at once without being read.
void MostraTraducao(const TraducaoErro &traducao)
{
    for (const MensagemErro &m : traducao.mensagens)
        MostraMensagem(m.titulo, m.texto(), m.icone);
    if (traducao.reconecta && g_reconecta) {
        // A failed reconnection is swallowed so that it neither starts a new round of error
        // handling nor prevents the termination step below.
        try {
            g_reconecta();
        } catch (...) {
            // the next statement reports the connection's state
        }
    }
    if (traducao.finaliza)
        FinalizaAplicacao();
}

// The sender is ignored; the exception alone decides what is shown.
void TfrmAppException::AppException(QObject *, std::exception_ptr e)
{
    const ExcecaoLida lida = LeExcecao(e);
    MostraTraducao(TraduzExcecao(lida.familia, lida.mensagem, lida.codigos));
}

// Repeated calls do nothing while the handler object exists. QPointer turns null when that object
// is destroyed, so a later call can install a new one, for example after the application object
// has been replaced.
void InstalaTratadorExcecao()
{
    static QPointer<TfrmAppException> instancia;
    if (instancia)
        return;
    instancia = new TfrmAppException(QCoreApplication::instance());
    // The lambda checks the pointer on each call, because callers may keep a copy of this function
    // longer than the handler lives.
    g_tratador = [](QObject *sender, std::exception_ptr e) {
        if (instancia)
            instancia->AppException(sender, e);
    };
}

// Returns a copy, empty before InstalaTratadorExcecao has run. Test it before use: calling an
// empty std::function throws std::bad_function_call.
std::function<void(QObject *, std::exception_ptr)> TratadorExcecao()
{
    return g_tratador;
}

// Sets the flag first, so the request is recorded even when no loop is running. With a loop level
// of 0 nothing else happens, and start-up code has to ask FinalizacaoPedida before entering its
// loop.
void FinalizaAplicacao()
{
    g_finaliza = true;
    // Only a running loop is told to end: exit() before the loop starts would make every
    // later modal loop (the message boxes that follow) return at once.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

// True from the first FinalizaAplicacao until LimpaFinalizacao; asking does not reset it.
bool FinalizacaoPedida()
{
    return g_finaliza;
}

// Clears only the record of the request; a loop already told to exit still ends.
void LimpaFinalizacao()
{
    g_finaliza = false;
}
