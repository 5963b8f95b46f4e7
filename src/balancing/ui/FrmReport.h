#pragma once
// The report designer ("Relatório"): the template's page with its texts, pictures, lines and
// rectangles, the list of the template's variables (a double click puts "[Name]" on the page),
// a panel with the selected object's properties, an undo stack, and a preview of the page.
// One instance, made at start-up and hidden; the wizard builds new templates in it and the
// balance report opens the chosen template in it. A language switch translates it again.
#include "balancing/WizardRelatorio.h"
#include "balancing/ui/CenaRelatorio.h"

#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPrintPreviewWidget;
class QPrinter;
class QTabWidget;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class QUndoStack;

namespace koru {

class TBotaoCor;

// Everything the designer edits; one undo step restores one of these.
struct TEstadoDesenho {
    TPaginaModelo pagina;
    QVector<TVariavelModelo> variaveis;
    QList<TObjetoDesenho> objetos;
    bool operator==(const TEstadoDesenho&) const = default;
};

class TfrmReport : public QWidget {
    Q_OBJECT
public:
    explicit TfrmReport(QWidget* parent = nullptr);
    ~TfrmReport() override;

    // ---- Documents ------------------------------------------------------------------------
    // Builds a new template from the wizard's answers (the additional fields, the balancing
    // values, the logo and the part drawing) and shows it; false with a message when it could
    // not be built or the user kept the changed template on the page (nothing changes then).
    bool CreateFields(const TOpcoesRelatorio& opcoes, QString* erro = nullptr);
    // Opens a template file (the user is asked first about unsaved changes); false when the
    // user kept the page or the file could not be read (with the message shown).
    bool AbreModelo(const QString& arq);
    // Saves into the file (the current one when empty); false with the message shown.
    bool SalvaModelo(const QString& arq = {});
    QString Arquivo() const { return m_arquivo; }
    // The folder where "Open..." and "Save as..." start (the templates folder, asked each time).
    std::function<QString()> PastaModelos;

    TEstadoDesenho estado() const;
    // The template as it stands on the page.
    TModeloRelatorio modelo() const;
    // Shows a template (a new document for the undo stack).
    void mostraModelo(const TModeloRelatorio& m, const QString& arquivo);
    void aplicaEstado(const TEstadoDesenho& e);  // no undo step
    // A change of the document as one undo step (nothing when it changes nothing).
    void altera(const TEstadoDesenho& antes, const QString& texto);

    // ---- Menu -----------------------------------------------------------------------------
    void NovoRelatorio();
    void AbrirClick();
    void SalvarComoClick();
    void PageSettingsClick();
    void PreviewClick();
    void ExitMIClick();
    void Recortar();
    void Copiar();
    void Colar();
    void Apagar();
    void SelecionarTudo();
    void Agrupar();
    void Desagrupar();
    void EditarClick();
    void Localizar();
    void LocalizarProximo();
    void Substituir();
    void TrazerParaFrente();
    void EnviarParaTras();
    void InsereTexto(const QString& texto = {});
    void InsereFigura();
    void InsereLinha();
    void InsereRetangulo();
    void InsereVariavel(const QString& nome);

    void PageControl1Change();
    // At shutdown.
    void FormClose();
    // After a language switch: the window's texts in the language chosen, the document and its
    // selection kept.
    void Traduz();

    // The file dialogs (the chosen file, empty for Cancel) and the page-settings dialog (false
    // for Cancel); tests answer them.
    std::function<QString(bool salvar, const QString& pasta, const QString& filtro)> RespondeDialogo;
    std::function<bool(TPaginaModelo* pagina)> RespondePagina;

    TCenaRelatorio* Cena = nullptr;
    QGraphicsView* Vista = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget *TabDesigner = nullptr, *TabPreview = nullptr;
    QPrintPreviewWidget* Preview = nullptr;
    QTreeWidget* ListaVariaveis = nullptr;
    QUndoStack* Desfazer = nullptr;
    QMenuBar* Menu = nullptr;
    QToolBar* Ferramentas = nullptr;
    QAction *actNovo = nullptr, *actAbrir = nullptr, *actSalvar = nullptr, *actSalvarComo = nullptr,
            *actPreview = nullptr, *actPagina = nullptr, *actSair = nullptr;
    QAction *actDesfazer = nullptr, *actRefazer = nullptr, *actRecortar = nullptr, *actCopiar = nullptr,
            *actColar = nullptr, *actApagar = nullptr, *actSelecionarTudo = nullptr, *actAgrupar = nullptr,
            *actDesagrupar = nullptr, *actEditar = nullptr, *actLocalizar = nullptr, *actSubstituir = nullptr,
            *actLocalizarProximo = nullptr, *actFrente = nullptr, *actTras = nullptr;
    QAction *actTexto = nullptr, *actFigura = nullptr, *actLinha = nullptr, *actRetangulo = nullptr;

    // Property panel.
    QLineEdit* edtNome = nullptr;
    QDoubleSpinBox *spnEsquerda = nullptr, *spnTopo = nullptr, *spnLargura = nullptr, *spnAltura = nullptr,
                   *spnTamanho = nullptr, *spnEspessura = nullptr;
    QPlainTextEdit* edtTexto = nullptr;
    QFontComboBox* cmbFonte = nullptr;
    QCheckBox *chkNegrito = nullptr, *chkItalico = nullptr, *chkMoldura = nullptr;
    QComboBox* cmbAlinhamento = nullptr;
    TBotaoCor* btnCor = nullptr;
    QWidget* Propriedades = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    void montaMenu();
    void traduzAbas();
    QWidget* montaPropriedades();
    void mostraVariaveis();
    void mostraPropriedades();
    void aplicaPropriedades();
    void atualizaTitulo();
    void ajustaZoom();
    void confirmaEdicao();
    void reordena(bool frente);
    void adiciona(const TItemModelo& item);
    // Asks about unsaved changes: false for Cancel (or a failed save); with descartaSeNao, "Não"
    // discards them.
    bool perguntaSalvar(bool descartaSeNao = false);
    void descartaAlteracoes();
    QPointF lugarNovo() const;
    void desenhaPreview(QPrinter* impressora);
    QString dialogo(bool salvar);
    QString pastaModelos() const;

    QString m_arquivo;
    TPaginaModelo m_pagina;
    QVector<TVariavelModelo> m_variaveis;
    TModeloRelatorio m_aberto;   // the template file read (it refuses to be saved over a file it could not read)
    QString m_busca;
    int m_ultimoAchado = -1;
    bool m_mostrando = false;
};

} // namespace koru
