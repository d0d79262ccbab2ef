#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tikotak {

class LinkLabel;

// The about window: a short text, the about logo and the link to the maker's
// page. One instance lives for the whole run, handed to the main window, and
// is shown modally again and again; closing only hides it.
class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent = nullptr);
    ~AboutWindow() override;

    // The about text, one entry per line.
    static QStringList aboutLines();

private:
    void buildControls();
    void wireControls();
    void linkClicked();

    QPushButton* m_ok = nullptr;
    QPlainTextEdit* m_text = nullptr;
    LinkLabel* m_picture = nullptr;
    LinkLabel* m_webLink = nullptr;
};

}  // namespace tikotak
