#pragma once
// A step of a longer run (closing the tool windows, updating every channel window) that may
// fail on its own: a failure skips that step only.
namespace koru {

template <class F>
void guardado(F&& f)
{
    try {
        f();
    } catch (...) {
    }
}

} // namespace koru
