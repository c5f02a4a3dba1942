/*
 * Writes the short texts and the readiness count shown for a tender. Deadline distances are taken
 * between local calendar dates, so the hour of day does not count, and one helper does that
 * conversion. The submission line builds on the variance label, and the readiness count combines
 * the tender's own facts with statuses set by hand.
 */
#include "features/preconstruction/domain/tender_list_texts.h"

#include "core/text/uk_format.h"

namespace corvane::preconstruction {
namespace {

QDate listLocalDate(const DateTime& value) {
    return value.toLocal().toQDateTime().date();
}

QString listDays(qint64 days) {
    return QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

} // namespace

TenderDue tenderDue(const DateTime& returnDate, const QDate& today) {
    // today must be a local date as well, since the return date is converted to one. With today 10
    // March, 13 March gives "Due in 3 days" and soon, 14 March is later, and 8 March gives "2d
    // overdue".
    const qint64 days = today.daysTo(listLocalDate(returnDate));
    if (days < 0) {
        return {QString::number(-days) + QStringLiteral("d overdue"), TenderDueUrgency::overdue};
    }
    if (days == 0) {
        return {QStringLiteral("Due today"), TenderDueUrgency::soon};
    }
    if (days == 1) {
        return {QStringLiteral("Due tomorrow"), TenderDueUrgency::soon};
    }
    return {QStringLiteral("Due in %1 days").arg(days), days <= 3 ? TenderDueUrgency::soon : TenderDueUrgency::later};
}

QString submissionVarianceLabel(const DateTime& deadline, const DateTime& submittedAt) {
    // QDate::daysTo counts calendar days, so a clock change in between shortens nothing.
    const qint64 days = listLocalDate(submittedAt).daysTo(listLocalDate(deadline));
    if (days == 0) {
        return QStringLiteral("on time");
    }
    // The count is positive when the submission came first: sent on 10 March for 12 March gives "2
    // days early", on 13 March "1 day late".
    return days > 0 ? listDays(days) + QStringLiteral(" early") : listDays(-days) + QStringLiteral(" late");
}

QString submittedTimingLine(const TenderRecord& tender) {
    if (!tender.submittedAt) {
        return QStringLiteral("Actual submission date not recorded");
    }
    const QDateTime local = tender.submittedAt->toLocal().toQDateTime();
    return QStringLiteral("Submitted ") + text::formatDate(local.date(), QStringLiteral("d MMM yyyy")) + QStringLiteral(" \u00b7 ") +
           local.time().toString(QStringLiteral("HH:mm")) + QStringLiteral(" \u00b7 ") +
           submissionVarianceLabel(tender.returnDate, *tender.submittedAt);
}

QString tenderFollowUpText(const TenderRecord& tender) {
    if (tender.followUpStatus) {
        return *tender.followUpStatus;
    }
    return tender.status == TenderWorkStatus::won ? QStringLiteral("Awarded \u00b7 awaiting Pre-Start")
                                                  : QStringLiteral("Submitted \u00b7 awaiting client decision");
}

int tenderRecordsReady(const TenderRecord& tender, const design::TenderWorkflowMap& map) {
    const struct {
        const char* key;
        bool base;
    } records[] = {
        {"project_information", !tender.siteAddress.value_or(QString()).trimmed().isEmpty()},
        {"programme", tender.programmePrepared},
        {"labour_model", tender.labourModelPrepared},
        {"isv", tender.isvCompleted},
    };
    int ready = 0;
    for (const auto& record : records) {
        const std::optional<QString> status = design::workflowStatus(map, QString::fromLatin1(record.key));
        // A hand-set status overrides the fact in both directions: "open" takes a prepared
        // programme out of the count, and "na" counts a missing one.
        ready += (status ? *status != QLatin1String("open") : record.base) ? 1 : 0;
    }
    return ready;
}

} // namespace corvane::preconstruction
