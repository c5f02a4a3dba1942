// The register's words for kinds and statuses, its filter and its one order.
#include "features/design/domain/design_vocabulary.h"

#include "features/design/domain/design_management_templates.h"
#include "support/zone_scope.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

// The defaults give an open, undated brief at the Concept stage, so a case names only what it
// tests. Passing {} for the stage or the due date gives an empty value, not the default:
// recordOf("g", "G", Brief, {}, ...) has no stage at all.
DesignRecord recordOf(const QString& id, const QString& title, DesignRecordKind kind = DesignRecordKind::Brief,
                      std::optional<DesignStage> stage = DesignStage::Concept, std::optional<QDate> due = std::nullopt,
                      DesignRecordStatus status = DesignRecordStatus::Open) {
    DesignRecord record;
    record.id = id;
    record.projectId = QStringLiteral("p");
    record.title = title;
    record.kind = kind;
    record.ribaStage = stage;
    record.dueDate = due;
    record.status = status;
    return record;
}

// Statuses are offered according to kind: a responsibility can only be open, complete or not
// applicable, while a meeting may take any status.
TEST(DesignVocabulary, wordsAndChoicesOfKindsAndStatuses) {
    EXPECT_EQ(designItemTypeWord(DesignRecordKind::Team), QStringLiteral("Responsibility"));
    EXPECT_EQ(designItemTypeWord(DesignRecordKind::Deliverable), QStringLiteral("Deliverable"));
    EXPECT_EQ(designItemTypeWord(DesignRecordKind::TenderReview), QStringLiteral("Internal design, commercial & tender review"));
    EXPECT_EQ(designStatusChoices(DesignRecordKind::Team),
              (QList<DesignRecordStatus>{DesignRecordStatus::Open, DesignRecordStatus::Complete, DesignRecordStatus::NotApplicable}));
    EXPECT_EQ(designStatusChoices(DesignRecordKind::Meeting), allDesignRecordStatuses());
    // The check works on stored names with exact case. Labels such as "N/A", the capitalised
    // "Complete" and empty text count as open, so passing a label by mistake would show finished
    // work as outstanding.
    for (const char* closed : {"complete", "notApplicable", "withdrawn", "approved", "issued"}) {
        EXPECT_TRUE(closedDesignStatus(QString::fromUtf8(closed))) << closed;
    }
    for (const char* open : {"open", "inReview", "revise", "Complete", "N/A", "Issued for construction", ""}) {
        EXPECT_FALSE(closedDesignStatus(QString::fromUtf8(open))) << open;
    }
    // Day comes before month and neither is padded with a zero, whatever the locale of the machine
    // running the test.
    EXPECT_EQ(designDateText(QDate(2025, 3, 5)), QStringLiteral("5/3/2025"));
    EXPECT_EQ(designDateText(QDate(2025, 12, 31)), QStringLiteral("31/12/2025"));
}

// A record is kept only if it passes the status, kind and stage filters together. Overdue means
// due before the local day and not closed, while outstanding means not closed, whatever the date.
TEST(DesignVocabulary, theFilterKeepsWhatItsStatusKindAndStageAllow) {
    // Just after midnight in Tokyo it is still the day before in UTC: days are the local calendar's.
    const corvane::testing::ZoneScope tokyo("Asia/Tokyo");
    // The instant is 15:30 UTC on 9 June. If days were counted in UTC, the record due on 9 June
    // would be due today, and the "due yesterday in revise" row would fail.
    const DateTime now = DateTime::fromQDateTime(QDateTime(QDate(2025, 6, 10), QTime(0, 30)));
    const QDate today(2025, 6, 10);
    const QDate yesterday(2025, 6, 9);
    struct Case {
        const char* name;
        DesignRecord record;
        // Text rather than a status, because the filter also takes "All", overdue and outstanding,
        // which are not statuses of a record.
        QString status;
        // Empty here, or in the stage below, means that this filter is off.
        std::optional<DesignRecordKind> kind;
        std::optional<DesignStage> stage;
        bool kept;
    };
    const auto open = DesignRecordStatus::Open;
    const Case cases[] = {
        {"due today is not overdue", recordOf("a", "A", DesignRecordKind::Brief, DesignStage::Concept, today), kDesignFilterOverdue,
         {}, {}, false},
        {"due yesterday in revise is", recordOf("b", "B", DesignRecordKind::Brief, DesignStage::Concept, yesterday,
                                                 DesignRecordStatus::Revise),
         kDesignFilterOverdue, {}, {}, true},
        {"approved yesterday is closed", recordOf("c", "C", DesignRecordKind::Brief, DesignStage::Concept, yesterday,
                                                   DesignRecordStatus::Approved),
         kDesignFilterOverdue, {}, {}, false},
        {"undated is never overdue", recordOf("d", "D"), kDesignFilterOverdue, {}, {}, false},
        {"open is outstanding", recordOf("e", "E"), kDesignFilterOutstanding, {}, {}, true},
        {"N/A is not outstanding", recordOf("f", "F", DesignRecordKind::Team, DesignStage::Concept, {}, DesignRecordStatus::NotApplicable),
         kDesignFilterOutstanding, {}, {}, false},
        {"All keeps a closed record", recordOf("g", "G", DesignRecordKind::Brief, {}, {}, DesignRecordStatus::Issued),
         QStringLiteral("All"), {}, {}, true},
        {"a stage filter drops an unstaged record", recordOf("h", "H", DesignRecordKind::Brief, std::nullopt),
         QStringLiteral("All"), {}, DesignStage::Concept, false},
        {"the stage filter's own stage", recordOf("i", "I"), QStringLiteral("All"), {}, DesignStage::Concept, true},
        {"another stage", recordOf("j", "J"), QStringLiteral("All"), {}, DesignStage::Technical, false},
        {"another kind", recordOf("k", "K"), kDesignFilterOutstanding, DesignRecordKind::Team, {}, false},
        {"its own kind", recordOf("l", "L", DesignRecordKind::Team, DesignStage::Concept, {}, open), kDesignFilterOutstanding,
         DesignRecordKind::Team, {}, true},
    };
    for (const Case& c : cases) {
        // The "another kind" row shows the filters combining: the record is open and so
        // outstanding, but it is a brief and the filter asks for responsibilities.
        EXPECT_EQ(matchesDesignActionFilters(c.record, now, c.status, c.kind, c.stage), c.kept) << c.name;
    }
}

// Takes its own copy, since sorting would otherwise reorder the caller's list. std::sort doesn't
// keep the order of equal elements, so the result is repeatable only if the comparison separates
// any two different records.
QStringList sortedIds(QList<DesignRecord> records) {
    std::sort(records.begin(), records.end(),
              [](const DesignRecord& a, const DesignRecord& b) { return compareDesignManagementRecords(a, b) < 0; });
    QStringList ids;
    for (const DesignRecord& record : records) {
        ids << record.id;
    }
    return ids;
}

// Keys are tried in turn: stage with unstaged last, due date with undated last, place in the
// suggested checklist, title ignoring case, then id. A later key matters only where the earlier
// ones tie, so a dated "Zebra crossing" comes before an undated checklist item.
TEST(DesignVocabulary, recordsFollowTheOneRegisterOrder) {
    // Both titles must match the checklist word for word under the Team kind. If the checklist's
    // wording changed, the rows below would test plain title order instead of checklist place.
    const QString architecture = QStringLiteral("Coordinate architectural design");
    const QString services = QStringLiteral("Coordinate building services design");
    struct Case {
        const char* name;
        QList<DesignRecord> records;
        QStringList order;
    };
    // In the row with the title under another kind, neither brief has a checklist place, so titles
    // decide and "Below" comes before "Coordinate". In the last row "Alpha" and "ALPHA" tie once
    // case is ignored, so id 1 goes ahead of id 2.
    const Case cases[] = {
        {"stages in order, unstaged last",
         {recordOf("x", "Unstaged", DesignRecordKind::Brief, std::nullopt), recordOf("t", "Technical", DesignRecordKind::Brief, DesignStage::Technical),
          recordOf("s", "Strategic", DesignRecordKind::Brief, DesignStage::Strategic)},
         {"s", "t", "x"}},
        {"a dated hand-typed record before an undated checklist item",
         {recordOf("tpl", services, DesignRecordKind::Team), recordOf("hand", "Zebra crossing", DesignRecordKind::Brief, DesignStage::Concept,
                                                                        QDate(2025, 9, 1))},
         {"hand", "tpl"}},
        {"earlier due dates first",
         {recordOf("late", "A", DesignRecordKind::Brief, DesignStage::Concept, QDate(2025, 9, 2)),
          recordOf("early", "B", DesignRecordKind::Brief, DesignStage::Concept, QDate(2025, 9, 1))},
         {"early", "late"}},
        {"checklist order, then hand-typed records",
         {recordOf("hand", "Aardvark survey", DesignRecordKind::Team), recordOf("svc", services, DesignRecordKind::Team),
          recordOf("arch", architecture, DesignRecordKind::Team)},
         {"arch", "svc", "hand"}},
        {"an edited title loses its place",
         {recordOf("edited", architecture + QStringLiteral(" (revised)"), DesignRecordKind::Team),
          recordOf("kept", services, DesignRecordKind::Team)},
         {"kept", "edited"}},
        {"the same title under another kind is no checklist item",
         {recordOf("other", architecture, DesignRecordKind::Brief), recordOf("b", "Below", DesignRecordKind::Brief)},
         {"b", "other"}},
        {"title ignoring case, then id",
         {recordOf("3", "beta"), recordOf("2", "Alpha"), recordOf("1", "ALPHA")},
         {"1", "2", "3"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sortedIds(c.records), c.order) << c.name;
        QList<DesignRecord> reversed = c.records;
        std::reverse(reversed.begin(), reversed.end());
        // The reversed input must give the same order. A tie left undecided by the comparison
        // could otherwise pass just because the rows were listed in a lucky order.
        EXPECT_EQ(sortedIds(reversed), c.order) << c.name << " (reversed)";
    }

    // The suggested checklist itself is already in register order.
    QList<DesignRecord> checklist = designManagementTemplates(QStringLiteral("any"));
    // The expected ids are collected before the list is reversed; taken afterwards, they would
    // describe the reversed order.
    QStringList inOrder;
    for (const DesignRecord& record : checklist) {
        inOrder << record.id;
    }
    std::reverse(checklist.begin(), checklist.end());
    EXPECT_EQ(sortedIds(checklist), inOrder);
    // A record must tie with itself, since std::sort needs a comparison that never puts an element
    // before itself.
    EXPECT_EQ(compareDesignManagementRecords(checklist[0], checklist[0]), 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
