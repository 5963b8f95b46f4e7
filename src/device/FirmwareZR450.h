#pragma once
// The steps of the ZR450's firmware update: the archive downloaded over https (certificates
// checked), the one firmware file taken out of it, its version, and the TFTP write of the file
// to the collector. Each step blocks its caller; RedeZR450 runs the download and the transfer
// on a worker thread.
#include <QByteArray>
#include <QHostAddress>
#include <QString>

#include <atomic>
#include <functional>

namespace koru {

// Largest archive downloaded and largest firmware file taken out of it.
inline constexpr qint64 LimiteArquivoFirmware = 32 * 1024 * 1024;
inline constexpr qint64 LimiteHexFirmware = 16 * 1024 * 1024;

// Downloads an https address into dados. Only https is followed, also through redirects; the
// server's certificate and name are checked against the system's certificates or, when
// certificados names a file, against the certificates in it. False with a message in erro when
// the address is not https, the server cannot be reached or refuses, the certificate does not
// check, the answer is larger than limite, or cancela becomes true.
bool BaixaHttps(const QString& url, QByteArray& dados, QString* erro, const QString& certificados = {},
                qint64 limite = LimiteArquivoFirmware, const std::atomic<bool>* cancela = nullptr);

// The firmware file of an archive (any format the archive library reads, RAR included): the
// archive holds exactly one entry, a regular file named "ZR450R" + version + ".hex" (case
// ignored) with no folder in its name and at most limite bytes. False for anything else.
bool ExtraiFirmware(const QByteArray& arquivo, QString& nome, QByteArray& conteudo,
                    qint64 limite = LimiteHexFirmware);

// The version text of a firmware file name: every "ZR450R" and ".hex" removed, case ignored
// ("ZR450R106.hex" gives "106").
QString VersaoDoFirmware(const QString& nome);
// The version as a number; false when the text is not a whole number from 0 to 65535.
bool NumeroVersao(const QString& versao, quint16& numero);

// Writes a local file to a TFTP server under nomeRemoto: a plain write request (RFC 1350),
// octet mode, no options, from a port the system chooses. progresso(feito, total) is called on
// the calling thread as blocks are acknowledged. False with a message in erro when the file
// cannot be read, the server does not answer or refuses, or cancela becomes true.
bool EnviaTftp(const QHostAddress& servidor, quint16 porta, const QString& nomeRemoto, const QString& arquivo,
               const std::function<void(qint64 feito, qint64 total)>& progresso, QString* erro,
               const std::atomic<bool>* cancela = nullptr);

} // namespace koru
