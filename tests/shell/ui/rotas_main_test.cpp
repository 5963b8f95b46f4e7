// A route walked in the main window as a user walks it: the route opened by "Abrir Rota" (or
// the command line), its points opened from the runner, measured on the virtual machine and
// saved by "Adquire e Salva"; the point comes out read in the route document, the tree and the
// log, and a second reading of a point in alarm asks before it replaces the first.
#include "ShellTeste.h"

#include "channel/ui/FrmCanal.h"
#include "channel/ui/FrmSimula.h"
#include "frame/ui/FrameSinalWidget.h"
#include "core/Geral.h"
#include "platform/Translate.h"
#include "routes/DocumentoRota.h"
#include "routes/ui/FrmLogRota.h"
#include "routes/ui/FrmCamera.h"
#include "routes/ui/FrmRotas.h"
#include "routes/ui/PaginaInspecao.h"
#include "shell/DocumentoConfig.h"
#include "shell/ModeloPreferencias.h"
#include "shell/Usuarios.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"
#include "support/ArquivosTeste.h"
#include "support/FonteCameraFalsa.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr int Vel = 39, Env = 37;

QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A fresh user's KORU with the route ROTA1 of Planta > A > a1, a2 and Planta > B > b1, each
// point a configuration of two channel windows (a velocity and an envelope tab).
struct RotaNaJanela {
    AmbienteUsuario amb;
    ScriptedMessages msg;
    std::unique_ptr<TFormMain> m;
    QString base, rota;
    TfrmRotas* r = nullptr;

    explicit RotaNaJanela(bool pelaLinhaDeComando = false)
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        base = amb.home() + QLatin1Char('/');
        rota = base + QStringLiteral("Rotas/ROTA1.ROTA8");
        QDir().mkpath(base + QStringLiteral("Rotas"));
        EXPECT_TRUE(SalvaRotaNova(rota, {QStringLiteral("Planta/A/a1"), QStringLiteral("Planta/A/a2"),
                                         QStringLiteral("Planta/B/b1")}));
        m = IniciaKoru(pelaLinhaDeComando ? QStringList{rota} : QStringList{});
        TFormMain& f = *m;
        EXPECT_EQ(f.DiretorioBase(), base);
        r = f.FrmRotas;
        f.RespondeDialogo = [this](Dialogo tipo, const QString&, const QString&) {
            return tipo == Dialogo::AbrirRota ? rota : QString();
        };
        f.FrmSimula->Simula.PosSensor = {1, 3};
        f.resize(1400, 900);
        // a1's configuration, copied to a2 and b1.
        const QString a = base + QStringLiteral("Planta/A/");
        QDir().mkpath(a);
        QDir().mkpath(base + QStringLiteral("Planta/B"));
        f.SetDiretorioDados(a);
        for (int i = 0; i < 2; ++i) {
            f.actNovaJanela->trigger();
            TFrmCanal* j = f.Janela(i);
            j->SetNrCanal(i + 1);
            j->SetEditNomeCanal(QStringLiteral("Canal %1").arg(i + 1));
            j->NovaAba();
            ajusta(*j->Frame(0), Vel);
            ajusta(*j->Frame(1), Env);
        }
        f.Canais.NomeConfig = config("A/a1");
        EXPECT_TRUE(f.Documento->SalvaConfig(config("A/a1"), false));
        EXPECT_TRUE(QFile::copy(config("A/a1"), config("A/a2")));
        EXPECT_TRUE(QFile::copy(config("A/a1"), config("B/b1")));
        f.Canais.MudouConfig = false;
    }
    ~RotaNaJanela()
    {
        m->FechaSemPerguntas();
        setLanguage(QStringLiteral("pt"));
    }
    QString config(const char* ponto) const
    {
        return base + QStringLiteral("Planta/") + QString::fromLatin1(ponto) + QStringLiteral(".CFG9");
    }
    static void ajusta(TFrameSinalWidget& f, int imagem)
    {
        f.BtnNormaImagem = imagem;
        f.ComboBoxFiltro = 4;
        f.ComboBoxLinhas = 1;
        f.SpinEditMedia = 2;
        f.SetNorma();
        f.IndexFreqAnt = f.Norma.IndexFreq;
        f.IndexPontosAnt = f.Norma.IndexPontos;
        f.AtualizaControles();
    }
    // The overall band of every velocity tab above both levels: the reading is in alarm 3.
    void alarme()
    {
        for (int i = 0; i < m->Canais.Quantidade(); ++i) {
            TFrameSinalWidget* f = m->Janela(i)->Frame(0);
            f->Alarme.Ativo[0] = true;
            f->Alarme.Nivel1[0] = 0.001f;
            f->Alarme.Nivel2[0] = 0.002f;
            f->SetAlarme();
        }
    }
    QStandardItem* ponto(const char* caminho) const
    {
        for (QStandardItem* it : ItensEmOrdem(r->Rota().Arvore()))
            if (const TRotaFile* d = RotaDoItem(it); d && d->FileName == QString::fromLatin1(caminho))
                return it;
        return nullptr;
    }
    TPontoRota lido(int i) const
    {
        std::vector<TPontoRota> p;
        EXPECT_TRUE(LeRota(rota, &p));
        return p.size() > size_t(i) ? p[size_t(i)] : TPontoRota{};
    }
    std::vector<int> linhasTendencia() const
    {
        std::vector<int> l;
        for (int i = 0; i < m->Canais.Quantidade(); ++i)
            for (int a = 0; a < m->Janela(i)->NumeroAbas(); ++a)
                l.push_back(m->Janela(i)->Frame(a)->LinhasDadosTendencia());
        return l;
    }
    int leiturasNoLog() const
    {
        int n = 0;
        for (int i = 1; i < r->Rota().Log().RowCount(); ++i)
            n += r->Rota().Log().Celula(i, 2).Texto == tr_("Lido em") ? 1 : 0;
        return n;
    }
};

} // namespace

TEST(RotaJanela, MedeESalvaOPontoDaRotaEPerguntaAntesDeSubstituir)
{
    RotaNaJanela t;
    TFormMain& m = *t.m;
    ASSERT_NE(t.r, nullptr);
    EXPECT_EQ(m.Rotas(), static_cast<IRotas*>(t.r));
    EXPECT_FALSE(m.actMSN->isEnabled());
    m.actAbrirRota->trigger();
    EXPECT_TRUE(t.r->isVisible());
    ASSERT_EQ(t.r->Rota().NomeArquivoRota(), t.rota);
    EXPECT_EQ(t.r->NomeRota, t.rota);
    EXPECT_TRUE(m.actMSN->isEnabled());
    EXPECT_EQ(t.r->StatusPaneContaPontoRota->text(), QStringLiteral("0/3"));
    EXPECT_EQ(t.r->StatusPanePathArq->text(), QStringLiteral("ROTA1.ROTA8"));
    // The route opens on its first unread point; the next point opens its configuration, the
    // previous one a1's again.
    ASSERT_EQ(t.r->Focado(), t.ponto("Planta\\A\\a1"));
    m.actNextConfig->trigger();
    EXPECT_EQ(t.r->Focado(), t.ponto("Planta\\A\\a2"));
    EXPECT_EQ(QDir::cleanPath(m.NomeConfig()), QDir::cleanPath(t.config("A/a2")));
    m.actPreviousConfig->trigger();
    EXPECT_EQ(QDir::cleanPath(m.NomeConfig()), QDir::cleanPath(t.config("A/a1")));
    ASSERT_EQ(m.Canais.Quantidade(), 2);
    // The next machine is focused, not opened.
    m.ActNextMaq->trigger();
    EXPECT_EQ(t.r->Focado(), t.ponto("Planta\\B\\b1"));
    EXPECT_EQ(QDir::cleanPath(m.NomeConfig()), QDir::cleanPath(t.config("A/a1")));
    m.ActPrevMaq->trigger();
    EXPECT_EQ(t.r->Focado(), t.ponto("Planta\\A\\a2"));
    m.actPreviousConfig->trigger();
    EXPECT_EQ(t.r->Focado(), t.ponto("Planta\\A\\a1"));

    // The first reading: no question, the point read in alarm 3 with its velocity overall.
    t.alarme();
    m.actMedirSalvar->trigger();
    EXPECT_TRUE(t.msg.shown().isEmpty()) << t.msg.texts().join(QLatin1Char('|')).toStdString();
    TPontoRota p = t.lido(0);
    EXPECT_TRUE(p.Lido);
    EXPECT_EQ(p.Alarme, 3);
    EXPECT_FALSE(p.Valor.isEmpty());
    EXPECT_EQ(p.Valor, FormataValor(m.Janela(1)->Frame(0)->Dados.Bandas[0]));
    EXPECT_FALSE(t.lido(1).Lido);
    QStandardItem* a1 = t.ponto("Planta\\A\\a1");
    EXPECT_EQ(ImagemDoItem(a1), 22);
    EXPECT_EQ(a1->text(), QStringLiteral("a1 (") + p.Valor + QStringLiteral(" mm/s RMS)"));
    EXPECT_EQ(t.r->StatusPaneContaPontoRota->text(), QStringLiteral("1/3"));
    EXPECT_EQ(t.r->ProgressStatusRota->value(), 33);
    // The log: the point row, its reading, the alarm row and the bands in alarm; on disk as shown.
    const TLogRota& log = t.r->Rota().Log();
    EXPECT_EQ(log.TextosLinha(2).mid(1, 3), (QStringList{QStringLiteral("Planta"), QStringLiteral("A"), QStringLiteral("a1")}));
    EXPECT_EQ(log.Celula(3, 2).Texto, tr_("Lido em"));
    EXPECT_TRUE(log.Celula(4, 2).Texto.startsWith(tr_("Alarme em")));
    EXPECT_EQ(log.Celula(5, 2).Imagem, 22);
    TLogRota doDisco;
    EXPECT_EQ(doDisco.Carrega(NomeLogRota(t.rota)), TLogRota::TCarga::Lido);
    EXPECT_EQ(doDisco, log);
    // The log window follows the runner's route.
    ASSERT_NE(m.FrmLogRota, nullptr);
    EXPECT_EQ(m.FrmLogRota->NomeMostrado(), QStringLiteral("ROTA1.ROTA8"));
    EXPECT_EQ(m.FrmLogRota->Log(), log);
    EXPECT_EQ(t.linhasTendencia(), (std::vector<int>{1, 1, 1, 1}));

    // Read again: Cancel saves nothing at all.
    const QByteArray antes = conteudo(t.rota);
    t.msg.answer(Resposta::Cancelar);
    m.actMedirSalvar->trigger();
    EXPECT_EQ(t.msg.last(), tr_("Esse Ponto já foi Lido") + QLatin1Char('\n') + tr_("Substituir a leitura Anterior") + QLatin1Char('?'));
    EXPECT_EQ(conteudo(t.rota), antes);
    EXPECT_EQ(t.linhasTendencia(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(t.leiturasNoLog(), 1);
    // No keeps the earlier reading beside the new one.
    t.msg.answer(Resposta::Nao);
    m.actMedirSalvar->trigger();
    EXPECT_EQ(t.linhasTendencia(), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(t.leiturasNoLog(), 2);
    // Yes: the new reading in place of the one before.
    t.msg.answer(Resposta::Sim);
    m.actMedirSalvar->trigger();
    EXPECT_EQ(t.msg.pendingAnswers(), 0);
    EXPECT_EQ(t.msg.texts(ScriptedMessages::Kind::Question).size(), 3);
    EXPECT_EQ(t.linhasTendencia(), (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(t.leiturasNoLog(), 3);
    EXPECT_EQ(t.r->StatusPaneContaPontoRota->text(), QStringLiteral("1/3"));
    EXPECT_EQ(t.msg.texts(ScriptedMessages::Kind::Warning), QStringList());
}

// The route opened from the command line; a save of another configuration, or with the runner
// hidden, leaves the route as it is.
TEST(RotaJanela, SoAConfiguracaoDoPontoComORunnerVisivelAtualizaARota)
{
    RotaNaJanela t(true);
    TFormMain& m = *t.m;
    ASSERT_EQ(t.r->Rota().NomeArquivoRota(), t.rota);
    EXPECT_TRUE(t.r->isVisible());
    EXPECT_EQ(t.r->StatusPaneContaPontoRota->text(), QStringLiteral("0/3"));
    m.actAbrirConfigRota->trigger();
    ASSERT_EQ(t.r->Rota().PontoAtual(), t.ponto("Planta\\A\\a1"));
    const QByteArray antes = conteudo(t.rota);
    // b1 opened by the main window, not from the runner.
    ASSERT_TRUE(m.AbreConfig(t.config("B/b1")));
    m.actMedirSalvar->trigger();
    EXPECT_EQ(t.linhasTendencia(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(conteudo(t.rota), antes);
    // a1 again, the runner hidden.
    ASSERT_TRUE(m.AbreConfig(t.config("A/a1")));
    t.r->hide();
    m.actMedirSalvar->trigger();
    EXPECT_EQ(t.linhasTendencia(), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(conteudo(t.rota), antes);
    EXPECT_FALSE(QFileInfo::exists(NomeLogRota(t.rota)));
    // Shown (minimised counts), the save marks the point.
    t.r->showMinimized();
    m.actMedirSalvar->trigger();
    EXPECT_TRUE(t.lido(0).Lido);
    EXPECT_TRUE(t.msg.shown().isEmpty()) << t.msg.texts().join(QLatin1Char('|')).toStdString();
}

// "Mede, Salva e Abre Próximo Ponto": a1 measured and saved, a2 opened; the analysis mode puts
// the runner into the main window's dock panel and takes it out again.
TEST(RotaJanela, MedeSalvaEAbreOProximoEDocaNaJanela)
{
    RotaNaJanela t;
    TFormMain& m = *t.m;
    m.actAbrirRota->trigger();
    m.actMSN->trigger();
    EXPECT_TRUE(t.lido(0).Lido);
    EXPECT_EQ(t.r->Focado(), t.ponto("Planta\\A\\a2"));
    EXPECT_EQ(QDir::cleanPath(m.NomeConfig()), QDir::cleanPath(t.config("A/a2")));
    EXPECT_FALSE(t.r->isMinimized());
    EXPECT_TRUE(t.msg.shown().isEmpty()) << t.msg.texts().join(QLatin1Char('|')).toStdString();

    t.r->chkbxAnaliseBox->setChecked(true);
    ASSERT_NE(m.pnlDock, nullptr);
    EXPECT_EQ(m.pnlDock->widget(), t.r);
    EXPECT_TRUE(m.pnlDock->isVisible());
    EXPECT_TRUE(t.r->chkbxAnalise());
    // Docked, the window stays out of the way of the close and of the frames' questions.
    t.r->Minimiza();
    EXPECT_FALSE(t.r->isMinimized());
    EXPECT_FALSE(t.r->close());
    // A click on a point opens it and shows its newest reading.
    m.actPreviousConfig->trigger();
    EXPECT_EQ(QDir::cleanPath(m.NomeConfig()), QDir::cleanPath(t.config("A/a1")));
    EXPECT_TRUE(m.Janela(0)->Frame(0)->RChartFreq != nullptr);
    t.r->chkbxAnaliseBox->setChecked(false);
    EXPECT_TRUE(t.r->isWindow());
    // Out of the dock, still owned by the main window.
    EXPECT_EQ(t.r->parentWidget(), &m);
    EXPECT_EQ(t.r->windowType(), Qt::Dialog);
    EXPECT_TRUE(t.r->isVisible());
    EXPECT_FALSE(m.pnlDock->isVisible());
    EXPECT_FALSE(t.r->chkbxAnalise());
}

// The runner's inspection page follows the preferences and the login; its "Foto" presses the
// main window's "Foto" button, and the picture of the camera becomes the point's photo.
TEST(RotaJanela, InspecaoECameraDoRunner)
{
    RotaNaJanela t;
    TFormMain& m = *t.m;
    const QByteArray checklist = R"({"Tabelas": [{"Titulo": "Mecânica", "Linhas": [{"0": "Ruído", "1": 1, "2": "", "3": "0", "4": ""}]}]})";
    ASSERT_TRUE(escreveArquivo(t.base + QStringLiteral("Planta/A/A.INSP1"), checklist));
    m.actAbrirRota->trigger();
    t.r->Foca(t.ponto("Planta\\A\\a1")->parent());
    TPaginaInspecao* p = t.r->PaginaInspecao;
    EXPECT_TRUE(t.r->PageControlInspec->isVisible());
    EXPECT_EQ(p->GridInspec->rowCount(), 2);

    ValoresPreferencias v = m.Prefs->valores();
    v.SpinnerFontInspec = 15;
    v.RdGroupPosicaoMenu = 3;
    m.Prefs->define(v);
    EXPECT_EQ(p->GridInspec->font().pointSize(), 15);
    EXPECT_EQ(p->PosicaoMenu(), 3);

    EXPECT_FALSE(p->ToolbarInspec->isVisible());
    ASSERT_TRUE(m.Usuarios->defineSenhaAdministrador(QStringLiteral("1234"), QStringLiteral("1234")));
    EXPECT_TRUE(p->ToolbarInspec->isVisible());
    EXPECT_TRUE(t.r->StatusPaneUsuario->isVisible());

    // The camera, with a webcam of the test's.
    auto* camera = m.findChild<TFrmCamera*>(QStringLiteral("TFrmCamera"));
    ASSERT_NE(camera, nullptr);
    auto* fonte = new FonteFalsa;
    camera->TrocaFonte(std::unique_ptr<IFonteCamera>(fonte));
    EXPECT_TRUE(t.r->BtnCameraRota->isEnabled());
    t.r->Foca(t.ponto("Planta\\A\\a1"));
    t.r->BtnCameraRota->click();
    EXPECT_TRUE(m.BtnFoto->isChecked());
    EXPECT_TRUE(camera->isVisible());
    EXPECT_TRUE(fonte->Rodando());
    const QString jpg = t.base + QStringLiteral("Planta/A/a1.jpg");
    EXPECT_FALSE(QFileInfo::exists(jpg));
    QImage quadro(1280, 720, QImage::Format_RGB32);
    quadro.fill(Qt::darkCyan);
    fonte->envia(quadro);
    t.r->BtnCameraRota->click();
    EXPECT_EQ(QImage(jpg).size(), QSize(640, 480));
    // The button up: the camera stops and hides.
    m.BtnFoto->setChecked(false);
    EXPECT_FALSE(fonte->Rodando());
    EXPECT_FALSE(camera->isVisible());
    // Started again, then every webcam unplugged: stopped, hidden, the button comes up.
    m.BtnFoto->setChecked(true);
    ASSERT_TRUE(fonte->Rodando());
    fonte->desliga(QStringLiteral("A"));
    fonte->desliga(QStringLiteral("B"));
    EXPECT_FALSE(fonte->Rodando());
    EXPECT_FALSE(camera->isVisible());
    EXPECT_FALSE(m.BtnFoto->isChecked());
    EXPECT_TRUE(t.msg.shown().isEmpty()) << t.msg.texts().join(QLatin1Char('|')).toStdString();
}

// Without a route the runner's steps and its "Foto" are disabled, in the runner and in the main
// window's menu; a route opened enables them, closed disables them again.
TEST(RotaJanela, SemRotaOsPassosEAFotoFicamDesabilitados)
{
    RotaNaJanela t;
    TFormMain& m = *t.m;
    m.Ferramenta("TfrmRotas").Mostra();
    QApplication::processEvents();
    const std::vector<std::pair<const char*, QWidget*>> botoes = {
        {"Próxima Config.", t.r->BtnNext},     {"Config. Anterior", t.r->btnPrevious},
        {"Próxima Máquina", t.r->BtnNextMaq},  {"Máquina Anterior", t.r->BtnPrevMaq},
        {"Abrir Config Rota", t.r->BtnAbrirConfig}, {"Foto", t.r->BtnCameraRota}};
    const auto habilitados = [&](bool h) {
        for (const auto& [nome, b] : botoes)
            EXPECT_EQ(b->isEnabled(), h) << nome;
        for (QAction* a : {m.actNextConfig, m.actPreviousConfig, m.ActNextMaq, m.ActPrevMaq, m.actAbrirConfigRota, m.actMSN})
            EXPECT_EQ(a->isEnabled(), h) << a->text().toStdString();
    };
    habilitados(false);
    // A click on a disabled step does nothing and says nothing.
    t.r->BtnNext->click();
    t.r->BtnCameraRota->click();
    EXPECT_FALSE(m.BtnFoto->isChecked());
    m.actAbrirRota->trigger();
    ASSERT_TRUE(t.r->Rota().Aberta());
    habilitados(true);
    t.r->BitBtnFechaRota->click();
    EXPECT_FALSE(t.r->Rota().Aberta());
    habilitados(false);
    EXPECT_TRUE(t.msg.shown().isEmpty()) << t.msg.texts().join(QLatin1Char('|')).toStdString();
}

// "Foto" with no webcam says so, from the runner and from the main window, and its button comes
// back up; so does a webcam that does not start.
TEST(RotaJanela, FotoSemCameraDizPorQue)
{
    RotaNaJanela t;
    TFormMain& m = *t.m;
    auto* camera = m.findChild<TFrmCamera*>(QStringLiteral("TFrmCamera"));
    ASSERT_NE(camera, nullptr);
    auto* fonte = new FonteFalsa;
    fonte->dispositivos.clear();
    camera->TrocaFonte(std::unique_ptr<IFonteCamera>(fonte));
    m.actAbrirRota->trigger();
    ASSERT_TRUE(t.r->BtnCameraRota->isEnabled());
    t.r->BtnCameraRota->click();
    EXPECT_EQ(t.msg.texts(ScriptedMessages::Kind::Warning), QStringList{tr_("Nenhuma câmera encontrada")});
    EXPECT_FALSE(m.BtnFoto->isChecked());
    EXPECT_FALSE(camera->isVisible());
    t.msg.clear();
    m.BtnFoto->click();
    EXPECT_EQ(t.msg.texts(ScriptedMessages::Kind::Warning), QStringList{tr_("Nenhuma câmera encontrada")});
    EXPECT_FALSE(m.BtnFoto->isChecked());
    // A stored device that is no longer there (its name unknown).
    t.msg.clear();
    fonte->dispositivos = {QStringLiteral("Webcam C1")};
    camera->CameraSelect = 3;
    m.BtnFoto->click();
    EXPECT_EQ(t.msg.texts(ScriptedMessages::Kind::Warning), QStringList{tr_("Não foi possível iniciar a câmera")});
    EXPECT_FALSE(m.BtnFoto->isChecked());
    EXPECT_FALSE(fonte->Rodando());
}

// Pictures of the runner beside the main window and docked into it, when KORU_SCREENSHOT names
// where.
TEST(RotaJanela, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    RotaNaJanela t;
    TFormMain& m = *t.m;
    m.actAbrirRota->trigger();
    t.alarme();
    m.actMSN->trigger();
    QApplication::processEvents();
    for (QAction* idioma : {m.PortuguesMenu, m.EnglishMenu}) {
        idioma->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(t.r->grab().save(destino + QStringLiteral("_runner_") + language() + QStringLiteral(".png")));
    }
    m.PortuguesMenu->trigger();
    t.r->chkbxAnaliseBox->setChecked(true);
    QApplication::processEvents();
    ASSERT_TRUE(m.grab().save(destino + QStringLiteral("_runner_docado.png")));
    t.r->chkbxAnaliseBox->setChecked(false);
}
