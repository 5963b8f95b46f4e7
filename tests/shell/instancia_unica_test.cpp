// One instance per user: a later instance hands its documents to the running one, as absolute
// paths and in order, between two real processes; without documents it starts too.
#include "shell/InstanciaUnica.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;

namespace {

// Collects whole output lines until the list holds n in total. The list is kept between calls, so
// n counts lines from earlier calls too.
bool esperaLinhas(QProcess& p, QStringList& linhas, int n, int ms = 10000)
{
    QElapsedTimer t;
    t.start();
    while (linhas.size() < n && t.elapsed() < ms) {
        // A false result may only mean that 100 ms passed without output, so the loop gives up
        // early only when the process has ended as well.
        if (!p.waitForReadyRead(100) && p.state() == QProcess::NotRunning)
            break;
        while (p.canReadLine())
            linhas << QString::fromUtf8(p.readLine()).trimmed();
    }
    // Picks up lines that were already buffered when the loop stopped, such as the last output of
    // a process that has just ended.
    while (p.canReadLine())
        linhas << QString::fromUtf8(p.readLine()).trimmed();
    return linhas.size() >= n;
}

} // namespace

TEST(InstanciaUnica, EntregaNoMesmoProcesso)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("sock"));
    InstanciaUnica primeira(caminho);
    EXPECT_FALSE(primeira.InstanciaAnterior(100));
    ASSERT_TRUE(primeira.Escuta());
    // Other users can neither read nor write the socket, and the group cannot read it.
    EXPECT_TRUE((QFileInfo(caminho).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup)) == 0);
    QSignalSpy frente(&primeira, &InstanciaUnica::trazerParaFrente);
    QSignalSpy args(&primeira, &InstanciaUnica::parametroRecebido);

    InstanciaUnica segunda(caminho);
    EXPECT_FALSE(segunda.Escuta());  // the name is held by a live instance
    // The relative name is resolved against the folder given as the last argument, giving
    // /dados/b.CFG9; the absolute path passes unchanged.
    EXPECT_EQ(DecidePartida(segunda, {QStringLiteral("b.CFG9"), QStringLiteral("/x/a.ROTA8")}, QStringLiteral("/dados")),
              Partida::Entregue);
    QElapsedTimer t;
    t.start();
    // Both ends live in this process, so the first instance receives the documents only while
    // events are being processed here.
    while (args.count() < 2 && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(frente.count(), 1);
    ASSERT_EQ(args.count(), 2);
    EXPECT_EQ(args[0][0].toString(), QStringLiteral("/dados/b.CFG9"));
    EXPECT_EQ(args[1][0].toString(), QStringLiteral("/x/a.ROTA8"));

    EXPECT_EQ(DecidePartida(segunda, {}, QStringLiteral("/")), Partida::SegundaCompleta);
}

TEST(InstanciaUnica, SoqueteDeInstanciaQueTerminou)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("sock"));
    // An ordinary file at the socket path plays the leftover of an ended instance. Nobody answers
    // there, so the new instance becomes the first and listens, even though it was given a
    // document.
    QFile velho(caminho);
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.close();
    InstanciaUnica i(caminho);
    EXPECT_EQ(DecidePartida(i, {QStringLiteral("x.CFG9")}, QStringLiteral("/")), Partida::Primeira);
    EXPECT_TRUE(i.Escutando());
}

TEST(InstanciaUnica, DoisProcessos)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("sock"));
    const QString programa = QStringLiteral(KORU_INSTANCIA_TESTE);

    QProcess primeira;
    // Starts from the current environment because setProcessEnvironment replaces the child's whole
    // environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORU_TESTE_ESPERA"), QStringLiteral("2"));
    primeira.setProcessEnvironment(env);
    primeira.start(programa, {caminho});
    QStringList l1;
    // Waiting for the first line makes sure this process has taken its role before the later ones
    // start.
    ASSERT_TRUE(esperaLinhas(primeira, l1, 1)) << l1.join('|').toStdString();
    EXPECT_EQ(l1.first(), QStringLiteral("primeira"));

    // Without arguments the later instance brings the first forward and starts normally.
    QProcess semArgs;
    semArgs.start(programa, {caminho});
    ASSERT_TRUE(semArgs.waitForFinished(10000));
    EXPECT_EQ(QString::fromUtf8(semArgs.readAllStandardOutput()).trimmed(), QStringLiteral("segunda"));

    // With two documents it hands them over, relative paths made absolute, and ends.
    QProcess segunda;
    // The relative document path is expected to be resolved against this folder, not the test's
    // own.
    segunda.setWorkingDirectory(dir.path());
    segunda.start(programa, {caminho, QStringLiteral("Planta/Bomba.CFG9"), QStringLiteral("/rotas/R1.ROTA8")});
    ASSERT_TRUE(segunda.waitForFinished(10000));
    EXPECT_EQ(segunda.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(segunda.readAllStandardOutput()).trimmed(), QStringLiteral("entregue"));

    // Five lines in total: "primeira" read above, one "frente" from each of the two later starts,
    // then the two documents in the order given.
    ASSERT_TRUE(esperaLinhas(primeira, l1, 5));
    EXPECT_EQ(l1.mid(1), (QStringList{"frente", "frente", "arg:" + QDir(dir.path()).filePath("Planta/Bomba.CFG9"),
                                      "arg:/rotas/R1.ROTA8"}));
    EXPECT_TRUE(primeira.waitForFinished(10000));
}
