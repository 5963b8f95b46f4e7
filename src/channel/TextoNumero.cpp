/*
 * Turns trimmed text into a float or an int and writes the result only on success, so a rejected
 * entry leaves the caller's previous value in place.
 */
#include "channel/TextoNumero.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"

namespace koru {

bool LeReal(const QString& texto, float& valor)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return false;
    AjustaSeparadorDecimal(t);
    double v = 0;
    if (!TryStrToFloat(t, v) || !CabeEmSingle(v))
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
