// The options sheet's state against the local backend: its period, reference tracking, draft
// save and restore. Runs in Europe/London.
#include "backend/support/backend_fixture.h"
#include "core/backend/backend_test_client.h"
#include "core/storage/app_preferences.h"
#include "features/issued_documents/data/report_export_register.h"
#include "features/reports/data/progress_report_draft_storage.h"
#include "features/reports/presentation/progress_report_issuing.h"
#include "features/reports/presentation/progress_report_sheet_state.h"
#include "features/reports/presentation/progress_report_options_sheet.h"
#include "core/theme/corvane_theme.h"
#include "support/contrast.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using namespace corvane::issued_documents;
using namespace corvane::testing;

namespace {
namespace CORVANE_UNIT_ID {

// Handed to each state as today's date, so the expected periods don't depend on the day the tests
// run. The default period is the seven days ending on it, 6 to 12 March.
const QDate kWednesday(2025, 3, 12);

// Gives each test its own user, workspace, project and application data, and installs a client
// signed in as that user for the code under test. Drafts and the export register are looked up by
// the project id in sources, so states opened within one test see each other's saved work.
class ProgressSheetStateTest : public ::testing::Test {
protected:
    // The order follows the dependencies: the workspace needs its owner and the project needs the
    // workspace.
    void SetUp() override {
        owner = fixture.createUser(QStringLiteral("sheet-owner"));
        workspace = fixture.createWorkspace(owner);
        sources.project.id = fixture.createProject(workspace);
        sources.project.workspaceId = workspace;
        run(initialiseAppPlatform());
        backend::SupabaseClientOptions options;
        options.url = QUrl(BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        // The token is set while the client is still held here, because the next line gives its
        // ownership away.
        callAs(*client, owner.token);
        backend::setSupabase(std::move(client));
    }
    // Runs before the members are destroyed, so the shared client and the preferences are let go
    // while the application data still exists.
    void TearDown() override {
        backend::setSupabase(nullptr);
        closeAppPreferencesForTesting();
    }
    // Builds a state and waits for the saved draft, so the caller sees the settled fields. Without
    // an initial end date the period comes from the draft, or from kWednesday when no earlier
    // report was issued.
    std::unique_ptr<ProgressReportSheetState> open(std::optional<QDate> initialEnd = std::nullopt) {
        auto state = std::make_unique<ProgressReportSheetState>(sources, initialEnd, kWednesday, QStringLiteral("Draft 1"));
        run(state->loadSavedDraft());
        return state;
    }
    // A project without a draft reads as JSON null, so the text handed to the parser is never
    // empty for want of a draft.
    Json storedDraft() {
        return Json::parse(run(loadProgressReportDraftJson(sources.project.id)).value_or(QStringLiteral("null")).toStdString());
    }
    // Writes past the state, which lets a test store values of the wrong type or change the draft
    // behind an open state.
    void storeDraft(const char* text) { run(saveProgressReportDraftJson(sources.project.id, QString::fromLatin1(text))); }

    // Declared first, so the time zone is in force before the other members are built and until
    // they have been destroyed.
    ZoneScope zone{"Europe/London"};
    TempAppData appData;
    BackendFixture fixture;
    TestUser owner;
    QString workspace;
    ProgressReportSources sources;
};

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

// Follows the stored end date through three openings. A preview leaves it out, an issue stores 12
// March, and the next opening starts from it unless it is given an end date of its own.
TEST_F(ProgressSheetStateTest, aFirstOpeningAPreviewAndADownloadMoveThePeriodOnlyWhenIssued) {
    auto first = open();
    EXPECT_EQ(first->fields().reportStartDate, QDate(2025, 3, 6)) << "from the previous Thursday";
    EXPECT_EQ(first->fields().reportEndDate, kWednesday);
    EXPECT_EQ(first->fields().reportReference, QStringLiteral("PR - 12/03/2025"));
    EXPECT_EQ(first->fields().revision, QStringLiteral("Draft"));

    // The outer spaces are there to be trimmed: the stored draft must hold the name without them.
    first->setText(ProgressSheetInput::ClientName, QStringLiteral("  Client Ltd "));
    first->setSwitch(ProgressSheetInput::IncludeWeather, false);
    run(first->saveDraft(false));
    Json draft = storedDraft();
    EXPECT_FALSE(draft.contains("lastReportEndDate")) << "a preview keeps the next report's period";
    EXPECT_EQ(draft["clientName"], "Client Ltd");
    EXPECT_EQ(draft["includeWeather"], false);
    EXPECT_EQ(draft["includeCommercial"], false);

    // True marks an issue, and only this save stores the end date that the next period is counted
    // from.
    run(first->saveDraft(true));
    EXPECT_EQ(storedDraft()["lastReportEndDate"], "2025-03-12T00:00:00.000");

    auto next = open();
    // The day after 12 March starts the next period, and six days more give the 19th, even though
    // that lies after the current day of the test.
    EXPECT_EQ(next->fields().reportStartDate, QDate(2025, 3, 13));
    EXPECT_EQ(next->fields().reportEndDate, QDate(2025, 3, 19));
    EXPECT_EQ(next->fields().reportReference, QStringLiteral("PR - 19/03/2025"));
    EXPECT_EQ(next->fields().clientName, QStringLiteral("Client Ltd"));
    EXPECT_FALSE(next->fields().includeWeather);

    // The given end of 5 March wins over the stored one and the start is counted back six days to
    // 27 February. The other draft values, such as the client name, still load.
    auto fromVisit = open(QDate(2025, 3, 5));
    EXPECT_EQ(fromVisit->fields().reportStartDate, QDate(2025, 2, 27)) << "an initial end date keeps its period";
    EXPECT_EQ(fromVisit->fields().reportEndDate, QDate(2025, 3, 5));
    EXPECT_EQ(fromVisit->fields().clientName, QStringLiteral("Client Ltd"));
}

TEST_F(ProgressSheetStateTest, oddDraftValuesFallBackAndTheUsersTypingWins) {
    // Each value tries one rule: a blank name falls back to the default, a text in place of a
    // switch is ignored, and a real false is taken.
    storeDraft(R"({"revision":"Rev C","preparedBy":"  ","includeWeather":"no","includePhotos":false,"clientName":"Saved Ltd"})");
    // Built without open(), so that the typing below can come between construction and the loading
    // of the draft.
    auto state = std::make_unique<ProgressReportSheetState>(sources, std::nullopt, kWednesday, QString());
    const QString defaultPreparedBy = state->fields().preparedBy;
    state->setText(ProgressSheetInput::ClientName, QStringLiteral("Typed Ltd"));
    run(state->loadSavedDraft());
    EXPECT_EQ(state->fields().revision, QStringLiteral("Rev C"));
    EXPECT_EQ(state->fields().preparedBy, defaultPreparedBy);
    EXPECT_TRUE(state->fields().includeWeather) << "a text is no switch value";
    EXPECT_FALSE(state->fields().includePhotos);
    EXPECT_EQ(state->fields().clientName, QStringLiteral("Typed Ltd")) << "a draft arriving late keeps what the user typed";

    // The state loaded its draft before these keys were stored, so their survival shows that a
    // save merges with the stored draft instead of replacing it.
    storeDraft(R"({"lastReportedPlannedProgress":40,"lastReportedActualProgress":30,"lastReportedAt":"2025-03-05T00:00:00.000Z"})");
    run(state->saveDraft(false));
    EXPECT_EQ(storedDraft()["lastReportedPlannedProgress"], 40) << "the snapshot survives a draft save";
}

TEST_F(ProgressSheetStateTest, datePicksMoveTheOtherEndAndRewriteOnlyUntouchedTexts) {
    auto state = open();
    // True picks the start. The 20th is past the end of 12 March, so the end follows and the
    // period becomes a single day.
    state->pickDate(true, QDate(2025, 3, 20));
    EXPECT_EQ(state->fields().reportEndDate, QDate(2025, 3, 20));
    EXPECT_EQ(state->fields().reportReference, QStringLiteral("PR - 12/03/2025")) << "a start pick leaves the reference";
    // The mirror case: an end of 1 March lies before the start of the 20th, so the start is pulled
    // back. The reference is still untouched and follows the picked end.
    state->pickDate(false, QDate(2025, 3, 1));
    EXPECT_EQ(state->fields().reportStartDate, QDate(2025, 3, 1));
    EXPECT_EQ(state->fields().reportReference, QStringLiteral("PR - 01/03/2025"));

    // This text holds a date of its own, which must not be rewritten by the pick below once the
    // user has entered it.
    state->setText(ProgressSheetInput::HealthSafety, QStringLiteral("10/03/2025 - 95% - no incidents"));
    state->markReportReferenceEdited(); // focusing the field counts as touching it
    // Lies after the start of 1 March, so the start can stay, and only the marked reference and
    // the typed text are put to the test.
    state->pickDate(false, QDate(2025, 3, 8));
    EXPECT_EQ(state->fields().reportReference, QStringLiteral("PR - 01/03/2025"));
    EXPECT_EQ(state->fields().healthSafetyScore, QStringLiteral("10/03/2025 - 95% - no incidents"));

    // A refresh is an explicit request, so it replaces even a hand edit with the summary generated
    // from the sources.
    state->setText(ProgressSheetInput::Summary, QStringLiteral("hand edit"));
    state->refreshSummary();
    EXPECT_TRUE(state->summary().startsWith(QStringLiteral("The current programme position is 0% actual")));
}

namespace {
namespace CORVANE_UNIT_ID {

// The preview and the save output without their dialogs, counting what reached them.
struct CountingOutputs {
    int previews = 0;
    int shares = 0;
    // Both functions keep a pointer to this object, so it must outlive each report build that uses
    // them. The first is the preview and the second the save output, matched by position.
    ProgressReportOutputs outputs() {
        return {[this](ProgressReportPack) -> QCoro::Task<QByteArray> {
                    ++previews;
                    co_return QByteArrayLiteral("%PDF-1.7 preview");
                },
                [this](ProgressReportPack) -> QCoro::Task<QByteArray> {
                    ++shares;
                    co_return QByteArrayLiteral("%PDF-1.7 issued");
                }};
    }
};

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

// Runs both outputs on one state, then repeats the download. The counters tell which output was
// reached, while the register and the stored draft tell what was recorded.
TEST_F(ProgressSheetStateTest, aPreviewRegistersNothingAndADownloadIssuesRecordsAndRemembers) {
    CountingOutputs outputs;
    auto state = std::make_shared<ProgressReportSheetState>(sources, QDate(2025, 3, 7), kWednesday, QStringLiteral("Rev A"));
    run(state->loadSavedDraft());
    state->setText(ProgressSheetInput::ClientName, QStringLiteral("Client Ltd"));

    // No returned text means there is nothing to tell the user.
    EXPECT_EQ(run(buildProgressReportPdf(state, ProgressReportOutput::Preview, outputs.outputs())), std::nullopt);
    EXPECT_EQ(outputs.previews, 1);
    EXPECT_TRUE(run(loadReportExportLog(sources.project.id)).isEmpty());
    EXPECT_FALSE(storedDraft().contains("lastReportEndDate"));
    EXPECT_FALSE(storedDraft().contains("lastReportedAt")) << "no snapshot after a preview";
    EXPECT_EQ(storedDraft()["clientName"], "Client Ltd");

    EXPECT_EQ(run(buildProgressReportPdf(state, ProgressReportOutput::Download, outputs.outputs())), std::nullopt);
    const auto entries = run(loadReportExportLog(sources.project.id));
    ASSERT_EQ(entries.size(), 1);
    // The slashes of "PR - 07/03/2025" can't stand in a file name, so they become hyphens and the
    // spaces around the first hyphen go.
    EXPECT_EQ(entries[0].fileName(), QStringLiteral("progress-report-PR-07-03-2025.pdf"));
    EXPECT_EQ(entries[0].reportType(), QStringLiteral("Progress Report"));
    EXPECT_EQ(entries[0].revisionReference(), QStringLiteral("Rev A"));
    EXPECT_EQ(entries[0].periodStart()->date(), QDate(2025, 3, 1));
    EXPECT_EQ(entries[0].periodEnd()->date(), QDate(2025, 3, 7));
    // Both stored dates come from the end of the reported period, 7 March, and not from the
    // current day, 12 March.
    EXPECT_EQ(storedDraft()["lastReportEndDate"], "2025-03-07T00:00:00.000");
    EXPECT_EQ(storedDraft()["lastReportedAt"], "2025-03-07T00:00:00.000Z");
    EXPECT_EQ(open()->fields().reportStartDate, QDate(2025, 3, 8)) << "the next report starts the day after";

    // The same revision again: refused before the save output is reached.
    const Json draftBefore = storedDraft();
    // Gives the state something new to save, so an unchanged stored draft proves that a refused
    // download doesn't save it.
    state->setText(ProgressSheetInput::Notes, QStringLiteral("second go"));
    const std::optional<QString> refused = run(buildProgressReportPdf(state, ProgressReportOutput::Download, outputs.outputs()));
    ASSERT_TRUE(refused);
    EXPECT_TRUE(refused->startsWith(QStringLiteral("Progress report PDF could not open. "))) << refused->toStdString();
    EXPECT_EQ(outputs.shares, 1) << "no file is written for a refused revision";
    EXPECT_EQ(run(loadReportExportLog(sources.project.id)).size(), 1);
    EXPECT_EQ(storedDraft(), draftBefore);

    // Rev A is in the register by now, so the suggestion moves on to Rev B.
    auto reopened = std::make_shared<ProgressReportSheetState>(sources, QDate(2025, 3, 7), kWednesday, QStringLiteral("Rev A"));
    run(reopened->loadSuggestedRevision());
    EXPECT_EQ(reopened->fields().revision, QStringLiteral("Rev B")) << "an untouched revision takes the next free label";
    auto typed = std::make_shared<ProgressReportSheetState>(sources, QDate(2025, 3, 7), kWednesday, QStringLiteral("Rev A"));
    // A QCoro task starts running when it is called, so the lookup is already under way when the
    // revision is typed. Waiting for it afterwards lets its answer arrive last.
    auto suggesting = typed->loadSuggestedRevision();
    typed->setText(ProgressSheetInput::Revision, QStringLiteral("Rev Z"));
    run(std::move(suggesting));
    EXPECT_EQ(typed->fields().revision, QStringLiteral("Rev Z")) << "typing meanwhile keeps the user's label";
}

namespace {
namespace CORVANE_UNIT_ID {

// Finds a field by its accessible name, which must match the label exactly. Returns null when
// there is none.
QLineEdit* lineNamed(QWidget* sheet, const char* label) {
    for (QLineEdit* edit : sheet->findChildren<QLineEdit*>()) {
        if (edit->accessibleName() == QLatin1String(label)) return edit;
    }
    return nullptr;
}
QPlainTextEdit* areaNamed(QWidget* sheet, const char* label) {
    for (QPlainTextEdit* area : sheet->findChildren<QPlainTextEdit*>()) {
        if (area->accessibleName() == QLatin1String(label)) return area;
    }
    return nullptr;
}
// Goes by the visible text, so a button whose caption changes has to be looked up under the new
// one.
QPushButton* buttonNamed(QWidget* sheet, const char* text) {
    for (QPushButton* button : sheet->findChildren<QPushButton*>()) {
        if (button->text() == QLatin1String(text)) return button;
    }
    return nullptr;
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

TEST_F(ProgressSheetStateTest, theSheetKeepsTypingOverALateDraftAndRefreshesTheSummaryOnRequest) {
    // One value competes with the typing below and the other does not, so the test shows that a
    // late draft is merged field by field.
    storeDraft(R"({"clientName":"Saved Ltd","additionalProjectNotes":"From the draft"})");
    QWidget window;
    window.resize(1100, 900);
    window.show();
    auto state = std::make_shared<ProgressReportSheetState>(sources, std::nullopt, kWednesday, QString());
    auto* sheet = new ProgressReportOptionsSheet(&window, state);
    sheet->open();
    // Started but not awaited, so the draft is applied only after the user has begun to type.
    auto loading = sheet->loadDraftAndRevision();
    QLineEdit* client = lineNamed(sheet, "Client / issued to");
    ASSERT_TRUE(client);
    client->setFocus();
    QTest::keyClicks(client, QStringLiteral("Typed Ltd"));
    run(std::move(loading));
    EXPECT_EQ(client->text(), QStringLiteral("Typed Ltd"));
    EXPECT_EQ(areaNamed(sheet, "Other project records / client notes")->toPlainText(), QStringLiteral("From the draft"));

    QLineEdit* reference = lineNamed(sheet, "Report reference");
    EXPECT_EQ(reference->text(), QStringLiteral("PR - 12/03/2025"));
    EXPECT_TRUE(reference->placeholderText().startsWith(QStringLiteral("Report reference - PR - DD/MM/YYYY. Auto-filled")));
    reference->setFocus();
    // Lets work queued by the focus change run before the selection is read.
    QApplication::processEvents();
    EXPECT_EQ(reference->selectedText(), reference->text()) << "focusing selects the whole text";
    EXPECT_TRUE(state->referenceEdited()) << "focusing counts as touching the reference";

    QPlainTextEdit* summary = areaNamed(sheet, "Client progress summary");
    // Setting the text signals a change just as typing does, which is how it reaches the state.
    summary->setPlainText(QStringLiteral("hand edit"));
    EXPECT_EQ(state->summary(), QStringLiteral("hand edit"));
    QTest::mouseClick(buttonNamed(sheet, "Refresh draft"), Qt::LeftButton);
    EXPECT_TRUE(summary->toPlainText().startsWith(QStringLiteral("The current programme position is")));
    saveScreenshot(sheet, QStringLiteral("progress-report-options-sheet"));
    // Closed and deleted before the window, its parent, goes out of scope, so it is destroyed
    // once.
    sheet->reject();
    delete sheet;
}

namespace {
namespace CORVANE_UNIT_ID {

// The reference doubles as the id, so it must differ between the records of a test. Without a due
// date dueAt stays unset.
actions::ProjectActionItem siteRecord(const char* reference, const char* category, const char* title, QDate raised,
                                      std::optional<QDate> due) {
    actions::ProjectActionItem record;
    record.id = QString::fromLatin1(reference);
    record.reference = QString::fromLatin1(reference);
    record.category = QString::fromLatin1(category);
    record.title = QString::fromLatin1(title);
    record.raisedAt = DateTime::fromDate(raised);
    if (due) record.dueAt = DateTime::fromDate(*due);
    return record;
}
// Gathers the texts of the labels sharing one object name. The tests compare whole lists, so the
// order in which the labels are found matters too.
QStringList textsOf(QWidget* root, const char* name) {
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>(QLatin1String(name))) texts.append(label->text());
    return texts;
}
// Searches all widgets of the application, so it doesn't matter which window the message hangs on.
// Hidden bars are skipped, and the result is empty when none is showing. The cast relies on that
// object name being used for labels.
QString snackText() {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (widget->objectName() == QLatin1String("snackBarText") && widget->isVisible()) {
            return static_cast<QLabel*>(widget)->text();
        }
    }
    return {};
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

// Fills the sources with awkward values, such as padded texts, a placeholder name and a blank
// title, to check what the sheet shows for them. It then switches a panel off and lets the preview
// fail.
TEST_F(ProgressSheetStateTest, theSheetShowsThePeriodsFiguresProjectAndRecordsAndSaysWhenThePdfFails) {
    sources.project.projectName = QStringLiteral("Riverside Depot");
    sources.project.siteAddress = QStringLiteral("  1 Quay Street, Leeds  ");
    sources.project.proposedHandoverDate = DateTime::fromDate(QDate(2025, 7, 31));
    // With both dates set the forecast wins: the chip shows 30/06/25 and not the proposed 31 July.
    sources.project.forecastHandoverDate = DateTime::fromDate(QDate(2025, 6, 30));
    sources.project.projectManagerName = QStringLiteral(" Jo Bloggs ");
    // A placeholder counts as no name, so the chip reads "Not set".
    sources.project.siteManagerName = QStringLiteral("TBC");
    // Week 1 runs from 3 to 9 March, which puts 12 March in week 2.
    sources.startOnSiteDate = QDate(2025, 3, 3);
    sources.titleDefaults.projectManagerTitle = QStringLiteral("Contracts Manager");
    // A blank title falls back to the default, shown as "SM", while the title set above is
    // shortened to its initials.
    sources.titleDefaults.siteManagerTitle = QStringLiteral("  ");
    // The RFIs are listed out of due-date order, and the action has no due date.
    sources.siteRecords = {
        siteRecord("RFI-001", "RFI", "Drainage levels", QDate(2025, 3, 1), QDate(2025, 3, 5)),
        siteRecord("RFI-002", "RFI", "Kerb detail", QDate(2025, 3, 2), QDate(2025, 3, 4)),
        siteRecord("RFI-003", "RFI", "Gate ironmongery", QDate(2025, 2, 20), QDate(2025, 3, 1)),
        siteRecord("ACT-001", "Action", "Fence repair", QDate(2025, 3, 10), std::nullopt),
    };
    QWidget window;
    window.resize(1100, 900);
    window.show();
    auto state = std::make_shared<ProgressReportSheetState>(sources, std::nullopt, kWednesday, QString());
    ProgressReportOutputs outputs;
    outputs.preview = [](ProgressReportPack) -> QCoro::Task<QByteArray> {
        // The co_return below is never reached, but it makes the lambda a coroutine. The exception
        // is then stored in the task and rethrown where it is awaited, as a real failure in an
        // output would be, instead of leaving the call itself.
        throw std::runtime_error("The printer went away.");
        co_return QByteArray();
    };
    outputs.share = outputs.preview;
    auto* sheet = new ProgressReportOptionsSheet(&window, state, outputs);
    sheet->open();
    run(sheet->loadDraftAndRevision());

    EXPECT_EQ(textsOf(sheet, "progressReportTileValue"), (QStringList{"0%", "0%", "Week 2", "0"}));
    EXPECT_EQ(textsOf(sheet, "progressReportProjectName"), QStringList{"Riverside Depot"});
    EXPECT_EQ(textsOf(sheet, "progressReportSiteAddress"), QStringList{"1 Quay Street, Leeds"});
    EXPECT_EQ(textsOf(sheet, "progressReportDetailChip"),
              (QStringList{"Start on site: 03/03/25", "Handover: 30/06/25", "Project week: Week 2", "CM: Jo Bloggs",
                           "SM: Not set"}));
    EXPECT_EQ(textsOf(sheet, "progressReportRiskCount"), (QStringList{"3", "0", "3", "0"}));
    const QStringList cards = textsOf(sheet, "progressReportRiskRecords");
    ASSERT_EQ(cards.size(), 4);
    // The card counts three records but names two: those due on 1 and 4 March come first, and
    // RFI-001, due on the 5th, is left out.
    EXPECT_EQ(cards[0], QStringLiteral("RFI-003: Gate ironmongery\nRFI-002: Kerb detail")) << "the first two, by due date";
    EXPECT_EQ(cards[1], QStringLiteral("None currently identified."));
    // The default period of 6 to 12 March has seven days, and the sources hold no weather entries.
    EXPECT_EQ(textsOf(sheet, "progressReportWeatherNote"),
              QStringList{"0 of 7 report days have verified weather entries. Missing days will be listed as awaiting "
                          "verified weather entry."});

    // A chip shows a tick while on and a plus once off; the panels follow the new state.
    QPushButton* weather = buttonNamed(sheet, "Weather");
    ASSERT_TRUE(weather);
    // Icons can't be compared directly, so both states are drawn at the same size and compared as
    // images.
    const QImage ticked = weather->icon().pixmap(16).toImage();
    QTest::mouseClick(weather, Qt::LeftButton);
    EXPECT_FALSE(state->fields().includeWeather);
    EXPECT_NE(weather->icon().pixmap(16).toImage(), ticked);
    // Four values, not eight, show that the redraw removed the old tiles before adding new ones.
    EXPECT_EQ(textsOf(sheet, "progressReportTileValue").size(), 4) << "one strip after the redraw";
    saveScreenshot(sheet, QStringLiteral("progress-report-options-sheet-records"));

    QTest::mouseClick(buttonNamed(sheet, "Preview PDF"), Qt::LeftButton);
    // The message joins a fixed opening with the text of the exception, so the cause thrown above
    // reaches the user.
    EXPECT_TRUE(waitFor([] { return snackText() == QStringLiteral("Progress report PDF could not open. The printer went away."); }))
        << snackText().toStdString();
    // The button is looked up on each try, so a redraw that replaces it can't leave a stale
    // pointer. Being enabled again means the user can retry after the failure.
    EXPECT_TRUE(waitFor([&] { return buttonNamed(sheet, "Preview PDF") && buttonNamed(sheet, "Preview PDF")->isEnabled(); }));
    sheet->reject();
    delete sheet;
}

namespace {
namespace CORVANE_UNIT_ID {

// Opens the picker behind the date button and confirms `date` on its calendar.
bool pickThrough(QWidget* sheet, const char* button, const QDate& date) {
    QTest::mouseClick(sheet->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    QDialog* picker = nullptr;
    // The picker may appear only after some events have run. The visibility check passes over an
    // earlier picker that is closed but not yet deleted, which matters for a second pick.
    waitFor([&] {
        for (QDialog* shown : sheet->findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
            if (shown->isVisible()) picker = shown;
        }
        return picker != nullptr;
    });
    if (!picker) return false;
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(date);
    // The pointer turns null if closing deletes the dialog, so the wait below accepts both a
    // hidden and a destroyed picker.
    QPointer<QDialog> gone(picker);
    QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm")), Qt::LeftButton);
    return waitFor([&] { return !gone || !gone->isVisible(); });
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

// Repeats the date rules through the real buttons and calendar, to show that the visible fields
// follow the state in both directions.
TEST_F(ProgressSheetStateTest, pickingADateMovesTheOtherEndAndKeepsAHandEditedHealthAndSafetyText) {
    QWidget window;
    window.resize(1100, 900);
    window.show();
    auto state = std::make_shared<ProgressReportSheetState>(sources, std::nullopt, kWednesday, QString());
    auto* sheet = new ProgressReportOptionsSheet(&window, state);
    sheet->open();
    run(sheet->loadDraftAndRevision());
    QLineEdit* healthSafety = lineNamed(sheet, "Health and Safety");
    healthSafety->setFocus();
    QTest::keyClicks(healthSafety, QStringLiteral("12/03/2025 - 98% - toolbox talk"));

    ASSERT_TRUE(pickThrough(sheet, "progressReportFrom", QDate(2025, 3, 20)));
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("progressReportFrom"))->text(), QStringLiteral("From 20/03/25"));
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("progressReportTo"))->text(), QStringLiteral("To 20/03/25"))
        << "a start after the end takes the end with it";
    EXPECT_EQ(lineNamed(sheet, "Report reference")->text(), QStringLiteral("PR - 12/03/2025"))
        << "only a picked end date rewrites the reference";
    EXPECT_EQ(healthSafety->text(), QStringLiteral("12/03/2025 - 98% - toolbox talk"));

    // The start is 20 March by now, so an end of 1 March pulls it back and leaves a period of one
    // day.
    ASSERT_TRUE(pickThrough(sheet, "progressReportTo", QDate(2025, 3, 1)));
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("progressReportFrom"))->text(), QStringLiteral("From 01/03/25"));
    EXPECT_EQ(lineNamed(sheet, "Report reference")->text(), QStringLiteral("PR - 01/03/2025"));
    EXPECT_EQ(healthSafety->text(), QStringLiteral("12/03/2025 - 98% - toolbox talk"));
    // Six characters hold just the count, which has gone from seven days to one along with the
    // period.
    EXPECT_EQ(textsOf(sheet, "progressReportWeatherNote").value(0).left(6), QStringLiteral("0 of 1"));
    sheet->reject();
    delete sheet;
}

// Issues a report with a client that can't reach its backend, and expects the file, the register
// entry and the draft to be kept all the same.
TEST_F(ProgressSheetStateTest, aDownloadWhileTheBackendIsOutOfReachIsKeptAndSaysItWaitsForTheRegister) {
    CountingOutputs outputs;
    auto state = std::make_shared<ProgressReportSheetState>(sources, QDate(2025, 3, 7), kWednesday, QStringLiteral("Rev A"));
    // The draft is loaded before the client is swapped, so the lost connection affects only the
    // download and the checks after it.
    run(state->loadSavedDraft());
    backend::SupabaseClientOptions unreachable;
    unreachable.url = QUrl(QStringLiteral("http://127.0.0.1:9"));
    unreachable.anonKey = QString::fromLatin1(BackendEnvironment::get().anonKey);
    auto offline = std::make_unique<backend::SupabaseClient>(unreachable);
    callAs(*offline, owner.token);
    backend::setSupabase(std::move(offline));

    const std::optional<QString> told = run(buildProgressReportPdf(state, ProgressReportOutput::Download, outputs.outputs()));
    // The text returned here is a notice and not a refusal: the output was reached once and the
    // issue counts. A caller can't take every returned text for a failure.
    EXPECT_EQ(told, kReportExportWaitingNotice);
    EXPECT_EQ(outputs.shares, 1);
    const QList<ReportExportLogEntry> kept = run(loadReportExportLog(sources.project.id));
    ASSERT_EQ(kept.size(), 1) << "the issue stays in this computer's register";
    EXPECT_EQ(storedDraft()["lastReportEndDate"], "2025-03-07T00:00:00.000") << "the period moves on as for any issue";
}

namespace {
namespace CORVANE_UNIT_ID {

// The sheet hangs on the dark window while the page opening it carries its own theme, as in the
// application: the title, the headings and the weather line read on the sheet in either theme.
TEST_F(ProgressSheetStateTest, everyTextReadsOnTheSheetInTheThemeOfThePageThatOpensIt) {
    // Both themes at three window sizes make six cases, each with a fresh window, page and sheet.
    // The trace names the case in a failure.
    for (const bool dark : {true, false}) {
        for (const QSize size : {QSize(1440, 900), QSize(1280, 720), QSize(960, 640)}) {
            SCOPED_TRACE((dark ? "dark " : "light ") + std::to_string(size.width()));
            QWidget window;
            auto* page = new QWidget(&window);
            (new QVBoxLayout(&window))->addWidget(page);
            // The window stays dark in each case and only the page changes, so in the light cases
            // the two themes differ.
            CorvaneTheme::apply(&window, CorvaneTheme::dark());
            CorvaneTheme::apply(page, dark ? CorvaneTheme::dark() : CorvaneTheme::light());
            window.resize(size);
            window.show();
            auto state = std::make_shared<ProgressReportSheetState>(sources, std::nullopt, kWednesday, QString());
            // The page is the parent, so the sheet is opened from the widget whose theme varies.
            // The guarded pointer turns null once the sheet is deleted.
            QPointer<ProgressReportOptionsSheet> sheet = new ProgressReportOptionsSheet(page, state);
            sheet->open();
            run(sheet->loadDraftAndRevision());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet));
            const QString name = QStringLiteral("progress-report-sheet-%1-%2").arg(dark ? u"dark" : u"light").arg(size.width());
            // An empty result means that no text was reported as unreadable.
            EXPECT_EQ(unreadableTexts(sheet, name), "");
            sheet->reject();
            // Carries out deletions that were put off until later, so a closed sheet waiting for
            // one is gone before its page and window are destroyed at the end of the round.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
