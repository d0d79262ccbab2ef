// The zoom of a window: its rules as tables, then the main window scaled and
// back, its menu, and the zoom it starts with from the remembered settings.
#include "window_support.h"
#include "app/clock_face.h"
#include "app/link_label.h"
#include "app/modal.h"
#include "app/main_window.h"
#include "app/zoom.h"
#include "render/aids.h"
#include "render/face.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tikotak;
using tikotak::test::child;
using tikotak::test::onScreen;
using tikotak::test::OnScreen;
using tikotak::test::Paper;

namespace {

// A window in a working directory of its own, with a settings folder of its
// own, so no test reads or writes the user's real settings.
struct Fixture {
    // A null settingsFile, the default, leaves no settings file at all, while a non-null one, even
    // if empty, is written out. The order matters: folder, variable and file come first and the
    // window after them, so that it starts from those settings.
    explicit Fixture(const QByteArray& settingsFile = {})
    {
        QDir(dir.path()).mkdir(QStringLiteral("Zasoby"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
        if (!settingsFile.isNull()) {
            QDir(dir.path()).mkpath(QStringLiteral("config/Tikotak"));
            // The file object goes out of scope with this block, which closes it, so its bytes are
            // written before the window is made.
            QFile f(settingsPath());
            if (f.open(QIODevice::WriteOnly))
                f.write(settingsFile);
        }
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        // Dialogs handed to this runner are not run at all, so no test stops in a modal loop
        // waiting for a user.
        setModalRunner([](QDialog&) {});
        form = std::make_unique<MainWindow>();
        zoom = Zoom::of(form.get());
    }
    // The window goes first, while its folder and the dialog runner are still in place. The
    // working directory is changed back before the member dir, destroyed last because it is
    // declared first, removes the folder.
    ~Fixture()
    {
        form.reset();
        setModalRunner({});
        QDir::setCurrent(previous);
    }
    QString settingsPath() const { return dir.filePath(QStringLiteral("config/Tikotak/Tikotak.conf")); }
    // Waits for exposure and then handles the events still queued, so that sizes and pictures
    // taken afterwards are those of a window already laid out.
    void show()
    {
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        QCoreApplication::processEvents();
    }
    // Unlike onScreen(), which paints the face without the controls, this takes in the controls
    // lying on the client area as well.
    QImage clientPicture() const { return form->clientArea()->grab().toImage(); }

    QTemporaryDir dir;
    QString previous;
    std::unique_ptr<MainWindow> form;
    // A borrowed pointer that goes with the current form; a test that replaces the form has to ask
    // Zoom::of() again.
    Zoom* zoom = nullptr;
};

QList<int> stepList()
{
    return QList<int>(zoom::steps.begin(), zoom::steps.end());
}

}  // namespace

// Qt Test runs the private slots in this order and calls a slot that has a _data partner once for
// each row. The slots down to scaledFonts() check plain functions and need no window. A Fixture is
// made inside the slot that uses it, so each call and each row gets a fresh window, folder and
// settings.
class TstZoom : public QObject {
    Q_OBJECT
private slots:
    void steps();
    void stepping_data();
    void stepping();
    void stored_data();
    void stored();
    void fitting_data();
    void fitting();
    void fullScreenPlace_data();
    void fullScreenPlace();
    void scaledRectsKeepTouching();
    void scaledFonts();

    void at150TheWholeClientScales();
    void frameResizeDoesNotScale();
    void backTo100IsTheLayoutPixelForPixel();
    void dialSharpAtZoom();
    void dialAtEveryStep();
    void movedPartsLeaveTheFreshPicture_data();
    void movedPartsLeaveTheFreshPicture();
    void viewMenuAfterAbout();
    void startingZoom_data();
    void startingZoom();
    void zoomIsRemembered();
    void fullScreenCentresAndComesBack();
    void windowThatIsItsOwnClient();
};

void TstZoom::steps()
{
    const QList<int> s = stepList();
    QCOMPARE(s.front(), 50);
    QCOMPARE(s.back(), 400);
    QVERIFY(s.contains(100) && s.contains(150) && s.contains(300));
    // Sorting brings equal values next to each other, so this and the adjacent_find below together
    // prove the steps strictly ascending.
    QVERIFY(std::is_sorted(s.begin(), s.end()));
    QVERIFY(std::adjacent_find(s.begin(), s.end()) == s.end());
}

void TstZoom::stepping_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("up");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("snapped");
    QTest::newRow("default") << 100 << 110 << 90 << 100;
    QTest::newRow("smallest stays") << 50 << 67 << 50 << 50;
    QTest::newRow("largest stays") << 400 << 400 << 350 << 400;
    // 137 lies between the steps 125 and 150: up gives 150, down gives 125, and snapping takes the
    // lower of the two.
    QTest::newRow("between steps") << 137 << 150 << 125 << 125;
    // Outside the range both directions lead to the nearest end: 10 becomes 50 whether stepped up,
    // stepped down or snapped, and 900 likewise becomes 400.
    QTest::newRow("below the range") << 10 << 50 << 50 << 50;
    QTest::newRow("above the range") << 900 << 400 << 400 << 400;
}

void TstZoom::stepping()
{
    QFETCH(int, from);
    QFETCH(int, up);
    QFETCH(int, down);
    QFETCH(int, snapped);
    QCOMPARE(zoom::stepUp(from), up);
    QCOMPARE(zoom::stepDown(from), down);
    QCOMPARE(zoom::snapToStep(from), snapped);
}

void TstZoom::stored_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("percent");  // -1: unusable
    QTest::newRow("a step") << QVariant(150) << 150;
    QTest::newRow("a step as text") << QVariant(QStringLiteral("67")) << 67;
    // The text is read as the number 137 and then moved to the step 125, so a value that is no
    // step but lies within the range still counts.
    QTest::newRow("between steps snaps down") << QVariant(QStringLiteral("137")) << 125;
    QTest::newRow("smallest") << QVariant(50) << 50;
    QTest::newRow("largest") << QVariant(400) << 400;
    // A stored value outside 50 to 400 is refused, not pulled to the nearest end as snapToStep()
    // does with 10 or 900.
    QTest::newRow("too small") << QVariant(49) << -1;
    QTest::newRow("too large") << QVariant(401) << -1;
    QTest::newRow("none") << QVariant() << -1;
    QTest::newRow("words") << QVariant(QStringLiteral("duży")) << -1;
    QTest::newRow("fraction") << QVariant(QStringLiteral("1.5")) << -1;
}

void TstZoom::stored()
{
    QFETCH(QVariant, value);
    QFETCH(int, percent);
    const std::optional<int> got = zoom::storedPercent(value);
    // -1 lies outside the zoom range, so it can stand for an empty optional without meeting a real
    // percentage.
    QCOMPARE(got.value_or(-1), percent);
}

// A step fits when the 850 x 690 layout at that step, plus the unscaled chrome, is no larger than
// the available area in either direction.
void TstZoom::fitting_data()
{
    QTest::addColumn<QSize>("chrome");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<int>("percent");
    const QSize menu(0, 25);
    QTest::newRow("1920x1080 whiteboard") << menu << QSize(1920, 1080) << 150;
    // 150 % would need 1035 + 60 = 1095 of the 1040 pixels of height, so the answer falls to 125
    // %.
    QTest::newRow("1920x1080 with a panel and a frame") << QSize(10, 60) << QSize(1920, 1040) << 125;
    QTest::newRow("3840x2160") << menu << QSize(3840, 2160) << 300;
    QTest::newRow("7680x4320") << menu << QSize(7680, 4320) << 400;
    QTest::newRow("1366x768 laptop with a panel") << QSize(10, 60) << QSize(1366, 728) << 90;
    QTest::newRow("1024x600 netbook") << QSize(10, 60) << QSize(1024, 576) << 67;
    // 690 + 25 = 715, so the area is filled to the last pixel and still counts as fitting; with
    // 714 in the next row the answer drops a whole step.
    QTest::newRow("exactly the 100% window") << menu << QSize(850, 715) << 100;
    QTest::newRow("a pixel short") << menu << QSize(850, 714) << 90;
    // Even 50 %, which is 425 x 345, is too large here; the smallest step is returned all the
    // same.
    QTest::newRow("nothing fits") << menu << QSize(300, 200) << 50;
}

void TstZoom::fitting()
{
    QFETCH(QSize, chrome);
    QFETCH(QSize, available);
    QFETCH(int, percent);
    QCOMPARE(zoom::largestFittingStep(MainWindow::clientSize, chrome, available), percent);
}

void TstZoom::fullScreenPlace_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QPoint>("origin");
    // The height decides on wide screens, the width on tall ones.
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1080.0 / 690 << QPoint(295, 0);
    // 1055 / 690 is about 1.529, which makes the layout about 1299.6 wide; half of the remaining
    // 620.4 is 310.2, rounded to 310.
    QTest::newRow("1920x1055 below a menu") << QSize(1920, 1055) << 1055.0 / 690 << QPoint(310, 0);
    QTest::newRow("1280x1024") << QSize(1280, 1024) << 1024.0 / 690 << QPoint(9, 0);
    // The width limits here: 1280 / 850 makes the layout about 1039.1 high, and half of the
    // remaining 240.9 gives 120 above it.
    QTest::newRow("1280x1280") << QSize(1280, 1280) << 1280.0 / 850 << QPoint(0, 120);
    QTest::newRow("the layout itself") << QSize(850, 690) << 1.0 << QPoint(0, 0);
}

void TstZoom::fullScreenPlace()
{
    QFETCH(QSize, area);
    QFETCH(qreal, scale);
    QFETCH(QPoint, origin);
    // Full screen takes the exact ratio, not one of the zoom steps, so the factor is a fraction
    // and is compared with a tolerance.
    const qreal s = zoom::fitScale(MainWindow::clientSize, area);
    QVERIFY2(qFuzzyCompare(s, scale), qPrintable(QString::number(s)));
    QCOMPARE(zoom::centredOrigin(MainWindow::clientSize, s, area), origin);
    // The scaled layout lies inside the area.
    QVERIFY(QRect(QPoint(), area).contains(zoom::scaledRect(QRect(QPoint(), MainWindow::clientSize), s, origin)));
}

void TstZoom::scaledRectsKeepTouching()
{
    // Neighbours side by side at 100 % stay neighbours at every step.
    const QRect left(404, 640, 32, 31), right(436, 640, 8, 31);
    for (int p : zoom::steps) {
        const qreal s = p / 100.0;
        const QRect a = zoom::scaledRect(left, s), b = zoom::scaledRect(right, s);
        // QRect::right() is x + width - 1, the last column inside, hence the + 1. At 67 % the
        // shared edge 436 lands on 292.12, and both rectangles have to round it to the same
        // column, or a gap or an overlap would show.
        QCOMPARE(a.right() + 1, b.left());
    }
    QCOMPARE(zoom::scaledRect(QRect(0, 0, 850, 690), 1.5), QRect(0, 0, 1275, 1035));
    // The third argument shifts the result and leaves its size alone: 579 + 5 = 584 and 218 + 7 =
    // 225.
    QCOMPARE(zoom::scaledRect(QRect(579, 218, 180, 43), 1.0, {5, 7}), QRect(584, 225, 180, 43));
}

void TstZoom::scaledFonts()
{
    // A QFont holds its size either in pixels or in points and reports -1 for the other, so both
    // kinds are checked: 28 pixels become 42 at 1.5, and 9 points become 18 at 2.0.
    QFont pixels;
    pixels.setPixelSize(28);
    pixels.setBold(true);
    QCOMPARE(zoom::scaledFont(pixels, 1.5).pixelSize(), 42);
    QVERIFY(zoom::scaledFont(pixels, 1.5).bold());
    QFont points;
    points.setPointSizeF(9);
    QCOMPARE(zoom::scaledFont(points, 2.0).pointSizeF(), 18.0);
    QCOMPARE(zoom::scaledFont(points, 1.0), points);
}

void TstZoom::at150TheWholeClientScales()
{
    Fixture f;
    f.show();
    QVERIFY(f.zoom);
    // The values at 100 % are taken down before the zoom changes, because the expected ones below
    // are scaled from them.
    const QRect godziny = child<QPushButton>(*f.form, "BGodziny")->geometry();
    const QRect radio = child<QRadioButton>(*f.form, "RBKonw2")->geometry();
    const int bigFont = child<QPushButton>(*f.form, "BLosowo")->font().pixelSize();
    const qreal radioFont = child<QRadioButton>(*f.form, "RBKonw2")->font().pointSizeF();
    const QSize windowAt100 = f.form->size();

    f.zoom->setPercent(150);
    QCOMPARE(f.zoom->percent(), 150);
    QCOMPARE(f.form->clientArea()->size(), QSize(1275, 1035));
    QCOMPARE(f.form->size() - windowAt100, QSize(1275 - 850, 1035 - 690));  // the menu bar keeps its height
    QCOMPARE(child<QPushButton>(*f.form, "BGodziny")->geometry(), zoom::scaledRect(godziny, 1.5));
    // The edges of the 100 % place (579, 218, 180 x 43) are scaled and rounded: left 868.5 to 869,
    // right 1138.5 to 1139, top 327, bottom 391.5 to 392, which leaves 270 x 65.
    QCOMPARE(child<QPushButton>(*f.form, "BGodziny")->geometry(), QRect(869, 327, 270, 65));
    // Inside a group, relative to the group, which itself grew.
    QCOMPARE(child<QRadioButton>(*f.form, "RBKonw2")->geometry(), zoom::scaledRect(radio, 1.5));
    // Pixel sizes are whole numbers, so the scaled size is rounded; the point size on the next
    // line may keep its fraction.
    QCOMPARE(child<QPushButton>(*f.form, "BLosowo")->font().pixelSize(), qRound(bigFont * 1.5));
    QCOMPARE(child<QRadioButton>(*f.form, "RBKonw2")->font().pointSizeF(), radioFont * 1.5);
    // The logo drawn afresh at its new size, not the small one enlarged.
    QCOMPARE(child<QLabel>(*f.form, "QXLogoCircle")->pixmap().deviceIndependentSize().toSize(), QSize(105, 105));
    // The expected logo is the large image scaled straight to 180 x 180. Both sides are converted
    // to one format, since QImages of different formats do not compare equal.
    const QImage large =
        QImage(QStringLiteral(":/images/logo-480.png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(child<tikotak::LinkLabel>(*f.form, "ILogo")
                 ->pixmap()
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied),
             large.scaled(180, 180, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Layout coordinates stay; only the resolution grows.
    QCOMPARE(onScreen(*f.form).image().size(), QSize(1275, 1035) * f.form->devicePixelRatio());
    // OnScreen applies the zoom when it reads: at a device ratio of 1 and with no offset, the
    // centre (333.5, 122.5) times 1.5 gives the picture's pixel (500, 183).
    QCOMPARE(onScreen(*f.form).pixel(333, 122), colours::cream);
    // toLayout() divides the zoom out again: 1003.5 / 1.5 = 669 and 358.5 / 1.5 = 239, a point
    // within BGodziny.
    QCOMPARE(f.zoom->toLayout(QPointF(1003.5, 358.5)), QPointF(669, 239));
}

void TstZoom::frameResizeDoesNotScale()
{
    Fixture f;
    f.show();
    f.zoom->setPercent(125);
    const QRect button = child<QPushButton>(*f.form, "BGodziny")->geometry();
    // The zoom follows the chosen percentage, not the window's size. Events are handled before the
    // checks so that the resize has taken effect by then.
    f.form->resize(f.form->size() + QSize(300, 200));
    QCoreApplication::processEvents();
    QCOMPARE(f.zoom->percent(), 125);
    QCOMPARE(f.zoom->scale(), 1.25);
    QCOMPARE(child<QPushButton>(*f.form, "BGodziny")->geometry(), button);
    QCOMPARE(onScreen(*f.form).pixel(333, 122), colours::cream);
    // Together with the 300 x 200 added above, this asks for a window 200 pixels narrower and 200
    // lower than at 125 %, so a frame too small for the layout is covered too.
    f.form->resize(f.form->size() - QSize(500, 400));
    QCoreApplication::processEvents();
    QCOMPARE(child<QPushButton>(*f.form, "BGodziny")->geometry(), button);
}

void TstZoom::backTo100IsTheLayoutPixelForPixel()
{
    Fixture f;
    f.show();
    child<QCheckBox>(*f.form, "CBSuma")->setChecked(true);  // every aid on the face
    // A zoom draws the face anew, as a change of the rim colours does.
    child<QCheckBox>(*f.form, "CBWizKolory")->setChecked(false);
    child<QCheckBox>(*f.form, "CBWizKolory")->setChecked(true);
    const QImage before = f.clientPicture();
    const QSize windowBefore = f.form->size();
    // findChildren() searches through all levels and keeps its order while the tree is unchanged,
    // so the two lists can be compared entry by entry.
    QList<QRect> places;
    for (QWidget* w : f.form->clientArea()->findChildren<QWidget*>())
        places << w->geometry();

    // Places have to be worked out from the 100 % layout each time. Scaled from the previous step
    // they would drift: a height of 43 is 21.5 at 50 %, rounded to 22, and doubling that gives 44.
    for (int p : {150, 50, 67, 100}) {
        f.zoom->setPercent(p);
        QCoreApplication::processEvents();
    }
    QCOMPARE(f.form->size(), windowBefore);
    QList<QRect> after;
    for (QWidget* w : f.form->clientArea()->findChildren<QWidget*>())
        after << w->geometry();
    QCOMPARE(after, places);
    QCOMPARE(f.clientPicture(), before);
}

void TstZoom::dialSharpAtZoom()
{
    // The dial's outline drawn at three times the resolution has an edge as
    // steep as at 1:1: the picture is drawn anew, never enlarged.
    auto edgeWidth = [](qreal dpr) {
        // The paper's colour and the one tested in the loop below have to stay equal, or the plain
        // background would count as edge.
        Paper c(MainWindow::clientSize, dpr, QColor(240, 240, 240));
        c.paint([](QPainter& p) { paintFace(p, {}, FacePart::Dial | FacePart::Numbers); });
        const QImage& img = c.image();
        // The row crosses the left side of the outline between x = 20 and 46 of the layout; at a
        // ratio of 3 that is row 960, columns 60 to 137.
        const int y = qRound(320 * dpr);
        int width = 0;  // pixels between background and outline along the row
        for (int x = qRound(20 * dpr); x < qRound(46 * dpr); ++x) {
            const QColor p = img.pixelColor(x, y);
            // Pixels that are neither background nor pure outline colour are the blends left by
            // smoothing, and their number is the edge's width.
            if (p != QColor(240, 240, 240) && p != colours::green)
                ++width;
        }
        return width;
    };
    QVERIFY(edgeWidth(1.0) <= 2);
    // Enlarging a finished picture three times would widen the blend as well, so an edge no wider
    // in device pixels shows that it was drawn at the higher resolution.
    QVERIFY2(edgeWidth(3.0) <= edgeWidth(1.0), qPrintable(QString::number(edgeWidth(3.0))));
}

void TstZoom::dialAtEveryStep()
{
    // The window's dial lies in the layout's pixels at every zoom, below 100 % too.
    Fixture f;
    f.show();
    // The colours expected below are those of the face with its rim colours switched off.
    child<QCheckBox>(*f.form, "CBWizKolory")->setChecked(false);
    for (int percent : zoom::steps) {
        f.zoom->setPercent(percent);
        QCoreApplication::processEvents();
        // A step that did not take effect is skipped rather than failed, so how many steps are
        // checked depends on the screen.
        if (f.zoom->percent() != percent)
            continue;  // beyond what this screen holds
        // One picture serves the four samples. At 50 % and a device ratio of 1, layout pixel (280,
        // 78) is read at (140, 39).
        const OnScreen shown = onScreen(*f.form);
        QCOMPARE(shown.pixel(333, 122), colours::cream);
        QCOMPARE(shown.pixel(280, 78), colours::green);
        QCOMPARE(shown.pixel(280, 66), shown.windowColour());
        QCOMPARE(shown.pixel(519, 321), colours::green);
    }
}

void TstZoom::movedPartsLeaveTheFreshPicture_data()
{
    QTest::addColumn<qreal>("scale");
    QTest::newRow("67 %") << 0.67;
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

void TstZoom::movedPartsLeaveTheFreshPicture()
{
    // The face keeps its still parts as a picture and repaints only what the
    // hands and the rim covered and cover now: every step must leave on the
    // screen the very pixels a fresh painting gives, through the full hour
    // (the rim shrinks to nothing and comes back), a jump across the dial,
    // and the rim's colours switched off and on.
    QFETCH(qreal, scale);
    struct Step {
        int hour;
        int minute;
        bool rim;
    };
    // The order matters, because each step repaints over what the one before left on the screen.
    // The loop below carries on from 12:31: minutes 32 to 59 stay in hour 12, and 60 to 91 become
    // 1:00 to 1:31.
    QList<Step> steps{{7, 50, true}, {7, 51, true},  {7, 59, true},   {8, 0, true},    {8, 1, true},
                      {3, 15, true}, {11, 44, true}, {11, 45, false}, {12, 30, false}, {12, 31, true}};
    // And a whole hour minute by minute, across every quarter of the rim.
    for (int minute = 32; minute <= 60 + 31; ++minute)
        steps.append({minute < 60 ? 12 : 1, minute % 60, true});
    ClockFace face;
    // The scale and the widget's size are set separately and have to agree, so the size below is
    // the layout's face times the same scale.
    face.setFaceScale(scale);
    face.resize((QSizeF(ClockFace::layoutRect().size()) * scale).toSize());
    face.show();
    QVERIFY(QTest::qWaitForWindowExposed(&face));
    for (const Step& s : steps) {
        face.setTime({s.hour, s.minute});
        face.setShowsRimColours(s.rim);
        // Lets the repaint for the new time and rim happen; without it the screen could still show
        // the step before.
        QCoreApplication::processEvents();
        // grabWindow() reads what the repaints so far have left on the screen, while grab() below
        // has the widget paint itself into a new picture. One common format makes the two
        // comparable.
        const QImage onScreen = face.screen()->grabWindow(face.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = face.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Grows to the smallest rectangle round the differing pixels, for the failure message
        // alone. When the sizes differ it stays empty, and the sizes in the message show why.
        QRect where;
        if (onScreen.size() == fresh.size())
            for (int y = 0; y < fresh.height(); ++y)
                for (int x = 0; x < fresh.width(); ++x)
                    if (onScreen.pixel(x, y) != fresh.pixel(x, y))
                        where |= QRect(x, y, 1, 1);
        QVERIFY2(onScreen == fresh,
                 qPrintable(QStringLiteral("%1:%2 differs within %3,%4 %5x%6 (%7x%8 against %9x%10)")
                                .arg(s.hour)
                                .arg(s.minute)
                                .arg(where.x())
                                .arg(where.y())
                                .arg(where.width())
                                .arg(where.height())
                                .arg(onScreen.width())
                                .arg(onScreen.height())
                                .arg(fresh.width())
                                .arg(fresh.height())));
    }
}

void TstZoom::viewMenuAfterAbout()
{
    Fixture f;
    QStringList titles;
    for (QAction* a : child<QMenuBar>(*f.form, "MainMenu1")->actions())
        titles << a->text();
    QCOMPARE(titles.count(QStringLiteral("Widok")), 1);
    QCOMPARE(titles.indexOf(QStringLiteral("Widok")), titles.indexOf(QStringLiteral("O programie")) + 1);
    QMenu* view = child<QMenuBar>(*f.form, "MainMenu1")->actions().at(titles.indexOf(QStringLiteral("Widok")))->menu();
    QVERIFY(view);
    // Each entry is the text and two shortcuts joined by spaces. A missing shortcut gives an empty
    // string, so an item with a single one ends in a space, as in "Pełny ekran F11 ".
    QStringList items;
    for (QAction* a : view->actions())
        if (!a->isSeparator())
            items << a->text() + QLatin1Char(' ') + a->shortcuts().value(0).toString() + QLatin1Char(' ') +
                    a->shortcuts().value(1).toString();
    // The zoom's items close the menu, whatever the window put in it before.
    QCOMPARE(items.mid(items.size() - 4),
             (QStringList{QStringLiteral("Powiększ Ctrl++ Ctrl+="), QStringLiteral("Pomniejsz Ctrl+- "),
                          QStringLiteral("Rozmiar domyślny Ctrl+0 "), QStringLiteral("Pełny ekran F11 ")}));
    // A second installer finds the same menu rather than making another.
    QCOMPARE(Zoom::findOrAddMenu(child<QMenuBar>(*f.form, "MainMenu1"), QStringLiteral("&Widok")), view);
    // The lookup above asked for "&Widok" and found "Widok", so the mnemonic mark does not set
    // titles apart, and the menu bar has gained no entry.
    QCOMPARE(child<QMenuBar>(*f.form, "MainMenu1")->actions().size(), titles.size());
}

void TstZoom::startingZoom_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("percent");
    QTest::addColumn<bool>("fullScreen");
    // The test's screen is 1920 x 1080: 150 % is the largest window that fits.
    QTest::newRow("none remembered") << QByteArray() << 100 << false;
    QTest::newRow("a smaller zoom") << QByteArray("[FOperacje]\nzoom=67\n") << 67 << false;
    // 400 is a valid stored value, but its layout of 3400 x 2760 exceeds the screen, so the start
    // falls back to the largest fitting step.
    QTest::newRow("too large for the screen") << QByteArray("[FOperacje]\nzoom=400\n") << 150 << false;
    // The remembered percentage is kept beneath the full screen, ready for the return to a window.
    QTest::newRow("full screen") << QByteArray("[FOperacje]\nzoom=67\nfullScreen=true\n") << 67 << true;
    QTest::newRow("another window's zoom") << QByteArray("[FCwiczenia]\nzoom=67\n") << 100 << false;
    QTest::newRow("a damaged value") << QByteArray("[FOperacje]\nzoom=\"\\x01\n") << 100 << false;
    // The length is given because the bytes contain a zero, at which a constructor without a
    // length would stop.
    QTest::newRow("a damaged file") << QByteArray("\xff\xfe[FOp\x00\x01=\n=zoom[[\n\x80\x81", 16) << 100 << false;
}

void TstZoom::startingZoom()
{
    QFETCH(QByteArray, file);
    QFETCH(int, percent);
    QFETCH(bool, fullScreen);
    Fixture f(file);
    f.show();
    QCOMPARE(f.zoom->percent(), percent);
    QCOMPARE(f.zoom->isFullScreen(), fullScreen);
    // In full screen the client's size and the factor come from the screen, not from the
    // percentage, so neither is compared with it.
    if (!fullScreen) {
        QCOMPARE(f.form->clientArea()->size(), zoom::scaledSize(MainWindow::clientSize, percent / 100.0));
        QCOMPARE(f.zoom->scale(), percent / 100.0);
    }
    if (file.isNull()) {
        // Half of the 1070 pixels left over puts the window at x = 535, which holds on a screen
        // 1920 wide.
        QCOMPARE(f.form->pos(), QPoint((1920 - 850) / 2, 10));
        QCOMPARE(QFile::exists(f.settingsPath()), false);  // nothing written until the user zooms
    }
}

void TstZoom::zoomIsRemembered()
{
    {
        Fixture f;
        f.show();
        // The two steps down lead from 100 to 90 and from there to 80.
        f.zoom->zoomOut();
        f.zoom->zoomOut();
        QCOMPARE(f.zoom->percent(), 80);
        f.form->close();
        QSettings s(f.settingsPath(), QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("FOperacje/zoom")).toInt(), 80);
        QCOMPARE(s.value(QStringLiteral("FOperacje/fullScreen")).toBool(), false);
        // The first window is gone before the second is made, and f.zoom must not be used until
        // Zoom::of() is asked again below.
        f.form.reset();
        // The next start reads it back.
        f.form = std::make_unique<MainWindow>();
        f.zoom = Zoom::of(f.form.get());
        f.show();
        QCOMPARE(f.zoom->percent(), 80);
        QCOMPARE(f.form->clientArea()->size(), QSize(680, 552));
    }
}

void TstZoom::fullScreenCentresAndComesBack()
{
    Fixture f;
    f.show();
    const QRect normal = f.form->geometry();
    QAction* fullScreen = f.form->findChild<QAction*>(QStringLiteral("MIPelnyEkran"));
    QAction* leave = f.form->findChild<QAction*>(QStringLiteral("MIWyjdzZPelnegoEkranu"));
    QVERIFY(fullScreen && leave);
    QVERIFY(!leave->isEnabled());
    fullScreen->trigger();
    QCoreApplication::processEvents();
    QVERIFY(f.zoom->isFullScreen());
    QVERIFY(fullScreen->isChecked());
    // While the area sets the scale there is no step to go to, so zooming in is switched off.
    QVERIFY(!f.zoom->zoomInAction()->isEnabled());
    // The expected scale and origin are computed from the client area as it turned out, so these
    // checks hold whatever the screen's size.
    const QSize client = f.form->clientArea()->size();
    QCOMPARE(f.zoom->scale(), zoom::fitScale(MainWindow::clientSize, client));
    QCOMPARE(f.zoom->origin(), zoom::centredOrigin(MainWindow::clientSize, f.zoom->scale(), client));
    // The controls follow the centred layout.
    QCOMPARE(child<QPushButton>(*f.form, "BGodziny")->geometry(),
             zoom::scaledRect(QRect(579, 218, 180, 43), f.zoom->scale(), f.zoom->origin()));
    // A click in layout terms lands where the layout put the button.
    QCOMPARE(f.zoom->toLayout(QPointF(child<QPushButton>(*f.form, "BGodziny")->geometry().center())).toPoint(),
             QPoint(669, 239));

    QVERIFY(leave->isEnabled());
    leave->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!f.zoom->isFullScreen());
    QCOMPARE(f.form->geometry(), normal);
    QCOMPARE(child<QPushButton>(*f.form, "BGodziny")->geometry(), QRect(579, 218, 180, 43));
    QCOMPARE(f.zoom->origin(), QPoint());
}

void TstZoom::windowThatIsItsOwnClient()
{
    // A window without a menu bar installs the zoom on itself: the keys work,
    // its controls scale, and a control made later is placed in layout terms.
    QTemporaryDir dir;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path()));
    // Declared after dir, so the window is destroyed before the folder is removed; the controls
    // below are its children and go with it.
    QWidget window;
    window.resize(850, 690);
    auto* label = new QLabel(QStringLiteral("Ustaw godzinę"), &window);
    // Place and font are set before install(), at 100 %, and so form the layout that the zoom
    // scales from.
    label->setGeometry(540, 146, 300, 70);
    QFont big = label->font();
    big.setPixelSize(24);
    label->setFont(big);
    auto* choice = new QComboBox(&window);
    choice->addItems({QStringLiteral("Odczytaj"), QStringLiteral("Ustaw")});
    choice->setGeometry(620, 10, 220, 28);
    Zoom* zoom = Zoom::install(&window, &window, QSize(850, 690), Settings::Window::Exercise);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Both forms of the shortcut are tried: Ctrl with = goes from 100 to 110, then Ctrl with +
    // from 110 to 125.
    QTest::keyClick(&window, Qt::Key_Equal, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(zoom->percent(), 125);
    // 850 x 1.25 = 1062.5 and 690 x 1.25 = 862.5, both rounded up.
    QCOMPARE(window.size(), QSize(1063, 863));
    QCOMPARE(label->geometry(), zoom::scaledRect(QRect(540, 146, 300, 70), 1.25));
    QCOMPARE(label->font().pixelSize(), 30);
    QCOMPARE(choice->geometry(), zoom::scaledRect(QRect(620, 10, 220, 28), 1.25));

    // Made while the zoom stands at 125 %, yet given layout coordinates: (700, 600, 100 x 40) has
    // to end up at (875, 750, 125 x 50), scaled once and not twice.
    auto* later = new QPushButton(QStringLiteral("Dalej"), &window);
    later->setGeometry(700, 600, 100, 40);
    later->show();
    QCoreApplication::processEvents();
    QCOMPARE(later->geometry(), zoom::scaledRect(QRect(700, 600, 100, 40), 1.25));

    QTest::keyClick(&window, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(zoom->percent(), 100);
    QCOMPARE(window.size(), QSize(850, 690));
    // The late control returns to the numbers it was given, so its layout place was kept and not
    // just the scaled one.
    QCOMPARE(later->geometry(), QRect(700, 600, 100, 40));
    QCOMPARE(label->font().pixelSize(), 24);
}

// The class with Q_OBJECT is defined in this .cpp, so the generated .moc has to be included after
// it.
QTEST_MAIN(TstZoom)
#include "tst_zoom.moc"
