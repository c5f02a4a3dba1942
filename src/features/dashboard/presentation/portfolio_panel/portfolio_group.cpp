/*
 * Implements a collapsible group: a painted header that detects taps, and a body built on demand.
 * A tap on the header reaches toggle, which flips the state through setOpen and then reports it
 * through onToggled. setOpen alone changes what is shown without reporting, so the initial state
 * and calls from code stay silent. The body is made once and afterwards only shown or hidden.
 */
#include "features/dashboard/presentation/portfolio_panel/portfolio_group.h"

#include "shared/widgets/glyph_pixmap.h"
#include "shared/widgets/scroll_place.h"
#include "shared/widgets/keyboard_click.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace corvane::dashboard {

namespace {

// Weighted mean per channel: share of over, the rest of base. The result is opaque whatever the
// alpha of the inputs.
QColor portfolioGroupBlend(const QColor& over, const QColor& base, double share) {
    return QColor::fromRgbF(float(over.redF() * share + base.redF() * (1 - share)),
                            float(over.greenF() * share + base.greenF() * (1 - share)),
                            float(over.blueF() * share + base.blueF() * (1 - share)));
}

QColor portfolioGroupAlpha(QColor colour, double alpha) {
    colour.setAlphaF(float(alpha));
    return colour;
}

// The header strip: its surface, the top rule, and the tap that opens and closes the group.
class PortfolioGroupHeader : public QWidget {
public:
    PortfolioGroupHeader(QColor colour, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent)
        , m_colour(colour)
        , m_onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("portfolioGroupHeader"));
        setCursor(Qt::PointingHandCursor);
        clickableFromKeyboard(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), stageHeaderSurface(m_colour));
        painter.fillRect(QRect(0, 0, width(), 1), portfolioGroupAlpha(m_colour, 0.20));
    }
    void mousePressEvent(QMouseEvent* event) override {
        m_pressed = event->button() == Qt::LeftButton;
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Both halves of the click must use the left button, and the release must fall inside the
        // header; dragging off it cancels the tap.
        const bool tapped = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        // Cleared before the callback, so this handler touches no member once the tap has been
        // acted on.
        m_pressed = false;
        if (tapped && m_onTap) {
            m_onTap();
        }
    }

private:
    QColor m_colour;
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

} // namespace

QColor stageHeaderSurface(const QColor& colour) {
    // For the orange (247, 144, 9) this gives about (250, 243, 235), a faint warm shade of the
    // base.
    return portfolioGroupBlend(colour, QColor(0xFA, 0xFB, 0xFD), 0.075);
}

PortfolioGroup::PortfolioGroup(Fields fields, bool open, QWidget* parent)
    : QWidget(parent)
    , m_fields(std::move(fields)) {
    setObjectName(QStringLiteral("portfolioGroup"));
    // The key comes from the title, for example "group:Leads", so groups that must be told apart
    // need different titles.
    setProperty(kRecordKeyProperty, QStringLiteral("group:") + m_fields.title);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);

    m_header = new PortfolioGroupHeader(m_fields.colour, [this] { toggle(); }, this);
    auto* headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(20, 12, 20, 12);
    headerRow->setSpacing(12);
    auto* tile = new QLabel(m_header);
    tile->setObjectName(QStringLiteral("portfolioGroupIcon"));
    tile->setFixedSize(34, 34);
    tile->setAlignment(Qt::AlignCenter);
    const QColor fill = portfolioGroupAlpha(m_fields.colour, 0.14);
    const QColor border = portfolioGroupAlpha(m_fields.colour, 0.24);
    // Each arg call fills the lowest marker left, in every place it occurs, so the three colour
    // channels serve both background and border. The alphas go in as 0 to 255: 0.14 becomes 36 and
    // 0.24 becomes 61.
    tile->setStyleSheet(QStringLiteral("background: rgba(%1, %2, %3, %4); border: 1px solid rgba(%1, %2, %3, %5); "
                                       "border-radius: 8px;")
                            .arg(fill.red())
                            .arg(fill.green())
                            .arg(fill.blue())
                            .arg(fill.alpha())
                            .arg(border.alpha()));
    tile->setPixmap(glyphPixmap(m_fields.glyph, m_fields.colour, 18));
    headerRow->addWidget(tile);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_title = new QLabel(m_fields.title, m_header);
    m_title->setObjectName(QStringLiteral("portfolioGroupTitle"));
    m_title->setStyleSheet(QStringLiteral("color: #182230; font-size: 11pt; font-weight: 800;"));
    m_subtitle = new QLabel(m_fields.subtitle, m_header);
    m_subtitle->setObjectName(QStringLiteral("portfolioGroupSubtitle"));
    m_subtitle->setStyleSheet(QStringLiteral("color: #475467; font-weight: 600;"));
    texts->addWidget(m_title);
    texts->addWidget(m_subtitle);
    headerRow->addLayout(texts, 1);
    m_chevron = new QLabel(m_header);
    m_chevron->setObjectName(QStringLiteral("portfolioGroupChevron"));
    headerRow->addWidget(m_chevron);
    m_layout->addWidget(m_header);

    // Comes last because setOpen needs the chevron, and on opening adds the body to the layout
    // below the header.
    setOpen(open);
}

QString PortfolioGroup::title() const {
    return m_title->text();
}

QString PortfolioGroup::subtitle() const {
    return m_subtitle->text();
}

void PortfolioGroup::setOpen(bool open) {
    m_open = open;
    m_chevron->setPixmap(glyphPixmap(open ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"), QColor(0x47, 0x54, 0x67), 16));
    // Only the first opening builds rows. Closing a group that was never opened leaves m_body
    // null, which is why visibility is set under a check of its own. Rows keep their state between
    // toggles, but changed data needs a new group.
    if (open && !m_body) {
        m_body = new QWidget(this);
        m_body->setObjectName(QStringLiteral("portfolioGroupBody"));
        auto* rows = new QVBoxLayout(m_body);
        rows->setContentsMargins(16, 12, 16, 16);
        rows->setSpacing(10);
        if (m_fields.buildRows) {
            m_fields.buildRows(m_body, rows);
        }
        m_layout->addWidget(m_body);
    }
    if (m_body) {
        m_body->setVisible(open);
    }
}

void PortfolioGroup::toggle() {
    setOpen(!m_open);
    // Reported after setOpen, so the listener gets the new state and body() is already there on a
    // first opening.
    if (m_fields.onToggled) {
        m_fields.onToggled(m_open);
    }
}

} // namespace corvane::dashboard
