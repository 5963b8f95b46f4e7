// The channel-window array: placement, renumbering after a close, the "&Canais" menu and the
// tab captions.
#include "shell/RegistroCanais.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace koru;

namespace {

struct JanelaFalsa : IJanelaCanal {
    int indice = -1, nr = 1, left = -1, top = -1;
    QString nome;
    std::vector<TAbaCanal> abas;
    std::vector<int> myForm;  // the frames' index of their window
    std::vector<TCaptionAba> captions;
    bool falhaNaAba = false;

    int MyIndex() const override { return indice; }
    void SetMyIndex(int i) override
    {
        indice = i;
        for (int& f : myForm)
            f = i;
    }
    int NrCanal() const override { return nr; }
    QString NomeCanal() const override { return nome; }
    int NumeroAbas() const override { return int(abas.size()); }
    TAbaCanal Aba(int j) const override { return abas.at(size_t(j)); }
    void SetCaptionAba(int j, int imagem, const QString& c) override
    {
        captions.resize(abas.size());
        captions[size_t(j)] = {imagem, c};
    }
    int NovaAba() override
    {
        if (falhaNaAba)
            throw std::runtime_error("aba");
        abas.push_back({true, 39, 2, QStringLiteral("1kHz"), QStringLiteral("8k")});
        myForm.push_back(indice);
        return int(abas.size()) - 1;
    }
    void Posiciona(int l, int t) override
    {
        left = l;
        top = t;
    }
};

struct Registro {
    TRegistroCanais r;
    std::vector<std::unique_ptr<JanelaFalsa>> janelas;
    int liberadas = 0;

    int nova(bool falha = false)
    {
        return r.NovaJanela(
            [&](int n) {
                janelas.push_back(std::make_unique<JanelaFalsa>());
                janelas.back()->nome = QStringLiteral("Ponto %1").arg(n);
                janelas.back()->nr = n + 1;
                janelas.back()->falhaNaAba = falha;
                return janelas.back().get();
            },
            [&](IJanelaCanal*) { ++liberadas; });
    }
    JanelaFalsa* em(int i) { return static_cast<JanelaFalsa*>(r.FCanal.at(size_t(i))); }
};

} // namespace

TEST(RegistroCanais, NovasJanelasEmCascata)
{
    Registro g;
    g.r.MudouConfig = true;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(g.nova(), i);
    EXPECT_FALSE(g.r.MudouConfig);
    EXPECT_EQ(g.em(1)->top, 30);
    EXPECT_EQ(g.em(1)->left, 30);
    EXPECT_EQ(g.em(9)->top, 270);
    EXPECT_EQ(g.em(9)->MyIndex(), 9);
    EXPECT_EQ(g.em(9)->abas.size(), 1u);
    EXPECT_EQ(g.em(9)->myForm, std::vector<int>{9});
}

TEST(RegistroCanais, JanelaQueFalhaNaoEntra)
{
    Registro g;
    g.nova();
    EXPECT_EQ(g.nova(true), -1);
    EXPECT_EQ(g.r.Quantidade(), 1);
    EXPECT_EQ(g.liberadas, 1);
    EXPECT_EQ(g.nova(), 1);
}

TEST(RegistroCanais, FecharAJanelaDoMeioRenumera)
{
    Registro g;
    for (int i = 0; i < 3; ++i)
        g.nova();
    JanelaFalsa* terceira = g.em(2);
    g.r.NomeConfig = QStringLiteral("/dados/Maq/Maq.CFG9");
    g.r.FormToClose = 1;
    g.r.TimerFormCloseTimer();
    ASSERT_EQ(g.r.Quantidade(), 2);
    EXPECT_EQ(g.em(1), terceira);
    EXPECT_EQ(terceira->MyIndex(), 1);
    EXPECT_EQ(terceira->myForm, std::vector<int>{1});
    EXPECT_EQ(g.r.NomeConfig, QStringLiteral("/dados/Maq/Maq.CFG9"));

    // The last ones: the configuration name goes with them.
    g.r.FormToClose = 1;
    g.r.TimerFormCloseTimer();
    g.r.FormToClose = 0;
    g.r.TimerFormCloseTimer();
    EXPECT_TRUE(g.r.Vazio());
    EXPECT_TRUE(g.r.NomeConfig.isEmpty());
}

TEST(RegistroCanais, FechaTodasDoUltimoAoPrimeiro)
{
    Registro g;
    for (int i = 0; i < 3; ++i)
        g.nova();
    std::vector<int> ordem;
    g.r.FecharTodas = true;
    g.r.NomeConfig = QStringLiteral("/dados/Motor/M.CFG9");
    g.r.FechaTodas([&](IJanelaCanal* j) { ordem.push_back(j->MyIndex()); });
    EXPECT_EQ(ordem, (std::vector<int>{2, 1, 0}));
    EXPECT_TRUE(g.r.Vazio());
    EXPECT_TRUE(g.r.NomeConfig.isEmpty());
    EXPECT_FALSE(g.r.FecharTodas);
}

TEST(RegistroCanais, MenuCanaisECaptionsDasAbas)
{
    Registro g;
    g.nova();
    g.nova();
    JanelaFalsa* j = g.em(1);
    j->nr = 3;
    j->abas.push_back({true, 37, 0, QStringLiteral("500Hz"), QStringLiteral("4k")});
    j->abas.push_back({false, 0, 0, {}, {}});
    const auto menu = g.r.Gera_Menu_Canais();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[1].imagem, 85 + 3);
    EXPECT_EQ(menu[1].caption, QStringLiteral("Ponto 1"));
    EXPECT_EQ(menu[1].tag, 1);
    ASSERT_EQ(menu[1].abas.size(), 2u);  // the tab without a frame is not listed
    EXPECT_EQ(menu[1].abas[0].caption, QStringLiteral("8k 1kHz"));
    EXPECT_EQ(menu[1].abas[0].imagem, 39);
    EXPECT_EQ(menu[1].abas[1].caption, QStringLiteral("4k 500Hz"));
    EXPECT_EQ(menu[1].abas[1].tag, 1);

    // The tab caption puts the two texts the other way round.
    EXPECT_TRUE(g.r.Set_Caption(1, 0));
    EXPECT_EQ(j->captions[0].caption, QStringLiteral("1kHz 8k"));
    EXPECT_EQ(j->captions[0].imagem, 2 + 4);
    EXPECT_FALSE(g.r.Set_Caption(1, 2));
    EXPECT_FALSE(g.r.Set_Caption(5, 0));
    EXPECT_TRUE(TRegistroCanais().Gera_Menu_Canais().empty());
}
