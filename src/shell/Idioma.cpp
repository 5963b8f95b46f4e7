#include "shell/Idioma.h"

#include "platform/Translate.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace koru {

namespace {

// The few texts of Qt's file dialogs that the system's Qt translations leave in English: the
// kind of a folder, a drive or an unknown entry in the dialog's "Tipo" column. They come from our
// own catalogues, so that a Portuguese or Spanish dialog shows no English word.
class ComplementoQt final : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* contexto, const char* fonte, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(contexto, "QAbstractFileIconProvider") != 0)
            return QString();
        if (qstrcmp(fonte, "Folder") == 0)
            return tr_("Pasta");
        if (qstrcmp(fonte, "Drive") == 0)
            return tr_("Unidade");
        if (qstrcmp(fonte, "Unknown") == 0)
            return tr_("Desconhecido");
        return QString();
    }
};

// Qt's own texts (the labels and columns of the file dialogs, the menus of the edit fields)
// follow the language through the system's Qt translations; English is Qt's own.
void traducaoQt(const QString& codigo)
{
    static QPointer<QTranslator> atual, complemento;
    if (!QCoreApplication::instance())
        return;
    for (QPointer<QTranslator>* t : {&atual, &complemento})
        if (*t) {
            QCoreApplication::removeTranslator(*t);
            delete t->data();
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
    complemento = new ComplementoQt(QCoreApplication::instance());
    QCoreApplication::installTranslator(complemento);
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
