// The shared news database fixture with helpers to add categories and favourite categories as
// the windows would.
#pragma once

#include "storage/Settings.h"
#include "support/NewsDbFixture.h"

class HarvestDbTest : public NewsDbTest {
protected:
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
        return scalar("select max(category_ID) from category").toInt();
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

    int newsCount() { return scalar("select count(1) from news").toInt(); }
};
