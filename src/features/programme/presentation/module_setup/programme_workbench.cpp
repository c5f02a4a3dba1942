/*
 * Builds the page from which a project's programme is started: a heading, a strip of chips with
 * the title-page defaults, and three option cards. The constructor lays these out once from the
 * project, the sources and the defaults, and they are not rebuilt afterwards. What changes later
 * is the chosen source and the import progress, which showState applies to the source select and
 * two of the buttons. Clicks and choices leave as signals, and their effect comes back only
 * through the next showState call.
 */
#include "features/programme/presentation/module_setup/programme_workbench.h"

#include "features/projects/domain/project_status.h"
#include "features/projects/presentation/module_setup_cards.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::projects {
namespace {

const QString kWorkbenchLogoSet = QStringLiteral("Company branding");

// Page size "A3" and orientation "Landscape" give "A3 Landscape".
QString workbenchFormatText(const programme::ProgrammeTitleDefaults& defaults) {
    return defaults.pageSize + QLatin1Char(' ') + defaults.orientation;
}

} // namespace

ProgrammeWorkbench::ProgrammeWorkbench(const Project& project, QList<Project> sources,
                                       const programme::ProgrammeTitleDefaults& defaults,
                                       const ProjectModuleSetupState& state, QWidget* parent)
    : QWidget(parent), m_sources(std::move(sources)) {
    setObjectName(QStringLiteral("programmeWorkbench"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addWidget(header(project));
    layout->addWidget(chips(project, defaults));
    layout->addWidget(optionCards());
    layout->addStretch(1);
    // Must come last: showState uses m_source, m_duplicate and m_import, which are null until
    // optionCards has run.
    showState(state);
}

// Every text needs a label followed by ": ", because chips() cuts at the first one it finds. A
// colon inside a value does no harm, since the label's own comes first.
QStringList ProgrammeWorkbench::defaultsChipTexts(const Project& project, const programme::ProgrammeTitleDefaults& defaults) {
    // An address that is absent or only spaces counts as unset, and the chip shows the placeholder
    // wording instead.
    const bool hasAddress = project.siteAddress && !project.siteAddress->trimmed().isEmpty();
    return {QStringLiteral("Project: ") + project.projectName,
            QStringLiteral("Address: ") + (hasAddress ? *project.siteAddress : QStringLiteral("Project address")),
            QStringLiteral("Title: ") + defaults.subtitle,
            QStringLiteral("Format: ") + workbenchFormatText(defaults),
            QStringLiteral("Logo: ") + (defaults.hasCompanyLogo() ? kWorkbenchLogoSet : QStringLiteral("Blank if unset")),
            QStringLiteral("Trade key: ") + (defaults.showTradeKey ? QStringLiteral("On") : QStringLiteral("Off"))};
}

QWidget* ProgrammeWorkbench::header(const Project& project) {
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Create programme"), header);
    title->setObjectName(QStringLiteral("programmeWorkbenchTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 900;"));
    texts->addWidget(title);
    auto* line = new QLabel(project.projectName +
                                QStringLiteral(" will pull through project name, address and title page defaults automatically."),
                            header);
    line->setObjectName(QStringLiteral("programmeWorkbenchLine"));
    // Wrapping lets a long project name run on to a second line; the height limit below then stops
    // it from pushing the chips further down.
    line->setWordWrap(true);
    // Two lines at most.
    line->setMaximumHeight(line->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(line);
    row->addLayout(texts, 1);
    auto* defaultsButton = moduleSetupButton(QStringLiteral("Defaults"), "programmeDefaultsButton", QStringLiteral("outlined"));
    // clicked carries a bool that the signal does not take; Qt drops the extra argument, so the
    // two connect directly. The buttons on the option cards rely on the same rule.
    connect(defaultsButton, &QPushButton::clicked, this, &ProgrammeWorkbench::defaultsRequested);
    row->addWidget(defaultsButton, 0, Qt::AlignTop);
    return header;
}

QWidget* ProgrammeWorkbench::chips(const Project& project, const programme::ProgrammeTitleDefaults& defaults) {
    auto* strip = new QWidget(this);
    strip->setObjectName(QStringLiteral("programmeDefaultsChips"));
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    for (const QString& text : defaultsChipTexts(project, defaults)) {
        // Position of the value just after the separator. For "Title: Main works" the separator is
        // at 5, so split is 7, leaving "Title: " as the label and "Main works" as the value.
        const qsizetype split = text.indexOf(QStringLiteral(": ")) + 2;
        auto* chip = new QLabel(strip);
        chip->setObjectName(QStringLiteral("programmeDefaultsChip"));
        chip->setTextFormat(Qt::PlainText);
        // The tooltip keeps the full text, which is the way to read a value that has been cut.
        chip->setToolTip(text);
        chip->setStyleSheet(QStringLiteral("border: 1px solid rgba(148, 163, 184, 0.45); border-radius: 12px; padding: 4px 10px;"));
        // The value stays on one line, cut to its width.
        const QString value = chip->fontMetrics().elidedText(text.mid(split), Qt::ElideRight, kChipValueWidth);
        // Only the value was shortened, so the label stays whole and a chip can be wider than
        // kChipValueWidth by its label and padding.
        chip->setText(text.left(split) + value);
        row->addWidget(chip);
    }
    // Takes the spare width, so the chips keep to the left at their own size.
    row->addStretch(1);
    return strip;
}

QWidget* ProgrammeWorkbench::optionCards() {
    auto* cards = new QWidget(this);
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);

    auto* blank = moduleSetupButton(QStringLiteral("Create blank programme"), "createBlankProgrammeButton",
                                    QStringLiteral("filled"));
    connect(blank, &QPushButton::clicked, this, &ProgrammeWorkbench::blankProgrammeRequested);
    // The null argument is the place where the duplicate card passes its source select; this card
    // and the import card have nothing to choose.
    QWidget* blankCard = moduleSetupCard(QStringLiteral("Start blank"),
                                         QStringLiteral("Start with one blank summary and one blank row. The project start "
                                                        "date still controls week 1 in the background."),
                                         nullptr, blank, "startBlankProgrammeCard");

    // One entry for each source in the same order as m_sources, since both lists go to
    // moduleSourceSelect together. The status helps to tell apart projects with similar names.
    QStringList entries;
    for (const Project& source : m_sources) {
        entries.append(source.projectName + QStringLiteral(" \u00B7 ") + projectStatusLabel(source.status));
    }
    m_source = moduleSourceSelect(m_sources, entries, QStringLiteral("Source programme"), "sourceProgrammeSelect");
    // activated fires only when the user picks an entry, not when code changes the selection.
    // showState can therefore set the select without sending sourceChosen again and starting a
    // loop with the page.
    connect(m_source, &QComboBox::activated, this, [this](int index) {
        // The id is read from the item's data, not from its position in m_sources, so the signal
        // does not depend on how the select orders its entries.
        emit sourceChosen(m_source->itemData(index).toString());
    });
    // This text is only a starting value: showState replaces it, and sets whether the button is
    // enabled, before the constructor ends.
    m_duplicate = moduleSetupButton(QStringLiteral("Choose source first"), "duplicateProgrammeButton", QStringLiteral("filled"));
    connect(m_duplicate, &QPushButton::clicked, this, &ProgrammeWorkbench::duplicateRequested);
    QWidget* duplicateCard = moduleSetupCard(QStringLiteral("Duplicate former programme"),
                                             QStringLiteral("Copy rows, summaries, colours, durations, dependencies and "
                                                            "print settings without copying the former project details."),
                                             m_source, m_duplicate, "duplicateProgrammeCard");

    m_import = moduleSetupButton(QStringLiteral("Choose PDF programme"), "importProgrammePdfButton", QStringLiteral("filled"));
    connect(m_import, &QPushButton::clicked, this, &ProgrammeWorkbench::importRequested);
    QWidget* importCard = moduleSetupCard(QStringLiteral("Import programme PDF"),
                                          QStringLiteral("Upload a programme PDF exported from other planning software. "
                                                         "Corvane extracts the activities, trades and dates for review "
                                                         "before saving."),
                                          nullptr, m_import, "importProgrammePdfCard");

    for (QWidget* card : {blankCard, duplicateCard, importCard}) {
        card->setMinimumHeight(kCardMinimumHeight);
        // Equal widths whatever their contents.
        card->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The stretch of 1 for each card shares the width out in equal thirds, because the Ignored
        // policy leaves the cards' own width hints out of the sum.
        row->addWidget(card, 1);
    }
    return cards;
}

// Sets every changing part from `state` alone, so it can be called at any time and repeatedly with
// the same result.
void ProgrammeWorkbench::showState(const ProjectModuleSetupState& state) {
    showSelectedSource(m_source, state.selectedSourceProjectId);
    // The duplicate button follows the page's state, not the select. After the user picks a source
    // it stays disabled until the page passes back a state holding that project's id.
    const bool chosen = state.selectedSourceProjectId.has_value();
    m_duplicate->setText(chosen ? QStringLiteral("Duplicate programme") : QStringLiteral("Choose source first"));
    m_duplicate->setEnabled(chosen);
    m_import->setText(state.importing ? QStringLiteral("Reading programme\u2026") : QStringLiteral("Choose PDF programme"));
    // Disabled while a PDF is being read, so a second import cannot be started from this button;
    // the next state with importing false restores both text and button.
    m_import->setEnabled(!state.importing);
}

} // namespace corvane::projects
