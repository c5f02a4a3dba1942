#pragma once

#include <QByteArray>
#include <QStringView>

#include <optional>

namespace corvane::text {

// The bytes of a Base64 text in the standard alphabet, as QByteArray::fromBase64Encoding reads it
// with AbortOnBase64DecodingErrors; none where that finds an error. A photo's text of megabytes is
// decoded straight from its characters, several times faster than Qt's general decoder.
std::optional<QByteArray> decodeBase64(QStringView text);

} // namespace corvane::text
