#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tikotak {

class LinkLabel;

// The about window: a short text, the about logo and the link to the maker's
// page. One instance lives for the whole run, handed to the main window, and
// is shown modally again and again; closing only hides it.
class TFOprogramie : public QDialog {
    Q_OBJECT
public:
    explicit TFOprogramie(QWidget* parent = nullptr);
    ~TFOprogramie() override;

    // The about text, one entry per line.
    static QStringList aboutLines();

    QPushButton* Button1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    LinkLabel* Image1 = nullptr;
    LinkLabel* LWebLink = nullptr;

    void Button1Click();
    void Image1Click();

private:
    void buildControls();
    void wireEvents();
};

}  // namespace tikotak
