#pragma once
// The inspection users and the login: a table of users of two levels (administrator, inspector)
// kept in the base folder, so that every computer working on that folder shares them, and the
// login that sets the main window's user level.
//
// The users file "KORU.USUARIOS" is a JSON document readable by its owner only (mode 0600):
//   {"Usuarios": [{"Nivel": 2, "Nome": "Ana",
//                  "Senha": {"Algoritmo": "PBKDF2-HMAC-SHA256", "Iteracoes": 100000,
//                            "Sal": "<hex>", "Chave": "<hex>"}}, ...]}
// Levels are stored as codes and shown in the interface language. A PIN (one to four digits,
// compared as text: "0123" is not "123") is stored only as its salted derived key. The first
// row is the administrator row. A file that cannot be read is reported and never written over.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace koru {

// `Nivel_Usuario`: 0 nobody logged in, 1 inspector, 2 administrator.
enum NivelUsuario : int { NivelNenhum = 0, NivelInspetor = 1, NivelAdministrador = 2 };
// "Administrador" or "Inspetor" in the interface language (empty for any other level).
QString nomeNivel(int nivel);

struct TUsuario {
    int nivel = NivelInspetor;
    QString nome;
    // The PIN as stored: none while the key is empty.
    QByteArray sal, chave;
    int iteracoes = 0;
    bool temSenha() const { return !chave.isEmpty(); }
};

class UsuariosInspecao : public QObject {
    Q_OBJECT
public:
    static const QString NomeArquivo;  // "KORU.USUARIOS"

    explicit UsuariosInspecao(QObject* parent = nullptr);

    // Reads the users of a base folder and logs out. Without a file the table holds the
    // administrator row alone. A file that cannot be read gives false and error: the table is
    // then empty, nobody can log in, and nothing is saved over the file.
    bool carrega(const QString& diretorioBase, QString* error = nullptr);
    QString arquivo() const { return m_arquivo; }
    bool ilegivel() const { return m_ilegivel; }

    const QList<TUsuario>& usuarios() const { return m_usuarios; }
    // The names of the user list, in row order.
    QStringList nomes() const;

    // First use: while the administrator row has no PIN the page asks for one, typed twice.
    bool precisaSenhaAdministrador() const;
    // Sets that PIN, saves the file at once and logs in as administrator. A PIN that is not one
    // to four digits, a confirmation that differs or a failed save is refused with a warning.
    bool defineSenhaAdministrador(const QString& pin, const QString& confirmacao);

    // The login check, run on every change of the password field: the level of user row
    // `usuario` when entrada is its PIN, else nobody. An empty entry logs nobody in.
    int login(int usuario, const QString& entrada);
    void logout();
    int nivel() const { return m_nivel; }
    // The name of the logged-in user (empty when nobody is).
    QString usuarioLogado() const { return m_nivel ? m_logado : QString(); }

    // Editing, for a logged-in administrator only (false otherwise). The first row keeps the
    // administrator level.
    bool adiciona();                       // an inspector with empty name and PIN
    bool remove(int linha);                // never the last row
    bool defineNome(int linha, const QString& nome);
    bool defineNivel(int linha, int nivel);
    // A PIN of one to four digits; anything else is refused with "Escolha senha de 4 numeros".
    // An empty text takes an inspector's PIN away (the administrator's stays).
    bool defineSenha(int linha, const QString& pin);
    // "Save": writes the file (0600). Changes are kept only by this.
    bool salva(QString* error = nullptr);

    // PIN checks, also for the collector export that asks for each PIN.
    static bool pinValido(const QString& pin);
    static bool confere(const TUsuario& u, const QString& pin);

signals:
    void nivelMudou(int nivel);
    void usuariosMudaram();

private:
    bool podeEditar(int linha) const;
    void defineNivelAtual(int nivel, const QString& nome);
    bool gravaArquivo(QString* error) const;

    QString m_arquivo;
    QList<TUsuario> m_usuarios;
    bool m_ilegivel = false;
    int m_nivel = NivelNenhum;
    QString m_logado;
};

} // namespace koru
