#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane::pdf {

// Returns `pdf` with `author` as the document information's author. Throws std::runtime_error
// when the document cannot be read or written.
QByteArray withAuthor(const QByteArray& pdf, const QString& author);

// Returns `pdf` with `value` under `key` ("/CorvaneProgrammeLinks") in the document
// information. Throws std::runtime_error when the document cannot be read or written.
QByteArray withInfoEntry(const QByteArray& pdf, const QString& key, const QString& value);
// The text under `key` in the document information; none when the entry is missing or the
// bytes are no readable PDF.
std::optional<QString> infoEntry(const QByteArray& pdf, const QString& key);

} // namespace corvane::pdf
