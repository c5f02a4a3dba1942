// The Labour Model sheet of a model with 10 and 40 roles, each planned over 156 weeks (about
// two thirds still to come, so most weeks give a forecast row), and 5,000 actual entries.
// BM_CvrLabourSheet builds the sheet and writes it as a one-sheet package;
// BM_CvrLabourSheetToLibxlsxwriterRatio also has libxlsxwriter write the same cells, formulas
// with their cached results and merges, and reports our time over its time. Both report the time
// per unit of roles × weeks + entries, which stays flat when the sheet grows linearly.
#include "core/xlsx/stylesheet.h"
#include "core/xlsx/workbook_package.h"
#include "features/cvr/data/cvr_xlsx_sheets.h"
#include "features/labour/domain/labour_week.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>
#include <vector>

namespace {

using namespace corvane;

// Both counts shape the model and also enter growthUnits, so the time per unit follows when they
// change.
constexpr int kWeeks = 156;
constexpr int kEntries = 5000;

// Builds the role plans and actual entries as objects and hands them over as JSON inside the
// export data. The dates hang on today's date, so the split between past and coming weeks stays
// the same whenever the benchmark runs.
cvr::CvrXlsxData labourData(int roleCount) {
    const QString statement = QStringLiteral("fs-1");
    // Goes back 7 * 156 / 3 = 364 days, exactly 52 weeks, and takes that week's Monday. Weeks 0 to
    // 51 are therefore past, week 52 is the current one, and the rest lie ahead.
    const QDate firstMonday = labour::labourMondayOf(QDate::currentDate().addDays(-7 * kWeeks / 3));
    std::vector<labour::LabourRolePlan> roles;
    for (int r = 0; r < roleCount; ++r) {
        labour::LabourRolePlan role(QStringLiteral("role-%1").arg(r), QStringLiteral("Trade %1").arg(r));
        // A reference into the role, valid only while the role stays in place; its last use is
        // before the role is moved into the list.
        labour::LabourWeekMap& plan = role.commercialWeeks[statement];
        for (int w = 0; w < kWeeks; ++w) {
            const QDate monday = firstMonday.addDays(7 * w);
            plan[labour::labourWeekKey(monday)] = {monday, 1 + (r + w) % 4, {1, 2, 3, 4, 5}};
        }
        role.costings[statement] = {18.5 + r, 8, 0};
        roles.push_back(std::move(role));
    }
    labour::ProjectLabourModel model(QStringLiteral("project"), std::move(roles));
    for (int e = 0; e < kEntries; ++e) {
        labour::LabourActualEntry entry;
        entry.id = QStringLiteral("entry-%1").arg(e);
        entry.statementId = statement;
        // Actuals fall only in the 52 past weeks. 5,000 entries give each week 96, and the first 8
        // weeks one more.
        entry.weekStart = firstMonday.addDays(7 * (e % (kWeeks / 3)));
        entry.tradeName = QStringLiteral("Trade %1").arg(e % roleCount);
        entry.operativeName = QStringLiteral("Operative %1").arg(e);
        entry.hours = 37.5;
        entry.hourlyRate = 19.25;
        // Uses the same index as the trade name above, so id and name agree on the role.
        entry.sourceRoleId = QStringLiteral("role-%1").arg(e % roleCount);
        model.actualEntries.push_back(std::move(entry));
    }
    cvr::CvrXlsxData data;
    data.companyName = QStringLiteral("Smith & Sons");
    data.projectName = QStringLiteral("Kings Road");
    data.statementName = QStringLiteral("Phase 1");
    data.generatedAt = QStringLiteral("10/02/2024 09:00");
    data.record = cvr::CvrRecord::blank(statement);
    // The sheet builder receives the model as JSON, so its work starts from that form and not from
    // the objects made here.
    data.labourModel = model.toJson();
    return data;
}

// Runs the path both benchmarks time: build the sheet, turn it into XML, wrap it with its
// stylesheet as a single-sheet package and return the bytes. No file is touched here.
QByteArray labourPackage(const cvr::CvrXlsxData& data) {
    const cvr::workbook::LabourBuild build = cvr::workbook::buildLabourSheet(data);
    xlsx::WorkbookPackage package;
    package.title = QStringLiteral("Labour Model");
    package.sheets.push_back({build.sheet.name(), build.sheet.xml(false)});
    package.stylesXml = xlsx::stylesheetXml(xlsx::cvrStylesheet(), xlsx::XmlLayout::Compact);
    package.layout = xlsx::PackageLayout::Compact;
    return xlsx::buildWorkbook(package);
}

// A cell in the form libxlsxwriter needs, with row and column counted from 0. The kind tells which
// fields count: text for Text, number for Number, and both formula and number for Formula, where
// number is the cached result.
struct SheetCell {
    int row = 0;
    int column = 0;
    enum Kind { Text, Number, Formula } kind = Text;
    QByteArray text;
    QByteArray formula;
    double number = 0;
};

// Both corners belong to the merge and count from 0.
struct SheetMerge {
    int firstRow, firstColumn, lastRow, lastColumn;
};

// Turns a reference such as "AB12" into a 0-based row and column. Letters are base-26 digits
// running from 1 to 26: A gives 1, B gives 1 * 26 + 2 = 28, so the result is row 11, column 27. It
// expects capital letters and no dollar signs.
std::pair<int, int> cellAt(QStringView reference) {
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i) {
        column = column * 26 + (reference[i].unicode() - u'A' + 1);
    }
    return {reference.mid(i).toInt() - 1, column - 1};
}

// The sheet's cells and merges as its worksheet part holds them.
std::pair<std::vector<SheetCell>, std::vector<SheetMerge>> contentOf(const QString& worksheetXml) {
    std::vector<SheetCell> cells;
    std::vector<SheetMerge> merges;
    QXmlStreamReader xml(worksheetXml);
    // Lives across loop passes: the start of a c element resets it, the child elements fill it,
    // and the end of the element stores it.
    SheetCell cell;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const auto name = xml.name();
            if (name == QLatin1String("c")) {
                // Without the reset, a cell would inherit the text, formula or number of the one
                // before.
                cell = {};
                std::tie(cell.row, cell.column) = cellAt(xml.attributes().value(QLatin1String("r")));
                // A first guess from the type attribute; a formula child met later changes the
                // kind to Formula.
                cell.kind = xml.attributes().value(QLatin1String("t")) == QLatin1String("inlineStr") ? SheetCell::Text
                                                                                                      : SheetCell::Number;
            } else if (name == QLatin1String("f")) {
                // The worksheet part stores formulas without the leading equals sign, which is
                // added back for libxlsxwriter. readElementText also consumes the closing tag, so
                // the end branch below sees the end of the cell itself.
                cell.formula = "=" + xml.readElementText().toUtf8();
                cell.kind = SheetCell::Formula;
            } else if (name == QLatin1String("v")) {
                cell.number = xml.readElementText().toDouble();
            } else if (name == QLatin1String("t")) {
                cell.text = xml.readElementText().toUtf8();
            } else if (name == QLatin1String("mergeCell")) {
                // The reference must have two ends: "A1:C1" becomes rows 0 to 0 and columns 0 to
                // 2.
                const QStringList ends = xml.attributes().value(QLatin1String("ref")).toString().split(QLatin1Char(':'));
                const auto [r1, c1] = cellAt(ends[0]);
                const auto [r2, c2] = cellAt(ends[1]);
                merges.push_back({r1, c1, r2, c2});
            }
        } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
            // Stored at the closing tag, because only then have the formula, value and text been
            // read.
            cells.push_back(cell);
        }
    }
    return {std::move(cells), std::move(merges)};
}

void writeLabourSheetWithLibxlsxwriter(const std::vector<SheetCell>& cells, const std::vector<SheetMerge>& merges,
                                       const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file.constData());
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, "Labour Model");
    // Merges go first, since worksheet_merge_range writes its own empty string and blanks into the
    // range. Run after the cells, it would wipe what they had written there.
    for (const SheetMerge& merge : merges) {
        worksheet_merge_range(worksheet, lxw_row_t(merge.firstRow), lxw_col_t(merge.firstColumn), lxw_row_t(merge.lastRow),
                              lxw_col_t(merge.lastColumn), "", nullptr);
    }
    for (const SheetCell& cell : cells) {
        const auto row = lxw_row_t(cell.row);
        const auto column = lxw_col_t(cell.column);
        if (cell.kind == SheetCell::Text) {
            worksheet_write_string(worksheet, row, column, cell.text.constData(), nullptr);
        } else if (cell.kind == SheetCell::Number) {
            worksheet_write_number(worksheet, row, column, cell.number, nullptr);
        } else {
            // The cached result read from our sheet is passed on, so both files hold the same
            // formula values.
            worksheet_write_formula_num(worksheet, row, column, cell.formula.constData(), nullptr, cell.number);
        }
    }
    // The file is produced and the workbook freed here, which makes this call part of the
    // library's measured time.
    workbook_close(workbook);
}

// The measure of work both benchmarks divide by: 10 roles give 1,560 + 5,000 = 6,560 units and 40
// roles give 11,240. Linear growth thus means about 1.7 times the time, not 4.
double growthUnits(int roles) {
    return double(roles) * kWeeks + kEntries;
}

void BM_CvrLabourSheet(benchmark::State& state) {
    const cvr::CvrXlsxData data = labourData(int(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        bytes = labourPackage(data).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
    // The flags multiply the units by the iterations, divide by the elapsed time and invert, which
    // leaves seconds per unit. An iteration of 65.6 ms with 10 roles would show 10 microseconds.
    state.counters["per_unit"] = benchmark::Counter(growthUnits(int(state.range(0))),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CvrLabourSheet)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_CvrLabourSheetToLibxlsxwriterRatio(benchmark::State& state) {
    const cvr::CvrXlsxData data = labourData(int(state.range(0)));
    // The cells are extracted once, before the loop, so the library's time covers writing alone
    // while ours also includes building the sheet from the model.
    const auto [cells, merges] = contentOf(cvr::workbook::buildLabourSheet(data).sheet.xml(false));
    QTemporaryDir dir;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        const auto start = Clock::now();
        QFile file(dir.filePath(QStringLiteral("labour.xlsx")));
        file.open(QIODevice::WriteOnly);
        file.write(labourPackage(data));
        // Closed explicitly, so the buffered data is flushed before the clock is read and counts
        // as our time.
        file.close();
        const auto middle = Clock::now();
        writeLabourSheetWithLibxlsxwriter(cells, merges, dir.filePath(QStringLiteral("lxw.xlsx")));
        theirs += Clock::now() - middle;
        ours += middle - start;
    }
    state.counters["ratio"] = double(ours.count()) / double(theirs.count());
    // Summed time over iterations and units, comparable between the 10-role and 40-role runs.
    state.counters["ours_us_per_unit"] = std::chrono::duration<double, std::micro>(ours).count() /
                                         double(state.iterations()) / growthUnits(int(state.range(0)));
    // The value reported here is the number of cells read back from the sheet.
    state.counters["rows"] = double(cells.size());
}
// The count is fixed at three passes, each of which writes both files in full.
BENCHMARK(BM_CvrLabourSheetToLibxlsxwriterRatio)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
