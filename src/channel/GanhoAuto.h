#pragma once
// The automatic gain of a channel: one step after a level check (or an over range during the
// averages), and the level indicator of the channel window.
#include <QString>

namespace koru {

// The highest gain index (gain 32).
inline constexpr int MaxIndiceGanho = 5;

// One step of the automatic gain. Over range lowers the gain index by one (down to 0) and sets
// flagSubiuGanho; under range raises it by one (up to 5) unless the gain went down already in
// this reading (flagSubiuGanho). True when the index changed. The new gain is sent by the
// acquisition's next level check.
bool AjustaGanho(bool over, bool under, int& indiceGanho, bool& flagSubiuGanho);

// The level indicator (StatusPaneOver) after a level check: "OVER" on over range (or an over
// range seen in the data, flagOver), "UNDER" on under range below the highest gain; empty when
// hidden.
QString IndicadorNivel(bool over, bool under, bool flagOver, int indiceGanho);

} // namespace koru
