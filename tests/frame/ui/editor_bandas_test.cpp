// The alarm band editor of a signal frame: activation and its refusals, the level, limit and name
// fields, deletion, the levels from the current value and the trend mean, the excluded ranges
// and the bands drawn on the spectrum.
#include "GraficosTeste.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "support/ArquivosTeste.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// A frame with a flat spectrum at 0.25 Hz a line and both frequency cursors free.
struct Editor : FerramentasTeste {
    ScriptedMessages msgs;
    QTemporaryDir dir;
    // With pastas, the data folders lie in a temporary folder.
    explicit Editor(bool pastas = false)
    {
        if (pastas) {
            principal.diretorioBase = dir.path() + QStringLiteral("/Dados/");
            principal.diretorioDados = dir.path() + QStringLiteral("/Dados/Maquina");
        }
        referencia();
        espectro(std::vector<float>(8192, 0.1f), 0.25f);
    }
    // Shows band b (0-based) in the editor.
    void mostra(int b)
    {
        frame->SpinEditContaBanda = b + 1;
        frame->SpinEditContaBandaChange();
    }
    // Types into a field and runs its handler.
    void digita(QString TFrameSinalFerramentas::*campo, void (TFrameSinalFerramentas::*handler)(), const char* t)
    {
        frame.get()->*campo = QString::fromLatin1(t);
        (frame.get()->*handler)();
    }
    void defineBanda(int b, const char* nome, const char* inf, const char* sup, const char* n1, const char* n2)
    {
        mostra(b);
        frame->EditNomeBanda = QString::fromLatin1(nome);
        frame->EditNomeBandaChange();
        digita(&TFrameSinalFerramentas::NumIOFreqInf, &TFrameSinalFerramentas::NumIOFreqInfChange, inf);
        digita(&TFrameSinalFerramentas::NumIOFreqSup, &TFrameSinalFerramentas::NumIOFreqSupChange, sup);
        digita(&TFrameSinalFerramentas::NumIOBandaNivel1, &TFrameSinalFerramentas::NumIOBandaNivel1Change, n1);
        digita(&TFrameSinalFerramentas::NumIOBandaNivel2, &TFrameSinalFerramentas::NumIOBandaNivel2Change, n2);
        frame->CheckBoxBanda = true;
        frame->CheckBoxBandaClick();
    }
};

} // namespace

TEST(EditorBandas, AtivacaoSoComNiveisLimitesENome)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    Editor t;
    TFrameSinalFerramentas& f = *t.frame;
    t.mostra(3);
    EXPECT_TRUE(f.EditNomeBandaHabilitado);
    EXPECT_FALSE(f.GrBoxBandaExcluidasVisivel);
    // Showing a band fills the fields and changes nothing.
    EXPECT_FALSE(t.principal.mudouConfig);

    // Level 1 of 0, or equal to level 2: unchecked without a word.
    const struct {
        const char *n1, *n2;
    } niveis[] = {{"0", "2"}, {"2", "2"}, {"3", "2"}};
    for (const auto& n : niveis) {
        t.defineBanda(3, "", "10", "20", n.n1, n.n2);
        EXPECT_FALSE(f.CheckBoxBanda) << n.n1;
        EXPECT_FALSE(f.Alarme.Ativo[3]);
    }
    EXPECT_TRUE(t.msgs.shown().isEmpty());

    // Limits out of order, then no name: each with its warning, the band stays off.
    t.defineBanda(3, "", "30", "20", "1", "2");
    EXPECT_EQ(t.msgs.last(), QStringLiteral("Ajuste as Freqüências da Banda"));
    EXPECT_FALSE(f.CheckBoxBanda);
    t.defineBanda(3, "", "10", "20", "1", "2");
    EXPECT_EQ(t.msgs.last(), QStringLiteral("Defina um nome para esta Banda"));
    EXPECT_FALSE(f.Alarme.Ativo[3]);
    EXPECT_EQ(f.TabTendencia.Icone(7, LinhaMarcador), -1);
    EXPECT_EQ(t.msgs.shown().size(), 2);
    // The files window's batch jobs run without them.
    t.arquivos.refazHist = true;
    t.defineBanda(3, "", "10", "20", "1", "2");
    EXPECT_EQ(t.msgs.shown().size(), 2);
    t.arquivos.refazHist = false;

    t.defineBanda(3, "Desbalanceamento", "10", "20", "1", "2");
    EXPECT_TRUE(f.CheckBoxBanda);
    EXPECT_TRUE(f.Alarme.Ativo[3]);
    EXPECT_EQ(f.Alarme.Nome[3].toString(), QStringLiteral("Desbalanceamento"));
    EXPECT_FLOAT_EQ(f.Alarme.Nivel1[3], 1);
    EXPECT_FLOAT_EQ(f.Alarme.Nivel2[3], 2);
    EXPECT_EQ(f.Alarme.FreqInf[3], 40);
    EXPECT_EQ(f.Alarme.FreqSup[3], 80);
    EXPECT_EQ(f.TabTendencia.Cells(7, LinhaNome), QStringLiteral("Desbalanceamento"));
    EXPECT_EQ(f.TabTendencia.Cells(7, LinhaNome2), QStringLiteral("Desbalanceamento"));
    EXPECT_EQ(f.TabTendencia.Cells(7, LinhaNivel1), QStringLiteral("1,00"));
    EXPECT_EQ(f.TabTendencia.Cells(7, LinhaNivel2), QStringLiteral("2,00"));
    EXPECT_EQ(f.TabTendencia.Cells(7, LinhaInf), QStringLiteral("10,00"));
    EXPECT_EQ(f.TabTendencia.Cells(7, LinhaSup), QStringLiteral("20,00"));
    EXPECT_EQ(f.TabTendencia.Icone(7, LinhaMarcador), IconeBandaAtiva);
    EXPECT_TRUE(f.TabelaDesatualizada);
    EXPECT_TRUE(f.BtnSalvaTendencia.Enabled);
    EXPECT_TRUE(f.CheckBoxReleHabilitado);
    EXPECT_TRUE(t.principal.mudouConfig);
    // The cursors sit on the band: the main one on its upper limit.
    EXPECT_EQ(f.ScrollBarF1.Position, 80);
    EXPECT_EQ(f.ScrollBarF2.Position, 40);
    f.CheckBoxRele = true;
    f.CheckBoxReleClick();
    EXPECT_TRUE(f.Alarme.Rele[3]);

    // Above its level 1 the shown band's level field turns red.
    f.Dados.Bandas[3] = 1.5f;
    t.mostra(3);
    EXPECT_TRUE(f.NumIOBandaNivel1Vermelho);
    EXPECT_FALSE(f.NumIOBandaNivel2Vermelho);
    // Bands 0..2 keep their names and have excluded ranges.
    t.mostra(1);
    EXPECT_FALSE(f.EditNomeBandaHabilitado);
    EXPECT_TRUE(f.GrBoxBandaExcluidasVisivel);
    EXPECT_EQ(f.EditNomeBanda, QStringLiteral("Pico Max."));
}

TEST(EditorBandas, LimitesNaLinhaMaisProxima)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    Editor t;
    TFrameSinalFerramentas& f = *t.frame;
    t.mostra(5);
    const struct {
        const char* texto;
        int linha;
    } casos[] = {{"25", 100}, {"2.625", 10}, {"2,875", 12}};
    for (const auto& c : casos) {
        t.digita(&TFrameSinalFerramentas::NumIOFreqInf, &TFrameSinalFerramentas::NumIOFreqInfChange, c.texto);
        EXPECT_EQ(f.Alarme.FreqInf[5], c.linha) << c.texto;
    }
    // A field emptied stores 0 and empties the header cell.
    t.digita(&TFrameSinalFerramentas::NumIOBandaNivel1, &TFrameSinalFerramentas::NumIOBandaNivel1Change, "");
    EXPECT_FLOAT_EQ(f.Alarme.Nivel1[5], 0);
    EXPECT_TRUE(f.TabTendencia.Cells(9, LinhaNivel1).isEmpty());
    // In kCPM the fields are kCPM.
    t.canal.cpm = true;
    f.AtualizaCPM();
    EXPECT_EQ(f.NumIOFreqInf, QStringLiteral("0,18"));  // line 12 = 3 Hz = 0.18 kCPM
    t.digita(&TFrameSinalFerramentas::NumIOFreqSup, &TFrameSinalFerramentas::NumIOFreqSupChange, "0,6");
    EXPECT_EQ(f.Alarme.FreqSup[5], 40);
}

TEST(EditorBandas, NiveisDoValorAtualEDaMedia)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    Editor t;
    TFrameSinalFerramentas& f = *t.frame;
    t.principal.prefs.SpinEditAlarPadrao = 60;
    f.Dados.Bandas[0] = 2.0f;
    t.mostra(0);
    f.BtnAjustaFiltroClick();
    EXPECT_EQ(f.NumIOBandaNivel1, QStringLiteral("3,20"));
    EXPECT_EQ(f.NumIOBandaNivel2, QStringLiteral("5,12"));
    EXPECT_FLOAT_EQ(f.Alarme.Nivel1[0], 3.2f);
    EXPECT_FLOAT_EQ(f.Alarme.Nivel2[0], 5.12f);
    // Empty limits become the integration cutoff ("2" Hz) and 1000 Hz.
    EXPECT_EQ(f.Alarme.FreqInf[0], 8);
    EXPECT_EQ(f.Alarme.FreqSup[0], 4000);

    // A user band takes the cursors' lines and the RMS between them.
    f.MenuCursorRelativoFreq = true;
    f.ScrollBarF1.Position = 60;
    f.ScrollBarF2.Position = 40;
    t.mostra(4);
    f.ScrollBarF1.Position = 60;
    f.ScrollBarF2.Position = 40;
    f.BtnAjustaFiltroClick();
    EXPECT_EQ(f.Alarme.FreqInf[4], 40);
    EXPECT_EQ(f.Alarme.FreqSup[4], 60);
    const float v = RMSLinhas(f.Dados.AmpF, 40, 60);
    EXPECT_EQ(f.NumIOBandaNivel1, FormataValor(v * 1.6f));

    // "Define %Média": nothing without data rows; the mean of the band's column otherwise.
    const QString antes = f.NumIOBandaNivel1;
    f.BtnAjustaPelaMediaClick();
    EXPECT_EQ(f.NumIOBandaNivel1, antes);
    f.TabTendencia.SetRowCount(LinhaDadosTendencia + 3);
    f.TabTendencia.SetCells(8, LinhaDadosTendencia, QStringLiteral("1"));
    f.TabTendencia.SetCells(8, LinhaDadosTendencia + 1, QStringLiteral("3"));
    f.BtnAjustaPelaMediaClick();
    EXPECT_EQ(f.NumIOBandaNivel1, QStringLiteral("3,20"));
    EXPECT_EQ(f.NumIOBandaNivel2, QStringLiteral("5,12"));
    EXPECT_FLOAT_EQ(f.Alarme.Nivel2[4], 5.12f);
}

TEST(EditorBandas, EliminarBandaETrocasExcluidas)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    Editor t;
    TFrameSinalFerramentas& f = *t.frame;
    for (int b = 3; b < NumeroBandas; ++b) {
        const QByteArray nome = "B" + QByteArray::number(b);
        t.defineBanda(b, nome.constData(), "10", "20", "1", "2");
        f.Alarme.ExclInf[size_t(b)] = b;
    }
    ASSERT_TRUE(f.Alarme.Ativo[14]);
    t.principal.mudouConfig = false;
    t.mostra(3);
    f.BtnEliminaBandaClick();
    EXPECT_EQ(f.Alarme.Nome[3].toString(), QStringLiteral("B4"));
    EXPECT_EQ(f.Alarme.Nome[13].toString(), QStringLiteral("B14"));
    EXPECT_TRUE(f.Alarme.Nome[14].isEmpty());
    EXPECT_FALSE(f.Alarme.Ativo[14]);
    EXPECT_EQ(f.Alarme.FreqSup[14], 0);
    EXPECT_FLOAT_EQ(f.Alarme.Nivel2[14], 0);
    for (int b = 3; b < NumeroBandas; ++b)
        EXPECT_EQ(f.Alarme.ExclInf[size_t(b)], b);
    EXPECT_TRUE(t.principal.mudouConfig);
    // The header and the editor follow.
    EXPECT_EQ(f.TabTendencia.Cells(7, LinhaNome), QStringLiteral("B4"));
    EXPECT_TRUE(f.TabTendencia.Cells(18, LinhaNome).isEmpty());
    EXPECT_EQ(f.TabTendencia.Icone(18, LinhaMarcador), -1);
    EXPECT_EQ(f.EditNomeBanda, QStringLiteral("B4"));
    // Bands 0..2 cannot be deleted.
    t.mostra(2);
    f.BtnEliminaBandaClick();
    EXPECT_EQ(f.Alarme.Nome[2].toString(), QStringLiteral("F. Crista"));

    // Excluded ranges: from the cursors, typed, switched.
    f.SpinEditBandaExcl = 2;
    f.SpinEditBandaExclChange();
    f.ScrollBarF1.Position = 30;
    f.ScrollBarF2.Position = 10;
    f.BtnDefFreqExclClick();
    EXPECT_EQ(f.Alarme.ExclInf[1], 10);
    EXPECT_EQ(f.Alarme.ExclSup[1], 30);
    EXPECT_EQ(f.NumIOExclInf, QStringLiteral("2,50"));
    EXPECT_EQ(f.NumIOExclSup, QStringLiteral("7,50"));
    t.digita(&TFrameSinalFerramentas::NumIOExclInf, &TFrameSinalFerramentas::NumIOExclInfChange, "5");
    EXPECT_EQ(f.Alarme.ExclInf[1], 20);
    EXPECT_EQ(f.ScrollBarF2.Position, 20);
    f.CkBxBandaExclAtiva = true;
    f.CkBxBandaExclAtivaClick();
    EXPECT_TRUE(f.Alarme.ExclAtivo[1]);
    f.SpinEditBandaExcl = 3;
    f.SpinEditBandaExclChange();
    EXPECT_TRUE(f.NumIOExclInf.isEmpty());
    EXPECT_FALSE(f.CkBxBandaExclAtiva);
}

TEST(EditorBandas, BandasNoEspectro)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    Editor t;
    TFrameSinalFerramentas& f = *t.frame;
    GraficosCompletos& g = t.graficos;
    t.principal.prefs.SpinEditAlarPadrao = 60;
    t.defineBanda(5, "Engrenamento", "10", "15", "1", "2");
    t.defineBanda(6, "Desligada", "20", "25", "0", "2");
    f.BtnAlarme.Down = true;
    f.BtnAlarmeClick();
    EXPECT_TRUE(f.MenuCursorRelativoFreq);
    f.CheckBoxVerBandas = true;
    f.CheckBoxVerBandasClick();
    ASSERT_EQ(g.retangulos.size(), 3u);
    EXPECT_DOUBLE_EQ(g.retangulos[0].x1, 10);
    EXPECT_DOUBLE_EQ(g.retangulos[0].x2, 15);
    EXPECT_FLOAT_EQ(float(g.retangulos[0].y2), 1);
    EXPECT_FLOAT_EQ(float(g.retangulos[1].y2), 2);
    EXPECT_FLOAT_EQ(float(g.retangulos[2].y2), 3.2f);
    EXPECT_EQ(g.retangulos[0].rgb, 0xCAFF70u);
    EXPECT_EQ(g.retangulos[2].rgb, 0xF08080u);
    EXPECT_FLOAT_EQ(f.Max.Banda, 3.2f);
    const TRotulo r = g.rotulo(TGrafico::Freq, 3);
    EXPECT_EQ(r.Texto, QStringLiteral("Engrenamento"));
    EXPECT_EQ(r.Angulo, 90);
    EXPECT_TRUE(r.NosDados);
    EXPECT_FALSE(g.ligado(TGrafico::Freq, 4));
    // The spectrum is drawn over the bands, once, and its scale reaches their top.
    EXPECT_EQ(std::count_if(g.series.begin(), g.series.end(),
                            [](const auto& s) { return s.grafico == TGrafico::Freq && s.classe == 1; }),
              1);
    EXPECT_GE(g.Faixa(TGrafico::Freq).YMax, 3.2);
    // Again: not drawn twice.
    f.CheckBoxVerBandasClick();
    EXPECT_EQ(g.retangulos.size(), 3u);

    // Closing the panel takes them away.
    f.BtnAlarme.Down = false;
    f.BtnAlarmeClick();
    EXPECT_FALSE(f.CheckBoxVerBandas);
    EXPECT_TRUE(g.retangulos.empty());
    EXPECT_FALSE(g.ligado(TGrafico::Freq, 3));
}

// The trend chart follows the editor while it shows the edited band: its level lines come with
// the activation, move with a level and leave with the deactivation. A band deleted or a band
// set imported brings the trend selector, and the chart with it, back to the kind's band.
TEST(EditorBandas, NiveisNaTendencia)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    Editor t;
    TFrameSinalFerramentas& f = *t.frame;
    GraficosCompletos& g = t.graficos;
    TGrade& tab = f.TabTendencia;
    tab.SetRowCount(LinhaDadosTendencia + 3);
    for (int r = LinhaDadosTendencia; r < LinhaDadosTendencia + 2; ++r) {
        tab.SetCells(0, r, QStringLiteral("medida"));
        tab.SetData(r, 45000 - r);
        tab.SetMarcado(1, r, true);
        tab.SetCells(8, r, QStringLiteral("0,5"));
    }
    auto niveis = [&g] {
        std::vector<double> y;
        for (const auto& l : g.linhas)
            if (l.grafico == TGrafico::Tendencia && l.classe == 10)
                y.push_back(l.y1);
        return y;
    };
    auto bandaInicialMostrada = [&] {
        EXPECT_EQ(f.ComboBoxTendencia, f.BandaTendenciaInicial());
        EXPECT_EQ(g.estado[TGrafico::Tendencia].tituloY,
                  f.Norma.Unidade + QStringLiteral(" (") + f.NomeBandaMostrado(f.BandaTendenciaInicial()) + QLatin1Char(')'));
    };

    t.mostra(4);
    f.EditNomeBanda = QStringLiteral("Engrenamento");
    f.EditNomeBandaChange();
    bandaInicialMostrada();
    f.ComboBoxTendencia = 4;
    f.ComboBoxTendenciaChange();
    t.digita(&TFrameSinalFerramentas::NumIOFreqInf, &TFrameSinalFerramentas::NumIOFreqInfChange, "10");
    t.digita(&TFrameSinalFerramentas::NumIOFreqSup, &TFrameSinalFerramentas::NumIOFreqSupChange, "20");
    t.digita(&TFrameSinalFerramentas::NumIOBandaNivel1, &TFrameSinalFerramentas::NumIOBandaNivel1Change, "1");
    t.digita(&TFrameSinalFerramentas::NumIOBandaNivel2, &TFrameSinalFerramentas::NumIOBandaNivel2Change, "2");
    EXPECT_TRUE(niveis().empty());
    f.CheckBoxBanda = true;
    f.CheckBoxBandaClick();
    ASSERT_TRUE(f.Alarme.Ativo[4]);
    EXPECT_EQ(niveis(), (std::vector<double>{1, 2}));
    t.digita(&TFrameSinalFerramentas::NumIOBandaNivel2, &TFrameSinalFerramentas::NumIOBandaNivel2Change, "3");
    EXPECT_EQ(niveis(), (std::vector<double>{1, 3}));
    f.CheckBoxBanda = false;
    f.CheckBoxBandaClick();
    EXPECT_TRUE(niveis().empty());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("bandas.bds"));
    ASSERT_TRUE(f.ExportaBandas(arquivo));
    f.ComboBoxTendencia = 4;
    f.ComboBoxTendenciaChange();
    t.msgs.answer(Resposta::Sim);  // the table has rows: the band goes with its history
    f.BtnEliminaBandaClick();
    bandaInicialMostrada();
    f.ComboBoxTendencia = 4;
    f.ComboBoxTendenciaChange();
    ASSERT_TRUE(f.ImportaBandas(arquivo));
    bandaInicialMostrada();
}

// Deleting a user band that has history asks first; on Yes the values of the bands after it
// move with their bands in the table and the trend document, band 14's are emptied, and every
// name heads its own values. On No nothing changes.
TEST(EditorBandas, EliminarBandaComHistorico)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    Editor t(true);
    TFrameSinalFerramentas& f = *t.frame;
    for (int b = 3; b < 6; ++b) {
        const QByteArray nome = "B" + QByteArray::number(b);
        t.defineBanda(b, nome.constData(), "10", "20", "1", "2");
    }
    // Two measurements: band j holds j (and 0.5 more in the newer one); band 14 holds 14.
    for (int k = 0; k < 2; ++k) {
        f.Dados.DataHora = 44562.5 + k;
        for (int j = 0; j < NumeroBandas; ++j)
            f.Dados.Bandas[size_t(j)] = float(j) + 0.5f * float(k);
        ASSERT_TRUE(f.SalvaLinhaHistorico());
    }
    const QByteArray antes = leArquivo(f.NomeHistorico);

    t.mostra(3);
    t.msgs.answer(Resposta::Nao);
    f.BtnEliminaBandaClick();
    EXPECT_EQ(t.msgs.texts(ScriptedMessages::Kind::Question), QStringList{QStringLiteral("Apagar a banda e o seu histórico?")});
    EXPECT_EQ(f.Alarme.Nome[3].toString(), QStringLiteral("B3"));
    EXPECT_EQ(leArquivo(f.NomeHistorico), antes);

    t.msgs.answer(Resposta::Sim);
    f.BtnEliminaBandaClick();
    EXPECT_EQ(f.Alarme.Nome[3].toString(), QStringLiteral("B4"));
    // The table: band 4's values under its name, now in column 7; band 14's column empty.
    EXPECT_EQ(f.TabTendencia.Cells(7, LinhaNome), QStringLiteral("B4"));
    EXPECT_EQ(f.TabTendencia.Cells(7, 11), QStringLiteral("4,50"));
    EXPECT_EQ(f.TabTendencia.Cells(8, 12), QStringLiteral("5,00"));
    EXPECT_TRUE(f.TabTendencia.Cells(18, 11).isEmpty());
    EXPECT_FALSE(f.TabelaDesatualizada);
    // The document: the same move, band 14 emptied, and the band set with it.
    JsonDoc doc;
    ASSERT_TRUE(doc.load(f.NomeHistorico));
    const Json& dados = doc.root()["Data"];
    ASSERT_EQ(dados.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        ASSERT_EQ(dados[k].size(), 19u);
        const QString meio = k ? QStringLiteral(",50") : QStringLiteral(",00");
        EXPECT_EQ(JsonDoc::asString(dados[k][4 + 2]), QStringLiteral("2") + meio);
        EXPECT_EQ(JsonDoc::asString(dados[k][4 + 3]), QStringLiteral("4") + meio);
        EXPECT_EQ(JsonDoc::asString(dados[k][4 + 13]), QStringLiteral("14") + meio);
        EXPECT_EQ(JsonDoc::asString(dados[k][4 + 14]), QString());
    }
    EXPECT_EQ(doc.string(QStringLiteral("Bandas.Nome[3]")), QStringLiteral("B4"));
    EXPECT_EQ(t.msgs.unanswered(), 0);

    // A band without history goes without a question.
    Editor sem;
    sem.defineBanda(3, "B3", "10", "20", "1", "2");
    sem.mostra(3);
    sem.frame->BtnEliminaBandaClick();
    EXPECT_TRUE(sem.frame->Alarme.Nome[3].isEmpty());
    EXPECT_TRUE(sem.msgs.texts(ScriptedMessages::Kind::Question).isEmpty());
}

// Band limits are lines of the final spectrum ("1kHz", "8k": 0.12207 Hz a line) from the
// moment the set-up is taken, before any spectrum, after a reading and after a pass stopped
// at its first average.
TEST(EditorBandas, LimitesNoEspectroFinalAntesDaLeitura)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    const struct {
        const char* caso;
        int medias, adquiridas;
    } casos[] = {{"antes da leitura", 3, 0}, {"parada na primeira média", 3, 1}, {"depois da leitura", 1, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        FerramentasTeste t;
        TFrameSinalFerramentas& f = *t.frame;
        t.canal.sensiTexto = QStringLiteral("100");
        t.configura(39, 4, 2, c.medias);
        for (int k = 0; k < c.adquiridas; ++k)
            t.adquire({linhaColetor(cosseno(4096, 500, 100))});
        f.Alarme.Nome[3] = QStringLiteral("Engrenamento");
        f.Alarme.Ativo[3] = true;
        f.Alarme.FreqInf[3] = 100;
        f.Alarme.FreqSup[3] = 200;
        f.SetAlarme();
        EXPECT_EQ(f.TabTendencia.Cells(7, LinhaInf), QStringLiteral("12,21"));
        EXPECT_EQ(f.TabTendencia.Cells(7, LinhaSup), QStringLiteral("24,41"));
        f.SpinEditContaBanda = 4;
        f.SpinEditContaBandaChange();
        EXPECT_EQ(f.NumIOFreqInf, QStringLiteral("12,21"));
        f.NumIOFreqInf = QStringLiteral("100");
        f.NumIOFreqInfChange();
        EXPECT_EQ(f.Alarme.FreqInf[3], 819);
        EXPECT_NEAR(f.Get_EixoX(false, 1), 0.12207, 1e-5);
    }
}
