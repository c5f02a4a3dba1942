#pragma once

#include "features/actions/domain/action_edit_values.h"
#include "features/actions/domain/project_action_item.h"
#include "features/programme/domain/programme_task.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace corvane {
class FormDraftKeeper;
}

namespace corvane::actions {

class ClientResponseEditCard;
class DateButton;
class SelectField;
class RfiEvidenceFilesPanel;
class SiteSurveyDrawingSelector;

// The page's date chooser: the chosen date, or none when the user cancelled.
using ActionEditDatePicker = std::function<QCoro::Task<std::optional<QDate>>(QDate initial)>;

// What the page hands the editor when it opens it.
struct ActionEditInputs {
    ProjectActionItem item;
    // The activities a record may be linked to, sections removed, in programme order.
    QList<programme::ProgrammeTask> programmeTasks;
    // The drawings a survey location can be marked on.
    QList<ProjectActionItem> drawings;
    // The pattern of every date the editor shows.
    QString dateFormat = QStringLiteral("dd/MM/yy");
    // pickRecordDate over the editor when not given.
    ActionEditDatePicker pickDate;
};

// The editor's outcome: the edited record to save, or a request to delete the record.
struct ActionEditResult {
    bool deleteRequested = false;
    std::optional<ProjectActionItem> item; // none when deleteRequested
    // Evidence files the user removed; they are deleted from storage once the edited record has
    // been saved, so a cancelled edit or a failed save leaves every listed file readable.
    QStringList removedEvidencePaths;
    // Evidence files uploaded while the editor was open: if the record is not saved they are
    // listed nowhere and are deleted (a cancelled edit deletes them itself).
    QStringList uploadedEvidencePaths;
};

// The modal editor of one site record of any kind but a daily diary entry, light whatever the
// portal's theme. It writes nothing: "Save action" answers the edited record, "Delete" a delete
// request, the close button, "Cancel" and Escape nothing. Fields the chosen type hides keep what
// was typed in them. Named "actionEditDialog"; its controls are named "actionEdit..." after their
// labels.
class ActionEditDialog : public QDialog {
    Q_OBJECT

public:
    ActionEditDialog(ActionEditInputs inputs, QWidget* parent = nullptr);
    ~ActionEditDialog() override;

    // The key of the draft the editor keeps of a record's texts while they are typed; the page
    // discards it once the edit is saved.
    static QString draftKey(const ProjectActionItem& item);

    const ActionEditValues& values() const { return m_values; }
    // Set when the dialog closed with "Save action" or "Delete".
    const std::optional<ActionEditResult>& result() const { return m_result; }

protected:
    // A close without "Save action" or "Delete" takes back the evidence this edit uploaded.
    void done(int result) override;

private:
    QWidget* buildHeader();
    QWidget* buildBody();
    QWidget* buildFooter();
    QWidget* buildRecordDetails();
    QWidget* buildEvidence();
    QLineEdit* textField(const char* name, const QString& text, QString ActionEditValues::*field);
    void chooseType(const QString& type);
    void showForType();
    void showDates();
    QCoro::Task<void> pickRaised();
    QCoro::Task<void> pickDue();
    QCoro::Task<void> pickReportDate();
    QWidget* buildSketchControls();
    void chooseSurveyDrawing(const std::optional<QString>& drawingId);
    QCoro::Task<void> markSiteSurveyLocation();
    QCoro::Task<void> editSiteSurveySketch();
    QCoro::Task<void> pickSiteSurveySketch();
    void setSiteSurveySketch(const std::optional<QString>& sketch);
    void showSurveyEvidence();
    QCoro::Task<void> pickRfiEvidenceFiles();
    QCoro::Task<void> openRfiEvidenceFile(Json entry);
    void removeRfiEvidenceFile(const Json& entry);
    void showRfiEvidence();
    QString dateText(const DateTime& value) const;
    // Keeps the long texts as they are typed and offers back a draft left by an edit that never
    // reached "Save".
    void keepDraft(QVBoxLayout* column);
    void save();
    void requestDelete();

    ActionEditInputs m_inputs;
    ActionEditValues m_values;
    std::optional<ActionEditResult> m_result;
    FormDraftKeeper* m_draft = nullptr;
    bool m_hasClientResponse = false;

    SelectField* m_type = nullptr;
    SelectField* m_status = nullptr;
    SelectField* m_rag = nullptr;
    SelectField* m_risk = nullptr;
    ClientResponseEditCard* m_clientCard = nullptr;
    DateButton* m_raised = nullptr;
    DateButton* m_due = nullptr;
    QPushButton* m_noDue = nullptr;
    QWidget* m_dueBox = nullptr;
    QWidget* m_notSurveyDetails = nullptr;
    QWidget* m_surveyReport = nullptr;
    DateButton* m_reportDate = nullptr;
    SiteSurveyDrawingSelector* m_drawingSelector = nullptr;
    QWidget* m_dimensions = nullptr;
    RfiEvidenceFilesPanel* m_rfiEvidence = nullptr;
    QStringList m_removedEvidencePaths;
    QStringList m_uploadedEvidencePaths;
    QWidget* m_sketchControls = nullptr;
    QPushButton* m_sketchEdit = nullptr;
    QPushButton* m_sketchUpload = nullptr;
    QPushButton* m_sketchRemove = nullptr;
    QWidget* m_sketchPreviewBox = nullptr;
};

// Opens the editor over `context`'s window and waits for its outcome; none when it was closed
// without saving or deleting.
QCoro::Task<std::optional<ActionEditResult>> showActionEditDialog(QWidget* context, ActionEditInputs inputs);

} // namespace corvane::actions
