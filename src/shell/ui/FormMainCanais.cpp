// The main window's channel windows: creation, removal, the "&Canais" menu, the arrangement and
// the display appliers that the preferences call.
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"
#include "platform/ui/ListaImagens.h"
#include "shell/Guardado.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace koru {

// Keeps the channel windows held in Canais in step with the window area, the "&Canais" menu and
// the buttons that need at least one window. Windows are addressed by index: creation and removal
// go through Canais, with callbacks here that build or delete the TFrmCanal, and the menu and
// button states are refreshed afterwards. Adquirindo and AlgumaJanelaOcupada tell whether a
// reading or a save forbids closing. The display appliers take current values from Prefs and push
// them into the frames through porFrame, or into each window by index. ligaPreferencias ties them
// to the preference signals and needs Prefs to be set first.
TFrmCanal* TFormMain::Janela(int i) const
{
    if (i < 0 || i >= Canais.Quantidade())
        return nullptr;
    // The downcast holds because the factory in NovaJanela puts only TFrmCanal objects into the
    // array.
    return static_cast<TFrmCanal*>(Canais.FCanal[size_t(i)]);
}

// Adds one window and returns the result of Canais.NovaJanela. The menu and the quantity-dependent
// buttons are not refreshed here, so a caller does that afterwards, as actNovaJanelaExecute does.
int TFormMain::NovaJanela(bool Ena, bool paraDocumento)
{
    Q_UNUSED(Ena)
    const int n = Canais.NovaJanela(
        [this, paraDocumento](int) -> IJanelaCanal* {
            auto* j = new TFrmCanal(*this, *this, Arquivos());
            // TFrmCanal is itself an MDI subwindow, so the area adopts it directly and becomes its
            // parent instead of wrapping it.
            AreaJanelas->addSubWindow(j);
            // A window made for a channel object is shown once the object is read.
            if (paraDocumento)
                j->AdiaAbas();
            else
                j->show();
            return j;
        },
        [](IJanelaCanal* j) { delete static_cast<TFrmCanal*>(j); });
    // Signals are not blocked here, unlike in SetBtnLerTodosCanais: if the button was down,
    // whatever listens to its toggling runs.
    BtnLerTodosCanais->setChecked(false);
    return n;
}

void TFormMain::habilitaPorQuantidade()
{
    const bool ha = !Canais.Vazio();
    MenuSalvaConfig->setEnabled(ha);
    BtnLerTodosCanais->setEnabled(ha);
}

void TFormMain::FechouJanela(int indice)
{
    // The window leaves the array at once, so that nothing keeps a window that is going.
    Canais.FormToClose = indice;
    // The timer's handler is run directly rather than at its next tick. It takes no argument, so
    // FormToClose has to be set before the call.
    TimerFormCloseTimer();
}

void TFormMain::TimerFormCloseTimer()
{
    Canais.TimerFormCloseTimer();
    habilitaPorQuantidade();
    // A tick still pending must not run the removal again for a window already handled.
    TimerFormClose->stop();
    Gera_Menu_Canais();
}

void TFormMain::FechaTodas()
{
    // Each window leaves the window area before it goes: freed inside the main window, every
    // tool bar of its frames would walk the main window's whole focus chain.
    Canais.FechaTodas([this](IJanelaCanal* j) {
        auto* w = static_cast<TFrmCanal*>(j);
        // removeSubWindow only detaches the window and clears its parent; it frees nothing, hence
        // the explicit delete that follows.
        AreaJanelas->removeSubWindow(w);
        delete w;
    });
    habilitaPorQuantidade();
    Gera_Menu_Canais();
}

// Makes the arrangement button stand for the last window command used: a click on it repeats that
// action, while PopupMenuJanela stays available as its drop-down.
void TFormMain::aoMudarArranjo(QAction* a)
{
    ButtonJanela->setDefaultAction(a);
    ButtonJanela->setToolTip(a->toolTip());
    ButtonJanela->setMenu(PopupMenuJanela);
}

void TFormMain::actNovaJanelaExecute()
{
    // The link is told to stop before the set of windows changes.
    Link->Stop = true;
    NovaJanela();
    habilitaPorQuantidade();
    aoMudarArranjo(actNovaJanela);
    Gera_Menu_Canais();
    // While a configuration is being opened the windows are not rearranged at each addition.
    if (!Canais.AbrindoConfig)
        Organiza_Janelas();
}

// Applies the preferred arrangement: 0 gives columns, 1 gives rows, 2 cascades. Any other value
// leaves the windows where they are; PreferenciasCanal reports 3 as OrganizaNenhum.
void TFormMain::Organiza_Janelas()
{
    switch (Prefs->valores().rdgrpOrganizarNovaJanela) {
    case 0: ladoALado(true); break;
    case 1: ladoALado(false); break;
    case 2: AreaJanelas->cascadeSubWindows(); break;
    default: break;
    }
}

// Tiles the windows in columns when vertical is true and in rows when it is false, in the order
// they were created.
void TFormMain::ladoALado(bool vertical)
{
    QList<QMdiSubWindow*> js;
    // Hidden windows, such as one made for a document and not shown yet, and minimized ones take
    // no share of the area.
    for (QMdiSubWindow* w : AreaJanelas->subWindowList(QMdiArea::CreationOrder))
        if (w->isVisible() && !w->isMinimized())
            js << w;
    // This return also protects the divisions by n below.
    if (js.isEmpty())
        return;
    const QRect area = AreaJanelas->viewport()->rect();
    const int n = int(js.size());
    // No window gets less than its smallest size (its charts keep their height): the window
    // area scrolls instead.
    int pos = 0;
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = js[i];
        // A maximized window is restored first, so that the geometry set below is the one it
        // shows.
        if (w->isMaximized())
            w->showNormal();
        const QSize minimo = w->minimumSizeHint().expandedTo(w->minimumSize());
        if (vertical) {
            // The last window takes what integer division leaves over: three windows in 1000
            // pixels get 333, 333 and 334. With a minimum width of 400 each gets 400, and the row
            // extends to 1200. Because pos adds the widths really given, windows never overlap
            // when a minimum wins.
            const int l = std::max(i == n - 1 ? area.width() - pos : area.width() / n, minimo.width());
            w->setGeometry(pos, 0, l, std::max(area.height(), minimo.height()));
            pos += l;
        } else {
            const int a = std::max(i == n - 1 ? area.height() - pos : area.height() / n, minimo.height());
            w->setGeometry(0, pos, std::max(area.width(), minimo.width()), a);
            pos += a;
        }
    }
}

// Takes one pixel off each window's width so that it receives a resize event and lays out its
// contents again. The arrangement commands call it after placing the windows; called before, its
// effect would be overwritten.
void TFormMain::RedimensionaJanelas()
{
    for (int i = 0; i < Canais.Quantidade(); ++i)
        if (TFrmCanal* j = Janela(i))
            j->resize(j->width() - 1, j->height());
}

void TFormMain::actJanelasVerExecute()
{
    ladoALado(true);
    RedimensionaJanelas();
    aoMudarArranjo(actJanelasVer);
    // The routes window is moved near the main window's corner only while it floats as a top-level
    // window; embedded in another widget, its position belongs to its parent.
    if (QWidget* r = Ferramenta("TfrmRotas").janela(); r && r->isWindow())
        r->move(x() + 10, y() + 100);
}

void TFormMain::actJanelasHorExecute()
{
    ladoALado(false);
    RedimensionaJanelas();
    aoMudarArranjo(actJanelasHor);
    if (QWidget* r = Ferramenta("TfrmRotas").janela(); r && r->isWindow())
        r->move(x() + 10, y() + 100);
}

void TFormMain::actCascataExecute()
{
    AreaJanelas->cascadeSubWindows();
    RedimensionaJanelas();
    aoMudarArranjo(actCascata);
}

void TFormMain::actMinimizarExecute()
{
    for (int i = 0; i < Canais.Quantidade(); ++i)
        if (TFrmCanal* j = Janela(i))
            j->showMinimized();
    aoMudarArranjo(actMinimizar);
}

// Closes all channel windows after asking. It returns nothing, so a caller that must know whether
// they went checks Canais.Vazio() afterwards, as the files window does.
void TFormMain::actFecharExecute()
{
    if (Canais.Vazio())
        return;
    // No window is freed while a reading writes into it.
    if (AlgumaJanelaOcupada()) {
        My_Message(tr_("O KORU está Adquirindo"));
        return;
    }
    // With FecharTodas set the question is skipped, since the condition is already decided.
    if (Canais.FecharTodas || messages().question(tr_("Fechar todas as janelas?")) == Resposta::Sim)
        FechaTodas();
    aoMudarArranjo(actFechar);
    if (QWidget* c = Ferramenta("TFrmCadMaquina").janela())
        c->setWindowTitle(tr_("Cadastro de Máquinas"));
}

// True from any of three sources: the read-all button being down, a single-channel read counted by
// LerEsseCanal, or a save in progress as marked by ProgressoSalvar.
bool TFormMain::Adquirindo() const
{
    // While "Salvar Todos" writes its tabs no window may go (the save answers the event loop).
    return BtnLerTodosCanais->isChecked() || m_lendoCanal > 0 || m_salvandoTodos;
}

// Widens Adquirindo with each window's own Ocupada, so one busy window is enough to hold back the
// closing of all.
bool TFormMain::AlgumaJanelaOcupada() const
{
    return Adquirindo() || std::any_of(Canais.FCanal.begin(), Canais.FCanal.end(),
                                       [](IJanelaCanal* j) { return static_cast<TFrmCanal*>(j)->Ocupada(); });
}

bool TFormMain::LerEsseCanal(int indice)
{
    // The reader is installed by montaAquisicao; before that there is nothing to read with and the
    // answer is false.
    if (!Vizinhos.lerCanal)
        return false;
    // While one window is read, no window closes and the array keeps its order.
    Set_Panel_Busca_Rol(-1);
    // A counter rather than a flag: if a second read starts inside the first, Adquirindo stays
    // true until the outer one ends.
    ++m_lendoCanal;
    const bool lido = Vizinhos.lerCanal(indice);
    --m_lendoCanal;
    return lido;
}

TPreferenciasCanal TFormMain::PreferenciasCanal() const
{
    const ValoresPreferencias& v = Prefs->valores();
    TPreferenciasCanal p;
    p.CheckBoxAcelPadrao = v.CheckBoxAcelPadrao;
    p.CheckBoxICPPadrao = v.CheckBoxICPPadrao;
    p.NumIOSensiPadrao = v.NumIOSensiPadrao;
    p.EditUnidadePadrao = v.EditUnidadePadrao;
    // The preferences store the choice as Hz, so CPM is its negation.
    p.RadioButtonCPM = !v.RadioButtonHz;
    p.OrganizaNenhum = v.rdgrpOrganizarNovaJanela == 3;
    return p;
}

IJanelaCanal* TFormMain::JanelaCanal(int i) const { return Janela(i); }

void TFormMain::SetAbaAtiva(int canal, int aba)
{
    IndexCanalAtivo = canal;
    IndexAbaAtiva = aba;
    mostraPontoWord();
}

// ---- The "&Canais" menu and the tab captions ---------------------------------------------------

void TFormMain::Gera_Menu_Canais()
{
    // The entries carry window indices, which shift when a window is removed. The menu is
    // therefore rebuilt whole after each addition or removal instead of being patched.
    MainMenuCanais->clear();
    for (const TItemMenuCanais& item : Canais.Gera_Menu_Canais()) {
        guardado([&] {
            QMenu* m = MainMenuCanais->addMenu(ImagemPequena(item.imagem), item.caption);
            // Copied by value because the connected lambdas outlive the loop's item.
            const int janela = item.tag;
            // Opening the window's entry brings the window forward.
            connect(m, &QMenu::aboutToShow, this, [this, janela] { MenuCanaisClick(janela, -1); });
            for (const TItemMenuCanais& aba : item.abas) {
                QAction* a = m->addAction(ImagemPequena(aba.imagem), aba.caption);
                const int j = aba.tag;
                connect(a, &QAction::triggered, this, [this, janela, j] { MenuCanaisClick(janela, j); });
            }
        });
    }
    MainMenuCanais->setEnabled(!MainMenuCanais->isEmpty());
}

void TFormMain::MenuCanaisClick(int janela, int aba)
{
    TFrmCanal* j = Janela(janela);
    if (!j)
        return;
    j->showNormal();
    AreaJanelas->setActiveSubWindow(j);
    j->raise();
    j->setFocus();
    // A tab of -1, sent when only the window's entry is opened, or one past the last tab leaves
    // the current tab as it is.
    if (aba >= 0 && aba < j->NumeroAbas())
        j->PageControlCanal->setCurrentIndex(aba);
}

void TFormMain::Set_Caption(int canal, int aba) { Canais.Set_Caption(canal, aba); }

// ---- Display appliers --------------------------------------------------------------------------

void TFormMain::porFrame(const std::function<void(TFrameSinalWidget&)>& f)
{
    for (int i = 0; i < Canais.Quantidade(); ++i) {
        TFrmCanal* j = Janela(i);
        // A missing window ends the inner loop at once, and a tab without a frame is passed over,
        // so f always gets a real frame.
        for (int a = 0; j && a < j->NumeroAbas(); ++a)
            if (TFrameSinalWidget* fr = j->Frame(a))
                guardado([&] { f(*fr); });
    }
}

const TPreferenciasFrame& TFormMain::Preferencias() const { return Prefs->frame(); }

void TFormMain::SetGraficos()
{
    porFrame([](TFrameSinalWidget& f) {
        f.IniGraficos();
        // Frames without spectrum data only have their charts initialised and shown; there are no
        // curves to draw again.
        if (!f.Dados.AmpF.empty()) {
            f.Graficos().RemoveClasse(TGrafico::Tempo, 1);
            f.GraficoTempo();
            f.Graficos().RemoveClasse(TGrafico::Freq, 1);
            f.GraficoFreq();
            if (f.CheckBoxVerBandas)
                f.CheckBoxVerBandasClick();
        }
        for (TGrafico g : {TGrafico::Tempo, TGrafico::Freq, TGrafico::Tendencia})
            f.Graficos().Mostra(g);
    });
}

void TFormMain::MostraFiguraFundo()
{
    porFrame([](TFrameSinalWidget& f) { f.SetFiguraGrafico(); });
}

void TFormMain::SplitCentralChange()
{
    // Set per window rather than per frame. The letter picks the splitter: C here, D and E in the
    // two appliers below.
    for (int i = 0; i < Canais.Quantidade(); ++i)
        guardado([&] { Janela(i)->SetPosSplitterPorCento(QLatin1Char('C'), Prefs->valores().SplitterOpCentral); });
}

void TFormMain::SplitDireitoChange()
{
    for (int i = 0; i < Canais.Quantidade(); ++i)
        guardado([&] { Janela(i)->SetPosSplitterPorCento(QLatin1Char('D'), Prefs->valores().SplitterOpDireito); });
}

void TFormMain::SplitEsquerdoChange()
{
    for (int i = 0; i < Canais.Quantidade(); ++i)
        guardado([&] { Janela(i)->SetPosSplitterPorCento(QLatin1Char('E'), Prefs->valores().SplitterOpEsquerdo); });
}

// A pane whose "Vert." choice is checked is split one above the other.
void TFormMain::JanOpCentV()
{
    const Qt::Orientation o = Prefs->valores().RadioButtonJanOpCentV ? Qt::Vertical : Qt::Horizontal;
    porFrame([o](TFrameSinalWidget& f) {
        // The splitters are touched only in frames that report themselves as assembled; the other
        // orientation and thickness appliers keep the same rule.
        if (f.Montado())
            f.SplitterCentral->setOrientation(o);
    });
}

void TFormMain::JanOpDirV()
{
    const Qt::Orientation o = Prefs->valores().RadioButtonJanOpDirV ? Qt::Vertical : Qt::Horizontal;
    porFrame([o](TFrameSinalWidget& f) {
        if (f.Montado())
            f.SplitterDireito->setOrientation(o);
    });
}

void TFormMain::JanOpEsqV()
{
    const Qt::Orientation o = Prefs->valores().RadioButtonJanOpEsqV ? Qt::Vertical : Qt::Horizontal;
    porFrame([o](TFrameSinalWidget& f) {
        if (f.Montado())
            f.SplitterEsquerdo->setOrientation(o);
    });
}

void TFormMain::IconesLaterias()
{
    porFrame([](TFrameSinalWidget& f) { f.AjustaIconesLaterias(); });
}

void TFormMain::Grid_ON()
{
    porFrame([](TFrameSinalWidget& f) { f.AjustaGrid(); });
}

void TFormMain::Harm_RPM()
{
    // The speed-harmonic marks come with the frame's speed tools; until then there is nothing
    // to re-apply.
}

void TFormMain::InclinaTexto()
{
    porFrame([](TFrameSinalWidget& f) {
        if (f.Dados.AmpF.empty())
            return;
        f.LegendaTempo();
        f.LegendaFreq();
        for (TGrafico g : {TGrafico::Tempo, TGrafico::Freq, TGrafico::Tendencia})
            f.Graficos().Mostra(g);
    });
}

void TFormMain::EspessSplitChange()
{
    const int barra = Prefs->valores().SpinnerEspessSplit;
    porFrame([barra](TFrameSinalWidget& f) {
        if (!f.Montado())
            return;
        for (QSplitter* s : {f.SplitterCentral, f.SplitterEsquerdo, f.SplitterDireito})
            s->setHandleWidth(barra);
    });
}

void TFormMain::FreqPrincChange()
{
    const int n = Prefs->valores().SpinEditFreqPrinc;
    porFrame([n](TFrameSinalWidget& f) {
        // Replaces the whole list with n blank entries, so going from 10 to 5 leaves no old result
        // behind. n must not be negative, as the conversion to size_t would turn it into a huge
        // count.
        f.FreqPrinc.assign(size_t(n), TFreqPrinc{});
        // The list is refilled from the spectrum in use: the integrated one while BtnIntegral is
        // down, otherwise the measured one.
        f.Cal_FreqPrinc(f.BtnIntegral.Down ? f.SinalIntegrado.AmpF : f.Dados.AmpF);
    });
}

// Meant to run once: a second call would connect every handler again and each change would be
// applied twice.
void TFormMain::ligaPreferencias()
{
    ModeloPreferencias* p = Prefs;
    connect(p, &ModeloPreferencias::DirectoryEditBaseChange, this, [this](const QString& t) {
        // A folder that does not exist keeps the one in use; the setting itself is kept.
        if (QFileInfo(t).isDir())
            m_diretorioBase = ComBarra(t);
        DefDirBase();
    });
    connect(p, &ModeloPreferencias::DirectoryEditDashBoardChange, this, &TFormMain::DirectoryEditDashBoardChange);
    // Connected after the handlers above on purpose: Qt runs slots in connection order, so the
    // settings are written once the new folder has been applied.
    for (auto sinal : {&ModeloPreferencias::DirectoryEditBaseChange, &ModeloPreferencias::DirectoryEditDashBoardChange})
        connect(p, sinal, this, [this] { GravaAjustes(); });
    // An empty routes folder falls back to the base folder in use at that moment.
    connect(p, &ModeloPreferencias::DirectoryEditRotasChange, this,
            [this](const QString& t) { DiretorioRotas = t.isEmpty() ? m_diretorioBase : ComBarra(t); });
    connect(p, &ModeloPreferencias::DirectoryEditBalChange, this, [this](const QString& t) { Ini.Balanceamento.DirDadosBal = t; });
    connect(p, &ModeloPreferencias::SplitEsquerdoChange, this, &TFormMain::SplitEsquerdoChange);
    connect(p, &ModeloPreferencias::SplitDireitoChange, this, &TFormMain::SplitDireitoChange);
    connect(p, &ModeloPreferencias::SplitCentralChange, this, &TFormMain::SplitCentralChange);
    connect(p, &ModeloPreferencias::JanOpEsqV, this, &TFormMain::JanOpEsqV);
    connect(p, &ModeloPreferencias::JanOpCentV, this, &TFormMain::JanOpCentV);
    connect(p, &ModeloPreferencias::JanOpDirV, this, &TFormMain::JanOpDirV);
    connect(p, &ModeloPreferencias::SpinnerEspessSplitChange, this, &TFormMain::EspessSplitChange);
    connect(p, &ModeloPreferencias::InclinaTexto, this, &TFormMain::InclinaTexto);
    connect(p, &ModeloPreferencias::SpinEditFreqPrincChange, this, &TFormMain::FreqPrincChange);
    connect(p, &ModeloPreferencias::Harm_RPM, this, &TFormMain::Harm_RPM);
    connect(p, &ModeloPreferencias::SetGraficos, this, &TFormMain::SetGraficos);
    connect(p, &ModeloPreferencias::Grid_ON, this, &TFormMain::Grid_ON);
    connect(p, &ModeloPreferencias::MostraFiguraFundo, this, &TFormMain::MostraFiguraFundo);
    connect(p, &ModeloPreferencias::IconesLaterias, this, &TFormMain::IconesLaterias);
    connect(p, &ModeloPreferencias::ComandoExtChange, this, [this](bool b) { b ? TimerComandoExt->start() : TimerComandoExt->stop(); });
}

} // namespace koru
