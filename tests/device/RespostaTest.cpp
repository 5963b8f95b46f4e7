// The reply dispatcher, the receive framing, the identification and the displays it feeds.
#include "device/LinkFixture.h"

#include "platform/FormatSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace koru;
using namespace koru::teste;

namespace {

class Resposta : public LinkFixture {};

// ---- Framing ----------------------------------------------------------------------------------

TEST_F(Resposta, FramingCutsLinesAtCrAndDiscardsAtLfAndFF)
{
    struct Caso {
        QByteArray bytes;
        QStringList linhas;  // lines that reach the dispatcher (shown in StatusPaneComunica)
        QString resto;       // what stays in LastLine
    };
    const Caso casos[] = {
        {"ATT=ZR450\r", {"ATT=ZR450"}, ""},
        {"NIVEL OK\rCABO OK\r", {"NIVEL OK", "CABO OK"}, ""},
        {"lixo\nNIVEL OK\r", {"NIVEL OK"}, ""},                  // LF drops the partial line
        {"NIV\nEL OK\r", {"EL OK"}, ""},                          // LF in the middle of a line
        {"ab\xFF" "CABO OK\r", {"CABO OK"}, ""},                  // 0xFF drops it too
        {"X\rOVER\r", {"XOVER"}, ""},                             // one character: kept for the next line
        {"\r\rPRONTO\r", {"PRONTO"}, ""},                         // empty lines are nothing
        {"UNDE", {}, "UNDE"},                                     // no CR yet
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.bytes.toStdString());
        host.comunica.clear();
        link.LastLine.clear();
        link.Separa_Comando(c.bytes);
        QStringList vistas;
        for (const QString& s : host.comunica)
            if (!s.isEmpty())
                vistas << s;
        EXPECT_EQ(vistas, c.linhas);
        EXPECT_EQ(link.LastLine, c.resto);
    }
}

TEST_F(Resposta, LineSplitAcrossBlocksIsJoined)
{
    link.Separa_Comando("NIV");
    link.Separa_Comando("EL");
    link.Separa_Comando(" OK\r");
    EXPECT_TRUE(link.Nivel_Ok);
    EXPECT_TRUE(link.LastLine.isEmpty());
}

TEST_F(Resposta, ProgressFollowsTheSampleLineOnlyWhenSamplesAreExpected)
{
    const QByteArray amostras(1000, '5');
    link.ContaRecebeSerial = 0;
    link.Separa_Comando(amostras);
    EXPECT_TRUE(host.progressos.isEmpty());

    link.LastLine.clear();
    link.ContaRecebeSerial = 1000; // 2000 characters expected
    link.Separa_Comando(amostras);
    ASSERT_FALSE(host.progressos.isEmpty());
    EXPECT_EQ(host.progressos.last(), 50);
    link.Separa_Comando(amostras + amostras); // more than expected: limited to 100
    EXPECT_EQ(host.progressos.last(), 100);
}

// ---- Dispatcher table ---------------------------------------------------------------------------

TEST_F(Resposta, DispatcherTableInOrder)
{
    struct Caso {
        const char* linha;
        bool resposta;
        std::function<bool(const LinkColetor&)> efeito;
    };
    const Caso casos[] = {
        {"CABO EM ABERTO", true, [](const LinkColetor& l) { return l.FlagCaboAberto && !l.FlagCaboCurto; }},
        {"cabo em curto", true, [](const LinkColetor& l) { return l.FlagCaboCurto && !l.FlagCaboAberto; }},
        {"CABOABERTO", true, [](const LinkColetor& l) { return l.FlagCaboAberto; }},
        {"CABO CURTO", true, [](const LinkColetor& l) { return l.FlagCaboCurto; }},
        {"CABO OK", true, [](const LinkColetor& l) { return !l.FlagCaboAberto && !l.FlagCaboCurto; }},
        {"GANHO OK", true, nullptr},
        {"ICP OK", true, nullptr},
        {"ORBITA", true, nullptr},
        {"UNDER", true, [](const LinkColetor& l) { return l.Under && !l.Over; }},
        {"OVER", true, [](const LinkColetor& l) { return l.Over && !l.Under; }},
        {"OVERUNDER", true, [](const LinkColetor& l) { return l.Over && !l.Under; }},
        {"Nivel Ok", true, [](const LinkColetor& l) { return l.Nivel_Ok; }},
        {"AGUARDANDO", true, nullptr},
        {"PRONTO", true, [](const LinkColetor& l) { return l.FimPontos; }},
        {"CONVERTENDO", true, [](const LinkColetor& l) { return l.Convertendo_Dados; }},
        {"TRANSMITINDO", true, nullptr},
        {"E=0 N=1 F=3 P=0 K=0 G=2", true, [](const LinkColetor& l) { return l.EcoParametros == "E=0 N=1 F=3 P=0 K=0 G=2"; }},
        {"RESET", false, nullptr},
        {"RESET_OK PRONTO", false, [](const LinkColetor& l) { return !l.FimPontos; }},
        {"REPRONTO", false, [](const LinkColetor& l) { return !l.FimPontos; }},
        {"MOUNT_OK", true, [](const LinkColetor& l) { return !l.ErroComando && !l.ErroMount; }},
        {"MOUNT_ERRO", true, [](const LinkColetor& l) { return !l.ErroComando && l.ErroMount; }},
        {"ROTA_LIVRE 12", true, [](const LinkColetor& l) { return l.Nr_Rota_Atual == 12 && !l.ErroComando; }},
        {"ROTA_LIVRE xx", false, [](const LinkColetor& l) { return l.ErroComando; }},
        {"CMD_OK", true, [](const LinkColetor& l) { return !l.ErroComando; }},
        {"CMD_ERRO", true, [](const LinkColetor& l) { return l.ErroComando; }},
        {"cmd_ok", false, [](const LinkColetor& l) { return l.ErroComando && l.CMD_TXT == "cmd_ok"; }},
        {"ALGO DESCONHECIDO", false, [](const LinkColetor& l) { return l.CMD_TXT == "ALGO DESCONHECIDO"; }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        link.FlagCaboAberto = link.FlagCaboCurto = link.Over = link.Under = link.Nivel_Ok = false;
        link.FimPontos = false;
        link.ErroComando = true;
        link.ErroMount = false;
        link.ContadorWDT = 7;
        link.RespostaRecebida = !c.resposta;
        link.InterpretaResposta(QString::fromLatin1(c.linha));
        EXPECT_EQ(link.RespostaRecebida, c.resposta);
        if (c.efeito) {
            EXPECT_TRUE(c.efeito(link));
        }
        // Every line, known or not, feeds the watchdog; a conversion error ends the line first.
        const quint8 contador = QByteArray(c.linha).startsWith("ROTA_LIVRE xx") ? 7 : 0;
        EXPECT_EQ(link.ContadorWDT, contador);
        EXPECT_EQ(host.comunica.value(host.comunica.size() - 1), QString::fromLatin1(c.linha));
    }
}

TEST_F(Resposta, OverLongLineIsASampleLineAndNothingElse)
{
    const QString longa = "PRONTO" + QString(395, QLatin1Char('A'));
    host.comunica.clear();
    link.InterpretaResposta(longa);
    EXPECT_TRUE(link.RespostaRecebida);
    EXPECT_EQ(link.StrDadosMain, longa);
    EXPECT_FALSE(link.FimPontos);
    EXPECT_TRUE(host.comunica.isEmpty());

    const QString id = "ATT=B4C0" + QString(300, QLatin1Char('0'));
    link.Versao_Hardware = 12;
    link.InterpretaResposta(id);
    EXPECT_EQ(link.Versao_Hardware, 12);
    EXPECT_EQ(link.StrDadosMain, id);

    // 300 characters are still a status line.
    const QString limite = "PRONTO" + QString(294, QLatin1Char(' '));
    link.InterpretaResposta(limite);
    EXPECT_TRUE(link.FimPontos);
}

TEST_F(Resposta, ProgressLinesCountUpAndSkipTheEndOfLine)
{
    link.InterpretaResposta("P=10");
    link.InterpretaResposta("P=20");
    EXPECT_EQ(link.ProgressSinal, 2);
    EXPECT_EQ(host.progresso, 2); // not reset to 0 after the line
    link.ProgressSinal = 100;
    link.InterpretaResposta("P=30");
    EXPECT_EQ(link.ProgressSinal, 1);
    link.InterpretaResposta("NIVEL OK");
    EXPECT_EQ(host.progresso, 0);
}

TEST_F(Resposta, BatteryReadings)
{
    struct Caso {
        const char* linha;
        int pct;
        CorBateria cor;
    };
    const Caso casos[] = {
        {"BAT=075", 50, CorBateria::Lima}, {"BAT=040", 0, CorBateria::Vermelho},
        {"BAT=120", 100, CorBateria::Azul}, {"bat 062", 24, CorBateria::Vermelho},
        {"BAT=063", 26, CorBateria::Amarelo}, {"BAT=088", 76, CorBateria::Azul},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        link.InterpretaResposta(c.linha);
        EXPECT_TRUE(link.RespostaRecebida);
        EXPECT_EQ(link.Bat, c.pct);
        EXPECT_EQ(host.bateriaPct, c.pct);
        EXPECT_EQ(host.corBateria, c.cor);
    }
    host.bateriaPct = -1;
    link.ContadorWDT = 4;
    link.InterpretaResposta("BAT=x5");
    EXPECT_TRUE(link.RespostaRecebida);
    EXPECT_EQ(host.bateriaPct, -1);
    EXPECT_EQ(link.ContadorWDT, 4);
}

TEST_F(Resposta, SpeedReadingsDependOnTheHardwareClock)
{
    link.Versao_Hardware = 12;
    link.InterpretaResposta("CPM=0001E848");
    EXPECT_FLOAT_EQ(link.RotacaoMain, 2500.0f);
    link.Versao_Hardware = 10;
    link.InterpretaResposta("CPM=0001E848");
    EXPECT_FLOAT_EQ(link.RotacaoMain, 600.0f);
    EXPECT_FLOAT_EQ(link.SomaRotacaoMain, 3100.0f);
    EXPECT_EQ(link.ContaMediaRotacao, 2);

    link.InterpretaResposta("CPM=00000000");
    EXPECT_EQ(link.RotacaoMain, 0.0f);
    EXPECT_EQ(link.ContaMediaRotacao, 3);

    link.RotacaoMain = -1;
    // Malformed words, and a period beyond a signed 32-bit count (it overflows), add nothing.
    for (const char* mal : {"CPM=00G1E848", "CPM=0001E8", "CPM=", "CPM=0x120001", "CPM=+FFF0001",
                            "CPM=80000000", "CPM=FFFFFFFF"}) {
        SCOPED_TRACE(mal);
        link.InterpretaResposta(mal);
        EXPECT_TRUE(link.RespostaRecebida);
    }
    EXPECT_EQ(link.RotacaoMain, -1.0f);
    EXPECT_EQ(link.ContaMediaRotacao, 3);

    // The longest period that fits is still a reading.
    link.InterpretaResposta("CPM=7FFFFFFF");
    EXPECT_FLOAT_EQ(link.RotacaoMain, float(75000000.0 / 2147483647.0));
    EXPECT_EQ(link.ContaMediaRotacao, 4);
}

TEST_F(Resposta, GainAdjustShowsTheGain)
{
    link.InterpretaResposta("AJUSTANDO GANHO: 03");   // 17th character after removing blanks: 3
    EXPECT_EQ(host.comunica.last(), "Ganho = 10");
    link.InterpretaResposta("AJUSTANDOGANHO_X7");
    EXPECT_EQ(host.comunica.last(), "Ganho = 7");
}

TEST_F(Resposta, Temperature)
{
    FormatSettingsScope ponto(QLatin1Char('.'));
    struct Caso {
        const char* linha;
        const char* texto;
        float valor;
    };
    const Caso casos[] = {
        {"TEMP3A98", "26.8 C", 26.84f}, {"TEMP0A98", "--.- C", 0.0f}, {"TEMP7FFF", "--.- C", 0.0f},
        {"TEMP", "--.- C", 0.0f},       {"TEMPF000", "--.- C", 0.0f}, {"temp 3a98", "26.8 C", 26.84f},
        {"TEMP:A98", "--.- C", 0.0f},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        link.TemperaturaMain = 99;
        link.InterpretaResposta(c.linha);
        EXPECT_TRUE(link.RespostaRecebida);
        EXPECT_EQ(host.textoTemperatura, c.texto);
        EXPECT_NEAR(link.TemperaturaMain, c.valor, 1e-3);
    }
    FormatSettingsScope virgula(QLatin1Char(','));
    link.MostraTemperatura("3A98");
    EXPECT_EQ(host.textoTemperatura, "26,8 C");
}

// ---- Identification and capabilities -------------------------------------------------------------

TEST_F(Resposta, EachIdentificationSetsItsCapabilities)
{
    struct Caso {
        const char* linha;
        quint8 codigo;
        quint8 canais;
        bool mede64k;
        bool bateria;
        bool orbita;
        bool balanco;
        bool cabo;
    };
    // Each from a fresh main window (every tool button shown).
    const Caso casos[] = {
        {"ATT=A10", 6, 4, false, true, false, false, false},
        {"ATT=A20", 7, 4, true, true, false, true, false},
        {"ATT=B4C0", 9, 2, false, false, false, true, false},
        {"att = b4c1", 10, 2, true, false, true, true, false},
        {"ATT=B4C2", 11, 2, true, false, true, true, false},
        {"ATT=B4C3", 13, 2, true, false, true, true, true},
        {"ATT=ZR450", 12, 8, true, false, true, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        FakeLinkHost h;
        FakeCanais ch;
        LinkColetor l(h);
        l.setTransporteHid(std::make_unique<FakeHidTransport>());
        l.setCanais(&ch);
        l.InterpretaResposta(c.linha);
        EXPECT_TRUE(l.RespostaRecebida);
        EXPECT_EQ(l.Versao_Hardware, c.codigo);
        EXPECT_EQ(l.NumeroCanais, c.canais);
        EXPECT_EQ(l.Mede64kLinhas, c.mede64k);
        EXPECT_EQ(h.cap.bateriaVisivel, c.bateria);
        EXPECT_EQ(h.cap.orbitaVisivel, c.orbita);
        EXPECT_EQ(h.cap.spacerBalanceVisivel, c.orbita);
        EXPECT_EQ(h.cap.balancoVisivel, c.balanco);
        EXPECT_EQ(ch.chamadas, 1);
        EXPECT_EQ(ch.caboVisivel, c.cabo);
        EXPECT_EQ(ch.mede64kLinhas, c.mede64k);
    }
}

TEST_F(Resposta, CapabilityTableLeavesDashesAsTheyWere)
{
    Capacidades antes;
    antes.termometroVisivel = true;
    antes.orbitaVisivel = false;
    antes.balancoVisivel = false;
    antes.bateriaVisivel = true;

    const auto r11 = CapacidadesDoHardware(11, antes);
    EXPECT_TRUE(r11.cap.termometroVisivel);
    EXPECT_FALSE(r11.cap.orbitaVisivel);
    EXPECT_FALSE(r11.cap.bateriaVisivel); // hidden by the common start
    EXPECT_EQ(r11.cap.NumeroCanais, 2);

    const auto r8 = CapacidadesDoHardware(8, antes);
    EXPECT_EQ(r8.cap.NumeroCanais, 8);
    EXPECT_TRUE(r8.cap.Mede64kLinhas);
    EXPECT_TRUE(r8.ajustaCanais);
    EXPECT_FALSE(r8.fechaSerial);

    const auto r14 = CapacidadesDoHardware(14, antes);
    EXPECT_TRUE(r14.fechaSerial);
    EXPECT_FALSE(r14.ajustaCanais);
    EXPECT_TRUE(r14.cap.spacerBalanceVisivel == antes.spacerBalanceVisivel);

    const auto r15 = CapacidadesDoHardware(15, antes);
    EXPECT_TRUE(r15.fechaSerial);
    EXPECT_TRUE(r15.ajustaCanais);

    const auto r100 = CapacidadesDoHardware(100, antes);
    EXPECT_EQ(r100.cap.NumeroCanais, 2);
    EXPECT_FALSE(r100.cap.termometroVisivel);
}

TEST_F(Resposta, RouteCollectorLeavesChannelWindowsAlone)
{
    link.LastLine = "resto";
    canais.chamadas = 0;
    host.comando = "USB";
    link.InterpretaResposta("ATT=COLETOR_ZR");
    EXPECT_EQ(link.Versao_Hardware, 14);
    EXPECT_EQ(canais.chamadas, 0);
    EXPECT_TRUE(host.comando.isEmpty());
    EXPECT_TRUE(link.LastLine.isEmpty());
}

TEST_F(Resposta, FrequencyAndLinesListsFollowTheHardware)
{
    QStringList filtro{"50Hz", "100Hz", "200Hz", "500Hz", "1kHz", "2kHz", "5kHz", "10kHz", "20kHz"};
    int sel = 8;
    AjustaListaFiltro(filtro, sel);
    EXPECT_EQ(filtro.size(), 8);
    EXPECT_EQ(sel, 7);
    int sel2 = 2;
    AjustaListaFiltro(filtro, sel2);
    EXPECT_EQ(sel2, 2);

    QStringList linhas{"2k", "4k", "8k", "16k", "32k", "64k"};
    int selLinhas = 5;
    AjustaListaLinhas(linhas, selLinhas, false); // code 9
    EXPECT_EQ(linhas, (QStringList{"2k", "4k", "8k", "16k"}));
    EXPECT_EQ(selLinhas, 3);
    AjustaListaLinhas(linhas, selLinhas, true);  // back to code 12
    EXPECT_EQ(linhas.size(), 6);
    EXPECT_EQ(selLinhas, 3);
}

// ---- Route collector transfers ---------------------------------------------------------------------

TEST_F(Resposta, ReceivedFileIsSavedUnderTheTemporaryFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    link.DiretorioTemp = dir.path() + "/recebidos/";
    for (const char* l : {"OPEN_FILE TOTAL.RTT", "LN() 7", "LN() linha 2", "CLOSE_FILE"})
        link.InterpretaResposta(l);
    EXPECT_EQ(transf.total, 7);
    EXPECT_EQ(transf.partes, 1);
    EXPECT_EQ(transf.dir, "TOTAL.RTT");
    QFile f(dir.path() + "/recebidos/TOTAL.RTT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("7\r\nlinha 2\r\n"));
    EXPECT_FALSE(link.ListaArquivoRecebido.has_value());
}

TEST_F(Resposta, CollectorTextIsWindows1252)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    link.DiretorioTemp = dir.path() + "/";
    // A status line with the euro sign (0x80).
    link.Separa_Comando("CUSTO \x80 10\r");
    EXPECT_EQ(host.comunica.last(), QString::fromUtf8("CUSTO \u20AC 10"));

    // A received file: its name (0x96 is a dash, not a control character) and its lines come
    // back byte for byte, the undefined bytes 0x81 and 0x9D included.
    const QByteArray linha = "LN() a\x93" "b\x94 \x81\x9D\xE9";
    for (const QByteArray& l : {QByteArray("OPEN_FILE ROTA\x96" "A.TXT"), linha, QByteArray("CLOSE_FILE")})
        link.Separa_Comando(l + '\r');
    QFile f(dir.path() + QString::fromUtf8("/ROTA\u2013A.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a\x93" "b\x94 \x81\x9D\xE9\r\n"));

    {
        QFile log(dir.path() + "/LOG.TXT");
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("falha \x96 sensor\r\n");
    }
    link.InterpretaResposta("Fim_Log");
    EXPECT_EQ(transf.log, QStringList{QString::fromUtf8("falha \u2013 sensor")});
}

TEST_F(Resposta, UnsafeFileNameFromTheCollectorIsNotWritten)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    link.DiretorioTemp = dir.path() + "/rec/";
    for (const char* nome : {"OPEN_FILE ../fora.txt", "OPEN_FILE sub/x.txt", "OPEN_FILE ..", "OPEN_FILE a\\b.txt"}) {
        SCOPED_TRACE(nome);
        link.InterpretaResposta(nome);
        EXPECT_TRUE(link.NomeArquivoRecebido.isEmpty());
        EXPECT_TRUE(host.comunica.last().startsWith("Nome de arquivo inválido recebido do coletor"));
        link.InterpretaResposta("LN() dados");
        link.InterpretaResposta("CLOSE_FILE");
    }
    EXPECT_FALSE(QFile::exists(dir.path() + "/fora.txt"));
    EXPECT_TRUE(QDir(dir.path() + "/rec").entryList(QDir::Files).isEmpty());
}

TEST_F(Resposta, RouteListAndLogAndImportStates)
{
    QTemporaryDir dir;
    link.DiretorioTemp = dir.path() + "/";
    {
        QFile f(dir.path() + "/LOG.TXT");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("linha 1\r\nlinha 2\r\n");
    }
    link.InterpretaResposta("Ini_Rotas");
    link.InterpretaResposta("RT() ROTA A");
    EXPECT_FALSE(link.RespostaRecebida);
    link.InterpretaResposta("RT()ROTA B ");
    link.InterpretaResposta("Fim_Rotas");
    EXPECT_TRUE(link.RespostaRecebida);
    EXPECT_EQ(transf.rotas, (QStringList{"ROTA A", "ROTA B"}));
    EXPECT_EQ(transf.selecionada, 0);
    EXPECT_TRUE(transf.botoes);
    EXPECT_EQ(transf.dir, "Pronto");

    link.InterpretaResposta("Ini_Importa");
    link.InterpretaResposta("PONTO 1;2;3");
    ASSERT_TRUE(link.ListaArquivoRecebido.has_value());
    EXPECT_EQ(link.ListaArquivoRecebido->value(0), "PONTO 1;2;3");
    link.InterpretaResposta("Fim_Importa");
    EXPECT_FALSE(link.RespostaRecebida);
    EXPECT_EQ(transf.hst, 1);

    link.InterpretaResposta("Ini_Bal");
    EXPECT_FALSE(link.RespostaRecebida);
    link.InterpretaResposta("Fim_Bal");
    EXPECT_EQ(transf.bal, 1);

    link.InterpretaResposta("Ini_Log");
    link.InterpretaResposta("Fim_Log");
    EXPECT_EQ(transf.log, (QStringList{"linha 1", "linha 2"}));
}

} // namespace
