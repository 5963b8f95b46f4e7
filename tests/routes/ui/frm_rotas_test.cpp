// The route runner over a main window of its own: routes opened into its tree and counters,
// points opened, machines justified, moved, the route reset, the report list, the conditions of
// the update after a save. The walk through the real main window is in tests/shell/ui.
#include "routes/RotaTeste.h"

#include "core/Geral.h"
#include "platform/Translate.h"
#include "routes/ui/FotoPonto.h"
#include "routes/Inspecao.h"
#include "routes/ui/FrmRotas.h"
#include "routes/ui/PaginaInspecao.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

namespace koru {
namespace {

using teste::BaseRota;

// The main window as the runner sees it: a configuration opens when its file exists.
class PrincipalFalso final : public IPrincipalRotas {
public:
    QString base;
    QString nomeConfig;
    int janelas = 0;
    bool agendador = false;
    bool msn = false;
    bool arquivosEmAnalise = false;
    // Calls are counted so that a test can tell a measurement or a save that happened from one
    // that was skipped. The third is a balance, not a total.
    int adquiridas = 0, salvas = 0, retidos = 0;
    QStringList abertas;
    // Starts as a dash so that an empty speed handed over by the runner can be told from no call
    // at all.
    QString rpm = QStringLiteral("-");
    // Stays null until a test lends a dock; the analysis mode tests set it before ticking the box.
    QDockWidget* dock = nullptr;

    QString DiretorioBase() const override { return base; }
    QString DiretorioRotas() const override { return base; }
    QString NomeConfig() const override { return nomeConfig; }
    int NumeroJanelas() const override { return janelas; }
    bool LogOculto() const override { return false; }
    bool AgendadorRodando() const override { return agendador; }
    // Holding adds one and releasing takes one away, so 0 after an action proves that each hold
    // was released.
    void SeguraPedidos(bool segura) override { retidos += segura ? 1 : -1; }
    bool AbreConfigPonto(const QString& caminho) override
    {
        // Noted before the file is looked for, so the list holds failed attempts too. A point
        // missing from it was refused by the runner and never got here.
        abertas << QFileInfo(caminho).fileName();
        if (!QFileInfo(caminho).isFile())
            return false;
        // Later checks compare the open configuration with the current point, so success must
        // leave both a name and a window behind, as a real opening would.
        nomeConfig = caminho;
        janelas = 1;
        return true;
    }
    void HabilitaLerTodosCanais() override {}
    // Counts the call and reports success, since the counter is above zero once raised.
    bool Adquire() override { return ++adquiridas > 0; }
    bool SalvarTodos() override { return ++salvas > 0; }
    void DefineRPM(const QString& r) override { rpm = r; }
    void MostraUltimaLeitura() override {}
    void HabilitaAcoesRota(bool h) override { msn = h; }
    bool ArquivosEmAnalise() const override { return arquivosEmAnalise; }
    QDockWidget* PainelDock() override { return dock; }
    int NivelUsuario() const override { return nivel; }
    QString NomeUsuario() const override { return QStringLiteral("Ana"); }
    bool MaquinaVirtualSelecionada() const override { return maquinaVirtual; }
    void Busca_Hard() override { ++buscas; }
    // The tests use 0 for nobody logged in, 1 for an inspector and 2 for an administrator. After a
    // change on a live window, Set_Usuario_Rota() makes the inspection page follow.
    int nivel = 1;
    bool maquinaVirtual = false;
    int buscas = 0;
};

// The runner with its surroundings. The window refers to the fake main window, so it is declared
// last and is destroyed first.
struct Runner {
    BaseRota b;
    ScriptedMessages msg;
    PrincipalFalso p;
    std::unique_ptr<TfrmRotas> w;
    Runner()
    {
        p.base = b.base() + QLatin1Char('/');
        // Created in the body rather than in an initialiser, so that the base folder is already
        // set if the window asks for it while being built.
        w = std::make_unique<TfrmRotas>(p);
        // Shown at once because the update after a save does nothing while the window is hidden.
        w->show();
    }
    QStandardItem* item(const QString& arquivo) const
    {
        // Finds an item by the file name stored with it, not by its text, which changes once a
        // value is added to the caption. Items without route data, for which the pointer is null,
        // are passed over; an unknown name gives null.
        for (QStandardItem* it : ItensEmOrdem(w->Rota().Arvore()))
            if (const TRotaFile* r = RotaDoItem(it); r && r->FileName == arquivo)
                return it;
        return nullptr;
    }
    QString nome(QStandardItem* it) const { return it ? it->text() : QStringLiteral("(nenhum)"); }
    // A configuration file for each point.
    void configs(const std::vector<TPontoRota>& pontos)
    {
        for (const TPontoRota& pt : pontos) {
            // The extension is appended, not swapped in, so the dot in "Motor 1.5" survives and
            // the file becomes "Motor 1.5.CFG9".
            const QString c = b.caminho(QString(pt.Arquivo).replace(QLatin1Char('\\'), QLatin1Char('/')) + QStringLiteral(".CFG9"));
            QDir().mkpath(QFileInfo(c).path());
            EXPECT_TRUE(teste::escreveArquivo(c, "{}"));
        }
    }
};

// Twelve points on four machines of three, the first ones read with alarm 1 and the value 1,50.
std::vector<TPontoRota> dozePontos(int lidos)
{
    std::vector<TPontoRota> p;
    // Integer division picks the machine and the remainder the point: i = 4 gives M2 and p2, with
    // index 2. The index is shared by the points of one machine, which is what a move renumbers.
    for (int i = 0; i < 12; ++i)
        p.push_back({QStringLiteral("Planta\\M%1\\p%2").arg(i / 3 + 1).arg(i % 3 + 1), i < lidos, i < lidos ? 1 : 0,
                     i / 3 + 1, i < lidos ? QStringLiteral("1,50") : QString()});
    return p;
}

TEST(FrmRotas, CountAndProgressOfTheRouteOpened)
{
    struct Caso {
        int lidos;
        bool vazia;
        const char* texto;
        int percentual;
    };
    // Three of twelve is 25 percent. A route without points shows an empty counter instead of
    // "0/0", yet it still opens and enables the actions.
    for (const Caso c : {Caso{3, false, "3/12", 25}, Caso{0, false, "0/12", 0}, Caso{0, true, "", 0}}) {
        Runner r;
        const QString rota = c.vazia ? r.b.rota({}) : r.b.rota(dozePontos(c.lidos));
        ASSERT_TRUE(r.w->AbreRota(rota));
        EXPECT_EQ(r.w->StatusPaneContaPontoRota->text(), QString::fromLatin1(c.texto));
        EXPECT_EQ(r.w->ProgressStatusRota->value(), c.percentual);
        EXPECT_TRUE(r.p.msn);
        EXPECT_TRUE(r.w->glwbtnMeasure->isEnabled());
        // On its first unread point.
        if (!c.vazia) {
            // With 3 read, 3 / 3 + 1 is 2 and 3 % 3 + 1 is 1, so the focus stands on M2\p1. With
            // none read it is M1\p1.
            EXPECT_EQ(r.w->Focado(), r.item(QStringLiteral("Planta\\M%1\\p%2").arg(c.lidos / 3 + 1).arg(c.lidos % 3 + 1)));
        }
    }
}

TEST(FrmRotas, AMissingRouteLeavesTheOpenOne)
{
    Runner r;
    const QString rota = r.b.rota(teste::rotaAB());
    ASSERT_TRUE(r.w->AbreRota(rota));
    // The path is checked before the open route is given up, so a wrong name costs one message and
    // nothing else.
    EXPECT_FALSE(r.w->AbreRota(r.b.caminho(QStringLiteral("nada.ROTA8"))));
    ASSERT_EQ(r.msg.shown().size(), 1);
    EXPECT_TRUE(r.msg.last().startsWith(tr_("Diretório não encontrado.")));
    EXPECT_EQ(r.w->Rota().NomeArquivoRota(), rota);
    EXPECT_EQ(r.w->StatusPaneContaPontoRota->text(), QStringLiteral("0/3"));
    // "Fechar Rota": nothing left open.
    r.w->FechaRota();
    EXPECT_FALSE(r.w->Rota().Aberta());
    EXPECT_EQ(r.w->Rota().Arvore().rowCount(), 0);
    EXPECT_TRUE(r.w->StatusPaneContaPontoRota->text().isEmpty());
    EXPECT_TRUE(r.w->StatusPanePathArq->text().isEmpty());
    EXPECT_FALSE(r.p.msn);
    EXPECT_FALSE(r.w->glwbtnMeasure->isEnabled());
}

TEST(FrmRotas, PointsOpenTheirConfigurationOnceAndNeverOutsideTheBase)
{
    Runner r;
    // One name has a dot that could be taken for an extension, and the other climbs out of the
    // base folder.
    const std::vector<TPontoRota> pontos = {{QStringLiteral("Planta\\A\\Motor 1.5"), false, 0, 1, {}},
                                            {QStringLiteral("..\\x"), false, 0, 2, {}}};
    r.configs({pontos[0]});
    QImage foto(200, 150, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    // The photo lies beside the configuration under the point's own name, with .jpg appended after
    // the dot in "1.5".
    ASSERT_TRUE(Salva_JPG(r.b.caminho(QStringLiteral("Planta/A/Motor 1.5.jpg")), foto));
    ASSERT_TRUE(r.w->AbreRota(r.b.rota(pontos)));
    QStandardItem* motor = r.item(pontos[0].Arquivo);
    ASSERT_EQ(r.w->Focado(), motor);
    // Focused: its path, caption and photo shown.
    EXPECT_EQ(r.w->StatusPaneNomeArq->text(), pontos[0].Arquivo);
    EXPECT_FALSE(r.w->ImageRota->pixmap().isNull());
    r.w->AbreFocado();
    // The second call finds the point already open and does not ask the main window again.
    r.w->AbreFocado();
    EXPECT_EQ(r.p.abertas, QStringList{QStringLiteral("Motor 1.5.CFG9")});
    EXPECT_EQ(r.w->Rota().PontoAtual(), motor);
    // "..\x" is listed, never opened.
    r.w->actNextConfigExecute();
    EXPECT_EQ(r.w->Focado(), r.item(QStringLiteral("..\\x")));
    // The fake notes failed attempts as well, so a size of 1 shows that the path was refused
    // before reaching the main window.
    EXPECT_EQ(r.p.abertas.size(), 1);
    EXPECT_TRUE(r.w->ImageRota->pixmap().isNull());
    ASSERT_EQ(r.msg.shown().size(), 1);
    EXPECT_TRUE(r.msg.last().startsWith(tr_("Esse arquivo não está no Diretório Base")));
}

TEST(FrmRotas, JustifyMarksTheMachineAndGoesToTheNext)
{
    Runner r;
    const QString rota = r.b.rota(teste::rotaAB());
    ASSERT_TRUE(r.w->AbreRota(rota));
    // Justifying acts on the whole machine of the focused point: a1 and a2 are marked together and
    // the focus goes to the first point of B.
    r.w->Justifica();
    EXPECT_EQ(r.w->Focado(), r.item(QStringLiteral("Planta\\B\\b1")));
    const std::vector<TPontoRota> p = r.b.pontos(rota);
    for (int i = 0; i < 3; ++i) {
        // Marked as read but with alarm 0, which is how a justified point differs from one that
        // was measured.
        EXPECT_EQ(p[size_t(i)].Lido, i < 2) << i;
        EXPECT_EQ(p[size_t(i)].Alarme, 0);
    }
    EXPECT_EQ(ImagemDoItem(r.item(QStringLiteral("Planta\\A\\a1"))), ImagemLido);
    EXPECT_EQ(ImagemDoItem(r.item(QStringLiteral("Planta\\A\\a2"))), ImagemLido);
    // The counter counts readings, not justifications.
    EXPECT_EQ(r.w->StatusPaneContaPontoRota->text(), QStringLiteral("0/3"));
    // The last machine: on to the route's first point.
    r.w->Justifica();
    EXPECT_EQ(r.w->Focado(), r.item(QStringLiteral("Planta\\A\\a1")));
    // The focus wrapped round, but the last machine was still marked before it moved.
    EXPECT_TRUE(r.b.pontos(rota)[2].Lido);
    EXPECT_TRUE(r.msg.shown().isEmpty());

    // A document gone meanwhile: said, nothing marked, the focus moves on all the same.
    const QString outra = r.b.rota(teste::rotaAB(), QStringLiteral("Rotas/ROTA2.ROTA8"));
    ASSERT_TRUE(r.w->AbreRota(outra));
    // Renaming the document makes the save fail without losing its content. It is put back
    // straight afterwards so that it can be read for the checks.
    ASSERT_TRUE(QFile::rename(outra, outra + QStringLiteral(".fora")));
    r.w->Justifica();
    ASSERT_TRUE(QFile::rename(outra + QStringLiteral(".fora"), outra));
    ASSERT_EQ(r.msg.shown().size(), 1);
    EXPECT_TRUE(r.msg.last().startsWith(tr_("Erro ao salvar arquivo")));
    // The tree follows the document: as the write failed, the image stays that of a point without
    // a reading.
    EXPECT_EQ(ImagemDoItem(r.item(QStringLiteral("Planta\\A\\a1"))), ImagemSemLeitura);
    EXPECT_FALSE(r.b.pontos(outra)[0].Lido);
    EXPECT_EQ(r.w->Focado(), r.item(QStringLiteral("Planta\\B\\b1")));
}

TEST(FrmRotas, ResetAndMoveRewriteTheDocument)
{
    Runner r;
    const QString rota = r.b.rota(dozePontos(3));
    ASSERT_TRUE(r.w->AbreRota(rota));
    // No: nothing.
    r.msg.answer(Resposta::Nao);
    // The answer is queued before the call, since the question is put and answered inside it.
    r.w->ZeraRota();
    EXPECT_EQ(r.w->StatusPaneContaPontoRota->text(), QStringLiteral("3/12"));
    r.msg.answer(Resposta::Sim);
    r.w->ZeraRota();
    EXPECT_EQ(r.msg.texts(ScriptedMessages::Kind::Question).last(), tr_("Apagar registro dos pontos medidos?"));
    EXPECT_EQ(r.w->StatusPaneContaPontoRota->text(), QStringLiteral("0/12"));
    EXPECT_EQ(r.w->ProgressStatusRota->value(), 0);
    QStandardItem* p1 = r.item(QStringLiteral("Planta\\M1\\p1"));
    EXPECT_EQ(ImagemDoItem(p1), ImagemSemLeitura);
    // The reset clears the read mark but not the value, so the caption goes on showing the last
    // measurement.
    EXPECT_EQ(p1->text(), QStringLiteral("p1 (1,50 mm/s RMS)"));
    for (const TPontoRota& p : r.b.pontos(rota))
        EXPECT_FALSE(p.Lido);
    EXPECT_EQ(r.b.pontos(rota)[0].Valor, QStringLiteral("1,50"));

    // The last machine moved up: renumbered, the last point included; the order of the
    // document stays.
    QStandardItem* m4 = r.item(QStringLiteral("Planta\\M4\\p1"))->parent();
    r.w->Foca(m4);
    r.w->Move(true);
    EXPECT_EQ(r.w->Focado(), m4);
    // Rows count from zero: the fourth machine was at row 3 and now stands at row 2.
    EXPECT_EQ(m4->row(), 2);
    const std::vector<TPontoRota> p = r.b.pontos(rota);
    EXPECT_EQ(p[0].Arquivo, QStringLiteral("Planta\\M1\\p1"));
    // Entry 6 is M3\p1, which goes from 3 to 4, while entries 9 and 11 belong to M4 and go from 4
    // to 3. Only the numbers change places, not the entries.
    EXPECT_EQ(p[6].Index, 4);
    EXPECT_EQ(p[9].Index, 3);
    EXPECT_EQ(p[11].Index, 3);
}

TEST(FrmRotas, ReportListTakesMachineFolders)
{
    Runner r;
    TListaRelatorioDados lista;
    r.w->setListaRelatorio(&lista);
    ASSERT_TRUE(r.w->AbreRota(r.b.rota(dozePontos(3))));
    QStandardItem* m1 = r.item(QStringLiteral("Planta\\M1\\p1"))->parent();
    QStandardItem* m2 = r.item(QStringLiteral("Planta\\M2\\p1"))->parent();
    r.w->Foca(m1);
    EXPECT_TRUE(r.w->MenuAdicLista->isEnabled());
    r.w->AdicionaListaRelatorio();
    // The repeated call checks for duplicates: the folder is listed once.
    r.w->AdicionaListaRelatorio();
    r.w->Foca(m2);
    r.w->AdicionaListaRelatorio();
    // The folders are kept relative to the base and end in a backslash.
    EXPECT_EQ(lista.pastas, (QStringList{QStringLiteral("Planta\\M1\\"), QStringLiteral("Planta\\M2\\")}));
    EXPECT_EQ(ImagemDoItem(m1), ImagemListaRelatorio);
    // Removal works on the focused machine, here M2, and gives it back its former image.
    r.w->RemoveListaRelatorio();
    EXPECT_EQ(lista.pastas, QStringList{QStringLiteral("Planta\\M1\\")});
    EXPECT_EQ(ImagemDoItem(m2), ImagemSemLeitura);
    // A point or a plant is no machine.
    r.w->Foca(r.item(QStringLiteral("Planta\\M1\\p1")));
    EXPECT_FALSE(r.w->MenuAdicLista->isEnabled());
    r.w->LimpaListaRelatorio();
    EXPECT_TRUE(lista.pastas.isEmpty());
    EXPECT_EQ(ImagemDoItem(m1), ImagemSemLeitura);
    // Clearing the list resets the machine images only. The point keeps the image of a reading
    // with alarm 1, which is the read image plus one.
    EXPECT_EQ(ImagemDoItem(r.item(QStringLiteral("Planta\\M1\\p1"))), ImagemLido + 1);
    EXPECT_EQ(r.w->StatusPaneContaPontoRota->text(), QStringLiteral("3/12"));
}

TEST(FrmRotas, TheSaveUpdatesOnlyTheCurrentPointWhileShown)
{
    Runner r;
    std::vector<TPontoRota> pontos = teste::rotaAB();
    // The first point starts out as read with an alarm, so that saving again has something to
    // replace and the question has a reason.
    pontos[0].Lido = true;
    pontos[0].Alarme = 2;
    r.configs(pontos);
    const QString rota = r.b.rota(pontos);
    ASSERT_TRUE(r.w->AbreRota(rota));
    r.w->Foca(r.item(QStringLiteral("Planta\\A\\a1")));
    r.w->AbreFocado();
    TLeituraRota l;
    l.AlgumLido = l.TodosSalvos = true;
    l.Alarme = 1;
    l.Valor = 2.5f;
    l.Data = 45000;
    // Another configuration open: no question, no update.
    const QString a1 = r.p.nomeConfig;
    r.p.nomeConfig = r.b.caminho(QStringLiteral("Planta/B/b1.CFG9"));
    EXPECT_EQ(r.w->PerguntaSubstituir(), TSubstituicao::SemPergunta);
    // The bytes are compared rather than the points, so that even a rewrite with equal content but
    // another layout would show.
    const QByteArray antes = teste::leArquivo(rota);
    r.w->AtualizaRota(l);
    EXPECT_EQ(teste::leArquivo(rota), antes);
    // Hidden: the same.
    r.p.nomeConfig = a1;
    r.w->hide();
    EXPECT_EQ(r.w->PerguntaSubstituir(), TSubstituicao::SemPergunta);
    r.w->AtualizaRota(l);
    EXPECT_EQ(teste::leArquivo(rota), antes);
    // While the scheduler runs nobody is asked: the earlier reading stays.
    r.w->show();
    r.p.agendador = true;
    // A scheduled run has nobody to answer, so the choice is made without a message and the stored
    // reading wins.
    EXPECT_EQ(r.w->PerguntaSubstituir(), TSubstituicao::Mantem);
    EXPECT_TRUE(r.msg.shown().isEmpty());
    r.p.agendador = false;
    r.msg.answer(Resposta::Sim);
    EXPECT_EQ(r.w->PerguntaSubstituir(), TSubstituicao::Substitui);
    EXPECT_FALSE(r.w->isMinimized());
    // Asking and updating are separate steps; the caller asks first and calls this only with the
    // reading that is to be stored.
    r.w->AtualizaRota(l);
    EXPECT_EQ(r.b.pontos(rota)[0].Valor, FormataValor(2.5f));
    EXPECT_EQ(r.item(QStringLiteral("Planta\\A\\a1"))->text(), QStringLiteral("a1 (") + FormataValor(2.5f) + QStringLiteral(" mm/s RMS)"));
    // Still 1, because a point that was already read has been replaced, not added.
    EXPECT_EQ(r.w->StatusPaneContaPontoRota->text(), QStringLiteral("1/3"));
}

// After a save, a log that cannot be written is said and the point is marked all the same; a
// route document that cannot be written is said and the tree stays as it was.
TEST(FrmRotas, AnUpdateThatCannotBeWrittenIsSaid)
{
    Runner r;
    const std::vector<TPontoRota> pontos = teste::rotaAB();
    r.configs(pontos);
    const QString rota = r.b.rota(pontos);
    ASSERT_TRUE(r.w->AbreRota(rota));
    TLeituraRota l;
    l.AlgumLido = l.TodosSalvos = true;
    l.Alarme = 1;
    l.Valor = 2.5f;
    l.Data = 45000;

    // The log's name taken by a folder.
    r.w->Foca(r.item(QStringLiteral("Planta\\A\\a1")));
    r.w->AbreFocado();
    // A folder of the same name makes the log impossible to write while the route document stays
    // writable, so the two failures can be told apart.
    ASSERT_TRUE(QDir().mkpath(NomeLogRota(rota)));
    r.w->AtualizaRota(l);
    ASSERT_EQ(r.msg.shown().size(), 1);
    EXPECT_TRUE(r.msg.last().startsWith(tr_("Erro ao salvar arquivo") + QLatin1Char('\n') + NomeLogRota(rota)));
    // The log and the document are written independently: losing the first does not hold back the
    // second.
    EXPECT_TRUE(r.b.pontos(rota)[0].Lido);
    EXPECT_EQ(ImagemDoItem(r.item(QStringLiteral("Planta\\A\\a1"))), 20);
    EXPECT_EQ(r.w->StatusPaneContaPontoRota->text(), QStringLiteral("1/3"));
    // Removed so that the second half fails on the document alone.
    ASSERT_TRUE(QDir(NomeLogRota(rota)).removeRecursively());

    // The route document gone meanwhile.
    r.msg.clear();
    r.w->Foca(r.item(QStringLiteral("Planta\\A\\a2")));
    r.w->AbreFocado();
    ASSERT_TRUE(QFile::rename(rota, rota + QStringLiteral(".fora")));
    // The document fails here, so a2 gets neither value nor image and the counter stays at the 1
    // that a1 gave.
    r.w->AtualizaRota(l);
    ASSERT_TRUE(QFile::rename(rota + QStringLiteral(".fora"), rota));
    ASSERT_EQ(r.msg.shown().size(), 1);
    EXPECT_TRUE(r.msg.last().startsWith(tr_("Erro ao salvar arquivo") + QLatin1Char('\n') + rota));
    QStandardItem* a2 = r.item(QStringLiteral("Planta\\A\\a2"));
    EXPECT_EQ(a2->text(), QStringLiteral("a2"));
    EXPECT_EQ(ImagemDoItem(a2), ImagemSemLeitura);
    EXPECT_FALSE(r.b.pontos(rota)[1].Lido);
    EXPECT_EQ(r.w->StatusPaneContaPontoRota->text(), QStringLiteral("1/3"));
}

TEST(FrmRotas, MeasuringAndTheDefaultSpeed)
{
    Runner r;
    r.configs(teste::rotaAB());
    ASSERT_TRUE(r.w->AbreRota(r.b.rota(teste::rotaAB())));
    // Nothing open yet: "Mede" opens the point first, then reads.
    r.w->Mede();
    EXPECT_EQ(r.p.abertas, QStringList{QStringLiteral("a1.CFG9")});
    EXPECT_EQ(r.p.adquiridas, 1);
    // Requests held during the measurement have been released again.
    EXPECT_EQ(r.p.retidos, 0);
    EXPECT_FALSE(r.w->isMinimized());
    // The default speed, empty, goes into the windows as it is; saved, then the next point.
    r.w->MedeSalvaComRPM();
    // The dash the fake started with is gone, so the empty speed really was handed over.
    EXPECT_EQ(r.p.rpm, QString());
    EXPECT_EQ(r.p.salvas, 1);
    EXPECT_EQ(r.w->Focado(), r.item(QStringLiteral("Planta\\A\\a2")));
    // Saving moves the focus on and opens that point as well, so the next measurement can start at
    // once.
    EXPECT_EQ(r.p.abertas.constLast(), QStringLiteral("a2.CFG9"));
    // "Mede, Salva e Abre Próximo Ponto".
    r.w->actMSNExecute();
    EXPECT_EQ(r.p.salvas, 2);
    EXPECT_EQ(r.w->Focado(), r.item(QStringLiteral("Planta\\B\\b1")));
    EXPECT_EQ(r.p.abertas.constLast(), QStringLiteral("b1.CFG9"));
    EXPECT_EQ(r.p.retidos, 0);
}

TEST(FrmRotas, AnalysisModeRefusedWhileTheFilesWindowHasItsOwn)
{
    Runner r;
    QMainWindow principal;
    // Declared after its main window, so it is destroyed first and takes itself out of the layout.
    QDockWidget dock(&principal);
    principal.addDockWidget(Qt::LeftDockWidgetArea, &dock);
    r.p.dock = &dock;
    r.p.arquivosEmAnalise = true;
    r.w->chkbxAnaliseBox->setChecked(true);
    // The refusal unticks the box by itself, so its state goes on telling whether the runner is
    // docked.
    EXPECT_FALSE(r.w->chkbxAnaliseBox->isChecked());
    EXPECT_TRUE(r.w->isWindow());
    r.p.arquivosEmAnalise = false;
    r.w->chkbxAnaliseBox->setChecked(true);
    EXPECT_EQ(dock.widget(), r.w.get());
    r.w->chkbxAnaliseBox->setChecked(false);
    EXPECT_TRUE(r.w->isWindow());
    EXPECT_EQ(dock.widget(), nullptr);
    // The runner is owned by a unique_ptr that outlives the dock and the main window here. A Qt
    // parent deletes its children, so the runner must have no parent before those two go.
    r.w->setParent(nullptr);
}

// The checklist of machine A: one table, "Ruído" answered BOM with an observation, "Vazamento"
// ATENÇÃO; a member the program does not know.
const QByteArray kChecklistA = R"({
 "Tabelas": [
  {"Titulo": "Mecânica", "Linhas": [
    {"0": "Ruído", "1": 1, "2": "leve", "3": "45358.5", "4": "Insp 1", "Extra": "x"},
    {"0": "Vazamento", "1": 3, "2": "", "3": "45358.5", "4": "Insp 1"}]},
  {"Titulo": "Elétrica", "Linhas": [
    {"0": "Cabos", "1": 4, "2": "", "3": "0", "4": ""}]}
 ]
})";

// The grid's rows as text: "Titulo" for a title row, "Item|Condição|Obs." for an item.
QStringList linhasGrade(const TPaginaInspecao& p)
{
    QStringList l;
    for (int i = 0; i < p.GridInspec->rowCount(); ++i) {
        // A title has a single cell across three columns, so its missing cells are skipped and no
        // bar is added. An item has three cells, which is why an empty observation still ends in a
        // bar, as in "Vazamento|ATENÇÃO|".
        QStringList c;
        for (int k = 0; k < 3; ++k)
            if (const QTableWidgetItem* it = p.GridInspec->item(i, k))
                c << it->text();
        l << c.join(QLatin1Char('|'));
    }
    return l;
}

TEST(FrmRotas, TheInspectionPageShowsTheFocusedMachinesChecklist)
{
    Runner r;
    const QString a = r.b.caminho(QStringLiteral("Planta/A/A.INSP1"));
    ASSERT_TRUE(teste::escreveArquivo(a, kChecklistA));
    std::vector<TPontoRota> pontos = teste::rotaAB();
    pontos.push_back({QStringLiteral("Planta\\C\\c1"), false, 0, 3, {}});
    // Cut off on purpose, so that machine C has a checklist file that cannot be parsed.
    ASSERT_TRUE(teste::escreveArquivo(r.b.caminho(QStringLiteral("Planta/C/C.INSP1")), "{\"Tabelas\": ["));
    ASSERT_TRUE(r.w->AbreRota(r.b.rota(pontos)));
    QTabWidget* aba = r.w->PageControlInspec;
    TPaginaInspecao* p = r.w->PaginaInspecao;
    // A point: no page.
    EXPECT_FALSE(aba->isVisible());
    // The checklist belongs to the machine, so the focus must be on the parent of the point.
    QStandardItem* maqA = r.item(QStringLiteral("Planta\\A\\a1"))->parent();
    r.w->Foca(maqA);
    EXPECT_TRUE(aba->isVisible());
    EXPECT_EQ(p->NomeInspec(), a);
    EXPECT_EQ(linhasGrade(*p), (QStringList{QStringLiteral("Mecânica"), QStringLiteral("Ruído|BOM|leve"),
                                            QStringLiteral("Vazamento|ATENÇÃO|"), QStringLiteral("Elétrica"),
                                            QStringLiteral("Cabos|RUIM|")}));
    EXPECT_FALSE(p->GridInspec->item(1, 1)->icon().isNull());
    EXPECT_EQ(p->GridInspec->columnSpan(0, 0), 3);
    // The plant is no machine.
    r.w->Foca(maqA->parent());
    EXPECT_FALSE(aba->isVisible());
    // A machine without a checklist: the page, empty.
    r.w->Foca(r.item(QStringLiteral("Planta\\B\\b1"))->parent());
    EXPECT_TRUE(aba->isVisible());
    EXPECT_EQ(p->GridInspec->rowCount(), 0);
    // A missing file is an ordinary case and gives no error, unlike the broken one of machine C.
    EXPECT_FALSE(p->LabelErro->isVisible());
    // One that does not read: said on the page.
    r.w->Foca(r.item(QStringLiteral("Planta\\C\\c1"))->parent());
    EXPECT_EQ(p->GridInspec->rowCount(), 0);
    EXPECT_TRUE(p->LabelErro->isVisible());
    EXPECT_TRUE(p->LabelErro->text().startsWith(tr_("Erro ao abrir arquivo")));
    // Analysis mode hides it.
    QMainWindow principal;
    QDockWidget dock(&principal);
    principal.addDockWidget(Qt::LeftDockWidgetArea, &dock);
    r.p.dock = &dock;
    r.w->Foca(maqA);
    r.w->chkbxAnaliseBox->setChecked(true);
    // Asked relative to the runner, so the answer does not depend on whether the dock around it is
    // on screen.
    EXPECT_FALSE(aba->isVisibleTo(r.w.get()));
    r.w->chkbxAnaliseBox->setChecked(false);
    EXPECT_TRUE(aba->isVisible());
    // Cut loose before the dock and the main window are destroyed, as the Runner still owns the
    // window.
    r.w->setParent(nullptr);
}

TEST(FrmRotas, SaveWritesTheEditedObservationsForAnAdministratorOnly)
{
    Runner r;
    const QString a = r.b.caminho(QStringLiteral("Planta/A/A.INSP1"));
    ASSERT_TRUE(teste::escreveArquivo(a, kChecklistA));
    ASSERT_TRUE(r.w->AbreRota(r.b.rota(teste::rotaAB())));
    r.w->Foca(r.item(QStringLiteral("Planta\\A\\a1"))->parent());
    TPaginaInspecao* p = r.w->PaginaInspecao;
    // An inspector: no save bar, and the save does nothing even so.
    EXPECT_FALSE(p->ToolbarInspec->isVisible());
    EXPECT_EQ(p->GridInspec->editTriggers(), QAbstractItemView::NoEditTriggers);
    // setText() goes past the edit triggers, which hold back only the user. The save therefore has
    // to refuse by itself, and that is what is checked next.
    p->GridInspec->item(2, 2)->setText(QStringLiteral("pinga"));
    EXPECT_FALSE(p->BtnSaveClick());
    EXPECT_EQ(teste::leArquivo(a), kChecklistA);

    r.p.nivel = 2;
    // The page does not watch the level; this call makes it read the level again and show the save
    // bar.
    r.w->Set_Usuario_Rota();
    EXPECT_TRUE(p->ToolbarInspec->isVisible());
    EXPECT_TRUE(p->BtnSave->isEnabled());
    // Row 2 is "Vazamento", after the title and "Ruído". The quotation marks check that the text
    // is escaped when it goes into the JSON.
    p->GridInspec->item(2, 2)->setText(QStringLiteral("pinga \"muito\""));
    // Meanwhile another program answered "Cabos" and changed "Ruído"'s observation: kept, as
    // only what was edited here goes in.
    QByteArray fora = kChecklistA;
    fora.replace("\"2\": \"leve\"", "\"2\": \"forte\"");
    fora.replace("{\"0\": \"Cabos\", \"1\": 4", "{\"0\": \"Cabos\", \"1\": 2");
    ASSERT_TRUE(teste::escreveArquivo(a, fora));
    // The save merges into the file as it is now: the edited observation goes in, while "forte"
    // and the new answer for "Cabos" are left as found.
    ASSERT_TRUE(p->BtnSaveClick());
    TInspecao lida;
    ASSERT_TRUE(LeInspecao(a, &lida));
    EXPECT_EQ(lida.Tabelas[0].Linhas[0].Obs, QStringLiteral("forte"));
    EXPECT_EQ(lida.Tabelas[0].Linhas[1].Obs, QStringLiteral("pinga \"muito\""));
    EXPECT_EQ(lida.Tabelas[1].Linhas[0].Condicao, 2);
    // Members the program does not know must come through a save intact.
    EXPECT_TRUE(teste::leArquivo(a).contains("\"Extra\""));
    // The page shows the checklist as saved.
    EXPECT_EQ(linhasGrade(*p)[1], QStringLiteral("Ruído|BOM|forte"));
    EXPECT_TRUE(r.msg.shown().isEmpty());

    // Its tables changed since it was read: an edit that no longer meets its item is said, not
    // written elsewhere.
    p->GridInspec->item(2, 2)->setText(QStringLiteral("seco"));
    QByteArray trocada = teste::leArquivo(a);
    trocada.replace("Vazamento", "Vibração");
    ASSERT_TRUE(teste::escreveArquivo(a, trocada));
    // The save succeeds although the edit was dropped: the row now holds "Vibração" where
    // "Vazamento" was expected, so the text has no item to go to and one message says so.
    EXPECT_TRUE(p->BtnSaveClick());
    ASSERT_TRUE(LeInspecao(a, &lida));
    EXPECT_EQ(lida.Tabelas[0].Linhas[1].Obs, QStringLiteral("pinga \"muito\""));
    ASSERT_EQ(r.msg.shown().size(), 1);

    // A checklist that does not read is never saved over.
    const QByteArray quebrado = "{\"Tabelas\": [";
    ASSERT_TRUE(teste::escreveArquivo(a, quebrado));
    // Leaving the machine and coming back makes the page read the file again; until then it would
    // still show the checklist loaded earlier.
    r.w->Foca(r.item(QStringLiteral("Planta\\B\\b1"))->parent());
    r.w->Foca(r.item(QStringLiteral("Planta\\A\\a1"))->parent());
    EXPECT_FALSE(p->BtnSave->isEnabled());
    EXPECT_FALSE(p->BtnSaveClick());
    EXPECT_EQ(teste::leArquivo(a), quebrado);
}

TEST(FrmRotas, TheResetClearsTheAnswersOfTheRoutesChecklists)
{
    Runner r;
    const QString a = r.b.caminho(QStringLiteral("Planta/A/A.INSP1"));
    const QString b = r.b.caminho(QStringLiteral("Planta/B/B.INSP1"));
    // A machine in the same base folder that is not on the route, to show that the reset follows
    // the route and not the disk.
    const QString fora = r.b.caminho(QStringLiteral("Outra/X/X.INSP1"));
    for (const QString& c : {a, b, fora})
        ASSERT_TRUE(teste::escreveArquivo(c, kChecklistA));
    ASSERT_TRUE(r.w->AbreRota(r.b.rota(teste::rotaAB())));
    r.w->Foca(r.item(QStringLiteral("Planta\\A\\a1"))->parent());
    // The same single question covers readings and checklists, so No leaves both alone.
    r.msg.answer(Resposta::Nao);
    r.w->ZeraRota();
    EXPECT_EQ(teste::leArquivo(a), kChecklistA);
    r.msg.answer(Resposta::Sim);
    r.w->ZeraRota();
    for (const QString& c : {a, b}) {
        TInspecao lida;
        ASSERT_TRUE(LeInspecao(c, &lida));
        for (const TTabelaInspecao& t : lida.Tabelas)
            for (const TItemInspecao& i : t.Linhas) {
                // An item counts as cleared when all four answers are reset. The date goes back to
                // the text "0", not to an empty string.
                EXPECT_EQ(i.Condicao, 0) << c.toStdString();
                EXPECT_EQ(i.Obs, QString());
                EXPECT_EQ(i.Data, QStringLiteral("0"));
                EXPECT_EQ(i.Inspetor, QString());
            }
    }
    // Not on the route: as it was. The page shows the cleared answers.
    EXPECT_EQ(teste::leArquivo(fora), kChecklistA);
    // Machine A still has the focus, so its page must be refreshed by the reset itself.
    EXPECT_EQ(linhasGrade(*r.w->PaginaInspecao)[1], QStringLiteral("Ruído|NÃO VERIFICADO|"));
    EXPECT_TRUE(r.msg.texts(ScriptedMessages::Kind::Warning).isEmpty());

    // A checklist that does not read stays as it is, and is said.
    const QByteArray quebrado = "{\"Tabelas\": [";
    // Only B is broken, so a single warning is expected and it has to name that file.
    ASSERT_TRUE(teste::escreveArquivo(b, quebrado));
    r.msg.answer(Resposta::Sim);
    r.w->ZeraRota();
    EXPECT_EQ(teste::leArquivo(b), quebrado);
    ASSERT_EQ(r.msg.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(r.msg.last().contains(QStringLiteral("B.INSP1"))) << r.msg.last().toStdString();
}

// "Exporta Inspeção": the checklists of the route's machines on a sheet of "<route>.xlsx" beside
// the route document, which is opened; a file there that is no workbook of ours is said and left.
TEST(FrmRotas, ExportaInspecaoWritesTheRoutesWorkbookBesideIt)
{
    Runner r;
    QStringList abertos;
    // Replaces the call that would open the workbook in another program, and records which file
    // was handed over.
    r.w->abridorPlanilha = [&](const QString& c) {
        abertos << c;
        return true;
    };
    EXPECT_FALSE(r.w->btnExportaTodaInspec->isEnabled());
    for (const char* c : {"Planta/A/A.INSP1", "Planta/B/B.INSP1", "Outra/X/X.INSP1"})
        ASSERT_TRUE(teste::escreveArquivo(r.b.caminho(QString::fromUtf8(c)), kChecklistA));
    ASSERT_TRUE(r.w->AbreRota(r.b.rota(teste::rotaAB())));
    ASSERT_TRUE(r.w->btnExportaTodaInspec->isEnabled());
    r.w->btnExportaTodaInspec->click();
    const QString xlsx = r.b.caminho(QStringLiteral("Rotas/ROTA1.xlsx"));
    EXPECT_EQ(abertos, QStringList{xlsx});
    EXPECT_TRUE(r.msg.shown().isEmpty());
    PastaTrabalho p;
    ASSERT_TRUE(leXlsx(xlsx, p));
    ASSERT_EQ(p.quantidadeFolhas(), 1);
    // Gives an empty text where no cell exists, so that an absent machine can be checked like any
    // other cell.
    auto texto = [&](int l, int c) {
        const CelulaPlanilha* cel = p.celula(0, l, c);
        return cel ? cel->texto : QString();
    };
    EXPECT_EQ(texto(2, 1), QStringLiteral("A"));
    // The machines lie side by side, six columns apart: A starts at 1, B at 7, and a third would
    // start at 13, where nothing may stand.
    EXPECT_EQ(texto(2, 7), QStringLiteral("B"));
    EXPECT_EQ(texto(2, 13), QString());  // not on the route
    EXPECT_EQ(texto(2, 15), QStringLiteral("BOM"));
    EXPECT_EQ(texto(4, 16), QStringLiteral("2"));

    const QByteArray outro = "não é uma planilha";
    ASSERT_TRUE(teste::escreveArquivo(xlsx, outro));
    r.w->btnExportaTodaInspec->click();
    EXPECT_EQ(teste::leArquivo(xlsx), outro);
    // Still the one from the first export: after a refusal the file is not opened either.
    EXPECT_EQ(abertos.size(), 1);
    ASSERT_EQ(r.msg.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(r.msg.last().contains(xlsx)) << r.msg.last().toStdString();

    r.w->FechaRota();
    EXPECT_FALSE(r.w->btnExportaTodaInspec->isEnabled());
}

TEST(FrmRotas, StateButtonsLookForTheCollectorForALoggedInUserOffTheVirtualMachine)
{
    struct Caso {
        int nivel;
        bool maquinaVirtual;
        int buscas;
    };
    // The collector is looked for only when somebody is logged in and the virtual machine is not
    // selected; being an administrator makes no difference.
    for (const Caso c : {Caso{0, false, 0}, Caso{1, false, 1}, Caso{2, false, 1}, Caso{2, true, 0}}) {
        Runner r;
        r.p.nivel = c.nivel;
        r.p.maquinaVirtual = c.maquinaVirtual;
        TPaginaInspecao* p = r.w->PaginaInspecao;
        EXPECT_EQ(p->BtnEstado[3]->toolTip(), QStringLiteral("RUIM"));
        p->BtnEstado[1]->click();
        EXPECT_EQ(r.p.buscas, c.buscas) << c.nivel << c.maquinaVirtual;
    }
}

TEST(FrmRotas, TheStateButtonsStandWhereThePreferenceSaysAndTheFontSizesTheCells)
{
    Runner r;
    ASSERT_TRUE(teste::escreveArquivo(r.b.caminho(QStringLiteral("Planta/A/A.INSP1")), kChecklistA));
    ASSERT_TRUE(r.w->AbreRota(r.b.rota(teste::rotaAB())));
    r.w->Foca(r.item(QStringLiteral("Planta\\A\\a1"))->parent());
    r.w->resize(760, 600);
    TPaginaInspecao* p = r.w->PaginaInspecao;
    // The order matters, as the values 0 to 3 are passed on as the position numbers AlinhaMenu()
    // takes.
    enum Lado { Acima, Direita, Esquerda, Abaixo };
    for (int posicao : {Acima, Direita, Esquerda, Abaixo}) {
        r.w->AlinhaMenu(posicao);
        // The new layout is applied while events are handled; without this the geometry read next
        // could be the old one.
        QApplication::processEvents();
        const QRect g = p->GridInspec->geometry(), e = p->BarraEstados->geometry();
        EXPECT_EQ(p->BarraEstados->orientation(),
                  posicao == Direita || posicao == Esquerda ? Qt::Vertical : Qt::Horizontal) << posicao;
        switch (posicao) {
        // QRect::bottom() is the last row inside the rectangle, not the one after it, so bars that
        // just touch the grid pass as well.
        case Acima: EXPECT_LE(e.bottom(), g.top()); break;
        case Direita: EXPECT_GE(e.left(), g.right()); break;
        case Esquerda: EXPECT_LE(e.right(), g.left()); break;
        case Abaixo: EXPECT_GE(e.top(), g.bottom()); break;
        }
    }
    for (int tamanho : {8, 16}) {
        r.w->AjustaFonteInspec(tamanho);
        EXPECT_EQ(p->GridInspec->font().pointSize(), tamanho);
        // The sizes are measured with the font in use instead of being fixed, so the check holds
        // on machines with other fonts. Row and column must leave 10 pixels beyond the text.
        const QFontMetrics fm(p->GridInspec->font());
        EXPECT_GE(p->GridInspec->rowHeight(1), fm.height() + 10);
        EXPECT_GE(p->GridInspec->columnWidth(0), fm.horizontalAdvance(QStringLiteral("Vazamento")) + 10);
    }
}

// The camera as the runner sees it.
class CameraFalsa final : public ICameraRota {
public:
    bool ligada = false;
    // Liga() counts without switching on, so the test decides through "ligada" when the camera is
    // running, as a real one needs time to start.
    int ligacoes = 0;
    // A default image is null, which stands for a camera that is on but has no picture yet.
    QImage foto;
    bool Disponivel() const override { return true; }
    bool Ligada() const override { return ligada; }
    void Liga() override { ++ligacoes; }
    QImage Foto() const override { return foto; }
};

TEST(FrmRotas, FotoStartsTheCameraThenMakesItsPictureThePointPhoto)
{
    Runner r;
    EXPECT_FALSE(r.w->BtnCameraRota->isEnabled());
    CameraFalsa c;
    r.w->setCamera(&c);
    // A camera, but no route yet.
    EXPECT_FALSE(r.w->BtnCameraRota->isEnabled());
    // No configuration files are written in this test, so the point's folder has to be made for
    // the photo.
    QDir().mkpath(r.b.caminho(QStringLiteral("Planta/A")));
    ASSERT_TRUE(r.w->AbreRota(r.b.rota(teste::rotaAB())));
    EXPECT_TRUE(r.w->BtnCameraRota->isEnabled());
    const QString jpg = r.b.caminho(QStringLiteral("Planta/A/a1.jpg"));
    // Off: started, nothing more.
    r.w->BtnCameraRota->click();
    EXPECT_EQ(c.ligacoes, 1);
    EXPECT_FALSE(QFile::exists(jpg));
    // On without a picture yet: nothing.
    c.ligada = true;
    r.w->BtnCameraRota->click();
    EXPECT_FALSE(QFile::exists(jpg));
    // A picture: the focused point's photo, 640 x 480.
    c.foto = QImage(1280, 720, QImage::Format_RGB32);
    c.foto.fill(Qt::darkRed);
    r.w->BtnCameraRota->click();
    // The picture went in as 1280 x 720, so this size shows that it was rescaled before saving.
    EXPECT_EQ(QImage(jpg).size(), QSize(640, 480));
    EXPECT_FALSE(r.w->ImageRota->pixmap().isNull());
    EXPECT_EQ(c.ligacoes, 1);
    // Again: asked; No keeps the photo, Yes replaces it.
    const QByteArray antes = teste::leArquivo(jpg);
    c.foto.fill(Qt::darkBlue);
    r.msg.answer(Resposta::Nao);
    r.w->BtnCameraRota->click();
    EXPECT_EQ(r.msg.texts(ScriptedMessages::Kind::Question).last(), tr_("Arquivo existe. substituir?"));
    EXPECT_EQ(teste::leArquivo(jpg), antes);
    r.msg.answer(Resposta::Sim);
    r.w->BtnCameraRota->click();
    EXPECT_NE(teste::leArquivo(jpg), antes);
    // A machine: shown, saved nowhere.
    r.w->Foca(r.item(QStringLiteral("Planta\\B\\b1"))->parent());
    r.w->BtnCameraRota->click();
    EXPECT_FALSE(r.w->ImageRota->pixmap().isNull());
    // Neither the folder above nor one named after the machine gets a file: the picture stays on
    // the window.
    EXPECT_EQ(QDir(r.b.caminho(QStringLiteral("Planta"))).entryList({QStringLiteral("*.jpg")}, QDir::Files), QStringList());
    EXPECT_FALSE(QFile::exists(r.b.caminho(QStringLiteral("Planta/B.jpg"))));
    // One question for No and one for Yes; the machine's picture asked nothing, as it overwrites
    // nothing.
    EXPECT_EQ(r.msg.texts(ScriptedMessages::Kind::Question).size(), 2);
}

// Pictures of the runner with twelve points (read, in alarm, justified, a photo), in each
// language, when KORU_SCREENSHOT names where.
TEST(FrmRotas, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    Runner r;
    // Five points are read; entries 3 and 4 then lose their alarm and so look justified, the
    // latter without a value too.
    std::vector<TPontoRota> pontos = dozePontos(5);
    pontos[1].Alarme = 2;
    pontos[2].Alarme = 3;
    pontos[3].Alarme = 0;
    pontos[4].Alarme = 0;
    pontos[4].Valor.clear();
    QImage foto(640, 480, QImage::Format_RGB32);
    foto.fill(QColor(70, 110, 150));
    QDir().mkpath(r.b.caminho(QStringLiteral("Planta/M1")));
    ASSERT_TRUE(Salva_JPG(r.b.caminho(QStringLiteral("Planta/M1/p1.jpg")), foto));
    ASSERT_TRUE(r.w->AbreRota(r.b.rota(pontos)));
    ASSERT_TRUE(teste::escreveArquivo(r.b.caminho(QStringLiteral("Planta/M2/M2.INSP1")), kChecklistA));
    r.w->resize(760, 480);
    // A point, then a machine with its checklist before an administrator.
    r.p.nivel = 2;
    r.w->Set_Usuario_Rota();
    // An unset variable gives 0, so the state buttons stand above the grid unless another position
    // is asked for.
    r.w->AlinhaMenu(qEnvironmentVariableIntValue("KORU_POSICAO_MENU"));
    for (const char* l : {"pt", "en", "es"}) {
        setLanguage(QString::fromLatin1(l));
        // The window already carries its texts, so a new language shows only after they are set
        // again.
        r.w->Traduz();
        r.w->Foca(r.item(QStringLiteral("Planta\\M1\\p1")));
        // Lets pending layout and painting finish before the picture is taken.
        QApplication::processEvents();
        ASSERT_TRUE(r.w->grab().save(destino + QStringLiteral("_rotas_") + QString::fromLatin1(l) + QStringLiteral(".png")));
        r.w->Foca(r.item(QStringLiteral("Planta\\M2\\p1"))->parent());
        QApplication::processEvents();
        ASSERT_TRUE(r.w->grab().save(destino + QStringLiteral("_inspecao_") + QString::fromLatin1(l) + QStringLiteral(".png")));
    }
    // The language is shared by the whole process, so it is put back for the tests that run
    // afterwards.
    setLanguage(QStringLiteral("pt"));
}

} // namespace
} // namespace koru
