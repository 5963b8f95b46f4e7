/*
 * Runs measurement passes over the channel windows and saves what they read. A pass verifies a
 * window, settles its level and gain, then reads its active tabs average by average from imported
 * waves, the virtual machine or the collector. m_link.Stop is the shared stop flag tested between
 * steps, and m_rodando keeps a second read from starting inside the first. Sinal_Lido marks the
 * tabs that hold a reading to save, and saving is refused when TrocasConfig has moved since the
 * read began. Motivo and UltimaCausa carry the reason for a failure to the callers.
 */
#include "shell/Aquisicao.h"

#include "channel/ICanalAquisicao.h"
#include "core/Geral.h"
#include "core/Tipos.h"
#include "device/LinkColetor.h"
#include "device/LinkHost.h"
#include "device/Rele.h"
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "frame/IMaquinaVirtual.h"
#include "frame/IPrincipal.h"
#include "frame/ThreadGrafico.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "shell/ImportaWave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <memory>
#include <random>

namespace koru {

namespace {

// The kind of a tab by its kind button's image (37 envelope .. 40 other sensor).
constexpr int ImagemOutroSensor = 40;
// The virtual machine's level check: an acceleration record of 2048 samples.
constexpr int AmostrasNivelVirtual = 2048;
// Change this together with AmostrasNivelVirtual: nivel passes this index and a buffer of that
// size to the same GeraSeno call.
constexpr int LinhasNivelVirtual = 1;  // 2^(1 + 10) samples

// Cleaning drops a closing separator, so on Windows "C:\Dados\" and "C:/Dados" compare equal.
// Letter case still counts.
bool mesmaPasta(const QString& a, const QString& b)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(a)) == QDir::cleanPath(QDir::fromNativeSeparators(b));
}

// The index is clamped to the table, so -1, a combo box with nothing selected, gives the first
// gain.
int fatorGanho(int indice)
{
    return TabelaGanho[size_t(std::clamp(indice, 0, int(TabelaGanho.size()) - 1))];
}

} // namespace

TAquisicao::TAquisicao(LinkColetor& link, LinkHost& host, IPrincipalAquisicao& principal)
    : m_link(link), m_host(host), m_principal(principal)
{
    // Held by shared_ptr so that copies of the function draw from one sequence. The result is 0 or
    // 1, which leAba adds to the virtual motor's speed.
    auto gerador = std::make_shared<std::mt19937>(std::random_device{}());
    Aleatorio = [gerador] { return int((*gerador)() & 1u); };
}

// Joins the fields without separators: channel 3, norm 2, frequency 4, points 1, K0 on and gain 5
// give "214115". The channel goes out counted from 0 and the norm as zero or non-zero. The
// positions hold while the numbers have one digit.
QString TAquisicao::ComandoAquisicao(int nrCanal, int normaIndex, int indexFreq, int indexPontos, bool k0, int ganho)
{
    return QString::number(nrCanal - 1) + (normaIndex != 0 ? QLatin1Char('1') : QLatin1Char('0'))
           + QString::number(indexFreq) + QString::number(indexPontos) + (k0 ? QLatin1Char('1') : QLatin1Char('0'))
           + QString::number(ganho);
}

QString TAquisicao::TextoCausa(Causa c)
{
    switch (c) {
    case Causa::SemResposta: return tr_("o coletor não respondeu");
    case Causa::LinhaIncompleta: return tr_("linha de amostras incompleta");
    case Causa::Nivel: return tr_("falha na verificação de nível");
    case Causa::Nenhuma: break;
    }
    return QString();
}

bool TAquisicao::maquinaVirtual() const { return m_link.conexao == Conexao::MaquinaVirtual; }

// Decides whether the device steps are skipped; wave import counts even when the chosen link is a
// real collector.
bool TAquisicao::semDispositivo() const { return maquinaVirtual() || m_principal.ImportaWave(); }

// The pointer is dereferenced untested, so i must be below NumeroJanelas at the moment of the
// call.
ICanalAquisicao& TAquisicao::janela(int i) const { return *m_principal.JanelaAquisicao(i); }

void TAquisicao::aviso(const QString& texto)
{
    Motivo = texto;
    My_Message(texto);
}

// Returns false so that a failing step can record its cause and leave in one statement.
bool TAquisicao::falha(Causa c)
{
    UltimaCausa = c;
    return false;
}

void TAquisicao::soltaBotaoLer()
{
    m_principal.SetBtnLerTodosCanaisHabilitado(m_principal.NumeroJanelas() > 0);
    m_principal.SetBtnLerTodosCanais(false);
}

// ---- Actions ---------------------------------------------------------------------------------

bool TAquisicao::actAdquireExecute()
{
    // A refusal here leaves Motivo as it was, since it belongs to the read still running.
    if (m_rodando)
        return false;
    Motivo.clear();
    bool lido = false;
    if (m_principal.NumeroJanelas() == 0) {
        aviso(tr_("Não há nenhuma janela criada"));
    } else if (m_link.conexao == Conexao::Internet
               && (m_link.EditInternet.trimmed().isEmpty() || m_link.EditPortaRede.trimmed().isEmpty())) {
        aviso(tr_("Defina os parametros de comunicação de Internet"));
    } else if (m_link.conexao == Conexao::Intranet
               && (m_link.IPAddressMain.trimmed() == QLatin1String("0.0.0.0") || m_link.EditPortaRede.trimmed().isEmpty())) {
        aviso(tr_("Defina os parametros de comunicação de Intranet"));
    } else {
        // With no link chosen, USB is taken and stays selected for later actions.
        if (m_link.conexao == Conexao::Nenhuma)
            m_link.conexao = Conexao::USB;
        const QString dados = m_principal.DiretorioDados();
        // The base folder itself is refused as data folder, as is a blank one.
        if (dados.trimmed().isEmpty() || mesmaPasta(dados, m_principal.DiretorioBase())) {
            aviso(tr_("Defina um Diretório de Dados"));
        } else if (m_principal.BtnLerTodosCanaisHabilitado()) {
            // The path is cleaned first because fileName is empty after a closing separator:
            // "C:/Base/Planta/" gives the caption "Planta". When the read button is disabled this
            // branch is not taken, and the result is false with Motivo empty.
            m_principal.SetCaption(QFileInfo(QDir::cleanPath(QDir::fromNativeSeparators(dados))).fileName());
            lido = LerTodosCanais();
        }
    }
    // Reached by the refusals as well, so a refused start also leaves the button released and the
    // controls enabled.
    m_principal.SetBtnLerTodosCanais(false);
    Leitura_Habilitada(true);
    return lido;
}

bool TAquisicao::actMedirSalvarExecute()
{
    if (m_rodando)
        return false;
    // Only a pass that read every window is saved: a refused, failed or stopped acquisition
    // leaves the frames' readings for the user's own "Salvar Todos".
    if (!actAdquireExecute())
        return false;
    return actSalvarTodosExecute();
}

void TAquisicao::ActStopExecute()
{
    // Only flags are raised here: a running pass ends when its next test sees Stop, and
    // LerTodosCanais itself clears m_rodando on its way out.
    m_link.Stop = true;
    m_link.StopBuscaPorta = true;
    soltaBotaoLer();
    m_host.statusComunica(QString());
    m_host.statusComando(tr_("Parado"));
    m_principal.ParaTransferencia();
    for (int i = 0; i < m_principal.NumeroJanelas(); ++i)
        janela(i).SetDropDownCanalHabilitado(true);
}

bool TAquisicao::BtnReleClick(bool pressionado)
{
    m_link.Stop = false;
    // No action for this button state and hardware version means no caption change and no command.
    const std::optional<AcaoRele> acao = AcaoBtnRele(pressionado, m_link.Versao_Hardware);
    if (!acao)
        return false;
    m_principal.SetCaptionRele(acao->Caption);
    return m_link.Envia_Comando(acao->Comando);
}

// ---- The pass -----------------------------------------------------------------------------------

bool TAquisicao::LerTodosCanais()
{
    // Stop stays set after a stopped pass, so it has to be cleared or the new pass would end at
    // its first test.
    m_link.Stop = false;
    // Tested before m_rodando is set and the menus are disabled, so this early return has none of
    // that to undo.
    if (NomeRepetido()) {
        Leitura_Habilitada(true);
        return false;
    }
    m_rodando = true;
    // actSalvarTodosExecute compares this count with the current one to tell whether the readings
    // still belong to the open configuration.
    m_trocasLeitura = m_principal.TrocasConfig();
    Leitura_Habilitada(false);
    m_principal.HabilitaMenusConfig(false);
    m_principal.HabilitaSalvarTodos(false);
    m_host.statusComunica(QString());
    m_host.statusComando(QString());
    m_principal.SetBtnLerTodosCanais(true);
    m_principal.SetBtnParar(false);
    preparaAbas();

    // Failures in a row per window, set back to 0 by that window's own success. If the second of
    // two windows keeps failing, the first is read again each time while the second's count goes
    // 1, 2, 3.
    std::vector<int> falhas(size_t(m_principal.NumeroJanelas()), 0);
    bool completo = false;
    bool fim = false;
    // With repeat on, passes follow one another until a stop; completo starts afresh, so the
    // result describes the last pass.
    do {
        completo = true;
        for (int i = 0; i < m_principal.NumeroJanelas() && !fim; ++i) {
            ICanalAquisicao& c = janela(i);
            c.LimpaEditRPM();
            c.SetFlagOver(false);
            if (!VerificaCanal(i)) {
                c.SetCaption(c.EditNomeCanal() + QStringLiteral(" (") + tr_("Não Lido") + QLatin1Char(')'));
                // The first reason found is kept; a refusal inside VerificaCanal has already set a
                // more exact one.
                if (Motivo.isEmpty())
                    Motivo = c.EditNomeCanal() + QStringLiteral(": ") + tr_("Não Lido");
                completo = false;
                // A refused window is passed over without counting as a failed read. After a cable
                // fault the following windows are still tried, while a refused set-up has raised
                // Stop, which ends the pass.
                continue;
            }
            if (m_link.Stop) {
                Leitura_Habilitada(true);
                m_principal.SetBtnLerTodosCanais(false);
                fim = true;
                break;
            }
            if (LerCanal(i)) {
                if (size_t(i) < falhas.size())
                    falhas[size_t(i)] = 0;
                continue;
            }
            // A stop during the read is not counted against the channel.
            if (m_link.Stop) {
                fim = true;
                break;
            }
            // The window count is asked again on each turn and may have grown since the counters
            // were sized.
            if (size_t(i) >= falhas.size())
                falhas.resize(size_t(i) + 1, 0);
            if (++falhas[size_t(i)] >= FalhasPorCanal) {
                aviso(tr_("O canal") + QLatin1Char(' ') + QString::number(c.NrCanal()) + QStringLiteral(" (")
                           + c.EditNomeCanal() + QStringLiteral(") ") + tr_("falhou três vezes seguidas e a leitura foi interrompida")
                           + QStringLiteral(": ") + TextoCausa(UltimaCausa));
                m_link.Stop = true;
                fim = true;
                break;
            }
            // The pass begins again with the first window.
            i = -1;
            // Windows refused earlier in this pass are verified again after the restart, so their
            // result is decided anew.
            completo = true;
        }
    } while (!fim && m_principal.BtnRepeat() && !m_link.Stop);

    m_principal.HabilitaMenusConfig(true);
    m_principal.SetBtnParar(true);
    m_principal.HabilitaSalvarTodos(true);
    soltaBotaoLer();
    for (int i = 0; i < m_principal.NumeroJanelas(); ++i)
        janela(i).HabilitaSensor();
    m_rodando = false;
    // Gives "Parado" only when no failure has left a reason; a channel that failed too often also
    // raises Stop but keeps its own text.
    if (m_link.Stop && Motivo.isEmpty())
        Motivo = tr_("Parado");
    // A repeated pass ended by a stop returns false even if its windows were read, so
    // actMedirSalvarExecute does not save it.
    return completo && !fim && !m_link.Stop;
}

// Clears Sinal_Lido in all tabs before anything is read, so a window the pass never reaches cannot
// have an older reading saved as if it were new.
void TAquisicao::preparaAbas()
{
    for (int i = 0; i < m_principal.NumeroJanelas(); ++i) {
        ICanalAquisicao& c = janela(i);
        for (int j = 0; j < c.NumeroAbas(); ++j) {
            TFrameSinal* f = c.FrameAba(j);
            if (!f)
                continue;
            const unsigned fundo = f->Principal().Preferencias().ColorEditFundoGrafico;
            IGraficoFrame& g = f->Graficos();
            for (TGrafico t : {TGrafico::Freq, TGrafico::Tempo}) {
                g.CorFundo(t, fundo);
                g.Mostra(t);
            }
            g.Limpa(TGrafico::Polar);
            g.Mostra(TGrafico::Polar);
            f->Canal().SetCorAlarme(f->MyIndex, 1);
            f->Sinal_Lido = false;
            f->Dados.RPM = 0;
        }
    }
}

bool TAquisicao::NomeRepetido()
{
    // Two windows clash when they share a channel number or a name: channel 1 "Mancal A" and
    // channel 2 "mancal a " are refused. The first of the pair is brought to the front, and Stop
    // is raised.
    const int n = m_principal.NumeroJanelas();
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            ICanalAquisicao& a = janela(i);
            const ICanalAquisicao& b = janela(j);
            // Equal names, blanks around them aside, are one channel folder.
            if (a.NrCanal() != b.NrCanal()
                && a.EditNomeCanal().trimmed().compare(b.EditNomeCanal().trimmed(), Qt::CaseInsensitive) != 0)
                continue;
            a.TrazParaFrente();
            aviso(tr_("Configuração Repetida!"));
            m_principal.SetBtnLerTodosCanais(false);
            m_principal.SetBtnParar(true);
            m_link.Stop = true;
            return true;
        }
    }
    return false;
}

bool TAquisicao::falhaVerificaCanal()
{
    // Raising Stop turns a refused set-up into the end of the whole pass. The false result lets
    // recusa return this call directly.
    m_link.Stop = true;
    soltaBotaoLer();
    m_principal.SetBtnParar(true);
    return false;
}

bool TAquisicao::VerificaCanal(int n)
{
    ICanalAquisicao& c = janela(n);
    // Device checks come first and are skipped for the virtual machine and for imported waves; the
    // set-up checks below apply to all sources.
    if (!semDispositivo()) {
        m_link.Envia_Comando(QStringLiteral("ATT"));
        // Stop is tested again after a device step because it may have been raised while that step
        // ran.
        if (m_link.Stop || !c.ICPClick() || m_link.Stop || !c.SetBoxGanho())
            return false;
        const quint8 hw = m_link.Versao_Hardware;
        // The cable is tested when the window asks for it and the hardware is version 12 or 13.
        // Checa_Cabo returns true for a faulty cable too, so the two flags have to be tested as
        // well.
        if (c.VerificaCabo() && (hw == 12 || hw == 13)
            && (!Checa_Cabo(n) || m_link.FlagCaboAberto || m_link.FlagCaboCurto))
            return false;
    }
    // The trimmed name is written back to the window, so the edit, the caption and later uses of
    // the name agree.
    const QString nome = c.EditNomeCanal().trimmed();
    c.SetEditNomeCanal(nome);
    c.SetCaption(nome);
    c.LimpaDiagnostico();

    const QString paraCanal = tr_("para o canal") + QLatin1Char(' ') + QString::number(c.NrCanal());
    // Opens the window's drop-down before the message, so the fields to correct are in view; the
    // message also becomes Motivo.
    auto recusa = [&](const QString& texto) {
        c.AbreDropDownCanal();
        aviso(texto);
        return falhaVerificaCanal();
    };
    // Written as not greater than zero so that a NaN is refused too; a test for less than or equal
    // to zero would let it pass.
    if (c.NumIOSensiTexto().trimmed().isEmpty() || !(c.NumIOSensi() > 0))
        return recusa(tr_("Defina Sensibilidade") + QLatin1Char('\n') + paraCanal);
    if (nome.isEmpty())
        return recusa(tr_("Defina um Nome") + QLatin1Char(' ') + paraCanal);
    if (c.EditUnidade().trimmed().isEmpty())
        return recusa(tr_("Defina uma Unidade") + QLatin1Char(' ') + paraCanal);
    const int abas = c.NumeroAbas();
    for (int j = 0; j < abas; ++j) {
        const TFrameSinal* f = c.FrameAba(j);
        // A window not set to acceleration may hold only tabs whose kind is "other sensor".
        if (f && !c.RdBtnAcel() && f->BtnNormaImagem != ImagemOutroSensor)
            return recusa(tr_("O Sensor") + QLatin1Char(' ') + QString::number(c.NrCanal()) + QLatin1Char(' ')
                          + tr_("não é um acelerômetro"));
    }
    for (int j = 0; j < abas; ++j) {
        for (int k = j + 1; k < abas; ++k) {
            const TFrameSinal* a = c.FrameAba(j);
            const TFrameSinal* b = c.FrameAba(k);
            if (a && b && a->ComboBoxLinhas == b->ComboBoxLinhas && a->ComboBoxFiltro == b->ComboBoxFiltro
                && a->BtnNormaImagem == b->BtnNormaImagem)
                return recusa(tr_("Configuração Repetida!") + QLatin1Char(' ') + paraCanal);
        }
    }
    return true;
}

// ---- One channel ----------------------------------------------------------------------------------

bool TAquisicao::LerCanal(int n)
{
    // Reads one window that VerificaCanal has accepted. False means that the level step or a tab
    // failed, with the cause in UltimaCausa, and the window's caption then says so.
    ICanalAquisicao& c = janela(n);
    UltimaCausa = Causa::Nenhuma;
    m_principal.LimpaAbrindoConfig();
    c.SetFlagSubiuGanho(false);
    if (m_principal.JanelaParaFrente())
        c.TrazParaFrente();
    c.SetDropDownCanalHabilitado(false);
    c.SetEditNomeCanalHabilitado(false);
    const QString nome = c.EditNomeCanal();

    bool lido = false;
    bool medeNivel = true;
    // Each round checks the level (when asked), shows it and takes one automatic gain step; a
    // gain that changed checks the level again, an over range during the averages comes back
    // here. The gain moves one way at a time within its six steps, so the rounds are few.
    for (;;) {
        if (medeNivel && !nivel(c)) {
            lido = false;
            break;
        }
        medeNivel = false;
        c.IndicaNivel();
        if (m_link.Over || m_link.Under) {
            // Samples that went over range take precedence over an under level reported by the
            // link, because Over is set before the gain step.
            if (c.OverNosDados())
                m_link.Over = true;
            if (c.GanhoAutomatico() && c.AjustaGanho()) {
                medeNivel = true;
                continue;
            }
        }
        // Ends the level mode that nivel started, so the tabs get their own signals; it is
        // repeated after the loop because a failed level breaks out before this point.
        if (IMaquinaVirtual* m = m_principal.MaquinaVirtual(); m && maquinaVirtual())
            m->SetLeNivel(false);

        enum class Aba { Lida, Falhou, Parada, OutroNivel } estado = Aba::Lida;
        for (int j = 0; j < c.NumeroAbas() && estado == Aba::Lida; ++j) {
            TFrameSinal* f = c.FrameAba(j);
            // Inactive tabs are skipped and do not make the reading fail.
            if (!f || !f->BtnAtivo.Down)
                continue;
            bool refazNivel = false;
            if (m_link.Stop)
                estado = Aba::Parada;
            else if (!leAba(*f, c, refazNivel))
                estado = m_link.Stop ? Aba::Parada : Aba::Falhou;
            else if (refazNivel)
                estado = Aba::OutroNivel;
            if (estado == Aba::Parada)
                fimPorParada(f, c);
        }
        // medeNivel is false at this point, so the next round skips nivel, which would clear Over,
        // and goes to the gain step with the over range that leAba left.
        if (estado == Aba::OutroNivel)
            continue;
        // A stop is not a failure here: the caption keeps the plain name and the caller counts no
        // attempt. LerTodosCanais finds the stop through its own test.
        lido = estado != Aba::Falhou;
        break;
    }
    if (IMaquinaVirtual* m = m_principal.MaquinaVirtual(); m && maquinaVirtual())
        m->SetLeNivel(false);
    c.SetDropDownCanalHabilitado(true);
    c.SetCaption(lido ? nome : nome + QStringLiteral(" - ") + tr_("Não Lido"));
    return lido;
}

bool TAquisicao::LerEsseCanal(int n)
{
    // Refuses an index outside the open windows, because janela does not check it.
    if (m_rodando || n < 0 || n >= m_principal.NumeroJanelas())
        return false;
    m_link.Stop = false;
    if (!VerificaCanal(n))
        return false;
    m_rodando = true;
    // Noted here too, so a single channel read this way can be saved under the same configuration
    // test.
    m_trocasLeitura = m_principal.TrocasConfig();
    Leitura_Habilitada(false);
    const bool lido = LerCanal(n);
    Leitura_Habilitada(true);
    m_rodando = false;
    return lido;
}

void TAquisicao::fimPorParada(TFrameSinal* f, ICanalAquisicao& c)
{
    soltaBotaoLer();
    if (f)
        f->BtnLocate.Enabled = true;
    c.SetDropDownCanalHabilitado(true);
}

bool TAquisicao::nivel(ICanalAquisicao& c)
{
    // Cleared before all sources, so that whatever is set afterwards belongs to this check.
    // Imported waves leave them clear and need no level.
    m_link.Over = false;
    m_link.Under = false;
    c.SetFlagOver(false);
    if (m_principal.ImportaWave())
        return true;
    if (!maquinaVirtual()) {
        // A stop is reported with no cause, which separates it from a collector that did not
        // answer.
        if (m_link.Stop || !c.ICPClick() || m_link.Stop || !c.SetBoxGanho())
            return falha(m_link.Stop ? Causa::Nenhuma : Causa::SemResposta);
        const quint8 hw = m_link.Versao_Hardware;
        // Hardware versions 6 and 0 get no level command, and their level step passes without one.
        if (hw != 6 && hw != 0 && !Le_Nivel(c.NrCanal()))
            return falha(Causa::Nivel);
        return !m_link.Stop;
    }
    IMaquinaVirtual* m = m_principal.MaquinaVirtual();
    if (!m)
        return falha(Causa::SemResposta);
    // The level is synthesised into a record of its own: an acceleration record of 2048 samples
    // at the first tab's maximum frequency; the tabs' signals are not touched.
    m->SetLeNivel(true);
    TNorma norma;
    norma.Index = 1;
    norma.IndexPontos = LinhasNivelVirtual;
    // A combo box without a selection (-1) gives index 0, which also avoids wrapping round to 255
    // in the unsigned byte.
    if (const TFrameSinal* f = c.NumeroAbas() > 0 ? c.FrameAba(0) : nullptr)
        norma.IndexFreq = uint8_t(std::max(f->ComboBoxFiltro, 0));
    std::vector<float> registro(AmostrasNivelVirtual, 0.0f);
    std::vector<int> k0;
    m->GeraSeno(norma, c.NrCanal(), fatorGanho(c.ComboBoxGanho()), false, k0, registro);
    // Over and under come from the peak of the record just made, so GeraSeno has to run first.
    m_link.Over = OverSimula(m->MaxSimula());
    m_link.Under = UnderSimula(m->MaxSimula());
    return !m_link.Stop;
}

bool TAquisicao::leAba(TFrameSinal& f, ICanalAquisicao& c, bool& refazNivel)
{
    // The outcome has two parts: false means failed or stopped, while true with refazNivel set
    // means that the tab was left early for a gain step.
    refazNivel = false;
    const bool virtualOuImporta = semDispositivo();
    f.BtnIntegral.Down = false;
    f.BtnFiltraFaixa = false;
    f.Inicia_Leitura();
    // Until its last average is processed the tab holds no reading to save.
    f.Sinal_Lido = false;
    f.UseK0 = c.UsaK0();
    // A setting of zero or less still takes one average.
    const int medias = std::max(f.SpinEditMedia, 1);
    // Sized for all averages beforehand, so that storing one line moves none of the others.
    f.StrDados.assign(size_t(medias), QByteArray());
    // The speed is the mean over this tab's averages, so sum and count restart together: a sum of
    // 5400 over 3 readings gives 1800.
    m_link.SomaRotacaoMain = 0;
    m_link.ContaMediaRotacao = 0;
    f.Tabela_K0.clear();
    // A tab left before its last average: the averages handed over are processed, and the
    // frame is no longer waiting for more.
    auto interrompida = [&f](bool resultado) {
        f.ThreadGrafico.reset();
        f.FimThreadGrafico = true;
        return resultado;
    };

    for (int k = 0; k < medias; ++k) {
        if (m_link.Stop || !Le_Sinal(f, c))
            return interrompida(false);
        if (c.OverNosDados()) {
            m_link.Over = true;
            c.SetStatusPaneOver(QStringLiteral("OVER"));
            // Back to the level step only when the automatic gain can take the gain down;
            // otherwise the over range is shown and the measurement goes on.
            if (c.ComboBoxGanho() > 0 && c.GanhoAutomatico()) {
                refazNivel = true;
                return interrompida(true);
            }
        }
        // Virtual and imported signals do not come as a text line from the link, so their slots
        // stay empty.
        if (!virtualOuImporta)
            f.StrDados[size_t(k)] = paraWindows1252(m_link.StrDadosMain);
        if (f.UseK0 && !m_principal.ImportaWave()) {
            if (maquinaVirtual()) {
                IMaquinaVirtual* m = m_principal.MaquinaVirtual();
                f.Dados.RPM = float((m ? m->RotacaoMotor() : 0) + Aleatorio());
            } else {
                // With no speed reading counted, the speed is 0 instead of a division by zero.
                f.Dados.RPM = m_link.ContaMediaRotacao > 0 ? m_link.SomaRotacaoMain / float(m_link.ContaMediaRotacao) : 0.0f;
            }
            c.SetEditRPM(f.Dados.RPM);
        }
        // The worker of the previous average is finished first; this one processes average k
        // from its own line.
        f.InitThreadGrafico(uint8_t(k));
    }
    f.FimLeitura();
    c.SetDropDownCanalHabilitado(true);
    // The last average's processing (the final step: waveform, spectrum, alarms).
    f.ThreadGrafico.reset();
    // The reading counts when the worker has ended and ContaMedia stands one past the number of
    // averages: four averages require 5. Otherwise the tab is reported as incomplete and
    // Sinal_Lido is not set here.
    if (!f.FimThreadGrafico || f.ContaMedia != medias + 1)
        return interrompida(falha(Causa::LinhaIncompleta));

    // With at least four K0 entries, the speed worked out from the pulses replaces the mean taken
    // during the averages.
    if (f.Tabela_K0.size() > 3) {
        f.Dados.RPM = RotacaoDosPulsos(f.Tabela_K0, f.Adquirido.Taqu);
        c.SetEditRPM(f.Dados.RPM);
    }
    if (c.ValorRPM() > 0)
        f.MarcaK0();
    return true;
}

bool TAquisicao::Le_Sinal(TFrameSinal& f, ICanalAquisicao& c)
{
    // The way out for a stop: it releases the controls and marks the frame as not waiting, but
    // leaves UltimaCausa alone, so a stop is not taken for a failure.
    auto parada = [&] {
        soltaBotaoLer();
        f.BtnLocate.Enabled = true;
        f.FimThreadGrafico = true;
        return false;
    };
    // Cleared for each average, so an over range in one is not carried into the next.
    c.SetFlagOver(false);
    m_link.Over = false;
    m_link.Under = false;
    if (m_principal.ImportaWave()) {
        if (m_link.Stop)
            return parada();
        // The frame's buffer is free once the previous average has been processed.
        f.ThreadGrafico.reset();
        if (!CopiaMediaWave(f))
            return falha(Causa::LinhaIncompleta);
        m_link.FimPontos = true;
    } else if (maquinaVirtual()) {
        if (m_link.Stop)
            return parada();
        IMaquinaVirtual* m = m_principal.MaquinaVirtual();
        if (!m)
            return falha(Causa::SemResposta);
        // The K0 table restarts with each virtual average, so marks from different averages do not
        // mix in the speed calculation.
        f.Tabela_K0.clear();
        f.GeraSinalVirtual(*m);
        m_link.FimPontos = true;
        m_link.Over = OverSimula(m->MaxSimula());
        m_link.Under = UnderSimula(m->MaxSimula());
        // Tested again because a stop may have been raised while the signal was generated.
        if (m_link.Stop)
            return parada();
    } else {
        // The link asks for the average (three times at most); a stop sends "R" to the collector.
        const QString comando = ComandoAquisicao(c.NrCanal(), f.Norma.Index, f.Norma.IndexFreq, f.Norma.IndexPontos,
                                                 f.UseK0, c.ComboBoxGanho());
        if (!m_link.Adquire_Media(comando)) {
            if (m_link.Stop)
                return parada();
            return falha(m_link.FalhaMedia == LinkColetor::Falha::Incompleta ? Causa::LinhaIncompleta
                                                                              : Causa::SemResposta);
        }
    }
    // An over range reported during the average.
    if (m_link.Over)
        c.SetFlagOver(true);
    // The bands depend on the number of points and the frequency range, so they are adjusted when
    // either differs from the previous values.
    if (f.IndexPontosAnt != f.Norma.IndexPontos || f.IndexFreqAnt != f.Norma.IndexFreq)
        f.AjustaBandas();
    return true;
}

// ---- Single device operations ------------------------------------------------------------------

bool TAquisicao::Le_Nivel(int nrCanal)
{
    // The flags are cleared before sending so that an earlier answer cannot be taken for this one.
    // Channel 3 sends "NIVEL27".
    m_link.Over = false;
    m_link.Under = false;
    m_link.Nivel_Ok = false;
    return m_link.Envia_Comando(QStringLiteral("NIVEL") + QString::number(nrCanal - 1) + QLatin1Char('7'));
}

bool TAquisicao::Checa_Cabo(int n)
{
    // True means that the command went through, not that the cable is good; the caller reads
    // FlagCaboAberto and FlagCaboCurto for that. Channel 2 sends "CABO1".
    ICanalAquisicao& c = janela(n);
    m_link.FlagCaboAberto = false;
    m_link.FlagCaboCurto = false;
    if (!m_link.Envia_Comando(QStringLiteral("CABO") + QString::number(c.NrCanal() - 1))) {
        soltaBotaoLer();
        return false;
    }
    const bool aberto = m_link.FlagCaboAberto, curto = m_link.FlagCaboCurto;
    // An open cable is named first if both flags are set; with neither, the empty text clears an
    // earlier message.
    c.SetStatusPaneOver(aberto ? tr_("CABO EM ABERTO") : curto ? tr_("CABO EM CURTO") : QString());
    if (aberto || curto)
        c.AbasEmVermelho();
    return true;
}

bool TAquisicao::Mede_RPM()
{
    // -1 stands for no reading yet, so a measured speed of 0 still ends the wait as a valid
    // result.
    m_link.RotacaoMain = -1;
    if (maquinaVirtual()) {
        IMaquinaVirtual* m = m_principal.MaquinaVirtual();
        m_link.RotacaoMain = float(m ? m->RotacaoMotor() : 0);
        return m != nullptr;
    }
    // The wait ends with the reading, at a failed send, at the stop or at the watchdog.
    if (!m_link.Envia_Comando(QStringLiteral("CPM")))
        return false;
    m_link.ContadorWDT = 0;
    const auto fim = m_link.Wdt.esperaAte([this] { return m_link.RotacaoMain >= 0; });
    // Switched off whatever ended the wait; only the arrival of a reading makes the result true.
    m_link.Wdt.desliga();
    return fim == EsperaDispositivo::Fim::Condicao;
}

bool TAquisicao::IniciaLeituraExterna()
{
    // On true the caller holds m_rodando and must release it with TerminaLeituraExterna, or later
    // reads are refused. After false it must not release it, since the flag belongs to another
    // read.
    if (m_rodando)
        return false;
    m_rodando = true;
    m_trocasLeitura = m_principal.TrocasConfig();
    return true;
}

void TAquisicao::TerminaLeituraExterna() { m_rodando = false; }

void TAquisicao::Leitura_Habilitada(bool ativo)
{
    // While the scheduler is active a request to enable acts as one to disable, so callers can
    // pass true without checking.
    ativo = ativo && !m_host.agendadorAtivo();
    for (int i = 0; i < m_principal.NumeroJanelas(); ++i) {
        ICanalAquisicao& c = janela(i);
        c.HabilitaLeitura(ativo);
        for (int j = 0; j < c.NumeroAbas(); ++j) {
            TFrameSinal* f = c.FrameAba(j);
            if (!f)
                continue;
            // A tab with stored measurements keeps its set-up.
            f->LiberaSetup(ativo);
            f->AtualizaControles();
        }
    }
    m_principal.SetBtnLerTodosCanaisHabilitado(ativo && m_principal.NumeroJanelas() > 0);
    m_principal.HabilitaLeituraFerramentas(ativo);
}

// ---- Saving ---------------------------------------------------------------------------------------

bool TAquisicao::actSalvarTodosExecute()
{
    Motivo.clear();
    // Readings taken under another set of windows would be stored under the wrong tabs, so nothing
    // is saved once the count has moved.
    if (m_principal.TrocasConfig() != m_trocasLeitura) {
        aviso(tr_("A configuração mudou depois da leitura: os sinais não foram salvos"));
        return false;
    }
    // Asked twice, because saving the configuration may give it a file or may leave it without
    // one.
    auto temArquivo = [this] {
        const QString n = m_principal.NomeConfig();
        return !n.isEmpty() && QFileInfo(n).isFile();
    };
    if (!temArquivo() || m_principal.MudouConfig())
        m_principal.MenuSalvaConfigClick();
    if (!temArquivo()) {
        aviso(tr_("Salve a Configuração antes de salvar o Sinal"));
        return false;
    }
    // A temperature of exactly 0 counts as not measured when the thermometer is required.
    if (m_principal.NumeroJanelas() > 0 && m_principal.TermometroExigido() && m_link.TemperaturaMain == 0) {
        aviso(tr_("Falta Medida Temperatura"));
        return false;
    }
    // The tabs to save, in order; then one tab at a time, the event loop answering between
    // them (user input aside: nothing the user starts runs half-way through the save).
    AbasSalvas.clear();
    // Positions are kept instead of frame pointers, so a window closed during the save can be
    // noticed and is not reached through a dangling pointer.
    for (int i = 0; i < m_principal.NumeroJanelas(); ++i) {
        ICanalAquisicao& c = janela(i);
        for (int j = 0; j < c.NumeroAbas(); ++j)
            if (TFrameSinal* f = c.FrameAba(j); f && f->Sinal_Lido)
                AbasSalvas.push_back({i, j, false});
    }
    // The route point read before with an alarm: the user says whether the new reading
    // replaces the earlier one, or saves nothing.
    const TSubstituicao substituicao = AbasSalvas.empty() ? TSubstituicao::SemPergunta : m_principal.PerguntaRota();
    // The list is emptied so that a cancelled save leaves no tabs listed as handled.
    if (substituicao == TSubstituicao::Cancela) {
        AbasSalvas.clear();
        return false;
    }
    // With nothing to save the total is 0: the loop is skipped, the result is still true, and the
    // route is told that no tab was read.
    const int total = int(AbasSalvas.size());
    const int trocas = m_principal.TrocasConfig();
    m_principal.ProgressoSalvar(0, total);
    bool todos = true;
    int alarme = 0;
    float valor = 0;
    for (int k = 0; k < total; ++k) {
        TAbaSalva& a = AbasSalvas[size_t(k)];
        TFrameSinal* f = nullptr;
        // A window made or closed meanwhile: what is left would go under other tabs.
        if (m_principal.TrocasConfig() == trocas && a.Janela < m_principal.NumeroJanelas()
            && a.Aba < janela(a.Janela).NumeroAbas())
            f = janela(a.Janela).FrameAba(a.Aba);
        if (!f) {
            todos = false;
            Motivo = tr_("A configuração mudou depois da leitura: os sinais não foram salvos");
            break;
        }
        // Set before the tab is written, so the one temperature held by the link goes into each
        // tab's saved data.
        f->Dados.Temperatura = m_link.TemperaturaMain;
        try {
            // The tables are written over the trend document: one they were not read from
            // (a new tab, a point with a new name) is read into them first.
            if (f->NomeHistoricoLido != f->NomeHistorico)
                f->AbreHistorico();
            a.Salvo = f->SalvaSinalETendencia();
        } catch (...) {
            a.Salvo = false;
        }
        if (a.Salvo) {
            // Saved once: a second "Salvar Todos" adds no second trend row.
            f->Sinal_Lido = false;
            // The highest alarm among the saved tabs is kept. The value comes from the first band
            // of a tab with norm 2, the last one saved if there are several.
            alarme = std::max(alarme, int(f->AlarmeFrame));
            if (f->Norma.Index == 2)
                valor = f->Dados.Bandas[0];
        } else {
            todos = false;
            Motivo = tr_("Erro ao salvar arquivo") + QLatin1Char(' ') + f->NomeArquivoSinal;
        }
        // The events run between tabs only, and TrocasConfig is compared again before the next tab
        // is looked up.
        if (k + 1 < total) {
            m_principal.ProgressoSalvar(k + 1, total);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    }
    m_principal.ProgressoSalvar(total, total);
    // A tab that failed keeps its reading: the user may retry once the cause is mended.
    m_principal.HabilitaSalvarTodos(!todos);
    // The status document takes the newest rows of the trends just written from their tabs,
    // and reads the others; the loop answers between them.
    m_principal.GeraJSON([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); },
                         tendenciasSalvas());
    AlarmeSalvo = alarme;
    ValorRota = valor;
    LeituraRota = leituraRota(total > 0, todos, alarme, valor);
    // Runs after the new readings are written and before the route is updated.
    if (substituicao == TSubstituicao::Substitui)
        substituiLeituraAnterior();
    m_principal.AtualizaRota(LeituraRota);
    return todos;
}

TLeituraRota TAquisicao::leituraRota(bool algumLido, bool todos, int alarme, float valor) const
{
    TLeituraRota l;
    l.AlgumLido = algumLido;
    l.TodosSalvos = todos;
    l.Alarme = alarme;
    l.Valor = valor;
    l.Data = agoraNumero();
    // Below alarm 2 the band list stays empty, even if some bands have flag 1.
    if (alarme < 2)
        return l;
    // The bands in alarm of the tabs saved: channel, set-up and band name, value and unit.
    for (const TAbaSalva& a : AbasSalvas) {
        if (!a.Salvo || a.Janela >= m_principal.NumeroJanelas())
            continue;
        ICanalAquisicao& c = janela(a.Janela);
        const TFrameSinal* f = a.Aba < c.NumeroAbas() ? c.FrameAba(a.Aba) : nullptr;
        if (!f)
            continue;
        for (int i = 0; i < NumeroBandas; ++i) {
            const int flag = f->FlagAlarme[size_t(i)];
            // Once the overall alarm reaches 2, bands with flag 1 are listed as well. The last
            // number of an entry is 21 for flag 1 and 22 for flag 2 or above.
            if (flag < 1)
                continue;
            l.Bandas.push_back({c.EditNomeCanal() + QLatin1Char(' ') + f->Norma.Nome + QLatin1Char(' ')
                                    + f->TabTendencia.Cells(4 + i, 3),
                                FormataValor(f->Dados.Bandas[size_t(i)]) + QStringLiteral(" (") + f->Norma.Unidade
                                    + QLatin1Char(')'),
                                20 + std::min(flag, 2)});
        }
    }
    return l;
}

TendenciasRetidas TAquisicao::tendenciasSalvas() const
{
    // Keyed by device and inode, so different spellings of one path find the same tab. If two
    // saved tabs share a file, the later one is kept.
    std::map<std::pair<quint64, quint64>, TAbaSalva> porArquivo;
    for (const TAbaSalva& a : AbasSalvas) {
        if (!a.Salvo || a.Janela >= m_principal.NumeroJanelas() || a.Aba >= janela(a.Janela).NumeroAbas())
            continue;
        if (const TFrameSinal* f = janela(a.Janela).FrameAba(a.Aba))
            if (const TIdentidadeArquivo id = TIdentidadeArquivo::De(f->NomeHistorico); id.existe)
                porArquivo[{id.dispositivo, id.inode}] = a;
    }
    if (porArquivo.empty())
        return {};
    // The function captures this object and must not outlive it. It also keeps the configuration
    // count, because the event loop may run between its calls.
    return [this, porArquivo = std::move(porArquivo), trocas = m_principal.TrocasConfig()](
               const QString& nome) -> std::optional<Json> {
        const TIdentidadeArquivo id = TIdentidadeArquivo::De(nome);
        const auto it = porArquivo.find({id.dispositivo, id.inode});
        // Positions are checked again on each call; a changed configuration or an unknown file
        // gives nullopt instead of another tab's rows.
        if (!id.existe || it == porArquivo.end() || m_principal.TrocasConfig() != trocas
            || it->second.Janela >= m_principal.NumeroJanelas() || it->second.Aba >= janela(it->second.Janela).NumeroAbas())
            return std::nullopt;
        const TFrameSinal* f = janela(it->second.Janela).FrameAba(it->second.Aba);
        return f ? f->TendenciaRecente(LinhasStatus) : std::nullopt;
    };
}

void TAquisicao::substituiLeituraAnterior()
{
    for (const TAbaSalva& a : AbasSalvas) {
        if (!a.Salvo || a.Janela >= m_principal.NumeroJanelas())
            continue;
        ICanalAquisicao& c = janela(a.Janela);
        TFrameSinal* f = a.Aba < c.NumeroAbas() ? c.FrameAba(a.Aba) : nullptr;
        // Takes out the row after the first data row, and writes the trend again only if that
        // worked. With a single data row there is no earlier reading to replace.
        if (f && f->LinhasDadosTendencia() >= 2 && f->RemoveLinha(LinhaDadosTendencia + 1, false))
            f->BtnSalvaTendenciaClick();
    }
}

} // namespace koru
