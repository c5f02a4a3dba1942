/*
 * Checks what is derived from a snag's plain text fields: its number, its place in two sort
 * orders, its area and the drawing it is linked to. Each test builds records from small JSON
 * snippets and compares the results with a table or a list of references. The table loops stream
 * the JSON of the row into the failure message, so a failing case can be recognised.
 */
#include "features/actions/domain/snag_numbers.h"

#include "qt_printers.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

ProjectActionItem snagWith(const char* fields) { return testRecord(fields); }

QStringList references(const QList<ProjectActionItem>& items) {
    QStringList out;
    for (const ProjectActionItem& item : items) {
        out << item.displayReference();
    }
    return out;
}

TEST(SnagNumbers, theFirstRunOfDigitsNumbersASnag) {
    // Only the first run of digits counts, so "A1B2" gives 1 and not 12. A reference without
    // digits also gives 1, and a run too long for an int stops at the largest int instead of
    // wrapping.
    const std::pair<const char*, int> cases[] = {
        {R"({"reference":"SG-007"})", 7}, {R"({"reference":"SNAG-12-B"})", 12}, {R"({"reference":" "})", 1},
        {"{}", 1}, {R"({"reference":"A1B2"})", 1}, {R"({"reference":"SN-99999999999999"})", 2147483647},
    };
    for (const auto& [fields, number] : cases) {
        EXPECT_EQ(snagDisplayNumber(snagWith(fields)), number) << fields;
    }
}

TEST(SnagNumbers, snagsSortByNumberThenReference) {
    // SN-7 and SG-007 are both number 7 and start in the wrong order, so a stable sort by number
    // alone would leave SN-7 first. SG-2 before SG-010 shows that numbers, not text, are compared.
    QList<ProjectActionItem> snags = {snagWith(R"({"reference":"SN-7"})"), snagWith(R"({"reference":"SG-010"})"),
                                      snagWith(R"({"reference":"SG-007"})"), snagWith(R"({"reference":"SG-2"})")};
    std::stable_sort(snags.begin(), snags.end(), snagNumberLess);
    EXPECT_EQ(references(snags), (QStringList{"SG-2", "SG-007", "SN-7", "SG-010"}));
}

TEST(SnagNumbers, theDesktopOrderPutsEarlierDueDatesFirstAndUndatedLast) {
    // SG-4 and SG-3 share a due date, so their numbers decide between them. SG-0 has the lowest
    // number of all but no date, and so comes after every dated snag.
    QList<ProjectActionItem> snags = {
        snagWith(R"({"reference":"SG-1"})"),
        snagWith(R"({"reference":"SG-2","due_at":"2026-06-10"})"),
        snagWith(R"({"reference":"SG-4","due_at":"2026-06-04"})"),
        snagWith(R"({"reference":"SG-3","due_at":"2026-06-04"})"),
        snagWith(R"({"reference":"SG-0"})"),
    };
    std::stable_sort(snags.begin(), snags.end(), desktopSnagLess);
    EXPECT_EQ(references(snags), (QStringList{"SG-3", "SG-4", "SG-2", "SG-0", "SG-1"}));
}

TEST(SnagNumbers, areasComeFromTheActivityOrTheWordsOfTheSnag) {
    // The area is the text after a word such as "area", "zone" or "room" in either case, skipping
    // a mark like ":" or "#", ending at a comma and cut at 36 characters. "Bathroom" does not
    // count as "room". A linked activity wins over such words. In the last row the 36th character
    // is a blank, so 35 remain.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"title":"Skirting loose","details":"Area 3B, skirting loose"})", "3B"},
        {R"({"title":"Paint","details":"Zone: north stair core level 4 landing area outside"})",
         "north stair core level 4 landing are"},
        {R"({"title":"ROOM #12 door","details":null})", "12 door"},
        {R"({"title":"Room 4","linked_programme_activity":"  Level 2 fit-out "})", "Level 2 fit-out"},
        {R"({"title":"Cracked tile","details":"By the lift"})", "Unallocated area"},
        {R"({"title":"Bathroom tiles"})", "Unallocated area"},
        // The cut leaves no blank at its end.
        {R"({"title":"zone-abcdefghij klmnopqrstuvwxyz01234567 9ab"})", "abcdefghij klmnopqrstuvwxyz01234567"},
    };
    for (const auto& [fields, area] : cases) {
        EXPECT_EQ(snagArea(snagWith(fields)), QString::fromUtf8(area)) << fields;
    }
}

TEST(SnagNumbers, snagsArePlacedOnDrawingsByIdOrReference) {
    // The snag s1 comes first and has the same reference as the drawing d1, so a lookup that
    // forgot to leave snags out would return the wrong item. d1 counts as a drawing by its tag, d2
    // and d3 by their category.
    const QList<ProjectActionItem> items = {
        testRecord(R"({"id":"s1","reference":"DRG-002","category":"Snag","tags":["snag-list"]})"),
        testRecord(R"({"id":"d1","reference":"DRG-002","tags":["snag-drawing"],
                       "photo_urls":["https://example.invalid/a.jpg","data:image/png;base64,AAAA"]})"),
        testRecord(R"({"id":"d2","category":"Site survey drawing","photo_urls":["https://example.invalid/b.jpg"]})"),
        testRecord(R"({"id":"d3","category":"project drawing"})"),
    };
    EXPECT_EQ(references(snagSelectableDrawingItems(items)).size(), 3);
    EXPECT_EQ(snagSelectableDrawingItems(items).first().id, QStringLiteral("d1"));
    EXPECT_EQ(snagDrawingForLink(QStringLiteral("DRG-002"), items)->id, QStringLiteral("d1"));
    EXPECT_EQ(snagDrawingForLink(QStringLiteral("d2"), items)->id, QStringLiteral("d2"));
    // An id that exists still gives nothing when its item is not a drawing.
    EXPECT_EQ(snagDrawingForLink(QStringLiteral("s1"), items), std::nullopt);
    // The web address listed first is passed over for the embedded picture; d2 has only a web
    // address and so has no picture.
    EXPECT_EQ(drawingPicture(items[1]), QStringLiteral("data:image/png;base64,AAAA"));
    EXPECT_EQ(drawingPicture(items[2]), std::nullopt);

    EXPECT_EQ(snagDrawingLink(testRecord(R"({"linked_commercial_reference":" DRG-002 "})")), QStringLiteral("DRG-002"));
    // A blank commercial reference counts as missing, and the drawing id in the journal metadata
    // is used in its place.
    EXPECT_EQ(snagDrawingLink(testRecord(R"({"linked_commercial_reference":" ",
                                             "client_journal":[{"type":"snag-meta","drawing_id":"d1"}]})")),
              QStringLiteral("d1"));
    EXPECT_EQ(snagDrawingLink(testRecord("{}")), std::nullopt);
}

} // namespace CORVANE_UNIT_ID
} // namespace
