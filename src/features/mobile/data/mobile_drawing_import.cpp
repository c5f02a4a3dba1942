/*
 * Turns a picked image or PDF into drawings held as data URLs and stores them as project records.
 * An image is encoded as it is; a PDF is measured, its pages are chosen when there are several,
 * and each chosen page is rendered on a worker thread to an opaque PNG. The two add functions
 * share one path and differ in the record variant they pass. Dialogs and storage suspend these
 * coroutines, so the screen is held in a QPointer and tested again after a wait before it is used.
 */
#include "features/mobile/data/mobile_drawing_import.h"

#include "core/async/run_on_worker.h"
#include "core/input/drawing_pack_picker.h"
#include "core/platform/file_open_dialog.h"
#include "core/platform/pdf_page_printer.h"
#include "core/state/provider_container.h"
#include "core/time/clock.h"
#include "features/actions/data/repository/project_action_items_providers.h"
#include "core/theme/corvane_snack_bar.h"
#include "features/mobile/domain/mobile_photo_references.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QDialog>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace corvane::mobile {
namespace {

constexpr double kDrawingMaxDpi = 144.0;
constexpr double kDrawingLongestSidePixelsAt72 = 230400.0; // 3200 pixels × 72 points per inch

std::function<void()>& drawingRenderThreadHook() {
    static std::function<void()> hook;
    return hook;
}

// QImageReader gives its limit in megabytes, with zero for no limit: 256 becomes 268435456 bytes.
// The widening to qint64 comes before the multiplication, as 2048 megabytes would already overflow
// an int.
qint64 drawingAllocationLimitBytes() {
    const int megabytes = QImageReader::allocationLimit();
    return megabytes > 0 ? qint64(megabytes) * 1024 * 1024 : 0;
}

const QString& pagesNotPreparedText() {
    static const QString text =
        QStringLiteral("The selected PDF pages could not be prepared. Please try a different drawing pack.");
    return text;
}
const QString& packNotOpenedText() {
    static const QString text = QStringLiteral(
        "This drawing pack could not be opened. Check that the PDF is valid and is not password protected.");
    return text;
}

// Modal and undismissable: Escape and the window's close are refused while pages are prepared.
class PreparingDrawingsDialog final : public QDialog {
public:
    explicit PreparingDrawingsDialog(QWidget* parent) : QDialog(parent) {
        setObjectName(QStringLiteral("preparingDrawingsDialog"));
        setModal(true);
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 20, 24, 20);
        layout->setSpacing(14);
        auto* spinner = new QProgressBar(this);
        spinner->setRange(0, 0);
        spinner->setTextVisible(false);
        spinner->setFixedHeight(6);
        layout->addWidget(spinner);
        auto* text = new QLabel(QStringLiteral("Preparing selected drawings…"), this);
        text->setObjectName(QStringLiteral("preparingDrawingsText"));
        layout->addWidget(text);
    }
    void finish() {
        m_finished = true;
        done(QDialog::Accepted);
    }

protected:
    void reject() override {
        if (m_finished) {
            QDialog::reject();
        }
    }
    void closeEvent(QCloseEvent* event) override {
        if (m_finished) {
            QDialog::closeEvent(event);
        } else {
            event->ignore();
        }
    }

private:
    bool m_finished = false;
};

QString imageDrawingDataUrl(const QString& fileName, const QByteArray& bytes) {
    return QStringLiteral("data:") + imageMimeFromName(fileName) + QStringLiteral(";base64,") +
           QString::fromLatin1(bytes.toBase64());
}

QCoro::Task<QList<actions::ProjectActionItem>> addMobileDrawings(MobileDrawingVariant variant, QWidget* screen,
                                                                ProviderContainer* container, projects::Project project,
                                                                QList<actions::ProjectActionItem> records) {
    QPointer<QWidget> guard(screen);
    const QList<PickedDrawing> picked = co_await pickDrawingImageDataUrls(screen);
    QList<actions::ProjectActionItem> created;
    if (picked.isEmpty() || !guard) {
        co_return created;
    }
    auto repository = container->read(actions::projectActionItemsRepositoryProvider);
    // Grows with each stored record, so that when several drawings are added the later ones are
    // built with the earlier ones in view; the caller's own list does not change.
    QList<actions::ProjectActionItem> known = records;
    QString failureText;
    for (const PickedDrawing& drawing : picked) {
        const DateTime now = Clock::instance().now();
        const actions::ProjectActionItem record = mobileDrawingRecord(variant, project, drawing, known, now);
        try {
            const actions::ProjectActionItem stored = co_await repository->create(record);
            created.append(stored);
            known.append(stored);
        } catch (const std::exception& failure) {
            // The first failure ends the loop. Records stored before it stay stored and are still
            // returned, and the failure text is shown in place of the count.
            failureText = QString::fromUtf8(failure.what());
            break;
        }
    }
    // Runs even when the screen has gone or a create failed, because earlier records may already
    // be stored.
    container->invalidate(actions::projectActionItemsProvider(project.id));
    if (guard && !failureText.isEmpty()) {
        showCorvaneSnackBar(guard, failureText);
    } else if (guard && !created.isEmpty()) {
        showCorvaneSnackBar(guard, QString::number(created.size()) + QStringLiteral(" drawing(s) added."));
    }
    QList<actions::ProjectActionItem> result = created;
    co_return result;
}

} // namespace

QCoro::Task<QList<actions::ProjectActionItem>> addMobileSnagDrawing(QWidget* screen, ProviderContainer* container,
                                                                   projects::Project project,
                                                                   QList<actions::ProjectActionItem> records) {
    return addMobileDrawings(MobileDrawingVariant::Snag, screen, container, std::move(project), std::move(records));
}

QCoro::Task<QList<actions::ProjectActionItem>> addMobileSiteSurveyDrawing(QWidget* screen, ProviderContainer* container,
                                                                         projects::Project project,
                                                                         QList<actions::ProjectActionItem> records) {
    return addMobileDrawings(MobileDrawingVariant::SiteSurvey, screen, container, std::move(project),
                             std::move(records));
}

// The order of the steps matters: the extension is matched only at the end and with its dot, so a
// dollar sign with digits is turned into a dot first. "Plan$1 pdf" becomes "Plan.pdf" and then
// "Plan"; "GA_Plan--01.PDF" becomes "GA Plan 01". A name with nothing left, such as ".pdf", gives
// "Plan drawing".
QString cleanMobileDrawingName(const QString& fileName) {
    static const QRegularExpression dollarDigits(QStringLiteral("\\$\\d+\\s*"));
    static const QRegularExpression extension(QStringLiteral("\\.(pdf|png|jpg|jpeg|webp)$"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separators(QStringLiteral("[_-]+"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    QString name = fileName.trimmed();
    name.replace(dollarDigits, QStringLiteral("."));
    name.remove(extension);
    name.replace(separators, QStringLiteral(" "));
    name = name.replace(spaces, QStringLiteral(" ")).trimmed();
    return name.isEmpty() ? QStringLiteral("Plan drawing") : name;
}

// The longer side is held to 3200 pixels and the resolution to 144 dpi; the two limits meet at
// 1600 points. An A4 page, 842 points long, would allow about 274 dpi and gets 144; a 2384-point
// sheet gets 230400 / 2384, about 96.6 dpi.
double mobileDrawingPageDpi(QSizeF pointSize) {
    const double longer = std::max(pointSize.width(), pointSize.height());
    // Written as a negation so that a NaN length is caught along with zero and negative ones, and
    // the division below never sees them.
    if (!(longer > 0)) {
        return kDrawingMaxDpi;
    }
    return std::min(kDrawingMaxDpi, kDrawingLongestSidePixelsAt72 / longer);
}

QList<QSizeF> mobileDrawingPdfPageSizes(const QByteArray& pdf) {
    QByteArray copy = pdf;
    // QBuffer needs a non-const array, hence the copy, which shares its data with the argument.
    // The buffer is declared before the document so that it outlives it, as QPdfDocument reads
    // from the device while it is open.
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.error() != QPdfDocument::Error::None) {
        throw std::runtime_error("The drawing pack could not be read");
    }
    const int count = document.pageCount();
    if (count <= 0) {
        throw std::runtime_error("The drawing pack has no pages");
    }
    QList<QSizeF> sizes;
    sizes.reserve(count);
    for (int page = 0; page < count; ++page) {
        sizes.append(document.pagePointSize(page));
    }
    document.close();
    return sizes;
}

QString mobileDrawingPagePngDataUrl(const QByteArray& pdf, int pageIndex, double dotsPerInch) {
    const QImage page = renderPdfPage(pdf, pageIndex, dotsPerInch, drawingAllocationLimitBytes());
    // Blank paper left transparent turns black wherever the plan is later cut out as JPEG.
    QImage paper(page.size(), QImage::Format_RGB32);
    // A failed render and a picture that could not be allocated are both caught here, before
    // anything is painted; a null page has an empty size, so the paper made from it is null as
    // well.
    if (page.isNull() || paper.isNull()) {
        throw std::runtime_error("The drawing page could not be rendered");
    }
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        painter.drawImage(0, 0, page);
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!paper.save(&buffer, "PNG")) {
        throw std::runtime_error("The drawing page could not be saved as a picture");
    }
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// Either all the asked pages come back, in the order asked, or the call throws and the pages
// already rendered are dropped. Indexes count from zero while names count from one: index 2 of a
// twelve-page pack named "Plans" gives "Plans - Page 3", and a single-page pack keeps its plain
// name.
QCoro::Task<QList<PickedDrawing>> prepareMobileDrawingPages(QByteArray pdf, QString name, QList<int> pages) {
    const QList<QSizeF> sizes = mobileDrawingPdfPageSizes(pdf);
    QList<PickedDrawing> prepared;
    for (int page : pages) {
        if (page < 0 || page >= sizes.size()) {
            throw std::runtime_error("The drawing pack has no such page");
        }
        const double dpi = mobileDrawingPageDpi(sizes.at(page));
        // Read on the calling thread and copied into the lambda, so the worker never touches the
        // shared static. The other captures are by value too, as the render runs on another
        // thread.
        std::function<void()> hook = drawingRenderThreadHook();
        auto render = [pdf, page, dpi, hook] {
            if (hook) {
                hook();
            }
            return mobileDrawingPagePngDataUrl(pdf, page, dpi);
        };
        // Awaited inside the loop, so this call renders one page at a time and does not hold
        // several full-size pictures at once.
        QString dataUrl = co_await runOnWorker(std::move(render));
        const QString pageName =
            sizes.size() == 1 ? name : name + QStringLiteral(" - Page ") + QString::number(page + 1);
        prepared.append(PickedDrawing{pageName, dataUrl});
    }
    co_return prepared;
}

QCoro::Task<QList<PickedDrawing>> pickDrawingImageDataUrls(QWidget* screen) {
    QPointer<QWidget> guard(screen);
    FileOpenRequest request;
    request.title = QStringLiteral("Choose drawing");
    request.extensions = {QStringLiteral("pdf"), QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                          QStringLiteral("webp")};
    request.allowMultiple = false;
    const std::vector<OpenedFile> files = co_await FileOpenDialog::current().chooseFiles(request);
    if (files.empty() || files.front().bytes.isEmpty() || !guard) {
        co_return QList<PickedDrawing>{};
    }
    const OpenedFile file = files.front();
    const QString name = cleanMobileDrawingName(file.name);
    if (!file.name.toLower().endsWith(QLatin1String(".pdf"))) {
        co_return QList<PickedDrawing>{PickedDrawing{name, imageDrawingDataUrl(file.name, file.bytes)}};
    }

    int pageCount = 0;
    try {
        pageCount = int(mobileDrawingPdfPageSizes(file.bytes).size());
    } catch (...) {
        showCorvaneSnackBar(guard, packNotOpenedText());
        co_return QList<PickedDrawing>{};
    }
    QList<int> chosen{0};
    if (pageCount > 1) {
        std::optional<QList<int>> picked;
        bool chooserFailed = false;
        try {
            // A chooser that throws is reported as a pack that could not be opened, while leaving
            // it without a choice returns nothing and shows no message.
            picked = co_await DrawingPageSelectionSheet::choosePages(guard, file.bytes, pageCount);
        } catch (...) {
            chooserFailed = true;
        }
        if (chooserFailed) {
            if (guard) {
                showCorvaneSnackBar(guard, packNotOpenedText());
            }
            co_return QList<PickedDrawing>{};
        }
        if (!guard || !picked || picked->isEmpty()) {
            co_return QList<PickedDrawing>{};
        }
        chosen = *picked;
    }

    // The screen is still there at this point: it was tested after the chooser, or nothing has
    // suspended since the file dialog. The new dialog is its child and is destroyed with it, hence
    // a guard of its own.
    auto* dialog = new PreparingDrawingsDialog(guard);
    QPointer<PreparingDrawingsDialog> dialogGuard(dialog);
    dialog->open();
    QList<PickedDrawing> prepared;
    bool failed = false;
    try {
        prepared = co_await prepareMobileDrawingPages(file.bytes, name, chosen);
    } catch (...) {
        // Recorded instead of returned, so that the closing step below runs after a failure as
        // well.
        failed = true;
    }
    if (dialogGuard) {
        // Closed after the next frame so the spinner is never torn down mid-paint.
        QTimer::singleShot(0, dialogGuard, [dialogGuard] {
            if (dialogGuard) {
                dialogGuard->finish();
                dialogGuard->deleteLater();
            }
        });
    }
    if (!guard) {
        co_return QList<PickedDrawing>{};
    }
    if (failed) {
        showCorvaneSnackBar(guard, pagesNotPreparedText());
        co_return QList<PickedDrawing>{};
    }
    co_return prepared;
}

// Applies to pages whose render has not yet been set up. The hook runs on the worker ahead of each
// page, and if it throws, that page fails as a broken render would. An empty function turns it
// off. The static has no lock, so set it from the thread that prepares the pages.
void setMobileDrawingRenderThreadHook(std::function<void()> hook) { drawingRenderThreadHook() = std::move(hook); }

} // namespace corvane::mobile
