#pragma once
// The USB HID channel to the route collectors. The link talks to it through this small
// interface: the real one goes through hidapi; tests put an in-process collector behind it.
#include <QByteArray>

#include <functional>
#include <memory>

namespace koru {

inline constexpr quint16 HidVendor = 0x04D8;
inline constexpr quint16 HidProdutoColetor = 0xF1A7;  // route collector (reports taken)
inline constexpr quint16 HidProdutoColetor2 = 0xF1A8; // recognised on arrival only
// Report ID 0 and 64 data bytes.
inline constexpr int HidTamanhoRelatorio = 65;

class TransporteHid {
public:
    virtual ~TransporteHid() = default;

    // Enumerates the HID devices and opens the route collector when one is attached.
    // True when a collector is open afterwards.
    virtual bool abre() = 0;
    // Hands the device back (closes it).
    virtual void fecha() = 0;
    // A collector is open (the link's `Device_HID` is set).
    virtual bool presente() const = 0;
    // Product id of the open collector; 0 when none.
    virtual quint16 produto() const = 0;
    // Bytes written per report (report ID included).
    virtual int comprimentoRelatorioSaida() const = 0;
    // Writes one output report (byte 0 the report ID). False when the write failed.
    virtual bool escreve(const QByteArray& relatorio) = 0;

    // Input reports: called on the main thread with the vendor, the product and the report's
    // data bytes (without the report ID).
    std::function<void(quint16 vendor, quint16 produto, const QByteArray& dados)> aoReceber;
};

// The hidapi transport: vendor 0x04D8, product 0xF1A7; input reports are read on a thread of
// its own and handed to the main thread.
std::unique_ptr<TransporteHid> criaTransporteHidApi();

} // namespace koru
