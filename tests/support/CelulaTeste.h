#pragma once
// A table cell typed into as the user types into it: a click and a double click on the cell,
// the text typed into the editor that opens, then Return.
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

namespace koru::teste {

// The cell (its item made when it has none) double-clicked and texto typed into its editor;
// false when no editor opened (the table takes no typing).
inline bool digitaNaCelula(QTableWidget* g, int linha, int coluna, const QString& texto)
{
    if (!g->item(linha, coluna))
        g->setItem(linha, coluna, new QTableWidgetItem);
    QApplication::processEvents();
    const QPoint centro = g->visualItemRect(g->item(linha, coluna)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, centro);
    auto* editor = g->viewport()->findChild<QLineEdit*>();
    if (!editor || !editor->isVisible())
        return false;
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the delegate commits at the next turn
    return true;
}

} // namespace koru::teste
