// The analysis panel's belt and pulley calculator ("Polias e Correias"): pulley speeds, belt
// length and frequency, and in the mode "Tensionamento" the natural frequency of the span and the
// tension that the frequency under the spectrum cursor stands for.
#include "channel/ui/PainelAnalise.h"

#include "channel/TextoNumero.h"
#include "channel/ui/ControlesAnalise.h"
#include "channel/ui/FrmCanal.h"
#include "frame/ui/ElementosFrame.h"
#include "platform/Translate.h"
#include "platform/ui/BarraGrupos.h"
#include "platform/ui/Traducao.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace koru {

namespace {

// A text that LeReal rejects, such as a field still empty, counts as 0, so the calculation gets a
// number from each field.
float valor(const QLineEdit* e)
{
    float v = 0;
    return LeReal(e->text(), v) ? v : 0.0f;
}

} // namespace

// Creates the controls and their layout only: the signals are connected in ligaCorreia and the
// values come from mostraCamposCorreia. The widget is returned without a parent, so the caller has
// to place it.
QWidget* TPainelAnalise::montaCorreia()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    auto* f = new QFormLayout;
    NumIODiamPMenor = CampoNumero(w, false);
    NumIODiamPMaior = CampoNumero(w, false);
    NumericEditDistanciaPolia = CampoNumero(w, false);
    f->addRow(elementos::rotulo(w, "Diâmetro P1 (mm)"), NumIODiamPMenor);
    f->addRow(elementos::rotulo(w, "Diâmetro P2 (mm)"), NumIODiamPMaior);
    f->addRow(elementos::rotulo(w, "Distância entre centros (mm)"), NumericEditDistanciaPolia);
    l->addLayout(f);

    auto* escolhas = new QHBoxLayout;
    auto* entradaPolia = new QGroupBox(w);
    defineTexto(entradaPolia, "Entrada");
    QButtonGroup* polias = GrupoRadio(entradaPolia, {"P1", "P2"});
    // The buttons are fetched by their position in the list given to GrupoRadio, so reordering the
    // captions would swap the meaning of the pointers.
    RadioButtonEntradaP1 = static_cast<QRadioButton*>(polias->button(0));
    RadioButtonEntradaP2 = static_cast<QRadioButton*>(polias->button(1));
    escolhas->addWidget(entradaPolia);
    auto* fonte = new QGroupBox(w);
    defineTexto(fonte, "Entrada:");
    RadioGroupEntradaCorreia = GrupoRadio(fonte, {"RPM Principal", "Saída Redutor", "Saída Planetário"});
    escolhas->addWidget(fonte, 1);
    l->addLayout(escolhas);
    auto* calculo = new QGroupBox(w);
    defineTexto(calculo, "Cálculo de");
    RadioGroupCalculo = GrupoRadio(calculo, {"Análise de Vibração", "Tensionamento"}, 2);
    l->addWidget(calculo);

    auto* frequencias = new QGroupBox(w);
    PanelFrequencias = frequencias;
    defineTexto(frequencias, "Frequências");
    QButtonGroup* freqs = GrupoRadio(frequencias, {"P1", "P2", "Correia"});
    RadioButtonPoliaP1 = static_cast<QRadioButton*>(freqs->button(0));
    RadioButtonPoliaP2 = static_cast<QRadioButton*>(freqs->button(1));
    RadioButtonCorreia = static_cast<QRadioButton*>(freqs->button(2));
    RadioButtonPoliaP2->setChecked(true);
    LabelPerimetro = new QLabel(frequencias);
    // The label shows its text literally, without Qt guessing whether it is rich text.
    LabelPerimetro->setTextFormat(Qt::PlainText);
    frequencias->layout()->addWidget(LabelPerimetro);
    l->addWidget(PanelFrequencias);

    PanelTensao = new QGroupBox(w);
    defineTexto(PanelTensao, "Tensionamento");
    auto* lt = new QVBoxLayout(PanelTensao);
    lt->setContentsMargins(4, 2, 4, 2);
    auto* ft = new QFormLayout;
    NumIOGramasPorMetro = CampoNumero(PanelTensao, false);
    NumIOTensao = CampoNumero(PanelTensao, false);
    ft->addRow(elementos::rotulo(PanelTensao, "Massa da correia (g/m)"), NumIOGramasPorMetro);
    ft->addRow(elementos::rotulo(PanelTensao, "Tensão (N)"), NumIOTensao);
    LabelResultado = new QLabel(PanelTensao);
    ft->addRow(elementos::rotulo(PanelTensao, "Frequência Natural"), LabelResultado);
    lt->addLayout(ft);
    LabelTensaoCursor = new QLabel(PanelTensao);
    lt->addWidget(LabelTensaoCursor);
    lt->addWidget(elementos::rotulo(PanelTensao, "Tensão Relativa"));
    auto* barra = new QHBoxLayout;
    TrackBarTensao = new QSlider(Qt::Horizontal, PanelTensao);
    // The slider is an indicator only: mostraTextosCorreia moves it, the user cannot.
    TrackBarTensao->setEnabled(false);
    LabelPonteiro = new QLabel(PanelTensao);
    LabelPonteiro->setMinimumWidth(16);
    LabelPercentual = new QLabel(PanelTensao);
    LabelPercentual->setMinimumWidth(44);
    barra->addWidget(TrackBarTensao, 1);
    barra->addWidget(LabelPonteiro);
    barra->addWidget(LabelPercentual);
    lt->addLayout(barra);
    l->addWidget(PanelTensao);
    // The tension box starts hidden and takes turns with PanelFrequencias, as the
    // RadioGroupCalculo handler shows one or the other.
    PanelTensao->hide();
    return w;
}

void TPainelAnalise::ligaCorreia()
{
    // textEdited comes only from typing, so the setText calls in mostraCamposCorreia do not write
    // back to the configuration.
    for (QLineEdit* e : {NumIODiamPMenor, NumIODiamPMaior, NumericEditDistanciaPolia, NumIOGramasPorMetro})
        connect(e, &QLineEdit::textEdited, this, &TPainelAnalise::CorreiaCampoChange);
    connect(NumIOTensao, &QLineEdit::textEdited, this, &TPainelAnalise::TensaoChange);
    // One connection serves both choices, because checking P2 unchecks P1. Unlike textEdited,
    // toggled also fires on setChecked from code, hence the m_carregando test: without it, loading
    // a configuration would count as a change by the user.
    connect(RadioButtonEntradaP1, &QRadioButton::toggled, this, [this] {
        if (m_carregando)
            return;
        m_janela.Cinematica.Correia.Entrada = RadioButtonEntradaP1->isChecked();
        alterou();
        // The calculation comes before the marks, which are drawn from the pulley speeds held in
        // Correia.
        CalculaCorreia();
        RadioButtonPoliaP1Click();
    });
    connect(RadioGroupEntradaCorreia, &QButtonGroup::idClicked, this, [this](int id) {
        // The button id is cast straight to the enum, so the captions in montaCorreia must stay in
        // the order of TEntradaCorreia.
        Cadeia.SetEntradaCorreia(TEntradaCorreia(id));
        CalculaCorreia();
    });
    connect(RadioGroupCalculo, &QButtonGroup::idClicked, this, [this](int id) {
        PanelFrequencias->setVisible(id == 0);
        PanelTensao->setVisible(id == 1);
        CalculaCorreia();
    });
    connect(RadioButtonCorreia->group(), &QButtonGroup::idClicked, this, [this] { RadioButtonPoliaP1Click(); });
}

// Copies the stored texts into the fields as they were typed and calculates nothing. It does not
// set m_carregando itself, so the caller must hold it while the input radio changes, or the
// toggled handler would treat the load as an edit.
void TPainelAnalise::mostraCamposCorreia()
{
    const TConfigCorreia& c = m_janela.Cinematica.Correia;
    NumIODiamPMenor->setText(c.Diametro_P1);
    NumIODiamPMaior->setText(c.Diametro_P2);
    NumericEditDistanciaPolia->setText(c.Distancia);
    NumIOGramasPorMetro->setText(c.Massa);
    NumIOTensao->setText(c.Tensao);
    (c.Entrada ? RadioButtonEntradaP1 : RadioButtonEntradaP2)->setChecked(true);
    Correia.P1In = c.Entrada;
    const float T = valor(NumIOTensao);
    TrackBarTensao->setRange(MinimoBarraTensao(T), MaximoBarraTensao(T));
}

// Serves four fields and stores all four texts whichever was edited. The texts are kept as typed,
// so a half-written number is stored too and is turned into a value only by valor.
void TPainelAnalise::CorreiaCampoChange()
{
    TConfigCorreia& c = m_janela.Cinematica.Correia;
    c.Diametro_P1 = NumIODiamPMenor->text();
    c.Diametro_P2 = NumIODiamPMaior->text();
    c.Distancia = NumericEditDistanciaPolia->text();
    c.Massa = NumIOGramasPorMetro->text();
    alterou();
    CalculaCorreia();
}

void TPainelAnalise::TensaoChange()
{
    const float T = valor(NumIOTensao);
    // The range follows the new tension before the recalculation, because a QSlider forces its
    // value into the current range and a position meant for the new limits could be cut by the old
    // ones.
    TrackBarTensao->setRange(MinimoBarraTensao(T), MaximoBarraTensao(T));
    m_janela.Cinematica.Correia.Tensao = NumIOTensao->text();
    alterou();
    CalculaCorreia();
}

// Reads the inputs from the fields, not from the configuration, hands them to Cadeia with the
// running speed, recalculates and refreshes the display. Call it after a change of any input,
// including the cursor frequency.
void TPainelAnalise::CalculaCorreia()
{
    TDadosCorreia d;
    d.D1 = valor(NumIODiamPMenor);
    d.D2 = valor(NumIODiamPMaior);
    d.C = valor(NumericEditDistanciaPolia);
    d.Massa = valor(NumIOGramasPorMetro);
    d.Tensao = valor(NumIOTensao);
    // Id 1 is the second caption of RadioGroupCalculo, "Tensionamento"; id 0 is the vibration
    // analysis.
    d.Tensionamento = RadioGroupCalculo->checkedId() == 1;
    d.FreqCursor = FreqCursor;
    Correia.P1In = RadioButtonEntradaP1->isChecked();
    Cadeia.DadosCorreia = d;
    Cadeia.RPM = rpm();
    Cadeia.Recalcula(TCadeiaCinematica::TCalculo::Correia);
    mostraCadeias();
    const TResultadoCorreia& r = Cadeia.ResultadoCorreia;
    // The natural frequency is marked only when a tension result exists without error and the belt
    // group is open, so a closed group does not draw over the marks of another.
    if (r.Tensao && !r.ErroTensao && GroupFreqCorreias->Aberto()) {
        const bool k = kcpm();
        // The lambda holds r and k by reference, so it is valid only while DesenhaMarcas runs and
        // must not be stored.
        m_janela.DesenhaMarcas([&](double xMax) { return MarcasFreqNatural(r.FreqNatural, k, xMax); });
    }
}

// Writes the last result held in Cadeia and calculates nothing, so it can be repeated when only
// the unit or the language changes.
void TPainelAnalise::mostraTextosCorreia()
{
    const TResultadoCorreia& r = Cadeia.ResultadoCorreia;
    const TTextosCorreia t = TextosCorreia(r, Cadeia.DadosCorreia, Correia, kcpm());
    RadioButtonPoliaP1->setText(t.P1);
    RadioButtonPoliaP2->setText(t.P2);
    // Without a belt the button keeps its bare name.
    RadioButtonCorreia->setText(t.Correia.isEmpty() ? tr_("Correia") : t.Correia);
    LabelPerimetro->setText(t.Perimetro);
    LabelResultado->setText(t.Resultado);
    LabelTensaoCursor->setText(t.TensaoCursor);
    LabelPercentual->setText(t.Percentual);
    if (r.Tensao && !r.ErroTensao) {
        // The slider moves only with a valid result. On an error it keeps its last position and
        // just the pointer sign is cleared.
        TrackBarTensao->setValue(r.PosicaoBarra);
        LabelPonteiro->setText(r.Ponteiro == TPonteiroTensao::Esquerda ? QStringLiteral("◀")
                               : r.Ponteiro == TPonteiroTensao::Direita ? QStringLiteral("▶")
                                                                        : QStringLiteral("▲"));
    } else {
        LabelPonteiro->clear();
    }
}

// Draws the marks of whichever frequency is checked, P1, P2 or belt. It does nothing while the
// group is closed or while both pulley speeds are 0, which leaves no frequency to mark.
void TPainelAnalise::RadioButtonPoliaP1Click()
{
    if (!GroupFreqCorreias->Aberto() || (Correia.RotP1 == 0.0f && Correia.RotP2 == 0.0f))
        return;
    const TFreqCorreia escolha = RadioButtonPoliaP1->isChecked()   ? TFreqCorreia::P1
                                 : RadioButtonPoliaP2->isChecked() ? TFreqCorreia::P2
                                                                   : TFreqCorreia::Correia;
    const bool k = kcpm();
    // MarcasPolia is used twice: here only its filter is taken, so the axis limit is passed as 0,
    // and below its marks are taken for the xMax that DesenhaMarcas supplies.
    mostraFiltro(MarcasPolia(Correia, escolha, k, 0.0).Filtro);
    m_janela.DesenhaMarcas([&](double xMax) { return MarcasPolia(Correia, escolha, k, xMax).Marcas; });
}

} // namespace koru
