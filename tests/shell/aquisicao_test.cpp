// The acquisition control against the fake collector over a pseudo-terminal and loopback TCP,
// and against the virtual machine: the checks before a pass, the channels read tab by tab and
// average by average into their frames, the level with the automatic gain, retries and their
// bound, the stop, continuous reading, cable, relay and speed, and "Salvar Todos" writing the
// measurement files and trend rows of what the processing computed.
#include "shell/FakesAquisicao.h"
#include "support/ArquivosTeste.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/Translate.h"

#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr int Env = 37, Acel = 38, Vel = 39, Outro = 40;
constexpr int Freq1kHz = 4;
constexpr int Linhas2k = 0, Linhas8k = 2;

bool seisDigitos(const QString& c)
{
    if (c.size() != 6)
        return false;
    for (const QChar ch : c)
        if (!ch.isDigit())
            return false;
    return true;
}

int contaAquisicoes(const QStringList& comandos)
{
    return int(std::count_if(comandos.begin(), comandos.end(), seisDigitos));
}

// The fake collector on a pseudo-terminal or on loopback TCP, opened and identified as a ZR450.
enum class Transporte { Pty, Tcp };

struct Coletor {
    std::unique_ptr<FakeCollectorPty> pty;
    std::unique_ptr<FakeCollectorTcp> tcp;

    FakeCollector& fake() { return pty ? pty->coletor : tcp->coletor; }

    // False when this machine offers no pseudo-terminal.
    bool conecta(LinkColetor& link, Transporte t)
    {
        if (t == Transporte::Pty) {
            pty = std::make_unique<FakeCollectorPty>();
            if (!pty->abre())
                return false;
            const QString caminho = pty->caminho();
            link.setListaPortas([caminho] { return QStringList{caminho}; });
            link.conexao = Conexao::USB;
            link.AtualizaPortas();
            link.ControlDropDownPortaUSBDropDownFooterButtonClick();
        } else {
            tcp = std::make_unique<FakeCollectorTcp>();
            EXPECT_TRUE(tcp->escuta());
            link.conexao = Conexao::Intranet;
            link.IPAddressMain = QStringLiteral("127.0.0.1");
            link.EditPortaRede = QString::number(tcp->porta());
            EXPECT_TRUE(link.ConectaRede());
        }
        EXPECT_TRUE(ate([&link] { return link.Versao_Hardware == 12; }));
        link.Stop = false;
        fake().comandos.clear();
        return true;
    }
};

// A measurement on disk: its file and its trend row hold what the processing computed.
void confereArquivos(const TFrameSinal& f)
{
    SCOPED_TRACE(f.NomeArquivoSinal.toStdString());
    ASSERT_TRUE(QFileInfo(f.NomeArquivoSinal).isFile());
    IniFile ini;
    ASSERT_TRUE(ini.load(f.NomeArquivoSinal));
    double rms = 0;
    ASSERT_TRUE(TryStrToFloat(ini.ReadString(QStringLiteral("Geral"), QStringLiteral("RMS")).replace(QLatin1Char(','), QLatin1Char('.')), rms));
    EXPECT_NEAR(rms, f.Dados.Bandas[0], 1e-3 * std::max(1.0f, f.Dados.Bandas[0]));

    JsonDoc doc;
    ASSERT_TRUE(doc.load(f.NomeHistorico));
    const Json& dados = doc.root()["Data"];
    ASSERT_TRUE(dados.is_array());
    ASSERT_FALSE(dados.empty());
    const Json& linha = dados.back();
    ASSERT_GE(linha.size(), 4u + NumeroBandas);
    EXPECT_EQ(QString::fromStdString(linha[2].get<std::string>()), FormataValor(f.Dados.RPM));
    for (int b = 0; b < NumeroBandas; ++b)
        EXPECT_EQ(QString::fromStdString(linha[size_t(4 + b)].get<std::string>()), FormataValor(f.Dados.Bandas[size_t(b)])) << b;
}

} // namespace

TEST(Aquisicao, ComandoDeUmaMedia)
{
    struct Caso {
        int canal, norma, freq, linhas;
        bool k0;
        int ganho;
        const char* comando;
    };
    const Caso casos[] = {
        {3, 2, 4, 2, false, 1, "214201"},  // velocity, "1kHz", "8k", no marks, gain index 1
        {1, 0, 4, 0, true, 0, "004010"},   // the envelope asks its samples with "0"
        {8, 1, 3, 1, false, 5, "713105"},
        {2, 3, 8, 5, true, 3, "118513"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TAquisicao::ComandoAquisicao(c.canal, c.norma, c.freq, c.linhas, c.k0, c.ganho), QString::fromLatin1(c.comando));
}

// The action's checks refuse before anything goes to the collector.
TEST(Aquisicao, RecusasAntesDeQualquerComando)
{
    struct Caso {
        const char* nome;
        std::function<void(BancadaAquisicao&)> prepara;
        const char* aviso;
    };
    const Caso casos[] = {
        {"sem janela", [](BancadaAquisicao& b) { b.principal.janelas.clear(); }, "Não há nenhuma janela criada"},
        {"internet sem endereço",
         [](BancadaAquisicao& b) {
             b.link.conexao = Conexao::Internet;
             b.link.EditInternet.clear();
         },
         "Defina os parametros de comunicação de Internet"},
        {"intranet sem endereço",
         [](BancadaAquisicao& b) {
             b.link.conexao = Conexao::Intranet;
             b.link.IPAddressMain = QStringLiteral("0.0.0.0");
         },
         "Defina os parametros de comunicação de Intranet"},
        {"pasta base", [](BancadaAquisicao& b) { b.principal.diretorioDados = b.principal.diretorioBase; },
         "Defina um Diretório de Dados"},
        {"entrada repetida", [](BancadaAquisicao& b) { b.canais[1]->nrCanal = 3; }, "Configuração Repetida!"},
        {"nome que difere só nas maiúsculas", [](BancadaAquisicao& b) { b.canais[1]->nome = QStringLiteral(" motor la"); },
         "Configuração Repetida!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BancadaAquisicao b;
        Coletor coletor;
        if (!coletor.conecta(b.link, Transporte::Pty))
            GTEST_SKIP() << "no pseudo-terminals on this machine";
        b.canal(3, QStringLiteral("Motor LA")).novaAba(Vel, Freq1kHz, Linhas2k, 1);
        b.canal(4, QStringLiteral("Motor LOA")).novaAba(Vel, Freq1kHz, Linhas2k, 1);
        c.prepara(b);
        EXPECT_FALSE(b.aquisicao.actAdquireExecute());
        EXPECT_EQ(b.mensagens.avisos, QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(b.aquisicao.Motivo, QString::fromUtf8(c.aviso));
        EXPECT_TRUE(coletor.fake().comandos.isEmpty());
        EXPECT_FALSE(b.principal.btnLer);
        if (QString::fromUtf8(c.aviso) == QLatin1String("Configuração Repetida!")) {
            EXPECT_EQ(b.canais[0]->trazidaParaFrente, 1);
            EXPECT_TRUE(b.link.Stop);
            EXPECT_TRUE(b.principal.btnParar);
        }
    }
}

// A channel whose set-up cannot be measured is refused with its drop-down opened, and the pass
// stops there: the next window is not read.
TEST(Aquisicao, CanalComSetupInvalidoERecusado)
{
    struct Caso {
        const char* nome;
        std::function<void(CanalFake&)> prepara;
        const char* aviso;
    };
    const Caso casos[] = {
        {"sem sensibilidade", [](CanalFake& c) { c.sensiTexto.clear(); }, "Defina Sensibilidade\npara o canal 2"},
        {"sensibilidade zero", [](CanalFake& c) { c.sensiTexto = QStringLiteral("0"); }, "Defina Sensibilidade\npara o canal 2"},
        {"sem nome", [](CanalFake& c) { c.nome = QStringLiteral("   "); }, "Defina um Nome para o canal 2"},
        {"sem unidade", [](CanalFake& c) { c.unidade.clear(); }, "Defina uma Unidade para o canal 2"},
        {"não é acelerômetro", [](CanalFake& c) { c.acelerometro = false; }, "O Sensor 2 não é um acelerômetro"},
        {"abas iguais", [](CanalFake& c) { c.novaAba(Vel, Freq1kHz, Linhas2k, 3); }, "Configuração Repetida! para o canal 2"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        BancadaAquisicao b;
        TSimula maquina;
        b.usaMaquinaVirtual(maquina);
        CanalFake& ruim = b.canal(2, QStringLiteral("Bomba"));
        ruim.novaAba(Vel, Freq1kHz, Linhas2k, 1);
        b.canal(5, QStringLiteral("Redutor")).novaAba(Vel, Freq1kHz, Linhas2k, 1);
        c.prepara(ruim);
        EXPECT_FALSE(b.aquisicao.actAdquireExecute());
        EXPECT_EQ(b.mensagens.avisos, QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(ruim.dropDownsAbertos, 1);
        EXPECT_TRUE(ruim.caption.endsWith(QStringLiteral(" (Não Lido)")));
        EXPECT_TRUE(b.link.Stop);
        EXPECT_FALSE(b.canais[1]->frame(0).Sinal_Lido);
    }
    // Another sensor measures on a tab of its own kind.
    BancadaAquisicao b;
    TSimula maquina;
    b.usaMaquinaVirtual(maquina);
    CanalFake& corrente = b.canal(2, QStringLiteral("Corrente"));
    corrente.acelerometro = false;
    corrente.unidade = QStringLiteral("Amp");
    corrente.novaAba(Outro, Freq1kHz, Linhas2k, 1);
    EXPECT_TRUE(b.aquisicao.actAdquireExecute());
    EXPECT_TRUE(corrente.frame(0).Sinal_Lido);
}

// ---- End to end with the fake collector ------------------------------------------------------------

class AquisicaoColetor : public ::testing::TestWithParam<Transporte> {
protected:
    void SetUp() override
    {
        if (!coletor.conecta(b.link, GetParam()))
            GTEST_SKIP() << "no pseudo-terminals on this machine";
    }
    FakeCollector& fake() { return coletor.fake(); }
    BancadaAquisicao b;
    Coletor coletor;
};

// Two channels of two tabs, two averages each: once-per-revolution marks on the second channel,
// an over range in its data at gain 8 lowered by the automatic gain, a silent average asked
// again; then "Salvar Todos" writes every measurement and trend row.
TEST_P(AquisicaoColetor, DuasJanelasDuasAbasAteOsArquivos)
{
    CanalFake& la = b.canal(1, QStringLiteral("Motor LA"));
    la.novaAba(Vel, Freq1kHz, Linhas2k, 2);
    la.novaAba(Acel, Freq1kHz, Linhas2k, 2);
    CanalFake& loa = b.canal(3, QStringLiteral("Motor LOA"));
    loa.k0 = true;
    loa.ganho = 3;
    loa.novaAba(Vel, Freq1kHz, Linhas2k, 2);
    loa.novaAba(Env, Freq1kHz, Linhas2k, 2);
    fake().opcoes.amostrasEntreK0 = 200;
    fake().opcoes.ganhoMaximoDados = 2;
    fake().opcoes.mediasMudas = 1;

    ASSERT_TRUE(b.aquisicao.actAdquireExecute());
    const QStringList& c = fake().comandos;
    // The first average fell silent: "R", then it was asked again.
    EXPECT_EQ(c.count(QStringLiteral("014000")), 5);
    EXPECT_EQ(c.count(QStringLiteral("R")), 1);
    // Gain 8 over range in the data: down to gain 4, the level checked again, every tab again.
    EXPECT_EQ(c.count(QStringLiteral("214013")), 1);
    EXPECT_EQ(c.count(QStringLiteral("214012")), 2);
    EXPECT_EQ(c.count(QStringLiteral("204012")), 2);
    EXPECT_EQ(c.count(QStringLiteral("NIVEL27")), 2);
    EXPECT_TRUE(c.contains(QStringLiteral("G32")));
    EXPECT_EQ(loa.ganho, 2);
    EXPECT_TRUE(loa.flagSubiuGanho);
    EXPECT_TRUE(loa.paneOver.isEmpty());
    EXPECT_TRUE(c.contains(QStringLiteral("I11")));
    EXPECT_TRUE(c.contains(QStringLiteral("G10")));
    EXPECT_TRUE(c.contains(QStringLiteral("NIVEL07")));

    for (CanalFake* canal : {&la, &loa}) {
        EXPECT_EQ(canal->caption, canal->nome);
        for (int j = 0; j < 2; ++j) {
            const TFrameSinal& f = canal->frame(j);
            EXPECT_TRUE(f.Sinal_Lido);
            EXPECT_EQ(f.ContaMedia, 3);
            EXPECT_GT(f.Dados.Bandas[0], 0.0f);
        }
    }
    // Six pulses 200 samples apart at 0.4 ms: 750 RPM, in place of the collector's 2500.
    EXPECT_FLOAT_EQ(loa.frame(0).Dados.RPM, 750.0f);
    EXPECT_FLOAT_EQ(loa.rpm, 750.0f);
    EXPECT_FLOAT_EQ(la.frame(0).Dados.RPM, 0.0f);
    EXPECT_TRUE(b.principal.salvarTodos);
    EXPECT_FALSE(b.principal.btnLer);
    EXPECT_TRUE(b.principal.menusConfig);

    ASSERT_TRUE(b.aquisicao.actSalvarTodosExecute());
    EXPECT_TRUE(b.mensagens.avisos.isEmpty()) << b.mensagens.avisos.join(QLatin1Char('|')).toStdString();
    for (CanalFake* canal : {&la, &loa})
        for (int j = 0; j < 2; ++j)
            confereArquivos(canal->frame(j));
    EXPECT_TRUE(la.frame(0).NomeArquivoSinal.contains(QStringLiteral("/Maquina/Motor LA/V 1kHz 2k/")));
    EXPECT_FALSE(b.principal.salvarTodos);
    EXPECT_EQ(b.principal.geraJson, 1);
}

// The user stops during an average: the collector gets "R", the pass ends, nothing is left
// pressed.
TEST_P(AquisicaoColetor, ParadaEnviaRAoColetor)
{
    CanalFake& canal = b.canal(1, QStringLiteral("Motor"));
    canal.novaAba(Vel, Freq1kHz, Linhas2k, 3);
    fake().opcoes.atrasoMs = 20;
    int medias = 0;
    fake().aoComando = [&](const QString& cmd) {
        if (seisDigitos(cmd) && ++medias == 2)
            QTimer::singleShot(30, [this] { b.aquisicao.ActStopExecute(); });
    };
    EXPECT_FALSE(b.aquisicao.actAdquireExecute());
    ASSERT_TRUE(ate([this] { return fake().comandos.contains(QStringLiteral("R")); }));
    EXPECT_EQ(contaAquisicoes(fake().comandos), 2);
    EXPECT_TRUE(b.link.Stop);
    EXPECT_EQ(b.host.comando, QStringLiteral("Parado"));
    EXPECT_FALSE(b.principal.btnLer);
    EXPECT_TRUE(b.principal.btnLerHabilitado);
    EXPECT_FALSE(canal.frame(0).Sinal_Lido);
    EXPECT_EQ(canal.caption, QStringLiteral("Motor"));
    EXPECT_EQ(b.aquisicao.Motivo, QStringLiteral("Parado"));
}

INSTANTIATE_TEST_SUITE_P(Transportes, AquisicaoColetor, ::testing::Values(Transporte::Pty, Transporte::Tcp),
                         [](const auto& i) { return std::string(i.param == Transporte::Pty ? "Pty" : "Tcp"); });

class AquisicaoSerial : public AquisicaoColetor {};

// The speed from the once-per-revolution pulses: more than three give it from their mean
// interval, fewer leave the collector's reading.
TEST_P(AquisicaoSerial, RotacaoDosPulsos)
{
    struct Caso {
        std::vector<int> pulsos;
        float rpm;
    };
    const Caso casos[] = {{{100, 1100, 2100, 3100, 4100}, 150.0f}, {{100, 1100, 2100}, 2500.0f}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pulsos.size());
        b.limpa();
        CanalFake& canal = b.canal(3, QStringLiteral("Motor"));
        canal.ganho = 1;
        canal.k0 = true;
        canal.novaAba(Vel, Freq1kHz, Linhas8k, 2);
        const QByteArray linha = linhaColetor(cosseno(4096, 300, 80), c.pulsos);
        fake().comandos.clear();
        fake().opcoes.amostrasProgramadas = {linha, linha};
        ASSERT_TRUE(b.aquisicao.actAdquireExecute());
        EXPECT_EQ(fake().comandos.count(QStringLiteral("214211")), 2);
        EXPECT_FLOAT_EQ(canal.frame(0).Dados.RPM, c.rpm);
        EXPECT_FLOAT_EQ(canal.rpm, c.rpm);
    }
}

// A channel failing three passes in a row ends the run with its name and the cause.
TEST_P(AquisicaoSerial, TresFalhasSeguidasEncerram)
{
    struct Caso {
        const char* nome;
        std::function<void(FakeCollector&)> falha;
        const char* causa;
    };
    const Caso casos[] = {
        {"silêncio", [](FakeCollector& f) { f.opcoes.mudoAposEco = true; }, "o coletor não respondeu"},
        {"linha curta", [](FakeCollector& f) { f.opcoes.amostrasProgramadas = QList<QByteArray>(9, QByteArray("0101")); },
         "linha de amostras incompleta"},
    };
    b.link.TentativasMedia = 1;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        b.limpa();
        b.canal(1, QStringLiteral("Motor")).novaAba(Vel, Freq1kHz, Linhas2k, 1);
        b.canal(2, QStringLiteral("Bomba")).novaAba(Vel, Freq1kHz, Linhas2k, 1);
        fake().opcoes = OpcoesColetor{};
        fake().comandos.clear();
        // The first channel reads; the second fails every time.
        fake().aoComando = [&](const QString& cmd) {
            if (cmd == QLatin1String("114000"))
                c.falha(fake());
            else if (cmd == QLatin1String("014000"))
                fake().opcoes = OpcoesColetor{};
        };
        EXPECT_FALSE(b.aquisicao.actAdquireExecute());
        fake().aoComando = nullptr;
        EXPECT_EQ(fake().comandos.count(QStringLiteral("114000")), 3);
        EXPECT_EQ(fake().comandos.count(QStringLiteral("014000")), 3);
        ASSERT_EQ(b.mensagens.avisos.size(), 1);
        EXPECT_EQ(b.mensagens.avisos[0],
                  QStringLiteral("O canal 2 (Bomba) falhou três vezes seguidas e a leitura foi interrompida: ")
                      + QString::fromUtf8(c.causa));
        EXPECT_EQ(b.canais[1]->caption, QStringLiteral("Bomba - Não Lido"));
        EXPECT_TRUE(b.link.Stop);
    }
}

// The cable check of the ZR450: an open or short cable is shown, colours the tabs and leaves the
// channel unread.
TEST_P(AquisicaoSerial, TesteDoCabo)
{
    struct Caso {
        const char* resposta;
        const char* pane;
    };
    const Caso casos[] = {{"CABO OK", ""}, {"CABO EM ABERTO", "CABO EM ABERTO"}, {"CABO EM CURTO", "CABO EM CURTO"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.resposta);
        b.limpa();
        CanalFake& canal = b.canal(2, QStringLiteral("Motor"));
        canal.cabo = true;
        canal.novaAba(Vel, Freq1kHz, Linhas2k, 1);
        fake().comandos.clear();
        fake().opcoes.cabo = c.resposta;
        const bool ok = QByteArray(c.pane).isEmpty();
        EXPECT_EQ(b.aquisicao.actAdquireExecute(), ok);
        EXPECT_TRUE(fake().comandos.contains(QStringLiteral("CABO1")));
        EXPECT_EQ(canal.abasVermelhas, !ok);
        EXPECT_EQ(contaAquisicoes(fake().comandos), ok ? 1 : 0);
        if (!ok) {
            EXPECT_EQ(canal.paneOver, QString::fromUtf8(c.pane));
            EXPECT_EQ(canal.caption, QStringLiteral("Motor (Não Lido)"));
            EXPECT_EQ(b.aquisicao.Motivo, QStringLiteral("Motor: Não Lido"));
        }
    }
}

// A band at level 2 with its relay box switches the relay on: "SW=1" at the evaluation.
TEST_P(AquisicaoSerial, ReleNoAlarmeNivel2)
{
    CanalFake& canal = b.canal(1, QStringLiteral("Motor"));
    TFrameSinal& f = canal.novaAba(Vel, Freq1kHz, Linhas2k, 1);
    f.Alarme.Ativo[0] = true;
    f.Alarme.Nivel1[0] = 0.001f;
    f.Alarme.Nivel2[0] = 0.002f;
    f.Alarme.Rele[0] = true;
    ASSERT_TRUE(b.aquisicao.actAdquireExecute());
    EXPECT_EQ(f.AlarmeFrame, 3);
    EXPECT_EQ(b.principal.rele, 1);
    EXPECT_TRUE(fake().comandos.contains(QStringLiteral("SW=1")));
    EXPECT_EQ(b.principal.captionRele, QStringLiteral("Teste de Relê: Ligado"));
    // The button released switches it off; other hardware has no relay.
    EXPECT_TRUE(b.aquisicao.BtnReleClick(false));
    EXPECT_EQ(fake().comandos.last(), QStringLiteral("SW=0"));
    b.link.Versao_Hardware = 13;
    EXPECT_FALSE(b.aquisicao.BtnReleClick(true));
    EXPECT_EQ(fake().comandos.last(), QStringLiteral("SW=0"));
}

// Continuous reading: passes follow each other until the button is released.
TEST_P(AquisicaoSerial, LeiturasContinuas)
{
    CanalFake& canal = b.canal(1, QStringLiteral("Motor"));
    canal.novaAba(Vel, Freq1kHz, Linhas2k, 1);
    b.principal.repeat = true;
    int passadas = 0;
    fake().aoComando = [&](const QString& cmd) {
        if (seisDigitos(cmd) && ++passadas == 3)
            b.principal.repeat = false;
    };
    EXPECT_TRUE(b.aquisicao.actAdquireExecute());
    EXPECT_EQ(contaAquisicoes(fake().comandos), 3);
    EXPECT_EQ(fake().comandos.count(QStringLiteral("ATT")), 3);
    EXPECT_TRUE(canal.frame(0).Sinal_Lido);
}

// The single device operations other windows use.
TEST_P(AquisicaoSerial, NivelERotacao)
{
    b.canal(3, QStringLiteral("Motor")).novaAba(Vel, Freq1kHz, Linhas2k, 1);
    fake().opcoes.nivel = "UNDER";
    EXPECT_TRUE(b.aquisicao.Le_Nivel(3));
    EXPECT_EQ(fake().comandos.last(), QStringLiteral("NIVEL27"));
    EXPECT_TRUE(b.link.Under);
    EXPECT_FALSE(b.link.Over);

    EXPECT_TRUE(b.aquisicao.Mede_RPM());
    EXPECT_FLOAT_EQ(b.link.RotacaoMain, 2500.0f);
    // A collector that does not answer ends the speed wait at the watchdog.
    fake().opcoes.silencio = true;
    EXPECT_FALSE(b.aquisicao.Mede_RPM());
    EXPECT_LT(b.link.RotacaoMain, 0.0f);
}

// Hardware code 6 has no level check.
TEST_P(AquisicaoSerial, Hardware6SemNivel)
{
    fake().opcoes.identificacao = "ATT=A10";
    b.link.Envia_Comando(QStringLiteral("ATT"));
    ASSERT_EQ(b.link.Versao_Hardware, 6);
    b.canal(1, QStringLiteral("Motor")).novaAba(Vel, Freq1kHz, Linhas2k, 1);
    EXPECT_TRUE(b.aquisicao.actAdquireExecute());
    for (const QString& c : fake().comandos)
        EXPECT_FALSE(c.startsWith(QStringLiteral("NIVEL"))) << c.toStdString();
    EXPECT_EQ(contaAquisicoes(fake().comandos), 1);
}

INSTANTIATE_TEST_SUITE_P(Serial, AquisicaoSerial, ::testing::Values(Transporte::Pty),
                         [](const auto&) { return std::string("Pty"); });

// ---- The virtual machine ---------------------------------------------------------------------------

namespace {

// The virtual machine, with every synthesis noted: its length, whether it was the level-only
// one and whether it wrote into a frame's buffer.
class MaquinaGravada : public IMaquinaVirtual {
public:
    TSimula simula;
    struct Sintese {
        size_t amostras;
        bool nivel;
        const std::vector<float>* destino;
        int ganho;
    };
    std::vector<Sintese> sinteses;

    void GeraSeno(const TNorma& n, int canal, int ganho, bool k0, std::vector<int>& p, std::vector<float>& s) override
    {
        sinteses.push_back({s.size(), simula.LeNivel, &s, ganho});
        simula.GeraSeno(n, canal, ganho, k0, p, s);
    }
    float MaxSimula() const override { return simula.MaxSimula(); }
    void SetLeNivel(bool n) override { simula.SetLeNivel(n); }
    int RotacaoMotor() const override { return simula.RotacaoMotor(); }
};

} // namespace

// Two channels of two tabs from the virtual machine: the level synthesised into a record of its
// own, the gain lowered until the machine's signal fits, the speed from the machine with its
// pulses, and the files saved.
TEST(AquisicaoVirtual, DuasJanelasDuasAbasAteOsArquivos)
{
    BancadaAquisicao b;
    MaquinaGravada maquina;
    maquina.simula.PosSensor = {1, 3};
    b.usaMaquinaVirtual(maquina);
    CanalFake& la = b.canal(1, QStringLiteral("Motor LOA V"));
    la.k0 = true;
    la.ganho = 5;
    la.novaAba(Vel, Freq1kHz, Linhas2k, 2);
    la.novaAba(Acel, Freq1kHz, Linhas2k, 2);
    CanalFake& lo = b.canal(2, QStringLiteral("Motor LA H"));
    lo.novaAba(Vel, Freq1kHz, Linhas2k, 2);
    lo.novaAba(Env, Freq1kHz, Linhas2k, 2);

    ASSERT_TRUE(b.aquisicao.actAdquireExecute());
    EXPECT_TRUE(b.mensagens.avisos.isEmpty());
    EXPECT_LT(la.ganho, 5);
    EXPECT_TRUE(la.flagSubiuGanho);
    EXPECT_FALSE(maquina.simula.LeNivel);
    int niveis = 0;
    for (const auto& s : maquina.sinteses) {
        if (!s.nivel) {
            EXPECT_EQ(s.amostras, 1024u);
            continue;
        }
        ++niveis;
        EXPECT_EQ(s.amostras, 2048u);
        for (CanalFake* c : {&la, &lo})
            for (int j = 0; j < 2; ++j)
                EXPECT_NE(s.destino, &c->frame(j).Adquirido.Sinal);
    }
    EXPECT_GE(niveis, 2 + 1);
    // Two averages of each tab, and again for a channel that an over range in its data sent
    // back to the level step.
    EXPECT_GE(int(maquina.sinteses.size()) - niveis, 8);
    // Under 250 at the gain kept, and the synthesis at that gain.
    EXPECT_FALSE(OverSimula(maquina.MaxSimula()));
    EXPECT_EQ(maquina.sinteses.back().ganho, TabelaGanho[size_t(lo.ganho)]);
    EXPECT_NEAR(la.frame(0).Dados.RPM, 1780.0f, 2.0f);
    EXPECT_NEAR(la.rpm, 1780.0f, 2.0f);

    ASSERT_TRUE(b.aquisicao.actSalvarTodosExecute());
    for (CanalFake* c : {&la, &lo})
        for (int j = 0; j < 2; ++j)
            confereArquivos(c->frame(j));
    EXPECT_EQ(b.aquisicao.ValorRota, lo.frame(0).Dados.Bandas[0]);
}

// "Adquire e Salva" saves only after a pass that read every window, and does nothing while a pass
// runs.
TEST(AquisicaoVirtual, AdquireESalva)
{
    BancadaAquisicao b;
    MaquinaGravada maquina;
    maquina.simula.PosSensor = {1, 3};
    b.usaMaquinaVirtual(maquina);
    CanalFake& canal = b.canal(1, QStringLiteral("Motor"));
    TFrameSinal& f = canal.novaAba(Vel, Freq1kHz, Linhas2k, 1);
    bool aninhado = true;
    // A second "Adquire e Salva" while the first one's averages are synthesised.
    struct Aninha : SimulaHost {
        std::function<void()> f;
        void passoAquisicao() override { f(); }
    } host;
    host.f = [&] { aninhado = b.aquisicao.actMedirSalvarExecute(); };
    maquina.simula.setHost(&host);
    ASSERT_TRUE(b.aquisicao.actMedirSalvarExecute());
    EXPECT_TRUE(b.aquisicao.Motivo.isEmpty());
    EXPECT_FALSE(aninhado);
    confereArquivos(f);
    maquina.simula.setHost(nullptr);

    // A refused acquisition saves nothing.
    b.principal.diretorioDados = b.principal.diretorioBase;
    f.Sinal_Lido = true;
    const QString antes = f.NomeArquivoSinal;
    QFile::remove(antes);
    EXPECT_FALSE(b.aquisicao.actMedirSalvarExecute());
    EXPECT_FALSE(QFileInfo::exists(antes));
}

// "Salvar Todos" needs a saved configuration and, when the thermometer asks for it, a
// temperature; it keeps the history of a trend document the tab had not read.
TEST(AquisicaoVirtual, SalvarTodos)
{
    auto mede = [](BancadaAquisicao& b, TSimula& maquina) -> TFrameSinal& {
        maquina.PosSensor = {1, 3};
        b.usaMaquinaVirtual(maquina);
        TFrameSinal& f = b.canal(1, QStringLiteral("Motor")).novaAba(Vel, Freq1kHz, Linhas2k, 1);
        EXPECT_TRUE(b.aquisicao.actAdquireExecute());
        return f;
    };
    {
        BancadaAquisicao b;
        TSimula maquina;
        TFrameSinal& f = mede(b, maquina);
        QFile::remove(b.principal.nomeConfig);
        EXPECT_FALSE(b.aquisicao.actSalvarTodosExecute());
        EXPECT_EQ(b.principal.salvaConfig, 1);
        EXPECT_EQ(b.mensagens.avisos, QStringList{QStringLiteral("Salve a Configuração antes de salvar o Sinal")});
        EXPECT_FALSE(QFileInfo::exists(f.NomeArquivoSinal));
    }
    {
        BancadaAquisicao b;
        TSimula maquina;
        TFrameSinal& f = mede(b, maquina);
        b.principal.termometro = true;
        EXPECT_FALSE(b.aquisicao.actSalvarTodosExecute());
        EXPECT_EQ(b.mensagens.avisos, QStringList{QStringLiteral("Falta Medida Temperatura")});
        b.link.TemperaturaMain = 31.5f;
        EXPECT_TRUE(b.aquisicao.actSalvarTodosExecute());
        EXPECT_FLOAT_EQ(f.Dados.Temperatura, 31.5f);
    }
    // Two sessions measure the same point: the second one's new tab had not read the trend
    // document, and keeps the first one's row.
    BancadaAquisicao b;
    TSimula maquina;
    TFrameSinal& f1 = mede(b, maquina);
    ASSERT_TRUE(b.aquisicao.actSalvarTodosExecute());
    BancadaAquisicao b2;
    b2.principal.diretorioBase = b.principal.diretorioBase;
    b2.principal.diretorioDados = b.principal.diretorioDados;
    b2.principal.nomeConfig = b.principal.nomeConfig;
    TSimula maquina2;
    TFrameSinal& f2 = mede(b2, maquina2);
    f2.Dados.DataHora = f1.Dados.DataHora + 2.0 / 86400;
    f2.MontaNome();
    ASSERT_EQ(f2.NomeHistorico, f1.NomeHistorico);
    ASSERT_TRUE(b2.aquisicao.actSalvarTodosExecute());
    JsonDoc doc;
    ASSERT_TRUE(doc.load(f2.NomeHistorico));
    EXPECT_EQ(doc.root()["Data"].size(), 2u);
    EXPECT_EQ(f2.LinhasDadosTendencia(), 2);
}

// The read controls: a tab with stored measurements keeps its set-up locked.
TEST(AquisicaoVirtual, LeituraHabilitada)
{
    BancadaAquisicao b;
    CanalFake& canal = b.canal(1, QStringLiteral("Motor"));
    TFrameSinal& nova = canal.novaAba(Vel, Freq1kHz, Linhas2k, 1);
    TFrameSinal& comHistorico = canal.novaAba(Acel, Freq1kHz, Linhas2k, 1);
    comHistorico.TabTendencia.SetRowCount(13);
    // A tab whose history waits keeps it waiting, and takes its set-up from it once read.
    TFrameSinal& adiada = canal.novaAba(Env, Freq1kHz, Linhas2k, 1);
    adiada.AdiaHistorico();
    b.aquisicao.Leitura_Habilitada(false);
    EXPECT_FALSE(nova.SetupHabilitado);
    EXPECT_FALSE(comHistorico.SetupHabilitado);
    EXPECT_FALSE(canal.nomeHabilitado);
    EXPECT_FALSE(canal.lerHabilitado);
    EXPECT_FALSE(b.principal.btnLerHabilitado);
    EXPECT_TRUE(adiada.HistoricoPendente());
    adiada.GaranteHistorico();
    EXPECT_FALSE(adiada.SetupHabilitado);
    adiada.AdiaHistorico();
    b.aquisicao.Leitura_Habilitada(true);
    EXPECT_TRUE(nova.SetupHabilitado);
    EXPECT_FALSE(comHistorico.SetupHabilitado);
    EXPECT_TRUE(adiada.HistoricoPendente());
    adiada.GaranteHistorico();
    EXPECT_TRUE(adiada.SetupHabilitado);
    EXPECT_TRUE(canal.nomeHabilitado);
    EXPECT_TRUE(b.principal.btnLerHabilitado);
}

namespace {

// "Salvar Todos" and the open route: the question before the save (Cancel saves nothing, No keeps
// the earlier reading, Yes removes it from the tabs saved now and from no other), and what the
// save gives the route afterwards.
TEST(AquisicaoVirtual, SalvarTodosPerguntaEAtualizaARota)
{
    FormatSettingsScope fmt(QLatin1Char(','));
    BancadaAquisicao b;
    TSimula maquina;
    maquina.PosSensor = {1, 3};
    b.usaMaquinaVirtual(maquina);
    CanalFake& canal = b.canal(1, QStringLiteral("Motor"));
    TFrameSinal& vel = canal.novaAba(Vel, Freq1kHz, Linhas2k, 1);
    TFrameSinal& env = canal.novaAba(Env, Freq1kHz, Linhas2k, 1);
    auto linhas = [](const TFrameSinal& f) {
        JsonDoc doc;
        return doc.load(f.NomeHistorico) ? int(doc.root()["Data"].size()) : 0;
    };
    auto mede = [&](double segundos) {
        ASSERT_TRUE(b.aquisicao.actAdquireExecute());
        for (TFrameSinal* f : {&vel, &env}) {
            f->Dados.DataHora += segundos / 86400;
            f->MontaNome();
        }
    };

    mede(0);
    // Velocity band 0 at level 1, envelope band 1 at level 2.
    vel.FlagAlarme[0] = 1;
    vel.AlarmeFrame = 2;
    env.FlagAlarme[1] = 2;
    env.AlarmeFrame = 3;
    ASSERT_TRUE(b.aquisicao.actSalvarTodosExecute());
    ASSERT_EQ(b.principal.leiturasRota.size(), 1u);
    const TLeituraRota& l = b.principal.leiturasRota[0];
    EXPECT_TRUE(l.AlgumLido);
    EXPECT_TRUE(l.TodosSalvos);
    EXPECT_EQ(l.Alarme, 3);
    EXPECT_EQ(l.Valor, vel.Dados.Bandas[0]);
    ASSERT_EQ(l.Bandas.size(), 2u);
    EXPECT_TRUE(l.Bandas[0].Texto.startsWith(QStringLiteral("Motor ") + vel.Norma.Nome + QLatin1Char(' ')));
    EXPECT_EQ(l.Bandas[0].Valor, FormataValor(vel.Dados.Bandas[0]) + QStringLiteral(" (mm/s)"));
    EXPECT_EQ(l.Bandas[0].Imagem, 21);
    EXPECT_EQ(l.Bandas[1].Imagem, 22);

    // Cancel: nothing written, the route left alone, the readings kept for a retry.
    mede(2);
    b.principal.respostaRota = TSubstituicao::Cancela;
    EXPECT_FALSE(b.aquisicao.actSalvarTodosExecute());
    EXPECT_FALSE(QFileInfo::exists(vel.NomeArquivoSinal));
    EXPECT_EQ(linhas(vel), 1);
    EXPECT_EQ(b.principal.leiturasRota.size(), 1u);
    EXPECT_TRUE(vel.Sinal_Lido);

    // No: both readings stay.
    b.principal.respostaRota = TSubstituicao::Mantem;
    ASSERT_TRUE(b.aquisicao.actSalvarTodosExecute());
    EXPECT_EQ(linhas(vel), 2);
    EXPECT_EQ(linhas(env), 2);

    // Yes with only the velocity tab measured: its earlier row goes, the envelope's stay.
    mede(4);
    env.Sinal_Lido = false;
    b.principal.respostaRota = TSubstituicao::Substitui;
    ASSERT_TRUE(b.aquisicao.actSalvarTodosExecute());
    EXPECT_EQ(linhas(vel), 2);
    EXPECT_EQ(vel.LinhasDadosTendencia(), 2);
    EXPECT_NEAR(vel.Get_Data_Tend(LinhaDadosTendencia), vel.Dados.DataHora, 0.5 / 86400);
    EXPECT_EQ(linhas(env), 2);
    EXPECT_EQ(b.principal.perguntasRota, 4);

    // Nothing read: nothing asked, the route told so.
    EXPECT_TRUE(b.aquisicao.actSalvarTodosExecute());
    EXPECT_EQ(b.principal.perguntasRota, 4);
    EXPECT_FALSE(b.principal.leiturasRota.back().AlgumLido);
}

} // namespace

// The dashboard status written by "Salvar Todos" takes the saved tabs' band sets and newest
// rows from what they hold, with the bytes of reading every trend document again; a tab whose
// document another writer changed meanwhile is read. Under either decimal separator.
TEST(AquisicaoVirtual, StatusDoPainelComoLendoAsTendencias)
{
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        SCOPED_TRACE(QString(sep).toStdString());
        const FormatSettingsScope formato(sep, QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
        BancadaAquisicao b;
        TSimula maquina;
        maquina.PosSensor = {1, 3};
        b.usaMaquinaVirtual(maquina);
        CanalFake& motor = b.canal(1, QStringLiteral("Motor LOA"));
        motor.novaAba(Vel, Freq1kHz, Linhas2k, 1);
        motor.novaAba(Acel, Freq1kHz, Linhas8k, 1);
        CanalFake& bomba = b.canal(2, QStringLiteral("Bomba ação"));
        bomba.novaAba(Env, Freq1kHz, Linhas2k, 1);
        // Band 0 of the velocity tab in alarm, a user band of the acceleration tab active.
        TFrameSinal& vel = motor.frame(0);
        vel.Alarme.Ativo[0] = true;
        vel.Alarme.Nivel1[0] = 0.5f;
        vel.Alarme.Nivel2[0] = 1;
        TFrameSinal& acel = motor.frame(1);
        acel.Alarme.Ativo[4] = true;
        acel.Alarme.Nome[4] = QStringLiteral("Engrenamento ação");
        acel.Alarme.Nivel1[4] = 1;
        acel.Alarme.Nivel2[4] = 2;
        Json canais = Json::array();
        for (CanalFake* c : {&motor, &bomba}) {
            Json abas = Json::array();
            for (const auto& a : c->abas)
                abas.push_back({{"Norma", a->frame->Norma.Index}, {"FreqMax", a->frame->ComboBoxFiltro},
                                {"NroPontos", a->frame->ComboBoxLinhas}});
            canais.push_back({{"Nome", jsonTexto(c->nome)}, {"Nr_Canal", c->nrCanal}, {"Abas", std::move(abas)}});
        }
        JsonDoc config;
        config.put(QStringLiteral("Canais"), std::move(canais));
        ASSERT_TRUE(config.save(b.principal.nomeConfig));

        const TDashBoard painel(b.principal.diretorioBase, b.principal.diretorioBase + QStringLiteral("Painel"));
        const QString status = painel.NomeArquivoAlarmes(b.principal.nomeConfig);
        int retidas = 0;
        b.principal.aoGerarJson = [&](const std::function<void()>& entre, const TendenciasRetidas& r) {
            painel.GeraJSON(b.principal.nomeConfig, entre, [&](const QString& nome) {
                std::optional<Json> d = r ? r(nome) : std::nullopt;
                retidas += d ? 1 : 0;
                return d;
            });
        };
        // Five readings, the last one of the pump left unsaved; before the last save another
        // writer rewrites the acceleration trend.
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(b.aquisicao.actAdquireExecute());
            for (CanalFake* c : {&motor, &bomba})
                for (const auto& a : c->abas) {
                    a->frame->Dados.DataHora = 45000.25 + i * 0.5;
                    a->frame->MontaNome();
                }
            if (i == 4) {
                bomba.frame(0).Sinal_Lido = false;
                JsonDoc t;
                ASSERT_TRUE(t.load(acel.NomeHistorico));
                t.put(QStringLiteral("NomeConfig"), "Outra\\Outra.CFG9");
                ASSERT_TRUE(t.save(acel.NomeHistorico));
            }
            retidas = 0;
            ASSERT_TRUE(b.aquisicao.actSalvarTodosExecute()) << b.aquisicao.Motivo.toStdString();
        }
        EXPECT_EQ(retidas, 2);  // the pump's tab was not saved this time
        const QByteArray escrito = leArquivo(status);
        ASSERT_FALSE(escrito.isEmpty());
        EXPECT_TRUE(escrito.contains("\"Inaceit\\u00e1vel\"")) << escrito.constData();
        ASSERT_TRUE(painel.GeraJSON(b.principal.nomeConfig));
        EXPECT_EQ(leArquivo(status), escrito);
        Json j;
        ASSERT_TRUE(leJson(escrito, &j));
        ASSERT_EQ(j["Canais"].size(), 2u);
        EXPECT_EQ(j["Canais"][0]["Medidas"].size(), 2u);
        EXPECT_EQ(j["Canais"][1]["Medidas"].size(), 1u);
    }
}
