// The frame's table view fits its columns to the same widths as a plain table view: texts that
// repeat and texts that do not, empty and unset cells, check boxes and icons, hidden or shown,
// more rows than the view measures.
#include "frame/GradeTabela.h"
#include "frame/ui/ElementosFrame.h"
#include "frame/ui/VistaGrade.h"

#include <QApplication>
#include <QTableView>

#include <gtest/gtest.h>

using namespace koru;

namespace {

void preenche(TGrade& g)
{
    g.SetRowCount(1500);
    for (int r = 0; r < g.RowCount(); ++r) {
        if (r % 97 == 5)
            continue;  // rows never written
        g.SetCells(0, r, QStringLiteral("%1/12/2024 10:%2:00").arg(1 + r % 28).arg(r % 60, 2, 10, QLatin1Char('0')));
        g.SetMarcado(1, r, r % 3 == 0);
        g.SetCells(2, r, r % 11 ? QStringLiteral("1500") : QStringLiteral("15000,25"));
        g.SetCells(3, r, r % 13 == 0 ? QString(QLatin1String("")) : QString::number(r % 7));
        g.SetCells(4, r, QString::number(0.5 + (r % 40) * 0.01, 'f', 2));
        g.SetIcone(4, r, r % 5 == 0 ? IconeNivel1 : r % 7 == 0 ? IconeNivel2 : -1);
        // Texts wider than the rest down the table, one beyond the rows a view measures.
        g.SetCells(5, r, r == 900 ? QStringLiteral("WWWWWWWWWW") : r == 1400 ? QStringLiteral("WWWWWWWWWWWWWWWWWWWW")
                                                                             : QStringLiteral("iii"));
    }
}

TEST(VistaGrade, MesmasLargurasQueUmaVistaComum)
{
    TGrade grade(0, 6);
    preenche(grade);
    for (const bool mostrada : {false, true}) {
        SCOPED_TRACE(mostrada);
        QTableView comum;
        VistaGrade vista(grade, nullptr);
        auto* icones1 = new elementos::IconesTabela(&comum);
        auto* icones2 = new elementos::IconesTabela(&vista);
        icones1->setSourceModel(&grade);
        icones2->setSourceModel(&grade);
        comum.setModel(icones1);
        vista.setModel(icones2);
        for (QTableView* v : {&comum, static_cast<QTableView*>(&vista)}) {
            v->resize(500, 300);
            if (mostrada)
                v->show();
            v->resizeColumnsToContents();
        }
        QApplication::processEvents();
        for (int c = 0; c < grade.ColCount(); ++c)
            EXPECT_EQ(vista.columnWidth(c), comum.columnWidth(c)) << c;
        // A wide text counts where the view measures it.
        EXPECT_GT(vista.columnWidth(5), vista.columnWidth(3));
    }
}

} // namespace
