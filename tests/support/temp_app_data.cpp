/*
 * Saves three environment variables before redirecting them into the temporary folder, then writes
 * the saved values back on destruction. The change is process-wide, so overlapping objects must
 * end in reverse order.
 */
#include "support/temp_app_data.h"

#include <QStandardPaths>

namespace corvane::testing {

TempAppData::TempAppData()
    : m_oldHome(qgetenv("HOME"))
    , m_oldDataHome(qgetenv("XDG_DATA_HOME"))
    , m_oldConfigHome(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", m_dir.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/config")).toUtf8());
}

TempAppData::~TempAppData() {
    qputenv("HOME", m_oldHome);
    qputenv("XDG_DATA_HOME", m_oldDataHome);
    qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
}

} // namespace corvane::testing
