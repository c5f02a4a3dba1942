#pragma once

#include "core/state/subscription.h"
#include "shared/training_help/training_lesson.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QUrl>

#include <qcoro/qcorotask.h>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace corvane {

class ProviderContainer;

// The round "?" that offers the guided lessons of a screen: one lesson opens its dialog, several
// open a menu of them under the button. Shows nothing when it has nothing to offer.
class TrainingVideoHelpButton : public QAbstractButton {
    Q_OBJECT

public:
    struct Options {
        // A smaller button.
        bool compact = false;
        // Drawn for a light background.
        bool light = false;
        // The square form of the dashboard's top bar.
        bool inTopBar = false;
        // The site app: only site lessons.
        bool mobile = false;
    };

    TrainingVideoHelpButton(ProviderContainer& container, QList<TrainingLesson> lessons, Options options,
                            QWidget* parent = nullptr);

    const QList<TrainingLesson>& offered() const { return m_offered; }
    // The menu of several lessons while it is open; none otherwise.
    QMenu* menu() const { return m_menu; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void activate();

    ProviderContainer& m_container;
    QList<TrainingLesson> m_offered;
    Options m_options;
    QPointer<QMenu> m_menu;
};

// One lesson: fetches the video's signed address and offers to play it outside the application.
class TrainingLessonDialog : public QDialog {
    Q_OBJECT

public:
    TrainingLessonDialog(ProviderContainer& container, TrainingLesson lesson, bool mobile, QWidget* context);

    const TrainingLesson& lesson() const { return m_lesson; }
    // The text shown for the address's state: preparing, the error or the ready text.
    QString statusText() const;
    QPushButton* playButton() const { return m_play; }
    QPushButton* retryButton() const { return m_retry; }

    // Closing stops watching the address, so the next opening fetches a fresh one.
    void done(int result) override;

private:
    void showAddress();

    ProviderContainer& m_container;
    TrainingLesson m_lesson;
    bool m_mobile;
    QPointer<QWidget> m_context;
    QStackedWidget* m_states;
    QLabel* m_preparing;
    QLabel* m_error;
    QLabel* m_ready;
    QPushButton* m_retry;
    QPushButton* m_play;
    QUrl m_address;
    Subscription m_watch;
};

// Opens lesson `lesson`'s dialog over `context`'s window and returns it (deleted when closed).
TrainingLessonDialog* openTrainingLesson(ProviderContainer& container, QWidget* context,
                                         const TrainingLesson& lesson, bool mobile);

// "Training videos": every lesson, or the site lessons in the site app; picking one closes the
// library and opens that lesson while `context` lives. Returned open; deleted when closed.
QDialog* showTrainingLibrary(ProviderContainer& container, QWidget* context, bool mobile);

// Opens `address` outside the application; tells the user through `context`'s window when the
// platform could not.
QCoro::Task<void> launchTrainingUrl(QPointer<QWidget> context, QUrl address);

} // namespace corvane
