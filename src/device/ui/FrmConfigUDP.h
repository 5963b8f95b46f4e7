#pragma once
// The window "Configuração ZR450": the network set-up of the ZR450 collectors over their
// configuration model (RedeZR450). It lists the collectors found on the network one at a time,
// edits the shown one's settings, applies them, resets or restarts collectors, hands the shown
// one to the intranet link and updates its firmware. It is the link's RedeHost: the intranet
// selection starts a discovery and the link's reconnection restarts a collector through it.
// Closing only hides it.
#include "device/LinkHost.h"
#include "device/RedeZR450.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;

namespace koru {

class LinkColetor;

class TfrmConfigUDP : public QWidget, public RedeHost, public RedeZR450Host {
    Q_OBJECT
public:
    explicit TfrmConfigUDP(QWidget* parent = nullptr);
    ~TfrmConfigUDP() override;

    RedeZR450& rede() { return m_rede; }
    // The link whose intranet fields "Usar Esse" fills and whose address "Reset Remoto" restarts.
    void setLink(LinkColetor* link) { m_link = link; }
    // The address of the firmware archive ([Conexão] "URLFirmware" of the settings).
    void setURLFirmware(const QString& url) { m_rede.URLFirmware = url; }
    // Texts in the interface language (again after a language change).
    void Traduz();

    // ---- RedeHost --------------------------------------------------------------------------
    // Asked by the link, not by a button: failures go to the status pane.
    void descobreRede() override;
    void resetRemoto(const QString& ip) override;
    void mostraJanelaRede() override;

    // ---- Controls' handlers ------------------------------------------------------------------
    void btnDiscoverClick() { m_rede.btnDiscoverClick(); }
    void btnAplicarClick();
    void btnFactoryResetClick() { m_rede.RzToolButton4Click(); }
    void btnResetRemotoClick();
    void BtnUsarEsseClick();
    void btnUpdateClick();

    // The controls, for the main window's layout and the tests.
    QLineEdit *IPAddress, *IPMask, *IPGateway, *IPDNS1, *IPDNS2;
    QLineEdit *edtNetBiosName, *edtMACAddress, *EdtPort;
    QCheckBox* chckbxDHCP;
    QToolButton *UPDownAnterior, *UPDownProximo;
    QLabel* LabelIndice;
    QToolButton* BtnUsarEsse;
    QToolButton *btnDiscover, *btnAplicar, *btnUpdate, *btnFactoryReset, *btnResetRemoto;
    QProgressBar* ProgressStatus;
    QLabel* pnl1;

signals:
    // Every status text of the window (the main window mirrors it in StatusPane450Main).
    void statusMudou(const QString& texto);
    // "Usar Esse" changed the link's intranet address, port and name.
    void coletorEscolhido();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    // ---- RedeZR450Host ---------------------------------------------------------------------
    void mostraRegistro(const APPCONFIG& r, int indice, int total) override;
    void limpaCampos() override;
    void status(const QString& s) override;
    void progresso(qint64 feito, qint64 total) override;
    void botoes(const BotoesRede& b) override;

    QList<QLabel*> m_rotulos;
    RedeZR450 m_rede;
    LinkColetor* m_link = nullptr;
};

} // namespace koru
