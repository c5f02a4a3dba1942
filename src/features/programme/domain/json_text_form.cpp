/*
 * Prints a JSON value as plain text, leaving integers, booleans, lists and objects to the JSON
 * dump.
 */
#include "features/programme/domain/json_text_form.h"

#include "core/text/number_text.h"

namespace corvane::programme::detail {

QString textForm(const Json& value) {
    // A dump would add quotes and escapes, so the content is taken directly.
    if (value.is_string()) {
        return QString::fromStdString(value.get_ref<const std::string&>());
    }
    if (value.is_null()) {
        return {};
    }
    if (value.is_number_float()) {
        return text::decimalText(value.get<double>());
    }
    return json::dump(value);
}

} // namespace corvane::programme::detail
