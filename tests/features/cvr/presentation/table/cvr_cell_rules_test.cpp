// The cost table's cell rules without widgets: what the amount fields keep and show, and the
// captions and hover texts of the history cells.
#include "features/cvr/presentation/table/cvr_cell_rules.h"

#include <gtest/gtest.h>

using namespace corvane::cvr;

namespace {
namespace CORVANE_UNIT_ID {

// Typed text and stored amounts go through the buffers and look functions behind the cost table's
// cells, and the resulting text, colours and captions are compared. Amounts are given in whole
// pence, so 123456789 is 1,234,567.89. The buffer tests depend on call order, because a buffer
// keeps the typed text from one call to the next: type first, then redraw with an amount and the
// focus state. The history tests are single calls whose result depends on the arguments alone.
CvrMoney pence(qint64 value) { return CvrMoney::fromPence(value); }

TEST(CvrMoneyCellBuffer, typedDigitsPassEachAmountAndStayAsTypedUntilChangedElsewhere) {
    MoneyCellBuffer buffer(pence(123456789));
    EXPECT_EQ(buffer.text(), QStringLiteral("1,234,567.89"));
    // The field is cleared first, then 200 is typed digit by digit. Each text is the whole content
    // of the field, so "20" passes 2000 pence.
    const struct {
        const char* text;
        qint64 passed;
    } keystrokes[] = {{"", 0}, {"2", 200}, {"20", 2000}, {"200", 20000}};
    for (const auto& keystroke : keystrokes) {
        const CvrMoney passed = buffer.type(QString::fromLatin1(keystroke.text));
        EXPECT_EQ(passed.pence(), keystroke.passed) << keystroke.text;
        // The page redraws after each keystroke while the field has focus.
        EXPECT_FALSE(buffer.redraw(passed, true));
        EXPECT_EQ(buffer.text(), QString::fromLatin1(keystroke.text));
    }
    // Focus leaves; the next redraws carry the same amount.
    EXPECT_FALSE(buffer.redraw(pence(20000), false));
    // The text is not reformatted to "200.00", because 20000 pence is what the typed text already
    // stands for.
    EXPECT_EQ(buffer.text(), QStringLiteral("200"));
    // A different amount replaces the typed text even though nobody typed it, and redraw reports
    // that with true.
    EXPECT_TRUE(buffer.redraw(pence(-123450), false));
    EXPECT_EQ(buffer.text(), QStringLiteral("-1,234.50"));
}

TEST(CvrMoneyCellBuffer, unreadableTextPassesZeroAndStays) {
    for (const char* text : {"", "-", "abc", "1.2.3"}) {
        // Each text gets a new buffer starting at 500 pence, so the 0 must come from the text and
        // cannot be left over from the text before.
        MoneyCellBuffer buffer(pence(500));
        EXPECT_EQ(buffer.type(QString::fromLatin1(text)).pence(), 0) << text;
        EXPECT_EQ(buffer.text(), QString::fromLatin1(text));
    }
}

TEST(CvrAccrualCell, negativeAutomaticShowsMinusPrefixInRedOnGreyUntilTypedIntoThenPositiveBlackOnWhite) {
    AccrualCellBuffer buffer(pence(-15000), true);
    // For an automatic accrual the minus is not in the field's text: -15000 reads "150.00", and
    // the look's prefix carries the sign. Text and prefix have to be read together.
    EXPECT_EQ(buffer.text(), QStringLiteral("150.00"));
    AccrualCellLook look = accrualCellLook(pence(-15000), true);
    EXPECT_EQ(look.prefix, QStringLiteral("\u2212£ "));
    EXPECT_EQ(look.text, QColor(0xFFC62828));
    EXPECT_EQ(look.fill, QColor(0xFFE2E8F0));

    // Typing makes the amount positive although the field showed a minus prefix until now:
    // "150.001" passes +15000 pence. The third decimal does not change the amount but stays in the
    // text.
    const CvrMoney typed = buffer.type(QStringLiteral("150.001"));
    EXPECT_EQ(typed.pence(), 15000);
    // The line is manual now; the focused field is left alone.
    EXPECT_FALSE(buffer.redraw(typed, false, true));
    EXPECT_EQ(buffer.text(), QStringLiteral("150.001"));
    look = accrualCellLook(typed, false);
    EXPECT_EQ(look.prefix, QStringLiteral("£ "));
    EXPECT_EQ(look.text, QColor(Qt::black));
    EXPECT_EQ(look.fill, QColor(Qt::white));
}

TEST(CvrAccrualCell, focusedAutomaticIsRefreshedAndFocusedManualIsNot) {
    const struct {
        const char* name;
        bool automatic;
        bool focused;
        const char* shown;
    } cases[] = {
        {"focused automatic", true, true, "80.00"},
        {"unfocused automatic", true, false, "80.00"},
        {"focused manual", false, true, "12"},
        {"unfocused manual", false, false, "-80.00"},
    };
    // In each case "12" is typed, then a redraw brings 80 pounds, negative for the manual ones. An
    // automatic line takes the new amount even with focus, a manual one only without it. The
    // unfocused manual field shows the minus in its own text.
    for (const auto& entry : cases) {
        AccrualCellBuffer buffer(pence(1000), entry.automatic);
        buffer.type(QStringLiteral("12"));
        buffer.redraw(pence(entry.automatic ? 8000 : -8000), entry.automatic, entry.focused);
        EXPECT_EQ(buffer.text(), QString::fromLatin1(entry.shown)) << entry.name;
    }
    // The display value has no thousands separator, unlike the text of the money buffer, which
    // would read "-1,234.56".
    EXPECT_EQ(accrualDisplayValue(pence(-123456), false), QStringLiteral("-1234.56"));
}

TEST(CvrAccrualCell, restoreHoverTextNamesTheSuggestionForManualAndTheExplanationForBoth) {
    EXPECT_EQ(accrualRestoreHoverText(false, pence(250050), QStringLiteral("Why.")),
              QStringLiteral("Manual override. Select to restore the automatic accrual of £2,500.50. Why."));
    // Without a suggestion the text names £0.00, and without an explanation a standard sentence
    // takes its place.
    EXPECT_EQ(accrualRestoreHoverText(false, std::nullopt, std::nullopt),
              QStringLiteral("Manual override. Select to restore the automatic accrual of £0.00. This accrual is "
                             "calculated automatically from the linked information."));
    // The suggestion of one penny is passed but does not appear, since an automatic line has
    // nothing to restore.
    EXPECT_EQ(accrualRestoreHoverText(true, pence(1), QStringLiteral("Why.")),
              QStringLiteral("Automatic accrual: Why."));
}

TEST(CvrHistoryCells, captionsAndHoverTextsInSingularAndPlural) {
    EXPECT_EQ(costHistoryCaption(0), QStringLiteral("Add costs"));
    EXPECT_EQ(costHistoryCaption(1), QStringLiteral("1 entry"));
    EXPECT_EQ(costHistoryCaption(4), QStringLiteral("4 entries"));

    ChangeHistoryLook look = changeHistoryLook(0, 0, CvrMoney());
    EXPECT_EQ(look.caption, QStringLiteral("Add adjustment"));
    EXPECT_EQ(look.hoverText, QStringLiteral("Add or view budget adjustments"));
    EXPECT_EQ(look.borderWidth, 1);
    EXPECT_EQ(changeHistoryLook(3, 0, CvrMoney()).caption, QStringLiteral("3 approved"));
    // One allocation without a forecast cost is enough to displace the "3 approved" caption, and
    // the border goes from 1 to 2.
    look = changeHistoryLook(3, 1, pence(150000));
    EXPECT_EQ(look.caption, QStringLiteral("VO COST REQUIRED"));
    EXPECT_EQ(look.captionColour, QColor(0xFFC62828));
    EXPECT_EQ(look.borderWidth, 2);
    EXPECT_EQ(look.hoverText,
              QStringLiteral("1 approved client variation allocation (£1,500.00) need a forecast cost."));
    EXPECT_EQ(changeHistoryLook(0, 2, pence(100)).hoverText,
              QStringLiteral("2 approved client variation allocations (£1.00) need a forecast cost."));
}

TEST(CvrHistoryCells, clientVariationsSumLinkedSourcesAndManualEntries) {
    CvrApprovedVariationSource first;
    // Linked sources hold pounds as floating point while manual entries hold pence, so the sum has
    // to bring both to pence: 100010 + 25000 - 5000 = 120010.
    first.value = 1000.10;
    CvrApprovedVariationSource second;
    second.value = 250;
    CvrClientVariationEntry manual;
    manual.amount = pence(-5000);
    ClientVariationSummary summary = clientVariationSummary({first, second}, {manual});
    EXPECT_EQ(summary.amount.pence(), 100010 + 25000 - 5000);
    // The caption counts entries of both kinds, two linked and one manual, and a negative amount
    // counts like the others.
    EXPECT_EQ(summary.caption, QStringLiteral("3 variations"));
    EXPECT_EQ(clientVariationSummary({first}, {}).caption, QStringLiteral("1 variation"));
    EXPECT_EQ(clientVariationSummary({}, {}).caption, QStringLiteral("Add variations"));
}

} // namespace CORVANE_UNIT_ID
} // namespace
