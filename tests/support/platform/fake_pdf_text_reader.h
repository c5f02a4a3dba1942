#pragma once

#include "core/platform/pdf_text/pdf_text_reader.h"

#include <exception>
#include <variant>

namespace corvane::testing {

// A PDF reader that serves scripted pages (or page failures) for any bytes, and counts what it
// was asked: initialisations, the documents opened, and how often they were closed.
class FakePdfTextReader final : public PdfTextReader {
public:
    using ScriptedPage = std::variant<PdfPageText, std::exception_ptr>;

    static std::shared_ptr<FakePdfTextReader> install();

    void setPages(QList<ScriptedPage> pages) { m_pages = std::move(pages); }
    // Opening fails with this error from now on.
    void setOpenFailure(std::exception_ptr failure) { m_openFailure = std::move(failure); }

    int initializations() const { return m_initializations; }
    int opens() const { return m_opens; }
    int closes() const { return *m_closes; }
    QString lastSourceName() const { return m_lastSourceName; }
    QByteArray lastBytes() const { return m_lastBytes; }

    QCoro::Task<void> initialize() override;
    QCoro::Task<std::shared_ptr<PdfTextDocument>> open(QByteArray bytes, QString sourceName) override;

private:
    QList<ScriptedPage> m_pages;
    std::exception_ptr m_openFailure;
    int m_initializations = 0;
    int m_opens = 0;
    std::shared_ptr<int> m_closes = std::make_shared<int>(0);
    QString m_lastSourceName;
    QByteArray m_lastBytes;
};

struct InstalledPdfTextReader {
    ~InstalledPdfTextReader() { PdfTextReader::install(nullptr); }
};

// A page whose fragments are the given words, each on its own box, joined into the page text.
PdfPageText scriptedPage(QList<PdfTextFragment> fragments, QString text = {});

} // namespace corvane::testing
