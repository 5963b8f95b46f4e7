// An acquisition of two averages through the link and the fake collector on a pseudo-terminal,
// handed to a signal frame as the acquisition does: a second sample line that is missing or
// short fails the average at the link and is refused by the frame, which stays exactly as after
// the first average, so that the same average can be asked again.
#include "device/LinkFixture.h"
#include "frame/FakesFrame.h"

#include "platform/IniFile.h"

using namespace koru;
using namespace koru::teste;

namespace {

// What the frame holds after an average: every field the next average would change.
struct Estado {
    int contaMedia;
    std::vector<float> soma, media, sinal, espectro, adquirido;
    std::vector<int> k0;
    std::array<float, NumeroBandas> bandas;
    size_t series;
    bool fim, lido;

    explicit Estado(const TFrameSinal& f, const GraficosGravados& g)
        : contaMedia(f.ContaMedia), soma(f.MediaSpec.Soma), media(f.MediaSpec.AmpF), sinal(f.Dados.Sinal),
          espectro(f.Dados.AmpF), adquirido(f.Adquirido.Sinal), k0(f.Tabela_K0), bandas(f.Dados.Bandas),
          series(g.series.size()), fim(f.FimThreadGrafico), lido(f.Sinal_Lido)
    {
    }
    bool operator==(const Estado&) const = default;
};

class MediaIncompleta : public LinkSerial {
protected:
    void SetUp() override
    {
        LinkSerial::SetUp();
        if (IsSkipped())
            return;
        abre();
        // One ask per average: the frame sees the failed one.
        link.TentativasMedia = 1;

        // Acceleration, "1kHz", "2k", two averages: the 500-count cosine at line 100.
        t.canal.sensiTexto = QStringLiteral("100");
        t.canal.acelerometro = true;
        t.canal.ganho = 0;
        t.configura(38, 4, 0, 2);
        t.frame->StrDados.assign(2, QByteArray());
    }

    // One average: the command through the link, its line handed to the frame.
    bool media()
    {
        const bool lida = link.Adquire_Media(QStringLiteral("014000"));
        TFrameSinal& f = *t.frame;
        f.StrDados[size_t(f.ContaMedia - 1)] = paraWindows1252(link.StrDadosMain);
        const bool processada = f.GeraGrafico();
        EXPECT_EQ(processada, lida);
        return lida;
    }

    FrameTeste t;
};

TEST_F(MediaIncompleta, OnlyAWholeSecondLineIsProcessed)
{
    const QByteArray linha = linhaColetor(cosseno(1024, 500, 100));
    struct Caso {
        const char* nome;
        QByteArray segunda;
        QString status;
    };
    const Caso casos[] = {
        {"complete", linha, {}},
        {"empty", QByteArray(), "Média incompleta: 0 de 1024 amostras"},
        {"half", linha.left(linha.size() / 2), "Média incompleta: 512 de 1024 amostras"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        t.configura(38, 4, 0, 2);
        t.frame->StrDados.assign(2, QByteArray());
        host.comando.clear();
        fake.coletor.opcoes.amostrasProgramadas = {linha, c.segunda};
        ASSERT_TRUE(media());
        const Estado depoisDaPrimeira(*t.frame, t.graficos);

        if (c.status.isEmpty()) {
            ASSERT_TRUE(media());
            EXPECT_TRUE(t.frame->Sinal_Lido);
            EXPECT_NEAR(t.frame->Dados.Bandas[0], 69.68, 0.05);
            EXPECT_NEAR(t.frame->MediaSpec.AmpF[100], 98.3, 0.15);
            EXPECT_EQ(t.canal.status, QStringLiteral("Médias:2/2"));
            continue;
        }
        EXPECT_FALSE(media());
        EXPECT_EQ(host.comando, c.status);
        EXPECT_EQ(t.canal.status, c.status);
        EXPECT_TRUE(Estado(*t.frame, t.graficos) == depoisDaPrimeira);

        // The same average asked again completes the measurement as if nothing had failed.
        fake.coletor.opcoes.amostrasProgramadas = {linha};
        ASSERT_TRUE(media());
        EXPECT_NEAR(t.frame->Dados.Bandas[0], 69.68, 0.05);
        EXPECT_NEAR(t.frame->MediaSpec.AmpF[100], 98.3, 0.15);
    }
}

} // namespace
