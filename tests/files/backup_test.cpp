// The backup of the data folder on real folders: measurements moved, trends copied.
#include "ArvoreTeste.h"

#include "core/Geral.h"
#include "files/Backup.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Both paths are relative to the base and end in "/", so file names are appended directly and the
// same text serves for the base and for the destination.
const QString V = QStringLiteral("Planta/M1/P1/V 1kHz 4k/");
const QString A = QStringLiteral("Planta/M1/P2/A 2kHz 8k/");

// destino is computed from arvore, so arvore has to stay declared before it. The destination lies
// beside the base, not inside it, and is not created here.
struct Backup : ::testing::Test {
    ArvoreDados arvore;
    QString destino = arvore.tmp.path() + QStringLiteral("/Copia");
    Backup()
    {
        // Three measurements, one of them under BKP, and two current trends give the 3 moved and 2
        // copied of the first test. The numbered trend and the configuration must be left alone.
        arvore.escreve(V + "230101_100000.KORU8", "[Geral]\r\nRMS=1\r\n");
        arvore.escreve(V + "230102_100000.KORU8", "[Geral]\r\nRMS=2\r\n");
        arvore.escreve(V + "V 1kHz 4k.HST9", "{\"Data\":[[\"44927,4\",true]]}");
        arvore.escreve(V + "V 1kHz 4k.BK1_HST9", "{\"Data\":[]}");
        arvore.escreve(V + "BKP/230101_000000.KORU8", "[Geral]\r\nRMS=0\r\n");
        arvore.escreve(A + "A 2kHz 8k.HST9", "{\"Data\":[]}");
        arvore.escreve("Planta/M1/P1.CFG9", "{}");
    }
    // A missing file reads as "<ausente>", so one comparison checks both that a file exists and
    // what it holds.
    QByteArray copia(const QString& relativo) const { return leArquivo(destino + QLatin1Char('/') + relativo, "<ausente>"); }
};

} // namespace

TEST_F(Backup, MoveMedidasECopiaTendenciasNosMesmosCaminhos)
{
    // Taken before the run because moved measurements can no longer be read from the base; their
    // copies are compared with these bytes.
    const auto antes = arvore.fotografia();
    const TResultadoBackup r = BackupDiretorios(arvore.base, destino);

    EXPECT_TRUE(r.Erro.isEmpty());
    EXPECT_TRUE(r.Falhas.isEmpty()) << r.Falhas.join(u' ').toStdString();
    EXPECT_EQ(r.Movidos, 3);
    EXPECT_EQ(r.Copiados, 2);
    for (const QString& medida : {V + "230101_100000.KORU8", V + "230102_100000.KORU8", V + "BKP/230101_000000.KORU8"}) {
        EXPECT_EQ(copia(medida), antes.value(medida)) << medida.toStdString();
        EXPECT_FALSE(arvore.existe(medida));
    }
    for (const QString& tendencia : {V + "V 1kHz 4k.HST9", A + "A 2kHz 8k.HST9"}) {
        EXPECT_EQ(copia(tendencia), antes.value(tendencia));
        EXPECT_EQ(arvore.le(tendencia), antes.value(tendencia));
    }
    EXPECT_EQ(copia(V + "V 1kHz 4k.BK1_HST9"), "<ausente>");
    EXPECT_TRUE(arvore.existe(V + "V 1kHz 4k.BK1_HST9"));
    EXPECT_TRUE(arvore.existe("Planta/M1/P1.CFG9"));

    // Moving the measurements back restores the base byte for byte.
    for (const QString& medida : {V + "230101_100000.KORU8", V + "230102_100000.KORU8", V + "BKP/230101_000000.KORU8"})
        ASSERT_TRUE(MoveSemSubstituir(destino + QLatin1Char('/') + medida, arvore.caminho(medida)));
    EXPECT_EQ(arvore.fotografia(), antes);
}

TEST_F(Backup, SegundoBackupGuardaATendenciaAnteriorDoDestino)
{
    ASSERT_TRUE(BackupDiretorios(arvore.base, destino).Falhas.isEmpty());
    const QByteArray primeira = copia(V + "V 1kHz 4k.HST9");
    arvore.escreve(V + "230103_100000.KORU8", "[Geral]\r\nRMS=3\r\n");
    arvore.escreve(V + "V 1kHz 4k.HST9", "{\"Data\":[[\"44927,4\",true],[\"44929,4\",true]]}");

    const TResultadoBackup r = BackupDiretorios(arvore.base, destino);

    EXPECT_TRUE(r.Falhas.isEmpty());
    // The first run already took the older measurements out of the base, so only the new one is
    // left to move.
    EXPECT_EQ(r.Movidos, 1);
    // The destination's earlier trend is set aside under the BK1 name before the new one takes its
    // place. The base's own BK1 file, which holds other bytes, plays no part in this.
    EXPECT_EQ(copia(V + "V 1kHz 4k.BK1_HST9"), primeira);
    EXPECT_EQ(copia(V + "V 1kHz 4k.HST9"), arvore.le(V + "V 1kHz 4k.HST9"));
    // An unchanged trend is not set aside again.
    EXPECT_EQ(copia(A + "A 2kHz 8k.BK1_HST9"), "<ausente>");
}

TEST_F(Backup, DestinoDentroDaBaseERecusadoEOQueNaoPodeIrFica)
{
    const auto antes = arvore.fotografia();
    // The last folder does not exist yet: the refusal goes by the path alone and must come before
    // anything is moved or created.
    for (const QString& dentro : {arvore.base, arvore.caminho("Planta"), arvore.caminho("Nova/Copia")}) {
        const TResultadoBackup r = BackupDiretorios(arvore.base, dentro);
        EXPECT_FALSE(r.Erro.isEmpty()) << dentro.toStdString();
        EXPECT_EQ(arvore.fotografia(), antes);
    }

    // A folder where one measurement should go, and a different measurement of the same name.
    QDir().mkpath(destino + QLatin1Char('/') + V + "230101_100000.KORU8");
    escreveArquivo(destino + QLatin1Char('/') + V + "BKP/230101_000000.KORU8", "outra");
    const TResultadoBackup r = BackupDiretorios(arvore.base, destino);
    // Failures are listed relative to the base with backslashes. One blocked file does not end the
    // run: 230102_100000 still moves, while both blocked measurements remain in the base.
    EXPECT_EQ(r.Falhas, (QStringList{QStringLiteral("Planta\\M1\\P1\\V 1kHz 4k\\230101_100000.KORU8"),
                                     QStringLiteral("Planta\\M1\\P1\\V 1kHz 4k\\BKP\\230101_000000.KORU8")}));
    EXPECT_EQ(r.Movidos, 1);
    EXPECT_TRUE(arvore.existe(V + "230101_100000.KORU8"));
    EXPECT_TRUE(arvore.existe(V + "BKP/230101_000000.KORU8"));
    EXPECT_EQ(copia(V + "BKP/230101_000000.KORU8"), "outra");
}
