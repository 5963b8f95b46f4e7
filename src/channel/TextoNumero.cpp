#include "channel/TextoNumero.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"

#include <cmath>
#include <limits>

namespace koru {

bool LeReal(const QString& texto, float& valor)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    AjustaSeparadorDecimal(t);
    double v = 0;
    if (!TryStrToFloat(t, v) || !std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return false;
    valor = float(v);
    return true;
}

bool LeInteiro(const QString& texto, int& valor)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok, 10);
    if (ok)
        valor = v;
    return ok;
}

} // namespace koru
