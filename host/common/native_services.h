#pragma once

#include <array>
#include <string_view>

namespace corvane::host {

// The platform services the host registers with the application, in registration order.
inline constexpr std::array<std::string_view, 8> kNativeServices = {
    "app_links", "connectivity", "file_selector",  "secure_storage",
    "printing",  "share",        "speech_to_text", "url_launcher",
};

} // namespace corvane::host
