#pragma once

#include "CaptionLabel.h"

/// The label that shows a web address as a link: blue, underlined and as wide as the
/// address. The window connects `clicked` to open it.
class LinkLabel : public CaptionLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(QWidget *parent = nullptr);

    /// Shows `address` with the link look.
    void showLink(const QString &address);
};
