/*
 * Turns the bytes of a sensor file into Z-axis acceleration and loads it into signal frames,
 * refusing unsuitable input on the way. The reader fills an ArquivoWave from the header and the
 * last complete set of blocks; the X and Y blocks only serve to find where Z begins. The
 * point-count and filter helpers translate between list positions, sample counts and rates, and
 * both the checks and the frame set-up rely on them. A frame must be prepared before its averages
 * are taken, because CopiaMediaWave reads the samples that PreparaFrameWave stored in it.
 */
#include "shell/ImportaWave.h"

#include "frame/FrameSinal.h"
#include "platform/AtomicSave.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

constexpr int LinhasCabecalho = 17;

} // namespace

QString VerificaEntradaWave(const QString& nomePonto, bool arquivoExiste, SentidoEixo x, SentidoEixo y, SentidoEixo z)
{
    if (nomePonto.trimmed().isEmpty())
        return tr_("Defina um Nome para o Canal");
    if (!arquivoExiste)
        return tr_("Verifique o caminho do arquivo.");
    // There are only three directions, so three that differ pairwise use each of them exactly
    // once.
    if (x == y || x == z || y == z)
        return tr_("Verifique o Sentido dos Eixos");
    return {};
}

bool LeArquivoWave(const QByteArray& bytes, ArquivoWave& w, QString* erro)
{
    auto falha = [erro](const QString& m) {
        if (erro)
            *erro = m;
        return false;
    };
    // Clearing first keeps values of an earlier file from surviving a failed read. A failure after
    // the header still leaves the header fields filled, with Conjuntos at 0 and TabVal empty.
    w = ArquivoWave{};
    // Header: each line the bytes up to a line feed, one character per byte.
    QStringList linhas;
    qsizetype pos = 0;
    while (linhas.size() < LinhasCabecalho) {
        const qsizetype lf = bytes.indexOf('\n', pos);
        if (lf < 0)
            return falha(tr_("O arquivo wave termina antes do fim do cabeçalho"));
        linhas << QString::fromLatin1(bytes.mid(pos, lf - pos));
        pos = lf + 1;
    }
    // Lines 11 to 16 (from 1) hold whole numbers: NX, its pair, NY, its pair, NZ, the rate.
    int numeros[LinhasCabecalho + 1] = {};
    // numeros is indexed by the line number from 1, while linhas counts from 0, hence the i - 1.
    for (int i = 11; i <= 16; ++i) {
        // A line written with CR LF keeps its CR: it is not part of the number.
        QString t = linhas[i - 1];
        if (t.endsWith(QLatin1Char('\r')))
            t.chop(1);
        bool ok = false;
        numeros[i] = t.trimmed().toInt(&ok);
        // The counts size the blocks and offsets below, so a negative one is refused here; zero
        // passes.
        if (!ok || numeros[i] < 0)
            return falha(tr_("Linha %1 do cabeçalho do arquivo wave não é um número inteiro: %2").arg(i).arg(t));
    }
    TWave& wave = w.Wave;
    QString* textos[] = {&wave.v1, &wave.CryptoVersion, &wave.GWName, &wave.SensorMAC, &wave.TimestampSensor,
                         &wave.TimestampGW, &wave.qualidadeSensor, &wave.qualidadeGW, &wave.bateria, &wave.TempC};
    for (int i = 0; i < 10; ++i)
        *textos[i] = linhas[i];
    wave.SeriesStartingAT = linhas[16];
    // Only the exact value 25000 is replaced, so the block sizes below follow the 16384 samples
    // really present. The flags keep the fact that a replacement took place.
    auto conta = [](int n) { return n == ContagemWaveReduzida ? AmostrasWaveReduzida : n; };
    w.NX = conta(numeros[11]);
    w.NY = conta(numeros[13]);
    w.NZ = conta(numeros[15]);
    w.XReduzido = numeros[11] == ContagemWaveReduzida;
    w.YReduzido = numeros[13] == ContagemWaveReduzida;
    w.ZReduzido = numeros[15] == ContagemWaveReduzida;
    wave.NumSamples = w.NZ;
    wave.SampleRate = numeros[16];

    // Sets of blocks X, Y, Z until the end; each complete set replaces the one before.
    const qsizetype conjunto = 2 * (qsizetype(w.NX) + w.NY + w.NZ);
    // Three zero counts would make the division below a division by zero.
    if (conjunto <= 0)
        return falha(tr_("O arquivo wave não tem um conjunto completo de amostras"));
    const qsizetype inicio = pos;
    // Whole division drops a partial set at the end. With 16384 samples per axis a set takes 2 *
    // 49152 = 98304 bytes, so 200000 bytes of data give 2 sets and 3392 bytes are ignored.
    const qsizetype completos = (bytes.size() - inicio) / conjunto;
    if (completos < 1)
        return falha(tr_("O arquivo wave não tem um conjunto completo de amostras"));
    w.Conjuntos = int(completos);
    // Skips the earlier sets, then the X and Y blocks of the last one. In the same example Z
    // starts 98304 + 65536 = 163840 bytes after the header.
    const unsigned char* z = reinterpret_cast<const unsigned char*>(bytes.constData()) + inicio
                             + (completos - 1) * conjunto + 2 * (qsizetype(w.NX) + w.NY);
    std::vector<double> bruto(size_t(w.NZ));
    double soma = 0;
    for (int i = 0; i < w.NZ; ++i) {
        // Samples are unsigned with the high byte first: bytes 1 and 244 give 1 * 256 + 244 = 500.
        bruto[size_t(i)] = double(z[2 * i] * 256 + z[2 * i + 1]);
        soma += bruto[size_t(i)];
    }
    // NZ can be 0 while X or Y has samples, and then there is nothing to divide.
    const double media = w.NZ > 0 ? soma / w.NZ : 0.0;
    wave.TabVal.resize(size_t(w.NZ));
    // Subtracting the mean removes the constant offset of the unsigned counts. A count of 1250
    // with a mean of 1000 leaves 250, which is 1 g, and so becomes FatorG.
    for (int i = 0; i < w.NZ; ++i)
        wave.TabVal[size_t(i)] = float((bruto[size_t(i)] - media) / ContagensPorG * FatorG);
    return true;
}

bool LeArquivoWave(const QString& caminho, ArquivoWave& w, QString* erro)
{
    QByteArray bytes;
    // The && stops at a failed file read, so w then keeps its previous contents.
    return leArquivoInteiro(caminho, bytes, erro) && LeArquivoWave(bytes, w, erro);
}

QStringList ItensPontosWave()
{
    return {QStringLiteral("  2k"), QStringLiteral("  4k"), QStringLiteral("  8k"), QStringLiteral("16k"),
            QStringLiteral("32k")};
}

// Clamping makes a list with no selection (-1) count as the first item, lines index 1.
int LinhasDoItemPontos(int item) { return std::clamp(item, 0, 4) + 1; }

int AmostrasDoItemPontos(int item) { return NumeroPontos(LinhasDoItemPontos(item)); }

// Item 4 asks for 32768 samples, more than the 16384 of a reduced block; item 3 asks for exactly
// 16384.
int ItemPontosWave(int item, bool reduzido) { return reduzido && item == 4 ? 3 : item; }

QStringList FiltrosWave(bool oldWave)
{
    return {QStringLiteral("50Hz"), QStringLiteral("100Hz"), QStringLiteral("200Hz"), QStringLiteral("500Hz"),
            QStringLiteral("1kHz"),  QStringLiteral("2kHz"),
            oldWave ? QStringLiteral("6kHz") : QStringLiteral("5kHz"), QStringLiteral("10kHz")};
}

// The old rate is tested first and gives 6, the position whose text FiltrosWave switches to
// "6kHz". Other rates are compared with 1000 divided by each table period, rounded because the
// quotient may miss the whole number slightly: a period of 0.08 gives 12500.
int IndiceFiltroWave(int taxa)
{
    if (OldWave(taxa))
        return 6;
    for (int i = 0; i < 8; ++i)
        if (std::nearbyint(1000.0 / double(TabelaTaqu[size_t(i)])) == double(taxa))
            return i;
    return -1;
}

QString VerificaImportacaoWave(const ArquivoWave& w, int itemPontosZ)
{
    if (IndiceFiltroWave(w.Wave.SampleRate) < 0)
        return tr_("A taxa de amostragem do arquivo wave (%1 Hz) não é a de nenhuma frequência máxima")
            .arg(w.Wave.SampleRate);
    // Fewer samples than this would later make CopiaMediaWave return false for the frame.
    const int np = AmostrasDoItemPontos(itemPontosZ);
    if (w.NZ < np)
        return tr_("O arquivo wave tem %1 amostras do eixo Z, menos que os %2 pontos escolhidos").arg(w.NZ).arg(np);
    return {};
}

QString NomeCanalWave(const QString& nomePonto, SentidoEixo z)
{
    static const char* sufixos[] = {"-H", "-V", "-A"};
    // The enum value is the index, so the suffixes must stay in the order of SentidoEixo.
    return nomePonto + QString::fromLatin1(sufixos[int(z)]);
}

void PreparaFrameWave(TFrameSinal& f, const ArquivoWave& w, int itemPontosZ, int indiceNorma)
{
    f.Wave = w.Wave;
    f.ComboBoxFiltroItens = FiltrosWave(OldWave(w.Wave.SampleRate));
    // An unknown rate would give -1 and falls back to the first entry; VerificaImportacaoWave
    // refuses such a rate beforehand.
    f.ComboBoxFiltro = std::max(IndiceFiltroWave(w.Wave.SampleRate), 0);
    f.Norma.Index = uint8_t(indiceNorma);
    f.BtnNormaImagem = indiceNorma + 37;
    // An imported measurement reaches no collector: every line count is offered.
    f.ComboBoxLinhasItens.clear();
    for (const char* c : CaptionsPontos)
        f.ComboBoxLinhasItens << QString::fromLatin1(c);
    f.ComboBoxLinhas = LinhasDoItemPontos(itemPontosZ);
    f.SpinEditMedia = 1;
    f.MostraTempoAquisicao();
    f.MontaNome();
}

bool CopiaMediaWave(TFrameSinal& f)
{
    // A negative NP becomes 0 before the cast, which would otherwise turn it into a huge size.
    // With NP at 0 the signal is emptied and the result is true.
    const size_t np = size_t(std::max(f.Adquirido.NP, 0));
    if (f.Wave.TabVal.size() < np)
        return false;
    f.Adquirido.Sinal.assign(f.Wave.TabVal.begin(), f.Wave.TabVal.begin() + qsizetype(np));
    return true;
}

} // namespace koru
