// Report lines followed back to their measurements: the configuration a line names, and the
// trend row and tab of every channel window, over the report plant opened into real frames.
#include "ConfigsTeste.h"
#include "RelatorioTeste.h"

#include "files/GradeRelatorio.h"
#include "files/SegueLinhaRelatorio.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

struct SegueLinha : ::testing::Test, PlantaRelatorio {
    PrincipalTarefa p{arvore.base + QLatin1Char('/')};
    ScriptedMessages msgs;

    // The grid of a report of the plant, tidied as the window shows it.
    void relatorio(GradeRelatorio& grade, int tipo)
    {
        ConstrutorRelatorio r(arvore.base, opcoes(tipo), grade);
        ASSERT_TRUE(r.iniciaExecucao());
        r.PreencheItem(arvore.base);
        grade.arrumaLinhasEmBranco();
    }
    int linhaComTexto(const GradeRelatorio& grade, const QString& texto) const
    {
        for (int i = 0; i < grade.linhas(); ++i)
            if (grade.texto(0, i) == texto)
                return i;
        return -1;
    }
    void abre(const QString& relativo)
    {
        const QString config = ConfigDaLinha(p.DiretorioBase(), relativo);
        ASSERT_FALSE(config.isEmpty()) << relativo.toStdString();
        QString motivo;
        ASSERT_TRUE(p.AbreConfig(config, &motivo)) << motivo.toStdString();
    }
    void segue(int tipo, int coluna, const QString& data = {})
    {
        std::vector<std::vector<TFrameSinal*>> janelas;
        for (int j = 0; j < p.QuantidadeJanelas(); ++j)
            janelas.push_back(p.FramesJanela(j));
        SegueLinhaRelatorio(janelas, tipo, coluna, data);
    }
    // The trend row of every tab: P1's velocity and envelope tabs, P2's acceleration tab.
    std::vector<int> linhas() const
    {
        std::vector<int> r;
        for (const auto& j : p.janelas)
            for (const auto& f : j->abas)
                r.push_back(f->TabTendencia.Row);
        return r;
    }
    int abaMostrada(int janela) const { return p.janelas.at(size_t(janela))->canal.abaMostrada; }
};

} // namespace

TEST_F(SegueLinha, ConfiguracaoDaLinhaSoDentroDaBase)
{
    const QString base = arvore.base + QLatin1Char('/');
    arvore.escreve("Fora.CFG9", "{}");
    EXPECT_EQ(ConfigDaLinha(base, "Planta\\M1\\M1.CFG9"), QDir::cleanPath(arvore.caminho("Planta/M1/M1.CFG9")));
    EXPECT_EQ(ConfigDaLinha(base, "Planta/M1/M1.CFG9"), QDir::cleanPath(arvore.caminho("Planta/M1/M1.CFG9")));
    // A heading line (no path), a folder, a file that is not there, a path that leaves the base.
    for (const char* r : {"", "  ", "Planta\\M1", "Planta\\M1\\M2.CFG9", "..\\Fora.CFG9", "Planta\\..\\..\\Fora.CFG9",
                          "/etc/passwd"})
        EXPECT_TRUE(ConfigDaLinha(base, r).isEmpty()) << r;
}

TEST_F(SegueLinha, Padrao1VaiAMedidaNaoPosteriorALinha)
{
    GradeRelatorio grade;
    relatorio(grade, 0);
    const int l15 = linhaComTexto(grade, "11/03/2024 15:00:00");
    const int l09 = linhaComTexto(grade, "10/03/2024 09:00:00");
    ASSERT_GT(l15, 0);
    ASSERT_GT(l09, 0);
    abre(grade.caminhoLinha(l15));
    ASSERT_EQ(p.QuantidadeJanelas(), 2);
    ASSERT_EQ(p.FramesJanela(0).size(), 2u);
    // The velocity trend, newest first from row 11: 45364,5, 45362,625, 45361,375, 45360,5.
    EXPECT_EQ(p.FramesJanela(0)[0]->Get_Data_Tend(12), 45362.625);

    segue(0, 1, grade.texto(0, l15));
    EXPECT_EQ(linhas(), (std::vector<int>{12, 11, 11}));
    // The row's measurement is the one shown.
    EXPECT_TRUE(p.FramesJanela(0)[0]->NomeArquivoSinal.endsWith(NomeArquivoDaData(45362.625) + ".KORU8"));
    // Earlier than the envelope's and P2's only row: their newest.
    segue(0, 1, grade.texto(0, l09));
    EXPECT_EQ(linhas(), (std::vector<int>{13, 11, 11}));
    // One second before a row is before it; a date cell that is no date takes the newest rows;
    // kind 0 changes no tab.
    segue(0, 2, "11/03/2024 14:59:59");
    EXPECT_EQ(linhas(), (std::vector<int>{13, 11, 11}));
    segue(0, 2, "Planta");
    EXPECT_EQ(linhas(), (std::vector<int>{11, 11, 11}));
    EXPECT_EQ(abaMostrada(0), -1);
}

// A row stored with a fraction of a second is written as its second: its line finds it.
TEST_F(SegueLinha, Padrao1LinhaComFracaoDeSegundo)
{
    arvore.escreve("Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9",
                   tendencia(bandas({"RMS", "Pico"}, {true, true}, {"", ""}, {"", ""}),
                             {linhaTendencia("45361,375", {"2,50", "7,00"}),
                              linhaTendencia("45362,6250046", {"3,20", "9,10"})}));
    GradeRelatorio grade;
    relatorio(grade, 0);
    const int l = linhaComTexto(grade, "11/03/2024 15:00:00");
    ASSERT_GT(l, 0);
    abre(grade.caminhoLinha(l));
    segue(0, 1, grade.texto(0, l));
    EXPECT_EQ(linhas().front(), 11);
}

TEST_F(SegueLinha, Padrao2MostraAAbaDaColuna)
{
    GradeRelatorio grade;
    relatorio(grade, 1);
    ASSERT_EQ(grade.textoLinha(6), "P1 | 3,20 | 1,20");
    abre(grade.caminhoLinha(6));
    // Rows away from the newest first, to see them brought back.
    for (const auto& j : p.janelas)
        for (const auto& f : j->abas)
            f->TabTendencia.Row = 14;

    // Envelope: P1's second tab; P2 has none and no second tab either, so it keeps its own.
    segue(1, 2);
    EXPECT_EQ(abaMostrada(0), 1);
    EXPECT_EQ(abaMostrada(1), -1);
    EXPECT_EQ(linhas(), (std::vector<int>{11, 11, 11}));
    // Acceleration: P1 has none and shows the first tab; P2 its own.
    segue(1, 3);
    EXPECT_EQ(abaMostrada(0), 0);
    EXPECT_EQ(abaMostrada(1), 0);
    // Velocity found in P1: P2, without one, takes P1's index.
    p.janelas[1]->canal.abaMostrada = -1;
    segue(1, 1);
    EXPECT_EQ(abaMostrada(0), 0);
    EXPECT_EQ(abaMostrada(1), 0);
    // The point's column (0 is refused by the window) and the hidden one change no tab.
    p.janelas[0]->canal.abaMostrada = -1;
    segue(1, 4);
    EXPECT_EQ(abaMostrada(0), -1);
}
