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

namespace {

QImage& logoGuardado()
{
    static QImage logo;
    return logo;
}

// The logo drawn when the program gave none: the maker's name in a small frame.
QImage logoPadrao()
{
    QImage img(112, 26, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 70, 140), 1));
    p.setBrush(QColor(255, 255, 255, 220));
    p.drawRoundedRect(QRectF(0.5, 0.5, 111, 25), 4, 4);
    QFont f;
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 0, 112, 26), Qt::AlignCenter, QStringLiteral("OSTRELIN"));
    return img;
}

} // namespace

TFrameSinalWidget::TFrameSinalWidget(ICanal* canal, IPrincipal* principal, IArquivos* arquivos, QWidget* parent,
                                     bool comControles)
    : QWidget(parent), TFrameSinalFerramentas(canal, principal, arquivos, nullptr), m_graficos(&principal->Preferencias())
{
    // The frame draws into its chart models from the start, with or without its controls.
    SetGraficos(&m_graficos);
    // Axis numbers with the system's decimal separator.
    for (TGrafico g : {TGrafico::Tempo, TGrafico::Freq, TGrafico::Polar, TGrafico::Tendencia})
        m_graficos.modelo(g).setNumberFormatter([](double v, int d) {
            if (std::fabs(v) < 0.5 * std::pow(10.0, -d))
                v = 0;
            return FloatToStrFixed(v, d);
        });
    m_graficos.modelo(TGrafico::Polar).setMargins(ChartMargins{44, 10, 10, 26});
    AdiaMontagem = !comControles;
    if (comControles)
        Monta();
}

void TFrameSinalWidget::setVisible(bool visivel)
{
    if (visivel && !m_montado && !AdiaMontagem)
        Monta();
    QWidget::setVisible(visivel);
}

void TFrameSinalWidget::Monta()
{
    if (m_montado)
        return;
    m_montado = true;
    // Made out of sight, shown at once with all its controls.
    const bool visivel = isVisible();
    if (visivel)
        QWidget::setVisible(false);
    montaTela();
    m_graficos.setChart(TGrafico::Tempo, RChartTempo);
    m_graficos.setChart(TGrafico::Freq, RChartFreq);
    m_graficos.setChart(TGrafico::Polar, RChartPolar);
    m_graficos.setChart(TGrafico::Tendencia, RChartTendencia);
    montaMenus();
    ligaSinais();
    if (m_criado) {
        preparaControles();
        // What the frame holds (its marks and notes read from a document among it) shown.
        listaMenusMarcas();
        MostraNotas();
        ListaNomesBandas();
        AtualizaControles();
    }
    if (visivel)
        QWidget::setVisible(true);
}

TFrameSinalWidget::~TFrameSinalWidget()
{
    // The charts go with the widget; nothing may draw on them afterwards. A worker still
    // holding an average finishes while the controls exist.
    SetGraficos(nullptr);
    ThreadGrafico.reset();
    // The tables' models are the frame's, which goes before the views do.
    if (m_montado) {
        TabTendenciaView->setModel(nullptr);
        TabBodeView->setModel(nullptr);
    }
}

ChartWidget* TFrameSinalWidget::Grafico(TGrafico g) const { return m_graficos.chart(g); }

void TFrameSinalWidget::DefineLogo(const QImage& logo) { logoGuardado() = logo; }

QImage TFrameSinalWidget::Logo()
{
    if (logoGuardado().isNull())
        logoGuardado() = logoPadrao();
    return logoGuardado();
}

// ---- Layout -------------------------------------------------------------------------------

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
    PanelNomeCanal->setTextFormat(Qt::PlainText);
    PanelNomeCanal->setAlignment(Qt::AlignCenter);
    PanelNomeCanal->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QFont fn = PanelNomeCanal->font();
    fn.setBold(true);
    PanelNomeCanal->setFont(fn);
    ToolbarFrame->addWidget(PanelNomeCanal);
    raiz->addWidget(ToolbarFrame);

    // Set-up panel, shown by "Config.".
    PanelBaseConfig = new QFrame(this);
    PanelBaseConfig->setFrameShape(QFrame::StyledPanel);
    {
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
    }
    PanelBaseConfig->setVisible(false);
    raiz->addWidget(PanelBaseConfig);

    // Frame status bar.
    {
        QFrame* barra = barraStatus(this);
        auto* l = static_cast<QHBoxLayout*>(barra->layout());
        StatusPaneNomeArquivoLabel = painel(barra);
        StatusPaneNomeArquivoLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        StatusPaneTendenciaLabel = painel(barra, 60);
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
    auto* base = new QHBoxLayout(PanelBaseSinal);
    base->setContentsMargins(0, 0, 0, 0);
    base->setSpacing(2);
    SplitterCentral = new QSplitter(Qt::Horizontal, PanelBaseSinal);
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
        ToolButtonLocate = botao(ToolbarFreq, "Locate", "Locate", true);
        BtnEditNotasFreq = botao(ToolbarFreq, "Notas", "Notas", true);
        ToolBtnPrincFreq = botao(ToolbarFreq, "Freq.", "Principais Frequências", true);
        RChartFreq = new ChartWidget(PanelEspectro);
        RChartFreq->setContextMenuPolicy(Qt::CustomContextMenu);
        meio->addWidget(ToolbarFreq);
        meio->addWidget(RChartFreq, 1);
        PanelPrincFreq = new QFrame(PanelEspectro);
        {
            auto* pl = new QVBoxLayout(PanelPrincFreq);
            pl->setContentsMargins(0, 0, 0, 0);
            ModeloPrincFreq = new QStandardItemModel(0, 2, this);
            GridPrincFreqView = new QTableView(PanelPrincFreq);
            GridPrincFreqView->setModel(ModeloPrincFreq);
            GridPrincFreqView->verticalHeader()->setVisible(false);
            GridPrincFreqView->setEditTriggers(QAbstractItemView::NoEditTriggers);
            pl->addWidget(GridPrincFreqView);
        }
        PanelPrincFreq->setFixedWidth(170);
        PanelPrincFreq->setVisible(false);
        meio->addWidget(PanelPrincFreq);
        l->addLayout(meio, 1);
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
        RChartTempo->setContextMenuPolicy(Qt::CustomContextMenu);
        meio->addWidget(ToolbarTempo);
        meio->addWidget(RChartTempo, 1);
        PanelPolar = new QFrame(PanelTempo);
        {
            auto* pl = new QVBoxLayout(PanelPolar);
            pl->setContentsMargins(0, 0, 0, 0);
            pl->setSpacing(0);
            RChartPolar = new ChartWidget(PanelPolar);
            RChartPolar->setContextMenuPolicy(Qt::CustomContextMenu);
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
            connect(esq, &QToolButton::clicked, this, [this] {
                BtnsPosPolarClick(-1);
                AtualizaControles();
            });
            connect(dir, &QToolButton::clicked, this, [this] {
                BtnsPosPolarClick(1);
                AtualizaControles();
            });
        }
        PanelPolar->setVisible(false);
        meio->addWidget(PanelPolar);
        l->addLayout(meio, 1);
        StatusBarTempoRel = barraStatus(PanelTempo);
        {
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
        }
        StatusBarTempoRel->setVisible(false);
        l->addWidget(StatusBarTempoRel);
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
    RChartPolar->installEventFilter(this);
    PanelTempo->installEventFilter(this);
    montaFerramentas();
}

void TFrameSinalWidget::montaMenus()
{
    // Spectrum.
    PopupMenuEspetro = new QMenu(this);
    MenuCursorFreqAcao = acao(PopupMenuEspetro, this, "&Cursor", [this] {
        ModoMouseFreq(TModoMouse::Cursor);
        AtualizaControles();
    });
    MenuCursorFreqAcao->setCheckable(true);
    MenuCursorRelativoFreqAcao = acao(PopupMenuEspetro, this, "Cursor &Relativo", [this](bool on) {
        MenuCursorRelativoFreq = on;
        MenuCursorRelativoFreqClick();
        AtualizaControles();
    });
    MenuCursorRelativoFreqAcao->setCheckable(true);
    MenuEscalaLinearAcao = acao(PopupMenuEspetro, this, "Logarítimica", [this] {
        MenuEscalaLinearClick();
        AtualizaControles();
    });
    MenuEscalaLinearAcao->setCheckable(true);
    // The "Zoom" submenu of the spectrum and of the waveform: automatic scale, the mouse modes
    // and a step back in the zoom history, each followed by the controls' refresh.
    const auto menuZoom = [this](QMenu* pai, void (TFrameSinalWidget::*automatico)(),
                                 void (TFrameSinalWidget::*modo)(TModoMouse), void (TFrameSinalWidget::*voltar)()) {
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

    connect(RChartFreq, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuEspetro->popup(RChartFreq->mapToGlobal(p)); });
    connect(RChartTempo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuTempo->popup(RChartTempo->mapToGlobal(p)); });
    connect(RChartPolar, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuPolar->popup(RChartPolar->mapToGlobal(p)); });
}

void TFrameSinalWidget::ligaSinais()
{
    connect(DropDownConfig, &QToolButton::toggled, PanelBaseConfig, &QWidget::setVisible);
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
    ligaCampoNumerico(NumFreqIntegralEdit, this, [this](const QString& t) { NumFreqIntegral = t; });
    connect(NumFreqIntegralEdit, &QLineEdit::editingFinished, this, [this] {
        // A value outside 0.1 .. 10000 Hz is brought to the nearest limit; a text that is no
        // number gives back the last value.
        QString s = NumFreqIntegralEdit->text().trimmed();
        AjustaSeparadorDecimal(s);
        double v = 0;
        if (!TryStrToFloat(s, v) || !std::isfinite(v)) {
            NumFreqIntegral = m_freqIntegralValida;
        } else if (v < 0.1 || v > 10000) {
            NumFreqIntegral = FloatToStr(std::clamp(v, 0.1, 10000.0));
        } else {
            NumFreqIntegral = s;
        }
        m_freqIntegralValida = NumFreqIntegral;
        NumFreqIntegralEdit->setText(NumFreqIntegral);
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
    connect(ToolBtnPrincFreq, &QToolButton::toggled, this, [this](bool on) {
        atualizaPrincFreq();
        PanelPrincFreq->setVisible(on);
    });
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
    connect(BtnCursorRelativoTempo, &QToolButton::toggled, this, [this](bool on) {
        MenuCursorRelativoTempo = on;
        MenuCursorRelativoTempoClick();
        AtualizaControles();
    });
    connect(BtnVerK0Botao, &QToolButton::toggled, this, [this](bool on) {
        BtnVerK0 = on;
        // "K0" and the phase meter are one group: at most one of them is down.
        if (on && BtnDefineCicloTempo) {
            BtnDefineCicloTempo = false;
            BtnDefineCicloTempoClick();
        }
        m_graficos.Limpa(TGrafico::Tempo);
        GraficoTempo();
        AtualizaControles();
    });
    connect(BtnPolarBotao, &QToolButton::toggled, this, [this](bool on) {
        BtnPolar = on;
        PanelPolar->setVisible(on);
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
    connect(ScrollBarZeroPolarBarra, &QScrollBar::valueChanged, this, [this](int v) {
        ScrollBarZeroPolar.Position = v;
        GraficoPolar();
    });
    connect(ScrollBarT1Barra, &QScrollBar::valueChanged, this, [this](int v) {
        ScrollBarT1.Position = v;
        ScrollBarT2Change();
        atualizaFerramentas();
    });
    connect(ScrollBarT2Barra, &QScrollBar::valueChanged, this, [this](int v) {
        ScrollBarT2.Position = v;
        ScrollBarT2Change();
        atualizaFerramentas();
    });
    connect(ScrollBarF1Barra, &QScrollBar::valueChanged, this, [this](int v) {
        ScrollBarF1.Position = v;
        ScrollBarF1Change(TBarraCursor::F1);
        atualizaFerramentas();
    });

    // Tables.
    // The columns fit their contents when rows come or go (once per burst of changes).
    for (auto [modelo, vista] : {std::pair<TGrade*, QTableView*>{&TabTendencia, TabTendenciaView},
                                 std::pair<TGrade*, QTableView*>{&TabBode, TabBodeView}}) {
        auto ajusta = [this, vista] {
            if (!m_ajustePendente.contains(vista)) {
                m_ajustePendente.insert(vista);
                QTimer::singleShot(0, this, [this, vista] {
                    m_ajustePendente.remove(vista);
                    vista->resizeColumnsToContents();
                });
            }
        };
        connect(modelo, &QAbstractItemModel::rowsInserted, this, ajusta);
        connect(modelo, &QAbstractItemModel::rowsRemoved, this, ajusta);
        connect(modelo, &QAbstractItemModel::modelReset, this, ajusta);
    }
    ligaTendencia();

    // Splitters: their positions go to the channel window, which moves the same splitter of
    // its other frames.
    auto passa = [this](QChar qual, int pos) {
        if (!Canal().MovendoSplit())
            Canal().SetPosSplitter(qual, pos);
    };
    connect(SplitterCentral, &QSplitter::splitterMoved, this, [passa](int pos, int) { passa(QLatin1Char('C'), pos); });
    connect(SplitterEsquerdo, &QSplitter::splitterMoved, this, [passa](int pos, int) { passa(QLatin1Char('E'), pos); });
    connect(SplitterDireito, &QSplitter::splitterMoved, this, [this, passa](int pos, int) {
        AjustaPainelPolar();
        passa(QLatin1Char('D'), pos);
    });
    ligaFerramentas();
}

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
    if (!PanelPolar->isVisible()) {
        PosicionaRotulosPolar();
        return;
    }
    // The polar plot is square: the panel is as wide as the plot area is high.
    const ChartMargins& m = m_graficos.modelo(TGrafico::Polar).margins();
    const int altura = std::max(60, RChartPolar->height() - m.top - m.bottom);
    PanelPolar->setFixedWidth(altura + m.left + m.right);
    PosicionaRotulosPolar();
}

// ---- Creation and set-up ----------------------------------------------------------------------

void TFrameSinalWidget::FrameCreate()
{
    TFrameSinalFerramentas::FrameCreate();
    const TPreferenciasFrame& prefs = Principal().Preferencias();
    const QColor c1 = CorDe(prefs.ColorEditCursor1), c2 = CorDe(prefs.ColorEditCursor2);
    const float largura = float(std::clamp(prefs.SpinnerCursor, 1, 5));
    // Cross-hairs.
    ChartModel& t = m_graficos.modelo(TGrafico::Tempo);
    t.setCrossHairPen(1, ChartPen{c1, largura, Qt::SolidLine});
    t.setCrossHairMode(1, CrossHairMode::Both);
    t.setCrossHairPen(2, ChartPen{c2, largura, Qt::SolidLine});
    t.setCrossHairMode(2, CrossHairMode::Off);
    t.setCrossHairMode(3, CrossHairMode::Off);
    ChartModel& f = m_graficos.modelo(TGrafico::Freq);
    f.setCrossHairPen(1, ChartPen{c1, largura, Qt::SolidLine});
    f.setCrossHairMode(1, CrossHairMode::Vertical);
    f.setCrossHairPen(2, ChartPen{c2, largura, Qt::SolidLine});
    f.setCrossHairMode(2, CrossHairMode::Off);
    ChartModel& tend = m_graficos.modelo(TGrafico::Tendencia);
    tend.setCrossHairPen(1, ChartPen{c1, largura, Qt::SolidLine});
    tend.setCrossHairMode(1, CrossHairMode::Vertical);
    for (int i : {2, 3}) {
        tend.setCrossHairPen(i, ChartPen{QColor(0, 128, 0), largura, Qt::DashLine});
        tend.setCrossHairMode(i, CrossHairMode::Off);
    }
    AjustaGrid();
    // Trend chart label 1: off, attached to data, centred.
    ChartLabel l1;
    l1.attachedToData = true;
    l1.align = ChartAlign::Center;
    tend.setLabel(1, l1);
    IniGraficos();
    SetFiguraGrafico();
    iniciaGraficoTendencia();
    EscreveCabecalhosTendencia();
    m_criado = true;
    if (m_montado)
        preparaControles();
    AtualizaCPM();
    SetNorma();
    ListaNomesBandas();
    AtualizaControles();
}

void TFrameSinalWidget::preparaControles()
{
    const TPreferenciasFrame& prefs = Principal().Preferencias();
    coresRotulos();
    AjustaIconesLaterias();
    // Polar angle captions.
    PosicionaRotulosPolar();
    // Tables.
    TabBodeView->setVisible(BtnBode);
    TabTendenciaView->setVisible(!BtnBode);
    escreveCabecalhos();
    TabTendenciaView->resizeColumnsToContents();
    TabBodeView->resizeColumnsToContents();

    PanelNomeCanal->setText(Canal().EditNomeCanal());
    const int barra = std::clamp(prefs.SpinnerEspessSplit, 10, 50);
    for (QSplitter* s : {SplitterCentral, SplitterEsquerdo, SplitterDireito})
        s->setHandleWidth(barra);
    auto porCento = [](QSplitter* s, int p) {
        p = std::clamp(p, 5, 95);
        s->setSizes({p * 10, (100 - p) * 10});
    };
    porCento(SplitterEsquerdo, prefs.SplitterOpEsquerdo);
    porCento(SplitterDireito, prefs.SplitterOpDireito);
    porCento(SplitterCentral, prefs.SplitterOpCentral);
}

void TFrameSinalWidget::coresRotulos()
{
    const TPreferenciasFrame& p = Principal().Preferencias();
    const QColor c1 = CorDe(p.ColorEditCursor1), c2 = CorDe(p.ColorEditCursor2);
    for (QLabel* l : {StatusPaneDifLabel, StatusPaneHzLabel, StatusPaneMSLabel, StatusPaneFaseLabel}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, c2);
        l->setPalette(pal);
    }
    for (QLabel* l : {StatusPaneF1Label, StatusPaneA1Label, StatusPaneAmpLabel, StatusPaneTLabel}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, c1);
        l->setPalette(pal);
    }
}

void TFrameSinalWidget::escreveCabecalhos()
{
    EscreveCabecalhosTendencia();
    BtnIntegralBotao->setToolTip(tr_("Integra o Sinal") + QStringLiteral("\n(shift)"));
    BtnHarmonica->setToolTip(tr_("Visualizar Harmônicas") + QStringLiteral("\n(shift)"));
}

void TFrameSinalWidget::Traduz()
{
    if (m_montado)
        traduzControles();
    MenuEscalaLinearCaption = MenuEscalaLinear ? tr_("Linear") : tr_("Logarítimica");
    TituloTempoX = tr_("Tempo (ms)");
    Graficos().Titulos(TGrafico::Tempo, TituloTempoX, TituloTempoY);
    MostraTempoAquisicao();
    if (!CaptionTexto.isEmpty() && !StatusPaneNomeArquivo.isEmpty())
        SetCaptionRchart();
    // The tools' table headers in the new language.
    escreveCabecalhoCPB();
    if (!GridHarmonicas.Cabecalho[0].isEmpty())
        GridHarmonicas.Cabecalho[0] = tr_("HAR.");
    AtualizaControles();
}

void TFrameSinalWidget::traduzControles()
{
    retraduz(this);
    // The band names in the new language, the band shown kept.
    {
        const QSignalBlocker b(ComboBoxTendenciaBox);
        const int banda = ComboBoxTendenciaBox->currentIndex();
        const QStringList nomes = NomesBandas();
        for (int i = 0; i < nomes.size() && i < ComboBoxTendenciaBox->count(); ++i)
            ComboBoxTendenciaBox->setItemText(i, nomes.at(i));
        ComboBoxTendenciaBox->setCurrentIndex(banda);
    }
    escreveCabecalhos();
    TabTendenciaView->resizeColumnsToContents();
    TabBodeView->resizeColumnsToContents();
}

void TFrameSinalWidget::SetNorma()
{
    TFrameSinalFerramentas::SetNorma();
    if (!TabTendenciaView)
        return;
    TabTendenciaView->resizeColumnToContents(5);
    AtualizaControles();
}

void TFrameSinalWidget::MostraTempoAquisicao()
{
    TFrameSinalFerramentas::MostraTempoAquisicao();
    if (!StatusPaneTaquiLabel)
        return;
    StatusPaneTaquiLabel->setText(StatusPaneTaqui);
    StatusPaneTTotalLabel->setText(StatusPaneTTotal);
    StatusPaneStepLabel->setText(StatusPaneStep);
}

void TFrameSinalWidget::AtualizaCPM()
{
    TFrameSinalFerramentas::AtualizaCPM();
    if (!TabTendenciaView || !m_criado)
        return;
    TabTendenciaView->resizeColumnsToContents();
}

void TFrameSinalWidget::Inicia_Leitura()
{
    TFrameSinalFerramentas::Inicia_Leitura();
    const QColor fundo = CorDe(Principal().Preferencias().ColorEditFundoGrafico);
    for (TGrafico g : {TGrafico::Freq, TGrafico::Tempo, TGrafico::Tendencia, TGrafico::Polar}) {
        if (!Principal().BtnRepeat() && g != TGrafico::Tendencia && g != TGrafico::Polar)
            m_graficos.modelo(g).setTextColor(palette().color(QPalette::WindowText));
        m_graficos.modelo(g).setWindowColor(fundo);
    }
    AtualizaControles();
}

void TFrameSinalWidget::FimLeitura()
{
    TFrameSinalGraficos::FimLeitura();
    for (TGrafico g : {TGrafico::Freq, TGrafico::Tempo})
        m_graficos.modelo(g).setTextColor(palette().color(QPalette::WindowText));
    AtualizaControles();
}

void TFrameSinalWidget::IniGraficos()
{
    const TPreferenciasFrame& p = Principal().Preferencias();
    const QColor c1 = CorDe(p.ColorEditCursor1), c2 = CorDe(p.ColorEditCursor2);
    const float cursor = float(std::clamp(p.SpinnerCursor, 1, 5));
    const float linha = float(std::clamp(p.SpinnerEditLinha, 1, 5));
    const QColor fundo = CorDe(p.ColorEditFundoGrafico);
    for (TGrafico g : {TGrafico::Tempo, TGrafico::Freq}) {
        ChartModel& m = m_graficos.modelo(g);
        ChartPen a = m.crossHair(1).pen, b = m.crossHair(2).pen;
        a.color = c1;
        a.width = cursor;
        b.color = c2;
        b.width = cursor;
        m.setCrossHairPen(1, a);
        m.setCrossHairPen(2, b);
        m.setWindowColor(fundo);
        m.setLineWidth(linha);
        // The value labels take the labels' background colour.
        for (int slot : {13, 14, 15}) {
            if (!m.hasLabel(slot))
                continue;
            ChartLabel l = m.label(slot);
            l.background = CorDe(p.ColorEditFundoTexto);
            m.setLabel(slot, l);
        }
    }
    ChartModel& t = m_graficos.modelo(TGrafico::Tendencia);
    t.setDataColor(CorDe(p.ColorEditlinha));
    ChartPen a = t.crossHair(1).pen;
    a.color = c1;
    a.width = cursor;
    t.setCrossHairPen(1, a);
    t.setLineWidth(linha);
    t.setWindowColor(fundo);
    m_graficos.modelo(TGrafico::Polar).setDataColor(CorDe(p.ColorEditlinha));
    m_graficos.modelo(TGrafico::Polar).setWindowColor(fundo);
    if (m_montado)
        coresRotulos();
}

void TFrameSinalWidget::LimpaGraficos()
{
    TFrameSinalFerramentas::LimpaGraficos();
    const QColor fundo = CorDe(Principal().Preferencias().ColorEditFundoGrafico);
    m_graficos.modelo(TGrafico::Freq).setWindowColor(fundo);
    m_graficos.modelo(TGrafico::Tempo).setWindowColor(fundo);
    AtualizaControles();
}

void TFrameSinalWidget::LegendaFreq()
{
    TFrameSinalFerramentas::LegendaFreq();
    if (ToolBtnPrincFreq && ToolBtnPrincFreq->isChecked())
        atualizaPrincFreq();
    AtualizaControles();
}

void TFrameSinalWidget::atualizaPrincFreq()
{
    ModeloPrincFreq->setRowCount(0);
    ModeloPrincFreq->setHorizontalHeaderLabels({GridPrincFreq.TituloFreq, GridPrincFreq.TituloAmp});
    for (int i = 0; i < GridPrincFreq.Freq.size(); ++i) {
        auto* a = new QStandardItem(GridPrincFreq.Freq.value(i));
        auto* b = new QStandardItem(GridPrincFreq.Amp.value(i));
        ModeloPrincFreq->appendRow({a, b});
    }
}

void TFrameSinalWidget::SetFiguraGrafico()
{
    const TPreferenciasFrame& p = Principal().Preferencias();
    // With the picture on, a missing picture file changes only the fill mode: each chart keeps
    // the picture it shows.
    const bool existe = !p.EnderFigura.isEmpty() && QFileInfo(p.EnderFigura).isFile();
    QImage img;
    if (p.Chk_MostraFigura && existe)
        img.load(p.EnderFigura);
    const PictureFill modo = p.RadioButtonFiguraCanto ? PictureFill::Simple : PictureFill::Stretch;
    for (TGrafico g : {TGrafico::Tempo, TGrafico::Freq, TGrafico::Tendencia}) {
        ChartModel& m = m_graficos.modelo(g);
        const QImage figura = !p.Chk_MostraFigura ? QImage() : existe ? img : m.backgroundPicture();
        m.setBackgroundPicture(figura, modo);
    }
}

void TFrameSinalWidget::AjustaIconesLaterias()
{
    if (!m_montado)
        return;
    const int modo = Principal().Preferencias().RadioGroupIconesLaterias;
    for (QToolBar* b : {ToolbarFreq, ToolbarTempo}) {
        auto* l = static_cast<QHBoxLayout*>(b->parentWidget()->layout()->itemAt(0)->layout());
        if (!l)
            continue;
        l->removeWidget(b);
        l->insertWidget(modo == 1 ? l->count() - 1 : 0, b);
        b->setVisible(modo != 2);
    }
}

void TFrameSinalWidget::AjustaGrid()
{
    const bool grade = Principal().Preferencias().Chk_Grade;
    for (TGrafico g : {TGrafico::Tempo, TGrafico::Freq, TGrafico::Tendencia})
        m_graficos.modelo(g).setGrid(grade);
}

void TFrameSinalWidget::ListaNomesBandas()
{
    TFrameSinalFerramentas::ListaNomesBandas();
    if (!ComboBoxTendenciaBox)
        return;
    const QSignalBlocker b(ComboBoxTendenciaBox);
    ComboBoxTendenciaBox->clear();
    ComboBoxTendenciaBox->addItems(NomesBandas());
    ComboBoxTendenciaBox->setCurrentIndex(ComboBoxTendencia);
}

void TFrameSinalWidget::PosicionaRotulosPolar()
{
    if (!RChartPolar)
        return;
    const int w = RChartPolar->width(), h = RChartPolar->height();
    const int tamanho = TamanhoFonteRotulos();
    const struct {
        int slot;
        const char* texto;
        double x, y;
    } rotulos[] = {{1, "180º", double(w / 2), std::nearbyint(0.8 * h)},
                   {2, "90º", std::nearbyint(0.8 * w), double(h / 2)},
                   {3, "0º", double(w / 2), std::nearbyint(0.2 * h)},
                   {4, "270º", std::nearbyint(0.2 * w), double(h / 2)}};
    for (const auto& r : rotulos) {
        ChartLabel l;
        l.caption = QString::fromUtf8(r.texto);
        l.style = LabelStyle::Boxed;
        l.align = ChartAlign::Center;
        l.pixelPos = QPointF(r.x, r.y);
        l.font.pointSize = float(tamanho);
        l.transparent = false;
        l.background = CorDe(Principal().Preferencias().ColorEditFundoTexto);
        m_graficos.modelo(TGrafico::Polar).setLabel(r.slot, l);
    }
}

void TFrameSinalWidget::AtualizaControles()
{
    if (!ComboBoxFiltroBox)
        return;
    {
        const QSignalBlocker b1(ComboBoxFiltroBox), b2(ComboBoxLinhasBox), b3(SpinEditMediaBox);
        if (ComboBoxFiltroBox->count() != ComboBoxFiltroItens.size()) {
            ComboBoxFiltroBox->clear();
            ComboBoxFiltroBox->addItems(ComboBoxFiltroItens);
        }
        if (ComboBoxLinhasBox->count() != ComboBoxLinhasItens.size()) {
            ComboBoxLinhasBox->clear();
            ComboBoxLinhasBox->addItems(ComboBoxLinhasItens);
        }
        ComboBoxFiltroBox->setCurrentIndex(ComboBoxFiltro);
        ComboBoxLinhasBox->setCurrentIndex(ComboBoxLinhas);
        SpinEditMediaBox->setValue(SpinEditMedia);
    }
    if (NumFreqIntegralEdit->text() != NumFreqIntegral && !NumFreqIntegralEdit->hasFocus()) {
        NumFreqIntegralEdit->setText(NumFreqIntegral);
        m_freqIntegralValida = NumFreqIntegral;
    }
    for (QWidget* w : {static_cast<QWidget*>(BtnNormaBotao), static_cast<QWidget*>(ComboBoxFiltroBox),
                       static_cast<QWidget*>(ComboBoxLinhasBox)})
        w->setEnabled(SetupHabilitado);
    {
        const QSignalBlocker b(BtnAtivoBotao);
        BtnAtivoBotao->setChecked(BtnAtivo.Down);
    }
    // The kind button shows the letter of the kind its image stands for.
    static const char* letras[] = {"E", "A", "V", "X"};
    const int k = std::clamp(BtnNormaImagem - 37, 0, 3);
    BtnNormaBotao->setText(QString::fromLatin1(letras[k]));
    BtnNormaBotao->setToolTip(BtnNormaHint);
    BtnMostraNorma->setText(QString::fromLatin1(letras[k]));
    StatusPaneTaquiLabel->setText(StatusPaneTaqui);
    StatusPaneTTotalLabel->setText(StatusPaneTTotal);
    StatusPaneStepLabel->setText(StatusPaneStep);
    StatusPaneNomeArquivoLabel->setText(StatusPaneNomeArquivo);
    StatusPaneTendenciaLabel->setText(StatusPaneTendencia);
    {
        const QSignalBlocker b1(BtnIntegralBotao), b2(BtnFiltraFaixaBotao), b3(BtnAutoEscFreqBotao),
            b4(BtnAutoTempoBotao), b5(BtnVerK0Botao), b6(BtnPolarBotao);
        BtnIntegralBotao->setChecked(BtnIntegral.Down);
        BtnIntegralBotao->setEnabled(BtnIntegral.Enabled);
        BtnFiltraFaixaBotao->setChecked(BtnFiltraFaixa);
        BtnAutoEscFreqBotao->setChecked(BtnAutoEscFreq.Down);
        BtnAutoTempoBotao->setChecked(BtnAutoTempo.Down);
        BtnVerK0Botao->setChecked(BtnVerK0);
        BtnPolarBotao->setChecked(BtnPolar);
        PanelPolar->setVisible(BtnPolar);
    }
    ButtonSalvarSinalBotao->setEnabled(ButtonSalvarSinal.Enabled);
    BtnCursorFreq->setChecked(MenuCursorFreq);
    BtnCursorTempo->setChecked(CursorTempo);
    MenuCursorFreqAcao->setChecked(MenuCursorFreq);
    CursorTempoAcao->setChecked(CursorTempo);
    MenuEscalaLinearAcao->setChecked(MenuEscalaLinear);
    MenuEscalaLinearAcao->setText(MenuEscalaLinearCaption.isEmpty() ? tr_("Logarítimica") : MenuEscalaLinearCaption);
    MenuFiltroAcao->setChecked(MenuFiltro);
    MenuLinhaAcao->setChecked(MenuLinha);
    for (auto [barra, b] : {std::pair{ScrollBarT1Barra, &ScrollBarT1}, {ScrollBarT2Barra, &ScrollBarT2},
                            {ScrollBarF1Barra, &ScrollBarF1}, {ScrollBarZeroPolarBarra, &ScrollBarZeroPolar}}) {
        const QSignalBlocker bl(barra);
        barra->setRange(b->Min, std::max(b->Min, b->Max));
        barra->setValue(b->Position);
    }
    aplicaModoMouse();
    atualizaFerramentas();
    AtualizaControlesTendencia();
}

void TFrameSinalWidget::aplicaModoMouse()
{
    if (RChartFreq->mouseAction() != acaoDe(ModoFreq))
        RChartFreq->setMouseAction(acaoDe(ModoFreq));
    if (RChartTempo->mouseAction() != acaoDe(ModoTempo))
        RChartTempo->setMouseAction(acaoDe(ModoTempo));
}

// ---- Copies, prints and pictures ------------------------------------------------------------

void TFrameSinalWidget::copiaTexto(const QString& texto)
{
    if (QClipboard* cb = QApplication::clipboard())
        cb->setText(texto);
}

void TFrameSinalWidget::AmplitudeFreqClick() { copiaTexto(TextoAmplitudeFreq()); }
void TFrameSinalWidget::AmplitudeTempoClick() { copiaTexto(TextoAmplitudeTempo()); }
void TFrameSinalWidget::AmplitudeeEixoXFreqClick() { copiaTexto(TextoAmplitudeEixoXFreq()); }
void TFrameSinalWidget::AmplitudeeEixoXTempoClick() { copiaTexto(TextoAmplitudeEixoXTempo()); }
void TFrameSinalWidget::MenuCopiarDadosPolarClick() { copiaTexto(TextoDadosPolar()); }
void TFrameSinalWidget::MenuNomedaJanelaClick() { copiaTexto(TextoNomeJanela()); }

void TFrameSinalWidget::BtnCopyTabTendenciaClick()
{
    QTableView* v = BtnBode ? TabBodeView : TabTendenciaView;
    v->selectAll();
    copiaTexto(textoTabela(v->model()));
}

void TFrameSinalWidget::comLogo(ChartWidget* c, const std::function<void()>& f)
{
    c->model().setCornerPicture(Logo());
    f();
    c->model().setCornerPicture(QImage());
}

void TFrameSinalWidget::CopiarcomoFiguraFreqClick()
{
    comLogo(RChartFreq, [this] { RChartFreq->copyToClipboard(); });
}

void TFrameSinalWidget::CopiarcomoFiguraTempoClick()
{
    comLogo(RChartTempo, [this] { RChartTempo->copyToClipboard(); });
}

void TFrameSinalWidget::MenuCopiarFiguraPolarClick()
{
    comLogo(RChartPolar, [this] { RChartPolar->copyToClipboard(); });
}

void TFrameSinalWidget::ImprimeGrafico(TGrafico g, QPainter& painter, double dpi, QSizeF pagina)
{
    ChartWidget* c = Grafico(g);
    if (!c)
        return;
    const TPaginaImpressao l = LayoutImpressao(QSizeF(c->size()), dpi, pagina);
    painter.save();
    QFont f = painter.font();
    f.setPointSize(12);
    painter.setFont(f);
    painter.setPen(Qt::black);
    painter.drawText(l.Cabecalho, QStringLiteral("Mirathel - OSTRELIN"));
    painter.restore();
    c->drawChart(painter, l.Grafico, l.Escala);
}

void TFrameSinalWidget::imprime(TGrafico g)
{
    ChartWidget* c = Grafico(g);
    comLogo(c, [&] {
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog dialogo(&printer, this);
        if (dialogo.exec() != QDialog::Accepted)
            return;
        QPainter p;
        if (!p.begin(&printer)) {
            My_Message(tr_("Não foi possível imprimir"));
            return;
        }
        ImprimeGrafico(g, p, printer.resolution(), printer.pageRect(QPrinter::DevicePixel).size());
        p.end();
    });
}

void TFrameSinalWidget::ImprimirFreqClick() { imprime(TGrafico::Freq); }
void TFrameSinalWidget::ImprimirTempoClick() { imprime(TGrafico::Tempo); }

bool TFrameSinalWidget::salvaFigura(ChartWidget* c, const QString& escolhido)
{
    const QFileInfo info(escolhido);
    const QString nome = info.dir().filePath(info.completeBaseName() + QStringLiteral(".jpg"));
    QString erro;
    if (c->saveJpeg(nome, 90, &erro))
        return true;
    My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + nome + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
    return false;
}

bool TFrameSinalWidget::SalvaFiguraEspectro(const QString& escolhido) { return salvaFigura(RChartFreq, escolhido); }

void TFrameSinalWidget::MenuSalvaFiguraEspectroClick()
{
    comLogo(RChartFreq, [this] {
        const QString pasta = Principal().DiretorioDados().isEmpty() ? Principal().DiretorioBase() : Principal().DiretorioDados();
        const QString proposto = pasta.isEmpty() ? NomeFiguraEspectro() : QDir(pasta).filePath(NomeFiguraEspectro());
        const QString nome = QFileDialog::getSaveFileName(this, tr_("Salvar como Figura"), proposto,
                                                          tr_("Figuras") + QStringLiteral(" (*.jpg *.JPG)"));
        if (!nome.isEmpty())
            SalvaFiguraEspectro(nome);
    });
}

} // namespace koru
