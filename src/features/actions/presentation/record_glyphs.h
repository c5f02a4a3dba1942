#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The small icons of the register's cards and gallery, named by meaning ("person", "shield",
// "flag", "conversation", "edit", "delete", "history", "compare", "enlarge", "camera",
// "calendar", "photo-library", "broken-image", "pdf", "arrow-up", "arrow-down", "expand",
// "checklist", "map", "ruler", "upload", "link", "hard-hat", "arrow-forward", "arrow-back",
// "task-done", "verified", "phone", "assignment", "snag"),
// drawn from glyphs of the shipped fonts in one colour.
namespace corvane::actions {

QPixmap recordGlyphPixmap(const QString& meaning, const QColor& colour, int side);
QIcon recordGlyphIcon(const QString& meaning, const QColor& colour);

} // namespace corvane::actions
