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
        link.setTransferencia(&janela.coletor());
        janela.coletor().base = dados.base();
        janela.coletor().esperaDriveMs = 30;
        janela.coletor().volumes = [] { return QList<VolumeColetor>{}; };
        janela.coletor().agora = [] { return QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3)); };
    }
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
    EXPECT_EQ(janela.PageControl->currentIndex(), 2);
    EXPECT_EQ(janela.PageControl->count(), 3);
    EXPECT_FALSE(janela.BtnImportaRota31x->isEnabled());
    EXPECT_FALSE(janela.btn_exporta_inspetor->isVisibleTo(&janela));
    EXPECT_FALSE(janela.MemoLog->isVisibleTo(&janela));
    for (int n : {1, 2, 12}) {
        rotaGuardada(n, "ROTA " + QByteArray::number(n));
        MontaEstruturaColetor(BaseColetor::pontos(), dados.base(), guardado(QString::number(n)));
    }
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
    QObject::connect(&janela.coletor(), &ColetorRotas::mudou, [&] {
        animacaoVista = animacaoVista || janela.AnimateImportaExporta->isVisibleTo(&janela);
        if (janela.coletor().partes == 10 && !qEnvironmentVariable("KORU_SCREENSHOT").isEmpty()) {
            janela.show();
            janela.grab().save(qEnvironmentVariable("KORU_SCREENSHOT") + "_coletor_exportando.png");
        }
    });
    QTest::mouseClick(janela.BtnExportaRota311, Qt::LeftButton);
    ASSERT_TRUE(ate([&] { return janela.CmbListaRotas->count() == 4; }, 5000));
    EXPECT_TRUE(animacaoVista);
    EXPECT_FALSE(janela.AnimateImportaExporta->isVisibleTo(&janela));
    EXPECT_EQ(janela.CmbListaRotas->itemText(0), "0-NOVA");  // the lowest free number
    EXPECT_TRUE(mensagens.avisos.isEmpty());

    // The log over HID fills the memo and shows it.
    EXPECT_TRUE(escreveArquivo(guardado("DIRLOG/LOG.TXT"), "linha 1\r\nlinha 2\r\n"));
    QTest::mouseClick(janela.btn_Get_Log, Qt::LeftButton);
    ASSERT_TRUE(ate([&] { return janela.MemoLog->isVisibleTo(&janela); }));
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
