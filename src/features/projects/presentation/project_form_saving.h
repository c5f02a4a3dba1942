#pragma once

#include "features/projects/presentation/project_form_sheet.h"

#include <chrono>

namespace corvane::projects {

// The saver of the project form: on the pipeline stages it writes a lead (and a tender), else it
// creates or updates the project and its contract settings within `writeLimit`, marks the project
// sources stale and closes the form. A failure leaves the form open with its message. What a
// retry must not write twice (the new project's id, the lead and tender ids) is kept by the saver,
// so one saver serves one form. `container` must outlive the saver.
ProjectFormSaver projectFormSaver(ProviderContainer& container,
                                  std::chrono::milliseconds writeLimit = std::chrono::seconds(20));

// The mobile message after a project was added: worded on the status as chosen in the form.
QString projectAddedMobileText(ProjectStatus chosen);

} // namespace corvane::projects
