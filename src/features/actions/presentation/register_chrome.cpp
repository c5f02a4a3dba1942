/*
 * Builds the widgets around the project's record list: the command bar with its metric tiles, the
 * section tabs with counts, the status filter bar, the legend, and the empty and error states.
 * They take their data in the constructor and report choices through callbacks, holding no
 * repository or provider. A tab's look is a single number from 0 (plain) to 1 (chosen); an
 * animation moves it, and the button's colours and its badge are blended from it. Labels double as
 * keys: tabs, filters and empty texts are matched by their exact wording.
 */
#include "features/actions/presentation/register_chrome.h"

#include "core/theme/corvane_theme.h"
#include "core/theme/portal_theme.h"
#include "features/actions/presentation/record_glyphs.h"
#include "features/actions/presentation/small_pill.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"
#include "shared/training_help/hover_tooltip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <chrono>

namespace corvane::actions {

namespace {

// Shared by heightForWidth and resizeEvent of the tab grid; the two must agree, or the last row is
// cut off or leaves a hole.
constexpr int kChromeTabGap = 8;
constexpr int kChromeTabHeight = 54;

// Replaces the alpha rather than multiplying it, so an already translucent colour does not become
// fainter still.
QColor chromeAlpha(QColor colour, double opacity) {
    colour.setAlphaF(opacity);
    return colour;
}

// `from` moved towards `to` by `amount` (0..1), alpha included.
QColor chromeBlend(const QColor& from, const QColor& to, double amount) {
    // Gives a at amount 0 and b at 1. An alpha going from 0.16 to 1 stands at 0.16 + 0.84 * 0.5 =
    // 0.58 halfway.
    const auto mix = [amount](double a, double b) { return a + (b - a) * amount; };
    return QColor::fromRgbF(float(mix(from.redF(), to.redF())), float(mix(from.greenF(), to.greenF())),
                            float(mix(from.blueF(), to.blueF())), float(mix(from.alphaF(), to.alphaF())));
}

// The label is fixed to the glyph's side, so a layout cannot stretch it.
QLabel* chromeIcon(const QString& meaning, const QColor& colour, int side, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setPixmap(recordGlyphPixmap(meaning, colour, side));
    icon->setFixedSize(side, side);
    return icon;
}

// Wraps the child in a panel that stays light whatever theme surrounds it.
QWidget* lightPanel(QWidget* child, QWidget* parent) {
    auto* panel = new PortalPanel(child, QMargins(16, 16, 16, 16), true, parent);
    CorvaneTheme::apply(panel, CorvaneTheme::light());
    // The panel paints its own rounded fill and shadow; the theme's square fill would show light
    // round its corners and under it in the dark portal.
    panel->setAutoFillBackground(false);
    return panel;
}

} // namespace

// --- command bar ---

QString ActionCommandBar::subtitleFor(const QString& projectName) {
    return projectName + QStringLiteral(" mobile-captured meeting notes, RFIs, actions and evidence.");
}

ActionCommandBar::ActionCommandBar(const QString& projectName, const ActionMetrics& metrics, const QString& sectionLabel,
                                   const QuickCaptureInputs& quickCapture, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("actionCommandBar"));
    // Made without a parent: the last line of the constructor hands it to the panel, once its
    // layout is filled.
    auto* content = new QWidget;
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(14);
    auto* row = new QHBoxLayout;
    contentColumn->addLayout(row);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    auto* iconBox = new QLabel;
    iconBox->setObjectName(QStringLiteral("actionCommandBarIcon"));
    iconBox->setFixedSize(44, 44);
    iconBox->setAlignment(Qt::AlignCenter);
    iconBox->setPixmap(recordGlyphPixmap(QStringLiteral("fact-check"), QColor(0xFF6C63FF), 24));
    // The same violet as the glyph above, 6C63FF being 108, 99, 255, at 12% opacity. Change both
    // together.
    iconBox->setStyleSheet(QStringLiteral("background: rgba(108,99,255,0.12); border-radius: 10px;"));
    row->addWidget(iconBox, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    auto* heading = new QLabel(QStringLiteral("Project Records"));
    heading->setObjectName(QStringLiteral("actionCommandBarTitle"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    // Scaled from the label's own point size, so the heading follows the application's font.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
    heading->setFont(headingFont);
    auto* subtitle = new QLabel(subtitleFor(projectName));
    subtitle->setObjectName(QStringLiteral("actionCommandBarSubtitle"));
    subtitle->setWordWrap(true);
    texts->addWidget(heading);
    texts->addWidget(subtitle);
    // Stretch 1 gives the texts all spare width; the fixed-size tiles added next keep to the
    // right.
    row->addLayout(texts, 1);

    // The order here is the order on screen. Each number becomes text when its tile is made, so
    // the tiles do not follow later changes to the metrics.
    const struct {
        const char* label;
        quint32 colour;
        int value;
    } tiles[] = {{"Open", 0xFF38BDF8, metrics.open},
                 {"Overdue", 0xFFEF4444, metrics.overdue},
                 {"Due / 7d", 0xFFF59E0B, metrics.dueSoon},
                 {"RFIs", 0xFF22C55E, metrics.rfis}};
    for (const auto& tile : tiles) {
        row->addWidget(new ActionMetricTile(QString::fromUtf8(tile.label), QString::number(tile.value), QColor::fromRgba(tile.colour)));
    }
    m_form = new QuickCaptureForm(sectionLabel, quickCapture, content);
    contentColumn->addWidget(m_form);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lightPanel(content, this));
}

ActionMetricTile::ActionMetricTile(const QString& label, const QString& value, const QColor& colour, QWidget* parent)
    : QFrame(parent), m_label(label), m_value(value), m_colour(colour) {
    setObjectName(QStringLiteral("actionMetricTile"));
    setFixedSize(116, 64);
    // The painted label may be elided, and the tooltip then still gives it in full.
    setToolTip(label);
}

void ActionMetricTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(chromeAlpha(m_colour, 0.28), 1));
    painter.setBrush(chromeAlpha(m_colour, 0.10));
    painter.drawRoundedRect(box, 10, 10);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_colour);
    // The 8 px dot runs from y 13 to 21, so its centre at 17 is also the middle of the label's
    // box, which runs from 6 to 28.
    painter.drawEllipse(QRectF(10, 13, 8, 8));
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    painter.setFont(small);
    painter.setPen(PortalTheme::bodyText(this, true));
    // At the fixed width of 116 this leaves 86 for the label and 6 free at the right edge. The
    // value's box below starts at y 28, where this one ends.
    const QRect labelRect(24, 6, width() - 30, 22);
    painter.drawText(labelRect, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(small).elidedText(m_label, Qt::ElideRight, labelRect.width()));
    QFont big = font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    painter.setFont(big);
    painter.setPen(PortalTheme::titleText(this, true));
    painter.drawText(QRect(10, 28, width() - 20, 30), Qt::AlignVCenter | Qt::AlignLeft, m_value);
}

// --- section tabs ---

int recordSectionTabColumns(double availableWidth) {
    // Tested from the widest down, so the first match wins: 1480 gives 8 columns, 1479 and 1040
    // give 4, 1039 and 680 give 2, and 679 gives 1.
    if (availableWidth >= 1480) {
        return 8;
    }
    if (availableWidth >= 1040) {
        return 4;
    }
    if (availableWidth >= 680) {
        return 2;
    }
    return 1;
}

// Lays the tabs out in rows of equal columns; the columns follow this widget's own width.
class RecordSectionTabGrid : public QWidget {
public:
    explicit RecordSectionTabGrid(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    }

    // Filled by RecordSectionTabs in the order the sections are shown. Appending does not place a
    // button; the next resizeEvent does.
    QList<RecordSectionButton*> buttons;
    // Stays 1 until the first resizeEvent, so reading it before the grid has been laid out says
    // nothing about its width.
    int columns = 1;

    bool hasHeightForWidth() const override { return true; }
    // Rounds the rows up and puts a gap between them, not after the last. Five tabs at width 1100
    // take 4 columns, so (5 + 3) / 4 = 2 rows and 2 * 54 + 8 = 116. No tabs give 0 rows and height
    // 0.
    int heightForWidth(int width) const override {
        const int count = recordSectionTabColumns(width);
        const int rows = (int(buttons.size()) + count - 1) / count;
        return rows <= 0 ? 0 : rows * kChromeTabHeight + (rows - 1) * kChromeTabGap;
    }
    // 680 is the narrowest width with two columns, so the preferred height is that of the
    // two-column layout.
    QSize sizeHint() const override { return {680, heightForWidth(680)}; }
    QSize minimumSizeHint() const override { return {120, kChromeTabHeight}; }

protected:
    // Places the tabs by hand, row by row. At width 1100 there are 4 columns of (1100 - 24) / 4 =
    // 269, starting at 0, 277, 554 and 831; the fifth tab opens the second row at y 62.
    void resizeEvent(QResizeEvent*) override {
        columns = recordSectionTabColumns(width());
        // Kept as a fraction and cut to whole pixels per tab, so rounding does not add up across a
        // row.
        const double tabWidth = (width() - (columns - 1) * kChromeTabGap) / double(columns);
        for (int index = 0; index < buttons.size(); ++index) {
            const int row = index / columns;
            const int column = index % columns;
            const int left = int(column * (tabWidth + kChromeTabGap));
            buttons[index]->setGeometry(left, row * (kChromeTabHeight + kChromeTabGap), int(tabWidth), kChromeTabHeight);
        }
    }
};

RecordSectionTabs::RecordSectionTabs(const QList<RecordSection>& sections, const RecordSection& current,
                                     const QList<ProjectActionItem>& items, std::function<void(const RecordSection&)> onChosen,
                                     QWidget* parent, const QString& previousLabel)
    : QWidget(parent) {
    setObjectName(QStringLiteral("recordSectionTabs"));
    CorvaneTheme::apply(this, CorvaneTheme::light());
    // Only the panel inside is light: the page's ground shows round it.
    setAutoFillBackground(false);
    m_grid = new RecordSectionTabGrid(this);
    // One copy of the callback is shared by all the tabs instead of one copy in each.
    auto shared = std::make_shared<std::function<void(const RecordSection&)>>(std::move(onChosen));
    for (const RecordSection& section : sections) {
        // An item counts in every section that matches it, so the counts of the tabs need not add
        // up to the number of items.
        int count = 0;
        for (const ProjectActionItem& item : items) {
            count += section.matches(item) ? 1 : 0;
        }
        // Left empty without a previous label, and the tabs then appear in their final look. If
        // the previous label was "RFIs" and the current one is "Actions", the first tab starts
        // coloured and fades while the second starts plain and fills.
        std::optional<bool> wasSelected;
        if (!previousLabel.isEmpty()) {
            wasSelected = section.label == previousLabel;
        }
        // The section is captured by value, since the list it comes from belongs to the caller. An
        // empty callback is checked for when tapped, because calling one throws.
        auto* button = new RecordSectionButton(section, count, section.label == current.label, [shared, section] {
            if (*shared) {
                (*shared)(section);
            }
        }, m_grid, wasSelected);
        m_grid->buttons.append(button);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lightPanel(m_grid, this));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QList<RecordSectionButton*> RecordSectionTabs::buttons() const {
    return m_grid->buttons;
}

QWidget* RecordSectionTabs::grid() const {
    return m_grid;
}

int RecordSectionTabs::columns() const {
    return m_grid->columns;
}

// The starting look comes from wasSelected where given, otherwise from selected, in which case
// there is nothing to animate.
RecordSectionButton::RecordSectionButton(const RecordSection& section, int count, bool selected, std::function<void()> onTap,
                                         QWidget* parent, std::optional<bool> wasSelected)
    : QFrame(parent), m_section(section), m_selected(selected), m_look(wasSelected.value_or(selected) ? 1.0 : 0.0),
      m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("recordSectionButton"));
    setCursor(Qt::PointingHandCursor);
    setToolTip(section.description);
    HoverToolTip::install(this, std::chrono::milliseconds(550));
    const QColor sectionColour = QColor::fromRgba(section.color);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(8);
    row->addStretch(1);
    m_icon = new QLabel(this);
    m_icon->setFixedSize(18, 18);
    row->addWidget(m_icon);
    m_label = new QLabel(section.label, this);
    m_label->setObjectName(QStringLiteral("recordSectionLabel"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    QFont labelFont = m_label->font();
    labelFont.setBold(true);
    m_label->setFont(labelFont);
    // Two lines at most, to stay within the fixed tab height.
    m_label->setMaximumHeight(QFontMetrics(labelFont).lineSpacing() * 2);
    row->addWidget(m_label);
    m_badge = new TabCountBadge(count, sectionColour, selected, this);
    row->addWidget(m_badge);
    row->addStretch(1);
    // Has to come after the icon, label and badge exist. It also sets the badge, which was built
    // with the final selection, back to the starting look, so both move together from there.
    applyLook(m_look);
    animateTo(selected ? 1.0 : 0.0);
}

void RecordSectionButton::setSelected(bool selected) {
    // Repeating the current state returns here, so it does not restart an animation that is still
    // running.
    if (selected == m_selected) {
        return;
    }
    m_selected = selected;
    animateTo(selected ? 1.0 : 0.0);
}

// Moves from the look reached so far, not from an end state: a tab deselected at 0.4 fades from
// 0.4 to 0 without a jump.
void RecordSectionButton::animateTo(double look) {
    // The old animation goes first, or two of them would write the look in turn. A finished one
    // also stays until this point or until the button is destroyed.
    if (m_animation) {
        m_animation->stop();
        delete m_animation;
        m_animation = nullptr;
    }
    // Already at the target, so the look is applied directly with no animation.
    if (qFuzzyCompare(m_look, look)) {
        applyLook(look);
        return;
    }
    m_animation = new QVariantAnimation(this);
    m_animation->setDuration(kSelectionAnimationMs);
    m_animation->setStartValue(m_look);
    m_animation->setEndValue(look);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) { applyLook(value.toDouble()); });
    m_animation->start();
}

// The one place that changes the look after construction. Icon, label and badge are updated here,
// while border and fill follow in paintEvent, which reads m_look; hence the update() at the end.
void RecordSectionButton::applyLook(double look) {
    m_look = look;
    const QColor sectionColour = QColor::fromRgba(m_section.color);
    const QColor icon = chromeBlend(PortalTheme::bodyText(this, true), sectionColour, look);
    // The chosen section's name in a deep shade of its colour: the colour itself is too pale for
    // text on the button's light tint of it.
    const QColor label = chromeBlend(PortalTheme::titleText(this, true), sectionColour.darker(200), look);
    // Drawn anew at each step, because the colour is part of the pixmap.
    m_icon->setPixmap(recordGlyphPixmap(m_section.iconName, icon, 18));
    // HexArgb keeps the alpha of the blended colour in the style sheet; the plain name would drop
    // it.
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(label.name(QColor::HexArgb)));
    if (m_badge) {
        m_badge->setLook(look);
    }
    update();
}

void RecordSectionButton::mouseReleaseEvent(QMouseEvent* event) {
    // Acts on release inside the button, so pressing and then dragging off it before letting go
    // cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
}

void RecordSectionButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromRgba(m_section.color);
    // Both ends are blended with m_look: a grey border and near-white fill at 0, the section's
    // colour at 62% and 12% opacity at 1.
    painter.setPen(QPen(chromeBlend(QColor(0xFFD7DEE9), chromeAlpha(colour, 0.62), m_look), 1));
    painter.setBrush(chromeBlend(QColor(0xFFF8FAFC), chromeAlpha(colour, 0.12), m_look));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

TabCountBadge::TabCountBadge(int count, const QColor& colour, bool selected, QWidget* parent)
    : QWidget(parent), m_count(count), m_colour(colour), m_look(selected ? 1.0 : 0.0) {
    setObjectName(QStringLiteral("tabCountBadge"));
    // Measured once from the count and the font at construction; the count must already be set for
    // this.
    setFixedSize(sizeHint());
}

void TabCountBadge::setLook(double look) {
    // Clamped because the blend below expects 0 to 1.
    look = std::clamp(look, 0.0, 1.0);
    // qFuzzyCompare is relative and does not work near 0, so both sides are shifted by 1. An
    // unchanged look then skips the repaint.
    if (qFuzzyCompare(1.0 + look, 1.0 + m_look)) {
        return;
    }
    m_look = look;
    update();
}

// Fill and text change in opposite ways: a 16% tint with coloured digits at 0 becomes the solid
// colour with white digits at 1.
QColor TabCountBadge::fill() const { return chromeBlend(chromeAlpha(m_colour, 0.16), m_colour, m_look); }

QColor TabCountBadge::textColour() const { return chromeBlend(m_colour, QColor(Qt::white), m_look); }

QSize TabCountBadge::sizeHint() const {
    QFont bold = font();
    bold.setBold(true);
    // Digits 12 wide need 28 and get the minimum of 34; digits 30 wide give 46. The bold font must
    // match the one in paintEvent.
    return {std::max(34, QFontMetrics(bold).horizontalAdvance(QString::number(m_count)) + 16), 22};
}

void TabCountBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill());
    // A radius of half the height rounds the ends fully, into a pill.
    painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(textColour());
    painter.drawText(rect(), Qt::AlignCenter, QString::number(m_count));
}

// --- filter bar and legend ---

const QStringList& RegisterFilterBar::statusFilters() {
    // These texts are both the captions of the chips and the values handed to the callback and
    // compared with the current filter. Rewording one means changing the code that interprets it
    // too.
    static const QStringList filters = {QStringLiteral("Open"), QStringLiteral("Overdue"), QStringLiteral("Due 7 days"),
                                        QStringLiteral("Closed"), QStringLiteral("All")};
    return filters;
}

RegisterFilterBar::RegisterFilterBar(const RecordSection& section, const QString& statusFilter,
                                     std::function<void(const QString&)> onChosen, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("registerFilterBar"));
    // Colours are read from the parent and written into style sheets here, so the bar keeps them
    // as they were when it was built.
    const QColor soft = chromeAlpha(PortalTheme::softSurface(parent), 0.46);
    // The selector names this one frame. A bare QFrame rule would also put a border round the
    // labels inside, as QLabel is a QFrame.
    setStyleSheet(QStringLiteral("QFrame#registerFilterBar { background: %1; border: 1px solid %2; border-radius: 12px; }")
                      .arg(soft.name(QColor::HexArgb), PortalTheme::divider(parent).name()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    auto* chipsBox = new QWidget(this);
    auto* flow = new FlowLayout(chipsBox, 8);
    auto shared = std::make_shared<std::function<void(const QString&)>>(std::move(onChosen));
    for (const QString& label : statusFilters()) {
        auto* chip = new QPushButton(label, chipsBox);
        chip->setObjectName(QStringLiteral("filterChip"));
        // A click only reports the label and leaves the chips as they look. The highlighted chip
        // is decided by statusFilter at construction, so showing another choice takes a new bar.
        chip->setCheckable(false);
        chip->setProperty("selected", label == statusFilter);
        const bool selected = label == statusFilter;
        chip->setStyleSheet(selected ? QStringLiteral("QPushButton { background: #6C63FF; border: 1px solid #6C63FF; color: white; "
                                                      "font-weight: 700; border-radius: 8px; padding: 6px 12px; }")
                                     : QStringLiteral("QPushButton { background: %1; border: 1px solid %2; color: %3; "
                                                      "font-weight: 700; border-radius: 8px; padding: 6px 12px; }")
                                           .arg(PortalTheme::softSurface(parent).name(), PortalTheme::divider(parent).name(),
                                                PortalTheme::titleText(parent).name()));
        connect(chip, &QPushButton::clicked, this, [shared, label] {
            if (*shared) {
                (*shared)(label);
            }
        });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
    row->addWidget(chipsBox, 1);
    const QColor colour = QColor::fromRgba(section.color);
    auto* badge = new QFrame(this);
    badge->setObjectName(QStringLiteral("registerFilterSectionBadge"));
    badge->setFixedWidth(220);
    badge->setStyleSheet(QStringLiteral("QFrame#registerFilterSectionBadge { background: %1; border: 1px solid %2; border-radius: 10px; }")
                             .arg(chromeAlpha(colour, 0.12).name(QColor::HexArgb), chromeAlpha(colour, 0.32).name(QColor::HexArgb)));
    auto* badgeRow = new QHBoxLayout(badge);
    badgeRow->setContentsMargins(10, 6, 10, 6);
    badgeRow->addWidget(chromeIcon(section.iconName, colour, 18, badge));
    auto* badgeLabel = new QLabel(badge);
    QFont bold = badgeLabel->font();
    bold.setBold(true);
    badgeLabel->setFont(bold);
    // QLabel does not elide by itself. Of the 220 px badge, the margins take 20 and the icon 18,
    // leaving 182 before the row's spacing; 170 fits within that.
    badgeLabel->setText(QFontMetrics(bold).elidedText(section.label, Qt::ElideRight, 170));
    badgeLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(PortalTheme::titleText(parent).name()));
    badgeRow->addWidget(badgeLabel, 1);
    row->addWidget(badge, 0, Qt::AlignTop);
}

RegisterLegend::RegisterLegend(int overdue, int total, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("registerLegend"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The two pills use the colours of the "Open" and "Overdue" tiles in the command bar.
    row->addWidget(new SmallPill(QString::number(total) + QStringLiteral(" total"), QColor(0xFF38BDF8), false, this));
    row->addWidget(new SmallPill(QString::number(overdue) + QStringLiteral(" overdue"), QColor(0xFFEF4444), false, this));
}

// --- empty, error, drawing tile button ---

EmptyActionsText emptyActionsText(const QString& label) {
    // Compared exactly, capitals included, so a renamed section falls through to the general text
    // at the end. The icon names must be meanings known to recordGlyphFor, or a bullet is drawn.
    if (label == u"Daily Site Diary") {
        return {QStringLiteral("No Daily Site Diary entries yet"),
                QStringLiteral("Use the diary capture form above to record today\u2019s work, labour, deliveries, weather, issues and evidence."),
                QStringLiteral("book")};
    }
    if (label == u"Meeting Notes") {
        return {QStringLiteral("No meeting notes captured yet"), QStringLiteral("Use the capture form above to add the first meeting note."),
                QStringLiteral("notes")};
    }
    if (label == u"RFIs") {
        return {QStringLiteral("No RFIs captured yet"), QStringLiteral("Use the capture form above to raise the first RFI."),
                QStringLiteral("help")};
    }
    if (label == u"Actions") {
        return {QStringLiteral("No actions captured yet"), QStringLiteral("Use the capture form above to add the first action."),
                QStringLiteral("task")};
    }
    if (label == u"H&S") {
        return {QStringLiteral("No H&S records captured yet"),
                QStringLiteral("Use the capture form above to add the first health and safety record."), QStringLiteral("shield")};
    }
    // Covers every label not handled above, an empty one included.
    return {QStringLiteral("No project records captured yet"),
            QStringLiteral("Use the capture form above or select a section to add the first record."), QStringLiteral("fact-check")};
}

EmptyActions::EmptyActions(const RecordSection& section, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("emptyActions"));
    const EmptyActionsText text = emptyActionsText(section.label);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(8);
    // The icon comes from the text chosen above, not from the section's own iconName, so it can
    // differ from the one on the tab.
    column->addWidget(chromeIcon(text.iconName, PortalTheme::mutedText(parent), 40, this), 0, Qt::AlignHCenter);
    auto* heading = new QLabel(text.heading, this);
    heading->setObjectName(QStringLiteral("emptyActionsHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::titleText(parent).name()));
    heading->setAlignment(Qt::AlignCenter);
    auto* message = new QLabel(text.message, this);
    message->setObjectName(QStringLiteral("emptyActionsMessage"));
    message->setWordWrap(true);
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(QStringLiteral("color: %1;").arg(PortalTheme::bodyText(parent).name()));
    column->addWidget(heading);
    column->addWidget(message);
}

ActionsError::ActionsError(const QString& heading, const QString& message, std::function<void()> onRetry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("actionsError"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    auto* title = new QLabel(heading);
    title->setObjectName(QStringLiteral("actionsErrorHeading"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto* text = new QLabel(message);
    text->setObjectName(QStringLiteral("actionsErrorMessage"));
    text->setWordWrap(true);
    // Lets the user select and copy the message, for instance to report it.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_retry = new QPushButton(QStringLiteral("Retry"));
    m_retry->setObjectName(QStringLiteral("actionsErrorRetry"));
    m_retry->setIcon(recordGlyphIcon(QStringLiteral("history"), Qt::white));
    m_retry->setProperty("buttonKind", QStringLiteral("filled"));
    // The callback is moved into the connection, which lives as long as the button and this
    // widget. Without a callback, Retry is still shown but does nothing.
    connect(m_retry, &QPushButton::clicked, this, [onRetry = std::move(onRetry)] {
        if (onRetry) {
            onRetry();
        }
    });
    column->addWidget(title);
    column->addWidget(text);
    column->addWidget(m_retry, 0, Qt::AlignLeft);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // A plain PortalPanel instead of lightPanel, so no light theme is forced on it.
    layout->addWidget(new PortalPanel(content, QMargins(18, 18, 18, 18), false, this));
    // The page's body is as tall as the window: the panel stays at the top, as tall as its
    // heading, sentence and Retry, rather than spreading them over the page.
    layout->addStretch(1);
}

DrawingTileButton::DrawingTileButton(const QString& tooltip, const QString& iconName, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), m_iconName(iconName), m_onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("drawingTileButton"));
    setFixedSize(34, 34);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tooltip);
}

void DrawingTileButton::mouseReleaseEvent(QMouseEvent* event) {
    // As with the section tabs, the tap counts on a left release inside the button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
}

void DrawingTileButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(chromeAlpha(QColor(0xFF020617), 0.72));
    painter.drawRoundedRect(QRectF(rect()), 8, 8);
    // A 20 px glyph at offset 7 is centred in the fixed 34 px square: 7 + 20 + 7. Changing one of
    // the sizes means changing the offset.
    painter.drawPixmap(7, 7, recordGlyphPixmap(m_iconName, Qt::white, 20));
}

} // namespace corvane::actions
