// The microphone recorder inside a channel window: a test-made WAV file recorded in place of the
// microphone into the point's folder, its level on the window's bar, the point's recordings
// listed beside the tabs, and a picture of the window while it records.
#include "channel/ui/FrmCanal.h"

#include "channel/ui/GravadorAudioWidget.h"
#include "core/Geral.h"
#include "frame/IPrincipal.h"
#include "platform/FormatSettings.h"
#include "support/ScriptedMessages.h"
#include "support/audio/AudioTeste.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QPointer>
#include <QProgressBar>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The main window as the channel window and its recorder read it: a configuration open in the
// data folder "Maquina" of a base folder.
struct Principal : IPrincipalCanal {
    QString nomeConfig;
    bool Adquirindo() const override { return false; }
    QString NomeConfig() const override { return nomeConfig; }
    bool MudouConfig() const override { return false; }
    bool MenuSalvaConfigClick() override { return false; }
    void FechouJanela(int) override {}
    bool AbrindoConfig() const override { return false; }
    bool MovendoSplit() const override { return false; }
    void SetMovendoSplit(bool) override {}
};

// A channel window of the point "MOTOR LA" with a clock standing at 2024-03-05 07:08:09 and a
// WAV file of 2 s of 1 kHz at half full scale in place of the microphone.
class FrmCanalGravador : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(maquina);
        p.nomeConfig = maquina + S("/Maquina.CFG9");
        dados.diretorioBase = base.path() + QLatin1Char('/');
        dados.diretorioDados = maquina;
        ASSERT_TRUE(escreveWav(wav, 44100, 2, senoide(44100, 1000, 2.0, {0.5, 0.5})));
        area.resize(1100, 640);
        area.show();
        j = new TFrmCanal(p, dados);
        area.addSubWindow(j);
        j->setGeometry(0, 0, 1080, 620);
        j->show();
        j->NovaAba();
        j->SetEditNomeCanal(S("MOTOR LA"));
        j->GravadorAudio->AtualizaPastaAudio();
        j->GravadorAudio->Relogio = [this] { return agora; };
        j->GravadorAudio->FonteAudio = [this] { return std::make_unique<TFonteWav>(wav); };
    }
    // One recording by the record button, down and up.
    void grava()
    {
        TGravadorAudioWidget& g = *j->GravadorAudio;
        g.BtnSoundRedord->click();
        QApplication::processEvents();
        g.BtnSoundRedord->click();
    }

    const FormatSettingsScope formato{',', S("dd/MM/yyyy"), S("HH:mm:ss")};
    ScriptedMessages mensagens;
    QTemporaryDir base, som;
    QString maquina = base.filePath(S("Maquina"));
    QString wav = som.filePath(S("tom.wav"));
    Principal p;
    TPrincipalDados dados;
    QMdiArea area;
    QPointer<TFrmCanal> j;
    double agora = dataHoraParaNumero(QDate(2024, 3, 5), QTime(7, 8, 9));
};

} // namespace

TEST_F(FrmCanalGravador, RecordsTheSoundOfThePointAndListsIt)
{
    TGravadorAudioWidget& g = *j->GravadorAudio;
    // Down: recording, the level of the file's half full scale on the window's bar.
    g.BtnSoundRedord->click();
    ASSERT_TRUE(g.BtnSoundRedord->isChecked());
    EXPECT_TRUE(g.AudioLevel->isVisibleTo(j));
    QApplication::processEvents();
    g.TimerVuAudioTimer();
    EXPECT_EQ(g.AudioLevel->value(), 50);
    g.BtnSoundRedord->click();
    const QString pasta = maquina + S("/MOTOR LA/");
    EXPECT_TRUE(QFileInfo(pasta + S("240305_070809.MP3")).isFile());
    EXPECT_EQ(j->EnderArquivoAudio(), pasta);

    // A second one a little later; both listed beside the tabs, each with its own file.
    agora += 111.0 / 86400;
    grava();
    ASSERT_EQ(g.ListaAudio().rowCount(), 2);
    EXPECT_EQ(g.ListaAudio().texto(0), S("05/03/2024 07:08:09"));
    EXPECT_EQ(g.ListaAudio().texto(1), S("05/03/2024 07:10:00"));
    EXPECT_EQ(g.ListaAudio().arquivo(1), pasta + S("240305_071000.MP3"));
    g.BtnAudio->click();
    EXPECT_TRUE(g.PanelListaAudio->isVisible());
    EXPECT_EQ(g.PanelListaAudio->parentWidget(), j->SplitterCanal);
    EXPECT_TRUE(mensagens.texts().isEmpty());

    // The window closing while it records keeps the recording.
    g.BtnSoundRedord->click();
    ASSERT_TRUE(g.Gravador().gravando());
    const QString terceira = g.NomeArquivoAudio;
    delete j;
    EXPECT_TRUE(QFileInfo(terceira).isFile());
}

// A picture of a channel window recording in real time from the file, with its level bar and
// the two recordings listed (KORU_SCREENSHOT is the file name's stem).
TEST_F(FrmCanalGravador, Picture)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    TGravadorAudioWidget& g = *j->GravadorAudio;
    grava();
    agora += 111.0 / 86400;
    grava();
    g.BtnAudio->click();
    g.GridAudio->selectRow(1);
    g.FonteAudio = [this] {
        auto f = std::make_unique<TFonteWav>(wav, true, 50);
        f->repete = true;
        return f;
    };
    g.BtnSoundRedord->click();
    QTest::qWait(700);
    EXPECT_TRUE(j->grab().save(destino + S("_canal_gravando.png")));
    g.BtnSoundRedord->click();
}
