// Texts that the spreadsheet formats hold only with care, as LibreOffice reads them: the
// workbooks and the ODS tables converted to tab-separated text by soffice (the tests carry
// the label "libreoffice" and skip themselves where it is not installed).
#include "files/TabelasODS.h"
#include "platform/FormatSettings.h"
#include "platform/PastaTrabalho.h"
#include "platform/PlanilhaOds.h"
#include "support/ArquivosTeste.h"
#include "support/DecimaisScope.h"
#include "support/Soffice.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace koru;
using namespace koru::teste;

namespace {

const QString ParaTexto = QStringLiteral("csv:Text - txt - csv (StarCalc):9,34,76");

// The rows of a converted file, each split at its tabs.
QList<QStringList> linhas(const QString& arquivo)
{
    QList<QStringList> r;
    for (const QString& l : QString::fromUtf8(leArquivo(arquivo)).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        r << l.split(QLatin1Char('\t'));
    return r;
}

} // namespace

// "_x0041_" stays "_x0041_" (not "A", not an escape written twice), a NUL no longer cuts its
// cell in the ".xlsx" (the ".ods" drops it, as XML cannot hold it), and half a surrogate pair
// leaves the ".ods" readable.
TEST(PlanilhasLibreOffice, TextosComoEscritos)
{
    if (programaSoffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    const QChar nul(u'\0');
    PastaTrabalho p;
    p.texto(1, 1, QStringLiteral("_x0041_"));
    p.texto(2, 1, QStringLiteral("_x005F_x0041_"));
    p.texto(3, 1, QStringLiteral("ab") + nul + QStringLiteral("cd"));
    p.texto(4, 1, QStringLiteral("Mancal") + QChar(0xD83D) + QStringLiteral(" LA"));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("t.xlsx")), ods = dir.filePath(QStringLiteral("o.ods"));
    QString erro;
    ASSERT_TRUE(salvaXlsx(p, xlsx, false, &erro)) << erro.toStdString();
    ASSERT_TRUE(salvaOds(p, ods, false, &erro)) << erro.toStdString();

    QString saida;
    const QStringList convertidos = converteComSoffice({xlsx, ods}, ParaTexto, dir.filePath(QStringLiteral("csv")), {}, &saida);
    ASSERT_EQ(convertidos.size(), 2);
    ASSERT_FALSE(convertidos[0].isEmpty() || convertidos[1].isEmpty()) << saida.toStdString();
    const QList<QStringList> deXlsx = linhas(convertidos[0]), deOds = linhas(convertidos[1]);
    ASSERT_GE(deXlsx.size(), 3);
    EXPECT_EQ(deXlsx[0], QStringList{"_x0041_"});
    EXPECT_EQ(deXlsx[1], QStringList{"_x005F_x0041_"});
    EXPECT_EQ(deXlsx[2], QStringList{QStringLiteral("ab") + nul + QStringLiteral("cd")});
    EXPECT_EQ(deOds, (QList<QStringList>{{"_x0041_"}, {"_x005F_x0041_"}, {"abcd"}, {"Mancal LA"}}));
}

// The ODS tables read with their own separator: a channel name holding ";" or a quote keeps
// every line's column count.
TEST(PlanilhasLibreOffice, TabelasOdsComNomesQueTemSeparador)
{
    if (programaSoffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    FormatSettingsScope formato(QLatin1Char(','));
    DecimaisScope decimais(2);
    std::vector<float> x(2048);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] = float(std::cos(2 * std::numbers::pi * double(i) / 512));
    const std::vector<int> pulsos{0, 512, 1024, 1536};
    TTabelasODS t;
    t.Adiciona(QStringLiteral("Mancal; LA"), x, 2.0f, pulsos);
    t.Adiciona(QStringLiteral("Bomba \"B\""), x, 2.0f, pulsos);
    t.Adiciona(QStringLiteral("Motor"), x, 2.0f, pulsos);
    QTemporaryDir dir;
    const QString saidaOds = dir.filePath(QStringLiteral("Planta"));
    QString erro;
    ASSERT_TRUE(GravaTabelasODS(saidaOds, t, &erro)) << erro.toStdString();

    QString saida;
    // Semicolons, double quotes, Windows-1252.
    const QStringList convertidos = converteComSoffice({saidaOds + "_ODS_T.csv", saidaOds + "_ODS_V.csv"}, ParaTexto,
                                                       dir.filePath(QStringLiteral("csv")),
                                                       QStringLiteral("Text - txt - csv (StarCalc):59,34,1"), &saida);
    ASSERT_EQ(convertidos.size(), 2);
    ASSERT_FALSE(convertidos[0].isEmpty() || convertidos[1].isEmpty()) << saida.toStdString();
    const QList<QStringList> tempo = linhas(convertidos[0]), vetores = linhas(convertidos[1]);
    ASSERT_EQ(tempo.size(), 1 + 1537);
    EXPECT_EQ(tempo[0], (QStringList{"K0", "ms", "Mancal; LA", "\"Bomba \"\"B\"\"\"", "Motor"}));
    for (const QStringList& l : tempo)
        ASSERT_EQ(l.size(), 5) << l.join('|').toStdString();
    ASSERT_EQ(vetores.size(), 3);
    EXPECT_EQ(vetores[0], (QStringList{"Mancal; LA", "0,71", "0,00"}));
    EXPECT_EQ(vetores[1], (QStringList{"\"Bomba \"\"B\"\"\"", "0,71", "0,00"}));
}
