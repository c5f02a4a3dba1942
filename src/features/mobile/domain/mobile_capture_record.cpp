/*
 * Holds the choices of the mobile capture form and turns a filled form into a project action item.
 * mobileCaptureRefusal checks the typed delay and cost and has to be asked first, because
 * buildMobileCaptureRecord reports no refusal itself. The builder branches on the category text,
 * which settles the owner, status, risk, details and tags. The list values are matched and stored
 * as plain text, so rewording one changes both the branches taken and the records written.
 */
#include "features/mobile/domain/mobile_capture_record.h"

#include "core/money/typed_amount.h"
#include "features/actions/domain/health_safety_meta.h"
#include "features/actions/domain/record_helpers.h"
#include "features/actions/domain/updated_action_item.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"
#include "features/mobile/domain/mobile_values.h"

#include <QRegularExpression>

#include <limits>

namespace corvane::mobile {

// "Variation", "RFI", "H&S" and "Potential event" are compared literally further down. A word
// changed only here would fall through to the treatment of an ordinary note.
const QStringList& mobileCaptureCategories() {
    static const QStringList values{QStringLiteral("Site note"), QStringLiteral("Action"), QStringLiteral("RFI"),
                                    QStringLiteral("Variation"), QStringLiteral("Potential event"), QStringLiteral("H&S")};
    return values;
}

// The choice is written into the details as it stands and into a tag in lower case: "JCT" gives
// "contract-framework:jct".
const QStringList& mobileCaptureContractTypes() {
    static const QStringList values{QStringLiteral("NEC"), QStringLiteral("JCT"), QStringLiteral("Bespoke"),
                                    QStringLiteral("Other")};
    return values;
}

const QStringList& mobileCaptureNotificationTypes() {
    static const QStringList values{QStringLiteral("General client risk notification"), QStringLiteral("NEC Early Warning"),
                                    QStringLiteral("JCT delay / potential Relevant Event"),
                                    QStringLiteral("Bespoke contractual notification"), QStringLiteral("Other")};
    return values;
}

// For a potential event the chosen value becomes the record's status, in place of "Open".
const QStringList& mobileCaptureCommunicationStatuses() {
    static const QStringList values{QStringLiteral("Logged only"), QStringLiteral("Sent to client"),
                                    QStringLiteral("Acknowledged"), QStringLiteral("Closed")};
    return values;
}

const QStringList& mobileCaptureRagValues() {
    static const QStringList values{QStringLiteral("Green"), QStringLiteral("Amber"), QStringLiteral("Red")};
    return values;
}

QString mobileCaptureEvidenceHint(const QString& category) {
    if (category == QStringLiteral("Variation")) {
        return QStringLiteral("Instruction / drawing / email reference");
    }
    if (category == QStringLiteral("RFI")) {
        return QStringLiteral("Spec / drawing / email reference");
    }
    if (category == QStringLiteral("H&S")) {
        return QStringLiteral("Accident book, permit or evidence reference");
    }
    return QStringLiteral("Evidence notes / email references");
}

namespace {

// Digits with an optional sign and nothing else: the platform parser would also take spaces.
std::optional<qint64> captureWholeNumber(const QString& text) {
    // Requires at least one digit, so an empty string, a lone sign or "8.5" gives no value.
    static const QRegularExpression pattern(QStringLiteral("^[+-]?\\d+$"));
    if (!pattern.match(text).hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // A digit string too long for 64 bits passes the pattern but fails the conversion, and counts
    // as no value.
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

// Reads a score with or without a percent sign: "85 %" loses the sign, is trimmed again to "85"
// and gives 85.
std::optional<int> mobileCaptureScore(const QString& text) {
    QString cleaned = text.trimmed();
    cleaned.remove(QLatin1Char('%'));
    const auto value = captureWholeNumber(cleaned.trimmed());
    // The range is checked before narrowing: 3000000000 fits in qint64 but not in int, and would
    // otherwise turn into a different number.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return int(*value);
}

// Uses the action records' own parser, so a day count typed at capture reads the same as one typed
// in a later edit.
int mobileCaptureDelayDays(const QString& text) { return actions::editedDayCount(text); }

Json mobileCaptureCostImpact(const QString& text) { return actions::editedCostNumber(text); }

// Gives the first refusal only: when both fields are bad the user sees the delay message, and the
// cost message after correcting that. A negative cost is allowed.
std::optional<QString> mobileCaptureRefusal(const MobileCaptureEntry& entry) {
    if (readTypedCount(entry.delayDays).refused()) {
        return QStringLiteral("Delay days: ") + QString::fromLatin1(actions::kDelayDaysMessage);
    }
    if (readTypedAmount(entry.costImpact, TypedSign::MayBeNegative).refused()) {
        return QStringLiteral("Cost impact: ") + QString::fromLatin1(actions::kCostImpactMessage);
    }
    return std::nullopt;
}

// The records passed in are what the next reference is worked out from, so they should be the
// project's current ones. The result is only built here; saving it is left to the caller.
actions::ProjectActionItem buildMobileCaptureRecord(const projects::Project& project, const MobileCaptureEntry& entry,
                                                    const QList<actions::ProjectActionItem>& records,
                                                    const QString& reportId, const std::optional<QString>& statementId,
                                                    const DateTime& now) {
    const QString& category = entry.category;
    const bool potentialEvent = isPotentialEventCategory(category);
    const bool variation = category == QStringLiteral("Variation");
    const QString contractType = entry.contractType.value_or(QString());

    actions::ProjectActionItem item;
    item.id = actions::newRecordId(QStringLiteral("mobile-"));
    item.projectId = project.id;
    item.workspaceId = project.workspaceId;
    item.reference = mobileNextReference(records, category);
    item.source = kMobileCaptureSource;
    item.category = category;
    item.title = entry.title.trimmed();
    // A potential event has no fields of its own for framework, purpose and status, so they become
    // the first three lines of the details. The user's text follows as a further entry, and blank
    // text adds no line.
    if (potentialEvent) {
        QStringList lines{QStringLiteral("Contract framework: ") + contractType,
                          QStringLiteral("Communication purpose: ") + entry.notificationType,
                          QStringLiteral("Communication status: ") + entry.communicationStatus};
        if (!entry.details.trimmed().isEmpty()) {
            lines << entry.details.trimmed();
        }
        item.details = lines.join(QLatin1Char('\n'));
    } else {
        item.details = mobileText(entry.details);
    }
    const bool clientOwned = category == QStringLiteral("RFI") || variation || category == QStringLiteral("Potential event");
    item.ownerType = clientOwned ? QStringLiteral("Client") : QStringLiteral("Contractor");
    item.ownerName = mobileText(entry.owner);
    item.ownerCompany = mobileText(entry.owner);
    // The site manager is named if set, else the project manager; with neither, the field stays
    // unset.
    item.raisedBy = project.siteManagerName ? project.siteManagerName : project.projectManagerName;
    item.raisedAt = now;
    item.createdAt = now;
    item.updatedAt = now;
    // For other categories an entered date is dropped and the record has no due date.
    if (categoryNeedsDueDate(category)) {
        item.dueAt = entry.dueDate;
    }
    // A variation starts as "Pending", the same status its statement line is given, and the
    // remaining categories start as "Open".
    item.status = variation ? QStringLiteral("Pending") : potentialEvent ? entry.communicationStatus : QStringLiteral("Open");
    item.priority = entry.rag;
    item.riskAllocation = variation || potentialEvent ? QStringLiteral("Client risk") : QStringLiteral("TBC / under review");
    item.linkedCommercialReference = std::nullopt;
    // What the site enters is a claim, so the agreed days start at 0 whatever was typed.
    item.delayDaysClaimed = mobileCaptureDelayDays(entry.delayDays);
    item.delayDaysAgreed = 0;
    item.costImpact = mobileCaptureCostImpact(entry.costImpact);
    item.requiresClientResponse = category == QStringLiteral("RFI");
    item.evidenceNote = mobileText(entry.evidenceNote);
    item.photoUrls = entry.photos;
    item.clientStatus = QStringLiteral("Pending");
    if (category == QStringLiteral("H&S")) {
        Json meta = Json::object();
        meta["type"] = actions::kHealthSafetyMetaType.toStdString();
        // An unreadable score leaves the key out altogether, so readers must expect "score" to be
        // absent.
        if (const auto score = mobileCaptureScore(entry.score)) {
            meta["score"] = *score;
        }
        if (const auto assessor = mobileText(entry.owner)) {
            meta["assessor_or_reporter"] = assessor->toStdString();
        }
        item.clientJournal = {meta};
    }
    // For statement "s1", report "r9", framework "JCT" and purpose "Other", a potential event gets
    // "mobile", "financial-statement:s1", "potential-contract-event", "contract-framework:jct",
    // "communication-purpose:other" and "site-report:r9". The ids keep their case; framework and
    // purpose are lowered.
    QStringList tags{QStringLiteral("mobile")};
    if (statementId) {
        tags << QStringLiteral("financial-statement:") + *statementId;
    }
    if (potentialEvent) {
        tags << QStringLiteral("potential-contract-event") << QStringLiteral("contract-framework:") + contractType.toLower()
             << QStringLiteral("communication-purpose:") + entry.notificationType.toLower();
    }
    tags << QStringLiteral("site-report:") + reportId;
    item.tags = tags;
    return item;
}

} // namespace corvane::mobile
