// The route collector over hidapi. Reads run on a thread of their own; each input report is
// handed to the main thread, where the link parses it.
#include "device/TransporteHid.h"

#include <QMetaObject>
#include <QObject>

#include <hidapi/hidapi.h>

#include <atomic>
#include <thread>

namespace koru {

namespace {

class TransporteHidApi final : public TransporteHid {
public:
    TransporteHidApi() { hid_init(); }
    ~TransporteHidApi() override { fecha(); }

    bool abre() override
    {
        fecha();
        hid_device_info* lista = hid_enumerate(HidVendor, HidProdutoColetor);
        for (hid_device_info* d = lista; d && !m_dev; d = d->next)
            m_dev = hid_open_path(d->path);
        hid_free_enumeration(lista);
        if (!m_dev)
            return false;
        m_produto = HidProdutoColetor;
        m_parar = false;
        m_leitor = std::thread([this] { le(); });
        return true;
    }

    void fecha() override
    {
        if (m_leitor.joinable()) {
            m_parar = true;
            m_leitor.join();
        }
        if (m_dev) {
            hid_close(m_dev);
            m_dev = nullptr;
        }
        m_produto = 0;
    }

    bool presente() const override { return m_dev != nullptr; }
    quint16 produto() const override { return m_produto; }
    int comprimentoRelatorioSaida() const override { return HidTamanhoRelatorio; }

    bool escreve(const QByteArray& relatorio) override
    {
        if (!m_dev)
            return false;
        return hid_write(m_dev, reinterpret_cast<const unsigned char*>(relatorio.constData()),
                         size_t(relatorio.size())) >= 0;
    }

private:
    void le()
    {
        unsigned char buf[HidTamanhoRelatorio];
        while (!m_parar) {
            const int n = hid_read_timeout(m_dev, buf, sizeof buf, 100);
            if (n < 0)
                break; // unplugged: the arrival handler reports the removal
            if (n == 0)
                continue;
            const QByteArray dados(reinterpret_cast<const char*>(buf), n);
            const quint16 produto = m_produto;
            QMetaObject::invokeMethod(&m_contexto, [this, dados, produto] {
                if (aoReceber)
                    aoReceber(HidVendor, produto, dados);
            }, Qt::QueuedConnection);
        }
    }

    QObject m_contexto; // lives on the main thread; queued reports die with it
    hid_device* m_dev = nullptr;
    quint16 m_produto = 0;
    std::atomic<bool> m_parar{false};
    std::thread m_leitor;
};

} // namespace

std::unique_ptr<TransporteHid> criaTransporteHidApi() { return std::make_unique<TransporteHidApi>(); }

} // namespace koru
