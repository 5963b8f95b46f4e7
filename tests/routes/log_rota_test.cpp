/*
 * Checks the route log, a grid of cells that gathers readings under one row per measuring point.
 * Readings go in through RegistraLeitura, rows come back as text through TextosLinha, and Salva
 * and Carrega take the grid to a file and back. The load tests compare whole grids, so a stale
 * cell left by an earlier load shows up. Dates travel as day numbers, with the time of day as the
 * fraction.
 */
#include "routes/LogRota.h"

#include "platform/FormatSettings.h"
#include "platform/PastaOculta.h"
#include "support/ArquivosTeste.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace koru {
namespace {

using teste::escreveArquivo;
using teste::leArquivo;

// The arguments run day, month, year, as in the expected texts, while QDate takes year, month,
// day.
double dia(int d, int mes, int a, int h, int min, int s)
{
    return dataHoraParaNumero(QDate(a, mes, d), QTime(h, min, s));
}

QStringList linha(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* c : l)
        r << QString::fromUtf8(c);
    return r;
}

TEST(LogRota, ReadingsGoUnderTheirPointRowNewestFirst)
{
    // The expected date texts depend on these patterns, so they are fixed here instead of taken
    // from the system.
    FormatSettingsScope fmt(QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    TLogRota log;
    log.PoeCelula(0, 1, {QStringLiteral("ROTA1.ROTA8"), -1});
    const QString ponto = QStringLiteral("Planta\\Bomba\\Ponto A");
    log.RegistraLeitura(ponto, dia(7, 3, 2024, 9, 5, 3), 1, {});
    ASSERT_EQ(log.RowCount(), 4);
    EXPECT_EQ(log.TextosLinha(0), linha({"", "ROTA1.ROTA8"}));
    EXPECT_EQ(log.TextosLinha(1), QStringList());
    EXPECT_EQ(log.TextosLinha(2), linha({"", "Planta", "Bomba", "Ponto A"}));
    EXPECT_EQ(log.TextosLinha(3), linha({"", "", "Lido em", "07/03/2024 09:05:03"}));

    // State 3 with one band puts three rows directly under the point row: reading, alarm and band.
    // The older reading slides from row 3 to row 6, and 4 + 3 gives 7 rows. State 1 above added no
    // alarm row.
    log.RegistraLeitura(ponto, dia(8, 3, 2024, 10, 0, 0), 3,
                        {{QStringLiteral("Mancal LA V 1kHz 8k Global"), QStringLiteral("3,14 (mm/s)"), 22}});
    ASSERT_EQ(log.RowCount(), 7);
    EXPECT_EQ(log.TextosLinha(2), linha({"", "Planta", "Bomba", "Ponto A"}));
    EXPECT_EQ(log.TextosLinha(3), linha({"", "", "Lido em", "08/03/2024 10:00:00"}));
    EXPECT_EQ(log.TextosLinha(4), linha({"", "", "Alarme em Planta", "Bomba", "Ponto A"}));
    EXPECT_EQ(log.TextosLinha(5), linha({"", "", " ", "Mancal LA V 1kHz 8k Global", "3,14 (mm/s)"}));
    EXPECT_EQ(log.Celula(5, 2).Imagem, 22);
    EXPECT_EQ(log.TextosLinha(6), linha({"", "", "Lido em", "07/03/2024 09:05:03"}));
    EXPECT_EQ(log.ColCount(), 5);

    // A shorter path is a point of its own, not the longer point's row.
    EXPECT_EQ(log.ProcuraLinha(QStringLiteral("Planta\\Bomba")), log.RowCount());
    log.RegistraLeitura(QStringLiteral("Planta\\Bomba"), dia(9, 3, 2024, 8, 0, 0), 2, {});
    EXPECT_EQ(log.TextosLinha(7), linha({"", "Planta", "Bomba"}));
    EXPECT_EQ(log.TextosLinha(9), linha({"", "", "Alarme em Planta", "Bomba"}));
    EXPECT_EQ(log.ProcuraLinha(ponto), 2);
    EXPECT_EQ(log.ProcuraLinha(QStringLiteral("Planta\\Bomba")), 7);

    // Each pair is the first and last row of a point's block, both included: point row 7, reading
    // 8 and alarm 9 give {7, 9}.
    EXPECT_EQ(log.Grupos(), (std::vector<std::pair<int, int>>{{2, 6}, {7, 9}}));
}

TEST(LogRota, SavedAndReadBackEqualAndHiddenByTheOption)
{
    QTemporaryDir dir;
    const QString nome = NomeLogRota(dir.filePath(QStringLiteral("ROTA1.ROTA8")));
    EXPECT_EQ(QFileInfo(nome).fileName(), QStringLiteral("ROTA1.LogRota8"));
    TLogRota log;
    log.PoeCelula(0, 1, {QStringLiteral("ROTA1.ROTA8"), -1});
    // The band name holds a backslash, the separator of point paths, and the next point a
    // non-ASCII letter; both must survive the file.
    log.RegistraLeitura(QStringLiteral("P\\M\\p1"), 45000.5, 3, {{QStringLiteral("b\\1"), QStringLiteral("1"), 21}});
    log.RegistraLeitura(QStringLiteral("P\\M\\p\u00e7"), 45001.5, 1, {});
    ASSERT_TRUE(log.Salva(nome, true));
    EXPECT_TRUE(pastaOculta(nome));

    TLogRota lido;
    EXPECT_EQ(lido.Carrega(nome), TLogRota::TCarga::Lido);
    EXPECT_EQ(lido, log);
    EXPECT_EQ(lido.Celula(5, 2).Imagem, 21);

    // Saving over the hidden file with false must also undo the hiding.
    ASSERT_TRUE(log.Salva(nome, false));
    EXPECT_FALSE(pastaOculta(nome));
    EXPECT_FALSE(leArquivo(dir.filePath(QStringLiteral(".hidden"))).contains("ROTA1"));

    // A missing log starts empty, whatever was loaded before.
    EXPECT_EQ(lido.Carrega(dir.filePath(QStringLiteral("nenhum.LogRota8"))), TLogRota::TCarga::Ausente);
    EXPECT_EQ(lido, TLogRota());
    EXPECT_EQ(lido.RowCount(), 2);
    EXPECT_EQ(lido.ColCount(), 2);
}

TEST(LogRota, AnUnreadableLogIsSetAsideAndTheLogStartsEmpty)
{
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("ROTA1.LogRota8"));
    // The explicit length keeps the zero byte and the byte after it; without it the array would
    // end at the zero.
    const QByteArray binario("\x01\x02TMSGRID\x00\xff", 11);
    for (const QByteArray& ruim : {binario, QByteArray("{\"Linhas\": [[1]], \"Colunas\": 2}"), QByteArray("[]")}) {
        ASSERT_TRUE(escreveArquivo(nome, ruim));
        TLogRota log;
        // Entered before the load, so the comparison with an empty log proves that a failed load
        // clears old rows.
        log.RegistraLeitura(QStringLiteral("P\\M\\p1"), 45000.5, 1, {});
        QString erro, separado;
        EXPECT_EQ(log.Carrega(nome, &erro, &separado), TLogRota::TCarga::Ilegivel);
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_EQ(log, TLogRota());
        EXPECT_FALSE(QFile::exists(nome));
        EXPECT_TRUE(QFileInfo(separado).fileName().startsWith(QStringLiteral("ROTA1.LogRota8.ilegivel_")));
        EXPECT_EQ(leArquivo(separado), ruim);
    }
    // Three set aside, none replaced.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

} // namespace
} // namespace koru
