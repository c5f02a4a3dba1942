#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QDate>
#include <QString>

// The colours that record documents give a record's values. Each colour is that of the text and
// the border of the tag or chip showing the value. All colours are ARGB.
namespace corvane::actions {

inline constexpr quint32 kActionPdfGreen = 0xFF43A047;
inline constexpr quint32 kActionPdfRed = 0xFFE53935;
inline constexpr quint32 kActionPdfAmber = 0xFFF57C00;
inline constexpr quint32 kActionPdfBlue = 0xFF1976D2;

// First match on the lower-cased status: holding "closed", "complete" or "no action" is green,
// then holding "open" red ("Reopened" too), anything else amber.
quint32 actionPdfStatusColour(const QString& status);
// First match on the lower-cased client status: "approved", "agreed" or "noted" green, then
// "reject" or "dispute" red, anything else amber.
quint32 actionPdfClientStatusColour(const QString& clientStatus);
// By exact, case-sensitive category ("H&S" is pink, "h&s" is not); indigo for any other.
quint32 actionPdfCategoryColour(const QString& category);
// On the normalised value: green, red, else amber.
quint32 actionPdfRagColour(const QString& rag);
// A snag's state, first that holds: signed off by the client green, overdue red, ready for
// sign-off blue, else (open) amber.
quint32 actionPdfSnagMarkerColour(const ProjectActionItem& snag, const QDate& today);
quint32 actionPdfSnagMarkerColour(const ProjectActionItem& snag);

} // namespace corvane::actions
