// The tender dialogs of the pre-construction page as an estimator uses them: the date pieces, the
// preview's memory-only add, and against the local backend the add, the controls, the project
// information, the lead estimator and the archive, each read back from the database.
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_date_fields.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_dialogs.h"

#include "app_shell/router/app_redirect.h"
#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "backend/support/backend_fixture.h"
#include "core/async/tasks.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/screenshot.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

#include "support/qstring_printer.h"

namespace corvane::preconstruction {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

// Stands in for the router's navigator: go() goes nowhere and only notes the address, and pop()
// refuses. Tests compare `visited` with a whole list, so a second, unwanted visit fails them as
// surely as a missing one. location() keeps giving the constructor's address even after go(), and
// the live tests put `?tender=<id>` in it to open the page on that tender.
class RecordingNavigator : public PageNavigator {
public:
    explicit RecordingNavigator(QString location) : m_location(std::move(location)) {}
    void go(const QString& location, std::any) override { visited << location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return m_location; }
    QStringList visited;

private:
    QString m_location;
};

// A shown button, or a shown dashboard row, of that name.
QWidget* shown(QWidget* root, const char* name) {
    // Walks every match instead of taking findChild's first one, which may be hidden. isVisible()
    // is also false when an ancestor is hidden, so a button inside a hidden section does not
    // count.
    for (QWidget* button : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
        if (button->isVisible()) {
            return button;
        }
    }
    return nullptr;
}

// The page draws itself again when a change lands, so a button is looked up (and waited for)
// right before it is pressed.
bool clickWhenShown(QWidget* root, const char* name) {
    QWidget* button = nullptr;
    // The last poll leaves its match in `button`, and the click follows with no event loop turn
    // between, so the page has no chance to redraw and delete the button first. On a timeout
    // nothing is pressed and the result is false, which callers assert on.
    const bool found = waitFor([&] {
        button = shown(root, name);
        return button != nullptr;
    });
    if (found) {
        QTest::mouseClick(button, Qt::LeftButton);
    }
    return found;
}

// Replaces the whole text by key clicks, so the field's handlers run for each character and see
// every prefix on the way. An empty `text` just leaves the field cleared. ASSERT_TRUE returns from
// this helper alone, and it needs a void function; the calling test runs on after such a failure.
void typeInto(QWidget* root, const char* name, const QString& text) {
    auto* field = root->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_TRUE(field) << name;
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

// findText matches the whole entry, case included, and gives -1 when there is none;
// setCurrentIndex(-1) would quietly empty the box, hence the check before it. Setting the index
// from code does not emit `activated`, and emits `currentIndexChanged` only when the entry really
// changes.
void choose(QWidget* root, const char* name, const QString& text) {
    auto* box = root->findChild<QComboBox*>(QString::fromLatin1(name));
    ASSERT_TRUE(box) << name;
    const int index = box->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    box->setCurrentIndex(index);
}

// A missing box gives an empty list, so the caller's comparison fails with a readable difference
// instead of crashing.
QStringList itemsOf(QWidget* root, const char* name) {
    QStringList items;
    auto* box = root->findChild<QComboBox*>(QString::fromLatin1(name));
    for (int i = 0; box && i < box->count(); ++i) {
        items << box->itemText(i);
    }
    return items;
}

// Picks `date` in the date picker the click opens.
void pickDate(QWidget* root, QAbstractButton* opener, const QDate& date) {
    // `root` must be an ancestor of the picker, as both the wait for it and the check that it has
    // gone search below `root`. For a picker opened from a dialog the tests pass the page.
    QTest::mouseClick(opener, Qt::LeftButton);
    QDialog* picker = waitForDialog(root, "corvaneDatePicker");
    ASSERT_TRUE(picker);
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(date);
    picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"))->click();
    // The picker may be deleted or merely hidden on closing. The search by name comes first so
    // that isVisible() is not called on a picker that no longer exists.
    ASSERT_TRUE(waitFor([&] { return root->findChild<QDialog*>(QStringLiteral("corvaneDatePicker")) == nullptr || !picker->isVisible(); }));
}

// Confirms the dialog with its button and waits for it to be gone.
void confirm(QWidget* page, QDialog* dialog, const char* button) {
    // The QPointer turns null if the dialog is deleted while closing, so the wait below covers
    // both a deleted and a hidden dialog. Closed does not mean saved: the project information
    // dialog closes on a refused date too. Callers therefore go on to check the message, the list
    // or the row.
    QPointer<QDialog> watched(dialog);
    ASSERT_TRUE(watched);
    auto* pressed = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(pressed) << button;
    QTest::mouseClick(pressed, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
    Q_UNUSED(page);
}

QWidget* shownPanel(QDialog* dialog) {
    return dialog->findChild<QWidget*>(QStringLiteral("preconstructionDialogPanel"));
}

// The row holds a value apart from the text in its time field. Valid text moves the value and is
// rewritten in full form; invalid text stays on screen while the value keeps the last valid time.
TEST(TenderDateFields, theTimeFieldKeepsTheLastValidTimeAndAPickedDateKeepsTheTime) {
    // The zone matters because the two dates lie on either side of London's clock change on 28
    // March 2027. 09:05 on 5 March is 09:05 UTC, but 09:05 on 1 April is 08:05 UTC, so the picked
    // date must keep the local time and not the UTC one.
    const corvane::testing::ZoneScope london("Europe/London");
    QWidget frame;
    CorvaneTheme::apply(&frame, CorvaneTheme::light());
    const DateTime start = DateTime::fromQDateTime(QDateTime(QDate(2027, 3, 5), QTime(17, 0)));
    auto* row = new TenderReturnDateTimeRow(start, QDate(2026, 8, 29), QDate(2030, 1, 1), &frame);
    frame.resize(620, 120);
    row->resize(620, 120);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QLineEdit* time = row->timeField()->edit();
    EXPECT_EQ(time->text(), QStringLiteral("17:00"));
    EXPECT_EQ(time->placeholderText(), QStringLiteral("HH:mm"));
    // endsWith leaves whatever the button draws before its label out of the check.
    EXPECT_TRUE(row->dateButton()->text().endsWith(QStringLiteral("Return date \u00b7 5 Mar 2027")));
    EXPECT_EQ(frame.findChild<QLabel*>(QStringLiteral("tenderReturnTimeNote"))->text(), QStringLiteral("24-hour time"));

    typeInto(&frame, "tenderReturnTime", QStringLiteral("9:05"));
    // There is no Enter and no change of focus before this check: the value follows the typing
    // itself. The text passes through "9", "9:" and "9:0" first, and none of them may be
    // rewritten, or the last key would not complete "9:05".
    EXPECT_EQ(row->value().toLocal().toQDateTime(), QDateTime(QDate(2027, 3, 5), QTime(9, 5)));
    EXPECT_EQ(time->text(), QStringLiteral("09:05")) << "the field then reads the time it holds";
    // One case for each way to fail: an hour past 23, a minute past 59 and a wrong separator.
    // Typing them also passes through prefixes such as "2" or "12:6", which must not be taken as
    // times either, so the value is still 09:05 after each.
    for (const char* invalid : {"24:00", "12:60", "12.30"}) {
        typeInto(&frame, "tenderReturnTime", QString::fromLatin1(invalid));
        EXPECT_EQ(row->value().toLocal().toQDateTime(), QDateTime(QDate(2027, 3, 5), QTime(9, 5))) << invalid;
        EXPECT_EQ(time->text(), QString::fromLatin1(invalid)) << "no error and no rewrite: " << invalid;
    }
    corvane::testing::saveScreenshot(&frame, QStringLiteral("tender-return-time-invalid"));

    // A picked date keeps 09:05 and leaves the typed text alone.
    pickDate(&frame, row->dateButton(), QDate(2027, 4, 1));
    EXPECT_EQ(row->value().toLocal().toQDateTime(), QDateTime(QDate(2027, 4, 1), QTime(9, 5)));
    // Text and value now differ on purpose: the field still shows the last invalid entry while the
    // row holds 09:05.
    EXPECT_EQ(time->text(), QStringLiteral("12.30"));
    EXPECT_TRUE(row->dateButton()->text().endsWith(QStringLiteral("Return date \u00b7 1 Apr 2027")));
}

// The button shows one optional date and reports each change through `changed`, with nullopt for a
// cleared one. The test goes round once: no date, a picked date, no date again.
TEST(TenderDateFields, theOptionalDateButtonShowsItsDateAndOffersToClearIt) {
    QWidget frame;
    CorvaneTheme::apply(&frame, CorvaneTheme::light());
    auto* button = new OptionalTenderDateButton(QStringLiteral("Anticipated SOS"), std::nullopt, QStringLiteral("\u25B6"),
                                                QStringLiteral("sos"), &frame);
    // Starts from a date the test does not pick, so neither the picked date nor the final nullopt
    // can pass without the signal having arrived.
    std::optional<QDate> last = QDate(1999, 1, 1);
    QObject::connect(button, &OptionalTenderDateButton::changed, [&](const std::optional<QDate>& date) { last = date; });
    frame.resize(420, 60);
    button->resize(420, 44);
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_TRUE(button->button()->text().endsWith(QStringLiteral("Anticipated SOS \u00b7 not recorded")));
    EXPECT_FALSE(button->clearButton()->isVisible());

    // The picker opens on today within 1 January 2020 and 1 January ten years on.
    QTest::mouseClick(button->button(), Qt::LeftButton);
    QDialog* picker = waitForDialog(&frame, "corvaneDatePicker");
    ASSERT_TRUE(picker);
    auto* calendar = picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"));
    EXPECT_EQ(calendar->selectedDate(), QDate::currentDate());
    EXPECT_EQ(calendar->minimumDate(), QDate(2020, 1, 1));
    EXPECT_EQ(calendar->maximumDate(), QDate(QDate::currentDate().year() + 10, 1, 1));
    calendar->setSelectedDate(QDate(2025, 3, 5));
    picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"))->click();
    // A picked date is waited for, since it arrives by way of the closing picker. Clearing,
    // further down, is checked straight after the click, so it has to report within that click.
    ASSERT_TRUE(waitFor([&] { return last == QDate(2025, 3, 5); }));
    EXPECT_TRUE(button->button()->text().endsWith(QStringLiteral("Anticipated SOS \u00b7 5 Mar 2025")));
    ASSERT_TRUE(button->clearButton()->isVisible());
    EXPECT_EQ(button->clearButton()->toolTip(), QStringLiteral("Clear Anticipated SOS"));
    corvane::testing::saveScreenshot(&frame, QStringLiteral("tender-optional-date-set"));
    QTest::mouseClick(button->clearButton(), Qt::LeftButton);
    EXPECT_EQ(last, std::nullopt);
    EXPECT_TRUE(button->button()->text().endsWith(QStringLiteral("not recorded")));
}

// The page built with `false` and no backend in its container, showing its preview records. SetUp
// waits for the three tenders they hold, and the tests count from there: four after an add, two
// after an archive.
class PreviewTenderDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        CorvaneTheme::apply(&page, CorvaneTheme::dark());
        page.resize(1280, 900);
        page.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        ASSERT_TRUE(waitFor([&] { return page.controller().tenders().size() == 3; }));
    }

    // The order of these members matters. The page is built from the container and the navigator,
    // so it is declared last: they exist before it, and it is destroyed before them.
    ProviderContainer container;
    RecordingNavigator navigator{QStringLiteral("/pre-construction-preview")};
    IntelligencePage page{container, &navigator, false};
};

TEST_F(PreviewTenderDialogs, anExternalTenderIsAddedInMemoryAndARefusedValueAddsNothing) {
    page.controller().setSection(PreconstructionSection::tenders);
    ASSERT_TRUE(waitFor([&] { return shown(&page, "addExternalTender") != nullptr; }));
    // The accepted value has to come last, as it closes the dialog that the refused ones share.
    // This dialog reads a pound sign and refuses zero and negative amounts. The controls dialog
    // does the reverse: there "£98,500" does not parse and "-5" is stored.
    const struct {
        const char* value;
        bool added;
    } values[] = {{"0", false}, {"-5", false}, {"1.2m", false}, {"abc", false}, {"\u00a398,500", true}};
    // A refused value keeps the one dialog open with its message and the name and client typed.
    ASSERT_TRUE(clickWhenShown(&page, "addExternalTender"));
    QDialog* dialog = waitForDialog(&page, "addExternalTenderDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(itemsOf(dialog, "addTenderStage"),
              (QStringList{QStringLiteral("Tender received"), QStringLiteral("Estimating"), QStringLiteral("Internal review"),
                           QStringLiteral("Submitted")}));
    typeInto(dialog, "addTenderName", QStringLiteral("Canal Basin Offices"));
    typeInto(dialog, "addTenderClient", QStringLiteral("Basin Estates"));
    // A QPointer, so that a dialog wrongly closed and deleted by a refused value fails the check
    // instead of being read after its deletion.
    const QPointer<QDialog> stillOpen(dialog);
    for (const auto& c : values) {
        SCOPED_TRACE(c.value);
        // fromUtf8 is needed for the pound sign, which is two bytes in UTF-8; fromLatin1 would
        // type it as two characters.
        typeInto(dialog, "addTenderValue", QString::fromUtf8(c.value));
        if (c.added) {
            // The stage decides what is checked at the end: a submitted tender starts with
            // progress 1.0 and moves the page to its submitted section.
            choose(dialog, "addTenderStage", tenderWorkStatusLabel(TenderWorkStatus::submitted));
            corvane::testing::saveScreenshotOver(&page, dialog, QStringLiteral("tender-add-external-dialog"));
            confirm(&page, dialog, "addTenderConfirm");
            continue;
        }
        // Pressed directly and not through confirm(), which would wait for a dialog that is meant
        // to stay open. The events are then processed once, so that a wrongly requested close can
        // take effect before the check.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("addTenderConfirm")), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(stillOpen && stillOpen->isVisible());
        auto* refusal = dialog->findChild<QLabel*>(QStringLiteral("preconstructionDialogRefusal"));
        ASSERT_TRUE(refusal && refusal->isVisible());
        EXPECT_EQ(refusal->text(), QStringLiteral("Enter a project name, client and valid tender value."));
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("addTenderName"))->text(), QStringLiteral("Canal Basin Offices"));
        EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("addTenderClient"))->text(), QStringLiteral("Basin Estates"));
        EXPECT_EQ(page.controller().tenders().size(), 3);
    }
    ASSERT_TRUE(waitFor([&] { return page.controller().tenders().size() == 4; }));
    const TenderRecord added = page.controller().tenders().last();
    EXPECT_TRUE(added.id.startsWith(QStringLiteral("external-")));
    bool digits = false;
    // "external-" is nine characters, so mid(9) is the rest of the id. toLongLong reports failure
    // on an empty rest or on any character that is no part of a number.
    added.id.mid(9).toLongLong(&digits);
    EXPECT_TRUE(digits) << added.id.toStdString();
    EXPECT_EQ(added.opportunityId, added.id);
    EXPECT_EQ(added.tenderValue, 98500);
    EXPECT_EQ(added.progress, 1.0);
    EXPECT_EQ(added.status, TenderWorkStatus::submitted);
    EXPECT_EQ(added.bidDecision, BidGateDecision::notRequested);
    // The test leaves the return date alone, so this is the dialog's default: 28 days from today
    // at 17:00 local time.
    EXPECT_EQ(added.returnDate.toLocal().toQDateTime().time(), QTime(17, 0));
    EXPECT_EQ(added.returnDate.toLocal().toQDateTime().date(), QDate::currentDate().addDays(28));
    EXPECT_EQ(page.controller().section(), PreconstructionSection::submitted);
    EXPECT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(&page) == QStringLiteral("Canal Basin Offices added to the central tender programme.");
    }));
}

// Two separate paths in one page. The preview offers no estimator to choose, so the button that
// allocates one leads to a dialog pointing to team access. Then a lead's outcome is recorded and
// read back from the controller.
TEST_F(PreviewTenderDialogs, withoutAnEstimatorTeamAccessIsOfferedAndALeadsOutcomeStaysInMemory) {
    page.controller().openTender(QStringLiteral("tender-riverside-clinic"), PreconstructionSection::tenders);
    ASSERT_TRUE(waitFor([&] { return shown(&page, "tenderOpenEstimating") != nullptr; }));
    ASSERT_TRUE(clickWhenShown(&page, "tenderOpenEstimating"));
    QDialog* none = waitForDialog(&page, "noEstimatorDialog");
    ASSERT_TRUE(none);
    corvane::testing::saveScreenshotOver(&page, none, QStringLiteral("tender-no-estimator-dialog"));
    confirm(&page, none, "noEstimatorOpenTeamAccess");
    ASSERT_TRUE(waitFor([&] { return navigator.visited == QStringList{QStringLiteral("/team-access")}; }));

    // A copy, because recording the outcome changes the controller's list; the stage is read from
    // the list again at the end.
    const IntelligenceOpportunity lead = page.controller().leads().first();
    // recordOutcome goes on only when its dialog is answered, and this test is what answers it.
    // Waiting for the task here would therefore block, so it is started and left running while the
    // dialog is filled in.
    fireAndForget(recordOutcome(&page, &page.controller(), lead));
    QDialog* outcome = waitForDialog(&page, "recordOutcomeDialog");
    ASSERT_TRUE(outcome);
    choose(outcome, "leadOutcome", QStringLiteral("Withdrawn"));
    choose(outcome, "leadOutcomeReason", QStringLiteral("Price"));
    corvane::testing::saveScreenshotOver(&page, outcome, QStringLiteral("lead-record-outcome-dialog"));
    confirm(&page, outcome, "saveLeadOutcome");
    ASSERT_TRUE(waitFor([&] { return page.controller().leadOutcomes().value(lead.id) == QStringLiteral("Withdrawn \u00b7 Price"); }));
    // "Withdrawn" also ends in the lost stage; only the outcome text, made from the two choices
    // with a dot between them, tells it from a lead that was lost.
    EXPECT_EQ(page.controller().leads().first().stage, OpportunityStage::lost);
}

// The outcome box is left untouched, so its first entry, "Tender lost", is what gets confirmed.
// Besides the shorter list, the selection must be empty, as it would otherwise point to a tender
// the list no longer holds.
TEST_F(PreviewTenderDialogs, archivingInThePreviewRemovesTheTenderAndWritesNothing) {
    page.controller().openTender(QStringLiteral("tender-harbour-yard"), PreconstructionSection::submitted);
    ASSERT_TRUE(waitFor([&] { return shown(&page, "tenderOpenArchive") != nullptr; }));
    ASSERT_TRUE(clickWhenShown(&page, "tenderOpenArchive"));
    QDialog* dialog = waitForDialog(&page, "archiveTenderDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(itemsOf(dialog, "archiveOutcome"), (QStringList{QStringLiteral("Tender lost"), QStringLiteral("Withdrawn / no longer proceeding")}));
    corvane::testing::saveScreenshotOver(&page, dialog, QStringLiteral("tender-archive-dialog"));
    confirm(&page, dialog, "archiveTenderConfirm");
    ASSERT_TRUE(waitFor([&] { return page.controller().tenders().size() == 2; }));
    EXPECT_EQ(page.controller().selectedTenderId(), std::nullopt);
    EXPECT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(&page) == QStringLiteral("Harbour Yard Workshops removed from live tenders and retained in reporting.");
    }));
}

// The page against the local backend. Each test gets its own fixture object, and so a new owner
// and a new workspace whose tender list starts empty; that is why tests can wait for a list of
// exactly one or two. Rows are seeded and read back through the fixture, past the page, so a check
// does not rest on the page's own copy.
class LiveTenderDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        AppConfig config = appConfig();
        // Saved before the local address and key go in, because setAppConfig replaces the
        // configuration for the whole process. TearDown puts it back, and googletest runs TearDown
        // even after a fatal failure in the test or in SetUp.
        m_savedConfig = config;
        config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        setAppConfig(config);
        m_client = clientFor(m_owner);
    }
    void TearDown() override { setAppConfig(m_savedConfig); }

    // Gives a client that calls the backend with this user's token. The caller owns it and has to
    // keep it alive longer than the container and the page, since the container is handed only a
    // raw pointer.
    std::unique_ptr<backend::SupabaseClient> clientFor(const corvane::testing::TestUser& user) const {
        backend::SupabaseClientOptions options;
        options.url = QUrl(corvane::testing::BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*client, user.token);
        return client;
    }

    // The page opened at `location` as the owner, once its records are shown.
    std::unique_ptr<IntelligencePage> open(ProviderContainer& container, RecordingNavigator& navigator,
                                           backend::SupabaseClient* client = nullptr) {
        // All four overrides go in before the page is built from the container. Without a `client`
        // the owner's is used.
        container.overrideWithValue(auth::supabaseProvider, client ? client : m_client.get());
        // The page is told the owner's id whichever client it gets. With another user's client the
        // page takes itself to be the owner's while the backend judges the calls by the other
        // token, which is what the refused save at the end of these tests relies on.
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_owner.id));
        container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                    std::optional<workspaces::Workspace>(workspaces::Workspace{m_workspaceId, QStringLiteral("Dialog Co")}));
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
        auto page = std::make_unique<IntelligencePage>(container, &navigator, true);
        CorvaneTheme::apply(page.get(), CorvaneTheme::dark());
        page->resize(1280, 900);
        page->show();
        // EXPECT and not ASSERT, because googletest's ASSERT macros cannot be used in a function
        // that returns a value. After a timeout the page is still returned and the test goes on
        // with the failure noted. A page that has stopped loading but has no workspace id does not
        // count as opened.
        EXPECT_TRUE(waitFor([&] { return !page->controller().isLoading() && page->controller().workspaceId().has_value(); }, 15000));
        return page;
    }

    // Writes the row directly, so no event is recorded for it and eventsOf() starts out empty. The
    // workspace id is put into a copy of `columns` and replaces any given there; columns left out
    // take the database's defaults. Returns the new row's id.
    QString insertTender(const Json& columns) {
        Json row = columns;
        row["workspace_id"] = m_workspaceId.toStdString();
        return json::textOr(json::member(m_fixture.insert(QStringLiteral("intelligence_tenders"), row), "id"));
    }

    // Queries anew on each call, so it can be polled inside waitFor. The row must exist for at(0);
    // an archived tender still has its row and can be read the same way.
    Json tenderRow(const QString& id) const {
        return m_fixture.sql(QStringLiteral("select * from intelligence_tenders where id = $1"), {id}).at(0);
    }

    // One "type: summary" string for each event, oldest first. Sorting by type as well gives
    // events recorded at the same moment a fixed order, so whole lists can be compared.
    QStringList eventsOf(const QString& id) const {
        QStringList events;
        for (const Json& row : m_fixture.sql(
                 QStringLiteral("select event_type, summary from intelligence_tender_events where tender_id = $1 order by recorded_at, event_type"), {id})) {
            events << json::textOr(json::member(row, "event_type")) + QStringLiteral(": ") + json::textOr(json::member(row, "summary"));
        }
        return events;
    }

    // Members are initialised in the order they are declared: the fixture creates the owner, and
    // the workspace needs both. Moving one of these lines up would use a member before it exists.
    corvane::testing::BackendFixture m_fixture;
    corvane::testing::TestUser m_owner = m_fixture.createUser(QStringLiteral("dialog-owner"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Dialog Co"));
    std::unique_ptr<backend::SupabaseClient> m_client;
    AppConfig m_savedConfig;
};

// Here the router builds the page, so the overrides that open() would make are repeated by hand.
// The first tender is added as estimating and stays in the tenders section; the second is added as
// submitted and switches the section.
TEST_F(LiveTenderDialogs, theRoutesAddOpensTheDialogAndAddedTendersLandWithTheirPlanningProjects) {
    ProviderContainer container;
    container.overrideWithValue(auth::supabaseProvider, m_client.get());
    container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_owner.id));
    container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                std::optional<workspaces::Workspace>(workspaces::Workspace{m_workspaceId, QStringLiteral("Dialog Co")}));
    container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    // The dashboard's "New project" choice for a received tender leads to this address.
    RedirectContext context;
    context.signedIn = true;
    context.email = m_owner.email;
    // The lambda copies the context, so the signed-in state and the email have to be set before
    // this line; a later change would not reach the redirect.
    AppRouter router(appRoutes(), [context](const RouteState& state) { return appRedirect(state, context); });
    router.setContainer(&container);
    router.go(QStringLiteral("/pre-construction?add=tendering"));
    // Built without a parent, so the unique_ptr owns the page. The cast below gives null if the
    // redirect led to some other page, which makes the assertion a check of the route too.
    std::unique_ptr<QWidget> built(router.buildPage(0, nullptr));
    auto* page = qobject_cast<IntelligencePage*>(built.get());
    ASSERT_TRUE(page);
    CorvaneTheme::apply(page, CorvaneTheme::dark());
    page->resize(1280, 900);
    page->show();
    QDialog* dialog = waitForDialog(page, "addExternalTenderDialog");
    ASSERT_TRUE(dialog) << "the dashboard's add opens the dialog once the page has loaded";
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("addTenderStage"))->currentText(), QStringLiteral("Tender received"));
    typeInto(dialog, "addTenderName", QStringLiteral("Wharf Street School"));
    typeInto(dialog, "addTenderClient", QStringLiteral("City Education"));
    typeInto(dialog, "addTenderValue", QStringLiteral("1,250,000"));
    choose(dialog, "addTenderStage", QStringLiteral("Estimating"));
    confirm(page, dialog, "addTenderConfirm");
    // The workspace was new, so a single tender can only be the one just added.
    ASSERT_TRUE(waitFor([&] { return page->controller().tenders().size() == 1; }, 15000));
    const TenderRecord added = page->controller().tenders().first();
    EXPECT_TRUE(added.planningProjectId.has_value());
    const Json row = tenderRow(added.id);
    EXPECT_EQ(json::member(row, "tender_value").get<double>(), 1250000);
    // Progress is derived from the chosen stage: 0.35 for estimating here, 1.0 for the submitted
    // tender further down. Comparing doubles exactly works because the stored 0.35 and the literal
    // are read to the same nearest double.
    EXPECT_EQ(json::member(row, "progress").get<double>(), 0.35);
    EXPECT_EQ(json::textOr(json::member(row, "status")), QStringLiteral("estimating"));
    EXPECT_EQ(json::textOr(json::member(row, "origin")), QStringLiteral("external"));
    // The row must name the same planning project as the page's copy, so the link is stored and
    // not just held in memory.
    EXPECT_EQ(json::textOr(json::member(row, "planning_project_id")), *added.planningProjectId);
    EXPECT_EQ(page->controller().section(), PreconstructionSection::tenders);
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page) == QStringLiteral("Wharf Street School added to the central tender programme."); }));

    // A submitted one, added from the list, switches to the submitted section.
    ASSERT_TRUE(waitFor([&] { return shown(page, "addExternalTender") != nullptr; }));
    ASSERT_TRUE(clickWhenShown(page, "addExternalTender"));
    dialog = waitForDialog(page, "addExternalTenderDialog");
    ASSERT_TRUE(dialog);
    typeInto(dialog, "addTenderName", QStringLiteral("Dock Road Clinic"));
    typeInto(dialog, "addTenderClient", QStringLiteral("Harbour Health"));
    typeInto(dialog, "addTenderValue", QStringLiteral("640000"));
    choose(dialog, "addTenderStage", QStringLiteral("Submitted"));
    confirm(page, dialog, "addTenderConfirm");
    ASSERT_TRUE(waitFor([&] { return page->controller().tenders().size() == 2; }, 15000));
    EXPECT_EQ(page->controller().section(), PreconstructionSection::submitted);
    // A new tender goes to the end of the controller's list, so last() is the second one.
    EXPECT_EQ(json::member(tenderRow(page->controller().tenders().last().id), "progress").get<double>(), 1.0);
}

// Three saves of one tender: a value that does not parse, a valid edit that also empties the
// margin, and a negative value. The dialog closes each time, so only the row, the events and the
// message show what happened.
TEST_F(LiveTenderDialogs, theControlsEditWritesANullMarginAndAnUnparsedValueChangesNothing) {
    const QString id = insertTender(Json{{"tender_name", "Quay Hotel"}, {"client_name", "Quay Leisure"}, {"status", "submitted"},
                                         {"tender_value", 900000}, {"tender_margin", 8.5}, {"workstream", "Hotel"},
                                         {"tender_return_at", "2026-10-21T11:00:00Z"}, {"submitted_at", "2026-10-20T09:00:00Z"}});
    ProviderContainer container;
    RecordingNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    ASSERT_TRUE(waitFor([&] { return shown(page.get(), "tenderOpenEdit") != nullptr; }));

    ASSERT_TRUE(clickWhenShown(page.get(), "tenderOpenEdit"));
    QDialog* dialog = waitForDialog(page.get(), "updateTenderControlsDialog");
    ASSERT_TRUE(dialog);
    // The dialog fills its fields with bare numbers, without a currency sign or thousands
    // separators, though it accepts commas when they are typed.
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("editTenderValue"))->text(), QStringLiteral("900000"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("editTenderMargin"))->text(), QStringLiteral("8.5"));
    typeInto(dialog, "editTenderValue", QStringLiteral("\u00a398,500"));
    corvane::testing::saveScreenshotOver(page.get(), dialog, QStringLiteral("tender-update-controls-dialog"));
    confirm(page.get(), dialog, "editTenderSave");
    // Nothing signals that no write was sent, so there is no condition to wait for. The fixed
    // pause gives a wrongly sent change time to reach the row before it is read.
    QTest::qWait(200);
    EXPECT_EQ(json::member(tenderRow(id), "tender_value").get<double>(), 900000) << "the pound sign leaves the value unparsed";
    EXPECT_TRUE(eventsOf(id).isEmpty());

    ASSERT_TRUE(clickWhenShown(page.get(), "tenderOpenEdit"));
    dialog = waitForDialog(page.get(), "updateTenderControlsDialog");
    ASSERT_TRUE(dialog);
    typeInto(dialog, "editTenderValue", QStringLiteral("1,100,000"));
    // Emptying the margin must store null, neither 0 nor the old 8.5. The region in the next line
    // is typed with spaces around it to show that they are trimmed before saving.
    typeInto(dialog, "editTenderMargin", QString());
    typeInto(dialog, "editTenderRegion", QStringLiteral("  North  "));
    confirm(page.get(), dialog, "editTenderSave");
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page.get()) == QStringLiteral("Quay Hotel tender controls updated."); }, 15000));
    const Json row = tenderRow(id);
    EXPECT_EQ(json::member(row, "tender_value").get<double>(), 1100000);
    EXPECT_TRUE(json::member(row, "tender_margin").is_null());
    EXPECT_EQ(json::textOr(json::member(row, "region")), QStringLiteral("North"));
    // The whole save leaves a single event, however many fields it changed, and the earlier
    // attempt with the pound sign left none.
    EXPECT_EQ(eventsOf(id), QStringList{QStringLiteral("tender_controls_updated: Tender value and return controls updated.")});
    EXPECT_EQ(page->controller().selectedTender()->tenderMargin, std::nullopt);
    EXPECT_EQ(page->controller().selectedTender()->tenderValue, 1100000);

    // Any value that reads as a number is stored, a negative one included.
    ASSERT_TRUE(clickWhenShown(page.get(), "tenderOpenEdit"));
    dialog = waitForDialog(page.get(), "updateTenderControlsDialog");
    ASSERT_TRUE(dialog);
    typeInto(dialog, "editTenderValue", QStringLiteral("-5"));
    confirm(page.get(), dialog, "editTenderSave");
    ASSERT_TRUE(waitFor([&] { return json::member(tenderRow(id), "tender_value").get<double>() == -5; }, 15000));
    // Waited for apart from the row, because the page's copy can change a moment after the
    // database does.
    ASSERT_TRUE(waitFor([&] { return page->controller().selectedTender()->tenderValue == -5; }));
}

// Three saves again: one with the dialog as it opens, one refused for its dates, and one with both
// dates cleared. The seeded start and handover are the same day, which is the limit the date rule
// still allows.
TEST_F(LiveTenderDialogs, projectInformationDefaultsToBeConfirmedRefusesAnEarlyHandoverAndClearsDates) {
    const QString id = insertTender(Json{{"tender_name", "Foundry Lofts"}, {"client_name", "Foundry Homes"}, {"status", "estimating"},
                                         {"proposed_project_manager", "Former Manager"}, {"proposed_start_date", "2027-06-01"},
                                         {"proposed_handover_date", "2027-06-01"}, {"site_address", "4 Foundry Way"}});
    ProviderContainer container;
    RecordingNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    ASSERT_TRUE(waitFor([&] { return shown(page.get(), "tenderOpenInformation") != nullptr; }));

    ASSERT_TRUE(clickWhenShown(page.get(), "tenderOpenInformation"));
    QDialog* dialog = waitForDialog(page.get(), "projectInformationDialog");
    ASSERT_TRUE(dialog);
    // No member called "Former Manager" was added to the workspace, so the box falls back to this
    // entry. Saving without touching the box then replaces the stored name, as the row shows
    // below.
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("infoProjectManager"))->currentText(), QStringLiteral("To be confirmed"));
    EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("projectInformationExplanation"))->text().startsWith(QStringLiteral("These are provisional dates.")));
    EXPECT_LE(shownPanel(dialog)->width(), 680);
    // The body fits the panel once laid out: nothing under the scroll bar, nothing to scroll.
    auto* area = dialog->findChild<QScrollArea*>(QStringLiteral("preconstructionDialogScroll"));
    ASSERT_TRUE(waitFor([&] { return area->widget()->width() == area->viewport()->width(); }));
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 0);
    corvane::testing::saveScreenshotOver(page.get(), dialog, QStringLiteral("tender-project-information-dialog"));
    confirm(page.get(), dialog, "projectInformationSave");
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page.get()) == QStringLiteral("Foundry Lofts: pre-construction information saved."); }, 15000));
    Json row = tenderRow(id);
    EXPECT_EQ(json::textOr(json::member(row, "proposed_project_manager")), QStringLiteral("To be confirmed"));
    EXPECT_EQ(json::textOr(json::member(row, "proposed_start_date")), QStringLiteral("2027-06-01")) << "equal dates save";
    EXPECT_EQ(json::textOr(json::member(row, "proposed_handover_date")), QStringLiteral("2027-06-01"));

    // A handover the day before the start is refused, nothing stored.
    ASSERT_TRUE(clickWhenShown(page.get(), "tenderOpenInformation"));
    dialog = waitForDialog(page.get(), "projectInformationDialog");
    ASSERT_TRUE(dialog);
    // 31 May 2027 is one day before the stored start of 1 June, the nearest date that has to be
    // refused. Unlike the dialog that adds a tender, this one closes on the refusal and gives its
    // reason in the page's snack bar, so confirm() still works here.
    pickDate(page.get(), dialog->findChild<QPushButton*>(QStringLiteral("infoHoButton")), QDate(2027, 5, 31));
    confirm(page.get(), dialog, "projectInformationSave");
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page.get()) == QStringLiteral("Anticipated H/O cannot be before anticipated SOS."); }));
    EXPECT_EQ(json::textOr(json::member(tenderRow(id), "proposed_handover_date")), QStringLiteral("2027-06-01"));

    // Both dates cleared: both columns null, the page's tender without them.
    ASSERT_TRUE(clickWhenShown(page.get(), "tenderOpenInformation"));
    dialog = waitForDialog(page.get(), "projectInformationDialog");
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("infoSosClear")), Qt::LeftButton);
    QTest::mouseClick(dialog->findChild<QToolButton*>(QStringLiteral("infoHoClear")), Qt::LeftButton);
    typeInto(dialog, "infoSiteAddress", QString());
    confirm(page.get(), dialog, "projectInformationSave");
    ASSERT_TRUE(waitFor([&] { return json::member(tenderRow(id), "proposed_start_date").is_null(); }, 15000));
    row = tenderRow(id);
    EXPECT_TRUE(json::member(row, "proposed_handover_date").is_null());
    EXPECT_EQ(json::textOr(json::member(row, "site_address")), QString());
    ASSERT_TRUE(waitFor([&] { return !page->controller().selectedTender()->proposedStartDate.has_value(); }));
    EXPECT_FALSE(page->controller().selectedTender()->proposedHandoverDate.has_value());
    // Three saves but two events: the refused one left no trace in the tender's history either.
    EXPECT_EQ(eventsOf(id).size(), 2);
}

// The estimators offered come from the workspace's members, by job title and status. The rest of
// the test shows that allocating one changes its own entries in the tender's workflow map and
// leaves the others as the database has them.
TEST_F(LiveTenderDialogs, allocationOffersActiveEstimatorsAndKeepsAStepSetAfterTheLoad) {
    // `label` names the user account and `name` the member shown in the dialog. The result is the
    // new member's id, needed only for the manager, whose id the allocation has to store.
    const auto member = [&](const char* label, const char* name, const char* title, const char* status) {
        const corvane::testing::TestUser user = m_fixture.createUser(QString::fromLatin1(label));
        return m_fixture.addMember(m_workspaceId, user,
                                   Json{{"display_name", name}, {"job_title", title}, {"status", status}});
    };
    member("senior", "Erin Vale", "Senior Estimator", "active");
    const QString manager = member("manager", "Hal Moss", "Estimating Manager", "active");
    member("head", "Ida Lowe", "Head of Estimating", "active");
    // These two members each miss one condition: Quinn is active without an estimating title, and
    // Gil has the title but is inactive. If either check were dropped, one of them would turn up
    // in the list below.
    member("qs", "Quinn Sharp", "Quantity Surveyor", "active");
    member("gone", "Gil Ward", "Senior Estimator", "inactive");
    const QString id = insertTender(Json{{"tender_name", "Harbour Arts Centre"}, {"client_name", "Harbour Trust"}, {"status", "internal_review"},
                                         {"bid_gate_status", "bid"}, {"lead_estimator_name", "Hal Moss"},
                                         {"workflow_exceptions", Json{{"bid_decision_pack", "{}"}}}});
    ProviderContainer container;
    RecordingNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    ASSERT_TRUE(waitFor([&] { return shown(page.get(), "tenderOpenEstimating") != nullptr; }));
    // Set on the workflow dashboard of another device after this page loaded.
    m_fixture.sql(QStringLiteral("update intelligence_tenders set workflow_exceptions = workflow_exceptions || "
                                 "'{\"step:isv:status\": \"na\"}'::jsonb where id = $1 returning id"),
                  {id});

    ASSERT_TRUE(clickWhenShown(page.get(), "tenderOpenEstimating"));
    QDialog* dialog = waitForDialog(page.get(), "assignEstimatorDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(itemsOf(dialog, "leadEstimator"), (QStringList{QStringLiteral("Erin Vale"), QStringLiteral("Hal Moss"), QStringLiteral("Ida Lowe")}));
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("leadEstimator"))->currentText(), QStringLiteral("Hal Moss"))
        << "the tender's estimator by name";
    corvane::testing::saveScreenshotOver(page.get(), dialog, QStringLiteral("tender-assign-estimator-dialog"));
    // The preselected name is confirmed as it stands. The tender was seeded with a name and no
    // member id, so this save is what first links it to the member.
    confirm(page.get(), dialog, "assignEstimator");
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page.get()) == QStringLiteral("Hal Moss allocated to Harbour Arts Centre."); }, 15000));
    const Json row = tenderRow(id);
    EXPECT_EQ(json::textOr(json::member(row, "status")), QStringLiteral("internal_review")) << "a later stage stays";
    EXPECT_EQ(json::textOr(json::member(row, "lead_estimator_name")), QStringLiteral("Hal Moss"));
    const Json map = json::member(row, "workflow_exceptions");
    // The three entries checked from here came about in different ways: one set behind the page's
    // back, one there from the start and one written by this save. All three have to be in the map
    // together.
    EXPECT_EQ(json::textOr(json::member(map, "step:isv:status")), QStringLiteral("na")) << "the step set since the load survives";
    EXPECT_EQ(json::textOr(json::member(map, "bid_decision_pack")), QStringLiteral("{}"));
    EXPECT_EQ(json::textOr(json::member(map, "lead_estimator_member_id")), manager);
    EXPECT_EQ(eventsOf(id), QStringList{QStringLiteral("estimator_allocated: Hal Moss allocated as lead estimator.")});
    // The page loaded without this step, so its copy must have been refreshed from the stored map
    // and not merely given the new estimator.
    EXPECT_EQ(page->controller().selectedTender()->workflowExceptions.value(QStringLiteral("step:isv:status")), QStringLiteral("na"));

    // "Open Team Access" closes the dialog and goes there, changing nothing.
    ASSERT_TRUE(clickWhenShown(page.get(), "tenderOpenEstimating"));
    dialog = waitForDialog(page.get(), "assignEstimatorDialog");
    ASSERT_TRUE(dialog);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("estimatorOpenTeamAccess")), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return navigator.visited == QStringList{QStringLiteral("/team-access")}; }));
    // Still the one event from the allocation, so leaving by way of team access recorded nothing.
    EXPECT_EQ(eventsOf(id).size(), 1);
}

// Runs the archive twice in one workspace, for a tender that came from a lead and for an external
// one, each with a different outcome. The leads are checked after both, so the second archive is
// covered as well.
TEST_F(LiveTenderDialogs, archivingWritesTheDefaultReasonsAndMarksOnlyATendersOwnLeadLost) {
    const QString leadId = json::textOr(json::member(
        m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                         Json{{"workspace_id", m_workspaceId.toStdString()}, {"canonical_name", "Mill Race Homes"},
                              {"origin", "manual_client"}, {"stage", "tendering"}}),
        "id"));
    const QString fromLead = insertTender(Json{{"tender_name", "Mill Race Homes"}, {"status", "estimating"}, {"opportunity_id", leadId.toStdString()}});
    const QString external = insertTender(Json{{"tender_name", "Beacon Court"}, {"status", "submitted"}, {"origin", "external"}});
    // Each row pairs the label chosen in the dialog with the status and the reason the backend
    // must hold afterwards. The test types no reason, so the texts are the defaults for the
    // outcome: "Tender lost" gives "lost" and "Tender recorded as lost."
    const struct {
        QString tender;
        const char* outcome;
        const char* status;
        const char* reason;
    } cases[] = {{fromLead, "Tender lost", "lost", "Tender recorded as lost."},
                 {external, "Withdrawn / no longer proceeding", "withdrawn", "Tender withdrawn."}};
    for (const auto& c : cases) {
        ProviderContainer container;
        RecordingNavigator navigator(QStringLiteral("/pre-construction?tender=") + c.tender);
        auto page = open(container, navigator);
        ASSERT_TRUE(waitFor([&] { return shown(page.get(), "tenderOpenArchive") != nullptr; }));
        // Taken before archiving, because the selection is empty afterwards and the message still
        // has to be checked against the name.
        const QString name = page->controller().selectedTender()->name;
        ASSERT_TRUE(clickWhenShown(page.get(), "tenderOpenArchive"));
        QDialog* dialog = waitForDialog(page.get(), "archiveTenderDialog");
        ASSERT_TRUE(dialog);
        choose(dialog, "archiveOutcome", QString::fromLatin1(c.outcome));
        confirm(page.get(), dialog, "archiveTenderConfirm");
        ASSERT_TRUE(waitFor([&] {
            return corvane::testing::snackBarText(page.get()) == name + QStringLiteral(" removed from live tenders and retained in reporting.");
        }, 15000));
        EXPECT_EQ(page->controller().selectedTenderId(), std::nullopt);
        // The row is read after the archive, so the tender leaves the page's list while its record
        // stays, with a new status, a reason and the time of the outcome.
        const Json row = tenderRow(c.tender);
        EXPECT_EQ(json::textOr(json::member(row, "status")), QString::fromLatin1(c.status));
        EXPECT_EQ(json::textOr(json::member(row, "follow_up_status")), QString::fromLatin1(c.reason));
        EXPECT_FALSE(json::member(row, "outcome_at").is_null());
        EXPECT_EQ(eventsOf(c.tender), QStringList{QStringLiteral("tender_archived: ") + QString::fromLatin1(c.reason)});
    }
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select stage from intelligence_opportunities where id = $1"), {leadId}), QStringLiteral("lost"));
    // The check above shows that the linked lead was marked; this count shows that it was the only
    // one, so archiving the external tender marked no lead. sqlValue gives text, hence "1".
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select count(*) from intelligence_opportunities where workspace_id = $1 and stage = 'lost'"),
                                 {m_workspaceId}),
              QStringLiteral("1"));
}

// A site manager may read the page's records here but the backend refuses the change: the common
// message, no success message, the page's copy as it was.
TEST_F(LiveTenderDialogs, aRefusedSaveShowsTheCommonMessageAndKeepsThePagesCopy) {
    const QString id = insertTender(Json{{"tender_name", "Signal Box Cafe"}, {"client_name", "Rail Heritage"}, {"status", "submitted"},
                                         {"tender_value", 250000}, {"submitted_at", "2026-10-20T09:00:00Z"}});
    const corvane::testing::TestUser site = m_fixture.createUser(QStringLiteral("site-manager"));
    m_fixture.addMember(m_workspaceId, site, Json{{"display_name", "Sid Field"}, {"job_title", "Site Manager"}, {"company_role", "member"}});
    // A copy of the tender's bid pack lets them read it, not change it.
    m_fixture.insert(QStringLiteral("intelligence_bid_approval_notifications"),
                     Json{{"workspace_id", m_workspaceId.toStdString()}, {"tender_id", id.toStdString()},
                          {"recipient_user_id", site.id.toStdString()}, {"notification_role", "cc"}});
    // Declared before the container and the page, so it is destroyed after both of them; the
    // container holds only its raw pointer.
    const std::unique_ptr<backend::SupabaseClient> siteClient = clientFor(site);
    ProviderContainer container;
    RecordingNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator, siteClient.get());
    // The site manager must be able to read the tender, or the test would show a failed load and
    // not a refused save. A failure here prints the page's own error.
    ASSERT_TRUE(page->controller().selectedTender()) << page->controller().persistenceError().value_or(QString()).toStdString();
    ASSERT_TRUE(waitFor([&] { return shown(page.get(), "tenderOpenEdit") != nullptr; }));
    // A copy of the whole record, as selectedTender() refers to the page's current one. The
    // comparison at the end then covers every field that the record's equality looks at, not the
    // value alone.
    const TenderRecord before = *page->controller().selectedTender();
    ASSERT_TRUE(clickWhenShown(page.get(), "tenderOpenEdit"));
    QDialog* dialog = waitForDialog(page.get(), "updateTenderControlsDialog");
    ASSERT_TRUE(dialog);
    typeInto(dialog, "editTenderValue", QStringLiteral("300000"));
    confirm(page.get(), dialog, "editTenderSave");
    ASSERT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(page.get()) ==
               QStringLiteral("The change could not be saved to the live pre-construction record. Please retry.");
    }, 15000));
    // The same message is checked again after a pause, so that a success message arriving late and
    // replacing it would be noticed.
    QTest::qWait(200);
    EXPECT_EQ(corvane::testing::snackBarText(page.get()),
              QStringLiteral("The change could not be saved to the live pre-construction record. Please retry."));
    EXPECT_EQ(*page->controller().selectedTender(), before);
    // The row still has the seeded 250000 and not the typed 300000, so the change was refused by
    // the backend itself and not just reported as failed.
    EXPECT_EQ(json::member(tenderRow(id), "tender_value").get<double>(), 250000);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
