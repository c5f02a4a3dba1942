/*
 * Builds the labour page's small panels out of Qt labels, layouts and a line edit. Texts and icons
 * are set in the constructors, through two shared helpers for bold titles and glyph icons, so
 * showing different content means building a new panel. Child widgets are parented to their panel,
 * which deletes them with itself. Two panels also react to events: the table heading turns its
 * layout when resized, and the week picker runs a stored callback when clicked.
 */
#include "features/labour/presentation/labour_panels.h"

#include "shared/widgets/glyph_pixmap.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace corvane::labour {

namespace {

constexpr int kHeadingBreakpoint = 600;

// Scales the label's inherited font instead of setting a fixed size, so a 12 pt base gives a 15 pt
// title.
QLabel* labourTitleLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setWeight(QFont::Black);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// The side is that of the whole tile and the glyph is drawn at half of it: 50 gives a 25 px
// pixmap, 40 gives 20. The label itself is not sized here, so a caller that needs an exact tile
// must fix its size.
QLabel* labourGlyph(const QString& glyph, const QColor& colour, int side, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setPixmap(glyphIcon(glyph, colour).pixmap(side / 2, side / 2));
    icon->setAlignment(Qt::AlignCenter);
    return icon;
}

} // namespace

LabourIntroPanel::LabourIntroPanel(const QString& glyph, const QString& title, const QString& text, const QColor& accent,
                                   QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("labourIntroPanel"));
    auto* layout = new QHBoxLayout(this);
    QLabel* tile = labourGlyph(glyph, accent, 50, this);
    tile->setObjectName(QStringLiteral("labourIntroTile"));
    tile->setFixedSize(50, 50);
    QColor tint = accent;
    // Only the copy is made translucent; the glyph above was already drawn in the full accent.
    tint.setAlphaF(0.15);
    // HexArgb keeps the alpha in the colour text, so 15 % of #6c63ff is written as #266c63ff. The
    // plain name would drop it and paint a solid tile.
    tile->setStyleSheet(QStringLiteral("background: %1; border-radius: 12px;").arg(tint.name(QColor::HexArgb)));
    layout->addWidget(tile, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->addWidget(labourTitleLabel(title, this));
    auto* body = new QLabel(text, this);
    body->setWordWrap(true);
    texts->addWidget(body);
    layout->addLayout(texts, 1);
}

LabourTableHeading::LabourTableHeading(const QString& title, const QString& subtitle, QWidget* action, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("labourTableHeading"));
    // Kept in a member because resizeEvent switches its direction later.
    m_layout = new QBoxLayout(QBoxLayout::LeftToRight, this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout();
    texts->addWidget(labourTitleLabel(title, this));
    auto* sub = new QLabel(subtitle, this);
    sub->setWordWrap(true);
    texts->addWidget(sub);
    m_layout->addLayout(texts, 1);
    if (action) {
        // The heading becomes the action's parent and so its owner. A null action leaves just the
        // texts.
        action->setParent(this);
        m_layout->addWidget(action, 0, Qt::AlignLeft | Qt::AlignVCenter);
    }
}

// Answers from the layout's present direction, so it is true until a resize to a narrow width has
// been handled.
bool LabourTableHeading::actionBeside() const {
    return m_layout->direction() == QBoxLayout::LeftToRight;
}

void LabourTableHeading::resizeEvent(QResizeEvent* event) {
    // The breakpoint itself counts as wide: at 600 px the action sits beside the texts, at 599 px
    // below them.
    m_layout->setDirection(event->size().width() >= kHeadingBreakpoint ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    QWidget::resizeEvent(event);
}

LabourEmptyState::LabourEmptyState(const QString& glyph, const QString& message, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("labourEmptyState"));
    auto* layout = new QHBoxLayout(this);
    // This stretch and the equal one at the end share the spare width, which keeps the icon and
    // message centred.
    layout->addStretch(1);
    layout->addWidget(labourGlyph(glyph, QColor(0x94, 0xA3, 0xB8), 40, this));
    auto* text = new QLabel(message, this);
    text->setObjectName(QStringLiteral("labourEmptyMessage"));
    text->setStyleSheet(QStringLiteral("color: #64748B;"));
    layout->addWidget(text);
    layout->addStretch(1);
}

LabourMetric::LabourMetric(const QString& glyph, const QString& label, const QString& value,
                           const std::optional<QString>& explanation, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("labourMetric"));
    setMinimumWidth(190);
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labourGlyph(glyph, QColor(0x6C, 0x63, 0xFF), 40, this), 0, Qt::AlignLeft);
    auto* caption = new QLabel(label, this);
    caption->setObjectName(QStringLiteral("labourMetricLabel"));
    layout->addWidget(caption);
    QLabel* figure = labourTitleLabel(value, this);
    figure->setObjectName(QStringLiteral("labourMetricValue"));
    layout->addWidget(figure);
    // Absent and empty differ: without an explanation there is no tooltip, while an empty one
    // still shows the label.
    if (explanation) {
        setToolTip(label + QLatin1Char('\n') + *explanation);
    }
}

LabourDialogField::LabourDialogField(const QString& label, const QString& text, const std::optional<QString>& hint,
                                     bool numeric, const std::optional<QString>& prefix, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("labourDialogField"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(label, this);
    layout->addWidget(caption);
    auto* row = new QHBoxLayout();
    if (prefix) {
        row->addWidget(new QLabel(*prefix + QLatin1Char(' '), this));
    }
    m_field = new QLineEdit(text, this);
    m_field->setAccessibleName(label);
    // Without a hint the label doubles as the placeholder, so an emptied box still says what
    // belongs in it.
    m_field->setPlaceholderText(hint.value_or(label));
    if (numeric) {
        // This only advises an input method such as an on-screen keyboard; letters can still be
        // typed, so whoever reads the text must parse it.
        m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    // The buddy link lets a mnemonic in the caption move the focus to the box.
    caption->setBuddy(m_field);
    row->addWidget(m_field, 1);
    layout->addLayout(row);
}

QString LabourDialogField::text() const {
    return m_field->text();
}

// The callback is moved into m_pick before the body runs, so the body must test m_pick and not the
// emptied parameter. An empty callback makes the tile locked, which decides the end icon, its
// object name and the cursor together.
LabourWeekPicker::LabourWeekPicker(const QString& label, const QDate& week, std::function<void()> pick, QWidget* parent)
    : QFrame(parent), m_pick(std::move(pick)) {
    setObjectName(QStringLiteral("labourWeekPicker"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(labourGlyph(QStringLiteral("\u25A6"), QColor(0x6C, 0x63, 0xFF), 32, this));
    auto* texts = new QVBoxLayout();
    texts->addWidget(new QLabel(label, this));
    // The locale is fixed so the month name stays English whatever the system language, as in 2
    // March 2026.
    auto* shown = new QLabel(QLocale(QLocale::English, QLocale::UnitedKingdom).toString(week, QStringLiteral("d MMMM yyyy")), this);
    shown->setObjectName(QStringLiteral("labourWeekPickerWeek"));
    texts->addWidget(shown);
    layout->addLayout(texts, 1);
    QLabel* end = labourGlyph(m_pick ? QStringLiteral("\u270E") : QStringLiteral("\u26BF"), QColor(0x64, 0x74, 0x8B), 32, this);
    end->setObjectName(m_pick ? QStringLiteral("labourWeekPickerEdit") : QStringLiteral("labourWeekPickerLocked"));
    layout->addWidget(end);
    setCursor(m_pick ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void LabourWeekPicker::mouseReleaseEvent(QMouseEvent* event) {
    // Calling an empty std::function throws, so a locked tile must be stopped here. Other mouse
    // buttons do not pick.
    if (m_pick && event->button() == Qt::LeftButton) {
        m_pick();
    }
    QFrame::mouseReleaseEvent(event);
}

} // namespace corvane::labour
