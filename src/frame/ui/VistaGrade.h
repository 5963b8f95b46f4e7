#pragma once
// The view of a frame's table (TGrade, shown as it is or through IconesTabela) whose column fit
// measures each distinct cell once a column: cells that show the same text, check box and icon
// take the same room, so a long history whose values repeat fits in a fraction of the time, to
// the same widths as a plain table view.
#include <QTableView>

namespace koru {

class TGrade;

class VistaGrade : public QTableView {
public:
    VistaGrade(const TGrade& grade, QWidget* pai);

protected:
    int sizeHintForColumn(int coluna) const override;

private:
    class Medida;
    Medida* m_medida;
};

} // namespace koru
