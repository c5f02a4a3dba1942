/*
 * Pins how JSON text is parsed, written back and read leniently. Readers give no value, or null,
 * when the content does not fit, while malformed text throws or yields a discarded document
 * depending on the entry point.
 */
#include "core/json/json.h"

#include <gtest/gtest.h>

using corvane::Json;
namespace json = corvane::json;

TEST(Json, keepsKeyOrderAndIntegralDecimalsApart) {
    const Json doc = json::parse(QStringLiteral(R"({"zeta":1,"alpha":40.0,"mid":40,"list":[3,1]})"));
    // Keys are not sorted, as zeta stays ahead of alpha, and 40.0 is not shortened to 40.
    EXPECT_EQ(json::dump(doc), QStringLiteral(R"({"zeta":1,"alpha":40.0,"mid":40,"list":[3,1]})"));
    EXPECT_TRUE(doc["alpha"].is_number_float());
    EXPECT_TRUE(doc["mid"].is_number_integer());
    EXPECT_NE(doc["alpha"].dump(), doc["mid"].dump());
}

TEST(Json, lenientReadersTakeWhatRecordsStore) {
    const Json doc = json::parse(QStringLiteral(
        R"({"n":"  12 ","f":4.0,"half":4.5,"t":"TRUE","z":0,"blank":"  ","list":[" a ",2,"",null,"b"],"obj":{"k":1}})"));
    EXPECT_EQ(json::wholeNumber(doc["n"]), 12);
    EXPECT_EQ(json::wholeNumber(doc["f"]), 4);
    // 4.0 reads as 4, but 4.5 gives no value instead of being rounded.
    EXPECT_EQ(json::wholeNumber(doc["half"]), std::nullopt);
    EXPECT_EQ(json::decimal(doc["half"]), 4.5);
    EXPECT_EQ(json::decimal(doc["n"]), 12.0);
    EXPECT_EQ(json::boolean(doc["t"]), true);
    EXPECT_EQ(json::boolean(doc["z"]), false);
    EXPECT_EQ(json::trimmedText(doc["blank"]), std::nullopt);
    EXPECT_EQ(json::text(doc["blank"]), QStringLiteral("  "));
    // Entries are trimmed, and the number, the empty string and the null are left out.
    EXPECT_EQ(json::textList(doc["list"]), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(json::member(doc, "obj")["k"], 1);
    EXPECT_TRUE(json::member(doc, "missing").is_null());
    // Asking a list for a member gives null rather than an error.
    EXPECT_TRUE(json::member(doc["list"], "k").is_null());
    EXPECT_TRUE(json::object(doc["list"]).empty());
}

TEST(Json, malformedTextThrowsWithItsReason) {
    EXPECT_THROW(json::parse(QStringLiteral("{\"a\":")), std::runtime_error);
    EXPECT_TRUE(json::tryParse(QByteArray("[1,")).is_discarded());
}
