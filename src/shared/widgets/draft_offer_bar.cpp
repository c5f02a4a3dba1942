/*
 * Builds a bar with one line of text and two buttons, and passes the user's choice to the
 * callbacks it was given. The bar neither loads nor removes a draft itself: a click hides it, then
 * runs the callback of that button. The wording comes from a static method, so it can be had
 * without a bar.
 */
#include "shared/widgets/draft_offer_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace corvane {

DraftOfferBar::DraftOfferBar(const DateTime& keptAt, std::function<void()> restore, std::function<void()> discard,
                             QWidget* parent)
    : QFrame(parent) {
    // The sheet below selects by object name, which keeps the border off the label, itself a
    // QFrame; a renamed object loses its style.
    setObjectName(QStringLiteral("draftOffer"));
    setStyleSheet(QStringLiteral("#draftOffer { background: #FFF7E6; border: 1px solid #F5C26B; border-radius: 10px; }"
                                 "#draftOfferText { color: #7A4B00; font-weight: 600; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(8);
    auto* text = new QLabel(offerText(keptAt), this);
    text->setObjectName(QStringLiteral("draftOfferText"));
    text->setWordWrap(true);
    row->addWidget(text, 1);
    auto* restoreButton = new QPushButton(QStringLiteral("Restore"), this);
    restoreButton->setObjectName(QStringLiteral("draftRestore"));
    auto* discardButton = new QPushButton(QStringLiteral("Discard"), this);
    discardButton->setObjectName(QStringLiteral("draftDiscard"));
    row->addWidget(restoreButton);
    row->addWidget(discardButton);
    // Hiding comes first, so the bar is already out of the form when the callback runs. An empty
    // callback leaves a button that only hides the bar.
    connect(restoreButton, &QPushButton::clicked, this, [this, restore = std::move(restore)] {
        hide();
        if (restore) {
            restore();
        }
    });
    connect(discardButton, &QPushButton::clicked, this, [this, discard = std::move(discard)] {
        hide();
        if (discard) {
            discard();
        }
    });
}

QString DraftOfferBar::offerText(const DateTime& keptAt) {
    if (!keptAt.isValid()) {
        return QStringLiteral("Unsaved text was kept on this device.");
    }
    // English whatever the system's language, to match the sentence around it: 09:05 on 3 January
    // gives "3 Jan 09:05", with no year.
    const QString when = QLocale(QLocale::English).toString(keptAt.toLocal().toQDateTime(), QStringLiteral("d MMM HH:mm"));
    return QStringLiteral("Unsaved text from ") + when + QStringLiteral(" was kept on this device.");
}

} // namespace corvane
