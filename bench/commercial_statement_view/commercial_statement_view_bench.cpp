// One keystroke in the quantity field of a statement of 100, 300 and 1,000 lines: the line's
// change, the figures, the view's redraw and the draft write, against the draft write alone (the
// floor: the statement written out as the text the device keeps). "ratio_N" is the keystroke
// over the floor at N lines; "ratio" the largest of them. The view's share should not grow with
// the lines, so the ratios stay level.
#include "core/json/json.h"
#include "features/commercial/domain/commercial_statement.h"
#include "features/commercial/domain/statement_line_operations.h"
#include "features/commercial/presentation/statement_view/commercial_section_panel.h"
#include "features/commercial/presentation/statement_view/commercial_statement_view.h"
#include "features/commercial/presentation/statement_view/statement_grid_cells.h"
#include "features/commercial/presentation/statement_view/statement_grid_rows.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

using namespace corvane;
using namespace corvane::commercial;

namespace {

using BenchClock = std::chrono::steady_clock;

// The statement, its lines and the valuation entry all use the id "a", the one BenchPage selects.
// Each line is consistent in itself: 2 at 125.50 makes 251.00.
CommercialStatement benchStatement(int lines) {
    Json document{{"vat_rate", "20"}};
    document["financial_statements"] = Json::array({Json{{"id", "a"}, {"name", "Main works"}, {"authorised_value", 250000}}});
    Json provisional = Json::array();
    Json variations = Json::array();
    // Even indexes become provisional sums and odd ones variations, so 300 lines give 150 of each.
    for (int index = 0; index < lines; ++index) {
        Json line{{"id", 1000 + index},          {"item", std::to_string(index + 1)},
                  {"description", "Line " + std::to_string(index)}, {"quantity", "2"},
                  {"rate", "125.50"},             {"add", "251.00"},
                  {"status", index % 3 == 0 ? "Approved" : "Pending"}, {"financial_statement_id", "a"}};
        line["communication_journal"] = Json::array(
            {Json{{"role", "contractor"}, {"comment", "Priced"}, {"created_at", "2024-03-01T09:00:00Z"}},
             Json{{"role", "client"}, {"status", "Approved"}, {"responder", "Dana"}, {"created_at", "2024-03-02T09:00:00Z"}}});
        (index % 2 == 0 ? provisional : variations).push_back(line);
    }
    document["provisional_sums"] = provisional;
    document["variations"] = variations;
    document["valuation_invoice_entries"] =
        Json::array({Json{{"id", 1}, {"description", "Valuation 1"}, {"value", "1000"}, {"work_package", "a"}}});
    return CommercialStatement::fromJson(document);
}

// The statement view over a statement, its edits applied and redrawn as the page does.
struct BenchPage {
    // The inputs point at this member and the edit callback captures the page's address, so a
    // BenchPage must stay where it was built; moving it would leave both aimed at the old object.
    CommercialStatement statement;
    StatementViewInputs inputs;
    // Declared after the statement and inputs, so it is destroyed before the data it was given.
    std::unique_ptr<CommercialStatementView> view;
    QString draft;

    explicit BenchPage(int lines) : statement(benchStatement(lines)) {
        inputs.statement = &statement;
        inputs.selectedStatementId = QStringLiteral("a");
        inputs.project.projectName = QStringLiteral("Riverside Depot");
        CommercialStatementViewOperations operations;
        // Stands in for the page's handling of an edit. The callback reads view when it runs, not
        // when it is created, which is why it can be set up before view is assigned; it must not
        // be called before then.
        operations.rows.updateLine = [this](CommercialSectionType section, qint64 id,
                                            std::function<void(CommercialLine&)> change) {
            // The line changes first, because the redraw and the draft both read the statement.
            // The fixed timestamp keeps the written text the same from round to round.
            changeLine(statement, section, id, change, QStringLiteral("2024-03-05T09:00:00.000Z"));
            view->update(inputs);
            writeDraft();
        };
        view = std::make_unique<CommercialStatementView>(std::move(operations));
        view->update(inputs);
        view->resize(1400, 900);
        view->show();
        // Handles the events queued by showing the window, so that first-time work does not land
        // in the first timed keystroke.
        QApplication::processEvents();
    }
    // Serves both sides: the edit callback runs it as the last part of a keystroke, and timeLines
    // runs it alone as the floor.
    void writeDraft() {
        draft = json::dump(statement.toJson());
        benchmark::DoNotOptimize(draft.constData());
    }
    // Needs a register with at least one row, since front() on an empty list is undefined.
    QLineEdit* quantityField() const {
        return view->changeControlRegister()->rows().front()->editCell(QStringLiteral("quantity"))->field();
    }
};

// sendEvent delivers at once and returns when the event is handled, so the events can live on the
// stack and the direct handlers run inside the caller's timing.
void keystroke(QLineEdit* field, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &release);
}

struct Timings {
    double keystroke = 0;
    double floor = 0;
};

// Returns the fastest round for each side, which filters out rounds slowed by other activity on
// the machine.
Timings timeLines(int lines, int rounds) {
    BenchPage page(lines);
    // Fetched once and used in all rounds, so the view has to keep this editor alive through its
    // updates.
    QLineEdit* field = page.quantityField();
    field->setFocus();
    // Puts the cursor at the end with nothing selected, so the digit is appended: "2" becomes
    // "25", and backspace restores "2". With the text selected, the digit would replace it.
    field->end(false);
    // Starts far above a real time, so the first round replaces both values.
    Timings best{1e18, 1e18};
    for (int round = 0; round < rounds; ++round) {
        // A digit and its deletion: two keystrokes, the text back as it was.
        auto started = BenchClock::now();
        keystroke(field, Qt::Key_5, QStringLiteral("5"));
        keystroke(field, Qt::Key_Backspace, QString());
        // Halved because the interval holds two keystrokes: 6 ms for the pair counts as 3 ms.
        best.keystroke = std::min(best.keystroke, std::chrono::duration<double, std::milli>(BenchClock::now() - started).count() / 2);
        started = BenchClock::now();
        page.writeDraft();
        best.floor = std::min(best.floor, std::chrono::duration<double, std::milli>(BenchClock::now() - started).count());
    }
    return best;
}

void BM_StatementViewKeystroke(benchmark::State& state) {
    double worst = 0;
    for (auto _ : state) {
        for (int lines : {100, 300, 1000}) {
            const Timings timings = timeLines(lines, 15);
            const double ratio = timings.keystroke / timings.floor;
            state.counters["keystroke_" + std::to_string(lines) + "_ms"] = timings.keystroke;
            state.counters["floor_" + std::to_string(lines) + "_ms"] = timings.floor;
            state.counters["ratio_" + std::to_string(lines)] = ratio;
            // Keeps the largest ratio, so one size that scales badly cannot hide behind the other
            // two.
            worst = std::max(worst, ratio);
        }
    }
    state.counters["ratio"] = worst;
}
// The rounds inside timeLines do the repeating, so one iteration is enough. The time the library
// itself reports also includes building the pages.
BENCHMARK(BM_StatementViewKeystroke)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a QApplication, and the platform variable has to be set before it is
    // constructed.
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
