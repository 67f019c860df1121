// The splash window of the start-up: the product title and the company line, each over a
// shadow copy of itself, the version of this build and the status label (lblProgress) that
// the start-up sequence writes. Frameless, drawn with a picture of its own; owned by the main
// window while that one is still hidden. Its picture is drawn once, when it is made.
#pragma once

#include <QWidget>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* owner = nullptr);

    // "Version " and the major, minor and revision numbers of this build.
    static QString versionText();

    QLabel* lblVersion;
    QLabel* lblProductName;
    QLabel* lblProductName2;
    QLabel* lblCompanyProduct;
    QLabel* lblCompanyProduct2;
    QLabel* lblProgress;

    // The status label's text, painted before this returns.
    void setProgressText(const QString& text);
};
