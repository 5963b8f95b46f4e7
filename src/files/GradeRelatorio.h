#pragma once
// The report grid without a view: a table of text cells, each with a font colour and an image
// index, that the report builder fills as a target and the files window shows (a QTableView
// over this model; the last column holds the line's configuration path, relative to the base
// folder, and is shown with width 0). Line 0 holds the period title at (0, 0).
//
// Roles: Qt::DisplayRole the text; Qt::ForegroundRole the QColor of the cell's colour;
// PapelImagem the image index of the small image list (ImagemPequena, -1 none); PapelCor the
// CorRelatorio as an int. Cells are not editable.
#include "files/RelatorioDestino.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <vector>

namespace koru {

struct CelulaRelatorio {
    QString texto;
    CorRelatorio cor = CorRelatorio::Preto;
    int imagem = SemImagem;
};

class GradeRelatorio : public QAbstractTableModel, public RelatorioDestino {
    Q_OBJECT
public:
    enum Papel { PapelImagem = Qt::UserRole + 1, PapelCor };

    explicit GradeRelatorio(QObject* parent = nullptr);

    // Empties the grid: no cells, `linhas` lines of `colunas` columns.
    void limpa(int colunas, int linhas = 1);

    int colunas() const { return m_colunas; }
    int linhas() const { return int(m_linhas.size()); }
    // Out of range: an empty cell.
    const CelulaRelatorio& celula(int coluna, int linha) const;
    QString texto(int coluna, int linha) const { return celula(coluna, linha).texto; }
    // The configuration path of a line (its last cell), relative to the base folder.
    QString caminhoLinha(int linha) const { return texto(m_colunas - 1, linha); }

    // Removes one line (the lines below move up).
    void removeLinha(int linha);
    // The blank-line tidy after a run: with i from 0, while i < lines - 2, a line i whose
    // column 0 is empty and the next one's too is removed (and i examined again), else i
    // grows; a run of blank lines shrinks to one, the last two lines are never examined.
    // aCadaRemocao runs after each removal (the window processes its pending events there);
    // when continua is given and returns false the tidy stops.
    void arrumaLinhasEmBranco(const std::function<void()>& aCadaRemocao = {},
                              const std::function<bool()>& continua = {});

    // Lines as texts separated by "|" (tests and copies): each cell's text, trailing empty
    // cells and the path column left out.
    QString textoLinha(int linha) const;

    // RelatorioDestino
    Alvo alvo() const override { return Alvo::Grade; }
    void prepara(int colunas, int linhas) override { limpa(colunas, linhas); }
    void titulo(const QString& texto) override;
    // Grows the line count to linha + 1 when needed; a column outside the grid is ignored.
    void escreve(int coluna, int linha, const QString& texto, CorRelatorio cor = CorRelatorio::Preto,
                 int imagem = SemImagem) override;
    void garanteLinhas(int n) override;
    void defineLinhas(int n) override;
    void documentoConcluido() override { emit concluiuDocumento(); }

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // The builder finished a document: the view sizes its columns to their contents (the
    // last one stays at width 0).
    void concluiuDocumento();

private:
    int m_colunas = 0;
    std::vector<std::vector<CelulaRelatorio>> m_linhas;
};

} // namespace koru
