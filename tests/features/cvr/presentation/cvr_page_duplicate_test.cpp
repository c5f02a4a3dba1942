// Copying another project's CVR from the CVR page's "Duplicate CVR" button as a user does, against
// the local backend: the chooser, the copy on screen and as saved with the labour lines of this
// project's own labour model, and the other project's CVR and both labour models left as they were.
#include "features/commercial/presentation/statement_page_company.h"

#include "app_shell/router/app_router.h"
#include "app_shell/router/app_routes.h"
#include "core/theme/corvane_theme.h"
#include "features/cvr/presentation/cvr_page.h"
#include "features/cvr/presentation/cvr_page_controller.h"
#include "features/labour/data/project_labour_model_storage.h"
#include "support/qstring_printer.h"
#include "support/widget_lookup.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using namespace Qt::Literals::StringLiterals;
using corvane::testing::awaitTask;
using corvane::testing::StatementPageCompany;
using corvane::testing::waitFor;
using corvane::testing::waitForDialog;

// The id of the statement a project has when it stores no list of its own. The labour model and
// the CVR records are both keyed by it, so they have to agree for the labour lines to be found.
const QString kStatement = u"project-statement"_s;

// One trade priced for the statement: two operatives for a week to come, eight hours a day.
labour::ProjectLabourModel pricedModel(const QString& projectId, const QString& trade, double hourlyRate) {
    // The trade is used twice: in lower case in the role's id and as given for its name. The
    // expected source key "labour-trade:electrician" has the lower-case form too.
    labour::LabourRolePlan role(u"role-"_s + trade.toLower(), trade);
    // Both the map key and the first field name the week's Monday, 4 March 2024, followed by the
    // headcount and the working days, Monday to Friday.
    role.commercialWeeks[kStatement] = {{u"2024-03-04"_s, {QDate(2024, 3, 4), 2, {1, 2, 3, 4, 5}}}};
    role.costings[kStatement] = {hourlyRate, 8, 0};
    return labour::ProjectLabourModel(projectId, {role});
}

// Gives each money field an amount of its own, so that any one carried over by the copy would
// show. A budget of £5,000 makes a client value of £5,500, £2,500 committed and £1,250 actual. The
// notes are filled for the same reason: the copied lines are expected without them. The reference
// is the id in capitals, "bricks" becoming "BRICKS".
CvrCostLine line(const char* id, CvrSection section, const char* description, qint64 budgetPounds) {
    CvrCostLine made;
    made.id = QString::fromUtf8(id);
    made.section = section;
    made.description = QString::fromUtf8(description);
    made.reference = made.id.toUpper();
    made.originalBudget = CvrMoney::fromPounds(budgetPounds);
    made.clientValue = CvrMoney::fromPounds(budgetPounds + 500);
    made.committedCost = CvrMoney::fromPounds(budgetPounds / 2);
    made.actualCost = CvrMoney::fromPounds(budgetPounds / 4);
    made.notes = u"Agreed on site"_s;
    return made;
}

CvrRiskOpportunity risk(const char* description) {
    return CvrRiskOpportunity{u"risk-1"_s, CvrRiskOpportunityType::risk, QString::fromUtf8(description),
                              CvrMoney::fromPounds(750), QString()};
}

// The previous project's open CVR: a summary of its own, money on every line, its labour line from
// its own model, a line of its provisional sums, and a risk.
CvrRecord previousProjectsCvr() {
    CvrRecord record = CvrRecord::blank(kStatement);
    record.periodEnding = QDate(2024, 1, 31);
    record.targetMarginPercent = 12.5;
    record.proposedMarginPercent = 18;
    // Added to the sections a blank record already has. The architect's line points to it by id,
    // so the copy must bring both the section and the link.
    record.sections.append(
        CvrSectionDefinition{u"custom-design"_s, u"Design fees"_s, CvrSection::preliminaries});
    CvrCostLine architect = line("architect", CvrSection::preliminaries, "Architect", 8000);
    architect.customSectionId = u"custom-design"_s;
    CvrCostLine joiner = line("joiner", CvrSection::labour, "Joiner", 1600);
    // Key and flag together mark the line as coming from the labour model. It must not be copied,
    // as the receiving project has its own model.
    joiner.sourceKey = u"labour-trade:joiner"_s;
    joiner.sourceManaged = true;
    // The kitchen allowance carries no source flag, yet it is not expected in the copy either:
    // provisional sums come from the receiving project's own list.
    record.lines = {line("bricks", CvrSection::materials, "Bricks", 5000), architect, joiner,
                    line("allowance", CvrSection::provisionalSums, "Old kitchen allowance", 2000)};
    record.risksAndOpportunities = {risk("Remeasure of the groundworks")};
    return record;
}

// A line as the test reads it: section, description, reference, summary, source, money in pence.
QString described(const CvrCostLine& line) {
    // The order of the fields is the order in the expected strings of the test. A dash means no
    // custom summary, "manual" a line not managed by a source, and "?" a managed line without a
    // key. Notes come last, so a line without them ends in a bar.
    return QStringList{cvrSectionName(line.section),
                       line.description,
                       line.reference,
                       line.customSectionId.value_or(u"-"_s),
                       line.sourceManaged ? line.sourceKey.value_or(u"?"_s) : u"manual"_s,
                       QString::number(line.originalBudgetPence()),
                       QString::number(line.clientValuePence()),
                       QString::number(line.committedCostPence()),
                       QString::number(line.actualCostPence()),
                       line.notes}
        .join(u'|');
}

class CvrPageDuplicateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the page is built. This day, 10 February 2024, is also the period ending
        // expected on the copy.
        m_company.clock.setNow(DateTime::parse(u"2024-02-10T09:00:00"_s).value());
        CorvaneTheme::apply(&m_host, CorvaneTheme::dark());
        m_host.resize(1600, 1000);
        m_host.show();
    }
    // The page is deleted by hand because it would otherwise go with m_host, after this wait. Its
    // going can start a last save, and the wait has to come after that and before the company is
    // taken down. Deleting is harmless if no page was built.
    void TearDown() override {
        delete m_page;
        m_router.reset();
        waitFor([] { return !hasRunningFinalCvrSaves(); });
    }

    // Builds the page through the real routes, so the path and the project id in it are tested
    // too. The redirect callback answers nothing, which lets the address through. The container is
    // set before going to the route so that the page uses the company's services. Gives null if
    // the route builds some other page, so check the result before calling button().
    CvrPage* open(const QString& projectId) {
        m_router = std::make_unique<AppRouter>(appRoutes(),
                                               [](const RouteState&) { return std::optional<QString>(); });
        m_router->setContainer(&m_company.container);
        m_router->go(u"/projects/%1/cvr"_s.arg(projectId));
        m_page = qobject_cast<CvrPage*>(m_router->buildPage(m_router->stackSize() - 1, &m_host));
        if (m_page) {
            m_page->resize(m_host.size());
            m_page->show();
        }
        return m_page;
    }
    QPushButton* button(const QString& name) const { return m_page->findChild<QPushButton*>(name); }
    // A project whose labour model is stored before its statement, so storing it writes nothing else.
    QString projectWithModel(const QString& name, const QString& trade, double hourlyRate,
                             const Json& statement) {
        const QString id = m_company.project(Json::object(), name);
        awaitTask(labour::saveProjectLabourModel(pricedModel(id, trade, hourlyRate)));
        m_company.storeRow(id, statement);
        return id;
    }
    // Reads the text straight from the database, past the labour classes, so that even a rewrite
    // with a different content would show when compared.
    QString storedModel(const QString& projectId) const {
        return m_company.fixture.sqlValue(
            u"SELECT model_json::text FROM public.project_labour_models WHERE project_id = $1::uuid"_s,
            {projectId});
    }

    StatementPageCompany m_company;
    std::unique_ptr<AppRouter> m_router;
    QWidget m_host;
    QPointer<CvrPage> m_page;
};

TEST_F(CvrPageDuplicateTest, theCopyKeepsTheManualShapeWithoutMoneyAndTakesThisProjectsLabourModel) {
    const QString previous =
        projectWithModel(u"Harbour View"_s, u"Joiner"_s, 20,
                         Json{{"cvr_records", Json::array({previousProjectsCvr().toJson()})}});
    CvrRecord mine = CvrRecord::blank(kStatement);
    mine.periodEnding = QDate(2024, 1, 31);
    mine.lines = {line("scaffold", CvrSection::preliminaries, "Scaffold", 3000)};
    mine.risksAndOpportunities = {risk("Late steel")};
    const QString here = projectWithModel(
        u"Kings Road"_s, u"Electrician"_s, 30,
        Json{{"provisional_sums",
              Json::array({Json{
                  {"id", 7}, {"item", "PS1"}, {"description", "Lighting allowance"}, {"add", "3,000"}}})},
             {"cvr_records", Json::array({mine.toJson()})}});
    // Taken once both projects are fully stored and before the page opens. The two models are
    // checked to be there, since two empty texts would compare equal at the end and prove nothing.
    const Json previousBefore = m_company.storedDocument(previous);
    const QString previousModel = storedModel(previous);
    const QString hereModel = storedModel(here);
    ASSERT_FALSE(previousModel.isEmpty());
    ASSERT_FALSE(hereModel.isEmpty());

    ASSERT_TRUE(open(here));
    // The button is looked up afresh on each try, as it need not exist while the page loads, and
    // it is clicked only once enabled.
    ASSERT_TRUE(waitFor([&] {
        return m_page->body() == CvrPageBody::loaded && button(u"cvrDuplicate"_s) &&
               button(u"cvrDuplicate"_s)->isEnabled();
    }));
    EXPECT_FALSE(m_host.findChild<QDialog*>(u"cvrInitialSetupDialog"_s)) << "a stored CVR asks for no set-up";
    QTest::mouseClick(button(u"cvrDuplicate"_s), Qt::LeftButton);
    QDialog* chooser = waitForDialog(&m_host, "cvrDuplicateDialog");
    ASSERT_TRUE(chooser);
    const QList<QPushButton*> rows = chooser->findChildren<QPushButton*>(u"cvrDuplicateRow"_s);
    ASSERT_EQ(rows.size(), 1) << "only the other project's CVR";
    EXPECT_EQ(rows[0]->findChild<QLabel*>(u"cvrDuplicateProject"_s)->text(), u"Harbour View"_s);
    QTest::mouseClick(rows[0], Qt::LeftButton);
    // The chooser closing is not enough: this message names the project copied from and marks the
    // end of the copy, so nothing is checked before it.
    ASSERT_TRUE(waitFor([&] {
        return corvane::testing::snackBarText(&m_host) ==
               u"CVR structure copied from Harbour View. Historic costs and transactions were not copied."_s;
    })) << corvane::testing::snackBarText(&m_host).toStdString();
    EXPECT_EQ(button(u"cvrSave"_s)->text(), u"Save"_s) << "the copy waits to be saved";
    QTest::mouseClick(button(u"cvrSave"_s), Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return button(u"cvrSave"_s)->text() == u"Saved"_s; }));

    const Json stored = m_company.storedDocument(here);
    ASSERT_EQ(stored["cvr_records"].size(), 1u) << "the copy replaced this project's CVR";
    const CvrRecord copy = CvrRecord::fromJson(stored["cvr_records"][0]);
    EXPECT_EQ(copy.financialStatementId, kStatement);
    // Both CVRs had 31 January. The copy takes today's date from the clock instead, while the two
    // margins do come from the other project.
    EXPECT_EQ(copy.periodEnding, QDate(2024, 2, 10));
    EXPECT_EQ(copy.targetMarginPercent, 12.5);
    EXPECT_EQ(copy.proposedMarginPercent, 18);
    EXPECT_FALSE(copy.closedAt.has_value());
    EXPECT_TRUE(copy.risksAndOpportunities.isEmpty()) << "neither project's risks";
    EXPECT_TRUE(copy.transfers.isEmpty());
    QStringList sections;
    for (const CvrSectionDefinition& section : copy.sections) {
        sections << section.id + u'=' + section.name;
    }
    EXPECT_TRUE(sections.contains(u"custom-design=Design fees"_s)) << sections.join(u", ").toStdString();

    QStringList lines;
    for (const CvrCostLine& each : copy.lines) {
        lines << described(each);
    }
    // The order of the lines is not under test. Sorting puts them as the expected list is written,
    // by section name first.
    lines.sort();
    // What is missing matters as much: no Joiner from the other model, no old kitchen allowance,
    // and no Scaffold, which the copy replaced. The electrician's budget is 2 × 5 × 8 × £30 =
    // £2,400, or 240000 pence.
    const QStringList expected{
        // This project's model: two electricians for five days at £30 an hour for eight hours.
        u"labour|Electrician||-|labour-trade:electrician|240000|0|0|0|"_s,
        // The manual lines, their descriptions, references and summaries kept, every value 0.
        u"materials|Bricks|BRICKS|-|manual|0|0|0|0|"_s,
        u"preliminaries|Architect|ARCHITECT|custom-design|manual|0|0|0|0|"_s,
    };
    // The line from this project's provisional sums is checked by its section and description
    // only, then taken out so that the remaining lines can be compared whole.
    QStringList provisional = lines.filter(u"|provisional:"_s);
    ASSERT_EQ(provisional.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(provisional[0].startsWith(u"provisionalSums|Lighting allowance|"_s))
        << provisional[0].toStdString();
    lines.removeAll(provisional[0]);
    EXPECT_EQ(lines, expected) << lines.join(u'\n').toStdString();

    EXPECT_EQ(m_company.storedDocument(previous), previousBefore) << "the copied CVR is untouched";
    EXPECT_EQ(storedModel(previous), previousModel);
    EXPECT_EQ(storedModel(here), hereModel)
        << "the copy reads this project's labour model, it does not change it";
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::cvr
