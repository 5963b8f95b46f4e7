#pragma once
// "Dados de Motores" of the main window: a small catalogue of electric motors. The maker, the
// frame and the number of poles give the drive-end and non-drive-end bearings, the optional
// bearings of the large frames and the number of rotor bars; a double click on a bearing field
// asks for a search of that bearing in the bearing search panel.
#include <QFrame>

class QComboBox;
class QLineEdit;

namespace koru {

class TPainelMotores : public QFrame {
    Q_OBJECT
public:
    explicit TPainelMotores(QWidget* pai = nullptr);

    QComboBox *CmBoxMotores = nullptr, *ComboBoxCarcaca = nullptr, *ComboBoxNrPolos = nullptr;
    QLineEdit *LabeledEditRolLA = nullptr, *LabeledEditRolLOA = nullptr;
    QLineEdit *LabeledEditRolOp_LA = nullptr, *LabeledEditRolOp_LOA = nullptr;
    QLineEdit* LabeledEditRanhura = nullptr;   // "Nr. Ranhuras Rotor"

    // Choosing a maker: its frames, the first frame and the first pole count.
    void CmBoxMotoresChange();
    // Choosing a frame: its bearings (the optional ones emptied where it has none), then bars.
    void ComboBoxCarcacaChange();
    // Choosing a pole count: the rotor bars of the maker, frame and poles (empty when unknown).
    void ComboBoxNrPolosChange();
    // The drop-down opens: with no maker chosen the first is taken.
    void ControlDropDownMotoresDropDown();

signals:
    // A double click on one of the four bearing fields: search this bearing.
    void buscaRolamento(const QString& modelo);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

} // namespace koru
