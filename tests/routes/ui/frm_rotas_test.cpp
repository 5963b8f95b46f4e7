// The route runner over a main window of its own: routes opened into its tree and counters,
// points opened, machines justified, moved, the route reset, the report list, the conditions of
// the update after a save. The walk through the real main window is in tests/shell/ui.
#include "routes/RotaTeste.h"

#include "core/Geral.h"
#include "platform/Translate.h"
#include "routes/ui/FotoPonto.h"
#include "routes/ui/FrmRotas.h"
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
    int adquiridas = 0, salvas = 0, retidos = 0;
    QStringList abertas;
    QString rpm = QStringLiteral("-");
    QDockWidget* dock = nullptr;

    QString DiretorioBase() const override { return base; }
    QString DiretorioRotas() const override { return base; }
    QString NomeConfig() const override { return nomeConfig; }
    int NumeroJanelas() const override { return janelas; }
    bool LogOculto() const override { return false; }
    bool AgendadorRodando() const override { return agendador; }
    void SeguraPedidos(bool segura) override { retidos += segura ? 1 : -1; }
    bool AbreConfigPonto(const QString& caminho) override
    {
        abertas << QFileInfo(caminho).fileName();
        if (!QFileInfo(caminho).isFile())
            return false;
        nomeConfig = caminho;
        janelas = 1;
        return true;
    }
    void HabilitaLerTodosCanais() override {}
    bool Adquire() override { return ++adquiridas > 0; }
    bool SalvarTodos() override { return ++salvas > 0; }
    void DefineRPM(const QString& r) override { rpm = r; }
    void MostraUltimaLeitura() override {}
    void HabilitaMSN(bool h) override { msn = h; }
    bool ArquivosEmAnalise() const override { return arquivosEmAnalise; }
    QDockWidget* PainelDock() override { return dock; }
    int NivelUsuario() const override { return 1; }
    QString NomeUsuario() const override { return QStringLiteral("Ana"); }
};

struct Runner {
    BaseRota b;
    ScriptedMessages msg;
    PrincipalFalso p;
    std::unique_ptr<TfrmRotas> w;
    Runner()
    {
        p.base = b.base() + QLatin1Char('/');
        w = std::make_unique<TfrmRotas>(p);
        w->show();
    }
    QStandardItem* item(const QString& arquivo) const
    {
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
            const QString c = b.caminho(QString(pt.Arquivo).replace(QLatin1Char('\\'), QLatin1Char('/')) + QStringLiteral(".CFG9"));
            QDir().mkpath(QFileInfo(c).path());
            EXPECT_TRUE(teste::escreveArquivo(c, "{}"));
        }
    }
};

std::vector<TPontoRota> dozePontos(int lidos)
{
    std::vector<TPontoRota> p;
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
            EXPECT_EQ(r.w->Focado(), r.item(QStringLiteral("Planta\\M%1\\p%2").arg(c.lidos / 3 + 1).arg(c.lidos % 3 + 1)));
        }
    }
}

TEST(FrmRotas, AMissingRouteLeavesTheOpenOne)
{
    Runner r;
    const QString rota = r.b.rota(teste::rotaAB());
    ASSERT_TRUE(r.w->AbreRota(rota));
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
    const std::vector<TPontoRota> pontos = {{QStringLiteral("Planta\\A\\Motor 1.5"), false, 0, 1, {}},
                                            {QStringLiteral("..\\x"), false, 0, 2, {}}};
    r.configs({pontos[0]});
    QImage foto(200, 150, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    ASSERT_TRUE(Salva_JPG(r.b.caminho(QStringLiteral("Planta/A/Motor 1.5.jpg")), foto));
    ASSERT_TRUE(r.w->AbreRota(r.b.rota(pontos)));
    QStandardItem* motor = r.item(pontos[0].Arquivo);
    ASSERT_EQ(r.w->Focado(), motor);
    // Focused: its path, caption and photo shown.
    EXPECT_EQ(r.w->StatusPaneNomeArq->text(), pontos[0].Arquivo);
    EXPECT_FALSE(r.w->ImageRota->pixmap().isNull());
    r.w->AbreFocado();
    r.w->AbreFocado();
    EXPECT_EQ(r.p.abertas, QStringList{QStringLiteral("Motor 1.5.CFG9")});
    EXPECT_EQ(r.w->Rota().PontoAtual(), motor);
    // "..\x" is listed, never opened.
    r.w->actNextConfigExecute();
    EXPECT_EQ(r.w->Focado(), r.item(QStringLiteral("..\\x")));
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
    r.w->Justifica();
    EXPECT_EQ(r.w->Focado(), r.item(QStringLiteral("Planta\\B\\b1")));
    const std::vector<TPontoRota> p = r.b.pontos(rota);
    for (int i = 0; i < 3; ++i) {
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
    EXPECT_TRUE(r.b.pontos(rota)[2].Lido);
    EXPECT_TRUE(r.msg.shown().isEmpty());

    // A document gone meanwhile: said, nothing marked, the focus moves on all the same.
    const QString outra = r.b.rota(teste::rotaAB(), QStringLiteral("Rotas/ROTA2.ROTA8"));
    ASSERT_TRUE(r.w->AbreRota(outra));
    ASSERT_TRUE(QFile::rename(outra, outra + QStringLiteral(".fora")));
    r.w->Justifica();
    ASSERT_TRUE(QFile::rename(outra + QStringLiteral(".fora"), outra));
    ASSERT_EQ(r.msg.shown().size(), 1);
    EXPECT_TRUE(r.msg.last().startsWith(tr_("Erro ao salvar arquivo")));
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
    r.w->ZeraRota();
    EXPECT_EQ(r.w->StatusPaneContaPontoRota->text(), QStringLiteral("3/12"));
    r.msg.answer(Resposta::Sim);
    r.w->ZeraRota();
    EXPECT_EQ(r.msg.texts(ScriptedMessages::Kind::Question).last(), tr_("Apagar registro dos pontos medidos?"));
    EXPECT_EQ(r.w->StatusPaneContaPontoRota->text(), QStringLiteral("0/12"));
    EXPECT_EQ(r.w->ProgressStatusRota->value(), 0);
    QStandardItem* p1 = r.item(QStringLiteral("Planta\\M1\\p1"));
    EXPECT_EQ(ImagemDoItem(p1), ImagemSemLeitura);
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
    EXPECT_EQ(m4->row(), 2);
    const std::vector<TPontoRota> p = r.b.pontos(rota);
    EXPECT_EQ(p[0].Arquivo, QStringLiteral("Planta\\M1\\p1"));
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
    r.w->AdicionaListaRelatorio();
    r.w->Foca(m2);
    r.w->AdicionaListaRelatorio();
    EXPECT_EQ(lista.pastas, (QStringList{QStringLiteral("Planta\\M1\\"), QStringLiteral("Planta\\M2\\")}));
    EXPECT_EQ(ImagemDoItem(m1), ImagemListaRelatorio);
    r.w->RemoveListaRelatorio();
    EXPECT_EQ(lista.pastas, QStringList{QStringLiteral("Planta\\M1\\")});
    EXPECT_EQ(ImagemDoItem(m2), ImagemSemLeitura);
    // A point or a plant is no machine.
    r.w->Foca(r.item(QStringLiteral("Planta\\M1\\p1")));
    EXPECT_FALSE(r.w->MenuAdicLista->isEnabled());
    r.w->LimpaListaRelatorio();
    EXPECT_TRUE(lista.pastas.isEmpty());
    EXPECT_EQ(ImagemDoItem(m1), ImagemSemLeitura);
    EXPECT_EQ(ImagemDoItem(r.item(QStringLiteral("Planta\\M1\\p1"))), ImagemLido + 1);
    EXPECT_EQ(r.w->StatusPaneContaPontoRota->text(), QStringLiteral("3/12"));
}

TEST(FrmRotas, TheSaveUpdatesOnlyTheCurrentPointWhileShown)
{
    Runner r;
    std::vector<TPontoRota> pontos = teste::rotaAB();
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
    EXPECT_EQ(r.w->PerguntaSubstituir(), TSubstituicao::Mantem);
    EXPECT_TRUE(r.msg.shown().isEmpty());
    r.p.agendador = false;
    r.msg.answer(Resposta::Sim);
    EXPECT_EQ(r.w->PerguntaSubstituir(), TSubstituicao::Substitui);
    EXPECT_FALSE(r.w->isMinimized());
    r.w->AtualizaRota(l);
    EXPECT_EQ(r.b.pontos(rota)[0].Valor, FormataValor(2.5f));
    EXPECT_EQ(r.item(QStringLiteral("Planta\\A\\a1"))->text(), QStringLiteral("a1 (") + FormataValor(2.5f) + QStringLiteral(" mm/s RMS)"));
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
    EXPECT_EQ(r.p.retidos, 0);
    EXPECT_FALSE(r.w->isMinimized());
    // The default speed, empty, goes into the windows as it is; saved, then the next point.
    r.w->MedeSalvaComRPM();
    EXPECT_EQ(r.p.rpm, QString());
    EXPECT_EQ(r.p.salvas, 1);
    EXPECT_EQ(r.w->Focado(), r.item(QStringLiteral("Planta\\A\\a2")));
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
    QDockWidget dock(&principal);
    principal.addDockWidget(Qt::LeftDockWidgetArea, &dock);
    r.p.dock = &dock;
    r.p.arquivosEmAnalise = true;
    r.w->chkbxAnaliseBox->setChecked(true);
    EXPECT_FALSE(r.w->chkbxAnaliseBox->isChecked());
    EXPECT_TRUE(r.w->isWindow());
    r.p.arquivosEmAnalise = false;
    r.w->chkbxAnaliseBox->setChecked(true);
    EXPECT_EQ(dock.widget(), r.w.get());
    r.w->chkbxAnaliseBox->setChecked(false);
    EXPECT_TRUE(r.w->isWindow());
    EXPECT_EQ(dock.widget(), nullptr);
    r.w->setParent(nullptr);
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
    r.w->Foca(r.item(QStringLiteral("Planta\\M1\\p1")));
    r.w->resize(760, 480);
    for (const char* l : {"pt", "en", "es"}) {
        setLanguage(QString::fromLatin1(l));
        r.w->Traduz();
        QApplication::processEvents();
        ASSERT_TRUE(r.w->grab().save(destino + QStringLiteral("_rotas_") + QString::fromLatin1(l) + QStringLiteral(".png")));
    }
    setLanguage(QStringLiteral("pt"));
}

} // namespace
} // namespace koru
