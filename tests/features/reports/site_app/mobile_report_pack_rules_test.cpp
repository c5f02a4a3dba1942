/*
 * Checks the pure rules behind a report pack with hand-made records and no backend: how files and
 * labels are named, which records belong to an update, what is ticked at first and when sharing is
 * allowed. Small helpers build a site report, a progress draft, a project and an option, and the
 * tests change only the fields their case needs. Most rules are run through tables of inputs and
 * expected results. Nothing is shared between tests, so they can run in any order.
 */
#include "features/reports/site_app/mobile_report_pack_rules.h"

#include <gtest/gtest.h>

namespace corvane::reports {
namespace {
namespace CORVANE_UNIT_ID {

using actions::ProjectActionItem;

DateTime when(const char* text) { return DateTime::parse(QString::fromLatin1(text)).value(); }

// The category and the two tags together give the record the shape of a mobile site report. Tests
// that need another kind of record start here and overwrite them.
ProjectActionItem siteReport(const QString& id, const QString& title, const char* raised) {
    ProjectActionItem item;
    item.id = id;
    item.projectId = QStringLiteral("project-1");
    item.category = QStringLiteral("Site meeting report");
    item.tags = {QStringLiteral("mobile"), QStringLiteral("site-report")};
    item.title = title;
    item.raisedAt = when(raised);
    item.createdAt = item.raisedAt;
    item.updatedAt = item.raisedAt;
    return item;
}

// Shares the visit's date but has another category and no tags. Its title holds no week number,
// which is why its names read Site Visit.
ProjectActionItem progressDraft() {
    ProjectActionItem item = siteReport(QStringLiteral("progress-draft-1"), QStringLiteral("Progress Report"),
                                        "2026-04-02T10:00:00");
    item.category = QStringLiteral("Progress report draft");
    item.tags = {};
    return item;
}

projects::Project named(const QString& name) {
    projects::Project project;
    project.id = QStringLiteral("project-1");
    project.projectName = name;
    return project;
}

// Only the key and the availability are set; the selection tests need nothing more.
MobileReportPackOption option(const QString& key, bool available = true) {
    MobileReportPackOption value;
    value.key = key;
    value.available = available;
    return value;
}

TEST(MobileReportPackNames, FileNamesWeekLabelsAndReferences) {
    const ProjectActionItem week7 = siteReport(QStringLiteral("r7"), QStringLiteral("Week 7 - 02/04/2026"),
                                               "2026-04-02T10:00:00");
    const ProjectActionItem draft = progressDraft();
    struct Case {
        QString project;
        QString title;
        const ProjectActionItem* report;
        QString pdf;
    } cases[] = {
        {QStringLiteral("Elm House"), QStringLiteral("Site Meeting Notes"), &week7,
         QStringLiteral("Elm House - Site Meeting Notes - Week 7 - 02-04-2026.pdf")},
        {QStringLiteral("**??"), QStringLiteral("Photo Log"), &week7,
         QStringLiteral("- - Photo Log - Week 7 - 02-04-2026.pdf")},
        {QStringLiteral("   "), QStringLiteral("Photo Log"), &draft,
         QStringLiteral("Corvane - Photo Log - Site Visit - 02-04-2026.pdf")},
        {QStringLiteral("Elm  House"), QStringLiteral("Roof--Level 2..."), &draft,
         QStringLiteral("Elm House - Roof - Level 2 - Site Visit - 02-04-2026.pdf")},
        {QStringLiteral("Elm/House"), QStringLiteral("A: \"B\" <C>|"), &week7,
         QStringLiteral("Elm-House - A - B - C- - Week 7 - 02-04-2026.pdf")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobileClientReportFileName(named(c.project), *c.report, c.title), c.pdf) << c.pdf.toStdString();
    }
    // A date passed in replaces the report's own in the name: 30-03 here, though the visit was on
    // 2 April. The week still comes from the report.
    EXPECT_EQ(mobileClientReportFileName(named(QStringLiteral("Elm House")), week7, QStringLiteral("Diary"),
                                         when("2026-03-30T08:00:00")),
              QStringLiteral("Elm House - Diary - Week 7 - 30-03-2026.pdf"));
    EXPECT_EQ(mobileClientZipFileName(named(QStringLiteral("Elm House")), week7),
              QStringLiteral("Elm House - Progress Report - 02-04-2026 - Week 7.zip"));
    EXPECT_EQ(mobileClientZipFileName(named(QStringLiteral("Elm House")), draft),
              QStringLiteral("Elm House - Progress Report - 02-04-2026 - Site Visit.zip"));
    // Text made only of forbidden characters still leaves a hyphen; the fallback name is for text
    // with nothing in it.
    EXPECT_EQ(mobileClientFileNamePart(QStringLiteral("*?")), QStringLiteral("-"));
    EXPECT_EQ(mobileClientFileNamePart(QString()), QStringLiteral("Corvane"));

    EXPECT_EQ(mobileReportPackWeekLabel(week7), QStringLiteral("Week 7"));
    EXPECT_EQ(mobileReportPackWeekLabel(draft), QStringLiteral("Site Visit"));
    // The title already ends in a date, yet the reference shows it once: it is made from the week
    // label and the report's date, not from the whole title. Without a week only the date remains.
    EXPECT_EQ(mobileReportPackReference(week7), QStringLiteral("Week 7 - 02/04/2026"));
    EXPECT_EQ(mobileReportPackReference(draft), QStringLiteral("02/04/2026"));

    // The share text uses the title as it stands, date included, unlike the week label.
    EXPECT_EQ(mobileReportPackShareText(week7, 1), QStringLiteral("Week 7 - 02/04/2026 report pack containing 1 PDF."));
    EXPECT_EQ(mobileReportPackShareText(week7, 2), QStringLiteral("Week 7 - 02/04/2026 report pack containing 2 PDFs."));
    EXPECT_EQ(mobileReportPackShareSubject(named(QStringLiteral("Elm House")), draft),
              QStringLiteral("Elm House - Progress Report"));
    EXPECT_EQ(mobilePhotoLogOptionSubtitle(0), QStringLiteral("No photos are linked to this visit"));
    EXPECT_EQ(mobilePhotoLogOptionSubtitle(1), QStringLiteral("Live log of 1 linked photo"));
    EXPECT_EQ(mobilePhotoLogOptionSubtitle(3), QStringLiteral("Live log of 3 linked photos"));
    EXPECT_EQ(mobileReportPackGroupTitle(QStringLiteral("Daily Site Diary"), when("2026-03-30T08:00:00")),
              QStringLiteral("Daily Site Diary - 30.03.26"));
}

TEST(MobileReportPackWindow, RunsFromThePreviousReportToTheEndOfThisReportsDay) {
    // The three reports lie a week apart, on 26 March, 2 April and 9 April, with the middle one
    // under test.
    const ProjectActionItem first = siteReport(QStringLiteral("r6"), QStringLiteral("Week 6"), "2026-03-26T10:00:00");
    const ProjectActionItem later = siteReport(QStringLiteral("r8"), QStringLiteral("Week 8"), "2026-04-09T10:00:00");
    const ProjectActionItem report = siteReport(QStringLiteral("r7"), QStringLiteral("Week 7"), "2026-04-02T10:00:00");
    // Dated 31 March, the note is nearer to the report than Week 6 is. It would win if any earlier
    // record counted, so it has to be passed over for its category and tags.
    ProjectActionItem note = siteReport(QStringLiteral("n"), QStringLiteral("Note"), "2026-03-31T10:00:00");
    note.category = QStringLiteral("Site note");
    note.tags = {};

    EXPECT_EQ(previousMobileSiteReportDate({first, later, report, note}, report), first.raisedAt);
    // Neither a later report nor the report itself counts as the previous one.
    EXPECT_EQ(previousMobileSiteReportDate({later, report}, report), std::nullopt);

    const MobileReportPackWindow window = mobileReportPackWindow({first, later, report}, report);
    // The start is exclusive and the end inclusive. The exact moment of the previous report is out
    // and one microsecond later is in; the last millisecond of 2 April is in and midnight is out.
    struct Case {
        const char* time;
        bool belongs;
    } cases[] = {
        {"2026-03-26T10:00:00", false}, {"2026-03-26T10:00:00.000001", true},
        {"2026-04-02T23:59:59.999", true}, {"2026-04-03T00:00:00", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window.belongsToThisUpdate(when(c.time)), c.belongs) << c.time;
    }
    // The project's first report: everything up to the end of its day.
    const MobileReportPackWindow firstWindow = mobileReportPackWindow({first, report}, first);
    // With no earlier report the window has no start, so a record from 2020 still belongs.
    EXPECT_TRUE(firstWindow.belongsToThisUpdate(when("2020-01-01T00:00:00")));
    EXPECT_FALSE(firstWindow.belongsToThisUpdate(when("2026-03-27T00:00:00")));
}

TEST(MobileReportPackSelection, DefaultsAndTheSharingRule) {
    const ProjectActionItem visit = siteReport(QStringLiteral("r7"), QStringLiteral("Week 7"), "2026-04-02T10:00:00");
    const QList<MobileReportPackOption> all{option(QStringLiteral("programme")), option(QStringLiteral("site-notes")),
                                            option(QStringLiteral("photo-log")), option(QStringLiteral("progress")),
                                            option(QStringLiteral("diary-a")), option(QStringLiteral("desktop-x"))};
    // With the last argument true the photo log joins the defaults; with false it is left out
    // although its option is available. Diaries and desktop copies are not ticked in either case.
    EXPECT_EQ(mobileDefaultReportPackSelection(all, visit, true),
              (QSet<QString>{QStringLiteral("programme"), QStringLiteral("site-notes"), QStringLiteral("photo-log"),
                             QStringLiteral("progress")}));
    EXPECT_EQ(mobileDefaultReportPackSelection(all, visit, false),
              (QSet<QString>{QStringLiteral("programme"), QStringLiteral("site-notes"), QStringLiteral("progress")}));
    // A draft without a programme snapshot: neither the notes nor the greyed programme.
    const QList<MobileReportPackOption> draftOptions{option(QStringLiteral("programme"), false),
                                                     option(QStringLiteral("site-notes")),
                                                     option(QStringLiteral("photo-log"), false),
                                                     option(QStringLiteral("progress"))};
    // The notes are available here yet stay unticked for the draft, so availability alone does not
    // decide the default.
    EXPECT_EQ(mobileDefaultReportPackSelection(draftOptions, progressDraft(), false),
              QSet<QString>{QStringLiteral("progress")});

    const QSet<QString> progressOnly{QStringLiteral("progress")};
    const QSet<QString> notesOnly{QStringLiteral("site-notes")};
    // Sharing needs an idle builder and at least one choice. A preview matters only when the
    // progress report is among them: notes alone pass without one, while an empty choice fails
    // even with one.
    struct Case {
        bool busy;
        QSet<QString> selected;
        bool previewed;
        bool enabled;
    } cases[] = {
        {false, progressOnly, false, false}, {false, progressOnly, true, true}, {true, progressOnly, true, false},
        {false, {}, true, false},            {false, notesOnly, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobileReportPackCanShare(c.busy, c.selected, c.previewed), c.enabled)
            << c.busy << " " << c.selected.size() << " " << c.previewed;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::reports
