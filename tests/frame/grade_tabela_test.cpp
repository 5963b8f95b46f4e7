// The table grid: a load's rows keep the band values in their cells until a cell changes, texts
// shown by many cells are one text whose number is read once, and a text no cell shows any more
// is let go.
#include "frame/GradeTabela.h"

#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using namespace koru;

namespace {

// A grid of 2 + 3 columns whose rows were loaded with kept texts from column 2 on.
void carrega(TGrade& g)
{
    g.IniciaCarga();
    g.SetRowCount(0);
    g.SetRowCount(3);
    for (int r = 0; r < 3; ++r) {
        g.CarregaLinha(r, 45000 + r, r == 2 ? 3 : -1, 2);
        g.CarregaCelula(0, r, QStringLiteral("data %1").arg(r), std::nan(""));
        for (int c = 1; c < (r == 2 ? 3 : 5); ++c)
            g.CarregaCelula(c, r, QString::number(10 * r + c), 10 * r + c);
    }
    g.FimCarga();
}

TEST(GradeTabela, GuardadosDaCargaSeguemAsCelulasAteMudarem)
{
    TGrade g(0, 5);
    carrega(g);
    EXPECT_TRUE(g.TemGuardados(0));
    EXPECT_EQ(g.Guardado(1, 0), QStringLiteral("12"));
    EXPECT_EQ(g.TextoGuardado(1, 2), QStringLiteral("14"));
    EXPECT_TRUE(g.Guardado(2, 1).isNull());  // a short row: no element there
    EXPECT_TRUE(g.Guardado(1, 3).isNull());
    EXPECT_EQ(g.Elementos(2), 3);
    EXPECT_EQ(g.Data(1), 45001);

    // A band cell emptied keeps its value; a cell outside them changes nothing kept.
    g.SetCells(3, 1, QString());
    g.SetCells(1, 1, QStringLiteral("x"));
    EXPECT_EQ(g.Guardado(1, 1), QStringLiteral("13"));
    EXPECT_TRUE(g.Cells(3, 1).isEmpty());
    // A column taken out moves the cells, not what was kept.
    g.RemoveCelulasDaColuna(2, 0, 0);
    EXPECT_EQ(g.Cells(2, 0), QStringLiteral("3"));
    EXPECT_TRUE(g.Cells(4, 0).isEmpty());
    EXPECT_EQ(g.Guardado(0, 0), QStringLiteral("2"));
    EXPECT_EQ(g.Guardado(0, 2), QStringLiteral("4"));
    g.SetGuardado(2, 0, QStringLiteral("7"));
    EXPECT_EQ(g.Guardado(2, 0), QStringLiteral("7"));
    EXPECT_TRUE(g.Guardado(2, 1).isNull());
    g.LimpaLinha(1);
    EXPECT_FALSE(g.TemGuardados(1));
    EXPECT_TRUE(g.Cells(0, 1).isNull());
}

TEST(GradeTabela, TextosRepetidosSaoUmSo)
{
    FormatSettingsScope virgula(QLatin1Char(','));
    TGrade g(4, 3);
    const QString v = QStringLiteral("1,5");
    for (int r = 0; r < 4; ++r)
        g.SetCells(1, r, v);
    EXPECT_EQ(g.Texto(1, 0).data(), g.Texto(1, 3).data());
    EXPECT_EQ(g.Numero(1, 2), 1.5);
    // A cell whose text changes reads the new one; the others keep theirs.
    g.SetCells(1, 2, QStringLiteral("2,5"));
    EXPECT_EQ(g.Numero(1, 2), 2.5);
    EXPECT_EQ(g.Numero(1, 1), 1.5);
    // Empty and null texts are told apart, and both read 0.
    g.SetCells(2, 0, QStringLiteral("x"));
    g.SetCells(2, 0, QLatin1String(""));
    EXPECT_FALSE(g.Cells(2, 0).isNull());
    EXPECT_TRUE(g.Cells(2, 1).isNull());
    EXPECT_EQ(g.Numero(2, 0), 0);
    EXPECT_EQ(g.Numero(0, 3), 0);
    // Texts no cell shows any more are let go and their place taken again: a table whose
    // cells change all the time does not grow.
    for (int i = 0; i < 10000; ++i)
        g.SetCells(0, i % 4, QString::number(i));
    EXPECT_EQ(g.Cells(0, 3), QStringLiteral("9999"));
    EXPECT_EQ(g.Numero(0, 2), 9998);
    g.SetRowCount(1);
    g.SetRowCount(4);
    EXPECT_TRUE(g.Cells(1, 3).isNull());
    EXPECT_EQ(g.Numero(1, 0), 1.5);
}

// The texts a load makes once for many cells stay what they are until it ends, also while no
// cell shows them (a row written over, rows dropped); at its end those no cell shows are let go
// and the others are kept.
TEST(GradeTabela, TextosDeUmaCargaValemAteOFim)
{
    TGrade g(2, 3);
    g.SetCells(0, 0, QStringLiteral("antes"));
    g.IniciaCarga();
    const uint32_t sete = g.TextoDaCarga(QStringLiteral("7"), 7);
    const uint32_t x = g.TextoDaCarga(QStringLiteral("x"), std::nan(""));
    g.TextoDaCarga(QStringLiteral("nenhuma celula"), std::nan(""));
    g.SetRowCount(0);
    g.SetRowCount(3);
    const uint32_t linha0[] = {sete, sete, x}, so_x[] = {x, x, x};
    g.CarregaCelulas(0, 0, linha0, 3);
    g.CarregaCelulas(0, 0, so_x, 3);  // "7" is shown nowhere now
    g.SetRowCount(1);
    g.SetRowCount(3);
    g.CarregaCelulas(2, 1, &sete, 1);
    g.CarregaCelulas(1, 1, so_x, 2);
    g.FimCarga();
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("7"));
    EXPECT_EQ(g.Numero(1, 2), 7);
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("x"));
    EXPECT_EQ(g.Cells(2, 1), QStringLiteral("x"));
    EXPECT_EQ(g.Numero(2, 1), 0);
    EXPECT_TRUE(g.Cells(0, 1).isNull());
    // Texts let go are taken again by later ones; the texts cells show are not.
    for (int i = 0; i < 1000; ++i)
        g.SetCells(0, 1, QString::number(i));
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("7"));
    EXPECT_EQ(g.Cells(1, 1), QStringLiteral("x"));
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("x"));
    EXPECT_EQ(g.Cells(0, 1), QStringLiteral("999"));
}

// A load the grid waits for runs once, before whatever first reads or changes the grid, and
// before that change: the grid then shows the loaded rows with the change made over them.
TEST(GradeTabela, CargaPendenteCorreAntesDeQualquerAcesso)
{
    using Acesso = std::function<void(TGrade&)>;
    // A cell's place, taken from another grid: the model's index() itself reads the grid.
    TGrade outra(1, 5);
    const QModelIndex celula = outra.index(0, 0);
    const std::vector<std::pair<const char*, Acesso>> acessos = {
        {"RowCount", [](TGrade& g) { (void)g.RowCount(); }},
        {"ColCount", [](TGrade& g) { (void)g.ColCount(); }},
        {"SetRowCount", [](TGrade& g) { g.SetRowCount(5); }},
        {"InsereLinha", [](TGrade& g) { g.InsereLinha(0); }},
        {"RemoveLinha", [](TGrade& g) { g.RemoveLinha(0); }},
        {"LimpaLinha", [](TGrade& g) { g.LimpaLinha(0); }},
        {"RemoveCelulasDaColuna", [](TGrade& g) { g.RemoveCelulasDaColuna(1, 0, 2); }},
        {"Cells", [](TGrade& g) { (void)g.Cells(0, 0); }},
        {"Texto", [](TGrade& g) { (void)g.Texto(0, 0); }},
        {"SetCells", [](TGrade& g) { g.SetCells(0, 0, QStringLiteral("novo")); }},
        {"Icone", [](TGrade& g) { (void)g.Icone(0, 0); }},
        {"SetIcone", [](TGrade& g) { g.SetIcone(0, 0, 3); }},
        {"TemMarca", [](TGrade& g) { (void)g.TemMarca(0, 0); }},
        {"Marcado", [](TGrade& g) { (void)g.Marcado(0, 0); }},
        {"SetMarcado", [](TGrade& g) { g.SetMarcado(0, 0, true); }},
        {"RemoveMarca", [](TGrade& g) { g.RemoveMarca(0, 0); }},
        {"Numero", [](TGrade& g) { (void)g.Numero(1, 0); }},
        {"Data", [](TGrade& g) { (void)g.Data(0); }},
        {"SetData", [](TGrade& g) { g.SetData(0, 1); }},
        {"Guardado", [](TGrade& g) { (void)g.Guardado(0, 0); }},
        {"TextoGuardado", [](TGrade& g) { (void)g.TextoGuardado(0, 0); }},
        {"TemGuardados", [](TGrade& g) { (void)g.TemGuardados(0); }},
        {"SetGuardado", [](TGrade& g) { g.SetGuardado(0, 0, QStringLiteral("g")); }},
        {"Elementos", [](TGrade& g) { (void)g.Elementos(0); }},
        {"SetElementos", [](TGrade& g) { g.SetElementos(0, 2); }},
        {"AlongaElementos", [](TGrade& g) { g.AlongaElementos(2, 4); }},
        {"Revisao", [](TGrade& g) { (void)g.Revisao(); }},
        {"Escrito", [](TGrade& g) { (void)g.Escrito(0, 1); }},
        {"SetEscrito", [](TGrade& g) { g.SetEscrito(0, 1, "x"); }},
        {"ReservaEscritos", [](TGrade& g) { g.ReservaEscritos(10); }},
        {"IniciaCarga", [](TGrade& g) { g.IniciaCarga(); g.FimCarga(); }},
        {"FimCarga", [](TGrade& g) { g.FimCarga(); }},
        {"CarregaLinha", [](TGrade& g) { g.CarregaLinha(0, 1, -1); }},
        {"CarregaCelula", [](TGrade& g) { g.CarregaCelula(0, 0, QStringLiteral("c"), 1); }},
        {"SetColunaEditavel", [](TGrade& g) { g.SetColunaEditavel(3, 0); }},
        {"rowCount", [](TGrade& g) { (void)g.rowCount(); }},
        {"columnCount", [](TGrade& g) { (void)g.columnCount(); }},
        {"index", [](TGrade& g) { (void)g.index(0, 0); }},
        {"data", [&](TGrade& g) { (void)g.data(celula); }},
        {"setData", [&](TGrade& g) { (void)g.setData(celula, 1, Qt::CheckStateRole); }},
        {"flags", [&](TGrade& g) { (void)g.flags(celula); }},
    };
    for (const auto& [nome, acesso] : acessos) {
        SCOPED_TRACE(nome);
        TGrade g(0, 5);
        int cargas = 0;
        g.SetCargaPendente([&] {
            ++cargas;
            // The load works on the grid itself without running again.
            EXPECT_FALSE(g.CargaPendente());
            carrega(g);
        });
        EXPECT_TRUE(g.CargaPendente());
        acesso(g);
        EXPECT_EQ(cargas, 1);
        EXPECT_FALSE(g.CargaPendente());
        acesso(g);
        EXPECT_EQ(cargas, 1);
    }

    // Two grids of one load: touching either fills both, once.
    TGrade a(0, 5), b(0, 5);
    int cargas = 0;
    const auto carga = [&] {
        ++cargas;
        a.SetCargaPendente(nullptr);
        b.SetCargaPendente(nullptr);
        carrega(a);
        carrega(b);
    };
    a.SetCargaPendente(carga);
    b.SetCargaPendente(carga);
    b.SetCells(0, 1, QStringLiteral("mudou"));
    EXPECT_EQ(cargas, 1);
    EXPECT_EQ(a.Cells(0, 1), QStringLiteral("data 1"));
    EXPECT_EQ(b.Cells(0, 1), QStringLiteral("mudou"));
    EXPECT_EQ(b.Cells(0, 2), QStringLiteral("data 2"));
    EXPECT_EQ(cargas, 1);
}

} // namespace
