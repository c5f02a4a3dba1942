/*
 * Gives each kind of value one colour, glyph, name and explanation, and shows them to the user as
 * a key. corvaneValueKindStyle is the single source: the button's menu walks kCorvaneValueKinds
 * and builds a row from the style of each kind. Apart from that, a small wrapper puts a composed
 * calculation text on a widget as its tooltip.
 */
#include "shared/widgets/corvane_data_language.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace corvane {

// A new kind needs a case here and an entry in kCorvaneValueKinds; without the entry it has a
// style but no row in the key.
CorvaneValueKindStyle corvaneValueKindStyle(CorvaneValueKind kind) {
    switch (kind) {
    case CorvaneValueKind::manual:
        return {QColor(0xFF, 0xFF, 0xFF), QStringLiteral("✎"), QStringLiteral("Manual input"),
                QStringLiteral("A white field is entered and maintained by the user.")};
    case CorvaneValueKind::calculated:
        return {QColor(0xE2, 0xE8, 0xF0), QStringLiteral("Σ"), QStringLiteral("Calculated"),
                QStringLiteral("A grey value is calculated by Corvane from the displayed inputs.")};
    case CorvaneValueKind::linked:
        return {QColor(0xEA, 0xF9, 0xF0), QStringLiteral("🔗"), QStringLiteral("Linked record"),
                QStringLiteral("A pale green value comes from another verified Corvane record.")};
    case CorvaneValueKind::attention:
        return {QColor(0xFF, 0xEB, 0xEE), QStringLiteral("!"), QStringLiteral("Action required"),
                QStringLiteral("A pale red value needs review or missing information.")};
    case CorvaneValueKind::locked:
        return {QColor(0xF1, 0xF5, 0xF9), QStringLiteral("🔒"), QStringLiteral("Closed / locked"),
                QStringLiteral("A muted value belongs to a closed or read-only record.")};
    }
    // Reached only by a value outside the enumerators: the colour is then invalid and the texts
    // are empty.
    return {};
}

namespace {

QWidget* valueKeyRow(CorvaneValueKind kind, QWidget* parent) {
    const CorvaneValueKindStyle style = corvaneValueKindStyle(kind);
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("valueKeyRow"));
    row->setFixedHeight(48);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 4, 12, 4);
    auto* swatch = new QLabel(style.icon, row);
    swatch->setFixedSize(34, 34);
    swatch->setAlignment(Qt::AlignCenter);
    // name() writes the fill as #rrggbb, so the calculated kind puts #e2e8f0 into the style sheet;
    // an alpha value would be lost.
    swatch->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #CBD5E1; border-radius: 8px; color: #111827;")
                              .arg(style.fill.name()));
    layout->addWidget(swatch);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(0);
    auto* label = new QLabel(style.label, row);
    label->setObjectName(QStringLiteral("valueKeyLabel"));
    label->setStyleSheet(QStringLiteral("font-weight: 800; color: #111827;"));
    auto* explanation = new QLabel(style.explanation, row);
    explanation->setObjectName(QStringLiteral("valueKeyExplanation"));
    explanation->setWordWrap(true);
    explanation->setStyleSheet(QStringLiteral("font-size: 11px; color: #475569;"));
    texts->addWidget(label);
    texts->addWidget(explanation);
    // The texts take all the width the swatch leaves, and the explanation wraps within it.
    layout->addLayout(texts, 1);
    return row;
}

// The action takes ownership of the row and the menu owns the action, so both go when the menu is
// deleted. Being disabled, the action cannot be triggered by a press on its row.
void addRow(QMenu* menu, QWidget* row) {
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(row);
    action->setEnabled(false);
    menu->addAction(action);
}

} // namespace

CorvaneValueKeyButton::CorvaneValueKeyButton(bool dark, QWidget* parent) : QPushButton(QStringLiteral("🎨  Value key"), parent), m_dark(dark) {
    setObjectName(QStringLiteral("corvaneValueKeyButton"));
    setToolTip(QStringLiteral("What the field colours mean"));
    setFixedHeight(38);
    // A radius of 19 is half the height of 38, which rounds the ends fully. The dark flag changes
    // only the button; the menu it opens is white either way.
    setStyleSheet(dark ? QStringLiteral("QPushButton { background-color: #111832; border: 1px solid #5B5FEF; color: #D6D8FF; border-radius: 19px;"
                                        " min-height: 38px; max-height: 38px; padding: 0px 14px; font-weight: 800; }")
                       : QStringLiteral("QPushButton { background-color: #FFFFFF; border: 1px solid #D0D5DD; color: #111827; border-radius: 19px;"
                                        " min-height: 38px; max-height: 38px; padding: 0px 14px; font-weight: 800; }"));
    connect(this, &QPushButton::clicked, this, &CorvaneValueKeyButton::openKey);
}

void CorvaneValueKeyButton::openKey() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("valueKeyMenu"));
    // Each press builds a new menu, so a closed one must delete itself or they would pile up under
    // the button until it is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setMinimumWidth(300);
    menu->setMaximumWidth(340);
    menu->setStyleSheet(QStringLiteral("QMenu { background-color: #FFFFFF; border-radius: 12px; padding: 6px 0px; }"));
    auto* heading = new QLabel(QStringLiteral("Value key"), menu);
    heading->setObjectName(QStringLiteral("valueKeyHeading"));
    heading->setFixedHeight(48);
    heading->setContentsMargins(12, 0, 12, 0);
    heading->setStyleSheet(QStringLiteral("font-weight: 900; color: #111827;"));
    addRow(menu, heading);
    // The rows appear in the order of the array.
    for (CorvaneValueKind kind : kCorvaneValueKinds) {
        addRow(menu, valueKeyRow(kind, menu));
    }
    // popup returns at once, so the menu has to outlive this call, which is why it is on the heap.
    // The point (0, height()) is the button's lower left corner.
    menu->popup(mapToGlobal(QPoint(0, height())));
}

// "Net", "100 - 20" and " Ledger " give three lines: Net, 100 - 20 and Source: Ledger. A source of
// blanks gives only the first two.
QString corvaneCalculationTooltipText(const QString& label, const QString& calculation, const QString& source) {
    QString text = label + QLatin1Char('\n') + calculation;
    const QString trimmed = source.trimmed();
    if (!trimmed.isEmpty()) {
        text += QStringLiteral("\nSource: ") + trimmed;
    }
    return text;
}

CorvaneCalculationTooltip::CorvaneCalculationTooltip(QString label, QString calculation, QString source, QWidget* child, QWidget* parent)
    : QWidget(parent), m_child(child) {
    setObjectName(QStringLiteral("corvaneCalculationTooltip"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString text = corvaneCalculationTooltipText(label, calculation, source);
    setToolTip(text);
    setToolTipDuration(8000);
    if (child) {
        // The layout makes the child a child of this widget, which from then on deletes it.
        layout->addWidget(child);
        // The child fills the wrapper and a tooltip of its own would be shown first, so it is
        // replaced by the same text.
        child->setToolTip(text);
        child->setToolTipDuration(8000);
    }
}

} // namespace corvane
