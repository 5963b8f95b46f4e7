// Inspection users: the first administrator PIN, the login digit by digit, editing rights,
// the users file (private, PINs only as derived keys) and its refusal to be written over when
// it cannot be read.
#include "shell/Usuarios.h"

#include "platform/Translate.h"
#include "support/ArquivosTeste.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace koru;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

QByteArray le(const QString& path) { return teste::leArquivo(path); }

class UsuariosTest : public ::testing::Test {
protected:
    // Runs in an empty folder, where carrega still succeeds and leaves one administrator row
    // without a PIN. A fatal failure here keeps the test body from running.
    void SetUp() override { ASSERT_TRUE(u.carrega(tmp.path())); }
    QString arquivo() const { return tmp.filePath(S("KORU.USUARIOS")); }
    // An administrator with PIN 5555 and an inspector "Rui" with PIN 4321, saved.
    void doisUsuarios()
    {
        // Must come first: defining the PIN also logs the administrator in, and the edits that
        // follow are refused below that level.
        ASSERT_TRUE(u.defineSenhaAdministrador(S("5555"), S("5555")));
        ASSERT_TRUE(u.defineNome(0, S("Ana")));
        ASSERT_TRUE(u.adiciona());
        ASSERT_TRUE(u.defineNome(1, S("Rui")));
        ASSERT_TRUE(u.defineSenha(1, S("4321")));
        // The tests that load the folder into a second object, or read the file's bytes, depend on
        // this save.
        ASSERT_TRUE(u.salva());
    }

    // Declared before u, so it is destroyed after it and the folder outlives the object that uses
    // it.
    QTemporaryDir tmp;
    UsuariosInspecao u;
    ScriptedMessages msgs;
};

} // namespace

TEST_F(UsuariosTest, FirstUseAsksForTheAdministratorPinTwice)
{
    ASSERT_EQ(u.usuarios().size(), 1);
    EXPECT_EQ(u.usuarios()[0].nivel, NivelAdministrador);
    EXPECT_TRUE(u.precisaSenhaAdministrador());
    // No built-in code logs anyone in.
    for (const char* codigo : {"", "0000", "1234", "5555"})
        EXPECT_EQ(u.login(0, S(codigo)), NivelNenhum) << codigo;

    EXPECT_FALSE(u.defineSenhaAdministrador(S("5555"), S("5556")));
    // The two entries agree here, so it is the fifth digit alone that gets them refused.
    EXPECT_FALSE(u.defineSenhaAdministrador(S("10000"), S("10000")));
    EXPECT_EQ(msgs.last(), S("Escolha senha de 4 numeros"));
    // A refused PIN must leave no file behind, or the next start would find one.
    EXPECT_FALSE(QFile::exists(arquivo()));

    // Attached after the refusals, so the single signal counted below belongs to the accepted PIN.
    QSignalSpy nivel(&u, &UsuariosInspecao::nivelMudou);
    ASSERT_TRUE(u.defineSenhaAdministrador(S("5555"), S("5555")));
    EXPECT_EQ(u.nivel(), NivelAdministrador);
    ASSERT_EQ(nivel.count(), 1);
    EXPECT_EQ(nivel[0][0].toInt(), NivelAdministrador);
    EXPECT_FALSE(u.precisaSenhaAdministrador());
    // Saved at once, with the default mode of the base folder's documents, without the PIN.
    ASSERT_TRUE(QFile::exists(arquivo()));
    // umask can only be read by setting it, so the second call puts the old value back at once.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(arquivo()).constData(), &st), 0);
    // With a mask of 022, for example, the expected mode is 0666 & ~022 = 0644.
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mascara);
    EXPECT_FALSE(le(arquivo()).contains("5555"));
    EXPECT_FALSE(u.defineSenhaAdministrador(S("1111"), S("1111")));  // only while there is none

    // A second object knows only what reached the disk, so this login proves that the stored key
    // is enough to check the PIN.
    UsuariosInspecao outro;
    ASSERT_TRUE(outro.carrega(tmp.path()));
    EXPECT_FALSE(outro.precisaSenhaAdministrador());
    EXPECT_EQ(outro.login(0, S("5555")), NivelAdministrador);
    // An empty entry gives no level even right after a successful login on the same object.
    EXPECT_EQ(outro.login(0, S("")), NivelNenhum);
}

TEST_F(UsuariosTest, LoginDigitByDigit)
{
    doisUsuarios();
    UsuariosInspecao v;
    ASSERT_TRUE(v.carrega(tmp.path()));
    EXPECT_EQ(v.nomes(), (QStringList{S("Ana"), S("Rui")}));
    // The steps run in order on one object, because each call must judge the whole entry afresh:
    // 432 gives nothing, 4321 logs in, 43211 drops the level again and going back to 4321 restores
    // it.
    struct Passo { const char* entrada; int nivel; } passos[] = {
        {"4", NivelNenhum}, {"43", NivelNenhum}, {"432", NivelNenhum}, {"4321", NivelInspetor},
        {"43211", NivelNenhum}, {"4321", NivelInspetor}, {"", NivelNenhum},
    };
    for (const Passo& p : passos)
        EXPECT_EQ(v.login(1, S(p.entrada)), p.nivel) << p.entrada;
    EXPECT_EQ(v.login(0, S("4321")), NivelNenhum);  // another user's PIN
    // Only rows 0 and 1 exist; an index past the end is an ordinary failed login.
    EXPECT_EQ(v.login(5, S("4321")), NivelNenhum);
    // The two failed logins came just before, so Rui logs in again to give logout someone to log
    // out.
    EXPECT_EQ(v.login(1, S("4321")), NivelInspetor);
    EXPECT_EQ(v.usuarioLogado(), S("Rui"));
    v.logout();
    EXPECT_TRUE(v.usuarioLogado().isEmpty());

    // PINs are texts: "0123" is not "123".
    ASSERT_EQ(u.login(0, S("5555")), NivelAdministrador);
    // The new PIN counts in the same object without a call to salva. As numbers 0123 and 123 would
    // be equal, and the shorter text would log in too.
    ASSERT_TRUE(u.defineSenha(1, S("0123")));
    EXPECT_EQ(u.login(1, S("123")), NivelNenhum);
    EXPECT_EQ(u.login(1, S("0123")), NivelInspetor);
}

TEST_F(UsuariosTest, EditingIsForAnAdministrator)
{
    doisUsuarios();
    // Replaces the administrator's session left by doisUsuarios, so every edit up to salva is
    // tried at inspector level.
    ASSERT_EQ(u.login(1, S("4321")), NivelInspetor);
    EXPECT_FALSE(u.adiciona());
    EXPECT_FALSE(u.defineNome(1, S("X")));
    EXPECT_FALSE(u.defineSenha(1, S("1")));
    EXPECT_FALSE(u.defineNivel(1, NivelAdministrador));
    EXPECT_FALSE(u.remove(1));
    EXPECT_FALSE(u.salva());

    ASSERT_EQ(u.login(0, S("5555")), NivelAdministrador);
    // Emptied so that the first check in the loop cannot be met by a message from an earlier step.
    msgs.clear();
    // One entry is too long, one has a letter, and the last two have a space or a sign that a
    // conversion to a number could let through.
    for (const char* pin : {"10000", "12a", " 12", "-1"}) {
        EXPECT_FALSE(u.defineSenha(1, S(pin))) << pin;
        EXPECT_EQ(msgs.last(), S("Escolha senha de 4 numeros"));
    }
    EXPECT_EQ(u.login(1, S("4321")), NivelInspetor);  // the PIN stayed
    // The check above left the session at inspector level, so the administrator has to log in
    // again before the next edits.
    ASSERT_EQ(u.login(0, S("5555")), NivelAdministrador);
    EXPECT_FALSE(u.defineSenha(0, QString()));       // the administrator keeps a PIN
    EXPECT_FALSE(u.defineNivel(0, NivelInspetor));   // the first row stays administrator
    EXPECT_TRUE(u.defineNivel(1, NivelAdministrador));
    // Shows the new level in force, and leaves Rui's session with the administrator level that the
    // demotion and the removals below need.
    EXPECT_EQ(u.login(1, S("4321")), NivelAdministrador);

    // The last row cannot go; the row that follows a removed first row becomes administrator.
    ASSERT_TRUE(u.defineNivel(1, NivelInspetor));
    EXPECT_TRUE(u.remove(0));
    ASSERT_EQ(u.usuarios().size(), 1);
    EXPECT_EQ(u.usuarios()[0].nome, S("Rui"));
    EXPECT_EQ(u.usuarios()[0].nivel, NivelAdministrador);
    EXPECT_FALSE(u.remove(0));
}

// Levels are codes: a file saved under English logs in under Portuguese, and shows the level
// in the interface language.
TEST_F(UsuariosTest, LevelsAreCodesShownInTheInterfaceLanguage)
{
    // The destructor puts Portuguese back even when an ASSERT leaves the test early; the language
    // would otherwise stay changed for later tests in the process.
    struct Idioma {
        ~Idioma() { setLanguage(QStringLiteral("pt")); }
    } volta;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    setLanguage(S("en"));
    doisUsuarios();
    EXPECT_EQ(nomeNivel(NivelInspetor), S("Inspector"));
    setLanguage(S("pt"));
    EXPECT_EQ(nomeNivel(NivelInspetor), S("Inspetor"));
    // Written while the interface was in English, yet the level is a number and not the word shown
    // on screen.
    EXPECT_TRUE(le(arquivo()).contains("\"Nivel\": 1"));
    UsuariosInspecao v;
    ASSERT_TRUE(v.carrega(tmp.path()));
    EXPECT_EQ(v.login(1, S("4321")), NivelInspetor);
}

TEST_F(UsuariosTest, UnreadableFileIsReportedAndKept)
{
    doisUsuarios();
    const QByteArray bom = le(arquivo());
    // The cases below replace this exact text, and a replace that finds nothing would leave a
    // valid file. The character after the number rules out a longer one, such as 1000000.
    ASSERT_TRUE(bom.contains("\"Iteracoes\": 100000,") || bom.contains("\"Iteracoes\": 100000\r")
                || bom.contains("\"Iteracoes\": 100000\n"));
    // Apart from the first two, each case alters a copy of the good file in one respect, so the
    // refusal can be traced to it. The saved count of 100000 loads, while 9999 and 1000001 are
    // both refused.
    struct Caso { const char* nome; QByteArray conteudo; } casos[] = {
        {"not JSON", "{\"Usuarios\": ["},
        {"no users", "{\"Usuarios\": []}"},
        {"damaged key", QByteArray(bom).replace("\"Chave\": \"", "\"Chave\": \"zz")},
        {"level missing", QByteArray(bom).replace("\"Nivel\"", "\"Nvel\"")},
        // A login would derive the key for minutes.
        {"10^8 iterations", QByteArray(bom).replace("\"Iteracoes\": 100000", "\"Iteracoes\": 100000000")},
        {"1000001 iterations", QByteArray(bom).replace("\"Iteracoes\": 100000", "\"Iteracoes\": 1000001")},
        {"9999 iterations", QByteArray(bom).replace("\"Iteracoes\": 100000", "\"Iteracoes\": 9999")},
    };
    for (const Caso& c : casos) {
        QFile f(arquivo());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        // A new object for each case, so no users or error state carry over from the one before.
        UsuariosInspecao v;
        QString erro;
        EXPECT_FALSE(v.carrega(tmp.path(), &erro)) << c.nome;
        EXPECT_FALSE(erro.isEmpty()) << c.nome;
        EXPECT_TRUE(v.ilegivel());
        EXPECT_TRUE(v.usuarios().isEmpty());
        // An unreadable file must not look like a first use: asking for a new PIN would lead to
        // saving over the users still in it.
        EXPECT_FALSE(v.precisaSenhaAdministrador()) << c.nome;
        EXPECT_FALSE(v.defineSenhaAdministrador(S("1111"), S("1111")));
        EXPECT_EQ(v.login(0, S("5555")), NivelNenhum);
        // Compared after the PIN definition and the login were tried, so neither of them may have
        // touched the bytes.
        EXPECT_EQ(le(arquivo()), c.conteudo) << c.nome;
    }
}
