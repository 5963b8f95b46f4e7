// The balancing window's screen: its tool bar, pages and controls, and its settings.
#include "balancing/ui/FrmBalance.h"

#include "balancing/ui/BotaoCor.h"
#include "balancing/ui/Vectormeter.h"
#include "core/Geral.h"
#include "core/Tipos.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace koru {

namespace {

// The caption goes through defineTexto rather than setText. Captions put together from pieces,
// such as the sensor labels, cannot go this way and are set again by hand in Traduz.
QLabel* rotulo(QWidget* pai, const char* texto)
{
    auto* l = new QLabel(pai);
    defineTexto(l, texto);
    return l;
}

// A plain text field without a validator: whatever is typed stays, and the code that needs a
// number converts the text itself, as montaMassa does with TBalanceamento::Valor.
QLineEdit* numero(QWidget* pai, const QString& texto = QStringLiteral("0"))
{
    auto* e = new QLineEdit(texto, pai);
    e->setMaximumWidth(110);
    return e;
}

QSpinBox* spin(QWidget* pai, int min, int max, int valor)
{
    auto* s = new QSpinBox(pai);
    // The range comes before the value because a spin box forces a value into the range it has at
    // that moment.
    s->setRange(min, max);
    s->setValue(valor);
    return s;
}

QGroupBox* grupo(QWidget* pai, const char* titulo)
{
    auto* g = new QGroupBox(pai);
    defineTexto(g, titulo);
    return g;
}

QComboBox* lista(QWidget* pai, std::initializer_list<const char*> itens, int indice)
{
    auto* c = new QComboBox(pai);
    // The entries are taken as Latin-1 and not translated, which suits the plain numbers and units
    // passed here; an accented UTF-8 text would come out garbled.
    for (const char* i : itens)
        c->addItem(QString::fromLatin1(i));
    c->setCurrentIndex(indice);
    return c;
}

// The position in this list is what the settings store as a panel's style, and index 2 is tested
// in montaOpcoes to show the second colour, so the order must not change.
const char* const Estilos[] = {"Clássico", "XP", "Gradiente"};

// The title a report field has until the user or a job names it (n from 1 to 5), in the
// language chosen now.
QString tituloPadrao(int n) { return tr_("Campo") + QLatin1Char(' ') + QString::number(n); }
// Name of the property in which a title label remembers the default title last computed for it.
// Comparing the label's text with it tells whether the title was changed.
const char* const PropTituloPadrao = "koruTituloPadrao";

} // namespace

TfrmBalance::TfrmBalance(std::unique_ptr<IHostBalanceamento> host, QWidget* parent)
    : QWidget(parent, Qt::Window), m_host(std::move(host))
{
    setObjectName(QStringLiteral("TfrmBalance"));
    defineTexto(this, "Calibração 2 Planos");
    // The controls must exist before the cycle, which takes this window as its view. What
    // montaTela itself sets off, such as the refreshes at the end of Traduz, therefore runs while
    // m_ciclo is still null.
    montaTela();
    m_ciclo = std::make_unique<TCicloBalance>(*m_host, static_cast<IVistaCicloBalance&>(*this), m);
    // Takes over the class preencheListas chose, "2,5" or "2.5" by the decimal separator, so that
    // the job and the box start out equal.
    m.Job.IsoG = ComboBoxISO->currentText();
    mostraTrabalho();
    ButtonUmPlanoClick();
    captionsMg();
    atualizaDicas();
    PageCalibra->setCurrentWidget(TabISO);
    PageCalibraChange();
    resize(1150, 710);
}

// Defined here and not in the class, since a unique_ptr can only delete a type that is complete
// where the destructor is compiled.
TfrmBalance::~TfrmBalance() = default;

void TfrmBalance::montaTela()
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    // The bar comes first because the code further down uses its parts: digitar hides m_acaoLer,
    // and Traduz writes to LabelMedia and measures the bar.
    montaBarra();
    l->addWidget(ToolBar);
    PageCalibra = new QTabWidget(this);
    TabOpcoes = montaOpcoes();
    TabISO = montaISO();
    TabBalSM = montaSemMassa();
    TabBalM1 = montaMassa(1);
    TabBalM2 = montaMassa(2);
    TabVectometros = new QWidget;
    auto* lv = new QHBoxLayout(TabVectometros);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(4);
    // One display per plane. They are created after the pages, so until this loop has run
    // Vetometro() has no display to return; aplicaAparencia tests for that.
    for (int p : {1, 2}) {
        auto* v = new TVectormeter(TabVectometros);
        v->setObjectName(QStringLiteral("Vetometro%1").arg(p));
        Plano(m_vetometro, p) = v;
        lv->addWidget(v, 1);
        v->ButtonRight->setEnabled(false);
        v->PanelPlano->setVisible(false);
        v->PanelInfo2->setVisible(true);
        v->setGhostPhase(0);
        v->setGhostAmplitude(0);
        v->PanelVelocidade->setToolTip(tr_("Dois Cliques para Calcular Novamente"));
        connect(v->PanelVelocidade, &TPainelVetor::duploClique, this, [this] { RefinaManual(); });
        connect(v->EditAmplitude, &QLineEdit::textChanged, this, [this] { MostraForca(); });
        // The slider's position is an index into TabelaEscala, held within the table's ends. The
        // label shows the scale read back from the display, not the table's entry.
        connect(v->TrackScale, &QSlider::valueChanged, this, [v](int pos) {
            v->setScale(TabelaEscala[size_t(std::clamp(pos, 0, NumeroEscalas - 1))]);
            v->LabelScale->setText(tr_("Escala: ") + FormataValor(v->Scale()));
        });
        // The three toggles share linkaBotao, which learns from the plane and from the number 0, 1
        // or 2 which button was switched.
        connect(v->ButtonArc, &QToolButton::toggled, this, [this, p] { linkaBotao(p, 0); });
        connect(v->ButtonInvertAngle, &QToolButton::toggled, this, [this, p] { linkaBotao(p, 1); });
        connect(v->ButtonMassDivider, &QToolButton::toggled, this, [this, p] { linkaBotao(p, 2); });
    }
    // The titles stay empty here; Traduz sets them by index from 0 to 5, so a page added or moved
    // in this list needs the same change there.
    PageCalibra->addTab(TabOpcoes, QString());
    PageCalibra->addTab(TabISO, QString());
    PageCalibra->addTab(TabBalSM, QString());
    PageCalibra->addTab(TabBalM1, QString());
    PageCalibra->addTab(TabBalM2, QString());
    PageCalibra->addTab(TabVectometros, QString());
    l->addWidget(PageCalibra, 1);
    auto* status = new QHBoxLayout;
    StatusMensagem = new QLabel(this);
    StatusArquivo = new QLabel(this);
    StatusArquivo->setTextFormat(Qt::PlainText);
    StatusMensagem->setFrameShape(QFrame::StyledPanel);
    StatusArquivo->setFrameShape(QFrame::StyledPanel);
    status->addWidget(StatusMensagem, 3);
    status->addWidget(StatusArquivo, 1);
    LblAdquire = new QLabel(this);
    LblAdquire->setObjectName(QStringLiteral("LblAdquire"));
    LblAdquire->setFrameShape(QFrame::StyledPanel);
    status->addWidget(LblAdquire, 1);
    l->addLayout(status);
    // Connected after the pages were added, because adding the first tab already emits
    // currentChanged and would call PageCalibraChange on a half-built window.
    connect(PageCalibra, &QTabWidget::currentChanged, this, [this] { PageCalibraChange(); });
    // The reaction to the trial masses follows every vector typed.
    for (int p : {1, 2})
        for (Corrida c : {Corrida::SM, Corrida::M1, Corrida::M2})
            for (bool amp : {true, false})
                connect(NumIOVetor(p, c, amp), &QLineEdit::textChanged, this, [this] { NumIOA1M1Change(); });
    // "Digitar Valores": the vectors are typed (the twelve edits and the displays' value panels
    // open, no read button) or read (the reverse, the default).
    auto digitar = [this](bool on) {
        for (int p : {1, 2}) {
            for (Corrida c : {Corrida::SM, Corrida::M1, Corrida::M2})
                for (bool amp : {true, false})
                    NumIOVetor(p, c, amp)->setEnabled(on);
            Vetometro(p)->PanelInfo2->setEnabled(on);
        }
        // The action is hidden, not the button: a tool bar controls the visibility of its widgets
        // through their actions.
        m_acaoLer->setVisible(!on);
    };
    connect(CheckBoxManual, &QCheckBox::toggled, this, [this, digitar](bool on) {
        digitar(on);
        ajustaLarguraBarra();
    });
    // Connecting does not run the handler, so the starting state is applied once by hand.
    digitar(CheckBoxManual->isChecked());
    Traduz();
}

void TfrmBalance::ajustaLarguraBarra()
{
    // Room is kept for the longest texts these two labels are given, "50/50" for the average and
    // "UNDER" for the range, so that the bar does not shift while the readings change.
    LabelMedia->setMinimumWidth(LabelMedia->fontMetrics().horizontalAdvance(tr_("Media") + QStringLiteral(" 50/50"))
                                + LabelMedia->contentsMargins().left() + LabelMedia->contentsMargins().right());
    StatusPaneOver->setMinimumWidth(StatusPaneOver->fontMetrics().horizontalAdvance(QStringLiteral("UNDER")));
    int barra = ToolBar->sizeHint().width();
    // A hidden action is not part of the size hint. Its width and one spacing are added, so the
    // window is already wide enough when the range label appears.
    if (!m_acaoFaixa->isVisible())
        barra += std::max(StatusPaneOver->sizeHint().width(), StatusPaneOver->minimumWidth()) + ToolBar->layout()->spacing();
    const QMargins m = layout()->contentsMargins();
    // The bar lies inside the window's layout, so the side margins are added to get the width of
    // the window itself.
    setMinimumWidth(barra + m.left() + m.right());
}

void TfrmBalance::montaBarra()
{
    ToolBar = new QToolBar(this);
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Adds each button at the bar's end, which makes the order of the calls below the order on
    // screen. A null dica leaves the button without a hint.
    auto botao = [this](const char* texto, const char* dica, bool alterna = false) {
        auto* b = new QToolButton(ToolBar);
        defineTexto(b, texto);
        if (dica)
            defineDica(b, dica);
        b->setCheckable(alterna);
        ToolBar->addWidget(b);
        return b;
    };
    tlbtnEscala = botao("Escala", "Escala automática", true);
    // Checked before the signal is connected further down, so building the bar does not call
    // tlbtnEscalaClick.
    tlbtnEscala->setChecked(true);
    tlbtnValorInicial = botao("Valor Inicial", "Salvar como valor inicial");
    tlbtnValorFinal = botao("Valor final", "Finalizar Balanceamento");
    ToolBar->addSeparator();
    BtnLerBalance = botao("Iniciar Leitura", "Ler Vetores", true);
    // Picks up the action that addWidget created for the button just added, so this line has to
    // follow the creation of BtnLerBalance directly.
    m_acaoLer = ToolBar->actions().constLast();
    BtnStop = botao("Parar", nullptr);
    BtnCalcBal = botao("Calcular", "Calcula Balanceamento");
    tlbtnRelatorio = botao("Relatório", "Relatório de Balanceamento");
    auto* menu = new QMenu(tlbtnRelatorio);
    NovoRelatorio = menu->addAction(QString());
    NovoModelo = menu->addAction(QString());
    defineTexto(NovoRelatorio, "Novo Relatório");
    defineTexto(NovoModelo, "Novo Modelo");
    NovoRelatorio->setEnabled(false);
    NovoModelo->setEnabled(false);
    tlbtnRelatorio->setMenu(menu);
    // With InstantPopup a press opens the menu at once, so no click of the button itself is
    // connected below; its work lies in the two actions.
    tlbtnRelatorio->setPopupMode(QToolButton::InstantPopup);
    ToolBar->addSeparator();
    tlbtnAbrir = botao("Abrir", "Abrir calibração");
    tlbtnSalvar = botao("Salvar", "Salvar calibração");
    ToolBar->addSeparator();
    StatusPaneOver = new QLabel(QStringLiteral("OVER"), ToolBar);
    m_acaoFaixa = ToolBar->addWidget(StatusPaneOver);
    m_acaoFaixa->setVisible(false);
    LabelRPM = new QLabel(ToolBar);
    LabelRPMRef = new QLabel(ToolBar);
    LabelRPM->setText(QStringLiteral("0 RPM"));
    for (QLabel* r : {LabelRPM, LabelRPMRef}) {
        r->setContentsMargins(8, 0, 8, 0);
        // On one line, with room for a speed of five digits, its decimals and the unit.
        r->setWordWrap(false);
        // The 16 added pixels are the label's left and right margins of 8 each.
        r->setMinimumWidth(r->fontMetrics().horizontalAdvance(QStringLiteral("00000,00 RPM")) + 16);
    }
    ToolBar->addWidget(LabelRPM);
    ToolBar->addWidget(LabelRPMRef);
    TrackBarRPM = new QSlider(Qt::Horizontal, ToolBar);
    TrackBarRPM->setObjectName(QStringLiteral("TrackBarRPM"));
    TrackBarRPM->setEnabled(false);
    TrackBarRPM->setFixedWidth(120);
    ToolBar->addWidget(TrackBarRPM);
    ToolBar->addSeparator();
    ToolBar->addWidget(rotulo(ToolBar, "Média:"));
    cmbxMedia = new QComboBox(ToolBar);
    for (const char* n : {"1", "2", "5", "10", "20", "50"})
        cmbxMedia->addItem(QString::fromLatin1(n));
    // Index 2 is "5". The label beside it is not written yet, since the signal is connected later;
    // Traduz gives it its first text, "1/5".
    cmbxMedia->setCurrentIndex(2);
    ToolBar->addWidget(cmbxMedia);
    LabelMedia = new QLabel(ToolBar);
    ToolBar->addWidget(LabelMedia);
    connect(cmbxMedia, &QComboBox::currentIndexChanged, this, [this] {
        // An emptied selection is put back to the first entry. That emits the signal again, and
        // the nested call has already written the label when this one writes the same text.
        if (cmbxMedia->currentIndex() < 0)
            cmbxMedia->setCurrentIndex(0);
        LabelMedia->setText(tr_("Media") + QLatin1Char(' ') + QStringLiteral("1/") + cmbxMedia->currentText());
    });
    connect(tlbtnEscala, &QToolButton::toggled, this, [this] { tlbtnEscalaClick(); });
    connect(tlbtnValorInicial, &QToolButton::clicked, this, [this] { tlbtnValorInicialClick(); });
    connect(tlbtnValorFinal, &QToolButton::clicked, this, [this] { tlbtnValorFinalClick(); });
    connect(BtnCalcBal, &QToolButton::clicked, this, [this] { CalculaBalanceamento(); });
    connect(BtnLerBalance, &QToolButton::clicked, this, [this] { BtnLerBalanceClick(); });
    connect(BtnStop, &QToolButton::clicked, this, [this] { BtnStopClick(); });
    connect(tlbtnAbrir, &QToolButton::clicked, this, [this] { tlbtnAbrirClick(); });
    connect(tlbtnSalvar, &QToolButton::clicked, this, [this] { tlbtnSalvarClick(); });
}

void TfrmBalance::montaAquisicao(QWidget* pg, QGridLayout* g, int linha)
{
    // Maximum frequency and sample count (the captions count the values of both inputs).
    auto* ad = grupo(pg, "Adquire");
    auto* fa = new QFormLayout(ad);
    // The last argument is an index: 4 selects "1k" here, and the 2 on the next line selects "8k".
    ComboBoxFiltro = lista(ad, {"50", "100", "200", "500", "1k", "2k", "5k", "10k"}, 4);
    ComboBoxLinhas = lista(ad, {"2k", "4k", "8k", "16k"}, 2);
    CheckBoxAuto = new QCheckBox(ad);
    defineTexto(CheckBoxAuto, "Auto ajuste");
    fa->addRow(rotulo(ad, "Fmax:"), ComboBoxFiltro);
    fa->addRow(rotulo(ad, "Linhas:"), ComboBoxLinhas);
    fa->addRow(CheckBoxAuto);
    // While the automatic adjustment is on, the frequency and the line count cannot be chosen by
    // hand; switching it off opens both again with their former choice.
    connect(CheckBoxAuto, &QCheckBox::toggled, this, [this](bool on) {
        ComboBoxFiltro->setEnabled(!on);
        ComboBoxLinhas->setEnabled(!on);
    });
    CheckBoxAuto->setChecked(true);
    ComboBoxFiltro->setEnabled(false);
    ComboBoxLinhas->setEnabled(false);
    g->addWidget(ad, linha, 0);

    auto* ga = grupo(pg, "Ganho");
    auto* fg = new QFormLayout(ga);
    for (int p : {1, 2}) {
        // Index 3 selects a gain of "8" for either plane. The boxes are named by plane so that
        // they can be told apart.
        Plano(ComboBoxGanho, p) = lista(ga, {"1", "2", "4", "8", "16", "32"}, 3);
        Plano(ComboBoxGanho, p)->setObjectName(QStringLiteral("ComboBoxGanho%1").arg(p));
        fg->addRow(rotulo(ga, p == 1 ? "Plano 1" : "Plano 2"), Plano(ComboBoxGanho, p));
    }
    CheckBoxGanhoAuto = new QCheckBox(ga);
    defineTexto(CheckBoxGanhoAuto, "Ganho Auto");
    fg->addRow(CheckBoxGanhoAuto);
    // One tick serves both planes: the loop goes over the whole array, so the gains are either all
    // chosen by hand or all locked.
    connect(CheckBoxGanhoAuto, &QCheckBox::toggled, this, [this](bool on) {
        for (QComboBox* c : ComboBoxGanho)
            c->setEnabled(!on);
    });
    CheckBoxGanhoAuto->setChecked(true);
    for (QComboBox* c : ComboBoxGanho)
        c->setEnabled(false);
    g->addWidget(ga, linha, 1);

    auto* ca = grupo(pg, "Canais");
    auto* lc = new QVBoxLayout(ca);
    RdGrpCanais = new QButtonGroup(ca);
    const char* pares[] = {"1 e 2", "3 e 4", "5 e 6", "7 e 8"};
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(ca);
        defineTexto(r, pares[i]);
        // The button's id is the index of its pair of inputs: id i stands for inputs 2i + 1 and 2i
        // + 2, so id 2 is "5 e 6".
        RdGrpCanais->addButton(r, i);
        lc->addWidget(r);
    }
    RdGrpCanais->button(0)->setChecked(true);
    g->addWidget(ca, linha, 2);
}

QWidget* TfrmBalance::montaOpcoes()
{
    auto* pg = new QWidget;
    auto* g = new QGridLayout(pg);
    // "Diversos" and the result mode.
    auto* div = grupo(pg, "Diversos");
    auto* ld = new QVBoxLayout(div);
    chckbx2Planos = new QCheckBox(div);
    defineTexto(chckbx2Planos, "Linkar os 2 planos");
    chckbx2Planos->setChecked(true);
    CheckBoxManual = new QCheckBox(div);
    defineTexto(CheckBoxManual, "Digitar Valores");
    CheckBoxGost = new QCheckBox(div);
    defineTexto(CheckBoxGost, "Mostrar valor anterior");
    for (QWidget* w : {static_cast<QWidget*>(chckbx2Planos), static_cast<QWidget*>(CheckBoxManual), static_cast<QWidget*>(CheckBoxGost)})
        ld->addWidget(w);
    auto* fonte = new QHBoxLayout;
    fonte->addWidget(rotulo(div, "Tamanho da fonte:"));
    SpinnerFonteSize = spin(div, 1, 10, 5);
    fonte->addWidget(SpinnerFonteSize);
    ld->addLayout(fonte);
    g->addWidget(div, 0, 0);
    auto* res = grupo(pg, "Resultado em:");
    auto* lr = new QVBoxLayout(res);
    RadioResultadoGramas = new QRadioButton(res);
    RadioResultadoISOG = new QRadioButton(res);
    RadioResultadoGmm = new QRadioButton(res);
    // Set before the signals are connected, because the handler below looks at ButtonDoisPlanos,
    // which montaISO creates only later.
    RadioResultadoGramas->setChecked(true);
    for (QRadioButton* r : {RadioResultadoGramas, RadioResultadoISOG, RadioResultadoGmm}) {
        lr->addWidget(r);
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // A change of choice emits toggled twice, once for the button going off and once for
            // the one coming on; only the second is acted on, when the new button is already
            // checked.
            if (!on)
                return;
            m.Resultado = RadioResultadoISOG->isChecked() ? ModoResultado::ISOG
                          : RadioResultadoGmm->isChecked() ? ModoResultado::Gmm
                                                           : ModoResultado::Gramas;
            MostraQualidade(1);
            if (ButtonDoisPlanos->isChecked())
                MostraQualidade(2);
        });
    }
    g->addWidget(res, 1, 0);
    // The three panel kinds.
    auto painel = [&](const char* titulo, QComboBox*& estilo, TBotaoCor*& cor1, TBotaoCor*& cor2, int coluna) {
        // Builds one group for a kind of panel and returns its three controls through the
        // reference parameters, so the members passed in the calls below are set here.
        auto* gp = grupo(pg, titulo);
        auto* f = new QFormLayout(gp);
        estilo = new QComboBox(gp);
        cor1 = new TBotaoCor(gp);
        cor2 = new TBotaoCor(gp);
        auto* rotCor = rotulo(gp, "Cor:");
        auto* rotFinal = rotulo(gp, "Cor Final:");
        f->addRow(rotulo(gp, "Estilo:"), estilo);
        f->addRow(rotCor, cor1);
        f->addRow(rotFinal, cor2);
        // The controls are captured by copy, which copies the pointers. A capture by reference
        // would refer to the parameters and local variables of a call that has long returned when
        // the signal arrives.
        connect(estilo, &QComboBox::currentIndexChanged, this, [this, estilo, rotCor, rotFinal, cor2](int i) {
            // Only the gradient, index 2, has an end colour. For the other styles its row is
            // hidden and the first colour is called just "Cor:".
            const bool grad = i == 2;
            rotFinal->setVisible(grad);
            cor2->setVisible(grad);
            defineTexto(rotCor, grad ? "Cor Inicial:" : "Cor:");
            aplicaAparencia();
        });
        connect(cor1, &TBotaoCor::mudou, this, [this] { aplicaAparencia(); });
        connect(cor2, &TBotaoCor::mudou, this, [this] { aplicaAparencia(); });
        // Hidden by hand because the handler has not run yet: the style box is still empty, and
        // Traduz fills it with its signals blocked.
        rotFinal->setVisible(false);
        cor2->setVisible(false);
        g->addWidget(gp, 0, coluna);
    };
    painel("Painel Divisor", cmbxDivisorStyle, edtColorDivisor1, edtColorDivisor2, 1);
    painel("Painel Resultado", cmbxResultadoStyle, edtColorResultado1, edtColorResultado2, 2);
    painel("Painel Residual", cmbxResidualStyle, edtColorResidual1, edtColorResidual2, 3);
    // Quality line and the vector displays.
    auto* q = grupo(pg, "Indicador de qualidade");
    auto* fq = new QFormLayout(q);
    SpinEditEspLinhaQuali = spin(q, 1, 10, 2);
    ColorEditLinhaQuali = new TBotaoCor(q);
    ColorEditAbaixoQuali = new TBotaoCor(q);
    ColorEditAcimaQuali = new TBotaoCor(q);
    fq->addRow(rotulo(q, "Espess. Linha:"), SpinEditEspLinhaQuali);
    fq->addRow(rotulo(q, "Cor da Linha:"), ColorEditLinhaQuali);
    fq->addRow(rotulo(q, "Cor abaixo da qualidade:"), ColorEditAbaixoQuali);
    fq->addRow(rotulo(q, "Cor qualidade aprovada:"), ColorEditAcimaQuali);
    g->addWidget(q, 1, 1);
    auto* vm = grupo(pg, "Vectometros");
    auto* fv = new QFormLayout(vm);
    SpinEditCirculos = spin(vm, 1, 10, 5);
    SpinEditEspessuraLinha = spin(vm, 1, 10, 2);
    ColorEditLinha = new TBotaoCor(vm);
    ColorEditFundo = new TBotaoCor(vm);
    fv->addRow(rotulo(vm, "Nr. de Circulos:"), SpinEditCirculos);
    fv->addRow(rotulo(vm, "Espess. Linha:"), SpinEditEspessuraLinha);
    fv->addRow(rotulo(vm, "Cor da Linha:"), ColorEditLinha);
    fv->addRow(rotulo(vm, "Cor de Fundo:"), ColorEditFundo);
    g->addWidget(vm, 1, 2);
    // Sensors.
    auto* se = grupo(pg, "Sensor");
    auto* fs = new QFormLayout(se);
    CheckBoxAcel = new QCheckBox(se);
    defineTexto(CheckBoxAcel, "Acel.");
    CheckBoxICP = new QCheckBox(QStringLiteral("ICP"), se);
    EditUnidade = new QLineEdit(QStringLiteral("g"), se);
    EditUnidade->setMaximumWidth(80);
    fs->addRow(CheckBoxAcel, CheckBoxICP);
    fs->addRow(rotulo(se, "Unidade:"), EditUnidade);
    for (int p : {1, 2}) {
        Plano(m_sensi, p) = numero(se, QStringLiteral("100"));
        auto* r = new QLabel(se);
        r->setText(tr_("Sensibilidade") + QLatin1Char(' ') + QString::number(p) + QStringLiteral(" (mV):"));
        // Traduz finds the label again by this name to write its text in the new language.
        r->setObjectName(QStringLiteral("RotuloSensi%1").arg(p));
        fs->addRow(r, Plano(m_sensi, p));
    }
    // An accelerometer fixes the unit to "g" and makes the ICP choice available. Without one the
    // unit can be edited, and ICP is cleared as well as hidden, so that a hidden tick is never
    // saved.
    connect(CheckBoxAcel, &QCheckBox::toggled, this, [this](bool on) {
        EditUnidade->setReadOnly(on);
        CheckBoxICP->setVisible(on);
        if (on)
            EditUnidade->setText(QStringLiteral("g"));
        else
            CheckBoxICP->setChecked(false);
    });
    g->addWidget(se, 1, 3);
    // The acquisition groups take row 2 of this page's grid, below the two rows filled above; the
    // stretch of row 3 pushes everything up.
    montaAquisicao(pg, g, 2);
    g->setRowStretch(3, 1);
    g->setColumnStretch(4, 1);
    connect(CheckBoxGost, &QCheckBox::toggled, this, [this](bool on) {
        for (int p : {1, 2})
            Vetometro(p)->setGhost(on);
    });
    for (QSpinBox* s : {SpinnerFonteSize, SpinEditEspLinhaQuali, SpinEditCirculos, SpinEditEspessuraLinha})
        connect(s, &QSpinBox::valueChanged, this, [this] { aplicaAparencia(); });
    for (TBotaoCor* c : {ColorEditLinhaQuali, ColorEditAbaixoQuali, ColorEditAcimaQuali, ColorEditLinha, ColorEditFundo})
        connect(c, &TBotaoCor::mudou, this, [this] { aplicaAparencia(); });
    return pg;
}

QWidget* TfrmBalance::montaISO()
{
    auto* pg = new QWidget;
    auto* g = new QGridLayout(pg);
    auto* q = grupo(pg, "Qualidade de Balanceamento");
    auto* lq = new QGridLayout(q);
    RBtnIso = new QRadioButton(q);
    RadioButtonGramas = new QRadioButton(q);
    RadioButtonGmm = new QRadioButton(q);
    defineTexto(RBtnIso, "Classe ISO G");
    RBtnIso->setChecked(true);
    ComboBoxISO = new QComboBox(q);
    // Editable, so a class outside the list can be typed. The current text, not the index,
    // therefore tells which class applies.
    ComboBoxISO->setEditable(true);
    NumIOGramas1 = numero(q);
    NumIOGramas2 = numero(q);
    LabelGramas1 = new QLabel(q);
    LabelGramas2 = new QLabel(q);
    CheckBoxmg = new QCheckBox(q);
    defineTexto(CheckBoxmg, "mili gramas");
    lq->addWidget(RBtnIso, 0, 0);
    lq->addWidget(RadioButtonGramas, 1, 0);
    lq->addWidget(RadioButtonGmm, 2, 0);
    lq->addWidget(ComboBoxISO, 0, 1);
    lq->addWidget(LabelGramas1, 1, 1);
    lq->addWidget(NumIOGramas1, 1, 2);
    lq->addWidget(LabelGramas2, 2, 1);
    lq->addWidget(NumIOGramas2, 2, 2);
    lq->addWidget(CheckBoxmg, 3, 0);
    g->addWidget(q, 0, 0);
    auto* b = grupo(pg, "Balanceamento");
    auto* lb = new QVBoxLayout(b);
    ButtonDoisPlanos = new QRadioButton(b);
    ButtonUmPlano = new QRadioButton(b);
    defineTexto(ButtonDoisPlanos, "Dois Planos");
    defineTexto(ButtonUmPlano, "Um Plano");
    ButtonDoisPlanos->setChecked(true);
    lb->addWidget(ButtonDoisPlanos);
    lb->addWidget(ButtonUmPlano);
    g->addWidget(b, 1, 0);
    auto* r = grupo(pg, "Rotor:");
    auto* fr = new QFormLayout(r);
    NumIOPesoRotor = numero(r);
    NumIORPM = numero(r);
    fr->addRow(rotulo(r, "Peso (Kg):"), NumIOPesoRotor);
    fr->addRow(rotulo(r, "RPM de trabalho:"), NumIORPM);
    g->addWidget(r, 2, 0);
    auto* im = grupo(pg, "Imagem Peça ");
    auto* li = new QGridLayout(im);
    ImagemPeca = new QLabel(im);
    ImagemPeca->setMinimumSize(200, 150);
    ImagemPeca->setAlignment(Qt::AlignCenter);
    ImagemPeca->setFrameShape(QFrame::StyledPanel);
    // The window itself looks at the picture label's events, as a QLabel has no click signal to
    // connect to.
    ImagemPeca->installEventFilter(this);
    LabelFigura = new QLabel(im);
    LabelFigura->setTextFormat(Qt::PlainText);
    BtnLimpaFigura = new QToolButton(im);
    BtnLimpaFigura->setText(QStringLiteral("X"));
    li->addWidget(ImagemPeca, 0, 0, 1, 2);
    li->addWidget(LabelFigura, 1, 0);
    li->addWidget(BtnLimpaFigura, 1, 1);
    g->addWidget(im, 0, 1, 2, 1);
    connect(BtnLimpaFigura, &QToolButton::clicked, this, [this] {
        // The job's path goes together with what is shown; clearing only the label would leave the
        // picture in the job.
        m.Job.Figura.clear();
        ImagemPeca->clear();
        LabelFigura->clear();
    });
    auto* c = grupo(pg, "Cliente");
    auto* fc = new QFormLayout(c);
    EditNome = new QLineEdit(c);
    EditNome->setMaxLength(40);
    EditPeca = new QLineEdit(c);
    EditPeca->setMaxLength(25);
    EditOperador = new QLineEdit(c);
    EditOperador->setMaxLength(40);
    fc->addRow(rotulo(c, "Nome"), EditNome);
    fc->addRow(rotulo(c, "Peça"), EditPeca);
    fc->addRow(rotulo(c, "Operador"), EditOperador);
    for (int n = 0; n < 5; ++n) {
        Campos[size_t(n)] = new QLineEdit(c);
        LabelCampos[size_t(n)] = new QLabel(tituloPadrao(n + 1), c);
        LabelCampos[size_t(n)]->setTextFormat(Qt::PlainText);
        // Stored together with the text, so at first the two agree and the title counts as the
        // default one.
        LabelCampos[size_t(n)]->setProperty(PropTituloPadrao, tituloPadrao(n + 1));
        defineDica(Campos[size_t(n)], "Dois cliques para mudar o nome do campo\nDeixar vazio para não aparecer no relatório");
        defineDica(LabelCampos[size_t(n)], "Dois cliques para mudar o nome do campo\nDeixar vazio para não aparecer no relatório");
        Campos[size_t(n)]->installEventFilter(this);
        LabelCampos[size_t(n)]->installEventFilter(this);
        fc->addRow(LabelCampos[size_t(n)], Campos[size_t(n)]);
    }
    MemoObs = new QPlainTextEdit(c);
    MemoObs->setMaximumHeight(60);
    fc->addRow(rotulo(c, "Obs.:"), MemoObs);
    connect(MemoObs, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no maximum length, so the limit is kept here: a pasted text of 130
        // characters is cut to its first 100. The blocker spares another run of this handler for
        // its own change.
        if (MemoObs->toPlainText().size() > 100) {
            QSignalBlocker b(MemoObs);
            MemoObs->setPlainText(MemoObs->toPlainText().left(100));
        }
    });
    g->addWidget(c, 2, 1, 2, 1);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);
    // The buttons form two independent choices, as radio buttons exclude each other only within
    // their own box. Both choices lead to the same refresh, which runs only for the button coming
    // on.
    for (QRadioButton* rb : {RBtnIso, RadioButtonGramas, RadioButtonGmm, ButtonDoisPlanos, ButtonUmPlano})
        connect(rb, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ButtonUmPlanoClick();
        });
    connect(CheckBoxmg, &QCheckBox::toggled, this, [this](bool on) { CheckBoxmgClick(on); });
    connect(ComboBoxISO, &QComboBox::currentTextChanged, this, [this] { SugerePeso(); });
    // These four numbers go into the suggested trial mass and the hints, so both are worked out
    // again at each keystroke; half-typed numbers pass through here too.
    for (QLineEdit* e : {NumIOPesoRotor, NumIORPM, NumIOGramas1, NumIOGramas2})
        connect(e, &QLineEdit::textChanged, this, [this] {
            SugerePeso();
            atualizaDicas();
        });
    // Fills the class box with its signals blocked, so SugerePeso is not called for it while the
    // mass pages do not exist yet.
    preencheListas();
    return pg;
}

QWidget* TfrmBalance::montaSemMassa()
{
    auto* pg = new QWidget;
    auto* l = new QHBoxLayout(pg);
    for (int p : {1, 2}) {
        auto* gp = new QGroupBox(pg);
        defineTexto(gp, p == 1 ? "Vetor Plano 1" : "Vetor Plano 2");
        auto* f = new QFormLayout(gp);
        // The first index is the plane, the second the run: 0 is the run without a trial mass,
        // while montaMassa fills 1 and 2 with the runs that have one.
        Plano(m_amp, p)[0] = numero(gp);
        Plano(m_fase, p)[0] = numero(gp);
        f->addRow(rotulo(gp, "Amplitude:"), Plano(m_amp, p)[0]);
        f->addRow(rotulo(gp, "Fase:"), Plano(m_fase, p)[0]);
        l->addWidget(gp);
        // Plane 2's group is kept from this page and from the page of trial mass 1, as entries 0
        // and 1 of m_grupoPlano2; the page of trial mass 2 keeps none.
        if (p == 2)
            m_grupoPlano2[0] = gp;
    }
    l->addStretch(1);
    return pg;
}

QWidget* TfrmBalance::montaMassa(int massa)
{
    auto* pg = new QWidget;
    auto* g = new QGridLayout(pg);
    auto* sug = new QLabel(pg);
    auto* aviso = new QLabel(pg);
    aviso->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    // Here massa is the plane that carries the trial mass, and with it the page. The loop further
    // down uses p for the plane whose vector is measured, and the two must not be mixed up.
    Plano(m_sugestao, massa) = sug;
    Plano(m_avisoReacao, massa) = aviso;
    g->addWidget(sug, 0, 0, 1, 2);
    g->addWidget(aviso, 1, 0, 1, 2);
    auto* gm = new QGroupBox(pg);
    defineTexto(gm, massa == 1 ? "Massa de Prova Plano 1" : "Massa de Prova Plano 2");
    auto* fm = new QFormLayout(gm);
    Plano(m_peso, massa) = numero(gm);
    Plano(m_angulo, massa) = numero(gm);
    Plano(m_raio, massa) = numero(gm);
    Plano(m_div, massa) = numero(gm, QStringLiteral("8"));
    Plano(m_rotuloPeso, massa) = new QLabel(gm);
    fm->addRow(Plano(m_rotuloPeso, massa), Plano(m_peso, massa));
    fm->addRow(rotulo(gm, "Angulo (º)"), Plano(m_angulo, massa));
    fm->addRow(rotulo(gm, "Raio (mm)"), Plano(m_raio, massa));
    fm->addRow(rotulo(gm, "Divisões"), Plano(m_div, massa));
    g->addWidget(gm, 2, 0);
    auto* vetores = new QHBoxLayout;
    for (int p : {1, 2}) {
        auto* gp = new QGroupBox(pg);
        defineTexto(gp, p == 1 ? "Vetor Plano 1" : "Vetor Plano 2");
        auto* f = new QFormLayout(gp);
        Plano(m_amp, p)[size_t(massa)] = numero(gp);
        Plano(m_fase, p)[size_t(massa)] = numero(gp);
        auto* reacao = new QLineEdit(gp);
        reacao->setReadOnly(true);
        reacao->setMaximumWidth(80);
        // Addressed by measured plane first and trial mass second: on the page of mass 1 the loop
        // fills entry (1, 1) and then (2, 1). The field is read-only because its content is
        // calculated.
        Plano(Plano(m_reacao, p), massa) = reacao;
        f->addRow(rotulo(gp, "Amplitude:"), Plano(m_amp, p)[size_t(massa)]);
        f->addRow(rotulo(gp, "Fase:"), Plano(m_fase, p)[size_t(massa)]);
        f->addRow(rotulo(gp, "Reação"), reacao);
        vetores->addWidget(gp);
        if (massa == 1 && p == 2)
            m_grupoPlano2[1] = gp;
    }
    g->addLayout(vetores, 2, 1);
    auto* gq = new QGroupBox(pg);
    defineTexto(gq, "Qualidade Calculada:");
    auto* lq = new QVBoxLayout(gq);
    Plano(m_qualidade, massa) = new QLabel(gq);
    lq->addWidget(Plano(m_qualidade, massa));
    g->addWidget(gq, 3, 0);
    // Only the second page has this button, so tlbtnSimetria is set once although this function
    // runs twice.
    if (massa == 2) {
        tlbtnSimetria = new QToolButton(pg);
        defineTexto(tlbtnSimetria, "Peça Simétrica");
        g->addWidget(tlbtnSimetria, 3, 1, Qt::AlignLeft | Qt::AlignTop);
        connect(tlbtnSimetria, &QToolButton::clicked, this, [this] { tlbtnSimetriaClick(); });
    }
    g->setRowStretch(4, 1);
    g->setColumnStretch(2, 1);
    // Trial-mass fields.
    QLineEdit* div = Plano(m_div, massa);
    // The divisions and the angle send their events through the window's event filter as well as
    // their text changes through the connections below.
    div->installEventFilter(this);
    Plano(m_angulo, massa)->installEventFilter(this);
    // The angle goes to the display of the plane the mass sits on. The displays are created after
    // this page, so nothing may change this field or the divisions before montaTela has reached
    // them.
    connect(Plano(m_angulo, massa), &QLineEdit::textChanged, this, [this, massa](const QString& t) {
        Vetometro(massa)->setAngleDefasagem(TBalanceamento::Valor(t));
        atualizaDicas();
    });
    connect(div, &QLineEdit::textChanged, this, [this, massa](const QString& t) {
        // The field can hold a decimal text but the display takes whole divisions, so the value is
        // rounded and not cut: 7.8 becomes 8.
        Vetometro(massa)->setDivisions(int(std::nearbyint(TBalanceamento::Valor(t))));
        atualizaDicas();
    });
    connect(Plano(m_raio, massa), &QLineEdit::textChanged, this, [this] { SugerePeso(); });
    connect(Plano(m_peso, massa), &QLineEdit::textChanged, this, [this] { atualizaDicas(); });
    return pg;
}

void TfrmBalance::preencheListas()
{
    const QString atual = ComboBoxISO->currentText();
    const int idx = ComboBoxISO->currentIndex();
    // Emptying and refilling the box would otherwise emit text changes and have SugerePeso work
    // with classes nobody chose.
    QSignalBlocker b(ComboBoxISO);
    ComboBoxISO->clear();
    // The settings store the class as an index into this list, so the order has to stay: 0 is
    // "4000", 3 is "6,3" and 6 is "0,4".
    ComboBoxISO->addItems({QStringLiteral("4000"), QStringLiteral("250"), QStringLiteral("40")});
    // The fractional classes are shown with the decimal separator in use, so "6,3" becomes "6.3"
    // where that is not a comma.
    const bool virgula = FormatSettings::current().decimalSeparator() == QLatin1Char(',');
    for (const char* g : {"6,3", "2,5", "1,0", "0,4"}) {
        QString s = QString::fromLatin1(g);
        if (!virgula)
            s.replace(QLatin1Char(','), QLatin1Char('.'));
        ComboBoxISO->addItem(s);
    }
    // In an editable box the typed text can differ from the entry the index points to, so the
    // index is restored only when both agree. Any other text is put back as typed, and an empty
    // box, as at the first call, gets index 4, "2,5".
    if (idx >= 0 && ComboBoxISO->itemText(idx) == atual)
        ComboBoxISO->setCurrentIndex(idx);
    else if (!atual.isEmpty())
        ComboBoxISO->setEditText(atual);
    else
        ComboBoxISO->setCurrentIndex(4);
}

// ---- Translation ------------------------------------------------------------------------------

void TfrmBalance::Traduz()
{
    // The general pass comes first; what follows sets the texts it is not relied on for: tab
    // titles, list entries and captions joined from a word and a number.
    retraduzJanela(this);
    PageCalibra->setTabText(0, tr_("Opções"));
    PageCalibra->setTabText(1, tr_("&ISO 1940"));
    PageCalibra->setTabText(2, tr_("&Sem Massa"));
    PageCalibra->setTabText(3, tr_("Massa no Plano &1"));
    PageCalibra->setTabText(4, tr_("Massa no Plano &2"));
    PageCalibra->setTabText(5, tr_("Vectometros"));
    for (QComboBox* c : {cmbxDivisorStyle, cmbxResultadoStyle, cmbxResidualStyle}) {
        // clear() loses the choice, so the index is saved first. At the first call the box is
        // empty and gives -1, which becomes style 0. The blocker keeps the refill from applying
        // the appearance several times.
        const int i = c->currentIndex();
        QSignalBlocker b(c);
        c->clear();
        for (const char* e : Estilos)
            c->addItem(tr_(e));
        c->setCurrentIndex(i < 0 ? 0 : i);
    }
    for (int p : {1, 2}) {
        if (auto* r = findChild<QLabel*>(QStringLiteral("RotuloSensi%1").arg(p)))
            r->setText(tr_("Sensibilidade") + QLatin1Char(' ') + QString::number(p) + QStringLiteral(" (mV):"));
        Vetometro(p)->Traduz();
        Vetometro(p)->PanelInfo1->setText(tr_("Plano") + QLatin1Char(' ') + QString::number(p));
        Vetometro(p)->PanelVelocidade->setToolTip(tr_("Dois Cliques para Calcular Novamente"));
    }
    // A field still under its default title takes the new language's; a title the user or a
    // job gave stays as it is.
    for (int n = 0; n < 5; ++n) {
        // The comparison uses the default of the former language, so the property may be renewed
        // only after it. A label reading "Campo 3" that equals its property gets the new default,
        // while one renamed to "Lote" fails the test and stays.
        QLabel* l = LabelCampos[size_t(n)];
        if (l->text() == l->property(PropTituloPadrao).toString())
            l->setText(tituloPadrao(n + 1));
        l->setProperty(PropTituloPadrao, tituloPadrao(n + 1));
    }
    marcaTitulosCampos();
    captionsMg();
    LabelMedia->setText(tr_("Media") + QLatin1Char(' ') + QStringLiteral("1/") + cmbxMedia->currentText());
    // Measured only now, when the translated captions are in place, because their lengths decide
    // how wide the bar has to be.
    ajustaLarguraBarra();
    // The remaining calls write texts that depend on the present state, which a plain exchange of
    // captions would leave in the former language.
    PageCalibraChange();
    mostraSolucao();
    NumIOA1M1Change();
    SugerePeso();
    atualizaDicas();
}

void TfrmBalance::marcaTitulosCampos()
{
    // A title of the user's or of a job is the job's own text, not the window's.
    for (QLabel* l : LabelCampos)
        l->setProperty("koruConteudo", l->text() != l->property(PropTituloPadrao).toString());
}

// ---- Settings ---------------------------------------------------------------------------------

void TfrmBalance::SetIniBalance(const TIniBalanceamento& ini)
{
    m_ini = ini;
    // Most setters below change a control whose signal calls aplicaAparencia. The flag makes those
    // calls return at once, and the appearance is applied a single time at the end.
    m_carregando = true;
    // A check box emits toggled only when its state changes. Setting the opposite first makes sure
    // the handler runs with the final value: with Acel false on a box already clear, the unit and
    // the ICP box would otherwise not be adjusted.
    CheckBoxAcel->setChecked(!ini.Acel);
    CheckBoxAcel->setChecked(ini.Acel);
    // ICP and the unit have to follow Acel, because its handler clears the ICP tick or writes "g"
    // into the unit and would undo them.
    CheckBoxICP->setChecked(ini.ICP);
    IOSensi(1)->setText(ini.Sensi1);
    IOSensi(2)->setText(ini.Sensi2);
    EditUnidade->setText(ini.Unidade);
    // An index outside the list leaves the present class as it is.
    if (ini.ISO >= 0 && ini.ISO < ComboBoxISO->count())
        ComboBoxISO->setCurrentIndex(ini.ISO);
    SpinEditCirculos->setValue(ini.Circulos);
    SpinnerFonteSize->setValue(ini.FontSize);
    SpinEditEspessuraLinha->setValue(ini.EspLinha);
    ColorEditLinha->setCor(ini.CorLinha);
    ColorEditFundo->setCor(ini.CorFundo);
    ColorEditLinhaQuali->setCor(ini.CorTarget);
    SpinEditEspLinhaQuali->setValue(ini.EspessTarget);
    // The style boxes have exactly three entries. A stored value outside them is brought to the
    // nearest end, so 7 becomes 2, the gradient.
    cmbxResidualStyle->setCurrentIndex(std::clamp(ini.ResidualStyle, 0, 2));
    cmbxResultadoStyle->setCurrentIndex(std::clamp(ini.ResultadoStyle, 0, 2));
    cmbxDivisorStyle->setCurrentIndex(std::clamp(ini.DivisorStyle, 0, 2));
    edtColorResidual1->setCor(ini.ResidualCorInicial);
    edtColorResidual2->setCor(ini.ResidualCorFinal);
    edtColorResultado1->setCor(ini.ResultadoCorInicial);
    edtColorResultado2->setCor(ini.ResultadoCorFinal);
    edtColorDivisor1->setCor(ini.DivisorCorInicial);
    edtColorDivisor2->setCor(ini.DivisorCorFinal);
    ColorEditAbaixoQuali->setCor(ini.CorAbaixo);
    ColorEditAcimaQuali->setCor(ini.CorAcima);
    CheckBoxGost->setChecked(ini.Gost);
    chckbx2Planos->setChecked(ini.DoisPlanos);
    // Left and Top place the window's frame, title bar included, as the settings always had it;
    // without them the window is placed when first shown.
    resize(ini.Width, ini.Height);
    if (ini.ComLugar)
        move(ini.Left, ini.Top);
    // Has to be cleared before the next line, or aplicaAparencia would return without doing
    // anything.
    m_carregando = false;
    aplicaAparencia();
}

TIniBalanceamento TfrmBalance::IniBalance() const
{
    // Starts from the settings last taken over, so a value without a control in this window goes
    // back unchanged.
    TIniBalanceamento i = m_ini;
    i.Acel = CheckBoxAcel->isChecked();
    i.ICP = CheckBoxICP->isChecked();
    i.Sensi1 = IOSensi(1)->text();
    i.Sensi2 = IOSensi(2)->text();
    i.Unidade = EditUnidade->text();
    // A class typed by hand has no index of its own. Unless the text equals the entry the index
    // points to, the index loaded earlier is kept.
    i.ISO = ComboBoxISO->currentIndex() >= 0 && ComboBoxISO->currentText() == ComboBoxISO->itemText(ComboBoxISO->currentIndex())
                ? ComboBoxISO->currentIndex()
                : m_ini.ISO;
    i.Circulos = SpinEditCirculos->value();
    i.FontSize = SpinnerFonteSize->value();
    i.EspLinha = SpinEditEspessuraLinha->value();
    i.CorLinha = ColorEditLinha->cor();
    i.CorFundo = ColorEditFundo->cor();
    i.CorTarget = ColorEditLinhaQuali->cor();
    i.EspessTarget = SpinEditEspLinhaQuali->value();
    i.ResidualStyle = cmbxResidualStyle->currentIndex();
    i.ResultadoStyle = cmbxResultadoStyle->currentIndex();
    i.DivisorStyle = cmbxDivisorStyle->currentIndex();
    i.ResidualCorInicial = edtColorResidual1->cor();
    i.ResidualCorFinal = edtColorResidual2->cor();
    i.ResultadoCorInicial = edtColorResultado1->cor();
    i.ResultadoCorFinal = edtColorResultado2->cor();
    i.DivisorCorInicial = edtColorDivisor1->cor();
    i.DivisorCorFinal = edtColorDivisor2->cor();
    i.CorAbaixo = ColorEditAbaixoQuali->cor();
    i.CorAcima = ColorEditAcimaQuali->cor();
    i.Gost = CheckBoxGost->isChecked();
    i.DoisPlanos = chckbx2Planos->isChecked();
    // Width and height leave out the window frame, as resize() in SetIniBalance expects; x() and
    // y() below include it, as move() does.
    i.Height = height();
    i.Width = width();
    // The position is stored if the settings already had one or the window has been moved since.
    // Otherwise Top and Left keep the values from m_ini and the window remains without a fixed
    // place.
    i.ComLugar = m_ini.ComLugar || testAttribute(Qt::WA_Moved);
    if (i.ComLugar) {
        i.Top = y();
        i.Left = x();
    }
    return i;
}

void TfrmBalance::aplicaAparencia()
{
    // Returns while settings are being loaded, and also while the displays do not exist, since
    // controls built earlier are already connected to this method.
    if (m_carregando || !Vetometro(1) || !Vetometro(2))
        return;
    for (int p : {1, 2}) {
        TVectormeter* v = Vetometro(p);
        v->setLineWidth(SpinEditEspessuraLinha->value());
        v->setLineColor(ColorEditLinha->corTela());
        v->setCorFundo(ColorEditFundo->corTela());
        v->setCircleDivisions(SpinEditCirculos->value());
        v->setTargetLineWidth(SpinEditEspLinhaQuali->value());
        v->setTargetLineColor(ColorEditLinhaQuali->corTela());
        v->setFontSize(SpinnerFonteSize->value());
        // Each row ties a panel to the three controls that describe it, so one loop serves all of
        // them. The panels belong to the display of the current plane, but the controls are shared
        // by both planes.
        const std::array<std::tuple<TPainelVetor*, QComboBox*, TBotaoCor*, TBotaoCor*>, 3> paineis = {
            std::tuple{v->PanelResidual, cmbxResidualStyle, edtColorResidual1, edtColorResidual2},
            std::tuple{v->PanelResultado, cmbxResultadoStyle, edtColorResultado1, edtColorResultado2},
            std::tuple{v->PanelDivisor, cmbxDivisorStyle, edtColorDivisor1, edtColorDivisor2}};
        for (const auto& [painel, estilo, c1, c2] : paineis) {
            painel->setVisualStyle(estilo->currentIndex());
            painel->setCor(c1->corTela());
            painel->setCorFinal(c2->corTela());
        }
    }
    for (int p : {1, 2}) {
        QPalette pal = LabelSugestao(p)->palette();
        // The suggestion labels take the colour chosen for values below the quality limit, changed
        // in a copy of their own palette so that its other colours stay.
        pal.setColor(QPalette::WindowText, ColorEditAbaixoQuali->corTela());
        LabelSugestao(p)->setPalette(pal);
    }
    // Results and quality are shown again after the colours changed. Plane 2 is left out when the
    // work is on a single plane.
    MostraResultado(1);
    MostraQualidade(1);
    if (ButtonDoisPlanos->isChecked()) {
        MostraResultado(2);
        MostraQualidade(2);
    }
}

} // namespace koru
