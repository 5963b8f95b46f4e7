// One set of alarm settings written into many configuration documents, on real files.
#include "ArvoreTeste.h"

#include "files/AlarmeGlobal.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// A configuration with one channel and tabs of the given kinds and RMS levels 1.
QByteArray config(std::initializer_list<std::pair<int, const char*>> abas)
{
    // Every band flag starts false, and apart from band 0's first level every level starts at
    // "0,00", so a write to one band stands out against its neighbours.
    Json a = Json::array();
    for (const auto& [norma, nivel1] : abas)
        a.push_back({{"Norma", norma},
                     {"Medias", "1"},
                     {"Filtro", "10"},
                     {"Bandas", {{"Ativo", {false, false, false}}, {"Nivel1", {nivel1, "0,00", "0,00"}},
                                 {"Nivel2", {"0,00", "0,00", "0,00"}}}}});
    // The two integral filter keys and the true "K0" are there to be changed: a run with the
    // fixture's settings must remove the keys and turn "K0" false.
    Json raiz = {{"NomeConfig", "Planta\\M1\\P1.CFG9"},
                 {"FreqFiltroIntegral", "2"},
                 {"TipoFiltroIntegral", "1"},
                 {"Canais", Json::array({{{"Nome", "P1"}, {"K0", true}, {"Abas", a}}})}};
    return escreveJson(raiz);
}

// Members are built in declaration order, so the decimal comma is in force before the tree and the
// settings exist and is undone after them. Each test gets its own tree and its own copy of the
// settings.
struct AlarmeGlobalTeste : ::testing::Test {
    FormatSettingsScope formato{QLatin1Char(',')};
    ArvoreDados arvore;
    TAlarmeGlobal p;
    AlarmeGlobalTeste()
    {
        // This is the position of the choice, not the number stored in a tab: choice 1 takes tabs
        // whose "Norma" is 2, and also those with 3.
        p.Norma = 1;  // "Vel."
        p.Banda = 0;
        p.Nivel1 = QStringLiteral("2,8");
        p.Nivel2 = QStringLiteral("4,5");
    }
    // Returns the root by value, because the JsonDoc it was read from ends with the call. A failed
    // load is recorded as a test failure but does not stop the test.
    Json le(const QString& rel) const
    {
        JsonDoc d;
        EXPECT_TRUE(d.load(arvore.caminho(rel)));
        return d.root();
    }
};

} // namespace

TEST_F(AlarmeGlobalTeste, SoAsAbasDaNormaEscolhidaRecebemOsNiveis)
{
    // Tabs of acceleration, velocity and other sensor; the last two without a level yet.
    arvore.escreve("Planta/M1/P1.CFG9", config({{1, "0,00"}, {2, "0,00"}, {3, "0,00"}}));
    std::vector<int> contagens;
    const auto r = AplicaAlarmeGlobalItens(arvore.base, {arvore.caminho("Planta")}, p, {},
                                           {.Conta = [&](int n) { contagens.push_back(n); }});

    // The tree holds one configuration, yet Lidos is 2 when its folder is walked, while the same
    // path given directly counts 1 in the next test. Lidos must not be taken for the number of
    // documents; Alterados tells how many were changed.
    EXPECT_EQ(r.Lidos, 2);
    EXPECT_EQ(TextoArquivosLidos(r.Lidos), QStringLiteral("Arquivos Lidos= 2"));
    EXPECT_EQ(r.Alterados, 1);
    const Json d = le("Planta/M1/P1.CFG9");
    EXPECT_FALSE(d.contains("FreqFiltroIntegral"));
    EXPECT_FALSE(d.contains("TipoFiltroIntegral"));
    const Json& canal = d["Canais"][0];
    EXPECT_EQ(canal["K0"], false);
    // "Medias" changes in all three tabs, even in tab 0, which the choice refuses. Only the band
    // flag and levels depend on the tab's kind, hence the i > 0: tab 0 has "Norma" 1, the others 2
    // and 3.
    for (int i = 0; i < 3; ++i) {
        const Json& aba = canal["Abas"][size_t(i)];
        EXPECT_EQ(aba["Medias"], "3") << i;
        EXPECT_EQ(aba["Filtro"], "10") << i;  // "Ajustar Filtro" off
        EXPECT_EQ(aba["Bandas"]["Ativo"][0], i > 0) << i;
        EXPECT_EQ(aba["Bandas"]["Nivel1"][0], i > 0 ? "2,8" : "0,00") << i;
        EXPECT_EQ(aba["Bandas"]["Nivel2"][0], i > 0 ? "4,5" : "0,00") << i;
        // The other bands stay as they were.
        EXPECT_EQ(aba["Bandas"]["Nivel1"][1], "0,00") << i;
    }
    // The count is reported once, with the same total as Lidos, not as a running number.
    EXPECT_EQ(contagens, std::vector<int>{2});
}

TEST_F(AlarmeGlobalTeste, NivelJaDefinidoFicaMasOFiltroEEscrito)
{
    // Level 1 is "2,5" rather than "0,00", so it counts as already set and the band must be kept
    // while NaoAlterar holds. The filter and "K0" lie outside that protection and are written all
    // the same.
    arvore.escreve("Planta/M1/P1.CFG9", config({{2, "2,5"}}));
    p.AjustaFiltro = true;
    p.Filtro = QStringLiteral("5");
    p.K0 = true;
    p.Banda = 0;
    const auto r = AplicaAlarmeGlobalItens(arvore.base, {arvore.caminho("Planta/M1/P1.CFG9")}, p);
    EXPECT_EQ(r.Lidos, 1);
    const Json d = le("Planta/M1/P1.CFG9");
    const Json& aba = d["Canais"][0]["Abas"][0];
    EXPECT_EQ(aba["Filtro"], "5");
    EXPECT_EQ(aba["Bandas"]["Nivel1"][0], "2,5");
    // Keeping the band covers its flag too: it stays false although the settings ask for an active
    // alarm.
    EXPECT_EQ(aba["Bandas"]["Ativo"][0], false);
    EXPECT_EQ(d["Canais"][0]["K0"], true);

    // Without "Não Alterar", the band is written; with "Ativa" off its flag goes false and the
    // levels are not compared.
    p.NaoAlterar = false;
    p.Ativa = false;
    p.Banda = 2;
    p.Nivel1 = QStringLiteral("5");
    p.Nivel2 = QStringLiteral("4");
    EXPECT_TRUE(ValidaAlarmeGlobal(p).isEmpty());
    AplicaAlarmeGlobalItens(arvore.base, {arvore.caminho("Planta")}, p);
    // Copied rather than bound to a reference, since the document returned by le() is a temporary
    // that ends with this statement.
    const Json e = le("Planta/M1/P1.CFG9")["Canais"][0]["Abas"][0]["Bandas"];
    EXPECT_EQ(e["Nivel1"][2], "5");
    EXPECT_EQ(e["Ativo"][2], false);
    // Band 2 was the one chosen this time, so band 0 keeps the "2,5" it had from the start.
    EXPECT_EQ(e["Nivel1"][0], "2,5");
}

TEST_F(AlarmeGlobalTeste, NiveisCruzadosSaoRecusados)
{
    p.Nivel1 = QStringLiteral("5");
    p.Nivel2 = QStringLiteral("4");
    EXPECT_EQ(ValidaAlarmeGlobal(p), QStringLiteral("Ajuste os níveis de Alarme"));
    // The point is accepted as decimal mark although the comma is in force, and equal levels pass:
    // 5 against 5.0 is not crossed, 5 against 4 is.
    p.Nivel2 = QStringLiteral("5.0");
    EXPECT_TRUE(ValidaAlarmeGlobal(p).isEmpty());
}

// The field number is 1 or 2 for the first level that fails and 0 when both pass; with "1e39" and
// "1e40" both fail and 1 is reported. "1e39" is refused because it exceeds the float range, about
// 3.4e38. An empty level and spaces around a number are accepted, but text after the number is
// not.
TEST_F(AlarmeGlobalTeste, NiveisQueNaoSaoNumerosSaoRecusadosComOCampo)
{
    struct Caso { const char *n1, *n2; int campo; };
    for (const Caso c : {Caso{"abc", "5", 1}, Caso{"-", "5", 1}, Caso{"1", "-", 2}, Caso{"1", "2,0 mm/s", 2},
                         Caso{"1e39", "1e40", 1}, Caso{"", " 0,5 ", 0}}) {
        p.Nivel1 = QString::fromUtf8(c.n1);
        p.Nivel2 = QString::fromUtf8(c.n2);
        int campo = 0;
        const QString erro = ValidaAlarmeGlobal(p, &campo);
        EXPECT_EQ(campo, c.campo) << c.n1 << " " << c.n2;
        EXPECT_EQ(erro, c.campo ? QStringLiteral("Digite um número em \"Alarme %1\"").arg(c.campo) : QString())
            << c.n1 << " " << c.n2;
    }
    // With "Ativa" off the levels are not compared.
    p.Ativa = false;
    p.Nivel1 = QStringLiteral("abc");
    EXPECT_TRUE(ValidaAlarmeGlobal(p).isEmpty());
}

TEST_F(AlarmeGlobalTeste, DocumentoIlegivelFicaEOPasseioContinua)
{
    // Sorted walk: "A" comes before "B"; a folder named like a file is walked; the document
    // open in the main window is left out.
    arvore.escreve("Planta/A.CFG9", "isto não é JSON");
    arvore.escreve("Planta/Motor 1.5/B.CFG9", config({{2, "0,00"}}));
    arvore.escreve("Planta/Aberta.cfg9", config({{2, "0,00"}}));
    arvore.escreve("Planta/nota.txt", "x");
    const QByteArray antes = arvore.le("Planta/A.CFG9");
    const QByteArray aberta = arvore.le("Planta/Aberta.cfg9");
    QStringList avisos, arquivos;
    const auto r = AplicaAlarmeGlobalItens(arvore.base, {arvore.caminho("Planta")}, p, arvore.caminho("Planta/Aberta.cfg9"),
                                           {.Arquivo = [&](const QString& a) { arquivos << QFileInfo(a).fileName(); },
                                            .Corrompido = [&](const QString& t) { avisos << t; }});
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Planta\\A.CFG9\rArquivo Corrompido")});
    // The unreadable document is announced like the others before its warning; the open document
    // and the text file are not announced at all.
    EXPECT_EQ(arquivos, (QStringList{"A.CFG9", "B.CFG9"}));
    EXPECT_EQ(arvore.le("Planta/A.CFG9"), antes);
    EXPECT_EQ(arvore.le("Planta/Aberta.cfg9"), aberta);
    // The skipped document is matched by its full path but reported relative to the base, with
    // backslashes.
    EXPECT_EQ(r.Deixados, QStringList{QStringLiteral("Planta\\Aberta.cfg9")});
    EXPECT_EQ(r.Alterados, 1);
    EXPECT_EQ(le("Planta/Motor 1.5/B.CFG9")["Canais"][0]["Abas"][0]["Bandas"]["Nivel1"][0], "2,8");
}

TEST_F(AlarmeGlobalTeste, ParadaDeixaOsSeguintes)
{
    arvore.escreve("Planta/A.CFG9", config({{2, "0,00"}}));
    arvore.escreve("Planta/B.CFG9", config({{2, "0,00"}}));
    const QByteArray b = arvore.le("Planta/B.CFG9");
    // The first two questions get true and the third false. By then A.CFG9 has been written and
    // B.CFG9 has not, so the question comes more often than once per document, and what was
    // already written stays.
    int perguntas = 0;
    const auto r = AplicaAlarmeGlobalItens(arvore.base, {arvore.caminho("Planta")}, p, {},
                                           {.Continua = [&] { return ++perguntas < 3; }});
    EXPECT_TRUE(r.Interrompido);
    EXPECT_EQ(r.Alterados, 1);
    EXPECT_EQ(arvore.le("Planta/B.CFG9"), b);
}

TEST(AlarmeGlobal, FiltroDeNorma)
{
    // The choice and the tab's number are offset: 0 takes tab 1, 1 takes tab 2 and 2 takes tab 0.
    // Tabs numbered 3 pass whatever the choice.
    struct Caso { int escolha, aba; bool passa; };
    for (const Caso c : {Caso{0, 1, true}, Caso{0, 2, false}, Caso{1, 2, true}, Caso{1, 0, false}, Caso{2, 0, true},
                         Caso{2, 1, false}, Caso{0, 3, true}, Caso{2, 3, true}})
        EXPECT_EQ(AbaPassaNorma(c.escolha, c.aba), c.passa) << c.escolha << " " << c.aba;
}
