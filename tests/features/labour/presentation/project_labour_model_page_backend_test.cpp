// The labour model page against the local backend, offscreen, as a user meets it: what it shows
// while the project opens, while the sources load and after either fails, what Retry does, and
// the Save button through an edit, its autosave and a press.
#include "features/commercial/presentation/statement_page_company.h"

#include "features/labour/data/project_labour_model_storage.h"
#include "features/labour/presentation/commercial_labour_control/commercial_labour_control.h"
#include "features/labour/presentation/operational_labour_schedule/operational_labour_schedule_view.h"
#include "features/labour/presentation/operational_labour_schedule/operational_schedule_model.h"
#include "features/labour/presentation/project_labour_model_page.h"
#include "features/projects/data/projects_providers.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/widgets/corvane_logo.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QUuid>

#include <gtest/gtest.h>

namespace corvane::labour {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;
using corvane::testing::awaitTask;
using corvane::testing::FaultProxy;
using corvane::testing::saveScreenshot;
using corvane::testing::StatementPageCompany;
using corvane::testing::waitFor;

// The page replaces its frame on every change of step and drops the old one later: only what is
// on screen counts.
template <typename T> T* shown(const QWidget& page, const QString& name = QString()) {
    // An empty name matches children of the type whatever they are called. The result is null when
    // none is visible, including when the page itself is hidden.
    for (T* widget : page.findChildren<T*>(name)) {
        if (widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

// The content of the view, while on screen.
QWidget* shownView(const ProjectLabourModelPage& page) {
    // A view can already exist before its frame is on screen, and it counts as absent until then.
    QWidget* view = page.view();
    return view && view->isVisible() ? view : nullptr;
}

// An empty text means that no loading state is on screen, which tests use to tell that loading is
// over.
QString shownLoadingTitle(const QWidget& page) {
    const CorvaneLoadingState* loading = shown<CorvaneLoadingState>(page);
    return loading ? loading->titleLabel()->text() : QString();
}

// A missing label and a label without text both give an empty string, so a test waiting for text
// to appear needs no separate null check.
QString shownText(const QWidget& page, const QString& name) {
    const QLabel* label = shown<QLabel>(page, name);
    return label ? label->text() : QString();
}

// A copy of what the button showed at one moment. Tests take it inside a proxy rule and compare it
// later, when the page may already have replaced the button.
struct SaveButtonState {
    QString text;
    bool enabled = false;
    QString icon;
    QString tooltip;

    // Equality covers the tooltip as well, but the printed form leaves it out: two states that
    // print alike in a failure differ in their tooltip.
    friend bool operator==(const SaveButtonState&, const SaveButtonState&) = default;
    friend std::ostream& operator<<(std::ostream& out, const SaveButtonState& state) {
        return out << state.text.toStdString() << (state.enabled ? " enabled " : " disabled ")
                   << state.icon.toStdString();
    }
};

// The saved tip also goes with "Updating…" while loading, and the unsaved tip stays through
// "Saving…" until the write has finished.
const QString kSavedTip = u"Saved securely to Supabase. Linked live CVR labour values are up to date."_s;
const QString kUnsavedTip = u"Save the Labour Model securely and update its linked live CVR values."_s;

// No value means that no Save button is on screen, which differs from a disabled one. Comparing an
// empty optional with a state is false, so a button that was never seen fails the check.
std::optional<SaveButtonState> saveButtonOf(const QWidget& page) {
    const QPushButton* save = shown<QPushButton>(page, u"labourSaveAction"_s);
    if (!save) {
        return std::nullopt;
    }
    return SaveButtonState{save->text(), save->isEnabled(), save->property("saveIcon").toString(),
                           save->toolTip()};
}

class LabourModelPageTest : public ::testing::Test {
protected:
    LabourModelPageTest() { m_company.clock.setNow(DateTime::parse(u"2024-02-10T09:00:00"_s).value()); }
    ~LabourModelPageTest() override {
        // A rule set by a test may refer to that test's local variables, which are gone by now. It
        // has to be cleared before waiting, because final saves still running could send requests
        // through it.
        m_company.proxy.setRule({});
        waitFor([] { return !hasRunningFinalLabourSaves(); });
    }

    // Stores a model with the single role "Joiner" and returns the project's id. The save is
    // awaited, so a page opened next finds it.
    QString siteWithModel() {
        const QString site = m_company.project();
        awaitTask(
            saveProjectLabourModel(ProjectLabourModel(site, {LabourRolePlan(u"role-1"_s, u"Joiner"_s)})));
        return site;
    }
    // The statement row's document as someone else left it.
    void storeStatement(const QString& projectId, const char* document) const {
        // The upsert lets a test call this twice for one project: first with a document that makes
        // the load fail, then with "{}" to repair it.
        m_company.fixture.sql(
            u"INSERT INTO public.commercial_statements (project_id, statement_json) VALUES ($1::uuid, "
            "$2::jsonb) ON CONFLICT (project_id) DO UPDATE SET statement_json = EXCLUDED.statement_json "
            "RETURNING project_id"_s,
            {projectId, QString::fromUtf8(document)});
    }
    // Runs `look` as each read of the labour model reaches the backend, while the page loads.
    void whenModelIsRead(std::function<void()> look) {
        // The rule runs during the request, the one moment when the page is certain to be loading.
        // It answers with no fault, so the read goes on normally afterwards. It can fire more than
        // once, so a callback that wants a single look must guard for it.
        m_company.proxy.setRule([look = std::move(look)](const FaultProxy::Request& request) {
            if (request.method == "GET" && request.isTable("project_labour_models")) {
                look();
            }
            return FaultProxy::Fault::None;
        });
    }
    // The page has no parent, so the returned pointer owns it. Without a project the page first
    // has to look it up by id and shows its opening step; with one it goes straight on to loading,
    // or to the access check in the commercial view.
    std::unique_ptr<ProjectLabourModelPage>
    open(const QString& projectId, std::optional<projects::Project> project = {}, bool commercial = false) {
        ProjectLabourModelPage::Fields fields;
        fields.projectId = projectId;
        fields.commercial = commercial;
        fields.project = std::move(project);
        auto page = std::make_unique<ProjectLabourModelPage>(m_company.container, nullptr, fields);
        page->resize(1280, 800);
        page->show();
        return page;
    }
    static bool waitForModel(ProjectLabourModelPage& page) {
        // Both conditions are needed, because a model kept on the device is present while the
        // fresh load is still running.
        return waitFor([&] { return page.controller().model() && !page.controller().isLoading(); });
    }
    // The clock is the test's own, so delays pass only here. Events are processed afterwards to
    // run what has just become due.
    void pass(std::chrono::milliseconds time) {
        m_company.clock.advance(time);
        QApplication::processEvents();
    }

    StatementPageCompany m_company;
};

// The loading step is too short to catch from outside, so its texts and buttons are recorded while
// the model read is passing through the proxy, and compared after the load.
TEST_F(LabourModelPageTest, opensTheProjectThenReconcilesThenShowsTheModel) {
    const QString site = m_company.project();
    // Empty until the first look, which tells a model that was never read from a loading state
    // without a title.
    std::optional<QString> reconcilingTitle;
    QString reconcilingDetail;
    std::optional<SaveButtonState> saveWhileLoading;
    // Starts as true so that the later check for false passes only if the callback really ran. A
    // missing button also counts as not enabled.
    bool pdfEnabledWhileLoading = true;
    ProjectLabourModelPage* watched = nullptr;
    whenModelIsRead([&] {
        // Reads that arrive before the page pointer is set are skipped, and once a title is
        // recorded later reads cannot overwrite it with another step.
        if (!watched || reconcilingTitle) {
            return;
        }
        reconcilingTitle = shownLoadingTitle(*watched);
        const CorvaneLoadingState* loading = shown<CorvaneLoadingState>(*watched);
        reconcilingDetail = loading && loading->detailLabel() ? loading->detailLabel()->text() : QString();
        saveWhileLoading = saveButtonOf(*watched);
        const QPushButton* pdf = shown<QPushButton>(*watched, u"labourPdfAction"_s);
        pdfEnabledWhileLoading = pdf && pdf->isEnabled();
        saveScreenshot(watched, u"labour-page-reconciling"_s);
    });

    auto page = open(site);
    watched = page.get();
    // Checked right after showing the page, before the event loop has had a turn, so the project
    // cannot have arrived yet.
    EXPECT_EQ(shownLoadingTitle(*page), u"Opening labour model"_s);
    EXPECT_FALSE(saveButtonOf(*page).has_value()) << "no Save before the project is known";
    EXPECT_NE(shown<QPushButton>(*page, u"labourBackAction"_s), nullptr);
    saveScreenshot(page.get(), u"labour-page-opening"_s);

    ASSERT_TRUE(waitForModel(*page));
    ASSERT_TRUE(reconcilingTitle.has_value()) << "the model was never read";
    EXPECT_EQ(*reconcilingTitle, u"Reconciling labour information"_s);
    EXPECT_EQ(reconcilingDetail, u"Loading the Team Plan, actual labour and future forecast."_s);
    // Save is on screen but disabled during the load, already with the saved icon and tip, since
    // nothing has been edited.
    EXPECT_EQ(saveWhileLoading, (SaveButtonState{u"Updating…"_s, false, u"cloud-done"_s, kSavedTip}));
    EXPECT_FALSE(pdfEnabledWhileLoading);

    // A rebuilt body's widgets show on the next turn of the event loop: wait for the view itself.
    ASSERT_TRUE(waitFor([&] { return shownLoadingTitle(*page).isEmpty() && shownView(*page) != nullptr; }))
        << "the view's slot";
    EXPECT_EQ(shown<QProgressBar>(*page), nullptr) << "no progress bar once loaded";
    EXPECT_EQ(shown<QPushButton>(*page, u"labourUpdateRetry"_s), nullptr);
    EXPECT_TRUE(shownView(*page)->isEnabled());
    const QPushButton* pdf = shown<QPushButton>(*page, u"labourPdfAction"_s);
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->text(), u"Download PDF"_s);
    EXPECT_TRUE(pdf->isEnabled());
}

TEST_F(LabourModelPageTest, aProjectThatCannotBeOpenedSaysWhyAndOffersOnlyTheWayBack) {
    // A fresh random UUID is valid as an id but belongs to no project, so it is the lookup that
    // fails and not the format of the id.
    const QString missing = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto page = open(missing);
    ASSERT_TRUE(waitFor([&] { return !shownText(*page, u"labourProjectError"_s).isEmpty(); }));
    const QString text = shownText(*page, u"labourProjectError"_s);
    EXPECT_TRUE(text.startsWith(u"The labour model could not be opened. "_s)) << text.toStdString();
    // The fixed sentence is the same for each failure; being longer than it shows that the cause
    // was added.
    EXPECT_GT(text.size(), u"The labour model could not be opened. "_s.size()) << "the error follows";
    EXPECT_EQ(page->shell()->options().subtitle, u"Project labour planning"_s);
    EXPECT_FALSE(saveButtonOf(*page).has_value());
    EXPECT_EQ(shown<QPushButton>(*page, u"labourPdfAction"_s), nullptr);
    EXPECT_NE(shown<QPushButton>(*page, u"labourBackAction"_s), nullptr);
    EXPECT_FALSE(page->controller().model().has_value()) << "nothing is loaded";
    saveScreenshot(page.get(), u"labour-page-project-failed"_s);
}

TEST_F(LabourModelPageTest, aFailedLoadOffersRetryWhichLoadsAgain) {
    // Without a model on the device: the failure takes the whole page.
    const QString fresh = m_company.project();
    // A number in this place makes the load fail, while the same row with "{}" loads. The failure
    // thus comes from the data, and Retry can succeed once it is replaced.
    storeStatement(fresh, R"({"financial_statements": 5})");
    auto page = open(fresh);
    ASSERT_TRUE(waitFor([&] { return !shownText(*page, u"labourLoadFailed"_s).isEmpty(); }));
    EXPECT_EQ(shownText(*page, u"labourLoadFailed"_s), u"Could not load labour information. Please retry."_s);
    // With no model to fall back on, the page has nothing to show besides the message and Retry.
    EXPECT_FALSE(page->controller().model().has_value());
    saveScreenshot(page.get(), u"labour-page-load-failed"_s);
    // The row is repaired before Retry is pressed; otherwise the second load would meet the same
    // document and fail again.
    storeStatement(fresh, "{}");
    QPushButton* retry = shown<QPushButton>(*page, u"labourRetry"_s);
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), u"Retry"_s);
    retry->click();
    ASSERT_TRUE(waitForModel(*page));
    ASSERT_TRUE(waitFor([&] { return shownView(*page) != nullptr; }));
    EXPECT_EQ(shown<QPushButton>(*page, u"labourRetry"_s), nullptr);
    // Closes the first page, so that the reads watched below come from the second one.
    page.reset();

    // With the model on the device: it shows at once, locked while loading and after the failure.
    const QString cached = siteWithModel();
    // A string in the same place fails the load too, this time for a project whose model was saved
    // beforehand.
    storeStatement(cached, R"({"financial_statements": "none"})");
    bool lockedWhileLoading = false;
    bool barWhileLoading = false;
    ProjectLabourModelPage* watched = nullptr;
    whenModelIsRead([&] {
        // Looks at each read until the view has been seen locked, since an early read may come
        // before the view is on screen. The progress bar is noted at the same moment, so both
        // results describe one state.
        if (watched && !lockedWhileLoading) {
            const QWidget* view = shownView(*watched);
            lockedWhileLoading = view && !view->isEnabled();
            barWhileLoading = shown<QProgressBar>(*watched) != nullptr;
            saveScreenshot(watched, u"labour-page-updating"_s);
        }
    });
    // The project is passed in, so the page skips its opening step and can show the model it
    // already has.
    page = open(cached, m_company.loadProject(cached));
    watched = page.get();
    ASSERT_TRUE(waitFor([&] { return shown<QPushButton>(*page, u"labourUpdateRetry"_s) != nullptr; }));
    EXPECT_TRUE(lockedWhileLoading);
    EXPECT_TRUE(barWhileLoading);
    QPushButton* update = shown<QPushButton>(*page, u"labourUpdateRetry"_s);
    EXPECT_EQ(update->text(), u"Could not update labour information. Retry"_s);
    EXPECT_EQ(page->controller().model()->roles.front().name, u"Joiner"_s) << "the model stays on screen";
    // The kept model may be out of date after a failed update, so it can be read but not edited
    // until a load succeeds.
    EXPECT_FALSE(shownView(*page)->isEnabled()) << "and takes no input";
    EXPECT_EQ(shown<QProgressBar>(*page), nullptr);
    saveScreenshot(page.get(), u"labour-page-update-failed"_s);
    storeStatement(cached, "{}");
    update->click();
    ASSERT_TRUE(waitForModel(*page));
    // A model and no loading can also be true after the failed update, because the old model was
    // kept. The Retry button going away is therefore awaited as well.
    ASSERT_TRUE(waitFor([&] { return shown<QPushButton>(*page, u"labourUpdateRetry"_s) == nullptr; }));
    EXPECT_TRUE(shownView(*page)->isEnabled());
}

TEST_F(LabourModelPageTest, theCommercialViewChecksAccessBeforeLoading) {
    const QString site = siteWithModel();
    auto page = open(site, m_company.loadProject(site), true);
    // The project is already known here, so the first step on screen is the access check and not
    // the opening of the project.
    EXPECT_EQ(shownLoadingTitle(*page), u"Checking commercial access"_s);
    saveScreenshot(page.get(), u"labour-page-checking-access"_s);
    ASSERT_TRUE(waitForModel(*page)) << "the workspace's owner may";
    EXPECT_EQ(page->shell()->options().title, u"Commercial Labour Model"_s);
    // The PDF action belongs to the operational view; the commercial one is opened without it.
    EXPECT_EQ(shown<QPushButton>(*page, u"labourPdfAction"_s), nullptr);
}

TEST_F(LabourModelPageTest, theSaveButtonFollowsEditsSavesAndPresses) {
    const QString site = siteWithModel();
    auto page = open(site, m_company.loadProject(site));
    ASSERT_TRUE(waitForModel(*page));
    ASSERT_TRUE(waitFor([&] { return saveButtonOf(*page) && saveButtonOf(*page)->text == u"Saved"_s; }));
    EXPECT_EQ(saveButtonOf(*page), (SaveButtonState{u"Saved"_s, true, u"cloud-done"_s, kSavedTip}));
    saveScreenshot(page.get(), u"labour-page-saved"_s);

    // Writing through editableModel() changes the data only; changed() has to follow to announce
    // the edit. The button is read straight after it, with no events processed, so it must update
    // within that call.
    page->controller().editableModel()->roles.front().name = u"Scaffolder"_s;
    page->controller().changed();
    EXPECT_EQ(saveButtonOf(*page), (SaveButtonState{u"Save"_s, true, u"cloud-upload"_s, kUnsavedTip}));
    saveScreenshot(page.get(), u"labour-page-unsaved"_s);

    std::optional<SaveButtonState> whileSaving;
    m_company.proxy.setRule([&](const FaultProxy::Request& request) {
        // Takes the button's state as the first write reaches the backend. The guard keeps it from
        // being replaced if a later write is sent.
        if (!whileSaving && request.method == "POST" && request.isTable("project_labour_models")) {
            whileSaving = saveButtonOf(*page);
            saveScreenshot(page.get(), u"labour-page-saving"_s);
        }
        return FaultProxy::Fault::None;
    });
    // No button is pressed: 700 ms on the test clock is enough to make the autosave due.
    pass(700ms);
    ASSERT_TRUE(waitFor([&] { return page->controller().isSaved(); }));
    // The unsaved icon and tip stay while the write runs, and the button is disabled so that it
    // cannot be pressed a second time.
    EXPECT_EQ(whileSaving, (SaveButtonState{u"Saving…"_s, false, u"cloud-upload"_s, kUnsavedTip}));
    EXPECT_EQ(saveButtonOf(*page), (SaveButtonState{u"Saved"_s, true, u"cloud-done"_s, kSavedTip}));
    // Checked before the press below, so the message seen later must come from the press and not
    // from the autosave.
    EXPECT_EQ(shown<QLabel>(*page, u"snackBarText"_s), nullptr) << "an autosave says nothing";

    // The button stays enabled in its saved state, so pressing it with nothing to save still works
    // and confirms with a message.
    shown<QPushButton>(*page, u"labourSaveAction"_s)->click();
    ASSERT_TRUE(waitFor([&] { return shown<QLabel>(*page, u"snackBarText"_s) != nullptr; }));
    EXPECT_EQ(shown<QLabel>(*page, u"snackBarText"_s)->text(), u"Labour model saved."_s);
    EXPECT_EQ(saveButtonOf(*page)->text, u"Saved"_s);
}

TEST_F(LabourModelPageTest, bothViewsFollowProjectDatesSavedWhileTheyAreOpen) {
    for (const bool commercial : {false, true}) {
        SCOPED_TRACE(commercial ? "commercial" : "operational");
        // From Monday 4 March to Friday 29 March the weeks start on 4, 11, 18 and 25 March, which
        // gives the 4 expected below.
        const QString site = m_company.project(Json{{"project_start_date", "2024-03-04"},
                                                   {"proposed_handover_date", "2024-03-29"},
                                                   {"forecast_handover_date", "2024-03-29"}});
        awaitTask(saveProjectLabourModel(ProjectLabourModel(site, {LabourRolePlan(u"role-1"_s, u"Joiner"_s)})));
        auto page = open(site, std::nullopt, commercial);
        ASSERT_TRUE(waitForModel(*page));
        ASSERT_TRUE(waitFor([&] { return shownView(*page) != nullptr; }));
        QWidget* view = shownView(*page);
        // Finds the current view on each call and asks it by its type, so one count serves both
        // views. A view of neither type, or none, counts as 0 weeks and fails the check.
        const auto weeks = [&]() -> std::size_t {
            if (auto* operational = qobject_cast<OperationalLabourScheduleView*>(page->view())) {
                return operational->tableModel().weeks().size();
            }
            auto* control = qobject_cast<CommercialLabourControl*>(page->view());
            return control ? control->weeks().size() : 0;
        };
        EXPECT_EQ(weeks(), 4u);

        // Another window moves the handover four weeks later and the project is read again.
        m_company.fixture.sql(u"UPDATE public.projects SET proposed_handover_date = '2024-04-26', "
                              "forecast_handover_date = '2024-04-26' WHERE id = $1::uuid RETURNING id"_s,
                              {site});
        // The SQL update bypasses the app, so the container would keep the project it read
        // earlier. Both the list and the single project are invalidated to have the new dates
        // read.
        m_company.container.invalidate(projects::projectsProvider);
        m_company.container.invalidate(projects::projectProvider(site));
        // The handover on 26 April adds the weeks of 1, 8, 15 and 22 April, making 4 + 4 = 8.
        EXPECT_TRUE(waitFor([&] { return weeks() == 8u; })) << weeks();
        // Compares the widget itself: a rebuilt view could show the same weeks but would lose what
        // the user had open or scrolled to.
        EXPECT_EQ(shownView(*page), view) << "the view follows the dates in place";
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::labour
