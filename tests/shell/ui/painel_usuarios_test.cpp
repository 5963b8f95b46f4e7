// The login and users panel as a user works it: the first administrator PIN, the login digit
// by digit, what an inspector sees, removing a row and refused PINs.
#include "shell/ui/PainelUsuarios.h"

#include "platform/Translate.h"
#include "shell/Usuarios.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace koru;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Member order matters: the panel keeps working on the users object given to it, so that object is
// declared first and destroyed after it, and the scripted messages are already in place when the
// panel loads. Each instance has its own empty temporary folder, so loading finds no users and the
// panel starts by asking for the first administrator PIN.
struct Painel {
    QTemporaryDir tmp;
    UsuariosInspecao usuarios;
    ScriptedMessages msgs;
    PainelUsuarios painel{usuarios};
    Painel()
    {
        painel.carrega(tmp.path());
        painel.resize(520, 360);
        // Without this, isVisible() would be false for every child widget and the visibility
        // checks would mean nothing.
        painel.show();
    }
    bool admin() const
    {
        return painel.GridSenhas->isVisible() && painel.BtnSaveSenha->isEnabled() && painel.BtnAddSenha->isEnabled()
            && painel.BtnRemoveSenha->isEnabled();
    }
    // Real key events pass through the field's validator or input mask and emit textEdited, which
    // setText() would bypass. Clearing first keeps the new digits from joining what an earlier
    // attempt left.
    void digita(QLineEdit* e, const char* texto)
    {
        e->clear();
        QTest::keyClicks(e, S(texto));
    }
    // The administrator (PIN 5555) and the inspector Rui (PIN 4321), saved.
    void doisUsuarios()
    {
        digita(painel.EditSenhaAdmin, "5555");
        digita(painel.EditSenhaAdminConfirma, "5555");
        painel.BtnDefineSenhaAdmin->click();
        // Works only now that defining the PIN has logged the administrator in. The new row is row
        // 1, and the edit calls below take the column before the row: (2, 1) is the PIN of row 1.
        // The administrator is still logged in afterwards.
        painel.BtnAddSenha->click();
        painel.GridSenhasEditCellDone(1, 1, S("Rui"));
        painel.GridSenhasEditCellDone(2, 1, S("4321"));
        painel.BtnSaveSenha->click();
    }
};

} // namespace

TEST(PainelUsuarios, FirstAdministratorPinOpensTheGrid)
{
    Painel p;
    EXPECT_TRUE(p.painel.GrupoSenhaAdmin->isVisible());
    EXPECT_FALSE(p.admin());
    EXPECT_FALSE(p.painel.btnSenhaOk->isVisible());
    EXPECT_FALSE(p.painel.GridSenhas->isVisible());

    // Two PINs that differ in the last digit: nobody is logged in and the first field is emptied,
    // so both must be typed again.
    p.digita(p.painel.EditSenhaAdmin, "5555");
    p.digita(p.painel.EditSenhaAdminConfirma, "5556");
    p.painel.BtnDefineSenhaAdmin->click();
    EXPECT_FALSE(p.admin());
    EXPECT_TRUE(p.painel.EditSenhaAdmin->text().isEmpty());

    p.digita(p.painel.EditSenhaAdmin, "5555");
    p.digita(p.painel.EditSenhaAdminConfirma, "5555");
    // Return in the confirmation field does the same as the define button.
    QTest::keyClick(p.painel.EditSenhaAdminConfirma, Qt::Key_Return);
    EXPECT_EQ(p.usuarios.nivel(), NivelAdministrador);
    EXPECT_TRUE(p.admin());
    EXPECT_TRUE(p.painel.btnSenhaOk->isVisible());
    EXPECT_FALSE(p.painel.GrupoSenhaAdmin->isVisible());
    const QString arquivo = p.tmp.filePath(S("KORU.USUARIOS"));
    QFile f(arquivo);
    // The file is there although the save button was never clicked: defining the first PIN writes
    // it.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("5555"));
    EXPECT_EQ(p.painel.GridSenhas->item(0, 2)->text(), S("****"));
}

TEST(PainelUsuarios, InspectorTypesThePinDigitByDigit)
{
    Painel p;
    p.doisUsuarios();
    p.painel.ComboBoxUsuario->setCurrentIndex(1);  // logs the administrator out
    EXPECT_EQ(p.usuarios.nivel(), NivelNenhum);
    EXPECT_EQ(p.painel.ComboBoxUsuario->currentText(), S("Rui"));
    // The level follows the whole text after each key: "4", "43" and "432" give none, "4321" logs
    // in, and "43211" logs out again. The Backspace after the loop restores "4321" and with it the
    // login.
    const int esperado[] = {NivelNenhum, NivelNenhum, NivelNenhum, NivelInspetor, NivelNenhum};
    const QString digitos = S("43211");
    p.painel.MaskEditSenha->setFocus();
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(p.painel.MaskEditSenha, digitos[i].toLatin1());
        EXPECT_EQ(p.usuarios.nivel(), esperado[i]) << i;
        EXPECT_EQ(p.painel.btnSenhaOk->isVisible(), esperado[i] != NivelNenhum) << i;
    }
    QTest::keyClick(p.painel.MaskEditSenha, Qt::Key_Backspace);
    EXPECT_EQ(p.usuarios.nivel(), NivelInspetor);
    EXPECT_FALSE(p.admin());  // an inspector sees no grid and no tool buttons
    EXPECT_FALSE(p.painel.GridSenhas->isVisible());

    p.painel.ComboBoxUsuario->setCurrentIndex(0);  // another user: logged out, field emptied
    EXPECT_TRUE(p.painel.MaskEditSenha->text().isEmpty());
    EXPECT_EQ(p.usuarios.nivel(), NivelNenhum);
}

TEST(PainelUsuarios, GridEditsRemovalsAndRefusedPins)
{
    Painel p;
    p.doisUsuarios();
    ASSERT_TRUE(p.admin());
    EXPECT_EQ(p.painel.ComboBoxUsuario->count(), 2);
    EXPECT_EQ(p.painel.GridSenhas->item(1, 0)->text(), S("Inspetor"));
    EXPECT_FALSE(p.painel.GridSenhas->item(0, 0)->flags() & Qt::ItemIsEditable);

    // 10000 is the smallest number with five digits. Its refusal is the first message shown, which
    // the counts further down include.
    p.painel.GridSenhasEditCellDone(2, 1, S("10000"));
    EXPECT_EQ(p.msgs.last(), S("Escolha senha de 4 numeros"));
    EXPECT_EQ(p.painel.GridSenhas->item(1, 2)->text(), S("****"));
    p.painel.GridSenhasEditCellDone(1, 1, S("Rui Costa"));
    EXPECT_EQ(p.painel.ComboBoxUsuario->itemText(1), S("Rui Costa"));
    EXPECT_EQ(p.usuarios.nivel(), NivelAdministrador);  // editing a name keeps the login

    p.painel.GridSenhas->setCurrentCell(1, 1);
    // The answer is set before the click because the question is asked and answered inside it.
    p.msgs.answer(Resposta::Nao);
    p.painel.BtnRemoveSenha->click();
    ASSERT_EQ(p.msgs.shown().size(), 2);
    EXPECT_EQ(p.msgs.shown().last().caption, S("ATENÇÃO"));
    EXPECT_EQ(p.msgs.last(), S("Remover Linha\n\"Rui Costa\" ?"));
    EXPECT_EQ(p.painel.GridSenhas->rowCount(), 2);
    p.msgs.answer(Resposta::Sim);
    p.painel.BtnRemoveSenha->click();
    EXPECT_EQ(p.painel.GridSenhas->rowCount(), 1);
    p.painel.GridSenhas->setCurrentCell(0, 1);
    p.painel.BtnRemoveSenha->click();  // the last row stays, without a question
    EXPECT_EQ(p.painel.GridSenhas->rowCount(), 1);
    // One refused PIN and two removal questions make three; the attempt on the last row added
    // none.
    EXPECT_EQ(p.msgs.shown().size(), 3);
}

// A users file that exists but can't be parsed is not treated as a first use: the group for
// defining an administrator PIN stays hidden, and no user is offered.
TEST(PainelUsuarios, UnreadableUsersFileIsReported)
{
    QTemporaryDir tmp;
    QFile f(tmp.filePath(S("KORU.USUARIOS")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ quebrado");
    f.close();
    UsuariosInspecao usuarios;
    ScriptedMessages msgs;
    PainelUsuarios painel(usuarios);
    EXPECT_FALSE(painel.carrega(tmp.path()));
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 1);
    // This panel is never shown, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the group would appear along with it.
    EXPECT_FALSE(painel.GrupoSenhaAdmin->isVisibleTo(&painel));
    EXPECT_EQ(painel.ComboBoxUsuario->count(), 0);
}

// Pictures of the panel for a person to look at (KORU_SCREENSHOT names a folder).
TEST(PainelUsuarios, Screenshots)
{
    const QString pasta = qEnvironmentVariable("KORU_SCREENSHOT");
    if (pasta.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    // Restores the language from a destructor because a failed ASSERT_TRUE returns from the test
    // at once, and later tests expect Portuguese.
    struct Volta {
        ~Volta() { setLanguage(QStringLiteral("pt")); }
    } volta;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    for (const char* idioma : {"pt", "en"}) {
        setLanguage(S(idioma));
        // A new panel for each language, since the first picture needs a folder without users and
        // doisUsuarios() then fills it.
        Painel p;
        p.painel.traduz();
        ASSERT_TRUE(p.painel.grab().save(pasta + S("/usuarios-primeiro-") + S(idioma) + S(".png")));
        p.doisUsuarios();
        QApplication::processEvents();
        ASSERT_TRUE(p.painel.grab().save(pasta + S("/usuarios-admin-") + S(idioma) + S(".png")));
    }
}
