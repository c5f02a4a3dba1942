/*
 * Supplies the shared parts of the dialogs: styled labels and buttons, the column they stand in,
 * the action row, scrolling lists and date picking. A dialog typically starts with dialogColumn,
 * fills the column and ends with addDialogActions; lists that change are emptied with
 * clearDialogList and filled again.
 */
#include "features/master_programme/presentation/master_programme_dialog_kit.h"

#include "shared/widgets/corvane_date_picker.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

namespace corvane::master_programme {

QCoro::Task<std::optional<QDate>> pickDialogDate(QWidget* context, QDate initial, QDate first, QDate last, QString help) {
    CorvaneDatePickerOptions options;
    options.initialDate = initial;
    options.firstDate = first;
    options.lastDate = last;
    options.helpText = help;
    return showCorvaneDatePicker(context, options);
}

CoverDatePick standardCoverDatePick() {
    return &pickDialogDate;
}

// The row's own dates become the limits, while start and finish are the range as it stands.
// Without a row there is nothing to pick within, so the result is empty.
std::optional<RangeEndPick> coverPickWithin(const MasterProgrammeProjectRow* row, RangeEnd end, QDate start, QDate finish,
                                            const QString& help) {
    if (!row) {
        return std::nullopt;
    }
    return RangeEndPick{end, start, finish, row->startDate(), row->endDate(), help};
}

QLabel* dialogText(const QString& text, const QString& style) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(style);
    return label;
}

QLabel* dialogHeading(const QString& text, const QString& name) {
    QLabel* heading = dialogText(text, kDialogHeading);
    if (!name.isEmpty()) {
        heading->setObjectName(name);
    }
    return heading;
}

QPushButton* dialogButton(const QString& text, const QString& name, const QString& style, int minimumHeight) {
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one of them;
    // this turns that off.
    button->setAutoDefault(false);
    button->setCursor(Qt::PointingHandCursor);
    if (minimumHeight > 0) {
        button->setMinimumHeight(minimumHeight);
    }
    button->setStyleSheet(style);
    return button;
}

QVBoxLayout* dialogColumn(QDialog* dialog, const QString& name, int width) {
    dialog->setObjectName(name);
    // The selector names this dialog, so the white background does not spread to its child
    // widgets.
    dialog->setStyleSheet(QStringLiteral("QDialog#%1 { background: white; }").arg(name));
    dialog->setFixedWidth(width);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(24, 22, 24, 18);
    column->setSpacing(10);
    return column;
}

void addLeftAligned(QVBoxLayout* column, QWidget* widget) {
    auto* row = new QHBoxLayout;
    row->addWidget(widget);
    row->addStretch(1);
    column->addLayout(row);
}

// An empty ready function means confirm always accepts. Otherwise it is asked at each click, and a
// false answer leaves the dialog open.
void addDialogActions(QDialog* dialog, QVBoxLayout* column, QPushButton* cancel, QPushButton* confirm,
                      std::function<bool()> ready) {
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    actions->addWidget(cancel);
    actions->addWidget(confirm);
    column->addLayout(actions);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    QObject::connect(confirm, &QPushButton::clicked, dialog, [dialog, ready] {
        if (!ready || ready()) {
            dialog->accept();
        }
    });
}

// Hands back two things: the scroll area to place in the dialog, and through list the inner layout
// that takes the entries.
QScrollArea* dialogScrollList(QVBoxLayout*& list, int spacing, QWidget* parent, const QString& style) {
    auto* inner = new QWidget;
    inner->setStyleSheet(QStringLiteral("background: transparent;"));
    list = new QVBoxLayout(inner);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(spacing);
    auto* scroll = new QScrollArea(parent);
    if (!style.isEmpty()) {
        scroll->setStyleSheet(style);
    }
    // The inner widget follows the viewport's width, so entries fit without the horizontal bar
    // switched off below.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(inner);
    return scroll;
}

// Deletion is deferred because the call may come from a signal of one of these widgets. Until then
// the old widget still exists, so it is hidden and loses its name, or a lookup by name could find
// it instead of its replacement. Only widgets added directly are removed: wrap a row in a widget,
// since deleting a nested layout leaves its widgets behind.
void clearDialogList(QBoxLayout* list) {
    while (QLayoutItem* item = list->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->setObjectName(QString());
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// Keeps layout order and skips spacers and nested layouts, whose items have no widget.
QList<QWidget*> dialogListEntries(const QBoxLayout* list, const QString& prefix) {
    QList<QWidget*> entries;
    for (int i = 0; i < list->count(); ++i) {
        QWidget* widget = list->itemAt(i)->widget();
        if (widget && widget->objectName().startsWith(prefix)) {
            entries.append(widget);
        }
    }
    return entries;
}

} // namespace corvane::master_programme
