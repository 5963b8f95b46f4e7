/*
 * Turns libudev events into insertion and removal callbacks. RegisterUsbNotification opens a
 * netlink monitor and hangs a QSocketNotifier on its descriptor, so events are read from the Qt
 * event loop and no extra thread is needed. leMonitor copies each udev record into an EventoUdev;
 * WMDeviceChange then filters it by action, has GetUsbInfo build the descriptions and calls the
 * matching handler. m_discosAvisados links a drive's arrival to its removal, so a removal is
 * reported only for a drive announced before.
 */
#include "device/MonitorUsb.h"

#include <QSocketNotifier>

#include <libudev.h>

namespace koru {

namespace {

QString prop(const EventoUdev& e, const char* nome) { return e.propriedades.value(QString::fromLatin1(nome)); }

// udev writes blanks of model names as '_'.
QString legivel(QString s) { return s.replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed(); }

QString texto(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

} // namespace

TUsbClass::TUsbClass(QObject* parent) : QObject(parent) {}

TUsbClass::~TUsbClass()
{
    // The notifier watches the monitor's descriptor, so it goes before the unref that may close
    // that descriptor.
    delete m_notificador;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

bool TUsbClass::RegisterUsbNotification()
{
    // A second call keeps the existing monitor, so no device is reported twice.
    if (m_monitor)
        return true;
    m_udev = udev_new();
    if (!m_udev)
        return false;
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (!m_monitor)
        return false;
    for (const char* s : {"tty", "hidraw", "block"})
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, s, nullptr);
    if (udev_monitor_enable_receiving(m_monitor) < 0)
        return false;
    const int fd = udev_monitor_get_fd(m_monitor);
    if (fd < 0)
        return false;
    m_notificador = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &TUsbClass::leMonitor);
    return true;
}

void TUsbClass::leMonitor()
{
    // One activation may stand for several queued events, so the loop reads until udev returns
    // null.
    while (udev_device* d = udev_monitor_receive_device(m_monitor)) {
        EventoUdev e;
        e.acao = texto(udev_device_get_action(d));
        e.subsistema = texto(udev_device_get_subsystem(d));
        e.tipo = texto(udev_device_get_devtype(d));
        e.syspath = texto(udev_device_get_syspath(d));
        e.no = texto(udev_device_get_devnode(d));
        // The parent belongs to d and is released with it, so it gets no unref of its own. Its
        // syspath must be copied before d is released.
        if (udev_device* disco = udev_device_get_parent_with_subsystem_devtype(d, "block", "disk"))
            e.disco = texto(udev_device_get_syspath(disco));
        udev_list_entry* p = nullptr;
        udev_list_entry_foreach(p, udev_device_get_properties_list_entry(d))
            e.propriedades.insert(texto(udev_list_entry_get_name(p)), texto(udev_list_entry_get_value(p)));
        udev_device_unref(d);
        WMDeviceChange(e);
    }
}

std::optional<DispositivoUsb> TUsbClass::GetUsbInfo(const EventoUdev& e)
{
    // Either property marks a USB device. The test applies to tty and block only; a hidraw device
    // is accepted without it.
    const bool usb = prop(e, "ID_BUS") == QLatin1String("usb") || !prop(e, "ID_USB_DRIVER").isEmpty();
    DispositivoUsb d;
    d.no = e.no.isEmpty() ? prop(e, "DEVNAME") : e.no;
    if (e.subsistema == QLatin1String("tty")) {
        if (!usb)
            return std::nullopt;
        const QString driver = prop(e, "ID_USB_DRIVER");
        d.ADriverName = driver;
        if (driver == QLatin1String("ftdi_sio"))
            d.ADevType = QStringLiteral("USB Serial Converter");
        else if (driver == QLatin1String("cdc_acm"))
            d.ADevType = QStringLiteral("Dispositivo Serial USB");
        else
            d.ADevType = legivel(prop(e, "ID_MODEL_FROM_DATABASE").isEmpty() ? prop(e, "ID_MODEL")
                                                                              : prop(e, "ID_MODEL_FROM_DATABASE"));
        return d;
    }
    if (e.subsistema == QLatin1String("hidraw")) {
        d.ADevType = QStringLiteral("hid.devicedesc");
        return d;
    }
    if (e.subsistema == QLatin1String("block")) {
        if (!usb)
            return std::nullopt;
        d.ADriverName = legivel(prop(e, "ID_VENDOR") + QLatin1Char(' ') + prop(e, "ID_MODEL"));
        // Model "ZR31x_Disk" with label "DADOS" gives "ZR31x Disk DADOS"; a missing label leaves
        // only the model, since legivel trims the end.
        d.AFriendlyName = legivel(prop(e, "ID_MODEL") + QLatin1Char(' ') + prop(e, "ID_FS_LABEL"));
        return d;
    }
    return std::nullopt;
}

void TUsbClass::WMDeviceChange(const EventoUdev& e)
{
    const bool chegou = e.acao == QLatin1String("add");
    if (!chegou && e.acao != QLatin1String("remove"))
        return;
    const std::optional<DispositivoUsb> d = GetUsbInfo(e);
    if (!d)
        return;
    if (e.subsistema == QLatin1String("block")) {
        // The disk and each of its partitions arrive apart; a collector drive is one device.
        const QString disco = e.tipo == QLatin1String("disk") ? e.syspath : e.disco;
        if (chegou) {
            // The disk is remembered only on a match, so when its model lacks the name, a
            // partition whose label holds it can still announce the drive, once.
            if (m_discosAvisados.contains(disco) || !d->AFriendlyName.contains(QLatin1String("ZR31x"), Qt::CaseInsensitive))
                return;
            m_discosAvisados.insert(disco);
        } else {
            // Partition removals are skipped. remove() is false for a drive that was never
            // announced, and forgetting the disk lets it be announced again when plugged back in.
            if (e.tipo != QLatin1String("disk") || !m_discosAvisados.remove(disco))
                return;
        }
    }
    const auto& handler = chegou ? FOnUsbInsertion : FOnUsbRemoval;
    if (handler)
        handler(*d);
}

} // namespace koru
