#pragma once
// The USB device notifier: it listens to the system's device database (libudev) for serial
// ports, HID devices and storage devices being plugged in or removed, and reports each with the
// descriptions the main window's handlers test (ChegadaUsb.h):
// - a USB serial port driven by ftdi_sio is a "USB Serial Converter", by cdc_acm a
//   "Dispositivo Serial USB" (the collectors' serial identity is a best guess);
// - any HID device is "hid.devicedesc" (its handler enumerates the maker's collectors);
// - a USB storage device whose model or volume label holds "ZR31x" is a collector drive,
//   reported once per device (the disk and its partitions are one device).
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

class QSocketNotifier;
struct udev;
struct udev_monitor;

namespace koru {

// The descriptions of a device that arrived or was removed.
struct DispositivoUsb {
    QString ADevType;       // what the device is ("USB Serial Converter", "hid.devicedesc"...)
    QString ADriverName;    // its driver; for a drive, its maker and model
    QString AFriendlyName;  // for a drive, its model and volume label
    QString no;             // its device node (/dev/ttyUSB0): the serial port to open
};

// One event of the device database, as received.
struct EventoUdev {
    QString acao;           // "add", "remove" (others are not reported)
    QString subsistema;     // "tty", "hidraw", "block"
    QString tipo;           // DEVTYPE: "disk", "partition"
    QString syspath;
    QString disco;          // syspath of the disk a partition belongs to
    QString no;             // DEVNAME
    QMap<QString, QString> propriedades;
};

class TUsbClass : public QObject {
    Q_OBJECT
public:
    explicit TUsbClass(QObject* parent = nullptr);
    ~TUsbClass() override;

    // Starts listening. False when the device database cannot be reached (no notices then).
    bool RegisterUsbNotification();

    std::function<void(const DispositivoUsb&)> FOnUsbInsertion;
    std::function<void(const DispositivoUsb&)> FOnUsbRemoval;

    // One event: its descriptions go to the handler of its action (tests inject records here).
    void WMDeviceChange(const EventoUdev& e);
    // The descriptions of a device from its properties; none for a device that is not a USB
    // serial port, a HID device or a USB storage device.
    static std::optional<DispositivoUsb> GetUsbInfo(const EventoUdev& e);

private:
    void leMonitor();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notificador = nullptr;
    QSet<QString> m_discosAvisados;  // collector drives reported, by disk
};

} // namespace koru
