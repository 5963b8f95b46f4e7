// The balancing window's readings: the read and stop buttons, and what the read cycle shows.
#include "balancing/ui/FrmBalance.h"

#include "balancing/ui/Vectormeter.h"
#include "core/Geral.h"
#include "platform/Translate.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

namespace koru {

// Only the ISO and options pages take no readings. HabilitaLeitura and FimCiclo both ask here
// before enabling the read button, so the two agree on the rule.
bool TfrmBalance::paginaDeLeitura() const
{
    QWidget* pg = PageCalibra->currentWidget();
    return pg != TabISO && pg != TabOpcoes;
}

void TfrmBalance::BtnLerBalanceClick()
{
    // The button stays down through the cycle; a click meanwhile does not start another.
    BtnLerBalance->setChecked(true);
    // The click has already toggled the button, so it is put back down above even when the running
    // cycle makes this return.
    if (m_ciclo->Rodando())
        return;
    // An empty text also hides the pane's action, so a message from the previous cycle does not
    // stay through the new one.
    MostraFaixa({});
    m_ciclo->Executa();
}

void TfrmBalance::BtnStopClick()
{
    // The buttons go back to rest at once, without waiting for the cycle to report its end.
    m_ciclo->Para();
    FimCiclo();
}

void TfrmBalance::HabilitaLeitura(bool ativo)
{
    // The permission is kept apart from the button's state, because FimCiclo needs it again when
    // the page may have changed.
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
    // Medias is read from the combo's text, so with nothing selected the first entry is chosen; an
    // empty text would give 0 averages.
    if (cmbxMedia->currentIndex() < 0)
        cmbxMedia->setCurrentIndex(0);
    TAjustesLeitura a;
    // A group with no button checked answers -1, which becomes pair 0.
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
        // A gain with no selection falls to index 3, written into the combo as well, so that
        // screen and settings agree.
        if (c->currentIndex() < 0)
            c->setCurrentIndex(3);
        Plano(a.IndexGanho, p) = c->currentIndex();
    }
    a.GanhoAuto = CheckBoxGanhoAuto->isChecked();
    a.Medias = cmbxMedia->currentText().toInt();
    // The reference is defined on the same page where MostraLeitura stores RPMReferencia.
    a.DefineReferencia = PageCalibra->currentWidget() == TabBalSM;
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
        LabelRPM->setText(QStringLiteral("0 RPM"));
        LabelRPM->repaint();
        return;
    }
    // The slider holds whole numbers within its range, so a speed outside it rests at an end while
    // the label shows the real value.
    TrackBarRPM->setValue(int(std::nearbyint(rotacao)));
    LabelRPM->setText(FormataValor(rotacao) + QStringLiteral(" RPM"));
    // The judgement also on the track bar: below, within or above the reference window.
    TrackBarRPM->setToolTip(TextoRotacao(e));
    // At Limite the status line keeps its earlier message; only the tooltip takes the judgement.
    if (e != EstadoRotacao::Limite)
        StatusMensagem->setText(TextoRotacao(e));
    StatusMensagem->repaint();
    LabelRPM->repaint();
}

void TfrmBalance::MostraFaixa(const QString& texto)
{
    StatusPaneOver->setText(texto);
    m_acaoFaixa->setVisible(!texto.isEmpty());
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
        // The ghost takes the scale its own meter has now, so both vectors are drawn to the same
        // measure.
        v->GhostScale = v->Scale();
        v->setGhostAmplitude(Plano(m.Gramas.Final, p));
        v->setGhostPhase(Plano(m.Fase.Final, p));
    }
}

void TfrmBalance::MostraLeitura(const std::array<TVetorBalance, 2>& v, float rotacao, bool inicial)
{
    QWidget* pg = PageCalibra->currentWidget();
    const bool dois = ButtonDoisPlanos->isChecked();
    // Planes count from 1 and the array from 0, so plane 2 reads v[1]; true picks the amplitude
    // field, false the phase field.
    const auto poe = [&](int p, Corrida c) {
        const TVetor& media = v[size_t(p - 1)].Media;
        NumIOVetor(p, c, true)->setText(FormataValor(media.Amp));
        NumIOVetor(p, c, false)->setText(FormataValor(media.Fase));
    };
    if (pg == TabVectometros) {
        // An initial reading leaves the vectormeters' edits as they are.
        if (inicial)
            return;
        for (int p = 1; p <= (dois ? 2 : 1); ++p) {
            Vetometro(p)->EditAmplitude->setText(FormataValor(v[size_t(p - 1)].Media.Amp));
            Vetometro(p)->EditFase->setText(FormataValor(v[size_t(p - 1)].Media.Fase));
        }
        // Runs after the edits of each plane in use are filled, so it does not start from one new
        // and one old vector.
        RefinaManual();
    } else if (pg == TabBalSM) {
        // This run fixes the reference speed, and the slider's range is built around it for the
        // readings that follow.
        m.RPMReferencia = rotacao;
        const TFaixaRotacao f = FaixaRotacao(rotacao);
        TrackBarRPM->setRange(f.Min, f.Max);
        LabelRPMRef->setText(FormataValor(rotacao));
        poe(1, Corrida::SM);
        if (dois)
            poe(2, Corrida::SM);
    } else if (pg == TabBalM1) {
        poe(1, Corrida::M1);
        // The low-reaction notices of both planes belong to the previous reading, so both go, even
        // in one-plane work.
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
