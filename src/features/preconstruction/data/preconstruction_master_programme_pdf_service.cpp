/*
 * Lays out an A3 landscape PDF that shows how many tenders each estimator carries over ten weeks,
 * above a table of the tenders with a bar for each one's duration. build() sorts the rows, assigns
 * estimator colours, measures how many tender rows fit beside the workload table, cuts the rows
 * into pages and renders them; preview() does the same and then shares the file. The helpers in
 * the unnamed namespace return layout nodes, which are measured first and painted later, so the
 * fixed heights used for drawing must agree with those used for measuring. The colour map is
 * passed from build() to both tables, which keeps an estimator's badge and bars in one colour.
 */
#include "features/preconstruction/data/preconstruction_master_programme_pdf_service.h"

#include "core/pdf/pdf.h"
#include "core/pdf/pdf_output.h"
#include "core/time/clock.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace corvane::preconstruction {

namespace {

using namespace corvane::pdf;
using Service = PreconstructionMasterProgrammePdfService;

constexpr double kMpHeaderRow = 27;
// Both the drawn height of a tender row and the divisor in mpTendersFitting(), so changing it
// moves the page breaks as well.
constexpr double kMpBodyRow = 39;
// Shared by the week headings and the stripes behind the bars, which is what keeps the two lined
// up.
constexpr double kMpWeekWidth = Service::kStripWidth / 10;
// Sum of the eight text columns in mpProgrammeTable(): 172 + 66 + 82 + 72 + 36 + 39 + 39 + 39 =
// 545. Change it together with those widths, or the box shown for an empty programme no longer
// matches the table's width.
constexpr double kMpFixedBlock = 545;
constexpr qint64 kMpDayMs = 24LL * 60 * 60 * 1000;

const QColor kMpInk(0x10, 0x18, 0x28);
const QColor kMpDarkGrey(0x47, 0x54, 0x67);
const QColor kMpGrey(0x66, 0x70, 0x85);
const QColor kMpLightGrey(0xD0, 0xD5, 0xDD);
const QColor kMpHeaderFill(0xF2, 0xF4, 0xF7);
const QColor kMpPaleBorder(0xEA, 0xEC, 0xF0);
const QColor kMpLighterShade(0xFC, 0xFC, 0xFD);
const QColor kMpDarkerShade(0xF5, 0xF7, 0xFA);

const QString kMpTitle = QStringLiteral("Pre-construction Master Programme");
const QString kMpFootnote = QStringLiteral(
    "Tender durations run backwards from the recorded tender return date. Estimator workload counts include every "
    "tender whose duration overlaps that week.");

TextStyle mpStyle(double size, bool bold = false, const QColor& colour = kMpInk) {
    return TextStyle{}.withSize(size).withBold(bold).withColor(colour);
}

NodePtr mpLine(const QString& value, const TextStyle& style, Qt::Alignment alignment = Qt::AlignLeft, int lines = 1) {
    return pdf::text(value, style, TextOptions{.alignment = alignment, .maxLines = lines});
}

// An index outside the palette is held at its nearest end. fromRgba() keeps the alpha byte, so
// palette entries have to carry their own opacity.
QColor mpPaletteColour(int index) {
    const QList<quint32>& palette = estimatorPalette();
    return QColor::fromRgba(palette.value(std::clamp(index, 0, int(palette.size()) - 1)));
}

// The colour with its HSL lightness scaled, held at 1.
QColor mpLightened(const QColor& colour, double factor) {
    // Hue, saturation and alpha pass through unchanged. With a factor of 1.38, a lightness of 0.4
    // becomes 0.552, while 0.8 would give 1.104 and is held at 1, which is white.
    const QColor hsl = colour.toHsl();
    return QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), std::min(1.0, hsl.lightnessF() * factor), hsl.alphaF());
}

// The company name in place of the logo: 13 pt bold where it fits the box, else the largest size
// down to 7 pt at which every word fits the width and every line the height.
class MpCompanyName final : public Node {
public:
    MpCompanyName(QString name, double height)
        : m_name(std::move(name))
        , m_height(height) {}
    // The height is the same whatever size the name ends up at, so the page header measures alike
    // for short and long names.
    double heightFor(const LayoutContext&, double) const override { return m_height; }
    double intrinsicWidth(const LayoutContext& context) const override { return textAt(13)->intrinsicWidth(context); }
    void paint(PaintContext& context, const QRectF& rect) const override {
        const NodePtr text = fitted(context.layout, rect.width());
        text->paint(context, QRectF(rect.topLeft(), QSizeF(rect.width(), std::min(rect.height(), text->heightFor(context.layout, rect.width())))));
    }

private:
    NodePtr textAt(double size, int lines = 0) const {
        return pdf::text(m_name, mpStyle(size, true), TextOptions{.alignment = Qt::AlignLeft, .maxLines = lines});
    }
    // Each word is measured alone and unwrapped, because a height check on the wrapped text would
    // not reveal a single word wider than the box. An empty name has no words and passes.
    bool wordsFit(const LayoutContext& context, double size, double width) const {
        const QStringList words = m_name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return std::all_of(words.begin(), words.end(), [&](const QString& word) {
            return pdf::text(word, mpStyle(size, true), TextOptions{.maxLines = 1, .wrap = false})->intrinsicWidth(context) <=
                   width;
        });
    }
    NodePtr fitted(const LayoutContext& context, double width) const {
        // Tries 13, 12.5 and so on down to 7.5, and the first size that passes both tests wins.
        // The width test comes first, so the whole text is laid out only when its words fit.
        for (double size = 13; size > 7; size -= 0.5) {
            if (wordsFit(context, size, width) && textAt(size)->heightFor(context, width) <= m_height) {
                return textAt(size);
            }
        }
        // Last resort, used without either test: 7 pt, cut at five lines.
        return textAt(7, 5);
    }

    QString m_name;
    double m_height;
};

NodePtr mpLogoBox(const std::optional<QByteArray>& logo, const QString& companyName) {
    constexpr double kWidth = 92;
    constexpr double kHeight = 42;
    BoxStyle style;
    style.width = kWidth;
    style.height = kHeight;
    style.alignment = Qt::AlignLeft | Qt::AlignTop;
    // Missing, empty and undecodable logo bytes all end as a null image, and the company name is
    // then drawn in the same box.
    const QImage image = logo && !logo->isEmpty() ? QImage::fromData(*logo) : QImage();
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return box(std::make_shared<MpCompanyName>(companyName, kHeight), style);
    }
    // The smaller ratio keeps the proportions and fits both sides: a 400 x 100 image gives
    // min(0.23, 0.42) and is drawn at 92 x 23. Small images are enlarged too, so 46 x 14 becomes
    // 92 x 28.
    const double scale = std::min(kWidth / image.width(), kHeight / image.height());
    style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return box(pdf::image(image, ImageFit::Contain, image.width() * scale, image.height() * scale), style);
}

NodePtr mpHeader(const std::optional<QByteArray>& logo, const QString& companyName, const QDate& weekStart,
                 const QDate& today, int pageNumber, int pageCount) {
    NodePtr titles = column({mpLine(kMpTitle, mpStyle(20, true)), spacer(3),
                             mpLine(QStringLiteral("Estimator capacity and 10-week tender programme from ") +
                                        programmeFormatDate(weekStart, QStringLiteral("dd MMM yyyy")),
                                    mpStyle(9, false, kMpDarkGrey))});
    NodePtr issued = column({mpLine(QStringLiteral("Issued ") + programmeFormatDate(today, QStringLiteral("dd MMM yyyy")),
                                    mpStyle(8, false, kMpDarkGrey), Qt::AlignRight),
                             mpLine(QStringLiteral("Page %1 of %2").arg(pageNumber).arg(pageCount),
                                    mpStyle(8, false, kMpDarkGrey), Qt::AlignRight)});
    // The fixed 92 has to equal kWidth in mpLogoBox(). The titles take the width left between the
    // logo and the issue details.
    return row({{mpLogoBox(logo, companyName), Sizing::fixed(92)}, {titles, Sizing::flex()}, {issued, Sizing::intrinsic()}},
               14, CrossAlignment::Start);
}

// The workload table sets its own cell padding to zero, so the space around the heading and name
// cells comes from here. Count cells skip this helper and leave the full column width to the
// badge.
NodePtr mpTableCell(NodePtr child, double top = 4, double bottom = 4) {
    return paddingBox(std::move(child), QMarginsF(5, top, 5, bottom));
}

NodePtr mpDot(const QColor& colour) {
    return canvas(
        7,
        [colour](QPainter& painter, const QSizeF& size) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawEllipse(QRectF(QPointF(), size));
        },
        7);
}

// How tight the workload rows are: the badge's height and the space above and below it. Only a
// table too tall to leave room for one tender is drawn tighter than the first.
struct MpWorkloadDensity {
    double badgeHeight = 16;
    double badgeMargin = 3;
};
// Ordered from loosest to tightest, since build() stops at the first that leaves room for a
// tender. Badge plus margins comes to 22, 20, 18, 16, 14, 12 and 11 points: the margins are used
// up before the badge itself shrinks.
const MpWorkloadDensity kMpDensities[] = {{16, 3}, {16, 2}, {16, 1}, {16, 0}, {14, 0}, {12, 0}, {11, 0}};

NodePtr mpEstimatorCell(const QString& name, const QColor& colour, const MpWorkloadDensity& density) {
    // The name cell tightens with the badges, otherwise its padding could hold the row open. Badge
    // margins of 3, 2, 1 and 0 give 4, 3, 2 and 1 here.
    const double margin = std::min(4.0, density.badgeMargin + 1);
    return mpTableCell(row({{mpDot(colour), Sizing::fixed(7)}, {mpLine(name, mpStyle(7.5, true)), Sizing::flex()}}, 5,
                           CrossAlignment::Center),
                       margin, margin);
}

NodePtr mpCountCell(int count, const QColor& colour, const MpWorkloadDensity& density) {
    BoxStyle badge;
    badge.width = 24;
    badge.height = density.badgeHeight;
    badge.radius = 8;
    badge.borderWidth = 0.6;
    badge.alignment = Qt::AlignCenter;
    QColor ink = kMpDarkGrey;
    // A week with tenders gets a pale tint of the estimator's colour with the number in the full
    // colour. Zero stays white and grey, so free weeks stand out.
    if (count > 0) {
        badge.fill = mpLightened(colour, 1.38);
        badge.border = mpLightened(colour, 1.05);
        ink = colour;
    } else {
        badge.fill = QColor(Qt::white);
        badge.border = kMpLightGrey;
    }
    NodePtr label = mpLine(QString::number(count), mpStyle(8, true, ink), Qt::AlignHCenter);
    return paddingBox(align(box(label, badge), Qt::AlignHCenter),
                      QMarginsF(0, density.badgeMargin, 0, density.badgeMargin));
}

// Expects names to come from estimatorNames() for these same rows, because the "Unallocated" line
// is recognised by its position at the end and not by its text.
NodePtr mpWorkloadTable(const QList<PreconstructionProgrammeRow>& rows, const QStringList& names,
                        const QList<QDateTime>& weeks, const QMap<QString, int>& assignments,
                        const MpWorkloadDensity& density) {
    std::vector<Sizing> columns{Sizing::flex(2.1)};
    TableRow header;
    header.cells.push_back(mpTableCell(mpLine(QStringLiteral("Estimator"), mpStyle(7.5, true))));
    for (const QDateTime& week : weeks) {
        columns.push_back(Sizing::flex(1));
        header.cells.push_back(mpTableCell(
            mpLine(QStringLiteral("w/c ") + programmeFormatDate(week.date(), QStringLiteral("dd MMM")), mpStyle(7.5, true))));
    }
    const auto withoutEstimator = [](const PreconstructionProgrammeRow& r) {
        return !r.leadEstimator || r.leadEstimator->trimmed().isEmpty();
    };
    // The list ends in "Unallocated" for the rows without an estimator whenever there are such
    // rows or no rows at all; an estimator of that name sorts among the others.
    const bool listsUnallocated = rows.isEmpty() || std::any_of(rows.cbegin(), rows.cend(), withoutEstimator);
    std::vector<TableRow> body;
    for (qsizetype index = 0; index < names.size(); ++index) {
        const QString& name = names[index];
        // With rows for Ann and one without an estimator, names is Ann, Unallocated, and index 1
        // is the catch-all. Comparing the text instead would also catch an estimator who is really
        // called Unallocated.
        const bool none = listsUnallocated && index == names.size() - 1;
        const QColor colour = mpPaletteColour(none ? 0 : estimatorColourFor(name, assignments));
        TableRow line;
        line.cells.push_back(mpEstimatorCell(name, colour, density));
        for (const QDateTime& week : weeks) {
            // The catch-all line counts blank and missing estimators itself, while named lines are
            // counted by name. Both counts take all rows, not just one page's, so the table is the
            // same on every page.
            const int count = none ? int(std::count_if(rows.cbegin(), rows.cend(),
                                                       [&](const PreconstructionProgrammeRow& r) {
                                                           return withoutEstimator(r) && r.isActiveDuringWeek(week);
                                                       }))
                                   : estimatorTenderCountForWeek(rows, name, week);
            line.cells.push_back(mpCountCell(count, colour, density));
        }
        body.push_back(std::move(line));
    }
    TableStyle style;
    style.cellPadding = QMarginsF();
    style.border = kMpLightGrey;
    style.borderWidth = 0.6;
    style.headerFill = kMpHeaderFill;
    style.repeatHeader = false;
    NodePtr grid = table(std::move(columns), std::move(header), std::move(body), style);
    BoxStyle frame;
    frame.border = kMpLightGrey;
    frame.borderWidth = 1;
    frame.radius = 5;
    frame.padding = QMarginsF(8, 8, 8, 8);
    return box(column({mpLine(QStringLiteral("Estimator workload \u00B7 next 10 weeks"), mpStyle(10, true)), spacer(5), grid}),
               frame);
}

NodePtr mpHeaderBox(const QString& value, double width) {
    BoxStyle style;
    style.width = width;
    style.height = kMpHeaderRow;
    style.fill = kMpHeaderFill;
    style.border = kMpLightGrey;
    style.borderWidth = 0.5;
    style.padding = QMarginsF(4, 4, 4, 4);
    style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return box(mpLine(value, mpStyle(6.5, true), Qt::AlignLeft, 2), style);
}

// The height is fixed and the text capped at two lines, so long content cannot stretch a row
// beyond what the page calculation allowed for.
NodePtr mpBodyBox(const QString& value, double width, bool bold = false) {
    BoxStyle style;
    style.width = width;
    style.height = kMpBodyRow;
    style.border = kMpLightGrey;
    style.borderWidth = 0.5;
    style.padding = QMarginsF(4, 4, 4, 4);
    style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return box(mpLine(value, mpStyle(6.7, bold), Qt::AlignLeft, 2), style);
}

// A missing date and an invalid one both read "Not set".
QString mpShortDate(const std::optional<QDate>& date) {
    return date && date->isValid() ? programmeFormatDate(*date, QStringLiteral("dd/MM/yy")) : QStringLiteral("Not set");
}

NodePtr mpBarStrip(const PreconstructionProgrammeRow& tender, const QDateTime& windowStart, const QColor& colour) {
    // The span is worked out now and captured by value with the colour, so the paint callback,
    // which runs later, does not depend on the tender row still existing.
    const std::optional<Service::BarSpan> span = Service::barSpan(tender.startDate(), tender.tenderReturnAt, windowStart);
    return canvas(
        kMpBodyRow,
        [span, colour](QPainter& painter, const QSizeF& size) {
            for (int week = 0; week < 10; ++week) {
                const QRectF cell(week * kMpWeekWidth, 0, kMpWeekWidth, size.height());
                painter.fillRect(cell, week % 2 == 0 ? kMpLighterShade : kMpDarkerShade);
                painter.setPen(QPen(kMpPaleBorder, 0.4));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(cell);
            }
            // Without a span the tender lies outside the window and only the striped weeks are
            // drawn. The bar starts 12 down and is 15 high, which leaves 12 below it in the
            // 39-point row.
            if (span) {
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setPen(Qt::NoPen);
                painter.setBrush(colour);
                painter.drawRoundedRect(QRectF(span->left, 12, span->width, 15), 4, 4);
            }
        },
        Service::kStripWidth);
}

// Draws the heading, the column row and then one row per tender in the slice, or a notice when the
// slice is empty. mpTendersFitting() also calls it with empty lists, purely to measure the parts
// that do not depend on tenders.
NodePtr mpProgrammeTable(const QList<PreconstructionProgrammeRow>& slice, const QList<QDateTime>& weeks,
                         const QMap<QString, int>& assignments) {
    struct Column {
        const char* heading;
        double width;
    };
    // SOS and H/O as wide as Return, so a "dd/MM/yy" date fits on one line in each.
    static const Column columns[] = {{"Project / scope", 172}, {"Status", 66}, {"Project value", 82}, {"Estimator", 72},
                                     {"Duration", 36},         {"Return", 39}, {"SOS", 39},           {"H/O", 39}};
    std::vector<RowItem> header;
    for (const Column& c : columns) {
        header.push_back({mpHeaderBox(QString::fromLatin1(c.heading), c.width), Sizing::fixed(c.width)});
    }
    for (const QDateTime& week : weeks) {
        BoxStyle style;
        style.width = kMpWeekWidth;
        style.height = kMpHeaderRow;
        style.fill = kMpHeaderFill;
        style.border = kMpLightGrey;
        style.borderWidth = 0.5;
        style.padding = QMarginsF(0, 5, 0, 5);
        style.alignment = Qt::AlignCenter;
        header.push_back({box(mpLine(programmeFormatDate(week.date(), QStringLiteral("dd MMM")), mpStyle(6.5, true),
                                     Qt::AlignHCenter),
                              style),
                          Sizing::fixed(kMpWeekWidth)});
    }
    Nodes lines{mpLine(QStringLiteral("Tender programme \u00B7 chronological tender return order"), mpStyle(10, true)),
                spacer(5), row(std::move(header))};
    if (slice.isEmpty()) {
        BoxStyle empty;
        empty.width = kMpFixedBlock + Service::kStripWidth;
        // mpTendersFitting() subtracts this 38 to remove the notice from its measurement, so the
        // two numbers must change together.
        empty.height = 38;
        empty.border = kMpLightGrey;
        empty.borderWidth = 1;
        empty.alignment = Qt::AlignCenter;
        lines.push_back(box(mpLine(QStringLiteral("No live tenders in this programme."), mpStyle(8, false, kMpDarkGrey),
                                   Qt::AlignHCenter),
                            empty));
    }
    // value(0) yields an invalid date for an empty list instead of failing. That happens only
    // while measuring, when there are no tenders to draw a bar for.
    const QDateTime windowStart = weeks.value(0);
    for (const PreconstructionProgrammeRow& tender : slice) {
        // The order must follow columns above, since the loop below pairs text and width by index
        // and makes the first cell bold.
        const QString cells[] = {
            tender.tenderName + QLatin1Char('\n') + tender.scopeSummary,
            tender.statusLabel,
            Service::programmePdfMoney(tender.tenderValue),
            tender.leadEstimator.value_or(QStringLiteral("Unallocated")),
            QString::number(tender.durationWeeks) + QLatin1Char('w'),
            programmeFormatDate(tender.tenderReturnAt.date(), QStringLiteral("dd/MM/yy")),
            mpShortDate(tender.proposedStartDate),
            mpShortDate(tender.proposedHandoverDate),
        };
        std::vector<RowItem> items;
        for (int index = 0; index < 8; ++index) {
            items.push_back({mpBodyBox(cells[index], columns[index].width, index == 0), Sizing::fixed(columns[index].width)});
        }
        const QColor colour = mpPaletteColour(estimatorColourFor(tender.leadEstimator, assignments));
        items.push_back({mpBarStrip(tender, windowStart, colour), Sizing::fixed(Service::kStripWidth)});
        lines.push_back(row(std::move(items)));
    }
    return column(std::move(lines));
}

NodePtr mpFootnote() { return mpLine(kMpFootnote, mpStyle(7, false, kMpGrey), Qt::AlignLeft, 2); }

// Measuring and drawing both take the format from here, so the row count always refers to the page
// that is really drawn.
PageFormat mpPageFormat() { return PageFormat::a3().landscape().withMargins(24, 20, 24, 18); }

// How many tender rows fit under the header and this workload table (may be none).
int mpTendersFitting(const LayoutContext& context, const NodePtr& header, const NodePtr& workload) {
    const PageFormat format = mpPageFormat();
    const double width = format.contentWidth();
    // Adds up everything on the page except tender rows. The 10 and 12 are the spacers build()
    // puts around the workload table, and the 38 takes out the empty notice.
    const double fixed = header->heightFor(context, width) + 10 + workload->heightFor(context, width) + 12 +
                         mpProgrammeTable({}, {}, {})->heightFor(context, width) - 38 + mpFootnote()->heightFor(context, width);
    // The 0.01 keeps a rounding error from losing a row that fits exactly. With 400 points left
    // the result is 10 rows; when the fixed parts alone are too tall it is negative, which build()
    // handles.
    return int(std::floor((format.contentHeight() - fixed + 0.01) / kMpBodyRow));
}

} // namespace

// Nothing in the body awaits, so the document is built in one go without returning to the event
// loop. The arguments are copies, which lets the rows be sorted in place without touching the
// caller's list.
QCoro::Task<QByteArray> PreconstructionMasterProgrammePdfService::build(std::optional<QByteArray> logo,
                                                                        QString companyName,
                                                                        QList<PreconstructionProgrammeRow> rows,
                                                                        QDateTime anyDate) {
    const PdfTheme& theme = corvanePdfTheme();
    // Tenders due at the same moment keep the order in which the caller passed them, so repeated
    // runs on the same input give the same pages.
    std::stable_sort(rows.begin(), rows.end(), [](const PreconstructionProgrammeRow& a, const PreconstructionProgrammeRow& b) {
        return a.tenderReturnAt < b.tenderReturnAt;
    });
    QList<std::optional<QString>> estimators;
    for (const PreconstructionProgrammeRow& tender : rows) {
        estimators.append(tender.leadEstimator);
    }
    // Replaces the assignments of any earlier build on this object. The colours come from all
    // rows, not page by page, so an estimator keeps one colour throughout the document.
    m_assignments = estimatorColourAssignments(estimators, 9);

    const QDateTime weekStart = preconstructionWeekStart(anyDate);
    QList<QDateTime> weeks;
    for (int week = 0; week < 10; ++week) {
        // Steps by calendar days and then takes the start of each day. Adding multiples of 24
        // hours would drift off midnight after a clock change.
        weeks.append(weekStart.date().addDays(qint64(week) * 7).startOfDay());
    }
    const QDate today = Clock::instance().today();
    // A page holds at most eleven tenders, fewer under a tall workload table, and never cuts a
    // tender row: a table too tall to leave room for one is drawn with tighter rows.
    QBuffer measuring;
    // Text has to be measured against a PDF device, so this writer exists only for its metrics and
    // its output is dropped. At 72 dpi one device unit is one point, the unit of the layout sizes.
    // Buffer and writer must outlive context, which points to the writer.
    measuring.open(QIODevice::WriteOnly);
    QPdfWriter measure(&measuring);
    measure.setResolution(72);
    const LayoutContext context(theme, &measure);
    // The page count is not known before the slices are cut; its text does not change the height.
    const NodePtr sampleHeader = mpHeader(logo, companyName, weekStart.date(), today, 99, 99);
    const QStringList names = estimatorNames(rows);
    NodePtr workload;
    int fitting = 0;
    for (const MpWorkloadDensity& density : kMpDensities) {
        workload = mpWorkloadTable(rows, names, weeks, m_assignments, density);
        fitting = mpTendersFitting(context, sampleHeader, workload);
        if (fitting >= 1) {
            break;
        }
    }
    // If even the tightest table leaves no room, fitting is zero or less and is raised to 1, so
    // each page still takes a tender and the cutting goes on.
    const int perPage = std::clamp(fitting, 1, kMostTendersPerPage);
    const std::vector<QList<PreconstructionProgrammeRow>> slices = chunks(rows, perPage);

    Document document(kMpTitle);
    // chunks() returns at least one slice, so an empty programme still produces a page, carrying
    // the notice. The total is known before any header is drawn, which "Page 1 of 3" needs.
    const int pageCount = int(slices.size());
    for (int index = 0; index < pageCount; ++index) {
        FixedPage page;
        page.format = mpPageFormat();
        // The order and the two spacers are the ones mpTendersFitting() adds up. Anything added
        // here must be counted there, or the last tender rows may no longer fit.
        page.content = column({mpHeader(logo, companyName, weekStart.date(), today, index + 1, pageCount), spacer(10),
                               workload, spacer(12), mpProgrammeTable(slices[size_t(index)], weeks, m_assignments)});
        page.footer = [](const PageInfo&) { return mpFootnote(); };
        document.addPage(std::move(page));
    }
    const QByteArray bytes = document.build(theme);
    co_return bytes;
}

// Builds the document, waits until sharing has finished and then returns the same bytes. The file
// is named after today, not after the week given in anyDate.
QCoro::Task<QByteArray> PreconstructionMasterProgrammePdfService::preview(std::optional<QByteArray> logo,
                                                                          QString companyName,
                                                                          QList<PreconstructionProgrammeRow> rows,
                                                                          QDateTime anyDate) {
    auto building = build(logo, companyName, rows, anyDate);
    const QByteArray bytes = co_await std::move(building);
    const QString name = fileName(Clock::instance().today());
    auto saving = PdfOutput::sharePdf(bytes, name);
    co_await std::move(saving);
    co_return bytes;
}

// Year first, so files sorted by name are also in date order.
QString PreconstructionMasterProgrammePdfService::fileName(const QDate& today) {
    return QStringLiteral("preconstruction-master-programme-") + programmeFormatDate(today, QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".pdf");
}

// Rounds to what a narrow column can hold: 2,340,000 gives "GBP 2.3m", 45,600 gives "GBP 46k" and
// 950 gives "GBP 950". Negative amounts reach the last line and are written out in full.
QString PreconstructionMasterProgrammePdfService::programmePdfMoney(double pounds) {
    if (pounds >= 1000000) {
        return QStringLiteral("GBP ") + QString::number(pounds / 1000000, 'f', 1) + QLatin1Char('m');
    }
    if (pounds >= 1000) {
        return QStringLiteral("GBP ") + QString::number(pounds / 1000, 'f', 0) + QLatin1Char('k');
    }
    return QStringLiteral("GBP ") + QString::number(pounds, 'f', 0);
}

QStringList PreconstructionMasterProgrammePdfService::estimatorNames(const QList<PreconstructionProgrammeRow>& rows) {
    QStringList names;
    bool unallocated = rows.isEmpty();
    for (const PreconstructionProgrammeRow& tender : rows) {
        // Names are compared after trimming, so "Ann" and " Ann " share one line, while "ann" gets
        // its own because case counts.
        const QString name = tender.leadEstimator.value_or(QString()).trimmed();
        if (name.isEmpty()) {
            unallocated = true;
        } else if (!names.contains(name)) {
            names.append(name);
        }
    }
    std::sort(names.begin(), names.end());
    // Appended after sorting so that it stays last, the position mpWorkloadTable() relies on. An
    // empty programme gets this line alone, so the table is never without a body row.
    if (unallocated) {
        names.append(QStringLiteral("Unallocated"));
    }
    return names;
}

std::vector<QList<PreconstructionProgrammeRow>>
PreconstructionMasterProgrammePdfService::chunks(const QList<PreconstructionProgrammeRow>& rows, int size) {
    // A size of zero or less would keep the loop below from advancing, hence the minimum of 1.
    // Twelve rows in fives give slices of 5, 5 and 2, as mid() stops at the end of the list.
    const int step = std::max(1, size);
    std::vector<QList<PreconstructionProgrammeRow>> slices;
    for (qsizetype first = 0; first < rows.size(); first += step) {
        slices.push_back(rows.mid(first, step));
    }
    if (slices.empty()) {
        slices.emplace_back();
    }
    return slices;
}

// Turns a tender's dates into a left edge and width on the strip, clipped to the window, or
// nothing when they lie wholly before or after it.
std::optional<PreconstructionMasterProgrammePdfService::BarSpan>
PreconstructionMasterProgrammePdfService::barSpan(const QDateTime& start, const QDateTime& end,
                                                  const QDateTime& windowStart, double width) {
    const QDateTime windowFrom = windowStart.date().startOfDay();
    // The window ends at the start of its last day, not the day after, because the width below
    // counts the end day as well.
    const QDateTime windowTo = windowStart.date().addDays(kWindowDays - 1).startOfDay();
    const QDateTime from = std::max(start, windowFrom);
    const QDateTime to = std::min(end, windowTo);
    if (to < windowFrom || from > windowTo) {
        return std::nullopt;
    }
    // Integer division drops part days, so 2 days and 17 hours count as 2.
    const auto wholeDays = [](const QDateTime& a, const QDateTime& b) { return double(a.msecsTo(b) / kMpDayMs); };
    BarSpan span;
    span.left = wholeDays(windowFrom, from) / kWindowDays * width;
    // The + 1 includes the end day: from the third day to the seventh is 4 days apart but 5 days
    // wide, starting 2 days in. A tender covering the whole window fills exactly the full width.
    // The minimum of 2 keeps very short bars visible.
    span.width = std::max(2.0, (wholeDays(from, to) + 1) / kWindowDays * width);
    return span;
}

} // namespace corvane::preconstruction
