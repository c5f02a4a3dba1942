#pragma once

#include <QByteArray>
#include <QString>

namespace corvane::pdf {

// Returns `pdf` with `author` as the document information's author. Throws std::runtime_error
// when the document cannot be read or written.
QByteArray withAuthor(const QByteArray& pdf, const QString& author);

} // namespace corvane::pdf
