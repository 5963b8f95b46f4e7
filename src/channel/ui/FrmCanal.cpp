/*
 * Runs one channel window: the name, sensor, gain and speed controls around a set of tabs with one
 * signal frame each. The controls hold what the user edits and Cinematica the rest of the channel
 * object; Config() joins the two and aplicaConfig() spreads an object back over them, and both
 * saving and opening go through this pair. A change of speed is passed to the frames and the
 * analysis panel, while ICP and gain changes become short text commands to the collector. The
 * analysis panel is made on first need, so what happens earlier is kept in members until then. The
 * flag for unsaved changes belongs to the main window, which is why opening an object clears it as
 * its last step.
 */
#include "channel/ui/FrmCanal.h"

#include "channel/DiagnosticoIA.h"
#include "channel/GanhoAuto.h"
#include "channel/TextoNumero.h"
#include "channel/ui/GravadorAudioWidget.h"
#include "channel/ListaRolamentos.h"
#include "channel/ui/PainelAnalise.h"
#include "core/Geral.h"
#include "device/LinkColetor.h"
#include "frame/IPrincipal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "platform/ui/ListaImagens.h"
#include "platform/ui/Traducao.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace koru {

namespace {

// SetEditRPM and ValorRPM clamp to this limit, and the paste command refuses a number above it.
constexpr float MaxRPM = 10'000'000.0f;
// Used to cycle the channel number when there is no collector or it reports no inputs.
constexpr int NumeroCanaisPadrao = 8;

} // namespace

TFrmCanal::TFrmCanal(IPrincipalCanal& principalCanal, IPrincipal& principal, IArquivos* arquivos, QWidget* parent)
    : QMdiSubWindow(parent), m_principalCanal(principalCanal), m_principal(principal), m_arquivos(arquivos)
{
    // An accepted close also deletes the window, so no pointer to it may be kept after that.
    setAttribute(Qt::WA_DeleteOnClose);
    montaTela();
    ligaSinais();

    FecharTodosTabs = false;
    SetNrCanal(1);
    BtnCPMBotao->setChecked(m_principalCanal.PreferenciasCanal().RadioButtonCPM);
    ResetJanela();
    m_principal.SetMudouConfig(false);
    const LinkColetor* link = m_principalCanal.Coletor();
    // The cable box is offered only with a collector of hardware version 12 or later; in the other
    // cases it is hidden and unchecked.
    MostraCabo(link && link->Versao_Hardware >= 12);
    HabilitaLeitura(true);
    Traduz();
    resize(1000, 640);
}

TFrmCanal::~TFrmCanal()
{
    // A running recording is finished by the recorder itself, before the tabs go; its list
    // panel (in the window's splitter) goes with the window.
    delete GravadorAudio;
    // The name field's editingFinished handler tests this pointer, and that signal can still come
    // while the base class deletes the child widgets.
    GravadorAudio = nullptr;
}

void TFrmCanal::ligaSinais()
{
    // The edit fields and check boxes mark an unsaved change through textEdited and clicked, which
    // setText and setChecked do not emit, so filling them from code marks nothing. Where a value
    // set by code must also take effect, as with the name and the speed, textChanged is used.
    connect(BtnNrCanalBotao, &QToolButton::clicked, this, &TFrmCanal::BtnNrCanalClick);
    connect(BtnRodapeCanal, &QPushButton::clicked, this, &TFrmCanal::BtnNrCanalClick);
    connect(EditNomeCanalEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Typed or pasted, the name holds only what a folder name can hold, in upper case.
        const QString filtrado = FiltraNomePonto(t).toUpper();
        // A key or a paste that makes it longer than a folder name can be is refused, with why.
        if (const QString motivo = motivoNomeLongo(filtrado); !motivo.isEmpty()) {
            // setText sends the cursor to the end, so its place is worked out first: 3 characters
            // pasted at position 10 leave it at 13, and 13 - 3 puts it back at 10.
            const int cursor = EditNomeCanalEdit->cursorPosition() - int(t.size() - m_nomeQueCabe.size());
            EditNomeCanalEdit->setText(m_nomeQueCabe);
            EditNomeCanalEdit->setCursorPosition(std::max(cursor, 0));
            My_Message(motivo);
            return;
        }
        if (filtrado != t) {
            // The cursor steps back by the number of characters dropped: a "/" typed after "AB"
            // leaves it at 3, and 3 - 1 = 2 is again behind the "B". When only the case changed
            // the difference is 0 and it stays.
            const int cursor = EditNomeCanalEdit->cursorPosition() - int(t.size() - filtrado.size());
            EditNomeCanalEdit->setText(filtrado);
            EditNomeCanalEdit->setCursorPosition(std::max(cursor, 0));
        }
        m_principalCanal.LimpaNomeConfig();
        alterou();
    });
    // The field's text, not the signal's: a key filtered above is followed by the signal of the
    // text as it was typed.
    connect(EditNomeCanalEdit, &QLineEdit::textChanged, this, [this] {
        const QString t = EditNomeCanalEdit->text();
        // The last name that fits is remembered, whether typed or set by code; a refused edit goes
        // back to it.
        if (motivoNomeLongo(t).isEmpty())
            m_nomeQueCabe = t;
        setWindowTitle(t);
        porFrame([&t](TFrameSinalWidget& f) {
            if (f.Montado())
                f.PanelNomeCanal->setText(t);
        });
    });
    // The name field also loses its focus while the window is destroyed with its drop-down open.
    connect(EditNomeCanalEdit, &QLineEdit::editingFinished, this, [this] {
        if (GravadorAudio)
            GravadorAudio->AtualizaPastaAudio();
    });
    connect(m_sensores, &QButtonGroup::idClicked, this, [this] {
        RdBtnAcelClick();
        alterou();
    });
    connect(NumIOSensiEdit, &QLineEdit::textEdited, this, &TFrmCanal::alterou);
    connect(EditUnidadeEdit, &QLineEdit::textEdited, this, &TFrmCanal::alterou);
    connect(CheckBoxICP, &QCheckBox::clicked, this, [this] {
        ICPClick();
        alterou();
    });
    connect(ComboBoxGanhoBox, &QComboBox::activated, this, [this] { SetBoxGanho(); });
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(CheckBoxGanhoAuto), static_cast<QAbstractButton*>(ckbxCabo),
                               static_cast<QAbstractButton*>(BtnK0)})
        connect(b, &QAbstractButton::clicked, this, &TFrmCanal::alterou);
    connect(EditRPMEdit, &QLineEdit::textChanged, this, &TFrmCanal::EditRPMChange);
    connect(MenuDefineRPM, &QAction::triggered, this, &TFrmCanal::MenuDefineRPMClick);
    connect(MenuDefineRPMTodas, &QAction::triggered, this, &TFrmCanal::DefineRPMTodasClick);
    connect(MenuColarTodas, &QAction::triggered, this, &TFrmCanal::ColarEmTodasClick);
    connect(MenuCopiarRPM, &QAction::triggered, this, [this] { QApplication::clipboard()->setText(EditRPMEdit->text()); });
    connect(MenuColarRPM, &QAction::triggered, this, [this] {
        float v = 0;
        // The clipboard may hold anything: text that is no number, or is outside 0 to MaxRPM,
        // leaves the field as it was. Accepted text reaches the tabs through textChanged.
        const QString t = QApplication::clipboard()->text().trimmed();
        if (LeReal(t, v) && v >= 0 && v <= MaxRPM)
            EditRPMEdit->setText(t);
    });
    connect(BtnCPMBotao, &QToolButton::clicked, this, &TFrmCanal::BtnCPMClick);
    BtnCPMBotao->installEventFilter(this);
    connect(BtnAnaliseBotao, &QToolButton::clicked, this, &TFrmCanal::BtnAnaliseClick);
    connect(BtnNovaAba, &QToolButton::clicked, this, &TFrmCanal::BtnNovaAbaClick);
    connect(BtnLerCanal, &QToolButton::clicked, this, &TFrmCanal::BtnLerCanalClick);
    connect(PageControlCanal, &QTabWidget::tabCloseRequested, this, [this](int j) { FechaAba(j); });
    connect(PageControlCanal, &QTabWidget::currentChanged, this, &TFrmCanal::abaMudou);
    connect(PageControlCanal->tabBar(), &QTabBar::tabMoved, this, [this] {
        // The frames follow their tabs' new order.
        for (int j = 0; j < NumeroAbas(); ++j)
            if (TFrameSinalWidget* f = Frame(j))
                f->MyIndex = uint8_t(j);
        mostraBotaoFechar();
        alterou();
        m_principal.Gera_Menu_Canais();
    });
}

bool TFrmCanal::eventFilter(QObject* o, QEvent* e)
{
    if (o == EditNomeCanalEdit && e->type() == QEvent::KeyPress) {
        // Any key in the point name: the next save asks for a configuration name.
        m_principalCanal.LimpaNomeConfig();
    } else if (e->type() == QEvent::MouseButtonDblClick && (o == PanelRPM || o->parent() == PanelRPM)) {
        PanelRPMDblClick();
        return true;
    } else if (o == BtnCPMBotao && (e->type() == QEvent::Enter || e->type() == QEvent::Leave)) {
        // With Shift held, the note on the unit of frequency.
        const bool entra = e->type() == QEvent::Enter;
        // Leaving takes the note away whatever the keys, since Shift may have been released while
        // it was on show.
        if (!entra || QApplication::keyboardModifiers().testFlag(Qt::ShiftModifier))
            m_principal.MostraPainelCitacao(TPainelCitacao::Frequencia, entra);
    }
    return QMdiSubWindow::eventFilter(o, e);
}

void TFrmCanal::BtnLerCanalClick()
{
    if (!m_principalCanal.LeituraDisponivel() || Ocupada())
        return;
    // Held for the whole reading, so that a second click or a close that arrives meanwhile is
    // turned away by the Ocupada test.
    ++m_ocupada;
    m_principalCanal.LerEsseCanal(m_myIndex);
    --m_ocupada;
}

void TFrmCanal::HabilitaLeitura(bool habilitado)
{
    // The button also needs a reading to be possible at all; the name field follows the argument
    // alone.
    BtnLerCanal->setEnabled(habilitado && m_principalCanal.LeituraDisponivel());
    EditNomeCanalEdit->setEnabled(habilitado);
}

void TFrmCanal::Posiciona(int left, int top) { move(left, top); }

// ---- ICanal ---------------------------------------------------------------------------------------

QString TFrmCanal::EditNomeCanal() const { return EditNomeCanalEdit->text(); }

// The name is taken as given: textChanged carries it to the title and the tabs, but without
// textEdited it is neither filtered nor marked as a change.
void TFrmCanal::SetEditNomeCanal(const QString& n) { EditNomeCanalEdit->setText(n); }

QString TFrmCanal::EditUnidade() const { return EditUnidadeEdit->text(); }

QString TFrmCanal::NumIOSensiTexto() const { return NumIOSensiEdit->text(); }

float TFrmCanal::NumIOSensi() const
{
    // Text that does not read as a number counts as 0.
    float v = 0;
    return LeReal(NumIOSensiEdit->text(), v) ? v : 0.0f;
}

bool TFrmCanal::RdBtnAcel() const { return RdBtnAcelBotao->isChecked(); }

void TFrmCanal::SetRdBtnAcel(bool acelerometro)
{
    // Checked, the accelerometer takes its unit as a click would; unchecked, no kind is left.
    if (acelerometro) {
        RdBtnAcelBotao->setChecked(true);
        RdBtnAcelClick();
    } else if (RdBtnAcelBotao->isChecked()) {
        selecionaSensor(std::nullopt);
        aplicaSensor();
    }
}

int TFrmCanal::ComboBoxGanho() const { return ComboBoxGanhoBox->currentIndex(); }

bool TFrmCanal::BtnCPM() const { return BtnCPMBotao->isChecked(); }

// The clamped value goes through the field, so its textChanged runs EditRPMChange for the tabs and
// the panel.
void TFrmCanal::SetEditRPM(float rpm) { EditRPMEdit->setText(FormataValor(std::clamp(rpm, 0.0f, MaxRPM))); }

void TFrmCanal::SetStatusPaneStatus(const QString& texto)
{
    // A plain text has no source to translate; with the old source left in place, the next
    // language switch would write the earlier status over this one.
    m_statusFonte.clear();
    StatusPaneStatus->setText(texto);
}

void TFrmCanal::SetStatusPaneFonte(const char* fonte, const QString& resto)
{
    StatusPaneStatus->setText(tr_(fonte) + resto);
    // The untranslated source and the rest are kept apart so that Traduz can build the status
    // again in another language.
    m_statusFonte = fonte;
    m_statusResto = resto;
}

bool TFrmCanal::MovendoSplit() const { return m_principalCanal.MovendoSplit(); }

void TFrmCanal::aplicaPosicao(QChar S, const std::function<void(QSplitter*)>& f)
{
    if (m_principalCanal.AbrindoConfig() || m_principalCanal.MovendoSplit())
        return;
    // The flag is held by the main window and so shared by its channel windows. While it is set a
    // further call returns at once, so a splitter that reports its own move cannot start another
    // pass. The catch below keeps an exception from skipping the reset.
    m_principalCanal.SetMovendoSplit(true);
    try {
        porFrame([&](TFrameSinalWidget& fr) {
            if (!fr.Montado())
                return;
            // "E" is the left splitter, "D" the right one and any other letter the central one.
            QSplitter* s = S == QLatin1Char('E') ? fr.SplitterEsquerdo : S == QLatin1Char('D') ? fr.SplitterDireito
                                                                                              : fr.SplitterCentral;
            f(s);
        });
    } catch (...) {
    }
    m_principalCanal.SetMovendoSplit(false);
}

void TFrmCanal::SetPosSplitter(QChar S, int pos)
{
    // The total is kept and the second pane takes what is left: sizes 400 and 600 with pos 300
    // become 300 and 700. A total of 0 means the splitter has no size to divide yet, and it is
    // left alone.
    aplicaPosicao(S, [pos](QSplitter* s) {
        const QList<int> t = s->sizes();
        const int total = t.value(0) + t.value(1);
        if (t.value(0) != pos && total > 0)
            s->setSizes({pos, std::max(total - pos, 0)});
    });
}

void TFrmCanal::SetPosSplitterPorCento(QChar S, int porCento)
{
    // The two sizes count only as proportions, which the splitter scales to its real size: 30
    // gives 300 to 700. The limits of 5 and 95 keep both panes open, so 2 is taken as 5 and gives
    // 50 to 950.
    aplicaPosicao(S, [porCento](QSplitter* s) {
        const int p = std::clamp(porCento, 5, 95);
        s->setSizes({p * 10, (100 - p) * 10});
    });
}

void TFrmCanal::Calcula_Diag_IA(TFrameSinal& frame)
{
    float fEletrica = 0;
    LeReal(Cinematica.NumIO_Fre_Eletrica, fEletrica);
    // The qualifier picks the free function, which the method of the same name would hide. Without
    // a result the earlier diagnosis stays. A result that comes before the analysis panel exists
    // waits in m_diagnostico, and PainelAnalise() hands it over.
    if (const std::optional<TDiagnostico> d = koru::Calcula_Diag_IA(frame, ValorRPM(), fEletrica)) {
        Val_Bandas = d->Val_Bandas;
        if (m_painelAnalise)
            m_painelAnalise->MostraDiagnostico(*d);
        else
            m_diagnostico = std::make_unique<TDiagnostico>(*d);
    }
}

// ---- IHostGravador ----------------------------------------------------------------------------------

QString TFrmCanal::NomeConfig() const { return m_principalCanal.NomeConfig(); }

QString TFrmCanal::DiretorioDados() const { return m_principal.DiretorioDados(); }

QString TFrmCanal::DiretorioBase() const { return m_principal.DiretorioBase(); }

// ---- Channel set-up -----------------------------------------------------------------------------

void TFrmCanal::alterou() { m_principal.SetMudouConfig(true); }

void TFrmCanal::SetNrCanal(int nr)
{
    m_nrCanal = nr;
    mostraNrCanal();
}

void TFrmCanal::mostraNrCanal()
{
    const QString n = QString::number(m_nrCanal);
    BtnNrCanalBotao->setText(n);
    ControlDropDownCanal->setText(tr_("Canal") + QLatin1Char(' ') + n);
    BtnRodapeCanal->setText(tr_("Nr. Canal = ") + n);
    setWindowIcon(ImagemPequena(85 + m_nrCanal));
}

void TFrmCanal::DefineNrCanal(int nr)
{
    // SetNrCanal changes only the window's own number, captions and icon; a new choice of input
    // must also reach the channel cell of each tab's trend table.
    SetNrCanal(nr);
    const QString texto = tr_("Canal") + QLatin1Char(' ') + QString::number(m_nrCanal);
    porFrame([&texto](TFrameSinalWidget& f) { f.TabTendencia.SetCells(0, 2, texto); });
}

void TFrmCanal::BtnNrCanalClick()
{
    const LinkColetor* link = m_principalCanal.Coletor();
    const int numero = link && link->NumeroCanais > 0 ? link->NumeroCanais : NumeroCanaisPadrao;
    // The number goes round: with 8 inputs 3 becomes 4 and 8 becomes 1. A number above the
    // collector's count also returns to 1.
    DefineNrCanal(m_nrCanal >= numero ? 1 : m_nrCanal + 1);
    alterou();
    m_principal.Gera_Menu_Canais();
}

void TFrmCanal::ControlDropDownCanalCloseUp()
{
    // Names are compared without regard to case. A repeated number or name is only reported,
    // nothing is changed or refused, and a window that repeats both gives two messages.
    const QString nome = EditNomeCanal().toUpper();
    for (int i = 0; i < m_principalCanal.QuantidadeJanelas(); ++i) {
        const IJanelaCanal* outra = m_principalCanal.JanelaCanal(i);
        if (!outra || outra == this)
            continue;
        if (outra->NrCanal() == m_nrCanal)
            My_Message(tr_("Canal já existe"));
        // A window without a name has no name to repeat.
        if (!nome.isEmpty() && outra->NomeCanal().toUpper() == nome)
            My_Message(tr_("Nome já existe"));
    }
    m_principal.Gera_Menu_Canais();
}

void TFrmCanal::selecionaSensor(std::optional<TipoSensor> tipo)
{
    // With no kind (a microphone's object read back) no button is checked.
    m_sensores->setExclusive(false);
    for (QAbstractButton* b : m_sensores->buttons())
        b->setChecked(tipo && m_sensores->id(b) == int(*tipo));
    m_sensores->setExclusive(true);
}

void TFrmCanal::aplicaSensor()
{
    // Only the "other" kind has a unit of the user's own, and the ICP box is shown for the
    // accelerometer and the microphone. This adjusts the controls' state without touching their
    // values, so it must follow each change of kind.
    EditUnidadeEdit->setReadOnly(!RdBtnOutro->isChecked());
    CheckBoxICP->setVisible(RdBtnAcelBotao->isChecked() || RdBtnMic->isChecked());
}

void TFrmCanal::RdBtnAcelClick()
{
    // Serves every sensor kind, not just the accelerometer. The kind is applied to a copy of the
    // channel object, from which the unit and the ICP state are shown; with no kind checked, the
    // present values are written back unchanged. No command goes to the collector from here.
    TConfigCanal c = Config();
    if (const std::optional<TipoSensor> tipo = c.Sensor())
        c.SelecionaSensor(*tipo);
    EditUnidadeEdit->setText(c.EditUnidade);
    CheckBoxICP->setChecked(c.CheckBoxICP);
    aplicaSensor();
}

void TFrmCanal::ResetJanela()
{
    const TPreferenciasCanal p = m_principalCanal.PreferenciasCanal();
    // The table is left with exactly one blank row, not empty.
    Cinematica.TabelaRol.assign(1, TRol{});
    selecionaSensor(p.CheckBoxAcelPadrao ? std::optional(TipoSensor::Acelerometro) : std::nullopt);
    CheckBoxICP->setChecked(p.CheckBoxICPPadrao);
    NumIOSensiEdit->setText(p.NumIOSensiPadrao);
    EditUnidadeEdit->setText(p.EditUnidadePadrao);
    aplicaSensor();
    if (m_painelAnalise)
        m_painelAnalise->Reset();
}

TPainelAnalise* TFrmCanal::PainelAnalise()
{
    if (m_painelAnalise)
        return m_painelAnalise;
    // Made as the window's reset would have left it, with what has happened since: the
    // stored inputs, the speed, the last diagnosis, the language. Making it changes nothing
    // of the configuration.
    const bool mudou = m_principalCanal.MudouConfig();
    m_painelAnalise = new TPainelAnalise(*this, SplitterCanal);
    // Hidden before it joins the splitter, which would otherwise show a new pane at once in a
    // visible window.
    m_painelAnalise->hide();
    SplitterCanal->addWidget(m_painelAnalise);
    m_painelAnalise->FreqCursor = m_freqCursor;
    if (m_diagnostico) {
        m_painelAnalise->Diagnostico = *m_diagnostico;
        m_diagnostico.reset();
    }
    m_painelAnalise->Traduz();
    // Takes back only a mark that making the panel caused; changes that were already unsaved stay
    // marked.
    if (!mudou)
        m_principal.SetMudouConfig(false);
    return m_painelAnalise;
}

void TFrmCanal::MostraCabo(bool visivel)
{
    // Config() reads the box whether or not it is visible, so it is unchecked as it is hidden.
    ckbxCabo->setVisible(visivel);
    if (!visivel)
        ckbxCabo->setChecked(false);
}

// ---- Sensor commands and automatic gain ---------------------------------------------------------

bool TFrmCanal::enviaComandoSensor(const QString& comando, int pausaMs)
{
    // While a configuration is being opened nothing is sent, and this counts as success.
    if (m_principalCanal.AbrindoConfig())
        return true;
    LinkColetor* link = m_principalCanal.Coletor();
    if (!link)
        return false;
    // The pause lies inside the busy count as well, so that no reading or close comes between a
    // command and the end of the collector's waiting time.
    ++m_ocupada;
    link->Stop = false;
    // Hardware version 6 takes the command written straight to the serial port; the others go
    // through Envia_Comando.
    const bool ok = link->Versao_Hardware == 6 ? link->EscreveSerialDireto(comando) : link->Envia_Comando(comando);
    link->Wdt.pausa(pausaMs);
    --m_ocupada;
    return ok;
}

bool TFrmCanal::ICPClick()
{
    // The letter, the channel and the state without separators: channel 3 with ICP on gives "I31",
    // off "I30".
    const QString comando = QLatin1Char('I') + QString::number(m_nrCanal) + (CheckBoxICP->isChecked() ? QLatin1Char('1') : QLatin1Char('0'));
    const LinkColetor* link = m_principalCanal.Coletor();
    return enviaComandoSensor(comando, link ? link->Wdt.tempos().icp : 0);
}

bool TFrmCanal::SetBoxGanho()
{
    // The gain travels as its index in the list, not its value: channel 2 with the fourth entry,
    // "8", gives "G23". With nothing selected the index is -1 and 0 is sent.
    const QString comando = QLatin1Char('G') + QString::number(m_nrCanal) + QString::number(std::max(ComboBoxGanho(), 0));
    const LinkColetor* link = m_principalCanal.Coletor();
    return enviaComandoSensor(comando, link ? link->Wdt.tempos().ganho : 0);
}

bool TFrmCanal::AjustaGanho()
{
    SetStatusPaneFonte("Ajustando Ganho Canal", QLatin1Char(' ') + QString::number(m_nrCanal));
    LinkColetor* link = m_principalCanal.Coletor();
    if (link && m_principal.MenuMqVirtual())
        for (int i = 0; i < 10; ++i)
            link->Wdt.pausa(5);
    // The adjustment works on an index into six gains, so a shorter list is rebuilt whole.
    if (ComboBoxGanhoBox->count() < 6) {
        ComboBoxGanhoBox->clear();
        for (const char* ganho : {"1", "2", "4", "8", "16", "32"})
            ComboBoxGanhoBox->addItem(QString::fromLatin1(ganho));
    }
    // Read only now, since rebuilding the list changes the current index.
    int indice = ComboBoxGanho();
    // The index is adjusted in place. Setting it below does not emit activated, so SetBoxGanho
    // does not run and no gain command is sent from here; the result tells the caller that the
    // gain moved.
    const bool mudou = koru::AjustaGanho(link && link->Over, link && link->Under, indice, FlagSubiuGanho);
    if (mudou)
        ComboBoxGanhoBox->setCurrentIndex(indice);
    return mudou;
}

void TFrmCanal::IndicaNivel()
{
    const LinkColetor* link = m_principalCanal.Coletor();
    // Without a collector the indicator keeps its last text.
    if (link)
        SetStatusPaneOver(IndicadorNivel(link->Over, link->Under, FlagOver, ComboBoxGanho()));
}

void TFrmCanal::SetStatusPaneOver(const QString& texto)
{
    StatusPaneOver->setText(texto);
    StatusPaneOver->setVisible(!texto.isEmpty());
}

// ---- Speed ------------------------------------------------------------------------------------------

float TFrmCanal::ValorRPM() const
{
    // Unreadable text counts as 0 and the rest is held between 0 and MaxRPM, whatever the field
    // shows.
    float v = 0;
    return LeReal(EditRPMEdit->text(), v) ? std::clamp(v, 0.0f, MaxRPM) : 0.0f;
}

void TFrmCanal::EditRPMChange()
{
    // Runs at each change of the text, so a half-typed number already counts with its value so
    // far. Each frame gets the speed before its diagnosis is computed. When several frames have
    // kind index 2, the diagnosis of the last one that yields a result remains.
    const float rpm = ValorRPM();
    porFrame([this, rpm](TFrameSinalWidget& f) {
        f.Dados.RPM = rpm;
        f.MarcaK0();
        if (f.Norma.Index == 2)
            Calcula_Diag_IA(f);
    });
    if (m_painelAnalise)
        m_painelAnalise->AtualizaRPM();
}

void TFrmCanal::PanelRPMDblClick()
{
    const TFrameSinalWidget* f = Frame(PageControlCanal->currentIndex());
    if (!f)
        return;
    // The frequency is in thousands of cycles per minute with CPM on, otherwise in hertz: 1.77 x
    // 1000 and 29.5 x 60 both give 1770 rpm.
    SetEditRPM(f->VarLocate.MaxFreq * (BtnCPM() ? 1000.0f : 60.0f));
}

void TFrmCanal::SetMenuDefineRPMEnabled(bool habilitado) { MenuDefineRPM->setEnabled(habilitado); }

void TFrmCanal::MenuDefineRPMClick()
{
    TFrameSinalWidget* f = Frame(PageControlCanal->currentIndex());
    if (!f)
        return;
    f->Def_RPMClick();
    f->AtualizaControles();
}

void TFrmCanal::DefineRPMTodasClick()
{
    // Covers the tabs of this window only; ColarEmTodasClick is the one that reaches the other
    // windows.
    const float rpm = ValorRPM();
    porFrame([rpm](TFrameSinalWidget& f) {
        f.DefineRPM(rpm);
        f.AtualizaControles();
    });
}

void TFrmCanal::ColarEmTodasClick()
{
    const QString texto = EditRPMEdit->text();
    // Each window's own textChanged passes the speed on to its tabs. This window is in the loop
    // too, but its text does not change and so emits nothing.
    for (int i = 0; i < m_principalCanal.QuantidadeJanelas(); ++i)
        if (auto* j = dynamic_cast<TFrmCanal*>(m_principalCanal.JanelaCanal(i)))
            j->EditRPMEdit->setText(texto);
}

// ---- Channel object -------------------------------------------------------------------------------

TConfigCanal TFrmCanal::Config() const
{
    // Starting from Cinematica carries along the fields that have no control in this method. The
    // tab and history lists are emptied because SalvaConfigCanal and the reading of an object fill
    // them anew.
    TConfigCanal c = Cinematica;
    c.Abas.clear();
    c.Historico.clear();
    c.NrCanal = m_nrCanal;
    c.EditNomeCanal = EditNomeCanal();
    c.EditRPM = ValorRPM();
    c.RdBtnAcel = RdBtnAcelBotao->isChecked();
    c.RdBtnCorr = RdBtnCorr->isChecked();
    c.RdBtnProx = RdBtnProx->isChecked();
    c.RdBtnMic = RdBtnMic->isChecked();
    c.RdBtnOutro = RdBtnOutro->isChecked();
    c.CheckBoxICP = CheckBoxICP->isChecked();
    c.BtnK0 = BtnK0->isChecked();
    c.NumIOSensi = NumIOSensiEdit->text();
    c.EditUnidade = EditUnidadeEdit->text();
    c.CheckBoxGanhoAuto = CheckBoxGanhoAuto->isChecked();
    c.ckbxCabo = ckbxCabo->isChecked();
    c.Top = y();
    c.Left = x();
    c.Height = height();
    c.Width = width();
    return c;
}

void TFrmCanal::aplicaConfig(const TConfigCanal& c, bool posicao)
{
    Cinematica = c;
    Cinematica.Abas.clear();
    if (m_painelAnalise)
        m_painelAnalise->Carrega();
    else
        NormalizaTabelaRol(Cinematica.TabelaRol);  // as the panel reads it
    SetNrCanal(c.NrCanal);
    EditNomeCanalEdit->setText(c.EditNomeCanal);
    EditRPMEdit->clear();
    // Checked without RdBtnAcelClick, which would put the kind's own unit and ICP state in place
    // of the stored ones.
    selecionaSensor(c.Sensor());
    CheckBoxICP->setChecked(c.CheckBoxICP);
    BtnK0->setChecked(c.BtnK0);
    NumIOSensiEdit->setText(c.NumIOSensi);
    EditUnidadeEdit->setText(c.EditUnidade);
    CheckBoxGanhoAuto->setChecked(c.CheckBoxGanhoAuto);
    ckbxCabo->setChecked(c.ckbxCabo);
    aplicaSensor();
    if (posicao) {
        move(c.Left, c.Top);
        // An object without a usable size moves the window but leaves its size.
        if (c.Width > 0 && c.Height > 0)
            resize(c.Width, c.Height);
    }
}

std::optional<Json> TFrmCanal::SalvaConfigCanal(bool OverWriteHst)
{
    // Without a configuration name the save command takes over and nothing is returned, so the
    // caller must expect an empty result.
    if (m_principalCanal.NomeConfig().isEmpty()) {
        m_principalCanal.MenuSalvaConfigClick();
        return std::nullopt;
    }
    m_principal.SetMudouConfig(false);
    TConfigCanal c = Config();
    for (int j = 0; j < NumeroAbas(); ++j) {
        TFrameSinalWidget* f = Frame(j);
        if (!f)
            continue;
        Json aba = Json::object();
        f->SalvaConfigAba(aba, OverWriteHst);
        c.Abas.push_back(std::move(aba));
        // Only the file name is kept, without its folder. The entry is added together with the
        // tab's object, so that equal positions in the two lists belong to the same tab.
        c.Historico << QFileInfo(f->NomeHistorico).fileName();
    }
    return EscreveObjetoCanal(c);
}

bool TFrmCanal::AbreConfigCanal(const Json& V_OBJ, QStringList* avisos)
{
    // The tabs get their controls once the whole object is read, also when the reading stops
    // half-way.
    m_abrindoAbas = true;
    // When all is read, leObjetoCanal has already called mostraAbas itself; a refusal or an
    // exception needs the call here, so that the tabs are shown on every path.
    try {
        const bool ok = leObjetoCanal(V_OBJ, avisos);
        if (!ok)
            mostraAbas();
        return ok;
    } catch (...) {
        mostraAbas();
        throw;
    }
}

bool TFrmCanal::leObjetoCanal(const Json& V_OBJ, QStringList* avisos)
{
    if (!V_OBJ.is_object())
        return false;
    TLeituraCanal opcoes;
    opcoes.lePosicao = m_principalCanal.PreferenciasCanal().OrganizaNenhum;
    // Reading starts from the present state, so fields the object lacks can keep their values.
    // Config() gives no tabs, so the size of Abas afterwards counts only the tabs read.
    TConfigCanal c = Config();
    LeObjetoCanal(V_OBJ, c, opcoes);
    aplicaConfig(c, opcoes.lePosicao);
    // The name was set by code, which emits no editingFinished, so the recorder must be told here.
    GravadorAudio->AtualizaPastaAudio();

    // Every tab takes a new set-up and history, or closes: what waited for an earlier one
    // is not read.
    porFrame([](TFrameSinalWidget& f) { f.DescartaHistoricoPendente(); });
    // As many tabs as frame objects, one at least. A surplus tab that refuses to close stops the
    // closing: the window keeps it.
    const int n = int(c.Abas.size());
    // Surplus tabs close without a question, from the last one back so that the remaining indices
    // stay valid: with 5 tabs and 3 objects, tabs 4 and 3 go. An object without tabs leaves one
    // open.
    ConfirmaFechaAba = false;
    while (NumeroAbas() > std::max(n, 1)) {
        const int ultima = NumeroAbas() - 1;
        PageControlCanal->setCurrentIndex(ultima);
        if (!FechaAba(ultima))
            break;
    }
    ConfirmaFechaAba = true;
    const unsigned fundo = m_principal.Preferencias().ColorEditFundoGrafico;
    for (int i = 0; i < n; ++i) {
        // One new tab per pass is enough, since the passes before have filled up to i. If none
        // could be made, Frame(i) is null and the object is skipped.
        if (NumeroAbas() < i + 1)
            NovaAba();
        TFrameSinalWidget* f = Frame(i);
        if (!f)
            continue;
        SetCorAlarme(i, 1);
        f->Graficos().CorFundo(TGrafico::Freq, fundo);
        f->Graficos().CorFundo(TGrafico::Tempo, fundo);
        f->Graficos().Limpa(TGrafico::Polar);
        f->Graficos().Mostra(TGrafico::Polar);
        f->AbreConfigFrame(c.Abas[size_t(i)], avisos);
        f->MontaNome();
        // A tab with its controls shows its history now; the others read it when first shown
        // or needed, the one on show below.
        if (f->Montado()) {
            f->AbreHistorico();
            f->BtnAutoTendClick();
        } else {
            f->AdiaHistorico();
        }
    }
    if (TFrameSinalWidget* f = Frame(PageControlCanal->currentIndex()))
        f->GaranteHistorico();
    mostraAbas();
    // Called directly because the tabs may have been made or refilled after the field's last
    // textChanged, or its text may not have changed at all.
    EditRPMChange();
    abaMudou(PageControlCanal->currentIndex());
    // Last, so that it also clears marks set by the steps above.
    m_principal.SetMudouConfig(false);
    return true;
}

// ---- Language and closing ---------------------------------------------------------------------------

void TFrmCanal::Traduz()
{
    retraduz(this);
    retraduz(PanelCanal);  // the drop-down's panel belongs to its menu
    // The temporary copy keeps the source text alive while SetStatusPaneFonte assigns to the
    // member it came from.
    if (!m_statusFonte.isEmpty())
        SetStatusPaneFonte(QByteArray(m_statusFonte).constData(), m_statusResto);
    // A caption that says the window was not read says it in the new language.
    for (const QString& fim : {m_naoLido + QLatin1Char(')'), m_naoLido})
        if (!m_naoLido.isEmpty() && windowTitle().endsWith(fim)) {
            // The old caption is replaced and what follows it kept: for "P1 (Não Lido)" the ending
            // with the bracket matches first, and mid() returns the ")" to the title.
            setWindowTitle(windowTitle().chopped(fim.size()) + tr_("Não Lido") + fim.mid(m_naoLido.size()));
            break;
        }
    // Updated only after the loop, which needs the caption of the previous language to find it in
    // the title.
    m_naoLido = tr_("Não Lido");
    mostraNrCanal();
    GravadorAudio->Traduz();
    if (m_painelAnalise)
        m_painelAnalise->Traduz();
    porFrame([](TFrameSinalWidget& f) { f.Traduz(); });
}

void TFrmCanal::closeEvent(QCloseEvent* e)
{
    m_principalCanal.Set_Panel_Busca_Rol(-1);
    if (m_principalCanal.Adquirindo() || Ocupada()) {
        My_Message(tr_("O KORU está Adquirindo"));
        e->ignore();
        return;
    }
    auto salva = [this] {
        // Saved means that the configuration has a name and its file exists on disk.
        const QString n = m_principalCanal.NomeConfig();
        return !n.isEmpty() && QFileInfo::exists(n);
    };
    // Closing needs a saved configuration. After the save command only the file's existence is
    // tested again, so a cancelled first save keeps the window open, while declining to save
    // changes to an existing file still lets it close.
    if (!salva() || m_principalCanal.MudouConfig()) {
        m_principalCanal.MenuSalvaConfigClick();
        if (!salva()) {
            My_Message(tr_("Salve a Configuração antes de salvar o Sinal"));
            e->ignore();
            return;
        }
    }
    FecharTodosTabs = true;
    // The user has already decided by closing the window, so its tabs ask nothing more.
    ConfirmaFechaAba = false;
    GravadorAudio->FinalizaGravacao();
    QMdiSubWindow::closeEvent(e);
    // The base class may still refuse the close, and only an accepted one is reported. The object
    // is still alive here, so m_myIndex can be read.
    if (e->isAccepted())
        m_principalCanal.FechouJanela(m_myIndex);
}

} // namespace koru
