/*
 * Drives the two route transfer pages as a user would: it fills their edits, checks which buttons
 * become enabled, clicks them and then looks at the files left on disk. Each test lays out a small
 * base folder in a QTemporaryDir and uses a second one as the device side, so an export is a real
 * file operation. ScriptedMessages stands in for the dialogs: it supplies the answer to a question
 * and records the texts. The steps of a test build on each other, since the later checks use the
 * files and edit texts left by the earlier ones.
 */
#include "platform/IniFile.h"
#include "routes/EspelhoRemoto.h"
#include "routes/ui/PaginaTablet.h"
#include "routes/ui/PaginaZR310.h"
#include "support/ArquivosTeste.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace koru {
namespace {

using teste::escreveArquivo;

const QByteArray kConfig = R"({"Canais": [{"Nome": "LA", "Abas": [{"Norma": 2, "FreqMax": 5, "NroPontos": 2}]}]})";
// Inside the raw string the doubled backslash is a JSON escape, so the parsed path is
// Planta\Bomba\Bomba. The tests create their files with forward slashes, as in
// Planta/Bomba/Bomba.CFG9.
const QByteArray kRota = R"([{"Arquivo": "Planta\\Bomba\\Bomba", "Lido": false, "Alarme": 0, "Index": 1, "Valor": ""}])";

TEST(PaginaZR310, EnablingRulesExportAndClearing)
{
    ScriptedMessages msg;
    QTemporaryDir dados, coletor;
    const QString rota = dados.filePath(QStringLiteral("Rotas/R1.ROTA8"));
    ASSERT_TRUE(escreveArquivo(rota, kRota));
    ASSERT_TRUE(escreveArquivo(dados.filePath(QStringLiteral("Planta/Bomba/Bomba.CFG9")), kConfig));
    TPaginaZR310 p;
    p.setBase(dados.path());
    int relogio = 0;
    p.enviaRelogio = [&] { ++relogio; };
    EXPECT_FALSE(p.BtnExportaRota310->isEnabled());
    EXPECT_FALSE(p.BtnImportaRota310->isEnabled());
    // The route alone is not enough: export stays disabled until the collector folder is filled in
    // too.
    p.FileNameEditRotaExporta310->setText(rota);
    EXPECT_FALSE(p.BtnExportaRota310->isEnabled());
    p.DirectoryEditColetor->setText(coletor.path());
    EXPECT_TRUE(p.BtnExportaRota310->isEnabled());
    EXPECT_EQ(p.EditDirImportaZR310->text(), coletor.path() + QLatin1Char('/'));
    EXPECT_TRUE(p.BtnImportaRota310->isEnabled());
    EXPECT_TRUE(p.BtnApagaDados->isEnabled());
    // Asking to clear after the import takes away the separate clear button, so the box is
    // unticked again before that button is needed below.
    p.ChkBoxApagaAposImportar->setChecked(true);
    EXPECT_FALSE(p.BtnApagaDados->isEnabled());
    p.ChkBoxApagaAposImportar->setChecked(false);

    p.BtnExportaRota310->click();
    EXPECT_EQ(relogio, 1);
    EXPECT_EQ(p.StatusPaneExpRotaStatus->text(), QStringLiteral("Pronto"));
    const QString ponto = coletor.filePath(QStringLiteral("R1/R1_0.ZRRT1"));
    ASSERT_TRUE(QFileInfo::exists(ponto));
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.last().toStdString();

    // The collector read the point; clearing with No unmarks it and keeps the reading.
    IniFile ini(ponto);
    ini.WriteInteger(QStringLiteral("Geral"), QStringLiteral("Lido"), 1);
    ini.WriteString(QStringLiteral("N_0"), QStringLiteral("D_0"), QStringLiteral("45380.5\t1\t2"));
    ASSERT_TRUE(ini.save());
    p.EditDirImportaZR310->setText(coletor.filePath(QStringLiteral("R1")));
    // The answer must be in place before the click, because the question comes up while the click
    // is being handled.
    msg.answer(Resposta::Nao);
    p.BtnApagaDados->click();
    EXPECT_EQ(msg.last(), QStringLiteral("Apagar os dados Anteriores dessa Rota no Coletor? Essa operação não pode ser desfeita."));
    // Opened anew after the click, since ini was loaded and changed before it. The default of -1
    // tells a missing Lido from one that was reset to 0.
    const IniFile depois(ponto);
    EXPECT_EQ(depois.ReadInteger(QStringLiteral("Geral"), QStringLiteral("Lido"), -1), 0);
    EXPECT_TRUE(depois.ValueExists(QStringLiteral("N_0"), QStringLiteral("D_0")));

    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (!destino.isEmpty()) {
        p.resize(560, 380);
        p.show();
        p.grab().save(destino + QStringLiteral("_zr310.png"));
    }
}

TEST(PaginaTablet, EnablingRulesAndADataExport)
{
    ScriptedMessages msg;
    QTemporaryDir dados, remoto;
    const QString rota = dados.filePath(QStringLiteral("Rotas/R1.ROTA8"));
    ASSERT_TRUE(escreveArquivo(rota, kRota));
    ASSERT_TRUE(escreveArquivo(dados.filePath(QStringLiteral("Planta/Bomba/LA/V 2kHz 8k/240329_120000.KORU8")), "x"));
    TPaginaTablet p;
    p.setBase(dados.path());
    p.FileNameEditExportaDadosOrigem->setText(rota);
    EXPECT_FALSE(p.BtnExportaDadosRota->isEnabled());
    p.DirectoryEditBaseRemoto->setText(remoto.path());
    EXPECT_TRUE(p.BtnExportaDadosRota->isEnabled());
    EXPECT_EQ(p.FileNameEditRotaImportaOrigem->text(), remoto.path() + QLatin1Char('/'));
    EXPECT_FALSE(p.BtnImportaRota->isEnabled());
    EXPECT_FALSE(p.BtnCancelaImpExp->isVisible());

    p.BtnExportaDadosRota->click();
    EXPECT_TRUE(QFileInfo::exists(remoto.filePath(QStringLiteral("Planta/Bomba/LA/V 2kHz 8k/240329_120000.KORU8"))));
    EXPECT_TRUE(QFileInfo::exists(remoto.filePath(QStringLiteral("Rotas/R1.ROTA8"))));
    // The count covers the one data file, although the route file was copied to the remote folder
    // as well.
    EXPECT_EQ(p.StatusPaneImpRotaContaSub->text(), QStringLiteral("Arquivos: 1"));
    EXPECT_FALSE(p.BtnExportaDadosRota->isEnabled());  // until its route edit changes
    p.FileNameEditExportaDadosOrigem->setText(rota);
    // QLineEdit signals a change only when the text differs, so setting the same route again does
    // nothing. Adding a space and removing it makes two real changes.
    p.FileNameEditExportaDadosOrigem->setText(rota + QLatin1Char(' '));
    p.FileNameEditExportaDadosOrigem->setText(rota);
    EXPECT_TRUE(p.BtnExportaDadosRota->isEnabled());
    p.FileNameEditRotaImportaOrigem->setText(remoto.filePath(QStringLiteral("Rotas/R1.ROTA8")));
    EXPECT_TRUE(p.BtnImportaRota->isEnabled());
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.last().toStdString();

    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (!destino.isEmpty()) {
        p.resize(560, 480);
        p.show();
        p.grab().save(destino + QStringLiteral("_tablet.png"));
    }
}

} // namespace
} // namespace koru
