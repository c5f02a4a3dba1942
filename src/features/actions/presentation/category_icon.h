#pragma once

#include <QIcon>
#include <QString>

// The icon of a record category, drawn in the category's colour, for rows, pills and pickers.
namespace corvane::actions {

// By categoryIconName and categoryColour (exact category); the "Action" icon otherwise.
QIcon categoryIcon(const QString& category);

} // namespace corvane::actions
