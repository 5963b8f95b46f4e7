/*
 * Checks e-mail settings, words the alert and test texts, and sends a message through libcurl over
 * SMTP with TLS. verificaEmail serves a settings form by naming the first field at fault, while
 * EnviaEmail makes its own checks on what it puts into the URL, envelope and headers. Texts are
 * built with CR between lines, and montaMensagem turns them into CRLF lines in quoted-printable.
 * curl then pulls the finished message from memory through the le callback. EnviaEmail blocks
 * until the transfer ends, so EnviaEmailEmSegundoPlano runs it on a thread of its own and reports
 * back through a callback.
 */
#include "routes/EmailAgenda.h"

#include "core/Geral.h"
#include "platform/Translate.h"

#include <QHostAddress>
#include <QLocale>
#include <QPointer>
#include <QThread>

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace koru {

namespace {

const QChar CR(u'\r');

QString juntaCr(const QStringList& linhas) { return linhas.join(CR); }

// One line of text as quoted-printable (RFC 2045) in iso-8859-1, soft-broken at 76 characters.
void anexaLinhaQP(QByteArray& out, const QByteArray& linha)
{
    static const char hex[] = "0123456789ABCDEF";
    int col = 0;
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const auto c = uchar(linha[i]);
        const bool ultimo = i == linha.size() - 1;
        QByteArray peca;
        // Printable ASCII goes out as it is, except "=", which starts an escape, and a dot at the
        // start of an output line, which SMTP treats specially. A space or tab is literal unless
        // it ends the line, where it could be stripped on the way. The rest becomes "=" and two
        // hex digits: byte 0xE7 gives "=E7".
        const bool literal = (c >= 33 && c <= 126 && c != '=' && !(c == '.' && col == 0))
                             || ((c == ' ' || c == '\t') && !ultimo);
        if (literal)
            peca = QByteArray(1, char(c));
        else
            peca = QByteArray{"="} + hex[c >> 4] + hex[c & 15];
        // The limit is 75 because the soft break's own "=" takes the 76th column. An escape is
        // added as one piece, so it isn't split across lines.
        if (col + peca.size() > 75) {
            out += "=\r\n";
            col = 0;
            // The dot was judged literal at its old column; after the break it would open a line,
            // so it is escaped now.
            if (peca == ".")
                peca = "=2E";
        }
        out += peca;
        col += int(peca.size());
    }
    out += "\r\n";
}

// The host is pasted into the URL, where characters such as "/", "@" or ":" would change its
// meaning, so only ASCII letters, digits, dots and hyphens pass. IP addresses are accepted first,
// since an IPv6 address contains colons.
bool hostSeguro(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    if (!QHostAddress(host).isNull())
        return true;
    for (const QChar c : host)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'.' && c != u'-')
            return false;
    return true;
}

void defineErro(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
}

// The message being uploaded and how much of it curl has taken; it must outlive the transfer.
struct Leitura {
    QByteArray dados;
    qsizetype pos = 0;
};

// curl's read callback: copies as much as fits in curl's buffer and moves pos on. Once everything
// is taken k is 0, which tells curl that the upload is complete.
size_t le(char* buf, size_t tamanho, size_t n, void* ud)
{
    auto* l = static_cast<Leitura*>(ud);
    const size_t k = std::min(tamanho * n, size_t(l->dados.size() - l->pos));
    memcpy(buf, l->dados.constData() + l->pos, k);
    l->pos += qsizetype(k);
    return k;
}

} // namespace

QStringList destinatarios(const QString& campo)
{
    QStringList r;
    for (QString p : campo.split(QLatin1Char(';'))) {
        p.remove(QLatin1Char(' '));
        r << p;
    }
    return r;
}

// Stricter than EmailValido because the address is written into header lines and between "<" and
// ">" in the envelope. A line break, comma, quote or angle bracket there would end the address
// early or split it.
bool enderecoSeguro(const QString& e)
{
    if (!EmailValido(e))
        return false;
    for (const QChar c : e)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSpace() || c == u',' || c == u'<' || c == u'>'
            || c == u'"' || c == u'\'')
            return false;
    return true;
}

// Surrounding spaces are allowed; empty text, other characters and numbers outside 1..65535 give
// no value.
std::optional<int> portaEmail(const QString& texto)
{
    bool ok = false;
    const int p = texto.trimmed().toInt(&ok);
    if (!ok || p < 1 || p > 65535)
        return std::nullopt;
    return p;
}

// Returns the message for the first failing field, in the order user, password, port, host,
// recipients, and an empty text with CampoEmail::Nenhum when all pass. The password is required
// even when autentica is off. The host is only tested for being empty; its characters are checked
// in EnviaEmail.
QString verificaEmail(const ConfigEmail& c, CampoEmail* campo)
{
    auto falha = [&](CampoEmail f, const QString& texto) {
        if (campo)
            *campo = f;
        return texto;
    };
    auto invalido = [](const QString& e) { return tr_("O email") + u' ' + e + u' ' + tr_("não é válido"); };
    if (c.usuario.isEmpty())
        return falha(CampoEmail::Usuario, tr_("Defina o usuário de email"));
    if (!enderecoSeguro(c.usuario))
        return falha(CampoEmail::Usuario, invalido(c.usuario));
    if (c.senha.isEmpty())
        return falha(CampoEmail::Senha, tr_("Informe a Senha de email"));
    if (!portaEmail(c.porta))
        return falha(CampoEmail::Porta, tr_("Defina uma Porta de Comunicação"));
    if (c.host.trimmed().isEmpty())
        return falha(CampoEmail::Host, tr_("Informe o SMTP"));
    for (const QString& d : destinatarios(c.destino))
        if (!enderecoSeguro(d))
            return falha(CampoEmail::Destino, invalido(d));
    return falha(CampoEmail::Nenhum, {});
}

// The order of a is fixed: channel, band, measured value, first level, second level, and what was
// detected. Missing entries become empty text. Languages other than "es" and "en" get the
// Portuguese wording.
QString textoAlerta(const QString& lingua, const QString& D, const QString& M, const QStringList& a)
{
    const QString C = a.value(0), B = a.value(1), V = a.value(2), L1 = a.value(3), L2 = a.value(4), S = a.value(5);
    const QString niveis = juntaCr({QStringLiteral("(Ala1 = ") + L1 + u')', QStringLiteral("(Ala2 = ") + L2 + u')'});
    if (lingua == u"es")
        return juntaCr({QStringLiteral("En %1 monitor %2, canal %3 detecta %4 en banda %5.").arg(D, M, C, S, B),
                        QStringLiteral("Medido = ") + V, niveis});
    if (lingua == u"en")
        return juntaCr({QStringLiteral("In %1 the monitor %2, channel %3 detected %4 in %5 band.").arg(D, M, C, S, B),
                        QStringLiteral("Value = ") + V, niveis});
    return juntaCr({QStringLiteral("Em %1 o monitor %2, canal %3 detectou %4 na banda %5.").arg(D, M, C, S, B),
                    QStringLiteral("Medido = ") + V, niveis});
}

QString textoEmailTeste()
{
    return juntaCr({tr_("Essa mensagem foi gerada pelo KORU"), tr_("Mirathel") + QStringLiteral(" - Ostrelin"),
                    tr_("Como teste do monitor") + QStringLiteral(" ZR450")});
}

QByteArray montaMensagem(const ConfigEmail& c, const QString& corpo, const QDateTime& data)
{
    QByteArray m;
    // Date with the zone as +hhmm.
    const int off = data.offsetFromUtc() / 60;
    const QByteArray zona = QByteArray(off < 0 ? "-" : "+") + QByteArray::number(std::abs(off) / 60).rightJustified(2, '0')
                            + QByteArray::number(std::abs(off) % 60).rightJustified(2, '0');
    // The C locale keeps day and month names in English, as mail headers require, whatever the
    // system language.
    m += "Date: " + QLocale::c().toString(data, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toLatin1() + zona + "\r\n";
    m += "From: " + c.usuario.toLatin1() + "\r\n";
    m += "Cc: " + destinatarios(c.destino).join(QStringLiteral(", ")).toLatin1() + "\r\n";
    m += "Subject: Aviso ZR450\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=iso-8859-1\r\n";
    m += "Content-Transfer-Encoding: quoted-printable\r\n";
    // The empty line ends the headers; what follows is the body.
    m += "\r\n";
    QString t = corpo;
    // CRLF is reduced first; otherwise its CR would also become a line feed and each such break
    // would add an empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(CR, QLatin1Char('\n'));
    for (const QString& linha : t.split(QLatin1Char('\n')))
        anexaLinhaQP(m, linha.toLatin1());
    return m;
}

bool EnviaEmail(const ConfigEmail& c, const QString& corpo, QString* erro, const QString& certificados)
{
    const auto porta = portaEmail(c.porta);
    if (!porta) {
        defineErro(erro, tr_("Defina uma Porta de Comunicação"));
        return false;
    }
    if (!enderecoSeguro(c.usuario)) {
        defineErro(erro, tr_("O email") + u' ' + c.usuario + u' ' + tr_("não é válido"));
        return false;
    }
    const QStringList dest = destinatarios(c.destino);
    for (const QString& d : dest)
        if (!enderecoSeguro(d)) {
            defineErro(erro, tr_("O email") + u' ' + d + u' ' + tr_("não é válido"));
            return false;
        }
    const QString host = c.host.trimmed();
    if (!hostSeguro(host)) {
        defineErro(erro, tr_("Informe o SMTP"));
        return false;
    }

    static std::once_flag uma;
    // curl's global set-up must run once before any handle is made, and sends may start on several
    // threads.
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        defineErro(erro, QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT)));
        return false;
    }
    const bool ipv6 = QHostAddress(host).protocol() == QAbstractSocket::IPv6Protocol;
    // An IPv6 address needs brackets so that its colons aren't read as the port separator:
    // "[::1]:465".
    const QByteArray url = "smtps://" + (ipv6 ? "[" + host.toLatin1() + "]" : host.toLatin1()) + ':'
                           + QByteArray::number(*porta);
    const QByteArray de = '<' + c.usuario.toLatin1() + '>';
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(nullptr, &curl_slist_free_all);
    // The list is released to curl_slist_append, which returns the head to hold from then on. It
    // copies the text, so the temporary may go, but curl doesn't copy the list itself, so rcpt
    // must live through the transfer.
    for (const QString& d : dest)
        rcpt.reset(curl_slist_append(rcpt.release(), ('<' + d.toLatin1() + '>').constData()));
    const QByteArray usuario = c.usuario.toUtf8(), senha = c.senha.toUtf8();
    const QByteArray ca = certificados.toLocal8Bit();
    Leitura leitura{montaMensagem(c, corpo, QDateTime::currentDateTime()), 0};
    // Zeroed, so an empty buffer after a failure means curl gave no detail and the general text
    // for the code is used.
    char detalhe[CURL_ERROR_SIZE] = {};

    CURL* h = curl.get();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtps");
    // The certificate chain and the host name in it are both checked. Without a certificates file
    // curl uses its default store.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());
    if (c.autentica) {
        curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
    }
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.get());
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, le);
    curl_easy_setopt(h, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, curl_off_t(leitura.dados.size()));
    // Timeouts must not rely on signals, because this also runs on worker threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 30L);
    // Limits the whole transfer to 120 seconds, including the 30 allowed for connecting.
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, detalhe);
    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK) {
        const QString d = QString::fromUtf8(detalhe).trimmed();
        defineErro(erro, d.isEmpty() ? QString::fromUtf8(curl_easy_strerror(rc)) : d);
        return false;
    }
    return true;
}

void EnviaEmailEmSegundoPlano(const ConfigEmail& c, const QString& corpo, QObject* contexto,
                              std::function<void(bool, QString)> fim, const QString& certificados)
{
    // Shared by both lambdas so that it outlives this call. The worker writes it before the thread
    // finishes and the finished handler reads it afterwards, so no lock is needed.
    auto resultado = std::make_shared<std::pair<bool, QString>>(false, QString());
    QThread* t = QThread::create([c, corpo, certificados, resultado] {
        resultado->first = EnviaEmail(c, corpo, &resultado->second, certificados);
    });
    QPointer<QObject> alvo(contexto);
    // The receiver is t, which belongs to the thread that called this function, so fim runs there
    // and that thread needs an event loop. Using contexto as receiver would drop the handler with
    // it, and t would not be deleted.
    QObject::connect(t, &QThread::finished, t, [t, alvo, resultado, fim = std::move(fim)] {
        t->deleteLater();
        // fim is skipped when contexto was null or has been destroyed meanwhile; the mail itself
        // is still sent.
        if (alvo && fim)
            fim(resultado->first, resultado->second);
    });
    t->start();
}

} // namespace koru
