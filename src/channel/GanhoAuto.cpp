/*
 * Steps a channel's gain index from the level flags and picks the matching indicator text.
 */
#include "channel/GanhoAuto.h"

namespace koru {

bool AjustaGanho(bool over, bool under, int& indiceGanho, bool& flagSubiuGanho)
{
    if (over && indiceGanho > 0) {
        --indiceGanho;
        flagSubiuGanho = true;
        return true;
    }
    // AjustaGanho never clears the flag; the caller must do so before a new reading, or the gain
    // cannot rise again.
    if (under && !flagSubiuGanho && indiceGanho < MaxIndiceGanho) {
        ++indiceGanho;
        return true;
    }
    return false;
}

QString IndicadorNivel(bool over, bool under, bool flagOver, int indiceGanho)
{
    if (!over && !under)
        return QString();
    QString texto;
    if (over || flagOver)
        texto = QStringLiteral("OVER");
    if (under)
        texto = indiceGanho > MaxIndiceGanho - 1 ? QString() : QStringLiteral("UNDER");
    return texto;
}

} // namespace koru
