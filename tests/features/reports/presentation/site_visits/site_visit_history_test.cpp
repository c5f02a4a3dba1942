/*
 * Feeds a fixed set of project records to the history panel and checks what its rows, pills and
 * buttons show. HistoryFixture owns the panel and notes down what the panel's callbacks receive,
 * so a click can be checked by its effect. Each test calls showRecords first, as that call sets
 * the records, the busy flag and the ids being deleted, and then looks widgets up by object name.
 * Those names are therefore part of what the tests hold fixed.
 */
#include "features/reports/presentation/site_visits/site_visit_history.h"

#include "features/reports/domain/site_visit_records.h"
#include "features/reports/domain/site_visit_fixtures.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::reports::visit_fixtures;
using actions::ProjectActionItem;

namespace {
namespace CORVANE_UNIT_ID {

projects::Project harbourRoad() {
    projects::Project project;
    project.id = QStringLiteral("p1");
    project.projectName = QStringLiteral("Harbour Road");
    return project;
}

QList<ProjectActionItem> fixtureRecords() {
    // The doubled week prefix is deliberate input: the row is expected to show the title
    // unchanged. Created five minutes after the visit time, so the two times can be told apart in
    // the dates line.
    ProjectActionItem week12 = visit("v12", "Week 12 - Week 12 - Roof strip", "2026-05-01T09:00", "2026-05-01T09:05");
    week12.clientJournal << programmeSnapshot({{"week_number", 12}});
    // An empty title leaves the reference as the one source for a week number, which gives "Week 7
    // - Site visit" for SN-007.
    ProjectActionItem sn7 = visit("v7", "", "2026-03-01T09:00", "2026-03-01T09:00");
    sn7.reference = QStringLiteral("SN-007");
    // Carries the tag of v12 but belongs to project p2, so it must not add to that visit's counts.
    ProjectActionItem otherProject = record("x", "Action", tagged("v12"), "2026-05-01T09:10", "2026-05-01T09:10");
    otherProject.projectId = QStringLiteral("p2");
    return {
        week12,
        sn7,
        visit("lonely", "Week 20 - nothing tagged", "2026-06-01T09:00", "2026-06-01T09:00"),
        record("a1", "Action", tagged("v12"), "2026-05-01T09:10", "2026-05-01T09:10"),
        record("a2", "RFI", tagged("v7"), "2026-03-01T09:20", "2026-03-01T09:20"),
        record("carried", "Action", {}, "2026-02-01T09:00", "2026-02-01T09:00"),
        photo("ph1", tagged("v12"), "2026-05-01T09:30", "2026-05-01T09:30"),
        otherProject,
    };
}

struct Opened {
    QString visitId;
    SiteVisitReportKind kind;
};

struct HistoryFixture {
    // These are declared before the panel because its callbacks write to them: they are built
    // before it and destroyed after it.
    QList<Opened> opened;
    QStringList removed;
    int retries = 0;
    SiteVisitHistory history;

    HistoryFixture()
        : history(harbourRoad(), actionsFor(this), [this] { ++retries; }) {}

    // Static because it runs while the fixture is still being constructed; it stores the pointer
    // and touches no member yet. The callbacks keep that pointer, so the fixture has to stay at
    // one address.
    static SiteVisitHistoryActions actionsFor(HistoryFixture* self) {
        SiteVisitHistoryActions actions;
        // The visit's records arrive as the second argument and are ignored; the tests compare the
        // id and the kind.
        actions.open = [self](ProjectActionItem visit, QList<ProjectActionItem>, SiteVisitReportKind kind) {
            self->opened.append({visit.id, kind});
        };
        actions.remove = [self](ProjectActionItem visit) { self->removed << visit.id; };
        return actions;
    }

    // Searches the panel anew on each call, so rows put up by a later showRecords are found
    // without keeping old pointers.
    QList<SiteVisitHistoryRow*> rows() { return history.findChildren<SiteVisitHistoryRow*>(QStringLiteral("siteVisitHistoryRow")); }
    QStringList texts(QWidget* within, const QString& name) {
        QStringList out;
        for (QLabel* label : within->findChildren<QLabel*>(name)) {
            out << label->text();
        }
        return out;
    }
    QPushButton* button(QWidget* row, const QString& name) { return row->findChild<QPushButton*>(name); }
};

TEST(SiteVisitHistory, listsVisitsWithTheirDetailsAndCounts) {
    HistoryFixture fixture;
    fixture.history.showRecords(AsyncValue<QList<ProjectActionItem>>::data(fixtureRecords()), false, {});
    fixture.history.resize(1280, 600);
    fixture.history.show();
    // Lets the pending layout run, since the width and position checks below need real geometry.
    QApplication::processEvents();

    EXPECT_EQ(fixture.texts(&fixture.history, QStringLiteral("siteVisitHistoryTitle")), QStringList{"Site visit report history"});
    EXPECT_EQ(fixture.history.findChild<QLabel*>(QStringLiteral("siteVisitHistoryCount"))->text(), QStringLiteral("2 visits"));
    const QList<SiteVisitHistoryRow*> rows = fixture.rows();
    // Four visits' worth of input could mislead here: "lonely" has neither a tagged record nor a
    // snapshot, so just v12 and v7 are listed, the later visit first.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(fixture.texts(rows[0], QStringLiteral("siteVisitTitle")), QStringList{"Week 12 - Week 12 - Roof strip"});
    EXPECT_EQ(fixture.texts(rows[0], QStringLiteral("siteVisitDates")),
              QStringList{"01.05.2026 | Harbour Road | Created 01.05.2026 09:05"});
    EXPECT_EQ(fixture.texts(rows[0], QStringLiteral("siteVisitSnapshotText")), QStringList{"Programme snapshot saved"});
    EXPECT_EQ(rows[0]->findChild<QLabel*>(QStringLiteral("siteVisitSnapshotMark"))->property("markColour").toString(),
              QStringLiteral("#22C55E"));
    // The figures fit the two p1 records tagged v12: a1 and ph1 give 2 notes and 2 open items, and
    // ph1 gives the photo. The extra parentheses keep the commas of the list from splitting the
    // macro's arguments.
    EXPECT_EQ(fixture.texts(rows[0], QStringLiteral("siteVisitCountPill")),
              (QStringList{"2 notes", "1 photo", "2 open items"}));
    EXPECT_EQ(fixture.texts(rows[1], QStringLiteral("siteVisitTitle")), QStringList{"Week 7 - Site visit"});
    EXPECT_EQ(fixture.texts(rows[1], QStringLiteral("siteVisitSnapshotText")),
              QStringList{"No programme snapshot saved for this visit"});
    EXPECT_EQ(rows[1]->findChild<QLabel*>(QStringLiteral("siteVisitSnapshotMark"))->property("markColour").toString(),
              QStringLiteral("#FFB020"));
    EXPECT_EQ(rows[0]->findChild<QWidget*>(QStringLiteral("siteVisitButtons"))->width(), SiteVisitHistoryRow::kButtonAreaWidth);
    corvane::testing::saveScreenshot(&fixture.history, QStringLiteral("site_visit_history_1280"));

    fixture.history.resize(700, 900);
    QApplication::processEvents();
    const QWidget* buttons = fixture.rows()[0]->findChild<QWidget*>(QStringLiteral("siteVisitButtons"));
    const QWidget* details = fixture.rows()[0]->findChild<QLabel*>(QStringLiteral("siteVisitDates"))->parentWidget();
    // Both values are relative to the parent widget, so the comparison relies on buttons and
    // details being siblings. bottom() is the last row inside the details, so a widget placed
    // directly below starts at bottom() + 1.
    EXPECT_GE(buttons->y(), details->geometry().bottom()) << "the buttons wrap below the details";
    corvane::testing::saveScreenshot(&fixture.history, QStringLiteral("site_visit_history_700"));
}

TEST(SiteVisitHistory, buttonsFollowTheVisitAndTheBusyFlag) {
    HistoryFixture fixture;
    // The last argument names the visits being deleted: v7 shows "Deleting..." while v12 keeps a
    // working delete button.
    fixture.history.showRecords(AsyncValue<QList<ProjectActionItem>>::data(fixtureRecords()), false, {QStringLiteral("v7")});
    QList<SiteVisitHistoryRow*> rows = fixture.rows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(fixture.button(rows[0], QStringLiteral("siteVisitOpen_programme"))->isEnabled());
    EXPECT_FALSE(fixture.button(rows[1], QStringLiteral("siteVisitOpen_programme"))->isEnabled());
    EXPECT_TRUE(fixture.button(rows[0], QStringLiteral("siteVisitOpen_photoLog"))->isEnabled());
    EXPECT_FALSE(fixture.button(rows[1], QStringLiteral("siteVisitOpen_photoLog"))->isEnabled());
    // actionsFor sets no handler beyond open and remove, and the pack button is expected to be
    // disabled.
    EXPECT_FALSE(fixture.button(rows[0], QStringLiteral("siteVisitPack"))->isEnabled());
    EXPECT_TRUE(fixture.button(rows[0], QStringLiteral("siteVisitDelete"))->isEnabled());
    EXPECT_EQ(fixture.button(rows[1], QStringLiteral("siteVisitDelete"))->text(), QStringLiteral("Deleting..."));
    EXPECT_FALSE(fixture.button(rows[1], QStringLiteral("siteVisitDelete"))->isEnabled());

    QTest::mouseClick(fixture.button(rows[0], QStringLiteral("siteVisitOpen_siteNotes")), Qt::LeftButton);
    QTest::mouseClick(fixture.button(rows[0], QStringLiteral("siteVisitDelete")), Qt::LeftButton);
    // One entry after two clicks shows that the delete button did not also open a document.
    ASSERT_EQ(fixture.opened.size(), 1);
    EXPECT_EQ(fixture.opened[0].visitId, QStringLiteral("v12"));
    EXPECT_EQ(fixture.opened[0].kind, SiteVisitReportKind::SiteNotes);
    EXPECT_EQ(fixture.removed, QStringList{"v12"});

    // The busy flag covers the whole panel: both rows lose their open and delete buttons, even
    // though no id is marked as being deleted.
    fixture.history.showRecords(AsyncValue<QList<ProjectActionItem>>::data(fixtureRecords()), true, {});
    QApplication::processEvents();
    for (SiteVisitHistoryRow* row : fixture.rows()) {
        for (const char* name : {"siteVisitOpen_programme", "siteVisitOpen_siteNotes", "siteVisitOpen_photoLog",
                                 "siteVisitOpen_progressSummary"}) {
            QPushButton* open = fixture.button(row, QString::fromLatin1(name));
            EXPECT_EQ(open->text(), QStringLiteral("Preparing...")) << name;
            EXPECT_FALSE(open->isEnabled()) << name;
        }
        EXPECT_FALSE(fixture.button(row, QStringLiteral("siteVisitDelete"))->isEnabled());
    }
}

TEST(SiteVisitHistory, emptyLoadingAndFailedStates) {
    HistoryFixture fixture;
    // An empty list is still loaded data, so the count reads "0 visits" beside the message, unlike
    // the loading state below.
    fixture.history.showRecords(AsyncValue<QList<ProjectActionItem>>::data({}), false, {});
    QApplication::processEvents();
    EXPECT_EQ(fixture.history.findChild<QLabel*>(QStringLiteral("siteVisitHistoryCount"))->text(), QStringLiteral("0 visits"));
    EXPECT_EQ(fixture.texts(&fixture.history, QStringLiteral("siteVisitHistoryEmpty")),
              QStringList{"No site visit reports have been created yet."});

    fixture.history.showRecords(AsyncValue<QList<ProjectActionItem>>::loading(), false, {});
    QApplication::processEvents();
    EXPECT_NE(fixture.history.findChild<QWidget*>(QStringLiteral("siteVisitHistoryLoading")), nullptr);

    fixture.history.showRecords(AsyncValue<QList<ProjectActionItem>>::error(std::make_exception_ptr(std::runtime_error("offline"))),
                         false, {});
    QApplication::processEvents();
    // The exception's own text, "offline", does not appear; the user gets one fixed message and a
    // retry button.
    EXPECT_EQ(fixture.texts(&fixture.history, QStringLiteral("siteVisitHistoryError")),
              QStringList{"Site visit reports could not be refreshed. Please try again."});
    QTest::mouseClick(fixture.history.findChild<QPushButton*>(QStringLiteral("siteVisitHistoryRetry")), Qt::LeftButton);
    EXPECT_EQ(fixture.retries, 1);
}

} // namespace CORVANE_UNIT_ID
} // namespace
