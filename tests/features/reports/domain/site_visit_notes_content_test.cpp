/*
 * Checks how project records become the text of site notes: a body grouped by kind, actions
 * grouped by owner, a status label with its colour, and shortened notes and titles. Each test
 * builds its records in memory with the shared fixture helpers, passes them to the functions under
 * test and compares plain values. No state passes from one test to the next.
 */
#include "features/reports/domain/site_visit_notes_content.h"

#include "site_visit_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::visit_fixtures;
using actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

// Raised and created get the same time, so an expected order cannot hinge on which of the two is
// read.
ProjectActionItem owned(const char* id, const char* category, const char* ownerName, const char* created,
                        std::optional<const char*> due = std::nullopt) {
    ProjectActionItem item = record(id, category, {}, created, created);
    item.ownerName = QString::fromLatin1(ownerName);
    // A fixture record carries an owner type that stands in for a blank name; clearing it lets a
    // blank name end up under "Unassigned".
    item.ownerType = QString();
    if (due) {
        item.dueAt = at(*due);
    }
    return item;
}

TEST(SiteVisitNotesContent, bodyGroupsByExactKindNewestFirst) {
    const QList<ProjectActionItem> own = {
        record("a-old", "Action", {}, "2026-05-01T09:00", "2026-05-01T09:00"),
        record("a-new", "ACTION", {}, "2026-05-01T10:00", "2026-05-01T10:00"),
        record("padded", " Action", {}, "2026-05-01T10:00", "2026-05-01T10:00"),
        record("ew", "Early warning", {}, "2026-05-01T10:00", "2026-05-01T10:00"),
        record("photo", "Photo evidence", {}, "2026-05-01T10:00", "2026-05-01T10:00"),
        record("history", "Programme update", {}, "2026-05-01T10:00", "2026-05-01T10:00"),
    };
    // "ACTION" joins "Action" because case is ignored, but " Action" with its leading space
    // matches no kind and is left out, as are the photo and the programme update.
    const QList<SiteNotesGroup> groups = siteNotesBodyGroups(own);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups[0].heading, QStringLiteral("Actions"));
    EXPECT_EQ(groups[0].records.size(), 2);
    EXPECT_EQ(groups[0].records[0].id, QStringLiteral("a-new"));
    EXPECT_EQ(groups[1].heading, QStringLiteral("Potential Events"));
}

TEST(SiteVisitNotesContent, ownerActionsAreGroupedByOwnerWithUnassignedLast) {
    ProjectActionItem typeOnly = record("type", "Action", {}, "2026-05-01T09:00", "2026-05-01T09:00");  // default owner type
    ProjectActionItem unassigned = owned("nobody", "RFI", "  ", "2026-05-01T09:00", "2026-05-09T09:00");
    // g1 is carried forward and also repeated among the visit's own records below, yet it must
    // print once.
    const QList<ProjectActionItem> carried = {owned("e2", "Action", "Electrician", "2026-04-01T09:00"),
                                              owned("g1", "Action", "groundworks", "2026-04-02T09:00", "2026-05-03T09:00")};
    const QList<ProjectActionItem> own = {
        carried[1],
        owned("e1", "RFI", "Electrician", "2026-05-01T09:00", "2026-05-02T09:00"),
        owned("noteNoDue", "Site note", "Electrician", "2026-05-01T09:00"),
        owned("noteDue", "Site note", "Electrician", "2026-05-01T09:00", "2026-05-04T09:00"),
        owned("drawing", "Snag drawing", "Electrician", "2026-05-01T09:00", "2026-05-04T09:00"),
        unassigned,
        typeOnly,
    };
    QStringList printed;
    for (const SiteNotesOwnerGroup& group : siteNotesOwnerGroups(carried, own)) {
        QStringList ids;
        for (const ProjectActionItem& action : group.actions) {
            ids << action.id;
        }
        printed << group.owner + QStringLiteral(": ") + ids.join(QLatin1Char(','));
    }
    // Electrician's list runs by due date, 2 May then 4 May, with the undated e2 last; the undated
    // site note and the drawing drop out. Owners sort without regard to case: by character code,
    // "TBC" would come before "groundworks".
    EXPECT_EQ(printed, (QStringList{"Electrician: e1,noteDue,e2", "groundworks: g1", "TBC / under review: type",
                                    "Unassigned: nobody"}));
}

TEST(SiteVisitNotesContent, statusLabelsAndColours) {
    const QDate today(2026, 5, 10);
    // A past due date turns an open item red but leaves an accepted one green. The client's "
    // Signed Off " is matched despite its spaces and capitals, and it outranks "In progress".
    const struct {
        const char* name;
        const char* status;
        const char* clientStatus;
        std::optional<const char*> due;
        const char* label;
        QColor colour;
    } cases[] = {
        {"openAndOverdueIsRed", "Open", "Pending", "2026-05-09T09:00", "Overdue", QColor(0xE5, 0x39, 0x35)},
        {"acceptedOverdueIsGreen", "Accepted", "Pending", "2026-05-09T09:00", "Accepted", QColor(0x43, 0xA0, 0x47)},
        {"blankIsOpenAmber", " ", "Pending", std::nullopt, "Open", QColor(0xFF, 0x98, 0x00)},
        {"completedIsComplete", "Completed", "Pending", std::nullopt, "Complete", QColor(0x43, 0xA0, 0x47)},
        {"noActionRequiredIsClosed", "No action required", "Pending", std::nullopt, "Closed", QColor(0x43, 0xA0, 0x47)},
        {"clientSignOff", "In progress", " Signed Off ", std::nullopt, "Signed off", QColor(0x43, 0xA0, 0x47)},
        {"otherStatusAsWritten", "In progress", "Pending", "2026-05-20T09:00", "In progress", QColor(0xFF, 0x98, 0x00)},
    };
    for (const auto& row : cases) {
        ProjectActionItem item = record("r", "Action", {}, "2026-05-01T09:00", "2026-05-01T09:00");
        item.status = QString::fromLatin1(row.status);
        item.clientStatus = QString::fromLatin1(row.clientStatus);
        if (row.due) {
            item.dueAt = at(*row.due);
        }
        EXPECT_EQ(siteNotesStatusLabel(item, today), QString::fromLatin1(row.label)) << row.name;
        EXPECT_EQ(siteNotesStatusColour(item, today), row.colour) << row.name;
    }
}

TEST(SiteVisitNotesContent, notesAndTitles) {
    // The limit is 120 characters including the dots: 130 becomes 117 plus three, while exactly
    // 120 stays whole.
    const QString long130 = QString(130, QLatin1Char('x'));
    EXPECT_EQ(siteNotesShortNote(long130), QString(117, QLatin1Char('x')) + QStringLiteral("..."));
    EXPECT_EQ(siteNotesShortNote(QString(120, QLatin1Char('y'))), QString(120, QLatin1Char('y')));
    EXPECT_EQ(siteNotesShortNote(QStringLiteral("  two\n\n lines ")), QStringLiteral("two lines"));
    EXPECT_EQ(siteNotesShortNote(std::nullopt), QString());

    // The typed date differs from the raised date on purpose: the display title keeps 04/03/2025,
    // the header prints 20/03/2026.
    ProjectActionItem v = visit("v", " Harbour Road visit - 04/03/2025 ", "2026-03-20T09:00", "2026-03-20T09:00");
    EXPECT_EQ(siteNotesDisplayTitle(v), QStringLiteral("Harbour Road visit 04/03/2025"));
    EXPECT_EQ(siteNotesHeaderTitle(v), QStringLiteral("Site notes\n20/03/2026"));
    // A week in the title is carried into the header, but the words after it are not.
    v.title = QStringLiteral("Week 12 - Roof");
    EXPECT_EQ(siteNotesHeaderTitle(v), QStringLiteral("Site notes\nWeek 12 - 20/03/2026"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
