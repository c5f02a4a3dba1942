#include "core/time/date_time.h"

#include <gtest/gtest.h>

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
