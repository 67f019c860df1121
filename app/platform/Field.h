// One field of a recordset's current record, found by name (without regard to letter case) or
// by index. Reading gives the stored value (a date column as QDateTime, a yes/no column as
// bool, NULL as a null QVariant) or the value assigned since the last Update; assigning starts
// an edit of the current record that Update (or moving to another record) writes back.
#pragma once

#include <QString>
#include <QVariant>

class Recordset;

class Field {
public:
    QString name() const;
    QVariant value() const;
    void setValue(const QVariant& value);

private:
    friend class Recordset;
    Field(Recordset* recordset, int index) : recordset_(recordset), index_(index) {}

    Recordset* recordset_;
    int index_;
};
