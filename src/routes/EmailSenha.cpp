/*
 * Encrypts the e-mail password for storage and reads stored values back, including forms it did
 * not write itself. Both directions depend on one key file, which leChave checks before its bytes
 * are used. Only cifra creates that key, when there is none; decifra writes nothing, so without
 * the key a marked value stays unreadable. The layout nonce, cipher text, tag is joined at the end
 * of cifra and cut apart in decifra, so the two must change together.
 */
#include "routes/EmailSenha.h"

#include "platform/AtomicSave.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace koru {

namespace {

// With another marker here, values already stored would come back as Antiga, their cipher text
// taken for the password.
constexpr char kMarca[] = "KORU-AES:";
// Sizes in bytes, which also fix the stored layout: an 8-byte password gives 12 + 8 + 16 = 36
// bytes, or 48 Base64 characters after the marker.
constexpr int kChave = 32, kNonce = 12, kTag = 16;
// The start of the other system's per-user protected values (its version and provider).
const QByteArray kFormaWindows = QByteArray::fromHex("01000000D08C9DDF");

using Ctx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

void defineErro(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
}

} // namespace

CofreSenha::CofreSenha(QString pasta) : m_pasta(std::move(pasta)) {}

QString CofreSenha::arquivoChave() const { return QDir(m_pasta).filePath(QStringLiteral("KORU.chave")); }

bool CofreSenha::leChave(QByteArray* chave, QString* erro) const
{
    const QByteArray caminho = QFile::encodeName(arquivoChave());
    struct stat st{};
    // A missing file leaves erro untouched; cifra takes the empty reason as a sign that a key may
    // be made.
    if (::lstat(caminho.constData(), &st) != 0)
        return false;
    // lstat does not follow a link, so a link fails the regular-file test. Mode 0600 & 077 gives 0
    // and passes; 0640 & 077 gives 040 and is refused.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::getuid() || (st.st_mode & 077) != 0) {
        defineErro(erro, tr_("O arquivo de chave das senhas foi recusado (outro dono ou permissões abertas): ")
                             + arquivoChave());
        return false;
    }
    QByteArray dados;
    if (!leArquivoInteiro(arquivoChave(), dados, erro))
        return false;
    if (dados.size() != kChave) {
        defineErro(erro, tr_("O arquivo de chave das senhas foi recusado (outro dono ou permissões abertas): ")
                             + arquivoChave());
        return false;
    }
    *chave = dados;
    return true;
}

QString CofreSenha::cifra(const QString& senha, QString* erro)
{
    QByteArray chave;
    QString motivo;
    if (!leChave(&chave, &motivo)) {
        // A key is made only when no file exists: replacing one would leave the passwords stored
        // under it unreadable.
        if (!motivo.isEmpty() || QFileInfo::exists(arquivoChave())) {
            defineErro(erro, motivo);
            return {};
        }
        chave.resize(kChave);
        // The key is saved before it encrypts anything, since a value under an unsaved key could
        // not be read again.
        if (RAND_bytes(reinterpret_cast<unsigned char*>(chave.data()), kChave) != 1 || !QDir().mkpath(m_pasta)
            || !salvaAtomicoPrivado(arquivoChave(), chave, erro))
            return {};
    }
    const QByteArray claro = senha.toUtf8();
    QByteArray nonce(kNonce, '\0');
    // GCM must not see the same nonce twice under one key, so each call draws a new one.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonce) != 1)
        return {};
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray saida(claro.size(), '\0');
    QByteArray tag(kTag, '\0');
    int n = 0, fim = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(chave.constData()),
                              reinterpret_cast<const unsigned char*>(nonce.constData())) != 1
        || EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(saida.data()), &n,
                             reinterpret_cast<const unsigned char*>(claro.constData()), int(claro.size())) != 1
        || EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(saida.data()) + n, &fim) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTag, tag.data()) != 1)
        return {};
    return QString::fromLatin1(kMarca) + QString::fromLatin1((nonce + saida + tag).toBase64());
}

CofreSenha::Leitura CofreSenha::decifra(const QString& guardado, QString* senha, QString* erro) const
{
    senha->clear();
    if (guardado.isEmpty())
        return Leitura::Vazia;
    if (!guardado.startsWith(QLatin1String(kMarca))) {
        // Strict decoding keeps an ordinary password with characters outside Base64 from being
        // taken for a protected value.
        const auto b = QByteArray::fromBase64Encoding(guardado.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (b && b.decoded.startsWith(kFormaWindows))
            return Leitura::Ilegivel;
        *senha = guardado;
        return Leitura::Antiga;
    }
    QByteArray chave;
    if (!leChave(&chave, erro))
        return Leitura::Ilegivel;
    const auto b = QByteArray::fromBase64Encoding(guardado.mid(int(strlen(kMarca))).toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    // Nonce and tag alone make 12 + 16 = 28 bytes, the form of an empty password; less cannot be
    // cut apart.
    if (!b || b.decoded.size() < kNonce + kTag)
        return Leitura::Ilegivel;
    const QByteArray& bruto = b.decoded;
    const QByteArray nonce = bruto.left(kNonce);
    QByteArray tag = bruto.right(kTag);
    const QByteArray cifrado = bruto.mid(kNonce, bruto.size() - kNonce - kTag);
    Ctx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray claro(cifrado.size(), '\0');
    int n = 0, fim = 0;
    // The tag is set before the final step, which compares it; senha is filled only after that
    // step succeeds, so altered text yields no password.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonce, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, reinterpret_cast<const unsigned char*>(chave.constData()),
                              reinterpret_cast<const unsigned char*>(nonce.constData())) != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()), &n,
                             reinterpret_cast<const unsigned char*>(cifrado.constData()), int(cifrado.size())) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTag, tag.data()) != 1
        || EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(claro.data()) + n, &fim) != 1)
        return Leitura::Ilegivel;
    *senha = QString::fromUtf8(claro.left(n + fim));
    return Leitura::Decifrada;
}

} // namespace koru
