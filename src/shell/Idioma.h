#pragma once
// The language items of the main menu: Portuguese (the source texts), English and Spanish.
#include <QString>

namespace koru {

struct TIdiomas {
    bool English = false, Portugues = true, Espanhol = false;
};

// Selects the catalogue of the checked item, the items taken in the order English, Portuguese,
// Spanish (the last checked one wins), and Qt's own texts in that language. With none checked
// the current catalogue stays. The code selected, or empty.
QString SelecionaIdioma(const TIdiomas& idiomas);
// The caption of the language menu: "Language" while English is checked, else "Idioma".
QString CaptionIdiomaMenu(const TIdiomas& idiomas);

} // namespace koru
