/*
 * Reads typed or stored money into exact Money and writes Money back as display text. Text is
 * tried first as an expression: it is reduced to digits, points and operators, cut into signed
 * terms, each term evaluated as a fraction, and the results added under a range check. When that
 * gives nothing, the digits, points and minus signs are read as one decimal, and a failure there
 * becomes 0. The JSON reader, the line value and the review test all rest on that text reader, so
 * they share its fallback to 0.
 */
#include "features/commercial/domain/statement_money.h"

#include "core/money/money_fraction.h"
#include "core/money/typed_amount.h"
#include "core/text/uk_format.h"

#include <algorithm>

namespace corvane::commercial {
namespace {

const Money kReviewableThreshold = *Money::fromDecimalText(u"0.0001");

// Minus is left out, so '-75' stays a plain decimal; once another operator is present a minus does
// subtract, and '10+5-3' gives 12.
bool isOperator(QChar c) {
    return c == u'*' || c == u'/' || c == u'+';
}

QString keptCharacters(const QString& text, QStringView extra) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if ((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || extra.contains(c)) {
            kept.append(c);
        }
    }
    return kept;
}

std::optional<Money> sumChecked(Money total, Money term) {
    // Both are within the range, so the plain sum fits 64 bits; leaving the range fails.
    return Money::fromUnits(total.units() + term.units());
}

// Whole pence as "1234.56" with `grouped` thousands.
QString penceText(qint64 magnitudePence, bool grouped) {
    const qint64 pounds = magnitudePence / 100;
    const QString whole = grouped ? text::formatGrouped(pounds) : QString::number(pounds);
    return whole + u'.' + QString::number(magnitudePence % 100).rightJustified(2, u'0');
}

} // namespace

std::optional<Money> parseExpressionProduct(const QString& term) {
    std::optional<MoneyFraction> product;
    for (const QString& factor : term.split(u'*')) {
        const QStringList pieces = factor.split(u'/');
        const std::optional<Money> first = Money::fromDecimalText(pieces.first().trimmed());
        if (!first) {
            return std::nullopt;
        }
        // '6/2*3' runs as 6, divided by 2, times 3, giving 9. Nothing is rounded between steps, so
        // '10/3*3' comes back to 10.
        if (product) {
            product->times(*first);
        } else {
            product.emplace(*first);
        }
        for (qsizetype index = 1; index < pieces.size(); ++index) {
            const std::optional<Money> divisor = Money::fromDecimalText(pieces[index].trimmed());
            if (!divisor || divisor->isZero()) {
                return std::nullopt;
            }
            product->dividedBy(*divisor);
        }
    }
    return product->rounded();
}

std::optional<Money> parseSimpleExpression(const QString& text) {
    QString lowered = text.trimmed().toLower();
    // Lowering the text first lets one replacement cover both "x" and "X": '12 X 450' becomes
    // '12*450' once the spaces are dropped, and gives 5400.
    lowered.replace(QChar(0x00D7), u'*').replace(u'x', u'*');
    const QString kept = keptCharacters(lowered, u"+*/");
    if (kept.isEmpty() || std::none_of(kept.begin(), kept.end(), isOperator)) {
        return std::nullopt;
    }
    // Signed terms: an optional sign and the run of characters up to the next sign.
    Money sum;
    bool evaluated = false;
    qsizetype at = 0;
    while (at < kept.size()) {
        const qsizetype start = at;
        if (kept[at] == u'+' || kept[at] == u'-') {
            ++at;
        }
        // A sign ends the term wherever it stands, so '200+350-50' is cut into '200', '+350' and
        // '-50'. In '2*-3' the first term is '2*', whose missing operand makes the whole
        // expression fail.
        while (at < kept.size() && kept[at] != u'+' && kept[at] != u'-') {
            ++at;
        }
        QStringView body = QStringView(kept).sliced(start, at - start);
        bool negative = false;
        if (body.startsWith(u'+')) {
            body = body.sliced(1);
        } else if (body.startsWith(u'-')) {
            body = body.sliced(1);
            negative = true;
        }
        const std::optional<Money> value = parseExpressionProduct(body.toString());
        if (!value) {
            return std::nullopt;
        }
        const std::optional<Money> next = sumChecked(sum, negative ? -*value : *value);
        if (!next) {
            return std::nullopt;
        }
        sum = *next;
        evaluated = true;
    }
    if (!evaluated) {
        return std::nullopt;
    }
    return sum;
}

Money parseMoney(const QString& text) {
    if (const std::optional<Money> expression = parseSimpleExpression(text)) {
        return *expression;
    }
    const QString kept = keptCharacters(text, {});
    return Money::fromDecimalText(kept).value_or(Money());
}

Money parseMoney(const Json& value) {
    if (value.is_null()) {
        return Money();
    }
    if (value.is_number_integer()) {
        // An unsigned number above the limit must be stopped before the signed read below, which
        // could turn it negative.
        if (value.is_number_unsigned() && value.get<quint64>() > quint64(Money::kMaxUnits)) {
            return Money();
        }
        return Money::fromPounds(value.get<qint64>()).value_or(Money());
    }
    if (value.is_number_float()) {
        return Money::fromDouble(value.get<double>()).value_or(Money());
    }
    if (value.is_string()) {
        return parseMoney(QString::fromStdString(value.get<std::string>()));
    }
    // Booleans, lists and objects arrive here as their JSON text; 'true' keeps no character and
    // reads 0.
    return parseMoney(json::dump(value));
}

bool statementMoneyTextReads(const QString& text) {
    if (!readTypedAmount(text, TypedSign::MayBeNegative).refused()) {
        return true;
    }
    // The expression reader drops characters it does not know, so without this check '12k*2' would
    // pass and count as 24.
    static const QString expressionCharacters = QStringLiteral("0123456789., +-*/xX\u00D7\u00A3");
    for (const QChar c : text) {
        if (!expressionCharacters.contains(c)) {
            return false;
        }
    }
    return parseSimpleExpression(text).has_value();
}

QString moneyText(Money amount) {
    const qint64 pence = amount.pence();
    if (pence == 0) {
        return QStringLiteral("GBP 0.00");
    }
    return (pence < 0 ? QStringLiteral("-GBP ") : QStringLiteral("GBP ")) +
           penceText(pence < 0 ? -pence : pence, true);
}

QString twoDecimals(Money amount) {
    // The sign comes from the rounded pence, not from the amount, so -0.001 gives "0.00" and not
    // "-0.00".
    const qint64 pence = amount.pence();
    return (pence < 0 ? QStringLiteral("-") : QString()) + penceText(pence < 0 ? -pence : pence, false);
}

Money lineValue(const QString& quantity, const QString& rate) {
    const Money quantityValue = parseMoney(quantity);
    const Money rateValue = parseMoney(rate);
    if (quantityValue.isZero() || rateValue.isZero()) {
        return Money();
    }
    return quantityValue.times(rateValue).value_or(Money());
}

bool isClientReviewableProvisionalSum(const QString& omit, const QString& add) {
    // Both sides are compared without their sign, so an omit of '-50' counts just as '50' does;
    // exactly 0.0001 does not.
    return parseMoney(omit).abs() > kReviewableThreshold || parseMoney(add).abs() > kReviewableThreshold;
}

Money moneyOfNumber(const projects::ProjectNumber& number) {
    if (const qint64* whole = std::get_if<qint64>(&number)) {
        return Money::fromPounds(*whole).value_or(Money());
    }
    return Money::fromDouble(std::get<double>(number)).value_or(Money());
}

} // namespace corvane::commercial
