#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tikotak {

class ClickableLabel;

// The about window: a short text, the about logo and the link to the maker's
// page. One instance lives for the whole run and is shown modally again and
// again; closing only hides it.
class TFOprogramie : public QDialog {
    Q_OBJECT
public:
    explicit TFOprogramie(QWidget* parent = nullptr);
    ~TFOprogramie() override;

    // The about text, one entry per line.
    static QStringList aboutLines();

    QPushButton* Button1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    ClickableLabel* Image1 = nullptr;
    ClickableLabel* LWebLink = nullptr;

    void Button1Click();
    void Image1Click();
    void Image1MouseEnter();
    void Image1MouseLeave();
    void LWebLinkMouseEnter();
    void LWebLinkMouseLeave();

private:
    void buildControls();
    void wireEvents();
};

extern TFOprogramie* FOprogramie;

}  // namespace tikotak
