// The CVR page's labour lines: one per trade of the project's labour model, kept in step
// whenever the page brings a record in line with its sources.
#include "features/cvr/presentation/cvr_page_controller.h"

#include "features/cvr/labour/cvr_labour_sync.h"
#include "features/cvr/labour/cvr_labour_weeks.h"
#include "features/labour/domain/labour_links.h"

namespace corvane::cvr {

void CvrPageController::takeLabourModel(std::optional<labour::ProjectLabourModel> model,
                                        const projects::Project& project) {
    m_labourProject = project;
    m_projectLabourModel = std::move(model);
    // The document a closed period keeps and the workbook reads; none for a model not read.
    m_labourModel = m_projectLabourModel ? m_projectLabourModel->toJson() : Json::object();
}

void CvrPageController::syncLabourLines(CvrRecord& record) const {
    if (record.closedAt || !m_projectLabourModel || !m_labourProject) {
        return;
    }
    const std::vector<labour::LabourCvrSource> sources = labour::labourCvrSources(
        *m_projectLabourModel, record.financialStatementId, cvrLabourWeeks(*m_labourProject));
    syncCvrLabourSources(sources, record);
}

} // namespace corvane::cvr
