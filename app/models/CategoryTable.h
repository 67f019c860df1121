// Table category kept in step with the navigation list: a category the definitions list gets
// a row once (an existing row keeps its names and its tick), the tick of a category is read
// and stored by its key, and categories the definitions no longer list are removed after their
// articles were handed to the favourites. Keys stand quoted in the statements with every "'"
// doubled. Each operation is one or two statements on the category's indexed key.
#pragma once

#include <QString>
#include <QStringList>

class Connection;

// Adds the row keyURL / web / category when no row has that key. Errors report
// "SetDatabaseCategory".
void SetDatabaseCategory(const QString& web, const QString& category, const QString& keyURL);
// The stored tick of the category; false when there is no row or on an error.
bool GetCategoryChecked(const QString& keyURL);
// Stores the tick of the category when it has a row; errors are ignored.
void SaveCategoryChecked(const QString& keyURL, bool checked);
// Every category whose key is not in keys: its articles become favourites (keeping their
// favourite category) and its row is removed. Errors report "ProcessnotexistDownCategory".
void ProcessnotexistDownCategory(const QStringList& keys, Connection& connection);
