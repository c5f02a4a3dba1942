#pragma once

#include "core/time/clock.h"
#include "features/actions/domain/project_action_item.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

// The small picture of the drawing around a placed snag, with the snag's marker, shown on cards,
// record documents and the client review page. UI thread only.
namespace corvane::actions {

struct SnagPlanInset {
    QByteArray jpeg;
    QPointF marker; // fractions 0..1 of the picture from its left and top
    QString title;
    int number = 0;
};

// The crop of a drawing picture around `location` (fractions 0..1): 42 % of each side (at least
// 180 × 160 pixels, at most the picture), kept inside the picture, shrunk to fit 900 × 900 and
// written as JPEG quality 82, with the marker inside the crop; empty title, number 0. None when
// the bytes do not decode. Remembered for the run by byte count, buffer address and location to
// 4 decimals, failures too: pass the buffer of inlineImageBytes, which stays the same for a
// drawing. The memo keeps the buffer it was given alive, so its address is never reused by
// another picture; the last drawing decoded is kept too, so its other snags decode nothing.
std::optional<SnagPlanInset> snagPlanCrop(const QByteArray& bytes, const QPointF& location);

// The inset of a snag: its stored plan picture and marker when both are there (prepared at 900 ×
// 900, quality 82, titled by the drawing title or "Plan location"); else a crop of the drawing it
// is linked to around its location (titled by the drawing title stored with the snag or the
// drawing's own). Numbered `numberOverride` when given, else by its display number.
std::optional<SnagPlanInset> snagPlanInsetFor(const ProjectActionItem& snag, const QList<ProjectActionItem>& items,
                                              std::optional<int> numberOverride = std::nullopt);

// The snag as it should leave the system in a review link: unchanged when it already holds its
// plan picture, full plan picture and marker, or when no crop can be made; else a copy whose snag
// metadata is rewritten with the crop, the drawing prepared as a plan snapshot (or the drawing's
// picture as it is when that fails), the marker, the drawing link and title, and updatedAt the
// clock's now. Nothing is saved.
ProjectActionItem snagWithEmbeddedPlanSnapshot(const ProjectActionItem& snag, const QList<ProjectActionItem>& items,
                                               const Clock& clock = Clock::instance());

} // namespace corvane::actions
