/*
 * Checks how a colour text becomes a PDF colour with a readable pattern ink, how colours are
 * lightened, darkened and made see-through, and how pattern names are matched. The trade key
 * brings these together: its entries carry the colour text, the parsed colour and the normalised
 * pattern of a trade. Texts that cannot be read fall back to one default bar colour, and the same
 * constant is expected throughout.
 */
#include "features/programme/report/programme_report_colours.h"
#include "features/programme/report/programme_report_trade_key.h"

#include "programme_report_fixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::reports;
using corvane::testing::programmeRow;

namespace {
namespace CORVANE_UNIT_ID {

// The same colour as "#6C63FF", which is why that text and the unreadable ones expect equal
// results below.
const ProgrammePdfColour kProgrammeDefaultBar{0x6C / 255.0, 0x63 / 255.0, 1, 1};
const ProgrammePdfColour kProgrammeWhiteInk{1, 1, 1, 1};
const ProgrammePdfColour kProgrammeDarkInk{0x11 / 255.0, 0x18 / 255.0, 0x27 / 255.0, 1};

TEST(ProgrammeColours, ColourTextsAndTheirPatternInk) {
    struct Case {
        std::optional<QString> text;
        ProgrammePdfColour colour;
        ProgrammePdfColour ink;
    };
    // A readable text is exactly six hex digits with at most one leading hash. Three digits, two
    // hashes or a letter past F give the default bar, whose ink is white. Light bars take the dark
    // ink and dark bars the white one.
    const Case cases[] = {
        {QStringLiteral("#E5E7EB"), {0xE5 / 255.0, 0xE7 / 255.0, 0xEB / 255.0, 1}, kProgrammeDarkInk},
        {QStringLiteral("E5E7EB"), {0xE5 / 255.0, 0xE7 / 255.0, 0xEB / 255.0, 1}, kProgrammeDarkInk},
        {QStringLiteral("#050A18"), {0x05 / 255.0, 0x0A / 255.0, 0x18 / 255.0, 1}, kProgrammeWhiteInk},
        {QStringLiteral("#6C63FF"), kProgrammeDefaultBar, kProgrammeWhiteInk},
        {QStringLiteral("#FFF"), kProgrammeDefaultBar, kProgrammeWhiteInk},
        {QStringLiteral("##E5E7EB"), kProgrammeDefaultBar, kProgrammeWhiteInk},
        {QStringLiteral("#E5E7EG"), kProgrammeDefaultBar, kProgrammeWhiteInk},
        {std::nullopt, kProgrammeDefaultBar, kProgrammeWhiteInk},
        // Characters outside Latin-1 (digits of other scripts, full-width forms) are no digits.
        {QString::fromUtf8("#E5E7E\u0661"), kProgrammeDefaultBar, kProgrammeWhiteInk},
        {QString::fromUtf8("#\uFF11\uFF12\uFF13\uFF14\uFF15\uFF16"), kProgrammeDefaultBar, kProgrammeWhiteInk},
        {QString::fromUtf8("\u4E00\u4E8C\u4E09\u56DB\u4E94\u516D"), kProgrammeDefaultBar, kProgrammeWhiteInk},
        {QString::fromUtf8("#\u0100\u0101\u0102\u0103\u0104\u0105"), kProgrammeDefaultBar, kProgrammeWhiteInk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("none").toStdString());
        EXPECT_EQ(programmePdfColour(c.text), c.colour);
        EXPECT_EQ(programmePatternContrastInk(c.text), c.ink);
    }
}

TEST(ProgrammeColours, LightenDarkenAndAlpha) {
    // The alpha of 0.3 is there to show that lightening and darkening return an opaque colour.
    const ProgrammePdfColour grey{0.5, 0.25, 1, 0.3};
    // Each channel moves half of its way to 1: 0.25 + 0.75 * 0.5 = 0.625.
    EXPECT_EQ(lightenProgrammePdfColour(grey, 0.5), (ProgrammePdfColour{0.75, 0.625, 1, 1}));
    // The amount is held to 0 to 1, so 2 acts as 1 and gives white; below, -1 acts as 0 and leaves
    // the channels as they were.
    EXPECT_EQ(lightenProgrammePdfColour(grey, 2), (ProgrammePdfColour{1, 1, 1, 1}));
    EXPECT_EQ(darkenProgrammePdfColour(grey, 0.5), (ProgrammePdfColour{0.25, 0.125, 0.5, 1}));
    EXPECT_EQ(darkenProgrammePdfColour(grey, -1), (ProgrammePdfColour{0.5, 0.25, 1, 1}));
    EXPECT_EQ(withProgrammePdfAlpha(grey, 0.55).alpha, 0.55);
    // With the flag set the bar is darkened by 0.3, which takes white to 0.7 in each channel.
    EXPECT_EQ(programmeBarColour(QStringLiteral("#FFFFFF"), true), (ProgrammePdfColour{0.7, 0.7, 0.7, 1}));
}

TEST(ProgrammePatterns, NamesOfAnySpellingFindTheirPattern) {
    struct Case {
        std::optional<QString> name;
        const char* key;
    };
    // Case, outer spaces, and the hyphen or space between words make no difference. Several names
    // share one key, and an unknown or missing name means a solid bar.
    const Case cases[] = {
        {QStringLiteral("Cross-Hatch"), "cross_hatched"}, {QStringLiteral("cross hatch"), "cross_hatched"},
        {QStringLiteral("CROSSHATCH"), "cross_hatched"},  {QStringLiteral("M&E"), "electric"},
        {QStringLiteral(" Wood Grain "), "wood"},          {QStringLiteral("Chequered"), "checkered"},
        {QStringLiteral("HVAC"), "ducting"},              {QStringLiteral("stripes"), "solid"},
        {std::nullopt, "solid"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normaliseProgrammePattern(c.name), QString::fromUtf8(c.key)) << c.name.value_or("none").toStdString();
}

TEST(ProgrammeTradeLegend, OneEntryPerTradeAsFirstWritten) {
    programme::ProgrammeTask first = programmeRow("a");
    first.trade = QStringLiteral("Groundworks");
    first.barColor = QStringLiteral("#E5E7EB");
    first.barPattern = QStringLiteral("brick");
    programme::ProgrammeTask again = programmeRow("b");
    // Differs from the first row's trade in case and spaces alone, so it joins that entry, and its
    // own colour is not used.
    again.trade = QStringLiteral("  groundworks ");
    again.barColor = QStringLiteral("#050A18");
    programme::ProgrammeTask summary = programmeRow("c");
    summary.trade = QStringLiteral("Summary");
    programme::ProgrammeTask section = programmeRow("d", {}, {}, 0, QStringLiteral("section"));
    // Roofing stands on both a section and a task, yet must appear once.
    section.trade = QStringLiteral("Roofing");
    programme::ProgrammeTask plain = programmeRow("e");
    plain.trade = QStringLiteral("Roofing");

    const auto legend = programmeTradeLegend({first, again, summary, section, plain});
    // Groundworks and Roofing remain; the Summary trade gets no entry.
    ASSERT_EQ(legend.size(), 2);
    EXPECT_EQ(legend[0].trade, QStringLiteral("Groundworks"));
    EXPECT_EQ(legend[0].barColourText, QStringLiteral("#E5E7EB"));
    EXPECT_EQ(legend[0].pattern, QStringLiteral("brick"));
    EXPECT_EQ(legend[1].trade, QStringLiteral("Roofing"));
    EXPECT_EQ(legend[1].pattern, QStringLiteral("solid"));
    // No Roofing row has a colour or pattern, so the entry shows the defaults.
    EXPECT_EQ(legend[1].colour, kProgrammeDefaultBar);
}

} // namespace CORVANE_UNIT_ID
} // namespace
