// The accountant's documents of reports with 1,000, 10,000 and 50,000 rows (balance movements and
// expenses, half each). Each benchmark reports its own time per row, which stays flat when the
// document grows linearly with its rows, and the ratio to the same cells written bare: the PDF
// against one plain pdf::Table per sheet, the workbook against the sheets' cells written with the
// core's cell functions and ZipWriter alone.
#include "features/admin/data/accountant_pdf.h"
#include "features/admin/data/accountant_workbook.h"
#include "features/admin/domain/accounting_sheets.h"
#include "features/admin/domain/admin_accounting_report.h"

#include "core/pdf/pdf.h"
#include "core/xlsx/cell.h"
#include "core/xlsx/xml_text.h"
#include "core/zip/zip_writer.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace corvane;
using namespace corvane::admin;
using BenchClock = std::chrono::steady_clock;

// Even values of i become balance movements and odd ones become expenses, so 1,000 rows give 500
// of each. Every value comes from i or is a constant, so two runs with the same row count measure
// the same report.
AdminAccountingReport reportOf(int rows) {
    Json totals = Json::object();
    // Filling the totals from the report's own key list means that a key added there gets a value
    // here without a change to this function.
    for (const QString& key : accountingTotalKeys()) {
        totals[key.toStdString()] = 100000;
    }
    Json activity = Json::array();
    Json expenses = Json::array();
    for (int i = 0; i < rows; ++i) {
        // The day of the month stops at 28, so every month yields a real date, February included.
        // Both parts are padded to two digits: i = 13 gives month 2 and day 14, hence
        // "2026-02-14".
        const std::string day = QStringLiteral("2026-%1-%2")
                                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                    .toStdString();
        if (i % 2 == 0) {
            // The amounts agree with each other in each movement: gross 12000 + i less the fee of
            // 180 is net 11820 + i. Keep that sum when changing one of them.
            activity.push_back({{"date", day},
                                {"availableOn", day},
                                {"type", "charge"},
                                {"category", "charge"},
                                {"currency", "gbp"},
                                {"gross", 12000 + i},
                                {"fee", 180},
                                {"net", 11820 + i},
                                {"status", "available"},
                                {"reference", "ch_" + std::to_string(i)},
                                {"description", "Payment for invoice INV-" + std::to_string(i)}});
        } else {
            // Only odd i arrive here, so the i % 4 == 1 test marks every other expense as paid (1,
            // 5, 9) and i % 3 == 0 turns 3, 9 and 15 amber. Gross is net plus the 200 of VAT.
            // Supplier names repeat after 97 values, while invoice references stay unique.
            expenses.push_back({{"rag", i % 3 == 0 ? "Amber" : "Green"},
                                {"supplier", "Supplier " + std::to_string(i % 97)},
                                {"invoice_reference", "REF-" + std::to_string(i)},
                                {"entry_kind", "expense"},
                                {"invoice_date", day},
                                {"category", "Software"},
                                {"net", 1000 + i},
                                {"vat", 200},
                                {"gross", 1200 + i},
                                {"reviewedInputVat", nullptr},
                                {"is_paid", i % 4 == 1},
                                {"invoiceInPeriod", true},
                                {"paidInPeriod", false},
                                {"paid_date", nullptr},
                                {"due_date", day},
                                {"payment_reference", ""},
                                {"receipt_filename", nullptr},
                                {"description", "Monthly subscription"},
                                {"notes", ""},
                                {"original_currency", "GBP"},
                                {"original_gross_amount", nullptr}});
        }
    }
    // The period covers the whole of 2026 because the generated dates use all twelve months. The
    // remaining sections are present but empty, which leaves the row count to the movements and
    // expenses alone.
    const Json body = {{"mode", "live"},
                       {"from", "2026-01-01"},
                       {"to", "2026-12-31"},
                       {"generatedAt", "2026-12-31T12:00:00Z"},
                       {"invoices", Json::array()},
                       {"credits", Json::array()},
                       {"refunds", Json::array()},
                       {"activity", activity},
                       {"payouts", Json::array()},
                       {"expenses", expenses},
                       {"totals", totals},
                       {"notes", Json::array({"Bench"})}};
    return AdminAccountingReport::fromJson(body);
}

QImage benchLogo() {
    // A new QImage has uninitialised pixels, so the fill is what gives the logo the same content
    // in each run. It is drawn in memory, which keeps file access out of the benchmark.
    QImage logo(720, 180, QImage::Format_ARGB32);
    logo.fill(Qt::white);
    return logo;
}

// The same cells, one plain table per sheet, no header, footer or cell rules.
QByteArray barePdf(const AdminAccountingReport& report) {
    pdf::Document document;
    for (const AccountingSheet& full : accountingSheets(report)) {
        // Rows and column count are both taken from the sheet that pdfSheet returns, not from the
        // full one, so the bare table holds the PDF's selection of cells.
        const AccountingSheet sheet = pdfSheet(full);
        std::vector<pdf::TableRow> rows;
        for (const auto& cells : sheet.rows) {
            pdf::TableRow row;
            for (const AccountingCell& cell : cells) {
                row.cells.push_back(pdf::text(textOf(cell), pdf::TextStyle{}.withSize(8)));
            }
            rows.push_back(std::move(row));
        }
        pdf::FlowSection section;
        section.format = pdf::PageFormat::a4().landscape().withMargins(28);
        // One flexible width is made per header, so the number of columns follows the headers even
        // though no header row is passed. The rows are moved in, which is fine because each sheet
        // starts with a new vector.
        section.body = {
            pdf::table(std::vector<pdf::Sizing>(size_t(sheet.headers.size()), pdf::Sizing::flex()),
                       std::nullopt, std::move(rows))};
        document.addSection(std::move(section));
    }
    // The theme is the one BM_AccountantPdf hands to the full document, so a difference in theme
    // does not enter the ratio.
    return document.build(corvanePdfTheme());
}

// The same cells as inline strings and numbers, zipped, without styles, head rows or drawing.
QByteArray bareWorkbook(const AdminAccountingReport& report) {
    zip::ZipWriter zip;
    int number = 0;
    // The sheets are used as accountingSheets returns them; the reduction by pdfSheet applies to
    // the PDF comparison only.
    for (const AccountingSheet& sheet : accountingSheets(report)) {
        QString xml = QStringLiteral("<worksheet><sheetData>");
        for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
            QStringList cells;
            for (qsizetype c = 0; c < sheet.rows[r].size(); ++c) {
                const AccountingCell& cell = sheet.rows[r][c];
                // Columns and rows are numbered from 1 in the sheet but from 0 in the vectors, so
                // the first cell (r = 0, c = 0) is written to column 1 of row 1.
                const QString column = xlsx::columnName(int(c) + 1);
                // A cell with a decimal value is written as a number and any other cell as text.
                // Testing the optional rather than the value keeps an amount of 0 on the number
                // path.
                if (const std::optional<double> decimal = cellDecimal(cell)) {
                    cells.append(xlsx::numberCell(column, int(r) + 1, *decimal, 0));
                } else {
                    cells.append(xlsx::textCell(column, int(r) + 1, textOf(cell), 0));
                }
            }
            xml += xlsx::rowXml(int(r) + 1, cells);
        }
        xml += QStringLiteral("</sheetData></worksheet>");
        // The counter is raised before it is used, so the parts are named sheet1.xml, sheet2.xml
        // and so on. These sheet parts are all that the archive contains.
        zip.add(QStringLiteral("xl/worksheets/sheet%1.xml").arg(++number), xml.toUtf8());
    }
    return zip.bytes();
}

// Runs both builders on one report inside the same iteration, so each ratio compares work done
// side by side. Both callables must accept the report and return something with size(). The report
// is built before the loop and is not part of either time.
template <typename Ours, typename Bare> void compare(benchmark::State& state, Ours ours, Bare bare) {
    const AdminAccountingReport report = reportOf(int(state.range(0)));
    // The braces set both sums to zero; a duration declared without them would start with an
    // indeterminate value.
    BenchClock::duration oursTime{}, bareTime{};
    for (auto _ : state) {
        const auto start = BenchClock::now();
        // Passing the size to DoNotOptimize keeps the result in use. The returned bytes are a
        // temporary that is destroyed at the end of this statement, so releasing them counts
        // towards this builder and not the next one.
        benchmark::DoNotOptimize(ours(report).size());
        const auto middle = BenchClock::now();
        benchmark::DoNotOptimize(bare(report).size());
        bareTime += BenchClock::now() - middle;
        oursTime += middle - start;
    }
    const double iterations = double(state.iterations());
    const double oursMs = std::chrono::duration<double, std::milli>(oursTime).count() / iterations;
    state.counters["ours_ms"] = oursMs;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bareTime).count() / iterations;
    // Both sums cover the same iterations on the same clock, so neither needs averaging or
    // converting before the division.
    state.counters["ours_over_bare"] = double(oursTime.count()) / double(bareTime.count());
    // Milliseconds become microseconds before the division by the rows: 500 ms for 10,000 rows is
    // 50 µs per row.
    state.counters["us_per_row"] = oursMs * 1000.0 / double(state.range(0));
}

void BM_AccountantPdf(benchmark::State& state) {
    // The logo is made once, outside the measured calls. The lambda holds it by reference, which
    // is valid because compare returns before this function does.
    const QImage logo = benchLogo();
    compare(
        state,
        [&logo](const AdminAccountingReport& report) {
            return buildAccountantPdf(report, logo, corvanePdfTheme());
        },
        barePdf);
}
// One iteration per size means these counters come from a single build of each document, not an
// average. The time the library prints itself covers both builds.
BENCHMARK(BM_AccountantPdf)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AccountantWorkbook(benchmark::State& state) {
    // The workbook builder takes the logo as bytes, unlike the PDF builder, which takes a QImage.
    // These are 4,096 equal bytes, not an encoded picture.
    const QByteArray logo(4096, 'p');
    compare(
        state, [&logo](const AdminAccountingReport& report) { return buildAccountingWorkbook(report, logo); },
        bareWorkbook);
}
BENCHMARK(BM_AccountantWorkbook)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Qt chooses its platform plugin when the application object is constructed, so this must come
    // first. It replaces any value already in the environment, and no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
