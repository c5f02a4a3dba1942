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
// Trimmed, as a whole number; 0 when blank or not one ("3.5" gives 0).
int mobileCaptureDelayDays(const QString& text);
// Trimmed, every "," removed, as a whole or decimal number ("1,250.50" gives 1250.5); 0 when
// blank, not a number or not finite.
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

// The new record: id "mobile-" + the microseconds of `now`, the reference counted over `records`
// (those given when the sheet opened), details, owner type, status, risk, due date and tags by
// category, and for "H&S" its "health-safety-meta" journal entry.
actions::ProjectActionItem buildMobileCaptureRecord(const projects::Project& project, const MobileCaptureEntry& entry,
                                                    const QList<actions::ProjectActionItem>& records,
                                                    const QString& reportId, const std::optional<QString>& statementId,
                                                    const DateTime& now);

} // namespace corvane::mobile
