/*
 * Collects the choices for a SIAPC export, starts the run and describes it afterwards. FormShow()
 * fills the folders and the mode from the ini file, and salvaEscolhas() writes them back. Entity
 * and group codes are looked up through dm->cdsAux when their field is left, and an unknown code
 * opens the matching search. btnGeraArqClick() copies the fields into an EscolhasSiapc and passes
 * the work to the base window's executa(), with one m_run object serving successive runs. The
 * run's context then supplies the texts for its entity and period.
 */
#include "UGeraArquivoTXT.h"

#include "AreaExportacao.h"
#include "banco/BaseDados.h"
#include "historico/AposExecucao.h"
#include "ListaStatus.h"
#include "LocalizaEmpGrupo.h"
#include "PainelLogErros.h"
#include "texto/configuracao.h"
#include "banco/funcoes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedLayout>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

// The window most recently constructed, or null; the destructor clears it only while it still
// points to the window being destroyed.
TfrmGeraArquivoTXT *frmGeraArquivoTXT = nullptr;

namespace {
const QString kSecao = QStringLiteral("TCERS");

QToolButton *botaoPasta(QWidget *pai, const char *nome)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setIcon(pai->style()->standardIcon(QStyle::SP_DirOpenIcon));
    return b;
}
QToolButton *botaoBusca(QWidget *pai, const char *nome)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QStringLiteral("..."));
    return b;
}

// A code that reaches SQL only as a whole number; anything else is not found.
QVariant codigoInteiro(const QString &texto)
{
    bool ok = false;
    // For example, " 12 " gives 12 and "007" gives 7, while "12a" and "1.5" give an invalid
    // QVariant instead of reaching the query as text.
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}
} // namespace

TfrmGeraArquivoTXT::TfrmGeraArquivoTXT(QWidget *pai)
    : JanelaExportacao(pai, QStringLiteral("frmGeraArquivoTXT"), QStringLiteral("SIAPC"))
{
    frmGeraArquivoTXT = this;
    QVBoxLayout *principal = layoutPrincipal();

    // The choices: bimester and mode on one line, the entity or group below.
    auto *linha1 = new QHBoxLayout;
    auto *gBimestre = new QGroupBox(QStringLiteral(" Selecione o Bimestre"), this);
    auto *lb = new QHBoxLayout(gBimestre);
    CboMesSIAPC = new QComboBox(gBimestre);
    CboMesSIAPC->setObjectName(QStringLiteral("CboMesSIAPC"));
    CboMesSIAPC->setPlaceholderText(QStringLiteral(" <Escolha o Bimestre>"));
    // The order counts: btnGeraArqClick() takes the bimester from the item's position, not from
    // its text.
    CboMesSIAPC->addItems({QStringLiteral("01 - Janeiro e Fevereiro"), QStringLiteral("02 - Março e Abril"),
                           QStringLiteral("03 - Maio e Junho"), QStringLiteral("04 - Julho e Agosto"),
                           QStringLiteral("05 - Setembro e Outubro"), QStringLiteral("06 - Novembro e Dezembro")});
    // No bimester is preselected, so the placeholder shows until the user picks one.
    CboMesSIAPC->setCurrentIndex(-1);
    lb->addWidget(CboMesSIAPC);
    linha1->addWidget(gBimestre);

    auto *gModo = new QGroupBox(QStringLiteral("Gerar PAD por:"), this);
    auto *lm = new QHBoxLayout(gModo);
    cbGeraPadPor = new QComboBox(gModo);
    cbGeraPadPor->setObjectName(QStringLiteral("cbGeraPadPor"));
    // Position 1 means group wherever the mode is tested. The texts matter too: they are what the
    // ini file stores, and a saved text that no longer matches an item falls back to the first
    // one.
    cbGeraPadPor->addItems({QStringLiteral("ENTIDADE"), QStringLiteral("GRUPO DE ENTIDADE")});
    lm->addWidget(cbGeraPadPor);
    linha1->addWidget(gModo);

    // Entity and group panels share one place; one of them is visible.
    auto *lugar = new QWidget(this);
    auto *pilha = new QStackedLayout(lugar);
    PAINELEMPRESA = new QGroupBox(QStringLiteral("Entidade"), lugar);
    PAINELEMPRESA->setObjectName(QStringLiteral("PAINELEMPRESA"));
    auto *le = new QHBoxLayout(PAINELEMPRESA);
    edEmpresa = new QLineEdit(PAINELEMPRESA);
    edEmpresa->setObjectName(QStringLiteral("edEmpresa"));
    edEmpresa->setMaximumWidth(80);
    btnEntidade = botaoBusca(PAINELEMPRESA, "btnEntidade");
    lblNome = new QLabel(PAINELEMPRESA);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    le->addWidget(edEmpresa);
    le->addWidget(btnEntidade);
    le->addWidget(lblNome, 1);
    PAINELGRUPO = new QGroupBox(QStringLiteral("Grupo de Entidade"), lugar);
    PAINELGRUPO->setObjectName(QStringLiteral("PAINELGRUPO"));
    auto *lg = new QHBoxLayout(PAINELGRUPO);
    edgrupo = new QLineEdit(PAINELGRUPO);
    edgrupo->setObjectName(QStringLiteral("edgrupo"));
    edgrupo->setMaximumWidth(80);
    spGrupo = botaoBusca(PAINELGRUPO, "spGrupo");
    LBLGRUPO = new QLabel(PAINELGRUPO);
    LBLGRUPO->setObjectName(QStringLiteral("LBLGRUPO"));
    lg->addWidget(edgrupo);
    lg->addWidget(spGrupo);
    lg->addWidget(LBLGRUPO, 1);
    pilha->addWidget(PAINELEMPRESA);
    pilha->addWidget(PAINELGRUPO);
    linha1->addWidget(lugar, 1);
    principal->addLayout(linha1);

    auto *gCaminho = new QGroupBox(QStringLiteral(" Salvar Arquivos em: "), this);
    auto *lc = new QHBoxLayout(gCaminho);
    edCaminho = new QLineEdit(gCaminho);
    // The window's help on the folder: what a run does to the files already there.
    gCaminho->setToolTip(QStringLiteral("Pasta onde os arquivos do SIAPC são gravados. Ao iniciar a geração, os arquivos do SIAPC "
                                      "que uma geração anterior deixou nesta pasta são apagados: ela fica só com os "
                                      "arquivos desta geração, concluída ou interrompida. Um arquivo com o nome de um "
                                      "arquivo do SIAPC que não seja um deles não é apagado: a geração para e o indica. "
                                      "Não pode ser a pasta dos arquivos do exercício anterior, nem outra pasta de "
                                      "arquivos de dezembro de um exercício anterior."));
    edCaminho->setObjectName(QStringLiteral("edCaminho"));
    btnAbrir = botaoPasta(gCaminho, "btnAbrir");
    lc->addWidget(edCaminho);
    lc->addWidget(btnAbrir);
    principal->addWidget(gCaminho);

    auto *gAnt = new QGroupBox(QStringLiteral(" Carregar Arquivos Auxiliares Gravados em: "), this);
    auto *la = new QGridLayout(gAnt);
    auto *aviso = new QLabel(QStringLiteral("É necessário para gerar o SIAPC os arquivos transmitidas em Dezembro do "
                                            "ano anterior. Selecione o diretório onde estes arquivos estão gravados "
                                            "para continuar!!!"),
                             gAnt);
    aviso->setWordWrap(true);
    aviso->setStyleSheet(QStringLiteral("color:#a00000;"));
    edCaminhoAnt = new QLineEdit(gAnt);
    edCaminhoAnt->setObjectName(QStringLiteral("edCaminhoAnt"));
    btnAbrirAnt = botaoPasta(gAnt, "btnAbrirAnt");
    la->addWidget(aviso, 0, 0, 1, 2);
    la->addWidget(edCaminhoAnt, 1, 0);
    la->addWidget(btnAbrirAnt, 1, 1);
    principal->addWidget(gAnt);

    // The run writes into CaminhoTXT once its checks have passed.
    montaAreaExportacao([this]() { return m_run->PastaSaida(); }, verificacao::Familia::Siapc);
    // The run opens a connection of its own (dm's stays with the windows).
    m_run = std::make_unique<GeraArquivoTXT>(painel(), dm->Conexao.parametros());

    // Connected only after everything is built: filling a combo can change its index, and the slot
    // touches the two panels, which did not exist when cbGeraPadPor was filled. The call to
    // mostraPainel() below sets the starting state instead.
    connect(CboMesSIAPC, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXT::CboMesSIAPCChange);
    connect(cbGeraPadPor, &QComboBox::currentIndexChanged, this, &TfrmGeraArquivoTXT::CboMesSIAPCChange);
    connect(edEmpresa, &QLineEdit::editingFinished, this, &TfrmGeraArquivoTXT::edEmpresaExit);
    connect(edgrupo, &QLineEdit::editingFinished, this, &TfrmGeraArquivoTXT::edgrupoExit);
    connect(btnEntidade, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnEntidadeClick);
    connect(spGrupo, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::spGrupoClick);
    connect(btnAbrir, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnAbrirClick);
    connect(btnAbrirAnt, &QToolButton::clicked, this, &TfrmGeraArquivoTXT::btnAbrirAntClick);
    mostraPainel();
}

TfrmGeraArquivoTXT::~TfrmGeraArquivoTXT()
{
    // Closed here, while this class's members, m_run among them, still exist. By the time the base
    // destructor runs they are gone, and virtual calls no longer reach this class.
    FormClose();
    if (frmGeraArquivoTXT == this)
        frmGeraArquivoTXT = nullptr;
}

void TfrmGeraArquivoTXT::FormShow()
{
    {
        // The inner block ends the query's life as soon as the year is read. With no row in CADCLI
        // the year stays empty and the title shows none.
        fb::Consulta cliente(dm->Conexao);
        cliente.abre(QStringLiteral("SELECT MEXER FROM CADCLI"));
        AnoExercicio = cliente.fim() ? QString() : cliente.texto(QStringLiteral("MEXER"));
    }
    pTitulo->setText(QStringLiteral("S I A P C .::: ") + AnoExercicio + QStringLiteral(" :::. "));

    const ArquivoIni ini = IniParametros();
    edCaminho->setText(ini.le(kSecao, QStringLiteral("CAMINHO")));
    edCaminhoAnt->setText(ini.le(kSecao, QStringLiteral("CAMINHO_ANT")));
    // The saved text selects its item, so the mode and the text agree.
    const int modo = cbGeraPadPor->findText(ini.le(kSecao, QStringLiteral("GERAPADPOR")));
    // findText() returns -1 when nothing was saved or the text is unknown; the mode is then
    // ENTIDADE.
    cbGeraPadPor->setCurrentIndex(modo < 0 ? 0 : modo);
    // Needed even after setting the index, because the combo emits no signal when the index stays
    // the same.
    mostraPainel();
    JanelaExportacao::FormShow();
}

// The mode is saved as text because FormShow() looks it up by text. Bimester, entity and group are
// not saved.
void TfrmGeraArquivoTXT::salvaEscolhas()
{
    ArquivoIni ini = IniParametros();
    ini.grava(kSecao, QStringLiteral("CAMINHO"), edCaminho->text());
    ini.grava(kSecao, QStringLiteral("CAMINHO_ANT"), edCaminhoAnt->text());
    ini.grava(kSecao, QStringLiteral("GERAPADPOR"), cbGeraPadPor->currentText());
}

// Shows the panel that matches the mode. The stacked layout keeps a current widget of its own, so
// it is switched along with the visibility; otherwise the two could disagree about which panel is
// in front.
void TfrmGeraArquivoTXT::mostraPainel()
{
    const bool grupo = cbGeraPadPor->currentIndex() == 1;
    PAINELGRUPO->setVisible(grupo);
    PAINELEMPRESA->setVisible(!grupo);
    if (auto *pilha = qobject_cast<QStackedLayout *>(PAINELEMPRESA->parentWidget()->layout()))
        pilha->setCurrentWidget(grupo ? static_cast<QWidget *>(PAINELGRUPO) : PAINELEMPRESA);
}

// Serves both combos. Only the mode affects the panels, so a change of bimester just repeats the
// current state.
void TfrmGeraArquivoTXT::CboMesSIAPCChange()
{
    // The items begin with the bimester's two digits.
    mostraPainel();
}

void TfrmGeraArquivoTXT::edEmpresaExit()
{
    // An empty code is accepted: the name is cleared and no search opens, so the user can leave
    // the field blank.
    if (EmBranco(edEmpresa->text())) {
        lblNome->clear();
        return;
    }
    // This query object is shared through dm. It is closed on both paths before a message or the
    // search window opens, because those run an event loop in which other code may need the same
    // query.
    fb::Consulta &q = dm->cdsAux;
    q.abre(QStringLiteral("select empresa, nome, codaudesp, TIPO from TABEMPRESA where empresa = ? "),
           {codigoInteiro(edEmpresa->text())});
    if (!q.fim()) {
        lblNome->setText(q.texto(QStringLiteral("NOME")));
        // Read before the query is closed. An entity without a type only brings a warning here:
        // its code and name stay in the fields.
        const bool semTipo = q.texto(QStringLiteral("TIPO")).trimmed().isEmpty();
        q.fecha();
        if (semTipo)
            MostraMensagem(QStringLiteral("Geração de Arquivos Texto Interrompido!!!"),
                           QStringLiteral("Tipo da Entidade Não Definido!\rEntre no módulo contas, no menu "
                                          "\"Cadastro Auxiliares\" - \"14-Entidades Contábeis\" - "
                                          "\"TIPO DE ENTIDADE\""),
                           IconeMensagem::Aviso);
        return;
    }
    q.fecha();
    // The unknown code is cleared before the search opens, so cancelling the search does not leave
    // it in the field.
    edEmpresa->clear();
    lblNome->clear();
    btnEntidadeClick();
}

void TfrmGeraArquivoTXT::edgrupoExit()
{
    if (EmBranco(edgrupo->text())) {
        LBLGRUPO->clear();
        return;
    }
    fb::Consulta &q = dm->cdsAux;
    q.abre(QStringLiteral("select GRUPO, DESCRICAO  from TABEMPGRUPO where GRUPO = ? "),
           {codigoInteiro(edgrupo->text())});
    // Both the result and the description are copied out first, since the row can no longer be
    // read once the shared query is closed.
    const bool achou = !q.fim();
    const QString descricao = achou ? q.texto(QStringLiteral("DESCRICAO")) : QString();
    q.fecha();
    if (achou) {
        LBLGRUPO->setText(descricao);
        return;
    }
    // As with the entity, an unknown group is cleared and the search opens in its place.
    edgrupo->clear();
    LBLGRUPO->clear();
    spGrupoClick();
}

void TfrmGeraArquivoTXT::btnEntidadeClick()
{
    PesquisaEntidadeExportacao(this, edEmpresa, lblNome);
}

void TfrmGeraArquivoTXT::spGrupoClick()
{
    // The search window lives on the stack until the method ends, so its query can still be read
    // after exec() returns. Cancelling leaves the code and the description as they were.
    TFLocalizaEmpGrupo pesquisa(this);
    if (pesquisa.exec() == QDialog::Accepted) {
        edgrupo->setText(pesquisa.cdsLocGrupo.texto(QStringLiteral("GRUPO")));
        LBLGRUPO->setText(pesquisa.cdsLocGrupo.texto(QStringLiteral("DESCRICAO")));
    }
    // Focus returns to the code after a choice and after a cancel, unless the field is disabled,
    // as it is during a run.
    if (edgrupo->isEnabled())
        edgrupo->setFocus();
}

void TfrmGeraArquivoTXT::btnAbrirClick()
{
    EscolhePastaExportacao(edCaminho);
}

void TfrmGeraArquivoTXT::btnAbrirAntClick()
{
    EscolhePastaExportacao(edCaminhoAnt);
}

// A new choice control has to join this list, or it would stay editable while a run is under way.
void TfrmGeraArquivoTXT::habilitaEscolhas(bool habilita)
{
    // During a run only "Cancelar" acts: the run owns the database connection.
    for (QWidget *w : std::initializer_list<QWidget *>{CboMesSIAPC, cbGeraPadPor, edEmpresa, btnEntidade, edgrupo,
                                                       spGrupo, edCaminho, btnAbrir, edCaminhoAnt, btnAbrirAnt})
        w->setEnabled(habilita);
}

// The run may have completed the folders' texts (the final separator).
void TfrmGeraArquivoTXT::fimDaExecucao()
{
    // salvaEscolhas() reads these same fields, so a later save stores the folders in the form the
    // run used.
    edCaminho->setText(m_run->PastaSaida());
    edCaminhoAnt->setText(m_run->PastaAnterior());
}

void TfrmGeraArquivoTXT::btnGeraArqClick()
{
    // A second click while a run is active does nothing, so the settings of m_run below are not
    // changed under it.
    if (emExecucao())
        return;
    // The files are checked once written, and the run recorded in the year's history
    // (unless TCERSPARAM.ini says HISTORICO=N).
    m_run->AposArquivos = historico::AposArquivosSiapc(*m_run, VerificaArquivos, true);
    // Read again for each run, since m_run outlives a single run and would otherwise keep the
    // previous values.
    m_run->Paralela = GeracaoParalela();
    m_run->Faixas = FaixasGeracao();
    EscolhasSiapc e;
    // Positions 0 to 5 become bimesters 1 to 6: "03 - Maio e Junho" is at position 2 and gives 3.
    // With nothing chosen the position is -1 and the bimester 0.
    e.Bimestre = CboMesSIAPC->currentIndex() >= 0 ? CboMesSIAPC->currentIndex() + 1 : 0;
    e.PorGrupo = cbGeraPadPor->currentIndex() == 1;
    e.Empresa = edEmpresa->text();
    e.Grupo = edgrupo->text();
    e.Caminho = edCaminho->text();
    e.CaminhoAnt = edCaminhoAnt->text();

    GeraArquivoTXT &run = *m_run;
    // The choices are captured by value, so the run works with what the fields held at the click.
    // The run itself is captured by reference, as it belongs to the window.
    const ResultadoExportacao resultado = executa([&run, e]() { return run.Executa(e); });
    // Only a run refused for its choices moves the focus, to the control the run names as the
    // invalid one; a control without a case here leaves it where it is.
    if (resultado == ResultadoExportacao::Invalido) {
        switch (run.ControleInvalido()) {
        case GeraArquivoTXT::Controle::Bimestre:
            CboMesSIAPC->setFocus();
            break;
        case GeraArquivoTXT::Controle::Empresa:
            edEmpresa->setFocus();
            break;
        case GeraArquivoTXT::Controle::Grupo:
            edgrupo->setFocus();
            break;
        case GeraArquivoTXT::Controle::Caminho:
            edCaminho->setFocus();
            break;
        case GeraArquivoTXT::Controle::CaminhoAnt:
            edCaminhoAnt->setFocus();
            break;
        default:
            break;
        }
    }
}

// Describes whom the run covered, or returns an empty text when the run has no context. A single
// entity comes entirely from the context, as in "12 - NAME". For a group, the code and description
// come from the window's fields, so these must still hold the run's group when this is called;
// only the list of entities comes from the context.
QString TfrmGeraArquivoTXT::entidadeDaExecucao() const
{
    const ContextoSiapc *c = m_run->Contexto();
    if (!c)
        return {};
    if (!c->PorGrupo)
        return QString::number(c->CodigoEmpresa) + QStringLiteral(" - ") + c->NOMEENTIDADE.trimmed();
    QStringList codigos;
    for (const qint64 e : c->Entidades)
        codigos << QString::number(e);
    // Group 3 with entities 1 and 2 gives "grupo 3 - NAME (entidades 1, 2)". Passing the three
    // texts in one arg() call fills the places in a single pass, so a "%1" inside a description is
    // not replaced.
    return QStringLiteral("grupo %1 - %2 (entidades %3)")
        .arg(edgrupo->text().trimmed(), LBLGRUPO->text().trimmed(), codigos.join(QStringLiteral(", ")));
}

QString TfrmGeraArquivoTXT::periodoDaExecucao() const
{
    const ContextoSiapc *c = m_run->Contexto();
    if (!c)
        return {};
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // For bimester 2 of 2024 with limits 1 March and 30 April, this gives "2º bimestre de 2024, de
    // 01/03/2024 a 30/04/2024". The number is turned into text first because the arg() form that
    // takes several values at once accepts only strings.
    return QStringLiteral("%1º bimestre de %2, de %3 a %4")
        .arg(QString::number(c->Bimestre), c->ANO.trimmed(), c->DtIni.toString(formato), c->DtFim.toString(formato));
}
