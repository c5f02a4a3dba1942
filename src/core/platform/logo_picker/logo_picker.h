#pragma once

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <optional>
#include <stdexcept>

namespace corvane {

// The chosen logo file held no bytes.
class LogoReadError : public std::logic_error {
public:
    LogoReadError() : std::logic_error("The selected logo could not be read. Choose a PNG or JPEG image.") {}
};

// The one logo file picker: the system's open dialog "Choose company logo" for one PNG or JPEG
// file. The file's bytes unchanged (not decoded), none when cancelled; LogoReadError for an empty
// file.
QCoro::Task<std::optional<QByteArray>> pickLogoBytes();

} // namespace corvane
