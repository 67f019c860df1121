// The program's side of Tarnix: a new object of either class by its class id, texts, string
// arrays and values between Qt and Tarnix's UTF-16 strings and variants, and a library error as
// the program's AppError. Each calling procedure creates the object it needs; the object is released when the
// last ComPtr to it goes.
#pragma once

#include "platform/ComponentLoader.h"
#include "platform/ErrorStyles.h"

#include <tarnix/Tarnix.h>

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

inline tarnix::ComPtr<tarnix::_clsFileAndRegProcess> newFileAndRegProcess()
{
    return componentLoader::create<tarnix::_clsFileAndRegProcess>(tarnix::CLSID_clsFileAndRegProcess);
}

inline tarnix::ComPtr<tarnix::_clsOftenUseFunction> newOftenUseFunction()
{
    return componentLoader::create<tarnix::_clsOftenUseFunction>(tarnix::CLSID_clsOftenUseFunction);
}

inline std::u16string toU16(const QString& text) { return text.toStdU16String(); }
inline QString fromU16(const std::u16string& text) { return QString::fromStdU16String(text); }

inline QStringList toQStringList(const std::vector<std::u16string>& texts)
{
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::u16string& text : texts)
        list.append(fromU16(text));
    return list;
}

// A Qt value as a variant: an invalid QVariant is Empty, a null one (a database Null) is Null,
// date-times become date serials (days since 30 December 1899, local time).
inline tarnix::Variant toTarnixVariant(const QVariant& value)
{
    if (!value.isValid())
        return tarnix::Variant();
    if (value.isNull())
        return tarnix::Variant::null();
    switch (value.typeId()) {
    case QMetaType::Bool: return tarnix::Variant(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return tarnix::Variant(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: return tarnix::Variant(value.toDouble());
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime at = value.toDateTime();
        return tarnix::Variant(tarnix::Date {QDate(1899, 12, 30).daysTo(at.date()) + at.time().msecsSinceStartOfDay() / 86400000.0});
    }
    default: return tarnix::Variant(toU16(value.toString()));
    }
}

// A variant as a Qt value: Empty is an invalid QVariant, Null a null string, a date a QDateTime.
inline QVariant fromTarnixVariant(const tarnix::Variant& value)
{
    using Type = tarnix::Variant::Type;
    switch (value.type()) {
    case Type::Empty: return QVariant();
    case Type::Null: return QVariant(QMetaType::fromType<QString>());
    case Type::Integer: return QVariant(static_cast<qlonglong>(value.integer()));
    case Type::Double: return QVariant(value.real());
    case Type::Boolean: return QVariant(value.boolean());
    case Type::Date: {
        const double serial = value.date().serial;
        const qint64 days = static_cast<qint64>(std::floor(serial));
        const auto msecs = static_cast<int>(std::llround((serial - static_cast<double>(days)) * 86400000.0));
        return QVariant(QDateTime(QDate(1899, 12, 30).addDays(days), QTime::fromMSecsSinceStartOfDay(std::min(msecs, 86399999))));
    }
    case Type::String: return QVariant(fromU16(value.string()));
    default: return QVariant();
    }
}

inline AppError toAppError(const tarnix::Error& error)
{
    return AppError(error.number(), fromU16(error.source()), fromU16(error.description()));
}

// Runs a call into Tarnix; a failed call leaves it as the equivalent AppError.
template <class Call>
auto callTarnix(Call&& call) -> decltype(call())
{
    try {
        return call();
    } catch (const tarnix::Error& error) {
        throw toAppError(error);
    }
}
