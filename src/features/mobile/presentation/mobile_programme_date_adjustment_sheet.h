#pragma once

#include "features/mobile/domain/mobile_programme.h"
#include "features/mobile/domain/mobile_programme_adjustments.h"

#include <QAbstractButton>
#include <QDate>
#include <QList>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;

namespace corvane::mobile {

class MobileDateSelect;
class MobilePrimaryButton;
class MobileTextField;

// "Adjust dates" of one programme row: revised start and finish, who is responsible and why, and
// whether the row's follow-on trades move with it. A re-adjusted row starts from its first
// adjustment's dates, the ones the document holds.
class MobileProgrammeDateAdjustmentSheet : public QWidget {
    Q_OBJECT

public:
    MobileProgrammeDateAdjustmentSheet(MobileProgrammeTask row,
                                       std::optional<MobileProgrammeDateAdjustment> existing,
                                       QList<MobileProgrammeTask> successors, QWidget* parent = nullptr);

    MobilePrimaryButton* applyButton() const { return m_apply; }
    QDate currentStart() const { return m_currentStart; }
    QDate currentFinish() const { return m_currentFinish; }
    QDate revisedStart() const { return m_start; }
    QDate revisedFinish() const { return m_finish; }
    bool movesSuccessors() const { return m_moveSuccessors; }
    QString toggleText() const;

    // A date picked in the field: its day only; the other date follows when they cross.
    void pickRevisedStart(const QDate& date);
    void pickRevisedFinish(const QDate& date);
    void toggleSuccessors();
    // The adjustment to apply, or none (with the message) while the reason or the responsibility
    // is blank.
    std::optional<MobileProgrammeDateAdjustment> apply();

signals:
    void applied(const corvane::mobile::MobileProgrammeDateAdjustment& adjustment);

private:
    void refresh();

    MobileProgrammeTask m_row;
    QList<MobileProgrammeTask> m_successors;
    QDate m_currentStart;
    QDate m_currentFinish;
    QDate m_start;
    QDate m_finish;
    bool m_moveSuccessors = false;
    MobileDateSelect* m_startField = nullptr;
    MobileDateSelect* m_finishField = nullptr;
    QAbstractButton* m_toggle = nullptr;
    MobileTextField* m_responsibility = nullptr;
    MobileTextField* m_reason = nullptr;
    MobilePrimaryButton* m_apply = nullptr;
};

// Opens the sheet over `context`'s window: the new adjustment, or none when it is closed.
QCoro::Task<std::optional<MobileProgrammeDateAdjustment>>
showMobileProgrammeDateAdjustmentSheet(QWidget* context,
                                       std::optional<MobileProgrammeDateAdjustment> existing,
                                       QList<MobileProgrammeTask> successors, MobileProgrammeTask row);

} // namespace corvane::mobile
