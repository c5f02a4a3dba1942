#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace corvane::zip {

// Bounds on what an archive from outside may make the reader hold; every one is checked against
// the sizes the archive declares before anything is inflated, and again while inflating.
struct ZipLimits {
    int maxEntries = 1000;
    qint64 maxEntrySize = 64LL * 1024 * 1024;
    qint64 maxTotalSize = 256LL * 1024 * 1024;
};

// Reads a ZIP archive held in memory. Construction checks the archive's structure and the
// limits and throws ZipError when either fails; the reader keeps its own copy of the bytes.
class ZipReader {
public:
    explicit ZipReader(const QByteArray& archive, const ZipLimits& limits = {});
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    // Entry names in the order the archive stores them.
    QStringList entryNames() const;
    bool contains(const QString& name) const;
    // The uncompressed bytes of one entry; ZipError when it is missing, damaged or larger than
    // it declared.
    QByteArray read(const QString& name) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace corvane::zip
