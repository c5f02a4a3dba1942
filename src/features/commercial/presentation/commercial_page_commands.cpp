/*
 * Builds the push buttons of the page's top bar from a set of callbacks and shows the state of a
 * save on one of them. Every button comes out of commandButton, which settles its name, icon,
 * tooltip and whether it can be pressed. Icons are characters drawn through glyphIcon, chosen by a
 * short name that is also kept on the button as a property. The save button is finished by
 * showSaveState, which has to be called again whenever the save state changes, as nothing here
 * watches it.
 */
#include "features/commercial/presentation/commercial_page_commands.h"

#include "shared/training_help/hover_tooltip.h"
#include "shared/widgets/glyph_pixmap.h"

#include <QPushButton>

#include <chrono>

namespace corvane::commercial {

namespace {

constexpr std::chrono::milliseconds kCommandTooltipDelay{550};
// Used for outlined buttons; a filled button gets a white icon instead, so that it stands out from
// its background.
const QColor kCommandIconColour(0x6C, 0x63, 0xFF);

// "disk" has no branch of its own: it reaches the last return, and so does any name not listed
// here. A misspelt icon name therefore shows the disk and reports nothing.
QString commandGlyph(const QString& icon) {
    if (icon == u"back") {
        return QStringLiteral("\u2190");
    }
    if (icon == u"insights") {
        return QStringLiteral("\u2197");
    }
    if (icon == u"table") {
        return QStringLiteral("\u25A6");
    }
    if (icon == u"upload") {
        return QStringLiteral("\u21E7");
    }
    if (icon == u"fact-check") {
        return QStringLiteral("\u2611");
    }
    if (icon == u"link") {
        return QStringLiteral("\u221E");
    }
    if (icon == u"pdf") {
        return QStringLiteral("\u2630");
    }
    if (icon == u"tick") {
        return QStringLiteral("\u2714");
    }
    return QStringLiteral("\u25A3"); // the disk
}

// Glyph and property change together, so the property names the icon being shown even after
// showSaveState has swapped it.
void setCommandIcon(QPushButton* button, const QString& icon, const QColor& colour) {
    button->setIcon(glyphIcon(commandGlyph(icon), colour));
    button->setProperty("commandIcon", icon);
}

// The button is made without a parent, so the caller has to place it in a layout or give it an
// owner. An empty `action` is not connected at all, since calling an empty std::function would
// throw; the button stays visible but disabled. The button is also the context of the connection,
// which therefore ends with it.
QPushButton* commandButton(const char* objectName, const QString& label, const QString& icon, const QString& tooltip,
                           const std::function<void()>& action, const QString& kind = QStringLiteral("outlined")) {
    auto* button = new QPushButton(label);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setProperty("buttonKind", kind);
    setCommandIcon(button, icon, kind == u"filled" ? QColor(Qt::white) : kCommandIconColour);
    button->setToolTip(tooltip);
    HoverToolTip::install(button, kCommandTooltipDelay);
    button->setEnabled(static_cast<bool>(action));
    if (action) {
        QObject::connect(button, &QPushButton::clicked, button, action);
    }
    return button;
}

} // namespace

// Holds null pointers until buildCommercialPageCommands has filled the struct.
QList<QWidget*> CommercialPageCommands::all() const {
    return {projectOverview, backToCvr, excel, importClientExcel, commercialLinksSent, liveReviewLink, pdfReport, save};
}

QPushButton* projectOverviewCommand(std::function<void()> action) {
    return commandButton("commercialProjectOverview", QStringLiteral("Project overview"), QStringLiteral("back"),
                         QStringLiteral("Return to the project overview."), action);
}

CommercialPageCommands buildCommercialPageCommands(const CommercialPageActions& actions) {
    CommercialPageCommands commands;
    commands.projectOverview = projectOverviewCommand(actions.projectOverview);
    commands.backToCvr = commandButton("commercialBackToCvr", QStringLiteral("Back to CVR"), QStringLiteral("insights"),
                                       QStringLiteral("Return to this project\u2019s Cost Value Reconciliation."), actions.backToCvr);
    commands.excel = commandButton(
        "commercialExcel", QStringLiteral("Excel"), QStringLiteral("table"),
        QStringLiteral("Choose a financial statement and export a branded Excel workbook with live formulas."), actions.excel);
    commands.importClientExcel = commandButton(
        "commercialImportClientExcel", QStringLiteral("Import client Excel"), QStringLiteral("upload"),
        QStringLiteral("Import client approval statuses and comments from a returned Corvane Excel statement."),
        actions.importClientExcel);
    commands.commercialLinksSent = commandButton(
        "commercialLinksSent", QStringLiteral("Commercial links sent"), QStringLiteral("fact-check"),
        QStringLiteral("Create a branded report showing the commercial links sent, included items and responses."),
        actions.commercialLinksSent);
    commands.liveReviewLink = commandButton("commercialLiveReviewLink", QStringLiteral("Live review link"), QStringLiteral("link"),
                                            QStringLiteral("Copy a client review link that updates this commercial statement."),
                                            actions.liveReviewLink);
    commands.pdfReport = commandButton("commercialPdfReport", QStringLiteral("PDF report"), QStringLiteral("pdf"),
                                       QStringLiteral("Create a clean issue PDF of the financial statement."), actions.pdfReport);
    commands.save = commandButton("commercialSave", QStringLiteral("Save"), QStringLiteral("disk"), QString(), actions.save,
                                  QStringLiteral("filled"));
    // commandButton disables a button without an action, but the save button must stay enabled in
    // every state, so that is undone here. The call after it supplies the first tooltip, which was
    // left empty above.
    commands.save->setEnabled(true);
    showSaveState(commands.save, false, false);
    return commands;
}

// The text looks at `saving` first, while icon and tooltip follow `inSync` alone. A save under way
// (true, false) gives "Saving" with the disk, its success (false, true) gives "Saved" with the
// tick, and a later edit (false, false) gives "Save" with the disk again.
void showSaveState(QPushButton* save, bool saving, bool inSync) {
    save->setText(saving ? QStringLiteral("Saving") : inSync ? QStringLiteral("Saved") : QStringLiteral("Save"));
    setCommandIcon(save, inSync ? QStringLiteral("tick") : QStringLiteral("disk"), Qt::white);
    save->setToolTip(inSync ? QStringLiteral("Saved securely to Supabase. Linked live CVR and report values are up to date.")
                            : QStringLiteral("Save this Financial Statement and update its linked live CVR and report values."));
}

} // namespace corvane::commercial
