#pragma once
// The e-mail password in the agenda document: encrypted with AES-256-GCM under a random key of
// the user's own, kept in a file of the settings folder that only its owner may read (written
// once, mode 0600). A stored value is "KORU-AES:" followed by the Base64 of nonce, cipher text
// and tag. A key file that group or others may touch, or that another user owns, is refused.
#include <QByteArray>
#include <QString>

namespace koru {

class CofreSenha {
public:
    // The key file lies in `pasta` (the settings folder).
    explicit CofreSenha(QString pasta);
    QString arquivoChave() const;

    // Encrypts a password with a fresh nonce (the key is made when there is none). Empty, with
    // the reason in erro, when the key is refused or cannot be made.
    QString cifra(const QString& senha, QString* erro = nullptr);

    enum class Leitura {
        Vazia,      // nothing stored
        Decifrada,  // our own form, decrypted
        Antiga,     // an unmarked value: a plain password of an older agenda
        Ilegivel,   // our form under another key, the other system's protected form, or no key
    };
    // Reads a stored value; the password in senha for Decifrada and Antiga.
    Leitura decifra(const QString& guardado, QString* senha, QString* erro = nullptr) const;

private:
    bool leChave(QByteArray* chave, QString* erro) const;

    QString m_pasta;
};

} // namespace koru
