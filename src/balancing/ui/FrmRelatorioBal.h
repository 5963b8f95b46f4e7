#pragma once
// The balance report window ("Relatório"): a template from the templates folder and a
// balancing result from the results folder make a report, shown in a zoomable preview and
// exported to PDF; the template's additional fields are typed here, kept in the result file's
// [Dados Adicionais] and shown after "Remontar Relatório". One instance, made at start-up and
// hidden when closed; a language switch translates it again, keeping the report it shows.
#include "balancing/IHostRelatorio.h"
#include "balancing/ModeloRelatorio.h"
#include "balancing/RelatorioBal.h"
#include "platform/PastaTrabalho.h"

#include <QWidget>

#include <functional>
#include <memory>

class QComboBox;
class QFileSystemWatcher;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPrintPreviewWidget;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QFormLayout;

namespace koru {

class TFrmRelatorioBal : public QWidget {
    Q_OBJECT
public:
    explicit TFrmRelatorioBal(std::unique_ptr<IHostRelatorio> host, QWidget* parent = nullptr);
    ~TFrmRelatorioBal() override;

    // Fills both lists from the folders (also when the window is shown).
    void FormShow();
    // At shutdown: the report and the preview are cleared.
    void FormClose();
    // After a language switch: every text of the window in the language chosen, the report,
    // the folders, the choices and the zoom kept.
    void Traduz();

    // A folder typed or browsed here.
    void DirectoryModeloRelatorioChange(const QString& pasta);
    void DirectoryDadosBalChange(const QString& pasta);
    // The results folder changed elsewhere (the preferences): the list follows it.
    void MostraPastaResultados(const QString& pasta);

    // A template or result chosen (as a click on its item does).
    void EscolheModelo(const QString& arquivo);
    void EscolheDados(const QString& arquivo);
    // Loads the chosen template and result into the preview (nothing without both).
    void CarregaModelo();

    void TlbtnReDoClick();             // "Remontar Relatório"
    void tlbtnGeraRelatorioClick();    // "Relatório": the PDF
    void tlbtnEditarRelatorioClick();  // "Editar Relatório"
    void cmbxZoomChange(int indice);
    void btnSalvarDadosClick();
    void btnAbrirDadosClick();

    // The save and open dialogs (ext "pdf" or "BalDados"; the chosen file, empty for Cancel) and
    // the opening of a written PDF (the desktop's application; one that fails is said with the
    // file's name); tests replace them.
    std::function<QString(bool salvar, const QString& pasta, const QString& ext)> RespondeDialogo;
    AbridorDocumento AbreArquivo = abridorDesktop();

    // What the window shows.
    bool TemRelatorio() const { return m_temRelatorio; }
    const QVector<TVariavelModelo>& Variaveis() const { return m_variaveis; }
    const TRelatorio& Relatorio() const { return m_relatorio; }
    QList<QLineEdit*> EditsDadosAdicionais() const { return m_edits; }
    QString ModeloEscolhido() const { return m_arqModelo; }
    QString DadosEscolhidos() const { return m_arqDados; }

    // ---- Controls -----------------------------------------------------------------------
    QGroupBox *grpArquivo = nullptr, *grpDadosAdicionais = nullptr, *grpPreview = nullptr;
    QLineEdit *DirectoryModeloRelatorio = nullptr, *DirectoryDadosBal = nullptr;
    QToolButton *btnPastaModelos = nullptr, *btnPastaDados = nullptr;
    QTreeWidget *lstvwRelatorio = nullptr, *lstvwDados = nullptr;
    QPushButton *btnSalvarDados = nullptr, *btnAbrirDados = nullptr;
    QToolButton *tlbtnGeraRelatorio = nullptr, *TlbtnReDo = nullptr, *tlbtnEditarRelatorio = nullptr;
    QComboBox* cmbxZoom = nullptr;
    QPrintPreviewWidget* frxPreview = nullptr;
    QLabel* lblSemRelatorio = nullptr;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void traduzListas();
    void preencheLista(QTreeWidget* lista, const QString& pasta, const QString& ext, const QString& escolhido);
    void vigia();
    void limpaEdits();
    void criaEdits(const QStringList& nomes);
    void mostraEstado();
    void desenha(QPrinter* printer);
    QString dialogo(bool salvar, const QString& ext);
    QStringList nomesCampos() const;
    QStringList textosCampos() const;

    std::unique_ptr<IHostRelatorio> m_host;
    std::unique_ptr<QPrinter> m_printer;
    QFileSystemWatcher* m_vigia = nullptr;
    QFormLayout* m_formCampos = nullptr;
    QList<QLineEdit*> m_edits;
    QString m_pastaModelos, m_pastaDados;
    QString m_arqModelo, m_arqDados;
    QString m_modeloAvisado;   // the template (path and time) whose warnings were shown
    TModeloRelatorio m_modelo;
    TRelatorio m_relatorio;
    QVector<TVariavelModelo> m_variaveis;
    bool m_temRelatorio = false;
    bool m_preenchendo = false;
};

} // namespace koru
