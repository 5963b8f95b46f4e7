/*
 * Exercises the route tree kept in a QStandardItemModel, where points are leaves with a TRotaFile,
 * machines are their parents and plants sit above. Each test builds its own model with
 * AddRotaNode, because walking, numbering and counting follow the order of adding. Results are
 * compared as item pointers, as numbers, or as the text from desenho, which shows structure,
 * images and point data at once.
 */
#include "routes/ArvoreRota.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

namespace koru {
namespace {

// The tree as text: one line per item, indented by depth, with its image and point data.
QString desenho(const QStandardItemModel& m)
{
    QString s;
    for (const QStandardItem* it : ItensEmOrdem(m)) {
        int nivel = 0;
        for (const QStandardItem* p = it->parent(); p; p = p->parent())
            ++nivel;
        s += QString(nivel, QLatin1Char(' ')) + it->text() + QLatin1Char(' ') + QString::number(ImagemDoItem(it));
        if (const TRotaFile* r = RotaDoItem(it))
            s += QStringLiteral(" [%1 %2 %3]").arg(r->FileName).arg(r->WasChecked).arg(r->MachineNumber);
        s += QLatin1Char('\n');
    }
    return s;
}

// ASSERT_NE cannot be used in a function that returns a value, so a missing path is recorded as a
// failure and null still goes back to the caller.
QStandardItem* achado(const QStandardItemModel& m, const char* caminho)
{
    QStandardItem* it = MyFindNode(m, QString::fromUtf8(caminho));
    EXPECT_NE(it, nullptr) << caminho;
    return it;
}

TEST(ArvoreRota, AddRotaNodeSharesLeadingItemsAndKeepsTheOrderOfAdding)
{
    QStandardItemModel m;
    QStandardItem* a1 = AddRotaNode(QStringLiteral("Planta\\A\\a1"), m, false, 0, 1, {});
    // A checked point gets image 19 plus the fourth argument, here 19 + 2 = 21, while an unchecked
    // one has -1. The value goes into the caption alone; FileName stays the plain path.
    AddRotaNode(QStringLiteral("Planta\\A\\a2"), m, true, 2, 1, QStringLiteral("3,14"));
    // Captions match whatever their case, so this joins the existing Planta, yet FileName keeps
    // the spelling passed in.
    AddRotaNode(QStringLiteral("planta\\B\\b1"), m, true, 0, 2, {});
    AddRotaNode(QStringLiteral("Outra\\C\\c1"), m, true, 9, 3, {});
    EXPECT_EQ(desenho(m), QStringLiteral("Planta -1\n"
                                         " A -1\n"
                                         "  a1 -1 [Planta\\A\\a1 0 1]\n"
                                         "  a2 (3,14 mm/s RMS) 21 [Planta\\A\\a2 1 1]\n"
                                         " B -1\n"
                                         "  b1 19 [planta\\B\\b1 1 2]\n"
                                         "Outra -1\n"
                                         " C -1\n"
                                         "  c1 19 [Outra\\C\\c1 1 3]\n"));
    // The same point again replaces its data; a value makes another caption, so another leaf.
    EXPECT_EQ(AddRotaNode(QStringLiteral("Planta\\a\\A1"), m, true, 1, 5, {}), a1);
    EXPECT_EQ(RotaDoItem(a1)->MachineNumber, 5);
    EXPECT_EQ(ImagemDoItem(a1), 20);
    EXPECT_NE(AddRotaNode(QStringLiteral("Planta\\A\\a1"), m, true, 1, 5, QStringLiteral("1,00")), a1);

    // A single component: an existing top-level item comes back unchanged; a trailing '\' counts
    // as none.
    EXPECT_EQ(AddRotaNode(QStringLiteral("PLANTA"), m, true, 1, 1, {}), FindRootNode(m, QStringLiteral("planta")));
    EXPECT_FALSE(EhPonto(FindRootNode(m, QStringLiteral("Planta"))));
    QStandardItem* solto = AddRotaNode(QStringLiteral("Solto\\"), m, false, 0, 4, {});
    EXPECT_EQ(solto->text(), QStringLiteral("Solto"));
    EXPECT_EQ(RotaDoItem(solto)->FileName, QStringLiteral("Solto\\"));

    // These two peel a path from the left: one gives the first component, or the whole text when
    // there is no separator, the other removes that component with its separator.
    EXPECT_EQ(TextFromPath(QLatin1Char('\\'), QStringLiteral("Planta\\A\\a1")), QStringLiteral("Planta"));
    EXPECT_EQ(TextFromPath(QLatin1Char('\\'), QStringLiteral("a1")), QStringLiteral("a1"));
    EXPECT_EQ(DeleteTextFromPath(QStringLiteral("Planta"), QStringLiteral("Planta\\A\\a1")), QStringLiteral("A\\a1"));
    EXPECT_EQ(MyFindNode(m, QStringLiteral("Planta\\Z")), nullptr);
}

TEST(ArvoreRota, WalksPointsAndMachines)
{
    QStandardItemModel m;
    for (const char* p : {"Planta\\A\\a1", "Planta\\A\\a2", "Planta\\B\\b1", "Outra\\C\\c1", "Outra\\C\\c2"})
        AddRotaNode(QString::fromUtf8(p), m, false, 0, 0, {});
    QStandardItem* a1 = achado(m, "Planta\\A\\a1");
    QStandardItem* a2 = achado(m, "Planta\\A\\a2");
    QStandardItem* b1 = achado(m, "Planta\\B\\b1");
    QStandardItem* c1 = achado(m, "Outra\\C\\c1");
    QStandardItem* c2 = achado(m, "Outra\\C\\c2");
    QStandardItem* maqA = achado(m, "Planta\\A");

    struct Caso {
        const char* nome;
        QStandardItem* (*passo)(const QStandardItemModel&, QStandardItem*);
        QStandardItem* de;
        QStandardItem* para;
    };
    // Point steps stop at both ends of the tree. ProximaMaquina lands on the first point of the
    // next machine and wraps from c2 to a1. MaquinaAnterior lands on the last point of the machine
    // before, and from a1, with none before, on a2, the last point of its own machine.
    const Caso casos[] = {
        {"next point", ProximoPonto, a2, b1},
        {"next point crosses plants", ProximoPonto, b1, c1},
        {"next point at the last stays", ProximoPonto, c2, c2},
        {"next point from a machine", ProximoPonto, maqA, a1},
        {"previous point", PontoAnterior, b1, a2},
        {"previous point at the first stays", PontoAnterior, a1, a1},
        {"next machine", ProximaMaquina, a2, b1},
        {"next machine from a machine", ProximaMaquina, maqA, b1},
        {"next machine in the next plant", ProximaMaquina, b1, c1},
        {"next machine wraps", ProximaMaquina, c2, a1},
        {"previous machine", MaquinaAnterior, b1, a2},
        {"previous machine across plants", MaquinaAnterior, c2, b1},
        {"previous machine at the first", MaquinaAnterior, a1, a2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.passo(m, c.de), c.para) << c.passo(m, c.de)->text().toStdString();
    }
    EXPECT_EQ(PontosDaMaquina(m, maqA), (QList<QStandardItem*>{a1, a2}));
    EXPECT_EQ(PontosDaMaquina(m, a2), (QList<QStandardItem*>{a2}));
}

TEST(ArvoreRota, MovesAndNumbersMachines)
{
    QStandardItemModel m;
    for (const char* p : {"Planta\\A\\a1", "Planta\\A\\a2", "Planta\\B\\b1", "Planta\\C\\c1"})
        AddRotaNode(QString::fromUtf8(p), m, false, 0, 0, {});
    QStandardItem* maqA = achado(m, "Planta\\A");
    QStandardItem* maqC = achado(m, "Planta\\C");
    // true moves up and false down among siblings; A is already first and C last, so both calls
    // report false.
    EXPECT_FALSE(MoveItem(m, maqA, true));
    EXPECT_FALSE(MoveItem(m, maqC, false));
    // A, B, C becomes A, C, B here and C, A, B after the next move, hence the numbers C 1, A 2 and
    // B 3 below.
    ASSERT_TRUE(MoveItem(m, maqC, true));
    ASSERT_TRUE(MoveItem(m, maqA, false));
    const auto n = NumeraMaquinas(m);
    EXPECT_EQ(n.value(QStringLiteral("Planta\\C\\c1")), 1);
    EXPECT_EQ(n.value(QStringLiteral("Planta\\A\\a1")), 2);
    EXPECT_EQ(n.value(QStringLiteral("Planta\\A\\a2")), 2);
    EXPECT_EQ(n.value(QStringLiteral("Planta\\B\\b1")), 3);
    EXPECT_EQ(RotaDoItem(achado(m, "Planta\\B\\b1"))->MachineNumber, 3);
    // One plant, three machines and four points make eight lines, so the moves neither lost nor
    // doubled an item.
    EXPECT_EQ(desenho(m).count(QLatin1Char('\n')), 8);
}

TEST(ArvoreRota, CountsReadPoints)
{
    QStandardItemModel m;
    EXPECT_EQ(ContaPontos(m).Texto(), QString());
    EXPECT_EQ(ContaPontos(m).Percentual(), 0);
    // i / 4 makes three machines of four points; i % 4 checks the first of each (0, 4 and 8), so 3
    // of 12 are read.
    for (int i = 0; i < 12; ++i)
        AddRotaNode(QStringLiteral("P\\M%1\\p%2").arg(i / 4).arg(i), m, i % 4 == 0, 1, i / 4 + 1, {});
    const TContagemRota c = ContaPontos(m);
    EXPECT_EQ(c.Texto(), QStringLiteral("3/12"));
    EXPECT_EQ(c.Percentual(), 25);
    EXPECT_EQ((TContagemRota{3, 0}).Percentual(), 0);
    // The total comes first and the read count second: 2 of 3 is 66.7 percent, cut to 66 rather
    // than rounded.
    EXPECT_EQ((TContagemRota{3, 2}).Percentual(), 66);
}

} // namespace
} // namespace koru
