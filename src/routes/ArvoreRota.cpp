/*
 * Builds and walks a tree of route items whose captions are the components of backslash-separated
 * paths. AddRotaNode hangs a point at the end of its path and creates the branches it lacks; a
 * point carries a TRotaFile, while a branch created on the way carries none. The navigation
 * functions all rest on ProximoItem and ItemAnterior, which step through the tree in depth-first
 * order. Numbering and counting go over the list from ItensEmOrdem and read each item's TRotaFile
 * through RotaDoItem.
 */
#include "routes/ArvoreRota.h"

#include <QStandardItemModel>

namespace koru {

namespace {

// QStandardItem::parent() is null for a top-level item, so the invisible root stands in; callers
// can then use the result without a null check.
QStandardItem* paiDe(const QStandardItemModel& arvore, const QStandardItem* item)
{
    QStandardItem* p = item->parent();
    return p ? p : arvore.invisibleRootItem();
}

QStandardItem* filhoComLegenda(QStandardItem* pai, const QString& legenda)
{
    for (int i = 0; i < pai->rowCount(); ++i)
        if (QStandardItem* c = pai->child(i); c->text().compare(legenda, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

QStandardItem* novoFilho(QStandardItem* pai, const QString& legenda)
{
    auto* item = new ItemRota(legenda);
    pai->appendRow(item);
    return item;
}

// The item must be an ItemRota, since the cast is unchecked. Any earlier TRotaFile of the item is
// destroyed here, so pointers got from RotaDoItem before the call dangle. With Lido set, Alar 2
// gives picture ImagemLido + 2 and Alar 7 gives ImagemLido; without it Alar is ignored.
void poePonto(QStandardItem* item, const QString& Path, bool Lido, int Alar, int Maquina)
{
    auto* it = static_cast<ItemRota*>(item);
    it->Rota = std::make_unique<TRotaFile>(Path, Lido, Maquina);
    // An alarm state outside 0..3 counts as none (it would name another picture).
    PoeImagem(item, Lido ? ImagemLido + (Alar >= 0 && Alar <= 3 ? Alar : 0) : ImagemSemLeitura);
}

} // namespace

ItemRota::ItemRota(const QString& legenda) : QStandardItem(legenda)
{
    setEditable(false);
    setData(ImagemSemLeitura, PapelImagemRota);
}

// The type test guards the static_cast against plain QStandardItems. The item keeps ownership of
// the result, which is null for a branch.
TRotaFile* RotaDoItem(const QStandardItem* item)
{
    if (!item || item->type() != QStandardItem::UserType + 1)
        return nullptr;
    return static_cast<const ItemRota*>(item)->Rota.get();
}

int ImagemDoItem(const QStandardItem* item)
{
    const QVariant v = item->data(PapelImagemRota);
    return v.isValid() ? v.toInt() : ImagemSemLeitura;
}

void PoeImagem(QStandardItem* item, int imagem) { item->setData(imagem, PapelImagemRota); }

QString LegendaPonto(const QString& nome, const QString& valor)
{
    return valor.isEmpty() ? nome : nome + QStringLiteral(" (") + valor + QStringLiteral(" mm/s RMS)");
}

// Without a separator lastIndexOf gives -1, so mid(0) returns the whole name.
QString NomeDoPonto(const TRotaFile& rota)
{
    QString n = rota.FileName;
    n.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return n.mid(n.lastIndexOf(QLatin1Char('\\')) + 1);
}

QStandardItem* AddRotaNode(const QString& Path, QStandardItemModel& arvore, bool Lido, int Alar, int Maquina,
                           const QString& Valor)
{
    // The value joins the caption before the split, so it ends up in the last component: "A\B\P"
    // with "2.5" gives A, B and "P (2.5 mm/s RMS)".
    QString texto = LegendaPonto(Path, Valor);
    const qsizetype barra = texto.indexOf(QLatin1Char('\\'));
    if (barra >= 0 && barra == texto.size() - 1)
        texto.chop(1);
    if (!texto.contains(QLatin1Char('\\'))) {
        // A top-level item that already has this caption is returned as it stands; its reading and
        // picture stay unchanged.
        if (QStandardItem* existente = FindRootNode(arvore, texto))
            return existente;
        QStandardItem* item = novoFilho(arvore.invisibleRootItem(), texto);
        poePonto(item, Path, Lido, Alar, Maquina);
        return item;
    }
    QStandardItem* atual = arvore.invisibleRootItem();
    const QStringList componentes = texto.split(QLatin1Char('\\'));
    for (int i = 0; i < componentes.size(); ++i) {
        const QString& c = componentes[i];
        QStandardItem* achado = i == 0 ? FindRootNode(arvore, c) : filhoComLegenda(atual, c);
        atual = achado ? achado : novoFilho(atual, c);
    }
    // Only the last component receives the reading, and an item already there has its own
    // replaced.
    poePonto(atual, Path, Lido, Alar, Maquina);
    return atual;
}

// Compares without regard to case and searches from the end, so among equal captions the last one
// wins.
QStandardItem* FindRootNode(const QStandardItemModel& arvore, const QString& Path)
{
    const QStandardItem* raiz = arvore.invisibleRootItem();
    for (int i = raiz->rowCount() - 1; i >= 0; --i)
        if (raiz->child(i)->text().compare(Path, Qt::CaseInsensitive) == 0)
            return raiz->child(i);
    return nullptr;
}

QString TextFromPath(QChar Divider, const QString& PathStr)
{
    const qsizetype i = PathStr.indexOf(Divider);
    return i < 0 ? PathStr : PathStr.left(i);
}

// Drops Text's length plus one divider without checking that PathStr begins with Text: "A" and
// "A\B\C" give "B\C".
QString DeleteTextFromPath(const QString& Text, const QString& PathStr) { return PathStr.mid(Text.size() + 1); }

// Unlike AddRotaNode, this match is case-sensitive, and every component must exist.
QStandardItem* MyFindNode(const QStandardItemModel& arvore, const QString& Path)
{
    QStandardItem* atual = arvore.invisibleRootItem();
    for (const QString& c : Path.split(QLatin1Char('\\'))) {
        QStandardItem* achado = nullptr;
        for (int i = 0; i < atual->rowCount() && !achado; ++i)
            if (atual->child(i)->text() == c)
                achado = atual->child(i);
        if (!achado)
            return nullptr;
        atual = achado;
    }
    return atual == arvore.invisibleRootItem() ? nullptr : atual;
}

QList<QStandardItem*> ItensEmOrdem(const QStandardItemModel& arvore)
{
    QList<QStandardItem*> itens;
    for (QStandardItem* it = arvore.invisibleRootItem()->child(0); it; it = ProximoItem(arvore, it))
        itens.append(it);
    return itens;
}

QStandardItem* ProximoItem(const QStandardItemModel& arvore, const QStandardItem* item)
{
    if (item->hasChildren())
        return item->child(0);
    // Climbs until some ancestor has a following sibling; running out of ancestors means the item
    // was the last of the tree.
    while (item) {
        const QStandardItem* pai = paiDe(arvore, item);
        if (item->row() + 1 < pai->rowCount())
            return pai->child(item->row() + 1);
        item = item->parent();
    }
    return nullptr;
}

QStandardItem* ItemAnterior(const QStandardItemModel& arvore, const QStandardItem* item)
{
    if (item->row() == 0)
        return item->parent();
    // The predecessor in depth-first order is the deepest last descendant of the previous sibling,
    // not the sibling itself.
    QStandardItem* it = paiDe(arvore, item)->child(item->row() - 1);
    while (it->hasChildren())
        it = it->child(it->rowCount() - 1);
    return it;
}

QStandardItem* PrimeiroPontoDesde(const QStandardItemModel& arvore, QStandardItem* item)
{
    while (item && !EhPonto(item))
        item = ProximoItem(arvore, item);
    return item;
}

// Returns the given item when no point follows, so callers detect the end by comparing, not by
// null.
QStandardItem* ProximoPonto(const QStandardItemModel& arvore, QStandardItem* item)
{
    QStandardItem* p = ProximoItem(arvore, item);
    p = p ? PrimeiroPontoDesde(arvore, p) : nullptr;
    return p ? p : item;
}

QStandardItem* PontoAnterior(const QStandardItemModel& arvore, QStandardItem* item)
{
    for (QStandardItem* p = ItemAnterior(arvore, item); p; p = ItemAnterior(arvore, p))
        if (EhPonto(p))
            return p;
    return item;
}

// A machine here is the points sharing one parent. After the last machine the search wraps to the
// first point of the tree; null comes back only when there is no point at all.
QStandardItem* ProximaMaquina(const QStandardItemModel& arvore, QStandardItem* item)
{
    QStandardItem* ponto = PrimeiroPontoDesde(arvore, item);
    if (!ponto)
        return PrimeiroPontoDesde(arvore, arvore.invisibleRootItem()->child(0));
    const QStandardItem* maquina = ponto->parent();
    for (QStandardItem* p = ProximoItem(arvore, ponto); p; p = ProximoItem(arvore, p))
        if (EhPonto(p) && p->parent() != maquina)
            return p;
    return PrimeiroPontoDesde(arvore, arvore.invisibleRootItem()->child(0));
}

// Going backwards, the first point met under another parent is the last point of the machine
// before. There is no wrap: at the first machine the result is the last point of its own run.
QStandardItem* MaquinaAnterior(const QStandardItemModel& arvore, QStandardItem* item)
{
    QStandardItem* ponto = PrimeiroPontoDesde(arvore, item);
    if (!ponto)
        return item;
    const QStandardItem* maquina = ponto->parent();
    for (QStandardItem* p = ItemAnterior(arvore, ponto); p; p = ItemAnterior(arvore, p))
        if (EhPonto(p) && p->parent() != maquina)
            return p;
    return PontosDaMaquina(arvore, ponto).constLast();
}

// The run starts at the point found, not at its first sibling, and ends at the first sibling that
// is no point.
QList<QStandardItem*> PontosDaMaquina(const QStandardItemModel& arvore, QStandardItem* item)
{
    QList<QStandardItem*> pontos;
    QStandardItem* ponto = PrimeiroPontoDesde(arvore, item);
    if (!ponto)
        return pontos;
    const QStandardItem* pai = paiDe(arvore, ponto);
    for (int i = ponto->row(); i < pai->rowCount() && EhPonto(pai->child(i)); ++i)
        pontos.append(pai->child(i));
    return pontos;
}

bool MoveItem(QStandardItemModel& arvore, QStandardItem* item, bool cima)
{
    QStandardItem* pai = paiDe(arvore, item);
    const int linha = item->row();
    const int destino = cima ? linha - 1 : linha + 1;
    if (destino < 0 || destino >= pai->rowCount())
        return false;
    // takeRow detaches the row without deleting its items. The target index holds after the
    // removal too: moving row 1 down takes it out, old row 2 becomes 1, and inserting at 2 lands
    // behind it.
    pai->insertRow(destino, pai->takeRow(linha));
    return true;
}

// Numbers start at 1 and rise at each point that follows an item without a TRotaFile. Branch M1
// with points A and B, then M2 with C, gives 1, 1 and 2. If a FileName occurs twice, the map keeps
// the later number.
QHash<QString, int> NumeraMaquinas(QStandardItemModel& arvore)
{
    QHash<QString, int> numeros;
    int maquina = 0;
    bool emPontos = false;
    for (QStandardItem* it : ItensEmOrdem(arvore)) {
        TRotaFile* r = RotaDoItem(it);
        if (!r) {
            emPontos = false;
            continue;
        }
        if (!emPontos)
            ++maquina;
        emPontos = true;
        r->MachineNumber = maquina;
        numeros.insert(r->FileName, maquina);
    }
    return numeros;
}

QString TContagemRota::Texto() const
{
    return Total > 0 ? QString::number(Lidos) + QLatin1Char('/') + QString::number(Total) : QString();
}

TContagemRota ContaPontos(const QStandardItemModel& arvore)
{
    TContagemRota c;
    for (const QStandardItem* it : ItensEmOrdem(arvore))
        if (const TRotaFile* r = RotaDoItem(it)) {
            ++c.Total;
            c.Lidos += r->WasChecked ? 1 : 0;
        }
    return c;
}

} // namespace koru
