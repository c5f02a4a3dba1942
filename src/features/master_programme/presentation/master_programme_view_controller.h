#pragma once
// What the master programme page's and the weekly resource plan's controllers read and move
// alike: the company's rows (the last that arrived kept while a reload runs), the signed-in
// member, and the first of the twelve weeks shown, moved a week at a time, back to this week, or
// to the week of a day picked.
#include "core/state/async_value.h"
#include "features/master_programme/domain/master_programme_row.h"
#include "features/permissions/domain/workspace_member.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

namespace corvane {
class ProviderContainer;
}

namespace corvane::master_programme {

class MasterProgrammeViewController : public QObject {
    Q_OBJECT

public:
    // Asks for a day, starting at `initial`; none when dismissed.
    using WeekPick = std::function<QCoro::Task<std::optional<QDate>>(QWidget* context, QDate initial)>;

    // A Monday.
    const QDate& firstWeek() const { return m_firstWeek; }
    void previousWeek();
    void nextWeek();
    void thisWeek();
    // The week of the day picked, while the page is open.
    QCoro::Task<void> chooseFirstWeek();

signals:
    void changed();

protected:
    // Opens on this week; the picker opens over `page`.
    MasterProgrammeViewController(QWidget* page, WeekPick pick);

    // Each watch ends with `changed`; `arrived` runs before it when rows come. A controller
    // deletes `m_watchers` first when taken apart, while its own state still stands.
    void watchRows(ProviderContainer& container, std::function<void()> arrived = {});
    void watchMember(ProviderContainer& container);
    // Manager or company admin; nobody while the member loads.
    bool managerOrAdmin() const;
    // The failure's what(), for the snack bar.
    static QString failureText(const std::exception_ptr& error);

    QObject* m_watchers;
    AsyncValue<QList<MasterProgrammeProjectRow>> m_rows;
    std::optional<QList<MasterProgrammeProjectRow>> m_lastRows;
    AsyncValue<std::optional<permissions::WorkspaceMember>> m_member;

private:
    QPointer<QWidget> m_pickerPage;
    WeekPick m_pick;
    QDate m_firstWeek;
};

} // namespace corvane::master_programme
