#include "routes/ColetorHidTeste.h"

#include "platform/FormatSettings.h"
#include "routes/EstruturaColetor.h"

#include <QRegularExpression>

using namespace koru;
using namespace koru::teste;

namespace {

QString rotaDe(const BaseColetor& dados, const QString& nome)
{
    const QString caminho = dados.caminho(QStringLiteral("Rotas/") + nome);
    Json raiz = Json::array();
    for (const TPontoRota& p : BaseColetor::pontos())
        raiz.push_back(Json{{"Arquivo", p.Arquivo.toStdString()}, {"Lido", false}, {"Alarme", 0}, {"Index", 0}, {"Valor", ""}});
    EXPECT_TRUE(escreveArquivo(caminho, escreveJson(raiz)));
    return caminho;
}

} // namespace

// The route goes line by line to the collector's new route, in file-name order, and the route
// list is asked again at the end.
TEST_F(ColetorHid, ExportSendsEveryLineAndListsTheRoutesAgain)
{
    for (int n = 0; n < 3; ++n)
        rotaGuardada(n, "R" + QByteArray::number(n));
    coletor.arquivoExporta = rotaDe(dados, "ROTA1.ROTA8");
    // The serial USB link is unchecked and the menu told.
    link.conexao = Conexao::USB;
    int menu = 0;
    coletor.conexaoMudou = [&] { ++menu; };
    // One progress part per file sent, of the files assembled.
    int maisPartes = 0;
    QObject::connect(&coletor, &ColetorRotas::mudou, [&] { maisPartes = std::max(maisPartes, coletor.partes); });
    coletor.BtnExportaRota311Click();
    EXPECT_EQ(link.conexao, Conexao::Nenhuma);
    EXPECT_EQ(menu, 1);
    ASSERT_TRUE(ate([&] { return coletor.rotas.contains("3-ROTA1"); }));
    const QStringList cmds = fake().comandos;
    ASSERT_GE(cmds.size(), 4);
    EXPECT_EQ(cmds[0], "IS_MOUNTED");
    EXPECT_EQ(cmds[1], "CD_DIR\tROTA1");
    const QStringList appends = comandos("APPEND");
    EXPECT_EQ(appends.size(), 28);
    EXPECT_EQ(appends.value(0), "APPEND\t3\t0.TXT\tSetor");
    EXPECT_EQ(cmds.last(), "GET_ROTAS");
    EXPECT_EQ(cmds.size(), 2 + 28 + 1);
    EXPECT_EQ(coletor.totalDePartes, 10);
    EXPECT_EQ(maisPartes, 10);
    EXPECT_EQ(coletor.partes, 0);
    // What the collector holds is what was assembled, byte for byte.
    for (const QString& nome : QDir(temp.path()).entryList(QDir::Files))
        EXPECT_EQ(leArquivo(guardado("3/" + nome)).replace("\n\r", "\r\n"), leArquivo(QDir(temp.path()).filePath(nome)).replace("\n\r", "\r\n"))
            << nome.toStdString();
    EXPECT_EQ(leArquivo(guardado("3/0101.ISP")), QByteArray("Ru\xED" "do\r\nVazamento\r\n"));
    EXPECT_EQ(coletor.rotaSelecionada, 0);
    EXPECT_TRUE(coletor.botoesHabilitados);
    EXPECT_TRUE(mensagens.avisos.isEmpty()) << mensagens.avisos.join('|').toStdString();
}

TEST_F(ColetorHid, ExportRetriesAndRefusals)
{
    coletor.arquivoExporta = rotaDe(dados, "ROTA1.ROTA8");
    // A line refused five times is dropped; the next follows.
    fake().opcoes.erroEm = "APPEND\t0\t0101.N01\tF540";
    fake().opcoes.errosCmd = 5;
    coletor.BtnExportaRota311Click();
    ASSERT_TRUE(ate([&] { return coletor.rotas.contains("0-ROTA1"); }));
    EXPECT_EQ(comandos("APPEND\t0\t0101.N01\tF540").size(), 5);
    EXPECT_EQ(leArquivo(guardado("0/0101.N01")), QByteArray("A1,45,20,0\r\nA2,71,40,0\r\nP220\r\nM490\r\n1\r\n"));

    // "CD_DIR" refused twice: nothing is sent, the list is asked again.
    fake().comandos.clear();
    fake().opcoes.erroEm = "CD_DIR";
    fake().opcoes.errosCmd = 2;
    coletor.arquivoExporta = rotaDe(dados, "ROTA2.ROTA8");
    coletor.BtnExportaRota311Click();
    ASSERT_TRUE(ate([&] { return coletor.rotas.size() == 1; }));
    EXPECT_EQ(comandos("CD_DIR").size(), 2);
    EXPECT_TRUE(comandos("APPEND").isEmpty());
    EXPECT_TRUE(estados.contains(QString::fromUtf8("Verifique Cartão")));
    EXPECT_EQ(fake().comandos.last(), "GET_ROTAS");

    // No card: nothing is written.
    fake().comandos.clear();
    fake().opcoes.mountErro = true;
    coletor.BtnExportaRota311Click();
    ASSERT_TRUE(ate([&] { return !coletor.rotas.isEmpty(); }));
    EXPECT_EQ(mensagens.avisos, QStringList{QString::fromUtf8("Verifique o Cartão do Coletor")});
    EXPECT_EQ(fake().comandos, (QStringList{"IS_MOUNTED", "GET_ROTAS"}));

    // A route of the same name: compared after the entry's first "-", also from route 10 on.
    fake().comandos.clear();
    mensagens.avisos.clear();
    coletor.rotas = {"12-ROTA B"};
    coletor.arquivoExporta = rotaDe(dados, "ROTA B.ROTA8");
    coletor.BtnExportaRota311Click();
    EXPECT_EQ(mensagens.avisos, QStringList{"Rota Existe"});
    EXPECT_TRUE(fake().comandos.isEmpty());
}

TEST_F(ColetorHid, SerieTxtSetsTheClock)
{
    const QString serie = dados.caminho("serie.txt");
    ASSERT_TRUE(escreveArquivo(serie, "ZR313\t-01\r\nABC123\r\n"));
    coletor.agora = [] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)); };
    coletor.arquivoExporta = serie;
    coletor.BtnExportaRota311Click();
    EXPECT_EQ(fake().comandos, (QStringList{"IS_MOUNTED", "SET_TIME\t070324090503\tZR313-01\tABC123"}));
    EXPECT_EQ(mensagens.avisos, QStringList{"Pronto"});

    fake().comandos.clear();
    mensagens.avisos.clear();
    fake().opcoes.mountErro = true;
    coletor.BtnExportaRota311Click();
    EXPECT_EQ(fake().comandos, QStringList{"IS_MOUNTED"});
    EXPECT_EQ(mensagens.avisos, QStringList{QString::fromUtf8("Verifique o Cartão do Coletor")});
}

// "Todas as Rotas": one "GET_FILES" per listed route, in list order, each after the previous
// route's readings were converted into its points.
TEST_F(ColetorHid, AllRoutesImportedOneAfterTheOther)
{
    FormatSettingsScope formato(QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    tresRotasComLeituras();
    coletor.Lista_Rota();
    ASSERT_TRUE(ate([&] { return coletor.rotas.size() == 3; }));
    EXPECT_EQ(coletor.rotas, (QStringList{"1-ROTA 1", "2-ROTA 2", "12-ROTA 12"}));
    coletor.todasRotas = true;
    coletor.rotaSelecionada = 2;
    coletor.BtnImportaRota31xClick();
    const QString pasta = dados.caminho("Planta/Setor/Bomba/Canal 1/V 2kHz 8k/");
    ASSERT_TRUE(ate([&] { return QFile::exists(pasta + "240303_090503.KORU8") && coletor.botoesHabilitados; }, 5000));
    EXPECT_TRUE(QFile::exists(pasta + "240301_090503.KORU8"));
    EXPECT_TRUE(QFile::exists(pasta + "240302_090503.KORU8"));
    EXPECT_EQ(comandos("GET_FILES"), (QStringList{"GET_FILES\t1", "GET_FILES\t2", "GET_FILES\t12"}));
    EXPECT_FALSE(coletor.emTransferencia());
}

// A collector that falls silent in the middle of a transfer: the transfer ends, the buttons
// come back.
TEST_F(ColetorHid, SilenceEndsATransfer)
{
    rotaGuardada(1, "ROTA 1");
    MontaEstruturaColetor(BaseColetor::pontos(), dados.base(), guardado("1"));
    coletor.Lista_Rota();
    ASSERT_TRUE(ate([&] { return coletor.rotas.size() == 1 && coletor.botoesHabilitados; }));
    fake().opcoes.blocosAteSilencio = 3;
    coletor.BtnImportaRota31xClick();
    EXPECT_FALSE(coletor.botoesHabilitados);
    ASSERT_TRUE(ate([&] { return coletor.botoesHabilitados; }, 3000));
    EXPECT_EQ(coletor.textoExpRota, "Sem Resposta!");
    EXPECT_FALSE(coletor.animacao);
}
