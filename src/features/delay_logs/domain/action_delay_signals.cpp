// Signals from a project's site records (actions, RFIs, variations, weather items and logged
// early warning notices).
#include "features/delay_logs/domain/early_warning_notice.h"
#include "features/delay_logs/domain/potential_delay_signal.h"

#include "core/text/number_text.h"

#include <QStringList>

namespace corvane::delay_logs {
namespace {

using actions::ProjectActionItem;

// Matching is exact and case-sensitive. A text outside these three, such as "No programme risk" or
// an empty one, passes through unchanged, so the signal still shows what the item recorded.
QString actionSignalRiskAllocation(const QString& allocation) {
    if (allocation == QLatin1StringView("Client risk")) {
        return QStringLiteral("Client / employer risk");
    }
    if (allocation == QLatin1StringView("Design team risk")) {
        return QStringLiteral("Design team");
    }
    if (allocation == QLatin1StringView("Shared / mitigation required")) {
        return QStringLiteral("Shared / apportioned");
    }
    return allocation;
}

// An integer as written without a decimal part; a real number with at least one decimal digit.
QString actionCostImpactText(const ProjectActionItem& item) {
    // The test is on the stored JSON number, so the form follows how the cost was stored: 1500
    // gives "1500", while 1500.0 takes the decimal branch.
    if (item.costImpact.is_number_integer()) {
        return QString::number(item.costImpact.get<qint64>());
    }
    return text::decimalText(item.costImpactValue());
}

// The order here is the reading order, because actionSignal joins the list with "; " into the
// programme impact. It also drops an item whose list comes back empty. An RFI three days overdue
// with 5 days claimed gives "RFI may affect progress if unanswered", "3d overdue", "5d claimed".
QStringList actionSignalReasons(const ProjectActionItem& item, const QString& category, bool issued,
                                const QDate& today) {
    QStringList reasons;
    if (issued) {
        reasons.append(QStringLiteral("Early Warning Notice issued to client"));
    }
    // The chain adds at most one category reason and relies on the caller having trimmed the
    // category. A category not named here adds nothing, so such an item needs another reason from
    // the tests below to become a signal.
    if (category == QLatin1StringView("Delay risk")) {
        reasons.append(QStringLiteral("Raised as early warning risk"));
    } else if (category == QLatin1StringView("Weather")) {
        reasons.append(QStringLiteral("Weather item may affect progress"));
    } else if (category == QLatin1StringView("RFI")) {
        reasons.append(QStringLiteral("RFI may affect progress if unanswered"));
    } else if (category == QLatin1StringView("Client decision")) {
        reasons.append(QStringLiteral("Client decision may affect progress if unanswered"));
    } else if (category == QLatin1StringView("Variation")) {
        reasons.append(QStringLiteral("Variation may affect time, scope or sequence"));
    }
    if (item.isOverdue(today)) {
        reasons.append(QString::number(item.daysOverdue(today)) + QStringLiteral("d overdue"));
    }
    if (item.delayDaysClaimed > 0) {
        reasons.append(QString::number(item.delayDaysClaimed) + QStringLiteral("d claimed"));
    }
    if (item.delayDaysAgreed > 0) {
        reasons.append(QString::number(item.delayDaysAgreed) + QStringLiteral("d agreed"));
    }
    // Lowercasing lets "Pending" and "PENDING" match alike. With another client status no reason
    // is added, though actionSignal still counts requiresClientResponse towards relevance.
    if (item.requiresClientResponse && item.clientStatus.toLower() == QLatin1StringView("pending")) {
        reasons.append(QStringLiteral("Client response pending"));
    }
    // A missing link and one holding blanks are treated the same, as no link; actionSignal trims
    // both link fields the same way for its relevance test.
    if (!item.linkedProgrammeActivity.value_or(QString()).trimmed().isEmpty()) {
        reasons.append(QStringLiteral("Linked programme activity recorded"));
    }
    if (!item.linkedCommercialReference.value_or(QString()).trimmed().isEmpty()) {
        reasons.append(QStringLiteral("Linked commercial reference recorded"));
    }
    return reasons;
}

// Works in two stages: the early returns decide whether the item belongs in the queue, then the
// signal is filled in along three routes, issued notice, logged event or ordinary action. `issued`
// and `loggedEvent` are never both true, and both imply `early`, which is why the conditional
// chains below can test them in sequence.
std::optional<PotentialDelaySignal> actionSignal(const ProjectActionItem& item, const QDate& today) {
    const QString category = item.category.trimmed();
    const bool early = isEarlyWarningItem(item);
    // A potential event kept "Logged only" stays in the queue as what it is: no notice was sent,
    // so it is never called an issued Early Warning Notice.
    const bool loggedEvent = early && isLoggedOnlyPotentialEvent(item);
    const bool issued = early && !loggedEvent && isIssuedNoticeOfEarlyWarningItem(item);
    // Unissued early warnings belong to the early warning register, not to this queue.
    if ((early || category == QLatin1StringView("Delay risk")) && !issued && !loggedEvent) {
        return std::nullopt;
    }
    QStringList reasons = actionSignalReasons(item, category, issued, today);
    if (loggedEvent) {
        reasons.prepend(QStringLiteral("Potential event logged; no notice sent"));
    }
    const bool overdue = item.isOverdue(today);
    const bool carriesDays = item.delayDaysClaimed > 0 || item.delayDaysAgreed > 0;
    const QString linkedActivity = item.linkedProgrammeActivity.value_or(QString()).trimmed();
    const QString commercialReference = item.linkedCommercialReference.value_or(QString()).trimmed();
    // A category reason alone is not enough. An RFI that is on time, with no days, links or client
    // response needed, has one reason but is not relevant and gives no signal. Weather is the one
    // category that is relevant by itself.
    const bool relevant = carriesDays || overdue || item.requiresClientResponse || !linkedActivity.isEmpty() ||
                          !commercialReference.isEmpty() || issued || loggedEvent ||
                          category == QLatin1StringView("Weather");
    if (reasons.isEmpty() || !relevant) {
        return std::nullopt;
    }
    // Closing an ordinary action takes it out of the queue unless claimed or agreed days still
    // hang on it. Early warning items stay, whether closed or not.
    if (!early && item.isClosed() && !carriesDays) {
        return std::nullopt;
    }
    // An allocation of "No programme risk" outweighs links and a pending client response, but not
    // recorded days or an overdue date. The raw text is compared, before
    // actionSignalRiskAllocation maps it for display.
    if (!early && item.riskAllocation == QLatin1StringView("No programme risk") && !carriesDays && !overdue) {
        return std::nullopt;
    }

    PotentialDelaySignal signal;
    signal.source = issued        ? QString(kSignalSourceEarlyWarning)
                    : loggedEvent ? QString(kSignalSourcePotentialEvent)
                                  : QString(kSignalSourceActions);
    if (early) {
        signal.contractFramework = potentialEventContractFramework(item);
    }
    signal.reference = item.displayReference();
    signal.title = item.title;
    if (issued) {
        signal.status = QStringLiteral("Issued");
    } else if (loggedEvent) {
        signal.status = QStringLiteral("Logged only");
    } else if (item.requiresClientResponse) {
        signal.status = item.status + QStringLiteral(" / client ") + item.clientStatus;
    } else {
        signal.status = item.status;
    }
    // The first match wins, so an issued notice hides the day counts here, and agreed days outrank
    // claimed ones: 10 claimed with 4 agreed reads "Agreed". Both counts still reach the signal in
    // daysClaimed and daysAgreed.
    signal.eotStatus = issued                       ? QStringLiteral("Notice issued")
                       : item.delayDaysAgreed > 0   ? QStringLiteral("Agreed")
                       : item.delayDaysClaimed > 0  ? QStringLiteral("Potential")
                                                    : QStringLiteral("Review");
    signal.responsibleParty =
        issued ? firstText({noticeRecipientLine(item.ownerName)}, QStringLiteral("Contract Administrator"))
               : joinNonEmpty({item.ownerName.value_or(QString()), item.ownerCompany.value_or(QString()), item.ownerType});
    signal.riskAllocation = actionSignalRiskAllocation(item.riskAllocation);
    signal.date = item.raisedAt;
    signal.dueDate = item.dueAt;
    // Ordinary actions without a linked activity show their category instead, so a weather item
    // with no link reads "Weather".
    signal.affectedActivity = issued || loggedEvent ? earlyWarningAffectedActivity(item)
                                                    : (linkedActivity.isEmpty() ? category : linkedActivity);
    signal.daysClaimed = item.delayDaysClaimed;
    signal.daysAgreed = item.delayDaysAgreed;
    signal.costImpact = item.costImpactValue();
    signal.cause = issued        ? earlyWarningDelayCause(item)
                   : loggedEvent ? potentialEventMatter(item)
                                 : firstText({item.details, item.category});
    // For an issued notice the reasons served just to pass the emptiness test above and are not
    // shown. For a logged event the prepended text comes first in the joined line.
    signal.programmeImpact = issued ? QString() : reasons.join(QStringLiteral("; "));
    signal.evidence = issued ? earlyWarningEvidenceSummary(item)
                             : joinNonEmpty({item.evidenceNote.value_or(QString()),
                                             item.clientComment.value_or(QString()), item.details.value_or(QString())});
    // An issued notice gets no action text from this function. For the others, overdue takes
    // precedence over an awaited client response, so an item that is both gets the close-out
    // wording.
    if (!issued) {
        signal.actionRequired = overdue                       ? QStringLiteral("Close out overdue action and review delay entitlement.")
                                : item.requiresClientResponse ? QStringLiteral("Track client response and effect on programme.")
                                                              : QStringLiteral("Review and decide whether a formal delay event is needed.");
    }
    QStringList notes;
    if (!commercialReference.isEmpty()) {
        notes.append(QStringLiteral("Commercial ref: ") + commercialReference);
    }
    // Zero counts as no cost impact and adds no note, while a negative amount is still reported.
    if (item.costImpactValue() != 0) {
        notes.append(QStringLiteral("Cost impact: ") + actionCostImpactText(item));
    }
    if (issued) {
        notes.append(QStringLiteral("Early Warning Notice preserves position for potential time or cost entitlement if "
                                    "the matter gives rise to a later claim."));
    }
    signal.commercialNote = joinNonEmpty(notes);
    return signal;
}

} // namespace

// Keeps the order of the input and leaves out items for which actionSignal gives nothing, so the
// result can be shorter than `items` or empty. The caller supplies `today`, so one call judges its
// items against the same date.
QList<PotentialDelaySignal> signalsFromActions(const QList<ProjectActionItem>& items, const QDate& today) {
    QList<PotentialDelaySignal> result;
    for (const ProjectActionItem& item : items) {
        if (std::optional<PotentialDelaySignal> signal = actionSignal(item, today)) {
            result.append(std::move(*signal));
        }
    }
    return result;
}

} // namespace corvane::delay_logs
