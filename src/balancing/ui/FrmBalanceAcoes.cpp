// The balancing window's handlers and operations: the job between the edits and the model,
// the solution on the displays, the quality panels, the files.
#include "balancing/ui/FrmBalance.h"

#include "balancing/ui/BotaoCor.h"
#include "balancing/ui/DialogoArquivo.h"
#include "balancing/ui/Vectormeter.h"
#include "core/Geral.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace koru {

namespace {
// Hint text shown in place of the normal one when a value counts as 13. defineDicaTreze and
// atualizaDicas decide when that is.
const QString Cuidado = QStringLiteral("Cuidado! A História recente mostrou que esse número é prejudicial à nação");

// Swaps the normal hint for the warning when treze is set. The UTF-8 bytes of the warning are a
// temporary that lives only until the defineDica call ends.
void defineDicaTreze(QWidget* w, bool treze, const char* normal)
{
    defineDica(w, treze ? Cuidado.toUtf8().constData() : normal);
}

// Tests the rounded value, so 12.6 and 13.4 both count as 13. Under the default rounding mode
// halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14, so neither matches.
bool arredondaTreze(const QString& t) { return std::nearbyint(TBalanceamento::Valor(t)) == 13.0; }

// An empty folder stays empty. Adding the slash to it would turn "no folder" into the root of the
// file system.
QString comBarra(const QString& pasta)
{
    return pasta.isEmpty() || pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}
} // namespace

// The run is used directly as the array index, so the order of the Corrida values must match the
// order in which m_amp and m_fase hold their edits.
QLineEdit* TfrmBalance::NumIOVetor(int plano, Corrida c, bool amplitude) const
{
    return Plano(amplitude ? m_amp : m_fase, plano)[size_t(c)];
}

// Serves just the four trial-mass fields. Another field asserts in a debug build and gives null in
// a release build, so a caller that passes a field on unchecked, as focaFalha does, has to test
// the result.
QLineEdit* TfrmBalance::NumIOMassa(int plano, CampoBalance campo) const
{
    switch (campo) {
    case CampoBalance::Peso: return Plano(m_peso, plano);
    case CampoBalance::Angulo: return Plano(m_angulo, plano);
    case CampoBalance::Div: return Plano(m_div, plano);
    case CampoBalance::Raio: return Plano(m_raio, plano);
    default: Q_ASSERT(false); return nullptr;
    }
}

// Two nested picks: the inner one selects the plane, the outer one the trial mass within it.
// Swapping the arguments still compiles but reaches the wrong edit.
QLineEdit* TfrmBalance::EditReacao(int plano, int massa) const { return Plano(Plano(m_reacao, plano), massa); }

// ---- The job between the edits and the model --------------------------------------------------

void TfrmBalance::juntaTrabalho()
{
    // While mostraTrabalho is filling the widgets they hold a mix of old and new values. A handler
    // that copied them back at that moment would overwrite parts of the job not yet shown.
    if (m_carregando)
        return;
    TTrabalhoBalance& j = m.Job;
    // ISO is the fallback: it is chosen whenever neither of the other two buttons is checked.
    j.Modo = RadioButtonGramas->isChecked() ? ModoQualidade::Gramas
             : RadioButtonGmm->isChecked()  ? ModoQualidade::Gmm
                                            : ModoQualidade::ISO;
    j.mg = CheckBoxmg->isChecked();
    j.PesoRotor = NumIOPesoRotor->text();
    j.RPMRotor = NumIORPM->text();
    j.IsoG = ComboBoxISO->currentText();
    j.PesoGramaP1 = NumIOGramas1->text();
    j.PesoGramaP2 = NumIOGramas2->text();
    // A combo with nothing selected reports -1, which is stored as 0.
    j.Medias = std::max(0, cmbxMedia->currentIndex());
    j.DoisPlanos = ButtonDoisPlanos->isChecked();
    j.Nome = EditNome->text();
    j.Peca = EditPeca->text();
    j.Operador = EditOperador->text();
    // Line breaks are kept as CR (one line in the files).
    j.Obs = MemoObs->toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
    // Each free field carries its text and its title, because the user can rename the title by
    // double-clicking (see eventFilter).
    for (int n = 0; n < 5; ++n)
        j.Campos[size_t(n)] = {Campos[size_t(n)]->text(), LabelCampos[size_t(n)]->text()};
    // Both planes are copied whatever DoisPlanos says, so values typed for plane 2 stay in the job
    // while its edits are hidden.
    for (int p : {1, 2}) {
        for (Corrida c : {Corrida::SM, Corrida::M1, Corrida::M2})
            j.Vetor(p, c) = {NumIOVetor(p, c, true)->text(), NumIOVetor(p, c, false)->text()};
        // The list is positional: weight, angle, radius, divisions. It must follow the member
        // order of TMassaProva. All members are text, so a swapped pair would compile unnoticed.
        Plano(j.Massas, p) = {Plano(m_peso, p)->text(), Plano(m_angulo, p)->text(), Plano(m_raio, p)->text(),
                              Plano(m_div, p)->text()};
        Plano(j.Residuos, p) = {Vetometro(p)->EditAmplitude->text(), Vetometro(p)->EditFase->text()};
    }
}

// The reverse of juntaTrabalho. It fills the widgets with m_carregando raised, then lowers the
// flag and refreshes what is derived from them. A field added to one of the two methods normally
// needs its counterpart in the other.
void TfrmBalance::mostraTrabalho()
{
    const TTrabalhoBalance& j = m.Job;
    m_carregando = true;
    (j.Modo == ModoQualidade::Gramas ? RadioButtonGramas : j.Modo == ModoQualidade::Gmm ? RadioButtonGmm : RBtnIso)
        ->setChecked(true);
    {
        // The masses in the job are already in the unit the box stands for. If this change reached
        // CheckBoxmgClick as a user action, they would be multiplied or divided by 1000.
        QSignalBlocker b(CheckBoxmg);
        CheckBoxmg->setChecked(j.mg);
    }
    NumIOPesoRotor->setText(j.PesoRotor);
    NumIORPM->setText(j.RPMRotor);
    // A job without a grade leaves the combo as it is, and the juntaTrabalho inside SugerePeso
    // below then puts the combo's text into the job.
    if (!j.IsoG.isEmpty())
        ComboBoxISO->setEditText(j.IsoG);
    NumIOGramas1->setText(j.PesoGramaP1);
    NumIOGramas2->setText(j.PesoGramaP2);
    // A stored index outside the list is pulled to the nearest entry: with 4 entries, 9 selects
    // index 3. The combo must already have entries, as clamp needs a lower bound that is not above
    // the upper one.
    cmbxMedia->setCurrentIndex(std::clamp(j.Medias, 0, cmbxMedia->count() - 1));
    (j.DoisPlanos ? ButtonDoisPlanos : ButtonUmPlano)->setChecked(true);
    EditNome->setText(j.Nome);
    EditPeca->setText(j.Peca);
    EditOperador->setText(j.Operador);
    MemoObs->setPlainText(QString(j.Obs).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    for (int n = 0; n < 5; ++n) {
        Campos[size_t(n)]->setText(j.Campos[size_t(n)].Texto);
        LabelCampos[size_t(n)]->setText(j.Campos[size_t(n)].Titulo);
    }
    marcaTitulosCampos();
    for (int p : {1, 2}) {
        for (Corrida c : {Corrida::SM, Corrida::M1, Corrida::M2}) {
            NumIOVetor(p, c, true)->setText(j.Vetor(p, c).Amp);
            NumIOVetor(p, c, false)->setText(j.Vetor(p, c).Fase);
        }
        const TMassaProva& ms = Plano(j.Massas, p);
        Plano(m_peso, p)->setText(ms.Peso);
        Plano(m_angulo, p)->setText(ms.Angulo);
        Plano(m_raio, p)->setText(ms.Raio);
        Plano(m_div, p)->setText(ms.Div);
        Vetometro(p)->EditAmplitude->setText(Plano(j.Residuos, p).Amp);
        Vetometro(p)->EditFase->setText(Plano(j.Residuos, p).Fase);
    }
    // Must come before the refreshes below: SugerePeso and NumIOA1M1Change return at once while
    // the flag is set, and the suggestions and reactions would keep the previous job's values.
    m_carregando = false;
    captionsMg();
    ButtonUmPlanoClick();
    mostraFigura();
    LabelRPMRef->setText(FormataValor(m.RPMReferencia) + QStringLiteral(" RPM"));
    NumIOA1M1Change();
    SugerePeso();
    atualizaDicas();
}

void TfrmBalance::mostraFigura()
{
    const QString f = m.Job.Figura;
    // Cleared first, so that the early returns below cannot leave the previous job's picture on
    // display.
    ImagemPeca->clear();
    if (f.isEmpty()) {
        LabelFigura->clear();
        return;
    }
    // Only a picture the program can place on this system is read, within the reader's limit.
    QImage img;
    if (QDir::isAbsolutePath(f) && QFileInfo(f).isFile()) {
        // The limit is in megabytes and applies to the whole process, not just to this reader. An
        // image that needs more memory fails to load and ends in the same "not found" text as a
        // missing file.
        QImageReader::setAllocationLimit(256);
        QImageReader r(f);
        img = r.read();
    }
    if (img.isNull()) {
        LabelFigura->setText(tr_("Figura não encontrada!"));
        return;
    }
    ImagemPeca->setPixmap(QPixmap::fromImage(img.scaled(ImagemPeca->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    LabelFigura->setText(QFileInfo(f).completeBaseName());
}

// ---- Choices of the job -----------------------------------------------------------------------

void TfrmBalance::ButtonUmPlanoClick()
{
    // Works from the current state of the buttons and not from which one was clicked, so
    // mostraTrabalho can also call it to bring the visible controls in line with a loaded job.
    const bool dois = ButtonDoisPlanos->isChecked();
    tlbtnSimetria->setVisible(dois);
    chckbx2Planos->setVisible(dois);
    PageCalibra->setTabVisible(PageCalibra->indexOf(TabBalM2), dois);
    for (QGroupBox* g : m_grupoPlano2)
        g->setVisible(dois);
    Vetometro(2)->setVisible(dois);
    // A target mass per plane and an ISO grade are alternative ways to state the goal, so just one
    // kind of input is visible. The plane 2 target also needs two-plane mode.
    const bool alvo = !RBtnIso->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(NumIOGramas1), static_cast<QWidget*>(LabelGramas1)})
        w->setVisible(alvo);
    for (QWidget* w : {static_cast<QWidget*>(NumIOGramas2), static_cast<QWidget*>(LabelGramas2)})
        w->setVisible(alvo && dois);
    ComboBoxISO->setVisible(RBtnIso->isChecked());
    SugerePeso();
}

void TfrmBalance::captionsMg()
{
    // Changes captions alone; the numbers are converted in CheckBoxmgClick. That lets
    // mostraTrabalho call it for a loaded job without touching the masses.
    const bool mg = CheckBoxmg->isChecked();
    const QString mili = tr_("mili") + QLatin1Char(' ');
    RadioButtonGramas->setText(mg ? mili + tr_("Gramas") : tr_("Gramas"));
    RadioResultadoGramas->setText(mg ? mili + tr_("Gramas") : tr_("Gramas"));
    RadioResultadoISOG->setText(QStringLiteral("ISO G"));
    RadioResultadoGmm->setText(mg ? mili + QStringLiteral("g.mm") : QStringLiteral("g.mm"));
    RadioButtonGmm->setText(QStringLiteral("g.mm"));
    for (int p : {1, 2})
        Plano(m_rotuloPeso, p)->setText(tr_("Peso") + (mg ? QStringLiteral(" (mg)") : QStringLiteral(" (g)")));
    LabelGramas1->setText(tr_("Plano") + QStringLiteral(" 1"));
    LabelGramas2->setText(tr_("Plano") + QStringLiteral(" 2"));
}

void TfrmBalance::CheckBoxmgClick(bool on)
{
    if (m_carregando)
        return;
    // Set before SugerePeso runs at the end, so that the suggestions are worked out with the new
    // unit.
    m.ISO1940.Miligramas = on;
    captionsMg();
    // Rescales the typed masses so that they still mean the same weight: 2.5 g becomes 2500 when
    // mg is switched on, and 2500 becomes 2.5 when it is switched off. Plane 2 is converted even
    // while hidden. The rotor weight is not part of the list.
    for (QLineEdit* e : {NumIOGramas1, NumIOGramas2, Plano(m_peso, 1), Plano(m_peso, 2)}) {
        const float v = TBalanceamento::Valor(e->text());
        // Empty, zero and negative entries are left as typed.
        if (v > 0)
            e->setText(FormataValor(on ? v * 1000.0f : v / 1000.0f));
    }
    SugerePeso();
}

void TfrmBalance::PageCalibraChange()
{
    QWidget* pg = PageCalibra->currentWidget();
    // Leaving the page of mass 1 brings its trial angle into -360..360.
    if (m_paginaAnterior == TabBalM1 && pg != TabBalM1) {
        QLineEdit* e = Plano(m_angulo, 1);
        double v = 0;
        // Text that is not a number, and angles already within the range, stay exactly as the user
        // typed them.
        if (LeReal(e->text(), v) && std::isfinite(v) && std::fabs(v) > 360) {
            while (v > 360)
                v -= 360;
            while (v < -360)
                v += 360;
            e->setText(FormataValor(float(v)));
        }
    }
    // Remembered for the next change, which needs to know the page being left.
    m_paginaAnterior = pg;
    // A page change stops a running read.
    if (m_ciclo && m_ciclo->Rodando())
        m_ciclo->Para();
    BtnLerBalance->setChecked(false);
    // The button comes back only if reading is enabled in general and the new page is one that
    // takes readings.
    BtnLerBalance->setEnabled(m_leituraHabilitada && paginaDeLeitura());
    if (pg == TabISO)
        StatusMensagem->setText(tr_("Dados para balanceamento"));
    else if (pg == TabBalSM)
        StatusMensagem->setText(tr_("Medir sem massa de prova"));
    else if (pg == TabBalM1 || pg == TabBalM2) {
        StatusMensagem->setText(tr_("Colocar massa de prova no plano") + (pg == TabBalM1 ? QStringLiteral(" 1") : QStringLiteral(" 2")));
        SugerePeso();
    } else
        StatusMensagem->clear();
}

void TfrmBalance::SugerePeso()
{
    if (m_carregando)
        return;
    // The edits go into the job first, because the radius, the ideal values and the texts below
    // are all taken from m.
    juntaTrabalho();
    for (int p : {1, 2})
        Vetometro(p)->Raio = m.Raio(p);
    m.CalculaIdeal();
    for (int p : {1, 2}) {
        LabelSugestao(p)->setText(m.TextoSugestao(p));
        LabelQualidade(p)->setText(m.TextoQualidadeCalculada(p));
    }
}

// Weights and angle are judged by the rounded text of their edits, but the divisions by the count
// the gauge holds, which is a whole number and needs no rounding.
void TfrmBalance::atualizaDicas()
{
    defineDicaTreze(NumIOPesoRotor, arredondaTreze(NumIOPesoRotor->text()), "Peso aproximado do Rotor");
    for (int p : {1, 2}) {
        defineDicaTreze(Plano(m_peso, p), arredondaTreze(Plano(m_peso, p)->text()), "Peso da massa de teste");
        defineDicaTreze(Plano(m_angulo, p), arredondaTreze(Plano(m_angulo, p)->text()), "Ângulo da massa de teste");
        defineDicaTreze(Plano(m_div, p), Vetometro(p)->Divisions() == 13, "Divisões possiveis para correção");
    }
}

// ---- Reaction, results, quality, force --------------------------------------------------------

void TfrmBalance::NumIOA1M1Change()
{
    if (m_carregando)
        return;
    juntaTrabalho();
    // The digits of each reaction are plane, then trial mass: R21 goes to EditReacao(2, 1). The
    // two warnings belong to the trial masses, not to the planes.
    const TReacoes r = m.Reacoes();
    EditReacao(1, 1)->setText(r.R11);
    EditReacao(2, 1)->setText(r.R21);
    EditReacao(1, 2)->setText(r.R12);
    EditReacao(2, 2)->setText(r.R22);
    LabelPoucaReacao(1)->setText(r.AvisoM1);
    LabelPoucaReacao(2)->setText(r.AvisoM2);
}

// Rewrites the result panels of one plane from what its gauge holds, so phase and amplitude must
// be set beforehand, as mostraSolucao does. The button states are passed to the gauge first, since
// the text below reads amplitude, arc and phase back from it.
void TfrmBalance::MostraResultado(int plano)
{
    TVectormeter* v = Vetometro(plano);
    v->setShowVelocidade(true);
    QFont fv = v->PanelVelocidade->font();
    fv.setBold(true);
    v->PanelVelocidade->setFont(fv);
    const bool remover = v->ButtonInvertAngle->isChecked();
    v->setInvertAngle(remover);
    // One colour for both panels: red when mass has to be removed, black when it has to be added.
    const QColor marca = remover ? Qt::red : Qt::black;
    const bool arco = v->ButtonArc->isChecked();
    v->setUnitType(arco ? TVectormeter::TUnitType::utArc : TVectormeter::TUnitType::utAngle);
    const QString unidade = m.UnidadeMassa();
    QString s = (remover ? tr_("Remover") : tr_("Adicionar")) + QLatin1Char('\n') + FormataValor(v->Amplitude()) + unidade
                + QStringLiteral(" @ ");
    // The cast cuts the decimals off instead of rounding: a phase of 89.9 is shown as 89º.
    s += arco ? FormataValor(v->Arc) : QString::number(int(v->Phase())) + QStringLiteral("º");
    // The arc along the rim at the trial mass's radius.
    const double arcoMm = double(v->Phase()) * m.Raio(plano) * std::numbers::pi / 180.0;
    s += QLatin1Char('\n') + QStringLiteral("Arco=") + QString::number(qint64(std::nearbyint(arcoMm))) + QStringLiteral("mm");
    v->PanelResultado->setText(s);
    for (QLabel* l : {static_cast<QLabel*>(v->PanelResultado), static_cast<QLabel*>(v->PanelDivisor)}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, marca);
        l->setPalette(pal);
    }
    QFont f = v->PanelResultado->font();
    // The spinner holds an offset from 8 points: a setting of 10 gives an 18-point font.
    f.setPointSize(SpinnerFonteSize->value() + 8);
    f.setBold(true);
    v->PanelResultado->setFont(f);
    if (v->MassDivider()) {
        const QString u = m.Job.mg ? QStringLiteral("mg ") : QStringLiteral("g");
        // Builds one line of the split correction, with its position as an arc or an angle to
        // match the choice made for the main result.
        auto parte = [&](float massa, int arc, int angulo) {
            return FormataValor(massa) + u + QStringLiteral(" @ ")
                   + (arco ? QString::number(arc) : QString::number(angulo) + QStringLiteral("º"));
        };
        v->PanelDivisor->setText(parte(v->Mass1, v->Arc1, v->Angle1) + QLatin1Char('\n') + parte(v->Mass2, v->Arc2, v->Angle2));
    } else
        v->PanelDivisor->clear();
}

void TfrmBalance::MostraQualidade(int plano)
{
    TVectormeter* v = Vetometro(plano);
    v->setTargetValue(Plano(m.Gramas.Ideal, plano));
    // TextoResidual reports through this flag as well as returning the text. The flag then picks
    // both the text colour and the target line colour, so the two agree. The text colours are
    // fixed, while the line colours come from the colour buttons.
    bool abaixo = false;
    v->PanelResidual->setText(m.TextoResidual(plano, &abaixo));
    QPalette pal = v->PanelResidual->palette();
    pal.setColor(QPalette::WindowText, abaixo ? QColor(Qt::red) : QColor(0, 128, 0));
    v->PanelResidual->setPalette(pal);
    v->setTargetLineColor(abaixo ? ColorEditAbaixoQuali->corTela() : ColorEditAcimaQuali->corTela());
}

void TfrmBalance::MostraForca()
{
    if (m_carregando)
        return;
    juntaTrabalho();
    // The force is computed from the amplitudes now on both gauges, so it has to run after they
    // are updated. Both planes are passed in one-plane mode too.
    m.CalculaForca({Vetometro(1)->Amplitude(), Vetometro(2)->Amplitude()});
    for (int p : {1, 2})
        Vetometro(p)->PanelVelocidade->setText(
            m.TextoVelocidade(p, Vetometro(p)->EditAmplitude->text(), CheckBoxAcel->isChecked()));
}

void TfrmBalance::mostraSolucao()
{
    // With one plane, gauge 2 is not touched and keeps what it showed before.
    const int planos = ButtonDoisPlanos->isChecked() ? 2 : 1;
    for (int p = 1; p <= planos; ++p) {
        TVectormeter* v = Vetometro(p);
        // Phase and amplitude go in before MostraResultado, which composes its text from the gauge
        // and not from m.
        v->setPhase(Plano(m.Fase.Final, p));
        v->setAmplitude(Plano(m.Gramas.Final, p));
        MostraResultado(p);
        MostraQualidade(p);
    }
    MostraForca();
}

// Applies a click on one of a gauge's three buttons, where qual is 0 for arc, 1 for invert and 2
// for the mass divider. With chckbx2Planos checked, the other plane is brought to the same state.
void TfrmBalance::linkaBotao(int plano, int qual)
{
    auto botao = [qual](TVectormeter* v) {
        return qual == 0 ? v->ButtonArc : qual == 1 ? v->ButtonInvertAngle : v->ButtonMassDivider;
    };
    auto aplica = [&](int p, bool on) {
        TVectormeter* v = Vetometro(p);
        // The hint names what the next click switches to: while the gauge is set to remove, it
        // offers to add.
        if (qual == 1)
            v->ButtonInvertAngle->setToolTip(on ? tr_("Adicionar") : tr_("Remover"));
        // Only the divider is passed on here. MostraResultado reads the arc and invert buttons
        // itself.
        if (qual == 2)
            v->setMassDivider(on);
        MostraResultado(p);
    };
    const bool on = botao(Vetometro(plano))->isChecked();
    aplica(plano, on);
    if (chckbx2Planos->isChecked()) {
        const int outro = plano == 1 ? 2 : 1;
        {
            // The other button's signals are held back so that copying the state does not start a
            // second round for that plane. Its effect is applied by the direct call below.
            QSignalBlocker b(botao(Vetometro(outro)));
            botao(Vetometro(outro))->setChecked(on);
        }
        aplica(outro, on);
    }
}

// ---- Operations -------------------------------------------------------------------------------

void TfrmBalance::focaFalha(const TFalhaValidacao& f)
{
    QWidget* pg = nullptr;
    switch (f.Pagina) {
    case PaginaBalance::Opcoes: pg = TabOpcoes; break;
    case PaginaBalance::ISO: pg = TabISO; break;
    case PaginaBalance::SemMassa: pg = TabBalSM; break;
    case PaginaBalance::Massa1: pg = TabBalM1; break;
    case PaginaBalance::Massa2: pg = TabBalM2; break;
    case PaginaBalance::Vetores: pg = TabVectometros; break;
    }
    // The page is changed before the focus is set, as a widget on a hidden page cannot take the
    // focus right away.
    PageCalibra->setCurrentWidget(pg);
    QWidget* campo = nullptr;
    switch (f.Campo) {
    case CampoBalance::ISOG: campo = ComboBoxISO; break;
    case CampoBalance::PesoRotor: campo = NumIOPesoRotor; break;
    case CampoBalance::RPMRotor: campo = NumIORPM; break;
    case CampoBalance::Gramas1: campo = NumIOGramas1; break;
    case CampoBalance::Gramas2: campo = NumIOGramas2; break;
    case CampoBalance::Amp: campo = NumIOVetor(f.plano, f.corrida, true); break;
    case CampoBalance::Fase: campo = NumIOVetor(f.plano, f.corrida, false); break;
    // A failure of the result has no edit of its own, so campo stays null and just the page and
    // the message are shown.
    case CampoBalance::Resultado: break;
    default: campo = NumIOMassa(f.plano, f.Campo); break;
    }
    My_Message(f.Mensagem);
    if (campo && campo->isEnabled())
        campo->setFocus();
}

// The interactive variant: it shows the failure and moves the focus to the field. The overload
// with motivo runs the same calculation but hands the reason to the caller without opening a
// message. Both return true only for a finished calculation.
bool TfrmBalance::CalculaBalanceamento()
{
    std::optional<TFalhaValidacao> falha;
    const ResultadoCalculo r = calcula(&falha);
    if (r == ResultadoCalculo::Invalido)
        focaFalha(*falha);
    else if (r == ResultadoCalculo::PoucaReacao)
        My_Message(tr_("Pouca Reação da Máquina"));
    return r == ResultadoCalculo::Calculado;
}

bool TfrmBalance::CalculaBalanceamento(QString* motivo)
{
    std::optional<TFalhaValidacao> falha;
    const ResultadoCalculo r = calcula(&falha);
    // On success motivo is left unchanged, so callers should look at the return value and not at
    // the text.
    if (r == ResultadoCalculo::Invalido)
        *motivo = falha->Mensagem;
    else if (r == ResultadoCalculo::PoucaReacao)
        *motivo = tr_("Pouca Reação da Máquina");
    return r == ResultadoCalculo::Calculado;
}

ResultadoCalculo TfrmBalance::calcula(std::optional<TFalhaValidacao>* falha)
{
    juntaTrabalho();
    const ResultadoCalculo r = m.CalculaBalanceamento(falha);
    // Invalid data leaves before any widget is rewritten, so the user finds the entries as typed.
    // Too little reaction gets as far as refreshing the widgets, but no solution is displayed.
    if (r == ResultadoCalculo::Invalido)
        return r;
    mostraTrabalho();  // the labels that follow the targets
    if (r == ResultadoCalculo::PoucaReacao)
        return r;
    BtnLerBalance->setChecked(false);
    tlbtnEscala->setChecked(true);
    // Must follow mostraTrabalho, which writes the job's residues into the same gauges and would
    // otherwise overwrite the solution.
    mostraSolucao();
    for (int p : {1, 2})
        Vetometro(p)->setAutoScale(true);
    return r;
}

bool TfrmBalance::RefinaManual()
{
    juntaTrabalho();
    for (int p : {1, 2}) {
        TVectormeter* v = Vetometro(p);
        // The ghost keeps the solution as it stood before refining. It has to be taken before
        // Refina runs, because mostraSolucao afterwards displays the Final values again.
        v->GhostScale = v->Scale();
        v->setGhostPhase(Plano(m.Fase.Final, p));
        v->setGhostAmplitude(Plano(m.Gramas.Final, p));
    }
    const bool refinou = m.Refina(m.Residuo(1), m.Residuo(2));
    if (refinou)
        mostraSolucao();
    else
        MostraForca();
    return refinou;
}

bool TfrmBalance::DefineInicial()
{
    m.DefineInicial();
    return true;
}

bool TfrmBalance::SalvaBalDados(const QString& arq)
{
    QString erro;
    if (!SalvaBalDados(arq, &erro)) {
        My_Message(erro);
        return false;
    }
    return true;
}

bool TfrmBalance::SalvaBalDados(const QString& arq, QString* erro)
{
    // Collected here so that the file contains what is in the edits now, including changes made
    // since the last calculation.
    juntaTrabalho();
    return m.SalvaBalDados(arq, m_host->DiretorioBase(), erro);
}

bool TfrmBalance::AbreCalBal(const QString& arq)
{
    QString erro;
    QStringList avisos;
    if (!abre(arq, &erro, &avisos)) {
        My_Message(erro);
        return false;
    }
    // Warnings do not mean failure: the file has been opened and the method still returns true.
    // The overload with erro passes no list, so its callers get no warnings.
    if (!avisos.isEmpty())
        My_Message(avisos.join(QLatin1Char('\n')));
    return true;
}

bool TfrmBalance::AbreCalBal(const QString& arq, QString* erro)
{
    return abre(arq, erro, nullptr);
}

bool TfrmBalance::abre(const QString& arq, QString* erro, QStringList* avisos)
{
    // On failure the method returns before the widgets and the file name in the status are
    // changed.
    if (!m.AbreCalBal(arq, m_host->DiretorioBase(), erro, avisos))
        return false;
    mostraTrabalho();
    StatusArquivo->setText(QFileInfo(arq).completeBaseName());
    return true;
}

QString TfrmBalance::dialogo(bool salvar, const QString& filtro)
{
    const QString pasta = comBarra(m_host->PastaBalanceamento());
    // Two kinds of file exist here; a filter other than BalDados is treated as CalBal.
    const QString ext = filtro == QLatin1String("BalDados") ? QStringLiteral("BalDados") : QStringLiteral("CalBal");
    const QString nome = ext == QLatin1String("BalDados") ? tr_("Arquivo de Dados de Balanceamento") : tr_("Arquivo de Calibração");
    // RespondeDialogo, when set, supplies the file name itself and no dialog is opened. Callers
    // stop when the name comes back empty.
    const QString arq = RespondeDialogo ? RespondeDialogo(salvar, pasta, ext) : DialogoArquivo(this, salvar, pasta, nome, ext);
    return salvar ? ComExtensao(arq, ext) : arq;
}

void TfrmBalance::tlbtnAbrirClick()
{
    const QString arq = dialogo(false, QStringLiteral("CalBal"));
    if (!arq.isEmpty())
        AbreCalBal(arq);
}

void TfrmBalance::tlbtnSalvarClick()
{
    const QString arq = dialogo(true, QStringLiteral("CalBal"));
    if (arq.isEmpty())
        return;
    juntaTrabalho();
    QString erro;
    if (!m.SalvaCalBal(arq, m_host->DiretorioBase(), &erro)) {
        My_Message(erro);
        return;
    }
    StatusArquivo->setText(QFileInfo(arq).completeBaseName());
}

void TfrmBalance::tlbtnValorFinalClick()
{
    // The checks run before the file dialog, so nobody is asked for a name that cannot be used:
    // first the data must be valid, then a calculation must exist.
    juntaTrabalho();
    if (const auto f = m.ValidaDados()) {
        focaFalha(*f);
        return;
    }
    if (!m.Calculado()) {
        My_Message(tr_("Calcule o balanceamento antes de finalizar"));
        return;
    }
    const QString arq = dialogo(true, QStringLiteral("BalDados"));
    if (!arq.isEmpty())
        SalvaBalDados(arq);
}

void TfrmBalance::tlbtnValorInicialClick()
{
    if (messages().question(tr_("Definir este valor como inicial?"), false, tr_("Confirmação")) != Resposta::Nao)
        DefineInicial();
}

void TfrmBalance::tlbtnEscalaClick()
{
    const bool automatica = tlbtnEscala->isChecked();
    for (int p : {1, 2}) {
        TVectormeter* v = Vetometro(p);
        v->PanelPlano->setVisible(!automatica);
        v->LabelScale->setVisible(!automatica);
        v->setAutoScale(automatica);
        // The slider's position is an index into TabelaEscala. A scale that matches no entry
        // exactly leaves the slider where it was, while the label still shows the real value.
        const auto* it = std::find(TabelaEscala.begin(), TabelaEscala.end(), v->Scale());
        if (it != TabelaEscala.end()) {
            // The slider only follows the gauge here; its signal would look like the user choosing
            // a scale.
            QSignalBlocker b(v->TrackScale);
            v->TrackScale->setValue(int(it - TabelaEscala.begin()));
        }
        v->LabelScale->setText(tr_("Escala: ") + FormataValor(v->Scale()));
    }
}

void TfrmBalance::tlbtnSimetriaClick()
{
    // A one-time copy of plane 1's trial mass. Later changes to plane 1 are not carried over.
    Plano(m_peso, 2)->setText(Plano(m_peso, 1)->text());
    Plano(m_angulo, 2)->setText(Plano(m_angulo, 1)->text());
    Plano(m_raio, 2)->setText(Plano(m_raio, 1)->text());
    Plano(m_div, 2)->setText(Plano(m_div, 1)->text());
}

// ---- Window -----------------------------------------------------------------------------------

void TfrmBalance::closeEvent(QCloseEvent* e)
{
    // Refusing the event keeps Qt from closing the window; it is hidden instead, and Fechou tells
    // the listeners. A running read is stopped first. FormClose does the same without emitting the
    // signal.
    e->ignore();
    if (m_ciclo->Rodando())
        m_ciclo->Para();
    hide();
    emit Fechou();
}

void TfrmBalance::FormClose()
{
    if (m_ciclo->Rodando())
        m_ciclo->Para();
    hide();
}

bool TfrmBalance::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        // Fewer than 3 divisions is raised to 3 once the user leaves the edit, not during typing,
        // so that 12 can be entered digit by digit.
        for (int p : {1, 2})
            if (o == Plano(m_div, p) && TBalanceamento::Valor(Plano(m_div, p)->text()) < 3)
                Plano(m_div, p)->setText(QStringLiteral("3"));
        double v = 0;
        if (o == Plano(m_angulo, 2) && LeReal(Plano(m_angulo, 2)->text(), v) && std::isfinite(v))
            Plano(m_angulo, 2)->setText(FormataValor(float(v)));
    } else if (e->type() == QEvent::MouseButtonDblClick) {
        // A double click on either the field or its title opens the rename prompt. A prompt that
        // returns no value keeps the old title.
        for (int n = 0; n < 5; ++n)
            if (o == Campos[size_t(n)] || o == LabelCampos[size_t(n)]) {
                if (const auto nome = messages().input(tr_("Nome do Campo"), tr_("Nome do Campo"), LabelCampos[size_t(n)]->text())) {
                    LabelCampos[size_t(n)]->setText(*nome);
                    marcaTitulosCampos();
                }
                // The event is consumed, so the edit does not also act on the double click by
                // selecting a word.
                return true;
            }
        if (o == ImagemPeca) {
            const QString f = QFileDialog::getOpenFileName(this, QString(), m_host->DiretorioBase(),
                                                           tr_("Imagens") + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp)"),
                                                           nullptr, QFileDialog::DontUseNativeDialog);
            if (!f.isEmpty()) {
                // Written straight into the job, since the picture's path has no edit from which
                // juntaTrabalho could collect it.
                m.Job.Figura = f;
                mostraFigura();
            }
            return true;
        }
    }
    // Focus events pass through here after the corrections above, so the edits still receive them
    // and handle the loss of focus normally.
    return QWidget::eventFilter(o, e);
}

} // namespace koru
