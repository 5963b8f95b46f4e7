#pragma once
// The USB HID channel to the route collectors. The link talks to it through this small
// interface: the real one goes through hidapi; tests put an in-process collector behind it.
#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>

namespace koru {

inline constexpr quint16 HidVendor = 0x04D8;
inline constexpr quint16 HidProdutoColetor = 0xF1A7;  // ZR31x route collector (reports taken)
inline constexpr quint16 HidProdutoColetor2 = 0xF1A8; // ZR310 collector (opened, reports not taken)
// Report ID 0 and 64 data bytes.
inline constexpr int HidTamanhoRelatorio = 65;

class TransporteHid {
public:
    virtual ~TransporteHid() = default;

    // Enumerates the HID devices and opens a collector of the maker (product 0xF1A7, else
    // 0xF1A8) when one is attached. True when a collector is open afterwards.
    virtual bool abre() = 0;
    // Hands the device back (closes it).
    virtual void fecha() = 0;
    // A collector is open (the link's `Device_HID` is set).
    virtual bool presente() const = 0;
    // The open collector is still attached (it is listed by an enumeration).
    virtual bool conectado() { return presente(); }
    // Product id of the open collector; 0 when none.
    virtual quint16 produto() const = 0;
    // Bytes written per report (report ID included).
    virtual int comprimentoRelatorioSaida() const = 0;
    // Writes one output report (byte 0 the report ID). False when the write failed; the device
    // is then closed and reported gone.
    virtual bool escreve(const QByteArray& relatorio) = 0;

    // Input reports: called on the main thread with the vendor, the product and the report's
    // data bytes (without the report ID).
    std::function<void(quint16 vendor, quint16 produto, const QByteArray& dados)> aoReceber;
    // The open collector failed a read or a write and was closed (it was unplugged): called on
    // the main thread with its product id.
    std::function<void(quint16 produto)> aoDesconectar;
};

// What the hidapi transport needs of hidapi; tests give it a scripted one.
struct DispositivoHid {
    QByteArray caminho;
    quint16 vendor = 0;
    quint16 produto = 0;
};

class BibliotecaHid {
public:
    virtual ~BibliotecaHid() = default;
    // The HID devices attached (of the vendor; hidapi's enumeration).
    virtual QList<DispositivoHid> enumera(quint16 vendor) = 0;
    // An open device or null. The handle is used by one reading thread and the main thread.
    virtual void* abre(const QByteArray& caminho) = 0;
    // Bytes read into buf (0 when none arrived within ms, -1 on error).
    virtual int le(void* dispositivo, unsigned char* buf, int tamanho, int ms) = 0;
    // Bytes written, -1 on error.
    virtual int escreve(void* dispositivo, const unsigned char* dados, int tamanho) = 0;
    virtual void fecha(void* dispositivo) = 0;
};

// The HID transport: the maker's collectors (vendor 0x04D8, products 0xF1A7 and 0xF1A8); input
// reports are read on a thread of their own and handed to the main thread. A read or write error
// closes the device and reports it gone, so that a replugged collector is opened again.
// Without a library given it goes through hidapi.
std::unique_ptr<TransporteHid> criaTransporteHidApi(std::unique_ptr<BibliotecaHid> biblioteca = {});

} // namespace koru
