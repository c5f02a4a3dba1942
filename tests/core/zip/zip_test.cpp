/*
 * Builds ZIP archives in memory and checks them from two sides: by reading them back with
 * ZipReader, and by opening them with libzip itself to see how the entries were stored. The bad
 * archives include good ones whose bytes are cut or whose declared size is rewritten. The reader
 * refuses broken structure and exceeded limits while it is constructed, but a declared size that
 * is too small only shows when the entry is read.
 */
#include "core/zip/zip_error.h"
#include "core/zip/zip_reader.h"
#include "core/zip/zip_writer.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <functional>

namespace corvane::zip {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::FakeClock;

QByteArray archiveOf(const std::vector<std::pair<QString, QByteArray>>& entries, const Clock& clock) {
    ZipWriter writer(clock);
    for (const auto& [name, content] : entries) {
        writer.add(name, content);
    }
    return writer.bytes();
}

// Opens the archive with the library directly, to check what the writer stored.
void inspect(const QByteArray& archive, const std::function<void(zip_t*)>& check) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the bytes with the caller: libzip reads them in place, so the archive must
    // outlive za.
    zip_source_t* source = zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &error);
    ASSERT_NE(source, nullptr);
    // ZIP_CHECKCONS also compares the headers with each other, so opening is a check in itself.
    // From here za owns the source.
    zip_t* za = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    ASSERT_NE(za, nullptr) << zip_error_strerror(&error);
    // An ASSERT that fails inside check returns from the lambda only, so the archive is still
    // discarded.
    check(za);
    zip_discard(za);
    zip_error_fini(&error);
}

void setLittleEndian32(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    }
}

// Rewrites the uncompressed size that the local and the central header of the first entry declare.
QByteArray withDeclaredSize(QByteArray archive, quint32 size) {
    const qsizetype local = archive.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype central = archive.indexOf(QByteArray("PK\x01\x02", 4));
    // The uncompressed size lies 22 bytes into the local header and 24 into the central one, which
    // has an extra two-byte version field. Both get the same value so that they agree.
    setLittleEndian32(archive, local + 22, size);
    setLittleEndian32(archive, central + 24, size);
    return archive;
}

TEST(Zip, writtenEntriesKeepOrderNamesAndContent) {
    FakeClock clock;
    // 3000 repetitive bytes, enough for the saving to outweigh the headers of all four entries in
    // the size check at the end.
    const QByteArray text = QByteArray("<root>").repeated(500);
    const QByteArray archive = archiveOf({{QStringLiteral("[Content_Types].xml"), text},
                                          {QStringLiteral("xl/média/ünïcode.xml"), QByteArray("é", 2)},
                                          {QStringLiteral("empty.bin"), QByteArray()},
                                          {QStringLiteral("a/b.bin"), QByteArray("\x00\x01\x02", 3)}},
                                         clock);
    const ZipReader reader(archive);
    EXPECT_EQ(reader.entryNames(), (QStringList{QStringLiteral("[Content_Types].xml"), QStringLiteral("xl/média/ünïcode.xml"),
                                                QStringLiteral("empty.bin"), QStringLiteral("a/b.bin")}));
    EXPECT_EQ(reader.read(QStringLiteral("[Content_Types].xml")), text);
    EXPECT_EQ(reader.read(QStringLiteral("xl/média/ünïcode.xml")), QByteArray("é", 2));
    EXPECT_EQ(reader.read(QStringLiteral("empty.bin")), QByteArray());
    EXPECT_EQ(reader.read(QStringLiteral("a/b.bin")), QByteArray("\x00\x01\x02", 3));
    EXPECT_LT(archive.size(), text.size()); // compressed
}

TEST(Zip, entriesAreDeflatedStampedWithTheClockAndOrdinaryFiles) {
    // The ZIP time field counts in steps of two seconds, so the even 44 can come back exactly.
    FakeClock clock(DateTime::parse(QStringLiteral("2026-05-01T09:30:44")).value());
    const QByteArray archive = archiveOf({{QStringLiteral("one.xml"), QByteArray("<a/>").repeated(50)}, {QStringLiteral("two.xml"), "x"}}, clock);
    inspect(archive, [&](zip_t* za) {
        for (zip_uint64_t i = 0; i < 2; ++i) {
            zip_stat_t stat;
            ASSERT_EQ(zip_stat_index(za, i, 0, &stat), 0);
            EXPECT_EQ(stat.comp_method, ZIP_CM_DEFLATE) << i;
            EXPECT_EQ(qint64(stat.mtime), clock.now().microsecondsSinceEpoch() / 1000000) << i;
            zip_uint8_t system = 0;
            zip_uint32_t attributes = 0;
            ASSERT_EQ(zip_file_get_external_attributes(za, i, 0, &system, &attributes), 0);
            EXPECT_EQ(system, ZIP_OPSYS_UNIX);
            // For Unix entries the upper 16 bits hold the file mode: octal 0100644 is a regular
            // file that its owner can write and others can read.
            EXPECT_EQ(attributes >> 16, 0100644u);
        }
    });
}

TEST(Zip, readerRefusesDamagedOrOversizedArchivesBeforeInflating) {
    FakeClock clock;
    const QByteArray kilobyte(1000, 'a');
    const QByteArray one = archiveOf({{QStringLiteral("big.xml"), kilobyte}}, clock);
    const QByteArray three = archiveOf({{QStringLiteral("a"), kilobyte}, {QStringLiteral("b"), kilobyte}, {QStringLiteral("c"), kilobyte}}, clock);
    const struct {
        const char* name;
        QByteArray archive;
        // In order: entries, bytes per entry, bytes in all. {10, 2000, 2500} lets three entries of
        // 1000 bytes pass the first two, and their sum of 3000 breaks the third.
        ZipLimits limits;
        const char* message;
    } cases[] = {
        {"empty bytes", QByteArray(), {}, "Not a readable ZIP archive"},
        {"not an archive", QByteArray("GIF89a and then some more bytes"), {}, "Not a readable ZIP archive"},
        {"cut in half", three.left(three.size() / 2), {}, "Not a readable ZIP archive"},
        {"cut before the end record", three.chopped(4), {}, "Not a readable ZIP archive"},
        {"entry declaring four gigabytes", withDeclaredSize(one, 0xF0000000u), {}, "declares 4026531840 bytes"},
        {"entry over the entry limit", one, {10, 999, 10000}, "more than the 999 allowed"},
        {"entries over the total limit", three, {10, 2000, 2500}, "more than the 2500 bytes allowed in all"},
        {"more entries than allowed", three, {2, 2000, 10000}, "holds 3 entries, more than the 2 allowed"},
    };
    for (const auto& c : cases) {
        try {
            // Nothing is read here, so the constructor alone has to refuse.
            ZipReader reader(c.archive, c.limits);
            ADD_FAILURE() << c.name << " was accepted";
        } catch (const ZipError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(c.message))) << c.name << ": " << error.what();
        }
    }
}

TEST(Zip, readingAnEntryLongerThanItDeclaresFails) {
    FakeClock clock;
    // 1000 bytes declared as 10 pass the size limits, so construction succeeds.
    const ZipReader reader(withDeclaredSize(archiveOf({{QStringLiteral("big.xml"), QByteArray(1000, 'a')}}, clock), 10));
    EXPECT_THROW(reader.read(QStringLiteral("big.xml")), ZipError);
    EXPECT_THROW(reader.read(QStringLiteral("missing.xml")), ZipError);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::zip
