// The reporting period workbook of 20 and 200 projects with 10 sections. BM_FinancialPeriodXlsx
// is buildDashboardFinancialPeriodXlsx alone and reports the time per project, which stays flat
// when the writer is linear; BM_FinancialPeriodXlsxToLibxlsxwriterRatio also has libxlsxwriter
// write the same cells (values, formulas with their cached results, merges, read back from our
// package beforehand) and reports our time over its time.
#include "core/zip/zip_reader.h"
#include "features/dashboard/data/dashboard_financial_period_xlsx.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>
#include <vector>

namespace {

using namespace corvane::dashboard;

// Only the rows grow with the argument; the ten sections stay the same. The ampersands and angle
// brackets in the names make the writer escape its text in every project row.
DashboardFinancialPeriodXlsxData periodWith(int projects) {
    DashboardFinancialPeriodXlsxData data;
    data.companyName = QStringLiteral("Smith & Sons");
    data.periodStart = QStringLiteral("01/04/2026");
    data.periodEnd = QStringLiteral("30/06/2026");
    data.generatedAt = QStringLiteral("01/07/2026 09:00");
    for (int s = 0; s < 10; ++s) {
        // The third amount is the sum of the first two, as in section 2: 201 + 100.5 = 301.5.
        // Section 0 is all zeros.
        data.sections << DashboardFinancialPeriodXlsxSection{QStringLiteral("Section %1").arg(s), 100.5 * s, 50.25 * s, 150.75 * s};
    }
    for (int i = 0; i < projects; ++i) {
        DashboardFinancialPeriodXlsxRow row;
        row.projectName = QStringLiteral("Project %1 <north> & south").arg(i);
        row.jobNumber = QStringLiteral("J-%1").arg(i);
        row.accountManager = QStringLiteral("Ann Able");
        row.projectManager = QStringLiteral("Piet Marsh");
        row.quantitySurveyor = QStringLiteral("Quinn Sole");
        row.status = QStringLiteral("Active");
        row.projectStart = QStringLiteral("01/01/2026");
        row.projectEnd = QStringLiteral("31/12/2026");
        row.liveDays = 91;
        row.totalDays = 365;
        row.contractSum = 10000.1 + i;
        row.agreedVariations = 250.2;
        row.pendingVariations = 75.3;
        // Three projects in four are included in the CVR; indexes 3, 7, 11 and so on are not.
        row.cvrIncluded = i % 4 != 3;
        row.paidOutgoings = 3000.4;
        row.pendingOutgoings = 1200.6;
        row.forecastOutgoings = 4201.0;
        data.rows << row;
    }
    return data;
}

// One cell read back from our sheet, with row and column counted from zero as libxlsxwriter
// expects. For a formula, number holds its cached result.
struct ReplayCell {
    int row = 0;
    int column = 0;
    enum Kind { Text, Number, Formula } kind = Text;
    QByteArray text;
    QByteArray formula;
    double number = 0;
};

// Corners count from zero and both belong to the range.
struct ReplayMerge {
    int firstRow, firstColumn, lastRow, lastColumn;
};

// Reads the letters as a base 26 number in which A is 1, then takes the digits as the row. "AB12"
// gives 1 * 26 + 2 = 28, so column 27 and row 11 once both count from zero. It expects capital
// letters and no dollar signs.
std::pair<int, int> position(QStringView reference) {
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i) {
        column = column * 26 + (reference[i].unicode() - u'A' + 1);
    }
    return {reference.mid(i).toInt() - 1, column - 1};
}

// Walks the sheet once as a stream. The start of a c element resets the cell, its child elements
// fill it in, and its end appends it, so the cells keep their order in the sheet.
void replayOf(const QByteArray& book, std::vector<ReplayCell>& cells, std::vector<ReplayMerge>& merges) {
    QXmlStreamReader xml(corvane::zip::ZipReader(book).read(QStringLiteral("xl/worksheets/sheet1.xml")));
    ReplayCell cell;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            if (name == QLatin1String("c")) {
                cell = {};
                std::tie(cell.row, cell.column) = position(xml.attributes().value(QLatin1String("r")));
                // A first guess from the type attribute: inline strings are text and all else
                // counts as a number until an f element turns it into a formula. This relies on
                // our writer storing its strings inline.
                cell.kind = xml.attributes().value(QLatin1String("t")) == QLatin1String("inlineStr") ? ReplayCell::Text : ReplayCell::Number;
            } else if (name == QLatin1String("f")) {
                // The sheet stores formulas without the equals sign, so it is put back for
                // libxlsxwriter.
                cell.formula = "=" + xml.readElementText().toUtf8();
                cell.kind = ReplayCell::Formula;
            } else if (name == QLatin1String("v")) {
                // Serves plain numbers and the cached results of formulas alike; kind is left as
                // it was.
                cell.number = xml.readElementText().toDouble();
            } else if (name == QLatin1String("t")) {
                cell.text = xml.readElementText().toUtf8();
            } else if (name == QLatin1String("mergeCell")) {
                // A reference such as A1:C1 must have both ends, since the second is read without
                // a check.
                const QStringList ends = xml.attributes().value(QLatin1String("ref")).toString().split(QLatin1Char(':'));
                const auto [r1, c1] = position(ends[0]);
                const auto [r2, c2] = position(ends[1]);
                merges.push_back({r1, c1, r2, c2});
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
            cells.push_back(cell);
        }
    }
}

// Writes the replayed cells with no formats, so the comparison covers values, formulas and merges
// but not styling.
void writeWithLibxlsxwriter(const std::vector<ReplayCell>& cells, const std::vector<ReplayMerge>& merges, const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file.constData());
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, "Financial Period");
    // Merges are made with an empty text and come first; the cell loop then has the last write at
    // each top-left corner and puts the real content there.
    for (const ReplayMerge& merge : merges) {
        worksheet_merge_range(worksheet, lxw_row_t(merge.firstRow), lxw_col_t(merge.firstColumn), lxw_row_t(merge.lastRow),
                              lxw_col_t(merge.lastColumn), "", nullptr);
    }
    for (const ReplayCell& cell : cells) {
        const auto row = lxw_row_t(cell.row);
        const auto column = lxw_col_t(cell.column);
        switch (cell.kind) {
        case ReplayCell::Text:
            worksheet_write_string(worksheet, row, column, cell.text.constData(), nullptr);
            break;
        case ReplayCell::Number:
            worksheet_write_number(worksheet, row, column, cell.number, nullptr);
            break;
        case ReplayCell::Formula:
            // Passes the cached result along with the formula, so this file carries the same
            // values as ours.
            worksheet_write_formula_num(worksheet, row, column, cell.formula.constData(), nullptr, cell.number);
            break;
        }
    }
    // Assembles and writes the file, then frees the workbook with its worksheet, so neither
    // pointer may be used after it.
    workbook_close(workbook);
}

void BM_FinancialPeriodXlsx(benchmark::State& state) {
    const DashboardFinancialPeriodXlsxData data = periodWith(int(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        bytes = buildDashboardFinancialPeriodXlsx(data).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
    // The flags multiply the project count by the iterations, divide by the time and invert the
    // result, giving seconds for each project: 20 projects in 4 ms show as 0.0002.
    state.counters["per_project"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FinancialPeriodXlsx)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_FinancialPeriodXlsxToLibxlsxwriterRatio(benchmark::State& state) {
    const DashboardFinancialPeriodXlsxData data = periodWith(int(state.range(0)));
    std::vector<ReplayCell> cells;
    std::vector<ReplayMerge> merges;
    // Done once before the loop, so neither our build for the replay nor the parsing of it is
    // timed.
    replayOf(buildDashboardFinancialPeriodXlsx(data), cells, merges);
    QTemporaryDir dir;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        const auto start = Clock::now();
        // Our side also writes its package to disk, because libxlsxwriter can only be timed here
        // together with its file output. Closing the file before the middle reading counts the
        // flush as ours.
        QFile file(dir.filePath(QStringLiteral("period.xlsx")));
        file.open(QIODevice::WriteOnly);
        file.write(buildDashboardFinancialPeriodXlsx(data));
        file.close();
        const auto middle = Clock::now();
        writeWithLibxlsxwriter(cells, merges, dir.filePath(QStringLiteral("lxw.xlsx")));
        theirs += Clock::now() - middle;
        ours += middle - start;
    }
    // Below 1 our writer is the faster one; 0.5 means it took half the time.
    state.counters["ours_over_libxlsxwriter"] = double(ours.count()) / double(theirs.count());
}
BENCHMARK(BM_FinancialPeriodXlsxToLibxlsxwriterRatio)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

// Supplies main without creating a Qt application object, so the code measured here has no event
// loop to rely on.
BENCHMARK_MAIN();
