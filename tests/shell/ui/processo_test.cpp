// The program as a process: SIGTERM and SIGINT end it in order (settings written, status 0), and
// a second start with documents hands them over and ends without a window of its own.
#include "ShellTeste.h"

#include "platform/IniFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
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
