#pragma once
// What a signal frame reads and writes on its channel window. The channel window implements it;
// TCanalDados is a plain implementation for frames without a window (batch jobs, tests).
#include "platform/Translate.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>

namespace koru {

class TFrameSinal;

// The kinematics groups of the channel window's analysis panel.
enum class TGrupoAnalise { RolSel, Redutor, Planetario, FF, FreqCorreias };

class ICanal {
public:
    virtual ~ICanal() = default;

    // EditNomeCanal: the channel name; its trimmed text names the channel folder.
    virtual QString EditNomeCanal() const = 0;
    virtual void SetEditNomeCanal(const QString& nome) = 0;
    // EditUnidade: the unit of a sensor that is no accelerometer.
    virtual QString EditUnidade() const = 0;
    // Caption of BtnNrCanal (names the channel in messages) and the collector input NrCanal.
    virtual QString BtnNrCanal() const = 0;
    virtual int NrCanal() const = 0;
    // NumIOSensi: the sensor sensitivity as displayed, and its value.
    virtual QString NumIOSensiTexto() const = 0;
    virtual float NumIOSensi() const = 0;
    // RdBtnAcel: the sensor is an accelerometer.
    virtual bool RdBtnAcel() const = 0;
    virtual void SetRdBtnAcel(bool acelerometro) = 0;
    // ComboBoxGanho: gain index 0..5.
    virtual int ComboBoxGanho() const = 0;
    // BtnCPM: frequencies shown in kCPM.
    virtual bool BtnCPM() const = 0;
    // EditRPM: the measurement speed.
    virtual void SetEditRPM(float rpm) = 0;
    virtual float EditRPM() const { return 0; }
    // StatusPaneStatus: progress of the averages.
    virtual void SetStatusPaneStatus(const QString& texto) = 0;
    // The same for a text made of a source text (translated) and a rest that is no word, so that
    // the pane follows a change of language.
    virtual void SetStatusPaneFonte(const char* fonte, const QString& resto)
    {
        SetStatusPaneStatus(tr_(fonte) + resto);
    }
    // The image of tab `aba` (the small image list's 4 envelope, 5 acceleration, 6 velocity, 7
    // other sensor), and the tab brought to the front.
    virtual void SetImagemAba(int /*aba*/, int /*imagem*/) {}
    virtual void MostraAba(int /*aba*/) {}
    // A splitter of a frame moved ('C' central, 'E' left, 'D' right; its position in pixels):
    // the same splitter of every frame of the window follows, unless a move is being passed on
    // already (MovendoSplit).
    virtual bool MovendoSplit() const { return false; }
    virtual void SetPosSplitter(QChar /*S*/, int /*pos*/) {}
    // The automatic diagnosis of the channel from the frame's spectrum.
    virtual void Calcula_Diag_IA(TFrameSinal& frame) = 0;
    // The alarm state of tab `aba` (the frame's AlarmeFrame: 1 none, 2 level 1, 3 level 2),
    // shown on that tab and on the channel window: CorDoAlarme (frame/Alarmes.h) gives the
    // colour, none the button-face colour (and the page control the window colour).
    virtual void SetCorAlarme(int /*aba*/, uint8_t /*alarmeFrame*/) {}

    // BtnAnalise: the analysis panel is open; and whether one of its groups is open.
    virtual bool BtnAnalise() const { return false; }
    virtual bool GroupAberto(TGrupoAnalise) const { return false; }
    // The belt group's cursor frequency in Hz (FreqCursor) and its calculation (CalculaCorreia).
    virtual void SetFreqCursor(float) {}
    virtual void CalculaCorreia() {}
    // MenuDefineRPM: enabled while the frame's main cursor has a located peak.
    virtual void SetMenuDefineRPMEnabled(bool) {}
};

// A channel without a window: plain fields.
class TCanalDados : public ICanal {
public:
    QString nome = QStringLiteral("Canal 1");
    QString unidade;
    QString nrCanalCaption = QStringLiteral("1");
    int nrCanal = 1;
    QString sensiTexto = QStringLiteral("100");
    bool acelerometro = true;
    int ganho = 0;
    bool cpm = false;
    float rpm = 0;
    QString status;
    int diagnosticos = 0;

    QString EditNomeCanal() const override { return nome; }
    void SetEditNomeCanal(const QString& n) override { nome = n; }
    QString EditUnidade() const override { return unidade; }
    QString BtnNrCanal() const override { return nrCanalCaption; }
    int NrCanal() const override { return nrCanal; }
    QString NumIOSensiTexto() const override { return sensiTexto; }
    float NumIOSensi() const override;
    bool RdBtnAcel() const override { return acelerometro; }
    void SetRdBtnAcel(bool a) override { acelerometro = a; }
    int ComboBoxGanho() const override { return ganho; }
    bool BtnCPM() const override { return cpm; }
    void SetEditRPM(float r) override { rpm = r; }
    float EditRPM() const override { return rpm; }
    void SetStatusPaneStatus(const QString& t) override { status = t; }
    std::map<int, int> imagemAba;  // image shown per tab
    int abaMostrada = -1;
    void SetImagemAba(int aba, int imagem) override { imagemAba[aba] = imagem; }
    void MostraAba(int aba) override { abaMostrada = aba; }
    void Calcula_Diag_IA(TFrameSinal&) override { ++diagnosticos; }
    std::map<int, uint8_t> corAlarme;  // alarm state shown per tab
    void SetCorAlarme(int aba, uint8_t estado) override { corAlarme[aba] = estado; }

    bool analise = false;
    std::set<TGrupoAnalise> gruposAbertos;
    float freqCursor = 0;
    int calculosCorreia = 0;
    bool menuDefineRPM = false;
    bool BtnAnalise() const override { return analise; }
    bool GroupAberto(TGrupoAnalise g) const override { return gruposAbertos.count(g) != 0; }
    void SetFreqCursor(float f) override { freqCursor = f; }
    void CalculaCorreia() override { ++calculosCorreia; }
    void SetMenuDefineRPMEnabled(bool e) override { menuDefineRPM = e; }
};

} // namespace koru
