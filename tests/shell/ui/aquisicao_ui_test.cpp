// "Adquire e Salva" in the main window as a user runs it: a fresh user's virtual machine, two
// channel windows of two tabs, a data folder and a saved configuration; the measurements come
// out drawn, evaluated and saved, with their trend rows.
#include "ShellTeste.h"
#include "support/ArquivoSemLeitura.h"
#include "support/ArquivosTeste.h"

#include "channel/Marcadores.h"
#include "channel/ui/FrmCanal.h"
#include "channel/ui/FrmSimula.h"
#include "channel/ui/PainelAnalise.h"
#include "channel/ui/PainelBuscaRol.h"
#include "platform/IniFile.h"
#include "platform/ui/BarraGrupos.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/JsonDoc.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/Programa.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr int Acel = 38, Vel = 39, Env = 37;

struct MedicaoVirtual {
    AmbienteUsuario amb;
    ScriptedMessages msg;
    std::unique_ptr<TFormMain> m;

    MedicaoVirtual()
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        m = IniciaKoru({});
        TFormMain& f = *m;
        // A data folder with its configuration document.
        const QString dados = f.DiretorioBase() + QStringLiteral("Planta/Bomba 1/");
        QDir().mkpath(dados);
        QFile cfg(dados + QStringLiteral("Bomba 1.CFG9"));
        if (cfg.open(QIODevice::WriteOnly))
            cfg.write("{}");
        f.SetDiretorioDados(dados);
        f.Canais.NomeConfig = cfg.fileName();
        f.FrmSimula->Simula.PosSensor = {1, 3};
        f.resize(1400, 900);
        const char* nomes[] = {"Motor LOA V", "Motor LA H"};
        for (int i = 0; i < 2; ++i) {
            f.actNovaJanela->trigger();
            TFrmCanal* j = f.Janela(i);
            j->SetNrCanal(i + 1);
            j->SetEditNomeCanal(QString::fromUtf8(nomes[i]));
            j->BtnK0->setChecked(i == 0);
            j->NovaAba();
            ajusta(*j->Frame(0), Vel, 4, 1);
            ajusta(*j->Frame(1), i == 0 ? Acel : Env, 4, 1);
        }
        f.Canais.MudouConfig = false;
        f.actJanelasVer->trigger();
    }
    ~MedicaoVirtual()
    {
        m->FechaSemPerguntas();
        setLanguage(QStringLiteral("pt"));
    }
    static void ajusta(TFrameSinalWidget& f, int imagem, int filtro, int linhas)
    {
        f.BtnNormaImagem = imagem;
        f.ComboBoxFiltro = filtro;
        f.ComboBoxLinhas = linhas;
        f.SpinEditMedia = 2;
        f.SetNorma();
        f.IndexFreqAnt = f.Norma.IndexFreq;
        f.IndexPontosAnt = f.Norma.IndexPontos;
        f.AtualizaControles();
    }
};

} // namespace

TEST(AquisicaoJanela, AdquireESalvaComAMaquinaVirtual)
{
    MedicaoVirtual t;
    TFormMain& m = *t.m;
    ASSERT_TRUE(m.MenuMqVirtual());
    ASSERT_TRUE(m.actMedirSalvar->isEnabled());
    m.actMedirSalvar->trigger();
    EXPECT_TRUE(t.msg.shown().isEmpty()) << t.msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(m.BtnLerTodosCanais->isChecked());
    EXPECT_TRUE(m.BtnLerTodosCanais->isEnabled());
    EXPECT_TRUE(m.BtnParar->isChecked());
    // Saved: "Salvar Todos" waits for the next acquisition.
    EXPECT_FALSE(m.actSalvarTodos->isEnabled());
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Bomba 1"));
    for (int i = 0; i < 2; ++i) {
        TFrmCanal* j = m.Janela(i);
        EXPECT_EQ(j->windowTitle(), j->EditNomeCanal());
        for (int a = 0; a < 2; ++a) {
            TFrameSinalWidget* f = j->Frame(a);
            SCOPED_TRACE(f->NomeArquivoSinal.toStdString());
            EXPECT_FALSE(f->Sinal_Lido);  // saved: nothing new for a second "Salvar Todos"
            EXPECT_TRUE(QFileInfo(f->NomeArquivoSinal).isFile());
            EXPECT_TRUE(QFileInfo(f->NomeHistorico).isFile());
            EXPECT_TRUE(f->NomeArquivoSinal.startsWith(m.DiretorioDados() + j->EditNomeCanal() + QLatin1Char('/')));
            EXPECT_EQ(f->LinhasDadosTendencia(), 1);
            EXPECT_FALSE(f->RChartFreq->model().items().empty());
        }
    }
    // The once-per-revolution input of the first window gives the machine's speed.
    EXPECT_NEAR(m.Janela(0)->Frame(0)->Dados.RPM, 1780.0f, 2.0f);
    // A second "Salvar Todos" has nothing new to save: the action is off until the next pass.
    m.actAdquire->trigger();
    EXPECT_TRUE(m.actSalvarTodos->isEnabled());
}

// One reading is saved once: a second "Salvar Todos" adds no second trend row.
TEST(AquisicaoJanela, SalvarTodosUmaVez)
{
    MedicaoVirtual t;
    TFormMain& m = *t.m;
    ASSERT_TRUE(m.actMedirSalvarExecute());
    t.msg.answer(Resposta::Sim);  // "Reescrever?", should it be asked
    m.actSalvarTodosExecute();
    for (int i = 0; i < 2; ++i)
        for (int a = 0; a < 2; ++a)
            EXPECT_EQ(m.Janela(i)->Frame(a)->LinhasDadosTendencia(), 1) << i << a;

    EXPECT_FALSE(m.actSalvarTodos->isEnabled());
}

// A tab whose folder cannot be written is reported and keeps its reading: "Salvar Todos" stays
// on, and once the folder is writable again a retry saves that tab alone.
TEST(AquisicaoJanela, SalvarTodosRepeteAAbaQueFalhou)
{
    MedicaoVirtual t;
    TFormMain& m = *t.m;
    ASSERT_TRUE(m.actAdquireExecute());
    TFrameSinalWidget* falha = m.Janela(1)->Frame(0);
    const QString pasta = m.DiretorioDados() + m.Janela(1)->EditNomeCanal();
    ASSERT_TRUE(QDir().mkpath(pasta));
    {
        const ArquivoSemLeitura fechada(pasta);
        if (!fechada.ativo())
            GTEST_SKIP() << "this system writes into a folder without permissions";
        EXPECT_FALSE(m.actSalvarTodosExecute());
    }
    EXPECT_FALSE(t.msg.texts().isEmpty());
    EXPECT_TRUE(m.actSalvarTodos->isEnabled());
    EXPECT_TRUE(falha->Sinal_Lido);
    EXPECT_FALSE(QFileInfo(falha->NomeArquivoSinal).isFile());
    // The other window's tabs were saved and are not saved again.
    for (int a = 0; a < 2; ++a) {
        EXPECT_FALSE(m.Janela(0)->Frame(a)->Sinal_Lido);
        EXPECT_EQ(m.Janela(0)->Frame(a)->LinhasDadosTendencia(), 1);
    }

    EXPECT_TRUE(m.actSalvarTodosExecute()) << t.msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(m.actSalvarTodos->isEnabled());
    for (int i = 0; i < 2; ++i)
        for (int a = 0; a < 2; ++a) {
            TFrameSinalWidget* f = m.Janela(i)->Frame(a);
            EXPECT_TRUE(QFileInfo(f->NomeArquivoSinal).isFile()) << i << a;
            EXPECT_EQ(f->LinhasDadosTendencia(), 1) << i << a;
        }
}

// Readings taken before a channel window was made or closed are not saved under the windows
// as they now stand.
TEST(AquisicaoJanela, SalvarTodosDepoisDeTrocarJanelas)
{
    MedicaoVirtual t;
    TFormMain& m = *t.m;
    ASSERT_TRUE(m.actAdquireExecute());
    m.actNovaJanela->trigger();
    EXPECT_FALSE(m.actSalvarTodosExecute());
    EXPECT_EQ(t.msg.texts(), QStringList{tr_("A configuração mudou depois da leitura: os sinais não foram salvos")});
    EXPECT_FALSE(QFileInfo(m.Janela(0)->Frame(0)->NomeArquivoSinal).isFile());
}

// The stop and Esc end a pass; while one runs no document opens and the windows cannot be
// closed: the actions that would are off, and the closing itself refuses.
TEST(AquisicaoJanela, ParadaDuranteAPassada)
{
    MedicaoVirtual t;
    TFormMain& m = *t.m;
    bool fechou = true;
    QStringList ligadas;
    int passos = 0;
    struct Parada : SimulaHost {
        std::function<void()> f;
        void passoAquisicao() override { f(); }
    } host;
    host.f = [&] {
        if (++passos == 5) {
            for (QAction* a : {m.actAbreConfig, m.actSalvaConfig, m.MenuSalvaConfig, m.actNovaJanela, m.actFechar,
                               m.MenuRecentes->menuAction(), m.MenuWizard, m.MenuImportaWave, m.ImportarCSVTempo})
                if (a->isEnabled())
                    ligadas << a->text();
            if (m.PanelDirBaseDrop->BtnAbreConfig->isEnabled())
                ligadas << QStringLiteral("Abre Config.");
            m.actFecharExecute();
            EXPECT_FALSE(m.AbreConfig(m.NomeConfig()));
            fechou = m.Canais.Quantidade() == 0;
            m.ActStop->trigger();
        }
    };
    m.FrmSimula->Simula.setHost(&host);
    EXPECT_FALSE(m.actAdquireExecute());
    m.FrmSimula->Simula.setHost(nullptr);
    EXPECT_FALSE(fechou);
    EXPECT_EQ(ligadas, QStringList());
    EXPECT_EQ(t.msg.texts(), QStringList(2, tr_("O KORU está Adquirindo")));
    EXPECT_TRUE(m.actAbreConfig->isEnabled() && m.actNovaJanela->isEnabled() && m.actFechar->isEnabled());
    EXPECT_EQ(m.StatusPaneComando->text(), tr_("Parado"));
    EXPECT_FALSE(m.BtnLerTodosCanais->isChecked());
    EXPECT_FALSE(m.Janela(0)->Frame(0)->Sinal_Lido);
}

// A picture of the main window after "Adquire e Salva", for a person to look at (KORU_SCREENSHOT
// is the file name's stem): waveforms, spectra, the alarm colour of a band above its levels and
// the trend tables filled.
TEST(AquisicaoJanela, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    MedicaoVirtual t;
    TFormMain& m = *t.m;
    m.PortuguesMenu->trigger();
    // The overall band above level 2 on the first window's shown tab, above level 1 on the
    // second's.
    const float niveis[2][2] = {{0.01f, 0.02f}, {0.01f, 1000.0f}};
    for (int i = 0; i < 2; ++i) {
        TFrameSinalWidget* f = m.Janela(i)->Frame(1);
        f->Alarme.Ativo[0] = true;
        f->Alarme.Nivel1[0] = niveis[i][0];
        f->Alarme.Nivel2[0] = niveis[i][1];
        f->SetAlarme();
    }
    m.actMedirSalvar->trigger();
    // A second measurement a second later: two trend rows.
    QThread::sleep(1);
    m.actMedirSalvar->trigger();
    QApplication::processEvents();
    for (QAction* idioma : {m.PortuguesMenu, m.EnglishMenu}) {
        idioma->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(m.grab().save(destino + QStringLiteral("_aquisicao_") + language() + QStringLiteral(".png")));
    }
}

// A saved measurement shown again from its trend row: the file is read, never written.
TEST(AquisicaoJanela, LinhaDaTendenciaNaoReescreveAMedida)
{
    MedicaoVirtual t;
    TFormMain& m = *t.m;
    m.actMedirSalvar->trigger();
    ASSERT_TRUE(t.msg.shown().isEmpty()) << t.msg.texts().join(QLatin1Char('|')).toStdString();
    TFrameSinalWidget* f = m.Janela(0)->Frame(0);
    const QString arquivo = f->NomeArquivoSinal;
    QFile antes(arquivo);
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    const QByteArray bytes = antes.readAll();
    const QDateTime hora = QFileInfo(arquivo).lastModified();
    QThread::msleep(20);
    // Another row, then the measurement's row (the first data row).
    QTableView* v = f->TabTendenciaView;
    v->setCurrentIndex(v->model()->index(1, 0));
    v->setCurrentIndex(v->model()->index(LinhaDadosTendencia, 4));
    QApplication::processEvents();
    EXPECT_EQ(f->NomeArquivoSinal, arquivo);
    EXPECT_FALSE(f->RChartFreq->model().items().empty());
    QFile depois(arquivo);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), bytes);
    EXPECT_EQ(QFileInfo(arquivo).lastModified(), hora);
}

// A saved measurement names its file; the configuration opened again while its windows are up
// (from "Recentes" after the first save): the tables are read afresh with no row taken for shown, so that a click on the
// measurement's row shows it again.
TEST(AquisicaoJanela, ReabertaUmCliqueNaLinhaMostraAMedida)
{
    MedicaoVirtual t;
    TFormMain& m = *t.m;
    m.actMedirSalvar->trigger();
    ASSERT_TRUE(t.msg.shown().isEmpty()) << t.msg.texts().join(QLatin1Char('|')).toStdString();
    // The saved measurement's file names the charts and the tab's status line.
    {
        TFrameSinalWidget* f = m.Janela(0)->Frame(0);
        QApplication::processEvents();
        EXPECT_TRUE(f->StatusPaneNomeArquivoLabel->text().contains(QStringLiteral("Motor LOA V")))
            << f->StatusPaneNomeArquivoLabel->text().toStdString();
        EXPECT_EQ(f->RChartFreq->model().caption(), f->StatusPaneNomeArquivoLabel->text());
    }
    ASSERT_TRUE(m.actSalvaConfigExecute());
    const QString arquivo = m.Janela(0)->Frame(0)->NomeArquivoSinal;
    ASSERT_TRUE(m.AbreConfig(m.Canais.NomeConfig));
    QApplication::processEvents();
    TFrameSinalWidget* f = m.Janela(0)->Frame(0);
    QTableView* v = f->TabTendenciaView;
    const QModelIndex linha = v->model()->index(LinhaDadosTendencia, 2);
    v->scrollTo(linha);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(linha).center());
    QApplication::processEvents();
    EXPECT_EQ(f->NomeArquivoSinal, arquivo);
    EXPECT_FALSE(f->RChartFreq->model().items().empty());
    EXPECT_NEAR(m.Janela(0)->EditRPM(), 1780.0, 1.0);
}

// A picture taken during a pass, for a person to look at (KORU_SCREENSHOT as above): the main
// window with the function, configuration and file menus and the data-folder panel beside it,
// their open and close items off.
TEST(AquisicaoJanela, ScreenshotDuranteAPassada)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    MedicaoVirtual t;
    TFormMain& m = *t.m;
    bool feito = false;
    struct Passo : SimulaHost {
        std::function<void()> f;
        void passoAquisicao() override { f(); }
    } host;
    host.f = [&] {
        if (feito)
            return;
        feito = true;
        QImage img = m.grab().toImage();
        QPainter p(&img);
        int x = 10;
        for (QMenu* menu : {m.Funcoes, m.PopupMenuConfig, m.MenuArquivosMain}) {
            menu->popup(m.mapToGlobal(QPoint(x, 60)));
            QApplication::processEvents();
            p.drawPixmap(x, 60, menu->grab());
            x += menu->width() + 20;
            menu->hide();
        }
        m.PanelDirBaseDrop->resize(360, 300);
        p.drawPixmap(x, 60, m.PanelDirBaseDrop->grab());
        p.end();
        ASSERT_TRUE(img.save(destino + QStringLiteral("_passada_") + language() + QStringLiteral(".png")));
    };
    m.FrmSimula->Simula.setHost(&host);
    m.actAdquireExecute();
    m.FrmSimula->Simula.setHost(nullptr);
    EXPECT_TRUE(feito);
}

// The virtual machine's speed taken with "K0" down holds through two passes: the channel's speed
// field, the saved file's "RPM" and every trend row agree within 1 RPM of 1780, and the 6205's
// outer-race lines stand at 3.585 orders, 106.35 Hz.
TEST(AquisicaoJanela, VelocidadeDoK0EmDuasPassadas)
{
    MedicaoVirtual t;
    TFormMain& m = *t.m;
    TFrmCanal* j = m.Janela(0);
    TFrameSinalWidget* f = j->Frame(0);
    ASSERT_TRUE(j->BtnK0->isChecked());
    auto numero = [](QString s) { return s.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    for (int passada = 1; passada <= 2; ++passada) {
        SCOPED_TRACE(passada);
        m.actMedirSalvar->trigger();
        ASSERT_TRUE(t.msg.shown().isEmpty()) << t.msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_NEAR(j->EditRPM(), 1780.0, 1.0);
        EXPECT_NEAR(numero(IniFile(f->NomeArquivoSinal).ReadString(QStringLiteral("Geral"), QStringLiteral("RPM"))), 1780.0, 1.0);
        ASSERT_EQ(f->LinhasDadosTendencia(), passada);
        for (int r = LinhaDadosTendencia; r < LinhaDadosTendencia + passada; ++r)
            EXPECT_NEAR(numero(f->TabTendencia.Cells(2, r)), 1780.0, 1.0) << r;
    }

    TRol rol;
    rol.Marca = QStringLiteral("GEN");
    rol.Tipo = QStringLiteral("6205");
    rol.QtEle = 9;
    rol.FTF = 398;
    rol.BSF = 2357;
    rol.BPFO = 3585;
    rol.BPFI = 5415;
    m.PanelBaseRol->RolSelected = rol;
    TPainelAnalise& a = *j->PainelAnalise();
    a.GroupRol->Abre();
    a.ChkBxBuscaRol->setChecked(true);
    a.GridRolDblClickCell(1);
    a.ItensRol[3]->click();
    std::vector<double> bpfo;
    for (const ChartItem& i : f->RChartFreq->model().items())
        if (i.classe == ClasseMarcasCinematica && (i.kind == ChartItemKind::Path || i.kind == ChartItemKind::VLine))
            bpfo.push_back(i.kind == ChartItemKind::Path ? i.path.x.front() : i.pos.x());
    ASSERT_FALSE(bpfo.empty());
    std::sort(bpfo.begin(), bpfo.end());
    EXPECT_NEAR(bpfo.front(), 106.35, 0.1);
}
