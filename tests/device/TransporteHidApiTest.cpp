// The hidapi transport over a scripted hidapi: which devices it opens, and how a failed read or
// write closes the device and reports it gone.
#include "device/TransporteHid.h"
#include "support/Aguarda.h"

#include <gtest/gtest.h>


#include <condition_variable>
#include <deque>
#include <mutex>

namespace koru {
namespace {

// Drives the hidapi transport against a scripted library, so that opening, reading and failing
// need no real device. A test fills the device list and calls abre() on the transport, which then
// reads and writes through the scripted methods. Reports queued by a test come back through the
// transport's receive callback, and a read or write made to fail must close the device once and
// reach the disconnect callback.
class HidRoteirizado : public BibliotecaHid {
public:
    QList<DispositivoHid> enumera(quint16) override
    {
        std::lock_guard l(m);
        return dispositivos;
    }
    void* abre(const QByteArray& caminho) override
    {
        std::lock_guard l(m);
        abertos << caminho;
        // The handle is only the running count of opens cast to a pointer: the first is 1, so it
        // is never null on success, and it must not be dereferenced.
        return falhaAbrir ? nullptr : reinterpret_cast<void*>(quintptr(abertos.size()));
    }
    int le(void*, unsigned char* buf, int n, int ms) override
    {
        std::unique_lock l(m);
        // The wait releases the mutex, so chega() and retira() can run meanwhile and wake it
        // before ms runs out.
        cv.wait_for(l, std::chrono::milliseconds(ms), [this] { return !relatorios.empty() || erroLeitura; });
        // Tested before the queue: once the error is set, reports still queued are not delivered.
        if (erroLeitura)
            return -1;
        if (relatorios.empty())
            return 0;
        const QByteArray r = relatorios.front();
        relatorios.pop_front();
        // A report longer than the buffer is cut to n bytes and the rest is lost, as it has
        // already left the queue.
        const int k = std::min(n, int(r.size()));
        std::memcpy(buf, r.constData(), size_t(k));
        return k;
    }
    int escreve(void*, const unsigned char*, int n) override
    {
        std::lock_guard l(m);
        return erroEscrita ? -1 : n;
    }
    void fecha(void*) override
    {
        std::lock_guard l(m);
        ++fechados;
    }
    void chega(const QByteArray& r)
    {
        std::lock_guard l(m);
        relatorios.push_back(r);
        cv.notify_all();
    }
    void retira()
    {
        std::lock_guard l(m);
        erroLeitura = true;
        dispositivos.clear();
        cv.notify_all();
    }

    std::mutex m;
    std::condition_variable cv;
    QList<DispositivoHid> dispositivos;
    QList<QByteArray> abertos;
    std::deque<QByteArray> relatorios;
    bool erroLeitura = false, erroEscrita = false, falhaAbrir = false;
    int fechados = 0;
};

using teste::ate;

struct Transporte {
    Transporte()
    {
        auto b = std::make_unique<HidRoteirizado>();
        // The raw pointer is taken before the move, since the transport then owns the library; lib
        // is valid only while t lives.
        lib = b.get();
        t = criaTransporteHidApi(std::move(b));
        t->aoDesconectar = [this](quint16 p) { retirados << p; };
        // Vendor and product share one key, vendor in the high half: 0x1234 and 0xF1A7 give
        // 0x1234F1A7.
        t->aoReceber = [this](quint16 v, quint16 p, const QByteArray& d) { recebidos << qMakePair(quint32(v) << 16 | p, d); };
    }
    HidRoteirizado* lib;
    std::unique_ptr<TransporteHid> t;
    QList<quint16> retirados;
    QList<QPair<quint32, QByteArray>> recebidos;
};

TEST(TransporteHidApi, AbreSoOsColetoresDoFabricante)
{
    struct Caso {
        const char* nome;
        QList<DispositivoHid> dispositivos;
        QByteArray aberto;
        quint16 produto;
    };
    // The last case lists the HidProdutoColetor2 device first yet expects "c", so the choice must
    // follow the product and not the list order.
    const Caso casos[] = {
        {"outro fabricante", {{"a", 0x1234, 0xF1A7}}, "", 0},
        {"outro produto", {{"a", HidVendor, 0x0001}}, "", 0},
        {"ZR310", {{"a", 0x1234, 0xF1A7}, {"b", HidVendor, HidProdutoColetor2}}, "b", HidProdutoColetor2},
        {"ZR31x antes do ZR310", {{"b", HidVendor, HidProdutoColetor2}, {"c", HidVendor, HidProdutoColetor}}, "c",
         HidProdutoColetor},
    };
    for (const Caso& c : casos) {
        Transporte x;
        x.lib->dispositivos = c.dispositivos;
        EXPECT_EQ(x.t->abre(), c.produto != 0) << c.nome;
        EXPECT_EQ(x.t->produto(), c.produto) << c.nome;
        // Comparing the whole list also fails if a rejected device was opened along the way.
        EXPECT_EQ(x.lib->abertos, c.aberto.isEmpty() ? QList<QByteArray>{} : QList<QByteArray>{c.aberto}) << c.nome;
    }
}

TEST(TransporteHidApi, LeituraQueFalhaFechaEAvisa)
{
    Transporte x;
    x.lib->dispositivos = {{"c", HidVendor, HidProdutoColetor}};
    ASSERT_TRUE(x.t->abre());
    EXPECT_TRUE(x.t->conectado());
    x.lib->chega("Ini_Rotas\r");
    // The report arrives asynchronously, so the test waits for the callback before looking at it.
    ASSERT_TRUE(ate([&] { return !x.recebidos.isEmpty(); }));
    EXPECT_EQ(x.recebidos.first().first, (quint32(HidVendor) << 16) | HidProdutoColetor);
    EXPECT_EQ(x.recebidos.first().second, "Ini_Rotas\r");

    x.lib->retira();
    EXPECT_FALSE(x.t->conectado());
    ASSERT_TRUE(ate([&] { return !x.retirados.isEmpty(); }));
    EXPECT_EQ(x.retirados, QList<quint16>{HidProdutoColetor});
    EXPECT_FALSE(x.t->presente());
    EXPECT_EQ(x.lib->fechados, 1);
    EXPECT_FALSE(x.t->escreve(QByteArray(HidTamanhoRelatorio, '\0')));

    // Plugged in again: opened again.
    x.lib->erroLeitura = false;
    x.lib->dispositivos = {{"c2", HidVendor, HidProdutoColetor}};
    EXPECT_TRUE(x.t->abre());
}

TEST(TransporteHidApi, EscritaQueFalhaFechaEAvisa)
{
    Transporte x;
    x.lib->dispositivos = {{"c", HidVendor, HidProdutoColetor2}};
    ASSERT_TRUE(x.t->abre());
    EXPECT_TRUE(x.t->escreve(QByteArray(HidTamanhoRelatorio, '\0')));
    x.lib->erroEscrita = true;
    EXPECT_FALSE(x.t->escreve(QByteArray(HidTamanhoRelatorio, '\0')));
    EXPECT_FALSE(x.t->presente());
    EXPECT_EQ(x.lib->fechados, 1);
    // Checked without a wait: the disconnect callback must already have run when the failed
    // escreve() returns.
    EXPECT_EQ(x.retirados, QList<quint16>{HidProdutoColetor2});
}

} // namespace
} // namespace koru
