// The labour model page's state without its window, on the fake clock and against the local
// backend: the 700 ms autosave and its single save in flight, Save and its message, a failed save
// and the last save on closing, what the load itself changes, and whose team plan it reads.
#include "features/commercial/presentation/statement_page_company.h"

#include "features/labour/data/project_labour_model_storage.h"
#include "features/labour/presentation/labour_model_controller.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace corvane::labour {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;
using corvane::testing::FaultProxy;
using corvane::testing::StatementPageCompany;
using corvane::testing::awaitTask;
using corvane::testing::waitFor;

// A team plan of one workspace with one operative, named after the plan, placed on `projectId`.
void storeTeamPlan(const StatementPageCompany& company, const QString& workspaceId, const QString& operativeName,
                   const QString& projectId) {
    // Both lists carry the same id and name. Every plan made here uses "op-1", so the operative's
    // name is the one value that tells a test which plan was read.
    const Json assignments = Json::array({Json{{"weekStart", "2024-02-05"},
                                               {"projectId", projectId.toStdString()},
                                               {"operativeId", "op-1"},
                                               {"operativeName", operativeName.toStdString()},
                                               {"jobDescription", "Joiner"},
                                               {"days", Json::array({1, 2, 3})}}});
    const Json operatives = Json::array({Json{{"id", "op-1"}, {"name", operativeName.toStdString()}, {"jobDescription", "Joiner"}}});
    company.fixture.insert(u"workspace_team_sheet_states"_s, Json{{"workspace_id", workspaceId.toStdString()},
                                                                 {"assignments_json", assignments},
                                                                 {"operatives_json", operatives}});
}

// The role id is fixed, so a test can address the role as "role-1" later, as the week editor test
// does.
ProjectLabourModel namedModel(const QString& projectId, const QString& roleName) {
    return ProjectLabourModel(projectId, {LabourRolePlan(u"role-1"_s, roleName)});
}

// The proxy sees what the controller writes, the clock moves only when a test moves it, and the
// database is read directly, so each test can check timing, traffic and stored result separately.
class LabourModelControllerTest : public ::testing::Test {
protected:
    // The start time is fixed, so "now" is Saturday 10 February 2024 in every test and the literal
    // dates below keep their distance from it.
    LabourModelControllerTest() {
        m_company.clock.setNow(DateTime::parse(u"2024-02-10T09:00:00"_s).value());
        // Only writes to the model table are kept. Reads and writes to other tables pass
        // unrecorded, so the list's size is the number of model saves sent.
        m_company.proxy.setObserver([this](const FaultProxy::Exchange& exchange) {
            const bool writes = exchange.request.method == "PATCH" || exchange.request.method == "POST";
            if (writes && exchange.request.isTable("project_labour_models")) {
                m_modelWrites << QString::fromUtf8(exchange.request.body);
            }
        });
    }
    ~LabourModelControllerTest() override {
        // A controller that closes with unsaved work starts a save that outlives it. Waiting here
        // keeps such a save from running on while the company and the lists it reports to are
        // destroyed.
        waitFor([] { return !hasRunningFinalLabourSaves(); });
    }

    // The model is stored through the normal save, which can itself be recorded as a write.
    // Clearing the list afterwards lets each test count from zero.
    QString siteWithModel(const QString& roleName) {
        const QString site = m_company.project();
        awaitTask(saveProjectLabourModel(namedModel(site, roleName)));
        m_modelWrites.clear();
        return site;
    }
    // The message signal is connected before loading, so messages sent during the load are caught
    // too. No active workspace is passed, so a team plan can only come from the project's own
    // workspace.
    std::unique_ptr<LabourModelController> open(const QString& projectId, bool commercial = false) {
        auto controller = std::make_unique<LabourModelController>(projectId, commercial);
        QObject::connect(controller.get(), &LabourModelController::messageRequested,
                         [this](const QString& text) { m_messages << text; });
        awaitTask(controller->ensureLoaded(m_company.loadProject(projectId), std::nullopt));
        return controller;
    }
    // Moving the clock makes timers due, and processing events then lets posted work run. A test
    // that only advanced the clock could look too early.
    void pass(std::chrono::milliseconds time) {
        m_company.clock.advance(time);
        QApplication::processEvents();
    }
    // Both conditions are needed: between a save and its follow-up nothing is in flight, yet one
    // is still pending. The fake clock is not moved here, so a caller has to pass the autosave
    // delay first.
    static bool waitUntilSaved(LabourModelController& controller) {
        return waitFor([&] { return !controller.isSaving() && !controller.hasPendingSave(); });
    }
    // The model is edited in place, and changed() is what tells the controller about it. The model
    // must be loaded and hold at least one role.
    static void rename(LabourModelController& controller, const QString& name) {
        controller.editableModel()->roles.front().name = name;
        controller.changed();
    }
    // Reads the database directly, so the answer does not depend on what the controller believes
    // it saved. Index 0 matches the role that rename() edits.
    QString storedRoleName(const QString& projectId) const {
        return m_company.fixture.sqlValue(
            u"SELECT model_json->'roles'->0->>'name' FROM public.project_labour_models WHERE project_id = $1::uuid"_s,
            {projectId});
    }

    StatementPageCompany m_company;
    // Request bodies in the order sent, so index 0 is the first save since the list was last
    // cleared.
    QStringList m_modelWrites;
    // Filled only by controllers made with open(); those a test builds itself are not connected.
    QStringList m_messages;
};

// The edits fall at 0, 200 and 400 ms, and the loop ends at 600 ms. Adding 499 gives 1099 ms,
// which is 699 after the last edit, and one more makes exactly 700. A delay counted from the first
// edit would have fired at 700 ms, inside the 499 ms step.
TEST_F(LabourModelControllerTest, threeEditsApartMakeOneSaveAfterTheLastOne) {
    const QString site = siteWithModel(u"Joiner"_s);
    auto controller = open(site);
    ASSERT_TRUE(controller->model().has_value());
    EXPECT_TRUE(controller->isSaved());
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s}) {
        rename(*controller, name);
        EXPECT_FALSE(controller->isSaved());
        pass(200ms);
    }
    pass(499ms);
    EXPECT_FALSE(controller->isSaving()) << "700 ms have not passed since the last edit";
    pass(1ms);
    EXPECT_TRUE(controller->isSaving());
    ASSERT_TRUE(waitUntilSaved(*controller));
    EXPECT_EQ(m_modelWrites.size(), 1);
    EXPECT_TRUE(controller->isSaved());
    EXPECT_EQ(storedRoleName(site), u"C"_s);
    EXPECT_TRUE(m_messages.isEmpty()) << "an autosave says nothing";
}

TEST_F(LabourModelControllerTest, anEditDuringASaveGivesOneFollowUpAndTheFirstSaveKeepsItsModel) {
    const QString site = siteWithModel(u"Joiner"_s);
    auto controller = open(site);
    bool edited = false;
    // The rule injects no fault. It serves as a hook that runs while the first save's request is
    // on its way, which is the moment the second edit has to arrive.
    m_company.proxy.setRule([&](const FaultProxy::Request& request) {
        if (!edited && request.method == "POST" && request.isTable("project_labour_models")) {
            // Set before the edit and never cleared, so the follow-up's own POST does not cause
            // another edit and with it an endless chain of saves.
            edited = true;
            rename(*controller, u"During"_s);
        }
        return FaultProxy::Fault::None;
    });
    rename(*controller, u"Before"_s);
    // An explicit save does not wait for the autosave delay: the clock has not moved since the
    // edit. The task ends with the first save and does not include the follow-up.
    awaitTask(controller->save(true));
    ASSERT_TRUE(edited);
    EXPECT_TRUE(controller->hasPendingSave()) << "the follow-up starts at once, on the clock's next turn";
    EXPECT_EQ(m_modelWrites.size(), 1);
    // Zero milliseconds is enough because the follow-up does not wait another 700 ms; it only
    // needs the clock to run what is already due.
    pass(0ms);
    ASSERT_TRUE(waitUntilSaved(*controller));
    ASSERT_EQ(m_modelWrites.size(), 2);
    EXPECT_TRUE(m_modelWrites[0].contains(u"\"Before\""_s)) << "the first save writes the model as it started";
    EXPECT_TRUE(m_modelWrites[1].contains(u"\"During\""_s));
    EXPECT_EQ(storedRoleName(site), u"During"_s);
    EXPECT_TRUE(controller->isSaved());
    EXPECT_TRUE(m_messages.isEmpty()) << "neither the announced save with a follow-up nor the follow-up says anything";
}

// An explicit save differs from the autosave in two ways: it writes even when the model is already
// saved, and it reports success.
TEST_F(LabourModelControllerTest, saveWithoutAChangeStillSavesAndSaysSo) {
    const QString site = siteWithModel(u"Joiner"_s);
    auto controller = open(site);
    awaitTask(controller->save(true));
    EXPECT_EQ(m_modelWrites.size(), 1);
    EXPECT_EQ(m_messages, QStringList{u"Labour model saved."_s});
}

TEST_F(LabourModelControllerTest, aFailedSaveStaysUnsavedAndClosingSavesAgain) {
    const QString site = siteWithModel(u"Joiner"_s);
    auto controller = open(site);
    // Only POSTs to the model table fail, so everything else the controller does still reaches the
    // backend.
    m_company.proxy.setRule([](const FaultProxy::Request& request) {
        return request.isTable("project_labour_models") && request.method == "POST" ? FaultProxy::Fault::Unavailable
                                                                                     : FaultProxy::Fault::None;
    });
    rename(*controller, u"Lost"_s);
    awaitTask(controller->save(true));
    EXPECT_FALSE(controller->isSaved());
    ASSERT_EQ(m_messages.size(), 1);
    // Only the start is compared, since the rest of the message depends on the error.
    EXPECT_TRUE(m_messages[0].startsWith(u"The labour model could not be saved. "_s)) << m_messages[0].toStdString();
    EXPECT_EQ(storedRoleName(site), u"Joiner"_s);

    // The backend has to answer again before the controller goes, because destroying it is what
    // starts the last save.
    m_company.proxy.setRule([](const FaultProxy::Request&) { return FaultProxy::Fault::None; });
    controller.reset();
    // The controller no longer exists, so the wait asks the free function that tracks closing
    // saves.
    ASSERT_TRUE(waitFor([] { return !hasRunningFinalLabourSaves(); }));
    EXPECT_EQ(storedRoleName(site), u"Lost"_s);
}

TEST_F(LabourModelControllerTest, aRebasedModelSavesItselfUnlessItCameFromAFallback) {
    // 4 March 2024 is a Monday and 15 March a Friday, so the programme touches the weeks starting
    // 4 and 11 March. Hence the two planning weeks expected below.
    const QString programme = uR"({"tasks":[{"startDate":"2024-03-04","endDate":"2024-03-15"}]})"_s;
    const auto withProgramme = [&](const QString& site) {
        m_company.fixture.sql(u"INSERT INTO public.programme_states (project_id, state_json) VALUES ($1::uuid, "
                              "$2::jsonb) RETURNING project_id"_s,
                              {site, programme});
    };
    const QString stored = siteWithModel(u"Joiner"_s);
    // The programme has to be stored before opening, since the load is what fits the planning
    // weeks to it.
    withProgramme(stored);
    auto controller = open(stored);
    EXPECT_FALSE(controller->isSaved()) << "the planning weeks follow the programme";
    ASSERT_EQ(controller->model()->planningWeeks.size(), 2u);
    // No edit was made: the change made by the load starts the autosave delay by itself.
    pass(700ms);
    ASSERT_TRUE(waitUntilSaved(*controller));
    EXPECT_EQ(m_modelWrites.size(), 1);
    EXPECT_TRUE(controller->isSaved());
    controller.reset();

    // The stored model cannot be read: the page shows a stand-in and keeps it to itself.
    const QString unreadable = siteWithModel(u"Joiner"_s);
    withProgramme(unreadable);
    // The value is valid JSON, so the database accepts it, but "roles" is a number where a list is
    // expected and the model cannot be read from it.
    m_company.fixture.sql(u"UPDATE public.project_labour_models SET model_json = '{\"roles\": 5}'::jsonb "
                          "WHERE project_id = $1::uuid RETURNING project_id"_s,
                          {unreadable});
    m_modelWrites.clear();
    controller = open(unreadable);
    EXPECT_FALSE(controller->isSaved());
    // Well over two autosave delays, so a save that had been scheduled would have started by now.
    pass(2000ms);
    QApplication::processEvents();
    EXPECT_TRUE(m_modelWrites.isEmpty()) << "no autosave of a stand-in";
    rename(*controller, u"Chosen"_s);
    pass(700ms);
    ASSERT_TRUE(waitUntilSaved(*controller));
    EXPECT_EQ(m_modelWrites.size(), 1);
    controller.reset();
    EXPECT_FALSE(hasRunningFinalLabourSaves()) << "saved: nothing left for closing";

    // Closing an untouched stand-in writes nothing either.
    const QString other = siteWithModel(u"Joiner"_s);
    withProgramme(other);
    m_company.fixture.sql(u"UPDATE public.project_labour_models SET model_json = '{\"roles\": 5}'::jsonb "
                          "WHERE project_id = $1::uuid RETURNING project_id"_s,
                          {other});
    m_modelWrites.clear();
    controller = open(other);
    // The controller is unsaved here, as in the failed save test, but nobody edited the model, so
    // closing must not overwrite the stored row.
    controller.reset();
    EXPECT_FALSE(hasRunningFinalLabourSaves());
    EXPECT_TRUE(m_modelWrites.isEmpty());
}

// The model ends with the week of 5 February and the edited week starts on 4 March, four weeks
// later, so it counts as an overrun. The role has no rates for it.
TEST_F(LabourModelControllerTest, anOverrunWeekWithoutRatesAsksForRatesAndOpensNoWeekEditorWhileUnset) {
    const QString site = m_company.project();
    ProjectLabourModel model = namedModel(site, u"Joiner"_s);
    model.roles[0].commercialWeeks[u"project-statement"_s] = {{u"2024-02-05"_s, {QDate(2024, 2, 5), 1, {1, 2, 3, 4, 5}}}};
    // The baseline ends at the model's only commercial week; any later week lies beyond it.
    model.commercialBaselineEnds[u"project-statement"_s] = u"2024-02-05"_s;
    awaitTask(saveProjectLabourModel(model));
    int askedForRates = 0;
    LabourModelController::Options options;
    // Stands in for the rates dialog and returns without setting any, like a user who leaves it
    // unfilled. The controller then still finds no rates and has to stop before the week editor.
    options.editRates = [&askedForRates](QString roleId, QString statementId) -> QCoro::Task<void> {
        EXPECT_EQ(roleId, u"role-1"_s);
        EXPECT_EQ(statementId, u"project-statement"_s);
        ++askedForRates;
        co_return;
    };
    // Built directly because open() takes no options. It is declared after the counter its
    // callback refers to, so it is destroyed first.
    LabourModelController controller(site, true, options);
    awaitTask(controller.ensureLoaded(m_company.loadProject(site), std::nullopt));
    ASSERT_TRUE(controller.model().has_value());
    awaitTask(controller.editWeek(u"role-1"_s, QDate(2024, 3, 4)));
    EXPECT_EQ(askedForRates, 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no week editor";
    // The overrun week must not be left behind in the model when the edit stops early.
    EXPECT_TRUE(controller.model()->roles[0].commercialExtensionWeeks.empty());
}

TEST_F(LabourModelControllerTest, theTeamPlanIsTheProjectsWorkspacesElseTheActiveOnesElseNone) {
    const QString site = siteWithModel(u"Joiner"_s);
    const QString otherWorkspace = m_company.fixture.createWorkspace(m_company.owner, u"Other Build"_s);
    // Both plans place their operative on the same site, so the project id cannot decide between
    // them; only the choice of workspace can.
    storeTeamPlan(m_company, m_company.workspaceId, u"Active Plan"_s, site);
    storeTeamPlan(m_company, otherWorkspace, u"Project Plan"_s, site);
    // Ids are trimmed before use: the padded id in the first case still finds its plan, and an id
    // of spaces counts as none. The project's workspace comes first, then the active one. With
    // neither, the lists are empty but the model still loads.
    const struct {
        const char* name;
        std::optional<QString> projectWorkspace;
        std::optional<QString> activeWorkspace;
        QStringList operatives;
    } cases[] = {
        {"the project's own workspace", u" "_s + otherWorkspace + u" "_s, m_company.workspaceId, {u"Project Plan"_s}},
        {"a project without a workspace", std::nullopt, m_company.workspaceId, {u"Active Plan"_s}},
        {"a blank workspace", u"  "_s, m_company.workspaceId, {u"Active Plan"_s}},
        {"no workspace and none active", std::nullopt, std::nullopt, {}},
        {"no workspace and a blank active one", u""_s, u" "_s, {}},
    };
    for (const auto& c : cases) {
        projects::Project project = m_company.loadProject(site);
        // Changed only on the loaded copy, so every case starts from the same stored project.
        project.workspaceId = c.projectWorkspace;
        LabourModelController controller(site, false);
        awaitTask(controller.ensureLoaded(project, c.activeWorkspace));
        ASSERT_TRUE(controller.model().has_value()) << c.name;
        QStringList assigned;
        for (const team_sheet::TeamSheetAssignment& assignment : controller.teamSheetAssignments()) {
            assigned << assignment.operativeName();
        }
        QStringList operatives;
        for (const team_sheet::TeamSheetOperative& operative : controller.teamSheetOperatives()) {
            operatives << operative.name;
        }
        // Assignments and operatives are compared separately because they come from separate
        // columns, and both have to follow the same workspace.
        EXPECT_EQ(assigned.join(u", "_s), c.operatives.join(u", "_s)) << c.name;
        EXPECT_EQ(operatives.join(u", "_s), c.operatives.join(u", "_s)) << c.name;
    }
}

// The stored operative's trade is "Joiner". Matching happens on load and again on each change, so
// renaming the labour type is enough to bring the person in without reopening the page.
TEST_F(LabourModelControllerTest, teamPlanPeopleComeIntoTheActualLogOnceALabourTypeMatchesTheirTrade) {
    const QString site = siteWithModel(u"Groundworker"_s);
    storeTeamPlan(m_company, m_company.workspaceId, u"Dan Digger"_s, site);
    const auto controller = open(site, true);
    ASSERT_TRUE(controller->model().has_value());
    EXPECT_TRUE(controller->model()->actualEntries.empty()) << "a Joiner matches no Groundworker";

    rename(*controller, u"Joiner"_s);
    ASSERT_EQ(controller->model()->actualEntries.size(), 1u);
    EXPECT_EQ(controller->model()->actualEntries.front().operativeName, u"Dan Digger"_s);
    EXPECT_EQ(controller->model()->actualEntries.front().tradeName, u"Joiner"_s);
    // The same name again still calls changed(), so matching runs a second time and has to
    // recognise the entry it already made.
    rename(*controller, u"Joiner"_s);
    EXPECT_EQ(controller->model()->actualEntries.size(), 1u) << "brought in once";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::labour
