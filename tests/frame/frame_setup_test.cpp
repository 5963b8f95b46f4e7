// The frame's set-up: creation defaults, kinds, sample counts and the acquisition-time panes.
#include "FakesFrame.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST(FrameSetup, Criacao)
{
    FrameTeste t;
    TFrameSinal& f = *t.frame;
    EXPECT_EQ(f.BtnNormaImagem, 39);
    EXPECT_EQ(f.ComboBoxFiltro, 4);
    EXPECT_EQ(f.ComboBoxLinhas, 2);
    EXPECT_EQ(f.SpinEditMedia, 3);
    EXPECT_EQ(f.NumFreqIntegral, QStringLiteral("2"));
    EXPECT_EQ(f.ComboBoxFiltroItens.last(), QStringLiteral("10kHz"));
    EXPECT_EQ(f.ComboBoxFiltroItens.size(), 8);
    EXPECT_EQ(f.ComboBoxLinhasItens.last(), QStringLiteral("16k"));
    EXPECT_EQ(f.Alarme.Nome[0].toString(), QStringLiteral("RMS"));
    EXPECT_EQ(f.Alarme.Nome[1].toString(), QStringLiteral("Pico Max."));
    EXPECT_EQ(f.Alarme.Nome[2].toString(), QStringLiteral("F. Crista"));
    EXPECT_TRUE(f.FimThreadGrafico);
    EXPECT_TRUE(f.SalvouSinal);
    EXPECT_FALSE(f.MudouParametro);
    EXPECT_EQ(f.FreqPrinc.size(), 5u);
    EXPECT_EQ(f.MarcasLblFreq.size(), 1u);
    EXPECT_EQ(f.Adquirido.NP, 4096);
    EXPECT_EQ(t.principal.contaRecebeSerial, 4096);

    // Preferences: "2kHz", "64k" lines with 32k/64k measurement, another high-pass frequency.
    t.principal.prefs.RdGroupFreqVelIni = 1;
    t.principal.prefs.CmbBoxPrefLinhas = 5;
    t.principal.prefs.NumFreqIntegralPreferencial = QStringLiteral("5");
    t.principal.prefs.SpinEditFreqPrinc = 12;
    t.principal.mede64k = true;
    f.FrameCreate();
    EXPECT_EQ(f.ComboBoxFiltro, 5);
    EXPECT_EQ(f.ComboBoxLinhas, 5);
    EXPECT_EQ(f.Adquirido.NP, 32768);
    EXPECT_EQ(f.ComboBoxLinhasItens.last(), QStringLiteral("64k"));
    EXPECT_EQ(f.FreqPrinc.size(), 12u);
    EXPECT_FLOAT_EQ(f.ValorFreqIntegral(), 5.0f);
    // Without it the preferred "64k" has no item: the lines fall back to "8k".
    t.principal.mede64k = false;
    f.FrameCreate();
    EXPECT_EQ(f.ComboBoxLinhas, -1);
    f.SetaNrPontos();
    EXPECT_EQ(f.ComboBoxLinhas, 2);
}

TEST(FrameSetup, NumerosDoSetup)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    FrameTeste t;
    TFrameSinal& f = *t.frame;
    f.ComboBoxFiltro = 4;
    f.ComboBoxLinhas = 2;
    f.SetaNrPontos();
    EXPECT_EQ(f.Adquirido.NP, 4096);
    EXPECT_FLOAT_EQ(f.Adquirido.Taqu, 0.4f);
    EXPECT_NEAR(f.StepHz, 0.12207, 1e-5);  // the final spectrum's spacing
    EXPECT_EQ(f.LimiteSinal, 614);
    EXPECT_NEAR(f.Max.Tempo, 1638.4, 1e-3);
    EXPECT_EQ(f.ScrollBarT1.Min, 614);
    EXPECT_EQ(f.ScrollBarT1.Max, 4096 - 614);
    EXPECT_EQ(f.ScrollBarF1.Max, 8191);
    EXPECT_EQ(f.ScrollBarF1.Min, 8); // Round(2 / 0.2441)
    f.MostraTempoAquisicao();
    EXPECT_TRUE(f.StatusPaneTaqui.startsWith(QStringLiteral("Aqu.= 1,6")));
    EXPECT_TRUE(f.StatusPaneTaqui.endsWith(QStringLiteral(" s")));
    EXPECT_TRUE(f.StatusPaneTTotal.startsWith(QStringLiteral("Total= 4,9")));
    EXPECT_EQ(f.StatusPaneStep, QStringLiteral("Step = 0,1221 Hz"));

    f.ComboBoxFiltro = 0;
    f.ComboBoxLinhas = 0;
    f.SetaNrPontos();
    EXPECT_EQ(f.Adquirido.NP, 1024);
    EXPECT_FLOAT_EQ(f.Adquirido.Taqu, 8.0f);
    EXPECT_FLOAT_EQ(f.StepHz, 0.0244140625f);
    EXPECT_NEAR(f.Max.Tempo, 8192, 1e-3);
    // A high-pass frequency above the last line keeps the cursors' minimum at the maximum.
    f.NumFreqIntegral = QStringLiteral("500");
    f.SetaNrPontos();
    EXPECT_EQ(f.ScrollBarF1.Min, f.ScrollBarF1.Max);

    // The old-wave switch: 0.064 ms whatever the index; the panes keep the table.
    t.principal.oldWave = true;
    f.ComboBoxFiltro = 4;
    f.SetaNrPontos();
    EXPECT_FLOAT_EQ(f.Adquirido.Taqu, 0.064f);
    f.MostraTempoAquisicao();
    EXPECT_TRUE(f.StatusPaneTaqui.endsWith(QStringLiteral(" ms")));

    // A document index beyond the list takes its last item.
    f.ComboBoxFiltro = 8;
    t.principal.oldWave = false;
    f.SetaNrPontos();
    EXPECT_EQ(f.ComboBoxFiltro, 7);
    EXPECT_FLOAT_EQ(f.Adquirido.Taqu, 0.04f);

    // Frequency axis in kCPM.
    EXPECT_FLOAT_EQ(f.Get_EixoX(true, 37), 0.06f * f.Get_EixoX(false, 37));
}

TEST(FrameSetup, Normas)
{
    FrameTeste t;
    TFrameSinal& f = *t.frame;
    struct Caso {
        int imagem;
        int index;
        const char* caption;
        const char* unidade;
        const char* pico;
    };
    t.canal.unidade = QStringLiteral("bar");
    for (const Caso c : {Caso{37, 0, "E", "g", "Pico-Pico"}, Caso{38, 1, "A", "m/s2", "Pico Max."},
                         Caso{39, 2, "V", "mm/s", "Pico Max."}, Caso{40, 3, "X", "bar", "Pico-Pico"}}) {
        f.BtnNormaImagem = c.imagem;
        f.ComboBoxFiltro = 3;
        f.SetNorma();
        EXPECT_EQ(f.Norma.Index, c.index);
        EXPECT_EQ(f.Norma.Caption, QLatin1String(c.caption));
        EXPECT_EQ(f.Norma.Unidade, QLatin1String(c.unidade));
        EXPECT_EQ(f.Norma.PicoNome, QLatin1String(c.pico));
        EXPECT_EQ(f.Norma.Nome, QLatin1String(c.caption) + QStringLiteral(" 500Hz 8k"));
    }
    // The envelope at 2 kHz or above moves to 1 kHz.
    f.BtnNormaImagem = 37;
    f.ComboBoxFiltro = 6;
    t.principal.mudouConfig = false;
    f.SetNorma();
    EXPECT_EQ(f.ComboBoxFiltro, 4);
    EXPECT_EQ(f.Norma.IndexFreq, 4);
    EXPECT_TRUE(t.principal.mudouConfig);
}

TEST(FrameSetup, BotaoNorma)
{
    FrameTeste t;
    TFrameSinal& f = *t.frame;
    t.canal.acelerometro = true;
    f.MyIndex = 2;
    f.BtnNormaImagem = 39;
    f.BtnNormaClick();
    EXPECT_EQ(f.BtnNormaImagem, 37);
    EXPECT_EQ(t.canal.imagemAba[2], 4);  // the tab shows the kind
    f.BtnNormaClick();
    EXPECT_EQ(f.BtnNormaImagem, 38);
    EXPECT_EQ(t.canal.imagemAba[2], 5);
    f.BtnNormaClick();
    EXPECT_EQ(f.BtnNormaImagem, 39);
    EXPECT_EQ(t.canal.imagemAba[2], 6);
    EXPECT_TRUE(f.MudouParametro);
    EXPECT_TRUE(t.principal.mudouConfig);
    // A sensor that is no accelerometer always stays at "other sensor".
    t.canal.acelerometro = false;
    for (int i = 0; i < 3; ++i) {
        f.BtnNormaClick();
        EXPECT_EQ(f.BtnNormaImagem, 40);
        EXPECT_EQ(t.canal.imagemAba[2], 7);
    }
}

TEST(FrameSetup, IniciaLeitura)
{
    FrameTeste t;
    TFrameSinal& f = *t.frame;
    t.canal.sensiTexto = QStringLiteral("10,2");
    t.principal.diretorioBase = QStringLiteral("/dados/");
    t.principal.diretorioDados = QStringLiteral("/dados/Maquina");
    f.Dados.DataHora = 45000.5; // the measurement before
    f.MarcasLblFreq = {TMarca{true, 120, QStringLiteral("1X")}, TMarca{}};
    f.MudouParametro = true;
    f.ContaMedia = 7;
    f.MediaSpec.Soma.assign(4096, 1.0f);
    f.MyIndex = 1;
    f.Inicia_Leitura();
    EXPECT_EQ(t.canal.abaMostrada, 1);  // its tab comes to the front
    EXPECT_EQ(f.ContaMedia, 1);
    EXPECT_EQ(t.principal.progressoPartes, 2); // 8k lines at 1 kHz: 1.6384 s
    EXPECT_FLOAT_EQ(f.Sensi, 10.2f);
    EXPECT_FALSE(f.MudouParametro);
    EXPECT_EQ(f.MarcasLblFreq[0].Position, 0);
    EXPECT_TRUE(f.MarcasLblFreq[0].Coment.isEmpty());
    EXPECT_FALSE(f.BtnLocate.Enabled);
    // The new measurement is named after its own date.
    EXPECT_GT(f.Dados.DataHora, 45000.5);
    EXPECT_EQ(f.NomeArquivoSinal, QStringLiteral("/dados/Maquina/Canal 1/") + f.Norma.Nome + QLatin1Char('/')
                                      + NomeArquivoDaData(f.Dados.DataHora) + QStringLiteral(".KORU8"));
    for (float s : f.MediaSpec.Soma)
        ASSERT_EQ(s, 0.0f);
    // Continuous reading keeps the charts; "Manter Aba ao Adquirir" keeps the tab shown.
    const int limpezas = t.graficos.limpezas;
    t.principal.repeat = true;
    t.principal.prefs.ChkBoxManterAba = true;
    t.canal.abaMostrada = -1;
    f.Inicia_Leitura();
    EXPECT_EQ(t.graficos.limpezas, limpezas);
    EXPECT_EQ(t.canal.abaMostrada, -1);
}
