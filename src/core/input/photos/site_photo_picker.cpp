/*
 * Runs the flow from choosing a photo source to finished JPEG data URLs. pickSitePhotos holds a
 * process-wide flag while the user chooses, then returns the files; pickSitePhotoDataUrls awaits
 * it and encodes those files one after another on worker threads. Both are coroutines, so the
 * calling widget may be gone after a wait, and they track it through a QPointer before showing a
 * message. Picker and file failures are caught and end in a snack bar.
 */
#include "core/input/photos/site_photo_picker.h"

#include "core/input/photos/preparation/photo_preparation.h"
#include "core/theme/corvane_snack_bar.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>
#include <QWidget>

#include <qcoro/qcorofuture.h>

#include <memory>
#include <stdexcept>

namespace corvane {
namespace {

// Used for both sides of the box: 4032 × 3024 is scaled by 1024 / 4032 to 1024 × 768.
constexpr int kLongestSide = 1024;
constexpr int kJpegQuality = 68;
// Passed to pickImage only; for data URLs the picked photo is encoded again at kJpegQuality.
constexpr int kPickQuality = 90;

bool pickerOpen = false;

class UnsupportedPhotoError : public std::runtime_error {
public:
    UnsupportedPhotoError() : std::runtime_error("Unsupported photo") {}
};

QString encodeEvidencePhoto(const QByteArray& bytes) {
    const std::optional<QByteArray> jpeg = uprightPhotoJpeg(bytes, kLongestSide, kLongestSide, kJpegQuality);
    if (!jpeg) {
        throw UnsupportedPhotoError();
    }
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(jpeg->toBase64());
}

// Each photo gets its own thread for its lifetime: it is given only the bytes and hands back only
// the text, so nothing else is shared with the UI thread.
QCoro::Task<QString> encodeOnWorker(QByteArray bytes) {
    struct Outcome {
        QString dataUrl;
        bool failed = false;
    };
    auto outcome = std::make_shared<Outcome>();
    // A future, unlike the thread's finished signal, is still seen when the work ends before the
    // await begins (a file that fails to decode at once on a busy machine).
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    QFuture<void> finished = done->future();
    std::unique_ptr<QThread> worker(QThread::create([bytes, outcome, done] {
        try {
            outcome->dataUrl = encodeEvidencePhoto(bytes);
        } catch (...) {
            // An exception must not leave a thread's function, so it is recorded here and thrown
            // again in the awaiting coroutine.
            outcome->failed = true;
        }
        // Has to come after outcome is written, and on the failing path too; otherwise the
        // coroutine could read an unfinished result or wait forever.
        done->finish();
    }));
    worker->start();
    co_await finished;
    // finish() is called just before the thread function returns, so the thread may still be
    // running at this point. Destroying a running QThread aborts the program, hence the wait.
    worker->wait();
    if (outcome->failed) {
        throw UnsupportedPhotoError();
    }
    co_return outcome->dataUrl;
}

// Clears the flag on every way out of pickSitePhotos, early co_return and exceptions included.
struct OpenFlag {
    OpenFlag() { pickerOpen = true; }
    ~OpenFlag() { pickerOpen = false; }
};

// Asks for camera or library where the device has a camera; none when the user cancels.
std::optional<ImageSource> chooseSource(QWidget* context, bool allowMultiple) {
    QDialog sheet(context->window());
    sheet.setObjectName(QStringLiteral("photoSourceSheet"));
    sheet.setWindowTitle(QStringLiteral("Add photo"));
    auto* layout = new QVBoxLayout(&sheet);
    auto* title = new QLabel(QStringLiteral("Add photo"), &sheet);
    layout->addWidget(title);
    std::optional<ImageSource> chosen;
    auto* camera = new QPushButton(allowMultiple ? QStringLiteral("Take photos") : QStringLiteral("Take photo"), &sheet);
    camera->setObjectName(QStringLiteral("takePhotoButton"));
    auto* library = new QPushButton(QStringLiteral("Choose from photo library"), &sheet);
    library->setObjectName(QStringLiteral("photoLibraryButton"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), &sheet);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    for (auto* button : {camera, library, cancel}) {
        layout->addWidget(button);
    }
    // The lambdas capture locals by reference, which works because exec() does not return until
    // the sheet closes. Cancel and Escape leave chosen empty.
    QObject::connect(camera, &QPushButton::clicked, &sheet, [&] { chosen = ImageSource::Camera; sheet.accept(); });
    QObject::connect(library, &QPushButton::clicked, &sheet, [&] { chosen = ImageSource::Library; sheet.accept(); });
    QObject::connect(cancel, &QPushButton::clicked, &sheet, &QDialog::reject);
    sheet.exec();
    return chosen;
}

} // namespace

bool isSitePhotoPickerOpen() { return pickerOpen; }

QCoro::Task<std::vector<PickedImage>> pickSitePhotos(QWidget* context, bool allowMultiple) {
    // Nothing suspends between this test and setting the flag, so on the UI thread two calls
    // cannot both pass. The source sheet runs a nested event loop that can bring in a second call,
    // which is turned away here.
    if (pickerOpen) {
        co_return {};
    }
    OpenFlag flag;
    QPointer<QWidget> page(context);
    try {
        ImagePicker& picker = ImagePicker::current();
        std::optional<ImageSource> source = ImageSource::Library;
        if (picker.supportsCamera()) {
            source = page ? chooseSource(page, allowMultiple) : std::nullopt;
        }
        if (!source || !page) {
            co_return {};
        }
        if (*source == ImageSource::Library && allowMultiple) {
            co_return co_await picker.pickMultiImage();
        }
        auto image = co_await picker.pickImage(*source, kPickQuality);
        if (!image) {
            co_return {};
        }
        co_return std::vector<PickedImage>{*image};
    } catch (...) {
    }
    // Reached only after an exception, since every normal path through the try block returns.
    if (page) {
        showCorvaneSnackBar(
            page, QStringLiteral("Could not open the camera or photo library. Check photo and camera access "
                                 "for Corvane in your device settings."));
    }
    co_return {};
}

QCoro::Task<QStringList> pickSitePhotoDataUrls(QWidget* context, bool allowMultiple) {
    QPointer<QWidget> page(context);
    const auto files = co_await pickSitePhotos(context, allowMultiple);
    QStringList dataUrls;
    bool failed = false;
    for (const auto& file : files) {
        try {
            QByteArray bytes = file.bytes;
            // The path is read only when the picker gave no bytes.
            if (bytes.isEmpty() && !file.path.isEmpty()) {
                QFile stored(file.path);
                if (!stored.open(QIODevice::ReadOnly)) {
                    throw std::runtime_error("The photo could not be read");
                }
                bytes = stored.readAll();
            }
            if (bytes.isEmpty()) {
                continue;
            }
            // Awaiting inside the loop keeps the picked order and means this call decodes only one
            // photo at a time.
            dataUrls.append(co_await encodeOnWorker(bytes));
        } catch (...) {
            failed = true;
        }
    }
    if (failed && page) {
        showCorvaneSnackBar(
            page, QStringLiteral("Some photos could not be read. The other selected photos have been kept."));
    }
    co_return dataUrls;
}

} // namespace corvane
