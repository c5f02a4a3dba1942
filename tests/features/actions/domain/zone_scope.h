#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// Puts the process in another time zone for the scope's life, then puts the old one back.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) : m_old(qgetenv("TZ")), m_hadOld(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZoneScope() {
        if (m_hadOld) {
            qputenv("TZ", m_old);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

private:
    QByteArray m_old;
    bool m_hadOld;
};
