// From process start to the main window shown and idle, offscreen, with a fresh settings file
// and no bearing database each time; beside it the start of a bare Qt main window with the
// same menus and tool bars. A start that asks anything in a box fails with the box's text.
//
// Target: KORU's start under 1 s.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

double soma = 0; // KORU's starts, in seconds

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
        QByteArray caixa;
        while (!pronto && caixa.isEmpty() && p.waitForReadyRead(10000))
            while (p.canReadLine()) {
                const QByteArray l = p.readLine();
                pronto = pronto || l.startsWith("pronto");
                if (l.startsWith("caixa:"))
                    caixa = l.trimmed();
            }
        const double s = double(t.nsecsElapsed()) * 1e-9;
        if (!p.waitForFinished(10000))
            p.kill();
        if (!pronto) {
            const QByteArray erro = caixa.isEmpty() ? QByteArray("the program did not become idle")
                                                    : "the start asked in a box (" + caixa + ")";
            state.SkipWithError(erro.constData());
            return;
        }
        state.SetIterationTime(s);
        soma += s;
    }
}

void BM_InicioKoru(benchmark::State& state)
{
    soma = 0;
    inicio(state, "koru");
    const double media = state.iterations() > 0 ? soma / double(state.iterations()) : 0;
    state.SetLabel(media < 1.0 ? "ok: start < 1000 ms" : "MISS: start >= 1000 ms");
}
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
