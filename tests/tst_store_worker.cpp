// The first start after an update with a long-used file: the check and the
// migration of a 300,000-answer file of the first version run on a worker,
// and the window's thread goes on answering throughout (its event loop is
// asked every 10 ms and must never be kept more than 100 ms); answers given
// meanwhile wait and are kept once the store is open.
#include "app/progress_keeper.h"
#include "progress/store.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace tikotak;

class TestStoreWorker : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void windowAnswersWhileTheFileMigrates()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("postepy.sqlite"));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            for (const char* sql : {
                     "CREATE TABLE children(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)",
                     "CREATE TABLE answers(id INTEGER PRIMARY KEY, child INTEGER NOT NULL REFERENCES children(id),"
                     " exercise TEXT NOT NULL, level INTEGER NOT NULL, asked TEXT NOT NULL, answered TEXT NOT NULL,"
                     " right INTEGER NOT NULL, at TEXT NOT NULL)",
                     "CREATE TABLE settings(key TEXT PRIMARY KEY, value TEXT NOT NULL)",
                     "INSERT INTO children(id, name) VALUES(1, 'Ola'), (2, 'Kuba'), (3, 'Zuzia')",
                     "INSERT INTO settings VALUES('current_child', '2')",
                     "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299999)"
                     " INSERT INTO answers(child, exercise, level, asked, answered, right, at)"
                     " SELECT 1 + i % 3, CASE i % 2 WHEN 0 THEN 'ktora_godzina' ELSE 'ustaw_zegar' END, 1 + i % 5,"
                     " printf('%02d:%02d', i % 12, i % 60), printf('%02d:%02d', (i + 1) % 12, i % 60), i % 4 <> 0,"
                     " strftime('%Y-%m-%dT%H:%M:%S', 1767225600 + i * 60, 'unixepoch') FROM n",
                     "PRAGMA user_version = 1",
                 })
                QVERIFY2(q.exec(QString::fromLatin1(sql)), sql);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        QWidget window;
        window.resize(320, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        ProgressKeeper keeper(progress::Store::Options{path});
        QSignalSpy opened(&keeper, &ProgressKeeper::opened);
        // The event loop asked every 10 ms: the longest time between two answers.
        QElapsedTimer sinceLast;
        qint64 longest = 0;
        QTimer ask;
        ask.setInterval(10);
        connect(&ask, &QTimer::timeout, [&] { longest = std::max(longest, sinceLast.restart()); });
        QElapsedTimer took;
        took.start();
        sinceLast.start();
        ask.start();
        keeper.openInBackground();
        QVERIFY(keeper.isOpening());
        QVERIFY(keeper.problem().startsWith(QStringLiteral("Wczytuję postępy")));
        keeper.keep(progress::Answer{.exercise = QStringLiteral("ktora_godzina"), .level = 1});
        QVERIFY(opened.wait(60000));
        ask.stop();
        qInfo("opened in %lld ms; the event loop waited at most %lld ms", took.elapsed(), longest);
        QVERIFY2(longest <= 100, qPrintable(QString::number(longest)));

        progress::Store* store = keeper.store();
        QCOMPARE(store->state(), progress::Store::State::Ready);
        QCOMPARE(keeper.problem(), QString());
        QCOMPARE(store->answerCount(), 300001);
        QCOMPARE(keeper.currentChild(), 2);
        // Counted as the migration counts: Kuba's first tries, a quarter wrong.
        int firstTries = 0, wrong = 0;
        for (const auto& t : store->tallies(2)) {
            firstTries += t.attempt == 1 ? t.count : 0;
            wrong += t.mistake.isEmpty() ? 0 : t.count;
        }
        QCOMPARE(firstTries, 100001);
        QCOMPARE(wrong, 25000);
    }
};

int main(int argc, char** argv)
{
    // The window's thread is what is measured: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestStoreWorker test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_store_worker.moc"
