#include "platform/TextoXml.h"

namespace koru {

QString textoParaXml(QStringView texto)
{
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) {
            r += c;
            r += texto[++i];
        } else if (c.isSurrogate() || u == 0xFFFE || u == 0xFFFF || (u < 0x20 && u != '\t' && u != '\n')) {
            continue;
        } else {
            r += c;
        }
    }
    return r;
}

} // namespace koru
