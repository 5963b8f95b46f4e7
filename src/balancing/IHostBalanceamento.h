#pragma once
// What the balancing window asks of the main window: the folders it works in, and for its
// readings the collector link, the virtual machine and the acquisition's level and speed
// checks.
#include <QString>

namespace koru {

class IMaquinaVirtual;
class LinkColetor;

class IHostBalanceamento {
public:
    virtual ~IHostBalanceamento() = default;
    // The base data folder (pictures of the part are stored relative to it).
    virtual QString DiretorioBase() const = 0;
    // The balancing folder of the preferences, where open and save dialogs start.
    virtual QString PastaBalanceamento() const = 0;

    // ---- Readings ------------------------------------------------------------------------
    // The main window's link (its `Stop` is the cancel flag of every wait); none: no reading.
    virtual LinkColetor* Link() { return nullptr; }
    // The virtual machine when it is the chosen link; none otherwise.
    virtual IMaquinaVirtual* MaquinaVirtual() { return nullptr; }
    // The level check of a collector input (1-based) into the link's Over and Under.
    virtual bool Le_Nivel(int /*entrada*/) { return false; }
    // One speed reading into the link's RotacaoMain; false when none came.
    virtual bool Mede_RPM() { return false; }
    // The main window's read controls (and those of the other tool windows).
    virtual void Leitura_Habilitada(bool /*ativo*/) {}
    // 0 or 1, added to the virtual machine's speed.
    virtual int Aleatorio() { return 0; }
};

} // namespace koru
