#pragma once

#include "core/pdf/pdf_glyph_text.h"

#include <QByteArray>

namespace corvane::pdf {

// Returns `pdf` with each embedded face's map from glyphs to text (what readers copy and search)
// completed from `log`: a glyph the log knows the text of reads as that text. A face whose glyphs
// in the document are not the ones logged (drawn elsewhere too) keeps the writer's map, with
// presentation forms, compatibility ideographs and radicals read as the letters they stand for.
// The new maps are appended to the file as an update, so the document is not written twice.
// Throws std::runtime_error when the document cannot be read or written.
QByteArray withGlyphTexts(QByteArray pdf, const GlyphTextLog& log);

} // namespace corvane::pdf
