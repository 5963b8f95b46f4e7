#pragma once
// The users part of the preferences page "Inspeção Sensitiva": the login (user list, password
// field, the mark shown while someone is logged in), the first administrator PIN typed twice,
// and, for a logged-in administrator, the users grid with its tool bar. A thin window over
// UsuariosInspecao, which the main window reads for `Nivel_Usuario`.
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace koru {

class UsuariosInspecao;

class PainelUsuarios : public QWidget {
    Q_OBJECT
public:
    explicit PainelUsuarios(UsuariosInspecao& usuarios, QWidget* parent = nullptr);

    // Reads the users of a base folder; a file that cannot be read is reported.
    bool carrega(const QString& diretorioBase);
    // Sets every text again in the interface language.
    void traduz();

    QComboBox* ComboBoxUsuario = nullptr;
    QLineEdit* MaskEditSenha = nullptr;
    QLabel* btnSenhaOk = nullptr;
    QGroupBox* GrupoSenhaAdmin = nullptr;
    QLineEdit* EditSenhaAdmin = nullptr;
    QLineEdit* EditSenhaAdminConfirma = nullptr;
    QToolButton* BtnDefineSenhaAdmin = nullptr;
    QToolBar* ToolbarSenha = nullptr;
    QToolButton* BtnSaveSenha = nullptr;
    QToolButton* BtnAddSenha = nullptr;
    QToolButton* BtnRemoveSenha = nullptr;
    QTableWidget* GridSenhas = nullptr;

    // The handlers, also for tests.
    void MaskEditSenhaChange();
    void ComboBoxUsuarioChange();
    void Set_Usuario();
    void BtnAddSenhaClick();
    void BtnRemoveSenhaClick();
    void BtnSaveSenhaClick();
    void BtnDefineSenhaAdminClick();
    // An edited cell of the grid (column 0 level, 1 name, 2 PIN typed).
    void GridSenhasEditCellDone(int coluna, int linha, const QString& texto);

private:
    void preencheGrade();
    void preencheLista();

    UsuariosInspecao& m_usuarios;
    QLabel* m_rotuloUsuario = nullptr;
    QLabel* m_rotuloSenha = nullptr;
    QLabel* m_textoSenhaAdmin = nullptr;
    QLabel* m_rotuloNovaSenha = nullptr;
    QLabel* m_rotuloConfirma = nullptr;
};

} // namespace koru
