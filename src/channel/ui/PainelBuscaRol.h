#pragma once
// The bearing search panel of the main window (PanelBaseRol): the search text with its find
// button, the maker filter with each maker's count, the grid of the bearings found and the four
// coefficients of the one selected. The main window shows it under its tool bar, or docks it
// over the channel window whose "Lista de Rolamentos" is checked; a double click in a bearing
// grid of that window then takes the selected bearing (RolSelected).
#include "channel/BaseRolamentos.h"
#include "core/Tipos.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

namespace koru {

class TPainelBuscaRol : public QFrame {
    Q_OBJECT
public:
    // The database at caminhoBase (the one beside the program or installed when empty).
    explicit TPainelBuscaRol(const QString& caminhoBase = {}, QWidget* pai = nullptr);

    QLineEdit* btnEditBuscaRol = nullptr;   // the search text; Enter searches
    QToolButton* BtnBuscaRol = nullptr;     // its find button
    QComboBox* ComboBoxRol = nullptr;       // maker filter: "Todos (n)", "ABC (n)", ...
    QLabel* LabelBuscarol = nullptr;        // "Busca por" / "Buscando"
    QLabel* LabelRolFound = nullptr;        // "n Rol Encontrados"
    QTableWidget* GridBuscaRol = nullptr;   // maker, model, elements, four hidden codes
    QLabel *StatusPaneFTF = nullptr, *StatusPaneBSF = nullptr, *StatusPaneBPFO = nullptr, *StatusPaneBPFI = nullptr;

    // The bearing chosen in the grid (an empty maker until one is chosen).
    TRol RolSelected;
    TBaseRolamentos& Base() { return m_base; }

    // The maker list and the grid's headers; false when the database is missing (the search
    // is then disabled). No box: it runs at start, also unattended.
    bool CarregaMarcasRol();
    // A search with the text of the search edit (an empty key does nothing).
    void BuscaRol();
    // The grid's current row into RolSelected and the four panes.
    void SelecionaRolamento();
    // Copies a text into the search edit and searches (a double click on a motor's bearing).
    void BuscaTexto(const QString& texto);
    void Traduz();

signals:
    // The database was found (true) or not, after CarregaMarcasRol.
    void baseEncontrada(bool existe);

private:
    void escreveCabecalhos();
    void limpaGrade();
    void mostraContagem(int n);

    TBaseRolamentos m_base;
    int m_encontrados = 0;
};

} // namespace koru
