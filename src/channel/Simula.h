#pragma once
// The virtual machine: a motor driving, through a coupling, a two-stage gearbox (12:25, then
// 16:34) and a pump with 8 vanes, with eleven defects whose levels the user sets. It stands in
// for the collector: each acquisition asks it for the waveform that a sensor at one of the
// machine's measuring points would measure, with the once-per-revolution pulses and the
// largest sample for the over and under range decision.
//
// This is the model of the virtual machine window; it runs without widgets. The window shows
// it and reports the synthesis' progress through SimulaHost. The random numbers come from an
// injected generator, so that a synthesis can be repeated exactly.
#include "frame/IMaquinaVirtual.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <random>

namespace koru {

// The eleven defect amplitudes of a synthesis.
struct TDefeito {
    float Folga = 0;        // looseness
    float MotorLA = 0;      // motor unbalance, drive end
    float MotorLO = 0;      // motor unbalance, non-drive end
    float Eletrico = 0;     // electrical
    float Apoio = 0;        // soft foot
    float RolMotor = 0;     // motor bearing
    float Acoplamento = 0;  // coupling misalignment
    float Estagio1 = 0;     // gearbox stage 1
    float Estagio2 = 0;     // gearbox stage 2
    float Bomba = 0;        // pump
    float Global = 0;       // overall gain (and noise)
};

// Indexes of the defect list and of the levels.
namespace defeito {
inline constexpr int DesbalMLO = 0, DesbalMLA = 1, Folga = 2, Eletrico = 3, PeSolto = 4, Alinhamento = 5,
                     RolMotor = 6, Estagio1 = 7, Estagio2 = 8, Bomba = 9, Global = 10;
inline constexpr int Numero = 11;
} // namespace defeito

// The defect list (Portuguese source texts, in level order).
inline constexpr std::array<const char*, defeito::Numero> NomesDefeitos = {
    "Desbal. MLO", "Desbal. MLA",           "Folga",
    "Def. Elétrico", "Pé Solto",            "Alinhamento",
    "Rol. SKF(6205)", "Red. 1º Est. (12:25)", "Red. 2º Est. (16:34)",
    "Bomba",       "Global"};

inline constexpr int NivelInicial = 20;
inline constexpr int RotacaoInicial = 1780;
inline constexpr int RotacaoMaxima = 10000;

// Measuring points of the sensors (position codes): 0 the sensor's home, 1 motor non-drive end
// vertical, 2 motor non-drive end horizontal, 3 motor drive end horizontal, 4 motor drive end
// axial, 5 motor drive end vertical, 6 gearbox horizontal, 7 pump horizontal.
inline constexpr int PosicaoOrigem = 0;
inline constexpr int PosicaoAxial = 4;
inline constexpr int NumeroPosicoes = 8;

// Random whole numbers for the synthesis' noise.
class GeradorAleatorio {
public:
    virtual ~GeradorAleatorio() = default;
    // A new seed; the synthesis takes one at every call.
    virtual void semeia() = 0;
    // A whole number from 0 to n - 1; 0 when n < 1.
    virtual int inteiro(int n) = 0;
};

// The program's generator.
class GeradorPadrao : public GeradorAleatorio {
public:
    void semeia() override;
    int inteiro(int n) override;

private:
    std::mt19937 m_gerador{std::random_device{}()};
};

// What the synthesis reports while it runs (the main window's panes and the link's watchdog).
// Every method does nothing by default.
class SimulaHost {
public:
    virtual ~SimulaHost() = default;
    virtual void statusComunica(const QString&) {}  // the communication status pane
    virtual void progressoSinal(int /*percent*/) {}  // the signal progress bar
    // One step of the simulated acquisition time: a pause of about 1 ms with the window
    // messages processed and the link's reply-wait tick counter reset.
    virtual void passoAquisicao() {}
    virtual void fimPontos() {}                      // the link's end-of-samples flag
};

// The hammer sound that a blow makes, by the hammer's left edge in the picture (a file beside
// the program).
QString SomDaPancada(int esquerda);

class TSimula : public IMaquinaVirtual {
public:
    // A null generator takes the program's.
    explicit TSimula(std::unique_ptr<GeradorAleatorio> gerador = nullptr);

    void setHost(SimulaHost* host) { m_host = host; }

    // ---- State the window edits -------------------------------------------------------------
    std::array<uint8_t, defeito::Numero> Niveis{};  // levels 0..100, each 20 at start
    TDefeito AmpDef;                                // working amplitudes of the last synthesis
    float FaseLA = 0;                               // unbalance phase, drive end, degrees
    float FaseLO = 0;                               // unbalance phase, non-drive end, degrees
    bool LeNivel = false;                           // level check: no simulated acquisition time
    int RPM = RotacaoInicial;                       // motor speed, 0..10000
    bool Desligada = false;                         // the machine switch is down (machine off)
    bool Pancada = false;                           // a hammer blow waits for the synthesis
    std::array<int, 2> PosSensor{};                 // position codes of sensors 1 and 2

    // ---- The synthesis --------------------------------------------------------------------
    void GeraSeno(const TNorma& norma, int canal, int ganho, bool usaK0, std::vector<int>& k0,
                  std::vector<float>& sinal) override;
    float MaxSimula() const override { return m_maxSimula; }
    void SetLeNivel(bool nivel) override { LeNivel = nivel; }
    int RotacaoMotor() const override { return RPM; }

    // The position code of the sensor of a collector input (inputs 3 to 8 have no sensor on
    // the machine: their home).
    int PosicaoCanal(int canal) const;
    // The amplitudes of a synthesis at a position (levels and position factors).
    TDefeito Amplitudes(int posicao) const;

    // ---- Operations of the window ---------------------------------------------------------
    // "Zera Todos": every level back to 20.
    void ZeraTodos();
    // A measuring point takes a sensor only when it holds none; the home takes any.
    bool PodeColocarSensor(int sensor, int posicao) const;
    // Sensor 1 or 2 to a position.
    void ColocaSensor(int sensor, int posicao);

    // Level files (".Defcfg", INI, section "Niveis", keys Valor0..Valor10). Opening reads a
    // missing or unreadable key as 20 and keeps every level within 0..100; a file that cannot
    // be read changes nothing. Saving keeps the other lines of an existing file. False with a
    // message in erro on failure.
    bool AbreNiveis(const QString& arquivo, QString* erro = nullptr);
    bool SalvaNiveis(const QString& arquivo, QString* erro = nullptr) const;

private:
    SimulaHost& host();
    void aquisicaoSimulada(const TNorma& norma, std::vector<float>& sinal);

    std::unique_ptr<GeradorAleatorio> m_gerador;
    SimulaHost* m_host = nullptr;
    SimulaHost m_hostNulo;
    float m_maxSimula = 0;
};

} // namespace koru
