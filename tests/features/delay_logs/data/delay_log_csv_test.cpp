/*
 * Builds a delay log from fixed events, linked commercial items and signals and checks the exact
 * CSV text that comes out. One test compares a whole log with a golden file byte by byte, so a
 * change in column order, number format or line ending shows up there. The others check single
 * rules: how a cell is quoted, what an almost empty event yields and how the file name is formed.
 * The builders use fixed dates and amounts, because the golden bytes depend on them.
 */
#include "features/delay_logs/data/delay_log_csv.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;

namespace {
namespace CORVANE_UNIT_ID {

// Each awkward value exercises one rule of the writer: text starting with = or -, quotes and a
// comma inside a cell, a line break inside a cell, negative numbers, a fraction and an attachment
// name that itself holds a comma. Changing a value here means changing the golden file too.
DelayEotEvent trickyEvent() {
    DelayEotEvent event;
    event.id = QStringLiteral("delay-1");
    event.reference = QStringLiteral("EOT-001");
    event.title = QStringLiteral("=SUM(A1)");
    event.cause = QStringLiteral("Crane \"Big Lift\" failed, twice");
    event.programmeImpact = QStringLiteral("Roof works held\nuntil repair");
    event.commercialNote = QStringLiteral("-credit offered");
    event.eventDate = QDate(2026, 6, 1);
    event.noticeDate = QDate(2026, 6, 3);
    event.daysClaimed = 5;
    event.daysAssessed = -2;
    event.potentialCost = 1234.5;
    event.assessedCost = -250;
    event.agreedCost = 1500000;
    ProjectEventAttachment first;
    first.fileName = QStringLiteral("Notice.pdf");
    ProjectEventAttachment second;
    second.fileName = QStringLiteral("Reply, signed.pdf");
    event.attachments = {first, second};
    return event;
}

// Only the reference, status and movement vary between items; the comment is a lone hyphen, so a
// text cell starting with - occurs here as well.
LinkedCommercialEotItem linkedItem(const QString& reference, const QString& status, double movement) {
    LinkedCommercialEotItem item;
    item.reference = reference;
    item.section = QStringLiteral("Variations");
    item.description = QStringLiteral("Extra drainage");
    item.bqRef = QStringLiteral("BQ 4.2");
    item.requestedBy = QStringLiteral("Client");
    item.requestedDate = QDate(2026, 5, 20);
    item.status = status;
    item.requestedDays = 3;
    item.agreedDays = 2;
    item.movement = movement;
    item.comments = QStringLiteral("-");
    return item;
}

PotentialDelaySignal signal(const QString& reference, const QString& title) {
    PotentialDelaySignal signal;
    signal.source = QStringLiteral("Programme");
    signal.reference = reference;
    signal.title = title;
    signal.status = QStringLiteral("Open");
    signal.responsibleParty = QStringLiteral("Client");
    signal.riskAllocation = QStringLiteral("TBC / under review");
    signal.date = DateTime::fromDate(QDate(2026, 6, 10));
    signal.dueDate = DateTime::fromDate(QDate(2026, 6, 17));
    signal.affectedActivity = QStringLiteral("Roof");
    signal.daysClaimed = 4;
    signal.costImpact = 800;
    signal.cause = QStringLiteral("Activity moved");
    return signal;
}

// Opened without text mode, so "\r\n" is not translated on any platform and the comparison stays
// exact. If the file cannot be opened, the expectation fails here and the empty result fails the
// comparison too.
QByteArray goldenCsv() {
    QFile file(QStringLiteral(DELAY_CSV_GOLDEN_DIR "/delay_eot_log.csv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

TEST(DelayLogCsv, wholeLogMatchesTheGoldenFileByteForByte) {
    const DelayEotState state({trickyEvent()}, {});
    // The second signal stands for one already added as an event: the file still lists it.
    const QList<PotentialDelaySignal> signalsShown = {signal(QStringLiteral("PROG-001"), QStringLiteral("Roof slipped")),
                                                      signal(QStringLiteral("PROG-002"), QStringLiteral("Added already"))};
    const QByteArray bytes = delayLogCsvText(state,
                                             {linkedItem(QStringLiteral("VAR-1"), QStringLiteral("Approved"), 1250.75),
                                              linkedItem(QStringLiteral("VAR-2"), QStringLiteral("Rejected"), 0)},
                                             signalsShown)
                                 .toUtf8();
    EXPECT_EQ(bytes, goldenCsv());
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_FALSE(bytes.endsWith("\n"));
    // The rows are one header, one event, two linked items and two signals, which makes six rows
    // and five separators, with none after the last row.
    EXPECT_EQ(bytes.count("\r\n"), 5); // six rows; the line break inside a cell is a bare "\n"
}

TEST(DelayLogCsv, cellsAreQuotedAndFormulaLikeTextIsDefused) {
    // isText separates words from numbers the log wrote itself: "-note" as text gets a leading
    // apostrophe, while "-250.00" as a number stays as it is so a spreadsheet can still calculate
    // with it.
    struct Case {
        const char* value;
        bool isText;
        const char* written;
    };
    const Case cases[] = {
        {"", true, "\"\""},
        {"plain", true, "\"plain\""},
        {"say \"hi\"", true, "\"say \"\"hi\"\"\""},
        {"=SUM(A1)", true, "\"'=SUM(A1)\""},
        {"+44 1234", true, "\"'+44 1234\""},
        {"-note", true, "\"'-note\""},
        {"@cmd", true, "\"'@cmd\""},
        {"\tx", true, "\"'\tx\""},
        {"\rx", true, "\"'\rx\""},
        {"-250.00", false, "\"-250.00\""},
        {"-2", false, "\"-2\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(delayLogCsvCell(QString::fromUtf8(c.value), c.isText), QString::fromUtf8(c.written)) << c.value;
    }
}

TEST(DelayLogCsv, oneEventGivesTwoRowsAndNoAttachmentsAnEmptyLastCell) {
    DelayEotEvent event;
    event.id = QStringLiteral("delay-2");
    const QString text = delayLogCsvText(DelayEotState({event}, {}), {}, {});
    const QStringList rows = text.split(QStringLiteral("\r\n"));
    // The header and the event; empty lists of linked items and signals add no rows of their own.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[1].endsWith(QStringLiteral(",\"\"")));
    // Letters become lower case, and the spaces and the exclamation mark each become a hyphen. The
    // double hyphen is the one from "!" followed by the one that starts the suffix.
    EXPECT_EQ(delayLogCsvFileName(QStringLiteral("Depot 2 Refit!")), QStringLiteral("depot-2-refit--delay-eot-log.csv"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
