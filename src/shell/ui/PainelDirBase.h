#pragma once
// The content of the "Diretório Base" drop-down: the folder tree of the base folder (the base
// itself as its top node) above the configurations of the selected folder (each folder read in
// one pass over its directory, so that a folder of many files opens at once), with the tree's menu
// (new, delete, refresh, rename, copy a folder; the checklists' export, which the main window
// binds) and the footer button "Abre Config.". Folders listed in their parent's ".hidden" stay
// out of the tree under "Esconder Sub-Pastas". A thin window over TarefasPastas.
#include "shell/PastasDados.h"

#include <QWidget>

class QAction;
class QFileSystemWatcher;
class QListView;
class QMenu;
class QPushButton;
class QStringListModel;
class QTimer;
class QTreeView;

namespace koru {

class ArvorePastas;

class PainelDirBase : public QWidget {
    Q_OBJECT
public:
    explicit PainelDirBase(TarefasPastas& tarefas, QWidget* parent = nullptr);

    // The tree's base folder, selected.
    void setDiretorioBase(const QString& base);
    void setEscondePastas(bool esconde);
    void traduz();

    // The selected folder with a trailing separator (the base folder when none is).
    QString pastaSelecionada() const;
    void selecionaPasta(const QString& pasta);
    // The configuration selected in the list (empty when none).
    QString arquivoSelecionado() const;
    // "Abre Config." and the double click open nothing while off (a pass runs).
    void HabilitaAbreConfig(bool h);
    // Reads the selected folder again (a configuration was saved into it): its list, and its
    // selection told again when the folder gained its first configuration or lost its last
    // (its machine record then begins or ends). The folder's watcher does the same by itself,
    // a moment after a change.
    void ReleiaPasta();

    QTreeView* TreeDirDados = nullptr;
    QListView* ShellListConfigMain = nullptr;
    QPushButton* BtnAbreConfig = nullptr;
    QMenu* PopupMenuArquivos = nullptr;
    QAction* MenuNovaPastaArquivos = nullptr;
    QAction* MenuApagarPasta = nullptr;
    QAction* MenuAtualizarArquivos = nullptr;
    QAction* MenuRenomearArquivos = nullptr;
    QAction* MenuCopiaPasta = nullptr;
    QAction* MenuExportaInspec = nullptr;

    // The handlers, also for tests.
    void TreeDirDadosChange();
    void MenuNovaPastaArquivosClick();
    void MenuApagarPastaClick();
    void MenuAtualizarArquivosClick();
    void MenuRenomearArquivosClick();
    void MenuCopiaPastaClick();
    // The name editor of the tree gave the selected folder a new name.
    bool TreeDirDadosEdited(const QString& novoNome);

signals:
    // A folder was selected: its text for the drop-down, its machine record and checklist.
    void pastaEscolhida(const koru::SelecaoPasta& selecao);
    // "Abre Config." or a double click on a configuration.
    void abreConfig(const QString& arquivo);

private:
    void habilitaMenus();
    void atualizaArquivo();
    void lePastaSelecionada();
    void mostraArquivos(const QString& pasta, const QStringList& nomes);
    void escolhe(const QString& pasta);

    TarefasPastas& m_tarefas;
    ArvorePastas* m_pastas = nullptr;
    QStringListModel* m_arquivos = nullptr;
    QString m_pastaLista;  // the folder whose configurations the list shows, with a separator
    QFileSystemWatcher* m_vigia = nullptr;
    QTimer* m_releitura = nullptr;
    QString m_base;
    bool m_abreConfig = true;
    bool m_comConfig = false;  // the selection last told held configurations
};

} // namespace koru
