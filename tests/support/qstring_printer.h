#pragma once

#include <QString>

#include <ostream>

// Texts in failure messages as text rather than as bytes. One definition for every test source,
// as the sources of one test program share batches.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
