#pragma once

// A lead journal entry's contact name travels inside its summary text: a new line,
// "[[corvane-contact:", the name's UTF-8 bytes in URL-safe Base64 with padding, and "]]".

#include <QString>

#include <optional>

namespace corvane::preconstruction {

struct MarkedSummary {
    QString summary;
    std::optional<QString> contactName;

    bool operator==(const MarkedSummary&) const = default;
};

// The summary with the trimmed name's marker appended; unchanged when the name is blank.
QString withContactMarker(const QString& summary, const std::optional<QString>& contactName);
// The text split at its last marker; a text without a readable marker is all summary.
MarkedSummary splitContactMarker(const QString& text);

} // namespace corvane::preconstruction
