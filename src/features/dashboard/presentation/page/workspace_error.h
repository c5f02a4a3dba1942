#pragma once

#include <QString>

#include <exception>

namespace corvane::dashboard {

// What the dashboard says of a failed workspace lookup: a time-out asks to refresh, "PGRST116"
// (several workspace rows) says the first one will be used, anything else gives its own text.
QString workspaceError(std::exception_ptr failure);

} // namespace corvane::dashboard
