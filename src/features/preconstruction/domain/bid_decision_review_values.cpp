/*
 * Turns the JSON values of a decision snapshot into the texts a reader sees. Strings and other
 * JSON kinds go through one conversion, reviewValueText, and the other functions then trim, parse
 * or decorate its result. A missing or unusable value ends as a fallback text, while a section
 * without text is left out of the list. Nothing is kept between calls.
 */
#include "features/preconstruction/domain/bid_decision_review_values.h"

#include "core/text/number_text.h"
#include "core/text/uk_format.h"
#include "core/time/date_time.h"

#include <cmath>
#include <optional>

namespace corvane::preconstruction {
namespace {

const QString kReviewNotRecorded = QStringLiteral("Not recorded");

QString reviewValueText(const Json& value) {
    if (value.is_null()) {
        return {};
    }
    // A string is taken out as it is, because dumping it would put JSON quotes round it; the
    // number 12.5 and the string "12.5" so give the same text.
    if (value.is_string()) {
        return json::toQString(value.get<std::string>());
    }
    return json::dump(value);
}

} // namespace

QString reviewSnapshotText(const Json& snapshot, const char* key, const QString& fallback) {
    const QString text = reviewValueText(json::member(snapshot, key)).trimmed();
    return text.isEmpty() ? fallback : text;
}

QString reviewMoneyText(const Json& value) {
    std::optional<double> amount;
    if (value.is_number()) {
        amount = value.get<double>();
    } else if (!value.is_null()) {
        amount = text::parseDecimal(reviewValueText(value));
    }
    // The finite check must come before the rounding, since llround has no defined result for
    // infinity or NaN.
    if (!amount || !std::isfinite(*amount)) {
        return kReviewNotRecorded;
    }
    // Halves round away from zero, so 1249999.5 is shown as 1,250,000.
    return QStringLiteral("GBP ") + text::formatGrouped(qint64(std::llround(*amount)));
}

QString reviewDateText(const Json& value) {
    const std::optional<DateTime> moment = DateTime::parse(reviewValueText(value).trimmed());
    if (!moment || !moment->isValid()) {
        return kReviewNotRecorded;
    }
    // The shift to local time comes before the date and time are taken apart, because it can
    // change the day: 23:30 UTC on 30 June is 00:30 on 1 July in British summer time.
    const QDateTime local = moment->toLocal().toQDateTime();
    return text::formatDate(local.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(" \u00b7 ")
           + local.time().toString(QStringLiteral("HH:mm"));
}

QString reviewMarginText(const Json& value) {
    if (value.is_null()) {
        return kReviewNotRecorded;
    }
    return reviewValueText(value) + QLatin1Char('%');
}

Json reviewProjectSnapshot(const Json& snapshot) {
    const Json& project = json::member(snapshot, "project_snapshot");
    return project.is_object() ? project : Json::object();
}

QList<ReviewSection> reviewSections(const Json& snapshot) {
    static const struct {
        const char* label;
        const char* key;
    } sections[] = {
        {"Executive summary", "executive_summary"},
        {"Scope, procurement & key dates", "scope_and_procurement"},
        {"Strategic fit & client position", "strategic_fit"},
        {"Commercial position", "commercial_position"},
        {"Tendering capacity", "tendering_capacity"},
        {"Delivery capacity", "delivery_capacity"},
        {"Key risks & controls", "key_risks"},
        {"Win strategy", "win_strategy"},
        {"Assumptions & conditions", "assumptions_and_conditions"},
    };
    QList<ReviewSection> shown;
    for (const auto& section : sections) {
        const QString text = reviewSnapshotText(snapshot, section.key);
        if (!text.isEmpty()) {
            shown.append({QString::fromLatin1(section.label), text});
        }
    }
    return shown;
}

} // namespace corvane::preconstruction
