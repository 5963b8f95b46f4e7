#pragma once
// Office files read back by LibreOffice, where it is installed: soffice converts them headless
// (a spreadsheet to CSV, a document to PDF). Each conversion runs in a user profile of its own:
// two soffice started at once with one profile meet, and the second hands its files to the
// first and converts nothing. The tests that use it carry the label "libreoffice" and skip
// themselves where soffice is missing.
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace koru::teste {

// soffice's path; empty where LibreOffice is not installed.
inline QString programaSoffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// Converts each file into pasta with soffice --convert-to filtro ("csv:Text - txt - csv
// (StarCalc):44,34,76", "pdf"), reading them with filtroEntrada when one is given. The
// converted files' paths, in the files' order (a file that was not converted gives an empty
// path); saida gets what soffice said.
inline QStringList converteComSoffice(const QStringList& arquivos, const QString& filtro, const QString& pasta,
                                      const QString& filtroEntrada = {}, QString* saida = nullptr)
{
    QTemporaryDir perfil;
    QStringList args{QStringLiteral("--headless"), QStringLiteral("--norestore"),
                     QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(perfil.path()).toString()};
    if (!filtroEntrada.isEmpty())
        args << QStringLiteral("--infilter=") + filtroEntrada;
    args << QStringLiteral("--convert-to") << filtro << QStringLiteral("--outdir") << pasta << arquivos;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programaSoffice(), args);
    if (!p.waitForFinished(120000))
        p.kill();
    p.waitForFinished();
    if (saida)
        *saida = QString::fromUtf8(p.readAll());
    const QString extensao = filtro.section(QLatin1Char(':'), 0, 0);
    QStringList convertidos;
    for (const QString& a : arquivos) {
        const QString c = pasta + QLatin1Char('/') + QFileInfo(a).completeBaseName() + QLatin1Char('.') + extensao;
        convertidos << (QFileInfo::exists(c) ? c : QString());
    }
    return convertidos;
}

} // namespace koru::teste
