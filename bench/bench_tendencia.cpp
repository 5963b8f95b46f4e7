// The trend document of a long history: reading a trend of n rows into the frame's tables, and
// appending one measurement to it (the document read, one row added, the document written), on
// a temporary folder. The append runs after every saved measurement; the read when a
// configuration is opened.
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace koru;

namespace {

struct Bancada {
    QTemporaryDir dir;
    TCanalDados canal;
    TPrincipalDados principal;
    std::unique_ptr<TFrameSinal> frame;
    QByteArray documento;

    explicit Bancada(int linhas)
    {
        principal.diretorioBase = dir.path() + QStringLiteral("/Dados/");
        principal.diretorioDados = dir.path() + QStringLiteral("/Dados/Bomba");
        frame = std::make_unique<TFrameSinal>(&canal, &principal);
        frame->FrameCreate();
        frame->SetNorma();
        frame->MontaNome();
        for (int i = 0; i < 15; ++i) {
            frame->Alarme.Ativo[size_t(i)] = true;
            frame->Alarme.Nivel1[size_t(i)] = 1.0f;
            frame->Alarme.Nivel2[size_t(i)] = 2.0f;
        }
        frame->SetAlarme();
        // The document of n measurements, six hours apart, as the append writes them.
        Json dados = Json::array(), bode = Json::array();
        for (int i = 0; i < linhas; ++i) {
            const Json data = jsonTexto(FloatToStr(44000.0 + i * 0.25));
            Json l = Json::array({data, true, "1500,00", "0,00"});
            for (int j = 0; j < 15; ++j)
                l.push_back(jsonTexto(FormataValor(0.5f + 0.1f * float(j))));
            dados.push_back(std::move(l));
            bode.push_back(Json::array({data, "1500,00", "0,10", "0,20", "0,30", "0,40", "0,50"}));
        }
        JsonDoc doc;
        doc.put(QStringLiteral("Data"), std::move(dados));
        doc.put(QStringLiteral("Bode"), std::move(bode));
        documento = doc.toBytes();
        QDir().mkpath(frame->DiretorioDeDados);
        restauraDocumento();
    }
    void mede(double data)
    {
        frame->Dados.DataHora = data;
        frame->Dados.RPM = 1500;
        for (int j = 0; j < 15; ++j)
            frame->Dados.Bandas[size_t(j)] = 0.5f + 0.1f * float(j);
        frame->SalvaLinhaHistorico();
    }
    void restauraDocumento()
    {
        QFile f(frame->NomeHistorico);
        f.open(QIODevice::WriteOnly);
        f.write(documento);
    }
};

void BM_AbreHistorico(benchmark::State& state)
{
    Bancada b(int(state.range(0)));
    for (auto _ : state) {
        b.frame->AbreHistorico();
        benchmark::DoNotOptimize(b.frame->TabTendencia.RowCount());
    }
    state.SetLabel(std::to_string(state.range(0)) + " rows");
}
BENCHMARK(BM_AbreHistorico)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SalvaLinhaHistorico(benchmark::State& state)
{
    Bancada b(int(state.range(0)));
    b.frame->AbreHistorico();
    for (auto _ : state) {
        state.PauseTiming();
        b.restauraDocumento();
        b.frame->AbreHistorico();
        state.ResumeTiming();
        b.mede(50000.0);
    }
    state.SetLabel(std::to_string(state.range(0)) + " rows");
}
BENCHMARK(BM_SalvaLinhaHistorico)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
