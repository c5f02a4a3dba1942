#pragma once

#include <QString>

#include <exception>

namespace corvane::commercial {

// The text a failure is shown with after the page's prefixes ("Financial Statement could not be
// saved: ", "Export failed: "): the error's own message.
QString commercialErrorText(std::exception_ptr error);

} // namespace corvane::commercial
