#pragma once

#include "features/actions/domain/project_action_item.h"

#include <QString>

#include <optional>

// Tidying of the texts people type into site records, often in a hurry and in capitals: spacing
// and punctuation, shouted text lowered, a few site phrases expanded, common trade misspellings
// and acronyms corrected, sentences started with a capital. Decimals ("3.5"), times ("10:30"),
// thousands ("1,000"), web addresses, e-mail addresses and dotted abbreviations ("e.g.", "i.e.")
// come through as typed.
namespace corvane::actions {

// The record with its title tidied as a line and its details and evidence note as blocks, each
// only when it changed since the record was read (no baseline, no entry for the field, or a
// different hash), so an untidy text nobody touched stays as it was. Details that tidy to nothing
// keep their previous value; an evidence note that tidies to nothing is cleared.
ProjectActionItem tidyProjectRecordText(const ProjectActionItem& item);

// One line: line breaks become blanks and one trailing full stop is removed.
QString tidyProjectRecordLine(const QString& text);

// A multi-line text ending with punctuation; none when nothing is left.
std::optional<QString> tidyProjectRecordBlock(const std::optional<QString>& text);

} // namespace corvane::actions
