#pragma once
// Sets the preferences' number of decimals for one test and restores it.
#include "core/Preferencias.h"

namespace koru::teste {

class DecimaisScope {
public:
    explicit DecimaisScope(int n) : m_old(Preferencias::instance().Decimais()) { Preferencias::instance().setDecimais(n); }
    ~DecimaisScope() { Preferencias::instance().setDecimais(m_old); }
    DecimaisScope(const DecimaisScope&) = delete;
    DecimaisScope& operator=(const DecimaisScope&) = delete;

private:
    int m_old;
};

} // namespace koru::teste
