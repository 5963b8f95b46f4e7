#pragma once
// The scheduler's alert e-mails: the checks of the settings, the message as it goes on the wire
// and its sending over SMTP with implicit TLS ("smtps://host:port"), the server's certificate
// and name checked against the system's authorities (or a file of them).
#include "routes/Agenda.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace koru {

// The pieces of "Destinatario(s)": cut at every ";" with all blanks removed (an empty field, or
// a trailing ";", gives an empty piece).
QStringList destinatarios(const QString& campo);
// An address that can stand in a header and an SMTP command: valid, and without control
// characters, blanks, ",", "<", ">" or quotes.
bool enderecoSeguro(const QString& endereco);
// The port 1..65535 of a "Porta" text.
std::optional<int> portaEmail(const QString& texto);

// The field a failed check points at.
enum class CampoEmail { Nenhum, Usuario, Senha, Porta, Host, Destino };
// The checks made when e-mail is switched on, in their order; the first failure's text (empty
// when all pass) and its field.
QString verificaEmail(const ConfigEmail& c, CampoEmail* campo = nullptr);

// The body of an alert for one finding (channel, band, value, level 1, level 2, state) of the
// configuration `monitor` at `data`, in the language "pt", "en" or "es"; lines separated by CR.
QString textoAlerta(const QString& lingua, const QString& data, const QString& monitor, const QStringList& achado);
// The body of the test e-mail.
QString textoEmailTeste();

// The message as sent: From, Cc (no To), Subject "Aviso ZR450", Date, a text/plain body in
// iso-8859-1, quoted-printable; every line ends in CRLF (CR, LF or CRLF in the text end a line).
QByteArray montaMensagem(const ConfigEmail& c, const QString& corpo, const QDateTime& data);

// Sends one message and waits for the server's answer (connect within 30 s, done within 120 s).
// False with a reason on a refused field, or any error of connection, TLS, certificate,
// authentication or sending. `certificados`: a PEM file of the authorities to trust in place of
// the system's. The password is never part of the reason.
bool EnviaEmail(const ConfigEmail& c, const QString& corpo, QString* erro = nullptr,
                const QString& certificados = {});

// The same on a worker thread: `fim` runs with the result on the calling thread, unless
// `contexto` is gone by then.
void EnviaEmailEmSegundoPlano(const ConfigEmail& c, const QString& corpo, QObject* contexto,
                              std::function<void(bool, QString)> fim, const QString& certificados = {});

} // namespace koru
