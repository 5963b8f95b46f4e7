/*
 * Puts a complete acquisition set-up together in memory, so that a test can run the real control
 * and link code and then read the outcome from plain fields. BancadaAquisicao owns everything: the
 * link talks to the fake host, TAquisicao works over the link, the host and PrincipalFake, and the
 * main window lists the CanalFake windows that the control reaches by index. Commands go from a
 * channel through the shared link, whose Stop, Over and Under are seen by all the channels. A test
 * builds the bench, adds channels and tabs, selects the virtual machine if it wants it, and calls
 * limpa between cases.
 */
#pragma once
// An acquisition bench without windows: channel windows of real signal frames (their charts
// recorded), a main window of plain fields, the real link and the acquisition control, a
// temporary base folder with a data folder and a configuration document in it. The collector
// is the fake one over a pseudo-terminal or loopback TCP, or the virtual machine.
#include "channel/GanhoAuto.h"
#include "channel/ICanalAquisicao.h"
#include "channel/Simula.h"
#include "device/LinkColetor.h"
#include "frame/FakesFrame.h"
#include "shell/Aquisicao.h"
#include "support/Aguarda.h"
#include "support/FakeCollectorTransportes.h"
#include "support/FakeLinkHost.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace koru::teste {

// A channel window: its sensor set-up as plain fields, its tabs of real frames.
class CanalFake : public TCanalDados, public ICanalAquisicao {
public:
    // The frame is given a pointer to graficos, so graficos is declared first and destroyed last.
    // Keeping the whole tab on the heap holds that address steady while the vector of tabs grows.
    struct Aba {
        GraficosGravados graficos;
        std::unique_ptr<TFrameSinal> frame;
    };

    // Both references are kept for the life of the window, so the main window and the link must
    // outlive it.
    CanalFake(IPrincipal& principal, LinkColetor& link, int nr, const QString& nomePonto)
        : m_principal(principal), m_link(link)
    {
        nrCanal = nr;
        nrCanalCaption = QString::number(nr);
        nome = nomePonto;
        unidade = QStringLiteral("g");
    }

    // A tab: kind image (37..40), maximum-frequency index, lines index, averages.
    TFrameSinal& novaAba(int imagem, int filtro, int linhas, int medias)
    {
        auto a = std::make_unique<Aba>();
        a->frame = std::make_unique<TFrameSinal>(this, &m_principal, nullptr, &a->graficos);
        TFrameSinal& f = *a->frame;
        // Taken before the push_back, so the index equals the position the tab is about to get: 0
        // for the first, 1 for the second.
        f.MyIndex = uint8_t(abas.size());
        f.FrameCreate();
        f.BtnNormaImagem = imagem;
        f.ComboBoxFiltro = filtro;
        f.ComboBoxLinhas = linhas;
        f.SpinEditMedia = medias;
        // Called once the selections above are in place. The two Ant indexes are copied from Norma
        // only afterwards, so the tab starts with its previous and current values equal.
        f.SetNorma();
        f.IndexPontosAnt = f.Norma.IndexPontos;
        f.IndexFreqAnt = f.Norma.IndexFreq;
        abas.push_back(std::move(a));
        return f;
    }
    // The index is not checked here, so the caller must pass an existing tab; FrameAba is the
    // checked way in.
    TFrameSinal& frame(int j) const { return *abas[size_t(j)]->frame; }

    std::vector<std::unique_ptr<Aba>> abas;
    bool icp = true, ganhoAuto = true, cabo = false, k0 = false;
    bool flagOver = false, flagSubiuGanho = false;
    // While this is set, comando reports success without sending anything to the link.
    bool abrindoConfig = false;
    QString caption, paneOver;
    bool abasVermelhas = false, nomeHabilitado = true, dropDownHabilitado = true, lerHabilitado = true;
    // Counters rather than flags, so a test can tell one call from several.
    int dropDownsAbertos = 0, trazidaParaFrente = 0, ajustes = 0;

    // ICanalAquisicao, over the plain fields.
    int NrCanal() const override { return nrCanal; }
    QString EditNomeCanal() const override { return nome; }
    void SetEditNomeCanal(const QString& n) override { nome = n; }
    QString NumIOSensiTexto() const override { return sensiTexto; }
    // The qualified name reaches the base class calculation; an unqualified call would come back
    // to this override and recurse without end.
    float NumIOSensi() const override { return TCanalDados::NumIOSensi(); }
    QString EditUnidade() const override { return unidade; }
    bool RdBtnAcel() const override { return acelerometro; }
    int ComboBoxGanho() const override { return ganho; }
    bool GanhoAutomatico() const override { return ganhoAuto; }
    bool VerificaCabo() const override { return cabo; }
    bool UsaK0() const override { return k0; }
    float ValorRPM() const override { return rpm; }
    void SetEditRPM(float r) override { rpm = r; }
    void LimpaEditRPM() override { rpm = 0; }
    bool OverNosDados() const override { return flagOver; }
    void SetFlagOver(bool v) override { flagOver = v; }
    void SetFlagSubiuGanho(bool v) override { flagSubiuGanho = v; }
    // The command is the letter, the channel number and the state: channel 2 with icp on sends
    // I21, and with it off I20.
    bool ICPClick() override
    {
        return comando(QLatin1Char('I') + QString::number(nrCanal) + (icp ? QLatin1Char('1') : QLatin1Char('0')));
    }
    // Same layout with the gain as the last part: channel 1 with ganho 3 sends G13.
    bool SetBoxGanho() override { return comando(QLatin1Char('G') + QString::number(nrCanal) + QString::number(ganho)); }
    bool AjustaGanho() override
    {
        ++ajustes;
        // The koru:: prefix is needed because this method hides the free function of the same
        // name. ajustes has already gone up, so it counts calls and not gain changes.
        return koru::AjustaGanho(m_link.Over, m_link.Under, ganho, flagSubiuGanho);
    }
    void SetCaption(const QString& c) override { caption = c; }
    void SetStatusPaneOver(const QString& t) override { paneOver = t; }
    void IndicaNivel() override
    {
        paneOver = IndicadorNivel(m_link.Over, m_link.Under, flagOver, ganho);
    }
    void AbasEmVermelho() override { abasVermelhas = true; }
    void LimpaDiagnostico() override {}
    void TrazParaFrente() override { ++trazidaParaFrente; }
    void AbreDropDownCanal() override { ++dropDownsAbertos; }
    void SetDropDownCanalHabilitado(bool h) override { dropDownHabilitado = h; }
    void SetEditNomeCanalHabilitado(bool h) override { nomeHabilitado = h; }
    // Also drives the name edit, so it overrides whatever SetEditNomeCanalHabilitado set before;
    // HabilitaSensor can then enable the name alone.
    void HabilitaLeitura(bool h) override
    {
        lerHabilitado = h;
        nomeHabilitado = h;
    }
    void HabilitaSensor() override { nomeHabilitado = true; }
    int NumeroAbas() const override { return int(abas.size()); }
    // With two tabs, 0 and 1 give a frame, while -1 and 2 give nullptr.
    TFrameSinal* FrameAba(int j) const override { return j >= 0 && j < NumeroAbas() ? abas[size_t(j)]->frame.get() : nullptr; }

private:
    bool comando(const QString& c)
    {
        if (abrindoConfig)
            return true;
        // Stop is shared by the whole link and may still be set from an earlier halt, so it is
        // cleared before the command goes out.
        m_link.Stop = false;
        return m_link.Envia_Comando(c);
    }
    IPrincipal& m_principal;
    LinkColetor& m_link;
};

// The main window: the frames' main window and the acquisition's.
class PrincipalFake : public TPrincipalDados, public IPrincipalAquisicao {
public:
    // Plain pointers without ownership; on the bench the windows belong to canais. The position
    // here is the index that JanelaAquisicao takes, and it is not checked.
    std::vector<ICanalAquisicao*> janelas;
    IMaquinaVirtual* maquina = nullptr;
    TAquisicao* aquisicao = nullptr;
    bool btnLerHabilitado = true, btnLer = false, btnParar = true, salvarTodos = false, menusConfig = true;
    bool abrindoConfig = false, termometro = false;
    QString captionJanela, captionRele;
    int salvaConfig = 0, geraJson = 0;

    int NumeroJanelas() const override { return int(janelas.size()); }
    ICanalAquisicao* JanelaAquisicao(int i) const override { return janelas[size_t(i)]; }
    IMaquinaVirtual* MaquinaVirtual() const override { return maquina; }
    bool ImportaWave() const override { return importaWave; }
    QString DiretorioBase() const override { return diretorioBase; }
    QString DiretorioDados() const override { return diretorioDados; }
    void LimpaAbrindoConfig() override { abrindoConfig = false; }
    bool BtnRepeat() const override { return repeat; }
    bool BtnLerTodosCanaisHabilitado() const override { return btnLerHabilitado; }
    void SetBtnLerTodosCanaisHabilitado(bool h) override { btnLerHabilitado = h; }
    void SetBtnLerTodosCanais(bool p) override { btnLer = p; }
    void SetBtnParar(bool p) override { btnParar = p; }
    void SetCaptionRele(const QString& c) override { captionRele = c; }
    void HabilitaMenusConfig(bool h) override { menusConfig = h; }
    void HabilitaSalvarTodos(bool h) override { salvarTodos = h; }
    void SetCaption(const QString& c) override { captionJanela = c; }
    QString NomeConfig() const override { return nomeConfig; }
    bool MudouConfig() const override { return mudouConfig; }
    // Only counts the request: nothing is written, false is returned and mudouConfig keeps its
    // value.
    bool MenuSalvaConfigClick() override
    {
        ++salvaConfig;
        return false;
    }
    bool TermometroExigido() const override { return termometro; }
    // The status document's own work, where a test or benchmark gives it.
    std::function<void(const std::function<void()>&, const TendenciasRetidas&)> aoGerarJson;
    // The call is counted even with no aoGerarJson set. This fake never runs entreTendencias
    // itself, so a test that needs it must call it from its own function.
    void GeraJSON(const std::function<void()>& entreTendencias, const TendenciasRetidas& retidas) override
    {
        ++geraJson;
        if (aoGerarJson)
            aoGerarJson(entreTendencias, retidas);
    }
    // The open route: the answer given to its question, and what each save gave it.
    TSubstituicao respostaRota = TSubstituicao::SemPergunta;
    int perguntasRota = 0;
    std::vector<TLeituraRota> leiturasRota;
    // The count shows whether the question was asked at all; respostaRota has to be set before the
    // save that asks it.
    TSubstituicao PerguntaRota() override
    {
        ++perguntasRota;
        return respostaRota;
    }
    void AtualizaRota(const TLeituraRota& l) override { leiturasRota.push_back(l); }
    // An alarm at level 2 with its relay box presses the relay button.
    void BtnReleLiga() override
    {
        // Counted before the check, so a press shows up even when no acquisition is attached.
        ++rele;
        if (aquisicao)
            aquisicao->BtnReleClick(true);
    }
};

// Short watchdog times (as the link tests use).
inline Tempos temposAquisicao()
{
    // Starts from the defaults of Tempos, so times that are not named below keep their usual
    // values.
    Tempos t;
    t.tick = 20;
    t.pausa = 5;
    t.escritaSerial = 0;
    t.relatorioHid = 0;
    t.icp = 2;
    t.ganho = 5;
    return t;
}

// Member order matters: link needs host, and aquisicao needs link, host and principal, so each
// comes after what it refers to. canais is last and therefore destroyed first, while the main
// window and link its channels refer to still exist.
struct BancadaAquisicao {
    QTemporaryDir base;
    FakeLinkHost host;
    LinkColetor link{host};
    PrincipalFake principal;
    TAquisicao aquisicao{link, host, principal};
    MensagensGravadas mensagens;
    std::vector<std::unique_ptr<CanalFake>> canais;

    BancadaAquisicao()
    {
        link.setTempos(temposAquisicao());
        // The trailing slash is part of the value, because the paths below are made by plain
        // concatenation.
        principal.diretorioBase = base.path() + QLatin1Char('/');
        principal.diretorioDados = principal.diretorioBase + QStringLiteral("Maquina/");
        // The data folder has to exist before the open below, as QFile does not create missing
        // folders.
        QDir().mkpath(principal.diretorioDados);
        principal.nomeConfig = principal.diretorioDados + QStringLiteral("Maquina.CFG9");
        QFile cfg(principal.nomeConfig);
        if (cfg.open(QIODevice::WriteOnly))
            cfg.write("{}");
        principal.mede64k = true;
        // Closes the loop, so that BtnReleLiga on the main window gets back to the acquisition
        // control.
        principal.aquisicao = &aquisicao;
        // A constant in place of a random number keeps runs repeatable.
        aquisicao.Aleatorio = [] { return 0; };
    }

    // The reference stays valid as more channels are added, until limpa. Windows are indexed by
    // order of creation and not by nr: if channel 3 is created first, it is window 0.
    CanalFake& canal(int nr, const QString& nome)
    {
        canais.push_back(std::make_unique<CanalFake>(principal, link, nr, nome));
        principal.janelas.push_back(canais.back().get());
        return *canais.back();
    }

    // A new case on the same link: no window, no message, no stop.
    void limpa()
    {
        // The plain pointers go before the windows they point to. Counters, base folder,
        // connection choice and the main window's other fields carry over into the next case.
        principal.janelas.clear();
        canais.clear();
        mensagens.avisos.clear();
        link.Stop = false;
    }

    // The link and the main window must agree on the virtual machine, so both are switched here.
    // Only the address of m is kept, so it must live as long as it is in use, and limpa does not
    // switch back.
    void usaMaquinaVirtual(IMaquinaVirtual& m)
    {
        link.conexao = Conexao::MaquinaVirtual;
        principal.mqVirtual = true;
        principal.maquina = &m;
    }
};

} // namespace koru::teste
