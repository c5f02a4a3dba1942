// Build time and file size of the programme of works at two ends: A4 portrait over one month
// with 30 rows, and A1 landscape over three years with 500 rows. Each is set beside the same
// pages holding only their table cells ("ratio": whole document / cells only), so the cost of
// the timeline (day shading, bars, patterns, connectors) shows on its own; "us_per_row_day"
// tells how the whole build grows with rows x days.
#include "core/pdf/pdf.h"
#include "features/programme/report/programme_pdf_document_figures.h"
#include "features/programme/report/programme_pdf_layers.h"
#include "features/programme/report/programme_pdf_rows_block.h"
#include "features/programme/report/programme_pdf_service.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>

using namespace corvane;
using namespace corvane::reports;

namespace {

// One size of programme to build. Both dates are inclusive, which is why the day count in
// BM_ProgrammePdf adds one.
struct BenchCase {
    ProgrammePageSize size;
    ProgrammePageOrientation orientation;
    QDate first;
    QDate last;
    int rows;
};

// The position in this array is the benchmark's argument, so a new case also needs its own Arg.
// The two cases span 30 x 31 = 930 and 500 x 1,096 = 548,000 row-days.
const BenchCase kCases[] = {
    {ProgrammePageSize::a4, ProgrammePageOrientation::portrait, {2026, 3, 1}, {2026, 3, 31}, 30},
    {ProgrammePageSize::a1, ProgrammePageOrientation::landscape, {2026, 1, 1}, {2028, 12, 31}, 500},
};

// The special dates are offsets from the first day and small enough for the one-month case: there
// the extra working day is 13 March and the shut-down runs from 21 to 25 March.
ProgrammeReportOptions benchOptions(const BenchCase& c) {
    return ProgrammeReportOptions{
        .projectName = QStringLiteral("Riverside House"), .siteAddress = QStringLiteral("12 Mill Lane"), .subtitle = {},
        .revisionReference = QStringLiteral("C2"), .weekNumber = QStringLiteral("12"), .projectManagerTitle = {},
        .projectManagerName = QStringLiteral("Alex Carter"), .projectManagerPhone = {}, .projectManagerEmail = {},
        .siteManagerTitle = {}, .siteManagerName = {}, .siteManagerPhone = {}, .siteManagerEmail = {},
        .companyLogoBytes = {}, .clientLogoBytes = {}, .printStartDate = c.first, .printEndDate = c.last,
        .startOnSiteDate = c.first, .workingWeekDays = 5, .workBankHolidays = false,
        .extraWorkingDates = {c.first.addDays(12)},
        .nonWorkingPeriods = {{c.first.addDays(20), c.first.addDays(24), QStringLiteral("Shut-down")}},
        .showProgressPanel = true, .showProgrammeFocus = true, .showTradeKey = true, .hideCompletedTasks = false,
        .showStartColumn = true, .showDurationColumn = true, .showFinishColumn = true,
        .showPlannedProgressColumn = true, .showActualProgressColumn = true};
}

QList<programme::ProgrammeTask> benchTasks(const BenchCase& c) {
    // The index below is taken modulo 13, the length of this list, so an entry removed here needs
    // the same change there. Trades use the same modulus, so a given trade keeps one pattern.
    static const char* const kPatterns[] = {"hatched", "cross_hatched", "dotted", "checkered", "brick", "wood",
                                            "tile", "water", "electric", "ducting", "vertical", "horizontal", "solid"};
    const int span = static_cast<int>(c.first.daysTo(c.last));
    QList<programme::ProgrammeTask> tasks;
    for (int index = 0; index < c.rows; ++index) {
        programme::ProgrammeTask task;
        task.id = QStringLiteral("t%1").arg(index);
        task.taskName = QStringLiteral("Activity %1").arg(index);
        // Rows 0, 25, 50 and so on are sections: two in the small case and twenty in the large
        // one.
        task.taskType = index % 25 == 0 ? QStringLiteral("section") : QStringLiteral("task");
        // Starts are spread evenly over the range, with the division rounding down. In the large
        // case row 250 starts 250 * 1095 / 500 = 547 days in.
        const QDate start = c.first.addDays(static_cast<qint64>(index) * span / c.rows);
        task.startDate = DateTime::fromDate(start);
        // A bar lasts an eighth of the range but at least 3 days: 30 / 8 = 3 in the small case,
        // 1095 / 8 = 136 in the large one. The last rows therefore end after the printed range, as
        // row 29 does on 2 April.
        task.endDate = DateTime::fromDate(start.addDays(std::max(3, span / 8)));
        task.trade = QStringLiteral("Trade %1").arg(index % 13);
        task.barColor = QStringLiteral("#%1").arg(0x203040 + index * 0x0A0B0C % 0xDFDFDF, 6, 16, QLatin1Char('0'));
        task.barPattern = QString::fromLatin1(kPatterns[index % 13]);
        // The remainder keeps progress between 0 and 100: row 14 has 98 and row 15 has 105 % 101 =
        // 4.
        task.progressPercentage = index * 7 % 101;
        // Each row follows the one above it, except row 0 and the row just after a section. Row 25
        // therefore still follows row 24, and a new chain starts at row 26.
        if (index > 0 && index % 25 != 1)
            task.predecessorIds = {QStringLiteral("t%1").arg(index - 1)};
        tasks.append(task);
    }
    return tasks;
}

// The same pages with the table's cells alone: what any table of these rows costs.
QByteArray cellsOnlyPdf(const BenchCase& c, const ProgrammeReportOptions& options,
                        const QList<programme::ProgrammeTask>& tasks, const DateTime& now) {
    const pdf::PageFormat format = c.orientation.apply(programmePageFormat(c.size));
    // The pages come from the same plan function and inputs the report uses, so the rows break at
    // the plan's own page ends. Planning happens inside the timed call and is part of the cells
    // figure.
    const ProgrammePdfPlan plan = programmePdfPlan(options, format, projects::Project(), tasks, now);
    const ProgrammePdfDocumentFigures& figures = plan.figures;
    const double rowHeight = figures.metrics.rowHeight;
    pdf::Document document;
    for (const QList<programme::ProgrammeTask>& rows : plan.pages) {
        std::vector<ProgrammePdfLayer> cells;
        // The index starts again at zero for each page, which puts the first row of a page at the
        // top of its content.
        for (int index = 0; index < rows.size(); ++index) {
            double x = 0;
            for (const ProgrammePdfColumn& column : programmePdfColumns(figures)) {
                pdf::TextStyle style;
                style.size = 7.2;
                // The text is inset by 4 at the sides and 3 above and below, so a column 60 wide
                // leaves 52 for the text. The column's full width is then added to x, not the
                // inset one.
                cells.push_back({pdf::text(programmePdfCellText(column.kind, rows[index], figures.today), style),
                                 QRectF(x + 4, index * rowHeight + 3, column.width - 8, rowHeight - 6)});
                x += column.width;
            }
        }
        pdf::FixedPage page;
        page.format = format.withMargins(figures.metrics.margin);
        // The cells are moved out here, so the vector has to be declared anew for each page.
        page.content = programmePdfLayers(format.width, rows.size() * rowHeight, std::move(cells));
        document.addPage(std::move(page));
    }
    return document.build(corvanePdfTheme());
}

void BM_ProgrammePdf(benchmark::State& state) {
    const BenchCase& c = kCases[state.range(0)];
    const ProgrammeReportOptions options = benchOptions(c);
    const QList<programme::ProgrammeTask> tasks = benchTasks(c);
    // The current time is fixed at ten days after the first day, so the output does not depend on
    // the day the benchmark is run.
    const DateTime now = DateTime::fromDate(c.first.addDays(10));
    using Clock = std::chrono::steady_clock;
    Clock::duration wholeTime{};
    Clock::duration cellsTime{};
    qsizetype wholeBytes = 0;
    qsizetype cellsBytes = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const QByteArray whole = buildProgrammePdfBytes(options, c.orientation, c.size, projects::Project(), tasks, now);
        // This instant ends the whole build and starts the cells build, so no time between the two
        // is lost or counted twice.
        const Clock::time_point middle = Clock::now();
        const QByteArray cells = cellsOnlyPdf(c, options, tasks, now);
        cellsTime += Clock::now() - middle;
        wholeTime += middle - start;
        // The sizes are overwritten, not summed: the inputs are the same in each pass, so the last
        // one stands for them.
        wholeBytes = whole.size();
        cellsBytes = cells.size();
        benchmark::DoNotOptimize(whole.constData());
        benchmark::DoNotOptimize(cells.constData());
    }
    const double iterations = static_cast<double>(state.iterations());
    // daysTo leaves out one end of the range: 1 to 31 March gives 30, and adding one gives the 31
    // days printed.
    const double days = static_cast<double>(c.first.daysTo(c.last) + 1);
    state.counters["rows_x_days"] = c.rows * days;
    state.counters["build_ms"] = std::chrono::duration<double, std::milli>(wholeTime).count() / iterations;
    state.counters["cells_only_ms"] = std::chrono::duration<double, std::milli>(cellsTime).count() / iterations;
    state.counters["pdf_kB"] = static_cast<double>(wholeBytes) / 1024.0;
    state.counters["cells_only_pdf_kB"] = static_cast<double>(cellsBytes) / 1024.0;
    // A build of 93 ms for the small case would be 93,000 / 930 = 100 microseconds per row and
    // day.
    state.counters["us_per_row_day"] =
        std::chrono::duration<double, std::micro>(wholeTime).count() / iterations / (c.rows * days);
    state.counters["ratio"] = static_cast<double>(wholeTime.count()) / static_cast<double>(cellsTime.count());
}
BENCHMARK(BM_ProgrammePdf)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object is built, so this has to come
    // first. It lets the benchmark run on a machine with no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
