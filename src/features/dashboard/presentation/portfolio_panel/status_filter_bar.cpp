/*
 * Builds a heading and a set of painted count chips, and lays them out by hand because their size
 * depends on the width the bar gets. The constructor fills the chips once from its inputs, so
 * another filter or count needs a new bar. A resize runs arrange(), which picks the layout and
 * scale and places the chips, while heightForWidth() tells the parent's layout how tall the result
 * will be; the two have to agree. A tap on a chip only calls its callback and changes no selection
 * here.
 */
#include "features/dashboard/presentation/portfolio_panel/status_filter_bar.h"

#include "core/theme/portal_theme.h"
#include "shared/widgets/keyboard_click.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvane::dashboard {

namespace {

// Both heightForWidth() and arrange() switch layouts at this width; if they used different limits,
// the bar would ask for the height of one layout and draw the other.
constexpr int kFilterBarWideFrom = 860;
constexpr int kFilterBarChipGap = 6;
constexpr int kFilterBarDot = 8;
constexpr int kFilterBarPadX = 12;
constexpr int kFilterBarPadY = 7;
constexpr int kFilterBarDotGap = 7;
constexpr int kFilterBarUnderHeading = 8;

// Takes the colour by value, so the caller's copy keeps its own alpha.
QColor filterBarAlpha(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace

DashboardStatusChip::DashboardStatusChip(QString label, int count, bool selected, std::function<void()> onTap,
                                         QColor colour, QWidget* parent)
    : QWidget(parent)
    , m_label(std::move(label))
    , m_count(count)
    , m_selected(selected)
    , m_onTap(std::move(onTap))
    , m_colour(colour) {
    setObjectName(QStringLiteral("dashboardStatusChip"));
    setCursor(Qt::PointingHandCursor);
    clickableFromKeyboard(this);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Set once, as neither the label nor the count can change after construction.
    setAccessibleName(text());
}

QString DashboardStatusChip::text() const {
    return m_label + QLatin1Char(' ') + QString::number(m_count);
}

QFont DashboardStatusChip::chipFont(double scale) const {
    QFont chip = font();
    chip.setWeight(QFont::DemiBold);
    // Qt accepts only point sizes above zero, hence the floor of 1 for very small scales.
    chip.setPointSizeF(std::max(1.0, font().pointSizeF() * scale));
    return chip;
}

void DashboardStatusChip::setScale(double scale) {
    // Skips the repaint when the scale is practically unchanged, as on a resize that leaves the
    // chips at 1.
    if (std::abs(scale - m_scale) < 0.001) {
        return;
    }
    m_scale = scale;
    updateGeometry();
    update();
}

QSize DashboardStatusChip::sizeAt(double scale) const {
    const QFontMetrics metrics(chipFont(scale));
    // Padding, dot and gap scale exactly, but the text is measured in the scaled font. At scale 1
    // the fixed part is 12 * 2 + 8 + 7 = 39 pixels plus the text. Rounding up keeps the last
    // letter from being cut.
    const double width = (kFilterBarPadX * 2 + kFilterBarDot + kFilterBarDotGap) * scale + metrics.horizontalAdvance(text());
    const double height = kFilterBarPadY * 2 * scale + metrics.height();
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void DashboardStatusChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = PortalTheme::isDark(this);
    const QColor fill = m_selected ? filterBarAlpha(m_colour, 0.18)
                      : dark       ? QColor(255, 255, 255, 10)
                                   : QColor(0xF8, 0xFA, 0xFC);
    const QColor border = m_selected ? m_colour : PortalTheme::divider(this);
    const QColor textColour = m_selected ? m_colour : PortalTheme::titleText(this);
    // Half a pixel in on each side, so the one-pixel border falls on whole pixels and stays inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    const double dot = kFilterBarDot * m_scale;
    const double x = kFilterBarPadX * m_scale;
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    painter.drawEllipse(QRectF(x, (height() - dot) / 2, dot, dot));
    painter.setPen(textColour);
    painter.setFont(chipFont(m_scale));
    // At scale 1 the dot spans 12 to 20 and the text starts at 27. These offsets must match the
    // sum in sizeAt(), or the text no longer fits the chip.
    const double textX = x + dot + kFilterBarDotGap * m_scale;
    painter.drawText(QRectF(textX, 0, width() - textX, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

void DashboardStatusChip::mousePressEvent(QMouseEvent* event) {
    // A press of another button also clears the flag, so only an unbroken left click counts as a
    // tap.
    m_pressed = event->button() == Qt::LeftButton;
}

void DashboardStatusChip::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the chip cancels the tap.
    const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    // Cleared before the callback runs, so this handler reads no chip state after it.
    m_pressed = false;
    if (tapped && m_onTap) {
        m_onTap();
    }
}

DashboardStatusFilterBar::DashboardStatusFilterBar(DashboardStatusFilterBarInputs inputs, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("dashboardStatusFilterBar"));
    using projects::ProjectStatus;
    m_heading = new QLabel(portfolioFilterHeading(inputs.pipeline, inputs.statusFilter), this);
    m_heading->setObjectName(QStringLiteral("dashboardStatusFilterHeading"));
    m_heading->setStyleSheet(QStringLiteral("font-weight: 800; font-size: 11pt; color: %1;")
                                 .arg(PortalTheme::titleText(this).name()));

    // The chips are placed by hand: in one row beside the heading or wrapped under it.
    m_chipRow = new QWidget(this);
    m_chipRow->setObjectName(QStringLiteral("dashboardStatusChipRow"));

    const auto addChip = [this](const QString& label, int count, bool selected, std::function<void()> onTap,
                                QColor colour) {
        m_chips.append(new DashboardStatusChip(label, count, selected, std::move(onTap), colour, m_chipRow));
    };
    // Copied out because the chips call these long after the constructor's inputs are gone.
    const auto onStatus = inputs.onStatus;
    const auto onPipeline = inputs.onPipeline;
    // Selected only when neither a pipeline nor a status is chosen.
    addChip(QStringLiteral("All projects"), inputs.counts.allProjects, !inputs.statusFilter && !inputs.pipeline,
            [onStatus] { if (onStatus) onStatus(std::nullopt); }, QColor(0x6C, 0x63, 0xFF));
    if (inputs.mayManagePreconstruction) {
        const struct {
            PortfolioPipeline pipeline;
            int count;
            QColor colour;
        } pipelines[] = {
            {PortfolioPipeline::Leads, inputs.counts.leads, QColor(0x12, 0xB7, 0x6A)},
            {PortfolioPipeline::Tendering, inputs.counts.tendering, QColor(0xF7, 0x90, 0x09)},
            {PortfolioPipeline::Submitted, inputs.counts.submitted, QColor(0x15, 0x70, 0xEF)},
        };
        for (const auto& p : pipelines) {
            // A copy for the lambda to capture, since the array ends with this block.
            const PortfolioPipeline pipeline = p.pipeline;
            addChip(pipelineLabel(pipeline), p.count, inputs.pipeline == pipeline,
                    [onPipeline, pipeline] { if (onPipeline) onPipeline(pipeline); }, p.colour);
        }
    }
    for (const ProjectStatus status : statusChipOrder()) {
        // A chosen pipeline takes precedence: no status chip is shown as selected beside it, even
        // if a status filter is set.
        addChip(statusChipLabel(status), inputs.counts.forStatus(status), !inputs.pipeline && inputs.statusFilter == status,
                [onStatus, status] { if (onStatus) onStatus(status); }, QColor::fromRgba(projects::projectStatusColour(status)));
    }

    // Not fixed in height: a fixed policy would hold the bar to its size hint, not its height for
    // the width it gets.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString DashboardStatusFilterBar::heading() const {
    return m_heading->text();
}

int DashboardStatusFilterBar::heightForWidth(int width) const {
    if (width >= kFilterBarWideFrom) {
        // Measured at scale 1 even if arrange() shrinks the chips, so the height in the wide
        // layout does not depend on the scale.
        const int chipHeight = m_chips.isEmpty() ? 0 : m_chips.first()->sizeAt(1).height();
        return std::max(m_heading->sizeHint().height(), chipHeight);
    }
    return m_heading->sizeHint().height() + kFilterBarUnderHeading + chipsSize(1, std::max(1, width)).height();
}

// Measures without moving anything, so the const heightForWidth() can use it. The wrapping must
// stay the same as in placeChips(). For example, chips 90, 80 and 70 wide and 30 high in a room of
// 200 with a gap of 6 end at 90 and 176; the third would reach 252 and wraps to y = 36, giving 176
// by 66.
QSize DashboardStatusFilterBar::chipsSize(double scale, int room) const {
    const int gap = int(std::floor(kFilterBarChipGap * scale));
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    int widest = 0;
    for (const auto* chip : m_chips) {
        const QSize size = chip->sizeAt(scale);
        // With x still 0 a chip stays where it is even if wider than the room, so no empty row is
        // put before it.
        if (room > 0 && x > 0 && x + size.width() > room) {
            y += rowHeight + gap;
            x = 0;
            rowHeight = 0;
        }
        x += size.width();
        // Taken before the gap is added, so the gap after the last chip does not count.
        widest = std::max(widest, x);
        x += gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    return {widest, y + rowHeight};
}

QSize DashboardStatusFilterBar::placeChips(double scale, int room) {
    const int gap = int(std::floor(kFilterBarChipGap * scale));
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (auto* chip : m_chips) {
        chip->setScale(scale);
        const QSize size = chip->sizeAt(scale);
        if (room > 0 && x > 0 && x + size.width() > room) {
            y += rowHeight + gap;
            x = 0;
            rowHeight = 0;
        }
        chip->setGeometry(x, y, size.width(), size.height());
        x += size.width() + gap;
        rowHeight = std::max(rowHeight, size.height());
    }
    const QSize size = chipsSize(scale, room);
    m_chipRow->resize(size);
    return size;
}

QSize DashboardStatusFilterBar::sizeHint() const {
    // Before the bar has a width, the height is that of the wide layout.
    return {kFilterBarWideFrom, heightForWidth(width() > 0 ? width() : kFilterBarWideFrom)};
}

void DashboardStatusFilterBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void DashboardStatusFilterBar::arrange() {
    m_wide = width() >= kFilterBarWideFrom;
    const int headingHeight = m_heading->sizeHint().height();
    if (m_wide) {
        // The chips at their natural size first, then scaled down to the two thirds they may take.
        const int room = width() * 2 / 3;
        m_scale = 1;
        // Text does not shrink exactly with its point size: narrow again until the row fits.
        for (int attempt = 0; attempt < 4 && chipsSize(m_scale, 0).width() > room && room > 0; ++attempt) {
            // With a bar width of 900 the room is 600; chips 800 wide give a first scale of 0.75,
            // and any remaining excess is corrected from the new measurement. Four rounds at most,
            // so the loop ends even if rounding keeps the row slightly too wide.
            m_scale *= double(room) / chipsSize(m_scale, 0).width();
        }
        const QSize chips = placeChips(m_scale, 0);
        const int rowHeight = std::max(headingHeight, chips.height());
        // Right-aligned, with the chips and the heading each centred on the taller of the two.
        m_chipRow->move(width() - chips.width(), (rowHeight - chips.height()) / 2);
        m_heading->setGeometry(0, (rowHeight - headingHeight) / 2, std::max(0, width() - chips.width() - 12), headingHeight);
    } else {
        m_scale = 1;
        m_heading->setGeometry(0, 0, width(), headingHeight);
        // At least 1, because a room of 0 would mean a single unwrapped row.
        placeChips(1, std::max(1, width()));
        m_chipRow->move(0, headingHeight + kFilterBarUnderHeading);
    }
    // Asks the parent's layout for a new height only when the present one is wrong; asking every
    // time would cause needless layout passes.
    if (height() != heightForWidth(width())) {
        updateGeometry();
    }
}

} // namespace corvane::dashboard
