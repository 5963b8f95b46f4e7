/*
 * Shows a frameless window with a picture of a machine, where the user sets defect levels, phase
 * and speed, places two sensors and strikes with a hammer. The handlers write each choice straight
 * into Simula, and the controls are refreshed from it when another defect is selected or the
 * levels are loaded or zeroed. Simula also calls back a host while it acquires; this window owns
 * the hosts, swaps them in setLink and withdraws them when it is destroyed. Mouse events of the
 * sensors and the hammer arrive through eventFilter, while those on the window itself drag it. The
 * widgets have to be built before their texts are set, and the defect list filled before a defect
 * is selected.
 */
#include "channel/ui/FrmSimula.h"

#include "channel/SimulaLink.h"
#include "core/Geral.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QBitmap>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSlider>
#include <QSoundEffect>
#include <QSpinBox>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

// Fixed size of the window; the controls are placed by coordinates, not by a layout, so a change
// here means moving them too.
constexpr int Largura = 480;
constexpr int AlturaFigura = 190;
constexpr int Altura = 290;
constexpr int LadoPainel = 25;
// A sensor dropped beside the measuring points goes to the nearest free one this close.
constexpr int AlcanceSoltura = 25;
// The hammer moves with its left edge within 10..450 and its top within 10..150.
constexpr int MarteloMinX = 10, MarteloMaxX = 450, MarteloMinY = 10, MarteloMaxY = 150;
// A hammer dragged past the right or bottom limit comes back to these values, 20 pixels inside;
// past the left or top it stops at the limit itself.
constexpr int MarteloVoltaX = 430, MarteloVoltaY = 130;

// Top-left corners of the measuring points on the picture, by position code 1..7.
constexpr std::array<QPoint, NumeroPosicoes> PosicaoPainel = {
    QPoint(0, 0),     QPoint(50, 42),  QPoint(50, 96),   QPoint(140, 96),
    QPoint(173, 70),  QPoint(140, 42), QPoint(236, 72),  QPoint(366, 96)};

// Where each defect of the list acts on the machine (none for "Global").
constexpr std::array<QPoint, defeito::Numero> MarcaDefeito = {
    QPoint(33, 110),  QPoint(165, 110), QPoint(33, 110),  QPoint(106, 61),
    QPoint(61, 155),  QPoint(207, 110), QPoint(165, 110), QPoint(240, 110),
    QPoint(314, 110), QPoint(406, 108), QPoint(-1, -1)};

// Spans y 150 to 288. The rows of controls start lower, at 196, and the picture is painted after
// the plate, so it covers the upper part where they overlap.
const QRect PlacaControles(1, 150, Largura - 2, Altura - 151);

// Without a link, each step of the acquisition time pauses here with the messages processed.
class PausaLocal : public SimulaHost {
public:
    // Runs in the thread of the interface. Processing the messages keeps the windows alive, but it
    // also means that handlers, this window's among them, can run in the middle of an acquisition.
    void passoAquisicao() override
    {
        QThread::msleep(1);
        QCoreApplication::processEvents();
    }
};

// The button gets no text here; Traduz sets it, so that a new language can replace it.
QToolButton* botao(QWidget* pai, const QRect& r, bool marcavel = false)
{
    auto* b = new QToolButton(pai);
    b->setGeometry(r);
    b->setCheckable(marcavel);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

TFrmSimula::TFrmSimula(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      m_hostLocal(std::make_unique<PausaLocal>()),
      m_pastaSons(QCoreApplication::applicationDirPath())
{
    // Simula gets a plain pointer; m_hostLocal keeps the object alive as long as the window.
    Simula.setHost(m_hostLocal.get());
    m_maquina = QPixmap(QStringLiteral(":/simulador/maquina.png"));
    m_martelo = QPixmap(QStringLiteral(":/simulador/martelo.png"));
    m_marteloBatendo = QPixmap(QStringLiteral(":/simulador/martelo_batendo.png"));
    setFixedSize(Largura, Altura);
    setAttribute(Qt::WA_TranslucentBackground);
    // The order matters: Traduz writes on the widgets that montaTela makes and fills the defect
    // list. It leaves nothing selected the first time, so the first defect is chosen after it.
    montaTela();
    Traduz();
    ComboBoxDefeitos->setCurrentIndex(0);
    ComboBoxDefeitosChange();

    // The window's outline follows the picture and the control plate below it.
    QPainterPath placa;
    placa.addRoundedRect(PlacaControles, 18, 18);
    QRegion regiao(placa.toFillPolygon().toPolygon());
    if (!m_maquina.isNull())
        regiao += QRegion(QBitmap::fromImage(m_maquina.toImage().createAlphaMask()));
    // Clicks outside the outline go to whatever lies behind the window. Without the picture the
    // outline is the plate alone.
    setMask(regiao);
}

// The hosts are destroyed with the members, after this body, so Simula has to let go of them here.
TFrmSimula::~TFrmSimula() { Simula.setHost(nullptr); }

void TFrmSimula::setLink(LinkColetor* link, LinkHost* host)
{
    // Both are needed; if either is null the window goes back to the local pause.
    if (link && host) {
        m_hostLink = std::make_unique<SimulaNoLink>(*link, *host);
        Simula.setHost(m_hostLink.get());
    } else {
        // Simula is switched to the local host before the link's host is destroyed, so that it
        // does not hold a dangling pointer.
        Simula.setHost(m_hostLocal.get());
        m_hostLink.reset();
    }
}

// Creates the widgets at fixed places, without texts, and connects them at the end. The measuring
// panels come before the sensors, because SoltaSensor goes through them.
void TFrmSimula::montaTela()
{
    panelOrigemSensor = new QFrame(this);
    panelOrigemSensor->setGeometry(12, 12, 56, 40);
    panelOrigemSensor->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    // Position codes index Paineis directly. Entry 0 gets no panel, so the loops over the points
    // start at 1.
    for (int c = 1; c < NumeroPosicoes; ++c) {
        auto* p = new QFrame(this);
        p->setGeometry(QRect(PosicaoPainel[size_t(c)], QSize(LadoPainel, LadoPainel)));
        Paineis[size_t(c)] = p;
    }
    mostraAlvos(false);

    for (int s = 1; s <= 2; ++s) {
        auto* l = new QLabel(panelOrigemSensor);
        l->setCursor(Qt::OpenHandCursor);
        l->installEventFilter(this);
        Sensores[size_t(s - 1)] = l;
        // The label must already be in Sensores, where SoltaSensor looks it up to give it its
        // picture, size and parent.
        SoltaSensor(s, PosicaoOrigem);
    }

    LabelPas = new QLabel(this);
    LabelPas->setGeometry(356, 34, 56, 18);
    LabelPas->setStyleSheet(QStringLiteral("font-weight: bold; color: #5a1a14;"));

    Martelo = new QLabel(this);
    Martelo->setPixmap(m_martelo);
    // Without the picture the label would have no size to grab, so it takes 60 by 54.
    Martelo->setGeometry(QRect(QPoint(140, 12), m_martelo.isNull() ? QSize(60, 54) : m_martelo.size()));
    Martelo->setCursor(Qt::OpenHandCursor);
    Martelo->installEventFilter(this);
    Martelo->hide();

    // Controls, on the plate below the picture.
    const int y1 = AlturaFigura + 6, y2 = y1 + 30, y3 = y2 + 30, h = 24;
    // The three rows start at y 196, 226 and 256, each 24 high, so the last one ends at 280 in a
    // window of 290.
    ComboBoxDefeitos = new QComboBox(this);
    ComboBoxDefeitos->setGeometry(10, y1, 172, h);
    TrackBarNivel = new QSlider(Qt::Horizontal, this);
    TrackBarNivel->setGeometry(188, y1, 148, h);
    TrackBarNivel->setRange(0, 100);
    TrackBarNivel->setTickInterval(10);
    TrackBarNivel->setTickPosition(QSlider::TicksBelow);
    LabelPorCento = new QLabel(this);
    LabelPorCento->setGeometry(340, y1, 40, h);
    LabelFase = new QLabel(this);
    LabelFase->setGeometry(380, y1, 44, h);
    LabelFase->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NumIOFase = new QLineEdit(this);
    NumIOFase->setGeometry(426, y1, 46, h);
    NumIOFase->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{0,4}([.,]\\d{0,4})?")), NumIOFase));

    SpinEditRPM = new QSpinBox(this);
    SpinEditRPM->setGeometry(10, y2, 110, h);
    // The range comes before the value: a new spin box stops at 99, and a speed of 1800 set first
    // would be cut to that.
    SpinEditRPM->setRange(0, RotacaoMaxima);
    SpinEditRPM->setValue(Simula.RPM);
    SpinEditRPM->setSuffix(QStringLiteral(" RPM"));
    spdbtnLiga = botao(this, QRect(126, y2, 110, h), true);
    BtnZeraTodos = botao(this, QRect(242, y2, 110, h));

    BtnAbrir = botao(this, QRect(10, y3, 98, h));
    BtnSalvar = botao(this, QRect(112, y3, 104, h));
    BtnTransparente = botao(this, QRect(220, y3, 86, h), true);
    // The close indicator, 170 pixels from the right and 30 from the bottom.
    LabelFechar = new QLabel(QStringLiteral("X"), this);
    // At (310, 260), in the gap between the buttons that end at 306 and start at 376. It relies on
    // the window having its fixed size already.
    LabelFechar->setGeometry(width() - 170, height() - 30, 16, 16);
    LabelFechar->setAlignment(Qt::AlignCenter);
    LabelFechar->setCursor(Qt::PointingHandCursor);
    LabelFechar->setStyleSheet(QStringLiteral("font-weight: bold; color: #8c2c22;"));
    LabelFechar->installEventFilter(this);
    BtnFecha = botao(this, QRect(376, y3, 96, h));

    // Connected after the initial values are set, so that building the controls does not write
    // back into Simula.
    connect(ComboBoxDefeitos, &QComboBox::currentIndexChanged, this, [this] { ComboBoxDefeitosChange(); });
    connect(TrackBarNivel, &QSlider::valueChanged, this, [this] { TrackBarNivelChange(); });
    // textEdited reports typing alone. Selecting a defect also sets this text, and that must not
    // write the formatted phase back over the stored one.
    connect(NumIOFase, &QLineEdit::textEdited, this, [this] { NumIOFaseChange(); });
    connect(SpinEditRPM, &QSpinBox::valueChanged, this, [this] { SpinEditRPMChange(); });
    connect(spdbtnLiga, &QToolButton::clicked, this, [this] { spdbtnLigaClick(); });
    connect(BtnZeraTodos, &QToolButton::clicked, this, [this] { BtnZeraTodosClick(); });
    connect(BtnAbrir, &QToolButton::clicked, this, [this] { BtnAbrirClick(); });
    connect(BtnSalvar, &QToolButton::clicked, this, [this] { BtnSalvarClick(); });
    connect(BtnTransparente, &QToolButton::clicked, this, [this] { BtnTransparenteClick(); });
    connect(BtnFecha, &QToolButton::clicked, this, [this] { BtnFechaClick(); });
}

// Can run again for another language: it replaces the texts and keeps the selected defect.
void TFrmSimula::Traduz()
{
    setWindowTitle(tr_("Simulador"));
    const int selecionado = ComboBoxDefeitos->currentIndex();
    {
        // Clearing and refilling moves the current index, and each move would otherwise run
        // ComboBoxDefeitosChange on a list still half filled.
        const QSignalBlocker bloqueio(ComboBoxDefeitos);
        ComboBoxDefeitos->clear();
        for (const char* nome : NomesDefeitos)
            ComboBoxDefeitos->addItem(tr_(nome));
        // On the first call the list was empty, so this puts back -1, no selection, although
        // adding the first item had selected it.
        ComboBoxDefeitos->setCurrentIndex(selecionado);
    }
    LabelFase->setText(tr_("Fase:"));
    SpinEditRPM->setToolTip(tr_("Rotação do motor"));
    spdbtnLiga->setText(tr_("Desligar"));
    spdbtnLiga->setToolTip(tr_("Desligar máquina"));
    BtnZeraTodos->setText(tr_("Zera Todos"));
    BtnAbrir->setText(tr_("Abrir Níveis"));
    BtnSalvar->setText(tr_("Salvar Níveis"));
    BtnTransparente->setText(tr_("Transparente"));
    BtnFecha->setText(tr_("Fecha"));
    LabelFechar->setToolTip(tr_("Fechar KORU?"));
    LabelPas->setText(tr_("8 Pás"));
    for (int s = 0; s < 2; ++s)
        Sensores[size_t(s)]->setToolTip(tr_("Sensor") + QLatin1Char(' ') + QString::number(s + 1));
    Martelo->setToolTip(tr_("Dois cliques para bater"));
}

void TFrmSimula::mostraSimulador()
{
    // A tool window of the main window: above it and its channel windows, under the dialogs
    // and message boxes that open after it (never above the whole desktop's). A place kept from
    // another screen's size is brought inside this one's work area.
    if (const QScreen* tela = parentWidget() ? parentWidget()->screen() : screen()) {
        const QRect area = tela->availableGeometry();
        // On a work area 1920 wide starting at 0, the left edge may go up to 1440, so a stored x
        // of 2500 becomes 1440. The inner max keeps the upper limit from falling below the lower
        // one when the area is smaller than the window, which std::clamp does not allow.
        move(std::clamp(x(), area.left(), std::max(area.left(), area.right() + 1 - width())),
             std::clamp(y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    }
    show();
    raise();
    activateWindow();
}

void TFrmSimula::escondeSimulador() { hide(); }

// ---- Levels, phase, speed and switches -------------------------------------------------------

void TFrmSimula::ComboBoxDefeitosChange()
{
    // Brings the controls in line with the selected defect as Simula holds it. Loading and zeroing
    // the levels call it too, since they change Simula behind the controls.
    const int i = ComboBoxDefeitos->currentIndex();
    if (i < 0 || i >= defeito::Numero)
        return;
    // The two unbalances have a phase each, FaseLO and FaseLA; for the other defects the field is
    // hidden.
    const bool desbalanceamento = i == defeito::DesbalMLO || i == defeito::DesbalMLA;
    LabelFase->setVisible(desbalanceamento);
    NumIOFase->setVisible(desbalanceamento);
    if (desbalanceamento)
        NumIOFase->setText(FormataValor(i == defeito::DesbalMLO ? Simula.FaseLO : Simula.FaseLA));
    // If the value changes, TrackBarNivelChange runs and stores it again. That hits the right
    // defect, because the list already has the new index.
    TrackBarNivel->setValue(Simula.Niveis[size_t(i)]);
    // Set here as well, because the slider stays silent when its value does not change: at the
    // start, with a level of 0, the label would remain empty.
    LabelPorCento->setText(QString::number(Simula.Niveis[size_t(i)]) + QLatin1Char('%'));
    m_marcaDefeito = MarcaDefeito[size_t(i)];
    update();
}

void TFrmSimula::TrackBarNivelChange()
{
    const int i = ComboBoxDefeitos->currentIndex();
    if (i < 0 || i >= defeito::Numero)
        return;
    // The slider runs from 0 to 100, which fits the byte.
    Simula.Niveis[size_t(i)] = uint8_t(TrackBarNivel->value());
    LabelPorCento->setText(QString::number(TrackBarNivel->value()) + QLatin1Char('%'));
}

void TFrmSimula::NumIOFaseChange()
{
    float fase = 0;  // also while a number is being typed ("-", ",")
    TryStrParaSingle(NumIOFase->text().trimmed(), fase);
    // The typed value goes to the phase of the selected unbalance; with another defect selected it
    // is dropped.
    const int i = ComboBoxDefeitos->currentIndex();
    if (i == defeito::DesbalMLO)
        Simula.FaseLO = fase;
    else if (i == defeito::DesbalMLA)
        Simula.FaseLA = fase;
}

void TFrmSimula::SpinEditRPMChange() { Simula.RPM = SpinEditRPM->value(); }

void TFrmSimula::BtnZeraTodosClick()
{
    Simula.ZeraTodos();
    // Without this the slider and its percentage would still show the level from before.
    ComboBoxDefeitosChange();
}

void TFrmSimula::spdbtnLigaClick()
{
    // Down: the machine is off and the hammer is at hand.
    Simula.Desligada = spdbtnLiga->isChecked();
    Martelo->setVisible(Simula.Desligada);
    if (Simula.Desligada)
        Martelo->raise();
}

// Pressed, the window is about 39% opaque (100 of 255); released, it is solid again.
void TFrmSimula::BtnTransparenteClick() { setWindowOpacity(BtnTransparente->isChecked() ? 100.0 / 255.0 : 1.0); }

void TFrmSimula::BtnFechaClick()
{
    // Unlike escondeSimulador, closing by the user also announces it through Fechou.
    hide();
    emit Fechou();
}

void TFrmSimula::BtnAbrirClick()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, tr_("Abrir Níveis"), m_diretorioBase,
                                                         tr_("Arquivos simulador") + QStringLiteral(" (*.Defcfg)"));
    // Cancelling the dialog gives an empty name, and the levels stay as they are.
    if (!arquivo.isEmpty())
        AbreNiveis(arquivo);
}

void TFrmSimula::BtnSalvarClick()
{
    QString arquivo = QFileDialog::getSaveFileName(this, tr_("Salvar Níveis"), m_diretorioBase,
                                                   tr_("Arquivos simulador") + QStringLiteral(" (*.Defcfg)"));
    if (arquivo.isEmpty())
        return;
    // "a" becomes "a.Defcfg" and "a.txt" becomes "a.txt.Defcfg", while "a.DEFCFG" is kept, since
    // case is ignored.
    if (!arquivo.endsWith(QStringLiteral(".Defcfg"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".Defcfg");
    SalvaNiveis(arquivo);
}

// On failure the user sees the message that Simula gives, the controls are not refreshed and the
// caller gets false.
bool TFrmSimula::AbreNiveis(const QString& arquivo)
{
    QString erro;
    if (!Simula.AbreNiveis(arquivo, &erro)) {
        My_Message(erro);
        return false;
    }
    // The selected defect shows its new level at once.
    ComboBoxDefeitosChange();
    return true;
}

bool TFrmSimula::SalvaNiveis(const QString& arquivo)
{
    QString erro;
    if (!Simula.SalvaNiveis(arquivo, &erro)) {
        My_Message(erro);
        return false;
    }
    return true;
}

// ---- Sensors ---------------------------------------------------------------------------------

QPixmap TFrmSimula::imagemSensor(int sensor, int posicao) const
{
    // Sensor 2 gives SENSOR2.png, or SENSOR2_90.png at the axial position.
    return QPixmap(QStringLiteral(":/simulador/SENSOR%1%2.png")
                       .arg(sensor)
                       .arg(posicao == PosicaoAxial ? QStringLiteral("_90") : QString()));
}

void TFrmSimula::mostraAlvos(bool destaque)
{
    // Targets while a sensor is dragged: opaque with a raised border; transparent otherwise. The
    // colour is the panel's palette, not a style sheet: clearing a style sheet gives the panel
    // back the background filling it had when the sheet was set, and the targets stayed painted.
    QPalette cor;
    cor.setColor(QPalette::Window, QColor(0xff, 0xf4, 0xb0));
    for (int c = 1; c < NumeroPosicoes; ++c) {
        QFrame* p = Paineis[size_t(c)];
        p->setFrameStyle(destaque ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
        p->setLineWidth(2);
        p->setPalette(destaque ? cor : QPalette());
        // The palette's colour shows only with this filling on; switched off, the picture of the
        // machine is seen through the panel.
        p->setAutoFillBackground(destaque);
        p->update();
    }
    update();
}

// Returns a position code, or -1 when the drop is out of reach. A drop right on a point returns
// that point even if it is taken: SoltaSensor then refuses and the sensor goes back, rather than
// jumping to a neighbour.
int TFrmSimula::AlvoDaSoltura(int sensor, QPoint ponto) const
{
    for (int c = 1; c < NumeroPosicoes; ++c)
        if (Paineis[size_t(c)]->geometry().contains(ponto))
            return c;
    if (panelOrigemSensor->geometry().contains(ponto))
        return PosicaoOrigem;
    // Beside the points: the nearest free one within reach.
    int alvo = -1;
    // One more than the reach, because the comparison below is strict: 25 is accepted and 26 is
    // not.
    int melhor = AlcanceSoltura + 1;
    for (int c = 1; c < NumeroPosicoes; ++c) {
        if (!Simula.PodeColocarSensor(sensor, c))
            continue;
        const QRect r = Paineis[size_t(c)]->geometry();
        // Distance to the nearest side, zero when the drop is level with the panel. For a drop at
        // (80, 74), the panel at (50, 42) ends at x 74 and y 66, so dx is 6, dy is 8 and the
        // distance is 10.
        const int dx = std::max({r.left() - ponto.x(), 0, ponto.x() - r.right()});
        const int dy = std::max({r.top() - ponto.y(), 0, ponto.y() - r.bottom()});
        // Rounded up, so that 25.2 counts as 26 and stays out of reach. At equal distances the
        // lower code wins.
        const int d = int(std::ceil(std::hypot(dx, dy)));
        if (d < melhor) {
            melhor = d;
            alvo = c;
        }
    }
    return alvo;
}

// Puts the label and Simula in the same position, so that they agree. The checks come first: when
// it returns false nothing has changed, and the caller has to put a dragged label back itself.
bool TFrmSimula::SoltaSensor(int sensor, int posicao)
{
    if (sensor < 1 || sensor > 2 || posicao < 0 || posicao >= NumeroPosicoes)
        return false;
    if (!Simula.PodeColocarSensor(sensor, posicao))
        return false;
    QLabel* l = Sensores[size_t(sensor - 1)];
    const QPixmap imagem = imagemSensor(sensor, posicao);
    l->setPixmap(imagem);
    l->resize(imagem.size());
    if (posicao == PosicaoOrigem) {
        l->setParent(panelOrigemSensor);
        // Side by side in the origin panel: sensor 1 at x 5, sensor 2 one picture's width further
        // right.
        l->move(imagem.width() * (sensor - 1) + 5, 8);
    } else {
        l->setParent(Paineis[size_t(posicao)]);
        l->move(0, 0);
    }
    // Qt hides a widget when its parent changes, so it has to be shown again.
    l->show();
    Simula.ColocaSensor(sensor, posicao);
    mostraAlvos(false);
    return true;
}

// Follows one drag from press to release. Simula keeps the old position during the drag and learns
// the new one on the drop.
void TFrmSimula::arrastaSensor(int sensor, QEvent* evento)
{
    auto* me = static_cast<QMouseEvent*>(evento);
    QLabel* l = Sensores[size_t(sensor - 1)];
    // Taken from the screen position, because the label changes parent and moves during the drag,
    // which makes its own coordinates useless as a reference.
    const QPoint ponto = mapFromGlobal(me->globalPosition().toPoint());
    switch (evento->type()) {
    case QEvent::MouseButtonPress: {
        if (me->button() != Qt::LeftButton)
            return;
        // The drag starts at once: the sensor floats over the picture, the points show.
        m_sensorArrastado = sensor;
        // Where the sensor was gripped. Held at (5, 5) with the pointer at (100, 80), it is drawn
        // at (95, 75) and does not jump to the pointer.
        m_pegaSensor = me->position().toPoint();
        // Worked out before the parent changes, since the new parent would place the label at its
        // own corner.
        const QPoint topo = l->mapTo(this, QPoint(0, 0));
        l->setParent(this);
        l->move(topo);
        l->show();
        l->raise();
        l->grabMouse();  // taken out of its panel, it keeps the mouse until released
        mostraAlvos(true);
        break;
    }
    case QEvent::MouseMove:
        if (m_sensorArrastado == sensor)
            l->move(ponto - m_pegaSensor);
        break;
    case QEvent::MouseButtonRelease: {
        // A release without a drag of this sensor, such as after a right click, must not drop it
        // anywhere.
        if (m_sensorArrastado != sensor)
            return;
        m_sensorArrastado = 0;
        l->releaseMouse();
        const int alvo = AlvoDaSoltura(sensor, ponto);
        // Dropped elsewhere, or refused: back where it was.
        if (alvo < 0 || !SoltaSensor(sensor, alvo)) {
            // Read before the next line overwrites it.
            const int antes = Simula.PosSensor[size_t(sensor - 1)];
            // The sensor gives up its old place in Simula first, so that SoltaSensor, which asks
            // whether the place can be taken, starts from the origin when it puts the sensor back.
            Simula.ColocaSensor(sensor, PosicaoOrigem);
            SoltaSensor(sensor, antes);
        }
        break;
    }
    default:
        break;
    }
}

// ---- Hammer ----------------------------------------------------------------------------------

void TFrmSimula::MoveMartelo(QPoint p)
{
    // Leaving the picture ends the drag and puts the hammer back inside.
    if (p.x() < MarteloMinX || p.x() > MarteloMaxX || p.y() < MarteloMinY || p.y() > MarteloMaxY) {
        // Further moves are ignored until the next press. For example (470, 80) ends at (430, 80),
        // and (3, 155) at (10, 130).
        m_arrastandoMartelo = false;
        if (p.x() < MarteloMinX)
            p.setX(MarteloMinX);
        else if (p.x() > MarteloMaxX)
            p.setX(MarteloVoltaX);
        if (p.y() < MarteloMinY)
            p.setY(MarteloMinY);
        else if (p.y() > MarteloMaxY)
            p.setY(MarteloVoltaY);
    }
    Martelo->move(p);
}

void TFrmSimula::arrastaMartelo(QEvent* evento)
{
    auto* me = static_cast<QMouseEvent*>(evento);
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
        if (me->button() == Qt::LeftButton) {
            m_arrastandoMartelo = true;
            m_pegaMartelo = me->position().toPoint();
            Martelo->raise();
        }
        break;
    case QEvent::MouseMove:
        // The grip is subtracted so that the hammer stays under the pointer as it was taken.
        // MoveMartelo may end the drag by itself.
        if (m_arrastandoMartelo)
            MoveMartelo(mapFromGlobal(me->globalPosition().toPoint()) - m_pegaMartelo);
        break;
    case QEvent::MouseButtonRelease:
        m_arrastandoMartelo = false;
        break;
    case QEvent::MouseButtonDblClick:
        // The first press of the double click began a drag. It has to end before the blow, whose
        // pauses process messages, or a mouse movement would carry the hammer along.
        m_arrastandoMartelo = false;
        MarteloDblClick();
        break;
    default:
        break;
    }
}

void TFrmSimula::MarteloDblClick()
{
    // The hammer is visible while the machine is switched off; at other times a blow does nothing.
    if (!Martelo->isVisible())
        return;
    // Set before the first pause, so that whatever runs during the pauses already finds the blow.
    Simula.Pancada = true;
    Martelo->setPixmap(m_marteloBatendo);
    Martelo->repaint();
    espera(100);
    // The sound of the part struck, by where the hammer is; a missing file stays silent.
    UltimoSom = SomDaPancada(Martelo->x());
    const QString arquivo = QDir(m_pastaSons).filePath(UltimoSom);
    // UltimoSom holds the name of the sound even when there is no such file; this tells whether it
    // was found and started.
    UltimoSomTocado = QFileInfo::exists(arquivo);
    if (UltimoSomTocado) {
        // Made at the first blow and kept as a member, because play returns at once and the effect
        // must live on while it sounds.
        if (!m_som)
            m_som = new QSoundEffect(this);
        m_som->setSource(QUrl::fromLocalFile(arquivo));
        m_som->play();
    }
    Martelo->setPixmap(m_martelo);
    treme();
}

// Shakes the window for about 200 ms: 51 steps with a pause of 4 ms after each.
void TFrmSimula::treme()
{
    const QPoint origem = pos();
    QPoint desvio;
    for (int k = 0; k < 51; ++k) {
        // The upper bound is excluded, so each axis moves by -1, 0 or 1. The steps add up, which
        // lets the window wander off, and the final move puts it back exactly.
        desvio += QPoint(QRandomGenerator::global()->bounded(-1, 2), QRandomGenerator::global()->bounded(-1, 2));
        move(origem + desvio);
        espera(4);
    }
    move(origem);
}

// Waits without freezing the interface. Other handlers run meanwhile, so a caller cannot assume
// that the state is the same afterwards.
void TFrmSimula::espera(int ms)
{
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

// ---- Events ----------------------------------------------------------------------------------

bool TFrmSimula::eventFilter(QObject* objeto, QEvent* evento)
{
    const QEvent::Type t = evento->type();
    const bool mouse = t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease
                       || t == QEvent::MouseButtonDblClick;
    // The labels' other events, painting among them, take their normal course.
    if (!mouse)
        return QWidget::eventFilter(objeto, evento);
    for (int s = 1; s <= 2; ++s) {
        if (objeto == Sensores[size_t(s - 1)]) {
            arrastaSensor(s, evento);
            // Stops the event here. Passed on, the label would ignore it and it would reach the
            // window, which would start dragging itself together with the sensor.
            return true;
        }
    }
    if (objeto == Martelo) {
        arrastaMartelo(evento);
        return true;
    }
    if (objeto == LabelFechar && t == QEvent::MouseButtonRelease) {
        BtnFechaClick();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void TFrmSimula::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, PlacaControles.top(), 0, PlacaControles.bottom());
    fundo.setColorAt(0, QColor(0xd5, 0xdf, 0xe9));
    fundo.setColorAt(1, QColor(0xa9, 0xb8, 0xc7));
    p.setPen(QPen(QColor(0x1c, 0x21, 0x28), 2));
    p.setBrush(fundo);
    p.drawRoundedRect(QRectF(PlacaControles).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    // Painted over the plate and under the mark; the child widgets then appear on top of it all.
    p.drawPixmap(0, 0, m_maquina);
    // Where the selected defect acts.
    if (m_marcaDefeito.x() >= 0) {
        p.setPen(QPen(QColor(220, 20, 20), 2.5));
        p.setBrush(QColor(255, 40, 40, 70));
        // A translucent circle 20 pixels wide, centred on the point, so that the machine part
        // stays visible through it.
        p.drawEllipse(QPointF(m_marcaDefeito), 10, 10);
    }
}

// The window has no title bar, so a press on it, where no control takes the event, begins to move
// it.
void TFrmSimula::mousePressEvent(QMouseEvent* evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    m_arrastandoJanela = true;
    // The pointer's offset from the window's corner; mouseMoveEvent subtracts it to find the new
    // corner.
    m_pegaJanela = evento->globalPosition().toPoint() - frameGeometry().topLeft();
}

void TFrmSimula::mouseMoveEvent(QMouseEvent* evento)
{
    if (!m_arrastandoJanela)
        return;
    // The window stays inside the screen's work area.
    QRect r(evento->globalPosition().toPoint() - m_pegaJanela, frameGeometry().size());
    // Each test works on the rectangle as the earlier ones left it. With a work area starting at
    // 0, a left edge of -30 becomes 0; if the window is larger than the area, the right and bottom
    // edges are the ones that fit.
    if (const QScreen* tela = screen()) {
        const QRect area = tela->availableGeometry();
        if (r.left() < area.left())
            r.moveLeft(area.left());
        if (r.top() < area.top())
            r.moveTop(area.top());
        if (r.right() > area.right())
            r.moveRight(area.right());
        if (r.bottom() > area.bottom())
            r.moveBottom(area.bottom());
    }
    move(r.topLeft());
}

void TFrmSimula::mouseReleaseEvent(QMouseEvent*) { m_arrastandoJanela = false; }

} // namespace koru
