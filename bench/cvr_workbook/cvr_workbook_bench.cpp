// The CVR workbook of a record with 50, 500 and 5,000 lines (each with a dated cost, a change and
// a client variation, and a transfer for every other line). BM_CvrWorkbook is buildCvrXlsx alone;
// BM_CvrWorkbookToLibxlsxwriterRatio also has libxlsxwriter write the same seven sheets (every
// cell, formula with its cached result, and merge, read back from our package beforehand) and
// reports our time over its time. Both report the time per line, which stays flat when the
// writer is linear.
#include "core/zip/zip_reader.h"
#include "features/cvr/data/cvr_xlsx.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <chrono>
#include <vector>

namespace {

using namespace corvane::cvr;

// Fills each line with the same set of figures and one entry of each kind, so the history sheets
// grow in step with the line count. Only the index varies, which makes the workbook's content
// repeatable.
CvrXlsxData dataWithLines(int count) {
    CvrXlsxData data;
    data.companyName = QStringLiteral("Smith & Sons");
    data.projectName = QStringLiteral("Kings Road");
    data.statementName = QStringLiteral("Phase 1");
    data.clientName = QStringLiteral("Acme Homes");
    data.jobNumber = QStringLiteral("J-204");
    data.generatedAt = QStringLiteral("10/02/2024 09:00");
    CvrRecord record = CvrRecord::blank(QStringLiteral("fs-1"));
    record.periodEnding = QDate(2024, 1, 31);
    const QList<CvrSectionDefinition> sections = record.sections;
    for (int i = 0; i < count; ++i) {
        CvrCostLine line;
        line.id = QStringLiteral("line-%1").arg(i);
        // Lines go round the blank record's sections in turn, so the list must not be empty or the
        // remainder would divide by zero.
        line.section = sections[i % sections.size()].baseSection;
        // The angle brackets and ampersand have to be escaped in the sheet XML, so the escaping
        // work is part of what is measured.
        line.description = QStringLiteral("Line %1 <works> & materials").arg(i);
        line.clientValue = CvrMoney::fromPounds(1000 + i);
        line.originalBudget = CvrMoney::fromPounds(800 + i);
        line.approvedChanges = CvrMoney::fromPounds(50);
        // The values are matched to members by position. Here the amount follows the description,
        // while in the cost entry below it comes straight after the date, so a change in member
        // order has to be carried through to these lists.
        line.approvedChangeEntries = {{QStringLiteral("ac"), QDate(2024, 1, 5), QStringLiteral("Change"), CvrMoney::fromPounds(50),
                                       QStringLiteral("AC"), QString(), {}, {}}};
        line.clientVariationEntries = {{QStringLiteral("cv"), QDate(2024, 1, 6), QStringLiteral("Variation"), CvrMoney::fromPounds(20),
                                        QStringLiteral("CV"), QString()}};
        line.actualCost = CvrMoney::fromPounds(300.5);
        line.costEntries = {{QStringLiteral("ce"), QDate(2024, 1, 7), CvrMoney::fromPounds(300.5), QStringLiteral("Supplier"),
                             QStringLiteral("INV"), QString()}};
        line.accruedCost = CvrMoney::fromPounds(25);
        line.forecastToComplete = CvrMoney::fromPounds(400);
        line.notes = QStringLiteral("Note %1").arg(i);
        record.lines << line;
        data.workCompletedByLine.insert(line.id, 0.5);
        if (i % 2 == 1) {
            record.transfers.append({corvane::cvr::CvrTransfer{QStringLiteral("t-%1").arg(i), QStringLiteral("line-%1").arg(i - 1),
                                                                line.id, CvrMoney::fromPounds(10),
                                                                corvane::DateTime::parse(QStringLiteral("2024-01-08T09:00:00Z")).value(),
                                                                QStringLiteral("Moved")}});
        }
    }
    data.record = record;
    return data;
}

// One cell as libxlsxwriter needs it, with row and column counted from zero. The kind decides
// which of the other fields are meaningful: a Number uses only number, while a TextFormula uses
// formula and text.
struct ReplayCell {
    int row = 0;
    int column = 0;
    enum Kind { Text, Number, Formula, TextFormula } kind = Text;
    QByteArray text;
    QByteArray formula;
    double number = 0;
};

// Both corners are counted from zero and belong to the merged area.
struct ReplayMerge {
    int firstRow, firstColumn, lastRow, lastColumn;
};

struct ReplaySheet {
    QByteArray name;
    std::vector<ReplayCell> cells;
    std::vector<ReplayMerge> merges;
};

// Turns a cell reference into a zero-based row and column, reading the letters as base 26 with A
// as 1. "AB12" gives 1 * 26 + 2 = 28, so column 27, and row 11. The letters must be capitals
// without dollar signs, and a reference without digits would give row -1.
std::pair<int, int> position(QStringView reference) {
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i) {
        column = column * 26 + (reference[i].unicode() - u'A' + 1);
    }
    return {reference.mid(i).toInt() - 1, column - 1};
}

// Every cell and merge of our package, to hand to libxlsxwriter.
std::vector<ReplaySheet> replayOf(const QByteArray& book) {
    const corvane::zip::ZipReader reader(book);
    // The order has to follow the numbering of the sheet parts, as name n is paired with sheet n +
    // 1. The names are not read from the package; they only label the sheets in the replay.
    static const char* const names[] = {"CVR Summary", "CVR Detail", "Labour Model", "Cost History", "Change History", "Transfers", "Checks"};
    std::vector<ReplaySheet> sheets;
    for (int n = 0; n < 7; ++n) {
        ReplaySheet sheet{names[n], {}, {}};
        QXmlStreamReader xml(reader.read(QStringLiteral("xl/worksheets/sheet%1.xml").arg(n + 1)));
        // Cell and type outlive a single token because a cell is spread over several: its start
        // tag resets them, the child elements fill them in, and its end tag stores the result.
        ReplayCell cell;
        QString type;
        while (!xml.atEnd()) {
            const auto token = xml.readNext();
            if (token == QXmlStreamReader::StartElement) {
                const auto name = xml.name();
                if (name == QLatin1String("c")) {
                    cell = {};
                    std::tie(cell.row, cell.column) = position(xml.attributes().value(QLatin1String("r")));
                    type = xml.attributes().value(QLatin1String("t")).toString();
                    // This is a first guess from the type attribute; a formula element inside the
                    // cell replaces it. A cell with neither formula nor value stays a Number of 0
                    // and is still replayed.
                    cell.kind = type == QLatin1String("inlineStr") ? ReplayCell::Text : ReplayCell::Number;
                } else if (name == QLatin1String("f")) {
                    // The sheet XML holds a formula without its equals sign, so "SUM(A1:A3)"
                    // becomes "=SUM(A1:A3)". The type "str" marks a formula whose cached result is
                    // text.
                    cell.formula = "=" + xml.readElementText().toUtf8();
                    cell.kind = type == QLatin1String("str") ? ReplayCell::TextFormula : ReplayCell::Formula;
                } else if (name == QLatin1String("v")) {
                    const QString value = xml.readElementText();
                    // The value is kept in both forms because the kind picks one later. A cached
                    // "OK" converts to 0 as a number but survives as text.
                    cell.number = value.toDouble();
                    cell.text = value.toUtf8();
                } else if (name == QLatin1String("t")) {
                    // This is the text of an inline string. The assignment replaces what was
                    // there, so with several such elements in one cell the last would be kept.
                    cell.text = xml.readElementText().toUtf8();
                } else if (name == QLatin1String("mergeCell")) {
                    // The reference must have two ends joined by a colon, as both parts are
                    // indexed without a check. "A1:D1" is stored as 0, 0, 0, 3.
                    const QStringList ends = xml.attributes().value(QLatin1String("ref")).toString().split(QLatin1Char(':'));
                    const auto [r1, c1] = position(ends[0]);
                    const auto [r2, c2] = position(ends[1]);
                    sheet.merges.push_back({r1, c1, r2, c2});
                }
            } else if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c")) {
                sheet.cells.push_back(cell);
            }
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

// Writes the replay as a new workbook at the given path. No formats are passed, so the reference
// time covers values, formulas and merges but no cell styling, which matters when reading the
// ratio.
void writeWithLibxlsxwriter(const std::vector<ReplaySheet>& sheets, const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file.constData());
    for (const ReplaySheet& sheet : sheets) {
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.constData());
        // Merges are declared with an empty text, and the cell loop that follows supplies the
        // value shown in the merged area.
        for (const ReplayMerge& merge : sheet.merges) {
            worksheet_merge_range(worksheet, lxw_row_t(merge.firstRow), lxw_col_t(merge.firstColumn), lxw_row_t(merge.lastRow),
                                  lxw_col_t(merge.lastColumn), "", nullptr);
        }
        for (const ReplayCell& cell : sheet.cells) {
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
                // The cached result is written next to the formula, since libxlsxwriter does not
                // calculate and would otherwise store 0.
                worksheet_write_formula_num(worksheet, row, column, cell.formula.constData(), nullptr, cell.number);
                break;
            case ReplayCell::TextFormula:
                worksheet_write_formula_str(worksheet, row, column, cell.formula.constData(), nullptr, cell.text.constData());
                break;
            }
        }
    }
    // Closing is what assembles and writes the file, so it has to stay inside the timed call. It
    // also frees the workbook and its worksheets, and the pointers must not be used afterwards.
    workbook_close(workbook);
}

void BM_CvrWorkbook(benchmark::State& state) {
    const CvrXlsxData data = dataWithLines(int(state.range(0)));
    qsizetype bytes = 0;
    for (auto _ : state) {
        bytes = buildCvrXlsx(data).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
    // The rate flag turns the line count into lines per second over all iterations, and the invert
    // flag turns that into seconds per line. With 500 lines and 0.1 s per iteration, 5,000 lines
    // per second become 0.0002.
    state.counters["per_line"] = benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_CvrWorkbook)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_CvrWorkbookToLibxlsxwriterRatio(benchmark::State& state) {
    const CvrXlsxData data = dataWithLines(int(state.range(0)));
    // The replay is read back once, before the loop, so neither unzipping nor XML parsing counts
    // towards libxlsxwriter's time.
    const std::vector<ReplaySheet> replay = replayOf(buildCvrXlsx(data));
    QTemporaryDir dir;
    using Clock = std::chrono::steady_clock;
    Clock::duration ours{}, theirs{};
    for (auto _ : state) {
        const auto start = Clock::now();
        // Our workbook is also written to disk within the timed part, because libxlsxwriter's time
        // includes writing its file.
        QFile file(dir.filePath(QStringLiteral("cvr.xlsx")));
        file.open(QIODevice::WriteOnly);
        file.write(buildCvrXlsx(data));
        file.close();
        const auto middle = Clock::now();
        writeWithLibxlsxwriter(replay, dir.filePath(QStringLiteral("lxw.xlsx")));
        theirs += Clock::now() - middle;
        ours += middle - start;
    }
    // A value below 1 means our writer took less time: 30 ms against 60 ms gives 0.5.
    state.counters["ours_over_libxlsxwriter"] = double(ours.count()) / double(theirs.count());
    // The total is brought to one iteration and then scaled to 1,000 lines. For 500 lines, 60 ms
    // over 3 iterations is 20 ms each, reported as 40.
    state.counters["ours_ms_per_1000_lines"] =
        std::chrono::duration<double, std::milli>(ours).count() / double(state.iterations()) * 1000 / double(state.range(0));
}
BENCHMARK(BM_CvrWorkbookToLibxlsxwriterRatio)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
