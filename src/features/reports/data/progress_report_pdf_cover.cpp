/*
 * Turns a report pack into the cover page, the running header and footer, and the two detail
 * tables. The logo is decoded first and passed in as an optional image; whether it is present
 * decides the colours of the cover band. The cover is one node of fixed height that measures and
 * places its three parts itself while painting, whereas the other pieces are ordinary rows,
 * columns and tables. Nothing is kept between calls: wording comes from the pack and the shared
 * text helpers, and styling from the shared blocks.
 */
#include "features/reports/data/progress_report_pdf_cover.h"

#include "features/projects/domain/project_team_display.h"
#include "features/reports/data/progress_report_pdf_blocks.h"
#include "features/reports/data/progress_report_pdf_texts.h"

#include <QPainter>

#include <algorithm>

namespace corvane::reports::progress_pdf {

using namespace corvane::pdf;

namespace {

// Also sets the gap between the outline and the content, so a thicker line moves the content
// inwards with it.
constexpr double kCoverFrameWidth = 1.2;

// The cover frame: a navy outline around a band across the top and a body whose first part
// stands at the top and whose second part is pushed down to the foot of the page.
class ProgressCoverFrame final : public Node {
public:
    // Takes over the three parts. The height is that of the whole frame, outline included.
    ProgressCoverFrame(NodePtr band, NodePtr top, NodePtr foot, double height)
        : m_band(std::move(band)), m_top(std::move(top)), m_foot(std::move(foot)), m_height(height) {}

    // The frame is as tall as it was told to be, whatever the width or the content.
    double heightFor(const LayoutContext&, double) const override { return m_height; }
    // Claims no width of its own; painting takes the width of the rectangle it is given.
    double intrinsicWidth(const LayoutContext&) const override { return 0; }

    void paint(PaintContext& context, const QRectF& given) const override {
        // Uses the stored height rather than the rectangle's, so the painted frame agrees with the
        // height reported to the layout.
        const QRectF rect(given.topLeft(), QSizeF(given.width(), m_height));
        QPainter& painter = context.painter;
        // The pen and brush are restored before the parts are painted, so the outline's settings
        // do not leak into them.
        painter.save();
        painter.setPen(QPen(kNavy, kCoverFrameWidth));
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on its path. Moving the path in by half the line width, 0.6, keeps the
        // whole stroke inside the rectangle.
        const double half = kCoverFrameWidth / 2;
        painter.drawRect(rect.adjusted(half, half, -half, -half));
        painter.restore();

        // Twice the line width is 2.4: the stroke takes the first 1.2 and the other 1.2 stays
        // clear between it and the band.
        const double inset = 2 * kCoverFrameWidth;
        const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
        // The band is measured first because the body starts below it, wherever its content makes
        // it end.
        const double bandHeight = m_band->heightFor(context.layout, inner.width());
        m_band->paint(context, QRectF(inner.topLeft(), QSizeF(inner.width(), bandHeight)));

        // Margins are 38 at each side, 34 under the band and 30 at the foot. For a frame 500 wide
        // the inner width is 495.2 and the body is 419.2 wide.
        const QRectF body = inner.adjusted(38, bandHeight + 34, -38, -30);
        const double topHeight = m_top->heightFor(context.layout, body.width());
        m_top->paint(context, QRectF(body.topLeft(), QSizeF(body.width(), topHeight)));
        // Measured at the body's width because wrapping decides the height. With a body from 100
        // to 700 and a top part 200 high, a foot of 250 starts at 450, while a foot of 500 would
        // start at 200 and is moved down to 300.
        const double footHeight = m_foot->heightFor(context.layout, body.width());
        // A foot that meets the top part still starts below it rather than over it.
        const double footTop = std::max(body.top() + topHeight, body.bottom() - footHeight);
        m_foot->paint(context, QRectF(QPointF(body.left(), footTop), QSizeF(body.width(), footHeight)));
    }

private:
    NodePtr m_band;
    NodePtr m_top;
    NodePtr m_foot;
    double m_height;
};

// With a logo the band is white with a navy badge; without one it is navy, with the issuer's name
// and the badge in white. Fill and badge colour both hang on the same test, so they must change
// together or the badge loses its contrast.
NodePtr coverBand(const ProgressReportPack& pack, const std::optional<QImage>& logo) {
    NodePtr mark;
    if (logo) {
        // The picture gets the box less 8 of padding on each side, 154 by 42, and is fitted inside
        // that without distortion.
        mark = box(image(*logo, ImageFit::Contain, 170 - 16, 58 - 16),
                   BoxStyle{.fill = QColor(Qt::white), .border = kLogoOutline, .borderWidth = 0.6, .radius = 3,
                            .padding = QMarginsF(8, 8, 8, 8), .width = 170, .height = 58, .alignment = Qt::AlignCenter});
    } else {
        // Takes the same 170 by 58 box as the logo, so the band's layout is the same in both
        // cases.
        mark = box(pdf::text(issuerName(pack), reportStyle(19, Qt::white, true)),
                   BoxStyle{.width = 170, .height = 58, .alignment = Qt::AlignLeft | Qt::AlignVCenter});
    }
    const QColor badgeColour = logo ? kNavy : QColor(Qt::white);
    NodePtr badge = box(pdf::text(QStringLiteral("Client Issue"), reportStyle(10, badgeColour, true)),
                        BoxStyle{.border = badgeColour, .borderWidth = 0.5, .radius = 4, .padding = QMarginsF(10, 7, 10, 7)});
    // The flexible spacer takes up the spare width and pushes the badge to the right edge.
    NodePtr content = row({{mark, Sizing::fixed(170)}, {spacer(0), Sizing::flex()}, {badge, Sizing::intrinsic()}}, 0, CrossAlignment::Center);
    return box(content, BoxStyle{.fill = logo ? QColor(Qt::white) : kNavy, .padding = QMarginsF(34, 30, 34, 32)});
}

// Shared by the detail grid and the executive panel, which differ in sizes, padding and fill; a
// tile without a fill is outlined only.
NodePtr coverTile(const QString& label, const QString& value, double radius, const QMarginsF& padding, double labelSize, double gap,
                  double valueSize, const std::optional<QColor>& fill) {
    NodePtr content = column({pdf::text(label, reportStyle(labelSize, kMuted)), spacer(gap), pdf::text(value, reportStyle(valueSize, kInk, true))});
    return box(content, BoxStyle{.fill = fill, .border = kBorder, .borderWidth = 1, .radius = radius, .padding = padding});
}

NodePtr coverDetailGrid(const ProgressReportPack& pack) {
    const ProgressReportPackFields& fields = pack.fields();
    const auto detail = [](const QString& label, const QString& value) {
        return RowItem{coverTile(label, value, 6, QMarginsF(12, 12, 12, 12), 8, 4, 11, std::nullopt), Sizing::flex()};
    };
    // The tiles are stretched to a common height, so a value that wraps in one of them does not
    // leave the outlines uneven.
    return row({detail(QStringLiteral("Report Ref"), fields.reportReference), detail(QStringLiteral("Report Period"), period(pack)),
                detail(QStringLiteral("Issued To"), fallback(fields.clientName, QStringLiteral("Client"))),
                detail(QStringLiteral("Project Week"), pack.projectWeekLabel())},
               10, CrossAlignment::Stretch);
}

// Label and text form one rich text paragraph, so wrapped lines continue under the label instead
// of standing in a column beside it.
NodePtr coverBullet(const QString& label, const QString& text) {
    TextStyle body = reportStyle(9.5, kInk);
    // Here 9.5 times 1.2 is 11.4, and 13.4 over 11.4 gives a factor of about 1.18.
    body.lineHeight = (9.5 * 1.2 + 2) / (9.5 * 1.2);
    // Derived after the line height is set, so the bold label has the same line spacing as the
    // text beside it.
    TextStyle bold = body.withBold();
    return column({richText({{label + QStringLiteral(": "), bold}, {text, body}}), spacer(5)});
}

NodePtr coverExecutivePanel(const ProgressReportPack& pack) {
    const auto signal = [](const QString& label, const QString& value) {
        return RowItem{coverTile(label, value, 5, QMarginsF(9, 8, 9, 8), 7.5, 3, 10, QColor(Qt::white)), Sizing::flex()};
    };
    // Open information requests and open actions are added into one figure: three of the first and
    // two of the second show as 5.
    const qsizetype clientItems = pack.openRfiItems().size() + pack.openActionItems().size();
    NodePtr signalTiles = row({signal(QStringLiteral("Planned"), QString::number(pack.plannedProgress()) + u'%'),
                           signal(QStringLiteral("Actual"), QString::number(pack.actualProgress()) + u'%'),
                           signal(QStringLiteral("Position"), positionSignal(pack)),
                           signal(QStringLiteral("Client items"), QString::number(clientItems))},
                          8, CrossAlignment::Stretch);
    // The overdue sentence covers the number of past due tasks; the weather sentence follows it in
    // the same bullet.
    const QString risk = overdueSentence(int(pack.pastDueTasks().size())) + u' ' + weatherSentence(pack);
    NodePtr content = column({pdf::text(QStringLiteral("Executive position"), reportStyle(13, kNavy, true)), spacer(10), signalTiles, spacer(12),
                              coverBullet(QStringLiteral("Completed this period"), coverTaskList(pack.completedThisPeriod())),
                              coverBullet(QStringLiteral("Live works"), coverTaskList(pack.liveTasks())),
                              coverBullet(QStringLiteral("Next planned works"), coverTaskList(pack.nextSevenDays())),
                              coverBullet(QStringLiteral("Risk and weather"), risk)});
    return box(content, BoxStyle{.fill = kSoftBlue, .border = kBorder, .borderWidth = 1, .radius = 7, .padding = QMarginsF(16, 16, 16, 16)});
}

NodePtr progressPdfRule() {
    return canvas(0.6, [](QPainter& painter, const QSizeF& size) { painter.fillRect(QRectF(QPointF(0, 0), size), kBorder); });
}

QString progressPdfOptionalDate(const std::optional<DateTime>& date) { return date ? dateText(*date) : QStringLiteral("Not set"); }

} // namespace

// The result is empty when no bytes were supplied, when they are empty or when they cannot be
// decoded, and the cover then falls back to the issuer's name. No format is named, so Qt detects
// it from the data.
std::optional<QImage> resolveLogo(const ProgressReportPack& pack) {
    const std::optional<QByteArray>& bytes = pack.fields().companyLogoBytes;
    if (!bytes || bytes->isEmpty()) {
        return std::nullopt;
    }
    QImage logo;
    // Bytes that are no picture leave the cover without a logo instead of failing the report.
    if (!logo.loadFromData(*bytes) || logo.isNull()) {
        return std::nullopt;
    }
    return logo;
}

// The height must be the full height the cover may fill, because the frame neither grows nor
// shrinks with its content. Title, project name and details go into the top part; the executive
// panel and the preparer's lines go into the part held at the foot.
NodePtr coverPage(const ProgressReportPack& pack, const std::optional<QImage>& logo, double height) {
    const ProgressReportPackFields& fields = pack.fields();
    Nodes top{pdf::text(QStringLiteral("Progress Report"), reportStyle(34, kNavy, true)), spacer(10),
              pdf::text(fields.project.projectName, reportStyle(22, kInk, true))};
    // The small gap is added together with the address, so a project without one leaves no double
    // space above the details.
    if (const std::optional<QString> address = headingSiteAddress(fields.project)) {
        top.push_back(spacer(5));
        top.push_back(pdf::text(*address, reportStyle(12, kMuted)));
    }
    top.push_back(spacer(34));
    top.push_back(coverDetailGrid(pack));
    NodePtr foot = column({coverExecutivePanel(pack), spacer(18),
                           pdf::text(QStringLiteral("Prepared by ") + fallback(fields.preparedBy, QStringLiteral("Corvane")), reportStyle(10, kMuted)),
                           spacer(4), pdf::text(issuerName(pack), reportStyle(9, kMuted))});
    return std::make_shared<ProgressCoverFrame>(coverBand(pack, logo), column(std::move(top)), std::move(foot), height);
}

// After the fixed gap of 12 the rest is shared three to two: a header 512 wide gives 300 to the
// project and issuer and 200 to the reference and date.
NodePtr pageHeader(const ProgressReportPack& pack) {
    const ProgressReportPackFields& fields = pack.fields();
    NodePtr left = pdf::text(fields.project.projectName + QStringLiteral(" | ") + issuerName(pack), reportStyle(10, kInk, true));
    NodePtr right = pdf::text(fields.reportReference + QStringLiteral(" | ") + dateText(fields.reportDate), reportStyle(9, kMuted),
                              TextOptions{.alignment = Qt::AlignRight});
    return column({row({{left, Sizing::flex(3)}, {spacer(0, 12), Sizing::fixed(12)}, {right, Sizing::flex(2)}}), spacer(8), progressPdfRule()});
}

// The page text takes its natural width and the issuer's line gets the rest, so a longer count
// such as "Page 10 of 12" is not squeezed. Number and count both come from the page information
// passed in.
NodePtr pageFooter(const ProgressReportPack& pack, const PageInfo& page) {
    const TextStyle style = reportStyle(8, kMuted);
    NodePtr line = row({{pdf::text(issuerName(pack) + QStringLiteral(" Progress Report"), style), Sizing::flex()},
                        {spacer(0, 12), Sizing::fixed(12)},
                        {pdf::text(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount), style), Sizing::intrinsic()}});
    return column({progressPdfRule(), spacer(8), line});
}

// The manager rows are labelled with the titles set in the pack, with standard titles as the
// fallback. The start date is read from the pack's own fields, while both handover dates come from
// the project. Missing dates read "Not set" and missing texts "Not recorded".
NodePtr projectDetails(const ProgressReportPack& pack) {
    const ProgressReportPackFields& fields = pack.fields();
    const projects::Project& project = fields.project;
    return keyValueTable({
        {QStringLiteral("Project"), project.projectName},
        {QStringLiteral("Address"), fallback(project.siteAddress, QStringLiteral("Not recorded"))},
        {QStringLiteral("Client"), fallback(fields.clientName, QStringLiteral("Not recorded"))},
        {fallback(fields.projectManagerTitle, QStringLiteral("Project Manager")), projects::externalProjectTeamValue(project.projectManagerName)},
        {fallback(fields.siteManagerTitle, QStringLiteral("Site Manager")), projects::externalProjectTeamValue(project.siteManagerName)},
        {QStringLiteral("Visit Dates On Site"), fallback(fields.siteVisitDates, QStringLiteral("Not recorded"))},
        {QStringLiteral("Report Date"), dateText(fields.reportDate)},
        {QStringLiteral("Report Period"), period(pack)},
        {QStringLiteral("Start On Site"), fields.projectStartDate ? dateText(*fields.projectStartDate) : QStringLiteral("Not set")},
        {QStringLiteral("Proposed Handover"), progressPdfOptionalDate(project.proposedHandoverDate)},
        {QStringLiteral("Forecast Handover"), progressPdfOptionalDate(project.forecastHandoverDate)},
        {QStringLiteral("Revision"), fallback(fields.revision, QStringLiteral("Not recorded"))},
    });
}

// An absent client reads "Client" here, as on the cover, while the project details show "Not
// recorded" for the same field.
NodePtr issueRecord(const ProgressReportPack& pack) {
    const ProgressReportPackFields& fields = pack.fields();
    return keyValueTable({
        {QStringLiteral("Report Reference"), fields.reportReference},
        {QStringLiteral("Revision"), fallback(fields.revision, QStringLiteral("Not recorded"))},
        {QStringLiteral("Prepared By"), fallback(fields.preparedBy, QStringLiteral("Not recorded"))},
        {QStringLiteral("Issued To"), fallback(fields.clientName, QStringLiteral("Client"))},
        {QStringLiteral("Issue Date"), dateText(fields.reportDate)},
        {QStringLiteral("Status"), fallback(fields.revision, QStringLiteral("Draft for review"))},
    });
}

} // namespace corvane::reports::progress_pdf
