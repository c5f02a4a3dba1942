#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Pictures stored inside records as image data URLs ("data:image/<type>;base64,<data>"), decoded
// once per process. Cards, previews, record documents and the review page ask for the same
// pictures on every rebuild, so both caches remember successes and failures for the rest of the
// run and are never cleared. UI thread only.
namespace corvane::actions {

// The cache key of a text: its length in UTF-16 units, ":" and the BLAKE2b-256 digest of the whole
// text in hex. A digest rather than a short hash so two different pictures never share a key (one
// record's photo must never show in another's document).
QString inlineImageKey(const QString& text);

// The Base64 data after the first comma of an image data URL, decoded; none for text that is no
// image data URL (not cached), without data after its comma, or with invalid Base64. The bytes
// returned share the cache's buffer, whose address therefore stays the same for the whole run.
std::optional<QByteArray> inlineImageBytes(const QString& text);

// inlineImageBytes, returned only when they decode as a picture (within Qt's allocation limit);
// the verdict is cached per text.
std::optional<QByteArray> safeInlineImageBytes(const QString& text);

// A white picture 1000 wide and 1400 high as "data:image/png;base64,...": the blank canvas of a
// new survey sketch.
QString blankSketchDataUrl();

} // namespace corvane::actions
