#pragma once

#include "features/projects/domain/project.h"

#include <QString>

namespace corvane::actions {

// The site address line of a record document's header for the project (pdfHeadingSiteAddress
// of its name and site address).
QString pdfHeadingSiteAddress(const projects::Project& project);

} // namespace corvane::actions
