// The trend chart of a long history: a 10,000-row trend redrawn (the band's checked rows, its
// levels and 30 machine-record marks) and painted into a 1920 x 1080 picture; a 50,000-step
// extrapolation over a 1,000-row trend, with its paint. Both run on the main thread alone.
#include "BenchQt.h"
#include "core/Geral.h"
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "frame/IRotas.h"
#include "frame/ui/GraficosChart.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "platform/ui/ChartRenderer.h"
#include "platform/ui/ChartWidget.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace koru;

namespace {

const QSize kTamanho(1920, 1080);

// A frame whose trend chart is a chart widget of 1920 x 1080, its trend read from a document of
// n rows six hours apart, band 0 active with two levels, 30 events in the machine record.
struct Bancada {
    QTemporaryDir dir;
    TCanalDados canal;
    TPrincipalDados principal;
    TCadastroDados cadastro;
    ChartWidget grafico;
    TGraficosChart graficos{&principal.prefs};
    std::unique_ptr<TFrameSinal> frame;

    explicit Bancada(int linhas, double inclinacao = 0.0005)
    {
        principal.diretorioBase = dir.path() + QStringLiteral("/Dados/");
        principal.diretorioDados = dir.path() + QStringLiteral("/Dados/Bomba");
        principal.cadastro = &cadastro;
        grafico.resize(kTamanho);
        graficos.setChart(TGrafico::Tendencia, &grafico);
        frame = std::make_unique<TFrameSinal>(&canal, &principal, nullptr, &graficos);
        frame->FrameCreate();
        frame->SetNorma();
        frame->MontaNome();
        frame->Alarme.Ativo[0] = true;
        frame->Alarme.Nivel1[0] = 4;
        frame->Alarme.Nivel2[0] = 6;
        frame->SetAlarme();
        Json dados = Json::array(), bode = Json::array();
        for (int i = 0; i < linhas; ++i) {
            const Json data = jsonTexto(FloatToStr(44000.0 + i * 0.25));
            Json l = Json::array({data, true, "1500,00", "40,00"});
            l.push_back(jsonTexto(FormataValor(float(1.0 + inclinacao * i + 0.3 * std::sin(i * 0.05)))));
            for (int j = 1; j < 15; ++j)
                l.push_back(jsonTexto(FormataValor(0.5f + 0.1f * float(j))));
            dados.push_back(std::move(l));
            bode.push_back(Json::array({data, "1500,00", "0,10", "0,20", "0,30", "0,40", "0,50"}));
        }
        JsonDoc doc;
        doc.put(QStringLiteral("Data"), std::move(dados));
        doc.put(QStringLiteral("Bode"), std::move(bode));
        QDir().mkpath(frame->DiretorioDeDados);
        doc.save(frame->NomeHistorico);
        for (int k = 0; k < 30; ++k)
            cadastro.eventos.push_back({44000.0 + (k + 0.5) * linhas * 0.25 / 30, QStringLiteral("Evento ") + QString::number(k)});
        frame->AbreHistorico();
    }
    void pinta()
    {
        QImage img(kTamanho, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&img);
        ChartRenderer::paint(p, grafico.model(), kTamanho);
        benchmark::DoNotOptimize(img.constBits());
    }
};

void BM_TendenciaRedesenhada(benchmark::State& state)
{
    Bancada b(int(state.range(0)));
    for (auto _ : state) {
        b.frame->ComboBoxTendenciaChange();
        b.pinta();
    }
    state.counters["itens"] = double(b.grafico.model().itemCount());
    state.SetLabel(std::to_string(state.range(0)) + " rows, levels, 30 marks, 1920x1080");
}
BENCHMARK(BM_TendenciaRedesenhada)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_Extrapolacao50000Passos(benchmark::State& state)
{
    // A slowly rising trend and a level far above it: the stepping ends at its limit.
    Bancada b(1000, 0.00001);
    TFrameSinal& f = *b.frame;
    f.ScrollBarExtraIni.Position = 1;
    f.ScrollBarExtraFim.Position = f.ScrollBarExtraFim.Max;
    f.SpinEditGrauCurva = 1;
    f.AlvoExtrapolacao = TAlvoExtrapolacao::Nivel;
    f.NumericEditNivelExtrapola = QStringLiteral("1000");
    f.ComboBoxTendenciaChange();
    f.BtnExtrapola = true;
    for (auto _ : state) {
        b.graficos.RemoveClasse(TGrafico::Tendencia, 7);
        f.BtnExtrapolaClick();
        b.pinta();
    }
    for (const ChartItem& i : b.grafico.model().items())
        if (i.classe == 7)
            state.counters["pontos"] = double(i.path.x.size());
    state.SetLabel("50000 steps over 1000 rows, 1920x1080");
}
BENCHMARK(BM_Extrapolacao50000Passos)->Unit(benchmark::kMillisecond);

} // namespace

KORU_BENCHMARK_MAIN_QT();
