#pragma once
// The content of the "Diretório Base" drop-down: the folder tree of the base folder (the base
// itself as its top node) above the configurations of the selected folder, with the tree's menu
// (new, delete, refresh, rename, copy a folder) and the footer button "Abre Config.". Folders
// listed in their parent's ".hidden" stay out of the tree under "Esconder Sub-Pastas". A thin
// window over TarefasPastas.
#include "shell/PastasDados.h"

#include <QWidget>

class QAction;
class QFileSystemModel;
class QListView;
class QMenu;
class QPushButton;
class QTreeView;

namespace koru {

class FiltroPastasOcultas;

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

    TarefasPastas& m_tarefas;
    QFileSystemModel* m_pastas = nullptr;
    QFileSystemModel* m_arquivos = nullptr;
    FiltroPastasOcultas* m_filtro = nullptr;
    QString m_base;
};

} // namespace koru
