/*
 * Sorts survey records onto their drawings in two stages: a lookup from text to context record is
 * built first, then the survey records are walked once and placed in groups. The group order and
 * the order inside a group both follow the input.
 */
#include "features/actions/domain/site_survey_drawing_groups.h"

#include "features/actions/domain/record_text_readers.h"
#include "features/actions/domain/site_survey_meta.h"

#include <QHash>

namespace corvane::actions {

namespace {

std::optional<QString> surveyDrawingKey(const ProjectActionItem& record) {
    if (const std::optional<QString> linked = optionalText(record.linkedCommercialReference)) {
        return linked;
    }
    return optionalText(siteSurveyMetaForAction(record).drawingId);
}

} // namespace

QList<SiteSurveyDrawingGroup> siteSurveyByDrawing(const QList<ProjectActionItem>& records,
                                                  const QList<ProjectActionItem>& contextRecords) {
    // Holds pointers into contextRecords, which stays unchanged for the whole call.
    QHash<QString, const ProjectActionItem*> drawings;
    for (const ProjectActionItem& drawing : contextRecords) {
        drawings.insert(drawing.id, &drawing);
    }
    // A separate second pass lets a reference win over an equal id wherever the two records stand
    // in the list.
    for (const ProjectActionItem& drawing : contextRecords) {
        drawings.insert(fallback(drawing.reference, QStringLiteral("ACT")), &drawing);
    }

    QList<SiteSurveyDrawingGroup> groups;
    // Group position by the drawing's id; records without a drawing under a key no id can take.
    QHash<QString, qsizetype> groupAt;
    const QString noDrawing = QStringLiteral("\n");
    for (const ProjectActionItem& record : records) {
        const std::optional<QString> key = surveyDrawingKey(record);
        const ProjectActionItem* drawing = key ? drawings.value(*key, nullptr) : nullptr;
        // Grouping by the drawing found, not by the record's own key, puts a record linked by
        // reference and one linked by id in the same group.
        const QString groupKey = drawing ? drawing->id : noDrawing;
        auto found = groupAt.find(groupKey);
        if (found == groupAt.end()) {
            SiteSurveyDrawingGroup group;
            if (drawing) {
                group.drawing = *drawing;
            }
            groups.append(std::move(group));
            // A position is stored because appending to the list can move its elements.
            found = groupAt.insert(groupKey, groups.size() - 1);
        }
        groups[*found].records.append(record);
    }
    return groups;
}

} // namespace corvane::actions
