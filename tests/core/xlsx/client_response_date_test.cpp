#include "core/xlsx/client_response_date.h"

#include <gtest/gtest.h>

namespace corvane::xlsx {
namespace {
namespace CORVANE_UNIT_ID {

TEST(ClientResponseDate, readsSerialIsoAndBritishDates) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"   ", ""},
        {"45292", "2024-01-01T00:00:00.000Z"},
        {" 45292.75 ", "2024-01-01T00:00:00.000Z"},
        {"1", "1899-12-31T00:00:00.000Z"},
        {"0", ""},
        {"100000", ""},
        {"-5", ""},
        {"2024-03-05", "2024-03-05T00:00:00.000Z"},
        {"20240305", "2024-03-05T00:00:00.000Z"},
        {"2024-03-05T10:15:00Z", "2024-03-05T00:00:00.000Z"},
        {"2024-03-05T01:30:00+02:00", "2024-03-04T00:00:00.000Z"},
        {"2024-03-05T01:30:00", "2024-03-05T00:00:00.000Z"},
        {"2024-03-05T23:30:00-01:00", "2024-03-06T00:00:00.000Z"},
        {"2024-03-05 10:15:00.123Z", "2024-03-05T00:00:00.000Z"},
        {"2023-02-29", ""},
        {"2024-03-0", ""},
        {"5/3/24", "2024-03-05T00:00:00.000Z"},
        {"05/03/1969", "1969-03-05T00:00:00.000Z"},
        {"1/1/69", "2069-01-01T00:00:00.000Z"},
        {"1/1/70", "1970-01-01T00:00:00.000Z"},
        {"29/02/2024", "2024-02-29T00:00:00.000Z"},
        {"29/02/2023", ""},
        {"31/02/2024", ""},
        {"5/3/240", ""},
        {"5-3-24", ""},
        {"Approved", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normaliseClientResponseDate(QString::fromUtf8(c.text)), QLatin1String(c.expected)) << c.text;
    }
}

} // namespace CORVANE_UNIT_ID
} // namespace
} // namespace corvane::xlsx
