// The files window's panels: the report options under "Relatório", the report area, and the
// panels of the global alarms, the date change and clean-up, and the CSV and ODS files.
#include "files/ui/FrmArquivos.h"

#include "files/AlarmeGlobal.h"
#include "files/ui/ControlesArquivos.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"
#include "platform/ui/AposMenu.h"
#include "platform/ui/PainelStatus.h"
#include "platform/ui/Traducao.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QDoubleValidator>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace koru {

namespace {

using controles_arquivos::caixa;
using controles_arquivos::nomeado;
using controles_arquivos::radio;

// The caption goes in through defineTexto, like the other captions of these panels. A fixed text
// such as the "Hz" of the filter field is given straight to the QLabel instead.
QLabel* rotulo(QWidget* pai, const char* caption)
{
    auto* l = new QLabel(pai);
    defineTexto(l, caption);
    return l;
}

// A number field: a typed "," or "." becomes the system's decimal separator.
QLineEdit* numero(QWidget* pai, const char* nome, const QString& valor)
{
    auto* e = nomeado(new QLineEdit(valor, pai), nome);
    e->setMaximumWidth(80);
    // textEdited comes only from the user's typing, not from setText, so the correction below does
    // not call this lambda again. The separator is read on each edit, so a changed setting counts
    // from the next key on.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        QString n = t;
        const QChar sep = FormatSettings::current().decimalSeparator();
        // The character that is not the separator is swapped for it: with "," as the separator a
        // typed "2.5" becomes "2,5", and with "." a typed "2,5" becomes "2.5".
        n.replace(sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','), sep);
        if (n != t) {
            // setText sends the cursor to the end of the field. The swap is one character for one,
            // so the old position still points at the same place and can be put back.
            const int c = e->cursorPosition();
            e->setText(n);
            e->setCursorPosition(c);
        }
    });
    return e;
}

// A folder field with its chooser button.
QWidget* campoPasta(QWidget* pai, QLineEdit*& edit, const char* nome, const char* dica)
{
    // The caller places the returned container in its layout and gets the line edit itself through
    // the reference. That reference is filled before the return, so the caller may connect signals
    // to the field right after this call, not before it.
    auto* w = new QWidget(pai);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    edit = nomeado(new QLineEdit(w), nome);
    if (dica)
        defineDica(edit, dica);
    edit->setMinimumWidth(220);
    auto* b = new QToolButton(w);
    b->setText(QStringLiteral("..."));
    QLineEdit* e = edit;
    // The container is the connection's context, so the lambda cannot run after the container and
    // its field are gone. It holds its own copy of the field's pointer and does not depend on the
    // caller's variable.
    QObject::connect(b, &QToolButton::clicked, w, [e, w] {
        const QString p = QFileDialog::getExistingDirectory(w, QString(), e->text());
        // A cancelled chooser returns an empty path, and the folder already in the field stays. A
        // chosen one enters through setText, which emits textChanged, so the listeners in montaCSV
        // react as they do to typing.
        if (!p.isEmpty())
            e->setText(QDir::toNativeSeparators(p));
    });
    l->addWidget(edit, 1);
    l->addWidget(b);
    return w;
}

} // namespace

// Needs ControlDropDownArquivos to exist already, since the menu is hung on it at the end. It also
// builds the report area as its last step, so montaAreaRelatorio needs no call of its own.
void TFrmArquivos::montaRelatorio()
{
    // The report panel, dropped down from "Relatório".
    PanelRelatorio = nomeado(new QWidget, "PanelRelatorio");
    auto* lp = new QHBoxLayout(PanelRelatorio);
    auto* colunas = new QVBoxLayout;
    auto* data = nomeado(new QGroupBox(PanelRelatorio), "GroupBoxData");
    defineTexto(data, "Data");
    auto* ld = new QFormLayout(data);
    PickerInicio = nomeado(new QDateTimeEdit(QDateTime::currentDateTime(), data), "PickerInicio");
    PickerFim = nomeado(new QDateTimeEdit(QDateTime::currentDateTime(), data), "PickerFim");
    for (QDateTimeEdit* p : {PickerInicio, PickerFim}) {
        p->setDisplayFormat(QStringLiteral("d/MM/yyyy"));
        p->setCalendarPopup(true);
    }
    ld->addRow(rotulo(data, "Data Início"), PickerInicio);
    ld->addRow(rotulo(data, "Data Fim"), PickerFim);
    auto* saidas = new QHBoxLayout;
    // Makes one output button and adds it to the row that is placed under the dates. The three
    // buttons differ only in name and caption; which one is down tells CriaRelatorioClick the
    // output.
    auto saida = [data, saidas](const char* nome, const char* caption) {
        auto* b = nomeado(new QToolButton(data), nome);
        defineTexto(b, caption);
        // The down state is the state of the run: CriaRelatorioClick starts a report for a button
        // that is down, the running report keeps asking whether one still is, and releasing it
        // cancels.
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Room around the caption, as the push buttons of the panels have, and never narrower
        // than that: the panel widens instead.
        b->setStyleSheet(QStringLiteral("QToolButton { padding: 3px 6px; }"));
        b->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        saidas->addWidget(b);
        return b;
    };
    BtnVerAbaixo = saida("BtnVerAbaixo", "Vizualizar Abaixo");
    btnExpExcel = saida("btnExpExcel", "Exportar para Excel");
    BtnExpCalc = saida("BtnExpCalc", "Exportar para Calc");
    ld->addRow(saidas);
    colunas->addWidget(data);

    GroupBoxOpcoes = nomeado(new QGroupBox(PanelRelatorio), "GroupBoxOpcoes");
    defineTexto(GroupBoxOpcoes, "Opções");
    auto* lo = new QVBoxLayout(GroupBoxOpcoes);
    cmbxReport = nomeado(new QComboBox(GroupBoxOpcoes), "cmbxReport");
    // The seven entries start empty and get their texts in Traduz. The position of an entry is the
    // report type handed to the run, so this count, the texts and the order must change together.
    for (int i = 0; i < 7; ++i)
        cmbxReport->addItem(QString());
    lo->addWidget(cmbxReport);
    CheckBoxSoMaqAla = caixa(GroupBoxOpcoes, "CheckBoxSoMaqAla", "Só Máquinas Alarmadas");
    CheckApenasAla = caixa(GroupBoxOpcoes, "CheckApenasAla", "Só parâmetros alarmados");
    // A hidden widget takes no room in the layout, so the box can be added with the others below
    // and leaves no gap until it is shown.
    CheckApenasAla->hide();
    CheckBoxUltimaMedida = caixa(GroupBoxOpcoes, "CheckBoxUltimaMedida", "Apenas última medida");
    CheckBoxIncluiNiveis = caixa(GroupBoxOpcoes, "CheckBoxIncluiNiveis", "Incluir níveis de alarmes");
    CheckBoxAcel = caixa(GroupBoxOpcoes, "CheckBoxAcel", "Aceleração", true);
    CheckBoxVel = caixa(GroupBoxOpcoes, "CheckBoxVel", "Velocidade", true);
    CheckBoxEnv = caixa(GroupBoxOpcoes, "CheckBoxEnv", "Envelope", true);
    for (QCheckBox* c : {CheckBoxSoMaqAla, CheckApenasAla, CheckBoxUltimaMedida, CheckBoxIncluiNiveis})
        lo->addWidget(c);
    auto* tipos = new QHBoxLayout;
    for (QCheckBox* c : {CheckBoxAcel, CheckBoxVel, CheckBoxEnv})
        tipos->addWidget(c);
    lo->addLayout(tipos);
    // Both radio buttons have the group box as parent, which makes them exclusive: checking one
    // releases the other without a button group.
    RdBtnUsarDir = radio(GroupBoxOpcoes, "RdBtnUsarDir", "Usar Diretório");
    RdBtnUsarLista = radio(GroupBoxOpcoes, "RdBtnUsarLista", "Usar Lista Rota");
    // Set before the toggled signal is connected further down, so building the panel does not call
    // aplicaListaRota.
    RdBtnUsarDir->setChecked(true);
    lo->addWidget(RdBtnUsarDir);
    lo->addWidget(RdBtnUsarLista);
    colunas->addWidget(GroupBoxOpcoes);
    lp->addLayout(colunas);
    // Connected after the entries were added. The first addItem moves the index from -1 to 0, and
    // an earlier connection would have called cmbxReportChange while the check boxes did not exist
    // yet.
    connect(cmbxReport, &QComboBox::currentIndexChanged, this, [this] { cmbxReportChange(); });
    // clicked answers only to the user, not to a setChecked from code. Turning this box on also
    // turns on CheckBoxSoMaqAla; turning it off leaves that one as it is.
    connect(CheckApenasAla, &QCheckBox::clicked, this, [this](bool c) {
        if (c)
            CheckBoxSoMaqAla->setChecked(true);
    });
    // One connection covers both directions: as the pair is exclusive, choosing RdBtnUsarDir also
    // toggles this button, to off.
    connect(RdBtnUsarLista, &QRadioButton::toggled, this, [this] { aplicaListaRota(); });

    ControlDropDownArquivos->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(ControlDropDownArquivos);
    auto* wa = new QWidgetAction(menu);
    // The action takes ownership of the panel, which was made without a parent. The panel
    // therefore lives in the menu and not among the window's children, and goes away with the
    // action.
    wa->setDefaultWidget(PanelRelatorio);
    menu->addAction(wa);
    ControlDropDownArquivos->setMenu(menu);
    // aboutToShow is emitted before each opening, so the handler can bring the panel up to date
    // before it is seen.
    connect(menu, &QMenu::aboutToShow, this, [this] { ControlDropDownArquivosDropDown(); });
    // A report runs once the panel has closed: never inside the drop-down's own loop, where
    // the program counts as busy.
    for (QToolButton* b : {BtnVerAbaixo, btnExpExcel, BtnExpCalc})
        LigaAposMenu(b, menu, this, [this] { CriaRelatorioClick(); });

    montaAreaRelatorio();
}

void TFrmArquivos::montaAlaGlobal()
{
    PanelAlaGlobal = nomeado(new QWidget(this), "PanelAlaGlobal");
    auto* l = new QHBoxLayout(PanelAlaGlobal);
    // Makes a titled column of radio buttons and hands the button group back through the
    // reference. The start choice is given as a position in the list, counted from 0.
    auto grupo = [this](const char* nome, const char* caption, QButtonGroup*& botoes,
                        std::initializer_list<std::pair<const char*, const char*>> itens, int escolhido) {
        auto* g = nomeado(new QGroupBox(PanelAlaGlobal), nome);
        defineTexto(g, caption);
        auto* lg = new QVBoxLayout(g);
        botoes = new QButtonGroup(g);
        int i = 0;
        for (const auto& [n, c] : itens) {
            QRadioButton* r = radio(g, n, c);
            // The id is the place in the list, so checkedId answers 0 for "Acel.", 1 for "Vel."
            // and 2 for "Enve.". Inserting an entry in the middle would shift the ids of those
            // after it.
            botoes->addButton(r, i);
            r->setChecked(i == escolhido);
            lg->addWidget(r);
            ++i;
        }
        return g;
    };
    l->addWidget(grupo("RadioGroupNorma", "Norma", RadioGroupNorma,
                       {{"RdNormaAcel", "Acel."}, {"RdNormaVel", "Vel."}, {"RdNormaEnve", "Enve."}}, 1));
    // The same numbering as above, with 0 for "RMS", 1 for "Pico Max." and 2 for "F. Crista"; this
    // group starts on 0 while the other starts on 1.
    l->addWidget(grupo("RadioGroupModoAlarme", "Alarme", RadioGroupModoAlarme,
                       {{"RdModoRMS", "RMS"}, {"RdModoPico", "Pico Max."}, {"RdModoCrista", "F. Crista"}}, 0));

    auto* niveis = new QWidget(PanelAlaGlobal);
    auto* ln = new QGridLayout(niveis);
    // Both levels start empty, unlike the filter field, which starts with a value.
    DefAlaGlobalBandaNivel1 = numero(niveis, "DefAlaGlobalBandaNivel1", QString());
    DefAlaGlobalBandaNivel2 = numero(niveis, "DefAlaGlobalBandaNivel2", QString());
    ln->addWidget(rotulo(niveis, "Alarme 1"), 0, 0);
    ln->addWidget(DefAlaGlobalBandaNivel1, 0, 1);
    ln->addWidget(rotulo(niveis, "Alarme 2"), 1, 0);
    ln->addWidget(DefAlaGlobalBandaNivel2, 1, 1);
    DefGlobalMedia = nomeado(new QSpinBox(niveis), "DefGlobalMedia");
    // The lower limit keeps the number of averages from ever being zero or negative.
    DefGlobalMedia->setRange(1, 9999);
    DefGlobalMedia->setValue(3);
    ln->addWidget(rotulo(niveis, "Médias"), 2, 0);
    ln->addWidget(DefGlobalMedia, 2, 1);
    l->addWidget(niveis);

    auto* opcoes = new QWidget(PanelAlaGlobal);
    auto* lo = new QGridLayout(opcoes);
    CheckBoxAtivaAlaGeral = caixa(opcoes, "CheckBoxAtivaAlaGeral", "Ativa", true);
    ChkBoxNaoAlteraPrevio = caixa(opcoes, "ChkBoxNaoAlteraPrevio", "Não Alterar Valores Anteriores", true);
    ChkBoxFiltro = caixa(opcoes, "ChkBoxFiltro", "Ajustar Filtro");
    NumIOFiltro = numero(opcoes, "NumIOFiltro", QStringLiteral("5"));
    // toggled reports only changes, so the connection below does not set the starting state. The
    // field is disabled here by hand and follows ChkBoxFiltro from the first click on.
    NumIOFiltro->setEnabled(false);
    chk_K0 = caixa(opcoes, "chk_K0", "Sensor Rotação");
    ChckBoxTodoDiretorio = caixa(opcoes, "ChckBoxTodoDiretorio", "Todo Diretório", true);
    lo->addWidget(CheckBoxAtivaAlaGeral, 0, 0);
    lo->addWidget(ChkBoxNaoAlteraPrevio, 1, 0, 1, 3);
    lo->addWidget(ChkBoxFiltro, 2, 0);
    lo->addWidget(NumIOFiltro, 2, 1);
    lo->addWidget(new QLabel(QStringLiteral("Hz"), opcoes), 2, 2);
    lo->addWidget(chk_K0, 0, 1, 1, 2);
    lo->addWidget(ChckBoxTodoDiretorio, 3, 0, 1, 3);
    l->addWidget(opcoes);
    connect(ChkBoxFiltro, &QCheckBox::toggled, NumIOFiltro, &QLineEdit::setEnabled);
    // Connected after the box has its starting state, so restauraMascara runs only for later
    // changes.
    connect(ChckBoxTodoDiretorio, &QCheckBox::toggled, this, [this] { restauraMascara(); });

    auto* fim = new QVBoxLayout;
    ButtonDefAlaGlobal = nomeado(new QPushButton(PanelAlaGlobal), "ButtonDefAlaGlobal");
    // Being checkable, the button stays down after a click. clicked arrives when the state has
    // already flipped, so ButtonDefAlaGlobalClick finds the new state in isChecked.
    ButtonDefAlaGlobal->setCheckable(true);
    ButtonDefAlaGlobal->setMinimumWidth(100);
    defineTexto(ButtonDefAlaGlobal, "OK");
    ButtonDefAlaGlobal->setStyleSheet(QStringLiteral("color: green"));
    PanelContaMudaAlarme = PainelStatus(PanelAlaGlobal, 140);
    PanelContaMudaAlarme->setObjectName(QStringLiteral("PanelContaMudaAlarme"));
    fim->addWidget(ButtonDefAlaGlobal);
    fim->addWidget(PanelContaMudaAlarme);
    fim->addStretch();
    l->addLayout(fim);
    l->addStretch();
    connect(ButtonDefAlaGlobal, &QPushButton::clicked, this, [this] { ButtonDefAlaGlobalClick(); });
}

// Builds one panel for two jobs, the change of a date and the clean-up, side by side over a shared
// line of three status panes.
void TFrmArquivos::montaLimpeza()
{
    Panel_Limpar_Arquivos = nomeado(new QWidget(this), "Panel_Limpar_Arquivos");
    auto* lv = new QVBoxLayout(Panel_Limpar_Arquivos);
    auto* l = new QHBoxLayout;
    lv->addLayout(l);

    auto* muda = nomeado(new QGroupBox(Panel_Limpar_Arquivos), "GrpBoxMudaData");
    defineTexto(muda, "Alterar data");
    auto* lm = new QFormLayout(muda);
    DateTimeOld = nomeado(new QDateTimeEdit(QDateTime::currentDateTime(), muda), "DateTimeOld");
    DateTimeNew = nomeado(new QDateTimeEdit(QDateTime::currentDateTime(), muda), "DateTimeNew");
    for (QDateTimeEdit* d : {DateTimeOld, DateTimeNew}) {
        // The pattern is read once, while the panel is built; a later change of the format
        // settings does not reach these pickers through this code.
        d->setDisplayFormat(FormatSettings::current().shortDatePattern());
        d->setCalendarPopup(true);
    }
    lm->addRow(rotulo(muda, "Data Anterior"), DateTimeOld);
    lm->addRow(rotulo(muda, "Nova Data:"), DateTimeNew);
    btnMudaData = nomeado(new QPushButton(muda), "btnMudaData");
    defineTexto(btnMudaData, "Alterar data");
    btnMudaData->setCheckable(true);
    lm->addRow(btnMudaData);
    l->addWidget(muda);

    auto* anteriores = nomeado(new QGroupBox(Panel_Limpar_Arquivos), "GrpBoxAnteriores");
    defineTexto(anteriores, "Limpar Anteriores a:  ");
    auto* la = new QGridLayout(anteriores);
    // The two options share a parent and exclude each other, so when one of the date pickers
    // checks RdBtnData, RdBtnAnos is released by itself.
    RdBtnData = radio(anteriores, "RdBtnData", "Data");
    RdBtnAnos = radio(anteriores, "RdBtnAnos", "Anos");
    // Starts five years back, the same distance as the 5 in SpEditAnos, so both options begin at
    // about the same limit. From 29 February, addYears gives 28 February when the target year has
    // no such day.
    DatePickerLimpa = nomeado(new QDateTimeEdit(QDateTime::currentDateTime().addYears(-5), anteriores), "DatePickerLimpa");
    DatePickerLimpa->setDisplayFormat(FormatSettings::current().shortDatePattern());
    DatePickerLimpa->setCalendarPopup(true);
    SpEditAnos = nomeado(new QSpinBox(anteriores), "SpEditAnos");
    // At least one year, so the years option cannot be set to zero.
    SpEditAnos->setRange(1, 100);
    SpEditAnos->setValue(5);
    RdBtnAnos->setChecked(true);
    la->addWidget(RdBtnData, 0, 0);
    la->addWidget(DatePickerLimpa, 0, 1);
    la->addWidget(RdBtnAnos, 1, 0);
    la->addWidget(SpEditAnos, 1, 1);
    btnLimpar = nomeado(new QPushButton(anteriores), "btnLimpar");
    defineTexto(btnLimpar, "Limpar");
    la->addWidget(btnLimpar, 2, 0, 1, 2);
    l->addWidget(anteriores);
    l->addStretch();
    // Any of the panel's three date pickers chooses the clean-up's date option.
    for (QDateTimeEdit* d : {DateTimeOld, DateTimeNew, DatePickerLimpa})
        connect(d, &QDateTimeEdit::dateTimeChanged, RdBtnData, [this] { RdBtnData->setChecked(true); });
    // The two actions have separate handlers. btnMudaData is checkable and stays down after its
    // click, while btnLimpar is a plain button with no state to read.
    connect(btnMudaData, &QPushButton::clicked, this, [this] { btnMudaDataClick(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });

    auto* status = new QHBoxLayout;
    Panel_Conta = PainelStatus(Panel_Limpar_Arquivos, 140);
    Panel_Limpa = PainelStatus(Panel_Limpar_Arquivos, 240);
    StatusPaneNome = PainelStatus(Panel_Limpar_Arquivos, 180);
    Panel_Conta->setObjectName(QStringLiteral("Panel_Conta"));
    Panel_Limpa->setObjectName(QStringLiteral("Panel_Limpa"));
    StatusPaneNome->setObjectName(QStringLiteral("StatusPaneNome"));
    status->addWidget(Panel_Conta);
    // The stretch gives the spare width to the middle pane; the other two keep to their own size.
    status->addWidget(Panel_Limpa, 1);
    status->addWidget(StatusPaneNome);
    lv->addLayout(status);
}

// Builds two separate panels, PanelCSV and Panel_ODS. Each has its own folder field and start
// button, but both report their changes to AtualizaBotoesCSV.
void TFrmArquivos::montaCSV()
{
    PanelCSV = nomeado(new QWidget(this), "PanelCSV");
    auto* l = new QHBoxLayout(PanelCSV);
    auto* arquivos = new QGroupBox(PanelCSV);
    defineTexto(arquivos, "Arquivos");
    auto* la = new QVBoxLayout(arquivos);
    chk_Global_CSV = caixa(arquivos, "chk_Global_CSV", "Histórico Global");
    chk_Espec_CSV = caixa(arquivos, "chk_Espec_CSV", "Espectro");
    chk_Tempo_CSV = caixa(arquivos, "chk_Tempo_CSV", "Sinal no tempo");
    for (QCheckBox* c : {chk_Global_CSV, chk_Espec_CSV, chk_Tempo_CSV})
        la->addWidget(c);
    l->addWidget(arquivos);
    auto* tipos = new QGroupBox(PanelCSV);
    defineTexto(tipos, "Norma");
    auto* lt = new QVBoxLayout(tipos);
    chk_CSV_Vel = caixa(tipos, "chk_CSV_Vel", "Velocidade", true);
    chk_CSV_Ace = caixa(tipos, "chk_CSV_Ace", "Aceleração", true);
    chk_CSV_Env = caixa(tipos, "chk_CSV_Env", "Envelope", true);
    for (QCheckBox* c : {chk_CSV_Vel, chk_CSV_Ace, chk_CSV_Env})
        lt->addWidget(c);
    l->addWidget(tipos);
    auto* fim = new QVBoxLayout;
    auto* salvar = new QHBoxLayout;
    salvar->addWidget(rotulo(PanelCSV, "Salvar:"));
    // campoPasta fills DirectoryEditBase_CSVEdit, so this must come before the connection to the
    // field further down. The object name has no "Edit" at the end, and a lookup by name has to
    // use that shorter form.
    salvar->addWidget(campoPasta(PanelCSV, DirectoryEditBase_CSVEdit, "DirectoryEditBase_CSV", nullptr), 1);
    fim->addLayout(salvar);
    // Here too the object name, btn_Gera_CSV, is shorter than the member's.
    btn_Gera_CSVBtn = nomeado(new QPushButton(PanelCSV), "btn_Gera_CSV");
    defineTexto(btn_Gera_CSVBtn, "Gerar Arquivos");
    btn_Gera_CSVBtn->setCheckable(true);
    fim->addWidget(btn_Gera_CSVBtn, 0, Qt::AlignLeft);
    fim->addStretch();
    l->addLayout(fim, 1);
    // The boxes for the kinds of file and the folder text refresh the buttons. The "Norma" boxes
    // are not connected, so a change there does not.
    for (QCheckBox* c : {chk_Global_CSV, chk_Espec_CSV, chk_Tempo_CSV})
        connect(c, &QCheckBox::toggled, this, [this] { AtualizaBotoesCSV(); });
    connect(DirectoryEditBase_CSVEdit, &QLineEdit::textChanged, this, [this] { AtualizaBotoesCSV(); });
    connect(btn_Gera_CSVBtn, &QPushButton::clicked, this, [this] { btn_Gera_CSVClick(); });

    Panel_ODS = nomeado(new QWidget(this), "Panel_ODS");
    auto* lo = new QHBoxLayout(Panel_ODS);
    lo->addWidget(rotulo(Panel_ODS, "Salvar:"));
    lo->addWidget(campoPasta(Panel_ODS, DirectoryEditBase_ODS, "DirectoryEditBase_ODS",
                             "Define o diretório base onde os dados são salvos"), 1);
    btn_Gera_ODS = nomeado(new QPushButton(Panel_ODS), "btn_Gera_ODS");
    defineTexto(btn_Gera_ODS, "Gerar Arquivos");
    btn_Gera_ODS->setCheckable(true);
    lo->addWidget(btn_Gera_ODS);
    // The ODS folder goes through the same refresh as the CSV one, so AtualizaBotoesCSV has to
    // cover both panels.
    connect(DirectoryEditBase_ODS, &QLineEdit::textChanged, this, [this] { AtualizaBotoesCSV(); });
    connect(btn_Gera_ODS, &QPushButton::clicked, this, [this] { btn_Gera_ODSClick(); });
}

// Run this again after a change of language. retraduz handles the captions of the two widget
// trees; the texts put together in code are rebuilt here one by one.
void TFrmArquivos::Traduz()
{
    retraduz(this);
    retraduz(PanelRelatorio);  // it lives in the drop-down's menu
    // The order is that of the combo box's index, which CriaRelatorioClick uses as the report
    // type. Moving a text here would put its name on another report.
    const QString relatorios[] = {tr_("Relatório Padrão") + QStringLiteral(" 1"), tr_("Relatório Padrão") + QStringLiteral(" 2"),
                                  tr_("Relatório Padrão") + QStringLiteral(" 3"), tr_("Relatório de crescimento"),
                                  tr_("Verificar Erros de Alarmes"), tr_("Pontos Fora da Média"), tr_("Arquivos de Áudio")};
    // Changing an item's text leaves the current index alone, so the user's choice stays and
    // cmbxReportChange is not called.
    for (int i = 0; i < 7; ++i)
        cmbxReport->setItemText(i, relatorios[i]);
    // The table owns its items: setting a new one deletes the item that was in the cell.
    GridNotasArquivo->setItem(0, 0, new QTableWidgetItem(tr_("Notas do Espectro:")));
    // Composed again from the kept count, so a change of language does not lose the number on
    // display.
    PanelContaMudaAlarme->setText(TextoArquivosLidos(m_lidosAlarme));
    aplicaListaRota();
}

} // namespace koru
