// Reading and writing the company's title and branding defaults.
#include "features/programme/title_defaults/programme_title_defaults.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;

TEST(ProgrammeTitleDefaults, missingBlankAndNullValuesReadAsTheBuiltInDefaults) {
    const ProgrammeTitleDefaults builtIn;
    EXPECT_EQ(ProgrammeTitleDefaults::fromJson(Json::object()), builtIn);
    // A text of spaces and an explicit null count as missing, so both take the built-in value.
    // Text that does hold something is trimmed, as " A1 " becomes "A1".
    const auto read = ProgrammeTitleDefaults::fromJson(
        Json{{"companyName", "   "}, {"subtitle", nullptr}, {"showTradeKey", nullptr}, {"accentColour", nullptr}, {"pageSize", " A1 "}});
    EXPECT_EQ(read.companyName, QStringLiteral("Corvane"));
    EXPECT_EQ(read.subtitle, QStringLiteral("Programme of Works"));
    EXPECT_TRUE(read.showTradeKey);
    EXPECT_EQ(read.accentColour, 0xFF6C63FFu);
    EXPECT_EQ(read.pageSize, QStringLiteral("A1"));
}

TEST(ProgrammeTitleDefaults, aValueOfTheWrongTypeMakesTheWholeReadFail) {
    // Unlike null, a wrong type is never converted or skipped: 1 does not pass for true, nor 12
    // for a text.
    const Json cases[] = {Json{{"showTradeKey", "no"}}, Json{{"showProgrammeFocus", 1}}, Json{{"accentColour", "red"}},
                          Json{{"companyLogoBase64", 12}}};
    // Each record has just one bad field, which is enough to throw. The caller gets no half-read
    // defaults and must choose the fallback itself.
    for (const Json& stored : cases) {
        EXPECT_THROW(ProgrammeTitleDefaults::fromJson(stored), TitleDefaultsFormatError) << stored.dump();
    }
}

TEST(ProgrammeTitleDefaults, writesAllFourteenKeysInOrderWithTheProductLogoAlwaysOff) {
    // The colour 4278190335 is above the largest signed 32-bit value, 2147483647, so it also shows
    // that large colours survive reading and writing.
    ProgrammeTitleDefaults defaults = ProgrammeTitleDefaults::fromJson(
        Json{{"showCorvaneLogo", true}, {"quantitySurveyorSignatureBase64", "c2ln"}, {"accentColour", 4278190335}});
    const Json written = defaults.toJson();
    // The keys are collected in the order they are written. That order is not alphabetical, so the
    // check holds only while Json keeps insertion order.
    std::vector<std::string> keys;
    for (const auto& item : written.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"companyName", "subtitle", "revisionReference", "defaultPageNote", "projectManagerTitle",
                                              "siteManagerTitle", "showCorvaneLogo", "showProgrammeFocus", "showTradeKey", "pageSize",
                                              "orientation", "accentColour", "companyLogoBase64", "quantitySurveyorSignatureBase64"}));
    // The input said true, yet false is written.
    EXPECT_EQ(written["showCorvaneLogo"], false);
    EXPECT_EQ(written["accentColour"], 4278190335);
    // A missing logo is written as null and its key stays, which keeps the key list the same for
    // every record.
    EXPECT_TRUE(written["companyLogoBase64"].is_null());
    EXPECT_EQ(written["quantitySurveyorSignatureBase64"], "c2ln");
    // The record read first said true for the product logo and this one says false, yet the two
    // compare equal, so the stored flag makes no difference to the result.
    EXPECT_EQ(ProgrammeTitleDefaults::fromJson(written), defaults);
}

TEST(ProgrammeTitleDefaults, onlyANonBlankValidBase64LogoGivesLogoBytes) {
    // Pairs a stored text with the bytes it should give. No value, an empty text, only spaces and
    // invalid Base64 all give no bytes, while spaces around valid Base64 are ignored.
    struct Case {
        std::optional<QString> stored;
        std::optional<QByteArray> bytes;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QStringLiteral("not base64 at all!"), std::nullopt},
        {QStringLiteral(" iVBORw== "), QByteArray::fromBase64("iVBORw==")},
    };
    for (const Case& example : cases) {
        ProgrammeTitleDefaults defaults;
        defaults.companyLogoBase64 = example.stored;
        EXPECT_EQ(defaults.companyLogoBytes(), example.bytes) << example.stored.value_or(QStringLiteral("<none>")).toStdString();
        // The yes or no answer must agree with the bytes, so a stored text that cannot be decoded
        // does not count as a logo.
        EXPECT_EQ(defaults.hasCompanyLogo(), example.bytes.has_value());
    }
}

TEST(ProgrammeTitleDefaults, brandingReplacesSevenFieldsAndKeepsTheRest) {
    ProgrammeTitleDefaults defaults;
    // These three fields are not among the arguments of withBranding, so they are set first to
    // show that they pass through unchanged.
    defaults.revisionReference = QStringLiteral("Rev C");
    defaults.orientation = QStringLiteral("Portrait");
    defaults.quantitySurveyorSignatureBase64 = QStringLiteral("c2ln");
    // The result is a new value, and the last argument replaces the logo with an empty text.
    const auto changed = defaults.withBranding(QStringLiteral("Harbour"), QStringLiteral("Works"), QStringLiteral("PM"),
                                               QStringLiteral("SM"), false, false, QString());
    EXPECT_EQ(changed.companyName, QStringLiteral("Harbour"));
    EXPECT_FALSE(changed.showTradeKey);
    // The logo is compared with an empty text and not with a missing value: an optional without a
    // value would fail here.
    EXPECT_EQ(changed.companyLogoBase64, QString());
    EXPECT_EQ(changed.revisionReference, QStringLiteral("Rev C"));
    EXPECT_EQ(changed.orientation, QStringLiteral("Portrait"));
    EXPECT_EQ(changed.quantitySurveyorSignatureBase64, QStringLiteral("c2ln"));
}
