// What the site record exports are made of: the CSV register byte for byte, the file names, and
// which records a document reports on and draws its context from.
#include "features/actions/domain/record_csv_register.h"
#include "features/actions/domain/record_export_names.h"
#include "features/actions/domain/record_export_selection.h"

#include "qt_printers.h"
#include "support/zone_scope.h"
#include "test_records.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// Flattens records to their ids in list order, so one comparison checks membership, order and
// duplicates together.
QStringList idsOf(const QList<ProjectActionItem>& records) {
    QStringList ids;
    for (const ProjectActionItem& record : records) {
        ids << record.id;
    }
    return ids;
}

// Two records that between them hold every kind of cell the register writes.
QList<ProjectActionItem> registerRecords() {
    // The first record fills nearly every field and plants the awkward content: a padded
    // reference, inner quotes, a line break in the details, and client text starting with = and @.
    // The second leaves most fields out and has a negative cost. The first literal needs the j
    // delimiter because its formula text contains a bracket followed by a quote, which would end a
    // plain raw string early.
    return {
        testRecord(R"j({"id":"r1","reference":" RFI-001 ","category":"RFI","status":"Open","priority":"high",
            "title":"Confirm \"Type B\" lintel","owner_name":"Sam Reed","owner_company":"Reed Joinery","raised_by":"Alex",
            "raised_at":"2025-03-31T23:30:00Z","due_at":"2026-02-20T09:00:00Z","risk_allocation":"Client",
            "linked_commercial_reference":"VAR-004","delay_days_claimed":3,"delay_days_agreed":1,"cost_impact":12.5,
            "details":"Line one\nline two","evidence_note":"See photos",
            "photo_urls":["storage://project-media/p1/a.jpg","storage://project-media/p1/b.jpg"],
            "client_status":"Noted","client_comment":"=HYPERLINK(\"http://x.example\",\"open\")","client_responder":"@Jo",
            "client_responded_at":"2026-02-21T10:15:00Z",
            "client_journal":[{"type":"contractor","status":"Updated","comment":"Lintel ordered","responder":"Alex",
                               "created_at":"2026-02-21T09:00:00"},
                              {"type":"client","status":"Noted","comment":"Thanks","responder":"Jo",
                               "created_at":"2026-02-22T11:00:00"}]})j"),
        testRecord(R"({"id":"r2","category":"Action","status":"Closed","priority":"Green","title":"Clear skip",
            "raised_at":"2026-03-01T08:00:00","due_at":"2026-02-01T09:00:00Z","cost_impact":-250}
            )"),
    };
}

// RECORD_EXPORT_FIXTURES has to be a string literal, since it is joined to the slash at compile
// time. The file is opened without the Text flag, so line endings reach the comparison
// untranslated. A file that cannot be opened yields the words "missing fixture", which then show
// up in the failed comparison.
QByteArray fixtureBytes(const char* name) {
    QFile file(QStringLiteral(RECORD_EXPORT_FIXTURES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing fixture");
}

TEST(RecordCsvRegister, matchesTheFixtureByteForByteUnderEveryZone) {
    // The record raised at 23:30 UTC on 31 March keeps that date even where it is already
    // 1 April; the second record's zone-less time is held as written.
    for (const char* zone : {"Europe/London", "Pacific/Auckland"}) {
        // Declared before the register is written and alive until the end of the pass, so the
        // whole export runs under this zone.
        const corvane::testing::ZoneScope scope(zone);
        // The day is passed in, so the expected bytes do not depend on when the test runs. Both
        // due dates lie before 2 March 2026, but only the first record is still open.
        const QByteArray written = recordCsvRegister(registerRecords(), QDate(2026, 3, 2)).toUtf8();
        EXPECT_EQ(written, fixtureBytes("record_register.csv")) << zone;
        // These two checks stand apart from the fixture: if the fixture were regenerated with a
        // byte order mark or a final line break, the comparison above would still pass and these
        // would fail.
        EXPECT_FALSE(written.startsWith("\xEF\xBB\xBF"));
        EXPECT_FALSE(written.endsWith("\r\n"));
    }
}

// Quoting applies to every cell, while the leading apostrophe is for text alone. So =SUM(A1) is
// written with an apostrophe inside its quotes, a=b is left as it is because the sign is not
// first, and -250.00 written as a number keeps its bare minus.
TEST(RecordCsvRegister, cellsQuoteDoubleQuotesAndGuardOnlyFormulaText) {
    const struct Case {
        const char* name;
        // An absent value still produces a cell, written as an empty pair of quotes, so the
        // columns of a row stay aligned.
        std::optional<QString> value;
        // Picks the writer: true goes through csvTextCell, which guards formula signs, and false
        // through csvCell, which only quotes.
        bool text;
        // The expected cell with its outer quotes included. The tab and carriage return rows use
        // ordinary literals because a raw string would not interpret their escapes.
        const char* written;
    } cases[] = {
        {"absent", std::nullopt, true, R"("")"},
        {"quotes doubled", QStringLiteral("a \"b\""), true, R"("a ""b""")"},
        {"formula", QStringLiteral("=SUM(A1)"), true, R"c("'=SUM(A1)")c"},
        {"plus", QStringLiteral("+44"), true, R"("'+44")"},
        {"minus", QStringLiteral("-x"), true, R"("'-x")"},
        {"at", QStringLiteral("@me"), true, R"("'@me")"},
        {"tab", QStringLiteral("\tx"), true, "\"'\tx\""},
        {"carriage return", QStringLiteral("\rx"), true, "\"'\rx\""},
        {"formula sign later", QStringLiteral("a=b"), true, R"("a=b")"},
        {"negative number", QStringLiteral("-250.00"), false, R"("-250.00")"},
    };
    for (const Case& c : cases) {
        const QString written = c.text ? csvTextCell(c.value) : csvCell(c.value);
        EXPECT_EQ(written, QString::fromUtf8(c.written)) << c.name;
    }
}

// Slugs are lower case, each run of other characters becomes one hyphen, and none is left at the
// ends: "Level 2 Snags!" gives level-2-snags. A project name with nothing usable, such as "!!!
// ...", falls back to corvane so that the name never starts with a hyphen.
TEST(RecordExportNames, fileNamesSlugTheProjectAndTheSuffix) {
    const RecordSection& diary = recordSectionForLabel(QStringLiteral("Daily Site Diary"));
    const RecordSection& snags = recordSectionForLabel(QStringLiteral("Snag List"));
    const struct Case {
        const char* name;
        QString project;
        // Points at the section that recordSectionForLabel returns by reference; it has to stay
        // valid until the loop below has read it.
        const RecordSection* section;
        // Absent and blank are both covered: three spaces must give the same name as no suffix,
        // without a trailing hyphen.
        std::optional<QString> suffix;
        const char* file;
    } cases[] = {
        {"no suffix", QStringLiteral("Riverside Depot"), &diary, std::nullopt, "riverside-depot-daily-site-diary.pdf"},
        {"blank suffix", QStringLiteral("Riverside Depot"), &diary, QStringLiteral("   "), "riverside-depot-daily-site-diary.pdf"},
        {"day suffix", QStringLiteral("Riverside Depot"), &diary, QStringLiteral("2026-03-02"),
         "riverside-depot-daily-site-diary-2026-03-02.pdf"},
        {"list key", QStringLiteral("Riverside Depot"), &snags, QStringLiteral("Level 2 Snags!"),
         "riverside-depot-snag-list-level-2-snags.pdf"},
        {"punctuation only", QStringLiteral("!!! ..."), &diary, std::nullopt, "corvane-daily-site-diary.pdf"},
        {"the register", QStringLiteral("A&B Ltd"), &recordSectionForLabel(QStringLiteral("All")), std::nullopt,
         "a-b-ltd-project-records.pdf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(recordPdfFileName(c.project, *c.section, c.suffix), QString::fromUtf8(c.file)) << c.name;
    }
    // The section part is not always a slug of its label: H&S becomes health-safety here, where
    // slugging the label would give h-s.
    EXPECT_EQ(recordCsvFileName(QStringLiteral("..."), recordSectionForLabel(QStringLiteral("H&S"))),
              QStringLiteral("corvane-health-safety.csv"));
}

// The given items come first, followed by whatever context the section prints from the full list.
// The diary adds nothing, the survey and RFI sections add the two drawings, and the register and
// photo sections add everything.
TEST(RecordExportSelection, photosAreLoadedForTheItemsAndTheContextTheirSectionPrints) {
    const ProjectActionItem action = testRecord(R"({"id":"a","category":"Action","title":"Old copy"})");
    const ProjectActionItem actionAgain = testRecord(R"({"id":"a","category":"Action","title":"New copy"})");
    const ProjectActionItem note = testRecord(R"({"id":"n","category":"Site note"})");
    const ProjectActionItem snagDrawing = testRecord(
        R"({"id":"sd","category":"Snag drawing","tags":["snag-drawing"],"photo_urls":["data:image/png;base64,AAAA"]})");
    const ProjectActionItem surveyDrawing = testRecord(
        R"({"id":"vd","category":"Site survey drawing","tags":["site-survey-drawing"],"photo_urls":["data:image/png;base64,AAAA"]})");
    // Holds a second copy of id "a" at the end. The expected lists name it once and in front,
    // which shows that the items lead and that context does not repeat them.
    const QList<ProjectActionItem> all{note, snagDrawing, surveyDrawing, actionAgain};
    const struct Case {
        const char* section;
        QStringList ids;
    } cases[] = {
        {"All", {"a", "n", "sd", "vd"}},
        {"Photo Evidence", {"a", "n", "sd", "vd"}},
        {"Daily Site Diary", {"a"}},
        {"Site Survey", {"a", "sd", "vd"}},
        {"RFIs", {"a", "sd", "vd"}},
    };
    for (const Case& c : cases) {
        const QList<ProjectActionItem> collected = recordsNeedingExportPhotos({action}, recordSectionForLabel(c.section), all);
        EXPECT_EQ(idsOf(collected), c.ids) << c.section;
    }
    // The first position of an id holds the last record given for it.
    const QList<ProjectActionItem> unique = uniqueRecordsById({action, note, actionAgain});
    EXPECT_EQ(idsOf(unique), (QStringList{"a", "n"}));
    EXPECT_EQ(unique.front().title, QStringLiteral("New copy"));
}

// The result is built in steps: the records passed in, then site reports raised on that local day,
// then records tagged with the id of such a report. A record that is already present is not added
// again.
TEST(RecordExportSelection, aDaysContextHoldsItsRecordsItsSiteReportAndTheReportsLinkedRecords) {
    const corvane::testing::ZoneScope berlin("Europe/Berlin");
    const ProjectActionItem first = testRecord(R"({"id":"d1","raised_at":"2026-03-02T09:00:00Z"})");
    const ProjectActionItem second = testRecord(R"({"id":"d2","raised_at":"2026-03-02T10:00:00Z","tags":["site-report:rep"]})");
    // 00:30 in Berlin on 2 March, though still the first of March in UTC.
    const ProjectActionItem report =
        testRecord(R"({"id":"rep","category":"Site meeting report","raised_at":"2026-03-01T23:30:00Z"})");
    const ProjectActionItem reportByTag = testRecord(R"({"id":"tagged","tags":["site-report"],"raised_at":"2026-03-03T09:00:00Z"})");
    // Raised on 20 February, well outside the day asked for: the tag alone brings it in, whatever
    // its date.
    const ProjectActionItem linked = testRecord(R"({"id":"linked","tags":["site-report:rep"],"raised_at":"2026-02-20T09:00:00Z"})");
    // Raised on 2 March but with no link to the report, so sharing the day is not enough to be
    // added.
    const ProjectActionItem unrelated = testRecord(R"({"id":"other","raised_at":"2026-03-02T11:00:00Z"})");
    const QList<ProjectActionItem> all{unrelated, linked, reportByTag, second, report, first};

    // The day's report follows the two records, then "linked". The second record also carries the
    // report's tag but keeps its earlier place.
    EXPECT_EQ(idsOf(reportItemsForDate(all, QDate(2026, 3, 2), {first, second})), (QStringList{"d1", "d2", "rep", "linked"}));
    // This report has no report category; its plain site-report tag is enough to recognise it.
    EXPECT_EQ(idsOf(reportItemsForDate(all, QDate(2026, 3, 3), {unrelated})), (QStringList{"other", "tagged"}));
    EXPECT_EQ(idsOf(reportItemsForDate(all, QDate(2026, 3, 4), {first})), (QStringList{"d1"}));
    // The report is already among the items, so it keeps first place and still pulls in its linked
    // records. They follow the order of the full list, which puts "linked" before "d2".
    EXPECT_EQ(idsOf(reportItemsForDate(all, QDate(2026, 3, 2), {report, first})), (QStringList{"rep", "d1", "linked", "d2"}));
}

TEST(RecordExportSelection, theDiaryCountsTheRaisedDayAndThePhotoLogTheCreatedDay) {
    // In Auckland 23:30 UTC on 1 March is already 2 March, yet 1 March is expected below: these
    // day functions take the date as held and must not convert it to local time.
    const corvane::testing::ZoneScope auckland("Pacific/Auckland");
    // Raised and created 40 minutes apart across midnight UTC, so the two day functions give
    // different dates for the same record.
    const ProjectActionItem late = testRecord(
        R"({"id":"late","category":"Daily site diary","raised_at":"2026-03-01T23:30:00Z","created_at":"2026-03-02T00:10:00Z"})");
    const ProjectActionItem early = testRecord(
        R"({"id":"early","category":"Daily site diary","raised_at":"2026-02-27T08:00:00Z","created_at":"2026-02-27T08:00:00Z"})");
    const QList<ProjectActionItem> records{late, early};
    // Days come back earliest first, although the later record leads the input.
    EXPECT_EQ(sortedRecordDays(records, raisedDayAsHeld), (QList<QDate>{QDate(2026, 2, 27), QDate(2026, 3, 1)}));
    EXPECT_EQ(sortedRecordDays(records, createdDayAsHeld), (QList<QDate>{QDate(2026, 2, 27), QDate(2026, 3, 2)}));
    // Both ends of the range are included, so using the same day twice selects exactly that day.
    EXPECT_EQ(idsOf(recordsWithinDays(records, raisedDayAsHeld, QDate(2026, 3, 1), QDate(2026, 3, 1))), (QStringList{"late"}));
    EXPECT_EQ(idsOf(recordsWithinDays(records, createdDayAsHeld, QDate(2026, 3, 1), QDate(2026, 3, 1))), QStringList());
    // Filtering keeps the order of the input, unlike the sorted list of days above.
    EXPECT_EQ(idsOf(recordsWithinDays(records, createdDayAsHeld, QDate(2026, 2, 27), QDate(2026, 3, 2))),
              (QStringList{"late", "early"}));
}

} // namespace CORVANE_UNIT_ID
} // namespace
