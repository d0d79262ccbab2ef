/*
 * Fills a dialog with fixed text, an OK button and two link controls, all placed by hand in
 * pixels. The constructor builds the controls first and connects them afterwards, since the
 * connections need the finished objects. The picture and the address line lead to one handler,
 * which opens one page. The wording comes partly from literals here and partly from the credits
 * constants.
 */
#include "app/about_window.h"

#include "app/link_label.h"
#include "app/credits.h"
#include "app/weblink.h"

#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tikotak {

namespace {

// The comparison is case-sensitive, and an empty address comes back as the bare prefix.
QString withWwwHost(const QString& address)
{
    const QString www = QStringLiteral("www.");
    return address.startsWith(www) ? address : www + address;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent)
{
    buildControls();
    wireControls();
}

AboutWindow::~AboutWindow() = default;

QStringList AboutWindow::aboutLines()
{
    // Empty entries become blank lines once buildControls() joins the list. The credits constants
    // carry the number of the line they fill, counted from 1, so inserting an entry above them
    // puts those names out of step.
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

void AboutWindow::buildControls()
{
    setWindowTitle(QStringLiteral("  O programie..."));
    // A plain sizeable window frame, as the main window has, not a dialog's.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    resize(671, 358);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setGeometry(277, 320, 111, 28);
    QFont buttonFont(QStringLiteral("MS Sans Serif"));
    // Sizes in pixels keep the text in proportion to the pixel geometry, whatever the screen's
    // point size.
    buttonFont.setPixelSize(11);
    buttonFont.setBold(true);
    m_ok->setFont(buttonFont);

    m_text = new QPlainTextEdit(this);
    m_text->setGeometry(24, 8, 616, 216);
    // Where Tahoma is missing, a font of similar width keeps all lines in view.
    QFont memoFont;
    memoFont.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    memoFont.setPixelSize(13);
    m_text->setFont(memoFont);
    // Changing a copy of the current palette keeps its other colours.
    QPalette memoPalette = m_text->palette();
    memoPalette.setColor(QPalette::Text, Qt::black);
    m_text->setPalette(memoPalette);
    m_text->setPlainText(aboutLines().join(QLatin1Char('\n')));
    m_text->setReadOnly(true);
    // Must follow setReadOnly(), which sets interaction flags of its own and would replace these.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Without scroll bars the thirteen lines have to fit the 216 pixels of height, so a longer
    // text needs a taller box.
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_picture = LinkLabel::picture(QPixmap(QStringLiteral(":/images/about.jpg")), {49, 40}, {308, 241, 49, 40}, this);
    // Just the tooltip gets the prefix; the label below shows the text as it is stored.
    m_picture->setToolTip(withWwwHost(QString::fromUtf8(credits::LinkText)));
    m_webLink = LinkLabel::address(QString::fromUtf8(credits::LinkText), {274, 284, 116, 25}, this);

    QWidget::setTabOrder(m_ok, m_text);

    // Every control keeps the name tests and diagnostics know it by.
    setObjectName(QStringLiteral("FOprogramie"));
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_text->setObjectName(QStringLiteral("Memo1"));
    m_picture->setObjectName(QStringLiteral("Image1"));
    m_webLink->setObjectName(QStringLiteral("LWebLink"));
}

void AboutWindow::wireControls()
{
    // Closing a modal dialog rejects it and hides it; the instance stays.
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(m_picture, &LinkLabel::clicked, this, [this] { linkClicked(); });
    connect(m_webLink, &LinkLabel::clicked, this, [this] { linkClicked(); });
}

void AboutWindow::linkClicked()
{
    // The page opened has its own constant, apart from the text shown on the label, so a change of
    // address concerns both.
    OpenWebPage(this, QString::fromUtf8(credits::AboutLinkURL));
}

}  // namespace tikotak
