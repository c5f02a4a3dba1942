/*
 * Draws the delay log's pills and chips, each styled once in its constructor from tints of a
 * single colour. The status pill adds a menu that is rebuilt at each opening and reports a choice
 * through a callback. It does not change its own text after a choice: whoever handles the callback
 * has to build a new pill to show the new status.
 */
#include "features/delay_logs/presentation/delay_pills.h"

#include "features/delay_logs/presentation/delay_log_colours.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QMenu>

namespace corvane::delay_logs {

namespace {

// Writes the colour with its alpha, which QColor::name() would drop. Red 255, green 160, blue 0 at
// alpha 0.14 becomes "rgba(255, 160, 0, 0.140)".
QString pillRgba(const QColor& colour) {
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(colour.red()).arg(colour.green()).arg(colour.blue()).arg(colour.alphaF(), 0, 'f', 3);
}

// A status colour as text on its own pale tint: the colour itself is too light to read there, so
// the words take a deep shade of it.
QString textOnTint(const QColor& colour) {
    // darker(200) halves the HSV value and keeps the hue, so a brightest channel of 200 comes out
    // near 100.
    return colour.darker(200).name();
}

} // namespace

MiniPill::MiniPill(const QString& label, const QString& value, bool highlighted, QWidget* parent)
    : QLabel(parent), m_highlighted(highlighted) {
    setObjectName(QStringLiteral("delayMiniPill"));
    setTextFormat(Qt::RichText);
    // The label and value are escaped because the pill is rich text: a value such as "A & B"
    // prints as typed, and only the bold around it is markup.
    setText(label.toHtmlEscaped() + QStringLiteral(": <b>") + value.toHtmlEscaped() + QStringLiteral("</b>"));
    const QColor colour = QColor::fromRgba(highlighted ? kDelayRed : kDelayViolet);
    setStyleSheet(QStringLiteral("background: %1; border: 1px solid %2; border-radius: 10px; padding: 3px 9px; color: %3; "
                                 "font-size: 12px;")
                      .arg(pillRgba(delayTint(colour, 0.10)), pillRgba(delayTint(colour, 0.28)),
                           highlighted ? textOnTint(colour) : QStringLiteral("#334155")));
}

ColourChip::ColourChip(const QString& text, const QColor& colour, QWidget* parent) : QLabel(text, parent), m_colour(colour) {
    setObjectName(QStringLiteral("delayReferenceChip"));
    setStyleSheet(QStringLiteral("background: %1; border: 1px solid %2; border-radius: 9px; padding: 3px 10px; color: %3; "
                                 "font-weight: 700;")
                      .arg(pillRgba(delayTint(colour, 0.14)), pillRgba(delayTint(colour, 0.45)), textOnTint(colour)));
}

EditableStatusPill::EditableStatusPill(const QString& current, QStringList choices, std::function<void(const QString&)> onChanged,
                                       QWidget* parent)
    : QPushButton(parent), m_choices(std::move(choices)), m_onChanged(std::move(onChanged)) {
    setObjectName(QStringLiteral("editableStatusPill"));
    // A status that is not offered falls back to the first choice: with choices A and B, "C" shows
    // as "A". With no choices the given text is kept, so front() is not called on an empty list.
    // `choices` has been moved from by now, hence m_choices.
    m_shown = m_choices.contains(current) || m_choices.isEmpty() ? current : m_choices.front();
    // The arrow is part of the button's text, so read the status from shownValue(), not text().
    setText(m_shown + QStringLiteral("  ▾"));
    setCursor(Qt::PointingHandCursor);
    const QColor shown = colour();
    setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid %2; border-radius: 12px; padding: 4px 12px; "
                                 "color: %3; font-weight: 700; min-height: 0; }")
                      .arg(pillRgba(delayTint(shown, 0.14)), pillRgba(delayTint(shown, 0.5)), textOnTint(shown)));
    connect(this, &QPushButton::clicked, this, [this] { openList(); });
}

QColor EditableStatusPill::colour() const {
    return delayStatusColour(m_shown);
}

QMenu* EditableStatusPill::openList() {
    // A list that is already open is returned as it is; a closed one is deleted and built afresh,
    // so at most one menu exists per pill.
    if (m_list && m_list->isVisible()) {
        return m_list;
    }
    delete m_list;
    m_list = new QMenu(this);
    m_list->setObjectName(QStringLiteral("statusPillList"));
    QAction* shownEntry = nullptr;
    for (const QString& choice : m_choices) {
        QAction* entry = m_list->addAction(glyphIcon(QStringLiteral("●"), delayStatusColour(choice)), choice);
        entry->setCheckable(true);
        entry->setChecked(choice == m_shown);
        if (choice == m_shown) {
            shownEntry = entry;
        }
        connect(entry, &QAction::triggered, this, [this, choice] {
            if (choice != m_shown && m_onChanged) {
                // The handler may redraw the register and delete this pill.
                const auto onChanged = m_onChanged;
                onChanged(choice);
            }
        });
    }
    // popup() returns at once instead of waiting for a choice, so the caller gets the menu while
    // it is open. It opens at the pill's bottom left corner.
    m_list->popup(mapToGlobal(QPoint(0, height())));
    // The keys start from the shown status: Down then Enter picks the next one, not the first.
    if (shownEntry) {
        m_list->setActiveAction(shownEntry);
    }
    return m_list;
}

} // namespace corvane::delay_logs
