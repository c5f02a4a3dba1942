/*
 * Holds the decisions behind the tender dialogs as functions without shared state: reading typed
 * numbers and times, proposing defaults, and choosing a status, a list position or an archive
 * reason. Typed input that cannot be read comes back as none rather than as an error. The two
 * value parsers strip characters first and then share the same decimal check.
 */
#include "features/preconstruction/domain/tender_dialog_rules.h"

#include "core/text/uk_format.h"

#include <QRegularExpression>

#include <cmath>

namespace corvane::preconstruction {

std::optional<double> parseTenderDecimal(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseAddedTenderValue(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QLatin1Char(',')).remove(QChar(0x00A3));
    return parseTenderDecimal(cleaned);
}

std::optional<double> parseEditedTenderValue(const QString& text) {
    QString cleaned = text;
    cleaned.remove(QLatin1Char(','));
    return parseTenderDecimal(cleaned);
}

std::optional<QTime> parseTenderReturnTime(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    // The pattern admits any two digits, so the ranges are checked here: "9:05" passes, "24:00"
    // and "12:60" do not.
    if (hour > 23 || minute > 59) {
        return std::nullopt;
    }
    return QTime(hour, minute);
}

double newTenderProgress(TenderWorkStatus stage) {
    switch (stage) {
    case TenderWorkStatus::estimating:
        return 0.35;
    case TenderWorkStatus::internalReview:
        return 0.82;
    case TenderWorkStatus::submitted:
        return 1.0;
    default:
        return 0.12;
    }
}

DateTime defaultTenderReturn(const DateTime& now) {
    // The day is moved before the time is set, so a clock change within the 28 days leaves the
    // return at 17:00: from 3 March it falls on 31 March.
    const QDate day = now.toLocal().toQDateTime().date().addDays(28);
    return DateTime::fromQDateTime(QDateTime(day, QTime(17, 0)));
}

QString optionalTenderDateText(const QString& label, const std::optional<QDate>& date) {
    if (!date) {
        return label + QStringLiteral(" \u00b7 not recorded");
    }
    return label + QStringLiteral(" \u00b7 ") + text::formatDate(*date, QStringLiteral("d MMM yyyy"));
}

QDate optionalTenderDateLastDate(const QDate& today) {
    return QDate(today.year() + 10, 1, 1);
}

TenderWorkStatus statusAfterEstimatorAllocation(TenderWorkStatus status, BidGateDecision gate) {
    if (gate != BidGateDecision::bid) {
        return status;
    }
    switch (status) {
    case TenderWorkStatus::decisionRequired:
    case TenderWorkStatus::approvedToContact:
    case TenderWorkStatus::tenderRequested:
    case TenderWorkStatus::received:
        return TenderWorkStatus::estimating;
    default:
        return status;
    }
}

int preselectedEstimatorIndex(const QStringList& memberIds, const QStringList& names, const TenderRecord& tender) {
    const QString stored = tender.workflowExceptions.value(QStringLiteral("lead_estimator_member_id"));
    for (int i = 0; i < memberIds.size(); ++i) {
        // Each candidate is tested by id and by name before the next, so list order decides
        // between an id match and a name match. An empty stored id is ruled out, and names may be
        // shorter than memberIds.
        if ((!stored.isEmpty() && memberIds.at(i) == stored) || (tender.estimator && i < names.size() && names.at(i) == *tender.estimator)) {
            return i;
        }
    }
    return 0;
}

QString tenderArchiveReason(const QString& outcome, const QString& note) {
    const QString trimmed = note.trimmed();
    if (!trimmed.isEmpty()) {
        return trimmed;
    }
    return outcome == QLatin1String("withdrawn") ? QStringLiteral("Tender withdrawn.") : QStringLiteral("Tender recorded as lost.");
}

} // namespace corvane::preconstruction
