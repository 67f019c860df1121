// The settings dialog frmSet without its window: load fills the values its controls show, each
// read from profile.ini on its own (a read that fails leaves its control as designed), and
// cmdOK writes them back as typed, in the dialog's order, creating the file when missing. The
// window binds its controls to these members; nothing here checks the values.
#pragma once

#include <QString>

struct frmSetModel {
    QString txtMaxThread; // "MaxThreadNum"
    QString lblDay;       // "FetchDays"
    QString txtErrReDown; // "ErrReDown"
    QString txtTimeOut;   // "RequestTimeOut"
    int chkDel = 0;       // "SureToDelete": 1 ticked, 0 not
    int chkSaveImages = 1; // "SaveImages": 1 ticked, 0 not

    void load();
    void cmdOK() const;
};
