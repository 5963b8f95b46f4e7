// The virtual machine's synthesis: the signal of each defect at each measuring point, the
// once-per-revolution pulses, the largest sample, the envelope, the hammer blow, the simulated
// acquisition time and the level files.
#include "channel/Simula.h"
#include "channel/SimulaLink.h"

#include "support/FakeLinkHost.h"
#include "device/LinkColetor.h"
#include "frame/FrameSinal.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace koru;

namespace {

// A generator that always gives the same number (within range), counting its seeds.
class GeradorFixo : public GeradorAleatorio {
public:
    explicit GeradorFixo(int valor = 0, int* sementes = nullptr) : m_valor(valor), m_sementes(sementes) {}
    void semeia() override
    {
        if (m_sementes)
            ++*m_sementes;
    }
    int inteiro(int n) override { return n < 1 ? 0 : std::min(m_valor, n - 1); }

private:
    int m_valor;
    int* m_sementes;
};

// Records what the synthesis reports; a step can run an action (a hammer blow).
struct HostGravado : SimulaHost {
    QStringList status;
    std::vector<int> progresso;
    int passos = 0;
    int fins = 0;
    std::function<void(int)> aoPasso;
    void statusComunica(const QString& s) override { status << s; }
    void progressoSinal(int p) override { progresso.push_back(p); }
    void passoAquisicao() override
    {
        ++passos;
        if (aoPasso)
            aoPasso(passos);
    }
    void fimPontos() override { ++fins; }
};

TNorma norma(int indice, int indexFreq)
{
    TNorma n;
    n.Index = uint8_t(indice);
    n.IndexFreq = uint8_t(indexFreq);
    return n;
}

constexpr int Envelope = 0, Aceleracao = 1, Velocidade = 2;
constexpr int F1kHz = 4;

// A machine with every level at 0 but the given ones.
std::unique_ptr<TSimula> maquina(std::initializer_list<std::pair<int, int>> niveis, int valorAleatorio = 0)
{
    auto m = std::make_unique<TSimula>(std::make_unique<GeradorFixo>(valorAleatorio));
    m->Niveis.fill(0);
    for (auto [i, v] : niveis)
        m->Niveis[size_t(i)] = uint8_t(v);
    m->LeNivel = true;
    return m;
}

std::vector<float> sintetiza(TSimula& m, const TNorma& n, int canal, int ganho, int pontos,
                             std::vector<int>* k0 = nullptr, bool usaK0 = false)
{
    std::vector<float> sinal(size_t(pontos), -1.0f);
    std::vector<int> pulsos{99};
    m.GeraSeno(n, canal, ganho, usaK0, k0 ? *k0 : pulsos, sinal);
    return sinal;
}

float maior(const std::vector<float>& x)
{
    float m = 0;
    for (float v : x)
        m = std::max(m, std::fabs(v));
    return m;
}

} // namespace

// Unbalance at the motor's non-drive end, measured there: a sine at the running speed whose
// amplitude and phase follow from the level, the point, the gain and the speed.
TEST(Simula, DesbalanceamentoDeterministico)
{
    int sementes = 0;
    TSimula m(std::make_unique<GeradorFixo>(0, &sementes));
    m.Niveis.fill(0);
    m.Niveis[defeito::DesbalMLO] = 20;
    m.Niveis[defeito::Global] = 1;
    m.PosSensor = {1, 0};
    m.RPM = 1780;
    HostGravado host;
    m.setHost(&host);
    std::vector<int> k0;
    const std::vector<float> x = sintetiza(m, norma(Velocidade, F1kHz), 1, 8, 2048, &k0, true);

    const double amplitude = 0.479413, porVolta = 60000 / (1780 * double(0.4f));  // 84.2697
    const float esperados[] = {0.36725f, 0.38919f, 0.40896f, 0.42646f};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(x[size_t(i)], esperados[i], 1e-5) << i;
    for (int i = 0; i < 2048; ++i)
        ASSERT_NEAR(x[size_t(i)], amplitude * std::sin(2 * M_PI * i / porVolta + 50 * M_PI / 180), 2e-5) << i;
    EXPECT_NEAR(m.MaxSimula(), 0.47941, 1e-5);
    EXPECT_TRUE(UnderSimula(m.MaxSimula()));
    EXPECT_EQ(sementes, 1);

    // One pulse per revolution, where the shaft angle's cosine rises through zero.
    ASSERT_EQ(k0.size(), 24u);
    EXPECT_EQ(k0.front(), 63);
    EXPECT_EQ(k0[1], 147);
    EXPECT_NEAR(RotacaoDosPulsos(k0, 0.4f), 1779.66f, 0.01f);

    // The simulated acquisition time: about 1 ms per 8 ms of signal, with the progress.
    EXPECT_EQ(host.passos, int(std::trunc(2047 * double(0.4f))) / 8 - 1);
    EXPECT_EQ(host.status, (QStringList{"Convertendo dados", "Pronto"}));
    EXPECT_EQ(host.fins, 1);
    ASSERT_GE(host.progresso.size(), 2u);
    EXPECT_EQ(host.progresso[0], 0);
    EXPECT_EQ(host.progresso[host.progresso.size() - 2], 99);
    EXPECT_EQ(host.progresso.back(), 0);
}

// The speed rule of the acquisition needs more than three pulses.
TEST(Simula, RotacaoDosPulsos)
{
    EXPECT_EQ(RotacaoDosPulsos({}, 0.4f), 0.0f);
    EXPECT_EQ(RotacaoDosPulsos({10, 20, 30}, 0.4f), 0.0f);
    EXPECT_EQ(RotacaoDosPulsos({5, 5, 5, 5, 5}, 0.4f), 0.0f);
    // Intervals between the second and the second-to-last pulse only: (40 - 10) / 2 = 15 samples.
    EXPECT_FLOAT_EQ(RotacaoDosPulsos({0, 10, 25, 40, 1000}, 2.0f), 2000.0f);
}

// "Global" at 0 silences an acceleration or velocity record whatever the other levels: the
// caller then reports under range. A speed of 0 gives silence and no pulses.
TEST(Simula, SemSinal)
{
    struct Caso {
        const char* nome;
        int global, rpm, kind;
    };
    const Caso casos[] = {
        {"global 0, acceleration", 0, 1780, Aceleracao},
        {"global 0, velocity", 0, 1780, Velocidade},
        {"speed 0, velocity", 20, 0, Velocidade},
        {"speed 0, envelope", 20, 0, Envelope},
    };
    for (const Caso& c : casos) {
        auto m = maquina({{defeito::DesbalMLO, 80}, {defeito::RolMotor, 90}, {defeito::Bomba, 50}, {defeito::Global, c.global}}, 7);
        m->PosSensor = {3, 0};
        m->RPM = c.rpm;
        std::vector<int> k0;
        const std::vector<float> x = sintetiza(*m, norma(c.kind, F1kHz), 1, 8, 1024, &k0, true);
        EXPECT_EQ(maior(x), 0.0f) << c.nome;
        EXPECT_EQ(m->MaxSimula(), 0.0f) << c.nome;
        EXPECT_TRUE(UnderSimula(m->MaxSimula())) << c.nome;
        if (c.rpm == 0) {
            EXPECT_TRUE(k0.empty()) << c.nome;
        }
    }
}

// The sensor's home (and any input beyond 2) sees the unbalance a fifth and the bearing and
// gears a tenth of what a measuring point sees; sensor 2 feeds input 2.
TEST(Simula, PosicaoDoSensor)
{
    auto m = maquina({{defeito::DesbalMLO, 40}, {defeito::RolMotor, 40}, {defeito::Estagio1, 40}, {defeito::Global, 1}});
    m->PosSensor = {0, 1};
    const float origem = maior(sintetiza(*m, norma(Aceleracao, 7), 1, 1, 4096));
    const float ponto = maior(sintetiza(*m, norma(Aceleracao, 7), 2, 1, 4096));
    const float canal5 = maior(sintetiza(*m, norma(Aceleracao, 7), 5, 1, 4096));
    EXPECT_GT(ponto, 4 * origem);
    EXPECT_EQ(canal5, origem);

    const TDefeito d0 = m->Amplitudes(0), d1 = m->Amplitudes(1);
    EXPECT_FLOAT_EQ(d0.MotorLO, 8);
    EXPECT_FLOAT_EQ(d0.RolMotor, 4);
    EXPECT_FLOAT_EQ(d0.Estagio1, 4);
    EXPECT_FLOAT_EQ(d1.MotorLO, 200);
    EXPECT_FLOAT_EQ(d1.Estagio1, 160);
}

// The gain factor multiplies the whole sample, the noise included.
TEST(Simula, GanhoMultiplicaTudo)
{
    auto m1 = maquina({{defeito::DesbalMLA, 30}, {defeito::Folga, 50}, {defeito::Global, 20}}, 13);
    auto m32 = maquina({{defeito::DesbalMLA, 30}, {defeito::Folga, 50}, {defeito::Global, 20}}, 13);
    m1->PosSensor = m32->PosSensor = {2, 0};
    const std::vector<float> x1 = sintetiza(*m1, norma(Velocidade, F1kHz), 1, 1, 2048);
    const std::vector<float> x32 = sintetiza(*m32, norma(Velocidade, F1kHz), 1, 32, 2048);
    for (size_t i = 0; i < x1.size(); ++i)
        ASSERT_NEAR(x32[i], 32 * x1[i], 1e-4 * std::max(1.0f, std::fabs(x32[i]))) << i;
    EXPECT_NEAR(m32->MaxSimula(), 32 * m1->MaxSimula(), 1e-3);
    // With every level 0 but "Global", the running speed's sine and the noise (13) at the
    // point's phase, times 1 / 1000 x 1780 / 1000.
    auto ruido = maquina({{defeito::Global, 20}}, 13);
    ruido->PosSensor = {2, 0};
    const std::vector<float> r = sintetiza(*ruido, norma(Velocidade, F1kHz), 1, 1, 16);
    EXPECT_NEAR(r[0], (std::sin((-80.0 - 180.0) * M_PI / 180) / 3 * 20 + 13) * 1.78e-3, 1e-6);
}

// The envelope: the bearing impacts above a floor of 0.7 of the largest sample, never negative.
TEST(Simula, EnvelopeSemNegativos)
{
    TSimula m;  // the program's generator
    m.LeNivel = true;
    m.PosSensor = {3, 0};
    std::vector<float> x(8192);
    std::vector<int> k0;
    m.GeraSeno(norma(Envelope, F1kHz), 1, 8, false, k0, x);
    EXPECT_GT(m.MaxSimula(), 0.0f);
    EXPECT_GE(*std::min_element(x.begin(), x.end()), 0.0f);
    EXPECT_GT(maior(x), 0.0f);
    EXPECT_LT(maior(x), m.MaxSimula());
    EXPECT_TRUE(k0.empty());
}

// A hammer blow during the acquisition time, with the machine switched off: silence up to the
// blow, then the impact's ringing, which never divides by a sine near zero, at any motor speed,
// at rest too. With the machine running, or for an envelope, a blow changes nothing.
TEST(Simula, Pancada)
{
    // 0.04 ms and 1251 samples: the response's denominator reaches sin(pi) at c = 200.
    const TNorma tabela = norma(Aceleracao, 7);
    auto sintetizaComPancada = [&](bool desligada, const TNorma& n, int rpm = -1) {
        auto m = maquina({{defeito::DesbalMLO, 20}, {defeito::Global, 1}});
        if (rpm >= 0)
            m->RPM = rpm;
        m->LeNivel = false;
        m->PosSensor = {1, 0};
        m->Desligada = desligada;
        m->Pancada = true;  // a blow before the synthesis does not count
        HostGravado host;
        host.aoPasso = [&](int passo) {
            if (passo == 1)
                m->Pancada = true;
        };
        m->setHost(&host);
        return sintetiza(*m, n, 1, 8, 1251);
    };
    const std::vector<float> semPancada = [&] {
        auto m = maquina({{defeito::DesbalMLO, 20}, {defeito::Global, 1}});
        m->PosSensor = {1, 0};
        return sintetiza(*m, tabela, 1, 8, 1251);
    }();

    const std::vector<float> x = sintetizaComPancada(true, tabela);
    EXPECT_EQ(x[0], 0.0f);
    const double T = double(0.04f);
    const double n1 = 1250;
    auto h = [&](int c) { return std::sin(60 * M_PI * c * T / n1) / std::sin(M_PI * c / (4 * T * n1)); };
    EXPECT_NEAR(x[1], h(20), 1e-4);
    EXPECT_NEAR(x[100], h(119), 1e-4);
    EXPECT_EQ(x[181], 0.0f);  // c = 200
    for (float v : x)
        ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 1000);

    // A bump test at rest: the same ringing after the same silence.
    EXPECT_EQ(sintetizaComPancada(true, tabela, 0), x);

    EXPECT_EQ(sintetizaComPancada(false, tabela), semPancada);
    auto envelope = maquina({{defeito::DesbalMLO, 20}, {defeito::Global, 1}});
    envelope->PosSensor = {1, 0};
    EXPECT_EQ(sintetizaComPancada(true, norma(Envelope, 7)), sintetiza(*envelope, norma(Envelope, 7), 1, 8, 1251));
}

// One sensor per measuring point; the home takes any.
TEST(Simula, ColocacaoDosSensores)
{
    TSimula m;
    m.ColocaSensor(1, 3);
    EXPECT_FALSE(m.PodeColocarSensor(2, 3));
    EXPECT_TRUE(m.PodeColocarSensor(2, PosicaoAxial));
    m.ColocaSensor(2, PosicaoAxial);
    EXPECT_TRUE(m.PodeColocarSensor(1, PosicaoOrigem));
    EXPECT_TRUE(m.PodeColocarSensor(2, PosicaoOrigem));
    EXPECT_FALSE(m.PodeColocarSensor(3, 5));
    EXPECT_FALSE(m.PodeColocarSensor(1, 8));
    EXPECT_EQ(m.PosicaoCanal(1), 3);
    EXPECT_EQ(m.PosicaoCanal(2), PosicaoAxial);
}

TEST(Simula, SomDaPancadaPelaPosicao)
{
    const std::pair<int, const char*> casos[] = {{-5, "pancadaconv4.wav"}, {207, "pancadaconv4.wav"},
                                                 {208, "pancadaconv2.wav"}, {359, "pancadaconv2.wav"},
                                                 {360, "pancadaconv6.wav"}, {450, "pancadaconv6.wav"}};
    for (auto [esquerda, som] : casos)
        EXPECT_EQ(SomDaPancada(esquerda), QString::fromLatin1(som)) << esquerda;
}

// Level files: written and read back; missing keys and sections read 20; levels stay within
// 0..100; a file that cannot be read changes nothing; saving keeps the other lines.
TEST(Simula, ArquivoDeNiveis)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("maquina.Defcfg"));
    TSimula a;
    for (int i = 0; i < defeito::Numero; ++i)
        a.Niveis[size_t(i)] = uint8_t(i * 9);
    ASSERT_TRUE(a.SalvaNiveis(arquivo));
    IniFile ini(arquivo);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Niveis")).size(), defeito::Numero);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Niveis"), QStringLiteral("Valor10")), 90);
    TSimula b;
    ASSERT_TRUE(b.AbreNiveis(arquivo));
    EXPECT_EQ(b.Niveis, a.Niveis);

    const QString outro = dir.filePath(QStringLiteral("outro.Defcfg"));
    QFile f(outro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Nota]\r\nTexto=fica\r\n[niveis]\r\nvalor0=150\r\nValor1=-5\r\nValor2=abc\r\nValor3=7\r\n");
    f.close();
    TSimula c;
    c.Niveis.fill(55);
    ASSERT_TRUE(c.AbreNiveis(outro));
    EXPECT_EQ(c.Niveis[0], 100);
    EXPECT_EQ(c.Niveis[1], 0);
    EXPECT_EQ(c.Niveis[2], 20);
    EXPECT_EQ(c.Niveis[3], 7);
    EXPECT_EQ(c.Niveis[10], 20);
    ASSERT_TRUE(c.SalvaNiveis(outro));
    EXPECT_EQ(IniFile(outro).ReadString(QStringLiteral("Nota"), QStringLiteral("Texto")), QStringLiteral("fica"));

    const QString semSecao = dir.filePath(QStringLiteral("sem.Defcfg"));
    QFile g(semSecao);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("[Nota]\nValor0=3\n");
    g.close();
    ASSERT_TRUE(c.AbreNiveis(semSecao));
    for (uint8_t v : c.Niveis)
        EXPECT_EQ(v, NivelInicial);

    TSimula d;
    d.Niveis.fill(33);
    QString erro;
    EXPECT_FALSE(d.AbreNiveis(dir.filePath(QStringLiteral("falta.Defcfg")), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(d.AbreNiveis(dir.path(), &erro));  // a folder cannot be read
    EXPECT_FALSE(d.SalvaNiveis(dir.path(), &erro));
    for (uint8_t v : d.Niveis)
        EXPECT_EQ(v, 33);

    d.ZeraTodos();
    for (uint8_t v : d.Niveis)
        EXPECT_EQ(v, NivelInicial);
}

// Reporting to the link: the main window's panes, the link's progress and end-of-samples flag,
// and the reply-wait tick counter reset at every step of the acquisition time.
TEST(Simula, ReportaAoLink)
{
    teste::FakeLinkHost janela;
    LinkColetor link(janela);
    link.MenuMqVirtualClick();
    SimulaNoLink host(link, janela);
    TSimula m;
    m.setHost(&host);
    link.FimPontos = false;
    link.ContadorWDT = 200;
    int eventos = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&] { ++eventos; });
    relogio.start(0);
    janela.comunica.clear();
    std::vector<float> x(1024);
    std::vector<int> k0;
    m.GeraSeno(norma(Aceleracao, F1kHz), 1, 8, false, k0, x);
    EXPECT_TRUE(link.FimPontos);
    EXPECT_EQ(janela.comunica, (QStringList{"Convertendo dados", "Pronto"}));
    EXPECT_EQ(janela.progressos.size(), 51);  // 50 steps and the reset
    EXPECT_EQ(janela.progressos.back(), 0);
    EXPECT_EQ(link.ProgressSinal, 0);
    EXPECT_EQ(link.ContadorWDT, 0);
    EXPECT_GE(eventos, 50);  // the window messages run during the pauses
}
