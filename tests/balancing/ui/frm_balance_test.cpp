// The balancing window offscreen: a two-plane job typed, computed and shown on the displays,
// validation, milligrams, the files through its dialogs, the collector's order of operations,
// the settings and a language switch.
#include "balancing/ui/FrmBalance.h"

#include "balancing/ui/BotaoCor.h"
#include "balancing/ui/Vectormeter.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"
#include "support/ArquivosTeste.h"
#include "support/Catalogo.h"
#include "support/DecimaisScope.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Answers the window's questions about folders with whatever the test put in; both start empty.
class HostFake final : public IHostBalanceamento {
public:
    QString base, pasta;
    QString DiretorioBase() const override { return base; }
    QString PastaBalanceamento() const override { return pasta; }
};

// Builds a window on a temporary folder, with a fake host, scripted messages and scripted file
// dialogs, so no test waits for a person. The window is made in the constructor's body, when the
// comma, the two decimals and the message script are already in place, and as the later member it
// is destroyed before them.
class JanelaBalance : public testing::Test {
protected:
    JanelaBalance()
    {
        auto h = std::make_unique<HostFake>();
        h->base = dir.path();
        h->pasta = dir.filePath(QStringLiteral("Bal"));
        host = h.get();
        w = std::make_unique<TfrmBalance>(std::move(h));
        w->resize(1150, 710);
        // Stands in for the file dialogs: it notes whether the window wants to save or open, the
        // folder and the extension, and returns resposta. A test sets resposta before the click
        // that asks.
        w->RespondeDialogo = [this](bool salvar, const QString& pasta, const QString& ext) {
            dialogos << QStringLiteral("%1 %2 %3").arg(salvar ? "salvar" : "abrir", pasta, ext);
            return resposta;
        };
    }

    // setText sends no keys, so it also fills an edit that is disabled.
    void digita(QLineEdit* e, const char* t) { e->setText(QString::fromUtf8(t)); }

    // 100 kg at 3000 RPM, G 2,5, trial masses of 30 g at 0 degrees on 200 mm, 8 positions.
    void trabalhoDoisPlanos()
    {
        w->CheckBoxManual->setChecked(true); // "Digitar Valores"
        digita(w->NumIOPesoRotor, "100");
        digita(w->NumIORPM, "3000");
        w->ComboBoxISO->setEditText(QStringLiteral("2,5"));
        // Indexed by plane, run and then amplitude or phase; the numbers are those of doisPlanos()
        // in solucao_test.cpp, so the results can be compared.
        const char* v[2][3][2] = {{{"8", "40"}, {"12", "80"}, {"7", "20"}}, {{"5", "200"}, {"6", "230"}, {"10", "150"}}};
        for (int p : {1, 2}) {
            for (int c = 0; c < 3; ++c) {
                // The cast needs SM, M1 and M2 to be 0, 1 and 2, in the order of the table.
                digita(w->NumIOVetor(p, Corrida(c), true), v[p - 1][c][0]);
                digita(w->NumIOVetor(p, Corrida(c), false), v[p - 1][c][1]);
            }
            digita(w->NumIOMassa(p, CampoBalance::Peso), "30");
            digita(w->NumIOMassa(p, CampoBalance::Angulo), "0");
            digita(w->NumIOMassa(p, CampoBalance::Raio), "200");
            digita(w->NumIOMassa(p, CampoBalance::Div), "8");
        }
        w->Modelo().RPMReferencia = 3000;
    }

    QString arq(const char* nome) const { return dir.filePath(QString::fromLatin1(nome)); }

    QTemporaryDir dir;
    HostFake* host = nullptr;
    FormatSettingsScope fs{QLatin1Char(',')};
    DecimaisScope decimais{2};
    ScriptedMessages msg;
    std::unique_ptr<TfrmBalance> w;
    QStringList dialogos;
    QString resposta;
};

} // namespace

TEST_F(JanelaBalance, TwoPlaneJobOnTheDisplays)
{
    trabalhoDoisPlanos();
    // Typing alone brings up the reactions and the suggestion, before the calculation. The first
    // argument is the plane, the second the trial mass.
    EXPECT_EQ(w->EditReacao(1, 1)->text(), QStringLiteral("72%"));
    EXPECT_EQ(w->EditReacao(2, 1)->text(), QStringLiteral("36%"));
    EXPECT_EQ(w->EditReacao(1, 2)->text(), QStringLiteral("25%"));
    EXPECT_EQ(w->EditReacao(2, 2)->text(), QStringLiteral("127%"));
    EXPECT_EQ(w->LabelPoucaReacao(1)->text(), QString());
    EXPECT_EQ(w->LabelPoucaReacao(2)->text(), QString());
    // Five and ten times the target of 1,99 g, 9,95 and 19,89, rounded up to one digit.
    EXPECT_EQ(w->LabelSugestao(1)->text(), QStringLiteral("Massa Sugerida: 10,00 a 20,00 Gramas"));

    ASSERT_TRUE(w->CalculaBalanceamento());
    EXPECT_TRUE(msg.shown().isEmpty());
    TVectormeter* v = w->Vetometro(1);
    // The arc is measured with the angle as shown, 104 degrees and not 103,6: 200 mm x 104 x pi /
    // 180 = 363 mm, where 103,6 would give 362.
    EXPECT_EQ(v->PanelResultado->text(), QStringLiteral("Adicionar\n29,11g @ 104º\nArco=363mm"));
    EXPECT_EQ(v->PanelResidual->text(), QStringLiteral("Ideal: 1,99g\nAtual: 29,11g"));
    EXPECT_EQ(v->PanelResidual->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(v->PanelVelocidade->text().endsWith(QStringLiteral("F= 58,63 kg")));
    EXPECT_TRUE(w->Vetometro(2)->PanelVelocidade->text().endsWith(QStringLiteral("F= 16,93 kg")));

    // The button swaps degrees for positions: 104 / 45 = 2,31 with eight divisions. The second
    // click swaps back.
    v->ButtonArc->click();
    EXPECT_TRUE(v->PanelResultado->text().contains(QStringLiteral("29,11g @ 2,31"))) << v->PanelResultado->text().toStdString();
    v->ButtonArc->click();
    v->ButtonMassDivider->click();
    // The split also starts from 104 degrees: 29,11 x sin 31 / sin 45 = 21,20 at 90 and 29,11 x
    // sin 14 / sin 45 = 9,96 at 135.
    EXPECT_EQ(v->PanelDivisor->text(), QStringLiteral("21,20g @ 90º\n9,96g @ 135º"));
    // Adding becomes removing: the vector turns round, the texts follow.
    v->ButtonInvertAngle->click();
    // Taking mass away acts on the opposite side: 104 + 180 = 284 degrees, with the mass the same.
    EXPECT_TRUE(v->PanelResultado->text().startsWith(QStringLiteral("Remover\n29,11g @ 284º")));
    EXPECT_EQ(v->PanelResultado->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(JanelaBalance, TypedValuesOptionSwitchesBetweenTypingAndReading)
{
    // Off by default: the vectors come from readings, the read button is there and the edits
    // take no keys; on: the twelve edits and the displays' value panels take typing, no read
    // button; off again: as at first.
    w->show();
    // The page with the check box has to be in front for the mouse clicks on it further down.
    w->PageCalibra->setCurrentWidget(w->TabOpcoes);
    ASSERT_TRUE(w->CheckBoxManual->isEnabled());
    // Checks one state of the option from the check box down to a key press. The edit is emptied
    // by code, which works on a disabled one too, so the "7" can come from the keys alone.
    auto estado = [&](bool digitar) {
        SCOPED_TRACE(digitar);
        QApplication::processEvents(); // the tool bar lays its buttons out
        EXPECT_EQ(w->CheckBoxManual->isChecked(), digitar);
        EXPECT_EQ(w->BtnLerBalance->isVisible(), !digitar);
        for (int p : {1, 2}) {
            for (Corrida c : {Corrida::SM, Corrida::M1, Corrida::M2})
                for (bool amp : {true, false})
                    EXPECT_EQ(w->NumIOVetor(p, c, amp)->isEnabled(), digitar) << p << " " << int(c) << amp;
            EXPECT_EQ(w->Vetometro(p)->EditAmplitude->isEnabled(), digitar) << p;
            EXPECT_EQ(w->Vetometro(p)->EditFase->isEnabled(), digitar) << p;
        }
        QLineEdit* e = w->NumIOVetor(1, Corrida::SM, true);
        e->clear();
        QTest::keyClicks(e, QStringLiteral("7"));
        EXPECT_EQ(e->text(), digitar ? QStringLiteral("7") : QString());
    };
    estado(false);
    QTest::mouseClick(w->CheckBoxManual, Qt::LeftButton);
    estado(true);
    QTest::mouseClick(w->CheckBoxManual, Qt::LeftButton);
    estado(false);
}

TEST_F(JanelaBalance, ValidationTakesTheUserToTheMissingValue)
{
    trabalhoDoisPlanos();
    digita(w->NumIOVetor(2, Corrida::M1, false), "");
    EXPECT_FALSE(w->CalculaBalanceamento());
    EXPECT_EQ(msg.last(), QStringLiteral("Informe a Fase\nPlano 2 (-360º -> 360º)"));
    // The missing phase is of plane 2 but belongs to the run with the mass in plane 1, so that
    // page comes forward.
    EXPECT_EQ(w->PageCalibra->currentWidget(), w->TabBalM1);
    EXPECT_EQ(w->PageCalibra->tabText(w->PageCalibra->currentIndex()), QStringLiteral("Massa no Plano &1"));
    digita(w->NumIOVetor(2, Corrida::M1, false), "230");
    for (const char* grau : {"abc", "0"}) {
        msg.clear();
        w->ComboBoxISO->setEditText(QString::fromLatin1(grau));
        EXPECT_FALSE(w->CalculaBalanceamento()) << grau;
        EXPECT_EQ(msg.last(), QStringLiteral("Informe a Qualidade de\nBalanceamento"));
        EXPECT_EQ(w->PageCalibra->currentWidget(), w->TabISO);
    }
    // Divisions under 3 become 3 on leaving the field.
    QLineEdit* div = w->NumIOMassa(1, CampoBalance::Div);
    digita(div, "2");
    // setText does not leave the field; the event is sent by hand, since the window was never
    // shown and holds no focus.
    QFocusEvent saida(QEvent::FocusOut);
    QApplication::sendEvent(div, &saida);
    EXPECT_EQ(div->text(), QStringLiteral("3"));
    // Leaving the page of mass 1 brings its trial angle into -360..360.
    w->PageCalibra->setCurrentWidget(w->TabBalM1);
    digita(w->NumIOMassa(1, CampoBalance::Angulo), "400");
    // 400 - 360 = 40; the rewritten angle also takes on the two decimals.
    w->PageCalibra->setCurrentWidget(w->TabBalSM);
    EXPECT_EQ(w->NumIOMassa(1, CampoBalance::Angulo)->text(), QStringLiteral("40,00"));
}

TEST_F(JanelaBalance, MilligramsAndTheForceAtTheReferenceSpeed)
{
    trabalhoDoisPlanos();
    digita(w->NumIOMassa(1, CampoBalance::Peso), "5");
    // The switch converts the typed trial mass, 5 g to 5000 mg, and back, so the mass itself does
    // not change.
    w->CheckBoxmg->setChecked(true);
    EXPECT_EQ(w->NumIOMassa(1, CampoBalance::Peso)->text(), QStringLiteral("5000,00"));
    EXPECT_EQ(w->RadioButtonGramas->text(), QStringLiteral("mili Gramas"));
    w->CheckBoxmg->setChecked(false);
    EXPECT_EQ(w->NumIOMassa(1, CampoBalance::Peso)->text(), QStringLiteral("5,00"));

    for (bool mg : {false, true}) {
        w->CheckBoxmg->setChecked(mg);
        w->Modelo().Rotacao = 0;
        w->Modelo().RPMReferencia = 1500;
        digita(w->NumIOMassa(1, CampoBalance::Raio), "100");
        // The display carries the correction in the chosen unit: 10 g or 10000 mg on 100 mm at
        // 1500 RPM, 2,52 kg either way.
        w->Vetometro(1)->setAmplitude(mg ? 10000 : 10);
        w->Vetometro(1)->EditAmplitude->setText(QStringLiteral("1"));
        EXPECT_TRUE(w->Vetometro(1)->PanelVelocidade->text().endsWith(QStringLiteral("F= 2,52 kg")))
            << w->Vetometro(1)->PanelVelocidade->text().toStdString();
    }
}

TEST_F(JanelaBalance, NoReactionLeavesTheResultsAndFinishesNothing)
{
    trabalhoDoisPlanos();
    ASSERT_TRUE(w->CalculaBalanceamento());
    const QString antes = w->Vetometro(1)->PanelResultado->text();
    // The readings with mass 2 are made equal to those without mass, 8 at 40 and 5 at 200, so mass
    // 2 has no effect to solve with.
    digita(w->NumIOVetor(1, Corrida::M2, true), "8");
    digita(w->NumIOVetor(1, Corrida::M2, false), "40");
    digita(w->NumIOVetor(2, Corrida::M2, true), "5");
    digita(w->NumIOVetor(2, Corrida::M2, false), "200");
    EXPECT_FALSE(w->CalculaBalanceamento());
    EXPECT_EQ(msg.last(), QStringLiteral("Pouca Reação da Máquina"));
    EXPECT_EQ(w->Vetometro(1)->PanelResultado->text(), antes);
    // A trim only sets the ghosts.
    w->Vetometro(1)->EditAmplitude->setText(QStringLiteral("1,5"));
    w->Vetometro(1)->EditFase->setText(QStringLiteral("60"));
    w->Vetometro(2)->EditAmplitude->setText(QStringLiteral("0,8"));
    w->Vetometro(2)->EditFase->setText(QStringLiteral("300"));
    // No coefficients are left, so the trim fails; the ghost still takes the correction on show,
    // 29,11 g.
    EXPECT_FALSE(w->RefinaManual());
    EXPECT_NEAR(w->Vetometro(1)->GhostAmplitude(), 29.11f, 0.01f);
    EXPECT_EQ(w->Vetometro(1)->PanelResultado->text(), antes);
    // "Valor final" writes nothing.
    msg.clear();
    // A valid answer waits for the dialog, so a window that did ask could write the file; the
    // checks below want one warning, no dialog and no file.
    resposta = arq("x.BalDados");
    w->tlbtnValorFinalClick();
    EXPECT_FALSE(QFileInfo::exists(resposta));
    EXPECT_EQ(msg.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(JanelaBalance, FilesThroughTheDialogs)
{
    trabalhoDoisPlanos();
    // The picture lies under the host's base folder, so the job file is to hold it as
    // "Fotos\rotor.png", relative and with a backslash.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Fotos")));
    QImage foto(40, 30, QImage::Format_RGB32);
    foto.fill(Qt::darkGreen);
    ASSERT_TRUE(foto.save(arq("Fotos/rotor.png")));
    w->Modelo().Job.Figura = arq("Fotos/rotor.png");
    // Two lines, because an INI value holds one: the other window must get the break back.
    w->MemoObs->setPlainText(QStringLiteral("duas\nlinhas"));
    // A report field is renamed by a double click on it.
    msg.answerInput(QStringLiteral("Ordem"));
    // The answer is queued first because the input box opens while sendEvent runs.
    QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->Campos[0], &duplo);
    EXPECT_EQ(w->LabelCampos[0]->text(), QStringLiteral("Ordem"));
    resposta = arq("job");
    w->tlbtnSalvarClick();
    // The dialog is offered the host's folder with a slash at its end. value(0) gives an empty
    // text when no dialog came, where an index would fail.
    EXPECT_EQ(dialogos.value(0), QStringLiteral("salvar %1/ CalBal").arg(host->pasta));
    EXPECT_EQ(IniFile(arq("job.CalBal")).ReadString(QStringLiteral("Cliente"), QStringLiteral("Figura")),
              QStringLiteral("Fotos\\rotor.png"));
    EXPECT_EQ(IniFile(arq("job.CalBal")).ReadString(QStringLiteral("Campo1"), QStringLiteral("Titulo")), QStringLiteral("Ordem"));
    ASSERT_TRUE(w->CalculaBalanceamento());
    resposta = arq("job.BalDados");
    w->tlbtnValorFinalClick();
    const IniFile dados(arq("job.BalDados"));
    EXPECT_EQ(dados.ReadString(QStringLiteral("Gramas"), QStringLiteral("Final1")), QStringLiteral("29,11"));
    EXPECT_EQ(dados.ReadString(QStringLiteral("Dados"), QStringLiteral("ImagemPeca")), QStringLiteral("Fotos\\rotor.png"));

    // Another window opens the job and computes the same.
    auto h = std::make_unique<HostFake>();
    h->base = dir.path();
    TfrmBalance outra(std::move(h));
    ASSERT_TRUE(outra.AbreCalBal(arq("job.CalBal")));
    EXPECT_EQ(outra.LabelFigura->text(), QStringLiteral("rotor"));
    EXPECT_EQ(outra.MemoObs->toPlainText(), QStringLiteral("duas\nlinhas"));
    EXPECT_EQ(outra.StatusArquivo->text(), QStringLiteral("job"));
    EXPECT_FALSE(outra.ImagemPeca->pixmap().isNull());
    ASSERT_TRUE(outra.CalculaBalanceamento());
    EXPECT_EQ(outra.Vetometro(1)->PanelResultado->text(), w->Vetometro(1)->PanelResultado->text());

    IniFile f(arq("job.CalBal"));
    // An absolute path to a picture that is not there. The same window opens the job again, so the
    // picture of the first opening has to go as well.
    f.WriteString(QStringLiteral("Cliente"), QStringLiteral("Figura"), QStringLiteral("C:\\x\\rotor.png"));
    ASSERT_TRUE(f.save());
    ASSERT_TRUE(outra.AbreCalBal(arq("job.CalBal")));
    EXPECT_EQ(outra.LabelFigura->text(), QStringLiteral("Figura não encontrada!"));
    EXPECT_TRUE(outra.ImagemPeca->pixmap().isNull());
    EXPECT_FALSE(w->AbreCalBal(arq("nenhum.CalBal")));
}

TEST_F(JanelaBalance, OnePlaneTryOfATwoPlaneJobKeepsPlaneTwo)
{
    trabalhoDoisPlanos();
    resposta = arq("dois");
    w->tlbtnSalvarClick();
    // Goes through the file first, so the texts compared below are those that a load puts in the
    // edits.
    ASSERT_TRUE(w->AbreCalBal(arq("dois.CalBal")));
    ASSERT_TRUE(w->CalculaBalanceamento());
    const QString resultado2 = w->Vetometro(2)->PanelResultado->text();
    std::vector<QLineEdit*> plano2;
    // Six vector edits go in first, then the four of the trial mass, which is why mid(6) below
    // starts at the mass.
    for (Corrida c : {Corrida::SM, Corrida::M1, Corrida::M2})
        for (bool amp : {true, false})
            plano2.push_back(w->NumIOVetor(2, c, amp));
    for (CampoBalance c : {CampoBalance::Peso, CampoBalance::Angulo, CampoBalance::Raio, CampoBalance::Div})
        plano2.push_back(w->NumIOMassa(2, c));
    QStringList antes;
    for (QLineEdit* e : plano2)
        antes << e->text();
    // Guards the comparisons that follow: if the fields were blank, finding them unchanged would
    // prove nothing.
    ASSERT_EQ(antes.mid(6), QStringList({"30", "0", "200", "8"}));
    auto textos = [&] {
        QStringList t;
        for (QLineEdit* e : plano2)
            t << e->text();
        return t;
    };

    w->ButtonUmPlano->click();
    ASSERT_TRUE(w->CalculaBalanceamento());
    EXPECT_EQ(textos(), antes);
    w->ButtonDoisPlanos->click();
    EXPECT_EQ(textos(), antes);
    ASSERT_TRUE(w->CalculaBalanceamento());
    EXPECT_EQ(w->Vetometro(2)->PanelResultado->text(), resultado2);
    resposta = arq("de novo");
    w->tlbtnSalvarClick();
    const IniFile original(arq("dois.CalBal")), denovo(arq("de novo.CalBal"));
    // Equal key counts show that no entry of plane 2 was dropped; the loops after this compare a
    // few of the values.
    for (const QString& secao : {QStringLiteral("Vetores"), QStringLiteral("massa")})
        EXPECT_EQ(denovo.ReadSection(secao).size(), original.ReadSection(secao).size());
    for (const char* k : {"Plano2M2 Amp", "Plano2SM Fase"})
        EXPECT_EQ(denovo.ReadString(QStringLiteral("Vetores"), QString::fromLatin1(k)),
                  original.ReadString(QStringLiteral("Vetores"), QString::fromLatin1(k)));
    for (const char* k : {"PesoP2", "RaioP2", "DivP2"})
        EXPECT_EQ(denovo.ReadString(QStringLiteral("massa"), QString::fromLatin1(k)),
                  original.ReadString(QStringLiteral("massa"), QString::fromLatin1(k)));
}

TEST_F(JanelaBalance, NumbersBeyondTheSingleRangeAreRefusedAndNothingIsWritten)
{
    trabalhoDoisPlanos();
    resposta = arq("bom");
    w->tlbtnSalvarClick();
    struct Caso {
        std::vector<std::pair<const char*, const char*>> chaves;  // [massa] keys
        const char* mensagem;
        QWidget* pagina;
    };
    // The first two rows exceed a single's 3,4e38 by themselves; in the third, 1e30 fits and mass
    // x radius, 1e60, does not, so the failure belongs to the result and the ISO page comes up.
    const Caso casos[] = {
        {{{"PesoP1", "1e39"}}, "Informe a massa de Prova", w->TabBalM1},
        {{{"RaioP2", "1e39"}}, "Informe o Raio da massa de Prova", w->TabBalM2},
        {{{"PesoP1", "1e30"}, {"RaioP1", "1e30"}},
         "O resultado do cálculo passa do alcance dos números: confira os valores informados", w->TabISO},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        const QString cal = arq("bom.CalBal");
        // Back to the good job, solved, so that a previous solution exists which the refused job
        // could overwrite or pass off as its own.
        ASSERT_TRUE(w->AbreCalBal(cal));
        ASSERT_TRUE(w->CalculaBalanceamento());  // a job calculated before
        IniFile f(cal);
        for (const auto& [k, v] : c.chaves)
            f.WriteString(QStringLiteral("massa"), QString::fromLatin1(k), QString::fromLatin1(v));
        const QString ruim = arq("ruim.CalBal");
        // saveAs under another name leaves bom.CalBal good for the next round.
        ASSERT_TRUE(f.saveAs(ruim));
        ASSERT_TRUE(w->AbreCalBal(ruim));
        const QString antes = w->Vetometro(1)->PanelResultado->text();
        msg.clear();
        EXPECT_FALSE(w->CalculaBalanceamento());
        EXPECT_EQ(msg.last(), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(w->PageCalibra->currentWidget(), c.pagina);
        EXPECT_EQ(w->Vetometro(1)->PanelResultado->text(), antes);
        // "Valor final" writes no result file for the refused job.
        resposta = arq("ruim") + QString::number(++n) + QStringLiteral(".BalDados");
        // The count in the name gives a round its own file, so one left by an earlier round cannot
        // blur the check.
        w->tlbtnValorFinalClick();
        EXPECT_FALSE(QFileInfo::exists(resposta));
    }
}

// The order of the collector's balancing jobs: open, compute, keep the first solution, trim, save.
TEST_F(JanelaBalance, CollectorJobOrder)
{
    trabalhoDoisPlanos();
    resposta = arq("col.CalBal");
    w->tlbtnSalvarClick();
    {
        // The Ref keys are the residual readings for the trim; the window loads them into the
        // displays' edits. 1,5 has a comma and 0.8 a point, and both must be understood.
        IniFile f(arq("col.CalBal"));
        for (const auto& [k, v] : {std::pair{"Plano1Ref Amp", "1,5"}, {"Plano1Ref Fase", "60"}, {"Plano2Ref Amp", "0.8"},
                                   {"Plano2Ref Fase", "300"}})
            f.WriteString(QStringLiteral("Vetores"), QString::fromLatin1(k), QString::fromLatin1(v));
        ASSERT_TRUE(f.save());
    }
    auto h = std::make_unique<HostFake>();
    h->base = dir.path();
    TfrmBalance b(std::move(h));
    ASSERT_TRUE(b.AbreCalBal(arq("col.CalBal")));
    EXPECT_EQ(b.Vetometro(2)->EditAmplitude->text(), QStringLiteral("0,8"));
    ASSERT_TRUE(b.CalculaBalanceamento());
    // Has to stand between the calculation and the trim: the trim replaces the final values, and
    // 29,11 would no longer be there to keep as Inicial1.
    ASSERT_TRUE(b.DefineInicial());
    ASSERT_TRUE(b.RefinaManual());
    ASSERT_TRUE(b.SalvaBalDados(arq("col.BalDados")));
    const IniFile r(arq("col.BalDados"));
    EXPECT_EQ(r.ReadString(QStringLiteral("Gramas"), QStringLiteral("Inicial1")), QStringLiteral("29,11"));
    // The same trim as in solucao_test.cpp: residuals of 1,5 at 60 and 0,8 at 300 ask for 5,5521 g
    // at 105,587 degrees in plane 1.
    EXPECT_EQ(r.ReadString(QStringLiteral("Gramas"), QStringLiteral("Final1")), QStringLiteral("5,55"));
    EXPECT_EQ(r.ReadString(QStringLiteral("Fase"), QStringLiteral("Final1")), QStringLiteral("105,59"));
    // The previous correction stays visible as a ghost.
    EXPECT_NEAR(b.Vetometro(1)->GhostAmplitude(), 29.11f, 0.01f);
}

TEST_F(JanelaBalance, SettingsInAndOut)
{
    TIniBalanceamento i;
    i.Circulos = 7;
    // A system colour, which must come out again as the same constant and not as the RGB it stands
    // for on this machine.
    i.CorFundo = clBtnFace;
    // Blue, green, red from the high byte down, so 0x123456 is QColor(0x56, 0x34, 0x12).
    i.CorLinha = 0x123456;
    i.ResidualStyle = 2;
    i.Gost = true;
    i.DoisPlanos = true;
    i.Sensi2 = QStringLiteral("98,5");
    i.DirDadosBal = QStringLiteral("/x/y");
    w->SetIniBalance(i);
    EXPECT_EQ(w->Vetometro(1)->CircleDivisions(), 7);
    EXPECT_EQ(w->Vetometro(2)->LineColor(), QColor(0x56, 0x34, 0x12));
    EXPECT_TRUE(w->Vetometro(2)->Ghost());
    EXPECT_EQ(w->Vetometro(1)->PanelResidual->VisualStyle(), 2);
    const TIniBalanceamento o = w->IniBalance();
    EXPECT_EQ(o.Circulos, 7);
    EXPECT_EQ(o.CorFundo, clBtnFace);
    EXPECT_EQ(o.CorLinha, 0x123456);
    EXPECT_EQ(o.ResidualStyle, 2);
    EXPECT_EQ(o.Sensi2, QStringLiteral("98,5"));
    EXPECT_TRUE(o.DoisPlanos);
    EXPECT_EQ(o.ISO, 4);
    EXPECT_EQ(o.DirDadosBal, QStringLiteral("/x/y"));
    w->SpinEditCirculos->setValue(3);
    EXPECT_EQ(w->Vetometro(2)->CircleDivisions(), 3);
    EXPECT_EQ(w->IniBalance().Circulos, 3);
}

TEST_F(JanelaBalance, LanguageSwitchKeepsTheJob)
{
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    trabalhoDoisPlanos();
    ASSERT_TRUE(w->CalculaBalanceamento());
    w->CheckBoxGost->setChecked(true);
    w->Vetometro(1)->ButtonMassDivider->click();
    w->RadioResultadoISOG->setChecked(true);
    // 12 is no result of this job, so a switch that calculated again instead of translating would
    // show.
    w->Vetometro(1)->setGhostAmplitude(12);
    const QString divisor = w->Vetometro(1)->PanelDivisor->text();
    const QString residual = w->Vetometro(1)->PanelResidual->text();
    // A report field named by the user keeps its name; the others keep their default titles.
    msg.answerInput(QStringLiteral("Ordem"));
    QMouseEvent duplo(QEvent::MouseButtonDblClick, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w->LabelCampos[1], &duplo);
    resposta = arq("pt.CalBal");
    w->tlbtnSalvarClick();

    setLanguage(QStringLiteral("en"));
    // The language is shared by the whole process, while the texts already in the window are
    // renewed by Traduz.
    w->Traduz();
    EXPECT_EQ(w->Vetometro(1)->PanelInfo1->text(), QStringLiteral("Plane 1"));
    EXPECT_EQ(w->Vetometro(1)->ButtonArc->toolTip(), QStringLiteral("Arc / Degrees"));
    EXPECT_TRUE(w->Vetometro(1)->PanelResultado->text().startsWith(QStringLiteral("Add\n")));
    EXPECT_EQ(w->NumIOVetor(2, Corrida::M2, false)->text(), QStringLiteral("150"));
    EXPECT_EQ(w->ComboBoxISO->currentText(), QStringLiteral("2,5"));
    EXPECT_TRUE(w->RadioResultadoISOG->isChecked());
    EXPECT_EQ(w->Vetometro(1)->PanelDivisor->text(), divisor);
    EXPECT_FLOAT_EQ(w->Vetometro(1)->GhostAmplitude(), 12.0f);
    EXPECT_EQ(w->LabelCampos[0]->text(), QStringLiteral("Field 1"));
    EXPECT_EQ(w->LabelCampos[1]->text(), QStringLiteral("Ordem"));
    EXPECT_EQ(w->LabelCampos[4]->text(), QStringLiteral("Field 5"));
    resposta = arq("en.CalBal");
    w->tlbtnSalvarClick();

    // Every text of the window has its English and Spanish entry.
    QList<QObject*> objetos{w.get()};
    // findChildren leaves out the window itself, so the list starts with it.
    for (QObject* o : w->findChildren<QObject*>())
        objetos << o;
    const QStringList fontes = fontesDeTexto(objetos);
    // Guards the search below, which an empty list of texts would pass.
    EXPECT_GT(fontes.size(), 60);
    for (const char* lingua : {"en", "es"})
        EXPECT_EQ(semTraducao(fontes, QString::fromLatin1(lingua)).join(QLatin1Char('|')).toStdString(), "") << lingua;

    setLanguage(QStringLiteral("pt"));
    w->Traduz();
    EXPECT_EQ(w->Vetometro(1)->PanelResidual->text(), residual);
    EXPECT_EQ(w->PageCalibra->tabText(5), QStringLiteral("Vectometros"));
    EXPECT_EQ(w->LabelCampos[0]->text(), QStringLiteral("Campo 1"));
    EXPECT_EQ(w->LabelCampos[1]->text(), QStringLiteral("Ordem"));
    // The job saved in English is the same but for the default titles, saved as shown.
    EXPECT_EQ(IniFile(arq("en.CalBal")).ReadString(QStringLiteral("Campo3"), QStringLiteral("Titulo")), QStringLiteral("Field 3"));
    // The whole files are compared, after the English default titles are turned back to the
    // Portuguese ones; a number written differently under the other language would show here.
    EXPECT_EQ(IniFile(arq("en.CalBal")).toBytes().replace("Titulo=Field ", "Titulo=Campo "), IniFile(arq("pt.CalBal")).toBytes());
    // A job whose titles differ from the defaults keeps them through a switch.
    ASSERT_TRUE(w->AbreCalBal(arq("en.CalBal")));
    // The job was opened in Portuguese, where "Field 3" is no default title, so it counts as a
    // name given by the user.
    setLanguage(QStringLiteral("es"));
    w->Traduz();
    EXPECT_EQ(w->LabelCampos[2]->text(), QStringLiteral("Field 3"));
    setLanguage(QStringLiteral("pt"));
}

// The tool bar never overflows, in any language: at the window's narrowest, with the read
// button, the range pane and the widest averages' count shown, every control of the bar is on
// it, the averages' label whole.
TEST_F(JanelaBalance, BarraInteiraEmCadaLingua)
{
    w->show();
    for (const char* lingua : {"pt", "en", "es"}) {
        SCOPED_TRACE(lingua);
        setLanguage(QString::fromLatin1(lingua));
        w->Traduz();
        for (bool faixa : {false, true}) {
            // As a read shows them.
            w->StatusPaneOver->setText(QStringLiteral("UNDER"));
            // A widget in a QToolBar is shown and hidden through its action; setVisible on the
            // widget itself does not do it.
            for (QAction* a : w->ToolBar->actions())
                if (w->ToolBar->widgetForAction(a) == w->StatusPaneOver)
                    a->setVisible(faixa);
            w->LabelMedia->setText(tr_("Media") + QStringLiteral(" 50/50"));
            // Repeated in each round, after the texts have changed, as the minimum width may
            // change with them.
            w->resize(w->minimumWidth(), 710);
            QApplication::processEvents();
            // The name Qt gives its own extension button, which shows when the bar has no room.
            // The ASSERT keeps a renamed button from passing as a bar that fits.
            const auto* extensao = w->ToolBar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
            ASSERT_NE(extensao, nullptr);
            EXPECT_FALSE(extensao->isVisible()) << "the tool bar overflows";
            EXPECT_TRUE(w->LabelMedia->isVisible());
            EXPECT_LE(w->LabelMedia->geometry().right(), w->ToolBar->contentsRect().right());
            // A label can lie inside the bar and still cut its text, so its width is held against
            // the width of the text.
            EXPECT_GE(w->LabelMedia->width(), w->LabelMedia->fontMetrics().horizontalAdvance(w->LabelMedia->text()));
        }
    }
    setLanguage(QStringLiteral("pt"));
}

// A picture of the vector page of the two-plane job, divider and ghost on, for a person to look at
// (KORU_SCREENSHOT names the PNG file).
TEST_F(JanelaBalance, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    TIniBalanceamento i;
    i.DoisPlanos = true;
    i.Gost = true;
    // Comes before the job is typed, so both planes and the ghost are on when the values arrive.
    w->SetIniBalance(i);
    trabalhoDoisPlanos();
    ASSERT_TRUE(w->CalculaBalanceamento());
    w->Vetometro(1)->ButtonMassDivider->click();
    w->Vetometro(1)->EditAmplitude->setText(QStringLiteral("1,5"));
    w->Vetometro(1)->EditFase->setText(QStringLiteral("60"));
    w->Vetometro(2)->EditAmplitude->setText(QStringLiteral("0,8"));
    w->Vetometro(2)->EditFase->setText(QStringLiteral("300"));
    // The trim moves the correction and leaves the previous one behind as the ghost the picture is
    // to show.
    ASSERT_TRUE(w->RefinaManual());
    w->PageCalibra->setCurrentWidget(w->TabVectometros);
    w->show();
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(destino));
    // The other pages go to files named after the first, as "a.png" and "a-massa1.png". The copy
    // of destino is needed because replace changes the string it is called on. Events are run
    // after a change of page so that it is laid out before the grab.
    w->PageCalibra->setCurrentWidget(w->TabBalM1);
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QString(destino).replace(QStringLiteral(".png"), QStringLiteral("-massa1.png"))));
    w->PageCalibra->setCurrentWidget(w->TabISO);
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QString(destino).replace(QStringLiteral(".png"), QStringLiteral("-iso.png"))));
    w->PageCalibra->setCurrentWidget(w->TabOpcoes);
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(QString(destino).replace(QStringLiteral(".png"), QStringLiteral("-opcoes.png"))));
}
