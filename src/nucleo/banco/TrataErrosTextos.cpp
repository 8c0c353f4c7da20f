// The English texts of the Firebird engine and of the file system, in Portuguese.
//
// The engine writes one message per line (the first plain, the others after "-"), each
// with its arguments in place; the C library and Qt's file devices give one short text.
// Each table row is a whole line as the engine or the system writes it, with its
// arguments as groups, and the Portuguese line with "%1", "%2" where they go.
#include "banco/TrataErros.h"

#include <QFileDevice>
#include <QRegularExpression>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace {

// One table row. The row's groups and the place markers of its Portuguese text go together by
// number: group 1 fills %1, group 2 fills %2. A new row needs a marker for each group, since
// QString::arg has nothing to replace otherwise and only logs a warning.
struct Traducao {
    QRegularExpression ingles;
    // May use its markers in an order other than the English one, because they are filled by
    // number and not by position.
    QString portugues;
};

// Builds a row from a pattern given without anchors. The source strings are UTF-8, which the
// accented Portuguese needs, hence fromUtf8 on both.
Traducao linha(const char *ingles, const char *portugues)
{
    return {QRegularExpression(QLatin1Char('^') + QString::fromUtf8(ingles) + QLatin1Char('$'),
                               QRegularExpression::CaseInsensitiveOption),
            QString::fromUtf8(portugues)};
}

// Firebird 3's messages (firebird.msg), those a user of this program can meet.
const QList<Traducao> &tabelaMotor()
{
    // Built on the first call and kept, so the patterns are not constructed again for each error.
    // Rows are tried from top to bottom and the first match wins, so a row with a wide "(.*)" must
    // not stand before a narrower one that it also matches. The raw strings use the delimiter "re"
    // because some patterns contain a parenthesis followed by a quote, which would end a plain raw
    // string early. Literal full stops and parentheses in the engine's text have to be escaped.
    static const QList<Traducao> t = {
        linha(R"re(Dynamic SQL Error)re", "erro no comando SQL"),
        linha(R"re(SQL error code = (-?\d+))re", "código de erro SQL %1"),
        linha(R"re(Token unknown - line (\d+), column (\d+))re", "palavra não reconhecida na linha %1, coluna %2"),
        linha(R"re(Token unknown)re", "palavra não reconhecida"),
        linha(R"re(Unexpected end of command - line (\d+), column (\d+))re",
              "fim inesperado do comando na linha %1, coluna %2"),
        linha(R"re(At line (\d+), column (\d+))re", "na linha %1, coluna %2"),
        linha(R"re(At procedure '(.*)' line: (\d+), col: (\d+))re", "no procedimento '%1', linha %2, coluna %3"),
        linha(R"re(At block line: (\d+), col: (\d+))re", "no bloco, linha %1, coluna %2"),
        linha(R"re(At trigger '(.*)' line: (\d+), col: (\d+))re", "no gatilho '%1', linha %2, coluna %3"),
        linha(R"re(At trigger '(.*)')re", "no gatilho '%1'"),
        linha(R"re(Table unknown)re", "tabela desconhecida"),
        linha(R"re(Column unknown)re", "coluna desconhecida"),
        linha(R"re(Procedure unknown)re", "procedimento desconhecido"),
        linha(R"re(Function unknown)re", "função desconhecida"),
        linha(R"re(Data type unknown)re", "tipo de dado desconhecido"),
        linha(R"re(table (.*) is not defined)re", "a tabela %1 não existe"),
        linha(R"re(column (.*) is not defined in table (.*))re", "a coluna %1 não existe na tabela %2"),
        linha(R"re(procedure (.*) is not defined)re", "o procedimento %1 não existe"),
        linha(R"re(generator (.*) is not defined)re", "o gerador %1 não existe"),
        linha(R"re(CHARACTER SET (.*) is not defined)re", "o conjunto de caracteres %1 não está disponível"),
        linha(R"re(I/O error during "(.*)" operation for file "(.*)")re",
              "erro de leitura ou gravação (operação \"%1\") no arquivo \"%2\""),
        linha(R"re(Database already opened with engine instance, incompatible with current)re",
              "o arquivo já está aberto por outra instância do Firebird, de um modo que não permite "
              "compartilhá-lo"),
        linha(R"re(Error while trying to create file)re", "erro ao criar o arquivo"),
        linha(R"re(Error while trying to open file)re", "erro ao abrir o arquivo"),
        linha(R"re(Error while trying to close file)re", "erro ao fechar o arquivo"),
        linha(R"re(Error while trying to read from file)re", "erro ao ler o arquivo"),
        linha(R"re(Error while trying to write to file)re", "erro ao gravar o arquivo"),
        linha(R"re(Error while trying to delete file)re", "erro ao apagar o arquivo"),
        linha(R"re(Error while trying to access file)re", "erro ao acessar o arquivo"),
        linha(R"re(file (.*) is not a valid database)re", "o arquivo %1 não é uma base de dados do Firebird"),
        linha(R"re(unsupported on-disk structure for file (.*); found (.*), support (.*))re",
              "o arquivo %1 é de outra versão do Firebird (estrutura %2; esta versão lê %3)"),
        linha(R"re(database file appears corrupt \((.*)\))re", "o arquivo da base de dados parece corrompido (%1)"),
        linha(R"re(internal Firebird consistency check \((.*)\))re",
              "falha na verificação interna de consistência do Firebird (%1)"),
        linha(R"re(bad parameters on attach or create database)re",
              "parâmetros inválidos ao abrir ou criar a base de dados"),
        linha(R"re(unavailable database)re", "base de dados indisponível"),
        linha(R"re(database (.*) shutdown)re", "a base de dados %1 está desligada (shutdown)"),
        linha(R"re(database (.*) shutdown in progress)re", "a base de dados %1 está sendo desligada"),
        linha(R"re(connection shutdown)re", "a conexão foi encerrada"),
        linha(R"re(Your user name and password are not defined\. Ask your database administrator to set up a Firebird login\.)re",
              "usuário ou senha não cadastrados: peça ao administrador do banco de dados um acesso ao Firebird"),
        linha(R"re(no permission for (\S+) access to (\S+) (.*))re", "sem permissão de %1 em %2 %3"),
        linha(R"re(Effective user is (.*))re", "usuário em uso: %1"),
        linha(R"re(violation of PRIMARY or UNIQUE KEY constraint "(.*)" on table "(.*)")re",
              "violação da chave primária ou única \"%1\" na tabela \"%2\""),
        linha(R"re(Attempt to store duplicate value \(visible to active transactions\) in unique index "(.*)")re",
              "tentativa de gravar um valor repetido no índice único \"%1\""),
        linha(R"re(Problematic key value is (.*))re", "valor da chave em conflito: %1"),
        linha(R"re(violation of FOREIGN KEY constraint "(.*)" on table "(.*)")re",
              "violação da chave estrangeira \"%1\" na tabela \"%2\""),
        linha(R"re(Foreign key reference target does not exist)re", "o registro referenciado não existe"),
        linha(R"re(Foreign key references are present for the record)re",
              "há registros que dependem deste registro"),
        linha(R"re(validation error for column (.*), value "(.*)")re", "valor inválido na coluna %1: \"%2\""),
        linha(R"re(Operation violates CHECK constraint (.*) on view or table (.*))re",
              "a operação viola a regra de validação (CHECK) %1 da tabela ou visão %2"),
        linha(R"re(conversion error from string "(.*)")re", "erro de conversão do texto \"%1\""),
        linha(R"re(arithmetic exception, numeric overflow, or string truncation)re",
              "erro aritmético, valor numérico fora do limite ou texto truncado"),
        linha(R"re(string right truncation)re", "texto maior que o tamanho da coluna"),
        linha(R"re(expected length (\d+), actual (\d+))re", "tamanho máximo %1, recebido %2"),
        linha(R"re(numeric value is out of range)re", "valor numérico fora do limite"),
        linha(R"re(Integer divide by zero\..*)re", "divisão de número inteiro por zero"),
        linha(R"re(value exceeds the range for valid dates)re", "data fora do intervalo válido"),
        linha(R"re(value exceeds the range for valid timestamps)re", "data e hora fora do intervalo válido"),
        linha(R"re(lock conflict on no wait transaction)re",
              "conflito de bloqueio: o registro está em uso por outra transação"),
        linha(R"re(lock time-out on wait transaction)re", "o tempo de espera por um registro bloqueado acabou"),
        linha(R"re(deadlock)re", "impasse (deadlock) entre transações"),
        linha(R"re(update conflicts with concurrent update)re",
              "a alteração conflita com uma alteração simultânea de outro usuário"),
        linha(R"re(concurrent transaction number is (\d+))re", "transação concorrente número %1"),
        linha(R"re(Unsuccessful execution caused by deadlock\.)re", "execução interrompida por um impasse (deadlock)"),
        linha(R"re(unsuccessful metadata update)re", "falha ao alterar a estrutura da base de dados"),
        linha(R"re(object (.*) is in use)re", "o objeto %1 está em uso"),
        linha(R"re(multiple rows in singleton select)re", "a consulta de um único valor devolveu várias linhas"),
        linha(R"re(exception (\d+))re", "exceção %1 do banco de dados"),
        linha(R"re(Unable to complete network request to host "(.*)"\.)re",
              "não foi possível completar o pedido de rede ao servidor \"%1\""),
        linha(R"re(Failed to establish a connection\.)re", "não foi possível estabelecer a conexão"),
        linha(R"re(Error reading data from the connection\.)re", "erro ao ler dados da conexão"),
        linha(R"re(Error writing data to the connection\.)re", "erro ao enviar dados pela conexão"),
        linha(R"re(connection rejected by remote interface)re", "conexão recusada pelo servidor"),
        linha(R"re(operating system directive (.*) failed)re", "a chamada do sistema %1 falhou"),
        linha(R"re(Attempt to execute an unprepared dynamic SQL statement\.)re",
              "tentativa de executar um comando SQL que não foi preparado"),
        linha(R"re(invalid transaction handle \(expecting explicit transaction start\))re",
              "transação inválida (é preciso iniciar uma transação)"),
        linha(R"re(Unknown ISC error (\d+))re", "erro %1 do Firebird"),
    };
    return t;
}

// Qt's own texts of its file devices (those not taken from the C library).
const QList<Traducao> &tabelaQt()
{
    // Reached only through traduzSistema, after the C library's texts have been tried. The same
    // rules hold as for the engine's rows: whole line, any case, first match wins.
    static const QList<Traducao> t = {
        linha(R"re(Unknown error)re", "erro desconhecido"),
        linha(R"re(Existing file (.*) is not writable)re", "o arquivo %1 já existe e não pode ser gravado"),
        linha(R"re(Filename refers to a directory)re", "o nome é o de uma pasta"),
        linha(R"re(file to open is a directory)re", "o caminho é o de uma pasta"),
        linha(R"re(Writing canceled by application)re", "gravação cancelada pelo programa"),
        linha(R"re(Destination file exists)re", "o arquivo de destino já existe"),
        linha(R"re(Destination file is the same file\.)re", "o destino é o próprio arquivo"),
        linha(R"re(The source file does not exist\.)re", "o arquivo de origem não existe"),
        linha(R"re(Cannot open (.*) for input)re", "não foi possível abrir %1 para leitura"),
        linha(R"re(Cannot open for output)re", "não foi possível abrir o destino para gravação"),
        linha(R"re(Cannot create (.*) for output)re", "não foi possível criar %1 para gravação"),
        linha(R"re(Failure to write block)re", "falha ao gravar um bloco"),
        linha(R"re(Cannot remove source file)re", "não foi possível apagar o arquivo de origem"),
        linha(R"re(Will not rename sequential file using block copy)re",
              "não é possível renomear um arquivo sequencial copiando-o"),
        linha(R"re(Device not open)re", "o arquivo não está aberto"),
        linha(R"re(device not open)re", "o arquivo não está aberto"),
    };
    return t;
}

// The C library's texts, as it writes them in English (C locale), and in Portuguese.
struct ErroSistema {
    // An errno macro, not a literal number, because the values differ between platforms. The
    // English text is not stored here: tabelaSistema asks the C library for it.
    int numero;
    const char *portugues;
};
// To make another system error known, adding its row here is enough; the lookup table is filled
// from this array. Should two numbers share one English text, the later row would replace the
// earlier one in the hash.
const ErroSistema kErrosSistema[] = {
    {EPERM, "operação não permitida"},
    {ENOENT, "arquivo ou pasta inexistente"},
    {EIO, "erro de entrada e saída no dispositivo"},
    {ENXIO, "dispositivo ou endereço inexistente"},
    {EBADF, "descritor de arquivo inválido"},
    {EAGAIN, "recurso temporariamente indisponível"},
    {ENOMEM, "memória insuficiente"},
    {EACCES, "permissão negada"},
    {EBUSY, "dispositivo ou recurso ocupado"},
    {EEXIST, "o arquivo já existe"},
    {EXDEV, "ligação entre dispositivos diferentes"},
    {ENODEV, "dispositivo inexistente"},
    {ENOTDIR, "um componente do caminho não é uma pasta"},
    {EISDIR, "é uma pasta"},
    {EINVAL, "argumento inválido"},
    {ENFILE, "arquivos abertos demais no sistema"},
    {EMFILE, "arquivos abertos demais"},
    {ETXTBSY, "arquivo de texto ocupado"},
    {EFBIG, "arquivo grande demais"},
    {ENOSPC, "não há espaço livre no dispositivo"},
    {ESPIPE, "posicionamento inválido"},
    {EROFS, "sistema de arquivos somente para leitura"},
    {EMLINK, "ligações demais"},
    {ENAMETOOLONG, "nome de arquivo longo demais"},
    {ENOLCK, "não há bloqueios disponíveis"},
    {ENOTEMPTY, "a pasta não está vazia"},
    {ELOOP, "ligações simbólicas demais no caminho"},
    {EDQUOT, "cota de disco excedida"},
    {ESTALE, "arquivo remoto inválido (NFS)"},
    {ETIMEDOUT, "tempo de conexão esgotado"},
    {ECONNREFUSED, "conexão recusada"},
    {ECONNRESET, "conexão reiniciada pelo outro lado"},
    {EHOSTUNREACH, "não há rota para o servidor"},
    {ENETUNREACH, "a rede não está acessível"},
    {EHOSTDOWN, "o servidor está fora do ar"},
};

// The C library's English text of each error number in the table.
const QHash<QString, QString> &tabelaSistema()
{
    // The lambda runs once, at the first lookup; afterwards the hash is only read.
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        // A "C" locale object of its own gives the English texts whatever language the process
        // runs in, and leaves the global locale untouched. The keys are therefore English only: a
        // system text that arrives in another language is not found here.
        const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
        for (const ErroSistema &e : kErrosSistema) {
            // Without a locale object no text is asked for and the hash stays empty; system texts
            // then go on to Qt's rows and, failing those, to the "erro do sistema: " fallback of
            // TraduzErroSistema. The returned pointer may be overwritten by the next call, so the
            // text is copied into a QString within the same turn of the loop.
            const char *ingles = c ? strerror_l(e.numero, c) : nullptr;
            if (ingles)
                h.insert(QString::fromUtf8(ingles).toLower(), QString::fromUtf8(e.portugues));
        }
        // Freed only after the loop, when no text obtained through it is still needed; freelocale
        // must not be given a null locale.
        if (c)
            freelocale(c);
        return h;
    }();
    return t;
}

// Gives the Portuguese text of the first row that matches the whole of `texto`, or nothing. The
// text has to arrive trimmed and without the engine's leading "-", or the anchors reject it;
// linhasMotor and TraduzErroSistema see to that.
std::optional<QString> traduzLinha(const QString &texto, const QList<Traducao> &tabela)
{
    for (const Traducao &t : tabela) {
        const QRegularExpressionMatch m = t.ingles.match(texto);
        if (!m.hasMatch())
            continue;
        QString r = t.portugues;
        // Starts at 1 because capture 0 is the whole line. Each arg() call replaces the
        // lowest-numbered marker left, so going through the groups in order puts each in its
        // place: "SQL error code = -104" captures "-104" and gives "código de erro SQL -104".
        for (int i = 1; i <= m.lastCapturedIndex(); ++i)
            r = r.arg(m.captured(i));
        return r;
    }
    return std::nullopt;
}

// Tries the C library's texts by a hash lookup first, then Qt's rows one by one. Returns nothing
// for an unknown text, leaving the fallback to the caller: TraduzErroSistema adds a prefix,
// TextoErroBancoPortugues goes on to its test for names.
std::optional<QString> traduzSistema(const QString &texto)
{
    // The keys were stored in lower case, so the text is lowered the same way. Comparing with
    // constEnd() of a second call is valid because both calls return the same hash.
    const auto p = tabelaSistema().constFind(texto.toLower());
    if (p != tabelaSistema().constEnd())
        return *p;
    return traduzLinha(texto, tabelaQt());
}

// The engine's lines without the "-" that starts all but the first.
QStringList linhasMotor(const QString &texto)
{
    QStringList linhas;
    // Trimming comes before the test for "-", so a carriage return or indentation does not get in
    // its way.
    for (QString l : texto.split(QLatin1Char('\n'))) {
        l = l.trimmed();
        // Only one hyphen goes: "-Token unknown" becomes "Token unknown", while a line that starts
        // with "--" is kept whole. A line holding nothing but "-" ends up empty and is dropped
        // just below.
        if (l.startsWith(QLatin1Char('-')) && !l.startsWith(QLatin1String("--")))
            l.remove(0, 1);
        if (!l.isEmpty())
            linhas.append(l);
    }
    return linhas;
}

// A line that is a name or a value the engine gives on a line of its own (a table, a
// column, an exception's name), not English to translate.
bool ehNome(const QString &l)
{
    // No space and no accented letter is allowed, so CADCLI or "T"."C" passes and a sentence does
    // not.
    static const QRegularExpression nome(QStringLiteral(R"re(^[A-Za-z0-9_$."'.]+$)re"));
    return nome.match(l).hasMatch();
}

QString arquivoDoTexto(const QString &texto)
{
    // Searches the whole text, not a single line, and stops at the first closing quote. With no
    // match captured(1) is an empty string, which MensagemBaseEmUso takes as "file not named".
    static const QRegularExpression arquivo(QStringLiteral(R"re(for file "([^"]*)")re"));
    return arquivo.match(texto).captured(1);
}

} // namespace

QString TraduzErroSistema(const QString &texto)
{
    // Trimmed first, since both lookups compare the entire text; the fallback shows the trimmed
    // text too.
    const QString t = texto.trimmed();
    if (const auto p = traduzSistema(t))
        return *p;
    return QStringLiteral("erro do sistema: ") + t;
}

QString TextoErroArquivo(const QFileDevice &arquivo)
{
    // Reads the device's last error, so call it right after the operation that failed, before
    // another one on the same device changes that text.
    return TraduzErroSistema(arquivo.errorString());
}

// Each line goes through the engine's table, then the system's, then the test for a name. What
// none of them accepts is left out of the translation but still appears in the closing
// parentheses, so nothing the engine said is lost.
QString TextoErroBancoPortugues(const QString &texto, const QList<qint64> &codigos)
{
    const QStringList originais = linhasMotor(texto);
    // Must accept the same lines as the "exception" row of tabelaMotor: that row translates the
    // line, this pattern announces that the two following lines belong to the database.
    static const QRegularExpression excecao(QStringLiteral("^exception \\d+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList traduzidas;
    // Set only by a line that a table translated. Names alone do not count, so a text made only of
    // them is treated as unknown.
    bool conhecida = false;
    int doBanco = 0; // lines of the database's own words: an exception's name and message
    for (const QString &l : originais) {
        // Comes before the lookups so that the exception's name and message are copied word for
        // word, even if they resemble an engine text or contain spaces. "exception 3", "EX_SALDO",
        // "Saldo insuficiente" gives "Exceção 3 do banco de dados" followed by the other two
        // unchanged.
        if (doBanco > 0) {
            --doBanco;
            traduzidas.append(l);
            continue;
        }
        // Takes effect from the next line on; this one still goes through the tables.
        if (excecao.match(l).hasMatch())
            doBanco = 2;
        // The engine's table goes first, so its wording wins over the system's for a line both
        // might match.
        if (auto p = traduzLinha(l, tabelaMotor())) {
            traduzidas.append(*p);
            conhecida = true;
        } else if (auto s = traduzSistema(l)) {
            traduzidas.append(*s);
            conhecida = true;
        } else if (ehNome(l) || !l.contains(QLatin1Char(' '))) {
            traduzidas.append(l);
        }
        // an English line the table lacks: only in the original below
    }
    // Nothing was translated. Without codes the text goes back untouched, with no parentheses
    // added; with codes, the generic sentence replaces whatever names had been collected.
    if (!conhecida) {
        if (codigos.isEmpty())
            return texto; // no engine's line in it: the program's own words
        traduzidas = {QStringLiteral("O banco de dados recusou a operação (código %1 do Firebird).")
                          .arg(codigos.first())};
    } else if (!traduzidas.isEmpty()) {
        // The table texts start in lower case because they can stand on any line; only the first
        // line of the result gets a capital. The list and its first line must not be empty here,
        // which is why the emptiness test precedes the indexing.
        traduzidas.first()[0] = traduzidas.first()[0].toUpper();
    }
    // Reached with a blank text that came with codes: the generic sentence stands alone, without
    // an empty pair of parentheses.
    if (originais.isEmpty())
        return traduzidas.join(QLatin1Char('\n'));
    // "Dynamic SQL Error" and "-SQL error code = -104" on two lines become "Erro no comando SQL",
    // "código de erro SQL -104" and "(Dynamic SQL Error / SQL error code = -104)".
    return traduzidas.join(QLatin1Char('\n')) + QStringLiteral("\n(") + originais.join(QStringLiteral(" / "))
           + QLatin1Char(')');
}

// Only builds the message; showing it is left to the caller. An empty result means the error is of
// another kind and still has to be handled.
std::optional<MensagemErro> MensagemBaseEmUso(const QString &texto, const QList<qint64> &codigos)
{
    constexpr qint64 kJaAberta = 335545107; // isc_already_opened
    // Either sign is enough: the status code, or the engine's sentence when the codes did not come
    // along. Unlike the table's patterns, this search is case-sensitive and finds the sentence
    // anywhere in the text.
    if (!codigos.contains(kJaAberta)
        && !texto.contains(QLatin1String("Database already opened with engine instance")))
        return std::nullopt;
    const QString arquivo = arquivoDoTexto(texto);
    MensagemErro m;
    m.titulo = QStringLiteral("Erro na Base de Dados");
    m.icone = IconeMensagem::Erro;
    // Without a file name the first line uses a sentence of its own, so no gap is left where the
    // name would go. The last line keeps the engine's words, joined by " / " on one line, in the
    // same form as TextoErroBancoPortugues.
    m.linhas = {
        arquivo.isEmpty() ? QStringLiteral("A base de dados está em uso por outro programa.")
                          : QStringLiteral("A base de dados %1 está em uso por outro programa.").arg(arquivo),
        QStringLiteral("Outro programa que usa o Firebird (ou um servidor Firebird) abriu o arquivo só para "
                       "si, e ele não pode ser compartilhado enquanto esse programa o mantiver aberto."),
        QStringLiteral("Feche o outro programa, ou use a base de dados pelo servidor, e tente novamente."),
        QLatin1Char('(') + linhasMotor(texto).join(QStringLiteral(" / ")) + QLatin1Char(')'),
    };
    return m;
}
