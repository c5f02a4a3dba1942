/*
 * Turns the page's figures and states into display texts, colours and choices, and reads the
 * proposed margin back from typed text. The functions keep no state, so equal input gives equal
 * output. cvrMetrics brings most of them together: it formats the figures and takes its accents
 * from cvrRagColour and cvrIncomeDifferenceLook. Percentages have two forms, one decimal place for
 * display and up to two for the editable margin.
 */
#include "features/cvr/presentation/cvr_page_texts.h"

#include "core/money/cvr_money.h"
#include "core/text/uk_format.h"
#include "features/cvr/presentation/cvr_page_controller.h"

#include <QLocale>

#include <cmath>

namespace corvane::cvr {

namespace {

QString moneyText(double pounds) {
    return cvrMoneyText(CvrMoney::fromPounds(pounds));
}

} // namespace

QColor cvrRagColour(CvrRag rag) {
    switch (rag) {
    case CvrRag::green:
        return cvr_colours::green;
    case CvrRag::amber:
        return cvr_colours::amber;
    // Red leaves the switch and shares the final return, so a value outside the enum is shown as
    // red too.
    case CvrRag::red:
        break;
    }
    return cvr_colours::red;
}

QString cvrPagePercentText(double percent) {
    if (!std::isfinite(percent)) {
        return QStringLiteral("0.0");
    }
    // Rounded on the shortest decimal text, so 1.15 reads "1.2" as written, not as stored.
    const QString written = QString::number(std::abs(percent), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = written.indexOf(u'.');
    const QString whole = point < 0 ? written : written.left(point);
    const QString fraction = point < 0 ? QString() : written.mid(point + 1);
    // Works in whole tenths so that a carry needs no special case: 9.96 gives 99 tenths, the
    // second decimal 6 raises it to 100, and the text is "10.0". Only the second decimal decides,
    // so 2.149 stays at 21 tenths and reads "2.1".
    qint64 tenths = whole.toLongLong() * 10 + (fraction.isEmpty() ? 0 : fraction.at(0).digitValue());
    if (fraction.size() > 1 && fraction.at(1).digitValue() >= 5) {
        ++tenths;
    }
    const QString text = QString::number(tenths / 10) + u'.' + QString::number(tenths % 10);
    // The sign was dropped by std::abs and returns only for a non-zero result, so -0.04 reads
    // "0.0" and not "-0.0".
    return percent < 0 && tenths != 0 ? u'-' + text : text;
}

// The column counts 8, 4, 2 and 1 all divide the eight metrics evenly, so no row is left
// part-filled. Adding or removing a metric calls for another look at them.
int cvrMetricColumns(int width) {
    if (width >= 1500) {
        return 8;
    }
    if (width >= 1050) {
        return 4;
    }
    if (width >= 680) {
        return 2;
    }
    return 1;
}

// The match is tested before the sign, so a small difference that cvrIncomeMatches accepts is
// never shown as an amount to allocate or an excess. A positive difference means agreed value not
// yet spread over the rows.
CvrIncomeDifferenceLook cvrIncomeDifferenceLook(double incomeDifference) {
    if (cvrIncomeMatches(incomeDifference)) {
        return {QStringLiteral("CVR income matches the agreed value"), cvr_colours::green};
    }
    if (incomeDifference > 0) {
        return {QStringLiteral("Still to allocate to CVR rows"), cvr_colours::amber};
    }
    return {QStringLiteral("CVR rows exceed the agreed value"), cvr_colours::red};
}

QList<CvrMetric> cvrMetrics(const CvrPageFigures& figures) {
    // An unknown margin gets a fixed text and a neutral colour, and the last metric then carries
    // no rating, so a missing margin is not presented as a good or bad one.
    const QString margin = figures.marginKnown ? cvrPagePercentText(figures.forecastMargin) + u'%' : kCvrNoMarginText;
    const QColor ragColour = cvrRagColour(figures.rag);
    const QColor marginColour = figures.marginKnown ? ragColour : cvr_colours::slate;
    const CvrIncomeDifferenceLook difference = cvrIncomeDifferenceLook(figures.incomeDifference);
    return {
        {QStringLiteral("Current agreed value"), moneyText(figures.position.currentAgreedValue.toDouble()),
         QStringLiteral("Approved income only"), QStringLiteral("verified"), cvr_colours::green, std::nullopt},
        {QStringLiteral("CVR client income"), moneyText(figures.clientIncome),
         QStringLiteral("Total allocated across active CVR rows"), QStringLiteral("payments"), cvr_colours::teal,
         std::nullopt},
        {QStringLiteral("Income difference"), moneyText(figures.incomeDifference), difference.detail,
         QStringLiteral("balance"), difference.accent, std::nullopt},
        {QStringLiteral("Approved variations"), moneyText(figures.approvedVariationsTotal),
         QStringLiteral("All approved client variations in the selected Financial Statement"),
         QStringLiteral("approval"), cvr_colours::green, std::nullopt},
        {QStringLiteral("Pending variations"), moneyText(figures.pendingVariations),
         QStringLiteral("Excluded from reported profit"), QStringLiteral("pending"), cvr_colours::amber, std::nullopt},
        {QStringLiteral("Forecast final cost"), moneyText(figures.forecastFinalCost),
         QStringLiteral("Costs to date, accruals and remaining forecast"), QStringLiteral("receipt"),
         cvr_colours::skyBlue, std::nullopt},
        {QStringLiteral("Forecast profit"), moneyText(figures.forecastProfit),
         figures.marginKnown ? QStringLiteral("Margin ") + margin + QStringLiteral(" \u00B7 before risks and opportunities")
                             : kCvrNoCostsText,
         QStringLiteral("trending"), ragColour, std::nullopt},
        {QStringLiteral("Overall profit %"), margin,
         figures.marginKnown ? QStringLiteral("Forecast profit divided by the current agreed contract value") : kCvrNoCostsText,
         QStringLiteral("percent"), marginColour, figures.marginKnown ? std::optional<CvrRag>(figures.rag) : std::nullopt},
    };
}

QString cvrProposedMarginText(double percent) {
    // Uses whole hundredths to avoid binary fractions in the text. 12.5 becomes 1250, which gives
    // "12" and "50", and loses its last zero to read "12.5".
    const qint64 hundredths = cvrPence(percent);
    QString text = QString::number(std::abs(hundredths) / 100);
    const qint64 fraction = std::abs(hundredths) % 100;
    if (fraction != 0) {
        // The fraction is padded to two digits, so 7.05 keeps its zero instead of reading "7.5".
        // Zeros are trimmed only when there is a fraction, which leaves the zero of a whole "10"
        // alone.
        text += u'.' + QStringLiteral("%1").arg(fraction, 2, 10, QChar(u'0'));
        while (text.endsWith(u'0')) {
            text.chop(1);
        }
    }
    return hundredths < 0 ? u'-' + text : text;
}

std::optional<double> cvrProposedMarginFrom(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < -100 || value > 100) {
        return std::nullopt;
    }
    return value;
}

// The direction is put in words, so the number is shown without a sign: a forecast of 8.2 against
// 10 reads "1.8 percentage points below proposed". Equal margins count as ahead.
CvrMarginDistance cvrMarginDistance(double forecastMargin, double proposedMargin) {
    const double distance = forecastMargin - proposedMargin;
    const bool ahead = distance >= 0;
    return {cvrPagePercentText(std::abs(distance)) + QStringLiteral(" percentage points ") +
                (ahead ? QStringLiteral("ahead of") : QStringLiteral("below")) + QStringLiteral(" proposed"),
            ahead};
}

CvrSaveButtonLook cvrSaveButtonLook(bool hasRecord, bool closed, bool saving, bool saved) {
    // A closed record is settled first and overrides the saving and saved states. Without a record
    // the closed flag is ignored and the button below stays disabled.
    if (hasRecord && closed) {
        return {QStringLiteral("Closed period"), QStringLiteral("lock"), false,
                QStringLiteral("This reporting-period snapshot is closed and cannot be changed.")};
    }
    CvrSaveButtonLook look;
    // Saving wins over saved, so a new save started on an already saved record shows "Saving" and
    // not the tick.
    look.label = saving ? QStringLiteral("Saving") : saved ? QStringLiteral("Saved") : QStringLiteral("Save");
    look.icon = saved && !saving ? QStringLiteral("tick") : QStringLiteral("save");
    look.enabled = hasRecord;
    look.tooltip = saved ? QStringLiteral("Saved securely to Supabase. Linked Financial Statement and Labour Model "
                                          "values are reconciled.")
                         : QStringLiteral("Save this live CVR position securely to Supabase.");
    return look;
}

QList<CvrChoice> cvrPeriodChoices(const QList<CvrRecord>& records) {
    QList<CvrChoice> choices;
    for (const CvrRecord& record : records) {
        // The label is for reading only; cvrPeriodKey is what identifies the record, so the
        // wording can change without affecting selection.
        const QString state = record.closedAt ? QStringLiteral("CLOSED") : QStringLiteral("LIVE");
        choices.append({state + QStringLiteral(" \u00B7 ") +
                            text::formatDate(record.periodEnding, QStringLiteral("dd MMM yyyy")),
                        cvrPeriodKey(record)});
    }
    return choices;
}

QList<CvrChoice> cvrScopeChoices(const std::vector<commercial::ProjectFinancialStatement>& statements) {
    QList<CvrChoice> choices;
    for (const commercial::ProjectFinancialStatement& statement : statements) {
        choices.append({statement.name, statement.id});
    }
    // The combined entry comes last and needs at least two statements, since with one it would
    // repeat the same scope. It uses a reserved id in place of a statement's own.
    if (statements.size() >= 2) {
        choices.append({QStringLiteral("Combined project"), QString::fromUtf16(kCombinedProjectStatementId)});
    }
    return choices;
}

} // namespace corvane::cvr
