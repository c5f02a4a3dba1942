#pragma once

// The frame the event register's panels share: their content column inside a portal panel, and
// a heading row that counts what the panel lists.

#include <QString>

class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace corvane::delay_logs {

struct DelayPanelContent {
    QWidget* widget = nullptr;
    // Without margins.
    QVBoxLayout* column = nullptr;
};

// A panel's content, its rows `spacing` apart; fillDelayPanel puts it in place once it is filled.
DelayPanelContent delayPanelContent(int spacing);
// Makes `content` the portal panel that fills `panel`.
void fillDelayPanel(QWidget* panel, QWidget* content);

// The panel's title over its line, with the pill "`countLabel` `count`" (named `countName`) at the
// top right. More may be added to the row after the pill.
QHBoxLayout* delayCountedHeading(const QString& titleName, const QString& title, const QString& lineName, const QString& line,
                                 const QString& countLabel, qsizetype count, const QString& countName);

} // namespace corvane::delay_logs
