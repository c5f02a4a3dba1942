#pragma once

#include "features/projects/domain/project_client_profile.h"

#include <QFrame>
#include <QList>

class QLineEdit;
class QListWidget;

namespace corvane::projects {

// The list of known clients that opens under the client name field: as wide as the window less
// 64 (280 to 720), 72 high per client (72 to 280), scrolling beyond. A click, or Enter in the
// field, chooses the highlighted client; Up and Down move the highlight.
class KnownClientSuggestions : public QFrame {
    Q_OBJECT

public:
    // Floats over `overlay` (the field's window) under `field`.
    KnownClientSuggestions(QLineEdit* field, QWidget* overlay);

    // Shows `offered` under the field; hides when there is none.
    void offer(const QList<ProjectClientProfile>& offered);
    QListWidget* list() const { return m_list; }
    const QList<ProjectClientProfile>& offered() const { return m_offered; }

signals:
    void chosen(const ProjectClientProfile& profile);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
    void choose(int row);

    QLineEdit* m_field;
    QListWidget* m_list;
    QList<ProjectClientProfile> m_offered;
};

} // namespace corvane::projects
