// The CSV reader on the files a spreadsheet application or a list service saves.
#include "core/text/csv_reader.h"

#include <gtest/gtest.h>

#include "support/qstring_printer.h"

namespace corvane {
namespace {
namespace CORVANE_UNIT_ID {

// One input and the records it must give. A record's line is the one it starts on, counted from 1.
struct CsvCase {
    const char* name;
    QByteArray bytes;
    QList<CsvRecord> expected;
};

// Lets the table write a record as a line number and its fields.
QList<CsvRecord> records(std::initializer_list<std::pair<int, QStringList>> list) {
    QList<CsvRecord> out;
    for (const auto& [line, fields] : list) {
        out << CsvRecord{line, fields};
    }
    return out;
}

TEST(CsvReader, readsQuotedFieldsLineBreaksSeparatorsAndTheByteOrderMark) {
    const CsvCase cases[] = {
        {"plain", "Name,Site\nA,Leeds\n", records({{1, {"Name", "Site"}}, {2, {"A", "Leeds"}}})},
        {"byte-order mark dropped", "\xEF\xBB\xBFName,Site\r\nA,Leeds\r\n", records({{1, {"Name", "Site"}}, {2, {"A", "Leeds"}}})},
        {"quoted comma and doubled quote", "Name,Notes\n\"Dock, Phase 2\",\"The \"\"east\"\" wing\"\n",
         records({{1, {"Name", "Notes"}}, {2, {"Dock, Phase 2", "The \"east\" wing"}}})},
        {"line break inside quotes keeps the next record's line", "Name,Notes\n\"A\",\"one\ntwo\"\nB,x\n",
         records({{1, {"Name", "Notes"}}, {2, {"A", "one\ntwo"}}, {4, {"B", "x"}}})},
        {"blank lines left out, numbers kept", "Name\n\nA\n\r\nB", records({{1, {"Name"}}, {3, {"A"}}, {5, {"B"}}})},
        {"empty fields kept", "a,,c,\n", records({{1, {"a", "", "c", ""}}})},
        {"semicolons when the header has no comma", "Name;Value\nA;1,5\n", records({{1, {"Name", "Value"}}, {2, {"A", "1,5"}}})},
        {"tabs", "Name\tSite\nA\tYork\n", records({{1, {"Name", "Site"}}, {2, {"A", "York"}}})},
        {"old Mac line ends", "Name\rA\r", records({{1, {"Name"}}, {2, {"A"}}})},
        {"not UTF-8 read as Latin-1", "Name\nCaf\xE9\n", records({{1, {"Name"}}, {2, {QStringLiteral("Caf\u00e9")}}})},
        {"a quote inside an unquoted field stays", "5\" pipe,x\n", records({{1, {"5\" pipe", "x"}}})},
    };
    for (const CsvCase& c : cases) {
        const QList<CsvRecord> read = readCsv(c.bytes);
        // Stops at a wrong count, since the loop would otherwise read past the end of the expected
        // list.
        ASSERT_EQ(read.size(), c.expected.size()) << c.name;
        for (qsizetype i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read.at(i).line, c.expected.at(i).line) << c.name << " record " << i;
            EXPECT_EQ(read.at(i).fields, c.expected.at(i).fields) << c.name << " record " << i;
        }
    }
}

TEST(CsvReader, anUnclosedQuoteNamesTheLineItOpenedOn) {
    // Caught by hand because the error's line and message are checked, not just its type.
    try {
        readCsv("Name,Notes\nA,ok\nB,\"never closed\nC,x\n");
        FAIL() << "an unclosed quote must not read";
    } catch (const CsvReadError& error) {
        EXPECT_EQ(error.line(), 3);
        EXPECT_EQ(error.message(), QStringLiteral("Line 3: a quoted field is not closed."));
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane
