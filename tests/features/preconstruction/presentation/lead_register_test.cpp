// The leads register as an estimator works it: the preview's demonstration leads searched,
// journalled, followed up and deleted on the device; and against the local backend a lead added
// from the dashboard's address, a contact recorded, its owner changed and the lead deleted, each
// read back from the database.
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"
#include "features/preconstruction/presentation/lead_register/lead_operations.h"
#include "features/preconstruction/presentation/lead_register/lead_register.h"

#include "app_shell/router/app_redirect.h"
#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/async/tasks.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/storage/app_preferences.h"
#include "core/theme/corvane_theme.h"
#include "core/time/clock.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/preconstruction/data/preconstruction_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/screenshot.h"
#include "support/temp_app_data.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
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

// Stands in for the app's navigator in the tests that build the page directly. The page is told
// one fixed location, whose query names the section and, with add=lead, the dialog to open.
// Nothing moves: go() notes the target in visited and drops its second argument, and location()
// keeps its first answer.
class LeadNavigator : public PageNavigator {
public:
    explicit LeadNavigator(QString location) : m_location(std::move(location)) {}
    void go(const QString& location, std::any) override { visited << location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return m_location; }
    QStringList visited;

private:
    QString m_location;
};

// The trailing underscore is needed because register is a reserved word in C++. Registers that are
// hidden are passed over, and nullptr comes back while none is visible, so callers poll it inside
// waitFor.
LeadRegister* register_(QWidget* root) {
    for (LeadRegister* view : root->findChildren<LeadRegister*>()) {
        if (view->isVisible()) {
            return view;
        }
    }
    return nullptr;
}

// Collects the rows on show at this moment, in the order findChildren meets them. The pointers
// hold until the register is rebuilt, so the tests call this again after each change instead of
// keeping a list.
QList<LeadRegisterRow*> rowsOf(QWidget* root) {
    QList<LeadRegisterRow*> rows;
    for (LeadRegisterRow* row : root->findChildren<LeadRegisterRow*>()) {
        if (row->isVisible()) {
            rows << row;
        }
    }
    return rows;
}

// Matches the whole name exactly and returns the first such row, or nullptr. The name label is
// read without a check, so a visible row has to carry one.
LeadRegisterRow* rowNamed(QWidget* root, const QString& name) {
    for (LeadRegisterRow* row : rowsOf(root)) {
        if (row->findChild<QLabel*>(QStringLiteral("preconstructionLeadName"))->text() == name) {
            return row;
        }
    }
    return nullptr;
}

// Comparing this list with an expected one checks the count, the order and the names at once,
// which is how the search result and the first load are proved.
QStringList rowNames(QWidget* root) {
    QStringList names;
    for (LeadRegisterRow* row : rowsOf(root)) {
        names << row->findChild<QLabel*>(QStringLiteral("preconstructionLeadName"))->text();
    }
    return names;
}

// An empty string comes back both when no such label is visible and when the visible one has no
// text, so a test that expects emptiness accepts either. Hidden labels of the same name are
// skipped.
QString shownText(QWidget* root, const char* name) {
    for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
        if (label->isVisible()) {
            return label->text();
        }
    }
    return {};
}

// The value under a caption block of a row.
QString valueOf(QWidget* row, const char* block) {
    auto* box = row->findChild<QWidget*>(QString::fromLatin1(block));
    // A missing block gives an empty string, but a block that is there must hold its value label.
    // The lookup stays inside the block because the value labels share one object name.
    return box ? box->findChild<QLabel*>(QStringLiteral("leadValueText"))->text() : QString();
}

// Unlike shownText this takes hidden labels too and keeps them all in findChildren order. The
// details test depends on that order: it pairs the nth label with the nth value.
QStringList texts(QWidget* root, const char* name) {
    QStringList found;
    for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
        found << label->text();
    }
    return found;
}

// Chooses a row's menu entry as the user does once the menu is open.
void chooseAction(QWidget* row, const QString& label) {
    auto* menu = row->findChild<QMenu*>(QStringLiteral("leadActionsMenu"));
    // A fatal assertion leaves only the function it stands in, and that function must return void.
    // In this helper and those below, the failure is recorded and the calling test goes on with
    // its next line.
    ASSERT_TRUE(menu);
    for (QAction* action : menu->actions()) {
        if (action->text() == label) {
            // The action is triggered directly, so no popup has to be opened. The return keeps a
            // match from running on to FAIL, which is reached only when no entry has the label,
            // and then prints it.
            action->trigger();
            return;
        }
    }
    FAIL() << label.toStdString();
}

QLineEdit* searchField(QWidget* page) {
    for (QLineEdit* field : page->findChildren<QLineEdit*>(QStringLiteral("leadRegisterSearch"))) {
        if (field->isVisible()) {
            return field;
        }
    }
    return nullptr;
}

// Types into the search one key at a time: every key rebuilds the register and its field.
void typeSearch(QWidget* page, const QString& text, bool replace = false) {
    // The old text is selected and not deleted, so the first key typed takes its place and the
    // rest follow. An empty text would therefore leave the field as it was.
    if (replace) {
        ASSERT_TRUE(waitFor([&] { return searchField(page) != nullptr; }));
        searchField(page)->selectAll();
    }
    for (const QChar key : text) {
        // The field is looked up for each key, since the one that took the last key may have been
        // replaced. Processing events after the key gives the rebuild a chance to run before the
        // next lookup.
        ASSERT_TRUE(waitFor([&] { return searchField(page) != nullptr; }));
        QTest::keyClick(searchField(page), key.toLatin1());
        QCoreApplication::processEvents();
    }
}

// Replaces what the field holds: the text is selected and deleted before the keys are sent. That
// lets the lead's value be typed a second time after the dialog has refused the first.
void typeInto(QWidget* root, const char* name, const QString& text) {
    auto* field = root->findChild<QLineEdit*>(QString::fromLatin1(name));
    ASSERT_TRUE(field) << name;
    field->selectAll();
    field->del();
    QTest::keyClicks(field, text);
}

// Types at the cursor and clears nothing, so it suits a text area that is still empty.
void writeInto(QWidget* root, const char* name, const QString& text) {
    auto* area = root->findChild<QPlainTextEdit*>(QString::fromLatin1(name));
    ASSERT_TRUE(area) << name;
    area->setFocus();
    QTest::keyClicks(area, text);
}

// The picker is searched for under root, so root has to be a widget the picker descends from; the
// test passes the page, not the dialog holding the button. The date is set on the calendar
// directly, and the confirm button then hands it back.
void pickDate(QWidget* root, QAbstractButton* opener, const QDate& date) {
    QTest::mouseClick(opener, Qt::LeftButton);
    QDialog* picker = waitForDialog(root, "corvaneDatePicker");
    ASSERT_TRUE(picker);
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(date);
    // The dialog may be deleted as it closes. QPointer turns null in that case, so the wait below
    // can ask about it without touching freed memory, and it accepts either a deleted or a hidden
    // dialog.
    QPointer<QDialog> watched(picker);
    picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"))->click();
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
}

// For buttons that close their dialog: it fails if the dialog is still visible when the wait runs
// out. A click that should leave the dialog open, such as confirming an incomplete lead, is sent
// with mouseClick instead.
void press(QDialog* dialog, const char* button) {
    QPointer<QDialog> watched(dialog);
    auto* found = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(found) << button;
    QTest::mouseClick(found, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); })) << button;
}

// The date comes from the application's own clock in local time, which the fixture sets to London,
// so expected dates are counted in the same zone as the shown ones.
QDate today() { return Clock::instance().now().toLocal().toQDateTime().date(); }

// The C locale keeps month names in English whatever the machine is set to: 5 March 2025 reads "5
// Mar 2025".
QString dayText(const QDate& date) { return QLocale::c().toString(date, QStringLiteral("d MMM yyyy")); }

// Gives each test its own application data and a fixed time zone. Preferences are closed before
// the platform starts and again after the test, so that one test's store is not carried into the
// next.
class LeadRegisterTest : public ::testing::Test {
protected:
    void SetUp() override {
        closeAppPreferencesForTesting();
        // Blocks until the platform is ready, for at most ten seconds, because the tests read
        // providers and build pages straight after SetUp.
        async::runToCompletion(initialiseAppPlatform(), std::chrono::seconds(10));
    }
    void TearDown() override { closeAppPreferencesForTesting(); }

    // As members, these two are in place before SetUp runs and are destroyed after TearDown, so
    // the zone and the temporary folder cover both the platform's start and the closing of the
    // preferences.
    const corvane::testing::ZoneScope m_london{"Europe/London"};
    const corvane::testing::TempAppData m_appData;
};

// A name longer than its two lines shows its lines whole from the top, never a middle clipped
// above and below, at every width the row takes between a wide window and a small one.
TEST_F(LeadRegisterTest, aLongLeadNameShowsWholeLinesWithinItsTwoLines) {
    LeadRegisterRowData data;
    data.lead.canonicalName =
        QStringLiteral("Riverside Quarter Phase Two Mixed Use Residential Tower, Podium Retail Units, "
                       "Basement Car Park and Public Realm Improvements with Highway Works");
    data.lead.address = QStringLiteral("14 Wharf Road, Leeds");
    data.client = QStringLiteral("Northbank Developments");
    data.temperature = QStringLiteral("Warm");
    QWidget host;
    CorvaneTheme::apply(&host, CorvaneTheme::light());
    // The host owns the row, and no page is involved: the row is built from plain data, with
    // neither sector nor type filled in, which the last check of this test relies on.
    auto* row = new LeadRegisterRow(data, {}, &host);
    for (const int width : {1180, 1000, 760, 560}) {
        host.resize(width, 400);
        // The row gets exactly the height it asks for at this width. A widget without
        // height-for-width answers -1, and then 240 is used.
        row->setGeometry(0, 0, width, row->heightForWidth(width) > 0 ? row->heightForWidth(width) : 240);
        host.show();
        auto* name = row->findChild<QLabel*>(QStringLiteral("preconstructionLeadName"));
        // Before the first layout a label has a meaningless size. Being visible, wider than zero
        // and narrower than the row shows that the row has placed it.
        ASSERT_TRUE(waitFor([&] { return name->isVisible() && name->width() > 0 && name->width() < width; }))
            << width;
        // Changing the geometry can leave layout requests in the queue. They are delivered now,
        // for all receivers, so that the heights below are measured on the settled layout.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        EXPECT_EQ(name->text(), data.lead.canonicalName) << "the whole name stays the label's text";
        EXPECT_LE(name->heightForWidth(name->width()), name->height())
            << width << ": the lines it lays out are taller than the label, so they are clipped";
        // Room for two lines plus four pixels. With a line spacing of 20 the limit is 44, so a
        // label grown to three lines, 60 high, would fail here, while the check above catches one
        // that is too short for its text.
        EXPECT_LE(name->height(), name->fontMetrics().lineSpacing() * 2 + 4) << width;
        corvane::testing::saveScreenshot(&host, QStringLiteral("lead-register-long-name-%1").arg(width));
    }
    // Neither sector nor type recorded: no line of a bare separator under the client.
    EXPECT_EQ(shownText(row, "leadSectorLine"), QString());
}

// The dialog is a window of its own over the page; where the system composes no see-through
// windows its unpainted ground shows black, so it draws the page under its shade itself.
TEST_F(LeadRegisterTest, theAddLeadShadeShowsThePageUnderItDimmedNotABlackGround) {
    ProviderContainer container;
    LeadNavigator navigator(QStringLiteral("/pre-construction-preview?section=leads&add=lead"));
    IntelligencePage page(container, &navigator, false);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    // Set after the dark theme so that the page is white. White under a shade then lies clearly
    // between a black ground, red 0, and an undimmed page, red 255.
    page.setStyleSheet(QStringLiteral("background: #FFFFFF;"));
    page.resize(1280, 720);
    page.show();
    QDialog* add = waitForDialog(&page, "addLeadDialog");
    ASSERT_TRUE(add);
    // grab() renders the dialog alone, without the window behind it, so the page's colour can
    // appear in the image only if the dialog paints it. The conversion gives a known format with
    // alpha to read.
    const QImage shown = add->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor beside = shown.pixelColor(5, 5); // beside the panel, over the page
    EXPECT_EQ(beside.alpha(), 255);
    // The two bounds leave room for the exact strength of the shade: a half-black one over white
    // would give about 128.
    EXPECT_GT(beside.red(), 80) << "the white page shows through the shade";
    EXPECT_LT(beside.red(), 200) << "and is dimmed";
    add->reject();
}

// The steps build on one another: the three leads are counted first, the follow-up is then saved
// on one of them, and that same lead is deleted, so the journal has an entry to lose. The
// container has no overrides, so the providers run on their defaults.
TEST_F(LeadRegisterTest, thePreviewRegisterSearchesFollowsUpAndDeletesOnTheDeviceOnly) {
    ProviderContainer container;
    LeadNavigator navigator(QStringLiteral("/pre-construction-preview?section=leads"));
    IntelligencePage page(container, &navigator, false);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    ASSERT_TRUE(waitFor([&] { return rowsOf(&page).size() == 3; }));
    const QString summary = shownText(&page, "leadRegisterSummary");
    // Only the start and the end of the sentence are checked; the amount between them is left
    // open. The whole text is kept to compare with after the search.
    EXPECT_TRUE(summary.startsWith(QStringLiteral("3 tracked leads \u00b7 "))) << summary.toStdString();
    EXPECT_TRUE(summary.endsWith(QStringLiteral(" potential value. Open a row to manage its status or add formal tender information.")));
    ASSERT_TRUE(waitFor([&] { return register_(&page) && register_(&page)->searchBesideTitle(); }));
    EXPECT_TRUE(rowsOf(&page).first()->isWide());
    EXPECT_TRUE(rowsOf(&page).first()->contextInOneLine());
    corvane::testing::saveScreenshot(&page, QStringLiteral("lead-register-wide"));

    // Words apart by several spaces must both be there; a search matching none keeps the header.
    typeSearch(&page, QStringLiteral("zzz-nothing"));
    ASSERT_TRUE(waitFor([&] { return shownText(&page, "leadRegisterEmptyTitle") == QStringLiteral("No leads match your search"); }));
    EXPECT_EQ(shownText(&page, "leadRegisterEmptyHint"), QStringLiteral("Search by project, client, owner, location, contact or status."));
    // The summary still speaks of all three leads while the list is empty: it does not follow the
    // search.
    EXPECT_EQ(shownText(&page, "leadRegisterSummary"), summary);
    ASSERT_TRUE(waitFor([&] { return searchField(&page) && searchField(&page)->hasFocus(); })) << "typing goes on in the rebuilt field";
    EXPECT_EQ(searchField(&page)->text(), QStringLiteral("zzz-nothing"));
    corvane::testing::saveScreenshot(&page, QStringLiteral("lead-register-no-match"));
    // The outer spaces are ignored and the gap of four splits the words, so "Lakeside" and "Hotel"
    // both match "Lakeside Hotel Upgrade" although the typed text as a whole does not occur in it.
    typeSearch(&page, QStringLiteral("  Lakeside    Hotel "), true);
    ASSERT_TRUE(waitFor([&] { return rowNames(&page) == QStringList{QStringLiteral("Lakeside Hotel Upgrade")}; }));
    typeSearch(&page, QStringLiteral("   "), true);
    ASSERT_TRUE(waitFor([&] { return rowsOf(&page).size() == 3; })) << "spaces only show every lead";

    // Narrower pages: the row stacks below 1050, the context wraps below 850, the search drops under the title.
    for (const int width : {1000, 800}) {
        page.resize(width, 1000);
        // The page lays out after the resize, then each row rearranges for its new width.
        EXPECT_TRUE(waitFor([&] {
            // The row is fetched anew on each poll and judged by its own width, not the page's. At
            // a page width of 800 the row is below 850, so its context must wrap; at 1000 the
            // expected answer follows from the measured width. The height check makes sure the
            // wrapped context is not squeezed.
            LeadRegisterRow* row = rowsOf(&page).first();
            auto* context = row->findChild<QWidget*>(QStringLiteral("leadActionContext"));
            return row->width() < width && !row->isWide() && row->contextInOneLine() == (row->width() >= 850) &&
                   context->height() >= context->minimumSizeHint().height();
        })) << width << " row " << rowsOf(&page).first()->width() << " wide " << rowsOf(&page).first()->isWide() << " line "
            << rowsOf(&page).first()->contextInOneLine();
        corvane::testing::saveScreenshot(&page, QStringLiteral("lead-register-%1").arg(width));
    }
    // The page is still at 800 from the last turn of the loop, which is the width this check is
    // meant for.
    EXPECT_TRUE(waitFor([&] { return !register_(&page)->searchBesideTitle(); }));
    page.resize(1440, 1000);

    // A status update with a follow-up ten days away: a device entry, "Hot" and the next follow-up.
    LeadRegisterRow* quayside = rowNamed(&page, QStringLiteral("Quayside Offices Refresh"));
    ASSERT_TRUE(quayside);
    // The badge is absent as a widget, not shown with a zero. After the save it is there and reads
    // 1.
    EXPECT_FALSE(quayside->findChild<QLabel*>(QStringLiteral("leadJournalBadge"))) << "no journal entry yet";
    chooseAction(quayside, QStringLiteral("Update status"));
    QDialog* update = waitForDialog(&page, "leadUpdateDialog");
    ASSERT_TRUE(update);
    writeInto(update, "leadUpdateSummary", QStringLiteral("Client confirmed the tender window"));
    // The opener sits in the update dialog, but the picker is looked for from the page.
    pickDate(&page, update->findChild<QPushButton*>(QStringLiteral("leadUpdateFollowUp")), today().addDays(10));
    EXPECT_EQ(update->findChild<QPushButton*>(QStringLiteral("leadUpdateFollowUp"))->text(),
              QStringLiteral("Next follow-up \u00b7 ") + dayText(today().addDays(10)));
    corvane::testing::saveScreenshotOver(&page, update, QStringLiteral("lead-capture-status-dialog"));
    press(update, "leadUpdateSave");
    ASSERT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(&page) == QStringLiteral("Status update saved against Quayside Offices Refresh.");
    }));
    // value() gives an empty list for an unknown lead, so the size check also covers an entry
    // stored under another id.
    const QList<LeadActionJournalEntry> entries = container.read(leadActionJournalProvider).value(QStringLiteral("preview-quayside-offices-lead"));
    ASSERT_EQ(entries.size(), 1);
    // The prefix marks an entry kept on the device. The live test checks the opposite, that an
    // entry taken by the backend has an id without it.
    EXPECT_TRUE(entries.first().id.startsWith(QStringLiteral("local-")));
    ASSERT_TRUE(waitFor([&] {
        LeadRegisterRow* row = rowNamed(&page, QStringLiteral("Quayside Offices Refresh"));
        return row && row->findChild<QLabel*>(QStringLiteral("leadTemperaturePill"))->text() == QStringLiteral("Hot");
    }));
    // The earlier pointer belongs to the register as it was before the save, so the row is looked
    // up again before its new values are read.
    quayside = rowNamed(&page, QStringLiteral("Quayside Offices Refresh"));
    EXPECT_EQ(valueOf(quayside, "leadContextNextFollowUp"), dayText(today().addDays(10)));
    EXPECT_EQ(quayside->findChild<QLabel*>(QStringLiteral("leadJournalBadge"))->text(), QStringLiteral("1"));

    // The journal shows the entry with its follow-up.
    QTest::mouseClick(quayside->findChild<QToolButton*>(QStringLiteral("leadJournalButton")), Qt::LeftButton);
    QDialog* journal = waitForDialog(&page, "leadJournalDialog");
    ASSERT_TRUE(journal);
    EXPECT_EQ(texts(journal, "leadJournalKind"), QStringList{QStringLiteral("STATUS UPDATE")});
    EXPECT_EQ(texts(journal, "leadJournalFollowUp"), QStringList{QStringLiteral("Follow up ") + dayText(today().addDays(10))});
    corvane::testing::saveScreenshotOver(&page, journal, QStringLiteral("lead-journal-dialog"));
    press(journal, "leadJournalClose");

    // Without an active team member the owner cannot be assigned.
    chooseAction(rowNamed(&page, QStringLiteral("Market Arcade Fit Out")), QStringLiteral("Assign owner"));
    ASSERT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(&page) == QStringLiteral("Add an active team member in Team Access before assigning a lead owner.");
    }));
    // The message comes instead of the dialog, not along with it.
    EXPECT_FALSE(page.findChild<QDialog*>(QStringLiteral("assignLeadOwnerDialog")));

    // Deleting a demonstration lead: row, journal and owner gone on the device.
    chooseAction(rowNamed(&page, QStringLiteral("Quayside Offices Refresh")), QStringLiteral("Delete lead"));
    QDialog* confirm = waitForDialog(&page, "deleteLeadDialog");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->findChild<QLabel*>(QStringLiteral("deleteLeadMessage"))->text(),
              QStringLiteral("Quayside Offices Refresh will be permanently removed from Leads, including its status and contact journal. "
                             "This cannot be undone."));
    corvane::testing::saveScreenshotOver(&page, confirm, QStringLiteral("lead-delete-confirmation"));
    press(confirm, "deleteLeadConfirm");
    ASSERT_TRUE(waitFor([&] { return rowsOf(&page).size() == 2; }));
    EXPECT_EQ(corvane::testing::snackBarText(&page), QStringLiteral("Quayside Offices Refresh deleted from Leads."));
    // contains() asks for the key itself, because value() would look the same for a lead with an
    // empty journal. The owner is checked twice, in the provider and in the page controller's
    // maps, since the page keeps names of its own.
    EXPECT_FALSE(container.read(leadActionJournalProvider).contains(QStringLiteral("preview-quayside-offices-lead")));
    EXPECT_FALSE(container.read(leadOwnerAssignmentsProvider).contains(QStringLiteral("preview-quayside-offices-lead")));
    EXPECT_FALSE(page.controller().leadMaps().ownerNames.contains(QStringLiteral("preview-quayside-offices-lead")));
    // Sixteen characters reach just past the noun: "2 tracked leads " ends with the space after
    // the plural. In the singular the same length ends with the dot, so a wrongly added s would
    // show.
    EXPECT_EQ(shownText(&page, "leadRegisterSummary").left(16), QStringLiteral("2 tracked leads "));

    // One lead left reads in the singular.
    const QString another = rowsOf(&page).first()->findChild<QLabel*>(QStringLiteral("preconstructionLeadName"))->text();
    chooseAction(rowNamed(&page, another), QStringLiteral("Delete lead"));
    QDialog* second = waitForDialog(&page, "deleteLeadDialog");
    ASSERT_TRUE(second);
    press(second, "deleteLeadConfirm");
    ASSERT_TRUE(waitFor([&] { return rowsOf(&page).size() == 1; }));
    EXPECT_EQ(shownText(&page, "leadRegisterSummary").left(16), QStringLiteral("1 tracked lead \u00b7")) << shownText(&page, "leadRegisterSummary").toStdString();
}

// Runs the register against the local backend with a signed-in owner and a workspace made for the
// test. The application's configuration is shared by the whole process, so it is saved in SetUp
// and put back in TearDown.
class LiveLeadRegister : public LeadRegisterTest {
protected:
    void SetUp() override {
        LeadRegisterTest::SetUp();
        AppConfig config = appConfig();
        m_savedConfig = config;
        config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        setAppConfig(config);
        backend::SupabaseClientOptions options;
        options.url = QUrl(corvane::testing::BackendEnvironment::get().url);
        options.anonKey = config.supabaseAnonKey;
        m_client = std::make_unique<backend::SupabaseClient>(options);
        // From here on the client's requests carry the owner's token, so the backend applies that
        // user's rights. The fixture's own SQL is used beside it to see what was really stored.
        corvane::testing::callAs(*m_client, m_owner.token);
    }
    void TearDown() override {
        setAppConfig(m_savedConfig);
        LeadRegisterTest::TearDown();
    }

    // Has to run before the page is built, so that the page's first reads already find the test's
    // client, user and workspace. The container receives a bare pointer to the client; the
    // containers are local to the tests and so end before the fixture's m_client does.
    void bind(ProviderContainer& container, std::optional<QString> workspaceId) {
        container.overrideWithValue(auth::supabaseProvider, m_client.get());
        container.overrideWithValue(auth::currentUserIdProvider, std::optional<QString>(m_owner.id));
        std::optional<workspaces::Workspace> workspace;
        // Without an id the override still applies, but with no active workspace.
        if (workspaceId) {
            workspace = workspaces::Workspace{*workspaceId, QStringLiteral("Lead Co")};
        }
        container.overrideWithValue(workspaces::activeWorkspaceProvider, workspace);
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::optional<permissions::WorkspaceMember>());
    }

    // The order of these members matters: m_owner is created through m_fixture, and m_workspaceId
    // needs both. Moving the fixture below them would use it before it is constructed.
    corvane::testing::BackendFixture m_fixture;
    corvane::testing::TestUser m_owner = m_fixture.createUser(QStringLiteral("lead-owner"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Lead Co"));
    std::unique_ptr<backend::SupabaseClient> m_client;
    AppConfig m_savedConfig;
};

TEST_F(LiveLeadRegister, aLeadAddedFromTheDashboardIsStoredJournalledContactedReassignedAndDeleted) {
    // Erin joins before the page is built, so that she is among the owners offered in the add
    // dialog.
    const corvane::testing::TestUser erin = m_fixture.createUser(QStringLiteral("erin-lead"));
    const QString erinMember = m_fixture.addMember(m_workspaceId, erin, Json{{"display_name", "Erin Vale"}, {"job_title", "Estimator"}});
    ProviderContainer container;
    bind(container, m_workspaceId);
    RedirectContext context;
    context.signedIn = true;
    context.email = m_owner.email;
    // The lambda holds a copy of the context, so its fields must be filled in before this line; a
    // later change would not reach the router.
    AppRouter router(appRoutes(), [context](const RouteState& state) { return appRedirect(state, context); });
    router.setContainer(&container);
    router.go(QStringLiteral("/pre-construction?section=leads&add=lead"));
    // Built without a parent, so the test owns the page. It is declared after the container and
    // the router and is therefore destroyed before them.
    std::unique_ptr<QWidget> built(router.buildPage(0, nullptr));
    // The cast also proves the route: had the redirect led elsewhere, the built widget would be
    // another type and the result null.
    auto* page = qobject_cast<IntelligencePage*>(built.get());
    ASSERT_TRUE(page);
    CorvaneTheme::apply(page, CorvaneTheme::dark());
    page->resize(1440, 1000);
    page->show();
    QDialog* add = waitForDialog(page, "addLeadDialog");
    ASSERT_TRUE(add) << "the dashboard's lead choice opens the dialog once the page has loaded";
    ASSERT_TRUE(waitFor([&] { return shownText(page, "leadRegisterEmptyTitle") == QStringLiteral("No leads have been added yet"); }));

    // All empty: only the first check's message, and the dialog stays.
    QTest::mouseClick(add->findChild<QPushButton*>(QStringLiteral("addLeadConfirm")), Qt::LeftButton);
    EXPECT_EQ(add->findChild<QLabel*>(QStringLiteral("addLeadError"))->text(), QStringLiteral("Enter the project / opportunity name."));
    EXPECT_TRUE(add->isVisible());
    typeInto(add, "addLeadName", QStringLiteral("Canal Basin Offices"));
    typeInto(add, "addLeadLocation", QStringLiteral("Leeds"));
    typeInto(add, "addLeadClient", QStringLiteral("Aire Estates"));
    auto* owners = add->findChild<QComboBox*>(QStringLiteral("addLeadOwner"));
    // The position is searched by name because the order of the list is not fixed here, and by
    // prefix because an entry's text may go on after the name. -1 stays if Erin is not offered.
    int erinIndex = -1;
    for (int i = 0; i < owners->count(); ++i) {
        if (owners->itemText(i).startsWith(QStringLiteral("Erin Vale"))) {
            erinIndex = i;
        }
    }
    ASSERT_GE(erinIndex, 0);
    owners->setCurrentIndex(erinIndex);
    writeInto(add, "addLeadNote", QStringLiteral("Awaiting the outline scope"));
    // A negative amount is refused even with the other fields filled in. The dialog keeps those,
    // so afterwards only the value is typed again.
    typeInto(add, "addLeadValue", QStringLiteral("-5"));
    QTest::mouseClick(add->findChild<QPushButton*>(QStringLiteral("addLeadConfirm")), Qt::LeftButton);
    EXPECT_EQ(add->findChild<QLabel*>(QStringLiteral("addLeadError"))->text(),
              QStringLiteral("Enter a valid estimated value or leave it blank."));
    corvane::testing::saveScreenshotOver(page, add, QStringLiteral("lead-add-dialog-error"));
    // The currency sign and the commas are accepted as typed; the stored number checked below is
    // 1250000.
    typeInto(add, "addLeadValue", QStringLiteral("\u00a31,250,000"));
    press(add, "addLeadConfirm");
    // Adding goes through the backend, so this wait is given 15 seconds, as are the later ones
    // that follow a backend write.
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page) == QStringLiteral("Canal Basin Offices added to Potential leads."); },
                        15000));

    // Read with the fixture's SQL and not through the page, so a lead that existed only in the
    // page's state would fail here.
    const Json stored = m_fixture.sql(QStringLiteral("select * from intelligence_opportunities where workspace_id = $1"), {m_workspaceId});
    ASSERT_EQ(stored.size(), 1u);
    const Json row = stored.at(0);
    const QString leadId = json::textOr(json::member(row, "id"));
    EXPECT_EQ(json::textOr(json::member(row, "stage")), QStringLiteral("qualified"));
    EXPECT_EQ(json::member(row, "estimated_value").get<double>(), 1250000);
    EXPECT_EQ(json::textOr(json::member(row, "owner_member_id")), erinMember);
    const QList<LeadActionJournalEntry> first = container.read(leadActionJournalProvider).value(leadId);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first.first().summary, QStringLiteral("Awaiting the outline scope"));
    // The note written while adding is dated to noon of the current day, not to the moment of
    // saving. Noon in London is 12:00 or 11:00 UTC, so the date is the same in both.
    EXPECT_EQ(first.first().recordedAt.toLocal().toQDateTime(), QDateTime(today(), QTime(12, 0)));
    EXPECT_FALSE(first.first().id.startsWith(QStringLiteral("local-"))) << "the backend took the first entry";
    ASSERT_TRUE(waitFor([&] { return rowsOf(page).size() == 1; }));
    LeadRegisterRow* lead = rowsOf(page).first();
    EXPECT_EQ(valueOf(lead, "leadContextStatus"), QStringLiteral("Awaiting the outline scope\nUpdated ") + dayText(today()));
    EXPECT_EQ(lead->findChild<QPushButton*>(QStringLiteral("leadOwnerLink"))->text(), QStringLiteral("Erin Vale  \u25BE"));

    // The details of the new lead.
    QTest::mouseClick(lead->findChild<QLabel*>(QStringLiteral("leadClientLine")), Qt::LeftButton);
    QDialog* details = waitForDialog(page, "manualLeadDetailsDialog");
    ASSERT_TRUE(details);
    EXPECT_EQ(shownText(details, "manualLeadJournalCount"), QStringLiteral("1 entry"));
    const QStringList labels = texts(details, "manualLeadDetailLabel");
    const QStringList values = texts(details, "manualLeadDetailValue");
    ASSERT_EQ(labels.size(), 11);
    // The label's position picks the value. A label that is not found gives -1, which at() does
    // not accept, so the names must match the dialog's exactly.
    EXPECT_EQ(values.at(labels.indexOf(QStringLiteral("Contact"))), QStringLiteral("Not recorded"));
    EXPECT_EQ(values.at(labels.indexOf(QStringLiteral("Lead owner"))), QStringLiteral("Erin Vale"));
    corvane::testing::saveScreenshotOver(page, details, QStringLiteral("lead-details-dialog"));
    press(details, "manualLeadClose");

    // A contact without a person's name: stored in the backend, no "Contact:" line on its card.
    chooseAction(rowsOf(page).first(), QStringLiteral("Record client contact"));
    QDialog* contact = waitForDialog(page, "leadUpdateDialog");
    ASSERT_TRUE(contact);
    writeInto(contact, "leadUpdateSummary", QStringLiteral("Spoke to the client about the scope"));
    corvane::testing::saveScreenshotOver(page, contact, QStringLiteral("lead-capture-contact-dialog"));
    press(contact, "leadUpdateSave");
    ASSERT_TRUE(waitFor([&] { return container.read(leadActionJournalProvider).value(leadId).size() == 2; }, 15000));
    const LeadActionJournalEntry contacted = container.read(leadActionJournalProvider).value(leadId).last();
    EXPECT_TRUE(contacted.contacted);
    // Leaving the name blank gives no value at all, not an empty string, and that is why the
    // journal card further down has no contact line.
    EXPECT_EQ(contacted.contactName, std::nullopt);
    EXPECT_FALSE(contacted.id.startsWith(QStringLiteral("local-")));
    // Two rows: the note entered with the new lead and the contact just recorded.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select count(*)::text from intelligence_pursuit_activities where opportunity_id = $1"), {leadId}),
              QStringLiteral("2"));
    ASSERT_TRUE(waitFor([&] { return !rowsOf(page).isEmpty() && valueOf(rowsOf(page).first(), "leadContextLastContact") == dayText(today()); }));
    QTest::mouseClick(rowsOf(page).first()->findChild<QToolButton*>(QStringLiteral("leadJournalButton")), Qt::LeftButton);
    QDialog* journal = waitForDialog(page, "leadJournalDialog");
    ASSERT_TRUE(journal);
    // Newest first: the first entry stands at 12:00 today, the contact at the time it was saved.
    const bool contactIsNewer = contacted.recordedAt > first.first().recordedAt;
    EXPECT_EQ(texts(journal, "leadJournalKind"),
              contactIsNewer ? (QStringList{QStringLiteral("CLIENT CONTACT"), QStringLiteral("STATUS UPDATE")})
                             : (QStringList{QStringLiteral("STATUS UPDATE"), QStringLiteral("CLIENT CONTACT")}));
    EXPECT_TRUE(texts(journal, "leadJournalContact").isEmpty());
    press(journal, "leadJournalClose");

    // The owner changed to the workspace's owner, stored on the lead row.
    const QString ownerMember = m_fixture.sqlValue(QStringLiteral("select id::text from workspace_members where workspace_id = $1 and user_id = $2"),
                                                   {m_workspaceId, m_owner.id});
    QTest::mouseClick(rowsOf(page).first()->findChild<QPushButton*>(QStringLiteral("leadOwnerLink")), Qt::LeftButton);
    QDialog* assign = waitForDialog(page, "assignLeadOwnerDialog");
    ASSERT_TRUE(assign);
    auto* choice = assign->findChild<QComboBox*>(QStringLiteral("assignLeadOwnerChoice"));
    EXPECT_TRUE(choice->currentText().startsWith(QStringLiteral("Erin Vale"))) << "the current owner preselected";
    corvane::testing::saveScreenshotOver(page, assign, QStringLiteral("lead-assign-owner-dialog"));
    // Takes the first entry, or the second if Erin is the first. erinIndex was found in the add
    // dialog, so this picks someone else only while both dialogs list the members in the same
    // order.
    choice->setCurrentIndex(erinIndex == 0 ? 1 : 0);
    press(assign, "assignLeadOwnerConfirm");
    // The message begins with the new owner's name, which is left open here; the query below
    // settles who it is by comparing member ids.
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page).contains(QStringLiteral(" now owns Canal Basin Offices.")); }, 15000));
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select owner_member_id::text from intelligence_opportunities where id = $1"), {leadId}),
              ownerMember);

    // Deleted: the row, the journal and the owner go, and the backend row with them.
    chooseAction(rowsOf(page).first(), QStringLiteral("Delete lead"));
    QDialog* confirm = waitForDialog(page, "deleteLeadDialog");
    ASSERT_TRUE(confirm);
    press(confirm, "deleteLeadConfirm");
    ASSERT_TRUE(waitFor([&] { return corvane::testing::snackBarText(page) == QStringLiteral("Canal Basin Offices deleted from Leads."); }, 15000));
    // Counting the rows for the id shows that the lead is gone from the table and not merely
    // hidden in the register.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select count(*)::text from intelligence_opportunities where id = $1"), {leadId}),
              QStringLiteral("0"));
    EXPECT_FALSE(container.read(leadActionJournalProvider).contains(leadId));
    EXPECT_FALSE(container.read(leadOwnerAssignmentsProvider).contains(leadId));
    ASSERT_TRUE(waitFor([&] { return shownText(page, "leadRegisterEmptyTitle") == QStringLiteral("No leads have been added yet"); }));
    corvane::testing::saveScreenshot(page, QStringLiteral("lead-register-empty"));
}

// The owner is first kept on the device and then sent to the backend. When the backend refuses,
// the local choice is not taken back; the message tells the user that the two now differ.
TEST_F(LiveLeadRegister, aRefusedOwnerSyncKeepsTheOwnerOnThePageAndTheDevice) {
    const corvane::testing::TestUser hal = m_fixture.createUser(QStringLiteral("hal-lead"));
    const QString halMember = m_fixture.addMember(m_workspaceId, hal, Json{{"display_name", "Hal Moss"}, {"job_title", "Estimator"}});
    // Inserted directly and without an owner, so that "none" at the end shows the refused change
    // left the row untouched.
    const QString leadId = json::textOr(json::member(
        m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                         Json{{"workspace_id", m_workspaceId.toStdString()}, {"canonical_name", "Dock Road Depot"}, {"origin", "manual_client"},
                              {"stage", "qualified"}}),
        "id"));
    ProviderContainer container;
    bind(container, m_workspaceId);
    LeadNavigator navigator(QStringLiteral("/pre-construction?section=leads"));
    IntelligencePage page(container, &navigator, true);
    CorvaneTheme::apply(&page, CorvaneTheme::dark());
    page.resize(1440, 1000);
    page.show();
    // The page must have finished loading before the member is removed below. Otherwise Hal would
    // not be in its list of owners and could not be chosen.
    ASSERT_TRUE(waitFor([&] { return rowNames(&page) == QStringList{QStringLiteral("Dock Road Depot")}; }, 15000));
    // Hal leaves the company after the page loaded: the backend refuses him as the owner.
    m_fixture.sql(QStringLiteral("delete from workspace_members where id = $1 returning id"), {halMember});
    QTest::mouseClick(rowsOf(&page).first()->findChild<QPushButton*>(QStringLiteral("leadOwnerLink")), Qt::LeftButton);
    QDialog* assign = waitForDialog(&page, "assignLeadOwnerDialog");
    ASSERT_TRUE(assign);
    auto* choice = assign->findChild<QComboBox*>(QStringLiteral("assignLeadOwnerChoice"));
    int halIndex = -1;
    for (int i = 0; i < choice->count(); ++i) {
        if (choice->itemText(i).startsWith(QStringLiteral("Hal Moss"))) {
            halIndex = i;
        }
    }
    // The dialog still offers Hal, because it works from the members loaded earlier and not from
    // the current table.
    ASSERT_GE(halIndex, 0);
    choice->setCurrentIndex(halIndex);
    press(assign, "assignLeadOwnerConfirm");
    ASSERT_TRUE(waitFor([&] {
        // The text after the colon gives the reason for the failure and is not fixed, so only the
        // start is compared.
        return corvane::testing::snackBarText(&page).startsWith(QStringLiteral("Owner saved locally, but could not sync: "));
    }, 15000));
    EXPECT_EQ(page.controller().leadMaps().ownerNames.value(leadId), QStringLiteral("Hal Moss"));
    EXPECT_EQ(container.read(leadOwnerAssignmentsProvider).value(leadId), QStringLiteral("Hal Moss"));
    // coalesce turns a null owner into the word "none", so an unset owner reads as a definite
    // value and not as an empty result.
    EXPECT_EQ(m_fixture.sqlValue(QStringLiteral("select coalesce(owner_member_id::text, 'none') from intelligence_opportunities where id = $1"),
                                 {leadId}),
              QStringLiteral("none"));
    ASSERT_TRUE(waitFor([&] {
        // The register can be empty for a moment while it is rebuilt, and first() on an empty list
        // is not allowed, so the check for rows comes before it.
        return !rowsOf(&page).isEmpty() &&
               rowsOf(&page).first()->findChild<QPushButton*>(QStringLiteral("leadOwnerLink"))->text() == QStringLiteral("Hal Moss  \u25BE");
    }));
}

} // namespace CORVANE_UNIT_ID
} // namespace

} // namespace corvane::preconstruction
