/*
 * Maps stored record texts to the wording and colours shown, with a fallback for text it does not
 * recognise. The status field goes by membership of a fixed list, status colour by fragments of
 * the text, risk by exact match and RAG through normalisedRag.
 */
#include "features/actions/domain/record_display_rules.h"

#include "core/text/uk_format.h"
#include "features/actions/domain/record_kinds.h"
#include "features/actions/domain/record_text_readers.h"

namespace corvane::actions {

namespace {

constexpr quint32 kStatusGreen = 0xFF22C55E;
constexpr quint32 kStatusRed = 0xFFEF4444;
constexpr quint32 kStatusAmber = 0xFFF59E0B;

struct RiskColour {
    const char* allocation;
    quint32 colour;
};

constexpr RiskColour kRiskColours[] = {
    {"Contractor risk", 0xFFF97316},
    {"Client risk", 0xFFEF4444},
    {"Design team risk", 0xFFF59E0B},
    {"Shared / mitigation required", 0xFF8B5CF6},
    {"No programme risk", 0xFF22C55E},
};
constexpr quint32 kOtherRiskColour = 0xFF38BDF8;

} // namespace

// Built on the first call and then shared. actionDisplayStatus accepts exactly these texts, so a
// status added here also stops being shown as "Open".
const QStringList& actionStatuses() {
    static const QStringList statuses = {
        QStringLiteral("Open"),   QStringLiteral("Awaiting response"), QStringLiteral("In review"),
        QStringLiteral("Issued"), QStringLiteral("Approved"),          QStringLiteral("Closed"),
        QStringLiteral("No action required"),
    };
    return statuses;
}

QString actionDisplayStatus(const ProjectActionItem& item) {
    // The snag test limits the client's sign-off to snags; other records show their own status. A
    // stored "Draft" reads "Open".
    if (isSnagItem(item) && clientSignedOffSnag(item)) {
        return QStringLiteral("Closed");
    }
    return actionStatuses().contains(item.status) ? item.status : QStringLiteral("Open");
}

quint32 actionStatusColour(const QString& status) {
    const QString lowered = status.toLower();
    // Comes before the "open" test, so a text holding both words, such as "Reopened, now closed",
    // is green. "Awaiting response" matches neither and is amber.
    if (lowered.contains(u"closed") || lowered.contains(u"complete") || lowered.contains(u"no action")) {
        return kStatusGreen;
    }
    if (lowered.contains(u"open")) {
        return kStatusRed;
    }
    return kStatusAmber;
}

quint32 ragColour(const QString& rag) {
    // Normalising here lets callers pass the stored priority as it is.
    const QString normalised = normalisedRag(rag);
    if (normalised == u"Green") {
        return kStatusGreen;
    }
    return normalised == u"Red" ? kStatusRed : kStatusAmber;
}

quint32 riskColour(const QString& riskAllocation) {
    for (const RiskColour& risk : kRiskColours) {
        if (riskAllocation == QLatin1String(risk.allocation)) {
            return risk.colour;
        }
    }
    return kOtherRiskColour;
}

QString actionRecordDateText(const ProjectActionItem& item, const QString& dateFormat) {
    const bool weather = item.category == u"Weather";
    if (!item.dueAt) {
        return weather ? QStringLiteral("No weather date") : QStringLiteral("No due date");
    }
    // Uses the date as held, without a shift to local time, so the day shown does not change with
    // the time zone.
    const QString date = text::formatDate(item.dueAt->date(), dateFormat);
    return weather ? QStringLiteral("Weather date ") + date : date;
}

} // namespace corvane::actions
