// KORU as a new user meets it: the program itself on an X server of the test's own with a window
// manager, driven with the mouse and the keyboard through the README's "Measuring" steps, every
// button, field and menu entry found on screen by the caption the README gives it, in English and
// in Portuguese, from an empty home to a saved measurement shown again from its trend row. The
// dialogs opened while the virtual machine's window is up come above it. Skipped without Xvfb,
// openbox or xdotool; KORU_SCREENSHOT=<prefix> keeps a picture of each step.
#include "SessaoTela.h"

#include "platform/IniFile.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

using namespace koru;
using namespace koru::teste;

namespace {

// The README's "Measuring" section: its numbered steps and its caption pairs
// ("Portuguese" / "English").
class LeiaMe {
public:
    LeiaMe()
    {
        QFile f(QStringLiteral(KORU_SOURCE_DIR "/README.md"));
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QString todo = QString::fromUtf8(f.readAll());
        const qsizetype inicio = todo.indexOf(QStringLiteral("\n## Measuring\n"));
        if (inicio < 0)
            return;
        const qsizetype fim = todo.indexOf(QStringLiteral("\n## "), inicio + 1);
        QString secao = todo.mid(inicio, fim < 0 ? -1 : fim - inicio);
        secao.replace(QRegularExpression(QStringLiteral("\\n\\s+")), QStringLiteral(" "));  // lines joined
        m_secao = secao;
        static const QRegularExpression par(QStringLiteral("\"([^\"]+)\" / \"([^\"]+)\""));
        for (auto it = par.globalMatch(secao); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            m_pares[m.captured(1)] = m.captured(2);
        }
    }
    bool lido() const { return !m_pares.empty(); }
    // The caption the README gives for the Portuguese one, in the interface's language; a
    // caption the README does not name fails the test.
    QString legenda(const QString& pt, bool ingles) const
    {
        const auto it = m_pares.find(pt);
        if (it == m_pares.end()) {
            ADD_FAILURE() << "the README's Measuring section does not name \"" << pt.toStdString() << "\"";
            return pt;
        }
        return ingles ? it->second : it->first;
    }
    // Step n's text (numbered "n. ").
    QString passo(int n) const
    {
        const QRegularExpression re(QStringLiteral("(?:^|\\s)%1\\. (.*?)(?=\\s%2\\. |$)").arg(n).arg(n + 1),
                                    QRegularExpression::DotMatchesEverythingOption);
        return re.match(m_secao).captured(1);
    }

private:
    QString m_secao;
    std::map<QString, QString> m_pares;
};

class LeiaMeTeste : public TesteTela<::testing::TestWithParam<const char*>> {
protected:
    void SetUp() override
    {
        TesteTela::SetUp();
        ingles = QString::fromLatin1(GetParam()).startsWith(QLatin1String("en"));
        home = sessao.amb.home();
    }

    QString L(const char* pt) const { return leiaMe.legenda(QString::fromUtf8(pt), ingles); }
    QString T(const char* pt, const char* en) const { return QString::fromUtf8(ingles ? en : pt); }

    std::optional<ItemTela> acha(const QString& tipo, const QString& texto, int ms = 30000) const
    {
        return sessao.acha(tipo, texto, ms);
    }
    std::optional<ItemTela> campoDe(const ItemTela& rotulo) const { return sessao.campoDe(rotulo); }
    template <class... A>
    std::optional<ItemTela> clicaAte(const ItemTela& item, A&&... a) const
    {
        return sessao.clicaAte(item, std::forward<A>(a)...);
    }
    void foto(const char* passo) { sessao.foto(passo); }
    // The window is at the top of the window manager's stack, above the virtual machine's
    // window.
    void noTopo(const ItemTela& janela, const ItemTela& maquina)
    {
        EXPECT_TRUE(sessao.noTopo(janela)) << "\"" << janela.texto.toStdString() << "\" is not the top window";
        EXPECT_TRUE(sessao.acima(janela, maquina, 0))
            << "\"" << janela.texto.toStdString() << "\" is not above the virtual machine's window";
    }
    std::optional<ItemTela> iniciaKoru()
    {
        if (!sessao.iniciaKoru(QString::fromLatin1(GetParam())))
            return std::nullopt;
        // The main window's menus and the virtual machine's window (the link of a new user).
        if (!acha(QStringLiteral("acao"), L("&Arquivos"), 60000))
            return std::nullopt;
        std::optional<ItemTela> maquina = sessao.janela(T("Simulador", "Simulator"));
        // The windows in their places before the first click.
        EXPECT_TRUE(tela.esperaQuieto());
        return maquina ? std::optional(tela.atual(*maquina)) : std::nullopt;
    }

    LeiaMe leiaMe;
    bool ingles = false;
    QString home;  // the session's home, empty: a new user
};

} // namespace

TEST_P(LeiaMeTeste, MedicaoDoInicioAoHistorico)
{
    ASSERT_TRUE(leiaMe.lido());
    const std::optional<ItemTela> maquina = iniciaKoru();
    ASSERT_TRUE(maquina) << "KORU did not come up with the virtual machine's window";
    foto("inicio");

    // 1. A channel window.
    ASSERT_TRUE(leiaMe.passo(1).contains(QStringLiteral("(Alt+J")));
    ASSERT_TRUE(acha(QStringLiteral("botao"), L("Nova Janela")));
    ASSERT_TRUE(tela.tecla(QStringLiteral("alt+j")));
    const std::optional<ItemTela> canal = acha(QStringLiteral("botao"), L("Canal 1"));
    ASSERT_TRUE(canal) << "no channel window";
    foto("janela");

    // 2. The point's name, in the channel drop-down.
    const QString ponto = QStringLiteral("MOTOR LA H");
    ASSERT_TRUE(leiaMe.passo(2).contains(ponto));
    const std::optional<ItemTela> rotuloNome = clicaAte(*canal, QStringLiteral("rotulo"), L("Nome do Ponto"));
    ASSERT_TRUE(rotuloNome);
    const std::optional<ItemTela> campoNome = campoDe(*rotuloNome);
    ASSERT_TRUE(campoNome);
    ASSERT_TRUE(tela.clica(*campoNome));
    ASSERT_TRUE(tela.digita(ponto));
    ASSERT_TRUE(tela.espera([&](const ItemTela& i) { return i.janela == campoNome->janela && i.tipo == QLatin1String("campo") && i.texto == ponto; }));
    foto("nome");
    ASSERT_TRUE(tela.tecla(QStringLiteral("Escape")));
    EXPECT_TRUE(tela.esperaSumir([&](const ItemTela& i) { return i.janela == rotuloNome->janela; }));
    EXPECT_TRUE(acha(QStringLiteral("subjanela"), ponto)) << "the name is not the window's caption";

    // 3. A data folder made in the base folder's tree (the home folder).
    const std::optional<ItemTela> base = acha(QStringLiteral("botao"), L("Diretório Base"));
    ASSERT_TRUE(base);
    const std::optional<ItemTela> raiz = clicaAte(*base, QStringLiteral("item"), QFileInfo(home).fileName());
    ASSERT_TRUE(raiz) << "the base folder is not the home folder";
    foto("arvore");
    const std::optional<ItemTela> novaPasta = clicaAte(*raiz, QStringLiteral("acao"), L("Nova Pasta"), 3);
    ASSERT_TRUE(novaPasta);
    ASSERT_TRUE(sessao.criaPasta(*novaPasta, *raiz, QStringLiteral("Bomba")));
    const std::optional<ItemTela> bomba = acha(QStringLiteral("item"), QStringLiteral("Bomba"));
    ASSERT_TRUE(bomba);
    EXPECT_TRUE(QFileInfo(home + QStringLiteral("/Bomba")).isDir());
    ASSERT_TRUE(tela.clica(*bomba));
    EXPECT_TRUE(acha(QStringLiteral("botao"), QStringLiteral("Bomba"))) << "the folder is not selected";
    foto("pasta");
    ASSERT_TRUE(tela.tecla(QStringLiteral("Escape")));
    EXPECT_TRUE(tela.esperaSumir([&](const ItemTela& i) { return i.janela == raiz->janela; }));

    // 4. "K0", found by its hint.
    const QString dicaK0 = L("Habilita Sensor de Rotação e Fase");
    const std::optional<ItemTela> k0 = tela.espera([&](const ItemTela& i) {
        return i.tipo == QLatin1String("botao") && i.texto == QLatin1String("K0") && i.dica == dicaK0;
    });
    ASSERT_TRUE(k0 && leiaMe.passo(4).contains(QStringLiteral("\"K0\"")));
    ASSERT_TRUE(tela.clica(*k0));
    ASSERT_TRUE(tela.espera([&](const ItemTela& i) { return i.tipo == QLatin1String("botao-pressionado") && i.dica == dicaK0; }));

    // 5. "Aquisição" (F4): the speed comes from the virtual machine's pulses (1780 RPM).
    ASSERT_TRUE(leiaMe.passo(5).contains(QStringLiteral("(F4")));
    ASSERT_TRUE(acha(QStringLiteral("botao"), L("Aquisição")));
    const std::optional<ItemTela> rotuloRpm = tela.espera([&](const ItemTela& i) {
        return i.tipo == QLatin1String("rotulo") && i.texto == QLatin1String("RPM") && i.janela == canal->janela;
    });
    ASSERT_TRUE(rotuloRpm && leiaMe.passo(4).contains(QStringLiteral("(\"RPM\")")));
    const auto rpm = [&](const ItemTela& i) {
        return i.tipo == QLatin1String("campo") && i.janela == canal->janela && i.r.left() > rotuloRpm->r.left()
               && std::abs(i.r.center().y() - rotuloRpm->r.center().y()) <= rotuloRpm->r.height() / 2;
    };
    ASSERT_TRUE(tela.tecla(QStringLiteral("F4")));
    const std::optional<ItemTela> lido = tela.espera([&](const ItemTela& i) { return rpm(i) && std::abs(numero(i.texto) - 1780) < 1; }, 90000);
    EXPECT_TRUE(lido) << "the speed field does not show the virtual machine's 1780 RPM";
    // The pass is over once "Aquisição" is on again.
    ASSERT_TRUE(acha(QStringLiteral("botao"), L("Aquisição"), 90000));
    foto("aquisicao");

    // 6. "Adquire e Salva" (F5): the configuration's save dialog first, above the virtual machine.
    ASSERT_TRUE(leiaMe.passo(6).contains(QStringLiteral("(F5")));
    ASSERT_TRUE(tela.tecla(QStringLiteral("F5")));
    const std::optional<ItemTela> dialogo = tela.espera(
        [&](const ItemTela& i) { return ehJanela(i) && i.texto == semAtalho(L("&Salva Configuração")); }, 90000);
    ASSERT_TRUE(dialogo) << "no configuration dialog";
    noTopo(*dialogo, *maquina);
    foto("salva_configuracao");
    ASSERT_TRUE(tela.tecla(QStringLiteral("Return")));
    ASSERT_TRUE(tela.esperaSumir([&](const ItemTela& i) { return i.janela == dialogo->janela; }));
    // The configuration in the data folder, the measurement and its trend row below it.
    QString medida, historico;
    EXPECT_TRUE(TelaX::ate([&] {
        for (QDirIterator it(home + QStringLiteral("/Bomba"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
            const QString f = it.next();
            if (f.endsWith(QLatin1String(".KORU8")))
                medida = f;
            else if (f.endsWith(QLatin1String(".HST9")))
                historico = f;
        }
        return !medida.isEmpty() && !historico.isEmpty();
    }, 90000)) << "no measurement saved";
    ASSERT_FALSE(medida.isEmpty());
    EXPECT_TRUE(medida.contains(QStringLiteral("/Bomba/") + ponto + QLatin1Char('/')));
    const QDir dados(home + QStringLiteral("/Bomba"));
    EXPECT_EQ(dados.entryList({QStringLiteral("*.CFG9")}, QDir::Files).size(), 1);
    const double rpmSalvo = numero(IniFile(medida).ReadString(QStringLiteral("Geral"), QStringLiteral("RPM")));
    EXPECT_NEAR(rpmSalvo, 1780, 1);
    const auto linhaTendencia = [&](const ItemTela& i) {
        return i.tipo == QLatin1String("item") && i.janela == canal->janela && std::abs(numero(i.texto) - rpmSalvo) < 0.006;
    };
    EXPECT_TRUE(tela.espera(linhaTendencia)) << "no trend row with the measurement's speed";
    // The tab's status line names the saved measurement.
    EXPECT_TRUE(tela.espera([&](const ItemTela& i) {
        return i.tipo == QLatin1String("rotulo") && i.janela == canal->janela
               && i.texto.startsWith(QStringLiteral("Bomba - ") + ponto + QStringLiteral(" - "));
    })) << "the saved measurement is not named";
    foto("salva");
    QFile f(medida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    const QDateTime hora = QFileInfo(medida).lastModified();

    // 7. "Recentes", then a click on the trend row shows the measurement again.
    const std::optional<ItemTela> arquivos = acha(QStringLiteral("acao"), L("&Arquivos"));
    ASSERT_TRUE(arquivos);
    const std::optional<ItemTela> recentes = clicaAte(*arquivos, QStringLiteral("acao"), L("Recentes"));
    ASSERT_TRUE(recentes);
    const std::optional<ItemTela> recente = clicaAte(*recentes, [&](const ItemTela& i) {
        return i.tipo == QLatin1String("acao") && i.texto.startsWith(QStringLiteral("Bomba/"));
    });
    ASSERT_TRUE(recente) << "the configuration is not in the recent list";
    foto("recentes");
    ASSERT_TRUE(tela.clica(*recente));
    ASSERT_TRUE(tela.esperaSumir([&](const ItemTela& i) { return i.janela == recente->janela || i.janela == recentes->janela; }));
    const std::optional<ItemTela> linha = tela.espera(linhaTendencia);
    ASSERT_TRUE(linha) << "the opened configuration shows no trend row";
    ASSERT_TRUE(tela.clica(*linha));
    EXPECT_TRUE(tela.espera([&](const ItemTela& i) { return rpm(i) && std::abs(numero(i.texto) - rpmSalvo) < 0.01; }))
        << "the trend row's measurement is not shown (its speed)";
    foto("historico");
    QFile depois(medida);
    ASSERT_TRUE(depois.open(QIODevice::ReadOnly));
    EXPECT_EQ(depois.readAll(), bytes);
    EXPECT_EQ(QFileInfo(medida).lastModified(), hora);
}

// Each dialog opened while the virtual machine's window is up comes at the top of the window
// stack: the configuration's open dialog, the wizard and its own file dialog, a message box.
TEST_P(LeiaMeTeste, DialogosAcimaDaMaquinaVirtual)
{
    const std::optional<ItemTela> maquina = iniciaKoru();
    ASSERT_TRUE(maquina) << "KORU did not come up with the virtual machine's window";
    std::vector<QString> abertas;
    // Opens a window by a click on the item and checks it is at the top of the stack.
    const auto abre = [&](const ItemTela& item, const char* nome) -> std::optional<ItemTela> {
        std::vector<QString> antes;
        for (const ItemTela& i : tela.mapa())
            if (ehJanela(i))
                antes.push_back(i.janela);
        const std::optional<ItemTela> nova = clicaAte(item, [&](const ItemTela& i) {
            return ehJanela(i) && !i.texto.isEmpty() && std::find(antes.begin(), antes.end(), i.janela) == antes.end();
        });
        if (nova) {
            noTopo(*nova, *maquina);
            foto(nome);
        }
        return nova;
    };
    const auto fecha = [&](const ItemTela& janela, const QString& teclas) {
        EXPECT_TRUE(tela.tecla(teclas));
        EXPECT_TRUE(tela.esperaSumir([&](const ItemTela& i) { return i.janela == janela.janela; })) << janela.texto.toStdString();
    };
    const auto menuConfig = [&] {
        return tela.espera([&](const ItemTela& i) {
            return i.tipo == QLatin1String("botao") && i.dica == T("Configurações de Leitura", "Reading Settings");
        });
    };

    // The configuration's open dialog.
    std::optional<ItemTela> botao = menuConfig();
    ASSERT_TRUE(botao);
    std::optional<ItemTela> item = clicaAte(*botao, QStringLiteral("acao"), T("Abre Configuração", "Open Configuration"));
    ASSERT_TRUE(item);
    std::optional<ItemTela> janela = abre(*item, "abre_configuracao");
    ASSERT_TRUE(janela);
    fecha(*janela, QStringLiteral("Escape"));

    // The wizard, and its open dialog above it.
    item = clicaAte(*botao, QStringLiteral("acao"), QStringLiteral("&Wizard"));
    ASSERT_TRUE(item);
    const std::optional<ItemTela> wizard = abre(*item, "wizard");
    ASSERT_TRUE(wizard);
    item = tela.espera([&](const ItemTela& i) { return i.janela == wizard->janela && i.tipo == QLatin1String("botao") && i.texto == QLatin1String("Open"); });
    ASSERT_TRUE(item);
    janela = abre(*item, "wizard_abrir");
    ASSERT_TRUE(janela);
    fecha(*janela, QStringLiteral("Escape"));
    item = tela.espera([&](const ItemTela& i) { return i.janela == wizard->janela && i.tipo == QLatin1String("botao") && i.texto == T("Cancela", "Cancel"); });
    ASSERT_TRUE(item);
    ASSERT_TRUE(tela.clica(*item));
    EXPECT_TRUE(tela.esperaSumir([&](const ItemTela& i) { return i.janela == wizard->janela; }));

    // A message box: the acquisition with no data folder chosen.
    ASSERT_TRUE(tela.tecla(QStringLiteral("alt+j")));
    ASSERT_TRUE(acha(QStringLiteral("botao"), T("Canal 1", "Channel 1")));
    item = acha(QStringLiteral("botao"), T("Aquisição", "Acquisition"));
    ASSERT_TRUE(item);
    janela = abre(*item, "caixa");
    ASSERT_TRUE(janela);
    EXPECT_TRUE(tela.espera([&](const ItemTela& i) { return i.janela == janela->janela && i.texto == L("Defina um Diretório de Dados"); }));
    fecha(*janela, QStringLiteral("Return"));
}

INSTANTIATE_TEST_SUITE_P(LeiaMe, LeiaMeTeste, ::testing::Values("en_US.UTF-8", "pt_BR.UTF-8"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return std::string(i.index == 0 ? "Ingles" : "Portugues");
                         });
