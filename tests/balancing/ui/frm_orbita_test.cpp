// The orbit window offscreen over a recording host: readings from the virtual machine and from a
// collector's data line, what a failed or stopped reading keeps, the gains, the checks before a
// read, the band, preset and scale controls, the files, the print and a language switch.
#include "balancing/ui/FrmOrbita.h"

#include "balancing/ArquivoOrbita.h"
#include "core/DoisCanais.h"
#include "core/Geral.h"
#include "core/Tipos.h"
#include "frame/IMaquinaVirtual.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "platform/ui/ChartRenderer.h"
#include "platform/ui/ChartWidget.h"
#include "support/Catalogo.h"
#include "support/DecimaisScope.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace koru;
using namespace koru::teste;

namespace {

// Input 1 a cosine, input 2 a sine, of `amplitude` counts and `periodo` samples a period;
// marks at every period start.
std::vector<float> onda(size_t n, int canal, double amplitude, int periodo)
{
    // Sample j has the angle 2π·j/periodo. With a period of 128, sample 32 is at a quarter turn,
    // where input 1 gives 0 and input 2 gives the full amplitude. The two inputs are therefore 90
    // degrees apart, and the phase checks rest on this. A value of canal other than 1 gives the
    // sine.
    std::vector<float> s(n);
    for (size_t j = 0; j < n; ++j) {
        const double a = 2 * std::numbers::pi * double(j) / periodo;
        s[j] = float(amplitude * (canal == 1 ? std::cos(a) : std::sin(a)));
    }
    return s;
}

// A virtual machine with a known signal. GeraSeno keeps the length the caller gave `sinal` and
// replaces its contents. MaxSimula then reports the amplitude of the last generation, and 0 before
// the first one.
class MaquinaFake final : public IMaquinaVirtual {
public:
    double amplitude = 1000;
    int periodo = 128;
    void GeraSeno(const TNorma&, int canal, int, bool usaK0, std::vector<int>& k0, std::vector<float>& sinal) override
    {
        sinal = onda(sinal.size(), canal, amplitude, periodo);
        // The marks are cleared even when none are asked for, so marks from an earlier reading
        // cannot remain. With usaK0 they start at sample 0 and step by one period: 8192 samples at
        // 128 a period give 64 marks, the last at 8064.
        k0.clear();
        if (usaK0)
            for (size_t j = 0; j < sinal.size(); j += size_t(periodo))
                k0.push_back(int(j));
        maximo = float(amplitude);
    }
    float MaxSimula() const override { return maximo; }
    void SetLeNivel(bool) override {}
    int RotacaoMotor() const override { return 1500; }
    float maximo = 0;
};

// A host that answers from its fields and records in `comandos`, in order, the commands, the level
// readings, the exchanges and the enabling of the reading. Tests compare that list to check the
// sequence. `virtual_` chooses the path: with a machine the samples come from GeraSeno, without
// one from LeCanais.
class HostFake final : public IHostOrbita {
public:
    MaquinaFake maquina;
    bool virtual_ = true;
    int hardware = 12;
    bool parado = false;
    QStringList comandos;
    QString dados, base;
    // The exchange's answer: input 1 a cosine, input 2 a sine.
    Troca troca = Troca::Ok;
    QString erro;
    // Raw counts as they arrive, before any gain is divided out. The fake does not apply the gain
    // it is sent, so a test that sets gains must scale these itself.
    std::array<double, 2> amplitude = {1000, 1000};
    int periodo = 128;
    // Returned by LeCanais whatever its k0 argument says. While this is empty a collector reading
    // brings no marks, even with ButtonK0 checked.
    std::vector<int> marcas;
    std::function<void()> durante;  // runs inside the exchange

    // The method is const but the window needs a machine it can call GeraSeno on, hence the cast.
    // It is valid because the fixture's host is not a const object.
    IMaquinaVirtual* MaquinaVirtual() const override { return virtual_ ? const_cast<MaquinaFake*>(&maquina) : nullptr; }
    int VersaoHardware() const override { return hardware; }
    bool Parado() const override { return parado; }
    void SetParado(bool p) override { parado = p; }
    void EnviaComando(const QByteArray& c) override { comandos << QString::fromLatin1(c); }
    void Espera(Pausa) override {}
    void LeNivel(int entrada, bool& over, bool& under) override
    {
        comandos << QStringLiteral("nivel %1").arg(entrada);
        over = under = false;
    }
    bool MedeRPM(float& rpm) override
    {
        rpm = 1500;
        return true;
    }
    Troca LeCanais(int indexFreq, int indexPontos, bool k0, int indexGanho, std::array<std::vector<float>, 2>& sinal,
                   std::vector<int>& k, QString& e) override
    {
        // Recorded before the stop and failure checks, so an exchange that ends in either still
        // appears in the list.
        comandos << QString::fromLatin1(ComandoDoisCanais(indexFreq, indexPontos, k0, indexGanho));
        // The hook runs before `parado` is looked at, so a stop made inside it already ends this
        // same exchange.
        if (durante)
            durante();
        if (parado)
            return Troca::Parada;
        // On a failure neither `sinal` nor `k` is written; only the error text is. A forced stop
        // through `troca` fills the text too, which lets a test check that the window does not
        // show it.
        if (troca != Troca::Ok) {
            e = erro;
            return troca;
        }
        const size_t np = size_t(NumeroPontos(indexPontos));
        sinal = {onda(np, 1, amplitude[0], periodo), onda(np, 2, amplitude[1], periodo)};
        k = marcas;
        return troca;
    }
    void LeituraHabilitada(bool a) override { comandos << (a ? QStringLiteral("habilita") : QStringLiteral("desabilita")); }
    void Progresso(int, int) override {}
    QString DiretorioDados() const override { return dados; }
    QString DiretorioBase() const override { return base; }
};

// Each test gets a new window, host and temporary folder. The window is built in the constructor
// body, after the decimal comma and the two decimals are in force, because the expected texts
// depend on both.
class JanelaOrbita : public testing::Test {
protected:
    JanelaOrbita()
    {
        host.base = dir.path();
        host.dados = dir.filePath(QStringLiteral("Planta"));
        w = std::make_unique<TFrmOrbita>(host);
        w->resize(1200, 760);
        // A reading is refused when a channel has no name, so both are filled here. They also form
        // the window title and the data folder.
        w->EditNomeSensor[0]->setText(QStringLiteral("MLA H"));
        w->EditNomeSensor[1]->setText(QStringLiteral("MLA V"));
    }

    void le()
    {
        // The click goes through the button, as a user's would. The events are then processed so
        // that whatever the click queued is done before the test looks at the window.
        w->BtnLerOrbita->click();
        QApplication::processEvents();
    }
    QString arq(const char* nome) const { return dir.filePath(QString::fromLatin1(nome)); }

    QTemporaryDir dir;
    HostFake host;
    FormatSettingsScope fs{QLatin1Char(',')};
    DecimaisScope decimais{2};
    ScriptedMessages msg;
    // Declared last so that it is destroyed first: the window uses the host, and the host and the
    // format scopes must outlive it.
    std::unique_ptr<TFrmOrbita> w;
};

} // namespace

TEST_F(JanelaOrbita, VirtualMachineReadingShowsRelativePhaseAndValues)
{
    w->ScrollBarIniF->setValue(150);
    w->ScrollBarBandaF->setValue(20);
    le();
    const TLeituraOrbita& m = w->Leitura();
    ASSERT_EQ(m.Dim.NP, 8192);
    EXPECT_NEAR(m.Dim.df, 0.1220703, 1e-6);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("MLA H MLA V 1k 8k"));
    EXPECT_TRUE(w->NomeArquivo().endsWith(QStringLiteral(".Orbita")));
    EXPECT_EQ(w->DiretorioDeDados(), dir.filePath(QStringLiteral("Planta/Orbita/MLA H MLA V/1k 8k/")));
    EXPECT_EQ(host.comandos, QStringList({"desabilita", "habilita"}));  // no command to a virtual machine
    EXPECT_GT(m.MaxP, 0.0f);
    EXPECT_FALSE(w->BtnLerOrbita->isChecked());

    // A cosine and a sine of 128 samples a period fall on line 160.
    w->ScrollBarPrincipal->setValue(160);
    // The cosine leads the sine by a quarter turn, which gives 90 degrees. Equal amplitudes have a
    // ratio of 1, which is 0 dB.
    EXPECT_EQ(w->PaneFaseRelativa->text(), QStringLiteral("Fase Relativa = 90,00 °"));
    EXPECT_EQ(w->PaneAmpRelativa->text(), QStringLiteral("Amplitude Relativa = 0,00 db"));
    EXPECT_EQ(w->PanePrincipal->text(), QStringLiteral("19,53 Hz"));

    // The band keeps lines 151..169: the filtered orbit is a circle, the values over whole
    // revolutions found from the larger channel's rising crossings.
    ASSERT_GE(m.Tabela_K0.size(), 4u);
    // ButtonK0 was not checked, so the machine gave no marks and the table above was derived from
    // the signal. A circle has equal RMS on both axes; 2 % allows for the filter and for where the
    // revolutions are cut.
    EXPECT_NEAR(m.Filtrado[0].RMS, m.Filtrado[1].RMS, 0.02 * m.Filtrado[0].RMS);
    EXPECT_GT(w->RChartOrbita->model().itemCount(), 0u);
    EXPECT_TRUE(w->PaneRMS[0]->text().endsWith(QStringLiteral(" m/s2 RMS")));
    EXPECT_TRUE(w->PanePP[1]->text().endsWith(QStringLiteral(" m/s2 PP")));
}

TEST_F(JanelaOrbita, CollectorReadingSendsSupplyAndManualGainsToThePair)
{
    // Without a virtual machine the window must use the host's exchange, and the commands to the
    // collector become visible.
    host.virtual_ = false;
    w->RadioGroupCanais[1]->setChecked(true);  // "3 e 4"
    w->CheckBoxGanhoAuto->setChecked(false);
    w->ComboBoxGanho[0]->setCurrentIndex(2);  // "4"
    w->ComboBoxGanho[1]->setCurrentIndex(4);  // "16"
    w->CheckBoxICP->setChecked(true);
    // Equal amplitudes once scaled: input 4 has four times the gain of input 3.
    host.amplitude = {400, 1600};
    le();
    // Supply comes first, then the gains, then the exchange, all between disabling and enabling
    // the reading. "G32" is input 3 with gain index 2 and "G44" input 4 with index 4: the inputs
    // are those of the chosen pair and the number sent is the list index, not the gain.
    EXPECT_EQ(host.comandos,
              QStringList({"desabilita", "I31", "I41", "G32", "G44", "O14302", "habilita"}));
    w->ScrollBarPrincipal->setValue(160);
    EXPECT_EQ(w->PaneFaseRelativa->text(), QStringLiteral("Fase Relativa = 90,00 °"));
    EXPECT_EQ(w->PaneAmpRelativa->text(), QStringLiteral("Amplitude Relativa = 0,00 db"));

    // With the automatic gain the levels of the pair are read before the exchange; a gain the
    // automatic gain lowered is never raised again in that reading.
    host.comandos.clear();
    w->CheckBoxGanhoAuto->setChecked(true);
    w->ButtonK0->setChecked(true);
    le();
    // The fake reports neither over nor under, so the gains stay at indexes 2 and 4 and are not
    // sent again. Checking ButtonK0 changes the last digit but one of the exchange command from 0
    // to 1.
    EXPECT_EQ(host.comandos,
              QStringList({"desabilita", "I31", "I41", "G32", "G44", "nivel 3", "nivel 4", "O14312", "habilita"}));
    // There is no virtual machine here and the exchange returned no marks, so this speed is the
    // one MedeRPM gave.
    EXPECT_EQ(w->EditRPM->text(), QStringLiteral("1500,00"));
}

TEST_F(JanelaOrbita, FailedOrStoppedReadingKeepsTheLastOne)
{
    le();
    // `m` is a reference to the window's reading and shows its state at each later check. The
    // values to compare with must therefore be copied.
    const TLeituraOrbita& m = w->Leitura();
    const std::vector<float> antes = m.Canal[0].Sinal;
    const float maxP = m.MaxP;
    const size_t itens = w->RChartOrbita->model().itemCount();
    const QString titulo = w->windowTitle();

    // The first reading came from the virtual machine. From here on the exchange is used, since it
    // is the path that can fail or be stopped.
    host.virtual_ = false;
    struct Caso {
        IHostOrbita::Troca troca;
        const char* mensagem;
    } casos[] = {{IHostOrbita::Troca::Falha, "A leitura da órbita falhou: linha de amostras incompleta"},
                 {IHostOrbita::Troca::Parada, nullptr}};
    for (const Caso& c : casos) {
        msg.clear();
        host.troca = c.troca;
        host.erro = QStringLiteral("linha de amostras incompleta");
        le();
        // A failure shows one message with the host's error text appended. A stop shows none,
        // although the host fills in the same text.
        EXPECT_EQ(msg.texts(), c.mensagem ? QStringList{QString::fromUtf8(c.mensagem)} : QStringList{});
        EXPECT_EQ(m.Canal[0].Sinal, antes);
        EXPECT_EQ(m.MaxP, maxP);
        EXPECT_EQ(m.Dim.NP, 8192);
        EXPECT_EQ(w->RChartOrbita->model().itemCount(), itens);
        EXPECT_EQ(w->windowTitle(), titulo);
        EXPECT_FALSE(w->BtnLerOrbita->isChecked());
        // The reading must be enabled again on these paths as well, or the window would be left
        // disabled after a failure.
        EXPECT_EQ(host.comandos.last(), QStringLiteral("habilita"));
    }

    // A stop during continuous reading ends it after the pass that read.
    host.troca = IHostOrbita::Troca::Ok;
    // 2048 samples instead of 8192, so the NP check below shows that the continuous passes really
    // replaced the earlier reading.
    w->ComboBoxLinhas->setCurrentIndex(1);
    w->BtnRepete->setChecked(true);
    int passes = 0;
    // The third exchange is stopped from inside, which leaves two complete passes. Without the
    // stop, continuous reading would not end and `le` would not return.
    host.durante = [&] {
        if (++passes == 3)
            w->BtnStopClick();
    };
    le();
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(m.Dim.NP, 2048);  // the two that read
    EXPECT_FALSE(w->BtnRepete->isChecked());
}

TEST_F(JanelaOrbita, ChecksBeforeAReading)
{
    // The order matters: the refused cases come first because they expect MaxP still to be 0, and
    // the accepted one, which reads, must be last.
    struct Caso {
        const char* nome1;
        const char* sensi2;
        bool acel;
        const char* aviso;
    } casos[] = {
        {"A", "0", true, "Defina Sensibilidade para o canal 2"},
        {"", "100", true, "Defina um Nome para o Canal 1"},
        {"../x", "100", true, "Nome inválido para o Canal 1"},
        {"A", "100", false, nullptr},  // other sensor: no kind to refuse
    };
    for (const Caso& c : casos) {
        msg.clear();
        host.comandos.clear();
        w->EditNomeSensor[0]->setText(QString::fromUtf8(c.nome1));
        w->IOSensi[1]->setText(QString::fromLatin1(c.sensi2));
        w->CheckBoxAcel->setChecked(c.acel);
        le();
        if (c.aviso) {
            EXPECT_EQ(msg.texts(), QStringList{QString::fromUtf8(c.aviso)}) << c.nome1;
            // Not even "desabilita" is sent, so the checks run before the window touches the host.
            EXPECT_TRUE(host.comandos.isEmpty());
            EXPECT_EQ(w->Leitura().MaxP, 0.0f);
        } else {
            EXPECT_TRUE(msg.texts().isEmpty());
            // The text is split at spaces: field 0 is the value, fields 1 and 2 the unit and
            // "RMS". With CheckBoxAcel unchecked the unit is g instead of m/s2.
            EXPECT_EQ(w->PaneRMS[0]->text().section(QLatin1Char(' '), 1, 2), QStringLiteral("g RMS"));
        }
    }
    // Two names that together are longer than a folder name can be: the reason.
    msg.clear();
    host.comandos.clear();
    w->IOSensi[1]->setText(QStringLiteral("100"));
    w->CheckBoxAcel->setChecked(true);
    const QString nome2 = w->EditNomeSensor[1]->text();
    // Joined with a space the names make 200 + 1 + 60 = 261 characters. The folder is named after
    // the pair, so the limit applies to the joined name and the message must quote it in that
    // form.
    w->EditNomeSensor[0]->setText(QString(200, QLatin1Char('A')));
    w->EditNomeSensor[1]->setText(QString(60, QLatin1Char('B')));
    le();
    EXPECT_EQ(msg.texts(), QStringList{tr_("Nome inválido") + QLatin1Char('\n') + motivoNomeLongo(QString(200, QLatin1Char('A')) + QLatin1Char(' ') + QString(60, QLatin1Char('B')))});
    EXPECT_TRUE(host.comandos.isEmpty());
    w->EditNomeSensor[0]->setText(QStringLiteral("A"));
    w->EditNomeSensor[1]->setText(nome2);

    // Acceleration without accelerometers is refused.
    msg.clear();
    // The check is a free function that returns its message, so this combination is tested without
    // the window. Fields not set here keep their defaults.
    TConfigOrbita c;
    c.Nome = {QStringLiteral("A"), QStringLiteral("B")};
    c.Acel = false;
    c.Norma = 2;
    EXPECT_EQ(VerificaLeituraOrbita(c), QStringLiteral("O Sensor desse canal não é um acelerômetro"));

    // "32k" below hardware code 12 reads "8k".
    w->CheckBoxAcel->setChecked(true);
    // The virtual machine is still in use, so the hardware limit applies to its readings too. The
    // list itself moves to "8k", so the window shows what was read.
    host.hardware = 7;
    w->ComboBoxLinhas->setCurrentIndex(5);
    le();
    EXPECT_EQ(w->ComboBoxLinhas->currentText(), QStringLiteral("8k"));
    EXPECT_EQ(w->Leitura().Dim.NP, 8192);
}

TEST_F(JanelaOrbita, BandPresetsAndScale)
{
    le();
    w->ScrollBarIniF->setValue(100);
    w->ScrollBarBandaF->setValue(20);
    EXPECT_EQ(w->PaneBanda->text(), QStringLiteral("12,21 a 2,44 Hz"));
    EXPECT_EQ(w->ScrollBarBandaF->maximum(), 8191 - 100);
    EXPECT_DOUBLE_EQ(w->RChartF[1]->model().crossHair(2).pos.x(), 120 * double(w->Leitura().Dim.df));
    // A band start at its maximum leaves no width.
    w->ScrollBarIniF->setValue(8191);
    EXPECT_EQ(w->ScrollBarBandaF->maximum(), 0);
    EXPECT_EQ(w->ScrollBarBandaF->value(), 0);

    w->EditRPM->setText(QStringLiteral("1500"));
    // The window is not shown in this test, so isVisible would be false for every child.
    // isVisibleTo tells whether the button would appear with its window.
    EXPECT_TRUE(w->ToolButton1n->isVisibleTo(w.get()));
    w->ToolButton1n->click();
    EXPECT_EQ(w->ScrollBarIniF->value(), 203);
    EXPECT_EQ(w->ScrollBarBandaF->value(), 2);
    w->SpinEditBandaFiltro->setValue(3);
    // A new half width applies to the preset at once, without another click: 204 - 3 = 201, and 2
    // x 3 = 6 lines wide.
    EXPECT_EQ(w->ScrollBarIniF->value(), 201);
    EXPECT_EQ(w->ScrollBarBandaF->value(), 6);
    w->ScrollBarPrincipal->setValue(205);
    w->MenuDefineRPMClick();
    EXPECT_EQ(w->EditRPM->text(), QStringLiteral("1501,46"));
    w->EditRPM->setText(QStringLiteral("0"));
    EXPECT_FALSE(w->ToolButton1n->isVisibleTo(w.get()));

    // kCPM: the same lines in thousands of cycles per minute.
    w->ToolButtonCPM->click();
    EXPECT_EQ(w->ToolButtonCPM->text(), QStringLiteral("kCPM"));
    EXPECT_EQ(w->PanePrincipal->text(), QStringLiteral("1,50 kCPM"));

    // Scale: an upper range of 0.3 is step 6 (0.2); a larger range is step 7, ±0.5 (the other
    // axis wider as the chart is, so that the orbit keeps its shape); a smaller one stops at
    // step 2 (0.01).
    ChartModel& o = w->RChartOrbita->model();
    o.setRange({-0.1, 0.3, -0.2, 0.25});
    w->IndiceEscalaOrbita();
    EXPECT_EQ(w->IndiceEscala(), 6);
    w->BtnDesceEscalaClick();
    EXPECT_FALSE(w->BtnAutoRange->isChecked());
    // The smaller of the two upper limits carries the step's value, because the wider axis depends
    // on the shape of the chart. Both axes must be symmetric about zero.
    EXPECT_DOUBLE_EQ(std::min(o.range().xMax, o.range().yMax), 0.5);
    EXPECT_DOUBLE_EQ(o.range().xMin, -o.range().xMax);
    EXPECT_DOUBLE_EQ(o.range().yMin, -o.range().yMax);
    // From step 7 five clicks reach step 2; the other three must have no effect.
    for (int i = 0; i < 8; ++i)
        w->BtnSobeEscalaClick();
    EXPECT_EQ(w->IndiceEscala(), 2);
    EXPECT_FLOAT_EQ(float(std::min(o.range().xMax, o.range().yMax)), 0.01f);
    w->BtnAutoRangeClick();
    EXPECT_TRUE(w->BtnAutoRange->isChecked());
    EXPECT_GT(o.range().xMax, 0.01);
}

TEST_F(JanelaOrbita, FilesRoundTripThroughTheWindow)
{
    w->ButtonK0->setChecked(true);
    le();
    w->StringGridNotas->item(0, 1)->setText(QStringLiteral("folga\nno mancal"));
    w->StringGridNotas->item(0, 0)->setCheckState(Qt::Checked);
    const TLeituraOrbita& m = w->Leitura();
    const std::vector<int> marcas = m.Tabela_K0;
    // 8192 samples / 128 a period = 64 marks.
    ASSERT_EQ(marcas.size(), 64u);
    const std::vector<float> amostras = m.Canal[1].Sinal;
    const float maxP = m.MaxP;

    QString pasta;
    // Takes the place of the file dialog: it receives the folder the window proposes and returns
    // the path chosen. The file goes to another folder, so the proposed one can be checked
    // separately.
    w->RespondeDialogo = [&](bool, const QString& p) {
        pasta = p;
        return arq("a.Orbita");
    };
    w->ToolButtonsalvarSinalClick();
    EXPECT_EQ(pasta, dir.filePath(QStringLiteral("Planta/Orbita/MLA H MLA V/1k 8k/")));
    // The proposed folder must already exist when the dialog opens.
    EXPECT_TRUE(QFileInfo(pasta).isDir());
    IniFile ini(arq("a.Orbita"));
    // An INI value takes one line, so the line break in the note is written as "#13" and must
    // become a break again on opening.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Notas"), QStringLiteral("Nota1")), QStringLiteral("folga#13no mancal"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Geral"), QStringLiteral("Nome_do_Canal2")), QStringLiteral("MLA V"));

    auto outra = std::make_unique<TFrmOrbita>(host);
    outra->resize(1200, 760);
    ASSERT_TRUE(outra->AbreArquivo(arq("a.Orbita")));
    const TLeituraOrbita& r = outra->Leitura();
    EXPECT_EQ(r.Tabela_K0, marcas);
    EXPECT_EQ(r.Dim.NP, 8192);
    EXPECT_FLOAT_EQ(r.MaxP, maxP);
    // The samples return with a small rounding error, hence the tolerance relative to the maximum.
    // A step of 97 shares no factor with the period of 128, so the 85 samples compared all fall on
    // different phases.
    for (size_t j = 0; j < amostras.size(); j += 97)
        ASSERT_NEAR(r.Canal[1].Sinal[j], amostras[j], maxP / 16000.0f) << j;
    EXPECT_EQ(outra->EditNomeSensor[1]->text(), QStringLiteral("MLA V"));
    EXPECT_EQ(outra->StringGridNotas->item(0, 1)->text(), QStringLiteral("folga\nno mancal"));
    EXPECT_EQ(outra->StringGridNotas->item(0, 0)->checkState(), Qt::Checked);
    // Notes use the chart labels from 16 on: row 0 is label 16, row 1 label 17. The row's check
    // mark decides whether the label is shown.
    EXPECT_TRUE(outra->RChartOrbita->model().label(16).visible());
    // After opening a file the data folder is the one the file is in, no longer the one built from
    // the names.
    EXPECT_EQ(outra->DiretorioDeDados(), QFileInfo(arq("a.Orbita")).absolutePath() + QLatin1Char('/'));

    // A file that cannot be read changes nothing.
    msg.clear();
    EXPECT_FALSE(outra->AbreArquivo(arq("nenhum.Orbita")));
    EXPECT_EQ(msg.texts().size(), 1);
    EXPECT_EQ(r.Tabela_K0, marcas);
}

TEST_F(JanelaOrbita, DataCopiesAndNotesKeptInsideTheChart)
{
    w->ComboBoxLinhas->setCurrentIndex(0);  // "1k": 1024 samples at 0.4 ms
    le();
    w->ScrollBarIniT->setValue(10);
    w->ScrollBarFaixaT->setValue(20);
    const QStringList orbita = w->DadosOrbita().split(QLatin1Char('\n'));
    // Both ends of the range are included: 30 - 10 + 1 = 21 samples, plus the heading.
    ASSERT_EQ(orbita.size(), 1 + 21);  // samples 10 to 30
    EXPECT_EQ(orbita[0], QStringLiteral("MLA H\tMLA V"));
    EXPECT_EQ(orbita[1], FormataValor(w->Leitura().Filtrado[0].Sinal[10]) + QLatin1Char('\t') +
                             FormataValor(w->Leitura().Filtrado[1].Sinal[10]));
    const QStringList espectro = w->DadosEspectro().split(QLatin1Char('\n'));
    ASSERT_EQ(espectro.size(), 1 + 1024);
    EXPECT_EQ(espectro[0], QStringLiteral("Hz\tMLA H\tMLA V"));
    EXPECT_TRUE(espectro[2].startsWith(FormataValor(w->Leitura().Dim.df) + QLatin1Char('\t')));
    const QStringList tempo = w->DadosTempo().split(QLatin1Char('\n'));
    // The time data has no heading, so index 1 is the second sample, at 0.40 ms.
    ASSERT_EQ(tempo.size(), 1024);
    EXPECT_TRUE(tempo[1].startsWith(QStringLiteral("0,40\t")));

    // A note dragged below the chart comes back 10 pixels above the bottom of the plotting area,
    // one left of it 10 pixels inside its left edge.
    w->show();
    w->StringGridNotas->item(1, 1)->setText(QStringLiteral("nota"));
    ChartModel& o = w->RChartOrbita->model();
    const QRectF area = w->RChartOrbita->plotRect();
    // Setting the position and emitting the signal does what a drag by the mouse would do. The
    // note starts 30 pixels left of the area and 200 below it, so both corrections are exercised
    // at once.
    o.setLabelPixelPos(17, QPointF(area.left() - 30, area.bottom() + 200));
    emit w->RChartOrbita->labelMoved(17);
    w->BtnRealocaNotasClick();
    EXPECT_EQ(o.label(17).pixelPos, QPointF(std::nearbyint(area.left() + 10), std::nearbyint(area.bottom() - 10)));
}

TEST_F(JanelaOrbita, PrintHoldsTheChannelNames)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext not installed";
    le();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(arq("orbita.pdf"));
    // Takes the place of the print dialog: it directs the printer it is given to a PDF file, and
    // true accepts the printing.
    w->RespondeImpressao = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(arq("orbita.pdf"));
        return true;
    };
    w->BtnPrint->click();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {arq("orbita.pdf"), QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("MLA H x MLA V"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Mirathel - OSTRELIN")));
}

TEST_F(JanelaOrbita, LanguageSwitchKeepsChoicesAndTheReading)
{
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    w->ComboBoxFiltro->setCurrentIndex(4);
    w->ComboBoxLinhas->setCurrentIndex(3);
    w->NumFreqIntegral->setText(QStringLiteral("3,5"));
    le();
    w->ScrollBarPrincipal->setValue(160);
    const size_t itens = w->RChartOrbita->model().itemCount();
    const std::vector<float> filtrado = w->Leitura().Filtrado[0].Sinal;

    setLanguage(QStringLiteral("en"));
    w->Traduz();
    EXPECT_EQ(w->ComboBoxFiltro->currentText(), QStringLiteral("1k"));
    EXPECT_EQ(w->ComboBoxLinhas->currentText(), QStringLiteral("8k"));
    EXPECT_EQ(w->NumFreqIntegral->text(), QStringLiteral("3,5"));
    EXPECT_EQ(w->PainelLateral->tabText(1), QStringLiteral("Notes"));
    // The words change but the decimal comma stays: the number format comes from the format
    // settings, not from the language.
    EXPECT_EQ(w->PaneFaseRelativa->text(), QStringLiteral("Relative Phase = 90,00 °"));
    EXPECT_EQ(w->RChartOrbita->model().itemCount(), itens);
    // Switching the language must only change texts; filtering again or clearing the lists would
    // show here or in the item count.
    EXPECT_EQ(w->Leitura().Filtrado[0].Sinal, filtrado);

    // findChildren returns the children without the window itself, whose own texts must be checked
    // too.
    QList<QObject*> objetos{w.get()};
    for (QObject* o : w->findChildren<QObject*>())
        objetos << o;
    const QStringList fontes = fontesDeTexto(objetos);
    // An empty list would pass the translation check below without checking anything, so a minimum
    // number of texts is required.
    EXPECT_GT(fontes.size(), 40);
    for (const char* lingua : {"en", "es"})
        EXPECT_EQ(semTraducao(fontes, QString::fromLatin1(lingua)).join(QLatin1Char('|')).toStdString(), "") << lingua;
    // The language is global to the program and would carry over to later tests. Translating once
    // more also checks the way back to Portuguese.
    setLanguage(QStringLiteral("pt"));
    w->Traduz();
    EXPECT_EQ(w->PaneFaseRelativa->text(), QStringLiteral("Fase Relativa = 90,00 °"));
}

// Before any reading the two cursors stand apart inside the orbit chart, and none of their
// labels (the two positions and the three distances) covers another.
TEST_F(JanelaOrbita, CursoresSeparadosAntesDeLer)
{
    w->show();
    QApplication::processEvents();
    const ChartModel& o = w->RChartOrbita->model();
    const ChartRange& r = o.range();
    const QPointF p1 = o.crossHair(1).pos, p2 = o.crossHair(2).pos;
    EXPECT_NE(p1, p2);
    for (QPointF p : {p1, p2}) {
        EXPECT_TRUE(p.x() > r.xMin && p.x() < r.xMax) << p.x();
        EXPECT_TRUE(p.y() > r.yMin && p.y() < r.yMax) << p.y();
    }
    const QSize tamanho = w->RChartOrbita->size();
    std::vector<QRectF> rotulos;
    for (int slot = 1; slot <= 5; ++slot) {
        ASSERT_NE(o.label(slot).style, LabelStyle::Off) << slot;
        rotulos.push_back(ChartRenderer::labelBounds(o, slot, tamanho));
        // Only the centre must lie inside the plotting area; a label may overhang its edge.
        EXPECT_TRUE(w->RChartOrbita->plotRect().contains(rotulos.back().center())) << slot;
    }
    // Each pair is compared once: five labels make 10 pairs.
    for (size_t a = 0; a < rotulos.size(); ++a)
        for (size_t b = a + 1; b < rotulos.size(); ++b)
            EXPECT_FALSE(rotulos[a].intersects(rotulos[b])) << "labels " << a + 1 << " and " << b + 1;
}

// The side panel's tabs are shown whole in every language ("Sensores" is not "Sens…").
TEST_F(JanelaOrbita, AbasInteirasEmCadaLingua)
{
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    w->show();
    for (const char* lingua : {"pt", "en", "es"}) {
        SCOPED_TRACE(lingua);
        setLanguage(QString::fromLatin1(lingua));
        w->Traduz();
        QApplication::processEvents();
        const QTabBar* abas = w->PainelLateral->tabBar();
        for (int i = 0; i < abas->count(); ++i) {
            const QRect r = abas->tabRect(i);
            // A tab narrower than its text would be shown cut short, while tabText still returns
            // the whole text; hence the measurement of the width.
            EXPECT_GE(r.width(), abas->fontMetrics().horizontalAdvance(abas->tabText(i))) << abas->tabText(i).toStdString();
            // QRect::right is the last pixel inside the rectangle, so the limit is the bar's width
            // minus 1. A tab beyond it would be out of view.
            EXPECT_LE(r.right(), abas->width() - 1) << abas->tabText(i).toStdString();
        }
    }
    setLanguage(QStringLiteral("pt"));
}

// A picture of the window after a virtual-machine reading (KORU_SCREENSHOT names the PNG file).
TEST_F(JanelaOrbita, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    host.maquina.periodo = 640;
    w->show();
    w->ScrollBarIniF->setValue(25);
    w->ScrollBarBandaF->setValue(20);
    le();
    w->ScrollBarPrincipal->setValue(32);
    w->StringGridNotas->item(0, 1)->setText(QStringLiteral("Nota de teste"));
    w->StringGridNotas->item(0, 0)->setCheckState(Qt::Checked);
    QApplication::processEvents();
    ASSERT_TRUE(w->grab().save(destino));
}
