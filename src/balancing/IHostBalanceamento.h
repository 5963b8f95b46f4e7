#pragma once
// What the balancing window asks of the main window: the folders it works in.
#include <QString>

namespace koru {

class IHostBalanceamento {
public:
    virtual ~IHostBalanceamento() = default;
    // The base data folder (pictures of the part are stored relative to it).
    virtual QString DiretorioBase() const = 0;
    // The balancing folder of the preferences, where open and save dialogs start.
    virtual QString PastaBalanceamento() const = 0;
};

} // namespace koru
