// A tender row read as the summary the dashboard, reports and master programme show, and the
// order in which they list tenders.
#include "features/preconstruction/domain/preconstruction_tender_event.h"
#include "features/preconstruction/domain/preconstruction_tender_summary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace corvane;
using namespace corvane::preconstruction;

namespace {
namespace CORVANE_UNIT_ID {

// The text must parse: the optional that DateTime::parse returns is dereferenced without a check,
// so pass well-formed timestamps here.
DateTime at(const char* text) { return *DateTime::parse(QString::fromLatin1(text)); }

// The first row holds nothing but an id, which shows the text and number each gap falls back to.
// The second leaves its tender name blank and nests a lead, which shows when the lead's values
// step in.
TEST(TenderSummary, aBareRowTakesEveryDefaultAndLeadFallbacksFillTheGaps) {
    const PreconstructionTenderSummary bare = PreconstructionTenderSummary::fromRow(Json{{"id", "t1"}});
    EXPECT_EQ(bare.id, QStringLiteral("t1"));
    EXPECT_EQ(bare.name, QStringLiteral("Untitled tender"));
    EXPECT_EQ(bare.client, QStringLiteral("Client not recorded"));
    EXPECT_EQ(bare.status, QStringLiteral("approved_to_contact"));
    EXPECT_EQ(bare.bidGateStatus, QStringLiteral("not_requested"));
    EXPECT_EQ(bare.masterProgrammeStatus, QStringLiteral("excluded"));
    EXPECT_EQ(bare.workstream, QStringLiteral("Unclassified"));
    EXPECT_EQ(bare.region, QStringLiteral("Unclassified"));
    EXPECT_EQ(bare.value, 0);
    EXPECT_EQ(bare.progress, 0);
    // One expectation covers four optionals. It tests presence and not value, so an optional
    // holding 0 would fail it too.
    EXPECT_FALSE(bare.returnDate || bare.estimator || bare.masterProgrammeProbability || bare.tenderMargin);
    EXPECT_TRUE(bare.isLive());

    // The lead's columns sit nested under intelligence_opportunities. A name of spaces counts as
    // missing, so the trimmed canonical_name takes its place, while the tender's own client_name
    // is kept and merely trimmed. The sector becomes the workstream and tender_date fills the
    // return date.
    const PreconstructionTenderSummary fromLead = PreconstructionTenderSummary::fromRow(Json{
        {"id", "t2"},
        {"tender_name", "   "},
        {"client_name", " Hill Farm "},
        {"master_programme_probability", 62.6},
        {"tender_margin", 7.5},
        {"intelligence_opportunities",
         {{"canonical_name", " Barn conversion "}, {"sector", "Residential"}, {"region", "North"}, {"tender_date", "2026-06-02"}}}});
    EXPECT_EQ(fromLead.name, QStringLiteral("Barn conversion"));
    EXPECT_EQ(fromLead.client, QStringLiteral("Hill Farm"));
    EXPECT_EQ(fromLead.workstream, QStringLiteral("Residential"));
    EXPECT_EQ(fromLead.region, QStringLiteral("North"));
    // The probability is a whole number and is rounded: 62.6 becomes 63, where cutting off the
    // fraction would give 62. The margin below keeps its fraction.
    EXPECT_EQ(fromLead.masterProgrammeProbability, std::optional<int>(63));
    EXPECT_EQ(fromLead.tenderMargin, std::optional<double>(7.5));
    ASSERT_TRUE(fromLead.returnDate);
    EXPECT_EQ(fromLead.returnDate->date(), QDate(2026, 6, 2));
}

// Progress of a reopened tender has a floor of 0.9: a stored 0.4 is shown as 0.9, but 0.95 stays
// 0.95. With status "submitted" the same follow-up text changes nothing, and the tender is not a
// revision cycle either.
TEST(TenderSummary, aRevisionCycleRaisesProgressToNinetyPercentUnlessSubmitted) {
    struct Case {
        const char* status;
        const char* followUp;
        double stored;
        double shown;
        bool revision;
    } cases[] = {
        {"estimating", "Reopened for revision: client changed scope", 0.4, 0.9, true},
        {"submitted", "Reopened for revision: client changed scope", 0.4, 0.4, false},
        {"estimating", "Reopened for revision", 0.95, 0.95, true},
        {"estimating", "Chased the client", 0.4, 0.4, false},
        {"internal_review", nullptr, 0.85, 0.85, false},
    };
    for (const Case& c : cases) {
        Json row{{"id", "t"}, {"status", c.status}, {"progress", c.stored}};
        // A null follow-up leaves the column out of the row, so that case covers an absent key
        // rather than an empty text.
        if (c.followUp) {
            row["follow_up_status"] = c.followUp;
        }
        const PreconstructionTenderSummary summary = PreconstructionTenderSummary::fromRow(row);
        EXPECT_DOUBLE_EQ(summary.progress, c.shown) << c.status << " " << (c.followUp ? c.followUp : "");
        EXPECT_EQ(summary.isRevisionCycle(), c.revision) << c.status;
    }
}

// Each row stores "bid". With origin "external" that stands only beside a non-blank approver and
// otherwise reads as "not_requested"; with origin "corvane" it stands without one.
TEST(TenderSummary, anIndependentTenderCannotHaveABidWithoutAnApprover) {
    struct Case {
        const char* origin;
        const char* approver;
        const char* gate;
    } cases[] = {
        {"external", nullptr, "not_requested"},
        {"external", "  ", "not_requested"},
        {"external", "Dana Director", "bid"},
        {"corvane", nullptr, "bid"},
    };
    for (const Case& c : cases) {
        Json row{{"id", "t"}, {"origin", c.origin}, {"bid_gate_status", "bid"}};
        if (c.approver) {
            row["approver_name"] = c.approver;
        }
        EXPECT_EQ(PreconstructionTenderSummary::fromRow(row).bidGateStatus, QString::fromLatin1(c.gate))
            << c.origin << " " << (c.approver ? c.approver : "none");
    }
}

// For a submitted or won tender whose return falls on the day of submission, the lead's date wins:
// return and submission on 10 June with a lead date of 12 June give 12 June. A return on 11 June,
// a day after submission, stands. Without a return time the lead's date is used, and with neither
// there is no deadline.
TEST(TenderSummary, aReturnMovedOntoTheSubmissionDayKeepsTheLeadsTenderDate) {
    struct Case {
        const char* name;
        const char* status;
        const char* returnAt;
        const char* submittedAt;
        const char* leadDate;
        const char* deadline;
    } cases[] = {
        {"submitted on its return day", "submitted", "2026-06-10T16:00:00+00:00", "2026-06-10T09:00:00+00:00", "2026-06-12", "2026-06-12"},
        {"won on its return day", "won", "2026-06-10T16:00:00+00:00", "2026-06-10T09:00:00+00:00", "2026-06-12", "2026-06-12"},
        {"submitted before its return day", "submitted", "2026-06-11T16:00:00+00:00", "2026-06-10T09:00:00+00:00", "2026-06-12", "2026-06-11"},
        {"lead date on the same day", "submitted", "2026-06-10T16:00:00+00:00", "2026-06-10T09:00:00+00:00", "2026-06-10", "2026-06-10"},
        {"still estimating", "estimating", "2026-06-10T16:00:00+00:00", "2026-06-10T09:00:00+00:00", "2026-06-12", "2026-06-10"},
        {"no return time", "estimating", nullptr, nullptr, "2026-06-12", "2026-06-12"},
        {"nothing", "estimating", nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A null in the table becomes an empty optional, which is how the function under test is
        // told that a date is missing.
        const auto parsed = [](const char* text) { return text ? DateTime::parse(QString::fromLatin1(text)) : std::nullopt; };
        const std::optional<DateTime> deadline =
            effectiveTenderDeadline(QString::fromLatin1(c.status), parsed(c.returnAt), parsed(c.submittedAt), parsed(c.leadDate));
        // A null expectation means that no deadline may come back. Such a case must leave the loop
        // body here, because the assertion below demands one.
        if (!c.deadline) {
            EXPECT_FALSE(deadline) << c.name;
            continue;
        }
        ASSERT_TRUE(deadline) << c.name;
        // Only the calendar date is compared, so a change to the deadline's time of day would not
        // show up here.
        EXPECT_EQ(deadline->date(), QDate::fromString(QString::fromLatin1(c.deadline), Qt::ISODate)) << c.name;
    }
}

TEST(TenderSummary, liveTendersComeFirstThenByDeadlineThenByLowerCaseName) {
    // The name doubles as the id. Null arguments leave their column out, so a tender without a
    // return time is truly undated.
    const auto tender = [](const char* name, const char* status, const char* returnAt, const char* wonProject) {
        Json row{{"id", name}, {"tender_name", name}, {"status", status}};
        if (returnAt) {
            row["tender_return_at"] = returnAt;
        }
        if (wonProject) {
            row["won_project_id"] = wonProject;
        }
        return PreconstructionTenderSummary::fromRow(row);
    };
    // The list is out of order on purpose. "won awaiting project" has a blank won_project_id,
    // which counts as no project: it is still live, and its 1 February deadline puts it first. The
    // two February tenders share one instant, so their names decide.
    QList<PreconstructionTenderSummary> tenders = {
        tender("lost early", "lost", "2026-01-01T09:00:00Z", nullptr),
        tender("won and made", "won", "2026-01-02T09:00:00Z", "project-9"),
        tender("undated b", "estimating", nullptr, nullptr),
        tender("Undated A", "estimating", nullptr, nullptr),
        tender("late", "received", "2026-03-01T09:00:00Z", nullptr),
        tender("won awaiting project", "won", "2026-02-01T09:00:00Z", "  "),
        tender("beta same day", "received", "2026-02-15T12:00:00Z", nullptr),
        tender("Alpha same day", "received", "2026-02-15T12:00:00Z", nullptr),
        tender("withdrawn", "withdrawn", nullptr, nullptr),
    };
    // The comparison is three-way and std::sort needs a strict "less than", hence the test for a
    // negative result. Equal tenders must give 0, or the ordering would be invalid for the sort.
    std::sort(tenders.begin(), tenders.end(), [](const auto& a, const auto& b) { return compareTenderPriority(a, b) < 0; });
    QStringList order;
    for (const PreconstructionTenderSummary& t : tenders) {
        order << t.name;
    }
    EXPECT_EQ(order.mid(0, 6), (QStringList{QStringLiteral("won awaiting project"), QStringLiteral("Alpha same day"),
                                            QStringLiteral("beta same day"), QStringLiteral("late"),
                                            QStringLiteral("Undated A"), QStringLiteral("undated b")}));
    // "lost early" has the earliest date in the list, 1 January, and still follows the live
    // tenders: being live outranks the deadline. Within the rest, dates order again and the
    // undated "withdrawn" ends up last.
    EXPECT_EQ(order.mid(6, 2), (QStringList{QStringLiteral("lost early"), QStringLiteral("won and made")}));
    EXPECT_EQ(order.last(), QStringLiteral("withdrawn"));
    EXPECT_EQ(compareTenderPriority(tenders[1], tenders[1]), 0);
}

// A won tender stays live and in the submitted stage until it has a project, though it is no
// longer unresolved. Once "p1" is set, only isWon remains true. A withdrawn tender answers false
// to all six questions, so it does not count as lost.
TEST(TenderSummary, stagesAndStates) {
    struct Case {
        const char* status;
        const char* wonProject;
        bool live, won, lost, tendering, submitted, unresolved;
    } cases[] = {
        {"estimating", nullptr, true, false, false, true, false, true},
        {"submitted", nullptr, true, false, false, false, true, true},
        {"won", nullptr, true, true, false, false, true, false},
        {"won", "p1", false, true, false, false, false, false},
        {"lost", nullptr, false, false, true, false, false, false},
        {"withdrawn", nullptr, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        Json row{{"id", "t"}, {"status", c.status}};
        if (c.wonProject) {
            row["won_project_id"] = c.wonProject;
        }
        const PreconstructionTenderSummary t = PreconstructionTenderSummary::fromRow(row);
        EXPECT_EQ(t.isLive(), c.live) << c.status;
        EXPECT_EQ(t.isWon(), c.won) << c.status;
        EXPECT_EQ(t.isLost(), c.lost) << c.status;
        EXPECT_EQ(isPreconstructionTenderingStage(t), c.tendering) << c.status;
        EXPECT_EQ(isPreconstructionTenderSubmittedStage(t), c.submitted) << c.status;
        EXPECT_EQ(isUnresolvedPreconstructionTender(t), c.unresolved) << c.status;
    }
    EXPECT_TRUE(PreconstructionTenderSummary::fromRow(Json{{"master_programme_status", "provisional"}}).isProvisional());
}

// A number held as text is refused with an exception, not converted to 12 and not replaced by a
// default. The columns are tried one at a time, so each must fail by itself.
TEST(TenderSummary, textInANumericColumnFailsTheRow) {
    for (const char* column : {"tender_value", "progress", "tender_margin", "master_programme_probability"}) {
        EXPECT_THROW(PreconstructionTenderSummary::fromRow(Json{{"id", "t"}, {column, "12"}}), std::runtime_error) << column;
    }
}

TEST(TenderEvent, missingValuesReadAsTheirDefaults) {
    // The fallback time is passed in, which lets the first expectation compare the whole event
    // exactly.
    const DateTime now = at("2026-05-01T10:00:00Z");
    EXPECT_EQ(PreconstructionTenderEvent::fromRow(Json{{"event_type", " "}, {"recorded_at", "soon"}}, now),
              (PreconstructionTenderEvent{QStringLiteral("update"), QStringLiteral("Tender updated."), now}));
    // With real values the defaults stay out, and the summary is trimmed. The recorded time is
    // compared as an instant, so "+00:00" and "Z" are equal.
    const PreconstructionTenderEvent read = PreconstructionTenderEvent::fromRow(
        Json{{"event_type", "tender_archived"}, {"summary", " Client paused "}, {"recorded_at", "2026-05-02T08:00:00+00:00"}}, now);
    EXPECT_EQ(read.eventType, QStringLiteral("tender_archived"));
    EXPECT_EQ(read.summary, QStringLiteral("Client paused"));
    EXPECT_EQ(read.recordedAt, at("2026-05-02T08:00:00Z"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
