#pragma once
// Tick positions of the chart axes: 1-2-5 steps on a linear axis, decades with their
// 2..9 subdivisions on a logarithmic axis, and calendar steps on a date axis.
#include <vector>

namespace koru {

struct ChartTick {
    double value = 0;
    bool labelled = true;
};

// Ticks at multiples of a 1-2-5 step, at most about maxTicks of them inside [lo, hi].
std::vector<ChartTick> linearTicks(double lo, double hi, int maxTicks, double* stepOut = nullptr);
// Decimals needed to tell ticks one step apart (0 for steps of 1 and above).
int decimalsForStep(double step);
// Decades (labelled) and their 2..9 multiples (labelled only when few decades are shown).
std::vector<ChartTick> logTicks(double lo, double hi, int maxLabels);
// Ticks on day numbers (days since 30 December 1899) at minute, hour, day, week, month or
// year steps; withTime tells whether the labels need the time of day.
std::vector<ChartTick> dateTicks(double lo, double hi, int maxTicks, bool* withTime);

} // namespace koru
