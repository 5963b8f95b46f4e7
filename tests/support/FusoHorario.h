#pragma once
// The program's local time zone for the length of a scope: TZ is set and read again by the C
// library, whose local time Qt's follows; the zone before comes back at the end. The zones are
// tzdata's (scripts/install-deps.sh installs it).
#include <QByteArray>
#include <QDateTime>
#include <QtGlobal>

#include <ctime>

namespace koru::teste {

class FusoHorario {
public:
    explicit FusoHorario(const char* zona) : m_tinha(qEnvironmentVariableIsSet("TZ")), m_antes(qgetenv("TZ"))
    {
        qputenv("TZ", zona);
        tzset();
    }
    ~FusoHorario()
    {
        if (m_tinha)
            qputenv("TZ", m_antes);
        else
            qunsetenv("TZ");
        tzset();
    }
    FusoHorario(const FusoHorario&) = delete;
    FusoHorario& operator=(const FusoHorario&) = delete;

    // Seconds the local clock is ahead of UTC at an instant given in UTC: lets a test check that
    // the zone is really in force (an unknown zone reads as UTC).
    static int deslocamento(const QDateTime& utc) { return utc.toLocalTime().offsetFromUtc(); }

private:
    bool m_tinha;
    QByteArray m_antes;
};

} // namespace koru::teste
