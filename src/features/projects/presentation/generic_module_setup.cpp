/*
 * Shows the set-up choices of a project module and reports what the user picks. The widget changes
 * no set-up state itself: clicks and picks go out as signals, and the owner answers by calling
 * showState with the new state. The title, its colour, the selected source and the duplicate
 * button all follow from that state.
 */
#include "features/projects/presentation/generic_module_setup.h"

#include "features/projects/presentation/module_setup_cards.h"
#include "shared/portal_shell/desktop_portal_shell.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::projects {
namespace {

const QString kNotSetUpColour = QStringLiteral("#F59E0B");
const QString kSetUpColour = QStringLiteral("#22C55E");

QWidget* genericSetupPanel(QWidget* child, const char* objectName) {
    // The panel is made without a parent; adding it to the page layout gives it one.
    auto* panel = new PortalPanel(child, QMargins(20, 18, 20, 18));
    panel->setObjectName(QString::fromLatin1(objectName));
    return panel;
}

} // namespace

// The list is moved into m_sources before the body runs, so the body must read m_sources and not
// the emptied parameter.
GenericModuleSetup::GenericModuleSetup(ProjectModuleType module, const Project& project, QList<Project> sources,
                                       const ProjectModuleSetupState& state, QWidget* parent)
    : QWidget(parent), m_module(module), m_sources(std::move(sources)) {
    setObjectName(QStringLiteral("genericModuleSetup"));
    const ProjectModuleSetupTexts texts = projectModuleSetupTexts(module, project.projectName);
    const QString noun = projectModuleNoun(module);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto* status = new QWidget;
    auto* statusLayout = new QVBoxLayout(status);
    statusLayout->setContentsMargins(0, 0, 0, 0);
    statusLayout->setSpacing(6);
    m_status = new QLabel(status);
    m_status->setObjectName(QStringLiteral("moduleSetupStatusTitle"));
    // The title can contain a project's name, and plain text stops markup in a name from being
    // rendered.
    m_status->setTextFormat(Qt::PlainText);
    statusLayout->addWidget(m_status);
    auto* body = new QLabel(texts.statusBody, status);
    body->setObjectName(QStringLiteral("moduleSetupStatusBody"));
    body->setWordWrap(true);
    statusLayout->addWidget(body);
    layout->addWidget(genericSetupPanel(status, "moduleSetupStatusPanel"));

    auto* choices = new QWidget(this);
    auto* row = new QHBoxLayout(choices);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    auto* blank = moduleSetupButton(QStringLiteral("Create blank ") + noun, "createBlankModuleButton", QStringLiteral("filled"));
    connect(blank, &QPushButton::clicked, this, &GenericModuleSetup::blankRequested);
    QWidget* blankCard = moduleSetupCard(QStringLiteral("Start blank"), texts.startBlank, nullptr, blank, "startBlankModuleCard");

    // Names are gathered in the order of m_sources because moduleSourceSelect pairs the two lists
    // by index.
    QStringList names;
    for (const Project& source : m_sources) {
        names.append(source.projectName);
    }
    m_source = moduleSourceSelect(m_sources, names, QStringLiteral("Source project"), "sourceProjectSelect");
    m_source->setEnabled(!m_sources.isEmpty());
    // The activated signal comes from user picks only, and also when the same entry is picked
    // again. Selecting an entry from showState therefore does not send sourceChosen back to the
    // owner.
    connect(m_source, &QComboBox::activated, this, [this](int index) { emit sourceChosen(m_source->itemData(index).toString()); });
    m_duplicate = moduleSetupButton(QStringLiteral("Duplicate ") + noun, "duplicateModuleButton", QStringLiteral("filled"));
    connect(m_duplicate, &QPushButton::clicked, this, &GenericModuleSetup::duplicateRequested);
    QWidget* duplicateCard = moduleSetupCard(QStringLiteral("Duplicate from former project"), texts.duplicate, m_source,
                                             m_duplicate, "duplicateModuleCard");
    for (QWidget* card : {blankCard, duplicateCard}) {
        // Ignoring the cards' own preferred widths, together with the equal stretch, makes both
        // the same width however long their texts are.
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(card, 1);
    }
    layout->addWidget(choices);

    auto* next = new QLabel(texts.nextStep);
    next->setObjectName(QStringLiteral("moduleSetupNextStep"));
    next->setWordWrap(true);
    layout->addWidget(genericSetupPanel(next, "moduleSetupNextStepPanel"));
    layout->addStretch(1);
    // Must come after the label, drop-down and duplicate button exist, since it writes to all
    // three.
    showState(state);
}

QString GenericModuleSetup::statusTitle(ProjectModuleType module, const QList<Project>& sources,
                                        const ProjectModuleSetupState& state) {
    // Started is tested first, so a state that is not started reads "Not set up" even if a source
    // is already selected.
    if (!state.started) {
        return QStringLiteral("Not set up");
    }
    if (!state.duplicated) {
        return QStringLiteral("Blank ") + projectModuleNoun(module) + QStringLiteral(" created");
    }
    // The source is looked up by id on each call, so the title uses the name in the list given and
    // not one kept in the state.
    const std::optional<Project> source = selectedSourceProject(sources, state.selectedSourceProjectId);
    return QStringLiteral("Duplicated from ") + (source ? source->projectName : QStringLiteral("project"));
}

void GenericModuleSetup::showState(const ProjectModuleSetupState& state) {
    m_status->setText(statusTitle(m_module, m_sources, state));
    m_status->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 900; color: %1;")
                                .arg(state.started ? kSetUpColour : kNotSetUpColour));
    showSelectedSource(m_source, state.selectedSourceProjectId);
    // The button follows the state, not the drop-down: after a pick it is enabled only once the
    // owner passes back a state holding that source's id.
    m_duplicate->setEnabled(state.selectedSourceProjectId.has_value());
}

} // namespace corvane::projects
