/*
 * Exercises the route editor: configurations are dropped on its tree or found by a folder search,
 * grouped under their machines, reordered, and saved as a route document that is read back. The
 * fixture is also the editor's host, answering where the base and route folders are. Most checks
 * compare the tree, written as paths of captions, with the points of the saved document, where the
 * extension is gone and each machine has its number. Questions and warnings go through scripted
 * messages, so an answer must be queued before the action that asks. The folder search runs in
 * steps from the event loop, so tests have to process events or call the steps themselves.
 */
#include "routes/ui/FrmEditorRotas.h"

#include "platform/JsonDoc.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "routes/ArvoreRota.h"
#include "routes/DocumentoRota.h"
#include "routes/ui/FotoPonto.h"
#include "support/ArquivosTeste.h"
#include "support/Catalogo.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

namespace koru {
namespace {

// Acts as fixture and host at once, so the editor calls back into this object. Member order
// matters: the base path is built from the temporary folder, and the window is last so that it is
// destroyed first.
struct Editor : IHostEditorRotas {
    QTemporaryDir dir;
    // The base is a subfolder of the temporary folder, not the folder itself, so a test can place
    // a neighbour beside it and check that it is not shown.
    QString base = dir.filePath(QStringLiteral("Dados"));
    ScriptedMessages msg;
    TfrmEditorRotas w;

    Editor()
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        setLanguage(QStringLiteral("pt"));
        QDir().mkpath(base + QStringLiteral("/Rotas"));
        w.setHost(this);
    }
    // The host's folders end in a slash while the base member does not, so paths in the tests add
    // their own separator.
    QString DiretorioBase() const override { return base + QLatin1Char('/'); }
    QString DiretorioRotas() const override { return base + QStringLiteral("/Rotas/"); }
    bool EscondePastas() const override { return true; }

    QString arquivo(const QString& rel, const QByteArray& conteudo = "{}") const
    {
        const QString p = base + QLatin1Char('/') + rel;
        EXPECT_TRUE(teste::escreveArquivo(p, conteudo));
        return p;
    }
    // Imitates a drop from a file manager, which carries local file addresses. The result is the
    // number of points added, not of files dropped.
    int solta(const QStringList& caminhos)
    {
        QMimeData d;
        QList<QUrl> urls;
        for (const QString& c : caminhos)
            urls << QUrl::fromLocalFile(c);
        d.setUrls(urls);
        return w.SoltaNaArvore(&d);
    }
    // Each point of the tree as its path of captions.
    QStringList arvore() const
    {
        QStringList l;
        // The const_cast is there because the tree is reached through a non-const accessor. The
        // tree is only read here.
        for (QStandardItem* it : ItensEmOrdem(const_cast<TfrmEditorRotas&>(w).Arvore())) {
            if (!EhPonto(it))
                continue;
            QStringList c;
            // Walks from the point up to the top and puts each caption in front, so the text
            // starts at the root, as in Planta>A>a1.CFG9.
            for (QStandardItem* p = it; p; p = p->parent())
                c.prepend(p->text());
            l << c.join(QLatin1Char('>'));
        }
        return l;
    }
    QStandardItem* ponto(const QString& legenda)
    {
        // Returns the first item in tree order with this caption, whether a point or a machine
        // such as B, and null when there is none. Captions used in a test must therefore be
        // unique.
        for (QStandardItem* it : ItensEmOrdem(w.Arvore()))
            if (it->text() == legenda)
                return it;
        return nullptr;
    }
    std::vector<TPontoRota> salva(const QString& nome = QStringLiteral("Rotas/R.ROTA8"))
    {
        std::vector<TPontoRota> p;
        // Saves and then reads the file again, so the points returned are those of the document
        // and not the editor's own state.
        EXPECT_TRUE(w.SalvaRota(base + QLatin1Char('/') + nome));
        EXPECT_TRUE(LeRota(base + QLatin1Char('/') + nome, &p));
        return p;
    }
};

QStringList arquivos(const std::vector<TPontoRota>& p)
{
    QStringList l;
    // Joins path and machine number, for example Planta\A\a1/1, so that a single comparison covers
    // order, path and numbering.
    for (const TPontoRota& x : p)
        l << x.Arquivo + QLatin1Char('/') + QString::number(x.Index);
    return l;
}

TEST(FrmEditorRotas, TextsHaveTranslations)
{
    Editor e;
    QList<QObject*> objetos{&e.w};
    for (QObject* o : e.w.findChildren<QObject*>())
        objetos << o;
    const QStringList fontes = teste::fontesDeTexto(objetos);
    // A floor on the texts found, since an empty list would count as fully translated.
    EXPECT_GT(fontes.size(), 20);
    for (const char* l : {"en", "es"})
        EXPECT_EQ(teste::semTraducao(fontes, l), QStringList()) << l;
}

TEST(FrmEditorRotas, FolderTreeHoldsTheBaseFolderWithoutHiddenFolders)
{
    Editor e;
    QDir().mkpath(e.dir.filePath(QStringLiteral("Vizinha")));
    QDir().mkpath(e.base + QStringLiteral("/Planta"));
    QDir().mkpath(e.base + QStringLiteral("/Canal1"));
    // The file lists folder names to leave out of the tree, here Canal1, which exists on disk. It
    // takes effect because the host answers that folders are to be hidden.
    ASSERT_TRUE(teste::escreveArquivo(e.base + QStringLiteral("/.hidden"), "Canal1\n"));
    const QAbstractItemModel* m = e.w.ShellTreeRota->model();
    QStringList filhos;
    QElapsedTimer t;
    t.start();
    // The folders arrive while events are processed, so the list is rebuilt on each pass until two
    // names are there or five seconds have gone. A timeout is not an error here and shows in the
    // comparison below.
    while (t.elapsed() < 5000) {
        QCoreApplication::processEvents();
        filhos.clear();
        // Indexes of the proxy last only until the next event.
        const QModelIndex base = m->index(0, 0, e.w.ShellTreeRota->rootIndex());
        // The model loads a folder's contents on demand. The const_cast is needed because
        // fetchMore is not const and the pointer is.
        if (m->canFetchMore(base))
            const_cast<QAbstractItemModel*>(m)->fetchMore(base);
        for (int r = 0; r < m->rowCount(base); ++r)
            filhos << m->index(r, 0, base).data().toString();
        if (filhos.size() >= 2)
            break;
    }
    const QModelIndex raiz = e.w.ShellTreeRota->rootIndex();
    // One row at the top means the tree starts at the base folder itself, so the neighbour created
    // beside it does not appear.
    ASSERT_EQ(m->rowCount(raiz), 1);
    EXPECT_EQ(m->index(0, 0, raiz).data().toString(), QStringLiteral("Dados"));
    // The order in which folders arrive is not what is tested, so the names are sorted before
    // comparing.
    filhos.sort();
    EXPECT_EQ(filhos, (QStringList{"Planta", "Rotas"}));
}

TEST(FrmEditorRotas, DroppedConfigurationsBecomePointsOfTheirMachines)
{
    Editor e;
    const QString a1 = e.arquivo(QStringLiteral("Planta/A/a1.CFG9"));
    const QString a2 = e.arquivo(QStringLiteral("Planta/A/a2.CFG9"));
    const QString b1 = e.arquivo(QStringLiteral("Planta/B/b1.CFG9"));
    const QString x = e.arquivo(QStringLiteral("Planta/A/x.cfg9"));
    const QString txt = e.arquivo(QStringLiteral("Planta/A/notas.txt"));
    QTemporaryDir fora;
    const QString alheia = fora.filePath(QStringLiteral("M.CFG9"));
    ASSERT_TRUE(teste::escreveArquivo(alheia, "{}"));

    // Other files, folders and a configuration outside the base folder add nothing; the last
    // is said by name.
    EXPECT_EQ(e.solta({a1, a2, txt, e.base + QStringLiteral("/Planta/B"), alheia}), 2);
    EXPECT_EQ(e.msg.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(e.msg.last().contains(QDir::toNativeSeparators(alheia)));
    // A configuration dropped again stays one point.
    EXPECT_EQ(e.solta({b1, a1}), 1);
    // The extension is matched without regard to case, and the caption keeps it as it is on disk.
    EXPECT_EQ(e.solta({x}), 1);
    EXPECT_EQ(e.arvore(), (QStringList{"Planta>A>a1.CFG9", "Planta>A>a2.CFG9", "Planta>A>x.cfg9", "Planta>B>b1.CFG9"}));

    // Saved as a new run: relative paths without the extension, machines numbered in tree order.
    const std::vector<TPontoRota> p = e.salva();
    // The number belongs to the machine and not to the point: the three points of A share 1, and
    // B's point has 2.
    EXPECT_EQ(arquivos(p), (QStringList{"Planta\\A\\a1/1", "Planta\\A\\a2/1", "Planta\\A\\x/1", "Planta\\B\\b1/2"}));
    for (const TPontoRota& ponto : p) {
        EXPECT_FALSE(ponto.Lido);
        EXPECT_EQ(ponto.Alarme, 0);
        EXPECT_EQ(ponto.Valor, QString());
    }
    EXPECT_EQ(e.w.NomeRota(), e.base + QStringLiteral("/Rotas/R.ROTA8"));
    EXPECT_EQ(e.w.TextoPainel(2), QStringLiteral("Rotas\\R.ROTA8"));
    // The lower-case point opens from the route.
    EXPECT_EQ(CaminhoConfigPonto(e.DiretorioBase(), p[2].Arquivo), x);

    // Machine B above A: its point first and numbered 1.
    e.w.Foca(e.ponto(QStringLiteral("B")));
    EXPECT_TRUE(e.w.tlbtnUp->isEnabled());
    EXPECT_FALSE(e.w.tlbtnDown->isEnabled());
    e.w.tlbtnUp->trigger();
    // The numbers are given out afresh at each save. With B first, its point gets 1 and the points
    // of A change from 1 to 2.
    EXPECT_EQ(arquivos(e.salva()), (QStringList{"Planta\\B\\b1/1", "Planta\\A\\a1/2", "Planta\\A\\a2/2", "Planta\\A\\x/2"}));
}

TEST(FrmEditorRotas, SavingAsksBeforeReplacingAndSaysAFailure)
{
    Editor e;
    e.solta({e.arquivo(QStringLiteral("M/p.CFG9"))});
    QStringList pedidos;
    QString resposta = e.base + QStringLiteral("/Rotas/Nova");
    // The answer is captured by reference, so assigning a new path to it changes what the next
    // save dialog returns without replacing the hook.
    e.w.dialogoSalvarRota = [&](const QString& pasta, const QString& nome) {
        pedidos << pasta << nome;
        return resposta;
    };
    // The default folder of routes; the extension added.
    ASSERT_TRUE(e.w.ButtonSalvarRotaClick());
    // The proposed name is empty because this route has not been saved under any name yet.
    EXPECT_EQ(pedidos, (QStringList{e.DiretorioRotas(), QString()}));
    const QString nova = e.base + QStringLiteral("/Rotas/Nova.ROTA8");
    EXPECT_EQ(e.w.NomeRota(), nova);

    // Another existing document is replaced only on Yes; the route's own name is proposed.
    const QString outra = e.arquivo(QStringLiteral("Rotas/Outra.ROTA8"), "[]");
    resposta = outra;
    e.msg.answer(Resposta::Nao);
    EXPECT_FALSE(e.w.ButtonSalvarRotaClick());
    EXPECT_EQ(pedidos.last(), QStringLiteral("Nova.ROTA8"));
    EXPECT_EQ(teste::leArquivo(outra), QByteArray("[]"));
    // After a refused replacement the editor must still belong to its earlier document. Otherwise
    // the next save would go to the file the user chose not to touch.
    EXPECT_EQ(e.w.NomeRota(), nova);

    // A document that cannot be written is said, and the editor keeps its route's name.
    e.msg.clear();
    // The folders in this path do not exist, so the write itself fails.
    resposta = e.base + QStringLiteral("/Nenhuma/pasta/R.ROTA8");
    EXPECT_FALSE(e.w.ButtonSalvarRotaClick());
    EXPECT_TRUE(e.msg.last().startsWith(tr_("Erro ao salvar arquivo")));
    EXPECT_EQ(e.w.NomeRota(), nova);

    // A name whose route log ("<rota>.LogRota8") would pass the file system's limit is refused
    // with the reason before anything is written; the longest that fits is saved.
    e.msg.clear();
    // With .LogRota8, 9 characters, this name reaches 256, one above the usual limit of 255. With
    // .ROTA8 alone it would be 253 and fit, so the check must look at the longer log name.
    const QString longo(247, QLatin1Char('R'));
    resposta = e.base + QStringLiteral("/Rotas/") + longo;
    EXPECT_FALSE(e.w.ButtonSalvarRotaClick());
    EXPECT_EQ(e.msg.texts(ScriptedMessages::Kind::Warning),
              QStringList{tr_("Nome inválido") + QLatin1Char('\n') + motivoNomeLongo(longo + QStringLiteral(".LogRota8"))});
    EXPECT_FALSE(QFileInfo::exists(resposta + QStringLiteral(".ROTA8")));
    EXPECT_EQ(e.w.NomeRota(), nova);
    // One character less gives 246 plus 9, which is exactly 255 and still allowed.
    resposta.chop(1);
    EXPECT_TRUE(e.w.ButtonSalvarRotaClick());
    EXPECT_TRUE(QFileInfo::exists(resposta + QStringLiteral(".ROTA8")));

    // No points: an empty array.
    e.w.ButtonNovaRotaClick();
    e.salva(QStringLiteral("Rotas/Vazia.ROTA8"));
    EXPECT_EQ(teste::leArquivo(e.base + QStringLiteral("/Rotas/Vazia.ROTA8")).trimmed(), QByteArray("[]"));
}

TEST(FrmEditorRotas, ARouteLoadedAndSavedStartsANewRun)
{
    Editor e;
    Json raiz = Json::array();
    raiz.push_back(Json{{"Arquivo", "Planta\\A\\a1"}, {"Lido", true}, {"Alarme", 2}, {"Index", 1}, {"Valor", "3,14"}});
    raiz.push_back(Json{{"Arquivo", "Planta\\A\\a2"}, {"Lido", true}, {"Alarme", 0}, {"Index", 1}, {"Valor", "1,00"}});
    // This entry names no configuration, so it makes no point: three entries are loaded and the
    // tree shows two.
    raiz.push_back(Json{{"Lido", true}});
    const QString rota = e.arquivo(QStringLiteral("Rotas/Lida.ROTA8"), escreveJson(raiz));
    ASSERT_TRUE(e.w.CarregaRota(rota));
    // The read states show; the values do not.
    EXPECT_EQ(e.arvore(), (QStringList{"Planta>A>a1", "Planta>A>a2"}));
    // Both points are marked as read, so the different images come from the alarm, which is 2 for
    // the first and 0 for the second.
    EXPECT_EQ(ImagemDoItem(e.ponto(QStringLiteral("a1"))), 21);
    EXPECT_EQ(ImagemDoItem(e.ponto(QStringLiteral("a2"))), 19);
    EXPECT_EQ(e.w.TextoPainel(2), QStringLiteral("Rotas\\Lida.ROTA8"));

    // A configuration of a loaded point, dropped, is that point.
    EXPECT_EQ(e.solta({e.arquivo(QStringLiteral("Planta/A/a1.CFG9")), e.arquivo(QStringLiteral("Planta/B/b1.CFG9"))}), 1);
    // Saving under the route's own name also starts a new run: the read marks, the alarm 2 and the
    // values 3,14 and 1,00 are gone from the document.
    const std::vector<TPontoRota> p = e.salva(QStringLiteral("Rotas/Lida.ROTA8"));
    EXPECT_EQ(arquivos(p), (QStringList{"Planta\\A\\a1/1", "Planta\\A\\a2/1", "Planta\\B\\b1/2"}));
    for (const TPontoRota& ponto : p) {
        EXPECT_FALSE(ponto.Lido);
        EXPECT_EQ(ponto.Alarme, 0);
        EXPECT_EQ(ponto.Valor, QString());
    }

    // A document that does not parse is said and leaves the tree as it was.
    const QString ruim = e.arquivo(QStringLiteral("Rotas/Ruim.ROTA8"), "[{\"Arquivo\": ");
    EXPECT_FALSE(e.w.CarregaRota(ruim));
    EXPECT_EQ(e.msg.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_EQ(e.arvore().size(), 3);
    EXPECT_EQ(e.w.NomeRota(), rota);
}

TEST(FrmEditorRotas, FolderSearchRunsFromTheEventLoopAndStopsOnCancel)
{
    Editor e;
    e.arquivo(QStringLiteral("Planta/A/a1.CFG9"));
    e.arquivo(QStringLiteral("Planta/A/a2.cfg9"));
    e.arquivo(QStringLiteral("Planta/A/leia.txt"));
    e.arquivo(QStringLiteral("Planta/B/b1.CFG9"));
    // A link back up is not followed.
    ASSERT_TRUE(QFile::link(e.base + QStringLiteral("/Planta"), e.base + QStringLiteral("/Planta/B/volta")));

    // This call only begins the search and returns. While it runs the route cannot be saved, since
    // the tree would be incomplete, and the cancel button is shown.
    e.w.IncluiPasta(e.base + QStringLiteral("/Planta"));
    EXPECT_TRUE(e.w.Varrendo());
    EXPECT_TRUE(e.w.BtnCanceLaTodoDiretorio->isVisible());
    EXPECT_FALSE(e.w.ButtonSalvarRota->isEnabled());
    QElapsedTimer t;
    t.start();
    // The limit keeps a search that does not end from hanging the tests. The comparisons below
    // then report it.
    while (e.w.Varrendo() && t.elapsed() < 10000)
        QCoreApplication::processEvents();
    EXPECT_EQ(e.arvore(), (QStringList{"Planta>A>a1.CFG9", "Planta>A>a2.cfg9", "Planta>B>b1.CFG9"}));
    EXPECT_EQ(e.w.TextoPainel(1), QStringLiteral("Arquivos = 3"));
    EXPECT_TRUE(e.w.ButtonSalvarRota->isEnabled());
    EXPECT_FALSE(e.w.BtnCanceLaTodoDiretorio->isVisible());
    // The lower-case configuration found by the search is saved as the others and opens from
    // the route.
    const std::vector<TPontoRota> p = e.salva();
    EXPECT_EQ(arquivos(p), (QStringList{"Planta\\A\\a1/1", "Planta\\A\\a2/1", "Planta\\B\\b1/2"}));
    EXPECT_EQ(CaminhoConfigPonto(e.DiretorioBase(), p[1].Arquivo), e.base + QStringLiteral("/Planta/A/a2.cfg9"));

    // Stopped after machine A: its points stay, B's never come.
    e.w.ButtonNovaRotaClick();
    e.w.IncluiPasta(e.base + QStringLiteral("/Planta"));
    // The steps are called directly and no events run in between, so the search stands at a known
    // place: two steps are enough for machine A and stop before B.
    e.w.PassoVarredura();
    e.w.PassoVarredura();
    e.w.BtnCanceLaTodoDiretorio->trigger();
    EXPECT_FALSE(e.w.Varrendo());
    // Events are processed after the cancel so that a step still waiting in the queue would get
    // its chance to run and add B's point.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(e.arvore(), (QStringList{"Planta>A>a1.CFG9", "Planta>A>a2.cfg9"}));
    EXPECT_TRUE(e.w.ToolButtonScanDir->isEnabled());
}

TEST(FrmEditorRotas, PointPhotosAreSavedReplacedAndRemoved)
{
    Editor e;
    QTemporaryDir fotos;
    e.solta({e.arquivo(QStringLiteral("Planta/A/a1.CFG9"))});
    const QString grande = fotos.filePath(QStringLiteral("grande.png"));
    QImage img(1024, 768, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    ASSERT_TRUE(img.save(grande));
    const QString texto = fotos.filePath(QStringLiteral("texto.jpg"));
    // The name says picture and the content does not, so the refusal has to come from reading the
    // file and not from its extension.
    ASSERT_TRUE(teste::escreveArquivo(texto, "nada"));

    // Dropped on the panel: one picture at a time, and only a picture.
    QMimeData dois;
    dois.setUrls({QUrl::fromLocalFile(grande), QUrl::fromLocalFile(texto)});
    EXPECT_FALSE(e.w.SoltaFoto(&dois));
    EXPECT_EQ(e.msg.last(), tr_("Só um Arquivo por vez"));
    QMimeData um;
    um.setUrls({QUrl::fromLocalFile(grande)});
    EXPECT_TRUE(e.w.SoltaFoto(&um));
    EXPECT_FALSE(e.w.CarregaFotoPainel(texto));
    EXPECT_TRUE(e.msg.last().startsWith(tr_("Arquivo Inválido")));
    // The rejected file leaves the panel as it was, still holding the picture dropped before it.
    EXPECT_EQ(e.w.Foto().size(), QSize(1024, 768));

    // Nothing is saved without a focused point.
    const QString foto = e.base + QStringLiteral("/Planta/A/a1.jpg");
    EXPECT_FALSE(e.w.ButtonAssociarRotaClick());
    e.w.Foca(e.ponto(QStringLiteral("a1.CFG9")));
    // Focusing a point without a photo shows none.
    EXPECT_TRUE(e.w.Foto().isNull());
    // Focusing the point emptied the panel, so the picture has to be loaded again before it can be
    // saved for that point.
    ASSERT_TRUE(e.w.CarregaFotoPainel(grande));
    ASSERT_TRUE(e.w.ButtonAssociarRotaClick());
    // The panel keeps the full 1024 by 768, and the file is reduced to 640 by 480. It lies beside
    // the configuration, as a1.jpg next to a1.CFG9.
    EXPECT_EQ(QImageReader(foto).size(), QSize(640, 480));

    // An existing photo is replaced only on Yes.
    QImage pequena(20, 20, QImage::Format_RGB32);
    pequena.fill(Qt::red);
    const QString p20 = fotos.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(pequena.save(p20));
    ASSERT_TRUE(e.w.CarregaFotoPainel(p20));
    e.msg.answer(Resposta::Nao);
    EXPECT_FALSE(e.w.ButtonAssociarRotaClick());
    EXPECT_EQ(QImageReader(foto).size(), QSize(640, 480));
    e.msg.answer(Resposta::Sim);
    EXPECT_TRUE(e.w.ButtonAssociarRotaClick());
    // A picture smaller than 640 by 480 keeps its size when saved and is not enlarged.
    EXPECT_EQ(QImageReader(foto).size(), QSize(20, 20));
    // The focus is taken away and given back so that the photo is read from disk. The panel
    // already showed the same picture and would prove nothing.
    e.w.Foca(nullptr);
    e.w.Foca(e.ponto(QStringLiteral("a1.CFG9")));
    EXPECT_EQ(e.w.Foto().size(), QSize(20, 20));

    // Removed on anything but No.
    e.msg.answer(Resposta::Nao);
    EXPECT_FALSE(e.w.ButtonRemoveRotaClick());
    EXPECT_TRUE(QFileInfo::exists(foto));
    e.msg.answer(Resposta::Sim);
    EXPECT_TRUE(e.w.ButtonRemoveRotaClick());
    EXPECT_FALSE(QFileInfo::exists(foto));
    EXPECT_TRUE(e.w.Foto().isNull());
}

TEST(FrmEditorRotas, RemovingPointsAndClearing)
{
    Editor e;
    e.solta({e.arquivo(QStringLiteral("Planta/A/a1.CFG9")), e.arquivo(QStringLiteral("Planta/A/a2.CFG9")),
             e.arquivo(QStringLiteral("Planta/B/b1.CFG9"))});
    e.w.Foca(e.ponto(QStringLiteral("b1.CFG9")));
    e.msg.answer(Resposta::Nao);
    e.w.ExcluirConfigClick();
    EXPECT_EQ(e.arvore().size(), 3);
    // The machine left without points goes with its last one; the file stays.
    e.msg.answer(Resposta::Sim);
    e.w.ExcluirConfigClick();
    EXPECT_EQ(e.arvore(), (QStringList{"Planta>A>a1.CFG9", "Planta>A>a2.CFG9"}));
    // The lookup also finds machines, so null here means that the empty machine node is gone and
    // not just its point.
    EXPECT_EQ(e.ponto(QStringLiteral("B")), nullptr);
    EXPECT_TRUE(QFileInfo::exists(e.base + QStringLiteral("/Planta/B/b1.CFG9")));

    e.msg.answer(Resposta::Nao);
    e.w.LimparClick();
    EXPECT_EQ(e.arvore().size(), 2);
    e.msg.answer(Resposta::Sim);
    e.w.LimparClick();
    // Rows are counted at the top of the tree, so a machine or folder left without points would be
    // noticed, which the list of points would not show.
    EXPECT_EQ(e.w.Arvore().rowCount(), 0);
}

} // namespace
} // namespace koru

namespace koru {
namespace {

// A picture of the editor with a loaded route (read, justified and alarm images), the browser
// on the base folder and a point's photo (KORU_SCREENSHOT is the file name's stem).
TEST(FrmEditorRotas, Picture)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    Editor e;
    Json raiz = Json::array();
    raiz.push_back(Json{{"Arquivo", "Planta\\Bomba 1\\Motor LA"}, {"Lido", true}, {"Alarme", 1}, {"Index", 1}, {"Valor", ""}});
    raiz.push_back(Json{{"Arquivo", "Planta\\Bomba 1\\Motor LOA"}, {"Lido", true}, {"Alarme", 0}, {"Index", 1}, {"Valor", ""}});
    raiz.push_back(Json{{"Arquivo", "Planta\\Ventilador\\Mancal"}, {"Lido", true}, {"Alarme", 3}, {"Index", 2}, {"Valor", ""}});
    // Four configurations are written but the route names three. The compressor's is dropped
    // afterwards, so the picture also shows a newly added point.
    for (const char* c : {"Planta/Bomba 1/Motor LA.CFG9", "Planta/Bomba 1/Motor LOA.CFG9", "Planta/Ventilador/Mancal.CFG9",
                          "Planta/Compressor/Pistao.CFG9"})
        e.arquivo(QString::fromUtf8(c));
    QImage foto(800, 600, QImage::Format_RGB32);
    foto.fill(QColor(70, 110, 150));
    // The photo carries the point's name with .jpg, which is where the editor looks when the point
    // gets the focus below.
    ASSERT_TRUE(Salva_JPG(e.base + QStringLiteral("/Planta/Bomba 1/Motor LA.jpg"), foto));
    ASSERT_TRUE(e.w.CarregaRota(e.arquivo(QStringLiteral("Rotas/Planta.ROTA8"), escreveJson(raiz))));
    e.solta({e.base + QStringLiteral("/Planta/Compressor/Pistao.CFG9")});
    e.w.show();
    e.w.Foca(e.ponto(QStringLiteral("Motor LA")));
    QElapsedTimer t;
    t.start();
    // A fixed wait, because the folder browser fills as events are processed and the picture
    // should show its contents.
    while (t.elapsed() < 1200)
        QCoreApplication::processEvents();
    EXPECT_TRUE(e.w.grab().save(destino + QStringLiteral("_editor_rotas.png")));
}

} // namespace
} // namespace koru
