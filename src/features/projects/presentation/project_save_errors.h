#pragma once

#include <QString>

#include <exception>

namespace corvane::projects {

// The message a failed project save shows: time-outs, refused permissions, a missing workspace,
// missing commercial columns and a missing projects table get plain words; anything else shows
// its own text.
QString friendlyProjectSaveError(std::exception_ptr failure);

} // namespace corvane::projects
