#pragma once
// The "ZR310" page of the route transfer window: the collector folder, the export of a route's
// structure as the collector's exchange files, the import of its readings into trends and
// measurement files, and the clearing of its read marks and readings (routes/TrocaZR310.h).
// The jobs let window messages through between points; the page's buttons stay disabled
// meanwhile.
#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace koru {

class TPaginaZR310 : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaZR310(QWidget* parent = nullptr);

    void setBase(const QString& base) { m_base = base; }
    // The routes folder of the preferences, where the route dialog starts.
    void setPastaRotas(const QString& pasta);
    // Sets a connected ZR310's clock (the main window's HID link); called after an export.
    std::function<void()> enviaRelogio;
    // Folder and file dialogs (tests; empty: cancelled).
    std::function<QString(const QString& inicio)> dialogoPasta, dialogoRota;

    bool Ocupada() const { return m_ocupada; }
    void BtnExportaRota310Click();
    void BtnImportaRota310Click();
    void BtnApagaDadosClick();
    void habilita();
    void Traduz();

    QLineEdit *DirectoryEditColetor = nullptr, *FileNameEditRotaExporta310 = nullptr, *EditDirImportaZR310 = nullptr;
    QPushButton *BtnExportaRota310 = nullptr, *BtnImportaRota310 = nullptr, *BtnApagaDados = nullptr;
    QCheckBox* ChkBoxApagaAposImportar = nullptr;
    QLabel* StatusPaneExpRotaStatus = nullptr;
    QLabel* StatusPaneDir = nullptr;
    QProgressBar* Progresso = nullptr;

private:
    bool progresso(int feito, int total, const QString& item);
    void fim();
    QString m_base;
    bool m_ocupada = false;
    QLabel *m_labelColetor = nullptr;
    QGroupBox *m_grupoExporta = nullptr, *m_grupoImporta = nullptr;
    QPushButton *m_procuraColetor = nullptr, *m_procuraRota = nullptr, *m_procuraImporta = nullptr;
};

} // namespace koru
