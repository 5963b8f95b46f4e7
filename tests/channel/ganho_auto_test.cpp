// The automatic gain and the level indicator of a channel.
#include "channel/GanhoAuto.h"

#include <gtest/gtest.h>

using namespace koru;

// One step of the automatic gain: down on over range, up on under range unless it went down in
// this reading, never beyond the table.
TEST(GanhoAuto, Tabela)
{
    struct Caso {
        bool over, under;
        int indice;
        bool flag;
        bool muda;
        int indiceDepois;
        bool flagDepois;
    };
    const Caso casos[] = {
        {true, false, 3, false, true, 2, true},
        {true, false, 1, true, true, 0, true},
        {true, false, 0, false, false, 0, false},   // over range at gain 1: nothing to lower
        {false, true, 3, false, true, 4, false},
        {false, true, 4, false, true, 5, false},
        {false, true, 5, false, false, 5, false},   // under range at gain 32: nothing to raise
        {false, true, 2, true, false, 2, true},     // right after an over-range step
        {false, false, 3, false, false, 3, false},
        {true, true, 3, false, true, 2, true},      // over range first
        {true, true, 0, false, true, 1, false},     // over at gain 1, under raises it
    };
    for (const Caso& c : casos) {
        int indice = c.indice;
        bool flag = c.flag;
        EXPECT_EQ(AjustaGanho(c.over, c.under, indice, flag), c.muda)
            << c.over << c.under << c.indice << c.flag;
        EXPECT_EQ(indice, c.indiceDepois) << c.over << c.under << c.indice << c.flag;
        EXPECT_EQ(flag, c.flagDepois) << c.over << c.under << c.indice << c.flag;
    }
}

// The within-one-reading rule: the gain goes down repeatedly but up only before it went down.
TEST(GanhoAuto, UmaLeitura)
{
    int indice = 3;
    bool flag = false;  // cleared when the reading of the channel starts
    EXPECT_TRUE(AjustaGanho(false, true, indice, flag));
    EXPECT_TRUE(AjustaGanho(true, false, indice, flag));
    EXPECT_TRUE(AjustaGanho(true, false, indice, flag));
    EXPECT_FALSE(AjustaGanho(false, true, indice, flag));
    EXPECT_EQ(indice, 2);
}

TEST(GanhoAuto, IndicadorNivel)
{
    struct Caso {
        bool over, under, flagOver;
        int indice;
        const char* texto;
    };
    const Caso casos[] = {
        {false, false, false, 3, ""},
        {false, false, true, 3, ""},
        {true, false, false, 0, "OVER"},
        {true, false, true, 5, "OVER"},
        {false, true, false, 4, "UNDER"},
        {false, true, false, 5, ""},   // hidden at the highest gain
        {false, true, true, 2, "UNDER"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(IndicadorNivel(c.over, c.under, c.flagOver, c.indice), QString::fromLatin1(c.texto))
            << c.over << c.under << c.flagOver << c.indice;
}
