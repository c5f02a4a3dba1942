#pragma once

#include "features/actions/domain/snag_list_groups.h"
#include "features/actions/presentation/overview_pieces.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

// The snag lists of the snag close-out view: the chooser of all lists, one list's card and the
// header of the open list. They show what they are given and call back with the list.
namespace corvane::actions {

using SnagListAction = std::function<void(const DesktopSnagListGroup&)>;

// "Snag lists", its line, a rose pill "n list(s)" and one card per list, wrapping across the
// width. Named "desktopSnagListChooser".
class DesktopSnagListChooser : public QWidget {
    Q_OBJECT

public:
    DesktopSnagListChooser(const QList<DesktopSnagListGroup>& lists, std::function<void(const QString&)> onOpen,
                           SnagListAction onClientLink, SnagListAction onTradeLink, SnagListAction onPdf,
                           QWidget* parent = nullptr);

    QList<class DesktopSnagListCard*> cards() const { return m_cards; }
    QString countText() const { return m_countText; }

private:
    QList<DesktopSnagListCard*> m_cards;
    QString m_countText;
};

// One list as a white card in both themes: title (two lines), "Created dd MMM yyyy", four pills
// (total, ready, client signed off, completion photos), "PDF", "Client link" and "Trade link" in
// the light card style and "Open list". Named "desktopSnagListCard" (property "listKey"); the
// buttons "snagListPdf", "snagListClientLink", "snagListTradeLink", "snagListOpen".
class DesktopSnagListCard : public OverviewGroupCard {
    Q_OBJECT

public:
    DesktopSnagListCard(const DesktopSnagListGroup& list, std::function<void(const QString&)> onOpen, SnagListAction onClientLink,
                        SnagListAction onTradeLink, SnagListAction onPdf, QWidget* parent = nullptr);

    const DesktopSnagListGroup& list() const { return m_list; }

private:
    DesktopSnagListGroup m_list;
};

// "Snag lists" back, the title, "n snag(s) | r ready for sign-off | s client signed off", then
// "Delete list", "PDF", "Client link" and "Trade link". Named "desktopSnagListDetailHeader"; the
// buttons "snagListBack", "snagListDelete", "snagListPdf", "snagListClientLink",
// "snagListTradeLink", the labels "snagListHeading" and "snagListSummary".
class DesktopSnagListDetailHeader : public QWidget {
    Q_OBJECT

public:
    DesktopSnagListDetailHeader(const DesktopSnagListGroup& list, SnagListAction onDelete, std::function<void()> onBack,
                                SnagListAction onClientLink, SnagListAction onTradeLink, SnagListAction onPdf,
                                QWidget* parent = nullptr);

    // "12 snags | 3 ready for sign-off | 2 client signed off".
    static QString summaryFor(const DesktopSnagListGroup& list);
};

} // namespace corvane::actions
