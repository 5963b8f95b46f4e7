#pragma once
// A user of our own for the main window's tests: temporary home, data and runtime folders, the
// program's names, and a scripted message service.
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace koru::teste {

struct AmbienteUsuario {
    QTemporaryDir dir;
    QByteArray antes[4];
    static constexpr const char* Variaveis[4] = {"HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"};

    AmbienteUsuario()
    {
        for (int i = 0; i < 4; ++i) {
            antes[i] = qgetenv(Variaveis[i]);
            const QString p = dir.filePath(QString::fromLatin1(Variaveis[i]));
            QDir().mkpath(p);
            QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            qputenv(Variaveis[i], p.toUtf8());
        }
        QCoreApplication::setOrganizationName(QStringLiteral("Ostrelin"));
        QCoreApplication::setApplicationName(QStringLiteral("KORU"));
    }
    ~AmbienteUsuario()
    {
        for (int i = 0; i < 4; ++i)
            qputenv(Variaveis[i], antes[i]);
    }
    QString home() const { return dir.filePath(QStringLiteral("HOME")); }
    QString ini() const { return dir.filePath(QStringLiteral("XDG_DATA_HOME/Ostrelin/KORU/KORU.ini")); }
};

} // namespace koru::teste
