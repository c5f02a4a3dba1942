/*
 * Serves scripted pages through the PDF reader interface and counts its use. Opening hands the
 * document a copy of the current pages, so a later setPages affects only documents opened
 * afterwards. The close counter is shared instead, which lets a document report back to its reader
 * and even outlive it.
 */
#include "support/platform/fake_pdf_text_reader.h"

#include <QStringList>

namespace corvane::testing {
namespace {

class FakePdfTextDocument final : public PdfTextDocument {
public:
    FakePdfTextDocument(QString sourceName, QList<FakePdfTextReader::ScriptedPage> pages, std::shared_ptr<int> closes)
        : m_sourceName(std::move(sourceName)), m_pages(std::move(pages)), m_closes(std::move(closes)) {}

    QString sourceName() const override { return m_sourceName; }
    int pageCount() const override { return int(m_pages.size()); }

    QCoro::Task<PdfPageText> pageText(int pageIndex) override {
        // An index outside the list gives a default ScriptedPage, whose first alternative is
        // PdfPageText, so the caller gets an empty page and no error.
        const auto page = m_pages.value(pageIndex);
        if (const auto* failure = std::get_if<std::exception_ptr>(&page)) {
            std::rethrow_exception(*failure);
        }
        co_return std::get<PdfPageText>(page);
    }

    void close() override { ++*m_closes; }

private:
    QString m_sourceName;
    QList<FakePdfTextReader::ScriptedPage> m_pages;
    std::shared_ptr<int> m_closes;
};

} // namespace

std::shared_ptr<FakePdfTextReader> FakePdfTextReader::install() {
    auto reader = std::make_shared<FakePdfTextReader>();
    PdfTextReader::install(reader);
    return reader;
}

QCoro::Task<void> FakePdfTextReader::initialize() {
    ++m_initializations;
    co_return;
}

QCoro::Task<std::shared_ptr<PdfTextDocument>> FakePdfTextReader::open(QByteArray bytes, QString sourceName) {
    // Counted and remembered before the failure check, so a failed open shows up in opens() too.
    ++m_opens;
    m_lastBytes = bytes;
    m_lastSourceName = sourceName;
    if (m_openFailure) {
        std::rethrow_exception(m_openFailure);
    }
    std::shared_ptr<PdfTextDocument> document = std::make_shared<FakePdfTextDocument>(sourceName, m_pages, m_closes);
    co_return document;
}

PdfPageText scriptedPage(QList<PdfTextFragment> fragments, QString text) {
    // Null, not empty, asks for the joined text: fragments "Site" and "set" give "Site set", while
    // a non-null empty string is kept as the page text.
    if (text.isNull()) {
        QStringList words;
        for (const PdfTextFragment& fragment : fragments) {
            words.append(fragment.text);
        }
        text = words.join(QLatin1Char(' '));
    }
    return PdfPageText{std::move(text), std::move(fragments)};
}

} // namespace corvane::testing
