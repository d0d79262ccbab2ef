#pragma once

// Damages one leaf page of a progress file's answers table, as a failing
// disk would: the page's bytes are zeros. The file must not be in use.
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace tikotak::test {

inline bool damageAnswersPage(const QString& path)
{
    qint64 page = 0, size = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("damage"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            // A leaf in the middle of the table: the rows before it read well.
            if (q.exec(QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'answers' AND pagetype = 'leaf'"
                                      " ORDER BY pageno LIMIT 1 OFFSET 2")) &&
                q.next())
                page = q.value(0).toLongLong();
            if (q.exec(QStringLiteral("PRAGMA page_size")) && q.next())
                size = q.value(0).toLongLong();
            q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("damage"));
    if (page <= 0 || size <= 0)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek((page - 1) * size))
        return false;
    return file.write(QByteArray(static_cast<int>(size), '\0')) == size;
}

}  // namespace tikotak::test
