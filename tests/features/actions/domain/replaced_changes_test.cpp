/*
 * Checks what is reported when two devices edited the same record, and how that is noted in its
 * journal. The first test compares a local edit with the latest row, using the field hashes of the
 * shared starting record to tell who changed what. The second writes a found change into a record
 * and reads the journal back for both audiences.
 */
#include "features/actions/domain/replaced_changes.h"

#include "features/actions/domain/action_baseline.h"
#include "features/actions/domain/journal_display.h"
#include "qt_printers.h"
#include "support/zone_scope.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;
using corvane::testing::ZoneScope;

namespace {
namespace CORVANE_UNIT_ID {

TEST(ReplacedChanges, onlyAFieldBothSidesChangedToDifferentValuesIsReplaced) {
    // The common starting point: both sides of a case are this record with a few fields laid over
    // it.
    const ProjectActionItem base = testRecord(R"({"title":"Order pipes","status":"Open","owner_name":"Office"})");
    struct Case {
        const char* name;
        const char* local;  // this device's edit of `base`
        const char* latest; // the backend's row meanwhile
        QStringList replaced;
    } cases[] = {
        {"both changed the title", R"({"title":"B-OFFLINE"})", R"({"title":"A-ONLINE"})", {QStringLiteral("Title: A-ONLINE")}},
        {"each changed a field of its own", R"({"title":"B-OFFLINE"})", R"({"status":"In review"})", {}},
        {"both typed the same", R"({"title":"Same"})", R"({"title":"Same"})", {}},
        {"only the other side changed", R"({})", R"({"title":"A-ONLINE"})", {}},
        {"the other side cleared the owner", R"({"owner_name":"Site team"})", R"({"owner_name":null})", {QStringLiteral("Owner: ")}},
    };
    for (const Case& c : cases) {
        ProjectActionItem local = base;
        // The trip through local JSON keeps the hashes of `base`, which is how "B-OFFLINE" is
        // later known as an edit made here.
        Json localMap = local.toLocalJson();
        localMap.update(json::parse(QString::fromUtf8(c.local)));
        local = ProjectActionItem::fromJson(localMap);
        Json latestMap = base.toLocalJson();
        latestMap.update(json::parse(QString::fromUtf8(c.latest)));
        // The latest record stands for a backend row, so it must not carry this device's hashes.
        latestMap.erase("_base_field_hashes");
        const ProjectActionItem latest = testRecord(json::dump(latestMap).toUtf8().constData());
        QStringList found;
        for (const ReplacedChange& change : replacedChanges(latest, local)) {
            // A field the other side cleared is reported too, with an empty lost value: that case
            // reads "Owner: ".
            found << change.label + QStringLiteral(": ") + change.lostValue;
        }
        EXPECT_EQ(found, c.replaced) << c.name;
    }
    // Without hashes it cannot be told which side changed the title, so nothing is reported
    // although the two titles differ.
    ProjectActionItem noBaseline = base;
    noBaseline.baseFieldHashes = std::nullopt;
    noBaseline.title = QStringLiteral("B-OFFLINE");
    EXPECT_TRUE(replacedChanges(testRecord(R"({"title":"A-ONLINE"})"), noBaseline).isEmpty());
}

TEST(ReplacedChanges, theNoteReadsOnTheContractorsHistoryAndNotInTheClientsCopy) {
    // The note prints a local time. London is on UTC in December, so 03:10Z reads 03:10 whatever
    // zone the machine uses.
    const ZoneScope london("Europe/London");
    const ProjectActionItem record = withReplacedChangesNoted(
        testRecord(R"({"title":"B-OFFLINE"})"), {{QStringLiteral("title"), QStringLiteral("Title"), QStringLiteral("A-ONLINE")}},
        QStringLiteral("Ben Carter"), DateTime::parse(QStringLiteral("2026-12-18T03:10:00Z")).value());
    EXPECT_EQ(formatActionJournal(record, true),
              QStringLiteral("Title \u201CA-ONLINE\u201D, saved meanwhile on another device, was replaced by Ben Carter on 18/12/26 03:10."));
    // The note is the record's whole journal here, so hiding it leaves an empty text.
    EXPECT_EQ(formatActionJournal(record, false), QString());
}

} // namespace CORVANE_UNIT_ID
} // namespace
