// The "Diretório Base" drop-down's folder tree on a real base folder: the base as top node,
// hidden channel folders left out under "Esconder Sub-Pastas", the menus that follow the
// selection and a running copy, the configuration list, and a name typed in the tree.
#include "shell/ui/PainelDirBase.h"

#include "platform/PastaOculta.h"
#include "support/Aguarda.h"
#include "support/ArquivosTeste.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QSortFilterProxyModel>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

void escreve(const QString& path, const QByteArray& data) { ASSERT_TRUE(escreveArquivo(path, data)); }

struct Arvore {
    QTemporaryDir tmp;
    QString base;
    ScriptedMessages msgs;
    TarefasPastas tarefas{false};
    std::unique_ptr<PainelDirBase> painel;
    Arvore()
    {
        base = tmp.filePath(S("Dados"));
        escreve(base + S("/L1/Motor/M.CFG9"), "{\"NomeConfig\": \"L1\\\\Motor\\\\M.CFG9\", \"Canais\": []}");
        escreve(base + S("/L1/Motor/X/V 1kHz 8k/V 1kHz 8k.HST9"), "{}");
        QDir().mkpath(base + S("/L2"));
        definePastaOculta(base + S("/L1/Motor/X"), true);
        tarefas.setDiretorioBase(base);
        painel = std::make_unique<PainelDirBase>(tarefas);
        painel->setDiretorioBase(base);
        painel->show();
    }
    // The names the tree shows below a folder, once the file system model has read it.
    QStringList filhos(const QString& pasta)
    {
        QTreeView* t = painel->TreeDirDados;
        painel->selecionaPasta(pasta);
        const QPersistentModelIndex i = t->currentIndex();  // rows arrive while it waits
        t->expand(i);
        // The file system model reads the folder on its own thread; the filter decides after.
        auto* filtro = static_cast<QSortFilterProxyModel*>(t->model());
        auto* fs = static_cast<QFileSystemModel*>(filtro->sourceModel());
        const int n = QDir(pasta).entryList(QDir::AllDirs | QDir::NoDotAndDotDot).size();
        EXPECT_TRUE(ate([&] { return fs->rowCount(fs->index(pasta)) == n; }));
        QApplication::processEvents();
        QStringList nomes;
        for (int r = 0; r < t->model()->rowCount(i); ++r)
            nomes << t->model()->index(r, 0, i).data().toString();
        nomes.sort();
        return nomes;
    }
};

} // namespace

TEST(PainelDirBase, TreeOfTheBaseFolderWithHiddenChannelFolders)
{
    Arvore a;
    EXPECT_EQ(a.painel->pastaSelecionada(), a.base + S("/"));
    EXPECT_EQ(a.filhos(a.base), (QStringList{S("L1"), S("L2")}));
    EXPECT_EQ(a.filhos(a.base + S("/L1/Motor")), QStringList());
    a.painel->setEscondePastas(false);
    EXPECT_EQ(a.filhos(a.base + S("/L1/Motor")), QStringList{S("X")});
}

TEST(PainelDirBase, MenusFollowTheSelectionAndTheCopy)
{
    Arvore a;
    QSignalSpy escolhida(a.painel.get(), &PainelDirBase::pastaEscolhida);
    a.painel->selecionaPasta(a.base);
    EXPECT_FALSE(a.painel->MenuApagarPasta->isEnabled() || a.painel->MenuRenomearArquivos->isEnabled()
                 || a.painel->MenuCopiaPasta->isEnabled());
    EXPECT_TRUE(a.painel->MenuNovaPastaArquivos->isEnabled());

    a.painel->selecionaPasta(a.base + S("/L1/Motor"));
    EXPECT_TRUE(a.painel->MenuApagarPasta->isEnabled() && a.painel->MenuRenomearArquivos->isEnabled()
                && a.painel->MenuCopiaPasta->isEnabled());
    ASSERT_GE(escolhida.count(), 2);
    const SelecaoPasta s = escolhida.last()[0].value<SelecaoPasta>();
    EXPECT_EQ(s.texto, S("L1/Motor"));
    EXPECT_EQ(s.NomeCadastro, a.base + S("/L1/Motor/Motor.CDT1"));

    // The configuration list: "Abre Config." only with a configuration selected.
    EXPECT_FALSE(a.painel->BtnAbreConfig->isEnabled());
    QListView* lista = a.painel->ShellListConfigMain;
    ASSERT_TRUE(ate([&] { return lista->model()->rowCount(lista->rootIndex()) == 1; }));
    lista->setCurrentIndex(lista->model()->index(0, 0, lista->rootIndex()));
    EXPECT_TRUE(a.painel->BtnAbreConfig->isEnabled());
    QSignalSpy abre(a.painel.get(), &PainelDirBase::abreConfig);
    a.painel->BtnAbreConfig->click();
    ASSERT_EQ(abre.count(), 1);
    EXPECT_EQ(abre[0][0].toString(), a.base + S("/L1/Motor/M.CFG9"));

    // While a copy runs its menu entry stays disabled, whatever is selected.
    a.painel->MenuCopiaPasta->trigger();
    EXPECT_TRUE(a.tarefas.copiando());
    EXPECT_FALSE(a.painel->MenuCopiaPasta->isEnabled());
    a.painel->selecionaPasta(a.base + S("/L2"));
    EXPECT_FALSE(a.painel->MenuCopiaPasta->isEnabled());
    a.tarefas.aguardaTarefas();
    QApplication::processEvents();
    EXPECT_TRUE(a.painel->MenuCopiaPasta->isEnabled());
    EXPECT_TRUE(QFileInfo::exists(a.base + S("/L1/Motor (Cópia)/M.CFG9")));
}

TEST(PainelDirBase, NameTypedInTheTreeRenamesTheFolder)
{
    Arvore a;
    a.painel->selecionaPasta(a.base + S("/L1/Motor"));
    QAbstractItemModel* m = a.painel->TreeDirDados->model();
    const QModelIndex motor = a.painel->TreeDirDados->currentIndex();
    EXPECT_TRUE(m->flags(motor) & Qt::ItemIsEditable);
    EXPECT_FALSE(m->setData(motor, S("../Fora")));  // refused with a warning
    EXPECT_EQ(a.msgs.texts(ScriptedMessages::Kind::Warning).size(), 1);
    ASSERT_TRUE(m->setData(motor, S("Bomba")));
    EXPECT_TRUE(QFileInfo(a.base + S("/L1/Bomba/M.CFG9")).isFile());
    EXPECT_TRUE(a.tarefas.renomeiaPendente());
    EXPECT_TRUE(ate([&] { return a.painel->pastaSelecionada() == a.base + S("/L1/Bomba/"); }));
    // The base folder itself takes no name.
    a.painel->selecionaPasta(a.base);
    EXPECT_FALSE(m->flags(a.painel->TreeDirDados->currentIndex()) & Qt::ItemIsEditable);
}
