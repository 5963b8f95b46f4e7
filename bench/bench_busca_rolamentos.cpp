// A search of the bearing database: a generated file of 50,000 lines (40 makers, models like
// the catalogues' with shields, seals and clearance suffixes), read again for every search as
// the search panel does, alone and with the panel's grid filled. Target: under 50 ms on one core.
#include "BenchQt.h"
#include "channel/BaseRolamentos.h"
#include "channel/ui/PainelBuscaRol.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace koru;

namespace {

constexpr int Linhas = 50000;

QString GeraBase(const QTemporaryDir& dir)
{
    static const char* const sufixos[] = {"", "-2Z", " 2RS", "/C3", "-2Z/C3", " ZZ", "-RS1", "N", "-2RSH", "/2Z"};
    static const char* const series[] = {"60", "62", "63", "64", "160", "618", "619", "NU2", "NJ3", "222", "223", "7"};
    QByteArray dados;
    dados.reserve(Linhas * 48);
    for (int i = 0; i < Linhas; ++i) {
        const QByteArray marca = QByteArray(1, char('A' + i % 26)) + char('A' + (i / 26) % 20) + char('A' + i % 7);
        const QByteArray modelo = QByteArray(series[i % 12]) + QByteArray::number((i / 12) % 40).rightJustified(2, '0')
                                  + sufixos[(i / 7) % 10];
        dados += marca + '\t' + modelo + '\t' + QByteArray::number(7 + i % 12);
        for (int c = 0; c < 4; ++c)
            dados += '\t' + CodificaRol(uint16_t(300 + (i * 37 + c * 1000) % 9000)).toLatin1();
        dados += "\r\n";
    }
    const QString caminho = dir.filePath(QLatin1String(NomeBaseRolamentos));
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size())
        return {};
    return caminho;
}

void BM_BuscaRol(benchmark::State& state, const char* texto, const char* marca)
{
    QTemporaryDir dir;
    const TBaseRolamentos base(GeraBase(dir));
    size_t achados = 0;
    for (auto _ : state) {
        const auto linhas = base.Busca(QString::fromLatin1(texto), QString::fromLatin1(marca));
        achados = linhas.size();
        benchmark::DoNotOptimize(achados);
    }
    state.counters["achados"] = double(achados);
}

void BM_CarregaMarcas(benchmark::State& state)
{
    QTemporaryDir dir;
    TBaseRolamentos base(GeraBase(dir));
    for (auto _ : state) {
        base.CarregaMarcas();
        benchmark::DoNotOptimize(base.Marcas().size());
    }
}

// The search panel's search: the file read and searched, the grid filled and its columns sized.
void BM_PainelBuscaRol(benchmark::State& state, const char* texto)
{
    QTemporaryDir dir;
    TPainelBuscaRol painel(GeraBase(dir));
    painel.CarregaMarcasRol();
    painel.btnEditBuscaRol->setText(QString::fromLatin1(texto));
    for (auto _ : state)
        painel.BuscaRol();
}

} // namespace

BENCHMARK_CAPTURE(BM_PainelBuscaRol, modelo_6205_2z, "6205-2z")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PainelBuscaRol, serie_62, "62")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuscaRol, modelo_6205_2z, "6205-2z", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuscaRol, serie_62, "62", "")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BuscaRol, marca_filtrada, "6205", "JCF")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CarregaMarcas)->Unit(benchmark::kMillisecond);

KORU_BENCHMARK_MAIN_QT();
