/*
 * Checks how exceptions, Firebird codes and file errors become the Portuguese messages a user
 * sees. Data tables feed invented texts to the translation functions, and descreve flattens the
 * resulting messages so that whole lists compare as strings. Other slots produce real causes:
 * failing statements, a lock row in a database and files that cannot be opened. The display
 * functions are checked through ExibidorGravador, which records the messages. The exception
 * handler and the request to finish are global state, so the slot that expects no handler must run
 * first.
 */
#include "BancoTeste.h"
#include "firebird/Firebird.h"
#include "ExibidorGravador.h"
#include "InstalacaoTeste.h"
#include "banco/TrataErros.h"
#include "texto/configuracao.h"
#include "banco/funcoes.h"
#include "siapc/ArquivoSiapc.h"

#include <QSaveFile>
#include <QtTest>
#include <memory>

// addColumn and QFETCH carry the family inside a QVariant, which requires the type to be declared
// to Qt.
Q_DECLARE_METATYPE(FamiliaErro)
Q_DECLARE_METATYPE(IconeMensagem)

namespace {
// The expected wording is written out here, not taken from the code under test, so a changed word,
// space or exclamation mark there makes a test fail.
const QString tituloEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
const QString linhaComo =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString linhaTabdef = QStringLiteral("Atualize a \"Definição das tabelas\" (TABDEF) pelo Atualizador "
                                           "Automático ou baixe-a do site do fornecedor do sistema.");

// Gives the lines of a structure message, in which only the first varies. The empty string is a
// blank line on the screen and must keep its place.
QStringList linhasEstrutura(const QString &primeira)
{
    return {primeira, QStringLiteral("Atualize a estrutura dos arquivos!!!"), linhaComo, QString(), linhaTabdef};
}

// A message as "caption|icon|line\nline..." so a table row holds it in one string.
QString descreve(const MensagemErro &m)
{
    // The icon is written as its enum number, which is what a failed comparison prints. Because
    // the lines are joined by line breaks, a line with a break inside it compares equal to two
    // separate lines.
    return m.titulo + QLatin1Char('|') + QString::number(int(m.icone)) + QLatin1Char('|') + m.texto();
}

// Builds the expected text through descreve as well, so both sides of a comparison share one
// format. MensagemErro takes the lines before the icon, the reverse of the parameters here.
QString msg(const QString &titulo, IconeMensagem icone, const QStringList &linhas)
{
    return descreve(MensagemErro{titulo, linhas, icone});
}

// The engine starts its follow-up lines with a dash and puts the unknown name on the line after
// "Column unknown". The translation must give NAOEXISTE without that dash.
const QString firebirdColuna = QStringLiteral(
    "Dynamic SQL Error\n-SQL error code = -206\n-Column unknown\n-NAOEXISTE\n-At line 1, column 8");
const QString firebirdTabela = QStringLiteral(
    "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-QRX\n-At line 1, column 15");
} // namespace

// Qt runs the private slots in the order they are declared and calls a slot once per row of its
// _data partner. No database is shared: a slot that needs one creates its own.
class TestTrataErros : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs first: nothing installs the handler before PastaIni is called.
    void pastaIniInstalaOTratador()
    {
        // A temporary folder becomes the program folder before PastaIni runs, so the test does not
        // depend on an installed program.
        QTemporaryDir dir;
        DefinePastaPrograma(dir.path());
        // This only registers the function that installs the handler. The check after it shows
        // that there is still no handler; calling PastaIni is what brings it in.
        DefineInstaladorTratador(InstalaTratadorExcecao);
        QVERIFY(!TratadorExcecao());
        PastaIni(QStringLiteral("ZELT.INI"));
        QVERIFY(bool(TratadorExcecao()));
    }

    // The error codes are filled in only for the Firebird family; the other rows give an empty
    // list and depend on the family and the text. An empty expected list means that nothing is
    // shown.
    void excecao_data()
    {
        QTest::addColumn<FamiliaErro>("familia");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<QList<qint64>>("codigos");
        QTest::addColumn<QStringList>("esperado"); // descreve() of each message
        QTest::addColumn<bool>("reconecta");

        const auto Comp = FamiliaErro::Componente;
        const auto Info = IconeMensagem::Informacao;
        const QString at = QStringLiteral("Atenção");

        // The table is the text before the colon and the field is the text between the quotes: QRX
        // and CODIGO. The space at the end belongs to the message.
        QTest::newRow("campo não encontrado")
            << Comp << "QRX: Field 'CODIGO' not found" << QList<qint64>{}
            << QStringList{msg(tituloEstrutura, Info,
                               linhasEstrutura("O Campo \"CODIGO\" não foi encontrado na tabela QRX!! "))}
            << false;
        // The phrase matches in upper case too, while the names are copied in their own case, as
        // cdsAux shows.
        QTest::newRow("campo não encontrado, maiúsculas")
            << Comp << "cdsAux: Field 'NOME' NOT FOUND" << QList<qint64>{}
            << QStringList{msg(tituloEstrutura, Info,
                               linhasEstrutura("O Campo \"NOME\" não foi encontrado na tabela cdsAux!! "))}
            << false;
        // A changed type has its own instructions, pointing to a different menu entry, so
        // linhasEstrutura does not fit here.
        QTest::newRow("tipo do campo mudou")
            << Comp << "QRX: Field 'VALOR' is not of the expected type" << QList<qint64>{}
            << QStringList{msg(tituloEstrutura, Info,
                               {"O Tipo do Campo \"VALOR\" foi modificado !!  ",
                                "Atualize a estrutura dos arquivos!!!",
                                "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                                "Dados\"-\"Correção da Estrutura\"!!!",
                                "", "Baixe a \"Definição das tabelas\" (TABDEF) do site do fornecedor do sistema."})}
            << false;
        // The text as a whole, with nothing after it, gives a single line and the warning icon.
        // With anything added, as in the next row, the icon is information and the original text
        // follows as a second line.
        QTest::newRow("Key violation exata")
            << Comp << "Key violation" << QList<qint64>{}
            << QStringList{msg(at, IconeMensagem::Aviso, {"Não foi possível inserir este Registro. Violação de Chave!!"})}
            << false;
        QTest::newRow("Key violation no meio")
            << Comp << "Key violation. [CODIGO]" << QList<qint64>{}
            << QStringList{msg(at, Info, {"Violação de chave primária! Código já existe! Verifique! ",
                                          "Key violation. [CODIGO]"})}
            << false;
        QTest::newRow("registro mestre")
            << Comp << "Master has detail records. Cannot delete or modify." << QList<qint64>{}
            << QStringList{msg(at, Info, {"Não é possivel deletar este registro.",
                                          "Está sendo utilizado em outro(s) cadastro(s).", "",
                                          "Verifique e tente novamente..."})}
            << false;
        // Counted from 1, the opening quote is character 7 and "must" starts at 14. Copying from 7
        // to two before that, character 12, takes 'NOME' with both quotes.
        QTest::newRow("must have a value: da posição 7 até 2 antes")
            << Comp << "Field 'NOME' must have a value" << QList<qint64>{}
            << QStringList{msg(at, Info, {"O Campo 'NOME' deve ser preenchido!!"})} << false;
        // Here the name comes after "Field:" and has no quotes, so the message shows it bare. The
        // word "Field" at the start of the text has no colon and must not be taken for it.
        QTest::newRow("Field value required: após 'Field:'")
            << Comp << "Field value required. Field: DESCRICAO" << QList<qint64>{}
            << QStringList{msg(at, Info, {"O Campo DESCRICAO deve ser preenchido!!"})} << false;
        QTest::newRow("data inválida")
            << Comp << "'31/02/2016' is not a valid date" << QList<qint64>{}
            << QStringList{msg(at, Info, {"Data inválida, favor redigitá-la."})} << false;
        // The file name is what follows "File:", and it is the only part of the original text that
        // is shown.
        QTest::newRow("tabela não existe")
            << Comp << "Table does not exist. File: CADCLI.DB" << QList<qint64>{}
            << QStringList{msg(at, Info, {"O Arquivo não existe. -> CADCLI.DB"})} << false;
        QTest::newRow("dataset fechado")
            << Comp << "Cannot perform this operation on a closed dataset" << QList<qint64>{}
            << QStringList{msg(at, Info, {"Um Arquivo utilizado por esta janela não está Aberto!!"})} << false;
        // The number in front, the quoted field and the two limits are cut out of the English
        // text: 150, PercConsumo, 0 and 100. The field is replaced by a readable name, and the
        // value and the upper limit get a percent sign.
        QTest::newRow("faixa com nome traduzido")
            << Comp << "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"
            << QList<qint64>{}
            << QStringList{msg(at, Info, {"O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  "
                                          "<Percentual de Consumo>  deve estar entre  <0>  e  <100%>"})}
            << false;
        // A field without a readable name appears as it is. The percent signs are added all the
        // same, and the minus of -1 stays with the value.
        QTest::newRow("faixa de outro campo")
            << Comp << "-1 is not a valid value for field 'QTDE'. The allowed range is 0 to 9" << QList<qint64>{}
            << QStringList{msg(at, Info, {"O Valor Informado de: <-1%> é Inválido!!  O Valor do Campo  "
                                          "<QTDE>  deve estar entre  <0>  e  <9%>"})}
            << false;
        // The only row that asks for a new connection. The original text follows the exclamation
        // marks without a space or line break.
        QTest::newRow("falha de conexão reconecta")
            << Comp << "Unable to complete network request to host \"srv\"" << QList<qint64>{}
            << QStringList{msg(at, Info, {"FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network "
                                          "request to host \"srv\""})}
            << true;
        // A component text that matches no rule is shown unchanged, under "Atenção". The same case
        // in the family Outra gets the caption "Erro" and a line of introduction instead.
        QTest::newRow("qualquer outra do componente")
            << Comp << "A conexão com o banco de dados não está aberta." << QList<qint64>{}
            << QStringList{msg(at, Info, {"A conexão com o banco de dados não está aberta."})} << false;
        // An empty text must give an empty list, not a message without words.
        QTest::newRow("componente sem texto") << Comp << "" << QList<qint64>{} << QStringList{} << false;

        // The table entry replaces the engine's text completely, so the constraint name does not
        // appear.
        QTest::newRow("Firebird 335544665")
            << FamiliaErro::Firebird << "violation of PRIMARY or UNIQUE KEY constraint \"PK_X\""
            << QList<qint64>{335544665, 335545072}
            << QStringList{msg(at, Info, {"Chave Primária já existente. Regitro não pode ser duplicado"})} << false;
        // 335544352 has no table entry, as the row "sem permissão" of erroRealDoMotor_data shows,
        // so the search must go on to 335544472. That entry appends the error's text without a
        // separator, hence "Administradorno permission".
        QTest::newRow("Firebird: o primeiro código da tabela, com o texto do erro")
            << FamiliaErro::Firebird << "no permission" << QList<qint64>{335544352, 335544472}
            << QStringList{msg(at, Info, {"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o "
                                          "Administradorno permission"})}
            << false;
        // None of the three codes has an entry, so the text decides. The engine names no table for
        // an unknown column, which leaves two spaces before the exclamation marks.
        QTest::newRow("Firebird: código fora da tabela, coluna desconhecida")
            << FamiliaErro::Firebird << firebirdColuna << QList<qint64>{335544569, 335544436, 335544578}
            << QStringList{msg(tituloEstrutura, Info,
                               linhasEstrutura("O Campo \"NAOEXISTE\" não foi encontrado na tabela !! "))}
            << false;
        // With neither a table entry nor a structure phrase, the engine's text is translated and
        // the original follows on a new line in parentheses.
        QTest::newRow("Firebird: código fora da tabela, outro texto")
            << FamiliaErro::Firebird << "lock time-out on wait transaction" << QList<qint64>{335544336}
            << QStringList{msg("Erro", IconeMensagem::Erro,
                               {"O seguinte erro ocorreu.", "Erro:O tempo de espera por um registro bloqueado "
                                                            "acabou\n(lock time-out on wait transaction)"})}
            << false;

        // The structure phrases are recognised outside the Firebird family as well, in a text that
        // comes without codes.
        QTest::newRow("driver: TABLE UNKNOWN")
            << FamiliaErro::Outra << firebirdTabela << QList<qint64>{}
            << QStringList{msg(tituloEstrutura, Info,
                               linhasEstrutura("A Tabela \"QRX\" não foi encontrada no banco de dados !! "))}
            << false;
        // "Table unknown" has 13 characters and the line break is the 14th, so the name starts at
        // 15. It has no dash to drop and ends at the next line break.
        QTest::newRow("driver: Table unknown no início, posição 15")
            << FamiliaErro::Outra << "Table unknown\nTABX\nAt line 1" << QList<qint64>{}
            << QStringList{msg(tituloEstrutura, Info,
                               linhasEstrutura("A Tabela \"TABX\" não foi encontrada no banco de dados !! "))}
            << false;
        // No line break follows the name, so it runs to the end of the text. The prefix before the
        // dot stays part of it.
        QTest::newRow("driver: COLUMN UNKNOWN até o fim")
            << FamiliaErro::Outra << "Column unknown\nE.CODX" << QList<qint64>{}
            << QStringList{msg(tituloEstrutura, Info,
                               linhasEstrutura("O Campo \"E.CODX\" não foi encontrado na tabela !! "))}
            << false;
        // Nothing in this text is translated, so it appears once, without a second copy in
        // parentheses.
        QTest::newRow("outra qualquer")
            << FamiliaErro::Outra << "Disco cheio" << QList<qint64>{}
            << QStringList{msg("Erro", IconeMensagem::Erro, {"O seguinte erro ocorreu.", "Erro:Disco cheio"})}
            << false;
        // The conversion text stays in English and is joined directly to the colon of the fixed
        // sentence.
        QTest::newRow("conversão")
            << FamiliaErro::Conversao << "'12a' is not a valid integer value" << QList<qint64>{}
            << QStringList{msg(at, Info, {"Data ou Número Inválido.",
                                          " Verifique se os dados digitados estão dentro da faixa permitida! "
                                          "O seguinte Erro Ocorreu:'12a' is not a valid integer value"})}
            << false;
        // An access violation gives an empty list even though it has a text: the user is shown
        // nothing.
        QTest::newRow("violação de acesso: nada") << FamiliaErro::ViolacaoAcesso << "Access violation"
                                                  << QList<qint64>{} << QStringList{} << false;
    }

    // Flattens the translated messages and compares them as one list, which checks their number
    // and order along with caption, icon and text.
    void excecao()
    {
        QFETCH(FamiliaErro, familia);
        QFETCH(QString, mensagem);
        QFETCH(QList<qint64>, codigos);
        QFETCH(QStringList, esperado);
        QFETCH(bool, reconecta);
        const TraducaoErro t = TraduzExcecao(familia, mensagem, codigos);
        QStringList obtido;
        for (const MensagemErro &m : t.mensagens)
            obtido.append(descreve(m));
        QCOMPARE(obtido, esperado);
        QCOMPARE(t.reconecta, reconecta);
        // No row of this table may ask the program to finish; among the translations tested here,
        // the deadlock row of erroBanco_data is the one that does.
        QVERIFY(!t.finaliza);
    }

    // The test passes TEXTO as the error's own text, so an expected value that contains it marks
    // an entry that appends that text, and shows exactly where it is joined.
    void codigoFirebird_data()
    {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<QString>("esperado"); // empty: nothing is shown
        QTest::newRow("335544665") << qint64(335544665)
                                   << "Chave Primária já existente. Regitro não pode ser duplicado";
        QTest::newRow("335544324 com o texto") << qint64(335544324)
                                               << "Endereço inválido para o Banco de dados. Conexão não está "
                                                  "AtivaTEXTO";
        // Two codes share this entry; the row checks the one that is reached through the other.
        QTest::newRow("335544415 = 335544402") << qint64(335544415) << "Internal ERROR. TEXTO";
        // The line breaks are part of the entry, and TEXTO is missing because this entry does not
        // append the error's text.
        QTest::newRow("335544741 em linhas") << qint64(335544741)
                                             << "Base de Dados está fora do ar. Favor entrar\nem contato com o "
                                                "responsável pela rede na \nlocalidade selecionada ou tente mais "
                                                "tarde.";
        // A code without an entry must give no message at all. The row "coluna desconhecida" of
        // excecao_data relies on this, since 335544578 is among its codes.
        QTest::newRow("fora da tabela") << qint64(335544578) << "";
    }

    void codigoFirebird()
    {
        QFETCH(qint64, codigo);
        QFETCH(QString, esperado);
        const auto m = MensagemCodigoFirebird(codigo, QStringLiteral("TEXTO"));
        // Compares presence first, with an empty expected text standing for no message. The
        // optional is read only inside the if, because in the row without an entry it holds
        // nothing.
        QCOMPARE(m.has_value(), !esperado.isEmpty());
        if (m) {
            QCOMPARE(m->texto(), esperado);
            QCOMPARE(m->titulo, QStringLiteral("Atenção"));
            QCOMPARE(m->icone, IconeMensagem::Informacao);
        }
    }

    // These rows go through TraduzErroBanco, which has its own phrases and captions, so a text may
    // give a different message here than in excecao_data: "Column unknown" does.
    void erroBanco_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("bloqueio"); // 0: the temporary connection fails; 1: BLOQBANCO S; 2: N
        QTest::addColumn<QStringList>("esperado");
        QTest::addColumn<bool>("finaliza");

        const auto Erro = IconeMensagem::Erro;
        // Holds both an FK_ and a PK_ name, so that two rules apply to one text.
        const QString fkpk = QStringLiteral(
            "violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table \"DESPES\"; PK_DESPES");
        // The foreign key message comes first. Its name is copied from FK_ up to and including the
        // next quote, which is why FK_DESPES_1 ends in a quote that was never opened. The second
        // message shows the whole text in capitals.
        QTest::newRow("FK_ e PK_: duas mensagens em ordem")
            << fkpk << 0
            << QStringList{msg("Erro", Erro,
                               {"Atenção!!! ", "",
                                "Existem Registros que dependem do Registro que você está tentando alterar ou "
                                "excluir...",
                                "A Operação será cancelada.", "", " Erro de chave estrangeira:\nFK_DESPES_1\""}),
                           msg("Erro", Erro,
                               {"Atenção!!! ", "", "Violação de Chave Primária! Registro já Existe...", "",
                                "A Operação será cancelada.", MaiusculasAscii(fkpk)})}
            << false;
        // The odd capitals check that the word is found in any case. The message still shows the
        // text as it came, and this is the only row that sets finaliza.
        const QString deadlock = QStringLiteral("update conflicts with concurrent update\nDeadLock");
        QTest::newRow("deadlock em qualquer caixa finaliza")
            << deadlock << 0
            << QStringList{msg("Atenção", IconeMensagem::Aviso,
                               {"Ocorreram Problemas e o sistema será finalizado!", "",
                                "Tente novamente! Se persistir o problema entre em contato com seu representante "
                                "ou suporte técnico, informando o problema abaixo.",
                                "", "Descrição do problema: ", deadlock})}
            << true;
        // The copy runs from the name valor_menor_anulado up to and including the first quote, so
        // the sentence inside the quotes is dropped.
        QTest::newRow("valor menor que o anulado")
            << "exception 3\n-valor_menor_anulado \"A anulação é maior\" etc" << 0
            << QStringList{msg("Erro", Erro,
                               {"Atenção!!! ", "",
                                "Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                                "existir uma anulação! ",
                                "A Operação será cancelada.", "", " Checagem:\nvalor_menor_anulado \""})}
            << false;
        // There is no PK_ in this text: the words "unique index" alone lead to the primary key
        // message.
        QTest::newRow("unique index")
            << "attempt to store duplicate value (visible to active transactions) in unique index \"IX\"" << 0
            << QStringList{msg("Erro", Erro,
                               {"Atenção!!! ", "", "Violação de Chave Primária! Registro já Existe...", "",
                                "A Operação será cancelada.",
                                "ATTEMPT TO STORE DUPLICATE VALUE (VISIBLE TO ACTIVE TRANSACTIONS) IN UNIQUE "
                                "INDEX \"IX\""})}
            << false;
        QTest::newRow("campo obrigatório")
            << "Field NOME must have a value" << 0
            << QStringList{msg("Erro", Erro,
                               {"Atenção!!! ", "", "Campo de Preenchimento Obrigatório!!!", "",
                                "Favor Informar um Valor"})}
            << false;
        // The original is shown in capitals, so the x of the input appears as X.
        QTest::newRow("coluna desconhecida")
            << "Column unknown\nx" << 0
            << QStringList{msg("Erro", Erro,
                               {"Atenção!!! ", "", "Campo não encontrado na Tabela do Banco de Dados...",
                                "Efetuar Atualização do TABDEF...", "",
                                "Pode ser Necessário Atualizar o Banco do Exercicio Anterior", "",
                                "Erro Campo Não Encontrado:COLUMN UNKNOWN\nX"})}
            << false;
        const QString bloqueado = QStringLiteral("Operação não permitida, banco de dados bloqueado!");
        // The user's name and message come from the state that the callback returns, not from the
        // error text, which is added at the end.
        QTest::newRow("banco bloqueado para manutenção")
            << bloqueado << 1
            << QStringList{msg("Erro", Erro,
                               {"Atenção!!! ", "", "Operação não permitida, banco de dados bloqueado para manutenção!",
                                "", "A Operação será cancelada.", "", "Usuário responsável pelo bloqueio: JOÃO",
                                "Mensagem do usuário: fechamento do mês", "", "Erro:" + bloqueado})}
            << false;
        // The phrase is recognised and the lock is looked up, but BLOQBANCO is N, so the text
        // stands alone without any introduction.
        QTest::newRow("frase de bloqueio, banco não bloqueado: o texto")
            << "Falha catastrófica" << 2 << QStringList{msg("Erro", Erro, {"Falha catastrófica"})} << false;
        // The same phrase with a failed lookup gives the default line before the text. An unknown
        // lock state is thus kept apart from a database known to be unlocked.
        QTest::newRow("frase de bloqueio, conexão falhou: a linha padrão")
            << "Falha catastrófica" << 0
            << QStringList{msg("Erro", Erro, {"Ocorreram Problemas...", "Falha catastrófica"})} << false;
        // Letter case is levelled only for ASCII letters, so Ó does not match the ó of the phrase.
        // The lock is therefore not reported, although the callback would answer S.
        QTest::newRow("acento maiúsculo não casa com a frase")
            << "FALHA CATASTRÓFICA" << 1
            << QStringList{msg("Erro", Erro, {"Ocorreram Problemas...", "FALHA CATASTRÓFICA"})} << false;
        // The callback would report a lock here too, but a text without a lock phrase must not
        // mention it.
        QTest::newRow("nenhuma linha") << "erro qualquer" << 1
                                       << QStringList{msg("Erro", Erro, {"Ocorreram Problemas...", "erro qualquer"})}
                                       << false;
    }

    // Passes the lock lookup in as a function, so the three lock states can be tested without a
    // database. bloqueioLidoDoBanco covers the lookup that is used when none is passed.
    void erroBanco()
    {
        QFETCH(QString, texto);
        QFETCH(int, bloqueio);
        QFETCH(QStringList, esperado);
        QFETCH(bool, finaliza);
        const ConsultaBloqueio consulta = [bloqueio]() -> std::optional<EstadoBloqueio> {
            // No value means that the lock could not be read, which differs from a state that says
            // N.
            if (bloqueio == 0)
                return std::nullopt;
            return EstadoBloqueio{bloqueio == 1 ? "S" : "N", QStringLiteral("JOÃO"),
                                  QStringLiteral("fechamento do mês")};
        };
        const TraducaoErro t = TraduzErroBanco(texto, consulta);
        QStringList obtido;
        for (const MensagemErro &m : t.mensagens)
            obtido.append(descreve(m));
        QCOMPARE(obtido, esperado);
        QCOMPARE(t.finaliza, finaliza);
    }

    // The number selects a throw in the switch of familiaDaExcecao. Cases 0 and 1 throw the same
    // class and differ in their codes: an fb::ErroBanco with an empty list counts as a component
    // error.
    void familiaDaExcecao_data()
    {
        QTest::addColumn<int>("caso");
        QTest::addColumn<FamiliaErro>("familia");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("erro do Firebird") << 0 << FamiliaErro::Firebird << "Table unknown";
        QTest::newRow("erro dos datasets") << 1 << FamiliaErro::Componente << "QRX: Field 'A' not found";
        QTest::newRow("conversão") << 2 << FamiliaErro::Conversao << "stoi";
        QTest::newRow("faixa") << 3 << FamiliaErro::Conversao << "stoi";
        QTest::newRow("outra") << 4 << FamiliaErro::Outra << "Arquivo não encontrado";
        // A thrown int has no what(), so the message must be empty and the family Outra.
        QTest::newRow("não std") << 5 << FamiliaErro::Outra << "";
    }

    void familiaDaExcecao()
    {
        QFETCH(int, caso);
        QFETCH(FamiliaErro, familia);
        QFETCH(QString, mensagem);
        // The exception is thrown and caught for real. The pointer keeps it alive after the catch
        // block, so that LeExcecao can examine it later.
        std::exception_ptr e;
        try {
            switch (caso) {
            case 0: throw fb::ErroBanco("Table unknown", {335544569, 335544580});
            case 1: throw fb::ErroBanco("QRX: Field 'A' not found", {});
            case 2: throw std::invalid_argument("stoi");
            case 3: throw std::out_of_range("stoi");
            case 4: throw std::runtime_error("Arquivo não encontrado");
            default: throw 42;
            }
        } catch (...) {
            e = std::current_exception();
        }
        const ExcecaoLida lida = LeExcecao(e);
        QCOMPARE(lida.familia, familia);
        QCOMPARE(lida.mensagem, mensagem);
    }

    // The display functions show what the translations return, in order.
    void mostraPeloExibidor()
    {
        // While this object exists it records what the display functions show. It is not passed to
        // them, so it has to be created before the first call.
        ExibidorGravador gravador;
        // One text with both an FK_ and a PK_ name gives two messages, the foreign key first, as
        // in erroBanco_data.
        QVERIFY(TrataErroBanco(QStringLiteral("FK_A\" PK_B")));
        QCOMPARE(gravador.mensagens.size(), 2);
        QVERIFY(gravador.mensagens[0].texto.contains(QStringLiteral("chave estrangeira")));
        QVERIFY(gravador.mensagens[1].texto.contains(QStringLiteral("Chave Primária")));

        gravador.mensagens.clear();
        QVERIFY(TraduzCodigoFirebird(fb::ErroBanco("x", {335544665})));
        // A code without an entry must return false and show nothing. The comparison after it
        // proves the second part, because the list holds only the message of the call before.
        QVERIFY(!TraduzCodigoFirebird(fb::ErroBanco("x", {335544578})));
        QCOMPARE(gravador.textos(), QStringList{"Chave Primária já existente. Regitro não pode ser duplicado"});

        gravador.mensagens.clear();
        InstalaTratadorExcecao();
        // Calls the installed handler directly, with an exception that was never thrown. The codes
        // lead to no table entry, so the text must yield the unknown table QRX, and exactly one
        // message.
        TratadorExcecao()(nullptr, std::make_exception_ptr(fb::ErroBanco(firebirdTabela, {335544569, 335544580})));
        QCOMPARE(gravador.mensagens.size(), 1);
        QCOMPARE(gravador.mensagens[0].titulo, tituloEstrutura);
        QVERIFY(gravador.mensagens[0].texto.startsWith("A Tabela \"QRX\""));
    }

    // The lock report reads CADCLI through a temporary connection to the installation's
    // database; without one the default row applies.
    void bloqueioLidoDoBanco_data()
    {
        // Without a database there is nowhere to store the lock letter, so the S in the last row
        // has no effect.
        QTest::addColumn<bool>("comBanco");
        QTest::addColumn<QString>("bloqueado");
        QTest::addColumn<QStringList>("esperado");
        const QString t = QStringLiteral("Operação não permitida, banco de dados bloqueado!");
        QTest::newRow("bloqueado")
            << true << "S"
            << QStringList{"Atenção!!! ", "", "Operação não permitida, banco de dados bloqueado para manutenção!", "",
                           "A Operação será cancelada.", "", "Usuário responsável pelo bloqueio: CONTADORA",
                           "Mensagem do usuário: Encerramento do exercício", "", "Erro:" + t};
        // A database that answers N gives the text alone, while one that cannot be reached gives
        // the default line first: the same difference as between 2 and 0 in erroBanco_data.
        QTest::newRow("não bloqueado") << true << "N" << QStringList{t};
        QTest::newRow("sem banco") << false << "S" << QStringList{"Ocorreram Problemas...", t};
    }

    void bloqueioLidoDoBanco()
    {
        QFETCH(bool, comBanco);
        QFETCH(QString, bloqueado);
        QFETCH(QStringList, esperado);
        // Declared before instalacao, so it is destroyed after it: the pointer that instalacao
        // receives stays valid for its whole life. In the row without a database that pointer is
        // null.
        std::unique_ptr<BancoTeste> banco;
        if (comBanco) {
            banco = std::make_unique<BancoTeste>(false);
            banco->executa(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES "
                                          "('2026', 'MUNICÍPIO', '%1', 'CONTADORA', 'Encerramento do exercício')")
                               .arg(bloqueado));
        }
        InstalacaoTeste instalacao(banco.get());
        QVERIFY(instalacao.valida());
        // No lookup function is passed, so the lock is read the way the program reads it, from the
        // CADCLI row inserted above.
        const TraducaoErro r = TraduzErroBanco(QStringLiteral("Operação não permitida, banco de dados bloqueado!"));
        QCOMPARE(r.mensagens.size(), 1);
        QCOMPARE(r.mensagens[0].linhas, esperado);
    }

    // Real errors of a real database, as the handler shows them: the code table first,
    // the structure messages, then the engine's own text in Portuguese with the original
    // after it in parentheses. %ARQ% is the test's folder.
    void erroRealDoMotor_data()
    {
        QTest::addColumn<QString>("sql");     // "@abre ARQUIVO": attaching to it instead
        QTest::addColumn<QString>("usuario"); // empty: the database's owner
        QTest::addColumn<qint64>("codigo");   // one of the error's status codes
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("esperado"); // the message's text, without the original
        QTest::addColumn<bool>("original");    // the original follows in parentheses

        const QString erro = QStringLiteral("Erro");
        const QString at = QStringLiteral("Atenção");
        // Puts the translated text after the fixed introduction used for errors that have neither
        // a code entry nor a structure message.
        const auto ocorreu = [](const QString &t) { return QStringLiteral("O seguinte erro ocorreu.\nErro:") + t; };
        QTest::newRow("sintaxe") << "selec 1 from rdb$database" << "" << qint64(335544634) << erro
                                 << ocorreu("Erro no comando SQL\ncódigo de erro SQL -104\npalavra não reconhecida "
                                            "na linha 1, coluna 1\nselec")
                                 << true;
        QTest::newRow("tabela desconhecida")
            << "select * from NAO_EXISTE" << "" << qint64(335544580) << tituloEstrutura
            << linhasEstrutura("A Tabela \"NAO_EXISTE\" não foi encontrada no banco de dados !! ").join('\n') << false;
        // The setup already stores a row with ID 1, so this insert repeats the key.
        QTest::newRow("chave primária (tabela de códigos)")
            << "insert into TST_ERRO (ID) values (1)" << "" << qint64(335544665) << at
            << "Chave Primária já existente. Regitro não pode ser duplicado" << false;
        // ID 3 is free and NOME may be null, so the only thing wrong is REF 99, a row that does
        // not exist.
        QTest::newRow("chave estrangeira (tabela de códigos)")
            << "insert into TST_ERRO (ID, REF) values (3, 99)" << "" << qint64(335544466) << at
            << "Este registro não pode ser excluído porque\nExistem outros que dependem dele e que não foram excluídos"
            << false;
        // NOME holds 5 characters and the value has 8, while ID 2 is free, so the length is the
        // only cause.
        QTest::newRow("texto longo (tabela de códigos)")
            << "insert into TST_ERRO (ID, NOME) values (2, 'abcdefgh')" << "" << qint64(335544321) << at
            << "Expressão numérica inválida ou string truncada. Contate Suporte" << false;
        // The code's entry and the translated engine text are joined here, followed by the
        // original. Column 24 is where the word "exception" starts in the statement, so any change
        // to the text before it changes the expected number.
        QTest::newRow("exceção do banco (tabela de códigos, texto traduzido)")
            << "execute block as begin exception EX_TST_ERRO; end" << "" << qint64(335544517) << at
            << "Exceção encontrata no banco de dados. Exceção 1 do banco de dados\nEX_TST_ERRO\n"
               "Valor menor que o anulado\nno bloco, linha 1, coluna 24"
            << true;
        // ID is left out and has no default, so it arrives as null in a column declared not null.
        QTest::newRow("coluna obrigatória")
            << "insert into TST_ERRO (NOME) values ('a')" << "" << qint64(335544347) << erro
            << ocorreu("Valor inválido na coluna \"TST_ERRO\".\"ID\": \"*** null ***\"") << true;
        QTest::newRow("conversão") << "select cast('doze' as integer) from rdb$database" << "" << qint64(335544334)
                                   << erro << ocorreu("Erro de conversão do texto \"doze\"") << true;
        // The value -1 breaks the rule ID > 0. Firebird enforces a CHECK through triggers of its
        // own, which is why the text names CHECK_1.
        QTest::newRow("regra CHECK")
            << "insert into TST_ERRO (ID) values (-1)" << "" << qint64(335544558) << erro
            << ocorreu("A operação viola a regra de validação (CHECK) CK_TST_ERRO da tabela ou visão TST_ERRO\n"
                       "no gatilho 'CHECK_1'")
            << true;
        // The setup grants nothing to OUTRO, so the select is refused although the table exists.
        QTest::newRow("sem permissão") << "select * from TST_ERRO" << "OUTRO" << qint64(335544352) << erro
                                       << ocorreu("Sem permissão de SELECT em TABLE TST_ERRO")
                                       << true;
        // Nothing creates NAO.FDB, so the attach itself fails. The file texto.FDB of the next row
        // does exist, but holds only the letter x.
        QTest::newRow("arquivo inexistente")
            << "@abre %ARQ%/NAO.FDB" << "" << qint64(335544344) << erro
            << ocorreu("Erro de leitura ou gravação (operação \"open\") no arquivo \"%ARQ%/NAO.FDB\"\n"
                       "erro ao abrir o arquivo\narquivo ou pasta inexistente")
            << true;
        QTest::newRow("não é uma base de dados")
            << "@abre %ARQ%/texto.FDB" << "" << qint64(335544323) << erro
            << ocorreu("O arquivo %ARQ%/texto.FDB não é uma base de dados do Firebird") << true;
    }

    void erroRealDoMotor()
    {
        QFETCH(QString, sql);
        QFETCH(QString, usuario);
        QFETCH(qint64, codigo);
        QFETCH(QString, titulo);
        QFETCH(QString, esperado);
        QFETCH(bool, original);
        BANCO_TESTE(banco, false);
        // The table refers to itself, so one table can break a primary key, a foreign key, a
        // CHECK, a length and a not null rule. The single row with ID 1 is what the key rows rely
        // on.
        banco.executa(QStringLiteral(
            "create table TST_ERRO (ID integer not null, NOME varchar(5), REF integer,"
            " constraint PK_TST_ERRO primary key (ID),"
            " constraint FK_TST_ERRO foreign key (REF) references TST_ERRO (ID),"
            " constraint CK_TST_ERRO check (ID > 0));"
            "create exception EX_TST_ERRO 'Valor menor que o anulado';"
            "insert into TST_ERRO (ID) values (1)"));
        banco.fechaConexoes();
        const QString pasta = banco.pasta();
        {
            // The inner block ends the life of the file object, so the bytes are written and the
            // file is closed before Firebird tries to attach to it.
            QFile texto(pasta + "/texto.FDB");
            QVERIFY(texto.open(QIODevice::WriteOnly));
            texto.write(QByteArray(16384, 'x'));
        }
        // The folder is known only at run time, so it is filled in on both sides: in the path to
        // open and in the text that must mention that path.
        sql.replace("%ARQ%", pasta);
        esperado.replace("%ARQ%", pasta);

        fb::ParametrosConexao p = banco.parametros();
        if (!usuario.isEmpty())
            p.usuario = usuario;
        std::optional<fb::ErroBanco> erro;
        // Opening the connection is inside the try as well, because the "@abre" rows fail there.
        // For the others a failure to connect would be caught too, and the code check further down
        // tells it apart.
        try {
            fb::Conexao c;
            if (sql.startsWith("@abre ")) {
                // "@abre " has six characters, so the path starts at index 6.
                p.banco = sql.mid(6);
                c.abre(p);
            } else {
                c.abre(p);
                c.executa(sql);
            }
        } catch (const fb::ErroBanco &e) {
            // Copies the error out of the catch block, since it is examined after the block has
            // ended.
            erro.emplace(e);
        }
        QVERIFY2(erro, "the statement ran");
        // Confirms first that the statement failed for the intended reason. If not, the engine's
        // own message is printed, which says more than a difference between two translations.
        QVERIFY2(erro->temCodigo(codigo), qPrintable(erro->mensagem()));
        const TraducaoErro t = TraduzExcecao(FamiliaErro::Firebird, erro->mensagem(), erro->codigos());
        QCOMPARE(t.mensagens.size(), 1);
        QCOMPARE(t.mensagens[0].titulo, titulo);
        QStringList linhasOriginais;
        // Rebuilds the original as the message shows it: the dash at the start of a line is
        // dropped, the line is trimmed and the lines are joined. "Dynamic SQL Error" and "-Table
        // unknown" become "(Dynamic SQL Error / Table unknown)".
        for (QString l : erro->mensagem().split('\n'))
            linhasOriginais << (l.startsWith('-') ? l.mid(1) : l).trimmed();
        if (original)
            esperado += "\n(" + linhasOriginais.join(" / ") + ")";
        QCOMPARE(t.mensagens[0].texto(), esperado);
    }

    // Real file errors in Portuguese, as the writers put them in their messages.
    void erroRealDeArquivo_data()
    {
        // The number selects a case in erroRealDeArquivo, which brings about the failure on the
        // real file system; the last row passes a text directly instead.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("arquivo inexistente") << 0 << "arquivo ou pasta inexistente";
        QTest::newRow("um arquivo no caminho") << 1 << "um componente do caminho não é uma pasta";
        QTest::newRow("disco cheio") << 2 << "não há espaço livre no dispositivo";
        QTest::newRow("gravação sobre uma pasta") << 3 << "o nome é o de uma pasta";
        QTest::newRow("nome longo demais") << 4 << "nome de arquivo longo demais";
        // A system text without a translation is kept and gets a Portuguese introduction, so no
        // information is lost.
        QTest::newRow("texto desconhecido") << 5 << "erro do sistema: Falha imprevista";
    }

    void erroRealDeArquivo()
    {
        QFETCH(int, caso);
        QFETCH(QString, esperado);
        QTemporaryDir dir;
        QFile arquivo;
        QSaveFile salvo;
        // Points to the device that failed. QFile and QSaveFile share the base QFileDevice, so the
        // check at the end serves both; a case that uses salvo must redirect the pointer.
        QFileDevice *falhou = &arquivo;
        switch (caso) {
        case 0:
            arquivo.setFileName(dir.filePath("nao.txt"));
            QVERIFY(!arquivo.open(QIODevice::ReadOnly));
            break;
        case 1: {
            QFile a(dir.filePath("a.txt"));
            QVERIFY(a.open(QIODevice::WriteOnly));
            a.close();
            // The file a.txt exists and is used here as if it were a folder, which is a different
            // error from a missing folder.
            arquivo.setFileName(dir.filePath("a.txt/b.txt"));
            QVERIFY(!arquivo.open(QIODevice::WriteOnly));
            break;
        }
        case 2:
            // On Linux every write to this device fails for lack of space. Unbuffered makes the
            // failure appear in write itself, not later when a buffer is flushed.
            arquivo.setFileName("/dev/full");
            if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                QSKIP("no /dev/full here");
            QVERIFY(arquivo.write(QByteArray(4096, 'x')) < 0);
            break;
        case 3:
            // The path is an existing folder, which QSaveFile refuses when it is opened, before
            // anything is written.
            salvo.setFileName(dir.path());
            QVERIFY(!salvo.open(QIODevice::WriteOnly));
            falhou = &salvo;
            break;
        case 4:
            // 300 characters exceed the 255 that common file systems allow for one name.
            arquivo.setFileName(dir.filePath(QString(300, 'a')));
            QVERIFY(!arquivo.open(QIODevice::WriteOnly));
            break;
        default:
            // No device is involved, so this case compares the text here and returns before the
            // checks on falhou.
            QCOMPARE(TraduzErroSistema("Falha imprevista"), esperado);
            return;
        }
        QCOMPARE(TextoErroArquivo(*falhou), esperado);
        QVERIFY(falhou->errorString() != esperado); // the device's own text was not Portuguese
    }

    // A writer's message names the file and says why in Portuguese.
    void escritorSemPasta()
    {
        // The folder "falta" is never created, so the file cannot be created inside it.
        QTemporaryDir dir;
        const QString caminho = dir.filePath("falta/EMPENHO.txt");
        try {
            ArquivoSiapc arquivo(caminho);
            // Reached only if the constructor did not throw; without it the test would pass with
            // nothing checked.
            QFAIL("created a file in a missing folder");
        } catch (const ErroArquivo &e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QString::fromUtf8("Não foi possível criar o arquivo %1: arquivo ou pasta inexistente").arg(caminho));
        }
    }

    // The request to finish is a global flag. It is cleared first, so that a request left by an
    // earlier slot cannot satisfy the check, and again at the end, so that this one does not reach
    // later code.
    void deadlockPedeFinalizacao()
    {
        ExibidorGravador gravador;
        LimpaFinalizacao();
        // The result is ignored because the flag is what counts here. The message itself goes to
        // the recorder declared above.
        TrataErroBanco(QStringLiteral("deadlock"));
        QVERIFY(FinalizacaoPedida());
        LimpaFinalizacao();
    }
};

// The messages are recorded, not drawn, so an application without a graphical interface is enough.
QTEST_GUILESS_MAIN(TestTrataErros)
#include "tst_TrataErros.moc"
