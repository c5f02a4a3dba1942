#pragma once

#include <QByteArray>
#include <QStringView>

#include <optional>

namespace corvane::text {

// The bytes of a Base64 text in the standard alphabet, as QByteArray::fromBase64Encoding reads it
// with AbortOnBase64DecodingErrors; none where that finds an error. A photo's text of megabytes is
// decoded straight from its characters, several times faster than Qt's general decoder.
std::optional<QByteArray> decodeBase64(QStringView text);

// How many bytes a Base64 text written as an encoder writes it (groups of four characters of the
// standard alphabet, the last padded with one or two "=") holds, checked without decoding it; none
// for any other text, which decodeBase64 may still read. A photo's size can so be read from the
// head of its text alone.
std::optional<qsizetype> canonicalBase64Size(QStringView text);

} // namespace corvane::text
