#pragma once
// A chart recorder that also keeps ranges, labels, captions and the logarithmic switch, and a
// frame with the chart side around plain fakes.
#include "frame/FakesFrame.h"
#include "frame/ui/FrameGraficos.h"

#include <map>
#include <memory>

namespace koru::teste {

class GraficosCompletos : public GraficosGravados {
public:
    struct Estado {
        TFaixa faixa;
        bool log = false;
        int casas = -1;
        std::map<int, TRotulo> rotulos;
        QString legenda, tituloX, tituloY;
        std::vector<int> voltas;
        std::vector<int> removidas;
        int classesPolar = 0;
    };
    std::map<TGrafico, Estado> estado;
    struct XY {
        TGrafico grafico;
        TCorGrafico cor;
        std::vector<float> x, y;
    };
    std::vector<XY> xys;
    TCorGrafico corAtual = TCorGrafico::Texto;

    void Limpa(TGrafico g) override
    {
        GraficosGravados::Limpa(g);
        if (g == TGrafico::Polar)
            xys.clear();
    }
    void CorDados(TGrafico, TCorGrafico c) override { corAtual = c; }
    void RemoveClasse(TGrafico g, int c) override { estado[g].removidas.push_back(c); }
    void SerieXY(TGrafico g, int, const float* x, const float* y, int n) override
    {
        xys.push_back({g, corAtual, std::vector<float>(x, x + n), std::vector<float>(y, y + n)});
    }
    void FaixaX(TGrafico g, double lo, double hi) override
    {
        estado[g].faixa.XMin = lo;
        estado[g].faixa.XMax = hi;
    }
    void FaixaY(TGrafico g, double lo, double hi) override
    {
        estado[g].faixa.YMin = lo;
        estado[g].faixa.YMax = hi;
    }
    TFaixa Faixa(TGrafico g) const override
    {
        auto it = estado.find(g);
        return it == estado.end() ? TFaixa{} : it->second.faixa;
    }
    void EscalaLog(TGrafico g, bool l) override { estado[g].log = l; }
    void CasasY(TGrafico g, int c) override { estado[g].casas = c; }
    void Rotulo(TGrafico g, int slot, const TRotulo& r) override { estado[g].rotulos[slot] = r; }
    void DesligaRotulos(TGrafico g, int de, int ate) override
    {
        for (auto& [slot, r] : estado[g].rotulos)
            if (slot >= de && slot <= ate)
                r.Estilo = TEstiloRotulo::Desligado;
    }
    void Titulos(TGrafico g, const QString& x, const QString& y) override
    {
        estado[g].tituloX = x;
        estado[g].tituloY = y;
    }
    void Legenda(TGrafico g, const QString& t) override { estado[g].legenda = t; }
    void VoltaZoom(TGrafico g, int p) override { estado[g].voltas.push_back(p); }

    TRotulo rotulo(TGrafico g, int slot) { return estado[g].rotulos[slot]; }
    bool ligado(TGrafico g, int slot) { return estado[g].rotulos[slot].Estilo != TEstiloRotulo::Desligado; }
};

// The frame with its chart side, fed by plain channel and main-window fakes.
struct FrameGraficosTeste : FrameTesteDe<TFrameSinalGraficos, GraficosCompletos> {
    // The reference measurement: acceleration, "1kHz", "2k", one average, sensitivity 100,
    // gain index 0, accelerometer, a cosine of 500 counts at line 100.
    void referencia(int imagem = 38)
    {
        canal.sensiTexto = QStringLiteral("100");
        canal.acelerometro = true;
        canal.ganho = 0;
        configura(imagem, 4, 0, 1);
        adquire({linhaColetor(cosseno(1024, 500, 100))});
    }
};

} // namespace koru::teste
