/*
 * Coordinates the groups of the analysis panel: it builds them, decides which may be open
 * together, and passes stored inputs, speed, unit and language on to their calculators. The window
 * owns the stored inputs and draws the markers; Cadeia holds the linked gearbox, planetary and
 * belt results. Carrega fills the controls and then computes, AtualizaRPM computes again for a new
 * speed, and RedesenhaSelecionado marks the current choices again. Closing most groups clears the
 * window's markers, so the closing steps come before the drawing.
 */
#include "channel/ui/PainelAnalise.h"

#include "channel/ListaRolamentos.h"
#include "channel/ui/ControlesAnalise.h"
#include "channel/ui/FrmCanal.h"
#include "core/Geral.h"
#include "frame/IPrincipal.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/BarraGrupos.h"
#include "platform/ui/Traducao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace koru {

// Cadeia is given Correia, which the class declares earlier, so it is already constructed at this
// point. The window's Cinematica must be constructed too, because Reset at the end reads it
// through Carrega.
TPainelAnalise::TPainelAnalise(TFrmCanal& janela, QWidget* pai)
    : QWidget(pai), Cadeia(janela.Cinematica.Redutor, janela.Cinematica.RedPlanetario, Correia), m_janela(janela)
{
    setObjectName(QStringLiteral("PanelAnaliseLeft"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    Barra = new TBarraGrupos(this);
    l->addWidget(Barra);
    ChkBxBuscaRol = new QCheckBox(this);
    defineTexto(ChkBxBuscaRol, "Lista de Rolamentos");
    defineDica(ChkBxBuscaRol, "Mostra a busca de rolamentos sobre esta janela");
    Barra->AdicionaTopo(ChkBxBuscaRol);
    GroupRolSel = Barra->AdicionaGrupo("Rol. Selecionado", montaRolSel());
    GroupRol = Barra->AdicionaGrupo("Rolamentos", montaRol());
    GroupRedutor = Barra->AdicionaGrupo("Redutor", montaRedutor());
    GroupPlanetario = Barra->AdicionaGrupo("Red.  Planetário", montaPlanetario());
    GroupFreqCorreias = Barra->AdicionaGrupo("Polias e Correias", montaCorreia());
    GroupFF = Barra->AdicionaGrupo("Freq. Falhas", montaFreqFalha());
    GroupMotor = Barra->AdicionaGrupo("Motor Gaiola", montaMotor());
    GroupDiagnostico = Barra->AdicionaGrupo("Diagnóstico I.A.", montaDiagnostico());
    setMinimumWidth(350);
    // The connections use the groups and controls created above, so they come after all the monta
    // calls. Reset follows them, so that its changes already pass through the connected rules.
    ligaGrupos();
    ligaRol();
    ligaRedutor();
    ligaPlanetario();
    ligaFreqFalha();
    ligaCorreia();
    ligaMotor();
    ligaDiagnostico();
    Reset();
}

// ---- Helpers ----------------------------------------------------------------------------------

float TPainelAnalise::rpm() const { return m_janela.ValorRPM(); }

bool TPainelAnalise::kcpm() const { return m_janela.BtnCPM(); }

// Marks the document as changed, except while m_carregando is set: filling controls from stored
// values is not an edit.
void TPainelAnalise::alterou()
{
    if (!m_carregando)
        m_janela.MarcaAlterada();
}

void TPainelAnalise::mostraFiltro(const QString& texto) { m_janela.SetStatusPaneFiltro(texto); }

// Closes the groups in the order given. Their fechou handlers may clear markers or undock the
// search panel, so callers draw or dock after this call.
void TPainelAnalise::fecha(std::initializer_list<TGrupoBarra*> grupos)
{
    for (TGrupoBarra* g : grupos)
        g->Fecha();
}

void TPainelAnalise::dockBusca(bool docar)
{
    // The main window receives the index of the window to dock over, or -1 for none.
    m_janela.PrincipalCanal().Set_Panel_Busca_Rol(docar ? m_janela.MyIndex() : -1);
}

// Hands ok back unchanged, so an export or import can report its error and return its result in
// one statement.
bool TPainelAnalise::avisaFalha(bool ok, const QString& erro)
{
    if (!ok)
        My_Message(erro);
    return ok;
}

// Asks for a target file and passes it to the export method given as f; an empty name means the
// dialog was cancelled.
void TPainelAnalise::dialogoExporta(const char* filtro, const char* extensao, bool (TPainelAnalise::*f)(const QString&))
{
    const QString ext = QString::fromLatin1(extensao);
    QString nome = QFileDialog::getSaveFileName(this, QString(), m_janela.Principal().DiretorioBase(),
                                                tr_(filtro) + QStringLiteral(" (*.") + ext + QLatin1Char(')'));
    if (nome.isEmpty())
        return;
    // The comparison ignores case: with extension abc, "lista" becomes "lista.abc" and "LISTA.ABC"
    // stays as typed.
    if (!nome.endsWith(QLatin1Char('.') + ext, Qt::CaseInsensitive))
        nome += QLatin1Char('.') + ext;
    (this->*f)(nome);
}

// The counterpart for reading: the chosen file must already exist, so its name is used without
// adding an extension.
void TPainelAnalise::dialogoImporta(const char* filtro, const char* extensao, bool (TPainelAnalise::*f)(const QString&))
{
    const QString nome = QFileDialog::getOpenFileName(this, QString(), m_janela.Principal().DiretorioBase(),
                                                      tr_(filtro) + QStringLiteral(" (*.") + QString::fromLatin1(extensao)
                                                          + QLatin1Char(')'));
    if (!nome.isEmpty())
        (this->*f)(nome);
}

// ---- The groups and their rules -----------------------------------------------------------------

void TPainelAnalise::ligaGrupos()
{
    // Listens to toggled rather than clicked, so that unchecking the box from code, as Reset and
    // Mostra do, undocks the search panel too.
    connect(ChkBxBuscaRol, &QCheckBox::toggled, this, [this](bool d) { dockBusca(d); });
    connect(GroupRolSel, &TGrupoBarra::fechou, this, [this] { m_janela.LimpaHarmonicas(); });

    connect(GroupRol, &TGrupoBarra::abriu, this, [this] {
        fecha({GroupRedutor, GroupMotor, GroupFF, GroupFreqCorreias, GroupPlanetario});
        GroupRolSel->Abre();
        // Docking comes last because closing the gearbox or planetary group above undocks the
        // panel.
        dockBusca(ChkBxBuscaRol->isChecked());
    });
    connect(GroupRol, &TGrupoBarra::fechou, this, [this] { dockBusca(false); });

    connect(GroupRedutor, &TGrupoBarra::abriu, this, [this] {
        dockBusca(false);
        fecha({GroupRol});
        GroupRolSel->Abre();
        fecha({GroupMotor, GroupFF, GroupFreqCorreias, GroupPlanetario});
    });
    connect(GroupRedutor, &TGrupoBarra::fechou, this, [this] {
        dockBusca(false);
        m_janela.LimpaHarmonicas();
    });

    connect(GroupPlanetario, &TGrupoBarra::abriu, this, [this] {
        fecha({GroupMotor, GroupFF, GroupRedutor, GroupFreqCorreias});
        dockBusca(false);
    });
    connect(GroupPlanetario, &TGrupoBarra::fechou, this, [this] {
        dockBusca(false);
        m_janela.LimpaHarmonicas();
    });

    connect(GroupFF, &TGrupoBarra::abriu, this, [this] {
        fecha({GroupRol, GroupMotor, GroupRedutor, GroupFreqCorreias, GroupPlanetario, GroupRolSel});
        // Marked after the other groups are closed, since their fechou handlers would wipe the new
        // marker.
        MostraFF(GridFreqFalha->currentRow());
    });
    connect(GroupFF, &TGrupoBarra::fechou, this, [this] { m_janela.LimpaHarmonicas(); });

    connect(GroupFreqCorreias, &TGrupoBarra::abriu, this, [this] {
        fecha({GroupFF, GroupRedutor, GroupRol, GroupPlanetario, GroupMotor});
        CalculaCorreia();
        // The bearing group's fechou clears the markers, so it is closed before the belt's choice
        // is drawn.
        fecha({GroupRolSel});
        RadioButtonPoliaP1Click();
    });
    connect(GroupFreqCorreias, &TGrupoBarra::fechou, this, [this] { m_janela.LimpaHarmonicas(); });

    connect(GroupMotor, &TGrupoBarra::abriu, this, [this] {
        fecha({GroupRolSel, GroupRol, GroupFF, GroupFreqCorreias, GroupRedutor, GroupPlanetario});
        CalcFreqRanhuras();
    });
}

// Returns the panel to its starting state, then reloads the stored inputs. The flag keeps the
// group and check box changes from marking the document as changed; it is dropped before Carrega,
// which manages it itself.
void TPainelAnalise::Reset()
{
    m_carregando = true;
    Barra->FechaTodos();
    // The diagnosis is open from the start.
    GroupDiagnostico->Abre();
    ChkBxBuscaRol->setChecked(false);
    m_carregando = false;
    Carrega();
}

// Hiding unchecks the search box, which undocks the search panel, and closes the calculator
// groups.
void TPainelAnalise::Mostra(bool mostrar)
{
    setVisible(mostrar);
    if (!mostrar) {
        ChkBxBuscaRol->setChecked(false);
        fecha({GroupRol, GroupMotor, GroupFF, GroupFreqCorreias, GroupPlanetario, GroupRedutor});
    }
    // Runs in both directions: on hiding it removes the markers of a selected bearing whose group
    // stays open, and on showing it clears the old ones before the redraw.
    m_janela.LimpaHarmonicas();
    if (mostrar)
        RedesenhaSelecionado();
}

// The tests are independent because groups can be open together, such as the selected bearing
// beside the gearbox.
void TPainelAnalise::RedesenhaSelecionado()
{
    if (GroupRolSel->Aberto())
        Show_Rolamento();
    if (GroupMotor->Aberto())
        GroupFreqRanhurasClick();
    // The other open calculators mark their choice again too (after a change of unit).
    if (GroupFF->Aberto())
        MostraFF(GridFreqFalha->currentRow());
    if (GroupFreqCorreias->Aberto())
        RadioButtonPoliaP1Click();
    if (GroupRedutor->Aberto())
        GridRedutorClickCell(GridRedutor->currentRow());
}

// Works in two stages: the controls are filled with m_carregando set, then the tables and results
// are computed from the values loaded.
void TPainelAnalise::Carrega()
{
    m_carregando = true;
    TConfigCanal& c = m_janela.Cinematica;
    NormalizaTabelaRol(c.TabelaRol);
    TabelaFF.Carrega(c.FSincXRPM, c.FSincDesc);
    // Stored choices are forced into the three valid items before the cast: -1 becomes 0 and 7
    // becomes 2. The belt's input is not read from the configuration, so its current value is
    // passed back.
    Cadeia.CarregaEntradas(TEntradaRedutor(std::clamp(c.RedutorEntradaRPM, 0, 2)),
                           TEntradaPlanetario(std::clamp(c.PlanetarioEntradaRPM, 0, 2)), Cadeia.EntradaCorreia());
    // The button follows the choice Cadeia holds after loading, not the stored number.
    // QButtonGroup returns null for an unknown id, hence the test.
    if (QAbstractButton* b = RadioGroupEntradaRedutor->button(int(Cadeia.EntradaRedutor())))
        b->setChecked(true);
    if (QAbstractButton* b = RadioGroupEntradaPlanetario->button(int(Cadeia.EntradaPlanetario())))
        b->setChecked(true);
    mostraCamposCorreia();
    EditRanhuras->setText(c.Corrente.Nr_Barras);
    EditPolos->setText(c.Corrente.Nr_Polos);
    EditFreqRede->setText(c.Corrente.Freq_Rede);
    NumIO_Fre_Eletrica->setText(c.NumIO_Fre_Eletrica);
    m_carregando = false;

    MostraTabelaRol();
    mostraTextosRol();
    mostraFreqFalha();
    // The speed has to be in Cadeia before RecalculaTudo, and mostraCadeias comes after the
    // calculations whose results it shows.
    Cadeia.RPM = rpm();
    Cadeia.RecalculaTudo();
    CalculaCorreia();
    mostraCadeias();
    CalcFreqRanhuras();
}

// The linked chains are computed whether or not their groups are open, because one can feed
// another. The remaining steps run for open groups only; the belt and motor groups compute again
// when opened, so they can be skipped while closed.
void TPainelAnalise::AtualizaRPM()
{
    Cadeia.RPM = rpm();
    Cadeia.RecalculaTudo();
    mostraCadeias();
    if (GroupRol->Aberto()) {
        const int r = GridRol->currentRow();
        // Row 0, or -1 when no row is current, does not count as a listed bearing; the one already
        // on show is drawn again instead.
        r > 0 ? GridRolClickCell(r) : Show_Rolamento();
    }
    if (GroupFF->Aberto())
        Calc_Fre_Falha();
    if (GroupFreqCorreias->Aberto())
        CalculaCorreia();
    if (GroupMotor->Aberto())
        CalcFreqRanhuras();
    if (GroupPlanetario->Aberto())
        SpinEditEstagioPlanetarioChange();
    // Comes after Calc_Fre_Falha above, so the marked row uses the frequencies of the new speed.
    if (GroupFF->Aberto())
        MostraFF(GridFreqFalha->currentRow());
    if (GroupRedutor->Aberto())
        GridRedutorClickCell(GridRedutor->currentRow());
}

// Unlike a speed change, this refreshes closed groups as well, so no display keeps the old unit.
void TPainelAnalise::AtualizaUnidade()
{
    Calc_Fre_Falha();
    CalculaCorreia();
    CalcFreqRanhuras();
    RadioButtonPoliaP1Click();
    SpinEditEstagioPlanetarioChange();
    mostraEstagioRedutor();
    // The text is formed again from the band value kept in Diagnostico; no new diagnosis is
    // needed.
    lbl_Fre_Principal->setText(TextoFreqPrincipal(Diagnostico.Val_Bandas[idFreqPrincipal], kcpm()));
}

// First translates the registered texts, then rebuilds those composed in code, such as units, grid
// headings, bearing captions and the diagnosis.
void TPainelAnalise::Traduz()
{
    retraduz(this);
    AtualizaUnidade();
    MostraTabelaRol();
    dicaGridRol();
    Celula(GridFreqFalha, 0, 2, tr_("Descrição"));
    // The selected bearing's group and frequency captions, open or not.
    GroupRolSel->SetCaption(mostraTextosRol().Grupo);
    if (GroupRolSel->Aberto())
        Show_Rolamento();
    MostraDiagnostico(Diagnostico);
}

// The Delete key on the grids, the double clicks that take a bearing.
bool TPainelAnalise::eventFilter(QObject* o, QEvent* e)
{
    // The event type is tested before the cast, which is valid only for key events. Delete is
    // consumed for the three grids that have a delete handler; for other objects the base class
    // decides.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        auto* g = qobject_cast<QTableWidget*>(o);
        if (g) {
            const int r = g->currentRow();
            if (g == GridRol)
                GridRolDelete(r);
            else if (g == GridRedutor)
                GridRedutorDelete(r);
            else if (g == GridFreqFalha)
                GridFreqFalhaDelete(r);
            else
                return QWidget::eventFilter(o, e);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace koru
