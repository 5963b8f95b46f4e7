// The vector display: its properties' rules, the split over the positions and where it draws.
#include "balancing/ui/Vectormeter.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace koru;

TEST(Vectormeter, PropertyRules)
{
    TVectormeter v;
    // Phase is whole degrees; turning the vector round moves the ghost with it.
    v.setPhase(30.4f);
    EXPECT_EQ(v.Phase(), 30.0f);
    v.setInvertAngle(true);
    EXPECT_EQ(v.Phase(), 210.0f);
    EXPECT_EQ(v.GhostPhase(), 210.0f);
    v.setInvertAngle(false);
    // Out-of-range settings are ignored.
    v.setDivisions(2);
    v.setDivisions(400);
    EXPECT_EQ(v.Divisions(), 8);
    v.setCircleDivisions(11);
    EXPECT_EQ(v.CircleDivisions(), 5);
    v.setCircleDivisions(0);
    EXPECT_EQ(v.CircleDivisions(), 0);
    // Automatic scale: the step above the larger of amplitude and target; none at a million.
    v.setTargetValue(2);
    v.setAmplitude(7.3f);
    EXPECT_EQ(v.Scale(), 10.0f);
    v.setAmplitude(1000000);
    EXPECT_EQ(v.Scale(), 10.0f);
    v.setGhost(true);
    v.setGhostAmplitude(30);
    EXPECT_EQ(v.GhostScale, 50.0f);
    v.setAmplitude(7.3f);
    EXPECT_EQ(v.Scale(), 50.0f);
    // No division by zero at the largest font size, nor without rings.
    v.setFontSize(13);
    v.resize(500, 600);
    EXPECT_FALSE(v.CopyToBitmap().isNull());
    EXPECT_EQ(TVectormeter::FormataRotulo(0), QStringLiteral("0.0"));
    EXPECT_EQ(TVectormeter::FormataRotulo(150.4f), QStringLiteral("150"));
}

TEST(Vectormeter, MassDividerAndPositionNumbers)
{
    struct Caso {
        float defasagem, fase, m1;
        int a1;
        float m2;
        int a2, arc1, arc2;
    };
    for (const Caso c : {Caso{0, 100, 8.11f, 90, 2.46f, 135, 2, 3}, Caso{10, 5, 1.2326f, 325, 9.0904f, 10, 7, 8},
                         Caso{90, 20, 5.977f, 0, 4.837f, 45, 6, 7}, Caso{-30, 340, 8.1116f, 330, 2.4558f, 15, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.defasagem << " " << c.fase);
        TVectormeter v;
        v.setAngleDefasagem(c.defasagem);
        v.setAmplitude(10);
        v.setPhase(c.fase);
        v.setMassDivider(true);
        EXPECT_NEAR(v.Mass1, c.m1, 0.006f);
        EXPECT_NEAR(v.Mass2, c.m2, 0.006f);
        EXPECT_EQ(v.Angle1, c.a1);
        EXPECT_EQ(v.Angle2, c.a2);
        EXPECT_EQ(v.Arc1, c.arc1);
        EXPECT_EQ(v.Arc2, c.arc2);
    }
    TVectormeter v;
    v.setAmplitude(10);
    v.setPhase(100);
    EXPECT_EQ(v.Angle1, 100);  // without the divider: the vector itself
    EXPECT_NEAR(v.Arc, 2.2222f, 1e-4f);
}

TEST(Vectormeter, PhaseNinetyIsDrawnAtThreeOClock)
{
    TVectormeter v;
    v.resize(400, 500);
    v.setMarkColor(QColor(0, 0, 255));
    v.setAmplitude(8);
    v.setPhase(90);
    const QImage img = v.CopyToBitmap().convertToFormat(QImage::Format_RGB32);
    // The blue marker's pixels lie right of the centre, on its height.
    const QPointF esperado = v.PontoPolar(90, 0.8f);
    const QPointF centro = v.PontoPolar(0, 0);
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == qRgb(0, 0, 255)) {
                sx += x;
                sy += y;
                ++n;
            }
    ASSERT_GT(n, 20);
    EXPECT_NEAR(sx / n, esperado.x(), 3);
    EXPECT_NEAR(sy / n, esperado.y(), 3);
    EXPECT_GT(esperado.x(), centro.x() + 50);
    EXPECT_NEAR(esperado.y(), centro.y(), 1);
}
