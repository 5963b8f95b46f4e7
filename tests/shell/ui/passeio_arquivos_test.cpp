// The files window's main jobs in the real program, driven by the captions on an X server of
// the test's own: its report into the grid and into an ".xlsx" workbook (read back), and the
// global alarms applied to a folder of the tree; the window stays above the main window after
// its own box and after a click on the main window.
#include "PasseioTela.h"

#include "platform/JsonDoc.h"
#include "platform/PastaTrabalho.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST_F(PasseioTela, ArquivosRelatorioNaGradeENaPlanilhaEAlarmesGlobais)
{
    escreveMaquina();
    ASSERT_TRUE(iniciaKoru()) << "KORU did not come up";
    const std::optional<ItemTela> botao = sessao.acha(QStringLiteral("botao"), QStringLiteral("Relatórios"));
    ASSERT_TRUE(botao);
    const std::optional<ItemTela> arquivos = abreFerramenta(*botao, QStringLiteral("Relatórios"));
    ASSERT_TRUE(arquivos);
    sessao.foto("janela");
    const auto daJanela = [&](const QString& tipo, const QString& texto) { return sessao.achaEm(*arquivos, tipo, texto); };

    // "Relatório" > "Vizualizar Abaixo": the report of the base folder in the grid, the point's
    // row under its machine, and no box.
    const std::optional<ItemTela> relatorio = daJanela(QStringLiteral("botao"), QStringLiteral("Relatório"));
    ASSERT_TRUE(relatorio);
    std::optional<ItemTela> saida = sessao.clicaAte(*relatorio, QStringLiteral("botao"), QStringLiteral("Vizualizar Abaixo"));
    ASSERT_TRUE(saida) << "the report panel did not drop down";
    sessao.foto("painel_relatorio");
    ASSERT_TRUE(tela.clica(*saida));
    const auto celula = [&](const QString& texto) {
        return [&, texto](const ItemTela& i) {
            return i.janela == arquivos->janela && i.tipo == QLatin1String("item") && i.texto == texto;
        };
    };
    const bool naGrade = esperaSemAviso(celula(QStringLiteral("P1"))).has_value();
    sessao.foto("relatorio_grade");
    ASSERT_TRUE(naGrade) << "the grid shows no row of the point P1";
    EXPECT_TRUE(tela.espera(celula(QStringLiteral("M1")), 5000)) << "the grid shows no row of the machine M1";
    EXPECT_TRUE(daJanela(QStringLiteral("rotulo"), QStringLiteral("Pronto"))) << "the report did not end";

    // "Exportar para Excel": the same report into a workbook handed to the desktop.
    saida = sessao.clicaAte(tela.atual(*relatorio), QStringLiteral("botao"), QStringLiteral("Exportar para Excel"));
    ASSERT_TRUE(saida);
    ASSERT_TRUE(tela.clica(*saida));
    QString planilha;
    EXPECT_TRUE(TelaX::ate([&] {
        for (const QString& a : sessao.abertos())
            if (a.endsWith(QLatin1String(".xlsx")))
                planilha = a;
        return !planilha.isEmpty();
    }, 60000)) << "no workbook was handed to the desktop";
    if (!planilha.isEmpty()) {
        PastaTrabalho p;
        QString erro;
        ASSERT_TRUE(leXlsx(planilha, p, &erro)) << erro.toStdString();
        QStringList textos;
        for (int r = 1; r <= 20; ++r)
            for (int c = 1; c <= 12; ++c)
                if (const CelulaPlanilha* cel = p.celula(0, r, c))
                    textos << cel->texto;
        EXPECT_TRUE(textos.contains(QStringLiteral("P1")) && textos.contains(QStringLiteral("M1")))
            << textos.join(QLatin1Char('|')).toStdString();
    }
    sessao.foto("relatorio_planilha");

    // "Def. Alarmes Globais" on the folder "Planta": levels 2,8 and 4,5 into the velocity tab
    // of its configuration, after the window's own question.
    const std::optional<ItemTela> alarmes = daJanela(QStringLiteral("botao"), QStringLiteral("Def. Alarmes Globais"));
    ASSERT_TRUE(alarmes);
    ASSERT_TRUE(sessao.clicaAte(*alarmes, QStringLiteral("rotulo"), QStringLiteral("Alarme 1")))
        << "the global alarms' panel did not show";
    // The folder in the tree (the top one of the items so named: the list and the grid below
    // show it too).
    std::optional<ItemTela> planta;
    for (const ItemTela& i : tela.mapa())
        if (i.janela == arquivos->janela && i.tipo == QLatin1String("item") && i.texto == QLatin1String("Planta")
            && (!planta || i.r.top() < planta->r.top()))
            planta = i;
    ASSERT_TRUE(planta);
    ASSERT_TRUE(tela.clica(*planta));
    ASSERT_TRUE(tela.esperaQuieto());
    const std::optional<ItemTela> nivel1 = daJanela(QStringLiteral("rotulo"), QStringLiteral("Alarme 1")),
                                  nivel2 = daJanela(QStringLiteral("rotulo"), QStringLiteral("Alarme 2"));
    ASSERT_TRUE(nivel1 && nivel2);
    const std::optional<ItemTela> campo1 = sessao.campoDe(*nivel1), campo2 = sessao.campoDe(*nivel2);
    ASSERT_TRUE(campo1 && campo2);
    ASSERT_TRUE(sessao.preenche(*campo1, QStringLiteral("2,8")));
    ASSERT_TRUE(sessao.preenche(*campo2, QStringLiteral("4,5")));
    const std::optional<ItemTela> ok = daJanela(QStringLiteral("botao"), QStringLiteral("OK"));
    ASSERT_TRUE(ok);
    const std::optional<ItemTela> pergunta = sessao.abreJanela(*ok);
    ASSERT_TRUE(pergunta) << "no question before the alarms are written";
    EXPECT_TRUE(sessao.noTopo(*pergunta)) << "the question is not the top window";
    EXPECT_TRUE(tela.espera([&](const ItemTela& i) {
        return i.janela == pergunta->janela && i.texto.contains(QDir::toNativeSeparators(base + QStringLiteral("Planta/")));
    }, 5000)) << "the question does not name the folder";
    sessao.foto("alarmes_pergunta");
    const std::optional<ItemTela> sim = sessao.achaEm(*pergunta, QStringLiteral("botao"), QStringLiteral("Sim"));
    ASSERT_TRUE(sim);
    ASSERT_TRUE(tela.clica(*sim));
    ASSERT_TRUE(sessao.fechou(*pergunta));
    EXPECT_TRUE(daJanela(QStringLiteral("rotulo"), QStringLiteral("Arquivos Lidos= 1"))) << "the count of the tabs changed";
    sessao.foto("alarmes");
    // The velocity tab ("Norma" 2) takes the levels, active; the envelope tab keeps its own.
    JsonDoc doc;
    ASSERT_TRUE(doc.load(config()));
    const Json& abas = doc.root()["Canais"][0]["Abas"];
    ASSERT_EQ(abas.size(), 2u);
    EXPECT_EQ(abas[0]["Norma"], 2);
    EXPECT_EQ(abas[0]["Bandas"]["Ativo"][0], true);
    EXPECT_EQ(abas[0]["Bandas"]["Nivel1"][0], "2,8");
    EXPECT_EQ(abas[0]["Bandas"]["Nivel2"][0], "4,5");
    EXPECT_EQ(abas[1]["Norma"], 0);
    EXPECT_EQ(abas[1]["Bandas"]["Ativo"][0], false);
    ficaAcima(*arquivos, "alarmes");
}
