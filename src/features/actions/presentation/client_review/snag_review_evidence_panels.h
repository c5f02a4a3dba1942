#pragma once

#include "features/actions/domain/project_action_item.h"
#include "features/actions/media/snag_plan_inset.h"

#include <QByteArray>
#include <QColor>
#include <QFrame>
#include <QStringList>

#include <optional>

class QBoxLayout;

// The evidence of one snag card: where the snag is, what it looked like and what the trade did,
// and what was asked of whom. Drawn from what the page gives; nothing is held or saved here.
namespace corvane::actions {

// A white tile with a header band in `colour` at 8 % and the label in `colour`; under it the
// picture (opening an enlarged preview) or, without one, `emptyText` centred in 176 px.
class ClientSnagEvidenceTile : public QFrame {
    Q_OBJECT

public:
    ClientSnagEvidenceTile(const QString& label, const std::optional<QByteArray>& picture, const QString& emptyText, QColor colour,
                           QWidget* parent = nullptr);
};

// "Snag evidence": the first displayable original photo (or its empty text) and, when there is
// one, the first displayable completion photo.
class ClientSnagStackedEvidencePanel : public QFrame {
    Q_OBJECT

public:
    ClientSnagStackedEvidencePanel(const QStringList& originalEntries, const QStringList& completionEntries, QWidget* parent = nullptr);
};

// "Trade / owner", "Snag instruction", "Evidence note" and "Journal log" (trade entries only when
// trade comments are shown).
class ClientSnagReviewDetailPanel : public QFrame {
    Q_OBJECT

public:
    ClientSnagReviewDetailPanel(const ProjectActionItem& snag, bool showTradeComments, QWidget* parent = nullptr);
};

// The inset (when there is one), the stacked evidence and the details: one row 3 : 3 : 4 from
// 980 px (3 : 4 without the inset), else one under the other. Named "clientSnagEvidenceGrid".
class ClientSnagReviewEvidenceGrid : public QWidget {
    Q_OBJECT

public:
    ClientSnagReviewEvidenceGrid(const ProjectActionItem& snag, const std::optional<SnagPlanInset>& inset, const QStringList& originalEntries,
                                 const QStringList& completionEntries, bool showTradeComments, QWidget* parent = nullptr);
    bool isRow() const { return m_row.value_or(false); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    QBoxLayout* m_layout = nullptr;
    QList<int> m_rowStretches;
    std::optional<bool> m_row;
};

// The first entry that is an inline image whose bytes decode.
std::optional<QByteArray> firstDisplayableSnagPhoto(const QStringList& entries);

} // namespace corvane::actions
