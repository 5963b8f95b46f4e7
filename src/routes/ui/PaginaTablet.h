#pragma once
// The "Tablet" page of the route transfer window: a route's part of the data tree mirrored to
// and from a remote base folder (routes/EspelhoRemoto.h), with "Cancela" while a job runs.
#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace koru {

enum class OperacaoEspelho;

class TPaginaTablet : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaTablet(QWidget* parent = nullptr);

    void setBase(const QString& base) { m_base = base; }
    void setBackup(const QString& backup) { m_backup = backup; }
    void setDashBoard(const QString& dashBoard) { m_dashBoard = dashBoard; }
    void setPastaRotas(const QString& pasta);
    // Folder and file dialogs (tests; empty: cancelled).
    std::function<QString(const QString& inicio)> dialogoPasta, dialogoRota;

    bool Ocupada() const { return m_ocupada; }
    void Executa(OperacaoEspelho op);
    void habilita();
    void Traduz();

    QLineEdit* DirectoryEditBaseRemoto = nullptr;
    QLineEdit *FileNameEditRotaExportaOrigem = nullptr, *FileNameEditRotaImportaOrigem = nullptr,
              *FileNameEditExportaDadosOrigem = nullptr, *FileNameEditImportDadosOrigem = nullptr;
    QPushButton *BtnExportaRota = nullptr, *BtnImportaRota = nullptr, *BtnExportaDadosRota = nullptr,
                *BtnImportaDadosRota = nullptr, *BtnCancelaImpExp = nullptr;
    QCheckBox* ChkBoxLimparAposExportar = nullptr;
    QLabel *StatusPaneExpRotaStatus = nullptr, *StatusPaneDir = nullptr, *StatusPaneImpRotaContaSub = nullptr;
    QProgressBar* Progresso = nullptr;

private:
    QString m_base, m_backup, m_dashBoard;
    bool m_ocupada = false;
    bool m_cancela = false;
    bool m_dadosExportados = false;  // "Exportar Dados" waits for its route edit to change
    QLabel* m_labelRemoto = nullptr;
    QGroupBox *m_grupos[4] = {};
};

} // namespace koru
