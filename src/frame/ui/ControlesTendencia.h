#pragma once
// The controls of the signal frame's trend panel, its extrapolation panel, the tool bar of its
// tables and the history options, named as the frame's users know them. The extrapolation panel
// and the history options are made when first shown: their pointers are null until then.
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QToolBar;
class QToolButton;

namespace koru {

struct TControlesTendencia {
    // The trend chart's tool bar, status bar and pop-up menu.
    QToolBar* ToolbarTend = nullptr;
    QToolButton *BtnAutoEscTend = nullptr, *ButtonMaisTendecia = nullptr, *ButtonMenosTendencia = nullptr;
    QToolButton *BtnCursorTend = nullptr, *BtnEditNotasTend = nullptr;
    QToolButton *BtnAutoTend = nullptr, *BtnShowExtrapola = nullptr;
    QMenu* PopupMenuTendencia = nullptr;
    QAction *CursorAcao = nullptr, *EscalaAutoAcao = nullptr;
    QAction *DefinirMarcaAcao = nullptr, *EditarMarcaAcao = nullptr;
    // Extrapolation panel.
    QFrame* PanelExtrapola = nullptr;
    QScrollBar *ScrollBarExtraIni = nullptr, *ScrollBarExtraFim = nullptr;
    QLabel *LabelIni = nullptr, *LabelFim = nullptr, *LblGrauCurva = nullptr;
    QSpinBox* SpinEditGrauCurva = nullptr;
    QToolButton* BtnExtrapola = nullptr;
    QRadioButton *RadioButtonAla1 = nullptr, *RadioButtonAla2 = nullptr;
    QRadioButton *RadioButtonNivelExtrapola = nullptr, *RadioButtonDataExtrapola = nullptr;
    QLineEdit* NumericEditNivelExtrapola = nullptr;
    QDateEdit* DateTimePickerExtrapola = nullptr;
    // Tool bar of the tables.
    QToolBar* ToolbarTabTendencia = nullptr;
    QToolButton *BtnRemoveLinha = nullptr, *BtnSalvaTendencia = nullptr, *BtnRefazTendencia = nullptr;
    QToolButton *BtnRefaz = nullptr, *tlbtnMostraAlarmes = nullptr, *ControlDropDownOpTendencia = nullptr;
    QToolButton* BtnAjustaTabelaTendencia = nullptr;
    // History options (shown by ControlDropDownOpTendencia).
    QFrame* PanelOpTendencia = nullptr;
    QCheckBox *CheckBoxPilha = nullptr, *ChkBxEliminaEspectros = nullptr, *ChkBxEliminaLinhas = nullptr;
    QSpinBox *SpinnerPilhaEspectro = nullptr, *SpinnerEliminaEspectro = nullptr, *SpinnerEliminaLinhas = nullptr;
    QComboBox *ComboBoxEliminaEspectro = nullptr, *ComboBoxEliminaLinhas = nullptr;
    QLabel* StatusPaneBKP = nullptr;
    QToolButton* GlyphStatusVerPasta = nullptr;
};

} // namespace koru
