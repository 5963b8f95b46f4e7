// The orbit window in the main window, reading the fake collector over loopback TCP: the pair's
// supply and hand-set gains before the two-channel command, the relative phase and amplitude of
// a cosine and a sine, a stop in the wait that keeps the reading, and the read button during a
// channel acquisition.
#include "ShellTeste.h"

#include "balancing/ui/FrmOrbita.h"
#include "device/LinkColetor.h"
#include "frame/IMaquinaVirtual.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"
#include "support/Aguarda.h"
#include "support/DecimaisScope.h"
#include "support/FakeCollectorTransportes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

struct Sessao {
    Usuario u;
    ScriptedMessages msg;
    FormatSettingsScope fs{QLatin1Char(',')};
    DecimaisScope decimais{2};
    std::unique_ptr<TFormMain> m;
    FakeCollectorTcp tcp;

    Sessao()
    {
        m = IniciaKoru({});
        m->resize(1400, 900);
        EXPECT_TRUE(tcp.escuta());
        m->Link->setTempos(TemposCurtos());
        m->Link->conexao = Conexao::Intranet;
        m->IPAddressMain->setText(QStringLiteral("127.0.0.1"));
        m->EditPortaRede->setText(QString::number(tcp.porta()));
        m->Link->IPAddressMain = m->IPAddressMain->text();
        m->Link->EditPortaRede = m->EditPortaRede->text();
        EXPECT_TRUE(m->Link->ConectaRede());
        EXPECT_TRUE(ate([this] { return m->Link->Versao_Hardware == 12; }));
        tcp.coletor.comandos.clear();
    }
    ~Sessao()
    {
        m->FechaSemPerguntas();
        setLanguage(QStringLiteral("pt"));
    }
};

} // namespace

TEST(OrbitaColetor, PairReadingWithHandSetGainsAndAStopThatKeepsIt)
{
    Sessao s;
    TFormMain& m = *s.m;
    m.BtnOrbita->click();
    TFrmOrbita* o = m.FrmOrbita;
    ASSERT_TRUE(o);
    ASSERT_TRUE(o->isVisibleTo(&m));
    EXPECT_TRUE(o->BtnLerOrbita->isEnabled());

    // Inputs 3 and 4: a cosine and a sine of 128 samples a period; input 4 at four times the
    // gain, so equal once scaled.
    s.tcp.coletor.opcoes.cossenos[3] = {400, 0, 128};
    s.tcp.coletor.opcoes.cossenos[4] = {1600, 90, 128};
    o->EditNomeSensor[0]->setText(QStringLiteral("X"));
    o->EditNomeSensor[1]->setText(QStringLiteral("Y"));
    o->RadioGroupCanais[1]->setChecked(true);
    o->CheckBoxGanhoAuto->setChecked(false);
    o->ComboBoxGanho[0]->setCurrentIndex(2);  // "4"
    o->ComboBoxGanho[1]->setCurrentIndex(4);  // "16"
    o->ButtonK0->setChecked(false);
    o->BtnLerOrbita->click();
    EXPECT_TRUE(s.msg.texts().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
    const QStringList esperados{"I31", "I41", "G32", "G44", "O14302"};
    QStringList vistos = s.tcp.coletor.comandos;
    vistos.removeIf([&](const QString& c) { return !esperados.contains(c); });
    EXPECT_EQ(vistos, esperados);
    ASSERT_EQ(o->Leitura().Dim.NP, 8192);
    o->ScrollBarPrincipal->setValue(160);
    EXPECT_EQ(o->PaneFaseRelativa->text(), QStringLiteral("Fase Relativa = 90,00 °"));
    EXPECT_EQ(o->PaneAmpRelativa->text(), QStringLiteral("Amplitude Relativa = 0,00 db"));

    // A stop in the wait: "R" to the collector, the reading shown stays.
    const std::vector<float> antes = o->Leitura().Canal[0].Sinal;
    const float maxP = o->Leitura().MaxP;
    s.tcp.coletor.comandos.clear();
    s.tcp.coletor.opcoes.mudoAposEco = true;
    QTimer::singleShot(150, o, [o] { o->BtnStop->click(); });
    o->BtnLerOrbita->click();
    EXPECT_TRUE(s.tcp.coletor.comandos.contains(QStringLiteral("R")));
    EXPECT_EQ(o->Leitura().Canal[0].Sinal, antes);
    EXPECT_EQ(o->Leitura().MaxP, maxP);
    EXPECT_EQ(o->PaneFaseRelativa->text(), QStringLiteral("Fase Relativa = 90,00 °"));
    EXPECT_TRUE(s.msg.texts().isEmpty());
    EXPECT_TRUE(o->BtnLerOrbita->isEnabled());

    // The channel windows' acquisition locks the orbit's read button while it runs; the orbit's
    // stop and close leave that acquisition alone.
    m.Aquisicao->Leitura_Habilitada(false);
    EXPECT_FALSE(o->BtnLerOrbita->isEnabled());
    m.Link->Stop = false;
    o->BtnStop->click();
    EXPECT_FALSE(m.Link->Stop);
    EXPECT_FALSE(m.BtnLerTodosCanais->isEnabled());
    m.Aquisicao->Leitura_Habilitada(true);
    EXPECT_TRUE(o->BtnLerOrbita->isEnabled());

    // Closed, it is hidden and its button released.
    o->close();
    EXPECT_FALSE(m.BtnOrbita->isChecked());
    EXPECT_FALSE(o->isVisibleTo(&m));
    EXPECT_TRUE(m.FrmOrbita);
}

// A picture of the main window with the orbit window over a reading of the virtual machine
// (KORU_SCREENSHOT names the PNG file).
TEST(OrbitaColetor, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    Usuario u;
    ScriptedMessages msg;
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    m->resize(1920, 1080);
    m->show();
    m->Link->conexao = Conexao::MaquinaVirtual;
    m->BtnOrbita->click();
    TFrmOrbita* o = m->FrmOrbita;
    ASSERT_TRUE(o);
    o->parentWidget()->showMaximized();
    o->EditNomeSensor[0]->setText(QStringLiteral("Mancal LA H"));
    o->EditNomeSensor[1]->setText(QStringLiteral("Mancal LA V"));
    o->BtnLerOrbita->click();
    EXPECT_TRUE(msg.texts().isEmpty()) << msg.texts().join(QLatin1Char('|')).toStdString();
    // The band around the speed's 1x.
    o->EditRPM->setText(QString::number(m->MaquinaVirtual()->RotacaoMotor()));
    o->SpinEditBandaFiltro->setValue(4);
    o->ToolButton1n->click();
    o->ScrollBarPrincipal->setValue(o->ScrollBarIniF->value() + 4);
    QApplication::processEvents();
    ASSERT_TRUE(m->grab().save(destino));
    m->FechaSemPerguntas();
}
