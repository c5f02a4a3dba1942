/*
 * Checks how a stored trade template is decoded into a list of TradeStyle and written back as
 * text. The decoder has two kinds of empty answer that must stay apart: no value when the text is
 * no template, and an empty list when a valid version 2 template holds no usable trade. The
 * writer's output is compared as exact text and then passed through the decoder again.
 */
#include "features/programme/domain/trade_template.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::programme;

namespace {
namespace CORVANE_UNIT_ID {

// This is a fragment that starts with the key "trades": and needs braces around it to be JSON. The
// key with its colon is nine characters, so mid(9) leaves the bare list. The decimal colours are
// 0xFFFF0000 and 0xFF00FF00.
const QString kJoineryRedKitchensGreen =
    QStringLiteral(R"("trades":[{"name":"Joinery","color":4294901760,"pattern":"wood"},)"
                   R"({"name":"Kitchens","color":4278255360,"pattern":"tile"}])");

QStringList namesOf(const QList<TradeStyle>& trades) {
    QStringList names;
    for (const TradeStyle& style : trades) {
        names << style.name;
    }
    return names;
}

TEST(TradeTemplateDecoding, version2IsTheWholeKeyWhileOlderFormsAddToTheBuiltInOne) {
    const TradeStyle kitchens{QStringLiteral("Kitchens"), 0xFF00FF00, BarPattern::tile};
    // Older forms are expected to give the built-in key with Kitchens at the end. The red Joinery
    // of the text must not replace the built-in one.
    QList<TradeStyle> withKitchens = defaultTradeKey();
    withKitchens.append(kitchens);
    const struct {
        const char* name;
        QString text;
        std::optional<QList<TradeStyle>> trades;
    } cases[] = {
        {"version 2", "{\"version\":2," + kJoineryRedKitchensGreen + "}",
         QList<TradeStyle>{{QStringLiteral("Joinery"), 0xFFFF0000, BarPattern::wood}, kitchens}},
        {"version 1: the built-in Joinery stays", "{\"version\":1," + kJoineryRedKitchensGreen + "}", withKitchens},
        {"no version", "{" + kJoineryRedKitchensGreen + "}", withKitchens},
        {"a bare list", kJoineryRedKitchensGreen.mid(9), withKitchens},
        {"version 2 with nothing usable", R"({"version":2,"trades":[{"name":"No Works","color":1},{"color":1},3]})",
         QList<TradeStyle>{}},
        {"a version that is no integer", R"({"version":"2","trades":[]})", std::nullopt},
        {"no trade list", R"({"version":2,"trades":{}})", std::nullopt},
        {"undecodable", "{\"version\":2,", std::nullopt},
        {"blank", "  ", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeTradeTemplate(c.text), c.trades) << c.name;
    }
    EXPECT_EQ(decodeTradeTemplate(std::nullopt), std::nullopt);
}

TEST(TradeTemplateDecoding, namesColoursAndPatternsOfEntries) {
    // Names are trimmed and mapped before duplicates are looked for: " Mastic " becomes Silicone,
    // so the two entries after it are repeats and the first keeps its colour and pattern. Colours
    // may be numbers, 0x text or decimal text with spaces around it; "4278190335" is 0xFF0000FF.
    // The "#" form is not read, and an entry without a readable colour is dropped.
    const QString text = QStringLiteral(R"({"version":2,"trades":[
        {"name":" Mastic ","color":"0xFF112233","pattern":"Cross-Hatched"},
        {"name":"Silicone / Mastic","color":1,"pattern":"dots"},
        {"name":"silicone","color":1},
        {"name":"Hash","color":"#FF445566"},
        {"name":"Decimal","color":"4278190335","pattern":"cross hatched"},
        {"name":"Spaced","color":" 16 ","pattern":"CROSSHATCH"},
        {"name":"Services","color":2,"pattern":"M&E"},
        {"name":"Spaced services","color":2,"pattern":"m & e"},
        {"name":"Joined","color":2,"pattern":"crosshatched"},
        {"name":"No colour"},
        {"name":"","color":1},
        {"name":"NO WORKS","color":1}]})");
    // Pattern names are matched by set spellings. "M&E" gives electric but "m & e" falls back to
    // solid, as does "crosshatched" in one word, while "CROSSHATCH" is known. The order of the
    // entries is kept.
    const QList<TradeStyle> expected = {
        {QStringLiteral("Silicone"), 0xFF112233, BarPattern::crossHatched},
        {QStringLiteral("Decimal"), 0xFF0000FF, BarPattern::crossHatched},
        {QStringLiteral("Spaced"), 16, BarPattern::crossHatched},
        {QStringLiteral("Services"), 2, BarPattern::electric},
        {QStringLiteral("Spaced services"), 2, BarPattern::solid},
        {QStringLiteral("Joined"), 2, BarPattern::solid},
    };
    EXPECT_EQ(decodeTradeTemplate(text), expected);
}

TEST(TradeTemplateWriting, version2StampedInUtcWithoutNoWorks) {
    QList<TradeStyle> trades = {{QStringLiteral("Joinery"), 0xFFB7791F, BarPattern::wood},
                                {QStringLiteral("no works"), 0xFF000000, BarPattern::solid}};
    // A fixed time makes the whole text comparable. It is written with milliseconds, which the
    // input did not have.
    const DateTime at = DateTime::parse(QStringLiteral("2026-07-01T09:00:00Z")).value();
    const QString text = tradeTemplateText(trades, at);
    EXPECT_EQ(text, QStringLiteral(R"({"version":2,"updatedAt":"2026-07-01T09:00:00.000Z",)"
                                   R"("trades":[{"name":"Joinery","color":4290214175,"pattern":"wood"}]})"));
    // The "no works" entry is left out whatever its case, so one of the two trades comes back.
    EXPECT_EQ(namesOf(*decodeTradeTemplate(text)), QStringList{"Joinery"});
}

} // namespace CORVANE_UNIT_ID
} // namespace
