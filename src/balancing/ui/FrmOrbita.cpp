// The orbit window's behaviour: the reading, the band, principal line and time window, the
// charts, the notes, the copies, the print and the files.
#include "balancing/ui/FrmOrbita.h"

#include "balancing/Balanceamento.h"
#include "core/Geral.h"
#include "core/Tipos.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"
#include "platform/ui/Traducao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

const QColor CorLinha(0, 0, 160);
const QColor CorCursor1(Qt::red);
const QColor CorCursor2(0, 140, 0);
// Items drawn under a class number can be removed by it alone, so the principal mark and the
// cursor lines are redrawn without replotting the curves.
constexpr int ClasseMarcaPrincipal = 5;
constexpr int ClasseCursorOrbita = 8;
// Labels 1 to 5 belong to CursorOrbita, and the notes, with r from 1 to 5, take 16 to 20; the two
// sets must not meet.
constexpr int SlotNota = 15;     // note r is label SlotNota + r

// Sets a bar's value without running its handler.
void poe(QScrollBar* b, int v)
{
    const QSignalBlocker s(b);
    b->setValue(v);
}

// In the default rounding mode a tie goes to the even number: 2.5 gives 2 and 3.5 gives 4.
int arredonda(double v) { return int(std::nearbyint(v)); }

} // namespace

// The order matters: montaTela makes the widgets that the charts' set-up and the connections use,
// and the model's callbacks are in place before the first sizing and drawing.
TFrmOrbita::TFrmOrbita(IHostOrbita& host, QWidget* parent) : QWidget(parent), m_host(host), m(host)
{
    setObjectName(QStringLiteral("TFrmOrbita"));
    defineTexto(this, "Órbita");
    montaTela();
    configuraGraficos();

    connect(BtnLerOrbita, &QToolButton::clicked, this, [this] { BtnLerOrbitaClick(); });
    connect(BtnStop, &QToolButton::clicked, this, [this] { BtnStopClick(); });
    connect(ToolButtonCPM, &QToolButton::toggled, this, [this] { ToolButtonCPMClick(); });
    connect(ToolButton1n, &QToolButton::clicked, this, [this] { ToolButton1nClick(); });
    connect(ToolButton2n, &QToolButton::clicked, this, [this] { ToolButton2nClick(); });
    // A new filter width is applied at once when a harmonic preset is down; otherwise it waits for
    // the next preset.
    connect(SpinEditBandaFiltro, &QSpinBox::valueChanged, this, [this] {
        if (ToolButton1n->isChecked())
            ToolButton1nClick();
        else if (ToolButton2n->isChecked())
            ToolButton2nClick();
    });
    connect(EditRPM, &QLineEdit::textChanged, this, [this] { EditRPMChange(); });
    connect(ButtonNorma, &QToolButton::clicked, this, [this] { ButtonNormaClick(); });
    connect(CheckBoxAcel, &QCheckBox::toggled, this, [this] { CheckBoxAcelClick(); });
    connect(CheckBoxGanhoAuto, &QCheckBox::toggled, this, [this] { CheckBoxGanhoAutoClick(); });
    // The activated signal comes from the user's choice alone, so gains written by mostraConfig do
    // not go back to the hardware as commands.
    for (QComboBox* g : ComboBoxGanho)
        connect(g, &QComboBox::activated, this, [this] { EnviaGanhos(); });
    // During a reading the buffers must keep their size, so the new choice is not applied here
    // until the reading is over.
    connect(ComboBoxLinhas, &QComboBox::currentIndexChanged, this, [this] {
        if (!m.Lendo())
            DimensionaBarras();
    });
    connect(ToolButtonGrade, &QToolButton::toggled, this, [this] { AplicaGrade(); });
    connect(ToolButtonAbreArquivoOrbita, &QToolButton::clicked, this, [this] { ToolButtonAbreArquivoOrbitaClick(); });
    connect(ToolButtonsalvarSinal, &QToolButton::clicked, this, [this] { ToolButtonsalvarSinalClick(); });
    connect(ButtonSalvaNotas, &QToolButton::clicked, this, [this] { ToolButtonsalvarSinalClick(); });
    connect(ToolButtonCopiar, &QToolButton::clicked, this, [this] { copiaFigura(); });
    connect(BtnMostraK0, &QToolButton::toggled, this, [this] {
        ToolButtonCPMClick();
        CursorOrbita();
    });
    connect(BtnAutoRange, &QToolButton::clicked, this, [this] { BtnAutoRangeClick(); });
    connect(BtnSobeEscala, &QToolButton::clicked, this, [this] { BtnSobeEscalaClick(); });
    connect(BtnDesceEscala, &QToolButton::clicked, this, [this] { BtnDesceEscalaClick(); });
    // RespondeImpressao, when set, answers in place of the print dialog, so printing can run
    // without a user.
    connect(BtnPrint, &QToolButton::clicked, this, [this] {
        QPrinter printer(QPrinter::HighResolution);
        const bool ok = RespondeImpressao ? RespondeImpressao(printer)
                                          : QPrintDialog(&printer, this).exec() == QDialog::Accepted;
        if (ok)
            Imprime(printer);
    });
    // Zooming and panning set a range by hand, so they release the automatic scale; otherwise the
    // next PlotaOrbita would replace that range. Dragging the cross-hairs leaves the scale alone.
    auto modo = [this](QToolButton* b, ChartMouseAction a, bool soltaAuto) {
        connect(b, &QToolButton::clicked, this, [this, a, soltaAuto] {
            if (soltaAuto)
                BtnAutoRange->setChecked(false);
            // Releasing this button runs its toggled handler, which sets the cross-hair action and
            // the arrow cursor. The mode's own action must therefore be set after it.
            BitBtnMoverNotas->setChecked(false);
            RChartOrbita->setMouseAction(a);
            RChartOrbita->setCursor(Qt::ArrowCursor);
        });
    };
    modo(BtnCursor, ChartMouseAction::DragCrossHair, false);
    modo(BtnZoon, ChartMouseAction::ZoomDrag, true);
    modo(BtnJanela, ChartMouseAction::ZoomWindow, true);
    modo(BtnPan, ChartMouseAction::Pan, true);
    connect(BitBtnMoverNotas, &QToolButton::toggled, this, [this](bool on) {
        RChartOrbita->setMouseAction(on ? ChartMouseAction::DragLabel : ChartMouseAction::DragCrossHair);
        RChartOrbita->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // setChecked does not emit clicked, so the mode handler of BtnCursor does not run and undo
        // the label dragging just set.
        if (on)
            BtnCursor->setChecked(true);
    });
    connect(BtnRealocaNotas, &QToolButton::clicked, this, [this] { BtnRealocaNotasClick(); });
    // Slot 17 is note 2 and goes to m_notas[1]. Slots 1 to 5, the cursor's labels, give a negative
    // r and are left out. Storing the place keeps the note there when mostraNota runs again.
    connect(RChartOrbita, &ChartWidget::labelMoved, this, [this](int slot) {
        const int r = slot - SlotNota;
        if (r < 1 || r > 5)
            return;
        const QPointF p = RChartOrbita->model().label(slot).pixelPos;
        m_notas[size_t(r - 1)].X = arredonda(p.x());
        m_notas[size_t(r - 1)].Y = arredonda(p.y());
    });
    connect(StringGridNotas, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { notaMudou(i->row()); });

    for (QScrollBar* b : {ScrollBarIniF, ScrollBarBandaF})
        connect(b, &QScrollBar::valueChanged, this, [this] { ScrollBarIniFChange(); });
    for (QScrollBar* b : {ScrollBarIniT, ScrollBarFaixaT})
        connect(b, &QScrollBar::valueChanged, this, [this] { ScrollBarIniTChange(); });
    connect(ScrollBarPrincipal, &QScrollBar::valueChanged, this, [this] { ScrollBarPrincipalChange(); });
    for (int c = 0; c < 2; ++c) {
        connect(RChartF[size_t(c)], &ChartWidget::crossHairMoved, this, [this, c](int i) { RChartFCrossHairMove(c, i); });
        connect(RchartT[size_t(c)], &ChartWidget::crossHairMoved, this, [this, c](int i) { RChartTCrossHairMove(c, i); });
    }
    connect(RChartOrbita, &ChartWidget::crossHairMoved, this, [this] { CursorOrbita(); });

    // New data drops the marks that came from a file, so the refresh detects them again from the
    // filtered signals. The settings are shown before Atualiza, which reads the selectors.
    m.Depois = [this](const TConfigOrbita& c) {
        m_marcasDoArquivo = false;
        mostraConfig(c);
        Atualiza();
    };
    // A change of gain alone updates the selectors and redraws nothing.
    m.Ganhos = [this](const TConfigOrbita& c) { mostraConfig(c); };
    m.Repete = [this] { return BtnRepete->isChecked(); };

    m_norma = 1;
    // The model is sized first, because the bars take their limits from its number of points.
    m.Dimensiona(DimensionaOrbita(ComboBoxFiltro->currentIndex(), ComboBoxLinhas->currentIndex(), m_host.VersaoHardware()));
    DimensionaBarras();
    // Both widths start at their maximum, with the starts at the beginning, so the whole spectrum
    // and the whole time record are in use.
    poe(ScrollBarBandaF, ScrollBarBandaF->maximum());
    poe(ScrollBarFaixaT, ScrollBarFaixaT->maximum());
    for (int r = 1; r <= 5; ++r)
        mostraNota(r);
    // The handlers run once by hand, since no signal has come yet to match the widgets to their
    // starting values.
    CheckBoxGanhoAutoClick();
    EditRPMChange();
    Traduz();
    resize(1200, 760);
    // Before any reading the cursors stand apart, their labels clear of each other.
    afastaCursores();
    CursorOrbita();
}

TFrmOrbita::~TFrmOrbita() = default;

// On the spectra, cross-hairs 1 and 2 bound the filter band and 3 is the principal line; on the
// time charts, 1 and 2 bound the window. The handlers rely on these numbers.
void TFrmOrbita::configuraGraficos()
{
    auto cruz = [](ChartWidget* g, int i, CrossHairMode modo, const QColor& cor) {
        g->model().setCrossHairMode(i, modo);
        g->model().setCrossHairPen(i, ChartPen{cor, 1.0f, Qt::SolidLine});
    };
    cruz(RChartOrbita, 1, CrossHairMode::Both, CorCursor1);
    cruz(RChartOrbita, 2, CrossHairMode::Both, CorCursor2);
    RChartOrbita->model().setRange({-10, 10, -10, 10});
    RChartOrbita->model().setDataColor(CorLinha);
    for (int c = 0; c < 2; ++c) {
        ChartWidget* f = RChartF[size_t(c)];
        cruz(f, 1, CrossHairMode::Vertical, CorCursor2);
        cruz(f, 2, CrossHairMode::Vertical, CorCursor2);
        cruz(f, 3, CrossHairMode::Vertical, CorCursor1);
        f->model().setRange({0, 10, 0, 10});
        f->model().setDataColor(CorLinha);
        ChartWidget* t = RchartT[size_t(c)];
        cruz(t, 1, CrossHairMode::Vertical, CorCursor2);
        cruz(t, 2, CrossHairMode::Vertical, CorCursor2);
        t->model().setRange({0, 10, -10, 10});
        t->model().setDataColor(CorLinha);
        t->model().setXTitle(QStringLiteral("ms"));
        for (ChartWidget* g : {f, t})
            g->model().setMargins({58, 8, 12, 34});
    }
    for (ChartWidget* g : {RChartOrbita, RChartF[0], RChartF[1], RchartT[0], RchartT[1]})
        g->model().setNumberFormatter([](double v, int d) {
            // A value that would round to zero is made exactly zero, so the axis does not show a
            // negative zero. With two decimals the limit is 0.005, and -0.003 becomes 0.
            if (std::fabs(v) < 0.5 * std::pow(10.0, -d))
                v = 0;
            return FloatToStrFixed(v, d);
        });
}

// ---- Set-up ------------------------------------------------------------------------------------

int TFrmOrbita::par() const
{
    for (int i = 0; i < 4; ++i)
        if (RadioGroupCanais[size_t(i)]->isChecked())
            return i;
    return 0;
}

// Gathers the settings of the next reading from the widgets. A selector with no choice counts as
// index 0, so the indices are not negative.
TConfigOrbita TFrmOrbita::config() const
{
    TConfigOrbita c;
    c.IndexFreq = std::max(ComboBoxFiltro->currentIndex(), 0);
    c.IndexPontos = std::max(ComboBoxLinhas->currentIndex(), 0);
    c.Par = par();
    for (int k = 0; k < 2; ++k) {
        c.Ganho[size_t(k)] = std::max(ComboBoxGanho[size_t(k)]->currentIndex(), 0);
        c.Sensi[size_t(k)] = IOSensi[size_t(k)]->text();
        c.Nome[size_t(k)] = EditNomeSensor[size_t(k)]->text().trimmed();
    }
    c.Acel = CheckBoxAcel->isChecked();
    c.ICP = CheckBoxICP->isChecked();
    c.GanhoAuto = CheckBoxGanhoAuto->isChecked();
    c.K0 = ButtonK0->isChecked();
    c.Norma = m_norma;
    double pa = 0;
    // A text that is not a number gives a high-pass frequency of 0.
    c.PassaAlta = LeReal(NumFreqIntegral->text(), pa) ? float(pa) : 0.0f;
    return c;
}

// Blocking the lines selector keeps this from running DimensionaBarras halfway through; whoever
// calls it decides whether to redraw.
void TFrmOrbita::mostraConfig(const TConfigOrbita& c)
{
    const QSignalBlocker b1(ComboBoxLinhas);
    ComboBoxLinhas->setCurrentIndex(c.IndexPontos);
    for (int k = 0; k < 2; ++k) {
        const QSignalBlocker b(ComboBoxGanho[size_t(k)]);
        ComboBoxGanho[size_t(k)]->setCurrentIndex(c.Ganho[size_t(k)]);
    }
}

bool TFrmOrbita::kcpm() const { return ToolButtonCPM->isChecked(); }

float TFrmOrbita::freq(int linha) const { return FrequenciaLinha(linha, df(), kcpm()); }

// The unit follows m.Norma, which goes with the data held, and not m_norma, which is the choice
// sent with the next reading. Pressing the norm button therefore does not relabel curves already
// drawn.
QString TFrmOrbita::unidade() const
{
    switch (m.Norma) {
    case 1: return QStringLiteral("m/s2");
    case 2: return QStringLiteral("mm/s");
    default: return EditUnidade->text();
    }
}

// mostraValores takes its unit from the spectrum's vertical title, so this must run before the
// values are written.
void TFrmOrbita::DefineNorma()
{
    const QString u = unidade();
    for (int c = 0; c < 2; ++c) {
        RChartF[size_t(c)]->model().setYTitle(u);
        RchartT[size_t(c)]->model().setYTitle(u);
    }
    RChartOrbita->model().setXTitle(EditNomeSensor[0]->text() + QStringLiteral(" (") + u + QLatin1Char(')'));
    RChartOrbita->model().setYTitle(EditNomeSensor[1]->text() + QStringLiteral(" (") + u + QLatin1Char(')'));
}

void TFrmOrbita::ButtonNormaClick()
{
    // An accelerometer switches between norm 1 and norm 2; any other sensor stays at 3.
    if (CheckBoxAcel->isChecked())
        m_norma = m_norma == 1 ? 2 : 1;
    else
        m_norma = 3;
    Traduz();
}

void TFrmOrbita::CheckBoxAcelClick()
{
    const bool acel = CheckBoxAcel->isChecked();
    EditUnidade->setReadOnly(acel);
    CheckBoxICP->setVisible(acel);
    // An accelerometer has its unit fixed at g, so the field is locked. Coming from norm 3 it
    // starts at 1, while a norm of 2 is kept.
    if (acel) {
        EditUnidade->setText(QStringLiteral("g"));
        if (m_norma == 3)
            m_norma = 1;
    } else {
        // The ICP box is hidden for other sensors, so it is also cleared; a hidden tick would
        // still go out through config().
        CheckBoxICP->setChecked(false);
        m_norma = 3;
    }
    Traduz();
}

void TFrmOrbita::CheckBoxGanhoAutoClick()
{
    for (QComboBox* g : ComboBoxGanho)
        g->setEnabled(!CheckBoxGanhoAuto->isChecked());
}

void TFrmOrbita::EnviaGanhos()
{
    // A gain chosen by hand goes to the selected pair's inputs at once.
    if (m_host.MaquinaVirtual() || m.Lendo())
        return;
    // The first input of a pair is twice its index plus 1: pair 0 starts at input 1 and pair 3 at
    // input 7.
    const auto cmd = ComandosGanhoOrbita(2 * par() + 1, config().Ganho);
    for (const QByteArray& c : cmd) {
        m_host.EnviaComando(c);
        // The pause follows each command, the last one too, before anything else is sent.
        m_host.Espera(IHostOrbita::Pausa::GanhoManual);
    }
}

void TFrmOrbita::EditRPMChange()
{
    double rpm = 0;
    // The harmonic presets need a speed to work from, so they are hidden for an empty, unreadable
    // or non-positive value.
    const bool gira = LeReal(EditRPM->text(), rpm) && rpm > 0;
    ToolButton1n->setVisible(gira);
    ToolButton2n->setVisible(gira);
}

// Sets the band without running the handlers, so the caller must run ScrollBarIniFChange
// afterwards. The start goes first, then the limit of the width, then the width; in another order
// the bar could cut the width to the old limit. With a maximum of 799 and a start of 700, the
// width can reach 99.
void TFrmOrbita::defineBanda(int inicio, int largura)
{
    poe(ScrollBarIniF, inicio);
    {
        const QSignalBlocker s(ScrollBarBandaF);
        ScrollBarBandaF->setMaximum(std::max(ScrollBarIniF->maximum() - ScrollBarIniF->value(), 0));
    }
    poe(ScrollBarBandaF, largura);
}

// The band around the harmonic comes from the typed speed, the line spacing and the width in the
// spin box.
void TFrmOrbita::preset(int harmonico)
{
    double rpm = 0;
    LeReal(EditRPM->text(), rpm);
    const TBanda b = BandaHarmonico(harmonico, float(rpm), df(), SpinEditBandaFiltro->value());
    defineBanda(b.Inicio, b.Largura);
    ScrollBarIniFChange();
}

void TFrmOrbita::ToolButton1nClick() { preset(1); }
void TFrmOrbita::ToolButton2nClick() { preset(2); }

// Goes the other way from the presets: the principal line gives the speed. Writing the text runs
// EditRPMChange, which shows or hides the preset buttons.
void TFrmOrbita::MenuDefineRPMClick() { EditRPM->setText(FormataValor(RPMDaLinha(ScrollBarPrincipal->value(), df()))); }

void TFrmOrbita::DimensionaBarras()
{
    // The buffers follow the lines selector between readings.
    if (!m.Lendo()) {
        const TDimensaoOrbita d =
            DimensionaOrbita(ComboBoxFiltro->currentIndex(), ComboBoxLinhas->currentIndex(), m_host.VersaoHardware());
        // The model is sized again only when the points or the frequency range differ, so an
        // ordinary refresh leaves its buffers alone.
        if (d.NP != m.Dim.NP || d.IndexFreq != m.Dim.IndexFreq)
            m.Dimensiona(d);
    }
    // The bars hold indices, so 800 points end at 799, and a model with no points leaves 0.
    const int maximo = std::max(m.Dim.NP - 1, 0);
    for (QScrollBar* b : {ScrollBarIniF, ScrollBarBandaF, ScrollBarPrincipal, ScrollBarIniT, ScrollBarFaixaT}) {
        // Five limits change one after the other; with the signals on, a value cut by the first
        // would redraw while the others still had old limits.
        const QSignalBlocker s(b);
        b->setMaximum(maximo);
    }
}

// ---- Reading -----------------------------------------------------------------------------------

void TFrmOrbita::BtnLerOrbitaClick()
{
    if (m.Lendo()) {
        // The click lifted the button of a reading still in progress, so it goes down again.
        BtnLerOrbita->setChecked(true);
        return;
    }
    BtnLerOrbita->setChecked(true);
    TConfigOrbita c = config();
    // The folder of the reading's files takes the names only when they make a safe folder.
    const QString aviso = VerificaLeituraOrbita(c);
    // With a warning the folder step is skipped and m_diretorio keeps its earlier value; the
    // settings still go on to m.Le.
    if (aviso.isEmpty()) {
        int ruim = 0;
        const TDimensaoOrbita d = DimensionaOrbita(c.IndexFreq, c.IndexPontos, m_host.VersaoHardware());
        // The selectors' texts are taken at the indices DimensionaOrbita returned, so the folder
        // is named after the dimensions worked out for this reading.
        const QString pasta = PastaOrbita(m_host.DiretorioDados(), m_host.DiretorioBase(), c.Nome,
                                          ComboBoxFiltro->itemText(d.IndexFreq), ComboBoxLinhas->itemText(d.IndexPontos),
                                          &ruim);
        if (pasta.isEmpty()) {
            // Two names that are fine each may together be longer than a folder name can be.
            const QString longo = motivoNomeLongo(c.Nome[0] + QLatin1Char(' ') + c.Nome[1]);
            // A reason about length comes first; otherwise the message names the channel, and a
            // channel number left at 0 is shown as 1.
            My_Message(longo.isEmpty()
                           ? tr_("Nome inválido para o Canal") + QLatin1Char(' ') + QString::number(std::max(ruim, 1))
                           : tr_("Nome inválido") + QLatin1Char('\n') + longo);
            BtnLerOrbita->setChecked(false);
            return;
        }
        m_diretorio = pasta;
    }
    const bool leu = m.Le(c);
    // The names, the file name and the title change only after a successful reading, so a stopped
    // or failed one leaves them with the data still on screen.
    if (leu) {
        m_marcasDoArquivo = false;
        m_nomePonto = c.Nome[0] + QLatin1Char(' ') + c.Nome[1];
        m_nomeArquivo = NomeArquivoDaData(m.Data) + QStringLiteral(".Orbita");
        setWindowTitle(m_nomePonto + QLatin1Char(' ') + ComboBoxFiltro->currentText() + QLatin1Char(' ') +
                       ComboBoxLinhas->currentText());
    }
    BtnLerOrbita->setChecked(false);
}

void TFrmOrbita::BtnStopClick()
{
    // Repetition is released even when this window has no reading under way, so a later reading
    // does not start over by itself.
    BtnRepete->setChecked(false);
    // Only its own reading: a pass of the channel windows is not this window's to end.
    if (!m.Lendo())
        return;
    m_host.SetParado(true);
    m_host.LeituraHabilitada(true);
}

// While this window reads, its button stays enabled even when the host asks for it to be disabled.
void TFrmOrbita::HabilitaLeitura(bool ativo) { BtnLerOrbita->setEnabled(ativo || m.Lendo()); }

// ---- Refresh -----------------------------------------------------------------------------------

void TFrmOrbita::Atualiza()
{
    DimensionaBarras();
    // With the optical sensor the measured speed replaces the typed one, which also updates the
    // presets, and the marks are turned on.
    if (ButtonK0->isChecked()) {
        EditRPM->setText(FormataValor(m.Rotacao));
        BtnMostraK0->setChecked(true);
    }
    for (int c = 0; c < 2; ++c) {
        PaneNome[size_t(c)]->setText(EditNomeSensor[size_t(c)]->text());
        // Only one word fits the pane, so an overload hides a low signal on the same channel.
        PaneOver[size_t(c)]->setText(m.Over[size_t(c)] ? QStringLiteral("OVER")
                                     : m.Under[size_t(c)] ? QStringLiteral("UNDER")
                                                          : QString());
    }
    DefineNorma();
    ToolButtonCPMClick();
}

// Does more than change the unit: it is the full redraw, and Atualiza and the marks button use it
// too. The spectrum comes first because plotting it clears the chart's items, and
// ScrollBarPrincipalChange then puts the diamond back.
void TFrmOrbita::ToolButtonCPMClick()
{
    ToolButtonCPM->setText(UnidadeFrequencia(kcpm()));
    for (ChartWidget* f : RChartF)
        f->model().setXTitle(UnidadeFrequencia(kcpm()));
    PlotaEspectro();
    ScrollBarIniFChange();
    ScrollBarPrincipalChange();
}

// The band is the head of a chain: it filters both channels, PlotaTempo draws the result, and
// ScrollBarIniTChange goes on to the marks, the orbit and the values.
void TFrmOrbita::ScrollBarIniFChange()
{
    const int inicio = ScrollBarIniF->value();
    {
        const QSignalBlocker s(ScrollBarBandaF);
        // Lowering the maximum also cuts the width, so the width is read afterwards. With a
        // maximum of 799, a start of 700 and a width of 200, it becomes 99.
        ScrollBarBandaF->setMaximum(std::max(ScrollBarIniF->maximum() - inicio, 0));
    }
    const int largura = ScrollBarBandaF->value();
    for (ChartWidget* f : RChartF) {
        f->model().setCrossHairPos(1, {freq(inicio), 0});
        f->model().setCrossHairPos(2, {freq(inicio + largura), 0});
    }
    PaneBanda->setText(TextoBanda(inicio, largura, df(), kcpm()));
    // Both channels pass through the same band, so the two axes of the orbit hold the same
    // frequencies.
    for (int c = 0; c < 2; ++c)
        FiltraOrbita(m.Canal[size_t(c)], m.Filtrado[size_t(c)], df(), inicio, largura);
    PlotaTempo();
    ScrollBarIniTChange();
}

void TFrmOrbita::ScrollBarIniTChange()
{
    const float taqu = m.Canal[0].Taqu;
    // With no sampling interval there is no time axis to place the window on, so the orbit and the
    // values stay as they are.
    if (taqu == 0.0f)
        return;
    const int inicio = ScrollBarIniT->value();
    {
        const QSignalBlocker s(ScrollBarFaixaT);
        // As with the band, the window must end inside the record, and the length is read after it
        // has been cut.
        ScrollBarFaixaT->setMaximum(std::max(ScrollBarIniT->maximum() - inicio, 0));
    }
    const int comprimento = ScrollBarFaixaT->value();
    for (ChartWidget* t : RchartT) {
        // An index times the sampling interval gives milliseconds: at 0.5 ms, a start of 100 and a
        // length of 200 put the lines at 50 and 150 ms.
        t->model().setCrossHairPos(1, {double(inicio) * taqu, 0});
        t->model().setCrossHairPos(2, {double(inicio + comprimento) * taqu, 0});
    }
    for (QLabel* p : PaneFase)
        p->setText(QStringLiteral("-"));
    // Without the optical sensor the marks come from the filtered signals, unless they were read
    // from a file.
    if (!ButtonK0->isChecked() && !m_marcasDoArquivo)
        m.Tabela_K0 = DetectaK0(m.Filtrado[0], m.Filtrado[1]);
    // The table of marks must be settled before this, since each channel's figures for the window
    // are worked out from it.
    for (TFiltrado& f : m.Filtrado)
        MarcasJanela(m.Tabela_K0, inicio, comprimento, f);
    PlotaOrbita();
    CursorOrbita();
    mostraValores();
}

void TFrmOrbita::mostraValores()
{
    // The unit comes from the title DefineNorma wrote, so figures and charts cannot show different
    // units.
    const QString u = RChartF[0]->model().yAxis().title;
    for (int c = 0; c < 2; ++c) {
        const TFiltrado& f = m.Filtrado[size_t(c)];
        PaneFase[size_t(c)]->setText(tr_("Fase") + QStringLiteral("= ") + QString::number(arredonda(f.FaseSinal)) + QStringLiteral("°"));
        PanePP[size_t(c)]->setText(FormataValor(f.PP) + QLatin1Char(' ') + u + QStringLiteral(" PP"));
        PaneRMS[size_t(c)]->setText(FormataValor(f.RMS) + QLatin1Char(' ') + u + QStringLiteral(" RMS"));
    }
}

void TFrmOrbita::ScrollBarPrincipalChange()
{
    const int p = ScrollBarPrincipal->value();
    const float x = freq(p);
    for (int c = 0; c < 2; ++c) {
        ChartModel& g = RChartF[size_t(c)]->model();
        // Takes out the old diamond by its class and leaves the spectrum's own curve in place.
        g.removeClass(ClasseMarcaPrincipal);
        g.setCrossHairPos(3, {x, 0});
        const std::vector<float>& a = m.Canal[size_t(c)].AmpF;
        // Before a reading, or with a shorter spectrum, the line may have no amplitude; the
        // cross-hair still moves but no diamond is drawn.
        if (size_t(p) < a.size()) {
            // The class and colour are the chart's defaults for whatever is drawn next, so both
            // are put back after the marker.
            const int antes = g.defaultClass();
            const QColor cor = g.dataColor();
            g.setDefaultClass(ClasseMarcaPrincipal);
            g.setDataColor(CorCursor1);
            g.addMarker(x, a[size_t(p)], MarkerShape::Diamond, 9);
            g.setDataColor(cor);
            g.setDefaultClass(antes);
        }
    }
    PanePrincipal->setText(FormataValor(x) + QLatin1Char(' ') + UnidadeFrequencia(kcpm()));
    PaneFaseRelativa->setText(TextoFaseRelativa(FaseRelativa(m.Canal[0], m.Canal[1], p)));
    PaneAmpRelativa->setText(TextoAmplitudeRelativa(AmplitudeRelativa(m.Canal[0], m.Canal[1], p)));
}

// A drag on one spectrum moves the same three cross-hairs on the other, then becomes bar values,
// which remain the source for filtering and drawing.
void TFrmOrbita::RChartFCrossHairMove(int grafico, int)
{
    const ChartModel& de = RChartF[size_t(grafico)]->model();
    ChartModel& para = RChartF[size_t(1 - grafico)]->model();
    for (int i = 1; i <= 3; ++i)
        para.setCrossHairPos(i, de.crossHair(i).pos);
    const double f1 = freq(1);
    // With no line spacing a position cannot be turned into a line number, and dividing by it
    // would fail.
    if (!(f1 > 0))
        return;
    const double x1 = de.crossHair(1).pos.x(), x2 = de.crossHair(2).pos.x(), x3 = de.crossHair(3).pos.x();
    defineBanda(arredonda(x1 / f1), arredonda((x2 - x1) / f1));
    poe(ScrollBarPrincipal, arredonda(x3 / f1));
    // poe and defineBanda kept the bars silent, so the handlers run here once the bars are set.
    // They also put the cross-hairs back exactly on whole lines.
    ScrollBarIniFChange();
    ScrollBarPrincipalChange();
    // With the focus on the bar, the arrow keys move the principal line step by step after the
    // drag.
    ScrollBarPrincipal->setFocus();
}

void TFrmOrbita::RChartTCrossHairMove(int grafico, int cruz)
{
    const float taqu = m.Canal[0].Taqu;
    if (taqu == 0.0f)
        return;
    const ChartModel& g = RchartT[size_t(grafico)]->model();
    // Both positions are copied before the bars change. Lowering the length's maximum below is not
    // silent: if it cuts the value, ScrollBarIniTChange runs and moves these cross-hairs.
    const double x1 = g.crossHair(1).pos.x(), x2 = g.crossHair(2).pos.x();
    // Only cross-hair 1 carries the start of the window; moving the other one changes the length
    // alone.
    if (cruz == 1)
        poe(ScrollBarIniT, arredonda(x1 / taqu + 0.5));
    ScrollBarFaixaT->setMaximum(std::max(ScrollBarIniT->maximum() - ScrollBarIniT->value(), 0));
    poe(ScrollBarFaixaT, arredonda((x2 - x1) / taqu + 0.5));
    ScrollBarIniTChange();
}

// ---- Drawing -----------------------------------------------------------------------------------

void TFrmOrbita::PlotaEspectro()
{
    for (int c = 0; c < 2; ++c) {
        ChartWidget* g = RChartF[size_t(c)];
        g->beginUpdate();
        g->model().clearItems();
        // The series starts at frequency 0 with a step of one line, so the point's index is its
        // line number, as the bars expect.
        g->model().addSeries(std::span<const float>(m.Canal[size_t(c)].AmpF), 0.0, freq(1));
        g->model().autoRange(5);
        g->endUpdate();
    }
}

void TFrmOrbita::PlotaTempo()
{
    const int np = m.Dim.NP;
    const float taqu = m.Canal[0].Taqu;
    // 1.5 % of the record is left undrawn at each end: of 2000 points, 30 go from each side and
    // 1940 remain. The series starts at the time of the first point kept, so the axis still counts
    // from the start of the record.
    const int corte = arredonda(0.015 * np);
    for (int c = 0; c < 2; ++c) {
        ChartWidget* g = RchartT[size_t(c)];
        const std::vector<float>& s = m.Filtrado[size_t(c)].Sinal;
        g->beginUpdate();
        g->model().clearItems();
        // Needs at least two points to draw, and a filtered signal of the expected length, or the
        // slice would run past its end. Otherwise the chart is left cleared.
        if (np - 2 * corte > 1 && s.size() == size_t(np)) {
            g->model().addSeries(std::span<const float>(s).subspan(size_t(corte), size_t(np - 2 * corte)),
                                 double(corte) * taqu, taqu);
            if (BtnMostraK0->isChecked()) {
                const QColor cor = g->model().dataColor();
                g->model().setDataColor(CorCursor1);
                // Marking starts at entry 1 of the table, as in PlotaOrbita. Each index is checked
                // against the record, since the table may come from a file.
                for (size_t k = 1; k < m.Tabela_K0.size(); ++k)
                    if (const int i = m.Tabela_K0[k]; i >= 0 && i < np)
                        g->model().addMarker(double(i) * taqu, s[size_t(i)], MarkerShape::TriangleUp, 7);
                g->model().setDataColor(cor);
            }
            g->model().autoRange(5);
        }
        g->endUpdate();
    }
}

void TFrmOrbita::PlotaOrbita()
{
    const float taqu = m.Canal[0].Taqu;
    const int inicio = ScrollBarIniT->value(), comprimento = ScrollBarFaixaT->value();
    PaneTempo->setText(FormataValor(float(comprimento) * taqu) + QStringLiteral(" ms"));
    ChartWidget* g = RChartOrbita;
    ChartModel& o = g->model();
    g->beginUpdate();
    o.clearItems();
    const std::vector<float>&a = m.Filtrado[0].Sinal, &b = m.Filtrado[1].Sinal;
    // The end is included, and is cut to the last sample of the shorter signal. A start of 100 and
    // a length of 50 with 120 samples end at 119, which makes 20 points; with empty signals the
    // end is -1 and nothing is drawn.
    const int fim = std::min<int>(inicio + comprimento, int(std::min(a.size(), b.size())) - 1);
    const bool k0 = BtnMostraK0->isChecked();
    std::vector<char> marca;
    if (k0) {
        // One flag per sample lets the loop below test for a mark without searching the table at
        // each point.
        marca.assign(a.size(), 0);
        for (int i : m.Tabela_K0)
            if (i >= 0 && size_t(i) < marca.size())
                marca[size_t(i)] = 1;
    }
    if (fim > inicio) {
        if (!k0) {
            o.addXY(std::span<const float>(a).subspan(size_t(inicio), size_t(fim - inicio + 1)),
                    std::span<const float>(b).subspan(size_t(inicio), size_t(fim - inicio + 1)));
        } else {
            o.moveTo(a[size_t(inicio)], b[size_t(inicio)]);
            for (int i = inicio + 1; i <= fim; ++i) {
                // At a mark the pen moves without drawing, leaving a gap just before it; the
                // square drawn later sits at the end of that gap.
                if (marca[size_t(i)])
                    o.moveTo(a[size_t(i)], b[size_t(i)]);
                else
                    o.lineTo(a[size_t(i)], b[size_t(i)]);
            }
            const QColor cor = o.dataColor();
            o.setDataColor(CorCursor1);
            for (size_t k = 1; k < m.Tabela_K0.size(); ++k)
                if (const int i = m.Tabela_K0[k]; i >= inicio && i <= fim)
                    o.addMarker(a[size_t(i)], b[size_t(i)], MarkerShape::FilledSquare, 7);
            o.setDataColor(cor);
        }
    }
    if (BtnAutoRange->isChecked()) {
        o.autoRange(20);
        // The scale index is taken from the range fitted to the data, before isometrica widens one
        // of the axes.
        IndiceEscalaOrbita();
        isometrica();
    }
    // Cross-hairs on one spot or off the chart go apart inside the range of a drawn orbit.
    const auto extensao = o.dataExtent();
    // With nothing drawn, or a trace with no width, the cross-hairs are left where they are.
    if (extensao && extensao->xMax > extensao->xMin)
        afastaCursores();
    g->endUpdate();
}

// Leaves the cross-hairs alone when they are on different spots and both strictly inside the
// range; a place on the border counts as outside. Otherwise they go to 30 % and 70 % of each axis:
// from -10 to 10, that is (-4, -4) and (4, 4).
void TFrmOrbita::afastaCursores()
{
    ChartModel& o = RChartOrbita->model();
    const ChartRange& r = o.range();
    auto dentro = [&](QPointF p) { return p.x() > r.xMin && p.x() < r.xMax && p.y() > r.yMin && p.y() < r.yMax; };
    if (o.crossHair(1).pos != o.crossHair(2).pos && dentro(o.crossHair(1).pos) && dentro(o.crossHair(2).pos))
        return;
    o.setCrossHairPos(1, {r.xMin + 0.3 * (r.xMax - r.xMin), r.yMin + 0.3 * (r.yMax - r.yMin)});
    o.setCrossHairPos(2, {r.xMin + 0.7 * (r.xMax - r.xMin), r.yMin + 0.7 * (r.yMax - r.yMin)});
}

void TFrmOrbita::AplicaGrade()
{
    for (ChartWidget* g : {RChartOrbita, RChartF[0], RChartF[1], RchartT[0], RchartT[1]})
        g->model().setGrid(ToolButtonGrade->isChecked());
}

// Draws the measurement between the two cross-hairs: a rectangle with its diagonal, the
// coordinates of each, and the distances. It runs on each move and after each orbit, so it first
// takes out its own earlier lines; the labels are replaced slot by slot.
void TFrmOrbita::CursorOrbita()
{
    ChartModel& o = RChartOrbita->model();
    const QPointF p1 = o.crossHair(1).pos, p2 = o.crossHair(2).pos;
    const double x1 = p1.x(), y1 = p1.y(), x2 = p2.x(), y2 = p2.y();
    RChartOrbita->beginUpdate();
    o.removeClass(ClasseCursorOrbita);
    auto rotulo = [&](int slot, QPointF onde, const QString& texto, bool caixa, const QColor& cor, ChartAlign alinha) {
        ChartLabel l;
        l.caption = texto;
        l.style = caixa ? LabelStyle::Boxed : LabelStyle::Simple;
        // The labels hang on data coordinates, so they follow the cross-hairs when the range
        // changes, unlike the notes, which keep a pixel position.
        l.attachedToData = true;
        l.dataPos = onde;
        l.align = alinha;
        l.transparent = !caixa;
        l.textColor = cor;
        l.frameColor = cor;
        l.font.pixelSize = 16;
        o.setLabel(slot, l);
    };
    // The coordinate labels swap sides when cross-hair 2 passes to the left of 1.
    const bool direita = x2 >= x1;
    const ChartAlign a1 = direita ? ChartAlign::Right : ChartAlign::Left;
    const ChartAlign a2 = direita ? ChartAlign::Left : ChartAlign::Right;
    auto par = [](double x, double y) {
        return QStringLiteral(" ") + FormataValor(float(x)) + QStringLiteral(" \n ") + FormataValor(float(y)) + QStringLiteral(" ");
    };
    rotulo(1, p1, par(x1, y1), false, Qt::black, a1);
    rotulo(2, p2, par(x2, y2), false, Qt::black, a2);
    // For cross-hairs at (1, 1) and (4, 5) the boxes read 3 across, 4 up and 5 on the diagonal,
    // each placed at the middle of the line it measures.
    rotulo(3, {(x1 + x2) / 2, y1}, FormataValor(float(std::fabs(x1 - x2))), true, CorCursor1, a2);
    rotulo(4, {x2, (y1 + y2) / 2}, FormataValor(float(std::fabs(y1 - y2))), true, CorCursor2, a2);
    rotulo(5, {(x1 + x2) / 2, (y1 + y2) / 2}, FormataValor(float(std::hypot(x1 - x2, y1 - y2))), true, CorCursor2,
           ChartAlign::Center);
    const int antes = o.defaultClass();
    const QColor cor = o.dataColor();
    // Everything drawn from here to the restoring of the class belongs to the cursor, so the next
    // call can remove it without touching the orbit.
    o.setDefaultClass(ClasseCursorOrbita);
    o.setDataColor(CorCursor2);
    o.addLine(x1, y1, x2, y2);
    o.setDataColor(CorCursor1);
    o.addLine(x1, y1, x2, y1);
    o.addLine(x2, y2, x1, y2);
    o.setDataColor(CorCursor2);
    o.addLine(x2, y2, x2, y1);
    o.addLine(x1, y1, x1, y2);
    o.setDataColor(cor);
    o.setDefaultClass(antes);
    RChartOrbita->endUpdate();
}

void TFrmOrbita::escalaOrbita(int indice)
{
    m_escala = indice;
    // Scale indices count from 1, so index 1 reads the table's first entry; a number outside the
    // table uses the nearest end.
    const double v = TabelaEscala[size_t(std::clamp(indice, 1, NumeroEscalas) - 1)];
    RChartOrbita->model().setRange({-v, v, -v, v});
    isometrica();
}

void TFrmOrbita::BtnSobeEscalaClick()
{
    // The automatic scale must be off, or the next PlotaOrbita would fit the range again and lose
    // the step just chosen.
    BtnAutoRange->setChecked(false);
    escalaOrbita(SobeEscala(m_escala));
}

void TFrmOrbita::BtnDesceEscalaClick()
{
    BtnAutoRange->setChecked(false);
    escalaOrbita(DesceEscala(m_escala));
}

void TFrmOrbita::isometrica()
{
    // The orbit keeps its shape: one unit takes as many pixels across as up.
    ChartModel& o = RChartOrbita->model();
    const QRectF area = RChartOrbita->plotRect();
    ChartRange r = o.range();
    const double sx = r.xMax - r.xMin, sy = r.yMax - r.yMin;
    // A chart not yet laid out, or a range with no extent, gives no ratio to work with, so the
    // range stays.
    if (!(area.width() > 0 && area.height() > 0 && sx > 0 && sy > 0))
        return;
    // The larger of the two ratios wins, so the range can only grow, around the same centre. For
    // 400 by 200 pixels and 20 units each way the ratios are 0.05 and 0.1; at 0.1 the width
    // becomes 40 units and the height stays 20.
    const double porPixel = std::max(sx / area.width(), sy / area.height());
    const double cx = (r.xMax + r.xMin) / 2, cy = (r.yMax + r.yMin) / 2;
    r.xMin = cx - porPixel * area.width() / 2;
    r.xMax = cx + porPixel * area.width() / 2;
    r.yMin = cy - porPixel * area.height() / 2;
    r.yMax = cy + porPixel * area.height() / 2;
    o.setRange(r);
}

void TFrmOrbita::IndiceEscalaOrbita()
{
    const ChartRange& r = RChartOrbita->model().range();
    // The namespace is needed because the method has the same name as the free function and would
    // hide it. The current index goes in along with the larger upper limit.
    m_escala = koru::IndiceEscalaOrbita(float(std::max(r.xMax, r.yMax)), m_escala);
}

void TFrmOrbita::BtnAutoRangeClick()
{
    // The click may have lifted the button; pressing it means fit now and keep fitting, so it goes
    // down again.
    BtnAutoRange->setChecked(true);
    RChartOrbita->model().autoRange(20);
    IndiceEscalaOrbita();
    isometrica();
}

// ---- Notes -------------------------------------------------------------------------------------

void TFrmOrbita::mostraNota(int r)
{
    const TNotaOrbita& n = m_notas[size_t(r - 1)];
    // Starts from the label already in the slot, so that properties not set here, such as its
    // font, are kept.
    ChartLabel l = RChartOrbita->model().label(SlotNota + r);
    l.caption = n.Texto;
    l.style = n.Show ? LabelStyle::Boxed : LabelStyle::Off;
    l.attachedToData = false;
    l.pixelPos = QPointF(n.X, n.Y);
    l.align = ChartAlign::Left;
    l.transparent = false;
    RChartOrbita->model().setLabel(SlotNota + r, l);
    // Writing to the table would otherwise report a change, and notaMudou would call back into
    // this method.
    const QSignalBlocker s(StringGridNotas);
    StringGridNotas->item(r - 1, 0)->setCheckState(n.Show ? Qt::Checked : Qt::Unchecked);
    StringGridNotas->item(r - 1, 1)->setText(n.Texto);
}

void TFrmOrbita::notaMudou(int linha)
{
    // Rows count from 0 and notes from 1: row 0 is note 1, in m_notas[0] and slot 16.
    if (linha < 0 || linha >= 5)
        return;
    TNotaOrbita& n = m_notas[size_t(linha)];
    n.Texto = StringGridNotas->item(linha, 1)->text();
    n.Show = StringGridNotas->item(linha, 0)->checkState() == Qt::Checked;
    mostraNota(linha + 1);
    // A note shown comes inside the chart.
    if (n.Show && isVisible())
        BtnRealocaNotasClick();
}

// A note outside the plot area is set 10 pixels inside the side it passed: with the area starting
// at 60, an X of 0 becomes 70. Notes already inside keep their place, and hidden ones are treated
// the same way. The test looks at the note's anchor, not at the size of its text.
void TFrmOrbita::BtnRealocaNotasClick()
{
    const QRectF area = RChartOrbita->plotRect();
    for (int r = 1; r <= 5; ++r) {
        TNotaOrbita& n = m_notas[size_t(r - 1)];
        if (n.X < area.left())
            n.X = arredonda(area.left() + 10);
        if (n.X > area.right())
            n.X = arredonda(area.right() - 10);
        if (n.Y < area.top())
            n.Y = arredonda(area.top() + 10);
        if (n.Y > area.bottom())
            n.Y = arredonda(area.bottom() - 10);
        mostraNota(r);
    }
}

// ---- Language and closing ------------------------------------------------------------------------

void TFrmOrbita::Traduz()
{
    retraduz(this);
    PainelLateral->setTabText(0, tr_("Configurações"));
    PainelLateral->setTabText(1, tr_("Notas"));
    PainelLateral->setTabText(2, tr_("Sensores"));
    // The panel is at least 250 pixels wide and grows when a language has longer texts.
    PainelLateral->setFixedWidth(std::max(250, PainelLateral->minimumSizeHint().width()));
    StringGridNotas->setHorizontalHeaderLabels({tr_("Show"), tr_("Notas")});
    ButtonNorma->setText(m_norma == 1 ? tr_("Aceleração") : m_norma == 2 ? tr_("Velocidade") : QString());
    ButtonNorma->setToolTip(m_norma == 3 ? tr_("O Sensor não é um acelerômetro") : QString());
    // Until a reading has given the window a name, the title keeps its translated default.
    if (!m_nomePonto.isEmpty())
        setWindowTitle(m_nomePonto + QLatin1Char(' ') + ComboBoxFiltro->currentText() + QLatin1Char(' ') +
                       ComboBoxLinhas->currentText());
    DefineNorma();
    // The panes hold sentences put together from translated words, which retraduz cannot redo, so
    // their handlers write them again.
    ScrollBarIniFChange();
    ScrollBarPrincipalChange();
}

void TFrmOrbita::FormClose() { BtnStopClick(); }

void TFrmOrbita::closeEvent(QCloseEvent* e)
{
    // Hidden, never destroyed: in the window area its frame goes with it.
    e->ignore();
    // A hidden window must not go on reading or repeating.
    BtnStopClick();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->hide();
    else
        hide();
    // As the window is not destroyed, this signal is what tells the rest of the program that it
    // was closed.
    emit Fechou();
}

} // namespace koru
