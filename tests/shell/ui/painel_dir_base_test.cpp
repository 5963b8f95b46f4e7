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
    // The names the tree shows below a folder, in its order, once it is selected and opened.
    QStringList filhos(const QString& pasta)
    {
        QTreeView* t = painel->TreeDirDados;
        painel->selecionaPasta(pasta);
        const QPersistentModelIndex i = t->currentIndex();
        t->expand(i);
        QApplication::processEvents();
        QStringList nomes;
        for (int r = 0; r < t->model()->rowCount(i); ++r)
            nomes << t->model()->index(r, 0, i).data().toString();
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

// One read of a folder: its sub-folders (a link to a folder, a folder named like a configuration)
// in the tree by name with numbers in order, its configurations in any case in the list, dot
// names and other files left out; a configuration or folder made later shows up.
TEST(PainelDirBase, FolderReadOnceForItsFoldersAndConfigurations)
{
    Arvore a;
    const QString l2 = a.base + S("/L2");
    for (const char* nome : {"/10 Motor", "/9 Motor", "/dir.CFG9", "/.oculta"})
        ASSERT_TRUE(QDir().mkpath(l2 + S(nome)));
    ASSERT_TRUE(QFile::link(a.base + S("/L1"), l2 + S("/Atalho")));
    for (const char* nome : {"/b.cfg9", "/A.CFG9", "/nota.txt", "/.x.CFG9", "/Sinal.HST9"})
        escreve(l2 + S(nome), "{}");

    EXPECT_EQ(a.filhos(l2), (QStringList{S("9 Motor"), S("10 Motor"), S("Atalho"), S("dir.CFG9")}));
    QListView* lista = a.painel->ShellListConfigMain;
    auto listadas = [&] {
        QStringList nomes;
        for (int r = 0; r < lista->model()->rowCount(lista->rootIndex()); ++r)
            nomes << lista->model()->index(r, 0, lista->rootIndex()).data().toString();
        return nomes;
    };
    EXPECT_EQ(listadas(), (QStringList{S("A.CFG9"), S("b.cfg9")}));

    // A configuration saved into the shown folder joins the list; the one selected stays so.
    lista->setCurrentIndex(lista->model()->index(1, 0, lista->rootIndex()));
    escreve(l2 + S("/Novo.CFG9"), "{}");
    EXPECT_TRUE(ate([&] { return listadas().size() == 3; }));
    EXPECT_EQ(listadas(), (QStringList{S("A.CFG9"), S("b.cfg9"), S("Novo.CFG9")}));
    EXPECT_EQ(a.painel->arquivoSelecionado(), l2 + S("/b.cfg9"));

    // A folder made elsewhere is found when it is selected, and one removed goes on refresh.
    ASSERT_TRUE(QDir().mkpath(l2 + S("/9 Motor/Novo")));
    a.painel->selecionaPasta(l2 + S("/9 Motor/Novo"));
    EXPECT_EQ(a.painel->pastaSelecionada(), l2 + S("/9 Motor/Novo/"));
    ASSERT_TRUE(QDir(l2 + S("/10 Motor")).removeRecursively());
    a.painel->MenuAtualizarArquivosClick();
    EXPECT_EQ(a.filhos(l2), (QStringList{S("9 Motor"), S("Atalho"), S("dir.CFG9")}));
}

// The selected folder's first configuration, saved by whatever means, gives the selection its
// machine record; its last one gone takes the record away. Nothing is told again while the
// folder keeps some.
TEST(PainelDirBase, SelectionToldAgainWhenTheFolderGainsOrLosesItsConfigurations)
{
    Arvore a;
    const QString l2 = a.base + S("/L2");
    a.painel->selecionaPasta(l2);
    QSignalSpy escolhida(a.painel.get(), &PainelDirBase::pastaEscolhida);
    const auto cadastro = [&] { return escolhida.last()[0].value<SelecaoPasta>().NomeCadastro; };

    escreve(l2 + S("/A.CFG9"), "{}");
    ASSERT_TRUE(ate([&] { return escolhida.count() == 1; }));
    EXPECT_EQ(cadastro(), l2 + S("/L2.CDT1"));
    escreve(l2 + S("/B.CFG9"), "{}");
    a.painel->ReleiaPasta();
    EXPECT_EQ(escolhida.count(), 1);

    ASSERT_TRUE(QFile::remove(l2 + S("/A.CFG9")) && QFile::remove(l2 + S("/B.CFG9")));
    a.painel->ReleiaPasta();
    ASSERT_EQ(escolhida.count(), 2);
    EXPECT_TRUE(cadastro().isEmpty());
}
