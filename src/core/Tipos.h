#pragma once
// Shared records, constant set-up tables, text tables and the motor catalogue.
//
// Records are plain value types. Variable-length members are std::vector / QString;
// fixed short texts (a length byte followed by n 8-bit characters) are ShortString<n>.
// Only TAlarme has a byte image that a file depends on (the band-set file); it is
// written and read through explicit serialise/deserialise functions.
#include <QByteArray>
#include <QFlags>
#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace koru {

namespace tipos_detail {
// Windows-1252 conversions used by ShortString (bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to
// the same code points; characters outside the code page become '?').
QByteArray encodeWin1252(const QString& text);
QString decodeWin1252(const char* bytes, int count);
} // namespace tipos_detail

// A fixed-capacity short text: one length byte followed by N bytes of 8-bit characters
// (Windows-1252). Longer texts are cut to N characters.
template <int N>
class ShortString {
    static_assert(N > 0 && N < 256, "short text capacity is 1..255");

public:
    static constexpr int Capacidade = N;
    static constexpr int TamanhoImagem = N + 1; // length byte + N characters

    ShortString() = default;
    ShortString(const QString& text) { assign(text); }           // NOLINT: implicit on purpose
    ShortString(const char* utf8) { assign(QString::fromUtf8(utf8)); } // NOLINT

    ShortString& operator=(const QString& text) { assign(text); return *this; }
    ShortString& operator=(const char* utf8) { assign(QString::fromUtf8(utf8)); return *this; }

    void assign(const QString& text) { setBytes(tipos_detail::encodeWin1252(text)); }

    // Sets the raw 8-bit characters, cut to N; the bytes behind the length are cleared.
    void setBytes(const QByteArray& bytes)
    {
        data_.fill(0);
        const int n = bytes.size() < N ? int(bytes.size()) : N;
        for (int i = 0; i < n; ++i)
            data_[i] = bytes[i];
        len_ = uint8_t(n);
    }

    QByteArray bytes() const { return QByteArray(data_.data(), len_); }
    QString toString() const { return tipos_detail::decodeWin1252(data_.data(), len_); }
    int length() const { return len_; }
    bool isEmpty() const { return len_ == 0; }

    // Byte image: the length byte and the N character bytes (as they stand, bytes behind
    // the length included, so an image read and written again is identical).
    void writeImage(char* out) const
    {
        out[0] = char(len_);
        for (int i = 0; i < N; ++i)
            out[1 + i] = data_[i];
    }
    // A length byte above N counts as N.
    void readImage(const char* in)
    {
        const int n = uint8_t(in[0]);
        len_ = uint8_t(n > N ? N : n);
        for (int i = 0; i < N; ++i)
            data_[i] = in[1 + i];
    }

    // Two short texts are equal when their texts are (bytes behind the length do not count).
    friend bool operator==(const ShortString& a, const ShortString& b)
    {
        return a.len_ == b.len_ && std::equal(a.data_.begin(), a.data_.begin() + a.len_, b.data_.begin());
    }

private:
    uint8_t len_ = 0;
    std::array<char, N> data_{};
};

// ---------------------------------------------------------------------------------------
// Signal records

// One complex spectral line (two single-precision reals).
struct TFFTComplex {
    float real = 0.0f;
    float imag = 0.0f;
    friend bool operator==(const TFFTComplex&, const TFFTComplex&) = default;
};

// The acquired signal of the current average.
// The phase of each line is that of its complex value in Spec.
struct TAdquirido {
    std::vector<float> Sinal;       // samples of one average
    std::vector<float> AmpF;        // amplitude of each line
    std::vector<TFFTComplex> Spec;  // complex spectrum
    float Taqu = 0.0f;              // sample interval, ms
    int32_t NP = 0;                 // samples of one average (1024..32768)
};

// The running spectrum average.
struct TMediaSpec {
    std::vector<float> Soma;        // running sum of the amplitude spectra
    std::vector<float> AmpF;        // Soma / number of averages so far
    std::vector<TFFTComplex> Spec;  // averaged amplitude with the last average's phase
};

// A signal derived from the measurement.
struct TFiltro {
    std::vector<float> Sinal;
    std::vector<float> AmpF;
    std::vector<TFFTComplex> Spec;
    float MaxAmpF = 0.0f; // largest spectral amplitude
    float FC = 0.0f;      // crest factor
    float Pico = 0.0f;    // peak
    float RMS = 0.0f;     // root mean square
    float PP = 0.0f;      // peak to peak
};

constexpr int NumeroBandas = 15;
constexpr int NumeroBode = 5;

// One stored measurement.
struct TDados {
    double DataHora = 0.0;      // day number since 30 Dec 1899 with fraction
    float MaxAmpF = 0.0f;       // largest amplitude of the final spectrum
    float Temperatura = 0.0f;   // degrees Celsius
    float RPM = 0.0f;           // shaft speed; 0 = unknown
    std::array<float, NumeroBandas> Bandas{}; // level of each alarm band
    std::array<float, NumeroBode> Bode{};     // amplitudes at 1x..5x the shaft speed
    std::vector<float> Sinal;   // waveform, engineering units
    std::vector<float> AmpF;    // final RMS amplitude spectrum
    uint8_t Pontos = 0;         // carried along, unused
};

// The measurement kind of a tab.
struct TNorma {
    uint8_t Index = 0;      // 0 envelope, 1 acceleration, 2 velocity, 3 other sensor
    QString Caption;        // "E", "A", "V", "X"
    QString Unidade;        // "g", "m/s2", "mm/s" or the typed unit
    QString Nome;           // e.g. "V 1kHz 8k"
    QString PicoNome;       // "Pico-Pico" or "Pico Max."
    uint8_t IndexPontos = 0; // lines index 0..5
    uint8_t IndexFreq = 0;   // maximum-frequency index 0..8
};

// The 15 alarm bands of a tab. Band 0 overall RMS, band 1 peak (peak-to-peak for the
// envelope and other sensors), band 2 crest factor, bands 3..14 user bands (line indices).
struct TAlarme {
    using NomeBanda = ShortString<25>;

    std::array<bool, NumeroBandas> Ativo{};
    std::array<bool, NumeroBandas> Rele{};
    std::array<NomeBanda, NumeroBandas> Nome{};
    std::array<int32_t, NumeroBandas> FreqInf{};
    std::array<int32_t, NumeroBandas> FreqSup{};
    std::array<int32_t, NumeroBandas> ExclInf{};
    std::array<int32_t, NumeroBandas> ExclSup{};
    std::array<bool, NumeroBandas> ExclAtivo{};
    std::array<float, NumeroBandas> Nivel1{};
    std::array<float, NumeroBandas> Nivel2{};

    // Size of the byte image (the band-set file): packed, little-endian, no padding.
    static constexpr int TamanhoImagem = 795;
    static constexpr int OffsetNome = 30;
    static constexpr int OffsetFreqInf = 420;

    // The exact 795-byte image.
    QByteArray serialize() const;
    // Reads an image; false (and `out` untouched) when the data are not exactly 795 bytes.
    // Any non-zero Boolean byte reads as true; a name length above 25 counts as 25.
    static bool deserialize(const QByteArray& image, TAlarme& out);

    friend bool operator==(const TAlarme&, const TAlarme&) = default;
};

// Range values of the frame's charts.
struct TMax {
    float Tempo = 0.0f;
    float Banda = 0.0f;
    float Tend = 0.0f;
    float CPB = 0.0f;
    float Bode_Min = 0.0f;
    float Bode_Max = 0.0f;
};

// A located spectral peak.
struct TLocate {
    float MaxFreq = 0.0f;
    float MaxAmp = 0.0f;
};

// One principal frequency.
struct TFreqPrinc {
    float Amp = 0.0f;
    float Freq = 0.0f;
};

// The two levels of an automatic band and its first line.
struct TAla_CPB {
    float Ala1 = 0.0f;
    float Ala2 = 0.0f;
    int32_t Freq = 0;
};

// A frequency mark on the spectrum.
struct TMarca {
    bool Checked = false;
    int32_t Position = 0; // line index
    ShortString<50> Coment;
};

// A bearing. Fault frequencies in thousandths of an order (value / 1000 x shaft speed).
struct TRol {
    ShortString<3> Marca;  // maker code; empty = no bearing
    ShortString<15> Tipo;  // designation
    int32_t QtEle = 0;     // rolling elements
    int32_t FTF = 0;
    int32_t BSF = 0;
    int32_t BPFO = 0;
    int32_t BPFI = 0;
    friend bool operator==(const TRol&, const TRol&) = default;
};

struct TShowRol {
    TRol Rol;
    float Rot = 0.0f; // shaft speed of that bearing
};

// A belt drive.
struct TCorreia {
    float RaioP1 = 0.0f;
    float RaioP2 = 0.0f;
    float Dist = 0.0f;
    float Compr = 0.0f;
    float Freq = 0.0f;
    float RotP1 = 0.0f;
    float RotP2 = 0.0f;
    bool P1In = false; // pulley 1 is the input side
};

// A phasor, phase in degrees.
struct TVetor {
    float Amp = 0.0f;
    float Fase = 0.0f;
};

// One balancing channel's reading and its averaged 1x vector.
struct TVetorBalance {
    std::vector<float> Sinal;
    float Amp = 0.0f;
    float Fase = 0.0f;
    float SomaCos = 0.0f;
    float SomaSen = 0.0f;
    float MediaCos = 0.0f;
    float MediaSen = 0.0f;
    TVetor Media;
    float Taqu = 0.0f;
    int32_t NP = 0;
};

// Initial, final and ideal values of a balancing job, one per plane.
struct TValoresBalance {
    std::array<float, 2> Inicial{};
    std::array<float, 2> Final{};
    std::array<float, 2> Ideal{};
};
struct TValoresRelatorio {
    std::array<float, 2> Inicial{};
    std::array<float, 2> Final{};
    std::array<float, 2> Ideal{};
};

// One reading from a route collector.
struct TColetor {
    QString NomePonto;
    QString Data;
    QString Celcius;
    QString RPM;
    QString NomeSinal;
    QString Nome_Norma;
    QString Ext;
    float Pico = 0.0f;
    float RMS = 0.0f;
    int32_t IdxFreq = 0;
    int32_t IdxNorma = 0;
    int32_t NrPontos = 0;
    float Vel_RMS = 0.0f;
    float Vel_Pico = 0.0f;
    float Env_RMS = 0.0f;
    float Env_Pico = 0.0f;
    float Acel_RMS = 0.0f;
    float Acel_Pico = 0.0f;
    std::vector<float> Sinal;
};

// Header and samples of an imported wave file.
struct TWave {
    QString v1;
    QString CryptoVersion;
    QString GWName;
    QString SensorMAC;
    QString TimestampSensor;
    QString TimestampGW;
    QString qualidadeSensor;
    QString qualidadeGW;
    QString bateria;
    QString TempC;
    int32_t NumSamples = 0;
    int32_t SampleRate = 0;
    QString SeriesStartingAT;
    std::vector<float> TabVal;
};

// Values of one point for the dashboard and route files.
struct TValJson {
    QString Dir;
    QString NomeColetor;
    QString Data;
    QString Norma;
    uint8_t NormaColetor = 0;
    QString RMS;
    QString Pico;
    QString Ala1_RMS;
    QString Ala2_RMS;
    QString Ala1_Pico;
    QString Ala2_Pico;
};

// One waveform read from a CSV file.
struct TValCSV {
    QString Caminho;
    QString Ponto;
    QString Rolamento;
    double DTS = 0.0;
    uint8_t Unidade = 0;
    QString Deteccao;
    QString Canal;
    int32_t Amostras = 0;
    float Tempo_Max = 0.0f;
    float RPM = 0.0f;
    QString Processo;
    QString Uni;
    bool Erro = false;
    std::vector<float> Dados;
};

// One saved answer set of the configuration wizard.
struct TSWizard {
    ShortString<50> Nome;
    std::array<QString, 40> Val;
};

// Which charts of the frames are shown.
enum TJanelaAtiva : unsigned {
    jaTempo = 0x1,
    jaFrequencia = 0x2,
    jaTendencia = 0x4,
    jaTabelaTendencia = 0x8,
};
Q_DECLARE_FLAGS(TJanelasAtivas, TJanelaAtiva)
Q_DECLARE_OPERATORS_FOR_FLAGS(TJanelasAtivas)

// Data object of a node of the route trees.
class TRotaFile {
public:
    TRotaFile(const QString& Arquivo, bool Lido, int Maquina)
        : FileName(Arquivo), WasChecked(Lido), MachineNumber(Maquina) {}
    QString FileName;
    bool WasChecked = false;
    int32_t MachineNumber = 0;
};

// Data object of an item of the balance-report list.
class TReportFile {
public:
    explicit TReportFile(const QString& Arquivo) : FileName(Arquivo) {}
    QString FileName;
};

// ---------------------------------------------------------------------------------------
// Set-up tables

// Sample interval in ms by maximum-frequency index (sample rate = 2.5 x maximum frequency).
// The tenth entry belongs to no caption and is never selected.
inline constexpr std::array<float, 10> TabelaTaqu = {8.0f, 4.0f, 2.0f, 0.8f, 0.4f, 0.2f, 0.08f, 0.04f, 0.02f, 0.01f};
// Sample interval used whatever the index when the old-wave option is on.
inline constexpr float TaquOldWave = 0.064f;

// Maximum-frequency captions (index 0..8; the envelope allows 0..4) and lines captions (0..5).
inline constexpr std::array<const char*, 9> CaptionsFreq = {"50Hz", "100Hz", "200Hz", "500Hz", "1kHz",
                                                            "2kHz", "5kHz", "10kHz", "20kHz"};
inline constexpr std::array<const char*, 6> CaptionsPontos = {"2k", "4k", "8k", "16k", "32k", "64k"};
inline constexpr int MaxIndexFreqEnvelope = 4;

// Samples per average for a lines index: 2^(index + 10). The final spectrum has twice as many lines.
constexpr int32_t NumeroPontos(int indexPontos) { return int32_t(1) << (indexPontos + 10); }

// Line spacing of the per-average spectrum in Hz: 1000 / Taqu / 2.5 / NP (single precision).
float StepHzMedia(float taqu, int32_t np);

// Amplifier gain by gain index.
inline constexpr std::array<uint8_t, 6> TabelaGanho = {1, 2, 4, 8, 16, 32};

// Chart scale steps. Steps are counted from 1: step k selects TabelaEscala[k - 1].
inline constexpr int NumeroEscalas = 26;
inline constexpr std::array<float, NumeroEscalas> TabelaEscala = {
    0.005f, 0.01f, 0.02f, 0.05f, 0.1f,   0.2f,    0.5f,    1.0f,    2.0f,     5.0f,     10.0f,    20.0f,    50.0f,
    100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f, 50000.0f, 100000.0f, 200000.0f, 500000.0f, 1000000.0f};
// The entry of scale step k (1..26); steps outside are clamped into the ladder.
float Escala(int passo);

// Acceleration in g times this factor gives m/s2.
inline constexpr float FatorG = 9.82f;

// ---------------------------------------------------------------------------------------
// Text tables

// Quality of an inspection item by its stored index: "?", "Bom", "Regular", "Ruim".
extern const std::array<QString, 4> NomesQualidade;
// States of an inspection item, assigned once at program start in the interface language
// by IniciaEstadosInspecao(); before that they hold the Portuguese texts.
extern std::array<QString, 5> EstadosInspecao;
void IniciaEstadosInspecao();
// The makers of the motor panel, in the order of its maker box.
extern const std::array<QString, 6> FabricantesMotor;

// ---------------------------------------------------------------------------------------
// Motor catalogue

struct TCatalogoMotor {
    QString Fabricante;
    std::vector<QString> Carcacas;   // frame names
    std::vector<QString> RolLA;      // drive-end bearing per frame
    std::vector<QString> RolLOA;     // non-drive-end bearing per frame
    int PrimeiraGrande = 0;          // index of the first large frame
    std::vector<QString> RolOp_LA;   // optional drive-end bearings of the large frames
    std::vector<QString> RolOp_LOA;  // optional non-drive-end bearings of the large frames
    std::array<std::vector<uint8_t>, 4> Ranhuras; // rotor slots per frame for 2, 4, 6, 8 poles

    int numeroCarcacas() const { return int(Carcacas.size()); }
    // The optional bearings of a frame: empty for frames outside the large-frame range.
    QString rolOpLA(int carcaca) const;
    QString rolOpLOA(int carcaca) const;
    // Rotor slot count for a frame and pole index (0..3 for 2, 4, 6, 8 poles); 0 = unknown.
    uint8_t ranhuras(int carcaca, int indexPolos) const;
    // The slot count as shown: empty when unknown.
    QString textoRanhuras(int carcaca, int indexPolos) const;
};

// The catalogue, one entry per maker in FabricantesMotor order.
const std::array<TCatalogoMotor, 6>& CatalogoMotores();

} // namespace koru
