// Qt's own texts in the program's windows are Polish: the standard buttons of
// a dialog and the file dialog's labels, whatever the system's language.
#include "app/display.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

class TestQtPolish : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void buttons_data();
    void buttons();
    void fileDialog();
};

void TestQtPolish::initTestCase()
{
    // An English system, as on a machine set up without a Polish locale.
    QLocale::setDefault(QLocale(QLocale::English));
    QVERIFY(tikotak::installQtPolish());
}

void TestQtPolish::buttons_data()
{
    QTest::addColumn<QDialogButtonBox::StandardButton>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("Save") << QDialogButtonBox::Save << QStringLiteral("Zachowaj");
    QTest::newRow("Cancel") << QDialogButtonBox::Cancel << QStringLiteral("Anuluj");
    QTest::newRow("Close") << QDialogButtonBox::Close << QStringLiteral("Zamknij");
}

void TestQtPolish::buttons()
{
    QFETCH(QDialogButtonBox::StandardButton, button);
    QFETCH(QString, text);
    QDialogButtonBox box(button);
    QCOMPARE(box.button(button)->text().remove(QLatin1Char('&')), text);
}

void TestQtPolish::fileDialog()
{
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* l : dialog.findChildren<QLabel*>())
        labels << l->text().remove(QLatin1Char('&'));
    QVERIFY2(!labels.contains(QStringLiteral("File name:")), qPrintable(labels.join(" | ")));
    QVERIFY2(!labels.contains(QStringLiteral("Look in:")), qPrintable(labels.join(" | ")));
}

QTEST_MAIN(TestQtPolish)
#include "tst_qt_polish.moc"
