#include "routes/ColetorHidTeste.h"

#include "platform/FormatSettings.h"
#include "platform/PastaTrabalho.h"
#include "routes/EstruturaColetor.h"
#include "routes/RespostasColetor.h"
#include "support/ArquivoSemLeitura.h"

#include <QElapsedTimer>

using namespace koru;
using namespace koru::teste;

namespace {

class ColetorDrive : public ColetorHid {
protected:
    ColetorDrive() { volumes = {{QStringLiteral("/nada"), QStringLiteral("DADOS")}, {armazenamento.path(), QStringLiteral("ZR313 A")}}; }
    QString rota(const QString& nome)
    {
        const QString caminho = dados.caminho(QStringLiteral("Rotas/") + nome);
        Json raiz = Json::array();
        for (const TPontoRota& p : BaseColetor::pontos())
            raiz.push_back(Json{{"Arquivo", p.Arquivo.toStdString()}});
        EXPECT_TRUE(escreveArquivo(caminho, escreveJson(raiz)));
        return caminho;
    }
};

} // namespace

// The drive's root is the collector folder; a route gets the lowest free number and nothing
// goes over HID.
TEST_F(ColetorDrive, ExportCopiesTheRouteOntoTheDrive)
{
    // A fresh card.
    coletor.arquivoExporta = rota("ROTA1.ROTA8");
    coletor.BtnExportaRota311Click();
    EXPECT_EQ(leArquivo(guardado("0.DIR")), QByteArray("ROTA1\r\n"));
    EXPECT_EQ(leArquivo(guardado("0/0101.N01")), leArquivo(QDir(temp.path()).filePath("0101.N01")));
    EXPECT_EQ(coletor.rotas, QStringList{"0-ROTA1"});
    EXPECT_TRUE(coletor.Found_ZR31x);

    for (int n : {1, 2, 10})
        rotaGuardada(n, "R");
    coletor.arquivoExporta = rota("ROTA2.ROTA8");
    coletor.BtnExportaRota311Click();
    EXPECT_EQ(leArquivo(guardado("3.DIR")), QByteArray("ROTA2\r\n"));
    EXPECT_TRUE(QFile::exists(guardado("3/TOTAL.RTT")));
    for (int n : {4, 5, 6, 7, 8, 9})
        rotaGuardada(n, "R");
    coletor.arquivoExporta = rota("ROTA3.ROTA8");
    coletor.BtnExportaRota311Click();
    EXPECT_TRUE(QFile::exists(guardado("11.DIR")));
    EXPECT_TRUE(fake().comandos.isEmpty());
    EXPECT_TRUE(mensagens.avisos.isEmpty());
    // A ".DIR" not named by a whole number is no route.
    rotaGuardada(12, "ROTA X");
    EXPECT_TRUE(escreveArquivo(guardado("LEIAME.DIR"), "x\r\n"));
    coletor.Lista_Rotas_ZR31x();
    EXPECT_EQ(coletor.rotas.size(), 13);
    EXPECT_EQ(coletor.rotas.last(), "12-ROTA X");
    EXPECT_EQ(coletor.rotaLivre, 13);
}

// A file of the route that cannot be written on the card (a folder in a point file's place or
// in the route entry's, a file in the route folder's): the memo and a warning name it, the
// export is not reported as done, and the card gets no entry for the route, so the collector
// does not list it. With the card mended the same export goes through.
TEST_F(ColetorDrive, AFileThatDoesNotReachTheCardKeepsTheRouteOffIt)
{
    const struct {
        const char* bloqueio;
        bool pasta;
        QString aviso;
    } casos[] = {
        {"0/0101.N01", true, QString::fromUtf8("Não foi possível copiar: ") + guardado("0/0101.N01")},
        {"0.DIR", true, QString::fromUtf8("Não foi possível salvar o arquivo ") + guardado("0.DIR")},
        {"0", false, QString::fromUtf8("Não foi possível criar a pasta ") + guardado("0")},
    };
    coletor.arquivoExporta = rota("ROTA1.ROTA8");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bloqueio);
        const QString bloqueio = guardado(QString::fromLatin1(c.bloqueio));
        ASSERT_TRUE(QDir(guardado("0")).removeRecursively());  // what an earlier case left
        ASSERT_TRUE(c.pasta ? QDir().mkpath(bloqueio + "/x") : escreveArquivo(bloqueio, "x"));
        mensagens.avisos.clear();
        estados.clear();
        coletor.memoLog.clear();
        coletor.BtnExportaRota311Click();
        ASSERT_EQ(coletor.memoLog.size(), 1);
        EXPECT_TRUE(coletor.memoLog[0].startsWith(c.aviso)) << coletor.memoLog[0].toStdString();
        EXPECT_TRUE(coletor.memoVisivel);
        EXPECT_EQ(mensagens.avisos, coletor.memoLog);
        EXPECT_FALSE(estados.contains("Pronto"));
        EXPECT_EQ(coletor.textoExpRota, QString::fromUtf8("Verifique Cartão"));
        EXPECT_FALSE(QFileInfo(guardado("0.DIR")).isFile());
        EXPECT_TRUE(coletor.rotas.isEmpty());
        EXPECT_EQ(coletor.partes, 0);
        ASSERT_TRUE(c.pasta ? QDir(bloqueio).removeRecursively() : QFile::remove(bloqueio));
    }
    EXPECT_TRUE(fake().comandos.isEmpty());

    mensagens.avisos.clear();
    estados.clear();
    coletor.BtnExportaRota311Click();
    EXPECT_TRUE(mensagens.avisos.isEmpty());
    EXPECT_TRUE(estados.contains("Pronto"));
    EXPECT_EQ(leArquivo(guardado("0.DIR")), QByteArray("ROTA1\r\n"));
    EXPECT_EQ(leArquivo(guardado("0/0101.N01")), leArquivo(QDir(temp.path()).filePath("0101.N01")));
    EXPECT_EQ(coletor.rotas, QStringList{"0-ROTA1"});
}

// A card file that cannot be read on import is named in the memo and a warning; the card keeps
// it, and the files that did copy are converted.
TEST_F(ColetorDrive, AnUnreadableCardFileIsNamedOnImport)
{
    FormatSettingsScope formato(QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    rotaGuardada(12, "ROTA B");
    MontaEstruturaColetor(BaseColetor::pontos(), dados.base(), guardado("12"));
    const QByteArray leituraB = "08/03/2024 09:05:03,2.35,1.20,3.50,31.5,1780\r\n";
    EXPECT_TRUE(escreveArquivo(guardado("12/0101.H01"), "07/03/2024 09:05:03,2.35,1.20,3.50,31.5,1780\r\n"));
    EXPECT_TRUE(escreveArquivo(guardado("12/0101.H02"), leituraB));
    ASSERT_TRUE(coletor.Lista_Rotas_ZR31x());
    {
        ArquivoSemLeitura bloqueio(guardado("12/0101.H02"));
        if (!bloqueio.ativo())
            GTEST_SKIP() << "this system reads the file whatever its permissions";
        coletor.BtnImportaRota31xClick();
    }
    const QString linha = QString::fromUtf8("Não foi possível copiar: ") + guardado("12/0101.H02");
    EXPECT_TRUE(coletor.memoLog.contains(linha)) << coletor.memoLog.join('\n').toStdString();
    EXPECT_TRUE(coletor.memoVisivel);
    EXPECT_EQ(mensagens.avisos, QStringList{linha});
    EXPECT_EQ(leArquivo(guardado("12/0101.H02")), leituraB);
    EXPECT_TRUE(QFile::exists(dados.caminho("Planta/Setor/Bomba/Canal 1/V 2kHz 8k/240307_090503.KORU8")));
    EXPECT_FALSE(QFile::exists(dados.caminho("Planta/Setor/Bomba/Canal 1/V 2kHz 8k/240308_090503.KORU8")));
}

TEST_F(ColetorDrive, ReadingsLogAndJobsComeFromTheDrive)
{
    FormatSettingsScope formato(QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    rotaGuardada(12, "ROTA B");
    MontaEstruturaColetor(BaseColetor::pontos(), dados.base(), guardado("12"));
    EXPECT_TRUE(escreveArquivo(guardado("12/0101.h01"), "07/03/2024 09:05:03,2.35,1.20,3.50,31.5,1780\r\n"));
    EXPECT_TRUE(escreveArquivo(guardado("dirlog/log.txt"), "linha 1\r\nlinha 2\r\n"));
    EXPECT_TRUE(escreveArquivo(guardado("DIRBAL/VENT.TXT"), "[Dados]\r\nNome=Ventilador\r\n"));
    ASSERT_TRUE(coletor.Lista_Rotas_ZR31x());
    EXPECT_EQ(coletor.rotas, QStringList{"12-ROTA B"});
    EXPECT_TRUE(coletor.botoesHabilitados);
    coletor.BtnImportaRota31xClick();
    EXPECT_TRUE(QFile::exists(dados.caminho("Planta/Setor/Bomba/Canal 1/V 2kHz 8k/240307_090503.KORU8")));
    coletor.btn_Get_LogClick();
    EXPECT_EQ(coletor.memoLog, (QStringList{"linha 1", "linha 2"}));
    EXPECT_TRUE(coletor.memoVisivel);
    QStringList jobs;
    coletor.converteBalanceamento = [&](const QString& pasta) { jobs = QDir(pasta).entryList({"*.TXT"}, QDir::Files); };
    coletor.btn_Dados_BalanceClick();
    EXPECT_EQ(jobs, QStringList{"VENT.TXT"});
    EXPECT_TRUE(coletor.botoesHabilitados);
    EXPECT_TRUE(fake().comandos.isEmpty());
}

// The same requests over HID.
TEST_F(ColetorHid, LogAndJobsOverHid)
{
    EXPECT_TRUE(escreveArquivo(guardado("DIRLOG/LOG.TXT"), "linha 1\r\n"));
    EXPECT_TRUE(escreveArquivo(guardado("DIRBAL/VENT.TXT"), "[Dados]\r\nNome=Ventilador\r\n"));
    coletor.btn_Get_LogClick();
    ASSERT_TRUE(ate([&] { return coletor.memoVisivel; }));
    EXPECT_EQ(coletor.memoLog, QStringList{"linha 1"});
    QStringList jobs;
    coletor.converteBalanceamento = [&](const QString& pasta) { jobs = QDir(pasta).entryList({"*.TXT"}, QDir::Files); };
    coletor.btn_Dados_BalanceClick();
    ASSERT_TRUE(ate([&] { return !jobs.isEmpty() && coletor.botoesHabilitados; }));
    EXPECT_EQ(jobs, QStringList{"VENT.TXT"});
    EXPECT_EQ(fake().comandos, (QStringList{"GET_LOG", "GET_BAL"}));
}

// Without a labelled volume the search ends at the timer, with no collector folder.
TEST_F(ColetorHid, NoDriveTheTimerEndsTheSearch)
{
    volumes = {{armazenamento.path(), QStringLiteral("ZR31")}};
    coletor.pastaColetor = armazenamento.path();
    coletor.esperaDriveMs = 200;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(coletor.Lista_Rotas_ZR31x());
    EXPECT_GE(t.elapsed(), 200);
    EXPECT_TRUE(coletor.pastaColetor.isEmpty());
    EXPECT_TRUE(coletor.rotas.isEmpty());
}

// The answers of each machine on a sheet of its own: names, the answers' date, one row per item.
TEST_F(ColetorDrive, AnswersBecomeAWorkbook)
{
    MontaEstruturaColetor(BaseColetor::pontos(), dados.base(), guardado("0"));
    EXPECT_TRUE(escreveArquivo(guardado("0/0101.RSP"), "13\r\n"));
    QFile rsp(guardado("0/0101.RSP"));
    ASSERT_TRUE(rsp.open(QIODevice::ReadWrite));
    ASSERT_TRUE(rsp.setFileTime(QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)), QFileDevice::FileModificationTime));
    rsp.close();
    // A second machine whose answers hold a digit beyond the table and too few digits.
    EXPECT_TRUE(escreveArquivo(guardado("0/0201.ISP"), "Ruído\r\nCorreia\r\n"));
    EXPECT_TRUE(escreveArquivo(guardado("0/0201.RSP"), "5\r\n"));
    ASSERT_TRUE(coletor.Lista_Rotas_ZR31x());
    QTemporaryDir planilhas;
    definePastaPlanilhas(planilhas.path());
    QString aberto;
    coletor.abridor = [&](const QString& c) { aberto = c; return true; };
    coletor.btn_Dados_InspClick();
    definePastaPlanilhas({});
    ASSERT_FALSE(aberto.isEmpty());
    EXPECT_TRUE(mensagens.avisos.isEmpty());
    PastaTrabalho p;
    ASSERT_TRUE(leXlsx(aberto, p));
    ASSERT_EQ(p.quantidadeFolhas(), 3);
    EXPECT_EQ(p.indiceAtiva(), 0);
    EXPECT_TRUE(p.folha(0).celulas.isEmpty());
    const auto texto = [&](int f, int l, int c) {
        const CelulaPlanilha* x = p.celula(f, l, c);
        return x ? x->texto : QStringLiteral("<nada>");
    };
    const int bomba = 2, motor = 1;
    EXPECT_EQ(texto(bomba, 1, 1), "Planta");
    EXPECT_EQ(texto(bomba, 1, 2), "Setor");
    EXPECT_EQ(texto(bomba, 1, 3), "Bomba");
    const CelulaPlanilha* d = p.celula(bomba, 2, 1);
    ASSERT_TRUE(d && d->ehData);
    EXPECT_NEAR(d->dia, dataHoraParaNumero(QDate(2024, 3, 7), QTime(9, 5, 2)), 1e-8);
    EXPECT_EQ(texto(bomba, 3, 1), QString::fromUtf8("Ruído"));
    EXPECT_EQ(texto(bomba, 3, 2), "1");
    EXPECT_EQ(texto(bomba, 3, 3), "Bom");
    EXPECT_EQ(texto(bomba, 4, 1), "Vazamento");
    EXPECT_EQ(texto(bomba, 4, 2), "3");
    EXPECT_EQ(texto(bomba, 4, 3), "Ruim");
    EXPECT_EQ(texto(motor, 1, 3), "Motor");
    EXPECT_EQ(texto(motor, 3, 3), "?");
    EXPECT_EQ(texto(motor, 4, 1), "Correia");
    EXPECT_EQ(texto(motor, 4, 3), "?");

    // An opener that fails: the warning names the file.
    coletor.abridor = [](const QString&) { return false; };
    definePastaPlanilhas(planilhas.path());
    coletor.btn_Dados_InspClick();
    definePastaPlanilhas({});
    ASSERT_EQ(mensagens.avisos.size(), 1);
    EXPECT_TRUE(mensagens.avisos[0].startsWith(QString::fromUtf8("Verifique se o Excel está instalado")));
    EXPECT_TRUE(mensagens.avisos[0].contains(planilhas.path()));
}

// "Todas as Rotas" on a drive: every listed route's folder in turn, each into its points.
TEST_F(ColetorDrive, AllRoutesFromTheDrive)
{
    FormatSettingsScope formato(QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    tresRotasComLeituras();
    ASSERT_TRUE(coletor.Lista_Rotas_ZR31x());
    coletor.todasRotas = true;
    coletor.rotaSelecionada = 1;
    coletor.BtnImportaRota31xClick();
    const QString pasta = dados.caminho("Planta/Setor/Bomba/Canal 1/V 2kHz 8k/");
    for (const char* n : {"240301_090503.KORU8", "240302_090503.KORU8", "240303_090503.KORU8"})
        EXPECT_TRUE(QFile::exists(pasta + n)) << n;
    EXPECT_EQ(coletor.rotaSelecionada, 2);
    // The progress counts the points of "TOTAL.RTT".
    EXPECT_EQ(coletor.totalDePartes, 3);
    EXPECT_EQ(coletor.partes, 3);
    EXPECT_TRUE(fake().comandos.isEmpty());
}

// The inspector list: an administrator types the PINs; they go in base 36 to the collector's
// "Senhas.txt" only, the names to "Inspec.txt" on the same lines.
TEST_F(ColetorDrive, InspectorListFromTypedPins)
{
    UsuariosTeste usuarios;
    usuarios.linhas = {{"Ana", "35"}, {"Bia", "36"}, {"Caio", "7"}, {"Davi", "1234"}, {"Eva", "0"}, {"Fabio", "0123"}, {"Gil", "123"}};
    coletor.usuarios = &usuarios;
    const QStringList digitados = {"35", "36", "", "1234", "0", "0123", "123"};
    const QString inspec = guardado("Inspec.txt"), senhas = guardado("Senhas.txt");

    // No collector drive yet.
    EXPECT_FALSE(coletor.btn_exporta_inspetorClick(digitados));
    EXPECT_EQ(mensagens.avisos, QStringList{QString::fromUtf8("Verifique o Cartão do Coletor")});
    ASSERT_TRUE(coletor.Lista_Rotas_ZR31x());

    mensagens.avisos.clear();
    EXPECT_TRUE(coletor.btn_exporta_inspetorClick(digitados));
    EXPECT_EQ(mensagens.avisos, QStringList{"Arquivo Criado"});
    EXPECT_EQ(leArquivo(inspec), crlf({"Ana", "Bia", "Davi", "Eva", "Fabio", "Gil"}));
    EXPECT_EQ(leArquivo(senhas), crlf({"Z", "10", "YA", "", "3F", "3F"}));
    EXPECT_EQ(QFile(senhas).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    // Nowhere else: not in the temporary folder, the memo or a message.
    EXPECT_TRUE(QDir(temp.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(coletor.memoLog.isEmpty());

    // A PIN that is not its user's, or a user who is no administrator: nothing is written.
    const QByteArray antes = leArquivo(senhas);
    const struct {
        bool administrador;
        QStringList pins;
        QString aviso;
    } recusas[] = {
        {true, {"35", "37"}, QString::fromUtf8("Senha incorreta: Bia")},
        {true, {"35", "", "", "", "", "123"}, QString::fromUtf8("Senha incorreta: Fabio")},
        {false, digitados, "Somente o administrador exporta a lista de inspetores"},
    };
    for (const auto& r : recusas) {
        mensagens.avisos.clear();
        usuarios.administrador = r.administrador;
        EXPECT_FALSE(coletor.btn_exporta_inspetorClick(r.pins));
        EXPECT_EQ(mensagens.avisos, QStringList{r.aviso});
        EXPECT_EQ(leArquivo(senhas), antes);
        EXPECT_EQ(leArquivo(inspec), crlf({"Ana", "Bia", "Davi", "Eva", "Fabio", "Gil"}));
    }
    usuarios.administrador = true;

    // A volume that refuses file modes (FAT) still gets both files.
    mensagens.avisos.clear();
    coletor.salvaSenhas = [](const QString&, const QByteArray&) { return false; };
    EXPECT_TRUE(coletor.btn_exporta_inspetorClick({"35", "", "", "", "", "", "123"}));
    EXPECT_EQ(mensagens.avisos, QStringList{"Arquivo Criado"});
    EXPECT_EQ(leArquivo(inspec), crlf({"Ana", "Gil"}));
    EXPECT_EQ(leArquivo(senhas), crlf({"Z", "3F"}));
    coletor.salvaSenhas = {};

    // PINs that cannot be written: an error, and the names stay those of the PINs on the card.
    mensagens.avisos.clear();
    ASSERT_TRUE(QFile::remove(senhas));
    ASSERT_TRUE(QDir().mkdir(senhas));
    EXPECT_FALSE(coletor.btn_exporta_inspetorClick(digitados));
    EXPECT_EQ(mensagens.avisos, QStringList{"Erro ao salvar arquivo"});
    EXPECT_EQ(leArquivo(inspec), crlf({"Ana", "Gil"}));
}
