// The analyst's tools of a signal frame through the chart recorder: cursors and read-outs, the
// spectrum drag, notes in the measurement file, frequency marks, peak location with the harmonic
// table, sidebands and relative values, the speed from a located peak, speed, bearing, period and
// phase marks, and the automatic band alarms.
#include "GraficosTeste.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "support/ArquivosTeste.h"
#include "support/ScriptedMessages.h"

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// A parabola of height 1 peaking at the fractional line `pico`, zero away from it.
std::vector<float> picoEm(int n, double pico)
{
    std::vector<float> a(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i)
        a[size_t(i)] = float(std::max(0.0, 1 - 0.001 * (i - pico) * (i - pico)));
    return a;
}

QStringList comentarios(const TFrameSinal& f)
{
    QStringList l;
    for (const TMarca& m : f.MarcasLblFreq)
        l << m.Coment.toString();
    return l;
}

// The reference measurement of a frame whose data folder is a temporary folder.
struct ComPastas : FerramentasTeste {
    QTemporaryDir dir;
    ScriptedMessages msgs;
    ComPastas()
    {
        principal.diretorioBase = dir.path() + QStringLiteral("/Dados/");
        principal.diretorioDados = dir.path() + QStringLiteral("/Dados/Maquina");
        referencia();
    }
};

int contaItens(const std::vector<GraficosCompletos::Item>& v, TGrafico g, int classe)
{
    return int(std::count_if(v.begin(), v.end(), [&](const auto& i) { return i.grafico == g && i.classe == classe; }));
}

} // namespace

TEST(FerramentasFrame, CursoresDoTempo)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    FerramentasTeste t;
    t.referencia();  // "1kHz", "2k": 0.4 ms a sample, bars 154..870
    TFrameSinalFerramentas& f = *t.frame;
    GraficosCompletos& g = t.graficos;

    f.ScrollBarT1.Position = 200;
    f.ScrollBarT2.Position = 225;
    f.ScrollBarT2Change();
    EXPECT_EQ(f.StatusPaneT, QStringLiteral("80,00 ms"));
    EXPECT_EQ(f.StatusPaneMS, QStringLiteral("10,00 ms"));
    EXPECT_EQ(f.StatusPaneHz, QStringLiteral("100,00 Hz (6000,00 CPM)"));
    EXPECT_EQ(f.StatusPaneAmp, FormataValor(f.Dados.Sinal[200]) + QStringLiteral(" m/s2"));
    EXPECT_EQ(f.StatusPaneDif, QStringLiteral("Dif= ") + FormataValor(f.Dados.Sinal[200] - f.Dados.Sinal[225])
                                   + QStringLiteral(" m/s2"));
    EXPECT_TRUE(f.StatusPaneFase.isEmpty());
    const TPonto c1 = g.cursores[{TGrafico::Tempo, 1}], c2 = g.cursores[{TGrafico::Tempo, 2}];
    EXPECT_NEAR(c1.X, 80, 1e-4);
    EXPECT_FLOAT_EQ(float(c1.Y), f.Dados.Sinal[200]);
    EXPECT_NEAR(c2.X, 90, 1e-4);

    // Both cursors on one sample: no frequency.
    f.ScrollBarT2.Position = 200;
    f.ScrollBarT2Change();
    EXPECT_TRUE(f.StatusPaneHz.isEmpty());
    // The relative phase, brought into 0..360, while the pulses are shown.
    f.Fase_por_Ponto = 3;
    f.BtnVerK0 = true;
    f.ScrollBarT1.Position = 310;
    f.ScrollBarT2.Position = 300;
    f.ScrollBarT2Change();
    EXPECT_EQ(f.StatusPaneFase, QStringLiteral("330,00 graus"));

    // The window follows the main cursor, keeping its width, on the plotted samples only; at the
    // bar's maximum it stays.
    const struct {
        int posicao;
        double xMin, xMax;
    } janelas[] = {{500, 180, 220}, {850, 320, 348}, {870, 100, 140}};
    for (const auto& j : janelas) {
        g.FaixaX(TGrafico::Tempo, 100, 140);
        f.ScrollBarT1.Position = j.posicao;
        f.ScrollBarT2Change();
        EXPECT_NEAR(g.Faixa(TGrafico::Tempo).XMin, j.xMin, 1e-3) << j.posicao;
        EXPECT_NEAR(g.Faixa(TGrafico::Tempo).XMax, j.xMax, 1e-3) << j.posicao;
    }

    // A dragged cursor lands on the nearest sample, within its bar; a range below 0 is cut there.
    g.FaixaX(TGrafico::Tempo, -20, 140);
    g.Cursor(TGrafico::Tempo, 2, 80.19, 0);
    f.RChartTempoCrossHairMove(2);
    f.RChartTempoMouseUp();
    EXPECT_EQ(f.ScrollBarT2.Position, 200);
    EXPECT_NEAR(g.Faixa(TGrafico::Tempo).XMin, 61.6, 1e-3);
    g.Cursor(TGrafico::Tempo, 1, 5000, 0);
    f.RChartTempoCrossHairMove(1);
    f.RChartTempoMouseUp();
    EXPECT_EQ(f.ScrollBarT1.Position, 870);
    // Panning keeps to the plotted samples and ends the automatic scale.
    f.ModoMouseTempo(TModoMouse::Arrastar);
    g.FaixaX(TGrafico::Tempo, 20, 100);
    f.RChartTempoMouseUp();
    EXPECT_NEAR(g.Faixa(TGrafico::Tempo).XMin, 61.6, 1e-3);
    EXPECT_NEAR(g.Faixa(TGrafico::Tempo).XMax, 100, 1e-3);
    EXPECT_FALSE(f.BtnAutoTempo.Down);

    f.MenuCursorRelativoTempo = true;
    f.MenuCursorRelativoTempoClick();
    EXPECT_EQ((g.modosCursor[{TGrafico::Tempo, 2}]), TModoCursor::Cruz);
}

TEST(FerramentasFrame, CursorDoEspectroArrastado)
{
    FerramentasTeste t;
    t.referencia();
    t.espectro(std::vector<float>(400, 0.5f), 0.25f);
    TFrameSinalFerramentas& f = *t.frame;
    GraficosCompletos& g = t.graficos;

    const struct {
        double x;
        int linha;
    } casos[] = {{25.1, 100}, {25.125, 100}, {25.375, 102}, {500, 399}};
    for (const auto& c : casos) {
        g.Cursor(TGrafico::Freq, 1, c.x, 0);
        f.RChartFreqCrossHairMove(1);
        EXPECT_EQ(f.ScrollBarF1.Position, c.linha) << c.x;
    }
    // The cross-hair sits on the line, at its amplitude.
    EXPECT_FLOAT_EQ(float(g.cursores[{TGrafico::Freq, 1}].X), 99.75f);
    EXPECT_FLOAT_EQ(float(g.cursores[{TGrafico::Freq, 1}].Y), 0.5f);

    // Without the relative cursor the main one answers every drag.
    g.Cursor(TGrafico::Freq, 1, 10, 0);
    f.RChartFreqCrossHairMove(2);
    EXPECT_EQ(f.ScrollBarF1.Position, 40);
    EXPECT_EQ(f.CrossF, 1);
    f.MenuCursorRelativoFreq = true;
    f.MenuCursorRelativoFreqClick();
    EXPECT_EQ((g.modosCursor[{TGrafico::Freq, 2}]), TModoCursor::Vertical);
    g.Cursor(TGrafico::Freq, 2, 20, 0);
    f.RChartFreqCrossHairMove(2);
    EXPECT_EQ(f.ScrollBarF2.Position, 80);
    EXPECT_EQ(f.ScrollBarF1.Position, 40);

    // Outside the cursor mode a release ends the automatic scale; ranges below 0 are cut.
    f.ModoMouseFreq(TModoMouse::Zoom);
    g.FaixaX(TGrafico::Freq, -5, 50);
    g.FaixaY(TGrafico::Freq, -1, 2);
    f.FreqMouseUp();
    EXPECT_FALSE(f.BtnAutoEscFreq.Down);
    EXPECT_EQ(g.Faixa(TGrafico::Freq).XMin, 0);
    EXPECT_EQ(g.Faixa(TGrafico::Freq).YMin, 0);
    EXPECT_EQ(f.ScrollBarF2.Position, 80);

    // Switching the relative cursor off takes its markers and its locate away.
    f.BtnLocateR.Down = true;
    f.MenuCursorRelativoFreq = false;
    f.MenuCursorRelativoFreqClick();
    EXPECT_FALSE(f.BtnLocateR.Down);
    EXPECT_EQ((g.modosCursor[{TGrafico::Freq, 2}]), TModoCursor::Desligado);
    // The middle button toggles between the zoom window and the cursor.
    f.AlternaModoMouse(TGrafico::Freq);
    EXPECT_EQ(f.ModoFreq, TModoMouse::Janela);
    f.AlternaModoMouse(TGrafico::Freq);
    EXPECT_EQ(f.ModoFreq, TModoMouse::Cursor);
}

TEST(FerramentasFrame, LeiturasDosCursoresDeFrequencia)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    FerramentasTeste t;
    t.referencia();
    std::vector<float> a(400, 0.0f);
    a[8] = 0.8f;
    a[10] = 1;
    a[11] = 2;
    a[12] = 2;
    t.espectro(a, 0.5f);
    TFrameSinalFerramentas& f = *t.frame;
    GraficosCompletos& g = t.graficos;
    f.MenuCursorRelativoFreq = true;
    f.ScrollBarF1.Position = 12;
    f.ScrollBarF2.Position = 10;
    f.ScrollBarF1Change(TBarraCursor::F1);
    EXPECT_EQ(f.StatusPaneA1, QStringLiteral("2,00 m/s2"));
    EXPECT_EQ(f.StatusPaneF1, QStringLiteral("6,00 Hz"));
    EXPECT_EQ(f.StatusPaneA2, QStringLiteral("1,00m/s2"));
    EXPECT_EQ(f.StatusPaneF2, QStringLiteral("5,00 Hz"));
    EXPECT_EQ(f.StPane_RMS, QStringLiteral("1,10 (RMS)"));
    EXPECT_EQ(f.StPane_F_SUB_FR, QStringLiteral("F - Fr= 1,00 Hz"));
    EXPECT_EQ(f.PanelDifBandaLat, f.StPane_F_SUB_FR);
    EXPECT_EQ(f.StPane_F_DIV_FR, QStringLiteral("F / Fr= 1,20"));
    EXPECT_EQ(f.StPane_DB, QStringLiteral("6,02 db"));
    EXPECT_EQ(g.conta(TGrafico::Freq, 5), 2);  // a marker on each cursor
    // The relative read-out in dB is never left from before.
    f.ScrollBarF2.Position = 9;
    f.ScrollBarF1Change(TBarraCursor::F2);
    EXPECT_TRUE(f.StPane_DB.isEmpty());
    f.ScrollBarF2.Position = 11;
    f.ScrollBarF1Change(TBarraCursor::F2);
    EXPECT_EQ(f.StPane_DB, QStringLiteral("0,00 db"));
    // A double click on the difference sets the channel's speed.
    f.StPane_F_SUB_FRDblClick();
    EXPECT_FLOAT_EQ(t.canal.rpm, 30);

    // Sidebands around line 8, three lines apart: the third lower one is at 0 Hz with 0.
    f.CheckCursorBandas = true;
    f.ScrollBarF1.Position = 8;
    f.ScrollBarF2.Position = 11;
    f.ScrollBarF1Change(TBarraCursor::Nenhuma);
    const TGridBandasLaterais& b = f.GridBandasLaterais;
    EXPECT_EQ(b[0], (std::array<QString, 3>{QStringLiteral("Harm"), QStringLiteral("Hz"), QStringLiteral("m/s2")}));
    EXPECT_EQ(b[6], (std::array<QString, 3>{QStringLiteral("-->"), QStringLiteral("4,00"), QStringLiteral("2,00")}));
    EXPECT_EQ(b[5], (std::array<QString, 3>{QStringLiteral("/2"), QStringLiteral("2,50"), QStringLiteral("0,00")}));
    EXPECT_EQ(b[3], (std::array<QString, 3>{QStringLiteral("/4"), QStringLiteral("0,00"), QStringLiteral("0,00")}));
    EXPECT_EQ(b[7], (std::array<QString, 3>{QStringLiteral("*2"), QStringLiteral("5,50"), QStringLiteral("2,00")}));
    EXPECT_EQ(contaItens(g.linhas, TGrafico::Freq, 5), 11);
    // Unchecked: no lines, the table all zero.
    f.CheckCursorBandas = false;
    f.ScrollBarF1Change(TBarraCursor::Nenhuma);
    EXPECT_EQ(contaItens(g.linhas, TGrafico::Freq, 5), 0);
    EXPECT_EQ(b[7][2], QStringLiteral("0,00"));

    // The window follows the main cursor; the belt calculation takes its frequency in Hz.
    g.FaixaX(TGrafico::Freq, 100, 102);
    t.canal.cpm = true;
    f.AtualizaCPM();
    t.canal.analise = true;
    t.canal.gruposAbertos = {TGrupoAnalise::FreqCorreias};
    f.ScrollBarF1Change(TBarraCursor::F1);
    EXPECT_NEAR(g.Faixa(TGrafico::Freq).XMin, 0.24 - 1, 1e-5);
    EXPECT_NEAR(g.Faixa(TGrafico::Freq).XMax, 0.24 + 1, 1e-5);
    EXPECT_FLOAT_EQ(t.canal.freqCursor, 4.0f);
    EXPECT_EQ(t.canal.calculosCorreia, 1);
    EXPECT_EQ(f.StPane_F_SUB_FR, QStringLiteral("F - Fr= 90,00 RPM"));
}

TEST(FerramentasFrame, LocateETabelaDeHarmonicas)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    FerramentasTeste t;
    t.referencia();
    std::vector<float> a = picoEm(1000, 100.4);
    // The orders follow the located fundamental: the second at line 201, the third at 301.
    a[301] = 0.001f;  // 0.1 % of the peak
    a[201] = 0.0004f; // 0.04 %
    t.espectro(a, 0.25f);
    TFrameSinalFerramentas& f = *t.frame;
    GraficosCompletos& g = t.graficos;
    f.Dados.RPM = 1500;
    f.ScrollBarF1.Position = 97;
    f.BtnLocate.Down = true;
    f.BtnLocateClick();
    EXPECT_EQ(f.ScrollBarF1.Position, 100);
    EXPECT_EQ(FormataValor(f.VarLocate.MaxFreq), QStringLiteral("25,10"));
    EXPECT_NEAR(f.VarLocate.MaxAmp, 1.0, 1e-4);
    EXPECT_TRUE(f.TrackBarMicroChangeRotulo.startsWith(QStringLiteral("25,10")));
    EXPECT_TRUE(f.TrackBarMicroChangeRotulo.endsWith(QStringLiteral(" Hz")));
    EXPECT_TRUE(f.MenuDefinirMarcaFreq.Enabled && f.BtnDefinirMarca.Enabled && t.canal.menuDefineRPM);
    // The order of the peak against the speed, and the channel's speed field.
    EXPECT_FLOAT_EQ(f.NumericEditORD, 1);
    EXPECT_FLOAT_EQ(t.canal.rpm, 1500);
    // The interpolation curve on the chart's abscissa, and the harmonic table.
    ASSERT_EQ(std::count_if(g.xys.begin(), g.xys.end(), [](const auto& x) { return x.classe == 2; }), 1);
    const auto& curva = g.xys.back();
    EXPECT_EQ(curva.x.size(), 182u);
    EXPECT_FLOAT_EQ(curva.x.front(), 93 * 0.25f);
    const size_t topo = size_t(std::max_element(curva.y.begin(), curva.y.end()) - curva.y.begin());
    EXPECT_NEAR(curva.x[topo], 25.1, 0.02);
    EXPECT_EQ(f.GridHarmonicas.Cabecalho,
              (std::array<QString, 3>{QStringLiteral("HAR."), QStringLiteral("Hz"), QStringLiteral("m/s2")}));
    ASSERT_EQ(f.GridHarmonicas.Linhas.size(), 2u);
    EXPECT_EQ(f.GridHarmonicas.Linhas[0].Ordem, QStringLiteral("1"));
    EXPECT_EQ(f.GridHarmonicas.Linhas[1].Ordem, QStringLiteral("3"));
    EXPECT_GT(g.conta(TGrafico::Freq, 2), 9);

    // In percent and in dB of the located peak.
    f.RdGroupTabHarm = 1;
    f.RdGroupTabHarmClick();
    EXPECT_EQ(f.GridHarmonicas.Cabecalho[2], QStringLiteral("%"));
    EXPECT_EQ(f.GridHarmonicas.Linhas[1].Valor, FormataValor(0.001f * 100 / f.VarLocate.MaxAmp));
    f.RdGroupTabHarm = 2;
    f.RdGroupTabHarmClick();
    EXPECT_EQ(f.GridHarmonicas.Linhas[1].Valor, QStringLiteral("-60,00"));
    f.GridHarmonicasSelectCell(2, 1);
    const TPonto c = g.cursores[{TGrafico::Freq, 1}];
    EXPECT_NEAR(c.X, 75.25, 1e-4);
    EXPECT_NEAR(c.Y, -60, 1e-2);
    EXPECT_TRUE(f.TextoTabelaHarmonicas().startsWith(QStringLiteral("HAR.\tHz\tdb\n1\t25,00\t")));
    EXPECT_EQ(f.GridHarmonicas.Linhas[1].X, QStringLiteral("75,25"));

    // The fine adjustment: +-2000 steps of "1kHz", "8k" cover 12.2 % of the fundamental.
    f.Adquirido.Taqu = 0.4f;
    f.Adquirido.NP = 4096;
    f.TrackBarMicroChange = 2000;
    f.TrackBarMicroChangeChange();
    EXPECT_EQ(f.MultMicroLocate, 1.1220703125f);
    f.TrackBarMicroChange = -2000;
    f.TrackBarMicroChangeChange();
    EXPECT_EQ(f.MultMicroLocate, 0.8779296875f);

    // Locate up: the markers and the curve go, the table keeps its header, "Definir" is off.
    f.BtnLocate.Down = false;
    f.BtnLocateClick();
    EXPECT_EQ(g.conta(TGrafico::Freq, 2), 0);
    EXPECT_TRUE(f.GridHarmonicas.Linhas.empty());
    EXPECT_FALSE(f.MenuDefinirMarcaFreq.Enabled || f.BtnDefinirMarca.Enabled || t.canal.menuDefineRPM);

    // The relative locate marks the multiples of its peak in class 3.
    f.MenuCursorRelativoFreq = true;
    f.ScrollBarF2.Position = 103;
    f.BtnLocateR.Down = true;
    f.BtnLocateRClick();
    EXPECT_EQ(f.ScrollBarF2.Position, 100);
    EXPECT_EQ(FormataValor(f.VarLocateR.MaxFreq), QStringLiteral("25,10"));
    EXPECT_GT(g.conta(TGrafico::Freq, 3), 5);
    f.BtnLocateR.Down = false;
    f.BtnLocateRClick();
    EXPECT_EQ(g.conta(TGrafico::Freq, 3), 0);
}

TEST(FerramentasFrame, MarcasDeFrequencia)
{
    ScriptedMessages msgs;
    FerramentasTeste t;
    t.referencia();
    t.espectro(picoEm(1000, 100.4), 0.25f);
    TFrameSinalFerramentas& f = *t.frame;
    GraficosCompletos& g = t.graficos;
    for (const auto& [linha, texto] : {std::pair{100, "a"}, {150, "b"}, {200, "c"}}) {
        f.ScrollBarF1.Position = linha;
        msgs.answerInput(QString::fromLatin1(texto));
        f.MenuDefinirMarcaFreqClick();
    }
    EXPECT_EQ(comentarios(f), (QStringList{"a", "b", "c", ""}));
    EXPECT_EQ(f.MarcasLblFreq[1].Position, 150);
    EXPECT_EQ(msgs.shown().last().caption, QStringLiteral("Editar Marca"));
    EXPECT_TRUE(g.ligado(TGrafico::Freq, SlotMarcaFreq + 2));

    // An empty or cancelled answer defines nothing.
    msgs.answerInput(QString());
    f.MenuDefinirMarcaFreqClick();
    msgs.answerInput(std::nullopt);
    f.MenuDefinirMarcaFreqClick();
    EXPECT_EQ(f.MarcasLblFreq.size(), 4u);

    f.ItemRemoveMarcaFreqClick(1);
    EXPECT_EQ(comentarios(f), (QStringList{"a", "c", ""}));
    EXPECT_TRUE(g.rotulo(TGrafico::Freq, SlotMarcaFreq + 1).Texto.endsWith(QStringLiteral(" c")));
    EXPECT_FALSE(g.ligado(TGrafico::Freq, SlotMarcaFreq + 2));
    EXPECT_FALSE(g.ligado(TGrafico::Freq, SlotMarcaFreq + 3));
    // Hidden, it stays hidden through the next listing and a configuration read again; a new
    // mark starts shown.
    f.ItemMostraFreqClick(0, false);
    EXPECT_FALSE(g.ligado(TGrafico::Freq, SlotMarcaFreq));
    f.ListaTxtLabelFreq();
    f.AposAbreConfigFrame();
    EXPECT_FALSE(f.MarcasLblFreq[0].Checked);
    EXPECT_FALSE(g.ligado(TGrafico::Freq, SlotMarcaFreq));
    EXPECT_TRUE(f.MarcasLblFreq[1].Checked);
    f.ItemMostraFreqClick(0, true);
    EXPECT_TRUE(g.ligado(TGrafico::Freq, SlotMarcaFreq));
    // Editing to an empty text removes the mark; cancelling keeps the text.
    msgs.answerInput(std::nullopt);
    f.ItemEditaFreqClick(0);
    EXPECT_EQ(comentarios(f), (QStringList{"a", "c", ""}));
    msgs.answerInput(QString());
    f.ItemEditaFreqClick(0);
    EXPECT_EQ(comentarios(f), (QStringList{"c", ""}));
    EXPECT_FALSE(g.ligado(TGrafico::Freq, SlotMarcaFreq + 1));

    // "Definir Marca" twice, each after a locate: two marks at the peak's line and a spare.
    f.MarcasLblFreq.assign(1, TMarca{});
    for (const char* texto : {"1X", "2X"}) {
        f.ScrollBarF1.Position = 98;
        f.BtnLocate.Down = true;
        f.BtnLocateClick();
        msgs.answerInput(QString::fromLatin1(texto));
        f.BtnDefinirMarcaClick();
        EXPECT_FALSE(f.BtnDefinirMarca.Enabled);
    }
    EXPECT_EQ(comentarios(f), (QStringList{"1X", "2X", ""}));
    EXPECT_EQ(f.MarcasLblFreq[0].Position, 100);
    EXPECT_EQ(f.MarcasLblFreq[1].Position, 100);

    // The fifth note and the first mark are both shown.
    f.GridNotas[4] = TNotaFrame{true, QStringLiteral("nota"), 300, 200};
    f.GridNotasCheckBoxClick(5);
    EXPECT_EQ(g.rotulo(TGrafico::Freq, 20).Texto, QStringLiteral("nota"));
    EXPECT_EQ(g.rotulo(TGrafico::Freq, 20).Estilo, TEstiloRotulo::Caixa);
    EXPECT_TRUE(g.ligado(TGrafico::Freq, SlotMarcaFreq));

    EXPECT_TRUE(f.MenuSalvarMarcaFreqClick());
    EXPECT_EQ(t.principal.salvamentosConfig, 1);
}

TEST(FerramentasFrame, NotasNoArquivoDaMedida)
{
    ComPastas t;
    ASSERT_TRUE(t.dir.isValid());
    TFrameSinalFerramentas& f = *t.frame;
    ASSERT_FALSE(f.NomeArquivoSinal.isEmpty());

    // A note is kept inside the plot, and dragging it moves what is saved.
    t.graficos.area = TAreaGrafico{600, 400, 64, 26, 18, 40};
    // Typed line breaks are CR LF; the file keeps the CR.
    f.GridNotas[0] = TNotaFrame{true, QStringLiteral("Rolamento\r\nfolga"), 900, 5};
    f.GridNotasEditCellDone(1);
    f.BtnRealocaNotasClick();
    EXPECT_EQ(f.GridNotas[0].X, 562);
    EXPECT_EQ(f.GridNotas[0].Y, 46);
    const TRotulo r = t.graficos.rotulo(TGrafico::Freq, SlotNotaFreq);
    EXPECT_EQ(r.Estilo, TEstiloRotulo::Caixa);
    EXPECT_EQ(r.Texto, QStringLiteral("Rolamento\nfolga"));
    EXPECT_EQ(r.X, 562);
    f.NotaMovida(0, 120.4, 80.6);
    f.GridNotas[2] = TNotaFrame{false, QStringLiteral("oculta"), 500, 120};
    ASSERT_TRUE(f.ButtonSalvaNotasClick());

    // A fresh frame reads them back with their labels.
    FerramentasTeste outro;
    outro.principal = t.principal;
    outro.configura(38, 4, 0, 1);
    TFrameSinalFerramentas& o = *outro.frame;
    o.NomeArquivoSinal = f.NomeArquivoSinal;
    o.AbreArquivo();
    EXPECT_EQ(o.GridNotas[0].Texto, QStringLiteral("Rolamento\rfolga"));
    EXPECT_EQ(o.GridNotas[0].X, 120);
    EXPECT_EQ(o.GridNotas[0].Y, 81);
    EXPECT_TRUE(o.GridNotas[0].Show);
    EXPECT_FALSE(o.GridNotas[2].Show);
    EXPECT_TRUE(outro.graficos.ligado(TGrafico::Freq, SlotNotaFreq));
    EXPECT_EQ(outro.graficos.rotulo(TGrafico::Freq, SlotNotaFreq).Texto, QStringLiteral("Rolamento\nfolga"));
    EXPECT_EQ(outro.graficos.rotulo(TGrafico::Freq, SlotNotaFreq + 2).Texto, QStringLiteral("oculta"));
    EXPECT_FALSE(outro.graficos.ligado(TGrafico::Freq, SlotNotaFreq + 2));
    // Opening the same file again in that frame leaves its notes as they are.
    o.GridNotas[0].Texto = QStringLiteral("editada");
    o.AbreArquivo();
    EXPECT_EQ(o.GridNotas[0].Texto, QStringLiteral("editada"));

    // "Mover Notas" switches between dragging labels and the cursor.
    f.BitBtnMoverNotasClick();
    EXPECT_EQ(f.ModoFreq, TModoMouse::MoverRotulo);
    f.BitBtnMoverNotasClick();
    EXPECT_EQ(f.ModoFreq, TModoMouse::Cursor);
}

TEST(FerramentasFrame, VelocidadeDoPicoLocalizado)
{
    ComPastas t;
    ASSERT_TRUE(t.dir.isValid());
    TFrameSinalFerramentas& f = *t.frame;
    ASSERT_TRUE(f.ButtonSalvarSinalClick());  // the file and the trend row
    ASSERT_EQ(f.TabTendencia.Row, LinhaDadosTendencia);
    t.espectro(std::vector<float>(1000, 0.25f), 0.5f);
    GraficosCompletos& g = t.graficos;

    // Order 2 at 50 Hz: 1500 RPM, in the measurement file too.
    f.VarLocate = TLocate{50, 1};
    f.NumericEditORD = 2;
    f.TrackBarMicroChange = 300;
    f.BtnDefRPMbyORDClick();
    EXPECT_FLOAT_EQ(f.Dados.RPM, 1500);
    EXPECT_FLOAT_EQ(t.canal.rpm, 1500);
    EXPECT_EQ(f.TrackBarMicroChange, 0);
    EXPECT_GT(f.Dados.Bode[0], 0);
    EXPECT_DOUBLE_EQ(IniFile(f.NomeArquivoSinal).ReadFloat(QStringLiteral("Geral"), QStringLiteral("RPM")), 1500);
    // The selected trend and Bode rows and the trend document follow.
    const QString rpm = FormataValor(1500);
    EXPECT_EQ(f.TabTendencia.Cells(2, LinhaDadosTendencia), rpm);
    EXPECT_EQ(f.TabBode.Cells(2, LinhaDadosBode), rpm);
    EXPECT_EQ(f.TabBode.Cells(3, LinhaDadosBode), FormataValor(f.Dados.Bode[0]));
    QFile historico(f.NomeHistorico);
    ASSERT_TRUE(historico.open(QIODevice::ReadOnly));
    EXPECT_TRUE(historico.readAll().contains(rpm.toLatin1()));
    // The 1X..10X marks at 25 Hz steps: lines 50 to 500.
    ASSERT_EQ(g.conta(TGrafico::Freq, 6), 10);
    // In the Bode view the chart is drawn again over the row's new speed.
    f.BtnBode = true;
    f.DefineRPM(1800);
    EXPECT_EQ(f.TabBode.Cells(2, LinhaDadosBode), FormataValor(1800));
    EXPECT_FLOAT_EQ(f.Max.Bode_Max, 1800);
    f.BtnBode = false;
    f.DefineRPM(1500);
    EXPECT_DOUBLE_EQ(g.marcas.back().x, 250);

    // A zero order sets nothing; the peak itself and its fine adjustment do.
    f.NumericEditORD = 0;
    f.BtnDefRPMbyORDClick();
    EXPECT_FLOAT_EQ(f.Dados.RPM, 1500);
    f.Def_RPMClick();
    EXPECT_FLOAT_EQ(f.Dados.RPM, 3000);
    f.MultMicroLocate = 1.1f;
    f.BtnDefRPMClick();
    EXPECT_FLOAT_EQ(f.Dados.RPM, 3300);
    // Without the preference no speed marks are drawn.
    t.principal.prefs.chk_Harm_Rot = false;
    f.MarcaK0();
    EXPECT_EQ(g.conta(TGrafico::Freq, 6), 0);

    // A file that cannot be rewritten is reported.
    QFile::remove(f.NomeArquivoSinal);
    ASSERT_TRUE(QDir().mkpath(f.NomeArquivoSinal + QStringLiteral("/x")));
    const QString nome = f.NomeArquivoSinal;
    f.NomeArquivoSinal = nome + QStringLiteral("/x");
    f.DefineRPM(1200);
    f.NomeArquivoSinal = nome;
    EXPECT_FLOAT_EQ(f.Dados.RPM, 1200);
}

// A speed set on a new reading that is not saved yet stays with the reading: the saved
// measurement's file, trend row, Bode row and trend document keep theirs.
TEST(FerramentasFrame, VelocidadeDeLeituraNaoSalva)
{
    ComPastas t;
    TFrameSinalFerramentas& f = *t.frame;
    f.Dados.RPM = 1500;
    ASSERT_TRUE(f.ButtonSalvarSinalClick());
    const QString salvo = f.NomeArquivoSinal;
    const QString h1 = f.TabBode.Cells(3, LinhaDadosBode);
    const QByteArray arquivo = leArquivo(salvo), historico = leArquivo(f.NomeHistorico);

    // A new reading an hour later.
    f.Inicia_Leitura();
    t.adquire({linhaColetor(cosseno(1024, 200, 100))});
    f.Dados.DataHora += 1.0 / 24;
    f.MontaNome();
    f.DefineRPM(1800);
    EXPECT_FLOAT_EQ(f.Dados.RPM, 1800);
    EXPECT_FLOAT_EQ(t.canal.rpm, 1800);
    EXPECT_EQ(f.TabTendencia.Cells(2, LinhaDadosTendencia), FormataValor(1500));
    EXPECT_EQ(f.TabBode.Cells(3, LinhaDadosBode), h1);
    EXPECT_EQ(leArquivo(salvo), arquivo);
    EXPECT_EQ(leArquivo(f.NomeHistorico), historico);

    // Saved, it takes a speed into its own row.
    ASSERT_TRUE(f.ButtonSalvarSinalClick());
    f.DefineRPM(2400);
    EXPECT_EQ(f.TabTendencia.Cells(2, LinhaDadosTendencia), FormataValor(2400));
    EXPECT_EQ(f.TabTendencia.Cells(2, LinhaDadosTendencia + 1), FormataValor(1500));
    EXPECT_EQ(leArquivo(salvo), arquivo);
    EXPECT_DOUBLE_EQ(IniFile(f.NomeArquivoSinal).ReadFloat(QStringLiteral("Geral"), QStringLiteral("RPM")), 2400);
}

TEST(FerramentasFrame, MarcasDeRolamentoPeriodoEFase)
{
    FerramentasTeste t;
    t.referencia();
    TFrameSinalFerramentas& f = *t.frame;
    GraficosCompletos& g = t.graficos;

    TRol rol;
    rol.Marca = "SKF";
    rol.Tipo = "6205-2Z";
    rol.BSF = 2357;
    rol.FTF = 398;
    rol.BPFO = 3585;
    rol.BPFI = 5415;
    g.FaixaX(TGrafico::Freq, 0, 1000);
    g.FaixaY(TGrafico::Freq, 0, 100);
    f.PutAllRol(rol, 1800);
    ASSERT_EQ(contaItens(g.linhas, TGrafico::Freq, 4), 4);
    EXPECT_NEAR(g.linhas[2].x1, 107.55, 1e-4);
    EXPECT_EQ(g.linhas[2].y2, 500);
    ASSERT_EQ(contaItens(g.textosClasse, TGrafico::Freq, 4), 5);
    EXPECT_EQ(g.textosClasse[2].texto, QStringLiteral("BPFO"));
    EXPECT_DOUBLE_EQ(g.textosClasse[2].y1, 80);
    EXPECT_EQ(g.textosClasse[4].texto, QStringLiteral("SKF 6205-2Z"));
    EXPECT_DOUBLE_EQ(g.textosClasse[4].x1, 800);
    // Again: the old lines go first.
    f.PutAllRol(rol, 1800);
    EXPECT_EQ(contaItens(g.linhas, TGrafico::Freq, 4), 4);

    // The period marks of a frequency on the waveform while a kinematics group is open.
    f.EspacoNoTempo = 20;
    f.ScrollBarT1.Position = 200;  // 80 ms; the plot runs from 61.6 to 348 ms
    f.ScrollBarT2Change();
    EXPECT_EQ(contaItens(g.verticais, TGrafico::Tempo, 4), 0);
    t.canal.analise = true;
    t.canal.gruposAbertos = {TGrupoAnalise::RolSel};
    f.ScrollBarT2Change();
    ASSERT_EQ(contaItens(g.verticais, TGrafico::Tempo, 4), 14);
    EXPECT_NEAR(g.verticais.front().x1, 80, 1e-4);
    f.EspacoNoTempo = 2e6f;
    f.Harmonicas_no_Tempo();
    EXPECT_EQ(contaItens(g.verticais, TGrafico::Tempo, 4), 0);

    // The relative-phase meter: one mark a cycle from the earlier cursor on.
    f.BtnDefineCicloTempo = true;
    f.ScrollBarT1.Position = 310;
    f.ScrollBarT2.Position = 300;
    f.BtnDefineCicloTempoClick();
    EXPECT_FLOAT_EQ(f.Fase_por_Ponto, 36);
    EXPECT_EQ(g.conta(TGrafico::Tempo, 2), 73);
    EXPECT_NEAR(g.marcas.back().x, 1020 * 0.4, 1e-3);
    f.ScrollBarT2.Position = 310;
    f.BtnDefineCicloTempoClick();
    EXPECT_EQ(g.conta(TGrafico::Tempo, 2), 0);
    EXPECT_FLOAT_EQ(f.Fase_por_Ponto, 36);
}

TEST(FerramentasFrame, BandasAutomaticas)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    FerramentasTeste t;
    t.referencia();
    std::vector<float> a(8192, 0.0f);
    for (int i = 8; i <= 40; ++i)
        a[size_t(i)] = 1;
    t.espectro(a, 0.25f);
    TFrameSinalFerramentas& f = *t.frame;
    GraficosCompletos& g = t.graficos;

    f.BtnDefCPBClick();
    ASSERT_GT(f.NrBandas_CPB, 20);
    EXPECT_EQ(f.NrBandas_CPB, int(f.Val_CPB.size()));
    ASSERT_EQ(f.GridCPB.Linhas.size(), size_t(f.NrBandas_CPB));
    EXPECT_EQ(f.GridCPB.Linhas[0].Texto,
              (std::array<QString, 4>{QStringLiteral("2,0 - 10,0"), QStringLiteral("2,1"), QStringLiteral("3,4"),
                                      QStringLiteral("5,4")}));
    EXPECT_EQ(f.GridCPB.Cabecalho[0], QStringLiteral("F.Inf. - F.Sup.\nHz"));
    EXPECT_EQ(f.GridCPB.Cabecalho[1], QStringLiteral("Val.\nm/s2"));
    EXPECT_EQ(f.BtnCPBImagem, 20);
    EXPECT_FLOAT_EQ(f.Max.CPB, f.Ala_CPB[0].Ala2);
    // Staircases only while "A.B.A." is down.
    EXPECT_EQ(std::count_if(g.xys.begin(), g.xys.end(), [](const auto& x) { return x.classe == 11; }), 0);

    f.BtnCPB.Down = true;
    f.BtnCPBClick();
    EXPECT_TRUE(g.estado[TGrafico::Freq].logX);
    EXPECT_TRUE(g.estado[TGrafico::Freq].log);
    EXPECT_FALSE(f.MenuEscalaLinearHabilitado);
    EXPECT_GT(g.Faixa(TGrafico::Freq).XMin, 0);
    EXPECT_GT(g.Faixa(TGrafico::Freq).YMin, 0);
    std::vector<unsigned> cores;
    for (const auto& x : g.xys)
        if (x.classe == 11)
            cores.push_back(x.rgb);
    EXPECT_EQ(cores, (std::vector<unsigned>{0x0000FF, 0x008000, 0xFF0000}));
    f.ChkBoxAla2CPB = false;
    f.ChkBoxAla1CPBClick();
    EXPECT_EQ(std::count_if(g.xys.begin(), g.xys.end(), [](const auto& x) { return x.classe == 11; }), 2);

    // Evaluation: colours of the level cells and the button's icon.
    f.Val_CPB[0] = 1.0f;
    f.Ala_CPB[0].Ala1 = 0.9f;
    f.Ala_CPB[0].Ala2 = 1.2f;
    f.EstadoAlarmeCPB();
    EXPECT_EQ(f.GridCPB.Linhas[0].Cor1, TCorCelulaCPB::Amarelo);
    EXPECT_EQ(f.GridCPB.Linhas[0].Cor2, TCorCelulaCPB::Info);
    EXPECT_EQ(f.BtnCPBImagem, 21);
    f.Val_CPB[0] = 1.3f;
    f.EstadoAlarmeCPB();
    EXPECT_EQ(f.GridCPB.Linhas[0].Cor2, TCorCelulaCPB::Vermelho);
    EXPECT_EQ(f.GridCPB.Linhas[0].Cor1, TCorCelulaCPB::Amarelo);
    EXPECT_EQ(f.BtnCPBImagem, 22);
    f.Val_CPB[0] = 1.2f;
    f.EstadoAlarmeCPB();
    EXPECT_EQ(f.BtnCPBImagem, 21);

    // A cell puts the cursors on its band; the arrows and "OK" adjust the levels.
    f.BtnTabelaCPB = true;
    f.BtnTabelaCPBClick();
    EXPECT_TRUE(f.MenuCursorRelativoFreq);
    f.GridCPBCellChanging(2, 2);
    EXPECT_EQ(f.ScrollBarF1.Position, 40);
    EXPECT_EQ(f.ScrollBarF2.Position, 49);
    EXPECT_TRUE(f.AjusteCPBVisivel);
    EXPECT_EQ(f.LabelAjuste_CPB, f.GridCPB.Cabecalho[2]);
    EXPECT_EQ(f.NumIOAjuste_CPB, f.GridCPB.Linhas[1].Texto[2]);
    f.Ala_CPB[1].Ala1 = f.Ala_CPB[1].Ala2 = 1.0f;
    f.BtnCPB_UPClick();
    EXPECT_FLOAT_EQ(f.Ala_CPB[1].Ala1, 1.05f);
    EXPECT_FLOAT_EQ(f.Ala_CPB[1].Ala2, 1.05f);
    f.NumIOAjuste_CPB = QStringLiteral("0.5");
    f.Btn_Ajuste_CPB_OKClick();
    EXPECT_FLOAT_EQ(f.Ala_CPB[1].Ala1, 0.5f);
    EXPECT_EQ(f.GridCPB.Linhas[1].Texto[2], QStringLiteral("0,5"));
    EXPECT_EQ(f.NumIOAjuste_CPB, QStringLiteral("0,5"));
    f.GridCPBCellChanging(0, 2);
    EXPECT_FALSE(f.AjusteCPBVisivel);
    f.BtnCPB_DownClick();
    EXPECT_EQ(f.Ala_CPB[1].Freq, 39);
    EXPECT_EQ(f.GridCPB.Linhas[1].Texto[0].left(4), QStringLiteral("9,8 "));

    // A new spectrum gives new values, without the end line.
    t.espectro(a, 0.25f);
    f.CalculaValCPB();
    EXPECT_EQ(f.GridCPB.Linhas[0].Texto[1], QStringLiteral("2,0"));

    // "Define" without a spectrum leaves the bands; "A.B.A." up takes the drawing away.
    const int n = f.NrBandas_CPB;
    t.espectro({}, 0.0f);
    f.BtnDefCPBClick();
    EXPECT_EQ(f.NrBandas_CPB, n);
    EXPECT_EQ(f.Val_CPB.size(), size_t(n));
    f.BtnCPB.Down = false;
    f.BtnCPBClick();
    EXPECT_EQ(std::count_if(g.xys.begin(), g.xys.end(), [](const auto& x) { return x.classe == 11; }), 0);
    EXPECT_FALSE(g.estado[TGrafico::Freq].logX);
    EXPECT_FALSE(f.BtnTabelaCPB);
    EXPECT_TRUE(f.MenuEscalaLinearHabilitado);
}

TEST(FerramentasFrame, BandasAutomaticasSeguemAMedida)
{
    // With "A.B.A." down every new spectrum is evaluated and drawn.
    FerramentasTeste t;
    t.referencia();
    TFrameSinalFerramentas& f = *t.frame;
    f.BtnDefCPBClick();
    ASSERT_GT(f.NrBandas_CPB, 5);
    f.BtnCPB.Down = true;
    f.BtnCPBClick();
    const std::vector<float> antes = f.Val_CPB;
    EXPECT_EQ(f.BtnCPBImagem, 20);
    f.Inicia_Leitura();
    t.adquire({linhaColetor(cosseno(1024, 1500, 100))});
    EXPECT_GT(*std::max_element(f.Val_CPB.begin(), f.Val_CPB.end()),
              2.5f * *std::max_element(antes.begin(), antes.end()));
    EXPECT_EQ(f.BtnCPBImagem, 22);
    EXPECT_EQ(std::count_if(t.graficos.xys.begin(), t.graficos.xys.end(), [](const auto& x) { return x.classe == 11; }), 3);
}

TEST(FerramentasFrame, ObjetoDoFrameMostraMarcasETabela)
{
    // Saved and read back: the marks in their own label range, the automatic-band table.
    FerramentasTeste t;
    t.referencia();
    TFrameSinalFerramentas& f = *t.frame;
    f.BtnDefCPBClick();
    ASSERT_GT(f.NrBandas_CPB, 3);
    DefineMarca(f.MarcasLblFreq, 100, QStringLiteral("1X"));
    DefineMarca(f.MarcasLblFreq, 200, QStringLiteral("2X"));
    Json obj = Json::object();
    f.SalvaConfigFrame(obj);

    FerramentasTeste outro;
    outro.referencia();
    TFrameSinalFerramentas& o = *outro.frame;
    o.AbreConfigFrame(obj);
    EXPECT_EQ(o.GridCPB.Linhas.size(), size_t(f.NrBandas_CPB));
    // The next spectrum shows the limits on its own line step.
    o.Inicia_Leitura();
    outro.adquire({linhaColetor(cosseno(1024, 500, 100))});
    EXPECT_EQ(o.GridCPB.Linhas[0].Texto, f.GridCPB.Linhas[0].Texto);
    EXPECT_EQ(comentarios(o), (QStringList{"1X", "2X", ""}));
    EXPECT_TRUE(outro.graficos.rotulo(TGrafico::Freq, SlotMarcaFreq + 1).Texto.endsWith(QStringLiteral(" 2X")));
    EXPECT_TRUE(outro.graficos.ligado(TGrafico::Freq, SlotMarcaFreq + 1));
}
