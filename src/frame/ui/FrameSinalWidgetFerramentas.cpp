// The tools of the frame on screen: the cursor bars of the spectrum with the relative values,
// the notes, the mark menus, the sidebands, the harmonic panel and the principal-frequency copy.
#include "frame/ui/FrameSinalWidget.h"

#include "frame/IPrincipal.h"
#include "core/Geral.h"
#include "frame/ui/ElementosFrame.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"
#include "platform/ui/EditorMultilinha.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

using namespace elementos;

namespace {

// The notes keep the line breaks of a Windows memo (CR LF); the grid shows them as line feeds.
QString paraGrade(QString t)
{
    // The pair has to go before the lone CR. In the other order "a\r\nb" would become "a\n\nb",
    // and one line break of the note would show as two in the grid.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

// The way back from the grid to the stored form. Every kind of break is first brought to a line
// feed and only then widened, so a break that is already CR LF doesn't end up as CR CR LF:
// "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
QString daGrade(QString t)
{
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

} // namespace

// ---- Layout -------------------------------------------------------------------------------------

void TFrameSinalWidget::montaFerramentas()
{
    montaBarraCursor();
    // Enter and Leave of the button reach ferramentasEvento through eventFilter. Both this button
    // and StatusBarCursor1 must exist by now, which is why montaTela calls this method last.
    BtnHarmonica->installEventFilter(this);
}

// Side panels are made when first needed, so in whatever order the user opens them. This method
// gives them a fixed order on screen all the same. The member that points to the panel must be
// assigned before the call, because the panel is looked up among the members.
void TFrameSinalWidget::colocaPainel(QWidget* painel)
{
    // Right of the spectrum: principal frequencies, notes, sidebands, A.B.A.; at the right edge
    // of the signal area: harmonics, band editor. A panel goes before the first one made that
    // follows it, or last.
    const bool espectro = painel->parentWidget() == PanelEspectro;
    // Item 0 of the spectrum's layout is the row with the tool bar and the chart, which montaTela
    // adds first. Nothing may be inserted before that row, or this cast would act on the wrong
    // item. A panel with another parent goes into the row of the central splitter.
    auto* l = static_cast<QBoxLayout*>(espectro ? PanelEspectro->layout()->itemAt(0)->layout() : PanelBaseSinal->layout());
    // The lists hold the member pointers as they are at this moment: a panel not made yet is null
    // and is passed over below.
    const QList<QWidget*> ordem = espectro ? QList<QWidget*>{PanelPrincFreq, PanelNotas, PanelBandas, PanelCPB}
                                           : QList<QWidget*>{PanelHarmonica, PanelBaseAlarmes};
    int pos = l->count();
    // Example: the row holds tool bar 0, chart 1, notes 2 and A.B.A. 3, and the sidebands are new.
    // Their place in the list is 2, so the search starts at 3, finds PanelCPB and takes its
    // position, 3; the insertion pushes A.B.A. to 4. With no later panel made, pos stays at the
    // count and the panel goes last.
    for (qsizetype i = ordem.indexOf(painel) + 1; i < ordem.size(); ++i)
        if (ordem.at(i)) {
            pos = l->indexOf(ordem.at(i));
            break;
        }
    l->insertWidget(pos, painel);
}

// Makes the panel once and leaves it hidden; a second call returns at once. Until the first call
// its members are null, so code that uses them has to test PanelPrincFreq first, as the button's
// handler in ligaFerramentas does.
void TFrameSinalWidget::garantePrincFreq()
{
    if (PanelPrincFreq)
        return;
    PanelPrincFreq = new QFrame(PanelEspectro);
    auto* pl = new QVBoxLayout(PanelPrincFreq);
    pl->setContentsMargins(0, 0, 0, 0);
    // The principal frequencies are copied with the button above their table.
    BtnCopyFreqPrinc = botaoPush(PanelPrincFreq, "Copia");
    pl->addWidget(BtnCopyFreqPrinc);
    // The model starts with two columns and no rows. The handler of ToolBtnPrincFreq calls
    // atualizaPrincFreq before it shows the panel.
    ModeloPrincFreq = new QStandardItemModel(0, 2, PanelPrincFreq);
    GridPrincFreqView = new QTableView(PanelPrincFreq);
    GridPrincFreqView->setModel(ModeloPrincFreq);
    GridPrincFreqView->verticalHeader()->setVisible(false);
    GridPrincFreqView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pl->addWidget(GridPrincFreqView);
    PanelPrincFreq->setFixedWidth(170);
    PanelPrincFreq->setVisible(false);
    colocaPainel(PanelPrincFreq);
    // Just the row counts: a click on either column selects the same principal frequency.
    connect(GridPrincFreqView, &QTableView::clicked, this, [this](const QModelIndex& i) {
        GridPrincFreqSelectCell(i.row());
        AtualizaControles();
    });
    connect(BtnCopyFreqPrinc, &QPushButton::clicked, this, [this] { copiaTexto(TextoTabelaPrincFreq()); });
}

// Completes the bar that montaTela began: the two panes and the scroll bar are already in its
// layout, so these controls land to their right. They are only created here; their signals are
// connected in ligaFerramentas.
void TFrameSinalWidget::montaBarraCursor()
{
    auto* b1 = static_cast<QHBoxLayout*>(StatusBarCursor1->layout());
    BtnLocateBotao = botaoBarra(StatusBarCursor1, "Localizar", true);
    CkBoxManterCursorJanelaBox = caixa(StatusBarCursor1, "Manter Cursor na Janela");
    Def_RPMBotao = botaoBarra(StatusBarCursor1, "Def RPM");
    b1->addWidget(BtnLocateBotao);
    b1->addWidget(CkBoxManterCursorJanelaBox);
    b1->addWidget(Def_RPMBotao);
}

// Makes both bars of the relative cursor together, so StatusBarCursor2 alone tells whether the
// widgets of either exist. Their signals are connected here and not in ligaFerramentas, which runs
// when these widgets may not have been made.
void TFrameSinalWidget::garanteBarrasRelativas()
{
    if (StatusBarCursor2)
        return;
    // Both bars are appended to the column, so they come below the chart row and the first cursor
    // bar, and item 0 stays where colocaPainel expects it.
    auto* espectro = static_cast<QVBoxLayout*>(PanelEspectro->layout());
    StatusBarCursor2 = barraStatus(PanelEspectro);
    auto* b2 = static_cast<QHBoxLayout*>(StatusBarCursor2->layout());
    // The panes are as wide as their texts, so that none is cut.
    StatusPaneA2Label = painel(StatusBarCursor2);
    StatusPaneF2Label = painel(StatusBarCursor2);
    ScrollBarF2Barra = new QScrollBar(Qt::Horizontal, StatusBarCursor2);
    dica(ScrollBarF2Barra, "Posição do cursor relativo");
    BtnLocateRBotao = botaoBarra(StatusBarCursor2, "Localizar", true);
    CheckCursorBandasBox = caixa(StatusBarCursor2, "Cursor de Bandas");
    b2->addWidget(StatusPaneA2Label);
    b2->addWidget(StatusPaneF2Label);
    b2->addWidget(ScrollBarF2Barra, 1);
    b2->addWidget(BtnLocateRBotao);
    b2->addWidget(CheckCursorBandasBox);
    espectro->addWidget(StatusBarCursor2);

    StatusBarRel = barraStatus(PanelEspectro);
    auto* br = static_cast<QHBoxLayout*>(StatusBarRel->layout());
    StPane_F_SUB_FRLabel = painel(StatusBarRel);
    StPane_F_DIV_FRLabel = painel(StatusBarRel);
    StPane_FR_DIV_FLabel = painel(StatusBarRel);
    StPane_RMSLabel = painel(StatusBarRel);
    StPane_DBLabel = painel(StatusBarRel);
    for (QLabel* l : {StPane_F_SUB_FRLabel, StPane_F_DIV_FRLabel, StPane_FR_DIV_FLabel, StPane_RMSLabel, StPane_DBLabel})
        br->addWidget(l, 1);
    // A label has no double-click signal. The filter hands the event to ferramentasEvento, which
    // calls the handler and consumes it.
    StPane_F_SUB_FRLabel->installEventFilter(this);
    espectro->addWidget(StatusBarRel);
    // Hidden until atualizaFerramentas shows both bars according to MenuCursorRelativoFreq.
    StatusBarCursor2->setVisible(false);
    StatusBarRel->setVisible(false);
    // The new position is stored in the state before the handler runs, and the argument tells the
    // handler which of the two spectrum bars moved. The refresh of the tools comes last, so that
    // the panes show the strings as the handler left them.
    connect(ScrollBarF2Barra, &QScrollBar::valueChanged, this, [this](int v) {
        ScrollBarF2.Position = v;
        ScrollBarF1Change(TBarraCursor::F2);
        atualizaFerramentas();
    });
    // The signal is clicked and not toggled: it comes from the user alone, so the setChecked calls
    // of a refresh don't run the handler again.
    connect(BtnLocateRBotao, &QToolButton::clicked, this, [this](bool on) {
        BtnLocateR.Down = on;
        BtnLocateRClick();
        AtualizaControles();
    });
    // Again the user's click alone. That lets atualizaFerramentas set this box from
    // CheckCursorBandas without blocking its signals.
    connect(CheckCursorBandasBox, &QCheckBox::clicked, this, [this](bool on) {
        CheckCursorBandas = on;
        ScrollBarF1Change();
        AtualizaControles();
    });
}

// Makes the notes panel once, hidden, and fills it from GridNotas. Notes loaded before the panel
// existed therefore appear in it, although MostraNotas skips the grid while there is none.
void TFrameSinalWidget::garanteNotas()
{
    if (PanelNotas)
        return;
    PanelNotas = new QFrame(PanelEspectro);
    PanelNotas->setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(PanelNotas);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    // Row r of the table always stands for GridNotas[r]: column 0 holds the Show tick and column 1
    // the text. The number of rows is fixed, so rows must not be sorted, inserted or removed.
    GridNotasView = new QTableWidget(NumeroNotas, 2, PanelNotas);
    GridNotasView->verticalHeader()->setVisible(false);
    GridNotasView->verticalHeader()->setDefaultSectionSize(36);
    GridNotasView->horizontalHeader()->setStretchLastSection(true);
    GridNotasView->setColumnWidth(0, 30);
    // A view doesn't take ownership of a column delegate. The view is passed as parent so that the
    // editor is deleted with it.
    GridNotasView->setItemDelegateForColumn(1, new EditorMultilinha(GridNotasView));
    GridNotasView->setWordWrap(true);
    // Each cell gets its item now, because mostraNotasNaGrade uses item(r, 0) and item(r, 1)
    // without testing for null.
    for (int r = 0; r < NumeroNotas; ++r) {
        auto* marca = new QTableWidgetItem;
        // Without the editable and selectable flags the cell can only be ticked; a double click
        // opens no text editor on it.
        marca->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        marca->setCheckState(Qt::Unchecked);
        GridNotasView->setItem(r, 0, marca);
        GridNotasView->setItem(r, 1, new QTableWidgetItem);
    }
    l->addWidget(GridNotasView, 1);
    auto* botoes = new QHBoxLayout;
    botoes->setSpacing(2);
    BtnRealocaNotas = botaoPush(PanelNotas, "Realoca Notas");
    ButtonSalvaNotas = botaoPush(PanelNotas, "Salvar Notas");
    BitBtnMoverNotas = botaoPush(PanelNotas, "Mover Notas", nullptr, true);
    for (QPushButton* b : {BtnRealocaNotas, ButtonSalvaNotas, BitBtnMoverNotas})
        botoes->addWidget(b);
    l->addLayout(botoes);
    PanelNotas->setFixedWidth(280);
    PanelNotas->setVisible(false);
    colocaPainel(PanelNotas);
    // The first fill comes before the connection below, so it can't be taken for an edit by the
    // user.
    mostraNotasNaGrade();
    // One signal serves the tick and the text, told apart by the column. The value goes into
    // GridNotas before the handler is called. The handlers count notes from 1 while the array
    // counts from 0: a change in row 0 writes GridNotas[0] and calls the handler with 1.
    connect(GridNotasView, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
        const int r = it->row();
        if (r < 0 || r >= NumeroNotas)
            return;
        TNotaFrame& n = GridNotas[size_t(r)];
        if (it->column() == 0) {
            n.Show = it->checkState() == Qt::Checked;
            GridNotasCheckBoxClick(r + 1);
        } else {
            n.Texto = daGrade(it->text());
            GridNotasEditCellDone(r + 1);
        }
    });
    connect(BtnRealocaNotas, &QPushButton::clicked, this, [this] { BtnRealocaNotasClick(); });
    connect(ButtonSalvaNotas, &QPushButton::clicked, this, [this] { ButtonSalvaNotasClick(); });
    // The pressed look of this button isn't kept by the click: atualizaFerramentas sets it again
    // from ModoFreq, so it also comes up when the mouse mode is left by another path.
    connect(BitBtnMoverNotas, &QPushButton::clicked, this, [this] {
        BitBtnMoverNotasClick();
        AtualizaControles();
    });
}

// Made on demand by atualizaFerramentas when the cursor of bands is on together with the relative
// cursor. No signals are connected: the panel only shows PanelDifBandaLat and GridBandasLaterais.
void TFrameSinalWidget::garanteBandasLaterais()
{
    if (PanelBandas)
        return;
    PanelBandas = new QFrame(PanelEspectro);
    PanelBandas->setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(PanelBandas);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    PanelDifBandaLatLabel = painel(PanelBandas);
    l->addWidget(PanelDifBandaLatLabel);
    GridBandasLateraisView = gradeTextos(PanelBandas, 3);
    // Row 0 of GridBandasLaterais holds the headings, which go into the table's header, so the
    // table has one row less: 5 rows of data text would need 4 here. The refresh keeps to this by
    // writing row r at r - 1.
    GridBandasLateraisView->setRowCount(int(GridBandasLaterais.size()) - 1);
    l->addWidget(GridBandasLateraisView, 1);
    PanelBandas->setFixedWidth(190);
    PanelBandas->setVisible(false);
    colocaPainel(PanelBandas);
}

// Makes the harmonic panel once, hidden. Its parent is PanelBaseSinal and not the spectrum, which
// is how colocaPainel knows to put it at the right edge of the whole signal area.
void TFrameSinalWidget::garanteHarmonicas()
{
    if (PanelHarmonica)
        return;
    PanelHarmonica = new QFrame(PanelBaseSinal);
    PanelHarmonica->setFrameShape(QFrame::StyledPanel);
    auto* l = new QVBoxLayout(PanelHarmonica);
    l->setContentsMargins(3, 3, 3, 3);
    l->setSpacing(3);

    auto* micro = new QGroupBox(PanelHarmonica);
    texto(micro, "Micro Ajuste Harmônicas");
    auto* ml = new QVBoxLayout(micro);
    TrackBarMicroChangeBarra = new QSlider(Qt::Horizontal, micro);
    // The range is even around 0, so the middle of the slider means no adjustment to either side.
    // A value of TrackBarMicroChange beyond the range would show at the nearest end.
    TrackBarMicroChangeBarra->setRange(-2000, 2000);
    dica(TrackBarMicroChangeBarra, "Micro Ajuste Harmônicas");
    PanelMicro = painel(micro);
    PanelMicro->setAlignment(Qt::AlignCenter);
    BtnDefRPMBotao = botaoPush(micro, "Define RPM");
    ml->addWidget(TrackBarMicroChangeBarra);
    ml->addWidget(PanelMicro);
    ml->addWidget(BtnDefRPMBotao);
    l->addWidget(micro);

    auto* ordem = new QHBoxLayout;
    BtnDefRPMbyORDBotao = botaoPush(PanelHarmonica, " Definir RPM pela Ordem");
    NumericEditORDEdit = new QLineEdit(PanelHarmonica);
    NumericEditORDEdit->setMaximumWidth(50);
    dica(NumericEditORDEdit, "Número de Ordem");
    ordem->addWidget(BtnDefRPMbyORDBotao, 1);
    ordem->addWidget(NumericEditORDEdit);
    l->addLayout(ordem);

    GridHarmonicasView = gradeTextos(PanelHarmonica, 3);
    l->addWidget(GridHarmonicasView, 1);
    BtnCopiaTabelaHar = botaoPush(PanelHarmonica, "Copia Tabela");
    l->addWidget(BtnCopiaTabelaHar);
    auto* resultado = new QGroupBox(PanelHarmonica);
    texto(resultado, "Resultado em:");
    auto* rl = new QHBoxLayout(resultado);
    RdGroupTabHarmGrupo = new QButtonGroup(resultado);
    // The ids are given by hand and follow the order of the texts: 0 for "Valor", 1 for "%" and 2
    // for "db". They are what RdGroupTabHarm stores. Left to itself, QButtonGroup would hand out
    // negative ids.
    int id = 0;
    for (const char* t : {"Valor", "%", "db"}) {
        auto* r = new QRadioButton(resultado);
        texto(r, t);
        RdGroupTabHarmGrupo->addButton(r, id++);
        rl->addWidget(r);
    }
    RdGroupTabHarmGrupo->button(0)->setChecked(true);
    l->addWidget(resultado);

    PanelHarmonica->setFixedWidth(210);
    PanelHarmonica->setVisible(false);
    colocaPainel(PanelHarmonica);

    using Acao = void (TFrameSinalFerramentas::*)();
    // Both buttons need the same wiring: the handler, then the refresh. The capture f = Acao(f)
    // gives each lambda its own copy of the member pointer, which must outlive this loop.
    for (auto [b, f] : {std::pair{BtnDefRPMBotao, &TFrameSinalFerramentas::BtnDefRPMClick},
                        {BtnDefRPMbyORDBotao, &TFrameSinalFerramentas::BtnDefRPMbyORDClick}})
        connect(b, &QAbstractButton::clicked, this, [this, f = Acao(f)] {
            (this->*f)();
            AtualizaControles();
        });
    ligaCampoNumerico(NumericEditORDEdit, this, [this](const QString& t) { NumericEditORD = ValorCampo(t); });
    // The refresh writes the value back to this same slider, but with its signals blocked, so
    // there is no second round.
    connect(TrackBarMicroChangeBarra, &QSlider::valueChanged, this, [this](int v) {
        TrackBarMicroChange = v;
        TrackBarMicroChangeChange();
        atualizaFerramentas();
    });
    // idClicked comes only from a click by the user. The refresh can therefore check the button
    // that matches RdGroupTabHarm without running RdGroupTabHarmClick.
    connect(RdGroupTabHarmGrupo, &QButtonGroup::idClicked, this, [this](int id) {
        RdGroupTabHarm = id;
        RdGroupTabHarmClick();
        atualizaFerramentas();
    });
    // The order of the arguments is turned round: Qt gives row then column, the handler takes
    // column then row.
    connect(GridHarmonicasView, &QTableWidget::cellClicked, this, [this](int r, int c) { GridHarmonicasSelectCell(c, r); });
    connect(BtnCopiaTabelaHar, &QPushButton::clicked, this, [this] { copiaTexto(TextoTabelaHarmonicas()); });
}

// The three submenus stay empty here. garanteMenus calls listaMenusMarcas after this method, and
// that fills them with one entry per mark that has a text.
void TFrameSinalWidget::montaMenuMarcas(QMenu* marcas)
{
    MenuDefinirMarcaFreqAcao = acao(marcas, this, "Definir", [this] {
        MenuDefinirMarcaFreqClick();
        AtualizaControles();
    });
    MenuMostrarMarcaFreq = submenu(marcas, "Mostrar");
    MenuEditarMarcaFreq = submenu(marcas, "Editar");
    acao(marcas, this, "Salvar", [this] { MenuSalvarMarcaFreqClick(); });
    acao(marcas, this, "Mover", [this] {
        MenuMoverMarcaFreqClick();
        AtualizaControles();
    });
    MenuRemoverMarcaFreq = submenu(marcas, "Remover");
}

// ---- Signals --------------------------------------------------------------------------------------

void TFrameSinalWidget::ligaFerramentas()
{
    // Spectrum cursors and the mouse on the spectrum.
    connect(BtnCursorRelativoFreq, &QToolButton::toggled, this, [this](bool on) {
        // Here the signal is toggled, which setChecked also emits. A refresh that shows the state
        // on this button must block its signals, as atualizaFerramentas does.
        MenuCursorRelativoFreq = on;
        MenuCursorRelativoFreqClick();
        AtualizaControles();
    });
    // This comes with each movement of the cross-hair, so it is followed by the refresh of the
    // tools and not by the one of all the controls.
    connect(RChartFreq, &ChartWidget::crossHairMoved, this, [this](int i) {
        RChartFreqCrossHairMove(i);
        atualizaFerramentas();
    });
    connect(RChartFreq, &ChartWidget::mouseReleased, this, [this](Qt::MouseButton b, QPointF) {
        if (b != Qt::LeftButton)
            return;
        FreqMouseUp();
        AtualizaControles();
    });
    connect(RChartFreq, &ChartWidget::mousePressed, this, [this](Qt::MouseButton b, QPointF) {
        if (b != Qt::MiddleButton)
            return;
        AlternaModoMouse(TGrafico::Freq);
        AtualizaControles();
    });
    connect(RChartFreq, &ChartWidget::doubleClicked, this, [this](QPointF) {
        RChartFreqDblClick();
        AtualizaControles();
    });
    // The chart reports any label that was dragged, by its slot. The notes take NumeroNotas slots
    // from SlotNotaFreq on: slot SlotNotaFreq + 2 is note 2. Labels outside that range give an
    // index that fails the test and are left alone. The new place is read from the chart's model,
    // in pixels.
    connect(RChartFreq, &ChartWidget::labelMoved, this, [this](int slot) {
        const int i = slot - SlotNotaFreq;
        if (i >= 0 && i < NumeroNotas) {
            const QPointF p = m_graficos.modelo(TGrafico::Freq).label(slot).pixelPos;
            NotaMovida(i, p.x(), p.y());
        }
    });
    // The waveform's mouse.
    connect(RChartTempo, &ChartWidget::crossHairMoved, this, [this](int i) { RChartTempoCrossHairMove(i); });
    connect(RChartTempo, &ChartWidget::mouseReleased, this, [this](Qt::MouseButton b, QPointF) {
        if (b != Qt::LeftButton)
            return;
        RChartTempoMouseUp();
        AtualizaControles();
    });
    connect(RChartTempo, &ChartWidget::mousePressed, this, [this](Qt::MouseButton b, QPointF) {
        if (b != Qt::MiddleButton)
            return;
        AlternaModoMouse(TGrafico::Tempo);
        AtualizaControles();
    });
    connect(RChartTempo, &ChartWidget::doubleClicked, this, [this](QPointF) {
        ModoMouseTempo(TModoMouse::Cursor);
        AtualizaControles();
    });
    // The phase meter and "K0" exclude each other. Unchecking the K0 button runs its own toggled
    // handler first, which clears BtnVerK0 and redraws the waveform; as it gets false, it leaves
    // BtnDefineCicloTempo as set here. The click handler of the phase meter runs after that.
    connect(BtnDefineCicloTempoBotao, &QToolButton::toggled, this, [this](bool on) {
        BtnDefineCicloTempo = on;
        if (on && BtnVerK0)
            BtnVerK0Botao->setChecked(false);
        BtnDefineCicloTempoClick();
        AtualizaControles();
    });

    // Locate, marks and speed.
    const auto locate = [this](bool on) {
        // The cursor bar and the spectrum's tool bar each have a "Localizar" button for one state.
        // Either of them writes BtnLocate.Down, and atualizaFerramentas then sets both alike.
        BtnLocate.Down = on;
        BtnLocateClick();
        AtualizaControles();
    };
    connect(BtnLocateBotao, &QToolButton::clicked, this, locate);
    connect(ToolButtonLocate, &QToolButton::clicked, this, locate);
    connect(BtnDefinirMarcaBotao, &QToolButton::clicked, this, [this] {
        BtnDefinirMarcaClick();
        AtualizaControles();
    });
    connect(CkBoxManterCursorJanelaBox, &QCheckBox::clicked, this, [this](bool on) {
        CkBoxManterCursorJanela = on;
        CkBoxManterCursorJanelaClick();
        AtualizaControles();
    });
    connect(Def_RPMBotao, &QAbstractButton::clicked, this, [this] {
        Def_RPMClick();
        AtualizaControles();
    });
    // The side panels, made on their first showing.
    connect(BtnHarmonica, &QToolButton::toggled, this, [this](bool on) {
        // Switching off never makes the panel. On showing, setVisible must come before the
        // refresh, because atualizaFerramentas fills the harmonics table only while the panel is
        // visible.
        if (on)
            garanteHarmonicas();
        if (!PanelHarmonica)
            return;
        PanelHarmonica->setVisible(on);
        if (on)
            atualizaFerramentas();
    });
    // Same order as for the harmonics: make, show, refresh. The first column is then fitted to its
    // contents, the ticks and the heading that the refresh has just written.
    connect(BtnEditNotasFreq, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            garanteNotas();
        if (!PanelNotas)
            return;
        PanelNotas->setVisible(on);
        if (on)
            atualizaFerramentas();
        GridNotasView->resizeColumnToContents(0);
    });
    connect(ToolBtnPrincFreq, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            garantePrincFreq();
        if (!PanelPrincFreq)
            return;
        // Filled before it is shown, unlike the two panels above, since its table doesn't depend
        // on atualizaFerramentas.
        atualizaPrincFreq();
        PanelPrincFreq->setVisible(on);
    });
    connect(BtnCPBBotao, &QToolButton::toggled, this, [this](bool on) {
        BtnCPB.Down = on;
        BtnCPBClick();
        AtualizaControles();
    });
    connect(BtnAlarmeBotao, &QToolButton::toggled, this, [this](bool on) {
        BtnAlarme.Down = on;
        BtnAlarmeClick();
        AtualizaControles();
    });
}

// First stop of eventFilter. True means that the event is consumed, which happens only for the
// double click on the label. Enter and Leave give false, so the button still gets them and keeps
// its normal look. Leave hides the quote panel whatever keys are held.
bool TFrameSinalWidget::ferramentasEvento(QObject* o, QEvent* e)
{
    if (o == BtnHarmonica) {
        // The harmonics quote panel while Shift is held on entering the button.
        if (e->type() == QEvent::Enter && (QApplication::keyboardModifiers() & Qt::ShiftModifier))
            Principal().MostraPainelCitacao(TPainelCitacao::Harmonicas, true);
        else if (e->type() == QEvent::Leave)
            Principal().MostraPainelCitacao(TPainelCitacao::Harmonicas, false);
    } else if (o == StPane_F_SUB_FRLabel && e->type() == QEvent::MouseButtonDblClick) {
        StPane_F_SUB_FRDblClick();
        return true;
    }
    return false;
}

// ---- Refresh ---------------------------------------------------------------------------------------

void TFrameSinalWidget::atualizaFerramentas()
{
    // Without the first cursor bar the layout isn't built yet and there is nothing to show. Past
    // this test the widgets made by montaTela are used directly; those made on demand are tested
    // one by one.
    if (!StatusBarCursor1)
        return;
    // The relative cursor's bars, and the sidebands with the cursor of bands on it.
    const bool rel = MenuCursorRelativoFreq;
    // The tick of the cursor of bands is kept while the relative cursor is off, but has no effect:
    // with CheckCursorBandas true and rel false the sidebands are hidden, and they return when the
    // relative cursor does.
    const bool bandas = CheckCursorBandas && rel;
    if (rel)
        garanteBarrasRelativas();
    if (bandas)
        garanteBandasLaterais();
    // Each label is paired with the address of the string it shows. Labels of bars and panels not
    // made yet are null and are skipped, and a label is touched only if its text has changed.
    const std::pair<QLabel*, const QString*> paineis[] = {
        {StatusPaneA1Label, &(TFrameSinalFerramentas::StatusPaneA1)}, {StatusPaneF1Label, &(TFrameSinalFerramentas::StatusPaneF1)},
        {StatusPaneA2Label, &StatusPaneA2}, {StatusPaneF2Label, &StatusPaneF2},
        {StatusPaneAmpLabel, &(TFrameSinalFerramentas::StatusPaneAmp)}, {StatusPaneTLabel, &(TFrameSinalFerramentas::StatusPaneT)},
        {StPane_F_SUB_FRLabel, &StPane_F_SUB_FR}, {StPane_F_DIV_FRLabel, &StPane_F_DIV_FR},
        {StPane_FR_DIV_FLabel, &StPane_FR_DIV_F}, {StPane_RMSLabel, &StPane_RMS}, {StPane_DBLabel, &StPane_DB},
        {PanelDifBandaLatLabel, &PanelDifBandaLat}, {PanelMicro, &TrackBarMicroChangeRotulo}};
    for (const auto& [l, t] : paineis)
        if (l && l->text() != *t)
            l->setText(*t);

    // The relative cursors, their bars and the tools that go with them.
    if (StatusBarCursor2) {
        StatusBarCursor2->setVisible(rel);
        StatusBarRel->setVisible(rel);
    }
    CkBoxManterCursorJanelaBox->setVisible(rel);
    atualizaBarraTempoRel();
    BtnDefineCicloTempoBotao->setVisible(MenuCursorRelativoTempo);
    if (PanelBandas)
        PanelBandas->setVisible(bandas);
    {
        // setChecked emits toggled, and those handlers write the state, redraw and refresh again:
        // the one of "K0", for instance, clears and redraws the waveform. The blockers last to the
        // end of this inner block, so any new button shown from state and wired to toggled belongs
        // in the list.
        const QSignalBlocker b1(BtnCursorRelativoFreq), b2(BtnCursorRelativoTempo), b3(BtnLocateBotao),
            b4(ToolButtonLocate), b5(BtnLocateRBotao), b6(BtnDefineCicloTempoBotao), b7(BtnVerK0Botao);
        mostraBarra(ScrollBarF1Barra, ScrollBarF1);
        if (ScrollBarF2Barra)
            mostraBarra(ScrollBarF2Barra, ScrollBarF2);
        BtnCursorRelativoFreq->setChecked(rel);
        BtnCursorRelativoTempo->setChecked(MenuCursorRelativoTempo);
        BtnLocateBotao->setChecked(BtnLocate.Down);
        ToolButtonLocate->setChecked(BtnLocate.Down);
        BtnLocateBotao->setEnabled(BtnLocate.Enabled);
        ToolButtonLocate->setEnabled(BtnLocate.Enabled);
        if (BtnLocateRBotao)
            BtnLocateRBotao->setChecked(BtnLocateR.Down);
        BtnDefineCicloTempoBotao->setChecked(BtnDefineCicloTempo);
        BtnVerK0Botao->setChecked(BtnVerK0);
    }
    // Outside the block on purpose possible: these two boxes are wired to clicked, which
    // setChecked doesn't emit.
    CkBoxManterCursorJanelaBox->setChecked(CkBoxManterCursorJanela);
    if (CheckCursorBandasBox)
        CheckCursorBandasBox->setChecked(CheckCursorBandas);
    BtnDefinirMarcaBotao->setEnabled(BtnDefinirMarca.Enabled);
    atualizaMenus();
    // The appearance follows the spectrum's mouse mode.
    RChartFreq->setCursor(ModoFreq == TModoMouse::MoverRotulo ? Qt::OpenHandCursor : Qt::ArrowCursor);

    if (PanelNotas) {
        BitBtnMoverNotas->setChecked(ModoFreq == TModoMouse::MoverRotulo);
        if (PanelNotas->isVisible())
            GridNotasView->setHorizontalHeaderLabels({QStringLiteral("Show"), tr_("Notas")});
    }
    // The table is filled only while it can be seen. Row 0 of the data gives the headings, and
    // rows 1 onwards go to table rows 0 onwards.
    if (PanelBandas && PanelBandas->isVisible()) {
        const TGridBandasLaterais& t = GridBandasLaterais;
        GridBandasLateraisView->setHorizontalHeaderLabels({t[0][0], t[0][1], t[0][2]});
        for (int r = 1; r < int(t.size()); ++r)
            for (int c = 0; c < 3; ++c)
                celulaTexto(GridBandasLateraisView, r - 1, c, t[size_t(r)][size_t(c)]);
        GridBandasLateraisView->resizeColumnsToContents();
    }
    if (PanelHarmonica) {
        {
            // Without the blocker, showing the value would count as a movement by the user and
            // call TrackBarMicroChangeChange, then this refresh once more.
            const QSignalBlocker b(TrackBarMicroChangeBarra);
            TrackBarMicroChangeBarra->setValue(TrackBarMicroChange);
        }
        // While the field has the focus its text is left alone. Otherwise a half-typed number
        // would be replaced by its formatted value under the user's hands.
        if (NumericEditORDEdit->text() != FormataValor(NumericEditORD) && !NumericEditORDEdit->hasFocus())
            NumericEditORDEdit->setText(FormataValor(NumericEditORD));
    }
    if (PanelHarmonica && PanelHarmonica->isVisible()) {
        const TGridHarmonicas& h = GridHarmonicas;
        GridHarmonicasView->setHorizontalHeaderLabels({h.Cabecalho[0], h.Cabecalho[1], h.Cabecalho[2]});
        // The number of harmonics can change between refreshes, so the rows are set to it before
        // the cells are written; an empty list leaves just the headings.
        GridHarmonicasView->setRowCount(int(h.Linhas.size()));
        for (int r = 0; r < int(h.Linhas.size()); ++r) {
            const auto& l = h.Linhas[size_t(r)];
            celulaTexto(GridHarmonicasView, r, 0, l.Ordem);
            celulaTexto(GridHarmonicasView, r, 1, l.X);
            celulaTexto(GridHarmonicasView, r, 2, l.Valor);
        }
        GridHarmonicasView->resizeColumnsToContents();
        // button() gives null for an id outside the group, and the choice on screen then stays as
        // it was.
        if (RdGroupTabHarmGrupo->checkedId() != RdGroupTabHarm)
            if (QAbstractButton* b = RdGroupTabHarmGrupo->button(RdGroupTabHarm))
                b->setChecked(true);
    }
    atualizaCPB();
    atualizaEditorBandas();
}

void TFrameSinalWidget::ListaTxtLabelFreq()
{
    TFrameSinalFerramentas::ListaTxtLabelFreq();
    listaMenusMarcas();
}

// Rebuilds the three lists from MarcasLblFreq. Before the menus exist it does nothing, and no mark
// is lost by that, since garanteMenus calls it after making them.
void TFrameSinalWidget::listaMenusMarcas()
{
    if (!MenuMostrarMarcaFreq)
        return;
    for (QMenu* m : {MenuMostrarMarcaFreq, MenuEditarMarcaFreq, MenuRemoverMarcaFreq})
        m->clear();
    for (int i = 0; i < int(MarcasLblFreq.size()); ++i) {
        // Marks without a text get no entry, so the position in the menu and the index in the list
        // can differ. With the texts "A", "" and "C", the entry "C" is second in the menu but
        // carries i = 2. The entries hold this index and not the mark, so the lists must be
        // rebuilt when marks are added or removed.
        const TMarca& m = MarcasLblFreq[size_t(i)];
        if (m.Coment.isEmpty())
            continue;
        const QString t = m.Coment.toString();
        QAction* mostra = MenuMostrarMarcaFreq->addAction(t, this, [this, i](bool on) { ItemMostraFreqClick(i, on); });
        mostra->setCheckable(true);
        mostra->setChecked(m.Checked);
        MenuEditarMarcaFreq->addAction(t, this, [this, i] {
            // The menus are rebuilt by the edit: it runs once the menu has closed.
            QMetaObject::invokeMethod(this, [this, i] { ItemEditaFreqClick(i); }, Qt::QueuedConnection);
        });
        // Put off like the edit: clearing the menu deletes its entries, and this one would still
        // be in the middle of its own signal.
        MenuRemoverMarcaFreq->addAction(t, this, [this, i] {
            QMetaObject::invokeMethod(this, [this, i] { ItemRemoveMarcaFreqClick(i); }, Qt::QueuedConnection);
        });
    }
}

void TFrameSinalWidget::AposAbreConfigFrame()
{
    // The set-up, the tools, the band list of the trend chart and the controls show what was
    // just read.
    TFrameSinalFerramentas::AposAbreConfigFrame();
    ListaNomesBandas();
    AtualizaControles();
}

// The grid may not have been made when notes are read. It is then left out here, and garanteNotas
// fills it from the same GridNotas later.
void TFrameSinalWidget::MostraNotas()
{
    TFrameSinalFerramentas::MostraNotas();
    if (GridNotasView)
        mostraNotasNaGrade();
}

void TFrameSinalWidget::mostraNotasNaGrade()
{
    // Without the blocker each cell would emit itemChanged and be handled as an edit by the user,
    // note after note. Only the table widget's signals are held back; the model inside it still
    // tells the view to repaint.
    const QSignalBlocker b(GridNotasView);
    for (int r = 0; r < NumeroNotas; ++r) {
        const TNotaFrame& n = GridNotas[size_t(r)];
        GridNotasView->item(r, 0)->setCheckState(n.Show ? Qt::Checked : Qt::Unchecked);
        GridNotasView->item(r, 1)->setText(paraGrade(n.Texto));
    }
}

} // namespace koru
