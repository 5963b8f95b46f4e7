#include "support/ServidoresFirmware.h"

#include <QFile>
#include <QNetworkDatagram>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include <archive.h>
#include <archive_entry.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace koru::teste {

namespace {

QByteArray bioParaBytes(BIO* bio)
{
    char* p = nullptr;
    const long n = BIO_get_mem_data(bio, &p);
    return QByteArray(p, int(n));
}

void adicionaExtensao(X509* x, int nid, const char* valor)
{
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
    if (ext) {
        X509_add_ext(x, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

} // namespace

CertificadoTeste GeraCertificadoTeste(const QString& host)
{
    const QByteArray cn = host.toLatin1();
    const QByteArray san = (QHostAddress(host).isNull() ? "DNS:" : "IP:") + cn;
    CertificadoTeste c;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> chave(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> x(X509_new(), &X509_free);
    if (!chave || !x)
        return c;
    X509_set_version(x.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(x.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(x.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(x.get()), 24 * 3600);
    X509_set_pubkey(x.get(), chave.get());
    X509_NAME* nome = X509_get_subject_name(x.get());
    X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn.constData()), -1, -1, 0);
    X509_set_issuer_name(x.get(), nome);
    adicionaExtensao(x.get(), NID_basic_constraints, "critical,CA:TRUE");
    adicionaExtensao(x.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    adicionaExtensao(x.get(), NID_subject_alt_name, san.constData());
    adicionaExtensao(x.get(), NID_subject_key_identifier, "hash");
    if (!X509_sign(x.get(), chave.get(), EVP_sha256()))
        return c;
    std::unique_ptr<BIO, decltype(&BIO_free)> bc(BIO_new(BIO_s_mem()), &BIO_free);
    std::unique_ptr<BIO, decltype(&BIO_free)> bk(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(bc.get(), x.get());
    PEM_write_bio_PrivateKey(bk.get(), chave.get(), nullptr, nullptr, 0, nullptr, nullptr);
    c.certificado = bioParaBytes(bc.get());
    c.chave = bioParaBytes(bk.get());
    return c;
}

// ---- https ---------------------------------------------------------------------------------------

ServidorHttpsTeste::ServidorHttpsTeste(QObject* parent) : QObject(parent), m_servidor(new QSslServer(this))
{
    connect(m_servidor, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = m_servidor->nextPendingConnection()) {
            auto pedido = std::make_shared<QByteArray>();
            connect(s, &QTcpSocket::readyRead, s, [this, s, pedido] {
                pedido->append(s->readAll());
                if (!pedido->contains("\r\n\r\n"))
                    return;
                ++pedidos;
                const QList<QByteArray> linha = pedido->left(pedido->indexOf("\r\n")).split(' ');
                const QString caminho = QString::fromLatin1(linha.value(1)).mid(1);
                QByteArray resposta;
                if (linha.value(0) == "GET" && arquivos.contains(caminho)) {
                    const QByteArray corpo = arquivos.value(caminho);
                    resposta = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                               + QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
                } else {
                    resposta = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
                }
                s->write(resposta);
                s->disconnectFromHost();
            });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

bool AbreServidorTls(QSslServer& servidor, const QString& arquivoCertificado, const QString& host)
{
    const CertificadoTeste c = GeraCertificadoTeste(host);
    if (c.certificado.isEmpty())
        return false;
    QFile f(arquivoCertificado);
    if (!f.open(QIODevice::WriteOnly) || f.write(c.certificado) != c.certificado.size())
        return false;
    f.close();
    QSslConfiguration cfg = QSslConfiguration::defaultConfiguration();
    cfg.setLocalCertificate(QSslCertificate(c.certificado, QSsl::Pem));
    cfg.setPrivateKey(QSslKey(c.chave, QSsl::Ec, QSsl::Pem));
    cfg.setPeerVerifyMode(QSslSocket::VerifyNone);
    servidor.setSslConfiguration(cfg);
    return servidor.listen(QHostAddress::LocalHost, 0);
}

ServidorHttpsTeste::~ServidorHttpsTeste() = default;

bool ServidorHttpsTeste::abre()
{
    return m_pasta.isValid() && AbreServidorTls(*m_servidor, arquivoCertificado());
}

QString ServidorHttpsTeste::url(const QString& nome) const
{
    return QStringLiteral("https://127.0.0.1:%1/%2").arg(m_servidor->serverPort()).arg(nome);
}

QString ServidorHttpsTeste::arquivoCertificado() const { return m_pasta.filePath(QStringLiteral("teste.pem")); }

// ---- TFTP -----------------------------------------------------------------------------------------

ServidorTftpTeste::ServidorTftpTeste(QObject* parent) : QObject(parent)
{
    connect(&m_escuta, &QUdpSocket::readyRead, this, &ServidorTftpTeste::dadosEscuta);
    connect(&m_transferencia, &QUdpSocket::readyRead, this, &ServidorTftpTeste::dadosTransferencia);
}

bool ServidorTftpTeste::abre(const QHostAddress& endereco, quint16 porta)
{
    m_endereco = endereco;
    return m_escuta.bind(endereco, porta, QAbstractSocket::DontShareAddress);
}

void ServidorTftpTeste::dadosEscuta()
{
    while (m_escuta.hasPendingDatagrams()) {
        const QNetworkDatagram d = m_escuta.receiveDatagram();
        const QByteArray b = d.data();
        if (b == "R") {
            ++erres;
            ordem << "R";
            continue;
        }
        if (b.size() < 4 || b[0] != 0 || b[1] != 2)
            continue;
        // Write request: opcode 2, file name, 0, mode, 0, then any options.
        const QList<QByteArray> campos = b.mid(2).split('\0');
        nome = campos.value(0);
        modo = campos.value(1);
        opcoes = campos.mid(2);
        while (!opcoes.isEmpty() && opcoes.last().isEmpty())
            opcoes.removeLast();
        ordem << "WRQ";
        m_cliente = d.senderAddress();
        m_portaCliente = quint16(d.senderPort());
        m_bloco = 0;
        recebido.clear();
        completo = false;
        m_transferencia.close();
        // The transfer goes on from a port of its own (the server's transfer identifier).
        if (m_transferencia.bind(m_endereco, 0, QAbstractSocket::DontShareAddress))
            ack(0);
    }
}

void ServidorTftpTeste::dadosTransferencia()
{
    while (m_transferencia.hasPendingDatagrams()) {
        const QByteArray b = m_transferencia.receiveDatagram().data();
        if (b.size() < 4 || b[0] != 0 || b[1] != 3)
            continue;
        const quint16 bloco = quint16((quint8(b[2]) << 8) | quint8(b[3]));
        if (bloco == quint16(m_bloco + 1)) {
            m_bloco = bloco;
            recebido += b.mid(4);
            if (b.size() - 4 < 512) {
                completo = true;
                ordem << "FIM";
            }
        }
        ack(bloco);
    }
}

void ServidorTftpTeste::ack(quint16 bloco)
{
    QByteArray a(4, '\0');
    a[1] = 4;
    a[2] = char(bloco >> 8);
    a[3] = char(bloco & 0xFF);
    m_transferencia.writeDatagram(a, m_cliente, m_portaCliente);
}

// ---- Archives ----------------------------------------------------------------------------------------

QByteArray ArquivoZip(const QList<QPair<QString, QByteArray>>& entradas)
{
    qsizetype total = 4096;
    for (const auto& e : entradas)
        total += e.second.size() + e.first.size() + 512;
    QByteArray buffer(total, '\0');
    size_t usado = 0;
    std::unique_ptr<archive, decltype(&archive_write_free)> a(archive_write_new(), &archive_write_free);
    archive_write_set_format_zip(a.get());
    archive_write_open_memory(a.get(), buffer.data(), size_t(buffer.size()), &usado);
    for (const auto& [nome, conteudo] : entradas) {
        std::unique_ptr<archive_entry, decltype(&archive_entry_free)> e(archive_entry_new(), &archive_entry_free);
        const QByteArray n = nome.toUtf8();
        archive_entry_set_pathname(e.get(), n.constData());
        archive_entry_set_filetype(e.get(), AE_IFREG);
        archive_entry_set_perm(e.get(), 0644);
        archive_entry_set_size(e.get(), conteudo.size());
        archive_write_header(a.get(), e.get());
        archive_write_data(a.get(), conteudo.constData(), size_t(conteudo.size()));
    }
    archive_write_close(a.get());
    buffer.truncate(qsizetype(usado));
    return buffer;
}

} // namespace koru::teste
