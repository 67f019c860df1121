/*
 * Each accessor forwards to the owning recordset with this field's index; a Field holds no value
 * itself.
 */
#include "platform/Field.h"

#include "platform/Recordset.h"

QString Field::name() const { return recordset_->fieldName(index_); }

QVariant Field::value() const { return recordset_->fieldValue(index_); }

void Field::setValue(const QVariant& value) { recordset_->setFieldValue(index_, value); }
