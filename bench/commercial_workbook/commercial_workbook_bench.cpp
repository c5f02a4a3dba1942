// The financial statement workbook of 100, 1,000 and 10,000 variation lines written by
// buildCommercialFinancialStatementXlsx and by libxlsxwriter writing the same sheet (the cells,
// the formulas with their results, the merges and the widths); "ratio" is ours / libxlsxwriter's
// at each size, and core_N_ms shows how the time grows with the lines. "import_ratio" is reading
// the answers back from the 10,000-line copy / inflating its sheet part alone (the floor).
#include "core/zip/zip_reader.h"
#include "features/commercial/workbook/commercial_financial_xlsx.h"
#include "features/commercial/workbook/commercial_financial_xlsx_import.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>

namespace {

using namespace corvane::commercial;

// Both writers and the import run on data from here, which depends on the line count alone. The
// ampersands and angle brackets in the texts have to be escaped in the sheet's XML, so each writer
// pays for that too.
CommercialFinancialXlsxData statementOf(int lines) {
    CommercialFinancialXlsxData data;
    data.projectId = QStringLiteral("project-1");
    data.financialStatementId = QStringLiteral("statement-1");
    data.companyName = QStringLiteral("Smith & Sons Builders");
    data.projectName = QStringLiteral("Riverside Court");
    data.statementName = QStringLiteral("Phase 2");
    data.clientName = QStringLiteral("Harbour Homes");
    data.jobNumber = QStringLiteral("J-1042");
    data.issueDate = QStringLiteral("16/12/2026");
    data.contractSum = 1250000;
    data.vatRate = 20;
    for (int i = 0; i < lines; ++i) {
        CommercialXlsxLine line;
        // Ids are unique and stay six digits long at all three sizes, up to 109999 for 10,000
        // lines.
        line.lineId = QString::number(100000 + i);
        line.item = QStringLiteral("V%1").arg(i + 1);
        line.description = QStringLiteral("Additional drainage run %1 & manhole <MH%2>").arg(i).arg(i % 40);
        line.bqRef = QStringLiteral("BQ-%1").arg(i);
        line.quantity = 1 + i % 7;
        line.unit = QStringLiteral("nr");
        line.rate = 125.5 + i;
        line.omit = i % 3 == 0 ? 50.25 : 0;
        line.add = 125.5 + i;
        line.status = QStringLiteral("Client review");
        line.contractorComments = QStringLiteral("Priced from the site instruction");
        line.clientApprovalStatus = i % 2 ? QStringLiteral("Approved") : QStringLiteral("Pending");
        line.clientResponseDate = QStringLiteral("05/03/2024");
        line.clientComments = QStringLiteral("Noted");
        data.variationLines << line;
    }
    return data;
}

// Builds the whole package in memory and then writes it in one go. The file closes when the
// function returns, so the caller's timing includes the flush to disk.
void writeWithCore(const CommercialFinancialXlsxData& data, const QString& path) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(buildCommercialFinancialStatementXlsx(data));
}

// The same sheet through libxlsxwriter: title block, section rows, every line's fifteen cells with
// J as a formula with its result, the totals, the merges and the column widths.
void writeWithLibxlsxwriter(const CommercialFinancialXlsxData& data, const QString& path) {
    // libxlsxwriter takes a C string, so the encoded name is held in a local that outlives the
    // call.
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(name.constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Financial Statement");
    // One width for each of the fifteen columns, A to O; the loop below depends on that length.
    const double widths[] = {10, 38, 15, 11, 11, 16, 16, 16, 17, 17, 34, 22, 18, 38, 2};
    for (lxw_col_t c = 0; c < 15; ++c) {
        worksheet_set_column(sheet, c, c, widths[c], nullptr);
    }
    // Rows and columns count from 0 here, so this merges C1:N1 and the next call fills O1. The
    // temporary made by toUtf8 lives until the call ends, long enough for the library to copy the
    // text.
    worksheet_merge_range(sheet, 0, 2, 0, 13, data.companyName.toUtf8().constData(), nullptr);
    worksheet_write_string(sheet, 0, 14, data.projectId.toUtf8().constData(), nullptr);
    worksheet_merge_range(sheet, 1, 2, 1, 13, "COMMERCIAL FINANCIAL STATEMENT", nullptr);
    worksheet_write_string(sheet, 1, 14, data.financialStatementId.toUtf8().constData(), nullptr);
    worksheet_merge_range(sheet, 6, 0, 6, 13, "CONTRACT SUM", nullptr);
    worksheet_write_number(sheet, 7, 8, data.contractSum, nullptr);
    worksheet_merge_range(sheet, 9, 0, 9, 13, "VARIATIONS", nullptr);
    // Index 11 is row 12 of the sheet, the row where the total's SUM range starts; the two must
    // move together.
    lxw_row_t row = 11;
    char formula[48];
    for (const CommercialXlsxLine& line : data.variationLines) {
        const lxw_row_t r = row++;
        worksheet_write_string(sheet, r, 0, line.item.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, r, 1, line.description.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, r, 2, line.bqRef.toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, r, 3, line.quantity, nullptr);
        worksheet_write_string(sheet, r, 4, line.unit.toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, r, 5, line.rate, nullptr);
        worksheet_write_number(sheet, r, 6, line.omit, nullptr);
        worksheet_write_number(sheet, r, 7, line.add, nullptr);
        worksheet_write_string(sheet, r, 8, line.status.toUtf8().constData(), nullptr);
        // Formulas count rows from 1 while r counts from 0, hence r + 1: the first line has r = 11
        // and gets "=H12-G12", the addition less the omission.
        std::snprintf(formula, sizeof formula, "=H%u-G%u", r + 1, r + 1);
        // The library does not calculate formulas, so the result is passed along with the text.
        worksheet_write_formula_num(sheet, r, 9, formula, nullptr, line.add - line.omit);
        worksheet_write_string(sheet, r, 10, line.contractorComments.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, r, 11, line.clientApprovalStatus.toUtf8().constData(), nullptr);
        worksheet_write_number(sheet, r, 12, 45356, nullptr);
        worksheet_write_string(sheet, r, 13, line.clientComments.toUtf8().constData(), nullptr);
        worksheet_write_string(sheet, r, 14, line.lineId.toUtf8().constData(), nullptr);
    }
    // After the loop, row is both the 0-based index of the free row and the 1-based number of the
    // last line's row. With 100 lines it is 111, so the range is J12:J111 and the total itself
    // lands in sheet row 112.
    std::snprintf(formula, sizeof formula, "=SUM(J12:J%u)", row);
    worksheet_merge_range(sheet, row, 0, row, 5, "VARIATIONS TOTAL", nullptr);
    worksheet_write_formula_num(sheet, row, 9, formula, nullptr, 0);
    // Writes the XML parts and the zip, then frees the workbook, so it must stay inside the timed
    // function. Neither workbook nor sheet may be used afterwards.
    workbook_close(workbook);
}

void BM_WriteAgainstLibxlsxwriter(benchmark::State& state) {
    const int lines = int(state.range(0));
    const CommercialFinancialXlsxData data = statementOf(lines);
    // Removes both files when the run ends; within a run each pass overwrites them.
    QTemporaryDir dir;
    const QString ours = dir.filePath(QStringLiteral("ours.xlsx"));
    const QString theirs = dir.filePath(QStringLiteral("lxw.xlsx"));
    using Clock = std::chrono::steady_clock;
    Clock::duration core{}, lxw{};
    for (auto _ : state) {
        const auto start = Clock::now();
        writeWithCore(data, ours);
        // Ends our time and starts the library's, so the two intervals touch without overlapping.
        const auto middle = Clock::now();
        writeWithLibxlsxwriter(data, theirs);
        lxw += Clock::now() - middle;
        core += middle - start;
    }
    state.counters["ratio"] = double(core.count()) / double(lxw.count());
    // The size is part of the name, so the three runs report core_100_ms, core_1000_ms and
    // core_10000_ms instead of sharing one counter.
    state.counters["core_" + std::to_string(lines) + "_ms"] =
        std::chrono::duration<double, std::milli>(core).count() / double(state.iterations());
}
BENCHMARK(BM_WriteAgainstLibxlsxwriter)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ImportAgainstInflating(benchmark::State& state) {
    // Built once outside the loop, since writing the workbook is not what this benchmark measures.
    const QByteArray book = buildCommercialFinancialStatementXlsx(statementOf(10000));
    using Clock = std::chrono::steady_clock;
    Clock::duration import{}, inflate{};
    qsizetype responses = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // The count is kept for the check after the loop, which also stops the compiler from
        // dropping the parse.
        responses = parseCommercialFinancialStatementXlsx(book).responses.size();
        const auto middle = Clock::now();
        // A new reader is opened on each pass, so the floor includes reading the archive's
        // directory as well as inflating the one part.
        benchmark::DoNotOptimize(
            corvane::zip::ZipReader(book).read(QStringLiteral("xl/worksheets/sheet1.xml")).size());
        inflate += Clock::now() - middle;
        import += middle - start;
    }
    // A parse that gave up early would look fast. Requiring an answer for each of the 10,000 lines
    // marks such a run as failed.
    if (responses != 10000) {
        state.SkipWithError("the copy did not read back one answer per line");
    }
    state.counters["import_ratio"] = double(import.count()) / double(inflate.count());
    state.counters["import_ms"] =
        std::chrono::duration<double, std::milli>(import).count() / double(state.iterations());
}
BENCHMARK(BM_ImportAgainstInflating)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
