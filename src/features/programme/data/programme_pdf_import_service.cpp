/*
 * Opens a PDF through the platform's text reader, collects the text of its pages in two forms,
 * parses both and keeps the better reading. Links stored in the PDF's own info entry are then
 * applied to the chosen tasks. The reader is initialised before it opens anything, and the
 * document is closed before a reading or parsing error is passed on.
 */
#include "features/programme/data/programme_pdf_import_service.h"

#include "core/pdf/pdf_info.h"
#include "core/platform/pdf_text/pdf_text_reader.h"
#include "features/programme/data/pdf_position_rows.h"
#include "features/programme/domain/printed_programme_links.h"
#include "features/programme/domain/programme_pdf_parser.h"

#include <exception>

namespace corvane::programme {

QCoro::Task<QList<ProgrammeTask>> ProgrammePdfImportService::extract(QByteArray bytes, QString fileName, QString projectId) {
    PdfTextReader& reader = PdfTextReader::current();
    co_await reader.initialize();
    const std::shared_ptr<PdfTextDocument> document = co_await reader.open(bytes, fileName);

    QList<ProgrammeTask> tasks;
    // The error is held here so that the one close() below serves success and failure alike.
    // Errors from initialize() or open() leave earlier, when there is no document to close.
    std::exception_ptr failure;
    try {
        // Two readings of the same pages: printed lines rebuilt from positions, and the reader's
        // own text, whose line breaks some programmes scatter between columns.
        QString rebuilt;
        QString plain;
        for (int index = 0; index < document->pageCount(); ++index) {
            const PdfPageText page = co_await document->pageText(index);
            if (page.text.trimmed().isEmpty()) {
                continue; // a scanned page or a drawing: no text to read
            }
            rebuilt += pdf_import::reconstructRowsFromPositions(page) + QLatin1Char('\n');
            plain += page.text + QLatin1Char('\n');
        }
        QList<ProgrammeTask> fromRows = pdf_import::parseExtractedText(rebuilt, projectId);
        QList<ProgrammeTask> fromText = pdf_import::parseExtractedText(plain, projectId);
        tasks = fromText.size() > fromRows.size() ? std::move(fromText) : std::move(fromRows);
    } catch (...) {
        failure = std::current_exception();
    }
    document->close();
    if (failure) {
        std::rethrow_exception(failure);
    }
    // The entry is looked up in the raw bytes, so this works although the document is already
    // closed.
    if (const std::optional<QString> links = pdf::infoEntry(bytes, QString(kPrintedProgrammeLinksKey))) {
        tasks = withPrintedProgrammeLinks(tasks, *links);
    }
    co_return tasks;
}

} // namespace corvane::programme
