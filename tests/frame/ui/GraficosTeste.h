#pragma once
// A chart recorder that also keeps ranges, labels, captions and the logarithmic switch, and a
// frame with the chart side around plain fakes.
#include "frame/FakesFrame.h"
#include "frame/ui/FrameFerramentas.h"

#include <map>
#include <memory>
#include <utility>

namespace koru::teste {

class GraficosCompletos : public GraficosGravados {
public:
    struct Estado {
        TFaixa faixa;
        bool log = false, logX = false;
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
        int classe = 1;
        unsigned rgb = 0;   // the colour given by CorRGB, 0 when the colour is a role
    };
    std::vector<XY> xys;
    TCorGrafico corAtual = TCorGrafico::Texto;
    unsigned rgbAtual = 0;
    // Segments, vertical lines (x1 only), rectangles and class texts.
    struct Item {
        TGrafico grafico;
        int classe;
        double x1, y1, x2, y2;
        QString texto;
        unsigned rgb = 0;
    };
    std::vector<Item> linhas, verticais, retangulos, textosClasse;
    std::map<std::pair<TGrafico, int>, TPonto> cursores;
    std::map<std::pair<TGrafico, int>, TModoCursor> modosCursor;
    TAreaGrafico area;  // what Area answers for the spectrum (0: no window)

    void Limpa(TGrafico g) override
    {
        GraficosGravados::Limpa(g);
        if (g == TGrafico::Polar)
            xys.clear();
    }
    void CorDados(TGrafico, TCorGrafico c) override
    {
        corAtual = c;
        rgbAtual = 0;
    }
    void CorRGB(TGrafico, unsigned rgb) override { rgbAtual = rgb; }
    // Removing a class takes its recorded items away, as the chart does.
    void RemoveClasse(TGrafico g, int c) override
    {
        estado[g].removidas.push_back(c);
        auto fora = [g, c](auto& v) {
            std::erase_if(v, [g, c](const auto& i) { return i.grafico == g && i.classe == c; });
        };
        fora(series);
        fora(marcas);
        fora(xys);
        fora(linhas);
        fora(verticais);
        fora(retangulos);
        fora(textosClasse);
    }
    void SerieXY(TGrafico g, int classe, const float* x, const float* y, int n) override
    {
        xys.push_back({g, corAtual, std::vector<float>(x, x + n), std::vector<float>(y, y + n), classe, rgbAtual});
    }
    void Linha(TGrafico g, int c, double x1, double y1, double x2, double y2) override
    {
        linhas.push_back({g, c, x1, y1, x2, y2, {}, rgbAtual});
    }
    void LinhaVertical(TGrafico g, int c, double x) override { verticais.push_back({g, c, x, 0, x, 0, {}, rgbAtual}); }
    void Retangulo(TGrafico g, int c, double x1, double y1, double x2, double y2, unsigned rgb) override
    {
        retangulos.push_back({g, c, x1, y1, x2, y2, {}, rgb});
    }
    void TextoClasse(TGrafico g, int c, double x, double y, const QString& t, int) override
    {
        textosClasse.push_back({g, c, x, y, 0, 0, t, rgbAtual});
    }
    void Cursor(TGrafico g, int i, double x, double y) override { cursores[{g, i}] = TPonto{x, y}; }
    TPonto PosicaoCursor(TGrafico g, int i) const override
    {
        auto it = cursores.find({g, i});
        return it == cursores.end() ? TPonto{} : it->second;
    }
    void ModoCursor(TGrafico g, int i, TModoCursor m) override { modosCursor[{g, i}] = m; }
    void EscalaLogX(TGrafico g, bool l) override { estado[g].logX = l; }
    TAreaGrafico Area(TGrafico g) const override { return g == TGrafico::Freq ? area : TAreaGrafico{}; }
    int conta(TGrafico g, int classe) const
    {
        int n = 0;
        for (const auto& m : marcas)
            n += m.grafico == g && m.classe == classe;
        return n;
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

// The frame with its chart side (or with the tools over it), fed by plain channel and
// main-window fakes.
template <class Frame>
struct FrameGraficosTesteDe : FrameTesteDe<Frame, GraficosCompletos> {
    // The reference measurement: acceleration, "1kHz", "2k", one average, sensitivity 100,
    // gain index 0, accelerometer, a cosine of 500 counts at line 100.
    void referencia(int imagem = 38)
    {
        this->canal.sensiTexto = QStringLiteral("100");
        this->canal.acelerometro = true;
        this->canal.ganho = 0;
        this->configura(imagem, 4, 0, 1);
        this->adquire({linhaColetor(cosseno(1024, 500, 100))});
    }
};
using FrameGraficosTeste = FrameGraficosTesteDe<TFrameSinalGraficos>;

// The tools frame, with a way to give it a spectrum of its own.
struct FerramentasTeste : FrameGraficosTesteDe<TFrameSinalFerramentas> {
    // The spectrum amp at `passo` Hz a line; both frequency cursors free on every line.
    void espectro(std::vector<float> amp, float passo)
    {
        TFrameSinalFerramentas& f = *frame;
        f.Dados.AmpF = std::move(amp);
        f.StepHz = passo;
        f.Adquirido.Spec.assign(f.Dados.AmpF.size(), TFFTComplex{});
        for (TBarra* b : {&f.ScrollBarF1, &f.ScrollBarF2}) {
            b->Min = 0;
            b->Max = int(f.Dados.AmpF.size()) - 1;
        }
    }
};

} // namespace koru::teste
