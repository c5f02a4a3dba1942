#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace corvane::testing {

// Puts the process in the time zone `zone` ("Europe/London") for the scope's life, then puts the
// old one back. A test that depends on the zone makes one first, so its executable passes alone,
// whatever the machine's zone and the runner's environment:
//
//     const ZoneScope london("Europe/London");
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
    ZoneScope(const ZoneScope&) = delete;
    ZoneScope& operator=(const ZoneScope&) = delete;

private:
    QByteArray m_old;
    bool m_hadOld;
};

} // namespace corvane::testing
