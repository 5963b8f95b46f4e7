// The route runner and the scheduler in the real program, driven by the captions on an X
// server of the test's own: a route opened, its point's configuration opened, measured on the
// virtual machine and saved from the runner; an agenda opened, started and one run of its
// configuration saved. Each window stays above the main window after its file dialog and after
// a click on the main window.
#include "PasseioTela.h"

#include "routes/Agenda.h"
#include "routes/DocumentoRota.h"
#include "support/ArquivosTeste.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// The measurement files below a folder.
QStringList medidas(const QString& pasta) { return arquivosAbaixo(pasta, QStringLiteral("*.KORU8")); }

} // namespace

TEST_F(PasseioTela, RotaAbertaPontoMedidoESalvo)
{
    escreveMaquina();
    const QString rota = base + QStringLiteral("Rotas/ROTA1.ROTA8");
    QDir().mkpath(base + QStringLiteral("Rotas"));
    ASSERT_TRUE(SalvaRotaNova(rota, {QStringLiteral("Planta/M1/M1")}));
    const int antes = int(medidas(base).size());
    ASSERT_TRUE(iniciaKoru()) << "KORU did not come up";

    // "Rota" > "Abrir Rota": the route's file, then the runner.
    const std::optional<ItemTela> menu = sessao.achaEm(*principal, QStringLiteral("acao"), QStringLiteral("&Rota"));
    ASSERT_TRUE(menu);
    const std::optional<ItemTela> abrir = sessao.clicaAte(*menu, QStringLiteral("acao"), QStringLiteral("Abrir Rota"));
    ASSERT_TRUE(abrir);
    // The runner shows, and the file dialog over it.
    const std::optional<ItemTela> dialogo = sessao.abreJanela(*abrir, {QStringLiteral("Rotas e Inspeção")});
    ASSERT_TRUE(dialogo) << "\"Abrir Rota\" asked for no file";
    sessao.foto("abrir_rota");
    ASSERT_TRUE(respondeDialogo(*dialogo, rota));
    std::optional<ItemTela> rotas = sessao.janela(QStringLiteral("Rotas e Inspeção"));
    ASSERT_TRUE(rotas) << "the runner did not show";
    ASSERT_TRUE(tela.esperaQuieto());
    rotas = tela.atual(*rotas);
    const auto daJanela = [&](const QString& tipo, const QString& texto, int ms = 30000) {
        return sessao.achaEm(*rotas, tipo, texto, ms);
    };
    EXPECT_TRUE(daJanela(QStringLiteral("rotulo"), QStringLiteral("0/1"))) << "the route's count is not shown";
    EXPECT_TRUE(daJanela(QStringLiteral("item"), QStringLiteral("M1"))) << "the route's tree does not show the machine";
    sessao.foto("rota");
    ficaAcima(*rotas, "rota_aberta");

    // "Abrir Config Rota": the point's configuration in a channel window.
    const std::optional<ItemTela> config = daJanela(QStringLiteral("botao"), QStringLiteral("Abrir Config Rota"));
    ASSERT_TRUE(config);
    ASSERT_TRUE(tela.clica(*config));
    EXPECT_TRUE(esperaSemAviso([&](const ItemTela& i) { return i.tipo == QLatin1String("subjanela") && i.texto == QLatin1String("P1"); }))
        << "the point's configuration did not open";
    ficaAcima(*rotas, "abre_config");

    // "Mede" reads the point, then "Salvar Todos" saves it: the point read in the route.
    const std::optional<ItemTela> mede = daJanela(QStringLiteral("botao"), QStringLiteral("Mede"));
    ASSERT_TRUE(mede);
    ASSERT_TRUE(tela.clica(*mede));
    // The runner steps aside while it reads and comes back at the end, "Salvar Todos" on.
    const std::optional<ItemTela> salva = esperaSemAviso([&](const ItemTela& i) {
        return i.janela == rotas->janela && i.tipo == QLatin1String("botao") && i.texto == QLatin1String("Salvar Todos");
    }, 120000);
    ASSERT_TRUE(salva) << "\"Salvar Todos\" is not enabled after the reading";
    ASSERT_TRUE(tela.esperaQuieto());
    rotas = tela.atual(*rotas);
    sessao.foto("medido");
    emVista(*rotas, "medido");
    ASSERT_TRUE(tela.clica(tela.atual(*salva)));
    EXPECT_TRUE(esperaSemAviso([&](const ItemTela& i) {
        return i.janela == rotas->janela && i.tipo == QLatin1String("rotulo") && i.texto == QLatin1String("1/1");
    })) << "the route does not count the point read";
    std::vector<TPontoRota> pontos;
    ASSERT_TRUE(LeRota(rota, &pontos));
    ASSERT_EQ(pontos.size(), 1u);
    EXPECT_TRUE(pontos[0].Lido);
    // Both tabs' measurements saved.
    EXPECT_EQ(int(medidas(base).size()), antes + 2);
    sessao.foto("salvo");
    ficaAcima(*rotas, "salvo");
}

TEST_F(PasseioTela, AgendadorIniciadoEUmaExecucaoSalva)
{
    escreveMaquina();
    // An agenda of one row: the configuration every hour.
    Agenda agenda(base);
    LinhaAgenda& linha = agenda.linhas[0];
    linha.ativo = true;
    linha.arquivo = QStringLiteral("Planta\\M1\\M1.CFG9");
    linha.hora = QStringLiteral("01:00:00");
    const QString arquivo = base + QStringLiteral("Medidas.korusch");
    QString erro;
    ASSERT_TRUE(agenda.salva(arquivo, &erro)) << erro.toStdString();
    const int antes = int(medidas(base).size());
    ASSERT_TRUE(iniciaKoru()) << "KORU did not come up";

    // "Funções" > "Agendador de medidas...", then "Abrir" the agenda.
    const std::optional<ItemTela> menu = sessao.achaEm(*principal, QStringLiteral("acao"), QStringLiteral("&Funções"));
    ASSERT_TRUE(menu);
    const std::optional<ItemTela> item = sessao.clicaAte(*menu, QStringLiteral("acao"), QStringLiteral("Agendador de medidas..."));
    ASSERT_TRUE(item);
    const std::optional<ItemTela> agendador = abreFerramenta(*item, QStringLiteral("Agenda de Medidas"));
    ASSERT_TRUE(agendador);
    const auto daJanela = [&](const QString& tipo, const QString& texto, int ms = 30000) {
        return sessao.achaEm(*agendador, tipo, texto, ms);
    };
    const std::optional<ItemTela> abrir = daJanela(QStringLiteral("botao"), QStringLiteral("Abrir"));
    ASSERT_TRUE(abrir);
    const std::optional<ItemTela> dialogo = sessao.abreJanela(*abrir);
    ASSERT_TRUE(dialogo) << "\"Abrir\" asked for no file";
    ASSERT_TRUE(respondeDialogo(*dialogo, arquivo));
    const std::optional<ItemTela> celula = daJanela(QStringLiteral("item"), QStringLiteral("Planta\\M1\\M1.CFG9"));
    ASSERT_TRUE(celula) << "the agenda's row is not shown";
    sessao.foto("agenda");

    // "Inicia", the row chosen, "Ler Agora": one run of the configuration, saved.
    const std::optional<ItemTela> inicia = daJanela(QStringLiteral("botao"), QStringLiteral("Inicia"));
    ASSERT_TRUE(inicia);
    ASSERT_TRUE(tela.clica(*inicia));
    ASSERT_TRUE(daJanela(QStringLiteral("botao-pressionado"), QStringLiteral("Pausa"))) << "the scheduler did not start";
    ASSERT_TRUE(tela.clica(*celula));
    const std::optional<ItemTela> lerAgora = daJanela(QStringLiteral("botao"), QStringLiteral("Ler Agora"));
    ASSERT_TRUE(lerAgora);
    ASSERT_TRUE(tela.clica(*lerAgora));
    EXPECT_TRUE(esperaSemAviso([&](const ItemTela& i) { return i.tipo == QLatin1String("subjanela") && i.texto.startsWith(QLatin1String("P1")); }))
        << "the run did not open the configuration";
    EXPECT_TRUE(TelaX::ate([&] { return int(medidas(base).size()) == antes + 2; }, 120000)) << "the run saved no measurement";
    sessao.foto("executado");
    ficaAcima(*agendador, "execucao");
}
