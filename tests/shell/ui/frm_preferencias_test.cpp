// The preferences window on the main window: its controls and the preferences model, the
// checks of its close, the chart picture, the first dashboard folder of its own, and pictures
// of its pages for a person to look at.
#include "ShellTeste.h"
#include "support/ArquivosTeste.h"

#include "channel/ui/FrmCanal.h"
#include "core/Preferencias.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/FrmPreferencias.h"
#include "shell/ui/PainelUsuarios.h"
#include "shell/ui/Programa.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A user whose settings name the base folder <tmp>/Dados (holding L1/Motor/M.CFG9), with more
// settings keys of [Opções] when given.
struct ComPreferencias {
    AmbienteUsuario amb;
    ScriptedMessages msg;
    FormatSettingsScope formato{QLatin1Char(','), S("dd/MM/yyyy"), S("HH:mm:ss")};
    QString base = amb.dir.filePath(S("Dados"));
    std::unique_ptr<TFormMain> m;
    TFrmPreferencias* w = nullptr;

    explicit ComPreferencias(const std::map<QString, QString>& opcoes = {})
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        escreveArquivo(base + S("/L1/Motor/M.CFG9"), "{\"Canais\": []}");
        amb.escreveIni(base, [&](IniFile& ini) {
            for (const auto& [chave, valor] : opcoes)
                ini.WriteString(S("Opções"), chave, valor);
        });
        m = IniciaKoru({});
        w = m->FrmPreferencias;
        msg.clear();
    }
    ~ComPreferencias()
    {
        if (m)
            m->FechaSemPerguntas();
        Preferencias::instance().setDecimais(Preferencias::DecimaisPadrao);
        setLanguage(S("pt"));
    }
    const ValoresPreferencias& v() const { return m->Prefs->valores(); }
    QString configuracoes(const char* nome) const { return QFileInfo(amb.ini()).dir().filePath(S(nome)); }
    QString pasta(const char* nome) const
    {
        const QString p = amb.dir.filePath(S(nome));
        QDir().mkpath(p);
        return p;
    }
    // Every frame of every channel window.
    std::vector<TFrameSinalWidget*> frames() const
    {
        std::vector<TFrameSinalWidget*> r;
        for (int i = 0; i < m->Canais.Quantidade(); ++i)
            for (int a = 0; a < m->Janela(i)->NumeroAbas(); ++a)
                r.push_back(m->Janela(i)->Frame(a));
        return r;
    }
};

void digita(QLineEdit* e, const char* texto)
{
    e->clear();
    QTest::keyClicks(e, S(texto));
}

} // namespace

// The preferences window of the main window, with the login on its inspection page and its texts
// in the interface language.
TEST(FrmPreferencias, IsTheMainWindowsPreferencesWindow)
{
    ComPreferencias t;
    ASSERT_TRUE(t.w);
    EXPECT_EQ(t.m->Ferramenta("TFrmPreferencias").janela(), t.w);
    EXPECT_TRUE(t.w->TabSheetInspec->isAncestorOf(t.m->PainelLogin));
    EXPECT_EQ(t.w->PageControlPreferencias->count(), 8);
    EXPECT_GE(t.w->width(), 470);
    EXPECT_GE(t.w->height(), 460);
    EXPECT_EQ(t.w->DirectoryEditBase->text(), t.base + S("/"));
    t.m->MenuPrefrencias->trigger();
    EXPECT_TRUE(t.w->isVisible());
    t.m->EnglishMenu->setChecked(true);
    t.m->EspanholMenuClick();
    EXPECT_EQ(t.w->windowTitle(), S("Preferences"));
    EXPECT_EQ(t.w->PageControlPreferencias->tabText(0), S("Folders"));
    EXPECT_EQ(qobject_cast<QLabel*>(t.w->SplitterOpEsquerdo->widget(0))->text(), S("Trend"));
}

// Closing: a base folder that vanished keeps the window open and the settings file as it was;
// a dashboard or backup folder that is given must exist, an empty one means none.
TEST(FrmPreferencias, ClosingChecksTheFolders)
{
    ComPreferencias t;
    t.m->Ferramenta("TFrmPreferencias").Mostra();
    const QString outra = t.pasta("Outra");
    t.w->DefinePasta(t.w->DirectoryEditBase, outra);
    EXPECT_EQ(t.m->DiretorioBase(), outra + S("/"));
    ASSERT_TRUE(QDir(outra).removeRecursively());
    const QByteArray antes = leArquivo(t.amb.ini());
    EXPECT_FALSE(t.w->close());
    EXPECT_TRUE(t.w->isVisible());
    EXPECT_EQ(t.msg.texts(), QStringList{S("Defina um Diretório de Dados")});
    EXPECT_EQ(leArquivo(t.amb.ini()), antes);

    t.w->DefinePasta(t.w->DirectoryEditBase, t.base);
    const QString painel = t.pasta("Painel");
    t.w->DefinePasta(t.w->DirectoryEditDashBoard, painel);
    ASSERT_TRUE(QDir(painel).removeRecursively());
    EXPECT_FALSE(t.w->close());
    EXPECT_EQ(t.msg.last(), S("Defina um Diretório de DashBoard"));
    t.w->DefinePasta(t.w->DirectoryEditDashBoard, QString());
    t.w->DefinePasta(t.w->DirectoryBackup, t.amb.dir.filePath(S("SemBackup")));
    // The folders changed meanwhile were written as they changed; the refused close adds nothing.
    const QByteArray antesBackup = leArquivo(t.amb.ini());
    EXPECT_FALSE(t.w->close());
    EXPECT_EQ(t.msg.last(), S("Defina um Diretório de Backup"));
    EXPECT_EQ(leArquivo(t.amb.ini()), antesBackup);

    t.w->BtnClearDirBackup->click();
    EXPECT_TRUE(t.w->DirectoryBackup->text().isEmpty());
    EXPECT_TRUE(t.w->close());
    EXPECT_FALSE(t.w->isVisible());
    EXPECT_EQ(t.msg.texts().size(), 3);
    IniFile ini(t.amb.ini());
    ASSERT_TRUE(ini.load(t.amb.ini()));
    EXPECT_EQ(ini.ReadString(S("Opções"), S("DiretorioBase")), t.base + S("/"));
    EXPECT_EQ(ini.ReadString(S("Opções"), S("DiretorioBackup"), S("?")), QString());
    EXPECT_EQ(ini.ReadString(S("Opções"), S("DiretorioDashBoard"), S("?")), QString());
}

// Each control shows the stored value, changes the model at once, and the model's changes
// reach the open frames (the principal frequencies, the preview's splitter and orientation).
TEST(FrmPreferencias, ControlsAndModel)
{
    ComPreferencias t({{S("PorCentoAlarme"), S("80")},
                       {S("AmpLin"), S("0")},
                       {S("Cursor1"), S("65280")},
                       {S("Linha_Espectro"), S("4")},
                       {S("FiltroIntegralPreferencial"), S("3,5")},
                       {S("SplitterCentral"), S("40")}});
    TFrmPreferencias& w = *t.w;
    EXPECT_EQ(w.SpinEditAlarPadrao->value(), 80);
    EXPECT_TRUE(w.RadioButtonEspLog->isChecked());
    EXPECT_FALSE(w.RadioButtonEspLin->isChecked());
    EXPECT_EQ(w.ColorEditCursor1->Cor(), 65280);
    EXPECT_EQ(w.CmbBoxPrefLinhas->currentIndex(), 4);
    EXPECT_EQ(w.NumFreqIntegralPreferencial->text(), S("3,5"));
    EXPECT_TRUE(w.RadioButtonJanOpEsqV->isChecked());
    EXPECT_FALSE(w.RdGroupTamanhoFigura->isEnabled());  // no picture chosen

    struct Caso {
        const char* nome;
        std::function<void(TFrmPreferencias&)> muda;
        std::function<bool(const ValoresPreferencias&)> confere;
    };
    const Caso casos[] = {
        {"InclinaTexto", [](auto& w) { w.SpinEditInclinaTexto->setValue(45); }, [](auto& v) { return v.SpinEditInclinaTexto == 45; }},
        {"EspLin", [](auto& w) { w.RadioButtonEspLin->click(); }, [](auto& v) { return v.RadioButtonEspLin; }},
        {"CPM", [](auto& w) { w.RadioButtonCPM->click(); }, [](auto& v) { return !v.RadioButtonHz; }},
        {"FiltroIntegral", [](auto& w) { w.RadioGroupFiltroIntegral->item(2)->click(); },
         [](auto& v) { return v.RadioGroupFiltroIntegral == 2; }},
        {"FreqIntegral", [](auto& w) { digita(w.NumFreqIntegralPreferencial, "12.5"); },
         [](auto& v) { return v.NumFreqIntegralPreferencial == S("12,5"); }},
        // Above 10000 Hz the last value stays.
        {"FreqIntegralMaxima", [](auto& w) { digita(w.NumFreqIntegralPreferencial, "99999"); },
         [](auto& v) { return v.NumFreqIntegralPreferencial == S("9999"); }},
        {"FreqVelIni", [](auto& w) { w.RdGroupFreqVelIni->item(1)->click(); }, [](auto& v) { return v.RdGroupFreqVelIni == 1; }},
        {"Linhas", [](auto& w) { w.CmbBoxPrefLinhas->setCurrentIndex(1); }, [](auto& v) { return v.CmbBoxPrefLinhas == 1; }},
        {"HarmRot", [](auto& w) { w.chk_Harm_Rot->click(); }, [](auto& v) { return v.chk_Harm_Rot; }},
        {"Cursor2", [](auto& w) { w.DefineCor(w.ColorEditCursor2, QColor(255, 128, 0)); },
         [](auto& v) { return v.ColorEditCursor2 == 0x0080FF; }},
        {"EspesCursor", [](auto& w) { w.SpinnerCursor->setValue(4); }, [](auto& v) { return v.SpinnerCursor == 4; }},
        {"Grade", [](auto& w) { w.Chk_Grade->click(); }, [](auto& v) { return v.Chk_Grade; }},
        {"FiguraNoFundo", [](auto& w) { w.RadioButtonFiguraNoFundo->click(); }, [](auto& v) { return !v.RadioButtonFiguraCanto; }},
        {"PosicaoMenu", [](auto& w) { w.RdGroupPosicaoMenu->item(3)->click(); }, [](auto& v) { return v.RdGroupPosicaoMenu == 3; }},
        {"FonteInspec", [](auto& w) { w.SpinnerFontInspec->setValue(20); }, [](auto& v) { return v.SpinnerFontInspec == 20; }},
        {"Update", [](auto& w) { w.chckbxUpdate->click(); }, [](auto& v) { return v.chckbxUpdate; }},
        {"IconesLaterais", [](auto& w) { w.RadioGroupIconesLaterias->item(2)->click(); },
         [](auto& v) { return v.RadioGroupIconesLaterias == 2; }},
        {"AlarPadrao", [](auto& w) { w.SpinEditAlarPadrao->setValue(150); }, [](auto& v) { return v.SpinEditAlarPadrao == 150; }},
        {"Fonte", [](auto& w) { w.DefineFonte(QFont(S("Courier"), 12)); },
         [](auto& v) { return v.FontName == S("Courier") && v.FontSize == 12; }},
        {"Acel", [](auto& w) { w.CheckBoxAcelPadrao->click(); }, [](auto& v) { return !v.CheckBoxAcelPadrao; }},
        {"Sensi", [](auto& w) { digita(w.NumIOSensiPadrao, "10.2"); }, [](auto& v) { return v.NumIOSensiPadrao == S("10,2"); }},
        {"ManterAba", [](auto& w) { w.ChkBoxManterAba->click(); }, [](auto& v) { return v.ChkBoxManterAba; }},
        {"Decimais", [](auto& w) { w.SpinEditDecimais->setValue(3); },
         [](auto& v) { return v.SpinEditDecimais == 3 && Preferencias::instance().Decimais() == 3; }},
        {"EscondePastas", [](auto& w) { w.ChkEscondePastas->click(); }, [](auto& v) { return !v.ChkEscondePastas; }},
        {"AlaCPB", [](auto& w) { w.SpinEditAlaCPB->setValue(300); }, [](auto& v) { return v.SpinEditAlaCPB == 300; }},
        {"FaixaCPB", [](auto& w) { w.RzSpinEdit2->setValue(50); }, [](auto& v) { return v.RzSpinEdit2 == 50; }},
        {"FreqIniCPB", [](auto& w) { digita(w.NumIOFreqIniCPB, "2,5"); }, [](auto& v) { return v.NumIOFreqIniCPB == S("2,5"); }},
        {"NovaJanela", [](auto& w) { w.rdgrpOrganizarNovaJanela->item(2)->click(); },
         [](auto& v) { return v.rdgrpOrganizarNovaJanela == 2; }},
    };
    for (const Caso& c : casos) {
        c.muda(w);
        EXPECT_TRUE(c.confere(t.v())) << c.nome;
    }
    EXPECT_EQ(w.ColorEditCursor2->Cor(), 0x0080FF);
    EXPECT_EQ(w.LabelFonte->text(), S("Courier"));
    // Without the picture the corner choice is not offered.
    w.Chk_MostraFigura->click();
    EXPECT_FALSE(t.v().Chk_MostraFigura);
    EXPECT_FALSE(w.RadioButtonFiguraCanto->isEnabled());
    // The external command's timer follows its box.
    w.ChkBoxHabilitaComandoExt->click();
    EXPECT_TRUE(t.m->TimerComandoExt->isActive());
    w.ChkBoxHabilitaComandoExt->click();
    EXPECT_FALSE(t.m->TimerComandoExt->isActive());

    // The open frames follow at once.
    t.m->actNovaJanela->trigger();
    t.m->Janela(0)->NovaAba();
    t.m->actNovaJanela->trigger();
    ASSERT_EQ(t.frames().size(), 3u);
    for (TFrameSinalWidget* f : t.frames())
        EXPECT_EQ(f->FreqPrinc.size(), 5u);
    w.SpinEditFreqPrinc->setValue(10);
    for (TFrameSinalWidget* f : t.frames())
        EXPECT_EQ(f->FreqPrinc.size(), 10u);
    // Moving the preview's splitter moves the channel windows' at once.
    t.m->Ferramenta("TFrmPreferencias").Mostra();
    w.PageControlPreferencias->setCurrentWidget(w.TabSheetJanelas);
    QApplication::processEvents();
    EXPECT_NEAR(w.SplitterOpCentral->sizes()[0] * 100.0 / (w.SplitterOpCentral->sizes()[0] + w.SplitterOpCentral->sizes()[1]),
                40, 2);
    w.SplitterOpCentral->setSizes({300, 700});
    emit w.SplitterOpCentral->splitterMoved(300, 1);
    EXPECT_NEAR(t.v().SplitterOpCentral, 30, 3);
    QApplication::processEvents();
    const QList<int> s = t.frames()[0]->SplitterCentral->sizes();
    EXPECT_NEAR(s[0] * 100.0 / (s[0] + s[1]), t.v().SplitterOpCentral, 3);
    w.SpinnerEspessSplit->setValue(30);
    w.RadioButtonJanOpCentV->click();
    EXPECT_EQ(w.SplitterOpCentral->handleWidth(), 30);
    EXPECT_EQ(w.SplitterOpCentral->orientation(), Qt::Vertical);
    for (TFrameSinalWidget* f : t.frames()) {
        EXPECT_EQ(f->SplitterCentral->handleWidth(), 30);
        EXPECT_EQ(f->SplitterCentral->orientation(), Qt::Vertical);
    }
}

// The chart picture is copied to one fixed file of the settings folder: small pictures as they
// are, larger ones at the chosen size; a picture named like a settings file changes nothing there.
TEST(FrmPreferencias, BackgroundPicture)
{
    {
        // The stored picture shows in the preview from the start.
        QTemporaryDir fora;
        const QString guardada = fora.filePath(S("FiguraGrafico.bmp"));
        QImage img(50, 40, QImage::Format_RGB32);
        img.fill(Qt::red);
        ASSERT_TRUE(img.save(guardada, "BMP"));
        ComPreferencias t(std::map<QString, QString>{{S("FiguraGrafico"), guardada}});
        EXPECT_EQ(t.w->ImageBuscaFigura->pixmap().size(), QSize(50, 40));
    }
    ComPreferencias t;
    t.m->actNovaJanela->trigger();
    const QString imagens = t.pasta("Imagens");
    const auto figura = [&](const char* nome, int largura, int altura) {
        QImage img(largura, altura, QImage::Format_RGB32);
        img.fill(QColor(20, 120, 200));
        const QString p = imagens + S("/") + S(nome);
        EXPECT_TRUE(img.save(p, "BMP"));
        return p;
    };
    const QString copia = t.configuracoes("FiguraGrafico.bmp");
    const QByteArray ini = leArquivo(t.amb.ini());
    for (int tamanho : {0, 1, 2})
        for (const auto& [largura, altura] : {std::pair{16, 16}, std::pair{40, 20}}) {
            SCOPED_TRACE(testing::Message() << largura << "x" << altura << " " << tamanho);
            const QString p = figura("pequena.bmp", largura, altura);
            t.m->Prefs->altera([&](ValoresPreferencias& v) { v.RdGroupTamanhoFigura = tamanho; });
            t.w->FiguraEscolhida(p);
            EXPECT_EQ(leArquivo(copia), leArquivo(p));
        }
    EXPECT_EQ(t.v().EnderFigura, copia);
    EXPECT_TRUE(t.w->RdGroupTamanhoFigura->isEnabled());

    t.w->RdGroupTamanhoFigura->item(1)->click();
    t.w->FiguraEscolhida(figura("grande.bmp", 100, 50));
    EXPECT_EQ(QImage(copia).size(), QSize(64, 64));
    t.w->RdGroupTamanhoFigura->item(2)->click();  // "Grande"
    EXPECT_EQ(QImage(copia).size(), QSize(128, 128));
    EXPECT_EQ(t.v().RdGroupTamanhoFigura, 2);
    EXPECT_EQ(t.frames()[0]->RChartFreq->model().backgroundPicture().size(), QSize(128, 128));
    EXPECT_EQ(t.w->ImageBuscaFigura->pixmap().size(), QSize(128, 128));

    // A picture called KORU.ini: the settings file stays as it was.
    t.w->FiguraEscolhida(figura("KORU.ini", 80, 80));
    EXPECT_EQ(leArquivo(t.amb.ini()), ini);
    EXPECT_EQ(QImage(copia).size(), QSize(128, 128));
    EXPECT_TRUE(t.msg.texts().isEmpty());
    // A file that is no picture is reported; the copy stays.
    escreveArquivo(imagens + S("/texto.bmp"), "nada");
    t.w->FiguraEscolhida(imagens + S("/texto.bmp"));
    EXPECT_TRUE(t.msg.last().startsWith(S("Não foi possível copiar a figura")));
    EXPECT_EQ(QImage(copia).size(), QSize(128, 128));
}

// While the dashboard folder was the base folder, the status documents lay beside their
// configurations: a first dashboard folder of its own takes them; a later change moves nothing.
// Without a dashboard folder no status document is written.
TEST(FrmPreferencias, FirstDashboardFolderTakesTheStatusDocuments)
{
    ComPreferencias t;
    t.w->DefinePasta(t.w->DirectoryEditDashBoard, t.base);
    escreveArquivo(t.base + S("/L1/Motor/M.json"), "{}");
    const QString config = t.base + S("/L1/Motor/M.CFG9");

    const QString painel = t.pasta("Painel");
    t.w->DefinePasta(t.w->DirectoryEditDashBoard, painel);
    EXPECT_FALSE(QFileInfo::exists(t.base + S("/L1/Motor/M.json")));
    EXPECT_EQ(leArquivo(painel + S("/L1/Motor/M.json")), "{}");
    EXPECT_EQ(t.m->DiretorioDashBoard, painel + S("/"));
    EXPECT_EQ(leArquivo(t.base + S("/ENDKORU.END")), (painel + S("/\r\n")).toUtf8());
    t.m->GeraJSON(config);
    EXPECT_TRUE(leArquivo(painel + S("/L1/Motor/M.json")).contains("Nome_da_Configura"));

    const QString outro = t.pasta("Painel2");
    t.w->DefinePasta(t.w->DirectoryEditDashBoard, outro);
    EXPECT_TRUE(QFileInfo::exists(painel + S("/L1/Motor/M.json")));
    EXPECT_FALSE(QFileInfo::exists(outro + S("/L1")));

    t.w->DefinePasta(t.w->DirectoryEditDashBoard, QString());
    EXPECT_TRUE(t.m->DiretorioDashBoard.isEmpty());
    t.m->GeraJSON(config);
    EXPECT_FALSE(QFileInfo::exists(outro + S("/L1")));
    EXPECT_FALSE(QFileInfo::exists(t.base + S("/L1/Motor/M.json")));
    EXPECT_TRUE(t.msg.texts().isEmpty());
}

// Pictures of every page in Portuguese and English, for a person to look at (KORU_SCREENSHOT
// names a folder).
TEST(FrmPreferencias, Screenshots)
{
    const QString pasta = qEnvironmentVariable("KORU_SCREENSHOT");
    if (pasta.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    ComPreferencias t;
    t.m->Ferramenta("TFrmPreferencias").Mostra();
    for (QAction* idioma : {t.m->PortuguesMenu, t.m->EnglishMenu}) {
        idioma->trigger();
        for (int i = 0; i < t.w->PageControlPreferencias->count(); ++i) {
            t.w->PageControlPreferencias->setCurrentIndex(i);
            QApplication::processEvents();
            ASSERT_TRUE(t.w->grab().save(pasta + S("/preferencias-") + language() + QLatin1Char('-') + QString::number(i)
                                         + S(".png")));
        }
    }
    // The inspection page with an administrator logged in: the users grid in the window.
    t.m->PainelLogin->EditSenhaAdmin->setText(S("5555"));
    t.m->PainelLogin->EditSenhaAdminConfirma->setText(S("5555"));
    t.m->PainelLogin->BtnDefineSenhaAdminClick();
    t.m->PainelLogin->BtnAddSenhaClick();
    t.w->PageControlPreferencias->setCurrentWidget(t.w->TabSheetInspec);
    QApplication::processEvents();
    ASSERT_TRUE(t.w->grab().save(pasta + S("/preferencias-usuarios.png")));
}
