// The balancing window's readings: the acquisition controls of the options page, the read and
// stop buttons, and what the read cycle shows.
#include "balancing/ui/FrmBalance.h"

#include "balancing/ui/Vectormeter.h"
#include "core/Geral.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace koru {

namespace {

QComboBox* lista(QWidget* pai, std::initializer_list<const char*> itens, int indice)
{
    auto* c = new QComboBox(pai);
    for (const char* i : itens)
        c->addItem(QString::fromLatin1(i));
    c->setCurrentIndex(indice);
    return c;
}

QGroupBox* grupoLeitura(QWidget* pai, const char* titulo)
{
    auto* g = new QGroupBox(pai);
    defineTexto(g, titulo);
    return g;
}

QLabel* rotuloLeitura(QWidget* pai, const char* texto)
{
    auto* l = new QLabel(pai);
    defineTexto(l, texto);
    return l;
}

} // namespace

void TfrmBalance::montaAquisicao(QWidget* pg, QGridLayout* g, int linha)
{
    // Maximum frequency and sample count (the captions count the values of both inputs).
    auto* ad = grupoLeitura(pg, "Adquire");
    auto* fa = new QFormLayout(ad);
    ComboBoxFiltro = lista(ad, {"50", "100", "200", "500", "1k", "2k", "5k", "10k"}, 4);
    ComboBoxLinhas = lista(ad, {"2k", "4k", "8k", "16k"}, 2);
    CheckBoxAuto = new QCheckBox(ad);
    defineTexto(CheckBoxAuto, "Auto ajuste");
    fa->addRow(rotuloLeitura(ad, "Fmax:"), ComboBoxFiltro);
    fa->addRow(rotuloLeitura(ad, "Linhas:"), ComboBoxLinhas);
    fa->addRow(CheckBoxAuto);
    connect(CheckBoxAuto, &QCheckBox::toggled, this, [this](bool on) {
        ComboBoxFiltro->setEnabled(!on);
        ComboBoxLinhas->setEnabled(!on);
    });
    CheckBoxAuto->setChecked(true);
    ComboBoxFiltro->setEnabled(false);
    ComboBoxLinhas->setEnabled(false);
    g->addWidget(ad, linha, 0);

    auto* ga = grupoLeitura(pg, "Ganho");
    auto* fg = new QFormLayout(ga);
    for (int p : {1, 2}) {
        Plano(ComboBoxGanho, p) = lista(ga, {"1", "2", "4", "8", "16", "32"}, 3);
        Plano(ComboBoxGanho, p)->setObjectName(QStringLiteral("ComboBoxGanho%1").arg(p));
        fg->addRow(rotuloLeitura(ga, p == 1 ? "Plano 1" : "Plano 2"), Plano(ComboBoxGanho, p));
    }
    CheckBoxGanhoAuto = new QCheckBox(ga);
    defineTexto(CheckBoxGanhoAuto, "Ganho Auto");
    fg->addRow(CheckBoxGanhoAuto);
    connect(CheckBoxGanhoAuto, &QCheckBox::toggled, this, [this](bool on) {
        for (QComboBox* c : ComboBoxGanho)
            c->setEnabled(!on);
    });
    CheckBoxGanhoAuto->setChecked(true);
    for (QComboBox* c : ComboBoxGanho)
        c->setEnabled(false);
    g->addWidget(ga, linha, 1);

    auto* ca = grupoLeitura(pg, "Canais");
    auto* lc = new QVBoxLayout(ca);
    RdGrpCanais = new QButtonGroup(ca);
    for (int i = 0; i < 4; ++i) {
        auto* r = new QRadioButton(QStringLiteral("%1 e %2").arg(2 * i + 1).arg(2 * i + 2), ca);
        RdGrpCanais->addButton(r, i);
        lc->addWidget(r);
    }
    RdGrpCanais->button(0)->setChecked(true);
    g->addWidget(ca, linha, 2);
}

bool TfrmBalance::paginaDeLeitura() const
{
    QWidget* pg = PageCalibra->currentWidget();
    return pg != TabISO && pg != TabOpcoes;
}

void TfrmBalance::BtnLerBalanceClick()
{
    // The button stays down through the cycle; a click meanwhile does not start another.
    BtnLerBalance->setChecked(true);
    if (m_ciclo->Rodando())
        return;
    MostraFaixa({});
    m_ciclo->Executa();
}

void TfrmBalance::BtnStopClick()
{
    m_ciclo->Para();
    FimCiclo();
}

void TfrmBalance::HabilitaLeitura(bool ativo)
{
    m_leituraHabilitada = ativo;
    BtnLerBalance->setEnabled(ativo && paginaDeLeitura());
}

void TfrmBalance::FimCiclo()
{
    BtnLerBalance->setChecked(false);
    BtnLerBalance->setEnabled(m_leituraHabilitada && paginaDeLeitura());
}

TAjustesLeitura TfrmBalance::Ajustes()
{
    if (cmbxMedia->currentIndex() < 0)
        cmbxMedia->setCurrentIndex(0);
    TAjustesLeitura a;
    a.Par = std::max(RdGrpCanais->checkedId(), 0);
    a.DoisPlanos = ButtonDoisPlanos->isChecked();
    a.Acelerometro = CheckBoxAcel->isChecked();
    a.ICP = CheckBoxICP->isChecked();
    a.Sensi = {IOSensi(1)->text(), IOSensi(2)->text()};
    a.AutoAjuste = CheckBoxAuto->isChecked();
    a.IndexFreq = std::max(ComboBoxFiltro->currentIndex(), 0);
    a.IndexPontos = std::max(ComboBoxLinhas->currentIndex(), 0);
    for (int p : {1, 2}) {
        QComboBox* c = Plano(ComboBoxGanho, p);
        if (c->currentIndex() < 0)
            c->setCurrentIndex(3);
        Plano(a.IndexGanho, p) = c->currentIndex();
    }
    a.GanhoAuto = CheckBoxGanhoAuto->isChecked();
    a.Medias = cmbxMedia->currentText().toInt();
    return a;
}

void TfrmBalance::PrimeiroPar() { RdGrpCanais->button(0)->setChecked(true); }

void TfrmBalance::MostraAjuste(int indexFreq, int indexPontos)
{
    ComboBoxFiltro->setCurrentIndex(indexFreq);
    ComboBoxLinhas->setCurrentIndex(indexPontos);
}

void TfrmBalance::MostraGanho(int plano, int indexGanho) { Plano(ComboBoxGanho, plano)->setCurrentIndex(indexGanho); }

void TfrmBalance::MostraMedia(int conta, int medias)
{
    LabelMedia->setText(tr_("Media") + QLatin1Char(' ') + QString::number(conta) + QLatin1Char('/') +
                        QString::number(medias));
}

void TfrmBalance::MostraRotacao(float rotacao, EstadoRotacao e)
{
    if (e == EstadoRotacao::SemRotacao) {
        LabelRPM->setText(QStringLiteral("0\nRPM"));
        LabelRPM->repaint();
        return;
    }
    TrackBarRPM->setValue(int(std::nearbyint(rotacao)));
    LabelRPM->setText(FormataValor(rotacao) + QStringLiteral("\nRPM"));
    // The judgement also on the track bar: below, within or above the reference window.
    TrackBarRPM->setToolTip(TextoRotacao(e));
    if (e != EstadoRotacao::Limite)
        StatusMensagem->setText(TextoRotacao(e));
    StatusMensagem->repaint();
    LabelRPM->repaint();
}

void TfrmBalance::MostraFaixa(const QString& texto)
{
    StatusPaneOver->setText(texto);
    // The pane is a tool bar widget: its action carries the visibility.
    for (QAction* a : ToolBar->actions())
        if (ToolBar->widgetForAction(a) == StatusPaneOver)
            a->setVisible(!texto.isEmpty());
}

void TfrmBalance::MostraCiclos(const QString& texto) { LblAdquire->setText(texto); }

void TfrmBalance::MostraStatus(const QString& texto)
{
    StatusMensagem->setText(texto);
    StatusMensagem->repaint();
}

void TfrmBalance::Fantasmas()
{
    const int planos = ButtonDoisPlanos->isChecked() ? 2 : 1;
    for (int p = 1; p <= planos; ++p) {
        TVectormeter* v = Vetometro(p);
        v->GhostScale = v->Scale();
        v->setGhostAmplitude(Plano(m.Gramas.Final, p));
        v->setGhostPhase(Plano(m.Fase.Final, p));
    }
}

void TfrmBalance::MostraLeitura(const std::array<TVetorBalance, 2>& v, float rotacao, bool inicial)
{
    QWidget* pg = PageCalibra->currentWidget();
    const bool dois = ButtonDoisPlanos->isChecked();
    const auto poe = [&](int p, Corrida c) {
        const TVetor& media = v[size_t(p - 1)].Media;
        NumIOVetor(p, c, true)->setText(FormataValor(media.Amp));
        NumIOVetor(p, c, false)->setText(FormataValor(media.Fase));
    };
    if (pg == TabVectometros) {
        if (inicial)
            return;
        for (int p = 1; p <= (dois ? 2 : 1); ++p) {
            Vetometro(p)->EditAmplitude->setText(FormataValor(v[size_t(p - 1)].Media.Amp));
            Vetometro(p)->EditFase->setText(FormataValor(v[size_t(p - 1)].Media.Fase));
        }
        RefinaManual();
    } else if (pg == TabBalSM) {
        m.RPMReferencia = rotacao;
        const TFaixaRotacao f = FaixaRotacao(rotacao);
        TrackBarRPM->setRange(f.Min, f.Max);
        LabelRPMRef->setText(FormataValor(rotacao));
        poe(1, Corrida::SM);
        if (dois)
            poe(2, Corrida::SM);
    } else if (pg == TabBalM1) {
        poe(1, Corrida::M1);
        LabelPoucaReacao(1)->clear();
        LabelPoucaReacao(2)->clear();
        if (dois)
            poe(2, Corrida::M1);
    } else if (pg == TabBalM2) {
        poe(1, Corrida::M2);
        poe(2, Corrida::M2);
    }
}

} // namespace koru
