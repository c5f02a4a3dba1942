// A planner's programme taken from one project to another as a PDF: built in the planner,
// downloaded at A3 and at A4 through the print sheet, and each file imported into a project of
// its own gives the same activities, milestone, dates and links.
#include "journeys/support/journey_test.h"

#include "app_shell/router/app_router.h"
#include "core/async/run_to_completion.h"
#include "core/backend/supabase_client.h"
#include "features/programme/presentation/module_setup/project_module_setup_page.h"
#include "features/programme/presentation/print_sheet/programme_print_options_sheet.h"
#include "features/programme/presentation/project_programme_builder_page.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/wait_for.h"

#include <QDialog>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>


namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

using programme::ItemType;
using programme::PlannerItem;
using programme::ProgrammePlannerPageState;
using testing::waitFor;

const QDate kStart(2027, 3, 1); // a Monday, after today: no date change asks for a reason
const QString kPassword = QStringLiteral("Journey-Pass-2026!");

// The rows as the journey reads them: name, type, dates and the names of the rows they follow.
QStringList described(const QList<PlannerItem>& rows) {
    // Names are gathered from all rows before any line is written, since a row may follow one that
    // comes later in the list. Links are told by name and not by id, so two projects can be
    // compared even if their rows are numbered differently.
    QHash<int, QString> names;
    for (const PlannerItem& row : rows) {
        names.insert(row.id(), row.name());
    }
    QStringList lines;
    for (const PlannerItem& row : rows) {
        if (row.type() == ItemType::section) {
            // A section gives no line of its own, but its name is already in the table, so a link
            // to it would still be shown.
            continue;
        }
        QStringList follows;
        for (const programme::TaskDependency& link : row.dependencies()) {
            follows.append(names.value(link.predecessorId));
        }
        // A milestone without links reads "Start on Site (milestone) 2027-03-01..2027-03-01 after
        // []" if it lies on that day. A link to an id not among the rows adds an empty name.
        lines.append(QStringLiteral("%1 (%2) %3..%4 after [%5]")
                         .arg(row.name(), row.type() == ItemType::milestone ? QStringLiteral("milestone") : QStringLiteral("task"),
                              row.startDate().toString(Qt::ISODate), row.endDate().toString(Qt::ISODate), follows.join(", ")));
    }
    return lines;
}

// The steps download() and importInto() record a failure with EXPECT and hand back an empty value,
// because ASSERT cannot be used in a function that returns one. The test's own comparisons then
// fail on that empty value.
class ProgrammeRoundTrip : public testing::JourneyTest {
protected:
    // Null whenever another page is shown. It is looked up anew on each call, since moving to
    // another route replaces the page; a pointer kept across router()->go() may point to a page
    // that is gone.
    programme::ProgrammePlannerPage* planner() const {
        auto* builder = qobject_cast<programme::ProjectProgrammeBuilderPage*>(shownPage());
        return builder ? builder->plannerPage() : nullptr;
    }
    bool plannerReady() const { return planner() && !planner()->state().loadingProgramme(); }
    QPushButton* button(const QString& name) const { return qobject_cast<QPushButton*>(shown(name)); }

    // Downloads the programme at the paper size through the print sheet; the saved file's bytes.
    QByteArray download(const char* size, const QString& revision, const QString& path) {
        // The planner's bar is laid out again after each edit: the button is waited for.
        QPushButton* exportPdf = nullptr;
        // The pointer is reset on every try, so a button deleted since the last one is not handed
        // out. With several matches the last one found is kept.
        EXPECT_TRUE(waitFor([&] {
            exportPdf = nullptr;
            for (QPushButton* candidate : window()->findChildren<QPushButton*>()) {
                if (candidate->isVisible() && candidate->isEnabled() && candidate->text() == QStringLiteral("Export PDF")) {
                    exportPdf = candidate;
                }
            }
            return exportPdf != nullptr;
        }, 20000)) << size;
        if (!exportPdf) {
            return {};
        }
        exportPdf->click();
        programme::ProgrammePrintOptionsSheet* sheet = nullptr;
        EXPECT_TRUE(waitFor([&] {
            sheet = window()->findChild<programme::ProgrammePrintOptionsSheet*>();
            return sheet && sheet->isVisible();
        }, 20000));
        if (!sheet) {
            return {};
        }
        // The size is the object name of a button on the sheet, "programmePrintSizeA3" or
        // "programmePrintSizeA4", not a paper name.
        sheet->findChild<QPushButton*>(QString::fromLatin1(size))->click();
        auto* revisionField = sheet->findChild<QLineEdit*>(QStringLiteral("programmePrintRevision"));
        revisionField->selectAll();
        revisionField->insert(revision);
        // The answer has to be in place before Download is clicked, as that click is what asks for
        // a path.
        saves->answer(path);
        sheet->findChild<QPushButton*>(QStringLiteral("programmePrintDownload"))->click();
        // The file can exist before it is fully written, so the sheet must also have stopped being
        // busy. Each download needs a path of its own: a file left from an earlier one would meet
        // the first condition at once.
        EXPECT_TRUE(waitFor([&] { return QFile::exists(path) && !sheet->isBusy(); }, 30000)) << size;
        sheet->reject();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Imports the file into the project through its programme set-up page; the planner's rows.
    QList<PlannerItem> importInto(const QString& projectId, const QString& name, const QByteArray& bytes) {
        router()->go(QStringLiteral("/projects/") + projectId + QStringLiteral("/programme"));
        EXPECT_TRUE(waitFor([&] { return button(QStringLiteral("importProgrammePdfButton")) != nullptr; }, 20000));
        // Given before the click that opens the dialog. The content travels in the answer itself;
        // no file is put at this path.
        opens->answer({OpenedFile{name, QStringLiteral("/home/planner/") + name, bytes}});
        button(QStringLiteral("importProgrammePdfButton"))->click();
        QPushButton* accept = nullptr;
        EXPECT_TRUE(waitFor([&] { return (accept = button(QStringLiteral("programmePdfImportAccept"))) != nullptr; }, 30000))
            << name.toStdString();
        if (!accept) {
            return {};
        }
        accept->click();
        // Three things are waited for: the builder is shown, its programme is loaded, and it was
        // opened by a PDF import. Rows read earlier could be an unfinished list.
        EXPECT_TRUE(waitFor([&] { return plannerReady() && planner()->state().arguments().fromPdfImport; }, 20000));
        return plannerReady() ? planner()->state().tasks() : QList<PlannerItem>{};
    }

    // Members are built in this order and destroyed in reverse, so this one exists before either
    // fake is installed and goes after both pointers. Moving it below them would change which
    // dialogs are installed when it is made.
    testing::InstalledDialogs restoreDialogs;
    std::shared_ptr<testing::FakeFileSaveDialog> saves = testing::FakeFileSaveDialog::install();
    std::shared_ptr<testing::FakeFileOpenDialog> opens = testing::FakeFileOpenDialog::install();
    // Holds the downloaded PDFs and is removed with them when the test ends.
    QTemporaryDir files;
};

TEST_F(ProgrammeRoundTrip, aProgrammeDownloadedAtA3AndA4ImportsIntoOtherProjectsWithItsActivitiesDatesAndLinks) {
    // The planner's account, made apart from the window (which then starts signed out).
    const QString email = QStringLiteral("planner-%1@example.com").arg(testing::BackendFixture::uniqueSuffix());
    backend::SupabaseClient accounts({.url = QUrl(testing::BackendEnvironment::get().url),
                                      .anonKey = QString::fromLatin1(testing::BackendEnvironment::get().anonKey)});
    const backend::AuthResponse account = async::runToCompletion(accounts.auth().signUp(email, kPassword));
    // The id is read from the user on the next line, so a refused sign-up has to stop the test
    // here.
    ASSERT_TRUE(account.user);
    const QString userId = account.user->id;
    async::runToCompletion(accounts.auth().signOut());
    openCorvane();
    const QString workspace = fixture.createWorkspace({userId, email, fixture.userToken(userId)}, QStringLiteral("Harbour Builders"));
    // All three projects get the same start date, so a difference in dates after an import does
    // not come from the projects' own settings.
    const Json started{{"project_start_date", kStart.toString(Qt::ISODate).toStdString()}};
    const QString from = fixture.createProject(workspace, QStringLiteral("Harbour View"), started);
    const QString toA3 = fixture.createProject(workspace, QStringLiteral("Quay Street"), started);
    const QString toA4 = fixture.createProject(workspace, QStringLiteral("Mill Lane"), started);
    ASSERT_TRUE(signIn(email, kPassword));

    // Built in the planner: a section, the start on site, three linked rows.
    router()->go(QStringLiteral("/projects/") + from + QStringLiteral("/programme/builder?mode=blank"));
    ASSERT_TRUE(waitFor([&] { return plannerReady(); }, 20000));
    // This reference belongs to the builder page shown now. It is used only up to the downloads;
    // importInto() leaves that page.
    ProgrammePlannerPageState& state = planner()->state();
    // A blank programme starts with two rows, which are renamed below instead of added. The first
    // keeps its type, a section; the second is made the milestone.
    ASSERT_EQ(state.tasks().size(), 2);
    state.updateTask(state.tasks().at(0).copyWith({.name = QStringLiteral("Enabling works")}));
    state.updateTask(state.tasks().at(1).copyWith(
        {.name = QStringLiteral("Start on Site"), .trade = QStringLiteral("Milestone"), .type = ItemType::milestone}));
    // Three weeks from Monday to Friday: 1 to 5 March, 8 to 12 March and 15 to 19 March 2027. Each
    // row starts after the one it follows has ended, so the links agree with the dates.
    const struct {
        const char* name;
        QDate start;
        QDate end;
    } rows[] = {{"Site set-up and welfare", kStart, kStart.addDays(4)},
                {"Reduced level dig", kStart.addDays(7), kStart.addDays(11)},
                {"Drainage runs & manholes", kStart.addDays(14), kStart.addDays(18)}};
    // 0 means there is no row to follow yet, so the first task gets no link and the next two each
    // follow the one before.
    int previous = 0;
    for (const auto& row : rows) {
        state.addTask();
        // A copy of the row just added at the end; the changes reach the planner only through
        // updateTask().
        PlannerItem added = state.tasks().last();
        programme::PlannerItemChanges changes{.name = QString::fromUtf8(row.name), .trade = QStringLiteral("Groundworks"),
                                   .startDate = row.start, .endDate = row.end};
        if (previous != 0) {
            changes.dependencies = QList<programme::TaskDependency>{{previous}};
        }
        state.updateTask(added.copyWith(changes));
        previous = added.id();
    }
    // Five rows give four lines, as the section is skipped: the milestone at 0 and the tasks at 1
    // to 3.
    const QStringList built = described(state.tasks());
    ASSERT_EQ(built.size(), 4) << built.join('\n').toStdString();
    // Checks the starting side by itself. Had the planner dropped a link while building, both
    // sides of the later comparisons would lack it and still be equal.
    EXPECT_EQ(built.at(3), QStringLiteral("Drainage runs & manholes (task) 2027-03-15..2027-03-19 after [Reduced level dig]"));

    // Both files are made before the first import, because importInto() leaves the builder that
    // has the Export PDF button.
    const QByteArray a3 = download("programmePrintSizeA3", QStringLiteral("Rev A"), files.filePath(QStringLiteral("a3.pdf")));
    const QByteArray a4 = download("programmePrintSizeA4", QStringLiteral("Rev B"), files.filePath(QStringLiteral("a4.pdf")));
    // A failed download gives empty bytes, which stop the test here before an import is tried with
    // them.
    ASSERT_TRUE(a3.startsWith("%PDF-"));
    ASSERT_TRUE(a4.startsWith("%PDF-"));

    // Joined into one text, so the order of the rows counts too and a failure prints both
    // programmes in full.
    EXPECT_EQ(described(importInto(toA3, QStringLiteral("harbour-a3.pdf"), a3)).join('\n').toStdString(),
              built.join('\n').toStdString());
    EXPECT_EQ(described(importInto(toA4, QStringLiteral("harbour-a4.pdf"), a4)).join('\n').toStdString(),
              built.join('\n').toStdString());
    // Left for the dashboard before the session ends: a set-up page still shown then redraws
    // for the signed-out user with the router already gone.
    router()->go(QStringLiteral("/dashboard"));
    EXPECT_TRUE(waitFor([&] { return window()->findChildren<projects::ProjectModuleSetupPage*>().isEmpty(); }));
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
