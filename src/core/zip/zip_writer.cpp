#include "core/zip/zip_writer.h"

#include "core/zip/zip_error.h"

#include <zip.h>

#include <ctime>

namespace corvane::zip {

namespace {

constexpr zip_uint32_t kFilePermissions = 0100644; // regular file, rw-r--r--
// zlib's own default: the library would otherwise take the slowest level for a few per cent.
constexpr zip_uint32_t kDeflateLevel = 6;

QString libraryMessage(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

// Owns the in-memory source the archive is written to; the archive itself is closed or
// discarded before this goes.
struct BufferSource {
    zip_source_t* source = nullptr;
    ~BufferSource() {
        if (source) {
            zip_source_free(source);
        }
    }
};

} // namespace

ZipWriter::ZipWriter(const Clock& clock)
    : m_clock(clock) {}

void ZipWriter::add(const QString& name, const QByteArray& content) {
    m_entries.push_back({name, content});
}

QByteArray ZipWriter::bytes() const {
    zip_error_t error;
    zip_error_init(&error);
    BufferSource buffer;
    buffer.source = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (!buffer.source) {
        const QString message = libraryMessage(&error);
        zip_error_fini(&error);
        throw ZipError(message);
    }
    // The archive takes one reference and drops it on close; keep ours to read the result.
    zip_source_keep(buffer.source);
    zip_t* archive = zip_open_from_source(buffer.source, ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_source_free(buffer.source); // the reference the archive did not take
        const QString message = libraryMessage(&error);
        zip_error_fini(&error);
        throw ZipError(message);
    }
    zip_error_fini(&error);

    const auto fail = [&archive]() {
        const QString message = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
        throw ZipError(message);
    };

    const std::time_t stamp = std::time_t(m_clock.now().microsecondsSinceEpoch() / 1000000);
    for (const Entry& entry : m_entries) {
        // The archive reads the content when it is closed; m_entries keeps it alive until then.
        zip_source_t* data = zip_source_buffer(archive, entry.content.constData(), zip_uint64_t(entry.content.size()), 0);
        if (!data) {
            fail();
        }
        const QByteArray name = entry.name.toUtf8();
        const zip_int64_t index = zip_file_add(archive, name.constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            fail();
        }
        const auto at = zip_uint64_t(index);
        if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, kDeflateLevel) < 0
            || zip_file_set_mtime(archive, at, stamp, 0) < 0
            || zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, kFilePermissions << 16) < 0) {
            fail();
        }
    }
    if (zip_close(archive) < 0) {
        fail();
    }

    zip_stat_t stat;
    if (zip_source_stat(buffer.source, &stat) < 0 || zip_source_open(buffer.source) < 0) {
        throw ZipError(libraryMessage(zip_source_error(buffer.source)));
    }
    QByteArray result;
    result.resize(qsizetype(stat.size));
    const zip_int64_t read = zip_source_read(buffer.source, result.data(), stat.size);
    zip_source_close(buffer.source);
    if (read < 0 || zip_uint64_t(read) != stat.size) {
        throw ZipError(libraryMessage(zip_source_error(buffer.source)));
    }
    return result;
}

} // namespace corvane::zip
