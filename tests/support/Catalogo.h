#pragma once
// The translation catalogues as the tests read them: the message ids of one language's
// catalogue files (po/<lingua>/*.po), and the source texts that a window keeps for its
// translation.
#include <QDir>
#include <QFile>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>

namespace koru::teste {

inline QSet<QString> idsDoCatalogo(const QString& lingua)
{
    QSet<QString> ids;
    const QDir dir(QStringLiteral(KORU_TEST_DATA "/../../po/") + lingua);
    for (const QString& nome : dir.entryList({QStringLiteral("*.po")})) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& linha : f.readAll().split('\n'))
            if (linha.startsWith("msgid \""))
                ids.insert(QString::fromUtf8(linha.mid(7, linha.size() - 8))
                                .replace(QStringLiteral("\\\""), QStringLiteral("\""))
                                .replace(QStringLiteral("\\n"), QStringLiteral("\n")));
    }
    return ids;
}

// The kept source texts (texts and hints) of these objects, each once.
inline QStringList fontesDeTexto(const QList<QObject*>& objetos)
{
    QStringList fontes;
    for (QObject* o : objetos)
        for (const char* p : {"koruTexto", "koruDica"})
            if (const QVariant v = o->property(p); v.isValid() && !fontes.contains(v.toString()))
                fontes << v.toString();
    return fontes;
}

// The source texts that one language's catalogue lacks (units and signs, which read the same in
// every language, need no entry).
inline QStringList semTraducao(const QStringList& fontes, const QString& lingua)
{
    const QSet<QString> ids = idsDoCatalogo(lingua);
    QStringList faltam;
    for (const QString& f : fontes)
        if (!ids.contains(f) && !QStringList{"Hz", "+", "−", "K0"}.contains(f))
            faltam << f;
    return faltam;
}

} // namespace koru::teste
