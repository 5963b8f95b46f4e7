#pragma once
// Tabs of a configuration for the document tests: a set-up of each tab's own with bands, levels,
// excluded ranges, automatic bands and a mark; and the check that a tab read back holds what
// the saved tab held.
#include "frame/FrameSinal.h"

#include <gtest/gtest.h>

namespace koru::teste {

// Tab k of the window of collector input n: velocity and acceleration in turn, its own
// maximum frequency and lines.
inline void preencheAba(TFrameSinal& f, int n, int k)
{
    f.BtnNormaImagem = k % 2 == 0 ? 39 : 38;
    f.ComboBoxFiltro = 3 + k;
    f.ComboBoxLinhas = k % 3;
    f.SpinEditMedia = 2 + n;
    f.NumFreqIntegral = QStringLiteral("1,5");
    f.SetNorma();
    f.SetaNrPontos();
    for (int b = 3; b < 6; ++b) {
        const size_t i = size_t(b);
        f.Alarme.Nome[i] = QStringLiteral("B%1/%2").arg(n).arg(b);
        f.Alarme.Ativo[i] = true;
        f.Alarme.FreqInf[i] = 10 * b + n;
        f.Alarme.FreqSup[i] = 10 * b + 5 + k;
        f.Alarme.Nivel1[i] = 1.5f * float(b);
        f.Alarme.Nivel2[i] = 2.25f * float(b);
        f.Alarme.ExclAtivo[i] = b == 4;
        f.Alarme.ExclInf[i] = b;
        f.Alarme.ExclSup[i] = b + n;
    }
    f.NrBandas_CPB = 2;
    f.Ala_CPB = {{1.25f, 2.5f, 20 + k}, {3.0f, 6.0f, 30 + k}, {0, 0, 400}};
    f.Val_CPB = {0.5f, 0.75f};
    f.MarcasLblFreq = {{true, 100 + n, QStringLiteral("1x RPM")}, {}};
}

inline void comparaAbas(const TFrameSinal& lida, const TFrameSinal& salva)
{
    EXPECT_EQ(lida.Norma.Nome, salva.Norma.Nome);
    EXPECT_EQ(lida.SpinEditMedia, salva.SpinEditMedia);
    EXPECT_EQ(lida.NumFreqIntegral, salva.NumFreqIntegral);
    EXPECT_EQ(lida.Alarme, salva.Alarme);
    EXPECT_EQ(lida.NrBandas_CPB, salva.NrBandas_CPB);
    EXPECT_EQ(lida.Val_CPB, salva.Val_CPB);
    ASSERT_EQ(lida.Ala_CPB.size(), salva.Ala_CPB.size());
    for (size_t i = 0; i < salva.Ala_CPB.size(); ++i) {
        EXPECT_EQ(lida.Ala_CPB[i].Freq, salva.Ala_CPB[i].Freq);
        EXPECT_FLOAT_EQ(lida.Ala_CPB[i].Ala1, salva.Ala_CPB[i].Ala1);
        EXPECT_FLOAT_EQ(lida.Ala_CPB[i].Ala2, salva.Ala_CPB[i].Ala2);
    }
    ASSERT_EQ(lida.MarcasLblFreq.size(), salva.MarcasLblFreq.size());
    for (size_t i = 0; i < salva.MarcasLblFreq.size(); ++i) {
        EXPECT_EQ(lida.MarcasLblFreq[i].Coment, salva.MarcasLblFreq[i].Coment);
        EXPECT_EQ(lida.MarcasLblFreq[i].Position, salva.MarcasLblFreq[i].Position);
        EXPECT_EQ(lida.MarcasLblFreq[i].Checked, salva.MarcasLblFreq[i].Checked);
    }
    EXPECT_EQ(lida.NomeHistorico, salva.NomeHistorico);
}

} // namespace koru::teste
