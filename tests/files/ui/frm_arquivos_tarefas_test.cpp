// The files window's jobs over configurations, started by its buttons: a main window of our own
// opens real configurations into real signal frames that read this window's buttons, over
// measurements and trends in a temporary data folder.
#include "files/ui/FrmArquivos.h"

#include "files/ConfigsTeste.h"
#include "files/TabelasODS.h"
#include "files/ui/IPrincipalArquivos.h"
#include "platform/Translate.h"
#include "support/ArquivosTeste.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// The main window: configurations open into real frames; the open marks and the holds are
// counted.
struct Principal final : IPrincipalArquivos {
    PrincipalTarefa t;
    bool mudou = false;
    int salvas = 0;
    bool abrindo = false;
    QList<bool> marcadaAoAbrir;  // whether each open came marked
    int seguras = 0, maiorSegura = 0;

    explicit Principal(const QString& base) : t(base) {}
    QString DiretorioBase() const override { return t.DiretorioBase(); }
    QString NomeConfig() const override { return t.dados.nomeConfig; }
    bool MudouConfig() const override { return mudou; }
    bool SalvaConfig() override
    {
        ++salvas;
        mudou = false;
        return true;
    }
    bool AbreConfig(const QString& caminho, QString* motivo) override
    {
        marcadaAoAbrir << abrindo;
        const bool ok = t.AbreConfig(caminho, motivo);
        // As the main window's open: a refusal said in a box, the mark taken off at its end.
        if (!ok)
            My_Message(*motivo + QStringLiteral("\nVerifique o diretório base"));
        abrindo = false;
        return ok;
    }
    void SetAbrindoConfig(bool a) override { abrindo = a; }
    bool AbrindoConfig() const override { return abrindo; }
    bool MenuSalvaConfigClick() override { return SalvaConfig(); }
    bool FechaTodasJanelas() override
    {
        t.janelas.clear();
        return true;
    }
    void GeraJSON(const QString& config) override { t.GeraJSON(config); }
    QFont FonteTabelas() const override { return {}; }
    int QuantidadeJanelas() const override { return t.QuantidadeJanelas(); }
    std::vector<TFrameSinal*> FramesJanela(int janela) const override { return t.FramesJanela(janela); }
    bool OcupadoPorFora() const override { return false; }
    void SeguraExternos(bool s) override
    {
        seguras += s ? 1 : -1;
        maiorSegura = std::max(maiorSegura, seguras);
    }
    QDockWidget* PainelDock() override { return nullptr; }
    void SoltaBotaoArquivos() override {}
};

// The files window over a data folder, its frames reading its buttons.
template <class Dados>
struct Tarefas : Dados {
    Principal p{this->base};
    TFrmArquivos j{p};

    Tarefas()
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        setLanguage("pt");
        p.t.janelaArquivos = &j;
        j.SetDiretorioBase(this->base);
    }
    ~Tarefas() { p.t.janelas.clear(); }
    // Every frame's CSV flags are off.
    bool semBandeiras() const
    {
        for (int k = 0; k < p.QuantidadeJanelas(); ++k)
            for (const TFrameSinal* f : p.FramesJanela(k))
                if (f->Gera_CSV_T || f->Gera_CSV_F)
                    return false;
        return true;
    }
};

} // namespace

TEST(TarefasArquivos, GerarArquivosCSVDaConfiguracaoEHistoricoGlobal)
{
    Tarefas<Planta> t;
    const QString csv = t.tmp.path() + QStringLiteral("/csv");
    ASSERT_TRUE(QDir().mkpath(csv));
    const QString config = t.caminho(QStringLiteral("Planta/M1/M1.CFG9"));
    const QByteArray velocidade = leArquivo(t.tendencia(t.vel));
    t.j.DirectoryEditBase_CSVEdit->setText(csv);
    for (QCheckBox* c : {t.j.chk_Global_CSV, t.j.chk_Espec_CSV, t.j.chk_Tempo_CSV, t.j.chk_CSV_Env})
        c->setChecked(true);
    for (QCheckBox* c : {t.j.chk_CSV_Vel, t.j.chk_CSV_Ace})
        c->setChecked(false);
    t.j.SelecionaPasta(t.caminho(QStringLiteral("Planta")));
    QPushButton* gera = t.j.btn_Gera_CSVBtn;
    ASSERT_TRUE(gera->isEnabled());
    const QString e = csv + QStringLiteral("/Planta/M1/P1/") + QDir(t.env).dirName();

    // Nothing selected in the list; then no kind checked: nothing starts.
    gera->click();
    EXPECT_EQ(t.msgs.last(), QStringLiteral("Selecione uma Configuração"));
    t.j.SelecionaItem(config);
    t.j.chk_CSV_Env->setChecked(false);
    gera->click();
    EXPECT_EQ(t.msgs.last(), QStringLiteral("Selecione pelo menos uma Unidade"));
    EXPECT_FALSE(gera->isChecked());
    t.j.chk_CSV_Env->setChecked(true);

    // The open configuration has unsaved changes: Cancel starts nothing.
    QString motivo;
    ASSERT_TRUE(t.p.t.AbreConfig(config, &motivo));
    t.p.mudou = true;
    t.msgs.clear();
    t.msgs.answer(Resposta::Cancelar);
    gera->click();
    EXPECT_EQ(t.msgs.texts(), QStringList{QStringLiteral("Salvar as Alterações?")});
    EXPECT_EQ(t.p.t.abertas.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(e + QStringLiteral("_T.csv")));
    EXPECT_FALSE(QDir(t.base + QStringLiteral("Arquivos CSV")).exists());
    EXPECT_FALSE(gera->isChecked());

    // Saved first, then both steps: the envelope tab's files, every trend's history CSV.
    t.msgs.clear();
    t.msgs.answer(Resposta::Sim);
    gera->click();
    EXPECT_EQ(t.p.salvas, 1);
    EXPECT_EQ(t.msgs.texts(), QStringList{QStringLiteral("Salvar as Alterações?")});
    EXPECT_EQ(t.p.t.abertas.size(), 2);
    EXPECT_EQ(t.p.marcadaAoAbrir.value(0), true);
    EXPECT_FALSE(t.p.abrindo);
    EXPECT_TRUE(QFileInfo::exists(e + QStringLiteral("_T.csv")));
    EXPECT_TRUE(QFileInfo::exists(e + QStringLiteral("_F.csv")));
    EXPECT_FALSE(QFileInfo::exists(csv + QStringLiteral("/Planta/M1/P1/") + QDir(t.vel).dirName() + QStringLiteral("_T.csv")));
    EXPECT_EQ(leArquivo(t.tendencia(t.vel)), velocidade);
    const QString historicos = t.base + QStringLiteral("Arquivos CSV/Planta/M1/P1/");
    for (const QString& setup : {t.vel, t.env})
        EXPECT_TRUE(QFileInfo::exists(historicos + QDir(setup).dirName() + QStringLiteral(".csv"))) << setup.toStdString();
    EXPECT_TRUE(t.semBandeiras());
    EXPECT_FALSE(gera->isChecked());
    EXPECT_EQ(t.j.StatusPaneArquivo->text(), QStringLiteral("Pronto"));
    EXPECT_EQ(t.p.maiorSegura, 1);
    EXPECT_EQ(t.p.seguras, 0);
    EXPECT_FALSE(t.j.TarefaRodando());

    // "Histórico Global" alone needs no configuration.
    QDir(t.base + QStringLiteral("Arquivos CSV")).removeRecursively();
    for (QCheckBox* c : {t.j.chk_Espec_CSV, t.j.chk_Tempo_CSV})
        c->setChecked(false);
    t.j.SelecionaItem(QString());
    t.msgs.clear();
    gera->click();
    EXPECT_TRUE(t.msgs.texts().isEmpty()) << t.msgs.texts().join('|').toStdString();
    EXPECT_EQ(t.p.t.abertas.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(historicos + QDir(t.vel).dirName() + QStringLiteral(".csv")));
}

TEST(TarefasArquivos, RefazHistoricoContaAsLinhasSemArquivo)
{
    Tarefas<Planta> t;
    // A backup moved two of the velocity tab's four measurements away; a configuration that
    // does not read lies beside the machine.
    const QString bkp = t.tmp.path() + QStringLiteral("/bkp/");
    QDir().mkpath(bkp);
    for (int d : {1, 2})
        ASSERT_TRUE(QFile::rename(t.vel + NomeArquivoDaData(dia(d)) + QStringLiteral(".KORU8"), bkp + QString::number(d)));
    escreveArquivo(t.caminho(QStringLiteral("Planta/M0.CFG9")), "{ quebrado");
    const QByteArray velocidade = leArquivo(t.tendencia(t.vel));
    const QString copia = t.vel + QDir(t.vel).dirName() + QStringLiteral(".BK1_HST9");
    t.j.chk_Global_CSV->setChecked(true);
    t.j.SelecionaPasta(t.caminho(QStringLiteral("Planta")));
    QToolButton* refaz = t.j.tlbtnRefazHistBtn;
    ASSERT_TRUE(refaz->isEnabled());

    // No: nothing changes.
    t.msgs.answer(Resposta::Nao);
    refaz->click();
    ASSERT_EQ(t.msgs.shown().size(), 1);
    EXPECT_EQ(t.msgs.shown()[0].kind, ScriptedMessages::Kind::Question);
    EXPECT_TRUE(t.msgs.last().contains(QStringLiteral(": 2\r"))) << t.msgs.last().toStdString();
    EXPECT_FALSE(t.j.chk_Global_CSV->isChecked());
    EXPECT_FALSE(refaz->isChecked());
    EXPECT_TRUE(t.p.t.abertas.isEmpty());
    EXPECT_EQ(leArquivo(t.tendencia(t.vel)), velocidade);
    EXPECT_FALSE(QFileInfo::exists(copia));

    // Yes: every trend of the tree rebuilt; the configuration that did not open is said in the
    // status pane and at the end, not in a box of its own.
    t.msgs.clear();
    t.msgs.answer(Resposta::Sim);
    refaz->click();
    EXPECT_EQ(linhasDaTendencia(t.tendencia(t.vel)), 2);
    EXPECT_EQ(linhasDaTendencia(copia), 4);
    EXPECT_EQ(linhasDaTendencia(t.tendencia(t.env)), 4);
    EXPECT_TRUE(t.semBandeiras());
    EXPECT_EQ(t.p.t.json, QStringList{t.caminho(QStringLiteral("Planta/M1/M1.CFG9"))});
    EXPECT_EQ(t.p.marcadaAoAbrir, (QList<bool>{true, true}));
    EXPECT_FALSE(t.p.abrindo);
    EXPECT_TRUE(t.j.StatusPaneErro->text().startsWith(QStringLiteral("Planta\\M0.CFG9: Arquivo Corrompido")))
        << t.j.StatusPaneErro->text().toStdString();
    const QStringList avisos = t.msgs.texts(ScriptedMessages::Kind::Warning);
    ASSERT_EQ(avisos.size(), 1) << avisos.join('|').toStdString();
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("Deixados como estavam:\rPlanta\\M0.CFG9: Arquivo Corrompido")))
        << avisos[0].toStdString();
    EXPECT_EQ(t.j.StatusPaneArquivo->text(), QStringLiteral("Pronto"));
    EXPECT_FALSE(refaz->isChecked());
    EXPECT_EQ(t.p.seguras, 0);

    // Nothing lost any more: no question; released before its first configuration, the job
    // stops there.
    t.msgs.clear();
    t.p.t.abertas.clear();
    QTimer::singleShot(0, refaz, [refaz] { refaz->click(); });
    refaz->click();
    EXPECT_TRUE(t.msgs.texts(ScriptedMessages::Kind::Question).isEmpty());
    EXPECT_TRUE(t.p.t.abertas.isEmpty());
    EXPECT_EQ(t.j.StatusPaneArquivo->text(), QStringLiteral("Interrompido"));
}

TEST(TarefasArquivos, RefazDashBoardDeCadaConfiguracao)
{
    Tarefas<BaseTeste> t;
    for (const char* c : {"Planta/M1/M1.CFG9", "Planta/M2/M2.cfg9", "Outra/M3.CFG9"})
        escreveArquivo(t.caminho(QString::fromLatin1(c)), "{}");
    t.j.SelecionaPasta(t.caminho(QStringLiteral("Planta")));
    t.j.btn_RefazDash->click();
    EXPECT_EQ(t.p.t.json, QStringList({t.caminho(QStringLiteral("Planta/M1/M1.CFG9")), t.caminho(QStringLiteral("Planta/M2/M2.cfg9"))}));
    EXPECT_TRUE(t.p.t.abertas.isEmpty());
    EXPECT_FALSE(t.j.btn_RefazDash->isChecked());
    EXPECT_EQ(t.j.StatusPaneArquivo->text(), QStringLiteral("Pronto"));
    EXPECT_TRUE(t.msgs.texts().isEmpty());
}

namespace {

// The ";" fields of a table's lines, each line ended by fim.
QList<QStringList> campos(QByteArray texto, const QByteArray& fim)
{
    EXPECT_TRUE(texto.endsWith(fim));
    texto.chop(fim.size());
    QList<QStringList> linhas;
    for (const QString& l : QString::fromLatin1(texto).split(QString::fromLatin1(fim)))
        linhas << l.split(QLatin1Char(';'));
    return linhas;
}

} // namespace

TEST(TarefasArquivos, CriaODSDeUmaLinha)
{
    Tarefas<Linha> t;
    t.cria(2);
    const QString ods = t.tmp.path() + QStringLiteral("/exp");
    QDir().mkpath(ods);
    // Shown on the tool bar, its panel holds the folder and the button.
    for (QAction* a : t.j.tlbrArquivos->actions())
        if (t.j.tlbrArquivos->widgetForAction(a) == t.j.btn_Cria_ODS) {
            EXPECT_TRUE(a->isVisible());
        }
    t.j.btn_Cria_ODS->click();
    EXPECT_FALSE(t.j.Panel_ODS->isHidden());
    t.j.DirectoryEditBase_ODS->setText(ods);
    ASSERT_TRUE(t.j.btn_Gera_ODS->isEnabled());
    t.j.SelecionaPasta(t.caminho(QStringLiteral("Planta/L1")));
    const QString saida = ods + QStringLiteral("/Planta/L1");

    // Released before its first configuration: nothing is written.
    QTimer::singleShot(0, t.j.btn_Gera_ODS, [&] { t.j.btn_Gera_ODS->click(); });
    t.j.btn_Gera_ODS->click();
    EXPECT_FALSE(QFileInfo::exists(saida + QStringLiteral("_ODS_T.csv")));
    EXPECT_FALSE(QFileInfo::exists(saida + QStringLiteral("_ODS_V.csv")));
    EXPECT_EQ(t.j.StatusPaneArquivo->text(), QStringLiteral("Interrompido"));

    t.j.btn_Gera_ODS->click();
    EXPECT_FALSE(t.j.btn_Gera_ODS->isChecked());
    EXPECT_EQ(t.p.t.abertas.size(), 2);
    EXPECT_EQ(t.p.marcadaAoAbrir, (QList<bool>{true, true}));
    EXPECT_EQ(t.j.StatusPaneArquivo->text(), QStringLiteral("Pronto"));
    EXPECT_TRUE(t.msgs.texts().isEmpty()) << t.msgs.texts().join('|').toStdString();
    const QByteArray tempo = leArquivo(saida + QStringLiteral("_ODS_T.csv"));
    EXPECT_FALSE(tempo.contains('\n'));
    const QList<QStringList> linhas = campos(tempo, "\r");
    ASSERT_EQ(linhas.size(), 1638);
    EXPECT_EQ(linhas[0].join(';'), QStringLiteral("K0;ms;Mancal LA;Mancal LOA"));
    for (int k = 0; k < 1637; ++k)
        EXPECT_EQ(linhas[1 + k][0], std::count(Pulsos.begin(), Pulsos.end(), k) ? QStringLiteral("1") : QStringLiteral("0")) << k;
    EXPECT_EQ(linhas[1 + 100].mid(0, 2), (QStringList{QStringLiteral("1"), QStringLiteral("200")}));

    // The 1x vectors of both first tabs, the second one's as its frame, still open, gives it.
    const QList<QStringList> vetores = campos(leArquivo(saida + QStringLiteral("_ODS_V.csv")), "\r\n");
    ASSERT_EQ(vetores.size(), 2);
    EXPECT_EQ(vetores[0].size(), 3);
    EXPECT_EQ(vetores[0][0], QStringLiteral("Mancal LA"));
    EXPECT_FALSE(vetores[0][1].isEmpty());
    const TVetor1X b = Vetor1X(t.p.FramesJanela(0)[0]->Dados.Sinal, Pulsos);
    const auto numero = [](QString n) { return n.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); };
    ASSERT_EQ(vetores[1].size(), 3);
    EXPECT_EQ(vetores[1][0], QStringLiteral("Mancal LOA"));
    EXPECT_NEAR(numero(vetores[1][1]), b.Amplitude, 0.01);
    EXPECT_NEAR(numero(vetores[1][2]), b.Fase, 0.1);
}

TEST(TarefasArquivos, CriaODSComPoucosPulsos)
{
    Tarefas<Linha> t;
    t.cria(2, {100, 612});
    const QString ods = t.tmp.path() + QStringLiteral("/exp");
    QDir().mkpath(ods);
    t.j.DirectoryEditBase_ODS->setText(ods);
    t.j.SelecionaPasta(t.caminho(QStringLiteral("Planta/L1")));
    t.j.btn_Gera_ODS->click();
    EXPECT_TRUE(leArquivo(ods + QStringLiteral("/Planta/L1_ODS_V.csv")).startsWith("Mancal LA;;\r\nMancal LOA;"));
    EXPECT_TRUE(t.j.StatusPaneErro->text().endsWith(QStringLiteral("Mancal LA"))) << t.j.StatusPaneErro->text().toStdString();

    // A folder without configurations: said, nothing written.
    t.j.SelecionaPasta(t.caminho(QStringLiteral("Planta")));
    t.j.btn_Gera_ODS->click();
    EXPECT_TRUE(t.msgs.last().startsWith(QStringLiteral("Nenhuma configuração da pasta foi lida"))) << t.msgs.last().toStdString();
    EXPECT_FALSE(QFileInfo::exists(ods + QStringLiteral("/Planta_ODS_T.csv")));
}

// Pictures of the ODS and CSV panels during and after their jobs (KORU_SCREENSHOT is the stem).
TEST(TarefasArquivos, Picture)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    Tarefas<Linha> t;
    t.cria(2);
    t.j.SetDiretorioBase(t.base);  // the tree starts at the data folder, made by now
    const QString saida = t.tmp.path() + QStringLiteral("/exp");
    QDir().mkpath(saida);
    t.j.resize(1200, 720);
    t.j.show();
    t.j.btn_Cria_ODS->click();
    t.j.DirectoryEditBase_ODS->setText(saida);
    t.j.SelecionaPasta(t.caminho(QStringLiteral("Planta/L1")));
    const auto foto = [&](const QString& nome) {
        QApplication::processEvents();
        EXPECT_TRUE(t.j.grab().save(destino + nome));
    };
    // During a job: once its first configuration is open.
    QString durante;
    QTimer espia;
    QObject::connect(&espia, &QTimer::timeout, &t.j, [&] {
        if (!durante.isEmpty() && t.j.StatusPaneArquivo->text().endsWith(QStringLiteral(".CFG9"))) {
            foto(durante);
            durante.clear();
        }
    });
    espia.start(0);
    durante = QStringLiteral("_ods_durante.png");
    t.j.btn_Gera_ODS->click();
    foto(QStringLiteral("_ods_depois.png"));

    t.j.btnCriaCSVBtn->click();
    t.j.DirectoryEditBase_CSVEdit->setText(saida);
    for (QCheckBox* c : {t.j.chk_Global_CSV, t.j.chk_Espec_CSV, t.j.chk_Tempo_CSV})
        c->setChecked(true);
    t.j.SelecionaItem(t.caminho(QStringLiteral("Planta/L1/A.CFG9")));
    durante = QStringLiteral("_csv_durante.png");
    t.j.btn_Gera_CSVBtn->click();
    foto(QStringLiteral("_csv_depois.png"));

    // A configuration that does not read, said in the status bar.
    escreveArquivo(t.caminho(QStringLiteral("Planta/L1/C.CFG9")), "{ quebrado");
    t.j.tlbtnRefazHistBtn->click();
    foto(QStringLiteral("_refaz_depois.png"));
}
