#pragma once
// The orbit's reading without the window: the checks before a read, the sensor supply and the
// gains of the selected pair of inputs, the two-channel exchange (or the virtual machine's
// synthesis), the decoding and scaling, the spectra of both channels, and the continuous
// reading. A reading that fails or is stopped changes nothing of the last one: its samples,
// marks, spectra and MaxP stay as they were. The device traffic goes through IHostOrbita.
#include "balancing/Orbita.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace koru {

class IMaquinaVirtual;

// What the reading asks of the main window and its link.
class IHostOrbita {
public:
    virtual ~IHostOrbita() = default;

    // The virtual machine is the selected link (its synthesis then stands for the collector).
    virtual IMaquinaVirtual* MaquinaVirtual() const = 0;
    virtual int VersaoHardware() const = 0;
    // The link's cancel flag.
    virtual bool Parado() const = 0;
    virtual void SetParado(bool p) = 0;
    // A command to the collector (carriage return added).
    virtual void EnviaComando(const QByteArray& comando) = 0;
    // The fixed pauses after a supply command, the gain command of the first input and of the
    // second, and a gain chosen by hand.
    enum class Pausa { ICP, GanhoPrimeira, GanhoSegunda, GanhoManual };
    virtual void Espera(Pausa p) = 0;
    // Level check of an input (1-based): over and under range as the collector says them.
    virtual void LeNivel(int entrada, bool& over, bool& under) = 0;
    // One speed reading in RPM; false when none came.
    virtual bool MedeRPM(float& rpm) = 0;
    enum class Troca { Ok, Parada, Falha };
    // The two-channel exchange ("O1" + the digits; echo checked, asked again after a silence
    // or a short line): when Ok the NP counts of each input of the pair, not centred, and the
    // marks; the cause in erro when Falha.
    virtual Troca LeCanais(int indexFreq, int indexPontos, bool k0, int indexGanho,
                           std::array<std::vector<float>, 2>& sinal, std::vector<int>& marcas, QString& erro) = 0;
    // The read controls of every window.
    virtual void LeituraHabilitada(bool ativo) = 0;
    // The signal progress bar's maximum (seconds of signal) and its position.
    virtual void Progresso(int maximo, int posicao) = 0;
    // The folder selected in the data-folder tree, and the base data folder.
    virtual QString DiretorioDados() const = 0;
    virtual QString DiretorioBase() const = 0;
};

// The set-up of a reading, from the window's controls.
struct TConfigOrbita {
    int IndexFreq = 4;           // "1k"
    int IndexPontos = 3;         // "8k"
    int Par = 0;                 // input pair "1 e 2"
    std::array<int, 2> Ganho = {3, 3};
    std::array<QString, 2> Sensi = {QStringLiteral("100"), QStringLiteral("100")};
    std::array<QString, 2> Nome;
    bool Acel = true, ICP = true, GanhoAuto = true, K0 = false;
    int Norma = 1;               // 1 acceleration, 2 velocity, 3 other sensor
    float PassaAlta = 2;         // Hz
};

// A reading's checks in order (sensitivities, names, the kind against the sensor); the warning
// of the first that fails, empty when all pass.
QString VerificaLeituraOrbita(const TConfigOrbita& c);
// The folder of a reading's files: the data folder, "Orbita", the joined channel names, the
// Fmax and lines texts, each ending in '/'. Empty when the joined name is no safe folder name or
// the folder would leave base; canalRuim then names the channel (1 or 2) at fault.
QString PastaOrbita(const QString& dados, const QString& base, const std::array<QString, 2>& nomes,
                    const QString& fmax, const QString& linhas, int* canalRuim = nullptr);

class TLeituraOrbita {
public:
    explicit TLeituraOrbita(IHostOrbita& host) : m_host(host) {}

    // ---- The reading ------------------------------------------------------------------
    // The read cycle: one pass, or passes while Repete() holds. Depois runs after each pass that
    // read (the window refreshes); Ganhos after the automatic gain changed a selector. False
    // when no pass read: a check failed (the warning was shown), the reading failed (the
    // message names the cause) or was stopped.
    bool Le(TConfigOrbita& config);
    std::function<bool()> Repete;
    std::function<void(const TConfigOrbita&)> Depois;
    std::function<void(const TConfigOrbita&)> Ganhos;
    // A reading runs (a second one is refused).
    bool Lendo() const { return m_lendo; }

    // The kind and set-up of the reading shown.
    TDimensaoOrbita Dim;
    int Norma = 2;
    std::array<TOrbita, 2> Canal;
    std::array<TFiltrado, 2> Filtrado;
    float MaxP = 0;
    std::vector<int> Tabela_K0;
    float Rotacao = 0;
    double Data = 0;
    std::array<bool, 2> Over{}, Under{};
    std::array<bool, 2> GanhoBaixado{};

    // Resizes everything for a new set-up (lines change, a file opened); the samples are 0.
    void Dimensiona(const TDimensaoOrbita& d);
    // Spectra of both channels from their samples (a reading: high-pass, integration for
    // velocity and MaxP; a file: plain spectra).
    void Espectros(float passaAlta, bool leitura);

private:
    bool passe(TConfigOrbita& c, int primeira);
    bool ajustaGanhos(TConfigOrbita& c, int primeira);
    void enviaGanhos(const TConfigOrbita& c, int primeira);

    IHostOrbita& m_host;
    bool m_lendo = false;
};

// The gain commands of a pair as they go at a read with the automatic gain off: "G" + first input
// + index of selector 1, "G" + second input + index of selector 2.
std::array<QByteArray, 2> ComandosGanhoOrbita(int primeira, const std::array<int, 2>& ganho);

} // namespace koru
