// The analysis panel's automatic diagnosis ("Diagnóstico I.A."): seven bars of whole percentages
// read from a velocity spectrum, the largest line, and the electrical frequency the bands use.
#include "channel/ui/PainelAnalise.h"

#include "channel/ui/ControlesAnalise.h"
#include "channel/ui/FrmCanal.h"
#include "frame/ui/ElementosFrame.h"
#include "platform/ui/Traducao.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace koru {

namespace {

// The bars in the order shown, each with its result index; the electrical share comes last,
// in its own box.
constexpr std::array<std::pair<const char*, int>, 7> BarrasDiagnostico = {{{"Desbalanceamento", idDesbalanceamento},
                                                                           {"Desalinhamento", idDesalinhamento},
                                                                           {"Folga no Eixo", idFolgaEixo},
                                                                           {"Frequências Baixas", idFreqBaixas},
                                                                           {"Folgas Mecânicas", idFolgasMecanicas},
                                                                           {"Frequências Altas", idFreqAltas},
                                                                           {nullptr, idEletrica}}};

// The format "%v" prints the bare value, where the default of QProgressBar would add a percent
// sign.
QProgressBar* barra(QWidget* pai)
{
    auto* b = new QProgressBar(pai);
    b->setRange(0, 100);
    b->setValue(0);
    b->setFormat(QStringLiteral("%v"));
    b->setMaximumHeight(16);
    return b;
}

} // namespace

// Builds the bars in the order of BarrasDiagnostico, so BarrasDiag[i] and entry i of that table
// always belong together; MostraDiagnostico relies on this.
QWidget* TPainelAnalise::montaDiagnostico()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    auto* f = new QFormLayout;
    f->setVerticalSpacing(2);
    // The condition i + 1 < size leaves out the last entry: with 7 entries the loop runs from 0 to
    // 5. Entry 6 has no caption and gets its bar in the electrical box below.
    for (size_t i = 0; i + 1 < BarrasDiagnostico.size(); ++i) {
        BarrasDiag[i] = barra(w);
        f->addRow(elementos::rotulo(w, BarrasDiagnostico[i].first), BarrasDiag[i]);
    }
    l->addLayout(f);
    auto* eletrica = new QGroupBox(w);
    defineTexto(eletrica, "Freq. Elétrica / Inversor:");
    auto* le = new QHBoxLayout(eletrica);
    le->setContentsMargins(4, 2, 4, 2);
    BarrasDiag.back() = barra(eletrica);
    NumIO_Fre_Eletrica = CampoNumero(eletrica, false, QStringLiteral("60"));
    NumIO_Fre_Eletrica->setMaximumWidth(60);
    le->addWidget(BarrasDiag.back(), 1);
    le->addWidget(NumIO_Fre_Eletrica);
    le->addWidget(new QLabel(QStringLiteral("Hz"), eletrica));
    l->addWidget(eletrica);
    auto* campos = new QFormLayout;
    EditAmplPrincipal = new QLineEdit(w);
    lbl_Fre_Principal = new QLineEdit(w);
    // Read-only edits instead of labels let the user select and copy the values.
    for (QLineEdit* e : {EditAmplPrincipal, lbl_Fre_Principal})
        e->setReadOnly(true);
    campos->addRow(elementos::rotulo(w, "Ampl. Principal"), EditAmplPrincipal);
    campos->addRow(elementos::rotulo(w, "Freq. Principal"), lbl_Fre_Principal);
    l->addLayout(campos);
    PanelMensagemDiag = new QLabel(w);
    PanelMensagemDiag->setStyleSheet(QStringLiteral("QLabel { color: #c00000; }"));
    PanelMensagemDiag->setWordWrap(true);
    l->addWidget(PanelMensagemDiag);
    return w;
}

void TPainelAnalise::ligaDiagnostico()
{
    connect(NumIO_Fre_Eletrica, &QLineEdit::textEdited, this, &TPainelAnalise::NumIO_Fre_EletricaChange);
}

// Keeps a copy of the result in Diagnostico, then fills the bars, the two main-line fields and the
// message from it.
void TPainelAnalise::MostraDiagnostico(const TDiagnostico& d)
{
    Diagnostico = d;
    for (size_t i = 0; i < BarrasDiagnostico.size(); ++i) {
        // Val_Bandas is ordered by result index, not by position on screen, so the table
        // translates: bar 0 reads the entry at idDesbalanceamento, and the last bar the one at
        // idEletrica.
        const float v = d.Val_Bandas[size_t(BarrasDiagnostico[i].second)];
        // QProgressBar ignores a value outside its range and would keep the bar of the previous
        // diagnosis. With the clamp, 130 shows as 100 and -5 as 0.
        BarrasDiag[i]->setValue(std::clamp(ValorBarraDiag(v), 0, 100));
        // The colour is chosen from the unrounded and unclamped value, so it does not depend on
        // what the bar can display. Anything neither red nor yellow is drawn blue.
        const TCorBarraDiag cor = CorBarraDiag(v);
        const char* rgb = cor == TCorBarraDiag::Vermelha ? "#e00000" : cor == TCorBarraDiag::Amarela ? "#e0c000" : "#2060d0";
        BarrasDiag[i]->setStyleSheet(QStringLiteral("QProgressBar { text-align: center; } QProgressBar::chunk { background: ")
                                     + QLatin1String(rgb) + QStringLiteral("; }"));
    }
    // The same array also holds the frequency and amplitude of the largest line, under their own
    // indexes. Only the frequency text depends on the window's unit.
    lbl_Fre_Principal->setText(TextoFreqPrincipal(d.Val_Bandas[idFreqPrincipal], kcpm()));
    EditAmplPrincipal->setText(TextoAmplPrincipal(d.Val_Bandas[idAmplPrincipal]));
    PanelMensagemDiag->setText(tr_(d.Mensagem));
}

void TPainelAnalise::NumIO_Fre_EletricaChange()
{
    // The text must be in the configuration before DiagnosticoTodasAbas is called, since that call
    // takes no argument that could carry the new frequency.
    m_janela.Cinematica.NumIO_Fre_Eletrica = NumIO_Fre_Eletrica->text();
    alterou();
    m_janela.DiagnosticoTodasAbas();
}

} // namespace koru
