/*
 * Keeps the rows of a table and serves them to Qt views as an item model. Cells hold an index into
 * a shared, use-counted pool of texts, so a repeated text and the number read from it can be kept
 * once. A load runs between IniciaCarga and FimCarga inside one model reset, and the per-cell and
 * per-row signals are held back meanwhile. Each row can also carry a keyed range of written bytes,
 * in a buffer that was loaded or in one that grows, and changing the row's texts or marks drops
 * that range.
 */
#include "frame/GradeTabela.h"

#include "core/Geral.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace koru {

// The pool starts with one entry: index 0 stands for a null text, is not counted and is not let
// go. Negative row counts become zero.
TGrade::TGrade(int linhas, int colunas) : m_colunas(colunas), m_textos(1)
{
    m_linhas.assign(size_t(std::max(linhas, 0)), linhaVazia());
}

void TGrade::executaCarga() const
{
    // The function is moved out and the member cleared before the call, so methods of the grid
    // that the load itself uses no longer find a load pending. A moved-from std::function has no
    // specified content, hence the explicit nullptr.
    std::function<void()> carga = std::move(m_cargaPendente);
    m_cargaPendente = nullptr;
    carga();
}

// Returns the pool index for a text and adds one use to it, which the caller must give back
// through solta. The lookup goes from the recent-address table to the index by content, when
// indexa is set, and then to a free or new entry.
uint32_t TGrade::interna(const QString& s, bool indexa)
{
    if (s.isNull())
        return 0;
    // The size is fixed by the first call and must be a power of two, because the slot is picked
    // with a mask of size - 1.
    if (m_recentes.empty())
        m_recentes.resize(indexa ? 256 : 4096);
    // The low four address bits are dropped first, as they tell allocations apart poorly. With 256
    // slots, address 0x12340 becomes 0x1234 and lands in slot 0x34.
    auto& recente = m_recentes[(reinterpret_cast<quintptr>(s.constData()) >> 4) & (m_recentes.size() - 1)];
    uint32_t i = 0;
    // The slot may be stale, since its entry can have been let go and reused, so address and size
    // are checked against the entry itself. While the entry holds the string, its characters stay
    // allocated and no other text can take their address.
    if (recente.first == s.constData() && m_textos[recente.second].s.constData() == s.constData()
        && m_textos[recente.second].s.size() == s.size()) {
        i = recente.second;
    } else if (const auto it = indexa ? m_indice.constFind(s) : m_indice.cend(); it != m_indice.cend()) {
        i = *it;
    } else {
        if (!m_livres.empty()) {
            i = m_livres.back();
            m_livres.pop_back();
            m_textos[i].livre = false;
        } else {
            i = uint32_t(m_textos.size());
            m_textos.emplace_back();
        }
        m_textos[i].s = s;
        // NaN means the number has not been read yet; a reused entry must not keep the number of
        // its former text.
        m_textos[i].numero = std::nan("");
        // A load's texts are told apart by where their characters are (the reader shares a
        // repeated value), and are not indexed: texts put one by one find them or not, which
        // only keeps a text twice.
        m_textos[i].indexada = indexa;
        if (indexa)
            m_indice.insert(s, i);
    }
    recente = {s.constData(), i};
    ++m_textos[i].usos;
    return i;
}

// Takes one use away, and at zero puts the entry on the free list.
void TGrade::solta(uint32_t i)
{
    if (i == 0 || --m_textos[i].usos > 0)
        return;
    // A text of the load under way may still be given to a later cell, so it stays at zero uses
    // until FimCarga decides.
    if (m_textos[i].daCarga)
        return;
    // The index is keyed by the text, so this must come before the text is cleared.
    if (m_textos[i].indexada)
        m_indice.remove(m_textos[i].s);
    m_textos[i].s = QString();
    m_textos[i].livre = true;
    m_livres.push_back(i);
}

void TGrade::soltaTextosExceto(int linhas)
{
    // The uses counted again over the rows kept, rather than let go cell by cell over the many
    // dropped; the texts of the load under way stay (see TextoDaCarga).
    for (EntradaTexto& e : m_textos)
        e.usos = 0;
    for (int r = 0; r < linhas; ++r) {
        if (Celula* c = m_linhas[size_t(r)].celulas)
            for (int k = 0; k < m_colunas; ++k)
                ++m_textos[c[k].texto].usos;
    }
    // Starts at 1 to leave the null entry alone. Entries already free are skipped, or they would
    // be put on the free list twice.
    for (uint32_t i = 1; i < uint32_t(m_textos.size()); ++i) {
        EntradaTexto& e = m_textos[i];
        if (e.usos > 0 || e.livre || e.daCarga)
            continue;
        if (e.indexada)
            m_indice.remove(e.s);
        e.s = QString();
        e.livre = true;
        m_livres.push_back(i);
    }
    // Dropped rows leave their cells alone.
    for (int r = linhas; r < RowCount(); ++r)
        m_linhas[size_t(r)].celulas = nullptr;
}

// Each index goes to 0 once its use is given back, so going over the same row again cannot take a
// use away twice.
void TGrade::soltaLinha(Linha& l)
{
    if (l.celulas)
        for (int c = 0; c < m_colunas; ++c) {
            solta(l.celulas[c].texto);
            l.celulas[c].texto = 0;
        }
}

void TGrade::poeTexto(Celula& c, const QString& s, bool indexa)
{
    // The new text is taken before the old one is let go. If both are the same entry with one use,
    // the count goes 1, 2, 1 instead of reaching zero and freeing the text just put.
    const uint32_t novo = interna(s, indexa);
    solta(c.texto);
    c.texto = novo;
}

TGrade::Linha TGrade::linhaVazia() const
{
    // Its cells are made when one is first written: a long table is made row by row.
    return Linha();
}

// Loads do not nest: a second call does nothing, and the first FimCarga ends the load.
void TGrade::IniciaCarga()
{
    garante();
    if (m_carga)
        return;
    beginResetModel();
    m_carga = true;
}

void TGrade::FimCarga()
{
    garante();
    if (!m_carga)
        return;
    m_carga = false;
    for (const uint32_t i : m_textosDaCarga) {
        // The flag is cleared first because solta keeps entries that have it. An unused entry is
        // then given one use, so that solta brings it back to zero and frees it the usual way.
        m_textos[i].daCarga = false;
        if (m_textos[i].usos == 0) {
            ++m_textos[i].usos;
            solta(i);
        }
    }
    m_textosDaCarga.clear();
    endResetModel();
}

// Sets what belongs to the row as a whole and leaves its cells alone. With guardadosDe at a valid
// column, the kept texts are simply the cells from there on: in a row of 6 columns, 4 makes kept
// texts 0 and 1 read columns 4 and 5. Anything out of range means no kept texts.
void TGrade::CarregaLinha(int linha, double dia, int elementos, int guardadosDe)
{
    garante();
    if (linha < 0 || linha >= RowCount())
        return;
    mudouLinha(linha);
    Linha& l = linhaEm(linha);
    l.data = dia;
    l.elementos = std::max(elementos, -1);
    l.guardados.clear();
    l.guardadosDe = guardadosDe >= 0 && guardadosDe < m_colunas ? guardadosDe : -1;
}

// Copies the kept texts out of the cells into a list of their own, so that a later change to the
// cells does not change them. It must run before such a change; once done, or with nothing to
// copy, it does nothing.
void TGrade::separaGuardados(Linha& l) const
{
    if (l.guardadosDe < 0)
        return;
    QStringList g;
    g.reserve(m_colunas - l.guardadosDe);
    for (int c = l.guardadosDe; c < m_colunas; ++c)
        g.append(l.celulas ? textoDe(l.celulas[c]) : QString());
    l.guardados = std::move(g);
    l.guardadosDe = -1;
}

// Unlike SetCells, this does not separate the kept texts, so those that CarregaLinha tied to
// columns follow what is loaded here.
void TGrade::CarregaCelula(int coluna, int linha, const QString& texto, double numero)
{
    garante();
    Celula* c = celula(coluna, linha);
    if (!c)
        return;
    mudouLinha(linha);
    poeTexto(*c, texto, false);
    // The number is stored with the text, so every cell sharing the entry reads it. NaN leaves it
    // to be read on demand, and entry 0 is skipped because all null cells share it.
    if (!std::isnan(numero) && c->texto != 0)
        m_textos[c->texto].numero = numero;
}

// Adds a text to the pool without a cell, for CarregaCelulas to place by index. Each call makes a
// separate entry, even for equal texts, and an index no cell uses by FimCarga is freed there.
uint32_t TGrade::TextoDaCarga(const QString& texto, double numero)
{
    garante();
    if (texto.isNull())
        return 0;
    uint32_t i = 0;
    if (!m_livres.empty()) {
        i = m_livres.back();
        m_livres.pop_back();
    } else {
        i = uint32_t(m_textos.size());
        m_textos.emplace_back();
    }
    EntradaTexto& e = m_textos[i];
    e.s = texto;
    e.numero = numero;
    e.usos = 0;
    e.indexada = false;
    e.livre = false;
    // Let go at the end of the load unless a cell shows it.
    e.daCarga = true;
    m_textosDaCarga.push_back(i);
    return i;
}

// Places n pool indices in adjacent cells. They must be 0 or entries still held, as from
// TextoDaCarga in the same load; they are not looked up again. The whole range must fit, or
// nothing is written.
void TGrade::CarregaCelulas(int linha, int coluna, const uint32_t* textos, int n)
{
    garante();
    if (n <= 0 || linha < 0 || linha >= RowCount() || coluna < 0 || coluna + n > m_colunas)
        return;
    Celula* c = celula(coluna, linha);
    mudouLinha(linha);
    for (int k = 0; k < n; ++k) {
        // The use is added before the old text is let go, as in poeTexto, in case both are the
        // same entry.
        const uint32_t t = textos[k];
        if (t != 0)
            ++m_textos[t].usos;
        solta(c[k].texto);
        c[k].texto = t;
    }
}

void TGrade::SetRowCount(int n)
{
    garante();
    ++m_revisao;
    n = std::max(n, 0);
    const int atual = RowCount();
    for (int r = n; r < atual; ++r)
        esqueceEscrito(m_linhas[size_t(r)]);
    // Recounting costs about as much as the rows kept, so it is chosen when many more go than
    // stay. From 1000 rows to 300, 700 go and the uses are recounted; from 1000 to 600, the 400
    // dropped are let go cell by cell.
    if (atual - n > 256 && atual - n > n)
        soltaTextosExceto(n);
    else
        for (int r = n; r < atual; ++r)
            soltaLinha(m_linhas[size_t(r)]);
    if (m_carga) {
        // Each path that adds or drops rows sets m_linhaVista back to -1 before the vector
        // changes; a new one must do the same.
        m_linhaVista = -1;
        m_linhas.resize(size_t(n), linhaVazia());
        // The rows a load makes are written whole: their cells are made in one block.
        if (n > atual && m_colunas > 0) {
            // Every new row shares ownership of the block, which lives until the last of them lets
            // go. Going from 10 to 13 rows with 4 columns makes 12 cells, and row 11 starts at
            // cell 4.
            auto bloco = std::make_shared<Celula[]>(size_t(n - atual) * size_t(m_colunas));
            for (int r = atual; r < n; ++r) {
                Linha& l = m_linhas[size_t(r)];
                l.bloco = bloco;
                l.celulas = bloco.get() + size_t(r - atual) * size_t(m_colunas);
            }
        }
    } else if (n > atual) {
        beginInsertRows({}, atual, n - 1);
        m_linhaVista = -1;
        m_linhas.resize(size_t(n), linhaVazia());
        endInsertRows();
    } else if (n < atual) {
        beginRemoveRows({}, n, atual - 1);
        m_linhaVista = -1;
        m_linhas.resize(size_t(n));
        endRemoveRows();
    }
}

// A position equal to the row count is accepted and appends.
void TGrade::InsereLinha(int linha)
{
    garante();
    if (linha < 0 || linha > RowCount())
        return;
    ++m_revisao;
    if (!m_carga)
        beginInsertRows({}, linha, linha);
    m_linhaVista = -1;
    m_linhas.insert(m_linhas.begin() + linha, linhaVazia());
    if (!m_carga)
        endInsertRows();
}

void TGrade::RemoveLinha(int linha)
{
    garante();
    if (linha < 0 || linha >= RowCount())
        return;
    ++m_revisao;
    // Written bytes and texts are accounted for while the row still exists; erasing it alone would
    // leave the counts too high.
    esqueceEscrito(linhaEm(linha));
    soltaLinha(linhaEm(linha));
    if (!m_carga)
        beginRemoveRows({}, linha, linha);
    m_linhaVista = -1;
    m_linhas.erase(m_linhas.begin() + linha);
    if (!m_carga)
        endRemoveRows();
}

void TGrade::LimpaLinha(int linha)
{
    garante();
    if (linha < 0 || linha >= RowCount())
        return;
    // Must come before the row is replaced, since the new row no longer knows which written bytes
    // it held.
    mudouLinha(linha);
    soltaLinha(linhaEm(linha));
    linhaEm(linha) = linhaVazia();
    if (m_colunas > 0 && !m_carga)
        emit dataChanged(index(linha, 0), index(linha, m_colunas - 1));
}

// Closes the gap left by one cell in each row of the range: with cells A B C D, removing column 1
// gives A C D and an empty last cell. The range is cut to the existing rows.
void TGrade::RemoveCelulasDaColuna(int coluna, int de, int ate)
{
    garante();
    de = std::max(de, 0);
    ate = std::min(ate, RowCount() - 1);
    if (coluna < 0 || coluna >= m_colunas || de > ate)
        return;
    for (int r = de; r <= ate; ++r) {
        // Kept texts still read from the columns would shift with the cells, so they are copied
        // out first.
        separaGuardados(m_linhas[size_t(r)]);
        if (Celula* c = m_linhas[size_t(r)].celulas) {
            solta(c[coluna].texto);
            // Only the removed cell gives its text back. The others carry their use along to the
            // left, so the last cell is overwritten without solta.
            std::move(c + coluna + 1, c + m_colunas, c + coluna);
            c[m_colunas - 1] = Celula();
        }
        mudouLinha(r);
    }
    if (!m_carga)
        emit dataChanged(index(de, coluna), index(ate, m_colunas - 1));
}

const TGrade::Celula* TGrade::celula(int coluna, int linha) const
{
    if (coluna < 0 || coluna >= m_colunas || linha < 0 || linha >= RowCount())
        return nullptr;
    // A row whose cells were never written has them all empty.
    static const Celula vazia;
    const Celula* c = linhaEm(linha).celulas;
    return c ? &c[coluna] : &vazia;
}

// Meant for writing: it makes the row's cells if there are none yet, where the const form hands
// out a shared empty cell.
TGrade::Celula* TGrade::celula(int coluna, int linha)
{
    if (coluna < 0 || coluna >= m_colunas || linha < 0 || linha >= RowCount())
        return nullptr;
    Linha& l = linhaEm(linha);
    if (!l.celulas) {
        l.bloco = std::make_shared<Celula[]>(size_t(m_colunas));
        l.celulas = l.bloco.get();
    }
    return &l.celulas[coluna];
}

// Called for changes to what a row holds. It raises the revision and drops the row's written
// bytes, which no longer match.
void TGrade::mudouLinha(int linha)
{
    ++m_revisao;
    esqueceEscrito(linhaEm(linha));
}

void TGrade::esqueceEscrito(const Linha& l) const
{
    // Key 0 means the row has no bytes. Bytes in m_escritos are only counted as loose, for
    // compactaEscritos to reclaim; the loaded buffer is freed as a whole when the last row using
    // it lets go.
    if (l.chaveEscrito != 0) {
        if (!l.escritoLido)
            m_escritosSoltos += l.tamanhoEscrito;
        else if (--m_linhasLidas == 0)
            m_lidos = QByteArray();
    }
    l.chaveEscrito = 0;
    l.escritoLido = false;
}

void TGrade::CarregaEscritos(const QByteArray& bytes)
{
    garante();
    // Rows still pointing into the former buffer hold offsets that mean nothing in the new one, so
    // they are let go first. Rows with bytes in m_escritos are not touched.
    if (m_linhasLidas > 0)
        for (const Linha& l : m_linhas)
            if (l.escritoLido)
                esqueceEscrito(l);
    m_lidos = bytes;
}

// Ties a row to a range of the buffer given to CarregaEscritos. It must come after the row's texts
// are loaded, as loading them drops the range.
void TGrade::CarregaEscrito(int linha, quint32 chave, qsizetype inicio, qsizetype tamanho)
{
    garante();
    // The limit is compared by subtraction so that a huge start plus size cannot overflow. With
    // 100 bytes loaded and a size of 30, the last start accepted is 70.
    if (linha < 0 || linha >= RowCount() || chave == 0 || inicio < 0 || tamanho <= 0 || inicio > m_lidos.size() - tamanho)
        return;
    const Linha& l = linhaEm(linha);
    // esqueceEscrito is avoided here because, with this as the only loaded row, it would empty the
    // buffer the new range points into.
    if (l.escritoLido)
        --m_linhasLidas;  // the bytes stay: the row holds them again
    else
        esqueceEscrito(l);
    l.inicioEscrito = inicio;
    l.tamanhoEscrito = tamanho;
    l.chaveEscrito = chave;
    l.escritoLido = true;
    ++m_linhasLidas;
}

// Gives the bytes only if they were stored under the same key. The view points into the grid's
// buffer, so it must be used before the buffers or the row change.
QByteArrayView TGrade::Escrito(int linha, quint32 chave) const
{
    garante();
    if (linha < 0 || linha >= RowCount() || chave == 0)
        return {};
    const Linha& l = linhaEm(linha);
    if (l.chaveEscrito != chave)
        return {};
    return QByteArrayView((l.escritoLido ? m_lidos : m_escritos).constData() + l.inicioEscrito, l.tamanhoEscrito);
}

void TGrade::SetEscrito(int linha, quint32 chave, QByteArrayView bytes) const
{
    garante();
    if (linha < 0 || linha >= RowCount())
        return;
    const Linha& l = linhaEm(linha);
    // The old bytes go even when nothing replaces them, so a zero key or empty bytes just clears
    // the row. Done before compacting, it also keeps them from being copied.
    esqueceEscrito(l);
    if (chave == 0 || bytes.isEmpty())
        return;
    // Bytes let go are dropped once they are most of the buffer and it would grow.
    if (m_escritos.size() + bytes.size() > m_escritos.capacity() && m_escritosSoltos > m_escritos.size() / 2)
        compactaEscritos(bytes.size());
    l.inicioEscrito = m_escritos.size();
    l.tamanhoEscrito = bytes.size();
    l.chaveEscrito = chave;
    m_escritos.append(bytes);
}

void TGrade::ReservaEscritos(qsizetype bytes) const
{
    garante();
    // With 900 bytes used of 1000 and 200 asked for, the buffer grows to 1500, the larger of 1100
    // and 1500.
    if (bytes <= 0 || m_escritos.capacity() - m_escritos.size() >= bytes)
        return;
    // Bytes let go go first when they are most of the buffer; else it grows at least by half,
    // as it would by itself.
    if (m_escritosSoltos > m_escritos.size() / 2)
        compactaEscritos(bytes);
    else
        m_escritos.reserve(std::max(m_escritos.size() + bytes, m_escritos.capacity() + m_escritos.capacity() / 2));
}

// Copies the bytes still in use to a new buffer, in row order, and moves each row's start to
// match. The reserve relies on m_escritosSoltos being exact: buffer size less loose bytes is what
// the rows hold.
void TGrade::compactaEscritos(qsizetype extra) const
{
    QByteArray vivos;
    vivos.reserve(m_escritos.size() - m_escritosSoltos + extra);
    for (const Linha& v : m_linhas) {
        if (v.chaveEscrito == 0 || v.escritoLido)
            continue;
        const qsizetype inicio = vivos.size();
        vivos.append(m_escritos.constData() + v.inicioEscrito, v.tamanhoEscrito);
        v.inicioEscrito = inicio;
    }
    m_escritos = std::move(vivos);
    m_escritosSoltos = 0;
}

// Tells views that one cell changed; during a load the model reset covers it.
void TGrade::mudou(int coluna, int linha, int papel)
{
    if (m_carga)
        return;
    const QModelIndex i = index(linha, coluna);
    emit dataChanged(i, i, {papel});
}

QString TGrade::Cells(int coluna, int linha) const
{
    garante();
    const Celula* c = celula(coluna, linha);
    return c ? textoDe(*c) : QString();
}

// Gives the text without a copy. The view is good only while the pool holds that text, so use it
// before the cell changes.
QStringView TGrade::Texto(int coluna, int linha) const
{
    garante();
    const Celula* c = celula(coluna, linha);
    return c ? QStringView(textoDe(*c)) : QStringView();
}

void TGrade::SetCells(int coluna, int linha, const QString& texto)
{
    garante();
    Celula* c = celula(coluna, linha);
    if (!c || textoDe(*c) == texto)
        return;
    mudouLinha(linha);
    // A kept text tied to this column must stay as it was, so the row's kept texts are copied out
    // before the cell is written.
    if (Linha& l = linhaEm(linha); l.guardadosDe >= 0 && coluna >= l.guardadosDe)
        separaGuardados(l);
    poeTexto(*c, texto);
    mudou(coluna, linha, Qt::DisplayRole);
}

double TGrade::Numero(int coluna, int linha) const
{
    garante();
    const Celula* c = celula(coluna, linha);
    // An empty text reads 0 (and the cells of a row never written are not to be touched).
    if (!c || textoDe(*c).isEmpty())
        return 0;
    // Read once per text: every cell that shows it reads the same number.
    const EntradaTexto& t = m_textos[c->texto];
    if (std::isnan(t.numero)) {
        double v = 0;
        // A text that cannot be read is stored as 0, so it is not tried again.
        t.numero = LeReal(t.s, v) ? v : 0.0;
    }
    return t.numero;
}

void TGrade::SetColunaEditavel(int coluna, int daLinha)
{
    garante();
    m_colunaEditavel = coluna;
    m_linhaEditavel = daLinha;
}

int TGrade::Icone(int coluna, int linha) const
{
    garante();
    const Celula* c = celula(coluna, linha);
    return c ? c->icone : -1;
}

// An icon change leaves the revision and the row's written bytes as they are, unlike a change of
// text or mark.
void TGrade::SetIcone(int coluna, int linha, int imagem)
{
    garante();
    Celula* c = celula(coluna, linha);
    if (!c || c->icone == imagem)
        return;
    c->icone = imagem;
    mudou(coluna, linha, PapelIcone);
}

bool TGrade::TemMarca(int coluna, int linha) const
{
    garante();
    const Celula* c = celula(coluna, linha);
    return c && c->marca >= 0;
}

bool TGrade::Marcado(int coluna, int linha) const
{
    garante();
    const Celula* c = celula(coluna, linha);
    return c && c->marca == 1;
}

// A mark is -1 for no check box, 0 for unchecked and 1 for checked. Setting false on a cell with
// no box therefore gives it an unchecked one.
void TGrade::SetMarcado(int coluna, int linha, bool marcado)
{
    garante();
    Celula* c = celula(coluna, linha);
    if (!c || c->marca == int8_t(marcado ? 1 : 0))
        return;
    mudouLinha(linha);
    c->marca = marcado ? 1 : 0;
    mudou(coluna, linha, Qt::CheckStateRole);
}

void TGrade::RemoveMarca(int coluna, int linha)
{
    garante();
    Celula* c = celula(coluna, linha);
    if (!c || c->marca < 0)
        return;
    mudouLinha(linha);
    c->marca = -1;
    mudou(coluna, linha, Qt::CheckStateRole);
}

double TGrade::Data(int linha) const
{
    garante();
    return linha >= 0 && linha < RowCount() ? linhaEm(linha).data : 0.0;
}

// No signal goes out, here or in SetElementos, as data() shows neither value.
void TGrade::SetData(int linha, double dia)
{
    garante();
    if (linha >= 0 && linha < RowCount() && linhaEm(linha).data != dia) {
        linhaEm(linha).data = dia;
        mudouLinha(linha);
    }
}

QString TGrade::Guardado(int linha, int k) const
{
    garante();
    if (linha < 0 || linha >= RowCount() || k < 0)
        return QString();
    const Linha& l = linhaEm(linha);
    // While the kept texts are tied to columns, k counts from the first of them; after
    // separaGuardados it indexes the list. Past the end, both give a null string.
    if (l.guardadosDe >= 0)
        return k < m_colunas - l.guardadosDe ? Cells(l.guardadosDe + k, linha) : QString();
    return l.guardados.value(k);
}

QStringView TGrade::TextoGuardado(int linha, int k) const
{
    garante();
    if (linha < 0 || linha >= RowCount() || k < 0)
        return {};
    const Linha& l = linhaEm(linha);
    if (l.guardadosDe >= 0)
        return k < m_colunas - l.guardadosDe ? Texto(l.guardadosDe + k, linha) : QStringView();
    return k < l.guardados.size() ? QStringView(l.guardados[k]) : QStringView();
}

bool TGrade::TemGuardados(int linha) const
{
    garante();
    return linha >= 0 && linha < RowCount()
           && (linhaEm(linha).guardadosDe >= 0 || !linhaEm(linha).guardados.isEmpty());
}

void TGrade::SetGuardado(int linha, int k, const QString& texto)
{
    garante();
    if (linha < 0 || linha >= RowCount() || k < 0)
        return;
    mudouLinha(linha);
    // Must come before the list is used, which is empty while the texts are tied to columns. The
    // list is then padded: with 2 texts and k = 4, it grows to 5 and places 2 and 3 stay null.
    separaGuardados(linhaEm(linha));
    QStringList& g = linhaEm(linha).guardados;
    while (g.size() <= k)
        g.append(QString());
    g[k] = texto;
}

int TGrade::Elementos(int linha) const
{
    garante();
    return linha >= 0 && linha < RowCount() ? linhaEm(linha).elementos : -1;
}

void TGrade::SetElementos(int linha, int n)
{
    garante();
    if (linha >= 0 && linha < RowCount() && linhaEm(linha).elementos != std::max(n, -1)) {
        linhaEm(linha).elementos = std::max(n, -1);
        mudouLinha(linha);
    }
}

// Only raises a count already set: -1, which means none, stays -1, and a larger count is kept.
void TGrade::AlongaElementos(int linha, int n)
{
    garante();
    if (const int atual = Elementos(linha); atual >= 0 && atual < n)
        SetElementos(linha, n);
}

int TGrade::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : RowCount(); }

int TGrade::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : ColCount(); }

QVariant TGrade::data(const QModelIndex& indice, int papel) const
{
    garante();
    const Celula* c = celula(indice.column(), indice.row());
    if (!c)
        return {};
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return textoDe(*c);
    case Qt::CheckStateRole:
        // An invalid value, rather than unchecked, tells the view to draw no check box.
        return c->marca < 0 ? QVariant() : QVariant(c->marca == 1 ? Qt::Checked : Qt::Unchecked);
    case PapelIcone:
        return c->icone;
    default:
        return {};
    }
}

// The path for edits made through a view. AoEditar and AoMarcar are called from here and not from
// SetCells or SetMarcado, so changes made by code do not trigger them.
bool TGrade::setData(const QModelIndex& indice, const QVariant& valor, int papel)
{
    garante();
    const int coluna = indice.column(), linha = indice.row();
    if (papel == Qt::EditRole && (flags(indice) & Qt::ItemIsEditable)) {
        SetCells(coluna, linha, valor.toString());
        // Called after the cell is set, and even if the text is the same as before.
        if (AoEditar)
            AoEditar(coluna, linha);
        return true;
    }
    if (papel != Qt::CheckStateRole || !TemMarca(coluna, linha))
        return false;
    const bool marcado = valor.toInt() == Qt::Checked;
    // A mark that already has the asked state is accepted without calling AoMarcar.
    if (marcado == Marcado(coluna, linha))
        return true;
    SetMarcado(coluna, linha, marcado);
    if (AoMarcar)
        AoMarcar(coluna, linha);
    return true;
}

Qt::ItemFlags TGrade::flags(const QModelIndex& indice) const
{
    garante();
    const Celula* c = celula(indice.column(), indice.row());
    if (!c)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (c->marca >= 0)
        f |= Qt::ItemIsUserCheckable;
    const int linha = indice.row();
    // The last row is not editable. With 5 rows and m_linhaEditavel at 1, rows 1 to 3 can be
    // edited.
    if (indice.column() == m_colunaEditavel && linha >= m_linhaEditavel && linha < RowCount() - 1)
        f |= Qt::ItemIsEditable;
    return f;
}

} // namespace koru
