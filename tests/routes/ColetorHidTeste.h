#pragma once
// The "Coletor" page over the link with a fake route collector on the in-process HID transport;
// the collector's storage and the data folder are temporary folders.
#include "device/LinkColetor.h"
#include "routes/ColetorRotas.h"
#include "routes/ColetorTeste.h"
#include "routes/EstruturaColetor.h"
#include "support/Aguarda.h"
#include "support/FakeCollectorTransportes.h"
#include "support/FakeLinkHost.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

namespace koru::teste {

// The inspection users: names with their PINs in clear, and who is logged in.
struct UsuariosTeste : IUsuariosColetor {
    bool administrador = true;
    QList<std::pair<QString, QString>> linhas;  // name, PIN
    bool Administrador() const override { return administrador; }
    QStringList Nomes() const override
    {
        QStringList r;
        for (const auto& [nome, pin] : linhas)
            r << nome;
        return r;
    }
    bool Confere(int linha, const QString& pin) const override
    {
        return linha >= 0 && linha < linhas.size() && !pin.isEmpty() && linhas[linha].second == pin;
    }
};

class ColetorHid : public ::testing::Test {
protected:
    ColetorHid()
    {
        auto hid = std::make_unique<FakeHidTransport>();
        fakeHid = hid.get();
        link.setTransporteHid(std::move(hid));
        Tempos t;
        t.tick = 20;
        t.pausa = 5;
        t.relatorioHid = 0;
        link.setTempos(t);
        link.setTransferencia(&coletor);
        link.DiretorioTemp = temp.path() + QLatin1Char('/');
        fakeHid->coletor.opcoes.pastaRotas = armazenamento.path();
        coletor.base = dados.base();
        coletor.esperaDriveMs = 30;
        coletor.silencioMs = 400;
        coletor.volumes = [this] { return volumes; };
        QObject::connect(&coletor, &ColetorRotas::mudou, [this] {
            if (estados.isEmpty() || estados.last() != coletor.textoExpRota)
                estados << coletor.textoExpRota;
        });
    }

    FakeCollector& fake() { return fakeHid->coletor; }
    QString guardado(const QString& rel) const { return QDir(armazenamento.path()).filePath(rel); }
    // A route already on the collector.
    void rotaGuardada(int n, const QByteArray& nome)
    {
        EXPECT_TRUE(escreveArquivo(guardado(QStringLiteral("%1.DIR").arg(n)), nome + "\r\n"));
        QDir().mkpath(guardado(QString::number(n)));
    }
    // Routes 1, 2 and 12 on the collector, each with a reading of Ponto A on the 1st, 2nd and
    // 3rd of March 2024.
    void tresRotasComLeituras()
    {
        int dia = 1;
        for (int n : {1, 2, 12}) {
            rotaGuardada(n, "ROTA " + QByteArray::number(n));
            MontaEstruturaColetor(BaseColetor::pontos(), dados.base(), guardado(QString::number(n)));
            EXPECT_TRUE(escreveArquivo(guardado(QStringLiteral("%1/0101.H01").arg(n)),
                                       QStringLiteral("%1/03/2024 09:05:03,2.35,1.20,3.50,31.5,1780\r\n")
                                           .arg(dia++, 2, 10, QLatin1Char('0'))
                                           .toLatin1()));
        }
    }
    // The commands received that begin so.
    QStringList comandos(const QString& inicio) const
    {
        return fakeHid->coletor.comandos.filter(QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(inicio)));
    }

    BaseColetor dados;
    QTemporaryDir armazenamento, temp;
    FakeLinkHost host;
    MensagensGravadas mensagens;
    LinkColetor link{host};
    FakeHidTransport* fakeHid = nullptr;
    ColetorRotas coletor{link};
    QList<VolumeColetor> volumes;
    QStringList estados;
};

} // namespace koru::teste
