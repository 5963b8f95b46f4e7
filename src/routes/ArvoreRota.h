#pragma once
// The route tree that the route editor and the runner show: folders, machines and points as
// items of one model, the points (leaves) carrying their TRotaFile. A point "Planta\A\a1" is
// the top-level item "Planta", its child "A" and the leaf "a1"; points that share leading
// components share those items, and items keep the order in which points were added.
//
// Each item's image is an index of the main window's small image list (PapelImagemRota):
// -1 none, 19 + alarm state for a read point (19 read without alarm: justified; 20 no alarm;
// 21 level 1; 22 level 2), 28 a machine placed in the report list.
#include "core/Tipos.h"

#include <QHash>
#include <QList>
#include <QStandardItem>
#include <QString>

#include <memory>

class QStandardItemModel;

namespace koru {

inline constexpr int PapelImagemRota = Qt::UserRole + 1;
inline constexpr int ImagemSemLeitura = -1;
inline constexpr int ImagemLido = 19;
inline constexpr int ImagemListaRelatorio = 28;

// An item of a route tree; a point carries its data.
class ItemRota : public QStandardItem {
public:
    explicit ItemRota(const QString& legenda);
    int type() const override { return UserType + 1; }
    std::unique_ptr<TRotaFile> Rota;
};

// The point data of an item; null for folders and machines.
TRotaFile* RotaDoItem(const QStandardItem* item);
inline bool EhPonto(const QStandardItem* item) { return RotaDoItem(item) != nullptr; }
int ImagemDoItem(const QStandardItem* item);
void PoeImagem(QStandardItem* item, int imagem);

// A point's caption: its name, followed by " (" + value + " mm/s RMS)" when it has a value.
QString LegendaPonto(const QString& nome, const QString& valor);
// The last component of a point's file name ("a1" of "Planta\A\a1").
QString NomeDoPonto(const TRotaFile& rota);

// Adds one point, creating the missing path items; returns its leaf. Path is split at '\'; the
// leaf's caption carries the value. A point added again under the same caption lands on the same
// leaf (its data and image replaced); a single component naming an existing top-level item
// returns that item unchanged.
QStandardItem* AddRotaNode(const QString& Path, QStandardItemModel& arvore, bool Lido, int Alar, int Maquina,
                           const QString& Valor);
// The top-level item whose caption is Path (case ignored), searched from the last; null when none.
QStandardItem* FindRootNode(const QStandardItemModel& arvore, const QString& Path);
// The text before the first Divider (the whole text without one).
QString TextFromPath(QChar Divider, const QString& PathStr);
// PathStr less its first Text.size() + 1 characters.
QString DeleteTextFromPath(const QString& Text, const QString& PathStr);
// The item reached by Path's components, each searched by caption below the previous one; null
// when a component is missing.
QStandardItem* MyFindNode(const QStandardItemModel& arvore, const QString& Path);

// ---- Walking ---------------------------------------------------------------------------------

// The items in tree order (each before its children).
QList<QStandardItem*> ItensEmOrdem(const QStandardItemModel& arvore);
// The next and previous item in tree order; null past the ends.
QStandardItem* ProximoItem(const QStandardItemModel& arvore, const QStandardItem* item);
QStandardItem* ItemAnterior(const QStandardItemModel& arvore, const QStandardItem* item);
// The first point from item on (item itself when it is one); null when none follows.
QStandardItem* PrimeiroPontoDesde(const QStandardItemModel& arvore, QStandardItem* item);
// The next and previous point; item itself at the ends.
QStandardItem* ProximoPonto(const QStandardItemModel& arvore, QStandardItem* item);
QStandardItem* PontoAnterior(const QStandardItemModel& arvore, QStandardItem* item);
// The first point of the machine after item's (after the last, the route's first point), and
// the last point of the machine before item's (at the first machine, the last point of item's
// own). A folder or machine item stands for its first point.
QStandardItem* ProximaMaquina(const QStandardItemModel& arvore, QStandardItem* item);
QStandardItem* MaquinaAnterior(const QStandardItemModel& arvore, QStandardItem* item);
// item's machine: the first point from item on and the points among its following siblings.
QList<QStandardItem*> PontosDaMaquina(const QStandardItemModel& arvore, QStandardItem* item);

// ---- Order and counts ------------------------------------------------------------------------

// Moves item before its previous sibling (cima) or after its next one; false when it is
// already first or last.
bool MoveItem(QStandardItemModel& arvore, QStandardItem* item, bool cima);
// Numbers the machines in tree order from 1 (each run of consecutive points is one machine),
// sets each point's MachineNumber and returns the number of each file name.
QHash<QString, int> NumeraMaquinas(QStandardItemModel& arvore);

struct TContagemRota {
    int Total = 0;
    int Lidos = 0;
    // "3/12", empty without points; the percentage read (whole, truncated).
    QString Texto() const;
    int Percentual() const { return Total > 0 ? Lidos * 100 / Total : 0; }
};
TContagemRota ContaPontos(const QStandardItemModel& arvore);

} // namespace koru
