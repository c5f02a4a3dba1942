// The retained tender record of a won project as its users meet it: the commercial team reads the
// tender details and the frozen award baseline from the local backend; everyone else sees the
// access message, and every user can go back to the project workspace.
#include "features/preconstruction/presentation/retained_record/retained_preconstruction_record_page.h"

#include "core/navigation/page_navigator.h"
#include "features/design/presentation/preconstruction_design_card.h"
#include "core/state/provider_container.h"
#include "core/theme/corvane_theme.h"
#include "features/auth/data/auth_providers.h"
#include "features/labour/data/retained_record_readers.h"
#include "features/permissions/data/permissions_providers.h"
#include "features/preconstruction/data/preconstruction_company.h"
#include "support/screenshot.h"
#include "support/wait_for.h"
#include "support/zone_scope.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::preconstruction {
namespace {
namespace CORVANE_UNIT_ID {

using corvane::testing::PreconstructionCaller;
using corvane::testing::PreconstructionCompany;
using corvane::testing::run;
using corvane::testing::waitFor;

// Stands in for the app's navigator so a test can check where the page wanted to go without any
// other screen being built.
class RecordingNavigator : public PageNavigator {
public:
    // The second argument is ignored, so the expectations cover the path alone. Paths are appended
    // in call order, and comparing the whole list also catches a second, unwanted navigation.
    void go(const QString& location, std::any) override { visited << location; }
    // With pop and canPop both answering false there is no history to return to, so leaving the
    // page can only show up as a call to go.
    bool pop() override { return false; }
    bool canPop() const override { return false; }
    // A fixed path that does not follow the project id handed to the page.
    QString location() const override { return QStringLiteral("/projects/p/pre-construction-record"); }
    QStringList visited;
};

// Commercial access is off unless the caller asks for it, and no test here does. Whether the page
// opens therefore rests on the role or the job title of the member built here.
permissions::WorkspaceMember memberOf(permissions::CompanyRole role, std::optional<QString> title, bool commercial = false) {
    permissions::WorkspaceMember member;
    member.id = QStringLiteral("m1");
    member.companyRole = role;
    member.jobTitle = std::move(title);
    member.canViewCommercial = commercial;
    return member;
}

// Collects the text of each label carrying the given object name. Repeated rows share one name, so
// a column of a table comes back as one list. The order is that of the widget tree, not of screen
// positions, and the ordered comparisons below depend on it.
QStringList texts(QWidget* root, const char* name) {
    QStringList found;
    for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
        // isVisibleTo asks whether the label would show if root were shown, so labels inside a
        // hidden state of the page are left out while the window's own visibility does not matter.
        if (label->isVisibleTo(root)) {
            found << label->text();
        }
    }
    return found;
}

// Gives an empty string while no message is on display, which lets the tests poll it until the
// page has left its loading state.
QString messageTitle(QWidget* root) {
    const QStringList titles = texts(root, "retainedRecordMessageTitle");
    return titles.isEmpty() ? QString() : titles.front();
}

// The page over a container reading as `caller`, with `member` as the current member row.
struct OpenedPage {
    // Members are destroyed in reverse order, so the page goes first, while the container and
    // navigator it was given still exist. Keep page declared last.
    ProviderContainer container;
    RecordingNavigator navigator;
    std::unique_ptr<RetainedPreconstructionRecordPage> page;

    // The client is passed on as a raw pointer, so the caller must outlive this object. The tests
    // get that by declaring the caller first. Each OpenedPage has its own container, so nothing
    // one page has loaded there carries over to the next.
    OpenedPage(PreconstructionCaller& caller, std::optional<permissions::WorkspaceMember> member, const QString& projectId) {
        container.overrideWithValue(auth::supabaseProvider, caller.client.get());
        // Replaces the member row the page reads. It is independent of the account behind the
        // client, so a test can pair an admin's connection with an ordinary member, or with no
        // member at all. Both overrides are in place before the page is constructed.
        container.overrideWithValue(permissions::currentWorkspaceMemberProvider, std::move(member));
        page = std::make_unique<RetainedPreconstructionRecordPage>(container, &navigator, projectId);
        CorvaneTheme::apply(page.get(), CorvaneTheme::light());
        page->resize(1280, 960);
        page->show();
    }
};

// A won tender whose planning project held a programme (three tasks) and a labour model.
QString wonWithBaseline(PreconstructionCompany& company, PreconstructionCaller& admin) {
    // The value has a fraction on purpose: 1250000.4 must appear as GBP 1,250,000 in the subline
    // and the facts.
    const QString tenderId = company.tenderId(QStringLiteral("Harbour Yard offices"),
                                              Json{{"client_name", "Harbour Estates"}, {"tender_value", 1250000.4},
                                                   {"tender_margin", 12.5}, {"lead_estimator_name", "Ann Lee"},
                                                   {"tender_return_at", "2026-02-20T12:00:00Z"}});
    // The planning project has to exist before the award, because the tasks and the labour model
    // below are attached to its id and promotion takes the baseline from them.
    const QString projectId = run(admin.records->ensurePlanningWorkspace(tenderId));
    // The tasks are listed out of date order, with one undated and two without a trade, so that
    // the sorting and the fallback texts of the page are both exercised.
    const struct {
        const char* name;
        const char* trade;
        const char* start;
        const char* end;
    } tasks[] = {{"Steel frame", "Structure", "2026-03-03", "2026-03-27"},
                 {"Snagging", nullptr, nullptr, nullptr},
                 {"Enabling works", nullptr, "2026-02-01", "2026-02-20"}};
    for (const auto& task : tasks) {
        // Missing values become an empty Json() instead of a string, since a null char pointer
        // cannot be turned into one.
        company.fixture.insert(QStringLiteral("programme_tasks"),
                               Json{{"project_id", projectId.toStdString()}, {"task_name", task.name},
                                    {"trade", task.trade ? Json(task.trade) : Json()},
                                    {"start_date", task.start ? Json(task.start) : Json()},
                                    {"end_date", task.end ? Json(task.end) : Json()}});
    }
    // The three weeks of the first role cover a week with explicit days including day 6, a week
    // with quantity 0, and a week that names no working days. The second role has no weeks at all.
    company.fixture.sql(QStringLiteral("INSERT INTO project_labour_models (project_id, model_json) VALUES ($1::uuid, $2::jsonb) "
                                       "RETURNING project_id"),
                        {projectId, QStringLiteral(R"({"roles": [
                            {"id": "r1", "name": "Joiner", "weeks": [
                                {"week_start": "2026-03-02", "quantity": 2, "working_days": [1, 2, 3, 4, 5, 6]},
                                {"week_start": "2026-03-09", "quantity": 0},
                                {"week_start": "2026-03-16", "quantity": 1}]},
                            {"id": "r2", "name": "Labourer", "weeks": []}]})")});
    TenderAwardRequest request;
    request.tenderId = tenderId;
    request.followUpNote = QStringLiteral("Tender secured.");
    request.awardProgrammeSource = QStringLiteral("use_tender");
    // Promotion returns the id of the live project, which is the one the page is opened with. It
    // must come after the inserts above, or they would be missing from the frozen baseline.
    const QString live = run(admin.records->promoteToPlanned(request));
    // Pins the capture time, which would otherwise depend on when the test runs, so that the
    // locked pill can be compared exactly. The row is already there because the promotion above
    // created it.
    company.fixture.sql(QStringLiteral("UPDATE intelligence_tender_award_baselines SET captured_at = '2026-06-02T09:30:00Z' "
                                       "WHERE tender_id = $1::uuid RETURNING tender_id"),
                        {tenderId});
    return live;
}

TEST(RetainedRecordPage, theCommercialTeamReadsTheFrozenBaselineInItsOrder) {
    // Times are shown in local time, so the zone is fixed for the whole test to keep the expected
    // clock time the same on each machine.
    const corvane::testing::ZoneScope london("Europe/London");
    labour::registerRetainedRecordReaders();
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    const QString live = wonWithBaseline(company, admin);

    // A senior quantity surveyor outside the pre-construction team.
    PreconstructionCaller qs = company.member(QStringLiteral("record-qs"), QStringLiteral("Senior Quantity Surveyor"));
    // A plain User without the commercial flag: the job title alone has to open the record.
    OpenedPage opened(qs, memberOf(permissions::CompanyRole::User, QStringLiteral("Senior Quantity Surveyor")), live);
    QWidget* page = opened.page.get();
    // Loading is asynchronous. ASSERT ends the test here if the record never appears, since the
    // checks below take the first element of lists that would be empty.
    ASSERT_TRUE(waitFor([&] { return !texts(page, "retainedRecordTenderName").isEmpty(); }));
    EXPECT_EQ(texts(page, "retainedRecordCaption"), QStringList{QStringLiteral("AWARD-TIME TENDER BASELINE")});
    EXPECT_EQ(texts(page, "retainedRecordTenderName"), QStringList{QStringLiteral("Harbour Yard offices")});
    EXPECT_EQ(texts(page, "retainedRecordSubline"),
              QStringList{QStringLiteral("Harbour Estates \u00b7 GBP 1,250,000 \u00b7 Return deadline 20 Feb 2026")});
    // The stored 09:30 UTC falls in British Summer Time, so London reads 10:30.
    EXPECT_EQ(texts(page, "retainedRecordLockedPill"), QStringList{QStringLiteral("Locked 2 Jun 2026 \u00b7 10:30")});
    EXPECT_TRUE(texts(page, "retainedRecordNotice").front().startsWith(QStringLiteral("This is the immutable tender baseline")));
    EXPECT_EQ(texts(page, "retainedRecordFactLabel"),
              (QStringList{QStringLiteral("TENDER VALUE"), QStringLiteral("PROPOSED MARGIN"), QStringLiteral("LEAD ESTIMATOR"),
                           QStringLiteral("TENDER RETURN")}));
    EXPECT_EQ(texts(page, "retainedRecordFactValue"),
              (QStringList{QStringLiteral("GBP 1,250,000"), QStringLiteral("12.5%"), QStringLiteral("Ann Lee"),
                           QStringLiteral("20 Feb 2026")}));
    // Sorted by start date, with the undated task last: inserted as Steel frame, Snagging,
    // Enabling works, shown as 1 February, 3 March, then no date.
    EXPECT_EQ(texts(page, "retainedProgrammeName"),
              (QStringList{QStringLiteral("Enabling works"), QStringLiteral("Steel frame"), QStringLiteral("Snagging")}));
    // A task without a trade shows the word "task" in its place.
    EXPECT_EQ(texts(page, "retainedProgrammeTrade"),
              (QStringList{QStringLiteral("task"), QStringLiteral("Structure"), QStringLiteral("task")}));
    EXPECT_EQ(texts(page, "retainedProgrammeStart"),
              (QStringList{QStringLiteral("1 Feb 2026"), QStringLiteral("3 Mar 2026"), QStringLiteral("Not recorded")}));
    EXPECT_EQ(texts(page, "retainedLabourName"), (QStringList{QStringLiteral("Joiner"), QStringLiteral("Labourer")}));
    // Only weeks with a quantity above zero count, so the Joiner's three entries give 2.
    EXPECT_EQ(texts(page, "retainedLabourWeeks"), (QStringList{QStringLiteral("2 working weeks"), QStringLiteral("0 working weeks")}));
    // Quantity times working days, summed: 2 x 6 for the first week, 0 for the second, and 1 x 5
    // for the third, where the missing day list counts as five days. That makes 17.
    EXPECT_EQ(texts(page, "retainedLabourDays"), (QStringList{QStringLiteral("17 operative days"), QStringLiteral("0 operative days")}));
    // Day 6 is the only weekend day in the model, and two operatives work it, hence 2.
    EXPECT_EQ(texts(page, "retainedLabourWeekendDays"), (QStringList{QStringLiteral("2 weekend days"), QStringLiteral("0 weekend days")}));
    EXPECT_TRUE(texts(page, "retainedRecordEmptyBaseline").isEmpty());
    corvane::testing::saveScreenshot(page, QStringLiteral("retained-record-baseline"));

    QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("retainedRecordProjectWorkspace")), Qt::LeftButton);
    EXPECT_EQ(opened.navigator.visited, QStringList{QStringLiteral("/projects/") + live});
}

TEST(RetainedRecordPage, aTenderWithoutBaselineAndAProjectWithoutTenderShowTheirStates) {
    const corvane::testing::ZoneScope london("Europe/London");
    labour::registerRetainedRecordReaders();
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    // A client name of a single space must count as not recorded, just like the fields left out
    // altogether.
    const QString tenderId = company.tenderId(QStringLiteral("Quick win"), Json{{"client_name", " "}});
    TenderAwardRequest request;
    request.tenderId = tenderId;
    request.followUpNote = QStringLiteral("Tender secured.");
    // Promoted without a planning workspace, so there is no programme or labour model to freeze
    // and the page falls back to the tender row alone.
    const QString live = run(admin.records->promoteToPlanned(request));
    const auto admin_ = memberOf(permissions::CompanyRole::CompanyAdmin, std::nullopt);
    {
        OpenedPage opened(admin, admin_, live);
        QWidget* page = opened.page.get();
        // Waits on the caption because it is present with or without a baseline.
        ASSERT_TRUE(waitFor([&] { return !texts(page, "retainedRecordCaption").isEmpty(); }));
        EXPECT_EQ(texts(page, "retainedRecordCaption"), QStringList{QStringLiteral("RETAINED TENDER RECORD")});
        EXPECT_TRUE(texts(page, "retainedRecordLockedPill").isEmpty());
        EXPECT_EQ(texts(page, "retainedRecordSubline"),
                  QStringList{QStringLiteral("Client not recorded \u00b7 Not recorded \u00b7 Return deadline Not recorded")});
        EXPECT_TRUE(texts(page, "retainedRecordNotice").front().startsWith(QStringLiteral("No award-time programme or labour snapshot")));
        EXPECT_EQ(texts(page, "retainedRecordEmptyBaseline"),
                  (QStringList{QStringLiteral("No tender programme was captured."), QStringLiteral("No tender labour model was captured.")}));
        EXPECT_EQ(texts(page, "retainedRecordFactValue"),
                  (QStringList{QStringLiteral("Not recorded"), QStringLiteral("Not recorded"), QStringLiteral("Not recorded"),
                               QStringLiteral("Not recorded")}));
        corvane::testing::saveScreenshot(page, QStringLiteral("retained-record-without-baseline"));
    }
    {
        // This project is created directly, so no tender points to it. The page must answer with a
        // message instead of a record full of empty fields.
        const QString never = company.fixture.createProject(company.workspaceId, QStringLiteral("Never a tender"));
        OpenedPage opened(admin, admin_, never);
        ASSERT_TRUE(waitFor([&] { return !messageTitle(opened.page.get()).isEmpty(); }));
        EXPECT_EQ(messageTitle(opened.page.get()), QStringLiteral("No linked pre-construction record"));
        EXPECT_EQ(texts(opened.page.get(), "retainedRecordMessageText"),
                  QStringList{QStringLiteral("This project was not promoted from a retained Corvane tender record.")});
        corvane::testing::saveScreenshot(opened.page.get(), QStringLiteral("retained-record-none"));
    }
}

TEST(RetainedRecordPage, loadingThenAFailureShowTheirStates) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    const QString live = company.fixture.createProject(company.workspaceId, QStringLiteral("Slow"));
    const auto manager = memberOf(permissions::CompanyRole::Manager, std::nullopt);
    // Holds the answer back long enough for the loading state to be observed. The rule below
    // limits the delay to the tender table, so other requests run at normal speed.
    company.proxy.setDelay(1500);
    company.proxy.setRule([](const corvane::testing::FaultProxy::Request& request) {
        return request.isTable("intelligence_tenders") ? corvane::testing::FaultProxy::Fault::Delay
                                                       : corvane::testing::FaultProxy::Fault::None;
    });
    {
        OpenedPage opened(admin, manager, live);
        QWidget* page = opened.page.get();
        // The widget is looked up afresh on each poll because it may not exist yet. isVisible,
        // unlike isVisibleTo, also requires the window itself to be shown.
        ASSERT_TRUE(waitFor([&] {
            QWidget* loading = page->findChild<QWidget*>(QStringLiteral("retainedRecordLoading"));
            return loading && loading->isVisible();
        }));
        corvane::testing::saveScreenshot(page, QStringLiteral("retained-record-loading"));
        // The delayed request still succeeds, and as the project has no tender the page ends on
        // the same message as an ordinary empty result.
        ASSERT_TRUE(waitFor([&] { return !messageTitle(page).isEmpty(); }));
        EXPECT_EQ(messageTitle(page), QStringLiteral("No linked pre-construction record"));
    }
    // The first page is gone by now, so the new rule meets only the requests of a page opened
    // after it.
    company.proxy.setRule([](const corvane::testing::FaultProxy::Request& request) {
        return request.isTable("intelligence_tenders") ? corvane::testing::FaultProxy::Fault::Unavailable
                                                       : corvane::testing::FaultProxy::Fault::None;
    });
    OpenedPage opened(admin, manager, live);
    QWidget* page = opened.page.get();
    ASSERT_TRUE(waitFor([&] { return !messageTitle(page).isEmpty(); }));
    // A failed request must not look like an empty result: the title differs from the one shown
    // above for the same project.
    EXPECT_EQ(messageTitle(page), QStringLiteral("The retained tender record could not be loaded"));
    EXPECT_FALSE(texts(page, "retainedRecordMessageText").front().isEmpty());
    corvane::testing::saveScreenshot(page, QStringLiteral("retained-record-failure"));
}

// The connection is the admin's in each case, so the refusal comes from the member row given to
// the page and not from the backend.
TEST(RetainedRecordPage, membersOutsideTheCommercialTeamSeeTheAccessMessageAndCanLeave) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    const QString live = company.fixture.createProject(company.workspaceId, QStringLiteral("Locked away"));
    // The title with a leading space shows that titles are matched without trimming, and the
    // missing row shows that an unknown member is refused, not let in.
    const struct {
        std::optional<permissions::WorkspaceMember> member;
        const char* label;
    } cases[] = {
        {memberOf(permissions::CompanyRole::User, QStringLiteral(" QS")), "leading space"},
        {memberOf(permissions::CompanyRole::User, QStringLiteral("Site Manager")), "site manager"},
        {std::nullopt, "no member row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        OpenedPage opened(admin, c.member, live);
        QWidget* page = opened.page.get();
        ASSERT_TRUE(waitFor([&] { return !messageTitle(page).isEmpty(); }));
        EXPECT_EQ(messageTitle(page), QStringLiteral("Commercial access required"));
        EXPECT_EQ(texts(page, "retainedRecordMessageText"),
                  QStringList{QStringLiteral("This retained tender baseline is available to managers, administrators and the "
                                             "project commercial/QS team.")});
        // The three cases show the same message, so one picture is enough.
        if (QString::fromLatin1(c.label) == QLatin1String("site manager")) {
            corvane::testing::saveScreenshot(page, QStringLiteral("retained-record-access"));
        }
        // The way back to the workspace must work without commercial access too.
        QTest::mouseClick(page->findChild<QPushButton*>(QStringLiteral("retainedRecordProjectWorkspace")), Qt::LeftButton);
        EXPECT_EQ(opened.navigator.visited, QStringList{QStringLiteral("/projects/") + live});
    }
}

// A project made on the dashboard reaches its health check from its pre-construction page, opened
// at the stage of a running project.
TEST(RetainedRecordPage, aProjectWithoutTenderOpensItsHealthCheck) {
    PreconstructionCompany company;
    PreconstructionCaller admin = company.admin();
    const QString never = company.fixture.createProject(company.workspaceId, QStringLiteral("Made on the dashboard"));
    // A reference to state shared beyond this test, so replacing an opener here affects whatever
    // runs later in the process until it is put back.
    design::PreconstructionDesignOpeners& openers = design::preconstructionDesignOpeners();
    // A full copy, not a reference, because the original is about to be overwritten.
    const design::PreconstructionDesignOpeners kept = openers;
    QStringList opened;
    // Records the call instead of opening the health check. It writes to the local list by
    // reference, so it must not stay installed after this test returns.
    openers.healthCheck = [&opened](ProviderContainer&, PageNavigator&, QString projectId, int stage) -> QCoro::Task<void> {
        opened << projectId + QStringLiteral(" at stage ") + QString::number(stage);
        // Makes the lambda a coroutine, which is what lets it return a Task without building one
        // by hand.
        co_return;
    };
    {
        OpenedPage page(admin, memberOf(permissions::CompanyRole::CompanyAdmin, std::nullopt), never);
        auto* health = page.page->findChild<QPushButton*>(QStringLiteral("retainedRecordHealthCheck"));
        ASSERT_NE(health, nullptr);
        EXPECT_TRUE(health->isVisibleTo(page.page.get()));
        EXPECT_EQ(health->text(), QStringLiteral("Project Health Check"));
        health->click();
        // Waits for the record to arrive, as the page need not call the opener within the click
        // itself.
        EXPECT_TRUE(waitFor([&] { return !opened.isEmpty(); }));
    }
    // Restored after the block has destroyed the page, so the replacement stays in place for as
    // long as the page could call it.
    openers = kept;
    // Comparing the whole list checks the project id, the stage and that one click opened the
    // health check once.
    EXPECT_EQ(opened, QStringList{never + QStringLiteral(" at stage 4")});
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::preconstruction
