#pragma once

#include "core/time/date_time.h"
#include "features/actions/domain/project_action_item.h"
#include "features/projects/domain/project.h"

#include <QList>
#include <QString>

namespace corvane::mobile {

// A plan drawing chosen for import: its display name and its image as a data URL.
struct PickedDrawing {
    QString name;
    QString dataUrl;

    bool operator==(const PickedDrawing&) const = default;
};

// The two kinds of plan drawing: snag or project drawings ("DRG") and site-survey drawings ("SSD").
enum class MobileDrawingVariant { Snag, SiteSurvey };

// The drawing record an import creates for `picked`, numbered past every reference of its prefix
// among `records` (so a number freed by a delete is never handed out again).
actions::ProjectActionItem mobileDrawingRecord(MobileDrawingVariant variant, const projects::Project& project,
                                               const PickedDrawing& picked,
                                               const QList<actions::ProjectActionItem>& records, const DateTime& now);

// One drawing record; its image is the first photo reference ("" when it has none).
struct MobileSnagDrawing {
    actions::ProjectActionItem record;

    QString id() const { return record.id; }
    QString title() const { return record.title; }
    QString image() const { return record.photoUrls.isEmpty() ? QString() : record.photoUrls.front(); }
};

// The drawing lists: records of the kinds named that hold a photo, by title (code-unit order).
QList<MobileSnagDrawing> mobileSnagDrawings(const QList<actions::ProjectActionItem>& records);
// Snag or project drawings and site-survey drawings.
QList<MobileSnagDrawing> mobileSelectableSnagDrawings(const QList<actions::ProjectActionItem>& records);
QList<MobileSnagDrawing> mobileSiteSurveyDrawings(const QList<actions::ProjectActionItem>& records);
// Site-survey drawings and snag or project drawings.
QList<MobileSnagDrawing> mobileSelectableSiteSurveyDrawings(const QList<actions::ProjectActionItem>& records);

// A snag (survey item) uses a drawing when its link or its metadata's drawing id names it.
bool snagUsesDrawing(const actions::ProjectActionItem& record, const QString& drawingId);
bool mobileSiteSurveyUsesDrawing(const actions::ProjectActionItem& record, const QString& drawingId);

// The snag without its drawing: its place, plan inset and marker go; list, type, date, sketch,
// completion photos and comment stay (no entry at all when none is left). Not stored.
actions::ProjectActionItem snagWithoutDrawing(const actions::ProjectActionItem& snag, const DateTime& now);
// The survey item without its drawing id: its plan inset and marker stay as an archived plan.
actions::ProjectActionItem mobileSiteSurveyWithoutDrawing(const actions::ProjectActionItem& item,
                                                          const DateTime& now);

} // namespace corvane::mobile
