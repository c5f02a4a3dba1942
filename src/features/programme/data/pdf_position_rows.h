#pragma once

#include "core/platform/pdf_text/pdf_text_reader.h"

#include <QList>
#include <QString>

namespace corvane::programme::pdf_import {

// One printed line rebuilt from the positions of its fragments.
struct PositionedPdfRow {
    double centerY = 0; // vertical centre in page coordinates
    double height = 0;  // the tallest fragment's height
    QList<PdfTextFragment> fragments;
};

// The fragments of `page` grouped into printed lines by their vertical centres, top of the page
// first: one line of text per row, its words left to right.
QString reconstructRowsFromPositions(const PdfPageText& page);

} // namespace corvane::programme::pdf_import
