#include "shell/Idioma.h"

#include "platform/Translate.h"

namespace koru {

QString SelecionaIdioma(const TIdiomas& idiomas)
{
    QString codigo;
    if (idiomas.English)
        codigo = QStringLiteral("en");
    if (idiomas.Portugues)
        codigo = QStringLiteral("pt");
    if (idiomas.Espanhol)
        codigo = QStringLiteral("es");
    if (!codigo.isEmpty())
        setLanguage(codigo);
    return codigo;
}

QString CaptionIdiomaMenu(const TIdiomas& idiomas)
{
    return idiomas.English ? QStringLiteral("Language") : QStringLiteral("Idioma");
}

} // namespace koru
