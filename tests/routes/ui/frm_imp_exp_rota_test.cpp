/*
 * Checks the route import and export window against a fake collector, and the PIN dialog by
 * itself. The fixture ties the window's collector to the fake link and to a data folder of its
 * own; a test then puts files in place, calls the collector or clicks a button, and reads the
 * outcome from the widgets. Transfers finish later, while events run, so the tests wait with ate()
 * on a condition instead of checking at once. Lookups, clock, users and the PIN dialog are
 * function or pointer members that a test replaces before the step that uses them.
 */
#include "routes/ui/DlgSenhasInspetores.h"
#include "routes/ui/FrmImpExpRota.h"
#include "routes/ui/PaginaTablet.h"
#include "routes/ui/PaginaZR310.h"

#include "routes/ColetorHidTeste.h"
#include "routes/EstruturaColetor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>

using namespace koru;
using namespace koru::teste;

namespace {

// The window over the fake route collector: its "Coletor" page drives the transfers.
class JanelaColetor : public ColetorHid {
protected:
    JanelaColetor()
    {
        // The link needs the window's collector and the window needs the link, so this half of the
        // pair can be joined only here, once both exist.
        link.setTransferencia(&janela.coletor());
        janela.coletor().base = dados.base();
        janela.coletor().esperaDriveMs = 30;
        // With no volume listed there is no collector drive to find, so an export goes over the
        // link. The inspector test puts a volume here instead.
        janela.coletor().volumes = [] { return QList<VolumeColetor>{}; };
        // A fixed clock keeps anything stamped with the time the same on each run.
        janela.coletor().agora = [] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)); };
    }
    // The base fixture is constructed first and destroyed last, so the link it holds outlives the
    // window that refers to it.
    TFrmImpExpRota janela{link};
};

} // namespace

// The "Tablet" and "ZR310" pages stand before the collector page and take the routes folder.
TEST_F(JanelaColetor, ExchangePagesStandBesideTheCollectorPage)
{
    EXPECT_EQ(janela.PageControl->widget(0), janela.PaginaTablet);
    EXPECT_TRUE(janela.PageControl->widget(1)->isAncestorOf(janela.PaginaZR310));
    janela.setPastaRotas(dados.caminho("Rotas"));
    const QString esperado = dados.caminho("Rotas") + "/*.ROTA8";
    EXPECT_EQ(janela.PaginaZR310->FileNameEditRotaExporta310->text(), esperado);
    EXPECT_EQ(janela.PaginaTablet->FileNameEditRotaExportaOrigem->text(), esperado);
}

TEST_F(JanelaColetor, CollectorPageShowsTheRoutesAndTheTransfer)
{
    // Index 2, as two exchange pages come first.
    EXPECT_EQ(janela.PageControl->currentIndex(), 2);
    EXPECT_EQ(janela.PageControl->count(), 3);
    EXPECT_FALSE(janela.BtnImportaRota31x->isEnabled());
    // The window has not been shown, so isVisible() would be false for each widget. isVisibleTo()
    // tells whether this one would appear with the window.
    EXPECT_FALSE(janela.btn_exporta_inspetor->isVisibleTo(&janela));
    EXPECT_FALSE(janela.MemoLog->isVisibleTo(&janela));
    // Number 0 is left free on purpose: the export further down must take it, ahead of the gap
    // between 2 and 12.
    for (int n : {1, 2, 12}) {
        rotaGuardada(n, "ROTA " + QByteArray::number(n));
        MontaEstruturaColetor(BaseColetor::pontos(), dados.base(), guardado(QString::number(n)));
    }
    // This only starts the listing; the combo and the import button change when the answers
    // arrive.
    janela.coletor().Lista_Rota();
    ASSERT_TRUE(ate([&] { return janela.CmbListaRotas->count() == 3 && janela.BtnImportaRota31x->isEnabled(); }));
    EXPECT_EQ(janela.CmbListaRotas->currentText(), "1-ROTA 1");
    EXPECT_EQ(janela.StatusPaneDir->text(), "Pronto");

    // The export through the page's edit and button; the list comes back with the new route.
    const QString rota = dados.caminho("Rotas/NOVA.ROTA8");
    Json raiz = Json::array();
    for (const TPontoRota& p : BaseColetor::pontos())
        raiz.push_back(Json{{"Arquivo", p.Arquivo.toStdString()}});
    ASSERT_TRUE(escreveArquivo(rota, escreveJson(raiz)));
    janela.FileNameEditRotaExporta311->setText(rota);
    bool animacaoVista = false;
    QStringList estadosAoEnviar;
    // Sampled at each change, because the animation is hidden again and the state text may have
    // moved on by the time the list is back.
    QObject::connect(&janela.coletor(), &ColetorRotas::mudou, [&] {
        animacaoVista = animacaoVista || janela.AnimateImportaExporta->isVisibleTo(&janela);
        if (janela.coletor().partes > 0 && !estadosAoEnviar.contains(janela.StatusPaneExpRotaStatus->text()))
            estadosAoEnviar << janela.StatusPaneExpRotaStatus->text();
        if (janela.coletor().partes == 10 && !qEnvironmentVariable("KORU_SCREENSHOT").isEmpty()) {
            janela.show();
            janela.grab().save(qEnvironmentVariable("KORU_SCREENSHOT") + "_coletor_exportando.png");
        }
    });
    QTest::mouseClick(janela.BtnExportaRota311, Qt::LeftButton);
    ASSERT_TRUE(ate([&] { return janela.CmbListaRotas->count() == 4; }, 5000));
    EXPECT_TRUE(animacaoVista);
    // While the files go out the state pane says so (the drive search before them cleared it).
    EXPECT_EQ(estadosAoEnviar.value(0), "Exportando...");
    EXPECT_FALSE(janela.AnimateImportaExporta->isVisibleTo(&janela));
    EXPECT_EQ(janela.CmbListaRotas->itemText(0), "0-NOVA");  // the lowest free number
    EXPECT_TRUE(mensagens.avisos.isEmpty());

    // The log over HID fills the memo and shows it.
    EXPECT_TRUE(escreveArquivo(guardado("DIRLOG/LOG.TXT"), "linha 1\r\nlinha 2\r\n"));
    QTest::mouseClick(janela.btn_Get_Log, Qt::LeftButton);
    ASSERT_TRUE(ate([&] { return janela.MemoLog->isVisibleTo(&janela); }));
    // The two line ends in the file are CR LF; the memo gives LF, and the last one adds no empty
    // line.
    EXPECT_EQ(janela.MemoLog->toPlainText(), "linha 1\nlinha 2");

    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (!destino.isEmpty()) {
        janela.show();
        QTest::qWait(200);
        janela.grab().save(destino + "_coletor.png");
    }
    // A close only hides it.
    janela.show();
    janela.close();
    EXPECT_FALSE(janela.isVisible());
}

// The PINs are typed unseen, digits only, one field per user.
TEST(DlgSenhasInspetores, OneHiddenDigitFieldPerUser)
{
    TDlgSenhasInspetores d({"Ana", "Bia"});
    ASSERT_EQ(d.GridSenhas->rowCount(), 2);
    EXPECT_EQ(d.GridSenhas->item(1, 0)->text(), "Bia");
    auto* campo = qobject_cast<QLineEdit*>(d.GridSenhas->cellWidget(0, 1));
    ASSERT_TRUE(campo);
    EXPECT_EQ(campo->echoMode(), QLineEdit::Password);
    // The letter is refused without ending the input, and the field stops at four digits: "12a345"
    // gives 1234, without the 5.
    QTest::keyClicks(campo, "12a345");
    // An untouched field still yields an empty entry, so answers stay in step with the names.
    EXPECT_EQ(d.senhas(), (QStringList{"1234", ""}));
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (!destino.isEmpty()) {
        d.show();
        QTest::qWait(200);
        d.grab().save(destino + "_senhas_inspetores.png");
    }
}

// "Exporta Lista Inspetores" stays hidden; its handler asks an administrator for the PINs and
// writes the list onto the collector drive.
TEST_F(JanelaColetor, InspectorListAsksTheAdministratorForThePins)
{
    UsuariosTeste usuarios;
    usuarios.linhas = {{"Ana", "35"}, {"Bia", "36"}};
    usuarios.administrador = false;
    janela.coletor().usuarios = &usuarios;
    // The storage folder stands in for the drive, so what the handler exports can be read back
    // through guardado().
    janela.coletor().volumes = [this] { return QList<VolumeColetor>{{armazenamento.path(), QStringLiteral("ZR313")}}; };
    ASSERT_TRUE(janela.coletor().Lista_Rotas_ZR31x());
    QStringList pedidos;
    // Without a value the dialog counts as cancelled, which differs from a list holding empty
    // PINs.
    std::optional<QStringList> resposta;
    janela.dialogoSenhas = [&](const QStringList& nomes) {
        pedidos << nomes;
        return resposta;
    };
    janela.btn_exporta_inspetorClick();
    // The refusal comes before the dialog, so a user who is no administrator is never asked.
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(mensagens.avisos, QStringList{"Somente o administrador exporta a lista de inspetores"});

    usuarios.administrador = true;
    mensagens.avisos.clear();
    janela.btn_exporta_inspetorClick();  // cancelled
    EXPECT_EQ(pedidos, (QStringList{"Ana", "Bia"}));
    EXPECT_TRUE(mensagens.avisos.isEmpty());
    EXPECT_FALSE(QFile::exists(guardado("Senhas.txt")));

    // An empty PIN leaves Ana out of both files, so line one is Bia's in each. Her 36 is written
    // as 10, not as typed.
    resposta = QStringList{"", "36"};
    janela.btn_exporta_inspetorClick();
    EXPECT_EQ(mensagens.avisos, QStringList{"Arquivo Criado"});
    EXPECT_EQ(leArquivo(guardado("Inspec.txt")), crlf({"Bia"}));
    EXPECT_EQ(leArquivo(guardado("Senhas.txt")), crlf({"10"}));
}
