#pragma once
// The drawing interface of a signal frame over chart widgets: each TGrafico is one ChartWidget,
// colours and widths come from the frame's preferences. Until a chart has its window (a tab not
// shown yet) the drawing goes into a chart model of its own, which the window takes over.
#include "frame/IGraficoFrame.h"
#include "platform/ui/ChartModel.h"

#include <QColor>

#include <array>
#include <memory>

namespace koru {

class ChartWidget;
struct TPreferenciasFrame;

// 0xRRGGBB as a colour.
QColor CorDe(unsigned rgb);

class TGraficosChart : public IGraficoFrame {
public:
    explicit TGraficosChart(const TPreferenciasFrame* prefs = nullptr);
    ~TGraficosChart();
    void setPreferencias(const TPreferenciasFrame* prefs) { m_prefs = prefs; }
    // The chart window of a TGrafico (null when none was given); it takes over what was drawn.
    void setChart(TGrafico g, ChartWidget* chart);
    ChartWidget* chart(TGrafico g) const { return m_charts[size_t(g)]; }
    // What a TGrafico shows: its window's model, or the model kept while it has none.
    ChartModel& modelo(TGrafico g);
    const ChartModel& modelo(TGrafico g) const;
    QColor cor(TCorGrafico c) const;

    void Limpa(TGrafico g) override;
    void Serie(TGrafico g, int classe, double x0, double dx, const float* y, int n) override;
    void SerieFrame(TGrafico g, int classe, double x0, double dx, const std::vector<float>& y, size_t first,
                    size_t n) override;
    void Marcador(TGrafico g, int classe, double x, double y, int codigo) override;
    void Texto(TGrafico g, double x, double y, const QString& texto, int tamanho) override;
    void Mostra(TGrafico g) override;
    void CorDados(TGrafico g, TCorGrafico c) override;
    void RemoveClasse(TGrafico g, int classe) override;
    void SerieXY(TGrafico g, int classe, const float* x, const float* y, int n) override;
    void FaixaX(TGrafico g, double lo, double hi) override;
    void FaixaY(TGrafico g, double lo, double hi) override;
    TFaixa Faixa(TGrafico g) const override;
    void EscalaLog(TGrafico g, bool log) override;
    void CasasY(TGrafico g, int casas) override;
    void Rotulo(TGrafico g, int slot, const TRotulo& r) override;
    void DesligaRotulos(TGrafico g, int de, int ate) override;
    void Titulos(TGrafico g, const QString& x, const QString& y) override;
    void Legenda(TGrafico g, const QString& texto) override;
    void VoltaZoom(TGrafico g, int passos) override;
    void CorFundo(TGrafico g, unsigned rgb) override;
    void CorRGB(TGrafico g, unsigned rgb) override;
    void Linha(TGrafico g, int classe, double x1, double y1, double x2, double y2) override;
    void LinhaVertical(TGrafico g, int classe, double x) override;
    void Retangulo(TGrafico g, int classe, double x1, double y1, double x2, double y2, unsigned rgb) override;
    void TextoClasse(TGrafico g, int classe, double x, double y, const QString& texto, int tamanho) override;
    void Cursor(TGrafico g, int indice, double x, double y) override;
    TPonto PosicaoCursor(TGrafico g, int indice) const override;
    void ModoCursor(TGrafico g, int indice, TModoCursor modo) override;
    void EscalaLogX(TGrafico g, bool log) override;
    TAreaGrafico Area(TGrafico g) const override;
    void SerieDatas(TGrafico g, int classe, const double* x, const float* y, int n) override;
    void EspessuraLinha(TGrafico g, float largura) override;
    void EixoXDatas(TGrafico g, bool datas) override;
    bool AutoFaixa(TGrafico g, double margem) override;

private:
    const TPreferenciasFrame* m_prefs;
    std::array<ChartWidget*, 4> m_charts{};
    std::array<std::unique_ptr<ChartModel>, 4> m_modelos;
};

} // namespace koru
