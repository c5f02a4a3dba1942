/*
 * Exercises how record references are chosen, and how a series closes up after one of its records
 * is deleted. A deletion runs in three steps: renumberableSiblingsAfterDelete finds the rest of
 * the series, hasIssuedClientRecord says whether the client has seen any of it, and
 * renumberingPlan lists the references that change. The tests build small lists of records and
 * compare the plan as short "id=reference" strings.
 */
#include "features/actions/domain/record_references.h"

#include "qt_printers.h"
#include "test_records.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::actions;

namespace {
namespace CORVANE_UNIT_ID {

// A null reference becomes a JSON null rather than an empty string. The extra text is pasted in
// straight after the reference, so it has to begin with a comma, and nothing is escaped.
ProjectActionItem record(const char* id, const char* category, const char* reference, const char* extra = "") {
    const QString fields = QStringLiteral(R"({"id":"%1","category":"%2","reference":%3%4})")
                               .arg(id, category, reference ? QStringLiteral("\"%1\"").arg(reference) : QStringLiteral("null"),
                                    QString::fromUtf8(extra));
    // The temporary byte array lives until the full expression ends, so the pointer stays valid
    // while testRecord reads it.
    return testRecord(fields.toUtf8().constData());
}

// Four RFIs in sequence and one action from another series. The extra fields go on the last RFI
// only, so tests can mark a record other than the one they delete.
QList<ProjectActionItem> rfis(const char* lastExtra = "") {
    return {record("r1", "RFI", "RFI-001"), record("r2", "RFI", "RFI-002"), record("r3", "RFI", "RFI-003"),
            record("r4", "RFI", "RFI-004", lastExtra), record("a1", "Action", "ACT-001")};
}

QStringList planText(const QList<ReferenceChange>& plan) {
    QStringList out;
    for (const auto& change : plan) {
        out << change.item.id + u'=' + change.reference;
    }
    return out;
}

// The lookup is case-sensitive, and whatever it does not find, an empty category included, gets
// ACT.
TEST(RecordReferences, prefixesComeFromTheExactCategory) {
    EXPECT_EQ(prefixForCategory(QStringLiteral("RFI")), QStringLiteral("RFI"));
    EXPECT_EQ(prefixForCategory(QStringLiteral("rfi")), QStringLiteral("ACT"));
    EXPECT_EQ(prefixForCategory(QStringLiteral("Snag drawing")), QStringLiteral("DRG"));
    EXPECT_EQ(prefixForCategory(QString()), QStringLiteral("ACT"));
    // Three digits is a minimum width: 1000 is written in full.
    EXPECT_EQ(formatReference(QStringLiteral("SG"), 1000), QStringLiteral("SG-1000"));
    // Only the first run of digits counts, so the 2 after the letter is ignored.
    EXPECT_EQ(actionReferenceNumber(record("x", "RFI", "RFI-010b2")), 10);
    // A reference without digits gets a number high enough to sort after the normal ones.
    EXPECT_EQ(actionReferenceNumber(record("x", "RFI", "TBC")), 999999);
}

TEST(RecordReferences, nextReferenceCountsByPrefixAndSkipsTakenOnes) {
    // A prefix that begins another ("SS" of "SSD") counts only its own records: the survey
    // drawing once made the third survey SS-004.
    EXPECT_EQ(nextReference({record("1", "Site survey", "SS-001"), record("2", "Site survey", "SS-002"),
                             record("3", "Site survey drawing", "SSD-001")},
                            QStringLiteral("Site survey")),
              QStringLiteral("SS-003"));
    EXPECT_EQ(nextReference({record("1", "Site survey drawing", "SSD-001"), record("2", "Site survey drawing", "SSD-002")},
                            QStringLiteral("Site survey")),
              QStringLiteral("SS-001"));
    EXPECT_EQ(nextReference({record("1", "Site survey", "SS-001"), record("2", "Site survey drawing", "SSD-001")},
                            QStringLiteral("Site survey drawing")),
              QStringLiteral("SSD-002"));
    // Records with a null or blank reference still use up a number. Three actions make the next
    // one ACT-004, although ACT-001 is the only reference in use.
    EXPECT_EQ(nextReference({record("1", "Action", nullptr), record("2", "Action", "  "), record("3", "Action", "ACT-001")},
                            QStringLiteral("Action")),
              QStringLiteral("ACT-004"));
    // RFI-002 went without renumbering: counting alone would hand out RFI-003 a second time.
    EXPECT_EQ(nextReference({record("1", "RFI", "RFI-001"), record("3", "RFI", "RFI-003")}, QStringLiteral("RFI")),
              QStringLiteral("RFI-004"));
    EXPECT_EQ(nextReference({}, QStringLiteral("Snag")), QStringLiteral("SG-001"));
}

TEST(RecordReferences, deletingAnRfiRenumbersTheRestOfItsSeries) {
    const auto items = rfis();
    // Deleting r2 leaves r1, r3 and r4: the deleted record itself and the action are left out.
    const auto siblings = renumberableSiblingsAfterDelete(items, items[1]);
    ASSERT_EQ(siblings.size(), 3);
    EXPECT_FALSE(hasIssuedClientRecord(siblings));
    // The plan holds changes only. The first RFI already has the number of its position, so it
    // does not appear.
    EXPECT_EQ(planText(renumberingPlan(siblings)), (QStringList{"r3=RFI-002", "r4=RFI-003"}));

    // Client activity on the deleted record alone does not stop it.
    auto answered = items;
    answered[1].clientStatus = QStringLiteral("Approved");
    EXPECT_FALSE(hasIssuedClientRecord(renumberableSiblingsAfterDelete(answered, answered[1])));
}

TEST(RecordReferences, aSeriesTheClientHasSeenIsNotRenumbered) {
    // Different traces of client contact, each placed on the last RFI while the second is deleted.
    // One such record is enough to hold back the whole series.
    const char* issued[] = {
        R"(,"client_status":"approved")",
        R"(,"client_status":" PENDING","client_comment":"Seen")",
        R"(,"client_responder":"Jo")",
        R"(,"client_responded_at":"2026-05-01T10:00:00Z")",
        R"(,"client_journal":[{"type":"contractor","status":"Client link issued"}])",
        R"(,"client_journal":[{"type":"client","status":"Awaiting client"}])",
    };
    for (const char* extra : issued) {
        SCOPED_TRACE(extra);
        const auto items = rfis(extra);
        EXPECT_TRUE(hasIssuedClientRecord(renumberableSiblingsAfterDelete(items, items[1])));
    }
    // A link issued to a trade is not client contact, and a journal status that is a number
    // instead of text must be passed over.
    const auto quiet = rfis(R"(,"client_journal":[{"type":"contractor","status":"Trade link issued"},{"type":"x","status":5}])");
    EXPECT_FALSE(hasIssuedClientRecord(renumberableSiblingsAfterDelete(quiet, quiet[1])));
}

TEST(RecordReferences, renumberingOrdersByNumberThenCreation) {
    const QList<ProjectActionItem> series = {
        record("none", "RFI", "RFI-TBC"),
        record("late3", "RFI", "RFI-003", R"(,"created_at":"2026-05-02T08:00:00Z")"),
        record("early3", "RFI", "RFI-003", R"(,"created_at":"2026-05-01T07:00:00Z")"),
        record("one", "RFI", "RFI-001"),
    };
    // Sorted, the series is one, early3, late3, none, with the earlier creation time settling the
    // tie on 3. Positions 1 and 3 match the numbers already held, so only the second and fourth
    // records change.
    EXPECT_EQ(planText(renumberingPlan(series)), (QStringList{"early3=RFI-002", "none=RFI-004"}));
}

TEST(RecordReferences, snagsRunPerListAndActRecordsUseUpTheirPosition) {
    // Places a record in a snag list through its tag and journal entry. Records sharing this title
    // and date form one series, while the snag without it stays outside.
    const char* meta = R"(,"tags":["snag-list"],"client_journal":[{"type":"snag-meta","list_title":"Level 2","list_date":"2026-06-09"}])";
    const QList<ProjectActionItem> items = {
        record("s1", "Snag", "SG-001", meta),
        record("s2", "Snag", "SG-002", meta),
        record("act", "Action", "ACT-003", meta),
        record("s4", "Snag", "SG-004", meta),
        record("other", "Snag", "SG-001"),
        record("drg", "Snag drawing", "DRG-001"),
        record("ssd", "Site survey drawing", "SSD-001"),
    };
    const auto siblings = renumberableSiblingsAfterDelete(items, items[1]);
    QStringList ids;
    for (const auto& item : siblings) {
        ids << item.id;
    }
    EXPECT_EQ(ids, (QStringList{"s1", "act", "s4"}));
    // The action takes position 2 without being renumbered, so the last snag moves to SG-003 and
    // not to SG-002.
    EXPECT_EQ(planText(renumberingPlan(siblings)), QStringList{"s4=SG-003"});
    // Deleting a drawing of either kind leaves the other references as they are.
    EXPECT_TRUE(renumberableSiblingsAfterDelete(items, items[5]).isEmpty());
    EXPECT_TRUE(renumberableSiblingsAfterDelete(items, items[6]).isEmpty());
}

TEST(RecordReferences, otherCategoriesRunPerExactCategoryExceptActOnes) {
    const QList<ProjectActionItem> items = {record("a1", "Action", "ACT-001"), record("a2", "Action", "ACT-002"),
                                            record("v1", "Variation", "VAR-001"), record("v2", "Variation", "VAR-002"),
                                            record("v3", "variation", "ACT-003")};
    // A second action exists, but records numbered with ACT are not closed up after a deletion.
    EXPECT_TRUE(renumberableSiblingsAfterDelete(items, items[0]).isEmpty());
    const auto siblings = renumberableSiblingsAfterDelete(items, items[2]);
    // Stops the test before the index below could run past the end. Lower-case "variation" is a
    // different category, so only v2 remains.
    ASSERT_EQ(siblings.size(), 1);
    EXPECT_EQ(siblings[0].id, QStringLiteral("v2"));
    EXPECT_TRUE(renumberableSiblingsAfterDelete({items[2]}, items[2]).isEmpty());
}

} // namespace CORVANE_UNIT_ID
} // namespace
