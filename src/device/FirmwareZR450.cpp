// Firmware update steps: https download (libcurl), archive extraction (libarchive) and the
// TFTP write (libcurl).
#include "device/FirmwareZR450.h"

#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <archive.h>
#include <archive_entry.h>
#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace koru {

namespace {

void iniciaCurl()
{
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

using Curl = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

Curl novoCurl()
{
    iniciaCurl();
    return Curl(curl_easy_init(), &curl_easy_cleanup);
}

struct Recepcao {
    QByteArray* dados;
    qint64 limite;
    bool excedeu = false;
};

size_t recebe(char* p, size_t tamanho, size_t n, void* ud)
{
    auto* r = static_cast<Recepcao*>(ud);
    const size_t total = tamanho * n;
    if (r->dados->size() + qint64(total) > r->limite) {
        r->excedeu = true;
        return 0;
    }
    r->dados->append(p, qsizetype(total));
    return total;
}

struct Envio {
    QFile* arquivo;
    const std::function<void(qint64, qint64)>* progresso;
    const std::atomic<bool>* cancela;
    qint64 total;
    qint64 ultimo = -1;
};

size_t le(char* p, size_t tamanho, size_t n, void* ud)
{
    auto* e = static_cast<Envio*>(ud);
    const qint64 lidos = e->arquivo->read(p, qint64(tamanho * n));
    return lidos < 0 ? CURL_READFUNC_ABORT : size_t(lidos);
}

int progressoDownload(void* ud, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto* cancela = static_cast<const std::atomic<bool>*>(ud);
    return cancela && cancela->load() ? 1 : 0;
}

int progressoEnvio(void* ud, curl_off_t, curl_off_t, curl_off_t, curl_off_t enviados)
{
    auto* e = static_cast<Envio*>(ud);
    if (e->cancela && e->cancela->load())
        return 1;
    if (*e->progresso && qint64(enviados) != e->ultimo) {
        e->ultimo = qint64(enviados);
        (*e->progresso)(e->ultimo, e->total);
    }
    return 0;
}

QString mensagemCurl(CURLcode rc, const char* detalhe)
{
    const QString texto = QString::fromUtf8(detalhe).trimmed();
    return texto.isEmpty() ? QString::fromUtf8(curl_easy_strerror(rc)) : texto;
}

void defineErro(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
}

} // namespace

bool BaixaHttps(const QString& url, QByteArray& dados, QString* erro, const QString& certificados, qint64 limite,
                const std::atomic<bool>* cancela)
{
    dados.clear();
    const QUrl endereco(url.trimmed(), QUrl::StrictMode);
    if (!endereco.isValid() || endereco.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0
        || endereco.host().isEmpty()) {
        defineErro(erro, tr_("O endereço do firmware deve ser um endereço https"));
        return false;
    }
    Curl c = novoCurl();
    if (!c) {
        defineErro(erro, QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT)));
        return false;
    }
    const QByteArray urlBytes = endereco.toEncoded();
    const QByteArray ca = certificados.toLocal8Bit();
    char detalhe[CURL_ERROR_SIZE] = {};
    Recepcao r{&dados, limite};
    curl_easy_setopt(c.get(), CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(c.get(), CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    if (!certificados.isEmpty())
        curl_easy_setopt(c.get(), CURLOPT_CAINFO, ca.constData());
    curl_easy_setopt(c.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_TIME, 30L);
    curl_easy_setopt(c.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limite));
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, recebe);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, progressoDownload);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancela));
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, detalhe);
    const CURLcode rc = curl_easy_perform(c.get());
    if (rc == CURLE_OK)
        return true;
    dados.clear();
    if (r.excedeu || rc == CURLE_FILESIZE_EXCEEDED)
        defineErro(erro, tr_("O arquivo de firmware é grande demais"));
    else
        defineErro(erro, mensagemCurl(rc, detalhe));
    return false;
}

QString VersaoDoFirmware(const QString& nome)
{
    QString v = nome;
    v.remove(QStringLiteral("ZR450R"), Qt::CaseInsensitive);
    v.remove(QStringLiteral(".hex"), Qt::CaseInsensitive);
    return v;
}

bool NumeroVersao(const QString& versao, quint16& numero)
{
    static const QRegularExpression digitos(QStringLiteral("^[0-9]{1,5}$"));
    if (!digitos.match(versao).hasMatch())
        return false;
    const uint v = versao.toUInt();
    if (v > 0xFFFF)
        return false;
    numero = quint16(v);
    return true;
}

namespace {

bool extrai(const QByteArray& arquivo, QString& nome, QByteArray& conteudo, qint64 limite)
{
    static const QRegularExpression padrao(QStringLiteral("^ZR450R.*\\.hex$"), QRegularExpression::CaseInsensitiveOption);
    std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), &archive_read_free);
    if (!a)
        return false;
    archive_read_support_filter_all(a.get());
    // Archive formats only: formats that name files on this disk (mtree) are not read.
    archive_read_support_format_rar(a.get());
    archive_read_support_format_rar5(a.get());
    archive_read_support_format_zip(a.get());
    archive_read_support_format_7zip(a.get());
    archive_read_support_format_tar(a.get());
    if (archive_read_open_memory(a.get(), arquivo.constData(), size_t(arquivo.size())) != ARCHIVE_OK)
        return false;
    archive_entry* entrada = nullptr;
    int entradas = 0;
    int rc;
    while ((rc = archive_read_next_header(a.get(), &entrada)) == ARCHIVE_OK) {
        if (++entradas > 1 || archive_entry_filetype(entrada) != AE_IFREG)
            return false;
        const char* utf8 = archive_entry_pathname_utf8(entrada);
        const char* bruto = archive_entry_pathname(entrada);
        const QString n = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(bruto ? bruto : "");
        if (!nomeSeguro(n) || !padrao.match(n).hasMatch())
            return false;
        if (archive_entry_size_is_set(entrada) && archive_entry_size(entrada) > limite)
            return false;
        char bloco[16384];
        for (;;) {
            const la_ssize_t lidos = archive_read_data(a.get(), bloco, sizeof bloco);
            if (lidos < 0)
                return false;
            if (lidos == 0)
                break;
            if (conteudo.size() + lidos > limite)
                return false;
            conteudo.append(bloco, qsizetype(lidos));
        }
        nome = n;
    }
    return rc == ARCHIVE_EOF && entradas == 1;
}

} // namespace

bool ExtraiFirmware(const QByteArray& arquivo, QString& nome, QByteArray& conteudo, qint64 limite)
{
    nome.clear();
    conteudo.clear();
    if (extrai(arquivo, nome, conteudo, limite))
        return true;
    nome.clear();
    conteudo.clear();
    return false;
}

bool EnviaTftp(const QHostAddress& servidor, quint16 porta, const QString& nomeRemoto, const QString& arquivo,
               const std::function<void(qint64, qint64)>& progresso, QString* erro, const std::atomic<bool>* cancela)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        defineErro(erro, f.errorString());
        return false;
    }
    Curl c = novoCurl();
    if (!c) {
        defineErro(erro, QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT)));
        return false;
    }
    const QString host = servidor.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + servidor.toString() + QLatin1Char(']')
                             : servidor.toString();
    const QByteArray url = QStringLiteral("tftp://%1:%2/%3").arg(host).arg(porta).arg(nomeRemoto).toUtf8();
    char detalhe[CURL_ERROR_SIZE] = {};
    Envio e{&f, &progresso, cancela, f.size()};
    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "tftp");
    curl_easy_setopt(c.get(), CURLOPT_TFTP_NO_OPTIONS, 1L);
    curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.get(), CURLOPT_READFUNCTION, le);
    curl_easy_setopt(c.get(), CURLOPT_READDATA, &e);
    curl_easy_setopt(c.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(e.total));
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    // The collector's receive time-out: a write request that gets no answer in 4 s fails.
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT_MS, 4000L);
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, 300L);
    curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, progressoEnvio);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, &e);
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, detalhe);
    const CURLcode rc = curl_easy_perform(c.get());
    if (rc != CURLE_OK) {
        defineErro(erro, mensagemCurl(rc, detalhe));
        return false;
    }
    if (progresso)
        progresso(e.total, e.total);
    return true;
}

} // namespace koru
