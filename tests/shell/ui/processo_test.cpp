// The program as a process: SIGTERM and SIGINT end it in order (settings written, status 0), a
// second start with documents hands them over and ends without a window of its own, and another
// program drives it through the command file.
#include "ShellTeste.h"

#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "support/ArquivosTeste.h"
#include "support/SemRotaDeRede.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using namespace koru;
using namespace koru::teste;

namespace {

QProcessEnvironment ambiente(const AmbienteUsuario& amb)
{
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    for (const char* v : AmbienteUsuario::Variaveis)
        e.insert(QString::fromLatin1(v), qEnvironmentVariable(v));
    e.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return e;
}

bool espera(const std::function<bool()>& cond, int ms = 15000)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QThread::msleep(20);
    return cond();
}

} // namespace

TEST(Processo, SinaisDeTerminoFecham)
{
    for (int sinal : {SIGTERM, SIGINT}) {
        AmbienteUsuario amb;
        QProcess koru;
        koru.setProcessEnvironment(ambiente(amb));
        koru.start(QStringLiteral(KORU_PROGRAMA), {});
        ASSERT_TRUE(koru.waitForStarted(10000));
        // The single-instance socket appears before the windows are made.
        const QString sock = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("koru-instancia"));
        ASSERT_TRUE(espera([&] { return QFileInfo::exists(sock); }));

        // A second start with a document hands it over and ends at once, status 0.
        QProcess segunda;
        segunda.setProcessEnvironment(ambiente(amb));
        segunda.start(QStringLiteral(KORU_PROGRAMA), {QStringLiteral("Maquina.CFG9")});
        ASSERT_TRUE(segunda.waitForFinished(15000));
        EXPECT_EQ(segunda.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(segunda.exitCode(), 0);

        ::kill(pid_t(koru.processId()), sinal);
        ASSERT_TRUE(koru.waitForFinished(20000));
        EXPECT_EQ(koru.exitStatus(), QProcess::NormalExit) << sinal;
        EXPECT_EQ(koru.exitCode(), 0) << sinal;
        ASSERT_TRUE(QFileInfo::exists(amb.ini())) << sinal;
        EXPECT_TRUE(IniFile(amb.ini()).SectionExists(QStringLiteral("Balanceamento")));
    }
}

// A KORU started with nobody at the screen and its stored base folder missing: the warning
// stays on screen without holding the program, so the command file (in the home folder, the
// base folder meanwhile) is served.
TEST(Processo, AvisoDoInicioNaoSeguraOArquivoDeComando)
{
    AmbienteUsuario amb;
    QDir().mkpath(QFileInfo(amb.ini()).path());
    {
        IniFile ini(amb.ini());
        ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioBase"), amb.dir.filePath(QStringLiteral("Sumida/")));
        ini.WriteBool(QStringLiteral("Opções"), QStringLiteral("HabilitaComandoExt"), true);
        ini.WriteBool(QStringLiteral("Idioma"), QStringLiteral("Portugues"), true);
        ini.WriteBool(QStringLiteral("Conexão"), QStringLiteral("MaquinaVirtual"), true);
        ASSERT_TRUE(ini.save());
    }
    const QString home = amb.home() + QLatin1Char('/');
    escreveArquivo(home + QStringLiteral("Motor/Bomba.CFG9"),
                   R"({"Internet": false, "Intranet": false, "USB": false, "IP": "0.0.0.0", "NOMEIP": "", "URL": "",
                       "Porta": "", "Canais": [{"Nr_Canal": 1, "Nome": "P1", "Abas": [{"Norma": 2}]}]})");
    const QString comando = home + QStringLiteral("Command.json");
    escreveArquivo(comando, R"({"Config": "Motor\\Bomba.CFG9", "Result": "", "Start": false})");
    QProcess koru;
    koru.setProcessEnvironment(ambiente(amb));
    koru.start(QStringLiteral(KORU_PROGRAMA), {});
    ASSERT_TRUE(koru.waitForStarted(10000));
    const auto resultado = [&] {
        JsonDoc d;
        return d.load(comando) ? d.string(QStringLiteral("Result")) : QString();
    };
    EXPECT_TRUE(espera([&] { return resultado() == QLatin1String("Opened"); }, 30000)) << leArquivo(comando).constData();
    ::kill(pid_t(koru.processId()), SIGTERM);
    ASSERT_TRUE(koru.waitForFinished(20000));
    EXPECT_EQ(koru.exitCode(), 0);
}

// SIGTERM while the start waits on a box (the warning of a document named on the command line)
// ends the program in order all the same.
TEST(Processo, SinalComCaixaNoInicio)
{
    AmbienteUsuario amb;
    const QString cfg = amb.home() + QStringLiteral("/Motor/Bomba.CFG9");
    escreveArquivo(cfg, R"({"Canais": [{"Nr_Canal": 1, "Nome": "P1", "Abas": [{"Norma": 2, "Medias": 400}]}]})");
    QProcess koru;
    koru.setProcessEnvironment(ambiente(amb));
    koru.start(QStringLiteral(KORU_PROGRAMA), {cfg});
    ASSERT_TRUE(koru.waitForStarted(10000));
    const QString sock = QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("koru-instancia"));
    ASSERT_TRUE(espera([&] { return QFileInfo::exists(sock); }));
    QThread::msleep(3000);  // the windows made and the document's warning open
    ::kill(pid_t(koru.processId()), SIGTERM);
    ASSERT_TRUE(koru.waitForFinished(20000));
    EXPECT_EQ(koru.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(koru.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(amb.ini()));
}

// Another program asks the running KORU, through "Command.json" in the base folder, to open a
// configuration and then to run "Adquire e Salva" with the virtual machine as the link.
TEST(Processo, ArquivoDeComando)
{
    AmbienteUsuario amb;
    const QString base = amb.dir.filePath(QStringLiteral("Dados")) + QLatin1Char('/');
    QDir().mkpath(QFileInfo(amb.ini()).path());
    {
        IniFile ini(amb.ini());
        ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioBase"), base);
        ini.WriteBool(QStringLiteral("Opções"), QStringLiteral("HabilitaComandoExt"), true);
        ini.WriteBool(QStringLiteral("Idioma"), QStringLiteral("Portugues"), true);
        ini.WriteBool(QStringLiteral("Conexão"), QStringLiteral("MaquinaVirtual"), true);
        ASSERT_TRUE(ini.save());
    }
    escreveArquivo(base + QStringLiteral("Motor/Bomba.CFG9"),
                   R"({"Internet": false, "Intranet": false, "USB": false, "IP": "0.0.0.0", "NOMEIP": "", "URL": "",
                       "Porta": "", "Termometro": false, "Old_Wave": false,
                       "Canais": [{"Nr_Canal": 1, "Nome": "P1", "Abas": [{"Norma": 2, "FreqMax": 4, "NroPontos": 0, "Medias": 1}]}]})");
    QProcess koru;
    koru.setProcessEnvironment(ambiente(amb));
    koru.start(QStringLiteral(KORU_PROGRAMA), {});
    ASSERT_TRUE(koru.waitForStarted(10000));
    const QString comando = base + QStringLiteral("Command.json");
    const auto resultado = [&] {
        JsonDoc d;
        return d.load(comando) ? d.string(QStringLiteral("Result")) : QString();
    };

    escreveArquivo(comando, R"({"Config": "Motor\\Bomba.CFG9", "Result": "", "Start": false})");
    ASSERT_TRUE(espera([&] { return resultado() == QLatin1String("Opened"); }, 30000)) << leArquivo(comando).constData();

    escreveArquivo(comando, R"({"Config": "Motor\\Bomba.CFG9", "Result": "Opened", "Start": true})");
    ASSERT_TRUE(espera([&] { return resultado() != QLatin1String("Opened"); }, 60000)) << leArquivo(comando).constData();
    JsonDoc d;
    ASSERT_TRUE(d.load(comando));
    EXPECT_FALSE(d.boolean(QStringLiteral("Start")));
    EXPECT_EQ(d.string(QStringLiteral("Result")), QStringLiteral("Saved")) << leArquivo(comando).constData();
    // The measurement and its trend row are on disk, in the point's folder of the data folder.
    const QString setup = base + QStringLiteral("Motor/P1/V 1kHz 2k/");
    EXPECT_EQ(QDir(setup).entryList({QStringLiteral("*.KORU8")}, QDir::Files).size(), 1) << setup.toStdString();
    JsonDoc hist;
    ASSERT_TRUE(hist.load(setup + QStringLiteral("V 1kHz 2k.HST9")));
    EXPECT_EQ(hist.root()["Data"].size(), 1u);

    ::kill(pid_t(koru.processId()), SIGTERM);
    ASSERT_TRUE(koru.waitForFinished(20000));
    EXPECT_EQ(koru.exitCode(), 0);
}

namespace {

// A running KORU on the virtual machine with the command file enabled, the base folder
// <tmp>/Dados, the configuration Motor/Bomba.CFG9 (one channel, one tab of `medias` averages
// of the longest record) and Outra/X.CFG9 beside it.
struct KoruComComando {
    AmbienteUsuario amb;
    QString base, comando;
    QProcess koru;

    explicit KoruComComando(int medias, const std::function<void(IniFile&)>& mais = {})
    {
        base = amb.dir.filePath(QStringLiteral("Dados")) + QLatin1Char('/');
        comando = base + QStringLiteral("Command.json");
        QDir().mkpath(QFileInfo(amb.ini()).path());
        IniFile ini(amb.ini());
        ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioBase"), base);
        ini.WriteBool(QStringLiteral("Opções"), QStringLiteral("HabilitaComandoExt"), true);
        ini.WriteBool(QStringLiteral("Idioma"), QStringLiteral("Portugues"), true);
        ini.WriteBool(QStringLiteral("Conexão"), QStringLiteral("MaquinaVirtual"), true);
        if (mais)
            mais(ini);
        EXPECT_TRUE(ini.save());
        const QString aba = QStringLiteral(R"({"Norma": 2, "FreqMax": 4, "NroPontos": %1, "Medias": %2})");
        const auto config = [&](const QString& canal, int pontos, int m) {
            return QStringLiteral(R"({"Internet": false, "Intranet": false, "USB": false, "IP": "0.0.0.0", "NOMEIP": "",
                "URL": "", "Porta": "", "Termometro": false, "Old_Wave": false,
                "Canais": [{"Nr_Canal": 1, "Nome": "%1", "Abas": [%2]}]})")
                .arg(canal, aba.arg(pontos).arg(m))
                .toUtf8();
        };
        escreveArquivo(base + QStringLiteral("Motor/Bomba.CFG9"), config(QStringLiteral("P1"), 3, medias));
        escreveArquivo(base + QStringLiteral("Outra/X.CFG9"), config(QStringLiteral("Q1"), 0, 1));
        koru.setProcessEnvironment(ambiente(amb));
        koru.start(QStringLiteral(KORU_PROGRAMA), {});
        EXPECT_TRUE(koru.waitForStarted(10000));
    }
    ~KoruComComando()
    {
        if (koru.state() != QProcess::NotRunning) {
            koru.kill();
            koru.waitForFinished(5000);
        }
    }
    JsonDoc resposta() const
    {
        JsonDoc d;
        d.load(comando);
        return d;
    }
    QString resultado() const { return resposta().string(QStringLiteral("Result")); }
    // The measurements saved under a configuration's folder (any set-up).
    int medidas(const QString& pasta) const { return int(arquivosAbaixo(base + pasta, QStringLiteral("*.KORU8")).size()); }
    // Bomba opened through the command file, then its "Adquire e Salva" asked for.
    void iniciaPassada()
    {
        escreveArquivo(comando, R"({"Config": "Motor\\Bomba.CFG9", "Result": "", "Start": false})");
        ASSERT_TRUE(espera([&] { return resultado() == QLatin1String("Opened"); }, 30000)) << leArquivo(comando).constData();
        escreveArquivo(comando, R"({"Config": "Motor\\Bomba.CFG9", "Result": "Opened", "Start": true})");
        // The file is polled once a second and answered once the pass is over; until then it
        // stays as written.
        QThread::msleep(3500);
        ASSERT_EQ(resultado(), QLatin1String("Opened")) << "the pass is too short for the test";
    }
};

} // namespace

// Ctrl+C or a shutdown during a pass of "Adquire e Salva" asked through the command file: the
// pass stops, the request is answered "Failed" naming the stop, nothing is saved, the settings
// are written and the program ends with status 0.
TEST(Processo, SinalDuranteAPassada)
{
    for (int sinal : {SIGTERM, SIGINT}) {
        KoruComComando k(100);
        k.iniciaPassada();
        QElapsedTimer relogio;
        relogio.start();
        ::kill(pid_t(k.koru.processId()), sinal);
        ASSERT_TRUE(k.koru.waitForFinished(20000)) << sinal;
        EXPECT_LT(relogio.elapsed(), 5000) << sinal;
        EXPECT_EQ(k.koru.exitStatus(), QProcess::NormalExit) << sinal;
        EXPECT_EQ(k.koru.exitCode(), 0) << sinal;
        const JsonDoc r = k.resposta();
        EXPECT_EQ(r.string(QStringLiteral("Result")), QStringLiteral("Failed")) << leArquivo(k.comando).constData();
        EXPECT_FALSE(r.boolean(QStringLiteral("Start")));
        EXPECT_FALSE(r.string(QStringLiteral("Message")).isEmpty());
        EXPECT_TRUE(IniFile(k.amb.ini()).SectionExists(QStringLiteral("Balanceamento"))) << sinal;
        EXPECT_EQ(k.medidas(QStringLiteral("Motor")), 0) << sinal;
    }
}

// A second instance's document and a command-file request for another configuration, both
// arriving during a pass, wait for it: the pass saves under the configuration it was started
// under (its own answer gives way to the newer request), and only then is the other one opened
// and the request answered.
TEST(Processo, PedidosDuranteAPassadaEsperam)
{
    KoruComComando k(40);
    k.iniciaPassada();
    QProcess segunda;
    segunda.setProcessEnvironment(ambiente(k.amb));
    segunda.start(QStringLiteral(KORU_PROGRAMA), {k.base + QStringLiteral("Outra/X.CFG9")});
    ASSERT_TRUE(segunda.waitForFinished(15000));
    EXPECT_EQ(segunda.exitCode(), 0);
    escreveArquivo(k.comando, R"({"Config": "Outra\\X.CFG9", "Result": "", "Start": false})");
    ASSERT_TRUE(espera([&] { return k.resultado() == QLatin1String("Opened"); }, 60000)) << leArquivo(k.comando).constData();
    EXPECT_EQ(k.medidas(QStringLiteral("Motor")), 1);
    EXPECT_EQ(k.medidas(QStringLiteral("Outra")), 0);
    EXPECT_EQ(k.resposta().string(QStringLiteral("Config")), QStringLiteral("Outra\\X.CFG9"));
    ::kill(pid_t(k.koru.processId()), SIGTERM);
    ASSERT_TRUE(k.koru.waitForFinished(20000));
    EXPECT_EQ(k.koru.exitCode(), 0);
}

// A warning raised by a request of the command file does not wait for a click: it goes into the
// answer.
TEST(Processo, AvisoNaRespostaDoArquivoDeComando)
{
    KoruComComando k(400);
    escreveArquivo(k.comando, R"({"Config": "Motor\\Bomba.CFG9", "Result": "", "Start": false})");
    ASSERT_TRUE(espera([&] { return k.resultado() == QLatin1String("Opened"); }, 30000)) << leArquivo(k.comando).constData();
    EXPECT_TRUE(k.resposta().string(QStringLiteral("Message")).startsWith(QStringLiteral("Valores fora da faixa no documento")))
        << leArquivo(k.comando).constData();
    ::kill(pid_t(k.koru.processId()), SIGTERM);
    ASSERT_TRUE(k.koru.waitForFinished(20000));
    EXPECT_EQ(k.koru.exitCode(), 0);
}

// A start on the intranet link where the machine has no network route: the discovery fails
// without a box, the command file opens a configuration saved under the virtual machine (which
// names no link) and "Adquire e Salva" measures through the collector at the stored address and
// port and saves.
TEST(Processo, IntranetSemRotaDeRede)
{
    if (!semRotaDeRede())
        GTEST_SKIP() << "needs a network namespace without routes: the discovery at start broadcasts";
    QProcess coletor;
    coletor.start(QStringLiteral(KORU_FAKE_COLETOR), {QStringLiteral("--tcp"), QStringLiteral("0")});
    ASSERT_TRUE(coletor.waitForStarted(10000));
    ASSERT_TRUE(coletor.waitForReadyRead(10000));
    const QString linha = QString::fromLatin1(coletor.readLine()).trimmed();
    const QString porta = linha.section(QLatin1Char(':'), -1);
    ASSERT_GT(porta.toInt(), 0) << linha.toStdString();
    const auto fim = qScopeGuard([&] {
        coletor.kill();
        coletor.waitForFinished(5000);
    });

    KoruComComando k(1, [&](IniFile& ini) {
        ini.WriteBool(QStringLiteral("Conexão"), QStringLiteral("MaquinaVirtual"), false);
        ini.WriteBool(QStringLiteral("Conexão"), QStringLiteral("Intranet"), true);
        ini.WriteString(QStringLiteral("Conexão"), QStringLiteral("Ip"), QStringLiteral("127.0.0.1"));
        ini.WriteString(QStringLiteral("Conexão"), QStringLiteral("PortaRemota"), porta);
    });
    escreveArquivo(k.comando, R"({"Config": "Motor\\Bomba.CFG9", "Result": "", "Start": false})");
    ASSERT_TRUE(espera([&] { return k.resultado() == QLatin1String("Opened"); }, 30000)) << leArquivo(k.comando).constData();
    EXPECT_TRUE(k.resposta().string(QStringLiteral("Message")).isEmpty()) << leArquivo(k.comando).constData();
    escreveArquivo(k.comando, R"({"Config": "Motor\\Bomba.CFG9", "Result": "Opened", "Start": true})");
    ASSERT_TRUE(espera([&] { return k.resultado() != QLatin1String("Opened"); }, 60000)) << leArquivo(k.comando).constData();
    EXPECT_EQ(k.resultado(), QStringLiteral("Saved")) << leArquivo(k.comando).constData();
    EXPECT_EQ(k.medidas(QStringLiteral("Motor")), 1);

    ::kill(pid_t(k.koru.processId()), SIGTERM);
    ASSERT_TRUE(k.koru.waitForFinished(20000));
    EXPECT_EQ(k.koru.exitCode(), 0);
    IniFile ini(k.amb.ini());
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Conexão"), QStringLiteral("Intranet"), false));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Conexão"), QStringLiteral("PortaRemota")), porta);
}
