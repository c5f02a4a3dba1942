// The module setup page at "/projects/:id/programme" and "/projects/:id/variations", opened
// through the application's routes (or pushed as the pre-construction screen pushes it) and used
// as a person would, against the local backend.
#include "features/projects/presentation/project_overview_fixture.h"

#include "features/programme/data/programme_pdf_import_provider.h"
#include "features/programme/presentation/module_setup/programme_pdf_import_review_dialog.h"
#include "features/programme/presentation/module_setup/project_module_setup_page.h"
#include "features/programme/presentation/programme_planner_page.h"
#include "features/programme/presentation/project_programme_builder_page.h"
#include "features/projects/domain/project_module_type.h"
#include "support/platform/fake_file_dialogs.h"
#include "support/programme_pdf/sample_programme_pdf.h"

#include "core/async/run_to_completion.h"
#include "core/theme/corvane_snack_bar.h"

#include <QComboBox>
#include <QToolButton>
#include <QUuid>

#include <algorithm>

using namespace corvane;
using namespace corvane::testing;
using namespace corvane::projects;

namespace {
namespace CORVANE_UNIT_ID {

using Frame = ProjectModuleSetupPage::Frame;

// A signed-in company whose window shows the application's routes. The helpers look widgets up on
// the page that is current at the moment of the call, so they keep working after a route change,
// whereas a page pointer kept from before may no longer be valid.
struct SetupCompany : OverviewCompany {
    SetupCompany() { signIn(); }

    // Gives null while another kind of page is shown, so a wait can ask for it repeatedly during a
    // route change.
    ProjectModuleSetupPage* setup() const { return qobject_cast<ProjectModuleSetupPage*>(view->currentPage()); }

    // Goes to `location` and waits for the page's `frame`.
    ProjectModuleSetupPage* openAt(const QString& location, Frame frame = Frame::setUp) {
        // The frame must be waited for because the page first has to load its project. If it does
        // not come, the failure is recorded and the test goes on, so the result can be null.
        // Pending events are handled before returning, so that the layout has settled when sizes
        // are read.
        router->go(location);
        EXPECT_TRUE(waitFor([&] { return setup() && setup()->frame() == frame; })) << location.toStdString();
        QApplication::processEvents();
        return setup();
    }
    // Finds a widget by object name and type, and gives null if either does not match or if no
    // setup page is shown.
    template <typename T = QWidget> T* on(const char* name) const {
        return setup() ? setup()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    QString buttonText(const char* name) const {
        auto* button = on<QPushButton>(name);
        return button ? button->text() : QString();
    }
    // A missing button counts as disabled, and for buttonText as empty, so that both can be polled
    // while the page is still being built.
    bool buttonEnabled(const char* name) const {
        auto* button = on<QPushButton>(name);
        return button && button->isEnabled();
    }
    QStringList chipTexts() const {
        QStringList texts;
        // The texts come in the order in which the chips were added to the page. A setup page must
        // be open, since it is used here without a check.
        for (const QLabel* chip : setup()->findChildren<QLabel*>(QStringLiteral("programmeDefaultsChip"))) {
            texts.append(chip->text());
        }
        return texts;
    }
    QString statusTitle() const {
        auto* title = on<QLabel>("moduleSetupStatusTitle");
        return title ? title->text() : QString();
    }
    QString projectWithProgramme(const QString& name) const {
        const QString id = fixture.createProject(workspaceId, name);
        // The row is put straight into the table, past the page under test. A stored document with
        // one task is enough for the page to open the builder instead of the workbench.
        fixture.insert(QStringLiteral("programme_states"),
                       Json{{"project_id", id.toStdString()},
                            {"state_json", Json{{"tasks", Json::array({Json{{"id", 1}, {"name", "Strip out"}}})}}}});
        return id;
    }
};

// Picks `text` in the drop-down with the keyboard, as a user would.
void choose(QComboBox* select, const QString& text) {
    // A failed ASSERT leaves only this helper. The calling test carries on and fails at its next
    // check.
    ASSERT_NE(select, nullptr);
    select->setFocus();
    const int target = select->findText(text);
    ASSERT_GE(target, 0) << text.toStdString();
    // Home goes to the first entry, so from there each Down brings the selection nearer to the
    // target.
    QTest::keyClick(select, Qt::Key_Home);
    while (select->currentIndex() < target) {
        QTest::keyClick(select, Qt::Key_Down);
    }
    if (select->currentIndex() != target) {
        QTest::keyClick(select, Qt::Key_Down);
    }
}

QByteArray padded(QByteArray bytes, qint64 size) {
    // The size is the final length and not the amount to add, so it must be at least the present
    // length. The filler goes behind the end of the document, where it leaves the programme
    // readable, as the import test with 8388608 bytes shows.
    bytes.append(QByteArray(size - bytes.size(), '\n'));
    return bytes;
}

// Builds the answer of a file dialog without touching the disk. The bytes need not be a PDF, and
// the path is only made up from the name.
OpenedFile pdfFile(const QString& name, QByteArray bytes) {
    return OpenedFile{name, QStringLiteral("/home/qs/programmes/") + name, std::move(bytes)};
}

Project awaitProject(SetupCompany& company, const QString& id) {
    // Blocks the test until the backend has answered, for at most 30 seconds.
    return async::runToCompletion(company.repository.getProject(id), std::chrono::seconds(30));
}

QString dayText(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

TEST(ProjectModuleSetupPage, aProjectWithoutAProgrammeShowsTheWorkbenchAndOneWithAProgrammeOpensTheBuilder) {
    SetupCompany company;
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Harbour Hotel"),
                                                     Json{{"site_address", "1 Quay Street, Leeds"}});
    ProjectModuleSetupPage* page = company.openAt(QStringLiteral("/projects/") + id + QStringLiteral("/programme"));
    ASSERT_NE(page, nullptr);
    // The page and these options are only used up to the first route change. After that the test
    // asks company.setup() again.
    const DesktopPortalShell::Options& shell = page->shell()->options();
    EXPECT_EQ(shell.title, QStringLiteral("Programme"));
    EXPECT_EQ(shell.subtitle, QStringLiteral("Harbour Hotel / Programme"));
    EXPECT_EQ(shell.currentRoute, QStringLiteral("/projects/") + id + QStringLiteral("/programme"));
    EXPECT_FALSE(page->shell()->showsSidebar());
    EXPECT_FALSE(shell.backRoute);
    EXPECT_EQ(company.on<QLabel>("programmeWorkbenchLine")->text(),
              QStringLiteral("Harbour Hotel will pull through project name, address and title page defaults automatically."));
    // The name and the address come from the project created above; the other chips are the
    // defaults of a company that has set none.
    EXPECT_EQ(company.chipTexts(),
              (QStringList{"Project: Harbour Hotel", "Address: 1 Quay Street, Leeds", "Title: Programme of Works",
                           "Format: A3 Landscape", "Logo: Blank if unset", "Trade key: On"}));
    for (const char* card : {"startBlankProgrammeCard", "duplicateProgrammeCard", "importProgrammePdfCard"}) {
        EXPECT_GE(company.on(card)->height(), 218) << card;
        // Equal shares of the row, give or take the pixel the layout rounds.
        EXPECT_NEAR(company.on(card)->width(), company.on("startBlankProgrammeCard")->width(), 1) << card;
    }
    saveScreenshot(&company.window, QStringLiteral("project-module-setup-programme-workbench"));

    // "Defaults" opens the company defaults for the owner, an administrator.
    company.click(company.on("programmeDefaultsButton"));
    QDialog* defaults = waitForDialog(&company.window, "programmeDefaultsDialog");
    ASSERT_NE(defaults, nullptr);
    // The dialog has to be closed before the next click, which is meant for the page beneath it.
    defaults->reject();
    QApplication::processEvents();

    // The shell has no back route here, so Back leads to the project itself.
    company.click(company.on("moduleSetupBackButton"));
    EXPECT_TRUE(waitFor([&] { return company.router->location() == QStringLiteral("/projects/") + id; }));

    // A programme document: the builder, never the workbench.
    const QString planned = company.projectWithProgramme(QStringLiteral("Planned Mill"));
    company.router->go(QStringLiteral("/projects/") + planned + QStringLiteral("/programme"));
    // Remembers over all polls whether the workbench was ever seen. Checking only the final frame
    // would miss a workbench that appeared for a moment before the builder.
    bool workbenchShown = false;
    ASSERT_TRUE(waitFor([&] {
        workbenchShown = workbenchShown || (company.setup() && company.setup()->frame() == Frame::setUp);
        return company.setup() && company.setup()->frame() == Frame::builder;
    }));
    EXPECT_FALSE(workbenchShown);
    ASSERT_NE(company.setup()->builder(), nullptr);
    EXPECT_TRUE(company.setup()->builder()->isVisible());
    // The builder gets the project id but neither the blank mode nor a source, which means that it
    // opens the stored programme.
    EXPECT_EQ(company.setup()->builder()->opening().projectId, planned);
    EXPECT_FALSE(company.setup()->builder()->opening().blankProgramme());
    EXPECT_FALSE(company.setup()->builder()->opening().source());

    // A project that cannot be loaded.
    company.router->go(QStringLiteral("/projects/") + QUuid::createUuid().toString(QUuid::WithoutBraces) +
                       QStringLiteral("/variations"));
    // A newly made UUID belongs to no project, so loading fails. The page must then show an error
    // frame with a text instead of staying in its loading state.
    ASSERT_TRUE(waitFor([&] { return company.setup() && company.setup()->frame() == Frame::error; }));
    EXPECT_EQ(company.setup()->shell()->options().subtitle, QStringLiteral("The project module could not be loaded."));
    EXPECT_FALSE(company.on<QLabel>("moduleSetupError")->text().isEmpty());
}

TEST(ProjectModuleSetupPage, theBuilderRouteCarriesTheModeTheSourceAndTheBreakdownInThatOrder) {
    // Parts that are not set leave no trace in the address, not even a question mark. The source
    // is percent-encoded, so "S 1" becomes S%201, and the breakdown adds two parameters at the
    // end, from and type.
    const struct {
        const char* label;
        std::optional<QString> mode;
        std::optional<QString> source;
        bool fromBreakdown;
        const char* route;
    } routes[] = {
        {"nothing", std::nullopt, std::nullopt, false, "/projects/P/programme/builder"},
        {"blank", QStringLiteral("blank"), std::nullopt, false, "/projects/P/programme/builder?mode=blank"},
        {"a source", std::nullopt, QStringLiteral("S 1"), false, "/projects/P/programme/builder?source=S%201"},
        {"the breakdown last", QStringLiteral("pdf-import"), QStringLiteral("S"), true,
         "/projects/P/programme/builder?mode=pdf-import&source=S&from=dashboard-breakdown&type=programme"},
    };
    for (const auto& c : routes) {
        EXPECT_EQ(programmeBuilderRouteFor(QStringLiteral("P"), c.mode, c.source, c.fromBreakdown), QString::fromUtf8(c.route))
            << c.label;
    }

    // From here on the same addresses are reached by clicking, to show that the page passes the
    // right parts on.
    SetupCompany company;
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Harbour Hotel"));
    const QString former = company.fixture.createProject(company.workspaceId, QStringLiteral("Former Depot"),
                                                         Json{{"status", "Completed"}});
    const QString setup = QStringLiteral("/projects/") + id + QStringLiteral("/programme");
    const QString builder = QStringLiteral("/projects/") + id + QStringLiteral("/programme/builder");

    company.openAt(setup);
    company.click(company.on("createBlankProgrammeButton"));
    EXPECT_TRUE(waitFor([&] { return company.router->location() == builder + QStringLiteral("?mode=blank"); }))
        << company.router->location().toStdString();

    // The two query values turn the way back into the dashboard's breakdown. They must also
    // survive the step to the builder, as the end of this test checks.
    company.openAt(setup + QStringLiteral("?from=dashboard-breakdown&type=programme"));
    EXPECT_EQ(company.setup()->shell()->options().backRoute, QStringLiteral("/dashboard?breakdown=programme"));
    EXPECT_EQ(company.setup()->shell()->options().backTooltip, QStringLiteral("Back to programme breakdown"));
    // The button names what is still missing and stays off until a source is chosen.
    EXPECT_EQ(company.buttonText("duplicateProgrammeButton"), QStringLiteral("Choose source first"));
    EXPECT_FALSE(company.buttonEnabled("duplicateProgrammeButton"));
    // Two projects exist but one entry is expected, because the project being set up is not
    // offered as its own source. The list is filled after the page has opened, so it has to be
    // waited for.
    ASSERT_TRUE(waitFor([&] { return company.on<QComboBox>("sourceProgrammeSelect")->count() == 1; }));
    auto* source = company.on<QComboBox>("sourceProgrammeSelect");
    EXPECT_EQ(source->itemText(0), QStringLiteral("Former Depot \u00B7 Completed"));
    choose(source, QStringLiteral("Former Depot \u00B7 Completed"));
    EXPECT_EQ(company.buttonText("duplicateProgrammeButton"), QStringLiteral("Duplicate programme"));
    company.click(company.on("duplicateProgrammeButton"));
    EXPECT_TRUE(waitFor([&] {
        return company.router->location() ==
               builder + QStringLiteral("?source=") + former + QStringLiteral("&from=dashboard-breakdown&type=programme");
    })) << company.router->location().toStdString();
}

TEST(ProjectModuleSetupPage, withNoOtherProjectThereIsNoSourceToChoose) {
    SetupCompany company;
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Only Site"));
    company.openAt(QStringLiteral("/projects/") + id + QStringLiteral("/programme"));
    // Give the register time to arrive.
    waitFor([] { return false; }, 500);
    // The only project is the one being set up, so the list stays empty even after the register
    // has arrived.
    EXPECT_EQ(company.on<QComboBox>("sourceProgrammeSelect")->count(), 0);
    EXPECT_EQ(company.buttonText("duplicateProgrammeButton"), QStringLiteral("Choose source first"));
    EXPECT_FALSE(company.buttonEnabled("duplicateProgrammeButton"));

    company.openAt(QStringLiteral("/projects/") + id + QStringLiteral("/variations"));
    // A condition that never holds turns the wait into a fixed pause. Nothing visible marks the
    // arrival of an empty register, so there is no event to wait for.
    waitFor([] { return false; }, 500);
    EXPECT_EQ(company.on<QComboBox>("sourceProjectSelect")->count(), 0);
    EXPECT_FALSE(company.on<QComboBox>("sourceProjectSelect")->isEnabled());
    EXPECT_FALSE(company.buttonEnabled("duplicateModuleButton"));
}

TEST(ProjectModuleSetupPage, aRefusedOrUnreadablePdfSaysWhyLeavesTheDraftAndTheWorkbenchUsable) {
    InstalledDialogs restore;
    auto dialogs = FakeFileOpenDialog::install();
    SetupCompany company;
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Harbour Hotel"));
    // A real programme is used for the oversized case, so that its length is the only reason to
    // refuse it.
    const QByteArray programme = programmePdf(sampleProgrammeRows());
    // Each case stops at a different point: 8388609 bytes is 8 × 1024 × 1024 plus one, the second
    // file has no bytes, the third is plain text, and the fourth is a PDF whose pages are only
    // images.
    const struct {
        const char* label;
        OpenedFile file;
        const char* message;
    } cases[] = {
        {"one byte over 8 MB", pdfFile("big.pdf", padded(programme, 8388609)), "Please choose a PDF smaller than 8 MB."},
        {"empty", pdfFile("empty.pdf", {}), "The selected PDF could not be read."},
        {"not a PDF", pdfFile("notes.pdf", "these are site notes"), "notes.pdf could not be read as a PDF."},
        {"scanned pages", pdfFile("scan.pdf", imageOnlyPdf(2)), "No programme activities were found in this PDF."},
    };
    company.openAt(QStringLiteral("/projects/") + id + QStringLiteral("/programme"));
    // The subscription is held to the end of the test, so the draft has a listener during each
    // read below.
    const Subscription draft = company.container.listen(programme::programmePdfImportDraftProvider(id), nullptr);
    for (const auto& c : cases) {
        // The answer must be in place before the click, because the click is what opens the
        // dialog.
        dialogs->answer({c.file});
        company.click(company.on("importProgrammePdfButton"));
        // All four messages differ, so a message left over from the case before cannot satisfy
        // this wait.
        EXPECT_TRUE(waitFor([&] { return snackBarText(&company.window) == QString::fromUtf8(c.message); }))
            << c.label << ": " << snackBarText(&company.window).toStdString();
        // The button is off while a file is being read. Waiting for it makes sure that the next
        // case's click is not lost.
        EXPECT_TRUE(waitFor([&] { return company.buttonEnabled("importProgrammePdfButton"); })) << c.label;
        EXPECT_EQ(company.buttonText("importProgrammePdfButton"), QStringLiteral("Choose PDF programme")) << c.label;
        EXPECT_TRUE(company.container.read(programme::programmePdfImportDraftProvider(id)).isEmpty()) << c.label;
        EXPECT_EQ(company.setup()->frame(), Frame::setUp) << c.label;
    }
    // One request for each case shows that no click opened the dialog twice or not at all. It also
    // guards the access to the first request below.
    ASSERT_EQ(dialogs->requests().size(), std::size(cases));
    EXPECT_EQ(dialogs->requests()[0].extensions, QStringList{QStringLiteral("pdf")});
    EXPECT_FALSE(dialogs->requests()[0].allowMultiple);

    // Nothing chosen: nothing said, nothing changed.
    showCorvaneSnackBar(&company.window, QStringLiteral("before"));
    // No answer was set this time, which stands for a dialog closed without a choice. The text
    // "before" is a marker: any message from the page would take its place.
    company.click(company.on("importProgrammePdfButton"));
    waitFor([] { return false; }, 200);
    EXPECT_EQ(snackBarText(&company.window), QStringLiteral("before"));
    EXPECT_TRUE(company.buttonEnabled("importProgrammePdfButton"));
}

TEST(ProjectModuleSetupPage, anImportedProgrammeIsReviewedThenHandedToTheBuilderOnlyWhenAccepted) {
    InstalledDialogs restore;
    auto dialogs = FakeFileOpenDialog::install();
    SetupCompany company;
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Harbour Hotel"));
    const Subscription draft = company.container.listen(programme::programmePdfImportDraftProvider(id), nullptr);
    const QList<SampleActivity> expected = sampleProgrammeActivities();
    QDate first = expected.first().start;
    QDate last = expected.first().finish;
    // The span shown in the review runs from the earliest start to the latest finish. Neither has
    // to belong to the first or last activity, so all of them are searched.
    for (const SampleActivity& activity : expected) {
        first = std::min(first, activity.start);
        last = std::max(last, activity.finish);
    }
    // Exactly 8 MB is still read.
    const QByteArray pdf = padded(programmePdf(sampleProgrammeRows()), 8388608);
    // 8388608 is 8 × 1024 × 1024, one byte less than the refused file in the test above. The two
    // together fix the limit exactly.
    ASSERT_EQ(pdf.size(), 8388608);
    company.openAt(QStringLiteral("/projects/") + id + QStringLiteral("/programme?from=dashboard-breakdown&type=programme"));

    // The import is declined first and then accepted on the same page with the same file, which
    // also shows that cancelling leaves the page ready for another attempt.
    for (const bool accept : {false, true}) {
        dialogs->answer({pdfFile("Harbour programme.pdf", pdf)});
        company.click(company.on("importProgrammePdfButton"));
        QDialog* review = waitForDialog(&company.window, "programmePdfImportReviewDialog");
        ASSERT_NE(review, nullptr) << snackBarText(&company.window).toStdString();
        EXPECT_EQ(review->width(), 760);
        EXPECT_EQ(review->findChild<QLabel*>(QStringLiteral("programmePdfImportFileName"))->text(),
                  QStringLiteral("Harbour programme.pdf"));
        // The line gives the number of activities and the whole span, with days written as
        // dd/MM/yyyy.
        EXPECT_EQ(review->findChild<QLabel*>(QStringLiteral("programmePdfImportSpan"))->text(),
                  QString::number(expected.size()) + QStringLiteral(" activities found \u00B7 ") + dayText(first) +
                      QStringLiteral(" to ") + dayText(last));
        const auto lines = review->findChildren<QLabel*>(QStringLiteral("importedActivityLine"));
        // One line is expected for each activity, and the first line must belong to the first
        // activity, so the review keeps the order of the document. The ASSERT also makes sure that
        // there is a first line to read.
        ASSERT_EQ(lines.size(), expected.size());
        const SampleActivity& opening = expected.first();
        EXPECT_EQ(lines.first()->text(), opening.section + QStringLiteral(" \u00B7 ") + opening.trade + QStringLiteral(" \u00B7 ") +
                                             dayText(opening.start) + QStringLiteral("\u2013") + dayText(opening.finish));
        EXPECT_LE(review->findChild<QWidget*>(QStringLiteral("programmePdfImportActivities"))->height(), 340);
        // While the review is open the page still counts as reading and keeps its button off, so a
        // second import cannot start behind the dialog.
        EXPECT_EQ(company.buttonText("importProgrammePdfButton"), QStringLiteral("Reading programme\u2026"));
        EXPECT_FALSE(company.buttonEnabled("importProgrammePdfButton"));
        if (!accept) {
            saveScreenshotOver(&company.window, review, QStringLiteral("project-module-setup-pdf-import-review"));
            company.click(review->findChild<QPushButton*>(QStringLiteral("programmePdfImportCancel")));
            ASSERT_TRUE(waitFor([&] { return company.buttonEnabled("importProgrammePdfButton"); }));
            EXPECT_EQ(company.buttonText("importProgrammePdfButton"), QStringLiteral("Choose PDF programme"));
            // Declining must leave nothing behind: no draft, and the same address including its
            // query. Otherwise a builder opened later could pick up activities that the user had
            // refused.
            EXPECT_TRUE(company.container.read(programme::programmePdfImportDraftProvider(id)).isEmpty());
            EXPECT_EQ(company.router->location(),
                      QStringLiteral("/projects/") + id + QStringLiteral("/programme?from=dashboard-breakdown&type=programme"));
            continue;
        }
        company.click(review->findChild<QPushButton*>(QStringLiteral("programmePdfImportAccept")));
    }
    // The address carries only the mode, not the activities. Those travel in the draft, and the
    // breakdown values follow the mode.
    EXPECT_TRUE(waitFor([&] {
        return company.router->location() == QStringLiteral("/projects/") + id +
                                                 QStringLiteral("/programme/builder?mode=pdf-import&from=dashboard-breakdown&type=programme");
    })) << company.router->location().toStdString();
    // The planner takes the accepted activities over, and the draft goes, so Back and Forward
    // reopen what was saved instead of importing it again.
    programme::ProgrammePlannerPage* planner = nullptr;
    // The pointer is set inside the condition, so once the wait succeeds it holds the planner that
    // was found.
    ASSERT_TRUE(waitFor([&] { return (planner = company.window.findChild<programme::ProgrammePlannerPage*>()) != nullptr; }));
    QStringList plannedNames;
    for (const programme::PlannerItem& row : planner->state().tasks()) {
        plannedNames << row.name();
    }
    // Names are looked up one by one instead of comparing whole lists, so other rows in the
    // planner do not matter here.
    for (const SampleActivity& activity : expected) {
        EXPECT_TRUE(plannedNames.contains(activity.name)) << activity.name.toStdString();
    }
    EXPECT_TRUE(company.container.read(programme::programmePdfImportDraftProvider(id)).isEmpty());
}

TEST(ProgrammePdfImportReviewDialog, anActivityWithoutATradeIsToBeConfirmed) {
    // The trade is left unset on purpose. The line then says "Trade to confirm" in its place,
    // between the section and the dates, instead of leaving a gap.
    programme::ProgrammeTask activity;
    activity.taskName = QStringLiteral("Strip out");
    activity.summarySection = QStringLiteral("Enabling works");
    activity.startDate = DateTime::fromDate(QDate(2025, 3, 3));
    activity.endDate = DateTime::fromDate(QDate(2025, 3, 7));
    EXPECT_EQ(programmePdfImportActivityLine(activity),
              QStringLiteral("Enabling works \u00B7 Trade to confirm \u00B7 03/03/2025\u201307/03/2025"));
}

TEST(ProjectModuleSetupPage, inTenderModeTheWayBackClosesThePageAndTheBuilderOpensAboveIt) {
    SetupCompany company;
    // One project has no programme and the other has a stored one, because the way back works
    // differently in each case below.
    const QString tenderId = company.fixture.createProject(company.workspaceId, QStringLiteral("Tender Hall"));
    const QString plannedId = company.projectWithProgramme(QStringLiteral("Tender Works"));
    const Project tender = awaitProject(company, tenderId);
    const Project planned = awaitProject(company, plannedId);

    // The page gets a window of its own and is not opened by a route. Widgets are therefore
    // searched for on the page itself and not through company.on, which looks at the router's
    // current page.
    QWidget window;
    window.resize(1280, 900);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    int closes = 0;
    // The project is passed in already loaded, and closing is only counted. The page stays where
    // it is after a close, and the test deletes it before opening the next one.
    const auto open = [&](const Project& project) {
        ProjectModuleSetupPage::Opening opening{project.id, ProjectModuleType::programme,
                                                QStringLiteral("/pre-construction?tender=T1"), project, true};
        ProjectModuleSetupPage::Options options{company.router.get(), [&closes] { ++closes; }};
        auto* page = new ProjectModuleSetupPage(company.container, std::move(opening), std::move(options), &window);
        layout->addWidget(page);
        window.show();
        return page;
    };

    ProjectModuleSetupPage* page = open(tender);
    ASSERT_TRUE(waitFor([&] { return page->frame() == Frame::setUp; }));
    auto* back = page->findChild<QPushButton*>(QStringLiteral("moduleSetupBackButton"));
    EXPECT_EQ(back->text(), QStringLiteral("Tender workspace"));
    company.click(back);
    EXPECT_EQ(closes, 1);
    company.click(page->findChild<QPushButton*>(QStringLiteral("createBlankProgrammeButton")));
    // The builder is there straight after the click, without a route change and without a wait.
    ASSERT_NE(page->builder(), nullptr);
    EXPECT_TRUE(page->builder()->isVisible());
    EXPECT_TRUE(page->builder()->opening().blankProgramme());
    EXPECT_EQ(page->builder()->opening().back.shownLabel(), QStringLiteral("Back to pre-construction tender"));
    // The builder is destroyed when it closes. A QPointer turns null at that moment, which is what
    // the wait below looks for; a plain pointer would be left dangling.
    QPointer<programme::ProjectProgrammeBuilderPage> pushed = page->builder();
    pushed->opening().back.onBack();
    ASSERT_TRUE(waitFor([&] { return pushed.isNull(); }));
    EXPECT_EQ(closes, 1) << "closing the builder leaves the page";
    delete page;

    // With a stored programme the builder is the page's own content and was not opened above it.
    // Its Back therefore has to close the page.
    page = open(planned);
    ASSERT_TRUE(waitFor([&] { return page->frame() == Frame::builder; }));
    QToolButton* builderBack = nullptr;
    ASSERT_TRUE(waitFor([&] {
        // More than one back button can carry this name inside the builder, so the visible one is
        // taken, as a user could click no other.
        for (QToolButton* button : page->builder()->findChildren<QToolButton*>(QStringLiteral("portalBackButton"))) {
            if (button->isVisible()) {
                builderBack = button;
            }
        }
        return builderBack != nullptr;
    }));
    EXPECT_EQ(builderBack->toolTip(), QStringLiteral("Back to pre-construction tender"));
    company.click(builderBack);
    // The count goes from 1 to 2: this time Back in the builder did close the page, unlike after
    // the blank programme above.
    EXPECT_EQ(closes, 2);
    delete page;
}

TEST(ProjectModuleSetupPage, theVariationsSetUpIsHeldInMemoryAndNamesTheChosenSourceAtOnce) {
    SetupCompany company;
    const QString id = company.fixture.createProject(company.workspaceId, QStringLiteral("Harbour Hotel"));
    company.fixture.createProject(company.workspaceId, QStringLiteral("Former Depot"));
    company.fixture.createProject(company.workspaceId, QStringLiteral("Mill Flats"));
    ProjectModuleSetupPage* page = company.openAt(QStringLiteral("/projects/") + id + QStringLiteral("/variations"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->shell()->options().title, QStringLiteral("Variations"));
    EXPECT_EQ(page->shell()->options().subtitle, QStringLiteral("Harbour Hotel / Variations"));
    EXPECT_TRUE(page->shell()->showsSidebar());
    EXPECT_EQ(company.statusTitle(), QStringLiteral("Not set up"));
    EXPECT_EQ(company.on<QLabel>("moduleSetupStatusBody")->text(),
              QStringLiteral("Choose how the variation and provisional sum register for Harbour Hotel should be created."));
    EXPECT_EQ(company.on<QLabel>("moduleSetupNextStep")->text(),
              QStringLiteral("The next pass will build the live variation and provisional sum workflow."));
    // Counting starts once the page is open, so requests made while signing in or creating
    // projects do not matter. Any method other than GET adds one.
    int writes = 0;
    company.proxy.setObserver([&writes](const FaultProxy::Exchange& exchange) { writes += exchange.request.method != "GET"; });

    company.click(company.on("createBlankModuleButton"));
    EXPECT_EQ(company.buttonText("createBlankModuleButton"), QStringLiteral("Create blank variation register"));
    EXPECT_EQ(company.statusTitle(), QStringLiteral("Blank variation register created"));
    // Creating a blank register does not choose a source, so duplicating stays off.
    EXPECT_FALSE(company.buttonEnabled("duplicateModuleButton"));

    // The register arrives after the page opened; the set-up keeps its state when it does.
    ASSERT_TRUE(waitFor([&] { return company.on<QComboBox>("sourceProjectSelect")->count() == 2; }));
    EXPECT_EQ(company.statusTitle(), QStringLiteral("Blank variation register created"));
    choose(company.on<QComboBox>("sourceProjectSelect"), QStringLiteral("Former Depot"));
    ASSERT_TRUE(company.buttonEnabled("duplicateModuleButton"));
    company.click(company.on("duplicateModuleButton"));
    EXPECT_EQ(company.statusTitle(), QStringLiteral("Duplicated from Former Depot"));
    // After duplicating, a change of source alone renames the title, without another click on the
    // button.
    choose(company.on<QComboBox>("sourceProjectSelect"), QStringLiteral("Mill Flats"));
    EXPECT_EQ(company.statusTitle(), QStringLiteral("Duplicated from Mill Flats"));
    saveScreenshot(&company.window, QStringLiteral("project-module-setup-variations"));
    // The pause gives a write that is sent late the time to reach the counter before it is
    // checked.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(writes, 0);
}

} // namespace CORVANE_UNIT_ID
} // namespace
