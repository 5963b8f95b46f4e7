/*
 * Puts a Qt face on the signal frame: the chart models exist from construction, while the controls
 * may be built later or not at all. The base class TFrameSinalFerramentas holds the state as plain
 * fields, and many overrides here call it first and then copy its fields into labels, combos and
 * scroll bars. FrameCreate and Monta may come in either order, so m_criado and m_montado record
 * what has happened and whichever runs second calls preparaControles. AtualizaControles is the
 * common refresh from state to controls and does nothing until they are built. Copying, printing
 * and saving a chart go through comLogo, which puts the logo in the chart's corner just for that
 * action.
 */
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

// One image for the whole program, shared by every frame, and made on the first call. It is
// returned by reference so that DefineLogo and Logo can both assign to it; a null image means that
// no logo is set.
QImage& logoGuardado()
{
    static QImage logo;
    return logo;
}

// The logo drawn when the program gave none: the maker's name in a small frame.
QImage logoPadrao()
{
    QImage img(112, 26, QImage::Format_ARGB32);
    // The pixels outside the rounded frame stay transparent, so the chart shows through at the
    // corners.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 70, 140), 1));
    p.setBrush(QColor(255, 255, 255, 220));
    // The half-pixel offset centres the 1-pixel pen on the pixels: the left edge at 0.5 covers
    // column 0 and the right edge at 111.5 covers column 111, so the line stays sharp and inside
    // the image.
    p.drawRoundedRect(QRectF(0.5, 0.5, 111, 25), 4, 4);
    QFont f;
    // Sized in pixels, not points, so the text fits the 26-pixel height at any screen resolution.
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(0, 0, 112, 26), Qt::AlignCenter, QStringLiteral("OSTRELIN"));
    return img;
}

} // namespace

// The base is given no charts because m_graficos is a member, and members are constructed after
// the bases; SetGraficos hands it over once it exists. The principal is dereferenced at once for
// its preferences, so it must not be null.
TFrameSinalWidget::TFrameSinalWidget(ICanal* canal, IPrincipal* principal, IArquivos* arquivos, QWidget* parent,
                                     bool comControles)
    : QWidget(parent), TFrameSinalFerramentas(canal, principal, arquivos, nullptr), m_graficos(&principal->Preferencias())
{
    // The frame draws into its chart models from the start, with or without its controls.
    SetGraficos(&m_graficos);
    // Axis numbers with the system's decimal separator.
    for (TGrafico g : {TGrafico::Tempo, TGrafico::Freq, TGrafico::Polar, TGrafico::Tendencia})
        m_graficos.modelo(g).setNumberFormatter([](double v, int d) {
            // A value that would round to zero becomes exactly 0, so the axis never shows a minus
            // sign before zeros. With d = 2 the limit is 0.005: -0.004 is written as 0.00, while
            // -0.006 passes through and is written as -0.01.
            if (std::fabs(v) < 0.5 * std::pow(10.0, -d))
                v = 0;
            return FloatToStrFixed(v, d);
        });
    m_graficos.modelo(TGrafico::Polar).setMargins(ChartMargins{44, 10, 10, 26});
    // Without controls this flag also stops setVisible from building them, so showing the widget
    // is not enough: Monta has to be called or the flag cleared.
    AdiaMontagem = !comControles;
    if (comControles)
        Monta();
}

void TFrameSinalWidget::setVisible(bool visivel)
{
    // Building comes before the base call, so a widget shown for the first time appears with its
    // controls already in place.
    if (visivel && !m_montado && !AdiaMontagem)
        Monta();
    QWidget::setVisible(visivel);
}

// Builds the controls once. Later calls return at the guard, so setVisible and MontaTudo can call
// it without checking first.
void TFrameSinalWidget::Monta()
{
    if (m_montado)
        return;
    // The views show the tables as read: a history that waited is read first.
    GaranteHistorico();
    // Set before the building starts, so that a call that comes back here in the meantime returns
    // at the guard instead of building twice.
    m_montado = true;
    // Made out of sight, shown at once with all its controls.
    const bool visivel = isVisible();
    // The base version is called by name because the override in this class may itself start the
    // building.
    if (visivel)
        QWidget::setVisible(false);
    montaTela();
    // Joins three views to the models the frame has been drawing into since construction. The
    // polar view is not among them, and RChartPolar may still be null after this, as
    // PosicionaRotulosPolar allows for.
    m_graficos.setChart(TGrafico::Tempo, RChartTempo);
    m_graficos.setChart(TGrafico::Freq, RChartFreq);
    m_graficos.setChart(TGrafico::Tendencia, RChartTendencia);
    ligaSinais();
    // If FrameCreate has not run yet this is skipped, and FrameCreate calls preparaControles
    // itself when it finds m_montado set.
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

// Builds the main controls and then the parts that are otherwise made on demand, as
// BtnCopyTabTendenciaClick does with the Bode table. Code that runs without this call must expect
// those parts to be null.
void TFrameSinalWidget::MontaTudo()
{
    Monta();
    garantePrincFreq();
    garanteNotas();
    garanteBandasLaterais();
    garanteHarmonicas();
    garanteCPB();
    garanteEditorBandas();
    garanteBarrasRelativas();
    garanteMenus();
    garanteBarraTempoRel();
    garanteConfig();
    garantePolar();
    garanteExtrapolacao();
    garanteTabelaBode();
    garanteOpcoesTendencia();
}

TFrameSinalWidget::~TFrameSinalWidget()
{
    DescartaHistoricoPendente();
    // The charts go with the widget; nothing may draw on them afterwards. A worker still
    // holding an average finishes while the controls exist.
    SetGraficos(nullptr);
    // Reset here and not left to the base destructor, because m_graficos is already destroyed by
    // the time the bases are.
    ThreadGrafico.reset();
    // The tables' models are the frame's, which goes before the views do.
    if (m_montado) {
        // The bases are destroyed in reverse order, TFrameSinalFerramentas with the models first
        // and QWidget with its child views last. Without detaching, the views would outlive the
        // models they point to.
        TabTendenciaView->setModel(nullptr);
        if (TabBodeView)
            TabBodeView->setModel(nullptr);
    }
}

// Gives null for a chart whose view has not been attached, so callers have to check, as
// ImprimeGrafico does.
ChartWidget* TFrameSinalWidget::Grafico(TGrafico g) const { return m_graficos.chart(g); }

void TFrameSinalWidget::DefineLogo(const QImage& logo) { logoGuardado() = logo; }

QImage TFrameSinalWidget::Logo()
{
    // The default is drawn at the first request and then kept. Passing a null image to DefineLogo
    // therefore brings the default back at the next call.
    if (logoGuardado().isNull())
        logoGuardado() = logoPadrao();
    return logoGuardado();
}

// ---- Creation and set-up ----------------------------------------------------------------------

void TFrameSinalWidget::FrameCreate()
{
    TFrameSinalFerramentas::FrameCreate();
    const TPreferenciasFrame& prefs = Principal().Preferencias();
    const QColor c1 = CorDe(prefs.ColorEditCursor1), c2 = CorDe(prefs.ColorEditCursor2);
    // The preference is held to 1 to 5 pixels: a stored 0 gives 1 and a stored 9 gives 5.
    const float largura = float(std::clamp(prefs.SpinnerCursor, 1, 5));
    // Cross-hairs.
    ChartModel& t = m_graficos.modelo(TGrafico::Tempo);
    // The line style is decided here. IniGraficos later copies these pens back and changes just
    // their colour and width, so the solid style survives a change of preferences.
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
    // IniGraficos restyles only cross-hair 1 on the trend chart, so the green dashed look given to
    // these two stays as set here.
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
    // Must be set before AtualizaCPM below, which skips the column adjustment while the flag is
    // false.
    m_criado = true;
    // True when Monta ran first and had to leave this step out; otherwise Monta does it when the
    // controls are built.
    if (m_montado)
        preparaControles();
    AtualizaCPM();
    SetNorma();
    ListaNomesBandas();
    AtualizaControles();
}

// Applies preferences and frame state to freshly built controls. It needs both the created frame
// and the built controls, which is why Monta and FrameCreate each call it only after testing the
// other's flag.
void TFrameSinalWidget::preparaControles()
{
    const TPreferenciasFrame& prefs = Principal().Preferencias();
    coresRotulos();
    AjustaIconesLaterias();
    // Polar angle captions.
    PosicionaRotulosPolar();
    // Tables.
    escreveCabecalhos();
    ajustaColunas(TabTendenciaView);

    PanelNomeCanal->setText(Canal().EditNomeCanal());
    const int barra = std::clamp(prefs.SpinnerEspessSplit, 10, 50);
    for (QSplitter* s : {SplitterCentral, SplitterEsquerdo, SplitterDireito})
        s->setHandleWidth(barra);
    // QSplitter treats the two sizes as proportions and scales them to its real width or height:
    // 30 gives 300 and 700. The clamp keeps both panes open, since a stored 0 becomes 5 and gives
    // 50 and 950.
    auto porCento = [](QSplitter* s, int p) {
        p = std::clamp(p, 5, 95);
        s->setSizes({p * 10, (100 - p) * 10});
    };
    porCento(SplitterEsquerdo, prefs.SplitterOpEsquerdo);
    porCento(SplitterDireito, prefs.SplitterOpDireito);
    porCento(SplitterCentral, prefs.SplitterOpCentral);
}

// Ties each status label to the colour of the cursor it reports, the second cursor first and then
// the first. IniGraficos calls it again so that the labels follow a change of cursor colours.
void TFrameSinalWidget::coresRotulos()
{
    const TPreferenciasFrame& p = Principal().Preferencias();
    const QColor c1 = CorDe(p.ColorEditCursor1), c2 = CorDe(p.ColorEditCursor2);
    const auto cor = [](QLabel* l, const QColor& c) {
        // The relative cursor's panes come with their bar.
        if (!l)
            return;
        // Changes a copy of the label's own palette, so its other colours are kept.
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, c);
        l->setPalette(pal);
    };
    for (QLabel* l : {StatusPaneDifLabel, StatusPaneHzLabel, StatusPaneMSLabel, StatusPaneFaseLabel})
        cor(l, c2);
    for (QLabel* l : {StatusPaneF1Label, StatusPaneA1Label, StatusPaneAmpLabel, StatusPaneTLabel})
        cor(l, c1);
}

void TFrameSinalWidget::escreveCabecalhos()
{
    EscreveCabecalhosTendencia();
    // The tooltip joins a translated phrase and a fixed suffix, so it is put together again after
    // each language change; traduzControles calls this method after retraduz for that reason.
    BtnIntegralBotao->setToolTip(tr_("Integra o Sinal") + QStringLiteral("\n(shift)"));
    BtnHarmonica->setToolTip(tr_("Visualizar Harmônicas") + QStringLiteral("\n(shift)"));
}

void TFrameSinalWidget::Traduz()
{
    if (m_montado)
        traduzControles();
    // The caption is derived again from the flag and not translated from the old text, so it
    // cannot drift from the scale in use.
    MenuEscalaLinearCaption = MenuEscalaLinear ? tr_("Linear") : tr_("Logarítimica");
    TraduzDicaNorma();
    TituloTempoX = tr_("Tempo (ms)");
    Graficos().Titulos(TGrafico::Tempo, TituloTempoX, TituloTempoY);
    // An empty title means that the trend chart has none yet, and a language change must not give
    // it one. The caption and the harmonics header below are guarded in the same way.
    if (!TituloTendenciaY.isEmpty())
        TituloTendencia();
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
        // The texts are replaced in place with signals blocked, so the new language does not pass
        // for the user choosing another band.
        const QSignalBlocker b(ComboBoxTendenciaBox);
        const int banda = ComboBoxTendenciaBox->currentIndex();
        const QStringList nomes = NomesBandas();
        // Bounded by both counts, since the combo may hold fewer items than the list of names has
        // at this moment.
        for (int i = 0; i < nomes.size() && i < ComboBoxTendenciaBox->count(); ++i)
            ComboBoxTendenciaBox->setItemText(i, nomes.at(i));
        ComboBoxTendenciaBox->setCurrentIndex(banda);
    }
    escreveCabecalhos();
    ajustaColunas(TabTendenciaView);
    ajustaColunas(TabBodeView);
}

void TFrameSinalWidget::SetNorma()
{
    TFrameSinalFerramentas::SetNorma();
    // A null table view means that the controls are not built; the base has already done its part,
    // and the controls read the result when they are made.
    if (!TabTendenciaView)
        return;
    ajustaColunas(TabTendenciaView);
    AtualizaControles();
}

void TFrameSinalWidget::MostraTempoAquisicao()
{
    TFrameSinalFerramentas::MostraTempoAquisicao();
    // The single test stands for all three labels, which are used together here and in
    // atualizaConfig.
    if (!StatusPaneTaquiLabel)
        return;
    StatusPaneTaquiLabel->setText(StatusPaneTaqui);
    StatusPaneTTotalLabel->setText(StatusPaneTTotal);
    StatusPaneStepLabel->setText(StatusPaneStep);
}

void TFrameSinalWidget::AposSalvar()
{
    TFrameSinalFerramentas::AposSalvar();
    if (StatusPaneNomeArquivoLabel)
        StatusPaneNomeArquivoLabel->setText(StatusPaneNomeArquivo);
}

void TFrameSinalWidget::AtualizaCPM()
{
    TFrameSinalFerramentas::AtualizaCPM();
    // Besides the view, this waits for m_criado: FrameCreate raises the flag before calling here,
    // and preparaControles fits the columns of controls that are built later.
    if (!TabTendenciaView || !m_criado)
        return;
    ajustaColunas(TabTendenciaView);
}

void TFrameSinalWidget::Inicia_Leitura()
{
    TFrameSinalFerramentas::Inicia_Leitura();
    const QColor fundo = CorDe(Principal().Preferencias().ColorEditFundoGrafico);
    for (TGrafico g : {TGrafico::Freq, TGrafico::Tempo, TGrafico::Tendencia, TGrafico::Polar}) {
        // In a repeated reading the time and frequency charts keep their present text colour until
        // FimLeitura sets it. The trend and polar charts only get the window colour here.
        if (!Principal().BtnRepeat() && g != TGrafico::Tendencia && g != TGrafico::Polar)
            m_graficos.modelo(g).setTextColor(palette().color(QPalette::WindowText));
        m_graficos.modelo(g).setWindowColor(fundo);
    }
    AtualizaControles();
}

void TFrameSinalWidget::FimLeitura()
{
    TFrameSinalGraficos::FimLeitura();
    // Gives back the normal text colour to the two charts that Inicia_Leitura leaves alone during
    // a repeated reading.
    for (TGrafico g : {TGrafico::Freq, TGrafico::Tempo})
        m_graficos.modelo(g).setTextColor(palette().color(QPalette::WindowText));
    AtualizaControles();
}

// Brings the chart models in line with the preferences. It can be run again at any time, because
// it changes colours and widths on what the models already hold and leaves cross-hair modes as
// they are.
void TFrameSinalWidget::IniGraficos()
{
    const TPreferenciasFrame& p = Principal().Preferencias();
    const QColor c1 = CorDe(p.ColorEditCursor1), c2 = CorDe(p.ColorEditCursor2);
    const float cursor = float(std::clamp(p.SpinnerCursor, 1, 5));
    const float linha = float(std::clamp(p.SpinnerEditLinha, 1, 5));
    const QColor fundo = CorDe(p.ColorEditFundoGrafico);
    for (TGrafico g : {TGrafico::Tempo, TGrafico::Freq}) {
        ChartModel& m = m_graficos.modelo(g);
        // The pens are taken as copies, changed and set back, which keeps their line style.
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
            // An unused slot is skipped, because setting a label there would create one that
            // nobody asked for.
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
    // FrameCreate can come here before the controls exist; preparaControles colours the labels in
    // that case.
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
    // The table is rebuilt only while its panel exists and its button is down, so a closed panel
    // costs nothing at each legend update.
    if (PanelPrincFreq && ToolBtnPrincFreq->isChecked())
        atualizaPrincFreq();
    AtualizaControles();
}

// Rebuilds the list from scratch, with one row for each entry in Freq. If Amp is shorter, value()
// gives an empty text and not an out-of-range access. The model takes ownership of the items
// through appendRow, so they are not deleted here.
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
    // The file is read once for the three charts, and not at all when the picture is off or the
    // file is missing.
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
    // Left of the chart, or right of it before the side panels.
    const int modo = Principal().Preferencias().RadioGroupIconesLaterias;
    for (auto [b, grafico] : {std::pair{ToolbarFreq, RChartFreq}, {ToolbarTempo, RChartTempo}}) {
        // Relies on the first item in the parent's layout being the row that holds both the tool
        // bar and the chart. A change to that layout must keep this order, because the cast is not
        // checked.
        auto* l = static_cast<QHBoxLayout*>(b->parentWidget()->layout()->itemAt(0)->layout());
        if (!l)
            continue;
        // The bar is taken out before the chart's index is looked up, so the index no longer
        // counts it.
        l->removeWidget(b);
        // For a row of bar, chart, panel in mode 1, the chart is at 0 once the bar is out, so the
        // bar goes in at 1 and the row becomes chart, bar, panel. Any other mode puts it first,
        // and mode 2 also hides it.
        l->insertWidget(modo == 1 ? l->indexOf(grafico) + 1 : 0, b);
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
    // Clearing and refilling move the current index; with signals blocked, the handlers do not
    // take that for a choice. The index is then set from the frame's ComboBoxTendencia field.
    const QSignalBlocker b(ComboBoxTendenciaBox);
    ComboBoxTendenciaBox->clear();
    ComboBoxTendenciaBox->addItems(NomesBandas());
    ComboBoxTendenciaBox->setCurrentIndex(ComboBoxTendencia);
}

// Places the four angle captions at pixel positions worked out from the view's present size, so
// they have to be placed again whenever that size changes.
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

// Copies in one direction only, from the frame's fields to the controls. A handler should change
// the field and then call this, since a value set only on the control is overwritten at the next
// refresh.
void TFrameSinalWidget::AtualizaControles()
{
    if (!m_montado)
        return;
    atualizaConfig();
    BtnMostraNorma->setText(letraNorma());
    StatusPaneNomeArquivoLabel->setText(StatusPaneNomeArquivo);
    StatusPaneTendenciaLabel->setText(StatusPaneTendencia);
    {
        // These buttons are blocked while they are set, so showing the state does not set off the
        // actions tied to them.
        const QSignalBlocker b1(BtnIntegralBotao), b2(BtnFiltraFaixaBotao), b3(BtnAutoEscFreqBotao),
            b4(BtnAutoTempoBotao), b5(BtnVerK0Botao), b6(BtnPolarBotao);
        BtnIntegralBotao->setChecked(BtnIntegral.Down);
        BtnIntegralBotao->setEnabled(BtnIntegral.Enabled);
        BtnFiltraFaixaBotao->setChecked(BtnFiltraFaixa);
        BtnAutoEscFreqBotao->setChecked(BtnAutoEscFreq.Down);
        BtnAutoTempoBotao->setChecked(BtnAutoTempo.Down);
        BtnVerK0Botao->setChecked(BtnVerK0);
        BtnPolarBotao->setChecked(BtnPolar);
    }
    atualizaPolar();
    ButtonSalvarSinalBotao->setEnabled(ButtonSalvarSinal.Enabled);
    BtnCursorFreq->setChecked(MenuCursorFreq);
    BtnCursorTempo->setChecked(CursorTempo);
    mostraBarra(ScrollBarT1Barra, ScrollBarT1);
    mostraBarra(ScrollBarF1Barra, ScrollBarF1);
    aplicaModoMouse();
    atualizaFerramentas();
    AtualizaControlesTendencia();
}

void TFrameSinalWidget::mostraBarra(QScrollBar* barra, const TBarra& b)
{
    const QSignalBlocker bl(barra);
    // The upper limit is never below the lower one: Min 0 with Max -5 gives the range 0 to 0. The
    // range comes before the value because Qt bounds the value to the range in force.
    barra->setRange(b.Min, std::max(b.Min, b.Max));
    barra->setValue(b.Position);
}

// The letter of the kind the kind button's image stands for.
QString TFrameSinalWidget::letraNorma() const
{
    static const char* letras[] = {"E", "A", "V", "X"};
    // Image 37 gives E, 38 gives A, 39 gives V and 40 gives X. The clamp keeps the index inside
    // the table, so 36 also gives E and 45 gives X.
    return QString::fromLatin1(letras[std::clamp(BtnNormaImagem - 37, 0, 3)]);
}

void TFrameSinalWidget::atualizaConfig()
{
    if (!PanelBaseConfig)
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
        // The selection follows the filling, because clear() leaves a combo with no current item.
        ComboBoxFiltroBox->setCurrentIndex(ComboBoxFiltro);
        ComboBoxLinhasBox->setCurrentIndex(ComboBoxLinhas);
        SpinEditMediaBox->setValue(SpinEditMedia);
    }
    // The field is left alone while it has the focus, so a refresh does not wipe out what the user
    // is typing. The text last put there is also kept in m_freqIntegralValida.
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
    BtnNormaBotao->setText(letraNorma());
    BtnNormaBotao->setToolTip(BtnNormaHint);
    StatusPaneTaquiLabel->setText(StatusPaneTaqui);
    StatusPaneTTotalLabel->setText(StatusPaneTTotal);
    StatusPaneStepLabel->setText(StatusPaneStep);
}

void TFrameSinalWidget::aplicaModoMouse()
{
    // The action is set only when it differs, as every refresh through AtualizaControles passes
    // here.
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
    // The Bode table is made on demand, so it has to exist before its view is used below.
    if (BtnBode)
        garanteTabelaBode();
    QTableView* v = BtnBode ? TabBodeView : TabTendenciaView;
    // The selection only shows the user what was copied; the text is taken from the whole model.
    v->selectAll();
    copiaTexto(textoTabela(v->model()));
}

// The logo is on the chart only while f runs, so f must finish its drawing before it returns.
// Afterwards the corner is left empty, whatever it held before.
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

// Draws on any painter, given its resolution and page size, so it does not depend on the print
// dialog. LayoutImpressao turns the view's size into the header area, the chart area and the
// scale.
void TFrameSinalWidget::ImprimeGrafico(TGrafico g, QPainter& painter, double dpi, QSizeF pagina)
{
    ChartWidget* c = Grafico(g);
    if (!c)
        return;
    const TPaginaImpressao l = LayoutImpressao(QSizeF(c->size()), dpi, pagina);
    // Saved and restored around the header, so that its font and pen do not carry over into the
    // chart.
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
        // Cancelling leaves only the lambda, so comLogo still takes the logo off the chart.
        if (dialogo.exec() != QDialog::Accepted)
            return;
        QPainter p;
        if (!p.begin(&printer)) {
            My_Message(tr_("Não foi possível imprimir"));
            return;
        }
        // Page size and resolution are both in the printer's device pixels, as the layout needs
        // them in the same unit.
        ImprimeGrafico(g, p, printer.resolution(), printer.pageRect(QPrinter::DevicePixel).size());
        p.end();
    });
}

void TFrameSinalWidget::ImprimirFreqClick() { imprime(TGrafico::Freq); }
void TFrameSinalWidget::ImprimirTempoClick() { imprime(TGrafico::Tempo); }

bool TFrameSinalWidget::salvaFigura(ChartWidget* c, const QString& escolhido)
{
    const QFileInfo info(escolhido);
    // The file always gets the .jpg ending, whatever was typed. Only the last suffix is replaced:
    // sinal.01.png becomes sinal.01.jpg, and a plain sinal becomes sinal.jpg.
    const QString nome = info.dir().filePath(info.completeBaseName() + QStringLiteral(".jpg"));
    QString erro;
    if (c->saveJpeg(nome, 90, &erro))
        return true;
    My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + nome + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
    return false;
}

// Saves the chart as it stands; the logo is in the picture only when the call is made inside
// comLogo, as the menu handler below does.
bool TFrameSinalWidget::SalvaFiguraEspectro(const QString& escolhido) { return salvaFigura(RChartFreq, escolhido); }

void TFrameSinalWidget::MenuSalvaFiguraEspectroClick()
{
    comLogo(RChartFreq, [this] {
        // Proposes the data folder, or the base folder when there is none; with neither, the bare
        // file name is offered and the dialog decides where to start.
        const QString pasta = Principal().DiretorioDados().isEmpty() ? Principal().DiretorioBase() : Principal().DiretorioDados();
        const QString proposto = pasta.isEmpty() ? NomeFiguraEspectro() : QDir(pasta).filePath(NomeFiguraEspectro());
        const QString nome = QFileDialog::getSaveFileName(this, tr_("Salvar como Figura"), proposto,
                                                          tr_("Figuras") + QStringLiteral(" (*.jpg *.JPG)"));
        if (!nome.isEmpty())
            SalvaFiguraEspectro(nome);
    });
}

} // namespace koru
