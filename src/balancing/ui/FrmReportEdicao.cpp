// The designer's editing: the clipboard, deleting, grouping, finding and replacing, the order of
// the objects, and the new objects put on the page.
#include "balancing/ui/FrmReport.h"

#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUndoStack>

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

// Copiar writes this format and Colar accepts no other, so plain text or pictures copied elsewhere
// are never pasted as objects.
const char* const MimeItens = "application/x-koru-relbal-itens";

// A name not used by another object: base + the lowest free number.
QString nomeLivre(const QList<TObjetoDesenho>& objetos, const QString& base)
{
    // The list is finite, so some number is always free and the loop ends. With Texto1 and Texto3
    // on the page, base "Texto" gives Texto2.
    for (int n = 1;; ++n) {
        const QString nome = base + QString::number(n);
        if (std::none_of(objetos.begin(), objetos.end(), [&](const TObjetoDesenho& o) { return o.item.Nome == nome; }))
            return nome;
    }
}

} // namespace

QPointF TfrmReport::lugarNovo() const
{
    // Near the top left of the part of the printable area in view, so that the new object is
    // seen at once wherever the page is scrolled; the area's corner while nothing is in view.
    const QRectF area = Cena->areaImpressao();
    QRectF visto;
    if (Vista->isVisible())
        visto = Vista->mapToScene(Vista->viewport()->rect()).boundingRect() & area;
    // An empty rectangle stands for both cases, a hidden view and a printable area scrolled out of
    // sight. A corner at (40.4, 12.7) gives (60.4, 32.7), rounded to (60, 33), as a zoomed view
    // maps to fractional positions.
    const QPointF p = (visto.isEmpty() ? area.topLeft() : visto.topLeft()) + QPointF(20, 20);
    return QPointF(std::round(p.x()), std::round(p.y()));
}

// Common end of the Insere methods. The edit is made on a copy of the state, shown with
// aplicaEstado and then handed to altera with the state from before, the pattern the other edits
// here follow too. Only the item's size matters to the caller, since its position is replaced.
void TfrmReport::adiciona(const TItemModelo& item)
{
    const TEstadoDesenho antes = estado();
    TEstadoDesenho e = antes;
    // Group 0 means ungrouped; Agrupar numbers its groups from 1.
    TObjetoDesenho novo{item, 0};
    novo.item.Geometria.moveTopLeft(lugarNovo());
    if (novo.item.Nome.isEmpty()) {
        static const char* const bases[] = {"Texto", "Figura", "Linha", "Retangulo"};
        // Indexed by the numeric value of Tipo, so the order of the names must follow
        // TipoItemModelo. Colar has the same table, and a new type needs an entry in both.
        novo.item.Nome = nomeLivre(e.objetos, QString::fromLatin1(bases[int(item.Tipo)]));
    }
    e.objetos << novo;
    aplicaEstado(e);
    // The new object was appended, so it is the last index. Selecting it has to wait until
    // aplicaEstado has put it in the scene.
    Cena->seleciona({int(e.objetos.size()) - 1});
    // Scrolled only when it does not fit in view, and drawn whole even then.
    Vista->ensureVisible(Cena->itemDe(int(e.objetos.size()) - 1), 0, 0);
    Vista->viewport()->update();
    altera(antes, tr_("Inserir"));
}

// ---- Editing ------------------------------------------------------------------------------------

void TfrmReport::Copiar()
{
    // The items travel as a template that holds nothing but them. The group number belongs to
    // TObjetoDesenho, not to the item, so copies lose their grouping.
    TModeloRelatorio m;
    const QList<TObjetoDesenho> objetos = Cena->objetos();
    for (int i : Cena->selecionados())
        m.Itens << objetos[i].item;
    // With nothing selected the clipboard keeps what it had.
    if (m.Itens.isEmpty())
        return;
    auto* dados = new QMimeData;
    dados->setData(QString::fromLatin1(MimeItens), m.paraBytes());
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(dados);
}

void TfrmReport::Recortar()
{
    // Copying comes first because Apagar removes the very objects that are selected.
    Copiar();
    Apagar();
}

void TfrmReport::Colar()
{
    const QMimeData* dados = QApplication::clipboard()->mimeData();
    TModeloRelatorio m;
    // The tests run in this order: data present, right format, readable content. The first that
    // fails leaves the page as it was.
    if (!dados || !dados->hasFormat(QString::fromLatin1(MimeItens)) || !m.deBytes(dados->data(QString::fromLatin1(MimeItens))))
        return;
    const TEstadoDesenho antes = estado();
    TEstadoDesenho e = antes;
    QList<int> novos;
    for (TItemModelo it : m.Itens) {
        // A pasted copy lands a little beside its original, under a name of its own.
        it.Geometria.translate(10, 10);
        // Checked against the growing list, so items pasted together cannot share a name either. A
        // name that is free, as after a cut, is kept.
        const bool repetido = std::any_of(e.objetos.begin(), e.objetos.end(),
                                          [&](const TObjetoDesenho& o) { return o.item.Nome == it.Nome; });
        if (repetido || it.Nome.isEmpty()) {
            static const char* const bases[] = {"Texto", "Figura", "Linha", "Retangulo"};
            it.Nome = nomeLivre(e.objetos, QString::fromLatin1(bases[int(it.Tipo)]));
        }
        // Taken before the append, so it is the index the object is about to get: with 5 objects
        // on the page, the first pasted one is 5 and the next 6.
        novos << int(e.objetos.size());
        e.objetos << TObjetoDesenho{it, 0};
    }
    aplicaEstado(e);
    Cena->seleciona(novos);
    altera(antes, tr_("Colar"));
}

void TfrmReport::Apagar()
{
    const QList<int> sel = Cena->selecionados();
    if (sel.isEmpty())
        return;
    const TEstadoDesenho antes = estado();
    TEstadoDesenho e = antes;
    // Backwards, because each removal shifts the later objects down; this relies on the selection
    // being in ascending order. For 1 and 3, object 3 goes first and 1 still points at the right
    // one.
    for (int i = int(sel.size()) - 1; i >= 0; --i)
        e.objetos.removeAt(sel[i]);
    Cena->clearSelection();
    aplicaEstado(e);
    altera(antes, tr_("Apagar"));
}

void TfrmReport::SelecionarTudo()
{
    // Qt ignores setSelected on items without the selectable flag, so these stay unselected.
    for (QGraphicsItem* i : Cena->items())
        i->setSelected(true);
}

void TfrmReport::Agrupar()
{
    const QList<int> sel = Cena->selecionados();
    if (sel.size() < 2)
        return;
    const TEstadoDesenho antes = estado();
    TEstadoDesenho e = antes;
    // One above the highest number in use: groups 0, 2, 2 give 3. Objects already in a group move
    // to the new one, so groups do not nest.
    int grupo = 1;
    for (const TObjetoDesenho& o : e.objetos)
        grupo = std::max(grupo, o.grupo + 1);
    for (int i : sel)
        e.objetos[i].grupo = grupo;
    aplicaEstado(e);
    altera(antes, tr_("Agrupar"));
}

void TfrmReport::Desagrupar()
{
    const TEstadoDesenho antes = estado();
    TEstadoDesenho e = antes;
    // Only the selected objects are released. If none is selected or grouped, the state stays
    // equal and altera records no step.
    for (int i : Cena->selecionados())
        e.objetos[i].grupo = 0;
    aplicaEstado(e);
    altera(antes, tr_("Desagrupar"));
}

void TfrmReport::EditarClick()
{
    const QList<int> sel = Cena->selecionados();
    if (sel.size() != 1)
        return;
    if (edtTexto->isEnabled())
        edtTexto->setFocus();
    else
        edtNome->setFocus();
}

void TfrmReport::Localizar()
{
    const std::optional<QString> t = messages().input(tr_("Localizar"), tr_("Texto a localizar:"), m_busca);
    if (!t || t->isEmpty())
        return;
    m_busca = *t;
    // Makes the search start at object 0, since (-1 + 1) % n is 0.
    m_ultimoAchado = -1;
    LocalizarProximo();
}

void TfrmReport::LocalizarProximo()
{
    // Localizar calls back only with a text that is not empty, so this does not go round again.
    if (m_busca.isEmpty()) {
        Localizar();
        return;
    }
    const QList<TObjetoDesenho> objetos = Cena->objetos();
    const int n = int(objetos.size());
    for (int k = 1; k <= n; ++k) {
        // Starts after the last find and wraps round. With 4 objects and the last find at 2, the
        // order is 3, 0, 1, 2, so a sole match is found again. The remainder also keeps the index
        // in range after objects were deleted, and an empty page never enters the loop.
        const int i = (m_ultimoAchado + k) % n;
        if (objetos[i].item.Tipo == TipoItemModelo::Texto && objetos[i].item.Texto.contains(m_busca, Qt::CaseInsensitive)) {
            m_ultimoAchado = i;
            Cena->clearSelection();
            Cena->seleciona({i});
            Vista->ensureVisible(Cena->itemDe(i));
            return;
        }
    }
    messages().notice(tr_("Texto não encontrado:") + QLatin1Char(' ') + m_busca);
}

void TfrmReport::Substituir()
{
    const std::optional<QString> de = messages().input(tr_("Substituir"), tr_("Texto a localizar:"), m_busca);
    if (!de || de->isEmpty())
        return;
    const std::optional<QString> por = messages().input(tr_("Substituir"), tr_("Substituir por:"), QString());
    // Only Cancel stops here; an empty replacement is accepted and deletes the text found.
    if (!por)
        return;
    m_busca = *de;
    const TEstadoDesenho antes = estado();
    TEstadoDesenho e = antes;
    int vezes = 0;
    for (TObjetoDesenho& o : e.objetos)
        if (o.item.Tipo == TipoItemModelo::Texto) {
            // Counted before replacing, while the matches are still there.
            vezes += int(o.item.Texto.count(*de, Qt::CaseInsensitive));
            o.item.Texto.replace(*de, *por, Qt::CaseInsensitive);
        }
    aplicaEstado(e);
    altera(antes, tr_("Substituir"));
    messages().notice(tr_("Substituições:") + QLatin1Char(' ') + QString::number(vezes));
}

void TfrmReport::TrazerParaFrente() { reordena(true); }
void TfrmReport::EnviarParaTras() { reordena(false); }

void TfrmReport::reordena(bool frente)
{
    const QList<int> sel = Cena->selecionados();
    if (sel.isEmpty())
        return;
    const TEstadoDesenho antes = estado();
    TEstadoDesenho e = antes;
    QList<TObjetoDesenho> escolhidos, resto;
    // Splits the list but keeps the order within each part. With A B C D and B, D selected,
    // bringing to front gives A C B D and sending to back gives B D A C.
    for (int i = 0; i < e.objetos.size(); ++i)
        (sel.contains(i) ? escolhidos : resto) << e.objetos[i];
    e.objetos = frente ? resto + escolhidos : escolhidos + resto;
    Cena->clearSelection();
    aplicaEstado(e);
    QList<int> novos;
    // The objects have new indices, so the selection is worked out afresh: in that example 2 and 3
    // at the front, 0 and 1 at the back.
    for (int i = 0; i < escolhidos.size(); ++i)
        novos << (frente ? int(resto.size()) + i : i);
    Cena->seleciona(novos);
    altera(antes, frente ? tr_("Trazer para frente") : tr_("Enviar para trás"));
}

// ---- Inserting ----------------------------------------------------------------------------------

void TfrmReport::InsereTexto(const QString& texto)
{
    TItemModelo it;
    it.Tipo = TipoItemModelo::Texto;
    it.Texto = texto.isEmpty() ? tr_("Texto") : texto;
    it.Geometria = QRectF(0, 0, 200, 22);
    adiciona(it);
}

void TfrmReport::InsereFigura()
{
    QString arq;
    if (RespondeDialogo)
        arq = RespondeDialogo(false, pastaModelos(), QStringLiteral("*.png *.jpg *.jpeg *.bmp"));
    else
        arq = QFileDialog::getOpenFileName(this, QString(), pastaModelos(),
                                           tr_("Figuras") + QStringLiteral(" (*.png *.jpg *.jpeg *.bmp)"));
    if (arq.isEmpty())
        return;
    TItemModelo it;
    it.Tipo = TipoItemModelo::Figura;
    QSize tamanho;
    QString erro;
    // The picture's data goes into the item itself. When it cannot be read, the message is shown
    // and nothing is added.
    if (!ImagemParaModelo(arq, &it.Imagem, &tamanho, &erro)) {
        My_Message(erro);
        return;
    }
    it.Geometria = QRectF(QPointF(0, 0), QSizeF(tamanho));
    adiciona(it);
}

void TfrmReport::InsereLinha()
{
    TItemModelo it;
    it.Tipo = TipoItemModelo::Linha;
    // Zero height makes the new line horizontal.
    it.Geometria = QRectF(0, 0, 200, 0);
    adiciona(it);
}

void TfrmReport::InsereRetangulo()
{
    TItemModelo it;
    it.Tipo = TipoItemModelo::Retangulo;
    it.Geometria = QRectF(0, 0, 200, 100);
    adiciona(it);
}

void TfrmReport::InsereVariavel(const QString& nome)
{
    const QString marcador = QLatin1Char('[') + nome + QLatin1Char(']');
    const QList<int> sel = Cena->selecionados();
    const QList<TObjetoDesenho> objetos = Cena->objetos();
    // Into the one selected text box, else as a new text box.
    if (sel.size() == 1 && objetos[sel.first()].item.Tipo == TipoItemModelo::Texto) {
        const TEstadoDesenho antes = estado();
        TEstadoDesenho e = antes;
        // The marker goes at the end of the text, not at a cursor position.
        e.objetos[sel.first()].item.Texto += marcador;
        aplicaEstado(e);
        altera(antes, tr_("Inserir"));
        return;
    }
    InsereTexto(marcador);
}

} // namespace koru
