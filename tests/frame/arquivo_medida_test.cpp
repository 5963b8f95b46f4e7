// The measurement file: names of a set-up, the writer and the reader.
#include "FakesFrame.h"

#include "core/Amostras.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace koru;
using namespace koru::teste;

namespace {

// Scripted message service: answers questions with `resposta` and keeps the warnings.
class MensagensTeste : public MessageService {
public:
    Resposta resposta = Resposta::Sim;
    QStringList avisos, perguntas;
    void warning(const QString& t) override { avisos << t; }
    Resposta question(const QString& t, bool, const QString&) override
    {
        perguntas << t;
        return resposta;
    }
    void notice(const QString&) override {}
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
};

class FrameComTrend : public TFrameSinal {
public:
    using TFrameSinal::TFrameSinal;
    int linhas = 0;
    bool SalvaLinhaHistorico() override { ++linhas; return true; }
};

struct Ambiente {
    QTemporaryDir dir;
    MensagensTeste msgs;
    TCanalDados canal;
    TPrincipalDados principal;
    GraficosGravados graficos;
    std::unique_ptr<FrameComTrend> frame;

    Ambiente()
    {
        installMessageService(&msgs);
        principal.diretorioBase = dir.path() + QStringLiteral("/Dados/");
        principal.diretorioDados = dir.path() + QStringLiteral("/Dados/Maquina");
        principal.nomeConfig = dir.path() + QStringLiteral("/Dados/Maquina/Bomba.CFG9");
        canal.nome = QStringLiteral("  Mancal LA ");
        canal.sensiTexto = QStringLiteral("100");
        frame = std::make_unique<FrameComTrend>(&canal, &principal, nullptr, &graficos);
        frame->FrameCreate();
    }
    ~Ambiente() { installMessageService(nullptr); }

    // An acquisition of one average of the given counts.
    void adquire(int imagem, int filtro, int linhas, const std::vector<float>& contagens,
                 const std::vector<int>& pulsos = {}, float rpm = 1800)
    {
        frame->BtnNormaImagem = imagem;
        frame->ComboBoxFiltro = filtro;
        frame->ComboBoxLinhas = linhas;
        frame->SpinEditMedia = 1;
        frame->Inicia_Leitura();
        frame->Dados.RPM = rpm;
        frame->StrDados = {linhaColetor(contagens, pulsos)};
        frame->GeraGrafico();
    }
};

// Another frame of the same set-up (acceleration image 38 unless told, "1kHz") that opens a
// measurement file.
struct Leitor {
    TCanalDados canal;
    GraficosGravados graficos;
    TFrameSinal frame;

    Leitor(TPrincipalDados& principal, int linhas, bool acelerometro = true, int imagem = 38)
        : frame(&canal, &principal, nullptr, &graficos)
    {
        canal.acelerometro = acelerometro;
        frame.FrameCreate();
        frame.BtnNormaImagem = imagem;
        frame.ComboBoxFiltro = 4;
        frame.ComboBoxLinhas = linhas;
        frame.SetNorma();
        frame.SetaNrPontos();
    }
    TFrameSinal& abre(const QString& nome)
    {
        frame.NomeArquivoSinal = nome;
        frame.AbreArquivo();
        return frame;
    }
};

std::vector<float> duasComponentes(int np)
{
    std::vector<float> x = cosseno(np, 700, np / 10.0);
    const std::vector<float> y = cosseno(np, 250, np / 4.0, 0.5);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += y[i];
    return x;
}

} // namespace

TEST(ArquivoMedida, MontaNome)
{
    Ambiente a;
    a.frame->Dados.DataHora = 45356.2973263889; // 05/03/2024 07:08:09
    a.frame->BtnNormaImagem = 39;
    a.frame->ComboBoxFiltro = 4;
    a.frame->ComboBoxLinhas = 2;
    a.frame->SetNorma();
    a.frame->MontaNome();
    EXPECT_EQ(a.canal.nome, QStringLiteral("Mancal LA"));
    EXPECT_EQ(a.frame->Norma.Nome, QStringLiteral("V 1kHz 8k"));
    const QString pasta = a.principal.diretorioDados + QStringLiteral("/Mancal LA/V 1kHz 8k/");
    EXPECT_EQ(a.frame->DiretorioDeDados, pasta);
    EXPECT_EQ(a.frame->NomeHistorico, pasta + QStringLiteral("V 1kHz 8k.HST9"));
    EXPECT_EQ(a.frame->NomeHistoricoCPB, pasta + QStringLiteral("V 1kHz 8k.HSTABA"));
    EXPECT_EQ(a.frame->NomeArquivoSinal, pasta + QStringLiteral("240305_070809.KORU8"));

    // The envelope goes up to 1 kHz.
    a.frame->BtnNormaImagem = 37;
    a.frame->SetNorma();
    a.frame->ComboBoxFiltro = 6;
    a.frame->MontaNome();
    EXPECT_EQ(a.frame->ComboBoxFiltro, 4);
    EXPECT_EQ(a.frame->Norma.Nome, QStringLiteral("E 1kHz 8k"));

    // A channel name that is no safe folder name gives no file name: nothing is written outside.
    a.canal.nome = QStringLiteral("../fora");
    a.frame->MontaNome();
    EXPECT_TRUE(a.frame->NomeArquivoSinal.isEmpty());
    // Nor does a data folder outside the base folder.
    a.canal.nome = QStringLiteral("Mancal");
    a.principal.diretorioDados = a.dir.path() + QStringLiteral("/Dados2/Maquina");
    a.frame->MontaNome();
    EXPECT_TRUE(a.frame->NomeArquivoSinal.isEmpty());
    EXPECT_FALSE(a.frame->SalvaSinal());
    EXPECT_FALSE(a.frame->SalvouSinal);
    EXPECT_EQ(a.msgs.avisos.size(), 1);
}

// With 32768 samples a pulse can lie beyond the largest index the file's code holds: it is
// left out of the file and counted, never written as a wrong index.
TEST(ArquivoMedida, MarcasAlemDoCodigoSaoContadas)
{
    Ambiente a;
    a.principal.mede64k = true; // "32k" lines are offered to frames created from now on
    a.frame = std::make_unique<FrameComTrend>(&a.canal, &a.principal, nullptr, &a.graficos);
    a.frame->FrameCreate();
    a.adquire(38, 4, 5, duasComponentes(32768), {100, 17855, 17856, 30000});
    ASSERT_EQ(a.frame->Tabela_K0.size(), 4u);
    ASSERT_TRUE(a.frame->SalvaSinal());
    EXPECT_EQ(a.frame->MarcasDescartadas, 2);

    IniFile ini(a.frame->NomeArquivoSinal);
    std::vector<int> lidos;
    DecodificaIndicesK0(ini.readRaw("Fase", "K00"), lidos);
    EXPECT_EQ(lidos, (std::vector<int>{100, 17855}));
}

// 1024 samples and 700 pulses: K00 513 indexes, K01 187; Sinal1 514 samples, Sinal2 510.
TEST(ArquivoMedida, Chaves)
{
    Ambiente a;
    std::vector<int> pulsos;
    for (int i = 0; i < 700; ++i)
        pulsos.push_back(i);
    a.adquire(38, 4, 0, duasComponentes(1024), pulsos);
    ASSERT_EQ(a.frame->Tabela_K0.size(), 700u);
    for (int i = 0; i < 5; ++i)
        a.frame->GridNotas[size_t(i)].Texto.clear();
    a.frame->GridNotas[1] = TNotaFrame{true, QStringLiteral("linha 1\r\nlinha 2"), 123, 45};
    ASSERT_TRUE(a.frame->SalvaSinal());
    EXPECT_TRUE(a.frame->SalvouSinal);

    IniFile ini(a.frame->NomeArquivoSinal);
    EXPECT_EQ(ini.ReadSections(), (QStringList{"Geral", "Fase", "Notas", "Tempo", "Freq_Pri"}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Geral")),
              (QStringList{"NomeConfig", "Nome", "Data", "Sensi", "Ganho", "Pico", "RMS", "RPM", "Temperatura",
                           "Norma", "NormaNome", "NP", "FQ", "Acel"}));
    EXPECT_EQ(ini.readRaw("Fase", "K00").size(), 2 * 513);
    EXPECT_EQ(ini.readRaw("Fase", "K01").size(), 2 * 187);
    EXPECT_FALSE(ini.ValueExists("Fase", "K02"));
    EXPECT_EQ(ini.readRaw("Tempo", "Sinal1").size(), 2 * 514);
    EXPECT_EQ(ini.readRaw("Tempo", "Sinal2").size(), 2 * 510);
    EXPECT_FALSE(ini.ValueExists("Tempo", "Sinal3"));
    EXPECT_EQ(ini.ReadString("Geral", "NomeConfig"), QStringLiteral("Maquina\\Bomba.CFG9"));
    EXPECT_EQ(ini.ReadString("Geral", "Nome"), QFileInfo(a.frame->NomeArquivoSinal).fileName());
    EXPECT_EQ(ini.ReadString("Geral", "NormaNome"), QStringLiteral("A 1kHz 2k"));
    EXPECT_EQ(ini.ReadInteger("Geral", "NP", -1), 0);
    EXPECT_EQ(ini.ReadInteger("Geral", "FQ", -1), 4);
    EXPECT_EQ(ini.ReadInteger("Geral", "Norma", -1), 1);
    EXPECT_EQ(ini.ReadString("Geral", "Sensi"), QStringLiteral("100"));
    EXPECT_EQ(ini.ReadInteger("Geral", "Acel", -1), 1);
    EXPECT_EQ(ini.ReadString("Notas", "Nota1"), QStringLiteral("linha 1#13linha 2"));
    EXPECT_EQ(ini.ReadInteger("Notas", "X1"), 123);
    EXPECT_EQ(ini.ReadInteger("Notas", "Show1"), 1);
    EXPECT_FALSE(ini.ValueExists("Notas", "Nota0"));
    // The pulse index k is the code k + 16000.
    const QByteArray k00 = ini.readRaw("Fase", "K00");
    EXPECT_FLOAT_EQ(DecodificaAmostra(k00.mid(2 * 17, 2), 16000.0f), 17.0f);
    // The principal-frequency table: one FP/AP pair per row.
    EXPECT_EQ(ini.ReadString("Freq_Pri", "UF"), QStringLiteral("Hz"));
    EXPECT_TRUE(ini.ValueExists("Freq_Pri", "FP5"));
    EXPECT_FALSE(ini.ValueExists("Freq_Pri", "FP6"));
}

TEST(ArquivoMedida, DezFrequenciasPrincipais)
{
    Ambiente a;
    a.principal.prefs.SpinEditFreqPrinc = 10;
    a.frame->FrameCreate();
    a.adquire(38, 4, 0, duasComponentes(1024));
    ASSERT_TRUE(a.frame->SalvaSinal());
    IniFile ini(a.frame->NomeArquivoSinal);
    for (int e = 1; e <= 10; ++e) {
        EXPECT_EQ(ini.ReadString("Freq_Pri", QStringLiteral("FP%1").arg(e)), a.frame->GridPrincFreq.Freq[e - 1]);
        EXPECT_EQ(ini.ReadString("Freq_Pri", QStringLiteral("AP%1").arg(e)), a.frame->GridPrincFreq.Amp[e - 1]);
    }
    EXPECT_FALSE(ini.ValueExists("Freq_Pri", "FP11"));
}

// A file written and read back gives the same waveform to the codec's resolution, with a
// comma and with a full stop as decimal separator.
class IdaEVolta : public ::testing::TestWithParam<QChar> {};

TEST_P(IdaEVolta, MesmoSinal)
{
    FormatSettingsScope escopo(GetParam());
    Ambiente a;
    a.canal.sensiTexto = GetParam() == QLatin1Char(',') ? QStringLiteral("98,5") : QStringLiteral("98.5");
    a.adquire(38, 4, 1, duasComponentes(2048), {5, 300, 900, 1500}, 1234.5f);
    TFrameSinal& f = *a.frame;
    f.Dados.Temperatura = 41.25f;
    f.GridNotas[0] = TNotaFrame{true, QStringLiteral("rolamento\r\nver folga"), 321, 77};
    f.GridNotas[2] = TNotaFrame{false, QStringLiteral("nota ç"), 10, 20};
    const std::vector<float> sinal = f.Dados.Sinal;
    const auto bandas = f.Dados.Bandas;
    const std::vector<float> espectro = f.Dados.AmpF;
    const double data = f.Dados.DataHora;
    ASSERT_TRUE(f.SalvaSinal());
    IniFile ini(f.NomeArquivoSinal);
    EXPECT_TRUE(ini.ReadString("Geral", "Pico").contains(GetParam()));

    // Another frame of the same set-up opens it.
    Leitor leitor(a.principal, 1, false);
    TFrameSinal& outro = leitor.abre(f.NomeArquivoSinal);
    EXPECT_NEAR(outro.Dados.DataHora, data, 1e-9);
    EXPECT_FLOAT_EQ(outro.Dados.Bandas[1], bandas[1]);
    EXPECT_NEAR(outro.Dados.RPM, 1234.5f, 1e-3);
    EXPECT_NEAR(outro.Dados.Temperatura, 41.25f, 0.006f);
    EXPECT_FLOAT_EQ(outro.Sensi, 98.5f);
    EXPECT_TRUE(leitor.canal.acelerometro);
    EXPECT_EQ(leitor.canal.rpm, outro.Dados.RPM);
    EXPECT_EQ(outro.Tabela_K0, (std::vector<int>{5, 300, 900, 1500}));
    EXPECT_EQ(outro.GridNotas[0].Texto, QStringLiteral("rolamento\rver folga"));
    EXPECT_TRUE(outro.GridNotas[0].Show);
    EXPECT_EQ(outro.GridNotas[0].X, 321);
    EXPECT_EQ(outro.GridNotas[0].Y, 77);
    EXPECT_EQ(outro.GridNotas[2].Texto, QStringLiteral("nota ç"));
    EXPECT_FALSE(outro.GridNotas[2].Show);
    // Rows without a note take the default label place.
    EXPECT_TRUE(outro.GridNotas[1].Texto.isEmpty());
    EXPECT_EQ(outro.GridNotas[1].X, 500);
    EXPECT_EQ(outro.GridNotas[1].Y, 41);
    ASSERT_EQ(outro.Dados.Sinal.size(), sinal.size());
    const float passo = bandas[1] / 16000.0f;
    for (size_t i = 0; i < sinal.size(); ++i)
        ASSERT_NEAR(outro.Dados.Sinal[i], sinal[i], 1.01f * passo) << i;
    // The spectrum is recomputed from the waveform: 2*NP lines scaled by 1.4142/(NP-1).
    ASSERT_EQ(outro.Dados.AmpF.size(), espectro.size());
    const int linha = int(std::lround(2 * 2048 / 10.0));
    EXPECT_NEAR(outro.Dados.AmpF[size_t(linha)], espectro[size_t(linha)] * 2048.0 / 2047.0,
                0.002 * espectro[size_t(linha)]);
    EXPECT_FLOAT_EQ(outro.StepHz, f.StepHz);
    // The integrated signal is there for acceleration, close to the live one.
    EXPECT_TRUE(outro.BtnIntegral.Enabled);
    EXPECT_NEAR(outro.SinalIntegrado.RMS, f.SinalIntegrado.RMS, 0.02 * f.SinalIntegrado.RMS);
    EXPECT_EQ(leitor.canal.diagnosticos, 1);
    EXPECT_FALSE(a.principal.temperatura.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Separadores, IdaEVolta, ::testing::Values(QLatin1Char(','), QLatin1Char('.')));

// A velocity measurement (mm/s) written and opened again: the waveform within one step of the
// code, the spectrum recomputed from it, and the displacement (um) integrated from the stored
// waveform close to the live one.
TEST(ArquivoMedida, VelocidadeIdaEVolta)
{
    Ambiente a;
    a.canal.acelerometro = true;
    a.adquire(39, 4, 1, duasComponentes(2048));
    TFrameSinal& f = *a.frame;
    ASSERT_EQ(f.Norma.Index, 2);
    ASSERT_TRUE(f.BtnIntegral.Enabled);
    ASSERT_GT(f.SinalIntegrado.RMS, 0.0f);
    ASSERT_TRUE(f.SalvaSinal());
    IniFile ini(f.NomeArquivoSinal);
    EXPECT_EQ(ini.ReadInteger("Geral", "Norma", -1), 2);
    EXPECT_EQ(ini.ReadString("Geral", "NormaNome"), QStringLiteral("V 1kHz 4k"));

    Leitor leitor(a.principal, 1, true, 39);
    TFrameSinal& outro = leitor.abre(f.NomeArquivoSinal);
    ASSERT_EQ(outro.Norma.Index, 2);
    EXPECT_FLOAT_EQ(outro.Dados.Bandas[1], f.Dados.Bandas[1]);
    ASSERT_EQ(outro.Dados.Sinal.size(), f.Dados.Sinal.size());
    // The full scale is the peak of the central part: the integration's ends of the record
    // may pass it and are kept within the code's range (-FS .. 1.116 FS).
    const float fs = f.Dados.Bandas[1];
    const float passo = fs / 16000.0f;
    int cortadas = 0;
    for (size_t i = 0; i < f.Dados.Sinal.size(); ++i) {
        const float v = std::clamp(f.Dados.Sinal[i], -fs, ValorDoCodigo(CodigoAmostraMax, fs));
        cortadas += v != f.Dados.Sinal[i] ? 1 : 0;
        ASSERT_NEAR(outro.Dados.Sinal[i], v, 1.01f * passo) << i;
    }
    EXPECT_LT(cortadas, 20);
    const int linha = int(std::lround(2 * 2048 / 10.0));
    EXPECT_NEAR(outro.Dados.AmpF[size_t(linha)], f.Dados.AmpF[size_t(linha)] * 2048.0 / 2047.0,
                0.005 * f.Dados.AmpF[size_t(linha)]);
    EXPECT_TRUE(outro.BtnIntegral.Enabled);
    // The displacement of the tones within 2 %. Its overall value within 15 %: the second
    // integration lifts what lies just above the high-pass cut-off, which the stored waveform
    // (rebuilt from the averaged spectrum, ends clipped to the code) carries a little weaker.
    for (const int l : {linha, 1024}) {
        EXPECT_NEAR(outro.SinalIntegrado.AmpF[size_t(l)], f.SinalIntegrado.AmpF[size_t(l)],
                    0.02 * f.SinalIntegrado.AmpF[size_t(l)]) << l;
    }
    EXPECT_NEAR(outro.SinalIntegrado.RMS, f.SinalIntegrado.RMS, 0.15 * f.SinalIntegrado.RMS);
}

// Saving again erases the rewritten sections (no stale pulse or note), keeps "Coletor".
TEST(ArquivoMedida, RegravarApagaSecoesReescritas)
{
    Ambiente a;
    std::vector<int> pulsos;
    for (int i = 0; i < 700; ++i)
        pulsos.push_back(i);
    a.adquire(38, 4, 0, duasComponentes(1024), pulsos);
    a.frame->GridNotas[3].Texto = QStringLiteral("velha");
    ASSERT_TRUE(a.frame->SalvaSinal());
    {
        IniFile ini(a.frame->NomeArquivoSinal);
        ini.WriteString("Geral", "Coletor", "ZR310");
        ASSERT_TRUE(ini.save());
    }
    a.frame->Tabela_K0 = {1, 2, 3};
    a.frame->GridNotas[3].Texto.clear();
    ASSERT_TRUE(a.frame->SalvaSinal());
    IniFile ini(a.frame->NomeArquivoSinal);
    EXPECT_FALSE(ini.ValueExists("Fase", "K01"));
    EXPECT_EQ(ini.readRaw("Fase", "K00").size(), 6);
    EXPECT_FALSE(ini.ValueExists("Notas", "Nota3"));
    EXPECT_EQ(ini.ReadString("Geral", "Coletor"), QStringLiteral("ZR310"));

    // Reading it gives exactly the three pulses.
    a.frame->NomeArquivoSinalOld.clear();
    a.frame->AbreArquivo();
    EXPECT_EQ(a.frame->Tabela_K0, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(a.frame->ColetorUsado, QStringLiteral("ZR310"));
}

// A flat waveform (full scale 0) is saved as zeros instead of being refused.
TEST(ArquivoMedida, SinalPlano)
{
    Ambiente a;
    a.adquire(38, 4, 0, std::vector<float>(1024, 0.0f));
    EXPECT_EQ(a.frame->Dados.Bandas[1], 0.0f);
    ASSERT_TRUE(a.frame->SalvaSinal());
    EXPECT_TRUE(a.msgs.avisos.isEmpty());
    IniFile ini(a.frame->NomeArquivoSinal);
    EXPECT_EQ(ini.readRaw("Tempo", "Sinal1").size(), 2 * 514);
    a.frame->Dados.Sinal.assign(1024, 5.0f);
    a.frame->NomeArquivoSinalOld.clear();
    a.frame->AbreArquivo();
    for (float v : a.frame->Dados.Sinal)
        ASSERT_EQ(v, 0.0f);
}

// A failed write is reported, leaves SalvouSinal false and appends no trend row.
TEST(ArquivoMedida, FalhaDeEscrita)
{
    Ambiente a;
    a.adquire(38, 4, 0, duasComponentes(1024));
    // The set-up folder's place is taken by a file.
    QDir().mkpath(QFileInfo(a.frame->DiretorioDeDados.chopped(1)).absolutePath());
    QFile bloqueio(a.frame->DiretorioDeDados.chopped(1));
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    EXPECT_FALSE(a.frame->ButtonSalvarSinalClick());
    EXPECT_FALSE(a.frame->SalvouSinal);
    EXPECT_FALSE(a.frame->Salvando);
    EXPECT_EQ(a.frame->linhas, 0);
    EXPECT_EQ(a.msgs.avisos.size(), 1);
    EXPECT_TRUE(a.msgs.avisos[0].startsWith(QStringLiteral("Erro ao salvar arquivo")));
    // With the reason: the folder that could not be made.
    EXPECT_TRUE(a.msgs.avisos[0].contains(QStringLiteral("\nNão foi possível criar a pasta"))) << a.msgs.avisos[0].toStdString();
    EXPECT_TRUE(a.frame->SetupHabilitado);

    QFile::remove(a.frame->DiretorioDeDados.chopped(1));
    EXPECT_TRUE(a.frame->ButtonSalvarSinalClick());
    EXPECT_TRUE(a.frame->SalvouSinal);
    EXPECT_EQ(a.frame->linhas, 1);
    EXPECT_FALSE(a.frame->SetupHabilitado);
    EXPECT_FALSE(a.frame->ButtonSalvarSinal.Enabled);
}

// A point name that no folder can hold gives no file name, and its save says why; the longest
// name a folder holds is saved.
TEST(ArquivoMedida, NomeDoPontoLongoDemais)
{
    struct Caso { QString nome; bool salva; };
    for (const Caso& c : {Caso{QString(300, QLatin1Char('M')), false}, Caso{QString(255, QLatin1Char('M')), true}}) {
        Ambiente a;
        a.canal.nome = c.nome;
        a.adquire(38, 4, 0, duasComponentes(1024));
        EXPECT_EQ(a.frame->ButtonSalvarSinalClick(), c.salva) << c.nome.size();
        if (c.salva) {
            EXPECT_TRUE(QFileInfo::exists(a.frame->NomeArquivoSinal));
            EXPECT_TRUE(a.msgs.avisos.isEmpty()) << a.msgs.avisos.join('|').toStdString();
        } else {
            EXPECT_TRUE(a.frame->NomeArquivoSinal.isEmpty());
            ASSERT_EQ(a.msgs.avisos.size(), 1);
            EXPECT_TRUE(a.msgs.avisos[0].startsWith(QStringLiteral("Erro ao salvar arquivo")));
            EXPECT_TRUE(a.msgs.avisos[0].endsWith(motivoNomeLongo(c.nome))) << a.msgs.avisos[0].toStdString();
            EXPECT_TRUE(QDir(a.principal.diretorioDados).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        }
    }
}

// An existing file is only overwritten after the user's yes; a files-browser frame adds no trend row.
TEST(ArquivoMedida, PerguntaAntesDeReescrever)
{
    Ambiente a;
    a.adquire(38, 4, 0, duasComponentes(1024));
    ASSERT_TRUE(a.frame->ButtonSalvarSinalClick());
    EXPECT_TRUE(a.msgs.perguntas.isEmpty());
    const QByteArray antes = [&] {
        QFile f(a.frame->NomeArquivoSinal);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    a.frame->Dados.RPM = 999;
    a.msgs.resposta = Resposta::Nao;
    EXPECT_FALSE(a.frame->ButtonSalvarSinalClick());
    EXPECT_EQ(a.msgs.perguntas, QStringList{QStringLiteral("Arquivo já existe. Reescrever?")});
    QFile f(a.frame->NomeArquivoSinal);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes);
    a.msgs.resposta = Resposta::Sim;
    a.frame->ArquivosActive = true;
    EXPECT_TRUE(a.frame->ButtonSalvarSinalClick());
    EXPECT_EQ(a.frame->linhas, 1);
}

// "Data" as a date text is read and rewritten as a number; a text that is no date counts as
// no date and changes nothing.
TEST(ArquivoMedida, DataEmTexto)
{
    FormatSettingsScope escopo(QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    Ambiente a;
    a.adquire(38, 4, 0, duasComponentes(1024));
    ASSERT_TRUE(a.frame->SalvaSinal());
    const QString nome = a.frame->NomeArquivoSinal;
    {
        IniFile ini(nome);
        ini.WriteString("Geral", "Data", "05/01/2023 10:15:00");
        ASSERT_TRUE(ini.save());
    }
    a.frame->NomeArquivoSinalOld.clear();
    a.frame->Dados.DataHora = 0;
    a.frame->AbreArquivo();
    EXPECT_NEAR(a.frame->Dados.DataHora, 44931.4270833333, 1e-8);
    {
        IniFile ini(nome);
        double v = 0;
        EXPECT_TRUE(IniFile::leFloat(ini.ReadString("Geral", "Data"), &v));
        EXPECT_NEAR(v, 44931.4270833333, 1e-8);
    }
    {
        IniFile ini(nome);
        ini.WriteString("Geral", "Data", "ontem");
        ASSERT_TRUE(ini.save());
    }
    a.frame->NomeArquivoSinalOld.clear();
    a.frame->Dados.Sinal.assign(1024, 7.0f);
    EXPECT_NO_THROW(a.frame->AbreArquivo());
    EXPECT_EQ(a.frame->Dados.DataHora, 0.0);
    EXPECT_EQ(a.frame->Dados.Sinal[10], 7.0f);
    EXPECT_TRUE(a.frame->NomeArquivoSinalOld.isEmpty());
}

// A file of another set-up: the frame reads it with its own NP; the file's set-up keys stay;
// "NomeConfig" follows the open configuration.
TEST(ArquivoMedida, OutroNumeroDePontos)
{
    Ambiente a;
    a.adquire(38, 4, 1, duasComponentes(2048));
    ASSERT_TRUE(a.frame->SalvaSinal());
    const std::vector<float> sinal = a.frame->Dados.Sinal;
    const QString nome = a.frame->NomeArquivoSinal;
    a.principal.nomeConfig = a.principal.diretorioBase + QStringLiteral("Outra/Nova.CFG9");

    // Fewer samples in the frame: the first NP are loaded.
    Ambiente b;
    b.principal = a.principal;
    b.frame->FrameCreate();
    b.frame->BtnNormaImagem = 38;
    b.frame->ComboBoxFiltro = 5;
    b.frame->ComboBoxLinhas = 0;
    b.frame->SetNorma();
    b.frame->SetaNrPontos();
    b.frame->NomeArquivoSinal = nome;
    b.frame->AbreArquivo();
    ASSERT_EQ(b.frame->Dados.Sinal.size(), 1024u);
    const float passo = a.frame->Dados.Bandas[1] / 16000.0f;
    EXPECT_NEAR(b.frame->Dados.Sinal[1023], sinal[1023], 1.01f * passo);
    EXPECT_EQ(b.frame->Dados.AmpF.size(), 2048u);
    IniFile ini(nome);
    EXPECT_EQ(ini.ReadInteger("Geral", "NP", -1), 1);
    EXPECT_EQ(ini.ReadInteger("Geral", "FQ", -1), 4);
    EXPECT_EQ(ini.ReadString("Geral", "NomeConfig"), QStringLiteral("Outra\\Nova.CFG9"));

    // More samples in the frame: the rest stays 0.
    b.frame->ComboBoxLinhas = 2;
    b.frame->SetaNrPontos();
    b.frame->NomeArquivoSinalOld.clear();
    b.frame->AbreArquivo();
    ASSERT_EQ(b.frame->Dados.Sinal.size(), 4096u);
    EXPECT_NEAR(b.frame->Dados.Sinal[2047], sinal[2047], 1.01f * passo);
    EXPECT_EQ(b.frame->Dados.Sinal[2048], 0.0f);
    EXPECT_EQ(b.frame->Dados.Sinal[4095], 0.0f);

    // Opening it again with the same configuration leaves the file's bytes alone.
    auto bytes = [&] {
        QFile arq(nome);
        arq.open(QIODevice::ReadOnly);
        return arq.readAll();
    };
    const QByteArray antes = bytes();
    b.frame->NomeArquivoSinalOld.clear();
    b.frame->AbreArquivo();
    EXPECT_EQ(bytes(), antes);

    // A configuration outside the base folder is not written into the file.
    b.principal.nomeConfig = QStringLiteral("/tmp/Fora.CFG9");
    b.frame->NomeArquivoSinalOld.clear();
    b.frame->AbreArquivo();
    EXPECT_EQ(IniFile(nome).ReadString("Geral", "NomeConfig"), QStringLiteral("Outra\\Nova.CFG9"));
}

// Opening the file already shown changes nothing; a missing file or one without Sinal1 clears.
TEST(ArquivoMedida, AberturasSemEfeito)
{
    Ambiente a;
    a.adquire(38, 4, 0, duasComponentes(1024));
    ASSERT_TRUE(a.frame->SalvaSinal());
    a.frame->NomeArquivoSinalOld = a.frame->NomeArquivoSinal;
    a.frame->Dados.Sinal.assign(1024, 3.0f);
    a.frame->AbreArquivo();
    EXPECT_EQ(a.frame->Dados.Sinal[100], 3.0f);

    {
        IniFile ini(a.frame->NomeArquivoSinal);
        ini.EraseSection("Tempo");
        ASSERT_TRUE(ini.save());
    }
    a.frame->NomeArquivoSinalOld.clear();
    a.frame->AbreArquivo();
    EXPECT_EQ(a.frame->Dados.Sinal[100], 0.0f);

    a.frame->Dados.Sinal.assign(1024, 3.0f);
    a.frame->NomeArquivoSinal = a.frame->DiretorioDeDados + QStringLiteral("nao_existe.KORU8");
    a.frame->AbreArquivo();
    EXPECT_EQ(a.frame->Dados.Sinal[100], 0.0f);
    EXPECT_FALSE(QFileInfo::exists(a.frame->NomeArquivoSinal));
}

// With "Filtro" down, opening another measurement filters that measurement's waveform.
TEST(ArquivoMedida, FiltroDaMedidaAberta)
{
    Ambiente a;
    TFrameSinal& f = *a.frame;
    a.adquire(38, 4, 0, cosseno(1024, 700, 100));
    ASSERT_TRUE(f.SalvaSinal());
    const QString primeiro = f.NomeArquivoSinal;
    a.adquire(38, 4, 0, cosseno(1024, 350, 100));
    f.Dados.DataHora += 1;
    f.MontaNome();
    ASSERT_TRUE(f.SalvaSinal());
    const QString segundo = f.NomeArquivoSinal;
    ASSERT_NE(primeiro, segundo);

    f.ScrollBarF1.Position = 150;
    f.ScrollBarF2.Position = 250;
    f.BtnFiltraFaixa = true;
    f.NomeArquivoSinal = primeiro;
    f.AbreArquivo();
    f.BtnFiltraFaixaClick();
    const float picoPrimeiro = f.SinalFiltro.Pico;
    ASSERT_GT(picoPrimeiro, 0.0f);

    f.NomeArquivoSinal = segundo;
    f.AbreArquivo();
    EXPECT_NEAR(f.SinalFiltro.Pico, picoPrimeiro / 2, 0.03f * picoPrimeiro);
    const auto* tempo = a.graficos.ultima(TGrafico::Tempo);
    ASSERT_NE(tempo, nullptr);
    const float maior = *std::max_element(tempo->y.begin(), tempo->y.end());
    EXPECT_NEAR(maior, picoPrimeiro / 2, 0.03f * picoPrimeiro);
}

// "Pico" is also the full scale of the stored waveform. While a derived signal is shown
// (integrated, band-filtered, bands excluded) its smaller peak must not become the full scale
// of the measured waveform, which would come back clipped.
enum class Variante { Integral, Filtro, ExcluiBandas };

// Switches the chart to a derived signal of the measurement.
void mostraVariante(TFrameSinal& f, Variante v)
{
    switch (v) {
    case Variante::Integral:
        f.BtnIntegral.Down = true;
        f.BtnIntegralClick();
        break;
    case Variante::Filtro:
        f.ScrollBarF1.Position = 280;
        f.ScrollBarF2.Position = 320;
        f.BtnFiltraFaixa = true;
        f.BtnFiltraFaixaClick();
        break;
    case Variante::ExcluiBandas:
        f.Alarme.ExclAtivo[3] = true;
        f.Alarme.ExclInf[3] = 770;
        f.Alarme.ExclSup[3] = 830;
        f.CkBxFiltraBandas = true;
        f.CkBxFiltraBandasClick();
        break;
    }
}

class SalvaComVariante : public ::testing::TestWithParam<Variante> {};

TEST_P(SalvaComVariante, SinalMedidoIntacto)
{
    Ambiente a;
    std::vector<float> x = cosseno(1024, 700, 400);
    const std::vector<float> y = cosseno(1024, 250, 150, 0.5);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += y[i];
    a.adquire(38, 4, 0, x);
    TFrameSinal& f = *a.frame;
    const std::vector<float> sinal = f.Dados.Sinal;
    const float picoMedido = f.Dados.Bandas[1];
    const float rmsMedido = f.Dados.Bandas[0];
    mostraVariante(f, GetParam());
    ASSERT_GT(std::fabs(f.Dados.Bandas[1] - picoMedido), 0.1f * picoMedido); // the chart shows another signal
    ASSERT_TRUE(f.SalvaSinal());
    EXPECT_FLOAT_EQ(float(IniFile(f.NomeArquivoSinal).ReadFloat("Geral", "Pico")), picoMedido);
    // So does "RMS", which a derived signal would give in another unit or without its bands.
    ASSERT_GT(std::fabs(f.Dados.Bandas[0] - rmsMedido), 0.01f * rmsMedido);
    EXPECT_FLOAT_EQ(float(IniFile(f.NomeArquivoSinal).ReadFloat("Geral", "RMS")), rmsMedido);

    Leitor leitor(a.principal, 0);
    TFrameSinal& outro = leitor.abre(f.NomeArquivoSinal);
    ASSERT_EQ(outro.Dados.Sinal.size(), sinal.size());
    // The full scale is the peak between the time limits, as the chart measures it.
    const float passo = picoMedido / 16000.0f;
    for (int i = f.LimiteSinal; i <= 1024 - f.LimiteSinal; ++i)
        ASSERT_NEAR(outro.Dados.Sinal[size_t(i)], sinal[size_t(i)], 1.01f * passo) << i;
}

INSTANTIATE_TEST_SUITE_P(Variantes, SalvaComVariante,
                         ::testing::Values(Variante::Integral, Variante::Filtro, Variante::ExcluiBandas),
                         [](const ::testing::TestParamInfo<Variante>& i) {
                             switch (i.param) {
                             case Variante::Integral: return std::string("Integral");
                             case Variante::Filtro: return std::string("Filtro");
                             default: return std::string("ExcluiBandas");
                             }
                         });

// A measurement without its file clears the charts also while a derived signal is shown: no
// curve of the measurement before stays drawn.
TEST_P(SalvaComVariante, SemArquivoLimpaAVariante)
{
    Ambiente a;
    a.adquire(38, 4, 0, duasComponentes(1024));
    TFrameSinal& f = *a.frame;
    mostraVariante(f, GetParam());
    f.NomeArquivoSinal = f.DiretorioDeDados + QStringLiteral("nao_existe.KORU8");
    f.AbreArquivo();
    for (TGrafico g : {TGrafico::Tempo, TGrafico::Freq}) {
        const auto* serie = a.graficos.ultima(g);
        ASSERT_NE(serie, nullptr);
        for (float y : serie->y)
            ASSERT_EQ(y, 0.0f);
    }
}
