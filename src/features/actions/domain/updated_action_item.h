#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/actions/domain/action_edit_values.h"
#include "features/actions/domain/project_action_item.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The record the editor saves: the record as it was opened with every edited value, the fixed
// values of a site survey and its rewritten client journal. A calculation only: nothing is stored
// and neither input changes.
namespace corvane::actions {

// A drawing picture cut around a survey location, and the location's marker inside the cut
// (fractions 0..1 from its left and top).
struct SurveyPlanCrop {
    QByteArray jpeg;
    QPointF marker;
};

// What saving needs from outside the record model; both must be set.
struct ActionEditSaveServices {
    // The id when it names a backend programme task row, else none.
    std::function<std::optional<QString>(const std::optional<QString>& taskId)> backendTaskId;
    // The crop of an inline drawing picture around `location`; none when the picture does not
    // decode.
    std::function<std::optional<SurveyPlanCrop>(const QString& pictureDataUrl, const QPointF& location)> planCrop;
};

// The text split at every run of new lines and commas, each piece trimmed, empty pieces dropped.
QStringList photoReferences(const QString& text);
// The cost as typed, read as readTypedAmount reads it (a minus allowed, for a saving): whole
// amounts stay whole; blank gives 0, the column's "none". Text that does not read also gives 0,
// so the editor refuses it first (actionEditRefusal).
Json editedCostNumber(const QString& text);
// A day count as readTypedCount reads it; blank gives 0, the column's "none", as does text that
// does not read (refused first by actionEditRefusal).
int editedDayCount(const QString& text);

// The in-place messages of the editor's typed number fields.
inline constexpr const char* kDelayDaysMessage = "Enter a whole number of days, for example 5";
inline constexpr const char* kCostImpactMessage = "Enter the cost in pounds, for example 1,250.50";
// The first typed number field that does not read, as "<field>: <message>"; none when all read.
// Letters are never dropped: "two" was once saved as 0 days and "abc1,250.50xyz" as 0.
std::optional<QString> actionEditRefusal(const ActionEditValues& values);

// `record` as the editor opened it, `values` as the user left them, `drawings` the drawings a
// survey can be placed on, `now` the current local time. The record keeps its identity, client
// answers, creation time and edit baseline (its base updated time, else its updated time); its
// updated time becomes `now`. Contractor entries (a response, new photos, an RFI decision) are
// appended with "created_at" in local time without a zone; the "rfi-evidence" entries become the
// editor's list for an RFI and are dropped for any other type; a survey gets one new
// "site-survey-meta" entry, last.
ProjectActionItem updatedActionItem(const ProjectActionItem& record, const ActionEditValues& values,
                                    const QList<ProjectActionItem>& drawings, const DateTime& now,
                                    const ActionEditSaveServices& services);

} // namespace corvane::actions
