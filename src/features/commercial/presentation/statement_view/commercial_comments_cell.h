#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace corvane::commercial {

// The contractor's reply being written, its "Add reply" button and the line's journal summary
// as cards: indigo when the client has updated the line since the contractor last answered,
// amber otherwise.
class CommercialCommentsCell : public QWidget {
    Q_OBJECT

public:
    CommercialCommentsCell(std::function<void(const QString&)> onChanged, std::function<void(const QString&)> onReply,
                           QWidget* parent = nullptr);
    // The line's comments, its journal summary (one entry a line) and the client-update flag.
    void setValues(const QString& comments, const QString& journalSummary, bool clientUpdated);

    QPlainTextEdit* replyField() const { return m_reply; }
    QPushButton* replyButton() const { return m_add; }
    // The cards' headings and lines, in order.
    QList<QWidget*> cards() const { return m_cards; }

private:
    void rebuildCards(const QStringList& summaryLines, bool clientUpdated);
    void updateReplyButton();

    std::function<void(const QString&)> m_onChanged;
    std::function<void(const QString&)> m_onReply;
    QPlainTextEdit* m_reply;
    QPushButton* m_add;
    QVBoxLayout* m_cardLayout;
    QList<QWidget*> m_cards;
    QStringList m_shownLines;
    bool m_shownClientUpdated = false;
    bool m_applying = false;
};

} // namespace corvane::commercial
