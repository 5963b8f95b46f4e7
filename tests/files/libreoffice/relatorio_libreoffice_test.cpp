// The report's spreadsheet files as LibreOffice reads them: each converted to CSV by soffice
// (the tests carry the label "libreoffice" and skip themselves where it is not installed).
#include "files/RelatorioTeste.h"

#include "platform/PastaTrabalho.h"
#include "support/Soffice.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

struct RelatorioLibreOffice : ::testing::Test, PlantaRelatorio {};

TEST_F(RelatorioLibreOffice, PlanilhasConvertidasParaCsv)
{
    if (programaSoffice().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir saida;
    definePastaPlanilhas(saida.path());
    // Replaces the step that would open the finished file: it reports success and starts nothing.
    const auto abre = [](const QString&) { return true; };
    // Both formats go through the same steps and must give the same texts. The file is complete
    // only after conclui(), so the conversion comes after it.
    for (auto& destino : {criaDestinoXlsx(abre), criaDestinoOds(abre)}) {
        ConstrutorRelatorio r(arvore.base, opcoes(2), *destino);
        ASSERT_TRUE(r.iniciaExecucao());
        r.PreencheItem(arvore.base);
        ASSERT_TRUE(destino->conclui(nullptr));
        const QString csv = saida.path() + QStringLiteral("/csv");
        QString dito;
        // The numbers 44 and 34 are the character codes of the comma and the double quote. If
        // nothing was converted, value(0) gives an empty name, which the next check catches.
        const QString convertido =
            converteComSoffice({destino->caminho()}, "csv:Text - txt - csv (StarCalc):44,34,76", csv, {}, &dito).value(0);
        ASSERT_FALSE(convertido.isEmpty()) << dito.toStdString();
        const QByteArray texto = leArquivo(convertido);
        SCOPED_TRACE(texto.toStdString());
        EXPECT_TRUE(texto.contains("10/03/2024 a 12/03/2024"));
        EXPECT_TRUE(texto.contains("Ponto,Valor,Unidade,Alarme 1,Alarme 2,Freq. Princ. (Hz),Amplitude (%RMS)"));
        // Values with a decimal comma come quoted because the comma also separates the fields; the
        // missing second alarm leaves an empty field.
        EXPECT_TRUE(texto.contains("P2,\"25,00\",m/s2,\"20,00(Pico)\",,\"59,50\",80%"));
        // Cleared so that the second format cannot pass on the first one's converted file.
        QDir(csv).removeRecursively();
    }
    definePastaPlanilhas(QString());
}

} // namespace
