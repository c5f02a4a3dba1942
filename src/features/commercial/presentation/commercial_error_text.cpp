#include "features/commercial/presentation/commercial_error_text.h"

#include <stdexcept>

namespace corvane::commercial {

QString commercialErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace corvane::commercial
