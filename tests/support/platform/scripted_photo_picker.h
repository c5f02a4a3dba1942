#pragma once

// A photo library whose picks a test scripts, and plain photos to script it with.

#include "core/platform/image_picker/image_picker.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <deque>
#include <vector>

namespace corvane::testing {

// Hands back the next scripted pick, as the library dialog would; nothing once they are used up.
class ScriptedPhotoPicker final : public ImagePicker {
public:
    std::deque<std::vector<PickedImage>> picks;

    bool supportsCamera() const override { return false; }
    QCoro::Task<std::optional<PickedImage>> pickImage(ImageSource, std::optional<int>) override { co_return std::nullopt; }
    QCoro::Task<std::vector<PickedImage>> pickMultiImage() override {
        if (picks.empty()) {
            co_return {};
        }
        std::vector<PickedImage> next = picks.front();
        picks.pop_front();
        co_return next;
    }
};

// A JPEG of one colour, picked as `path`.
inline PickedImage plainJpeg(const QColor& colour, QSize size, const QString& path) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return PickedImage{path, bytes};
}

} // namespace corvane::testing
