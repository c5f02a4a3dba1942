#include "app_shell/pages/placeholder_page.h"

#include "core/theme/portal_theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvane {

PlaceholderPage::PlaceholderPage(QString pageName, Arguments arguments, QWidget* parent)
    : QWidget(parent), m_pageName(std::move(pageName)), m_arguments(std::move(arguments)) {
    setObjectName(QStringLiteral("placeholderPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignCenter);
    auto* title = new QLabel(m_pageName, this);
    title->setObjectName(QStringLiteral("placeholderPageName"));
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 900;"));
    layout->addWidget(title);
    auto* note = new QLabel(QStringLiteral("This page is not available in this build yet."), this);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    for (const auto& [name, value] : m_arguments) {
        auto* line = new QLabel(name + QStringLiteral(": ") + value, this);
        line->setObjectName(QStringLiteral("placeholderArgument"));
        line->setAlignment(Qt::AlignCenter);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(line);
    }
}

std::optional<QString> PlaceholderPage::argument(const QString& name) const {
    for (const auto& [key, value] : m_arguments) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace corvane
