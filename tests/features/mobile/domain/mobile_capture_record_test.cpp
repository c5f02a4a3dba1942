/*
 * Checks how an entry typed on the phone becomes a stored project action item. entryFor supplies
 * deliberately padded text, and buildMobileCaptureRecord combines it with a project, the records
 * already held, a report id, an optional statement id and a moment. The expectations then read the
 * result field by field. The readers for score, delay and cost are also tried on raw text, and
 * mobileCaptureRefusal is asked separately whether an entry's numbers can be read. Time is passed
 * in rather than taken from the clock, so stamps compare exactly. The tests share constants and
 * small builders that return fresh values, so they can run in any order.
 */
#include "features/mobile/domain/mobile_capture_record.h"

#include "features/actions/domain/health_safety_meta.h"
#include "support/record_ids.h"

#include <gtest/gtest.h>

namespace corvane::mobile {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

const DateTime kNow = DateTime::parse(QStringLiteral("2026-05-01T09:30:15.123456+01:00")).value();
// A week after kNow, so a due date taken from the capture moment would not compare equal.
const DateTime kDue = DateTime::parse(QStringLiteral("2026-05-08T09:30:15+01:00")).value();

// Both manager names are filled so that raisedBy has a real choice to make: the site manager is
// expected to win, and a later test clears that name to reach the project manager.
projects::Project elmCourt() {
    projects::Project project;
    project.id = QStringLiteral("project-1");
    project.workspaceId = QStringLiteral("workspace-1");
    project.siteManagerName = QStringLiteral("Sam Site");
    project.projectManagerName = QStringLiteral("Pat Manager");
    return project;
}

// Sets no category, yet RFI-001 and RFI-002 must still lead to RFI-003, so numbering has to work
// from the reference text.
ProjectActionItem existing(const QString& reference) {
    ProjectActionItem item;
    item.id = reference;
    item.reference = reference;
    return item;
}

// The padding around title, details and owner is there to prove trimming. Notification type,
// communication status and the number fields stay at their defaults, and the expectations for
// "Potential event" in the first test rest on those defaults.
MobileCaptureEntry entryFor(const QString& category) {
    MobileCaptureEntry entry;
    entry.category = category;
    entry.title = QStringLiteral("  Scaffold tie missing  ");
    entry.details = QStringLiteral("  Grid C  ");
    entry.owner = QStringLiteral("  Apex Scaffolding ");
    entry.dueDate = kDue;
    entry.contractType = QStringLiteral("NEC");
    return entry;
}

// Runs one entry through each category, changing nothing else, so a difference between two rows
// comes from the category alone.
TEST(MobileCaptureRecordTest, recordFieldsFollowTheCategory) {
    struct Case {
        QString category;
        QString reference;
        QString ownerType;
        QString status;
        QString risk;
        bool due;
        bool clientResponse;
        // Compared as a list, so the order of the tags matters as well as their presence.
        QStringList tags;
    };
    const QString report = QStringLiteral("site-report:report-9");
    // "NEC" from the entry is expected in lower case in its tag. The purpose text comes from the
    // default notification type, since entryFor sets none.
    const QStringList peTags{QStringLiteral("mobile"), QStringLiteral("potential-contract-event"),
                             QStringLiteral("contract-framework:nec"),
                             QStringLiteral("communication-purpose:general client risk notification"), report};
    // Site note is SN-002 because SN-001 is already held. The other categories begin at 001, which
    // shows that each prefix is counted by itself.
    const QList<Case> cases{
        {"Site note", "SN-002", "Contractor", "Open", "TBC / under review", false, false, {"mobile", report}},
        {"Action", "ACT-001", "Contractor", "Open", "TBC / under review", true, false, {"mobile", report}},
        {"RFI", "RFI-001", "Client", "Open", "TBC / under review", true, true, {"mobile", report}},
        {"Variation", "VAR-001", "Client", "Pending", "Client risk", true, false, {"mobile", report}},
        {"Potential event", "PE-001", "Client", "Logged only", "Client risk", true, false, peTags},
        {"H&S", "HS-001", "Contractor", "Open", "TBC / under review", true, false, {"mobile", report}},
    };
    const QList<ProjectActionItem> records{existing(QStringLiteral("SN-001"))};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category.toStdString());
        const ProjectActionItem item =
            buildMobileCaptureRecord(elmCourt(), entryFor(c.category), records, QStringLiteral("report-9"), std::nullopt, kNow);
        EXPECT_TRUE(corvane::testing::isPrefixedUuid(item.id, QStringLiteral("mobile-"))) << item.id.toStdString();
        // Both calls get identical arguments, kNow included, so the id must not be derived from
        // the content or the time.
        EXPECT_NE(buildMobileCaptureRecord(elmCourt(), entryFor(c.category), records, QStringLiteral("report-9"), std::nullopt, kNow).id,
                  item.id)
            << "a second record of the same moment is a record of its own";
        EXPECT_EQ(item.projectId, QStringLiteral("project-1"));
        EXPECT_EQ(item.workspaceId, QStringLiteral("workspace-1"));
        EXPECT_EQ(item.reference, c.reference);
        EXPECT_EQ(item.source, QStringLiteral("Mobile site capture"));
        EXPECT_EQ(item.category, c.category);
        EXPECT_EQ(item.title, QStringLiteral("Scaffold tie missing"));
        EXPECT_EQ(item.ownerType, c.ownerType);
        EXPECT_EQ(item.ownerName, QStringLiteral("Apex Scaffolding"));
        EXPECT_EQ(item.ownerCompany, QStringLiteral("Apex Scaffolding"));
        EXPECT_EQ(item.raisedBy, QStringLiteral("Sam Site"));
        EXPECT_EQ(item.raisedAt, kNow);
        EXPECT_EQ(item.createdAt, kNow);
        EXPECT_EQ(item.updatedAt, kNow);
        // The entry has a due date for every category, so the Site note row proves that the
        // builder drops it there. The explicit optional gives both branches of the conditional a
        // common type.
        EXPECT_EQ(item.dueAt, c.due ? std::optional<DateTime>(kDue) : std::nullopt);
        EXPECT_EQ(item.status, c.status);
        EXPECT_EQ(item.priority, QStringLiteral("Amber"));
        EXPECT_EQ(item.riskAllocation, c.risk);
        EXPECT_FALSE(item.linkedCommercialReference.has_value());
        EXPECT_EQ(item.requiresClientResponse, c.clientResponse);
        EXPECT_EQ(item.clientStatus, QStringLiteral("Pending"));
        EXPECT_EQ(item.tags, c.tags);
        // The journal starts empty except for H&S, whose single entry carries the health and
        // safety data checked further down.
        EXPECT_EQ(item.clientJournal.size(), c.category == QStringLiteral("H&S") ? 1 : 0);
        // A potential event puts its framework, purpose and status lines ahead of the note, so its
        // details are compared in the next test instead.
        if (c.category != QStringLiteral("Potential event")) {
            EXPECT_EQ(item.details, QStringLiteral("Grid C"));
        }
    }
}

TEST(MobileCaptureRecordTest, potentialEventDetailsAndTagsKeepWhatWasChosen) {
    MobileCaptureEntry entry = entryFor(QStringLiteral("Potential event"));
    entry.contractType = QStringLiteral("JCT");
    entry.notificationType = QStringLiteral("JCT delay / potential Relevant Event");
    entry.communicationStatus = QStringLiteral("Sent to client");
    entry.details = QStringLiteral(" Crane stood down by wind ");
    ProjectActionItem item = buildMobileCaptureRecord(elmCourt(), entry, {}, QStringLiteral("r1"), std::nullopt, kNow);
    // Three labelled lines come first, then the trimmed note. The chosen wording keeps its
    // capitals here, while the tags made from the same values are lower case.
    EXPECT_EQ(item.details, QStringLiteral("Contract framework: JCT\nCommunication purpose: JCT delay / potential Relevant Event\n"
                                           "Communication status: Sent to client\nCrane stood down by wind"));
    // A chosen communication status becomes the record's status. Without one, the first test
    // expects "Logged only".
    EXPECT_EQ(item.status, QStringLiteral("Sent to client"));
    EXPECT_EQ(item.tags, (QStringList{"mobile", "potential-contract-event", "contract-framework:jct",
                                      "communication-purpose:jct delay / potential relevant event", "site-report:r1"}));

    // Blank details must add nothing, not even a line break after the status line.
    entry.details = QStringLiteral("   ");
    item = buildMobileCaptureRecord(elmCourt(), entry, {}, QStringLiteral("r1"), std::nullopt, kNow);
    EXPECT_EQ(item.details, QStringLiteral("Contract framework: JCT\nCommunication purpose: JCT delay / potential Relevant Event\n"
                                           "Communication status: Sent to client"));

    // "Early warning" counts as a potential event for everything but the owner type.
    entry.category = QStringLiteral("Early warning");
    item = buildMobileCaptureRecord(elmCourt(), entry, {}, QStringLiteral("r1"), QStringLiteral("loi-works"), kNow);
    // Only the first three tags are compared: the statement tag goes straight after "mobile" and
    // before the potential event tags.
    EXPECT_EQ(item.tags.mid(0, 3), (QStringList{"mobile", "financial-statement:loi-works", "potential-contract-event"}));
    EXPECT_EQ(item.ownerType, QStringLiteral("Contractor"));
    EXPECT_EQ(item.riskAllocation, QStringLiteral("Client risk"));
}

// With no statement id the first test expects just "mobile" and the report tag; a given id adds
// one tag between them.
TEST(MobileCaptureRecordTest, variationTagsItsStatementBeforeTheReport) {
    const ProjectActionItem item = buildMobileCaptureRecord(elmCourt(), entryFor(QStringLiteral("Variation")), {},
                                                            QStringLiteral("r2"), QStringLiteral("main-works"), kNow);
    EXPECT_EQ(item.tags, (QStringList{"mobile", "financial-statement:main-works", "site-report:r2"}));
}

TEST(MobileCaptureRecordTest, healthSafetyEntryHoldsOnlyWhatWasRead) {
    struct Case {
        const char* score;
        const char* owner;
        const char* expected;
    };
    // The journal entry is compared as dumped text, so key order counts too. A score or name that
    // is blank or unreadable leaves its key out instead of storing null or zero: "abc" with "Jo"
    // gives the type and the name only.
    const QList<Case> cases{
        {"85 %", " Jo Inspector ", R"({"type":"health-safety-meta","score":85,"assessor_or_reporter":"Jo Inspector"})"},
        {"abc", "Jo", R"({"type":"health-safety-meta","assessor_or_reporter":"Jo"})"},
        {"", "  ", R"({"type":"health-safety-meta"})"},
        {"100%", "", R"({"type":"health-safety-meta","score":100})"},
    };
    for (const Case& c : cases) {
        MobileCaptureEntry entry = entryFor(QStringLiteral("H&S"));
        entry.score = QString::fromUtf8(c.score);
        entry.owner = QString::fromUtf8(c.owner);
        const ProjectActionItem item = buildMobileCaptureRecord(elmCourt(), entry, {}, QStringLiteral("r"), std::nullopt, kNow);
        // Stops the test here on a wrong count, because first() must not be called on an empty
        // list.
        ASSERT_EQ(item.clientJournal.size(), 1);
        EXPECT_EQ(item.clientJournal.first().dump(), c.expected) << c.score;
        // Even the entry holding nothing but its type must be recognised by the reader on the
        // actions side.
        EXPECT_TRUE(actions::healthSafetyMetaForAction(item).has_value());
    }
}

TEST(MobileCaptureRecordTest, numberFieldsReadAsTheDesktopReadsThem) {
    struct ScoreCase {
        const char* text;
        std::optional<int> score;
    };
    // Spaces and percent signs are ignored, so "%7%" gives 7. No range is applied: 101 and -1 come
    // back as they are. 99999999999 does not fit an int and gives no score rather than a wrapped
    // one.
    for (const ScoreCase& c : QList<ScoreCase>{{"85 %", 85}, {" 42 ", 42}, {"%7%", 7}, {"101", 101}, {"-1", -1},
                                               {"abc", std::nullopt}, {"", std::nullopt}, {"3.5", std::nullopt},
                                               {"99999999999", std::nullopt}}) {
        EXPECT_EQ(mobileCaptureScore(QString::fromUtf8(c.text)), c.score) << c.text;
    }
    struct DelayCase {
        const char* text;
        int days;
    };
    for (const DelayCase& c : QList<DelayCase>{{" 4 ", 4}, {"", 0}, {"0", 0}}) {
        EXPECT_EQ(mobileCaptureDelayDays(QString::fromUtf8(c.text)), c.days) << c.text;
    }
    struct CostCase {
        const char* text;
        const char* json;
    };
    // Grouping commas and the pound sign are dropped, and whole amounts dump without a decimal
    // point. The pound sign reaches fromUtf8 through a narrow literal, so the literal must be
    // encoded as UTF-8.
    for (const CostCase& c : QList<CostCase>{{"1,250.50", "1250.5"}, {" 1,250 ", "1250"}, {"\u00a31,250.50", "1250.5"},
                                             {"", "0"}, {"0", "0"}, {".5", "0.5"}, {"-300", "-300"}}) {
        EXPECT_EQ(mobileCaptureCostImpact(QString::fromUtf8(c.text)).dump(), c.json) << c.text;
    }

    MobileCaptureEntry entry = entryFor(QStringLiteral("Site note"));
    entry.delayDays = QStringLiteral("5");
    entry.costImpact = QStringLiteral("1,250.50");
    const ProjectActionItem item = buildMobileCaptureRecord(elmCourt(), entry, {}, QStringLiteral("r"), std::nullopt, kNow);
    EXPECT_EQ(item.delayDaysClaimed, 5) << "kept from a potential event's fields, now hidden";
    // The typed figure is only a claim; the agreed days stay at zero.
    EXPECT_EQ(item.delayDaysAgreed, 0);
    EXPECT_EQ(item.costImpact.dump(), "1250.5");
}

// Text that does not read is refused before anything is built, never saved as 0.
TEST(MobileCaptureRecordTest, unreadableDelayOrCostIsRefusedByName) {
    struct Case {
        const char* delay;
        const char* cost;
        // Empty means the entry is accepted.
        std::optional<QString> refusal;
    };
    const QString days = QStringLiteral("Delay days: Enter a whole number of days, for example 5");
    const QString cost = QStringLiteral("Cost impact: Enter the cost in pounds, for example 1,250.50");
    // Delay is judged before cost, so "two" with "ten" reports only the days. Blank fields pass,
    // and the readers take them as 0. A negative cost passes but negative days do not. "1e400" is
    // beyond the range of a double, and "1,25,0" has commas in the wrong places, unlike "1,250".
    const QList<Case> cases{
        {"ten", "", days},      {"3.5", "", days},      {"-2", "", days},        {"5d", "", days},
        {"", "ten", cost},      {"", "12a", cost},      {"", "nan", cost},       {"", "1e400", cost},
        {"", "1,25,0", cost},   {"two", "ten", days},   {"", "", std::nullopt},  {" 4 ", "\u00a31,250.50", std::nullopt},
        {"0", "0", std::nullopt}, {"", "1,250", std::nullopt}, {"", "-300", std::nullopt},
    };
    for (const Case& c : cases) {
        MobileCaptureEntry entry = entryFor(QStringLiteral("Potential event"));
        entry.delayDays = QString::fromUtf8(c.delay);
        entry.costImpact = QString::fromUtf8(c.cost);
        EXPECT_EQ(mobileCaptureRefusal(entry), c.refusal) << c.delay << " | " << c.cost;
    }
}

TEST(MobileCaptureRecordTest, referenceCountsOnlyTheRecordsGivenAndRaisedByFallsBack) {
    const QList<ProjectActionItem> given{existing(QStringLiteral("RFI-001")), existing(QStringLiteral("RFI-002"))};
    const MobileCaptureEntry entry = entryFor(QStringLiteral("RFI"));
    const ProjectActionItem first = buildMobileCaptureRecord(elmCourt(), entry, given, QStringLiteral("r"), std::nullopt, kNow);
    // The first record is not added to the list, so both calls see the same two references and
    // give the same number. Distinct numbers depend on the caller passing an up-to-date list.
    const ProjectActionItem second =
        buildMobileCaptureRecord(elmCourt(), entry, given, QStringLiteral("r"), std::nullopt, kNow.addSeconds(5));
    EXPECT_EQ(first.reference, QStringLiteral("RFI-003"));
    EXPECT_EQ(second.reference, QStringLiteral("RFI-003")) << "two sheets opened from one list";

    projects::Project noSiteManager = elmCourt();
    noSiteManager.siteManagerName.reset();
    // Blank text must end up as an absent value, not as an empty string.
    MobileCaptureEntry blank = entry;
    blank.details = QStringLiteral("  ");
    blank.owner.clear();
    blank.evidenceNote = QStringLiteral(" ");
    const ProjectActionItem item = buildMobileCaptureRecord(noSiteManager, blank, {}, QStringLiteral("r"), std::nullopt, kNow);
    EXPECT_EQ(item.raisedBy, QStringLiteral("Pat Manager"));
    EXPECT_FALSE(item.details.has_value());
    EXPECT_FALSE(item.ownerName.has_value());
    EXPECT_FALSE(item.evidenceNote.has_value());
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::mobile
