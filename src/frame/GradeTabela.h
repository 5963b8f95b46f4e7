#pragma once
// A grid of texts addressed as the frame's tables are, column first (Cells(coluna, linha)), and
// shown by a view as a table model. Each cell holds a text, an optional check box and an
// optional icon (an image index of the main window's small image list). Each row also keeps a
// date (a day number, 0 for none) and a list of texts kept beside what the row shows: the trend
// table keeps there the values of the fifteen bands as the trend document holds them, also where
// its cell is left empty.
#include <QAbstractTableModel>
#include <QHash>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace koru {

// The role of a cell's icon: the image index (int), -1 for none.
inline constexpr int PapelIcone = Qt::UserRole + 1;

// Images of the main window's small image list that the tables show.
inline constexpr int IconeBandaAtiva = 16;
inline constexpr int IconeSemAlarme = 20;
inline constexpr int IconeNivel1 = 21;
inline constexpr int IconeNivel2 = 22;

class TGrade : public QAbstractTableModel {
public:
    TGrade(int linhas, int colunas);

    int RowCount() const
    {
        garante();
        return int(m_linhas.size());
    }
    int ColCount() const
    {
        garante();
        return m_colunas;
    }
    // Rows added at the end are empty; rows beyond n are dropped.
    void SetRowCount(int n);
    // An empty row put at `linha` (0..RowCount); the rows from there move down by one.
    void InsereLinha(int linha);
    void RemoveLinha(int linha);
    // Every cell of the row emptied (texts, check boxes, icons), its date and kept texts too.
    void LimpaLinha(int linha);
    // The cells of a column in rows de..ate taken out: the cells to their right move left by
    // one, and the last column of those rows is left empty.
    void RemoveCelulasDaColuna(int coluna, int de, int ate);

    // Texts, icons and check boxes. Outside the grid a read gives nothing and a write is ignored.
    QString Cells(int coluna, int linha) const;
    // The same text without a copy, valid until the cell changes.
    QStringView Texto(int coluna, int linha) const;
    void SetCells(int coluna, int linha, const QString& texto);
    int Icone(int coluna, int linha) const;
    void SetIcone(int coluna, int linha, int imagem);
    bool TemMarca(int coluna, int linha) const;
    bool Marcado(int coluna, int linha) const;
    void SetMarcado(int coluna, int linha, bool marcado);
    void RemoveMarca(int coluna, int linha);
    // The number a cell shows, read with either decimal separator; 0 for an empty cell or a
    // text that is no number. Read once per text: the number is kept until the text changes.
    double Numero(int coluna, int linha) const;

    // The row's date and its kept texts.
    double Data(int linha) const;
    void SetData(int linha, double dia);
    QString Guardado(int linha, int k) const;
    QStringView TextoGuardado(int linha, int k) const;
    bool TemGuardados(int linha) const;
    void SetGuardado(int linha, int k, const QString& texto);
    // How many elements the row had where it was read from, -1 for a whole row: a document row
    // may be short, and is written back with only the elements it was read with.
    int Elementos(int linha) const;
    void SetElementos(int linha, int n);
    // A short row grown to at least n elements (a whole row stays whole).
    void AlongaElementos(int linha, int n);

    // A number that changes with every change of a text, check box, date, kept text or row
    // (icons and the current cell aside): a copy of the grid taken at one revision still holds
    // what the grid holds while the revision is the same.
    quint64 Revisao() const
    {
        garante();
        return m_revisao;
    }
    // Bytes a writer of the grid keeps with a row (the row as its document has it), made under
    // a key of the writer's choice; any change of the row lets them go. Empty when the row has
    // none made under that key. The bytes of every row share one buffer (a long history would
    // otherwise take two allocations a row): a view is valid until the next SetEscrito.
    QByteArrayView Escrito(int linha, quint32 chave) const;
    void SetEscrito(int linha, quint32 chave, QByteArrayView bytes) const;
    // Room for that many more written bytes, so that a writer that is about to make the bytes
    // of many rows does not have the buffer grow and move again and again.
    void ReservaEscritos(qsizetype bytes) const;
    // Bytes read from where the rows came (a document), held by the grid so that rows whose
    // bytes there are what a writer makes of them keep those as their written bytes, without a
    // copy (CarregaEscrito). They are let go when no row holds any of them.
    void CarregaEscritos(const QByteArray& bytes);
    // The row's written bytes under the key are bytes [inicio, inicio + tamanho) of those.
    void CarregaEscrito(int linha, quint32 chave, qsizetype inicio, qsizetype tamanho);

    // A load of many cells: views are told once, when it ends, that the whole grid changed.
    void IniciaCarga();
    void FimCarga();
    // A row of a load written at once: its date and element count, and then its cells one by
    // one with the number each text shows (NaN: read when asked, as Numero does). Its kept texts
    // are those of its cells from column guardadosDe on, as the load writes them (none when -1):
    // they are kept apart only once one of those cells changes. Views are told nothing: these
    // are for a load between IniciaCarga and FimCarga.
    void CarregaLinha(int linha, double dia, int elementos, int guardadosDe = -1);
    void CarregaCelula(int coluna, int linha, const QString& texto, double numero);
    // A text of a load made once for the many cells that show it (a value a long history
    // repeats), with the number it shows (NaN: read when asked); its number is given to
    // CarregaCelulas, and is valid until FimCarga.
    uint32_t TextoDaCarga(const QString& texto, double numero);
    // n cells of a row of a load, from column `coluna` on, written with those texts.
    void CarregaCelulas(int linha, int coluna, const uint32_t* textos, int n);

    // A load the grid waits for: its rows are read only when first needed. It runs once,
    // before anything reads or changes the grid (the current cell aside), and is let go before
    // it runs, so that it works on the grid itself. Two grids filled by one load both hold it.
    void SetCargaPendente(std::function<void()> carga) { m_cargaPendente = std::move(carga); }
    bool CargaPendente() const { return bool(m_cargaPendente); }

    // The current cell.
    int Row = 0;
    int Col = 0;

    // The cells of one column that the user may edit (free text), from a row down to the
    // last but one row (the last row is always the empty one); none when coluna is -1.
    void SetColunaEditavel(int coluna, int daLinha);
    // Told after the user edited a text or switched a check box (not after changes made by
    // the program).
    std::function<void(int coluna, int linha)> AoEditar;
    std::function<void(int coluna, int linha)> AoMarcar;

    // ---- Table model --------------------------------------------------------------------
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    // A check box is switched through the check-state role, an editable text through the
    // edit role.
    bool setData(const QModelIndex& indice, const QVariant& valor, int papel = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;

private:
    void garante() const
    {
        if (m_cargaPendente) [[unlikely]]
            executaCarga();
    }
    void executaCarga() const;
    mutable std::function<void()> m_cargaPendente;

    // A cell names its text in m_textos: a long history repeats its values, which are kept once.
    struct Celula {
        uint32_t texto = 0;
        int icone = -1;
        int8_t marca = -1;  // -1 no check box, 0 unchecked, 1 checked
    };
    struct EntradaTexto {
        QString s;
        mutable double numero = 0;  // what Numero reads, NaN until read
        uint32_t usos = 0;          // cells that show it
        bool indexada = false;      // in m_indice (a load's texts are found by place alone)
        bool livre = false;         // in m_livres
        bool daCarga = false;       // made by TextoDaCarga in the load under way
    };
    struct Linha {
        // The row's m_colunas cells, none while no cell was written (all empty then). The rows
        // made by one load share one block of cells.
        std::shared_ptr<Celula[]> bloco;
        Celula* celulas = nullptr;
        double data = 0;
        QStringList guardados;
        // The kept texts are the texts of the cells from this column on (-1: they are
        // `guardados`).
        int guardadosDe = -1;
        int elementos = -1;
        // The row's written bytes in m_escritos, or in m_lidos where escritoLido (chaveEscrito 0:
        // none).
        mutable qsizetype inicioEscrito = 0;
        mutable qsizetype tamanhoEscrito = 0;
        mutable quint32 chaveEscrito = 0;
        mutable bool escritoLido = false;
    };
    Linha linhaVazia() const;
    // Row r, found once for the many reads and writes of one row in a row (a deque's index is
    // worked out anew each time).
    Linha& linhaEm(int r) const
    {
        if (r != m_linhaVista) {
            m_vista = const_cast<Linha*>(&m_linhas[size_t(r)]);
            m_linhaVista = r;
        }
        return *m_vista;
    }
    const Celula* celula(int coluna, int linha) const;
    Celula* celula(int coluna, int linha);
    void mudou(int coluna, int linha, int papel);
    const QString& textoDe(const Celula& c) const { return m_textos[c.texto].s; }
    // The entry of a text in m_textos, counted once more (0 is the null text); and one use let go.
    uint32_t interna(const QString& s, bool indexa = true);
    void solta(uint32_t i);
    void soltaLinha(Linha& l);
    // The texts of every row from `linhas` on let go at once (those rows are dropped).
    void soltaTextosExceto(int linhas);
    void poeTexto(Celula& c, const QString& s, bool indexa = true);
    // The kept texts of a row that are its cells' texts made a list of their own, before one of
    // those cells changes.
    void separaGuardados(Linha& l) const;
    // A change of the contents of a row (its revision, its written bytes).
    void mudouLinha(int linha);
    // The row's written bytes let go.
    void esqueceEscrito(const Linha& l) const;
    // The written bytes that rows hold moved to a buffer of their own, with room for extra more.
    void compactaEscritos(qsizetype extra) const;

    int m_colunas;
    std::vector<EntradaTexto> m_textos;
    std::vector<uint32_t> m_livres;  // entries of m_textos no cell uses
    // Entries TextoDaCarga made in the load under way: kept while it lasts, also those no cell
    // uses (the numbers it gave stay valid), and let go at its end unless a cell uses them.
    std::vector<uint32_t> m_textosDaCarga;
    QHash<QString, uint32_t> m_indice;
    // The entries of the texts last put, by where their characters are (a shared text has one
    // place): a load of repeated values finds them without hashing.
    std::vector<std::pair<const void*, uint32_t>> m_recentes;
    // Rows are put in near the top (the newest trend row): a deque moves the few above.
    std::deque<Linha> m_linhas;
    mutable int m_linhaVista = -1;  // see linhaEm; -1 after any change of the rows' places
    mutable Linha* m_vista = nullptr;
    mutable QByteArray m_escritos;     // the written bytes of every row, one after the other
    mutable qsizetype m_escritosSoltos = 0;  // bytes in it that no row holds any more
    mutable QByteArray m_lidos;              // see CarregaEscritos
    mutable qsizetype m_linhasLidas = 0;     // rows whose written bytes are in it
    bool m_carga = false;
    quint64 m_revisao = 0;
    int m_colunaEditavel = -1;
    int m_linhaEditavel = 0;
};

} // namespace koru
