#pragma once
// What the balance report window asks of the main window: its two folders (kept in the
// settings and the preferences) and the template designer.
#include <QString>

namespace koru {

class IHostRelatorio {
public:
    virtual ~IHostRelatorio() = default;
    // The templates folder ("DirRelBal" of [Balanceamento]); a change is stored with the settings.
    virtual QString PastaModelos() const = 0;
    virtual void AlteraPastaModelos(const QString& pasta) = 0;
    // The results folder: the preferences' balancing folder. A change goes to the preferences,
    // which hand it back to every window that shows it (this one included).
    virtual QString PastaResultados() const = 0;
    virtual void AlteraPastaResultados(const QString& pasta) = 0;
    // Opens the template designer on a template file (empty: on its current document).
    virtual void EditaModelo(const QString& arquivo) = 0;
};

} // namespace koru
