// A delivered sports.inf in a temporary program folder, opened as cnNews the way start-up opens
// it, with helpers to add categories and favourite categories as the windows would.
#pragma once

#include "platform/Connection.h"
#include "platform/Recordset.h"
#include "storage/DeliveredDatabase.h"
#include "storage/NewsDatabase.h"
#include "storage/Settings.h"
#include "storage/gblModule.h"

#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

class HarvestDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        gbl::setProgramFolder(dir.path());
        createDeliveredDatabase(newsdb::path());
        OpenNewsDatabase(cn);
        gbl::cnNews = &cn;
        gbl::dateFormatDict.clear();
    }
    void TearDown() override
    {
        gbl::cnNews = nullptr;
        gbl::dateFormatDict.clear();
    }

    // Adds a category row; returns its category_ID.
    int addCategory(const QString& keyURL, const QString& web, const QString& name, bool checked)
    {
        Recordset rs;
        rs.open("select * from category where 1=0", cn, CursorType::Dynamic, LockType::Optimistic);
        rs.addNew();
        rs.field("keyURL").setValue(keyURL);
        rs.field("web").setValue(web);
        rs.field("category").setValue(name);
        rs.field("checked").setValue(checked ? 1 : 0);
        rs.update();
        return cn.execute("select max(category_ID) from category").field(0).value().toInt();
    }

    // Adds an auto-filing favourite category; a null QVariant leaves a keyword column without value.
    void addFavourite(const QString& name, const QVariant& keyTitle, const QVariant& keyContent, bool autoCategory = true)
    {
        Recordset rs;
        rs.open("select * from favoratecategory where 1=0", cn, CursorType::Dynamic, LockType::Optimistic);
        rs.addNew();
        rs.field("favoratecategory").setValue(name);
        rs.field("autocategory").setValue(autoCategory ? 1 : 0);
        rs.field("keytitle").setValue(keyTitle);
        rs.field("keycontent").setValue(keyContent);
        rs.update();
    }

    int newsCount() { return cn.execute("select count(1) from news").field(0).value().toInt(); }

    QTemporaryDir dir;
    Connection cn;
};
