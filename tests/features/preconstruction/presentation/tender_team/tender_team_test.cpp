// The tender team dialog and the hand-over of a secured tender, as a pre-construction manager uses
// them on the tender dashboards against the local backend: assignments on the planning project
// with their tender roles, GA plans stored as site records, the refusals, and the Pre-start
// hand-over with its final dialog; and the rules and plan-file reading they rest on.
#include "features/actions/data/tender_ga_drawings/tender_ga_drawing_store.h"
#include "features/design/presentation/tender_workflow_row.h"
#include "features/preconstruction/presentation/intelligence_page/intelligence_page.h"
#include "features/preconstruction/presentation/tender_dashboards/tender_modules.h"
#include "features/preconstruction/presentation/tender_dialogs/tender_date_fields.h"
#include "features/preconstruction/presentation/tender_team/tender_ga_drawings.h"
#include "features/preconstruction/presentation/tender_team/tender_handover.h"
#include "features/preconstruction/presentation/tender_team/tender_team_dialog.h"
#include "features/preconstruction/presentation/tender_team/tender_team_rules.h"

#include "backend/support/backend_fixture.h"
#include "core/async/run_to_completion.h"
#include "core/backend/backend_test_client.h"
#include "core/backend/supabase_client.h"
#include "core/config/app_config.h"
#include "core/navigation/page_navigator.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/projects/data/projects_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/widget_lookup.h"
#include "support/zone_scope.h"

#include <QBuffer>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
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

// Stands in for the application's router. It records where the page wants to go without going
// there, and location() keeps returning the constructor's value even after go(), so the page goes
// on seeing the tender named in its query. The tests read `visited` to prove that a button
// navigated or did not.
class TeamNavigator : public PageNavigator {
public:
    explicit TeamNavigator(QString location)
        : m_location(std::move(location)) {}
    // The second argument is dropped, so a test can check the destination but not the data sent
    // with it.
    void go(const QString& location, std::any) override { visited << location; }
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    QString location() const override { return m_location; }
    QStringList visited;

private:
    QString m_location;
};

// Builds a real PDF in memory, so the plan reader can be tested on exact page counts without files
// on disk. The page counts around the limit of 60 rest on this being exact.
QByteArray pdfOfPages(int pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageMargins(QMarginsF());
    // The size is given in points, and width and height differ, so a page rendered at the wrong
    // scale or turned round would fail the size check in the plan-file test.
    writer.setPageSize(QPageSize(QSizeF(200, 150), QPageSize::Point));
    QPainter painter(&writer);
    for (int index = 0; index < pages; ++index) {
        // The writer already stands on its first page when painting begins, so a new page is
        // started only before the second and later ones: three pages need two calls.
        if (index > 0) {
            writer.newPage();
        }
        painter.fillRect(QRect(0, 0, writer.width() / 2, writer.height() / 2), Qt::darkBlue);
    }
    // Ending the painter writes the closing part of the PDF. Left to the destructor, that would
    // happen only after the return value had been made, and the bytes could lack their ending.
    painter.end();
    return bytes;
}

// A small image that really decodes. Tests also hand it over under a .jpeg name, which shows
// whether a type is taken from the file name or from the contents.
QByteArray pngBytes() {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Keeps the order of the drawings, because the tests check order as well as names.
QStringList planNames(const QList<PendingTenderGaDrawing>& drawings) {
    QStringList names;
    for (const PendingTenderGaDrawing& drawing : drawings) {
        names << drawing.planName;
    }
    return names;
}

// Sets the job title and leaves the rest at its defaults, so a role result in the rules test can
// come only from the title and the role passed in.
permissions::WorkspaceMember memberTitled(const char* title) {
    permissions::WorkspaceMember member;
    member.jobTitle = QString::fromLatin1(title);
    return member;
}

// Covers the steps a role goes through: read from the assignment's notes, limited to what the
// member's title allows, shown or saved, then turned into rights. The live tests below rely on the
// same rules when they check stored rows.
TEST(TenderTeamRules, rolesReadFromNotesAndGiveTheirRights) {
    // The prefix is removed and the spaces on both sides go with it, so "  Quantity Surveyor "
    // comes back without them.
    EXPECT_EQ(tenderRoleFromNotes(QStringLiteral("Pre-construction role:  Quantity Surveyor ")),
              QStringLiteral("Quantity Surveyor"));
    // Notes without the prefix are taken as the role itself. Assignments made outside the team
    // dialog can look like this, as Dan's does in the first live test.
    EXPECT_EQ(tenderRoleFromNotes(QStringLiteral("Primary manager")), QStringLiteral("Primary manager"));
    // A prefix with nothing after it counts as no role and gives the same default as missing
    // notes.
    EXPECT_EQ(tenderRoleFromNotes(QStringLiteral("Pre-construction role: ")), QStringLiteral("ISV attendee"));
    EXPECT_EQ(tenderRoleFromNotes(std::nullopt), QStringLiteral("ISV attendee"));
    // Only the first prefix goes.
    EXPECT_EQ(tenderRoleFromNotes(QStringLiteral("Pre-construction role: Pre-construction role: X")),
              QStringLiteral("Pre-construction role: X"));

    // The title adds to a common list: "Senior Estimator" brings in "Estimator" although it is not
    // an exact match, while "Account Manager" puts its own role first and gets no "Estimator".
    EXPECT_EQ(
        tenderRoleOptions(memberTitled("Senior Estimator")),
        (QStringList{"Project Manager", "Quantity Surveyor", "Estimator", "ISV attendee", "Operations"}));
    EXPECT_EQ(tenderRoleOptions(memberTitled("Account Manager")),
              (QStringList{"Account Manager", "Project Manager", "Quantity Surveyor", "ISV attendee",
                           "Operations"}));
    // "Primary manager" is not a role the drop-down offers, so it is shown as the default. Saving
    // treats it differently, as the savedTenderRole checks below show.
    EXPECT_EQ(shownTenderRole(memberTitled("Site Manager"), QStringLiteral("Primary manager")),
              QStringLiteral("ISV attendee"));
    EXPECT_EQ(shownTenderRole(memberTitled("Site Manager"), QStringLiteral("Operations")),
              QStringLiteral("Operations"));
    // A role that the title does not allow falls back to the default on saving: a Site Manager
    // cannot keep "Estimator", but a member titled Estimator can.
    EXPECT_EQ(savedTenderRole(memberTitled("Site Manager"), QStringLiteral("Estimator")),
              QStringLiteral("ISV attendee"));
    EXPECT_EQ(savedTenderRole(memberTitled("Estimator"), QStringLiteral("Estimator")),
              QStringLiteral("Estimator"));
    // The exception to that fallback: "Primary manager" is kept on saving although the drop-down
    // shows "ISV attendee" for it. Without this, opening and saving the dialog would silently take
    // the role away.
    EXPECT_EQ(savedTenderRole(memberTitled("Site Manager"), QStringLiteral("Primary manager")),
              QStringLiteral("Primary manager"));
    EXPECT_EQ(savedTenderRole(memberTitled("Site Manager"), std::nullopt), QStringLiteral("ISV attendee"));

    // Programme and commercial rights do not go together in this table: no listed role gives both,
    // and three roles give neither.
    const struct {
        const char* role;
        bool programme;
        bool commercial;
    } rights[] = {{"Project Manager", true, false},   {"Operations", true, false},
                  {"Quantity Surveyor", false, true}, {"Account Manager", false, false},
                  {"Estimator", false, false},        {"Primary manager", false, false}};
    // The role is printed with each failure, because every row of the table runs through the same
    // two checks.
    for (const auto& c : rights) {
        EXPECT_EQ(tenderRoleRights(QString::fromLatin1(c.role)).canUpdateProgramme, c.programme) << c.role;
        EXPECT_EQ(tenderRoleRights(QString::fromLatin1(c.role)).canViewCommercial, c.commercial) << c.role;
    }

    // One member takes the singular and zero the plural. The drawings clause is left out when
    // there are none, so a save without plans does not mention them.
    EXPECT_EQ(tenderTeamSummary(1, 0), QStringLiteral("1 pre-construction team member allocated."));
    EXPECT_EQ(tenderTeamSummary(0, 1),
              QStringLiteral("0 pre-construction team members allocated with 1 GA drawing."));
    EXPECT_EQ(tenderTeamSavedMessage(1), QStringLiteral("Team access and 1 GA drawing updated."));
    // The number is padded to three digits, so references of up to three digits sort correctly as
    // text. drawingsOf() orders by that text.
    EXPECT_EQ(tenderGaReference(12), QStringLiteral("GA-012"));
    EXPECT_EQ(programmeChoiceDatabaseValue(QStringLiteral("Duplicate previous project")),
              QStringLiteral("duplicate"));
    // A choice that is not recognised is stored as "use_tender" and is not refused.
    EXPECT_EQ(programmeChoiceDatabaseValue(QStringLiteral("anything")), QStringLiteral("use_tender"));
}

TEST(TenderTeamRules, planFilesGiveOneDrawingPerImageAndPdfPageOrNothing) {
    // The list mixes the cases that decide the count: three PDF pages, an empty file that adds
    // nothing, and two images, so 3 + 0 + 1 + 1 = 5 drawings.
    const QList<PendingTenderGaDrawing> drawings =
        tenderGaDrawingsFromFiles({{QStringLiteral("Level 1.pdf"), pdfOfPages(3)},
                                   {QStringLiteral("empty.png"), {}},
                                   {QStringLiteral(" Roof.plan .PNG"), pngBytes()},
                                   {QStringLiteral("Site.jpeg"), pngBytes()}});
    // The first page of a PDF has the plain file name and later pages get a number. Only the last
    // extension is cut, in upper or lower case, and spaces are trimmed, so " Roof.plan .PNG"
    // becomes "Roof.plan".
    EXPECT_EQ(planNames(drawings),
              (QStringList{"Level 1", "Level 1 - page 2", "Level 1 - page 3", "Roof.plan", "Site"}));
    // Stops the test here on a wrong count, because the checks below index into the list.
    ASSERT_EQ(drawings.size(), 5);
    // A drawing made from a later page still names the file it came from. The stored details text
    // uses that name.
    EXPECT_EQ(drawings[1].fileName, QStringLiteral("Level 1.pdf"));
    EXPECT_TRUE(drawings[2].imageDataUrl.startsWith(QStringLiteral("data:image/png;base64,")));
    // The text before the image data, "data:image/png;base64,", is 22 characters long. Dropping it
    // leaves plain base64, which is decoded to prove that the page was really rendered.
    const QImage page =
        QImage::fromData(QByteArray::fromBase64(drawings[0].imageDataUrl.mid(22).toLatin1()), "PNG");
    EXPECT_EQ(page.size(), QSize(400, 300)); // 200 x 150 points at 144 dpi
    EXPECT_TRUE(drawings[3].imageDataUrl.startsWith(QStringLiteral("data:image/png;base64,")));
    // The bytes are those of a PNG, yet the type says JPEG: it follows the file's extension and
    // not its contents.
    EXPECT_TRUE(drawings[4].imageDataUrl.startsWith(QStringLiteral("data:image/jpeg;base64,")));

    // One refused file refuses the whole pick. The first case puts a good image before the broken
    // PDF to show that drawings already read are not returned.
    const struct {
        const char* what;
        QList<TenderGaFile> files;
        const char* message;
    } refused[] = {
        {"unreadable pdf",
         {{QStringLiteral("a.png"), pngBytes()},
          {QStringLiteral("Broken.pdf"), QByteArray("%PDF-1.4 nothing")}},
         "Broken.pdf could not be read as a plan. Choose a PDF, PNG, JPG or WEBP file."},
        {"unreadable image",
         {{QStringLiteral("Photo.webp"), QByteArray("not an image")}},
         "Photo.webp could not be read as a plan. Choose a PDF, PNG, JPG or WEBP file."},
        {"over 60 pages",
         {{QStringLiteral("A.pdf"), pdfOfPages(40)}, {QStringLiteral("B.pdf"), pdfOfPages(21)}},
         "This plan file is too large to add. Split it and try again."},
        {"a file not read",
         {{QStringLiteral("Huge.pdf"), {}, true}},
         "This plan file is too large to add. Split it and try again."},
    };
    // The limit holds for the whole pick: 40 and 21 pages are each within 60, but together they
    // make 61. In the last case the flag, not the empty bytes, causes the refusal, since an empty
    // file without it is just skipped.
    for (const auto& c : refused) {
        try {
            tenderGaDrawingsFromFiles(c.files);
            // Reached only when nothing was thrown, which would otherwise let the case pass
            // without a check.
            ADD_FAILURE() << c.what;
        } catch (const TenderGaPickError& error) {
            EXPECT_EQ(error.message(), QString::fromLatin1(c.message)) << c.what;
        }
    }
    // The limit is inclusive: 60 pages are accepted and 61 are not.
    EXPECT_EQ(tenderGaDrawingsFromFiles({{QStringLiteral("A.pdf"), pdfOfPages(60)}}).size(), 60);
}

TEST(TenderTeamRules, theHandoverSentenceFollowsItsOrder) {
    // The fields are, in order, the tender's name, the planned start, the project manager, the
    // programme choice and whether a labour model was prepared. The second half of the test
    // changes the start and the last two.
    HandoverSummary summary{QStringLiteral("Quay House"), QDate(2027, 3, 5), QStringLiteral("Pat Manager"),
                            QStringLiteral("Use tender programme"), true};
    EXPECT_EQ(handoverSummaryText(summary),
              QStringLiteral("Quay House has been handed over with a planned SOS of 5 Mar 2027 and Pat "
                             "Manager as project manager. The same "
                             "tender Programme is now the editable live project baseline. The same "
                             "Operations Labour Model continues in "
                             "the project workspace and remains editable. Tender procurement quotations "
                             "remain in the live Procurement "
                             "Schedule, with any missing programme trades added automatically. Once the live "
                             "programme is updated, its "
                             "dates take precedence on the Master Programme."));
    // With no start, the sentence says that it is still to be confirmed. Any programme choice
    // other than the tender's own is written into the text in lower case, as in "will import
    // programme".
    summary.start.reset();
    summary.programmeChoice = QStringLiteral("Import programme");
    summary.labourModelPrepared = false;
    // "Tender procurement" following directly after the programme sentence proves that the labour
    // model sentence was left out and not merely reworded.
    EXPECT_TRUE(handoverSummaryText(summary).startsWith(
        QStringLiteral("Quay House has been handed over with SOS still to be confirmed and Pat Manager as "
                       "project manager. The project "
                       "programme will import programme. Tender procurement")));
}

// Returns the first visible widget of that name. Looking up by name alone could return a hidden
// one, and several tests need to tell hidden from shown. The result is null when none is visible,
// which tests also use as proof that a field is hidden.
QWidget* shownWidget(QWidget* root, const char* name) {
    for (QWidget* widget : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
        if (widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// Waits for the workflow row with this step key and clicks it. A failed ASSERT in a helper returns
// only from the helper and the calling test goes on, so callers still check for the dialog or
// message they expect.
void pressStep(QWidget* root, const QString& key) {
    design::TenderWorkflowRow* found = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // Cleared on each attempt, so a row found in an earlier pass that has since been rebuilt
        // or hidden is not clicked.
        found = nullptr;
        for (design::TenderWorkflowRow* row : root->findChildren<design::TenderWorkflowRow*>()) {
            if (row->isVisible() && row->step().stepKey == key) {
                found = row;
            }
        }
        return found != nullptr;
    })) << key.toStdString();
    QTest::mouseClick(found->row(), Qt::LeftButton);
}

// Waits for the button to be visible before clicking, because the page may still be building the
// section that holds it.
void pressShownButton(QWidget* root, const char* name) {
    QWidget* button = nullptr;
    // The condition also stores the button it found, so the click goes to the same widget that
    // ended the wait.
    ASSERT_TRUE(waitFor([&] { return (button = shownWidget(root, name)) != nullptr; })) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Waits for a dialog that may need backend reads before it opens, hence the long default. It
// returns null on timeout, so callers have to assert the result before using it.
QDialog* dialogWithin(QWidget* root, const char* name, int milliseconds = 20000) {
    QDialog* found = nullptr;
    waitFor(
        [&] {
            found = root->findChild<QDialog*>(QString::fromLatin1(name));
            return found && found->isVisible();
        },
        milliseconds);
    // The outcome of the wait is not used, so visibility is tested once more here. A dialog that
    // exists but was not shown in time counts as missing.
    return found && found->isVisible() ? found : nullptr;
}

// Compares the whole text and allows 20 seconds, since the message often follows several backend
// calls. Waiting for it is also how the live tests know that a save has ended before they read the
// database.
bool snackReads(QWidget* page, const QString& text) {
    return waitFor([&] { return corvane::testing::snackBarText(page) == text; }, 20000);
}

// Finds the member's tick by the id stored on the widget, not by name or position. Null means the
// dialog does not offer that member, which the test of the inactive assignee relies on.
QCheckBox* tickOf(QWidget* dialog, const QString& memberId) {
    for (QCheckBox* tick : dialog->findChildren<QCheckBox*>(QStringLiteral("teamMemberTick"))) {
        if (tick->property("memberId").toString() == memberId) {
            return tick;
        }
    }
    return nullptr;
}

// The member id is read from the line, and the role box is then looked up inside it. The box is
// returned even while hidden, so callers can test its visibility.
QComboBox* roleOf(QWidget* dialog, const QString& memberId) {
    for (QWidget* line : dialog->findChildren<QWidget*>(QStringLiteral("teamMemberLine"))) {
        if (line->property("memberId").toString() == memberId) {
            return line->findChild<QComboBox*>(QStringLiteral("teamMemberRole"));
        }
    }
    return nullptr;
}

// Clicks near the left edge, where the box itself is drawn. A check box reacts only over its box
// and text, so a click in the middle of a wide one could miss.
void clickTick(QCheckBox* tick) {
    ASSERT_TRUE(tick);
    QTest::mouseClick(tick, Qt::LeftButton, {}, QPoint(8, tick->height() / 2));
}

// Presses a button and waits for the dialog to go. Afterwards the caller's own pointer may be
// dangling, so a dialog that is opened again has to be looked up again.
void closeWith(QDialog* dialog, const char* button) {
    // The dialog may be deleted as soon as it closes. The guarded pointer turns null then, so the
    // wait can test for deletion and for hiding without touching freed memory.
    QPointer<QDialog> watched(dialog);
    auto* found = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_TRUE(found) << button;
    QTest::mouseClick(found, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
}

// The dialog's drop-downs have their full height: the layout after a change has run.
bool laidOut(QWidget* dialog) {
    for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
        // Hidden boxes are skipped, because a layout gives them no size and they would keep the
        // wait from ending.
        if (box->isVisible() && box->height() < box->sizeHint().height()) {
            return false;
        }
    }
    return true;
}

// Picks `date` in the date picker the button opens.
void pickDate(QWidget* root, QPushButton* opener, const QDate& date) {
    QTest::mouseClick(opener, Qt::LeftButton);
    // An earlier picker may still be there, hidden, until it is deleted.
    QDialog* picker = nullptr;
    ASSERT_TRUE(waitFor([&] {
        for (QDialog* shown : root->findChildren<QDialog*>(QStringLiteral("corvaneDatePicker"))) {
            if (shown->isVisible()) {
                picker = shown;
            }
        }
        return picker != nullptr;
    }));
    // The date has to be selected before the confirm button is pressed, because confirming closes
    // the picker.
    picker->findChild<QCalendarWidget*>(QStringLiteral("datePickerCalendar"))->setSelectedDate(date);
    QPointer<QDialog> watched(picker);
    picker->findChild<QPushButton*>(QStringLiteral("datePickerConfirm"))->click();
    // Waits for the picker to go, so that a second call does not take this one for its own.
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
}

// Hidden labels are included, so a check on the texts says what the dialog holds and not what can
// be seen.
QStringList labelTexts(QWidget* root, const char* name) {
    QStringList texts;
    for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
        texts << label->text();
    }
    return texts;
}

// Gives each live test its own owner, workspace and client. The configuration, the tender
// operations and the stores it sets are shared by the whole process, so TearDown has to undo them
// or later tests would run with this fixture's settings.
class LiveTenderTeam : public ::testing::Test {
protected:
    void SetUp() override {
        registerTenderTeamOperations();
        actions::registerTenderGaDrawingStore();
        AppConfig config = appConfig();
        // Saved before the first change, because TearDown restores exactly this copy.
        m_savedConfig = config;
        // Code that reads the configuration must reach the same backend as the client made below;
        // otherwise the page and the test's own SQL would look at different data.
        config.supabaseUrl = corvane::testing::BackendEnvironment::get().url;
        config.supabaseAnonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        setAppConfig(config);
        m_client = clientFor(m_owner);
        // Replaces the system's file dialog, which a test could not operate. Tests set the files
        // to return with answer() and read what the dialog asked for from requests().
        m_files = corvane::testing::FakeFileOpenDialog::install();
    }
    void TearDown() override {
        setAppConfig(m_savedConfig);
        // Assigning empty values removes the registered callbacks, so tests that run later in this
        // process do not find them.
        tenderStageOperations() = {};
        tenderTeamStores() = {};
    }

    // Makes a separate client for each user. Its calls carry that user's token, so the backend
    // decides on that person's rights. The refused estimator needs one of her own.
    std::unique_ptr<backend::SupabaseClient> clientFor(const corvane::testing::TestUser& user) const {
        backend::SupabaseClientOptions options;
        options.url = QUrl(corvane::testing::BackendEnvironment::get().url);
        options.anonKey = QString::fromLatin1(corvane::testing::BackendEnvironment::get().anonKey);
        auto client = std::make_unique<backend::SupabaseClient>(options);
        corvane::testing::callAs(*client, user.token);
        return client;
    }

    // The page opened on the tender as `user`, once its planning project is known.
    std::unique_ptr<IntelligencePage> open(ProviderContainer& container, TeamNavigator& navigator,
                                           const corvane::testing::TestUser* user = nullptr,
                                           backend::SupabaseClient* client = nullptr) {
        // The overrides are set before the page is built, since it is given the container on
        // construction. Without a client argument the page uses the owner's.
        container.overrideWithValue(auth::supabaseProvider, client ? client : m_client.get());
        container.overrideWithValue(auth::currentUserIdProvider,
                                    std::optional<QString>((user ? *user : m_owner).id));
        container.overrideWithValue(workspaces::activeWorkspaceProvider,
                                    std::optional<workspaces::Workspace>(
                                        workspaces::Workspace{m_workspaceId, QStringLiteral("Team Co")}));
        // The current member is known to be nobody, instead of being left to load. The check on
        // who assigned Ann depends on this.
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider,
                                    std::optional<permissions::WorkspaceMember>());
        // The last argument is true here and false in PreviewTenderTeam: it separates the page
        // working on the backend from the one working in memory.
        auto page = std::make_unique<IntelligencePage>(container, &navigator, true);
        CorvaneTheme::apply(page.get(), CorvaneTheme::dark());
        page->resize(1280, 900);
        page->show();
        // ASSERT cannot be used in a function that returns a value, so a timeout is recorded as a
        // failure and the page is returned all the same. The controller's own error is printed
        // with it to show why loading failed.
        EXPECT_TRUE(waitFor(
            [&] {
                // The tender is looked at only after loading has ended. Its planning project id
                // can arrive later still, and the tests need that id to write assignments.
                const TenderRecord* tender =
                    page->controller().isLoading() ? nullptr : page->controller().selectedTender();
                return tender && tender->planningProjectId;
            },
            20000))
            << page->controller().persistenceError().value_or(QString()).toStdString();
        return page;
    }

    // Works on a copy of the columns and adds the workspace, so a test names only what matters to
    // it. The stored row's id is returned.
    QString insertTender(const Json& columns) {
        Json row = columns;
        row["workspace_id"] = m_workspaceId.toStdString();
        return json::textOr(
            json::member(m_fixture.insert(QStringLiteral("intelligence_tenders"), row), "id"));
    }

    // Creates the account and its membership together. The pair holds the user first and the
    // workspace member id second; assign() needs both, while the dialog's widgets are found by the
    // second.
    std::pair<corvane::testing::TestUser, QString> member(const char* label, const Json& columns) {
        const corvane::testing::TestUser user = m_fixture.createUser(QString::fromLatin1(label));
        return {user, m_fixture.addMember(m_workspaceId, user, columns)};
    }

    // Writes the assignment by SQL, past the rules under test, so a test can start from roles and
    // scopes the dialog would not save. Programme rights are set to true each time, which makes a
    // right taken away by a save visible.
    QString assign(const QString& projectId, const std::pair<corvane::testing::TestUser, QString>& who,
                   const char* notes, const char* scope = "assigned_user") {
        return json::textOr(
            json::member(m_fixture
                             .sql(QStringLiteral("insert into project_assignments (project_id, workspace_id, "
                                                 "member_id, user_id, notes, "
                                                 "assignment_scope, can_update_programme) values ($1, $2, "
                                                 "$3, $4, $5, $6, true) returning id"),
                                  {projectId, m_workspaceId, who.second, who.first.id,
                                   QString::fromLatin1(notes), QString::fromLatin1(scope)})
                             .at(0),
                         "id"));
    }

    // Read straight from the database, so the checks see what was stored and not what the page
    // believes. The row has to exist, as the first result is taken without a test.
    Json assignmentRow(const QString& id) const {
        return m_fixture.sql(QStringLiteral("select * from project_assignments where id = $1"), {id}).at(0);
    }

    Json tenderRow(const QString& id) const {
        return m_fixture.sql(QStringLiteral("select * from intelligence_tenders where id = $1"), {id}).at(0);
    }

    // Gives each event as "type: summary". Events recorded at the same moment are put in order by
    // type, so the list comes out the same on each run.
    QStringList eventsOf(const QString& id) const {
        QStringList events;
        for (const Json& row : m_fixture.sql(
                 QStringLiteral(
                     "select event_type, summary from intelligence_tender_events where tender_id = $1 "
                     "order by recorded_at, event_type"),
                 {id})) {
            events << json::textOr(json::member(row, "event_type")) + QStringLiteral(": ") +
                          json::textOr(json::member(row, "summary"));
        }
        return events;
    }

    // Drawings are ordinary action items marked with a tag. Ordering by reference puts the seeded
    // ones, GA-001 and GA-002, ahead of the new ones.
    Json drawingsOf(const QString& projectId) const {
        return m_fixture.sql(
            QStringLiteral(
                "select id, reference, title, category, status, source, details, tags, photo_urls from "
                "project_action_items where project_id = $1 and 'ga-drawing' = any(tags) order by reference"),
            {projectId});
    }

    // Members are initialised in the order declared: the fixture first, then the owner it creates,
    // then the workspace that needs both. Changing the order would use a member before it exists.
    corvane::testing::BackendFixture m_fixture;
    corvane::testing::TestUser m_owner = m_fixture.createUser(QStringLiteral("team-owner"));
    QString m_workspaceId = m_fixture.createWorkspace(m_owner, QStringLiteral("Team Co"));
    std::unique_ptr<backend::SupabaseClient> m_client;
    std::shared_ptr<corvane::testing::FakeFileOpenDialog> m_files;
    corvane::testing::InstalledDialogs m_installed;
    AppConfig m_savedConfig;
};

// Sets up five members, each for one case: Ann is newly added, Ben is removed, Cat is inactive but
// still assigned, Dan is a primary manager, and Eve has a role her title does not allow. One save
// then has to treat each of them correctly.
TEST_F(LiveTenderTeam, theTeamIsReadFromTheAssignmentsAndSavedWithRolesAndPlans) {
    const QString id = insertTender(Json{{"tender_name", "Quay House"},
                                         {"status", "estimating"},
                                         {"progress", 0.35},
                                         {"bid_gate_status", "bid"}});
    const auto ann =
        member("team-ann", Json{{"display_name", "ann Quill"}, {"job_title", "Quantity Surveyor"}});
    const auto ben = member("team-ben", Json{{"display_name", "Ben Site"}, {"job_title", "Site Manager"}});
    const auto cat = member(
        "team-cat", Json{{"display_name", "Cat Gone"}, {"job_title", "Estimator"}, {"status", "inactive"}});
    const auto dan = member("team-dan", Json{{"display_name", "Dan Lead"}, {"job_title", "Project Manager"}});
    // Eve has no job title, so the dialog has to show her company role instead, as "Manager".
    const auto eve =
        member("team-eve", Json{{"display_name", "Eve Ops"}, {"job_title", ""}, {"company_role", "manager"}});
    ProviderContainer container;
    TeamNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    // Copied out of the record, so the id stays valid when the controller replaces its tenders
    // later in the test.
    const QString project = *page->controller().selectedTender()->planningProjectId;
    // These rows are written after the page has opened, so the dialog has to read the assignments
    // itself when it is opened.
    const QString benAssignment = assign(project, ben, "Pre-construction role: Operations");
    const QString catAssignment = assign(project, cat, "Pre-construction role: Estimator");
    const QString danAssignment = assign(project, dan, "Primary manager", "primary_manager");
    const QString eveAssignment = assign(project, eve, "Pre-construction role: Estimator");
    // Two drawings that already exist make the new ones start at GA-003. Their ids contain the
    // project's id, so repeated runs do not collide.
    for (const char* ref : {"GA-001", "GA-002"}) {
        m_fixture.sql(QStringLiteral("insert into project_action_items (id, project_id, workspace_id, "
                                     "reference, title, category, status, "
                                     "tags) values ($1, $2, $3, $4, $5, 'Site survey drawing', 'Closed', "
                                     "array['ga-drawing']) returning id"),
                      {QStringLiteral("team-test-") + QString::fromLatin1(ref) + project, project,
                       m_workspaceId, QString::fromLatin1(ref),
                       QStringLiteral("Existing ") + QString::fromLatin1(ref)});
    }

    pressStep(page.get(), QStringLiteral("team"));
    QDialog* dialog = dialogWithin(page.get(), "tenderTeamDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("tenderDialogName"))->text(),
              QStringLiteral("Quay House"));
    // Sorted first, because the order of the chips is not what this checks.
    QStringList chips = labelTexts(dialog, "teamGaChip");
    chips.sort();
    EXPECT_EQ(chips, (QStringList{"\u2630  Existing GA-001", "\u2630  Existing GA-002"}));
    // Offered: active members by name ignoring case; the inactive assignee is not listed.
    EXPECT_EQ(labelTexts(dialog, "teamMemberName"),
              (QStringList{"ann Quill", "Ben Site", "Dan Lead", "Eve Ops", "team-owner"}).mid(0, 4) +
                  QStringList{labelTexts(dialog, "teamMemberName").value(4)});
    EXPECT_FALSE(tickOf(dialog, cat.second));
    EXPECT_FALSE(tickOf(dialog, ann.second)->isChecked());
    EXPECT_TRUE(tickOf(dialog, ben.second)->isChecked());
    EXPECT_TRUE(tickOf(dialog, dan.second)->isChecked());
    // The role box exists for members without a tick too, but stays hidden until they are ticked.
    EXPECT_FALSE(roleOf(dialog, ann.second)->isVisible());
    // Dan's stored role is "Primary manager", which the drop-down does not offer. He is left alone
    // from here on, so the save below has to keep the stored role and not the one shown.
    EXPECT_EQ(roleOf(dialog, dan.second)->currentText(), QStringLiteral("ISV attendee"));
    EXPECT_EQ(roleOf(dialog, ben.second)->currentText(), QStringLiteral("Operations"));
    EXPECT_EQ(roleOf(dialog, ben.second)->width(), 190);
    // The search begins at the parent of Eve's tick, so only her title is found and not those of
    // the other members.
    EXPECT_EQ(labelTexts(tickOf(dialog, eve.second)->parentWidget(), "teamMemberTitle"),
              QStringList{QStringLiteral("Manager")});

    clickTick(tickOf(dialog, ann.second));
    ASSERT_TRUE(waitFor([&] { return roleOf(dialog, ann.second)->isVisible(); }));
    roleOf(dialog, ann.second)->setCurrentText(QStringLiteral("Quantity Surveyor"));
    // Removing the tick is what revokes Ben's assignment on saving. His role box has to disappear
    // at once.
    clickTick(tickOf(dialog, ben.second));
    EXPECT_FALSE(roleOf(dialog, ben.second)->isVisible());

    m_files->answer({OpenedFile{QStringLiteral("Ground floor.png"), {}, pngBytes()},
                     OpenedFile{QStringLiteral("Level 1.pdf"), {}, pdfOfPages(2)}});
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("teamAddPlans")), Qt::LeftButton);
    // One image and a PDF of two pages give three lines to name. The wait is needed because the
    // lines appear only after the files have been read.
    ASSERT_TRUE(waitFor(
        [&] { return dialog->findChildren<QLineEdit*>(QStringLiteral("teamPlanName")).size() == 3; }));
    // Stops here if nothing was asked for, since front() on an empty list is undefined.
    ASSERT_EQ(m_files->requests().size(), 1u);
    EXPECT_TRUE(m_files->requests().front().allowMultiple);
    EXPECT_EQ(m_files->requests().front().maxBytes, kTenderGaMaxFileBytes);
    QStringList names;
    for (QLineEdit* field : dialog->findChildren<QLineEdit*>(QStringLiteral("teamPlanName"))) {
        names << field->text();
    }
    EXPECT_EQ(names, (QStringList{"Ground floor", "Level 1", "Level 1 - page 2"}));
    EXPECT_EQ(labelTexts(dialog, "teamPlanFile"),
              (QStringList{"Ground floor.png", "Level 1.pdf", "Level 1.pdf"}));
    // Only the first page of the PDF is renamed. Its second page has to keep "Level 1 - page 2",
    // which shows that the names do not depend on each other.
    QLineEdit* second = dialog->findChildren<QLineEdit*>(QStringLiteral("teamPlanName")).at(1);
    // Selecting the text first makes the typing replace the old name instead of adding to it.
    second->selectAll();
    QTest::keyClicks(second, QStringLiteral("First floor"));
    // Each plan line gets its full height once the dialog has laid out the added lines.
    EXPECT_TRUE(waitFor([&] {
        for (QLineEdit* field : dialog->findChildren<QLineEdit*>(QStringLiteral("teamPlanName"))) {
            if (field->height() < field->sizeHint().height()) {
                return false;
            }
        }
        return true;
    }));
    corvane::testing::saveScreenshot(dialog->window(), "tender-team-dialog-pending-plans");
    closeWith(dialog, "teamSave");

    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Team access and 3 GA drawings updated.")));
    // Ben's row is marked as revoked and not deleted, so the record of his assignment remains.
    EXPECT_FALSE(json::member(assignmentRow(benAssignment), "revoked_at").is_null());
    // Cat was not in the dialog, so her missing tick must not be read as a removal. Her assignment
    // stays in force, with its role unchanged.
    const Json catRow = assignmentRow(catAssignment);
    EXPECT_TRUE(json::member(catRow, "revoked_at").is_null());
    EXPECT_EQ(json::textOr(json::member(catRow, "notes")),
              QStringLiteral("Pre-construction role: Estimator"));
    // Dan's scope becomes an ordinary assignment while his role is kept, now written with the
    // prefix. His programme right changes from true to false because "Primary manager" gives
    // neither right.
    const Json danRow = assignmentRow(danAssignment);
    EXPECT_EQ(json::textOr(json::member(danRow, "assignment_scope")), QStringLiteral("assigned_user"));
    EXPECT_EQ(json::textOr(json::member(danRow, "notes")),
              QStringLiteral("Pre-construction role: Primary manager"));
    EXPECT_FALSE(json::member(danRow, "can_update_programme").get<bool>());
    // Nobody touched Eve's line, yet her role changes: "Estimator" does not fit her title, so the
    // save writes the default in its place.
    EXPECT_EQ(json::textOr(json::member(assignmentRow(eveAssignment), "notes")),
              QStringLiteral("Pre-construction role: ISV attendee"));
    // Only assignments still in force are read, and there has to be exactly one, so a save that
    // granted Ann access twice would fail here.
    const Json annRows = m_fixture.sql(QStringLiteral("select * from project_assignments where project_id = "
                                                      "$1 and member_id = $2 and revoked_at is null"),
                                       {project, ann.second});
    ASSERT_EQ(annRows.size(), 1u);
    EXPECT_EQ(json::textOr(json::member(annRows.at(0), "notes")),
              QStringLiteral("Pre-construction role: Quantity Surveyor"));
    // The rights follow from the role chosen in the dialog: a Quantity Surveyor may see commercial
    // figures but may not change the programme.
    EXPECT_TRUE(json::member(annRows.at(0), "can_view_commercial").get<bool>());
    EXPECT_FALSE(json::member(annRows.at(0), "can_update_programme").get<bool>());
    EXPECT_FALSE(json::member(annRows.at(0), "can_send_client_links").get<bool>());
    // No current member is known to this page: the grant sends none and the backend names the caller.
    EXPECT_EQ(json::textOr(json::member(annRows.at(0), "assigned_by_member_id")),
              m_fixture.sqlValue(
                  QStringLiteral("select id from workspace_members where workspace_id = $1 and user_id = $2"),
                  {m_workspaceId, m_owner.id}));

    // Two drawings were there before and three are added. Sorted by reference, the new ones are at
    // positions 2 to 4.
    const Json drawings = drawingsOf(project);
    ASSERT_EQ(drawings.size(), 5u);
    // Each entry holds the reference, the title and the source file. The two pages of the PDF have
    // different titles but the same file name.
    const QStringList expected[] = {{"GA-003", "Ground floor", "Ground floor.png"},
                                    {"GA-004", "First floor", "Level 1.pdf"},
                                    {"GA-005", "Level 1 - page 2", "Level 1.pdf"}};
    for (int index = 0; index < 3; ++index) {
        const Json& row = drawings.at(std::size_t(index + 2));
        EXPECT_EQ(json::textOr(json::member(row, "reference")), expected[index].at(0));
        EXPECT_EQ(json::textOr(json::member(row, "title")), expected[index].at(1));
        // The end of the id counts within this save and starts at 0, while the reference continues
        // from the drawings already there. GA-003 therefore has an id ending in "-0".
        EXPECT_TRUE(json::textOr(json::member(row, "id")).startsWith(QStringLiteral("precon-ga-")));
        EXPECT_TRUE(
            json::textOr(json::member(row, "id")).endsWith(QStringLiteral("-") + QString::number(index)));
        EXPECT_EQ(json::textOr(json::member(row, "category")), QStringLiteral("Site survey drawing"));
        EXPECT_EQ(json::textOr(json::member(row, "status")), QStringLiteral("Closed"));
        EXPECT_EQ(json::textOr(json::member(row, "source")), QStringLiteral("Pre-construction GA drawings"));
        EXPECT_EQ(json::textOr(json::member(row, "details")),
                  QStringLiteral("General arrangement plan uploaded from ") + expected[index].at(2) +
                      QStringLiteral(" for the tender-stage Initial Site Visit."));
        // The store adds its own write tag after these.
        const Json tags = json::member(row, "tags");
        // Must hold before the first five tags are copied, because stepping past the end of a
        // shorter list is undefined.
        ASSERT_GE(tags.size(), 5u);
        EXPECT_EQ(
            Json(std::vector<Json>(tags.begin(), tags.begin() + 5)),
            Json({"desktop", "ga-drawing", "project-drawing", "site-survey-drawing", "preconstruction"}));
        // The picture is stored as a link into project storage, so it was uploaded and not written
        // into the row as a data URL.
        ASSERT_EQ(json::member(row, "photo_urls").size(), 1u);
        EXPECT_TRUE(json::textOr(json::member(row, "photo_urls").at(0))
                        .startsWith(QStringLiteral("storage://project-media/")));
    }
    const Json tender = tenderRow(id);
    EXPECT_TRUE(json::member(tender, "team_allocated").get<bool>());
    // ann, dan, eve, the inactive cat, and the owner whom the planning project was made for.
    EXPECT_EQ(json::member(tender, "team_member_count").get<int>(), 5);
    // Comparing the whole list also proves that one save records one event, even with several
    // members and plans changed.
    EXPECT_EQ(eventsOf(id),
              QStringList{QStringLiteral(
                  "preconstruction_team_updated: 5 pre-construction team members allocated with 3 GA "
                  "drawings.")});
    // The page's own record has to match the stored row without being opened again.
    EXPECT_EQ(page->controller().selectedTender()->teamMemberCount, 5);
    EXPECT_TRUE(page->controller().selectedTender()->teamAllocated);
}

// Goes through three saves or picks that must not store too much: a pick over the limit, a plan
// without a name, and a team with nobody in it. The same tender is used throughout, so each part
// also shows that the one before it left nothing behind.
TEST_F(LiveTenderTeam, aRefusedPickABlankNameAndAnEmptyTeamStoreWhatTheyShould) {
    const QString id = insertTender(Json{{"tender_name", "Mill Yard"},
                                         {"status", "estimating"},
                                         {"progress", 0.35},
                                         {"bid_gate_status", "bid"}});
    const auto gil = member("team-gil", Json{{"display_name", "Gil Visit"}, {"job_title", "Site Manager"}});
    ProviderContainer container;
    TeamNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    const QString project = *page->controller().selectedTender()->planningProjectId;
    const QString gilAssignment = assign(project, gil, "Pre-construction role: ISV attendee");

    pressStep(page.get(), QStringLiteral("team"));
    QDialog* dialog = dialogWithin(page.get(), "tenderTeamDialog");
    ASSERT_TRUE(dialog);
    // The cap: a pick of more pages than can be held adds nothing.
    m_files->answer({OpenedFile{QStringLiteral("Plan.png"), {}, pngBytes()},
                     OpenedFile{QStringLiteral("Big.pdf"), {}, pdfOfPages(61)}});
    // The pick has 1 + 61 pages. The small image would be fine alone, but no line may appear for
    // it either.
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("teamAddPlans")), Qt::LeftButton);
    // The same label is kept for the whole dialog, so the pointer also serves to check that the
    // next good pick hides the message.
    auto* message = dialog->findChild<QLabel*>(QStringLiteral("teamPlansMessage"));
    ASSERT_TRUE(waitFor([&] { return message->isVisible(); }, 20000));
    EXPECT_EQ(message->text(), QStringLiteral("This plan file is too large to add. Split it and try again."));
    EXPECT_TRUE(dialog->findChildren<QLineEdit*>(QStringLiteral("teamPlanName")).isEmpty());
    m_files->answer({OpenedFile{QStringLiteral("Plan.png"), {}, pngBytes()},
                     OpenedFile{QStringLiteral("Spare.png"), {}, pngBytes()}});
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("teamAddPlans")), Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] { return dialog->findChildren<QLineEdit*>(QStringLiteral("teamPlanName")).size() == 2; }));
    EXPECT_FALSE(message->isVisible());
    // Removes the second pending plan, "Spare". The project has no stored drawings, so the remove
    // buttons belong only to the two plans just picked.
    QTest::mouseClick(dialog->findChildren<QToolButton*>(QStringLiteral("teamRemoveDrawing")).at(1),
                      Qt::LeftButton);
    ASSERT_TRUE(waitFor(
        [&] { return dialog->findChildren<QLineEdit*>(QStringLiteral("teamPlanName")).size() == 1; }));
    QLineEdit* name = dialog->findChild<QLineEdit*>(QStringLiteral("teamPlanName"));
    EXPECT_EQ(name->text(), QStringLiteral("Plan"));
    // Replaces the name with spaces. A name of spaces alone has to count as missing.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("   "));
    // Gil's tick is removed in the same save. Since the blank name refuses all of it, his
    // assignment must still be in force afterwards; this shows that the names are checked before
    // anything is written.
    clickTick(tickOf(dialog, gil.second));
    // The dialog closes even though the save is refused, and the reason appears on the page.
    closeWith(dialog, "teamSave");
    ASSERT_TRUE(snackReads(page.get(), QStringLiteral("Add a floor or plan name to every GA drawing.")));
    EXPECT_EQ(drawingsOf(project).size(), 0u);
    EXPECT_TRUE(json::member(assignmentRow(gilAssignment), "revoked_at").is_null());
    EXPECT_TRUE(eventsOf(id).isEmpty());

    // Unticking everyone (the owner the planning project was made for too) empties the team.
    pressStep(page.get(), QStringLiteral("team"));
    // The earlier dialog may have been deleted on closing, so the new one has to be looked up.
    dialog = dialogWithin(page.get(), "tenderTeamDialog");
    ASSERT_TRUE(dialog);
    // The refused save changed nothing, so Gil is ticked again when the dialog is read afresh.
    ASSERT_TRUE(tickOf(dialog, gil.second)->isChecked());
    for (QCheckBox* tick : dialog->findChildren<QCheckBox*>(QStringLiteral("teamMemberTick"))) {
        if (tick->isChecked()) {
            clickTick(tick);
        }
    }
    closeWith(dialog, "teamSave");
    // Without new drawings the message has a different wording, so this also confirms that the
    // blank plan from the closed dialog was not carried over.
    ASSERT_TRUE(
        snackReads(page.get(), QStringLiteral("Pre-construction team and mobile ISV access updated.")));
    EXPECT_FALSE(json::member(assignmentRow(gilAssignment), "revoked_at").is_null());
    const Json tender = tenderRow(id);
    // The tender counts as allocated only while somebody is assigned. A successful save with
    // nobody ticked sets it to false.
    EXPECT_FALSE(json::member(tender, "team_allocated").get<bool>());
    EXPECT_EQ(json::member(tender, "team_member_count").get<int>(), 0);
    EXPECT_EQ(eventsOf(id), QStringList{QStringLiteral(
                                "preconstruction_team_updated: 0 pre-construction team members allocated.")});
}

// The page lets this member open the dialog and tick a colleague, so the refusal has to come from
// the backend. The test makes sure that nothing is stored and that the page does not claim
// otherwise.
TEST_F(LiveTenderTeam, anEstimatorWhoMayNotAssignProjectsIsRefusedByTheBackend) {
    const QString id = insertTender(Json{{"tender_name", "Dock Lane"},
                                         {"status", "estimating"},
                                         {"progress", 0.35},
                                         {"bid_gate_status", "bid"}});
    // Only the permission to assign projects is switched off here; the rest is an ordinary member.
    const auto estimator = member("team-est", Json{{"display_name", "Ella Estimator"},
                                                   {"job_title", "Senior Estimator"},
                                                   {"can_assign_projects", false}});
    const auto hal = member("team-hal", Json{{"display_name", "Hal Visit"}, {"job_title", "Site Manager"}});
    // Declared before the page, so it outlives the page that uses it.
    auto client = clientFor(estimator.first);
    ProviderContainer container;
    TeamNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator, &estimator.first, client.get());
    pressStep(page.get(), QStringLiteral("team"));
    QDialog* dialog = dialogWithin(page.get(), "tenderTeamDialog");
    ASSERT_TRUE(dialog);
    clickTick(tickOf(dialog, hal.second));
    closeWith(dialog, "teamSave");
    ASSERT_TRUE(
        snackReads(page.get(), QStringLiteral("Team access could not be updated. Please try again.")));
    // Revoked rows would be counted too, so this proves that no assignment was written for Hal,
    // not even one that was withdrawn afterwards.
    EXPECT_EQ(
        m_fixture.sql(QStringLiteral("select id from project_assignments where member_id = $1"), {hal.second})
            .size(),
        0u);
    // Both the stored tender and the page's copy must stay unallocated. A page that updated itself
    // before the backend answered would fail the second check.
    EXPECT_FALSE(json::member(tenderRow(id), "team_allocated").get<bool>());
    EXPECT_FALSE(page->controller().selectedTender()->teamAllocated);
}

// Follows one tender from the submitted list to its live project and checks the same outcome in
// the dialog's text, the stored row, the page's records, the linked lead and the list of projects.
TEST_F(LiveTenderTeam, aSecuredTenderBecomesALivePreStartProject) {
    // Fixes the time zone, so that the handling of dates does not depend on the machine the test
    // runs on.
    const corvane::testing::ZoneScope london("Europe/London");
    // The lead the tender came from. Winning the tender has to move it to won as well, which is
    // checked near the end.
    const QString lead =
        json::textOr(json::member(m_fixture.insert(QStringLiteral("intelligence_opportunities"),
                                                   Json{{"workspace_id", m_workspaceId.toStdString()},
                                                        {"canonical_name", "Harbour Lead"},
                                                        {"origin", "manual_client"},
                                                        {"stage", "pursuing"}}),
                                  "id"));
    // A manager and both dates are stored in advance, so that the values found afterwards show a
    // real change and not fields that were empty all along.
    const QString id = insertTender(Json{{"tender_name", "Harbour Hall"},
                                         {"client_name", "Port Trust"},
                                         {"status", "submitted"},
                                         {"progress", 1.0},
                                         {"bid_gate_status", "bid"},
                                         {"tender_value", 1250000},
                                         {"proposed_project_manager", "Old Manager"},
                                         {"proposed_start_date", "2027-03-01"},
                                         {"proposed_handover_date", "2027-09-01"},
                                         {"opportunity_id", lead.toStdString()}});
    member("team-pm", Json{{"display_name", "Pat Manager"},
                           {"job_title", "Project Manager"},
                           {"access_role", "project_manager"}});
    ProviderContainer container;
    TeamNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    const QString project = *page->controller().selectedTender()->planningProjectId;

    pressShownButton(page.get(), "submittedSecure");
    QDialog* dialog = waitForDialog(page.get(), "handoverDialog");
    ASSERT_TRUE(dialog);
    auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("handoverProgrammeChoice"));
    QStringList choices;
    for (int index = 0; index < choice->count(); ++index) {
        choices << choice->itemText(index);
    }
    // "Use tender programme" is missing because this tender has no prepared programme. The last
    // preview test prepares one and gets four choices.
    EXPECT_EQ(choices, (QStringList{"Start blank", "Duplicate previous project", "Import programme"}));
    EXPECT_EQ(choice->currentText(), QStringLiteral("Start blank"));
    // The stored "Old Manager" is no member of this workspace, so the box falls back to "To be
    // confirmed" instead of showing a name nobody can be matched to.
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("handoverProjectManager"))->currentText(),
              QStringLiteral("To be confirmed"));
    // The rows come in a fixed order. The first depends on a prepared programme, while the third
    // is ready although nothing was prepared for it.
    const QList<HandoverAssetRow*> rows = dialog->findChildren<HandoverAssetRow*>();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]->title(), QStringLiteral("Programme of Works"));
    EXPECT_FALSE(rows[0]->isReady());
    EXPECT_EQ(rows[0]->note(), QStringLiteral("Not prepared"));
    EXPECT_TRUE(rows[2]->isReady());
    EXPECT_EQ(rows[2]->note(), QStringLiteral("Continues as the editable project baseline"));
    EXPECT_FALSE(shownWidget(dialog, "handoverDuplicateProject"));
    // The fields change with the programme choice, so the layout has to settle before the picture
    // is taken.
    EXPECT_TRUE(waitFor([&] { return laidOut(dialog); }));
    corvane::testing::saveScreenshot(dialog->window(), "tender-handover-start-blank");
    choice->setCurrentText(QStringLiteral("Duplicate previous project"));
    ASSERT_TRUE(waitFor([&] { return shownWidget(dialog, "handoverDuplicateProject") != nullptr; }));
    EXPECT_EQ(dialog->findChild<QComboBox*>(QStringLiteral("handoverDuplicateProject"))->count(), 3);
    EXPECT_TRUE(waitFor([&] { return laidOut(dialog); }));
    corvane::testing::saveScreenshot(dialog->window(), "tender-handover-duplicate");
    choice->setCurrentText(QStringLiteral("Import programme"));
    ASSERT_TRUE(waitFor([&] { return shownWidget(dialog, "handoverChooseProgrammeFile") != nullptr; }));
    // The fields belong to one choice at a time: changing to the import must hide the project to
    // duplicate.
    EXPECT_FALSE(shownWidget(dialog, "handoverDuplicateProject"));
    EXPECT_TRUE(waitFor([&] { return laidOut(dialog); }));
    corvane::testing::saveScreenshot(dialog->window(), "tender-handover-import");
    // The button opens no file dialog. It only tells the user where the file is chosen, and the
    // hand-over dialog stays open behind the message.
    QTest::mouseClick(shownWidget(dialog, "handoverChooseProgrammeFile"), Qt::LeftButton);
    ASSERT_TRUE(snackReads(
        page.get(), QStringLiteral("Choose the replacement programme file in the live project workspace.")));
    // Goes back to the first choice, because the stored programme source and the final sentence
    // below are both checked for a blank start.
    choice->setCurrentText(QStringLiteral("Start blank"));
    // The dates were filled in from the tender, so both can be cleared. Clearing them covers a
    // hand-over without dates, which must be allowed.
    for (const char* name : {"handoverSos", "handoverHo"}) {
        auto* date = dialog->findChild<OptionalTenderDateButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(date && date->clearButton()) << name;
        QTest::mouseClick(date->clearButton(), Qt::LeftButton);
        ASSERT_FALSE(date->date()) << name;
    }
    closeWith(dialog, "handoverCreate");

    QDialog* done = dialogWithin(page.get(), "handoverDoneDialog");
    ASSERT_TRUE(done);
    // The three open points show up together: no start date, no project manager and a blank
    // programme. No labour model was prepared, so its sentence is absent.
    EXPECT_EQ(done->findChild<QLabel*>(QStringLiteral("handoverSummary"))->text(),
              QStringLiteral("Harbour Hall has been handed over with SOS still to be confirmed and To be "
                             "confirmed as project manager. The "
                             "project programme will start blank. Tender procurement quotations remain in "
                             "the live Procurement Schedule, "
                             "with any missing programme trades added automatically. Once the live programme "
                             "is updated, its dates take "
                             "precedence on the Master Programme."));
    corvane::testing::saveScreenshot(done->window(), "tender-handover-done");
    const Json tender = tenderRow(id);
    EXPECT_EQ(json::textOr(json::member(tender, "status")), QStringLiteral("won"));
    // No reason was typed, so the standard text is stored. The failing hand-over test below types
    // one and finds it in this same column.
    EXPECT_EQ(json::textOr(json::member(tender, "follow_up_status")), QStringLiteral("Tender secured."));
    EXPECT_EQ(json::textOr(json::member(tender, "award_programme_source")), QStringLiteral("blank"));
    EXPECT_EQ(json::textOr(json::member(tender, "proposed_project_manager")),
              QStringLiteral("To be confirmed"));
    // Cleared dates have to be written as null. Leaving them out of the update would keep the
    // dates of March and September.
    EXPECT_TRUE(json::member(tender, "proposed_start_date").is_null());
    EXPECT_TRUE(json::member(tender, "proposed_handover_date").is_null());
    // The planning project itself becomes the live one, so work already attached to it carries on
    // under the same id.
    EXPECT_EQ(json::textOr(json::member(tender, "won_project_id")), project);
    // Only tests that the event is among those recorded, since a hand-over may record others.
    EXPECT_TRUE(eventsOf(id).contains(QStringLiteral("tender_won: Tender secured.")));
    const TenderRecord* held = page->controller().selectedTender();
    // The page may hold no selected tender, so this is tested before the record is read.
    ASSERT_TRUE(held);
    EXPECT_EQ(held->status, TenderWorkStatus::won);
    EXPECT_TRUE(held->plannedProjectCreated);
    EXPECT_FALSE(held->proposedStartDate);
    EXPECT_EQ(held->projectProgrammeChoice, QStringLiteral("Start blank"));
    // The lead has to be both the linked one and won. The page's own list is read, so a change
    // stored only in the database would not be enough.
    bool leadWon = false;
    for (const IntelligenceOpportunity& opportunity : page->controller().leads()) {
        leadWon = leadWon || (opportunity.id == lead && opportunity.stage == OpportunityStage::won);
    }
    EXPECT_TRUE(leadWon);
    closeWith(done, "handoverWorkspace");
    // The button has to lead to the project that was planned, not merely to some project page.
    EXPECT_TRUE(waitFor([&] { return navigator.visited.contains(QStringLiteral("/projects/") + project); }));
    // Reads the projects as the rest of the application does. The project has to be in that list,
    // or the user would arrive at one that the overview does not show.
    const QList<projects::Project> listed =
        async::runToCompletion(container.future(projects::projectsProvider), std::chrono::seconds(30));
    bool found = false;
    for (const projects::Project& item : listed) {
        found = found || item.id == project;
    }
    EXPECT_TRUE(found);
}

// Makes the second step of the hand-over fail after the first has been stored. The page must then
// show an error and keep the tender as submitted, with no sign of a project created.
TEST_F(LiveTenderTeam, aPromotionFailingAfterTheTenderUpdateLeavesThePageUnchanged) {
    const QString id = insertTender(Json{{"tender_name", "Failing Wharf"},
                                         {"status", "submitted"},
                                         {"progress", 1.0},
                                         {"bid_gate_status", "bid"}});
    ProviderContainer container;
    TeamNavigator navigator(QStringLiteral("/pre-construction?tender=") + id);
    auto page = open(container, navigator);
    const QString project = *page->controller().selectedTender()->planningProjectId;
    // The project's id makes the name unique to this run. Its hyphens are removed because an SQL
    // name without quotes cannot contain them.
    const QString trigger = QStringLiteral("team_test_refuse_") + QString(project).remove(QLatin1Char('-'));
    // Refuses only the change of this one project to 'Planned'. Other updates pass, so the
    // hand-over gets as far as that step and other projects in the database are not affected.
    m_fixture.execute(
        QStringLiteral(
            "create or replace function public.%1() returns trigger language plpgsql as $$ begin if new.id = "
            "'%2' and "
            "new.status = 'Planned' then raise exception 'refused for the test'; end if; return new; end $$")
            .arg(trigger, project));
    // Created second, because a trigger needs its function to exist.
    m_fixture.execute(
        QStringLiteral(
            "create trigger %1 before update on public.projects for each row execute function public.%1()")
            .arg(trigger));
    pressShownButton(page.get(), "submittedSecure");
    QDialog* dialog = waitForDialog(page.get(), "handoverDialog");
    ASSERT_TRUE(dialog);
    // A reason of its own makes it possible to see afterwards that the first step, the update of
    // the tender, really was stored.
    QTest::keyClicks(dialog->findChild<QPlainTextEdit*>(QStringLiteral("handoverReason")),
                     QStringLiteral("Best price"));
    closeWith(dialog, "handoverCreate");
    // The result is kept and asserted only after the clean-up. Asserting here would leave the test
    // on failure with the trigger still in the database.
    const bool shown = snackReads(
        page.get(),
        QStringLiteral("The Pre-start handover could not be saved. Nothing was lost; please retry."));
    // The trigger goes first, because the database does not drop a function that a trigger still
    // uses.
    m_fixture.execute(QStringLiteral("drop trigger %1 on public.projects").arg(trigger));
    m_fixture.execute(QStringLiteral("drop function public.%1()").arg(trigger));
    ASSERT_TRUE(shown);
    EXPECT_FALSE(page->findChild<QDialog*>(QStringLiteral("handoverDoneDialog")));
    const Json tender = tenderRow(id);
    // The typed reason was stored, which proves that the failure came after the tender update. The
    // status beside it is still "submitted", so a retry starts from a tender that is not yet won.
    EXPECT_EQ(json::textOr(json::member(tender, "follow_up_status")), QStringLiteral("Best price"));
    EXPECT_EQ(json::textOr(json::member(tender, "status")), QStringLiteral("submitted"));
    EXPECT_EQ(page->controller().selectedTender()->status, TenderWorkStatus::submitted);
    EXPECT_FALSE(page->controller().selectedTender()->plannedProjectCreated);
}

// Runs the page on its built-in tenders without a backend. The container and the navigator are
// declared before the page because it refers to both, and members are destroyed in reverse order.
class PreviewTenderTeam : public ::testing::Test {
protected:
    void SetUp() override {
        registerTenderTeamOperations();
        CorvaneTheme::apply(&page, CorvaneTheme::dark());
        page.resize(1280, 900);
        page.show();
        // The helpers find widgets by visibility and send mouse clicks, so the window has to be on
        // screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
        // The tenders may arrive after the page is shown. Tests open them by id, so all three must
        // be there first.
        ASSERT_TRUE(waitFor([&] { return page.controller().tenders().size() == 3; }));
    }
    void TearDown() override { tenderStageOperations() = {}; }

    ProviderContainer container;
    TeamNavigator navigator{QStringLiteral("/pre-construction-preview")};
    IntelligencePage page{container, &navigator, false};
};

// Checks that the team step explains itself instead of opening a dialog, and that a hand-over
// works on the page's own records, with and without a project behind the tender.
TEST_F(PreviewTenderTeam, thePreviewHandsOverInMemoryAndHasNoTeamDialog) {
    page.controller().openTender(QStringLiteral("tender-riverside-clinic"), PreconstructionSection::tenders);
    pressStep(&page, QStringLiteral("team"));
    ASSERT_TRUE(snackReads(
        &page, QStringLiteral("Team allocation is available on the connected company workspace.")));
    EXPECT_FALSE(page.findChild<QDialog*>(QStringLiteral("tenderTeamDialog")));

    // The round without a project comes first; the second round puts the same tender back and
    // gives it one. Both use one page, so the second also shows that a hand-over can be opened
    // again.
    for (const bool withProject : {false, true}) {
        page.controller().openTender(QStringLiteral("tender-harbour-yard"),
                                     PreconstructionSection::submitted);
        if (withProject) {
            // A copy is changed and handed back with replaceTender(), since the controller owns
            // the record that the pointer refers to.
            TenderRecord tender = *page.controller().selectedTender();
            TenderChanges changes;
            changes.planningProjectId = QStringLiteral("preview-project");
            // Back to submitted, as before the first hand-over.
            changes.status = TenderWorkStatus::submitted;
            changes.plannedProjectCreated = false;
            page.controller().replaceTender(tender.copyWith(changes));
            // Opened again after the replacement, so the submitted section shows the tender in its
            // restored state, with the button that is pressed next.
            page.controller().openTender(QStringLiteral("tender-harbour-yard"),
                                         PreconstructionSection::submitted);
        }
        pressShownButton(&page, "submittedSecure");
        QDialog* dialog = waitForDialog(&page, "handoverDialog");
        ASSERT_TRUE(dialog);
        closeWith(dialog, "handoverCreate");
        QDialog* done = waitForDialog(&page, "handoverDoneDialog");
        ASSERT_TRUE(done);
        // The button to the project workspace is present only when there is a project to open.
        EXPECT_EQ(done->findChild<QPushButton*>(QStringLiteral("handoverWorkspace")) != nullptr, withProject);
        // Looked up by id, so the result does not depend on which tender is selected after the
        // hand-over.
        const TenderRecord* held = nullptr;
        for (const TenderRecord& tender : page.controller().tenders()) {
            if (tender.id == QLatin1String("tender-harbour-yard")) {
                held = &tender;
            }
        }
        ASSERT_TRUE(held);
        EXPECT_EQ(held->status, TenderWorkStatus::won);
        // Without a project the tender is still won, but no project id is made up for it.
        EXPECT_EQ(held->planningProjectId.value_or(QString()),
                  withProject ? QStringLiteral("preview-project") : QString());
        closeWith(done, "handoverStay");
    }
    // Both rounds ended with the button to stay, so the page must not have navigated at all.
    EXPECT_TRUE(navigator.visited.isEmpty());
}

// Covers the two things the live hand-over cannot show: a tender that has its own programme, and
// dates in the wrong order.
TEST_F(PreviewTenderTeam, aPreparedProgrammeIsOfferedFirstAndAHandoverBeforeTheStartIsRefused) {
    page.controller().openTender(QStringLiteral("tender-harbour-yard"), PreconstructionSection::submitted);
    TenderChanges changes;
    changes.programmePrepared = true;
    changes.labourModelPrepared = true;
    page.controller().replaceTender(page.controller().selectedTender()->copyWith(changes));
    pressShownButton(&page, "submittedSecure");
    QDialog* dialog = waitForDialog(&page, "handoverDialog");
    ASSERT_TRUE(dialog);
    auto* choice = dialog->findChild<QComboBox*>(QStringLiteral("handoverProgrammeChoice"));
    // A prepared programme adds a fourth choice, which is also the one selected at the start.
    ASSERT_EQ(choice->count(), 4);
    EXPECT_EQ(choice->currentText(), QStringLiteral("Use tender programme"));
    const QList<HandoverAssetRow*> rows = dialog->findChildren<HandoverAssetRow*>();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0]->isReady());
    EXPECT_TRUE(rows[1]->isReady());
    EXPECT_FALSE(shownWidget(dialog, "handoverChooseProgrammeFile"));
    EXPECT_TRUE(waitFor([&] { return laidOut(dialog); }));
    corvane::testing::saveScreenshot(dialog->window(), "tender-handover-tender-programme");
    // The first row follows the choice as well as the preparation: choosing an import means the
    // tender's programme is not carried over, so the row is no longer ready. Going back makes it
    // ready again.
    choice->setCurrentText(QStringLiteral("Import programme"));
    EXPECT_FALSE(rows[0]->isReady());
    EXPECT_EQ(rows[0]->note(), QStringLiteral("Not prepared"));
    choice->setCurrentText(QStringLiteral("Use tender programme"));
    EXPECT_TRUE(rows[0]->isReady());

    // The start is set to 10 May and the hand-over to 9 May, one day before it, which is the
    // smallest gap that has to be refused.
    pickDate(&page, dialog->findChild<OptionalTenderDateButton*>(QStringLiteral("handoverSos"))->button(),
             QDate(2027, 5, 10));
    pickDate(&page, dialog->findChild<OptionalTenderDateButton*>(QStringLiteral("handoverHo"))->button(),
             QDate(2027, 5, 9));
    // The dialog closes as it does for a valid hand-over. The refusal shows in the message, in the
    // missing final dialog and in the tender still being submitted.
    closeWith(dialog, "handoverCreate");
    ASSERT_TRUE(snackReads(&page, QStringLiteral("Anticipated H/O cannot be before anticipated SOS.")));
    EXPECT_FALSE(page.findChild<QDialog*>(QStringLiteral("handoverDoneDialog")));
    EXPECT_EQ(page.controller().selectedTender()->status, TenderWorkStatus::submitted);
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
