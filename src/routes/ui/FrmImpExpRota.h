#pragma once
// "Importa / Exporta Rotas": the route transfer window. Its "Coletor" page shows and drives the
// ZR31x collector page state (ColetorRotas); the "Tablet" and "ZR310" pages are empty for now.
// Created once and hidden; a close only hides it. The main window hands `coletor()` to the link
// and to the USB arrival as their route transfer.
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace koru {

class ColetorRotas;
class TPaginaTablet;
class TPaginaZR310;
class LinkColetor;

class TFrmImpExpRota : public QWidget {
    Q_OBJECT
public:
    explicit TFrmImpExpRota(LinkColetor& link, QWidget* parent = nullptr);
    ~TFrmImpExpRota() override;

    // Its host shows the window when the transfer asks for it (`ColetorRotas::pedeMostrar`).
    ColetorRotas& coletor() { return *m_coletor; }
    // The routes folder of the preferences: where the route file edit starts.
    void setPastaRotas(const QString& pasta);
    // Injected for tests: the file and folder dialogs (empty: cancelled).
    std::function<QString(const QString& pasta)> dialogoRota, dialogoPasta;
    // Injected for tests: the PINs typed for these users (nothing: cancelled).
    std::function<std::optional<QStringList>(const QStringList& nomes)> dialogoSenhas;
    void Traduz();
    // The animation stopped and the item pane cleared (the stop button).
    void ParaTransferencia();
    // "Exporta Lista Inspetores": an administrator types the users' PINs for the collector.
    void btn_exporta_inspetorClick();

    // The "Tablet" and "ZR310" pages.
    TPaginaTablet* PaginaTablet;
    TPaginaZR310* PaginaZR310;
    // Widgets of the "Coletor" page (tests reach them by these names too).
    QTabWidget* PageControl;
    QLineEdit* FileNameEditRotaExporta311;
    QPushButton* BtnExportaRota311;
    QComboBox* CmbListaRotas;
    QCheckBox* chk_Todas_Rotas;
    QPushButton *BtnImportaRota31x, *btn_Dados_Balance, *btn_Get_Log, *btn_Dados_Insp, *btn_exporta_inspetor;
    QLineEdit* dirEdit_ZR31X;
    QPlainTextEdit* MemoLog;
    QProgressBar* AnimateImportaExporta;
    QLabel *StatusPaneExporRotaContaDir, *StatusPaneExpRotaStatus, *StatusPaneImpRotaContaSub, *StatusPaneDir;
    QProgressBar* ProgressStatusImportRota;

protected:
    void closeEvent(class QCloseEvent* e) override;

private:
    void mostra();
    ColetorRotas* m_coletor;
    bool m_mostrando = false;
};

} // namespace koru
