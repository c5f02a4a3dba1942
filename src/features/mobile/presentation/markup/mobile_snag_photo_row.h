#pragma once

#include "features/mobile/presentation/widgets/mobile_kit.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace corvane::mobile {

// A labelled row of photos in the capture editors: the header "<label>" or "<label> - <n>
// attached", an "Add" button ("Edit" on a sketch row, "More" on others once it holds photos), and
// 84 x 84 thumbnails that open the gallery, each with a remove and a mark-up button. The editor
// owns the list and changes it in the actions; the row shows what it is given.
class MobileSnagPhotoRow : public QWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> add;
        // The photo's index, from 0.
        std::function<void(int)> remove;
        std::function<void(int)> markUp;
    };
    MobileSnagPhotoRow(QString label, QStringList images, Actions actions, bool sketchRow = false, QWidget* parent = nullptr);

    QString headerText() const;
    QString buttonText() const;

private:
    QString m_label;
    QStringList m_images;
    bool m_sketchRow;
};

// A capture editor's text field: the label as its hint, voice input, several lines when more
// than one is allowed.
class MobileSnagTextField : public MobileTextField {
    Q_OBJECT

public:
    MobileSnagTextField(QString label, int maxLines = 1, int minLines = 1, QWidget* parent = nullptr);
};

} // namespace corvane::mobile
