// The command line under test: velmoradown of this build run as a process on a temporary data
// folder, the demo news world started as a process on a free port, and reads of the data
// folder's sports.inf between the runs.
#pragma once

#include "download/GetPageText.h"
#include "platform/Connection.h"
#include "storage/NewsDatabase.h"
#include "storage/gblModule.h"
#include "support/NewsWorld.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

// The expected harvest of the news world: its /manifest.json.
inline QJsonObject manifestOf(const NewsWorld& world)
{
    QString text;
    if (!GetPageText(world.address() + QStringLiteral("manifest.json"), 0, text))
        throw std::runtime_error("no manifest");
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

struct Outcome {
    int status = -1;
    QString out;
    QString err;
    QStringList lines() const { return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

class CliTest : public ::testing::Test {
protected:
    // velmoradown --data-dir DIR ARGS…; fails the test when it does not end within 120 s.
    Outcome velmoradown(const QStringList& args, const QString& dataDir = {})
    {
        QProcess p;
        p.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/velmoradown"),
                QStringList{QStringLiteral("--data-dir"), dataDir.isEmpty() ? dir.path() : dataDir} + args);
        Outcome run;
        if (!p.waitForFinished(120000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "velmoradown " << args.join(' ').toStdString() << " did not end";
            return run;
        }
        run.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        run.out = QString::fromUtf8(p.readAllStandardOutput());
        run.err = QString::fromUtf8(p.readAllStandardError());
        return run;
    }
    Outcome offline(QStringList args) { return velmoradown(QStringList{QStringLiteral("--offline")} + args); }

    // The first field of the first row of a query on the data folder's sports.inf.
    QVariant scalar(const QString& sql)
    {
        gbl::setProgramFolder(dir.path());
        Connection cn;
        OpenNewsDatabase(cn);
        Recordset rs = cn.execute(sql);
        const QVariant value = rs.isEOF() ? QVariant() : rs.field(0).value();
        cn.close();
        return value;
    }
    // Runs a statement on the data folder's sports.inf.
    void execute(const QString& sql)
    {
        gbl::setProgramFolder(dir.path());
        Connection cn;
        OpenNewsDatabase(cn);
        cn.execute(sql);
        cn.close();
    }
    int count(const QString& where) { return scalar(QStringLiteral("select count(*) from news where ") + where).toInt(); }

    QTemporaryDir dir;
};
