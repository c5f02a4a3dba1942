#include "features/actions/presentation/desktop_snag_lists.h"

#include "core/theme/corvane_theme.h"
#include "features/actions/presentation/overview_pieces.h"
#include "features/actions/presentation/small_pill.h"
#include "shared/portal_shell/desktop_portal_shell.h"
#include "shared/portal_shell/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::actions {

namespace {

const QColor kSnagListRose(0xE1, 0x1D, 0x48);
const QColor kSnagListGreen(0x16, 0xA3, 0x4A);
const QColor kSnagListViolet(0x8B, 0x83, 0xFF);
const QColor kSnagListAmber(0xF5, 0x9E, 0x0B);
const QColor kSnagListIndigo(0x4F, 0x46, 0xE5);

void connectListAction(QPushButton* button, const SnagListAction& action, const DesktopSnagListGroup& list) {
    QObject::connect(button, &QPushButton::clicked, button, [action, list] {
        if (action) {
            action(list);
        }
    });
}

} // namespace

DesktopSnagListChooser::DesktopSnagListChooser(const QList<DesktopSnagListGroup>& lists, std::function<void(const QString&)> onOpen,
                                               SnagListAction onClientLink, SnagListAction onTradeLink, SnagListAction onPdf,
                                               QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("desktopSnagListChooser"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto* header = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(overviewLabel(QStringLiteral("Snag lists"), QStringLiteral("snagListChooserHeading"), 18, QFont::ExtraBold, content));
    texts->addWidget(overviewLabel(QStringLiteral("Open a list to manage its snags, completion photos and client sign-off."),
                                   QStringLiteral("snagListChooserLine"), 13, QFont::Normal, content));
    header->addLayout(texts, 1);
    m_countText = countedNoun(int(lists.size()), QStringLiteral(" list"));
    auto* count = new SmallPill(m_countText, kSnagListRose, false, content);
    count->setObjectName(QStringLiteral("snagListChooserCount"));
    header->addWidget(count, 0, Qt::AlignTop);
    column->addLayout(header);
    auto* cards = new QWidget(content);
    auto* flow = new FlowLayout(cards, 14);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const DesktopSnagListGroup& list : lists) {
        auto* card = new DesktopSnagListCard(list, onOpen, onClientLink, onTradeLink, onPdf, cards);
        flow->addWidget(card);
        m_cards << card;
    }
    column->addWidget(cards);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PortalPanel(content, QMargins(18, 18, 18, 18), false, this));
}

namespace {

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
    setProperty("listKey", list.key);
    QPushButton* pdf = overviewButton(QStringLiteral("snagListPdf"), QStringLiteral("PDF"), {}, QStringLiteral("pdf"), kSnagListIndigo);
    QPushButton* client =
        overviewButton(QStringLiteral("snagListClientLink"), QStringLiteral("Client link"), {}, QStringLiteral("link"), kSnagListIndigo);
    QPushButton* trade =
        overviewButton(QStringLiteral("snagListTradeLink"), QStringLiteral("Trade link"), {}, QStringLiteral("hard-hat"), kSnagListIndigo);
    connectListAction(pdf, onPdf, list);
    connectListAction(client, onClientLink, list);
    connectListAction(trade, onTradeLink, list);
    addButtons({pdf, client, trade});
    addOpenButton(QStringLiteral("snagListOpen"), QStringLiteral("Open list"), [onOpen = std::move(onOpen), key = list.key] {
        if (onOpen) {
            onOpen(key);
        }
    });
}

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
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    QPushButton* back = overviewButton(QStringLiteral("snagListBack"), QStringLiteral("Snag lists"), QStringLiteral("outlined"),
                                       QStringLiteral("arrow-back"), kSnagListIndigo, content);
    connect(back, &QPushButton::clicked, this, [onBack = std::move(onBack)] {
        if (onBack) {
            onBack();
        }
    });
    row->addWidget(back, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(overviewLabel(list.title, QStringLiteral("snagListHeading"), 20, QFont::ExtraBold, content));
    texts->addWidget(overviewLabel(summaryFor(list), QStringLiteral("snagListSummary"), 13, QFont::DemiBold, content));
    row->addLayout(texts, 1);
    QPushButton* remove = overviewButton(QStringLiteral("snagListDelete"), QStringLiteral("Delete list"), QStringLiteral("outlined"),
                                         QStringLiteral("delete"), kSnagListRose, content);
    QPushButton* pdf = overviewButton(QStringLiteral("snagListPdf"), QStringLiteral("PDF"), QStringLiteral("outlined"), QStringLiteral("pdf"),
                                      kSnagListRose, content);
    QPushButton* client = overviewButton(QStringLiteral("snagListClientLink"), QStringLiteral("Client link"), QStringLiteral("filled"),
                                         QStringLiteral("link"), Qt::white, content);
    QPushButton* trade = overviewButton(QStringLiteral("snagListTradeLink"), QStringLiteral("Trade link"), QStringLiteral("outlined"),
                                        QStringLiteral("hard-hat"), kSnagListIndigo, content);
    connectListAction(remove, onDelete, list);
    connectListAction(pdf, onPdf, list);
    connectListAction(client, onClientLink, list);
    connectListAction(trade, onTradeLink, list);
    for (QPushButton* button : {remove, pdf, client, trade}) {
        row->addWidget(button, 0, Qt::AlignVCenter);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new PortalPanel(content, QMargins(18, 16, 18, 16), false, this));
}

} // namespace corvane::actions
