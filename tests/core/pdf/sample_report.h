#pragma once

#include <QByteArray>

namespace corvane::testing {

// A report that uses every part of the document engine: a title page, keep-together blocks,
// an image, vector shapes with transparency, a text and a choice field, and a table of `rows`
// rows flowing over pages under a repeated header, each page footed "Page n of N".
QByteArray buildSampleReport(int rows);

} // namespace corvane::testing
