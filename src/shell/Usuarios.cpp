#include "shell/Usuarios.h"

#include "platform/AtomicSave.h"
#include "platform/JsonDoc.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace koru {

namespace {

const char* const kAlgoritmo = "PBKDF2-HMAC-SHA256";
constexpr int kIteracoes = 100000;
// The iteration counts a users file may hold: a login derives the key with that many rounds,
// so a file asking for more is damaged, not slow.
constexpr qint64 kIteracoesMin = 10000, kIteracoesMax = 1000000;
constexpr int kTamanhoSal = 16;
constexpr int kTamanhoChave = 32;

QByteArray deriva(const QString& pin, const QByteArray& sal, int iteracoes)
{
    const QByteArray senha = pin.toUtf8();
    QByteArray chave(kTamanhoChave, '\0');
    if (PKCS5_PBKDF2_HMAC(senha.constData(), int(senha.size()), reinterpret_cast<const unsigned char*>(sal.constData()),
                          int(sal.size()), iteracoes, EVP_sha256(), kTamanhoChave,
                          reinterpret_cast<unsigned char*>(chave.data()))
        != 1)
        return QByteArray();
    return chave;
}

// A new salt and key for pin; false when the system gives no random bytes.
bool novaSenha(const QString& pin, TUsuario* u)
{
    QByteArray sal(kTamanhoSal, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(sal.data()), kTamanhoSal) != 1)
        return false;
    const QByteArray chave = deriva(pin, sal, kIteracoes);
    if (chave.isEmpty())
        return false;
    u->sal = sal;
    u->chave = chave;
    u->iteracoes = kIteracoes;
    return true;
}

QString avisoSenha() { return tr_("Escolha senha de 4 numeros"); }

// One user of the file; false when the element is damaged.
bool leUsuario(const Json& e, TUsuario* u)
{
    if (!e.is_object())
        return false;
    qint64 nivel = 0;
    if (!e.contains("Nivel") || !JsonDoc::asInteger(e["Nivel"], &nivel))
        return false;
    u->nivel = int(nivel);
    u->nome = e.contains("Nome") ? JsonDoc::asString(e["Nome"]) : QString();
    if (!e.contains("Senha") || e["Senha"].is_null())
        return true;
    const Json& s = e["Senha"];
    qint64 iter = 0;
    if (!s.is_object() || !s.contains("Algoritmo") || JsonDoc::asString(s["Algoritmo"]) != QLatin1String(kAlgoritmo)
        || !s.contains("Iteracoes") || !JsonDoc::asInteger(s["Iteracoes"], &iter) || iter < kIteracoesMin || iter > kIteracoesMax
        || !s.contains("Sal") || !s.contains("Chave"))
        return false;
    const QString sal = JsonDoc::asString(s["Sal"]), chave = JsonDoc::asString(s["Chave"]);
    u->sal = QByteArray::fromHex(sal.toLatin1());
    u->chave = QByteArray::fromHex(chave.toLatin1());
    u->iteracoes = int(iter);
    return !u->sal.isEmpty() && u->sal.toHex() == sal.toLatin1().toLower() && u->chave.size() == kTamanhoChave
        && u->chave.toHex() == chave.toLatin1().toLower();
}

} // namespace

const QString UsuariosInspecao::NomeArquivo = QStringLiteral("KORU.USUARIOS");

QString nomeNivel(int nivel)
{
    switch (nivel) {
    case NivelAdministrador:
        return tr_("Administrador");
    case NivelInspetor:
        return tr_("Inspetor");
    default:
        return QString();
    }
}

UsuariosInspecao::UsuariosInspecao(QObject* parent) : QObject(parent)
{
    m_usuarios.append(TUsuario{NivelAdministrador, {}, {}, {}, 0});
}

bool UsuariosInspecao::pinValido(const QString& pin)
{
    if (pin.isEmpty() || pin.size() > 4)
        return false;
    for (QChar c : pin)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool UsuariosInspecao::confere(const TUsuario& u, const QString& pin)
{
    if (!u.temSenha() || !pinValido(pin))
        return false;
    const QByteArray chave = deriva(pin, u.sal, u.iteracoes);
    return chave.size() == u.chave.size() && CRYPTO_memcmp(chave.constData(), u.chave.constData(), size_t(chave.size())) == 0;
}

bool UsuariosInspecao::carrega(const QString& diretorioBase, QString* error)
{
    logout();
    m_ilegivel = false;
    m_usuarios.clear();
    m_arquivo = diretorioBase.trimmed().isEmpty() ? QString()
                                                  : QDir(diretorioBase).filePath(NomeArquivo);
    bool ok = true;
    if (!m_arquivo.isEmpty() && (QFileInfo::exists(m_arquivo) || QFileInfo(m_arquivo).isSymLink())) {
        JsonDoc doc;
        QString why;
        const Json* lista = nullptr;
        if (doc.load(m_arquivo, &why)) {
            lista = doc.find(QStringLiteral("Usuarios"));
            if (!lista || !lista->is_array() || lista->empty())
                why = tr_("Arquivo Corrompido");
        }
        if (lista && why.isEmpty()) {
            for (const Json& e : *lista) {
                TUsuario u;
                if (!leUsuario(e, &u)) {
                    why = tr_("Arquivo Corrompido");
                    break;
                }
                m_usuarios.append(u);
            }
        }
        if (!why.isEmpty()) {
            m_usuarios.clear();
            m_ilegivel = true;
            ok = false;
            if (error)
                *error = tr_("Não foi possível ler os usuários") + QStringLiteral(": ") + QDir::toNativeSeparators(m_arquivo)
                    + QLatin1Char('\n') + why;
        }
    }
    if (!m_ilegivel && m_usuarios.isEmpty())
        m_usuarios.append(TUsuario{NivelAdministrador, {}, {}, {}, 0});
    if (!m_usuarios.isEmpty())
        m_usuarios[0].nivel = NivelAdministrador;
    emit usuariosMudaram();
    return ok;
}

QStringList UsuariosInspecao::nomes() const
{
    QStringList out;
    for (const TUsuario& u : m_usuarios)
        out.append(u.nome);
    return out;
}

bool UsuariosInspecao::precisaSenhaAdministrador() const
{
    return !m_ilegivel && !m_usuarios.isEmpty() && !m_usuarios[0].temSenha();
}

bool UsuariosInspecao::defineSenhaAdministrador(const QString& pin, const QString& confirmacao)
{
    if (!precisaSenhaAdministrador())
        return false;
    if (!pinValido(pin)) {
        My_Message(avisoSenha());
        return false;
    }
    if (pin != confirmacao) {
        My_Message(tr_("As senhas não conferem"));
        return false;
    }
    const TUsuario antes = m_usuarios[0];
    QString erro;
    if (!novaSenha(pin, &m_usuarios[0]) || !gravaArquivo(&erro)) {
        m_usuarios[0] = antes;
        if (!erro.isEmpty())
            My_Message(erro);
        return false;
    }
    emit usuariosMudaram();
    defineNivelAtual(NivelAdministrador, m_usuarios[0].nome);
    return true;
}

void UsuariosInspecao::defineNivelAtual(int nivel, const QString& nome)
{
    const bool mudou = nivel != m_nivel || nome != m_logado;
    m_nivel = nivel;
    m_logado = nome;
    if (mudou)
        emit nivelMudou(m_nivel);
}

int UsuariosInspecao::login(int usuario, const QString& entrada)
{
    int nivel = NivelNenhum;
    QString nome;
    if (usuario >= 0 && usuario < m_usuarios.size() && confere(m_usuarios[usuario], entrada)) {
        const int n = m_usuarios[usuario].nivel;
        if (n == NivelAdministrador || n == NivelInspetor) {
            nivel = n;
            nome = m_usuarios[usuario].nome;
        }
    }
    defineNivelAtual(nivel, nome);
    return nivel;
}

void UsuariosInspecao::logout() { defineNivelAtual(NivelNenhum, QString()); }

bool UsuariosInspecao::podeEditar(int linha) const
{
    return m_nivel == NivelAdministrador && !m_ilegivel && linha >= 0 && linha < m_usuarios.size();
}

bool UsuariosInspecao::adiciona()
{
    if (m_nivel != NivelAdministrador || m_ilegivel)
        return false;
    m_usuarios.append(TUsuario{});
    emit usuariosMudaram();
    return true;
}

bool UsuariosInspecao::remove(int linha)
{
    if (!podeEditar(linha) || m_usuarios.size() <= 1)
        return false;
    m_usuarios.removeAt(linha);
    m_usuarios[0].nivel = NivelAdministrador;
    emit usuariosMudaram();
    return true;
}

bool UsuariosInspecao::defineNome(int linha, const QString& nome)
{
    if (!podeEditar(linha))
        return false;
    m_usuarios[linha].nome = nome;
    emit usuariosMudaram();
    return true;
}

bool UsuariosInspecao::defineNivel(int linha, int nivel)
{
    if (!podeEditar(linha) || (nivel != NivelAdministrador && nivel != NivelInspetor) || linha == 0)
        return false;
    m_usuarios[linha].nivel = nivel;
    emit usuariosMudaram();
    return true;
}

bool UsuariosInspecao::defineSenha(int linha, const QString& pin)
{
    if (!podeEditar(linha))
        return false;
    if (pin.isEmpty() && linha > 0) {
        m_usuarios[linha].sal.clear();
        m_usuarios[linha].chave.clear();
        m_usuarios[linha].iteracoes = 0;
        emit usuariosMudaram();
        return true;
    }
    if (!pinValido(pin)) {
        My_Message(avisoSenha());
        return false;
    }
    if (!novaSenha(pin, &m_usuarios[linha]))
        return false;
    emit usuariosMudaram();
    return true;
}

bool UsuariosInspecao::salva(QString* error)
{
    if (m_nivel != NivelAdministrador)
        return false;
    return gravaArquivo(error);
}

bool UsuariosInspecao::gravaArquivo(QString* error) const
{
    if (m_ilegivel) {
        if (error)
            *error = tr_("O arquivo não pôde ser lido e não foi sobrescrito") + QStringLiteral(": ")
                + QDir::toNativeSeparators(m_arquivo);
        return false;
    }
    if (m_arquivo.isEmpty()) {
        if (error)
            *error = tr_("Defina um Diretório de Dados");
        return false;
    }
    Json lista = Json::array();
    for (const TUsuario& u : m_usuarios) {
        Json e = Json::object();
        e["Nivel"] = u.nivel;
        e["Nome"] = jsonTexto(u.nome);
        if (u.temSenha())
            e["Senha"] = Json{{"Algoritmo", kAlgoritmo},
                              {"Iteracoes", u.iteracoes},
                              {"Sal", u.sal.toHex().toStdString()},
                              {"Chave", u.chave.toHex().toStdString()}};
        lista.push_back(e);
    }
    Json raiz = Json::object();
    raiz["Usuarios"] = lista;
    // Shared by the people who use the base folder, like its other documents: the process's
    // default mode. It holds salted keys only.
    return salvaAtomico(m_arquivo, escreveJson(raiz), error);
}

} // namespace koru
