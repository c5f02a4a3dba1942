#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/mobile/domain/mobile_record_vocabulary.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the site app captures, told apart by tags and category alone. Each test stands on its
// own: a record may pass several. Tags compare exactly; categories lower-cased and untrimmed
// (only the photo log test, isMobilePhotoLogRecord, also trims).
namespace corvane::mobile {

bool isMobileSnagRecord(const actions::ProjectActionItem& record);
bool isMobileSiteSurveyRecord(const actions::ProjectActionItem& record);
bool isMobileSiteSurveyDrawingRecord(const actions::ProjectActionItem& record);
// A snag or project drawing.
bool isMobileSnagDrawingRecord(const actions::ProjectActionItem& record);
// Any plan drawing: a snag or project drawing, or a site-survey drawing.
bool isMobileSelectableSnagDrawingRecord(const actions::ProjectActionItem& record);
bool isMobileDailyDiaryRecord(const actions::ProjectActionItem& record);

// Every snag is exactly one of signed off, ready for sign-off (closed with a completion photo in
// its snag-meta entry) or open.
bool mobileSnagClientSignedOff(const actions::ProjectActionItem& snag);
bool mobileSnagReadyForSignOff(const actions::ProjectActionItem& snag);
bool mobileSnagOpen(const actions::ProjectActionItem& snag);
// Closed on site: a closed time, or a finished status (trimmed, any case).
bool mobileSnagContractorComplete(const actions::ProjectActionItem& snag);
// "Open" for a finished status (trimmed, any case), else the status unchanged.
QString mobileSnagStatusForClientReview(const QString& status);

// The owner name, company and type, each split on "/" and trimmed, repeats (any case) dropped,
// "contractor" dropped unless nothing else is left, joined by " / "; the fallback when empty.
QString cleanSnagOwnerLabel(const std::optional<QString>& ownerName, const std::optional<QString>& ownerCompany,
                            const QString& ownerType, const QString& fallback);
QString snagOwner(const actions::ProjectActionItem& snag, const QString& fallback = QStringLiteral("Unassigned"));

// The identifying fields of a kind as the site app creates it.
struct SiteCaptureKind {
    QString category;
    QStringList tags;
    // A new record's id is the prefix followed by a random UUID.
    QString idPrefix;

    QString newRecordId() const;
};

extern const SiteCaptureKind kMobileSnagKind;
extern const SiteCaptureKind kMobileSiteSurveyKind;
extern const SiteCaptureKind kMobileDailyDiaryKind;
// Writers add the photo-session and site-report tags to these.
extern const SiteCaptureKind kMobilePhotoLogKind;
extern const SiteCaptureKind kMobileProjectDrawingKind;
extern const SiteCaptureKind kMobileSiteSurveyDrawingKind;

} // namespace corvane::mobile
