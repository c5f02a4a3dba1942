// The Team Plan page's tools as a manager uses them: site managers dragged between projects and
// their days tapped, the week published and printed, and the site resources, holiday and sickness
// and standard hours dialogs, all stored on the local backend.
#include "team_sheet_page_fixture.h"

#include "core/navigation/page_navigator.h"
#include "core/platform/share/share_services.h"
#include "core/theme/corvane_theme.h"
#include "features/actions/presentation/pdf/record_pdf_checks.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_dialogs.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_controller.h"
#include "features/team_plan/presentation/team_sheet_page/team_sheet_page_views.h"
#include "support/fake_clock.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <iostream>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::team_sheet;
using namespace corvane::testing;
using corvane::team_plan::TeamSheetPage;
using corvane::team_plan::TeamSheetPageController;
using corvane::team_plan::TeamSheetPageView;

namespace {
namespace CORVANE_UNIT_ID {

// A Monday, and the week the page is opened on. Day numbers in the tests count from it: 1 is 14
// December, 3 is Wednesday the 16th and 5 is Friday the 18th.
const QDate kWeek(2026, 12, 14);
const QDate kPreviousWeek(2026, 12, 7);

// Returns the first visible widget with this name and type, at any depth, or null. Hidden ones are
// passed over because a closed dialog or a replaced row can still be among the children. Qt calls
// a widget visible only when its parents are shown too, so the host window has to be shown first.
template<typename T = QWidget>
T* shown(QWidget* root, const QString& name) {
    for (T* widget : root->findChildren<T*>(name)) {
        if (widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// All the manager lines of one project share an object name, so the managerName property picks the
// right one. Returns null when no visible line matches.
QWidget* managerRow(QWidget* root, const QString& projectId, const QString& name) {
    for (QWidget* row : root->findChildren<QWidget*>(QStringLiteral("siteManagerRow-") + projectId)) {
        if (row->isVisible() && row->property("managerName").toString() == name) {
            return row;
        }
    }
    return nullptr;
}

// Plays a drag from the centre of one widget to the centre of another. Every event goes to the
// source, as in a real drag, where Qt keeps sending the mouse to the widget that was pressed. Both
// widgets must be non-null and visible, or their positions mean nothing.
void dragOnto(QWidget* source, QWidget* target) {
    const QPoint start = source->rect().center();
    QTest::mousePress(source, Qt::LeftButton, {}, start);
    const QPoint startGlobal = source->mapToGlobal(start);
    const QPoint end = target->mapToGlobal(target->rect().center());
    // The first move, 20 pixels each way, is well past Qt's usual drag distance of 10 pixels, so
    // the drag starts before the pointer reaches the target. A move event names no button of its
    // own but reports the left one as held.
    for (const QPoint& at : {startGlobal + QPoint(20, 20), end}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(source->mapFromGlobal(at)), QPointF(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(source, &move);
    }
    // On release the left button is the one that changed and none is still held. The local
    // position may lie outside the source; the global one says where the drop happens.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(source->mapFromGlobal(end)), QPointF(end), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(source, &release);
}

// Reads one week of the stored plan as text. Days 1 to 3 with a night on Tuesday give
// "<project>/Sam Site:D1N2D3". The letters come from walking the entry's days, so a night that is
// not also among its days would not appear.
QStringList stored(const ProgrammeDevice& device, const QDate& week = kWeek) {
    QStringList out;
    for (const TeamSheetAssignment& a : teamSheetAssignmentsFromJson(storedTeamPlan(device))) {
        if (a.weekStart() != week) {
            continue;
        }
        QStringList days;
        for (int d : a.days()) {
            days << (a.nightDays().contains(d) ? QStringLiteral("N%1") : QStringLiteral("D%1")).arg(d);
        }
        out << a.projectId() + QLatin1Char('/') + a.operativeName() + QLatin1Char(':') + days.join(QString());
    }
    return out;
}

// Lists the project's stored cover, such as "Sam Site 2026-12-16..2026-12-20". Sorting by start
// date and then name gives a fixed order, so the result can be compared with a plain list.
QStringList coverOf(const ProgrammeDevice& device, const QString& projectId) {
    QStringList out;
    for (const auto& row : device.fixture.sql(
             QStringLiteral("SELECT manager_name || ' ' || start_date::text || '..' || end_date::text AS line FROM "
                            "public.project_site_manager_cover WHERE project_id = $1::uuid ORDER BY start_date, manager_name"),
             {projectId})) {
        out << QString::fromStdString(row["line"].get<std::string>());
    }
    return out;
}

// In SQL, joining text with null gives null, so each field is replaced by an empty string first. A
// project without a manager reads " /  / ", which differs from the empty string given for a
// project that does not exist.
QString siteManagerOf(const ProgrammeDevice& device, const QString& projectId) {
    const Json rows = device.fixture.sql(
        QStringLiteral("SELECT coalesce(site_manager_name, '') || ' / ' || coalesce(site_manager_phone, '') || ' / ' || "
                       "coalesce(site_manager_email, '') AS line FROM public.projects WHERE id = $1::uuid"),
        {projectId});
    return rows.empty() ? QString() : QString::fromStdString(rows[0]["line"].get<std::string>());
}

SiteManagerCoverPeriod cover(const QString& name, QDate from, QDate to) {
    return SiteManagerCoverPeriod{name, from, to};
}

// An operative with the role changed to site manager. The phone and email set here are the ones a
// move writes to the project's record.
permissions::WorkspaceMember staffManager(const QString& id, const QString& name, const QString& phone, const QString& email) {
    permissions::WorkspaceMember member = operative(id, name, QStringLiteral("Site Manager"));
    member.accessRole = permissions::AccessRole::SiteManager;
    member.contactPhone = phone;
    member.invitedEmail = email;
    return member;
}

// The newest snack bar of the window: a replaced one may linger until deleted.
QString latestSnackBar(QWidget* window) {
    const QList<QLabel*> bars = window->findChildren<QLabel*>(QStringLiteral("snackBarText"));
    // An empty string for "no snack bar" makes a comparison fail with a readable message where
    // reading the last of an empty list would crash.
    return bars.isEmpty() ? QString() : bars.last()->text();
}

// Keeps each copied text in order and finishes at once, so a test can read what was copied without
// touching the desktop's clipboard.
class RecordingClipboard final : public Clipboard {
public:
    QStringList texts;
    QCoro::Task<void> setText(QString text) override {
        texts << text;
        co_return;
    }
};

// Stands in for the app's navigation: go only notes the location, and there is never a page to go
// back to, so the page under test stays where it is.
class RecordingNavigator : public PageNavigator {
public:
    void go(const QString& location, std::any) override { visited << location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return QStringLiteral("/master-programme/site-deployment-plan"); }
    QStringList visited;
};

// Each test fills the sources, opens the page inside the host window and works it with mouse and
// keyboard. The results are checked in the controller's messages and, by SQL, in the database. The
// page is given its project rows while the database has its own two projects, so a check by SQL
// sees what was really saved.
class TeamSheetPageTools : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
        // The window has to be shown, because the lookups accept only visible widgets, and large
        // enough to lay out the cards that are dragged between.
        m_host.resize(1500, 950);
        m_host.show();
        // Alder's stored phone and email differ on purpose from Sam's in the staff list. A test
        // can then tell a record that was left alone from one that was written again with the same
        // name.
        alder = device.fixture.createProject(device.workspaceId, QStringLiteral("Alder Court"),
                                             Json{{"site_manager_name", "Sam Site"}, {"site_manager_phone", "01000 000000"},
                                                  {"site_manager_email", "old@acme-build.com"}});
        birch = device.fixture.createProject(device.workspaceId, QStringLiteral("Birch Yard"));
    }
    void TearDown() override {
        // The page is deleted here and not left to its parent window: the navigator it points to
        // is declared after the window, so it would be destroyed before the window deleted the
        // page.
        delete m_page;
        // Takes the recording clipboard out again, so it does not stay installed for the tests
        // that follow.
        Clipboard::install(nullptr);
    }

    // Builds the row as the page will see it; the database is not touched. Cover periods and the
    // project's own manager are separate inputs, so a test can give either one, both or neither.
    MasterProgrammeProjectRow row(const QString& id, const QString& name, QDate start, QDate end,
                                  QList<SiteManagerCoverPeriod> periods, std::optional<QString> manager = std::nullopt) {
        MasterProgrammeProjectRow::Values values;
        values.project.id = id;
        values.project.workspaceId = device.workspaceId;
        values.project.projectName = name;
        values.project.status = projects::ProjectStatus::Active;
        values.project.jobNumber = QStringLiteral("J-") + name.left(1);
        values.project.siteManagerName = manager;
        // The contact details match those SetUp stores for Alder. Without a manager they stay
        // unset, as for Birch.
        if (manager) {
            values.project.siteManagerPhone = QStringLiteral("01000 000000");
            values.project.siteManagerEmail = QStringLiteral("old@acme-build.com");
        }
        values.startDate = start;
        values.endDate = end;
        values.siteManagerCoverPeriods = std::move(periods);
        return MasterProgrammeProjectRow(values);
    }

    // Replaces any page from before. The message list is emptied before the new page is connected,
    // and the page is the connection's context, so messages stop when it is deleted.
    TeamSheetPage* open(ProviderContainer& container) {
        delete m_page;
        // The week is passed as an ISO date, here "2026-12-14", so the tests do not depend on the
        // day they are run.
        m_page = new TeamSheetPage(container, &m_navigator, {kWeek.toString(Qt::ISODate), QStringLiteral("dashboard"), {}},
                                   &m_host);
        m_page->resize(m_host.size());
        m_page->show();
        m_messages.clear();
        QObject::connect(m_page->controller(), &TeamSheetPageController::messageRequested, m_page,
                [this](const QString& text) { m_messages << text; });
        return m_page;
    }
    // Waits for the plan body and the named project's card together, because the state can say the
    // plan is ready before its cards are drawn. Gives false on a timeout, so assert it before
    // looking up widgets.
    bool planShown(const QString& card) {
        return waitFor([&] {
            return m_page->controller()->view().body == TeamSheetPageView::Body::Plan &&
                   shown<QWidget>(m_page, QStringLiteral("projectLabourCard-") + card) != nullptr;
        });
    }
    // The condition is never true, so this runs the event loop until the limit is up and lets late
    // answers and redraws arrive. Prefer a wait on a real condition where there is one.
    void settle() {
        waitFor([] { return false; }, 150);
    }
    // A manager's line once the page shows it: the lines follow the rows' cover, which can answer
    // after the cards are drawn.
    QWidget* shownManagerRow(const QString& projectId, const QString& name) {
        QWidget* found = nullptr;
        // The pointer is set inside the condition, so the line returned is the one found by the
        // last attempt. After a timeout it is null and the caller has to check it.
        waitFor([&] {
            found = managerRow(m_page, projectId, name);
            return found != nullptr;
        });
        return found;
    }
    // Finds the entry by its exact text without opening the menu, so a test can trigger it
    // directly. A changed label gives null here.
    QAction* moreEntry(const QString& text) {
        for (QAction* action : shown<QToolButton>(m_page, QStringLiteral("teamPlanMoreButton"))->menu()->actions()) {
            if (action->text() == text) {
                return action;
            }
        }
        return nullptr;
    }
    // Looks for the exact text anywhere in the list and not only at its end. Clear the list before
    // expecting a text that may have come earlier, or the wait ends at once on the old one.
    bool messageShown(const QString& text) {
        return waitFor([&] { return m_messages.contains(text); });
    }

    ZoneScope london{"Europe/London"};
    ProgrammeDevice device;
    QString alder;
    QString birch;
    permissions::WorkspaceMember sam =
        staffManager(QStringLiteral("m-sam"), QStringLiteral("Sam Site"), QStringLiteral("07700 900111"), QStringLiteral("sam@acme-build.com"));
    permissions::WorkspaceMember rae =
        staffManager(QStringLiteral("m-rae"), QStringLiteral("Rae Ross"), QStringLiteral("07700 900222"), QStringLiteral("rae@acme-build.com"));
    permissions::WorkspaceMember ann = operative(QStringLiteral("op-ann"), QStringLiteral("Ann Lee"), QStringLiteral("Joiner"));
    permissions::WorkspaceMember bob = operative(QStringLiteral("op-bob"), QStringLiteral("Bob Hart"), QStringLiteral("Labourer"));
    QWidget m_host;
    RecordingNavigator m_navigator;
    TeamSheetPage* m_page = nullptr;
    QStringList m_messages;
};

// --- site managers ---------------------------------------------------------------------------

TEST_F(TeamSheetPageTools, aManagerDraggedToAProjectStartingWednesdayMovesOnlyThatWeek) {
    // Sam covers Alder from 2 November to 29 January and is dropped on Birch, which starts on
    // Wednesday 16 December. Only the week of the 14th may change: his cover is cut out of Alder
    // for that week, and on Birch it begins with the project.
    TeamSheetSources sources;
    sources.rows = {row(alder, QStringLiteral("Alder Court"), QDate(2026, 1, 5), QDate(2027, 6, 30),
                        {cover(QStringLiteral("Sam Site"), QDate(2026, 11, 2), QDate(2027, 1, 29))}, QStringLiteral("Sam Site")),
                    row(birch, QStringLiteral("Birch Yard"), QDate(2026, 12, 16), QDate(2027, 6, 30), {})};
    sources.staff = {sam, ann};
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    open(container);
    ASSERT_TRUE(planShown(birch));
    settle();
    QWidget* samRow = shownManagerRow(alder, QStringLiteral("Sam Site"));
    ASSERT_NE(samRow, nullptr);
    // Alder runs all week, so its Monday can be tapped. Birch's Monday, 14 December, lies before
    // its start, so the same cell there is disabled.
    EXPECT_TRUE(samRow->findChild<QPushButton*>(QStringLiteral("managerDayCell-1"))->isEnabled());
    QWidget* notAssigned = shownManagerRow(birch, QStringLiteral("Not assigned"));
    ASSERT_NE(notAssigned, nullptr);
    EXPECT_FALSE(notAssigned->findChild<QPushButton*>(QStringLiteral("managerDayCell-1"))->isEnabled());

    dragOnto(samRow, shown<QWidget>(m_page, QStringLiteral("projectLabourCard-") + birch));
    // The message comes at the end of the move, so the database is read only after it. A timeout
    // prints the messages that did arrive.
    ASSERT_TRUE(messageShown(QStringLiteral("Sam Site moved to Birch Yard for this week as its main Site Manager.")))
        << m_messages.join(QLatin1Char('\n')).toStdString();
    // Taking 14 to 20 December out of one period leaves two: the first ends on Sunday the 13th and
    // the second starts again on Monday the 21st.
    EXPECT_EQ(coverOf(device, alder), (QStringList{"Sam Site 2026-11-02..2026-12-13", "Sam Site 2026-12-21..2027-01-29"}));
    // The cover is cut to the project's dates, so it runs from the 16th and not from Monday the
    // 14th.
    EXPECT_EQ(coverOf(device, birch), QStringList{"Sam Site 2026-12-16..2026-12-20"});
    // Birch had no manager, so Sam becomes its main one, with the phone and email from the staff
    // list.
    EXPECT_EQ(siteManagerOf(device, birch), QStringLiteral("Sam Site / 07700 900111 / sam@acme-build.com"));
    EXPECT_EQ(siteManagerOf(device, alder), QStringLiteral("Sam Site / 01000 000000 / old@acme-build.com"))
        << "no one else covers Alder this week: its record stays";
    // Sam had no stored entry to bring along, so the move makes one with Monday to Friday. Unlike
    // the cover, the entry is not cut to Birch's Wednesday start.
    EXPECT_EQ(stored(device), QStringList{birch + QStringLiteral("/Sam Site:D1D2D3D4D5")});
    // Lets the last save end before the page is taken down.
    EXPECT_TRUE(waitFor([&] { return !m_page->controller()->isSaving(); }));
}

TEST_F(TeamSheetPageTools, aManagerJoiningACoveredProjectIsAdditionalAndTheRemainingManagerTakesTheRecord) {
    // Both projects have someone else this week: Tom covers Birch, so Sam joins him as an
    // additional manager, and Rae also covers Alder, so she takes over the record Sam leaves.
    TeamSheetSources sources;
    sources.rows = {row(alder, QStringLiteral("Alder Court"), QDate(2026, 1, 5), QDate(2027, 6, 30),
                        {cover(QStringLiteral("Sam Site"), QDate(2026, 11, 2), QDate(2027, 1, 29)),
                         cover(QStringLiteral("Rae Ross"), QDate(2026, 11, 2), QDate(2027, 1, 29))},
                        QStringLiteral("Sam Site")),
                    row(birch, QStringLiteral("Birch Yard"), QDate(2026, 1, 5), QDate(2027, 6, 30),
                        {cover(QStringLiteral("Tom Tay"), QDate(2026, 12, 1), QDate(2027, 1, 31))}, QStringLiteral("Tom Tay"))};
    sources.staff = {sam, rae, ann};
    // SetUp stores Birch without a manager, so the database needs Tom's name as well as the row
    // given to the page. His phone and email stay empty, which is why only the name part is
    // compared later.
    device.fixture.sql(QStringLiteral("UPDATE public.projects SET site_manager_name = 'Tom Tay' WHERE id = $1::uuid RETURNING id"),
                       {birch});
    // Monday to Wednesday, Tuesday a night, with hours and a comment.
    storeTeamPlan(device, {TeamSheetAssignment({.weekStart = kWeek, .projectId = alder,
                                                .operativeId = siteManagerScheduleId(alder, QStringLiteral("Sam Site")),
                                                .operativeName = QStringLiteral("Sam Site  |  07700 900111"),
                                                .jobDescription = QStringLiteral("Site Manager"), .days = {1, 2, 3},
                                                .nightDays = {2}, .workingHours = QStringLiteral("06:00-14:00"),
                                                .comments = QStringLiteral("Keys")})});
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    open(container);
    ASSERT_TRUE(planShown(birch));
    // The move carries Sam's stored days: it must start from the week as stored, not from a page
    // whose read of the plan failed (it then shows what the device held, here nothing).
    ASSERT_TRUE(waitFor([&] { return !m_page->controller()->view().weekAssignments.isEmpty(); }))
        << "the stored week was not shown";
    settle();
    QWidget* samRow = shownManagerRow(alder, QStringLiteral("Sam Site"));
    ASSERT_NE(samRow, nullptr);
    saveScreenshot(m_page, QStringLiteral("team_plan_managers_before_move"));
    dragOnto(samRow, shown<QWidget>(m_page, QStringLiteral("projectLabourCard-") + birch));
    ASSERT_TRUE(messageShown(QStringLiteral("Sam Site moved to Birch Yard for this week as an additional Site Manager.")))
        << m_messages.join(QLatin1Char('\n')).toStdString();
    // An additional manager must not replace the main one in the project's record.
    EXPECT_EQ(siteManagerOf(device, birch).section(QLatin1Char('/'), 0, 0).trimmed(), QStringLiteral("Tom Tay"));
    // Rae is the only manager left on Alder this week. Her details come from the staff list, so
    // nothing of Sam's old contact data remains.
    EXPECT_EQ(siteManagerOf(device, alder), QStringLiteral("Rae Ross / 07700 900222 / rae@acme-build.com"));
    // Birch runs through the whole week, so here the cover is the full 14 to 20 December. Tom's
    // period is unchanged and comes first because it starts earlier.
    EXPECT_EQ(coverOf(device, birch),
              (QStringList{"Tom Tay 2026-12-01..2027-01-31", "Sam Site 2026-12-14..2026-12-20"}));
    // The stored entry itself has moved: the days and the Tuesday night are kept, Alder's entry is
    // gone, and the name no longer carries the phone number.
    EXPECT_EQ(stored(device), QStringList{birch + QStringLiteral("/Sam Site:D1N2D3")});
    // The list above has shown that this is the only entry for the week, and no other week was
    // stored, so the first one is the moved one.
    const TeamSheetAssignment entry = teamSheetAssignmentsFromJson(storedTeamPlan(device)).front();
    EXPECT_EQ(entry.workingHours(), QStringLiteral("06:00-14:00"));
    EXPECT_EQ(entry.comments(), QStringLiteral("Keys"));
    // A single night is held in the night days; the entry's own shift still reads "day".
    EXPECT_EQ(entry.shift(), QStringLiteral("day"));
}

TEST_F(TeamSheetPageTools, aRefusedProjectUpdateStopsTheMoveWithItsMessageAndATappedDayMakesAnEntry) {
    // Alder has no cover periods here, so Sam's line comes from the project's manager alone. The
    // test first makes and edits an entry on that line, then has the backend refuse one step of a
    // move.
    TeamSheetSources sources;
    sources.rows = {row(alder, QStringLiteral("Alder Court"), QDate(2026, 1, 5), QDate(2027, 6, 30), {}, QStringLiteral("Sam Site")),
                    row(birch, QStringLiteral("Birch Yard"), QDate(2026, 1, 5), QDate(2027, 6, 30), {})};
    sources.staff = {sam, ann};
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    open(container);
    ASSERT_TRUE(planShown(birch));
    settle();

    // Wednesday on a line without an entry: a night, the other days kept.
    QWidget* samRow = shownManagerRow(alder, QStringLiteral("Sam Site"));
    // With no entry to start from, the tap begins with Monday to Friday and turns Wednesday into a
    // night, giving D1D2N3D4D5. An entry made this way has the manager's phone number in its name.
    QTest::mouseClick(samRow->findChild<QPushButton*>(QStringLiteral("managerDayCell-3")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] {
        return stored(device) == QStringList{alder + QStringLiteral("/Sam Site  |  07700 900111:D1D2N3D4D5")};
    })) << stored(device).join(QLatin1Char(',')).toStdString();
    settle();
    saveScreenshot(m_page, QStringLiteral("team_plan_manager_night_tapped"));

    // Hours typed on the line: trimmed, stored on the same entry.
    auto* hours = shown<QWidget>(m_page, QStringLiteral("site-manager-hours-") + alder + QStringLiteral("-Sam Site"));
    ASSERT_NE(hours, nullptr);
    auto* hoursBox = hours->findChild<QLineEdit*>();
    ASSERT_TRUE(hoursBox && hoursBox->isEnabled());
    // The box needs the focus to take the keys, and Return commits the text. The spaces typed at
    // both ends must not reach the stored hours.
    hoursBox->setFocus();
    QTest::keyClicks(hoursBox, QStringLiteral(" 06:00-14:00 "));
    QTest::keyClick(hoursBox, Qt::Key_Return);
    // Asking for exactly one entry shows that the hours went onto the entry made by the tap and
    // did not create a second.
    ASSERT_TRUE(waitFor([&] {
        const QList<TeamSheetAssignment> all = teamSheetAssignmentsFromJson(storedTeamPlan(device));
        return all.size() == 1 && all.front().workingHours() == QStringLiteral("06:00-14:00");
    }));
    settle();

    // Refuses only updates of the projects table. Cover and week entries can still be written, so
    // what is stored afterwards shows at which step the move stopped.
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("projects") && request.method == "PATCH" ? FaultProxy::Fault::Refuse : FaultProxy::Fault::None;
    });
    // Looked up again, because the saves since the first lookup may have redrawn the line and left
    // the old pointer behind.
    samRow = shownManagerRow(alder, QStringLiteral("Sam Site"));
    dragOnto(samRow, shown<QWidget>(m_page, QStringLiteral("projectLabourCard-") + birch));
    ASSERT_TRUE(waitFor([&] {
        return !m_messages.isEmpty() && m_messages.last().startsWith(QStringLiteral("Site Manager could not be moved. "));
    })) << m_messages.join(QLatin1Char('\n')).toStdString();
    // A move saves the cover first, then the project's record, then the week entry. The refusal
    // comes at the second step, so Birch keeps its new cover for the week and nothing after that
    // changes.
    EXPECT_EQ(coverOf(device, birch), QStringList{"Sam Site 2026-12-14..2026-12-20"}) << "the cover saves came first";
    // Three empty fields: Birch's record was never written.
    EXPECT_EQ(siteManagerOf(device, birch), QStringLiteral(" /  / "));
    EXPECT_EQ(stored(device), QStringList{alder + QStringLiteral("/Sam Site  |  07700 900111:D1D2N3D4D5")})
        << "the week entry did not move";
    EXPECT_TRUE(waitFor([&] { return !m_page->controller()->isSaving(); }));
}

// --- publishing ------------------------------------------------------------------------------

TEST_F(TeamSheetPageTools, publishingStoresTheCarriedWeekFirstThenReportsTheAnswer) {
    // Two more managers join the workspace; the publishing message below counts three managers in
    // all.
    device.fixture.addMember(device.workspaceId, device.fixture.createUser(QStringLiteral("m1")), Json{{"company_role", "manager"}});
    device.fixture.addMember(device.workspaceId, device.fixture.createUser(QStringLiteral("m2")), Json{{"company_role", "manager"}});
    // Only the week before has an entry, so what the page shows for this week is carried forward
    // and exists nowhere in the database yet.
    storeTeamPlan(device, {TeamSheetAssignment({.weekStart = kPreviousWeek, .projectId = alder, .operativeId = ann.id,
                                                .operativeName = ann.displayName(), .jobDescription = QStringLiteral("Joiner"),
                                                .days = {1, 2, 3, 4, 5}})});
    TeamSheetSources sources;
    sources.rows = {row(alder, QStringLiteral("Alder Court"), QDate(2026, 1, 5), QDate(2027, 6, 30), {}, QStringLiteral("Sam Site"))};
    sources.staff = {ann};
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    open(container);
    ASSERT_TRUE(planShown(alder));
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-") + alder + QStringLiteral("-op-ann")); }));
    EXPECT_TRUE(stored(device).isEmpty()) << "carried forward, not yet stored";
    auto* publish = shown<QPushButton>(m_page, QStringLiteral("publishTeamPlanButton"));
    ASSERT_TRUE(publish->isEnabled());
    QTest::mouseClick(publish, Qt::LeftButton);
    ASSERT_TRUE(messageShown(QStringLiteral("Team Plan published for w/c 14 Dec. 3 managers notified.")))
        << m_messages.join(QLatin1Char('\n')).toStdString();
    // Publishing saves the shown week before it makes the call. Without that step the plan would
    // be published while its week was still missing from the database.
    EXPECT_EQ(stored(device), QStringList{alder + QStringLiteral("/Ann Lee:D1D2D3D4D5")});
    // The new label is waited for, as it can follow the message. The button stays the same widget,
    // so the pointer remains good for the later presses.
    ASSERT_TRUE(waitFor([&] { return publish->text() == QStringLiteral("Publish update"); }));

    // Cleared before each further press, so that every wait and count below concerns that press
    // alone.
    m_messages.clear();
    QTest::mouseClick(publish, Qt::LeftButton);
    ASSERT_TRUE(messageShown(QStringLiteral("This week’s Team Plan is already published. No duplicate notification sent.")));

    // A refused call: the week is saved, nothing published.
    m_messages.clear();
    // Only the publishing call is refused, so the save that comes before it still succeeds.
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.target.contains("/rpc/publish_team_plan") ? FaultProxy::Fault::Refuse : FaultProxy::Fault::None;
    });
    // A click on a disabled button does nothing, so the button has to be ready again before it is
    // pressed.
    ASSERT_TRUE(waitFor([&] { return publish->isEnabled(); }));
    QTest::mouseClick(publish, Qt::LeftButton);
    ASSERT_TRUE(messageShown(QStringLiteral("The Team Plan could not be published. Please retry.")));
    // Exactly one message: the save went well and must not add one of its own.
    EXPECT_EQ(m_messages.size(), 1) << m_messages.join(QLatin1Char('\n')).toStdString();

    // A failed save: its own message, then the publishing one.
    m_messages.clear();
    // Refuses writes of the plan and lets reads through, so the press fails at its first step.
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("workspace_team_sheet_states") && request.method != "GET" ? FaultProxy::Fault::Refuse
                                                                                          : FaultProxy::Fault::None;
    });
    ASSERT_TRUE(waitFor([&] { return publish->isEnabled() && !m_page->controller()->isSaving(); }));
    QTest::mouseClick(publish, Qt::LeftButton);
    ASSERT_TRUE(messageShown(QStringLiteral("The Team Plan could not be published. Please retry.")));
    // The count is asserted before the first message is read. The save's message comes before the
    // publishing one, in the order of the steps.
    ASSERT_EQ(m_messages.size(), 2) << m_messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m_messages[0].startsWith(QStringLiteral("The Team Plan could not be saved. ")));
    // Four presses leave one publication at revision 1: the second had nothing new, the third was
    // refused and the fourth stopped at the save.
    const Json revisions = device.fixture.sql(
        QStringLiteral("SELECT revision FROM public.team_plan_publications WHERE workspace_id = $1::uuid"), {device.workspaceId});
    ASSERT_EQ(revisions.size(), 1u);
    EXPECT_EQ(revisions[0]["revision"].get<int>(), 1);
}

// A press during a week's save was once taken and then did nothing: the button waits for the save
// to end, then publishes.
TEST_F(TeamSheetPageTools, publishWaitsDisabledWhileAWeekSavesThenPublishes) {
    TeamSheetSources sources;
    sources.rows = {row(alder, QStringLiteral("Alder Court"), QDate(2026, 1, 5), QDate(2027, 6, 30), {}, QStringLiteral("Sam Site"))};
    sources.staff = {ann, bob};
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    open(container);
    ASSERT_TRUE(planShown(alder));
    auto* publish = shown<QPushButton>(m_page, QStringLiteral("publishTeamPlanButton"));
    ASSERT_TRUE(publish->isEnabled());

    // Holding back the writes of the plan keeps the save open long enough to look at the button.
    // Reads are not delayed, so the page stays usable.
    device.proxy.setDelay(1500);
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("workspace_team_sheet_states") && request.method != "GET" ? FaultProxy::Fault::Delay
                                                                                          : FaultProxy::Fault::None;
    });
    dragOnto(shown<QWidget>(m_page, QStringLiteral("poolOperative-op-bob")),
             shown<QWidget>(m_page, QStringLiteral("projectLabourCard-") + alder));
    // Waits until the save has really begun; checking the button earlier could find it still
    // enabled.
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->isSaving(); }));
    EXPECT_FALSE(publish->isEnabled()) << "disabled while the week saves";
    // The press falls on a disabled button, so it must have no effect, not even a message.
    QTest::mouseClick(publish, Qt::LeftButton);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();

    // Given a longer limit than the other waits, because the save is being held back on purpose.
    ASSERT_TRUE(waitFor([&] { return !m_page->controller()->isSaving(); }, 20000));
    // Ends the delay before publishing, which saves the week once more.
    device.proxy.setRule([](const FaultProxy::Request&) { return FaultProxy::Fault::None; });
    ASSERT_TRUE(waitFor([&] { return publish->isEnabled(); }));
    QTest::mouseClick(publish, Qt::LeftButton);
    // Only the start of the message is compared; how many managers were told does not matter here.
    ASSERT_TRUE(waitFor([&] {
        return !m_messages.isEmpty() && m_messages.last().startsWith(QStringLiteral("Team Plan published for w/c 14 Dec."));
    })) << m_messages.join(QLatin1Char('\n')).toStdString();
    // Bob's default Monday to Friday is stored, so the early press disturbed neither the save nor
    // the publishing after it.
    EXPECT_EQ(stored(device), QStringList{alder + QStringLiteral("/Bob Hart:D1D2D3D4D5")});
}

// --- the PDF -----------------------------------------------------------------------------------

TEST_F(TeamSheetPageTools, thePdfPrintsTheWeekAsShownAndACancelledSaveSaysNothing) {
    auto saves = FakeFileSaveDialog::install();
    InstalledDialogs uninstall;
    QTemporaryDir folder;
    const QString target = folder.filePath(QStringLiteral("plan.pdf"));
    // The answers are used in order: the first download gets this path, and the second gets no
    // path, which is how a cancelled dialog answers.
    saves->answer(target);
    saves->answer(std::nullopt);
    // A manager's entry is tied to the project and the manager's name through this id, and not to
    // the staff member's own id.
    const QString samId = siteManagerScheduleId(alder, QStringLiteral("Sam Site"));
    // Ann is on Alder on Monday and Tuesday and on Birch on Tuesday and Wednesday, so Tuesday is
    // the day on which she has two projects. Sam's entry has no days of his own.
    storeTeamPlan(device, {TeamSheetAssignment({.weekStart = kWeek, .projectId = alder, .operativeId = samId,
                                                .operativeName = QStringLiteral("Sam Site"),
                                                .jobDescription = QStringLiteral("Site Manager")}),
                           TeamSheetAssignment({.weekStart = kWeek, .projectId = alder, .operativeId = ann.id,
                                                .operativeName = ann.displayName(), .jobDescription = QStringLiteral("Joiner"),
                                                .days = {1, 2}}),
                           TeamSheetAssignment({.weekStart = kWeek, .projectId = birch, .operativeId = ann.id,
                                                .operativeName = ann.displayName(), .jobDescription = QStringLiteral("Joiner"),
                                                .days = {2, 3}})});
    // Cal has no allocation anywhere, so his name in the PDF shows that free staff are printed
    // too.
    permissions::WorkspaceMember cal = operative(QStringLiteral("op-cal"), QStringLiteral("Cal Dunn"), QStringLiteral("Labourer"));
    TeamSheetSources sources;
    sources.rows = {row(alder, QStringLiteral("Alder Court"), QDate(2026, 1, 5), QDate(2027, 6, 30), {}, QStringLiteral("Sam Site")),
                    row(birch, QStringLiteral("Birch Yard"), QDate(2026, 1, 5), QDate(2027, 6, 30), {})};
    sources.staff = {sam, ann, bob, cal};
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    open(container);
    ASSERT_TRUE(planShown(birch));
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-") + birch + QStringLiteral("-op-ann")); }));
    settle();

    // Bob dropped onto Birch while the backend refuses: the change stays pending on the page.
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("workspace_team_sheet_states") && request.method != "GET" ? FaultProxy::Fault::Refuse
                                                                                          : FaultProxy::Fault::None;
    });
    dragOnto(shown<QWidget>(m_page, QStringLiteral("poolOperative-op-bob")),
             shown<QWidget>(m_page, QStringLiteral("projectLabourCard-") + birch));
    // The failure message has to arrive before the rule is lifted, or the save might still get
    // through and Bob would be stored after all.
    ASSERT_TRUE(waitFor([&] { return !m_messages.isEmpty(); }));
    device.proxy.setRule({});
    // The failed save has to end first, and its message is then cleared, so that the checks below
    // see only what the download says.
    ASSERT_TRUE(waitFor([&] { return !m_page->controller()->isSaving(); }));
    m_messages.clear();

    QTest::mouseClick(shown<QPushButton>(m_page, QStringLiteral("downloadTeamPlanPdfButton")), Qt::LeftButton);
    ASSERT_TRUE(messageShown(QStringLiteral("Team Plan PDF downloaded."))) << m_messages.join(QLatin1Char('\n')).toStdString();
    // The dialog was asked for once, and the name it offers carries the Monday of the week shown.
    ASSERT_EQ(saves->requests().size(), 1u);
    EXPECT_EQ(saves->requests()[0].suggestedName, QStringLiteral("team-plan-2026-12-14.pdf"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    expectCleanPdfAndKeepPages(pdf, QStringLiteral("team_plan_week_pdf"), QStringLiteral("team_plan_pdf"));
    // The lines are joined into one text because the check is only whether each name is printed,
    // not where. "Not assigned" is the manager line of Birch, which has none.
    const QString text = pdfTextLines(pdf).join(QLatin1Char('\n'));
    for (const QString& expected : {QStringLiteral("Alder Court"), QStringLiteral("Birch Yard"), QStringLiteral("Not assigned"),
                                    QStringLiteral("Sam Site"), QStringLiteral("Ann Lee"), QStringLiteral("Bob Hart"),
                                    QStringLiteral("Cal Dunn")}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    }
    EXPECT_TRUE(text.contains(QStringLiteral("SP D2"))) << "Ann on both projects on Tuesday";
    EXPECT_EQ(stored(device).filter(QStringLiteral("Bob Hart")).size(), 0) << "the pending change was printed, not stored";

    m_messages.clear();
    // Uses up the second answer, the cancelled one. Both the second request and the end of the
    // preparation are waited for, since no message will say that it is over.
    QTest::mouseClick(shown<QPushButton>(m_page, QStringLiteral("downloadTeamPlanPdfButton")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return saves->requests().size() == 2u && !m_page->controller()->view().isPreparingPdf; }));
    // Leaves time for a message that should not come; checking at once could miss it.
    settle();
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(QLatin1Char('\n')).toStdString();
}

// --- site resources ----------------------------------------------------------------------------

TEST_F(TeamSheetPageTools, siteResourcesAreAddedCheckedCopiedSearchedAndRemoved) {
    // The test keeps its own pointer to the clipboard, so it can read the copied texts while the
    // app uses the same object.
    auto clipboard = std::make_shared<RecordingClipboard>();
    Clipboard::install(clipboard);
    // New resources get their id from the clock's time in microseconds. A fixed clock makes those
    // ids predictable.
    FakeClock clock(DateTime::parse(QStringLiteral("2026-12-14T09:00:00")).value());
    // The id Zoe will get, worked out in advance: the clock starts at 09:00:00 and is moved on by
    // one second before she is added. Her allocations can then be stored under it before she
    // exists.
    const QString zoeId = QString(kTeamSheetOperativeIdPrefix) +
                          QString::number(clock.now().addSeconds(1).microsecondsSinceEpoch());
    const auto zoeOn = [&](QDate week, TeamSheetDays days) {
        return TeamSheetAssignment({.weekStart = week, .projectId = alder, .operativeId = zoeId,
                                    .operativeName = QStringLiteral("Zoe Agency"), .jobDescription = QStringLiteral("Labourer"),
                                    .days = std::move(days)});
    };
    // Monday to Friday this week and Monday of the next. The second entry shows at the end how far
    // a removal reaches.
    storeTeamPlan(device, {zoeOn(kWeek, {1, 2, 3, 4, 5}), zoeOn(kWeek.addDays(7), {1})});
    TeamSheetSources sources;
    sources.rows = {row(alder, QStringLiteral("Alder Court"), QDate(2026, 1, 5), QDate(2027, 6, 30), {}, QStringLiteral("Sam Site"))};
    sources.staff = {ann};
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    open(container);
    ASSERT_TRUE(planShown(alder));
    settle();

    moreEntry(QStringLiteral("Manage site resources"))->trigger();
    QDialog* list = waitForDialog(m_page, "manageSiteResourcesDialog");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->size(), QSize(720, 500));
    EXPECT_EQ(shown<QLabel>(list, QStringLiteral("siteResourceListEmpty"))->text(), QStringLiteral("No additional site resources added."));
    auto* copy = shown<QPushButton>(list, QStringLiteral("copyTeamEmailsButton"));
    EXPECT_TRUE(copy->text().endsWith(QStringLiteral("Copy all team emails")));
    // With no address saved the button still answers, and says that there is nothing to copy.
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(latestSnackBar(list), QStringLiteral("No Site Manager or operative email addresses saved."));
    saveScreenshotOver(m_page, list, QStringLiteral("team_plan_site_resources_empty"));

    // A site manager, checked in order; then an agency labourer and a site operative.
    QTest::mouseClick(shown<QPushButton>(list, QStringLiteral("addSiteResourceButton")), Qt::LeftButton);
    QDialog* details = waitForDialog(list, "siteResourceDetailsDialog");
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->windowTitle(), QStringLiteral("Add site resource"));
    saveScreenshotOver(m_page, details, QStringLiteral("team_plan_site_resource_site_operative"));
    auto* type = details->findChild<QComboBox*>(QStringLiteral("resourceType"));
    // The type is chosen by its stored key and not by its label or place in the list. Choosing a
    // site manager also fills in the job description.
    type->setCurrentIndex(type->findData(QStringLiteral("site_manager")));
    EXPECT_EQ(details->findChild<QLineEdit*>(QStringLiteral("resourceJob"))->text(), QStringLiteral("Site Manager"));
    // This lambda and the next one hold the dialog pointer by reference. When it is set to the
    // second dialog further down, both work on that one without being written again.
    const auto typeInto = [&](const char* name, const QString& text) {
        auto* box = details->findChild<QLineEdit*>(QString::fromLatin1(name));
        box->clear();
        QTest::keyClicks(box, text);
    };
    const auto saveDetails = [&] {
        QTest::mouseClick(details->findChild<QPushButton*>(QStringLiteral("saveSiteResourceButton")), Qt::LeftButton);
    };
    struct Check {
        const char* field;
        QString typed;
        QString refusal;
    };
    // The steps build on each other: the text of one step stays while the next is typed, so each
    // press gets one check further. A name of spaces counts as empty, then the phone is missing,
    // then the email, and last an address whose domain has no dot is refused.
    for (const Check& check : QList<Check>{
             {"resourceName", QStringLiteral("   "), QStringLiteral("Enter the resource name and job description.")},
             {"resourceName", QStringLiteral("Max Moore"), QStringLiteral("Enter the Site Manager phone number.")},
             {"resourcePhone", QStringLiteral(" 07700 900333 "), QStringLiteral("Enter a valid Site Manager email address.")},
             {"resourceEmail", QStringLiteral("max@acmebuild"), QStringLiteral("Enter a valid Site Manager email address.")}}) {
        typeInto(check.field, check.typed);
        saveDetails();
        EXPECT_EQ(latestSnackBar(details), check.refusal) << check.field;
        // A refusal leaves the dialog open, so what has been typed is not lost.
        EXPECT_TRUE(details->isVisible());
    }
    EXPECT_EQ(details->findChild<QLineEdit*>(QStringLiteral("resourceEmail"))->placeholderText(), QStringLiteral("name@example.com"));
    // Typed with capitals; the address is expected in lower case when it is copied and stored.
    typeInto("resourceEmail", QStringLiteral("Max@AcmeBuild.com"));
    saveScreenshotOver(m_page, details, QStringLiteral("team_plan_site_resource_site_manager"));
    saveDetails();
    ASSERT_TRUE(waitFor([&] { return !details->isVisible(); }));

    // Moves the clock to 09:00:01. Without this both resources would get the same id, and Zoe
    // would not get the one her allocations are stored under.
    clock.advance(std::chrono::seconds(1));
    QTest::mouseClick(shown<QPushButton>(list, QStringLiteral("addSiteResourceButton")), Qt::LeftButton);
    // The first details dialog may still be a child of the list under the same name, so the one
    // that is visible is taken.
    ASSERT_TRUE(waitFor([&] {
        details = nullptr;
        for (QDialog* d : list->findChildren<QDialog*>(QStringLiteral("siteResourceDetailsDialog"))) {
            if (d->isVisible()) {
                details = d;
            }
        }
        return details != nullptr;
    }));
    // The type box belongs to the second dialog now and has to be looked up again.
    type = details->findChild<QComboBox*>(QStringLiteral("resourceType"));
    type->setCurrentIndex(type->findData(QStringLiteral("agency_labour")));
    typeInto("resourceName", QStringLiteral("Zoe Agency"));
    typeInto("resourceJob", QStringLiteral("Labourer"));
    saveDetails();
    EXPECT_EQ(latestSnackBar(details), QStringLiteral("Enter the agency company name."));
    typeInto("agencyName", QStringLiteral("Staffline North"));
    // A phone or address nobody can use is refused with nothing saved, for every kind of resource.
    const QString badPhone = QStringLiteral("Enter a valid phone number, for example 07700 900123.");
    const QString badEmail = QStringLiteral("Enter a valid email address, for example name@example.com.");
    // Each case starts from the fields the last one left, so it first replaces the bad value with
    // an empty or good one and then types its own. That the check moves on shows that an empty
    // phone or email is accepted for agency labour.
    const struct {
        QList<std::pair<const char*, QString>> typed;
        QString refusal;
    } contacts[] = {
        {{{"resourcePhone", QStringLiteral("abc")}}, badPhone},
        {{{"resourcePhone", QString()}, {"agencyPhone", QStringLiteral("12")}}, badPhone},
        {{{"agencyPhone", QStringLiteral("0161 555 0101")}, {"resourceEmail", QStringLiteral("not-an-email")}}, badEmail},
        {{{"resourceEmail", QString()}, {"agencyEmail", QStringLiteral("desk@staffline")}}, badEmail},
    };
    for (const auto& contact : contacts) {
        for (const auto& [name, text] : contact.typed) {
            typeInto(name, text);
        }
        saveDetails();
        EXPECT_EQ(latestSnackBar(details), contact.refusal) << contact.typed.back().first;
        EXPECT_TRUE(details->isVisible()) << contact.typed.back().first;
    }
    typeInto("agencyPhone", QStringLiteral("0161 555 0101"));
    typeInto("agencyEmail", QStringLiteral("DESK@staffline.co.uk"));
    // Zoe gets the address Max already has. With the agency's own there are three saved addresses
    // but only two different ones, hence the (2) on the button.
    typeInto("resourceEmail", QStringLiteral("max@acmebuild.com"));
    saveScreenshotOver(m_page, details, QStringLiteral("team_plan_site_resource_agency"));
    saveDetails();
    ASSERT_TRUE(waitFor([&] { return !details->isVisible(); }));
    EXPECT_TRUE(copy->text().endsWith(QStringLiteral("Copy all team emails (2)"))) << copy->text().toStdString();
    QTest::mouseClick(copy, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !clipboard->texts.isEmpty(); }));
    // Both addresses are in lower case and joined by a semicolon, the agency's first although Max
    // was added before Zoe.
    EXPECT_EQ(clipboard->texts.last(), QStringLiteral("desk@staffline.co.uk; max@acmebuild.com")) << "one copy of a shared address";
    ASSERT_TRUE(waitFor([&] { return latestSnackBar(list).startsWith(QStringLiteral("2 email addresses copied.")); }));

    // Search by the agency's phone.
    QTest::keyClicks(list->findChild<QLineEdit*>(QStringLiteral("siteResourceSearch")), QStringLiteral("555 0101"));
    settle();
    QStringList found;
    // Entries are known by the start of their object name, and only visible ones count, since the
    // search hides or replaces the rest. The name is read from the second label of an entry, so a
    // label added before it would break this.
    for (QWidget* entry : list->findChildren<QWidget*>()) {
        if (entry->isVisible() && entry->objectName().startsWith(QStringLiteral("siteResource-"))) {
            found << entry->findChildren<QLabel*>().at(1)->text();
        }
    }
    EXPECT_EQ(found, QStringList{"Zoe Agency"});
    // The search is emptied again, so the screenshot and the save work with the full list.
    list->findChild<QLineEdit*>(QStringLiteral("siteResourceSearch"))->clear();
    settle();
    saveScreenshotOver(m_page, list, QStringLiteral("team_plan_site_resources_list"));
    QTest::mouseClick(shown<QPushButton>(list, QStringLiteral("saveSiteResourcesButton")), Qt::LeftButton);
    ASSERT_TRUE(messageShown(QStringLiteral("Site resources updated.")));
    const Json doc = device.fixture.sql(
        QStringLiteral("SELECT operatives_json::text AS doc FROM public.workspace_team_sheet_states WHERE workspace_id = $1::uuid"),
        {device.workspaceId});
    ASSERT_EQ(doc.size(), 1u);
    const QList<TeamSheetOperative> saved = teamSheetOperativesFromJson(Json::parse(doc[0]["doc"].get<std::string>()));
    ASSERT_EQ(saved.size(), 2);
    // The order of the stored list is not relied on; each person is picked by name. Both
    // references point into the saved list, which lasts until the end of the test.
    const TeamSheetOperative& max = saved[0].name == QStringLiteral("Max Moore") ? saved[0] : saved[1];
    const TeamSheetOperative& zoe = saved[0].name == QStringLiteral("Max Moore") ? saved[1] : saved[0];
    EXPECT_EQ(max.id, QString(kTeamSheetOperativeIdPrefix) +
                          QString::number(DateTime::parse(QStringLiteral("2026-12-14T09:00:00")).value().microsecondsSinceEpoch()));
    EXPECT_EQ(max.contactEmail, QStringLiteral("max@acmebuild.com"));
    // The phone was typed with a space at each end and is stored without them.
    EXPECT_EQ(max.contactPhone, QStringLiteral("07700 900333"));
    EXPECT_FALSE(max.agencyName);
    EXPECT_EQ(zoe.agencyEmail, QStringLiteral("desk@staffline.co.uk"));
    // The predicted id is the real one, so the allocations stored at the start now belong to a
    // known person and can be shown.
    EXPECT_EQ(zoe.id, zoeId);

    // Zoe's allocations this week and next, stored before she was added: this week's show now.
    ASSERT_TRUE(waitFor([&] { return shown<QWidget>(m_page, QStringLiteral("allocationRow-") + alder + QLatin1Char('-') + zoe.id); }));
    settle();
    saveScreenshot(m_page, QStringLiteral("team_plan_site_resource_allocated"));
    // Removes Zoe twice. The first round ends with cancel, so her allocation must still be stored;
    // the second ends with save, and it must go. The flag says whether the removal is kept, not
    // the resource.
    for (const bool keep : {false, true}) {
        moreEntry(QStringLiteral("Manage site resources"))->trigger();
        // Dialogs from earlier rounds can remain under the same name, so the list is set again to
        // the visible one.
        ASSERT_TRUE(waitFor([&] {
            list = nullptr;
            for (QDialog* d : m_page->findChildren<QDialog*>(QStringLiteral("manageSiteResourcesDialog"))) {
                if (d->isVisible()) {
                    list = d;
                }
            }
            return list != nullptr;
        }));
        settle();
        QWidget* zoeEntry = shown<QWidget>(list, QStringLiteral("siteResource-") + zoe.id);
        ASSERT_NE(zoeEntry, nullptr);
        QTest::mouseClick(zoeEntry->findChild<QPushButton*>(QStringLiteral("removeSiteResource")), Qt::LeftButton);
        settle();
        QTest::mouseClick(shown<QPushButton>(list, keep ? QStringLiteral("saveSiteResourcesButton") : QStringLiteral("cancelButton")),
                          Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return !list->isVisible(); }));
        settle();
        if (!keep) {
            EXPECT_EQ(stored(device).size(), 1) << "cancel keeps everything";
        }
    }
    // Saving the removal takes away her allocation in the week on show only. The one in the week
    // of 21 December stays, though its person is no longer on the list.
    ASSERT_TRUE(waitFor([&] { return stored(device).isEmpty(); }));
    EXPECT_EQ(stored(device, kWeek.addDays(7)).size(), 1) << "next week's allocation stays stored";
}

// --- holiday and sickness ------------------------------------------------------------------

TEST_F(TeamSheetPageTools, leaveRecordedFromThePoolCardTrimsTheWeek) {
    // Ann Monday to Thursday with a Wednesday night on Alder.
    storeTeamPlan(device, {TeamSheetAssignment({.weekStart = kWeek, .projectId = alder, .operativeId = ann.id,
                                                .operativeName = ann.displayName(), .jobDescription = QStringLiteral("Joiner"),
                                                .days = {1, 2, 3, 4}, .nightDays = {3}})});
    TeamSheetSources sources;
    sources.rows = {row(alder, QStringLiteral("Alder Court"), QDate(2026, 1, 5), QDate(2027, 6, 30), {}, QStringLiteral("Sam Site"))};
    // Leave recorded under the name in other letter case is hers too.
    sources.staff = {ann, bob};
    // This leave lies in August, so it cannot affect the December week. It is given to the page
    // only and is not in the database yet.
    sources.leave = {ResourceLeavePeriod{QStringLiteral("siteOperative"), QStringLiteral("ANN LEE"), QDate(2026, 8, 3),
                                         QDate(2026, 8, 7), std::nullopt}};
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    open(container);
    ASSERT_TRUE(planShown(alder));
    settle();
    // The stored entry has to be loaded before leave is recorded, because the trimming works on
    // the week the page holds.
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->view().weekAssignments.size() == 1; }));
    settle();
    QWidget* card = shown<QWidget>(m_page, QStringLiteral("poolOperative-op-ann"));
    ASSERT_NE(card, nullptr);
    QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("manageLeaveButton")), Qt::LeftButton);
    QDialog* dialog = waitForDialog(m_page, "operativeLeaveDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Holiday and sickness - Ann Lee"));
    // One tile for Ann, although the leave is under "ANN LEE", shows that names are matched
    // without regard to letter case.
    ASSERT_EQ(dialog->findChildren<QLabel*>(QStringLiteral("leaveTileText")).size(), 1) << "the differently cased name's leave";
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("leaveTileText"))->text(), QStringLiteral("Annual leave · 03 Aug 2026 - 07 Aug 2026"));

    // Sick leave Tuesday to Thursday: the two pickers, with their help texts.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("addSickLeaveButton")), Qt::LeftButton);
    // The two pickers open one after the other under the same object name, so each is told apart
    // by its help text. Without that check the second round could take hold of the first picker
    // again.
    for (const auto& step : QList<std::pair<QString, QDate>>{{QStringLiteral("Choose the first sick leave day"), QDate(2026, 12, 15)},
                                                                     {QStringLiteral("Choose the final sick leave day"), QDate(2026, 12, 17)}}) {
        const QString help = step.first;
        const QDate day = step.second;
        QDialog* picker = nullptr;
        ASSERT_TRUE(waitFor([&] {
            for (QDialog* d : dialog->findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
                if (d->isVisible() && d->findChild<QLabel*>(QStringLiteral("datePickerHelp"))->text() == help) {
                    picker = d;
                }
            }
            return picker != nullptr;
        })) << help.toStdString();
        // The date is set on the calendar directly, which avoids paging through months, and then
        // confirmed by the button as a user would.
        picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(day);
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    }
    ASSERT_TRUE(waitFor([&] { return dialog->findChildren<QLabel*>(QStringLiteral("leaveTileText")).size() == 2; }));
    settle();
    // Only visible tiles are read, so one left over from a redraw cannot enter the comparison.
    QStringList tiles;
    for (QLabel* tile : dialog->findChildren<QLabel*>(QStringLiteral("leaveTileText"))) {
        if (tile->isVisible()) {
            tiles << tile->text();
        }
    }
    EXPECT_EQ(tiles, (QStringList{"Annual leave · 03 Aug 2026 - 07 Aug 2026", "Sick leave · 15 Dec 2026 - 17 Dec 2026"}));
    saveScreenshotOver(m_page, dialog, QStringLiteral("team_plan_holiday_and_sickness"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveLeaveButton")), Qt::LeftButton);
    ASSERT_TRUE(messageShown(QStringLiteral("Holiday and sickness updated for Ann Lee.")));
    // 15 to 17 December are days 2, 3 and 4. Taking them from Monday to Thursday leaves day 1, and
    // the Wednesday night goes with its day.
    EXPECT_EQ(stored(device), QStringList{alder + QStringLiteral("/Ann Lee:D1")}) << "Tuesday to Thursday off, the night with them";
    // Saving writes all the leave shown for the person, so the August holiday is now stored as
    // well. The role key tells the two kinds apart: the sick leave has its own key.
    const Json leave = device.fixture.sql(
        QStringLiteral("SELECT role_key || ' ' || start_date::text || '..' || end_date::text AS line FROM "
                       "public.workspace_resource_leave WHERE workspace_id = $1::uuid ORDER BY start_date"),
        {device.workspaceId});
    ASSERT_EQ(leave.size(), 2u);
    EXPECT_EQ(leave[0]["line"].get<std::string>(), "siteOperative 2026-08-03..2026-08-07");
    EXPECT_EQ(leave[1]["line"].get<std::string>(), "siteOperativeSick 2026-12-15..2026-12-17");
}

// --- standard hours ------------------------------------------------------------------------

TEST_F(TeamSheetPageTools, standardHoursOpenSplitAndAreCheckedOnSave) {
    // Only the hours are stored, with no assignments. The day hours have spaces round the dash and
    // the night hours are a single time, so the dialog has to cope with both forms.
    device.fixture.insert(QStringLiteral("workspace_team_sheet_states"),
                          Json{{"workspace_id", device.workspaceId.toStdString()},
                               {"hours_json", Json{{"dayHours", "06:30 - 16:00"}, {"nightHours", "06:30"}}}});
    TeamSheetSources sources;
    sources.rows = {row(alder, QStringLiteral("Alder Court"), QDate(2026, 1, 5), QDate(2027, 6, 30), {}, QStringLiteral("Sam Site"))};
    ProviderContainer container;
    giveTeamSheetSources(container, device, sources);
    open(container);
    ASSERT_TRUE(planShown(alder));
    // The stored hours have to arrive before the dialog is opened, as the boxes are filled from
    // them.
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->view().hours.dayHours == QStringLiteral("06:30 - 16:00"); }));
    moreEntry(QStringLiteral("Standard hours"))->trigger();
    QDialog* dialog = waitForDialog(m_page, "standardHoursDialog");
    ASSERT_NE(dialog, nullptr);
    // Looks the box up in whichever dialog the pointer names at that moment, so it still works
    // after the dialog has been opened again.
    const auto box = [&](const char* name) { return dialog->findChild<QLineEdit*>(QString::fromLatin1(name)); };
    // "06:30 - 16:00" is split at the dash and trimmed into 06:30 and 16:00.
    EXPECT_EQ(box("dayShiftStart")->text(), QStringLiteral("06:30"));
    EXPECT_EQ(box("dayShiftEnd")->text(), QStringLiteral("16:00"));
    EXPECT_EQ(box("nightShiftStart")->text(), QStringLiteral("19:00")) << "a single time opens as the defaults";
    EXPECT_EQ(box("nightShiftEnd")->text(), QStringLiteral("07:00"));
    struct Typed {
        QString text;
        bool valid;
    };
    // The refused times come first, because the dialog stays open after them: "7:00" lacks the
    // leading zero and "24:00" is past the last minute of the day. Each accepted time closes the
    // dialog, so it is opened again after 23:59 but not after the last case.
    for (const Typed& typed : QList<Typed>{{QStringLiteral("7:00"), false}, {QStringLiteral("24:00"), false},
                                           {QStringLiteral("23:59"), true}, {QStringLiteral("07:00"), true}}) {
        box("dayShiftStart")->setText(typed.text);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveStandardHoursButton")), Qt::LeftButton);
        auto* error = dialog->findChild<QLabel*>(QStringLiteral("dayShiftStartError"));
        if (!typed.valid) {
            EXPECT_TRUE(dialog->isVisible()) << typed.text.toStdString();
            EXPECT_TRUE(error->isVisible());
            EXPECT_EQ(error->text(), QStringLiteral("Use 24-hour time, for example 07:00"));
            saveScreenshotOver(m_page, dialog, QStringLiteral("team_plan_standard_hours_refused"));
        } else if (typed.text == QStringLiteral("23:59")) {
            // Valid, and the dialog closed: open it again for the next case.
            ASSERT_TRUE(messageShown(QStringLiteral("Standard working hours saved.")));
            // Saved hours are joined without spaces, whatever form they had before.
            ASSERT_TRUE(waitFor([&] { return m_page->controller()->view().hours.dayHours == QStringLiteral("23:59-16:00"); }));
            moreEntry(QStringLiteral("Standard hours"))->trigger();
            ASSERT_TRUE(waitFor([&] {
                dialog = nullptr;
                for (QDialog* d : m_page->findChildren<QDialog*>(QStringLiteral("standardHoursDialog"))) {
                    if (d->isVisible()) {
                        dialog = d;
                    }
                }
                return dialog != nullptr;
            }));
            EXPECT_EQ(box("dayShiftStart")->text(), QStringLiteral("23:59")) << "a finish before the start is accepted";
        }
    }
    // The last case, 07:00, must close the dialog; a refusal would leave it open and fail here.
    ASSERT_TRUE(waitFor([&] { return !dialog->isVisible(); }));
    ASSERT_TRUE(waitFor([&] { return m_page->controller()->view().hours.dayHours == QStringLiteral("07:00-16:00"); }));
    const Json doc = device.fixture.sql(
        QStringLiteral("SELECT hours_json::text AS doc FROM public.workspace_team_sheet_states WHERE workspace_id = $1::uuid"),
        {device.workspaceId});
    // The night hours are stored as 19:00-07:00: the defaults the dialog showed in place of the
    // single time were saved with the day hours, though no one typed them.
    const TeamSheetHoursSettings hours = TeamSheetHoursSettings::fromJson(Json::parse(doc[0]["doc"].get<std::string>()));
    EXPECT_EQ(hours.dayHours, QStringLiteral("07:00-16:00"));
    EXPECT_EQ(hours.nightHours, QStringLiteral("19:00-07:00"));

    // A refused save keeps nothing and says so.
    device.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("workspace_team_sheet_states") && request.method != "GET" ? FaultProxy::Fault::Refuse
                                                                                          : FaultProxy::Fault::None;
    });
    // Cleared so that the last message can only come from the refused save, and not from the two
    // that succeeded.
    m_messages.clear();
    moreEntry(QStringLiteral("Standard hours"))->trigger();
    ASSERT_TRUE(waitFor([&] {
        dialog = nullptr;
        for (QDialog* d : m_page->findChildren<QDialog*>(QStringLiteral("standardHoursDialog"))) {
            if (d->isVisible()) {
                dialog = d;
            }
        }
        return dialog != nullptr;
    }));
    saveScreenshotOver(m_page, dialog, QStringLiteral("team_plan_standard_hours"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveStandardHoursButton")), Qt::LeftButton);
    // Only the fixed start of the message is compared, as the rest can vary with the reason for
    // the failure.
    ASSERT_TRUE(waitFor([&] {
        return !m_messages.isEmpty() && m_messages.last().startsWith(QStringLiteral("Standard working hours could not be saved. "));
    })) << m_messages.join(QLatin1Char('\n')).toStdString();
}

} // namespace CORVANE_UNIT_ID
} // namespace
