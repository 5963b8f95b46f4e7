// The recorder of a channel window: recording into the point's folder, the level bar, the list
// of the point's recordings and their playback, and the warnings.
#include "channel/IHostGravador.h"
#include "channel/ui/GravadorAudioWidget.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"
#include "support/ScriptedMessages.h"
#include "support/audio/AudioTeste.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QProgressBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct THostTeste : IHostGravador {
    QString nomeConfig, dados, base, ponto, ender;
    QString NomeConfig() const override { return nomeConfig; }
    QString DiretorioDados() const override { return dados; }
    QString DiretorioBase() const override { return base; }
    QString NomePonto() const override { return ponto; }
    QString EnderArquivoAudio() const override { return ender; }
    void SetEnderArquivoAudio(const QString& p) override { ender = p; }
};

// A base folder with the machine "Maquina" selected and its configuration open, the point
// "MOTOR LA", a clock standing at 2024-03-05 07:08:09 and a WAV file of 2 s of 1 kHz at half
// full scale in place of the microphone.
class Gravador : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(base.isValid());
        QDir(base.path()).mkpath(QStringLiteral("Maquina"));
        host.base = base.path() + QLatin1Char('/');
        host.dados = base.filePath(QStringLiteral("Maquina"));
        host.nomeConfig = host.dados + QStringLiteral("/Maquina.CFG9");
        host.ponto = QStringLiteral("MOTOR LA");
        wav = pastaWav.filePath(QStringLiteral("tom.wav"));
        ASSERT_TRUE(escreveWav(wav, 44100, 2, senoide(44100, 1000, 2.0, {0.5, 0.5})));
        w = novo(host);
    }

    std::unique_ptr<TGravadorAudioWidget> novo(THostTeste& h)
    {
        auto g = std::make_unique<TGravadorAudioWidget>(h);
        g->Relogio = [this] { return agora; };
        g->FonteAudio = [this] { return std::make_unique<TFonteWav>(wav); };
        return g;
    }

    QString pastaPonto() const { return host.dados + QStringLiteral("/MOTOR LA/"); }

    // One recording by the record button, down and up.
    void grava(TGravadorAudioWidget& g)
    {
        g.BtnSoundRedord->click();
        ASSERT_TRUE(g.BtnSoundRedord->isChecked());
        QApplication::processEvents();
        g.BtnSoundRedord->click();
    }

    QTemporaryDir base, pastaWav;
    QString wav;
    THostTeste host;
    double agora = dataHoraParaNumero(QDate(2024, 3, 5), QTime(7, 8, 9));
    FormatSettingsScope formato{',', S("dd/MM/yyyy"), S("HH:mm:ss")};
    ScriptedMessages mensagens;
    std::unique_ptr<TGravadorAudioWidget> w;
};

} // namespace

TEST_F(Gravador, RecordsIntoThePointsFolderNamedAfterItsStart)
{
    EXPECT_TRUE(w->AudioLevel->isHidden());
    EXPECT_TRUE(w->BtnAudio->isHidden());
    w->BtnSoundRedord->click();
    ASSERT_TRUE(w->BtnSoundRedord->isChecked());
    EXPECT_FALSE(w->AudioLevel->isHidden());
    EXPECT_TRUE(w->TimerVuAudio->isActive());
    EXPECT_EQ(w->TimerVuAudio->interval(), 300);
    QApplication::processEvents();
    w->TimerVuAudioTimer();
    EXPECT_EQ(w->AudioLevel->value(), 50);

    w->BtnSoundRedord->click();
    EXPECT_FALSE(w->BtnSoundRedord->isChecked());
    EXPECT_TRUE(w->AudioLevel->isHidden());
    EXPECT_FALSE(w->TimerVuAudio->isActive());
    EXPECT_EQ(mensagens.texts(), QStringList());
    const QString primeiro = pastaPonto() + QStringLiteral("240305_070809.MP3");
    EXPECT_EQ(w->NomeArquivoAudio, primeiro);
    EXPECT_TRUE(QFileInfo(primeiro).isFile());
    EXPECT_EQ(host.ender, pastaPonto());
    ASSERT_EQ(w->ListaAudio().rowCount(), 1);
    EXPECT_EQ(w->ListaAudio().texto(0), S("05/03/2024 07:08:09"));
    EXPECT_FALSE(w->BtnAudio->isHidden());

    // Again within the same second: the next second's name, both listed. The configuration
    // closed while recording does not keep the recording from stopping.
    w->BtnSoundRedord->click();
    host.nomeConfig.clear();
    w->BtnSoundRedord->click();
    EXPECT_FALSE(w->BtnSoundRedord->isChecked());
    EXPECT_FALSE(w->Gravador().gravando());
    EXPECT_EQ(mensagens.texts(), QStringList());
    EXPECT_TRUE(QFileInfo(pastaPonto() + QStringLiteral("240305_070810.MP3")).isFile());
    EXPECT_TRUE(QFileInfo(primeiro).isFile());
    ASSERT_EQ(w->ListaAudio().rowCount(), 2);
    EXPECT_EQ(w->ListaAudio().texto(1), S("05/03/2024 07:08:10"));

    // The recording is the 2 s of the file.
    const TAudioDecodificado d = decodifica(primeiro);
    ASSERT_TRUE(d.ok) << d.erro.toStdString();
    EXPECT_NEAR(d.segundos(), 2.0, 0.1);
    EXPECT_NEAR(d.cruzamentosZero(0, 0.5, 1.5), 2000, 20);
}

TEST_F(Gravador, WithoutAFolderOrAPointNothingIsRecorded)
{
    struct Caso {
        const char* nome;
        std::function<void(THostTeste&)> muda;
        const char* mensagem;
    };
    const std::vector<Caso> casos = {
        {"no configuration", [](THostTeste& h) { h.nomeConfig.clear(); }, "Defina um Diretório de Dados"},
        {"no data folder", [](THostTeste& h) { h.dados.clear(); }, "Defina um Diretório de Dados"},
        {"data folder outside the base", [](THostTeste& h) { h.dados = QDir::tempPath(); }, "Defina um Diretório de Dados"},
        {"no point name", [](THostTeste& h) { h.ponto = QStringLiteral("  "); }, "Defina um Nome"},
        {"a point name that is no folder name", [](THostTeste& h) { h.ponto = QStringLiteral(".."); }, "Defina um Nome"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        THostTeste h = host;
        c.muda(h);
        auto g = novo(h);
        mensagens.clear();
        g->BtnSoundRedord->click();
        EXPECT_EQ(mensagens.texts(), QStringList{S(c.mensagem)});
        EXPECT_FALSE(g->BtnSoundRedord->isChecked());
        EXPECT_TRUE(g->AudioLevel->isHidden());
        EXPECT_FALSE(g->Gravador().gravando());
    }
    EXPECT_EQ(QDir(host.dados).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(Gravador, NoInputDeviceIsAnErrorAndTheButtonGoesUp)
{
    w->FonteAudio = [] { return std::make_unique<TFonteAusente>(); };
    w->BtnSoundRedord->click();
    ASSERT_EQ(mensagens.texts().size(), 1);
    EXPECT_TRUE(mensagens.last().startsWith(S("Erro ao gravar audio")));
    EXPECT_FALSE(w->BtnSoundRedord->isChecked());
    EXPECT_TRUE(w->AudioLevel->isHidden());
    EXPECT_FALSE(w->TimerVuAudio->isActive());
    EXPECT_FALSE(QFileInfo::exists(pastaPonto()));
    EXPECT_TRUE(w->BtnAudio->isHidden());
}

TEST_F(Gravador, ListsThePointsRecordingsAndPlaysEachRowsOwnFile)
{
    QDir().mkpath(pastaPonto());
    QFile notas(pastaPonto() + QStringLiteral("notes.mp3"));
    ASSERT_TRUE(notas.open(QIODevice::WriteOnly));
    notas.close();
    w->AtualizaPastaAudio();
    EXPECT_EQ(w->ListaAudio().rowCount(), 0);
    EXPECT_TRUE(w->BtnAudio->isHidden());
    EXPECT_TRUE(w->PanelListaAudio->isHidden());

    // Two recordings: one made here, one copied under a lower-case extension.
    grava(*w);
    const QString a = pastaPonto() + QStringLiteral("240305_070809.MP3");
    const QString b = pastaPonto() + QStringLiteral("240305_071000.mp3");
    ASSERT_TRUE(QFile::copy(a, b));
    w->CarregaListaAudio();
    ASSERT_EQ(w->ListaAudio().rowCount(), 2);
    EXPECT_EQ(w->ListaAudio().texto(1), S("05/03/2024 07:10:00"));

    w->BtnAudio->click();
    EXPECT_FALSE(w->PanelListaAudio->isHidden());
    EXPECT_FALSE(w->BtnPlay->isEnabled());
    for (int linha : {1, 0}) {
        w->GridAudioClick(w->GridAudio->model()->index(linha, 0));
        EXPECT_EQ(w->Reprodutor().arquivo(), linha == 0 ? a : b);
        EXPECT_TRUE(w->BtnPlay->isEnabled());
    }
    QMediaPlayer* p = w->Reprodutor().player();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p->mediaStatus() == QMediaPlayer::LoadedMedia; }, 20000));
    EXPECT_NEAR(double(p->duration()), 2000.0, 100.0);
    EXPECT_EQ(mensagens.texts(), QStringList());

    // A file gone since the list was read.
    ASSERT_TRUE(QFile::remove(b));
    w->GridAudioClick(w->GridAudio->model()->index(1, 0));
    EXPECT_EQ(mensagens.texts(), QStringList{S("Verifique o caminho do arquivo. ") + b + S(" !")});
    EXPECT_FALSE(w->BtnPlay->isEnabled());

    // The list button up hides the list and lets the player go.
    w->GridAudioClick(w->GridAudio->model()->index(0, 0));
    w->BtnAudio->click();
    EXPECT_TRUE(w->PanelListaAudio->isHidden());
    EXPECT_EQ(w->Reprodutor().arquivo(), QString());

    // With the last recording gone the list button hides as well.
    ASSERT_TRUE(QFile::remove(a));
    w->BtnAudio->click();
    w->CarregaListaAudio();
    EXPECT_TRUE(w->BtnAudio->isHidden());
    EXPECT_FALSE(w->BtnAudio->isChecked());
    EXPECT_TRUE(w->PanelListaAudio->isHidden());
}

TEST_F(Gravador, ARecordingInAnotherWindowEndsFirst)
{
    THostTeste h2 = host;
    h2.ponto = QStringLiteral("MOTOR LOA");
    auto w2 = novo(h2);
    w->BtnSoundRedord->click();
    ASSERT_TRUE(w->BtnSoundRedord->isChecked());
    w2->BtnSoundRedord->click();
    EXPECT_TRUE(w2->BtnSoundRedord->isChecked());
    // The first window's recording was finished: button up, file written and listed.
    EXPECT_FALSE(w->BtnSoundRedord->isChecked());
    EXPECT_TRUE(w->AudioLevel->isHidden());
    EXPECT_TRUE(QFileInfo(pastaPonto() + QStringLiteral("240305_070809.MP3")).isFile());
    EXPECT_EQ(w->ListaAudio().rowCount(), 1);

    // Two windows of one point in the same second: the second name steps on.
    THostTeste h3 = host;
    auto w3 = novo(h3);
    w3->BtnSoundRedord->click();
    EXPECT_FALSE(w2->BtnSoundRedord->isChecked());
    EXPECT_EQ(w3->NomeArquivoAudio, pastaPonto() + QStringLiteral("240305_070810.MP3"));

    // A window that closes while recording keeps the recording.
    w3.reset();
    EXPECT_TRUE(QFileInfo(pastaPonto() + QStringLiteral("240305_070810.MP3")).isFile());
    EXPECT_EQ(mensagens.texts(), QStringList());
}

TEST_F(Gravador, TextsFollowTheLanguage)
{
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    struct Volta {
        ~Volta() { setLanguage(QStringLiteral("pt")); }
    } volta;
    EXPECT_EQ(w->BtnSoundRedord->toolTip(), S("Gravador de Som"));
    setLanguage(QStringLiteral("en"));
    w->Traduz();
    EXPECT_EQ(w->BtnSoundRedord->toolTip(), S("Sound Recorder"));
    EXPECT_EQ(tr_("Erro ao gravar audio"), S("Error recording audio"));
    setLanguage(QStringLiteral("es"));
    w->Traduz();
    EXPECT_EQ(w->BtnSoundRedord->toolTip(), S("Grabadora de Sonido"));
}

// The list panel moved into a host's own layout, at the right of its tabs, keeps working; a
// picture of it recording, for a person to look at (KORU_SCREENSHOT names the PNG file).
TEST_F(Gravador, ThePanelInAHostsLayout)
{
    QWidget janela;
    janela.resize(760, 360);
    TGravadorAudioWidget* g = w.release();  // the host window owns it now
    auto* barra = new QHBoxLayout;
    barra->addWidget(new QLabel(QStringLiteral("Canal 1"), &janela));
    barra->addWidget(g);
    auto* centro = new QHBoxLayout;
    auto* abas = new QLabel(QStringLiteral("abas"), &janela);
    abas->setFrameShape(QFrame::Box);
    centro->addWidget(abas, 3);
    centro->addWidget(g->PanelListaAudio, 1);
    auto* tudo = new QVBoxLayout(&janela);
    tudo->addLayout(barra);
    tudo->addLayout(centro, 1);
    EXPECT_EQ(g->PanelListaAudio->parentWidget(), &janela);

    grava(*g);
    agora += 111.0 / 86400;
    grava(*g);
    ASSERT_EQ(g->ListaAudio().rowCount(), 2);
    g->BtnAudio->click();
    janela.show();
    EXPECT_TRUE(g->PanelListaAudio->isVisible());
    g->BtnAudio->click();
    EXPECT_FALSE(g->PanelListaAudio->isVisible());
    g->BtnAudio->click();

    const QByteArray destino = qgetenv("KORU_SCREENSHOT");
    if (destino.isEmpty())
        return;
    // Recording in real time from the file, the level bar after a few ticks.
    g->FonteAudio = [this] {
        auto f = std::make_unique<TFonteWav>(wav, true, 50);
        f->repete = true;
        return f;
    };
    g->GridAudio->selectRow(1);
    g->BtnSoundRedord->click();
    QTest::qWait(700);
    ASSERT_TRUE(janela.grab().save(QString::fromLocal8Bit(destino)));
    g->BtnSoundRedord->click();
}
