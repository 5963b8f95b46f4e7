#pragma once
// "Editor de Rotas": builds route documents. The data folders are browsed in a folder tree and
// a list of their configurations; configurations dragged into the route tree, or every one below
// a folder ("Incluir Todo Diretório", searched a folder a step from the event loop and stopped
// by "Cancela"), become its points; machines are moved up and down; each point can get a photo;
// "Salvar" writes the tree as a new run (every point unread), "Editar" loads a route to change
// it. Created once and hidden; a close only hides it.
#include "routes/VarreduraConfigs.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QAction;
class QFileSystemModel;
class QLabel;
class QListView;
class QMimeData;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QToolButton;
class QTreeView;
class QPushButton;

namespace koru {

class FiltroPastasOcultas;
class ModeloImagensRota;

// What the editor reads of the main window, asked each time it is needed.
class IHostEditorRotas {
public:
    virtual ~IHostEditorRotas() = default;
    virtual QString DiretorioBase() const = 0;
    // The default folder of routes.
    virtual QString DiretorioRotas() const = 0;
    // "Esconder Sub-Pastas": the folders their parent's ".hidden" names stay out of the browser.
    virtual bool EscondePastas() const = 0;
};

class TfrmEditorRotas : public QWidget {
    Q_OBJECT
public:
    explicit TfrmEditorRotas(QWidget* parent = nullptr);
    ~TfrmEditorRotas() override;

    void setHost(IHostEditorRotas* host);
    // The browser follows the main window's base folder and hidden-folder option.
    void AtualizaBase();

    // Injected for tests: the file dialogs (empty: cancelled).
    std::function<QString(const QString& pasta, const QString& nome)> dialogoSalvarRota;
    std::function<QString(const QString& pasta)> dialogoAbrirRota, dialogoFoto;

    QStandardItemModel& Arvore() { return *m_arvore; }
    // The route document last loaded or saved here.
    const QString& NomeRota() const { return m_nomeRota; }
    const QImage& Foto() const { return m_foto; }
    bool Varrendo() const;
    // The panes: configuration, file count, route name, folder being searched.
    QString TextoPainel(int i) const;

    // ---- The handlers, also for tests ---------------------------------------------------------
    // Configurations dropped on the route tree (file addresses; other files and folders add
    // nothing). Returns the number of points added.
    int SoltaNaArvore(const QMimeData* dados);
    // "Incluir Todo Diretório" on a folder; the search goes on from the event loop.
    void IncluiPasta(const QString& pasta);
    void CancelaVarredura();
    // One folder of the search (the event loop runs them one by one).
    void PassoVarredura();
    void ButtonNovaRotaClick();
    bool ButtonSalvarRotaClick();
    bool ButtonEditarRotaClick();
    // Loads a route document into the tree; false, said to the user, when it cannot be read.
    bool CarregaRota(const QString& nome);
    // Saves the tree as a route document; false, said to the user, when it cannot be written.
    bool SalvaRota(const QString& nome);
    void MoveFocado(bool cima);
    void BtnBuscaFotoClick();
    // A picture for the photo panel; false, said to the user, when the file is no picture.
    bool CarregaFotoPainel(const QString& arquivo);
    bool SoltaFoto(const QMimeData* dados);
    bool ButtonAssociarRotaClick();
    bool ButtonRemoveRotaClick();
    void ExcluirConfigClick();
    void LimparClick();
    // The focused tree item (the current one).
    QStandardItem* Focado() const;
    void Foca(QStandardItem* item);

    void Traduz();

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void montaNavegador(QWidget* pai);
    void montaFoto(QWidget* pai);
    void focoMudou();
    // Adds the configurations not in the tree yet; returns how many.
    int adicionaPontos(const QStringList& configs);
    void fimVarredura();
    void mostraPasta(const QString& pasta);
    void mostraNomeRota();
    void limpaTudo();
    void mostraFoto(const QImage& foto);
    void removeComPaisVazios(QStandardItem* item);

    IHostEditorRotas* m_host = nullptr;
    QString m_base;
    QStandardItemModel* m_arvore;
    ModeloImagensRota* m_imagens;
    QStringList DirListaMaquinasEditor;
    QString m_nomeRota;
    QString ShellListRotaPath;
    QImage m_foto;
    TVarreduraConfigs m_varredura;
    int m_contaArquivos = 0;
    QTimer* m_passo;

    QFileSystemModel* m_pastas;
    QFileSystemModel* m_arquivos;
    FiltroPastasOcultas* m_filtroPastas;

public:
    QTreeView* TreeViewEditRota;
    QTreeView* ShellTreeRota;
    QListView* ShellListRota;
    QTreeView* ShellListRotaDetalhes;
    QLabel* ImageEditRota;
    QLabel *StatusPaneNomeConfig, *StatusPaneNumArq, *StatusPaneNomeRota, *StatusPaneDiretorio;
    QAction *ButtonNovaRota, *ButtonSalvarRota, *ButtonEditarRota, *ToolButtonScanDir, *BtnCanceLaTodoDiretorio;
    QAction *tlbtnUp, *tlbtnDown, *spdbtnNivelAcima;
    QAction *ExpandirTodos, *ComprimirTodos, *ExpandirNo, *ComprimirNo, *Limpar, *ExcluirConfig;
    QPushButton *BtnBuscaFoto, *BtnCapturaDaCamera, *ButtonAssociarRota, *ButtonRemoveRota;
};

} // namespace koru
