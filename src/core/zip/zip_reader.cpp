/*
 * Opens a ZIP archive from bytes in memory through libzip and inflates entries one at a time on
 * request. The constructor lists the entries and checks their declared count and sizes against the
 * limits; reading then relies on the recorded sizes for its buffer. Names, indexes and sizes are
 * parallel lists, so a position found by name selects the same entry in the other two. Failures
 * the library reports are thrown as ZipError.
 */
#include "core/zip/zip_reader.h"

#include "core/zip/zip_error.h"

#include <zip.h>

#include <vector>

namespace corvane::zip {

struct ZipReader::State {
    QByteArray bytes;
    zip_t* archive = nullptr;
    QStringList names;
    std::vector<zip_uint64_t> indexes;
    std::vector<qint64> sizes;

    // The body runs before the members are destroyed, so the archive is discarded while the bytes
    // it reads from still exist.
    ~State() {
        if (archive) {
            zip_discard(archive);
        }
    }
};

// A throw from the body still closes the archive: m_state is already built, so its destructor runs
// even though ~ZipReader does not.
ZipReader::ZipReader(const QByteArray& archive, const ZipLimits& limits)
    : m_state(std::make_unique<State>()) {
    if (archive.isEmpty()) {
        // The library would take no bytes for an archive with no entries.
        throw ZipError(QStringLiteral("Not a readable ZIP archive: no data"));
    }
    // The library reads this buffer in place, so the member must stay unchanged for as long as the
    // archive is open.
    m_state->bytes = archive;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(m_state->bytes.constData(), zip_uint64_t(m_state->bytes.size()), 0, &error);
    if (source) {
        m_state->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!m_state->archive) {
            // A failed open leaves the source with the caller; after a successful one the archive
            // owns it and frees it.
            zip_source_free(source);
        }
    }
    if (!m_state->archive) {
        // The library's text belongs to the error object, so it is copied before the object is
        // finished.
        const QString message = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ZipError(QStringLiteral("Not a readable ZIP archive: %1").arg(message));
    }
    zip_error_fini(&error);

    const zip_int64_t count = zip_get_num_entries(m_state->archive, 0);
    if (count < 0 || count > limits.maxEntries) {
        throw ZipError(QStringLiteral("The archive holds %1 entries, more than the %2 allowed").arg(count).arg(limits.maxEntries));
    }
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // An entry without a known name or size is refused, because the fields read below would
        // hold nothing usable.
        if (zip_stat_index(m_state->archive, zip_uint64_t(i), 0, &stat) < 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE)) {
            throw ZipError(QStringLiteral("Damaged archive entry %1: %2").arg(i).arg(QString::fromUtf8(zip_strerror(m_state->archive))));
        }
        const QString name = QString::fromUtf8(stat.name);
        // Compared as unsigned, before the cast to qint64: a declared size of 2^63 or more would
        // turn negative there and pass the test.
        if (stat.size > zip_uint64_t(limits.maxEntrySize)) {
            throw ZipError(QStringLiteral("Archive entry \"%1\" declares %2 bytes, more than the %3 allowed")
                               .arg(name)
                               .arg(stat.size)
                               .arg(limits.maxEntrySize));
        }
        // Each size is already within maxEntrySize and the sum is tested after every step, so with
        // the default limits it reaches at most 256 + 64 = 320 MiB before the throw and cannot
        // overflow.
        total += qint64(stat.size);
        if (total > limits.maxTotalSize) {
            throw ZipError(QStringLiteral("The archive's entries declare more than the %1 bytes allowed in all").arg(limits.maxTotalSize));
        }
        m_state->names.append(name);
        m_state->indexes.push_back(zip_uint64_t(i));
        m_state->sizes.push_back(qint64(stat.size));
    }
}

// Defined here because unique_ptr needs the complete State to delete it.
ZipReader::~ZipReader() = default;

QStringList ZipReader::entryNames() const {
    return m_state->names;
}

bool ZipReader::contains(const QString& name) const {
    return m_state->names.contains(name);
}

QByteArray ZipReader::read(const QString& name) const {
    // With duplicate names the first entry is the one read.
    const qsizetype position = m_state->names.indexOf(name);
    if (position < 0) {
        throw ZipError(QStringLiteral("The archive has no entry \"%1\"").arg(name));
    }
    zip_file_t* file = zip_fopen_index(m_state->archive, m_state->indexes[size_t(position)], 0);
    if (!file) {
        throw ZipError(QStringLiteral("Cannot open archive entry \"%1\": %2").arg(name, QString::fromUtf8(zip_strerror(m_state->archive))));
    }
    const qint64 declared = m_state->sizes[size_t(position)];
    QByteArray content;
    content.resize(qsizetype(declared));
    qint64 filled = 0;
    QString failure;
    // One call may deliver less than was asked for, so reading goes on from where it stopped; an
    // entry that declares 0 bytes skips the loop.
    while (filled < declared) {
        const zip_int64_t got = zip_fread(file, content.data() + filled, zip_uint64_t(declared - filled));
        if (got < 0) {
            failure = QString::fromUtf8(zip_file_strerror(file));
            break;
        }
        if (got == 0) {
            failure = QStringLiteral("entry is shorter than it declares");
            break;
        }
        filled += got;
    }
    if (failure.isEmpty()) {
        // Anything past the declared size means the header lied; reading to the end also lets
        // the library check the entry's checksum.
        char extra = 0;
        const zip_int64_t got = zip_fread(file, &extra, 1);
        if (got < 0) {
            failure = QString::fromUtf8(zip_file_strerror(file));
        } else if (got > 0) {
            failure = QStringLiteral("entry is longer than it declares");
        }
    }
    // Failures are collected in a string rather than thrown at once, so the file is closed first
    // on each of these paths.
    zip_fclose(file);
    if (!failure.isEmpty()) {
        throw ZipError(QStringLiteral("Damaged archive entry \"%1\": %2").arg(name, failure));
    }
    return content;
}

} // namespace corvane::zip
