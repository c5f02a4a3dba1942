#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Record pictures prepared for print: decoded upright, scaled down to fit a box and written as
// JPEG, remembered per text, box and quality until the application exits (failures too), so
// repeated exports and a drawing behind many snags pay once. UI thread only.
namespace corvane::actions {

inline constexpr int kPdfImageMaxSide = 1400;
inline constexpr int kPdfImageQuality = 82;

// The picture of an image data URL as JPEG bytes fitting maxWidth × maxHeight (never enlarged),
// at `quality` clamped to 1..100; none when the text is no image data URL or does not decode.
// Cached under the quality asked for. Never throws.
std::optional<QByteArray> pdfReadyInlineImageBytes(const QString& text, int maxWidth = kPdfImageMaxSide,
                                                   int maxHeight = kPdfImageMaxSide, int quality = kPdfImageQuality);

// "data:image/jpeg;base64,..." of the picture prepared at 1800 × 1200, quality 78: a plan
// snapshot kept in a record. None when it cannot be prepared.
std::optional<QString> actionPdfSnapshotDataUrl(const QString& text);

} // namespace corvane::actions
