#pragma once

#include <QDialog>
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QString>

class QAbstractItemView;
class QLabel;
class QLineEdit;
class QListWidget;

namespace corvane {

// One text the current page shows: a label's or a button's text, or one cell of a list or table.
struct FindCandidate {
    QString text;
    QPointer<QWidget> widget;
    // For a cell: the view and the cell (widget is then the view).
    QPersistentModelIndex index;
    bool isCell = false;

    // The widget (and the cell) still exist.
    bool isMounted() const;
};

// The texts shown under `root`, depth first in child order: hidden subtrees, windows of their
// own and editable fields are skipped, blank texts are left out.
QList<FindCandidate> collectFindCandidates(QWidget* root);

// The candidates whose lower-cased text contains the lower-cased `query` as typed, in order; none
// for a blank query.
QList<FindCandidate> matchFindCandidates(const QList<FindCandidate>& candidates, const QString& query);

// Scrolls every scroll area around the candidate so that it stands 35% from the top of the
// viewport, over 250 ms. Nothing happens when it is gone.
void scrollCandidateIntoView(const FindCandidate& candidate);

// Marks the candidate on its page for kFindHighlightMs with an amber frame named
// kFindHighlightName, so the eye finds what was found; nothing happens when it is gone.
inline constexpr const char* kFindHighlightName = "findHighlight";
inline constexpr int kFindHighlightMs = 2500;
void highlightFoundCandidate(const FindCandidate& candidate);

// "Find on this screen": a search field over the candidates collected when it opened, with the
// count, the matches and the empty panel; choosing a match closes it, scrolls the match into view
// and marks it. The first match is marked in the list as it appears; Down and Up in the field
// move the mark and Enter chooses the marked match.
class FindOnScreenDialog : public QDialog {
    Q_OBJECT

public:
    FindOnScreenDialog(QList<FindCandidate> candidates, QWidget* parent);

    const QList<FindCandidate>& results() const { return m_results; }
    // Chooses the result at `row`, as a click on it does.
    void choose(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void search(const QString& query);

    QList<FindCandidate> m_candidates;
    QList<FindCandidate> m_results;
    QLineEdit* m_field;
    QLabel* m_count;
    QListWidget* m_list;
    QLabel* m_empty;
};

} // namespace corvane
