// The microphone recorder without windows: MP3 encoding, the level, recording from a source
// into a file, the names of recordings, their list and the player.
#include "channel/CodificadorMp3.h"
#include "channel/GravadorAudio.h"
#include "channel/ListaAudio.h"
#include "channel/ReprodutorAudio.h"
#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "support/audio/AudioTeste.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Runs the recorder on WAV files and failing sources in place of a microphone, then checks what is
// left on disk. A recording goes from inicia, which takes over the source, through the level meter
// and the MP3 encoder to para, which finishes the file and reports success. The tests decode the
// result or read its frame headers to compare it with the tone that went in. The remaining tests
// cover file names built from the moment of recording, the list that reads them back, and the
// player. Files live in temporary folders that vanish with each test.
QString S(const char* s) { return QString::fromUtf8(s); }

double momento(int a, int m, int d, int h, int mi, int s) { return dataHoraParaNumero(QDate(a, m, d), QTime(h, mi, s)); }

// Records a WAV file through the file source into mp3; true when the file was written.
bool grava(const QString& wav, const QString& mp3, int* nivel = nullptr)
{
    // The recorder lives only for this call, so each use starts from a fresh state.
    TGravadorAudio g;
    QString erro;
    if (!g.inicia(std::make_unique<TFonteWav>(wav), mp3, &erro)) {
        // A fatal assertion returns without a value and cannot stand in a function returning bool,
        // so the failure is added by hand.
        ADD_FAILURE() << erro.toStdString();
        return false;
    }
    // Pending events are handled between start and stop, so that queued work gets its turn before
    // the level is read.
    QCoreApplication::processEvents();
    // The level is read while the recording is still running, before para ends it.
    if (nivel)
        *nivel = g.nivel();
    return g.para(&erro);
}

// Header of the MP3 frame at byte pos: MPEG version bits, layer bits, bitrate index, rate index
// and channel mode.
struct TCabecalho {
    // The fields hold the raw bits and not their meaning: version 3 stands for MPEG-1, and layer 1
    // for Layer III.
    int versao, camada, taxaBits, taxa, modo;
};
TCabecalho cabecalho(const QByteArray& mp3, qsizetype pos)
{
    // Without the cast to uchar a byte such as 0xFF could become negative and spoil the shifts and
    // comparisons.
    const auto b = [&](int i) { return int(uchar(mp3.at(pos + i))); };
    // A frame starts with eleven set bits: the whole first byte and the top three bits of the
    // second.
    EXPECT_EQ(b(0), 0xFF);
    EXPECT_EQ(b(1) & 0xE0, 0xE0);
    // With the bytes FB 90 in second and third place, FB gives version 3 and layer 1, and 90 gives
    // bitrate index 9 and rate index 0. The top two bits of the fourth byte are the channel mode.
    return {(b(1) >> 3) & 3, (b(1) >> 1) & 3, b(2) >> 4, (b(2) >> 2) & 3, b(3) >> 6};
}

} // namespace

// ---- Encoding ------------------------------------------------------------------------------

TEST(CodificadorMp3, TakesOnlyTheMpeg1RatesInMonoOrStereo)
{
    struct Caso {
        int taxa, canais;
        bool aceito;
    };
    for (const Caso& c : {Caso{32000, 1, true}, Caso{44100, 2, true}, Caso{48000, 2, true}, Caso{22050, 2, false},
                          Caso{96000, 2, false}, Caso{44100, 3, false}, Caso{44100, 0, false}}) {
        TCodificadorMp3 cod;
        QString erro;
        EXPECT_EQ(cod.inicia(c.taxa, c.canais, &erro), c.aceito) << c.taxa << " Hz, " << c.canais;
        // The error text has to agree with the return value: filled on a refusal, empty on
        // success.
        EXPECT_EQ(erro.isEmpty(), c.aceito);
    }
}

// A 1 kHz tone at half full scale recorded from a WAV file: the level is 50, and the MP3 is
// MPEG-1 Layer III at 128 kbit/s that decodes back to the same 2 s of 1 kHz.
TEST(GravadorAudio, AToneRecordedFromAFileDecodesBackToTheSameTone)
{
    struct Caso {
        int taxa, canais, indiceTaxa, modo;  // rate index of MPEG-1; mode 3 = mono, 1 = joint stereo
    };
    // The rate index does not follow the size of the rate: 44100 is 0, 48000 is 1 and 32000 is 2.
    for (const Caso& c : {Caso{44100, 2, 0, 1}, Caso{48000, 2, 1, 1}, Caso{32000, 1, 2, 3}}) {
        SCOPED_TRACE(c.taxa);
        QTemporaryDir dir;
        const QString wav = dir.filePath(QStringLiteral("tom.wav")), mp3 = dir.filePath(QStringLiteral("tom.MP3"));
        ASSERT_TRUE(escreveWav(wav, c.taxa, c.canais, senoide(c.taxa, 1000, 2.0, std::vector<double>(size_t(c.canais), 0.5))));
        int nivel = -1;
        ASSERT_TRUE(grava(wav, mp3, &nivel));
        // The tone peaks at 0.5 in each channel, and the level is a percentage of full scale.
        EXPECT_EQ(nivel, 50);

        QFile f(mp3);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The first frame is the tag; the second is sound. Both are MPEG-1 Layer III, 128 kbit/s.
        const TCabecalho h = cabecalho(bytes, 0);
        EXPECT_EQ(h.versao, 3);   // MPEG-1
        EXPECT_EQ(h.camada, 1);   // Layer III
        EXPECT_EQ(h.taxaBits, 9); // 128 kbit/s
        EXPECT_EQ(h.taxa, c.indiceTaxa);
        EXPECT_EQ(h.modo, c.modo);
        // A Layer III frame holds 1152 samples, which makes 144 * bitrate / rate bytes: 417 at
        // 44100 Hz (rounded down), 384 at 48000 Hz and 576 at 32000 Hz.
        const qsizetype segundo = 144 * 128000 / c.taxa;  // frame length without padding
        // The padding bit of the first header makes that frame one byte longer. Without adding it,
        // the second header would be read one byte too early.
        const TCabecalho h2 = cabecalho(bytes, segundo + ((uchar(bytes.at(2)) >> 1) & 1));
        EXPECT_EQ(h2.taxaBits, 9);
        // 128 kbit/s for 2 s, give or take the tag and the last frames.
        EXPECT_NEAR(double(bytes.size()), 32000.0, 1500.0);

        const TAudioDecodificado d = decodifica(mp3);
        ASSERT_TRUE(d.ok) << d.erro.toStdString();
        EXPECT_EQ(d.taxa, c.taxa);
        EXPECT_EQ(d.canais, c.canais);
        // Encoding and decoding add some silence at the ends, so the length is compared with a
        // tolerance.
        EXPECT_NEAR(d.segundos(), 2.0, 0.1);
        // A sine crosses zero twice per cycle, so 1000 Hz gives 2000 crossings in one second. The
        // window from 0.5 to 1.5 s keeps clear of the disturbed ends.
        for (int canal = 0; canal < c.canais; ++canal)
            EXPECT_NEAR(d.cruzamentosZero(canal, 0.5, 1.5), 2000, 20);
    }
}

TEST(MedidorNivel, MeanOfTheChannelsPeaksOverTheLast300ms)
{
    struct Caso {
        const char* nome;
        std::vector<double> picos;
        int esperado;
    };
    for (const Caso& c : {Caso{"mono at half scale", {0.5}, 50}, Caso{"two channels 0.4 and 0.6", {0.4, 0.6}, 50},
                          Caso{"one channel silent", {0.0, 0.9}, 45}, Caso{"full scale", {1.0, 1.0}, 100},
                          Caso{"silence", {0.0, 0.0}, 0}}) {
        TMedidorNivel m;
        m.configura(44100, int(c.picos.size()));
        const auto a = senoide(44100, 1000, 0.5, c.picos);
        // The meter counts frames, not single samples, so the interleaved size is divided by the
        // number of channels.
        m.acrescenta(a.data(), int(a.size() / c.picos.size()));
        // Peaks are averaged over the channels, not maximised: 0.0 and 0.9 give 45.
        EXPECT_EQ(m.nivel(), c.esperado) << c.nome;
    }

    // A loud start no longer counts once 300 ms of quieter sound followed.
    TMedidorNivel m;
    m.configura(48000, 2);
    const auto alto = senoide(48000, 1000, 1.0, {0.9, 0.9});
    // 310 ms of quiet sound, one 10 ms block more than the window, so that no loud sample is left
    // in it.
    const auto baixo = senoide(48000, 1000, 0.31, {0.2, 0.2});
    m.acrescenta(alto.data(), int(alto.size() / 2));
    EXPECT_EQ(m.nivel(), 90);
    for (size_t i = 0; i < baixo.size(); i += 2 * 480)  // in blocks of 10 ms
        m.acrescenta(baixo.data() + i, int(std::min<size_t>(480, (baixo.size() - i) / 2)));
    EXPECT_EQ(m.nivel(), 20);
    // Clearing drops the remembered peaks as well, so the level falls to 0 without new sound.
    m.limpa();
    EXPECT_EQ(m.nivel(), 0);
}

// ---- Recording -----------------------------------------------------------------------------

TEST(GravadorAudio, ASourceThatDoesNotStartRecordsNothing)
{
    QTemporaryDir dir;
    TGravadorAudio g;
    QSignalSpy fim(&g, &TGravadorAudio::terminou);
    QString erro;
    // The folder PONTO does not exist yet, so the test can see whether a failed start creates it.
    const QString arquivo = dir.filePath(QStringLiteral("PONTO/240305_070809.MP3"));
    EXPECT_FALSE(g.inicia(std::make_unique<TFonteAusente>(), arquivo, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(g.gravando());
    EXPECT_EQ(fim.count(), 0);  // it never started
    // The folder may appear only once the source runs; a failed start leaves nothing behind.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("PONTO"))));

    // A WAV source at a rate the encoder does not take.
    const QString wav = dir.filePath(QStringLiteral("22k.wav"));
    ASSERT_TRUE(escreveWav(wav, 22050, 1, senoide(22050, 440, 0.2, {0.5})));
    // The same recorder is used again after its failure. This time the source is readable, but
    // 22050 Hz is refused, and again no file may appear.
    EXPECT_FALSE(g.inicia(std::make_unique<TFonteWav>(wav), arquivo, &erro));
    EXPECT_FALSE(QFileInfo::exists(arquivo));
}

TEST(GravadorAudio, AFailedWriteLeavesNoFileAndSaysSo)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tom.wav"));
    // The WAV is written before the limit is set, as it is far larger than 4 KiB itself. Its MP3
    // would take about 32000 bytes, so the recording is sure to hit the limit.
    ASSERT_TRUE(escreveWav(wav, 44100, 2, senoide(44100, 1000, 2.0, {0.5, 0.5})));
    const QString mp3 = dir.filePath(QStringLiteral("240305_070809.MP3"));

    // Files of this process may not grow beyond 4 KiB (root writes anywhere, but not beyond this).
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    // Going over the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write fails with an error that the recorder can report.
    const auto sinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit pequeno = antes;
    // Lowering just the soft limit lets an ordinary process raise it again afterwards.
    pequeno.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &pequeno), 0);

    TGravadorAudio g;
    QSignalSpy fim(&g, &TGravadorAudio::terminou);
    QString erro;
    // The results are kept and checked later: a fatal assertion here would leave the test at once,
    // with the limit still in force for the tests that follow.
    const bool iniciou = g.inicia(std::make_unique<TFonteWav>(wav), mp3, &erro);
    QCoreApplication::processEvents();
    const bool escrito = g.para(&erro);

    // Limit and signal handler are put back before the first check that can leave the test.
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, sinal);

    ASSERT_TRUE(iniciou);
    EXPECT_FALSE(escrito);
    EXPECT_FALSE(erro.isEmpty());
    // The recording did start, so its end is signalled exactly once, with false as the result.
    ASSERT_EQ(fim.count(), 1);
    EXPECT_FALSE(fim.at(0).at(0).toBool());
    EXPECT_FALSE(QFileInfo::exists(mp3));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("tom.wav")});  // no temporary left
}

TEST(GravadorAudio, OneRecordingAtATime)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tom.wav"));
    ASSERT_TRUE(escreveWav(wav, 44100, 1, senoide(44100, 1000, 0.5, {0.5})));
    const QString a = dir.filePath(QStringLiteral("a.MP3")), b = dir.filePath(QStringLiteral("b.MP3"));

    // Two recorders share one place for the active recording, which ativo returns. Starting the
    // second has to finish the first, not refuse or mix the two.
    TGravadorAudio ga, gb;
    QSignalSpy fimA(&ga, &TGravadorAudio::terminou);
    ASSERT_TRUE(ga.inicia(std::make_unique<TFonteWav>(wav), a));
    EXPECT_EQ(TGravadorAudio::ativo(), &ga);
    ASSERT_TRUE(gb.inicia(std::make_unique<TFonteWav>(wav), b));
    // The first one was finished, and its file is whole.
    ASSERT_EQ(fimA.count(), 1);
    EXPECT_TRUE(fimA.at(0).at(0).toBool());
    EXPECT_FALSE(ga.gravando());
    EXPECT_TRUE(QFileInfo::exists(a));
    EXPECT_EQ(TGravadorAudio::ativo(), &gb);
    {
        // A recorder that goes away while recording keeps its file.
        TGravadorAudio gc;
        ASSERT_TRUE(gc.inicia(std::make_unique<TFonteWav>(wav), dir.filePath(QStringLiteral("c.MP3"))));
        // Starting the third recorder finished the second in the same way, so its file is already
        // there.
        EXPECT_TRUE(QFileInfo::exists(b));
    }
    // The third recorder was destroyed at the end of the block. It must clear the shared pointer,
    // or ativo would return an object that no longer exists.
    EXPECT_EQ(TGravadorAudio::ativo(), nullptr);
    const TAudioDecodificado d = decodifica(dir.filePath(QStringLiteral("c.MP3")));
    ASSERT_TRUE(d.ok) << d.erro.toStdString();
    EXPECT_NEAR(d.segundos(), 0.5, 0.1);
}

TEST(FonteMicrofone, NoInputDeviceIsAFailureToStart)
{
    // The failure can be provoked only where no input exists; elsewhere the test is skipped
    // instead of failing.
    if (!QMediaDevices::defaultAudioInput().isNull())
        GTEST_SKIP() << "this machine has an audio input";
    TFonteMicrofone m;
    QString erro;
    EXPECT_FALSE(m.inicia(&erro));
    EXPECT_EQ(erro, S("Nenhum dispositivo de entrada de áudio"));
}

// ---- Names and list ------------------------------------------------------------------------

TEST(ListaAudio, TheChannelFolderOfAPoint)
{
    struct Caso {
        const char *dados, *base, *nome, *esperado;
    };
    // The name is trimmed and the result ends in one slash, whether or not the folders had one. An
    // empty base switches off the check that the folder lies inside it. Names that would lead
    // elsewhere, such as two dots or one with a slash, give an empty result.
    for (const Caso& c : {Caso{"/d/Base/Maq", "/d/Base/", " MOTOR LA ", "/d/Base/Maq/MOTOR LA/"},
                          Caso{"/d/Base/Maq/", "", "P1", "/d/Base/Maq/P1/"},
                          Caso{"/d/Base/Maq", "/d/Base", "", ""},          // no name
                          Caso{"/d/Base/Maq", "/d/Base", "..", ""},        // not a folder name
                          Caso{"/d/Base/Maq", "/d/Base", "a/b", ""},
                          Caso{"/d/Outra/Maq", "/d/Base", "P1", ""},       // outside the base folder
                          Caso{"", "/d/Base", "P1", ""}}) {
        EXPECT_EQ(PastaDoCanal(S(c.dados), S(c.base), S(c.nome)), S(c.esperado)) << c.dados << " " << c.nome;
    }
}

TEST(ListaAudio, ANewNameStepsOneSecondPastEveryTakenName)
{
    QTemporaryDir dir;
    const double t = momento(2024, 3, 5, 7, 8, 9);
    EXPECT_EQ(NomeGravacao(dir.path(), t), S("240305_070809.MP3"));
    // A folder that does not exist has no taken names, so the moment is used unchanged.
    EXPECT_EQ(NomeGravacao(dir.filePath(QStringLiteral("ainda não existe")), t), S("240305_070809.MP3"));
    for (const char* tomado : {"240305_070809.MP3", "240305_070810.mp3"}) {
        QFile f(dir.filePath(S(tomado)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Second 09 and second 10 are both taken, the latter with a lower-case extension, so names are
    // compared without regard to case and 11 is the first free one.
    EXPECT_EQ(NomeGravacao(dir.path(), t), S("240305_070811.MP3"));
    // Across midnight the day changes with it.
    EXPECT_EQ(NomeGravacao(dir.path(), momento(2024, 12, 31, 23, 59, 59)), S("241231_235959.MP3"));
}

TEST(ListaAudio, ARecordingsNameIsItsMoment)
{
    struct Caso {
        const char* nome;
        bool ok;
    };
    // The pattern is year, month, day, underscore, hour, minute, second, two digits each. The
    // extension may be missing or in either case. Digits in the right places are not enough: they
    // must also form a real date and time, so minute 60 is refused.
    for (const Caso& c : {Caso{"240305_070809.MP3", true}, Caso{"240305_070809", true}, Caso{"991231_235959.mp3", true},
                          Caso{"notes.mp3", false}, Caso{"241305_070809.mp3", false} /* month 13 */,
                          Caso{"240230_070809.mp3", false} /* 30 February */, Caso{"240305_076009.mp3", false},
                          Caso{"240305-070809.mp3", false}, Caso{"24030_5070809.mp3", false}, Caso{"2403", false}}) {
        double dia = 0;
        EXPECT_EQ(DataDaGravacao(S(c.nome), dia), c.ok) << c.nome;
        // Just the names of 5 March are compared with a moment; a two-digit 24 has to be read as
        // 2024.
        if (c.ok && QString::fromLatin1(c.nome).startsWith(QLatin1String("240305"))) {
            EXPECT_DOUBLE_EQ(dia, momento(2024, 3, 5, 7, 8, 9));
        }
    }
}

TEST(ListaAudio, ListsTheRecordingsSortedByNameEachWithItsFile)
{
    // Sets date and time formats for the test, so the expected texts do not depend on the machine.
    const FormatSettingsScope formato(',', S("dd/MM/yyyy"), S("HH:mm:ss"));
    QTemporaryDir dir;
    TListaAudio lista;
    // A missing folder and an empty path give an empty list, not an error.
    EXPECT_EQ(lista.carrega(dir.filePath(QStringLiteral("sumiu"))), 0);
    EXPECT_EQ(lista.carrega(QString()), 0);

    // The later recording is created before the earlier one, so the order below must come from
    // sorting. The other names each fail on one point: no date, wrong extension, or an extension
    // that merely contains mp3.
    for (const char* n : {"notes.mp3", "240305_071000.mp3", "240305_070809.MP3", "240305_070900.wav", "240305_070700.Mp3.txt"}) {
        QFile f(dir.filePath(S(n)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (QString::fromLatin1(n) == QLatin1String("notes.mp3")) {
            EXPECT_EQ(lista.carrega(dir.path()), 0);  // alone it lists nothing
        }
    }
    QDir(dir.path()).mkdir(QStringLiteral("240305_060000.mp3"));  // a folder is no recording

    ASSERT_EQ(lista.carrega(dir.path()), 2);
    EXPECT_EQ(lista.rowCount(), 2);
    EXPECT_EQ(lista.texto(0), S("05/03/2024 07:08:09"));
    EXPECT_EQ(lista.texto(1), S("05/03/2024 07:10:00"));
    EXPECT_EQ(lista.arquivo(0), dir.filePath(QStringLiteral("240305_070809.MP3")));
    EXPECT_EQ(lista.arquivo(1), dir.filePath(QStringLiteral("240305_071000.mp3")));
    EXPECT_EQ(lista.data(lista.index(1), TListaAudio::ArquivoRole).toString(), lista.arquivo(1));
    EXPECT_EQ(lista.data(lista.index(0)).toString(), lista.texto(0));
    // A row past the end gives an empty path instead of reading outside the list.
    EXPECT_EQ(lista.arquivo(2), QString());

    // The shown date follows the system's format; the file stays the same.
    const FormatSettingsScope outro('.', S("yyyy-MM-dd"), S("HH:mm:ss"));
    // The folder is loaded again so that the row texts are checked after a load under the new
    // format.
    lista.carrega(dir.path());
    EXPECT_EQ(lista.texto(0), S("2024-03-05 07:08:09"));
    EXPECT_EQ(lista.arquivo(0), dir.filePath(QStringLiteral("240305_070809.MP3")));
}

// ---- Playback ------------------------------------------------------------------------------

TEST(ReprodutorAudio, LoadsARecordingAndRefusesAVanishedFile)
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tom.wav")), mp3 = dir.filePath(QStringLiteral("240305_070809.MP3"));
    ASSERT_TRUE(escreveWav(wav, 44100, 2, senoide(44100, 1000, 2.0, {0.5, 0.5})));
    ASSERT_TRUE(grava(wav, mp3));

    TReprodutorAudio r;
    QSignalSpy falhas(&r, &TReprodutorAudio::falhou);
    ASSERT_TRUE(r.abre(mp3));
    ASSERT_NE(r.player(), nullptr);
    // The player loads in the background, so the test waits for a final state. Accepting the
    // invalid state as well ends the wait early, and the next check then reports it.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto s = r.player()->mediaStatus();
            return s == QMediaPlayer::LoadedMedia || s == QMediaPlayer::InvalidMedia;
        },
        20000));
    EXPECT_EQ(r.player()->mediaStatus(), QMediaPlayer::LoadedMedia);
    EXPECT_NEAR(double(r.duracaoMs()), 2000.0, 100.0);
    EXPECT_EQ(falhas.count(), 0);

    const QString sumiu = dir.filePath(QStringLiteral("240305_071000.MP3"));
    // A missing file is refused right away: abre returns false and the signal is sent before it
    // returns.
    EXPECT_FALSE(r.abre(sumiu));
    ASSERT_EQ(falhas.count(), 1);
    EXPECT_EQ(falhas.at(0).at(0).toString(), S("Verifique o caminho do arquivo. ") + sumiu + S(" !"));
    // The path of the recording opened before must not remain after a refusal.
    EXPECT_EQ(r.arquivo(), QString());

    // A file that is no MP3 fails when the player reads it.
    const QString lixo = dir.filePath(QStringLiteral("240305_072000.MP3"));
    QFile f(lixo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4000, 'x'));
    f.close();
    // The file exists, so abre accepts it; that its contents are no sound is known only later and
    // arrives through the signal. The spy still holds the earlier failure, hence the wait for a
    // count of two.
    EXPECT_TRUE(r.abre(lixo));
    ASSERT_TRUE(QTest::qWaitFor([&] { return falhas.count() == 2; }, 20000));
    EXPECT_EQ(falhas.at(1).at(0).toString(), TReprodutorAudio::MensagemArquivo(lixo));
}
