// The shared connection cnNews as a reference: a failure, not a crash, when start-up has not
// opened it yet (AppError 91, as a procedure using an unset connection object gets).
#pragma once

#include "platform/Connection.h"
#include "platform/ErrorStyles.h"
#include "storage/gblModule.h"

inline Connection& newsConnection()
{
    if (!gbl::cnNews)
        throw AppError(91, QStringLiteral("VelmoraDown"), QStringLiteral("Object variable or With block variable not set"));
    return *gbl::cnNews;
}
