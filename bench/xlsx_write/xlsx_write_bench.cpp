// One 10,000-row sheet of 12 columns (4 texts, 4 numbers, 4 formulas with cached values) written
// to a file by the workbook core and by libxlsxwriter in constant-memory mode, which also writes
// inline strings. BM_CoreToLibxlsxwriterRatio reports core time / libxlsxwriter time.
#include "core/xlsx/cell.h"
#include "core/xlsx/stylesheet.h"
#include "core/xlsx/workbook_package.h"
#include "core/xlsx/worksheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>

namespace {

constexpr int kRows = 10000;

// The & and the angle brackets make both writers escape each text for XML.
QString text(int row, int column) {
    return QStringLiteral("Item %1 & note <%2>").arg(row).arg(column);
}

// Row 3, column 4 gives 3 * 1.25 + 4 = 7.75. The results are multiples of a quarter, which a
// double holds exactly.
double number(int row, int column) {
    return row * 1.25 + column;
}

void writeWithCore(const QString& path) {
    using namespace corvane::xlsx;
    static const QString letters[] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                      QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("G"), QStringLiteral("H"),
                                      QStringLiteral("I"), QStringLiteral("J"), QStringLiteral("K"), QStringLiteral("L")};
    Worksheet sheet;
    // Must cover the cells written below: 12 columns, A to L, and kRows rows, hence A1:L10000.
    sheet.dimension = QStringLiteral("A1:L%1").arg(kRows);
    sheet.rows.reserve(kRows);
    for (int r = 1; r <= kRows; ++r) {
        QStringList cells;
        cells.reserve(12);
        for (int c = 0; c < 4; ++c) {
            cells << textCell(letters[c], r, text(r, c), 7);
        }
        for (int c = 4; c < 8; ++c) {
            cells << numberCell(letters[c], r, number(r, c), 6);
        }
        for (int c = 8; c < 12; ++c) {
            cells << formulaCell(letters[c], r, QStringLiteral("%1%2*2").arg(letters[c - 4]).arg(r), number(r, c - 4) * 2, 6);
        }
        sheet.rows << rowXml(r, cells);
    }
    WorkbookPackage package;
    package.sheets = {{QStringLiteral("Data"), worksheetPart(sheet)}};
    package.stylesXml = stylesheetXml(cvrStylesheet(), XmlLayout::Compact);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The whole package is built in memory and written in one go; the file closes as the function
    // returns, so that falls within the measured time.
    file.write(buildWorkbook(package));
}

void writeWithLibxlsxwriter(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    lxw_workbook* workbook = workbook_new_opt(name.constData(), &options);
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, "Data");
    static const char* letters = "ABCDEFGHIJKL";
    char formula[32];
    // Constant-memory mode keeps only the current row, so rows must be written in ascending order.
    // Rows count from 0 here and from 1 in writeWithCore, hence the r + 1 that keeps the contents
    // equal.
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < 4; ++c) {
            worksheet_write_string(worksheet, lxw_row_t(r), lxw_col_t(c), text(r + 1, c).toUtf8().constData(), nullptr);
        }
        for (int c = 4; c < 8; ++c) {
            worksheet_write_number(worksheet, lxw_row_t(r), lxw_col_t(c), number(r + 1, c), nullptr);
        }
        for (int c = 8; c < 12; ++c) {
            // The longest result, =H10000*2, is 9 characters and fits the buffer. The library
            // drops the leading equals sign, which formulaCell is not given.
            std::snprintf(formula, sizeof formula, "=%c%d*2", letters[c - 4], r + 1);
            worksheet_write_formula_num(worksheet, lxw_row_t(r), lxw_col_t(c), formula, nullptr, number(r + 1, c - 4) * 2);
        }
    }
    // Finishes the file and frees the workbook, so it has to stay inside the measured function.
    workbook_close(workbook);
}

QString target(const QTemporaryDir& dir, const char* name) {
    return dir.filePath(QString::fromLatin1(name));
}

void BM_Core(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        writeWithCore(target(dir, "core.xlsx"));
    }
    // Each iteration overwrites the same file, so this is the size of the last one.
    state.counters["bytes"] = double(QFile(target(dir, "core.xlsx")).size());
}
BENCHMARK(BM_Core)->Unit(benchmark::kMillisecond);

void BM_Libxlsxwriter(benchmark::State& state) {
    QTemporaryDir dir;
    for (auto _ : state) {
        writeWithLibxlsxwriter(target(dir, "lxw.xlsx"));
    }
    state.counters["bytes"] = double(QFile(target(dir, "lxw.xlsx")).size());
}
BENCHMARK(BM_Libxlsxwriter)->Unit(benchmark::kMillisecond);

// Runs the writers in turn within one iteration, so a slow spell of the machine tends to affect
// both. The ratio is of the summed times: 50 ms against 40 ms gives 1.25.
void BM_CoreToLibxlsxwriterRatio(benchmark::State& state) {
    QTemporaryDir dir;
    using Clock = std::chrono::steady_clock;
    Clock::duration core{}, lxw{};
    for (auto _ : state) {
        const auto start = Clock::now();
        writeWithCore(target(dir, "core.xlsx"));
        const auto middle = Clock::now();
        writeWithLibxlsxwriter(target(dir, "lxw.xlsx"));
        // `middle` ends the first span and starts the second, so the sums are added up outside the
        // core's time.
        lxw += Clock::now() - middle;
        core += middle - start;
    }
    state.counters["core_over_libxlsxwriter"] = double(core.count()) / double(lxw.count());
}
BENCHMARK(BM_CoreToLibxlsxwriterRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
