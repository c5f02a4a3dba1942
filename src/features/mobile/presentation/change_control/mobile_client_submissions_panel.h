#pragma once

#include "features/mobile/domain/mobile_project_hub.h"

#include <QAbstractButton>
#include <QList>

#include <functional>

class QLabel;

// The hub's "Client submissions" panel: the client answers nobody has looked at yet.
namespace corvane::mobile {

// One answer, tappable as a whole: its icon tinted with the status colour, the kind (in that
// colour) and time, the title, "Returned by " and the responder, a chevron.
class MobileClientSubmissionRow : public QAbstractButton {
    Q_OBJECT

public:
    MobileClientSubmissionRow(MobileClientSubmission submission, QWidget* parent = nullptr);
    const MobileClientSubmission& submission() const { return m_submission; }
    QLabel* responderLabel() const { return m_responder; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elideResponder();

    MobileClientSubmission m_submission;
    QLabel* m_responder = nullptr;
};

// A header ("Client submissions", "<n> returned for review") over one row per submission in the
// given order; a tap calls `open` with the row's submission.
class MobileClientSubmissionsPanel : public QWidget {
    Q_OBJECT

public:
    MobileClientSubmissionsPanel(QList<MobileClientSubmission> submissions,
                                 std::function<void(const MobileClientSubmission&)> open,
                                 QWidget* parent = nullptr);
    const QList<MobileClientSubmissionRow*>& rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<MobileClientSubmissionRow*> m_rows;
};

// Lends the hub the site records' and the statement's answers, their keys, the mark and this panel.
void registerMobileChangeControlSubmissions();

} // namespace corvane::mobile
