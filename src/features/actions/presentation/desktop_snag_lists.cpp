/*
 * Builds the widgets for choosing a snag list and for heading the one that is open. The chooser
 * makes one card per group and passes every card the same callbacks; opening reports only the
 * list's key, while the link and PDF actions are wired with the whole group. Card pills and the
 * header's summary both take their numbers from snagCloseOutCounts, so they agree for the same
 * list. Texts are computed once in the constructors, so changed data needs new widgets.
 */
#include "features/actions/presentation/desktop_snag_lists.h"

#include "features/actions/presentation/overview_pieces.h"
#include "features/actions/presentation/small_pill.h"

#include <QPushButton>

namespace corvane::actions {

namespace {

const QColor kSnagListRose(0xE1, 0x1D, 0x48);
const QColor kSnagListGreen(0x16, 0xA3, 0x4A);
const QColor kSnagListViolet(0x8B, 0x83, 0xFF);
const QColor kSnagListAmber(0xF5, 0x9E, 0x0B);
const QColor kSnagListIndigo(0x4F, 0x46, 0xE5);

} // namespace

DesktopSnagListChooser::DesktopSnagListChooser(const QList<DesktopSnagListGroup>& lists, std::function<void(const QString&)> onOpen,
                                               SnagListAction onClientLink, SnagListAction onTradeLink, SnagListAction onPdf,
                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desktopSnagListChooser"));
    m_countText = countedNoun(int(lists.size()), QStringLiteral(" list"));
    // The same cards are kept twice because a list of DesktopSnagListCard pointers does not
    // convert to the list of QWidget pointers that the builder takes.
    QList<QWidget*> cards;
    for (const DesktopSnagListGroup& list : lists) {
        // The callbacks are copied for each card. Moving them here would leave every card after
        // the first with empty functions.
        auto* card = new DesktopSnagListCard(list, onOpen, onClientLink, onTradeLink, onPdf);
        m_cards << card;
        cards << card;
    }
    buildOverviewChooser(this,
                         {QStringLiteral("snagListChooser"), QStringLiteral("Snag lists"),
                          QStringLiteral("Open a list to manage its snags, completion photos and client sign-off."), m_countText,
                          kSnagListRose},
                         cards);
}

namespace {

// A free function taking only the group, because the card calls it while initialising its base
// class, before m_list exists. All four pills are made even when a count is zero. Only the photo
// pill needs countedNoun, since the other wordings do not change with the number.
QList<QWidget*> snagListPills(const DesktopSnagListGroup& list) {
    const SnagCloseOutCounts counts = snagCloseOutCounts(list.snags);
    return {new SmallPill(QString::number(counts.total) + QStringLiteral(" total"), kSnagListRose, true),
            new SmallPill(QString::number(counts.readyForSignOff) + QStringLiteral(" ready"), kSnagListGreen, true),
            new SmallPill(QString::number(counts.clientSignedOff) + QStringLiteral(" client signed off"), kSnagListViolet, true),
            new SmallPill(countedNoun(counts.withCompletionEvidence, QStringLiteral(" completion photo")), kSnagListAmber, true)};
}

} // namespace

DesktopSnagListCard::DesktopSnagListCard(const DesktopSnagListGroup& list, std::function<void(const QString&)> onOpen,
                                         SnagListAction onClientLink, SnagListAction onTradeLink, SnagListAction onPdf, QWidget* parent)
    : OverviewGroupCard(QStringLiteral("checklist"), kSnagListRose, list.title, list.date, snagListPills(list), parent), m_list(list) {
    setObjectName(QStringLiteral("desktopSnagListCard"));
    // Lets code that finds cards by their shared object name tell which list each one stands for.
    setProperty("listKey", list.key);
    QPushButton* pdf = overviewButton(QStringLiteral("snagListPdf"), QStringLiteral("PDF"), {}, QStringLiteral("pdf"), kSnagListIndigo);
    QPushButton* client =
        overviewButton(QStringLiteral("snagListClientLink"), QStringLiteral("Client link"), {}, QStringLiteral("link"), kSnagListIndigo);
    QPushButton* trade =
        overviewButton(QStringLiteral("snagListTradeLink"), QStringLiteral("Trade link"), {}, QStringLiteral("hard-hat"), kSnagListIndigo);
    connectGroupAction(pdf, onPdf, list);
    connectGroupAction(client, onClientLink, list);
    connectGroupAction(trade, onTradeLink, list);
    addButtons({pdf, client, trade});
    // The lambda keeps its own copy of the key, since the list reference may be gone by the time
    // of the click. The check matters because calling an empty std::function throws.
    addOpenButton(QStringLiteral("snagListOpen"), QStringLiteral("Open list"), [onOpen = std::move(onOpen), key = list.key] {
        if (onOpen) {
            onOpen(key);
        }
    });
}

// Static, so the text can be had without building a header. Only the snag count can need a plural;
// the other two phrases read the same for one or many, as in "1 snag | 1 ready for sign-off | 0
// client signed off".
QString DesktopSnagListDetailHeader::summaryFor(const DesktopSnagListGroup& list) {
    const SnagCloseOutCounts counts = snagCloseOutCounts(list.snags);
    return countedNoun(counts.total, QStringLiteral(" snag")) + QStringLiteral(" | ") + QString::number(counts.readyForSignOff) +
           QStringLiteral(" ready for sign-off | ") + QString::number(counts.clientSignedOff) + QStringLiteral(" client signed off");
}

DesktopSnagListDetailHeader::DesktopSnagListDetailHeader(const DesktopSnagListGroup& list, SnagListAction onDelete,
                                                         std::function<void()> onBack, SnagListAction onClientLink,
                                                         SnagListAction onTradeLink, SnagListAction onPdf, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desktopSnagListDetailHeader"));
    QPushButton* remove =
        overviewButton(QStringLiteral("snagListDelete"), QStringLiteral("Delete list"), QStringLiteral("outlined"), QStringLiteral("delete"), kSnagListRose);
    QPushButton* pdf = overviewButton(QStringLiteral("snagListPdf"), QStringLiteral("PDF"), QStringLiteral("outlined"), QStringLiteral("pdf"), kSnagListRose);
    // The only filled button of the four, hence the white icon instead of one in the list colours.
    QPushButton* client =
        overviewButton(QStringLiteral("snagListClientLink"), QStringLiteral("Client link"), QStringLiteral("filled"), QStringLiteral("link"), Qt::white);
    QPushButton* trade = overviewButton(QStringLiteral("snagListTradeLink"), QStringLiteral("Trade link"), QStringLiteral("outlined"),
                                        QStringLiteral("hard-hat"), kSnagListIndigo);
    // Deleting is offered only here and not on the cards, so a list has to be opened first. It
    // receives the group in the same way as the other three actions.
    connectGroupAction(remove, onDelete, list);
    connectGroupAction(pdf, onPdf, list);
    connectGroupAction(client, onClientLink, list);
    connectGroupAction(trade, onTradeLink, list);
    // The buttons are wired before they are handed over, and their order here differs from the
    // order of the callback parameters. onBack takes no list and is moved, as nothing after this
    // uses it.
    buildOverviewDetailHeader(this, {QStringLiteral("snagList"), QStringLiteral("Snag lists"), list.title, summaryFor(list)}, std::move(onBack),
                              {remove, pdf, client, trade});
}

} // namespace corvane::actions
