// The files window docked beside the channel windows ("Modo Análise") in the real program, on an
// X server of the test's own with a window manager: with the dock dragged narrow, the tool-bar
// buttons cut off are reached from the bar's "»" list by their captions, and each does its job
// there ("Limpar Arquivos Antigos" and "Cria CSV" show their panels, "Refaz DashBoard" runs to
// "Pronto" instead of answering that another operation is under way). Skipped without Xvfb,
// openbox or xdotool; KORU_SCREENSHOT=<prefix> keeps a picture of each step.
#include "SessaoTela.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace koru;
using namespace koru::teste;

namespace {

class ArquivosDocado : public TesteTela<> {
protected:
    static bool botao(const ItemTela& i) { return i.tipo.startsWith(QLatin1String("botao")); }
    // On the tool bar's row, right of "Modo Análise".
    bool naBarra(const ItemTela& i) const
    {
        return std::abs(i.r.center().y() - modo.r.center().y()) <= modo.r.height() / 2 && i.r.left() > modo.r.left();
    }
    // The bar's "»": the one button of the row without a caption.
    std::optional<ItemTela> excedente(int ms = 30000) const
    {
        return tela.espera([&](const ItemTela& i) { return botao(i) && i.texto.isEmpty() && naBarra(i); }, ms);
    }
    bool naTela(const QString& texto) const
    {
        for (const ItemTela& i : tela.mapa())
            if (botao(i) && i.texto == texto)
                return true;
        return false;
    }
    // Drags the mouse with the button down from one point to another.
    bool arrasta(QPoint de, QPoint para) const
    {
        const auto move = [&](QPoint p) {
            return tela.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(p.x()),
                                 QString::number(p.y())});
        };
        if (!move(de) || !tela.xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}))
            return false;
        for (int k = 1; k <= 8; ++k)
            if (!move(de + (para - de) * k / 8))
                return false;
        return tela.xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    }
    // The entry of the "»" list chosen: the list opened by a click on "»", then its entry.
    bool escolhe(const QString& texto, const char* foto)
    {
        const std::optional<ItemTela> mais = excedente();
        if (!mais) {
            ADD_FAILURE() << "no \"»\" at the end of the tool bar";
            return false;
        }
        EXPECT_EQ(mais->tipo, QStringLiteral("botao")) << "the \"»\" is disabled";
        EXPECT_FALSE(naTela(texto)) << texto.toStdString() << " is not cut off from the bar";
        const std::optional<ItemTela> entrada = sessao.clicaAte(*mais, QStringLiteral("acao"), texto);
        if (!entrada) {
            ADD_FAILURE() << texto.toStdString() << " is not in the \"»\" list";
            return false;
        }
        sessao.foto(foto);
        return tela.clica(*entrada)
               && tela.esperaSumir([&](const ItemTela& i) { return i.janela == entrada->janela; });
    }

    ItemTela modo;
};

} // namespace

TEST_F(ArquivosDocado, BotoesCortadosPeloExcedente)
{
    ASSERT_TRUE(sessao.iniciaKoru(QStringLiteral("pt_BR.UTF-8")));
    const std::optional<ItemTela> relatorios = sessao.acha(QStringLiteral("botao"), QStringLiteral("Relatórios"), 60000);
    ASSERT_TRUE(relatorios);
    ASSERT_TRUE(tela.esperaQuieto());
    const std::optional<ItemTela> janela = sessao.abreJanela(tela.atual(*relatorios));
    ASSERT_TRUE(janela && janela->texto == QStringLiteral("Relatórios"));
    const std::optional<ItemTela> analise = sessao.achaEm(*janela, QStringLiteral("botao"), QStringLiteral("Modo Análise"));
    ASSERT_TRUE(analise);
    const std::optional<ItemTela> docado = sessao.clicaAte(*analise, QStringLiteral("botao-pressionado"), QStringLiteral("Modo Análise"));
    ASSERT_TRUE(docado) << "the files window did not dock";
    ASSERT_TRUE(sessao.fechou(*janela));
    ASSERT_TRUE(tela.esperaQuieto());
    modo = tela.atual(*docado);

    // The dock's right edge is the files window's status pane's (it shows the base folder).
    const QString base = QDir::cleanPath(sessao.amb.home());
    const std::optional<ItemTela> painel = tela.espera([&](const ItemTela& i) {
        return i.tipo == QLatin1String("rotulo") && i.janela == modo.janela && QDir::cleanPath(i.texto) == base
               && i.texto.endsWith(QLatin1Char('/')) == base.endsWith(QLatin1Char('/')) && i.r.top() > modo.r.bottom();
    });
    ASSERT_TRUE(painel) << "no status pane showing the base folder";
    sessao.foto("docado");
    const int meio = (modo.r.bottom() + painel->r.top()) / 2;
    ASSERT_TRUE(arrasta(QPoint(painel->r.right() + 3, meio), QPoint(modo.r.left() + 150, meio)));
    ASSERT_TRUE(excedente()) << "the dock did not narrow";
    ASSERT_TRUE(tela.esperaQuieto());
    sessao.foto("estreito");

    ASSERT_TRUE(escolhe(QStringLiteral("Limpar Arquivos Antigos"), "lista_limpar"));
    EXPECT_TRUE(sessao.acha(QStringLiteral("botao"), QStringLiteral("Alterar data"))) << "no clean-up panel";
    EXPECT_TRUE(sessao.acha(QStringLiteral("botao"), QStringLiteral("Limpar")));
    sessao.foto("limpar");

    ASSERT_TRUE(escolhe(QStringLiteral("Cria CSV"), "lista_csv"));
    EXPECT_TRUE(tela.espera([](const ItemTela& i) { return botao(i) && i.texto == QStringLiteral("Gerar Arquivos"); }))
        << "no CSV panel";
    EXPECT_TRUE(tela.esperaSumir([](const ItemTela& i) { return botao(i) && i.texto == QStringLiteral("Alterar data"); }))
        << "the clean-up panel stayed";
    sessao.foto("csv");

    ASSERT_TRUE(escolhe(QStringLiteral("Refaz DashBoard"), "lista_dashboard"));
    EXPECT_TRUE(tela.espera([&](const ItemTela& i) {
        return i.tipo == QLatin1String("rotulo") && i.janela == modo.janela && i.texto == QStringLiteral("Pronto");
    })) << "the dashboard rebuild did not run";
    sessao.foto("dashboard");
    for (const ItemTela& i : tela.mapa())
        EXPECT_FALSE(ehJanela(i) && i.texto == QStringLiteral("ATENÇÃO")) << "a box came up";
}
