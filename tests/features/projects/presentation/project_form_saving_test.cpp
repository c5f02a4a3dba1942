// What "Save Project" writes: the project and its contract settings, the retries that must not
// make a second project, and the failures that keep the form open.
#include "project_form_fixture.h"

#include "core/async/timeout.h"
#include "core/backend/backend_error.h"
#include "features/projects/data/projects_providers.h"
#include "features/projects/presentation/project_form_saving.h"
#include "features/projects/presentation/project_save_errors.h"

#include <QRegularExpression>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

using Field = ProjectFormField;
using namespace std::chrono_literals;

// The value is typed without clearing the field first, so this suits prompts that open empty; one
// that opens with a held value would need retype. A failed ASSERT here ends this helper but not
// the test that called it, which carries on with its next line.
void answerOrderPrompt(FormCompany& company, const QString& status, const QString& value) {
    chooseEntry(company.sheet->orderReceivedBox(), status);
    QDialog* prompt = waitForDialog(company.sheet.get(), "orderValuePrompt");
    ASSERT_NE(prompt, nullptr);
    QTest::keyClicks(prompt->findChild<QLineEdit*>(QStringLiteral("orderValuePromptField")), value);
    QTest::mouseClick(prompt->findChild<QPushButton*>(QStringLiteral("orderValuePromptSave")),
                      Qt::LeftButton);
    QPointer<QDialog> watched(prompt);
    ASSERT_TRUE(waitFor([&] { return !watched || !watched->isVisible(); }));
}

// The form hides itself after a successful save, so that is the sign waited for. A refused save
// leaves it open, and the result is false once the 15 seconds are up.
bool savedAndClosed(FormCompany& company) {
    QTest::mouseClick(company.sheet->saveButton(), Qt::LeftButton);
    return waitFor([&] { return !company.sheet->isVisible(); }, 15000);
}

// Clicks save and gives the message the form then shows, once it is no longer saving.
QString failedSaveMessage(FormCompany& company) {
    QTest::mouseClick(company.sheet->saveButton(), Qt::LeftButton);
    waitFor(
        [&] {
            // The message alone is not enough: the caller goes on to check the Save button or to
            // click it again, and that has to wait until the form has stopped saving.
            return !snackBarText(company.sheet.get()).isEmpty() && !company.sheet->controller().isSaving();
        },
        15000);
    const QString said = snackBarText(company.sheet.get());
    // The bar is deleted at once so that a later call waits for a new message. If it stayed, the
    // next save in a loop would find the old text and return before its own result was known.
    if (auto* bar = company.sheet->findChild<QWidget*>(QStringLiteral("snackBar"))) {
        delete bar;
    }
    return said;
}

// The count is limited to the company's own workspace, so projects elsewhere in the database do
// not disturb it. It is cast to text because sqlValue gives a string, hence the comparisons with
// "0" and "1".
QString projectCount(const FormCompany& company, const QString& name) {
    return company.fixture.sqlValue(
        QStringLiteral(
            "SELECT count(*)::text FROM projects WHERE workspace_id = $1::uuid AND project_name = $2"),
        {company.workspaceId, name});
}

// The name is matched exactly, so a project saved with stray spaces around its name would not be
// found.
QString projectIdNamed(const FormCompany& company, const QString& name) {
    return company.fixture.sqlValue(
        QStringLiteral("SELECT id::text FROM projects WHERE workspace_id = $1::uuid AND project_name = $2"),
        {company.workspaceId, name});
}

TEST(ProjectFormSaving, aNewProjectLandsWithItsSettingsAndTheRegisterReloads) {
    FormCompany company;
    // The saver has to be set before the form opens, because open() hands it to the sheet's
    // constructor; until one is set, the form gets a stand-by that just counts its calls.
    company.realSaver = projectFormSaver(company.container);
    // Reading the register now leaves an empty list in the container. The wait at the end of the
    // test can then succeed only if saving makes the register load again.
    const QList<Project> before = run(company.container.future(projectsProvider));
    EXPECT_TRUE(before.isEmpty());

    ProjectFormSheet& sheet = company.openSettled({});
    // The spaces are typed on purpose: the row is looked up below as "Riverside", so the name must
    // be trimmed before it is written.
    QTest::keyClicks(company.box(Field::Name), QStringLiteral("  Riverside  "));
    // "Pre-start" is chosen together with a start date of today, and the stored status is expected
    // to be "Active", not the one chosen.
    chooseEntry(sheet.statusBox(), QStringLiteral("Pre-start"));
    company.pick(ProjectFormDate::Start, QDate::currentDate());
    QTest::keyClicks(company.box(Field::ContractValue), QStringLiteral("90000"));
    // The LOI comes first, so the PO prompt adds to it: contract_value becomes 25000 + 100000 =
    // 125000, while the 90000 typed earlier is kept as original_tender_sum.
    answerOrderPrompt(company, QStringLiteral("LOI Received"), QStringLiteral("25000"));
    answerOrderPrompt(company, QStringLiteral("PO Received"), QStringLiteral("100000"));
    retype(company.box(Field::RainfallThreshold), QStringLiteral("4.5"));
    ASSERT_TRUE(savedAndClosed(company));

    const QString id = projectIdNamed(company, QStringLiteral("Riverside"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(company.column(id, QStringLiteral("status")), QStringLiteral("Active"));
    // Comparing as numbers leaves the check independent of how the database writes the figure,
    // such as with trailing decimals.
    EXPECT_EQ(company.column(id, QStringLiteral("contract_value")).toDouble(), 125000);
    EXPECT_EQ(company.column(id, QStringLiteral("original_tender_sum")).toDouble(), 90000);
    EXPECT_EQ(company.column(id, QStringLiteral("purchase_order_reference")), QStringLiteral("PO Received"));
    // Saving has to leave exactly one settings row for the new project, neither none nor a second.
    EXPECT_EQ(
        company.fixture.sqlValue(QStringLiteral("SELECT count(*)::text FROM project_contract_settings WHERE "
                                                "project_id = $1::uuid"),
                                 {id}),
        QStringLiteral("1"));
    // The reload runs on after the form has closed, so the state is polled. valueIfAny may have
    // nothing to give in the meantime, which is why the pointer is tested before the list is.
    ASSERT_TRUE(waitFor([&] {
        const AsyncValue<QList<Project>> state = company.container.read(projectsProvider);
        const auto* projects = state.valueIfAny();
        return projects && projects->size() == 1 && projects->first().id == id;
    }));
}

TEST(ProjectFormSaving, anEditChoosingNoDefectsPeriodClearsTheDefectsColumns) {
    FormCompany company;
    company.realSaver = projectFormSaver(company.container);
    // The four columns start out filled, so the save has to write nulls over them. Leaving the
    // unset fields out of the update would keep the old period and dates.
    const Project project =
        company.project(QStringLiteral("Mill"), Json{{"defects_liability_months", 12},
                                                     {"defects_start_date", "2025-07-01"},
                                                     {"defects_end_date", "2026-07-01"},
                                                     {"defects_inspection_date", "2026-07-01"}});
    ProjectFormSheet& sheet = company.openSettled({.project = project});
    chooseEntry(sheet.defectsPeriodBox(), QStringLiteral("No defects period"));
    ASSERT_TRUE(savedAndClosed(company));
    for (const char* column :
         {"defects_liability_months", "defects_start_date", "defects_end_date", "defects_inspection_date"}) {
        // An empty string is how a null column reads here. All four are checked, since clearing
        // the period alone would leave dates behind that belong to no period.
        EXPECT_EQ(company.column(project.id, QString::fromLatin1(column)), QString()) << column;
    }
}

TEST(ProjectFormSaving, aPlainMembersCreateIsRefusedAndKeepsTheEntries) {
    FormCompany company;
    const TestUser member = company.fixture.createUser(QStringLiteral("member"));
    company.fixture.addMember(company.workspaceId, member);
    // The constructor signed the owner in, so the container is switched to the plain member before
    // the form opens; the workspace stays the same.
    actAsWorkspaceMember(company.container, *company.client, member, company.workspace);
    company.realSaver = projectFormSaver(company.container);
    company.openSettled({});
    QTest::keyClicks(company.box(Field::Name), QStringLiteral("Not mine"));
    EXPECT_EQ(failedSaveMessage(company),
              QStringLiteral("Your account can view this workspace but cannot create projects yet. Workspace "
                             "permissions need updating."));
    EXPECT_TRUE(company.sheet->isVisible());
    // The form must be ready for another try after a refusal: still open, Save enabled and the
    // typed name in place.
    EXPECT_TRUE(company.sheet->saveButton()->isEnabled());
    EXPECT_EQ(company.box(Field::Name)->text(), QStringLiteral("Not mine"));
    // The count is read from the database itself, so it shows that no row was written and not
    // merely that the form reported a failure.
    EXPECT_EQ(projectCount(company, QStringLiteral("Not mine")), QStringLiteral("0"));
}

TEST(ProjectFormSaving, lettersInTheContractValueAreRefusedInPlaceAndNothingIsSaved) {
    FormCompany company;
    company.realSaver = projectFormSaver(company.container);
    company.openSettled({});
    QTest::keyClicks(company.box(Field::Name), QStringLiteral("Quayside"));
    QLineEdit* value = company.box(Field::ContractValue);
    // The message label is found by the box's own object name with "Error" added, so renaming the
    // box renames what is looked up here too.
    auto* message = company.sheet->findChild<QLabel*>(value->objectName() + QStringLiteral("Error"));
    ASSERT_NE(message, nullptr);
    const QString expected = QStringLiteral("Enter the value in pounds, for example 1,845,000");
    // The entries cover a unit after the number, a shorthand suffix, plain words, and a comma that
    // does not mark off thousands: "1,8" is refused rather than read as 18 or 1.8.
    for (const char* typed : {"1.8m GBP", "12k", "two million", "1,8"}) {
        retype(value, QString::fromLatin1(typed));
        // The message shows as soon as the text is typed, before Save is clicked; the click then
        // gives the same words in the snack bar.
        EXPECT_TRUE(message->isVisible()) << typed;
        EXPECT_EQ(message->text(), expected);
        EXPECT_EQ(failedSaveMessage(company), expected) << typed;
        EXPECT_TRUE(company.sheet->isVisible());
        // The refused text is left as typed so the user can correct it. This box lets letters in,
        // unlike the field of the order value prompt.
        EXPECT_EQ(value->text(), QString::fromLatin1(typed));
        EXPECT_EQ(projectCount(company, QStringLiteral("Quayside")), QStringLiteral("0")) << typed;
    }
    // A pound sign and proper thousands commas are allowed: the message goes as the text becomes
    // valid, and the stored value is 1845000.
    retype(value, QStringLiteral("\u00a31,845,000"));
    EXPECT_FALSE(message->isVisible());
    ASSERT_TRUE(savedAndClosed(company));
    EXPECT_EQ(
        company.column(projectIdNamed(company, QStringLiteral("Quayside")), QStringLiteral("contract_value")).toDouble(),
        1845000);
}

TEST(ProjectFormSaving, aRetryAfterALostInsertReplyKeepsOneProjectWithTheFormsId) {
    FormCompany company;
    company.realSaver = projectFormSaver(company.container);
    bool loseInsert = true;
    QString sentId;
    company.proxy.setRule([&](const FaultProxy::Request& request) {
        // The id is taken from the first insert alone, since `sentId` is no longer empty
        // afterwards. The final check therefore compares the stored row with what the first
        // attempt sent, not the retry.
        if (request.method == "POST" && request.isTable("projects") && sentId.isEmpty()) {
            // The quote before id keeps keys such as "workspace_id" from matching, and the group
            // takes the 36 characters of a UUID.
            const QRegularExpression idField(QStringLiteral("\"id\"\\s*:\\s*\"([0-9a-f-]{36})\""));
            sentId = idField.match(QString::fromUtf8(request.body)).captured(1);
        }
        // Losing the reply lets the insert reach the database and hides its answer from the form,
        // so the form sees a failure although the project exists.
        return loseInsert && request.method == "POST" && request.isTable("projects")
                   ? FaultProxy::Fault::LoseReply
                   : FaultProxy::Fault::None;
    });
    company.openSettled({});
    QTest::keyClicks(company.box(Field::Name), QStringLiteral("Lost reply"));
    const QString first = failedSaveMessage(company);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_TRUE(company.sheet->isVisible());
    // One row is already there after the failed save. This is the state that makes the retry
    // risky: a second insert under a fresh id would leave two projects.
    EXPECT_EQ(projectCount(company, QStringLiteral("Lost reply")), QStringLiteral("1"));

    // The retry's reply gets through. It must end as a success with the count still at 1, which
    // works because the form sends the same id again for the row that already exists.
    loseInsert = false;
    ASSERT_TRUE(savedAndClosed(company));
    EXPECT_EQ(projectCount(company, QStringLiteral("Lost reply")), QStringLiteral("1"));
    // This shows that the pattern did match a request, so the comparison of ids below rests on a
    // real one.
    EXPECT_FALSE(sentId.isEmpty());
    EXPECT_EQ(projectIdNamed(company, QStringLiteral("Lost reply")), sentId);
}

TEST(ProjectFormSaving, anInsertSlowerThanTheLimitShowsTheTimeOutMessage) {
    FormCompany company;
    // With a limit of 1 ms an ordinary insert runs out of time, so no delay has to be staged in
    // the proxy.
    company.realSaver = projectFormSaver(company.container, 1ms);
    company.openSettled({});
    QTest::keyClicks(company.box(Field::Name), QStringLiteral("Slow"));
    EXPECT_EQ(failedSaveMessage(company),
              QStringLiteral("Project save took too long. Please check the connection and try again."));
    EXPECT_TRUE(company.sheet->isVisible());
    // The name stays in the form after the time-out, ready for the retry the message suggests.
    EXPECT_EQ(company.box(Field::Name)->text(), QStringLiteral("Slow"));
    // The insert the save gave up waiting for goes on in its repository: kept to the process's end,
    // not freed under it by this test's teardown (its reply would resume it in a later test).
    static std::vector<std::shared_ptr<projects::ProjectsRepository>> stillInserting;
    // Copying the shared pointer into the static list adds an owner, so the repository outlives
    // the company's container when the test ends.
    stillInserting.push_back(company.container.read(projects::projectsRepositoryProvider));
}

TEST(ProjectFormSaving, failuresReadAsPlainMessages) {
    // Builds the failure as an exception_ptr without throwing it, the form in which
    // friendlyProjectSaveError takes what went wrong.
    const auto backendFailure = [](int status, const char* code, const char* message) {
        return std::make_exception_ptr(
            backend::BackendError(status, QString::fromLatin1(code), QString::fromLatin1(message)));
    };
    // Pairs a failure with the text the user should see. `shown` is read as UTF-8 in the loop
    // below.
    struct Case {
        std::exception_ptr failure;
        const char* shown;
    };
    // The known failures come as a time-out, as backend errors with a code, and as a plain runtime
    // error recognised by its message. The last two cases guard the other side: a check constraint
    // error names the relation "projects" just as the missing-table error does, yet it must show
    // its own text and not claim that the table is not ready.
    const Case cases[] = {
        {std::make_exception_ptr(TimeoutError(QStringLiteral("Saving the project"), 20s)),
         "Project save took too long. Please check the connection and try again."},
        {backendFailure(403, "42501", "new row violates row-level security policy for table \"projects\""),
         "Your account can view this workspace but cannot create projects yet. Workspace permissions need "
         "updating."},
        {std::make_exception_ptr(std::runtime_error("No active workspace found.")),
         "No active workspace was found for this account."},
        {backendFailure(400, "PGRST204", "Could not find the 'contract_value' column of 'projects'"),
         "Project commercial fields are not ready in Supabase yet. Apply the project details SQL update, "
         "then "
         "save again."},
        {backendFailure(404, "42P01", "relation \"public.projects\" does not exist"),
         "The projects table is not ready in Supabase yet."},
        {backendFailure(404, "PGRST205", "Could not find the table 'public.project_stages'"),
         "The projects table is not ready in Supabase yet."},
        // Naming the table is not enough: a refused connection shows its own text.
        {std::make_exception_ptr(
             std::runtime_error("Connection refused: http://127.0.0.1:54321/rest/v1/projects")),
         "Connection refused: http://127.0.0.1:54321/rest/v1/projects"},
        {std::make_exception_ptr(
             std::runtime_error("new row for relation \"projects\" violates check constraint")),
         "new row for relation \"projects\" violates check constraint"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(friendlyProjectSaveError(c.failure), QString::fromUtf8(c.shown));
    }
}

// The Planned status reads "Pre-start" to the user, the same label the status box offers.
TEST(ProjectFormSaving, theMobileMessageNamesTheStatusAsChosen) {
    EXPECT_EQ(projectAddedMobileText(ProjectStatus::Planned),
              QStringLiteral("Project added as Pre-start. It is now available on mobile and desktop."));
    // A project on hold is announced for the desktop alone, so this text must not promise that it
    // is on mobile.
    EXPECT_EQ(projectAddedMobileText(ProjectStatus::OnHold),
              QStringLiteral("Project added to desktop as On-Hold."));
}

} // namespace CORVANE_UNIT_ID
} // namespace
