#include "shell/Idioma.h"

#include "platform/Translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace koru {

namespace {

// Qt's own texts (the labels and columns of the file dialogs, the menus of the edit fields)
// follow the language through the system's Qt translations; English is Qt's own.
void traducaoQt(const QString& codigo)
{
    static QPointer<QTranslator> atual;
    if (!QCoreApplication::instance())
        return;
    if (atual) {
        QCoreApplication::removeTranslator(atual);
        delete atual;
    }
    const QString nome = codigo == QLatin1String("pt")   ? QStringLiteral("qtbase_pt_BR")
                         : codigo == QLatin1String("es") ? QStringLiteral("qtbase_es")
                                                         : QString();
    if (nome.isEmpty())
        return;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (t->load(nome, QLibraryInfo::path(QLibraryInfo::TranslationsPath)) && QCoreApplication::installTranslator(t))
        atual = t;
    else
        delete t;
}

} // namespace

QString SelecionaIdioma(const TIdiomas& idiomas)
{
    QString codigo;
    if (idiomas.English)
        codigo = QStringLiteral("en");
    if (idiomas.Portugues)
        codigo = QStringLiteral("pt");
    if (idiomas.Espanhol)
        codigo = QStringLiteral("es");
    if (!codigo.isEmpty()) {
        setLanguage(codigo);
        traducaoQt(codigo);
    }
    return codigo;
}

QString CaptionIdiomaMenu(const TIdiomas& idiomas)
{
    return idiomas.English ? QStringLiteral("Language") : QStringLiteral("Idioma");
}

} // namespace koru
