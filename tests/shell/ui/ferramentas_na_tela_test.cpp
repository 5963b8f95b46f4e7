// The tool windows in the real program, on an X server of the test's own with a window manager:
// each one opened by its caption stays above the main window after a click on the main window and
// after one of its own boxes; the box comes above it and gives it the focus back. One start of
// KORU for every window. Skipped without Xvfb, openbox or xdotool; KORU_SCREENSHOT=<prefix> keeps
// a picture of each window with its box.
#include "SessaoTela.h"

#include <gtest/gtest.h>

#include <functional>

using namespace koru;
using namespace koru::teste;

namespace {

class FerramentasNaTela : public TesteTela<> {
protected:
    std::optional<ItemTela> em(const ItemTela& janela, const char* tipo, const char* texto) const
    {
        return sessao.achaEm(janela, QString::fromLatin1(tipo), QString::fromUtf8(texto));
    }
    // A window opened by a click on the item (none when there is no item).
    std::optional<ItemTela> abre(const std::optional<ItemTela>& item) const
    {
        if (!item)
            return std::nullopt;
        const std::optional<ItemTela> j = sessao.abreJanela(*item);
        if (!j)
            return std::nullopt;
        tela.esperaQuieto();
        return tela.atual(*j);
    }
    // An entry of a menu, opened by a click on the menu's item.
    std::optional<ItemTela> entrada(const std::optional<ItemTela>& menu, const char* texto) const
    {
        if (!menu || !tela.clica(*menu))
            return std::nullopt;
        return sessao.acha(QStringLiteral("acao"), QString::fromUtf8(texto));
    }
    // A click on the item first (a tab, a menu), then the item that opens the box.
    std::function<std::optional<ItemTela>()> depois(std::function<std::optional<ItemTela>()> antes,
                                                    std::function<std::optional<ItemTela>()> item) const
    {
        return [this, antes, item]() -> std::optional<ItemTela> {
            const std::optional<ItemTela> a = antes();
            if (!a || !tela.clica(*a))
                return std::nullopt;
            return item();
        };
    }
    bool ativa(const ItemTela& janela) const
    {
        return TelaX::ate([&] { return tela.ativa() == janela.id(); }, 5000);
    }
    // Above the main window and the virtual machine's window.
    bool acimaDaPrincipal(const ItemTela& janela) const { return sessao.acima(janela, principal, 5000) && sessao.acima(janela, maquina, 5000); }

    // A click on the main window, then the window's box (opened by the item that `caixa` gives,
    // closed with `tecla`).
    void verifica(const ItemTela& janela, const std::function<std::optional<ItemTela>()>& caixa, const char* tecla)
    {
        SCOPED_TRACE(janela.texto.toStdString());
        // On an empty part of the main window's window area, left of every tool window.
        ASSERT_TRUE(tela.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                                  QString::number(principal.r.left() + 12), QString::number(principal.r.center().y()),
                                  QStringLiteral("click"), QStringLiteral("1")}));
        EXPECT_TRUE(ativa(principal)) << "the click did not reach the main window";
        EXPECT_TRUE(acimaDaPrincipal(janela)) << "under the main window after a click on it";

        const std::optional<ItemTela> box = abre(caixa());
        ASSERT_TRUE(box) << "its box did not come up";
        EXPECT_TRUE(sessao.noTopo(*box, 5000) && sessao.acima(*box, janela, 5000))
            << "its box \"" << box->texto.toStdString() << "\" is not at the top, over it";
        sessao.foto("caixa");
        ASSERT_TRUE(tela.tecla(QString::fromLatin1(tecla)));
        ASSERT_TRUE(sessao.fechou(*box));
        EXPECT_TRUE(acimaDaPrincipal(janela)) << "under the main window after its box";
        EXPECT_TRUE(ativa(janela)) << "no focus back after its box";
    }
    // Closes the window through the window manager, once a click on its title bar has given it
    // the focus (the keys never go to the main window).
    void fecha(const ItemTela& janela)
    {
        const ItemTela j = tela.atual(janela);
        ASSERT_TRUE(tela.xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(j.r.center().x()),
                                  QString::number(j.r.top() + 8), QStringLiteral("click"), QStringLiteral("1")}));
        ASSERT_TRUE(ativa(janela)) << janela.texto.toStdString();
        ASSERT_TRUE(tela.tecla(QStringLiteral("alt+F4")));
        EXPECT_TRUE(sessao.fechou(janela)) << janela.texto.toStdString();
    }

    ItemTela principal, maquina;
};

} // namespace

TEST_F(FerramentasNaTela, FicamAcimaDaPrincipal)
{
    // A machine's data folder with a configuration in the base folder (the home folder): once
    // selected, its record takes editing.
    ASSERT_TRUE(QDir(sessao.amb.home()).mkpath(QStringLiteral("Bomba")));
    {
        QFile cfg(sessao.amb.home() + QStringLiteral("/Bomba/Bomba.CFG9"));
        ASSERT_TRUE(cfg.open(QIODevice::WriteOnly) && cfg.write("{}") == 2);
    }
    ASSERT_TRUE(sessao.iniciaKoru(QStringLiteral("pt_BR.UTF-8")));
    const std::optional<ItemTela> p = sessao.janela(QStringLiteral("KORU - Ostrelin"), 60000);
    const std::optional<ItemTela> vm = sessao.janela(QStringLiteral("Simulador"));
    ASSERT_TRUE(p && vm) << "KORU did not come up with the virtual machine's window";
    ASSERT_TRUE(tela.esperaQuieto());
    principal = tela.atual(*p);
    maquina = tela.atual(*vm);
    const auto menu = [&](const char* m, const char* item) { return entrada(em(principal, "acao", m), item); };
    const std::optional<ItemTela> base = em(principal, "botao", "Diretório Base");
    ASSERT_TRUE(base);
    const std::optional<ItemTela> bomba = sessao.clicaAte(*base, QStringLiteral("item"), QStringLiteral("Bomba"));
    ASSERT_TRUE(bomba && tela.clica(*bomba));
    ASSERT_TRUE(sessao.achaEm(principal, QStringLiteral("botao"), QStringLiteral("Bomba"))) << "the folder is not selected";
    ASSERT_TRUE(tela.tecla(QStringLiteral("Escape")));
    ASSERT_TRUE(tela.esperaSumir([&](const ItemTela& i) { return i.janela == bomba->janela; }));

    // The windows opened from the main window's menus and tool bar, each with a box of its own.
    struct Caso {
        std::function<std::optional<ItemTela>()> abre;
        std::function<std::optional<ItemTela>(const ItemTela&)> caixa;
        const char* tecla;
    };
    const Caso casos[] = {
        {[&] { return menu("&Rota", "Transferência"); }, [&](const ItemTela& j) { return em(j, "botao", "Exportar Estrutura"); },
         "Return"},
        {[&] { return menu("&Funções", "Agendador de medidas..."); },
         [&](const ItemTela& j) {
             return depois([&, j] { return em(j, "aba", "Notificações"); }, [&, j] { return em(j, "botao", "Envia Email Teste"); })();
         },
         "Return"},
        {[&] { return menu("&Rota", "Rotas"); }, [&](const ItemTela& j) { return em(j, "botao", "Abrir Rota"); }, "Escape"},
        {[&] { return menu("&Rota", "Editar Rota"); }, [&](const ItemTela& j) { return em(j, "botao", "Salvar"); }, "Escape"},
        {[&] { return menu("&Rota", "Abrir Relatório de Rota"); },
         [&](const ItemTela& j) { return em(j, "botao", "Abre Relatório de Rota"); }, "Escape"},
        {[&] { return em(principal, "botao", "Relatórios"); }, [&](const ItemTela& j) { return em(j, "botao", "Backup"); }, "Escape"},
        {[&] { return em(principal, "botao", "Cadastro"); }, [&](const ItemTela& j) { return em(j, "botao", "Remove Coluna"); },
         "Escape"},
        {[&] { return em(principal, "botao", "Word"); }, [&](const ItemTela& j) { return em(j, "botao", "Abrir Modelo Word"); },
         "Escape"},
    };
    for (const Caso& c : casos) {
        const std::optional<ItemTela> j = abre(c.abre());
        ASSERT_TRUE(j) << "a window did not come up";
        verifica(*j, [&] { return c.caixa(*j); }, c.tecla);
        fecha(*j);
    }

    // Balancing, its report window, the template designer and the template wizard: each stays
    // above the main window, also while the windows it came from are open.
    const std::optional<ItemTela> bal = abre(em(principal, "botao", "Balanceamento"));
    ASSERT_TRUE(bal);
    verifica(*bal, [&] { return em(*bal, "botao", "Calcular"); }, "Return");
    const std::optional<ItemTela> rel = abre(entrada(em(*bal, "botao", "Relatório"), "Novo Relatório"));
    ASSERT_TRUE(rel);
    verifica(*rel, [&] { return em(*rel, "botao", "..."); }, "Escape");
    const std::optional<ItemTela> des = abre(em(*rel, "botao", "Editar Relatório"));
    ASSERT_TRUE(des);
    verifica(*des, [&] { return entrada(em(*des, "acao", "Editar"), "Find"); }, "Escape");
    EXPECT_TRUE(acimaDaPrincipal(*rel));
    EXPECT_TRUE(acimaDaPrincipal(*bal));
    fecha(*des);
    fecha(*rel);
    const std::optional<ItemTela> wiz = abre(entrada(em(*bal, "botao", "Relatório"), "Novo Modelo"));
    ASSERT_TRUE(wiz);
    verifica(*wiz, depois([&] { return em(*wiz, "botao", "&Próximo >"); }, [&] { return em(*wiz, "botao", "..."); }), "Escape");
    fecha(*wiz);
    fecha(*bal);
}
