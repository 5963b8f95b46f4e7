// The channel window's layout: its tool bar with the channel's drop-down panel and the speed
// field, the tabs beside the recordings list, the status panes, and the alarm colour its tabs
// and its border take.
#include "channel/ui/FrmCanal.h"

#include "channel/ui/GravadorAudioWidget.h"
#include "frame/Alarmes.h"
#include "platform/ui/BotaoTexto.h"
#include "platform/ui/PainelStatus.h"
#include "platform/ui/Traducao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace koru {

namespace {

// montaTela uses the same width as the layout's margin, so no control lies over the painted
// strips, and SetCorAlarme cuts the same width out of the region it repaints. The three uses must
// stay equal.
constexpr int Borda = 3;  // the frame around the window that shows the alarm colour

// Tabs that show an alarm colour over their face.
class AbasCanal : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    // The base class draws the tabs first and the tint goes over them; the other way round it
    // would be painted over. The colour comes from each tab's data, where SetCorAlarme puts it. A
    // tab without data, or with an invalid colour, keeps its plain face.
    void paintEvent(QPaintEvent* e) override
    {
        QTabBar::paintEvent(e);
        QPainter p(this);
        for (int i = 0; i < count(); ++i) {
            QColor c = tabData(i).value<QColor>();
            if (!c.isValid())
                continue;
            // 120 of 255 is a little under half opaque, so the caption stays readable under the
            // tint.
            c.setAlpha(120);
            p.fillRect(tabRect(i).adjusted(2, 2, -2, 0), c);
        }
    }
};

class PaginasCanal : public QTabWidget {
public:
    // QTabWidget keeps setTabBar protected, hence this subclass. The bar must be replaced before
    // the first tab is added, so it is done in the constructor.
    explicit PaginasCanal(QWidget* pai) : QTabWidget(pai) { setTabBar(new AbasCanal(this)); }
};

// The window's body: its border takes the alarm colour.
class CorpoCanal : public QWidget {
public:
    using QWidget::QWidget;
    // Invalid until an alarm sets it, and an invalid colour paints no border.
    QColor cor;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!cor.isValid())
            return;
        QPainter p(this);
        const QRect r = rect();
        // The bottom() and right() of a QRect are its last pixels, not one past them, hence the +
        // 1. In a body 100 pixels high bottom() is 99, so the lower strip starts at 97 and covers
        // 97 to 99.
        for (const QRect& faixa : {QRect(r.left(), r.top(), r.width(), Borda), QRect(r.left(), r.bottom() - Borda + 1, r.width(), Borda),
                                   QRect(r.left(), r.top(), Borda, r.height()), QRect(r.right() - Borda + 1, r.top(), Borda, r.height())})
            p.fillRect(faixa, cor);
    }
};

QLabel* rotulo(QWidget* pai, const char* texto)
{
    auto* r = new QLabel(pai);
    defineTexto(r, texto);
    return r;
}

} // namespace

// ---- Layout -----------------------------------------------------------------------------------

void TFrmCanal::montaTela()
{
    // SetCorAlarme casts m_corpo back to CorpoCanal without a check, so the body has to stay of
    // this class.
    auto* corpo = new CorpoCanal;
    m_corpo = corpo;
    auto* raiz = new QVBoxLayout(corpo);
    raiz->setContentsMargins(Borda, Borda, Borda, Borda);
    raiz->setSpacing(0);

    ToolbarCanal = new QToolBar(corpo);
    ToolbarCanal->setIconSize(QSize(20, 20));
    BtnNrCanalBotao = new QToolButton;  // the tool bar adopts it
    BtnNrCanalBotao->setObjectName(QStringLiteral("BtnNrCanal"));
    defineDica(BtnNrCanalBotao, "Número do canal do coletor");
    BtnNrCanalBotao->setAutoRaise(true);
    QFont grande = BtnNrCanalBotao->font();
    grande.setPointSize(grande.pointSize() + 8);
    grande.setBold(true);
    BtnNrCanalBotao->setFont(grande);
    BtnNrCanalBotao->setStyleSheet(QStringLiteral("QToolButton { color: #d00000; }"));
    BtnNrCanalBotao->setMinimumWidth(34);
    ToolbarCanal->addWidget(BtnNrCanalBotao);

    ControlDropDownCanal = new QToolButton;
    ControlDropDownCanal->setObjectName(QStringLiteral("ControlDropDownCanal"));
    ControlDropDownCanal->setPopupMode(QToolButton::InstantPopup);
    ControlDropDownCanal->setToolButtonStyle(Qt::ToolButtonTextOnly);
    defineDica(ControlDropDownCanal, "Configuração do Canal");
    auto* menu = new QMenu(ControlDropDownCanal);
    // A widget action lets the menu hold ordinary fields that can be edited while it is open. The
    // action takes ownership of the panel, which montaPainelCanal makes without a parent.
    auto* acao = new QWidgetAction(menu);
    acao->setDefaultWidget(montaPainelCanal());
    menu->addAction(acao);
    ControlDropDownCanal->setMenu(menu);
    // Connected to the menu's hiding, so that the close-up step runs however the panel is closed:
    // by Escape, by a click outside or from code.
    connect(menu, &QMenu::aboutToHide, this, [this] { ControlDropDownCanalCloseUp(); });
    ToolbarCanal->addWidget(ControlDropDownCanal);
    ToolbarCanal->addSeparator();

    // Creates PanelRPM, so it has to run before the tool bar takes that panel on the next line.
    montaRPM();
    ToolbarCanal->addWidget(PanelRPM);
    BtnK0 = BotaoTexto(ToolbarCanal, "K0", "Habilita Sensor de Rotação e Fase", true);
    BtnCPMBotao = BotaoTexto(ToolbarCanal, "kCPM", "Frequências em kCPM", true);
    ToolbarCanal->addSeparator();
    BtnNovaAba = BotaoTexto(ToolbarCanal, "Nova Aba", "Adiciona nova Aba");
    BtnLerCanal = BotaoTexto(ToolbarCanal, "Ler esse Canal", "Ler esse Canal");
    BtnAnaliseBotao = BotaoTexto(ToolbarCanal, "Análise", "Análise", true);
    ToolbarCanal->addSeparator();
    // Made before the splitter below, which takes over the recordings list that this widget
    // creates.
    GravadorAudio = new TGravadorAudioWidget(*this, ToolbarCanal);
    ToolbarCanal->addWidget(GravadorAudio);
    raiz->addWidget(ToolbarCanal);

    // Tabs, with the recordings list and the analysis panel at their right.
    SplitterCanal = new QSplitter(Qt::Horizontal, corpo);
    PageControlCanal = new PaginasCanal(SplitterCanal);
    PageControlCanal->setDocumentMode(true);
    // The user can reorder the tabs, so an index means a tab's present place and not the order in
    // which it was made. The alarm colour is kept in the tab's data and moves along with it.
    PageControlCanal->setMovable(true);
    PageControlCanal->setTabsClosable(true);
    PageControlCanal->setUsesScrollButtons(true);
    SplitterCanal->addWidget(PageControlCanal);
    // The recorder makes the list, but it is shown beside the tabs. It leaves the recorder's
    // layout first, so that this layout stops placing it, and the splitter then becomes its
    // parent.
    QWidget* lista = GravadorAudio->PanelListaAudio;
    if (GravadorAudio->layout())
        GravadorAudio->layout()->removeWidget(lista);
    SplitterCanal->addWidget(lista);
    lista->setMinimumWidth(200);
    // When the window is widened the tabs take the extra width and the list keeps its own.
    SplitterCanal->setStretchFactor(0, 1);
    SplitterCanal->setStretchFactor(1, 0);
    // Dragging the handle cannot make either side vanish; the list stops at its minimum of 200
    // pixels.
    SplitterCanal->setChildrenCollapsible(false);
    raiz->addWidget(SplitterCanal, 1);

    auto* status = new QWidget(corpo);
    auto* ls = new QHBoxLayout(status);
    ls->setContentsMargins(0, 1, 0, 0);
    ls->setSpacing(2);
    StatusPaneStatus = PainelStatus(status);
    StatusPaneOver = PainelStatus(status, 120);
    StatusPaneOver->setStyleSheet(QStringLiteral("QLabel { color: #d00000; font-weight: bold; }"));
    StatusPaneOver->setAlignment(Qt::AlignCenter);
    // A hidden pane takes no room in the row, so the status text, which has the stretch, fills its
    // place until it is shown.
    StatusPaneOver->hide();
    StatusPaneFiltro = PainelStatus(status, 160);
    defineDica(StatusPaneFiltro, "Filtro Sugerido");
    ls->addWidget(StatusPaneStatus, 1);
    ls->addWidget(StatusPaneOver);
    ls->addWidget(StatusPaneFiltro);
    raiz->addWidget(status);
    // The sub-window becomes the body's parent here, and so owns everything built on it above.
    setWidget(corpo);
}

// Returns the panel without a parent; the caller must hand it to an owner, as montaTela does with
// the menu's action. The sensor fields sit in one grid: type buttons at the left, values and
// switches at the right.
QWidget* TFrmCanal::montaPainelCanal()
{
    PanelCanal = new QWidget;
    PanelCanal->setObjectName(QStringLiteral("PanelCanal"));
    auto* l = new QVBoxLayout(PanelCanal);
    l->setContentsMargins(8, 8, 8, 8);

    auto* nome = new QFormLayout;
    EditNomeCanalEdit = new QLineEdit(PanelCanal);
    EditNomeCanalEdit->setObjectName(QStringLiteral("EditNomeCanal"));
    EditNomeCanalEdit->setMinimumWidth(260);
    defineDica(EditNomeCanalEdit, "Posição física do sensor na máquina");
    EditNomeCanalEdit->installEventFilter(this);
    nome->addRow(rotulo(PanelCanal, "Nome do Ponto"), EditNomeCanalEdit);
    l->addLayout(nome);

    auto* sensor = new QGroupBox(PanelCanal);
    defineTexto(sensor, "Sensor");
    auto* g = new QGridLayout(sensor);
    // The group keeps one type checked at a time and gives each button its id. It belongs to the
    // window, not to the panel.
    m_sensores = new QButtonGroup(this);
    // A type's place in this table is both its id in the group and its row in the grid:
    // "Acelerômetro" is 0 and "Outro" is 4. Reordering the rows renumbers the types. The table
    // holds the addresses of the members so that the loop can fill them.
    const std::pair<QRadioButton**, const char*> tipos[] = {{&RdBtnAcelBotao, "Acelerômetro"},
                                                            {&RdBtnCorr, "Corrente"},
                                                            {&RdBtnProx, "Proximidade"},
                                                            {&RdBtnMic, "Microfone"},
                                                            {&RdBtnOutro, "Outro"}};
    int id = 0;
    for (const auto& [campo, texto] : tipos) {
        *campo = new QRadioButton(sensor);
        defineTexto(*campo, texto);
        m_sensores->addButton(*campo, id);
        g->addWidget(*campo, id, 0);
        ++id;
    }
    auto* valores = new QFormLayout;
    NumIOSensiEdit = new QLineEdit(sensor);
    // Accepts up to seven digits and, after a comma or a point, up to six more, such as "100" or
    // "12,5". An empty field also passes, so whoever reads it must expect that.
    NumIOSensiEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,7}([.,]\\d{0,6})?")), NumIOSensiEdit));
    NumIOSensiEdit->setMaximumWidth(110);
    valores->addRow(rotulo(sensor, "Sensibilidade (mV/Unid.)"), NumIOSensiEdit);
    EditUnidadeEdit = new QLineEdit(sensor);
    EditUnidadeEdit->setMaximumWidth(110);
    EditUnidadeEdit->setMaxLength(12);
    valores->addRow(rotulo(sensor, "Unidade"), EditUnidadeEdit);
    ComboBoxGanhoBox = new QComboBox(sensor);
    for (const char* ganho : {"1", "2", "4", "8", "16", "32"})
        ComboBoxGanhoBox->addItem(QString::fromLatin1(ganho));
    // The list holds powers of two, so an index is the exponent: index 3 is a gain of 8.
    ComboBoxGanhoBox->setCurrentIndex(3);
    CheckBoxGanhoAuto = new QCheckBox(sensor);
    defineTexto(CheckBoxGanhoAuto, "Auto");
    CheckBoxGanhoAuto->setChecked(true);
    auto* ganho = new QHBoxLayout;
    ganho->addWidget(ComboBoxGanhoBox);
    ganho->addWidget(CheckBoxGanhoAuto);
    valores->addRow(rotulo(sensor, "Ganho"), ganho);
    // The values span rows 0 to 2 beside the first three types, which leaves rows 3 and 4 of this
    // column to the two check boxes below.
    g->addLayout(valores, 0, 1, 3, 1);
    CheckBoxICP = new QCheckBox(sensor);
    defineTexto(CheckBoxICP, "ICP");
    defineDica(CheckBoxICP, "Alimentação do sensor");
    CheckBoxICP->setChecked(true);
    g->addWidget(CheckBoxICP, 3, 1);
    ckbxCabo = new QCheckBox(sensor);
    defineTexto(ckbxCabo, "verificar cabo");
    ckbxCabo->setChecked(true);
    g->addWidget(ckbxCabo, 4, 1);
    l->addWidget(sensor);

    BtnRodapeCanal = new QPushButton(PanelCanal);
    defineDica(BtnRodapeCanal, "Número do canal do coletor");
    l->addWidget(BtnRodapeCanal);
    return PanelCanal;
}

// Builds the speed panel and the menu that its parts share. The panel has no parent until the tool
// bar takes it, while the menu belongs to the window.
void TFrmCanal::montaRPM()
{
    PanelRPM = new QFrame;  // the tool bar adopts it
    PanelRPM->setObjectName(QStringLiteral("PanelRPM"));
    PanelRPM->setFrameShape(QFrame::StyledPanel);
    PanelRPM->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    defineDica(PanelRPM, "Dois cliques para definir a Rotação real");
    auto* l = new QHBoxLayout(PanelRPM);
    l->setContentsMargins(4, 1, 4, 1);
    QLabel* r = rotulo(PanelRPM, "RPM");
    l->addWidget(r);
    EditRPMEdit = new QLineEdit(QStringLiteral("0"), PanelRPM);
    EditRPMEdit->setObjectName(QStringLiteral("EditRPM"));
    EditRPMEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,8}([.,]\\d{0,4})?")), EditRPMEdit));
    EditRPMEdit->setMaximumWidth(90);
    l->addWidget(EditRPMEdit);

    PopupMenuRPM = new QMenu(this);
    MenuDefineRPM = PopupMenuRPM->addAction(QString());
    defineTexto(MenuDefineRPM, "Define RPM");
    MenuDefineRPMTodas = PopupMenuRPM->addAction(QString());
    defineTexto(MenuDefineRPMTodas, "Define RPM em Todas");
    MenuColarTodas = PopupMenuRPM->addAction(QString());
    defineTexto(MenuColarTodas, "Colar em Todas");
    PopupMenuRPM->addSeparator();
    MenuCopiarRPM = PopupMenuRPM->addAction(QString());
    defineTexto(MenuCopiarRPM, "Copiar");
    MenuColarRPM = PopupMenuRPM->addAction(QString());
    defineTexto(MenuColarRPM, "Colar");
    // Enabled by the active frame while its main peak is located.
    MenuDefineRPM->setEnabled(false);
    // A right click goes to the widget under the pointer, so the panel, its label and the field
    // each need the connection. For the field the custom policy also replaces the line edit's own
    // editing menu.
    for (QWidget* w : {static_cast<QWidget*>(PanelRPM), static_cast<QWidget*>(r), static_cast<QWidget*>(EditRPMEdit)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position arrives in the coordinates of the clicked widget, hence the captured w to
        // map it to the screen.
        connect(w, &QWidget::customContextMenuRequested, this, [this, w](const QPoint& p) { PopupMenuRPM->popup(w->mapToGlobal(p)); });
    }
    PanelRPM->installEventFilter(this);
    r->installEventFilter(this);
}

// Colours one tab and the border of the whole window. An alarm without a colour gives an invalid
// QColor, which both painters take as nothing to paint, so this also clears. The border follows
// the latest call, whichever tab it names, and an index outside the tabs, such as -1, changes the
// border alone.
void TFrmCanal::SetCorAlarme(int aba, uint8_t alarmeFrame)
{
    const std::optional<unsigned> cor = CorDoAlarme(alarmeFrame);
    const QColor c = cor ? QColor::fromRgb(QRgb(*cor)) : QColor();
    // Only a colour that changes is painted: the window's border frames every control of the
    // window, which all repaint with it.
    if (aba >= 0 && aba < NumeroAbas() && PageControlCanal->tabBar()->tabData(aba).value<QColor>() != c) {
        // Setting the data does not repaint the bar, so the update has to be asked for.
        PageControlCanal->tabBar()->setTabData(aba, c);
        PageControlCanal->tabBar()->update();
    }
    CorpoCanal* corpo = static_cast<CorpoCanal*>(m_corpo);
    if (corpo->cor != c) {
        corpo->cor = c;
        // The border alone: the controls inside it stay as they are.
        const QRect r = corpo->rect();
        // In a body of 300 by 200 the rectangle taken out is 294 by 194, which leaves a ring 3
        // pixels wide.
        corpo->update(QRegion(r) - QRegion(r.adjusted(Borda, Borda, -Borda, -Borda)));
    }
}

} // namespace koru

