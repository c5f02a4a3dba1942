#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The record a site visit's capture sheet stores: its vocabulary, the readings of its number
// fields and the record built from what was entered.
namespace corvane::mobile {

inline const QString kMobileCaptureSource = QStringLiteral("Mobile site capture");

// "Site note", "Action", "RFI", "Variation", "Potential event", "H&S".
const QStringList& mobileCaptureCategories();
// "NEC", "JCT", "Bespoke", "Other".
const QStringList& mobileCaptureContractTypes();
// "General client risk notification" first.
const QStringList& mobileCaptureNotificationTypes();
// "Logged only" first.
const QStringList& mobileCaptureCommunicationStatuses();
// "Green", "Amber", "Red".
const QStringList& mobileCaptureRagValues();

// The evidence note's hint for the category.
QString mobileCaptureEvidenceHint(const QString& category);

// The H&S score: trimmed, every "%" removed, read as a whole number ("85 %" gives 85); none when
// it is not one.
std::optional<int> mobileCaptureScore(const QString& text);
// Read as the desktop's editor reads them (readTypedCount, readTypedAmount with a minus for a
// saving: "£1,250.50" gives 1250.5, "1,250" gives 1250). Blank gives 0, the column's "none"; text
// that does not read also gives 0, so the sheet refuses it first (mobileCaptureRefusal).
int mobileCaptureDelayDays(const QString& text);
Json mobileCaptureCostImpact(const QString& text);

// What the sheet holds when it saves.
struct MobileCaptureEntry {
    QString category = QStringLiteral("Site note");
    QString title;
    QString details;
    QString owner;
    QString score;
    QString evidenceNote;
    QString delayDays;
    QString costImpact;
    QString rag = QStringLiteral("Amber");
    std::optional<QString> contractType;
    QString notificationType = QStringLiteral("General client risk notification");
    QString communicationStatus = QStringLiteral("Logged only");
    DateTime dueDate;
    QStringList photos;
};

// The first number field that does not read, as "<field>: <message>"; none when all read.
std::optional<QString> mobileCaptureRefusal(const MobileCaptureEntry& entry);

// The new record: id "mobile-" + a random UUID, the reference counted over `records`
// (those given when the sheet opened), details, owner type, status, risk, due date and tags by
// category, and for "H&S" its "health-safety-meta" journal entry.
actions::ProjectActionItem buildMobileCaptureRecord(const projects::Project& project, const MobileCaptureEntry& entry,
                                                    const QList<actions::ProjectActionItem>& records,
                                                    const QString& reportId, const std::optional<QString>& statementId,
                                                    const DateTime& now);

} // namespace corvane::mobile
