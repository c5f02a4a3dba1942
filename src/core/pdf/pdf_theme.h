#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace corvane::pdf {

// The document fonts: a regular face (also used for italic text, which the system has no face
// of its own for) and a bold face (also bold italic), both embedded in every document.
struct PdfTheme {
    QString regularFamily;
    QString boldFamily;
    QByteArray regularFont; // TrueType bytes
    QByteArray boldFont;
    // Installed faces for what the theme's faces do not hold (other scripts, emoji), tried in
    // this order glyph by glyph, each embedded as a subset where used.
    QStringList fallbackFamilies;
};

} // namespace corvane::pdf

namespace corvane {

// The one document theme, loaded once per process from the application's font assets.
// A failed load is remembered: every later call throws the same error.
const pdf::PdfTheme& corvanePdfTheme();

} // namespace corvane
