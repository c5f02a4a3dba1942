#include "core/platform/pdf_text/qt_pdf_text_reader.h"

#include <QBuffer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <cmath>
#include <exception>
#include <optional>
#include <utility>

namespace corvane {
namespace {

// One loaded document, created, read and destroyed only on the reader's worker.
struct LoadedPdf {
    QBuffer buffer; // declared first: the document reads from it until it is destroyed
    QPdfDocument document;
    int locatedLines = 0;
};

// A result of the worker, or the error it met, handed back to the awaiting thread.
template <typename T>
struct Outcome {
    std::optional<T> value;
    std::exception_ptr failure;
};

template <typename T, typename Work>
QCoro::Task<T> onWorker(QThreadPool* worker, Work work) {
    QFuture<Outcome<T>> future = QtConcurrent::run(worker, [work = std::move(work)]() mutable {
        Outcome<T> outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.failure = std::current_exception();
        }
        return outcome;
    });
    Outcome<T> outcome = co_await future;
    if (outcome.failure) {
        std::rethrow_exception(outcome.failure);
    }
    T value = std::move(*outcome.value);
    co_return value;
}

QString openFailure(QPdfDocument::Error error, const QString& sourceName) {
    const QString name = sourceName.isEmpty() ? QStringLiteral("The file") : sourceName;
    switch (error) {
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("%1 is password protected and cannot be read.").arg(name);
    default:
        return QStringLiteral("%1 could not be read as a PDF.").arg(name);
    }
}

std::shared_ptr<LoadedPdf> load(const QByteArray& bytes, const QString& sourceName) {
    auto loaded = std::make_shared<LoadedPdf>();
    loaded->buffer.setData(bytes);
    loaded->buffer.open(QIODevice::ReadOnly);
    loaded->document.load(&loaded->buffer);
    if (loaded->document.status() != QPdfDocument::Status::Ready) {
        throw PdfReadError(openFailure(loaded->document.error(), sourceName).toStdString());
    }
    return loaded;
}

// QtPdf loads the whole page again for every selection (some 10 to 20 ms a page), so a page's
// fragments are its printed lines, one selection each, rather than its words. A document gets at
// most this many located lines, so a file of countless tiny lines cannot hold the import up for
// long; pages past it give their text alone.
constexpr int kLocatedLinesPerDocument = 5000;

PdfPageText readPage(LoadedPdf& loaded, int pageIndex, const QString& sourceName) {
    QPdfDocument& document = loaded.document;
    if (pageIndex < 0 || pageIndex >= document.pageCount()) {
        throw PdfReadError(QStringLiteral("%1 has no page %2.").arg(sourceName).arg(pageIndex + 1).toStdString());
    }
    PdfPageText page;
    page.text = document.getAllText(pageIndex).text();
    const double height = document.pagePointSize(pageIndex).height();
    // Positions in the page text are the document's character indexes, so a line's box is the
    // selection of its own characters. QtPdf measures from the top-left corner; fragments are
    // measured upwards from the bottom of the page.
    const qsizetype length = page.text.size();
    for (qsizetype begin = 0; begin < length && loaded.locatedLines < kLocatedLinesPerDocument;) {
        qsizetype end = begin;
        while (end < length && page.text.at(end) != QLatin1Char('\n') && page.text.at(end) != QLatin1Char('\r')) {
            ++end;
        }
        const QString line = page.text.mid(begin, end - begin);
        if (!line.trimmed().isEmpty()) {
            ++loaded.locatedLines;
            const QPdfSelection selection = document.getSelectionAtIndex(pageIndex, int(begin), int(end - begin));
            const QRectF box = selection.boundingRectangle();
            const PdfTextFragment fragment{line, box.left(), height - box.top(), box.right(), height - box.bottom()};
            // A damaged page can place text at no real position; such lines are left out.
            const bool located = std::isfinite(fragment.left) && std::isfinite(fragment.top) &&
                                 std::isfinite(fragment.right) && std::isfinite(fragment.bottom);
            if (selection.isValid() && !box.isNull() && located) {
                page.fragments.append(fragment);
            }
        }
        begin = end + 1;
    }
    return page;
}

class QtPdfTextDocument final : public PdfTextDocument {
public:
    QtPdfTextDocument(std::shared_ptr<QThreadPool> worker, std::shared_ptr<LoadedPdf> loaded, QString sourceName)
        : m_worker(std::move(worker)), m_loaded(std::move(loaded)), m_pageCount(m_loaded->document.pageCount()),
          m_sourceName(std::move(sourceName)) {}

    ~QtPdfTextDocument() override { close(); }

    QString sourceName() const override { return m_sourceName; }
    int pageCount() const override { return m_pageCount; }

    QCoro::Task<PdfPageText> pageText(int pageIndex) override {
        if (!m_loaded) {
            throw PdfReadError(QStringLiteral("%1 is closed.").arg(m_sourceName).toStdString());
        }
        LoadedPdf* loaded = m_loaded.get();
        const QString sourceName = m_sourceName;
        auto work = [loaded, pageIndex, sourceName] { return readPage(*loaded, pageIndex, sourceName); };
        co_return co_await onWorker<PdfPageText>(m_worker.get(), std::move(work));
    }

    void close() override {
        if (!m_loaded) {
            return;
        }
        // Destroyed where it was made; the wait is short, as a page read in progress is the most
        // there can be ahead of it.
        QtConcurrent::run(m_worker.get(), [loaded = std::move(m_loaded)]() mutable { loaded.reset(); }).waitForFinished();
    }

private:
    std::shared_ptr<QThreadPool> m_worker;
    std::shared_ptr<LoadedPdf> m_loaded;
    int m_pageCount = 0;
    QString m_sourceName;
};

} // namespace

QtPdfTextReader::QtPdfTextReader() : m_worker(std::make_shared<QThreadPool>()) {
    // One thread that stays: every document lives and dies on the same thread.
    m_worker->setMaxThreadCount(1);
    m_worker->setExpiryTimeout(-1);
}

QtPdfTextReader::~QtPdfTextReader() = default;

QCoro::Task<void> QtPdfTextReader::initialize() {
    // QtPdf sets its engine up when the first document is made; nothing to prepare ahead.
    co_return;
}

QCoro::Task<std::shared_ptr<PdfTextDocument>> QtPdfTextReader::open(QByteArray bytes, QString sourceName) {
    auto work = [bytes, sourceName] { return load(bytes, sourceName); };
    std::shared_ptr<LoadedPdf> loaded = co_await onWorker<std::shared_ptr<LoadedPdf>>(m_worker.get(), std::move(work));
    std::shared_ptr<PdfTextDocument> document = std::make_shared<QtPdfTextDocument>(m_worker, std::move(loaded), sourceName);
    co_return document;
}

} // namespace corvane
