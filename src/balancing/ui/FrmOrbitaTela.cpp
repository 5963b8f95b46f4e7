// The orbit window's screen: the tool bars, the charts with their bars and panes, and the side
// panel with the set-up, the notes and the sensors.
#include "balancing/ui/FrmOrbita.h"

#include "platform/ui/ChartWidget.h"
#include "platform/ui/EditorMultilinha.h"
#include "platform/ui/Traducao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

namespace {

QToolButton* botao(QWidget* pai, const char* texto, const char* dica = nullptr, bool alterna = false)
{
    auto* b = new QToolButton(pai);
    defineTexto(b, texto);
    if (dica)
        defineDica(b, dica);
    b->setCheckable(alterna);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// A status pane: its share of the row follows the stretch it is given, not its text, so that
// the window (and the window area holding it) can be made small.
QLabel* painel(QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setTextFormat(Qt::PlainText);
    l->setFrameShape(QFrame::StyledPanel);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    l->setMinimumWidth(30);
    return l;
}

QScrollBar* barra(QWidget* pai)
{
    auto* b = new QScrollBar(Qt::Horizontal, pai);
    b->setRange(0, 0);
    b->setMinimumWidth(40);
    return b;
}

QLabel* rotulo(QWidget* pai, const char* texto)
{
    auto* l = new QLabel(pai);
    defineTexto(l, texto);
    return l;
}

} // namespace

void TFrmOrbita::montaTela()
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    montaBarra();
    l->addWidget(ToolBar);
    auto* corpo = new QHBoxLayout;
    auto* divisor = new QSplitter(Qt::Horizontal, this);
    divisor->addWidget(montaOrbita());
    divisor->addWidget(montaSinais());
    divisor->setStretchFactor(0, 56);
    divisor->setStretchFactor(1, 44);
    divisor->setSizes({5600, 4400});
    corpo->addWidget(divisor, 1);
    corpo->addWidget(montaLateral());
    l->addLayout(corpo, 1);
}

void TFrmOrbita::montaBarra()
{
    ToolBar = new QToolBar(this);
    BtnStop = botao(ToolBar, "Parar", "Parar Leitura");
    BtnRepete = botao(ToolBar, "Contínua", "Leitura Contínua", true);
    EditRPM = new QLineEdit(QStringLiteral("0"), ToolBar);
    defineDica(EditRPM, "Rotação da Máquina");
    EditRPM->setMaximumWidth(80);
    EditRPM->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* defineRPM = new QAction(EditRPM);
    defineTexto(defineRPM, "Define RPM");
    EditRPM->addAction(defineRPM);
    connect(defineRPM, &QAction::triggered, this, [this] { MenuDefineRPMClick(); });
    ToolButton1n = botao(ToolBar, "1n", "Banda em 1x a rotação", true);
    ToolButton2n = botao(ToolBar, "2n", "Banda em 2x a rotação", true);
    m_presets = new QButtonGroup(this);
    m_presets->setExclusive(true);
    m_presets->addButton(ToolButton1n);
    m_presets->addButton(ToolButton2n);
    ToolButtonCPM = botao(ToolBar, "Hz", nullptr, true);
    ToolButtonCPM->setMinimumWidth(44);
    ToolButtonAbreArquivoOrbita = botao(ToolBar, "Abrir", "Abre Arquivo Órbita");
    ToolButtonsalvarSinal = botao(ToolBar, "Salvar", "Salva Arquivo Órbita");
    ToolButtonCopiar = botao(ToolBar, "Copiar", "Copia como figura");
    ToolButtonCopiar->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menuCopia = new QMenu(ToolButtonCopiar);
    auto item = [&](const char* texto, std::function<void()> f) {
        QAction* a = menuCopia->addAction(QString());
        defineTexto(a, texto);
        connect(a, &QAction::triggered, this, std::move(f));
    };
    item("Figura Órbita", [this] { copiaFigura(); });
    item("Dados Órbita", [this] { QGuiApplication::clipboard()->setText(DadosOrbita()); });
    item("Dados Espectro", [this] { QGuiApplication::clipboard()->setText(DadosEspectro()); });
    item("Dados Tempo", [this] { QGuiApplication::clipboard()->setText(DadosTempo()); });
    ToolButtonCopiar->setMenu(menuCopia);
    ToolButtonGrade = botao(ToolBar, "Grade", "Grade do Gráfico", true);
    BtnLerOrbita = botao(ToolBar, "Ler", "Inicia Leitura", true);
    ButtonK0 = botao(ToolBar, "K0", "Sincroniza as leituras com o sensor óptico", true);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnLerOrbita, BtnStop, BtnRepete, ButtonK0})
        ToolBar->addWidget(w);
    ToolBar->addSeparator();
    ToolBar->addWidget(EditRPM);
    for (QWidget* w : std::initializer_list<QWidget*>{ToolButton1n, ToolButton2n, ToolButtonCPM})
        ToolBar->addWidget(w);
    ToolBar->addSeparator();
    for (QWidget* w : std::initializer_list<QWidget*>{ToolButtonAbreArquivoOrbita, ToolButtonsalvarSinal, ToolButtonCopiar,
                                                      ToolButtonGrade})
        ToolBar->addWidget(w);
}

QWidget* TFrmOrbita::montaOrbita()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    auto* barraGrafico = new QToolBar(w);
    BtnAutoRange = botao(w, "Auto", "Escala Auto", true);
    BtnAutoRange->setChecked(true);
    BtnCursor = botao(w, "Cursor", "Cursor", true);
    BtnZoon = botao(w, "Zoom", "Zoom Pan", true);
    BtnJanela = botao(w, "Janela", "Zoom Janela", true);
    BtnPan = botao(w, "Mover", "Move o Gráfico", true);
    auto* modos = new QButtonGroup(w);
    for (QToolButton* b : {BtnCursor, BtnZoon, BtnJanela, BtnPan})
        modos->addButton(b);
    BtnCursor->setChecked(true);
    BtnSobeEscala = botao(w, "+", "Aumenta escala do Gráfico");
    BtnDesceEscala = botao(w, "−", "Diminui a escala do Gráfico");
    BtnPrint = botao(w, "Imprimir", "Imprime Gráfico");
    BtnMostraK0 = botao(w, "K0", "Mostra K0", true);
    for (QToolButton* b : {BtnAutoRange, BtnCursor, BtnZoon, BtnJanela, BtnPan, BtnSobeEscala, BtnDesceEscala, BtnPrint,
                           BtnMostraK0})
        barraGrafico->addWidget(b);
    l->addWidget(barraGrafico);
    RChartOrbita = new ChartWidget(w);
    RChartOrbita->setObjectName(QStringLiteral("RChartOrbita"));
    l->addWidget(RChartOrbita, 1);
    for (int c = 0; c < 2; ++c) {
        auto* s = new QHBoxLayout;
        s->setSpacing(2);
        PaneNome[size_t(c)] = painel(w);
        PanePP[size_t(c)] = painel(w);
        PaneRMS[size_t(c)] = painel(w);
        PaneFase[size_t(c)] = painel(w);
        PaneOver[size_t(c)] = painel(w);
        PaneOver[size_t(c)]->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
        s->addWidget(PaneNome[size_t(c)], 2);
        s->addWidget(PanePP[size_t(c)], 2);
        s->addWidget(PaneRMS[size_t(c)], 2);
        s->addWidget(PaneFase[size_t(c)], 2);
        s->addWidget(PaneOver[size_t(c)], 1);
        l->addLayout(s);
    }
    return w;
}

QWidget* TFrmOrbita::montaSinais()
{
    auto* divisor = new QSplitter(Qt::Vertical, this);
    auto* cima = new QWidget(divisor);
    auto* lc = new QVBoxLayout(cima);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(1);
    for (int c = 0; c < 2; ++c) {
        RChartF[size_t(c)] = new ChartWidget(cima);
        RChartF[size_t(c)]->setObjectName(QStringLiteral("RChartF%1").arg(c + 1));
        lc->addWidget(RChartF[size_t(c)], 1);
    }
    auto* banda = new QHBoxLayout;
    PaneBanda = painel(cima);
    ScrollBarIniF = barra(cima);
    ScrollBarBandaF = barra(cima);
    defineDica(ScrollBarIniF, "Início da Banda");
    defineDica(ScrollBarBandaF, "Largura da Banda");
    PanePrincipal = painel(cima);
    ScrollBarPrincipal = barra(cima);
    defineDica(ScrollBarPrincipal, "Linha Principal");
    banda->addWidget(PaneBanda, 2);
    banda->addWidget(ScrollBarIniF, 2);
    banda->addWidget(ScrollBarBandaF, 2);
    lc->addLayout(banda);
    // The relative phase and amplitude on a row of their own: their texts are the longest.
    auto* relativas = new QHBoxLayout;
    PaneFaseRelativa = painel(cima);
    PaneAmpRelativa = painel(cima);
    relativas->addWidget(PaneFaseRelativa, 1);
    relativas->addWidget(PaneAmpRelativa, 1);
    lc->addLayout(relativas);
    auto* principal = new QHBoxLayout;
    principal->addWidget(PanePrincipal, 1);
    principal->addWidget(ScrollBarPrincipal, 1);
    lc->addLayout(principal);

    auto* baixo = new QWidget(divisor);
    auto* lb = new QVBoxLayout(baixo);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->setSpacing(1);
    for (int c = 0; c < 2; ++c) {
        RchartT[size_t(c)] = new ChartWidget(baixo);
        RchartT[size_t(c)]->setObjectName(QStringLiteral("RchartT%1").arg(c + 1));
        lb->addWidget(RchartT[size_t(c)], 1);
    }
    auto* tempo = new QHBoxLayout;
    PaneTempo = painel(baixo);
    ScrollBarFaixaT = barra(baixo);
    ScrollBarIniT = barra(baixo);
    defineDica(ScrollBarFaixaT, "Comprimento da Janela");
    defineDica(ScrollBarIniT, "Início da Janela");
    tempo->addWidget(PaneTempo, 1);
    tempo->addWidget(ScrollBarFaixaT, 2);
    tempo->addWidget(ScrollBarIniT, 2);
    lb->addLayout(tempo);
    divisor->addWidget(cima);
    divisor->addWidget(baixo);
    divisor->setStretchFactor(0, 51);
    divisor->setStretchFactor(1, 49);
    divisor->setSizes({5100, 4900});
    return divisor;
}

QWidget* TFrmOrbita::montaLateral()
{
    PainelLateral = new QTabWidget(this);
    PainelLateral->setFixedWidth(250);
    // Its tabs are shown whole, the panel as wide as they need in the language shown (Traduz).
    PainelLateral->tabBar()->setElideMode(Qt::ElideNone);
    PainelLateral->setUsesScrollButtons(false);

    // Set-up.
    auto* config = new QWidget;
    auto* lc = new QVBoxLayout(config);
    auto* aquisicao = new QGroupBox(config);
    defineTexto(aquisicao, "Aquisição");
    auto* fa = new QFormLayout(aquisicao);
    ComboBoxFiltro = new QComboBox(aquisicao);
    ComboBoxFiltro->addItems({"50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"});
    ComboBoxFiltro->setCurrentIndex(4);
    ComboBoxLinhas = new QComboBox(aquisicao);
    ComboBoxLinhas->addItems({"1k", "2k", "4k", "8k", "16k", "32k"});
    ComboBoxLinhas->setCurrentIndex(3);
    SpinEditBandaFiltro = new QSpinBox(aquisicao);
    SpinEditBandaFiltro->setRange(1, 10);
    SpinEditBandaFiltro->setValue(1);
    ButtonNorma = new QToolButton(aquisicao);
    ButtonNorma->setMinimumWidth(100);
    NumFreqIntegral = new QLineEdit(QStringLiteral("2"), aquisicao);
    fa->addRow(rotulo(aquisicao, "Fmax:"), ComboBoxFiltro);
    fa->addRow(rotulo(aquisicao, "Linhas:"), ComboBoxLinhas);
    fa->addRow(rotulo(aquisicao, "Banda do Filtro:"), SpinEditBandaFiltro);
    fa->addRow(rotulo(aquisicao, "Grandeza:"), ButtonNorma);
    fa->addRow(rotulo(aquisicao, "Passa Alta (Hz)"), NumFreqIntegral);
    lc->addWidget(aquisicao);
    auto* canais = new QGroupBox(config);
    defineTexto(canais, "Canais");
    auto* lcan = new QVBoxLayout(canais);
    const char* pares[] = {"1 e 2", "3 e 4", "5 e 6", "7 e 8"};
    for (int i = 0; i < 4; ++i) {
        RadioGroupCanais[size_t(i)] = new QRadioButton(canais);
        defineTexto(RadioGroupCanais[size_t(i)], pares[i]);
        lcan->addWidget(RadioGroupCanais[size_t(i)]);
    }
    RadioGroupCanais[0]->setChecked(true);
    lc->addWidget(canais);
    lc->addStretch(1);
    PainelLateral->addTab(config, QString());

    // Notes.
    auto* notas = new QWidget;
    auto* ln = new QVBoxLayout(notas);
    StringGridNotas = new QTableWidget(5, 2, notas);
    StringGridNotas->setItemDelegateForColumn(1, new EditorMultilinha(StringGridNotas));
    StringGridNotas->horizontalHeader()->setStretchLastSection(true);
    StringGridNotas->setColumnWidth(0, 48);
    StringGridNotas->verticalHeader()->setDefaultSectionSize(40);
    for (int r = 0; r < 5; ++r) {
        auto* show = new QTableWidgetItem;
        show->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        show->setCheckState(Qt::Unchecked);
        StringGridNotas->setItem(r, 0, show);
        StringGridNotas->setItem(r, 1, new QTableWidgetItem);
    }
    ln->addWidget(StringGridNotas, 1);
    BitBtnMoverNotas = botao(notas, "Mover Notas", nullptr, true);
    BtnRealocaNotas = botao(notas, "Realoca Notas");
    ButtonSalvaNotas = botao(notas, "Salvar Notas");
    for (QToolButton* b : {BitBtnMoverNotas, BtnRealocaNotas, ButtonSalvaNotas}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        ln->addWidget(b);
    }
    PainelLateral->addTab(notas, QString());

    // Sensors.
    auto* sensores = new QWidget;
    auto* ls = new QVBoxLayout(sensores);
    auto* sensor = new QGroupBox(sensores);
    defineTexto(sensor, "Sensor");
    auto* gs = new QGridLayout(sensor);
    CheckBoxAcel = new QCheckBox(sensor);
    defineTexto(CheckBoxAcel, "Acel.");
    CheckBoxAcel->setChecked(true);
    CheckBoxICP = new QCheckBox(sensor);
    defineTexto(CheckBoxICP, "ICP");
    CheckBoxICP->setChecked(true);
    EditUnidade = new QLineEdit(QStringLiteral("g"), sensor);
    EditUnidade->setReadOnly(true);
    EditUnidade->setMaximumWidth(50);
    gs->addWidget(CheckBoxAcel, 0, 0);
    gs->addWidget(CheckBoxICP, 0, 1);
    gs->addWidget(rotulo(sensor, "mV por"), 1, 0);
    gs->addWidget(EditUnidade, 1, 1);
    for (int c = 0; c < 2; ++c) {
        IOSensi[size_t(c)] = new QLineEdit(QStringLiteral("100"), sensor);
        IOSensi[size_t(c)]->setMaximumWidth(60);
        EditNomeSensor[size_t(c)] = new QLineEdit(sensor);
        EditNomeSensor[size_t(c)]->setMaximumWidth(110);
        gs->addWidget(rotulo(sensor, c == 0 ? "Sensi. 1:" : "Sensi. 2:"), 2 + c, 0);
        gs->addWidget(IOSensi[size_t(c)], 2 + c, 1);
        gs->addWidget(rotulo(sensor, c == 0 ? "Nome 1:" : "Nome 2:"), 4 + c, 0);
        gs->addWidget(EditNomeSensor[size_t(c)], 4 + c, 1);
    }
    ls->addWidget(sensor);
    auto* ganho = new QGroupBox(sensores);
    defineTexto(ganho, "Ganho");
    auto* gg = new QGridLayout(ganho);
    for (int c = 0; c < 2; ++c) {
        ComboBoxGanho[size_t(c)] = new QComboBox(ganho);
        ComboBoxGanho[size_t(c)]->addItems({"1", "2", "4", "8", "16", "32"});
        ComboBoxGanho[size_t(c)]->setCurrentIndex(3);
        ComboBoxGanho[size_t(c)]->setEnabled(false);
        gg->addWidget(rotulo(ganho, c == 0 ? "Ganho 1:" : "Ganho 2:"), c, 0);
        gg->addWidget(ComboBoxGanho[size_t(c)], c, 1);
    }
    CheckBoxGanhoAuto = new QCheckBox(ganho);
    defineTexto(CheckBoxGanhoAuto, "Ganho Auto");
    CheckBoxGanhoAuto->setChecked(true);
    gg->addWidget(CheckBoxGanhoAuto, 2, 0, 1, 2);
    ls->addWidget(ganho);
    ls->addStretch(1);
    PainelLateral->addTab(sensores, QString());
    return PainelLateral;
}

} // namespace koru
