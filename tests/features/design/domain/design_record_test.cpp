/*
 * Design records are read from stored JSON rows, written back and validated here, and the labels
 * for kinds, statuses and stages are checked. Rows start from a small helper that supplies a
 * readable base, which each case then changes. Reading forgives missing values and odd dates or
 * stages, but throws on wrong types and on unknown kinds or statuses. Writing leaves out the
 * version, so a round trip has to add it back. Validation is a separate step on a filled record
 * and reports one message at most.
 */
#include "features/design/domain/design_record.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::design;

namespace {
namespace CORVANE_UNIT_ID {

// Gives a row that reads without error, with the caller's keys laid over it. A case can therefore
// break one field and know that nothing else in the row caused the failure.
Json row(Json extra = Json::object()) {
    Json r = {{"id", "d1"}, {"project_id", "p1"}, {"kind", "deliverable"}, {"title", "Stair drawings"}};
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        // Assigning by key replaces a base value instead of adding a second one, so passing a
        // "kind" overrides "deliverable".
        r[it.key()] = it.value();
    }
    return r;
}

// Null is taken as absent: status falls back to Open, owner to empty text and version to 0. A
// stage or date that can't be read is left unset instead of failing the row.
TEST(DesignRecordTest, olderAndLooserRowsReadWithDefaults) {
    const DesignRecord record = DesignRecord::fromJson(row({{"status", nullptr},
                                                            {"riba_stage", "2 - Concept Design"},
                                                            {"due_date", "2026-05-04T16:30:00"},
                                                            {"owner", nullptr},
                                                            {"version", nullptr},
                                                            {"reviewed_by", "u1"},
                                                            {"reviewed_at", "2026-05-01T10:00:00Z"}}));
    EXPECT_EQ(record.status, DesignRecordStatus::Open);
    EXPECT_FALSE(record.ribaStage) << "a label is no stage name";
    // The time of day is dropped on reading, and the date alone is written back below.
    EXPECT_EQ(record.dueDate, QDate(2026, 5, 4));
    EXPECT_EQ(record.owner, QString());
    EXPECT_EQ(record.version, 0);
    // The review time stays optional, so this only checks that a UTC timestamp was understood.
    ASSERT_TRUE(record.reviewedAt);
    EXPECT_EQ(record.toJson()["due_date"], "2026-05-04");
    // The unreadable date in the same row must not cost the record its valid stage.
    EXPECT_EQ(DesignRecord::fromJson(row({{"riba_stage", "technical"}, {"due_date", "soon"}})).ribaStage,
              DesignStage::Technical);
    EXPECT_FALSE(DesignRecord::fromJson(row({{"due_date", "soon"}})).dueDate);
}

// The line between forgiving and failing runs here. An unknown kind or status, or a value of the
// wrong JSON type, throws, while the test above lets an unknown stage pass as unset. Note that
// version "3" fails because it is text, although null is accepted.
TEST(DesignRecordTest, rowsBreakingTheFormatFailTheRead) {
    // The first row is written out in full because the helper would supply an id, and it can only
    // add or replace keys, not remove them.
    const Json bad[] = {
        {{"project_id", "p1"}, {"kind", "brief"}, {"title", "No id"}},
        row({{"kind", "Brief & scope"}}),
        row({{"status", "closed"}}),
        row({{"title", 4}}),
        row({{"owner", 12}}),
        row({{"reviewed_by", true}}),
        row({{"version", "3"}}),
    };
    for (const Json& r : bad) {
        EXPECT_THROW(DesignRecord::fromJson(r), DesignRecordFormatError) << r.dump();
    }
}

TEST(DesignRecordTest, theRowWrittenHasSixteenKeysTrimmedExceptTheResponsibilityTitle) {
    DesignRecord record =
        DesignRecord::fromJson(row({{"kind", "tenderReview"}, {"status", "inReview"}, {"version", 7}}));
    // The padded texts are set after the read, so any trimming seen in the output must come from
    // toJson.
    record.title = QStringLiteral("  Stair drawings  ");
    record.responsibilityTitle = QStringLiteral(" Architect ");
    record.ribaStage = DesignStage::Handover;
    const Json written = record.toJson();
    // Comparing the dumped text fixes the key order as well as the values. Unset texts are written
    // as "", while an unset date or responsibility id is written as null.
    EXPECT_EQ(
        written.dump(),
        R"({"id":"d1","project_id":"p1","kind":"tenderReview","title":"Stair drawings","package":"","owner":"",)"
        R"("reference":"","revision":"","notes":"","evidence":"","current_update":"","riba_stage":"handover",)"
        R"("responsibility_id":null,"responsibility_title":" Architect ","due_date":null,"status":"inReview"})");
    Json again = written;
    // The record holds version 7 but the written row has no such key. Without this line the second
    // read would give the default of 0.
    again["version"] = record.version;
    EXPECT_EQ(DesignRecord::fromJson(again).version, 7);
}

// Rules are tried in order: title, then responsible person and evidence, then reference and
// revision for issued records. The result is the first message that applies, or nothing when the
// record passes.
TEST(DesignRecordTest, validationGivesTheFirstRuleBroken) {
    const auto with = [](DesignRecordStatus status, const char* title, const char* owner,
                         const char* evidence, const char* reference, const char* revision) {
        DesignRecord record;
        record.status = status;
        record.title = QString::fromLatin1(title);
        record.owner = QString::fromLatin1(owner);
        record.evidence = QString::fromLatin1(evidence);
        record.reference = QString::fromLatin1(reference);
        record.revision = QString::fromLatin1(revision);
        return record.validate();
    };
    const QString title = QStringLiteral("Enter a title.");
    const QString evidence =
        QStringLiteral("Approval or issue requires a responsible person and an evidence reference.");
    const QString issued = QStringLiteral("Issued information requires a document reference and revision.");
    // Evidence made only of spaces counts as missing.
    EXPECT_EQ(with(DesignRecordStatus::Approved, "Plans", "Sam", "   ", "", ""), evidence);
    EXPECT_EQ(with(DesignRecordStatus::Issued, "Plans", "Sam", "link", "A-101", ""), issued);
    // This record breaks all three rules, yet only the title message comes back.
    EXPECT_EQ(with(DesignRecordStatus::Issued, "  ", "", "", "", ""), title);
    // Withdrawing needs evidence too, although the message speaks only of approval or issue.
    EXPECT_EQ(with(DesignRecordStatus::Withdrawn, "Plans", "Sam", "", "", ""), evidence);
    // Closing as Complete or NotApplicable asks for neither a person nor evidence, unlike the
    // other closing statuses.
    EXPECT_EQ(with(DesignRecordStatus::Complete, "Plans", "", "", "", ""), std::nullopt);
    EXPECT_EQ(with(DesignRecordStatus::NotApplicable, "Plans", "", "", "", ""), std::nullopt);
    EXPECT_EQ(with(DesignRecordStatus::Issued, "Plans", "Sam", "link", "A-101", "P2"), std::nullopt);
}

TEST(DesignRecordTest, namesLabelsAndProjectStageLabels) {
    EXPECT_EQ(allDesignRecordKinds().size(), 12);
    EXPECT_EQ(designRecordKindLabel(DesignRecordKind::AwardHandover),
              QStringLiteral("Delivery-team handover"));
    // The stage list starts at 0, so a stage's position equals the number in its label.
    EXPECT_EQ(designStageLabel(allDesignStages().at(7)), QStringLiteral("7 - Use"));
    EXPECT_EQ(designRecordStatusName(DesignRecordStatus::NotApplicable), QStringLiteral("notApplicable"));
    EXPECT_EQ(designRecordStatusLabel(DesignRecordStatus::Issued), QStringLiteral("Issued for construction"));
    EXPECT_EQ(projectDesignStageLabel(QStringLiteral("Briefing")),
              QStringLiteral("Stage 1 - Preparation and Briefing"));
    EXPECT_EQ(projectDesignStageLabel(QStringLiteral("Handover / as-built")),
              QStringLiteral("Stage 6 - Handover"));
    // Matching is case-sensitive, and text without a match is returned as it stands.
    EXPECT_EQ(projectDesignStageLabel(QStringLiteral("briefing")), QStringLiteral("briefing"));
    EXPECT_EQ(projectDesignStageLabel(QStringLiteral("Not yet confirmed")),
              QStringLiteral("Not yet confirmed"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
