// The favourites manager dlgFavorate without its window: the list of favourite categories, the
// chosen one's automatic-filing switch and keywords, and the commands that add, rename and
// delete categories. Every text value goes into its statement with its apostrophes doubled,
// so no name or keyword can break a statement. A rename or delete is one transaction on the
// shared connection of two statements, which find the category's row by its key and its
// articles through their favourite index (one pass over that category's articles); a refused
// or failed command leaves the tables as they were. The window shows these members
// after each call and forwards its events; every message and input box goes through the
// prompter.
#pragma once

#include <QString>
#include <QStringList>

// Typing in the category box: characters from "0" up to but not including "z" are dropped.
bool categoryBoxAccepts(QChar typed);
// Typing in a keyword box: the apostrophe is dropped.
bool keywordBoxAccepts(QChar typed);

class dlgFavorateModel {
public:
    // The form-level list: "<Default>" first, then the other categories by name.
    QStringList categoryNames;
    // The category box's text: the chosen category.
    QString cboCategory;
    bool chkAuto = false;
    QString txtTitle;
    QString txtContent;

    // Refilling the list: the names read again, then the entry named select chosen (the first
    // one, "<Default>", when select is empty or not listed).
    void refillList(const QString& select = QString());
    // Choosing a category: the switch and keywords cleared, then its stored ones shown; errors
    // show their description.
    void cboCategory_Click(const QString& name);

    // Leaving the controls: the switch and the keywords (trimmed of blanks) stored for the
    // chosen category; errors show their description.
    void chkAuto_Validate(bool checked);
    void txtTitle_Validate(const QString& text);
    void txtContent_Validate(const QString& text);

    // The commands, each asking and checking first. Each returns whether it refilled the list.
    bool cmdAddNewCate_Click();
    bool cmdRename_Click();
    bool cmdDel_Click();

private:
    // Equal to a listed name, ignoring letter case.
    bool isListed(const QString& name) const;
    // Runs the statements as one transaction; on an error rolls back and shows its description.
    static bool inTransaction(const QStringList& statements);
};
