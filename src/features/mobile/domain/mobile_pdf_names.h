#pragma once

#include <QString>

// File names and titles of the site app's documents, and the stored photo entries they show.
namespace corvane::mobile {

// Lower case, runs of anything but a-z and 0-9 to one "-", no "-" at either end;
// "corvane-report" when nothing is left.
QString mobilePdfSlug(const QString& text);
// The trimmed title with a trailing " - <date>" ("3.4.25", "03/04/2025") turned into " <date>".
QString mobilePdfDisplayTitle(const QString& title);
// The trimmed text starts with "data:image/".
bool isMobileInlineImage(const QString& entry);

} // namespace corvane::mobile
