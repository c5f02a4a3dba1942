#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace corvane {

// One guided lesson: a short video in the "training-videos" bucket plus the product web site's
// training page.
struct TrainingLesson {
    int number = 0;
    QString title;
    QString topic;
    // The object name in the bucket; its number is not always the lesson's.
    QString videoFile;

    // "Open the guided <topic> lesson."
    QString tooltip() const;
    // The training page of the product web site with exactly one trailing slash; the same for
    // every lesson. Empty when the build carries no training page.
    static QUrl websiteUri();

    bool operator==(const TrainingLesson& other) const { return number == other.number; }
};

// All seventeen lessons in number order.
const QList<TrainingLesson>& trainingLessons();
// Lesson `number` (1 to 17).
const TrainingLesson& trainingLesson(int number);
// The lessons the site app offers: 8, 9, 10, 14 and 17, in that order.
QList<TrainingLesson> siteTrainingLessons();

// The lessons for a route path; the first rule that matches the path decides, none for most
// record pages without a lesson of their own.
QList<TrainingLesson> trainingLessonsForRoute(const QString& path);

// What a help button offers: `lessons` as given, or, in the site app, only its site lessons and
// lesson 8 when none of them is left.
QList<TrainingLesson> offeredTrainingLessons(const QList<TrainingLesson>& lessons, bool mobile);

// The lesson number with at least two digits ("07").
QString trainingLessonNumberText(const TrainingLesson& lesson);

} // namespace corvane
