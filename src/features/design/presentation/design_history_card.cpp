/*
 * Builds one history entry as a framed card from a JSON row holding two snapshots. The constructor
 * works out whether the row is an addition, a deletion or an update, and that choice sets the
 * badge, its colour and whether fields show one value or a before and after pair. All content is
 * made there once; later only the direction of the pairs changes, when resizeEvent turns the
 * card's width into a call of setSideBySide.
 */
#include "features/design/presentation/design_history_card.h"

#include "features/design/domain/design_history.h"

#include "core/time/date_time.h"
#include "core/theme/corvane_theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QResizeEvent>

namespace corvane::design {

namespace {

const QString kHistoryCaptionStyle = QStringLiteral("color: #667085; font-size: 11px; font-weight: 700;");

QLabel* historyText(const QString& text, const QString& name, QWidget* parent, const QString& style) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(style);
    return label;
}

// Only a JSON string that parses as a time is shown; a number, a null or unreadable text gives
// "Date unavailable". The time is converted to local time, and the C locale keeps month names
// English whatever the system's language.
QString historyTime(const Json& changedAt) {
    const std::optional<QString> text = json::trimmedText(changedAt);
    const std::optional<DateTime> at = text ? DateTime::parse(*text) : std::nullopt;
    if (!at || !changedAt.is_string()) {
        return QStringLiteral("Date unavailable");
    }
    return QLocale::c().toString(at->toLocal().toQDateTime(), QStringLiteral("d MMM yyyy \u00B7 HH:mm"));
}

QWidget* valueBox(const QString& caption, const QString& value, QWidget* parent) {
    auto* box = new QFrame(parent);
    box->setObjectName(QStringLiteral("designHistoryValueBox"));
    // The selector names the box, so its border and ground do not spread to the two labels inside.
    box->setStyleSheet(QStringLiteral("#designHistoryValueBox { background: #F8FAFC; border: 1px solid #E4E7EC; border-radius: 8px; }"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(3);
    column->addWidget(historyText(caption, QStringLiteral("designHistoryCaption"), box, kHistoryCaptionStyle));
    column->addWidget(historyText(value, QStringLiteral("designHistoryValue"), box, QStringLiteral("color: #101828; font-size: 13px;")));
    // Keeps caption and text at the top when the box beside it is taller.
    column->addStretch(1);
    return box;
}

} // namespace

DesignHistoryCard::DesignHistoryCard(const Json& row, const QString& changerName, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("designHistoryCard"));
    CorvaneTheme::apply(this, CorvaneTheme::light());
    // Appended to the sheet in place after the theme, since setStyleSheet replaces the whole
    // sheet.
    setStyleSheet(styleSheet() + QStringLiteral("#designHistoryCard { background: #FFFFFF; border: 1px solid #E4E7EC; border-radius: 12px; }"));

    const Json& previousSnapshot = json::member(row, "previous");
    const Json& currentSnapshot = json::member(row, "current");
    const Json previous = json::object(previousSnapshot);
    const Json current = json::object(currentSnapshot);
    // Only the JSON boolean true marks a deletion, and deletion is tested first: a row with a null
    // previous snapshot whose current one is flagged reads Deleted, not Added.
    const bool deleted = json::member(current, "deleted") == Json(true);
    const bool added = previousSnapshot.is_null();
    const QString kind = deleted ? QStringLiteral("Deleted") : added ? QStringLiteral("Added") : QStringLiteral("Updated");
    const QColor colour = deleted ? QColor(0xB4, 0x23, 0x32) : added ? QColor(0x06, 0x76, 0x47) : QColor(0x51, 0x45, 0xCD);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    m_badge = new QLabel(kind, this);
    m_badge->setObjectName(QStringLiteral("designHistoryBadge"));
    // The badge's ground is its text colour at a tenth of full opacity: Deleted gives text #b42332
    // on rgba(180, 35, 50, 0.10).
    m_badge->setStyleSheet(QStringLiteral("color: %1; background: rgba(%2, %3, %4, 0.10); border-radius: 10px; padding: 2px 10px;"
                                          " font-size: 12px; font-weight: 700;")
                               .arg(colour.name())
                               .arg(colour.red())
                               .arg(colour.green())
                               .arg(colour.blue()));
    top->addWidget(m_badge);
    top->addWidget(historyText(historyTime(json::member(row, "changed_at")), QStringLiteral("designHistoryTime"), this,
                               QStringLiteral("color: #475467; font-size: 12px;")));
    const Json& version = json::member(current, "version");
    // A null version leaves the label out; one that json::text gives no text for is shown in its
    // JSON form.
    if (!version.is_null()) {
        top->addWidget(historyText(QStringLiteral("Version ") + json::text(version).value_or(json::dump(version)),
                                   QStringLiteral("designHistoryVersion"), this, QStringLiteral("color: #475467; font-size: 12px;")));
    }
    top->addStretch(1);
    column->addLayout(top);

    // An entry whose current snapshot has no title text is headed as a change of the project's
    // settings.
    const std::optional<QString> title = json::text(json::member(current, "title"));
    column->addWidget(historyText(title.value_or(QStringLiteral("Project design settings")), QStringLiteral("designHistoryHeading"), this,
                                  QStringLiteral("color: #101828; font-size: 15px; font-weight: 700;")));
    column->addWidget(historyText(QStringLiteral("Changed by ") + changerName, QStringLiteral("designHistoryChanger"), this,
                                  QStringLiteral("color: #475467; font-size: 12px;")));
    if (deleted) {
        column->addWidget(historyText(QStringLiteral("Removed from the register. Last saved information is shown below."),
                                      QStringLiteral("designHistoryRemoved"), this, QStringLiteral("color: #B42332; font-size: 13px;")));
    }
    const QStringList changed = changedDesignFields(previous, current, added || deleted);
    if (changed.isEmpty()) {
        column->addWidget(historyText(QStringLiteral("Saved without changes to the record fields."), QStringLiteral("designHistoryNoChange"),
                                      this, QStringLiteral("color: #667085; font-size: 13px;")));
    }
    for (const QString& field : changed) {
        column->addSpacing(4);
        column->addWidget(historyText(designHistoryFieldLabel(field), QStringLiteral("designHistoryField"), this,
                                      QStringLiteral("color: #101828; font-size: 13px; font-weight: 700;")));
        const std::string key = field.toStdString();
        // Additions and deletions show a single value, read from the current snapshot in both
        // cases, so a deleted row's current snapshot has to carry the last saved fields beside its
        // flag.
        if (added || deleted) {
            column->addWidget(historyText(historyValue(field, json::member(current, key)), QStringLiteral("designHistoryValue"), this,
                                          QStringLiteral("color: #101828; font-size: 13px;")));
            continue;
        }
        auto* pair = new QBoxLayout(QBoxLayout::LeftToRight);
        pair->setSpacing(8);
        // Equal stretch gives both halves the same share of the width.
        pair->addWidget(valueBox(QStringLiteral("BEFORE"), historyValue(field, json::member(previous, key)), this), 1);
        pair->addWidget(valueBox(QStringLiteral("AFTER"), historyValue(field, json::member(current, key)), this), 1);
        column->addLayout(pair);
        m_pairs << pair;
    }
}

void DesignHistoryCard::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // A card 500 wide keeps the pairs side by side; at 499 they stack with BEFORE on top.
    setSideBySide(event->size().width() >= kSideBySideWidth);
}

void DesignHistoryCard::setSideBySide(bool sideBySide) {
    // New pairs are laid out left to right, matching the initial true of m_sideBySide. The two
    // must agree, or this early return would leave the pairs in the wrong direction at first.
    if (sideBySide == m_sideBySide) {
        return;
    }
    m_sideBySide = sideBySide;
    for (QBoxLayout* pair : m_pairs) {
        pair->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    }
}

} // namespace corvane::design
