#pragma once

#include "core/json/json.h"
#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

// The snag metadata entry ("snag-meta" in a record's client journal): the snag list a snag
// belongs to, its place on a drawing, plan pictures, a sketch and the trade's completion evidence.
// The site app writes the same shape. The last "snag-meta" entry counts; every rewrite removes the
// earlier ones and appends the new entry at the end.
namespace corvane::actions {

inline const QString kSnagMetaType = QStringLiteral("snag-meta");

// The reading of the counting entry; every field absent for a snag without one.
struct SnagMeta {
    std::optional<QString> listTitle;
    std::optional<QString> listType;
    std::optional<QDate> listDate;
    std::optional<QString> drawingId;
    std::optional<QString> drawingTitle;
    std::optional<QPointF> location;     // fractions 0..1 of the drawing picture
    std::optional<QString> planImage;    // image data URL cropped around the snag
    std::optional<QString> planFullImage;
    std::optional<QPointF> planMarker;   // position inside planImage
    std::optional<QString> completionComment;
    std::optional<QString> sketchImage;
};

// Texts trimmed (blank is absent); a nested "location" {x, y} wins over "location_x"/"location_y";
// positions exist only when both numbers read, clamped to 0..1.
SnagMeta snagMetaForAction(const ProjectActionItem& item);

// The trimmed completion comment of the counting entry, or none.
std::optional<QString> snagCompletionComment(const ProjectActionItem& item);
// The entry's completion photos as text, blank ones dropped; empty without a list.
QStringList snagCompletionPhotos(const ProjectActionItem& item);

// Placement overrides for snagMetaJson; an absent one keeps the meta's value (a placement is
// never cleared here).
struct SnagMetaOverrides {
    std::optional<QString> drawingId;
    std::optional<QString> drawingTitle;
    std::optional<QPointF> location;
    std::optional<QString> planFullImage;
    std::optional<QString> planImage;
    std::optional<QPointF> planMarker;
};

// The new entry, keys in a fixed order, each only when present: type, sketch_image, list_title,
// list_type, list_date, drawing_id, drawing_title, location_x/_y, plan_image, plan_full_image,
// plan_marker_x/_y, completion_photos (when not empty), completion_comment (the comment trimmed,
// or the meta's when blank).
Json snagMetaJson(const SnagMeta& meta, const std::optional<QString>& comment, const QStringList& photos,
                  const SnagMetaOverrides& overrides = {});

// The snag with a trade's completion evidence: a "trade" journal entry (created_at in UTC) when
// `addJournal`, something changed and there is a photo or comment; the metadata rewritten at the
// end of the journal with the new photos (none removes them) and the comment (blank keeps the
// old); with photos and no client sign-off a closed status reopens as "Open"; updatedAt is the
// clock's now. Nothing is saved.
ProjectActionItem snagWithTradeCompletionUpdate(const ProjectActionItem& snag, const std::optional<QString>& comment,
                                                const QStringList& photos, const DateTime& time,
                                                const QString& responder, const QString& signature,
                                                bool addJournal = true, const Clock& clock = Clock::instance());

// Closed, not yet signed off by the client, and with completion photos.
bool desktopSnagReadyForSignOff(const ProjectActionItem& item);
// "Open" for a closed status ("closed", "complete", "completed", "no action required", trimmed,
// any case), else the status unchanged: a client reviews finished work as open until signed off.
QString snagStatusForClientReview(const QString& status);

// Snag lists: the snags sharing a list key.
// The meta's list title; else the trimmed source unless blank or "mobile snag list"; else
// "Handover snag list".
QString desktopSnagListTitle(const ProjectActionItem& item);
// The meta's list date; else the local calendar date of raisedAt.
QDate desktopSnagListDate(const ProjectActionItem& item);
// The title lower-cased with runs outside a-z, 0-9 as "-", no edge dashes; none when empty.
std::optional<QString> snagListKeyForTitle(const std::optional<QString>& title);
// The title key (or "snag-list"), "-" and the date as "yyyy-MM-dd".
QString snagListKeyForTitleAndDate(const std::optional<QString>& title, const QDate& date);
QString snagListKeyFor(const ProjectActionItem& item);
// The item's full list key, or the key of its list title alone.
bool snagMatchesListKey(const ProjectActionItem& item, const QString& listKey);
// The title, " - " and the date as "dd.MM.yyyy".
QString snagListDisplayLabel(const QString& title, const QDate& date);

} // namespace corvane::actions
