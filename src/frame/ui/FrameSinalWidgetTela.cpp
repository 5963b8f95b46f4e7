// The frame widget's layout: its panels, charts and tool bars, its menus, and the wiring of
// its controls to the handlers.
#include "frame/ui/FrameSinalWidget.h"

#include "core/Geral.h"
#include "frame/Alarmes.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "frame/ThreadGrafico.h"
#include "frame/ui/ElementosFrame.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/AjusteColunas.h"
#include "platform/ui/ChartWidget.h"
#include "platform/ui/Traducao.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace koru {

using namespace elementos;

// Builds the widgets that are there from the start; the rest comes from the garante... methods on
// first use. ligaSinais connects these widgets without testing them, so it has to run after this.
// The order in the layouts matters: garanteConfig inserts at index 1 of this column, just under
// the tool bar, and colocaPainel and garantePolar rely on the chart row being item 0 of its panel.
void TFrameSinalWidget::montaTela()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Frame tool bar.
    ToolbarFrame = new QToolBar(this);
    ToolbarFrame->setIconSize(QSize(16, 16));
    DropDownConfig = botao(ToolbarFrame, "Config.", "Configuração da Aquisição", true);
    ToolbarFrame->addSeparator();
    BtnAlarmeBotao = botao(ToolbarFrame, "Alarmes", "Define Alarmes", true);
    BtnCPBBotao = botao(ToolbarFrame, "A.B.A.", "Alarmes Bandas Automáticas", true);
    BtnHarmonica = botao(ToolbarFrame, "Harmônicas", nullptr, true);
    ToolbarFrame->addSeparator();
    BtnIntegralBotao = botao(ToolbarFrame, "Integral", nullptr, true);
    BtnFiltraFaixaBotao = botao(ToolbarFrame, "Filtro", "Filtra Faixa de Frequência", true);
    ToolbarFrame->addSeparator();
    ButtonSalvarSinalBotao = botao(ToolbarFrame, "Salvar", "Salvar este sinal");
    ToolbarFrame->addSeparator();
    BtnMostraNorma = botao(ToolbarFrame, nullptr, "Norma Usada nessa Janela");
    PanelNomeCanal = new QLabel;  // the tool bar adopts it
    // Plain text keeps a channel name with characters such as "<" from being read as markup.
    PanelNomeCanal->setTextFormat(Qt::PlainText);
    PanelNomeCanal->setAlignment(Qt::AlignCenter);
    // The label takes the free width of the tool bar, so the name is centred in the space right of
    // the buttons.
    PanelNomeCanal->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QFont fn = PanelNomeCanal->font();
    fn.setBold(true);
    PanelNomeCanal->setFont(fn);
    ToolbarFrame->addWidget(PanelNomeCanal);
    raiz->addWidget(ToolbarFrame);

    // Frame status bar.
    {
        QFrame* barra = barraStatus(this);
        auto* l = static_cast<QHBoxLayout*>(barra->layout());
        StatusPaneNomeArquivoLabel = painel(barra);
        StatusPaneNomeArquivoLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        StatusPaneTendenciaLabel = painel(barra, 60);
        // "0/0" and the disabled scroll bar below are the state with no history point.
        StatusPaneTendenciaLabel->setText(QStringLiteral("0/0"));
        ScrollBarTendenciaBarra = new QScrollBar(Qt::Horizontal, barra);
        dica(ScrollBarTendenciaBarra, "Pontos do Histórico");
        ScrollBarTendenciaBarra->setMinimumWidth(160);
        ScrollBarTendenciaBarra->setEnabled(false);
        l->addWidget(StatusPaneNomeArquivoLabel, 1);
        l->addWidget(StatusPaneTendenciaLabel);
        l->addWidget(ScrollBarTendenciaBarra);
        raiz->addWidget(barra);
    }

    // Signal area: trend and tables on the left, spectrum and waveform on the right, and the
    // side panels of the tools at the right edge.
    PanelBaseSinal = new QWidget(this);
    // The splitter is the first item of this row and takes all the stretch. The harmonic panel and
    // the band editor are added after it by colocaPainel, with their own widths.
    auto* base = new QHBoxLayout(PanelBaseSinal);
    base->setContentsMargins(0, 0, 0, 0);
    base->setSpacing(2);
    SplitterCentral = new QSplitter(Qt::Horizontal, PanelBaseSinal);
    // A splitter takes in a child widget when the child is created, in the order of creation. The
    // left one must therefore be made before the right one, and in the same way PanelEspectro,
    // made before PanelTempo, comes above it.
    SplitterEsquerdo = new QSplitter(Qt::Vertical, SplitterCentral);
    SplitterDireito = new QSplitter(Qt::Vertical, SplitterCentral);
    base->addWidget(SplitterCentral, 1);
    raiz->addWidget(PanelBaseSinal, 1);

    montaPainelTendencia();
    montaPainelTabela();

    // Spectrum.
    PanelEspectro = new QWidget(SplitterDireito);
    {
        auto* l = new QVBoxLayout(PanelEspectro);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        // This row has to stay the first item of the panel's layout, because the side panels of
        // the spectrum are inserted into it by way of itemAt(0).
        auto* meio = new QHBoxLayout;
        meio->setSpacing(0);
        ToolbarFreq = new QToolBar(PanelEspectro);
        ToolbarFreq->setOrientation(Qt::Vertical);
        BtnAutoEscFreqBotao = botao(ToolbarFreq, "Auto", "Escala Automática", true);
        ButtonMaisFreq = botao(ToolbarFreq, "+", "Diminuir Escala");
        ButtonMenosFreq = botao(ToolbarFreq, "−", "Aumentar Escala");
        BtnCursorRelativoFreq = botao(ToolbarFreq, "Rel.", "Cursor Relativo", true);
        BtnCursorFreq = botao(ToolbarFreq, "Cursor", "Cursor", true);
        BtnDefinirMarcaBotao = botao(ToolbarFreq, "Marca", "Definir Marca");
        ToolButtonLocate = botao(ToolbarFreq, "Localizar", "Localizar", true);
        BtnEditNotasFreq = botao(ToolbarFreq, "Notas", "Notas", true);
        ToolBtnPrincFreq = botao(ToolbarFreq, "Freq.", "Principais Frequências", true);
        RChartFreq = new ChartWidget(PanelEspectro);
        RChartFreq->setMinimumHeight(AlturaMinimaGrafico);
        // The chart then only asks for a menu by a signal, and ligaSinais answers by making the
        // menus, if needed, and opening the right one.
        RChartFreq->setContextMenuPolicy(Qt::CustomContextMenu);
        meio->addWidget(ToolbarFreq);
        meio->addWidget(RChartFreq, 1);
        l->addLayout(meio, 1);
        // Once this pointer is set, atualizaFerramentas treats the layout as built.
        // montaBarraCursor adds the remaining controls of the bar at its right end.
        QFrame* barra = StatusBarCursor1 = barraStatus(PanelEspectro);
        auto* bl = static_cast<QHBoxLayout*>(barra->layout());
        StatusPaneA1Label = painel(barra);
        StatusPaneF1Label = painel(barra);
        ScrollBarF1Barra = new QScrollBar(Qt::Horizontal, barra);
        dica(ScrollBarF1Barra, "Posição do cursor");
        bl->addWidget(StatusPaneA1Label);
        bl->addWidget(StatusPaneF1Label);
        bl->addWidget(ScrollBarF1Barra, 1);
        l->addWidget(barra);
    }

    // Waveform with the polar panel.
    PanelTempo = new QWidget(SplitterDireito);
    {
        auto* l = new QVBoxLayout(PanelTempo);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        // As item 0 of the waveform's panel, this row is where garantePolar puts the polar plot.
        // The cursor bar added below is item 1 until garanteBarraTempoRel inserts the second bar
        // between the two.
        auto* meio = new QHBoxLayout;
        meio->setSpacing(0);
        ToolbarTempo = new QToolBar(PanelTempo);
        ToolbarTempo->setOrientation(Qt::Vertical);
        BtnAutoTempoBotao = botao(ToolbarTempo, "Auto", "Escala Automática", true);
        ButtonMaisTempo = botao(ToolbarTempo, "+", "Diminuir Escala");
        ButtonMenosTempo = botao(ToolbarTempo, "−", "Aumentar Escala");
        BtnCursorTempo = botao(ToolbarTempo, "Cursor", "Cursor", true);
        BtnCursorRelativoTempo = botao(ToolbarTempo, "Rel.", "Cursor Relativo", true);
        BtnVerK0Botao = botao(ToolbarTempo, "K0", "Mostra pontos do K0 no gráfico.", true);
        BtnDefineCicloTempoBotao = botao(ToolbarTempo, "Fase", "Medidor de Fase Relativa", true);
        BtnPolarBotao = botao(ToolbarTempo, "Polar", "Gráfico Polar", true);
        RChartTempo = new ChartWidget(PanelTempo);
        RChartTempo->setMinimumHeight(AlturaMinimaGrafico);
        RChartTempo->setContextMenuPolicy(Qt::CustomContextMenu);
        meio->addWidget(ToolbarTempo);
        meio->addWidget(RChartTempo, 1);
        l->addLayout(meio, 1);
        QFrame* barra = barraStatus(PanelTempo);
        auto* bl = static_cast<QHBoxLayout*>(barra->layout());
        StatusPaneAmpLabel = painel(barra, 110);
        StatusPaneTLabel = painel(barra, 100);
        ScrollBarT1Barra = new QScrollBar(Qt::Horizontal, barra);
        dica(ScrollBarT1Barra, "Posição do cursor");
        bl->addWidget(StatusPaneAmpLabel);
        bl->addWidget(StatusPaneTLabel);
        bl->addWidget(ScrollBarT1Barra, 1);
        l->addWidget(barra);
    }
    // The height of this panel decides the width of the polar plot, so its Resize events go to
    // eventFilter.
    PanelTempo->installEventFilter(this);
    // Comes last: it adds to StatusBarCursor1 and puts a filter on BtnHarmonica, both made above.
    montaFerramentas();
}

// The first request for any of the charts' menus makes all of them, so PopupMenuEspetro alone
// tells whether the others exist. atualizaMenus and listaMenusMarcas may be called earlier; they
// then return without doing anything.
void TFrameSinalWidget::garanteMenus()
{
    if (PopupMenuEspetro)
        return;
    // Spectrum.
    PopupMenuEspetro = new QMenu(this);
    MenuCursorFreqAcao = acao(PopupMenuEspetro, this, "&Cursor", [this] {
        ModoMouseFreq(TModoMouse::Cursor);
        AtualizaControles();
    });
    MenuCursorFreqAcao->setCheckable(true);
    // Writes the state and calls the handler itself instead of going through the tool button.
    // atualizaFerramentas brings the button in line with the state, with its signals blocked, so
    // the handler isn't run twice.
    MenuCursorRelativoFreqAcao = acao(PopupMenuEspetro, this, "Cursor &Relativo", [this](bool on) {
        MenuCursorRelativoFreq = on;
        MenuCursorRelativoFreqClick();
        AtualizaControles();
    });
    MenuCursorRelativoFreqAcao->setCheckable(true);
    // This text is only the start value: atualizaMenus replaces it by MenuEscalaLinearCaption when
    // that isn't empty.
    MenuEscalaLinearAcao = acao(PopupMenuEspetro, this, "Logarítimica", [this] {
        MenuEscalaLinearClick();
        AtualizaControles();
    });
    MenuEscalaLinearAcao->setCheckable(true);
    // The "Zoom" submenu of the spectrum and of the waveform: automatic scale, the mouse modes
    // and a step back in the zoom history, each followed by the controls' refresh.
    const auto menuZoom = [this](QMenu* pai, void (TFrameSinalWidget::*automatico)(),
                                 void (TFrameSinalWidget::*modo)(TModoMouse), void (TFrameSinalWidget::*voltar)()) {
        // The two charts differ only in the methods called, so these come in as member pointers.
        // The actions live longer than this call, so every pointer and the mouse mode are captured
        // by value.
        QMenu* zoom = submenu(pai, "Zoom");
        acao(zoom, this, "Auto", [this, automatico] {
            (this->*automatico)();
            AtualizaControles();
        });
        for (const auto& [fonte, m] : {std::pair{"Janela", TModoMouse::Janela}, std::pair{"Zoom", TModoMouse::Zoom},
                                      std::pair{"Arrastar", TModoMouse::Arrastar}})
            acao(zoom, this, fonte, [this, modo, m = m] {
                (this->*modo)(m);
                AtualizaControles();
            });
        acao(zoom, this, "Voltar", [this, voltar] {
            (this->*voltar)();
            AtualizaControles();
        });
    };
    menuZoom(PopupMenuEspetro, &TFrameSinalWidget::MenuEscalaAutoFreqClick, &TFrameSinalWidget::ModoMouseFreq,
             &TFrameSinalWidget::VoltarZoomClick);
    montaMenuMarcas(submenu(PopupMenuEspetro, "&Marcações"));
    acao(PopupMenuEspetro, this, "&Imprimir", [this] { ImprimirFreqClick(); });
    QMenu* copiar = submenu(PopupMenuEspetro, "Copiar");
    acao(copiar, this, "&Amplitude", [this] { AmplitudeFreqClick(); });
    acao(copiar, this, "Amplitude e Abscissa", [this] { AmplitudeeEixoXFreqClick(); });
    acao(copiar, this, "Copiar como Figura", [this] { CopiarcomoFiguraFreqClick(); });
    acao(copiar, this, "&Nome da Janela", [this] { MenuNomedaJanelaClick(); });
    QMenu* dados = submenu(PopupMenuEspetro, "&Dados");
    // The flag must be set before SetCaptionRchart is called, so that the call finds the new
    // choice. The entry "Linha" below works the same way.
    MenuFiltroAcao = acao(dados, this, "Filtro", [this](bool on) {
        MenuFiltro = on;
        SetCaptionRchart();
        AtualizaControles();
    });
    MenuFiltroAcao->setCheckable(true);
    MenuLinhaAcao = acao(dados, this, "Linha", [this](bool on) {
        MenuLinha = on;
        SetCaptionRchart();
        AtualizaControles();
    });
    MenuLinhaAcao->setCheckable(true);
    acao(PopupMenuEspetro, this, "Salvar como &Figura", [this] { MenuSalvaFiguraEspectroClick(); });

    // Waveform.
    PopupMenuTempo = new QMenu(this);
    CursorTempoAcao = acao(PopupMenuTempo, this, "Cursor", [this] {
        ModoMouseTempo(TModoMouse::Cursor);
        AtualizaControles();
    });
    CursorTempoAcao->setCheckable(true);
    menuZoom(PopupMenuTempo, &TFrameSinalWidget::MenuEscalaAutoTempoClick, &TFrameSinalWidget::ModoMouseTempo,
             &TFrameSinalWidget::VoltarZoomTempoClick);
    // This entry only presses the tool button. Its toggled handler in ligaSinais sets the flag,
    // calls the click handler and refreshes, so menu and button share one path. If the button is
    // already in that state, nothing is emitted and nothing runs.
    MenuCursorRelativoTempoAcao = acao(PopupMenuTempo, this, "Cursor Relativo",
                                       [this](bool on) { BtnCursorRelativoTempo->setChecked(on); });
    MenuCursorRelativoTempoAcao->setCheckable(true);
    acao(PopupMenuTempo, this, "Imprimir", [this] { ImprimirTempoClick(); });
    QMenu* copiarT = submenu(PopupMenuTempo, "Copiar");
    acao(copiarT, this, "Amplitude", [this] { AmplitudeTempoClick(); });
    acao(copiarT, this, "Amplitude e Abscissa", [this] { AmplitudeeEixoXTempoClick(); });
    acao(copiarT, this, "Copiar como Figura", [this] { CopiarcomoFiguraTempoClick(); });

    // Polar.
    PopupMenuPolar = new QMenu(this);
    acao(PopupMenuPolar, this, "Copiar como Figura", [this] { MenuCopiarFiguraPolarClick(); });
    acao(PopupMenuPolar, this, "Copiar Dados", [this] { MenuCopiarDadosPolarClick(); });

    // Has to come before atualizaMenus below, which uses the actions of the trend's menu without
    // testing them.
    montaMenuTendencia();
    // The ticks are read again from the state each time one of these two menus opens, so changes
    // made with the tool bars or the mouse show up in them.
    for (QMenu* m : {PopupMenuEspetro, PopupMenuTempo})
        connect(m, &QMenu::aboutToShow, this, [this] { atualizaMenus(); });
    listaMenusMarcas();
    atualizaMenus();
}

// Copies the state into the entries and never the other way. setChecked doesn't emit triggered, so
// no handler runs. The one test covers all the menus, since garanteMenus makes them together.
void TFrameSinalWidget::atualizaMenus()
{
    if (!PopupMenuEspetro)
        return;
    MenuCursorFreqAcao->setChecked(MenuCursorFreq);
    MenuCursorRelativoFreqAcao->setChecked(MenuCursorRelativoFreq);
    MenuEscalaLinearAcao->setChecked(MenuEscalaLinear);
    // An empty caption means that no other was set, and the translated default is used, looked up
    // again at each call.
    MenuEscalaLinearAcao->setText(MenuEscalaLinearCaption.isEmpty() ? tr_("Logarítimica") : MenuEscalaLinearCaption);
    MenuEscalaLinearAcao->setEnabled(MenuEscalaLinearHabilitado);
    MenuFiltroAcao->setChecked(MenuFiltro);
    MenuLinhaAcao->setChecked(MenuLinha);
    MenuDefinirMarcaFreqAcao->setEnabled(MenuDefinirMarcaFreq.Enabled);
    CursorTempoAcao->setChecked(CursorTempo);
    MenuCursorRelativoTempoAcao->setChecked(MenuCursorRelativoTempo);
    Tend.CursorAcao->setChecked(CursorTend);
    Tend.EscalaAutoAcao->setChecked(BtnAutoEscTend);
    const bool marcas = MarcasTendenciaHabilitadas();
    Tend.DefinirMarcaAcao->setEnabled(marcas);
    Tend.EditarMarcaAcao->setEnabled(marcas);
}

// Makes the set-up panel on the first toggle of the "Config." button and leaves it hidden; the
// button's handler shows it. Start values are given before the signals are connected, so they
// aren't taken for changes by the user.
void TFrameSinalWidget::garanteConfig()
{
    if (PanelBaseConfig)
        return;
    PanelBaseConfig = new QFrame(this);
    PanelBaseConfig->setFrameShape(QFrame::StyledPanel);
    auto* l = new QHBoxLayout(PanelBaseConfig);
    l->setContentsMargins(4, 2, 4, 2);
    BtnAtivoBotao = new QToolButton(PanelBaseConfig);
    BtnAtivoBotao->setCheckable(true);
    BtnAtivoBotao->setChecked(true);
    texto(BtnAtivoBotao, "Ativo");
    dica(BtnAtivoBotao, "Janela Ativa");
    l->addWidget(BtnAtivoBotao);
    BtnNormaBotao = new QPushButton(QStringLiteral("V"), PanelBaseConfig);
    dica(BtnNormaBotao, "Velocidade");
    BtnNormaBotao->setFixedWidth(36);
    l->addWidget(BtnNormaBotao);
    // Each call adds its label at the end of the row, so the order of the calls among the boxes is
    // the order on screen.
    auto rotulo = [&](const char* t) {
        auto* r = new QLabel(PanelBaseConfig);
        texto(r, t);
        l->addWidget(r);
    };
    rotulo("FMáx:");
    ComboBoxFiltroBox = new QComboBox(PanelBaseConfig);
    dica(ComboBoxFiltroBox, "Frequência máxima de aquisição");
    l->addWidget(ComboBoxFiltroBox);
    rotulo("Linhas:");
    ComboBoxLinhasBox = new QComboBox(PanelBaseConfig);
    dica(ComboBoxLinhasBox, "Numero de linhas de espectro");
    l->addWidget(ComboBoxLinhasBox);
    rotulo("Médias:");
    SpinEditMediaBox = new QSpinBox(PanelBaseConfig);
    SpinEditMediaBox->setRange(1, 100);
    SpinEditMediaBox->setValue(3);
    dica(SpinEditMediaBox, "Numero de Médias de Sinais");
    l->addWidget(SpinEditMediaBox);
    rotulo("Passa Alta");
    NumFreqIntegralEdit = new QLineEdit(QStringLiteral("2"), PanelBaseConfig);
    NumFreqIntegralEdit->setMaximumWidth(70);
    l->addWidget(NumFreqIntegralEdit);
    rotulo("Hz");
    StatusPaneTaquiLabel = painel(PanelBaseConfig, 110);
    StatusPaneTTotalLabel = painel(PanelBaseConfig, 110);
    StatusPaneStepLabel = painel(PanelBaseConfig, 120);
    l->addWidget(StatusPaneTaquiLabel);
    l->addWidget(StatusPaneTTotalLabel);
    l->addWidget(StatusPaneStepLabel);
    l->addStretch(1);
    // Below the frame's tool bar.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, PanelBaseConfig);
    PanelBaseConfig->setVisible(false);
    connect(BtnAtivoBotao, &QToolButton::toggled, this, [this](bool on) {
        // The design hint "Janela Ativa" stays until the user first clicks the button.
        BtnAtivo.Down = on;
        dica(BtnAtivoBotao, on ? "Janela Ativada" : "Janela Desativada");
        AtualizaControles();
    });
    connect(BtnNormaBotao, &QPushButton::clicked, this, [this] {
        BtnNormaClick();
        AtualizaControles();
    });
    // Both boxes share one handler, which reads both indices again, whichever changed. An index is
    // -1 while a box has no selection. The signal also comes when code changes a selection, so
    // code that fills these boxes must block their signals if that isn't to count as a choice.
    auto mudaCombo = [this] {
        ComboBoxFiltro = ComboBoxFiltroBox->currentIndex();
        ComboBoxLinhas = ComboBoxLinhasBox->currentIndex();
        ComboBoxLinhasChange();
        AtualizaControles();
    };
    connect(ComboBoxFiltroBox, &QComboBox::currentIndexChanged, this, mudaCombo);
    connect(ComboBoxLinhasBox, &QComboBox::currentIndexChanged, this, mudaCombo);
    connect(SpinEditMediaBox, &QSpinBox::valueChanged, this, [this](int v) {
        SpinEditMedia = v;
        SpinEditMediaChange();
        AtualizaControles();
    });
    // While the user types, the text is stored unchecked. The limits are applied only when the
    // editing ends, in the handler below, so that a number can pass through invalid stages such as
    // an empty field.
    ligaCampoNumerico(NumFreqIntegralEdit, this, [this](const QString& t) { NumFreqIntegral = t; });
    connect(NumFreqIntegralEdit, &QLineEdit::editingFinished, this, [this] {
        // A value outside 0.1 .. 10000 Hz is brought to the nearest limit; a text that is no
        // number gives back the last value.
        QString s = NumFreqIntegralEdit->text().trimmed();
        AjustaSeparadorDecimal(s);
        double v = 0;
        // The test for a finite number isn't covered by the limits: every comparison with NaN is
        // false, so NaN would pass both of them and be stored as a valid text.
        if (!TryStrToFloat(s, v) || !std::isfinite(v)) {
            // For example, after a valid "2" the text "abc" brings back "2".
            NumFreqIntegral = m_freqIntegralValida;
        } else if (v < 0.1 || v > 10000) {
            // 0.05 becomes 0.1 and 20000 becomes 10000; the limits themselves are accepted as they
            // are.
            NumFreqIntegral = FloatToStr(std::clamp(v, 0.1, 10000.0));
        } else {
            // A valid number keeps the form in which it was typed, apart from outer spaces and the
            // decimal separator: it isn't written anew from v.
            NumFreqIntegral = s;
        }
        // Whichever branch ran, the text is now valid, so it can serve as the value to fall back
        // on next time.
        m_freqIntegralValida = NumFreqIntegral;
        NumFreqIntegralEdit->setText(NumFreqIntegral);
    });
    // The panel is new and the state may have changed before it existed, so the controls are
    // brought up to date once.
    atualizaConfig();
}

// Makes the polar panel once, on the first use of "Polar". It ends by calling atualizaPolar, which
// may call this method again; PanelPolar is set by then, so the inner call returns at once.
void TFrameSinalWidget::garantePolar()
{
    if (PanelPolar)
        return;
    PanelPolar = new QFrame(PanelTempo);
    auto* pl = new QVBoxLayout(PanelPolar);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(0);
    RChartPolar = new ChartWidget(PanelPolar);
    RChartPolar->setContextMenuPolicy(Qt::CustomContextMenu);
    // The polar plot takes no zoom, pan or cursor from the mouse. It is adjusted with the bar and
    // the two buttons below it.
    RChartPolar->setMouseAction(ChartMouseAction::None);
    pl->addWidget(RChartPolar, 1);
    auto* zero = barraStatus(PanelPolar);
    auto* zl = static_cast<QHBoxLayout*>(zero->layout());
    auto* esq = new QToolButton(zero);
    esq->setText(QStringLiteral("<"));
    dica(esq, "Move Cursores do Tempo");
    auto* dir = new QToolButton(zero);
    dir->setText(QStringLiteral(">"));
    dica(dir, "Move Cursores do Tempo");
    ScrollBarZeroPolarBarra = new QScrollBar(Qt::Horizontal, zero);
    ScrollBarZeroPolarBarra->setRange(0, 100);
    dica(ScrollBarZeroPolarBarra, "Ajuste de Zero");
    zl->addWidget(esq);
    zl->addWidget(ScrollBarZeroPolarBarra, 1);
    zl->addWidget(dir);
    pl->addWidget(zero);
    // The two arrows call the same method with a step of -1 or 1.
    connect(esq, &QToolButton::clicked, this, [this] {
        BtnsPosPolarClick(-1);
        AtualizaControles();
    });
    connect(dir, &QToolButton::clicked, this, [this] {
        BtnsPosPolarClick(1);
        AtualizaControles();
    });
    // Beside the waveform and its tool bar.
    static_cast<QHBoxLayout*>(PanelTempo->layout()->itemAt(0)->layout())->addWidget(PanelPolar);
    PanelPolar->setVisible(false);
    // Ties the new widget to the polar graph's entry in m_graficos. AjustaPainelPolar reads the
    // margins of that same entry when it computes the width.
    m_graficos.setChart(TGrafico::Polar, RChartPolar);
    // On Resize of the plot, eventFilter calls PosicionaRotulosPolar, so the labels are placed
    // again for the new size.
    RChartPolar->installEventFilter(this);
    connect(RChartPolar, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        garanteMenus();
        PopupMenuPolar->popup(RChartPolar->mapToGlobal(p));
    });
    // Only the polar graph is drawn again: the zero adjustment is stored, and no refresh of the
    // controls follows.
    connect(ScrollBarZeroPolarBarra, &QScrollBar::valueChanged, this, [this](int v) {
        ScrollBarZeroPolar.Position = v;
        GraficoPolar();
    });
    PosicionaRotulosPolar();
    atualizaPolar();
}

// The panel is made only when BtnPolar asks for it. Once made it is kept and merely hidden, so the
// position of its zero bar survives switching off and on.
void TFrameSinalWidget::atualizaPolar()
{
    if (BtnPolar)
        garantePolar();
    if (!PanelPolar)
        return;
    PanelPolar->setVisible(BtnPolar);
    mostraBarra(ScrollBarZeroPolarBarra, ScrollBarZeroPolar);
}

// Makes the relative cursor's bar of the waveform once. The final call of atualizaBarraTempoRel
// may lead back here, but StatusBarTempoRel is set by then and ends it. That call must stay last,
// since it uses the four labels and the scroll bar without testing them.
void TFrameSinalWidget::garanteBarraTempoRel()
{
    if (StatusBarTempoRel)
        return;
    StatusBarTempoRel = barraStatus(PanelTempo);
    auto* bl = static_cast<QHBoxLayout*>(StatusBarTempoRel->layout());
    StatusPaneMSLabel = painel(StatusBarTempoRel, 80);
    StatusPaneHzLabel = painel(StatusBarTempoRel, 140);
    StatusPaneDifLabel = painel(StatusBarTempoRel, 100);
    StatusPaneFaseLabel = painel(StatusBarTempoRel, 80);
    ScrollBarT2Barra = new QScrollBar(Qt::Horizontal, StatusBarTempoRel);
    dica(ScrollBarT2Barra, "Posição do cursor relativo");
    for (QWidget* w : {static_cast<QWidget*>(StatusPaneMSLabel), static_cast<QWidget*>(StatusPaneHzLabel),
                       static_cast<QWidget*>(StatusPaneDifLabel), static_cast<QWidget*>(StatusPaneFaseLabel)})
        bl->addWidget(w);
    bl->addWidget(ScrollBarT2Barra, 1);
    // Between the waveform and its cursor bar.
    static_cast<QVBoxLayout*>(PanelTempo->layout())->insertWidget(1, StatusBarTempoRel);
    // Only the second position is stored here. ScrollBarT2Change serves both cursors of the
    // waveform: the first bar, connected in ligaSinais, calls it too.
    connect(ScrollBarT2Barra, &QScrollBar::valueChanged, this, [this](int v) {
        ScrollBarT2.Position = v;
        ScrollBarT2Change();
        atualizaFerramentas();
    });
    coresRotulos();
    atualizaBarraTempoRel();
}

// Called at each refresh of the tools. The bar is made when the relative cursor is first on and
// afterwards only shown or hidden. Its texts are brought up to date even while it is hidden.
void TFrameSinalWidget::atualizaBarraTempoRel()
{
    if (MenuCursorRelativoTempo)
        garanteBarraTempoRel();
    if (!StatusBarTempoRel)
        return;
    StatusBarTempoRel->setVisible(MenuCursorRelativoTempo);
    const std::pair<QLabel*, const QString*> paineis[] = {
        {StatusPaneMSLabel, &(TFrameSinalFerramentas::StatusPaneMS)},
        {StatusPaneHzLabel, &(TFrameSinalFerramentas::StatusPaneHz)},
        {StatusPaneDifLabel, &(TFrameSinalFerramentas::StatusPaneDif)},
        {StatusPaneFaseLabel, &(TFrameSinalFerramentas::StatusPaneFase)}};
    for (const auto& [l, t] : paineis)
        if (l->text() != *t)
            l->setText(*t);
    mostraBarra(ScrollBarT2Barra, ScrollBarT2);
}

// Most handlers follow one pattern: the widget's state goes into the member, the click method acts
// on it, and AtualizaControles shows the result. Keep that order, because the method would
// otherwise work on the old value. Widgets made on demand are connected where they are made.
void TFrameSinalWidget::ligaSinais()
{
    // The panel is made before its visibility is set, so the pointer is valid in both directions
    // of the toggle.
    connect(DropDownConfig, &QToolButton::toggled, this, [this](bool on) {
        garanteConfig();
        PanelBaseConfig->setVisible(on);
    });
    connect(BtnIntegralBotao, &QToolButton::toggled, this, [this](bool on) {
        BtnIntegral.Down = on;
        BtnIntegralClick();
        AtualizaControles();
    });
    connect(BtnFiltraFaixaBotao, &QToolButton::toggled, this, [this](bool on) {
        BtnFiltraFaixa = on;
        BtnFiltraFaixaClick();
        AtualizaControles();
    });
    connect(ButtonSalvarSinalBotao, &QToolButton::clicked, this, [this] {
        ButtonSalvarSinalClick();
        AtualizaControles();
    });

    // The charts' pop-up menus, made when first asked for.
    connect(RChartFreq, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        garanteMenus();
        PopupMenuEspetro->popup(RChartFreq->mapToGlobal(p));
    });
    connect(RChartTempo, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        garanteMenus();
        PopupMenuTempo->popup(RChartTempo->mapToGlobal(p));
    });

    // Spectrum tool bar.
    connect(BtnAutoEscFreqBotao, &QToolButton::clicked, this, [this](bool on) {
        BtnAutoEscFreq.Down = on;
        BtnAutoEscFreqClick();
        AtualizaControles();
    });
    connect(ButtonMaisFreq, &QToolButton::clicked, this, [this] {
        ButtonMaisFreqClick();
        AtualizaControles();
    });
    connect(ButtonMenosFreq, &QToolButton::clicked, this, [this] {
        ButtonMenosFreqClick();
        AtualizaControles();
    });
    connect(BtnCursorFreq, &QToolButton::clicked, this, [this] {
        ModoMouseFreq(TModoMouse::Cursor);
        AtualizaControles();
    });
    // After a zoom or pan the focus goes to the cursor's scroll bar, so the arrow keys move the
    // cursor straight away. A hidden bar isn't given the focus.
    connect(RChartFreq, &ChartWidget::zoomPanned, this, [this] {
        RChartFreqZoomPan();
        AtualizaControles();
        if (ScrollBarF1Barra->isVisible())
            ScrollBarF1Barra->setFocus();
    });

    // Waveform tool bar.
    connect(BtnAutoTempoBotao, &QToolButton::clicked, this, [this](bool on) {
        BtnAutoTempo.Down = on;
        BtnAutoTempoClick();
        AtualizaControles();
    });
    connect(ButtonMaisTempo, &QToolButton::clicked, this, [this] {
        ButtonMaisTempoClick();
        AtualizaControles();
    });
    connect(ButtonMenosTempo, &QToolButton::clicked, this, [this] {
        ButtonMenosTempoClick();
        AtualizaControles();
    });
    connect(BtnCursorTempo, &QToolButton::clicked, this, [this] {
        ModoMouseTempo(TModoMouse::Cursor);
        AtualizaControles();
    });
    // toggled is needed here, and clicked wouldn't do: the menu entry and the "Polar" button
    // switch the relative cursor on through setChecked and count on this handler.
    connect(BtnCursorRelativoTempo, &QToolButton::toggled, this, [this](bool on) {
        MenuCursorRelativoTempo = on;
        MenuCursorRelativoTempoClick();
        AtualizaControles();
    });
    connect(BtnVerK0Botao, &QToolButton::toggled, this, [this](bool on) {
        BtnVerK0 = on;
        // "K0" and the phase meter are one group: at most one of them is down.
        if (on && BtnDefineCicloTempo) {
            // Here the flag is cleared directly, not by unchecking the phase button.
            // atualizaFerramentas later shows the button as up with its signals blocked, so the
            // click method runs just this once.
            BtnDefineCicloTempo = false;
            BtnDefineCicloTempoClick();
        }
        // The waveform is cleared and drawn anew in both directions, because the K0 points have to
        // appear or go.
        m_graficos.Limpa(TGrafico::Tempo);
        GraficoTempo();
        AtualizaControles();
    });
    // The order matters. atualizaPolar makes and shows the panel, AjustaPainelPolar can then size
    // it, since it does so only for a visible one, the relative cursor is switched on, and the
    // graph is drawn last. Switching "Polar" off only hides the panel: the relative cursor stays
    // on.
    connect(BtnPolarBotao, &QToolButton::toggled, this, [this](bool on) {
        BtnPolar = on;
        atualizaPolar();
        if (on) {
            AjustaPainelPolar();
            BtnCursorRelativoTempo->setChecked(true);
            GraficoPolar();
        }
    });
    connect(RChartTempo, &ChartWidget::zoomPanned, this, [this] {
        RChartTempoZoomPan();
        AtualizaControles();
        if (ScrollBarT1Barra->isVisible())
            ScrollBarT1Barra->setFocus();
    });
    connect(ScrollBarT1Barra, &QScrollBar::valueChanged, this, [this](int v) {
        ScrollBarT1.Position = v;
        ScrollBarT2Change();
        atualizaFerramentas();
    });
    connect(ScrollBarF1Barra, &QScrollBar::valueChanged, this, [this](int v) {
        ScrollBarF1.Position = v;
        ScrollBarF1Change(TBarraCursor::F1);
        atualizaFerramentas();
    });

    ajustaColunasAoMudar(TabTendenciaView);
    ligaTendencia();

    // Splitters: their positions go to the channel window, which moves the same splitter of
    // its other frames.
    auto passa = [this](QChar qual, int pos) {
        // While the channel window is itself moving the splitters of its frames, their movements
        // aren't reported back. Otherwise one drag could be passed round among the frames.
        if (!Canal().MovendoSplit())
            Canal().SetPosSplitter(qual, pos);
    };
    // One letter tells the channel window which splitter moved: C is the central one, E the left
    // one and D the right one.
    connect(SplitterCentral, &QSplitter::splitterMoved, this, [passa](int pos, int) { passa(QLatin1Char('C'), pos); });
    connect(SplitterEsquerdo, &QSplitter::splitterMoved, this, [passa](int pos, int) { passa(QLatin1Char('E'), pos); });
    // This splitter shares the height between spectrum and waveform, so the polar plot is made
    // square again before the position is passed on.
    connect(SplitterDireito, &QSplitter::splitterMoved, this, [this, passa](int pos, int) {
        AjustaPainelPolar();
        passa(QLatin1Char('D'), pos);
    });
    ligaFerramentas();
}

void TFrameSinalWidget::ajustaColunasAoMudar(QTableView* vista)
{
    // The columns fit what the table shows as rows come, change or go, at the cost of the rows
    // in view (a long history is not measured row by row).
    new AjusteColunas(vista);
}

// A view that ajustaColunasAoMudar has prepared is left to its AjusteColunas object; any other has
// its columns fitted by Qt. A null view is accepted, so callers needn't check whether the table
// has been made.
void TFrameSinalWidget::ajustaColunas(QTableView* vista)
{
    if (!vista)
        return;
    if (AjusteColunas* a = AjusteColunas::De(vista))
        a->Ajusta();
    else
        vista->resizeColumnsToContents();
}

// Serves all the widgets on which a filter was installed. The tools come first and may consume the
// event. The resize work only adds to the normal handling: the event still goes on to the widget.
// Before the polar panel exists RChartPolar is null and matches no sender.
bool TFrameSinalWidget::eventFilter(QObject* o, QEvent* e)
{
    if (ferramentasEvento(o, e))
        return true;
    if (e->type() == QEvent::Resize) {
        if (o == RChartPolar)
            PosicionaRotulosPolar();
        else if (o == PanelTempo)
            AjustaPainelPolar();
    }
    return QWidget::eventFilter(o, e);
}

void TFrameSinalWidget::AjustaPainelPolar()
{
    // isVisible is also false when a parent is hidden, so no width is computed from a height that
    // may not be final. The labels are still placed.
    if (!PanelPolar || !PanelPolar->isVisible()) {
        PosicionaRotulosPolar();
        return;
    }
    // The polar plot is square: the panel is as wide as the plot area is high.
    const ChartMargins& m = m_graficos.modelo(TGrafico::Polar).margins();
    // Example: a chart 300 high with margins of 20 above and below has a plot 260 high; with 40 on
    // the left and 10 on the right the panel becomes 310 wide. A chart 70 high would leave 30, so
    // the minimum of 60 is used and the plot doesn't vanish.
    const int altura = std::max(60, RChartPolar->height() - m.top - m.bottom);
    // The new width resizes the polar chart, and eventFilter answers that by placing the labels,
    // not by calling this method, so the adjustment doesn't feed itself.
    PanelPolar->setFixedWidth(altura + m.left + m.right);
    PosicionaRotulosPolar();
}

} // namespace koru
