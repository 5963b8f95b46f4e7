// Report lines of the files window followed inside the real main window: the question about the
// open configuration's changes, the line's configuration opened into channel windows, and each
// window's tab and trend row brought to the line's measurement.
#include "ShellTeste.h"

#include "channel/ui/FrmCanal.h"
#include "files/GradeRelatorio.h"
#include "files/RelatorioTeste.h"
#include "files/ui/FrmArquivos.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Translate.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

struct SegueRelatorioMain : ::testing::Test {
    PlantaRelatorio planta;
    Usuario u{[this](IniFile& ini) {
        ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioBase"), planta.arvore.base + QLatin1Char('/'));
    }};
    ScriptedMessages msg;
    std::unique_ptr<TFormMain> m;
    TFrmArquivos* a = nullptr;

    SegueRelatorioMain()
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        m = IniciaKoru({});
        a = m->FrmArquivos;
    }
    ~SegueRelatorioMain() override { m->FechaSemPerguntas(); }

    // A report of the plant into the window's grid, by its button.
    void relatorio(int tipo)
    {
        a->PickerInicio->setDateTime(numeroParaDataHora(PlantaRelatorio::Inicio));
        a->PickerFim->setDateTime(numeroParaDataHora(PlantaRelatorio::Fim));
        a->cmbxReport->setCurrentIndex(tipo);
        a->CheckBoxIncluiNiveis->setChecked(true);
        a->BtnVerAbaixo->click();
        ASSERT_EQ(a->TipoGrade(), tipo);
    }
    int linha(const QString& data) const
    {
        for (int l = 0; l < a->Grade().linhas(); ++l)
            if (a->Grade().texto(0, l) == data)
                return l;
        return -1;
    }
    int abaAtiva(int janela) const { return m->Janela(janela)->PageControlCanal->currentIndex(); }
    int linhaTendencia(int janela, int aba) const { return m->Janela(janela)->Frame(aba)->TabTendencia.Row; }
};

} // namespace

TEST_F(SegueRelatorioMain, PerguntaPelasAlteracoesEAbreNaAbaDaColuna)
{
    planta.arvore.escreve("Planta/M2/M2.CFG9",
                          R"({"Canais":[{"Nome":"Q1","Abas":[{"Norma":2,"FreqMax":4,"NroPontos":1}]}]})");
    ASSERT_TRUE(m->AbreConfig(planta.arvore.caminho("Planta/M2/M2.CFG9")));
    m->SetMudouConfig(true);
    relatorio(1);
    ASSERT_EQ(a->Grade().textoLinha(6), "P1 | 3,20 | 1,20");
    msg.clear();

    msg.answer(Resposta::Cancelar);
    a->GridRelatorioDblClickCell(6, 2);
    EXPECT_EQ(msg.texts(), QStringList{"Salvar as Alterações?"});
    EXPECT_EQ(m->NomeConfig(), QDir::cleanPath(planta.arvore.caminho("Planta/M2/M2.CFG9")));
    EXPECT_EQ(m->Canais.Quantidade(), 1);

    msg.clear();
    msg.answer(Resposta::Nao);
    a->GridRelatorioDblClickCell(6, 2);
    EXPECT_EQ(msg.texts(), QStringList{"Salvar as Alterações?"});
    EXPECT_EQ(m->NomeConfig(), QDir::cleanPath(planta.arvore.caminho("Planta/M1/M1.CFG9")));
    ASSERT_EQ(m->Canais.Quantidade(), 2);
    EXPECT_EQ(m->Janela(0)->EditNomeCanal(), "P1");
    EXPECT_EQ(abaAtiva(0), 1);
    // P2 has no envelope tab, nor a second one: it keeps its only tab.
    EXPECT_EQ(abaAtiva(1), 0);
    for (auto [j, t] : {std::pair{0, 0}, {0, 1}, {1, 0}})
        EXPECT_EQ(linhaTendencia(j, t), LinhaDadosTendencia) << j << t;

    // The open configuration is not opened again, and asks nothing.
    msg.clear();
    m->SetMudouConfig(true);
    TFrmCanal* antes = m->Janela(0);
    a->GridRelatorioDblClickCell(6, 1);
    EXPECT_TRUE(msg.texts().isEmpty());
    EXPECT_EQ(m->Janela(0), antes);
    EXPECT_EQ(abaAtiva(0), 0);
}

TEST_F(SegueRelatorioMain, Padrao1LevaCadaAbaAMedidaDaLinha)
{
    relatorio(0);
    const int l15 = linha("11/03/2024 15:00:00"), l09 = linha("10/03/2024 09:00:00");
    ASSERT_GT(l15, 0);
    ASSERT_GT(l09, 0);
    // The first column and the title line are not followed.
    a->GridRelatorioDblClickCell(l15, 0);
    a->GridRelatorioDblClickCell(0, 1);
    EXPECT_EQ(m->Canais.Quantidade(), 0);

    a->GridRelatorioDblClickCell(l15, 1);
    ASSERT_EQ(m->Canais.Quantidade(), 2);
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('|').toStdString();
    EXPECT_EQ(linhaTendencia(0, 0), 12);
    EXPECT_EQ(linhaTendencia(0, 1), 11);
    EXPECT_EQ(linhaTendencia(1, 0), 11);
    EXPECT_TRUE(m->Janela(0)->Frame(0)->NomeArquivoSinal.endsWith(NomeArquivoDaData(45362.625) + ".KORU8"));
    // The table shows the frame's row, once its controls are made and when they are there.
    TFrameSinalWidget* f = m->Janela(0)->Frame(0);
    f->Monta();
    ASSERT_TRUE(f->TabTendenciaView);
    EXPECT_EQ(f->TabTendenciaView->currentIndex().row(), 12);

    a->GridRelatorioDblClickCell(l09, 1);
    EXPECT_EQ(linhaTendencia(0, 0), 13);
    EXPECT_EQ(f->TabTendenciaView->currentIndex().row(), 13);
    EXPECT_EQ(linhaTendencia(0, 1), 11);
    EXPECT_EQ(linhaTendencia(1, 0), 11);

    // While the main window opens a configuration, a line does nothing.
    m->Canais.AbrindoConfig = true;
    a->GridRelatorioDblClickCell(l15, 1);
    EXPECT_EQ(linhaTendencia(0, 0), 13);
    m->Canais.AbrindoConfig = false;

    // In the analysis mode a click follows, and so does a move to another line.
    a->btn_Modo_Analise->click();
    a->GridRelatorioClickCell(l15, 2);
    EXPECT_EQ(linhaTendencia(0, 0), 12);
    a->GridRelatorioCellChanging(l15, l09, 2);
    EXPECT_EQ(linhaTendencia(0, 0), 13);
    a->btn_Modo_Analise->click();
    a->GridRelatorioClickCell(l15, 2);
    EXPECT_EQ(linhaTendencia(0, 0), 13);
}

// A picture of a kind 0 line followed in the analysis mode (KORU_SCREENSHOT is the stem).
TEST_F(SegueRelatorioMain, Picture)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    m->resize(1600, 1000);
    m->show();
    m->BtnArquivos->setChecked(true);
    a->btn_Modo_Analise->click();
    relatorio(0);
    const int l15 = linha("11/03/2024 15:00:00");
    ASSERT_GT(l15, 0);
    a->GridRelatorio->setCurrentIndex(a->GridRelatorio->model()->index(l15, 1));
    ASSERT_EQ(m->Canais.Quantidade(), 2);
    QTest::qWait(800);
    EXPECT_TRUE(m->grab().save(destino + "_relatorio_seguido.png"));
    m->BtnArquivos->setChecked(false);
}
