// The processing hand-over: each average is processed once, in order, on the main thread.
#include "FakesFrame.h"

#include "frame/ThreadGrafico.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

class CanalRegistro : public TCanalDados {
public:
    QStringList estados;
    QList<Qt::HANDLE> threads;
    void SetStatusPaneStatus(const QString& t) override
    {
        estados << t;
        threads << QThread::currentThreadId();
    }
};

// A velocity frame of 1024 samples ("2k" lines) and the acquisitions it starts.
struct Leitura {
    CanalRegistro canal;
    TPrincipalDados principal;
    TFrameSinal f{&canal, &principal};

    Leitura()
    {
        f.FrameCreate();
        f.BtnNormaImagem = 38;
        f.ComboBoxLinhas = 0;
    }
    void inicia(int medias, std::vector<QByteArray> linhas)
    {
        f.SpinEditMedia = medias;
        f.Inicia_Leitura();
        f.StrDados = std::move(linhas);
    }
    // Lets the main thread run until the last average is processed.
    bool esperaFim()
    {
        QElapsedTimer relogio;
        relogio.start();
        while (!f.FimThreadGrafico && relogio.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return f.FimThreadGrafico;
    }
};

} // namespace

TEST(ThreadGrafico, CadaMediaUmaVezEmOrdem)
{
    Leitura l;
    TFrameSinal& f = l.f;
    l.inicia(3, {linhaColetor(cosseno(1024, 100, 50)), linhaColetor(cosseno(1024, 200, 50)),
                 linhaColetor(cosseno(1024, 300, 50))});
    for (int k = 0; k < 3; ++k) {
        // As the acquisition does: a new worker per average, the previous one freed first.
        f.InitThreadGrafico(uint8_t(k));
        EXPECT_FALSE(f.FimThreadGrafico);
    }
    ASSERT_TRUE(l.esperaFim());
    const CanalRegistro& canal = l.canal;
    EXPECT_EQ(canal.estados, (QStringList{"Médias:1/3", "Médias:2/3", "Médias:3/3"}));
    for (Qt::HANDLE h : canal.threads)
        EXPECT_EQ(h, QCoreApplication::instance()->thread()->currentThreadId());
    EXPECT_EQ(f.ContaMedia, 4);
    EXPECT_NEAR(f.MediaSpec.AmpF[50], 200 * 9.82 / 50 * 1024.0 / 1023, 0.5);
}

// Freeing the frame with a worker still waiting hands its average over first.
TEST(ThreadGrafico, LiberarProcessaAPendente)
{
    CanalRegistro canal;
    TPrincipalDados principal;
    auto f = std::make_unique<TFrameSinal>(&canal, &principal);
    f->FrameCreate();
    f->ComboBoxLinhas = 0;
    f->SpinEditMedia = 1;
    f->Inicia_Leitura();
    f->StrDados = {linhaColetor(cosseno(1024, 100, 50))};
    f->InitThreadGrafico(0);
    f->ThreadGrafico.reset();
    EXPECT_TRUE(f->FimThreadGrafico);
    EXPECT_EQ(canal.estados.size(), 1);
}

// An average of a stopped acquisition still waiting for its processing does not count as an
// average of the next acquisition.
TEST(ThreadGrafico, PendenteNaoEntraNaLeituraSeguinte)
{
    Leitura l;
    TFrameSinal& f = l.f;
    l.inicia(3, {linhaColetor(cosseno(1024, 300, 50)), QByteArray(), QByteArray()});
    f.InitThreadGrafico(0);

    // The next acquisition: one average of another signal.
    l.inicia(1, {linhaColetor(cosseno(1024, 100, 80))});
    f.InitThreadGrafico(0);
    ASSERT_TRUE(l.esperaFim());
    EXPECT_EQ(l.canal.estados.last(), QStringLiteral("Médias:1/1"));
    EXPECT_EQ(f.ContaMedia, 2);
    EXPECT_NEAR(f.MediaSpec.AmpF[80], 100 * 9.82 / 50 * 1024.0 / 1023, 0.5);
    EXPECT_LT(f.MediaSpec.AmpF[50], 0.5f);
}

// The worker's average index is checked when it runs: a worker whose average is not the one the
// frame expects (a later one after a refused line, or one already processed) processes nothing.
TEST(ThreadGrafico, SoAMediaEsperadaEProcessada)
{
    Leitura l;
    TFrameSinal& f = l.f;
    const QByteArray linha = linhaColetor(cosseno(1024, 100, 50));
    l.inicia(2, {linha.left(100), linha});
    // The first line was short: the frame still expects average 0, so average 1's worker waits.
    f.InitThreadGrafico(0);
    f.InitThreadGrafico(1);
    f.ThreadGrafico.reset();
    EXPECT_EQ(f.ContaMedia, 1);
    EXPECT_EQ(l.canal.estados, (QStringList{"Média incompleta: 50 de 1024 amostras"}));

    f.StrDados[0] = linha;
    EXPECT_FALSE(f.GeraGraficoDaMedia(1));
    EXPECT_TRUE(f.GeraGraficoDaMedia(0));
    EXPECT_FALSE(f.GeraGraficoDaMedia(0));
    EXPECT_TRUE(f.GeraGraficoDaMedia(1));
    EXPECT_TRUE(f.FimThreadGrafico);
    EXPECT_EQ(f.ContaMedia, 3);
    // Past the last average nothing runs again.
    EXPECT_FALSE(f.GeraGraficoDaMedia(2));
    EXPECT_EQ(l.canal.estados.size(), 3);
}
