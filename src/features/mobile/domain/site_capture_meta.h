#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

// The three metadata entries the site app keeps in a record's client journal ("snag-meta",
// "site-survey-meta", "daily-site-diary-meta"), read and written the site app's way. The desktop
// reads and writes the same keys with rules of its own (actions/domain/*_meta.h).
//
// Readers take the last entry of the type and never throw: a missing or malformed value reads as
// absent. Dates are the local calendar date; a point exists only when both numbers read.
namespace corvane::mobile {

inline const QString kMobileSnagMetaType = QStringLiteral("snag-meta");
inline const QString kMobileSiteSurveyMetaType = QStringLiteral("site-survey-meta");
inline const QString kMobileDailyDiaryMetaType = QStringLiteral("daily-site-diary-meta");
inline const QString kVariationClientDecisionType = QStringLiteral("variation-client-decision");

struct MobileSnagMeta {
    std::optional<QString> listTitle;    // as stored
    std::optional<QString> listType;     // as stored
    std::optional<QDate> listDate;
    std::optional<QString> drawingId;    // as stored
    std::optional<QString> drawingTitle; // as stored
    std::optional<QPointF> location;     // fractions of the plan, not clamped
    std::optional<QString> planImage;    // as stored
    std::optional<QPointF> planMarker;   // clamped to 0..1
    std::optional<QString> sketchImage;  // trimmed
    QStringList completionPhotos;        // untrimmed, blank ones dropped
    std::optional<QString> completionComment; // trimmed

    // "type" first, then the keys in field order; completion_photos always, the sketch when not
    // empty, every other text when not blank.
    Json toJson() const;
};

struct MobileSiteSurveyMeta {
    std::optional<QString> reportTitle;  // trimmed
    std::optional<QDate> reportDate;
    std::optional<QString> dimensions;   // trimmed
    std::optional<QString> drawingId;    // as stored
    std::optional<QString> drawingTitle; // as stored
    std::optional<QPointF> location;     // clamped to 0..1
    std::optional<QString> planImage;    // as stored
    std::optional<QPointF> planMarker;   // clamped to 0..1
    std::optional<QString> sketchImage;  // as stored

    // "type" first, then the keys in field order, each text only when not blank.
    Json toJson() const;
};

// Diary prompt key -> answer.
using MobileDiaryAnswers = QMap<QString, QString>;

struct MobileDailyDiaryMeta {
    std::optional<QString> reportTitle; // trimmed
    std::optional<QDate> reportDate;
    MobileDiaryAnswers answers;         // every value in text form, null as ""

    // "type", report_title and report_date when set, answers always.
    Json toJson() const;
};

MobileSnagMeta snagMetaFor(const actions::ProjectActionItem& record);
MobileSiteSurveyMeta siteSurveyMetaFor(const actions::ProjectActionItem& record);
MobileDailyDiaryMeta dailyDiaryMetaFor(const actions::ProjectActionItem& record);

// The journal with every entry of the new entry's type removed and the entry appended; the other
// entries keep their order.
QList<Json> journalWithMetaEntry(const QList<Json>& journal, const Json& entry);

// The journal to store after a variation decision: unchanged unless the status is exactly
// "Approved" or "Rejected" and a time is given, and unchanged when the record already shows that
// decision by that client; else a copy with a "variation-client-decision" entry appended
// (responded_at in UTC).
QList<Json> variationDecisionJournal(const actions::ProjectActionItem& record, const std::optional<DateTime>& decidedAt,
                                     const QString& clientName, const QString& newStatus);

} // namespace corvane::mobile
