/*
 * Works out the texts, colours and picker ranges for a tender's dashboard row and turns the
 * follow-up dialog's entries into values to write. The dialog's state is first filled from the
 * tender, then read by the three picker ranges, and finally checked and converted when the dialog
 * closes. Day comparisons use local calendar dates, while the saved times are written as UTC
 * texts. Nothing is stored here: the caller gets the outcome and acts on its kind.
 */
#include "features/dashboard/domain/tender_row_status.h"

#include "features/dashboard/domain/dashboard_text.h"

#include <QRegularExpression>
#include <QTime>

namespace corvane::dashboard {

namespace {

// Callers pass the size of the difference, negating it first when it is below zero, so the text
// carries no minus sign.
QString tenderDayCount(qint64 days) {
    return QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

QDate tenderPickerClamp(const QDate& day, const QDate& first, const QDate& last) {
    if (day < first) {
        return first;
    }
    return day > last ? last : day;
}

} // namespace

bool isSubmittedTender(const preconstruction::PreconstructionTenderSummary& tender) {
    return tender.status == QLatin1String("submitted") || tender.status == QLatin1String("won");
}

qint64 localDaysBetween(const DateTime& from, const DateTime& to) {
    return from.toLocal().date().daysTo(to.toLocal().date());
}

TenderReturnStatus tenderReturnStatus(const preconstruction::PreconstructionTenderSummary& tender,
                                      const DateTime& now) {
    if (isSubmittedTender(tender)) {
        // The comparison needs both dates, so a lack of either ends here; the dereferences below
        // depend on it.
        if (!tender.submittedAt || !tender.returnDate) {
            return {QStringLiteral("Actual submission date not recorded"), kTenderStatusGreen};
        }
        // Positive means submitted before the return day: submitted on 3 June for a return on 5
        // June gives 2, "2 days early". The time of day plays no part, so a submission later on
        // the return day itself is still on time.
        const qint64 early = localDaysBetween(*tender.submittedAt, *tender.returnDate);
        const QString submitted =
            QStringLiteral("Submitted ") + date(std::optional<QDate>(tender.submittedAt->toLocal().date()));
        if (early >= 1) {
            return {submitted + QStringLiteral(" · ") + tenderDayCount(early) + QStringLiteral(" early"),
                    kTenderStatusGreen};
        }
        if (early == 0) {
            return {submitted + QStringLiteral(" · on time"), kTenderStatusGreen};
        }
        return {submitted + QStringLiteral(" · ") + tenderDayCount(-early) + QStringLiteral(" late"), kTenderStatusRed};
    }
    if (!tender.returnDate) {
        return {QStringLiteral("Return date needed"), kTenderStatusGrey};
    }
    const qint64 left = localDaysBetween(now, *tender.returnDate);
    if (left >= 1) {
        // Seven days left is still amber, eight is grey.
        return {QStringLiteral("Due in ") + tenderDayCount(left), left <= 7 ? kTenderStatusAmber : kTenderStatusGrey};
    }
    if (left == 0) {
        return {QStringLiteral("Due today"), kTenderStatusAmber};
    }
    return {tenderDayCount(-left) + QStringLiteral(" overdue"), kTenderStatusRed};
}

QString tenderReturnHeading(const preconstruction::PreconstructionTenderSummary& tender) {
    // Tested first, so a reopened tender gets this heading even when its status also counts as
    // submitted.
    if (tender.isRevisionCycle()) {
        return QStringLiteral("Tender resubmission");
    }
    return isSubmittedTender(tender) ? QStringLiteral("Tender deadline") : QStringLiteral("Tender return");
}

TenderFollowUpEntry TenderFollowUpEntry::forTender(const preconstruction::PreconstructionTenderSummary& tender,
                                                   const DateTime& now) {
    TenderFollowUpEntry entry;
    entry.statusText = tender.followUpStatus.value_or(QString());
    if (tender.masterProgrammeProbability) {
        entry.likelihoodText = QString::number(*tender.masterProgrammeProbability);
    }
    // The time text is taken from this local value, so the two agree when the dialog opens.
    // Without a return date both start from now.
    entry.returnAt = tender.returnDate ? tender.returnDate->toLocal() : now.toLocal();
    entry.returnTimeText = entry.returnAt.toQDateTime().toString(QStringLiteral("HH:mm"));
    entry.contactedAt = tender.lastFollowUpAt ? tender.lastFollowUpAt->toLocal() : now.toLocal();
    if (tender.nextFollowUpAt) {
        entry.nextFollowUpAt = tender.nextFollowUpAt->toLocal();
    }
    return entry;
}

TenderPickerRange tenderReturnDatePickerRange(const TenderFollowUpEntry& entry, const DateTime& now) {
    const QDate first(2020, 1, 1);
    // Only the year of now matters: on any day in 2025 the last day is 1 Jan 2030.
    const QDate last(now.toLocal().date().year() + 5, 1, 1);
    return {first, last, tenderPickerClamp(entry.returnAt.toLocal().date(), first, last)};
}

TenderPickerRange tenderContactedPickerRange(const TenderFollowUpEntry& entry, const DateTime& now) {
    const QDate first(2020, 1, 1);
    const QDate last(now.toLocal().date().year() + 2, 1, 1);
    return {first, last, tenderPickerClamp(entry.contactedAt.toLocal().date(), first, last)};
}

TenderPickerRange tenderNextFollowUpPickerRange(const TenderFollowUpEntry& entry, const DateTime& now) {
    const QDate first = now.toLocal().date();
    const QDate last(first.year() + 2, 1, 1);
    // A stored follow-up that has already passed is clamped to today, because the range starts
    // there.
    const QDate opening = entry.nextFollowUpAt ? entry.nextFollowUpAt->toLocal().date() : first.addDays(7);
    return {first, last, tenderPickerClamp(opening, first, last)};
}

std::optional<qint64> tenderLikelihoodOf(const QString& text) {
    // Static, so the pattern is compiled once. It has to match the whole text, which keeps a
    // number followed by other characters from being read in part.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    const QString trimmed = text.trimmed();
    if (!whole.match(trimmed).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok) {
        // Too many digits for a number: certainly outside 0 to 100.
        return trimmed.startsWith(QLatin1Char('-')) ? -1 : 101;
    }
    return value;
}

TenderFollowUpOutcome tenderFollowUpOutcome(bool saveChosen, const TenderFollowUpEntry& entry) {
    TenderFollowUpOutcome outcome;
    const QString status = entry.statusText.trimmed();
    const std::optional<qint64> likelihood = tenderLikelihoodOf(entry.likelihoodText);
    static const QRegularExpression timePattern(QStringLiteral("^([0-9]{1,2}):([0-9]{2})$"));
    const QRegularExpressionMatch time = timePattern.match(entry.returnTimeText.trimmed());
    // Comes before the checks, so cancelling or leaving the status blank never shows a refusal.
    if (!saveChosen || status.isEmpty()) {
        return outcome;
    }
    // Without a match both become -1, so one range test covers malformed text and impossible times
    // alike. "7:05" gives 7 and 5 and passes; "24:00" matches the pattern but fails on the hour.
    const int hour = time.hasMatch() ? time.captured(1).toInt() : -1;
    const int minute = time.hasMatch() ? time.captured(2).toInt() : -1;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        outcome.kind = TenderFollowUpOutcome::Kind::Refused;
        outcome.message = kTenderReturnTimeMessage;
        return outcome;
    }
    // The date comes from the picker's value and the time from the typed text; the time held in
    // the entry's return value is dropped. The hour and minute must already be in range here.
    const DateTime returnAt = DateTime::fromQDateTime(
        QDateTime(entry.returnAt.toLocal().date(), QTime(hour, minute), Qt::LocalTime));
    // Checked after the time, so when both are wrong the time message is the one shown.
    if (likelihood && (*likelihood < 0 || *likelihood > 100)) {
        outcome.kind = TenderFollowUpOutcome::Kind::Refused;
        outcome.message = kTenderLikelihoodMessage;
        return outcome;
    }
    outcome.kind = TenderFollowUpOutcome::Kind::Save;
    outcome.summary = status;
    outcome.values = Json::object();
    outcome.values["follow_up_status"] = json::fromText(status);
    outcome.values["tender_return_at"] = json::fromText(returnAt.toUtcIsoString());
    outcome.values["last_follow_up_at"] = json::fromText(entry.contactedAt.toUtcIsoString());
    // An explicit null keeps the key present when no follow-up is set. The likelihood below is
    // treated the same way.
    outcome.values["next_follow_up_at"] =
        entry.nextFollowUpAt ? json::fromText(entry.nextFollowUpAt->toUtcIsoString()) : Json(nullptr);
    outcome.values["master_programme_probability"] = likelihood ? Json(*likelihood) : Json(nullptr);
    return outcome;
}

} // namespace corvane::dashboard
