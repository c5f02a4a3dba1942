// The planner State's trade key: renaming and deleting trades, adding one, tidying imported
// trades and taking in or storing the company's standard template.
#include "features/programme/domain/trade_style.h"
#include "planner_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;
using namespace corvane::programme::testing;

namespace {
namespace CORVANE_UNIT_ID {

const QDate kDay(2026, 3, 2);

// Waits until the coroutine has finished. The caller keeps the task alive, and a failed wait
// leaves only this helper, so the checks of the calling test still run.
void finishTradeTask(QCoro::Task<void>& task) {
    ASSERT_TRUE(corvane::testing::waitFor([&] { return task.isReady(); }));
}

// Matches the name exactly and returns a copy, which stays usable after the key has changed. A
// missing name fails the test and gives a default style.
TradeStyle styleNamed(const ProgrammePlannerPageState& state, const QString& name) {
    for (const TradeStyle& style : state.document().trades) {
        if (style.name == name) {
            return style;
        }
    }
    ADD_FAILURE() << "no trade " << name.toStdString();
    return {};
}

// The summary takes index 0, so trade i of the argument is at index i + 1 with id i + 2: for
// Joinery, Flooring, Joinery the joinery rows are at 1 and 3.
QList<PlannerItem> rowsOfTrades(const QStringList& trades) {
    QList<PlannerItem> rows = {summaryRow(1, QStringLiteral("Works"), 0)};
    for (int i = 0; i < trades.size(); ++i) {
        rows.append(taskRow(i + 2, QStringLiteral("Row %1").arg(i + 2), kDay, kDay, i + 1, 1, trades.at(i)));
    }
    return rows;
}

TEST(PlannerTradeKey, renamesMoveRowsAndFilterAndRefuseATakenName) {
    // Names are trimmed and compared without regard to case, but a trade does not clash with
    // itself: joinery is accepted for Joinery, while FLOORING is refused because another trade,
    // Flooring, has that name. The refusal quotes the name as typed.
    const struct {
        const char* name;
        QString typed;
        std::optional<QString> refusal; // none: renamed
    } cases[] = {
        {"case only", QStringLiteral(" joinery "), std::nullopt},
        {"a new name", QStringLiteral("Carpentry"), std::nullopt},
        {"taken in other case", QStringLiteral("FLOORING"), QStringLiteral("A trade named FLOORING already exists.")},
        {"blank", QStringLiteral("  "), QStringLiteral("Enter a trade name before saving.")},
    };
    for (const auto& c : cases) {
        PlannerHarness harness(rowsOfTrades({"Joinery", "Flooring", "Joinery"}));
        harness.state.setSelectedTrade(QStringLiteral("Joinery"));
        harness.state.selectItem(harness.state.tasks()[1]);
        const TradeStyle joinery = styleNamed(harness.state, QStringLiteral("Joinery"));
        const int undoSteps = int(harness.state.undoHistory().size());
        // The last field of the edit asks for deletion; false makes this a change of name, colour
        // and pattern.
        harness.state.updateTrade(joinery, {c.typed, 0xFFFF0000, BarPattern::dotted, false});

        const QString expectedName = c.refusal ? QStringLiteral("Joinery") : c.typed.trimmed();
        EXPECT_EQ(harness.messages.shown, c.refusal ? QList<QString>{*c.refusal} : QList<QString>{}) << c.name;
        // Place 18 is where Joinery stands in the default key; a rename must not move the trade to
        // the end.
        EXPECT_EQ(harness.state.document().trades.at(18).name, expectedName) << c.name << ": kept in its place";
        EXPECT_EQ(harness.state.document().selectedTrade, expectedName) << c.name;
        for (int index : {1, 3}) {
            const PlannerItem& row = harness.state.tasks()[index];
            EXPECT_EQ(row.trade(), expectedName) << c.name;
            // An accepted edit carries its colour to both joinery rows; after a refusal they keep
            // 0xFF123456, the colour they were built with.
            EXPECT_EQ(row.color(), c.refusal ? 0xFF123456u : 0xFFFF0000u) << c.name;
        }
        EXPECT_EQ(harness.state.tasks()[2].trade(), QStringLiteral("Flooring")) << c.name;
        // An accepted edit clears the selected row and makes its pattern the one for the next new
        // trade; a refusal touches neither.
        EXPECT_EQ(harness.state.selectedItemId().has_value(), c.refusal.has_value()) << c.name;
        EXPECT_EQ(harness.state.newTradePattern(), c.refusal ? BarPattern::solid : BarPattern::dotted) << c.name;
        EXPECT_EQ(int(harness.state.undoHistory().size()), undoSteps + (c.refusal ? 0 : 1)) << c.name;
    }
}

TEST(PlannerTradeKey, deletingUnassignsItsRowsAndTellsHowManyButKeepsTheLastTrade) {
    // The second sentence of the message follows the number of rows: plural for two, singular for
    // one, and left out for none.
    const struct {
        QStringList trades;
        QString message;
    } cases[] = {
        {{"Decoration", "Joinery", "Decoration"},
         "Decoration removed from this programme. 2 programme rows are now unassigned and shown in grey."},
        {{"Decoration", "Joinery"},
         "Decoration removed from this programme. 1 programme row is now unassigned and shown in grey."},
        {{"Joinery"}, "Decoration removed from this programme."},
    };
    for (const auto& c : cases) {
        PlannerHarness harness(rowsOfTrades(c.trades));
        harness.state.setSelectedTrade(QStringLiteral("Decoration"));
        const TradeStyle decoration = styleNamed(harness.state, QStringLiteral("Decoration"));
        // Deletion goes through the same call as editing, with name, colour and pattern unchanged
        // and the last field true.
        harness.state.updateTrade(decoration, {decoration.name, decoration.color, decoration.pattern, true});
        EXPECT_EQ(harness.messages.shown, QList<QString>{c.message});
        EXPECT_EQ(harness.state.document().trades.size(), defaultTradeKey().size() - 1);
        EXPECT_EQ(harness.state.document().selectedTrade, QStringLiteral("All trades"));
        for (int i = 0; i < c.trades.size(); ++i) {
            const PlannerItem& row = harness.state.tasks()[i + 1];
            // Unassigned means all three together: no trade name, the grey 0xFF94A3B8 and a solid
            // bar. The comparison below works both ways, so joinery rows must not lose their trade
            // either.
            const bool unassigned =
                row.trade().isEmpty() && row.color() == 0xFF94A3B8 && row.pattern() == BarPattern::solid;
            EXPECT_EQ(unassigned, c.trades[i] == QStringLiteral("Decoration")) << c.message.toStdString() << i;
        }
    }

    PlannerHarness lastOne(rowsOfTrades({"Joinery"}));
    const TradeStyle joinery = styleNamed(lastOne.state, QStringLiteral("Joinery"));
    // The loop runs over the default key, not the key being emptied, and leaves Joinery as the
    // single trade. The messages of these deletions are cleared afterwards so that only the
    // refusal remains.
    for (const TradeStyle& style : defaultTradeKey()) {
        if (style.name != joinery.name) {
            lastOne.state.deleteTrade(style);
        }
    }
    lastOne.messages.shown.clear();
    lastOne.state.deleteTrade(joinery);
    EXPECT_EQ(lastOne.messages.shown, QList<QString>{"Keep at least one trade in the trade key."});
    EXPECT_EQ(lastOne.state.document().trades, QList<TradeStyle>{joinery});
    EXPECT_EQ(lastOne.state.tasks()[1].trade(), QStringLiteral("Joinery"));
}

TEST(PlannerTradeKey, addsATypedTradeInTheChosenStyleOnlyWhenItIsNew) {
    PlannerHarness harness;
    harness.state.setNewTradeColor(0xFF00FF00);
    harness.state.setNewTradePattern(BarPattern::tile);
    EXPECT_TRUE(harness.state.undoHistory().isEmpty()) << "the new-trade style is no document key";
    // A blank name and one that differs from Joinery only in case add nothing, and the typed text
    // stays in place; after a successful add it is emptied.
    for (const QString& typed : {QStringLiteral("  "), QStringLiteral("joinery")}) {
        harness.state.setTradeName(typed);
        harness.state.addTrade();
        EXPECT_EQ(harness.state.document().trades, defaultTradeKey()) << typed.toStdString();
        EXPECT_EQ(harness.state.tradeName(), typed);
    }
    harness.state.setTradeName(QStringLiteral(" Kitchens "));
    harness.state.addTrade();
    EXPECT_EQ(harness.state.document().trades.last(), (TradeStyle{"Kitchens", 0xFF00FF00, BarPattern::tile}));
    EXPECT_TRUE(harness.state.tradeName().isEmpty());
    // Of the three attempts only the accepted one schedules a save; choosing a colour or pattern
    // schedules none.
    EXPECT_EQ(harness.savesScheduled, 1);
}

TEST(PlannerTradeKey, aLoadedTemplateTidiesTheTradesOfImportedRows) {
    // Three kinds of imported trade: electrical with a leading space and in lower case is matched
    // to Electrical, Kitchens is in neither key and becomes unassigned, and Joinery matches as it
    // stands and takes the style of the key.
    QList<PlannerItem> imported = rowsOfTrades({" electrical", "Kitchens", "Joinery"});
    ProgrammePlannerPageArguments arguments = PlannerHarness::defaults();
    arguments.fromPdfImport = true;
    // The template's colours 1 and 2 differ from the default ones, so a row's colour shows which
    // key was applied.
    const struct {
        const char* name;
        std::optional<QString> stored;
    } cases[] = {
        {"a template", R"({"version":2,"trades":[{"name":"Electrical","color":1,"pattern":"electric"},)"
                       R"({"name":"Joinery","color":2,"pattern":"wood"}]})"},
        {"no template", std::nullopt},
    };
    for (const auto& c : cases) {
        PlannerHarness harness(imported, arguments);
        harness.state.setSelectedTrade(QStringLiteral("Kitchens"));
        harness.templates.stored = c.stored;
        QCoro::Task<void> loading = harness.state.loadTradeTemplate();
        finishTradeTask(loading);
        const QList<PlannerItem>& rows = harness.state.tasks();
        EXPECT_EQ(rows[1].trade(), QStringLiteral("Electrical")) << c.name;
        EXPECT_EQ(rows[1].color(), c.stored ? 1u : 0xFFFACC15u) << c.name;
        EXPECT_EQ(rows[1].pattern(), BarPattern::electric) << c.name;
        EXPECT_TRUE(rows[2].trade().isEmpty()) << c.name;
        EXPECT_EQ(rows[2].color(), 0xFF94A3B8u) << c.name;
        EXPECT_EQ(rows[3].color(), c.stored ? 2u : 0xFFB7791Fu) << c.name;
        // The template replaces the key and is not merged into it. Kitchens is in neither key, so
        // a filter on it would match nothing and falls back to all trades.
        EXPECT_EQ(harness.state.document().selectedTrade, QStringLiteral("All trades")) << c.name;
        EXPECT_EQ(harness.state.document().trades.size(), c.stored ? 2 : defaultTradeKey().size()) << c.name;
    }
}

TEST(PlannerTradeKey, usingTheCompanyStandardResetsTheFilterAndLeavesUnknownTradesAsTheyAre) {
    // A stored template with an empty list of trades counts as none: the default key is used
    // rather than an empty one.
    const struct {
        const char* name;
        std::optional<QString> stored;
        qsizetype trades;
    } cases[] = {
        {"a template", R"({"version":2,"trades":[{"name":"Joinery","color":7}]})", 1},
        {"no template", std::nullopt, defaultTradeKey().size()},
        {"an empty one", R"({"version":2,"trades":[]})", defaultTradeKey().size()},
    };
    for (const auto& c : cases) {
        PlannerHarness harness(rowsOfTrades({"Joinery", "Kitchens", "joinery"}));
        harness.state.setSelectedTrade(QStringLiteral("Kitchens"));
        harness.templates.stored = c.stored;
        QCoro::Task<void> using_ = harness.state.loadStandardTradeTemplate();
        finishTradeTask(using_);
        EXPECT_EQ(harness.state.document().trades.size(), c.trades) << c.name;
        EXPECT_EQ(harness.state.document().selectedTrade, QStringLiteral("All trades")) << c.name;
        // Only the first case has a template with trades in it, so colour 7 is expected there and
        // the default joinery colour otherwise.
        EXPECT_EQ(harness.state.tasks()[1].color(), c.stored == cases[0].stored ? 7u : 0xFFB7791Fu) << c.name;
        EXPECT_EQ(harness.state.tasks()[2].color(), 0xFF123456u) << c.name << ": a trade the key lacks";
        // Unlike the tidying of imported rows, names must match exactly here, so this row gets no
        // colour from Joinery.
        EXPECT_EQ(harness.state.tasks()[3].color(), 0xFF123456u) << c.name << ": the case differs";
        EXPECT_EQ(harness.messages.shown,
                  QList<QString>{"This programme is now using the company standard trade key."})
            << c.name;
    }
}

TEST(PlannerTradeKey, savingTheKeyForThisProjectOrForFutureProjects) {
    const QString saved = QStringLiteral(
        "Company standard trade key saved. It will apply to future programmes; existing programmes are unchanged.");
    // Saving for the project needs no administrator and only schedules a programme save; saving
    // for future projects needs one and writes only the template. A cancelled dialog gives no
    // scope, so nothing is saved or shown.
    const struct {
        const char* name;
        std::optional<TradeKeySaveScope> scope;
        bool administrator;
        int programmeSaves;
        int templateSaves;
        QList<QString> shown;
    } cases[] = {
        {"cancelled", std::nullopt, true, 0, 0, {}},
        {"this project", TradeKeySaveScope::projectOnly, false, 1, 0,
         {"Trade key saved for this project only. The company standard is unchanged."}},
        {"future projects", TradeKeySaveScope::futureProjects, true, 0, 1, {saved}},
        {"future projects, not an administrator", TradeKeySaveScope::futureProjects, false, 0, 0,
         {"Only a company administrator can change the company standard trade key."}},
    };
    for (const auto& c : cases) {
        PlannerHarness harness(rowsOfTrades({"Joinery"}));
        harness.state.setTradeName(QStringLiteral("No Works"));
        harness.state.addTrade();
        // Adding the trade has scheduled a save itself, so the count starts again before the
        // choice.
        harness.savesScheduled = 0;
        harness.dialogs.scopeAnswer = c.scope;
        harness.templates.administrator = c.administrator;
        QCoro::Task<void> choosing = harness.state.chooseTradeKeySaveScope();
        finishTradeTask(choosing);
        EXPECT_EQ(harness.savesScheduled, c.programmeSaves) << c.name;
        ASSERT_EQ(harness.templates.saves.size(), c.templateSaves) << c.name;
        EXPECT_EQ(harness.messages.shown, c.shown) << c.name;
        if (c.templateSaves) {
            const auto& [text, workspace] = harness.templates.saves.first();
            EXPECT_EQ(workspace, QStringLiteral("w-active")) << c.name;
            EXPECT_TRUE(text.startsWith(QStringLiteral(R"({"version":2,"updatedAt":"2026-03-04T09:00:00.000Z")")))
                << text.toStdString();
            // The trade named No Works is left out of the company template but stays in this
            // programme's own key.
            EXPECT_FALSE(text.contains(QStringLiteral("No Works"))) << c.name;
            EXPECT_EQ(harness.state.document().trades.last().name, QStringLiteral("No Works")) << c.name;
        }
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
