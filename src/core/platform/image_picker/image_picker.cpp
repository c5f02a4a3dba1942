/*
 * Picks images through the process-wide FileOpenDialog and hands them on as path and bytes.
 * QtImagePicker is made on the first call to current() and serves until install() replaces it.
 * Both pick methods share one request, which differs only in whether several files may be chosen.
 */
#include "core/platform/image_picker/image_picker.h"

#include "core/platform/file_open_dialog.h"

#include <stdexcept>

namespace corvane {
namespace {

std::shared_ptr<ImagePicker>& installed() {
    static std::shared_ptr<ImagePicker> picker;
    return picker;
}

FileOpenRequest imageRequest(bool allowMultiple) {
    // Filled by position: title, extensions, allowMultiple. maxBytes stays unset, so picked images
    // of every size are read whole.
    return FileOpenRequest{QStringLiteral("Choose photos"),
                           {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                            QStringLiteral("heic"), QStringLiteral("webp"), QStringLiteral("bmp"),
                            QStringLiteral("gif"), QStringLiteral("tif"), QStringLiteral("tiff")},
                           allowMultiple};
}

PickedImage toPicked(const OpenedFile& file) { return PickedImage{file.path, file.bytes}; }

} // namespace

ImagePicker& ImagePicker::current() {
    if (!installed()) {
        // Runs again after install(nullptr), which empties the slot and so brings the Qt picker
        // back.
        installed() = std::make_shared<QtImagePicker>();
    }
    return *installed();
}

void ImagePicker::install(std::shared_ptr<ImagePicker> picker) { installed() = std::move(picker); }

QCoro::Task<std::optional<PickedImage>> QtImagePicker::pickImage(ImageSource source, std::optional<int>) {
    // Thrown inside the coroutine, so the caller meets it when awaiting the task, before a dialog
    // opens.
    if (source == ImageSource::Camera) {
        throw std::runtime_error("No camera source on this device");
    }
    auto files = co_await FileOpenDialog::current().chooseFiles(imageRequest(false));
    if (files.empty()) {
        co_return std::nullopt;
    }
    co_return toPicked(files.front());
}

QCoro::Task<std::vector<PickedImage>> QtImagePicker::pickMultiImage() {
    auto files = co_await FileOpenDialog::current().chooseFiles(imageRequest(true));
    std::vector<PickedImage> picked;
    for (const auto& file : files) {
        picked.push_back(toPicked(file));
    }
    co_return picked;
}

} // namespace corvane
