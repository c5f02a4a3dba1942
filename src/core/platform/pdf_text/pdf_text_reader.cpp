/*
 * Keeps the process-wide PDF text reader, creating a QtPdfTextReader when current() finds none
 * installed.
 */
#include "core/platform/pdf_text/pdf_text_reader.h"

#include "core/platform/pdf_text/qt_pdf_text_reader.h"

namespace corvane {
namespace {

std::shared_ptr<PdfTextReader>& installedReader() {
    static std::shared_ptr<PdfTextReader> reader;
    return reader;
}

} // namespace

PdfTextReader& PdfTextReader::current() {
    auto& reader = installedReader();
    if (!reader) {
        reader = std::make_shared<QtPdfTextReader>();
    }
    return *reader;
}

void PdfTextReader::install(std::shared_ptr<PdfTextReader> reader) {
    // Gives up the previous reader, so references from an earlier current() hold only while
    // someone else owns it.
    installedReader() = std::move(reader);
}

} // namespace corvane
