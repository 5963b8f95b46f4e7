/*
 * Drives the e-mail path from settings to delivered message. Settings go through verificaEmail,
 * the alert text through textoAlerta, and montaMensagem turns both into the bytes whose headers,
 * line ends and encoding are compared. The sending tests use envia, which starts the background
 * send and waits on this thread until the callback has filled an Envio. They talk to a local TLS
 * server that records logins and messages, so each case can check what arrived as well as what was
 * reported. The expected messages are Portuguese, so tests comparing them select "pt" first.
 */
#include "routes/EmailAgenda.h"

#include "platform/Translate.h"
#include "support/Aguarda.h"
#include "support/ServidorSmtpsTeste.h"

#include <gtest/gtest.h>

#include <QTcpServer>

using namespace koru;
using koru::teste::ServidorSmtpsTeste;

namespace {

// Settings that pass verificaEmail as they stand, so a test that changes one field knows where an
// error comes from. The two recipients in one string exercise the splitting at ';'.
ConfigEmail config(quint16 porta = 465)
{
    ConfigEmail c;
    c.enviar = true;
    c.usuario = "a@b.test";
    c.senha = "segredo";
    c.destino = "c@d.test; e@f.test";
    // The port is kept as text, which lets the tests store values such as "abc" or an empty port.
    c.porta = QString::number(porta);
    c.host = "127.0.0.1";
    return c;
}

struct Envio {
    bool terminou = false, ok = false;
    QString erro;
};

// Sends on the worker thread while the server answers on this one.
Envio envia(const ConfigEmail& c, const QString& corpo, const QString& ca)
{
    Envio e;
    QObject contexto;
    // The callback writes into e by reference, so e has to stay alive until the wait below has
    // seen terminou.
    EnviaEmailEmSegundoPlano(c, corpo, &contexto, [&e](bool ok, QString erro) {
        e.terminou = true;
        e.ok = ok;
        e.erro = erro;
    }, ca);
    // The wait must let this thread keep working, because the test server answers on it; a plain
    // block would stall both sides. When the limit runs out, e still has ok false, so a caller
    // expecting success fails too.
    EXPECT_TRUE(teste::ate([&] { return e.terminou; }, 30000));
    return e;
}

// Undoes quoted-printable so a body can be compared as plain text. "=3D" becomes the byte 0x3D,
// which is '='.
QByteArray decodificaQP(QByteArray qp)
{
    // Soft breaks go first; otherwise the loop would take the CR and LF after '=' for two hex
    // digits.
    qp.replace("=\r\n", "");
    QByteArray r;
    for (qsizetype i = 0; i < qp.size(); ++i)
        if (qp[i] == '=' && i + 2 < qp.size()) {
            // The two digits are skipped here and the '=' by the loop's own step. An '=' with
            // fewer than two characters after it fails the size test and is copied as it is.
            r += char(qp.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            r += qp[i];
        }
    return r;
}

QByteArray corpoDe(const QByteArray& mensagem) { return mensagem.mid(mensagem.indexOf("\r\n\r\n") + 4); }
QByteArray cabecalhoDe(const QByteArray& mensagem) { return mensagem.left(mensagem.indexOf("\r\n\r\n") + 2); }

} // namespace

TEST(EmailAgenda, SwitchChecksInTheirOrder)
{
    setLanguage("pt");
    struct Caso { const char* campo; QString valor; QString texto; CampoEmail alvo; };
    const Caso casos[] = {
        {"destino", "a@b.test; c@d.test", "", CampoEmail::Nenhum},
        {"destino", "a@b.test;", "O email  não é válido", CampoEmail::Destino},
        {"destino", "", "O email  não é válido", CampoEmail::Destino},
        {"destino", "@b.c", "O email @b.c não é válido", CampoEmail::Destino},
        {"destino", "a@.bc", "O email a@.bc não é válido", CampoEmail::Destino},
        {"destino", "a@bc.", "O email a@bc. não é válido", CampoEmail::Destino},
        {"destino", "a@b.c.", "", CampoEmail::Nenhum},
        {"destino", "a@b.test\r\nBcc: x@y.test", "O email a@b.test\r\nBcc:x@y.test não é válido", CampoEmail::Destino},
        {"destino", "a@b.test,x@y.test", "O email a@b.test,x@y.test não é válido", CampoEmail::Destino},
        {"usuario", "", "Defina o usuário de email", CampoEmail::Usuario},
        {"usuario", "x@y.test>\r\nBcc: z@w.test", "O email x@y.test>\r\nBcc: z@w.test não é válido", CampoEmail::Usuario},
        {"senha", "", "Informe a Senha de email", CampoEmail::Senha},
        {"porta", "", "Defina uma Porta de Comunicação", CampoEmail::Porta},
        {"porta", "abc", "Defina uma Porta de Comunicação", CampoEmail::Porta},
        {"porta", "65536", "Defina uma Porta de Comunicação", CampoEmail::Porta},
        {"porta", "0", "Defina uma Porta de Comunicação", CampoEmail::Porta},
        {"porta", "65535", "", CampoEmail::Nenhum},
        {"host", " ", "Informe o SMTP", CampoEmail::Host},
    };
    for (const Caso& k : casos) {
        ConfigEmail c = config();
        // A QString makes the comparisons below go by content instead of by pointer. They select
        // the member to assign to, and a name that matches none of them ends up in host.
        const QString campo = QString::fromUtf8(k.campo);
        (campo == "destino" ? c.destino : campo == "usuario" ? c.usuario : campo == "senha" ? c.senha
                               : campo == "porta" ? c.porta : c.host) = k.valor;
        // Starts at something other than Nenhum, so the accepted rows prove that verificaEmail
        // writes the field even when it finds no error.
        CampoEmail alvo = CampoEmail::Host;
        EXPECT_EQ(verificaEmail(c, &alvo), k.texto) << k.campo << " " << k.valor.toStdString();
        EXPECT_EQ(alvo, k.alvo) << k.campo << " " << k.valor.toStdString();
    }
}

TEST(EmailAgenda, AlertTextAndMessageOnTheWire)
{
    // Order matters: channel, band, measured value, the two alarm levels, then the alarm's name.
    const QStringList achado{"Mancal LA", "RMS", "7,25", "4,50", "7,10", "Alarme 2"};
    const QString pt = textoAlerta("pt", "07/03/2024 09:05:03", "Planta\\Bomba\\Motor.CFG9", achado);
    // The lines are separated by a lone CR here; montaMensagem turns these into CRLF further down.
    EXPECT_EQ(pt, "Em 07/03/2024 09:05:03 o monitor Planta\\Bomba\\Motor.CFG9, canal Mancal LA detectou Alarme 2 na banda "
                  "RMS.\rMedido = 7,25\r(Ala1 = 4,50)\r(Ala2 = 7,10)");
    // Only the surrounding sentence changes with the language; "Alarme 2" is passed through as
    // given.
    EXPECT_TRUE(textoAlerta("en", "D", "M", achado).startsWith("In D the monitor M, channel Mancal LA detected Alarme 2 in RMS band.\rValue = 7,25"));
    EXPECT_TRUE(textoAlerta("es", "D", "M", achado).startsWith("En D monitor M, canal Mancal LA detecta Alarme 2 en banda RMS.\rMedido"));

    // A fixed UTC time makes the Date header predictable, weekday and +0000 included.
    const QByteArray m = montaMensagem(config(), pt, QDateTime(QDate(2024, 3, 7), QTime(9, 5, 3), Qt::UTC));
    const QByteArray cab = cabecalhoDe(m);
    EXPECT_TRUE(cab.contains("From: a@b.test\r\n"));
    EXPECT_TRUE(cab.contains("Cc: c@d.test, e@f.test\r\n"));
    EXPECT_TRUE(cab.contains("Subject: Aviso ZR450\r\n"));
    EXPECT_TRUE(cab.contains("Date: Thu, 07 Mar 2024 09:05:03 +0000\r\n"));
    EXPECT_TRUE(cab.contains("Content-Type: text/plain; charset=iso-8859-1\r\n"));
    EXPECT_TRUE(cab.contains("Content-Transfer-Encoding: quoted-printable\r\n"));
    // The recipients appear under Cc alone.
    EXPECT_FALSE(cab.contains("\nTo:"));
    const QByteArray corpo = corpoDe(m);
    EXPECT_TRUE(corpo.contains("=\r\n")) << "the long first line is soft-broken";
    // '=' is the escape character of the encoding, so it has to appear as =3D itself. The text had
    // no final line end; the message adds one.
    EXPECT_TRUE(corpo.endsWith("\r\nMedido =3D 7,25\r\n(Ala1 =3D 4,50)\r\n(Ala2 =3D 7,10)\r\n"));
    EXPECT_EQ(decodificaQP(corpo), "Em 07/03/2024 09:05:03 o monitor Planta\\Bomba\\Motor.CFG9, canal Mancal LA detectou "
                                   "Alarme 2 na banda RMS.\r\nMedido = 7,25\r\n(Ala1 = 4,50)\r\n(Ala2 = 7,10)\r\n");
    // Every line ends in CRLF; no CR or LF stands alone.
    EXPECT_EQ(m.count('\r'), m.count("\r\n"));
    EXPECT_EQ(m.count('\n'), m.count("\r\n"));
    for (const QByteArray& l : m.split('\n'))
        EXPECT_LE(l.size(), 77) << "76 characters and the CR";

    // One case for each encoding rule: ç and ã become their Latin-1 bytes E7 and E3, the lone LF
    // becomes CRLF, a dot at the start of a line is written =2E because SMTP gives it a meaning
    // there, and a final blank is written =20 so that transport can't strip it.
    const QByteArray acento = corpoDe(montaMensagem(config(), "Ventilação\n.ponto fim ", QDateTime::currentDateTime()));
    EXPECT_EQ(acento, "Ventila=E7=E3o\r\n=2Eponto fim=20\r\n");
}

TEST(EmailAgenda, SendsOverTlsWithEnvelopeAndLogin)
{
    ServidorSmtpsTeste servidor;
    ASSERT_TRUE(servidor.abre());
    ConfigEmail c = config(servidor.porta());
    // The server's own certificate is handed over as the trusted one; the failure test shows that
    // the send is refused without it.
    const Envio e = envia(c, "Em D\rMedido = 1", servidor.arquivoCertificado());
    ASSERT_TRUE(e.ok) << e.erro.toStdString();
    // Has to stop the test on a mismatch, since the next line indexes the list.
    ASSERT_EQ(servidor.mensagens.size(), 1);
    const auto& m = servidor.mensagens[0];
    EXPECT_TRUE(m.autenticado);
    EXPECT_EQ(m.de, "<a@b.test>");
    // The envelope gets one entry for each recipient, while the Cc header carries both in a single
    // line.
    EXPECT_EQ(m.para, (QList<QByteArray>{"<c@d.test>", "<e@f.test>"}));
    EXPECT_TRUE(m.dados.startsWith("Date: "));
    EXPECT_TRUE(m.dados.contains("\r\nCc: c@d.test, e@f.test\r\n"));
    EXPECT_TRUE(corpoDe(m.dados).startsWith("Em D\r\nMedido =3D 1\r\n"));

    // Without "my server requires authentication" no login is tried.
    c.autentica = false;
    // An empty password is acceptable only because autentica is off; with it on, verificaEmail
    // asks for one.
    c.senha.clear();
    ASSERT_TRUE(envia(c, textoEmailTeste(), servidor.arquivoCertificado()).ok);
    ASSERT_EQ(servidor.mensagens.size(), 2);
    EXPECT_FALSE(servidor.mensagens[1].autenticado);
    // Still the single login of the first send.
    EXPECT_EQ(servidor.logins.size(), 1);
}

TEST(EmailAgenda, FailuresSendNothingAndSayWhy)
{
    setLanguage("pt");
    ServidorSmtpsTeste servidor;
    ASSERT_TRUE(servidor.abre());
    ServidorSmtpsTeste outroNome;
    ASSERT_TRUE(outroNome.abre("otherhost.test"));
    // Listening on port 0 gets a free port from the system; closing it again leaves a number where
    // nothing answers.
    QTcpServer fechado;
    ASSERT_TRUE(fechado.listen(QHostAddress::LocalHost, 0));
    const quint16 portaFechada = fechado.serverPort();
    fechado.close();

    struct Caso { const char* nome; ConfigEmail c; QString ca; };
    ConfigEmail senhaErrada = config(servidor.porta());
    senhaErrada.senha = "errada";
    ConfigEmail porta = config();
    porta.porta = "abc";
    ConfigEmail injecao = config(servidor.porta());
    injecao.destino = "c@d.test\r\nBcc: x@y.test";
    ConfigEmail remetente = config(servidor.porta());
    // Closes the address bracket and starts an SMTP command of its own, which would add a
    // recipient if it reached the wire.
    remetente.usuario = "a@b.test>\r\nRCPT TO:<x@y.test";
    const Caso casos[] = {
        {"certificate not trusted", config(servidor.porta()), {}},
        {"certificate for another name", config(outroNome.porta()), outroNome.arquivoCertificado()},
        {"wrong password", senhaErrada, servidor.arquivoCertificado()},
        {"port not a number", porta, servidor.arquivoCertificado()},
        {"header injection in a recipient", injecao, servidor.arquivoCertificado()},
        {"header injection in the sender", remetente, servidor.arquivoCertificado()},
        {"server stopped", config(portaFechada), servidor.arquivoCertificado()},
    };
    for (const Caso& k : casos) {
        const Envio e = envia(k.c, "x", k.ca);
        EXPECT_FALSE(e.ok) << k.nome;
        EXPECT_FALSE(e.erro.isEmpty()) << k.nome;
        // The error text may be shown to a user, so it must not carry either password used here.
        EXPECT_FALSE(e.erro.contains("segredo") || e.erro.contains("errada")) << k.nome;
    }
    EXPECT_TRUE(servidor.mensagens.isEmpty());
    EXPECT_TRUE(outroNome.mensagens.isEmpty());
    // The same wording as verificaEmail gives, so the settings are checked before sending, and the
    // empty certificate argument doesn't matter.
    EXPECT_EQ(envia(porta, "x", {}).erro, "Defina uma Porta de Comunicação");
}
