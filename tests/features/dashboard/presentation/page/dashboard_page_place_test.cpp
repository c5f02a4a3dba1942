// The dashboard keeps the user's place through a background fetch, and a keyboard user reaches
// its chips, group headers and project rows with Tab and opens them with Enter.
#include "dashboard_page_fixture.h"

#include "core/pdf/pdf_preview_host.h"
#include "core/sync/sync_pulses.h"
#include "features/dashboard/presentation/page/dashboard_header.h"
#include "features/dashboard/presentation/rows/dashboard_project_row.h"
#include "shared/pdf_review/pdf_review_dialog_host.h"
#include "support/screenshot.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace corvane;
using namespace corvane::dashboard;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Runs from 5 January 2026 to 30 June 2027, so the period of 1 March to 30 June 2026 that
// pickSpring2026 chooses lies wholly inside it.
const Json kSpring2026 = {{"project_start_date", "2026-01-05"}, {"proposed_handover_date", "2027-06-30"}};

// Adds what the place and keyboard tests share: a portfolio of like projects, an opened group, a
// picked reporting period, and ways to find a project's row by its id or by a point in the view.
// The rows can be replaced at any time while figures load, so the helpers look them up anew, and
// tests remember a project by id rather than by widget.
class DashboardPlaceTest : public DashboardPageTest {
protected:
    void openWithProjects(int count) {
        // Each runs through the spring of 2026, so a period there keeps them all.
        for (int number = 0; number < count; ++number) {
            // Counting from 10 keeps the names at two digits, so they sort as text the way they
            // count: twelve projects run from "Project 10" to "Project 21", and a later "Project
            // 00" comes before them.
            m_fixture.createProject(m_workspaceId, QStringLiteral("Project %1").arg(number + 10), kSpring2026);
        }
        openAs(m_owner);
        // Replaces the 1500 x 1000 that openAs sets. The tests measure rows in pixels down the
        // view, so the size is fixed before a row is placed.
        m_window->resize(1280, 720);
        waitForGroups();
    }
    void waitForGroups() {
        ASSERT_TRUE(waitUntilLoaded()) << loadErrors().toStdString();
        // The page can leave its loading state before the group headers are built, so they are
        // waited for on their own; openFirstGroup relies on there being one.
        ASSERT_TRUE(waitFor([&] { return !m_page->findChildren<QWidget*>(QStringLiteral("portfolioGroupHeader")).isEmpty(); }));
    }
    // The owner picks the spring of 2026 on the Financial Period panel, as he would by mouse.
    void pickSpring2026() {
        // Finds the pick button that is on show, or null. It is called again for each use, because
        // the panel may be drawn anew once the period changes.
        const auto pickButton = [&]() -> QPushButton* {
            for (auto* button : m_page->findChildren<QPushButton*>(QStringLiteral("financialPeriodPick"))) {
                if (button->isVisibleTo(m_page)) {
                    return button;
                }
            }
            return nullptr;
        };
        ASSERT_TRUE(waitFor([&] { return pickButton() != nullptr; }));
        QTest::mouseClick(pickButton(), Qt::LeftButton);
        // Answers one date dialog. The start and end dialogs share an object name, so the help
        // text tells them apart, and the second answer cannot land in the first dialog.
        const auto answer = [&](const QString& help, const QDate& date) {
            QDialog* found = nullptr;
            waitFor([&] {
                for (QDialog* dialog : m_window->findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
                    auto* text = dialog->findChild<QLabel*>(QStringLiteral("datePickerHelp"));
                    if (dialog->isVisible() && text && text->text() == help) {
                        found = dialog;
                    }
                }
                return found != nullptr;
            });
            ASSERT_TRUE(found) << help.toStdString();
            found->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(date);
            // Confirming may delete the dialog or only hide it. The guarded pointer turns null in
            // the first case, so either outcome counts as closed.
            QPointer<QDialog> open(found);
            QTest::mouseClick(found->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
            ASSERT_TRUE(waitFor([&] { return !open || !open->isVisible(); }));
        };
        answer(QStringLiteral("Select reporting period start date"), QDate(2026, 3, 1));
        answer(QStringLiteral("Select reporting period end date"), QDate(2026, 6, 30));
        // The changed label shows that the page has taken the period, not merely that both dialogs
        // have closed.
        ASSERT_TRUE(waitFor([&] { return pickButton() && pickButton()->text() == QStringLiteral("Change reporting period"); }));
    }
    // Scrolls until the project's row stands `top` px down the view, held there once the panels
    // have settled; its row then, or none. The row is looked up each time: the rows are built
    // again as the figures come in, and a row held from before would be gone.
    DashboardProjectRow* scrollRowTo(const QString& projectId, int top) {
        // Each poll moves the bar by the distance still missing: a row at 300 with a top of 60
        // adds 240 to the bar, which lifts the row by 240. The bar stops at its end, so a row too
        // near the bottom of the content may not reach the place, and the result is then null.
        QScrollBar* bar = scroll()->verticalScrollBar();
        const auto rowTop = [&]() -> std::optional<int> {
            const DashboardProjectRow* row = shownRow(projectId);
            return row ? std::optional<int>(row->mapTo(scroll()->viewport(), QPoint(0, 0)).y()) : std::nullopt;
        };
        const bool held = waitFor([&] {
            const std::optional<int> at = rowTop();
            if (at == top) {
                // Rows above may still grow as figures arrive. A row that has moved after this
                // pause fails the poll, and the next poll scrolls again.
                QTest::qWait(100);
                return rowTop() == top;
            }
            // With no row at the moment nothing is scrolled, and the next poll looks again.
            if (at) {
                bar->setValue(bar->value() + *at - top);
            }
            return false;
        });
        return held ? shownRow(projectId) : nullptr;
    }
    // The id of the row shown at `index` of the open group.
    QString projectIdAt(qsizetype index) const {
        // An index past the last shown row gives an empty id, which the tests check before they
        // aim at it.
        const QList<DashboardProjectRow*> shown = rows();
        return index < shown.size() ? shown[index]->project().id : QString();
    }
    DashboardProjectRow* shownRow(const QString& projectId) const {
        for (DashboardProjectRow* row : rows()) {
            if (row->project().id == projectId) {
                return row;
            }
        }
        return nullptr;
    }
    // The rows that would show if the page does. Rows scrolled out of the view count too, since
    // isVisibleTo looks at hidden widgets and not at clipping; rows under a hidden parent are left
    // out.
    QList<DashboardProjectRow*> rows() const {
        QList<DashboardProjectRow*> shown;
        for (DashboardProjectRow* row : m_page->findChildren<DashboardProjectRow*>()) {
            if (row->isVisibleTo(m_page)) {
                shown << row;
            }
        }
        return shown;
    }
    QScrollArea* scroll() const { return m_page->findChild<QScrollArea*>(QStringLiteral("portalBodyScroll")); }
    // The row under a point given in viewport coordinates, or null. childAt returns the innermost
    // widget, such as a label in the row, so the search climbs through the parents until it meets
    // the row itself.
    DashboardProjectRow* rowAt(const QPoint& point) const {
        for (QWidget* at = scroll()->viewport()->childAt(point); at; at = at->parentWidget()) {
            if (auto* row = qobject_cast<DashboardProjectRow*>(at)) {
                return row;
            }
        }
        return nullptr;
    }
    void openFirstGroup() {
        QWidget* header = m_page->findChildren<QWidget*>(QStringLiteral("portfolioGroupHeader")).first();
        QTest::mouseClick(header, Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !rows().isEmpty(); }));
    }
};

TEST_F(DashboardPlaceTest, aSyncKeepsTheOpenGroupTheOffsetAndTheProjectUnderThePointer) {
    openWithProjects(12);
    openFirstGroup();
    QScrollBar* bar = scroll()->verticalScrollBar();
    const QString aimedId = projectIdAt(6);
    ASSERT_FALSE(aimedId.isEmpty());
    // Guarded, because a rebuild deletes the row; the checks below then see null instead of a
    // stale widget.
    QPointer<DashboardProjectRow> aimed = scrollRowTo(aimedId, 60);
    ASSERT_TRUE(aimed) << "held 60 px down the view";
    const int offset = bar->value();
    // With the bar at 0 the view would have no place to lose, and the test would prove nothing.
    ASSERT_GT(offset, 0);
    // Taken once in viewport coordinates and left as it is, so that after the sync the same spot
    // on the screen can be asked which project lies there.
    const QPoint pointer = aimed->mapTo(scroll()->viewport(), QPoint(aimed->width() / 3, aimed->height() / 2));
    QTest::mouseMove(scroll()->viewport(), pointer);
    ASSERT_TRUE(waitFor([&] { return aimed && aimed->underMouse(); }))
        << "offset " << bar->value() << " row " << (aimed ? aimed->mapTo(scroll()->viewport(), QPoint(0, 0)).y() : -1) << " at "
        << (rowAt(pointer) ? rowAt(pointer)->project().projectName.toStdString() : std::string("none")) << " global "
        << scroll()->viewport()->mapToGlobal(pointer).y();

    // A project that sorts first arrives with the next sync.
    m_fixture.createProject(m_workspaceId, QStringLiteral("Project 00"), kSpring2026);
    // Counted before the pulse, so that the new project shows up as exactly one row more.
    const int before = int(rows().size());
    // The page learns of the new project by this pulse. Adding one gives a value that differs from
    // the last, whatever it was.
    m_container->update(backgroundSyncPulseProvider, [](int value) { return value + 1; });
    ASSERT_TRUE(waitFor([&] { return int(rows().size()) == before + 1; }, 20000)) << "the group stays open";
    // Asks by position and id, since the row widget held before the sync may have been replaced.
    ASSERT_TRUE(waitFor([&] { return rowAt(pointer) && rowAt(pointer)->project().id == aimedId; }))
        << "offset " << bar->value() << " was " << offset;
    // The new row stands above the aimed one and pushes it down, so the project can only stay
    // under the pointer if the bar has moved further down as well. An unchanged offset would mean
    // that the content slid away beneath the user.
    EXPECT_GT(bar->value(), offset);
}

// The settings menu is the dashboard's one menu: a sync that brings new rows leaves it open, and
// its entry still does what it says.
TEST_F(DashboardPlaceTest, aSyncLeavesTheOpenMenuOpenAndItsEntryStillActs) {
    openWithProjects(3);
    openFirstGroup();
    DashboardSettingsMenu* settings = m_page->settingsMenu();
    QTest::mouseClick(settings, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return settings->isMenuOpen(); }));

    m_fixture.createProject(m_workspaceId, QStringLiteral("Project 00"), kSpring2026);
    const int before = int(rows().size());
    m_container->update(backgroundSyncPulseProvider, [](int value) { return value + 1; });
    ASSERT_TRUE(waitFor([&] { return int(rows().size()) == before + 1; }, 20000)) << "the sync brought its row";
    // Runs what the new rows have left in the event queue, so that a close triggered late is
    // caught by the next check.
    QCoreApplication::processEvents();
    ASSERT_TRUE(settings->isMenuOpen()) << "the sync closed the menu";

    QMenu* menu = settings->menu();
    QAction* entry = menu->findChild<QAction*>(QStringLiteral("dashboardSettingsAction"));
    ASSERT_TRUE(entry);
    // A menu entry is an action without a widget of its own, so the click goes to the menu, at the
    // middle of the area the entry takes there.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    ASSERT_TRUE(waitFor([&] { return m_navigator.gone.contains(QStringLiteral("/settings")); }));
    EXPECT_FALSE(m_navigator.gone.contains(QStringLiteral("/login")));
}

// Opening a project and coming back builds the dashboard afresh: it opens where the user left it,
// the group still open and the project he opened at the same height.
TEST_F(DashboardPlaceTest, comingBackFromAProjectKeepsTheOpenGroupAndTheProjectWhereItStood) {
    openWithProjects(12);
    openFirstGroup();
    const QString aimedId = projectIdAt(7);
    ASSERT_FALSE(aimedId.isEmpty());
    QPointer<DashboardProjectRow> aimed = scrollRowTo(aimedId, 80);
    ASSERT_TRUE(aimed) << "held 80 px down the view";
    QTest::mouseClick(aimed, Qt::LeftButton, {}, QPoint(aimed->width() / 3, aimed->height() / 2));
    // Compares the whole record, so this also shows that nothing navigated before the click and
    // that the click opened one project once. The recording navigator leaves the page in place,
    // which is why the test removes it by hand.
    ASSERT_EQ(m_navigator.gone, QStringList{QStringLiteral("/projects/") + aimedId});

    // The router drops the page for the project's, and builds a new one on Back.
    delete m_page;
    // The container, the window and the navigator outlive the old page. The new page therefore has
    // to find the open group and the place in something kept outside the deleted one.
    m_page = new DashboardPage(*m_container, &m_navigator, {}, m_window.get());
    m_window->layout()->addWidget(m_page);
    waitForGroups();
    ASSERT_TRUE(waitFor([&] { return shownRow(aimedId) != nullptr; })) << "the group stays open";
    // The rows are built again as the figures come in: between two builds the project has no row.
    const auto rowTop = [&] {
        const DashboardProjectRow* row = shownRow(aimedId);
        return row ? row->mapTo(scroll()->viewport(), QPoint(0, 0)).y() : -1;
    };
    // Held there once the figures have come in and the rows have grown to take them.
    ASSERT_TRUE(waitFor([&] {
        // The short limit of 100 ms keeps a single poll brief; a page that is still loading is
        // simply asked again at the next one.
        if (rowTop() != 80 || !waitUntilLoaded(100)) {
            return false;
        }
        // The place must hold for a further 300 ms, so a row that only passes through 80 while the
        // panels grow does not count.
        QTest::qWait(300);
        return rowTop() == 80;
    })) << "row at " << rowTop() << " offset " << scroll()->verticalScrollBar()->value();
    saveScreenshot(m_window.get(), QStringLiteral("dashboard-back-from-project"));
}

// A new reporting period draws the panels again for its figures; the open group and the place stay.
TEST_F(DashboardPlaceTest, aNewReportingPeriodKeepsTheOpenGroupAndThePlace) {
    openWithProjects(12);
    openFirstGroup();
    const QString aimedId = projectIdAt(5);
    ASSERT_FALSE(aimedId.isEmpty());
    QPointer<DashboardProjectRow> aimed = scrollRowTo(aimedId, 100);
    ASSERT_TRUE(aimed) << "held 100 px down the view";

    // A fatal check inside a helper ends only that helper, so the wrapper is what stops the test
    // when the period could not be picked.
    ASSERT_NO_FATAL_FAILURE(pickSpring2026());
    waitUntilLoaded();
    ASSERT_TRUE(waitFor([&] { return shownRow(aimedId) != nullptr; })) << "the group stays open";
    const auto rowTop = [&] {
        const DashboardProjectRow* row = shownRow(aimedId);
        return row ? row->mapTo(scroll()->viewport(), QPoint(0, 0)).y() : -1;
    };
    // Nothing scrolls here, unlike in scrollRowTo: the page itself has to bring the row back to
    // 100, whatever height the panels above have taken for the new period.
    EXPECT_TRUE(waitFor([&] { return rowTop() == 100; }))
        << "row at " << rowTop() << " offset " << scroll()->verticalScrollBar()->value();
}

TEST_F(DashboardPlaceTest, tabReachesTheChipsGroupHeadersAndRowsAndEnterOpensARow) {
    openWithProjects(2);
    openFirstGroup();
    auto* search = m_page->findChild<QWidget*>(QStringLiteral("projectPortfolioSearch"));
    ASSERT_TRUE(search);
    // Keyboard focus belongs to the active window, and QApplication::focusWidget is null without
    // one.
    m_window->activateWindow();
    search->setFocus(Qt::TabFocusReason);
    QStringList reached;
    DashboardProjectRow* row = nullptr;
    // Stops at the first project row. The limit of 60 presses ends the loop if Tab circles without
    // meeting a row, and the names gathered so far then explain the failure.
    for (int step = 0; step < 60 && !row; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        reached << focused->objectName();
        row = qobject_cast<DashboardProjectRow*>(focused);
    }
    EXPECT_TRUE(reached.contains(QStringLiteral("dashboardStatusChip"))) << reached.join(u' ').toStdString();
    EXPECT_TRUE(reached.contains(QStringLiteral("portfolioGroupHeader"))) << reached.join(u' ').toStdString();
    ASSERT_TRUE(row) << reached.join(u' ').toStdString();
    // Drops anything recorded earlier, so the comparison below sees only what Return opened.
    m_navigator.gone.clear();
    QTest::keyClick(row, Qt::Key_Return);
    EXPECT_EQ(m_navigator.gone, QStringList{QStringLiteral("/projects/") + row->project().id});
}

// The header's controls take Tab in the order they stand on the screen, the notifications first.
TEST_F(DashboardPlaceTest, tabCrossesTheHeaderInItsOrderOnTheScreen) {
    openWithProjects(1);
    auto* bar = m_page->findChild<QWidget*>(QStringLiteral("dashboardNavigationBar"));
    ASSERT_TRUE(bar);
    // The policy is a set of bits: StrongFocus contains the TabFocus bit and passes, while
    // ClickFocus does not contain it and is left out.
    const auto takesTab = [bar](QWidget* widget) {
        return widget->isVisibleTo(bar) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
    };
    QList<QWidget*> onScreen;
    for (QWidget* widget : bar->findChildren<QWidget*>()) {
        if (takesTab(widget)) {
            onScreen << widget;
        }
    }
    // Guards against passing on an almost empty bar, where two short lists would agree without
    // showing any order.
    ASSERT_GE(onScreen.size(), 4);
    std::sort(onScreen.begin(), onScreen.end(), [bar](QWidget* a, QWidget* b) {
        const QPoint at = a->mapTo(bar, QPoint(0, 0));
        const QPoint bt = b->mapTo(bar, QPoint(0, 0));
        // Tops are put into bands of 20 px, and within a band the left one comes first. Tops at 22
        // and 38 share band 1 and are ordered by x; tops at 18 and 22 fall into bands 0 and 1 and
        // are ordered by y.
        return at.y() / 20 != bt.y() / 20 ? at.y() < bt.y() : at.x() < bt.x();
    });
    QList<QWidget*> byTab;
    // Follows Qt's focus chain without pressing a key. The chain is a ring that also holds widgets
    // Tab passes over and widgets outside the bar, so only those that qualify are gathered.
    for (QWidget* next = onScreen.first(); byTab.size() < onScreen.size(); next = next->nextInFocusChain()) {
        if (bar->isAncestorOf(next) && takesTab(next) && !byTab.contains(next)) {
            byTab << next;
        }
        // One full round is enough. A control missing from the chain leaves byTab shorter, and the
        // comparison then fails instead of the loop running on.
        if (next->nextInFocusChain() == onScreen.first()) {
            break;
        }
    }
    const auto names = [](const QList<QWidget*>& widgets) {
        QStringList named;
        for (QWidget* widget : widgets) {
            named << (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName());
        }
        return named.join(u' ').toStdString();
    };
    // Compared as names, so that a failure prints both orders in readable form.
    EXPECT_EQ(names(byTab), names(onScreen));
}

// Pressing Tab from the header's first control visits the whole header row as it reads, the
// notifications beside the strip, not after the add button.
TEST_F(DashboardPlaceTest, pressingTabCrossesTheWholeHeaderRowInItsOrderOnTheScreen) {
    openWithProjects(1);
    auto* bar = m_page->findChild<QWidget*>(QStringLiteral("dashboardNavigationBar"));
    auto* add = m_page->findChild<QWidget*>(QStringLiteral("dashboardAddProject"));
    ASSERT_TRUE(bar && add);
    ASSERT_TRUE(waitFor([&] { return bar->findChild<QWidget*>(QStringLiteral("bidApprovalNotificationButton")) != nullptr; }))
        << "the inbox joins the strip once the workspace is known";
    QWidget* header = add->parentWidget();
    // Climbs from the add button to the nearest parent that also holds the navigation bar, so the
    // search below covers both parts of the header.
    while (header && !header->isAncestorOf(bar)) {
        header = header->parentWidget();
    }
    ASSERT_TRUE(header);
    QList<QWidget*> onScreen;
    for (QWidget* widget : header->findChildren<QWidget*>()) {
        if (widget->isVisibleTo(m_window.get()) && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)) {
            onScreen << widget;
        }
    }
    ASSERT_GE(onScreen.size(), 5);
    std::sort(onScreen.begin(), onScreen.end(), [this](QWidget* a, QWidget* b) {
        // Middles are compared, not tops, since controls of unlike height can share a row: a top
        // of 10 with a height of 40 and a top of 18 with a height of 24 both have their middle at
        // 30.
        const QPoint at = a->mapTo(m_window.get(), QPoint(0, a->height() / 2));
        const QPoint bt = b->mapTo(m_window.get(), QPoint(0, b->height() / 2));
        return std::abs(at.y() - bt.y()) > 12 ? at.y() < bt.y() : at.x() < bt.x();
    });
    QApplication::setActiveWindow(m_window.get());
    onScreen.first()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == onScreen.first(); }));
    QList<QWidget*> byTab{onScreen.first()};
    // Real key presses, unlike the walk along the focus chain in the test before. Each press adds
    // one entry even if focus leaves the header or comes back to a control, so five controls take
    // four presses and a wrong stop appears by name.
    while (byTab.size() < onScreen.size()) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        byTab << QApplication::focusWidget();
    }
    const auto names = [](const QList<QWidget*>& widgets) {
        QStringList named;
        for (QWidget* widget : widgets) {
            named << (!widget ? QStringLiteral("none")
                              : widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                               : widget->objectName());
        }
        return named.join(u' ').toStdString();
    };
    EXPECT_EQ(names(byTab), names(onScreen));
    saveScreenshot(m_window.get(), QStringLiteral("dashboard-header-tab-1280x720"));
}

// Every control Tab reaches on the dashboard shows that it has the focus: it is drawn otherwise
// focused than once Tab has moved on.
TEST_F(DashboardPlaceTest, everyControlTabReachesShowsItsFocus) {
    openWithProjects(2);
    openFirstGroup();
    QApplication::setActiveWindow(m_window.get());
    auto* search = m_page->findChild<QWidget*>(QStringLiteral("projectPortfolioSearch"));
    ASSERT_TRUE(search);
    search->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == search; }));
    QStringList unmarked;
    QList<QWidget*> reached;
    for (int step = 0; step < 80; ++step) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        // Meeting a control again means that Tab has gone round, so each control is judged once.
        if (reached.contains(focused)) {
            break;
        }
        reached << focused;
        // grab paints the control and its children alone, so a mark that a parent draws around it
        // would not count.
        const QImage withFocus = focused->grab().toImage();
        QTest::keyClick(focused, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // The same control is painted again after focus has moved on; equal pictures mean that
        // nothing showed the focus. If Tab did not move it, there is nothing to compare, and the
        // next step ends the loop.
        if (QApplication::focusWidget() != focused && focused->grab().toImage() == withFocus) {
            unmarked << (focused->objectName().isEmpty() ? QString::fromLatin1(focused->metaObject()->className())
                                                         : focused->objectName());
        }
    }
    // A Tab order that circles after a few controls would leave unmarked empty as well, so a least
    // number is required.
    EXPECT_GE(reached.size(), 8);
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(u' ').toStdString();
    auto* chip = m_page->findChild<QWidget*>(QStringLiteral("dashboardStatusChip"));
    ASSERT_TRUE(chip);
    chip->setFocus(Qt::TabFocusReason);
    // These sizes are only saved as pictures of the focused chip; nothing is checked about them.
    for (const QSize size : {QSize(1440, 900), QSize(1280, 720), QSize(960, 640)}) {
        m_window->resize(size);
        QCoreApplication::processEvents();
        saveScreenshot(m_window.get(), QStringLiteral("dashboard-focused-chip-%1x%2").arg(size.width()).arg(size.height()));
    }
}

// The period's PDF opens its review over the dashboard; closing it leaves the open group and the
// place as they were.
TEST_F(DashboardPlaceTest, closingThePeriodPdfReviewKeepsTheOpenGroupAndThePlace) {
    openWithProjects(12);
    openFirstGroup();
    // The period is picked before the row is placed, so that a later move can only come from the
    // time the review is opened and closed.
    ASSERT_NO_FATAL_FAILURE(pickSpring2026());
    waitUntilLoaded();
    const QString aimedId = projectIdAt(5);
    ASSERT_FALSE(aimedId.isEmpty());
    ASSERT_TRUE(scrollRowTo(aimedId, 100)) << "held 100 px down the view";
    const auto rowTop = [&] {
        const DashboardProjectRow* row = shownRow(aimedId);
        return row ? row->mapTo(scroll()->viewport(), QPoint(0, 0)).y() : -1;
    };

    // Kept in a named object so that it lasts to the end of the test; a temporary would be gone
    // before the export button is pressed. The dialog host gets the test window, and the review is
    // looked for beneath it.
    const PdfOutputPreviewScope previews(std::make_shared<PdfReviewDialogHost>(m_window.get()));
    auto* exportPdf = m_page->findChild<QPushButton*>(QStringLiteral("financialPeriodExportPdf"));
    ASSERT_TRUE(exportPdf && exportPdf->isEnabled());
    QTest::mouseClick(exportPdf, Qt::LeftButton);
    QDialog* review = nullptr;
    ASSERT_TRUE(waitFor([&] {
        review = m_window->findChild<QDialog*>(QStringLiteral("pdfReviewDialog"));
        return review && review->isVisible();
    }, 20000));
    QPointer<QDialog> open(review);
    // Escape goes to the control that has the focus inside the dialog, as it would for a user, or
    // to the dialog itself if there is none.
    QTest::keyClick(review->focusWidget() ? review->focusWidget() : review, Qt::Key_Escape);
    ASSERT_TRUE(waitFor([&] { return !open || !open->isVisible(); }));

    ASSERT_TRUE(waitFor([&] { return shownRow(aimedId) != nullptr; })) << "the group stays open";
    EXPECT_TRUE(waitFor([&] {
        if (rowTop() != 100) {
            return false;
        }
        // A second look after 300 ms catches a page that returns to the place and then drifts off
        // as its panels settle.
        QTest::qWait(300);
        return rowTop() == 100;
    })) << "row at " << rowTop() << " offset " << scroll()->verticalScrollBar()->value();
}

// With a reporting period picked, Tab reaches the project controls' cards and the period's export
// buttons as it does the rows, and each shows that it has the focus.
TEST_F(DashboardPlaceTest, tabReachesTheCardsAndTheExportButtonsAndEachShowsItsFocus) {
    openWithProjects(2);
    ASSERT_NO_FATAL_FAILURE(pickSpring2026());
    waitUntilLoaded();
    // Sorted names of the enabled widgets on show whose name starts with the prefix, read afresh
    // at each call because the panels may be rebuilt while figures load.
    const auto shownNamed = [&](const QString& prefix) {
        QStringList names;
        for (QWidget* widget : m_page->findChildren<QWidget*>()) {
            if (widget->objectName().startsWith(prefix) && widget->isVisibleTo(m_window.get()) && widget->isEnabled()) {
                names << widget->objectName();
            }
        }
        names.sort();
        return names;
    };
    ASSERT_TRUE(waitFor([&] { return !shownNamed(QStringLiteral("featureSummaryCard-")).isEmpty(); }));
    ASSERT_TRUE(waitFor([&] { return shownNamed(QStringLiteral("financialPeriodExport")).size() == 2; }))
        << shownNamed(QStringLiteral("financialPeriodExport")).join(u' ').toStdString();
    // Both parts are sorted, and "featureSummaryCard-" comes before "financialPeriodExport" since
    // e precedes i. The joined list is therefore in order too and can be compared with the sorted
    // list of what Tab reached.
    QStringList wanted = shownNamed(QStringLiteral("featureSummaryCard-")) + shownNamed(QStringLiteral("financialPeriodExport"));

    QApplication::setActiveWindow(m_window.get());
    auto* search = m_page->findChild<QWidget*>(QStringLiteral("projectPortfolioSearch"));
    ASSERT_TRUE(search);
    search->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == search; }));
    QStringList reached;
    QStringList unmarked;
    QList<QWidget*> visited;
    for (int step = 0; step < 300; ++step) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused);
        // The round ends at the first control met twice; the limit of 300 only bounds a page with
        // very many stops.
        if (visited.contains(focused)) {
            break;
        }
        visited << focused;
        const QImage withFocus = focused->grab().toImage();
        QTest::keyClick(focused, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // Matched by name, so the other controls on the way are passed through without being
        // judged here.
        if (wanted.contains(focused->objectName())) {
            reached << focused->objectName();
            if (QApplication::focusWidget() != focused && focused->grab().toImage() == withFocus) {
                unmarked << focused->objectName();
            }
        }
    }
    reached.sort();
    // Both lists are in sorted order, so this tests which controls Tab reaches and how often, not
    // the order in which it reaches them.
    EXPECT_EQ(reached.join(u' ').toStdString(), wanted.join(u' ').toStdString());
    EXPECT_TRUE(unmarked.isEmpty()) << unmarked.join(u' ').toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
