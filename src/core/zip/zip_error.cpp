/*
 * Keeps a failure's message twice, as the what() text and as a QString.
 */
#include "core/zip/zip_error.h"

namespace corvane::zip {

ZipError::ZipError(const QString& message)
    : std::runtime_error(message.toStdString())
    , m_message(message) {}

} // namespace corvane::zip
