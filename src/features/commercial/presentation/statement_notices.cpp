/*
 * Provides the notices that stand over or in place of a statement: an error panel, an offline note
 * and a banner with a reload button. The note starts hidden, and showDeviceCopyState then sets
 * both its words and its visibility from two flags. The banner does no reloading itself; it passes
 * the click to the callback it was built with.
 */
#include "features/commercial/presentation/statement_notices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace corvane::commercial {

QWidget* unreadableStatementPanel(const QString& error) {
    auto* text = new QLabel(QStringLiteral("This Financial Statement could not be read: ") + error);
    text->setObjectName(QStringLiteral("unreadableStatementText"));
    text->setWordWrap(true);
    // Selectable, so the reason can be copied out of the panel.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setStyleSheet(QStringLiteral("color: #B91C1C; font-weight: 700;"));
    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("unreadableStatementPanel"));
    // The id selector confines the border and background to the panel; a bare declaration would
    // apply to the label inside as well.
    panel->setStyleSheet(QStringLiteral("#unreadableStatementPanel { background: #FEF2F2; border: 1px solid #FCA5A5; "
                                        "border-radius: 14px; }"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->addWidget(text);
    return panel;
}

QLabel* deviceCopyNote() {
    auto* note = new QLabel;
    note->setObjectName(QStringLiteral("commercialDeviceCopyNote"));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("QLabel { background: #92400E; color: #FFFFFF; border-radius: 8px; padding: 8px 12px; }"));
    note->hide();
    return note;
}

void showDeviceCopyState(QLabel* note, bool keptOnComputer, bool deviceCopy) {
    if (!note) {
        return;
    }
    // A save still to be sent takes precedence when both flags are set, because its words also say
    // that it will go out. With neither flag the old text stays in place and the note is merely
    // hidden.
    if (keptOnComputer) {
        note->setText(QStringLiteral("Offline copy: this statement as saved on this computer. It is sent when the connection is back."));
    } else if (deviceCopy) {
        note->setText(QStringLiteral("Offline copy: this statement as last loaded on this computer."));
    }
    note->setVisible(keptOnComputer || deviceCopy);
}

StatementConflictBanner::StatementConflictBanner(const QString& refusal, std::function<void()> onReload, QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("statementConflictBanner"));
    setStyleSheet(QStringLiteral("#statementConflictBanner { background: #FFFBEB; border: 1px solid #F59E0B; border-radius: 12px; }"
                                 "#statementConflictText { color: #92400E; }"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(12);
    m_text = new QLabel(refusal, this);
    m_text->setObjectName(QStringLiteral("statementConflictText"));
    m_text->setWordWrap(true);
    // The stretch gives the text the spare width and keeps the button at its own size.
    layout->addWidget(m_text, 1);
    m_reload = new QPushButton(QStringLiteral("Reload latest"), this);
    m_reload->setObjectName(QStringLiteral("statementReloadLatest"));
    m_reload->setProperty("buttonKind", QStringLiteral("outlined"));
    layout->addWidget(m_reload, 0, Qt::AlignVCenter);
    // The connection owns the callback, so it lasts as long as the banner does. An empty callback
    // makes the click do nothing.
    connect(m_reload, &QPushButton::clicked, this, [onReload = std::move(onReload)] {
        if (onReload) {
            onReload();
        }
    });
}

} // namespace corvane::commercial
