/*
 * Derives a card's texts, colours, meta entries and pills from a record, keeping no state and
 * leaving the record as it is. Lateness comes from the record's own date tests, so tone, colour
 * and late suffix agree only when the caller passes the same `today` to each. RAG, risk and
 * sign-off are read through shared rules and paired here with a label, colour or icon name. Lists
 * come back in the order they are built.
 */
#include "features/actions/domain/record_card_rules.h"

#include "core/text/uk_format.h"
#include "features/actions/domain/record_display_rules.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/snag_meta.h"
#include "features/actions/domain/snag_numbers.h"

#include <algorithm>

namespace corvane::actions {

namespace {

// Red, amber and green repeat the values of kStatusRed, kStatusAmber and kStatusGreen in
// record_display_rules.cpp. Change both sets together, or a snag's border and its RAG pill will
// show different shades.
constexpr quint32 kCardRed = 0xFFEF4444;
constexpr quint32 kCardAmber = 0xFFF59E0B;
constexpr quint32 kCardGreen = 0xFF22C55E;
constexpr quint32 kCardBlue = 0xFF38BDF8;
constexpr quint32 kSignOffBlue = 0xFF2563EB;
constexpr quint32 kSnagDueGrey = 0xFFC3CADC;

QString ownerOrUnassigned(const ProjectActionItem& item) {
    return fallback(item.ownerName, QStringLiteral("Unassigned"));
}

// Adds a bare "s" to the last word, so `noun` needs a regular plural: 0 gives "0 photos", 1 gives
// "1 photo".
QString plural(int count, const QString& noun) {
    return QString::number(count) + QLatin1Char(' ') + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

bool isWeatherRecord(const ProjectActionItem& item) { return item.category == u"Weather"; }

bool isSiteSurveyRecord(const ProjectActionItem& item) { return item.category == u"Site survey"; }

RecordDueTone recordDueTone(const ProjectActionItem& item, const QDate& today) {
    // Tested before the dates, so a late weather record stays plain although lateSuffix still adds
    // its days to the text.
    if (isWeatherRecord(item)) {
        return RecordDueTone::Plain;
    }
    if (item.isOverdue(today)) {
        return RecordDueTone::Overdue;
    }
    return item.isDueSoon(today) ? RecordDueTone::DueSoon : RecordDueTone::Plain;
}

quint32 snagDueColour(const ProjectActionItem& item, const QDate& today) {
    if (item.isOverdue(today)) {
        return kCardRed;
    }
    return item.isDueSoon(today) ? kCardAmber : kSnagDueGrey;
}

quint32 snagStateColour(const ProjectActionItem& item, const QDate& today) {
    // Sign-off outranks lateness: an overdue snag that is ready for sign-off gets a blue border
    // while snagDueColour still gives red.
    if (clientSignedOffSnag(item)) {
        return kCardGreen;
    }
    if (desktopSnagReadyForSignOff(item)) {
        return kSignOffBlue;
    }
    return item.isOverdue(today) ? kCardRed : kCardAmber;
}

QString lateSuffix(const ProjectActionItem& item, const QDate& today) {
    if (!item.isOverdue(today)) {
        return {};
    }
    // The leading space belongs to the suffix, so callers append it without a separator:
    // "09.06.2026" and 3 days make "09.06.2026 (3d late)".
    return QStringLiteral(" (") + QString::number(item.daysOverdue(today)) + QStringLiteral("d late)");
}

QString recordDueText(const ProjectActionItem& item, const QString& dateFormat, const QDate& today) {
    return actionRecordDateText(item, dateFormat) + lateSuffix(item, today);
}

QString snagDueText(const ProjectActionItem& item, const QString& dateFormat, const QDate& today) {
    const QString date = item.dueAt ? text::formatDate(item.dueAt->date(), dateFormat) : QStringLiteral("No due date");
    return date + lateSuffix(item, today);
}

std::optional<QString> delayLineText(const ProjectActionItem& item, const std::function<QString(double)>& money) {
    const double cost = item.costImpactValue();
    // Written as !(cost > 0) so that a NaN cost also counts as none. One positive value brings out
    // the whole line: no days and a cost of 250 give "0d claimed / 0d agreed" and money(250).
    // `money` is called only past this test and must then hold a function.
    if (item.delayDaysClaimed <= 0 && item.delayDaysAgreed <= 0 && !(cost > 0)) {
        return std::nullopt;
    }
    return QString::number(item.delayDaysClaimed) + QStringLiteral("d claimed / ") + QString::number(item.delayDaysAgreed) +
           QStringLiteral("d agreed \u2022 ") + money(cost);
}

int inlineImageCount(const QStringList& photos) {
    return int(std::count_if(photos.cbegin(), photos.cend(), [](const QString& photo) { return isInlineImage(photo); }));
}

QString photosAttachedText(int count) { return plural(count, QStringLiteral("photo")) + QStringLiteral(" attached"); }

QString completionPhotosText(int count) { return plural(count, QStringLiteral("completion photo")); }

bool snagHasInlineEvidence(const ProjectActionItem& item) {
    return inlineImageCount(item.photoUrls) > 0 || inlineImageCount(snagCompletionPhotos(item)) > 0;
}

QList<RecordMetaEntry> recordMetaEntries(const ProjectActionItem& item) {
    QList<RecordMetaEntry> entries;
    entries.append({QStringLiteral("person"), QStringLiteral("Owner"), ownerOrUnassigned(item), kCardBlue});
    // Leaves with the Owner entry alone, so an entry meant for surveys too must be added above.
    if (isSiteSurveyRecord(item)) {
        return entries;
    }
    entries.append({QStringLiteral("shield"), QStringLiteral("Risk"), item.riskAllocation, riskColour(item.riskAllocation)});
    entries.append({QStringLiteral("flag"), QStringLiteral("RAG"), normalisedRag(item.priority), ragColour(item.priority)});
    if (item.requiresClientResponse) {
        entries.append({QStringLiteral("conversation"), QStringLiteral("Client"), QStringLiteral("Response required"), kCardAmber});
    }
    // Independent of the test before it, so a record can carry two "Client" entries and the label
    // cannot serve as a unique key.
    if (hasClientActionResponse(item)) {
        entries.append({QStringLiteral("conversation"), QStringLiteral("Client"), item.clientStatus, kCardAmber});
    }
    return entries;
}

QList<RecordPill> snagHeadlinePills(const ProjectActionItem& item) {
    return {
        {QStringLiteral("RAG: ") + normalisedRag(item.priority), ragColour(item.priority)},
        {snagArea(item), kCardBlue},
    };
}

QList<RecordPill> snagStatePills(const ProjectActionItem& item) {
    QList<RecordPill> pills = {
        {QStringLiteral("Trade: ") + ownerOrUnassigned(item), kCardBlue},
        {QStringLiteral("Risk: ") + item.riskAllocation, riskColour(item.riskAllocation)},
    };
    // Same order as snagStateColour, so the pill's colour matches the border and at most one
    // sign-off pill is added.
    if (clientSignedOffSnag(item)) {
        pills.append({QStringLiteral("Client signed off"), kCardGreen});
    } else if (desktopSnagReadyForSignOff(item)) {
        pills.append({QStringLiteral("Ready for sign-off"), kSignOffBlue});
    }
    // Counts the whole list, inline images or not, unlike snagHasInlineEvidence; an empty list
    // adds no pill.
    if (const int completion = int(snagCompletionPhotos(item).size()); completion > 0) {
        pills.append({completionPhotosText(completion), kCardAmber});
    }
    return pills;
}

} // namespace corvane::actions
