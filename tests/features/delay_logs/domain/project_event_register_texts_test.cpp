// The Project Event Register's texts with rules of their own: the project week around the start,
// the dates and amounts, and the labelled lines read from a potential event's details.
#include "features/delay_logs/domain/project_event_register_texts.h"

#include "support/zone_scope.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::delay_logs;

namespace {
namespace CORVANE_UNIT_ID {

DateTime localTime(const char* text) {
    return DateTime::parse(QString::fromLatin1(text)).value();
}

projects::Project startingOn(const char* start) {
    projects::Project project;
    project.projectName = QStringLiteral("Depot refit");
    if (start) {
        project.projectStartDate = localTime(start);
    }
    return project;
}

TEST(DelayProjectWeekLabel, countsWeeksFromTheStartWithoutAWeekZero) {
    const corvane::testing::ZoneScope london("Europe/London");
    struct Case {
        const char* start;
        const char* at;
        const char* label;
    };
    const Case cases[] = {
        {nullptr, "2026-05-01T09:00:00", "Not set"},
        {"2026-05-01T00:00:00", "2026-05-01T09:00:00", "Week 1"}, // starting today
        {"2026-05-01T23:30:00", "2026-05-07T00:10:00", "Week 1"}, // the sixth day after, whatever the hours
        {"2026-05-01T08:00:00", "2026-05-08T07:00:00", "Week 2"},
        {"2026-05-02T08:00:00", "2026-05-01T09:00:00", "Week -1"}, // tomorrow
        {"2026-05-08T08:00:00", "2026-05-01T09:00:00", "Week -1"}, // seven days ahead
        {"2026-05-09T08:00:00", "2026-05-01T09:00:00", "Week -2"}, // eight days ahead
        // A week over the spring clock change is 167 hours, still seven calendar days.
        {"2026-03-26T00:00:00", "2026-04-02T00:00:00", "Week 2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(delayProjectWeekLabel(startingOn(c.start), localTime(c.at)), QString::fromLatin1(c.label))
            << (c.start ? c.start : "no start") << " at " << c.at;
    }
}

TEST(DelayPdfTexts, datesAndAmountsAreWrittenPlainly) {
    EXPECT_EQ(delayPdfDate(QDate(2026, 3, 9)), QStringLiteral("09.03.2026"));
    EXPECT_EQ(delayPdfDate(std::nullopt), QStringLiteral("Not set"));
    EXPECT_EQ(delayPdfAmount(12345.5), QStringLiteral("GBP 12345.50"));
    EXPECT_EQ(delayPdfAmount(-250), QStringLiteral("GBP -250.00"));
    EXPECT_EQ(delayPdfAmount(0), QStringLiteral("GBP 0.00"));
}

TEST(NoticeMetadataLine, takesTheRestOfTheLastLabelledLine) {
    const QString label = QStringLiteral("Contract framework:");
    struct Case {
        const char* details;
        const char* found;
    };
    const Case cases[] = {
        {"Contract framework: NEC4 ECC\nOwner: Client", "NEC4 ECC"},
        {"Contract framework: JCT 2016\nNotes\nCONTRACT FRAMEWORK:  NEC4 ECC  \n",
         "NEC4 ECC"}, // twice: the later
        {"Contract framework:\n\n   Bespoke amended JCT\nOwner: Client",
         "Bespoke amended JCT"}, // the next non-empty line
        {"Contract framework:NEC4", "NEC4"},
        {"Communication purpose: Early warning", ""},
        {"   \n ", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(noticeMetadataLine(QString::fromUtf8(c.details), label), QString::fromUtf8(c.found))
            << c.details;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
