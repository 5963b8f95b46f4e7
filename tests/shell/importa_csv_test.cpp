// The CSV time import: fields, the rules of a line, the frame's set-up and signal, and a run
// over a file with the points created below a temporary base folder.
#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "shell/ImportaCSV.h"
#include "support/FakeImportacaoCSV.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace koru {
namespace {

// Tests the import from the smallest piece up: a line is split into fields, the fields become a
// TValCSV, its sample count and duration set up a TFrameSinal, and the samples are then copied
// into that frame. The last tests run the whole chain over a real file, with a fake host that
// records the tabs, configurations and measurements it is given. In the frame tests the order is
// fixed: FrameCreate, then PreparaFrame, and CopiaSinal only after PreparaFrame has returned true.
// Lines are built by one helper and ready values by another, so a test spells out little more than
// what it varies.
QString base() { return QStringLiteral("/dados/KORU/"); }

// A line: path; date; unit; detection; channel; N; T; speed (Hz); process; unit text; samples.
QString linhaCSV(const QString& caminho, const QString& data, const QString& unidade, int n, const QString& t,
                 const std::function<double(int)>& amostra, const QString& rpm = QStringLiteral("25"))
{
    // Ten fixed fields, so the samples start at the eleventh. The unit is written twice, as third
    // and tenth field.
    QStringList campos{caminho, data, unidade, QStringLiteral("Pico"), QStringLiteral("1"), QString::number(n), t, rpm,
                       QStringLiteral("proc"), unidade};
    // Nine significant digits are enough to bring a 32-bit float back unchanged; the decimal point
    // becomes a comma, which is free because fields are parted by semicolons.
    for (int i = 0; i < n; ++i)
        campos << QString::number(amostra(i), 'g', 9).replace(QLatin1Char('.'), QLatin1Char(','));
    return campos.join(QLatin1Char(';'));
}

// Sample i of n over t seconds lies at i * t / n seconds. With n 1024 and t 0.2048 the rate is
// 5000 samples a second, 40 to a period.
double seno125(int i, int n, double t) { return std::sin(2 * M_PI * 125.0 * i * t / n); }

TEST(CSV, Campos)
{
    struct Caso {
        const char* linha;
        QStringList campos;
    };
    // Spaces outside quotes are kept, a quoted semicolon does not split, and a doubled quote
    // stands for one. A closing semicolon adds an empty field, and an empty line gives one empty
    // field, not none.
    const Caso casos[] = {
        {"a;b;;c", {"a", "b", "", "c"}},
        {" a ; b", {" a ", " b"}},
        {"\"x;y\";z", {"x;y", "z"}},
        {"\"diz \"\"oi\"\"\";2", {"diz \"oi\"", "2"}},
        {"a;", {"a", ""}},
        {"", {""}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CamposCSV(QString::fromUtf8(c.linha)), c.campos) << c.linha;

    EXPECT_EQ(NomeListaErroCSV(QStringLiteral("/d/dados.csv")), "/d/dadosErro.TXT");
    // Only the last extension is cut, whatever its case: "a.b" stays whole.
    EXPECT_EQ(NomeListaErroCSV(QStringLiteral("/d/a.b.CSV")), "/d/a.bErro.TXT");
}

TEST(CSV, RegrasDaLinha)
{
    // The comma lets "44931,4270833333" be read as a number, and the day-first pattern makes
    // "05/01/2023" the fifth of January.
    FormatSettingsScope formato(QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss"));
    auto linha = [](const QString& caminho, const QString& unidade = QStringLiteral("g"),
                    const QString& data = QStringLiteral("44931,4270833333")) {
        return LinhaCSV(CamposCSV(linhaCSV(caminho, data, unidade, 4, QStringLiteral("0,001"), [](int i) { return i; })), base());
    };
    const TValCSV a = linha(QStringLiteral("\\Hierarquia\\Planta 1\\Bomba\\Motor1A"));
    ASSERT_FALSE(a.Erro);
    // The leading "\Hierarquia" gives way to the base folder, and the last part, "Motor1A", loses
    // its suffix to become the point.
    EXPECT_EQ(a.Caminho, "/dados/KORU/Planta 1/Bomba/");
    EXPECT_EQ(a.Ponto, "Motor1");
    EXPECT_EQ(a.Unidade, 1);
    EXPECT_DOUBLE_EQ(a.DTS, 44931.4270833333);
    EXPECT_EQ(a.Amostras, 4);
    EXPECT_FLOAT_EQ(a.Tempo_Max, 0.001f);
    // The speed comes in Hz and is kept per minute: 25 * 60 = 1500.
    EXPECT_FLOAT_EQ(a.RPM, 1500.0f);
    EXPECT_EQ(a.Dados, (std::vector<float>{0, 1, 2, 3}));

    // The root name matches in any case, the colon is dropped, the double space shrinks to one,
    // and the suffix "E3" goes as a whole. The date text is the same moment as the serial number
    // above: 0.42708 of a day is 10:15.
    const TValCSV e = linha(QStringLiteral("\\hierarquia\\Pla:nta  X\\Motor1E3"), QStringLiteral("gE"),
                            QStringLiteral("05/01/2023 10:15:00"));
    ASSERT_FALSE(e.Erro);
    EXPECT_EQ(e.Caminho, "/dados/KORU/Planta X/");
    EXPECT_EQ(e.Ponto, "Motor1");
    EXPECT_EQ(e.Unidade, 0);
    EXPECT_EQ(NomeArquivoDaData(e.DTS), "230105_101500");
    EXPECT_EQ(linha(QStringLiteral("\\Hierarquia\\P\\V1A"), QStringLiteral("mm/s")).Unidade, 2);

    struct Errada {
        const char* nome;
        TValCSV v;
    };
    // Each row breaks a rule on its own. "P1" ends without a suffix letter, "A" leaves no name
    // once the suffix is cut, "G" shows that units are case-sensitive, and "faltam amostras"
    // declares 4 samples but brings 3.
    const Errada erradas[] = {
        {"sobe acima da base", linha(QStringLiteral("\\Hierarquia\\..\\x\\P1A"))},
        {"fora da hierarquia", linha(QStringLiteral("\\Outra\\Planta\\P1A"))},
        {"na própria base", linha(QStringLiteral("\\Hierarquia\\P1A"))},
        {"sem sufixo", linha(QStringLiteral("\\Hierarquia\\Planta\\P1"))},
        {"nome inseguro", linha(QStringLiteral("\\Hierarquia\\Planta\\P|1A"))},
        {"só o sufixo", linha(QStringLiteral("\\Hierarquia\\Planta\\A"))},
        {"unidade", linha(QStringLiteral("\\Hierarquia\\Planta\\P1A"), QStringLiteral("G"))},
        {"data", linha(QStringLiteral("\\Hierarquia\\Planta\\P1A"), QStringLiteral("g"), QStringLiteral("ontem"))},
        {"N", LinhaCSV(CamposCSV(QStringLiteral("\\Hierarquia\\P\\P1A;44931;g;x;1;3x;1;0;p;g;1;2;3")), base())},
        {"faltam amostras", LinhaCSV(CamposCSV(QStringLiteral("\\Hierarquia\\P\\P1A;44931;g;x;1;4;1;0;p;g;1;2;3")), base())},
        {"amostra", LinhaCSV(CamposCSV(QStringLiteral("\\Hierarquia\\P\\P1A;44931;g;x;1;2;1;0;p;g;1;abc")), base())},
        {"curta", LinhaCSV(CamposCSV(QStringLiteral("\\Hierarquia\\P\\P1A;44931;g")), base())},
    };
    for (const Errada& c : erradas)
        EXPECT_TRUE(c.v.Erro) << c.nome;
    // A refused line still carries its folder and point, because the error list is written from
    // them; the ".." is left unresolved.
    EXPECT_EQ(TextoErroCSV(erradas[0].v), "/dados/KORU/../x/P1");
}

struct Frame {
    Frame()
    {
        principal.mede64k = false;  // the import offers every line count all the same
        f.FrameCreate();
    }
    TPrincipalDados principal;
    TCanalDados canal;
    // Declared last because it takes the addresses of the two members above, which must be built
    // before it and outlive it.
    TFrameSinal f{&canal, &principal};
};

// Dados stays empty: PreparaFrame is tested on the numbers alone, and a test that goes on to
// CopiaSinal adds its own samples.
TValCSV valores(int n, float t, int unidade = 1)
{
    TValCSV v;
    v.Amostras = n;
    v.Tempo_Max = t;
    v.Unidade = uint8_t(unidade);
    v.RPM = 1500;
    return v;
}

TEST(CSV, PreparaFrame)
{
    {
        Frame x;  // 3000 samples in 0.5 s: d 2400, "2kHz"; 3000 is no sample count
        // d is the sample rate over 2.5: 3000 / 0.5 / 2.5 = 2400. The filter is already chosen
        // when the count is refused.
        EXPECT_FALSE(PreparaFrame(x.f, valores(3000, 0.5f)));
        EXPECT_EQ(x.f.ComboBoxFiltroItens.value(x.f.ComboBoxFiltro), "2kHz");
    }
    {
        Frame x;  // 8192 samples in 1.6384 s: d 2000
        ASSERT_TRUE(PreparaFrame(x.f, valores(8192, 1.6384f)));
        // The label is twice the sample count, 16384 lines for 8192 samples, so StepHz is 2000 /
        // 16384. Max.Tempo is in milliseconds.
        EXPECT_EQ(x.f.ComboBoxLinhasItens.value(x.f.ComboBoxLinhas), "16k");
        EXPECT_EQ(x.f.ComboBoxFiltroItens.value(x.f.ComboBoxFiltro), "2kHz");
        EXPECT_FLOAT_EQ(x.f.StepHz, 0.1220703125f);
        EXPECT_FLOAT_EQ(x.f.Max.Tempo, 1638.4f);
        EXPECT_EQ(x.f.Norma.Index, 1);
        EXPECT_FLOAT_EQ(x.f.Dados.RPM, 1500.0f);
    }
    {
        Frame x;  // 16384 samples: "32k" even where the collector does not measure it
        ASSERT_TRUE(PreparaFrame(x.f, valores(16384, 1.6384f)));
        EXPECT_EQ(x.f.Adquirido.NP, 16384);
    }
    {
        Frame x;  // an envelope is measured up to 1 kHz
        ASSERT_TRUE(PreparaFrame(x.f, valores(4096, 1.0f, 0)));
        // By rate alone this would be "2kHz", as 4096 / 2.5 is 1638; unit 0 caps it. Taqu is then
        // 1 / (2.5 * 1000) s, or 0.4 ms.
        EXPECT_EQ(x.f.ComboBoxFiltroItens.value(x.f.ComboBoxFiltro), "1kHz");
        EXPECT_FLOAT_EQ(x.f.Adquirido.Taqu, 0.4f);
    }
    // 512 and 1000 fail by their count, since their rates would fit. The others have a good count
    // but a zero or negative duration, or one so short that d passes 40 million.
    const std::pair<int, float> ignoradas[] = {{512, 0.2f}, {1000, 0.2f}, {1024, 0.0f}, {1024, -1.0f}, {1024, 0.00001f}};
    for (const auto& [n, t] : ignoradas) {
        Frame x;
        EXPECT_FALSE(PreparaFrame(x.f, valores(n, t))) << n << " " << t;
    }
}

TEST(CSV, SinalReamostradoGuardaAmplitudeEFrequencia)
{
    // 4096 samples in 1 s of a 125 Hz sine of 1 g: d 1638 ("2kHz"), "8k"; peak at line 512.
    Frame x;
    TValCSV v = valores(4096, 1.0f);
    v.DTS = 45000.5;
    for (int i = 0; i < 4096; ++i)
        v.Dados.push_back(float(seno125(i, 4096, 1.0)));
    ASSERT_TRUE(PreparaFrame(x.f, v));
    EXPECT_EQ(x.f.ComboBoxFiltroItens.value(x.f.ComboBoxFiltro), "2kHz");
    EXPECT_EQ(x.f.ComboBoxLinhasItens.value(x.f.ComboBoxLinhas), "8k");
    CopiaSinal(x.f, v);
    ASSERT_EQ(x.f.Dados.AmpF.size(), 8192u);
    const auto maior = std::max_element(x.f.Dados.AmpF.begin(), x.f.Dados.AmpF.end());
    EXPECT_EQ(maior - x.f.Dados.AmpF.begin(), 512);
    EXPECT_NEAR(x.f.Get_EixoX(false, 512), 125.0f, 0.01f);
    // The spectrum holds RMS values, 0.7071 for a sine of peak 1, while Bandas[1] below holds the
    // peak itself; both are scaled by FatorG.
    EXPECT_NEAR(*maior, 0.7071f * FatorG, 0.02f);
    EXPECT_NEAR(x.f.Dados.Bandas[1], FatorG, 0.02f) << "waveform peak";
    EXPECT_DOUBLE_EQ(x.f.Dados.DataHora, 45000.5);
    EXPECT_EQ(x.f.Norma.Nome, "A 2kHz 8k");

    // The same sine over a record whose length is no whole number of its periods.
    Frame y;
    // 100.3 Hz over 0.3 s makes 30.09 periods, so the two ends of the record do not meet. The peak
    // must still come out right, within a wider tolerance.
    TValCSV w = valores(2048, 0.3f);
    for (int i = 0; i < 2048; ++i)
        w.Dados.push_back(float(std::sin(2 * M_PI * 100.3 * i * 0.3 / 2048)));
    ASSERT_TRUE(PreparaFrame(y.f, w));
    CopiaSinal(y.f, w);
    EXPECT_NEAR(y.f.Dados.Bandas[1], FatorG, 0.1f);
}

class ImportaArquivo : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // The base lies one level inside the temporary folder, so a path that climbs out with ".."
        // would still land where the test can look for it.
        baseDados = pasta.filePath(QStringLiteral("KORU")) + QLatin1Char('/');
        ASSERT_TRUE(QDir().mkpath(baseDados));
        csv = pasta.filePath(QStringLiteral("dados.csv"));
    }

    void escreve(const QStringList& linhas)
    {
        QFile f(csv);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The header line comes first and must not be counted or imported. The file is closed when
        // f goes out of scope, before the import opens it.
        f.write((QStringLiteral("Caminho;Data;Unidade;...\r\n") + linhas.join(QStringLiteral("\r\n"))).toUtf8());
    }

    QTemporaryDir pasta;
    QString baseDados, csv;
    ScriptedMessages mensagens;
};

TEST_F(ImportaArquivo, PontosConfiguracoesMedidasEListaDeErros)
{
    auto seno = [](int i) { return seno125(i, 1024, 0.2048); };
    // Two good lines for one point, one that climbs above the base, one with a refused sample
    // count, and an empty one that is not counted in r.linhas.
    escreve({
        linhaCSV(QStringLiteral("\\Hierarquia\\Planta 1\\Bomba\\Motor1A"), QStringLiteral("45000,25"), QStringLiteral("g"), 1024,
                 QStringLiteral("0,2048"), seno),
        linhaCSV(QStringLiteral("\\Hierarquia\\Planta 1\\Bomba\\Motor1E3"), QStringLiteral("45000,5"), QStringLiteral("gE"), 1024,
                 QStringLiteral("0,2048"), seno),
        linhaCSV(QStringLiteral("\\Hierarquia\\..\\x\\P1A"), QStringLiteral("45000,5"), QStringLiteral("g"), 1024,
                 QStringLiteral("0,2048"), seno),
        linhaCSV(QStringLiteral("\\Hierarquia\\Planta 1\\Bomba\\Motor2A"), QStringLiteral("45000,5"), QStringLiteral("g"), 3000,
                 QStringLiteral("0,5"), seno),
        QString(),
    });
    teste::FakeImportacaoCSV host(baseDados);
    ResultadoCSV r;
    QString erro;
    ASSERT_TRUE(ImportaCSVTempo(csv, baseDados, host, r, &erro)) << erro.toStdString();
    EXPECT_EQ(r.linhas, 4);
    EXPECT_EQ(r.salvas, 2);
    EXPECT_EQ(r.erradas, 1);
    EXPECT_EQ(r.ignoradas, 1);
    // Three entries for four lines: the wrong line never reaches the host, but the ignored Motor2
    // does, and gets its tab and configuration before its sample count is refused.
    EXPECT_EQ(host.abas, (QList<int>{0, 1, 0}));
    const QString ponto = baseDados + QStringLiteral("Planta 1/Bomba/Ponto Motor1.CFG9");
    EXPECT_EQ(host.configs, (QStringList{ponto, ponto, baseDados + QStringLiteral("Planta 1/Bomba/Ponto Motor2.CFG9")}));
    ASSERT_EQ(host.medidas.size(), 2);
    // The folder is the frame's Norma name and the file name is the date: 45000,25 is 15 March
    // 2023 at 06:00. The envelope line goes to its own "E 1kHz 2k" folder beside it.
    EXPECT_EQ(host.medidas[0], baseDados + QStringLiteral("Planta 1/Bomba/Motor1/A 2kHz 2k/230315_060000.KORU8"));
    EXPECT_EQ(host.medidas[1], baseDados + QStringLiteral("Planta 1/Bomba/Motor1/E 1kHz 2k/230315_120000.KORU8"));
    for (const QString& m : host.medidas)
        EXPECT_TRUE(QFile::exists(m)) << m.toStdString();
    // Nothing was made for the wrong point.
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("x"))));

    EXPECT_EQ(r.listaErros, pasta.filePath(QStringLiteral("dadosErro.TXT")));
    QFile lista(r.listaErros);
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    // Wrong and ignored lines share the list, in file order.
    EXPECT_EQ(QString::fromUtf8(lista.readAll()),
              baseDados + QStringLiteral("../x/P1\r\n") + baseDados + QStringLiteral("Planta 1/Bomba/Motor2\r\n"));
    EXPECT_EQ(MensagemFimCSV(r), "Lista de arquivos com erros");
    EXPECT_TRUE(mensagens.texts().isEmpty());
}

TEST_F(ImportaArquivo, SemErrosNaoDeixaLista)
{
    // A list left by an earlier run of the same file goes.
    QFile antiga(pasta.filePath(QStringLiteral("dadosErro.TXT")));
    ASSERT_TRUE(antiga.open(QIODevice::WriteOnly));
    antiga.write("antigo\r\n");
    // Closed so that the old text is on disk and no open handle stands in the way of its removal.
    antiga.close();
    // A flat signal of zeros is a valid measurement and is saved like the others.
    escreve({linhaCSV(QStringLiteral("\\Hierarquia\\Sala\\Ventilador\\V1A"), QStringLiteral("45000,25"), QStringLiteral("g"),
                      1024, QStringLiteral("0,2048"), [](int) { return 0.0; })});
    teste::FakeImportacaoCSV host(baseDados);
    ResultadoCSV r;
    ASSERT_TRUE(ImportaCSVTempo(csv, baseDados, host, r, nullptr));
    EXPECT_EQ(r.salvas, 1);
    EXPECT_FALSE(QFile::exists(r.listaErros));
    EXPECT_EQ(MensagemFimCSV(r), "Arquivo importado com sucesso.");

    QString erro;
    // A file that cannot be opened makes the call itself fail and fills erro, unlike bad lines,
    // which are only counted in the result.
    EXPECT_FALSE(ImportaCSVTempo(pasta.filePath(QStringLiteral("nao-existe.csv")), baseDados, host, r, &erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível ler o arquivo")));
}

} // namespace
} // namespace koru
