#pragma once
// The configuration wizard's window ("Wizard"): the channel spinner with its point name, the
// configuration's name, and the table of the channel's set-ups with drop-down and spinner cells;
// its tool bar builds the configuration (OK), removes a set-up, opens and saves ".Wiza8"
// documents, empties the table (New) and hides the window. The table and the building live in
// channel/Wizard.h; the main window is reached through IPrincipalWizard. One instance, made at
// start-up and hidden when not in use.
#include "channel/Wizard.h"

#include <QWidget>

#include <functional>
#include <vector>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace koru {

class TFrmWizard : public QWidget {
    Q_OBJECT
public:
    explicit TFrmWizard(IPrincipalWizard& principal, QWidget* parent = nullptr);

    TTabelaWizard Tabela;

    // ---- Controls -----------------------------------------------------------------------
    QToolBar* ToolbarWizard = nullptr;
    QToolButton *BtnOK = nullptr, *BtnDelete = nullptr, *BtnOpen = nullptr, *BtnSave = nullptr, *BtnNew = nullptr,
                *BtnCancela = nullptr;
    QSpinBox* SpinWizardCanal = nullptr;       // channel 1..8
    QLineEdit* EditNomeCanalWizard = nullptr;  // "Nome": the channel's point name
    QLineEdit* EditNomeConfigWizard = nullptr; // "Nome da Configuração"
    // One row per set-up of the channel and one empty row to fill: kind, maximum frequency and
    // lines as drop-down lists, averages as a spinner.
    QTableWidget* GridWizard = nullptr;
    QComboBox* ComboCelula(int linha, int coluna) const;
    QSpinBox* SpinMedias(int linha) const;

    // The open and save dialogs (the chosen file, empty for Cancel); a test answers them.
    std::function<QString(bool salvar, const QString& pasta)> RespondeDialogo;

    // The selected channel, 0..7.
    int Canal() const;
    // The selected channel's name and set-ups into the controls.
    void MostraCanal();
    // A cell of row `linha` took a new value: the row is completed and stored (nothing while it
    // has no kind), and the grid keeps one empty row to fill.
    void FimEdicao(int linha, int coluna, const QString& valor);

    // Tool bar.
    TResultadoWizard BtnOKClick();
    void BtnDeleteClick();
    void BtnOpenClick();
    void BtnSaveClick();
    void BtnNewClick();

    void Traduz();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    void criaLinha(int linha);
    void mostraLinha(int linha);
    QString dialogo(bool salvar);

    IPrincipalWizard& m_p;
};

} // namespace koru
