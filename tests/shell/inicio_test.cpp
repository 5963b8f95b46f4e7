// The start-up splash creates the windows in their order, showing each step; windows are kept
// on the screen.
#include "shell/Inicio.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace koru;

namespace {

// Records what the splash reports. The total starts at -1, so a run that never calls Inicia cannot
// pass for one with zero windows.
struct Tela : ISplashTela {
    int total = -1;
    QStringList textos;
    QList<int> posicoes;
    void Inicia(int t) override { total = t; }
    void Passo(int p, const QString& t) override
    {
        posicoes << p;
        textos << t;
    }
};

} // namespace

TEST(Inicio, CriaAsJanelasNaOrdem)
{
    TSplash s;
    QStringList criadas;
    // The class name is captured by value because the local string is gone by the time Execute
    // calls the function; the list is captured by reference to collect the order.
    for (const TJanelaInicio& j : JanelasInicio) {
        const QString classe = QString::fromLatin1(j.classe);
        s.Add(QString::fromUtf8(j.caption), classe, [&criadas, classe] { criadas << classe; });
    }
    // With an empty caption the step text falls back to the class name.
    s.Add(QString(), QStringLiteral("TSemCaption"), [&] { criadas << "TSemCaption"; });
    Tela t;
    EXPECT_EQ(s.Execute(t), 21);
    EXPECT_EQ(t.total, 21);
    ASSERT_EQ(criadas.size(), 21);
    EXPECT_EQ(criadas.first(), QStringLiteral("TFormMain"));
    EXPECT_EQ(criadas[1], QStringLiteral("TFrmPreferencias"));
    EXPECT_EQ(criadas[5], QStringLiteral("TFrmSimula"));
    EXPECT_EQ(criadas[19], QStringLiteral("TFrmCadMaquina"));
    EXPECT_EQ(t.textos.first(), QStringLiteral("Inicializando..."));
    // Text 0 is the opening message, so window k of the creation list has its text at k + 1, and
    // index 21 is the last window.
    EXPECT_EQ(t.textos[1], QStringLiteral("Criando : Formulário Principal"));
    EXPECT_EQ(t.textos[21], QStringLiteral("Criando : TSemCaption"));
    EXPECT_EQ(t.textos.last(), QStringLiteral("Finalizando..."));
    EXPECT_EQ(t.posicoes.mid(0, 3), (QList<int>{0, 1, 2}));
}

TEST(Inicio, ProgramaTerminandoNaoCriaMais)
{
    TSplash s;
    int criadas = 0;
    for (int i = 0; i < 5; ++i)
        s.Add(QStringLiteral("J"), QStringLiteral("T"), [&] { ++criadas; });
    Tela t;
    // The condition turns true after the second creation, so the three remaining windows are not
    // created and the result counts only those made.
    EXPECT_EQ(s.Execute(t, [&] { return criadas >= 2; }), 2);
    EXPECT_EQ(criadas, 2);
}

TEST(Inicio, JanelaNaTela)
{
    // A 390 × 299 window on a 1920 × 1080 screen: 1800 + 390 passes the right edge, so x becomes
    // 1530; 900 + 299 passes the bottom, so y becomes 781.
    struct Caso {
        int x, y, ex, ey;
    } casos[] = {
        {-10, -5, 0, 0}, {100, 100, 100, 100}, {1800, 50, 1920 - 390, 50}, {10, 900, 10, 1080 - 299},
    };
    for (const Caso& c : casos) {
        const TPosicao p = MantemNaTela(c.x, c.y, 390, 299, 1920, 1080);
        EXPECT_EQ(p.x, c.ex);
        EXPECT_EQ(p.y, c.ey);
    }
    // Unlike MantemNaTela, a position beyond the screen goes to 0 here, not back to the nearest
    // edge.
    const TPosicao a = AjustaAtivacao(3000, -4, 1920, 1040);
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, 0);
    const TPosicao b = AjustaAtivacao(200, 300, 1920, 1040);
    EXPECT_EQ(b.x, 200);
    EXPECT_EQ(b.y, 300);
}
