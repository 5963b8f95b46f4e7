#pragma once
// The free fault-frequency table of the analysis panel: rows of a coefficient in orders of the
// running speed ("xRPM") and a description. Row numbers are the grid's: row 0 is the header,
// rows 1 .. NumeroLinhas() the entries, the last of them kept empty for input while there is
// room. The window's grid shows this model; the channel object stores its two columns.
#include "channel/Marcadores.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace koru {

class TTabelaFreqFalha {
public:
    // Entry rows the table holds at most (its row counter is 8 bits).
    static constexpr int MaxLinhas = 255;

    struct TLinha {
        QString xRPM;   // column 1, as typed
        QString Desc;   // column 2
    };

    TTabelaFreqFalha();

    int NumeroLinhas() const { return int(m_linhas.size()); }
    // Row r (1 .. NumeroLinhas()); out of range gives an empty row.
    TLinha Linha(int r) const;
    QString XRPM(int r) const { return Linha(r).xRPM; }
    QString Desc(int r) const { return Linha(r).Desc; }
    // Sets a cell and runs the steps after an edit (EditouCelula). Out of range: nothing.
    // Returns true when the edit filled the just-intonation scale (the speed edit becomes "60").
    bool SetXRPM(int r, const QString& texto);
    bool SetDesc(int r, const QString& texto);

    // The header of column 0: "kCPM" or "Hz".
    static QString Cabecalho(bool kcpm);
    // The coefficient of row r; false when the cell is empty or no number ("," or "." read).
    bool Coeficiente(int r, float& c) const;
    // Column 0 of row r: speed x coefficient / (1000 in kCPM, 60 in Hz) with the user's
    // decimals; empty when the coefficient is no number.
    QString Frequencia(int r, float rpm, bool kcpm) const;
    // The filter pane when row r is chosen: the suggestion for 3 x coefficient x speed; empty
    // for an empty cell, a text that is no number or a speed of 0.
    QString FiltroLinha(int r, float rpm) const;
    // MostraFF: the marks of row r (description as label, all harmonics); nothing for a
    // coefficient that is no number.
    TMarcasFreq Marcas(int r, float rpm, bool kcpm, double xMax) const;

    // After an edit: a new empty row when both cells of the last row hold text and the table
    // has room; then rows 1 to 3 reading "DO", "RE", "MI" (any case), with no description in
    // row 4 yet, fill the seven notes of just intonation (coefficients 264 .. 495, to be read
    // at 60 RPM) followed by an empty row. Returns true when the scale was filled.
    bool EditouCelula();
    // Removes row r (the table keeps at least one row) and runs the after-edit steps.
    // Returns the EditouCelula result; false when r is out of range.
    bool Remove(int r);

    // The stored columns: one element per row (the empty input row included).
    QStringList ColunaXRPM() const;
    QStringList ColunaDesc() const;
    // Fills the table from stored columns (element i to row i + 1; at most MaxLinhas rows,
    // further elements ignored; a missing description or coefficient is empty), then runs the
    // after-edit steps. At least one row remains.
    bool Carrega(const QStringList& xRPM, const QStringList& desc);

private:
    std::vector<TLinha> m_linhas;  // m_linhas[r - 1] is row r
};

} // namespace koru
