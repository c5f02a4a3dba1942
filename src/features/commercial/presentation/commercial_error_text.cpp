#include "features/commercial/presentation/commercial_error_text.h"

#include "core/backend/backend_error.h"

namespace corvane::commercial {

QString commercialErrorText(std::exception_ptr error) {
    // The user's words for a missing connection; never the request that was sent.
    return backend::userFacingFailureText(error);
}

} // namespace corvane::commercial
