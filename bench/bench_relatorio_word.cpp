// The word-processor report: the 50th "Enviar dados" with all four pictures (a camera photo of
// 1280x960 and the spectrum, waveform and trend charts of a 3200-line measurement), the
// document then holding 200 pictures, written again on a memory-backed file system. Target,
// one core: under 300 ms. The time is the 50th send's alone; the line shows its thread's CPU
// time beside the target.
#include "Alvo.h"
#include "BenchQt.h"
#include "ConfigBench.h"

#include "files/ui/FrmWord.h"
#include "files/ui/IPrincipalWord.h"
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "platform/ui/ChartWidget.h"
#include "support/Docx.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <cmath>

using namespace koru;

namespace {

// Stands in for the main window: it owns the frame and the three charts, and hands the report
// window plain pointers to them, so it must outlive any TFrmWord built on it.
struct Principal final : IPrincipalWord {
    TPrincipalDados principal;
    TCanalDados canal;
    // Takes the addresses of canal and principal, so both are declared above it: members are built
    // in declaration order and destroyed in reverse.
    TFrameSinal frame{&canal, &principal};
    ChartWidget espectro, tempo, tendencia;
    QString docs, fotos;

    Principal()
    {
        std::vector<float> linhas(3200), sinal(8192), historico(1000);
        // A floor of 0.05 with a narrow peak at index 290 and a ripple repeating every 17 lines;
        // at the peak, 290 % 17 = 1 gives 0.05 + 2 + 0.01 = 2.06.
        for (size_t i = 0; i < linhas.size(); ++i)
            linhas[i] = 0.05f + 2.0f * std::exp(-std::pow((float(i) - 290.0f) / 3.0f, 2.0f)) + 0.01f * float(i % 17);
        for (size_t i = 0; i < sinal.size(); ++i)
            sinal[i] = std::sin(0.07f * float(i)) + 0.3f * std::sin(0.9f * float(i));
        for (size_t i = 0; i < historico.size(); ++i)
            historico[i] = 2.0f + 0.001f * float(i) + 0.2f * std::sin(0.05f * float(i));
        espectro.model().addSeries(std::move(linhas), 0, 0.3125);
        tempo.model().addSeries(std::move(sinal), 0, 0.2);
        tendencia.model().addSeries(std::move(historico), 44000, 1);
        // No layout holds these charts, so their size is set by hand.
        for (ChartWidget* c : {&espectro, &tempo, &tendencia})
            c->resize(900, 420);
        frame.AlarmeFrame = 2;
    }
    QString DirIniDocs() const override { return docs; }
    void SetDirIniDocs(const QString& p) override { docs = p; }
    QString DirIniFotos() const override { return fotos; }
    void SetDirIniFotos(const QString& p) override { fotos = p; }
    AbaWord AbaAtiva() const override { return {&frame, &espectro, &tempo, &tendencia}; }
    void SeguraExternos(bool) override {}
    void SoltaBotaoWord() override {}
};

void BM_EnviarDados50(benchmark::State& state)
{
    const auto dir = teste::pastaNaMemoria();
    const QString modelo = dir->path() + QStringLiteral("/Modelo.docx");
    teste::criaModeloDocx(modelo, {QStringLiteral("Relatório de Vibração")});
    const QString foto = dir->path() + QStringLiteral("/maquina.jpg");
    {
        QImage img(1280, 960, QImage::Format_RGB32);
        QPainter p(&img);
        // 120 stripes of 8 rows cover all 960, which matters because a new QImage starts with
        // uninitialised pixels.
        for (int y = 0; y < img.height(); y += 8)
            p.fillRect(0, y, img.width(), 8, QColor::fromHsv(y % 360, 120, 200));
        p.end();
        img.save(foto, "JPEG", 85);
    }
    double cpu = 0;
    int desenhos = 0;
    for (auto _ : state) {
        Principal principal;
        TFrmWord w(principal);
        // Both callbacks answer with a fixed path, and their captured strings are declared outside
        // the loop, so they outlive the window.
        w.dialogoModelo = [&](const QString&) { return modelo; };
        w.dialogoFoto = [&](const QString&) { return foto; };
        // Static, so the count runs on across iterations: successive calls of the clock give
        // 09:00:00, 09:00:01 and so on, never the same second twice.
        static int aberturas = 0;
        w.relogio = [] { return QDateTime(QDate(2024, 3, 10), QTime(9, 0)).addSecs(aberturas++); };
        w.MostraPonto(QStringLiteral("M1"), QStringLiteral("P1"), QStringLiteral("V 1kHz 4k"));
        for (QCheckBox* c : w.Incluir)
            c->setChecked(true);
        w.BtnRelatorio->click();
        // These 49 sends stay outside both clocks; they only grow the document that the measured
        // send has to write again.
        for (int i = 0; i < 49; ++i)
            w.BtnEnviaRelatorio->click();
        QElapsedTimer relogio;
        relogio.start();
        const double t0 = bench::cpuMs();
        w.BtnEnviaRelatorio->click();
        cpu += bench::cpuMs() - t0;
        // The library gets wall time in seconds, while the target is judged on the CPU time summed
        // in cpu.
        state.SetIterationTime(double(relogio.nsecsElapsed()) * 1e-9);
        // Read back after both clocks are taken, so parsing the document is not measured.
        desenhos = teste::leDocx(w.Relatorio().caminho()).desenhos;
    }
    // 50 sends of 4 pictures make 200; only the last iteration's count is checked.
    if (desenhos != 200)
        state.SkipWithError("the document does not hold 200 pictures");
    const double ms = cpu / double(state.iterations());
    state.counters["cpu_ms"] = ms;
    bench::rotulaAlvo(state, ms, 300);
}

} // namespace

// UseManualTime makes the reported time the one set in the loop, leaving out the window's set-up
// and the 49 earlier sends.
BENCHMARK(BM_EnviarDados50)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

KORU_BENCHMARK_MAIN_QT();
