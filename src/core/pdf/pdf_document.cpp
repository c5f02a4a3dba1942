/*
 * Turns sections and fixed pages into a list of page plans, paints those plans through a
 * QPdfWriter, and completes the bytes afterwards when needed. Layout is pure measuring and can be
 * repeated, so it runs again until the page count shown in headers and footers is settled;
 * painting happens once, from the last plans. While painting, form fields and glyph texts are
 * collected in two lists shared by the pages. These lists, or an author, make the finished output
 * be read back and rewritten, which has to wait until the painter and writer are done.
 */
#include "core/pdf/pdf_document.h"

#include "core/pdf/pdf_encoded_picture.h"
#include "core/pdf/pdf_flow.h"
#include "core/pdf/pdf_form_writer.h"
#include "core/pdf/pdf_glyph_text.h"
#include "core/pdf/pdf_info.h"
#include "core/pdf/pdf_unicode_map.h"

#include <QBuffer>
#include <QFileDevice>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <deque>
#include <stdexcept>

namespace corvane::pdf {
namespace {

// Slack for rounding in summed heights, so an item that exactly fills a page is not pushed off it
// or clipped.
constexpr double kTolerance = 1e-6;

// One node on one page. `y` counts from the top edge of the paper, margin included, and `clipped`
// makes painting cut the node at its rectangle.
struct Placed {
    NodePtr node;
    double y = 0;
    double height = 0;
    bool clipped = false;
};

struct PagePlan {
    PageFormat format;
    NodePtr header;
    double headerHeight = 0;
    NodePtr footer;
    double footerHeight = 0;
    std::vector<Placed> items;
};

// An unset decoration and one that returns null come to the same: no node, and no room or gap
// taken for it.
NodePtr decorate(const PageDecoration& decoration, const PageInfo& info) {
    return decoration ? decoration(info) : nullptr;
}

class Paginator {
public:
    // The context is kept by reference, so it has to outlive the paginator.
    Paginator(const LayoutContext& context, int pageCountGuess) : m_context(context), m_pageCountGuess(pageCountGuess) {}

    std::vector<PagePlan> pages;

    void addFixed(const FixedPage& page) {
        // The reference points into `pages` and holds only until the next openPage, whose
        // push_back may move the plans.
        PagePlan& plan = openPage(page.format, page.header, page.footer, 0);
        if (page.content) {
            const double top = contentTop(plan, 0);
            const double room = contentBottom(plan, 0) - top;
            const double height = page.content->heightFor(m_context, page.format.contentWidth());
            // Content taller than the room keeps the room's height and is marked for clipping;
            // nothing runs on to another page.
            plan.items.push_back({page.content, top, std::min(height, room), height > room + kTolerance});
        }
    }

    // Works through a queue, placing a node whole, placing the head of a split and queueing its
    // tail, or putting the node back for the next page. The first page is opened before the body
    // is looked at, so a section with an empty body still gives one page.
    void addFlow(const FlowSection& section) {
        std::deque<NodePtr> queue(section.body.begin(), section.body.end());
        const double width = section.format.contentWidth();
        PagePlan* page = &openPage(section.format, section.header, section.footer, section.headerGap);
        double y = contentTop(*page, section.headerGap);
        double bottom = contentBottom(*page, section.footerGap);
        // True while the page has no body item. It drops the spacing above the first item and
        // allows a forced split.
        bool fresh = true;
        // The page pointer, `y`, `bottom` and `fresh` describe the same page and have to change
        // together.
        auto nextPage = [&] {
            page = &openPage(section.format, section.header, section.footer, section.headerGap);
            y = contentTop(*page, section.headerGap);
            bottom = contentBottom(*page, section.footerGap);
            fresh = true;
        };
        bool pending = false; // the current page is full; open the next only if content follows
        while (!queue.empty()) {
            NodePtr node = queue.front();
            queue.pop_front();
            if (!node) {
                continue;
            }
            if (const auto* pageBreak = dynamic_cast<const PageBreak*>(node.get())) {
                // A break takes no space and only marks the page as full when too little is left:
                // with 120 remaining and a minimum of 150, the next node starts a new page. At the
                // top of a page, or when one is already due, it does nothing, so repeated or
                // trailing breaks add no blank pages.
                if (!pending && !fresh && bottom - y < pageBreak->minimumRemaining()) {
                    pending = true;
                }
                continue;
            }
            if (pending) {
                nextPage();
                pending = false;
            }
            const double gap = fresh ? 0 : section.spacing;
            const double height = node->heightFor(m_context, width);
            // With `y` at 700, a gap of 8 and a bottom of 758, a node 50 high still fits exactly.
            if (y + gap + height <= bottom + kTolerance) {
                page->items.push_back({node, y + gap, height, false});
                y += gap + height;
                fresh = false;
                continue;
            }
            const double room = bottom - y - gap;
            Split part = room > 0 ? node->split(m_context, width, room) : Split{};
            // Force is kept for an empty page. On a partly filled one the node first gets the
            // chance of a whole page, where it may fit or split well.
            if (!part.head && fresh) {
                part = node->forcedSplit(m_context, width, room);
            }
            if (part.head) {
                // The head is measured again because a forced one may be taller than the room; it
                // is then clipped.
                const double headHeight = part.head->heightFor(m_context, width);
                page->items.push_back({part.head, y + gap, std::min(headHeight, room), headHeight > room + kTolerance});
                if (part.tail) {
                    // To the front, so the rest of this node comes before the nodes after it.
                    queue.push_front(part.tail);
                }
                pending = true;
                continue;
            }
            // This is what ends the loop for a node that neither fits nor splits: put back in the
            // queue, it would meet the same empty page again and again.
            if (fresh) {
                // Nothing of it can be cut: it takes this page alone, cut at the page end.
                page->items.push_back({node, y, room, true});
                pending = true;
                continue;
            }
            // Back whole; the next turn opens a page on which the node is placed, split or cut, so
            // it is put back at most once.
            queue.push_front(node);
            pending = true;
        }
    }

private:
    PagePlan& openPage(const PageFormat& format, const PageDecoration& header, const PageDecoration& footer, double) {
        PagePlan plan;
        plan.format = format;
        // The count is never below the page's own number: in the first pass the guess is 0, and
        // the third page is told 3 of 3.
        const PageInfo info{static_cast<int>(pages.size()) + 1, std::max(m_pageCountGuess, static_cast<int>(pages.size()) + 1)};
        plan.header = decorate(header, info);
        plan.footer = decorate(footer, info);
        plan.headerHeight = plan.header ? plan.header->heightFor(m_context, format.contentWidth()) : 0;
        plan.footerHeight = plan.footer ? plan.footer->heightFor(m_context, format.contentWidth()) : 0;
        pages.push_back(std::move(plan));
        return pages.back();
    }

    static double contentTop(const PagePlan& plan, double headerGap) {
        // The gap counts only with a header: a margin of 40, a header of 20 and a gap of 8 start
        // the body at 68, and without a header it starts at 40.
        return plan.format.marginTop + (plan.header ? plan.headerHeight + headerGap : 0);
    }

    static double contentBottom(const PagePlan& plan, double footerGap) {
        return plan.format.height - plan.format.marginBottom - (plan.footer ? plan.footerHeight + footerGap : 0);
    }

    const LayoutContext& m_context;
    int m_pageCountGuess;
};

// The writer gets no margins of its own, since the positions in the plans already include them;
// otherwise they would be applied twice.
QPageLayout fullPageLayout(const PageFormat& format) {
    PageFormat bare = format.withMargins(0);
    return bare.toPageLayout();
}

} // namespace

Document::Document(QString title, QString author) : m_title(std::move(title)), m_author(std::move(author)) {}

Document& Document::addSection(FlowSection section) {
    m_parts.emplace_back(std::move(section));
    return *this;
}

Document& Document::addPage(FixedPage page) {
    m_parts.emplace_back(std::move(page));
    return *this;
}

QByteArray Document::build() const {
    return build(corvanePdfTheme());
}

QByteArray Document::build(const PdfTheme& theme) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // Open for reading too, because write() may read the pages back to complete them.
    buffer.open(QIODevice::ReadWrite);
    write(buffer, theme);
    buffer.close();
    return bytes;
}

void Document::write(QIODevice& out, const PdfTheme& theme) const {
    std::vector<FormFieldPlacement> fields;
    GlyphTextLog glyphText;
    {
        QPdfWriter writer(&out);
        writer.setResolution(72); // one device unit per point
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("Corvane"));
        // The first page starts with painter.begin, so its format has to be set before that, taken
        // from whichever part comes first.
        const PageFormat firstFormat = m_parts.empty() ? PageFormat::a4()
                                       : std::visit([](const auto& part) { return part.format; }, m_parts.front());
        writer.setPageLayout(fullPageLayout(firstFormat));
        const LayoutContext context(theme, &writer);

        // Headers and footers are built with a guessed page count, then again with the count the
        // last pass gave, until the count no longer changes.
        std::vector<PagePlan> pages;
        int guess = 0;
        // Typically pass one, with guess 0, gives 12 pages and pass two, told 12, gives 12 again
        // and stops. A longer count can change a header's height and so the count itself; the
        // limit of four ends a count that keeps swinging, and the last plans are used.
        for (int pass = 0; pass < 4; ++pass) {
            Paginator paginator(context, guess);
            for (const auto& part : m_parts) {
                if (const auto* section = std::get_if<FlowSection>(&part)) {
                    paginator.addFlow(*section);
                } else {
                    paginator.addFixed(std::get<FixedPage>(part));
                }
            }
            pages = std::move(paginator.pages);
            const int count = static_cast<int>(pages.size());
            if (count == guess) {
                break;
            }
            guess = count;
        }
        // A document with no parts still comes out as one blank page.
        if (pages.empty()) {
            PagePlan blank;
            blank.format = firstFormat;
            pages.push_back(blank);
        }

        // Opened around the whole page loop, so a picture repeated on several pages can be reused
        // from one to the next.
        const DecodedPicturesScope pictures;
        QPainter painter;
        for (size_t index = 0; index < pages.size(); ++index) {
            const PagePlan& page = pages[index];
            if (index > 0) {
                // A new layout applies to pages started after it, so it comes before newPage.
                writer.setPageLayout(fullPageLayout(page.format));
                if (!writer.newPage()) {
                    throw std::runtime_error("The PDF writer could not start a new page");
                }
            } else if (!painter.begin(&writer)) {
                throw std::runtime_error("The PDF writer could not be opened");
            }
            PaintContext paint{painter, context, static_cast<int>(index), &fields, &glyphText};
            const PageFormat& format = page.format;
            if (page.header) {
                page.header->paint(paint, QRectF(format.marginLeft, format.marginTop, format.contentWidth(), page.headerHeight));
            }
            for (const auto& item : page.items) {
                const QRectF rect(format.marginLeft, item.y, format.contentWidth(), item.height);
                if (item.clipped) {
                    // Without the save and restore, the clip would also cut the items and footer
                    // painted after this one.
                    painter.save();
                    painter.setClipRect(rect);
                    item.node->paint(paint, rect);
                    painter.restore();
                } else {
                    item.node->paint(paint, rect);
                }
            }
            if (page.footer) {
                // Placed upwards from the bottom margin, so a taller footer grows into the space
                // the body gave up for it.
                page.footer->paint(paint, QRectF(format.marginLeft, format.height - format.marginBottom - page.footerHeight,
                                                 format.contentWidth(), page.footerHeight));
            }
        }
        if (!painter.end()) {
            throw std::runtime_error("The PDF writer could not finish the document");
        }
    }
    const bool hasAuthor = !m_author.trimmed().isEmpty();
    // With nothing to add, the output stays as the writer left it and is not read back into
    // memory.
    if (!glyphText.hasTexts() && fields.empty() && !hasAuthor) {
        return;
    }
    if (!out.seek(0)) {
        throw std::runtime_error("The PDF could not be read back to complete it");
    }
    QByteArray bytes = out.readAll();
    // Each step works on the bytes the step before it returned, so the additions build on one
    // another.
    if (glyphText.hasTexts()) {
        bytes = withGlyphTexts(std::move(bytes), glyphText);
    }
    if (!fields.empty()) {
        bytes = addFormFields(bytes, fields);
    }
    if (hasAuthor) {
        bytes = withAuthor(bytes, m_author);
    }
    if (!out.seek(0) || out.write(bytes) != bytes.size()) {
        throw std::runtime_error("The PDF could not be completed");
    }
    // A rewrite may come out shorter than what the pages wrote.
    if (auto* file = qobject_cast<QFileDevice*>(&out)) {
        file->resize(bytes.size());
    } else if (auto* buffer = qobject_cast<QBuffer*>(&out)) {
        buffer->buffer().resize(bytes.size());
    }
}

} // namespace corvane::pdf
