// The route collector's commands of the fake collector, with its storage in a folder.
#include "support/FakeCollector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace koru::teste {

namespace {

// The routes of the storage: number and name, by number.
QList<std::pair<int, QByteArray>> rotasGuardadas(const QString& pasta)
{
    QList<std::pair<int, QByteArray>> r;
    for (const QFileInfo& fi : QDir(pasta).entryInfoList({QStringLiteral("*.DIR")}, QDir::Files)) {
        // A file whose base name is not a number, or that cannot be opened, is no route and is
        // passed over.
        bool ok = false;
        const int n = fi.completeBaseName().toInt(&ok);
        QFile f(fi.filePath());
        if (!ok || !f.open(QIODevice::ReadOnly))
            continue;
        r.append({n, f.readLine().trimmed()});
    }
    // The folder lists by name, which puts "10.DIR" before "2.DIR"; sorting the pairs restores the
    // numeric order.
    std::sort(r.begin(), r.end());
    return r;
}

// A file that cannot be opened gives no lines, the same as an empty one.
QStringList linhasArquivo(const QString& caminho)
{
    QFile f(caminho);
    QStringList linhas;
    if (!f.open(QIODevice::ReadOnly))
        return linhas;
    QByteArray b = f.readAll();
    // CR LF pairs go first; replacing single CRs before them would turn one line end into two.
    b.replace("\r\n", "\n");
    b.replace('\r', '\n');
    for (const QByteArray& l : b.split('\n'))
        linhas << QString::fromLatin1(l);
    // Splitting leaves an empty piece after the final line end. One such piece is removed, so
    // blank lines before it are kept.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

} // namespace

// Sends a folder's files between the two marker lines, in name order. A folder that is missing or
// empty still gets both markers, so the receiver sees a complete, empty transfer.
void FakeCollector::enviaArquivos(const QString& pasta, const char* inicio, const char* fim, const QString& primeiro)
{
    responde(inicio);
    QStringList nomes = QDir(pasta).entryList(QDir::Files, QDir::Name);
    // The preferred file moves to the front when it is in the folder and is not invented when it
    // is absent.
    if (!primeiro.isEmpty() && nomes.removeAll(primeiro) > 0)
        nomes.prepend(primeiro);
    for (const QString& nome : nomes) {
        responde("OPEN_FILE " + nome.toLatin1());
        for (const QString& l : linhasArquivo(QDir(pasta).filePath(nome)))
            responde("LN() " + l.toLatin1());
        responde("CLOSE_FILE");
    }
    responde(fim);
}

// The result tells whether the command is one of the route set, not whether it succeeded: a known
// command that fails is answered here and still returns true, so the caller adds no second reply.
bool FakeCollector::comandoRota(const QByteArray& cmd)
{
    const QList<QByteArray> campos = cmd.split('\t');
    const QByteArray& nome = campos[0];
    static const QByteArrayList conhecidos = {"IS_MOUNTED", "GET_ROTAS", "CD_DIR", "APPEND", "GET_FILES",
                                              "GET_BAL", "GET_LOG", "SET_TIME"};
    if (!conhecidos.contains(nome))
        return false;
    // The prefix is compared with the whole command, fields included, so the error can be limited
    // to one route or file.
    if (opcoes.errosCmd > 0 && !opcoes.erroEm.isEmpty() && cmd.startsWith(opcoes.erroEm)) {
        --opcoes.errosCmd;
        responde("CMD_ERRO");
        return true;
    }
    const QString& pasta = opcoes.pastaRotas;
    if (nome == "IS_MOUNTED") {
        responde(opcoes.mountErro ? "MOUNT_ERRO" : "MOUNT_OK");
    } else if (nome == "GET_ROTAS") {
        responde("Ini_Rotas");
        if (pasta.isEmpty()) {
            responde("RT() 1-ROTA 1");
            responde("RT() 2-ROTA 2");
        }
        // Without a storage folder this loop runs over an empty list and the two fixed routes
        // stand alone.
        for (const auto& [n, r] : pasta.isEmpty() ? decltype(rotasGuardadas(pasta)){} : rotasGuardadas(pasta))
            responde("RT() " + QByteArray::number(n) + '-' + r);
        responde("Fim_Rotas");
    } else if (nome == "CD_DIR" && campos.size() >= 2 && !pasta.isEmpty()) {
        // Takes the lowest free number: with "0.DIR" and "2.DIR" present the new route is 1.
        int livre = 0;
        while (QFile::exists(QDir(pasta).filePath(QStringLiteral("%1.DIR").arg(livre))))
            ++livre;
        QFile f(QDir(pasta).filePath(QStringLiteral("%1.DIR").arg(livre)));
        if (!f.open(QIODevice::WriteOnly) || !QDir(pasta).mkpath(QString::number(livre))) {
            responde("CMD_ERRO");
            return true;
        }
        // The name becomes the first line of the file, where rotasGuardadas looks for it.
        f.write(campos[1] + "\r\n");
        responde("ROTA_LIVRE " + QByteArray::number(livre));
    } else if (nome == "APPEND" && campos.size() >= 4 && !pasta.isEmpty()) {
        // Opening creates the file but not its folder, so the route must already exist from
        // "CD_DIR".
        QFile f(QDir(pasta).filePath(QString::fromLatin1(campos[1] + '/' + campos[2])));
        if (campos[2].contains('/') || !f.open(QIODevice::Append)) {
            responde("CMD_ERRO");
            return true;
        }
        // The text may itself contain tabs, which the split removed, so the remaining fields are
        // joined again.
        f.write(campos.mid(3).join('\t') + "\r\n");
        responde("CMD_OK");
    } else if (nome == "GET_FILES" && campos.size() >= 2) {
        enviaArquivos(QDir(pasta).filePath(QString::fromLatin1(campos[1].trimmed())), "Ini_Importa", "Fim_Importa",
                      QStringLiteral("TOTAL.RTT"));
    } else if (nome == "GET_BAL") {
        enviaArquivos(QDir(pasta).filePath(QStringLiteral("DIRBAL")), "Ini_Bal", "Fim_Bal");
    } else if (nome == "GET_LOG") {
        enviaArquivos(QDir(pasta).filePath(QStringLiteral("DIRLOG")), "Ini_Log", "Fim_Log");
    } else if (nome == "SET_TIME") {
        QStringList c;
        for (const QByteArray& b : campos.mid(1))
            c << QString::fromLatin1(b);
        opcoes.horaAcertada << c.join(QLatin1Char('\t'));
        responde("CMD_OK");
    } else {
        // Also reached by a known command with too few fields, or by one that writes when there is
        // no storage folder.
        responde("CMD_ERRO");
    }
    return true;
}

} // namespace koru::teste
