#pragma once

#include "core/time/clock.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace corvane::zip {

// Builds a ZIP archive in memory. Entries keep the order they are added in; each is compressed
// with Deflate, named in UTF-8, stamped with the clock's current time and given ordinary file
// permissions (rw-r--r--). Errors of the archive library throw ZipError with its message.
class ZipWriter {
public:
    explicit ZipWriter(const Clock& clock = Clock::instance());

    void add(const QString& name, const QByteArray& content);
    int entryCount() const { return int(m_entries.size()); }

    // The archive's bytes (a fresh copy); the writer can be reused after it.
    QByteArray bytes() const;

private:
    struct Entry {
        QString name;
        QByteArray content;
    };
    const Clock& m_clock;
    std::vector<Entry> m_entries;
};

} // namespace corvane::zip
