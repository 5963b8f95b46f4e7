/*
 * Follows a password between an Agenda in memory and its document on disk. guardaSenha prepares
 * the stored form with the key held by CofreSenha, salva writes the document, and abre followed by
 * leSenha brings the password back. The tests look at both ends: the text in the JSON and the
 * value and warning after reopening. Each Fixture has its own directory and therefore its own key,
 * which is how a value from a foreign key is produced.
 */
#include "routes/Agenda.h"
#include "routes/EmailSenha.h"

#include "platform/JsonDoc.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace koru;

namespace {

// Returns the stored text without decrypting it. A document that fails to load gives a marker, so
// it can't pass for one with an empty password.
QString senhaNoDocumento(const QString& arq)
{
    JsonDoc d;
    return d.load(arq) ? d.string("Email.Senha") : QStringLiteral("<ilegível>");
}

// An agenda saved with a password under `cofre`, and the same agenda opened again.
struct Fixture {
    // Must stay the first member: the two below take their paths from it, and members are
    // initialised in order of declaration.
    QTemporaryDir dir;
    QString arq = dir.filePath("a.korusch");
    CofreSenha cofre{dir.filePath("config")};

    bool salva(const QString& senha, bool salvaSenha = true, QString* aviso = nullptr)
    {
        Agenda a;
        a.email.senha = senha;
        a.email.salvaSenha = salvaSenha;
        // Has to come before salva, which writes whatever stored form the agenda holds at that
        // moment.
        a.guardaSenha(cofre, aviso);
        return a.salva(arq);
    }
    Agenda abre(QString* aviso)
    {
        Agenda a;
        EXPECT_TRUE(a.abre(arq));
        a.leSenha(cofre, aviso);
        return a;
    }
};

} // namespace

TEST(EmailSenha, StoredEncryptedAndReadBack)
{
    Fixture f;
    QString aviso;
    ASSERT_TRUE(f.salva("s3nha secreta", true, &aviso));
    EXPECT_TRUE(aviso.isEmpty());
    const QString guardada = senhaNoDocumento(f.arq);
    EXPECT_TRUE(guardada.startsWith("KORU-AES:"));
    QFile doc(f.arq);
    ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
    EXPECT_FALSE(doc.readAll().contains("s3nha"));
    // The mask covers the group and other bits of QFile's permissions (0x0070 and 0x0007).
    EXPECT_EQ(QFile::permissions(f.cofre.arquivoChave()) & 0x0077, 0) << "key file for its owner only";

    Agenda a = f.abre(&aviso);
    EXPECT_EQ(a.email.senha, "s3nha secreta");
    EXPECT_TRUE(aviso.isEmpty());
    // Saved again unchanged: the same stored text; a fresh nonce for each new password.
    ASSERT_TRUE(a.salva(f.arq));
    // No guardaSenha ran in between, so salva writes back the text it had read without encrypting
    // anew.
    EXPECT_EQ(senhaNoDocumento(f.arq), guardada);
    ASSERT_TRUE(f.salva("s3nha secreta"));
    EXPECT_NE(senhaNoDocumento(f.arq), guardada);

    // "Salvar Senha" off: nothing stored, nothing filled.
    ASSERT_TRUE(f.salva("s3nha", false));
    EXPECT_EQ(senhaNoDocumento(f.arq), "");
    EXPECT_EQ(f.abre(&aviso).email.senha, "");
}

TEST(EmailSenha, UnreadableValuesAreKeptAndNeverUsed)
{
    // Base64 has no ':' or '-', so this text can't carry the KORU-AES: prefix. It still mustn't be
    // taken for an old plain password, which would be used as typed.
    const QString windows = QString::fromLatin1(QByteArray::fromHex("01000000D08C9DDF0115D1118C7A00C04FC297EB0100").toBase64());
    Fixture outra;
    ASSERT_TRUE(outra.salva("de outra chave"));
    const QString deOutraChave = senhaNoDocumento(outra.arq);

    for (const QString& guardada : {windows, deOutraChave}) {
        Fixture f;
        ASSERT_TRUE(f.salva("minha"));  // this user's key exists
        JsonDoc d;
        ASSERT_TRUE(d.load(f.arq));
        d.put("Email.Senha", jsonTexto(guardada));
        ASSERT_TRUE(d.save(f.arq));
        QString aviso;
        Agenda a = f.abre(&aviso);
        // Left empty instead of filled with the undecipherable text, and the warning tells the
        // user why.
        EXPECT_EQ(a.email.senha, "");
        EXPECT_FALSE(aviso.isEmpty());
        ASSERT_TRUE(a.salva(f.arq));
        EXPECT_EQ(senhaNoDocumento(f.arq), guardada) << "kept byte for byte";
        // A password typed replaces it.
        a.email.senha = "nova";
        a.guardaSenha(f.cofre, &aviso);
        ASSERT_TRUE(a.salva(f.arq));
        EXPECT_EQ(f.abre(&aviso).email.senha, "nova");
    }
}

TEST(EmailSenha, OldPlainPasswordIsUsedAndStoredEncrypted)
{
    Fixture f;
    // Creates the document first, so that the plain value can then be put in place of the stored
    // one.
    ASSERT_TRUE(f.salva(""));
    JsonDoc d;
    ASSERT_TRUE(d.load(f.arq));
    d.put("Email.Senha", "velha123");
    ASSERT_TRUE(d.save(f.arq));
    QString aviso;
    Agenda a = f.abre(&aviso);
    EXPECT_EQ(a.email.senha, "velha123");
    a.guardaSenha(f.cofre, &aviso);
    ASSERT_TRUE(a.salva(f.arq));
    EXPECT_TRUE(senhaNoDocumento(f.arq).startsWith("KORU-AES:"));
    EXPECT_EQ(f.abre(&aviso).email.senha, "velha123");
}

TEST(EmailSenha, KeyFileOpenToOthersIsRefused)
{
    // A single extra read bit, for the group or for others, is enough to have the key refused.
    for (const auto modo : {QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup,
                            QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther}) {
        Fixture f;
        ASSERT_TRUE(f.salva("minha"));
        ASSERT_TRUE(QFile::setPermissions(f.cofre.arquivoChave(), modo));
        QString aviso;
        Agenda a = f.abre(&aviso);
        EXPECT_EQ(a.email.senha, "");
        EXPECT_FALSE(aviso.isEmpty());
        // A password typed is not stored under a refused key, and the save says so.
        a.email.senha = "outra";
        // Cleared so that the next check can only be met by a warning from guardaSenha, not by the
        // one left from opening.
        aviso.clear();
        a.guardaSenha(f.cofre, &aviso);
        EXPECT_FALSE(aviso.isEmpty());
        ASSERT_TRUE(a.salva(f.arq));
        // Unlike an unreadable value that nobody replaced, the old encrypted text is gone too: a
        // new password was typed, and keeping the old one would bring back the wrong password
        // later.
        EXPECT_EQ(senhaNoDocumento(f.arq), "");
    }
}
