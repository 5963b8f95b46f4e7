#pragma once
// "Cadastro de Máquinas": the record of the machine folder selected in the main window, its
// table, dated history, the analyst's diagnosis and measures, the collection period and the
// machine's photo, over the headless record (routes/CadastroMaquina.h). Created once and
// hidden; its close box only hides it. The record is saved to the file it was loaded from and
// then copied below the dashboard folder.
#include "frame/IRotas.h"
#include "routes/CadastroMaquina.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolButton;

namespace koru {

class TFrmCadMaquina : public QWidget, public ICadastroMaquina {
    Q_OBJECT
public:
    explicit TFrmCadMaquina(QWidget* parent = nullptr);

    void setBase(const QString& base) { m_base = base; }
    void setDashBoard(const QString& dashBoard) { m_dashBoard = dashBoard; }
    // Every frame redraws its history marks.
    std::function<void()> Atualiza_Todos;
    // The open dialog of "Abre Foto" (empty: cancelled); injected by tests.
    std::function<QString(const QString& pasta)> dialogoFoto;

    // Loads the record nome (empty: none). Unsaved changes of the record shown are offered for
    // saving first (Yes/No). Without a record the pages take no typing, and a line says why.
    void Abre_Cadastro(const QString& nome);
    const QString& NomeCadastro() const { return m_nome; }
    // Saves the record shown; false, said to the user, when it was not written.
    bool BtnSaveCadastroClick();
    bool Alterado() const;
    // The record as the window holds it.
    TCadastro Conteudo() const;
    // "Associa Foto": the picture shown saved as the machine photo.
    bool AssociaFoto();
    // A picture file loaded into the photo page ("Arquivo Inválido" when it is none).
    bool CarregaFotoArquivo(const QString& arquivo);
    const QImage& Foto() const { return m_foto; }
    void Traduz();

    // ICadastroMaquina
    std::vector<TEventoHistorico> Historico() const override;
    bool AdicionaHistorico(double data, const QString& titulo) override;
    void Mostra() override;

    // The widgets the tests drive.
    QTabWidget* Paginas = nullptr;
    QTableWidget* GridCadastro = nullptr;
    QTableWidget* GridHistorico = nullptr;
    QPlainTextEdit* MemoDiagnostico = nullptr;
    QPlainTextEdit* MemoProvidencia = nullptr;
    QSpinBox* SpinDiasColeta = nullptr;
    QLabel* LabelNomeMaquina = nullptr;
    QLabel* LabelSemCadastro = nullptr;  // why nothing can be typed while there is no record
    QLabel* FotoCadastroMaq = nullptr;
    QPushButton* BtnSaveCadastro = nullptr;
    QToolButton *BtnBoldCadastro = nullptr, *BtnAddColCadastro = nullptr, *BtnDelColCadastro = nullptr,
                *BtnAddRowCadastro = nullptr, *BtnDelRowCadastro = nullptr, *BtnPastCadastro = nullptr,
                *BtnDeleteCadastro = nullptr, *BtnCadastroAuto = nullptr, *BtnDelRowHistorico = nullptr,
                *BtnDeleteHistorico = nullptr;

signals:
    // The close box hid the window (the main window's "Cadastro" button comes up).
    void Fechou();

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QWidget* montaCadastro();
    QWidget* montaHistorico();
    QWidget* montaAnalista();
    QWidget* montaFoto();
    void limpa();
    void mostra(const TCadastro& c);
    void mostraHistorico(const std::vector<TEntradaHistorico>& h);
    std::vector<TEntradaHistorico> historicoDaGrade() const;
    void garanteLinhaVazia();
    void mostraFoto();
    void alterou();
    void ajustaColunas(QTableWidget* g);
    void editouHistorico(int linha, int coluna);
    void mostraDatas();
    void atualizaTodos();
    // The pages take typing only while the window holds a record.
    void aplicaVinculo();

    QString m_base, m_dashBoard, m_nome;
    bool m_ilegivel = false;  // the file shown did not read
    bool m_abrindo = false;
    bool m_diagMudou = false, m_provMudou = false;
    double m_dataDiag = 0, m_dataProv = 0;
    QLabel *m_labelDataDiag = nullptr, *m_labelDataProv = nullptr, *m_labelDias = nullptr;
    QLabel *m_labelDiag = nullptr, *m_labelProv = nullptr;
    QPushButton *m_abreFoto = nullptr, *m_associaFoto = nullptr;
    int m_gatilhosCadastro = 0, m_gatilhosHistorico = 0;  // the grids' edit triggers when typing is on
    QImage m_foto;
};

} // namespace koru
