// The link against the fake collector over real transports: a pseudo-terminal (serial),
// loopback TCP and the in-process HID transport.
#include "device/LinkFixture.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

using namespace koru;
using namespace koru::teste;

namespace {

int conta(const QStringList& l, const QString& s) { return int(l.count(s)); }

// ---- Serial (pseudo-terminal) ----------------------------------------------------------------

class Serial : public LinkSerial {};

TEST_F(Serial, OpensIdentifiesAndAcquiresUpToPronto)
{
    abre();
    EXPECT_EQ(fake.coletor.comandos.value(0), "RATT");
    EXPECT_TRUE(host.comunica.contains("Porta " + fake.caminho() + " Aberta"));

    EXPECT_TRUE(link.Envia_Comando("NIVEL07"));
    EXPECT_TRUE(link.Nivel_Ok);
    EXPECT_TRUE(link.Envia_Comando("CABO0"));
    EXPECT_TRUE(link.Envia_Comando("TEMP"));
    EXPECT_NEAR(link.TemperaturaMain, 26.84, 1e-3);
    EXPECT_TRUE(link.Envia_Comando("BAT"));
    EXPECT_EQ(link.Bat, 50);

    link.ContaRecebeSerial = 4096;
    EXPECT_TRUE(link.Adquire_Media("012210"));
    EXPECT_EQ(link.EcoParametros, "E=0 N=1 F=2 P=2 K=1 G=0");
    EXPECT_EQ(link.EcoParametros, link.LinhaParametros);
    EXPECT_TRUE(link.FimPontos);
    EXPECT_TRUE(link.StrDadosMain.startsWith("K0K0"));
    EXPECT_EQ(link.StrDadosMain.size(), 2 * 4096 + 4 * 5); // five K0 marks
    EXPECT_EQ(link.StrDadosMain, QString::fromLatin1(fake.coletor.linhaAmostras(2, true)));
    EXPECT_FLOAT_EQ(link.RotacaoMain, 2500.0f);
    EXPECT_TRUE(host.progressos.contains(100));
}

TEST_F(Serial, LongestSampleLineArrivesWhole)
{
    abre();
    link.ContaRecebeSerial = 32768; // lines index 5: 32768 samples
    ASSERT_TRUE(link.Adquire_Media("016500"));
    EXPECT_EQ(link.StrDadosMain.size(), 2 * 32768);
}

TEST_F(Serial, SlowSampleLineKeepsTheWatchdogFedAfterConvertendo)
{
    abre();
    // 16 blocks 40 ms apart: far longer than the 10-tick limit, but no gap reaches it.
    fake.coletor.opcoes.partesAmostras = 16;
    fake.coletor.opcoes.atrasoMs = 40;
    EXPECT_TRUE(link.Adquire_Media("010100"));
    EXPECT_EQ(conta(fake.coletor.comandos, "010100"), 1);
    EXPECT_EQ(link.StrDadosMain.size(), 2 * 2048);
}

TEST_F(Serial, NoLinkCheckedGoesOutOnTheSerialLink)
{
    abre();
    link.conexao = Conexao::Nenhuma;
    EXPECT_TRUE(link.Envia_Comando("CPM"));
    EXPECT_EQ(link.conexao, Conexao::USB);
    EXPECT_EQ(conta(fake.coletor.comandos, "CPM"), 1);
}

TEST_F(Serial, CommandOnAClosedPortIsNotSentAndReturnsFalse)
{
    link.AtualizaPortas();
    EXPECT_FALSE(link.portaAberta());
    EXPECT_FALSE(link.Envia_Comando("CPM"));
    EXPECT_FALSE(fake.coletor.comandos.contains("CPM"));
    // ...but the probe found the collector, so the next command goes out.
    EXPECT_TRUE(link.portaAberta());
    EXPECT_TRUE(link.FlagReconectouPorta);
    EXPECT_EQ(link.Versao_Hardware, 12);
    EXPECT_TRUE(link.Envia_Comando("CPM"));
    EXPECT_EQ(conta(fake.coletor.comandos, "CPM"), 1);
    EXPECT_FLOAT_EQ(link.RotacaoMain, 2500.0f);
}

TEST_F(Serial, ReconnectsAfterTheCollectorGoesAway)
{
    abre();
    ASSERT_TRUE(fake.derruba());
    portas = {fake.caminho()};
    // The lost port closes; the command is not sent, the probe finds the collector again.
    ate([this] { return !link.portaAberta(); }, 500);
    link.Versao_Hardware = 0;
    EXPECT_FALSE(link.Envia_Comando("NIVEL07"));
    EXPECT_TRUE(link.portaAberta());
    EXPECT_EQ(link.Versao_Hardware, 12);
    EXPECT_TRUE(link.Envia_Comando("NIVEL07"));
    EXPECT_TRUE(link.Nivel_Ok);
    EXPECT_EQ(conta(fake.coletor.comandos, "NIVEL07"), 1);
}

TEST_F(Serial, WatchdogLimitFollowsTheHardwareCode)
{
    abre();
    fake.coletor.opcoes.silencio = true;
    for (const auto& [codigo, limite] : {std::pair<quint8, quint8>{12, 10}, {7, 10}, {9, 5}, {13, 5}}) {
        SCOPED_TRACE(int(codigo));
        if (!link.portaAberta())
            link.ControlDropDownPortaUSBDropDownFooterButtonClick();
        link.Versao_Hardware = codigo;
        EXPECT_FALSE(link.Envia_Comando("CPM"));
        EXPECT_EQ(link.LimiteWDT, limite);
        EXPECT_GE(link.ContadorWDT, limite);
        // Without a reply the port is closed, so that the next command probes the ports.
        EXPECT_FALSE(link.portaAberta());
    }
}

TEST_F(Serial, HardwareSearchWarnsWhenNothingAnswers)
{
    abre();
    EXPECT_TRUE(link.Busca_Hard());
    EXPECT_TRUE(link.Stop);
    EXPECT_TRUE(mensagens.avisos.isEmpty());
    fake.coletor.opcoes.silencio = true;
    EXPECT_FALSE(link.Busca_Hard());
    EXPECT_EQ(mensagens.avisos, QStringList{"Hardware não encontrado"});
}

TEST_F(Serial, HardwareSearchOnAClosedPortIsAnsweredByTheProbe)
{
    // The probe itself asks the collector to identify: the search succeeds without a warning
    // and the identification goes out once.
    link.AtualizaPortas();
    ASSERT_FALSE(link.portaAberta());
    EXPECT_TRUE(link.Busca_Hard());
    EXPECT_TRUE(mensagens.avisos.isEmpty());
    EXPECT_EQ(link.Versao_Hardware, 12);
    EXPECT_EQ(fake.coletor.comandos, QStringList{"RATT"});
    // Any other command still is not taken as answered.
    link.fechaPorta();
    link.Stop = false;
    EXPECT_FALSE(link.Envia_Comando("CPM"));
    // No collector: the search still fails with its warning.
    link.fechaPorta();
    fake.coletor.opcoes.silencio = true;
    EXPECT_FALSE(link.Busca_Hard());
    EXPECT_EQ(mensagens.avisos, QStringList{"Hardware não encontrado"});
}

TEST_F(Serial, FixedPortIsNeverProbed)
{
    link.CheckBoxFixaSerial = true;
    EXPECT_FALSE(link.ReconectaPorta());
    EXPECT_FALSE(link.Envia_Comando("CPM"));
    EXPECT_FALSE(link.portaAberta());
    EXPECT_TRUE(fake.coletor.comandos.isEmpty());
}

TEST_F(Serial, ProbeWithNoCollectorStopsWithHardwareNotFound)
{
    fake.coletor.opcoes.silencio = true;
    link.AtualizaPortas();
    EXPECT_FALSE(link.ReconectaPorta());
    EXPECT_TRUE(link.Stop);
    EXPECT_EQ(host.comunica.last(), "Hardware não encontrado");
    EXPECT_FALSE(link.portaAberta());

    portas.clear();
    link.Stop = false;
    EXPECT_FALSE(link.ReconectaPorta());
    EXPECT_TRUE(link.Stop);
}

TEST_F(Serial, ProbeLeavesAPortThatKeepsTalkingWithoutIdentifying)
{
    // Another device on the first port sends a line every few milliseconds and never
    // identifies; the collector is on the second port.
    FakeCollectorPty tagarela;
    ASSERT_TRUE(tagarela.abre());
    tagarela.coletor.opcoes.silencio = true;
    QTimer linhas;
    QObject::connect(&linhas, &QTimer::timeout, [&tagarela] { tagarela.pty.escreve("$GPGGA,1,2,3\r\n"); });
    linhas.start(5);
    portas = {tagarela.caminho(), fake.caminho()};
    link.AtualizaPortas();
    EXPECT_TRUE(link.ReconectaPorta());
    EXPECT_EQ(link.PortaSerial, fake.caminho());
    EXPECT_EQ(link.Versao_Hardware, 12);

    // Alone, it ends the probe with "Hardware não encontrado" instead of holding it.
    portas = {tagarela.caminho()};
    link.Stop = false;
    EXPECT_FALSE(link.ReconectaPorta());
    EXPECT_EQ(host.comunica.last(), "Hardware não encontrado");
}

TEST_F(Serial, MalformedBytesAndSlowRepliesStillGiveTheAnswer)
{
    abre();
    fake.coletor.opcoes.malformadas = true;
    fake.coletor.opcoes.atrasoMs = 30; // well inside 10 ticks of 20 ms between lines
    EXPECT_TRUE(link.Envia_Comando("NIVEL07"));
    // The unknown line came first and did not count as the answer: the wait went on.
    ASSERT_TRUE(ate([this] { return link.Nivel_Ok; }));
    EXPECT_TRUE(host.comunica.contains("LINHA DESCONHECIDA"));
    EXPECT_FALSE(host.comunica.contains("lixo"));
}

TEST_F(Serial, OverLongLineIsNeverTakenAsAStatusReply)
{
    abre();
    fake.coletor.opcoes.linhaLonga = true;
    link.FimPontos = false;
    EXPECT_TRUE(link.Envia_Comando("CABO0")); // the long line answers as a sample line
    EXPECT_TRUE(link.StrDadosMain.startsWith("PRONTO"));
    EXPECT_FALSE(link.FimPontos);
}

// "PRONTO" ends an average, which is whole only with every sample of the record: a missing or
// short line fails it with the count shown; a line of NP whole pairs passes whatever its
// characters, and samples beyond the record are not asked for.
TEST_F(Serial, AverageWithoutItsWholeSampleLineFails)
{
    abre();
    // One ask per call: the verdict on each line.
    link.TentativasMedia = 1;
    const QByteArray inteira = fake.coletor.linhaAmostras(0, false);
    struct Caso {
        QByteArray linha;
        bool ok;
        QString status;
    };
    const Caso casos[] = {
        {QByteArray(), false, "Média incompleta: 0 de 1024 amostras"},
        {inteira.left(1024), false, "Média incompleta: 512 de 1024 amostras"},
        {inteira.left(2047), false, "Média incompleta: 1023 de 1024 amostras"},
        {inteira, true, ""},
        {QByteArray(2048, '~'), true, ""},
        {"K0K0" + inteira + "\t" + inteira.left(40), true, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha.size());
        host.comando.clear();
        fake.coletor.opcoes.amostrasProgramadas = {c.linha};
        EXPECT_EQ(link.Adquire_Media("010000"), c.ok);
        EXPECT_TRUE(link.FimPontos);
        EXPECT_EQ(host.comando, c.status);
        EXPECT_EQ(link.FalhaMedia, c.ok ? LinkColetor::Falha::Nenhuma : LinkColetor::Falha::Incompleta);
        // A line that never came does not pass for the previous one.
        EXPECT_EQ(link.StrDadosMain.size(), c.linha.size() > 300 ? c.linha.size() : 0);
    }
    EXPECT_EQ(conta(fake.coletor.comandos, "010000"), 6);
}

// A failed average is asked again within the bound: a missing line, then a short one, then the
// whole line makes one average of three asks; three failures in a row fail it.
TEST_F(Serial, FailedAverageIsAskedAgainWithinTheBound)
{
    abre();
    const QByteArray inteira = fake.coletor.linhaAmostras(0, false);
    fake.coletor.opcoes.amostrasProgramadas = {QByteArray(), inteira.left(100), inteira};
    EXPECT_TRUE(link.Adquire_Media("010000"));
    EXPECT_EQ(link.StrDadosMain, QString::fromLatin1(inteira));
    EXPECT_EQ(conta(fake.coletor.comandos, "010000"), 3);

    fake.coletor.opcoes.amostrasProgramadas = {QByteArray(), QByteArray(), QByteArray(), inteira};
    EXPECT_FALSE(link.Adquire_Media("010000"));
    EXPECT_EQ(link.FalhaMedia, LinkColetor::Falha::Incompleta);
    EXPECT_EQ(conta(fake.coletor.comandos, "010000"), 6);
}

TEST_F(Serial, SilentAcquisitionIsRetriedABoundedNumberOfTimes)
{
    abre();
    fake.coletor.opcoes.mudoAposEco = true;
    EXPECT_FALSE(link.Adquire_Media("010000"));
    EXPECT_FALSE(link.Stop);
    EXPECT_EQ(link.FalhaMedia, LinkColetor::Falha::SemResposta);
    EXPECT_EQ(conta(fake.coletor.comandos, "010000"), 3);
    // Every silent attempt ends with the abort command.
    ASSERT_TRUE(ate([this] { return conta(fake.coletor.comandos, "R") == 3; }));
    EXPECT_EQ(fake.coletor.comandos.last(), "R");
}

TEST_F(Serial, StopDuringAnAcquisitionStillSendsTheAbort)
{
    abre();
    fake.coletor.opcoes.atrasoMs = 40;
    QTimer::singleShot(60, [this] { link.Stop = true; });
    EXPECT_FALSE(link.Adquire_Media("010000"));
    EXPECT_TRUE(link.Stop);
    ASSERT_TRUE(ate([this] { return fake.coletor.comandos.last() == "R"; }));
    EXPECT_FALSE(link.FimPontos);
}

TEST_F(Serial, StopAlreadySetSendsNothingButTheAbort)
{
    abre();
    link.Stop = true;
    EXPECT_FALSE(link.Envia_Comando("CPM"));
    EXPECT_FALSE(link.Adquire_Media("010000"));
    ASSERT_TRUE(ate([this] { return fake.coletor.comandos.contains("R"); }));
    EXPECT_FALSE(fake.coletor.comandos.contains("CPM"));
    EXPECT_FALSE(fake.coletor.comandos.contains("010000"));
}

// After a stop the collector acknowledges "R" with "AGUARDANDO"; the level check sent right
// after it must end with its own reply ("OVER"), never with that acknowledgement. The
// acknowledgement comes within the stop's wait, or only after the next command went out
// (then it is dropped when it arrives).
void abortarEDepoisNivel(LinkColetor& link, FakeCollector& coletor, FakeLinkHost& host)
{
    for (const bool tarde : {false, true}) {
        SCOPED_TRACE(tarde);
        coletor.opcoes.atrasoMs = 40;
        coletor.opcoes.nivel = "OVER";
        coletor.opcoes.abortarRespondeTarde = tarde;
        link.Stop = false;
        QTimer::singleShot(60, [&link] { link.Stop = true; });
        EXPECT_FALSE(link.Adquire_Media("010000"));
        ASSERT_EQ(coletor.comandos.last(), "R");
        EXPECT_EQ(link.AbortoPendente, tarde);
        link.Stop = false;
        link.Over = false;
        host.comunica.clear();
        EXPECT_TRUE(link.Envia_Comando("NIVEL07"));
        EXPECT_TRUE(link.Over);
        EXPECT_FALSE(link.AbortoPendente);
        EXPECT_EQ(host.comunica.count("AGUARDANDO"), tarde ? 1 : 0);
        EXPECT_EQ(host.comunica.last(), "OVER");
    }
}

TEST_F(Serial, ReplyToTheAbortNeverAnswersTheNextCommand)
{
    abre();
    abortarEDepoisNivel(link, fake.coletor, host);
}

// ---- TCP (loopback) -------------------------------------------------------------------------------

class Tcp : public LinkFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fake.escuta());
        link.conexao = Conexao::Intranet;
        link.IPAddressMain = "127.0.0.1";
        link.EditPortaRede = QString::number(fake.porta());
    }

    void conecta()
    {
        ASSERT_TRUE(link.ConectaRede());
        ASSERT_TRUE(ate([this] { return link.Versao_Hardware == 12; }));
        link.Stop = false;
    }

    FakeCollectorTcp fake;
};

TEST_F(Tcp, ConnectsIdentifiesAndAcquiresUpToPronto)
{
    conecta();
    EXPECT_TRUE(link.socketConectado());
    EXPECT_TRUE(link.ServidorRespondeu);
    EXPECT_TRUE(link.Envia_Comando("CPM"));
    EXPECT_EQ(link.LimiteWDT, 10);
    EXPECT_FLOAT_EQ(link.RotacaoMain, 2500.0f);
    EXPECT_TRUE(link.Envia_Comando("SW=1"));
    EXPECT_FALSE(link.ErroComando);

    EXPECT_TRUE(link.Adquire_Media("713105"));
    EXPECT_EQ(link.EcoParametros, "E=7 N=1 F=3 P=1 K=0 G=5");
    EXPECT_EQ(link.StrDadosMain.size(), 2 * 2048);
    EXPECT_TRUE(link.FimPontos);
}

TEST_F(Tcp, ConnectingDropsAPartialLineLeftByTheLinkBefore)
{
    // A sample line cut short on the serial link, then the user connects over the network:
    // the collector's identification must not be glued to the old bytes.
    for (const Conexao c : {Conexao::Intranet, Conexao::Internet}) {
        SCOPED_TRACE(int(c));
        link.fechaSocket();
        ASSERT_TRUE(ate([this] { return !fake.clienteConectado(); }));
        link.conexao = c;
        link.EditInternet = "127.0.0.1";
        link.Versao_Hardware = 0;
        link.LastLine = QString(500, QLatin1Char('5'));
        link.StrDadosMain.clear();
        EXPECT_TRUE(link.ConectaRede());
        ASSERT_TRUE(ate([this] { return link.Versao_Hardware == 12; }));
        EXPECT_TRUE(link.StrDadosMain.isEmpty());
    }
    EXPECT_TRUE(link.PeerAceito);
}

TEST_F(Tcp, ReplyToTheAbortNeverAnswersTheNextCommand)
{
    conecta();
    abortarEDepoisNivel(link, fake.coletor, host);
}

TEST_F(Tcp, WatchdogLimitIsTenTicksForEveryCode)
{
    conecta();
    fake.coletor.opcoes.silencio = true;
    link.Versao_Hardware = 9;
    EXPECT_FALSE(link.Envia_Comando("CPM"));
    EXPECT_EQ(link.LimiteWDT, 10);
    EXPECT_GE(link.ContadorWDT, 10);
    EXPECT_TRUE(link.socketConectado()); // a network link stays as it is
}

TEST_F(Tcp, ReconnectsAfterTheCollectorDropsTheConnectionAndSendsTheCommand)
{
    conecta();
    fake.derruba();
    ASSERT_TRUE(ate([this] { return !link.socketConectado(); }));
    EXPECT_TRUE(host.comunica.contains("Servidor Remoto127.0.0.1 Desconectado"));
    link.Versao_Hardware = 0;
    // The link is re-established and the command goes out on it, once.
    EXPECT_TRUE(link.Envia_Comando("NIVEL07"));
    EXPECT_TRUE(link.Nivel_Ok);
    EXPECT_EQ(conta(fake.coletor.comandos, "NIVEL07"), 1);
    EXPECT_TRUE(link.socketConectado());
    EXPECT_EQ(link.Versao_Hardware, 12);
    EXPECT_EQ(fake.conexoes(), 2);
    EXPECT_TRUE(rede.resets.isEmpty());
}

TEST_F(Tcp, CollectorClosedDuringACommandGetsItAgainAfterTheReconnection)
{
    conecta();
    fake.coletor.opcoes.nivel = "OVER";
    fake.coletor.opcoes.derrubaNoComando = "NIVEL07";
    link.Over = false;
    EXPECT_TRUE(link.Envia_Comando("NIVEL07"));
    EXPECT_TRUE(link.Over);
    EXPECT_EQ(conta(fake.coletor.comandos, "NIVEL07"), 2);
    EXPECT_EQ(fake.conexoes(), 2);
    EXPECT_TRUE(host.comunica.contains("Sem Resposta!"));

    // A collector that closes the link at every command is not chased for ever.
    fake.coletor.opcoes.derrubaNoComando = "CPM";
    fake.coletor.opcoes.derrubadas = 100;
    EXPECT_FALSE(link.Envia_Comando("CPM"));
    EXPECT_EQ(conta(fake.coletor.comandos, "CPM"), 3);
}

TEST_F(Tcp, HardwareSearchOnALostConnectionIsAnsweredByTheReconnection)
{
    conecta();
    fake.derruba();
    ASSERT_TRUE(ate([this] { return !link.socketConectado(); }));
    link.Versao_Hardware = 0;
    EXPECT_TRUE(link.Busca_Hard());
    EXPECT_TRUE(mensagens.avisos.isEmpty());
    EXPECT_EQ(link.Versao_Hardware, 12);
    EXPECT_TRUE(link.socketConectado());
}

TEST_F(Tcp, FailedReconnectionResetsOnlyTheLocalNetworkCollector)
{
    const quint16 porta = fake.porta();
    conecta();
    fake.derruba();
    // Nothing listens on the port any more.
    fake.fechaServidor();
    ASSERT_TRUE(ate([this] { return !link.socketConectado(); }));
    link.EditPortaRede = QString::number(porta);
    EXPECT_FALSE(link.ReconectaRede());
    EXPECT_EQ(rede.resets, QStringList{"127.0.0.1"});

    rede.resets.clear();
    link.conexao = Conexao::Internet;
    link.EditInternet = "127.0.0.1";
    EXPECT_FALSE(link.ReconectaRede());
    EXPECT_TRUE(rede.resets.isEmpty());
}

TEST_F(Tcp, PeerThatKeepsTalkingWithoutIdentifyingDoesNotHoldTheLink)
{
    // A device at the address that sends a line, or bytes with no line end, every few
    // milliseconds and never identifies itself.
    fake.coletor.opcoes.silencio = true;
    QByteArray fala = "TELEMETRIA 1\r";
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [this, &fala] { fake.coletor.envia(fala); });
    timer.start(5);

    EXPECT_FALSE(link.ReconectaRede()); // two tries, each bounded
    EXPECT_EQ(rede.resets, QStringList{"127.0.0.1"});

    link.conexao = Conexao::Internet;
    link.EditInternet = "127.0.0.1";
    link.Convertendo_Dados = true; // left by an acquisition on the link before
    fala = "0123456789";
    ASSERT_TRUE(ate([this] { return !fake.clienteConectado(); }));
    EXPECT_FALSE(link.ConectaRede());
    EXPECT_FALSE(link.PeerAceito);
}

// A peer that has not identified itself sends 64 MiB without a line end: the link keeps at
// most one line's bound of it and drops the rest with a message, up to the next line end;
// what follows that is read again.
TEST_F(Tcp, EndlessLineFromAnUnidentifiedPeerIsCapped)
{
    Tempos tempos = temposDeTeste();
    tempos.tick = 200; // the identification wait outlasts the sending
    link.setTempos(tempos);
    link.conexao = Conexao::Internet;
    link.EditInternet = "127.0.0.1";
    fake.coletor.opcoes.silencio = true;
    const QByteArray bloco(1 << 20, '5');
    int enviados = 0;
    qsizetype maior = 0;
    QTimer envio;
    QObject::connect(&envio, &QTimer::timeout, [&] {
        maior = std::max(maior, link.LastLine.size());
        if (!fake.clienteConectado() || fake.aEnviar() > 0 || enviados > 64)
            return;
        fake.coletor.envia(enviados < 64 ? bloco : QByteArray("\rATT=ZR450\r"));
        ++enviados;
    });
    envio.start(1);
    EXPECT_TRUE(link.ConectaRede());
    EXPECT_EQ(enviados, 65);
    EXPECT_LE(maior, LinkColetor::LimiteLinha);
    EXPECT_TRUE(host.comunica.contains("Linha longa demais recebida do coletor: descartada"));
    EXPECT_TRUE(link.PeerAceito);
    EXPECT_TRUE(link.LastLine.isEmpty());
}

TEST_F(Tcp, MissingFieldsFailWithTheirWarnings)
{
    struct Caso {
        Conexao conexao;
        QString ip, porta, url, aviso;
    };
    const Caso casos[] = {
        {Conexao::Intranet, "127.0.0.1", "", "", "Defina uma Porta de Comunicação"},
        {Conexao::Intranet, "127.0.0.1", "0", "", "Defina uma Porta de Comunicação"},
        {Conexao::Intranet, "0.0.0.0", "9704", "", "Defina um endereço de IP"},
        {Conexao::Internet, "", "9704", "", "Defina um endereço de URL"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aviso.toStdString());
        mensagens.avisos.clear();
        link.conexao = c.conexao;
        link.IPAddressMain = c.ip;
        link.EditPortaRede = c.porta;
        link.EditInternet = c.url;
        EXPECT_FALSE(link.ConectaRede());
        EXPECT_EQ(mensagens.avisos, QStringList{c.aviso});
        EXPECT_FALSE(link.socketConectado());
    }
    // While the scheduler runs the check fails silently.
    host.agendador = true;
    mensagens.avisos.clear();
    EXPECT_FALSE(link.ConectaRede());
    EXPECT_TRUE(mensagens.avisos.isEmpty());
    EXPECT_EQ(fake.conexoes(), 0);

    // A send with the fields missing re-reads the configuration and fails.
    host.agendador = false;
    link.Stop = false;
    EXPECT_FALSE(link.Envia_Comando("CPM"));
    EXPECT_EQ(host.reaberturas, 1);
}

TEST_F(Tcp, InternetPeerMustIdentifyAsACollector)
{
    link.conexao = Conexao::Internet;
    link.EditInternet = "127.0.0.1";
    fake.coletor.opcoes.respondeIdentificacao = false;
    EXPECT_FALSE(link.ConectaRede());
    EXPECT_FALSE(link.socketConectado());
    EXPECT_FALSE(link.PeerAceito);

    fake.coletor.opcoes.respondeIdentificacao = true;
    ASSERT_TRUE(ate([this] { return !fake.clienteConectado(); }));
    link.Stop = true; // as after selecting the link
    EXPECT_TRUE(link.ConectaRede());
    EXPECT_TRUE(link.PeerAceito);
    EXPECT_EQ(link.Versao_Hardware, 12);
    link.Stop = false;
    EXPECT_TRUE(link.Envia_Comando("CPM"));
}

TEST_F(Tcp, InternetPeerLinesBeforeItsIdentificationAreIgnored)
{
    link.conexao = Conexao::Internet;
    link.PeerAceito = false;
    QTemporaryDir dir;
    link.DiretorioTemp = dir.path() + "/";
    // A peer that answers the identification with a transfer line.
    fake.coletor.opcoes.identificacao = "OPEN_FILE x.txt";
    EXPECT_FALSE(link.ConectaRede());
    EXPECT_TRUE(link.NomeArquivoRecebido.isEmpty());
    EXPECT_FALSE(link.ListaArquivoRecebido.has_value());
}

TEST_F(Tcp, InternetLinkNeedsTheInternet)
{
    link.conexao = Conexao::USB;
    link.HostVerificaInternet = "127.0.0.1";
    link.PortaVerificaInternet = fake.porta();
    link.MenuInternetClick();
    EXPECT_EQ(link.conexao, Conexao::Internet);
    EXPECT_EQ(host.comando, "Internet");
    EXPECT_EQ(host.ultimosPaineis.labelIP, "URL:");
    EXPECT_TRUE(host.ultimosPaineis.btnSetEnderOstrelin);
    EXPECT_TRUE(link.Stop);

    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost));
    const quint16 livre = fechado.serverPort();
    fechado.close();
    link.conexao = Conexao::USB;
    link.PortaVerificaInternet = livre;
    link.MenuInternetClick();
    EXPECT_EQ(link.conexao, Conexao::USB);
    EXPECT_EQ(mensagens.avisos, QStringList{"Internet não conectada"});
}

// ---- HID (in-process) ----------------------------------------------------------------------------------

class Hid : public LinkFixture {};

TEST_F(Hid, FirstCommandOpensTheCollectorAndIdentifiesIt)
{
    EXPECT_FALSE(link.Device_HID());
    EXPECT_TRUE(link.Envia_Comando_HID("ATT"));
    EXPECT_TRUE(link.Device_HID());
    EXPECT_EQ(link.Versao_Hardware, 14);
    EXPECT_EQ(link.LimiteWDT, 3);
    EXPECT_EQ(fakeHid->coletor.comandos, QStringList{"ATT"});
}

TEST_F(Hid, ReportsAreFramedBy64Characters)
{
    ASSERT_TRUE(link.ReconectaHID());
    fakeHid->coletor.opcoes.silencio = true;
    const auto relatorios = [this](int n) {
        fakeHid->relatoriosEscritos.clear();
        link.Envia_Comando_HID(QString(n, QLatin1Char('A')));
        return fakeHid->relatoriosEscritos;
    };
    auto r = relatorios(64); // 64 characters and the CR
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0], QByteArray(1, '\0') + QByteArray(64, 'A'));
    EXPECT_EQ(r[1], QByteArray(1, '\0') + QByteArray("\r") + QByteArray(63, '\0'));

    r = relatorios(63); // 63 characters and the CR fill one report: an all-zero one follows
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0], QByteArray(1, '\0') + QByteArray(63, 'A') + '\r');
    EXPECT_EQ(r[1], QByteArray(65, '\0'));

    r = relatorios(3);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].size(), 65);
    EXPECT_EQ(r[0].mid(0, 5), QByteArray("\0AAA\r", 5));
}

TEST_F(Hid, WatchdogLimitIsThreeTicks)
{
    ASSERT_TRUE(link.ReconectaHID());
    fakeHid->coletor.opcoes.silencio = true;
    link.Versao_Hardware = 12;
    EXPECT_FALSE(link.Envia_Comando_HID("IS_MOUNTED"));
    EXPECT_EQ(link.LimiteWDT, 3);
    EXPECT_GE(link.ContadorWDT, 3);
}

TEST_F(Hid, AcquisitionIsAnsweredUpToProntoWithoutItsSamples)
{
    fakeHid->coletor.opcoes.identificacao = "ATT=ZR450";
    ASSERT_TRUE(link.Envia_Comando_HID("ATT"));
    EXPECT_EQ(link.Versao_Hardware, 12);
    // A reply line must arrive whole within one report: the sample line cannot travel over HID,
    // so the average ends at "PRONTO" without its samples and fails.
    EXPECT_FALSE(link.Adquire_Media("010010", true));
    EXPECT_EQ(link.EcoParametros, "E=0 N=1 F=0 P=0 K=1 G=0");
    EXPECT_TRUE(link.FimPontos);
    EXPECT_FLOAT_EQ(link.RotacaoMain, 2500.0f);
    EXPECT_TRUE(link.StrDadosMain.isEmpty());
    EXPECT_EQ(host.comando, "Média incompleta: 0 de 1024 amostras");
}

TEST_F(Hid, RouteListAndMountStateOverHid)
{
    EXPECT_TRUE(link.Envia_Comando_HID("GET_ROTAS"));
    ASSERT_TRUE(ate([this] { return transf.selecionada == 0; }));
    EXPECT_EQ(transf.rotas, (QStringList{"1-ROTA 1", "2-ROTA 2"}));
    link.ErroComando = true;
    EXPECT_TRUE(link.Envia_Comando_HID("IS_MOUNTED"));
    EXPECT_FALSE(link.ErroComando);
    EXPECT_FALSE(link.ErroMount);
}

TEST_F(Hid, UnpluggedCollectorFailsUntilItReturns)
{
    ASSERT_TRUE(link.Envia_Comando_HID("ATT"));
    fakeHid->desliga();
    EXPECT_FALSE(link.Envia_Comando_HID("IS_MOUNTED"));
    fakeHid->liga();
    EXPECT_TRUE(link.Envia_Comando_HID("IS_MOUNTED"));
    EXPECT_TRUE(link.Device_HID());
}

TEST_F(Hid, ReportsOfOtherProductsAndPartialLinesAreDropped)
{
    link.GetData(HidVendor, HidProdutoColetor2, QByteArray("PRONTO\r"));
    EXPECT_FALSE(link.FimPontos);
    link.GetData(HidVendor, HidProdutoColetor, QByteArray("NIVEL OK\rPRON"));
    EXPECT_TRUE(link.Nivel_Ok);
    EXPECT_FALSE(link.FimPontos);
    link.GetData(HidVendor, HidProdutoColetor, QByteArray("TO\r"));
    EXPECT_FALSE(link.FimPontos); // the start of the line was dropped with its report
    link.GetData(HidVendor, HidProdutoColetor, QByteArray("CABO OK\rPRONTO\r\0\0xx", 20));
    EXPECT_TRUE(link.FimPontos);
}

TEST(HidApi, NoCollectorAttachedMeansNoDevice)
{
    auto t = criaTransporteHidApi();
    EXPECT_FALSE(t->abre()); // no route collector on the test machine
    EXPECT_FALSE(t->presente());
    EXPECT_EQ(t->produto(), 0);
    EXPECT_FALSE(t->escreve(QByteArray(HidTamanhoRelatorio, '\0')));
    t->fecha();
}

// ---- Link selection --------------------------------------------------------------------------------

TEST_F(Hid, LinkSelectionShowsItsPanelsAndStops)
{
    link.Stop = false;
    link.MenuIntranetClick();
    EXPECT_TRUE(link.Stop);
    EXPECT_EQ(link.conexao, Conexao::Intranet);
    EXPECT_EQ(rede.descobertas, 1);
    EXPECT_EQ(host.ultimosPaineis.labelIP, "IP:");
    EXPECT_TRUE(host.ultimosPaineis.enderecoIntranet);
    EXPECT_TRUE(host.ultimosPaineis.koruServiceHabilitado);
    EXPECT_FALSE(host.ultimosPaineis.dropDownPortaUSB);

    link.MenuMqVirtualClick();
    EXPECT_EQ(link.conexao, Conexao::MaquinaVirtual);
    EXPECT_TRUE(simulador.visivel);
    EXPECT_EQ(link.Versao_Hardware, 100);
    EXPECT_EQ(link.NumeroCanais, 2);
    EXPECT_TRUE(host.cap.balancoVisivel);
    link.Stop = false;
    EXPECT_TRUE(link.Envia_Comando("CPM")); // the virtual machine answers at once

    portas = {"/dev/ttyFAKE0", "/dev/ttyFAKE1"};
    link.MenuUSBClick();
    EXPECT_TRUE(link.Stop);
    EXPECT_FALSE(simulador.visivel);
    EXPECT_EQ(host.comando, "USB");
    EXPECT_TRUE(host.ultimosPaineis.dropDownPortaUSB);
    EXPECT_EQ(link.PortComboBox, portas);
    EXPECT_EQ(link.PortComboBoxIndex, 0);
}

TEST_F(Hid, NoLinkCheckedFallsBackToUsbUnlessAnHidCollectorIsPresent)
{
    link.conexao = Conexao::Nenhuma;
    link.Stop = false;
    EXPECT_FALSE(link.Envia_Comando("CPM"));
    EXPECT_EQ(link.conexao, Conexao::USB);

    ASSERT_TRUE(link.ReconectaHID());
    link.conexao = Conexao::Nenhuma;
    link.Stop = false;
    EXPECT_FALSE(link.Envia_Comando("CPM"));
    EXPECT_EQ(link.conexao, Conexao::Nenhuma);
}

} // namespace
