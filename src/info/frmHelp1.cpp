#include "frmHelp1.h"

#include "CaptionFit.h"
#include "CaptionLabel.h"
#include "ChildWindow.h"
#include "LineBreaks.h"
#include "LinkLabel.h"
#include "OpenLink.h"
#include "Publisher.h"
#include "Twips.h"

#include <QAction>

namespace {

QFont msSansSerif(bool italic)
{
    // Asked for by name; where it is not installed the font system picks a substitute.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(12);
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

} // namespace

frmHelp1::frmHelp1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmHelp1"));
    setWindowTitle(QStringLiteral("Help 1 -- General Information."));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    setFont(msSansSerif(false));
    resize(clientSize());

    mnuExit = new QAction(QStringLiteral("Exit"), this);
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    connect(mnuExit, &QAction::triggered, this, &frmHelp1::mnuExitClicked);
    addAction(mnuExit);

    Label1 =
        addCaptionLabel(this, "Label1", Twips::rect(1680, 720, 8895, 255),
                        QStringLiteral("1. This program may  be copied and distributed freely."));
    Label3 = addCaptionLabel(this, "Label3", Twips::rect(1680, 1320, 4215, 375),
                             QStringLiteral("2. Other software is available at:  "));
    lblLink = addCaptionLabel<LinkLabel>(this, "lblLink", Twips::rect(6000, 1320, 4575, 375));
    Label4 = addCaptionLabel(
        this, "Label4", Twips::rect(1680, 1800, 8055, 375),
        QStringLiteral("3. This program was designed by %1.").arg(Publisher::name()));
    Label5 = addCaptionLabel(this, "Label5", Twips::rect(1680, 2400, 5415, 255),
                             QStringLiteral("4. Direct all questions to:"));
    Label6 = addCaptionLabel(this, "Label6", Twips::rect(3000, 3000, 4215, 255), Publisher::name());
    Label7 =
        addCaptionLabel(this, "Label7", Twips::rect(3000, 3360, 3015, 495), Publisher::street());
    Label8 = addCaptionLabel(this, "Label8", Twips::rect(3000, 3720, 1575, 375), Publisher::town());
    Label9 =
        addCaptionLabel(this, "Label9", Twips::rect(3000, 4080, 1935, 375), Publisher::telephone());
    Label2 = addCaptionLabel(this, "Label2", Twips::rect(1800, 4680, 9975, 4335));
    Label2->setWordWrap(true);
    for (CaptionLabel *contact : {Label6, Label7, Label8, Label9})
        contact->setFont(msSansSerif(true));

    // The link label shows the system's title-bar text colour behind it; Qt has no such
    // role, and the highlighted-text colour is the one drawn on a title bar's highlight.
    lblLink->setAutoFillBackground(true);
    QPalette linkColours = lblLink->palette();
    linkColours.setColor(QPalette::Window, linkColours.color(QPalette::HighlightedText));
    lblLink->setPalette(linkColours);
    connect(lblLink, &CaptionLabel::clicked, this, &frmHelp1::lblLinkClicked);

    load();
    CaptionFit::fitAll(this);
    CaptionFit::fitTogether({Label1, Label3, lblLink, Label4, Label5});
    CaptionFit::fitTogether({Label6, Label7, Label8, Label9});
}

QSize frmHelp1::clientSize()
{
    return Twips::size(4680, 5370);
}

void frmHelp1::load()
{
    lblLink->showLink(Publisher::webAddress());

    // Built in steps on the label's own caption; the first step replaces whatever it held.
    Label2->setCaption(QStringLiteral("DIRECTIONS:") + CrLf + CrLf);
    Label2->setCaption(Label2->caption() +
                       QStringLiteral("Click on either a colored atom or a bond. To place the atom "
                                      "or bond in the grid space, click on a box in the grid "
                                      "space."));
    Label2->setCaption(Label2->caption() + CrLf + CrLf +
                       QStringLiteral(" When you have completed drawing the molecule. Click on "
                                      "Show the Answer to see if you are correct."));
    Label2->setCaption(Label2->caption() + CrLf + CrLf +
                       QStringLiteral("To erase an atom or a bond use the X item."));
    Label2->setCaption(Label2->caption() + CrLf + CrLf +
                       QStringLiteral("You may use either the sequential or random presentation "
                                      "method."));
}

void frmHelp1::lblLinkClicked()
{
    OpenLink(lblLink->caption());
}

void frmHelp1::mnuExitClicked()
{
    closeOwnWindow(this);
}
