#pragma once
// What the acquisition reads and sets on a channel window: the sensor set-up that the checks and
// the acquisition command need, the sensor supply and gain commands and the automatic gain step
// (the window's own operations), the level and cable pane, the controls that the acquisition
// locks while it reads, and the signal frames of the tabs. The channel window implements it;
// tests use plain fakes.
#include <QString>

namespace koru {

class TFrameSinal;

class ICanalAquisicao {
public:
    virtual ~ICanalAquisicao() = default;

    // ---- Set-up ---------------------------------------------------------------------------
    // Collector input 1..8 (NrCanal).
    virtual int NrCanal() const = 0;
    // The point name (EditNomeCanal) and its write-back after trimming.
    virtual QString EditNomeCanal() const = 0;
    virtual void SetEditNomeCanal(const QString& nome) = 0;
    // The sensitivity as typed (NumIOSensi) and its value (0 when it holds no number).
    virtual QString NumIOSensiTexto() const = 0;
    virtual float NumIOSensi() const = 0;
    // The unit of a sensor that is no accelerometer (EditUnidade).
    virtual QString EditUnidade() const = 0;
    // The sensor is an accelerometer (RdBtnAcel).
    virtual bool RdBtnAcel() const = 0;
    // Gain index 0..5 (ComboBoxGanho); automatic gain (CheckBoxGanhoAuto); cable test wanted
    // (ckbxCabo); once-per-revolution input in use (BtnK0).
    virtual int ComboBoxGanho() const = 0;
    virtual bool GanhoAutomatico() const = 0;
    virtual bool VerificaCabo() const = 0;
    virtual bool UsaK0() const = 0;
    // The speed field (EditRPM): its value, or cleared (then it reads 0).
    virtual float ValorRPM() const = 0;
    virtual void SetEditRPM(float rpm) = 0;
    virtual void LimpaEditRPM() = 0;

    // FlagOver: an over range seen in the data during the averages of this reading.
    // FlagSubiuGanho: the gain went down in this reading (it then does not go up again).
    virtual bool OverNosDados() const = 0;
    virtual void SetFlagOver(bool v) = 0;
    virtual void SetFlagSubiuGanho(bool v) = 0;

    // ---- The window's commands ---------------------------------------------------------------
    // The sensor supply command "I" + input + "1"/"0" and the gain command "G" + input + index,
    // each with its pause; true at once while a configuration is being opened. False when the
    // collector did not take it.
    virtual bool ICPClick() = 0;
    virtual bool SetBoxGanho() = 0;
    // One automatic gain step after a level check with the link's over and under flags; true
    // when the gain index changed (the acquisition then checks the level again).
    virtual bool AjustaGanho() = 0;

    // ---- Display ---------------------------------------------------------------------------------
    // The window's caption.
    virtual void SetCaption(const QString& caption) = 0;
    // The level and cable pane (StatusPaneOver): the text shown, hidden when empty; and the
    // level after a level check, from the link's over and under flags (IndicadorNivel).
    virtual void SetStatusPaneOver(const QString& texto) = 0;
    virtual void IndicaNivel() = 0;
    // The tab control coloured red (an open or short cable).
    virtual void AbasEmVermelho() = 0;
    // The memo of the current diagnosis cleared.
    virtual void LimpaDiagnostico() = 0;
    // Restored and brought to the front.
    virtual void TrazParaFrente() = 0;
    // The channel set-up drop-down opened (a refused set-up).
    virtual void AbreDropDownCanal() = 0;
    // Enabled state of the set-up drop-down and of the name field; of "Ler esse Canal" with the
    // name field (the read controls).
    virtual void SetDropDownCanalHabilitado(bool h) = 0;
    virtual void SetEditNomeCanalHabilitado(bool h) = 0;
    virtual void HabilitaLeitura(bool h) = 0;
    // The sensor choice, the supply box and the name field enabled (the end of a pass).
    virtual void HabilitaSensor() = 0;

    // ---- Tabs --------------------------------------------------------------------------------------
    virtual int NumeroAbas() const = 0;
    // The signal frame of tab j, or null.
    virtual TFrameSinal* FrameAba(int j) const = 0;
};

} // namespace koru
