/*
 * Checks how issued reports are grouped into revision series, numbered, labelled and linked to the
 * issue they replace. The stored helper turns small JSON maps into log entries with a shared type,
 * reference and time, so a case spells out just the fields it is about. Lists of these entries go
 * to the domain functions, and the results are compared with exact keys, labels, sequences and
 * ids. Entries belong together when their series keys are equal, and the default entry's key is
 * "progress report|pr 1".
 */
#include "features/issued_documents/domain/report_revision_series.h"

#include "support/fake_clock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace corvane;
using namespace corvane::issued_documents;
using corvane::testing::FakeClock;

namespace {
namespace CORVANE_UNIT_ID {

std::optional<DateTime> parsedAt(const char* text) {
    return DateTime::parse(QString::fromLatin1(text));
}

// A stored entry of a "Progress Report" with reference "PR 1" unless the map says otherwise.
ReportExportLogEntry stored(Json map) {
    // The map came in by value, so filling its gaps here leaves the caller's map alone. The test
    // is for the key, so a value given by the case is kept whatever it holds.
    if (!map.contains("reportType")) {
        map["reportType"] = "Progress Report";
    }
    if (!map.contains("reference")) {
        map["reference"] = "PR 1";
    }
    // Entries without a time of their own share this instant, so their times tie. The b-first and
    // b-second entries need that tie to show that list order decides.
    if (!map.contains("generatedAt")) {
        map["generatedAt"] = "2026-05-01T09:00:00Z";
    }
    return ReportExportLogEntry::fromJson(map);
}

ReportExportLogEntry labelled(const QString& label) {
    return stored({{"revisionReference", label.toStdString()}});
}

ReportRevisionAssignment assignProgressReport(const QList<ReportExportLogEntry>& entries,
                                              const std::optional<QString>& label) {
    return assignReportRevision(entries, QStringLiteral("Progress Report"), QStringLiteral("PR 1"),
                                std::nullopt, std::nullopt, label);
}

// Three shapes of key are expected. Registers, programmes, close-out reviews and evidence reports
// use the type alone, so a changed reference starts no new series. A Progress Report adds its
// reference, and a weather report adds its start and end dates instead. Text is trimmed,
// lower-cased and has dashes turned into spaces, so PR-1 and PR 1 share a series.
TEST(ReportRevisionSeries, seriesKeysGroupTheIssuesThatBelongTogether) {
    struct Case {
        const char* name;
        QString reportType;
        QString reference;
        std::optional<DateTime> start;
        std::optional<DateTime> end;
        QString expected;
    };
    // In the weather case the start 2026-04-01T00:30 and the end 2026-03-31T23:30Z keep the dates
    // they were written with, as a change of zone could move either over midnight. A missing date
    // becomes "undated", so the key keeps its three parts.
    const std::vector<Case> cases = {
        {"clientIssueRegisterIgnoresItsReference", QStringLiteral("Client Issue Register"),
         QStringLiteral("CIR-0042"), std::nullopt, std::nullopt, QStringLiteral("client issue register")},
        {"programmeIsOneSeries", QStringLiteral(" PROGRAMME "), QStringLiteral("Rev C"), std::nullopt,
         std::nullopt, QStringLiteral("programme")},
        {"closeOutReviewIsNormalised", QStringLiteral("Project Close-Out Review"), QStringLiteral("x"),
         std::nullopt, std::nullopt, QStringLiteral("project close out review")},
        {"evidenceReportIsOneSeries", QStringLiteral("Project evidence report"), QStringLiteral("EV/7"),
         std::nullopt, std::nullopt, QStringLiteral("project evidence report")},
        {"referenceWithSpace", QStringLiteral("Progress Report"), QStringLiteral("PR 1"), std::nullopt,
         std::nullopt, QStringLiteral("progress report|pr 1")},
        {"referenceWithDashSharesTheSeries", QStringLiteral("Progress Report"), QStringLiteral("PR-1"),
         std::nullopt, std::nullopt, QStringLiteral("progress report|pr 1")},
        {"weatherDatesAsHeldNotAsLocalDates", QStringLiteral("Weather and Rainfall Report"),
         QStringLiteral("W1"), parsedAt("2026-04-01T00:30:00"), parsedAt("2026-03-31T23:30:00Z"),
         QStringLiteral("weather and rainfall report|2026-04-01|2026-03-31")},
        {"weatherWithoutDates", QStringLiteral("Weather and Rainfall Report"), QStringLiteral("W1"),
         std::nullopt, std::nullopt, QStringLiteral("weather and rainfall report|undated|undated")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reportRevisionSeriesKey(c.reportType, c.reference, c.start, c.end), c.expected) << c.name;
    }
}

// The new sequence is one above the highest stored sequence, or one above the number of entries
// when none has a sequence. Sequences 1 and "5" give 6, which also shows that a sequence held as
// text is read as a number; three entries without sequences give 4.
TEST(ReportRevisionSeries, assignmentNumbersLabelsAndLinksTheNewIssue) {
    struct Case {
        const char* name;
        QList<ReportExportLogEntry> entries;
        std::optional<QString> label;
        qint64 sequence;
        QString revisionLabel;
        std::optional<QString> supersedes;
    };
    // The superseded entry is chosen by time, not by sequence: "newest" has the lower sequence but
    // leads "older" by a single microsecond, so times must be compared that finely. In the last
    // case the stored series key keeps the renamed entry in the series, while the PR 2 entry with
    // sequence 9 stays out, so the result is 2 + 1 = 3 and not 10.
    const std::vector<Case> cases = {
        {"firstIssueKeepsAGivenLabel",
         {},
         QStringLiteral("  Issue 3 "),
         1,
         QStringLiteral("Issue 3"),
         std::nullopt},
        {"blankLabelIsNumbered", {}, QStringLiteral("   "), 1, QStringLiteral("Issue 1"), std::nullopt},
        {"highestSequenceWins",
         {stored({{"id", "a"}, {"revisionSequence", 1}}), stored({{"id", "b"}, {"revisionSequence", "5"}})},
         std::nullopt,
         6,
         QStringLiteral("Issue 6"),
         QStringLiteral("b")},
        {"countWinsWithoutSequences",
         {stored({{"id", "a"}, {"generatedAt", "2026-05-03T09:00:00Z"}}),
          stored({{"id", "b"}, {"generatedAt", "2026-05-01T09:00:00Z"}}),
          stored({{"id", "c"}, {"generatedAt", "2026-05-02T09:00:00Z"}})},
         std::nullopt,
         4,
         QStringLiteral("Issue 4"),
         QStringLiteral("a")},
        {"supersedesTheNewestNotTheLastListed",
         {stored({{"id", "newest"}, {"revisionSequence", 1}, {"generatedAt", "2026-05-02T12:00:00Z"}}),
          stored({{"id", "older"}, {"revisionSequence", 2}, {"generatedAt", "2026-05-02T11:59:59.999999Z"}})},
         QStringLiteral("Rev C"),
         3,
         QStringLiteral("Rev C"),
         QStringLiteral("newest")},
        {"otherSeriesAreNotCounted",
         {stored({{"id", "other"}, {"reference", "PR 2"}, {"revisionSequence", 9}}),
          stored({{"id", "keyed"},
                  {"revisionSeriesKey", "progress report|pr 1"},
                  {"reference", "renamed"},
                  {"revisionSequence", 2}})},
         std::nullopt,
         3,
         QStringLiteral("Issue 3"),
         QStringLiteral("keyed")},
    };
    for (const auto& c : cases) {
        const auto assignment = assignProgressReport(c.entries, c.label);
        EXPECT_EQ(assignment.seriesKey, QStringLiteral("progress report|pr 1")) << c.name;
        EXPECT_EQ(assignment.sequence, c.sequence) << c.name;
        EXPECT_EQ(assignment.revisionLabel, c.revisionLabel) << c.name;
        EXPECT_EQ(assignment.supersedesEntryId, c.supersedes) << c.name;
    }
}

// Labels are compared without regard to case and with a dash equal to a space, but the separator
// still counts, so "reva" does not clash with "Rev A". The third entry does use Rev A, yet under
// PR 2, so it does not block the label here.
TEST(ReportRevisionSeries, labelUsedInTheSeriesIsRefusedWithItsText) {
    const QList<ReportExportLogEntry> others = {
        labelled(QStringLiteral("reva")), labelled(QStringLiteral("Rev AA")),
        stored({{"reference", "PR 2"}, {"revisionReference", "Rev A"}})};
    EXPECT_EQ(assignProgressReport(others, QStringLiteral("Rev A")).revisionLabel, QStringLiteral("Rev A"));

    QList<ReportExportLogEntry> taken = others;
    taken << labelled(QStringLiteral("rev-a"));
    try {
        assignProgressReport(taken, QStringLiteral(" Rev A "));
        FAIL() << "a used label was accepted";
    } catch (const DuplicateReportRevisionException& error) {
        // The message quotes the new label, trimmed but otherwise as given, and not the stored
        // "rev-a" it clashed with.
        EXPECT_EQ(error.message(),
                  QStringLiteral("Revision \"Rev A\" has already been issued for this report."));
        EXPECT_STREQ(error.what(), "Revision \"Rev A\" has already been issued for this report.");
    }

    // A numbered entry without a label still owns its "Issue n".
    EXPECT_THROW(assignProgressReport({stored({{"revisionSequence", 2}})}, QStringLiteral("issue-2")),
                 DuplicateReportRevisionException);
}

// Each reference isolates one rule. A ties on sequence, so 11:00 beats 10:00. B ties on time as
// well, so the first listed stays. In C, sequence 3 beats an entry that is a day newer but has no
// sequence. Choosing the superseded entry differs, because there time comes first.
TEST(ReportRevisionSeries, currentIssueIsHighestSequenceThenLaterTimeThenListOrder) {
    const QList<ReportExportLogEntry> entries = {
        stored({{"id", "a-early"},
                {"reference", "A"},
                {"revisionSequence", 2},
                {"generatedAt", "2026-05-01T10:00:00Z"}}),
        stored({{"id", "a-late"},
                {"reference", "A"},
                {"revisionSequence", 2},
                {"generatedAt", "2026-05-01T11:00:00Z"}}),
        stored({{"id", "b-first"}, {"reference", "B"}, {"revisionSequence", 1}}),
        stored({{"id", "b-second"}, {"reference", "B"}, {"revisionSequence", 1}}),
        stored({{"id", "c-high"},
                {"reference", "C"},
                {"revisionSequence", 3},
                {"generatedAt", "2026-05-01T08:00:00Z"}}),
        stored({{"id", "c-newer"}, {"reference", "C"}, {"generatedAt", "2026-05-02T08:00:00Z"}}),
    };
    EXPECT_EQ(currentReportRevisionEntryIds(entries),
              (QSet<QString>{QStringLiteral("a-late"), QStringLiteral("b-first"), QStringLiteral("c-high")}));
}

// An explicit link wins over time: third names first, so the label is Rev A although second is the
// nearer predecessor. Once first is gone from the list, second stands in, and its sequence
// supplies "Issue 2".
TEST(ReportRevisionSeries, supersededLabelNamesThePredecessorShown) {
    const auto first =
        stored({{"id", "first"}, {"revisionReference", "Rev A"}, {"generatedAt", "2026-05-01T09:00:00Z"}});
    const auto second =
        stored({{"id", "second"}, {"revisionSequence", 2}, {"generatedAt", "2026-05-02T09:00:00Z"}});
    const auto third = stored({{"id", "third"},
                               {"revisionReference", "Rev C"},
                               {"supersedesEntryId", "first"},
                               {"generatedAt", "2026-05-03T09:00:00Z"}});
    // Falls between second and third in time, so it would be taken as the predecessor if the
    // series were not compared.
    const auto unrelated =
        stored({{"id", "other"}, {"reference", "PR 9"}, {"generatedAt", "2026-05-02T10:00:00Z"}});
    const auto byId = [](const QList<ReportExportLogEntry>& shown) {
        QHash<QString, ReportExportLogEntry> map;
        for (const auto& e : shown) {
            map.insert(e.id(), e);
        }
        return map;
    };

    const QList<ReportExportLogEntry> all = {third, second, first, unrelated};
    EXPECT_EQ(supersededRevisionLabel(third, all, byId(all)), QStringLiteral("PR 1 (Rev A)"));
    const QList<ReportExportLogEntry> withoutFirst = {third, second, unrelated};
    EXPECT_EQ(supersededRevisionLabel(third, withoutFirst, byId(withoutFirst)),
              QStringLiteral("PR 1 (Issue 2)"));
    // The other two entries of this series are later than first, so nothing precedes it and there
    // is no label.
    EXPECT_EQ(supersededRevisionLabel(first, all, byId(all)), std::nullopt);
}

// A free proposal comes back trimmed, and a taken one is stepped until it is free: with rev-a and
// Rev B used, Rev A moves to Rev B and then to Rev C. Letters carry from the right, so AZ gives BA
// and ZZ gives AAA. A word without a number, such as Draft, goes on with 2.
TEST(ReportRevisionSeries, suggestionStepsPastTakenLabels) {
    struct Case {
        QStringList taken;
        QString proposed;
        QString expected;
    };
    // Stepping also settles the spelling: "issue 07" gives "Issue 8" and "P01" gives "P2", without
    // the leading zero. The twenty nines do not fit in a 64-bit integer, so the number can't be
    // stepped as a qint64.
    const std::vector<Case> cases = {
        {{}, QStringLiteral("  "), QStringLiteral("Issue 1")},
        {{}, QStringLiteral(" Rev A "), QStringLiteral("Rev A")},
        {{QStringLiteral("rev-a")}, QStringLiteral("Rev A"), QStringLiteral("Rev B")},
        {{QStringLiteral("rev-a"), QStringLiteral("Rev B")},
         QStringLiteral("Rev A"),
         QStringLiteral("Rev C")},
        {{QStringLiteral("Revision c")}, QStringLiteral("Revision c"), QStringLiteral("Rev D")},
        {{QStringLiteral("Rev Z")}, QStringLiteral("Rev Z"), QStringLiteral("Rev AA")},
        {{QStringLiteral("Rev AZ")}, QStringLiteral("Rev AZ"), QStringLiteral("Rev BA")},
        {{QStringLiteral("Rev ZZ")}, QStringLiteral("Rev ZZ"), QStringLiteral("Rev AAA")},
        {{QStringLiteral("Rev 3")}, QStringLiteral("Rev 3"), QStringLiteral("Rev 4")},
        {{QStringLiteral("v2")}, QStringLiteral("v2"), QStringLiteral("V3")},
        {{QStringLiteral("V9")}, QStringLiteral("V9"), QStringLiteral("V10")},
        {{QStringLiteral("issue 07")}, QStringLiteral("issue 07"), QStringLiteral("Issue 8")},
        {{QStringLiteral("VERSION 3")}, QStringLiteral("VERSION 3"), QStringLiteral("Version 4")},
        {{QStringLiteral("Draft")}, QStringLiteral("Draft"), QStringLiteral("Draft 2")},
        {{QStringLiteral("P01")}, QStringLiteral("P01"), QStringLiteral("P2")},
        {{QStringLiteral("Final")}, QStringLiteral("Final"), QStringLiteral("Final 2")},
        {{QStringLiteral("Issue 99999999999999999999")},
         QStringLiteral("Issue 99999999999999999999"),
         QStringLiteral("Issue 100000000000000000000")},
    };
    for (const auto& c : cases) {
        QList<ReportExportLogEntry> entries;
        for (const auto& label : c.taken) {
            entries << labelled(label);
        }
        EXPECT_EQ(suggestReportRevision(entries, QStringLiteral("Progress Report"), QStringLiteral("PR-1"),
                                        std::nullopt, std::nullopt, c.proposed),
                  c.expected)
            << c.proposed.toStdString();
    }
}

// Sequences 1 to 100 without labels own Issue 1 to Issue 100, so stepping from Issue 1 keeps
// meeting used labels. The suggestion then ends in the clock's time in milliseconds since 1970,
// which is 1777626000000 for 2026-05-01T09:00:00Z. Passing the clock in keeps that number fixed.
TEST(ReportRevisionSeries, suggestionFallsBackToATimeStampAfterAHundredTakenLabels) {
    FakeClock clock(*parsedAt("2026-05-01T09:00:00Z"));
    QList<ReportExportLogEntry> entries;
    for (int n = 1; n <= 100; ++n) {
        entries << stored({{"revisionSequence", n}});
    }
    EXPECT_EQ(suggestReportRevision(entries, QStringLiteral("Progress Report"), QStringLiteral("PR 1"),
                                    std::nullopt, std::nullopt, QStringLiteral("Issue 1"), clock),
              QStringLiteral("Issue 101 - 1777626000000"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
