#include "app_shell/pages/placeholder_page.h"

#include "core/theme/portal_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvane {

PlaceholderPage::PlaceholderPage(QString pageName, Arguments arguments, QWidget* parent, std::function<void()> back)
    : QWidget(parent), m_pageName(std::move(pageName)), m_arguments(std::move(arguments)) {
    setObjectName(QStringLiteral("placeholderPage"));
    auto* outer = new QVBoxLayout(this);
    if (back) {
        // The portal top bar's arrow, at the top left where the user looks for it.
        auto* arrow = new QToolButton(this);
        arrow->setObjectName(QStringLiteral("portalBackButton"));
        arrow->setText(QStringLiteral("\u2190"));
        arrow->setToolTip(QStringLiteral("Back"));
        // The button's text is only an arrow glyph, so screen readers need a name in words.
        arrow->setAccessibleName(QStringLiteral("Back"));
        arrow->setFixedSize(40, 40);
        arrow->setCursor(Qt::PointingHandCursor);
        arrow->setStyleSheet(PortalTheme::isDark(this)
                                 ? QStringLiteral("QToolButton { color: #FFFFFF; background: #1A2442; border: 1px solid #283251; "
                                                  "border-radius: 12px; font-size: 18px; font-weight: 900; }")
                                 : QStringLiteral("QToolButton { color: #6C63FF; background: #EDEBFF; border: none; "
                                                  "border-radius: 12px; font-size: 18px; font-weight: 900; }"));
        // The callback moves into the connection, so `back` must not be used after this line.
        connect(arrow, &QToolButton::clicked, this, [back = std::move(back)] { back(); });
        auto* top = new QHBoxLayout;
        top->addWidget(arrow);
        top->addStretch(1);
        outer->addLayout(top);
    }
    auto* layout = new QVBoxLayout;
    layout->setAlignment(Qt::AlignCenter);
    // Stretch 1 gives this column the height left under the arrow row, which keeps its content
    // centred there.
    outer->addLayout(layout, 1);
    auto* title = new QLabel(m_pageName, this);
    title->setObjectName(QStringLiteral("placeholderPageName"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 900;"));
    layout->addWidget(title);
    auto* note = new QLabel(QStringLiteral("This page is not available in this build yet."), this);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    for (const auto& [name, value] : m_arguments) {
        // The pair "week" and "12" shows as "week: 12". The lines share one object name, so a
        // search by that name can find several.
        auto* line = new QLabel(name + QStringLiteral(": ") + value, this);
        line->setObjectName(QStringLiteral("placeholderArgument"));
        line->setAlignment(Qt::AlignCenter);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(line);
    }
}

// Scans in list order with a case-sensitive match, so the first of two equal names wins. An
// argument stored as none() comes back as the text "(none)", not as nullopt.
std::optional<QString> PlaceholderPage::argument(const QString& name) const {
    for (const auto& [key, value] : m_arguments) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace corvane
