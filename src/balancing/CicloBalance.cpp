/*
 * Runs one reading of the balancing vectors, from the collector over its link or from the virtual
 * machine when the host has one. Executa brackets the run, and ciclo takes the steps in order:
 * settings and levels, a usable speed, automatic settings, gains, then one reading per average,
 * each turned into an amplitude and phase and added to the mean. Para only raises the link's Stop
 * flag; the steps test it between waits and unwind by returning false. The gains settled on the
 * way are used again to scale the signals, so both must stay in step.
 */
#include "balancing/CicloBalance.h"

#include "device/LinkColetor.h"
#include "frame/IMaquinaVirtual.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <algorithm>

namespace koru {

namespace {

// Each step of the index doubles the gain, from 1 at index 0 to 32 at index 5. An index outside
// that range is held at the nearest end.
int fatorGanho(int index) { return 1 << std::clamp(index, 0, 5); }

// Tries of a reading that gave no 1x vector (too few marks).
constexpr int TentativasVetor = 3;
constexpr int MinimoMarcas = 3;

} // namespace

TCicloBalance::TCicloBalance(IHostBalanceamento& host, IVistaCicloBalance& vista, TBalanceamento& modelo)
    : m_host(host), m_vista(vista), m(modelo)
{
}

void TCicloBalance::processa()
{
    // Waits for at least one event (at most a short wake-up): a loop of restarts on the virtual
    // machine does not spin.
    m_link->Wdt.processa();
}

// Records the reason, shows it and returns false, so a step can report and leave in one statement.
// A stop by the user does not come through here and shows no message.
bool TCicloBalance::falha(const QString& motivo)
{
    Motivo = motivo;
    My_Message(motivo);
    return false;
}

void TCicloBalance::Para()
{
    // Only asks for the stop: the running cycle sees the flag at its next test, and Executa then
    // does the closing steps.
    if (LinkColetor* l = m_host.Link())
        l->Stop = true;
    m_host.Leitura_Habilitada(true);
}

bool TCicloBalance::Executa()
{
    // The waits inside the cycle process events, so a second request can arrive while one is
    // running; it is refused here.
    if (m_rodando)
        return false;
    m_link = m_host.Link();
    if (!m_link)
        return false;
    m_rodando = true;
    Motivo.clear();
    Reinicios = 0;
    m_host.Leitura_Habilitada(false);
    // Has to be cleared before the cycle, because every run ends with the flag set and the first
    // test would otherwise end the new one.
    m_link->Stop = false;
    const bool lido = ciclo();
    m_link->Stop = true;
    m_host.Leitura_Habilitada(true);
    // Reached after success, failure and stop alike. The running flag is still set here, so the
    // view cannot start another cycle from inside this call.
    m_vista.FimCiclo();
    m_rodando = false;
    return lido;
}

bool TCicloBalance::medeRotacao()
{
    if (!m_host.Mede_RPM())
        return false;
    Rotacao = m_link->RotacaoMain;
    // The model gets the speed as well, since CalculaForca works from its own copy.
    m.Rotacao = Rotacao;
    return true;
}

bool TCicloBalance::ciclo()
{
    // A reference to the link's flag, not a copy, so that a stop raised while events are processed
    // is seen by the tests below.
    bool& Stop = m_link->Stop;
    IMaquinaVirtual* vm = m_host.MaquinaVirtual();
    TAjustesLeitura a;
    int c = 1, planos = 1;
    // A speed of 0 starts the cycle again, as often as it reads so, until the stop.
    for (;;) {
        const int hw = m_link->Versao_Hardware;
        if (hw != 12)
            m_vista.PrimeiroPar();
        // Read again on every restart, so a setting changed while the rotor stands still takes
        // effect in the next pass.
        a = m_vista.Ajustes();
        // Without a reference no speed would ever be accepted: the reading would wait for ever.
        if (!a.DefineReferencia && !(m.RPMReferencia > 0))
            return falha(tr_("Sem rotação de referência: faça a leitura Sem Massa ou abra uma calibração"));
        // Only hardware 12 uses the chosen pair of inputs; for the others the view is reset and
        // the first pair is forced. The planes then read inputs c and c + 1.
        if (hw != 12)
            a.Par = 0;
        c = PrimeiraEntrada(a.Par, hw);
        planos = a.DoisPlanos ? 2 : 1;
        m_ganho = a.IndexGanho;
        Medias = std::max(a.Medias, 1);
        ContaMedia = 1;
        m_vista.MostraMedia(ContaMedia, Medias);
        m_vista.Fantasmas();
        for (int k = 0; k < planos; ++k) {
            if (!vm) {
                m_link->Envia_Comando(QString::fromLatin1(ComandoICP(c + k, a.ICP)));
                m_link->Wdt.pausa(m_link->Wdt.tempos().icp);
            }
            TVetorBalance& v = VetorBalance[size_t(k)];
            // The sums of the mean start from zero on each pass, so nothing from an earlier cycle
            // enters the new average.
            v.SomaCos = v.SomaSen = v.MediaCos = v.MediaSen = 0;
            v.Media = TVetor{};
            FlagOver[size_t(k)] = false;
        }
        for (int k = 0; k < planos; ++k)
            m_host.Le_Nivel(c + k);
        if (Stop)
            return false;
        if (!vm) {
            // A failed reading caused by the stop ends quietly; otherwise the user is told that no
            // speed came in.
            if (!medeRotacao())
                return Stop ? false : falha(tr_("Sem leitura de rotação"));
        } else {
            Rotacao = float(vm->RotacaoMotor() + m_host.Aleatorio());
            m.Rotacao = Rotacao;
        }
        // A speed of 1 or less counts as standing still: the view is told, events are processed
        // and the whole preparation starts over.
        if (Rotacao > 1)
            break;
        m_vista.MostraRotacao(0, EstadoRotacao::SemRotacao);
        processa();
        if (Stop)
            return false;
        ++Reinicios;
    }

    // The automatic choice depends on the measured speed, so it can only be made after the loop
    // above has found one.
    if (a.AutoAjuste) {
        const TAjusteBalance aj = AjusteAutomatico(Rotacao);
        a.IndexFreq = aj.IndexFreq;
        a.IndexPontos = aj.IndexPontos;
        m_vista.MostraAjuste(a.IndexFreq, a.IndexPontos);
    }
    // Clamped before use because the frequency index selects an entry of TabelaTaqu just below.
    NormaBalance.IndexFreq = uint8_t(std::clamp(a.IndexFreq, 0, 7));
    NormaBalance.IndexPontos = uint8_t(std::clamp(a.IndexPontos, 0, 3));
    NormaBalance.Index = a.Acelerometro ? 1 : 3;
    const int32_t np = NumeroPontos(NormaBalance.IndexPontos);
    for (TVetorBalance& v : VetorBalance)
        InicializaVetor(v, np, TabelaTaqu[NormaBalance.IndexFreq]);
    // Checked before any signal is read, since the sensitivities scale every reading later on.
    for (int k = 0; k < planos; ++k)
        if (const auto aviso = VerificaSensibilidade(a.Sensi[size_t(k)], c + k))
            return falha(*aviso);
    if (Stop)
        return false;
    m_vista.MostraLeitura(VetorBalance, Rotacao, true);

    // Gains: sent and checked until the automatic gain leaves them as they are.
    for (bool mudou = true; mudou;) {
        if (Stop)
            return false;
        if (!vm) {
            // Hardware 7 delivers one plane per request and the others deliver both together, so
            // the expected count doubles: with 1024 points, 1024 against 2048.
            m_link->ContaRecebeSerial = m_link->Versao_Hardware == 7 ? np : 2 * np;
            for (int k = 0; k < planos; ++k) {
                m_link->Envia_Comando(QString::fromLatin1(ComandoGanho(c + k, m_ganho[size_t(k)])));
                m_link->Wdt.pausa(m_link->Wdt.tempos().ganhoBalanceamento);
                m_host.Le_Nivel(c + k);
                // The link holds only the latest level reading, so each plane's range flags are
                // copied before the next plane is read.
                Over[size_t(k)] = m_link->Over;
                Under[size_t(k)] = m_link->Under;
            }
        }
        m_vista.MostraFaixa(TextoFaixa(std::span(Over.data(), size_t(planos)), std::span(Under.data(), size_t(planos))));
        mudou = false;
        if (a.GanhoAuto)
            for (int k = 0; k < planos; ++k)
                if (AjustaGanhoAuto(Over[size_t(k)], Under[size_t(k)], m_ganho[size_t(k)], FlagOver[size_t(k)])) {
                    m_vista.MostraGanho(k + 1, m_ganho[size_t(k)]);
                    mudou = true;
                }
    }

    for (; ContaMedia <= Medias; ++ContaMedia) {
        m_vista.MostraMedia(ContaMedia, Medias);
        // The speed held near the reference: a valid speed outside keeps waiting.
        for (;;) {
            if (!medeRotacao())
                return Stop ? false : falha(tr_("Sem leitura de rotação"));
            const EstadoRotacao e = VerificaRotacao(Rotacao, m.RPMReferencia);
            m_vista.MostraRotacao(Rotacao, e);
            if (e == EstadoRotacao::OK)
                break;
            processa();
            if (Stop)
                return false;
        }
        // A stop, or a failure that left no reason, ends without a message; the other failures
        // show the reason stored by the reading.
        if (!(vm ? leVirtual(a, c, planos) : lePlanos(a, planos)))
            return Stop || Motivo.isEmpty() ? false : falha(Motivo);
        if (Stop)
            return false;
        m_vista.MostraCiclos(TextoCiclos(Tabela_K0[0]));
        for (int k = 0; k < planos; ++k) {
            TVetorBalance& v = VetorBalance[size_t(k)];
            if (const auto x = CalculaVetorPlano(v.Sinal, Tabela_K0[size_t(k)], a.Acelerometro, Rotacao)) {
                v.Amp = x->Amp;
                v.Fase = x->Fase;
            }
            // The count tells AcumulaMedia which reading of the average this is, so it has to
            // advance once per reading and start at 1.
            AcumulaMedia(v, ContaMedia);
        }
        m_vista.MostraLeitura(VetorBalance, Rotacao, false);
    }
    return true;
}

bool TCicloBalance::lePlanos(const TAjustesLeitura& a, int planos)
{
    // A reading of fewer than three marks gives no 1x vector: it counts as a failed try.
    LinkColetor::PedidoCanais p;
    p.indexFreq = NormaBalance.IndexFreq;
    p.indexPontos = NormaBalance.IndexPontos;
    p.k0 = true;
    p.minimoMarcas = MinimoMarcas;
    LinkColetor::LeituraCanais r;
    const auto le = [&](int plano) {
        p.plano = plano;
        // Plane 0 asks for both planes in one request, which can carry only one gain index: that
        // of plane 1 is used.
        p.indexGanho = m_ganho[size_t(std::max(plano, 1) - 1)];
        if (m_link->Le_Canais(p, r))
            return true;
        Motivo = r.causa;
        if (r.causa == tr_("Pontos insuficientes"))
            m_vista.MostraCiclos(r.causa);
        return false;
    };
    // With separate requests each plane keeps the marks of its own reading. In the joint reading
    // further down, both planes share one set of marks.
    if (m_link->Versao_Hardware == 7) {
        for (int k = 1; k <= planos; ++k) {
            if (!le(k))
                return false;
            VetorBalance[size_t(k - 1)].Sinal = k == 1 ? std::move(r.plano1) : std::move(r.plano2);
            Tabela_K0[size_t(k - 1)] = r.k0;
        }
    } else {
        if (!le(0))
            return false;
        VetorBalance[0].Sinal = std::move(r.plano1);
        VetorBalance[1].Sinal = std::move(r.plano2);
        Tabela_K0[0] = Tabela_K0[1] = r.k0;
    }
    // Uses each plane's own sensitivity and the gain the signal was read with, so this must run
    // before the gains change again. It runs once per reading, as a second pass would scale the
    // signal twice.
    for (int k = 0; k < planos; ++k)
        EscalaPlano(VetorBalance[size_t(k)].Sinal, TBalanceamento::Valor(a.Sensi[size_t(k)]),
                    fatorGanho(m_ganho[size_t(k)]));
    return true;
}

bool TCicloBalance::leVirtual(const TAjustesLeitura& a, int c, int planos)
{
    IMaquinaVirtual* vm = m_host.MaquinaVirtual();
    bool& Stop = m_link->Stop;
    for (int tentativa = 0; tentativa < TentativasVetor; ++tentativa) {
        // A gain changed by the automatic gain synthesises both inputs again.
        for (bool refaz = true; refaz && !Stop;) {
            refaz = false;
            // Leaves the loop as soon as one gain changes, and the synthesis starts again from the
            // first input. These repeats do not count as tries.
            for (int k = 0; k < planos && !refaz; ++k) {
                TVetorBalance& v = VetorBalance[size_t(k)];
                vm->GeraSeno(NormaBalance, c + k, fatorGanho(m_ganho[size_t(k)]), true, Tabela_K0[size_t(k)], v.Sinal);
                Over[size_t(k)] = OverSimula(vm->MaxSimula());
                Under[size_t(k)] = UnderSimula(vm->MaxSimula());
                if (!a.GanhoAuto || !(Over[size_t(k)] || Under[size_t(k)]))
                    continue;
                m_vista.MostraStatus(tr_("Ajustando Ganho Canal") + QLatin1Char(' ') + QString::number(k + 1));
                // The settling time is cut into 50 short pauses so that a stop is noticed without
                // waiting for all of it.
                for (int i = 0; i < 50 && !Stop; ++i)
                    m_link->Wdt.pausa(m_link->Wdt.tempos().ajusteGanho);
                // The lowered flag keeps an input that swings between over and under range from
                // changing its gain for ever.
                if (AjustaGanhoAuto(Over[size_t(k)], Under[size_t(k)], m_ganho[size_t(k)], FlagOver[size_t(k)])) {
                    m_vista.MostraGanho(k + 1, m_ganho[size_t(k)]);
                    refaz = true;
                }
            }
        }
        if (Stop)
            return false;
        bool vetores = true;
        // Every plane in use needs at least three marks; if one falls short, the whole reading is
        // repeated, at most three times in all.
        for (int k = 0; k < planos; ++k)
            vetores = vetores && int(Tabela_K0[size_t(k)].size()) >= MinimoMarcas;
        if (vetores) {
            for (int k = 0; k < planos; ++k)
                EscalaPlano(VetorBalance[size_t(k)].Sinal, TBalanceamento::Valor(a.Sensi[size_t(k)]),
                            fatorGanho(m_ganho[size_t(k)]));
            return true;
        }
    }
    Motivo = tr_("Pontos insuficientes");
    m_vista.MostraCiclos(Motivo);
    return false;
}

} // namespace koru
