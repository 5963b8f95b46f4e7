// The report's spreadsheet files as LibreOffice reads them: each converted to CSV by soffice,
// where it is installed (the test command never installs it; the tests carry the label
// "libreoffice" and skip themselves without it).
#include "files/RelatorioTeste.h"

#include "platform/PastaTrabalho.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

struct RelatorioLibreOffice : ::testing::Test, PlantaRelatorio {};

TEST_F(RelatorioLibreOffice, PlanilhasConvertidasParaCsv)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir saida;
    definePastaPlanilhas(saida.path());
    const auto abre = [](const QString&) { return true; };
    for (auto& destino : {criaDestinoXlsx(abre), criaDestinoOds(abre)}) {
        ConstrutorRelatorio r(arvore.base, opcoes(2), *destino);
        ASSERT_TRUE(r.iniciaExecucao());
        r.PreencheItem(arvore.base);
        ASSERT_TRUE(destino->conclui(nullptr));
        const QString csv = saida.path() + QStringLiteral("/csv");
        QProcess p;
        p.start(soffice, {"--headless", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", csv,
                          destino->caminho()});
        ASSERT_TRUE(p.waitForFinished(120000));
        const QByteArray texto = leArquivo(csv + '/' + QFileInfo(destino->caminho()).completeBaseName() + ".csv");
        SCOPED_TRACE(texto.toStdString());
        EXPECT_TRUE(texto.contains("10/03/2024 a 12/03/2024"));
        EXPECT_TRUE(texto.contains("Ponto,Valor,Unidade,Alarme 1,Alarme 2,Freq. Princ. (Hz),Amplitude (%RMS)"));
        EXPECT_TRUE(texto.contains("P2,\"25,00\",m/s2,\"20,00(Pico)\",,\"59,50\",80%"));
        QDir(csv).removeRecursively();
    }
    definePastaPlanilhas(QString());
}

} // namespace
