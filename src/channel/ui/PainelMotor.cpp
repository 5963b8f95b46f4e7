// The analysis panel's cage motor ("Motor Gaiola"): the rotor slot frequencies and the broken-bar
// evaluation, which places the active tab's two spectrum cursors on the line frequency and its
// slip sideband and compares the located peaks.
#include "channel/ui/PainelAnalise.h"

#include "channel/MotorGaiola.h"
#include "channel/TextoNumero.h"
#include "channel/ui/ControlesAnalise.h"
#include "channel/ui/FrmCanal.h"
#include "core/Geral.h"
#include "frame/ui/ElementosFrame.h"
#include "platform/Messages.h"
#include "platform/ui/BarraGrupos.h"
#include "platform/ui/Traducao.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace koru {

// The slot frequency box is left empty here, with only its grid and button group. CalcFreqRanhuras
// fills it and replaces its buttons at each run.
QWidget* TPainelAnalise::montaMotor()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    auto* f = new QFormLayout;
    EditRanhuras = CampoNumero(w, true);
    EditPolos = CampoNumero(w, true);
    EditFreqRede = CampoNumero(w, false);
    EditRotacaoNominal = new QLineEdit(w);
    EditRotacaoNominal->setReadOnly(true);
    EditRotacaoNominal->setMaximumWidth(90);
    f->addRow(elementos::rotulo(w, "Nr. Ranhuras: "), EditRanhuras);
    f->addRow(elementos::rotulo(w, "Nr. Polos: "), EditPolos);
    f->addRow(elementos::rotulo(w, "Freq. elétrica:"), EditFreqRede);
    f->addRow(elementos::rotulo(w, "Rotação Nominal"), EditRotacaoNominal);
    l->addLayout(f);
    GroupFreqRanhuras = new QGroupBox(w);
    GroupFreqRanhuras->setObjectName(QStringLiteral("GroupFreqRanhuras"));
    // Given the box as parent, the layout installs itself there; CalcFreqRanhuras gets it back
    // through layout().
    new QGridLayout(GroupFreqRanhuras);
    ItensRanhuras = new QButtonGroup(GroupFreqRanhuras);
    l->addWidget(GroupFreqRanhuras);

    auto* barras = new QGroupBox(w);
    defineTexto(barras, "Barras Quebradas");
    auto* lb = new QVBoxLayout(barras);
    lb->setContentsMargins(4, 2, 4, 2);
    QLabel* aviso = elementos::rotulo(barras, "* É necessário um sensor de corrente AC.");
    aviso->setWordWrap(true);
    lb->addWidget(aviso);
    ButtonCalcBarras = elementos::botaoPush(barras, "Calcular");
    lb->addWidget(ButtonCalcBarras);
    MemoDiagCorrente = new QPlainTextEdit(barras);
    MemoDiagCorrente->setReadOnly(true);
    MemoDiagCorrente->setMinimumHeight(150);
    lb->addWidget(MemoDiagCorrente);
    l->addWidget(barras);
    return w;
}

void TPainelAnalise::ligaMotor()
{
    // Pairs each field with the configuration member that stores its text, so one handler serves
    // the three.
    const std::pair<QLineEdit*, QString TConfigMotor::*> campos[] = {{EditRanhuras, &TConfigMotor::Nr_Barras},
                                                                     {EditPolos, &TConfigMotor::Nr_Polos},
                                                                     {EditFreqRede, &TConfigMotor::Freq_Rede}};
    // The copies e = e and campo = campo are needed because a structured binding cannot be
    // captured directly in C++17, and a reference would outlive the loop.
    for (const auto& [e, campo] : campos)
        connect(e, &QLineEdit::textEdited, this, [this, e = e, campo = campo] {
            m_janela.Cinematica.Corrente.*campo = e->text();
            alterou();
            CalcFreqRanhuras();
        });
    // The connection is to the group, not to its buttons, so it survives their replacement.
    connect(ItensRanhuras, &QButtonGroup::idClicked, this, &TPainelAnalise::GroupFreqRanhurasClick);
    connect(ButtonCalcBarras, &QPushButton::clicked, this, &TPainelAnalise::ButtonCalcBarrasClick);
}

// Calculates the slot frequencies and rebuilds one radio button for each. The work is skipped only
// when the panel is hidden and the motor group is closed as well.
void TPainelAnalise::CalcFreqRanhuras()
{
    if (!isVisible() && !GroupMotor->Aberto())
        return;
    // The chosen id is read before the buttons are deleted, so the choice can be restored on the
    // new ones.
    const int escolhido = ItensRanhuras->checkedId();
    // buttons() returns a copy of the list, so deleting inside the loop does not disturb it. Each
    // deleted button leaves the group and the layout by itself.
    for (QAbstractButton* b : ItensRanhuras->buttons())
        delete b;
    // Without koru:: the name would find this method instead of the free function.
    const TRanhuras r = koru::CalcFreqRanhuras(EditFreqRede->text(), EditPolos->text(), EditRanhuras->text(), rpm());
    if (r.TemRotacaoNominal)
        EditRotacaoNominal->setText(FormataValor(r.RotacaoNominal));
    if (r.LimpaMarcas)
        m_janela.PosRol(QString(), QString(), false, 0, 0);
    Freq_Ranhuras = r.Freq_Ranhuras;
    const QStringList itens = TextosRanhuras(Freq_Ranhuras, kcpm());
    auto* grade = static_cast<QGridLayout*>(GroupFreqRanhuras->layout());
    // Half the count rounded up: 5 items give (5 + 1) / 2 = 3, so items 0 to 2 fill the first
    // column and items 3 and 4 the second.
    const int porColuna = (int(itens.size()) + 1) / 2;
    for (int i = 0; i < int(itens.size()); ++i) {
        auto* b = new QRadioButton(itens[i], GroupFreqRanhuras);
        ItensRanhuras->addButton(b, i);
        grade->addWidget(b, i % std::max(porColuna, 1), i / std::max(porColuna, 1));
    }
    // button() returns null when nothing was chosen or the new list is shorter. setChecked does
    // not emit idClicked, so restoring the choice draws no marks.
    if (QAbstractButton* b = ItensRanhuras->button(escolhido))
        b->setChecked(true);
    GroupFreqRanhuras->setTitle(r.Titulo());
}

void TPainelAnalise::GroupFreqRanhurasClick()
{
    const int i = ItensRanhuras->checkedId();
    // The id is the index into Freq_Ranhuras, given by addButton; -1 means that no button is
    // checked.
    if (i < 0 || i >= int(Freq_Ranhuras.size()))
        return;
    const bool k = kcpm();
    m_janela.DesenhaMarcas([&](double xMax) { return MarcasRanhura(Freq_Ranhuras, i, k, xMax); });
}

void TPainelAnalise::ButtonCalcBarrasClick()
{
    // Cleared first, so that no earlier report stays on screen when this run stops at one of the
    // returns below.
    MemoDiagCorrente->clear();
    const float velocidade = rpm();
    const TFaltaBarras falta = VerificaDadosBarras(EditFreqRede->text(), EditPolos->text(), velocidade);
    if (falta != TFaltaBarras::Nenhuma) {
        My_Message(TextoFaltaBarras(falta));
        // For a missing or odd number of poles the group is opened before the focus goes to its
        // field.
        if (falta == TFaltaBarras::Polos || falta == TFaltaBarras::PolosImpar)
            GroupMotor->Abre();
        // The focus goes to the value to be corrected: line frequency, running speed in the
        // window's own edit, or the poles for any other fault.
        QLineEdit* campo = falta == TFaltaBarras::FreqRede ? EditFreqRede
                           : falta == TFaltaBarras::Rotacao ? m_janela.EditRPMEdit
                                                            : EditPolos;
        campo->setFocus();
        return;
    }
    float F = 0;
    int P = 0;
    // The return values are not tested because the same two texts have just passed
    // VerificaDadosBarras.
    LeReal(EditFreqRede->text(), F);
    LeInteiro(EditPolos->text(), P);
    // Without located peaks there is nothing to compare and the report stays blank.
    const std::optional<TPicosBarras> picos = m_janela.LocalizaPicosBarras(F, P, velocidade);
    if (!picos)
        return;
    MemoDiagCorrente->setPlainText(RelatorioBarras(picos->FreqLateral, picos->A1, picos->A2).join(QLatin1Char('\n')));
}

} // namespace koru
