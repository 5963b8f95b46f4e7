#pragma once
// Texts written into the XML parts of office files. XML 1.0 cannot hold most control
// characters, U+FFFE, U+FFFF or half of a surrogate pair: a writer given one fails or writes a
// document that no reader opens, so such characters are dropped before writing.
#include <QString>
#include <QStringView>

namespace koru {

// The text with only what an XML document can hold: tabs and line feeds kept (the writers turn
// them into the formats' own elements); carriage returns and other control characters,
// U+FFFE, U+FFFF and unpaired surrogates dropped; surrogate pairs kept.
QString textoParaXml(QStringView texto);

} // namespace koru
