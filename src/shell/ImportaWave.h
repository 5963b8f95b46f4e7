#pragma once
// The wave import: a ".wave" file of a three-axis wireless sensor (a text header of 17 lines,
// then blocks of 16-bit samples of the X, Y and Z axes) becomes a measurement of the first
// channel window, processed from the Z samples with no collector involved.
//
// This is the part without windows: the file reader, the checks that refuse an import before
// any window changes, and the set-up of a signal frame for the imported samples. The import
// panel of the main window calls them in this order:
//   1. VerificaEntradaWave (point name, file, axis directions);
//   2. LeArquivoWave, then VerificaImportacaoWave with the Z points choice (adjusted first by
//      ItemPontosWave when the file's Z count was 25000);
//   3. for each tab of channel window 0: PreparaFrameWave, with the main window's
//      ENABLE_Old_Wave set to OldWave(rate) for the import and cleared when it ends;
//   4. the acquisition action with ImportaWave set, each average taking CopiaMediaWave instead
//      of a collector's sample line.
#include "core/Tipos.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace koru {

class TFrameSinal;

// Directions of an axis ("Sentido": "Horizontal", "Vertical", "Axial").
enum class SentidoEixo { Horizontal = 0, Vertical = 1, Axial = 2 };

struct ArquivoWave {
    TWave Wave;               // header texts, NumSamples (Z count), SampleRate, SeriesStartingAT, TabVal
    int NX = 0, NY = 0, NZ = 0;   // samples per block, as read (a count of 25000 is 16384)
    bool XReduzido = false, YReduzido = false, ZReduzido = false;  // the file's count was 25000
    int Conjuntos = 0;        // complete sets of blocks in the file (the last one counts)
};

// Counts per axis block as the sensor writes them: 25000 stands for 16384.
inline constexpr int ContagemWaveReduzida = 25000;
inline constexpr int AmostrasWaveReduzida = 16384;
// The sensor's 250 counts per g.
inline constexpr float ContagensPorG = 250.0f;

// The checks of the panel's inputs; the message, or empty when the import can go on.
QString VerificaEntradaWave(const QString& nomePonto, bool arquivoExiste, SentidoEixo x, SentidoEixo y, SentidoEixo z);

// Reads a wave file: the header, then sets of blocks until the end, the last complete set
// counting (a partial set at the end is dropped). The Z samples have their mean subtracted and
// become m/s² (250 counts per g). False with a message when the header is cut short, a numeric
// header line is not a whole number of at least 0, or no complete set follows.
bool LeArquivoWave(const QByteArray& bytes, ArquivoWave& w, QString* erro);
bool LeArquivoWave(const QString& caminho, ArquivoWave& w, QString* erro);

// The "Nr. Pontos" choices of an axis: "  2k", "  4k", "  8k", "16k", "32k", the sample counts
// they give. Item i selects the frame's lines index i + 1, 2^(i + 11) samples.
QStringList ItensPontosWave();
int LinhasDoItemPontos(int item);
int AmostrasDoItemPontos(int item);
// A count of 25000 moves a "32k" choice to "16k".
int ItemPontosWave(int item, bool reduzido);

// The maximum-frequency list of an imported wave (PreencheFiltros): "50Hz" to "2kHz", then
// "6kHz" for the old sensors' rate of 15625 Hz or "5kHz", then "10kHz".
QStringList FiltrosWave(bool oldWave);
// The entry of that list whose sample rate (2.5 times the maximum frequency) is the file's;
// -1 for a rate that is none of them.
int IndiceFiltroWave(int taxa);
// The old sensors' rate: the frames then sample at 0.064 ms whatever their maximum frequency.
inline bool OldWave(int taxa) { return taxa == 15625; }

// The checks of a file read against the Z points choice, before any window changes: a rate that
// is no set-up's rate, fewer Z samples than the points chosen. The message, or empty.
QString VerificaImportacaoWave(const ArquivoWave& w, int itemPontosZ);

// The channel name of the import: the point name with "-H", "-V" or "-A" by the Z direction.
QString NomeCanalWave(const QString& nomePonto, SentidoEixo z);

// A tab's frame for the imported samples: the header texts, counts, rate and samples into its
// Wave, the maximum frequency of the file's rate, the measurement kind (1 acceleration, 2
// velocity), the lines of the Z points choice, one average, and the measurement's names.
void PreparaFrameWave(TFrameSinal& f, const ArquivoWave& w, int itemPontosZ, int indiceNorma);
// One average of the import: the first NP samples of the frame's Wave.TabVal as the acquired
// signal, already in m/s². False when the frame holds fewer samples than NP.
bool CopiaMediaWave(TFrameSinal& f);

} // namespace koru
