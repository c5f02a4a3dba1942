#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>

namespace corvane {

// A piece of a page's text and the box it is printed in, in page coordinates (points) with y
// growing upwards, so `top` is greater than `bottom`.
struct PdfTextFragment {
    QString text;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    friend bool operator==(const PdfTextFragment&, const PdfTextFragment&) = default;
};

// What the reader finds on one page: its whole text and that text in located fragments.
struct PdfPageText {
    QString text;
    QList<PdfTextFragment> fragments;
};

// A document the reader cannot open or read; the message can be shown as it is.
class PdfReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An open document. Pages are read one at a time, in any order; close() releases the document
// and may be called more than once.
class PdfTextDocument {
public:
    virtual ~PdfTextDocument() = default;
    virtual QString sourceName() const = 0;
    virtual int pageCount() const = 0;
    // Throws PdfReadError when the page cannot be read.
    virtual QCoro::Task<PdfPageText> pageText(int pageIndex) = 0;
    virtual void close() = 0;
};

// The platform's PDF text reader: reads the text of PDFs the user chose, never their drawings.
class PdfTextReader {
public:
    virtual ~PdfTextReader() = default;
    // Prepares the reader; later calls return at once.
    virtual QCoro::Task<void> initialize() = 0;
    // Opens the document held in `bytes`; `sourceName` (the file name) names it in errors. Throws
    // PdfReadError when the bytes are no readable PDF (damaged, truncated or password protected).
    virtual QCoro::Task<std::shared_ptr<PdfTextDocument>> open(QByteArray bytes, QString sourceName) = 0;

    static PdfTextReader& current();
    static void install(std::shared_ptr<PdfTextReader> reader);
};

} // namespace corvane
