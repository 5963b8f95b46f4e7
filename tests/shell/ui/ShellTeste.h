#pragma once
// A user of our own for the main window's tests: temporary home, data and runtime folders, the
// program's names, the shipped bearing database in the user's data folder (as installed), and a
// scripted message service.
#include "device/Espera.h"
#include "platform/IniFile.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <deque>
#include <functional>

namespace koru::teste {

// The link's waits of the tests on the fake collector: short ticks and pauses.
inline Tempos TemposCurtos()
{
    Tempos t;
    t.tick = 20;
    t.pausa = 5;
    t.escritaSerial = 0;
    t.relatorioHid = 0;
    t.icp = 2;
    t.ganho = 2;
    t.ganhoBalanceamento = 2;
    t.ganhoOrbita = 2;
    t.ajusteGanho = 1;
    return t;
}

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
#ifdef KORU_BASE_ROLAMENTOS
        const QString rolamentos = dir.filePath(QStringLiteral("XDG_DATA_HOME/koru"));
        QDir().mkpath(rolamentos);
        QFile::copy(QStringLiteral(KORU_BASE_ROLAMENTOS), rolamentos + QStringLiteral("/KORUR.dll"));
#endif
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
    // The user's settings: Portuguese, the base folder, and what `mais` adds.
    void escreveIni(const QString& base, const std::function<void(IniFile&)>& mais = {}) const
    {
        QDir().mkpath(QFileInfo(ini()).path());
        IniFile f(ini());
        f.WriteBool(QStringLiteral("Idioma"), QStringLiteral("Portugues"), true);
        f.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioBase"), base);
        if (mais)
            mais(f);
        f.save();
    }
};

// The main window's configuration dialogs as a script: each shown is noted (its folder and the
// name it proposed) and answered with the next answer, or cancelled when none is left.
// main->RespondeDialogo = dialogos.responde();
struct RoteiroDialogos {
    std::deque<QString> respostas;
    QStringList pedidos;
    auto responde()
    {
        return [this](auto, const QString& pasta, const QString& nome) {
            pedidos << QDir::cleanPath(pasta) << nome;
            if (respostas.empty())
                return QString();
            const QString r = respostas.front();
            respostas.pop_front();
            return r;
        };
    }
};

// A user whose settings name the base folder <tmp>/Dados (with the data folder Motor), leave new
// windows where they are, and keep the virtual machine as the link.
struct Usuario {
    AmbienteUsuario amb;
    QString base, motor;
    explicit Usuario(const std::function<void(IniFile&)>& mais = {})
    {
        base = amb.dir.filePath(QStringLiteral("Dados")) + QLatin1Char('/');
        motor = base + QStringLiteral("Motor");
        QDir().mkpath(motor);
        amb.escreveIni(base, [&](IniFile& ini) {
            ini.WriteInteger(QStringLiteral("Opções"), QStringLiteral("OrganizaNovaJanela"), 3);
            ini.WriteBool(QStringLiteral("Conexão"), QStringLiteral("MaquinaVirtual"), true);
            if (mais)
                mais(ini);
        });
    }
};

} // namespace koru::teste
