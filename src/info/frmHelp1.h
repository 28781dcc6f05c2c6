#pragma once

#include <QWidget>

class CaptionLabel;
class LinkLabel;
class QAction;

/// The help window: four numbered information lines, the publisher's contact lines, a link
/// to the publisher's web site and the directions for drawing a molecule.
///
/// Its menu is its one action, "Exit"; the main window shows it while this window is active.
class frmHelp1 : public QWidget
{
    Q_OBJECT

public:
    explicit frmHelp1(QWidget *parent = nullptr);

    /// Restored client area, 4680 × 5370 twips.
    static QSize clientSize();
    QSize sizeHint() const override { return clientSize(); }

private slots:
    void lblLinkClicked();
    void mnuExitClicked();

private:
    void load();

    QAction *mnuExit;
    CaptionLabel *Label1;
    CaptionLabel *Label3;
    LinkLabel *lblLink;
    CaptionLabel *Label4;
    CaptionLabel *Label5;
    CaptionLabel *Label6;
    CaptionLabel *Label7;
    CaptionLabel *Label8;
    CaptionLabel *Label9;
    CaptionLabel *Label2;
};
