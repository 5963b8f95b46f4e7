// The gate for outside requests: what closes it, the order of the waiting requests, and that
// none runs inside a nested event loop or inside another request.
#include "shell/PortaoExterno.h"
#include "support/Aguarda.h"

#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST(PortaoExterno, EsperaEmOrdemAteAbrir)
{
    PortaoExterno portao;
    QStringList feitos;
    bool ocupado = false;
    portao.FechadoPor = [&] { return ocupado; };

    portao.Entrega([&] { feitos << "livre"; });
    EXPECT_EQ(feitos, QStringList{"livre"});  // open: at once

    // A hold and the outside condition each keep it closed; the requests keep their order.
    {
        const PortaoExterno::Fecho fecho(portao);
        const PortaoExterno::Fecho outro(portao);
        portao.Entrega([&] { feitos << "a"; });
        portao.Entrega([&] { feitos << "b"; });
        EXPECT_FALSE(portao.Aberto());
    }
    ocupado = true;
    ate([] { return false; }, 300);
    EXPECT_EQ(feitos, QStringList{"livre"});
    EXPECT_EQ(portao.Pendentes(), 2);

    // Open again (no notice from the condition): the waiting requests run in order.
    ocupado = false;
    EXPECT_TRUE(ate([&] { return portao.Pendentes() == 0; }));
    EXPECT_EQ(feitos, (QStringList{"livre", "a", "b"}));

    // A request handed over while another runs waits for it to end.
    portao.Entrega([&] {
        portao.Entrega([&] { feitos << "dentro"; });
        feitos << "fora";
    });
    EXPECT_TRUE(ate([&] { return portao.Pendentes() == 0; }));
    EXPECT_EQ(feitos.mid(3), (QStringList{"fora", "dentro"}));

    // Forgotten requests never run.
    {
        const PortaoExterno::Fecho fecho(portao);
        portao.Entrega([&] { feitos << "esquecido"; });
        portao.Descarta();
    }
    ate([] { return false; }, 200);
    EXPECT_FALSE(feitos.contains("esquecido"));
}

TEST(PortaoExterno, FechadoEmLacoAninhado)
{
    // The program's main loop is level 1; a box or a dialog opens a nested one.
    PortaoExterno portao;
    portao.NivelMaximo = 1;
    QStringList feitos;
    QEventLoop principal;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(portao.Aberto());
        QEventLoop caixa;
        QTimer::singleShot(0, [&] {
            EXPECT_FALSE(portao.Aberto());
            portao.Entrega([&] { feitos << "pedido"; });
        });
        QTimer::singleShot(300, &caixa, &QEventLoop::quit);
        caixa.exec();
        feitos << "caixa fechada";
    });
    QTimer::singleShot(2000, &principal, &QEventLoop::quit);
    QTimer::singleShot(10, [&] {
        // Quits once the request ran, from the main loop.
        auto* t = new QTimer(&principal);
        QObject::connect(t, &QTimer::timeout, [&] {
            if (!portao.Pendentes() && feitos.size() == 2)
                principal.quit();
        });
        t->start(20);
    });
    principal.exec();
    EXPECT_EQ(feitos, (QStringList{"caixa fechada", "pedido"}));
}
