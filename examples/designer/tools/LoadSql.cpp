// Runs a SQL script into a new SQLite file through Qt SQL: vellora-sqlite-load SCRIPT OUT.
// The build makes the sample database this way, so no binary database lives in the
// repository. The file appears only complete: it is written beside OUT and renamed.
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <cstdio>

namespace {

// The statements of a script: split at semicolons outside quoted text, "--" comments dropped.
QStringList Statements(const QString& script) {
    QStringList out;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (quote.isNull()) {
            if (c == u'-' && i + 1 < script.size() && script[i + 1] == u'-') {
                while (i < script.size() && script[i] != u'\n')
                    ++i;
                continue;
            }
            if (c == u';') {
                if (!current.trimmed().isEmpty()) out << current.trimmed();
                current.clear();
                continue;
            }
            if (c == u'\'' || c == u'"') quote = c;
        } else if (c == quote) {
            quote = QChar(); // a doubled quote closes and opens again
        }
        current += c;
    }
    if (!current.trimmed().isEmpty()) out << current.trimmed();
    return out;
}

int Fail(const QString& text) {
    std::fprintf(stderr, "vellora-sqlite-load: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) return Fail(QStringLiteral("usage: vellora-sqlite-load SCRIPT OUT"));
    QFile script(args[1]);
    if (!script.open(QIODevice::ReadOnly))
        return Fail(args[1] + QStringLiteral(": ") + script.errorString());
    const QStringList statements = Statements(QString::fromUtf8(script.readAll()));

    const QString temporary = args[2] + QStringLiteral(".part");
    QFile::remove(temporary);
    bool ok = true;
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        db.setDatabaseName(temporary);
        if (!db.open()) return Fail(temporary + QStringLiteral(": ") + db.lastError().text());
        QSqlQuery query(db);
        for (const QString& statement : statements)
            if (!query.exec(statement)) {
                ok = false;
                error = args[1] + QStringLiteral(": ") + query.lastError().text() +
                        QStringLiteral(" in: ") + statement.left(80);
                break;
            }
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    if (!ok) {
        QFile::remove(temporary);
        return Fail(error);
    }
    QFile::remove(args[2]);
    if (!QFile::rename(temporary, args[2])) {
        QFile::remove(temporary);
        return Fail(args[2] + QStringLiteral(": cannot be written"));
    }
    return 0;
}
