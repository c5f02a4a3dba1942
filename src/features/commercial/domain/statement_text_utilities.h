#pragma once

#include <QString>

#include <optional>

namespace corvane::actions {
struct ProjectActionItem;
}

// Small texts the commercial page, its exports and its views share.
namespace corvane::commercial {

// Present and not blank after trimming.
bool hasActionText(const std::optional<QString>& text);
// The site record's owner name, company and type, each trimmed, the missing, the empty and any
// reading "none" in any case left out, joined with " / ".
QString actionOwnerLabel(const actions::ProjectActionItem& record);
// A file-name slug: trimmed, lower case, every run of characters other than a-z and 0-9 one "-",
// no "-" at either end; "corvane" when nothing is left ('Main Works (Phase 2)' gives
// 'main-works-phase-2').
QString fileSafe(const QString& text);

} // namespace corvane::commercial
