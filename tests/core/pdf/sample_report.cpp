/*
 * Puts together one sample PDF from nodes: a fixed title page, then a flow section with fields, an
 * image, shapes, blocks and a table. The helpers return single pieces, and buildSampleReport()
 * sets them in order and hands back the bytes from Document::build(). The tests look for exact
 * texts written here, such as the row references, the start and end lines of the blocks and the
 * page numbers, so a change to those has to be made in both places.
 */
#include "sample_report.h"

#include "core/pdf/pdf.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace corvane::testing {

using namespace corvane::pdf;

namespace {
namespace CORVANE_UNIT_ID {

const QColor kInk(0x0F, 0x17, 0x2A);
const QColor kMuted(0x64, 0x74, 0x8B);
const QColor kAccent(0x0E, 0x74, 0x90);

QImage sitePlanImage() {
    QImage image(400, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 400, 240);
    gradient.setColorAt(0, QColor(0xBA, 0xE6, 0xFD));
    gradient.setColorAt(1, QColor(0x0E, 0x74, 0x90));
    // Painted first because a new QImage has undefined pixels; the fill covers all of them.
    painter.fillRect(image.rect(), gradient);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawRect(40, 40, 320, 160);
    // The divider runs down the middle of the frame: 40 + 320 / 2 is 200, from the top edge at 40
    // to the bottom edge at 200.
    painter.drawLine(200, 40, 200, 200);
    return image;
}

// The number stands in both the first and the last line of the block, so the text of a page shows
// whether the block was split.
NodePtr keepBlock(int number) {
    BoxStyle style;
    style.fill = QColor(0xF1, 0xF5, 0xF9);
    style.border = QColor(0xCB, 0xD5, 0xE1);
    style.radius = 6;
    style.padding = QMarginsF(10, 8, 10, 8);
    return keepTogether(box(column({text(QStringLiteral("Inspection block %1 starts").arg(number), TextStyle{}.withBold().withSize(11)),
                                    text(QStringLiteral("Ground floor slab poured and cured; reinforcement checked against the "
                                                        "drawings; cover meter readings recorded at twelve points; no defects "
                                                        "found. The block is kept on one page."),
                                         TextStyle{}.withColor(kMuted)),
                                    text(QStringLiteral("Inspection block %1 ends").arg(number))},
                                   4),
                            style));
}

NodePtr shapes() {
    // The callback captures nothing, so it stays usable after this function has returned.
    return canvas(120, [](QPainter& painter, const QSizeF& size) {
        painter.setPen(Qt::NoPen);
        // An alpha of 110 out of 255 lets the circles show through each other where they overlap,
        // between x = 60 and x = 110.
        painter.setBrush(QColor(14, 116, 144, 110));
        painter.drawEllipse(QRectF(10, 10, 100, 100));
        painter.setBrush(QColor(234, 88, 12, 110));
        painter.drawEllipse(QRectF(60, 10, 100, 100));
        QPainterPath path;
        // A closed hill with its foot at y = 110. The control points lie at y = 0, but the curve
        // itself rises only to (110 + 110) / 8 = 27.5.
        path.moveTo(200, 110);
        path.cubicTo(240, 0, 300, 0, 340, 110);
        path.closeSubpath();
        painter.setBrush(QColor(22, 163, 74, 140));
        painter.drawPath(path);
        // Saving the state keeps the move and the turn from reaching the shape drawn after this
        // one. A 60 by 60 square standing on its corner reaches 42.4 from its centre, so at 60
        // from the right edge it stays inside.
        painter.save();
        painter.translate(size.width() - 60, 60);
        painter.rotate(45);
        painter.setBrush(QColor(15, 23, 42, 90));
        painter.drawRect(QRectF(-30, -30, 60, 60));
        painter.restore();
        // The clip square lies wholly inside the circle: its corners are 28.3 from the centre at
        // (400, 40), and the radius is 40. What shows is a plain 40 by 40 square, so a lost clip
        // would be seen as a round shape.
        painter.save();
        painter.setClipRect(QRectF(380, 20, 40, 40));
        painter.setBrush(kAccent);
        painter.drawEllipse(QRectF(360, 0, 80, 80));
        painter.restore();
    });
}

// Derives the cells from the index alone, so the same row count gives the same table. Row 9 gets
// the reference R-009, quantity 1 and status "Open".
TableRow tableRow(int index) {
    static const QStringList statuses = {QStringLiteral("Open"), QStringLiteral("Closed"), QStringLiteral("With client")};
    // Rows 7, 14, 21 and so on get a text long enough to wrap in a narrow column, which gives the
    // table rows of different heights.
    const QString description = index % 7 == 0
                                    ? QStringLiteral("Make good plaster around the new service penetrations in the east "
                                                     "stair core and redecorate to match the existing finish")
                                    : QStringLiteral("Check fire stopping at riser %1").arg(index);
    // Padded with zeros to three digits. The report test matches exactly three, so it would not
    // find a reference from R-1000 on.
    return TableRow{{text(QStringLiteral("R-%1").arg(index, 3, 10, QLatin1Char('0'))), text(description),
                     text(QString::number(index % 9 + 1), {}, TextOptions{Qt::AlignRight}),
                     text(statuses[index % statuses.size()])},
                    std::nullopt,
                    false};
}

} // namespace CORVANE_UNIT_ID
using namespace CORVANE_UNIT_ID;
} // namespace

// The row count must not be negative: reserve() takes it as a size_t, where it would become a huge
// number and throw. With 0 the table has its header and no rows.
QByteArray buildSampleReport(int rows) {
    const TextStyle body;
    const TextStyle heading = TextStyle{}.withBold().withSize(14).withColor(kInk);

    Document document(QStringLiteral("Sample site report"));

    // Added before the section, so it is page 1. It is given no header or footer here, yet it
    // counts in the page numbers.
    FixedPage title;
    title.content = column({spacer(180),
                            text(QStringLiteral("Riverside Court"), TextStyle{}.withBold().withSize(30).withColor(kInk)),
                            text(QStringLiteral("Sample site report"), TextStyle{}.withSize(16).withColor(kMuted)),
                            spacer(24),
                            box(text(QStringLiteral("Prepared for the client's review"), TextStyle{}.withColor(Qt::white)),
                                BoxStyle{.fill = kAccent, .radius = 8, .padding = QMarginsF(12, 10, 12, 10), .width = 260})},
                           6);
    document.addPage(title);

    std::vector<TableRow> tableRows;
    tableRows.reserve(static_cast<size_t>(rows));
    // Counts from 1, so the references run from R-001 up to the number of rows without a gap.
    for (int i = 1; i <= rows; ++i) {
        tableRows.push_back(tableRow(i));
    }
    // Four cells, to match those of tableRow() and the four column widths given to table().
    TableRow header{{text(QStringLiteral("Ref"), body.withBold()), text(QStringLiteral("Description"), body.withBold()),
                     text(QStringLiteral("Qty"), body.withBold()), text(QStringLiteral("Status"), body.withBold())}};

    FlowSection section;
    section.spacing = 10;
    section.header = [](const PageInfo&) {
        return column({text(QStringLiteral("Riverside Court - Sample site report"), TextStyle{}.withSize(8).withColor(kMuted)),
                       canvas(1, [](QPainter& painter, const QSizeF& size) {
                           painter.fillRect(QRectF(QPointF(0, 0), size), QColor(0xCB, 0xD5, 0xE1));
                       })},
                      3);
    };
    // Needs the total as well as the page's own number, so the page count has to be settled before
    // a footer is drawn. The section's first page reads "Page 2 of N".
    section.footer = [](const PageInfo& page) {
        return text(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount),
                    TextStyle{}.withSize(8).withColor(kMuted), TextOptions{Qt::AlignRight});
    };
    // Two blocks stand ahead of the table and one behind it, where the rows decide how much room
    // is left on the page. The last text marks the end of the report for the test.
    section.body = {
        text(QStringLiteral("Summary"), heading),
        text(QStringLiteral("This report shows the site's open items, the inspections of the week and a plan of the "
                            "works area. Fill in the fields below before returning it."),
             body),
        row({{text(QStringLiteral("Site manager"), body.withBold()), Sizing::fixed(110)},
             {textField(QStringLiteral("site_manager"), QStringLiteral("A. Example")), Sizing::flex()}},
            8, CrossAlignment::Center),
        row({{text(QStringLiteral("Weather"), body.withBold()), Sizing::fixed(110)},
             {choiceField(QStringLiteral("weather"), {QStringLiteral("Dry"), QStringLiteral("Rain"), QStringLiteral("Snow")},
                          QStringLiteral("Dry")),
              Sizing::flex()}},
            8, CrossAlignment::Center),
        image(sitePlanImage(), ImageFit::Cover, 300, 150),
        shapes(),
        keepBlock(1),
        keepBlock(2),
        breakIfLessThan(120),
        text(QStringLiteral("Open items"), heading),
        table({Sizing::intrinsic(), Sizing::flex(), Sizing::fixed(36), Sizing::intrinsic()}, header, std::move(tableRows),
              TableStyle{.alternateFill = QColor(0xF8, 0xFA, 0xFC)}),
        keepBlock(3),
        text(QStringLiteral("End of report"), body.withBold()),
    };
    document.addSection(std::move(section));
    return document.build();
}

} // namespace corvane::testing
