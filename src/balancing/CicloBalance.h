#pragma once
// The balancing read cycle without the window: sensor supply, level and speed, the automatic
// set-up, the gain loop with "OVER"/"UNDER", then each average with the speed held near the
// reference, the two-channel reading (collector or virtual machine), the scaling and the 1x
// vector of each plane averaged into its record. The window hands in its settings and shows
// what the cycle reports through IVistaCicloBalance; the main window's link, level and speed
// checks come through IHostBalanceamento.
#include "balancing/Balanceamento.h"
#include "balancing/IHostBalanceamento.h"
#include "balancing/LeituraBalance.h"
#include "core/Tipos.h"

#include <QString>

#include <array>
#include <vector>

namespace koru {

// The window's settings at the start of a cycle.
struct TAjustesLeitura {
    int Par = 0;                  // input pair index ("1 e 2" .. "7 e 8")
    bool DoisPlanos = true;
    bool Acelerometro = true;     // readings in g, converted to mm/s
    bool ICP = true;              // sensor supply on
    std::array<QString, 2> Sensi{QStringLiteral("100"), QStringLiteral("100")};  // mV per unit
    bool AutoAjuste = true;       // filter and sample count chosen by the speed
    int IndexFreq = 4, IndexPontos = 2;
    std::array<int, 2> IndexGanho{3, 3};
    bool GanhoAuto = true;
    int Medias = 5;               // number of averages
    // The reading sets the reference speed (the page without mass); on any other page the
    // speed is held near a reference that must already be there.
    bool DefineReferencia = false;
};

// What the cycle shows; the window implements it.
class IVistaCicloBalance {
public:
    virtual ~IVistaCicloBalance() = default;
    virtual TAjustesLeitura Ajustes() = 0;
    // The pair selector goes to its first item (hardware without input pairs).
    virtual void PrimeiroPar() {}
    virtual void MostraAjuste(int /*indexFreq*/, int /*indexPontos*/) {}
    virtual void MostraGanho(int /*plano*/, int /*indexGanho*/) {}
    virtual void MostraMedia(int /*conta*/, int /*medias*/) {}
    // A speed reading and its judgement (SemRotacao for the speed 0 of a restart).
    virtual void MostraRotacao(float /*rotacao*/, EstadoRotacao) {}
    virtual void MostraFaixa(const QString& /*texto*/) {}   // "OVER", "UNDER" or empty
    virtual void MostraCiclos(const QString& /*texto*/) {}
    virtual void MostraStatus(const QString& /*texto*/) {}
    // The vector displays' ghosts take their current values.
    virtual void Fantasmas() {}
    // The planes' averages into the current step; inicial: the cleared ones before the first
    // average (not on the vector page).
    virtual void MostraLeitura(const std::array<TVetorBalance, 2>& /*v*/, float /*rotacao*/, bool /*inicial*/) {}
    // The cycle ended: the read button released.
    virtual void FimCiclo() {}
};

class TCicloBalance {
public:
    // The model gives the reference speed and takes the speed of each reading.
    TCicloBalance(IHostBalanceamento& host, IVistaCicloBalance& vista, TBalanceamento& modelo);

    // The read cycle. Refused (false at once) while a cycle runs or without a link. True when
    // every average was read; false at a stop or a failure (the message in `Motivo`, shown).
    bool Executa();
    // The stop: every wait of the cycle ends, the main window's read controls come back.
    void Para();
    bool Rodando() const { return m_rodando; }

    std::array<TVetorBalance, 2> VetorBalance;
    std::array<std::vector<int>, 2> Tabela_K0;   // the marks of each plane's last reading
    std::array<bool, 2> Over{}, Under{}, FlagOver{};
    TNorma NormaBalance;
    float Rotacao = 0;
    int ContaMedia = 0, Medias = 0;
    // Why the last cycle ended before its last average (empty after a success or a stop).
    QString Motivo;
    // Restarts of the last cycle on a speed of 0.
    int Reinicios = 0;

private:
    bool ciclo();
    bool lePlanos(const TAjustesLeitura& a, int planos);
    bool leVirtual(const TAjustesLeitura& a, int c, int planos);
    bool medeRotacao();
    bool falha(const QString& motivo);
    void processa();

    IHostBalanceamento& m_host;
    IVistaCicloBalance& m_vista;
    TBalanceamento& m;
    LinkColetor* m_link = nullptr;
    std::array<int, 2> m_ganho{3, 3};
    bool m_rodando = false;
};

} // namespace koru
