/*
 * Drives the action editor with simulated clicks and keystrokes, then checks what it shows, what
 * it answers and what the database row holds afterwards. A test inserts a row, opens the dialog on
 * it with open(), edits through widgets found by object name, and ends with saveEdit() or
 * outcome(). The fixture holds one dialog and one pending answer at a time, so an editor has to be
 * closed and its answer collected before the next open(). The dialog itself writes nothing:
 * saveEdit() passes its answer to the repository and reads the row back with SQL. Some tests also
 * save screenshots or measure the geometry of the window and the text boxes.
 */
#include "features/actions/presentation/action_edit_dialog.h"

#include "backend/support/backend_fixture.h"
#include "core/async/completion.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/platform/connectivity/connectivity.h"
#include "core/state/provider_container.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "features/actions/presentation/action_photo_strip.h"
#include "features/actions/presentation/editor_form_pieces.h"
#include "features/auth/data/auth_providers.h"
#include "support/fake_clock.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::actions {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::BackendFixture;
using corvane::testing::callAs;
using corvane::testing::makeClient;
using corvane::testing::waitFor;

// Builds a 48 by 32 PNG as a data URL, so a record can carry its photo inline. The hue steps by 23
// degrees per index (index 0 gives 0, index 14 gives 322), so the fifteen photos of the largest
// case all differ.
QString editorPhoto(int index) {
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(QColor::fromHsv((index * 23) % 360, 160, 220));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
}

// The name is read as UTF-8 and may hold any character; the id is read as Latin-1, so keep it
// plain ASCII.
programme::ProgrammeTask linkTask(const char* id, const char* name) {
    programme::ProgrammeTask task;
    task.id = QString::fromLatin1(id);
    task.taskName = QString::fromUtf8(name);
    return task;
}

// A signed-in company's project with records in the local backend; the editor opens over a
// window as the records page opens it, at 10:00 on Monday 2 March 2026 in London, and what it
// answers is saved through the record repository.
class ActionEditDialogTest : public ::testing::Test {
protected:
    // The user has to exist before the workspace, and the workspace before the project, since each
    // call takes the result of the one before. The overrides go in before saveEdit() first reads
    // the repository provider, so the repository comes from a container that already has this
    // client, user, queue and connectivity.
    void SetUp() override {
        const auto owner = m_fixture.createUser(QStringLiteral("owner"));
        m_project = m_fixture.createProject(m_fixture.createWorkspace(owner));
        m_client = makeClient();
        callAs(*m_client, owner.token);
        m_container.overrideWithValue(auth::supabaseProvider, m_client.get());
        m_container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(owner.id));
        m_container.overrideWithValue(offlineActionQueueProvider, m_queue);
        m_container.overrideWithValue(connectivityProvider, std::shared_ptr<Connectivity>(std::make_shared<FakeConnectivity>()));
        m_window.resize(1280, 900);
        m_window.show();
    }

    // Matters when an ASSERT ends a test with the editor still open: the dialog is rejected and
    // its answer awaited before the members it relies on are destroyed. After outcome() the
    // pointer is null and nothing happens here.
    void TearDown() override {
        if (m_dialog) {
            m_dialog->reject();
            waitFor([&] { return m_outcome.isSettled(); });
        }
    }

    // Takes the fields by value because the project id is added to them. The item returned is
    // parsed from what the insert answers, so its id can be used to find the row again.
    ProjectActionItem insertRecord(Json fields) {
        fields["project_id"] = m_project.toStdString();
        return ProjectActionItem::fromJson(m_fixture.insert(QStringLiteral("project_action_items"), fields));
    }

    // Reads the table directly instead of asking the repository, so a check sees what was really
    // written. The id must belong to an existing row, because the first result is taken without
    // testing for an empty list.
    ProjectActionItem storedRecord(const QString& id) const {
        const Json rows = m_fixture.sql(QStringLiteral("SELECT * FROM project_action_items WHERE id = $1"), {id});
        return ProjectActionItem::fromJson(rows.at(0));
    }

    // Shows the editor and returns once it is on screen. The result is null if no dialog of that
    // name and type turned up, which is why callers wrap the call in ASSERT_TRUE before touching
    // any part of it.
    ActionEditDialog* open(const ProjectActionItem& item, QList<programme::ProgrammeTask> tasks = {}) {
        ActionEditInputs inputs;
        inputs.item = item;
        inputs.programmeTasks = std::move(tasks);
        // A fresh completion for each opening. With the old one left in place, isSettled() would
        // still be true from the previous dialog and outcome() would return that earlier answer at
        // once.
        m_outcome = Completion<std::optional<ActionEditResult>>();
        detail::settleFrom(showActionEditDialog(&m_window, std::move(inputs)), m_outcome);
        m_dialog = qobject_cast<ActionEditDialog*>(corvane::testing::waitForDialog(&m_window, "actionEditDialog"));
        return m_dialog;
    }

    // Waits for the dialog's answer and forgets the dialog, so TearDown does not reject it again.
    // A cancelled dialog and one that never answers both give nullopt; the failed expectation
    // tells the second from the first.
    std::optional<ActionEditResult> outcome() {
        EXPECT_TRUE(waitFor([&] { return m_outcome.isSettled(); }));
        m_dialog = nullptr;
        return m_outcome.isSettled() ? m_outcome.get() : std::nullopt;
    }

    // Presses "Save action" and saves the edited record as the page does; the row as stored.
    ProjectActionItem saveEdit() {
        QTest::mouseClick(button("actionEditSave"), Qt::LeftButton);
        const std::optional<ActionEditResult> result = outcome();
        EXPECT_TRUE(result && result->item);
        // ASSERT macros can only be used in functions returning void, so the failure is recorded
        // by the EXPECT above and an empty item is returned. The caller's comparisons then run
        // against that item instead of reading an empty optional.
        if (!result || !result->item) {
            return {};
        }
        const auto repository = m_container.read(projectActionItemsRepositoryProvider);
        const ProjectActionItem saved = async::runToCompletion(repository->update(*result->item), 30s);
        // The row is read again by id, so values the database changed or dropped on the way in
        // show up in the test.
        return storedRecord(saved.id);
    }

    template<typename T = QWidget>
    T* part(const char* name) const {
        // Searches the whole widget tree under the dialog and gives null when no child has both
        // that name and that type. Some tests use the null as "not there"; the others expect the
        // part to exist.
        return m_dialog->findChild<T*>(QLatin1String(name));
    }
    QPushButton* button(const char* name) const { return part<QPushButton>(name); }
    SelectField* select(const char* name) const { return part<SelectField>(name); }
    QString dateShown(const char* name) const { return part<DateButton>(name)->valueText(); }
    // Asks whether the widget would be seen if the dialog were, so one scrolled out of view still
    // counts as shown, while one inside a hidden parent does not. A missing widget also gives
    // false, so EXPECT_FALSE(shown(...)) accepts both hidden and absent parts.
    bool shown(const char* name) const {
        QWidget* widget = part(name);
        return widget && widget->isVisibleTo(m_dialog);
    }
    // Selects by the exact text, case included. A missing value fails the test, but the ASSERT
    // leaves only this helper and the calling test carries on.
    void choose(const char* field, const QString& value) const {
        QComboBox* combo = select(field)->comboBox();
        const int index = combo->findText(value);
        ASSERT_GE(index, 0) << value.toStdString();
        combo->setCurrentIndex(index);
        // Qt sends activated() only when a user picks an entry, not on setCurrentIndex(), so it is
        // emitted by hand for code that listens for a user's choice.
        emit combo->activated(index);
    }
    // Works as choose() does, but on a plain QComboBox, since the programme list is not wrapped in
    // a SelectField.
    void chooseProgramme(const QString& name) const {
        auto* combo = part<QComboBox>("actionEditProgramme");
        const int index = combo->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }

    // Presses a date button and waits for the picker it opens.
    QDialog* openPicker(const char* dateButton) {
        QTest::mouseClick(part<DateButton>(dateButton), Qt::LeftButton);
        QDialog* picker = nullptr;
        // The predicate stores the picker as it finds it, so the pointer is still null if the wait
        // runs out. Callers assert on it before use.
        waitFor([&] { return (picker = shownPicker()) != nullptr; });
        return picker;
    }
    // The picker on show; one closed before may still wait for its deletion.
    QDialog* shownPicker() const {
        for (QDialog* picker : m_dialog->findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
            if (picker->isVisible()) {
                return picker;
            }
        }
        return nullptr;
    }
    // The choice is the object name of the button to press, such as "datePickerCancel". Waiting
    // until no picker is visible keeps a following openPicker() from returning the one that is
    // just closing.
    void closePicker(QDialog* picker, const char* choice) {
        QTest::mouseClick(picker->findChild<QPushButton*>(QLatin1String(choice)), Qt::LeftButton);
        ASSERT_TRUE(waitFor([&] { return shownPicker() == nullptr; }));
    }

    // Members are built from the top down and destroyed from the bottom up. The zone is therefore
    // set before the clock and everything below it exist, and is restored after they are gone.
    const corvane::testing::ZoneScope m_zone{"Europe/London"};
    corvane::testing::FakeClock m_clock{DateTime::parse(QStringLiteral("2026-03-02T10:00:00")).value()};
    corvane::testing::TempAppData m_appData;
    BackendFixture m_fixture;
    QString m_project;
    // The container is given only a bare pointer to this client, so the client has to outlive it.
    // Being declared above m_container ensures that.
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::shared_ptr<OfflineActionQueue> m_queue = std::make_shared<OfflineActionQueue>();
    ProviderContainer m_container;
    QWidget m_window;
    // Becomes null by itself when the dialog is deleted, so the test in TearDown never looks at a
    // dead object.
    QPointer<ActionEditDialog> m_dialog;
    Completion<std::optional<ActionEditResult>> m_outcome;
};

// Stored values that the lists do not offer open as a default: "Meeting" as "Action", "Completed"
// as "Open", "Architect" as "TBC / under review", and priority "high" as "Red". The risk "Client"
// is treated differently: it is kept and added as an eighth option after the seven listed ones.
TEST_F(ActionEditDialogTest, unlistedChoicesOpenAsTheirFallbacksAndALegacyRiskIsKept) {
    const ProjectActionItem record = insertRecord(Json{{"title", "Scaffold tie check"}, {"category", "Meeting"},
                                                       {"status", "Completed"}, {"owner_type", "Architect"},
                                                       {"risk_allocation", "Client"}, {"priority", "high"}});
    ASSERT_TRUE(open(record));
    // The record was inserted without a reference, so the label shows the bare prefix.
    EXPECT_EQ(part<QLabel>("actionEditReference")->text(), QStringLiteral("ACT"));
    EXPECT_EQ(part<QLabel>("actionEditSubtitle")->text(), QStringLiteral("Edit action, responsibility, evidence and delay impact."));
    EXPECT_EQ(select("actionEditType")->shownValue(), QStringLiteral("Action"));
    EXPECT_EQ(select("actionEditStatus")->shownValue(), QStringLiteral("Open"));
    EXPECT_EQ(select("actionEditOwnerType")->shownValue(), QStringLiteral("TBC / under review"));
    EXPECT_EQ(select("actionEditRag")->shownValue(), QStringLiteral("Red"));
    EXPECT_EQ(select("actionEditRisk")->shownValue(), QStringLiteral("Client"));
    EXPECT_EQ(select("actionEditRisk")->options(),
              (QStringList{"TBC / under review", "Contractor risk", "Client risk", "Design team risk",
                           "Shared / mitigation required", "No programme risk", "Record only", "Client"}));
    EXPECT_EQ(select("actionEditType")->options().last(), QStringLiteral("Weather"));
    // The window is 1280 by 900, so there is room for a larger dialog; these bounds check the
    // editor's own maximum size.
    EXPECT_LE(m_dialog->width(), 980);
    EXPECT_LE(m_dialog->height(), 820);

    // Nothing was touched in the editor, yet saving writes the values shown. Opening and saving
    // such a record therefore replaces the unlisted type, status and owner type for good, while
    // the risk survives.
    const ProjectActionItem stored = saveEdit();
    EXPECT_EQ(stored.category, QStringLiteral("Action"));
    EXPECT_EQ(stored.status, QStringLiteral("Open"));
    EXPECT_EQ(stored.ownerType, QStringLiteral("TBC / under review"));
    EXPECT_EQ(stored.riskAllocation, QStringLiteral("Client"));
    EXPECT_EQ(stored.priority, QStringLiteral("Red"));

    // Picking a listed risk drops the legacy one from the list.
    ASSERT_TRUE(open(stored));
    choose("actionEditRisk", QStringLiteral("Shared / mitigation required"));
    // Eight options become seven as soon as a listed one is chosen, so the old value cannot be
    // picked again.
    EXPECT_EQ(select("actionEditRisk")->options().size(), 7);
    EXPECT_EQ(saveEdit().riskAllocation, QStringLiteral("Shared / mitigation required"));
}

// Covers three ways a record can meet the task list: the same name, the same name in another case,
// and a task whose id is not a UUID. What is saved depends on whether the user made a choice, not
// only on the text shown.
TEST_F(ActionEditDialogTest, theProgrammeLinkMatchesAnExactNameAndNotLinkedEmptiesIt) {
    const QList<programme::ProgrammeTask> tasks{
        linkTask("0f8fad5b-d9cb-469f-a165-70867728950e", "Groundworks"),
        linkTask("17", "Roof coverings to the main building and the two-storey rear extension, including flashings"),
    };
    // The row holds only the activity's name. The editor finds the task by that name, and saving
    // fills in the task's id as well.
    const ProjectActionItem exact = insertRecord(Json{{"title", "Exact"}, {"linked_programme_activity", "Groundworks"}});
    ASSERT_TRUE(open(exact, tasks));
    auto* programme = part<QComboBox>("actionEditProgramme");
    EXPECT_EQ(programme->itemText(0), QStringLiteral("Not linked"));
    EXPECT_EQ(programme->currentText(), QStringLiteral("Groundworks"));
    ProjectActionItem stored = saveEdit();
    EXPECT_EQ(stored.linkedProgrammeTaskId, QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_EQ(stored.linkedProgrammeActivity, QStringLiteral("Groundworks"));

    ASSERT_TRUE(open(stored, tasks));
    // An explicit choice of "Not linked" clears both the id and the name.
    chooseProgramme(QStringLiteral("Not linked"));
    stored = saveEdit();
    EXPECT_EQ(stored.linkedProgrammeTaskId, std::nullopt);
    EXPECT_EQ(stored.linkedProgrammeActivity, std::nullopt);

    // "groundworks" does not match "Groundworks", so the list shows "Not linked". As the user
    // chose nothing, saving keeps the stored text; compare the explicit choice above, which
    // empties it.
    const ProjectActionItem otherCase = insertRecord(Json{{"title", "Case"}, {"linked_programme_activity", "groundworks"}});
    ASSERT_TRUE(open(otherCase, tasks));
    EXPECT_EQ(part<QComboBox>("actionEditProgramme")->currentText(), QStringLiteral("Not linked"));
    stored = saveEdit();
    EXPECT_EQ(stored.linkedProgrammeActivity, QStringLiteral("groundworks"));

    // A document task's id names no backend row: the activity is linked by name only.
    ASSERT_TRUE(open(stored, tasks));
    // This task's id is "17", which is no UUID, so the id column stays empty and only the name is
    // stored.
    chooseProgramme(tasks[1].taskName);
    stored = saveEdit();
    EXPECT_EQ(stored.linkedProgrammeTaskId, std::nullopt);
    EXPECT_EQ(stored.linkedProgrammeActivity, tasks[1].taskName);
}

// Runs in sequence on one open dialog, each step starting from the dates the last one left. The
// row is read only at the end.
TEST_F(ActionEditDialogTest, cancellingAPickerChangesNothingAndNoDateClearsTheDueDate) {
    const ProjectActionItem record = insertRecord(
        Json{{"title", "Dates"}, {"raised_at", "2026-02-20"}, {"due_at", "2026-03-09"}});
    ASSERT_TRUE(open(record));
    EXPECT_EQ(dateShown("actionEditRaised"), QStringLiteral("20/02/26"));
    EXPECT_EQ(dateShown("actionEditDue"), QStringLiteral("09/03/26"));

    for (const char* dateButton : {"actionEditRaised", "actionEditDue"}) {
        SCOPED_TRACE(dateButton);
        QDialog* picker = openPicker(dateButton);
        ASSERT_TRUE(picker);
        closePicker(picker, "datePickerCancel");
    }
    EXPECT_EQ(dateShown("actionEditRaised"), QStringLiteral("20/02/26"));
    EXPECT_EQ(dateShown("actionEditDue"), QStringLiteral("09/03/26"));

    choose("actionEditType", QStringLiteral("Site survey"));
    // The record has no report date of its own, so the field starts from the raised date, 20
    // February.
    EXPECT_EQ(dateShown("actionEditReportDate"), QStringLiteral("20/02/26"));
    QDialog* picker = openPicker("actionEditReportDate");
    ASSERT_TRUE(picker);
    closePicker(picker, "datePickerCancel");
    EXPECT_EQ(dateShown("actionEditReportDate"), QStringLiteral("20/02/26"));
    // Back to "Action", because a site survey hides the due date button that the next steps press.
    choose("actionEditType", QStringLiteral("Action"));

    picker = openPicker("actionEditDue");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->selectedDate(), QDate(2026, 3, 9));
    // 20 April falls in British Summer Time, when local midnight is 23:00 UTC on the 19th. The
    // button must still read 20/04/26, so the chosen day may not slip in a conversion.
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(QDate(2026, 4, 20));
    closePicker(picker, "datePickerConfirm");
    EXPECT_EQ(dateShown("actionEditDue"), QStringLiteral("20/04/26"));

    QTest::mouseClick(button("actionEditNoDue"), Qt::LeftButton);
    EXPECT_EQ(dateShown("actionEditDue"), QStringLiteral("No date"));
    // With no date left to clear, the button is disabled.
    EXPECT_FALSE(button("actionEditNoDue")->isEnabled());
    // Without a date the picker opens at today.
    picker = openPicker("actionEditDue");
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->selectedDate(), QDate(2026, 3, 2));
    // The calendar had 2 March selected, but only confirming takes it over; cancelling leaves the
    // field without a date.
    closePicker(picker, "datePickerCancel");
    EXPECT_EQ(dateShown("actionEditDue"), QStringLiteral("No date"));

    const ProjectActionItem stored = saveEdit();
    EXPECT_EQ(stored.dueAt, std::nullopt);
    EXPECT_EQ(stored.raisedAt.date(), QDate(2026, 2, 20));
}

// Switching the type shows or hides widgets but must not reset them, so the test goes from
// "Action" to "Site survey" and back, then compares both visibility and contents.
TEST_F(ActionEditDialogTest, aSiteSurveyHidesTheTableFieldsAndTheyComeBackWithTheirValues) {
    const ProjectActionItem record = insertRecord(Json{{"title", "Survey me"}, {"category", "Action"}});
    ASSERT_TRUE(open(record));
    // Parts that belong to an ordinary action. They are checked three times: visible at first,
    // hidden for the survey, visible again afterwards.
    const char* surveyHidden[] = {"actionEditStatus", "actionEditRag", "actionEditDue", "actionEditRisk",
                                  "actionEditCommercial", "actionEditProgramme", "actionEditClaimed",
                                  "actionEditAgreed", "actionEditCost", "clientResponseEditCard"};
    // Parts a survey has to show. They are not checked under the other types, as nothing here says
    // they must be hidden there.
    const char* surveyShown[] = {"actionEditReportName", "actionEditReportDate", "actionEditDimensions",
                                 "surveyDrawingSelector", "actionEditSketch"};
    for (const char* name : surveyHidden) {
        EXPECT_TRUE(shown(name)) << name;
    }
    // Typed before the type changes, so the round trip has values that could be lost.
    QTest::keyClicks(part<QLineEdit>("actionEditCommercial"), QStringLiteral("CR-9"));
    // The selection makes the typed digit replace whatever the field holds instead of being added
    // to it.
    part<QLineEdit>("actionEditClaimed")->selectAll();
    QTest::keyClicks(part<QLineEdit>("actionEditClaimed"), QStringLiteral("3"));

    choose("actionEditType", QStringLiteral("Site survey"));
    for (const char* name : surveyHidden) {
        EXPECT_FALSE(shown(name)) << name;
    }
    for (const char* name : surveyShown) {
        EXPECT_TRUE(shown(name)) << name;
    }
    // The evidence panel belongs to RFIs, as the later switch to "RFI" shows, while the check box
    // for a client response stays for a survey too.
    EXPECT_FALSE(shown("rfiEvidencePanel"));
    EXPECT_TRUE(shown("actionEditRequiresResponse"));
    EXPECT_EQ(part<QLineEdit>("actionEditReportName")->text(), QStringLiteral("Site Survey"));

    choose("actionEditType", QStringLiteral("Action"));
    for (const char* name : surveyHidden) {
        EXPECT_TRUE(shown(name)) << name;
    }
    EXPECT_EQ(part<QLineEdit>("actionEditCommercial")->text(), QStringLiteral("CR-9"));
    EXPECT_EQ(part<QLineEdit>("actionEditClaimed")->text(), QStringLiteral("3"));
    choose("actionEditType", QStringLiteral("RFI"));
    EXPECT_TRUE(shown("rfiEvidencePanel"));

    // What was typed while the fields were hidden is saved.
    choose("actionEditType", QStringLiteral("Action"));
    const ProjectActionItem stored = saveEdit();
    EXPECT_EQ(stored.linkedCommercialReference, QStringLiteral("CR-9"));
    EXPECT_EQ(stored.delayDaysClaimed, 3);
}

// Inline data URLs and stored paths share one column, and the editor separates them: the inline
// ones become thumbnails and a count, the others lines of text. With 15 inline photos the line
// says 15 although 12 thumbnails are shown.
TEST_F(ActionEditDialogTest, inlinePhotosAreCountedAndTheFirstTwelveShown) {
    const struct Case {
        int photos;
        const char* line;
        int thumbs;
    } cases[] = {{15, "15 mobile-captured photos", 12}, {1, "1 mobile-captured photo", 1}, {0, "", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.photos);
        Json photos = Json::array();
        for (int index = 0; index < c.photos; ++index) {
            photos.push_back(editorPhoto(index).toStdString());
        }
        // One stored path goes into each record. It must turn up in the text box and leave the
        // count alone, so the last case, with no inline photo, still has a line of text but no
        // count.
        photos.push_back("project-media/stored/one.jpg");
        const ProjectActionItem record = insertRecord(Json{{"title", "Photos"}, {"photo_urls", photos}});
        ASSERT_TRUE(open(record));
        auto* line = part<QLabel>("actionEditPhotoCount");
        // A missing label reads as empty text, so the case without photos passes whether the label
        // is absent or merely blank.
        EXPECT_EQ(line ? line->text() : QString(), QString::fromLatin1(c.line));
        auto* strip = part<ActionPhotoStrip>("actionPhotoStrip");
        EXPECT_EQ(strip ? strip->thumbs().size() : 0, c.thumbs);
        EXPECT_EQ(part<QPlainTextEdit>("actionEditPhotos")->toPlainText(), QStringLiteral("project-media/stored/one.jpg"));
        QTest::mouseClick(button("actionEditCancel"), Qt::LeftButton);
        EXPECT_EQ(outcome(), std::nullopt);
    }
}

// The first record shows that opening a weather record without a date does not invent one; the
// second that choosing the type does set one.
TEST_F(ActionEditDialogTest, aWeatherRecordKeepsItsTypeAndWeatherDateWording) {
    const ProjectActionItem weather = insertRecord(Json{{"title", "Heavy rain"}, {"category", "Weather"}});
    ASSERT_TRUE(open(weather));
    EXPECT_EQ(select("actionEditType")->shownValue(), QStringLiteral("Weather"));
    EXPECT_EQ(part<DateButton>("actionEditDue")->label(), QStringLiteral("Weather date"));
    EXPECT_EQ(dateShown("actionEditDue"), QStringLiteral("No weather date"));
    EXPECT_EQ(saveEdit().category, QStringLiteral("Weather"));

    // Choosing "Weather" starts an empty weather date today; a set date stays.
    const ProjectActionItem action = insertRecord(Json{{"title", "Becomes weather"}});
    ASSERT_TRUE(open(action));
    EXPECT_EQ(dateShown("actionEditDue"), QStringLiteral("No date"));
    choose("actionEditType", QStringLiteral("Weather"));
    // Today comes from the fake clock, 2 March 2026, so the expected text does not depend on the
    // day the test runs.
    EXPECT_EQ(dateShown("actionEditDue"), QStringLiteral("02/03/26"));
    const ProjectActionItem stored = saveEdit();
    EXPECT_EQ(stored.category, QStringLiteral("Weather"));
    ASSERT_TRUE(stored.dueAt);
    EXPECT_EQ(stored.dueAt->date(), QDate(2026, 3, 2));
}

// An RFI or an action has the card even before the client has said anything. "Photo evidence" gets
// it once a client answer exists, and "Site survey" goes without it even when there is a comment.
// The history text needs both the card and an answer.
TEST_F(ActionEditDialogTest, theClientResponseCardShowsForRfisActionsAndAnsweredRecords) {
    const struct Case {
        const char* category;
        Json extra;
        bool card;
        bool history;
    } cases[] = {
        {"RFI", Json::object(), true, false},
        {"Action", Json::object(), true, false},
        {"Photo evidence", Json::object(), false, false},
        {"Photo evidence", Json{{"client_comment", "Please add a close-up"}, {"client_status", "Rejected"}}, true, true},
        {"Site survey", Json{{"client_comment", "Seen"}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        Json fields = c.extra;
        fields["title"] = "Card";
        fields["category"] = c.category;
        ASSERT_TRUE(open(insertRecord(fields)));
        EXPECT_EQ(shown("clientResponseEditCard"), c.card);
        // A false here covers a history label that is hidden as well as one that was never
        // created, since shown() treats them alike.
        EXPECT_EQ(shown("clientResponseHistoryText"), c.history);
        QTest::mouseClick(button("actionEditClose"), Qt::LeftButton);
        EXPECT_EQ(outcome(), std::nullopt);
    }

    const ProjectActionItem answered = insertRecord(Json{{"title", "Answered"}, {"category", "RFI"}, {"raised_by", "Sam Site"},
                                                         {"client_comment", "Which lintel?"}, {"client_responder", "Client QS"}});
    ASSERT_TRUE(open(answered));
    auto* history = part<QLabel>("clientResponseHistoryText");
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->text().contains(QStringLiteral("Which lintel?")));
    QTest::keyClicks(part<QPlainTextEdit>("clientResponseEditField"), QStringLiteral("Use the 2.4 m steel lintel."));
    const ProjectActionItem stored = saveEdit();
    // Has to stop the test on an empty journal, because first() is read next. The client's earlier
    // question stays in its own column, so the reply is the single entry.
    ASSERT_EQ(stored.clientJournal.size(), 1);
    // Compares the entry as text, so the order of the keys and the milliseconds count too. The
    // responder is the record's raised_by, and the time is that of the fake clock.
    EXPECT_EQ(json::dump(stored.clientJournal.first()),
              QStringLiteral(R"({"type":"contractor","status":"Response provided","comment":"Use the 2.4 m steel lintel.",)"
                             R"("responder":"Sam Site","created_at":"2026-03-02T10:00:00.000"})"));
    EXPECT_EQ(stored.clientStatus, QStringLiteral("Response provided"));
}

// One record is opened five times, once for each way out. Cancel, close and Escape give no result,
// delete gives a result without an item, and save gives the edited item.
TEST_F(ActionEditDialogTest, saveDeleteAndCancelGiveTheirOutcomesAndOnlySaveChangesTheRecord) {
    const ProjectActionItem record = insertRecord(Json{{"title", "Outcomes"}, {"reference", "ACT-007"}});
    const struct Case {
        const char* press; // a button, or "escape"
        bool outcome;
        bool deleteRequested;
    } cases[] = {
        {"actionEditCancel", false, false},
        {"actionEditClose", false, false},
        {"escape", false, false},
        {"actionEditDelete", true, true},
        {"actionEditSave", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press);
        ASSERT_TRUE(open(record));
        EXPECT_EQ(part<QLabel>("actionEditReference")->text(), QStringLiteral("ACT-007"));
        // The title is changed before every way out, so a cancelled edit that reached the row
        // would be noticed.
        part<QLineEdit>("actionEditTitle")->selectAll();
        QTest::keyClicks(part<QLineEdit>("actionEditTitle"), QStringLiteral("Typed but not saved"));
        if (QLatin1String(c.press) == QLatin1String("escape")) {
            // Escape goes to the dialog itself, as there is no button for it.
            QTest::keyClick(m_dialog, Qt::Key_Escape);
        } else {
            QTest::mouseClick(button(c.press), Qt::LeftButton);
        }
        const std::optional<ActionEditResult> result = outcome();
        EXPECT_EQ(result.has_value(), c.outcome);
        if (result) {
            EXPECT_EQ(result->deleteRequested, c.deleteRequested);
            // A result holds either a delete request or an item, never both and never neither.
            EXPECT_EQ(result->item.has_value(), !c.deleteRequested);
            if (result->item) {
                EXPECT_EQ(result->item->title, QStringLiteral("Typed but not saved"));
            }
        }
        // True for the save case as well: the new title is in the answer, but this test does not
        // hand it to the repository. That also keeps the row the same for the next round.
        EXPECT_EQ(storedRecord(record.id).title, QStringLiteral("Outcomes"));
    }
}

// Text that is not a number has to stop the save and keep the dialog open, not be trimmed or read
// as zero. "1.5" is refused because days are whole, and "abc1,250.50xyz" is refused although a
// valid amount sits inside it.
TEST_F(ActionEditDialogTest, lettersInCostOrDelayDaysAreRefusedInPlaceAndAnEmptyFieldStaysEmpty) {
    const ProjectActionItem record =
        insertRecord(Json{{"title", "Typed figures"}, {"cost_impact", 12.5}, {"delay_days_claimed", 3}});
    ASSERT_TRUE(open(record));
    EXPECT_EQ(part<QLineEdit>("actionEditClaimed")->text(), QStringLiteral("3"));
    // A stored 0 is the columns' "none": the field opens empty.
    EXPECT_EQ(part<QLineEdit>("actionEditAgreed")->text(), QString());
    const struct Case {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"actionEditClaimed", "two", "Delay days claimed: Enter a whole number of days, for example 5"},
        {"actionEditAgreed", "1.5", "Delay days agreed: Enter a whole number of days, for example 5"},
        {"actionEditCost", "abc1,250.50xyz", "Cost impact: Enter the cost in pounds, for example 1,250.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto* box = part<QLineEdit>(c.field);
        // Remembered so the field can be put back; otherwise this error would still be there when
        // the next case presses save and expects its own message.
        const QString before = box->text();
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // The error label is named after its field, for example "actionEditClaimedError". The
        // joined byte array lives until the end of the statement, long enough for part() to read
        // its characters.
        auto* message = part<QLabel>((QByteArray(c.field) + "Error").constData());
        ASSERT_NE(message, nullptr);
        EXPECT_TRUE(message->isVisible());
        // Removes the message of the previous round, so the text read below belongs to this press.
        // In the first round there is none, and deleting null does nothing.
        delete m_dialog->findChild<QWidget*>(QStringLiteral("snackBar"));
        QTest::mouseClick(button("actionEditSave"), Qt::LeftButton);
        EXPECT_EQ(corvane::testing::snackBarText(m_dialog), QString::fromLatin1(c.message));
        EXPECT_FALSE(m_outcome.isSettled());
        EXPECT_TRUE(m_dialog->isVisible());
        box->selectAll();
        QTest::keyClicks(box, before);
        // Typing an empty string sends no keys and would leave the wrong text selected but in
        // place. The delay days agreed start out empty, so that case needs clear().
        if (before.isEmpty()) {
            box->clear();
        }
        EXPECT_FALSE(message->isVisible());
    }
    // An emptied delay field is not an error: it is saved as 0, and 0 opens as an empty field
    // again.
    part<QLineEdit>("actionEditClaimed")->clear();
    part<QLineEdit>("actionEditCost")->selectAll();
    // A pound sign and a thousands comma are accepted. The text becomes 1250.5 in the row and
    // comes back as "1250.50", with two decimals and no comma.
    QTest::keyClicks(part<QLineEdit>("actionEditCost"), QStringLiteral("\u00a31,250.50"));
    const ProjectActionItem stored = saveEdit();
    EXPECT_EQ(stored.delayDaysClaimed, 0);
    EXPECT_EQ(stored.costImpactValue(), 1250.5);
    ASSERT_TRUE(open(stored));
    EXPECT_EQ(part<QLineEdit>("actionEditClaimed")->text(), QString());
    EXPECT_EQ(part<QLineEdit>("actionEditCost")->text(), QStringLiteral("1250.50"));
}

// The wording follows the record's type: "Snag" becomes "snag", "Site survey" is shortened to
// "survey" and "RFI" keeps its capitals. "Site note" has no wording of its own and falls back to
// "action".
TEST_F(ActionEditDialogTest, theHeadingAndSaveButtonNameTheRecordsOwnKind) {
    const struct Case {
        const char* category;
        const char* subtitle;
        const char* save;
    } cases[] = {
        {"Action", "Edit action, responsibility, evidence and delay impact.", "Save action"},
        {"Snag", "Edit snag, responsibility, evidence and delay impact.", "Save snag"},
        {"Site survey", "Edit survey, responsibility, evidence and delay impact.", "Save survey"},
        {"RFI", "Edit RFI, responsibility, evidence and delay impact.", "Save RFI"},
        {"Site note", "Edit action, responsibility, evidence and delay impact.", "Save action"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.category);
        ASSERT_TRUE(open(insertRecord(Json{{"title", "Kind check"}, {"category", c.category}})));
        EXPECT_EQ(part<QLabel>("actionEditSubtitle")->text(), QString::fromLatin1(c.subtitle));
        EXPECT_EQ(button("actionEditSave")->text(), QString::fromLatin1(c.save));
        QTest::mouseClick(button("actionEditCancel"), Qt::LeftButton);
        EXPECT_EQ(outcome(), std::nullopt);
    }
}

// Nearly as tall as the window, the editor opens inside it and under its menu bar (as tall as the
// application's), never over the bar or above the window's top.
TEST_F(ActionEditDialogTest, theEditorOpensWithinTheWindowUnderItsMenuBar) {
    // Owned by the window, which deletes it; no separate clean-up is needed.
    auto* menuBar = new QMenuBar(&m_window);
    menuBar->addMenu(QStringLiteral("File"));
    // Smaller than the largest size the editor may take, 980 by 820, so it has to shrink to fit
    // and its position matters.
    m_window.setGeometry(20, 30, 760, 540);
    menuBar->setFixedHeight(32);
    menuBar->setGeometry(0, 0, m_window.width(), 32);
    menuBar->show();
    // The area below is worked out from the window's geometry, so the window has to have reached
    // that geometry before the editor is placed in it.
    ASSERT_TRUE(waitFor([&] { return m_window.geometry() == QRect(20, 30, 760, 540); }));
    ASSERT_TRUE(open(insertRecord(Json{{"title", "Hoarding line"}, {"category", "Action"}, {"reference", "ACT-001"}})));
    // The window is top level, so these are screen coordinates like those of the dialog. From a
    // window at (20, 30) of 760 by 540 with a bar of 32, the free area runs from y 62 to 569 and
    // from x 20 to 779.
    const QRect below(m_window.geometry().left(), m_window.geometry().top() + menuBar->height(), m_window.width(),
                      m_window.height() - menuBar->height());
    // The frame geometry includes the title bar if the platform draws one, so that too has to stay
    // clear of the menu bar.
    EXPECT_TRUE(below.contains(m_dialog->frameGeometry()))
        << "the editor at " << m_dialog->frameGeometry().y() << ".." << m_dialog->frameGeometry().bottom()
        << ", the window under its menu bar at " << below.top() << ".." << below.bottom();
}

// Opens three kinds of record with realistic contents and saves a picture of each. Only a failure
// to save is noticed; the pictures are not compared with anything.
TEST_F(ActionEditDialogTest, screenshotsOfTheEditorForAnActionAnRfiAndASiteSurvey) {
    Json photos = Json::array();
    for (int index = 0; index < 4; ++index) {
        photos.push_back(editorPhoto(index).toStdString());
    }
    // Each case names the file to write, the part that must be in the picture, and the record. The
    // survey's title, date and dimensions come from a "site-survey-meta" entry in its client
    // journal, not from columns of their own.
    const struct Case {
        const char* name;
        const char* shownPart; // scrolled into view
        Json fields;
    } cases[] = {
        {"action_edit_dialog_action", "actionPhotoStrip",
         Json{{"title", "Confirm hoarding line with client"}, {"category", "Action"}, {"reference", "ACT-012"},
              {"owner_name", "Priya Shah"}, {"owner_company", "Northgate Build"}, {"raised_by", "Sam Site"},
              {"due_at", "2026-03-09"}, {"details", "Hoarding to move 1.2 m east to clear the footpath."},
              {"cost_impact", 450}, {"photo_urls", photos}}},
        {"action_edit_dialog_rfi", "clientResponseEditField",
         Json{{"title", "Lintel size over the rear opening"}, {"category", "RFI"}, {"reference", "RFI-003"},
              {"status", "Awaiting response"}, {"requires_client_response", true}, {"client_comment", "Which lintel?"},
              {"client_responder", "Client QS"}}},
        {"action_edit_dialog_site_survey", "actionEditPhotos",
         Json{{"title", "Existing drainage run"}, {"category", "Site survey"}, {"reference", "SS-001"},
              {"client_journal", Json::array({Json{{"type", "site-survey-meta"}, {"report_title", "Pre-start survey"},
                                                   {"report_date", "2026-02-27"}, {"dimensions", "12 m run, 100 mm"}}})}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(open(insertRecord(c.fields)));
        // Lets the layout settle first, as scrolling before the parts have their final places
        // could leave the wanted one out of view. The second wait gives the scrolled body time to
        // be painted.
        QTest::qWait(50);
        part<QScrollArea>("actionEditBody")->ensureWidgetVisible(part(c.shownPart), 0, 24);
        QTest::qWait(50);
        EXPECT_FALSE(corvane::testing::saveScreenshotOver(&m_window, m_dialog, QString::fromLatin1(c.name)).isEmpty());
        QTest::mouseClick(button("actionEditCancel"), Qt::LeftButton);
        EXPECT_EQ(outcome(), std::nullopt);
    }
}

// Every line of each text box in view without scrolling, whatever padding the theme gives it: the
// first and the last line inside the box's viewport and nothing to scroll to.
QStringList textBoxesCuttingTheirText(QWidget* root) {
    QStringList cut;
    for (LinesTextEdit* box : root->findChildren<LinesTextEdit*>()) {
        // Boxes hidden for the current type are left out, as they need not have been laid out.
        if (!box->isVisibleTo(root)) {
            continue;
        }
        QTextCursor end(box->document());
        end.movePosition(QTextCursor::End);
        // Cursor rectangles are given in viewport coordinates, so a negative top means the first
        // line is scrolled off and a bottom beyond the height means the last line is cut.
        const QRect last = box->cursorRect(end);
        const QRect first = box->cursorRect(QTextCursor(box->document()));
        const int lines = box->document()->lineCount();
        // A box with more lines than its maximum is expected to scroll and is passed over.
        // QRect::bottom() is the last pixel inside, so in a viewport 48 px high a last line with
        // bottom 47 fits and one with bottom 48 is reported.
        if (lines <= box->maximumLines() &&
            (box->verticalScrollBar()->maximum() > 0 || first.top() < 0 || last.bottom() >= box->viewport()->height())) {
            cut << QStringLiteral("%1: %2 lines, viewport %3 px high, last line ends at %4 px")
                       .arg(box->objectName())
                       .arg(lines)
                       .arg(box->viewport()->height())
                       .arg(last.bottom() + 1);
        }
    }
    return cut;
}

// Fills the four text boxes with the same number of lines, first one and then three, and checks
// that none of them cuts its text. The details, evidence and photo boxes get their text from the
// record, the reply from typing, so both a box that opens full and one that grows are covered.
TEST_F(ActionEditDialogTest, everyTextBoxShowsItsWholeTextAtOneAndThreeLines) {
    const struct Case {
        const char* name;
        QString text;
    } cases[] = {
        {"action_edit_dialog_one_line_texts", QStringLiteral("Hoarding to move east.")},
        {"action_edit_dialog_three_line_texts",
         QStringLiteral("Hoarding to move 1.2 m east.\nFootpath kept open.\nClient to confirm the line.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList lines = c.text.split(QLatin1Char('\n'));
        Json references = Json::array();
        for (const QString& line : lines) {
            // Uses the length of the line as the file name. The three lines have 28, 19 and 27
            // characters, so the references differ and stay short.
            references.push_back(QStringLiteral("https://example.com/%1.jpg").arg(line.size()).toStdString());
        }
        // An RFI that asks for a client response, so the reply field is there together with the
        // other three boxes.
        ASSERT_TRUE(open(insertRecord(Json{{"title", "Lintel size over the rear opening"}, {"category", "RFI"},
                                           {"reference", "RFI-004"}, {"requires_client_response", true},
                                           {"details", c.text.toStdString()}, {"evidence_note", c.text.toStdString()},
                                           {"photo_urls", references}, {"client_comment", "Which lintel?"}})));
        // The reply is typed, line by line, as the user writes it.
        auto* response = part<LinesTextEdit>("clientResponseEditField");
        ASSERT_TRUE(response);
        response->setFocus();
        for (qsizetype index = 0; index < lines.size(); ++index) {
            if (index > 0) {
                // Return goes between the lines and not after the last, so three lines need two
                // presses and the box does not end with an empty fourth.
                QTest::keyClick(response, Qt::Key_Return);
            }
            QTest::keyClicks(response, lines[index]);
        }
        QTest::qWait(50);
        EXPECT_EQ(response->toPlainText(), c.text);
        // Covers all visible boxes of this kind in the dialog, not just the four named below, and
        // lists each one that fails with its measurements.
        const QStringList cut = textBoxesCuttingTheirText(m_dialog);
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
        for (const char* name : {"actionEditDetails", "actionEditEvidence", "actionEditPhotos", "clientResponseEditField"}) {
            auto* box = part<LinesTextEdit>(name);
            ASSERT_TRUE(box) << name;
            // Makes sure the check above was made on the intended number of lines: a box that had
            // lost its text, or wrapped it, would otherwise pass or fail for the wrong reason.
            EXPECT_EQ(box->document()->lineCount(), lines.size()) << name;
            part<QScrollArea>("actionEditBody")->ensureWidgetVisible(box, 0, 24);
            QTest::qWait(20);
            // The box's name is part of the file name, so the two cases and four boxes give eight
            // separate pictures.
            EXPECT_FALSE(corvane::testing::saveScreenshotOver(&m_window, m_dialog,
                                                              QString::fromLatin1(c.name) + QLatin1Char('_') + QLatin1String(name))
                             .isEmpty());
        }
        QTest::mouseClick(button("actionEditCancel"), Qt::LeftButton);
        EXPECT_EQ(outcome(), std::nullopt);
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::actions
