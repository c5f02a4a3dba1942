#pragma once

#include "core/pdf/page_format.h"
#include "core/pdf/pdf_node.h"

#include <QByteArray>
#include <QString>

class QIODevice;

#include <functional>
#include <variant>

namespace corvane::pdf {

// Where a page stands in the whole document; both 1-based.
struct PageInfo {
    int pageNumber = 1;
    int pageCount = 1;
};

using PageDecoration = std::function<NodePtr(const PageInfo& page)>;

// Content that flows over as many pages as it needs, with a header and footer drawn on each
// (inside the margins, above and below the body).
struct FlowSection {
    PageFormat format = PageFormat::a4();
    PageDecoration header;
    PageDecoration footer;
    double headerGap = 8; // between header and body
    double footerGap = 8; // between body and footer
    double spacing = 0;   // between body items on the same page
    Nodes body;
};

// One page whose content is laid out from the top of its margins and cut at the page end.
struct FixedPage {
    PageFormat format = PageFormat::a4();
    NodePtr content;
    PageDecoration header;
    PageDecoration footer;
};

// A document of sections and pages, rendered to PDF bytes with the theme's fonts embedded and
// any form fields added as an interactive form.
class Document {
public:
    // A blank author leaves the document without one.
    explicit Document(QString title = {}, QString author = {});

    Document& addSection(FlowSection section);
    Document& addPage(FixedPage page);

    // Lays out twice when needed so that every header and footer knows the page count.
    // Throws std::runtime_error when the PDF cannot be written.
    QByteArray build(const PdfTheme& theme) const;
    // The same with the process's document theme.
    QByteArray build() const;
    // The same document written into the empty `out`, each page as it is made, so a document of
    // hundreds of photos is never held whole. `out` is open for reading and writing and can seek
    // (a file, a buffer): the few documents completed after their pages (an author, form fields,
    // glyphs with texts of their own) are read back once and rewritten.
    void write(QIODevice& out, const PdfTheme& theme) const;

private:
    QString m_title;
    QString m_author;
    std::vector<std::variant<FlowSection, FixedPage>> m_parts;
};

} // namespace corvane::pdf
