// From process start to the main window shown and idle, offscreen, with a fresh settings file
// each time; beside it the start of a bare Qt main window with the same menus and tool bars.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void inicio(benchmark::State& state, const char* modo)
{
    for (auto _ : state) {
        QTemporaryDir usuario;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* v : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"}) {
            const QString p = usuario.filePath(QString::fromLatin1(v));
            QDir().mkpath(p);
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            env.insert(QString::fromLatin1(v), p);
        }
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess p;
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral(KORU_INICIO_BENCH), {QString::fromLatin1(modo)});
        bool pronto = false;
        while (!pronto && p.waitForReadyRead(30000))
            while (p.canReadLine())
                pronto = pronto || p.readLine().startsWith("pronto");
        const double s = double(t.nsecsElapsed()) * 1e-9;
        p.waitForFinished(30000);
        if (!pronto) {
            state.SkipWithError("the program did not become idle");
            return;
        }
        state.SetIterationTime(s);
    }
}

void BM_InicioKoru(benchmark::State& state) { inicio(state, "koru"); }
void BM_InicioJanelaNua(benchmark::State& state) { inicio(state, "nua"); }

} // namespace

BENCHMARK(BM_InicioKoru)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_InicioJanelaNua)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
