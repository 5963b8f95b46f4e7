// The main window as the link's holder: status panes, link panels, capabilities, the channel
// lists adapted to the hardware and the virtual machine's window.
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "channel/ui/FrmSimula.h"
#include "device/Rele.h"
#include "frame/ui/FrameSinalWidget.h"
#include "shell/Guardado.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace koru {

namespace {

// Carries the link's state between Link, the network fields, the connection menu and the toolbar.
// leCamposConexao copies the fields into Link and mostraCamposConexao brings the texts back, while
// the LinkHost calls push statuses, panels and capabilities onto the widgets. The menu's check
// marks follow Link->conexao alone, through sincronizaMenuConexao. Toolbar widgets are shown or
// hidden through the QAction that holds them, because a QToolBar governs an added widget's
// visibility by its action.
void visivelNaBarra(QToolBar* barra, QWidget* w, bool visivel)
{
    for (QAction* a : barra->actions())
        if (barra->widgetForAction(a) == w)
            a->setVisible(visivel);
}

} // namespace

bool TFormMain::MenuMqVirtual() const { return Link->conexao == Conexao::MaquinaVirtual; }

bool TFormMain::BtnRepeat() const { return BtnRepeatBotao->isChecked(); }

void TFormMain::IniciaProgressoSinal(int) { ProgressSinal->setValue(0); }

void TFormMain::MostraTemperatura(const QString& texto) { LEDTemperatura->setText(texto); }

// The fixed-serial box and the port index travel only in this direction: mostraCamposConexao does
// not write them back. With an empty port list the index stored is -1.
void TFormMain::leCamposConexao()
{
    Link->IPAddressMain = IPAddressMain->text().trimmed();
    Link->EditPortaRede = EditPortaRede->text().trimmed();
    Link->EditInternet = EditInternet->text().trimmed();
    Link->EditNomeIP = EditNomeIP->text().trimmed();
    Link->CheckBoxFixaSerial = CheckBoxFixaSerial->isChecked();
    Link->PortComboBoxIndex = PortComboBox->currentIndex();
}

void TFormMain::mostraCamposConexao()
{
    IPAddressMain->setText(Link->IPAddressMain);
    EditPortaRede->setText(Link->EditPortaRede);
    EditInternet->setText(Link->EditInternet);
    EditNomeIP->setText(Link->EditNomeIP);
}

// An empty stored address leaves the one already in the field, while port, URL and name are
// overwritten even when empty.
void TFormMain::aplicaConexaoGuardada()
{
    const TIniConexao& c = Ini.Conexao;
    EditPortaRede->setText(c.PortaRemota);
    EditInternet->setText(c.URL);
    EditNomeIP->setText(c.NomeIP);
    if (!c.Ip.isEmpty())
        IPAddressMain->setText(c.Ip);
    // As radio items: the last one checked wins.
    Conexao escolhida = Conexao::USB;
    // With Internet and Intranet both stored, Intranet results; with MaquinaVirtual stored too, it
    // beats both; with none of the three, the link stays USB.
    if (c.Internet)
        escolhida = Conexao::Internet;
    if (c.Intranet)
        escolhida = Conexao::Intranet;
    if (c.MaquinaVirtual)
        escolhida = Conexao::MaquinaVirtual;
    Link->conexao = escolhida;
    // Must follow the setText calls above, since it reads the widgets: called earlier, Link would
    // keep the texts from before the stored ones.
    leCamposConexao();
    sincronizaMenuConexao();
}

// ---- LinkHost ---------------------------------------------------------------------------------

void TFormMain::statusComunica(const QString& s) { StatusPaneComunica->setText(s); }
void TFormMain::statusComando(const QString& s) { StatusPaneComando->setText(s); }
void TFormMain::statusWDT(const QString& s) { StatusPaneWDT->setText(s); }
void TFormMain::status450(const QString& s) { StatusPane450Main->setText(s); }
void TFormMain::progressoSinal(int percent) { ProgressSinal->setValue(std::clamp(percent, 0, 100)); }
void TFormMain::temperatura(const QString& texto) { LEDTemperatura->setText(texto); }

void TFormMain::bateria(int percent, CorBateria cor)
{
    // Out-of-range readings are pinned to the bar's ends: 130 shows as 100 and -5 as 0.
    ProgressStatusBarBat->setValue(std::clamp(percent, 0, 100));
    const char* c = cor == CorBateria::Vermelho ? "red" : cor == CorBateria::Amarelo ? "gold" : cor == CorBateria::Lima ? "lime" : "blue";
    ProgressStatusBarBat->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: %1; }").arg(QLatin1String(c)));
}

void TFormMain::sincronizaMenuConexao()
{
    const Conexao c = Link->conexao;
    const std::pair<QAction*, Conexao> itens[] = {{MenuUSBItem, Conexao::USB}, {MenuIntranetItem, Conexao::Intranet},
                                                  {MenuInternetItem, Conexao::Internet}, {MenuMqVirtualItem, Conexao::MaquinaVirtual}};
    // Clearing comes before checking, so two items are never checked at once: going from USB to
    // Intranet, USB is unchecked first and Intranet is checked in the second pass.
    for (const auto& [a, x] : itens)
        if (c != x)
            a->setChecked(false);
    for (const auto& [a, x] : itens)
        if (c == x)
            a->setChecked(true);
}

// An empty labelIP means "no change", so the label keeps its previous text; the other members of p
// are applied as they come.
void TFormMain::paineis(const PaineisConexao& p)
{
    sincronizaMenuConexao();
    visivelNaBarra(ToolbarMain, ControlDropDownPortaUSB, p.dropDownPortaUSB);
    visivelNaBarra(ToolbarMain, ControlDropDownRede, p.dropDownRede);
    BtnZR450->setVisible(p.dropDownRede);
    btnZR450Info->setVisible(p.dropDownRede);
    IPAddressMain->setVisible(p.enderecoIntranet);
    EditNomeIP->setVisible(p.enderecoIntranet);
    LabelNomeIP->setVisible(p.enderecoIntranet);
    BtnKORUService->setEnabled(p.koruServiceHabilitado);
    EditInternet->setVisible(p.editInternet);
    BtnSetEnderOstrelin->setVisible(p.btnSetEnderOstrelin);
    if (!p.labelIP.isEmpty())
        LabelIP->setText(p.labelIP);
}

void TFormMain::capacidades(const Capacidades& c)
{
    ProgressStatusBarBat->setVisible(c.bateriaVisivel);
    visivelNaBarra(ToolbarMain, LEDTemperatura, c.termometroVisivel);
    visivelNaBarra(ToolbarMain, BtnOrbita, c.orbitaVisivel);
    visivelNaBarra(ToolbarMain, BtnBalance, c.balancoVisivel);
    // The relay button depends on the hardware version held in Link, not on c, so that version
    // must be set before this call.
    visivelNaBarra(ToolbarMain, BtnRele, Link->Versao_Hardware == HardwareComRele);
}

void TFormMain::botaoPararPressionado()
{
    // setDown only draws the button pressed, without emitting clicked. BtnParar is also the
    // timer's context, so the release is dropped if the button is destroyed within the 300 ms.
    BtnParar->setDown(true);
    QTimer::singleShot(300, BtnParar, [b = BtnParar] { b->setDown(false); });
}

void TFormMain::focaCampo(CampoRede c)
{
    QLineEdit* e = c == CampoRede::Porta ? EditPortaRede : c == CampoRede::EnderecoIP ? IPAddressMain : EditInternet;
    // showMenu does not return until the menu closes, so the focus call is queued before it and
    // runs inside the menu's own event loop, with the field already on screen. The outer timer
    // lets the caller finish first.
    QTimer::singleShot(0, this, [this, e] {
        QTimer::singleShot(0, e, [e] {
            e->setFocus();
            e->selectAll();
        });
        ControlDropDownRede->showMenu();
    });
}

void TFormMain::escondeDropDownUSB() { visivelNaBarra(ToolbarMain, ControlDropDownPortaUSB, false); }

void TFormMain::escondeDropDownRede() { visivelNaBarra(ToolbarMain, ControlDropDownRede, false); }

void TFormMain::ajustaCanais(bool caboVisivel, bool mede64kLinhas)
{
    for (int i = 0; i < Canais.Quantidade(); ++i)
        guardado([&] { Janela(i)->MostraCabo(caboVisivel); });
    // Both lists of a frame are adapted before its AtualizaControles, so the refresh comes after
    // the new choices are in place.
    porFrame([mede64kLinhas](TFrameSinalWidget& f) {
        AjustaListaFiltro(f.ComboBoxFiltroItens, f.ComboBoxFiltro);
        AjustaListaLinhas(f.ComboBoxLinhasItens, f.ComboBoxLinhas, mede64kLinhas);
        f.AtualizaControles();
    });
}

void TFormMain::mostraSimulador()
{
    if (FrmSimula)
        FrmSimula->mostraSimulador();
}

void TFormMain::cursorEspera(bool ligado)
{
    // Qt stacks override cursors, so each call with true needs one with false; an unmatched true
    // leaves the wait cursor on.
    ligado ? QApplication::setOverrideCursor(Qt::WaitCursor) : QApplication::restoreOverrideCursor();
}

void TFormMain::conexaoMudou()
{
    sincronizaMenuConexao();
    // clear() drops the current index to -1, so the index from Link can only be selected once the
    // items are back.
    PortComboBox->clear();
    PortComboBox->addItems(Link->PortComboBox);
    PortComboBox->setCurrentIndex(Link->PortComboBoxIndex);
}

void TFormMain::escondeSimulador()
{
    if (FrmSimula)
        FrmSimula->escondeSimulador();
}

} // namespace koru
