// Collector readings: the conversion of one point whose velocity tab (2 kHz, 8k lines: 4096
// samples a block) has a waveform of eight blocks, into a fresh trend document, measurement and
// trend files written. Files in a memory-backed folder; thread CPU time.
//
// Target, one core: under 20 ms.
#include "Alvo.h"
#include "BenchQt.h"
#include "ConfigBench.h"

#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "routes/ConversaoColetor.h"
#include "routes/EstruturaColetor.h"

#include <QDir>
#include <QFile>

#include <cmath>

using namespace koru;

namespace {

QByteArray formaDeOnda()
{
    QByteArray b;
    for (int bloco = 0; bloco < 8; ++bloco)
        for (int j = 0; j < 4096; j += 29) {
            for (int i = j; i < std::min(4096, j + 29); ++i) {
                const int v = 2048 + int(std::lround(900 * std::sin(2 * M_PI * i / 64.0) + 300 * std::sin(2 * M_PI * i / 9.7)));
                b += char(48 + v / 64);
                b += char(48 + v % 64);
            }
            b += "\r\n";
        }
    return b;
}

void BM_FilesToHstUmPonto(benchmark::State& state)
{
    FormatSettingsScope fmt(QLatin1Char(','));
    auto dir = teste::pastaNaMemoria();
    const QString base = dir->filePath(QStringLiteral("Dados"));
    const QString temp = dir->filePath(QStringLiteral("Temp"));
    QDir().mkpath(base + QStringLiteral("/Planta/Setor/Bomba"));
    QDir().mkpath(temp);
    Json aba = Json{{"Norma", 2}, {"FreqMax", 5}, {"NroPontos", 2}, {"Medias", 8}};
    Json niveis = Json::array();
    for (int i = 0; i < 15; ++i)
        niveis.push_back("4,50");
    aba["Bandas"] = Json{{"Nivel1", niveis}, {"Nivel2", niveis}};
    JsonDoc(Json{{"Canais", Json::array({Json{{"Nome", "Canal 1"}, {"Abas", Json::array({aba})}}})}})
        .save(base + QStringLiteral("/Planta/Setor/Bomba/Ponto A.CFG9"));
    MontaEstruturaColetor({{QStringLiteral("Planta\\Setor\\Bomba\\Ponto A"), false, 0, 0, {}}}, base, temp);
    const auto grava = [&](const char* nome, const QByteArray& b) {
        QFile f(QDir(temp).filePath(QLatin1String(nome)));
        if (!f.open(QIODevice::WriteOnly) || f.write(b) != b.size())
            state.SkipWithError("fixture not written");
    };
    grava("0101.H01", "07/03/2024 09:05:03,2.35,1.20,3.50,31.5,1780\r\n");
    grava("0101.V01", formaDeOnda());
    const QString pastaAba = base + QStringLiteral("/Planta/Setor/Bomba/Canal 1");

    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        QDir(pastaAba).removeRecursively();
        ConversaoColetor c(base);
        const double t0 = bench::cpuMs();
        c.converte(temp);
        total += bench::cpuMs() - t0;
        ++n;
        if (!c.log.isEmpty() || !QFile::exists(pastaAba + QStringLiteral("/V 2kHz 8k/240307_090503.KORU8")))
            state.SkipWithError("the point was not converted");
    }
    bench::rotulaAlvo(state, total / double(n), 20);
}
BENCHMARK(BM_FilesToHstUmPonto)->Unit(benchmark::kMillisecond);

} // namespace

KORU_BENCHMARK_MAIN_QT();
