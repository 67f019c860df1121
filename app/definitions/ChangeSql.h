// Text that is to stand between apostrophes in SQL: every "'" doubled, through Tarnix's
// changeSql. Every text value the program places in a statement goes through here (addresses,
// category keys, site, category and favourite names), so no stored or fetched text can end the
// literal early; the value stored in the row stays as it was. Linear in the text.
#pragma once

#include <QString>

QString changeSql(const QString& text);
