#include "core/time/date_time.h"

#include "support/zone_scope.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ctime>

using corvane::DateTime;

class IsoRoundTrip : public ::testing::TestWithParam<const char*> {};

TEST_P(IsoRoundTrip, backendTextComesBackUnchanged) {
    const QString text = QString::fromLatin1(GetParam());
    const auto parsed = DateTime::parse(text);
    ASSERT_TRUE(parsed.has_value()) << GetParam();
    EXPECT_EQ(parsed->toIsoString(), text);
    EXPECT_TRUE(parsed->isUtc());
}

INSTANTIATE_TEST_SUITE_P(Fractions, IsoRoundTrip,
                         ::testing::Values("2026-05-01T10:00:00.123456+00:00", "2026-05-01T10:00:00.123+00:00",
                                           "2026-05-01T10:00:00+00:00", "2026-05-01T10:00:00.123456Z",
                                           "2026-05-01T10:00:00Z", "2026-05-01T11:00:00.5+01:00"));

TEST(DateTime, parsesToTheSameInstantWhateverTheForm) {
    const auto a = DateTime::parse(QStringLiteral("2026-05-01T10:00:00.123456+00:00"));
    const auto b = DateTime::parse(QStringLiteral("2026-05-01 11:00:00.123456+01"));
    const auto c = DateTime::parse(QStringLiteral("2026-05-01T10:00:00.123456Z"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->microsecondsSinceEpoch(), b->microsecondsSinceEpoch());
    EXPECT_EQ(*a, *c);
    EXPECT_EQ(a->microsecondsSinceEpoch() % 1000000, 123456);
}

TEST(DateTime, utcIsoTextCarriesMillisecondsAndMicrosecondsWhenPresent) {
    EXPECT_EQ(DateTime::parse(QStringLiteral("2026-05-01T10:00:00+00:00"))->toUtcIsoString(),
              QStringLiteral("2026-05-01T10:00:00.000Z"));
    EXPECT_EQ(DateTime::parse(QStringLiteral("2026-05-01T10:00:00.120+00:00"))->toUtcIsoString(),
              QStringLiteral("2026-05-01T10:00:00.120Z"));
    EXPECT_EQ(DateTime::parse(QStringLiteral("2026-05-01T11:00:00.000001+01:00"))->toUtcIsoString(),
              QStringLiteral("2026-05-01T10:00:00.000001Z"));
    EXPECT_EQ(DateTime::fromMicroseconds(-1, true).toUtcIsoString(), QStringLiteral("1969-12-31T23:59:59.999999Z"));
}

TEST(DateTime, rejectsWhatIsNoDate) {
    for (const char* bad : {"", "tomorrow", "2026-13-01", "2026-02-30T00:00:00Z", "2026-05-01T25:00:00Z"}) {
        EXPECT_FALSE(DateTime::parse(QString::fromLatin1(bad)).has_value()) << bad;
    }
}

TEST(DateTime, localTextsStayLocal) {
    const auto local = DateTime::parse(QStringLiteral("2026-05-01T10:00:00"));
    ASSERT_TRUE(local);
    EXPECT_FALSE(local->isUtc());
    EXPECT_EQ(local->toQDateTime().time().hour(), 10);
    EXPECT_EQ(DateTime::fromMicroseconds(local->microsecondsSinceEpoch(), false).toIsoString(),
              QStringLiteral("2026-05-01T10:00:00.000"));
}

// Texts at the edges of the ISO forms read exactly as this pattern defines them (the pattern the
// reader was first written with): the same texts read, at the same instant and with the same text
// written back; the rest do not read.
TEST(DateTime, readsExactlyTheTextsOfTheIsoPattern) {
    qputenv("TZ", "Europe/London");
    tzset();
    const QRegularExpression pattern(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d+))?)?\s*(Z|z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    struct Case {
        const char* text;
        const char* utc; // the instant read, or nullptr when the text does not read
    };
    const Case cases[] = {
        {"2026-05-01", "2026-04-30T23:00:00.000Z"},
        {" 2026-05-01\n", "2026-04-30T23:00:00.000Z"},
        {"2026-01-15", "2026-01-15T00:00:00.000Z"},
        {"2026-03-29T10:00", "2026-03-29T09:00:00.000Z"}, // 10:00 on the wall clock, BST since 01:00 that day
        {"2026-05-01T10:00:00", "2026-05-01T09:00:00.000Z"},
        {"2026-05-01 10:00:00,5", "2026-05-01T09:00:00.500Z"},
        {"2026-05-01T10:00:00.1234567", "2026-05-01T09:00:00.123456Z"},
        {"2026-05-01T24:00:00", "2026-05-01T23:00:00.000Z"},
        {"2026-05-01T10:00Z", "2026-05-01T10:00:00.000Z"},
        {"2026-05-01T10:00:00z", "2026-05-01T10:00:00.000Z"},
        {"2026-05-01T10:00:00 Z", "2026-05-01T10:00:00.000Z"},
        {"2026-05-01T10:00:00\t+01", "2026-05-01T09:00:00.000Z"},
        {"2026-05-01T10:00:00-0230", "2026-05-01T12:30:00.000Z"},
        {"2026-05-01T10:00:00+05:45", "2026-05-01T04:15:00.000Z"},
        {"2026-05-01 09:15:30.123456+00", "2026-05-01T09:15:30.123456Z"},
        {"2026-05-01T10", nullptr},
        {"2026-05-01T10:0", nullptr},
        {"2026-05-01T10:00:5", nullptr},
        {"2026-05-01T10:00:00.", nullptr},
        {"2026-05-01T10:00:00:00", nullptr},
        {"2026-05-01T10:00:00+1", nullptr},
        {"2026-05-01T10:00:00+01:0", nullptr},
        {"2026-05-01T10:00:00+010", nullptr},
        {"2026-05-01T10:00:00+01:00:00", nullptr},
        {"2026-05-01Z", nullptr},
        {"2026-05-01x", nullptr},
        {"2026-5-01", nullptr},
        {"20260-05-01", nullptr},
        {"2026-05-01T10:00:00\u00a0Z", nullptr},
        {"\u0662\u0660\u0662\u0666-05-01", nullptr},
        {"2026-02-29", nullptr},
        {"2026-05-01T24:00:01", nullptr},
        {"2026-05-01T10:60", nullptr},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto parsed = DateTime::parse(text);
        EXPECT_EQ(parsed.has_value(), c.utc != nullptr) << c.text;
        if (pattern.match(text.trimmed()).hasMatch() && !parsed) {
            // The pattern took it but the calendar refused it (29 February 2026, hour 24:00:01).
            EXPECT_EQ(c.utc, nullptr) << c.text;
        }
        if (!pattern.match(text.trimmed()).hasMatch()) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        }
        if (parsed && c.utc) {
            EXPECT_EQ(parsed->toUtcIsoString(), QString::fromLatin1(c.utc)) << c.text;
            EXPECT_EQ(parsed->toIsoString(), text.trimmed()) << c.text;
        }
    }
    qunsetenv("TZ");
    tzset();
}

TEST(DateTime, localDatesFollowTheZoneTheProcessIsIn) {
    qputenv("TZ", "Europe/London");
    tzset();
    const auto late = DateTime::parse(QStringLiteral("2026-05-01T23:30:00"));
    ASSERT_TRUE(late);
    EXPECT_EQ(late->date(), QDate(2026, 5, 1));
    const qint64 londonMidnight = DateTime::parse(QStringLiteral("2026-05-01"))->microsecondsSinceEpoch();

    qputenv("TZ", "America/New_York");
    tzset();
    // The same instant is early evening in New York, and local midnight is five hours later.
    EXPECT_EQ(DateTime::fromMicroseconds(late->microsecondsSinceEpoch(), false).date(), QDate(2026, 5, 1));
    EXPECT_EQ(DateTime::fromMicroseconds(late->microsecondsSinceEpoch() + 6LL * 3600 * 1000000, false).date(), QDate(2026, 5, 2));
    EXPECT_EQ(DateTime::parse(QStringLiteral("2026-05-01"))->microsecondsSinceEpoch() - londonMidnight, 5LL * 3600 * 1000000);
    EXPECT_EQ(DateTime::fromMicroseconds(-1, true).date(), QDate(1969, 12, 31));
    qunsetenv("TZ");
    tzset();
}

// A zone-less time is a wall-clock time of the local zone, on the clock-change days too: the
// spring gap moves a time forward by the gap, an autumn time read twice is its first occurrence.
TEST(DateTime, zoneLessTimesReadTheWallClockAcrossTheClockChanges) {
    const corvane::testing::ZoneScope london("Europe/London");
    const struct {
        const char* text;
        const char* utc;
    } cases[] = {
        {"2024-03-31T00:30:00", "2024-03-31T00:30:00.000Z"},
        {"2024-03-31T01:30:00", "2024-03-31T01:30:00.000Z"}, // in the gap: 02:30 BST
        {"2024-03-31T02:00:00", "2024-03-31T01:00:00.000Z"},
        {"2024-03-31T10:00:00", "2024-03-31T09:00:00.000Z"},
        {"2024-03-31T23:59:59", "2024-03-31T22:59:59.000Z"},
        {"2024-03-31T24:00:00", "2024-03-31T23:00:00.000Z"},
        {"2024-10-27T00:30:00", "2024-10-26T23:30:00.000Z"},
        {"2024-10-27T01:30:00", "2024-10-27T00:30:00.000Z"}, // read twice: the first, in BST
        {"2024-10-27T02:00:00", "2024-10-27T02:00:00.000Z"},
        {"2024-10-27T10:00:00", "2024-10-27T10:00:00.000Z"},
        {"2024-10-27T10:00:00.250", "2024-10-27T10:00:00.250Z"},
        {"2024-07-01T10:00:00", "2024-07-01T09:00:00.000Z"},
        {"2024-12-01T10:00:00", "2024-12-01T10:00:00.000Z"},
    };
    for (const auto& c : cases) {
        const std::optional<DateTime> parsed = DateTime::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(parsed->toUtcIsoString(), QString::fromLatin1(c.utc)) << c.text;
    }

    // Local midnights, and local readings printed back, on both days.
    EXPECT_EQ(DateTime::fromDate(QDate(2024, 3, 31)).toUtcIsoString(), QStringLiteral("2024-03-31T00:00:00.000Z"));
    EXPECT_EQ(DateTime::fromDate(QDate(2024, 4, 1)).toUtcIsoString(), QStringLiteral("2024-03-31T23:00:00.000Z"));
    EXPECT_EQ(DateTime::fromDate(QDate(2024, 10, 27)).toUtcIsoString(), QStringLiteral("2024-10-26T23:00:00.000Z"));
    const struct {
        const char* utc;
        const char* local;
    } readings[] = {
        {"2024-03-31T00:59:59Z", "2024-03-31T00:59:59.000"},
        {"2024-03-31T01:00:00Z", "2024-03-31T02:00:00.000"},
        {"2024-03-31T09:00:00Z", "2024-03-31T10:00:00.000"},
        {"2024-10-27T00:30:00Z", "2024-10-27T01:30:00.000"},
        {"2024-10-27T01:30:00Z", "2024-10-27T01:30:00.000"},
        {"2024-10-27T10:00:00Z", "2024-10-27T10:00:00.000"},
    };
    for (const auto& r : readings) {
        const DateTime instant = *DateTime::parse(QString::fromLatin1(r.utc));
        EXPECT_EQ(DateTime::fromMicroseconds(instant.microsecondsSinceEpoch(), false).toIsoString(), QString::fromLatin1(r.local)) << r.utc;
    }
}
