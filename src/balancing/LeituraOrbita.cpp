/*
 * Reads the orbit of two channels from the collector or the virtual machine, once or in a loop. Le
 * checks the set-up, refuses a nested call, sends supply and manual gains, then calls passe until
 * a pass fails, a stop comes or Repete ends it. A pass works on local buffers and moves them into
 * the public members only after the samples arrived, so the resizing, scaling and spectra at its
 * end must stay in that order. The configuration belongs to the caller and is changed in place by
 * clamping and automatic gain.
 */
#include "balancing/LeituraOrbita.h"

#include "balancing/Balanceamento.h"
#include "balancing/LeituraBalance.h"
#include "frame/IMaquinaVirtual.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDateTime>
#include <QDir>

#include <algorithm>

namespace koru {

namespace {

int ganhoIndex(int i) { return std::clamp(i, 0, 5); }

} // namespace

QString VerificaLeituraOrbita(const TConfigOrbita& c)
{
    for (int n = 1; n <= 2; ++n) {
        const QString& s = c.Sensi[size_t(n - 1)];
        // Written as a negated "greater than" so that zero, negative values and a NaN are all
        // refused.
        if (s.trimmed().isEmpty() || !(TBalanceamento::Valor(s) > 0))
            return tr_("Defina Sensibilidade para o canal") + QLatin1Char(' ') + QString::number(n);
    }
    // Runs after both sensitivities passed, so a bad sensitivity on channel 2 is reported before a
    // missing name on channel 1.
    for (int n = 1; n <= 2; ++n)
        if (c.Nome[size_t(n - 1)].trimmed().isEmpty())
            return tr_("Defina um Nome para o Canal") + QLatin1Char(' ') + QString::number(n);
    // Acceleration and velocity need accelerometers.
    if (!c.Acel && c.Norma != 3)
        return tr_("O Sensor desse canal não é um acelerômetro");
    return {};
}

QString PastaOrbita(const QString& dados, const QString& base, const std::array<QString, 2>& nomes, const QString& fmax,
                    const QString& linhas, int* canalRuim)
{
    if (canalRuim)
        *canalRuim = 0;
    const QString ponto = nomes[0] + QLatin1Char(' ') + nomes[1];
    if (!nomeSeguro(ponto)) {
        // Channel 1 is blamed if its own name is unsafe or holds ".."; otherwise the fault goes to
        // channel 2, even when only the joined name fails.
        if (canalRuim)
            *canalRuim = nomeSeguro(nomes[0]) && !nomes[0].contains(QLatin1String("..")) ? 2 : 1;
        return {};
    }
    // With dados "/d", names "A" and "B", fmax "1k" and linhas "800" this gives "/d/Orbita/A B/1k
    // 800/".
    const QString pasta = QDir(dados).filePath(QStringLiteral("Orbita/") + ponto + QLatin1Char('/') + fmax +
                                               QLatin1Char(' ') + linhas) +
                          QLatin1Char('/');
    const QString raiz = base.isEmpty() ? dados : base;
    if (dados.isEmpty() || !dentroDe(raiz, pasta)) {
        if (canalRuim)
            *canalRuim = 1;
        return {};
    }
    return pasta;
}

std::array<QByteArray, 2> ComandosGanhoOrbita(int primeira, const std::array<int, 2>& ganho)
{
    return {ComandoGanho(primeira, ganhoIndex(ganho[0])), ComandoGanho(primeira + 1, ganhoIndex(ganho[1]))};
}

void TLeituraOrbita::Dimensiona(const TDimensaoOrbita& d)
{
    Dim = d;
    for (int c = 0; c < 2; ++c)
        DimensionaBuffers(d, Canal[size_t(c)], Filtrado[size_t(c)]);
}

void TLeituraOrbita::Espectros(float passaAlta, bool leitura)
{
    // MaxP is cleared once, before the loop, because both channels are given the same variable.
    // For a file each channel gets a throwaway maximum instead, and MaxP keeps its value.
    if (leitura)
        MaxP = 0;
    for (int c = 0; c < 2; ++c) {
        float maximo = 0;
        EspectroOrbita(Canal[size_t(c)], Dim.df, leitura ? passaAlta : -1.0f, leitura && Norma == 2,
                       leitura ? MaxP : maximo);
    }
}

void TLeituraOrbita::enviaGanhos(const TConfigOrbita& c, int primeira)
{
    const auto cmd = ComandosGanhoOrbita(primeira, c.Ganho);
    m_host.EnviaComando(cmd[0]);
    m_host.Espera(IHostOrbita::Pausa::GanhoPrimeira);
    m_host.EnviaComando(cmd[1]);
    m_host.Espera(IHostOrbita::Pausa::GanhoSegunda);
}

bool TLeituraOrbita::ajustaGanhos(TConfigOrbita& c, int primeira)
{
    // The loop ends because a selector that was lowered once is barred from rising again. Starting
    // at 3, an under range gives 4, an over range there gives 3 and sets GanhoBaixado, and a new
    // under range at 3 changes nothing.
    for (;;) {
        if (m_host.Parado())
            return false;
        for (int& g : c.Ganho)
            g = ganhoIndex(g);
        enviaGanhos(c, primeira);
        for (int k = 0; k < 2; ++k)
            m_host.LeNivel(primeira + k, Over[size_t(k)], Under[size_t(k)]);
        bool mudou = false;
        for (int k = 0; k < 2; ++k)
            if (Over[size_t(k)] && c.Ganho[size_t(k)] >= 1) {
                --c.Ganho[size_t(k)];
                GanhoBaixado[size_t(k)] = true;
                mudou = true;
            }
        for (int k = 0; k < 2; ++k)
            if (Under[size_t(k)] && c.Ganho[size_t(k)] < 5 && !GanhoBaixado[size_t(k)]) {
                ++c.Ganho[size_t(k)];
                mudou = true;
            }
        if (!mudou)
            return true;
        if (Ganhos)
            Ganhos(c);
    }
}

bool TLeituraOrbita::passe(TConfigOrbita& c, int primeira)
{
    const TDimensaoOrbita d = DimensionaOrbita(c.IndexFreq, c.IndexPontos, m_host.VersaoHardware());
    // Cleared for each pass, also for one that later fails, unlike the samples.
    Over = {};
    Under = {};
    m_host.Progresso(d.MaximoProgresso, 0);
    IMaquinaVirtual* vm = m_host.MaquinaVirtual();
    if (!vm && c.GanhoAuto && !ajustaGanhos(c, primeira))
        return false;

    // Read into buffers of the pass: the reading shown changes only when this one succeeded.
    std::array<std::vector<float>, 2> s = {std::vector<float>(size_t(d.NP), 0.0f), std::vector<float>(size_t(d.NP), 0.0f)};
    std::vector<int> marcas;
    if (vm) {
        TNorma n;
        // The synthesis knows acceleration or other sensor here; velocity comes later, when
        // Espectros integrates for Norma 2.
        n.Index = c.Acel ? 1 : 3;
        n.IndexFreq = uint8_t(d.IndexFreq);
        n.IndexPontos = uint8_t(d.IndexPontos);
        vm->SetLeNivel(false);
        std::vector<int> outras;
        for (int k = 0; k < 2; ++k) {
            // The marks of the first channel are kept for the pair; those of the second go to
            // outras and are dropped.
            vm->GeraSeno(n, k + 1, TabelaGanho[size_t(ganhoIndex(c.Ganho[size_t(k)]))], c.K0, k == 0 ? marcas : outras,
                         s[size_t(k)]);
            Over[size_t(k)] = OverSimula(vm->MaxSimula());
            Under[size_t(k)] = UnderSimula(vm->MaxSimula());
        }
        if (m_host.Parado())
            return false;
    } else {
        QString erro;
        switch (m_host.LeCanais(d.IndexFreq, d.IndexPontos, c.K0, ganhoIndex(c.Ganho[0]), s, marcas, erro)) {
        case IHostOrbita::Troca::Ok: break;
        case IHostOrbita::Troca::Parada: return false;
        case IHostOrbita::Troca::Falha:
            My_Message(tr_("A leitura da órbita falhou") + QStringLiteral(": ") + erro);
            return false;
        }
        // Forces exactly NP samples per channel: a short answer is filled with zeros, a long one
        // cut.
        for (std::vector<float>& v : s)
            v.resize(size_t(d.NP), 0.0f);
    }

    // With the optical sensor the speed is measured; a speed that did not come keeps the last.
    float rpm = Rotacao;
    if (c.K0 && !m_host.MedeRPM(rpm))
        rpm = Rotacao;

    // From here on nothing returns false. Dimensiona zeroes the samples, so it must come before
    // the new ones are moved in, and Norma must be set before Espectros reads it.
    Dimensiona(d);
    Norma = c.Norma;
    for (int k = 0; k < 2; ++k) {
        Canal[size_t(k)].Sinal = std::move(s[size_t(k)]);
        EscalaOrbita(Canal[size_t(k)].Sinal, c.Ganho[size_t(k)], TBalanceamento::Valor(c.Sensi[size_t(k)]), c.Acel);
    }
    Tabela_K0 = std::move(marcas);
    Rotacao = rpm;
    Espectros(c.PassaAlta, true);
    return true;
}

bool TLeituraOrbita::Le(TConfigOrbita& c)
{
    if (m_lendo)
        return false;
    if (const QString aviso = VerificaLeituraOrbita(c); !aviso.isEmpty()) {
        My_Message(aviso);
        return false;
    }
    // Set only after the checks, so their early returns have nothing to undo; every later exit
    // passes through the reset below the loop.
    m_lendo = true;
    // Clears a stop left from an earlier reading, which would otherwise end the first pass.
    m_host.SetParado(false);
    m_host.LeituraHabilitada(false);
    c.IndexFreq = std::clamp(c.IndexFreq, 0, 8);
    c.IndexPontos = DimensionaOrbita(c.IndexFreq, c.IndexPontos, m_host.VersaoHardware()).IndexPontos;
    GanhoBaixado = {};
    // First input of the pair, counted from 1: Par 2 gives 5, so inputs 5 and 6 are read.
    const int primeira = 2 * std::clamp(c.Par, 0, 3) + 1;
    if (!m_host.MaquinaVirtual()) {
        for (int k = 0; k < 2; ++k) {
            m_host.EnviaComando(ComandoICP(primeira + k, c.Acel && c.ICP));
            m_host.Espera(IHostOrbita::Pausa::ICP);
        }
        // Manual gains go to the pair's inputs before the first exchange.
        if (!c.GanhoAuto)
            enviaGanhos(c, primeira);
    }
    bool leu = false;
    for (;;) {
        // Taken before the pass so that Data holds its start, and stored only if the pass read.
        const double agora = dataHoraParaNumero(QDateTime::currentDateTime());
        if (!passe(c, primeira))
            break;
        Data = agora;
        leu = true;
        if (Depois)
            Depois(c);
        // leu stays true if a later pass fails, since an earlier reading is still shown.
        if (m_host.Parado() || !Repete || !Repete())
            break;
    }
    m_lendo = false;
    m_host.LeituraHabilitada(true);
    return leu;
}

} // namespace koru
