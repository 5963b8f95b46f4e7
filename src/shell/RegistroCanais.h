#pragma once
// The main window's array of channel windows `FCanal` with its numbering, the placement of new
// windows, the removal of a closed one, the "&Canais" menu and the tab captions. The windows are
// reached through IJanelaCanal; the main window owns them and shows the results.
#include "channel/IJanelaCanal.h"

#include <QString>

#include <functional>
#include <vector>

namespace koru {

// One item of the "&Canais" menu: a channel window (image 85 + its collector input, its point
// name, tag = its index) with one sub-item per tab that holds a frame (the frame's kind image,
// lines and maximum frequency, tag = the tab index).
struct TItemMenuCanais {
    int imagem = 0;
    QString caption;
    int tag = 0;
    std::vector<TItemMenuCanais> abas;
};

// Image and caption of a channel tab.
struct TCaptionAba {
    int imagem = 0;
    QString caption;
};

class TRegistroCanais {
public:
    // Creates the window for index n, or gives null (or throws) when it cannot.
    using Fabrica = std::function<IJanelaCanal*(int n)>;
    // Frees a window that is leaving the array.
    using Libera = std::function<void(IJanelaCanal*)>;

    std::vector<IJanelaCanal*> FCanal;
    int FormToClose = 0;
    bool MudouConfig = false;
    bool FecharTodas = false;
    bool AbrindoConfig = false;
    QString NomeConfig;
    // Raised by every new window, every window removed and every document opened: readings
    // taken under another count no longer belong to the windows as they stand.
    int Trocas = 0;

    int Quantidade() const { return int(FCanal.size()); }
    bool Vazio() const { return FCanal.empty(); }

    // A new window at index n = the number of windows, placed at top = left = n × 30, with its
    // first tab; MudouConfig is cleared. The index, or -1 when the window could not be made
    // (the array is left as it was; a window made before the failure is freed).
    int NovaJanela(const Fabrica& fabrica, const Libera& libera = {});
    // Removes the window at FormToClose: the windows after it move down one place and are
    // renumbered. With no window left, NomeConfig is cleared.
    void TimerFormCloseTimer();
    // Empties the array, freeing the windows from the last to the first (FechaTodas); NomeConfig
    // is cleared.
    void FechaTodas(const Libera& libera);

    std::vector<TItemMenuCanais> Gera_Menu_Canais() const;
    // The caption of tab F of window C (kind index + 4; maximum frequency, blank, lines); none
    // when there is no such window or tab, or the tab holds no frame.
    bool Set_Caption(int C, int F) const;
    static TCaptionAba CaptionAba(const TAbaCanal& aba);

    static constexpr int PassoPosicao = 30;
    static constexpr int ImagemCanal = 85;
};

} // namespace koru
