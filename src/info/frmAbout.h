#pragma once

#include "WelcomeScreenControl.h"

#include <QColor>
#include <QDialog>
#include <QPoint>

#include <array>

class CaptionLabel;
class LinkLabel;
class QLabel;
class QPushButton;

/// The About dialog: the program's title and version, the publisher's lines, a distribution
/// notice, a link to the publisher's web site and a button that starts the system information
/// viewer. It takes the welcome screen's place while it is open.
///
/// OK, Enter and Esc all leave it the same way: the dialog closes, then the welcome screen opens.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    /// Loads the dialog, which begins by unloading the welcome screen.
    explicit frmAbout(WelcomeScreenControl welcome, QWidget *parent = nullptr);

    /// Client area, 5865 × 4125 twips.
    static QSize clientSize();

    /// Starts the system information viewer, or says that it is unavailable.
    void StartSysInfo();
    /// Reads one registry value as text; see SystemInfo::GetKeyValue.
    bool GetKeyValue(const qint32 &KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                     QString &KeyVal);

public slots:
    void accept() override;
    void reject() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void cmdOKClicked();
    void cmdSysInfoClicked();
    void lblLinkClicked();

private:
    void load();

    struct Line
    {
        QPoint from;
        QPoint to;
        QColor colour;
        int width;
    };

    WelcomeScreenControl m_welcome;
    QLabel *picIcon;
    CaptionLabel *lblTitle;
    CaptionLabel *lblVersion;
    CaptionLabel *lblDescription;
    LinkLabel *lblLink;
    CaptionLabel *lblDisclaimer;
    QPushButton *cmdOK;
    QPushButton *cmdSysInfo;
    std::array<Line, 2> Line1;
};
