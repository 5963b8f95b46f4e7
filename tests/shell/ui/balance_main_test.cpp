// The balancing window inside the real main window: made hidden at start, toggled by its tool
// button, hidden by its close box with the button released, its settings written at the end;
// its read cycle on the virtual machine, the read buttons locked meanwhile; the balancing jobs
// of a route collector computed in it.
#include "ShellTeste.h"
#include "support/Aguarda.h"
#include "support/ArquivosTeste.h"
#include "support/FakeCollectorTransportes.h"
#include "support/MenuTeste.h"

#include "balancing/ui/FrmBalance.h"
#include "balancing/ui/Vectormeter.h"
#include "device/MonitorUsb.h"
#include "routes/ColetorRotas.h"
#include "routes/ui/FrmImpExpRota.h"
#include "channel/ui/FrmSimula.h"
#include "core/Geral.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"
#include "shell/PortaoExterno.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include <QScreen>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Whether the outside-request gate was open when a window was shown.
class PortaoAoMostrar : public QObject {
public:
    PortaoAoMostrar(QWidget* janela, PortaoExterno* portao) : QObject(janela), m_portao(portao)
    {
        janela->installEventFilter(this);
    }
    std::optional<bool> aberto;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            aberto = m_portao->Aberto();
        return false;
    }

private:
    PortaoExterno* m_portao;
};

} // namespace

TEST(FormMainBalance, ToggledClosedAndItsSettingsKept)
{
    AmbienteUsuario amb;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    auto* b = qobject_cast<TfrmBalance*>(m->Ferramentas[QStringLiteral("TfrmBalance")].janela());
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->isVisible());
    m->BtnBalance->setChecked(true);
    EXPECT_TRUE(b->isVisible());
    // A new user's window is placed over the main window when first shown (the settings' default
    // corner lay over the main menu), and that place is kept.
    EXPECT_NE(b->pos(), QPoint(10, 10));
    EXPECT_GE(b->geometry().top(), b->screen()->availableGeometry().top());
    const QPoint lugar = b->pos();
    b->close();
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(m->BtnBalance->isChecked());
    b->SpinEditCirculos->setValue(7);
    m->FechaSemPerguntas();
    const IniFile ini(amb.ini());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Balanceamento"), QStringLiteral("Circulos")), QStringLiteral("7"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Balanceamento"), QStringLiteral("Left"), -1), lugar.x());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Balanceamento"), QStringLiteral("Top"), -1), lugar.y());
    // The charts' button face stays stored as it was.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Balanceamento"), QStringLiteral("CorFundo")), QStringLiteral("-16777201"));
}

// "Relatório" > "Novo Relatório" and "Novo Modelo" open their windows once the menu has closed,
// back in the loop it was opened from, where outside requests may run again.
TEST(FormMainBalance, MenuRelatorioAbreSuasJanelasDepoisDeFechado)
{
    AmbienteUsuario amb;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    m->Portao->NivelMaximo = 1;  // as the program
    auto* b = qobject_cast<TfrmBalance*>(m->Ferramentas[QStringLiteral("TfrmBalance")].janela());
    ASSERT_TRUE(b);
    m->BtnBalance->setChecked(true);
    struct Caso {
        QAction* item;
        const char* janela;
    };
    for (const Caso c : {Caso{b->NovoRelatorio, "TFrmRelatorioBal"}, Caso{b->NovoModelo, "TfrmReportWizard"}}) {
        SCOPED_TRACE(c.janela);
        QWidget* w = m->Ferramentas[QString::fromLatin1(c.janela)].janela();
        ASSERT_TRUE(w);
        ASSERT_FALSE(w->isVisible());
        auto* portao = new PortaoAoMostrar(w, m->Portao);
        noLacoPrincipal([&] {
            ASSERT_TRUE(clicaMenu(b->tlbtnRelatorio, [&](QMenu* menu) { clicaNoMenu(menu, c.item); }));
            EXPECT_TRUE(ate([&] { return w->isVisible(); }));
        });
        EXPECT_EQ(portao->aberto, std::optional<bool>(true)) << "shown inside the menu's own loop";
        delete portao;
        w->hide();
    }
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('|').toStdString();
    m->FechaSemPerguntas();
}

// A reading of both planes on the page without mass, from the virtual machine (the link of a
// fresh installation). A picture is taken during the read when KORU_SCREENSHOT is set.
TEST(FormMainBalance, ReadsBothPlanesFromTheVirtualMachine)
{
    AmbienteUsuario amb;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    ASSERT_EQ(m->Link->conexao, Conexao::MaquinaVirtual);
    ASSERT_TRUE(m->FrmSimula);
    auto* b = qobject_cast<TfrmBalance*>(m->Ferramentas[QStringLiteral("TfrmBalance")].janela());
    ASSERT_TRUE(b);
    m->BtnBalance->setChecked(true);
    b->PageCalibra->setCurrentWidget(b->TabBalSM);
    b->cmbxMedia->setCurrentIndex(1);  // two averages
    ASSERT_TRUE(b->BtnLerBalance->isEnabled());

    struct Passo : SimulaHost {
        std::function<void()> f;
        void passoAquisicao() override { f(); }
    } host;
    bool visto = false, foto = false;
    host.f = [&] {
        // In the second average, the first one's vectors are on the page.
        const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
        if (!foto && !destino.isEmpty() && b->Ciclo().ContaMedia == 2) {
            foto = true;
            EXPECT_TRUE(b->grab().save(destino + QStringLiteral("_balanceamento_leitura.png")));
        }
        if (visto)
            return;
        visto = true;
        // Locked while the cycle reads: its own button, the main window's acquisition.
        EXPECT_FALSE(b->BtnLerBalance->isEnabled());
        EXPECT_TRUE(b->BtnLerBalance->isChecked());
        EXPECT_FALSE(m->BtnLerTodosCanais->isEnabled());
        // A second start is refused.
        b->BtnLerBalanceClick();
    };
    m->FrmSimula->Simula.setHost(&host);
    b->BtnLerBalanceClick();
    m->FrmSimula->Simula.setHost(nullptr);
    EXPECT_TRUE(visto);
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('|').toStdString();
    EXPECT_EQ(b->Ciclo().ContaMedia, 3);
    // The reference speed and both planes' vectors come from the reading.
    EXPECT_NEAR(b->Modelo().RPMReferencia, m->FrmSimula->Simula.RPM, 1.0);
    // The speed read on one line of the tool bar, whole.
    EXPECT_EQ(b->LabelRPM->text(), FormataValor(b->Ciclo().Rotacao) + QStringLiteral(" RPM"));
    EXPECT_GE(b->LabelRPM->width(), b->LabelRPM->sizeHint().width());
    for (int p : {1, 2}) {
        EXPECT_GT(TBalanceamento::Valor(b->NumIOVetor(p, Corrida::SM, true)->text()), 0.0f) << p;
        EXPECT_EQ(b->NumIOVetor(p, Corrida::SM, true)->text(), FormataValor(b->Ciclo().VetorBalance[size_t(p - 1)].Media.Amp));
    }
    EXPECT_EQ(b->LabelMedia->text(), tr_("Media") + QStringLiteral(" 2/2"));
    EXPECT_FALSE(b->BtnLerBalance->isChecked());
    EXPECT_TRUE(b->BtnLerBalance->isEnabled());
    EXPECT_TRUE(m->BtnLerTodosCanais->isEnabled() || m->Canais.FCanal.empty());

    // A page change stops a read: the first average is not finished.
    host.f = [&] { b->PageCalibra->setCurrentWidget(b->TabISO); };
    m->FrmSimula->Simula.setHost(&host);
    b->cmbxMedia->setCurrentIndex(5);  // fifty averages
    b->BtnLerBalanceClick();
    m->FrmSimula->Simula.setHost(nullptr);
    EXPECT_EQ(b->Ciclo().ContaMedia, 1);
    EXPECT_FALSE(b->BtnLerBalance->isChecked());
    EXPECT_FALSE(b->BtnLerBalance->isEnabled());
    EXPECT_FALSE(b->Ciclo().Rodando());
    m->FechaSemPerguntas();
}

// On a page that holds the speed near the reference (the vector displays, the trial masses), a
// read without a reference speed is refused with the reason instead of waiting for ever; the
// page without mass sets the reference, and then the vector page reads.
TEST(FormMainBalance, AReadWithoutAReferenceSpeedIsRefused)
{
    AmbienteUsuario amb;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    auto* b = qobject_cast<TfrmBalance*>(m->Ferramentas[QStringLiteral("TfrmBalance")].janela());
    ASSERT_TRUE(b);
    m->BtnBalance->setChecked(true);
    b->cmbxMedia->setCurrentIndex(0);
    ASSERT_EQ(b->Modelo().RPMReferencia, 0.0f);
    // A read that waits on the speed is stopped after a while: the test ends either way.
    const auto leComParada = [&] {
        QTimer parada;
        parada.setSingleShot(true);
        QObject::connect(&parada, &QTimer::timeout, b, [b] { b->BtnStopClick(); });
        parada.start(3000);
        b->BtnLerBalance->click();
    };
    for (QWidget* pagina : {b->TabVectometros, b->TabBalM1, b->TabBalM2}) {
        msg.clear();
        b->PageCalibra->setCurrentWidget(pagina);
        ASSERT_TRUE(b->BtnLerBalance->isEnabled());
        leComParada();
        EXPECT_EQ(msg.texts(ScriptedMessages::Kind::Warning),
                  QStringList{tr_("Sem rotação de referência: faça a leitura Sem Massa ou abra uma calibração")})
            << pagina->objectName().toStdString();
        EXPECT_NE(b->StatusMensagem->text(), tr_("Rotação acima da Referência"));
        EXPECT_FALSE(b->BtnLerBalance->isChecked());
        EXPECT_TRUE(b->BtnLerBalance->isEnabled());
        EXPECT_FALSE(b->Ciclo().Rodando());
    }
    msg.clear();
    b->PageCalibra->setCurrentWidget(b->TabBalSM);
    leComParada();
    EXPECT_GT(b->Modelo().RPMReferencia, 0.0f);
    b->PageCalibra->setCurrentWidget(b->TabVectometros);
    leComParada();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('|').toStdString();
    EXPECT_FALSE(b->Vetometro(1)->EditAmplitude->text().isEmpty());
    EXPECT_EQ(b->Ciclo().ContaMedia, 2);
    m->FechaSemPerguntas();
}

// The balancing jobs of a route collector on the USB link reach the balancing window: each is
// opened, computed and saved there without a box, and the window ends on the last job. A job
// that cannot be computed is named in the transfer window's memo and the next one follows.
TEST(FormMainBalance, CollectorJobsAreComputedInTheWindow)
{
    AmbienteUsuario amb;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    m->Link->setTempos(TemposCurtos());
    auto hid = std::make_unique<FakeHidTransport>();
    FakeHidTransport& fake = *hid;
    m->Link->setTransporteHid(std::move(hid));
    QTemporaryDir armazenamento;
    fake.coletor.opcoes.pastaRotas = armazenamento.path();
    const QByteArray trabalho = "[Dados]\r\nData=07/03/2024\r\nUmPlano=1\r\nPesoRotor=100\r\nClasseISOG=6.3\r\n"
                                "RPM_Rotor=1500\r\nRPM_Bal=1500\r\nMassa_Teste=10\r\nDivP1=8\r\nPlano1SM Amp=10\r\n"
                                "Plano1SM Fase=0\r\nPlano1M1 Amp=20\r\nPlano1M1 Fase=0\r\nPlano1Ref Amp=2\r\n"
                                "Plano1Ref Fase=30\r\nMassa_Qualidade=12.5\r\n";
    const QString dirBal = QDir(armazenamento.path()).filePath(QStringLiteral("DIRBAL/"));
    ASSERT_TRUE(escreveArquivo(dirBal + "A.TXT", trabalho + "Nome=Ventilador\r\nRaio_Rotor=100\r\n"));
    ASSERT_TRUE(escreveArquivo(dirBal + "B.TXT", trabalho + "Nome=Sem Raio\r\n"));
    ASSERT_TRUE(escreveArquivo(dirBal + "C.TXT", trabalho + "Nome=Exaustor\r\nRaio_Rotor=50\r\n"));

    auto* janela = m->findChild<TFrmImpExpRota*>();
    ASSERT_TRUE(janela);
    ColetorRotas& c = janela->coletor();
    c.esperaDriveMs = 50;
    EventoUdev e;
    e.acao = QStringLiteral("add");
    e.subsistema = QStringLiteral("hidraw");
    e.no = QStringLiteral("/dev/hidraw3");
    e.syspath = QStringLiteral("/sys/devices/teste/hidraw3");
    e.propriedades = {{QStringLiteral("DEVNAME"), e.no}};
    m->UsbDevice->WMDeviceChange(e);
    // The collector's routes asked for and listed.
    ASSERT_TRUE(teste::ate([&] { return fake.coletor.comandos.contains(QStringLiteral("GET_ROTAS")) && c.botoesHabilitados && !c.emTransferencia(); }));

    auto* b = qobject_cast<TfrmBalance*>(m->Ferramentas[QStringLiteral("TfrmBalance")].janela());
    ASSERT_TRUE(b);
    janela->btn_Dados_Balance->click();
    ASSERT_TRUE(teste::ate([&] { return b->StatusArquivo->text() == QStringLiteral("Exaustor") && c.botoesHabilitados; }));
    EXPECT_EQ(fake.coletor.comandos.filter(QStringLiteral("GET_BAL")).size(), 1);
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join('|').toStdString();
    EXPECT_EQ(b->Modelo().Job.Massas[0].Raio, QStringLiteral("50"));
    EXPECT_TRUE(b->Modelo().Calculado());
    const auto numero = [](const QString& arq, const char* secao, const char* chave) {
        return IniFile(arq).ReadString(QString::fromLatin1(secao), QString::fromLatin1(chave)).replace(',', '.').toDouble();
    };
    for (const char* nome : {"Ventilador", "Exaustor"}) {
        const QString cal = QDir(c.pastaBalanceamento).filePath(QString::fromLatin1(nome) + ".CalBal");
        const QString res = QDir(c.pastaDadosBal).filePath(QString::fromLatin1(nome) + ".BalDados");
        EXPECT_TRUE(QFile::exists(cal)) << nome;
        EXPECT_DOUBLE_EQ(numero(res, "Gramas", "Inicial1"), 10.0) << nome;
        EXPECT_DOUBLE_EQ(numero(res, "Gramas", "Final1"), 2.0) << nome;
        EXPECT_DOUBLE_EQ(numero(res, "Fase", "Inicial1"), 180.0) << nome;
        EXPECT_DOUBLE_EQ(numero(res, "Fase", "Final1"), 210.0) << nome;
    }
    EXPECT_TRUE(QFile::exists(QDir(c.pastaBalanceamento).filePath("Sem Raio.CalBal")));
    EXPECT_FALSE(QFile::exists(QDir(c.pastaDadosBal).filePath("Sem Raio.BalDados")));
    EXPECT_TRUE(janela->MemoLog->isVisibleTo(janela));
    EXPECT_TRUE(janela->MemoLog->toPlainText().startsWith(QStringLiteral("Sem Raio: ")))
        << janela->MemoLog->toPlainText().toStdString();
    m->FechaSemPerguntas();
}
