/*
 * Helpers for practice windows: they set up the windows' accessibility and labels, show progress
 * and results, and turn key presses into button clicks. Apart from a set of window class names
 * shared by the whole process, the functions keep no state and work on the widgets and values
 * passed in. Within a round, showDots draws the progress, markAnswer colours and locks the
 * answers, and showRoundScore and offerNextRound present the end. Many texts are set twice, once
 * for the eye and once as an accessible description, since symbols and colours read aloud poorly.
 */
#include "app/practice.h"

#include "app/caption_lines.h"
#include "app/progress_keeper.h"

#include "exercise/round.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include <algorithm>

namespace tikotak::practice {

namespace {

QSet<QString>& frameClasses()
{
    static QSet<QString> classes;
    return classes;
}

// Qt asks this factory by class name when it needs an accessible interface; null passes the
// question on to its other factories.
QAccessibleInterface* frameAccessible(const QString& className, QObject* object)
{
    if (object && object->isWidgetType() && frameClasses().contains(className))
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    return nullptr;
}

}  // namespace

void showAsFrame(const QMetaObject& windowClass)
{
    // The static initializer runs once, so the factory is installed once however many windows
    // register; the comma supplies a value, as installFactory returns none.
    static const bool installed = (QAccessible::installFactory(frameAccessible), true);
    Q_UNUSED(installed);
    frameClasses().insert(QString::fromLatin1(windowClass.className()));
}

void setNames(QWidget* widget, const char* objectName, const QString& accessibleName)
{
    widget->setObjectName(QString::fromLatin1(objectName));
    widget->setAccessibleName(accessibleName);
}

void setPixelFont(QWidget* widget, int pixels, bool bold)
{
    QFont font = widget->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    widget->setFont(font);
}

void makeReadable(QLabel* label)
{
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus);
}

void makeReadOnly(QLabel* label)
{
    // The flags come first because setting them can change the label's focus policy; in the other
    // order the label could drop out of the Tab order.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFocusPolicy(Qt::StrongFocus);
}

void showText(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleDescription(text);
}

lang::Recording embedded(const char* name)
{
    return {lang::Recording::Set::Embedded, QString::fromLatin1(name)};
}

lang::Recording endOfRoundRecording(int stars)
{
    static const char* names[] = {"EX_KONIEC_0", "EX_KONIEC_1", "EX_KONIEC_2", "EX_KONIEC_3"};
    // Star counts outside 0 to 3 take the nearest recording, so 5 gives EX_KONIEC_3.
    return embedded(names[std::clamp(stars, 0, 3)]);
}

// The size of points is the number of finished tasks: with 2 entries and a total of 5, two dots
// are filled and three hollow. Entries beyond the total are not drawn.
void showDots(QLabel* label, const std::vector<int>& points, int index, int total, int score)
{
    QString dots;
    for (int i = 0; i < total; ++i) {
        if (i < static_cast<int>(points.size())) {
            const int p = points[static_cast<std::size_t>(i)];
            dots += p == exercise::pointsFirstTry ? QStringLiteral("<span style='color:#008000'>●</span>")
                : p == exercise::pointsSecondTry  ? QStringLiteral("<span style='color:#c87800'>●</span>")
                                                  : QStringLiteral("<span style='color:#d70000'>●</span>");
        } else {
            dots += QStringLiteral("<span style='color:#a0a0a0'>○</span>");
        }
    }
    // In the label's own font, which the zoom scales with the window.
    label->setText(dots);
    // The index counts from zero and may already be past the last task: index 5 of 5 is still read
    // as task 5.
    label->setAccessibleDescription(
        QStringLiteral("Zadanie %1 z %2, punkty: %3").arg(std::min(index + 1, total)).arg(total).arg(score));
}

QString titleWithChild(const QString& base, const ProgressKeeper* keeper)
{
    const QString who = keeper ? keeper->currentName() : QString();
    return who.isEmpty() ? base : QStringLiteral("%1 – ćwiczy: %2").arg(base, who);
}

void markAnswer(QPushButton* button, const QString& words, bool right, bool chosen)
{
    // The words as one line, broken again with the mark in front.
    const QString line = QString(words).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (right) {
        button->setText(captionLines(button, QStringLiteral("✓ ") + line));
        button->setStyleSheet(QStringLiteral("background-color:#c8f0c8; color:#004000"));
    } else if (chosen) {
        button->setText(captionLines(button, QStringLiteral("✗ ") + line));
        // The mark also serves as memory: a later call that finds it on the button leaves the red
        // style in place instead of greying it.
        button->setStyleSheet(QStringLiteral("background-color:#f8c8c8; color:#800000"));
    } else if (!button->text().startsWith(QStringLiteral("✗"))) {
        button->setStyleSheet(QStringLiteral("color:#a0a0a0"));
    }
    button->setEnabled(false);
}

void showRoundScore(QLabel* label, int score, int maxScore, int stars)
{
    const QString points = exercise::scoreText(score, maxScore);
    showText(label, points + QStringLiteral("  ") + exercise::starsText(stars));
    // After showText, which has just put the visible stars into the description; the spoken form
    // must replace them.
    label->setAccessibleDescription(points + QStringLiteral(", ") + exercise::starsSpoken(stars));
}

void offerNextRound(QPushButton* again, QPushButton* nextLevel, int level, int lastLevel, int stars)
{
    again->show();
    // A round without a star is tried again before anything harder.
    nextLevel->setVisible(stars > 0);
    nextLevel->setEnabled(level < lastLevel);
    // With 1 star on level 2 of 3 the next level can be chosen, but Enter repeats the round; on
    // the last level repeating is the default whatever the stars.
    const bool earned = stars >= 2 && level < lastLevel;
    nextLevel->setDefault(earned);
    again->setDefault(!earned);
    (earned ? nextLevel : again)->setFocus(Qt::OtherFocusReason);
}

bool takeKey(const QWidget& window, int key, QPushButton* next, QPushButton* check,
             const std::array<QPushButton*, 4>& answers, bool answered)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // A visible next button wins over the focus; the cast gives null when the focus is on
        // something other than a push button.
        auto* focused = qobject_cast<QPushButton*>(window.focusWidget());
        if (next->isVisible())
            next->click();
        else if (focused && focused->isVisible() && focused->isEnabled())
            focused->click();
        else if (check->isVisible() && check->isEnabled())
            check->click();
        // Enter counts as taken even when no button could be clicked.
        return true;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_4 && answers[0]->isVisible() && !answered) {
        // The digit keys have consecutive codes, so 3 clicks answers[2]; click() does nothing on a
        // disabled button, yet the key is still taken.
        answers[static_cast<std::size_t>(key - Qt::Key_1)]->click();
        return true;
    }
    return false;
}

}  // namespace tikotak::practice
