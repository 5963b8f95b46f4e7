// The maker's collectors over hidapi. Reads run on a thread of their own; each input report is
// handed to the main thread, where the link parses it. A failed read or write means the
// collector is gone: its handle is closed and the removal reported.
#include "device/TransporteHid.h"

#include <QMetaObject>
#include <QObject>

#include <hidapi/hidapi.h>

#include <atomic>
#include <thread>

namespace koru {

namespace {

// The void* handles are hid_device pointers, so pass back only what abre() of this class returned.
class BibliotecaHidApi final : public BibliotecaHid {
public:
    BibliotecaHidApi() { hid_init(); }

    QList<DispositivoHid> enumera(quint16 vendor) override
    {
        QList<DispositivoHid> lista;
        // Product 0 is hidapi's wildcard: all products of the vendor are listed.
        hid_device_info* todos = hid_enumerate(vendor, 0);
        for (hid_device_info* d = todos; d; d = d->next)
            lista.append({QByteArray(d->path), d->vendor_id, d->product_id});
        hid_free_enumeration(todos);
        return lista;
    }
    void* abre(const QByteArray& caminho) override { return hid_open_path(caminho.constData()); }
    int le(void* d, unsigned char* buf, int n, int ms) override
    {
        return hid_read_timeout(static_cast<hid_device*>(d), buf, size_t(n), ms);
    }
    int escreve(void* d, const unsigned char* dados, int n) override
    {
        return hid_write(static_cast<hid_device*>(d), dados, size_t(n));
    }
    void fecha(void* d) override { hid_close(static_cast<hid_device*>(d)); }
};

// The main thread sets m_dev and m_produto before the reader starts and clears them after joining
// it, so the reader uses them without a lock. Only m_parar changes while it runs.
class TransporteHidApi final : public TransporteHid {
public:
    explicit TransporteHidApi(std::unique_ptr<BibliotecaHid> b) : m_lib(std::move(b)) {}
    ~TransporteHidApi() override
    {
        aoReceber = nullptr;
        aoDesconectar = nullptr;
        // Joins the reader before the members go; destroying a joinable std::thread ends the
        // program.
        fecha();
    }

    bool abre() override
    {
        // A device still open goes first, since assigning a new thread to a joinable m_leitor also
        // ends the program.
        fecha();
        // The route collector first, then the ZR310; nothing of another vendor or product.
        const QList<DispositivoHid> lista = m_lib->enumera(HidVendor);
        // Products form the outer loop, so a 0xF1A7 wins even when a 0xF1A8 is listed before it. A
        // device that fails to open is passed over.
        for (const quint16 p : {HidProdutoColetor, HidProdutoColetor2}) {
            for (const DispositivoHid& d : lista) {
                if (d.vendor != HidVendor || d.produto != p)
                    continue;
                if (void* h = m_lib->abre(d.caminho)) {
                    m_dev = h;
                    m_caminho = d.caminho;
                    m_produto = p;
                    ++m_geracao;
                    m_parar = false;
                    // Started last, because le() uses m_dev and m_produto at once.
                    m_leitor = std::thread([this, g = m_geracao] { le(g); });
                    return true;
                }
            }
        }
        return false;
    }

    void fecha() override
    {
        // The reader may be inside a read on the handle, so it is joined before the handle is
        // closed. Its 100 ms read timeout keeps the wait short.
        if (m_leitor.joinable()) {
            m_parar = true;
            m_leitor.join();
        }
        if (m_dev) {
            m_lib->fecha(m_dev);
            m_dev = nullptr;
        }
        m_caminho.clear();
        m_produto = 0;
    }

    bool presente() const override { return m_dev != nullptr; }

    bool conectado() override
    {
        if (!m_dev)
            return false;
        // Compared by path, so another collector of the same product does not pass for the open
        // one.
        for (const DispositivoHid& d : m_lib->enumera(HidVendor))
            if (d.caminho == m_caminho)
                return true;
        return false;
    }

    quint16 produto() const override { return m_produto; }
    int comprimentoRelatorioSaida() const override { return HidTamanhoRelatorio; }

    bool escreve(const QByteArray& relatorio) override
    {
        if (!m_dev)
            return false;
        if (m_lib->escreve(m_dev, reinterpret_cast<const unsigned char*>(relatorio.constData()), int(relatorio.size())) >= 0)
            return true;
        // Runs directly, so aoDesconectar has already been called when false is returned.
        falhou();
        return false;
    }

private:
    void le(unsigned geracao)
    {
        unsigned char buf[HidTamanhoRelatorio];
        while (!m_parar) {
            const int n = m_lib->le(m_dev, buf, sizeof buf, 100);
            if (n < 0) {
                // Unplugged: the handle is closed on the main thread, where the link lives.
                QMetaObject::invokeMethod(&m_contexto, [this, geracao] {
                    // The device may have been closed or replaced before this runs. A failure
                    // queued by opening 1 is dropped once opening 2 has raised m_geracao.
                    if (geracao == m_geracao && m_dev)
                        falhou();
                }, Qt::QueuedConnection);
                return;
            }
            if (n == 0)
                continue;
            // Copies the bytes, as the next read may overwrite buf before the queued call runs.
            const QByteArray dados(reinterpret_cast<const char*>(buf), n);
            const quint16 produto = m_produto;
            QMetaObject::invokeMethod(&m_contexto, [this, dados, produto] {
                if (aoReceber)
                    aoReceber(HidVendor, produto, dados);
            }, Qt::QueuedConnection);
        }
    }

    void falhou()
    {
        // Saved first because fecha() sets it to 0. The report comes after closing, so the
        // callback finds no device open.
        const quint16 produto = m_produto;
        fecha();
        if (aoDesconectar)
            aoDesconectar(produto);
    }

    QObject m_contexto; // lives on the main thread; queued reports die with it
    std::unique_ptr<BibliotecaHid> m_lib;
    void* m_dev = nullptr;
    QByteArray m_caminho;
    quint16 m_produto = 0;
    unsigned m_geracao = 0;
    std::atomic<bool> m_parar{false};
    std::thread m_leitor;
};

} // namespace

std::unique_ptr<TransporteHid> criaTransporteHidApi(std::unique_ptr<BibliotecaHid> biblioteca)
{
    if (!biblioteca)
        biblioteca = std::make_unique<BibliotecaHidApi>();
    return std::make_unique<TransporteHidApi>(std::move(biblioteca));
}

} // namespace koru
