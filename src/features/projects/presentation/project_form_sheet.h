#pragma once

#include "features/projects/presentation/project_form_controller.h"
#include "shared/widgets/shaded_page_ground.h"

#include <QDialog>
#include <QPointer>
#include <QStyle>

#include <functional>
#include <map>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QCheckBox;
class QScrollArea;
class QVBoxLayout;

namespace corvane::design {
class ProcurementRouteFields;
}

namespace corvane::projects {

class KnownClientSuggestions;
class ProjectFormSheet;

// Writes the values of a form whose checks passed, marks what it changed stale and closes the
// sheet, or leaves it open with a message; it holds `ProjectFormController::setSaving` while it
// writes. Without one, a checked form stays open and nothing is written.
using ProjectFormSaver = std::function<QCoro::Task<void>(QPointer<ProjectFormSheet> sheet)>;

// The project form as a modal sheet over its parent's window: a card of at most 980 wide and 90%
// of the window high on the desktop (labels as hints), collapsible tiles with labels above the
// boxes and voice input on mobile. A press outside the card closes it without saving.
class ProjectFormSheet : public QDialog {
    Q_OBJECT

public:
    ProjectFormSheet(ProviderContainer& container, ProjectFormOptions options, ProjectFormSaver saver,
                     QWidget* parent);
    ~ProjectFormSheet() override;

    ProjectFormController& controller() const { return *m_controller; }
    // The card that holds the form.
    QFrame* card() const { return m_card; }
    // The text box of `field`; the notes box is a QPlainTextEdit (notesBox()).
    QLineEdit* field(ProjectFormField which) const;
    QPlainTextEdit* notesBox() const { return m_notes; }
    QPushButton* dateButton(ProjectFormDate which) const;
    QComboBox* statusBox() const { return m_status; }
    QComboBox* defectsPeriodBox() const { return m_defectsPeriod; }
    QComboBox* orderReceivedBox() const { return m_orderReceived; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* procurementRetryButton() const { return m_procurementRetry; }
    KnownClientSuggestions* suggestions() const { return m_suggestions; }
    // What a closed dropdown reads: "Project status: Pre-start" and the like.
    static QString shownText(const QComboBox* box);

    // Runs the checks; on a refusal shows its message for 4 seconds, else hands over to the saver.
    QCoro::Task<void> save();

    // Escape, Close and a press on the barrier do nothing while a save runs: the sheet stays until
    // the save has ended, so its outcome is never lost with it.
    void reject() override;
    // Whether the user changed anything in the form since it opened.
    bool edited() const { return m_edited; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Sections;
    QWidget* buildHeader();
    QWidget* buildBanner();
    QWidget* section(const QString& title, QStyle::StandardPixmap icon, bool expanded, QWidget* body);
    QWidget* boxFor(ProjectFormField which, const QString& prefix = {}, const QString& suffix = {});
    QWidget* buildIdentity();
    QWidget* buildClient();
    QWidget* buildBackground();
    QWidget* buildCommercial();
    QWidget* buildWeather();
    QWidget* buildFooter();
    QPushButton* makeDateButton(ProjectFormDate which, QWidget* parent);
    QCoro::Task<void> pickDate(ProjectFormDate which);
    QCoro::Task<void> chooseOrderReceived(int index);
    void offerSuggestions(bool all);
    void placeCard();
    void refresh();
    void watchUserEdits();
    // Escape and a press outside the card: closes at once when nothing was changed, else asks.
    void dismiss();
    QCoro::Task<void> askToDiscard();

    ProviderContainer& m_container;
    ProjectFormController* m_controller;
    ProjectFormSaver m_saver;
    QFrame* m_card = nullptr;
    ShadedPageGround m_ground;
    QScrollArea* m_scroll = nullptr;
    std::map<ProjectFormField, QLineEdit*> m_fields;
    std::map<ProjectFormField, QLabel*> m_fieldLabels;
    std::map<ProjectFormDate, QPushButton*> m_dateButtons;
    QPlainTextEdit* m_notes = nullptr;
    QLabel* m_authorisedNote = nullptr;
    QCheckBox* m_fromDuration = nullptr;
    QWidget* m_durationRow = nullptr;
    QPushButton* m_calendarDays = nullptr;
    QPushButton* m_weeks = nullptr;
    QLabel* m_clientHint = nullptr;
    QAction* m_clientArrow = nullptr;
    KnownClientSuggestions* m_suggestions = nullptr;
    QWidget* m_backgroundSection = nullptr;
    QComboBox* m_orderReceived = nullptr;
    QProgressBar* m_procurementProgress = nullptr;
    QPushButton* m_procurementRetry = nullptr;
    design::ProcurementRouteFields* m_routeFields = nullptr;
    QComboBox* m_status = nullptr;
    QComboBox* m_defectsPeriod = nullptr;
    QWidget* m_customPeriod = nullptr;
    QLabel* m_previewMain = nullptr;
    QLabel* m_previewCaption = nullptr;
    QWidget* m_defectsPanel = nullptr;
    QLabel* m_summary = nullptr;
    QWidget* m_weatherSection = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    QProgressBar* m_saveSpinner = nullptr;
    bool m_edited = false;
    bool m_askingToDiscard = false;
};

// Shows the form over `context`'s window and finishes when it closes. `container` must outlive
// the wait.
QCoro::Task<void> showProjectFormSheet(QWidget* context, ProviderContainer& container,
                                       ProjectFormOptions options, ProjectFormSaver saver = {});

} // namespace corvane::projects
