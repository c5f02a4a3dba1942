#pragma once

#include "core/pdf/pdf_document.h"
#include "core/pdf/pdf_node.h"
#include "features/projects/domain/project.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <optional>

// The header box and footer every section report shares, whatever its body.
namespace corvane::actions {

// Full width, thin grey border: the logo box (150 × 54 on white, then 14 pt) only with a logo,
// the title and project lines, and a 160 pt box with the issue date and project status.
pdf::NodePtr actionRegisterPdfHeader(const QString& title, const projects::Project& project, const std::optional<QImage>& logo,
                                     const QDate& issueDate);
// "Produced with Corvane" at the left, "Page n of N" at the right.
pdf::NodePtr actionRegisterPdfFooter(const pdf::PageInfo& page);

} // namespace corvane::actions
