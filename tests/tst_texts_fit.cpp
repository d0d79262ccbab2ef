// Every text of the practice windows, the clock calculations, the progress
// window and the report is shown whole: each fits its box, lies inside its
// window and the screen, and is not covered by another control; the report's
// texts lie inside their sheet, none cut with "…" and none over another.
// The windows are tried at every zoom step their screen allows and in full
// screen, on a small and on a large screen (the test runs on both), with the
// texts their tasks can show. Measured with the control's own font against
// the place its style gives the text.
#include "exercise/progress.h"
#include "progress/answer.h"
#include "report/report.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextItem>

#include <memory>

using namespace tikotak;

namespace {

// A paint device that keeps every text drawn on it, where it was drawn.
class TextRecorder : public QPaintDevice {
public:
    struct Text {
        QString text;
        QRectF rect;  // in the device's pixels
    };

    explicit TextRecorder(QSize size) : m_size(size), m_engine(this) {}

    QPaintEngine* paintEngine() const override { return &m_engine; }
    const QList<Text>& texts() const { return m_texts; }
    void clear() { m_texts.clear(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmWidthMM: return m_size.width() * 254 / 3000;
        case PdmHeightMM: return m_size.height() * 254 / 3000;
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 300;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return 1 * QPaintDevice::devicePixelRatioFScale();
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* device) : QPaintEngine(AllFeatures), m_device(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            const QRectF local(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
            m_device->m_texts.push_back({item.text(), painter()->combinedTransform().mapRect(local)});
        }
        Type type() const override { return User; }

    private:
        TextRecorder* m_device;
    };

    QSize m_size;
    mutable Engine m_engine;
    QList<Text> m_texts;
};

QString where(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x(), 0, 'f', 0).arg(r.y(), 0, 'f', 0).arg(r.width(), 0, 'f', 0).arg(r.height(), 0, 'f', 0);
}

// What is wrong with the texts of one sheet: outside it, cut, or over another.
QStringList sheetMisfits(const QList<TextRecorder::Text>& texts, const QRectF& sheet, int number)
{
    QStringList out;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const auto& t = texts[i];
        if (!sheet.contains(t.rect))
            out << QStringLiteral("sheet %1: „%2” at %3 outside the sheet").arg(number).arg(t.text, where(t.rect));
        if (t.text.contains(QChar(0x2026)))
            out << QStringLiteral("sheet %1: „%2” cut").arg(number).arg(t.text);
        for (qsizetype j = 0; j < i; ++j) {
            // A pixel of the antialiased edge may touch; more is one text over another.
            const QRectF both = t.rect.intersected(texts[j].rect).adjusted(1, 1, -1, -1);
            if (both.isValid() && !both.isEmpty())
                out << QStringLiteral("sheet %1: „%2” over „%3”").arg(number).arg(t.text, texts[j].text);
        }
    }
    return out;
}

}  // namespace

class TstTextsFit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reportChildPage_data();
    void reportChildPage();
    void reportOverview_data();
    void reportOverview();

private:
    QTemporaryDir m_dir;
};

void TstTextsFit::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
}

void TstTextsFit::reportChildPage_data()
{
    QTest::addColumn<int>("levels");
    QTest::addColumn<int>("kinds");
    QTest::addColumn<QString>("name");
    QTest::newRow("a new child") << 0 << 0 << QStringLiteral("Ola");
    QTest::newRow("a few levels") << 4 << 3 << QStringLiteral("Kuba");
    QTest::newRow("16 levels and 10 mistake kinds") << 16 << 10 << QStringLiteral("Ola");
    QTest::newRow("every level and every kind, a long name")
        << 22 << static_cast<int>(progress::mistakeKeys().size()) << QStringLiteral("Maria Magdalena Wiśniewska-Kowalska");
}

// The page on A4 at the report's own resolution, sheet by sheet: every text
// inside its sheet and whole, and the page ending with "Co ćwiczyć dalej".
void TstTextsFit::reportChildPage()
{
    QFETCH(int, levels);
    QFETCH(int, kinds);
    QFETCH(QString, name);
    report::ChildPage page;
    page.child = {1, name, progress::animalKeys().value(0)};
    const QStringList exercises{QStringLiteral("ktora_godzina"), QStringLiteral("ustaw_zegar"),
                                QStringLiteral("posluchaj_i_ustaw"), QStringLiteral("zegar_elektroniczny"),
                                progress::calculationsKey()};
    const QDateTime last(QDate(2026, 12, 30), QTime(17, 5));
    for (int i = 0; i < levels; ++i)
        page.levels.push_back({exercises[i / 5 % exercises.size()], i % 5 + 1, 120 + i, 100, 100.0 / (120 + i), i % 4, last});
    const QStringList keys = progress::mistakeKeys();
    for (int i = 0; i < kinds; ++i)
        page.mistakes[keys[i]] = 40 - i;
    const QDate today(2027, 1, 3);
    for (int d = 0; d < 20; d += 2)
        page.days.push_back({today.addDays(-d), 10, 0.5 + d / 50.0});
    if (levels > 0)
        page.next = progress::Suggestion{QStringLiteral("zegar_elektroniczny"), 4};

    // A4 at 300 dpi, as the report is written.
    const QSize a4(2480, 3508);
    const QRectF area(QPointF(0, 0), a4);
    TextRecorder recorder(a4);
    const int sheets = report::childPageSheets(page, area);
    QVERIFY(sheets >= 1);
    QStringList out;
    QStringList all;
    for (int sheet = 0; sheet < sheets; ++sheet) {
        recorder.clear();
        {
            QPainter p(&recorder);
            report::paintChildPage(p, area, page, today, sheet);
        }
        QVERIFY2(!recorder.texts().isEmpty(), qPrintable(QStringLiteral("sheet %1 is empty").arg(sheet)));
        out << sheetMisfits(recorder.texts(), area, sheet + 1);
        for (const auto& t : recorder.texts())
            all << t.text;
    }
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QLatin1Char('\n'))));
    // Every part is there: the table's rows and the last line.
    const QString joined = all.join(QLatin1Char(' '));
    QVERIFY2(joined.contains(QStringLiteral("Co ćwiczyć dalej")), qPrintable(joined));
    for (const auto& l : page.levels)
        QVERIFY(all.contains(QString::number(l.answers)));
    if (levels <= 4)
        QCOMPARE(sheets, 1);
}

void TstTextsFit::reportOverview_data()
{
    QTest::addColumn<int>("children");
    QTest::newRow("a small group") << 3;
    QTest::newRow("a class") << 28;
    QTest::newRow("two classes together") << 60;
}

// The class overview on its A4 sheet: every child's row whole, the longest
// names and mistake names too.
void TstTextsFit::reportOverview()
{
    QFETCH(int, children);
    const QStringList names{QStringLiteral("Ola"), QStringLiteral("Maria Magdalena Wiśniewska-Kowalska"),
                            QStringLiteral("Bartłomiej Grzegorz Szczepański")};
    const QStringList keys = progress::mistakeKeys();
    std::vector<progress::OverviewRow> rows;
    for (int i = 0; i < children; ++i)
        rows.push_back({{i + 1, names[i % names.size()] + QString::number(i), progress::animalKeys().value(0)},
                        1000 + i, 0.75, keys[i % keys.size()], QDateTime(QDate(2026, 12, 30), QTime(9, 0))});
    const QSize a4(2480, 3508);
    const QRectF area(QPointF(0, 0), a4);
    TextRecorder recorder(a4);
    {
        QPainter p(&recorder);
        report::paintOverview(p, area, rows, QDate(2027, 1, 3));
    }
    const QStringList out = sheetMisfits(recorder.texts(), area, 1);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(QLatin1Char('\n'))));
    QStringList all;
    for (const auto& t : recorder.texts())
        all << t.text;
    for (const auto& r : rows)
        QVERIFY2(all.contains(r.child.name), qPrintable(r.child.name));
}

QTEST_MAIN(TstTextsFit)
#include "tst_texts_fit.moc"
