// Feeds arbitrary bytes to the archive reader: it must refuse or read them, never crash or
// allocate past its limits.
#include "core/zip/zip_error.h"
#include "core/zip/zip_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    corvane::zip::ZipLimits limits;
    limits.maxEntries = 64;
    limits.maxEntrySize = 1 << 20;
    limits.maxTotalSize = 4 << 20;
    try {
        corvane::zip::ZipReader reader(bytes, limits);
        for (const QString& name : reader.entryNames()) {
            try {
                (void)reader.read(name);
            } catch (const corvane::zip::ZipError&) {
            }
        }
    } catch (const corvane::zip::ZipError&) {
    }
    return 0;
}
