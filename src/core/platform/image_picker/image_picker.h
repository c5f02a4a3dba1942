#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace corvane {

enum class ImageSource { Camera, Library };

struct PickedImage {
    QString path;
    QByteArray bytes; // what the picker holds; empty when only the path is known
};

// The platform's image picker: the photo library and, where the device has one, the camera.
class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    virtual bool supportsCamera() const = 0;
    // One image; none when the user picked nothing. `quality` (0-100) applies where the platform
    // re-encodes.
    virtual QCoro::Task<std::optional<PickedImage>> pickImage(ImageSource source, std::optional<int> quality) = 0;
    // Several images from the library, in the order picked; empty when cancelled.
    virtual QCoro::Task<std::vector<PickedImage>> pickMultiImage() = 0;

    // The process-wide picker (a QtImagePicker unless replaced); tests install a scripted one.
    static ImagePicker& current();
    static void install(std::shared_ptr<ImagePicker> picker);
};

// The desktop picker: the library is the system's open-file dialog for images; there is no
// camera source.
class QtImagePicker final : public ImagePicker {
public:
    bool supportsCamera() const override { return false; }
    QCoro::Task<std::optional<PickedImage>> pickImage(ImageSource source, std::optional<int> quality) override;
    QCoro::Task<std::vector<PickedImage>> pickMultiImage() override;
};

} // namespace corvane
