#pragma once

// The font glyphs the delay log draws as its icons, by meaning.

#include <QColor>
#include <QIcon>
#include <QString>

namespace corvane::delay_logs {

// "add", "edit", "pdf", "folder", "delete", "table", "event-note", "analytics", "insights",
// "notification", "scheduled-send", "eye", "back", "close", "calendar", "upload", "download",
// "print", "save", "expand", "collapse"; a dot for any other.
QString delayGlyph(const QString& meaning);
QIcon delayIcon(const QString& meaning, const QColor& colour);

} // namespace corvane::delay_logs
