/*
 * Checks the text keys by which labour is matched, and the ids given to new items. Dates are
 * reduced to the ISO text of their Monday and trade names to a lower-case hyphenated form. Role
 * and entry ids draw on one running number.
 */
#include "features/labour/domain/labour_ids.h"
#include "features/labour/domain/labour_trade.h"
#include "features/labour/domain/labour_week.h"
#include "labour_test_support.h"

#include <gtest/gtest.h>

using namespace labour_test;

TEST(LabourWeekKeys, everyDateKeysToItsMonday) {
    const struct {
        const char* date;
        const char* key;
    } cases[] = {
        {"2026-03-08", "2026-03-02"}, // a Sunday goes back six days
        {"2026-03-02", "2026-03-02"}, // a Monday is its own week
        {"2026-03-04", "2026-03-02"},
        {"2026-01-01", "2025-12-29"}, // across a year end
        {"0099-03-04", "0099-03-02"}, // the year keeps four digits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(labourWeekKey(day(c.date)), QString::fromLatin1(c.key)) << c.date;
        // The Monday is checked as a date as well, apart from its text form.
        EXPECT_EQ(labourMondayOf(day(c.date)).dayOfWeek(), 1) << c.date;
    }
}

// The word agency is dropped where it stands alone between spaces, brackets or hyphens. It stays
// inside agencystaff and in agency_labour, and a name made of nothing else gives an empty key.
TEST(LabourTradeKeys, foldsAgencyCaseAndSiteManagement) {
    const struct {
        const char* trade;
        const char* key;
    } cases[] = {
        {"Agency Labourer", "labourer"},
        {"  Site Managers  ", "site-management"},
        {"Site Manager", "site-management"},
        {"site management", "site-management"},
        {"Ground Workers (Agency)", "ground-workers"},
        {"agency", ""},
        {"agency_labour", "agency-labour"},
        {"Agencystaff", "agencystaff"},
        {"Dry-lining / Tacker", "dry-lining-tacker"},
        {"Agency-Joiner", "joiner"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normaliseLabourTrade(QString::fromLatin1(c.trade)), QString::fromLatin1(c.key)) << c.trade;
}

TEST(LabourIds, roleAndEntryIdsShareOneRisingSequence) {
    // Must be in place before the ids are made, since their prefix holds the clock's microseconds.
    corvane::testing::FakeClock clock(labourTestNow());
    const qint64 micros = labourTestNow().microsecondsSinceEpoch();
    const QString role = newLabourRoleId();
    const QString entry = newLabourEntryId();
    const QString rolePrefix = QStringLiteral("labour-%1-").arg(micros);
    const QString entryPrefix = QStringLiteral("labour-entry-%1-").arg(micros);
    ASSERT_TRUE(role.startsWith(rolePrefix)) << role.toStdString();
    ASSERT_TRUE(entry.startsWith(entryPrefix)) << entry.toStdString();
    // The starting number is read from the first id rather than assumed, because other code in the
    // same process may have drawn numbers already.
    const qint64 first = role.mid(rolePrefix.size()).toLongLong();
    EXPECT_EQ(entry.mid(entryPrefix.size()).toLongLong(), first + 1);
    // Taking the number directly also uses one up.
    EXPECT_EQ(takeLabourIdSequence(), first + 2);
}
