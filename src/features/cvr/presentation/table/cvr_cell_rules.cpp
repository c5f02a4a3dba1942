/*
 * Turns amounts, counts and flags into the texts and colours that the cost table's cells show,
 * without touching a widget. Two buffers keep the text of an amount cell between redraws: typing
 * replaces the text and hands back the amount read from it, while a redraw tells the caller
 * whether the text was replaced. The money buffer decides by comparing amounts, the accrual buffer
 * by comparing texts. The remaining functions depend on their arguments alone, so the same input
 * gives the same look.
 */
#include "features/cvr/presentation/table/cvr_cell_rules.h"

#include "core/money/typed_amount.h"

namespace corvane::cvr {

CvrMoney cvrTypedAmount(const QString& text) { return CvrMoney::fromPence(cvrPenceFromString(text)); }

bool cvrTypedAmountReads(const QString& text) { return !readTypedAmount(text, TypedSign::MayBeNegative).refused(); }

QString cvrPlainAmountText(CvrMoney amount) {
    const qint64 pence = amount.pence();
    // Subtracting in unsigned arithmetic gives the size of the lowest qint64 too, whose negation
    // does not fit the signed type.
    const quint64 magnitude = pence < 0 ? quint64(0) - quint64(pence) : quint64(pence);
    // The sign is written separately because whole pounds can lose it: -50 pence has 0 pounds and
    // 50 pence, and must read "-0.50".
    return (pence < 0 ? QStringLiteral("-") : QString()) + QString::number(magnitude / 100) + u'.' +
           QString::number(magnitude % 100).rightJustified(2, u'0');
}

QString cvrGroupedAmountText(CvrMoney amount) {
    // The money text without its pound sign keeps the same grouping and sign.
    QString text = cvrMoneyText(amount);
    text.remove(u'£');
    return text;
}

MoneyCellBuffer::MoneyCellBuffer(CvrMoney amount)
    : m_text(cvrGroupedAmountText(amount))
    , m_drawnAmount(amount) {}

CvrMoney MoneyCellBuffer::type(const QString& text) {
    m_text = text;
    return cvrTypedAmount(text);
}

bool MoneyCellBuffer::redraw(CvrMoney amount, bool focused) {
    // The amount is recorded even while the cell has focus, so a typed value is no longer a change
    // once focus leaves. Type "1500" over 0: the focused redraw records 1500.00, the next one
    // finds no difference, and the text stays "1500".
    const bool changed = amount != m_drawnAmount;
    m_drawnAmount = amount;
    if (focused || !changed) {
        return false;
    }
    m_text = cvrGroupedAmountText(amount);
    return true;
}

QString accrualDisplayValue(CvrMoney amount, bool automatic) {
    return cvrPlainAmountText(automatic && amount.pence() < 0 ? -amount : amount);
}

AccrualCellLook accrualCellLook(CvrMoney amount, bool automatic) {
    const QColor fill(automatic ? cvrcolour::notTypedFill : cvrcolour::white);
    // A minus sign appears once: an automatic -12.50 has the text "12.50" from accrualDisplayValue
    // and gets its minus here, while a manual -12.50 carries it in the text and takes the plain
    // prefix.
    if (automatic && amount.pence() < 0) {
        return {QStringLiteral("\u2212£ "), QColor(cvrcolour::negativeText), fill};
    }
    return {QStringLiteral("£ "), QColor(Qt::black), fill};
}

QString accrualRestoreHoverText(bool automatic, std::optional<CvrMoney> suggestion,
                                const std::optional<QString>& explanation) {
    // The explanation ends both hover texts, so the general sentence stands in when there is none.
    // A manual accrual without a suggestion offers to restore a zero amount.
    const QString why =
        explanation.value_or(QStringLiteral("This accrual is calculated automatically from the linked information."));
    if (automatic) {
        return QStringLiteral("Automatic accrual: ") + why;
    }
    return QStringLiteral("Manual override. Select to restore the automatic accrual of ") +
           cvrMoneyText(suggestion.value_or(CvrMoney())) + QStringLiteral(". ") + why;
}

AccrualCellBuffer::AccrualCellBuffer(CvrMoney amount, bool automatic)
    : m_text(accrualDisplayValue(amount, automatic)) {}

CvrMoney AccrualCellBuffer::type(const QString& text) {
    m_text = text;
    return cvrTypedAmount(text);
}

bool AccrualCellBuffer::redraw(CvrMoney amount, bool automatic, bool focused) {
    // Focus protects only a manual value; an automatic accrual is refreshed even in a focused
    // cell.
    if (focused && !automatic) {
        return false;
    }
    const QString display = accrualDisplayValue(amount, automatic);
    // Equal text is left alone, which spares the caret. Because texts are compared, a manual
    // "12.5" becomes "12.50" on the first redraw without focus, unlike in MoneyCellBuffer.
    if (m_text == display) {
        return false;
    }
    m_text = display;
    return true;
}

QString costHistoryCaption(int entries) {
    if (entries == 0) {
        return QStringLiteral("Add costs");
    }
    return QString::number(entries) + (entries == 1 ? QStringLiteral(" entry") : QStringLiteral(" entries"));
}

ChangeHistoryLook changeHistoryLook(int approvedEntries, int uncostedCount, CvrMoney uncostedTotal) {
    // The warning takes precedence: with 3 approved entries and 2 uncosted allocations the cell
    // asks for the cost and the 3 is not shown.
    if (uncostedCount > 0) {
        return {QStringLiteral("\u26A0"), QColor(cvrcolour::warningIcon), QColor(cvrcolour::warningBorder), 2,
                QColor(cvrcolour::warningFill), QStringLiteral("VO COST REQUIRED"), QColor(cvrcolour::negativeText),
                QString::number(uncostedCount) + QStringLiteral(" approved client variation allocation") +
                    (uncostedCount == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" (") +
                    cvrMoneyText(uncostedTotal) + QStringLiteral(") need a forecast cost.")};
    }
    return {QStringLiteral("\u2611"), QColor(cvrcolour::positiveText), QColor(cvrcolour::greenBorder), 1,
            QColor(cvrcolour::positiveTint),
            approvedEntries == 0 ? QStringLiteral("Add adjustment")
                                 : QString::number(approvedEntries) + QStringLiteral(" approved"),
            QColor(Qt::black), QStringLiteral("Add or view budget adjustments")};
}

CvrMoney clientVariationSourcesTotal(const QList<CvrApprovedVariationSource>& sources) {
    CvrMoney total;
    for (const CvrApprovedVariationSource& source : sources) {
        total += CvrMoney::fromPounds(source.value);
    }
    return total;
}

ClientVariationSummary clientVariationSummary(const QList<CvrApprovedVariationSource>& sources,
                                              const QList<CvrClientVariationEntry>& entries) {
    ClientVariationSummary summary;
    summary.amount = clientVariationSourcesTotal(sources);
    for (const CvrClientVariationEntry& entry : entries) {
        summary.amount += entry.amount;
    }
    // The count is of items, not of money: two sources and one entry give "3 variations" even when
    // their amounts cancel to zero.
    summary.count = int(sources.size() + entries.size());
    summary.caption = summary.count == 0 ? QStringLiteral("Add variations")
                                         : QString::number(summary.count) + QStringLiteral(" variation") +
                                               (summary.count == 1 ? QString() : QStringLiteral("s"));
    return summary;
}

} // namespace corvane::cvr
