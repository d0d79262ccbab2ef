/*
 * Builds the about window: a fixed text, an OK button, a logo and a link, each at a fixed pixel
 * position. The constructor creates the controls before it connects them, an order the connections
 * need because they read the control pointers. Logo and link lead to one handler, which opens the
 * maker's page in a browser, while the button just closes the dialog.
 */
#include "app/u_oprogramie.h"

#include "app/link_label.h"
#include "app/credits.h"
#include "app/weblink.h"

#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tikotak {

namespace {

QString withWwwHost(const QString& address)
{
    const QString www = QStringLiteral("www.");
    return address.startsWith(www) ? address : www + address;
}

}  // namespace

TFOprogramie::TFOprogramie(QWidget* parent) : QDialog(parent)
{
    buildControls();
    wireEvents();
}

TFOprogramie::~TFOprogramie() = default;

// Empty entries are the blank lines of the text. Counted from 1, the credits constants stand at
// the positions in their names (10, 11 and 13), so a line added above them breaks that match.
QStringList TFOprogramie::aboutLines()
{
    return {
        QStringLiteral("Tikotak - versja 1.2"),
        QString(),
        QStringLiteral("Program stworzony przez autora jako pomoc naukowa dla jego dziecka."),
        QString(),
        QStringLiteral("Udostępniając program autor wyraża nadzieję, iż będzie on również pomocny w nauczaniu "
                       "innych dzieci,"),
        QStringLiteral("jednak nie jest w stanie udzielić co do tego absolutnie żadnej gwarancji."),
        QString(),
        QStringLiteral("Używając programu godzisz się na powyższy warunek."),
        QString(),
        QString::fromUtf8(credits::AboutLine10),
        QString::fromUtf8(credits::AboutLine11),
        QString(),
        QString::fromUtf8(credits::AboutLine13),
    };
}

void TFOprogramie::buildControls()
{
    setWindowTitle(QStringLiteral("  O programie..."));
    // A plain sizeable window frame, as the main window has, not a dialog's.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    // Only the starting size: the controls have fixed places and no layout, so a larger window
    // just gains empty space.
    resize(671, 358);

    Button1 = new QPushButton(QStringLiteral("OK"), this);
    // Centred on the text box below: 277 + 111 / 2 and 24 + 616 / 2 both come to about 332.
    Button1->setGeometry(277, 320, 111, 28);
    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    buttonFont.setPixelSize(11);
    buttonFont.setBold(true);
    Button1->setFont(buttonFont);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setGeometry(24, 8, 616, 216);
    // Where Tahoma is missing, a font of similar width keeps all lines in view.
    QFont memoFont;
    memoFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    memoFont.setPixelSize(13);
    Memo1->setFont(memoFont);
    QPalette memoPalette = Memo1->palette();
    memoPalette.setColor(QPalette::Text, Qt::black);
    Memo1->setPalette(memoPalette);
    Memo1->setPlainText(aboutLines().join(QLatin1Char('\n')));
    Memo1->setReadOnly(true);
    // Must follow setReadOnly, which resets these flags itself; the other way round, selecting by
    // keyboard would be lost.
    Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    Image1 = LinkLabel::picture(QPixmap(QStringLiteral(":/images/about.jpg")), {49, 40}, {308, 241, 49, 40}, this);
    Image1->setToolTip(withWwwHost(QString::fromUtf8(credits::LinkText)));
    LWebLink = LinkLabel::address(QString::fromUtf8(credits::LinkText), {274, 284, 116, 25}, this);

    QWidget::setTabOrder(Button1, Memo1);

    // Every control carries its form name, for tests and diagnostics.
    setObjectName(QStringLiteral("FOprogramie"));
    Button1->setObjectName(QStringLiteral("Button1"));
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Image1->setObjectName(QStringLiteral("Image1"));
    LWebLink->setObjectName(QStringLiteral("LWebLink"));
}

void TFOprogramie::wireEvents()
{
    // The dialog is also the context object, so the connections end with it and no lambda runs on
    // a destroyed window.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Image1, &LinkLabel::clicked, this, [this] { Image1Click(); });
    connect(LWebLink, &LinkLabel::clicked, this, [this] { Image1Click(); });
}

void TFOprogramie::Button1Click()
{
    // Closing a modal dialog rejects it and hides it; the instance stays.
    close();
}

// The address opened and the text shown on the link are separate constants; a new address has to
// be entered in both.
void TFOprogramie::Image1Click()
{
    OpenWebPage(this, QString::fromUtf8(credits::AboutLinkURL));
}

}  // namespace tikotak
