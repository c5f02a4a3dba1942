// The dashboard content used as a user would, offscreen: picking, cancelling and clearing the
// reporting period, the status filter reaching Project Controls, the admin and member layouts,
// and the hero's overview, lists, links and widths.
#include "features/dashboard/presentation/content/portal_dashboard_content.h"
#include "features/dashboard/presentation/content/portfolio_hero.h"
#include "features/dashboard/presentation/content/portfolio_summary_decoration.h"
#include "features/dashboard/presentation/content/portfolio_summary_metric.h"
#include "features/dashboard/presentation/panels/dashboard_supplementary_data_banner.h"
#include "features/dashboard/presentation/panels/panel_header.h"
#include "features/dashboard/presentation/portfolio_panel/project_portfolio_panel.h"
#include "features/dashboard/presentation/portfolio_panel/status_filter_bar.h"

#include "core/async/run_to_completion.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "core/storage/app_preferences.h"
#include "features/dashboard/data/dashboard_feature_totals_store.h"
#include "features/dashboard/data/reporting_period_store.h"
#include "features/dashboard/domain/portfolio_panel_lists.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <any>
#include <memory>

namespace corvane::dashboard {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::saveScreenshot;
using corvane::testing::saveScreenshotOver;
using corvane::testing::waitFor;
using preconstruction::PreconstructionTenderSummary;
using projects::Project;
using projects::ProjectStatus;

const QString kContentWorkspace = u"ws-1"_s;
// The key ends in the workspace id, so it must change together with kContentWorkspace. Otherwise
// the reads below would look up a key that no save for that workspace writes.
const QString kContentPeriodKey = u"corvane.dashboard.financial_period.v1.ws-1"_s;

// Runs a coroutine task to its end from plain test code and hands back its value, passing a limit
// of ten seconds. It lets a test seed or reopen the store before the next line depends on it.
template <typename T> T contentDone(QCoro::Task<T> task) {
    return async::runToCompletion(std::move(task), std::chrono::seconds(10));
}

// A device with an empty preferences store, London time and a clock standing at 1 May 2026.
struct ContentDevice {
    // The body runs after the members below are built, so the zone, the temporary app data and the
    // clock are already in place when the platform starts. Closing first drops a store that an
    // earlier test in the same process may have left open.
    ContentDevice() {
        closeAppPreferencesForTesting();
        contentDone(initialiseAppPlatform());
    }
    // Runs before the members are destroyed, so the store is closed while its temporary folder
    // still exists.
    ~ContentDevice() { closeAppPreferencesForTesting(); }

    // What a restart reads: the store's file, not the memory copy.
    void restart() {
        // The close must come first: it lets go of the open store, so that the second start has to
        // load the file again. Callers destroy their content before this and wait until the write
        // they care about has reached the file.
        closeAppPreferencesForTesting();
        contentDone(initialiseAppPlatform());
    }

    // Members are built in this order and destroyed in reverse, so the London zone is set before
    // the clock's text, which names no offset, is parsed. The container goes first at the end, and
    // any content made from it must be gone by then.
    const corvane::testing::ZoneScope london{"Europe/London"};
    corvane::testing::TempAppData appData;
    corvane::testing::FakeClock clock{DateTime::parse(u"2026-05-01T09:00:00"_s).value()};
    ProviderContainer container;
};

// Builds a project of the test workspace. Without a start text the start date is left as a new
// Project has it, which is how the tests get a project that no reporting period can match.
Project contentProject(const QString& id, const QString& name, ProjectStatus status, const char* start = nullptr) {
    Project project;
    project.id = id;
    project.projectName = name;
    project.status = status;
    project.workspaceId = kContentWorkspace;
    if (start) {
        project.projectStartDate = DateTime::parse(QString::fromUtf8(start));
    }
    return project;
}

// What the content reported to the outside: the locations it asked to open, in order, the extra
// value of the latest one, and how often a retry was requested. It is held through a shared
// pointer because the callbacks keep their own share of it.
struct ContentLog {
    QStringList routes;
    std::any lastExtra;
    int retries = 0;
};

// The common starting point: three projects chosen so that the filters tell them apart. Mill Lane
// runs from 1 May 2025 to 10 May 2026, Dock Road is planned to start on 3 May 2026, and Undated
// Yard is active with no dates. A financial year from April 2025 to March 2026 therefore matches
// Mill Lane alone.
PortalDashboardContentInputs contentInputs(bool companyAdmin, bool preconstruction) {
    PortalDashboardContentInputs inputs;
    inputs.workspaceId = kContentWorkspace;
    inputs.projects = {contentProject(u"p-mill"_s, u"Mill Lane"_s, ProjectStatus::Active, "2025-05-01"),
                       contentProject(u"p-dock"_s, u"Dock Road"_s, ProjectStatus::Planned, "2026-05-03"),
                       contentProject(u"p-undated"_s, u"Undated Yard"_s, ProjectStatus::Active)};
    // Relies on Mill Lane being first in the list above. Its handover closes the date range that
    // the period tests overlap with.
    inputs.projects[0].proposedHandoverDate = DateTime::parse(u"2026-05-10"_s);
    inputs.projects[0].contractValue = qint64(100000);
    inputs.managerOrAdmin = true;
    inputs.companyAdmin = companyAdmin;
    inputs.preconstructionAccess = preconstruction;
    // Without preconstruction access the tender list stays empty, so both the flag and the data
    // say that there is nothing to show.
    if (preconstruction) {
        PreconstructionTenderSummary tender;
        tender.id = u"t-1"_s;
        tender.name = u"Quay Flats"_s;
        tender.status = u"pricing"_s;
        tender.returnDate = DateTime::parse(u"2026-05-06T12:00:00Z"_s);
        inputs.tenders = {tender};
    }
    return inputs;
}

// Builds and shows the content with a navigation callback that records into the log. The device
// must outlive the result because its container is passed in, so the tests declare the device
// first. A test that doesn't care about navigation can leave out the log, since the callback's
// share keeps the default one alive.
std::unique_ptr<PortalDashboardContent> showContent(ContentDevice& device, PortalDashboardContentInputs inputs,
                                                    const std::shared_ptr<ContentLog>& log = std::make_shared<ContentLog>()) {
    auto content = std::make_unique<PortalDashboardContent>(
        std::move(inputs), device.container, [log](const QString& location, std::any extra) {
            log->routes.append(location);
            log->lastExtra = std::move(extra);
        });
    // Wide and tall enough for the hero and the panels to be laid out and clicked without a
    // surrounding window.
    content->resize(1320, 1800);
    content->show();
    return content;
}

// Reads the result of the period and status filters in the order the content shows it, which is
// not the order of the inputs: those start with p-mill, while an unfiltered content lists p-dock
// first.
QStringList shownIds(const PortalDashboardContent& content) {
    QStringList ids;
    for (const Project& project : content.narrowing().shownProjects) {
        ids.append(project.id);
    }
    return ids;
}

// The panels and gaps of the content, top to bottom.
QStringList contentOrder(const PortalDashboardContent& content) {
    // Widgets are listed by object name whether they are visible or not, so a panel's empty place
    // still counts. Spacers are listed by their height as text, such as "16", and those of no
    // height are left out, as are nested layouts.
    QStringList order;
    QLayout* layout = content.layout();
    for (int index = 0; index < layout->count(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        if (item->widget()) {
            order.append(item->widget()->objectName());
        } else if (QSpacerItem* spacer = item->spacerItem(); spacer && spacer->sizeHint().height() > 0) {
            order.append(QString::number(spacer->sizeHint().height()));
        }
    }
    return order;
}

// Waits for the picker with the given help text. The start and end pickers share one object name,
// so the text is what tells them apart while the first may still be closing. Returns null if none
// turns up in time, which is why callers assert on the result before using it.
QDialog* openPicker(QWidget* scope, const QString& helpText) {
    QDialog* found = nullptr;
    waitFor([&] {
        for (QDialog* dialog : scope->findChildren<QDialog*>(u"corvaneDatePicker"_s)) {
            auto* help = dialog->findChild<QLabel*>(u"datePickerHelp"_s);
            if (dialog->isVisible() && help && help->text() == helpText) {
                found = dialog;
            }
        }
        return found != nullptr;
    });
    return found;
}

// Answers an open picker as a user would: a date is selected and confirmed, and no date means
// Cancel. The picker pointer should not be used after this call, because the dialog may be gone.
void answerPicker(QDialog* picker, std::optional<QDate> date) {
    // The guarded pointer becomes null if the dialog is deleted on closing, so the wait below can
    // end on either outcome without touching a dead object.
    QPointer<QDialog> open(picker);
    if (date) {
        picker->findChild<QCalendarWidget*>(u"datePickerCalendar"_s)->setSelectedDate(*date);
        QTest::mouseClick(picker->findChild<QPushButton*>(u"datePickerConfirm"_s), Qt::LeftButton);
    } else {
        QTest::mouseClick(picker->findChild<QPushButton*>(u"datePickerCancel"_s), Qt::LeftButton);
    }
    waitFor([&] { return !open || !open->isVisible(); });
}

// Finds a named child that is shown within the scope, or null. A pointer it returned earlier may
// be dead after a rebuild, so tests look a widget up again after a click that redraws.
QWidget* visibleChild(QWidget* scope, const QString& objectName) {
    // Widgets replaced in a rebuild may wait for a deferred delete and still be found under the
    // same name. Delivering those deletions first keeps a stale card or button from being
    // returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* child : scope->findChildren<QWidget*>(objectName)) {
        // Visibility is judged relative to the scope, so a widget counts when nothing between it
        // and the scope hides it, even if the scope itself is not on screen.
        if (child->isVisibleTo(scope)) {
            return child;
        }
    }
    return nullptr;
}

QString overviewLine(QWidget* scope) {
    // The cast is unchecked, so this name must belong to a label. A missing line gives null, which
    // the cast passes on and the next line turns into a null string.
    auto* line = static_cast<QLabel*>(visibleChild(scope, u"portfolioOverviewLine"_s));
    return line ? line->text() : QString();
}

QString pickButtonText(QWidget* scope) {
    auto* button = static_cast<QPushButton*>(visibleChild(scope, u"portfolioPickPeriod"_s));
    return button ? button->text() : QString();
}

// Reads the period's text straight from the preferences file, so a test can tell what would
// survive a restart. No value means that the file can't be opened, isn't a JSON object, lacks the
// key or holds something other than a string there. A stored empty text is a value and is kept
// apart from those cases.
std::optional<QString> storedPeriodInFile() {
    QFile file(appPreferencesFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // The last argument turns exceptions off: a half-written or broken file yields a discarded
    // value, which fails the is_object check, so a polling caller simply tries again.
    const Json parsed = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
    const std::string key = kContentPeriodKey.toStdString();
    if (!parsed.is_object() || !parsed.contains(key) || !parsed[key].is_string()) {
        return std::nullopt;
    }
    return QString::fromStdString(parsed[key].get<std::string>());
}

// Walks through the whole flow once: open by the button, choose a start, choose an end, then check
// the narrowing, the hero's texts and the stored value. Nothing is saved beforehand, so the
// defaults of both pickers show too.
TEST(DashboardReportingPeriod, isPickedStartThenEndAndStoredForTheWorkspace) {
    ContentDevice device;
    auto content = showContent(device, contentInputs(false, true));
    EXPECT_FALSE(content->reportingPeriod());
    EXPECT_EQ(shownIds(*content).size(), 3) << "no period: every project, dated or not";
    EXPECT_EQ(pickButtonText(content.get()), u"Select dates"_s);
    EXPECT_FALSE(visibleChild(content.get(), u"portfolioClearPeriod"_s));

    QTest::mouseClick(static_cast<QPushButton*>(visibleChild(content.get(), u"portfolioPickPeriod"_s)), Qt::LeftButton);
    QDialog* start = openPicker(content.get(), u"Select reporting period start date"_s);
    ASSERT_TRUE(start);
    auto* startCalendar = start->findChild<QCalendarWidget*>(u"datePickerCalendar"_s);
    EXPECT_EQ(startCalendar->selectedDate(), QDate(2026, 5, 1)) << "no period: today";
    EXPECT_EQ(startCalendar->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(startCalendar->maximumDate(), QDate(2036, 12, 31));
    EXPECT_FALSE(start->findChild<QWidget*>(u"datePickerInput"_s)->isVisible()) << "calendar only, no typing";
    EXPECT_EQ(start->findChild<QPushButton*>(u"datePickerConfirm"_s)->text(), u"Select start"_s);
    EXPECT_EQ(start->findChild<QPushButton*>(u"datePickerCancel"_s)->text(), u"Cancel"_s);
    // Selected for the screenshot and never confirmed. answerPicker selects 1 April 2025
    // afterwards, and the end picker's minimum below shows that the confirmed date is the one that
    // counts.
    startCalendar->setSelectedDate(QDate(2026, 5, 12));
    saveScreenshotOver(content.get(), start, u"dashboard-period-start-picker"_s);
    answerPicker(start, QDate(2025, 4, 1));

    QDialog* end = openPicker(content.get(), u"Select reporting period end date"_s);
    ASSERT_TRUE(end);
    auto* endCalendar = end->findChild<QCalendarWidget*>(u"datePickerCalendar"_s);
    EXPECT_EQ(endCalendar->selectedDate(), QDate(2025, 4, 1)) << "no current end: the chosen start";
    EXPECT_EQ(endCalendar->minimumDate(), QDate(2025, 4, 1));
    EXPECT_EQ(end->findChild<QPushButton*>(u"datePickerConfirm"_s)->text(), u"Apply period"_s);
    endCalendar->setSelectedDate(QDate(2026, 3, 31));
    saveScreenshotOver(content.get(), end, u"dashboard-period-end-picker"_s);
    answerPicker(end, QDate(2026, 3, 31));

    // Mill Lane starts on 1 May 2025, inside this year. Dock Road starts on 3 May 2026, after its
    // last day, and Undated Yard has no date to compare, so one project of three is left.
    const ReportingPeriod year{QDate(2025, 4, 1), QDate(2026, 3, 31)};
    EXPECT_EQ(content->reportingPeriod(), year);
    EXPECT_EQ(shownIds(*content), QStringList{u"p-mill"_s}) << "only the project whose dates overlap the period";
    EXPECT_EQ(overviewLine(content.get()),
              u"1 Apr 2025 \u2013 31 Mar 2026 · 1 project. Figures shown for the selected reporting period."_s);
    EXPECT_EQ(pickButtonText(content.get()), u"Change"_s);
    auto* clear = visibleChild(content.get(), u"portfolioClearPeriod"_s);
    ASSERT_TRUE(clear);
    EXPECT_EQ(clear->toolTip(), u"Clear reporting period"_s);
    // The save is asynchronous, so the new period can be seen on the content before the store
    // holds it. Polling avoids depending on which comes first. The text is an object with both
    // days at midnight, without an offset.
    EXPECT_TRUE(waitFor([] {
        return readAppSetting(kContentPeriodKey) == u"{\"start\":\"2025-04-01T00:00:00.000\",\"end\":\"2026-03-31T00:00:00.000\"}"_s;
    }));
}

// The period is replaced only once both dates are confirmed. The test cancels at the start picker,
// then again at the end picker after a new start was confirmed, and expects both the content and
// the store to be as before.
TEST(DashboardReportingPeriod, aCancelAtEitherStepKeepsThePeriod) {
    ContentDevice device;
    const ReportingPeriod quarter{QDate(2025, 4, 1), QDate(2025, 6, 30)};
    contentDone(saveDashboardFinancialPeriod(kContentWorkspace, quarter));
    // Taken before the content exists, so the comparison at the end would also catch a write of
    // the same period in a different form.
    const std::optional<QString> stored = readAppSetting(kContentPeriodKey);
    auto content = showContent(device, contentInputs(false, true));
    EXPECT_EQ(content->reportingPeriod(), quarter) << "the saved period is read at creation";

    content->pickFinancialPeriod();
    QDialog* start = openPicker(content.get(), u"Select reporting period start date"_s);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->findChild<QCalendarWidget*>(u"datePickerCalendar"_s)->selectedDate(), quarter.start);
    answerPicker(start, std::nullopt);
    // Both pickers carry this object name, so the check would find a start picker left open as
    // well as an end picker.
    EXPECT_FALSE(visibleChild(content.get(), u"corvaneDatePicker"_s)) << "no end picker after a cancelled start";
    EXPECT_EQ(content->reportingPeriod(), quarter);

    content->pickFinancialPeriod();
    start = openPicker(content.get(), u"Select reporting period start date"_s);
    ASSERT_TRUE(start);
    // This start is confirmed but must stay provisional: the cancel that follows has to leave 1
    // April as the start, not 1 May.
    answerPicker(start, QDate(2025, 5, 1));
    QDialog* end = openPicker(content.get(), u"Select reporting period end date"_s);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->findChild<QCalendarWidget*>(u"datePickerCalendar"_s)->selectedDate(), quarter.end)
        << "the current end, which is not before the new start";
    answerPicker(end, std::nullopt);
    EXPECT_EQ(content->reportingPeriod(), quarter);
    EXPECT_EQ(readAppSetting(kContentPeriodKey), stored);
}

// The saved end, 30 June 2025, falls before the newly chosen start of 1 September, so it can't be
// offered. The end picker has to fall back to the start for both its selection and its minimum.
TEST(DashboardReportingPeriod, anEndBeforeTheNewStartOpensOnTheStartWithNothingEarlier) {
    ContentDevice device;
    contentDone(saveDashboardFinancialPeriod(kContentWorkspace, ReportingPeriod{QDate(2025, 4, 1), QDate(2025, 6, 30)}));
    auto content = showContent(device, contentInputs(false, false));

    content->pickFinancialPeriod();
    QDialog* start = openPicker(content.get(), u"Select reporting period start date"_s);
    ASSERT_TRUE(start);
    answerPicker(start, QDate(2025, 9, 1));
    QDialog* end = openPicker(content.get(), u"Select reporting period end date"_s);
    ASSERT_TRUE(end);
    auto* calendar = end->findChild<QCalendarWidget*>(u"datePickerCalendar"_s);
    EXPECT_EQ(calendar->selectedDate(), QDate(2025, 9, 1));
    EXPECT_EQ(calendar->minimumDate(), QDate(2025, 9, 1));
    // The calendar widget keeps a selection within its range. Trying 15 August, below the minimum
    // of 1 September, must leave a date on or after the minimum.
    calendar->setSelectedDate(QDate(2025, 8, 15));
    EXPECT_GE(calendar->selectedDate(), QDate(2025, 9, 1)) << "nothing before the start can be chosen";
    answerPicker(end, QDate(2025, 9, 1));
    EXPECT_EQ(content->reportingPeriod(), (ReportingPeriod{QDate(2025, 9, 1), QDate(2025, 9, 1)})) << "a one-day period";
}

// Follows a cleared period through the content, the file and a restart. The inner block destroys
// the first content before the store is closed and opened again.
TEST(DashboardReportingPeriod, clearingStoresTheEmptyTextShowsEveryProjectAndSurvivesARestart) {
    ContentDevice device;
    contentDone(saveDashboardFinancialPeriod(kContentWorkspace, ReportingPeriod{QDate(2025, 4, 1), QDate(2025, 6, 30)}));
    {
        auto content = showContent(device, contentInputs(false, true));
        EXPECT_EQ(shownIds(*content), QStringList{u"p-mill"_s});
        auto* clear = static_cast<QPushButton*>(visibleChild(content.get(), u"portfolioClearPeriod"_s));
        ASSERT_TRUE(clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        EXPECT_FALSE(content->reportingPeriod());
        // Back to all three projects, now in display order rather than the order of the inputs.
        EXPECT_EQ(shownIds(*content), (QStringList{u"p-dock"_s, u"p-mill"_s, u"p-undated"_s}));
        EXPECT_EQ(overviewLine(content.get()),
                  u"Full portfolio position · 3 projects. Select a financial year or any custom period."_s);
        EXPECT_EQ(pickButtonText(content.get()), u"Select dates"_s);
        // The wait has to succeed before the restart, which reads the file. An absent optional
        // never equals a string, so a missing file or key doesn't pass for a cleared period.
        EXPECT_TRUE(waitFor([] { return storedPeriodInFile() == QString(); })) << "the key stays, holding the empty text";
    }
    device.restart();
    auto restarted = showContent(device, contentInputs(false, true));
    EXPECT_FALSE(restarted->reportingPeriod());
    EXPECT_EQ(shownIds(*restarted).size(), 3);
}

// The period belongs to the workspace and the status filter to the view. Changing the workspace id
// through setInputs must load the period saved for ws-2 and leave the chosen status alone.
TEST(DashboardReportingPeriod, isReadAgainForAnotherWorkspaceWhileTheStatusFilterStays) {
    ContentDevice device;
    const ReportingPeriod other{QDate(2026, 1, 1), QDate(2026, 12, 31)};
    contentDone(saveDashboardFinancialPeriod(u"ws-2"_s, other));
    auto content = showContent(device, contentInputs(false, true));
    content->setStatusFilter(ProjectStatus::Active);
    // Only the workspace id of the inputs changes. The projects inside still carry ws-1, and one
    // of them is still expected, so the result rests on the period and the status.
    PortalDashboardContentInputs moved = contentInputs(false, true);
    moved.workspaceId = u"ws-2"_s;
    content->setInputs(moved);
    EXPECT_EQ(content->reportingPeriod(), other);
    EXPECT_EQ(content->statusFilter(), ProjectStatus::Active);
    // It takes both filters to leave one project. Dock Road starts on 3 May 2026, inside the
    // period, but is planned; Undated Yard is active but has no dates. Mill Lane is active and
    // runs until 10 May 2026.
    EXPECT_EQ(shownIds(*content), QStringList{u"p-mill"_s}) << "the active project overlapping the other period";
}

TEST(DashboardStatusFilter, aStatusWithNoMatchLeavesProjectControlsNoRowsBesideTheCachedTotals) {
    ContentDevice device;
    DashboardFeatureTotals totals;
    totals.openActions = 7;
    totals.outstandingSnags = 3;
    // Stored before the content is created, so that the content can find the totals there.
    contentDone(writeCachedDashboardFeatureTotals(kContentWorkspace, totals));
    PortalDashboardContentInputs inputs = contentInputs(false, true);
    // One row for each project, so the row count before the click is three and the drop to none
    // can only come from the filter.
    for (const Project& project : inputs.projects) {
        DashboardFeatureProjectRow row;
        row.project = project;
        inputs.featureSummary.rows.append(row);
    }
    auto content = showContent(device, inputs);
    EXPECT_EQ(content->narrowing().featureSummary.rows.size(), 3);

    DashboardStatusChip* completed = nullptr;
    for (DashboardStatusChip* chip : content->findChildren<DashboardStatusChip*>()) {
        // Matched by the beginning of the text, since a chip may show more than its label. Hidden
        // chips are skipped because a click has to land on one the user can see.
        if (chip->isVisibleTo(content.get()) && chip->text().startsWith(statusChipLabel(ProjectStatus::Completed))) {
            completed = chip;
        }
    }
    ASSERT_TRUE(completed);
    QTest::mouseClick(completed, Qt::LeftButton);
    EXPECT_EQ(content->statusFilter(), ProjectStatus::Completed);
    EXPECT_TRUE(content->narrowing().shownProjects.isEmpty());
    EXPECT_TRUE(content->narrowing().featureSummary.rows.isEmpty());
    // The cached totals are those of the whole workspace: they stay at 7 open actions and 3 snags
    // although the filter leaves no project and no row.
    EXPECT_EQ(content->cachedFeatureTotals(), totals);
    EXPECT_EQ(overviewLine(content.get()), u"Full portfolio position · 0 projects. Select a financial year or any custom period."_s);
}

// Compares the full order of panels and gaps for three roles. The same content is switched with
// setInputs, so the test also covers rearranging a layout that is already filled.
TEST(DashboardContentLayout, placesTheAdminsAndTheMembersPanelsInTheirOrder) {
    ContentDevice device;
    // The places of panels still to come show nothing and take no gap, so one gap of 16 parts the
    // Projects panel from the Project Controls.
    const QStringList admin{u"portfolioHero"_s, u"16"_s, u"dashboardProjectPortfolioPanel"_s,
                            u"dashboardAdminPerformancePlace"_s, u"dashboardFinancialPeriodPlace"_s, u"16"_s,
                            u"dashboardProjectControlsPlace"_s};
    const QStringList member{u"portfolioHero"_s, u"16"_s, u"dashboardProjectPortfolioPanel"_s,
                             u"dashboardInsightPlace"_s, u"dashboardPreconstructionOverviewPlace"_s,
                             u"dashboardProfitabilityPlace"_s, u"16"_s, u"dashboardProjectControlsPlace"_s};
    QStringList memberWithoutPipeline = member;
    // Index 4 is the preconstruction overview's place, counting the gap of 16 as an entry. Adding
    // or moving an entry before it in the member list means changing this index.
    memberWithoutPipeline.remove(4, 1);

    auto content = showContent(device, contentInputs(true, true));
    // The lists above use a readable name for the projects panel. The panel's actual object name
    // is taken from the live widget and put in its place, so the order is checked without fixing
    // that name here.
    const QString panelName = content->findChild<ProjectPortfolioPanel*>()->objectName();
    auto named = [&](QStringList order) {
        order.replaceInStrings(u"dashboardProjectPortfolioPanel"_s, panelName);
        return order;
    };
    EXPECT_EQ(contentOrder(*content), named(admin));
    EXPECT_FALSE(visibleChild(content.get(), u"portfolioFinancialOverview"_s)) << "admins read the figures elsewhere";
    EXPECT_EQ(content->findChild<PortfolioHero*>()->findChild<PanelHeader*>()->subtitle(),
              u"Immediate tender returns, upcoming starts, handovers and retention releases."_s);

    content->setInputs(contentInputs(false, true));
    EXPECT_EQ(contentOrder(*content), named(member));
    // Lets the pending layout work after setInputs run, so the screenshot shows the member layout
    // settled.
    QCoreApplication::processEvents();
    saveScreenshot(content.get(), u"dashboard-content-member"_s);
    EXPECT_TRUE(visibleChild(content.get(), u"portfolioFinancialOverview"_s));
    EXPECT_EQ(content->findChild<PortfolioHero*>()->findChild<PanelHeader*>()->subtitle(),
              u"A current view of portfolio totals, tender returns, upcoming starts, handovers and retention releases."_s);

    content->setInputs(contentInputs(false, false));
    EXPECT_EQ(contentOrder(*content), named(memberWithoutPipeline));
    EXPECT_FALSE(visibleChild(content.get(), u"portfolioTenderReturnsCard"_s));
}

TEST(DashboardContentLayout, showsTheBannerOnlyAfterAFailureNamingWhatFailed) {
    ContentDevice device;
    auto log = std::make_shared<ContentLog>();
    PortalDashboardContentInputs inputs = contentInputs(false, true);
    // The callback holds its own share of the log. The inputs are copied into the content, so the
    // changes made to them further down take effect only through setInputs.
    inputs.retrySupplementaryData = [log] { ++log->retries; };
    auto content = showContent(device, inputs, log);
    EXPECT_FALSE(content->findChild<DashboardSupplementaryDataBanner*>());

    inputs.featureFailed = true;
    inputs.commercialFailed = true;
    content->setInputs(inputs);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* banner = content->findChild<DashboardSupplementaryDataBanner*>();
    ASSERT_TRUE(banner);
    // The hero is item 0 and its gap item 1, so the banner comes in at 2 and pushes the remaining
    // panels down.
    EXPECT_EQ(content->layout()->indexOf(banner), 2) << "right under the hero and its gap";
    EXPECT_EQ(DashboardSupplementaryDataBanner::message(true, true),
              u"Projects are available, but commercial totals and project-control totals could not be refreshed. Values marked as "
              "unavailable should not be treated as current."_s);
    // The button is found by its text. The count of exactly one below fails both when no button
    // matches and when the request is sent twice.
    for (QPushButton* button : banner->findChildren<QPushButton*>()) {
        if (button->text() == u"Retry data"_s) {
            QTest::mouseClick(button, Qt::LeftButton);
        }
    }
    EXPECT_EQ(log->retries, 1);
}

// The hero alone, with four planned starts, a handover and a tender in the next 14 days.
struct HeroStage {
    // The starts are given out of order, on 4, 1, 15 and 9 May, so the sorting can be seen. The
    // clock stands at 1 May, so the first and last day of the window are both covered: a count of
    // four means that today and the fifteenth are included.
    explicit HeroStage(bool showOverview, std::optional<ReportingPeriod> period = std::nullopt) {
        PortfolioHeroInputs inputs;
        const char* starts[] = {"2026-05-04", "2026-05-01", "2026-05-15", "2026-05-09"};
        int index = 0;
        for (const char* start : starts) {
            inputs.projects.append(
                contentProject(u"s"_s + QString::number(index), u"Start "_s + QString::number(index), ProjectStatus::Planned, start));
            ++index;
        }
        Project handover = contentProject(u"h"_s, u"Harbour Court"_s, ProjectStatus::Active, "2025-01-01");
        handover.proposedHandoverDate = DateTime::parse(u"2026-05-12"_s);
        inputs.projects.append(handover);
        PreconstructionTenderSummary tender;
        // The space in the id is deliberate input for the link test, where it has to arrive
        // percent-encoded.
        tender.id = u"t 1"_s;
        tender.name = u"Quay Flats"_s;
        tender.status = u"pricing"_s;
        tender.estimator = u"Ada Lane"_s;
        tender.returnDate = DateTime::parse(u"2026-05-06T12:00:00Z"_s);
        inputs.tenders = {tender};
        inputs.showTenderReturns = true;
        inputs.showFinancialOverview = showOverview;
        inputs.period = period;
        for (const Project& project : inputs.projects) {
            PeriodCommercialRow row;
            row.project = project;
            row.summary.projectId = project.id;
            // The same figures for each of the five projects make the sums easy to follow: 5 ×
            // 125,000 is 625,000, and 5 × -250 is -1,250. Valued amounts and retention are not
            // filled in, which is what the tiles report as not set.
            row.summary.contractSum = *Money::fromPounds(125000);
            row.summary.approvedMovement = *Money::fromPounds(-250);
            row.fullSummary = row.summary;
            inputs.periodRows.push_back(row);
        }
        // Made in the body, when the members the callback writes to already exist. The callback
        // holds this stage's address, so a stage must stay where it was built.
        hero = std::make_unique<PortfolioHero>(std::move(inputs), [this](const QString& location, std::any extra) {
            routes.append(location);
            lastExtra = std::move(extra);
        });
        hero->show();
    }

    // Takes the width available to the cards, not to the hero: the inset on both sides is added
    // before resizing. The arrangement limits are stated in card width, so a test can pass 1180 or
    // 1179 directly.
    void setCardsWidth(int width) {
        // Wrapped titles claim their height a layout pass later; then the hero takes the height it asks for.
        for (int pass = 0; pass < 4; ++pass) {
            // As a layout places it: the height its width needs, where it says so.
            const int wide = width + 2 * PortfolioHero::kCardsInset;
            const int needed = hero->hasHeightForWidth() ? hero->heightForWidth(wide) : 0;
            // Takes the largest of the size hint, the height needed at this width and a floor of
            // 400, so the cards are not squeezed while the layout is still settling.
            hero->resize(wide, std::max({hero->sizeHint().height(), needed, 400}));
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // Returns the cards that are shown, always in this order. Positions shift when one is absent:
    // without the overview, index 0 is the tender card. Fetch the list again after each width
    // change rather than keeping it.
    QList<QWidget*> cards() const {
        QList<QWidget*> shown;
        for (const QString& name : {u"portfolioFinancialOverview"_s, u"portfolioTenderReturnsCard"_s, u"portfolioStartsCard"_s,
                                    u"portfolioHandoversCard"_s, u"portfolioRetentionCard"_s}) {
            if (QWidget* card = visibleChild(hero.get(), name)) {
                shown.append(card);
            }
        }
        return shown;
    }

    ContentDevice device;
    std::unique_ptr<PortfolioHero> hero;
    QStringList routes;
    std::any lastExtra;
};

// The titles are read from the accessible names, so wrapping or shortening of the visible text
// doesn't affect the comparison. They come in the order in which the card holds its lines.
QStringList heroLineTitles(QWidget* card) {
    QStringList titles;
    for (QWidget* line : card->findChildren<QWidget*>(u"portfolioHeroLine"_s)) {
        titles.append(line->accessibleName());
    }
    return titles;
}

TEST(PortfolioHero, showsThreeLinesCollapsedAndEveryMatchAfterTheToggle) {
    HeroStage stage(true);
    stage.setCardsWidth(1180);
    QWidget* starts = visibleChild(stage.hero.get(), u"portfolioStartsCard"_s);
    ASSERT_TRUE(starts);
    // By date the four starts are 1 May (Start 1), 4 May (Start 0), 9 May (Start 3) and 15 May
    // (Start 2). Three are shown collapsed, while the pill counts all four and the toggle offers
    // the remaining one.
    EXPECT_EQ(heroLineTitles(starts), (QStringList{u"Start 1"_s, u"Start 0"_s, u"Start 3"_s})) << "earliest first";
    auto* pill = starts->findChild<QLabel*>(u"portfolioHeroPill"_s);
    EXPECT_EQ(pill->text(), u"4 due"_s);
    auto* toggle = starts->findChild<QPushButton*>(u"portfolioHeroToggle"_s);
    ASSERT_TRUE(toggle);
    EXPECT_EQ(toggle->text(), u"+1 more in this period"_s);
    saveScreenshot(stage.hero.get(), u"dashboard-hero-member-one-row"_s);

    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_TRUE(stage.hero->isExpanded(PortfolioHero::ListKind::Starts));
    // The card is looked up again because the toggle may have replaced it, and the lookup delivers
    // the pending deletions. The old pointer must not be used past this point.
    starts = visibleChild(stage.hero.get(), u"portfolioStartsCard"_s);
    ASSERT_TRUE(starts);
    EXPECT_EQ(heroLineTitles(starts), (QStringList{u"Start 1"_s, u"Start 0"_s, u"Start 3"_s, u"Start 2"_s}));
    EXPECT_EQ(starts->findChild<QPushButton*>(u"portfolioHeroToggle"_s)->text(), u"Show fewer projects"_s);

    stage.hero->redraw();
    EXPECT_TRUE(stage.hero->isExpanded(PortfolioHero::ListKind::Starts)) << "kept across redraws";
    QWidget* handovers = visibleChild(stage.hero.get(), u"portfolioHandoversCard"_s);
    EXPECT_FALSE(handovers->findChild<QPushButton*>(u"portfolioHeroToggle"_s)) << "one match, no toggle";
    QWidget* retention = visibleChild(stage.hero.get(), u"portfolioRetentionCard"_s);
    EXPECT_EQ(retention->findChild<QLabel*>(u"portfolioHeroPill"_s)->text(), u"All clear"_s);
    EXPECT_TRUE(retention->findChild<QWidget*>(u"portfolioHeroNothingDue"_s));
}

TEST(PortfolioHero, linesOpenTheProjectOrTheTender) {
    HeroStage stage(true);
    stage.setCardsWidth(1180);
    QWidget* handovers = visibleChild(stage.hero.get(), u"portfolioHandoversCard"_s);
    QWidget* line = handovers->findChild<QWidget*>(u"portfolioHeroLine"_s);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->accessibleDescription(), u"12 May 2026"_s);
    QTest::mouseClick(line, Qt::LeftButton);
    ASSERT_EQ(stage.routes, QStringList{u"/projects/h"_s});
    // The pointer form of the cast gives null on a wrong type instead of throwing, so the test
    // stops here with a clear failure before the next line casts by value.
    ASSERT_TRUE(std::any_cast<Project>(&stage.lastExtra));
    EXPECT_EQ(std::any_cast<Project>(stage.lastExtra).projectName, u"Harbour Court"_s);

    QWidget* tenders = visibleChild(stage.hero.get(), u"portfolioTenderReturnsCard"_s);
    QWidget* tenderLine = tenders->findChild<QWidget*>(u"portfolioHeroLine"_s);
    EXPECT_EQ(tenderLine->accessibleDescription(), u"6 May 2026 · Ada Lane"_s);
    QTest::mouseClick(tenderLine, Qt::LeftButton);
    // The tender's id "t 1" becomes "t%201" in the query. Unlike a project, which opens by a path,
    // a tender is opened as a parameter of the pre-construction page.
    EXPECT_EQ(stage.routes.last(), u"/pre-construction?tender=t%201"_s);
}

TEST(PortfolioHero, showsThePeriodsFiguresInTheOverview) {
    HeroStage stage(true, ReportingPeriod{QDate(2025, 4, 1), QDate(2026, 3, 31)});
    stage.setCardsWidth(1180);
    QStringList tiles;
    for (auto* metric : stage.hero->findChildren<PortfolioSummaryMetric*>()) {
        if (metric->isVisibleTo(stage.hero.get())) {
            tiles.append(metric->label() + u": "_s + metric->value());
        }
    }
    // The agreed figure is the contract sums plus the approved movement: 625,000 - 1,250 =
    // 623,750. Nothing has been valued, so the same amount is outstanding.
    EXPECT_EQ(tiles, (QStringList{u"Current agreed: GBP 623,750.00"_s, u"Valued / net invoiced: Not set"_s,
                                  u"Agreed outstanding: GBP 623,750.00"_s, u"Agreed variations: -GBP 1,250.00"_s,
                                  u"Pending variations · excluded: GBP 0.00"_s, u"Retention owed: Not set"_s}));
    // All five projects are counted although the four planned ones start after the period ends.
    // The hero shows the rows it is given; narrowing them to the period is the content's work.
    EXPECT_EQ(overviewLine(stage.hero.get()),
              u"1 Apr 2025 \u2013 31 Mar 2026 · 5 projects. Figures shown for the selected reporting period."_s);
    saveScreenshot(stage.hero.get(), u"dashboard-hero-member-period-one-row"_s);
}

TEST(PortfolioHero, arrangesItsCardsByTheWidthItHas) {
    HeroStage stage(true);
    // The widths sit on both sides of each limit: 1180 is the first that fits one row and 700 the
    // first that fits pairs, so one pixel less must change the arrangement.
    const struct {
        int width;
        PortfolioHero::Arrangement arrangement;
        const char* screenshot;
    } cases[] = {
        {1180, PortfolioHero::Arrangement::OneRow, nullptr},
        {1179, PortfolioHero::Arrangement::Pairs, nullptr},
        {700, PortfolioHero::Arrangement::Pairs, "dashboard-hero-member-pairs"},
        {699, PortfolioHero::Arrangement::OneColumn, "dashboard-hero-member-one-column"},
    };
    for (const auto& c : cases) {
        stage.setCardsWidth(c.width);
        EXPECT_EQ(stage.hero->arrangement(), c.arrangement) << c.width;
        const QList<QWidget*> cards = stage.cards();
        // Stops the test here because the checks below index up to the fifth card.
        ASSERT_EQ(cards.size(), 5) << c.width;
        switch (c.arrangement) {
        case PortfolioHero::Arrangement::OneRow:
            for (QWidget* card : cards) {
                EXPECT_EQ(card->y(), cards[0]->y());
                EXPECT_EQ(card->height(), cards[0]->height()) << "equal heights";
            }
            // The overview is weighted three to two against the tender card, hence a ratio of 1.5.
            // The tolerance allows for widths being rounded to whole pixels.
            EXPECT_NEAR(double(cards[0]->width()) / cards[1]->width(), 1.5, 0.02) << "three shares against two";
            break;
        case PortfolioHero::Arrangement::Pairs:
            EXPECT_EQ(cards[0]->y(), cards[1]->y());
            EXPECT_EQ(cards[2]->y(), cards[3]->y());
            EXPECT_GT(cards[2]->y(), cards[0]->y());
            EXPECT_NEAR(cards[0]->width(), cards[1]->width(), 1) << "equal halves, to the pixel an odd width leaves";
            EXPECT_EQ(cards[4]->x(), cards[0]->x()) << "the odd card takes the left half";
            EXPECT_EQ(cards[4]->width(), cards[0]->width());
            break;
        case PortfolioHero::Arrangement::OneColumn:
            for (int index = 1; index < cards.size(); ++index) {
                EXPECT_EQ(cards[index]->x(), cards[0]->x());
                EXPECT_GT(cards[index]->y(), cards[index - 1]->y());
            }
            break;
        }
        if (c.screenshot) {
            saveScreenshot(stage.hero.get(), QString::fromUtf8(c.screenshot));
        }
    }
}

// Guards against tiles that cut their text. The widths cover the three arrangements, including the
// pixel on either side of each limit, and go down to 420.
TEST(PortfolioHero, theOverviewTilesShowTheirWholeTitlesAndFiguresAtEveryWidth) {
    HeroStage stage(true, ReportingPeriod{QDate(2025, 4, 1), QDate(2026, 3, 31)});
    for (const int width : {1600, 1180, 1179, 960, 720, 700, 699, 420}) {
        stage.setCardsWidth(width);
        int shown = 0;
        for (auto* metric : stage.hero->findChildren<PortfolioSummaryMetric*>()) {
            if (!metric->isVisibleTo(stage.hero.get())) {
                continue;
            }
            ++shown;
            auto* title = metric->findChild<QLabel*>(u"portfolioSummaryMetricLabel"_s);
            ASSERT_TRUE(title);
            EXPECT_EQ(title->text(), metric->label()) << width;
            // A wrapped label breaks between words, so a title can be as tall as needed and still
            // lose part of one long word. Each word is therefore measured on its own against the
            // label's width.
            for (const QString& word : metric->label().split(u' ')) {
                EXPECT_LE(title->fontMetrics().horizontalAdvance(word), title->width())
                    << width << " cuts \"" << word.toStdString() << "\"";
            }
            auto* figure = metric->findChild<QLabel*>(u"portfolioSummaryMetricValue"_s);
            ASSERT_TRUE(figure);
            EXPECT_EQ(figure->text(), metric->value()) << width;
            EXPECT_GE(title->height(), title->heightForWidth(title->width())) << width << " " << metric->label().toStdString();
            // The title's rectangle is translated into the tile's coordinates, because a label
            // with enough height of its own could still reach past the tile's edge and be clipped
            // there.
            EXPECT_TRUE(metric->rect().contains(QRect(title->mapTo(metric, QPoint(0, 0)), title->size())))
                << width << " " << metric->label().toStdString();
        }
        // Without this count the loop would pass when no tile was visible at all.
        EXPECT_EQ(shown, 6) << width;
        saveScreenshot(stage.hero.get(), u"dashboard-hero-overview-tiles-"_s + QString::number(width));
    }
}

TEST(PortfolioHero, leavesAdminsWithoutTheOverviewAndMembersWithoutPipelineWithoutTenders) {
    HeroStage admin(false);
    for (int width : {1180, 700, 699}) {
        admin.setCardsWidth(width);
        saveScreenshot(admin.hero.get(), u"dashboard-hero-admin-"_s + QString::number(width));
    }
    const QList<QWidget*> cards = admin.cards();
    ASSERT_EQ(cards.size(), 4);
    // With the overview absent the tender card leads, and the button for picking a period, which
    // is part of the overview, is gone too.
    EXPECT_EQ(cards[0]->objectName(), u"portfolioTenderReturnsCard"_s);
    EXPECT_FALSE(visibleChild(admin.hero.get(), u"portfolioPickPeriod"_s));

    // Produces pictures with a period set, for both roles and at each arrangement. No expectations
    // are checked in this loop beyond what the stage itself needs to be built.
    for (bool member : {false, true}) {
        HeroStage withPeriod(member, ReportingPeriod{QDate(2026, 4, 1), QDate(2026, 6, 30)});
        for (int width : {1180, 700, 699}) {
            withPeriod.setCardsWidth(width);
            saveScreenshot(withPeriod.hero.get(),
                           (member ? u"dashboard-hero-member-period-"_s : u"dashboard-hero-admin-period-"_s) + QString::number(width));
        }
    }

    PortalDashboardContentInputs inputs = contentInputs(false, false);
    auto content = showContent(admin.device, inputs);
    auto* hero = content->findChild<PortfolioHero*>();
    EXPECT_FALSE(visibleChild(hero, u"portfolioTenderReturnsCard"_s));
    QWidget* overview = visibleChild(hero, u"portfolioFinancialOverview"_s);
    QWidget* starts = visibleChild(hero, u"portfolioStartsCard"_s);
    ASSERT_TRUE(overview && starts);
    // Either position is accepted, to the right of the overview or below it, so the check holds
    // whichever arrangement the width gives.
    EXPECT_TRUE(starts->x() > overview->x() || starts->y() > overview->y()) << "the starts panel follows the overview";
}

TEST(PortfolioSummaryDecoration, takesTheLightOrTheDarkVioletByTheTheme) {
    QWidget light;
    CorvaneTheme::apply(&light, CorvaneTheme::light());
    const PortfolioSummaryDecoration day = portfolioSummaryDecoration(&light);
    EXPECT_EQ(day.gradientStart, QColor(0xF0, 0xEB, 0xFF));
    EXPECT_EQ(day.gradientEnd, QColor(0xF7, 0xF4, 0xFF));
    EXPECT_EQ(day.border, QColor(0xD5, 0xC8, 0xF1));
    EXPECT_EQ(day.radius, 14);

    QWidget dark;
    CorvaneTheme::apply(&dark, CorvaneTheme::dark());
    // This widget has no theme of its own. Asking for its decoration shows that the theme is found
    // through the parent. It is declared after its parent, so it is destroyed first and the parent
    // doesn't try to delete it.
    QWidget inside(&dark);
    const PortfolioSummaryDecoration night = portfolioSummaryDecoration(&inside);
    EXPECT_EQ(night.gradientStart, QColor(0x29, 0x22, 0x3F));
    EXPECT_EQ(night.gradientEnd, QColor(0x20, 0x1C, 0x37));
    EXPECT_EQ(night.border, QColor(0x65, 0x52, 0x8F));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::dashboard
