#include "Preferencias.h"

#include <algorithm>

namespace koru {

Preferencias::Preferencias(QObject* parent) : QObject(parent) {}

Preferencias& Preferencias::instance()
{
    static Preferencias prefs;
    return prefs;
}

void Preferencias::setDecimais(int n)
{
    n = std::clamp(n, DecimaisMin, DecimaisMax);
    if (n == m_decimais)
        return;
    m_decimais = n;
    emit DecimaisChanged(n);
}

} // namespace koru
