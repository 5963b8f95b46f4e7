// The trend side of the signal frame on screen: the trend chart with its tool bar, status bar,
// pop-up menu and extrapolation panel, the trend and Bode tables with their tool bar and the
// history options. The controls show the frame's trend fields; their handlers call the frame's
// trend operations.
#include "frame/ui/FrameSinalWidget.h"

#include "core/Geral.h"
#include "frame/IPrincipal.h"
#include "frame/ui/ElementosFrame.h"
#include "frame/ui/VistaGrade.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>

namespace koru {

using namespace elementos;

namespace {

// Names the trend chart where an operation takes a chart, as ImprimirTendClick does with imprime.
constexpr TGrafico T = TGrafico::Tendencia;

// Hands back the same pointer it was given, so a control can be created, captioned and stored in
// one expression. The template keeps the concrete type: a QRadioButton stays a QRadioButton* for
// the field it goes into.
template <class W>
W* comTexto(W* w, const char* fonte)
{
    defineTexto(w, fonte);
    return w;
}

// Runs f on a press of the left mouse button over a widget.
class Clique : public QObject {
public:
    // The filter is a child of the widget it watches and is destroyed with it. That is why callers
    // can write a bare new and keep no pointer.
    Clique(QWidget* w, std::function<void()> f) : QObject(w), m_f(std::move(f)) { w->installEventFilter(this); }
    // The press is not consumed: the base class answer is returned after f has run, so the widget
    // still receives the event.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            m_f();
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> m_f;
};

// A view of one of the frame's tables: no headers, one cell selected at a time, not edited.
void preparaVista(QTableView* v)
{
    // Editing is switched off here for both tables. The trend table allows typing in some cells
    // and sets its own edit triggers after this call; in the other order they would be lost.
    v->horizontalHeader()->setVisible(false);
    v->verticalHeader()->setVisible(false);
    v->verticalHeader()->setDefaultSectionSize(20);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
}

// The units of the clean-up limits.
void itensUnidade(QComboBox* c)
{
    // clear and addItems change the current index, and the combo's handler would store that
    // passing index and mark the configuration as changed. With signals blocked, refilling the
    // list in another language leaves the stored choice alone.
    const QSignalBlocker b(c);
    const int i = c->currentIndex();
    c->clear();
    c->addItems({tr_("Meses"), tr_("Dias")});
    // The earlier choice survives the refill: with "Dias" (1) selected it is 1 again afterwards. A
    // new, empty combo reports -1, which becomes 0, "Meses".
    c->setCurrentIndex(std::max(i, 0));
}

} // namespace

// ---- Panels -----------------------------------------------------------------------------------

void TFrameSinalWidget::montaPainelTendencia()
{
    // Builds the controls without connecting them. ligaTendencia attaches the handlers and uses
    // these pointers directly, so it has to run afterwards. Being a child of the splitter is
    // enough to make the panel one of its panes.
    PanelTendencia = new QWidget(SplitterEsquerdo);
    auto* l = new QVBoxLayout(PanelTendencia);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto* meio = new QHBoxLayout;
    meio->setSpacing(0);
    Tend.ToolbarTend = new QToolBar(PanelTendencia);
    Tend.ToolbarTend->setOrientation(Qt::Vertical);
    Tend.BtnAutoEscTend = botao(Tend.ToolbarTend, "Auto", "Escala Automática", true);
    Tend.ButtonMaisTendecia = botao(Tend.ToolbarTend, "+", "Diminuir Escala");
    Tend.ButtonMenosTendencia = botao(Tend.ToolbarTend, "−", "Aumentar Escala");
    Tend.BtnCursorTend = botao(Tend.ToolbarTend, "Cursor", "Cursor", true);
    Tend.BtnEditNotasTend = botao(Tend.ToolbarTend, "Notas", "Notas");
    RChartTendencia = new ChartWidget(PanelTendencia);
    RChartTendencia->setMinimumHeight(AlturaMinimaGrafico);
    // With this policy the chart emits customContextMenuRequested, which ligaTendencia answers by
    // opening the pop-up menu.
    RChartTendencia->setContextMenuPolicy(Qt::CustomContextMenu);
    meio->addWidget(Tend.ToolbarTend);
    meio->addWidget(RChartTendencia, 1);
    l->addLayout(meio, 1);

    QFrame* barra = barraStatus(PanelTendencia);
    // The cast holds as long as barraStatus gives its frame a horizontal layout; the stretch added
    // below keeps the controls to the left.
    auto* bl = static_cast<QHBoxLayout*>(barra->layout());
    ComboBoxTendenciaBox = new QComboBox(barra);
    Tend.BtnAutoTend = new QToolButton(barra);
    Tend.BtnAutoTend->setCheckable(true);
    defineTexto(Tend.BtnAutoTend, "Auto");
    defineDica(Tend.BtnAutoTend, "Escala Automática");
    Tend.BtnShowExtrapola = new QToolButton(barra);
    Tend.BtnShowExtrapola->setCheckable(true);
    defineTexto(Tend.BtnShowExtrapola, "Extrapolação");
    bl->addWidget(ComboBoxTendenciaBox);
    bl->addWidget(Tend.BtnAutoTend);
    bl->addWidget(Tend.BtnShowExtrapola);
    bl->addStretch(1);
    l->addWidget(barra);
}

// The trend chart's pop-up menu (made with the other charts' menus).
void TFrameSinalWidget::montaMenuTendencia()
{
    // The chart's right-click handler calls garanteMenus before it uses this pointer, so the menu
    // need not exist when the panel is built.
    QMenu* m = Tend.PopupMenuTendencia = new QMenu(this);
    Tend.CursorAcao = acao(m, this, "Cursor", [this] {
        ModoMouseTendencia(TModoMouse::Cursor);
        AtualizaControlesTendencia();
    });
    Tend.CursorAcao->setCheckable(true);
    QMenu* marcas = submenu(m, "Marcações");
    Tend.DefinirMarcaAcao = acao(marcas, this, "Definir", [this] { DefineMarcaTendencia(); });
    Tend.EditarMarcaAcao = acao(marcas, this, "Editar", [this] { EditaMarcaTendencia(); });
    // A machine record can come and go while the chart is shown.
    connect(m, &QMenu::aboutToShow, this, [this] { AtualizaControlesTendencia(); });
    acao(marcas, this, "Salvar", [] {});
    Tend.EscalaAutoAcao = acao(m, this, "Escala Auto", [this] {
        MenuEscalaAutoTendClick();
        AtualizaControlesTendencia();
    });
    Tend.EscalaAutoAcao->setCheckable(true);
    QMenu* zoom = submenu(m, "Zoom");
    // One handler serves the three mouse modes. The capture modo = modo copies the mode into the
    // handler, because the loop's binding is gone by the time the entry is chosen.
    for (const auto& [fonte, modo] : {std::pair{"Arrastar Sinal", TModoMouse::Arrastar},
                                      std::pair{"Janela", TModoMouse::Janela}, std::pair{"Zoom", TModoMouse::Zoom}})
        acao(zoom, this, fonte, [this, modo = modo] {
            ModoMouseTendencia(modo);
            AtualizaControlesTendencia();
        });
    acao(m, this, "Imprimir", [this] { ImprimirTendClick(); });
    QMenu* copiar = submenu(m, "Copiar");
    acao(copiar, this, "Copiar como Figura", [this] { CopiarcomoFiguraTendClick(); });
    acao(copiar, this, "Copiar Dados", [this] { CopiarDadosTendClick(); });
    acao(m, this, "Salvar como Figura", [this] { MenuSalvaFiguraTendClick(); });
}

void TFrameSinalWidget::montaPainelTabela()
{
    // The trend table and the Bode table share this panel's layout. The Bode view is appended
    // later by garanteTabelaBode, and AtualizaControlesTendencia shows one of the two at a time.
    PanelTabela = new QWidget(SplitterEsquerdo);
    auto* l = new QVBoxLayout(PanelTabela);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    QToolBar* barra = Tend.ToolbarTabTendencia = new QToolBar(PanelTabela);
    Tend.BtnRemoveLinha = botao(barra, "Excluir", "Remove Linha");
    Tend.BtnSalvaTendencia = botao(barra, "Salvar", "Salva Tendencia");
    Tend.BtnRefazTendencia = botao(barra, "Atualizar", "Atualiza Tendencia");
    Tend.BtnRefaz = botao(barra, "Refazer", "Refaz Tabela a partir dos Arquivos");
    Tend.tlbtnMostraAlarmes = botao(barra, "Alarmes", "Mostra Alarmes", true);
    // Set before ligaTendencia connects toggled, so no handler runs for this initial state. Later
    // refreshes take the state from the field tlbtnMostraAlarmes.
    Tend.tlbtnMostraAlarmes->setChecked(true);
    barra->addSeparator();
    Tend.ControlDropDownOpTendencia = botao(barra, "Opções", "Definições para Histórico");
    // A press opens the menu at once, so the button needs no click handler of its own.
    Tend.ControlDropDownOpTendencia->setPopupMode(QToolButton::InstantPopup);
    BtnCopyTabTendencia = botao(barra, "Copia Tabela", "Copia Tabela");
    Tend.BtnAjustaTabelaTendencia = botao(barra, "Ajustar", "Ajusta Tabela");
    BtnBodeBotao = botao(barra, "Tend / Bodê", "Gera Tabela de Bodê", true);
    l->addWidget(barra);
    TabTendenciaView = new VistaGrade(TabTendencia, PanelTabela);
    // The view reads the table through this proxy model. Elsewhere the view's row and column
    // numbers are used directly as those of TabTendencia, and the other way round, so the proxy
    // must not sort, filter or move cells.
    auto* tendencia = new IconesTabela(TabTendenciaView);
    tendencia->setSourceModel(&TabTendencia);
    TabTendenciaView->setModel(tendencia);
    preparaVista(TabTendenciaView);
    l->addWidget(TabTendenciaView, 1);
    // The temperature column of the data rows is typed by the user (the model says where); a
    // double click gives a row the channel window's speed.
    TabTendenciaView->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    montaOpcoesTendencia();
}

void TFrameSinalWidget::montaOpcoesTendencia()
{
    // The options are put into the menu when it first opens.
    auto* menu = new QMenu(Tend.ControlDropDownOpTendencia);
    // ligaTendencia does not touch the options; what keeps them up to date is the handler
    // connected here. garanteOpcoesTendencia finds the menu again through the button, so it must
    // be attached before the first opening.
    Tend.ControlDropDownOpTendencia->setMenu(menu);
    // The size of the backup folder is refreshed before the options open.
    connect(menu, &QMenu::aboutToShow, this, [this] {
        // The panel has to exist before the refresh, which skips the options while there is none.
        // The refresh comes last so that it shows what TamanhoBackup has just worked out.
        garanteOpcoesTendencia();
        TamanhoBackup();
        AtualizaControlesTendencia();
    });
}

// Builds the extrapolation panel the first time it is to be shown; later calls return at once.
// atualizaExtrapolacao calls this method and is called by it at the end. The recursion stops there
// because PanelExtrapola is set by then, so the inner call just fills the controls.
void TFrameSinalWidget::garanteExtrapolacao()
{
    if (Tend.PanelExtrapola)
        return;
    Tend.PanelExtrapola = new QFrame(PanelTendencia);
    Tend.PanelExtrapola->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(Tend.PanelExtrapola);
    g->setContentsMargins(4, 2, 4, 2);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(2);
    Tend.LabelIni = new QLabel(Tend.PanelExtrapola);
    Tend.LabelFim = new QLabel(Tend.PanelExtrapola);
    for (QLabel* r : {Tend.LabelIni, Tend.LabelFim}) {
        // The texts come from the frame's fields. Plain text keeps a character such as "<" from
        // being read as markup.
        r->setTextFormat(Qt::PlainText);
        r->setMinimumWidth(150);
    }
    Tend.ScrollBarExtraIni = new QScrollBar(Qt::Horizontal, Tend.PanelExtrapola);
    Tend.ScrollBarExtraFim = new QScrollBar(Qt::Horizontal, Tend.PanelExtrapola);
    for (QScrollBar* b : {Tend.ScrollBarExtraIni, Tend.ScrollBarExtraFim}) {
        defineDica(b, "Posição do cursor");
        b->setMinimumWidth(90);
    }
    g->addWidget(Tend.LabelIni, 0, 0);
    g->addWidget(Tend.ScrollBarExtraIni, 0, 1);
    g->addWidget(Tend.LabelFim, 1, 0);
    g->addWidget(Tend.ScrollBarExtraFim, 1, 1);
    Tend.LblGrauCurva = rotulo(Tend.PanelExtrapola, "Grau da curva:");
    Tend.SpinEditGrauCurva = new QSpinBox(Tend.PanelExtrapola);
    // The upper limit of 9 holds until the first refresh, which replaces it with
    // SpinEditGrauCurvaMax.
    Tend.SpinEditGrauCurva->setRange(1, 9);
    Tend.BtnExtrapola = new QToolButton(Tend.PanelExtrapola);
    Tend.BtnExtrapola->setCheckable(true);
    defineTexto(Tend.BtnExtrapola, "Extrapolar");
    g->addWidget(Tend.LblGrauCurva, 0, 2);
    g->addWidget(Tend.SpinEditGrauCurva, 0, 3);
    g->addWidget(Tend.BtnExtrapola, 1, 2, 1, 2);
    Tend.RadioButtonAla1 = comTexto(new QRadioButton(Tend.PanelExtrapola), "Alar. 1");
    Tend.RadioButtonAla2 = comTexto(new QRadioButton(Tend.PanelExtrapola), "Alar. 2");
    Tend.RadioButtonNivelExtrapola = comTexto(new QRadioButton(Tend.PanelExtrapola), "Nivel:");
    Tend.RadioButtonDataExtrapola = comTexto(new QRadioButton(Tend.PanelExtrapola), "Data:");
    Tend.NumericEditNivelExtrapola = new QLineEdit(Tend.PanelExtrapola);
    Tend.NumericEditNivelExtrapola->setMaximumWidth(70);
    Tend.DateTimePickerExtrapola = new QDateEdit(QDate::currentDate(), Tend.PanelExtrapola);
    Tend.DateTimePickerExtrapola->setCalendarPopup(true);
    g->addWidget(Tend.RadioButtonAla1, 0, 4);
    g->addWidget(Tend.RadioButtonAla2, 1, 4);
    g->addWidget(Tend.RadioButtonNivelExtrapola, 0, 5);
    g->addWidget(Tend.NumericEditNivelExtrapola, 0, 6);
    g->addWidget(Tend.RadioButtonDataExtrapola, 1, 5);
    g->addWidget(Tend.DateTimePickerExtrapola, 1, 6);
    // Column 7 holds no control. It takes the spare width, so the controls in columns 0 to 6 stay
    // together on the left.
    g->setColumnStretch(7, 1);
    // Below the trend chart's status bar.
    static_cast<QVBoxLayout*>(PanelTendencia->layout())->addWidget(Tend.PanelExtrapola);
    Tend.PanelExtrapola->setVisible(false);
    // Both bars use the same operation, and qual tells it which one moved. Moving the lower bar to
    // 40 sets ScrollBarExtraFim.Position to 40 and calls ScrollBarExtraIniChange(2). Inside the
    // handler the plain names are the frame's fields, while those with Tend. are the widgets.
    for (auto [barra, qual] : {std::pair{Tend.ScrollBarExtraIni, 1}, std::pair{Tend.ScrollBarExtraFim, 2}})
        connect(barra, &QScrollBar::valueChanged, this, [this, qual = qual](int v) {
            (qual == 1 ? ScrollBarExtraIni : ScrollBarExtraFim).Position = v;
            ScrollBarExtraIniChange(qual);
            AtualizaControlesTendencia();
        });
    // The field is written first because RefazExtrapolacao takes no argument and has to find the
    // new degree there. The refresh that follows sets this box with its signals blocked, so it
    // does not come back here.
    connect(Tend.SpinEditGrauCurva, &QSpinBox::valueChanged, this, [this](int v) {
        SpinEditGrauCurva = v;
        RefazExtrapolacao();
        AtualizaControlesTendencia();
    });
    // The test for the focus reads the field after BtnExtrapolaClick has run, not the value the
    // signal brought, so a change made by that operation counts. When extrapolation ends up off
    // and a typed level is the target, the cursor goes to the level field.
    connect(Tend.BtnExtrapola, &QToolButton::toggled, this, [this](bool on) {
        BtnExtrapola = on;
        BtnExtrapolaClick();
        AtualizaControlesTendencia();
        if (!BtnExtrapola && AlvoExtrapolacao == TAlvoExtrapolacao::Nivel)
            Tend.NumericEditNivelExtrapola->setFocus();
    });
    // Ties each radio button to the target it selects; atualizaExtrapolacao holds the same four
    // pairs in the other direction. A new target needs an entry in both places.
    const std::pair<QRadioButton*, TAlvoExtrapolacao> alvos[] = {
        {Tend.RadioButtonAla1, TAlvoExtrapolacao::Nivel1}, {Tend.RadioButtonAla2, TAlvoExtrapolacao::Nivel2},
        {Tend.RadioButtonNivelExtrapola, TAlvoExtrapolacao::Nivel}, {Tend.RadioButtonDataExtrapola, TAlvoExtrapolacao::Data}};
    for (auto [botaoAlvo, alvo] : alvos)
        connect(botaoAlvo, &QRadioButton::toggled, this, [this, alvo = alvo](bool on) {
            // Moving the choice emits toggled twice, once from the button that goes off and once
            // from the one that goes on. From "Alar. 1" to "Data:", the first signal is dropped
            // here and the second sets the target to Data, so the curve is redone once.
            if (!on)
                return;
            AlvoExtrapolacao = alvo;
            RefazExtrapolacao();
            AtualizaControlesTendencia();
        });
    // The field keeps the text as typed. The refresh at the end does not write it back while the
    // edit has the focus, so the cursor is not disturbed between two keys.
    ligaCampoNumerico(Tend.NumericEditNivelExtrapola, this, [this](const QString& s) {
        NumericEditNivelExtrapola = s;
        NumericEditNivelExtrapolaChange();
        AtualizaControlesTendencia();
    });
    connect(Tend.DateTimePickerExtrapola, &QDateEdit::dateChanged, this, [this](QDate d) {
        // The date is stored as a number at midnight, without a time of day.
        DateTimePickerExtrapola = dataHoraParaNumero(d, QTime(0, 0));
        // A new date matters to the curve only while the date is the target. Otherwise it is just
        // kept for when that target is chosen.
        if (AlvoExtrapolacao == TAlvoExtrapolacao::Data)
            RefazExtrapolacao();
        AtualizaControlesTendencia();
    });
    atualizaExtrapolacao();
}

// Creates the Bode view on the first switch to the Bode table. Until then TabBodeView is null, and
// code that goes through both views has to test for it.
void TFrameSinalWidget::garanteTabelaBode()
{
    if (TabBodeView)
        return;
    TabBodeView = new VistaGrade(TabBode, PanelTabela);
    // The model has to be set before the selection model is connected below: setModel gives the
    // view a new selection model, and a connection to the earlier one would stop firing.
    TabBodeView->setModel(&TabBode);
    preparaVista(TabBodeView);
    static_cast<QVBoxLayout*>(PanelTabela->layout())->addWidget(TabBodeView, 1);
    TabBodeView->setVisible(false);
    ajustaColunasAoMudar(TabBodeView);
    connect(TabBodeView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                // The flag is up while AtualizaControlesTendencia itself moves the current cell.
                // Without this test the refresh would run the cell change again and call itself.
                if (m_sincronizaTabelas || !atual.isValid())
                    return;
                // The first pair is the table's own current cell, the second the cell the view has
                // moved to.
                TabBodeCellChanging(TabBode.Row, TabBode.Col, atual.row(), atual.column());
                AtualizaControlesTendencia();
            });
    // A click on the cell that is already current does not emit currentChanged, so clicks have a
    // handler of their own. A click on another cell runs both handlers, the cell change first.
    connect(TabBodeView, &QTableView::clicked, this, [this](const QModelIndex& i) {
        if (!BtnBode)
            return;
        TabBodeClickCell(i.row(), i.column());
        AtualizaControlesTendencia();
    });
    ajustaColunas(TabBodeView);
}

// Builds the options inside the menu that montaOpcoesTendencia attached to the button, once. The
// handlers are connected after the ranges and lists are set, and the values are filled in last.
void TFrameSinalWidget::garanteOpcoesTendencia()
{
    if (Tend.PanelOpTendencia)
        return;
    QMenu* menu = Tend.ControlDropDownOpTendencia->menu();
    QFrame* p = Tend.PanelOpTendencia = new QFrame(menu);
    auto* g = new QGridLayout(p);
    g->setContentsMargins(6, 6, 6, 6);
    Tend.CheckBoxPilha = caixa(p, "Pilha de");
    Tend.SpinnerPilhaEspectro = new QSpinBox(p);
    // A new spin box stands at 0, so this range moves it to 1 and emits valueChanged. No handler
    // is connected yet; if one were, the 1 would overwrite the stored count and mark the
    // configuration as changed.
    Tend.SpinnerPilhaEspectro->setRange(1, 9999);
    g->addWidget(Tend.CheckBoxPilha, 0, 0);
    g->addWidget(Tend.SpinnerPilhaEspectro, 0, 1);
    g->addWidget(rotulo(p, "Espectros"), 0, 2);
    g->addWidget(rotulo(p, "(Antes e depois do Alarme)"), 0, 3);
    Tend.ChkBxEliminaEspectros = caixa(p, "Apaga Espectros  anteriores à");
    defineDica(Tend.ChkBxEliminaEspectros, "Apaga arquivos de espectros");
    Tend.SpinnerEliminaEspectro = new QSpinBox(p);
    Tend.ComboBoxEliminaEspectro = new QComboBox(p);
    Tend.ChkBxEliminaLinhas = caixa(p, "Apaga linhas de Tendencia e Espectros  anteriores à");
    Tend.SpinnerEliminaLinhas = new QSpinBox(p);
    defineDica(Tend.SpinnerEliminaLinhas, "Apaga arquivos de espectros e elimina as linhas da tendencia");
    Tend.ComboBoxEliminaLinhas = new QComboBox(p);
    for (QSpinBox* s : {Tend.SpinnerEliminaEspectro, Tend.SpinnerEliminaLinhas})
        s->setRange(1, 9999);
    for (QComboBox* c : {Tend.ComboBoxEliminaEspectro, Tend.ComboBoxEliminaLinhas})
        itensUnidade(c);
    g->addWidget(Tend.ChkBxEliminaEspectros, 1, 0, 1, 2);
    g->addWidget(Tend.SpinnerEliminaEspectro, 1, 2);
    g->addWidget(Tend.ComboBoxEliminaEspectro, 1, 3);
    g->addWidget(Tend.ChkBxEliminaLinhas, 2, 0, 1, 2);
    g->addWidget(Tend.SpinnerEliminaLinhas, 2, 2);
    g->addWidget(Tend.ComboBoxEliminaLinhas, 2, 3);
    QFrame* status = barraStatus(p);
    Tend.StatusPaneBKP = painel(status, 180);
    Tend.GlyphStatusVerPasta = new QToolButton(status);
    defineTexto(Tend.GlyphStatusVerPasta, "Ver na Pasta");
    status->layout()->addWidget(Tend.StatusPaneBKP);
    status->layout()->addWidget(Tend.GlyphStatusVerPasta);
    g->addWidget(status, 3, 0, 1, 4);
    // A menu holds actions, not widgets, so the panel is wrapped in one. The action takes
    // ownership of the panel and belongs to the menu.
    auto* item = new QWidgetAction(menu);
    item->setDefaultWidget(p);
    menu->addAction(item);
    // History options: their values belong to the configuration.
    auto mudou = [this] { Principal().SetMudouConfig(true); };
    // clicked answers the user but not setChecked, so showing the stored value does not count as a
    // change. The field is written before CheckBoxPilhaClick runs, so the operation finds the new
    // state.
    connect(Tend.CheckBoxPilha, &QCheckBox::clicked, this, [this, mudou](bool on) {
        CheckBoxPilha = on;
        mudou();
        CheckBoxPilhaClick();
    });
    connect(Tend.ChkBxEliminaEspectros, &QCheckBox::clicked, this, [this, mudou](bool on) {
        ChkBxEliminaEspectros = on;
        mudou();
        ChkBxEliminaEspectrosClick();
    });
    // Unlike the two boxes above, this one ends with a refresh, so whatever
    // ChkBxEliminaLinhasClick leaves in the fields shows at once.
    connect(Tend.ChkBxEliminaLinhas, &QCheckBox::clicked, this, [this, mudou](bool on) {
        ChkBxEliminaLinhas = on;
        mudou();
        ChkBxEliminaLinhasClick();
        AtualizaControlesTendencia();
    });
    // Each spin box is paired with the address of its field, and one handler writes through that
    // address. The fields belong to this object, which is also the context of the connection, so
    // the handler cannot outlive them.
    for (auto [spin, campo] : {std::pair{Tend.SpinnerPilhaEspectro, &SpinnerPilhaEspectro},
                               std::pair{Tend.SpinnerEliminaEspectro, &SpinnerEliminaEspectro},
                               std::pair{Tend.SpinnerEliminaLinhas, &SpinnerEliminaLinhas}})
        connect(spin, &QSpinBox::valueChanged, this, [campo = campo, mudou](int v) {
            *campo = v;
            mudou();
        });
    for (auto [combo, campo] : {std::pair{Tend.ComboBoxEliminaEspectro, &ComboBoxEliminaEspectro},
                                std::pair{Tend.ComboBoxEliminaLinhas, &ComboBoxEliminaLinhas}})
        connect(combo, &QComboBox::currentIndexChanged, this, [campo = campo, mudou](int i) {
            *campo = std::max(i, 0);
            mudou();
        });
    connect(Tend.GlyphStatusVerPasta, &QToolButton::clicked, this, [this] { GlyphStatusVerPastaClick(); });
    atualizaOpcoesTendencia();
}

void TFrameSinalWidget::iniciaGraficoTendencia()
{
    ChartModel& m = m_graficos.modelo(TGrafico::Tendencia);
    m.setXFormat(AxisFormat::DateTime);
    // The chart passes comHora to say whether a label needs the time as well; both forms use the
    // program's own date formats.
    m.setDateFormatter([](double d, bool comHora) { return comHora ? DateTimeToStr(d) : DateToStr(d); });
    // Until a trend is drawn its dates lie around today.
    const double agora = agoraNumero();
    // The first range is two units wide and centred on now: 45000.5 gives 44999.5 to 45001.5.
    m_graficos.FaixaX(TGrafico::Tendencia, agora - 1, agora + 1);
}

// ---- Connections -------------------------------------------------------------------------------

void TFrameSinalWidget::ligaTendencia()
{
    // Each handler runs the frame's operation, then the controls show its fields.
    auto liga = [this](QToolButton* b, auto f) {
        // f is copied into the connection because liga's parameters are gone when the click
        // arrives. clicked comes from the user and not from setChecked, so the refresh cannot
        // start the operation again.
        connect(b, &QToolButton::clicked, this, [this, f] {
            f();
            AtualizaControlesTendencia();
        });
    };
    connect(ComboBoxTendenciaBox, &QComboBox::currentIndexChanged, this, [this](int i) {
        // A combo whose list is emptied reports -1; the field then keeps the last real choice.
        if (i < 0)
            return;
        // The qualified name means the index field of the base class. The change method called
        // next is this class's override, which refreshes the controls, so no refresh is needed
        // here.
        TFrameSinal::ComboBoxTendencia = i;
        ComboBoxTendenciaChange();
    });
    connect(Tend.BtnAutoTend, &QToolButton::clicked, this, [this](bool on) {
        BtnAutoTend.Down = on;
        BtnAutoTendClick();
        AtualizaControlesTendencia();
    });
    // The button runs the same operation as the menu's "Escala Auto". Its pressed look is then
    // taken from BtnAutoEscTend, whatever the click did to it.
    liga(Tend.BtnAutoEscTend, [this] { MenuEscalaAutoTendClick(); });
    liga(Tend.ButtonMaisTendecia, [this] { ButtonMaisTendeciaClick(); });
    liga(Tend.ButtonMenosTendencia, [this] { ButtonMenosTendenciaClick(); });
    // A click flips a checkable button by itself. The refresh sets it again from ModoTendencia, so
    // it stays pressed while the cursor mode is in force.
    liga(Tend.BtnCursorTend, [this] { ModoMouseTendencia(TModoMouse::Cursor); });
    liga(Tend.BtnEditNotasTend, [this] { DefineMarcaTendencia(); });
    connect(RChartTendencia, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // Has to come first: the pop-up menu may not have been built yet.
        garanteMenus();
        Tend.PopupMenuTendencia->popup(RChartTendencia->mapToGlobal(p));
    });
    connect(RChartTendencia, &ChartWidget::crossHairMoved, this, [this](int i) { CrossTend = uint8_t(i); });
    connect(RChartTendencia, &ChartWidget::mouseReleased, this, [this](Qt::MouseButton b, QPointF) {
        if (b == Qt::MiddleButton) {
            // The middle button switches between the window zoom and the cursor; from another
            // mode, such as dragging, it goes to the window zoom.
            ModoMouseTendencia(ModoTendencia == TModoMouse::Janela ? TModoMouse::Cursor : TModoMouse::Janela);
        } else if (b == Qt::LeftButton) {
            // Cross hairs are counted from 1 here: a last cross hair of 0 becomes 1, while 2 stays
            // 2. The x position of that cross hair, not of the mouse, is passed on as the chosen
            // date.
            CrossTend = uint8_t(std::max(RChartTendencia->lastCrossHair(), 1));
            RChartTendenciaMouseUp(m_graficos.modelo(TGrafico::Tendencia).crossHair(CrossTend).pos.x());
        }
        AtualizaControlesTendencia();
    });

    // Extrapolation.
    connect(Tend.BtnShowExtrapola, &QToolButton::toggled, this, [this](bool on) {
        BtnShowExtrapola = on;
        BtnShowExtrapolaClick();
        AtualizaControlesTendencia();
    });

    // The position bar and the panes that step it.
    connect(ScrollBarTendenciaBarra, &QScrollBar::valueChanged, this, [this](int v) {
        ScrollBarTendencia.Position = v;
        ScrollBarTendenciaChange();
    });
    for (QLabel* painel : {StatusPaneTendenciaLabel, StatusPaneNomeArquivoLabel})
        new Clique(painel, [this] {
            StatusPaneTendenciaClick();
            AtualizaControlesTendencia();
        });

    // Tables.
    connect(TabTendenciaView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) {
                // Changes made by the refresh itself are skipped, as is the invalid index reported
                // when no cell is current.
                if (m_sincronizaTabelas || !atual.isValid())
                    return;
                SelecionaCelulaTendencia(atual.row(), atual.column());
                AtualizaControlesTendencia();
            });
    connect(TabTendenciaView, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // The first press of a double click has normally moved the current cell already. The
        // selection is made here only when the table is still at another cell, so that it does not
        // run twice.
        if (i.row() != TabTendencia.Row || i.column() != TabTendencia.Col)
            SelecionaCelulaTendencia(i.row(), i.column());
        // A true result calls for refreshing all the frame's controls, not just those of the
        // trend.
        if (TabTendenciaDblClick())
            AtualizaControles();
    });
    liga(Tend.BtnRemoveLinha, [this] { BtnRemoveLinhaClick(); });
    liga(Tend.BtnSalvaTendencia, [this] { BtnSalvaTendenciaClick(); });
    // The rebuilds keep the window answering; their buttons stay disabled meanwhile.
    for (auto [b, refaz] : {std::pair{Tend.BtnRefaz, true}, std::pair{Tend.BtnRefazTendencia, false}})
        liga(b, [this, refaz = refaz] {
            // Because the window keeps answering, a second click could start a rebuild inside the
            // first. Nothing here enables the buttons again: the refresh that liga runs afterwards
            // sets them from BtnRefaz.Enabled and BtnRefazTendencia.Enabled.
            Tend.BtnRefaz->setEnabled(false);
            Tend.BtnRefazTendencia->setEnabled(false);
            if (refaz)
                BtnRefazClick();
            else
                BtnRefazTendenciaClick();
        });
    connect(Tend.tlbtnMostraAlarmes, &QToolButton::toggled, this, [this](bool on) {
        // The rows themselves are hidden or shown by the refresh, which reads this field.
        tlbtnMostraAlarmes = on;
        AtualizaControlesTendencia();
    });
    connect(Tend.BtnAjustaTabelaTendencia, &QToolButton::clicked, this, [this] {
        // TabBodeView is null until the Bode table has been opened once. Each column gets 4 pixels
        // more than its contents need, so a fitted width of 60 becomes 64.
        for (QTableView* v : {TabTendenciaView, TabBodeView}) {
            if (!v)
                continue;
            v->resizeColumnsToContents();
            for (int c = 0; c < v->model()->columnCount(); ++c)
                v->setColumnWidth(c, v->columnWidth(c) + 4);
        }
    });
    connect(BtnCopyTabTendencia, &QToolButton::clicked, this, [this] { BtnCopyTabTendenciaClick(); });
    connect(BtnBodeBotao, &QToolButton::toggled, this, [this](bool on) {
        // The field and the operation come before the refresh, which reads BtnBode to build the
        // Bode view if needed and to swap the two tables.
        BtnBode = on;
        BtnBodeClick();
        AtualizaControlesTendencia();
    });

}

// ---- The controls show the fields ---------------------------------------------------------------

void TFrameSinalWidget::ComboBoxTendenciaChange()
{
    // The inherited work is done first, so the refresh shows its result. Callers of this override
    // need no refresh of their own.
    TFrameSinalGraficos::ComboBoxTendenciaChange();
    AtualizaControlesTendencia();
}

void TFrameSinalWidget::ScrollBarTendenciaChange()
{
    TFrameSinalGraficos::ScrollBarTendenciaChange();
    AtualizaControlesTendencia();
}

// Carries values one way, from the frame's fields to the controls; handlers call it last, after
// they have changed the fields. It may run often, so whatever it sets must not start those
// handlers again.
void TFrameSinalWidget::AtualizaControlesTendencia()
{
    // Until the widgets are built, the pointers used below cannot be relied on.
    if (!m_montado)
        return;
    // The trend chart and its bars.
    {
        // These controls would otherwise report the values set here as user input: a new combo
        // index, for example, would run ComboBoxTendenciaChange, which calls this method again.
        // BtnCursorTend is not listed because it is connected through clicked, which setChecked
        // does not emit.
        const QSignalBlocker b1(ComboBoxTendenciaBox), b2(Tend.BtnAutoTend), b3(Tend.BtnAutoEscTend),
            b4(Tend.BtnShowExtrapola), b5(BtnBodeBotao), b6(Tend.tlbtnMostraAlarmes);
        // An index outside the list, as while the list is still empty, leaves the combo as it is.
        if (TFrameSinal::ComboBoxTendencia >= 0 && TFrameSinal::ComboBoxTendencia < ComboBoxTendenciaBox->count())
            ComboBoxTendenciaBox->setCurrentIndex(TFrameSinal::ComboBoxTendencia);
        Tend.BtnAutoTend->setChecked(BtnAutoTend.Down);
        Tend.BtnAutoEscTend->setChecked(BtnAutoEscTend);
        Tend.BtnCursorTend->setChecked(ModoTendencia == TModoMouse::Cursor);
        Tend.BtnShowExtrapola->setChecked(BtnShowExtrapola);
        BtnBodeBotao->setChecked(BtnBode);
        Tend.tlbtnMostraAlarmes->setChecked(tlbtnMostraAlarmes);
    }
    // The action is set only when it differs, so a refresh in the same mode does not disturb the
    // chart.
    if (RChartTendencia->mouseAction() != acaoDe(ModoTendencia))
        RChartTendencia->setMouseAction(acaoDe(ModoTendencia));
    mostraBarra(ScrollBarTendenciaBarra, ScrollBarTendencia);
    ScrollBarTendenciaBarra->setEnabled(LinhasDadosTendencia() > 0);
    Tend.BtnEditNotasTend->setEnabled(MarcasTendenciaHabilitadas());
    atualizaMenus();
    StatusPaneTendenciaLabel->setText(StatusPaneTendencia);
    atualizaExtrapolacao();

    // Tables: the trend table or the Bode table, the alarm rows, the buttons.
    if (BtnBode)
        garanteTabelaBode();
    // The view exists from the first switch to Bode onwards; before that there is nothing to hide.
    if (TabBodeView)
        TabBodeView->setVisible(BtnBode);
    TabTendenciaView->setVisible(!BtnBode);
    ComboBoxTendenciaBox->setVisible(!BtnBode);
    Tend.BtnShowExtrapola->setVisible(!BtnBode);
    // A widget on a tool bar is shown and hidden through its action.
    for (QAction* a : Tend.ToolbarTabTendencia->actions())
        if (Tend.ToolbarTabTendencia->widgetForAction(a) == Tend.BtnRemoveLinha)
            a->setVisible(!BtnBode);
    Tend.BtnRemoveLinha->setEnabled(BtnRemoveLinha.Enabled);
    Tend.BtnSalvaTendencia->setEnabled(BtnSalvaTendencia.Enabled);
    Tend.BtnRefaz->setEnabled(BtnRefaz.Enabled);
    Tend.BtnRefazTendencia->setEnabled(BtnRefazTendencia.Enabled);
    // Rows 3 to 8, six in all, are the alarm rows. They are only hidden in the view, so the row
    // numbers below them do not change.
    for (int r = 3; r <= 8; ++r)
        TabTendenciaView->setRowHidden(r, !tlbtnMostraAlarmes);
    {
        // The views show the tables' current cells.
        m_sincronizaTabelas = true;
        // A flag is used here instead of a QSignalBlocker because a view follows its selection
        // model through signals, and blocking them would leave the old cell drawn. The pair type
        // is written out so that both entries of the list have the same type.
        for (auto [vista, grade] : {std::pair<QTableView*, TGrade*>{TabTendenciaView, &TabTendencia},
                                    std::pair<QTableView*, TGrade*>{TabBodeView, &TabBode}}) {
            if (!vista)
                continue;
            // A current cell outside the table gives an invalid index, and the view then keeps its
            // own.
            const QModelIndex i = vista->model()->index(grade->Row, grade->Col);
            if (i.isValid() && vista->currentIndex() != i)
                vista->setCurrentIndex(i);
        }
        m_sincronizaTabelas = false;
    }
    atualizaOpcoesTendencia();
}

void TFrameSinalWidget::atualizaExtrapolacao()
{
    // The panel is wanted only with the trend table. Switching to Bode hides it but leaves
    // BtnShowExtrapola set, so it returns with the trend.
    if (BtnShowExtrapola && !BtnBode)
        garanteExtrapolacao();
    if (!Tend.PanelExtrapola)
        return;
    Tend.PanelExtrapola->setVisible(BtnShowExtrapola && !BtnBode);
    {
        const QSignalBlocker b0(Tend.BtnExtrapola), b1(Tend.SpinEditGrauCurva), b2(Tend.RadioButtonAla1),
            b3(Tend.RadioButtonAla2), b4(Tend.RadioButtonNivelExtrapola), b5(Tend.RadioButtonDataExtrapola),
            b6(Tend.DateTimePickerExtrapola);
        Tend.BtnExtrapola->setChecked(BtnExtrapola);
        mostraBarra(Tend.ScrollBarExtraIni, ScrollBarExtraIni);
        mostraBarra(Tend.ScrollBarExtraFim, ScrollBarExtraFim);
        // Lowering the maximum can change the box's value, which is one reason its signals are
        // blocked. With a degree of 5 and a maximum of 3 the box shows 3, while the field stays at
        // 5. The maximum is kept at 1 or more to fit the lower limit.
        Tend.SpinEditGrauCurva->setMaximum(std::max(SpinEditGrauCurvaMax, 1));
        Tend.SpinEditGrauCurva->setValue(SpinEditGrauCurva);
        Tend.RadioButtonAla1->setText(RadioButtonAla1.isEmpty() ? tr_("Alar. 1") : RadioButtonAla1);
        Tend.RadioButtonAla2->setText(RadioButtonAla2.isEmpty() ? tr_("Alar. 2") : RadioButtonAla2);
        Tend.RadioButtonAla1->setEnabled(RadioButtonAla1Enabled);
        Tend.RadioButtonAla2->setEnabled(RadioButtonAla2Enabled);
        Tend.RadioButtonNivelExtrapola->setEnabled(RadioButtonNivelEnabled);
        // Radio buttons in one panel exclude each other, and the checked one ignores
        // setChecked(false). Going from the first alarm to the date, it is the last of these four
        // calls that clears the first button.
        Tend.RadioButtonAla1->setChecked(AlvoExtrapolacao == TAlvoExtrapolacao::Nivel1);
        Tend.RadioButtonAla2->setChecked(AlvoExtrapolacao == TAlvoExtrapolacao::Nivel2);
        Tend.RadioButtonNivelExtrapola->setChecked(AlvoExtrapolacao == TAlvoExtrapolacao::Nivel);
        Tend.RadioButtonDataExtrapola->setChecked(AlvoExtrapolacao == TAlvoExtrapolacao::Data);
        Tend.DateTimePickerExtrapola->setDisplayFormat(FormatSettings::current().shortDatePattern());
        // A value of 0 means that no date has been stored; the control then keeps the one it
        // shows, at first the day it was built.
        if (DateTimePickerExtrapola > 0)
            Tend.DateTimePickerExtrapola->setDate(numeroParaDataHora(DateTimePickerExtrapola).date());
    }
    // While the user is typing, the field's text is not written back, since setText would move the
    // cursor to the end.
    if (!Tend.NumericEditNivelExtrapola->hasFocus())
        Tend.NumericEditNivelExtrapola->setText(NumericEditNivelExtrapola);
    Tend.LabelIni->setText(LabelIni.isEmpty() ? tr_("Inicio") + QStringLiteral(": ") : LabelIni);
    Tend.LabelFim->setText(LabelFim.isEmpty() ? tr_("Fim") + QStringLiteral(": ") : LabelFim);
}

void TFrameSinalWidget::atualizaOpcoesTendencia()
{
    // The options are built when their menu first opens; before that the values live in the fields
    // alone.
    if (!Tend.PanelOpTendencia)
        return;
    {
        // Without the blockers, showing a stored value that differs from the control's would mark
        // the configuration as changed.
        const QSignalBlocker b1(Tend.CheckBoxPilha), b2(Tend.ChkBxEliminaEspectros), b3(Tend.ChkBxEliminaLinhas),
            b4(Tend.SpinnerPilhaEspectro), b5(Tend.SpinnerEliminaEspectro), b6(Tend.SpinnerEliminaLinhas),
            b7(Tend.ComboBoxEliminaEspectro), b8(Tend.ComboBoxEliminaLinhas);
        Tend.CheckBoxPilha->setChecked(CheckBoxPilha);
        Tend.ChkBxEliminaEspectros->setChecked(ChkBxEliminaEspectros);
        Tend.ChkBxEliminaLinhas->setChecked(ChkBxEliminaLinhas);
        Tend.SpinnerPilhaEspectro->setValue(SpinnerPilhaEspectro);
        Tend.SpinnerEliminaEspectro->setValue(SpinnerEliminaEspectro);
        Tend.SpinnerEliminaLinhas->setValue(SpinnerEliminaLinhas);
        // The units are compared with the current translations and refilled only if they differ,
        // which happens after a change of language.
        for (QComboBox* c : {Tend.ComboBoxEliminaEspectro, Tend.ComboBoxEliminaLinhas})
            if (c->count() != 2 || c->itemText(0) != tr_("Meses") || c->itemText(1) != tr_("Dias"))
                itensUnidade(c);
        // The list has two entries, so a stored 5 shows as 1 and a stored -1 as 0. The field
        // itself is not corrected.
        Tend.ComboBoxEliminaEspectro->setCurrentIndex(std::clamp(ComboBoxEliminaEspectro, 0, 1));
        Tend.ComboBoxEliminaLinhas->setCurrentIndex(std::clamp(ComboBoxEliminaLinhas, 0, 1));
    }
    Tend.StatusPaneBKP->setText(StatusPaneBKP);
}

// ---- Copies, prints, pictures and the backup folder ---------------------------------------------

void TFrameSinalWidget::CopiarcomoFiguraTendClick()
{
    comLogo(RChartTendencia, [this] { RChartTendencia->copyToClipboard(); });
}

void TFrameSinalWidget::CopiarDadosTendClick() { copiaTexto(TextoDadosTendencia(CaptionTexto)); }

void TFrameSinalWidget::ImprimirTendClick() { imprime(T); }

bool TFrameSinalWidget::SalvaFiguraTendencia(const QString& escolhido)
{
    // The lambda writes the result through a reference, so comLogo has to run it before returning.
    // If it does not run, the answer stays false.
    bool ok = false;
    comLogo(RChartTendencia, [&] { ok = salvaFigura(RChartTendencia, escolhido); });
    return ok;
}

void TFrameSinalWidget::MenuSalvaFiguraTendClick()
{
    // The dialog starts in the folder of the history file or, when no history is named, in the
    // base directory. If that is empty too, the bare file name is proposed.
    const QString pasta = NomeHistorico.isEmpty() ? Principal().DiretorioBase() : QFileInfo(NomeHistorico).path();
    const QString proposto = pasta.isEmpty() ? NomeFiguraTendencia() : QDir(pasta).filePath(NomeFiguraTendencia());
    const QString nome = QFileDialog::getSaveFileName(this, tr_("Salvar como Figura"), proposto,
                                                      tr_("Figuras") + QStringLiteral(" (*.jpg *.JPG)"));
    // The dialog returns an empty name when the user cancels.
    if (!nome.isEmpty())
        SalvaFiguraTendencia(nome);
}

void TFrameSinalWidget::GlyphStatusVerPastaClick()
{
    const QString pasta = PastaBackup();
    // The folder is created first, since there may have been no backup yet; mkpath also succeeds
    // when it already exists. The tests stop at the first failure, and an empty path, a folder
    // that cannot be made and one that cannot be opened give the same message.
    if (pasta.isEmpty() || !QDir().mkpath(pasta) || !QDesktopServices::openUrl(QUrl::fromLocalFile(pasta)))
        My_Message(tr_("Não foi possível abrir a pasta") + QLatin1Char(' ') + QDir::toNativeSeparators(pasta));
}

} // namespace koru
