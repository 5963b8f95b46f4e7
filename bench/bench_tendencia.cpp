// The trend document of a long history: reading a trend of n rows into the frame's tables, and
// appending one measurement to it, on a temporary folder. The append runs after every saved
// measurement: with the document held by the frame since its last save (a save after an
// acquisition), and the first one after the document was read. The read runs when a
// configuration is opened. Each line shows its target beside the time.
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
        const auto v = [](float x) { return jsonTexto(FormataValor(x)); };
        for (int i = 0; i < linhas; ++i) {
            const Json data = jsonTexto(FloatToStr(44000.0 + i * 0.25));
            Json l = Json::array({data, true, v(1500), v(0)});
            for (int j = 0; j < 15; ++j)
                l.push_back(v(0.5f + 0.1f * float(j)));
            dados.push_back(std::move(l));
            bode.push_back(Json::array({data, v(1500), v(0.1f), v(0.2f), v(0.3f), v(0.4f), v(0.5f)}));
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
BENCHMARK(BM_AbreHistorico)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

std::string rotulo(int64_t linhas, const char* alvo)
{
    return std::to_string(linhas) + " rows, target " + alvo;
}

// One append with the document held by the frame: its last save wrote it.
void BM_SalvaLinhaHistorico(benchmark::State& state)
{
    Bancada b(int(state.range(0)));
    b.frame->AbreHistorico();
    double data = 50000.0;
    b.mede(data);
    for (auto _ : state)
        b.mede(data += 0.01);
    const char* alvo = state.range(0) <= 1000 ? "< 2 ms" : state.range(0) <= 10000 ? "< 10 ms" : "< 40 ms";
    state.SetLabel(rotulo(state.range(0), alvo));
}
BENCHMARK(BM_SalvaLinhaHistorico)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The first append after the document was read (reported beside the held one; no target).
void BM_PrimeiraLinhaAposAbrir(benchmark::State& state)
{
    Bancada b(int(state.range(0)));
    double data = 50000.0;
    for (auto _ : state) {
        state.PauseTiming();
        b.restauraDocumento();
        b.frame->AbreHistorico();
        state.ResumeTiming();
        b.mede(data += 0.01);
    }
    state.SetLabel(rotulo(state.range(0), "none (reported)"));
}
BENCHMARK(BM_PrimeiraLinhaAposAbrir)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The document's bytes written from the tables, without the file (part of each append).
void BM_EscreveTendencia(benchmark::State& state)
{
    Bancada b(int(state.range(0)));
    b.frame->AbreHistorico();
    const Json membros = Json::object({{"Data", nullptr}, {"Bode", nullptr}});
    for (auto _ : state)
        benchmark::DoNotOptimize(EscreveTendencia(membros, b.frame->TabTendencia, b.frame->TabBode));
    state.SetLabel(std::to_string(state.range(0)) + " rows");
}
BENCHMARK(BM_EscreveTendencia)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same, the first time after the tables were read (every row formatted).
void BM_EscreveTendenciaAposAbrir(benchmark::State& state)
{
    Bancada b(int(state.range(0)));
    const Json membros = Json::object({{"Data", nullptr}, {"Bode", nullptr}});
    b.frame->AbreHistorico();
    for (auto _ : state) {
        state.PauseTiming();
        // Every row changed back and forth: its bytes are let go.
        TGrade& t = b.frame->TabTendencia;
        TGrade& bode = b.frame->TabBode;
        for (int r = LinhaDadosTendencia; r < t.RowCount() - 1; ++r) {
            const double d = t.Data(r);
            t.SetData(r, d + 1);
            t.SetData(r, d);
            const int rb = r - LinhaDadosTendencia + LinhaDadosBode;
            const double db = bode.Data(rb);
            bode.SetData(rb, db + 1);
            bode.SetData(rb, db);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(EscreveTendencia(membros, b.frame->TabTendencia, b.frame->TabBode));
    }
    state.SetLabel(std::to_string(state.range(0)) + " rows");
}
BENCHMARK(BM_EscreveTendenciaAposAbrir)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
