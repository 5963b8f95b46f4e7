// The imports of the main window as a user runs them: a ".wave" file through the wave panel
// becomes the measurement of the first channel window with the collector linked and told
// nothing (and the same under the virtual machine), refusals leave the windows as they were,
// and a CSV file of waveforms becomes points with documents, measurements and an error list.
#include "ShellTeste.h"

#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/JsonDoc.h"
#include "platform/ui/ChartWidget.h"
#include "platform/Translate.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/PainelImpWave.h"
#include "shell/ui/Programa.h"
#include "support/Aguarda.h"
#include "support/ArquivoSemLeitura.h"
#include "support/ArquivoWave.h"
#include "support/ArquivosTeste.h"
#include "support/FakeCollectorTransportes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace koru;
using namespace koru::teste;

namespace {

// A wave file of Z samples alone.
QByteArray arquivoZ(const QByteArray& nz, int taxa, const std::vector<int>& z, int linhasCabecalho = 17)
{
    QByteArray blocos;
    for (int v : z)
        blocos += amostra(v);
    return arquivoWave("0", "0", nz, QByteArray::number(taxa), blocos, linhasCabecalho);
}

// 16384 Z samples 32768 + 250·(1, 0, −1, 0, …) under the count 25000: a sine of 1 g at a
// quarter of the rate.
QByteArray waveSeno(int taxa)
{
    std::vector<int> z(16384);
    const int seno[4] = {250, 0, -250, 0};
    for (size_t i = 0; i < z.size(); ++i)
        z[i] = 32768 + seno[i % 4];
    return arquivoZ("25000", taxa, z);
}

// One run of the program for a user of the base folder <tmp>/Dados, with scripted messages and
// dialogs (cancelled), a data folder "Planta/Bomba" selected.
struct Sessao {
    Usuario u;
    AmbienteUsuario& amb = u.amb;
    ScriptedMessages msg;
    QString base = u.base, dados = u.base + QStringLiteral("Planta/Bomba/");
    std::unique_ptr<TFormMain> m;

    Sessao()
    {
        QDir().mkpath(dados);
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        m = IniciaKoru({});
        m->resize(1400, 900);
        m->RespondeDialogo = [](Dialogo, const QString&, const QString&) { return QString(); };
        m->SetDiretorioDados(dados);
    }
    ~Sessao()
    {
        m->FechaSemPerguntas();
        setLanguage(QStringLiteral("pt"));
    }

    PainelImpWave& painel() { return *m->PanelImpWave; }
    QString escreve(const QString& nome, const QByteArray& bytes)
    {
        const QString caminho = amb.dir.filePath(nome);
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return caminho;
    }
    // The panel shown and filled as the user fills it.
    void preenche(const QString& arquivo, const QString& ponto)
    {
        m->MenuImportaWave->trigger();
        painel().FileNameEditWave->setText(arquivo);
        painel().LbldEditPonto->setText(ponto);
    }
};

// The collector linked over loopback TCP and identified: what it receives from here on.
struct ColetorLigado {
    FakeCollectorTcp tcp;
    explicit ColetorLigado(TFormMain& m)
    {
        EXPECT_TRUE(tcp.escuta());
        m.Link->conexao = Conexao::Intranet;
        m.IPAddressMain->setText(QStringLiteral("127.0.0.1"));
        m.EditPortaRede->setText(QString::number(tcp.porta()));
        m.Link->IPAddressMain = m.IPAddressMain->text();
        m.Link->EditPortaRede = m.EditPortaRede->text();
        EXPECT_TRUE(m.Link->ConectaRede());
        EXPECT_TRUE(ate([&m] { return m.Link->Versao_Hardware == 12; }));
        tcp.coletor.comandos.clear();
    }
};

} // namespace

// Rate 12500, Z count 25000: the acceleration and velocity tabs of "P1-H" processed from the
// file with the collector linked and told nothing, and the same under the virtual machine; the
// old sensors' rate samples at 0.064 ms, offers "6kHz", and leaves no old-wave time base behind;
// velocity alone leaves one tab of a window that had three.
TEST(ImportaWaveJanela, MedidaDoArquivoSemColetor)
{
    struct Caso {
        const char* nome;
        bool coletor;
        int taxa;
        float taqu;
        const char* filtro;
        bool acel = true;
        int abasAntes = 0;  // tabs of a channel window open before the import
    };
    const Caso casos[] = {
        {"coletor ligado", true, 12500, 0.08f, "5kHz"},
        {"máquina virtual", false, 12500, 0.08f, "5kHz"},
        {"taxa dos sensores antigos", false, 15625, 0.064f, "6kHz"},
        {"só velocidade numa janela de três abas", false, 12500, 0.08f, "5kHz", false, 3},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Sessao s;
        TFormMain& m = *s.m;
        std::unique_ptr<ColetorLigado> coletor;
        if (c.coletor)
            coletor = std::make_unique<ColetorLigado>(m);
        ASSERT_EQ(m.MenuMqVirtual(), !c.coletor);
        if (c.abasAntes > 0) {
            m.actNovaJanela->trigger();
            while (m.Janela(0)->NumeroAbas() < c.abasAntes)
                m.Janela(0)->NovaAba();
        }
        s.preenche(s.escreve(QStringLiteral("medida.wave"), waveSeno(c.taxa)), QStringLiteral("P1"));
        s.painel().Z.Aceleracao->setChecked(c.acel);
        ASSERT_TRUE(s.painel().BtnImpWave->isEnabled());
        EXPECT_FALSE(s.painel().Piscando());

        EXPECT_TRUE(m.BtnImpWaveClick());
        EXPECT_TRUE(s.msg.texts().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(s.painel().isVisible());
        EXPECT_EQ(s.painel().StatusWaveErro->text(), "medida.wave");
        // The file's 16384 samples under "32k": the choice becomes "16k".
        EXPECT_EQ(s.painel().Z.itemPontos(), 3);
        EXPECT_FALSE(m.ImportaWave());
        EXPECT_FALSE(m.ENABLE_Old_Wave());
        if (coletor) {
            EXPECT_TRUE(coletor->tcp.coletor.comandos.isEmpty()) << coletor->tcp.coletor.comandos.join(QLatin1Char(' ')).toStdString();
            EXPECT_EQ(coletor->tcp.conexoes(), 1);
        }

        ASSERT_EQ(m.Canais.Quantidade(), 1);
        TFrmCanal* j = m.Janela(0);
        EXPECT_EQ(j->EditNomeCanal(), "P1-H");
        ASSERT_EQ(j->NumeroAbas(), c.acel ? 2 : 1);
        for (int a = 0; a < j->NumeroAbas(); ++a) {
            TFrameSinalWidget* f = j->Frame(a);
            SCOPED_TRACE(a);
            EXPECT_EQ(f->Norma.Index, a == 0 && c.acel ? 1 : 2);
            EXPECT_TRUE(f->Sinal_Lido);
            EXPECT_FLOAT_EQ(f->Adquirido.Taqu, c.taqu);
            EXPECT_EQ(f->Adquirido.NP, 16384);
            EXPECT_EQ(f->ComboBoxFiltroItens.value(6), c.filtro);
            EXPECT_EQ(f->ComboBoxFiltro, 6);
            EXPECT_EQ(f->Wave.GWName, "GW-01");
            EXPECT_EQ(j->PageControlCanal->tabText(a), QString::fromLatin1(c.filtro) + QStringLiteral(" 32k"));
        }
        if (!c.acel)
            continue;
        TFrameSinalWidget* acel = j->Frame(0);
        EXPECT_NEAR(acel->Dados.Bandas[1], 9.82f, 0.1f) << "waveform peak";
        const auto maior = std::max_element(acel->Dados.AmpF.begin(), acel->Dados.AmpF.end());
        EXPECT_EQ(maior - acel->Dados.AmpF.begin(), 20480);
        EXPECT_NEAR(*maior, 0.707f * 9.82f, 0.1f);
        if (c.taxa == 12500) {
            EXPECT_NEAR(acel->Get_EixoX(false, 20480), 3125.0f, 0.01f);
        }
        EXPECT_FALSE(acel->RChartFreq->model().items().empty());
    }
}

// Every refusal comes before any window changes: the windows keep their names and tabs, and
// the panel stays for another try.
TEST(ImportaWaveJanela, RecusasAntesDeQualquerJanela)
{
    Sessao s;
    TFormMain& m = *s.m;
    for (const char* nome : {"Motor LA", "Motor LOA"}) {
        m.actNovaJanela->trigger();
        m.Janela(m.Canais.Quantidade() - 1)->SetEditNomeCanal(QString::fromUtf8(nome));
    }
    m.Janela(0)->NovaAba();
    const QString bom = s.escreve(QStringLiteral("bom.wave"), waveSeno(12500));
    struct Caso {
        const char* nome;
        QString arquivo;
        const char* ponto;
        std::function<void(PainelImpWave&)> prepara;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"sem nome", bom, "", {}, "Defina um Nome para o Canal"},
        {"arquivo ausente", s.amb.dir.filePath(QStringLiteral("nenhum.wave")), "P1", {}, "Verifique o caminho do arquivo."},
        {"sentidos iguais", bom, "P1", [](PainelImpWave& p) { p.Y.setSentido(SentidoEixo::Horizontal); },
         "Verifique o Sentido dos Eixos"},
        {"menos amostras Z que os pontos",
         s.escreve(QStringLiteral("curto.wave"), arquivoZ("2", 12500, {0x8000, 0x80FA})), "P1", {},
         "O arquivo wave tem 2 amostras do eixo Z, menos que os 32768 pontos escolhidos"},
        {"cabeçalho curto", s.escreve(QStringLiteral("cabecalho.wave"), arquivoZ("2", 12500, {}, 12)), "P1", {},
         "O arquivo wave termina antes do fim do cabeçalho"},
        {"taxa sem frequência máxima", s.escreve(QStringLiteral("taxa.wave"), arquivoZ("25000", 10000, std::vector<int>(16384, 0))),
         "P1", {}, "A taxa de amostragem do arquivo wave (10000 Hz) não é a de nenhuma frequência máxima"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        s.msg.clear();
        s.preenche(c.arquivo, QString::fromUtf8(c.ponto));
        s.painel().Y.setSentido(SentidoEixo::Vertical);
        if (c.prepara)
            c.prepara(s.painel());
        EXPECT_FALSE(m.BtnImpWaveClick());
        EXPECT_EQ(s.msg.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(s.painel().isVisible());
        ASSERT_EQ(m.Canais.Quantidade(), 2);
        EXPECT_EQ(m.Janela(0)->EditNomeCanal(), "Motor LA");
        EXPECT_EQ(m.Janela(1)->EditNomeCanal(), "Motor LOA");
        EXPECT_EQ(m.Janela(0)->NumeroAbas(), 2);
        EXPECT_FALSE(m.Janela(0)->Frame(0)->Sinal_Lido);
        EXPECT_FALSE(m.ImportaWave());
        EXPECT_FALSE(m.ENABLE_Old_Wave());
    }

    // A file that cannot be read is tried twice, then the pane says so and the button waits.
    s.msg.clear();
    s.preenche(bom, QStringLiteral("P1"));
    ArquivoSemLeitura bloqueado(bom);
    if (bloqueado.ativo()) {
        EXPECT_FALSE(m.BtnImpWaveClick());
        EXPECT_TRUE(s.msg.texts().isEmpty());
        EXPECT_FALSE(s.painel().BtnImpWave->isEnabled());
        EXPECT_EQ(s.painel().StatusWaveErro->text(), "Verifique o caminho do arquivo.");
        EXPECT_TRUE(s.painel().Piscando());
        EXPECT_EQ(m.Canais.Quantidade(), 2);
    }
}

// The panel says what is missing and blinks until the import can start; a unit stays checked;
// the X and Z axes take a third of its width each; its texts follow the language.
TEST(ImportaWaveJanela, Painel)
{
    Sessao s;
    TFormMain& m = *s.m;
    PainelImpWave& p = s.painel();
    EXPECT_FALSE(p.isVisible());
    const QString arquivo = s.escreve(QStringLiteral("medida.wave"), waveSeno(12500));
    struct Caso {
        const char* nome;
        QString pasta;
        QString arquivo;
        const char* ponto;
        const char* status;  // null: the button is enabled
    };
    const Caso casos[] = {
        {"pasta base", s.base, arquivo, "P1", "Defina a Pasta de dados"},
        {"sem nome", s.dados, arquivo, "", "Defina um Nome"},
        {"arquivo ausente", s.dados, arquivo + QStringLiteral("x"), "P1", "Verifique o caminho do arquivo."},
        {"tudo certo", s.dados, arquivo, "P1", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        m.SetDiretorioDados(c.pasta);
        s.preenche(c.arquivo, QString::fromUtf8(c.ponto));
        EXPECT_TRUE(p.isVisible());
        EXPECT_EQ(p.BtnImpWave->isEnabled(), c.status == nullptr);
        EXPECT_EQ(p.Piscando(), c.status != nullptr);
        // Ready, the pane says nothing more.
        EXPECT_EQ(p.StatusWaveErro->text(), QString::fromUtf8(c.status ? c.status : ""));
    }
    // The base folder selected in the tree while the panel is shown stops the import again.
    m.SetDiretorioDados(s.base);
    EXPECT_FALSE(p.BtnImpWave->isEnabled());

    EXPECT_TRUE(p.Z.Aceleracao->isChecked() && p.Z.Velocidade->isChecked());
    EXPECT_TRUE(!p.X.Aceleracao->isChecked() && p.X.Velocidade->isChecked());
    p.X.Velocidade->setChecked(false);
    EXPECT_TRUE(p.X.Velocidade->isChecked());
    p.Z.Velocidade->setChecked(false);
    EXPECT_FALSE(p.Z.Velocidade->isChecked());
    p.Z.Aceleracao->setChecked(false);
    EXPECT_TRUE(p.Z.Velocidade->isChecked());

    p.resize(1201, p.height());
    QApplication::processEvents();
    const int terco = p.contentsRect().width() / 3;
    EXPECT_EQ(p.X.GrpBox->width(), terco);
    EXPECT_EQ(p.Z.GrpBox->width(), terco);
    EXPECT_GE(p.Y.GrpBox->width(), terco);

    m.EnglishMenu->trigger();
    EXPECT_EQ(p.Z.GrpBox->title(), "Z Axis");
    EXPECT_EQ(m.ImportarCSVTempo->text(), "Import CSV &Time");
}

// Pictures of the wave panel and of the imported measurement, for a person to look at
// (KORU_SCREENSHOT is the file name's stem).
TEST(ImportaWaveJanela, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    Sessao s;
    TFormMain& m = *s.m;
    m.show();
    for (QAction* idioma : {m.PortuguesMenu, m.EnglishMenu}) {
        idioma->trigger();
        s.preenche(s.escreve(QStringLiteral("medida.wave"), waveSeno(12500)), QStringLiteral("P1"));
        QApplication::processEvents();
        ASSERT_TRUE(m.grab().save(destino + QStringLiteral("_painel_wave_") + language() + QStringLiteral(".png")));
    }
    m.PortuguesMenu->trigger();
    ASSERT_TRUE(m.BtnImpWaveClick());
    TFrmCanal* j = m.Janela(0);
    j->showMaximized();
    for (int a = 0; a < j->NumeroAbas(); ++a) {
        j->MostraAba(a);
        QApplication::processEvents();
        ASSERT_TRUE(m.grab().save(destino + QStringLiteral("_wave_importada_%1.png").arg(a)));
    }
}

// ---- CSV import --------------------------------------------------------------------------------

namespace {

// A line: path; date; unit; detection; channel; N; T; speed (Hz); process; unit text; samples.
QString linhaCSV(const QString& caminho, const QString& data, const QString& unidade, int n, const QString& t)
{
    QStringList campos{caminho, data, unidade, QStringLiteral("Pico"), QStringLiteral("1"), QString::number(n), t,
                       QStringLiteral("29,5"), QStringLiteral("proc"), unidade};
    for (int i = 0; i < n; ++i)
        campos << QString::number(std::sin(2 * M_PI * 125.0 * i / n), 'g', 9).replace(QLatin1Char('.'), QLatin1Char(','));
    return campos.join(QLatin1Char(';'));
}

} // namespace

// Two lines of the point Motor1 (acceleration, then envelope) and one wrong point: the point's
// document with two tabs, a measurement and trend row per tab, the error list beside the file,
// and the import's window closed at the end.
TEST(ImportaCSVJanela, PontoComDuasAbasEListaDeErros)
{
    Sessao s;
    TFormMain& m = *s.m;
    ASSERT_TRUE(m.ImportarCSVTempo->isVisible() && m.ImportarCSVTempo->isEnabled());
    auto escreveCsv = [&s](const QString& nome, const QString& dia) {
        return s.escreve(nome, (QStringList{QStringLiteral("Caminho;Data;Unidade;Deteccao;Canal;Amostras;Tempo;RPM;Processo;Uni"),
                                            linhaCSV(QStringLiteral("\\Hierarquia\\Planta 1\\Bomba\\Motor1A"), dia + QStringLiteral(",25"),
                                                     QStringLiteral("g"), 4096, QStringLiteral("1")),
                                            linhaCSV(QStringLiteral("\\Hierarquia\\Planta 1\\Bomba\\Motor1E3"), dia + QStringLiteral(",5"),
                                                     QStringLiteral("gE"), 4096, QStringLiteral("1")),
                                            linhaCSV(QStringLiteral("\\Hierarquia\\..\\x\\P1A"), dia + QStringLiteral(",5"),
                                                     QStringLiteral("g"), 4096, QStringLiteral("1"))})
                                   .join(QStringLiteral("\r\n"))
                                   .toUtf8());
    };
    const QString csv = escreveCsv(QStringLiteral("dados.csv"), QStringLiteral("45000"));
    m.RespondeDialogo = [csv](Dialogo tipo, const QString&, const QString&) {
        return tipo == Dialogo::ImportarCSV ? csv : QString();
    };
    // While the lines are imported nothing else reads, imports or opens a configuration.
    QStringList livres;
    bool durante = false;
    QTimer::singleShot(0, &m, [&] {
        durante = true;
        for (QAction* a : {m.actAdquire, m.actMedirSalvar, m.MenuImportaWave, m.ImportarCSVTempo, m.actAbreConfig})
            if (a->isEnabled())
                livres << a->text();
        if (m.LeituraDisponivel())
            livres << QStringLiteral("Ler esse Canal");
    });
    m.ImportarCSVTempo->trigger();
    EXPECT_TRUE(durante);
    EXPECT_EQ(livres, QStringList());
    EXPECT_TRUE(m.actAdquire->isEnabled() && m.actAbreConfig->isEnabled() && m.ImportarCSVTempo->isEnabled());

    EXPECT_EQ(s.msg.texts(), QStringList{"Lista de arquivos com erros"});
    EXPECT_EQ(m.ImportacaoCSV.salvas, 2);
    EXPECT_EQ(m.ImportacaoCSV.erradas, 1);
    const QString bomba = s.base + QStringLiteral("Planta 1/Bomba/");
    JsonDoc doc;
    ASSERT_TRUE(doc.load(bomba + QStringLiteral("Ponto Motor1.CFG9")));
    const Json& canais = doc.root()["Canais"];
    ASSERT_EQ(canais.size(), 1u);
    ASSERT_EQ(canais[0]["Abas"].size(), 2u);
    EXPECT_EQ(QString::fromStdString(doc.root()["NomeConfig"].get<std::string>()), "Planta 1\\Bomba\\Ponto Motor1.CFG9");
    const QStringList medidas = arquivosAbaixo(bomba, QStringLiteral("*.KORU8"));
    ASSERT_EQ(medidas.size(), 2) << medidas.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(medidas[0].contains(QStringLiteral("/A 2kHz 8k/"))) << medidas[0].toStdString();
    EXPECT_TRUE(medidas[1].contains(QStringLiteral("/E 1kHz 8k/"))) << medidas[1].toStdString();
    for (const QString& t : arquivosAbaixo(bomba, QStringLiteral("*.HST9"))) {
        JsonDoc hist;
        ASSERT_TRUE(hist.load(bomba + t));
        EXPECT_EQ(hist.root()["Data"].size(), 1u) << t.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(s.base + QStringLiteral("x")));
    EXPECT_FALSE(QFileInfo::exists(s.amb.dir.filePath(QStringLiteral("x"))));

    QFile lista(s.amb.dir.filePath(QStringLiteral("dadosErro.TXT")));
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(lista.readAll()).endsWith(QStringLiteral("../x/P1\r\n")));
    EXPECT_TRUE(m.Canais.Vazio());
    EXPECT_TRUE(m.NomeConfig().isEmpty());

    // Measurements of the next day into the same point keep the point's history: each trend
    // gains a row.
    ASSERT_TRUE(m.ImportaCSVTempoArquivo(escreveCsv(QStringLiteral("dados2.csv"), QStringLiteral("45001"))));
    EXPECT_EQ(arquivosAbaixo(bomba, QStringLiteral("*.KORU8")).size(), 4);
    for (const QString& t : arquivosAbaixo(bomba, QStringLiteral("*.HST9"))) {
        JsonDoc hist;
        ASSERT_TRUE(hist.load(bomba + t));
        EXPECT_EQ(hist.root()["Data"].size(), 2u) << t.toStdString();
    }
}

// A window open whose user keeps it (its configuration not saved, the save dialog cancelled):
// the import does not begin.
TEST(ImportaCSVJanela, JanelaQueFicaImpedeAImportacao)
{
    Sessao s;
    TFormMain& m = *s.m;
    m.actNovaJanela->trigger();
    const QString csv = s.escreve(QStringLiteral("dados.csv"),
                                  (QStringLiteral("Caminho\r\n")
                                   + linhaCSV(QStringLiteral("\\Hierarquia\\Sala\\V1A"), QStringLiteral("45000,25"),
                                              QStringLiteral("g"), 1024, QStringLiteral("0,2048")))
                                      .toUtf8());
    EXPECT_FALSE(m.ImportaCSVTempoArquivo(csv));
    EXPECT_EQ(m.Canais.Quantidade(), 1);
    EXPECT_FALSE(QFileInfo::exists(s.base + QStringLiteral("Sala")));
    EXPECT_FALSE(QFileInfo::exists(s.amb.dir.filePath(QStringLiteral("dadosErro.TXT"))));
}
