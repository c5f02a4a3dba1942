#pragma once

#include <QString>
#include <QTemporaryDir>

namespace corvane::testing {

// Points the per-user app-data and config folders at a fresh temporary folder for the lifetime
// of the object, so preferences and embedded databases start empty in every test.
class TempAppData {
public:
    TempAppData();
    ~TempAppData();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome;
    QByteArray m_oldDataHome;
    QByteArray m_oldConfigHome;
};

} // namespace corvane::testing
