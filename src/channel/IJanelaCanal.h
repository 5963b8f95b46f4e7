#pragma once
// What the main window's channel-window registry reads and sets on a channel window, and what
// a channel window asks of the main window. The channel window implements IJanelaCanal; the
// main window implements IPrincipalCanal. Tests use plain fakes of both.
#include "core/Tipos.h"

#include <QString>

namespace koru {

class LinkColetor;

// The preferences that a channel window reads.
struct TPreferenciasCanal {
    // The sensor of a new window: an accelerometer, with the sensor supply, its sensitivity
    // and unit as typed.
    bool CheckBoxAcelPadrao = true;
    bool CheckBoxICPPadrao = true;
    QString NumIOSensiPadrao = QStringLiteral("100");
    QString EditUnidadePadrao = QStringLiteral("g");
    // Frequencies shown in kCPM (else Hz).
    bool RadioButtonCPM = false;
    // "Alinhar Novas Janelas" is "Nenhum": a window takes its stored placement.
    bool OrganizaNenhum = false;
};

// One tab of a channel window as the channel menus and the tab captions read it.
struct TAbaCanal {
    bool temFrame = false;   // the tab holds a signal frame with its kind button
    int imagemNorma = 39;    // image index of the frame's kind button (37..40)
    int normaIndex = 2;      // measurement kind 0..3
    QString filtro;          // text of the frame's maximum-frequency list
    QString linhas;          // text of the frame's lines list
};

class IJanelaCanal {
public:
    virtual ~IJanelaCanal() = default;

    // The window's index in the main window's channel-window array. Setting it also sets the
    // index (`MyForm`) that every signal frame of the window keeps of its window.
    virtual int MyIndex() const = 0;
    virtual void SetMyIndex(int indice) = 0;
    // Collector input 1..8 and the point name (EditNomeCanal).
    virtual int NrCanal() const = 0;
    virtual QString NomeCanal() const = 0;
    // Its tabs.
    virtual int NumeroAbas() const = 0;
    virtual TAbaCanal Aba(int j) const = 0;
    virtual void SetCaptionAba(int j, int imagem, const QString& caption) = 0;
    // A new tab with its signal frame; its index.
    virtual int NovaAba() = 0;
    // Top-left corner inside the main window's window area.
    virtual void Posiciona(int left, int top) = 0;
};

class IPrincipalCanal {
public:
    virtual ~IPrincipalCanal() = default;
    // The acquisition button "Aquisição" is down.
    virtual bool Adquirindo() const = 0;
    // Full path of the open configuration document (empty when none) and its unsaved changes.
    virtual QString NomeConfig() const = 0;
    virtual bool MudouConfig() const = 0;
    // The configuration's save-as; true when the configuration was saved.
    virtual bool MenuSalvaConfigClick() = 0;
    // The window of that index has closed: it leaves the channel-window array at once and the
    // windows after it are renumbered.
    virtual void FechouJanela(int indice) = 0;
    // A configuration is being opened; a splitter move is being passed to every frame.
    virtual bool AbrindoConfig() const = 0;
    virtual bool MovendoSplit() const = 0;
    virtual void SetMovendoSplit(bool movendo) = 0;

    // The collector link (commands, hardware code, level flags, the cancel flag); none in a
    // window without a main window.
    virtual LinkColetor* Coletor() const { return nullptr; }
    virtual TPreferenciasCanal PreferenciasCanal() const { return {}; }
    // A key typed in a point name: the configuration loses its name, so that the next save
    // asks for one.
    virtual void LimpaNomeConfig() {}
    // The channel windows in the array's order.
    virtual int QuantidadeJanelas() const { return 0; }
    virtual IJanelaCanal* JanelaCanal(int /*i*/) const { return nullptr; }
    // The window and tab last selected (IndexCanalAtivo, IndexAbaAtiva).
    virtual void SetAbaAtiva(int /*canal*/, int /*aba*/) {}
    // "Ler esse Canal": whether the acquisition can read a single window, and the reading of
    // the window of that index (its checks, the read controls disabled meanwhile). True when
    // the channel was read.
    virtual bool LeituraDisponivel() const { return false; }
    virtual bool LerEsseCanal(int /*indice*/) { return false; }

    // The bearing chosen in the main window's bearing search panel (an empty maker: none).
    virtual TRol RolSelected() const { return {}; }
    // Set_Panel_Busca_Rol: the bearing search panel docked over the channel window of that
    // index; a negative index sends it back to the main window, hidden.
    virtual void Set_Panel_Busca_Rol(int /*indice*/) {}
};

} // namespace koru
