/*
 * Mirrors a route's folders between two temporary bases and checks which files move, in which
 * direction and what is left behind. Arvores builds a full local tree beside a remote one, with a
 * TEspelho joining them whose hooks let a test count copies, make them fail or cancel. Espelha
 * then runs an export or import for the points of a route document, and the tests compare the
 * files and counters of its result. Trends are compared by their newest date, measurement files by
 * mere presence. Later tests cover clearing the source after an export, overlapping bases and the
 * dashboard folder.
 */
#include "RotaTeste.h"

#include "platform/FormatSettings.h"
#include "routes/EspelhoRemoto.h"
#include "support/ArquivosTeste.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace koru {
namespace {

using teste::BaseRota;
using teste::escreveArquivo;
using teste::leArquivo;

// A trend with two entries, 45000 and the given date. The date is inserted as text, so a test can
// choose a comma or a dot as decimal separator.
QByteArray tendencia(const char* data) { return QByteArray("{\"Data\": [[\"45000\", true], [\"") + data + "\", true]]}"; }

// Names in the desktop trash of the test's environment.
QStringList lixeira()
{
    const QString dados = qEnvironmentVariableIsSet("XDG_DATA_HOME") ? qEnvironmentVariable("XDG_DATA_HOME")
                                                                      : QDir::homePath() + QStringLiteral("/.local/share");
    return QDir(dados + QStringLiteral("/Trash/files")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

// The local side has everything and the remote starts without the measured folders, so whatever
// appears there was put there by Espelha or by the test itself.
struct Arvores {
    BaseRota local, remoto;
    TEspelho e;
    QString rota;
    Arvores()
    {
        e.baseLocal = local.base();
        e.baseRemota = remoto.base();
        // Three points in two folders: Bomba and Bomba2 share Planta/Bomba, which shows whether a
        // shared folder is handled once.
        rota = local.rota({{QStringLiteral("Planta\\Bomba\\Bomba"), false, 0, 1, {}},
                           {QStringLiteral("Planta\\Bomba\\Bomba2"), false, 0, 1, {}},
                           {QStringLiteral("Planta\\Motor\\Motor"), false, 0, 2, {}}});
        // Each folder gets one file of each kind: configuration, trend and measurement.
        for (const char* m : {"Bomba", "Motor"}) {
            const QString p = QStringLiteral("Planta/") + QLatin1String(m) + QLatin1Char('/');
            EXPECT_TRUE(escreveArquivo(local.caminho(p + QLatin1String(m) + QStringLiteral(".CFG9")), "{}"));
            EXPECT_TRUE(escreveArquivo(local.caminho(p + QStringLiteral("LA/V 1kHz 8k/V 1kHz 8k.HST9")), tendencia("45380,5")));
            EXPECT_TRUE(escreveArquivo(local.caminho(p + QStringLiteral("LA/V 1kHz 8k/240329_120000.KORU8")), "nova"));
        }
    }
};

TEST(EspelhoRemoto, NewestDatesComparedAsNumbers)
{
    // With '.' as the separator in force, "45380,5" must still read as 45380.5; a trend may have
    // been written under the other setting.
    FormatSettingsScope fs(QLatin1Char('.'));
    BaseRota b;
    const QString t = b.caminho(QStringLiteral("t.HST9"));
    ASSERT_TRUE(escreveArquivo(t, tendencia("45380,5")));
    EXPECT_DOUBLE_EQ(DataMaisRecente(t), 45380.5);
    // The newest entry stands first, so taking the last one would give 45380.5. Entries without
    // the flag, and even an empty one, must not disturb the search.
    ASSERT_TRUE(escreveArquivo(t, "{\"Data\": [[\"45390.25\"], [\"45380.5\"], []]}"));
    EXPECT_DOUBLE_EQ(DataMaisRecente(t), 45390.25);
    ASSERT_TRUE(escreveArquivo(t, "{ damaged"));
    // 0 stands for no known date and ranks below every real one. A missing file gives the same.
    EXPECT_EQ(DataMaisRecente(t), 0);
    EXPECT_EQ(DataMaisRecente(b.caminho(QStringLiteral("nada.HST9"))), 0);
}

TEST(EspelhoRemoto, StructureAndDataExportCopyOnlyWhatTheRemoteLacksOrHasOlder)
{
    Arvores a;
    int copias = 0;
    // Stands in for the copy step and counts its calls. QFile::copy refuses to overwrite, so when
    // the first try fails the target is removed and the copy repeated.
    a.e.copia = [&](const QString& de, const QString& para) {
        ++copias;
        return QFile::copy(de, para) || (QFile::remove(para) && QFile::copy(de, para));
    };
    // Structure: configurations and trends, once per folder (two points of Bomba).
    TResultadoEspelho r = Espelha(a.e, OperacaoEspelho::ExportaEstrutura, a.rota);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // Two folders times configuration and trend. The route document goes through the same hook but
    // isn't part of copiados, which explains the 5 below.
    EXPECT_EQ(r.copiados, 4);
    EXPECT_EQ(copias, 5);  // and the route document
    EXPECT_TRUE(QFileInfo::exists(a.remoto.caminho(QStringLiteral("Rotas/ROTA1.ROTA8"))));
    EXPECT_TRUE(QFileInfo::exists(a.remoto.caminho(QStringLiteral("Planta/Motor/LA/V 1kHz 8k/V 1kHz 8k.HST9"))));
    // Measurements belong to the data export, not to the structure.
    EXPECT_FALSE(QFileInfo::exists(a.remoto.caminho(QStringLiteral("Planta/Motor/LA/V 1kHz 8k/240329_120000.KORU8"))));

    // Data: the remote Bomba trend is older (45380.25), Motor's equal; an existing
    // measurement file stays as it is.
    const QString hstB = QStringLiteral("Planta/Bomba/LA/V 1kHz 8k/V 1kHz 8k.HST9");
    const QString hstM = QStringLiteral("Planta/Motor/LA/V 1kHz 8k/V 1kHz 8k.HST9");
    ASSERT_TRUE(escreveArquivo(a.remoto.caminho(hstB), tendencia("45380.25")));
    // The same moment as the local "45380,5" but with a dot, so the text left in the file shows
    // whether it was overwritten. Comparing the dates as strings would see a difference.
    ASSERT_TRUE(escreveArquivo(a.remoto.caminho(hstM), tendencia("45380.5")));
    const QString koruB = QStringLiteral("Planta/Bomba/LA/V 1kHz 8k/240329_120000.KORU8");
    // Other content than the local "nova", so an overwrite would show.
    ASSERT_TRUE(escreveArquivo(a.remoto.caminho(koruB), "antiga"));
    r = Espelha(a.e, OperacaoEspelho::ExportaDados, a.rota);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(leArquivo(a.remoto.caminho(hstB)), tendencia("45380,5"));
    EXPECT_EQ(leArquivo(a.remoto.caminho(hstM)), tendencia("45380.5"));
    EXPECT_EQ(leArquivo(a.remoto.caminho(koruB)), QByteArray("antiga"));
    EXPECT_EQ(leArquivo(a.remoto.caminho(QStringLiteral("Planta/Motor/LA/V 1kHz 8k/240329_120000.KORU8"))), QByteArray("nova"));
    // Bomba's trend and Motor's measurement. The configurations were already there from the first
    // export.
    EXPECT_EQ(r.copiados, 2);

    // The imports go the other way.
    ASSERT_TRUE(escreveArquivo(a.remoto.caminho(QStringLiteral("Planta/Motor/LA/V 1kHz 8k/240401_120000.KORU8")), "campo"));
    // An import starts from the remote's copy of the route document, which the structure export
    // put there.
    const QString rotaRemota = a.remoto.caminho(QStringLiteral("Rotas/ROTA1.ROTA8"));
    r = Espelha(a.e, OperacaoEspelho::ImportaDados, rotaRemota);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(leArquivo(a.local.caminho(QStringLiteral("Planta/Motor/LA/V 1kHz 8k/240401_120000.KORU8"))), QByteArray("campo"));
    // Only the new measurement: the trends now carry equal dates on both sides and the other
    // measurement exists locally.
    EXPECT_EQ(r.copiados, 1);
}

TEST(EspelhoRemoto, CancelKeepsWhatWasCopied)
{
    Arvores a;
    int n = 0;
    a.e.copiou = [&](int c) { n = c; };
    // Turns true once copiou has reported the second file, so the run has to stop before the
    // third.
    a.e.cancelado = [&] { return n >= 2; };
    const TResultadoEspelho r = Espelha(a.e, OperacaoEspelho::ExportaEstrutura, a.rota);
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(r.copiados, 2);
    EXPECT_TRUE(QFileInfo::exists(a.remoto.caminho(QStringLiteral("Planta/Bomba/Bomba.CFG9"))));
    // The first folder's configuration and trend use up the two copies, so Motor's folder isn't
    // even created.
    EXPECT_FALSE(QFileInfo::exists(a.remoto.caminho(QStringLiteral("Planta/Motor"))));
}

TEST(EspelhoRemoto, ClearingAfterTheDataExportMovesOnlyFullyCopiedFolders)
{
    // Without a backup folder: to the trash, but a folder with a failed copy stays.
    {
        Arvores a;
        // Every copy into Motor's folder fails and the others succeed. The run as a whole still
        // counts as ok; the failure only decides what may be cleared.
        a.e.copia = [](const QString& de, const QString& para) {
            return !para.contains(QStringLiteral("/Motor/")) && QFile::copy(de, para);
        };
        const QStringList antes = lixeira();
        // The last argument asks for the local data to be cleared after the export.
        const TResultadoEspelho r = Espelha(a.e, OperacaoEspelho::ExportaDados, a.rota, true);
        ASSERT_TRUE(r.ok);
        EXPECT_FALSE(QFileInfo::exists(a.local.caminho(QStringLiteral("Planta/Bomba"))));
        EXPECT_TRUE(QFileInfo::exists(a.local.caminho(QStringLiteral("Planta/Motor/Motor.CFG9"))));
        EXPECT_FALSE(QFileInfo::exists(a.rota));
        EXPECT_TRUE(r.rotaLimpa);
        const QStringList depois = lixeira();
        // Bomba's folder and the route document. Motor stays, as its local files are the only
        // complete set.
        EXPECT_EQ(depois.size(), antes.size() + 2);
        EXPECT_TRUE(depois.contains(QStringLiteral("Bomba")));
        EXPECT_TRUE(depois.contains(QStringLiteral("ROTA1.ROTA8")));
    }
    // With a backup folder that already holds Planta/Bomba: that one to the trash, Motor below
    // the backup folder.
    {
        Arvores a;
        QTemporaryDir backup;
        a.e.backup = backup.path();
        ASSERT_TRUE(QDir(backup.path()).mkpath(QStringLiteral("Planta/Bomba")));
        // Matched as part of a name, because the trash may rename a second "Bomba" to keep both.
        const qsizetype lixo = lixeira().filter(QStringLiteral("Bomba")).size();
        const TResultadoEspelho r = Espelha(a.e, OperacaoEspelho::ExportaDados, a.rota, true);
        ASSERT_TRUE(r.ok);
        // Both folders count as cleared, whether they went to the trash or to the backup.
        EXPECT_EQ(r.limpas.size(), 2);
        // The one the backup folder holds already went to the trash.
        EXPECT_EQ(lixeira().filter(QStringLiteral("Bomba")).size(), lixo + 1);
        EXPECT_TRUE(QFileInfo::exists(backup.path() + QStringLiteral("/Planta/Motor/Motor.CFG9")));
        // The folder already in the backup is neither merged into nor replaced.
        EXPECT_FALSE(QFileInfo::exists(backup.path() + QStringLiteral("/Planta/Bomba/Bomba.CFG9")));
        EXPECT_FALSE(QFileInfo::exists(a.local.caminho(QStringLiteral("Planta/Bomba"))));
        EXPECT_FALSE(QFileInfo::exists(a.local.caminho(QStringLiteral("Planta/Motor"))));
    }
}

TEST(EspelhoRemoto, NestedBasesAndDashboardFoldersAreRefused)
{
    Arvores a;
    TEspelho dentro = a.e;
    // The remote base lies inside the local one here, and the local inside the remote below.
    // Either way a copy would land in the tree being read, so both are refused.
    dentro.baseRemota = a.local.caminho(QStringLiteral("Remoto"));
    ASSERT_TRUE(QDir().mkpath(dentro.baseRemota));
    EXPECT_FALSE(Espelha(dentro, OperacaoEspelho::ExportaEstrutura, a.rota).ok);
    TEspelho fora = a.e;
    fora.baseLocal = a.local.caminho(QStringLiteral("Planta"));
    fora.baseRemota = a.local.base();
    EXPECT_FALSE(Espelha(fora, OperacaoEspelho::ExportaEstrutura, a.rota).ok);
    // A refused run must not have copied anything before noticing.
    EXPECT_FALSE(QFileInfo::exists(a.remoto.caminho(QStringLiteral("Planta"))));

    // The marker names the remote dashboard folder: copied below the local one, merged.
    QTemporaryDir painelLocal, painelRemoto;
    const QString dash = painelRemoto.path() + QStringLiteral("/DashTab");
    ASSERT_TRUE(escreveArquivo(dash + QStringLiteral("/Planta/Bomba.json"), "{}"));
    // The blanks and the line end around the path have to be trimmed before it names a folder.
    ASSERT_TRUE(escreveArquivo(a.remoto.caminho(QStringLiteral("ENDKORU.END")), (QStringLiteral("  ") + dash + QStringLiteral("\r\n")).toUtf8()));
    ASSERT_TRUE(escreveArquivo(painelLocal.path() + QStringLiteral("/DashTab/velho.json"), "{}"));
    a.e.dashBoard = painelLocal.path();
    // Puts the route document on the remote side, where the import below reads it.
    ASSERT_TRUE(Espelha(a.e, OperacaoEspelho::ExportaEstrutura, a.rota).ok);
    TResultadoEspelho r = Espelha(a.e, OperacaoEspelho::ImportaDados, a.remoto.caminho(QStringLiteral("Rotas/ROTA1.ROTA8")));
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.erroDashBoard.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(painelLocal.path() + QStringLiteral("/DashTab/Planta/Bomba.json")));
    // A file that exists only locally survives, so the folder is merged and not replaced.
    EXPECT_TRUE(QFileInfo::exists(painelLocal.path() + QStringLiteral("/DashTab/velho.json")));

    // A marker folder inside the local dashboard folder: refused.
    ASSERT_TRUE(escreveArquivo(a.remoto.caminho(QStringLiteral("ENDKORU.END")),
                               (painelLocal.path() + QStringLiteral("/DashTab")).toUtf8()));
    // The source would be the very folder it is copied to. The refusal is reported in
    // erroDashBoard, apart from the route's own errors.
    r = Espelha(a.e, OperacaoEspelho::ImportaDados, a.remoto.caminho(QStringLiteral("Rotas/ROTA1.ROTA8")));
    EXPECT_FALSE(r.erroDashBoard.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(painelLocal.path() + QStringLiteral("/DashTab/DashTab")));
}

} // namespace
} // namespace koru
