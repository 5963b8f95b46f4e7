// The relay test button: the command of a press and a release, only on hardware with a relay.
#include "device/Rele.h"

#include <gtest/gtest.h>

using namespace koru;

TEST(Rele, ComandoSoNoHardwareComRele)
{
    const std::optional<AcaoRele> liga = AcaoBtnRele(true, 12);
    ASSERT_TRUE(liga);
    EXPECT_EQ(liga->Comando, QStringLiteral("SW=1"));
    EXPECT_EQ(liga->Caption, QStringLiteral("Teste de Relê: Ligado"));
    const std::optional<AcaoRele> desliga = AcaoBtnRele(false, 12);
    ASSERT_TRUE(desliga);
    EXPECT_EQ(desliga->Comando, QStringLiteral("SW=0"));
    EXPECT_EQ(desliga->Caption, QStringLiteral("Teste de Relê: Desligado"));
    for (quint8 outro : {quint8(0), quint8(11), quint8(13), quint8(14)})
        EXPECT_FALSE(AcaoBtnRele(true, outro)) << int(outro);
}
