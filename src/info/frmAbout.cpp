#include "frmAbout.h"

#include "CaptionFit.h"
#include "CaptionLabel.h"
#include "ChildWindow.h"
#include "LineBreaks.h"
#include "LinkLabel.h"
#include "NumberText.h"
#include "OpenLink.h"
#include "Publisher.h"
#include "SystemInfoLauncher.h"
#include "Toolkit.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPushButton>

namespace {

QString plainNumber(int number)
{
    return QString::fromStdString(plainNumberText(number));
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}

} // namespace

frmAbout::frmAbout(WelcomeScreenControl welcome, QWidget *parent)
    : QDialog(parent), m_welcome(std::move(welcome))
{
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(clientSize());

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setGeometry(Twips::rect(120, 240, 1305, 1125));
    picIcon->setAutoFillBackground(true);
    QPalette iconColours = picIcon->palette();
    iconColours.setColor(QPalette::Window, QColor(192, 192, 192));
    picIcon->setPalette(iconColours);
    picIcon->setPixmap(QPixmap(QStringLiteral(":/info/icon83.png")));
    picIcon->setAccessibleName(tr("Tessaran logo"));
    picIcon->resize(picIcon->sizeHint()); // sizes itself to its picture

    lblTitle = addCaptionLabel(this, "lblTitle", Twips::rect(1650, 240, 3135, 480));
    lblVersion = addCaptionLabel(this, "lblVersion", Twips::rect(1650, 780, 4095, 225));
    lblDescription = addCaptionLabel(this, "lblDescription", Twips::rect(1650, 1125, 2895, 1050));
    lblLink = addCaptionLabel<LinkLabel>(this, "lblLink", Twips::rect(1560, 2400, 3135, 255));
    lblDisclaimer = addCaptionLabel(this, "lblDisclaimer", Twips::rect(255, 2880, 3870, 825));
    lblDescription->setWordWrap(true);
    lblDisclaimer->setWordWrap(true);
    for (CaptionLabel *blackText : {lblTitle, lblDescription, lblDisclaimer})
        setTextColour(blackText, Qt::black);
    connect(lblLink, &CaptionLabel::clicked, this, &frmAbout::lblLinkClicked);

    // Line1(0) is drawn first: the lower half of the white line shows under the grey one,
    // which gives the separator its etched look.
    Line1[0] = {Twips::point(240, 2760), Twips::point(5657, 2760), Qt::white, 2};
    Line1[1] = {Twips::point(225, 2760), Twips::point(5657, 2760), QColor(128, 128, 128), 1};

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(Twips::rect(4245, 2880, 1467, 345));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOKClicked);

    cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setGeometry(Twips::rect(4260, 3315, 1452, 345));
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfoClicked);

    load();
    CaptionFit::fitAll(this);
}

QSize frmAbout::clientSize()
{
    return Twips::size(5865, 4125);
}

void frmAbout::load()
{
    if (m_welcome.unload)
        m_welcome.unload();
    lblVersion->setCaption(QStringLiteral("Version ") + plainNumber(Toolkit::versionMajor()) +
                           u'.' + plainNumber(Toolkit::versionMinor()) + u'.' +
                           plainNumber(Toolkit::versionRevision()));
    lblTitle->setCaption(Toolkit::title());
    setWindowTitle(QStringLiteral("About ") + Toolkit::title());
    lblDescription->setCaption(QStringLiteral("© 2026 ") + Publisher::name() + CrLf + CrLf +
                               Publisher::name() + CrLf + Publisher::street() + CrLf +
                               Publisher::town());
    lblDisclaimer->setCaption(QStringLiteral("This program is protected by its authors' rights "
                                             "and may be distributed without charge."));
    lblLink->showLink(Publisher::webAddress());
}

void frmAbout::StartSysInfo()
{
    SystemInfo::StartSysInfo();
}

bool frmAbout::GetKeyValue(const qint32 &KeyRoot, const QString &KeyName, const QString &SubKeyRef,
                           QString &KeyVal)
{
    return SystemInfo::GetKeyValue(KeyRoot, KeyName, SubKeyRef, KeyVal);
}

void frmAbout::accept()
{
    cmdOKClicked();
}

// Esc reaches the dialog as a rejection; it leaves the dialog the way OK does.
void frmAbout::reject()
{
    cmdOKClicked();
}

void frmAbout::closeEvent(QCloseEvent *event)
{
    // QDialog would turn a close into reject(), that is into OK, and reopen the welcome
    // screen; a close that does not come from OK (the program ending) must not.
    event->accept();
}

void frmAbout::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter painter(this);
    for (const Line &line : Line1) {
        const QRect stroke(line.from, QSize(line.to.x() - line.from.x() + 1, line.width));
        painter.fillRect(stroke, line.colour);
    }
}

void frmAbout::cmdOKClicked()
{
    closeOwnWindow(this);
    if (m_welcome.load)
        m_welcome.load();
}

void frmAbout::cmdSysInfoClicked()
{
    StartSysInfo();
}

void frmAbout::lblLinkClicked()
{
    OpenLink(lblLink->caption());
}
