#pragma once
// The relay test button of the main window (BtnRele): what a press or a release shows and sends.
// The main window runs it when the button is clicked and when the alarm evaluation of a frame
// puts the button down (a band with its relay box above level 2); it sends the command over the
// link with Envia_Comando.
#include <QString>

#include <optional>

namespace koru {

// The hardware code of the collector with a relay output.
inline constexpr quint8 HardwareComRele = 12;

struct AcaoRele {
    QString Caption;  // the button's caption, "Teste de Relê: Ligado" or "...: Desligado"
    QString Comando;  // "SW=1" or "SW=0"
};

// Pressed switches the relay on, released off. Hardware without a relay output: nothing.
std::optional<AcaoRele> AcaoBtnRele(bool pressionado, quint8 versaoHardware);

} // namespace koru
