// The chart calls of a signal frame for a processed measurement: item classes, value labels,
// ranges on the scale ladder, logarithmic and linear spectrum, zoom history, polar plot,
// captions, copies, picture names and the print page.
#include "GraficosTeste.h"

#include "core/Espectro.h"
#include "core/Geral.h"
#include "platform/FormatSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Checks what the chart calls of a signal frame leave behind, using recording charts in place of
// real ones. Tests that need a measurement call referencia() on a fresh FrameGraficosTeste, which
// gives the frame a processed signal, then call handlers or drawing methods directly. The results
// are read back from the recorded axis ranges, labels, legends and markers and from the frame's
// own fields. Handlers are called as plain methods, so a test sets button states, scroll positions
// and preferences before the call that reads them. Tests that compare number or date texts fix the
// format settings first.
constexpr int Env = 37, Acel = 38, Vel = 39;

// Adds one for a marker that matches both the chart and the class. The recorded list keeps markers
// from earlier drawings, so a caller that wants the count of one call clears g.marcas first.
int contaMarcadores(const GraficosGravados& g, TGrafico gr, int classe)
{
    int n = 0;
    for (const auto& m : g.marcas)
        n += m.grafico == gr && m.classe == classe;
    return n;
}

} // namespace

TEST(GraficosFrame, MedidaDeReferenciaDesenhadaComEscalasERotulos)
{
    // The label checks below compare texts such as "69." and "FC= 1.4", which need a point as
    // decimal separator whatever the locale of the machine.
    FormatSettingsScope escopo(QLatin1Char('.'));
    FrameGraficosTeste t;
    t.referencia();
    TFrameSinalGraficos& f = *t.frame;
    GraficosCompletos& g = t.graficos;

    // Waveform and spectrum lines are class 1.
    const auto* freq = g.ultima(TGrafico::Freq);
    const auto* tempo = g.ultima(TGrafico::Tempo);
    // Stops the test here if either line was not drawn, as both pointers are dereferenced next.
    ASSERT_TRUE(freq && tempo);
    EXPECT_EQ(freq->classe, 1);
    EXPECT_EQ(tempo->classe, 1);
    EXPECT_EQ(freq->y.size(), 2048u);

    // Spectrum: 0..1000 Hz, the peak of about 69.5 m/s2 gives the ladder entry 100 (step 14).
    const TFaixa ff = g.Faixa(TGrafico::Freq);
    EXPECT_DOUBLE_EQ(ff.XMin, 0);
    EXPECT_DOUBLE_EQ(ff.XMax, 1000);
    EXPECT_DOUBLE_EQ(ff.YMin, 0);
    EXPECT_DOUBLE_EQ(ff.YMax, 100);
    EXPECT_EQ(f.ContaEscalaF, 14);
    EXPECT_EQ(g.estado[TGrafico::Freq].casas, 0);
    // Waveform: the plotted samples, and the peak of about 98.2 gives +-200 (step 15).
    const TFaixa ft = g.Faixa(TGrafico::Tempo);
    // 154 samples are left out at both ends of the 1024, and samples are 0.4 ms apart: the axis
    // runs from 154 * 0.4 = 61.6 ms to 870 * 0.4 = 348 ms.
    EXPECT_NEAR(ft.XMin, 154 * 0.4, 1e-4);
    EXPECT_NEAR(ft.XMax, (1024 - 154) * 0.4, 1e-4);
    // A peak of 98.2 is below 100 and still moves up to the next ladder entry, so a peak close to
    // an entry does not settle on it. The waveform range is symmetrical about zero.
    EXPECT_DOUBLE_EQ(ft.YMax, 200);
    EXPECT_DOUBLE_EQ(ft.YMin, -200);
    EXPECT_EQ(f.ContaEscalaT, 15);

    // Value labels: boxed at their pixel places, with the overall values.
    const TRotulo r13 = g.rotulo(TGrafico::Freq, 13), r14 = g.rotulo(TGrafico::Freq, 14);
    EXPECT_EQ(r13.Estilo, TEstiloRotulo::Caixa);
    // Not tied to the data: X and Y are pixels, so the boxes stay in place when the axis range
    // changes. Frequency marks use the opposite setting.
    EXPECT_FALSE(r13.NosDados);
    EXPECT_EQ(r13.X, 100);
    EXPECT_EQ(r14.X, 200);
    EXPECT_EQ(r13.Y, 40);
    EXPECT_EQ(r13.Tamanho, 13);
    EXPECT_EQ(r13.Texto, FormataValor(f.Dados.Bandas[0]) + QStringLiteral(" RMS"));
    EXPECT_EQ(r14.Texto, FormataValor(f.Dados.Bandas[1]) + QStringLiteral(" PkMax"));
    // The two checks above take their expected text from the same band values the frame uses; this
    // one pins the number itself.
    EXPECT_TRUE(r13.Texto.startsWith(QStringLiteral("69.")));
    EXPECT_TRUE(g.ligado(TGrafico::Tempo, 13));
    EXPECT_TRUE(g.ligado(TGrafico::Tempo, 14));
    // Peak over RMS of the reference signal: 98.2 / 69.5 is about 1.41, the square root of 2
    // expected of a sine.
    EXPECT_TRUE(g.rotulo(TGrafico::Tempo, 15).Texto.startsWith(QStringLiteral("FC= 1.4")));
    EXPECT_EQ(g.rotulo(TGrafico::Tempo, 15).X, 360);
    // Axis names and the caption of a measurement not yet saved.
    EXPECT_EQ(g.estado[TGrafico::Freq].tituloX, QStringLiteral("Hz"));
    EXPECT_EQ(g.estado[TGrafico::Freq].tituloY, QStringLiteral("m/s2"));
    EXPECT_EQ(g.estado[TGrafico::Tempo].tituloY, QStringLiteral("m/s2"));
    EXPECT_EQ(g.estado[TGrafico::Tempo].tituloX, QStringLiteral("Tempo (ms)"));
    EXPECT_EQ(g.estado[TGrafico::Freq].legenda, QStringLiteral("Arquivo inexistente"));
    EXPECT_EQ(f.StatusPaneNomeArquivo, QStringLiteral("Arquivo inexistente"));
    // The mark class is cleared on every legend.
    EXPECT_FALSE(g.estado[TGrafico::Freq].removidas.empty());
    // Class 8 is the one the frequency marks are drawn with, counted in MarcasDeFrequencia.
    EXPECT_EQ(g.estado[TGrafico::Freq].removidas.back(), 8);
}

TEST(GraficosFrame, EnvelopeMostraPicoAPico)
{
    FrameGraficosTeste t;
    // The same reference signal processed as an envelope: the unit becomes g and the second value
    // label changes from PkMax to P-P on both charts.
    t.referencia(Env);
    TFrameSinalGraficos& f = *t.frame;
    EXPECT_TRUE(t.graficos.rotulo(TGrafico::Freq, 14).Texto.endsWith(QStringLiteral(" P-P")));
    EXPECT_TRUE(t.graficos.rotulo(TGrafico::Tempo, 14).Texto.endsWith(QStringLiteral(" P-P")));
    EXPECT_EQ(t.graficos.estado[TGrafico::Freq].tituloY, QStringLiteral("g"));
    // Peak to peak: twice the amplitude of the cosine, whose RMS is band 0.
    EXPECT_NEAR(f.Dados.Bandas[1], 2 * std::sqrt(2.0f) * f.Dados.Bandas[0], 0.05f * f.Dados.Bandas[1]);
}

TEST(GraficosFrame, IntegralMostraVelocidadeNosRotulos)
{
    FrameGraficosTeste t;
    t.referencia(Acel);
    TFrameSinalGraficos& f = *t.frame;
    // The integral is offered for an acceleration measurement; without the enabled button the rest
    // of the test means nothing.
    ASSERT_TRUE(f.BtnIntegral.Enabled);
    // The handler is called directly, so nothing toggles the button: Down must be set before the
    // call that reads it.
    f.BtnIntegral.Down = true;
    f.BtnIntegralClick();
    EXPECT_EQ(t.graficos.estado[TGrafico::Freq].tituloY, QStringLiteral("mm/s"));
    // With the integral on, the labels come from SinalIntegrado and no longer from Dados.Bandas.
    EXPECT_EQ(t.graficos.rotulo(TGrafico::Freq, 14).Texto,
              FormataValor(f.SinalIntegrado.Pico) + QStringLiteral(" PkMax"));
    EXPECT_EQ(t.graficos.rotulo(TGrafico::Freq, 13).Texto,
              FormataValor(f.SinalIntegrado.RMS) + QStringLiteral(" RMS"));
    EXPECT_EQ(t.graficos.estado[TGrafico::Tempo].tituloY, QStringLiteral("mm/s"));
    // The scale follows the integrated spectrum, the larger of the two.
    EXPECT_EQ(f.ContaEscalaF, IndiceEscala(std::max(f.Dados.MaxAmpF, f.SinalIntegrado.MaxAmpF)));
}

TEST(GraficosFrame, DegrausDaEscalaManual)
{
    FrameGraficosTeste t;
    t.referencia();
    TFrameSinalGraficos& f = *t.frame;
    GraficosCompletos& g = t.graficos;

    // "Mais" enlarges the curve, so it goes down the ladder: from step 14 (100) to step 13 (50).
    // It also releases the automatic scale button.
    f.ButtonMaisFreqClick();
    EXPECT_FALSE(f.BtnAutoEscFreq.Down);
    EXPECT_EQ(f.ContaEscalaF, 13);
    EXPECT_DOUBLE_EQ(g.Faixa(TGrafico::Freq).YMax, 50);
    // The automatic scale is no longer applied while its button is up.
    f.GraficoFreq();
    // An automatic scale would have put step 14 back during the redraw.
    EXPECT_EQ(f.ContaEscalaF, 13);

    struct Caso {
        int inicio;
        bool mais;
        int fim;
    };
    // Both ends of the ladder: "Mais" at 1 stays at 1 and "Menos" at 26 stays at 26, while 2 and
    // 25 can still take their one step to the end.
    for (const Caso c : {Caso{1, true, 1}, Caso{2, true, 1}, Caso{26, false, 26}, Caso{25, false, 26}}) {
        // Writes the steps directly to start at the edge; the click that follows must both limit
        // the step and set the axis range from it.
        f.ContaEscalaF = uint8_t(c.inicio);
        f.ContaEscalaT = uint8_t(c.inicio);
        if (c.mais) {
            f.ButtonMaisFreqClick();
            f.ButtonMaisTempoClick();
        } else {
            f.ButtonMenosFreqClick();
            f.ButtonMenosTempoClick();
        }
        EXPECT_EQ(f.ContaEscalaF, c.fim) << c.inicio;
        EXPECT_EQ(f.ContaEscalaT, c.fim) << c.inicio;
        EXPECT_DOUBLE_EQ(g.Faixa(TGrafico::Tempo).YMax, Escala(c.fim));
        EXPECT_DOUBLE_EQ(g.Faixa(TGrafico::Tempo).YMin, -Escala(c.fim));
    }
    EXPECT_FALSE(f.BtnAutoTempo.Down);
    EXPECT_EQ(g.estado[TGrafico::Tempo].casas, 0);

    // "Auto" puts the button down and applies it again.
    f.MenuEscalaAutoFreqClick();
    EXPECT_TRUE(f.BtnAutoEscFreq.Down);
    EXPECT_EQ(f.ContaEscalaF, 14);
    f.MenuEscalaAutoTempoClick();
    EXPECT_EQ(f.ContaEscalaT, 15);
}

TEST(GraficosFrame, EspectroNuloTemEscala50)
{
    FrameGraficosTeste t;
    t.referencia();
    // With no spectrum there is no peak to choose a step from; the scale falls back to step 13,
    // not to the smallest entry. Caption and status text are emptied as well.
    t.frame->LimpaGraficos();
    EXPECT_EQ(t.frame->ContaEscalaF, 13);
    EXPECT_DOUBLE_EQ(t.graficos.Faixa(TGrafico::Freq).YMax, 50);
    EXPECT_TRUE(t.graficos.estado[TGrafico::Freq].legenda.isEmpty());
    EXPECT_TRUE(t.frame->StatusPaneNomeArquivo.isEmpty());
}

TEST(GraficosFrame, LogaritmicaELinear)
{
    FrameGraficosTeste t;
    t.referencia();
    TFrameSinalGraficos& f = *t.frame;
    GraficosCompletos& g = t.graficos;
    EXPECT_FALSE(f.MenuEscalaLinear);
    f.MenuEscalaLinearClick();
    // Despite its name, the flag is true while the axis is logarithmic. The caption names the
    // scale the next click switches to, hence "Linear" here.
    EXPECT_TRUE(f.MenuEscalaLinear);
    EXPECT_EQ(f.MenuEscalaLinearCaption, QStringLiteral("Linear"));
    EXPECT_TRUE(g.estado[TGrafico::Freq].log);
    // A logarithmic axis cannot start at zero, so the lower limit becomes 0.0001, and four
    // decimals are needed to show it. The upper limit stays on the ladder entry.
    EXPECT_DOUBLE_EQ(g.Faixa(TGrafico::Freq).YMin, 0.0001);
    EXPECT_DOUBLE_EQ(g.Faixa(TGrafico::Freq).YMax, 100);
    EXPECT_EQ(g.estado[TGrafico::Freq].casas, 4);
    // A new drawing with the automatic scale keeps the logarithmic axis above zero.
    f.GraficoFreq();
    EXPECT_GT(g.Faixa(TGrafico::Freq).YMin, 0);
    f.MenuEscalaLinearClick();
    EXPECT_FALSE(g.estado[TGrafico::Freq].log);
    EXPECT_EQ(f.MenuEscalaLinearCaption, QStringLiteral("Logarítimica"));
    EXPECT_DOUBLE_EQ(g.Faixa(TGrafico::Freq).YMin, 0);
    EXPECT_EQ(g.estado[TGrafico::Freq].casas, 0);

    // A new frame follows the amplitude preference.
    FrameGraficosTeste t2;
    // The preference has to be set before FrameCreate, which applies it to the menu flag and to
    // the axis.
    t2.principal.prefs.RadioButtonEspLin = false;
    t2.frame->FrameCreate();
    EXPECT_TRUE(t2.frame->MenuEscalaLinear);
    EXPECT_TRUE(t2.graficos.estado[TGrafico::Freq].log);
}

TEST(GraficosFrame, ZoomEVoltar)
{
    FrameGraficosTeste t;
    t.referencia();
    TFrameSinalGraficos& f = *t.frame;
    GraficosCompletos& g = t.graficos;
    f.ModoMouseFreq(TModoMouse::Janela);
    EXPECT_FALSE(f.MenuCursorFreq);
    // Going back leaves the window mode and returns the mouse to the cursor, besides stepping the
    // history.
    f.VoltarZoomClick();
    EXPECT_EQ(f.ModoFreq, TModoMouse::Cursor);
    EXPECT_TRUE(f.MenuCursorFreq);
    ASSERT_EQ(g.estado[TGrafico::Freq].voltas.size(), 1u);
    // The chart receives the counter itself: -1 is one step back, -2 two steps.
    EXPECT_EQ(g.estado[TGrafico::Freq].voltas[0], -1);
    for (int i = 0; i < 19; ++i)
        f.VoltarZoomClick();
    // Twenty calls in total, the one above and these nineteen, but the counter stops at -15.
    EXPECT_EQ(f.ContaZoomFreq, -15);
    EXPECT_EQ(g.estado[TGrafico::Freq].voltas.back(), -15);
    // Choosing a zoom mode starts the history count again; each chart keeps its own.
    f.ModoMouseFreq(TModoMouse::Zoom);
    EXPECT_EQ(f.ContaZoomFreq, 0);
    f.VoltarZoomTempoClick();
    f.VoltarZoomTempoClick();
    EXPECT_EQ(f.ContaZoomTempo, -2);
    EXPECT_EQ(g.estado[TGrafico::Tempo].voltas.back(), -2);
    // A positive count is not counted down: going back from 3 gives -1, not 2.
    f.ContaZoomTempo = 3;
    f.VoltarZoomTempoClick();
    EXPECT_EQ(f.ContaZoomTempo, -1);
}

TEST(GraficosFrame, ZoomDoEspectroTrazOCursor)
{
    FrameGraficosTeste t;
    t.referencia();
    TFrameSinalGraficos& f = *t.frame;
    t.graficos.FaixaX(TGrafico::Freq, 100, 200);
    // Puts the cursor far from the visible range, so that the position checked below can only come
    // from the zoom handler.
    f.ScrollBarF1.Position = f.ScrollBarF1.Min;
    f.RChartFreqZoomPan();
    EXPECT_FALSE(f.BtnAutoEscFreq.Down);
    EXPECT_EQ(f.ScrollBarF1.Position, int(std::trunc(300 / 2.0 / f.Get_EixoX(false, 1) + 0.5)));
    f.ModoMouseFreq(TModoMouse::Arrastar);
    f.ScrollBarF1.Position = f.ScrollBarF1.Min;
    f.RChartFreqZoomPan();
    EXPECT_EQ(f.ScrollBarF1.Position, int(std::trunc(300 / 1.8 / f.Get_EixoX(false, 1) + 0.5)));

    t.graficos.FaixaX(TGrafico::Tempo, 100, 120);
    f.ScrollBarT1.Position = f.ScrollBarT1.Min;
    f.RChartTempoZoomPan();
    EXPECT_FALSE(f.BtnAutoTempo.Down);
    EXPECT_FALSE(f.CursorTempo);
    // The middle of 100..120 ms is 110 ms; at 0.4 ms per sample that is sample 275.
    EXPECT_EQ(f.ScrollBarT1.Position, 275);
}

TEST(GraficosFrame, AlarmesAutomaticosLevantamOLimiteInferior)
{
    FrameGraficosTeste t;
    t.referencia();
    TFrameSinalGraficos& f = *t.frame;
    f.BtnCPB.Down = true;
    // Higher than the spectrum peak of about 69.5, so the alarm maximum decides the scale: 150
    // needs the entry 200 where the spectrum alone takes 100.
    f.Max.CPB = 150;
    f.BtnAutoEscFreqClick();
    const TFaixa ff = t.graficos.Faixa(TGrafico::Freq);
    EXPECT_NEAR(ff.XMin, f.Get_EixoX(false, 4), 1e-6);  // 2 Hz at 0.488 Hz per line
    // Slightly above zero, unlike the 0 of the automatic linear scale without the alarms.
    EXPECT_DOUBLE_EQ(ff.YMin, 0.001);
    EXPECT_DOUBLE_EQ(ff.YMax, 200);
}

TEST(GraficosFrame, Polar)
{
    FrameGraficosTeste t;
    t.referencia();
    TFrameSinalGraficos& f = *t.frame;
    GraficosCompletos& g = t.graficos;
    // Fewer than 10 samples between the time cursors: an empty chart.
    f.ScrollBarT1.Position = 300;
    // From 291 to 300 is 9 samples, one short of the 10 the plot needs. The cursors are also in
    // reverse order here.
    f.ScrollBarT2.Position = 291;
    f.GraficoPolar();
    EXPECT_TRUE(g.xys.empty());

    f.ScrollBarT2.Position = 400;  // ordered: from 300 to 400
    // The zero circle lies at 50 % of the peak value, the 0.5 used for the expected radius below.
    f.ScrollBarZeroPolar.Position = 50;
    f.GraficoPolar();
    ASSERT_EQ(g.xys.size(), 2u);
    EXPECT_EQ(g.xys[0].cor, TCorGrafico::Cursor2);  // reference circle
    EXPECT_EQ(g.xys[1].cor, TCorGrafico::Linha);
    // 100 samples share one turn, 3.6º each, so element 25 is at 90º and element 50 at 180º.
    ASSERT_EQ(f.TabelaXPolar.size(), 100u);
    const float zero = 0.5f * f.Dados.Bandas[1];
    EXPECT_NEAR(f.TabelaCosPolar[0], zero, 1e-3);  // 0º at the top
    EXPECT_NEAR(f.TabelaSenPolar[25], zero, 1e-3); // 90º to the right
    // The radius is the zero circle plus the sample: element 0 belongs to sample 300, the lower
    // cursor. Negative samples fall inside the circle.
    EXPECT_NEAR(f.TabelaYPolar[0], zero + f.Dados.Sinal[300], 1e-3);
    EXPECT_NEAR(f.TabelaFasePolar[50], 180.0f, 1e-4);
    EXPECT_EQ(contaMarcadores(g, TGrafico::Polar, 1), 1);
    // Zero circle and peak add up to about 49 + 98 = 147, which the entry 200 holds.
    EXPECT_DOUBLE_EQ(g.Faixa(TGrafico::Polar).XMax, 200);
    EXPECT_DOUBLE_EQ(g.Faixa(TGrafico::Polar).YMin, -200);

    // Copy of the polar tables: a header and one row per element, four columns.
    const QStringList linhas = f.TextoDadosPolar().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 101);
    EXPECT_EQ(linhas[1].split(QLatin1Char('\t')).size(), 4);
    // The polar cursors move together.
    f.BtnsPosPolarClick(1);
    EXPECT_EQ(f.ScrollBarT1.Position, 301);
    EXPECT_EQ(f.ScrollBarT2.Position, 401);
    // At the end of a bar neither cursor moves: the plotted stretch keeps its 100 samples.
    f.ScrollBarT2.Position = f.ScrollBarT2.Max;
    // Keeps the two cursors 100 samples apart, with the upper one already at its end and the lower
    // one still free to move.
    f.ScrollBarT1.Position = f.ScrollBarT2.Max - 100;
    f.BtnsPosPolarClick(1);
    EXPECT_EQ(f.ScrollBarT2.Position, f.ScrollBarT2.Max);
    EXPECT_EQ(f.ScrollBarT1.Position, f.ScrollBarT2.Max - 100);
    // The other direction is open to both cursors, so the pair moves again and the distance is
    // kept.
    f.BtnsPosPolarClick(-1);
    EXPECT_EQ(f.ScrollBarT2.Position, f.ScrollBarT2.Max - 1);
    EXPECT_EQ(f.ScrollBarT1.Position, f.ScrollBarT2.Max - 101);
}

TEST(GraficosFrame, MarcasDeFrequencia)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    FrameGraficosTeste t;
    t.referencia();
    TFrameSinalGraficos& f = *t.frame;
    GraficosCompletos& g = t.graficos;
    // Four cases: a visible mark with text, a hidden one, a visible one without text and an empty
    // default. The first alone is to be drawn.
    f.MarcasLblFreq.assign(4, TMarca{});
    f.MarcasLblFreq[0] = TMarca{true, 200, QStringLiteral("1X")};
    f.MarcasLblFreq[1] = TMarca{false, 100, QStringLiteral("oculta")};
    f.MarcasLblFreq[2] = TMarca{true, 300, QString()};
    // referencia() has already drawn and recorded markers; without this they could enter the count
    // below.
    g.marcas.clear();
    f.LegendaFreq();
    const TRotulo r = g.rotulo(TGrafico::Freq, SlotMarcaFreq);
    EXPECT_EQ(r.Estilo, TEstiloRotulo::Simples);
    // Placed in data units, unlike the boxed value labels: the mark sits at its spectrum line,
    // with the line's amplitude as Y.
    EXPECT_TRUE(r.NosDados);
    EXPECT_TRUE(r.Transparente);
    EXPECT_EQ(r.Cor, TCorGrafico::Cursor3);
    EXPECT_EQ(r.Texto, FormataValor(f.Get_EixoX(false, 200)) + QStringLiteral("Hz 1X"));
    EXPECT_TRUE(r.Texto.contains(QLatin1Char(',')));
    EXPECT_NEAR(r.Y, f.Dados.AmpF[200], 1e-6);
    EXPECT_FALSE(g.ligado(TGrafico::Freq, SlotMarcaFreq + 1));
    EXPECT_FALSE(g.ligado(TGrafico::Freq, SlotMarcaFreq + 2));
    EXPECT_FALSE(g.ligado(TGrafico::Freq, SlotMarcaFreq + 3));
    ASSERT_EQ(contaMarcadores(g, TGrafico::Freq, 8), 1);
    EXPECT_EQ(g.marcas.back().codigo, 15);

    // A new set-up switches the mark labels off at the next acquisition start.
    f.MudouParametro = true;
    // Value label 13 goes off along with the marks, as it belongs to the old set-up too.
    f.Inicia_Leitura();
    EXPECT_FALSE(g.ligado(TGrafico::Freq, SlotMarcaFreq));
    EXPECT_FALSE(g.ligado(TGrafico::Freq, 13));
}

TEST(GraficosFrame, LegendaComArquivoColetorEMenuDados)
{
    FormatSettingsScope escopo(QLatin1Char('.'), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FrameGraficosTeste t;
    t.referencia();
    TFrameSinalGraficos& f = *t.frame;
    // The caption parts come from the folders: machine, channel, then the set-up folder, whose
    // "1kHz" and "2k" give the filter and the number of lines.
    const QString pasta = dir.path() + QStringLiteral("/Maquina/Canal 1/A 1kHz 2k");
    ASSERT_TRUE(QDir().mkpath(pasta));
    f.NomeArquivoSinal = pasta + QStringLiteral("/240101_101500.KORU8");
    f.Dados.DataHora = 44931.4270833333;  // 05/01/2023 10:15:00
    f.SetCaptionRchart();
    // The name is set but there is no such file on disk yet, so the caption says so, while
    // TextoNomeJanela still works from the path alone.
    EXPECT_EQ(f.CaptionTexto, QStringLiteral("Arquivo inexistente"));
    EXPECT_EQ(f.TextoNomeJanela(), QStringLiteral("Maquina - Canal 1\n"));

    QFile arq(f.NomeArquivoSinal);
    // An empty file is enough: the caption depends on the file being there, not on its content.
    ASSERT_TRUE(arq.open(QIODevice::WriteOnly));
    arq.close();
    f.SetCaptionRchart();
    EXPECT_EQ(f.CaptionTexto, QStringLiteral("Maquina - Canal 1 - 05/01/2023 10:15:00"));
    // The tags must come out in the caption as typed, as plain characters.
    f.ColetorUsado = QStringLiteral("<b>ZR</b>");
    f.MenuFiltro = true;
    f.MenuLinha = true;
    f.SetCaptionRchart();
    EXPECT_EQ(f.CaptionTexto,
              QStringLiteral("Coletado por <b>ZR</b> - Maquina - Canal 1 - 05/01/2023 10:15:00 - 1kHz - 2k Linhas"));
    EXPECT_EQ(t.graficos.estado[TGrafico::Tendencia].legenda, f.CaptionTexto);
    EXPECT_EQ(t.graficos.estado[TGrafico::Tempo].legenda, f.CaptionTexto);

    f.NomeArquivoSinal.clear();
    f.MenuFiltro = f.MenuLinha = false;
    f.SetCaptionRchart();
    // The collector prefix does not depend on a file and stays when the name is empty.
    EXPECT_EQ(f.CaptionTexto, QStringLiteral("Coletado por <b>ZR</b> - Arquivo inexistente"));
}

TEST(GraficosFrame, CopiasDeTexto)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    FrameGraficosTeste t;
    t.referencia();
    TFrameSinalGraficos& f = *t.frame;
    // Drops the empty piece after the final line break, so the sizes below are exactly the header
    // plus the data rows.
    auto linhas = [](const QString& s) { return s.split(QLatin1Char('\n'), Qt::SkipEmptyParts); };

    const QStringList a = linhas(f.TextoAmplitudeFreq());
    ASSERT_EQ(a.size(), 1 + 2048);
    EXPECT_EQ(a[0], QStringLiteral("Arquivo inexistente (m/s2)"));
    EXPECT_EQ(a[201], FormataValor(f.Dados.AmpF[200]));

    const QStringList ax = linhas(f.TextoAmplitudeEixoXFreq());
    ASSERT_EQ(ax.size(), 1 + 2048);
    EXPECT_EQ(ax[0], QStringLiteral("Hz\tArquivo inexistente (m/s2)"));
    EXPECT_EQ(ax[201], FormataValor(f.Get_EixoX(false, 200)) + QLatin1Char('\t') + FormataValor(f.Dados.AmpF[200]));

    const QStringList tp = linhas(f.TextoAmplitudeTempo());
    ASSERT_EQ(tp.size(), 1 + 1024);
    // Every sample of the displayed signal, the band filter never used.
    const QStringList tx = linhas(f.TextoAmplitudeEixoXTempo());
    ASSERT_EQ(tx.size(), 1 + 1024);
    EXPECT_EQ(tx[0], QStringLiteral("Tempo (ms)\tArquivo inexistente (m/s2)"));
    EXPECT_EQ(tx[1], QStringLiteral("0,00\t") + FormataValor(f.Dados.Sinal[0]));
    // Row 11 is sample 10: 10 * 0.4 ms = 4,00. Time counts from the first sample of the signal,
    // not from the first one plotted.
    EXPECT_EQ(tx[11].section(QLatin1Char('\t'), 0, 0), QStringLiteral("4,00"));
}

TEST(GraficosFrame, NomeDaFiguraDoEspectro)
{
    FrameGraficosTeste t;
    t.principal.diretorioBase = QStringLiteral("/dados/base/");
    // The base folder is cut from the front, and the set-up folder and file name from the end; the
    // levels left between them are joined with spaces.
    t.frame->NomeHistorico = QStringLiteral("/dados/base/Fabrica/Bomba 2/Canal 1/V 1kHz 8k/V 1kHz 8k.HST9");
    t.frame->Norma.Index = 2;
    EXPECT_EQ(t.frame->NomeFiguraEspectro(), QStringLiteral("Espectro Velocidade - Fabrica Bomba 2 Canal 1.JPG"));
    t.frame->Norma.Index = 0;
    EXPECT_TRUE(t.frame->NomeFiguraEspectro().startsWith(QStringLiteral("Espectro Envelope - ")));
    t.frame->Norma.Index = 3;
    // Index 3 has no fixed name in the title; the Y axis title takes its place.
    t.frame->TituloFreqY = QStringLiteral("bar");
    EXPECT_TRUE(t.frame->NomeFiguraEspectro().startsWith(QStringLiteral("Espectro bar - ")));
}

TEST(GraficosFrame, NomesDasBandasParaATendencia)
{
    FrameGraficosTeste t;
    const QStringList n = t.frame->NomesBandas();
    ASSERT_EQ(n.size(), 15);
    EXPECT_EQ(n[0], QStringLiteral("RMS"));
    EXPECT_EQ(n[2], QStringLiteral("F. Crista"));
    struct Caso {
        uint8_t indice;
        int item;
    };
    // Indices 0 and 1 start the trend on item 1, 2 and 3 on item 0.
    for (const Caso c : {Caso{0, 1}, Caso{1, 1}, Caso{2, 0}, Caso{3, 0}}) {
        t.frame->Norma.Index = c.indice;
        EXPECT_EQ(t.frame->BandaTendenciaInicial(), c.item);
    }
}

TEST(GraficosFrame, PaginaImpressa)
{
    struct Caso {
        double dpi;
        QSizeF pagina;
        double escala;
    };
    // Margins are 100 pixels at 96 dpi on both sides. The first two charts fit at dpi / 96: 600 of
    // 600 free, 3750 of 3850. The other two are reduced to the free width: (4960 - 1250) / 600 =
    // 6.18 instead of 6.25, and (500 - 200) / 600 = 0.5.
    for (const Caso c : {Caso{96, QSizeF(800, 1100), 1.0}, Caso{600, QSizeF(5100, 7016), 6.25}, Caso{600, QSizeF(4960, 7016), 3710.0 / 600},
                         Caso{96, QSizeF(500, 1100), 0.5}}) {
        const TPaginaImpressao p = LayoutImpressao(QSizeF(600, 300), c.dpi, c.pagina);
        const double k = c.dpi / 96;
        EXPECT_DOUBLE_EQ(p.Cabecalho.x(), 100 * k);
        EXPECT_DOUBLE_EQ(p.Cabecalho.y(), 40 * k);
        EXPECT_DOUBLE_EQ(p.Grafico.x(), 100 * k);
        EXPECT_DOUBLE_EQ(p.Grafico.y(), 200 * k);
        EXPECT_NEAR(p.Escala, c.escala, 1e-9) << c.dpi << " " << c.pagina.width();
        // The right margin is at least as wide as the left one; 1e-9 allows for rounding.
        EXPECT_LE(p.Grafico.x() + 600 * p.Escala, c.pagina.width() - p.Grafico.x() + 1e-9);
    }
}

TEST(GraficosFrame, ColunasCSVDaReconstrucao)
{
    FormatSettingsScope escopo(QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    FrameGraficosTeste t;
    t.referencia();
    TFrameSinalGraficos& f = *t.frame;
    f.Dados.DataHora = 44931.4270833333;
    f.Gera_CSV_T = f.Gera_CSV_F = true;
    f.GraficoTempo();
    f.GraficoFreq();
    // A second waveform after the spectrum shows that the two tables count their columns
    // separately.
    f.GraficoTempo();
    const TColunasCSV& csv = t.principal.csv;
    EXPECT_EQ(csv.Linha_CSV_T, 2);
    EXPECT_EQ(csv.Linha_CSV_F, 1);
    // Column 0 is the axis, followed by one column per drawing: two waveforms give 3, one spectrum
    // gives 2.
    ASSERT_EQ(csv.Str_CSV_Tempo.size(), 3u);
    // Both end samples are plotted, hence the + 1: with 154 left out at the ends, 1024 - 308 + 1 =
    // 717 values.
    const int plotados = 1024 - 2 * f.LimiteSinal + 1;
    ASSERT_EQ(csv.Str_CSV_Tempo[0].size(), 1 + plotados);
    EXPECT_EQ(csv.Str_CSV_Tempo[0][0], QStringLiteral("Tempo (ms)"));
    // Here time starts at zero on the first plotted sample, whereas the chart axis starts at 61.6
    // ms. The next row is one sampling interval later.
    EXPECT_EQ(csv.Str_CSV_Tempo[0][1], QStringLiteral("0,00"));
    EXPECT_EQ(csv.Str_CSV_Tempo[0][2], FormataValor(f.Adquirido.Taqu));
    EXPECT_EQ(csv.Str_CSV_Tempo[2][0], QStringLiteral("05/01/2023 10:15:00"));
    // The first value under the date heading is the first plotted sample, at index LimiteSinal,
    // not sample 0.
    EXPECT_EQ(csv.Str_CSV_Tempo[2][1], FormataValor(f.Dados.Sinal[size_t(f.LimiteSinal)]));
    ASSERT_EQ(csv.Str_CSV_Espec.size(), 2u);
    EXPECT_EQ(csv.Str_CSV_Espec[0][0], QStringLiteral("Freq. (Hz)"));
    ASSERT_EQ(csv.Str_CSV_Espec[1].size(), 1 + 2048);
    EXPECT_EQ(csv.Str_CSV_Espec[1][201], FormataValor(f.Dados.AmpF[200]));
}
