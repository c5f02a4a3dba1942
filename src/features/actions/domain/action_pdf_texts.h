#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QString>

#include <optional>

// Texts that record documents print for a project and a record.
namespace corvane::actions {

inline const QString kSiteAddressNotRecorded = QStringLiteral("Site address not recorded");

// The site address line of a document header: the trimmed address, without the project name
// when the address repeats it in front (any case) and the name ends there, before a space or
// before a separator; a separator ("-", ",", "|" or "/" between optional spaces) after the cut
// name goes too. "Site address not recorded" when nothing is left. The name is cut only as a
// whole word, so project "Mill" keeps address "Millbrook Road" whole.
QString pdfHeadingSiteAddress(const QString& projectName, const std::optional<QString>& siteAddress);

// The due date as "dd.MM.yy" in the zone the record holds it, with " (<n>d late)" for an
// overdue record that is not of category "Weather"; without a due date "No weather date" for
// "Weather" and "No due date" for the rest.
QString actionPdfDueText(const ProjectActionItem& item, const QDate& today);
QString actionPdfDueText(const ProjectActionItem& item);

} // namespace corvane::actions
