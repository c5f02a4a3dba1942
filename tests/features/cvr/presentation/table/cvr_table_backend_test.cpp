// The cost table on the CVR page's state against the local backend: a stored record opened, typed
// into as a user would, and the edits found in the stored document after the page's save delay.
#include "features/commercial/presentation/statement_page_company.h"

#include "features/cvr/domain/cvr_ledger.h"
#include "features/cvr/presentation/cvr_page_controller.h"
#include "features/cvr/presentation/table/cvr_section_panel.h"

#include "cvr_table_fixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace corvane::cvr {
namespace {
namespace CORVANE_UNIT_ID {

using namespace std::chrono_literals;
using corvane::testing::StatementPageCompany;
using corvane::testing::awaitTask;
using corvane::testing::waitFor;

// Searches only the first record of the document and returns a copy of the matching line. An id
// that isn't there gives a null Json, whose fields equal none of the expected values, so a lost
// line fails the caller's comparison.
Json storedLine(const Json& document, const char* lineId) {
    for (const Json& line : document["cvr_records"][0]["lines"]) {
        if (line.value("id", std::string()) == lineId) {
            return line;
        }
    }
    return Json();
}

TEST(CvrTableOnStoredRecord, editsTypedIntoTheTableAreSavedAfterThePageDelay) {
    StatementPageCompany company;
    company.clock.setNow(DateTime::parse(QStringLiteral("2024-02-10T09:00:00")).value());
    const QString site = company.project();
    CvrRecord fixture = cvr::testing::tableFixtureRecord();
    // The fixture builds its record for "fs-1"; only the record's own statement id changes here,
    // so the source key of "prov-1" still names "fs-1".
    fixture.financialStatementId = QStringLiteral("project-statement");
    company.storeRow(site, Json{{"cvr_records", Json::array({fixture.toJson()})}});

    auto controller = std::make_unique<CvrPageController>(site);
    awaitTask(controller->ensureLoaded(company.loadProject(site)));
    ASSERT_NE(controller->openRecord(), nullptr);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    QList<CvrSectionPanel*> panels;
    // Declared empty because the handlers and the redraw call each other. The callbacks hold it by
    // reference, so none may run before it is assigned below.
    std::function<void()> redraw;
    const auto handlers = [&] {
        CvrSectionPanelHandlers given;
        given.changed = [&] {
            controller->changed();
            redraw();
        };
        given.descriptionChanged = [&](const QString& lineId, const QString& text) {
            // A description arrives as an id and a text, so the record is changed here before the
            // redraw. The plain changed callback carries no value and only redraws and reports the
            // change.
            renameCvrLine(*controller->openRecord(), lineId, text);
            redraw();
            controller->changed();
        };
        return given;
    };
    redraw = [&] {
        // Asks the controller for the record on every redraw. Panels already built are redrawn
        // rather than replaced, because a redraw can run while keys are going into one of their
        // fields, and a new panel would leave that field's pointer dangling.
        CvrRecord* record = controller->openRecord();
        for (int index = 0; index < record->sections.size(); ++index) {
            CvrSectionPanelInputs inputs;
            inputs.record = record;
            inputs.section = record->sections[index];
            inputs.costedSourceKeys = cvrCostedVariationSourceKeys(*record);
            if (index < panels.size()) {
                panels[index]->redraw(inputs, handlers());
            } else {
                panels << new CvrSectionPanel(inputs, handlers(), &window);
                layout->addWidget(panels.last());
            }
        }
    };
    redraw();
    window.resize(1400, 2400);
    window.show();
    QApplication::processEvents();

    // Selecting everything first makes the first key replace the old text, then the keys arrive
    // one at a time. The ASSERT leaves only this lambda: a missing field fails the test, but the
    // lines after the call still run.
    const auto typeOver = [&](const char* name, const QString& text) {
        auto* field = window.findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
    };
    typeOver("client-income-prelim-1", QStringLiteral("15000.5"));
    typeOver("baseline-prelim-2", QStringLiteral("4000"));
    typeOver("description-prelim-2", QStringLiteral("Welfare cabins"));
    typeOver("notes-brick", QStringLiteral("Scaffold by others"));
    // Checked before the clock moves, so the edits are still waiting to be saved.
    EXPECT_TRUE(controller->hasPendingSave());

    company.clock.advance(900ms);
    QApplication::processEvents();
    // Both flags must be clear, since a save may be waiting to start or already running; either
    // one alone could end the wait too early.
    ASSERT_TRUE(waitFor([&] { return !controller->isSaving() && !controller->hasPendingSave(); }));
    const Json stored = company.storedDocument(site);
    // "15000.5" pounds is 15,000 pounds 50, stored as 1500050 pence.
    EXPECT_EQ(storedLine(stored, "prelim-1")["client_value_pence"], 1500050);
    EXPECT_EQ(storedLine(stored, "prelim-2")["original_budget_pence"], 400000);
    // No forecast was typed. The line has no actual cost, so the whole new budget of 400000 pence
    // is expected as still to come.
    EXPECT_EQ(storedLine(stored, "prelim-2")["forecast_to_complete_pence"], 400000);
    EXPECT_EQ(storedLine(stored, "prelim-2")["description"], "Welfare cabins");
    EXPECT_EQ(storedLine(stored, "brick")["notes"], "Scaffold by others");

    // Letters in an amount are refused where typed: "1.5m" never becomes a budget of 1.50, the
    // line keeps the 4,000 it held, and the field says what to type.
    typeOver("baseline-prelim-2", QStringLiteral("1.5m"));
    auto* budget = window.findChild<QLineEdit*>(QStringLiteral("baseline-prelim-2"));
    ASSERT_NE(budget, nullptr);
    EXPECT_EQ(budget->text(), QStringLiteral("1.5m"));
    EXPECT_TRUE(budget->property("refused").toBool());
    EXPECT_EQ(budget->toolTip(), QStringLiteral("Enter the value in pounds, for example 1,845,000"));
    // The same delay passes again, so an amount wrongly accepted from "1.5m" would have had its
    // chance to reach the stored document.
    company.clock.advance(900ms);
    QApplication::processEvents();
    ASSERT_TRUE(waitFor([&] { return !controller->isSaving() && !controller->hasPendingSave(); }));
    EXPECT_EQ(storedLine(company.storedDocument(site), "prelim-2")["original_budget_pence"], 400000);
    // Backspace leaves "1.5", which is an amount, so the refusal clears at that key without
    // leaving the field.
    QTest::keyClick(budget, Qt::Key_Backspace);
    EXPECT_FALSE(budget->property("refused").toBool());

    // Opened again, the page shows what was typed.
    window.hide();
    // The handlers dereference this pointer, so nothing may be typed into the window from here on.
    // Final saves are awaited next, so that the second controller doesn't load a document still
    // being written.
    controller.reset();
    waitFor([] { return !hasRunningFinalCvrSaves(); });
    CvrPageController reopened(site);
    awaitTask(reopened.ensureLoaded(company.loadProject(site)));
    ASSERT_TRUE(reopened.record().has_value());
    QStringList shown;
    for (const CvrCostLine& line : reopened.record()->lines) {
        // Each entry reads id=description=pence of client value. "prelim-2" ends in 0 because only
        // its budget was typed, never a client value.
        shown << line.id + u'=' + line.description + u'=' + QString::number(line.clientValue.pence());
    }
    // (The provisional sum and labour lines go: neither the statement nor the labour model holds them.)
    for (const char* line : {"prelim-1=Site management=1500050", "prelim-2=Welfare cabins=0"}) {
        EXPECT_TRUE(shown.contains(QString::fromLatin1(line))) << shown.join(u',').toStdString();
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::cvr
