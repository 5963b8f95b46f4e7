/*
 * Runs the agenda window through its own widgets, with real files in a temporary folder and a
 * clock that the test moves by hand. The fixture writes four small configurations, then fills an
 * agenda with one row of each period, saves it and opens it again, so the grid shows what came
 * back from the file. From there the tests edit cells, click buttons and compare three things: the
 * grid's text, the agenda held in memory and the scripted message boxes. A changed agenda has to
 * be saved before it can start, so the order of edit, save and start matters throughout. The
 * interface language is shared beyond a single window, and tests that switch it put Portuguese
 * back.
 */
#include "routes/ui/FrmAgendador.h"

#include "platform/Translate.h"
#include "support/Catalogo.h"
#include "support/FusoHorario.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace koru;

namespace {

// Members are destroyed in reverse order, so the window goes first, while the clock value its hook
// reads and the folder holding its files still exist. Keep the window declared last.
struct Fixture {
    QTemporaryDir dir;
    // This is a Friday. The countdowns expected for the weekly and monthly rows are worked out
    // from this date, so changing it changes those texts.
    QDateTime agora = QDateTime(QDate(2024, 3, 8), QTime(10, 0, 0));
    TfrmAgendador janela;

    Fixture()
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        setLanguage("pt");
        janela.setBase(dir.path());
        janela.setPastaConfiguracoes(dir.filePath("config"));
        // The window asks this hook for the time, so a countdown moves by exactly what a test adds
        // to the value, however slowly the test runs.
        janela.relogio = [this] { return agora; };
        QDir().mkpath(dir.filePath("P"));
        // The rows of the agenda name these documents. They must exist before the estimate is
        // taken, and a row whose document is missing cannot be ticked active.
        for (const char* n : {"P/A.CFG9", "P/B.CFG9", "P/C.CFG9", "P/D.CFG9"}) {
            QFile f(dir.filePath(n));
            f.open(QIODevice::WriteOnly);
            f.write(R"({"Canais": [{"Abas": [{"FreqMax": 2, "NroPontos": 1, "Medias": 4}]}]})");
        }
    }
    // An agenda of the four kinds, saved and opened.
    void quatroTipos()
    {
        // This is a reference to the window's own agenda, so the rows are put straight into it and
        // reach the grid when the saved file is opened below.
        Agenda& a = janela.agenda();
        a.linhas.clear();
        const char* tipos[][4] = {{"P\\A.CFG9", "Intervalo", "", "00:00:10"},
                                  {"P\\B.CFG9", "Todo Dia", "", "08:00:00"},
                                  {"P\\C.CFG9", "Toda Semana", "Quarta", "07:30:00"},
                                  {"P\\D.CFG9", "Todo Mês", "5", "06:00:00"}};
        for (auto& t : tipos) {
            LinhaAgenda l;
            l.ativo = true;
            l.arquivo = t[0];
            l.periodo = t[1];
            l.data = t[2];
            l.hora = t[3];
            l.estimado = a.estimativa(l.arquivo);
            a.linhas << l;
        }
        a.email.usuario = "a@b.test";
        a.email.destino = "c@d.test";
        // A failed ASSERT leaves only this helper, not the test that called it. The test then goes
        // on and fails at its own checks.
        ASSERT_TRUE(janela.Salva(dir.filePath("a.korusch")));
        // Opening takes no path: the file is the one named here, so the name has to be set first.
        janela.NomedaTabela = dir.filePath("a.korusch");
        ASSERT_TRUE(janela.Abre_Agenda());
    }
    QTableWidget* grade() { return janela.findChild<QTableWidget*>("GridAgenda"); }
};

} // namespace

TEST(FrmAgendador, TextsHaveTranslations)
{
    Fixture f;
    // findChildren returns descendants without the window itself, so the window is put in by hand
    // to have its own texts checked too.
    QList<QObject*> objetos{&f.janela};
    for (QObject* o : f.janela.findChildren<QObject*>())
        objetos << o;
    const QStringList fontes = teste::fontesDeTexto(objetos);
    // A floor on the number of texts keeps the test from passing on an empty list, which would
    // have no missing translations either.
    EXPECT_GT(fontes.size(), 15);
    for (const char* l : {"en", "es"})
        EXPECT_EQ(teste::semTraducao(fontes, l), QStringList()) << l;
}

TEST(FrmAgendador, CountsDownTheFourKindsWhileRunning)
{
    // "Restante" counts real time: in a zone whose clocks go forward before 5 April the monthly
    // row has an hour less to go.
    koru::teste::FusoHorario fuso("UTC");
    Fixture f;
    f.quatroTipos();
    // An agenda just opened counts as saved, which is why the start below goes ahead without a
    // save dialog.
    EXPECT_TRUE(f.janela.SalvouMudancas());
    f.janela.setRodando(true);
    ASSERT_TRUE(f.janela.Rodando());
    // The clock now reads Friday 10:00:01. The 10 second interval has 9 left. Today's 08:00 has
    // passed, so the daily row runs tomorrow, in 21:59:59. Wednesday the 13th at 07:30 is 4 days
    // and 21:29:59 away, and 5 April at 06:00 is 27 days and 19:59:59 away.
    f.agora = f.agora.addSecs(1);
    f.janela.tick();
    QTableWidget* g = f.grade();
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->item(0, 8)->text(), "00:00:09");
    EXPECT_EQ(g->item(1, 8)->text(), "21:59:59");
    EXPECT_EQ(g->item(2, 8)->text(), "4 dias e 21:29:59");
    EXPECT_EQ(g->item(3, 8)->text(), "27 dias e 19:59:59");
    EXPECT_EQ(g->item(0, 9)->text(), "00:00:23");
    // Shown in the interface language, stored in Portuguese.
    setLanguage("en");
    f.janela.Traduz();
    EXPECT_EQ(g->item(2, 6)->text(), "Wednesday");
    EXPECT_EQ(f.janela.agenda().linhas[2].data, "Quarta");
    // A later fixture builds its window before its constructor body sets the language, so leaving
    // English here would be seen by that window's construction.
    setLanguage("pt");
    f.janela.Traduz();

    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (!destino.isEmpty()) {
        f.janela.show();
        QTest::qWait(200);
        f.janela.grab().save(destino + "_agenda.png");
        f.janela.findChild<QTabWidget*>()->setCurrentIndex(2);
        QTest::qWait(100);
        f.janela.grab().save(destino + "_notificacoes.png");
    }
    f.janela.setRodando(false);
}

TEST(FrmAgendador, UnsavedChangesAreSavedBeforeStarting)
{
    Fixture f;
    ScriptedMessages msgs;
    f.quatroTipos();
    f.janela.dialogoSalvarAgenda = [](const QString&) { return QString(); };  // cancelled
    // Writing to the cells is enough to mark the agenda as changed. The first value is larger than
    // the second, and the start answers with a warning that counts rows from 1, not from 0 as the
    // grid does.
    f.grade()->item(0, 3)->setText("3000");
    f.grade()->item(0, 4)->setText("1200");
    EXPECT_FALSE(f.janela.SalvouMudancas());
    f.janela.setRodando(true);
    EXPECT_FALSE(f.janela.Rodando());
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning), QStringList{"Verifique os valores na linha 1"});
}

// "Inicia" on a changed agenda with a row whose speed channel is not set says so and ends
// there: no save dialog, not started. With the channels set it goes on to the save, and the
// saved agenda starts at the next click. "Salvar" itself warns and saves all the same.
TEST(FrmAgendador, StartRefusedForTheSpeedChannelEndsThere)
{
    Fixture f;
    ScriptedMessages msgs;
    f.quatroTipos();
    int dialogos = 0;
    // The hook counts its calls, so the test can tell a start that stopped at the warning from one
    // that got as far as asking for a file name.
    f.janela.dialogoSalvarAgenda = [&](const QString&) {
        ++dialogos;
        return f.dir.filePath("b.korusch");
    };
    auto* play = f.janela.findChild<QToolButton*>("BtnPlay");
    ASSERT_TRUE(play);
    f.grade()->item(0, 3)->setText("1000");
    ASSERT_FALSE(f.janela.SalvouMudancas());
    play->click();
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning), QStringList{"Defina o Canal de RPM"});
    EXPECT_EQ(dialogos, 0);
    EXPECT_FALSE(f.janela.Rodando());
    // Clicking a checkable button has already toggled it when the window decides, so a refused
    // start must also put the button back up.
    EXPECT_FALSE(play->isChecked());
    EXPECT_FALSE(f.janela.SalvouMudancas());
    EXPECT_FALSE(QFile::exists(f.dir.filePath("b.korusch")));

    msgs.clear();
    // The channel goes into column 10 of all four rows, not just the row whose speed was changed,
    // so nothing is left to warn about.
    for (int i = 0; i < f.grade()->rowCount(); ++i)
        f.grade()->item(i, 10)->setText("1");
    play->click();
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join('|').toStdString();
    // The first click only saves, the second starts and the third stops. The same button therefore
    // gives three results, depending on the state it finds.
    EXPECT_EQ(dialogos, 1);
    EXPECT_TRUE(f.janela.SalvouMudancas());
    EXPECT_FALSE(f.janela.Rodando());
    play->click();
    EXPECT_TRUE(f.janela.Rodando());
    play->click();
    EXPECT_FALSE(f.janela.Rodando());

    // "Salvar" with a channel missing (a new row): the warning, then the save.
    const auto acao = [&](const char* texto) {
        // The toolbar's actions are found by their label, so this works only while the interface
        // is in Portuguese.
        for (QAction* a : f.janela.findChild<QToolBar*>()->actions())
            if (a->text() == texto)
                return a;
        // The cast is needed because both returns of a lambda must have the same type, and a bare
        // nullptr would not match the pointer returned above.
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_TRUE(acao("Adicionar") && acao("Salvar"));
    acao("Adicionar")->trigger();
    ASSERT_TRUE(acao("Salvar")->isEnabled());
    acao("Salvar")->trigger();
    // The messages were cleared before the second click, so this single warning comes from the
    // save and not from the refused start.
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning), QStringList{"Defina o Canal de RPM"});
    EXPECT_EQ(dialogos, 2);
    EXPECT_TRUE(f.janela.SalvouMudancas());
}

TEST(FrmAgendador, EmailSwitchRefusesIncompleteSettings)
{
    Fixture f;
    ScriptedMessages msgs;
    // The first line edit in child order is taken as the user name. An empty list gives null here,
    // which the next check catches.
    auto* usuario = f.janela.findChildren<QLineEdit*>().value(0);
    ASSERT_TRUE(usuario);
    usuario->setText("a@b.test");
    QCheckBox* enviar = nullptr;
    for (QCheckBox* c : f.janela.findChildren<QCheckBox*>())
        if (c->text() == "Enviar email a cada notificação")
            enviar = c;
    ASSERT_TRUE(enviar);
    enviar->click();
    EXPECT_FALSE(enviar->isChecked());
    // The user name is filled in and the password is not, so the message names the password as the
    // missing setting.
    EXPECT_EQ(msgs.last(), "Informe a Senha de email");
}

TEST(FrmAgendador, CheckBoxNeedsTheDocumentAndPeriodEditorSetsDefaults)
{
    Fixture f;
    f.quatroTipos();
    QTableWidget* g = f.grade();
    f.janela.agenda().linhas[0].arquivo = "P\\Falta.CFG9";
    // The row was opened as active, so it is unticked first. Ticking an item that is already
    // ticked would change nothing and the window would not be asked.
    g->item(0, 0)->setCheckState(Qt::Unchecked);
    g->item(0, 0)->setCheckState(Qt::Checked);
    QCoreApplication::processEvents();
    EXPECT_FALSE(f.janela.agenda().linhas[0].ativo);
    EXPECT_EQ(g->item(0, 0)->checkState(), Qt::Unchecked) << "springs back";

    auto* periodo = qobject_cast<QComboBox*>(g->cellWidget(1, 2));
    ASSERT_TRUE(periodo);
    // Index 2 is the weekly period. The daily row had no day at all, so the change has to supply
    // one, and it becomes Monday.
    periodo->setCurrentIndex(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.janela.agenda().linhas[1].periodo, "Toda Semana");
    EXPECT_EQ(g->item(1, 6)->text(), "Segunda");
    EXPECT_FALSE(f.janela.SalvouMudancas());
}

// Each cell's editor follows its row's period: the weekday list (in the interface's language,
// kept in Portuguese) on weekly rows, the day of the month on monthly rows, nothing on the
// others; time editors for the clock rows' "Hora" and for "Adiar", text for an interval that
// may run past a day. "Ajuda" shows the help panel.
TEST(FrmAgendador, EditorsFollowTheRowAndHelpPanel)
{
    Fixture f;
    f.quatroTipos();
    setLanguage("en");
    f.janela.Traduz();
    QTableWidget* g = f.grade();
    QAbstractItemDelegate* d = g->itemDelegate();
    QStyleOptionViewItem opcao;
    // Editors are made by calling the delegate directly, without opening a cell. The caller owns
    // the result. The unique_ptr locals come after the fixture, so they are deleted before the
    // grid that is their parent.
    auto editor = [&](int linha, int coluna) { return d->createEditor(g->viewport(), opcao, g->model()->index(linha, coluna)); };

    std::unique_ptr<QWidget> dia(editor(2, 6));
    auto* semana = qobject_cast<QComboBox*>(dia.get());
    ASSERT_TRUE(semana);
    ASSERT_EQ(semana->count(), 7);
    EXPECT_EQ(semana->itemText(0), "Monday");
    d->setEditorData(semana, g->model()->index(2, 6));
    EXPECT_EQ(semana->currentText(), "Wednesday");
    // The list starts on Monday at 0, so 4 is Friday. The agenda must receive the Portuguese name
    // although the list and the cell are in English.
    semana->setCurrentIndex(4);
    d->setModelData(semana, g->model(), g->model()->index(2, 6));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.janela.agenda().linhas[2].data, "Sexta");
    EXPECT_EQ(g->item(2, 6)->text(), "Friday");

    std::unique_ptr<QWidget> mes(editor(3, 6));
    auto* numero = qobject_cast<QSpinBox*>(mes.get());
    ASSERT_TRUE(numero);
    // The days the agenda reads: a day-31 row runs on the last day of shorter months.
    EXPECT_EQ(numero->minimum(), 1);
    EXPECT_EQ(numero->maximum(), 31);
    numero->setValue(31);
    d->setModelData(numero, g->model(), g->model()->index(3, 6));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.janela.agenda().linhas[3].data, "31");
    EXPECT_EQ(g->item(3, 6)->text(), "31");
    EXPECT_EQ(std::unique_ptr<QWidget>(editor(0, 6)), nullptr);
    std::unique_ptr<QWidget> horaDia(editor(1, 7)), horaIntervalo(editor(0, 7)), adiar(editor(0, 5));
    EXPECT_TRUE(qobject_cast<QTimeEdit*>(horaDia.get()));
    EXPECT_TRUE(qobject_cast<QLineEdit*>(horaIntervalo.get()));
    EXPECT_TRUE(qobject_cast<QTimeEdit*>(adiar.get()));

    auto* ajuda = f.janela.findChild<QToolButton*>("BtnHelpAgenda");
    auto* painel = f.janela.findChild<QWidget*>("PanelHelp");
    ASSERT_TRUE(ajuda && painel);
    // The window is not shown in this test, so isVisible would be false in both states.
    // isVisibleTo tells whether the panel would appear with its window.
    EXPECT_FALSE(painel->isVisibleTo(&f.janela));
    ajuda->click();
    EXPECT_TRUE(painel->isVisibleTo(&f.janela));
    setLanguage("pt");
}
