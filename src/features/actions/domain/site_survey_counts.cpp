/*
 * Adds up the survey figures in one pass, reading the metadata once per record and letting one
 * record raise several counts.
 */
#include "features/actions/domain/site_survey_counts.h"

#include "features/actions/domain/site_survey_meta.h"

namespace corvane::actions {

SiteSurveyCounts siteSurveyCounts(const QList<ProjectActionItem>& records) {
    SiteSurveyCounts counts;
    counts.records = int(records.size());
    for (const ProjectActionItem& record : records) {
        const SiteSurveyMeta meta = siteSurveyMetaForAction(record);
        if (meta.dimensions) {
            ++counts.dimensions;
        }
        if (meta.location) {
            ++counts.planLocations;
        }
        // Photos count singly, not per record: two inline photos, one stored photo and a sketch
        // add 3.
        for (const QString& photo : record.photoUrls) {
            if (photo.startsWith(QLatin1String("data:image/"))) {
                ++counts.photosAndSketches;
            }
        }
        if (meta.sketchImage) {
            ++counts.photosAndSketches;
        }
    }
    return counts;
}

} // namespace corvane::actions
