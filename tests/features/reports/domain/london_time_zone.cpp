// Series keys and UTC texts must not depend on the machine's zone. Every test of this executable
// runs in Europe/London, an hour off UTC in summer, set before main() creates the application.
#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace {
const bool kLondonTime = [] {
    qputenv("TZ", QByteArrayLiteral("Europe/London"));
    tzset();
    return true;
}();
} // namespace
