/*
 * Passes a project's name and site address to the two-argument pdfHeadingSiteAddress, which makes
 * the heading line.
 */
#include "features/actions/presentation/pdf/action_pdf_site_address.h"

#include "features/actions/domain/action_pdf_texts.h"

namespace corvane::actions {

QString pdfHeadingSiteAddress(const projects::Project& project) {
    return pdfHeadingSiteAddress(project.projectName, project.siteAddress);
}

} // namespace corvane::actions
