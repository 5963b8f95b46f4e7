/*
 * Pairs a translated caption with an untranslated SW command from the same pressed state, or gives
 * nullopt for other hardware codes.
 */
#include "device/Rele.h"

#include "platform/Translate.h"

namespace koru {

std::optional<AcaoRele> AcaoBtnRele(bool pressionado, quint8 versaoHardware)
{
    if (versaoHardware != HardwareComRele)
        return std::nullopt;
    return AcaoRele{tr_("Teste de Relê") + QStringLiteral(": ") + (pressionado ? tr_("Ligado") : tr_("Desligado")),
                    pressionado ? QStringLiteral("SW=1") : QStringLiteral("SW=0")};
}

} // namespace koru
