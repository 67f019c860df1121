/*
 * Fills the settings dialog's values from profile.ini key by key and writes them back; each step
 * sits in its own ignoringErrors, so one failing key neither stops the others nor changes its own
 * member.
 */
#include "storage/frmSetModel.h"

#include "platform/ErrorStyles.h"
#include "storage/Settings.h"

void frmSetModel::load()
{
    ignoringErrors([this] {
        // SureToDelete goes through toNumber before the range check: "1" gives chkDel 1, while "2"
        // or "abc" throws and leaves chkDel as it was.
        const long value = settings::toNumber(settings::read(QStringLiteral("SureToDelete"), QStringLiteral("1")));
        if (value != 0 && value != 1) // a check box takes no other value
            throw AppError(380, QStringLiteral("VelmoraDown"), QStringLiteral("Invalid property value"));
        chkDel = int(value);
    });
    ignoringErrors([this] { txtMaxThread = settings::read(QStringLiteral("MaxThreadNum"), QStringLiteral("8")); });
    ignoringErrors([this] { lblDay = settings::read(QStringLiteral("FetchDays"), QStringLiteral("1")); });
    ignoringErrors([this] { txtErrReDown = settings::read(QStringLiteral("ErrReDown"), QStringLiteral("1")); });
    ignoringErrors([this] { txtTimeOut = settings::read(QStringLiteral("RequestTimeOut"), QStringLiteral("60")); });
    // saveImages absorbs its own errors, so this line needs no guard.
    chkSaveImages = settings::saveImages() ? 1 : 0;
}

void frmSetModel::cmdOK() const
{
    // Text fields are stored exactly as typed; the two check boxes are stored as the number text
    // of their int.
    ignoringErrors([this] { settings::write(QStringLiteral("MaxThreadNum"), txtMaxThread); });
    ignoringErrors([this] { settings::write(QStringLiteral("FetchDays"), lblDay); });
    ignoringErrors([this] { settings::write(QStringLiteral("SureToDelete"), QString::number(chkDel)); });
    ignoringErrors([this] { settings::write(QStringLiteral("ErrReDown"), txtErrReDown); });
    ignoringErrors([this] { settings::write(QStringLiteral("RequestTimeOut"), txtTimeOut); });
    ignoringErrors([this] { settings::write(QStringLiteral("SaveImages"), QString::number(chkSaveImages)); });
}
