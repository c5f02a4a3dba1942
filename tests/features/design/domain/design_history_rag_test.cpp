// How a record's status colour is chosen, and how a history entry reads its stored values.
#include "features/design/domain/design_history.h"
#include "features/design/domain/design_record_rag.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

namespace corvane::design {
namespace {
namespace CORVANE_UNIT_ID {

// Colour depends on the status first and the due date second. Open and InReview are amber until
// the due day has passed, then red. Revise and Withdrawn are red whatever the date, and Approved,
// Issued and Complete stay green. "Overdue" is added to the text only for the statuses still being
// worked on, so a withdrawn record due yesterday reads just "Withdrawn".
TEST(DesignRecordRag, coloursByStatusAndTheLocalDueDay) {
    // Just after midnight in Tokyo it is still the previous day in UTC: the day is the local one.
    const corvane::testing::ZoneScope tokyo("Asia/Tokyo");
    // The zone has to be set before this line, because a QDateTime built from a date and a time
    // takes the local zone. Here 00:30 on 10 June is 15:30 UTC on 9 June. Counting days in UTC
    // would make 9 June today, and the rows expecting "Overdue" would fail.
    const DateTime now = DateTime::fromQDateTime(QDateTime(QDate(2025, 6, 10), QTime(0, 30)));
    const QDate yesterday(2025, 6, 9);
    const QDate today(2025, 6, 10);
    struct Case {
        const char* name;
        DesignRecordStatus status;
        // No value stands for an undated record, which can't become overdue.
        std::optional<QDate> due;
        quint32 colour;
        QString text;
    };
    using S = DesignRecordStatus;
    const Case cases[] = {
        {"open due yesterday", S::Open, yesterday, kDesignRagRed, QStringLiteral("Open \u00B7 Overdue")},
        {"in review due yesterday", S::InReview, yesterday, kDesignRagRed, QStringLiteral("In review \u00B7 Overdue")},
        {"withdrawn due yesterday", S::Withdrawn, yesterday, kDesignRagRed, QStringLiteral("Withdrawn")},
        {"revise undated", S::Revise, std::nullopt, kDesignRagRed, QStringLiteral("Revise")},
        {"revise due yesterday", S::Revise, yesterday, kDesignRagRed, QStringLiteral("Revise \u00B7 Overdue")},
        {"approved due yesterday", S::Approved, yesterday, kDesignRagGreen, QStringLiteral("Approved")},
        {"issued", S::Issued, std::nullopt, kDesignRagGreen, QStringLiteral("Issued for construction")},
        {"complete due yesterday", S::Complete, yesterday, kDesignRagGreen, QStringLiteral("Complete")},
        {"n/a due yesterday", S::NotApplicable, yesterday, kDesignRagGrey, QStringLiteral("N/A")},
        {"n/a undated", S::NotApplicable, std::nullopt, kDesignRagGrey, QStringLiteral("N/A")},
        {"open due today", S::Open, today, kDesignRagAmber, QStringLiteral("Open")},
        {"in review undated", S::InReview, std::nullopt, kDesignRagAmber, QStringLiteral("In review")},
    };
    for (const Case& c : cases) {
        DesignRecord record;
        record.status = c.status;
        record.dueDate = c.due;
        // Colour and text are compared as one value, so a right colour with a wrong suffix still
        // fails.
        EXPECT_EQ(designRecordRag(record, now), (DesignRag{c.colour, c.text})) << c.name;
    }
}

// The column decides how a value is read: "deliverable" becomes a label only because it sits under
// "kind". Null, empty and blank text share one wording, and a value the column doesn't know comes
// back unchanged, so "stage9" or "next week" stays visible in the history.
TEST(DesignHistory, storedValuesReadAsTheHistoryShowsThem) {
    struct Case {
        const char* column;
        // Held as Json rather than text so that a row can also carry null, a boolean or a number,
        // such as the 12 stored under "title".
        Json value;
        QString shown;
    };
    const Case cases[] = {
        {"notes", nullptr, QStringLiteral("Not set")},
        {"notes", "   ", QStringLiteral("Not set")},
        {"notes", "", QStringLiteral("Not set")},
        {"riba_stage", "coordination", QStringLiteral("3 - Spatial Coordination")},
        {"riba_stage", "stage9", QStringLiteral("stage9")},
        {"status", "inReview", QStringLiteral("In review")},
        {"status", "parked", QStringLiteral("parked")},
        {"kind", "deliverable", QStringLiteral("Design deliverables")},
        {"kind", "widget", QStringLiteral("widget")},
        {"due_date", "2025-03-05", QStringLiteral("5 Mar 2025")},
        {"due_date", "2025-09-15T00:00:00.000", QStringLiteral("15 Sep 2025")},
        {"due_date", "next week", QStringLiteral("next week")},
        {"procurement_route", "designBuild", QStringLiteral("Design & Build")},
        {"procurement_route", "traditional", QStringLiteral("Traditional")},
        {"procurement_route", "unconfirmed", QStringLiteral("Not confirmed")},
        {"procurement_route", "partnering", QStringLiteral("partnering")},
        {"contractor_design", true, QStringLiteral("Yes")},
        {"contractor_design", false, QStringLiteral("No")},
        {"title", 12, QStringLiteral("12")},
        {"design_stage", "Briefing", QStringLiteral("Briefing")},
    };
    for (const Case& c : cases) {
        // The dump keeps the quotes, so a failure shows whether the value was null, empty text or
        // spaces, which share the expected "Not set".
        EXPECT_EQ(historyValue(QString::fromUtf8(c.column), c.value), c.shown) << c.column << " " << c.value.dump();
    }
}

TEST(DesignHistory, listsTheColumnsAnEntryChangedInFieldOrder) {
    // The snapshot mixes filled columns with both forms of empty, "" and null, and also carries id
    // and version. Neither of those two is expected in a result below, even where it has a value.
    const Json added = {{"id", "r1"},     {"title", "Fire strategy"}, {"kind", "brief"}, {"status", "open"},
                        {"package", ""},  {"owner", ""},              {"due_date", nullptr}, {"version", 1},
                        {"riba_stage", nullptr}};
    EXPECT_EQ(changedDesignFields(nullptr, added, true), (QStringList{"title", "kind", "status"}));
    // Spaces count as a value for an addition or deletion.
    Json spaced = added;
    // The same kind of blank is treated differently further down: with the last argument false, an
    // owner going from "" to spaces is no change. Merging the two paths would break one of these
    // checks.
    spaced["owner"] = "  ";
    EXPECT_EQ(changedDesignFields(nullptr, spaced, true), (QStringList{"title", "kind", "owner", "status"}));

    Json bumped = added;
    bumped["version"] = 2;
    // A save that only raises the version must not show up as a changed field.
    EXPECT_TRUE(changedDesignFields(added, bumped, false).isEmpty());
    // Nothing to empty text, and spaces to nothing, show alike: no change.
    Json blank = added;
    blank["package"] = nullptr;
    blank["owner"] = "   ";
    EXPECT_TRUE(changedDesignFields(added, blank, false).isEmpty());

    // The three edits are made in the order due date, status, stage, while the expected list
    // starts with the stage. The result follows the fixed field order, not the order of editing.
    Json edited = added;
    edited["due_date"] = "2025-03-05";
    edited["status"] = "inReview";
    edited["riba_stage"] = "concept";
    EXPECT_EQ(changedDesignFields(added, edited, false), (QStringList{"riba_stage", "due_date", "status"}));

    // Project settings go through the same function as records, and none of their columns appears
    // in the record snapshots above.
    const Json settingsBefore = {{"design_stage", "Briefing"}, {"design_approach", "Single-stage"}, {"contractor_design", false}};
    const Json settingsAfter = {{"design_stage", "Concept design"}, {"design_approach", "Two-stage / PCSA"}, {"contractor_design", true}};
    EXPECT_EQ(changedDesignFields(settingsBefore, settingsAfter, false),
              (QStringList{"contractor_design", "design_stage", "design_approach"}));
    // Snapshots that are no objects read as empty.
    EXPECT_TRUE(changedDesignFields(Json("x"), Json::array(), false).isEmpty());
    // Adding or dropping a history column changes this count, so the number has to move with the
    // list.
    EXPECT_EQ(designHistoryFields().size(), 17);
    EXPECT_EQ(designHistoryFieldLabel(QStringLiteral("evidence")), QStringLiteral("Evidence / external reference"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::design
