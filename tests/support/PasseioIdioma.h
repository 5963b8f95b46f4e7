#pragma once
// The language walk: every text that the windows show (widget texts and hints, actions, menus,
// tabs, list items, table and model headers and cells, and the charts' titles, axis titles,
// texts and labels) compared with the catalogues, to find a text of another language than the
// interface's. A composite text is split at ":", digits, brackets and slashes, and each part is
// compared as well as the whole; catalogue entries whose translation equals their source say
// nothing of a language and are ignored. Widgets marked "koruConteudo" (and all below them)
// show a document's own texts, as does a text that is an absolute path; a widget's "koruFixos"
// lists words it shows alike in every language.
#include "platform/ui/ChartWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QWidget>

namespace koru::teste {

// msgid -> msgstr of one language's catalogue files, multi-line entries joined.
inline QHash<QString, QString> paresDoCatalogo(const QString& lingua)
{
    QHash<QString, QString> pares;
    const QDir dir(QStringLiteral(KORU_TEST_DATA "/../../po/") + lingua);
    auto texto = [](const QByteArray& l) {
        const int a = l.indexOf('"'), b = l.lastIndexOf('"');
        return QString::fromUtf8(l.mid(a + 1, b - a - 1))
            .replace(QStringLiteral("\\\""), QStringLiteral("\""))
            .replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    };
    for (const QString& nome : dir.entryList({QStringLiteral("*.po")})) {
        QFile f(dir.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QString id, str;
        QString* atual = nullptr;
        auto fecha = [&] {
            if (!id.isEmpty() && !str.isEmpty() && !pares.contains(id))
                pares.insert(id, str);
            id.clear();
            str.clear();
            atual = nullptr;
        };
        for (const QByteArray& linha : f.readAll().split('\n')) {
            const QByteArray l = linha.trimmed();
            if (l.startsWith("msgid ")) {
                fecha();
                id = texto(l);
                atual = &id;
            } else if (l.startsWith("msgstr ")) {
                str = texto(l);
                atual = &str;
            } else if (l.startsWith('"') && atual) {
                *atual += texto(l);
            } else if (l.isEmpty()) {
                fecha();
            }
        }
        fecha();
    }
    return pares;
}

// The texts of a language other than `lingua` ("pt", "en" or "es") that are not its own too,
// and its own texts.
struct TextosDasLinguas {
    QSet<QString> estrangeiros, proprios;
};
inline TextosDasLinguas textosDasLinguas(const QString& lingua)
{
    QSet<QString> estrangeiros, proprios;
    for (const QString& outra : {QStringLiteral("en"), QStringLiteral("es")}) {
        const QHash<QString, QString> pares = paresDoCatalogo(outra);
        for (auto it = pares.cbegin(); it != pares.cend(); ++it) {
            const bool difere = it.key() != it.value();
            if (lingua == QLatin1String("pt")) {
                proprios << it.key();
                if (difere)
                    estrangeiros << it.value();
            } else if (lingua == outra) {
                proprios << it.value();
                if (difere)
                    estrangeiros << it.key();
            } else if (difere) {
                estrangeiros << it.value() << it.key();
            }
        }
    }
    return {estrangeiros - proprios, proprios};
}

// The parts of a shown text that are compared: the whole and its pieces between ":", digits,
// brackets and slashes, each trimmed, without accelerator marks.
inline QStringList partesDoTexto(QString t)
{
    t.remove(QLatin1Char('&'));
    static const QRegularExpression corte(QStringLiteral("[:\\d()\\[\\]/\\n\\t]+"));
    QStringList partes{t.trimmed()};
    for (const QString& p : t.split(corte, Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty() && p.trimmed() != partes.first())
            partes << p.trimmed();
    return partes;
}

// The window an object shows in (that of its nearest widget; a menu's is its owner's).
inline QWidget* janelaDe(QObject* o)
{
    for (; o; o = o->parent())
        if (auto* w = qobject_cast<QWidget*>(o)) {
            QWidget* j = w->window();
            if (qobject_cast<QMenu*>(j) && j->parentWidget())
                return janelaDe(j->parentWidget());
            return j;
        }
    return nullptr;
}

// Every text that `raiz` and the objects below it show, each with a note of where it is; with
// `janelas` given, only those in one of them.
inline QList<QPair<QString, QString>> textosMostrados(QObject* raiz, const QList<QWidget*>& janelas = {})
{
    QList<QPair<QString, QString>> textos;
    QList<QObject*> objetos = raiz->findChildren<QObject*>();
    objetos.prepend(raiz);
    for (QObject* o : objetos) {
        if (!janelas.isEmpty() && !janelas.contains(janelaDe(o)))
            continue;
        // Texts of a document (a job's own titles) stay as they were written; words a window
        // keeps in every language ("koruFixos") are left out too.
        bool conteudo = false;
        QStringList fixos;
        for (QObject* a = o; a && !conteudo; a = a->parent()) {
            conteudo = a->property("koruConteudo").toBool();
            fixos += a->property("koruFixos").toStringList();
        }
        if (conteudo)
            continue;
        const QString onde = QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(' ') + o->objectName();
        // A path shows the user's own folder names (and a temporary folder's random letters).
        auto poe = [&](const QString& t) {
            if (!t.trimmed().isEmpty() && !fixos.contains(t.trimmed()) && !QDir::isAbsolutePath(t.trimmed()))
                textos.append({onde, t});
        };
        if (auto* w = qobject_cast<QWidget*>(o)) {
            poe(w->windowTitle());
            poe(w->toolTip());
            poe(w->statusTip());
            for (QAction* a : w->actions()) {
                poe(a->text());
                poe(a->toolTip());
            }
        }
        if (auto* b = qobject_cast<QAbstractButton*>(o))
            poe(b->text());
        if (auto* l = qobject_cast<QLabel*>(o))
            poe(l->text());
        if (auto* g = qobject_cast<QGroupBox*>(o))
            poe(g->title());
        if (auto* m = qobject_cast<QMenu*>(o))
            poe(m->title());
        if (auto* e = qobject_cast<QLineEdit*>(o))
            poe(e->placeholderText());
        if (auto* a = qobject_cast<QAction*>(o)) {
            poe(a->text());
            poe(a->toolTip());
            poe(a->statusTip());
        }
        if (auto* t = qobject_cast<QTabBar*>(o))
            for (int i = 0; i < t->count(); ++i) {
                poe(t->tabText(i));
                poe(t->tabToolTip(i));
            }
        if (auto* c = qobject_cast<QComboBox*>(o))
            for (int i = 0; i < c->count(); ++i)
                poe(c->itemText(i));
        if (auto* v = qobject_cast<QAbstractItemView*>(o); v && v->model()) {
            const QAbstractItemModel* m = v->model();
            const int linhas = std::min(m->rowCount(), 60), colunas = std::min(m->columnCount(), 40);
            for (int c = 0; c < colunas; ++c)
                poe(m->headerData(c, Qt::Horizontal).toString());
            for (int r = 0; r < linhas; ++r) {
                poe(m->headerData(r, Qt::Vertical).toString());
                for (int c = 0; c < colunas; ++c) {
                    const QModelIndex i = m->index(r, c);
                    poe(m->data(i).toString());
                    poe(m->data(i, Qt::ToolTipRole).toString());
                }
            }
        }
        if (auto* g = qobject_cast<ChartWidget*>(o)) {
            const ChartModel& m = g->model();
            poe(m.caption());
            poe(m.xAxis().title);
            poe(m.yAxis().title);
            for (const ChartItem& i : m.items())
                poe(i.text);
            for (const auto& [slot, l] : m.labels())
                if (l.visible())
                    poe(l.caption);
        }
    }
    return textos;
}

// The shown texts of every window of the application that are of another language than
// `lingua`, as "where: text".
inline QStringList textosMisturados(const QString& lingua, const QList<QWidget*>& janelas = QApplication::topLevelWidgets())
{
    const TextosDasLinguas t = textosDasLinguas(lingua);
    QStringList achados;
    for (QWidget* j : janelas)
        for (const auto& [onde, texto] : textosMostrados(j, janelas)) {
            // A whole text of the language may hold a word of another one ("Fecha:").
            // "Data" is a Portuguese word (a date) as well as an English one.
            if (t.proprios.contains(texto.trimmed()) || texto.trimmed() == QLatin1String("Data"))
                continue;
            for (const QString& p : partesDoTexto(texto))
                if (t.estrangeiros.contains(p)) {
                    const QString a = onde + QStringLiteral(": ") + texto;
                    if (!achados.contains(a))
                        achados << a;
                    break;
                }
        }
    return achados;
}

} // namespace koru::teste
