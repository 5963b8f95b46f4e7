/*
 * Builds a vibration signal sample by sample from the defect levels, the motor speed and the
 * sensor's position, then plays out the time an acquisition would take. GeraSeno gets the position
 * from PosicaoCanal and the scaled levels from Amplitudes, fills the samples and the pulse list,
 * and hands the samples to aquisicaoSimulada. That method reports to the host step by step and can
 * replace the signal with the ringing of a hammer blow. Speed and positions are public fields, so
 * they are clamped where the synthesis uses them.
 */
#include "channel/Simula.h"

#include "platform/IniFile.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double Grau = Pi / 180.0;
// Bearing impacts per revolution (the motor bearing's outer race), and the gear stages: the
// second stage meshes at 16 x 12 / 25 = 7.68 times the motor speed; the pump turns at 7.68 / 34.
constexpr double OrdemRolamento = 3.585;
constexpr double OrdemEstagio2 = 7.68;
constexpr double OrdemBomba = 7.68 / 34.0;
// The impact response of a hammer blow is left at 0 where its denominator nears 0.
constexpr double SenoMinimo = 1e-6;

const QString SecaoNiveis = QStringLiteral("Niveis");

QString chaveNivel(int i) { return QStringLiteral("Valor") + QString::number(i); }

} // namespace

void GeradorPadrao::semeia() { m_gerador.seed(std::random_device{}()); }

int GeradorPadrao::inteiro(int n)
{
    // The distribution needs an upper bound of at least 0; n = 0 would ask for the range 0 to -1.
    if (n < 1)
        return 0;
    return std::uniform_int_distribution<int>(0, n - 1)(m_gerador);
}

QString SomDaPancada(int esquerda)
{
    if (esquerda < 208)
        return QStringLiteral("pancadaconv4.wav");
    if (esquerda < 360)
        return QStringLiteral("pancadaconv2.wav");
    return QStringLiteral("pancadaconv6.wav");
}

TSimula::TSimula(std::unique_ptr<GeradorAleatorio> gerador)
    : m_gerador(gerador ? std::move(gerador) : std::make_unique<GeradorPadrao>())
{
    Niveis.fill(NivelInicial);
}

SimulaHost& TSimula::host() { return m_host ? *m_host : m_hostNulo; }

// PosSensor can be written from outside, so a code beyond 0..7 is brought to the nearest end
// before it selects factors and phases.
int TSimula::PosicaoCanal(int canal) const
{
    if (canal == 1 || canal == 2)
        return std::clamp(PosSensor[size_t(canal - 1)], 0, NumeroPosicoes - 1);
    return PosicaoOrigem;
}

TDefeito TSimula::Amplitudes(int posicao) const
{
    using namespace defeito;
    TDefeito d;
    d.MotorLO = Niveis[DesbalMLO];
    d.MotorLA = Niveis[DesbalMLA];
    d.Folga = Niveis[defeito::Folga];
    d.Eletrico = Niveis[defeito::Eletrico];
    d.Apoio = Niveis[PeSolto];
    d.Acoplamento = Niveis[Alinhamento];
    d.RolMotor = Niveis[defeito::RolMotor];
    d.Estagio1 = Niveis[defeito::Estagio1];
    d.Estagio2 = Niveis[defeito::Estagio2];
    d.Bomba = Niveis[defeito::Bomba];
    d.Global = Niveis[defeito::Global];
    // How much of each defect reaches the point: the raw levels of the motor bearing and of
    // the gear stages are scaled afresh at some points.
    const float n6 = Niveis[defeito::RolMotor], n7 = Niveis[defeito::Estagio1], n8 = Niveis[defeito::Estagio2];
    // The factors apply to copies, so Niveis stays as the user set it. With every level at 20,
    // position 1 gives MotorLO 100, Apoio 160, Bomba 2.5 and Estagio1 80. A field that a case does
    // not name keeps its plain level.
    switch (posicao) {
    case 0:
        d.Folga /= 5; d.MotorLO /= 5; d.MotorLA /= 5; d.Eletrico /= 10; d.Apoio /= 10; d.Bomba /= 10;
        d.RolMotor = n6 / 10; d.Estagio1 = n7 / 10; d.Estagio2 = n8 / 10;
        break;
    case 1:
        d.MotorLO *= 5; d.Acoplamento /= 2; d.Apoio *= 8; d.Bomba /= 8;
        d.RolMotor = n6 / 2; d.Estagio1 = n7 * 4; d.Estagio2 = n8 * 2;
        break;
    case 2:
        d.RolMotor = n6 / 5; d.Folga *= 2; d.MotorLA *= 3; d.MotorLO *= 5; d.Apoio /= 2; d.Bomba /= 10;
        break;
    case 3:
        d.MotorLA *= 5; d.MotorLO *= 3; d.Acoplamento *= 4; d.Bomba /= 5;
        d.RolMotor = n6 * 2; d.Estagio1 = n7 * 4; d.Estagio2 = n8 * 2;
        break;
    case 4:
        d.MotorLO /= 2; d.Acoplamento *= 10; d.Bomba /= 5; d.RolMotor = n6 * 2;
        break;
    case 5:
        d.MotorLA *= 5; d.Acoplamento *= 2; d.Apoio *= 8; d.Bomba /= 5;
        d.RolMotor = n6 * 2; d.Estagio1 = n7 * 4; d.Estagio2 = n8 * 2;
        break;
    case 6:
        d.RolMotor = n6 / 5; d.MotorLA *= 2; d.MotorLO /= 2; d.Estagio1 *= 2; d.Estagio2 *= 8;
        d.Eletrico /= 5; d.Bomba /= 2; d.Apoio /= 5;
        break;
    case 7:
        d.RolMotor = n6 / 10; d.MotorLA /= 8; d.MotorLO /= 4; d.Apoio /= 10; d.Eletrico /= 10;
        break;
    default:
        break;
    }
    return d;
}

// Works in this order: reseed, clear the results of the previous call, take the amplitudes, find
// the pulses, sum the defects into each sample and, for norma.Index 0, overwrite them with the
// envelope. The size of sinal on entry sets the number of samples. k0 stays empty when usaK0 is
// false or the motor stands still.
void TSimula::GeraSeno(const TNorma& norma, int canal, int ganho, bool usaK0, std::vector<int>& k0,
                       std::vector<float>& sinal)
{
    host().statusComunica(tr_("Convertendo dados"));
    m_gerador->semeia();
    m_maxSimula = 0;
    k0.clear();

    const int n = int(sinal.size());
    const int P = PosicaoCanal(canal);
    AmpDef = Amplitudes(P);
    const TDefeito& d = AmpDef;
    const double T = TabelaTaqu[std::min<size_t>(norma.IndexFreq, TabelaTaqu.size() - 1)];
    const double S = std::clamp(RPM, 0, RotacaoMaxima);
    // A machine that does not turn gives no vibration and no pulses.
    if (S <= 0) {
        // The acquisition still runs at zero speed, because a bump test needs its steps and the
        // end of samples must be reported.
        std::fill(sinal.begin(), sinal.end(), 0.0f);
        aquisicaoSimulada(norma, sinal);
        return;
    }

    // T is in milliseconds per sample: at 1780 rpm and T = 0.1 a revolution takes 60000 / 178 =
    // 337.1 samples. S is above 0 from here on, as this division requires.
    const double s = 60000.0 / (S * T);  // samples per revolution
    const double PP = (50.0 * P - 180.0) * Grau;
    auto angulo = [s](int i) { return 2.0 * Pi * i / s; };

    // Once-per-revolution pulses: where the shaft angle's cosine rises through 0.
    if (usaK0) {
        // The index before the crossing is stored. With s = 10, sample 7 stands at 252 degrees and
        // sample 8 at 288, so the pulses are 7, 17, 27 and so on.
        float atual = float(std::cos(angulo(0)));
        for (int i = 0; i + 1 < n; ++i) {
            const float proximo = float(std::cos(angulo(i + 1)));
            if (atual <= 0 && proximo > 0)
                k0.push_back(i);
            atual = proximo;
        }
    }

    // Unbalance phase of the point.
    const double F = P == 2 ? FaseLO : P == 3 ? FaseLA : 0.0;
    const double U = (F - 180.0) * Grau;
    const double V = U + 60.0 * Grau;
    // Global 20 makes the noise a whole number from 0 to 19. Global 0 leaves no vibration at all,
    // since it also multiplies the sum of the defects.
    const int ruido = int(std::trunc(d.Global));
    const double escala = double(ganho) / 1000.0 * S / 1000.0;

    for (int i = 0; i < n; ++i) {
        const double a = angulo(i);
        const double t = i * T / 1000.0;
        const double m = std::fabs(std::cos(Pi * i / s));
        const double b = P == 5 ? std::cos(a + PP + U) : std::sin(a + PP + U);
        const double sigma = b > 0 ? 1.0 : -1.0;
        double x = b * (1.0 + d.MotorLO + d.MotorLA);
        // The soft foot adds a square wave in step with the unbalance. Only these two are divided
        // by 3; the terms added below keep their own weights.
        x = (x + d.Apoio * sigma / 50.0) / 3.0;
        x += d.Acoplamento * (std::cos(a + PP + V) / 10 + std::sin(2 * a + PP + V) / 5 + std::sin(3 * a + PP + V) / 10);
        // Tied to time and not to the shaft angle, so these lines stay at 120 and 60 Hz at any
        // motor speed.
        x += d.Eletrico * std::sin(2 * Pi * 120 * t) + d.Eletrico / 6 * std::cos(2 * Pi * 60 * t);
        x += d.Folga / 5 * std::cos(a / 3 + PP);
        x += d.Bomba * (std::cos(OrdemBomba * a + PP) + std::cos(8 * OrdemBomba * a + PP));
        x += m * d.Estagio1
             * (std::sin(12 * a + PP) + std::sin(24 * a + PP) / 2 + std::cos(36 * a + PP) / 4
                + std::sin(48 * a + PP) / 3);
        const double e2 = OrdemEstagio2 * a;
        x += m * d.Estagio2
             * (std::sin(e2 + PP) + std::sin(2 * e2 + PP) / 2 + std::cos(3 * e2 + PP) / 4 + std::sin(4 * e2 + PP) / 3);
        const double k = OrdemRolamento * a;
        x += d.RolMotor
             * (std::sin(k) + 4 * std::sin(2 * k) + std::sin(3 * k) + 2 * std::sin(4 * k) + 3 * std::sin(5 * k));
        // The noise joins before the scaling, so it grows with gain and speed like the rest.
        x = x * d.Global + m_gerador->inteiro(ruido);
        x = x * escala;
        sinal[size_t(i)] = float(x);
        m_maxSimula = std::max(m_maxSimula, std::fabs(float(x)));
    }

    // The envelope: the bearing impacts, modulated by the shaft, above a floor.
    if (norma.Index == 0) {
        for (int i = 0; i < n; ++i) {
            const double a = angulo(i);
            const double k = OrdemRolamento * a;
            double e = d.RolMotor * (std::sin(k + PP) + std::cos(3 * k + PP) + std::cos(5 * k + PP));
            if (e < 0.7)
                e /= 10;
            e *= std::fabs(std::cos(Pi * i / s));
            const float v = float(ganho * e);
            sinal[size_t(i)] = v;
            m_maxSimula = std::max(m_maxSimula, std::fabs(v));
        }
        // With a maximum of 100 the noise term runs from -0.5 to 8.5: a sample of 90 ends between
        // 19.5 and 28.5, while one of 50 stays under the floor of 70 and becomes 0. A maximum
        // below 10 gives faixa 0, which inteiro accepts.
        const int faixa = int(std::trunc(m_maxSimula)) / 10;
        for (int i = 0; i < n; ++i) {
            const double v = sinal[size_t(i)] - 0.7 * m_maxSimula + (m_gerador->inteiro(faixa) - 0.5);
            sinal[size_t(i)] = float(std::max(v, 0.0));
        }
    }
    aquisicaoSimulada(norma, sinal);
}

void TSimula::aquisicaoSimulada(const TNorma& norma, std::vector<float>& sinal)
{
    // A blow counts only while the acquisition time below runs.
    Pancada = false;
    const int n = int(sinal.size());
    if (!LeNivel && n > 1) {
        // About one millisecond of pause per 8 ms of signal, as a collector would take.
        const double T = TabelaTaqu[std::min<size_t>(norma.IndexFreq, TabelaTaqu.size() - 1)];
        const int n1 = n - 1;
        // 8192 samples at T = 0.1 last 819 ms and give 102, so k runs from 1 to 101 and the
        // percentage ends at 99.
        const int passos = int(std::trunc(n1 * T)) / 8;
        for (int k = 1; k < passos; ++k) {
            host().passoAquisicao();
            host().progressoSinal(int(std::trunc(double(k) / passos * 100)));
            // Tested after the host's step, since a blow can arrive while that step handles window
            // messages. The envelope ignores blows.
            if (!(Desligada && norma.Index != 0 && Pancada))
                continue;
            // The machine is off and struck (at any motor speed, at rest too: a bump test):
            // silence until the blow, then its ringing.
            Pancada = false;
            // The step number is also the first sample of the ringing. A later blow in the same
            // run clears everything before it and rewrites the rest, so the last one decides the
            // signal.
            std::fill(sinal.begin(), sinal.begin() + k, 0.0f);
            int c = 20;
            for (int j = k; j < n; ++j, ++c) {
                const double num = std::sin(2 * Pi * c * T / (n1 / 30.0));
                const double den = std::sin(2 * Pi * c / (8 * T * n1));
                sinal[size_t(j)] = std::fabs(den) < SenoMinimo ? 0.0f : float(num / den);
            }
        }
    }
    host().statusComunica(tr_("Pronto"));
    host().fimPontos();
    host().progressoSinal(0);
}

void TSimula::ZeraTodos() { Niveis.fill(NivelInicial); }

bool TSimula::PodeColocarSensor(int sensor, int posicao) const
{
    if (sensor < 1 || sensor > 2 || posicao < 0 || posicao >= NumeroPosicoes)
        return false;
    if (posicao == PosicaoOrigem)
        return true;
    return PosSensor[0] != posicao && PosSensor[1] != posicao;
}

// Does not look whether the point is taken; PodeColocarSensor answers that and has to be asked
// first. Values out of range are ignored.
void TSimula::ColocaSensor(int sensor, int posicao)
{
    if (sensor >= 1 && sensor <= 2 && posicao >= 0 && posicao < NumeroPosicoes)
        PosSensor[size_t(sensor - 1)] = posicao;
}

bool TSimula::AbreNiveis(const QString& arquivo, QString* erro)
{
    IniFile ini;
    if (!ini.load(arquivo, erro))
        return false;
    if (!ini.exists()) {
        if (erro)
            *erro = tr_("Arquivo não encontrado") + QLatin1Char(' ') + arquivo;
        return false;
    }
    // Clamped before the narrowing to 8 bits: 300 becomes 100, where a bare cast would give 44.
    for (int i = 0; i < defeito::Numero; ++i)
        Niveis[size_t(i)] = uint8_t(std::clamp(ini.ReadInteger(SecaoNiveis, chaveNivel(i), NivelInicial), 0, 100));
    return true;
}

bool TSimula::SalvaNiveis(const QString& arquivo, QString* erro) const
{
    // An existing file keeps its other lines; one that cannot be read is not written over.
    IniFile ini;
    if (!ini.load(arquivo, erro))
        return false;
    for (int i = 0; i < defeito::Numero; ++i)
        ini.WriteInteger(SecaoNiveis, chaveNivel(i), Niveis[size_t(i)]);
    return ini.saveAs(arquivo, erro);
}

} // namespace koru
