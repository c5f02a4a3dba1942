#pragma once

#include "core/pdf/pdf_node.h"

#include <QByteArray>

#include <vector>

namespace corvane::pdf {

// Returns `pdf` with an interactive form holding `fields` (each with a widget and appearance
// on its page). Throws std::runtime_error when the document cannot be read or written.
QByteArray addFormFields(const QByteArray& pdf, const std::vector<FormFieldPlacement>& fields);

} // namespace corvane::pdf
