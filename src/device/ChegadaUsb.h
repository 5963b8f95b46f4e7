#pragma once
// The main window's handlers of the maker's devices being plugged in or removed: a USB serial
// collector is identified on the port that arrived, a collector drive opens the route transfer,
// and a route collector over HID becomes the HID link (hardware code 14) and lists its routes;
// its removal clears it. hidapi has no notices of its own: every HID event of the device
// notifier (MonitorUsb.h) enumerates the maker's collectors, and a collector already attached
// when the program starts counts as arriving.
//
// The handlers run on the main thread. One that arrives while another waits for a collector is
// run after it.
#include "device/LinkHost.h"
#include "device/MonitorUsb.h"

#include <QObject>

#include <deque>
#include <functional>

namespace koru {

class LinkColetor;
class TransporteHid;

// What the main window does for the handlers besides the link and the route transfer window.
class UsbHost {
public:
    virtual ~UsbHost() = default;
    virtual void cursorEspera(bool /*ligado*/) {} // the hourglass cursor
    // The link menu's check (the link's `conexao`) or its port list changed: show them.
    virtual void conexaoMudou() {}
};

class ChegadaUsb : public QObject {
    Q_OBJECT
public:
    // transferencia may be null (no route transfer window).
    ChegadaUsb(LinkColetor& link, LinkHost& host, UsbHost& usb, TransferenciaHost* transferencia,
               QObject* parent = nullptr);
    ~ChegadaUsb() override;
    // The route transfer window (null: none).
    void setTransferencia(TransferenciaHost* t) { m_transf = t ? t : &m_semTransferencia; }

    // The wait for a collector drive to settle before its routes are listed (ms).
    int EsperaDrive = 1000;

    // A collector already attached counts as arriving.
    void inicia();

    // ---- Handlers ------------------------------------------------------------------------------
    void UsbInsercao(const DispositivoUsb& d);
    void UsbRemocao(const DispositivoUsb& d);
    // The HID devices may have changed: a collector of the maker that was taken and is no
    // longer attached is unplugged, one attached and not yet taken arrives.
    void EnumeraHid();
    void JvHidDeviceControllerArrival(quint16 produto);
    void JvHidDeviceControllerDeviceUnplug(quint16 produto);
    // The transfer menu's action: the route transfer window shown, the cancel flag cleared, the
    // collector drive searched and, when none was found, the routes asked over HID.
    void MenuTransferenciaClick();

private:
    void executa(std::function<void()> f);
    void identificaSerial(const QString& porta, const QString& comando);
    void desmarcaUSB();
    TransporteHid& transporte();

    LinkColetor& m_link;
    LinkHost& m_host;
    UsbHost& m_usb;
    TransferenciaHost m_semTransferencia;
    TransferenciaHost* m_transf;
    bool m_ocupado = false;
    std::deque<std::function<void()>> m_fila;
};

} // namespace koru
