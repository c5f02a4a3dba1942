/*
 * Builds the site notes PDF for one fixed visit, reads its text back and checks which headings and
 * records appear and in what order. The builder is a coroutine, so notesPdf waits for it and hands
 * the tests plain bytes. Records go in as two lists, those carried forward from earlier visits and
 * those of the visit itself, and the tests vary these lists and the project's addresses.
 */
#include "features/reports/presentation/pdf/site_visit_notes_pdf.h"

#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/reports/domain/site_visit_fixtures.h"

#include <QCoroTask>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::visit_fixtures;
using actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

projects::Project harbourRoadProject() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Harbour Road");
    return project;
}

// The owner company comes out as the client, the raiser as "Carried out by", and the details open
// the "Visit details" line.
ProjectActionItem notesVisit() {
    ProjectActionItem v = visit("v", "Week 12 - Roof strip", "2026-05-01T09:00", "2026-05-01T09:00");
    v.ownerCompany = QStringLiteral("Harbour Estates");
    v.raisedBy = QStringLiteral("Sam Site");
    v.details = QStringLiteral("Weekly walkround");
    return v;
}

QByteArray notesPdf(QList<ProjectActionItem> carried, QList<ProjectActionItem> own,
                    projects::Project project = harbourRoadProject()) {
    programme::ProgrammeTitleDefaults defaults;
    defaults.companyName = QStringLiteral("Corvane Build");
    // QCoro::waitFor runs an event loop until the task is done, so the caller can stay an ordinary
    // function.
    return QCoro::waitFor(buildSharedSiteVisitNotesPdf(std::move(carried), defaults, std::move(own), std::move(project), notesVisit()));
}

TEST(SiteVisitNotesPdf, carriedAndOwnRecordsPrintInOrder) {
    ProjectActionItem carried = record("c1", "Action", {}, "2026-04-01T09:00", "2026-04-01T09:00");
    carried.title = QStringLiteral("Fix hoarding");
    carried.ownerName = QStringLiteral("groundworks");
    ProjectActionItem weather = record("w1", "Weather", tagged("v"), "2026-05-01T09:10", "2026-05-01T09:10");
    weather.title = QStringLiteral("Heavy rain");
    weather.dueAt = at("2026-05-01T09:00");
    // Having an owner puts the weather record in the document twice: under Electrician in the
    // action list, and again in the Weather section.
    weather.ownerName = QStringLiteral("Electrician");
    ProjectActionItem note = record("n1", "Site note", tagged("v"), "2026-05-01T09:20", "2026-05-01T09:20");
    note.title = QStringLiteral("Scaffold inspected");
    // The single entry is what the "1 photo attached" line counts.
    note.photoUrls = {QStringLiteral("a.jpg")};
    const QByteArray pdf = notesPdf({carried}, {weather, note});
    const QStringList lines = corvane::testing::pdfTextLines(pdf);
    corvane::testing::expectTextsInOrder(
        lines, {"Site notes", "Week 12 - 01/05/2026", "Harbour Road", "Visit date: 01.05.2026", "Client: Harbour Estates",
                "Visit details", "Weekly walkround | Client: Harbour Estates | Carried out by: Sam Site", "Action list by owner",
                "carried forward from earlier visits.", "Electrician", "Weather date", "Heavy rain", "groundworks",
                "Fix hoarding", "Action | Carried forward", "Weather", "Heavy rain", "Site Notes", "Scaffold inspected",
                "1 photo attached", "Page 1 of 1"});
    corvane::testing::expectCleanPdfAndKeepPages(pdf, QStringLiteral("site-visit-notes-carried"), QStringLiteral("corvane-visit-notes"));
}

TEST(SiteVisitNotesPdf, theHeaderNamesTheSiteAddressAndNeverTheClients) {
    // A missing address and one of blanks must read the same, and the client's address must never
    // fill the gap.
    struct Case {
        std::optional<QString> site;
        std::optional<QString> client;
        QString shown;
    };
    const QList<Case> cases = {
        {QStringLiteral("12 Quay Street, Harbourside"), QStringLiteral("1 Client Way"), QStringLiteral("12 Quay Street, Harbourside")},
        {std::nullopt, QStringLiteral("1 Client Way"), QStringLiteral("Site address not recorded")},
        {QStringLiteral("   "), QStringLiteral("1 Client Way"), QStringLiteral("Site address not recorded")},
        {std::nullopt, std::nullopt, QStringLiteral("Site address not recorded")}};
    for (const Case& item : cases) {
        projects::Project project = harbourRoadProject();
        project.siteAddress = item.site;
        project.clientAddress = item.client;
        const QStringList lines = corvane::testing::pdfTextLines(notesPdf({}, {}, project));
        corvane::testing::expectTextsInOrder(lines, {"Site notes", "Harbour Road", item.shown, "Visit date: 01.05.2026"});
        // Joining the lines with a space also finds an address that was wrapped over two lines.
        EXPECT_FALSE(lines.join(u' ').contains(QStringLiteral("1 Client Way"))) << item.shown.toStdString();
    }
}

TEST(SiteVisitNotesPdf, aVisitWithoutNotesSaysSo) {
    const QStringList lines = corvane::testing::pdfTextLines(notesPdf({}, {}));
    corvane::testing::expectTextsInOrder(lines, {"Visit details", "No site notes are linked to this visit.", "Page 1 of 1"});
    // With no records the owner list is left out completely, heading included, and one sentence
    // takes its place.
    EXPECT_FALSE(lines.join(u' ').contains(QStringLiteral("Action list by owner")));
}

TEST(SiteVisitNotesPdf, sixtyRecordsFlowOverPages) {
    QList<ProjectActionItem> own;
    for (int index = 0; index < 60; ++index) {
        // Odd numbers become actions and even ones site notes, 30 of each. The last action is
        // therefore Record 59 and the last note Record 58, which the order check below uses to
        // show that each section runs to its end.
        ProjectActionItem item = record("r", index % 2 ? "Action" : "Site note", tagged("v"), "2026-05-01T09:10", "2026-05-01T09:10");
        item.id = QStringLiteral("r%1").arg(index);
        item.title = QStringLiteral("Record %1").arg(index);
        // Spaces the records a minute apart, so they have a definite order: Record 0 at 09:10,
        // Record 59 at 10:09.
        item.createdAt = item.createdAt.addSeconds(index * 60);
        own << item;
    }
    const QByteArray pdf = notesPdf({}, own);
    const int pages = corvane::testing::pdfPageCount(pdf);
    EXPECT_GT(pages, 2);
    // arg() replaces both %1 markers with the same number, so four pages would give "Page 4 of 4".
    corvane::testing::expectTextsInOrder(corvane::testing::pdfTextLines(pdf),
                                         {"Actions", "Record 59", "Site Notes", "Record 58", QStringLiteral("Page %1 of %1").arg(pages)});
    corvane::testing::expectCleanPdfAndKeepPages(pdf, QStringLiteral("site-visit-notes-60"), QStringLiteral("corvane-visit-notes"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
