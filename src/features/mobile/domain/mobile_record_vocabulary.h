#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QList>
#include <QString>

// How the site app shows, captures and numbers site records by category. Categories compare
// exactly (case and spaces count) except in isPotentialEventCategory(). The site app's reference
// prefixes differ from the desktop register's: "PE" and "SN" are its own, it has no delay-risk one.
namespace corvane::mobile {

enum class MobileCategoryIcon {
    Notes,
    TaskDone,
    Question,
    QuoteRequest,
    BellAlert,
    WaterDrop,
    SafetyShield,
    Camera,
    Ruler,
    FoldedMap,
};

// One row of the display table.
struct MobileCategoryDisplay {
    QString label;
    MobileCategoryIcon icon = MobileCategoryIcon::TaskDone;
    // "#RRGGBB".
    QString colour;
    QString ownerHint;
};

// One row of the due-date and prefix table.
struct MobileCategoryDue {
    bool needsDueDate = false;
    QString label;
    // Whether the initial date is a week ahead (else now).
    bool weekAhead = true;
    QString prefix;
};

MobileCategoryDisplay mobileCategoryDisplay(const QString& category);
QString mobileCategoryLabel(const QString& category);
MobileCategoryIcon iconForCategory(const QString& category);
QString colourForCategory(const QString& category);
QString ownerHintForCategory(const QString& category);

QString quickTitleHintForCategory(const QString& category);
QString hintForCategory(const QString& category);
QString quickDetailHintForCategory(const QString& category);

MobileCategoryDue mobileCategoryDue(const QString& category);
bool categoryNeedsDueDate(const QString& category);
QString dueDateLabel(const QString& category);
// `now` or exactly 604,800 s after it.
DateTime initialDateForCategory(const QString& category, const DateTime& now);
QString mobileReferencePrefix(const QString& category);

// Trimmed and lower-cased "potential event" or "early warning".
bool isPotentialEventCategory(const QString& category);
// Category, reference, source, title and tags joined, lower-cased, contain "rfi" (a plain substring
// test: "surfing" counts).
bool isMobileRfiSubmission(const actions::ProjectActionItem& item);
// Has a photo and is no drawing (snag, project or survey) and no site-survey record.
bool isMobilePhotoLogRecord(const actions::ProjectActionItem& item);

// The digits at the very end of the text; 999999 when it does not end in one.
qint64 mobileReferenceNumber(const QString& reference);
// The reference for a new record of the category: the number of records whose display reference
// begins with the prefix letters ("SS" counts "SSD-..."), plus one, moved past any reference a
// record of the list already shows (so a delete without renumbering never repeats a number).
QString mobileNextReference(const QList<actions::ProjectActionItem>& items, const QString& category);

struct MobileReferenceChange {
    actions::ProjectActionItem item;
    QString reference;
};
// The renumbering of one sequence: sorted by mobileReferenceNumber (ties by creation, earliest
// first), position i gets the record's own prefix (text before the first "-") + "-" + (i + 1);
// only the records whose reference changes, in writing order.
QList<MobileReferenceChange> mobileRenumberingPlan(const QList<actions::ProjectActionItem>& items);

} // namespace corvane::mobile
