#pragma once
// Test helpers of the signal frame: a chart recorder, sample-line and signal builders, and a
// frame set up with plain channel and main-window fakes.
#include "frame/FrameSinal.h"
#include "frame/IArquivos.h"
#include "frame/ICanal.h"
#include "frame/IGraficoFrame.h"
#include "frame/IPrincipal.h"

#include <QByteArray>
#include <QStringList>

#include <cmath>
#include <memory>
#include <vector>

namespace koru::teste {

// Records what the frame draws.
class GraficosGravados : public IGraficoFrame {
public:
    struct Serie {
        TGrafico grafico;
        int classe;
        double x0, dx;
        std::vector<float> y;
    };
    struct Marca {
        TGrafico grafico;
        int classe;
        double x, y;
        int codigo;
    };
    std::vector<Serie> series;
    std::vector<Marca> marcas;
    QStringList textos;
    int limpezas = 0;
    int mostras = 0;

    void Limpa(TGrafico) override { ++limpezas; }
    void Serie(TGrafico g, int c, double x0, double dx, const float* y, int n) override
    {
        series.push_back({g, c, x0, dx, std::vector<float>(y, y + n)});
    }
    void Marcador(TGrafico g, int c, double x, double y, int codigo) override { marcas.push_back({g, c, x, y, codigo}); }
    void Texto(TGrafico, double, double, const QString& t, int) override { textos << t; }
    void Mostra(TGrafico) override { ++mostras; }
    const struct Serie* ultima(TGrafico g) const
    {
        for (auto it = series.rbegin(); it != series.rend(); ++it)
            if (it->grafico == g)
                return &*it;
        return nullptr;
    }
};

// One sample of the collector's line: two characters of (c1-48)*64 + (c2-48) - 2047.
inline QByteArray amostraColetor(int contagem)
{
    const int c = contagem + 2047;
    QByteArray b;
    b += char(48 + c / 64);
    b += char(48 + c % 64);
    return b;
}

// A sample line from counts, with K0K0 marks before the given sample indexes.
inline QByteArray linhaColetor(const std::vector<float>& contagens, const std::vector<int>& pulsos = {})
{
    QByteArray l;
    size_t p = 0;
    for (int j = 0; j < int(contagens.size()); ++j) {
        while (p < pulsos.size() && pulsos[p] == j) {
            l += "K0K0";
            ++p;
        }
        l += amostraColetor(int(std::nearbyint(contagens[size_t(j)])));
    }
    return l;
}

inline std::vector<float> cosseno(int np, double amplitude, double linha, double fase = 0.0)
{
    // A cosine at `linha` lines of the per-average spectrum (spacing fs / 2.5 / NP).
    std::vector<float> x(static_cast<size_t>(np));
    for (int n = 0; n < np; ++n)
        x[size_t(n)] = float(amplitude * std::cos(2 * M_PI * linha * n / (2.5 * np) + fase));
    return x;
}

// A frame with plain fakes around it (the frame and chart types can be the widget side's).
template <class Frame = TFrameSinal, class Graficos = GraficosGravados>
struct FrameTesteDe {
    TCanalDados canal;
    TPrincipalDados principal;
    TArquivosDados arquivos;
    Graficos graficos;
    std::unique_ptr<Frame> frame;

    FrameTesteDe()
    {
        frame = std::make_unique<Frame>(&canal, &principal, &arquivos, &graficos);
        frame->FrameCreate();
    }

    // Kind (37..40 image), frequency index, lines index and averages.
    void configura(int imagem, int filtro, int linhas, int medias)
    {
        principal.mede64k = true;
        frame->FrameCreate();
        frame->BtnNormaImagem = imagem;
        frame->ComboBoxFiltro = filtro;
        frame->ComboBoxLinhas = linhas;
        frame->SpinEditMedia = medias;
        frame->Inicia_Leitura();
    }

    // Runs every average of an acquisition with the given sample lines.
    void adquire(const std::vector<QByteArray>& linhas)
    {
        frame->StrDados = linhas;
        for (size_t k = 0; k < linhas.size(); ++k)
            frame->GeraGrafico();
    }
};
using FrameTeste = FrameTesteDe<>;

} // namespace koru::teste
