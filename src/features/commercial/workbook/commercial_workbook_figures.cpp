/*
 * Computes the amounts cached in the workbook's formula cells, straight from the statement data.
 * Doubles become Money one by one through workbookAmount() before anything is added, so sums carry
 * no binary rounding. Section totals and status sums feed reconciliationFigures(), which builds
 * each later figure on earlier ones. Only the VAT percentage takes a longer path, as an exact
 * decimal fraction that is rounded at the end.
 */
#include "features/commercial/workbook/commercial_workbook_figures.h"

#include "core/money/money_fraction.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace corvane::commercial {

namespace {

// A decimal as mantissa × 10^-scale, read from the shortest text of a double ("3.3333333333333335",
// "1e-07"); none for text of more digits than 64 bits hold.
struct ScaledDecimal {
    qint64 mantissa = 0;
    int scale = 0;
};

// "3.3333333333333335" gives the mantissa 33333333333333335 and scale 16, while "1e-07" gives 1
// and scale 7. The scale goes negative for large values: "2.5e+20" gives 25 and -19.
std::optional<ScaledDecimal> scaledDecimal(double value) {
    const QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    ScaledDecimal out;
    bool negative = false;
    bool afterPoint = false;
    int digits = 0;
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'-') {
        negative = true;
        ++i;
    }
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.') {
            afterPoint = true;
        } else if (c.isDigit()) {
            // Any 18 digits fit a qint64, so the mantissa can't overflow. Leading zeros count
            // towards the limit as well.
            if (++digits > 18) {
                return std::nullopt;
            }
            out.mantissa = out.mantissa * 10 + c.digitValue();
            if (afterPoint) {
                ++out.scale;
            }
        } else if (c == u'e' || c == u'E') {
            bool ok = false;
            const int exponent = text.mid(i + 1).toInt(&ok);
            if (!ok) {
                return std::nullopt;
            }
            out.scale -= exponent;
            break;
        } else {
            return std::nullopt;
        }
    }
    if (negative) {
        out.mantissa = -out.mantissa;
    }
    return out;
}

// Gives 1 for a zero or negative exponent. The result fits a qint64 up to an exponent of 18, which
// callers must not exceed.
qint64 powerOfTen(int exponent) {
    qint64 power = 1;
    while (exponent-- > 0) {
        power *= 10;
    }
    return power;
}

} // namespace

Money workbookAmount(double value) {
    return Money::fromDouble(value).value_or(Money());
}

Money netMovement(const CommercialXlsxLine& line) {
    return workbookAmount(line.add) - workbookAmount(line.omit);
}

WorkbookSectionTotals sectionTotals(const QList<CommercialXlsxLine>& lines) {
    WorkbookSectionTotals totals;
    for (const CommercialXlsxLine& line : lines) {
        totals.omit += workbookAmount(line.omit);
        totals.add += workbookAmount(line.add);
        totals.net += netMovement(line);
    }
    return totals;
}

Money statusValue(const QList<CommercialXlsxLine>& provisional, const QList<CommercialXlsxLine>& variations,
                  const QStringList& words) {
    Money total;
    for (const QList<CommercialXlsxLine>* lines : {&provisional, &variations}) {
        for (const CommercialXlsxLine& line : *lines) {
            // Only the status is put into lower case, so `words` must already be in lower case to
            // match.
            const QString status = line.clientApprovalStatus.toLower();
            for (const QString& word : words) {
                if (status.contains(word)) {
                    total += netMovement(line);
                    // A line counts once even when its status contains several of the words.
                    break;
                }
            }
        }
    }
    return total;
}

Money percentOf(Money amount, double percent) {
    if (!std::isfinite(percent)) {
        return Money();
    }
    if (const std::optional<ScaledDecimal> decimal = scaledDecimal(percent)) {
        const std::optional<Money> mantissa = Money::fromUnits(decimal->mantissa);
        // amount × mantissa / 10^scale / 100; times() counts the mantissa in millionths.
        const int shift = 4 - decimal->scale;
        // For 17.5 the mantissa is 175 and the scale 1, so the shift is 3: 175 millionths times
        // 1000 is 0.175, the wanted factor. For 20 it is 20 millionths times 10000, or 0.2.
        if (mantissa && shift >= -36 && shift <= 11) {
            MoneyFraction fraction(amount);
            fraction.times(*mantissa);
            int left = shift;
            // Large divisors are split to stay within powerOfTen(): a shift of -20 divides by
            // 10^18 and then by 100. Nothing is rounded between the steps.
            while (left < 0) {
                const int step = std::min(-left, 18);
                fraction.dividedBy(powerOfTen(step));
                left += step;
            }
            if (left > 0) {
                fraction.times(*Money::fromPounds(powerOfTen(left)));
            }
            if (const std::optional<Money> exact = fraction.rounded()) {
                return *exact;
            }
        }
    }
    // A percent too fine or too large to hold exactly: the nearest the doubles give.
    return workbookAmount(amount.toDouble() * percent / 100);
}

QStringList approvedStatusWords() {
    return {QStringLiteral("approved"), QStringLiteral("agreed")};
}

QStringList pendingStatusWords() {
    return {QStringLiteral("pending"), QStringLiteral("review"), QStringLiteral("disputed")};
}

// With a contract sum of 1000, approved movement 200, pending 50, 900 invoiced and VAT at 20, the
// approved account is 1200, the outstanding amount 300, the potential account 1250, VAT 250 and
// the gross total 1500. VAT is taken on the potential account, so pending movement is included.
ReconciliationFigures reconciliationFigures(const CommercialFinancialXlsxData& data) {
    const WorkbookSectionTotals provisional = sectionTotals(data.provisionalSumLines);
    const WorkbookSectionTotals variations = sectionTotals(data.variationLines);
    ReconciliationFigures f;
    f.totalOmits = provisional.omit + variations.omit;
    f.totalAdds = provisional.add + variations.add;
    f.approvedMovement = statusValue(data.provisionalSumLines, data.variationLines, approvedStatusWords());
    f.pendingReview = statusValue(data.provisionalSumLines, data.variationLines, pendingStatusWords());
    f.approvedFinalAccount = workbookAmount(data.contractSum) + f.approvedMovement;
    for (const CommercialXlsxValuation& valuation : data.valuations) {
        f.currentValuation += workbookAmount(valuation.netValue);
    }
    const Money outstanding = f.approvedFinalAccount - f.currentValuation;
    f.agreedOutstanding = outstanding.sign() < 0 ? Money() : outstanding;
    f.potentialFinalAccount = f.approvedFinalAccount + f.pendingReview;
    f.vatTotal = percentOf(f.potentialFinalAccount, data.vatRate);
    f.grossTotal = f.potentialFinalAccount + f.vatTotal;
    return f;
}

} // namespace corvane::commercial
