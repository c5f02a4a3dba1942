/*
 * Stacks sample instances of the kit's widgets in one tall column and returns that column inside a
 * scroll area. Widgets are created without a parent and handed to a layout, so ownership runs from
 * each row through the page to the returned scroll area, which the caller has to place or delete.
 * The press and change callbacks do nothing, so the page can be clicked without changing anything.
 * The container goes by reference to the top bar and the error panel.
 */
#include "mobile_gallery.h"

#include "features/mobile/presentation/widgets/mobile_kit.h"
#include "features/mobile/presentation/widgets/mobile_panels.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace corvane::mobile::testing {

QWidget* buildMobileGallery(ProviderContainer& container) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("mobileGalleryPage"));
    auto* column = new QVBoxLayout(page);
    column->setSpacing(14);
    column->addWidget(new MobileItemsTopBar(container, {.title = QStringLiteral("Site Meeting Notes"),
                                                        .onBack = [] {},
                                                        .accent = QColor(0x38, 0xBD, 0xF8),
                                                        .actionIcon = QStringLiteral("\u2399"),
                                                        .onAction = [] {},
                                                        .lessons = {trainingLesson(9)}}));
    column->addWidget(createMobileSectionLabel(QStringLiteral("New site note")));
    column->addWidget(createMobileFieldLabel(QStringLiteral("Title")));
    column->addWidget(new MobileTextField(QStringLiteral("Short note title"), {.voiceInput = true}));
    column->addWidget(new MobileTextField(QStringLiteral("Say the site note in one sentence."), {.minLines = 3, .maxLines = 5}));
    // The date is fixed, so this row does not depend on the day the gallery is built.
    column->addWidget(new MobileDateSelect(QStringLiteral("Action due by"), QDate(2025, 4, 10), [](QDate) {}));
    column->addWidget(new MobileDropdown<QString>(std::nullopt,
                                                  {QStringLiteral("Site note"), QStringLiteral("RFI"), QStringLiteral("H&S")},
                                                  [](QString) {}, {}, QStringLiteral("Choose a category")));
    column->addWidget(new MobileOptionalDetailsToggle(false, 2, true, false, [] {}));
    column->addWidget(new MobileInlineSaveMessage(QStringLiteral("Could not save the note. It is kept on this device.")));
    column->addWidget(new MobilePrimaryButton(QStringLiteral("Save note"), QStringLiteral("\u2713"), [] {}, {}));
    column->addWidget(new MobilePrimaryButton(QStringLiteral("Send client RFI link \u00B7 2 open"), QStringLiteral("\u26D3"), [] {},
                                              {.compact = true, .colour = QColor(0x66, 0xAF, 0xC4), .tinted = true}));
    // An empty callback, unlike the do-nothing lambdas above, leaves the button disabled, so this
    // row shows the disabled look.
    column->addWidget(new MobilePrimaryButton(QStringLiteral("Saving\u2026"), QStringLiteral("\u2713"), {}, {}));

    auto* badges = new QWidget;
    auto* badgeRow = new QHBoxLayout(badges);
    badgeRow->addWidget(new MobileIconBadge(QStringLiteral("\u270E"), QColor(0x22, 0xC5, 0x5E)));
    badgeRow->addWidget(new MobileSmallIconBadge(QStringLiteral("?"), QColor(0x20, 0xC7, 0xF4), 42, 24));
    badgeRow->addWidget(new MobileHeaderIconButton(QStringLiteral("\u2190"), [] {}));
    badgeRow->addStretch(1);
    column->addWidget(badges);
    auto* pills = new QWidget;
    // The pointer is reused for a second row. The first layout stays with `badges`, and widgets
    // added from here on land in `pills`.
    badgeRow = new QHBoxLayout(pills);
    badgeRow->addWidget(createMobileMiniChip(QStringLiteral("RFI-003"), QColor(0x20, 0xC7, 0xF4)));
    badgeRow->addWidget(createMobileMiniCountPill(QStringLiteral("4"), QColor(0xFA, 0xCC, 0x15)));
    badgeRow->addWidget(createMobileMiniMetaChip(QStringLiteral("03 Apr 25")));
    badgeRow->addWidget(createMobileDetailPill(QStringLiteral("Site team")));
    badgeRow->addStretch(1);
    column->addWidget(pills);
    column->addWidget(new MobileDetailBlock(QStringLiteral("Location"), QStringLiteral("Level 2 corridor")));
    column->addWidget(new MobilePageFrame(new MobileDetailBlock(QStringLiteral("Page frame"), QStringLiteral("At most 820 wide")), 820));

    auto* panels = new QWidget;
    auto* panelColumn = new QVBoxLayout(panels);
    // The element type is spelled out because the panels are of different classes, and a bare
    // braced list of their pointers would have no common type to deduce.
    for (QWidget* panel : std::initializer_list<QWidget*>{
             new MobileLoading, new MobileEmpty(QStringLiteral("No projects yet"),
                                                QStringLiteral("Create a project on desktop, then capture site updates here.")),
             new MobileError(container),
             new TabletEmptyPanel(QStringLiteral("\u2610"), QStringLiteral("No site records yet"),
                                  QStringLiteral("Create a visit to record meeting notes, actions and RFIs for this project.")),
             new MobileFeatureEmptyState(QStringLiteral("\u2442"), QStringLiteral("Programme not set up yet"),
                                         QStringLiteral("Programme rows created on desktop will appear here for quick site progress updates."))}) {
        // Five panels of at least 260 need 1300 in height, more than an 844 high phone window, so
        // there the page scrolls instead of squeezing them.
        panel->setMinimumHeight(260);
        panelColumn->addWidget(panel);
    }
    column->addWidget(panels);
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("mobileGallery"));
    // The page takes the viewport's width, so the widgets lay out for the window they are shown
    // in. Without this the page would stay at its own preferred size.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    // The selectors name the two object names set above, which keeps the background off the
    // widgets inside. Renaming either object loses its colour.
    scroll->setStyleSheet(QStringLiteral("QScrollArea#mobileGallery, QWidget#mobileGalleryPage { background: #0B1228; }"));
    // The scroll area becomes the page's owner. The page already has its layout here, as
    // QScrollArea requires for the widget to show.
    scroll->setWidget(page);
    return scroll;
}

} // namespace corvane::mobile::testing
