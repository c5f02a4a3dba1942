/*
 * Draws the pieces of the diary: page headers, footer, day panels, the empty state and the photo
 * evidence grid. Most are put together from the shared text, box, row and column nodes; two
 * private node types add an answer row that can be cut across pages and a block that fills its
 * page. The panel and the evidence grid share one photo tile, so a missing photo looks the same in
 * both. Nodes are only described here and do their measuring and painting later, when a layout or
 * paint context is handed to them.
 */
#include "features/actions/presentation/pdf/daily_site_diary/daily_site_diary_pdf_parts.h"

#include "core/pdf/pdf_box.h"
#include "core/pdf/pdf_encoded_picture.h"
#include "core/pdf/pdf_flex.h"
#include "core/pdf/pdf_graphics.h"
#include "core/pdf/pdf_text.h"
#include "features/actions/domain/record_text_readers.h"
#include "features/actions/presentation/pdf/action_pdf_site_address.h"
#include "features/actions/presentation/pdf/action_pdf_styles.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <limits>

namespace corvane::actions {

namespace {

const QColor kDiaryTeal(0x0F, 0x76, 0x6E);
const QColor kDiaryFrame(0xCF, 0xD8, 0xDC);
const QColor kDiaryRowShade(0xF1, 0xF5, 0xF9);
const QColor kDiaryRule(0xE2, 0xE8, 0xF0);
const QColor kDiaryTileFill(0xF5, 0xF5, 0xF5);
const QColor kDiaryMuted(0x54, 0x6E, 0x7A);

// Three tiles take 474 of the width and the flexible spacers between them share the rest. Three
// rows with two gaps are 3 × 158 + 2 × 9 = 492 high, so a larger side or more photos per page has
// to be checked against the page height.
constexpr double kDiaryEvidenceSide = 158;
constexpr double kDiaryEvidenceRowGap = 9;
constexpr int kDiaryEvidenceColumns = 3;
constexpr double kDiaryAnswerGap = 8;
constexpr double kDiaryRuleWidth = 0.5;

pdf::BoxStyle diaryFrameStyle(double padding) {
    pdf::BoxStyle style;
    style.border = kDiaryFrame;
    style.borderWidth = 0.7;
    style.radius = 4;
    style.padding = QMarginsF(padding, padding, padding, padding);
    return style;
}

// Reads the logo without a check, so callers must test that there is one first. Contain shows the
// whole logo, whatever its proportions.
pdf::NodePtr diaryLogoBox(const std::optional<QImage>& logo, double width, double height) {
    pdf::BoxStyle style;
    style.width = width;
    style.height = height;
    style.alignment = Qt::AlignCenter;
    return pdf::box(pdf::image(*logo, pdf::ImageFit::Contain, width, height), style);
}

// A prompt label beside its answer, shaded or not, with a thin rule under it. A long answer is
// cut between its lines at a page end and goes on under the same label, so nothing is lost.
class DiaryAnswerRow final : public pdf::Node {
public:
    DiaryAnswerRow(pdf::NodePtr label, pdf::NodePtr answer, double labelWidth, double padding, bool shaded)
        : m_label(std::move(label)), m_answer(std::move(answer)), m_labelWidth(labelWidth), m_padding(padding), m_shaded(shaded) {}

    // The taller of label and answer sets the height, with padding above and below and the rule. A
    // label of 10 beside an answer of 24 with padding 3 gives 24 + 6 + 0.5 = 30.5. The split below
    // subtracts the same extras, so the two must stay in step.
    double heightFor(const pdf::LayoutContext& context, double width) const override {
        return contentHeight(context, width) + 2 * m_padding + kDiaryRuleWidth;
    }
    double intrinsicWidth(const pdf::LayoutContext& context) const override {
        // The closing 8 is the inset of 4 at the left and right edges that paint also leaves.
        return m_labelWidth + kDiaryAnswerGap + m_answer->intrinsicWidth(context) + 8;
    }
    void paint(pdf::PaintContext& context, const QRectF& rect) const override {
        QPainter& painter = context.painter;
        // The shade goes down first, since anything painted before it would be covered.
        if (m_shaded) {
            painter.fillRect(rect, kDiaryRowShade);
        }
        // Saving and restoring keeps the rule's pen from carrying over into the label, the answer
        // and whatever is painted next.
        painter.save();
        painter.setPen(QPen(kDiaryRule, kDiaryRuleWidth));
        // A line is drawn around its centre, so it sits half its width above the bottom edge. With
        // the bottom at 100 it runs at 99.75 and covers 99.5 to 100, inside the row.
        const double ruleY = rect.bottom() - kDiaryRuleWidth / 2;
        painter.drawLine(QPointF(rect.left(), ruleY), QPointF(rect.right(), ruleY));
        painter.restore();
        const double top = rect.top() + m_padding;
        const double answerLeft = rect.left() + 4 + m_labelWidth + kDiaryAnswerGap;
        // Must equal what the answerWidth method gives for the same width, or the text would wrap
        // differently from how it was measured. At width 400 with a label of 110, the answer
        // starts at 122 and ends at 396, which is 274; the method gives 400 - 8 - 110 - 8 = 274.
        const double answerWidth = std::max(1.0, rect.right() - 4 - answerLeft);
        m_label->paint(context, QRectF(rect.left() + 4, top, m_labelWidth, m_label->heightFor(context.layout, m_labelWidth)));
        m_answer->paint(context, QRectF(answerLeft, top, answerWidth, m_answer->heightFor(context.layout, answerWidth)));
    }
    // Cuts the row so that its head fits in the given height. An empty result means that no useful
    // part fits, either because the label alone is too tall or because the answer cannot give up a
    // first piece.
    pdf::Split split(const pdf::LayoutContext& context, double width, double height) const override {
        // Room for text only: the head is a full row with its own padding and rule, so those are
        // taken off before the answer is asked to split.
        const double room = height - 2 * m_padding - kDiaryRuleWidth;
        if (room <= 0 || m_label->heightFor(context, m_labelWidth) > room) {
            return {};
        }
        const pdf::Split answer = m_answer->split(context, answerWidth(width), room);
        if (!answer.head) {
            return {};
        }
        pdf::Split parts;
        // Both parts share the same label node and keep the shade, so the continued row looks like
        // the one it came from. Each part adds its own padding and rule.
        parts.head = std::make_shared<DiaryAnswerRow>(m_label, answer.head, m_labelWidth, m_padding, m_shaded);
        // No tail means that the whole answer fitted in the room given.
        if (answer.tail) {
            parts.tail = std::make_shared<DiaryAnswerRow>(m_label, answer.tail, m_labelWidth, m_padding, m_shaded);
        }
        return parts;
    }

private:
    // The floor of 1 keeps the width positive when the row is narrower than its label and insets,
    // so the answer is never measured at zero or a negative width.
    double answerWidth(double width) const { return std::max(1.0, width - 8 - m_labelWidth - kDiaryAnswerGap); }
    double contentHeight(const pdf::LayoutContext& context, double width) const {
        return std::max(m_label->heightFor(context, m_labelWidth), m_answer->heightFor(context, answerWidth(width)));
    }

    pdf::NodePtr m_label;
    pdf::NodePtr m_answer;
    double m_labelWidth;
    double m_padding;
    bool m_shaded;
};

// Takes whatever room its fixed page offers: asks for more than any page has and draws its
// child in the rectangle it is given, a gap in from its top and bottom.
class FillRemaining final : public pdf::Node {
public:
    FillRemaining(pdf::NodePtr child, double gap) : m_child(std::move(child)), m_gap(gap) {}
    // A quarter of the largest double leaves headroom, so a container that adds spacing or padding
    // to it still gets a finite number and not infinity.
    double heightFor(const pdf::LayoutContext&, double) const override { return std::numeric_limits<double>::max() / 4; }
    double intrinsicWidth(const pdf::LayoutContext& context) const override { return m_child->intrinsicWidth(context); }
    // The child's own height is never asked for; it gets the full rectangle less the gap at the
    // top and bottom.
    void paint(pdf::PaintContext& context, const QRectF& rect) const override {
        m_child->paint(context, rect.adjusted(0, m_gap, 0, -m_gap));
    }

private:
    pdf::NodePtr m_child;
    double m_gap;
};

// The teal bar is a box without content, so its fixed width and height are what give it a size.
pdf::NodePtr diaryDateStrip(const DailyDiaryPdfDay& day, const DailyDiaryPanelMetrics& metrics) {
    pdf::BoxStyle barStyle;
    barStyle.fill = kDiaryTeal;
    barStyle.width = 4;
    barStyle.height = 14;
    barStyle.radius = 1;
    std::vector<pdf::RowItem> items{
        {pdf::box(nullptr, barStyle), pdf::Sizing::fixed(4)},
        {pdf::text(day.date.toString(QStringLiteral("dddd dd MMMM yyyy")), pdfBold(metrics.answerSize + 2.4)), pdf::Sizing::flex()},
    };
    // A day with neither times nor authors gets no second cell, which leaves the date the full
    // width beside the bar.
    if (const QString line = dailyDiaryPdfEntryLine(day); !line.isEmpty()) {
        items.push_back({pdf::text(line, pdfText(metrics.labelSize, kDiaryMuted), {.alignment = Qt::AlignRight}), pdf::Sizing::flex()});
    }
    return pdf::paddingBox(pdf::row(std::move(items), 6, pdf::CrossAlignment::Center), QMarginsF(0, 0, 0, 4));
}

pdf::NodePtr diaryPhotoRow(const DailyDiaryPdfDay& day, const DailyDiaryPanelMetrics& metrics) {
    std::vector<pdf::RowItem> tiles;
    // The tile count is fixed, so a day with one photo still shows the remaining places as empty
    // frames and panels line up from day to day.
    for (int at = 0; at < kDailyDiaryPanelPhotos; ++at) {
        const std::optional<QByteArray> bytes = at < day.photos.size() ? std::optional<QByteArray>(day.photos[at]) : std::nullopt;
        tiles.push_back({dailyDiaryPdfPhotoTile(bytes, metrics.photoSide), pdf::Sizing::fixed(metrics.photoSide)});
    }
    pdf::Nodes parts{pdf::row(std::move(tiles), 8)};
    // Counts only what the panel leaves out: with three places, a day of five photos announces 2
    // more. The evidence pages start at the same constant, so the number matches what they show.
    if (day.photos.size() > kDailyDiaryPanelPhotos) {
        parts.push_back(pdf::text(QStringLiteral("%1 additional photo(s) continue on the dated evidence page(s).")
                                      .arg(day.photos.size() - kDailyDiaryPanelPhotos),
                                  pdfText(metrics.labelSize, kDiaryMuted)));
    }
    return pdf::paddingBox(pdf::column(std::move(parts), 4), QMarginsF(0, 6, 0, 0));
}

} // namespace

// Takes the full day list for both the date range and the day count, so each page carrying this
// header describes the whole diary and not just the days on it.
pdf::NodePtr dailyDiaryPdfCompactHeader(const std::optional<QImage>& logo, const QString& title, const projects::Project& project,
                                        const QList<DailyDiaryPdfDay>& days) {
    pdf::Nodes middle{pdf::text(title, pdfBold(15)),
                      pdf::text(project.projectName + QStringLiteral(" - ") + dailyDiaryPdfDateRange(days), pdfText(8.5))};
    QStringList jobClient;
    if (const std::optional<QString> job = optionalText(project.jobNumber)) {
        jobClient << QStringLiteral("Job ") + *job;
    }
    if (const std::optional<QString> client = optionalText(project.clientName)) {
        jobClient << QStringLiteral("Client ") + *client;
    }
    // Job and client share one line, joined only when both are present; with neither, the line is
    // left out so that no blank gap remains.
    if (!jobClient.isEmpty()) {
        middle.push_back(pdf::text(jobClient.join(QStringLiteral(" - ")), pdfText(8, kDiaryMuted)));
    }
    middle.push_back(pdf::text(pdfHeadingSiteAddress(project), pdfText(8, kDiaryMuted)));

    pdf::BoxStyle countStyle;
    countStyle.fill = kDiaryRowShade;
    countStyle.border = kDiaryFrame;
    countStyle.radius = 3;
    countStyle.padding = QMarginsF(8, 5, 8, 5);
    const pdf::NodePtr count = pdf::box(pdf::column({pdf::text(QStringLiteral("DIARY DAYS"), pdfLabel(), {.alignment = Qt::AlignHCenter}),
                                                     pdf::text(QString::number(days.size()), pdfBold(16, kDiaryTeal), {.alignment = Qt::AlignHCenter})},
                                                    2),
                                        countStyle);

    std::vector<pdf::RowItem> items;
    if (logo) {
        items.push_back({diaryLogoBox(logo, 86, 34), pdf::Sizing::fixed(86)});
    }
    items.push_back({pdf::column(std::move(middle), 2), pdf::Sizing::flex()});
    items.push_back({count, pdf::Sizing::fixed(78)});
    return pdf::box(pdf::row(std::move(items), 10, pdf::CrossAlignment::Center), diaryFrameStyle(8));
}

pdf::NodePtr dailyDiaryPdfDayPanel(const DailyDiaryPdfDay& day, const DailyDiaryPanelMetrics& metrics, bool includePhotos) {
    pdf::Nodes parts{diaryDateStrip(day, metrics)};
    bool shaded = true;
    // Walks all prompts and not just the answered ones, so each day shows the same rows in the
    // same order. A key missing from the answers comes back as an empty text and reads "Nothing
    // recorded."
    for (const DailyDiaryPrompt& prompt : dailyDiaryPrompts()) {
        const QString answer = day.answers.value(prompt.key).trimmed();
        parts.push_back(std::make_shared<DiaryAnswerRow>(
            pdf::text(prompt.label, pdfBold(metrics.labelSize, kDiaryMuted)),
            pdf::text(answer.isEmpty() ? QStringLiteral("Nothing recorded.") : answer, pdfText(metrics.answerSize)), metrics.labelWidth,
            metrics.rowPadding, shaded));
        // Shading alternates by position, starting with a shaded row in each panel, whether or not
        // a prompt was answered.
        shaded = !shaded;
    }
    // Three outcomes: photos are drawn, photos were wanted but the day has none, which is stated
    // in words, or photos are switched off and the panel says nothing about them.
    if (includePhotos && !day.photos.isEmpty()) {
        parts.push_back(diaryPhotoRow(day, metrics));
    } else if (includePhotos) {
        parts.push_back(pdf::paddingBox(pdf::text(QStringLiteral("Photos / evidence: none attached."), pdfText(metrics.labelSize, kDiaryMuted)),
                                        QMarginsF(0, 6, 0, 0)));
    }
    return pdf::box(pdf::column(std::move(parts)), diaryFrameStyle(metrics.innerMargin));
}

pdf::NodePtr dailyDiaryPdfEmptyState() {
    pdf::BoxStyle style = diaryFrameStyle(16);
    style.fill = QColor(0xF8, 0xFA, 0xFC);
    style.height = 1; // any fixed height: the box is drawn in the rectangle it is given
    style.alignment = Qt::AlignCenter;
    return std::make_shared<FillRemaining>(
        pdf::box(pdf::text(QStringLiteral("No Daily Site Diary information has been recorded for this date."), pdfText(10, kDiaryMuted),
                           {.alignment = Qt::AlignHCenter}),
                 style),
        kDailyDiaryHeaderGap);
}

// The page number keeps its natural width on one line and the project name takes the rest, so a
// long name cannot squeeze the number.
pdf::NodePtr dailyDiaryPdfFooter(const projects::Project& project, const pdf::PageInfo& page) {
    pdf::BoxStyle ruleStyle;
    ruleStyle.fill = kDiaryFrame;
    ruleStyle.height = 0.6;
    return pdf::column({pdf::box(nullptr, ruleStyle),
                        pdf::row({{pdf::text(QStringLiteral("Daily Site Diary - ") + project.projectName, pdfText(7.5, kDiaryMuted)),
                                   pdf::Sizing::flex()},
                                  {pdf::text(QStringLiteral("Page %1 of %2").arg(page.pageNumber).arg(page.pageCount), pdfText(7.5, kDiaryMuted),
                                             {.alignment = Qt::AlignRight, .wrap = false}),
                                   pdf::Sizing::intrinsic()}},
                                 8)},
                       4);
}

pdf::NodePtr dailyDiaryPdfEvidenceHeader(const std::optional<QImage>& logo, const projects::Project& project, const DailyDiaryPdfDay& day) {
    pdf::BoxStyle badgeStyle;
    badgeStyle.fill = kDiaryTeal;
    badgeStyle.radius = 3;
    badgeStyle.padding = QMarginsF(8, 4, 8, 4);
    std::vector<pdf::RowItem> items;
    if (logo) {
        items.push_back({diaryLogoBox(logo, 78, 31), pdf::Sizing::fixed(78)});
    }
    items.push_back({pdf::column({pdf::text(QStringLiteral("Daily Site Diary - Photo Evidence"), pdfBold(14)),
                                  pdf::text(project.projectName + QStringLiteral(" - ") + day.date.toString(QStringLiteral("dddd dd MMMM yyyy")),
                                            pdfText(8.5))},
                                 2),
                     pdf::Sizing::flex()});
    // The badge gives the day's total, including the photos already on its panel: a day of 14
    // reads "14 PHOTOS" on each of its evidence pages.
    items.push_back({pdf::box(pdf::text(QStringLiteral("%1 PHOTOS").arg(day.photos.size()), pdfBold(8, Qt::white), {.wrap = false}), badgeStyle),
                     pdf::Sizing::intrinsic()});
    return pdf::box(pdf::row(std::move(items), 10, pdf::CrossAlignment::Center), diaryFrameStyle(8));
}

pdf::NodePtr dailyDiaryPdfEvidenceGrid(const QList<QByteArray>& photos) {
    pdf::Nodes rows;
    for (qsizetype at = 0; at < photos.size(); at += kDiaryEvidenceColumns) {
        std::vector<pdf::RowItem> tiles;
        // Runs over all columns even past the last photo, so a short row is filled up with empty
        // tiles and its photos stay in line with those above. Seven photos give three rows, the
        // last with one photo and two empty frames.
        for (qsizetype column = 0; column < kDiaryEvidenceColumns; ++column) {
            const qsizetype index = at + column;
            const std::optional<QByteArray> bytes = index < photos.size() ? std::optional<QByteArray>(photos[index]) : std::nullopt;
            // The flexible spacers go between tiles only, which puts the outer tiles at the row's
            // edges and shares the spare width evenly.
            if (column > 0) {
                tiles.push_back({pdf::spacer(0), pdf::Sizing::flex()});
            }
            tiles.push_back({dailyDiaryPdfPhotoTile(bytes, kDiaryEvidenceSide), pdf::Sizing::fixed(kDiaryEvidenceSide)});
        }
        rows.push_back(pdf::row(std::move(tiles)));
    }
    return pdf::paddingBox(pdf::column(std::move(rows), kDiaryEvidenceRowGap), QMarginsF(0, kDailyDiaryHeaderGap, 0, 0));
}

// Draws an empty frame of the same size when there are no bytes or they do not give a picture, so
// the layout does not depend on the photo.
pdf::NodePtr dailyDiaryPdfPhotoTile(const std::optional<QByteArray>& bytes, double side) {
    pdf::BoxStyle style;
    style.width = side;
    style.height = side;
    style.fill = kDiaryTileFill;
    style.border = kDiaryFrame;
    style.borderWidth = 0.6;
    style.padding = QMarginsF(0.6, 0.6, 0.6, 0.6);
    const pdf::EncodedPicturePtr picture = bytes ? pdf::EncodedPicture::of(*bytes) : nullptr;
    if (!picture) {
        return pdf::box(nullptr, style);
    }
    // Its centre square, cut and decoded only while its page is written, so each tile embeds a
    // single square picture and the diary never holds its photos' pixels.
    const QSize size = picture->size();
    const int edge = std::min(size.width(), size.height());
    // Centres the square on the longer side: a 700 × 525 photo has an edge of 525 and is cut from
    // x 87 (175 / 2 rounded down) and y 0.
    const QRect square((size.width() - edge) / 2, (size.height() - edge) / 2, edge, edge);
    // The 1.2 is the padding of 0.6 on both sides, so the picture ends where the border begins: a
    // tile of 158 holds a picture of 156.8.
    return pdf::box(pdf::picture(picture, pdf::ImageFit::Fill, side - 1.2, side - 1.2, square), style);
}

} // namespace corvane::actions
