/*
 * Builds the card, button and drop-down used by module set-up pages, and sets the drop-down's
 * selection from a project id. The builders return widgets without a parent, which the caller
 * places in a layout that then owns them through its widget. Selection works by the project id
 * stored with each entry, never by its visible text.
 */
#include "features/projects/presentation/module_setup_cards.h"

#include "shared/portal_shell/desktop_portal_shell.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvane::projects {

QWidget* moduleSetupCard(const QString& title, const QString& text, QWidget* control, QPushButton* button,
                         const char* objectName) {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* heading = new QLabel(title, content);
    heading->setObjectName(QStringLiteral("setupCardTitle"));
    heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 800;"));
    layout->addWidget(heading);
    auto* body = new QLabel(text, content);
    body->setObjectName(QStringLiteral("setupCardText"));
    body->setWordWrap(true);
    layout->addWidget(body);
    // Only the control may be null; the button is added without a check.
    if (control) {
        layout->addWidget(control);
    }
    // The stretch takes up spare height, so buttons of equally tall cards line up at the foot.
    layout->addStretch(1);
    layout->addWidget(button, 0, Qt::AlignLeft);
    auto* panel = new PortalPanel(content, QMargins(18, 16, 18, 16));
    panel->setObjectName(QString::fromLatin1(objectName));
    return panel;
}

QPushButton* moduleSetupButton(const QString& text, const char* objectName, const QString& kind) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(objectName));
    // Style sheets can select on this property; changing it after the button is first styled needs
    // a repolish to show.
    button->setProperty("buttonKind", kind);
    return button;
}

QComboBox* moduleSourceSelect(const QList<Project>& sources, const QStringList& entries, const QString& placeholder,
                              const char* objectName) {
    auto* select = new QComboBox;
    select->setObjectName(QString::fromLatin1(objectName));
    select->setPlaceholderText(placeholder);
    // The width comes from a fixed number of characters, so a long project name does not widen the
    // card.
    select->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    select->setMinimumContentsLength(12);
    // Stops at the shorter list, so no entry lacks a project id.
    for (qsizetype index = 0; index < sources.size() && index < entries.size(); ++index) {
        select->addItem(entries[index], sources[index].id);
    }
    // The placeholder shows only at index -1.
    select->setCurrentIndex(-1);
    return select;
}

void showSelectedSource(QComboBox* select, const std::optional<QString>& projectId) {
    const QSignalBlocker quiet(select);
    // For an id that is not listed findData returns -1, the same index that clears the box.
    // Signals resume when the blocker goes out of scope.
    select->setCurrentIndex(projectId ? select->findData(*projectId) : -1);
}

} // namespace corvane::projects
